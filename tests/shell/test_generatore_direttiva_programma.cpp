// The Directive 92/42 generator page in the program: a complete project's
// heating generator described on it through the controls (the calculator
// buttons and computed water temperatures included), saved under a new name,
// opened again with the same values, then F9 calculates the generation with
// it.

#include "aiuti_progetto_completo.h"

#include "app/testi_numerici.h"
#include "input/ui/button_calc.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_direttiva.h"
#include "input/ui/generatori/uc_temp_acqua.h"
#include "shell/ui/barra_multifunzione.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

namespace {

// Expected texts go through the program's own locale formatter, so no test fixes the decimal
// separator: N(7.2) is 7.20 or 7,20 depending on the locale. The default format gives two
// decimals, and a field with more must pass its own.
QString N(double v, const char* formato = "0.00")
{
    return mGlobal::FormattaNumeroLocale(v, formato);
}

// The helpers form a chain: Host finds the generator page in the window, Direttiva takes the
// Directive page out of it, Compila fills that page. They keep no state, so after Riavvia the
// pointers are fetched again from the new window.
class GeneratoreDirettivaProgramma : public shell_test::AmbienteShell
{
protected:
    // qobject_cast gives null when the form is of another class, so the tests assert on the result
    // before using it.
    static frmGeneratore* Host(frmMain& f)
    {
        return qobject_cast<frmGeneratore*>(f.Form(QStringLiteral("frmGeneratoreRiscaldamento")));
    }
    // Index 1 is also the method's position in cmbMetodoCalcolo and the value the project keeps in
    // MetodoCalcolo; the three must stay in step. h is used unchecked, so it must not be null.
    static frmGeneratoreDirettiva* Direttiva(frmGeneratore* h)
    {
        return qobject_cast<frmGeneratoreDirettiva*>(h->PaginaMetodo(1));
    }

    // A condensing boiler with computed water temperatures (outdoor-reset
    // regulation), typed in as the user would.
    static frmGeneratoreDirettiva* Compila(frmGeneratore* h)
    {
        // The method is chosen first, so that the fields filled below belong to the page in use;
        // the first test checks this through GetFiglio.
        h->cmbMetodoCalcolo->setCurrentIndex(1);
        frmGeneratoreDirettiva* d = Direttiva(h);
        d->txtDescrizione->setText(QStringLiteral("Caldaia a condensazione"));
        d->TDBtipoGeneratore->setCurrentIndex(2);
        d->TDBUbicazioneGeneratore->setCurrentIndex(1);
        d->TDBtipoBruciatore->setCurrentIndex(1);
        d->TDBtipoCombustibile->setCurrentIndex(0);
        ucTempAcqua* t = d->TempAcqua;
        t->cmbOrigineTemperatureAcqua->setCurrentIndex(0);
        t->cmbTipoRegolazione->setCurrentIndex(0);
        t->txtTempMandataProgetto->setText(N(55));
        t->txtTempRitornoProgetto->setText(N(45));
        t->txtEsponenteCurvaCaratt->setText(N(1.3));
        t->txtPotTermicaUnitaTerminali->setText(N(20));
        t->txtTempAmbiente->setText(N(20));
        // The intermediate power is 30% of the useful one: 0.3 x 24 = 7.2.
        d->txtPotenzaTermicaUtile->setText(N(24));
        d->txtPotenzaUtileIntermedia->setText(N(7.2));
        // The calculator buttons come after the inputs because their results depend on them. The
        // signal is emitted directly, with no mouse event, and the first test reads the computed
        // fields as soon as Compila returns.
        emit d->btnCalcRendPotenzaNominale->Click();
        emit d->btnCalcRendPotenzaIntermedia->Click();
        emit d->btnCalcPerditeCaricoNullo->Click();
        emit d->btnCalcFrazionePerditeCaricoNullo->Click();
        emit d->btnCalcPotAux->Click();
        return d;
    }
};

} // namespace

// Everything the second block expects can only come from the file the first block saved, since the
// program is restarted in between.
TEST_F(GeneratoreDirettivaProgramma, DalleCaselleAlFileERitornoPoiF9)
{
    const QString origine = Documenti() + QStringLiteral("/Completo.xml");
    const QString percorso = Documenti() + QStringLiteral("/Direttiva.xml");
    shell_test::CopiaProgettoCompleto(origine);
    {
        // The block ends the life of these references before Riavvia, so nothing below can use a
        // page of the first window.
        frmMain& f = Avvia();
        f.EseguiComando(35003, origine);
        frmGeneratore* h = Host(f);
        ASSERT_NE(h, nullptr);
        frmGeneratoreDirettiva* d = Compila(h);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(h->GetFiglio(), d);
        // For a condensing boiler the Directive's full load figure is 91 + log10(24) = 91 + 1.38 =
        // 92.38.
        EXPECT_EQ(d->txtRendPotenzaNominale->text(), N(92.38));
        EXPECT_EQ(d->txtPerditeCaricoNullo->text(), N(378.77));
        EXPECT_EQ(d->txtPotAuxPn->text(), N(206.88));
        // The page is confirmed before the save, so that the file holds the values just typed. A
        // refusal stops the test and prints the program's messages.
        ASSERT_TRUE(h->Apply()) << shell_test::Messaggi(f);
        // The name is given without an extension, while the file looked for afterwards is
        // Direttiva.xml: the save has to add it.
        FileScelto = Documenti() + QStringLiteral("/Direttiva");
        f.EseguiComando(50004);
        ASSERT_TRUE(QFileInfo::exists(percorso));
        EXPECT_EQ(f.ProgettoAperto().ImpiantoElaborati.Generatori.Riscaldamento.MetodoCalcolo, 1);
    }
    {
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        frmGeneratore* h = Host(f);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->cmbMetodoCalcolo->currentIndex(), 1);
        frmGeneratoreDirettiva* d = Direttiva(h);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(h->GetFiglio(), d);
        EXPECT_EQ(d->txtDescrizione->text(), QStringLiteral("Caldaia a condensazione"));
        EXPECT_EQ(d->TDBtipoGeneratore->currentIndex(), 2);
        EXPECT_EQ(d->TDBUbicazioneGeneratore->currentIndex(), 1);
        EXPECT_EQ(d->TDBtipoBruciatore->currentIndex(), 1);
        EXPECT_EQ(d->TDBtipoCombustibile->currentIndex(), 0);
        // Compila types neither the emission factor nor the unit of measure; both come with the
        // fuel at index 0. The factor needs four decimals, because two would show 0.1998 as 0.20.
        EXPECT_EQ(d->txtFattoreEmissioneCO2->text(), N(0.1998, "0.0000"));
        EXPECT_EQ(d->cboUnitaMisuraCombustibile->currentText(), QStringLiteral("Nm³"));
        EXPECT_EQ(d->txtPotenzaTermicaUtile->text(), N(24));
        EXPECT_EQ(d->txtPotenzaUtileIntermedia->text(), N(7.2));
        EXPECT_EQ(d->txtRendPotenzaNominale->text(), N(92.38));
        // The part load figure also starts from the nominal power: 97 + log10(24) = 98.38. With
        // 7.2 in the logarithm it would be 97.86.
        EXPECT_EQ(d->txtRendPotenzaIntermedia->text(), N(98.38));
        EXPECT_EQ(d->txtPerditeCaricoNullo->text(), N(378.77));
        EXPECT_EQ(d->txtFrazionePerditeCaricoNullo->text(), N(0.75));
        EXPECT_EQ(d->txtPotAuxPn->text(), N(206.88));
        EXPECT_EQ(d->txtPotAuxPint->text(), N(68.96));
        EXPECT_EQ(d->txtPotAuxPo->text(), N(15));
        ucTempAcqua* t = d->TempAcqua;
        EXPECT_EQ(t->cmbOrigineTemperatureAcqua->currentIndex(), 0);
        EXPECT_EQ(t->cmbTipoRegolazione->currentIndex(), 0);
        EXPECT_EQ(t->txtTempMandataProgetto->text(), N(55));
        EXPECT_EQ(t->txtTempRitornoProgetto->text(), N(45));
        EXPECT_EQ(t->txtEsponenteCurvaCaratt->text(), N(1.3));
        EXPECT_EQ(t->txtPotTermicaUnitaTerminali->text(), N(20));
        EXPECT_EQ(t->txtTempAmbiente->text(), N(20));
        // isHidden looks at the widget's own state, so the check holds even when the page is not
        // on screen, where isVisible would be false.
        EXPECT_FALSE(t->crnTempProgetto->isHidden());
        EXPECT_TRUE(d->btnCalcPotAux->isEnabled());
        // Filling the controls from the file must not count as an edit by the user.
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);

        // F9: the generation runs on the Directive generator.
        shell_test::CompilaPagineGenerali(f);
        // The list is emptied so that row 0 below is the first message of this calculation and not
        // one left by the opening.
        f.MSG().ClearReportlist();
        // trigger does nothing on a disabled action; the list would then stay empty and the row
        // count below would fail.
        f.Ribbon().Azione(50008)->trigger();
        ASSERT_GE(f.MSG().NumeroRighe(), 1);
        ASSERT_EQ(f.MSG().TestoRiga(0).toStdString(), "Controllo/Calcolo OK") << shell_test::Messaggi(f);
        const XmlNode gruppo = C().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("Gruppo_Termico"));
        ASSERT_FALSE(gruppo.isNull());
        EXPECT_FALSE(gruppo.GetChildWithTag(QStringLiteral("Riscaldamento")).isNull());
    }
}

// A blank Directive page stops F9 at its first empty field, on the heating
// generator's page (the generator's description came along from the method
// it had).
TEST_F(GeneratoreDirettivaProgramma, UnaPaginaVuotaFermaIlCalcolo)
{
    const QString origine = Documenti() + QStringLiteral("/Completo.xml");
    shell_test::CopiaProgettoCompleto(origine);
    frmMain& f = Avvia();
    f.EseguiComando(35003, origine);
    frmGeneratore* h = Host(f);
    ASSERT_NE(h, nullptr);
    // Only the method changes and no field is filled afterwards, so the Directive page lacks its
    // required data.
    h->cmbMetodoCalcolo->setCurrentIndex(1);
    // The general pages are filled so that the calculation is not stopped earlier by data missing
    // there.
    shell_test::CompilaPagineGenerali(f);
    f.MSG().ClearReportlist();
    f.Ribbon().Azione(50008)->trigger();
    ASSERT_GE(f.MSG().NumeroRighe(), 1);
    EXPECT_NE(f.MSG().TestoRiga(0), QStringLiteral("Controllo/Calcolo OK"));
    // The message is searched in the whole list, so the test does not depend on the row it lands
    // in.
    EXPECT_TRUE(shell_test::Messaggi(f).find("Tipo generatore: dato obbligatorio") != std::string::npos)
        << shell_test::Messaggi(f);
}

// The page filled, for a look under a real display server. Runs only when
// BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1400x900x24" test_shell --gtest_filter='GeneratoreDirettivaProgramma.Schermata*'
TEST_F(GeneratoreDirettivaProgramma, Schermata)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    // No project is opened here: the page is filled on the new project the program starts with.
    frmMain& f = Avvia();
    frmGeneratore* h = Host(f);
    ASSERT_NE(h, nullptr);
    frmGeneratoreDirettiva* d = Compila(h);
    f.resize(1400, 900);
    f.move(0, 0);
    f.show();
    h->SetCurrentTabitem();
    // qWait keeps the event loop running, so that layout and painting are done before the window
    // is grabbed.
    QTest::qWait(300);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmGeneratoreDirettiva.png")));
    // The generator data and the auxiliaries, scrolled into view.
    d->txtPotAuxPo->setFocus(Qt::TabFocusReason);
    QTest::qWait(300);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmGeneratoreDirettiva_basso.png")));
}
