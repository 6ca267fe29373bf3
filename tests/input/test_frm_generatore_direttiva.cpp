// The Directive 92/42 generator page on both generator pages: the figures of
// its calculator buttons against values worked by hand (the 400 kW limit
// included), when the buttons are enabled, the fuel data, the field checks
// and their messages, Apply (order, one message, the page state and the
// section written), reset on the two roles.

#include "supporto_input.h"

#include "app/testi_numerici.h"
#include "document/pagine/impianto_generatore.h"
#include "document/sezioni/impianto_generatore.h"
#include "input/ui/button_calc.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_direttiva.h"
#include "input/ui/generatori/uc_temp_acqua.h"

#include <QComboBox>
#include <QLineEdit>

using namespace input_test;

namespace {

// Expected word for word: this refusal compares two fields, so its text is not built from a
// caption and a message code as the range refusals are.
const QString kIntermedia = QStringLiteral(
    "La potenza termica utile intermedia non può essere maggiore della potenza termica utile nominale.");

// Expected texts go through the same locale as the fields, so the comparisons hold with a decimal
// comma or a decimal point. The default pattern has two decimals; the energy and CO2 factors need
// "0.0000" passed in.
QString N(double v, const char* formato = "0.00")
{
    return Locale(v, formato);
}

// The members are built in the order written: the context and the state come first because both
// pages are constructed on them, and they are destroyed after the pages. The two pages share one
// state, so what one writes can be read next to the other's data.
struct Prova
{
    ContestoProva c;
    StatoGeneratori stato;
    frmGeneratore riscaldamento{*c, stato, frmGeneratore::RuoloRiscaldamento};
    frmGeneratore acs{*c, stato, frmGeneratore::RuoloACS};
    QList<int> pagineAvanti;

    // Replaces the hook that brings a page to the front with a recorder of page indices. The
    // lambdas keep the address of this object, so a Prova has to stay where it was constructed and
    // must not be copied or moved.
    Prova()
    {
        for (frmGeneratore* h : {&riscaldamento, &acs})
            h->PortaAvanti = [this](PaginaInput& p) { pagineAvanti << p.IndicePagina; };
    }
    // Index 1 is the position of this page in the method list of the host. The result is
    // dereferenced at once, so the page at that index has to be of this type.
    frmGeneratoreDirettiva& D(frmGeneratore& h) { return *qobject_cast<frmGeneratoreDirettiva*>(h.PaginaMetodo(1)); }
    frmGeneratoreDirettiva& R() { return D(riscaldamento); }
    QStringList Messaggi() const { return c.messaggi.Testi(); }
    // Builds the expected message from the caption that the page's own verifier holds for the
    // field. A changed caption therefore needs no change here, while a wrong message code still
    // shows up as a difference.
    QString Di(const QWidget* campo, int codice)
    {
        return VerificatoreCampi::TestoConDidascalia(R().Verificatore().DidascaliaDi(campo), codice);
    }

    // A complete heating generator: standard boiler, forced-draught burner,
    // natural gas, water temperatures typed in.
    frmGeneratoreDirettiva& Completa()
    {
        frmGeneratoreDirettiva& p = R();
        p.txtDescrizione->setText(QStringLiteral("Caldaia murale"));
        p.TDBtipoGeneratore->setCurrentIndex(0);
        p.TDBtipoBruciatore->setCurrentIndex(1);
        p.TDBUbicazioneGeneratore->setCurrentIndex(2);
        // Choosing the fuel also fills the energy factor, the CO2 factor, the unit and the heating
        // value. That is why these four are not typed here although Apply looks at the factors.
        p.TDBtipoCombustibile->setCurrentIndex(0);
        // The origin is switched to typed values before the two temperatures are written, and flow
        // 70 stays above return 50, since a return temperature above the flow temperature is
        // refused.
        p.TempAcqua->cmbOrigineTemperatureAcqua->setCurrentIndex(1);
        p.TempAcqua->txtTempMandata->setText(N(70));
        p.TempAcqua->txtTempRitorno->setText(N(50));
        p.txtPotenzaTermicaUtile->setText(N(24));
        // 7.2 is 30 % of the nominal 24, below the limit that the nominal power sets on this
        // field.
        p.txtPotenzaUtileIntermedia->setText(N(7.2));
        p.txtRendPotenzaNominale->setText(N(90));
        p.txtRendPotenzaIntermedia->setText(N(92));
        p.txtFrazionePerditeCaricoNullo->setText(N(0.75));
        p.txtPerditeCaricoNullo->setText(N(120));
        p.txtPotAuxPn->setText(N(80));
        p.txtPotAuxPint->setText(N(30));
        p.txtPotAuxPo->setText(N(15));
        return p;
    }
};

} // namespace

TEST(FrmGeneratoreDirettiva, ENelPostoDelMetodoUnoDiEntrambeLePagine)
{
    Prova p;
    // The same checks run on both hosts; what differs between the roles, the water temperatures,
    // is checked after the loop.
    for (frmGeneratore* h : {&p.riscaldamento, &p.acs}) {
        frmGeneratoreDirettiva& d = p.D(*h);
        // A new project: the Directive page shown, empty, every button off.
        EXPECT_EQ(h->cmbMetodoCalcolo->currentIndex(), 1);
        EXPECT_EQ(h->GetFiglio(), &d);
        EXPECT_EQ(d.getPadre(), h);
        EXPECT_TRUE(d.isEnabled());
        EXPECT_TRUE(d.txtDescrizione->text().isEmpty());
        EXPECT_EQ(d.TDBtipoGeneratore->currentIndex(), -1);
        for (ButtonCalc* b : {d.btnCalcRendPotenzaNominale, d.btnCalcRendPotenzaIntermedia, d.btnCalcPerditeCaricoNullo,
                              d.btnCalcFrazionePerditeCaricoNullo, d.btnCalcPotAux})
            EXPECT_FALSE(b->isEnabled());
    }
    // The lists in their order.
    frmGeneratoreDirettiva& d = p.R();
    // The position in the list matters more than the words: the tests select by index and the
    // state stores the index, so an entry moved in the list would change the meaning of stored
    // values.
    EXPECT_EQ(d.TDBtipoGeneratore->itemText(2), QStringLiteral("A condensazione"));
    EXPECT_EQ(d.TDBtipoBruciatore->itemText(1), QStringLiteral("Bruciatore ad aria soffiata"));
    EXPECT_EQ(d.TDBUbicazioneGeneratore->itemText(0), QStringLiteral("All'aperto"));
    EXPECT_EQ(d.TDBtipoCombustibile->itemText(4), QStringLiteral("Biomasse"));
    // Heating: computed water temperatures proposed, editable.
    EXPECT_EQ(d.TempAcqua->cmbOrigineTemperatureAcqua->currentIndex(), 0);
    EXPECT_TRUE(d.TempAcqua->cmbOrigineTemperatureAcqua->isEnabled());
    // DHW generator: manual 40 / 15, locked.
    frmGeneratoreDirettiva& a = p.D(p.acs);
    EXPECT_EQ(a.TempAcqua->cmbOrigineTemperatureAcqua->currentIndex(), 1);
    EXPECT_FALSE(a.TempAcqua->cmbOrigineTemperatureAcqua->isEnabled());
    EXPECT_EQ(a.TempAcqua->txtTempMandata->text(), N(40));
    EXPECT_EQ(a.TempAcqua->txtTempRitorno->text(), N(15));
    EXPECT_FALSE(a.TempAcqua->txtTempMandata->isEnabled());
}

// Worked for 24: log10 24 is 1.3802, so the nominal efficiency is 84 + 2.7604 = 86.76 and the
// intermediate one 80 + 4.1406 = 84.14. For 500 the limit applies: log10 400 is 2.6021, giving
// 89.20 and 87.81. The auxiliaries have no such limit: 206.88 is 45 · 24^0.48 and 888.62 is 45 ·
// 500^0.48, where 400 would give about 798.
TEST(FrmGeneratoreDirettiva, PulsantiDiCalcolo)
{
    struct Caso {
        double pn;
        int tipo, bruciatore, combustibile;
        double nominale, intermedio, caricoNullo;
        double frazione;
        double auxPn, auxPint, auxPo;
    };
    // Hand values: 84 + 2 log10 P, 80 + 3 log10 P, c/100 P 1000 P^n, with
    // P = min(Pn, 400); auxiliaries G + H Pn^n on the typed Pn.
    const Caso casi[] = {
        {24, 0, 0, 0, 86.76, 84.14, 572.20, 0.50, 43.55, 43.55, 15.00},
        {24, 0, 1, 0, 86.76, 84.14, 572.20, 0.75, 206.88, 68.96, 15.00},
        {500, 0, 1, 0, 89.20, 87.81, 3094.96, 0.75, 888.62, 296.21, 15.00},
        {500, 2, 1, 2, 93.60, 99.60, 2358.20, 0.75, 888.62, 296.21, 15.00},
        {24, 1, 0, 2, 89.57, 89.57, 512.92, 0.50, 43.55, 43.55, 15.00},
        // GPL with an atmospheric burner: no set of coefficients.
        {24, 0, 0, 1, 86.76, 84.14, 572.20, 0.50, 0.0, 0.0, 0.0},
        // Condensing with gas oil and an atmospheric burner: forced draught.
        {24, 2, 0, 2, 92.38, 98.38, 378.77, 0.50, 206.88, 68.96, 15.00},
    };
    for (const Caso& k : casi) {
        // A new pair of pages for each row, so a figure or an enabled button left by the previous
        // row cannot make this one pass.
        Prova p;
        frmGeneratoreDirettiva& d = p.R();
        d.TDBtipoGeneratore->setCurrentIndex(k.tipo);
        d.TDBtipoBruciatore->setCurrentIndex(k.bruciatore);
        d.TDBtipoCombustibile->setCurrentIndex(k.combustibile);
        d.txtPotenzaTermicaUtile->setText(N(k.pn));
        // With type, burner, fuel and power given, the five buttons are on even for the row
        // without coefficients. There the auxiliaries button still works and writes three zeros.
        for (ButtonCalc* b : {d.btnCalcRendPotenzaNominale, d.btnCalcRendPotenzaIntermedia, d.btnCalcPerditeCaricoNullo,
                              d.btnCalcFrazionePerditeCaricoNullo, d.btnCalcPotAux})
            ASSERT_TRUE(b->isEnabled()) << k.pn << " " << k.tipo;
        // The signal is emitted directly, which would run the calculation even on a disabled
        // button. The enabled state is therefore asserted beforehand and not implied by the
        // result.
        emit d.btnCalcRendPotenzaNominale->Click();
        emit d.btnCalcRendPotenzaIntermedia->Click();
        emit d.btnCalcFrazionePerditeCaricoNullo->Click();
        // One press fills three fields: nominal, intermediate and zero load. In the forced-draught
        // rows the intermediate figure is a third of the nominal one, 68.96 against 206.88.
        emit d.btnCalcPotAux->Click();
        EXPECT_EQ(d.txtRendPotenzaNominale->text(), N(k.nominale)) << k.pn << " " << k.tipo;
        EXPECT_EQ(d.txtRendPotenzaIntermedia->text(), N(k.intermedio)) << k.pn << " " << k.tipo;
        // The casing share follows the burner alone: 0.50 for index 0 and 0.75 for index 1,
        // whatever the power, type or fuel of the row.
        EXPECT_EQ(d.txtFrazionePerditeCaricoNullo->text(), N(k.frazione));
        EXPECT_EQ(d.txtPotAuxPn->text(), N(k.auxPn)) << k.pn << " " << k.tipo << " " << k.combustibile;
        EXPECT_EQ(d.txtPotAuxPint->text(), N(k.auxPint)) << k.pn << " " << k.tipo;
        EXPECT_EQ(d.txtPotAuxPo->text(), N(k.auxPo)) << k.pn << " " << k.tipo;
        // The rows above have a positive value here, so the button is pressed for each of them. A
        // row added with 0 would skip the no-load check.
        if (k.caricoNullo > 0.0) {
            emit d.btnCalcPerditeCaricoNullo->Click();
            EXPECT_EQ(d.txtPerditeCaricoNullo->text(), N(k.caricoNullo)) << k.pn << " " << k.tipo;
        }
    }
}

TEST(FrmGeneratoreDirettiva, PerditeACaricoNulloPerTipoEBruciatore)
{
    struct Caso {
        double pn;
        int tipo, bruciatore;
        double atteso;
    };
    // The first four rows differ in c alone, so their results keep the ratios of c: 394.55 · 6.5 /
    // 5.0 = 512.92 and 394.55 · 4.8 / 5.0 = 378.77. In full, 5.0 / 100 · 24 · 1000 · 24^-0.35
    // gives 394.55. The last row uses 400 for P: 19200 · 400^-0.35 = 2358.20.
    const Caso casi[] = {
        {24, 1, -1, 394.55},   // low temperature, no burner: c = 5.0
        {24, 1, 1, 394.55},    // forced draught: c = 5.0
        {24, 1, 0, 512.92},    // atmospheric: c = 6.5
        {24, 2, -1, 378.77},   // condensing: c = 4.8
        {500, 2, 1, 2358.20},  // limited to 400 kW
    };
    for (const Caso& k : casi) {
        Prova p;
        frmGeneratoreDirettiva& d = p.R();
        d.TDBtipoGeneratore->setCurrentIndex(k.tipo);
        // Index -1 leaves the burner unselected. No fuel is chosen either, so the next check also
        // shows that the no-load button depends on type and power and waits for neither of the two
        // lists.
        d.TDBtipoBruciatore->setCurrentIndex(k.bruciatore);
        d.txtPotenzaTermicaUtile->setText(N(k.pn));
        ASSERT_TRUE(d.btnCalcPerditeCaricoNullo->isEnabled());
        emit d.btnCalcPerditeCaricoNullo->Click();
        EXPECT_EQ(d.txtPerditeCaricoNullo->text(), N(k.atteso)) << k.pn << " " << k.tipo << " " << k.bruciatore;
    }
}

TEST(FrmGeneratoreDirettiva, QuandoIPulsantiSonoAbilitati)
{
    Prova p;
    frmGeneratoreDirettiva& d = p.R();
    // True when the three buttons that depend on type and power are on together. A false result
    // says that at least one is off, not that the three are.
    const auto tipo = [&d] {
        return d.btnCalcRendPotenzaNominale->isEnabled() && d.btnCalcRendPotenzaIntermedia->isEnabled()
               && d.btnCalcPerditeCaricoNullo->isEnabled();
    };
    // A type without power: nothing yet.
    d.TDBtipoGeneratore->setCurrentIndex(0);
    EXPECT_FALSE(tipo());
    // Setting the text is enough to switch the buttons; the field does not have to be left first.
    d.txtPotenzaTermicaUtile->setText(N(24));
    EXPECT_TRUE(tipo());
    EXPECT_FALSE(d.btnCalcPotAux->isEnabled());
    // The burner enables the casing share; the fuel then the auxiliaries.
    d.TDBtipoBruciatore->setCurrentIndex(0);
    // The casing share needs the burner and nothing else, whereas the auxiliaries still wait for
    // the fuel.
    EXPECT_TRUE(d.btnCalcFrazionePerditeCaricoNullo->isEnabled());
    EXPECT_FALSE(d.btnCalcPotAux->isEnabled());
    d.TDBtipoCombustibile->setCurrentIndex(0);
    EXPECT_TRUE(d.btnCalcPotAux->isEnabled());
    // No type: the three type buttons off, the auxiliaries as they were.
    d.TDBtipoGeneratore->AzzeraSelezione();
    EXPECT_FALSE(d.btnCalcRendPotenzaNominale->isEnabled());
    EXPECT_FALSE(d.btnCalcPerditeCaricoNullo->isEnabled());
    // The generator type plays no part in enabling the auxiliaries: burner, fuel and power are
    // still there, so the button stays on.
    EXPECT_TRUE(d.btnCalcPotAux->isEnabled());
    d.TDBtipoGeneratore->setCurrentIndex(2);
    EXPECT_TRUE(tipo());
    // Power to 0: the type buttons and the auxiliaries off, casing share on.
    d.txtPotenzaTermicaUtile->setText(N(0));
    EXPECT_FALSE(tipo());
    EXPECT_FALSE(d.btnCalcPotAux->isEnabled());
    EXPECT_TRUE(d.btnCalcFrazionePerditeCaricoNullo->isEnabled());
    // Without power a fuel change leaves the auxiliaries alone.
    d.TDBtipoCombustibile->setCurrentIndex(1);
    EXPECT_FALSE(d.btnCalcPotAux->isEnabled());
    // Burner and fuel are still selected from before, so giving the power back is enough to switch
    // the auxiliaries on again.
    d.txtPotenzaTermicaUtile->setText(N(30));
    EXPECT_TRUE(d.btnCalcPotAux->isEnabled());
    // No fuel with power: the auxiliaries off.
    d.TDBtipoCombustibile->AzzeraSelezione();
    EXPECT_FALSE(d.btnCalcPotAux->isEnabled());
    d.TDBtipoCombustibile->setCurrentIndex(0);
    EXPECT_TRUE(d.btnCalcPotAux->isEnabled());
    // No burner: casing share and auxiliaries off.
    d.TDBtipoBruciatore->AzzeraSelezione();
    EXPECT_FALSE(d.btnCalcFrazionePerditeCaricoNullo->isEnabled());
    EXPECT_FALSE(d.btnCalcPotAux->isEnabled());
    // Text that is not a number counts as 0.
    d.TDBtipoBruciatore->setCurrentIndex(1);
    // Unreadable text is handled like a missing power, so the buttons go off just as they did for
    // 0.
    d.txtPotenzaTermicaUtile->setText(QStringLiteral("abc"));
    EXPECT_FALSE(tipo());
}

TEST(FrmGeneratoreDirettiva, CombustibiliEProspetti)
{
    Prova p;
    frmGeneratoreDirettiva& d = p.R();
    // A value different from the fuel's own is put in first, so the next check shows that choosing
    // a fuel overwrites what was typed.
    d.txtFattoreConversioneEP->setText(N(0.5, "0.0000"));
    d.TDBtipoCombustibile->setCurrentIndex(0);
    EXPECT_EQ(d.txtFattoreConversioneEP->text(), N(1, "0.0000"));
    EXPECT_EQ(d.txtFattoreEmissioneCO2->text(), N(0.1998, "0.0000"));
    EXPECT_EQ(d.cboUnitaMisuraCombustibile->currentText(), QStringLiteral("Nm³"));
    // The heating value is shown with the decimals it has and not with a fixed pattern: with two
    // decimals the 28.988 of the next fuel would read 28.99.
    EXPECT_EQ(d.txtPCI->text(), mGlobal::TestoNumeroLocale(9.94));
    d.TDBtipoCombustibile->setCurrentIndex(1);
    EXPECT_EQ(d.txtPCI->text(), mGlobal::TestoNumeroLocale(28.988));
    d.TDBtipoCombustibile->setCurrentIndex(2);
    EXPECT_EQ(d.cboUnitaMisuraCombustibile->currentText(), QStringLiteral("kg"));
    d.TDBtipoCombustibile->setCurrentIndex(3);
    EXPECT_EQ(d.txtFattoreConversioneEP->text(), N(1, "0.0000"));
    // This fuel has an energy factor but no CO2 factor, unit or heating value. Those fields are
    // emptied, so the figures of the fuel chosen before it do not stay behind.
    EXPECT_TRUE(d.txtFattoreEmissioneCO2->text().isEmpty());
    EXPECT_TRUE(d.cboUnitaMisuraCombustibile->currentText().isEmpty());
    EXPECT_TRUE(d.txtPCI->text().isEmpty());
    d.TDBtipoCombustibile->setCurrentIndex(4);
    // A factor of 0 is shown as a number. That differs from an empty field, which Apply refuses
    // for the CO2 factor.
    EXPECT_EQ(d.txtFattoreConversioneEP->text(), N(0, "0.0000"));
    EXPECT_EQ(d.txtFattoreEmissioneCO2->text(), N(0, "0.0000"));
    // A value picked after the fuel stays; clearing the fuel keeps the data.
    d.Prospetto_RitornaRisultato(d.txtFattoreConversioneEP, QStringLiteral("0,35 Biomasse legnose?vlx?altro"));
    // Of the row picked in the table just the leading number is taken, 0,35, and it is rewritten
    // with four decimals; the words and the part after the separator are dropped.
    EXPECT_EQ(d.txtFattoreConversioneEP->text(), N(0.35, "0.0000"));
    d.TDBtipoCombustibile->AzzeraSelezione();
    EXPECT_EQ(d.txtFattoreConversioneEP->text(), N(0.35, "0.0000"));
    d.Prospetto_RitornaRisultato(d.txtFattoreEmissioneCO2, QStringLiteral("Gas naturale"));
    // The row picked has no leading number. The field reads 0.0000, which is also what the last
    // fuel had put there.
    EXPECT_EQ(d.txtFattoreEmissioneCO2->text(), N(0, "0.0000"));
}

TEST(FrmGeneratoreDirettiva, ControlliDeiCampi)
{
    struct Caso {
        const char* campo;
        double valore;
        // Two kinds of expectation share this member: a message code, resolved later with the
        // caption of the field, or a complete text compared as it is.
        QString atteso;  // "" passes; "1"/"2" the standard messages
        // A negative value does not get typed: it asks for the nominal power to be emptied, so the
        // comparison between the two powers has nothing to compare with.
        double nominale = 24;
    };
    // The rows stand on both sides of each limit. Equal powers pass, 24 against 24, and 30 against
    // 24 gives the special message. The upper ends 99999, 200 and 1 are accepted, while 100000,
    // 200.01 and 1.0001 are refused.
    const Caso casi[] = {
        {"nominale", 0, QStringLiteral("2")},
        {"nominale", 99999, {}},
        {"nominale", 100000, QStringLiteral("2")},
        {"intermedia", 30, kIntermedia},
        {"intermedia", 24, {}},
        {"intermedia", 30, {}, -1},  // no nominal power: only the range
        {"intermedia", 0, QStringLiteral("2")},
        {"rendimento", 200, {}},
        {"rendimento", 200.01, QStringLiteral("2")},
        {"rendimento", 0, QStringLiteral("2")},
        {"frazione", 100, {}},
        {"frazione", 0, QStringLiteral("2")},
        {"perdite", 0, QStringLiteral("2")},
        {"aux", 0, {}},
        {"aux", 100000, QStringLiteral("2")},
        {"ep", 1, {}},
        {"ep", 1.0001, QStringLiteral("2")},
        {"co2", 0, {}},
    };
    for (const Caso& k : casi) {
        Prova p;
        frmGeneratoreDirettiva& d = p.Completa();
        if (k.nominale < 0)
            d.txtPotenzaTermicaUtile->clear();
        const QString nome = QString::fromLatin1(k.campo);
        // The last branch takes whatever name was not matched before it, so a misspelt name in the
        // table would test the CO2 factor.
        CasellaNumerica* campo = nome == "nominale"     ? d.txtPotenzaTermicaUtile
                                 : nome == "intermedia" ? d.txtPotenzaUtileIntermedia
                                 : nome == "rendimento" ? d.txtRendPotenzaIntermedia
                                 : nome == "frazione"   ? d.txtFrazionePerditeCaricoNullo
                                 : nome == "perdite"    ? d.txtPerditeCaricoNullo
                                 : nome == "aux"        ? d.txtPotAuxPo
                                 : nome == "ep"         ? d.txtFattoreConversioneEP
                                                        : d.txtFattoreEmissioneCO2;
        // With two decimals 1.0001 would be written as 1.00 and pass, so the factors are typed
        // with four.
        const bool quattro = nome == "ep" || nome == "co2";
        campo->setText(N(k.valore, quattro ? "0.0000" : "0.00"));
        // ValidateField answers true when the value is refused, the opposite sense of Apply, which
        // answers true when the page is accepted.
        EXPECT_EQ(d.Verificatore().ValidateField(campo), !k.atteso.isEmpty()) << k.campo << " " << k.valore;
        if (k.atteso.isEmpty())
            continue;
        ASSERT_EQ(p.Messaggi().size(), 1) << k.campo;
        const QString atteso = k.atteso == "1" || k.atteso == "2" ? p.Di(campo, k.atteso.toInt()) : k.atteso;
        EXPECT_EQ(p.Messaggi().last(), atteso) << k.campo << " " << k.valore;
        ASSERT_FALSE(p.pagineAvanti.isEmpty());
        // A refusal also asks for the page to be shown: 6 is the index of the heating generator, 8
        // that of the domestic hot water one.
        EXPECT_EQ(p.pagineAvanti.last(), 6);
    }
}

TEST(FrmGeneratoreDirettiva, ApplySiFermaAlPrimoRifiuto)
{
    {
        // Every field valid: True, no message.
        Prova p;
        p.Completa();
        EXPECT_TRUE(p.R().Apply());
        EXPECT_TRUE(p.Messaggi().isEmpty());
    }
    {
        // No fuel: refused at the fuel list, before the water temperatures
        // (which are invalid too).
        Prova p;
        frmGeneratoreDirettiva& d = p.Completa();
        // Two fields are made invalid on purpose. A single message, and the one of the fuel list,
        // shows both the order of the checks and the stop at the first refusal.
        d.TDBtipoCombustibile->AzzeraSelezione();
        d.TempAcqua->txtTempMandata->clear();
        EXPECT_FALSE(d.Apply());
        ASSERT_EQ(p.Messaggi().size(), 1);
        EXPECT_EQ(p.Messaggi().last(), p.Di(d.TDBtipoCombustibile, 1));
    }
    {
        // A failing water temperature and an empty factor: only the water
        // temperature's message.
        Prova p;
        frmGeneratoreDirettiva& d = p.Completa();
        // 80 is above the flow temperature of 70. The empty factor comes later in the order of
        // Apply, so its refusal must not be reached.
        d.TempAcqua->txtTempRitorno->setText(N(80));
        d.txtFattoreConversioneEP->clear();
        EXPECT_FALSE(d.Apply());
        ASSERT_EQ(p.Messaggi().size(), 1);
        EXPECT_EQ(p.Messaggi().last(),
                  QStringLiteral("Attenzione! La temperatura di ritorno non può essere maggiore della temperatura di "
                                 "mandata."));
        EXPECT_EQ(p.pagineAvanti.last(), 6);
    }
    {
        // Fuel oil: unit and heating value empty, the emission factor typed.
        Prova p;
        frmGeneratoreDirettiva& d = p.Completa();
        d.TDBtipoCombustibile->setCurrentIndex(3);
        // The missing unit and heating value do not stop Apply, while the missing CO2 factor does.
        // Once 0.28 is typed, the page passes with the other two still empty.
        EXPECT_FALSE(d.Apply());
        EXPECT_EQ(p.Messaggi().last(), p.Di(d.txtFattoreEmissioneCO2, 1));
        d.txtFattoreEmissioneCO2->setText(N(0.28, "0.0000"));
        EXPECT_TRUE(d.Apply());
    }
}

TEST(FrmGeneratoreDirettiva, ApplyDellOspiteScriveLoStatoELaSezione)
{
    Prova p;
    frmGeneratoreDirettiva& d = p.Completa();
    // Replaces the 90 typed by Completa with the computed 86.76, so the stored figure below can
    // come from nothing but the calculator.
    emit d.btnCalcRendPotenzaNominale->Click();
    ASSERT_TRUE(p.riscaldamento.Apply());
    const PaginaGeneratoreDirettiva& s = p.stato.Riscaldamento.Direttiva;
    EXPECT_EQ(s.Descrizione, QStringLiteral("Caldaia murale"));
    EXPECT_EQ(s.TipoGeneratore, 0);
    EXPECT_EQ(s.TipoBruciatore, 1);
    EXPECT_EQ(s.Ubicazione, 2);
    EXPECT_EQ(s.Vettore.TipoCombustibile, 0);
    EXPECT_EQ(s.Vettore.FattoreEmissioneCO2, 0.1998);
    EXPECT_EQ(s.Vettore.UnitaMisura, QStringLiteral("Nm³"));
    EXPECT_EQ(s.PotenzaTermicaUtile, 24.0);
    EXPECT_EQ(s.PotenzaUtileIntermedia, 7.2);
    // The state takes the number shown in the field, rounded to two decimals, and not the 86.7604
    // of the formula.
    EXPECT_EQ(s.RendPotenzaNominale, 86.76);
    EXPECT_EQ(s.PotAuxPo, 15.0);
    EXPECT_EQ(s.TemperatureAcqua.Origine, 1);
    // The one pair of temperatures typed by the user is spread over the months: index 1 and index
    // 12 carry the same values.
    EXPECT_EQ(s.TemperatureAcqua.TemperatureMandata[1], 70.0f);
    EXPECT_EQ(s.TemperatureAcqua.TemperatureRitorno[12], 50.0f);

    const XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("Progetto"));
    XMLGeneratore::ScriviGeneratore(doc, p.stato);
    const XmlNode dir = doc.SearchForTag(XmlNode(), QStringLiteral("Calcolo_Direttiva"));
    ASSERT_FALSE(dir.isNull());
    EXPECT_EQ(dir.GetChildContent(QStringLiteral("Descrizione")), QStringLiteral("Caldaia murale"));
    // The file uses plain numbers with a decimal point, "24" and "86.76", independent of the
    // pattern and locale of the fields.
    EXPECT_EQ(dir.GetChildContent(QStringLiteral("Potenza_Termica_Utile")), QStringLiteral("24"));
    EXPECT_EQ(dir.GetChildContent(QStringLiteral("Rendimento_Pn")), QStringLiteral("86.76"));
    // The location is written with the words of its list entry as well, here those for index 2.
    EXPECT_EQ(dir.GetChildWithTag(QStringLiteral("Ubicazione")).GetChildContent(QStringLiteral("Descrizione")),
              QStringLiteral("Entro lo spazio riscaldato"));

    // Read back into a fresh pair of pages: the same fields.
    Prova q;
    QString messaggio;
    ASSERT_TRUE(XMLGeneratore::LeggiGeneratore(doc, q.stato, &messaggio)) << messaggio.toStdString();
    // Reading the document fills the state alone; the fields change when the page is told to take
    // the state over.
    q.riscaldamento.LeggiStato();
    frmGeneratoreDirettiva& e = q.R();
    EXPECT_EQ(e.txtDescrizione->text(), QStringLiteral("Caldaia murale"));
    EXPECT_EQ(e.TDBtipoBruciatore->currentIndex(), 1);
    EXPECT_EQ(e.txtFattoreEmissioneCO2->text(), N(0.1998, "0.0000"));
    EXPECT_EQ(e.txtRendPotenzaNominale->text(), N(86.76));
    EXPECT_EQ(e.txtPotenzaUtileIntermedia->text(), N(7.2));
    EXPECT_EQ(e.TempAcqua->cmbOrigineTemperatureAcqua->currentIndex(), 1);
    EXPECT_EQ(e.TempAcqua->txtTempRitorno->text(), N(50));
    // Loading switches the buttons as typing does, so a reopened project can be recalculated
    // without touching a field.
    EXPECT_TRUE(e.btnCalcPotAux->isEnabled());
    EXPECT_TRUE(e.Apply());
}

TEST(FrmGeneratoreDirettiva, ResetSuiDueRuoli)
{
    Prova p;
    frmGeneratoreDirettiva& d = p.Completa();
    d.ResetForm();
    EXPECT_TRUE(d.txtDescrizione->text().isEmpty());
    EXPECT_TRUE(d.txtPotenzaTermicaUtile->text().isEmpty());
    EXPECT_TRUE(d.txtPCI->text().isEmpty());
    EXPECT_EQ(d.TDBtipoCombustibile->currentIndex(), -1);
    EXPECT_EQ(d.TDBUbicazioneGeneratore->currentIndex(), -1);
    EXPECT_FALSE(d.btnCalcPotAux->isEnabled());
    EXPECT_FALSE(d.btnCalcFrazionePerditeCaricoNullo->isEnabled());
    EXPECT_EQ(d.TempAcqua->cmbOrigineTemperatureAcqua->currentIndex(), 0);
    EXPECT_TRUE(d.TempAcqua->cmbOrigineTemperatureAcqua->isEnabled());
    EXPECT_TRUE(d.TempAcqua->txtTempMandata->text().isEmpty());

    // The DHW generator's page: temperatures 40 / 15, locked, accepted.
    frmGeneratoreDirettiva& a = p.D(p.acs);
    // A value other than 40 is put into the locked field, so the check below proves that the reset
    // writes the temperatures again.
    a.TempAcqua->txtTempMandata->setText(N(55));
    a.ResetForm();
    EXPECT_EQ(a.TempAcqua->cmbOrigineTemperatureAcqua->currentIndex(), 1);
    EXPECT_FALSE(a.TempAcqua->cmbOrigineTemperatureAcqua->isEnabled());
    EXPECT_EQ(a.TempAcqua->txtTempMandata->text(), N(40));
    EXPECT_EQ(a.TempAcqua->txtTempRitorno->text(), N(15));
    EXPECT_FALSE(a.TempAcqua->txtTempRitorno->isEnabled());
    // The water temperatures pass on their own, which means that the refusal of the whole page
    // comes from the other, empty fields.
    EXPECT_TRUE(a.TempAcqua->Apply());
    // Its failures bring forward "Generatore (solo acs)".
    EXPECT_FALSE(a.Apply());
    EXPECT_EQ(p.pagineAvanti.last(), 8);
    // Writing the state does not depend on Apply: the page was just refused and its temperatures
    // are stored all the same.
    a.ScriviStato();
    EXPECT_EQ(p.stato.ACS.Direttiva.TemperatureAcqua.TemperatureMandata[6], 40.0f);
    EXPECT_EQ(p.stato.ACS.Direttiva.TemperatureAcqua.TemperatureRitorno[6], 15.0f);
}

TEST(FrmGeneratoreDirettiva, IlCambioDiMetodoAzzeraLeTemperatureDelControllo)
{
    Prova p;
    frmGeneratoreDirettiva& d = p.R();
    // Written straight into the data of the control, past its fields, because the change of method
    // is expected to clear the stored months and not just the texts.
    d.TempAcqua->Dati().TemperatureMandata[3] = 65.0f;
    p.riscaldamento.cmbMetodoCalcolo->setCurrentIndex(3);
    EXPECT_EQ(d.TempAcqua->Dati().TemperatureMandata[3], 0.0f);
    EXPECT_FALSE(d.isEnabled());
    p.riscaldamento.cmbMetodoCalcolo->setCurrentIndex(1);
    // The page is kept and shown again as the same object, so pointers to it stay valid across a
    // change of method.
    EXPECT_EQ(p.riscaldamento.GetFiglio(), &d);
    EXPECT_TRUE(d.isEnabled());
}

TEST(FrmGeneratoreDirettiva, UscendoDaUnCampoLoControllaELoRiformatta)
{
    Prova p;
    // The checks on leaving a field hang on focus events, which need a shown and active window.
    MostraAttiva(p.riscaldamento);
    frmGeneratoreDirettiva& d = p.R();
    // A refused power: message 2, the field marked, the focus goes on, the
    // text takes its pattern.
    d.txtPotenzaTermicaUtile->setFocus(Qt::TabFocusReason);
    d.txtPotenzaTermicaUtile->setText(QStringLiteral("0"));
    d.txtPotenzaUtileIntermedia->setFocus(Qt::TabFocusReason);
    // Pending events are run before looking, so that work queued by the change of focus has been
    // done.
    QCoreApplication::processEvents();
    ASSERT_EQ(p.Messaggi().size(), 1);
    EXPECT_EQ(p.Messaggi().last(), p.Di(d.txtPotenzaTermicaUtile, 2));
    EXPECT_EQ(QApplication::focusWidget(), d.txtPotenzaUtileIntermedia);
    EXPECT_TRUE(VerificatoreCampi::NonValido(d.txtPotenzaTermicaUtile));
    // The text is reformatted even though the value was refused: "0" becomes the two-decimal form.
    EXPECT_EQ(d.txtPotenzaTermicaUtile->text(), N(0));
    // A valid one: no message, formatted.
    // (Back into it from the intermediate power, which is checked on the way.)
    d.txtPotenzaTermicaUtile->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Counted after the way back, because leaving the intermediate power may have added a message
    // of its own. From here on the number must not grow.
    const qsizetype messaggi = p.Messaggi().size();
    d.txtPotenzaTermicaUtile->setText(QStringLiteral("24"));
    d.txtPotenzaUtileIntermedia->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(p.Messaggi().size(), messaggi);
    EXPECT_FALSE(VerificatoreCampi::NonValido(d.txtPotenzaTermicaUtile));
    EXPECT_EQ(d.txtPotenzaTermicaUtile->text(), N(24));
    // A factor with four decimals.
    d.txtFattoreEmissioneCO2->setFocus(Qt::TabFocusReason);
    d.txtFattoreEmissioneCO2->setText(QStringLiteral("0"));
    d.txtPotenzaTermicaUtile->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.txtFattoreEmissioneCO2->text(), N(0, "0.0000"));
    p.riscaldamento.hide();
}
