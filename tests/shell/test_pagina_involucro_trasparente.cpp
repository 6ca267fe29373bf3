// The windows page in the program, as a new user tries it: a south window
// from the appendix F tables, a west window typed by hand and a roof light on
// another exposure entered through the controls, the project saved and opened
// again, the same windows back, and the calculation giving the zone's
// transmission coefficient toward outside from them.

#include "aiuti_progetto_completo.h"
#include "aiuti_shell.h"

#include "app/testi_numerici.h"
#include "document/pagine/pagina_involucro_trasparente.h"
#include "engine/driver/controllo_calcolo.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/griglia_ostruzioni.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/trasparente/frm_involucro_trasparente.h"
#include "input/ui/verificatore_campi.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

namespace {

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

QString L(double v, const char* formato) { return mGlobal::FormattaNumeroLocale(v, QAnyStringView(formato)); }

const char* const kFinestra = R"(<Struttura id="FIN2">
  <Descrizione>Finestra doppia di progetto</Descrizione>
  <Tipo_Di_Componente><Codice>2</Codice><Descrizione>Trasparente</Descrizione></Tipo_Di_Componente>
  <Dati_Componente>
    <Giacitura><Codice>1</Codice></Giacitura>
    <Tipo_Serramento><Codice>2</Codice></Tipo_Serramento>
    <Output>
      <Trasmittanza_Termica>1.2</Trasmittanza_Termica>
      <Serramento_Esterno><Ag>1.2</Ag><Af>0.4</Af><Ap>0.1</Ap></Serramento_Esterno>
    </Output>
    <Resistenza_Termica_Aggiuntiva>
      <Tapparelle_Presenti>True</Tapparelle_Presenti>
      <Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati>
      <Resistenza_Termica_Addizionale>0.18</Resistenza_Termica_Addizionale>
    </Resistenza_Termica_Aggiuntiva>
    <Apporti_Solari>
      <Emissivita_Superficie_Esterna>0.837</Emissivita_Superficie_Esterna>
      <Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati>
      <Ggl>0.6</Ggl>
    </Apporti_Solari>
  </Dati_Componente>
</Struttura>)";

class PaginaTrasparente : public shell_test::AmbienteShell
{
protected:
    void AggiungiFinestra()
    {
        XmlNode finestra = XmlNode::NuovoDocumento();
        ASSERT_TRUE(finestra.LoadXml(QString::fromUtf8(kFinestra)));
        ASSERT_TRUE(C().DocStruttureProgetto.AddChildTree(finestra));
    }

    // A west window with wooden shutters (C.4) and coloured curtains outside
    // (prospetto 14), and a window from a project component.
    static void InserisciSchermature(frmInvolucroTrasparente& p)
    {
        // An empty list opens its panel with "Aggiungi", as the user does.
        shell_test::AggiungiSeVuoto(p);
        p.cmbOrigineTrasmittanza->setCurrentIndex(1);
        p.txtDescrizione->setText(QStringLiteral("Porta finestra"));
        p.txtSuperficieSerramento->setText(L(1.2, "0.00"));
        p.cmbEsposizione->setCurrentIndex(8);
        p.txtTrasmittanza->setText(L(2.8, "0.000"));
        p.frameChiusureOscuranti->setChecked(true);
        p.cmbOrigineDR->setCurrentIndex(0);
        p.cmbTipoChiusura->setCurrentIndex(3);
        p.cmbPermeabilita->setCurrentIndex(1);
        EmitCalcolatrice(p);
        p.cmbOrigineGgln->setCurrentIndex(0);
        p.cmbTipoVetro->setCurrentIndex(1);
        p.frameSchermaturePermanenti->setChecked(true);
        p.cmbOrigineRiduzioneSchermatPerm->setCurrentIndex(0);
        p.cmbTipoTenda->setCurrentIndex(2);
        p.cmbTrasmissione->setCurrentIndex(1);
        p.cmbPosizioneTenda->setCurrentIndex(1);
        ASSERT_TRUE(p.btnSalva_Click());
        p.btnGrid->Clic(PannelloAttivita::Aggiungi);
        EXPECT_EQ(p.cmbOrigineTrasmittanza->currentIndex(), 2);
        p.txtCodiceStruttura->setText(QStringLiteral("fin2"));
        p.Verificatore().ValidateField(p.txtCodiceStruttura);
        p.cmbEsposizione->setCurrentIndex(6);
        ASSERT_TRUE(p.btnSalva_Click());
    }
    static void EmitCalcolatrice(frmInvolucroTrasparente& p) { p.BtnCalcSuperficieVetrata_Click(); }

    frmInvolucroTrasparente* Pagina(frmMain& f)
    {
        return qobject_cast<frmInvolucroTrasparente*>(f.Form(QStringLiteral("frmInvolucroTrasparente")));
    }

    // The three windows typed as the user does.
    static void Inserisci(frmInvolucroTrasparente& p)
    {
        // An empty list opens its panel with "Aggiungi", as the user does.
        shell_test::AggiungiSeVuoto(p);
        // Two south windows from F.1, double glazing Ug 1,4 Uf 1,6 → 1.7, with an obstruction.
        p.cmbOrigineTrasmittanza->setCurrentIndex(0);
        p.txtDescrizione->setText(QStringLiteral("Finestra soggiorno"));
        p.txtNumeroSerramenti->setText(QStringLiteral("2"));
        p.txtSuperficieSerramento->setText(L(1.5, "0.00"));
        p.cmbEsposizione->setCurrentIndex(6);
        p.cmbProspettoF1F2->setCurrentIndex(0);
        p.cmbTipoVetrata->setCurrentIndex(1);
        p.cmbUg->setCurrentIndex(p.cmbUg->findText(QStringLiteral("1,4")));
        p.cmbUf->setCurrentIndex(p.cmbUf->findText(QStringLiteral("1,6")));
        p.txtSuperficieVetro->setText(L(1.2, "0.00"));
        p.cmbOrigineGgln->setCurrentIndex(1);
        p.txtggl->setText(L(0.75, "0.00"));
        p.gridOstruzioni->ImpostaTesto(0, L(10, "0.000"));
        p.gridOstruzioni->ImpostaTesto(1, L(5, "0.000"));
        ASSERT_TRUE(p.btnSalva_Click());
        // A west window typed by hand, with screens.
        p.btnGrid->Clic(PannelloAttivita::Aggiungi);
        p.cmbOrigineTrasmittanza->setCurrentIndex(1);
        p.txtDescrizione->setText(QStringLiteral("Finestra cucina"));
        p.txtSuperficieSerramento->setText(L(1.2, "0.00"));
        p.cmbEsposizione->setCurrentIndex(8);
        p.txtTrasmittanza->setText(L(2.8, "0.000"));
        p.txtSuperficieVetro->setText(L(0.9, "0.00"));
        p.cmbOrigineGgln->setCurrentIndex(1);
        p.txtggl->setText(L(0.67, "0.00"));
        p.frameSchermaturePermanenti->setChecked(true);
        p.cmbOrigineRiduzioneSchermatPerm->setCurrentIndex(1);
        p.txtRiduzioneSchermatPerm_Fglsh->setText(L(0.4, "0.00"));
        ASSERT_TRUE(p.btnSalva_Click());
        // A roof light, single glazing F.2 Uf 7,0 → 6.0.
        p.btnGrid->Clic(PannelloAttivita::Aggiungi);
        p.cmbOrigineTrasmittanza->setCurrentIndex(0);
        p.txtDescrizione->setText(QStringLiteral("Lucernario"));
        p.txtSuperficieSerramento->setText(L(0.8, "0.00"));
        p.cmbEsposizione->setCurrentIndex(0);
        p.cmbProspettoF1F2->setCurrentIndex(1);
        p.cmbTipoVetrata->setCurrentIndex(0);
        p.cmbUf->setCurrentIndex(12);
        p.txtSuperficieVetro->setText(L(0.64, "0.00"));
        p.cmbOrigineGgln->setCurrentIndex(0);
        p.cmbTipoVetro->setCurrentIndex(0);
        ASSERT_TRUE(p.btnSalva_Click());
    }
};

} // namespace

TEST_F(PaginaTrasparente, DalleCaselleAlFileEAlCalcolo)
{
    const QString percorso = Documenti() + QStringLiteral("/Trasparenti.xml");
    std::vector<DatiTrasparente> inseriti;
    {
        frmMain& f = Avvia();
        frmInvolucroTrasparente* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        f.ProgettoAperto().ProgettoModificato = false;
        Inserisci(*p);
        EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
        ASSERT_EQ(p->rptInvolucroTr->NumeroRighe(), 3);
        EXPECT_EQ(p->rptInvolucroTr->Testo(0, 9), L(1.7, "0.000"));
        EXPECT_EQ(p->rptInvolucroTr->Testo(0, 16), L(26.57, "0.00"));
        EXPECT_EQ(p->rptInvolucroTr->Testo(2, 9), L(6.0, "0.000"));
        inseriti = f.ProgettoAperto().Zona.InvolucroTrasparente.Elementi;
        ASSERT_EQ(inseriti.size(), 3u);
        EXPECT_FLOAT_EQ(inseriti[0].Fr, 0.5f);
        EXPECT_EQ(inseriti[0].Numero_Serramenti, 2);
        EXPECT_FLOAT_EQ(inseriti[1].Fglsh, 0.4f);
        EXPECT_TRUE(inseriti[1].Schermatura_Mobile_Stato);
        EXPECT_FLOAT_EQ(inseriti[2].Fr, 1.0f);
        EXPECT_FLOAT_EQ(inseriti[2].Ggl, 0.85f);

        ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + QStringLiteral("/Trasparenti"), percorso));
    }
    ASSERT_NO_FATAL_FAILURE(shell_test::SostituisciClimaNelFile(percorso));
    {
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        frmInvolucroTrasparente* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        // The derived values come back through their decimal texts: equal to the last bit aside.
        std::vector<DatiTrasparente> riletti = f.ProgettoAperto().Zona.InvolucroTrasparente.Elementi;
        ASSERT_EQ(riletti.size(), inseriti.size());
        for (std::size_t i = 0; i < riletti.size(); ++i) {
            for (std::size_t m = 0; m < 12; ++m)
                EXPECT_NEAR(riletti[i].Asol[m], inseriti[i].Asol[m], 1e-5) << i << " " << m;
            EXPECT_NEAR(riletti[i].Gglsh, inseriti[i].Gglsh, 1e-6) << i;
            // Page-only values are not in the file.
            riletti[i].Asol = inseriti[i].Asol;
            riletti[i].Gglsh = inseriti[i].Gglsh;
            riletti[i].Frazione_Telaio = inseriti[i].Frazione_Telaio;
            riletti[i].Fattore_Schermatura_Mensile = inseriti[i].Fattore_Schermatura_Mensile;
        }
        for (std::size_t i = 0; i < riletti.size(); ++i)
            EXPECT_EQ(riletti[i], inseriti[i]) << i;
        ASSERT_EQ(p->rptInvolucroTr->NumeroRighe(), 3);
        // The table window in the panel: table, glazing, Ug, Uf and U as entered.
        EXPECT_EQ(p->cmbOrigineTrasmittanza->currentIndex(), 0);
        EXPECT_EQ(p->cmbTipoVetrata->currentIndex(), 1);
        EXPECT_EQ(p->cmbUg->currentText(), QStringLiteral("1,4"));
        EXPECT_EQ(p->cmbUf->currentText(), QStringLiteral("1,6"));
        EXPECT_EQ(p->txtTrasmittanza->text(), L(1.7, "0.000"));
        EXPECT_EQ(p->txtNumeroSerramenti->text(), QStringLiteral("2"));
        EXPECT_EQ(p->gridOstruzioni->Testo(2), L(26.57, "0.00"));
        p->rptInvolucroTr->FocalizzaRiga(1);
        EXPECT_EQ(p->txtTrasmittanza->text(), L(2.8, "0.000"));
        EXPECT_TRUE(p->txtTrasmittanza->isEnabled());
        EXPECT_TRUE(p->frameSchermaturePermanenti->isChecked());
        EXPECT_EQ(p->txtRiduzioneSchermatPerm_Fglsh->text(), L(0.4, "0.00"));
        p->rptInvolucroTr->FocalizzaRiga(2);
        EXPECT_EQ(p->cmbUg->currentText(), QStringLiteral("5,7"));
        EXPECT_EQ(p->txtTrasmittanza->text(), L(6.0, "0.000"));
        EXPECT_FALSE(p->txtFr->isEnabled());
        EXPECT_EQ(p->cmbTipoVetro->currentIndex(), 0);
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
        EXPECT_NEAR(hd.GetContent().toDouble(), 2 * 1.7 * 1.5 + 2.8 * 1.2 + 6.0 * 0.8, 1e-3);
    }
}

// Shutters, curtains and a window from a project component, entered as the
// user does, saved and opened again, then the calculation.
TEST_F(PaginaTrasparente, ChiusureTendeEComponente)
{
    const QString percorso = Documenti() + QStringLiteral("/Schermature.xml");
    std::vector<DatiTrasparente> inseriti;
    {
        frmMain& f = Avvia();
        frmInvolucroTrasparente* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        AggiungiFinestra();
        InserisciSchermature(*p);
        inseriti = f.ProgettoAperto().Zona.InvolucroTrasparente.Elementi;
        ASSERT_EQ(inseriti.size(), 2u);
        EXPECT_FLOAT_EQ(inseriti[0].Resistenza_Termica_Addizionale, 0.22f);
        EXPECT_TRUE(inseriti[0].Chiusure_Oscuranti_Stato);
        EXPECT_FLOAT_EQ(inseriti[0].Fglsh, 0.37f);
        EXPECT_EQ(inseriti[0].Trasmissione_Tenda, 1);
        EXPECT_EQ(inseriti[1].Codice_Struttura, QStringLiteral("FIN2"));
        EXPECT_FLOAT_EQ(inseriti[1].Superficie_Serramento, 1.7f);
        EXPECT_FLOAT_EQ(inseriti[1].Resistenza_Termica_Addizionale, 0.18f);
        FileScelto = Documenti() + QStringLiteral("/Schermature");
        f.EseguiComando(50004);
        ASSERT_TRUE(QFileInfo::exists(percorso));
    }
    {
        frmMain& f = Riavvia();
        AggiungiFinestra();
        f.EseguiComando(35003, percorso);
        frmInvolucroTrasparente* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        std::vector<DatiTrasparente> riletti = f.ProgettoAperto().Zona.InvolucroTrasparente.Elementi;
        ASSERT_EQ(riletti.size(), inseriti.size());
        for (std::size_t i = 0; i < riletti.size(); ++i) {
            for (std::size_t m = 0; m < 12; ++m)
                EXPECT_NEAR(riletti[i].Asol[m], inseriti[i].Asol[m], 1e-5) << i << " " << m;
            EXPECT_NEAR(riletti[i].Gglsh, inseriti[i].Gglsh, 1e-6) << i;
            riletti[i].Asol = inseriti[i].Asol;
            riletti[i].Gglsh = inseriti[i].Gglsh;
            riletti[i].Frazione_Telaio = inseriti[i].Frazione_Telaio;
            riletti[i].Fattore_Schermatura_Mensile = inseriti[i].Fattore_Schermatura_Mensile;
            EXPECT_EQ(riletti[i], inseriti[i]) << i;
        }
        // The panel shows the shutters and the curtain as chosen.
        EXPECT_TRUE(p->frameChiusureOscuranti->isChecked());
        EXPECT_EQ(p->cmbTipoChiusura->currentIndex(), 3);
        EXPECT_EQ(p->txtDR->text(), L(0.22, "0.00"));
        EXPECT_TRUE(p->frameSchermaturePermanenti->isChecked());
        EXPECT_EQ(p->cmbTrasmissione->currentText(), QStringLiteral("0,3"));
        EXPECT_EQ(p->txtRiduzioneSchermatPerm_Fglsh->text(), L(0.37, "0.00"));
        p->rptInvolucroTr->FocalizzaRiga(1);
        EXPECT_EQ(p->txtCodiceStruttura->text(), QStringLiteral("FIN2"));
        EXPECT_EQ(p->txtDescrizione->text(), QStringLiteral("Finestra doppia di progetto"));
        EXPECT_FALSE(p->txtDR->isEnabled());
    }
    {
        const XmlNode progetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(progetto.LoadXmlFile(percorso));
        ASSERT_NO_FATAL_FAILURE(shell_test::SostituisciClima(progetto));
        shell_test::CompilaZone(progetto);
        ASSERT_TRUE(progetto.SaveXml(percorso));
    }
    {
        frmMain& f = Riavvia(false);
        f.EseguiComando(35003, percorso);
        ASSERT_NO_FATAL_FAILURE(shell_test::CalcolaSoloEdificio(f));
        const XmlNode hd = C().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("Hd"));
        ASSERT_FALSE(hd.isNull());
        // Shutters closed 60 % of the time: U' = 0.4 U + 0.6 / (1/U + dR).
        const auto conChiusure = [](double u, double dr) -> double { return 0.4 * u + 0.6 / (1.0 / u + dr); };
        EXPECT_NEAR(hd.GetContent().toDouble(), conChiusure(2.8, 0.22) * 1.2 + conChiusure(1.2, 0.18) * 1.7, 1e-3);
    }
}

// A picture of the page with a filled window and the F.1/F.2 block open, for
// a look under a real display server. Runs only when BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1400x900x24" test_shell --gtest_filter='PaginaTrasparente.Schermata*'
TEST_F(PaginaTrasparente, SchermataConIProspetti)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    frmInvolucroTrasparente* p = Pagina(f);
    ASSERT_NE(p, nullptr);
    Inserisci(*p);
    f.resize(1400, 900);
    f.move(0, 0);
    f.show();
    p->SetCurrentTabitem();
    p->rptInvolucroTr->FocalizzaRiga(0);
    QTest::qWait(300);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmInvolucroTrasparente_prospetti.png")));
    p->rptInvolucroTr->FocalizzaRiga(1);
    p->vp()->ensureWidgetVisible(p->gridOstruzioni);
    QTest::qWait(200);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmInvolucroTrasparente_apporti.png")));
}

// The window with shutters, glass from prospetto 13 and curtains from
// prospetto 14, its three blocks open (same switch as above).
TEST_F(PaginaTrasparente, SchermataConChiusureETende)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    frmInvolucroTrasparente* p = Pagina(f);
    ASSERT_NE(p, nullptr);
    AggiungiFinestra();
    InserisciSchermature(*p);
    f.resize(1400, 900);
    f.move(0, 0);
    f.show();
    p->SetCurrentTabitem();
    p->rptInvolucroTr->FocalizzaRiga(0);
    p->vp()->ensureWidgetVisible(p->frameSchermaturePermanenti);
    QTest::qWait(300);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmInvolucroTrasparente_schermature.png")));
}

// An overhang typed in the grid of a window of a whole project, OK, F9: the
// calculation reads its shading factor. The overhang set back to depth 0
// and distance 0 with the keys, OK, F9: no angle is left, and the
// calculation no longer looks a factor up for an overhang that is not there.
TEST_F(PaginaTrasparente, AggettoToltoSenzaFattoreNelCalcolo)
{
    const QString percorso = Documenti() + QStringLiteral("/Completo.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    frmMain& f = Avvia();
    f.EseguiComando(35003, percorso);
    ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
    shell_test::SenzaAllineamento(f);
    // Every element shows, whatever season the file was left on.
    f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
    f.showNormal();
    f.resize(1400, 900);
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    (void)QTest::qWaitForWindowActive(&f, 5000);
    f.EseguiComando(157);
    frmInvolucroTrasparente* p = Pagina(f);
    ASSERT_NE(p, nullptr);
    // A west window typed by hand (the project's own windows name
    // components this program's archives lack).
    p->btnGrid->Clic(PannelloAttivita::Aggiungi);
    const std::size_t r = std::size_t(p->rptInvolucroTr->RecordFocalizzato());
    p->cmbOrigineTrasmittanza->setCurrentIndex(1);
    p->txtDescrizione->setText(QStringLiteral("Finestra cucina"));
    p->txtSuperficieSerramento->setText(L(1.2, "0.00"));
    p->cmbEsposizione->setCurrentIndex(8);
    p->txtTrasmittanza->setText(L(2.8, "0.000"));
    p->txtSuperficieVetro->setText(L(0.9, "0.00"));
    p->cmbOrigineGgln->setCurrentIndex(1);
    p->txtggl->setText(L(0.67, "0.00"));
    GrigliaOstruzioni* g = p->gridOstruzioni;
    const auto digita = [g, p](int colonna, const QString& testo) {
        p->vp()->ensureWidgetVisible(g);
        g->setFocus(Qt::TabFocusReason);
        g->setCurrentCell(GrigliaOstruzioni::RigaValori, colonna);
        QApplication::processEvents();
        // Where the keys go: the focus, or, while a loaded machine has not yet
        // made the window active (no focus is kept then), the grid's open
        // editor, else the grid itself.
        const auto bersaglio = [g]() -> QWidget* {
            if (QWidget* w = QApplication::focusWidget())
                return w;
            for (QLineEdit* e : g->findChildren<QLineEdit*>())
                if (e->isVisible())
                    return e;
            return g;
        };
        for (const QChar ch : testo)
            QTest::keyClicks(bersaglio(), QString(ch));
        QTest::keyClick(bersaglio(), Qt::Key_Tab);
        QApplication::processEvents();
    };
    const auto ok = [p] {
        QTest::mouseClick(p->crnPulsanti()->btnSalva, Qt::LeftButton);
        QApplication::processEvents();
    };
    const auto calcola = [&f] {
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        QCoreApplication::processEvents();
    };
    // The window's Fov series in the results, or the stop for its missing factor.
    const auto fattoreChiesto = [this, &f] {
        bool chiesto = false;
        for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
            chiesto = chiesto
                      || (f.MSG().TestoRiga(i).contains(QStringLiteral("Fov"))
                          && f.MSG().TestoRiga(i).contains(QStringLiteral("Finestra cucina")));
        const XmlNode finestra = C().DocRisultati.SearchForAttribute(XmlNode(), QStringLiteral("Trasparenti"),
                                                                     QStringLiteral("id"), QStringLiteral("Finestra cucina"));
        return chiesto || (finestra && finestra.GetChildWithTag(QStringLiteral("Fov")));
    };

    digita(3, QStringLiteral("1"));
    digita(4, QStringLiteral("3"));
    ASSERT_TRUE(g->isVisible());
    EXPECT_EQ(g->Testo(3), L(1, "0.000"));
    EXPECT_EQ(g->Testo(5), L(71.57, "0.00"));
    ok();
    EXPECT_NEAR(f.ProgettoAperto().Zona.InvolucroTrasparente.Elementi[r].Orizzontale_Angolo, 71.57f, 0.01f)
        << r << shell_test::Messaggi(f);
    calcola();
    EXPECT_TRUE(fattoreChiesto()) << shell_test::Messaggi(f);

    digita(3, QStringLiteral("0"));
    digita(4, QStringLiteral("0"));
    EXPECT_EQ(g->Testo(5), L(0, "0.00"));
    ok();
    const DatiTrasparente& d = f.ProgettoAperto().Zona.InvolucroTrasparente.Elementi[r];
    EXPECT_FLOAT_EQ(d.Orizzontale_Distanza, 0.0f);
    EXPECT_FLOAT_EQ(d.Orizzontale_Profondita, 0.0f);
    EXPECT_FLOAT_EQ(d.Orizzontale_Angolo, 0.0f);
    calcola();
    ASSERT_TRUE(C().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("Data_Elaborazione"))) << shell_test::Messaggi(f);
    EXPECT_FALSE(fattoreChiesto()) << shell_test::Messaggi(f);
    ChiudiSenzaDomande();
}
