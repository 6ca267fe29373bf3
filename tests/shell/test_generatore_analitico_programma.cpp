// The analytic-method generator page in the program: a complete project
// opened, its heating generator typed into the analytic page's controls,
// saved under a new name, opened again with the same values and the same
// method, then calculated with F9 through to the analytic generation figures.

#include "aiuti_progetto_completo.h"

#include "app/testi_numerici.h"
#include "document/pagine/impianto_generatore.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_analitico.h"
#include "input/ui/generatori/uc_temp_acqua.h"
#include "shell/ui/barra_multifunzione.h"

#include <QAction>
#include <QCheckBox>

namespace {

// Typed and expected numbers both pass through the program's own formatter, so the test does not
// depend on the decimal separator in use.
QString N(double v, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(v, formato);
}

class GeneratoreAnaliticoProgramma : public shell_test::AmbienteShell
{
protected:
    // Gives null when the form is missing or of another type, so callers assert the result before
    // using it.
    static frmGeneratore* Host(frmMain& f)
    {
        return qobject_cast<frmGeneratore*>(f.Form(QStringLiteral("frmGeneratoreRiscaldamento")));
    }
    // Page 2 matches index 2 of cmbMetodoCalcolo. The host is dereferenced unchecked and must not
    // be null.
    static frmGeneratoreAnalitico* Analitico(frmGeneratore* h)
    {
        return qobject_cast<frmGeneratoreAnalitico*>(h->PaginaMetodo(2));
    }
};

} // namespace

TEST_F(GeneratoreAnaliticoProgramma, DalleCaselleAlFileEAlCalcolo)
{
    const QString completo = Documenti() + QStringLiteral("/Completo.xml");
    shell_test::CopiaProgettoCompleto(completo);
    // Differs from the project opened first, so the file can exist only if the save under a new
    // name worked.
    const QString percorso = Documenti() + QStringLiteral("/Analitico.xml");
    {
        frmMain& f = Avvia();
        f.EseguiComando(35003, completo);
        frmGeneratore* h = Host(f);
        ASSERT_NE(h, nullptr);
        // The method comes first: it makes the analytic page the host's current child, which the
        // GetFiglio check below confirms before anything is typed.
        h->cmbMetodoCalcolo->setCurrentIndex(2);
        frmGeneratoreAnalitico* a = Analitico(h);
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(h->GetFiglio(), a);
        a->txtDescrizione->setText(QStringLiteral("Caldaia multistadio a gas"));
        a->txtPotenzaTermicaFocolare->setText(QStringLiteral("24"));
        // Setting the text from code does not move the focus, so the step run on leaving the field
        // is called by hand.
        a->EsciDaPotenzaFocolare();
        a->TDBtipoCombustibile->setCurrentIndex(0);
        a->TDBTipologiaGeneratore->setCurrentIndex(1);
        a->TDBUbicazioneGeneratore->setCurrentIndex(2);
        a->TDBCircolazioneAcquaInCaldaia->setCurrentIndex(0);
        a->TDBtipoGeneratore->setCurrentIndex(1);
        a->ucTempAcqua->cmbOrigineTemperatureAcqua->setCurrentIndex(1);
        a->ucTempAcqua->txtTempMandata->setText(N(70, "0.00"));
        a->ucTempAcqua->txtTempRitorno->setText(N(50, "0.00"));
        a->tdbOrigineDati->setCurrentIndex(2);
        a->TDBTipoCaldaia->setCurrentIndex(2);
        a->TDBTipoIsolamento->setCurrentIndex(1);
        a->TDBtipoBruciatore->setCurrentIndex(0);
        a->TDBProspettoB19->setCurrentIndex(0);
        a->TDBProspettoB20->setCurrentIndex(2);
        a->TDBProspettoB21->setCurrentIndex(0);
        a->TDBOrigineDatiEnergiaAux->setCurrentIndex(2);
        a->TDBTipoApparecchio->setCurrentIndex(1);
        // Ends the test here if the page refuses the values, printing the program's messages,
        // rather than saving a project without them.
        ASSERT_TRUE(h->Apply()) << shell_test::Messaggi(f);

        // The name chosen has no extension; the check on percorso expects the save to add ".xml".
        FileScelto = Documenti() + QStringLiteral("/Analitico");
        f.EseguiComando(50004);
        ASSERT_TRUE(QFileInfo::exists(percorso));
        const PaginaGeneratore& s = f.ProgettoAperto().ImpiantoElaborati.Generatori.Riscaldamento;
        EXPECT_EQ(s.MetodoCalcolo, 2);
        // This minimum was never typed: it equals 0.3 of the 24 entered above. The comparison is
        // exact, with no tolerance for rounding.
        EXPECT_EQ(s.Analitico.PcnMin, 7.2);
    }
    {
        // The program is started again, so what the page shows below must come from the saved
        // file; references from the first block must not be reused.
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        frmGeneratore* h = Host(f);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->cmbMetodoCalcolo->currentIndex(), 2);
        frmGeneratoreAnalitico* a = Analitico(h);
        // No method is selected in this block: the analytic page is current only if the file
        // brought the choice back.
        ASSERT_EQ(h->GetFiglio(), a);
        EXPECT_EQ(a->txtDescrizione->text(), QStringLiteral("Caldaia multistadio a gas"));
        // Typed as "24", it returns with two decimals. The reference power on the next line was
        // not typed, yet must show the same figure.
        EXPECT_EQ(a->txtPotenzaTermicaFocolare->text(), N(24, "0.00"));
        EXPECT_EQ(a->txtPotenzaTermicaRiferimanto->text(), N(24, "0.00"));
        EXPECT_EQ(a->TDBtipoGeneratore->currentIndex(), 1);
        EXPECT_EQ(a->tdbOrigineDati->currentIndex(), 2);
        EXPECT_EQ(a->TDBTipoCaldaia->currentIndex(), 2);
        EXPECT_EQ(a->TDBProspettoB21->currentIndex(), 0);
        EXPECT_EQ(a->txtPerditeBruciatoreAcceso->text(), N(10, "0.00"));
        EXPECT_EQ(a->txtPerditeMantelloInProva->text(), N(2.24, "0.00"));
        EXPECT_EQ(a->txtPotenzaMinimaAlFocolare->text(), N(7.2, "0.00"));
        EXPECT_EQ(a->txtFattorePerditaMin->text(), N(8, "0.00"));
        EXPECT_EQ(a->txtWaf->text(), N(0.148, "0.000"));
        EXPECT_EQ(a->txtWbr->text(), N(0.207, "0.000"));
        EXPECT_EQ(a->ucTempAcqua->txtTempMandata->text(), N(70, "0.00"));
        // Asks whether the frame would show if the page did, so the result does not depend on the
        // page itself being on screen.
        EXPECT_TRUE(a->crnComboAggiuntivi->isVisibleTo(a));
        EXPECT_FALSE(a->ckCondensazione->isChecked());

        shell_test::CompilaPagineGenerali(f);
        // Emptied so that row 0, read below, belongs to this calculation and not to the opening of
        // the project.
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        ASSERT_GE(f.MSG().NumeroRighe(), 1);
        ASSERT_EQ(f.MSG().TestoRiga(0).toStdString(), "Controllo/Calcolo OK") << shell_test::Messaggi(f);
        // The analytic generator's own figures are in the results: the
        // auxiliaries after the burner (Waf) work only by this method.
        const XmlNode& risultati = f.Contesto().DocRisultati;
        ASSERT_TRUE(risultati);
        const XmlNode qaf = risultati.SearchForTag(XmlNode(), QStringLiteral("Qaf"));
        ASSERT_FALSE(qaf.isNull());
        // One attribute above zero is enough. Text that is not a number converts to 0 and so
        // cannot pass the check by itself.
        bool energia = false;
        for (int m = 0; m < qaf.NumAttributes(); ++m)
            energia = energia || qaf.GetAttributeValue(m).toDouble() > 0.0;
        EXPECT_TRUE(energia);
    }
}
