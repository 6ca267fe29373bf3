// The thermal bridges page in the program, as a new user tries it: a bridge
// from the catalogue, a shared one and a project bridge entered through the
// controls, the project saved and opened again, the same bridges back, and
// the calculation counting effective psi x length of each.

#include "aiuti_shell.h"

#include "app/testi_numerici.h"
#include "document/pagine/pagina_ponti_termici.h"
#include "engine/driver/controllo_calcolo.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/ponti_termici/frm_ponti_termici.h"
#include "input/ui/verificatore_campi.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// The building steps alone: this project has no plant.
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

const char* const kPonte = R"(<Struttura id="PTP1">
  <Descrizione>Pilastro d'angolo</Descrizione>
  <Tipo_Di_Componente><Codice>3</Codice><Descrizione>Ponte termico</Descrizione></Tipo_Di_Componente>
  <Dati_Componente>
    <Origine_Dei_Dati><Codice>2</Codice><Descrizione>Inserimento manuale</Descrizione></Origine_Dei_Dati>
    <Trasmittanza_Termica>0.3</Trasmittanza_Termica>
  </Dati_Componente>
</Struttura>)";

QString L(double v, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(v, QAnyStringView(formato));
}

class PaginaPonti : public shell_test::AmbienteShell
{
protected:
    frmPontiTermici* Pagina(frmMain& f)
    {
        return qobject_cast<frmPontiTermici*>(f.Form(QStringLiteral("frmPontiTermici")));
    }

    // A typed bridge with its psi from the catalogue, as the user picks it.
    static void DaCatalogo(frmPontiTermici& p, const QString& descrizione, double lunghezza, int famiglia, int caso,
                           int dimensioni, bool condiviso)
    {
        // An empty list opens its panel with "Aggiungi", as the user does.
        shell_test::AggiungiSeVuoto(p);
        p.cboOrigineDatiStruttura->setCurrentIndex(1);
        p.txtDescrizione->setText(descrizione);
        p.txtLunghezza->setText(L(lunghezza, "0.00"));
        p.cboOrigineDati->setCurrentIndex(0);
        p.cboTipoPonteTermico->setCurrentIndex(famiglia);
        p.Scroll->setValue(caso);
        p.cboDimensioni->setCurrentIndex(dimensioni);
        p.chkPtCondiviso->setChecked(condiviso);
        ASSERT_TRUE(p.btnSalva_Click());
    }
};

} // namespace

TEST_F(PaginaPonti, DalleCaselleAlFileEAlCalcolo)
{
    const QString percorso = Documenti() + QStringLiteral("/Ponti.xml");
    std::vector<DatiPonteTermico> inseriti;
    {
        frmMain& f = Avvia();
        frmPontiTermici* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        XmlNode ponte = XmlNode::NuovoDocumento();
        ASSERT_TRUE(ponte.LoadXml(QString::fromUtf8(kPonte)));
        ASSERT_TRUE(C().DocStruttureProgetto.AddChildTree(ponte));
        f.ProgettoAperto().ProgettoModificato = false;

        // W2 on external dimensions: 1.00 W/(m K) over 6.4 m.
        DaCatalogo(*p, QStringLiteral("Spalle finestre soggiorno"), 6.4, 6, 2, 2, false);
        EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
        EXPECT_EQ(p->rptPontiTermici->Testo(0, 9), L(1.0, "0.000"));
        // B1 on internal dimensions (1.05), shared with the flat next door: 0.525.
        p->btnGrid->Clic(PannelloAttivita::Aggiungi);
        DaCatalogo(*p, QStringLiteral("Balcone condiviso"), 4, 1, 1, 0, true);
        EXPECT_EQ(p->rptPontiTermici->Testo(1, 10), QStringLiteral("x"));
        EXPECT_EQ(p->rptPontiTermici->Testo(1, 11), L(0.525, "0.000"));
        // The project bridge: code typed in lower case, the field left, length given.
        p->btnGrid->Clic(PannelloAttivita::Aggiungi);
        EXPECT_EQ(p->cboOrigineDatiStruttura->currentIndex(), 0);
        p->txtCodiceStruttura->setText(QStringLiteral("ptp1"));
        p->Verificatore().ValidateField(p->txtCodiceStruttura);
        EXPECT_EQ(p->txtDescrizione->text(), QStringLiteral("Pilastro d'angolo"));
        EXPECT_EQ(p->cboOrigineDati->currentIndex(), 1);
        p->txtLunghezza->setText(L(10, "0.00"));
        ASSERT_TRUE(p->btnSalva_Click());
        ASSERT_EQ(p->rptPontiTermici->NumeroRighe(), 3);
        inseriti = f.ProgettoAperto().Zona.PontiTermici.Elementi;
        ASSERT_EQ(inseriti.size(), 3u);
        EXPECT_EQ(inseriti[2].CodiceStruttura, QStringLiteral("PTP1"));
        EXPECT_FLOAT_EQ(inseriti[1].ValoreEffettivo, 0.525f);

        ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + QStringLiteral("/Ponti"), percorso));
    }
    // The climate of a site, as the climate page would have built it.
    ASSERT_NO_FATAL_FAILURE(shell_test::SostituisciClimaNelFile(percorso));
    {
        // Opened again: the same bridges, in the grid and in the panel.
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        frmPontiTermici* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(f.ProgettoAperto().Zona.PontiTermici.Elementi, inseriti);
        ASSERT_EQ(p->rptPontiTermici->NumeroRighe(), 3);
        EXPECT_EQ(p->rptPontiTermici->Testo(0, 7), QStringLiteral("Serramenti di porte e finestre (W)"));
        EXPECT_EQ(p->lblCodice->text(), QStringLiteral("W2"));
        EXPECT_EQ(p->txtTrasmittanza->text(), L(1.0, "0.000"));
        p->rptPontiTermici->FocalizzaRiga(1);
        EXPECT_EQ(p->lblCodice->text(), QStringLiteral("B1"));
        EXPECT_TRUE(p->chkPtCondiviso->isChecked());
        p->rptPontiTermici->FocalizzaRiga(2);
        EXPECT_EQ(p->txtCodiceStruttura->text(), QStringLiteral("PTP1"));
        EXPECT_EQ(p->txtLunghezza->text(), L(10, "0.00"));
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    }
    {
        // F9 on the saved project: Hd is the sum of effective psi x length.
        frmMain& f = Riavvia(false);
        ASSERT_NO_FATAL_FAILURE(shell_test::CompilaZoneNelFile(percorso));
        f.EseguiComando(35003, percorso);
        ASSERT_NO_FATAL_FAILURE(shell_test::CalcolaSoloEdificio(f));
        // The heating block comes first: its Hd.
        const XmlNode hd = C().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("Hd"));
        ASSERT_FALSE(hd.isNull());
        EXPECT_EQ(hd.GetParent().GetTag(), QStringLiteral("Riscaldamento"));
        EXPECT_NEAR(hd.GetContent().toDouble(), 6.4 * 1.0 + 4.0 * 0.525 + 10.0 * 0.3, 1e-3);
    }
}

// The page in the program on case W2 with the legend, for a look under a real
// display server. Runs only when BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1400x900x24" test_shell --gtest_filter='PaginaPonti.Schermata*'
TEST_F(PaginaPonti, SchermataCasoW2)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    frmPontiTermici* p = Pagina(f);
    ASSERT_NE(p, nullptr);
    DaCatalogo(*p, QStringLiteral("Spalle finestre soggiorno"), 6.4, 6, 2, 2, false);
    p->btnGrid->Clic(PannelloAttivita::Aggiungi);
    DaCatalogo(*p, QStringLiteral("Balcone condiviso"), 4, 1, 1, 0, true);
    p->rptPontiTermici->FocalizzaRiga(0);
    f.resize(1400, 900);
    f.move(0, 0);
    f.show();
    p->SetCurrentTabitem();
    QTest::qWait(200);
    p->vp()->ensureWidgetVisible(p->imgPT);
    QTest::qWait(100);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmPontiTermici_programma_W2.png")));
}
