// The generator pages: the host's method choice and boxes, the
// precalculated-efficiency page (classes, corrections, fuels, the auxiliary
// power calculator, ranges) and the heat-pump page, set through their
// controls and checked through Apply and the page state.

#include "supporto_input.h"

#include "app/testi_numerici.h"
#include "document/pagine/impianto_generatore.h"
#include "document/sezioni/impianto_generatore.h"
#include "input/ui/button_calc.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_rend_precalcolati.h"
#include "input/ui/generatori/frm_pompa_calore.h"
#include "input/ui/generatori/pagine_generatori.h"
#include "input/ui/sezione_comprimibile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QStackedWidget>

using namespace input_test;

namespace {

// Turns a number into text in the current locale's form, as a user would type it, so the tests do
// not depend on the decimal separator. Expectations that depend on a fixed number of decimals use
// Locale with a format instead.
QString N(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

// The message a method page posts for one of its fields.
QString MessaggioDi(const PaginaMetodoGeneratore& p, const QWidget* campo, int codice)
{
    // The caption comes from the page's own verifier, so the expected text follows a renamed
    // caption. In these tests code 1 is the message for an empty field or list and code 2 the one
    // for a value out of range.
    return VerificatoreCampi::TestoConDidascalia(p.Verificatore().DidascaliaDi(campo), codice);
}

// One heating host and one DHW host over a single context and a single StatoGeneratori, which is
// how a choice on one page can reach the other. The context and the state are declared before the
// hosts because the hosts are constructed from them, and so they also outlive them at destruction.
struct Prova
{
    ContestoProva c;
    StatoGeneratori stato;
    frmGeneratore riscaldamento{*c, stato, frmGeneratore::RuoloRiscaldamento};
    frmGeneratore acs{*c, stato, frmGeneratore::RuoloACS};
    // The values the heating host passed to AbilitaComandoACS, in order of arrival; the last one
    // is the state the command is in now.
    QList<bool> comando253;
    // The IndicePagina of the pages that asked to be brought forward, newest last.
    QList<int> pagineAvanti;

    Prova()
    {
        // The callbacks are hung after both hosts exist, so what the constructors do is not
        // recorded. They capture this, so a Prova has to stay where it was built.
        riscaldamento.AbilitaComandoACS = [this](bool v) { comando253 << v; };
        for (frmGeneratore* h : {&riscaldamento, &acs})
            h->PortaAvanti = [this](PaginaInput& p) { pagineAvanti << p.IndicePagina; };
    }
    // Gives the page of method 0 without selecting it, so a test can look at the page while
    // another method is current. The cast is dereferenced at once: position 0 must hold the
    // precalculated page.
    frmGeneratoreRendPrecalcolati& Precalcolati(frmGeneratore& h)
    {
        return *qobject_cast<frmGeneratoreRendPrecalcolati*>(h.PaginaMetodo(0));
    }
    // As above for method 3, the heat pump.
    frmPompaCalore& Pompa(frmGeneratore& h) { return *qobject_cast<frmPompaCalore*>(h.PaginaMetodo(3)); }
    // Gives empty text when nothing was posted, so a comparison with an expected message fails in
    // an ordinary way instead of reading the end of an empty list.
    QString Ultimo() const { return c.messaggi.Righe().isEmpty() ? QString() : c.messaggi.Righe().last().testo; }
    int Messaggi() const { return static_cast<int>(c.messaggi.Numero()); }

    // A complete water boiler of the chosen class, with natural gas.
    frmGeneratoreRendPrecalcolati& Caldaia(int tipo)
    {
        // The method goes first, because the page of a method that is not current is disabled and
        // the enabled test further down would then read false for every box.
        riscaldamento.cmbMetodoCalcolo->setCurrentIndex(0);
        frmGeneratoreRendPrecalcolati& p = Precalcolati(riscaldamento);
        p.txtDescrizione->setText(QStringLiteral("Caldaia"));
        // The class is chosen before the efficiencies because it decides which efficiency boxes
        // are open.
        p.cmbTipoGeneratore->setCurrentIndex(tipo);
        p.txtPotenzaNominale->setText(N(24));
        // Water classes 0 to 5 take the two efficiencies at full and part load, 90 and 92. Air
        // classes 6 to 10 have those boxes closed and take the combustion efficiency, 91.
        if (p.txtRendimento100->isEnabled()) {
            p.txtRendimento100->setText(N(90));
            p.txtRendimento30->setText(N(92));
        } else {
            p.txtRendimentoCombustioneGeneratore->setText(N(91));
        }
        // Choosing the fuel also fills its emission factor, heating value and unit, so they are
        // not typed here. The correction lists stay unchosen: a test that wants Apply to succeed
        // picks cmbRapportoPotenze or cmbDT itself.
        p.TDBtipoCombustibile->setCurrentIndex(0);
        p.txtPotAuxPn->setText(N(50));
        return p;
    }
    // A complete electric heat pump.
    frmPompaCalore& PompaElettrica(frmGeneratore& h)
    {
        // Works on either host, since the heating and the DHW host each have their own heat-pump
        // page.
        h.cmbMetodoCalcolo->setCurrentIndex(3);
        frmPompaCalore& p = Pompa(h);
        p.txtDescrizione->setText(QStringLiteral("PdC"));
        p.txtPotenzaTermicaResa->setText(N(12));
        p.cmbTipoEnergia->setCurrentIndex(0);
        // Source 1 needs a reference temperature. It is chosen before the temperature is typed
        // further down, because a constant source, position 0, empties and closes that box.
        p.cmbTipoSorgenteEsterna->setCurrentIndex(1);
        p.txtCop->setText(N(3.5));
        p.txtTemperaturaRiferimento->setText(N(7));
        return p;
    }
};

// The items in list order, so one comparison covers their number, their text and their sequence.
QStringList Voci(const QComboBox* c)
{
    QStringList v;
    for (int i = 0; i < c->count(); ++i)
        v << c->itemText(i);
    return v;
}

} // namespace

// --- Host -----------------------------------------------------------------------------

TEST(FrmGeneratore, UnNuovoProgettoMetteEntrambiIRuoliSullaDirettiva)
{
    // Both roles are first moved off the Directive method, to 3 and 0, so finding position 1
    // afterwards proves that the reset did it.
    Prova p;
    p.riscaldamento.cmbMetodoCalcolo->setCurrentIndex(3);
    p.acs.cmbMetodoCalcolo->setCurrentIndex(0);
    // The reset acts on the shared state; the controls follow when each host reads it with
    // LeggiStato.
    p.stato.ResetForm();
    p.riscaldamento.LeggiStato();
    p.acs.LeggiStato();
    for (frmGeneratore* h : {&p.riscaldamento, &p.acs}) {
        EXPECT_EQ(h->cmbMetodoCalcolo->currentIndex(), 1);
        EXPECT_EQ(h->cmbMetodoCalcolo->currentText(), QStringLiteral("UNI TS/11300-2:2008 Appendice B.2 (Direttiva 92/42/CEE)"));
        // The Directive page, blank: Apply asks for its description.
        ASSERT_NE(h->GetFiglio(), nullptr);
        EXPECT_EQ(h->GetFiglio(), h->PaginaMetodo(1));
        EXPECT_FALSE(h->Apply());
    }
    EXPECT_FALSE(p.riscaldamento.ckACS->isChecked());
    EXPECT_FALSE(p.comando253.isEmpty());
    // The dedicated generator is unticked, so the last word to the command must be off.
    EXPECT_FALSE(p.comando253.last());
    // Only the heating page has the two boxes.
    EXPECT_FALSE(p.riscaldamento.crnACS->isHidden());
    // isHidden reads the widget's own hide flag, so it works here although neither host was ever
    // shown; isVisible would be false for everything.
    EXPECT_TRUE(p.acs.crnACS->isHidden());
}

TEST(FrmGeneratore, CombinatoTogliePoiDisabilitaIlGeneratoreDedicato)
{
    Prova p;
    // The tick reaches the shared state and the command at once, with no ScriviStato in between.
    p.riscaldamento.ckACS->setChecked(true);
    EXPECT_TRUE(p.stato.GeneratoreACSDedicato);
    EXPECT_TRUE(p.comando253.last());
    // A combined generator makes the dedicated one pointless: the box loses its tick, closes, and
    // both the state and the command follow.
    p.riscaldamento.ckCombinato->setChecked(true);
    EXPECT_FALSE(p.riscaldamento.ckACS->isChecked());
    EXPECT_FALSE(p.riscaldamento.ckACS->isEnabled());
    EXPECT_FALSE(p.stato.GeneratoreACSDedicato);
    EXPECT_TRUE(p.stato.Combinato);
    EXPECT_FALSE(p.comando253.last());
    // Going back opens the box again but does not bring back the tick it had before.
    p.riscaldamento.ckCombinato->setChecked(false);
    EXPECT_TRUE(p.riscaldamento.ckACS->isEnabled());
    EXPECT_FALSE(p.riscaldamento.ckACS->isChecked());
}

TEST(FrmGeneratore, CambiareMetodoConservaIDatiDiOgniPagina)
{
    Prova p;
    // Both references stay good through the method changes, because the host keeps its pages and
    // only swaps which one is current.
    frmGeneratoreRendPrecalcolati& pre = p.Caldaia(0);
    frmPompaCalore& pdc = p.PompaElettrica(p.riscaldamento);
    EXPECT_EQ(p.riscaldamento.GetFiglio(), &pdc);
    // The page left behind is disabled as well as covered by the current one in TabGeneratore.
    EXPECT_FALSE(pre.isEnabled());
    EXPECT_EQ(p.riscaldamento.TabGeneratore->currentWidget(), &pdc);
    p.riscaldamento.cmbMetodoCalcolo->setCurrentIndex(0);
    EXPECT_EQ(p.riscaldamento.GetFiglio(), &pre);
    EXPECT_TRUE(pre.isEnabled());
    EXPECT_FALSE(pdc.isEnabled());
    EXPECT_EQ(pre.txtDescrizione->text(), QStringLiteral("Caldaia"));
    // The power is expected with two decimals, while the COP below is expected in the plain form
    // in which it was typed.
    EXPECT_EQ(pre.txtPotenzaNominale->text(), Locale(24, "0.00"));
    p.riscaldamento.cmbMetodoCalcolo->setCurrentIndex(3);
    EXPECT_EQ(pdc.txtCop->text(), N(3.5));
    // The state follows the method and keeps both pages.
    p.riscaldamento.ScriviStato();
    EXPECT_EQ(p.stato.Riscaldamento.MetodoCalcolo, 3);
    EXPECT_EQ(p.stato.Riscaldamento.RendPrecalcolati.Descrizione, QStringLiteral("Caldaia"));
    // The page state is compared as a number, so the formatting of the box plays no part.
    EXPECT_EQ(p.stato.Riscaldamento.PompaCalore.Cop, 3.5);
}

TEST(FrmGeneratore, ApplyEIlMetodoCorrenteELaPaginaACSPortaAvantiLaOtto)
{
    Prova p;
    // The complete page is accepted first, so the refusal that follows can only come from the COP
    // box emptied in between.
    frmPompaCalore& pdc = p.PompaElettrica(p.acs);
    EXPECT_TRUE(p.acs.Apply());
    pdc.txtCop->clear();
    EXPECT_FALSE(p.acs.Apply());
    EXPECT_EQ(p.Ultimo(), MessaggioDi(pdc, pdc.txtCop, 1));
    ASSERT_FALSE(p.pagineAvanti.isEmpty());
    // The number is the host's own IndicePagina, 8 for DHW and 6 for heating. The method page
    // inside is of the same type in both cases, so the host is what makes the difference.
    EXPECT_EQ(p.pagineAvanti.last(), 8);
    // The same field on the heating page brings forward page 6.
    frmPompaCalore& r = p.PompaElettrica(p.riscaldamento);
    r.txtCop->clear();
    EXPECT_FALSE(p.riscaldamento.Apply());
    EXPECT_EQ(p.pagineAvanti.last(), 6);
}

TEST(FrmGeneratore, RipristinoSenzaOKRidaIlRecordMostrato)
{
    Prova p;
    // Taken before anything is touched, and required to differ from 3: otherwise a restore that
    // did nothing to the method would pass as well.
    const int metodo = p.riscaldamento.cmbMetodoCalcolo->currentIndex();
    ASSERT_NE(metodo, 3);
    frmPompaCalore& pdc = p.PompaElettrica(p.riscaldamento);
    p.riscaldamento.btnRipristina_Click();
    // Nothing confirmed since the page showed its record: the method and
    // the heat pump's boxes as they were then.
    EXPECT_EQ(p.riscaldamento.cmbMetodoCalcolo->currentIndex(), metodo);
    EXPECT_TRUE(pdc.txtDescrizione->text().isEmpty());
    EXPECT_EQ(pdc.cmbTipoEnergia->currentIndex(), -1);
}

TEST(FrmGeneratore, RipristinoRidaCioCheOKHaConfermato)
{
    Prova p;
    // Links the two hosts for the restore. The test presses Ripristina on the heating page alone
    // and then looks at both.
    CollegaRipristinoGeneratori(p.riscaldamento, p.acs);
    frmGeneratoreRendPrecalcolati& pre = p.Caldaia(1);
    // Class 1 also needs the power ratio, which Caldaia leaves unchosen; without it the Apply
    // below would be refused.
    pre.cmbRapportoPotenze->setCurrentIndex(1);
    p.riscaldamento.ckACS->setChecked(true);
    p.PompaElettrica(p.acs);
    // Both pages must pass Apply before btnSalva_Click confirms them. The assertion stops the test
    // here with the last message, because a restore of unconfirmed data would prove nothing.
    ASSERT_TRUE(p.riscaldamento.Apply()) << p.Ultimo().toStdString();
    ASSERT_TRUE(p.acs.Apply()) << p.Ultimo().toStdString();
    p.riscaldamento.btnSalva_Click();
    p.acs.btnSalva_Click();
    // The project document holds none of it: Ripristina reads nothing there.
    (*p.c).DocProgetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    pre.txtDescrizione->setText(QStringLiteral("Modificata"));
    p.riscaldamento.ckACS->setChecked(false);
    // Going to another method and back puts a page change between the OK and the restore, so the
    // confirmed record has to survive that as well.
    p.riscaldamento.cmbMetodoCalcolo->setCurrentIndex(3);
    p.riscaldamento.cmbMetodoCalcolo->setCurrentIndex(0);
    p.riscaldamento.btnRipristina_Click();
    EXPECT_EQ(pre.txtDescrizione->text(), QStringLiteral("Caldaia"));
    EXPECT_EQ(pre.cmbTipoGeneratore->currentIndex(), 1);
    EXPECT_TRUE(p.riscaldamento.ckACS->isChecked());
    EXPECT_EQ(p.acs.cmbMetodoCalcolo->currentIndex(), 3);
    // The COP was typed as N(3.5) and comes back with three decimals, the form the page gives a
    // value it writes from a record.
    EXPECT_EQ(p.Pompa(p.acs).txtCop->text(), Locale(3.5, "0.000"));
}

// --- Precalculated efficiencies ---------------------------------------------------------

TEST(FrmGeneratoreRendPrecalcolati, PotenzaAusiliari)
{
    struct Caso {
        int tipo;
        int combustibile;
        const char* pn;  // empty: no heat input
        double atteso;
    };
    // The fuel position matters as much as the class: class 0 gives 0.00 with fuel 1 but 43.55
    // with fuel 0 at the same power. A missing heat input still gives a result for natural gas,
    // 40.00.
    const Caso casi[] = {
        {0, 1, "24", 0.0},      // Standard, atmospheric, LPG: no formula
        {0, 0, "", 40.0},       // natural gas, no heat input
        {0, 0, "24", 43.55},
        {5, 0, "24", 206.88},   // condensing
        {3, 2, "100", 410.40},  // forced draught, gas oil
    };
    for (const Caso& k : casi) {
        // A fresh fixture for each case, so no result of the previous calculation is left in the
        // box.
        Prova p;
        frmGeneratoreRendPrecalcolati& pre = p.Caldaia(k.tipo);
        pre.TDBtipoCombustibile->setCurrentIndex(k.combustibile);
        // An empty text in the table clears the 24 that Caldaia typed. Otherwise the number is
        // read with a decimal point and written again in the locale's form.
        pre.txtPotenzaNominale->setText(*k.pn ? N(QString::fromLatin1(k.pn).toDouble()) : QString());
        // The signal is emitted directly, so the handler runs without a shown page or a mouse.
        // Caldaia left 50 in the box, so even the 0.00 case shows that the handler wrote it.
        emit pre.btnCalcPotAux->Click();
        EXPECT_EQ(pre.txtPotAuxPn->text(), Locale(k.atteso, "0.00")) << k.tipo << " " << k.pn;
    }
}

TEST(FrmGeneratoreRendPrecalcolati, LaCondensazioneChiedeF7PoiLaTemperaturaDiRitorno)
{
    // Follows the order in which Apply asks: first the choice in cmbDT, then the return
    // temperature which that choice opens, and only then does it accept.
    Prova p;
    frmGeneratoreRendPrecalcolati& pre = p.Caldaia(5);
    EXPECT_FALSE(pre.crnF7->isHidden());
    EXPECT_TRUE(pre.crnF1->isHidden());
    EXPECT_EQ(pre.cmbDT->currentIndex(), -1);
    // The return temperature stays closed until cmbDT has a choice, so Apply names cmbDT first.
    EXPECT_FALSE(pre.cmbTemperaturaRitorno->isEnabled());
    EXPECT_FALSE(pre.ckF5->isHidden());
    EXPECT_TRUE(pre.ckF3->isHidden());
    EXPECT_FALSE(pre.Apply());
    EXPECT_EQ(p.Ultimo(), MessaggioDi(pre, pre.cmbDT, 1));
    pre.cmbDT->setCurrentIndex(1);
    EXPECT_TRUE(pre.cmbTemperaturaRitorno->isEnabled());
    EXPECT_FALSE(pre.Apply());
    EXPECT_EQ(p.Ultimo(), MessaggioDi(pre, pre.cmbTemperaturaRitorno, 1));
    pre.cmbTemperaturaRitorno->setCurrentIndex(0);
    EXPECT_TRUE(pre.Apply());

    // Back to class 0: F7 goes, F1 comes back with its own items and no choice.
    pre.cmbTipoGeneratore->setCurrentIndex(0);
    EXPECT_TRUE(pre.crnF7->isHidden());
    // F7 is closed as well as hidden, and Apply turns to the power ratio of F1 instead.
    EXPECT_FALSE(pre.crnF7->isEnabled());
    EXPECT_FALSE(pre.crnF1->isHidden());
    EXPECT_EQ(Voci(pre.cmbRapportoPotenze), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(pre.cmbRapportoPotenze->currentIndex(), -1);
    EXPECT_FALSE(pre.Apply());
    EXPECT_EQ(p.Ultimo(), MessaggioDi(pre, pre.cmbRapportoPotenze, 1));
    pre.cmbRapportoPotenze->setCurrentIndex(1);
    EXPECT_TRUE(pre.Apply());
    pre.ScriviStato();
    EXPECT_FALSE(pre.Stato().F7Abilitato);
    // The state holds the position in the list, not the number shown: position 1 is the item "2".
    EXPECT_EQ(pre.Stato().RapportoPotenze, 1);
}

TEST(FrmGeneratoreRendPrecalcolati, ClassiAdAriaEClassiAdAcqua)
{
    // Class 5 is the last water class and class 10 the last air class, and these two are the
    // condensing ones. Class 6, for example, must read "Aria", have both load efficiencies closed,
    // and have the combustion efficiency open.
    for (int tipo = 0; tipo <= 10; ++tipo) {
        Prova p;
        frmGeneratoreRendPrecalcolati& pre = p.Caldaia(tipo);
        const bool aria = tipo >= 6;
        EXPECT_EQ(pre.txtFluidoTermovettore->text(), aria ? QStringLiteral("Aria") : QStringLiteral("Acqua")) << tipo;
        EXPECT_EQ(pre.txtRendimento100->isEnabled(), !aria) << tipo;
        EXPECT_EQ(pre.txtRendimento30->isEnabled(), !aria) << tipo;
        EXPECT_EQ(pre.txtRendimentoCombustioneGeneratore->isEnabled(), aria) << tipo;
        EXPECT_EQ(pre.txtTipologiaGeneratore->text(),
                  tipo == 5 || tipo == 10 ? QStringLiteral("Condensazione") : QStringLiteral("Standard"));
        EXPECT_EQ(pre.FrameNote->isHidden(), aria) << tipo;
        // The outdoor storage box only for a condensing boiler installed outside.
        pre.ckF2->click();
        EXPECT_EQ(!pre.ckF2_accumulo->isHidden(), tipo == 5) << tipo;
        // The second click removes the outdoor installation, so the storage box must disappear and
        // hold no tick, even for class 5, where it had just been shown.
        pre.ckF2->click();
        EXPECT_TRUE(pre.ckF2_accumulo->isHidden()) << tipo;
        EXPECT_FALSE(pre.ckF2_accumulo->isChecked()) << tipo;
    }
}

TEST(FrmGeneratoreRendPrecalcolati, UnCambioDiClasseTogliLeSpunte)
{
    Prova p;
    // Both classes used here are water classes, so the efficiency box stays open through the
    // change. What is tested is that ticks and correction choices belong to the class, while typed
    // figures do not.
    frmGeneratoreRendPrecalcolati& pre = p.Caldaia(0);
    pre.ckF3->setChecked(true);
    pre.ckAntecedente96->setChecked(true);
    pre.cmbRapportoPotenze->setCurrentIndex(2);
    pre.txtRendimento100->setText(N(88.5));
    pre.cmbTipoGeneratore->setCurrentIndex(1);
    EXPECT_FALSE(pre.ckF3->isChecked());
    EXPECT_FALSE(pre.ckAntecedente96->isChecked());
    EXPECT_EQ(pre.cmbRapportoPotenze->currentIndex(), -1);
    // Typed values stay.
    EXPECT_EQ(CampiNumerici::DaTestoUtente(pre.txtRendimento100->text()), 88.5);
}

TEST(FrmGeneratoreRendPrecalcolati, Combustibili)
{
    Prova p;
    frmGeneratoreRendPrecalcolati& pre = p.Caldaia(0);
    // Fuel 0 was chosen by Caldaia; these are the values that choice filled in.
    EXPECT_EQ(pre.txtFattoreEmissioneCO2->text(), Locale(0.1998, "0.0000"));
    EXPECT_EQ(pre.cboUnitaMisuraCombustibile->currentText(), QStringLiteral("Nm³"));
    EXPECT_EQ(pre.txtPCI->text(), N(9.94));
    // This fuel has no stored factors, so the values of the previous one must be emptied rather
    // than left to pass for its own.
    pre.TDBtipoCombustibile->setCurrentIndex(3);  // "Olio Combustibile"
    EXPECT_TRUE(pre.txtFattoreEmissioneCO2->text().isEmpty());
    EXPECT_TRUE(pre.txtPCI->text().isEmpty());
    EXPECT_TRUE(pre.cboUnitaMisuraCombustibile->currentText().isEmpty());
    // The power ratio is given so that the missing emission factor is the one thing Apply can
    // complain about.
    pre.cmbRapportoPotenze->setCurrentIndex(0);
    EXPECT_FALSE(pre.Apply());
    EXPECT_EQ(p.Ultimo(), MessaggioDi(pre, pre.txtFattoreEmissioneCO2, 1));
    // For biomass the factor is a written zero, and zero is accepted where an empty box was
    // refused.
    pre.TDBtipoCombustibile->setCurrentIndex(4);  // "Biomasse"
    EXPECT_EQ(pre.txtFattoreEmissioneCO2->text(), Locale(0.0, "0.0000"));
    EXPECT_EQ(pre.txtFattoreConversioneEP->text(), Locale(0.0, "0.0000"));
    EXPECT_TRUE(pre.Apply());
}

TEST(FrmGeneratoreRendPrecalcolati, Intervalli)
{
    struct Caso {
        const char* campo;
        double valore;
        bool valido;
    };
    // The cases sit on both sides of each limit: a power of 99999 passes and 100000 does not, an
    // efficiency of 150 passes and 150.01 does not. Zero is refused for the power but allowed for
    // the auxiliary power and the emission factor.
    const Caso casi[] = {
        {"Pn", 99999, true},   {"Pn", 0, false},    {"Pn", 100000, false},
        {"R100", 150, true},   {"R100", 150.01, false},
        {"Aux", 0, true},      {"CO2", 0, true},    {"CO2", 1, true},        {"CO2", 1.0001, false},
    };
    for (const Caso& k : casi) {
        Prova p;
        frmGeneratoreRendPrecalcolati& pre = p.Caldaia(0);
        const QString nome = QString::fromLatin1(k.campo);
        // A name other than the first three falls through to the emission factor, so a new field
        // in the table needs its own branch here.
        CasellaNumerica* campo = nome == "Pn"     ? pre.txtPotenzaNominale
                                 : nome == "R100" ? pre.txtRendimento100
                                 : nome == "Aux"  ? pre.txtPotAuxPn
                                                  : pre.txtFattoreEmissioneCO2;
        campo->setText(N(k.valore));
        // Counted after the text is set, so the count covers the check alone.
        const int prima = p.Messaggi();
        // ValidateField returns true when the value is refused, hence the negation.
        EXPECT_EQ(pre.Verificatore().ValidateField(campo), !k.valido) << k.campo << " " << k.valore;
        if (!k.valido) {
            EXPECT_EQ(p.Ultimo(), MessaggioDi(pre, campo, 2)) << k.campo;
        } else {
            EXPECT_EQ(p.Messaggi(), prima);
        }
    }
}

TEST(FrmGeneratoreRendPrecalcolati, ValoreScelto)
{
    Prova p;
    frmGeneratoreRendPrecalcolati& pre = p.Caldaia(0);
    // The picked value arrives as one text with the number in front. Just that number, read with
    // its decimal comma, ends in the box, shown with four decimals.
    pre.Prospetto_RitornaRisultato(pre.txtFattoreConversioneEP, QStringLiteral("2,174?vlx?Energia elettrica"));
    EXPECT_EQ(pre.txtFattoreConversioneEP->text(), Locale(2.174, "0.0000"));
}

TEST(FrmGeneratoreRendPrecalcolati, AzzeraLasciaTreBlocchiVuoti)
{
    Prova p;
    frmGeneratoreRendPrecalcolati& pre = p.Caldaia(2);
    // Ticked to show that the reset leaves this box as it was, unlike the fields checked around
    // it.
    pre.ckPompaPrimaria->setChecked(true);
    pre.ResetForm();
    EXPECT_TRUE(pre.txtDescrizione->text().isEmpty());
    EXPECT_EQ(pre.cmbTipoGeneratore->currentIndex(), -1);
    EXPECT_TRUE(pre.txtPotenzaNominale->text().isEmpty());
    EXPECT_EQ(pre.TDBtipoCombustibile->currentIndex(), -1);
    EXPECT_TRUE(pre.FrameFattoriCorrezione->isHidden());
    EXPECT_TRUE(pre.FrameNote->isHidden());
    EXPECT_FALSE(pre.FrameDatiGenerali->isHidden());
    EXPECT_TRUE(pre.ckPompaPrimaria->isChecked());
    // With no class chosen the efficiency boxes are arranged as for a water class.
    EXPECT_TRUE(pre.txtRendimento100->isEnabled());
    EXPECT_FALSE(pre.txtRendimentoCombustioneGeneratore->isEnabled());
}

// --- Heat pump ----------------------------------------------------------------------------

TEST(FrmPompaCalore, EnergiaESorgente)
{
    Prova p;
    frmPompaCalore& pdc = p.PompaElettrica(p.riscaldamento);
    EXPECT_TRUE(pdc.FrameCombustibile->isHidden());
    // Accepted as PompaElettrica leaves it, which makes the page a good starting point: each
    // refusal below comes from the change just before it.
    EXPECT_TRUE(pdc.Apply());  // electricity needs no fuel
    // The other energy opens the fuel block, and the fuel becomes mandatory at once.
    pdc.cmbTipoEnergia->setCurrentIndex(1);
    EXPECT_FALSE(pdc.FrameCombustibile->isHidden());
    EXPECT_TRUE(pdc.cmbTipoCombustibile->isEnabled());
    EXPECT_FALSE(pdc.Apply());
    EXPECT_EQ(p.Ultimo(), MessaggioDi(pdc, pdc.cmbTipoCombustibile, 1));
    pdc.cmbTipoCombustibile->setCurrentIndex(0);
    pdc.txtFattoreEmissioneCO2->setText(N(0.2));
    EXPECT_TRUE(pdc.Apply());
    // Back to electricity: fuel and factor go.
    pdc.cmbTipoEnergia->setCurrentIndex(0);
    EXPECT_EQ(pdc.cmbTipoCombustibile->currentIndex(), -1);
    EXPECT_TRUE(pdc.txtFattoreEmissioneCO2->text().isEmpty());
    EXPECT_FALSE(pdc.cmbTipoCombustibile->isEnabled());
    // A constant source: no reference temperature, never tested.
    pdc.cmbTipoSorgenteEsterna->setCurrentIndex(0);
    EXPECT_TRUE(pdc.txtTemperaturaRiferimento->text().isEmpty());
    EXPECT_FALSE(pdc.txtTemperaturaRiferimento->isEnabled());
    EXPECT_TRUE(pdc.Apply());
    // The 7 typed earlier was dropped by the constant source and does not return, so the same
    // source as at the start now fails for want of a temperature.
    pdc.cmbTipoSorgenteEsterna->setCurrentIndex(1);
    EXPECT_FALSE(pdc.Apply());
    EXPECT_EQ(p.Ultimo(), MessaggioDi(pdc, pdc.txtTemperaturaRiferimento, 1));
}

TEST(FrmPompaCalore, Intervalli)
{
    struct Caso {
        const char* campo;
        double valore;
        bool valido;
    };
    // The upper limit of the reference temperature is itself refused: 99.99 passes, 100 does not.
    // Zero is refused for the three fields.
    const Caso casi[] = {
        {"Tref", 0, false}, {"Tref", 100, false}, {"Tref", 99.99, true},
        {"Cop", 10, true},  {"Cop", 0, false},    {"Pn", 9999999, true}, {"Pn", 0, false},
    };
    for (const Caso& k : casi) {
        Prova p;
        frmPompaCalore& pdc = p.PompaElettrica(p.riscaldamento);
        const QString nome = QString::fromLatin1(k.campo);
        CasellaNumerica* campo = nome == "Tref" ? pdc.txtTemperaturaRiferimento
                                 : nome == "Cop" ? pdc.txtCop
                                                 : pdc.txtPotenzaTermicaResa;
        campo->setText(N(k.valore));
        // True means refused, as on the precalculated page.
        EXPECT_EQ(pdc.Verificatore().ValidateField(campo), !k.valido) << k.campo << " " << k.valore;
        if (!k.valido) {
            EXPECT_EQ(p.Ultimo(), MessaggioDi(pdc, campo, 2)) << k.campo;
        }
    }
}

TEST(FrmPompaCalore, StatoDaEVersoLeCaselle)
{
    Prova p;
    frmPompaCalore& pdc = p.PompaElettrica(p.riscaldamento);
    pdc.cmbTipoEnergia->setCurrentIndex(1);
    pdc.cmbTipoCombustibile->setCurrentIndex(2);
    pdc.txtFattoreEmissioneCO2->setText(N(0.2642));
    p.riscaldamento.ScriviStato();
    // A copy, so that the reset and the later writes to the state cannot alter the record used as
    // the expectation.
    const PaginaPompaCalore scritto = p.stato.Riscaldamento.PompaCalore;
    EXPECT_EQ(scritto.TipoEnergia, 1);
    EXPECT_EQ(scritto.TipoCombustibile, 2);
    EXPECT_EQ(scritto.Tref, 7.0);
    pdc.ResetForm();
    EXPECT_TRUE(pdc.txtDescrizione->text().isEmpty());
    // The reset leaves no source chosen, and without one the temperature box is closed.
    EXPECT_FALSE(pdc.txtTemperaturaRiferimento->isEnabled());
    p.stato.Riscaldamento.PompaCalore = scritto;
    p.riscaldamento.LeggiStato();
    EXPECT_EQ(pdc.txtDescrizione->text(), QStringLiteral("PdC"));
    EXPECT_EQ(pdc.txtTemperaturaRiferimento->text(), Locale(7, "0.00"));
    EXPECT_EQ(pdc.txtFattoreEmissioneCO2->text(), Locale(0.2642, "0.0000"));
    EXPECT_FALSE(pdc.FrameCombustibile->isHidden());
    p.riscaldamento.ScriviStato();
    // Reading the record into the boxes and writing it back must give an equal record, so the box
    // formats may not lose digits: 0.2642 needs its four decimals.
    EXPECT_EQ(p.stato.Riscaldamento.PompaCalore, scritto);
}

// Pictures of the two generator pages, for a look under a real display
// server; runs only when BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1400x900x24" \
//       test_input --gtest_filter='SchermateGeneratori.*'
TEST(SchermateGeneratori, RiscaldamentoEACS)
{
    // Without the variable the test is skipped rather than passed, so ordinary runs neither open
    // windows nor write files.
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    Prova p;
    p.Caldaia(4);
    frmGeneratoreRendPrecalcolati& pre = p.Precalcolati(p.riscaldamento);
    pre.txtDescrizione->setText(QStringLiteral("Caldaia a basamento con bruciatore modulante"));
    pre.txtPotenzaNominale->setText(Locale(34.8, "0.00"));
    pre.cmbRapportoPotenze->setCurrentIndex(1);
    pre.ckF4->setChecked(true);
    emit pre.btnCalcPotAux->Click();
    p.riscaldamento.ckACS->setChecked(true);
    frmPompaCalore& pdc = p.PompaElettrica(p.acs);
    pdc.txtDescrizione->setText(QStringLiteral("Pompa di calore aria-acqua per acqua calda sanitaria"));
    pdc.cmbTipoEnergia->setCurrentIndex(1);
    pdc.cmbTipoCombustibile->setCurrentIndex(0);
    pdc.txtFattoreEmissioneCO2->setText(Locale(0.1998, "0.0000"));
    // The pairs name the base page type explicitly, so both hosts go through one loop; the second
    // member becomes the file name.
    for (auto [pagina, nome] : {std::pair<PaginaInput*, const char*>{&p.riscaldamento, "frmGeneratoreRiscaldamento"},
                                std::pair<PaginaInput*, const char*>{&p.acs, "frmGeneratoreACS"}}) {
        pagina->resize(1400, 900);
        MostraAttiva(*pagina);
        // Leaves the event loop time to lay out and paint the window before it is grabbed.
        QTest::qWait(100);
        EXPECT_TRUE(pagina->grab().save(cartella + u'/' + QString::fromLatin1(nome) + QStringLiteral(".png")));
        // Hidden before the next host is shown, so the two windows do not overlap or compete for
        // activation.
        pagina->hide();
    }
}
