// The workspace pages are made when first shown or asked for: the start
// makes the page on screen only; a page made later shows the project as it
// stands and never changes it; what the pages do for the window (ribbon
// commands that follow the project) works before they are made; the
// calculation applies the pages it needs, made on the spot.

#include "aiuti_progetto_completo.h"

#include "document/file_progetto.h"
#include "document/progetto.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/opaco/frm_involucro_opaco.h"
#include "input/ui/pagina_input.h"
#include "input/ui/solare/frm_st.h"
#include "app/nomi_pagine.h"
#include "input/ui/combo_scelta.h"
#include "shell/mappa_comandi.h"
#include "shell/pagine.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_norma_nd.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <new>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include <typeinfo>

namespace {

// The lines where two saved files part, with a few around them; "" when equal.
std::string Differenze(const QByteArray& a, const QByteArray& b)
{
    const QList<QByteArray> x = a.split('\n');
    const QList<QByteArray> y = b.split('\n');
    qsizetype i = 0;
    while (i < x.size() && i < y.size() && x[i] == y[i])
        ++i;
    if (i == x.size() && i == y.size())
        return {};
    std::string testo = "line " + std::to_string(i + 1) + ":\n";
    for (qsizetype k = std::max<qsizetype>(0, i - 6); k < i + 6; ++k)
        testo += (k < x.size() ? x[k].toStdString() : std::string("<end>")) + "   |   "
                 + (k < y.size() ? y[k].toStdString() : std::string("<end>")) + "\n";
    return testo;
}

class PagineDifferite : public shell_test::AmbienteShell
{
protected:
    // Every page of the workspace, asked for by name; each window bears the
    // name it is declared and registered by, as the main window names one
    // that sets none.
    static void CreaTutteLePagine(frmMain& f)
    {
        for (const auto& pagina : mMappaComandi::PagineAreaLavoro()) {
            QWidget* w = f.Form(pagina.form);
            ASSERT_NE(w, nullptr) << pagina.form.toStdString();
            // A page declared without a factory shows the "not available" stand-in.
            EXPECT_EQ(qobject_cast<PaginaNonDisponibile*>(w), nullptr)
                << pagina.form.toStdString()
                << " has no factory: register it in mPagineProgramma::Registra() (shell/ui/pagine_programma.cpp)";
            EXPECT_EQ(w->objectName(), pagina.form);
            // An input page brings itself forward to the first place of its descriptor.
            if (const auto* p = qobject_cast<PaginaInput*>(w)) {
                const mPagine::PostoPagina& posto = mPagine::Pagina(pagina.form)->posti.front();
                EXPECT_EQ(std::tuple(p->SchedaRibbon, p->GruppoSpazioLavoro, p->IndicePagina),
                          std::tuple(posto.gruppo, posto.gruppo, posto.pagina))
                    << pagina.form.toStdString();
            }
        }
    }

    QByteArray SalvaFile(frmMain& f, const QString& nome)
    {
        FileScelto = Documenti() + u'/' + nome;
        f.EseguiComando(50004);
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
        return shell_test::LeggiFile(FileScelto + QStringLiteral(".xml"));
    }
};

} // namespace

// Every page of the workspace table is the program's own window.
TEST_F(PagineDifferite, EveryWorkspacePageHasItsWindow)
{
    frmMain& f = Avvia();
    ASSERT_NO_FATAL_FAILURE(CreaTutteLePagine(f));
    // Each was built in the first page that hosts it, not moved there: a
    // window moved once built takes the style sheet again over its whole tree.
    for (const mPagine::DescrittorePagina& d : mPagine::Pagine()) {
        if (d.posti.empty())
            continue;
        QWidget* w = f.FormCreata(d.nome);
        ASSERT_NE(w, nullptr) << d.nome.toStdString();
        EXPECT_TRUE(std::any_of(d.posti.begin(), d.posti.end(), [&](const mPagine::PostoPagina& posto) {
            return w->parentWidget() == f.Area().Gruppo(posto.gruppo)->widget(posto.pagina);
        })) << d.nome.toStdString() << " was built under another parent: its factory builds it under "
            << "AmbientePagina::Genitore (shell/ui/registro_pagine.h)";
    }
}

TEST_F(PagineDifferite, StartMakesThePageOnScreenOnly)
{
    frmMain& f = Avvia();
    // The page on screen.
    EXPECT_NE(f.FormCreata(QStringLiteral("frmGeneral")), nullptr);
    EXPECT_EQ(f.Area().FinestraCreata(0, 0), f.FormCreata(QStringLiteral("frmGeneral")));
    for (const char* nome : {"frmDatiClimatici", "frmStruttureProgetto", "frmInvolucroOpaco", "frmGeneratoreRiscaldamento",
                             "frmStampePersonalizzate", "frmRisultati", "frmAttestati", "frmZoneGenerale"})
        EXPECT_EQ(f.FormCreata(QString::fromLatin1(nome)), nullptr) << nome;
    // The panes are there from the start.
    EXPECT_NE(f.FormCreata(QStringLiteral("frmIndicatori")), nullptr);

    // Showing a page makes it, in its page; the tab captions were there before.
    EXPECT_EQ(f.Area().Gruppo(1)->tabText(4), QStringLiteral("Componenti opachi verso ambiente esterno"));
    f.EseguiComando(156);
    auto* opaco = qobject_cast<frmInvolucroOpaco*>(f.FormCreata(QStringLiteral("frmInvolucroOpaco")));
    ASSERT_NE(opaco, nullptr);
    EXPECT_EQ(opaco->parentWidget(), f.Area().Gruppo(1)->widget(4));
    EXPECT_TRUE(opaco->isVisible());

    // Asking for one generator page makes both: each reads the other's choices.
    ASSERT_NE(f.Form(QStringLiteral("frmGeneratoreACS")), nullptr);
    EXPECT_NE(f.FormCreata(QStringLiteral("frmGeneratoreRiscaldamento")), nullptr);
    // A page asked for but not shown waits hidden.
    EXPECT_FALSE(f.FormCreata(QStringLiteral("frmGeneratoreRiscaldamento"))->isVisible());
    EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
}

// Saving must not depend on which pages were made or shown: a page made late
// shows the project as it stands, so writing it back changes nothing, not
// even the values of its hidden panels that the choices shown do not use
// (the primary circuit's insulated pipe in air: its layer and recovered
// share come back; the ground's conductivity and depth, which a pipe in air
// does not take, are written empty whether its page was shown or not).
TEST_F(PagineDifferite, SavedFileIsTheSameWithOrWithoutThePages)
{
    const QString completo = Casa(QStringLiteral("origine.xml"));
    ASSERT_NO_FATAL_FAILURE(shell_test::CopiaProgettoCompleto(completo));
    const QString pieno = Casa(QStringLiteral("pieno.xml"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRX_TEST_FIXTURES "/../../document/fixtures/progetto/pieno.xml"), pieno));
    struct Caso
    {
        const char* nome;
        QString file;
        // Values of the file that must come back whole (path ending, value).
        std::vector<std::pair<const char*, const char*>> tenuti = {};
    };
    const std::vector<Caso> casi{
        {"nuovo", QString()},
        {"aperto", completo},
        {"circuito primario con tubazioni", pieno,
         {{"Circuito_Primario[1]/Appendice_A[1]/Trasmittanza_Tubazioni_Dati_Calcolo[1]/"
           "Conduttivita_Materiale_Intorno_Tubo[1]/LambdaG[1]",
           ""},
          {"Circuito_Primario[1]/Appendice_A[1]/Trasmittanza_Tubazioni_Dati_Calcolo[1]/"
           "Profondita_Incasso_z[1]/Valore_Profondita_z[1]",
           ""},
          {"Circuito_Primario[1]/Appendice_A[1]/Trasmittanza_Tubazioni_Dati_Calcolo[1]/Strato[1]/Spessore_Isolante[1]",
           "0.02"},
          {"Circuito_Primario[1]/Appendice_A[1]/Percentuale_Di_Utilizzo_Recupero[1]", "80"}}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        frmMain& senza = Riavvia();
        if (!caso.file.isEmpty())
            senza.EseguiComando(35003, caso.file);
        QByteArray senzaPagine = SalvaFile(senza, QStringLiteral("Qzx1_") + QString::fromLatin1(caso.nome));
        ASSERT_FALSE(senzaPagine.isEmpty());

        frmMain& con = Riavvia();
        if (!caso.file.isEmpty())
            con.EseguiComando(35003, caso.file);
        ASSERT_NO_FATAL_FAILURE(CreaTutteLePagine(con));
        // Each input page shown in turn, as a user walks through them.
        for (const auto& pagina : mMappaComandi::PagineAreaLavoro())
            if (auto* p = qobject_cast<PaginaInput*>(con.Form(pagina.form))) {
                p->SetCurrentTabitem();
                QApplication::processEvents();
            }
        EXPECT_FALSE(con.ProgettoAperto().ProgettoModificato);
        QByteArray conPagine = SalvaFile(con, QStringLiteral("Qzx2_") + QString::fromLatin1(caso.nome));
        EXPECT_EQ(Differenze(senzaPagine.replace("Qzx1_", ""), conPagine.replace("Qzx2_", "")), std::string());

        QMap<QString, QString> valori;
        const XmlNode doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXmlFile(FileScelto + QStringLiteral(".xml")));
        shell_test::Appiattisci(doc, QString(), valori);
        for (const auto& tenuto : caso.tenuti) {
            const QString fine = QString::fromLatin1(tenuto.first);
            const auto it = std::find_if(valori.keyValueBegin(), valori.keyValueEnd(),
                                         [&fine](const auto& kv) { return kv.first.endsWith(fine); });
            ASSERT_NE(it, valori.keyValueEnd()) << tenuto.first;
            EXPECT_EQ((*it).second, QString::fromLatin1(tenuto.second)) << tenuto.first;
        }
    }
}

// What a page shows: its boxes' texts, its lists' choices and its ticks, each
// under the path of its parents' names, in the order of the page. The pages
// of a stack go by their place in it, not by their order among the stack's
// children (showing one raises it to the end of them), and those with a name
// of their own by that name: a page made late comes after those made before.
QString NomeWidget(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

void Raccogli(QWidget* w, const QString& percorso, QStringList& valori)
{
    // A generator method's page is made when first needed: every one shows.
    if (auto* generatore = qobject_cast<frmGeneratore*>(w))
        for (int i = 0; i < frmGeneratore::NumeroMetodi; ++i)
            generatore->PaginaMetodo(i);
    const QString nome = percorso + u'/' + NomeWidget(w);
    if (const auto* t = qobject_cast<QLineEdit*>(w))
        valori << nome + u'=' + t->text();
    else if (const auto* c = qobject_cast<QComboBox*>(w))
        valori << nome + u'#' + QString::number(c->currentIndex());
    else if (const auto* k = qobject_cast<QCheckBox*>(w))
        valori << nome + (k->isChecked() ? QStringLiteral("[x]") : QStringLiteral("[ ]"));
    if (const auto* pila = qobject_cast<QStackedWidget*>(w)) {
        QList<QWidget*> pagine;
        for (int i = 0; i < pila->count(); ++i)
            pagine << pila->widget(i);
        std::stable_sort(pagine.begin(), pagine.end(),
                         [](const QWidget* a, const QWidget* b) { return NomeWidget(a) < NomeWidget(b); });
        for (QWidget* pagina : pagine)
            Raccogli(pagina, nome, valori);
        return;
    }
    for (QObject* o : w->children())
        if (auto* figlio = qobject_cast<QWidget*>(o))
            Raccogli(figlio, nome, valori);
}

QStringList Mostrato(QWidget* pagina)
{
    QStringList valori;
    Raccogli(pagina, QString(), valori);
    return valori;
}

// A page made after an open shows what a page made before it shows: every
// page of the workspace, on the calculation's project (heating generator by
// precalculated efficiencies) and on a full one (heating generator by the
// Directive, a dedicated DHW generator by heat pump).
TEST_F(PagineDifferite, PageMadeAfterAnOpenShowsTheProject)
{
    const QString origine = Casa(QStringLiteral("origine.xml"));
    ASSERT_NO_FATAL_FAILURE(shell_test::CopiaProgettoCompleto(origine));
    const QString pieno = Casa(QStringLiteral("pieno.xml"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRX_TEST_FIXTURES "/../../document/fixtures/progetto/pieno.xml"), pieno));
    QStringList pagine;
    for (const auto& pagina : mMappaComandi::PagineAreaLavoro())
        pagine << pagina.form;
    for (const QString& file : {origine, pieno}) {
        SCOPED_TRACE(file.toStdString());
        QList<QStringList> prima;
        {
            frmMain& f = Riavvia();
            for (const QString& nome : pagine)
                ASSERT_NE(f.Form(nome), nullptr);
            f.EseguiComando(35003, file);
            for (const QString& nome : pagine)
                prima << Mostrato(f.Form(nome));
        }
        frmMain& f = Riavvia();
        // What the start made before the open.
        QStringList giaFatte;
        for (const QString& nome : pagine)
            if (f.FormCreata(nome))
                giaFatte << nome;
        f.EseguiComando(35003, file);
        for (qsizetype i = 0; i < pagine.size(); ++i) {
            SCOPED_TRACE(pagine[i].toStdString());
            // Made by no one but the start until asked for (a page made with
            // another it reads counts as made after the open too).
            if (i == 0)
                for (const QString& nome : pagine)
                    if (!giaFatte.contains(nome))
                        EXPECT_EQ(f.FormCreata(nome), nullptr) << nome.toStdString() << " made by the open";
            QWidget* pagina = f.Form(pagine[i]);
            ASSERT_NE(pagina, nullptr);
            EXPECT_EQ(Mostrato(pagina), prima[i]);
        }
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    }
}

// An open that fails leaves the project and every page made before it as
// they were: over a new project as over one opened, whether the file is
// refused at once or the memory runs out while the pages are filled.
TEST_F(PagineDifferite, AFailedOpenLeavesTheProjectAndItsPages)
{
    const QString origine = Casa(QStringLiteral("origine.xml"));
    ASSERT_NO_FATAL_FAILURE(shell_test::CopiaProgettoCompleto(origine));
    const QString fixture = QStringLiteral(BRX_TEST_FIXTURES "/../../document/fixtures/progetto/");
    const QString malformato = Casa(QStringLiteral("malformato.xml"));
    const QString altro = Casa(QStringLiteral("non_progetto.xml"));
    ASSERT_TRUE(QFile::copy(fixture + QStringLiteral("malformato.xml"), malformato));
    ASSERT_TRUE(QFile::copy(fixture + QStringLiteral("non_progetto.xml"), altro));
    struct Guasto
    {
        const char* nome;
        QString file;
        bool memoria;
    };
    const Guasto guasti[] = {
        {"file malformato", malformato, false},
        {"file di un altro tipo", altro, false},
        {"memoria esaurita durante la lettura", origine, true},
    };
    for (const bool aperto : {false, true}) {
        for (const Guasto& g : guasti) {
            SCOPED_TRACE(std::string(aperto ? "progetto aperto, " : "progetto nuovo, ") + g.nome);
            frmMain& f = Riavvia();
            if (aperto) {
                f.EseguiComando(35003, origine);
                ASSERT_NE(f.Form(QString(mPagine::GeneratoreRiscaldamento)), nullptr);
                f.Area().Mostra(mMappaComandi::PaginaDelComando(204)->indirizzo);
                QApplication::processEvents();
            }
            Progetto& p = f.ProgettoAperto();
            const auto pagineFatte = [&f] {
                QMap<QString, QStringList> mostrate;
                for (const auto& pagina : mMappaComandi::PagineAreaLavoro())
                    if (QWidget* w = f.FormCreata(pagina.form))
                        mostrate.insert(pagina.form, Mostrato(w));
                return mostrate;
            };
            const QMap<QString, QStringList> prima = pagineFatte();
            const QString dati = mFileOp::ImprontaDatiAttuali(p);
            const QString titolo = f.windowTitle();
            const bool conNome = p.ProgettoConNome;
            const QString percorso = p.PercorsoProgetto;
            bool lancia = g.memoria;
            if (g.memoria) {
                VoceSezione voce = p.Sezioni.Voce(SezioneProgetto::SolareTermico);
                voce.Leggi = [&lancia, leggi = voce.Leggi](const XmlNode& radice, QString* messaggio) {
                    if (std::exchange(lancia, false))
                        throw std::bad_alloc();
                    return leggi ? leggi(radice, messaggio) : true;
                };
                p.Sezioni.Registra(SezioneProgetto::SolareTermico, voce);
            }
            f.EseguiComando(35003, g.file);
            EXPECT_FALSE(lancia);
            EXPECT_EQ(p.PercorsoProgetto, percorso);
            EXPECT_EQ(p.ProgettoConNome, conNome);
            EXPECT_FALSE(p.ProgettoModificato);
            EXPECT_EQ(f.windowTitle(), titolo);
            EXPECT_EQ(mFileOp::ImprontaDatiAttuali(p), dati);
            const QMap<QString, QStringList> dopo = pagineFatte();
            for (auto it = prima.cbegin(); it != prima.cend(); ++it)
                EXPECT_EQ(dopo.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
}

// A generator method's page made when first needed is the page made with
// its host: on a new project and on each project, every method it holds shown, the same widgets,
// the same values named by the choice guard, a key typed into the shown
// method marks the project as in the other, another method chosen with the
// keys (made then) the same again, and the same saved file.
TEST_F(PagineDifferite, PagineDeiMetodiFatteTardiComeFatteSubito)
{
    const QString origine = Casa(QStringLiteral("origine.xml"));
    ASSERT_NO_FATAL_FAILURE(shell_test::CopiaProgettoCompleto(origine));
    const QString pieno = Casa(QStringLiteral("pieno.xml"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRX_TEST_FIXTURES "/../../document/fixtures/progetto/pieno.xml"), pieno));
    const QString generatori[] = {QString(mPagine::GeneratoreRiscaldamento), QString(mPagine::GeneratoreACS)};
    // What each way shows, step by step.
    const auto percorri = [&](const QString& file, bool subito) {
        QStringList visto;
        frmMain& f = Riavvia();
        if (!file.isEmpty())
            f.EseguiComando(35003, file);
        frmGeneratore::MetodiFattiSubito = subito;
        QWidget* riscaldamento = f.Form(generatori[0]);
        frmGeneratore::MetodiFattiSubito = false;
        EXPECT_NE(riscaldamento, nullptr);
        if (!riscaldamento)
            return visto;
        for (const QString& nome : generatori) {
            auto* h = qobject_cast<frmGeneratore*>(f.FormCreata(nome));
            EXPECT_NE(h, nullptr) << nome.toStdString();
            if (!h)
                return visto;
            int fatte = 0;
            for (int i = 0; i < frmGeneratore::NumeroMetodi; ++i)
                fatte += h->PaginaMetodoFatta(i) ? 1 : 0;
            // Made late: the one shown alone.
            EXPECT_EQ(fatte, subito ? frmGeneratore::NumeroMetodi : (h->GetFiglio() ? 1 : 0)) << nome.toStdString();
            visto << nome + QStringLiteral(" nomina: ") + h->ValoriMostrati().join(u'|');
        }
        auto* h = qobject_cast<frmGeneratore*>(riscaldamento);
        f.Area().Mostra(mMappaComandi::PaginaDelComando(204)->indirizzo);
        QApplication::processEvents();
        // Another method chosen with the keys, the question about what the
        // one left holds answered yes.
        const int metodo = h->cmbMetodoCalcolo->currentIndex();
        Risposte.assign(2, DialogoAttivita::IdSi);
        h->cmbMetodoCalcolo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(h->cmbMetodoCalcolo, metodo < 3 ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
        visto << QStringLiteral("metodo %1, domande %2").arg(h->cmbMetodoCalcolo->currentIndex()).arg(Domande.size());
        Domande.clear();
        visto << QStringLiteral("nomina: ") + h->ValoriMostrati().join(u'|');
        // A key typed into the method shown.
        if (QLineEdit* descrizione = h->GetFiglio() ? h->GetFiglio()->CampoDescrizione() : nullptr) {
            f.ProgettoAperto().ProgettoModificato = false;
            descrizione->setFocus(Qt::TabFocusReason);
            QTest::keyClick(descrizione, Qt::Key_End);
            QTest::keyClicks(descrizione, QStringLiteral("x"));
            visto << QStringLiteral("modificato %1").arg(f.ProgettoAperto().ProgettoModificato);
        }
        for (const QString& nome : generatori)
            visto << Mostrato(f.Form(nome));
        const QString salvato = QStringLiteral("Qzx_") + (subito ? QStringLiteral("subito") : QStringLiteral("tardi"));
        visto << QString::fromUtf8(SalvaFile(f, salvato).replace(salvato.toUtf8(), "Qzx")).split(u'\n');
        return visto;
    };
    for (const QString& file : {QString(), origine, pieno}) {
        SCOPED_TRACE(file.isEmpty() ? std::string("nuovo progetto") : file.toStdString());
        const QStringList subito = percorri(file, true);
        const QStringList tardi = percorri(file, false);
        ASSERT_FALSE(subito.isEmpty());
        EXPECT_EQ(tardi, subito);
    }
}

// Ribbon commands that pages switch follow the project before the pages are made.
TEST_F(PagineDifferite, CommandsFollowTheProjectWithoutTheirPages)
{
    frmMain& f = Avvia();
    // A new project has no dedicated DHW generator.
    EXPECT_FALSE(f.Ribbon().Azione(253)->isEnabled());
    Progetto& p = f.ProgettoAperto();

    // An unconditioned zone disables its conditioned-only sections.
    p.Zona.ZoneGenerale.Dati.Climatizzata = false;
    emit f.zonaCaricata();
    ASSERT_EQ(f.FormCreata(QStringLiteral("frmZoneGenerale")), nullptr);
    EXPECT_FALSE(f.Ribbon().Azione(163)->isEnabled());
    EXPECT_FALSE(f.Area().Gruppo(1)->isTabEnabled(10));
    p.Zona.ZoneGenerale.Dati.Climatizzata = true;
    emit f.zonaCaricata();
    EXPECT_TRUE(f.Ribbon().Azione(163)->isEnabled());
    EXPECT_TRUE(f.Area().Gruppo(1)->isTabEnabled(10));

    // A project read with a dedicated DHW generator opens its page's command.
    const XmlNode radice = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    p.ImpiantoElaborati.Generatori.GeneratoreACSDedicato = true;
    const VoceSezione& generatore = p.Sezioni.Voce(SezioneProgetto::Generatore);
    generatore.Scrivi(radice);
    p.ImpiantoElaborati.Generatori.GeneratoreACSDedicato = false;
    QString messaggio;
    generatore.Leggi(radice, &messaggio);
    ASSERT_EQ(f.FormCreata(QStringLiteral("frmGeneratoreRiscaldamento")), nullptr);
    EXPECT_TRUE(p.ImpiantoElaborati.Generatori.GeneratoreACSDedicato);
    EXPECT_TRUE(f.Ribbon().Azione(253)->isEnabled());
    // The page, once made, says the same.
    auto* riscaldamento = qobject_cast<frmGeneratore*>(f.Form(QStringLiteral("frmGeneratoreRiscaldamento")));
    ASSERT_NE(riscaldamento, nullptr);
    EXPECT_TRUE(f.Ribbon().Azione(253)->isEnabled());
    EXPECT_TRUE(riscaldamento->ckACS->isChecked());
}

// The pages of a part of the plant a project may lack are reached by their
// tab as by their command: the dedicated hot water generator's while the
// heating page says there is one, the solar storage's while the solar page
// has a use and its storage box is ticked (a use alone is a plant without
// storage, whose file keeps no storage values). A click on the tab otherwise
// leaves the page in view (a choice made there was dropped by the next save),
// and the tab opens once the part is there.
TEST_F(PagineDifferite, UnaParteDellImpiantoAssenteNonSiApreDallaScheda)
{
    // What the user does on the way, and whether the part is there after it.
    struct Passo
    {
        const char* nome;
        std::function<void(frmMain&)> azione;
        bool presente;
    };
    struct Caso
    {
        const char* nome;
        int comando;
        std::vector<Passo> passi;
    };
    const auto scegliPrima = [](ComboScelta* lista) {
        lista->setFocus(Qt::TabFocusReason);
        QTest::keyClick(lista, Qt::Key_Home);
        ASSERT_EQ(lista->currentIndex(), 0);
    };
    const auto solare = [](frmMain& f) {
        f.Ribbon().Azione(208)->trigger();
        QApplication::processEvents();
        return qobject_cast<frmST*>(f.Form(QString(mPagine::ST)));
    };
    // The heating page's box of a dedicated generator clicked, to `spuntata`.
    const auto generatoreDedicato = [](bool spuntata) {
        return [spuntata](frmMain& f) {
            auto* riscaldamento = qobject_cast<frmGeneratore*>(f.Form(QString(mPagine::GeneratoreRiscaldamento)));
            ASSERT_NE(riscaldamento, nullptr);
            f.Area().Mostra(mMappaComandi::PaginaDelComando(204)->indirizzo);
            QTest::mouseClick(riscaldamento->ckACS, Qt::LeftButton, {}, QPoint(6, riscaldamento->ckACS->height() / 2));
            ASSERT_EQ(riscaldamento->ckACS->isChecked(), spuntata);
        };
    };
    // The solar page's "E' presente un accumulo" clicked, to `spuntata`.
    const auto accumulo = [&](bool spuntata) {
        return [&, spuntata](frmMain& f) {
            frmST* st = solare(f);
            ASSERT_NE(st, nullptr);
            QTest::mouseClick(st->chkAccumuloAcqua, Qt::LeftButton, {}, QPoint(6, st->chkAccumuloAcqua->height() / 2));
            ASSERT_EQ(st->chkAccumuloAcqua->isChecked(), spuntata);
        };
    };
    const Caso casi[] = {
        {"generatore dedicato all'acqua calda sanitaria", 253,
         {{"la casella del generatore dedicato spuntata", generatoreDedicato(true), true},
          {"la casella del generatore dedicato tolta", generatoreDedicato(false), false}}},
        {"accumulo solare", 209,
         {{"un utilizzo e un'origine dei dati scelti, l'accumulo non spuntato",
           [&](frmMain& f) {
               frmST* st = solare(f);
               ASSERT_NE(st, nullptr);
               scegliPrima(st->cboUtilizzo);
               scegliPrima(st->cboOrigineDati);
               ASSERT_TRUE(st->chkAccumuloAcqua->isVisible());
               ASSERT_FALSE(st->chkAccumuloAcqua->isChecked());
           },
           false},
          {"\"E' presente un accumulo\" spuntato", accumulo(true), true},
          {"\"E' presente un accumulo\" tolto", accumulo(false), false}}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        frmMain& f = Riavvia();
        const mMappaComandi::IndirizzoPagina indirizzo = mMappaComandi::PaginaDelComando(k.comando)->indirizzo;
        QTabWidget* gruppo = f.Area().Gruppo(indirizzo.gruppo);
        ASSERT_NE(gruppo, nullptr);
        QTabBar* barra = gruppo->tabBar();
        const auto clicScheda = [&] {
            f.Area().SelezionaGruppo(indirizzo.gruppo);
            f.Area().SelezionaPagina(indirizzo.gruppo, 0);
            QApplication::processEvents();
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indirizzo.pagina).center());
            QApplication::processEvents();
            return gruppo->currentIndex();
        };
        // A new project has neither part.
        EXPECT_FALSE(f.Ribbon().Azione(k.comando)->isEnabled());
        EXPECT_FALSE(barra->isTabEnabled(indirizzo.pagina));
        EXPECT_EQ(clicScheda(), 0);
        for (const Passo& passo : k.passi) {
            SCOPED_TRACE(passo.nome);
            passo.azione(f);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(f.Ribbon().Azione(k.comando)->isEnabled(), passo.presente);
            EXPECT_EQ(barra->isTabEnabled(indirizzo.pagina), passo.presente);
            EXPECT_EQ(clicScheda(), passo.presente ? indirizzo.pagina : 0);
        }
    }
}

// F9 applies every page the calculation reads, made on the spot.
TEST_F(PagineDifferite, CalculationMakesThePagesItApplies)
{
    frmMain& f = Avvia();
    ASSERT_EQ(f.FormCreata(QStringLiteral("frmDistrRiscaldamento")), nullptr);
    f.MSG().ClearReportlist();
    f.EseguiComando(50008);
    const QStringList delCalcolo = mPagine::PagineDelCalcolo();
    for (const char* nome : {"frmDistrRiscaldamento", "frmGeneratoreRiscaldamento", "frmEmissioneRegolazione",
                             "frmACSQhw", "frmST", "frmRiscAccumulo", "frmACSDistribuzione"})
        EXPECT_TRUE(delCalcolo.contains(QString::fromLatin1(nome)))
            << nome << ": mark its descriptor calcolo(...) in CostruisciPagine() (shell/pagine.cpp)";
    for (const QString& nome : delCalcolo)
        EXPECT_NE(f.FormCreata(nome), nullptr) << nome.toStdString();
    // The general page of a new project still refuses its empty fields.
    EXPECT_NE(f.MSG().NumeroRighe(), 0);
    EXPECT_EQ(f.MSG().IconaRiga(0), 0);
}

// A page that hooks its checks on a section's Applica, which F9 runs, is
// made before F9 (marked in the page table); one made only when first shown
// would leave its checks out of a calculation run before it was shown.
TEST_F(PagineDifferite, EveryPageWithChecksIsMadeBeforeTheCalculation)
{
    frmMain& f = Avvia();
    f.EseguiComando(50008);
    Progetto& p = f.ProgettoAperto();
    // A stand-in check on every section: a page made from now on that hooks
    // its own check replaces it.
    const auto sentinella = [] { return true; };
    const auto sostituite = [&] {
        QStringList sezioni;
        for (int s = 0; s < NumeroSezioniProgetto; ++s)
            if (p.Sezioni.Voce(static_cast<SezioneProgetto>(s)).Applica.target_type() != typeid(sentinella))
                sezioni << TagSezione(static_cast<SezioneProgetto>(s));
        for (int s = 0; s < NumeroSezioniZona; ++s)
            if (p.Sezioni.Voce(static_cast<SezioneZona>(s)).Applica.target_type() != typeid(sentinella))
                sezioni << QStringLiteral("Zona/") + TagSezione(static_cast<SezioneZona>(s));
        return sezioni;
    };
    const auto sentinelle = [&] {
        for (int s = 0; s < NumeroSezioniProgetto; ++s) {
            VoceSezione voce = p.Sezioni.Voce(static_cast<SezioneProgetto>(s));
            voce.Applica = sentinella;
            p.Sezioni.Registra(static_cast<SezioneProgetto>(s), voce);
        }
        for (int s = 0; s < NumeroSezioniZona; ++s) {
            VoceSezioneZona voce = p.Sezioni.Voce(static_cast<SezioneZona>(s));
            voce.Applica = sentinella;
            p.Sezioni.Registra(static_cast<SezioneZona>(s), voce);
        }
    };
    sentinelle();
    ASSERT_EQ(sostituite(), QStringList());
    for (const auto& pagina : mMappaComandi::PagineAreaLavoro()) {
        if (f.FormCreata(pagina.form))
            continue;
        ASSERT_NE(f.Form(pagina.form), nullptr) << pagina.form.toStdString();
        EXPECT_EQ(sostituite(), QStringList())
            << pagina.form.toStdString()
            << " hooks its checks on these sections, but F9 runs without it when it was never shown: mark its "
               "descriptor calcolo(...) in CostruisciPagine() (shell/pagine.cpp)";
        sentinelle();
    }
}
