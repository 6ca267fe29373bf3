// The opaque elements page in the program, as a new user tries it: a wall
// from the Appendix A tables, a roof typed by hand and a wall from a project
// component entered through the controls, the project saved and opened again,
// the same elements back, and the calculation giving the zone's transmission
// coefficient toward outside from them.

#include "aiuti_shell.h"

#include "app/testi_numerici.h"
#include "document/pagine/pagina_involucro_opaco.h"
#include "engine/driver/controllo_calcolo.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/griglia_ostruzioni.h"
#include "input/ui/opaco/frm_involucro_opaco.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/verificatore_campi.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"
#include "shell/ui/dialogo_attivita.h"
#include "tests/tastiera.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

namespace {

const char* const kMuro = R"(<Struttura id="MURO1">
  <Descrizione>Muro a cassa vuota isolato</Descrizione>
  <Tipo_Di_Componente><Codice>1</Codice><Descrizione>Opaco</Descrizione></Tipo_Di_Componente>
  <Dati_Componente>
    <Giacitura><Codice>1</Codice></Giacitura>
    <Fattore_assorbimento_solare>0.6</Fattore_assorbimento_solare>
    <Output><Trasmittanza_Termica>0.4</Trasmittanza_Termica></Output>
  </Dati_Componente>
</Struttura>)";

QString L(double v, const char* formato) { return mGlobal::FormattaNumeroLocale(v, QAnyStringView(formato)); }

class PaginaOpaco : public shell_test::AmbienteShell
{
protected:
    frmInvolucroOpaco* Pagina(frmMain& f)
    {
        return qobject_cast<frmInvolucroOpaco*>(f.Form(QStringLiteral("frmInvolucroOpaco")));
    }

    void AggiungiMuro()
    {
        XmlNode muro = XmlNode::NuovoDocumento();
        ASSERT_TRUE(muro.LoadXml(QString::fromUtf8(kMuro)));
        ASSERT_TRUE(C().DocStruttureProgetto.AddChildTree(muro));
    }

    // The three elements typed as the user does.
    static void Inserisci(frmInvolucroOpaco& p)
    {
        // An empty list opens its panel with "Aggiungi", as the user does.
        shell_test::AggiungiSeVuoto(p);
        // A south wall from A.1: solid bricks, 0,30 → 1.77.
        p.cmbOrigineTrasmittanza->setCurrentIndex(0);
        p.txtDescrizione->setText(QStringLiteral("Parete sud"));
        p.cmbEsposizione->setCurrentIndex(6);
        p.txtSuperficie->setText(L(30, "0.00"));
        p.cmbProspetto->setCurrentIndex(0);
        p.cmbTipoChiusuraVerticale->setCurrentIndex(1);
        p.cmbSpessore->setCurrentIndex(p.cmbSpessore->findText(QStringLiteral("0,30")));
        p.txtFattoreAssorbimentoSolare->setText(L(0.6, "0.00"));
        p.gridOstruzioni->ImpostaTesto(0, L(10, "0.000"));
        p.gridOstruzioni->ImpostaTesto(1, L(5, "0.000"));
        ASSERT_TRUE(p.btnSalva_Click());
        // A roof typed by hand.
        p.btnGrid->Clic(PannelloAttivita::Aggiungi);
        p.cmbOrigineTrasmittanza->setCurrentIndex(1);
        p.txtDescrizione->setText(QStringLiteral("Copertura"));
        p.cmbEsposizione->setCurrentIndex(0);
        p.txtSuperficie->setText(L(50, "0.00"));
        p.txtTrasmittanza->setText(L(0.8, "0.000"));
        p.txtFattoreAssorbimentoSolare->setText(L(0.3, "0.00"));
        ASSERT_TRUE(p.btnSalva_Click());
        // A north wall from a project component, its code typed in lower case.
        p.btnGrid->Clic(PannelloAttivita::Aggiungi);
        EXPECT_EQ(p.cmbOrigineTrasmittanza->currentIndex(), 2);
        p.txtCodiceStruttura->setText(QStringLiteral("muro1"));
        p.Verificatore().ValidateField(p.txtCodiceStruttura);
        EXPECT_EQ(p.txtDescrizione->text(), QStringLiteral("Muro a cassa vuota isolato"));
        p.cmbEsposizione->setCurrentIndex(2);
        p.txtSuperficie->setText(L(20, "0.00"));
        ASSERT_TRUE(p.btnSalva_Click());
    }
};

} // namespace

TEST_F(PaginaOpaco, DalleCaselleAlFileEAlCalcolo)
{
    const QString percorso = Documenti() + QStringLiteral("/Opachi.xml");
    std::vector<DatiOpaco> inseriti;
    {
        frmMain& f = Avvia();
        frmInvolucroOpaco* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        AggiungiMuro();
        f.ProgettoAperto().ProgettoModificato = false;
        Inserisci(*p);
        EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
        ASSERT_EQ(p->rptInvolucroOpaco->NumeroRighe(), 3);
        EXPECT_EQ(p->rptInvolucroOpaco->Testo(0, 8), L(1.77, "0.000"));
        EXPECT_EQ(p->rptInvolucroOpaco->Testo(0, 11), L(26.57, "0.00"));
        EXPECT_EQ(p->rptInvolucroOpaco->Testo(2, 4), QStringLiteral("MURO1"));
        inseriti = f.ProgettoAperto().Zona.InvolucroOpaco.Elementi;
        ASSERT_EQ(inseriti.size(), 3u);
        EXPECT_FLOAT_EQ(inseriti[0].Fr, 0.5f);
        EXPECT_FLOAT_EQ(inseriti[1].Fr, 1.0f);
        EXPECT_FLOAT_EQ(inseriti[2].Trasmittanza_Termica, 0.4f);
        EXPECT_FLOAT_EQ(inseriti[2].Fattore_assorbimento_solare, 0.6f);

        ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + QStringLiteral("/Opachi"), percorso));
    }
    ASSERT_NO_FATAL_FAILURE(shell_test::SostituisciClimaNelFile(percorso));
    {
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        frmInvolucroOpaco* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        // Asol comes back through its decimal text in the file: equal to the last bit aside.
        std::vector<DatiOpaco> riletti = f.ProgettoAperto().Zona.InvolucroOpaco.Elementi;
        ASSERT_EQ(riletti.size(), inseriti.size());
        for (std::size_t i = 0; i < riletti.size(); ++i) {
            EXPECT_NEAR(riletti[i].Asol, inseriti[i].Asol, 1e-6) << i;
            riletti[i].Asol = inseriti[i].Asol;
        }
        EXPECT_EQ(riletti, inseriti);
        ASSERT_EQ(p->rptInvolucroOpaco->NumeroRighe(), 3);
        // The table wall in the panel: table, wall type, thickness and U as entered.
        EXPECT_EQ(p->cmbOrigineTrasmittanza->currentIndex(), 0);
        EXPECT_EQ(p->cmbTipoChiusuraVerticale->currentText(),
                  QStringLiteral("Muratura di mattoni pieni intonacati sulle due facce"));
        EXPECT_EQ(p->cmbSpessore->currentText(), QStringLiteral("0,30"));
        EXPECT_EQ(p->txtTrasmittanza->text(), L(1.77, "0.000"));
        EXPECT_EQ(p->gridOstruzioni->Testo(2), L(26.57, "0.00"));
        p->rptInvolucroOpaco->FocalizzaRiga(1);
        EXPECT_EQ(p->txtTrasmittanza->text(), L(0.8, "0.000"));
        EXPECT_TRUE(p->txtTrasmittanza->isEnabled());
        EXPECT_FALSE(p->txtFr->isEnabled());
        p->rptInvolucroOpaco->FocalizzaRiga(2);
        EXPECT_EQ(p->txtCodiceStruttura->text(), QStringLiteral("MURO1"));
        EXPECT_EQ(p->txtDescrizione->text(), QStringLiteral("Muro a cassa vuota isolato"));
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    }
    {
        // The check part refuses a blank new zone: its data as the zone pages would hold them.
        ASSERT_NO_FATAL_FAILURE(shell_test::CompilaZoneNelFile(percorso));
    }
    {
        frmMain& f = Riavvia(false);
        f.EseguiComando(35003, percorso);
        ASSERT_NO_FATAL_FAILURE(shell_test::CalcolaSoloEdificio(f));
        const XmlNode hd = C().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("Hd"));
        ASSERT_FALSE(hd.isNull());
        EXPECT_NEAR(hd.GetContent().toDouble(), 1.77 * 30 + 0.8 * 50 + 0.4 * 20, 1e-3);
    }
}

// A stored wall from A.1 turned to another exposure: the question names the
// table's choices and the U read from them, which goes with them; the
// choices typed again with the keys take them at once, asking nothing more,
// and the U stays empty (never 0) until the last one gives the table's cell.
TEST_F(PaginaOpaco, UDelProspettoVaConLeSueScelte)
{
    const QString percorso = Documenti() + QStringLiteral("/Opachi.xml");
    {
        frmMain& f = Avvia();
        frmInvolucroOpaco* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        AggiungiMuro();
        Inserisci(*p);
        ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + QStringLiteral("/Opachi"), percorso));
    }
    frmMain& f = Riavvia();
    f.EseguiComando(35003, percorso);
    frmInvolucroOpaco* p = Pagina(f);
    ASSERT_NE(p, nullptr);
    p->SetCurrentTabitem();
    p->rptInvolucroOpaco->FocalizzaRiga(0);
    QApplication::processEvents();
    const QString u = L(1.77, "0.000");
    ASSERT_EQ(p->txtTrasmittanza->text(), u);

    Domande.clear();
    Risposte = {DialogoAttivita::IdSi};
    tastiera::ScegliDallElenco(p->cmbEsposizione, 4);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_TRUE(Domande.front().markup.contains(QStringLiteral("Trasmittanza termica"))) << Domande.front().markup.toStdString();
    EXPECT_TRUE(Domande.front().markup.contains(u)) << Domande.front().markup.toStdString();
    EXPECT_EQ(p->cmbTipoChiusuraVerticale->currentIndex(), -1);
    EXPECT_EQ(p->txtTrasmittanza->text(), QString());

    Domande.clear();
    Risposte.clear();
    tastiera::Scegli(p->cmbTipoChiusuraVerticale, 1);
    EXPECT_EQ(p->cmbTipoChiusuraVerticale->currentIndex(), 1);
    EXPECT_EQ(p->txtTrasmittanza->text(), QString()) << "the thickness is still to choose";
    tastiera::Scegli(p->cmbSpessore, QStringLiteral("0,30"));
    EXPECT_EQ(p->cmbSpessore->currentText(), QStringLiteral("0,30"));
    EXPECT_EQ(p->txtTrasmittanza->text(), u);
    EXPECT_TRUE(Domande.empty()) << Domande.front().markup.toStdString();
    ASSERT_TRUE(p->btnSalva_Click());
    EXPECT_FLOAT_EQ(f.ProgettoAperto().Zona.InvolucroOpaco.Elementi[0].Trasmittanza_Termica, 1.77f);
}

// A picture of the page with the Appendix A block open, for a look under a
// real display server. Runs only when BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1400x900x24" test_shell --gtest_filter='PaginaOpaco.Schermata*'
TEST_F(PaginaOpaco, SchermataConIProspetti)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    frmInvolucroOpaco* p = Pagina(f);
    ASSERT_NE(p, nullptr);
    AggiungiMuro();
    Inserisci(*p);
    f.resize(1400, 900);
    f.move(0, 0);
    f.show();
    p->SetCurrentTabitem();
    p->rptInvolucroOpaco->FocalizzaRiga(0);
    QTest::qWait(300);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmInvolucroOpaco_prospetti.png")));
    p->vp()->ensureWidgetVisible(p->gridOstruzioni);
    QTest::qWait(200);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmInvolucroOpaco_ostruzioni.png")));
}
