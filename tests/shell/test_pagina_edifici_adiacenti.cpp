// The adjacent buildings page in the program, as a new user tries it: a
// building with a project wall and a hand-typed element and twelve monthly
// temperatures entered through the controls, the project saved and opened
// again, the same values back, and the calculation's Ha from Hia.

#include "aiuti_shell.h"

#include "document/pagine/pagina_ambienti_non_climatizzati.h"
#include "engine/driver/controllo_calcolo.h"
#include "input/ui/adiacenti/frm_edifici_adiacenti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/griglia_divisori.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/zone/frm_zone_generale.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"
#include "app/testi_numerici.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

// Enters one adjacent building whose exchange coefficient can be worked out by hand, then follows
// that number from the list to the results. The fixture first puts the components into the
// project, then fills the page, because the wall is entered by its code alone. The long test
// restarts the program twice; the saved file and a copy of the entries carry the data from one run
// to the next. The picture test uses the same two helpers in the same order.
struct SoloPassiEdificio
{
    mCalcolo::AgganciCalcolo completi = mCalcolo::AgganciRegistrati();
    SoloPassiEdificio()
    {
        mCalcolo::AgganciCalcolo& a = mCalcolo::AgganciRegistrati();
        a.AcquaCaldaSanitaria = a.RecuperoPerditeAcs = a.EnergiaTermicaUtileEffettiva = a.FabbisognoTermico =
            a.Generazione = a.EnergiaPrimaria = a.IndiciPrestazione = {};
        a.SoloPassiPresenti = true;
    }
    ~SoloPassiEdificio() { mCalcolo::AgganciRegistrati() = completi; }
};

// The transmittance 0.5 is the figure the tests rely on: with 10 of area it gives 5 of the
// building's 11.
const char* const kParete = R"(<Struttura id="PINT1">
  <Descrizione>Parete verso vano scala</Descrizione>
  <Tipo_Di_Componente><Codice>1</Codice><Descrizione>Opaco</Descrizione></Tipo_Di_Componente>
  <Dati_Componente>
    <Giacitura><Codice>4</Codice></Giacitura>
    <Output><Trasmittanza_Termica>0.5</Trasmittanza_Termica></Output>
  </Dati_Componente>
</Struttura>)";

// No divider row refers to this component, so it adds nothing to the expected totals.
const char* const kFinestra = R"(<Struttura id="FIN1">
  <Descrizione>Finestra doppia</Descrizione>
  <Tipo_Di_Componente><Codice>2</Codice><Descrizione>Trasparente</Descrizione></Tipo_Di_Componente>
  <Dati_Componente><Tipo_Serramento><Codice>1</Codice></Tipo_Serramento>
    <Output><Trasmittanza_Termica>1.8</Trasmittanza_Termica><Serramento><Ag>1.1</Ag><Af>0.3</Af><Ap>0</Ap></Serramento></Output>
  </Dati_Componente>
</Struttura>)";

QString L(double v, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(v, QAnyStringView(formato));
}

class PaginaAdiacenti : public shell_test::AmbienteShell
{
protected:
    frmEdificiAdiacenti* Pagina(frmMain& f)
    {
        return qobject_cast<frmEdificiAdiacenti*>(f.Form(QStringLiteral("frmEdificiAdiacenti")));
    }
    // Has to run before the building is typed, because the wall's row takes its data from the
    // component with that code.
    void Componenti()
    {
        for (const char* testo : {kParete, kFinestra}) {
            // Each component is parsed in a document of its own and then added to the project's
            // tree.
            XmlNode s = XmlNode::NuovoDocumento();
            ASSERT_TRUE(s.LoadXml(QString::fromUtf8(testo)));
            ASSERT_TRUE(C().DocStruttureProgetto.AddChildTree(s));
        }
    }
    // The building as a user enters it: the wall picked by code, its area
    // typed; a door typed by hand; twelve months from the constant field.
    static void Edificio(frmEdificiAdiacenti& p)
    {
        // An empty list opens its panel with "Aggiungi", as the user does.
        shell_test::AggiungiSeVuoto(p);
        p.txtDescrizione->setText(QStringLiteral("Condominio confinante"));
        GrigliaDivisori* g = p.gridDivisori;
        // The wall's area goes in before its code, so the check on the total also shows that
        // choosing a component keeps an area already typed.
        ASSERT_TRUE(g->ConfermaModifica(1, 2, L(10, "0.00")));
        // Lower case on purpose: the entry is expected to hold the code as PINT1. No transmittance
        // is typed, so the 0.5 can only come from the component.
        ASSERT_TRUE(g->ConfermaModifica(1, 0, QStringLiteral("pint1")));
        // Without a code in column 0, description, area and transmittance are all typed by hand.
        ASSERT_TRUE(g->ConfermaModifica(2, 1, QStringLiteral("Porta di ingresso")));
        ASSERT_TRUE(g->ConfermaModifica(2, 2, L(5, "0.00")));
        ASSERT_TRUE(g->ConfermaModifica(2, 3, L(1.2, "0.000")));
        p.txtTemperaturaCostante->setText(L(15, "0.00"));
        // Spreads the constant over the twelve months, so it must come before the save that stores
        // them.
        p.btnOk_Click();
        ASSERT_TRUE(p.btnSalva_Click());
    }
};

} // namespace

TEST_F(PaginaAdiacenti, DalleCaselleAlFileEAlCalcolo)
{
    const QString percorso = Documenti() + QStringLiteral("/Adiacenti.xml");
    std::vector<DatiEdificioAdiacente> inseriti;
    {
        frmMain& f = Avvia();
        frmEdificiAdiacenti* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        Componenti();
        // Cleared after the components are added, so the flag checked next can only come from
        // entering the building.
        f.ProgettoAperto().ProgettoModificato = false;
        Edificio(*p);
        EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
        EXPECT_EQ(p->rptEdificiAdiacenti->Testo(0, 4), L(15, "0.00"));
        // Hia of the two rows: 10 x 0.5 + 5 x 1.2 = 5 + 6 = 11.
        EXPECT_EQ(p->rptEdificiAdiacenti->Testo(0, 5), L(11, "0.00"));
        // The calculator copies the zone page's winter temperature as typed there, unsaved.
        auto* zona = qobject_cast<frmZoneGenerale*>(f.Form(QStringLiteral("frmZoneGenerale")));
        ASSERT_NE(zona, nullptr);
        // Kept so the zone page can be put back as it was; the trial value of 19.5 serves only the
        // calculator.
        const QString prima = zona->txtTempInvernale->text();
        zona->txtTempInvernale->setText(L(19.5, "0.00"));
        p->btnCalcTemperature_Click();
        // 19.5 differs from the 15 already in the grid, so this month shows that the button really
        // replaced the values.
        EXPECT_EQ(p->gridTemperature->Testo(6), L(19.5, "0.00"));
        zona->txtTempInvernale->setText(prima);
        // Brings back the saved temperatures. The calculator's values were never saved, so the
        // month returns to 15.
        p->btnRipristina_Click();
        EXPECT_EQ(p->gridTemperature->Testo(6), L(15, "0.00"));
        // Copied from the project, not from the page, and kept for the comparison after the
        // restart.
        inseriti = f.ProgettoAperto().Zona.EdificiAdiacenti.Elementi;
        // The next line reads element 0, so a wrong size has to end the test here.
        ASSERT_EQ(inseriti.size(), 1u);
        EXPECT_EQ(inseriti[0].Divisori[0].CodiceStruttura, QStringLiteral("PINT1"));

        ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + QStringLiteral("/Adiacenti"), percorso));
    }
    // Done while no project is being read from the file: the save is over and the open command
    // comes later.
    ASSERT_NO_FATAL_FAILURE(shell_test::SostituisciClimaNelFile(percorso));
    {
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        frmEdificiAdiacenti* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        // Compared with ==, without a tolerance, so the values entered here have to come back from
        // the file exactly.
        EXPECT_EQ(f.ProgettoAperto().Zona.EdificiAdiacenti.Elementi, inseriti);
        ASSERT_EQ(p->rptEdificiAdiacenti->NumeroRighe(), 1);
        EXPECT_EQ(p->txtDescrizione->text(), QStringLiteral("Condominio confinante"));
        EXPECT_EQ(p->gridDivisori->Testo(1, 0), QStringLiteral("PINT1"));
        EXPECT_EQ(p->gridDivisori->Testo(2, 1), QStringLiteral("Porta di ingresso"));
        // The last month, as a sign that the whole series was read back and not just its
        // beginning.
        EXPECT_EQ(p->gridTemperature->Testo(12), L(15, "0.00"));
        // The constant field shows 15 again after opening, although the button that spreads it was
        // not pressed in this run.
        EXPECT_EQ(p->txtTemperaturaCostante->text(), L(15, "0.00"));
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    }
    {
        frmMain& f = Riavvia(false);
        // Completes the zone data on disk; the open command that follows is what brings it into
        // the project.
        ASSERT_NO_FATAL_FAILURE(shell_test::CompilaZoneNelFile(percorso));
        f.EseguiComando(35003, percorso);
        ASSERT_NO_FATAL_FAILURE(shell_test::CalcolaSoloEdificio(f));
        // Heating: Ha = Hia x (20 - 15) / (20 - te); January te = 0.
        const XmlNode ha = C().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("Ha"));
        // The attribute is read from this node next, so a missing result ends the test here.
        ASSERT_FALSE(ha.isNull());
        // 11 x 5 / 20 = 2.75. The tolerance of 0.011 leaves room for a result rounded to two
        // decimals.
        EXPECT_NEAR(ha.GetAttrValue(QStringLiteral("gen")).toDouble(), 11.0 * 5.0 / 20.0, 0.011);
    }
}

// A picture of the page with the picker open in a grid cell. Runs only when
// BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1400x900x24" test_shell --gtest_filter='PaginaAdiacenti.Schermata*'
TEST_F(PaginaAdiacenti, SchermataConIlSelettoreAperto)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    // GTEST_SKIP returns from the test, so without a folder no window is opened.
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    frmEdificiAdiacenti* p = Pagina(f);
    ASSERT_NE(p, nullptr);
    // Same order as in the long test: components first, then the building that refers to one of
    // them.
    Componenti();
    Edificio(*p);
    f.resize(1400, 900);
    f.move(0, 0);
    f.show();
    p->SetCurrentTabitem();
    QTest::qWait(200);
    p->gridDivisori->setFocus();
    // Rows 1 and 2 hold the wall and the door, so row 3 is the first free one; column 0 is the
    // code cell, where a component is chosen.
    p->gridDivisori->ImpostaCellaCorrente(3, 0);
    // One call toggles the picker, so it opens here because it was closed; a second call would
    // close it again before the picture.
    p->gridDivisori->ApriChiudiPicker();
    // Gives the event loop time to lay out and paint the opened picker before the window is
    // grabbed.
    QTest::qWait(200);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmEdificiAdiacenti_selettore.png")));
}
