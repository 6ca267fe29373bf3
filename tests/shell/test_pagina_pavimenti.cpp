// The floors page in the program, as a new user tries it: a floor from the
// A.6 table and a floor from a project component entered through the
// controls, the project saved and opened again, the same floors back, and the
// calculation taking their ground heat-transfer coefficient into the zone.

#include "aiuti_shell.h"

#include "app/testi_numerici.h"
#include "document/pagine/pagina_pavimenti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/pavimenti/frm_pavimenti.h"
#include "input/ui/verificatore_campi.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

// A floor component as the components editor stores it once computed (no
// perimeter bridge: its Hg is A x U).
const char* const kPlatea = R"(<Struttura id="PLATEA" Tipo_Di_Componente="Pavimento">
  <Descrizione>Platea su terreno</Descrizione>
  <Tipo_Di_Componente><Codice>4</Codice><Descrizione>Speciale</Descrizione></Tipo_Di_Componente>
  <Tipo_Speciale><Codice>1</Codice><Descrizione>Pavimento</Descrizione></Tipo_Speciale>
  <Dati_Componente>
    <Giacitura><Codice>8</Codice></Giacitura>
    <Output><Trasmittanza_Termica>0.500</Trasmittanza_Termica><Superficie_Disperdente>60.00</Superficie_Disperdente>
      <Hg>30.000</Hg></Output>
  </Dati_Componente>
</Struttura>)";

QString L(double v, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(v, QAnyStringView(formato));
}

class PaginaPavimentiProgramma : public shell_test::AmbienteShell
{
protected:
    frmPavimenti* Pagina(frmMain& f) { return qobject_cast<frmPavimenti*>(f.Form(QStringLiteral("frmPavimenti"))); }

    void AggiungiPlatea()
    {
        XmlNode platea = XmlNode::NuovoDocumento();
        ASSERT_TRUE(platea.LoadXml(QString::fromUtf8(kPlatea)));
        ASSERT_TRUE(C().DocStruttureProgetto.AddChildTree(platea));
    }

    // The A.6 floor as the user enters it: origin, table, thickness, floor
    // type, description, area, environment, Save.
    static void PavimentoDaProspetto(frmPavimenti& p)
    {
        // An empty list opens its panel with "Aggiungi", as the user does.
        shell_test::AggiungiSeVuoto(p);
        p.cmbOrigineTrasmittanza->setCurrentIndex(1);
        p.cmbProspetto->setCurrentIndex(0);
        p.cmbSpessore->setCurrentIndex(p.cmbSpessore->findText(QStringLiteral("0,25")));
        p.cmbTipoSolaio->setCurrentIndex(p.cmbTipoSolaio->findText(QStringLiteral("Basamento in calcestruzzo su terreno")));
        p.txtDescrizione->setText(QStringLiteral("Soggiorno su terreno"));
        p.txtSuperficie->setText(L(40, "0.00"));
        p.cmbAmbienteConfinante->setCurrentIndex(
            p.cmbAmbienteConfinante->findText(QStringLiteral("Pavimento controterra")));
        ASSERT_TRUE(p.btnSalva_Click());
    }
};

} // namespace

TEST_F(PaginaPavimentiProgramma, DalleCaselleAlFileEAlCalcolo)
{
    const QString percorso = Documenti() + QStringLiteral("/Pavimenti.xml");
    std::vector<DatiPavimento> inseriti;
    {
        frmMain& f = Avvia();
        frmPavimenti* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        AggiungiPlatea();
        f.ProgettoAperto().ProgettoModificato = false;

        PavimentoDaProspetto(*p);
        EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
        EXPECT_EQ(p->rptPavimenti->Testo(0, 7), L(1.8, "0.000"));
        EXPECT_EQ(p->rptPavimenti->Testo(0, 8), L(0.45, "0.00"));
        // The component: the code typed in lower case, the field left.
        p->btnGrid->Clic(PannelloAttivita::Aggiungi);
        EXPECT_EQ(p->cmbOrigineTrasmittanza->currentIndex(), 3);
        p->txtCodiceStruttura->setText(QStringLiteral("platea"));
        p->Verificatore().ValidateField(p->txtCodiceStruttura);
        EXPECT_EQ(p->txtCodiceStruttura->text(), QStringLiteral("PLATEA"));
        EXPECT_EQ(p->txtDescrizione->text(), QStringLiteral("Platea su terreno"));
        EXPECT_EQ(p->txtSuperficie->text(), L(60, "0.00"));
        ASSERT_TRUE(p->btnSalva_Click());
        ASSERT_EQ(p->rptPavimenti->NumeroRighe(), 2);
        EXPECT_EQ(p->rptPavimenti->Testo(1, 8), QStringLiteral("-"));
        inseriti = f.ProgettoAperto().Zona.Pavimenti.Elementi;
        ASSERT_EQ(inseriti.size(), 2u);
        EXPECT_NEAR(inseriti[0].Hg, 40 * 1.8 * 0.45, 1e-4);
        EXPECT_FLOAT_EQ(inseriti[1].Hg, 30.0f);

        f.ProgettoAperto().ProgettoModificato = false;
        // The season boxes mark the project modified too.
        const QModelIndex raffrescamento = p->rptPavimenti->Vista()->model()->index(1, 2);
        p->rptPavimenti->Vista()->model()->setData(raffrescamento, Qt::Unchecked, Qt::CheckStateRole);
        EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
        p->rptPavimenti->Vista()->model()->setData(raffrescamento, Qt::Checked, Qt::CheckStateRole);
        inseriti = f.ProgettoAperto().Zona.Pavimenti.Elementi;

        ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + QStringLiteral("/Pavimenti"), percorso));
    }
    // The climate of a site, as the climate page would have built it.
    ASSERT_NO_FATAL_FAILURE(shell_test::SostituisciClimaNelFile(percorso));
    {
        // Opened again: the same floors, in the grid and in the panel.
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        frmPavimenti* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        // Hg comes back from its 7-digit text: equal to the last digit.
        std::vector<DatiPavimento> letti = f.ProgettoAperto().Zona.Pavimenti.Elementi;
        ASSERT_EQ(letti.size(), inseriti.size());
        for (std::size_t i = 0; i < letti.size(); ++i) {
            EXPECT_NEAR(letti[i].Hg, inseriti[i].Hg, 1e-5 * inseriti[i].Hg) << i;
            letti[i].Hg = inseriti[i].Hg;
        }
        EXPECT_EQ(letti, inseriti);
        ASSERT_EQ(p->rptPavimenti->NumeroRighe(), 2);
        EXPECT_EQ(p->rptPavimenti->Testo(0, 5), QStringLiteral("Soggiorno su terreno"));
        EXPECT_EQ(p->rptPavimenti->Testo(1, 4), QStringLiteral("PLATEA"));
        EXPECT_EQ(p->cmbProspetto->currentIndex(), 0);
        EXPECT_EQ(p->cmbSpessore->currentText(), QStringLiteral("0,25"));
        EXPECT_EQ(p->cmbTipoSolaio->currentText(), QStringLiteral("Basamento in calcestruzzo su terreno"));
        EXPECT_EQ(p->cmbAmbienteConfinante->currentText(), QStringLiteral("Pavimento controterra"));
        EXPECT_EQ(p->txtTrasmittanza->text(), L(1.8, "0.000"));
        EXPECT_EQ(p->txtSuperficie->text(), L(40, "0.00"));
        p->rptPavimenti->FocalizzaRiga(1);
        EXPECT_EQ(p->txtCodiceStruttura->text(), QStringLiteral("PLATEA"));
        EXPECT_EQ(p->txtTrasmittanza->text(), L(0.5, "0.000"));
        EXPECT_EQ(p->cmbAmbienteConfinante->currentIndex(), -1);
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    }
    {
        // F9 on the saved project: the zone's Hg is the two floors' one.
        frmMain& f = Riavvia(false);
        ASSERT_NO_FATAL_FAILURE(shell_test::CompilaZoneNelFile(percorso));
        f.EseguiComando(35003, percorso);
        ASSERT_NO_FATAL_FAILURE(shell_test::CalcolaSoloEdificio(f));
        const XmlNode hg = C().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("Hg"));
        ASSERT_FALSE(hg.isNull());
        EXPECT_NEAR(hg.GetContent().toDouble(), 40 * 1.8 * 0.45 + 30.0, 1e-4);
    }
}

// A picture of the page in the program with the A.6/A.7 block, for a look
// under a real display server. Runs only when BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1400x900x24" test_shell --gtest_filter='PaginaPavimentiProgramma.Schermata*'
TEST_F(PaginaPavimentiProgramma, SchermataConIProspetti)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    frmPavimenti* p = Pagina(f);
    ASSERT_NE(p, nullptr);
    AggiungiPlatea();
    PavimentoDaProspetto(*p);
    p->btnGrid->Clic(PannelloAttivita::Aggiungi);
    p->txtCodiceStruttura->setText(QStringLiteral("PLATEA"));
    p->Verificatore().ValidateField(p->txtCodiceStruttura);
    ASSERT_TRUE(p->btnSalva_Click());
    // A third floor being entered from A.7, over a crawl space.
    p->btnGrid->Clic(PannelloAttivita::Aggiungi);
    p->cmbOrigineTrasmittanza->setCurrentIndex(1);
    p->cmbProspetto->setCurrentIndex(1);
    p->cmbSpessore->setCurrentIndex(3);
    p->cmbZonaClimatica->setCurrentIndex(1);
    p->cmbAnnoCostruzione->setCurrentIndex(1);
    p->txtDescrizione->setText(QStringLiteral("Camere su vespaio"));
    p->txtSuperficie->setText(L(35, "0.00"));
    p->cmbAmbienteConfinante->setCurrentIndex(2);
    f.resize(1400, 900);
    f.move(0, 0);
    f.show();
    p->SetCurrentTabitem();
    QTest::qWait(300);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmPavimenti_prospetti.png")));
}
