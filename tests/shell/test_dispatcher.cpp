// The dispatcher: pages, help pages and workspace titles of the commands,
// the tab selection, the season filter.

#include "aiuti_shell.h"

#include "app/pagina_ospitata.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/pagina_input.h"

#include "shell/mappa_comandi.h"
#include "shell/pagine.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "results/ui/frm_indicatori.h"
#include "results/ui/frm_risultati.h"
#include "results/ui/frm_totali.h"
#include "shell/ui/registro_pagine.h"

#include <QAction>
#include <QCheckBox>
#include <QDockWidget>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

namespace {

class Dispatcher : public shell_test::AmbienteShell
{
};

// The pane titles of some page commands, as users know them (a sample:
// nothing to add for a new page; the places and help come from the table).
struct TitoloAtteso {
    int id;
    const char* titolo; // UTF-8
};

const TitoloAtteso kTitoli[] = {
    {101, "Generale :: Progetto"},
    {102, "Dati climatici :: Progetto"},
    {103, "Professionisti :: Progetto"},
    {104, "Componenti :: Progetto"},
    {105, "Subalterni :: Progetto"},
    {106, "Materiali :: Archivio"},
    {107, "Componenti :: Archivio"},
    {152, "Generale :: Zona"},
    {153, "Ventilazione :: Scambi termici con l'esterno"},
    {154, "Apporti termici interni :: Zona"},
    {155, "Emissione/Regolazione :: Zona"},
    {156, "Opachi :: Scambi termici con l'esterno"},
    {157, "Trasparenti :: Scambi termici con l'esterno"},
    {159, "Ponti termici :: Scambi termici con l'esterno"},
    {160, "Ambienti non climatizzati :: Scambi termici con l'esterno"},
    {161, "Ambienti a temperatura diversa :: Scambi termici con l'esterno"},
    {162, "Pavimenti su terreno :: Scambi termici con l'esterno"},
    {163, "Capacit\xC3\xA0 termica :: Zona"},
    {164, "Fabbisogno ACS :: Zona"},
    {201, "Tubazioni :: Distribuzione riscaldamento"},
    {203, "Accumulo :: Distribuzione riscaldamento"},
    {204, "Riscaldamento :: Generazione"},
    {208, "Solare termico (versione beta) :: Solare termico (codice progetto E02019984)"},
    {209, "Accumulo (versione beta) :: Solare termico (codice progetto E02019984)"},
    {250, "Distribuzione :: Distribuzione ACS"},
    {251, "Accumulo :: Distribuzione ACS"},
    {252, "Circuito primario :: Distribuzione ACS"},
    {505, "ACS/Scaldaacqua :: Fabbisogno di zona"},
    {506, "Riscaldamento :: Fabbisogno di zona"},
    {507, "Raffrescamento :: Fabbisogno di zona"},
    {508, "Acqua calda sanitaria :: Fabbisogno d'impianto"},
    {512, "Energia primaria :: Fabbisogno d'impianto"},
    {601, "Indicatori (edificio) :: Prestazioni energetiche"},
};

// The page commands the walk leaves out, and why.
struct ComandoEscluso {
    int id;
    const char* motivo;
};
const ComandoEscluso kComandiEsclusi[] = {
    {253, "spento all'avvio: lo percorre AcquaCaldaSanitariaGeneratorNeedsItsButtonEnabled, dopo averlo acceso"},
};

// An element page that counts the filter calls it receives.
class PaginaElementiFinta : public QWidget, public PaginaOspitata
{
    Q_OBJECT
public:
    explicit PaginaElementiFinta(QStringList* registro, const QString& nome) : registro_(registro), nome_(nome) {}
    void Action(int codice) override { registro_->append(nome_ + QStringLiteral(":") + QString::number(codice)); }

private:
    QStringList* registro_;
    QString nome_;
};

} // namespace

// Every command of every page of the table brings its page forward to its
// first place, with the page's help and a pane title by its rule.
TEST_F(Dispatcher, PageCommandsShowTheirPageHelpAndTitle)
{
    const std::string dove = "Dispatcher.PageCommandsShowTheirPageHelpAndTitle (tests/shell/test_dispatcher.cpp)";
    frmMain& f = Avvia();
    QList<int> percorsi;
    for (const mPagine::DescrittorePagina& d : mPagine::Pagine()) {
        if (d.posti.empty())
            continue;
        const mPagine::PostoPagina& posto = d.posti.front();
        for (const int id : d.comandi) {
            if (std::any_of(std::begin(kComandiEsclusi), std::end(kComandiEsclusi),
                            [id](const ComandoEscluso& e) { return e.id == id; }))
                continue;
            SCOPED_TRACE("comando " + std::to_string(id) + " della pagina \"" + d.nome.toStdString()
                         + "\": se non si può percorrere, aggiungilo ai comandi esclusi di " + dove + " col motivo");
            percorsi << id;
            f.MostraPaginaGuida(QStringLiteral("prima.html"));
            f.Area().ImpostaTitolo(QStringLiteral("prima"));
            f.EseguiComando(id);
            EXPECT_EQ(f.Area().GruppoSelezionato(), posto.gruppo);
            EXPECT_EQ(f.Area().PaginaSelezionata(posto.gruppo), posto.pagina);
            EXPECT_EQ(f.PaginaGuida(), d.guida.isEmpty() ? QStringLiteral("prima.html") : d.guida);
            switch (mMappaComandi::RegolaTitoloComando(id)) {
            case mMappaComandi::RegolaTitolo::Imposta:
                EXPECT_NE(f.Area().Titolo(), QStringLiteral("prima"));
                EXPECT_FALSE(f.Area().Titolo().isEmpty());
                break;
            case mMappaComandi::RegolaTitolo::Azzera: EXPECT_TRUE(f.Area().Titolo().isEmpty()); break;
            case mMappaComandi::RegolaTitolo::Invariato: break; // the tab brought forward may give its own
            }
            for (const TitoloAtteso& t : kTitoli)
                if (t.id == id)
                    EXPECT_EQ(f.Area().Titolo(), QString::fromUtf8(t.titolo));
        }
    }
    for (const ComandoEscluso& e : kComandiEsclusi)
        EXPECT_TRUE(mMappaComandi::PaginaDelComando(e.id))
            << e.id << " è tra i comandi esclusi di " << dove << " ma non porta più una pagina: toglilo";
    for (const TitoloAtteso& t : kTitoli)
        EXPECT_TRUE(percorsi.contains(t.id)) << t.id << " ha un titolo atteso in " << dove
                                             << " ma non è un comando di pagina percorso: toglilo";
}

// The help follows the page in view, also when a tab of the workspace brings
// it forward: never the storage or generator topic over the solar page.
TEST_F(Dispatcher, HelpFollowsThePageInView)
{
    frmMain& f = Avvia();
    for (int id : {209, 204}) {
        SCOPED_TRACE(id);
        f.EseguiComando(id);
        ASSERT_NE(f.PaginaGuida(), QStringLiteral("solare-termico.html"));
        QTabWidget* gruppo = f.Area().Gruppo(2);
        QTabBar* schede = gruppo->tabBar();
        schede->setCurrentIndex(9);  // as a click on the tab
        QCoreApplication::processEvents();
        EXPECT_EQ(f.Area().PaginaSelezionata(2), 9);
        EXPECT_EQ(f.PaginaGuida(), QStringLiteral("solare-termico.html"));
        schede->setCurrentIndex(10);
        EXPECT_EQ(f.PaginaGuida(), QStringLiteral("accumulo-x-tutti.html"));
    }
}

TEST_F(Dispatcher, AcquaCaldaSanitariaGeneratorNeedsItsButtonEnabled)
{
    frmMain& f = Avvia();
    f.EseguiComando(201);
    f.EseguiComando(253); // disabled at start: nothing happens
    EXPECT_EQ(f.Area().PaginaSelezionata(2), 0);
    // The heating page's box of a dedicated generator enables it (a command
    // enabled by hand would not stand: the page, once made, follows the project).
    auto* riscaldamento = qobject_cast<frmGeneratore*>(f.Form(QStringLiteral("frmGeneratoreRiscaldamento")));
    ASSERT_NE(riscaldamento, nullptr);
    riscaldamento->ckACS->setChecked(true);
    EXPECT_TRUE(f.Ribbon().Azione(253)->isEnabled());
    f.EseguiComando(253);
    EXPECT_EQ(f.Area().PaginaSelezionata(2), 8);
    EXPECT_EQ(f.Area().Titolo(), QStringLiteral("Acqua calda sanitaria :: Generazione"));
}

TEST_F(Dispatcher, CommandsOnTheProjectKeepThePageTitleOthersLeaveIt)
{
    frmMain& f = Avvia();
    f.EseguiComando(156);
    // A zone command leaves its page in view: the title keeps naming it.
    f.EseguiComando(149, QStringLiteral("Nuova zona"));
    EXPECT_EQ(f.Area().Titolo(), QStringLiteral("Opachi :: Scambi termici con l'esterno"));
    f.EseguiComando(152);
    EXPECT_EQ(f.Area().Titolo(), QStringLiteral("Generale :: Zona"));
    f.Ribbon().Esegui(171); // the season filter is a zone command too
    EXPECT_EQ(f.Area().Titolo(), QStringLiteral("Generale :: Zona"));
    f.EseguiComando(601);
    f.EseguiComando(602); // certificates: page 4/0, named after its command
    EXPECT_EQ(f.Area().GruppoSelezionato(), 4);
    EXPECT_EQ(f.Area().Titolo(), QStringLiteral("Attestati"));
    f.EseguiComando(606);
    EXPECT_EQ(f.Area().PaginaSelezionata(4), 1);
    const QString relazione = f.Area().Titolo();
    EXPECT_FALSE(relazione.isEmpty());
    f.EseguiComando(401);
    EXPECT_EQ(f.Area().Titolo(), relazione);
}

TEST_F(Dispatcher, TabSelectionRestoresEachGroupsLastTitle)
{
    frmMain& f = Avvia();
    // The start ran 101, 152, 201, 512, 601 and came back to the first group.
    EXPECT_EQ(f.Area().GruppoSelezionato(), 0);
    EXPECT_EQ(f.Area().Titolo(), QStringLiteral("Generale :: Progetto"));
    EXPECT_EQ(f.PaginaGuida(), QStringLiteral("SchedaHome.html"));
    f.Ribbon().SelezionaScheda(2);
    EXPECT_EQ(f.Area().GruppoSelezionato(), 2);
    EXPECT_EQ(f.Area().Titolo(), QStringLiteral("Tubazioni :: Distribuzione riscaldamento"));
    EXPECT_EQ(f.PaginaGuida(), QStringLiteral("SchedaImpianto.html"));
    // The new project shows the first page of each group: the viewer with
    // the report the start left in it.
    f.Ribbon().SelezionaScheda(3);
    EXPECT_EQ(f.Area().PaginaSelezionata(3), 0);
    EXPECT_EQ(f.Area().Titolo(), QStringLiteral("Energia primaria :: Fabbisogno d'impianto"));
    f.Ribbon().SelezionaScheda(5);
    EXPECT_EQ(f.Area().GruppoSelezionato(), 5);
    EXPECT_EQ(f.PaginaGuida(), QStringLiteral("stampe.html"));
    // Group 6 has no pages: its title request leaves the title alone.
    const QString prima = f.Area().Titolo();
    f.AggiornaTitoloAreaLavoro(6);
    EXPECT_EQ(f.Area().Titolo(), prima);
}

TEST_F(Dispatcher, WorkspacePagesAndSharedWindows)
{
    frmMain& f = Avvia();
    AreaLavoro& a = f.Area();
    // Every place of the page table is a tab with its caption, and no group has more.
    for (int g = 0; g < 7; ++g)
        EXPECT_EQ(a.NumeroPagine(g), mMappaComandi::NumeroPagine(g)) << g;
    for (const mPagine::DescrittorePagina& d : mPagine::Pagine())
        for (const mPagine::PostoPagina& p : d.posti) {
            ASSERT_NE(a.Gruppo(p.gruppo), nullptr) << d.nome.toStdString();
            EXPECT_EQ(a.Gruppo(p.gruppo)->tabText(p.pagina), p.didascalia) << d.nome.toStdString();
        }
    EXPECT_EQ(a.Gruppo(1)->tabText(4), QStringLiteral("Componenti opachi verso ambiente esterno"));
    EXPECT_EQ(a.Gruppo(4)->tabText(2), QStringLiteral("Documento"));
    // One window for two pages: it follows the page shown.
    QWidget* norma = f.Form(QStringLiteral("frmNormaND"));
    ASSERT_NE(norma, nullptr);
    EXPECT_EQ(a.Finestra(2, 1), norma);
    EXPECT_EQ(a.Finestra(2, 7), norma);
    a.Mostra({2, 7});
    EXPECT_EQ(norma->parentWidget(), a.Gruppo(2)->widget(7));
    a.Mostra({2, 1});
    EXPECT_EQ(norma->parentWidget(), a.Gruppo(2)->widget(1));
    EXPECT_EQ(a.Finestra(4, 2), a.Finestra(5, 0));
    // The procedure set-up replaces the certificate windows, captions unchanged.
    f.OspitaFormElaborato(0, FormElaborato::EmiliaRomagna);
    f.OspitaFormElaborato(1, FormElaborato::Lex10Emilia);
    EXPECT_EQ(a.Finestra(4, 0)->objectName(), QStringLiteral("frmEmiliaRomagna"));
    EXPECT_EQ(a.Finestra(4, 1)->objectName(), QStringLiteral("frmLex10Emilia"));
    EXPECT_EQ(a.Gruppo(4)->tabText(0), QStringLiteral("Attestati"));
    EXPECT_EQ(a.Gruppo(4)->tabText(1), QStringLiteral("Dati generali"));
}

TEST(FiltroStagioni, TicksToFilter)
{
    EXPECT_EQ(mFiltroStagioni::FiltroDaSpunte(false, false), QStringLiteral("<>"));
    EXPECT_EQ(mFiltroStagioni::FiltroDaSpunte(true, false), QStringLiteral("<i>"));
    EXPECT_EQ(mFiltroStagioni::FiltroDaSpunte(false, true), QStringLiteral("<e>"));
    EXPECT_EQ(mFiltroStagioni::FiltroDaSpunte(true, true), QStringLiteral("<i> <e>"));
    for (const char* filtro : {"<>", "<i>", "<e>", "<i> <e>"}) {
        const QString f = QString::fromLatin1(filtro);
        EXPECT_EQ(mFiltroStagioni::FiltroDaSpunte(mFiltroStagioni::SpuntaRiscaldamento(f),
                                                  mFiltroStagioni::SpuntaRaffrescamento(f)),
                  f);
    }
}

TEST_F(Dispatcher, SeasonFilterThroughTheCheckBoxes)
{
    QStringList chiamate;
    // Every element page a recording stand-in, in place of the program's own.
    DopoRegistrazionePagine = [&chiamate] {
        for (const QString& nome : mFiltroStagioni::PagineElementi())
            mRegistroPagine::Registra(nome, [&chiamate, nome](AmbientePagina&) {
                return new PaginaElementiFinta(&chiamate, nome);
            });
    };
    frmMain& f = Avvia();
    DopoRegistrazionePagine = nullptr;
    // The pages are made when first asked for: all of them, before their stand-ins go.
    for (const QString& nome : mFiltroStagioni::PagineElementi())
        ASSERT_NE(qobject_cast<PaginaElementiFinta*>(f.Form(nome)), nullptr) << nome.toStdString();
    for (const QString& nome : mFiltroStagioni::PagineElementi())
        mRegistroPagine::Rimuovi(nome);
    Progetto& p = f.ProgettoAperto();
    BarraMultifunzione& r = f.Ribbon();
    // The new project set "<i> <e>": both ticked.
    EXPECT_EQ(p.FiltroElementi, QStringLiteral("<i> <e>"));
    EXPECT_TRUE(r.Casella(171)->isChecked());
    EXPECT_TRUE(r.Casella(172)->isChecked());

    struct Passo {
        int id;
        const char* filtro;
        bool i, e;
    };
    const Passo passi[] = {{171, "<e>", false, true}, {172, "<>", false, false}, {172, "<e>", false, true},
                           {171, "<i> <e>", true, true}, {172, "<i>", true, false}};
    for (const Passo& passo : passi) {
        chiamate.clear();
        r.Esegui(passo.id);
        EXPECT_EQ(p.FiltroElementi, QString::fromLatin1(passo.filtro));
        EXPECT_EQ(r.Casella(171)->isChecked(), passo.i);
        EXPECT_EQ(r.Casella(172)->isChecked(), passo.e);
        QStringList attese;
        for (const QString& nome : mFiltroStagioni::PagineElementi())
            if (qobject_cast<PaginaElementiFinta*>(f.Form(nome)))
                attese << nome + QStringLiteral(":0");
        EXPECT_EQ(attese.size(), mFiltroStagioni::PagineElementi().size());
        EXPECT_EQ(chiamate, attese);
    }
    // A user's click on the box goes the same way.
    r.Casella(171)->click();
    EXPECT_EQ(p.FiltroElementi, QStringLiteral("<>"));
    EXPECT_FALSE(r.Casella(171)->isChecked());

    // Applying a filter sets both ticks whatever they were.
    f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
    EXPECT_TRUE(r.Casella(171)->isChecked());
    EXPECT_TRUE(r.Casella(172)->isChecked());
    f.ApplicaFiltroElementi(QStringLiteral("<>"));
    EXPECT_FALSE(r.Casella(171)->isChecked());
    EXPECT_FALSE(r.Casella(172)->isChecked());
}

TEST_F(Dispatcher, ResultsZoneListCopiedFromTheZoneSelector)
{
    frmMain& f = Avvia();
    f.EseguiComando(150);
    f.EseguiComando(504);
    QComboBox* zone = f.Ribbon().Combo(522);
    ASSERT_EQ(zone->count(), 2);
    EXPECT_EQ(zone->itemText(0), QStringLiteral("Nuova zona"));
    EXPECT_EQ(zone->itemText(1), QStringLiteral("Nuova zona (2)"));
    EXPECT_EQ(zone->currentIndex(), 0);
    EXPECT_EQ(f.PaginaGuida(), QStringLiteral("schedafabbisogno.html"));
}

// A zone added after the results' list was made: the calculation brings
// the list up to date, without the "Aggiorna elenco zone" command.
TEST_F(Dispatcher, ResultsZoneListFollowsTheCalculation)
{
    frmMain& f = Avvia();
    f.EseguiComando(150);
    QComboBox* zone = f.Ribbon().Combo(522);
    ASSERT_NE(zone->count(), 2);
    f.Ribbon().Azione(50008)->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(zone->count(), 2);
    EXPECT_EQ(zone->itemText(1), QStringLiteral("Nuova zona (2)"));
    // The zone chosen there stays chosen at the next calculation.
    zone->setCurrentIndex(1);
    // The new project's page the calculation refused holds every command
    // until it passes: the user puts it back as it was.
    if (QWidget* fuoco = QApplication::focusWidget())
        for (QWidget* w = fuoco; w; w = w->parentWidget())
            if (auto* pagina = qobject_cast<PaginaInput*>(w)) {
                QTest::mouseClick(pagina->crnPulsanti()->btnRipristina, Qt::LeftButton);
                break;
            }
    f.EseguiComando(150);
    f.Ribbon().Azione(50008)->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(zone->count(), 3);
    EXPECT_EQ(zone->currentIndex(), 1);
}

TEST_F(Dispatcher, GalleryPickPassesSubjectAndMark)
{
    frmMain& f = Avvia();
    f.EseguiComando(150);
    f.Ribbon().SelezionaScheda(4);
    QList<ElementoGalleria> elementi = f.Ribbon().ElementiGalleria();
    ASSERT_EQ(elementi.size(), 6);
    EXPECT_EQ(elementi.at(3).didascalia, QStringLiteral("Nuova zona"));
    QString soggetto;
    bool marcato = false;
    QObject::connect(&f, &frmMain::galleriaAttestatiScelta, [&](const QString& s, bool m) {
        soggetto = s;
        marcato = m;
    });
    f.EseguiComando(604, 2);
    EXPECT_EQ(soggetto, QStringLiteral("Edificio"));
    EXPECT_TRUE(marcato);
    f.EseguiComando(604, 4);
    EXPECT_EQ(soggetto, QStringLiteral("Nuova zona"));
    EXPECT_FALSE(marcato);
    EXPECT_EQ(f.Ribbon().ElementoSelezionatoGalleria(), 4);
    // A mark item is not a subject.
    soggetto.clear();
    f.EseguiComando(604, 3);
    EXPECT_TRUE(soggetto.isEmpty());
}

TEST_F(Dispatcher, ResultsPagesHostedAndToldWhichReport)
{
    frmMain& f = Avvia();
    auto* risultati = qobject_cast<frmRisultati*>(f.Form(QStringLiteral("frmRisultati")));
    ASSERT_NE(risultati, nullptr);
    EXPECT_EQ(f.Area().Finestra(3, 0), risultati);
    EXPECT_NE(qobject_cast<frmTotali*>(f.Form(QStringLiteral("frmTotali"))), nullptr);
    EXPECT_NE(qobject_cast<frmIndicatori*>(f.Form(QStringLiteral("frmIndicatori"))), nullptr);
    EXPECT_EQ(f.Pannello(4)->widget(), f.Form(QStringLiteral("frmIndicatori")));
    f.EseguiComando(507);
    EXPECT_EQ(risultati->UltimoReport(), 507);
    f.EseguiComando(509);
    EXPECT_EQ(risultati->UltimoReport(), 509);
    EXPECT_EQ(f.Area().Titolo(), QStringLiteral("Riscaldamento :: Fabbisogno d'impianto"));
}

#include "test_dispatcher.moc"
