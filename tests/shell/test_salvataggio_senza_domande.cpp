// A consultant's session on a condominium of many zones, in the window: zones
// and pages visited, rows clicked, keys pressed, the project saved with
// Ctrl+S (or Save As), then the window closed or another project opened. Only
// a real edit may leave the project marked changed: after the save nothing
// may ask "Salvare le modifiche?".

#include "aiuti_progetto_completo.h"
#include "aiuti_shell.h"
#include "pagine_percorse.h"

#include "document/file_progetto.h"
#include "document/pagine/elenco_elementi.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/generale/frm_general.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/opaco/frm_involucro_opaco.h"
#include "input/ui/verificatore_campi.h"
#include "input/ui/zone/frm_zone_generale.h"
#include "shell/comandi_ribbon.h"
#include "shell/ui/barra_multifunzione.h"
#include "tests/tastiera.h"
#include "app/numeri.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

constexpr int kZone = 30;

// Ctrl+S where the focus is, as the user presses it.
void CtrlS(frmMain& f)
{
    // The keys go to the window the user types in: active, as it is for
    // the user (a progress window shown meanwhile may have left none).
    if (!f.isActiveWindow()) {
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    QWidget* w = QApplication::focusWidget();
    QTest::keyClick(w ? w : &f, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
}

// The ribbon button, clicked.
void Clic(frmMain& f, int id)
{
    QAction* azione = f.Ribbon().Azione(id);
    ASSERT_NE(azione, nullptr) << id;
    azione->trigger();
    QApplication::processEvents();
}

// The first element grid of the page, shown.
QAbstractItemView* Griglia(frmMain& f, const QString& pagina)
{
    QWidget* w = f.Form(pagina);
    if (!w)
        return nullptr;
    for (GrigliaElementi* g : w->findChildren<GrigliaElementi*>())
        if (g->isVisible())
            return g->Vista();
    return nullptr;
}

// A click on the row.
void ClicRiga(QAbstractItemView* vista, int riga)
{
    ASSERT_NE(vista, nullptr);
    const QRect cella = vista->visualRect(vista->model()->index(riga, 1));
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, cella.center());
    QApplication::processEvents();
}

// A click on a row of the grid, then the arrow keys over the rows.
void ClicRighe(QAbstractItemView* vista)
{
    ASSERT_NE(vista, nullptr);
    const int righe = vista->model()->rowCount();
    for (int r : {1, 0, righe - 1}) {
        if (r < 0 || r >= righe)
            continue;
        const QRect cella = vista->visualRect(vista->model()->index(r, 1));
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, cella.center());
        QApplication::processEvents();
    }
    QTest::keyClick(vista, Qt::Key_Up);
    QTest::keyClick(vista, Qt::Key_Home);
    QTest::keyClick(vista, Qt::Key_Down);
    QApplication::processEvents();
}


class SalvataggioSenzaDomande : public shell_test::AmbienteShell
{
protected:
    // The calculated two-zone project with its heated zone copied until it
    // has `zone` heated zones, as the user duplicates a zone; `dopo` may
    // change the file first. Opened from the recent list.
    frmMain& ApriCondominio(int zone = kZone, const std::function<void(const XmlNode&)>& dopo = {})
    {
        frmMain& f = Avvia();
        percorso_ = Documenti() + QStringLiteral("/Condominio.xml");
        shell_test::CopiaProgettoCompleto(percorso_);
        const XmlNode progetto = XmlNode::NuovoDocumento();
        EXPECT_TRUE(progetto.LoadXmlFile(percorso_));
        const XmlNode elenco = progetto.GetChildWithTag(QStringLiteral("Zone"));
        const XmlNode modello = elenco.FirstChild();
        for (int i = 2; i <= zone; ++i) {
            XmlNode copia = modello.Clone();
            const QString nome = modello.GetAttrValue(QStringLiteral("id")) + QStringLiteral(" %1").arg(i);
            copia.UpdateAttribute(QStringLiteral("id"), nome);
            copia.UpdateChildContent(QStringLiteral("Descrizione"), nome);
            elenco.AddChildTree(copia);
        }
        // Both seasons shown, as a project saved by the program.
        progetto.GetChildWithTag(QStringLiteral("Config"))
            .UpdateChildContent(QStringLiteral("Tipo_Di_Calcolo"), QStringLiteral("Invernale/Estivo"));
        if (dopo)
            dopo(progetto);
        EXPECT_TRUE(progetto.SaveXml(percorso_));
        f.EseguiComando(mComandiRibbon::IdFileRecente, percorso_);
        EXPECT_EQ(f.ProgettoAperto().PercorsoProgetto, percorso_);
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
        return f;
    }

    // The window closed with the X: true when it closed without a question.
    ::testing::AssertionResult ChiudeSenzaDomande(frmMain& f)
    {
        Domande.clear();
        Risposte.clear();
        const bool chiusa = f.close();
        if (!Domande.empty())
            return ::testing::AssertionFailure() << "domanda: " << Domande.front().markup.toStdString();
        if (!chiusa)
            return ::testing::AssertionFailure() << "la finestra non si e' chiusa";
        return ::testing::AssertionSuccess();
    }

    QString percorso_;
};

// One way through the window before the save.
struct Percorso
{
    const char* nome;
    std::function<void(frmMain&)> azione;
};

const std::string kDove = "SessioneCondominio (tests/shell/test_salvataggio_senza_domande.cpp)";

// The pages of the zone (the workspace's group 1), and those of the home and
// plant tabs (groups 0 and 2), by their ribbon buttons, but these.
bool DellaZona(const mPagine::DescrittorePagina& d)
{
    return d.posti.front().gruppo == 1;
}
bool DiHomeEImpianto(const mPagine::DescrittorePagina& d)
{
    return d.posti.front().gruppo == 0 || d.posti.front().gruppo == 2;
}
const shell_test::PaginaEsclusa kEscluse[] = {
    {mPagine::StruttureProgetto, "la percorre ComponentiRisultatiStampe, con i risultati"},
    {mPagine::StruttureArchivio, "la percorre ComponentiRisultatiStampe, con i risultati"},
    {mPagine::RiscAccumuloSolare, "il suo pulsante resta spento finché l'impianto solare non ha un accumulo, che "
                                  "il condominio non ha: il clic non la mostra"},
    {mPagine::GeneratoreACS, "il suo pulsante resta spento finché il generatore del riscaldamento non ne ha uno "
                             "dedicato all'ACS: il clic non la mostra"},
};

// The pages `scelta` takes, each clicked by its button and shown.
void ClicSullePagine(frmMain& f, bool (*scelta)(const mPagine::DescrittorePagina&))
{
    ASSERT_TRUE(shell_test::EscluseDelRegistro(
        [](const mPagine::DescrittorePagina& d) { return DellaZona(d) || DiHomeEImpianto(d); }, kEscluse,
        kDove));
    for (const shell_test::PaginaPercorsa& p : shell_test::PagineDaPercorrere(scelta, kEscluse)) {
        SCOPED_TRACE(shell_test::TracciaPagina(p, kDove));
        Clic(f, p.comando);
        const QWidget* mostrata = f.FormCreata(p.nome);
        EXPECT_TRUE(mostrata && mostrata->isVisible()) << "il pulsante non mostra la pagina";
    }
}

const std::vector<Percorso>& Percorsi()
{
    static const std::vector<Percorso> percorsi = {
        {"ZoneDalSelettore",
         [](frmMain& f) {
             // The zone list of the ribbon, by its arrow keys as by the mouse.
             QComboBox* selettore = f.Ribbon().Combo(149);
             ASSERT_NE(selettore, nullptr);
             selettore->setFocus(Qt::MouseFocusReason);
             for (int i = 0; i < 4; ++i)
                 QTest::keyClick(selettore, Qt::Key_Down);
             QApplication::processEvents();
             EXPECT_EQ(f.ProgettoAperto().ZonaCorrente, selettore->currentText());
             EXPECT_NE(f.ProgettoAperto().ZonaCorrente, f.ProgettoAperto().ListaZone.value(0));
         }},
        {"PagineDellaZona", [](frmMain& f) { ClicSullePagine(f, DellaZona); }},
        {"PagineHomeEImpianto", [](frmMain& f) { ClicSullePagine(f, DiHomeEImpianto); }},
        {"RigheCliccateNellePagineElenco",
         [](frmMain& f) {
             const std::pair<int, const char*> pagine[] = {
                 {156, "frmInvolucroOpaco"}, {157, "frmInvolucroTrasparente"}, {159, "frmPontiTermici"},
                 {162, "frmPavimenti"},      {163, "frmCapacitaTermica"},      {154, "frmApportiTermici"}};
             for (const auto& [id, pagina] : pagine) {
                 Clic(f, id);
                 ClicRighe(Griglia(f, QString::fromLatin1(pagina)));
             }
         }},
        {"TastiSenzaModifiche",
         [](frmMain& f) {
             // Through the fields with Tab and the arrows; no character typed.
             Clic(f, 152);
             auto* zona = qobject_cast<frmZoneGenerale*>(f.Form(QStringLiteral("frmZoneGenerale")));
             ASSERT_NE(zona, nullptr);
             zona->txtVolumeLordo->setFocus(Qt::MouseFocusReason);
             for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Left, Qt::Key_Right, Qt::Key_End, Qt::Key_Home, Qt::Key_Tab,
                               Qt::Key_Backtab, Qt::Key_Shift, Qt::Key_Control, Qt::Key_PageDown})
                 QTest::keyClick(QApplication::focusWidget(), k);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier); // copy
         }},
        {"StagioniCambiateERimesse",
         [](frmMain& f) {
             Clic(f, 156);
             Clic(f, 172);
             Clic(f, 172);
             Clic(f, 171);
             Clic(f, 171);
         }},
        {"ComponentiRisultatiStampe",
         [](frmMain& f) {
             Clic(f, 104);
             Clic(f, 107);
             Clic(f, 506);
             Clic(f, 512);
             Clic(f, 601);
             f.EseguiComando(mComandiRibbon::IdSchedaSelezionata, 4);
             f.EseguiComando(mComandiRibbon::IdSchedaSelezionata, 5);
             f.EseguiComando(mComandiRibbon::IdSchedaSelezionata, 1);
             Clic(f, 156);
         }},
        {"OrdinamentoZone",
         [](frmMain& f) {
             // The order dialog opened and closed without a change.
             QTimer::singleShot(0, [] {
                 if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                     d->reject();
             });
             Clic(f, 167);
         }},
    };
    return percorsi;
}

class SessioneCondominio : public SalvataggioSenzaDomande, public ::testing::WithParamInterface<Percorso>
{
};

} // namespace

TEST_P(SessioneCondominio, DopoIlSalvataggioNessunaDomanda)
{
    frmMain& f = ApriCondominio();
    ASSERT_EQ(f.ProgettoAperto().ListaZone.size(), kZone + 1);
    GetParam().azione(f);
    if (HasFatalFailure())
        return;
    CtrlS(f);
    EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    // Whatever the user does not edit after the save asks nothing: the
    // focus moving away, a key, Alt+F4.
    QWidget* w = QApplication::focusWidget();
    QTest::keyClick(w ? w : &f, Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    EXPECT_TRUE(ChiudeSenzaDomande(f));
}

INSTANTIATE_TEST_SUITE_P(Percorsi, SessioneCondominio, ::testing::ValuesIn(Percorsi()),
                         [](const ::testing::TestParamInfo<Percorso>& i) { return std::string(i.param.nome); });

// Saved, then another project opened: the file dialog takes the focus from
// the field the user left; the project asks nothing.
TEST_F(SalvataggioSenzaDomande, SalvatoPoiApertoAltroProgetto)
{
    frmMain& f = ApriCondominio();
    Clic(f, 152);
    auto* zona = qobject_cast<frmZoneGenerale*>(f.Form(QStringLiteral("frmZoneGenerale")));
    ASSERT_NE(zona, nullptr);
    zona->txtVolumeLordo->setFocus(Qt::MouseFocusReason);
    CtrlS(f);
    const QString altro = Documenti() + QStringLiteral("/Altro.xml");
    shell_test::CopiaProgettoCompleto(altro);
    f.ChiediFileApertura = [&](const QString&, const QString&, const QString&) {
        // The dialog takes the focus, as the system's does.
        QDialog dialogo(&f);
        dialogo.show();
        dialogo.activateWindow();
        dialogo.setFocus();
        QApplication::processEvents();
        dialogo.close();
        return altro;
    };
    Domande.clear();
    f.EseguiComando(50002);
    EXPECT_TRUE(Domande.empty()) << Domande.front().markup.toStdString();
    EXPECT_EQ(f.ProgettoAperto().PercorsoProgetto, altro);
}

// Save As: the new file is the project's, unchanged.
TEST_F(SalvataggioSenzaDomande, SalvaConNome)
{
    frmMain& f = ApriCondominio();
    Clic(f, 156);
    ClicRighe(Griglia(f, QStringLiteral("frmInvolucroOpaco")));
    FileScelto = Documenti() + QStringLiteral("/Condominio bis");
    f.EseguiComando(50004);
    EXPECT_EQ(f.ProgettoAperto().PercorsoProgetto, Documenti() + QStringLiteral("/Condominio bis.xml"));
    EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    EXPECT_TRUE(ChiudeSenzaDomande(f));
}

// An element list past the limit was read in part: the save asks first
// ("Salva comunque"), then the project is the saved one.
TEST_F(SalvataggioSenzaDomande, ElenchiRidottiSalvatiComunque)
{
    frmMain& f = ApriCondominio(3, [](const XmlNode& progetto) {
        const XmlNode zona = progetto.GetChildWithTag(QStringLiteral("Zone")).FirstChild();
        const XmlNode ponti = zona.GetChildWithTag(QStringLiteral("Involucro")).GetChildWithTag(QStringLiteral("Ponti_Termici"));
        const XmlNode modello = ponti.FirstChild();
        for (int i = 0; i <= ElencoElementi::MassimoElementi; ++i)
            ponti.AddChildTree(modello.Clone());
    });
    ASSERT_FALSE(f.ProgettoAperto().ElenchiRidotti.isEmpty());
    Clic(f, 159);
    Domande.clear();
    Risposte = {1}; // "Salva comunque"
    CtrlS(f);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_TRUE(Domande[0].markup.contains(QStringLiteral("Salvare comunque?")));
    EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    EXPECT_TRUE(ChiudeSenzaDomande(f));
}

// A character typed is an edit: after the save it marks the project
// again and the close asks.
TEST_F(SalvataggioSenzaDomande, UnaModificaVeraChiedeAncora)
{
    frmMain& f = ApriCondominio();
    Clic(f, 152);
    auto* zona = qobject_cast<frmZoneGenerale*>(f.Form(QStringLiteral("frmZoneGenerale")));
    ASSERT_NE(zona, nullptr);
    CtrlS(f);
    ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato);
    zona->txtVolumeLordo->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(zona->txtVolumeLordo, Qt::Key_End);
    QTest::keyClick(zona->txtVolumeLordo, Qt::Key_1);
    EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
    Domande.clear();
    EXPECT_FALSE(f.close());
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_TRUE(Domande[0].markup.contains(QStringLiteral("Salvare le modifiche")));
}

// Ctrl+S while the element panel of a list page holds a typed area not yet
// stored: the element is stored through the page's OK first, nothing asked.
// Here the page refuses it (the file's element names a component the page
// cannot show): nothing is written, the typed value stays on screen and the
// caret is on the refused field, which the messages name. Before, the save
// showed the stored record again and the typed value was lost without a word.
TEST_F(SalvataggioSenzaDomande, ElementoNonSalvatoConfermatoPrima)
{
    frmMain& f = ApriCondominio();
    Clic(f, 156);
    auto* opachi = qobject_cast<frmInvolucroOpaco*>(f.Form(QStringLiteral("frmInvolucroOpaco")));
    ASSERT_NE(opachi, nullptr);
    ClicRighe(Griglia(f, QStringLiteral("frmInvolucroOpaco")));
    ClicRiga(Griglia(f, QStringLiteral("frmInvolucroOpaco")), 0);
    ASSERT_TRUE(opachi->txtSuperficie->isEnabled());
    const QByteArray prima = shell_test::LeggiFile(percorso_);
    opachi->txtSuperficie->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(opachi->txtSuperficie, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(opachi->txtSuperficie, QStringLiteral("37"));
    EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
    Domande.clear();
    f.MSG().ClearReportlist();
    CtrlS(f);
    EXPECT_TRUE(Domande.empty()) << Domande.front().markup.toStdString();
    EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
    EXPECT_EQ(shell_test::LeggiFile(percorso_), prima);
    EXPECT_EQ(opachi->txtSuperficie->text(), QStringLiteral("37"));
    QWidget* fuoco = QApplication::focusWidget();
    ASSERT_TRUE(fuoco);
    EXPECT_TRUE(VerificatoreCampi::NonValido(fuoco));
    ASSERT_GE(f.MSG().NumeroRighe(), 1);
    EXPECT_TRUE(f.MSG().TestoRiga(0).startsWith(opachi->Verificatore().DidascaliaDi(fuoco)))
        << f.MSG().TestoRiga(0).toStdString();
}

// The general page waits for no OK: a figure typed there is saved by Ctrl+S,
// and Ripristina after the save shows what the save wrote, which the next
// save keeps.
TEST_F(SalvataggioSenzaDomande, GeneraleSalvatoPoiRipristinato)
{
    frmMain& f = ApriCondominio(1);
    Clic(f, 101);
    auto* generale = qobject_cast<frmGeneral*>(f.Form(QStringLiteral("frmGeneral")));
    ASSERT_NE(generale, nullptr);
    const QString volume = mGlobal::FormattaNumeroLocale(833.91, "0.00");
    tastiera::Digita(generale->txtVolumeLordo, volume);
    ASSERT_EQ(generale->txtVolumeLordo->text(), volume);
    EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
    CtrlS(f);
    EXPECT_TRUE(shell_test::LeggiFile(percorso_).contains("<Volume_Lordo>833.91</Volume_Lordo>"));
    QTest::mouseClick(generale->crnPulsanti()->btnRipristina, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(generale->txtVolumeLordo->text(), volume);
    CtrlS(f);
    EXPECT_TRUE(shell_test::LeggiFile(percorso_).contains("<Volume_Lordo>833.91</Volume_Lordo>"));
}
