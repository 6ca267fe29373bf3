// The unheated spaces page in the program, as a new user tries it: a project
// of two zones whose second zone is unconditioned; on the first zone one
// space of each btr,x origin entered through the controls, the project saved
// and opened again, the same spaces back, and the calculation's Hu made of
// the spaces' Hu (and of the unconditioned zone's btr,x for the last one).

#include "aiuti_shell.h"

#include "document/pagine/pagina_ambienti_non_climatizzati.h"
#include "document/zone.h"
#include "engine/driver/controllo_calcolo.h"
#include "input/ui/ambienti/frm_ambienti_non_climatizzati.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_divisori.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/zone/frm_zone_generale.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "shell/ui/frm_msg.h"
#include "app/testi_numerici.h"
#include "xml/percorsi_xml.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

namespace {

// Page fields, the project in memory, the saved XML and the results document are checked one after
// another, so a failure shows at which stage a value was lost. The fixture's helpers build the
// input: one makes the second zone, one types a divider row, one fills the four spaces and saves
// each. The long test runs the program three times, and the runs share only the file on disk and a
// copy of the entered spaces. The zone has to exist before the spaces, because the last space
// names it. The other test only takes pictures.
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

// Typed values and expected texts both come from here, so the two sides agree on decimals and
// separator: a check against L(5, "0.00") compares text with text, not numbers.
QString L(double v, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(v, QAnyStringView(formato));
}

class PaginaAmbienti : public shell_test::AmbienteShell
{
protected:
    // Gives null when the form is missing or of another class, so callers assert on the pointer
    // before using it.
    frmAmbientiNonClimatizzati* Pagina(frmMain& f)
    {
        return qobject_cast<frmAmbientiNonClimatizzati*>(f.Form(QStringLiteral("frmAmbientiNonClimatizzati")));
    }
    // Row r of a grid typed by hand.
    static void Elemento(GrigliaDivisori* g, int r, const char* descrizione, double area, double u)
    {
        // Rows and columns are those of the grid: 1 takes the description, 2 the area, 3 the
        // transmittance. A failed ASSERT leaves only this helper; the caller goes on with its next
        // statement.
        ASSERT_TRUE(g->ConfermaModifica(r, 1, QString::fromUtf8(descrizione)));
        ASSERT_TRUE(g->ConfermaModifica(r, 2, L(area, "0.00")));
        ASSERT_TRUE(g->ConfermaModifica(r, 3, L(u, "0.000")));
    }
    // The second zone, unconditioned; the first zone current again. Its name.
    QString ZonaNonClimatizzata(frmMain& f)
    {
        auto* zona = qobject_cast<frmZoneGenerale*>(f.Form(QStringLiteral("frmZoneGenerale")));
        EXPECT_NE(zona, nullptr);
        // ASSERT macros need a void function, so this one pairs EXPECT with an explicit return.
        // The empty name then stops the test at the caller's own assertion.
        if (!zona)
            return {};
        // Read before the new zone is added, because this name is the way back to the first zone
        // at the end.
        const QString prima = f.ProgettoAperto().ListaZone.value(0);
        EXPECT_TRUE(mZone::AggiungiZona(f.ProgettoAperto()));
        Risposte = {1};
        zona->ckZonaClimatizzata->setChecked(false);
        EXPECT_TRUE(zona->btnSalva_Click());
        // value(1) gives an empty string instead of failing when no second zone was added, and the
        // caller tests for that.
        const QString nome = f.ProgettoAperto().ListaZone.value(1);
        mZone::CambiaZona(f.ProgettoAperto(), prima, false);
        return nome;
    }
    // The four spaces, one per origin.
    void Spazi(frmAmbientiNonClimatizzati& p, const QString& zona)
    {
        // An empty list opens its panel with "Aggiungi", as the user does.
        shell_test::AggiungiSeVuoto(p);
        // Position in this array, combo index and list row are the same number, so the checks on
        // rows 0 to 3 depend on this order.
        const char* descrizioni[] = {"Vano scala", "Cantina comune", "Sottotetto", "Autorimessa"};
        for (int origine = 0; origine < 4; ++origine) {
            // The first space uses the panel already opened above; each later one needs its own
            // "Aggiungi", or it would be typed over the space just saved.
            if (origine > 0)
                p.btnGrid->Clic(PannelloAttivita::Aggiungi);
            p.txtDescrizione->setText(QString::fromUtf8(descrizioni[origine]));
            // The same wall for each origin: 10 x 1 gives Hiu = 10, so a space's Hu is simply ten
            // times its btr,x.
            Elemento(p.gridDivisori1, 1, "Parete", 10, 1);
            p.cmbOrigineBtrx->setCurrentIndex(origine);
            switch (origine) {
            case 0:
                // Only the analytic origin needs the outer side: 20 x 0.5 = 10 by transmission,
                // plus the ventilation from air changes and volume.
                Elemento(p.gridDivisori2, 1, "Parete esterna", 20, 0.5);
                p.txtTassoRicambio->setText(L(0.5, "0.00"));
                p.txtVolume->setText(L(100, "0.00"));
                break;
            case 1:
                // This choice stands for btr,x 0.5, seen below as Hu 5.00 from Hiu 10.
                p.cmbAmbienteConfinante->setCurrentIndex(4);
                break;
            case 2:
                p.txtBtrx->setText(L(0.8, "0.00"));
                break;
            default:
                // Chosen by name, not by index, so the saved entry can be compared with the zone's
                // name later.
                p.cmbZonaNonClimatizzata->ImpostaTesto(zona);
                break;
            }
            ASSERT_TRUE(p.btnSalva_Click()) << origine;
        }
    }
};

} // namespace

TEST_F(PaginaAmbienti, DalleCaselleAlFileEAlCalcolo)
{
    const QString percorso = Documenti() + QStringLiteral("/Ambienti.xml");
    // Declared outside the blocks because it must outlive the first run: the reopened project is
    // compared with it.
    std::vector<DatiAmbienteNonClimatizzato> inseriti;
    {
        frmMain& f = Avvia();
        frmAmbientiNonClimatizzati* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        const QString cantina = ZonaNonClimatizzata(f);
        ASSERT_FALSE(cantina.isEmpty());
        ASSERT_EQ(f.ProgettoAperto().ElencoZoneNonClimatizzate, QStringList{cantina});
        // Adding and saving the zone may already have set the flag; clearing it here makes the
        // later check speak for the spaces alone.
        f.ProgettoAperto().ProgettoModificato = false;
        Spazi(*p, cantina);
        EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
        ASSERT_EQ(p->rptAmbienteNonClimatizzato->NumeroRighe(), 4);
        // Column 6 holds btr,x and column 7 Hu. The last space has no number yet, only CALC, since
        // its btr,x belongs to the other zone and comes out of the calculation.
        EXPECT_EQ(p->rptAmbienteNonClimatizzato->Testo(0, 6), L(0.73, "0.00"));
        EXPECT_EQ(p->rptAmbienteNonClimatizzato->Testo(1, 7), L(5, "0.00"));
        EXPECT_EQ(p->rptAmbienteNonClimatizzato->Testo(3, 7), QStringLiteral("CALC"));
        // A copy, not a reference, so it stays valid when the program is restarted.
        inseriti = f.ProgettoAperto().Zona.AmbientiNonClimatizzati.Elementi;
        ASSERT_EQ(inseriti.size(), 4u);
        EXPECT_EQ(inseriti[3].ZonaNonClimatizzata, cantina);

        ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + QStringLiteral("/Ambienti"), percorso));
    }
    // Works on the file between two runs: after the save that writes it and before the command
    // that reads it.
    ASSERT_NO_FATAL_FAILURE(shell_test::SostituisciClimaNelFile(percorso));
    {
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        frmAmbientiNonClimatizzati* p = Pagina(f);
        ASSERT_NE(p, nullptr);
        // The file keeps what the calculation reads (Hue is not stored; Ht and
        // Hv to the file's precision).
        const auto& letti = f.ProgettoAperto().Zona.AmbientiNonClimatizzati.Elementi;
        // Must stop the test on a mismatch, because the loop uses one index for both vectors.
        ASSERT_EQ(letti.size(), inseriti.size());
        for (std::size_t i = 0; i < letti.size(); ++i) {
            const DatiAmbienteNonClimatizzato& a = letti[i];
            const DatiAmbienteNonClimatizzato& b = inseriti[i];
            EXPECT_EQ(a.Descrizione, b.Descrizione) << i;
            EXPECT_EQ(a.OrigineBtrx, b.OrigineBtrx) << i;
            EXPECT_EQ(a.AmbienteConfinante, b.AmbienteConfinante) << i;
            EXPECT_EQ(a.ZonaNonClimatizzata, b.ZonaNonClimatizzata) << i;
            EXPECT_EQ(a.DivisoriVersoZona, b.DivisoriVersoZona) << i;
            EXPECT_EQ(a.DivisoriVersoEsterno, b.DivisoriVersoEsterno) << i;
            EXPECT_EQ(a.Riscaldamento, b.Riscaldamento) << i;
            EXPECT_EQ(a.Raffrescamento, b.Raffrescamento) << i;
            // Pointers to members let one line compare all these numbers. The tolerance absorbs
            // the rounding of the file. A numeric field added to the type is not compared until it
            // is listed here, and the list only compiles while its members share one type.
            for (auto campo : {&DatiAmbienteNonClimatizzato::Btrx, &DatiAmbienteNonClimatizzato::Hu,
                               &DatiAmbienteNonClimatizzato::Hiu, &DatiAmbienteNonClimatizzato::Superficie,
                               &DatiAmbienteNonClimatizzato::Volume, &DatiAmbienteNonClimatizzato::TassoRicambioAria,
                               &DatiAmbienteNonClimatizzato::Ht, &DatiAmbienteNonClimatizzato::Hv})
                EXPECT_NEAR(a.*campo, b.*campo, 1e-4) << i;
        }
        ASSERT_EQ(p->rptAmbienteNonClimatizzato->NumeroRighe(), 4);
        // After opening, the first space is the one in the panel, so its fields can be read
        // without selecting a row.
        EXPECT_EQ(p->txtBtrx->text(), L(0.73, "0.00"));
        EXPECT_EQ(p->gridDivisori2->Testo(1, 2), L(20, "0.00"));
        // List rows count from 0, so this is the second space, while the data rows of the divider
        // grids start at 1.
        p->rptAmbienteNonClimatizzato->FocalizzaRiga(1);
        EXPECT_EQ(p->cmbAmbienteConfinante->currentIndex(), 4);
        p->rptAmbienteNonClimatizzato->FocalizzaRiga(3);
        EXPECT_EQ(p->cmbZonaNonClimatizzata->currentText(), inseriti[3].ZonaNonClimatizzata);
        // isHidden reads the label's own state, so the answer does not depend on the window being
        // on screen.
        EXPECT_TRUE(p->lblAttenzione->isHidden());
        // Opening a file and moving through its rows must not count as an edit.
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    }
    {
        frmMain& f = Riavvia(false);
        // The file is completed before it is opened; a change made after the open command would
        // not reach the project in memory.
        ASSERT_NO_FATAL_FAILURE(shell_test::CompilaZoneNelFile(percorso));
        f.EseguiComando(35003, percorso);
        ASSERT_NO_FATAL_FAILURE(shell_test::CalcolaSoloEdificio(f));
        // The first Hu block of the results is the first zone's heating: 7.3 +
        // 5 + 8 from the stored Hu, and Hiu 10 x the unconditioned zone's btr,x.
        const XmlNode hu = C().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("Hu"));
        ASSERT_FALSE(hu.isNull());
        const XmlNode btrx = C().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("btrx"));
        // Narrowed to float so the expected value has single precision. A missing node counts as
        // 0, which leaves 20.3 as the expected sum.
        const double b = btrx.isNull() ? 0.0 : double(static_cast<float>(btrx.GetContent().toDouble()));
        // 7.3 is 10 x 0.73, the coefficient at two decimals. With b = 0.5, for example, the total
        // would be 20.3 + 5 = 25.3.
        EXPECT_NEAR(hu.GetContent().toDouble(), 7.3 + 5.0 + 8.0 + 10.0 * b, 0.002) << b;
        // Read from the same parent as Hu, so both values belong to one block of results.
        const XmlNode htradj = hu.GetParent().GetChildWithTag(QStringLiteral("Htradj"));
        ASSERT_FALSE(htradj.isNull());
        // Hu is one part of this total, so the total cannot be smaller; the 0.001 allows for
        // rounding in the written values.
        EXPECT_GE(htradj.GetAttrValue(QStringLiteral("gen")).toDouble(), hu.GetContent().toDouble() - 0.001);
    }
}

// A picture of the page with an analytic space and both grids filled. Runs
// only when BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1400x900x24" test_shell --gtest_filter='PaginaAmbienti.Schermata*'
TEST_F(PaginaAmbienti, SchermataCalcoloAnalitico)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    // An unset variable and an empty one both read as an empty string, and both skip the test.
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    frmAmbientiNonClimatizzati* p = Pagina(f);
    ASSERT_NE(p, nullptr);
    p->txtDescrizione->setText(QStringLiteral("Vano scala"));
    // Two rows on each side: towards the zone 10 x 1 + 2.1 x 1.8 = 13.78, towards the outside 20 x
    // 0.5 + 1.5 x 2.8 = 14.2.
    Elemento(p->gridDivisori1, 1, "Parete verso vano scala", 10, 1);
    Elemento(p->gridDivisori1, 2, "Porta di ingresso", 2.1, 1.8);
    p->cmbOrigineBtrx->setCurrentIndex(0);
    Elemento(p->gridDivisori2, 1, "Parete esterna vano scala", 20, 0.5);
    Elemento(p->gridDivisori2, 2, "Finestra vano scala", 1.5, 2.8);
    p->txtTassoRicambio->setText(L(0.5, "0.00"));
    p->txtVolume->setText(L(100, "0.00"));
    ASSERT_TRUE(p->btnSalva_Click());
    f.resize(1400, 900);
    f.move(0, 0);
    f.show();
    p->SetCurrentTabitem();
    // qWait keeps the event loop running, so layout and painting can finish before the grab.
    QTest::qWait(200);
    p->vp()->ensureWidgetVisible(p->gridDivisori1, 0, 0);
    QTest::qWait(100);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmAmbientiNonClimatizzati_analitico.png")));
    // The page is taller than one picture, so a second one is taken after scrolling to the result,
    // with a margin of 20 pixels below and above it.
    p->vp()->ensureWidgetVisible(p->txtBtrx, 0, 20);
    QTest::qWait(100);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmAmbientiNonClimatizzati_analitico_basso.png")));
}
