// A box a page's checks refused holds every command until it passes: the
// calculation, the saves, the export, a tab, another page or zone, the
// prints, a new project or the exit answered "Sì" stop with the caret on the
// box, and the project's file is the same byte for byte. Every workspace page
// of the page table is walked with every box and list its checks hold (those
// of its panels with checks of their own too, every method of a generator),
// one window per page; each case is run again with the rule switched off, where
// the command must go on, so that no case passes by accident. The walk is
// made again under the Emilia-Romagna procedure with a non-residential
// building, with the boxes and lists the pages show there alone.

#include "aiuti_impianto.h"
#include "aiuti_progetto_completo.h"
#include "aiuti_scelte.h"

#include "app/procedura.h"
#include "app/simboli_locale.h"
#include "input/ui/accumulo/frm_accumulo.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "input/ui/generale/frm_general.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/pagina_metodo_generatore.h"
#include "input/ui/pagina_input.h"
#include "input/ui/verificatore_campi.h"
#include "shell/mappa_comandi.h"
#include "shell/pagine.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "tests/tastiera.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

namespace {

using shell_test::LeggiFile;

// A page of the table: its name and its first place in the workspace.
struct PaginaTabella
{
    QString nome;
    mMappaComandi::IndirizzoPagina indirizzo;
};

// Every page of the page table that holds values of the project or of the
// user's archives (the plant's and the zones' included), in the table's order.
std::vector<PaginaTabella> PagineDaPercorrere()
{
    std::vector<PaginaTabella> pagine;
    for (const mPagine::DescrittorePagina& d : mPagine::Pagine()) {
        if (d.posti.empty() || d.posti.front().gruppo > 2 || d.nome == QLatin1StringView(mPagine::NormaND))
            continue;
        // BRX_PAGINE: the walk limited to the pages named (comma separated).
        if (qEnvironmentVariableIsSet("BRX_PAGINE") && !qEnvironmentVariable("BRX_PAGINE").split(u',').contains(d.nome))
            continue;
        pagine.push_back({d.nome, {d.posti.front().gruppo, d.posti.front().pagina}});
    }
    return pagine;
}

// The checkers of the page and of its panels (a dialog's are its own).
std::vector<VerificatoreCampi*> Verificatori(const QWidget* pagina)
{
    std::vector<VerificatoreCampi*> v;
    for (VerificatoreCampi* c : pagina->findChildren<VerificatoreCampi*>())
        if (const auto* w = qobject_cast<const QWidget*>(c->parent()); w && w->window() == pagina->window())
            v.push_back(c);
    return v;
}

// The boxes the user can type into now that have a rule, top to bottom.
std::vector<QPointer<QWidget>> CampiConRegola(const QWidget* pagina)
{
    std::vector<QWidget*> campi;
    for (VerificatoreCampi* v : Verificatori(pagina))
        for (QWidget* w : v->CampiConRegola()) {
            // A box the user types into, or a list the user can empty
            // (one that is typed into is a box: its text is what counts).
            const auto* e = qobject_cast<const QLineEdit*>(w);
            const auto* c = qobject_cast<const QComboBox*>(w);
            if (((e && !e->isReadOnly()) || (c && !c->isEditable())) && w->isVisible() && w->isEnabled()
                && pagina->isAncestorOf(w))
                campi.push_back(w);
        }
    std::sort(campi.begin(), campi.end(), [pagina](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->mapTo(pagina, QPoint(0, 0));
        const QPoint pb = b->mapTo(pagina, QPoint(0, 0));
        return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
    });
    std::vector<QPointer<QWidget>> risultato;
    for (QWidget* w : campi)
        risultato.emplace_back(w);
    return risultato;
}

// The value a box or list holds, as the user set it.
struct Valore
{
    QString testo;
    int indice = -1;
};

Valore ValoreDi(const QWidget* campo)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(campo))
        return {e->text(), -1};
    if (const auto* c = qobject_cast<const QComboBox*>(campo))
        return {{}, c->currentIndex()};
    return {};
}

// A click into the box, then its text typed over (empty: deleted).
void ScriviNellaCasella(QLineEdit* e, const QString& testo)
{
    QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
    QTest::keyClick(e, Qt::Key_Home);
    QTest::keyClick(e, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, testo);
}

// The values tried in turn: emptied, then impossible ones.
const QStringList& Tentativi()
{
    static const QStringList tentativi{QString(), QStringLiteral("0"), QStringLiteral("99999")};
    return tentativi;
}

class PagineRifiutate : public shell_test::AmbienteShell
{
protected:
    QString Percorso() const { return Documenti() + QStringLiteral("/Rifiuti.xml"); }

    // The project with its zone copied and a whole plant, opened, its
    // general pages filled and saved: the file is the program's own.
    frmMain& Apri()
    {
        // The project made once, then written again as it was made.
        const bool primaVolta = progetto_.isEmpty();
        if (primaVolta) {
            shell_test::CopiaProgettoConZonaCopiata(Percorso(), QStringLiteral("Seconda"), true);
            shell_test::AggiungiImpiantoCompleto(Percorso());
            progetto_ = LeggiFile(Percorso());
        } else {
            QFile::remove(Copia());
            QFile file(Percorso());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(progetto_) == progetto_.size());
        }
        // The window a command left open takes the project again, the
        // project it holds dropped unasked with what its pages show
        // unconfirmed (the opening loads every page afresh); one closed, or
        // with a user archive changed, is started again.
        const auto archivioModificato = [this] {
            return std::any_of(std::begin(kArchivi), std::end(kArchivi),
                               [this](ArchivioUtente a) { return F().ArchivioModificato(a); });
        };
        frmMain* aperta = primaVolta || !F().isVisible() || archivioModificato() ? nullptr : &F();
        frmMain& f = aperta ? *aperta : Riavvia();
        f.showNormal();
        f.resize(1400, 900);
        {
            f.ProgettoAperto().ProgettoModificato = false;
            const QScopedValueRollback<bool> senzaConferme(PaginaInput::RegolaSospesa, true);
            f.EseguiComando(35003, Percorso());
        }
        EXPECT_EQ(f.ProgettoAperto().PercorsoProgetto, Percorso());
        f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        shell_test::CompilaPagineGenerali(f);
        if (emiliaRomagna_)
            ImpostaEmiliaRomagna(f);
        f.EseguiComando(50003);
        return f;
    }
    QByteArray progetto_;
    static constexpr ArchivioUtente kArchivi[] = {ArchivioUtente::Strutture, ArchivioUtente::MaterialiUtente,
                                                  ArchivioUtente::Opzioni};
    // The project under the Emilia-Romagna procedure, a non-residential
    // building in Bologna: the general page shows the EPacs use and multiplier.
    bool emiliaRomagna_ = false;

    void ImpostaEmiliaRomagna(frmMain& f)
    {
        auto* generale = qobject_cast<frmGeneral*>(f.Form(QStringLiteral("frmGeneral")));
        auto* clima = qobject_cast<frmDatiClimatici*>(f.Form(QStringLiteral("frmDatiClimatici")));
        ASSERT_TRUE(generale && clima);
        shell_test::SitoABologna(*clima);
        shell_test::DigitaAltitudine(*clima);
        if (f.Contesto().CodiceProcedura != QStringLiteral("3")) {
            ASSERT_TRUE(generale->cboProcedura->SelezionaItemData(3));
            generale->ScriviStato();
            Risposte.push_back(ModuloC::IdOkCambioProcedura);
            ASSERT_TRUE(ModuloC::ApplicaSceltaProcedura(f.Contesto(), generale->Scelta()));
            Risposte.clear();
        }
        ASSERT_EQ(f.Contesto().CodiceProcedura, QStringLiteral("3"));
        generale->cboClassificazioneEdificio->setCurrentIndex(1);
        // A use with a limit per unit, so that the multiplier is asked for.
        generale->cboDestinazioneUsoEPacs->setCurrentIndex(1);
        if (generale->txtMoltiplicatoreEPacs->text().trimmed().isEmpty())
            generale->txtMoltiplicatoreEPacs->setText(QStringLiteral("1"));
        generale->ScriviStato();
        generale->LeggiStato();
    }

    // The walk's projects: as made, then under the Emilia-Romagna procedure,
    // where the boxes and lists of a page that the first walk did not hold
    // (by name) are the ones tried.
    static constexpr bool Procedure[] = {false, true};
    // The boxes of each page (and method) held in the first walk.
    std::map<std::string, std::set<QString>> campiVisti_;

    // The boxes and lists of the page to try: all of them in the first walk,
    // then those it did not hold.
    std::vector<QPointer<QWidget>> CampiDaProvare(const QWidget* pagina, const std::string& nome)
    {
        std::vector<QPointer<QWidget>> campi = CampiConRegola(pagina);
        std::set<QString>& visti = campiVisti_[nome];
        if (!emiliaRomagna_) {
            for (const QPointer<QWidget>& c : campi)
                visti.insert(c->objectName());
            return campi;
        }
        std::vector<QPointer<QWidget>> nuovi;
        for (const QPointer<QWidget>& c : campi)
            if (!visti.count(c->objectName()))
                nuovi.push_back(c);
        return nuovi;
    }
    // The last list emptied asked what to do with the values hanging on it.
    bool chiesto_ = false;

    // The window in front again (a list's popup or a dialog took it).
    static void Attiva(frmMain& f)
    {
        if (f.isActiveWindow())
            return;
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
    }

    PaginaInput* Mostra(frmMain& f, const PaginaTabella& p)
    {
        Attiva(f);
        f.Area().Mostra(p.indirizzo);
        QApplication::processEvents();
        return qobject_cast<PaginaInput*>(f.Form(p.nome));
    }

    // Sets the value that the page's checks refuse into the box or list, as
    // a user does: typed, then left with Tab; if leaving it passes, the
    // page's OK. True when it stands refused, the caret elsewhere (as
    // after the user clicked or tabbed on).
    bool Rifiuta(PaginaInput& pagina, QWidget* campo, const QString& testo)
    {
        if (auto* e = qobject_cast<QLineEdit*>(campo))
            ScriviNellaCasella(e, testo);
        else {
            // A list emptied with Delete; a question about what it empties
            // (values that hang on it) is answered "Annulla": the list stays
            // as it was, and the case is not one of emptying alone.
            Risposte.clear();
            const std::size_t domande = Domande.size();
            campo->setFocus(Qt::TabFocusReason);
            QTest::keyClick(campo, Qt::Key_Delete);
            chiesto_ = Domande.size() > domande;
            if (static_cast<QComboBox*>(campo)->currentIndex() >= 0)
                return false;
        }
        QTest::keyClick(campo, Qt::Key_Tab);
        QApplication::processEvents();
        if (!VerificatoreCampi::NonValido(campo) && pagina.crnPulsanti()->btnSalva->isEnabled()
            && pagina.crnPulsanti()->btnSalva->isVisible()) {
            QTest::mouseClick(pagina.crnPulsanti()->btnSalva, Qt::LeftButton);
            QApplication::processEvents();
            if (VerificatoreCampi::NonValido(campo) && campo->hasFocus())
                QTest::keyClick(campo, Qt::Key_Tab);
        }
        return campo && VerificatoreCampi::NonValido(campo) && !campo->hasFocus();
    }

    // The box or list given back its value, left with Tab.
    void Rimetti(QWidget* campo, const Valore& v)
    {
        if (!campo)
            return;
        if (auto* e = qobject_cast<QLineEdit*>(campo))
            ScriviNellaCasella(e, v.testo);
        else {
            campo->setFocus(Qt::TabFocusReason);
            static_cast<QComboBox*>(campo)->setCurrentIndex(v.indice);
        }
        QTest::keyClick(campo, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // The first value of the tries the box's checks refuse ("" none; the box
    // has its value back then).
    std::optional<QString> PrimoRifiutato(PaginaInput& pagina, QWidget* campo)
    {
        const Valore prima = ValoreDi(campo);
        const QStringList tentativi = qobject_cast<QLineEdit*>(campo) ? Tentativi() : QStringList{QString()};
        for (const QString& t : tentativi) {
            if (Rifiuta(pagina, campo, t))
                return t;
            Rimetti(campo, prima);
        }
        return std::nullopt;
    }

    // The page as it shows (no list named), or once for each entry of its
    // list of methods: a generator with each method of its own.
    struct Variante
    {
        QString lista;
        int voce = -1;
    };

    std::vector<Variante> Varianti(frmMain& f, const PaginaTabella& p)
    {
        auto* generatore = qobject_cast<frmGeneratore*>(Mostra(f, p));
        if (!generatore || !generatore->cmbMetodoCalcolo->isEnabled())
            return {{}};
        std::vector<Variante> varianti;
        for (int m = 0; m < generatore->cmbMetodoCalcolo->count(); ++m)
            varianti.push_back({generatore->cmbMetodoCalcolo->objectName(), m});
        return varianti;
    }

    // The page shown with the entry of the variant chosen in its list
    // (picked in the open list, every question answered "Sì"); null when the
    // page does not take it.
    PaginaInput* Prepara(frmMain& f, const PaginaTabella& p, const Variante& variante, std::string& nome)
    {
        PaginaInput* pagina = Mostra(f, p);
        nome = p.nome.toStdString();
        if (!pagina || variante.lista.isEmpty())
            return pagina;
        auto* lista = pagina->findChild<ComboScelta*>(variante.lista);
        if (!lista)
            return nullptr;
        if (lista->currentIndex() != variante.voce) {
            Risposte.assign(8, DialogoAttivita::IdSi);
            tastiera::ScegliDallElenco(lista, variante.voce);
            Risposte.clear();
            Attiva(f);
        }
        nome += " / " + lista->currentText().toStdString();
        return lista->currentIndex() == variante.voce ? pagina : nullptr;
    }

    // The box at that place among those with a rule (many have no name).
    static QWidget* Campo(const QWidget* pagina, std::size_t posto, const QString& nome)
    {
        const std::vector<QPointer<QWidget>> campi = CampiConRegola(pagina);
        return posto < campi.size() && campi[posto]->objectName() == nome ? campi[posto].data() : nullptr;
    }

    // The last question asked and what the pane says, for a failure's message.
    std::string Chiesto(frmMain& f) const
    {
        return "; asked: " + (Domande.empty() ? std::string("nothing") : Domande.back().markup.toStdString())
               + "; pane: " + shell_test::Messaggi(f);
    }

    struct Comando
    {
        const char* nome;
        // Without the rule the command still stops: a check of its own
        // refuses the box (the calculation's, on the pages it applies).
        bool controllaDaSe = false;
        std::function<void(frmMain&, PaginaInput&)> esegui;
    };
    std::vector<Comando> Comandi();
    QString Copia() const { return Percorso() + QStringLiteral(".copia.xml"); }

    // The command stopped on the refused box: its page in front, the caret
    // on a refused box of it, a message, the file as it was, the copy of
    // "Salva con nome" not written, the project still open.
    std::string NonFermato(frmMain& f, const QWidget* pagina, const QByteArray& prima, const QString& zona = {})
    {
        if (!zona.isEmpty() && f.isVisible() && f.ProgettoAperto().ZonaCorrente != zona)
            return "another zone was shown";
        if (!f.isVisible())
            return "the window closed";
        if (f.ProgettoAperto().PercorsoProgetto != Percorso())
            return "the project was closed";
        if (LeggiFile(Percorso()) != prima)
            return "the file was written";
        if (QFileInfo::exists(Copia()))
            return "the copy was written";
        if (!pagina->isVisible())
            return "the page was left";
        const QWidget* fuoco = QApplication::focusWidget();
        if (!fuoco || !VerificatoreCampi::NonValido(fuoco) || !pagina->isAncestorOf(fuoco))
            return "the caret is on " + (fuoco ? fuoco->objectName().toStdString() : std::string("nothing"));
        if (f.MSG().NumeroRighe() == 0)
            return "nothing was said";
        return {};
    }
};

std::vector<PagineRifiutate::Comando> PagineRifiutate::Comandi()
{
    return {
        {"F9", true, [](frmMain&, PaginaInput&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9); }},
        {"Ctrl+S", false,
         [](frmMain&, PaginaInput&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }},
        {"Salva con nome", false,
         [this](frmMain& f, PaginaInput&) {
             FileScelto = Copia();
             f.EseguiComando(50004);
         }},
        {"scheda di un'altra pagina", false,
         [](frmMain& f, PaginaInput& p) {
             QTabBar* barra = f.Area().Gruppo(p.GruppoSpazioLavoro)->tabBar();
             const int altra = barra->currentIndex() == 0 ? 1 : 0;
             QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(altra).center());
         }},
        {"altra pagina", false,
         [](frmMain& f, PaginaInput& p) { f.EseguiComando(p.GruppoSpazioLavoro == 0 && p.IndicePagina == 0 ? 102 : 101); }},
        {"altra zona", false,
         [](frmMain& f, PaginaInput&) {
             const QString altra = f.ProgettoAperto().ZonaCorrente == QStringLiteral("Seconda")
                                       ? f.ProgettoAperto().ListaZone.first()
                                       : QStringLiteral("Seconda");
             f.EseguiComando(149, altra);
         }},
        {"Stampe", false,
         [](frmMain& f, PaginaInput&) {
             QTabBar* schede = f.Ribbon().BarraSchede();
             QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(5).center());
         }},
        {"esportazione", false, [](frmMain& f, PaginaInput&) { f.EseguiComando(50016); }},
        {"nuovo progetto, salvare: Sì", false,
         [this](frmMain& f, PaginaInput&) {
             Risposte.assign(1, DialogoAttivita::IdSi);
             f.EseguiComando(50001);
             Risposte.clear();
         }},
        {"Esci, salvare: Sì", false,
         [this](frmMain& f, PaginaInput&) {
             Risposte.assign(1, DialogoAttivita::IdSi);
             f.close();
             Risposte.clear();
         }},
    };
}

} // namespace

// Every page of the table (each generator with every method) × every
// command, with the first box its checks refuse: the command stops there;
// without the rule it goes on.
TEST_F(PagineRifiutate, OgniPaginaOgniComandoSiFermaSulCampoRifiutato)
{
    const std::vector<Comando> comandi = Comandi();
    int casi = 0;
    std::vector<std::string> senzaCampo;
    std::set<QString> primiEmilia;
    // Under the second procedure a page with nothing new to try leaves the
    // project as it was: the next one needs no reopening.
    frmMain* f = nullptr;
    bool riapri = true;
    for (const bool procedura : Procedure)
    for (const PaginaTabella& p : PagineDaPercorrere()) {
        if (!procedura || riapri || emiliaRomagna_ != procedura) {
            emiliaRomagna_ = procedura;
            f = &Apri();
        }
        riapri = !procedura;
        // The window closed or the project left by a command without the
        // rule: opened again when the walk goes on.
        bool chiuso = false;
        for (const Variante& metodo : Varianti(*f, p)) {
            if (std::exchange(chiuso, false))
                f = &Apri();
            std::string nome;
            PaginaInput* pagina = Prepara(*f, p, metodo, nome);
            if (!pagina)
                continue;
            // The first box or list whose checks refuse a value typed there.
            QString nomeCampo;
            std::optional<std::size_t> posto;
            QString rifiutato;
            Valore prima;
            const std::vector<QPointer<QWidget>> campi = CampiConRegola(pagina);
            const std::vector<QPointer<QWidget>> daProvare = CampiDaProvare(pagina, nome);
            if (daProvare.empty())
                continue;
            riapri = true;
            for (std::size_t i = 0; i < campi.size(); ++i) {
                const QPointer<QWidget>& c = campi[i];
                if (std::find(daProvare.begin(), daProvare.end(), c) == daProvare.end())
                    continue;
                prima = ValoreDi(c);
                if (const auto v = PrimoRifiutato(*pagina, c)) {
                    nomeCampo = c->objectName();
                    posto = i;
                    rifiutato = *v;
                    Rimetti(c, prima);
                    break;
                }
            }
            if (procedura && posto)
                primiEmilia.insert(nomeCampo);
            if (!posto) {
                if (!procedura)
                    senzaCampo.push_back(nome);
                continue;
            }
            for (const Comando& comando : comandi)
                for (const bool senzaRegola : {false, true}) {
                    if (senzaRegola && comando.controllaDaSe)
                        continue;
                    SCOPED_TRACE(std::string(procedura ? "Emilia-Romagna / " : "") + nome + " / " + nomeCampo.toStdString() + " #" + std::to_string(*posto) + " \""
                                 + rifiutato.toStdString() + "\" / "
                                 + comando.nome + (senzaRegola ? " (rule off)" : ""));
                    if (std::exchange(chiuso, false))
                        f = &Apri();
                    pagina = Prepara(*f, p, metodo, nome);
                    QWidget* campo = pagina ? Campo(pagina, *posto, nomeCampo) : nullptr;
                    ASSERT_TRUE(campo);
                    const Valore valore = ValoreDi(campo);
                    // A list the walk emptied before without a question may
                    // ask once a save made its values the project's: the
                    // case cannot be made by emptying it alone.
                    const bool diNuovo = Rifiuta(*pagina, campo, rifiutato);
                    if (!diNuovo && chiesto_)
                        continue;
                    ASSERT_TRUE(diNuovo) << "not refused again" << Chiesto(*f);
                    // A project with nothing to save is emptied on the user's word,
                    // nothing written: an archive's page does not make it so.
                    if (QByteArray(comando.nome).startsWith("nuovo") && !f->ProgettoAperto().ProgettoModificato)
                        continue;
                    const QByteArray file = LeggiFile(Percorso());
                    const QString zona = f->ProgettoAperto().ZonaCorrente;
                    QFile::remove(Copia());
                    f->MSG().ClearReportlist();
                    {
                        const QScopedValueRollback<bool> sospesa(PaginaInput::RegolaSospesa, senzaRegola);
                        comando.esegui(*f, *pagina);
                        QApplication::processEvents();
                    }
                    const std::string perche = NonFermato(*f, pagina, file, zona);
                    ++casi;
                    if (!senzaRegola)
                        EXPECT_EQ(perche, std::string()) << shell_test::Messaggi(*f);
                    else
                        EXPECT_NE(perche, std::string()) << "stopped without the rule too";
                    if (!f->isVisible() || f->ProgettoAperto().PercorsoProgetto != Percorso())
                        chiuso = true;
                    else if (PaginaInput* di = Prepara(*f, p, metodo, nome)) {
                        if (QWidget* c = Campo(di, *posto, nomeCampo))
                            Rimetti(c, valore);
                    }
                }
        }
    }
    EXPECT_GT(casi, 100);
    // Every page of the plant and of the zones holds a box its checks refuse.
    EXPECT_LE(senzaCampo.size(), 6u) << testing::PrintToString(senzaCampo);
    // The general page under Emilia-Romagna: its EPacs use, emptied.
    EXPECT_TRUE(primiEmilia.count(QStringLiteral("cboDestinazioneUsoEPacs")))
        << QStringList(primiEmilia.begin(), primiEmilia.end()).join(u',').toStdString();
    if (qEnvironmentVariableIsSet("BRX_MOSTRA_PAGINE"))
        ADD_FAILURE() << "no box refused on: " << testing::PrintToString(senzaCampo);
}

// Every box and list each page's checks refuse (each generator's method
// too) × Ctrl+S: the save stops on it and the file is the same; without the
// rule it saves.
TEST_F(PagineRifiutate, OgniCampoRifiutatoFermaIlSalvataggio)
{
    std::set<QString> provatiEmilia;
    int casi = 0;
    frmMain* f = nullptr;
    bool riapri = true;
    for (const bool procedura : Procedure)
    for (const PaginaTabella& p : PagineDaPercorrere()) {
        if (!procedura || riapri || emiliaRomagna_ != procedura) {
            emiliaRomagna_ = procedura;
            f = &Apri();
        }
        riapri = !procedura;
        for (const Variante& metodo : Varianti(*f, p)) {
            std::string nome;
            PaginaInput* pagina = Prepara(*f, p, metodo, nome);
            if (!pagina)
                continue;
            const std::vector<QPointer<QWidget>> daProvare = CampiDaProvare(pagina, nome);
            riapri = riapri || !daProvare.empty();
            for (const QPointer<QWidget>& c : daProvare) {
                if (!c || !c->isVisible() || !c->isEnabled())
                    continue;
                const Valore prima = ValoreDi(c);
                const auto rifiutato = PrimoRifiutato(*pagina, c);
                if (!rifiutato)
                    continue;
                SCOPED_TRACE(std::string(procedura ? "Emilia-Romagna / " : "") + nome + " / "
                             + c->objectName().toStdString() + " \"" + rifiutato->toStdString() + "\"");
                ++casi;
                if (procedura)
                    provatiEmilia.insert(c->objectName());
                for (const bool senzaRegola : {false, true}) {
                    if (senzaRegola && !Rifiuta(*pagina, c, *rifiutato))
                        break;
                    const QByteArray file = LeggiFile(Percorso());
                    f->MSG().ClearReportlist();
                    {
                        const QScopedValueRollback<bool> sospesa(PaginaInput::RegolaSospesa, senzaRegola);
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
                        QApplication::processEvents();
                    }
                    const std::string perche = NonFermato(*f, pagina, file);
                    if (!senzaRegola)
                        EXPECT_EQ(perche, std::string()) << shell_test::Messaggi(*f);
                    else
                        EXPECT_FALSE(f->ProgettoAperto().ProgettoModificato) << "not saved without the rule";
                }
                Rimetti(c, prima);
            }
        }
    }
    EXPECT_GT(casi, 50);
    // The procedure's own list and box of the general page are among those tried.
    EXPECT_TRUE(provatiEmilia.count(QStringLiteral("cboDestinazioneUsoEPacs"))
                && provatiEmilia.count(QStringLiteral("txtMoltiplicatoreEPacs")))
        << QStringList(provatiEmilia.begin(), provatiEmilia.end()).join(u',').toStdString();
}

// The heat pump of the heating generator with its COP emptied, then 0: the
// page's OK refuses it, then Ctrl+S stops on it and the file keeps its COP.
// With BRX_SCHERMATE set, the window is saved there as the user sees it.
TEST_F(PagineRifiutate, PompaDiCaloreRifiutataPoiCtrlS)
{
    frmMain& f = Apri();
    const PaginaTabella generatore{QString(mPagine::GeneratoreRiscaldamento), {2, 6}};
    std::string nome;
    PaginaInput* pagina = Prepara(f, generatore, {QStringLiteral("cmbMetodoCalcolo"), 3}, nome);
    ASSERT_TRUE(pagina) << nome;
    auto* figlio = static_cast<frmGeneratore*>(pagina)->GetFiglio();
    ASSERT_TRUE(figlio);
    // The heat pump's figures typed and confirmed, then saved.
    for (ComboScelta* c : figlio->findChildren<ComboScelta*>())
        if (c->isVisible() && c->isEnabled() && c->currentIndex() < 0 && c->count() > 0)
            c->setCurrentIndex(0);
    for (QLineEdit* e : figlio->findChildren<QLineEdit*>())
        if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && e->text().trimmed().isEmpty())
            ScriviNellaCasella(e, e == figlio->CampoDescrizione() ? QStringLiteral("Pompa") : QStringLiteral("3"));
    QTest::mouseClick(pagina->crnPulsanti()->btnSalva, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
    const QByteArray salvato = LeggiFile(Percorso());
    ASSERT_TRUE(salvato.contains("<Cop>3")) << salvato.toStdString();
    QLineEdit* cop = nullptr;
    for (QLineEdit* e : figlio->findChildren<QLineEdit*>())
        if (figlio->Verificatore().DidascaliaDi(e).contains(QStringLiteral("COP")))
            cop = e;
    ASSERT_TRUE(cop);
    for (const QString& testo : {QString(), QStringLiteral("0")}) {
        SCOPED_TRACE("COP \"" + testo.toStdString() + "\"");
        ScriviNellaCasella(cop, testo);
        QTest::mouseClick(pagina->crnPulsanti()->btnSalva, Qt::LeftButton);
        EXPECT_TRUE(VerificatoreCampi::NonValido(cop));
        // Elsewhere on the page, then Ctrl+S.
        QTest::keyClick(cop, Qt::Key_Tab);
        f.MSG().ClearReportlist();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(NonFermato(f, pagina, salvato), std::string());
        EXPECT_EQ(QApplication::focusWidget(), cop);
        EXPECT_EQ(LeggiFile(Percorso()), salvato);
        EXPECT_TRUE(f.MSG().TestoRiga(0).contains(QStringLiteral("COP"))) << f.MSG().TestoRiga(0).toStdString();
        const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
        if (!cartella.isEmpty() && testo.isEmpty())
            EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/pompa_di_calore_rifiutata.png")));
    }
}

// A new project's general page confirmed with OK as it opens, nothing typed:
// its check refuses the first box it needs (the empty volume among them),
// and a tab, another page, Ctrl+S and "Salva con nome" stop there, no file
// written, until the box passes.
TEST_F(PagineRifiutate, PaginaGeneraleNuovoProgettoRifiutataSenzaDigitare)
{
    frmMain& f = Riavvia();
    f.showNormal();
    f.resize(1400, 900);
    Attiva(f);
    auto* generale = qobject_cast<frmGeneral*>(f.Form(QString(mPagine::General)));
    ASSERT_TRUE(generale);
    f.EseguiComando(101);
    QApplication::processEvents();
    QTest::mouseClick(generale->crnPulsanti()->btnSalva, Qt::LeftButton);
    QWidget* rifiutato = QApplication::focusWidget();
    ASSERT_TRUE(rifiutato && VerificatoreCampi::NonValido(rifiutato) && generale->isAncestorOf(rifiutato));
    const QString file = Documenti() + QStringLiteral("/Nuovo.xml");
    const std::vector<std::pair<const char*, std::function<void()>>> comandi{
        {"scheda Dati Climatici",
         [&f] {
             QTabBar* barra = f.Area().Gruppo(0)->tabBar();
             QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(1).center());
         }},
        {"altra pagina", [&f] { f.EseguiComando(102); }},
        {"Ctrl+S", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }},
        {"Salva con nome", [&f] { f.EseguiComando(50004); }},
    };
    for (const auto& [nome, esegui] : comandi) {
        SCOPED_TRACE(nome);
        // The caret elsewhere on the page, as after a click.
        generale->txtDescrizioneProgetto->setFocus(Qt::MouseFocusReason);
        FileScelto = file;
        f.MSG().ClearReportlist();
        esegui();
        QApplication::processEvents();
        EXPECT_TRUE(generale->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), rifiutato);
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_GT(f.MSG().NumeroRighe(), 0);
    }
    // Without the rule the tab is left.
    const QScopedValueRollback<bool> sospesa(PaginaInput::RegolaSospesa, true);
    f.EseguiComando(102);
    EXPECT_FALSE(generale->isVisible());
}

// A box of the hot-water page beside its list's element (the emission
// efficiency, which the page's section takes as it stands) refused, then OK
// or Ripristina. OK is refused: the box keeps its text, its refusal stands,
// Ctrl+S stops on it and the file keeps its efficiency. Ripristina gives
// back the whole page as last confirmed: the box shows the efficiency again,
// no refusal stands, and Ctrl+S writes it.
TEST_F(PagineRifiutate, RifiutoAccantoAllElementoResisteAOkERipristina)
{
    const std::vector<PaginaTabella> pagine = PagineDaPercorrere();
    const auto acs = std::find_if(pagine.begin(), pagine.end(),
                                  [](const PaginaTabella& p) { return p.nome == QLatin1StringView(mPagine::ACSQhw); });
    ASSERT_NE(acs, pagine.end());
    const std::vector<std::pair<const char*, QPushButton* BarraPulsanti::*>> gesti{
        {"OK", &BarraPulsanti::btnSalva}, {"Ripristina", &BarraPulsanti::btnRipristina}};
    for (const auto& [nome, pulsante] : gesti) {
        SCOPED_TRACE(nome);
        frmMain& f = Apri();
        PaginaInput* pagina = Mostra(f, *acs);
        ASSERT_TRUE(pagina && pagina->crnPulsanti());
        auto* eta = pagina->findChild<QLineEdit*>(QStringLiteral("txtACSEtaErog"));
        ASSERT_TRUE(eta && eta->isVisible() && eta->isEnabled());
        const QByteArray salvato = LeggiFile(Percorso());
        const QString confermato = eta->text();
        // An efficiency is a fraction up to 1: 75 is refused.
        ScriviNellaCasella(eta, QStringLiteral("75"));
        QTest::keyClick(eta, Qt::Key_Tab);
        ASSERT_TRUE(VerificatoreCampi::NonValido(eta)) << shell_test::Messaggi(f);
        const bool ok = pulsante == &BarraPulsanti::btnSalva;
        QTest::mouseClick(pagina->crnPulsanti()->*pulsante, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(eta->text(), ok ? QStringLiteral("75") : confermato);
        f.MSG().ClearReportlist();
        QWidget* fuoco = QApplication::focusWidget();
        QTest::keyClick(fuoco ? fuoco : static_cast<QWidget*>(&f), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        if (ok) {
            EXPECT_EQ(NonFermato(f, pagina, salvato), std::string()) << shell_test::Messaggi(f);
            EXPECT_EQ(QApplication::focusWidget(), eta);
        } else {
            EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
        }
        EXPECT_FALSE(LeggiFile(Percorso()).contains("<Rendimento_Erogazione>75")) << "the refused 75 was written";
    }
}

// The hot-water distribution's loss and recovery coefficients are numbers: a
// letter typed into either is refused as it is typed, the digits are kept,
// and OK then Ctrl+S write what the box shows.
TEST_F(PagineRifiutate, CoefficientiDellaDistribuzioneAcsSoloNumeri)
{
    const std::vector<PaginaTabella> pagine = PagineDaPercorrere();
    const auto acs = std::find_if(pagine.begin(), pagine.end(), [](const PaginaTabella& p) {
        return p.nome == QLatin1StringView(mPagine::ACSDistribuzione);
    });
    ASSERT_NE(acs, pagine.end());
    // The letters around a digit each box takes: the recovery coefficient is
    // a share, from 0 to 1.
    const std::vector<std::tuple<const char*, const char*, QString>> caselle{
        {"txtACSCoefficientePerdita", "Coefficiente_Perdita", QStringLiteral("3")},
        {"txtACSCoefficienteRecupero", "Coefficiente_Recupero", QStringLiteral("1")}};
    for (const auto& [nome, tag, cifra] : caselle) {
        SCOPED_TRACE(nome);
        frmMain& f = Apri();
        PaginaInput* pagina = Mostra(f, *acs);
        ASSERT_TRUE(pagina && pagina->crnPulsanti());
        auto* casella = pagina->findChild<QLineEdit*>(QString::fromLatin1(nome));
        ASSERT_TRUE(casella && casella->isVisible() && casella->isEnabled());
        ScriviNellaCasella(casella, QStringLiteral("a") + cifra + QStringLiteral("b"));
        EXPECT_EQ(casella->text(), cifra);
        QTest::mouseClick(pagina->crnPulsanti()->btnSalva, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
        const QString atteso = QStringLiteral("<%1>%2</%1>").arg(QString::fromLatin1(tag), cifra);
        EXPECT_TRUE(QString::fromUtf8(LeggiFile(Percorso())).contains(atteso)) << atteso.toStdString();
    }
}

// A value a choice empties is never saved as 0: a box of the complete
// project holding a figure, a choice that empties it (its question answered
// "Sì"), OK and Ctrl+S; every element that held a figure other than 0 and
// changed holds nothing, never 0. Each case first shows that the file held
// the figure.
TEST_F(PagineRifiutate, ValoriSvuotatiDaUnaSceltaMaiSalvatiComeZero)
{
    struct Caso
    {
        const char* cosa;
        QLatin1StringView pagina;
        // Gestures that put a figure into the boxes, OK included (none: the
        // project has one).
        std::function<void(frmMain&, PaginaInput&)> prepara;
        std::function<void(PaginaInput&)> scegli;
        std::vector<const char*> elementi; // the ends of the paths of the file
    };
    const auto lista = [](PaginaInput& p, const char* nome) {
        auto* l = p.findChild<ComboScelta*>(QString::fromLatin1(nome));
        EXPECT_TRUE(l) << nome;
        return l;
    };
    const auto casella = [](PaginaInput& p, const char* nome) {
        auto* c = p.findChild<QLineEdit*>(QString::fromLatin1(nome));
        EXPECT_TRUE(c) << nome;
        return c;
    };
    const auto spunta = [](PaginaInput& p, const char* nome) {
        auto* s = p.findChild<QWidget*>(QString::fromLatin1(nome));
        EXPECT_TRUE(s) << nome;
        return s;
    };
    // Typed as a user does, then Tab; "," stands for the locale's separator.
    const auto digita = [&](PaginaInput& p, const char* nome, const char* testo) {
        QLineEdit* c = casella(p, nome);
        ASSERT_TRUE(c);
        ScriviNellaCasella(c, QString::fromLatin1(testo).replace(u',', SimboliLocale::Correnti().decimale));
        QTest::keyClick(c, Qt::Key_Tab);
        QApplication::processEvents();
    };
    const auto origineAccumulo = [](PaginaInput& p, int indice) {
        auto* accumulo = qobject_cast<frmAccumulo*>(&p);
        ASSERT_TRUE(accumulo);
        tastiera::Scegli(accumulo->cboOrigineDati, indice);
    };
    const auto ok = [](PaginaInput& p) {
        QTest::mouseClick(p.crnPulsanti()->btnSalva, Qt::LeftButton);
        QApplication::processEvents();
    };
    const Caso casi[] = {
        {"accumulo ACS: le perdite orarie, tolte dall'origine \"formula 31\"", mPagine::ACSAccumulo, nullptr,
         [&](PaginaInput& p) {
             origineAccumulo(p, 0);
             digita(p, "txtKBoll", "1,5");
             digita(p, "txtTempMedia", "50");
             digita(p, "txtTempAmbiente", "15");
         },
         {"/Accumulo[1]/Perdite_Accumulo[1]/Perdite_Orarie_Accumulo[1]"}},
        {"accumulo ACS: Ust e le temperature, tolti dalle perdite orarie inserite", mPagine::ACSAccumulo,
         [&](frmMain&, PaginaInput& p) {
             Risposte.assign(3, DialogoAttivita::IdSi);
             origineAccumulo(p, 0);
             Risposte.clear();
             digita(p, "txtKBoll", "1,5");
             digita(p, "txtTempMedia", "50");
             digita(p, "txtTempAmbiente", "15");
         },
         [&](PaginaInput& p) {
             origineAccumulo(p, 1);
             digita(p, "txtQls", "40");
         },
         {"/Perdite_Accumulo[1]/Calcolo_KBoll[1]/KBoll[1]", "/Perdite_Accumulo[1]/TMedia_Accumulo[1]"}},
        {"circuito primario: portata e prevalenza della pompa, tolte togliendo la spunta",
         mPagine::ACSCircuitoPrimario, nullptr, [&](PaginaInput& p) { tastiera::Clicca(spunta(p, "chkPompe")); },
         {"/Ad_Acqua[1]/Portata_Acqua[1]", "/Ad_Acqua[1]/Prevalenza_Richiesta[1]"}},
        {"circuito primario: la trasmittanza digitata e la lunghezza, tolte dal collegamento",
         mPagine::ACSCircuitoPrimario,
         [&](frmMain&, PaginaInput& p) {
             Risposte.assign(3, DialogoAttivita::IdSi);
             tastiera::Scegli(lista(p, "cboOrigineDatiTrasmittanza"), 1);
             Risposte.clear();
             digita(p, "txtTrasmittanze", "0,39");
         },
         [&](PaginaInput& p) { tastiera::Scegli(lista(p, "cboDistanzaSerbGenCP"), 0); },
         {"/Circuito_Primario[1]/Appendice_A[1]/Trasmittanza_Tubazioni_Dati_Calcolo[1]/Trasmittanza_Elementi[1]",
          "/Circuito_Primario[1]/Appendice_A[1]/Lunghezza_Elementi[1]"}},
        {"zona: volume, superfici e quota millesimale, tolti dalla classificazione", mPagine::ZoneGenerale, nullptr,
         [&](PaginaInput& p) { tastiera::Clicca(spunta(p, "FrameClassificazione")); },
         {"/Dati_Generali[1]/Volume_Lordo[1]", "/Dati_Generali[1]/Superficie_Utile[1]/Valore[1]",
          "/Dati_Generali[1]/Indice_Prestazione_Energetica[1]/Quota_Millesimale[1]"}},
        {"zona: la superficie disperdente digitata, tolta dall'origine automatica", mPagine::ZoneGenerale,
         [&](frmMain&, PaginaInput& p) {
             Risposte.assign(3, DialogoAttivita::IdSi);
             tastiera::ScegliDallElenco(lista(p, "cboOrigineSuperficie"), 0);
             Risposte.clear();
             digita(p, "txtSuperficie", "250");
         },
         [&](PaginaInput& p) { tastiera::ScegliDallElenco(lista(p, "cboOrigineSuperficie"), 1); },
         {"/Dati_Generali[1]/Superficie_Disperdente[1]/Valore[1]"}},
        {"fabbisogno ACS: superficie e unità immobiliari, tolte dal tipo di calcolo", mPagine::ACSQhw,
         [&](frmMain&, PaginaInput& p) {
             Risposte.assign(3, DialogoAttivita::IdSi);
             tastiera::ScegliDallElenco(lista(p, "cboACSCalcoloPer"), 0);
             Risposte.clear();
             digita(p, "TxtACSSu", "80");
             digita(p, "txtNumUnita", "2");
         },
         [&](PaginaInput& p) { tastiera::ScegliDallElenco(lista(p, "cboACSCalcoloPer"), 2); },
         {"/Fabbisogno_ACS[1]/Zona[1]/Superficie_Utile[1]", "/Fabbisogno_ACS[1]/Zona[1]/Numero_Unita[1]"}},
    };
    const std::vector<PaginaTabella> pagine = PagineDaPercorrere();
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.cosa);
        const auto tabella = std::find_if(pagine.begin(), pagine.end(), [&](const PaginaTabella& p) { return p.nome == k.pagina; });
        ASSERT_NE(tabella, pagine.end());
        frmMain& f = Apri();
        PaginaInput* pagina = Mostra(f, *tabella);
        ASSERT_TRUE(pagina && pagina->crnPulsanti());
        if (k.prepara) {
            k.prepara(f, *pagina);
            ok(*pagina);
        }
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&f), Qt::Key_S,
                        Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
        const QMap<QString, QString> prima = shell_test::ValoriDelFile(Percorso());
        const auto cifra = [](const QString& testo) {
            bool numero = false;
            const double v = testo.trimmed().toDouble(&numero);
            return numero ? std::optional<double>(v) : std::nullopt;
        };
        const auto righe = [&](const QMap<QString, QString>& valori, const char* fine) {
            QStringList chiavi;
            for (auto it = valori.cbegin(); it != valori.cend(); ++it)
                if (it.key().endsWith(QLatin1String(fine)))
                    chiavi << it.key();
            return chiavi;
        };
        for (const char* e : k.elementi) {
            const QStringList chiavi = righe(prima, e);
            ASSERT_TRUE(std::any_of(chiavi.begin(), chiavi.end(), [&](const QString& c) {
                return cifra(prima.value(c)).value_or(0.0) != 0.0;
            })) << e << ": no figure in the file to empty";
        }
        Risposte.assign(3, DialogoAttivita::IdSi);
        const std::size_t domande = Domande.size();
        k.scegli(*pagina);
        Risposte.clear();
        ASSERT_GT(Domande.size(), domande) << "the choice asked nothing";
        ok(*pagina);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&f), Qt::Key_S,
                        Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
        const QMap<QString, QString> dopo = shell_test::ValoriDelFile(Percorso());
        for (const char* e : k.elementi) {
            bool svuotato = false;
            for (const QString& c : righe(prima, e)) {
                const std::optional<double> era = cifra(prima.value(c));
                if (!era || *era == 0.0 || dopo.value(c) == prima.value(c))
                    continue;
                EXPECT_NE(cifra(dopo.value(c)), std::optional<double>(0.0)) << c.toStdString() << " was "
                                                                             << prima.value(c).toStdString();
                svuotato = svuotato || dopo.value(c).trimmed().isEmpty();
            }
            EXPECT_TRUE(svuotato) << e << ": the choice emptied none";
        }
    }
}

// The hot-water distribution's table coefficients keep an empty box apart
// from a 0 typed: emptied, the page's OK names it and Ctrl+S stops on it,
// the file untouched; a 0 typed (no recovery) is a coefficient, saved as 0.
TEST_F(PagineRifiutate, CoefficientiDellaDistribuzioneAcsVuotoNonZero)
{
    const std::vector<PaginaTabella> pagine = PagineDaPercorrere();
    const auto acs = std::find_if(pagine.begin(), pagine.end(), [](const PaginaTabella& p) {
        return p.nome == QLatin1StringView(mPagine::ACSDistribuzione);
    });
    ASSERT_NE(acs, pagine.end());
    struct Caso
    {
        const char* casella;
        const char* tag;
        const char* testo;
        bool rifiutato;
    };
    const Caso casi[] = {
        {"txtACSCoefficientePerdita", "Coefficiente_Perdita", "", true},
        {"txtACSCoefficienteRecupero", "Coefficiente_Recupero", "", true},
        {"txtACSCoefficienteRecupero", "Coefficiente_Recupero", "0", false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.casella) + " \"" + k.testo + "\"");
        frmMain& f = Apri();
        PaginaInput* pagina = Mostra(f, *acs);
        ASSERT_TRUE(pagina && pagina->crnPulsanti());
        auto* casella = pagina->findChild<QLineEdit*>(QString::fromLatin1(k.casella));
        ASSERT_TRUE(casella && casella->isVisible() && casella->isEnabled());
        const QByteArray prima = LeggiFile(Percorso());
        ScriviNellaCasella(casella, QString::fromLatin1(k.testo));
        QTest::mouseClick(pagina->crnPulsanti()->btnSalva, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(VerificatoreCampi::NonValido(casella), k.rifiutato);
        f.MSG().ClearReportlist();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        if (k.rifiutato) {
            EXPECT_EQ(NonFermato(f, pagina, prima), std::string());
            continue;
        }
        ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
        const QString atteso = QStringLiteral("<%1>0</%1>").arg(QString::fromLatin1(k.tag));
        EXPECT_TRUE(QString::fromUtf8(LeggiFile(Percorso())).contains(atteso)) << atteso.toStdString();
    }
}

// The complete project, whose wind origin is not chosen yet: a wind zone
// typed and refused (9: zones go from 1 to 4), then the manual origin chosen,
// which greys the zone box out with the 9 in it. Another page, then Ctrl+S:
// the file never holds the refused zone.
TEST_F(PagineRifiutate, ZonaDiVentoRifiutataPoiVentoManuale)
{
    const QString percorso = Documenti() + QStringLiteral("/Vento.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    frmMain& f = Riavvia();
    f.showNormal();
    f.resize(1400, 900);
    Attiva(f);
    f.EseguiComando(35003, percorso);
    QApplication::processEvents();
    auto* clima = qobject_cast<frmDatiClimatici*>(f.Form(QStringLiteral("frmDatiClimatici")));
    ASSERT_TRUE(clima);
    clima->SetCurrentTabitem();
    QApplication::processEvents();
    const auto zonaNelFile = [&percorso] {
        const XmlNode salvato = XmlNode::NuovoDocumento();
        EXPECT_TRUE(salvato.LoadXmlFile(percorso));
        return mCalcolo::TrovaNodo(salvato, QStringLiteral("Dati_Climatici"), QStringLiteral("Velocita_Vento"),
                                   QStringLiteral("Zona_Di_Vento"))
            .GetContent();
    };
    ASSERT_NE(zonaNelFile(), QStringLiteral("9"));
    ASSERT_EQ(clima->cboWindSpeed->currentIndex(), -1);
    ASSERT_TRUE(clima->txtZonaVento->isEnabled());
    tastiera::Digita(clima->txtZonaVento, QStringLiteral("9"));
    ASSERT_TRUE(VerificatoreCampi::NonValido(clima->txtZonaVento));
    ASSERT_NO_FATAL_FAILURE(tastiera::Scegli(clima->cboWindSpeed, QStringLiteral("Inserimento manuale")));
    ASSERT_FALSE(clima->txtZonaVento->isEnabled());
    f.EseguiComando(101);
    QApplication::processEvents();
    f.MSG().ClearReportlist();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_NE(zonaNelFile(), QStringLiteral("9"));
    EXPECT_NE(clima->txtZonaVento->text(), QStringLiteral("9"));
}

// Another region chosen on the climate page and refused with "No": the page
// stands as it was, and so do the climate values the save writes with it
// (the heating period's dates among them).
TEST_F(PagineRifiutate, RegioneRifiutataLasciaIValoriClimatici)
{
    const QString percorso = Documenti() + QStringLiteral("/Regione.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    frmMain& f = Riavvia();
    f.showNormal();
    f.resize(1400, 900);
    Attiva(f);
    f.EseguiComando(35003, percorso);
    QApplication::processEvents();
    auto* clima = qobject_cast<frmDatiClimatici*>(f.Form(QStringLiteral("frmDatiClimatici")));
    ASSERT_TRUE(clima);
    clima->SetCurrentTabitem();
    QApplication::processEvents();
    const auto accensione = [&percorso] {
        const XmlNode salvato = XmlNode::NuovoDocumento();
        EXPECT_TRUE(salvato.LoadXmlFile(percorso));
        return mCalcolo::TrovaNodo(salvato, QStringLiteral("Dati_Climatici"), QStringLiteral("Valori"),
                                   QStringLiteral("Durata_DPR412"))
            .GetAttrValue(QStringLiteral("accensione"));
    };
    const QString prima = accensione();
    ASSERT_FALSE(prima.isEmpty());
    const QString regione = clima->cboRegione->TestoCorrente();
    Risposte.push_back(DialogoAttivita::IdNo);
    clima->cboRegione->setFocus(Qt::TabFocusReason);
    tastiera::ParolaInElenco(clima->cboRegione,
                             regione == QStringLiteral("Sicilia") ? QStringLiteral("Liguria") : QStringLiteral("Sicilia"));
    QTest::keyClick(clima->cboRegione, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(Risposte.empty());
    Risposte.clear();
    EXPECT_EQ(clima->cboRegione->TestoCorrente(), regione);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(accensione(), prima);
}
