// The analytic method's formulas against hand values, its option lists, and
// the reactions of the analytic page's choices on the page state.

#include "document/pagine/impianto_generatore.h"
#include "document/pagine/impianto_liste.h"
#include "document/pagine/metodo_analitico.h"
#include "document/sezioni/impianto_generatore.h"
#include "xml/xml_node.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace metodoAnalitico;

namespace {

// One row of the formula table. The result is already computed when the row is built, so the loop
// that checks the rows just compares two floats and prints the name of a row that differs.
struct CasoFormula {
    const char* nome;
    float ottenuto;
    float atteso;
};

} // namespace

// EXPECT_FLOAT_EQ allows a few units in the last place, so the expected figures hold only if the
// functions round their results. For casing class 3 at 24 kW, 8.36 - 2.2 x log10(24) is about
// 5.324 and the row expects 5.32. Zero power and a choice outside the list must give 0 rather than
// an infinite logarithm or a stray coefficient.
TEST(MetodoAnalitico, FormuleControValoriAMano)
{
    // Both variables go to the minimum-power rows by reference. With the fan at -1 those calls
    // leave them as they are, so the rows do not influence one another.
    int ventilatore = -1;
    CampoNumero wbrMin;
    // Minimum power is a share of the 24 kW heat input: 30 % for gas (7.2) and 50 % for liquid
    // fuel (12). The auxiliaries rows then start from that 7.2, not from 24. The two class 3 rows
    // at 6250 and 6400 kW stand on either side of the point where the logarithm would take the
    // loss below zero: 0.01 is still positive, then the result is held at 0.
    const CasoFormula casi[] = {
        {"Waf 24", CalcolaPotenzaWaf(24.0f), 0.148f},
        {"Waf 0", CalcolaPotenzaWaf(0.0f), 0.100f},
        {"Wbr atmosferico", CalcolaPotenzaWbr(0, 24.0f), 0.044f},
        {"Wbr aria soffiata", CalcolaPotenzaWbr(1, 24.0f), 0.207f},
        {"Wbr nessun tipo", CalcolaPotenzaWbr(-1, 24.0f), 0.0f},
        {"Wbr tipo fuori lista", CalcolaPotenzaWbr(2, 24.0f), 0.0f},
        {"Wbr potenza 0", CalcolaPotenzaWbr(0, 0.0f), 0.0f},
        {"mantello 0", CalcolaPerditeMantello(0, 24.0f), 1.11f},
        {"mantello 1", CalcolaPerditeMantello(1, 24.0f), 2.24f},
        {"mantello 2", CalcolaPerditeMantello(2, 24.0f), 4.47f},
        {"mantello 3", CalcolaPerditeMantello(3, 24.0f), 5.32f},
        {"mantello 4", CalcolaPerditeMantello(4, 24.0f), 6.71f},
        {"mantello classe 5", CalcolaPerditeMantello(5, 24.0f), 0.0f},
        {"mantello potenza 0", CalcolaPerditeMantello(0, 0.0f), 0.0f},
        {"mantello classe 3 a 6400 kW", CalcolaPerditeMantello(3, 6400.0f), 0.0f},
        {"mantello classe 3 a 6250 kW", CalcolaPerditeMantello(3, 6250.0f), 0.01f},
        {"minima gas", CalcolaPotenzaMinimaFocolare(0, 24.0f, ventilatore, wbrMin), 7.2f},
        {"minima liquido", CalcolaPotenzaMinimaFocolare(1, 24.0f, ventilatore, wbrMin), 12.0f},
        {"minima potenza 0", CalcolaPotenzaMinimaFocolare(0, 0.0f, ventilatore, wbrMin), 0.0f},
        {"ausiliari minima 0", CalcolaPotenzaAusiliariMinima(0, 7.2f), 0.01f},
        {"ausiliari minima 1", CalcolaPotenzaAusiliariMinima(1, 7.2f), 0.02f},
        {"ausiliari minima 2", CalcolaPotenzaAusiliariMinima(2, 7.2f), 0.03f},
        {"ausiliari minima 3", CalcolaPotenzaAusiliariMinima(3, 7.2f), 0.14f},
        {"ausiliari minima tipo 4", CalcolaPotenzaAusiliariMinima(4, 7.2f), 0.0f},
        {"ausiliari potenza 0", CalcolaPotenzaAusiliariMinima(0, 0.0f), 0.0f},
    };
    for (const CasoFormula& c : casi)
        EXPECT_FLOAT_EQ(c.ottenuto, c.atteso) << c.nome;
    // Class 3 turns to 0 at 10^(8.36/2.2), about 6 310 kW; the others later.
    EXPECT_GT(CalcolaPerditeMantello(0, 7000.0f), 0.0f);
    // Class 0 falls more slowly than class 3, so it is still above 0 at 7000 kW and reaches 0 by
    // 8400 kW.
    EXPECT_FLOAT_EQ(CalcolaPerditeMantello(0, 8400.0f), 0.0f);
}

// CalcolaPotenzaMinimaFocolare returns the minimum power and may also rewrite its last two
// arguments. The cases share the same variables, so each one sets just what it needs and relies on
// what the case before left behind.
TEST(MetodoAnalitico, PotenzaMinimaEVentilatore)
{
    // No burner fuel: fan cleared, Wbr,min 0.
    int ventilatore = 2;
    // Starts from a value that is not 0, so the check below proves that the call overwrites it.
    CampoNumero wbrMin = 5.0;
    EXPECT_EQ(CalcolaPotenzaMinimaFocolare(-1, 24.0f, ventilatore, wbrMin), 0.0f);
    EXPECT_EQ(ventilatore, -1);
    // This is a field holding 0, not an empty one. The page reaction to clearing the same list
    // behaves differently and leaves its boxes empty.
    EXPECT_EQ(wbrMin, CampoNumero(0.0));
    // A fuel with a fan: Wbr,min from the result.
    ventilatore = 3;
    EXPECT_FLOAT_EQ(CalcolaPotenzaMinimaFocolare(1, 24.0f, ventilatore, wbrMin), 12.0f);
    // The auxiliaries are worked out from the 12 kW minimum just returned, not from the 24 kW
    // passed in: fan row 3 gives 0.14 at 7.2 kW and 0.24 at 12 kW.
    EXPECT_EQ(wbrMin, CampoNumero(0.24));
    // A fuel without a fan: Wbr,min kept.
    ventilatore = -1;
    wbrMin = 0.5;
    EXPECT_FLOAT_EQ(CalcolaPotenzaMinimaFocolare(0, 24.0f, ventilatore, wbrMin), 7.2f);
    EXPECT_EQ(wbrMin, CampoNumero(0.5));
    // A type outside the list touches nothing.
    ventilatore = 1;
    EXPECT_EQ(CalcolaPotenzaMinimaFocolare(2, 24.0f, ventilatore, wbrMin), 0.0f);
    EXPECT_EQ(ventilatore, 1);
    // Still the 0.5 of the previous case: an unknown type returns 0 without clearing the fan,
    // unlike type -1, which resets both arguments.
    EXPECT_EQ(wbrMin, CampoNumero(0.5));
    // A Wbr,min written as its plain text, not 0.0099999998.
    EXPECT_EQ(Numero(0.01f), 0.01);
}

// The rows sit on the edges of the steps. For the minimum-power function with pmin at 106, pn at
// 106 still gives 5 while 105.9 gives 20; for the nominal one with pmin at 102, pn at 102 gives 20
// and 101.9 gives 60. The rows with a 0 argument expect 0 instead of a step.
TEST(MetodoAnalitico, DifferenzeFumiAcqua)
{
    struct Caso {
        float pmin, pn, atteso;
        // Picks the function under test: true for DifferenzaFumiAcquaPmin, false for
        // DifferenzaFumiAcquaPn. Both take the arguments in the same order, pmin first.
        bool minima;
    };
    const Caso casi[] = {
        {107.0f, 98.0f, 5.0f, true},    {106.0f, 106.0f, 5.0f, true}, {106.0f, 105.9f, 20.0f, true},
        {106.0f, 0.0f, 0.0f, true},     {103.0f, 99.0f, 20.0f, false}, {102.0f, 102.0f, 20.0f, false},
        {102.0f, 101.9f, 60.0f, false}, {0.0f, 99.0f, 0.0f, false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(c.minima ? DifferenzaFumiAcquaPmin(c.pmin, c.pn) : DifferenzaFumiAcquaPn(c.pmin, c.pn), c.atteso)
            << c.pmin << " / " << c.pn;
}

// Order matters as much as wording, because the page keeps a choice as its position in the list:
// entry 3 of the B.20 list is the condensing boiler that ticks condensing operation. Spacing
// counts too, so the double blank in the second B.19 entry has to stay.
TEST(MetodoAnalitico, ListeByteAByte)
{
    using namespace ListeImpianto;
    const std::pair<const QStringList&, QStringList> liste[] = {
        {ListaFunzionamentoGeneratore(), {"Monostadio", "Multistadio o Modulante", "Modulare"}},
        {ListaTipologiaGeneratore(), {"Generatore a parete /alluminio", "Acciaio", "Ghisa"}},
        {ListaIsolamentoMantello(),
         {"Generatore alto rendimento, ben isolato", "Generatore ben isolato e mantenuto",
          "Generatore vecchio, isolamento medio", "Generatore vecchio, isolamento scadente", "Generatore non isolato"}},
        {ListaUbicazioneGeneratore(),
         {"Entro lo spazio riscaldato", "Tipo B installato entro lo spazio riscaldato", "In centrale termica",
          "All'aperto"}},
        {ListaCircolazioneAcquaInCaldaia(),
         {"Circolazione permanente di acqua in caldaia",
          "Interruzione della circolazione in caldaia a temperatura ambiente raggiunta"}},
        {ListaTipiBruciatore(),
         {"Bruciatore ad aria soffiata con chiusura dell'aria comburente all'arresto",
          "Bruciatore soffiato a premiscelazione totale", "Generatore con scarico a parete",
          "Bruciatore ad aria soffiata senza chiusura dell'aria comburente all'arresto",
          "Bruciatore atmosferico a gas"}},
        {ListaCombustibili(), {"Gas naturale", "GPL", "Gasolio", "Olio Combustibile", "Biomasse"}},
        {ListaCombustibiliCondensazione(), {"Gas G20", "Propano", "Butano", "Gasolio"}},
        {ListaAltezzeCamino(), {"Altezza inferiore ai 10 m", "Altezza superiore ai 10 m"}},
        {ListaTipiApparecchio(),
         {"Generatore con bruciatore atmosferico", "Generatore con bruciatore ad aria soffiata"}},
        {ListaSistemiModulari(),
         {"Senza intercettazione idraulica di moduli",
          "Con intercettazione idraulica dei moduli ed inserimento del minimo numero possibile di moduli",
          "Con intercettazione idraulica dei moduli ed inserimento del massimo numero possibile di moduli"}},
        {ListaOriginiDatiGeneratore(),
         {"Dichiarazione del costruttore", "Rilevamento in opera", "Specifica tecnica (UNI/TS 11300-2:2008)"}},
        {ListaTipiCaldaia(),
         {"Generatore Atmosferico tipo B", "Generatore di tipo C11 (tiraggio forzato)",
          "Caldaia a gas con bruciatore ad aria soffiata",
          "Caldaia a gasolio/biodiesel con bruciatore ad aria soffiata"}},
        {ListaProspettoB19(), {"Con bruciatore di gas", "Con bruciatore  di combustibile liquido"}},
        {ListaProspettoB20(),
         {"Generatore atmosferico tipo B", "Generatore di tipo C11 (tiraggio forzato)",
          "Caldaia a gas con bruciatore ad aria soffiata", "Caldaia a condensazione",
          "Caldaia a gasolio/biodiesel con bruciatore ad aria soffiata"}},
        {ListaProspettoB21(),
         {"Ventilatore aria comburente ed ausiliari bruciatore (gas)",
          "Ventilatore aria comburente ed ausiliari bruciatore (gasolio)",
          "Ventilatore aria comburente ed ausiliari bruciatore (olio combustibile), senza riscaldatore",
          "Ventilatore aria comburente ed ausiliari bruciatore (olio combustibile), con riscaldatore"}},
        {ListaModulazione(), {"Aria e gas", "Solo di gas"}},
    };
    for (const auto& [lista, attesa] : liste)
        EXPECT_EQ(lista, attesa);
}

// --- Reactions --------------------------------------------------------------------------

namespace {

// Builds a page through the same reactions a user would trigger. The 24 kW heat input is set
// first, so later choices have a power to derive from; -1 stands for no choice.
PaginaGeneratoreAnalitico Pagina(int tipo, int origine)
{
    PaginaGeneratoreAnalitico p;
    p.PotenzaTermicaFocolare = 24.0;
    CambiaTipoGeneratore(p, tipo);
    CambiaOrigineDati(p, origine);
    return p;
}

} // namespace

TEST(MetodoAnalitico, DisposizionePerOrigineETipo)
{
    // kind, origin -> the blocks shown.
    struct Caso {
        int tipo, origine;
        bool condizioni, tipoCaldaia, aggiuntivi, combo, modulare, fattoreCarico, casella;
    };
    // Kinds 0 to 2 are crossed with origins -1 to 2, plus the untouched page. Test conditions and
    // the condensing box appear once an origin is chosen, and the boiler kind with origin 2. The
    // additional data also need kind 1 or 2, and their lists origin 2 as well. The modular block
    // follows kind 2 even without an origin, and the load factor needs kind 0 with origin 1.
    const Caso casi[] = {
        {-1, -1, false, false, false, false, false, false, false},
        {0, -1, false, false, false, false, false, false, false},
        {1, -1, false, false, false, false, false, false, false},
        {2, -1, false, false, false, false, true, false, false},
        {0, 0, true, false, false, false, false, false, true},
        {0, 1, true, false, false, false, false, true, true},
        {0, 2, true, true, false, false, false, false, true},
        {1, 0, true, false, true, false, false, false, true},
        {1, 1, true, false, true, false, false, false, true},
        {1, 2, true, true, true, true, false, false, true},
        {2, 0, true, false, true, false, true, false, true},
        {2, 1, true, false, true, false, true, false, true},
        {2, 2, true, true, true, true, true, false, true},
    };
    for (const Caso& c : casi) {
        const Disposizione d = DisposizioneDi(Pagina(c.tipo, c.origine));
        SCOPED_TRACE(testing::Message() << "tipo " << c.tipo << " origine " << c.origine);
        EXPECT_EQ(d.OrigineDatiAbilitata, c.tipo >= 0);
        EXPECT_EQ(d.CondizioniDiProva, c.condizioni);
        EXPECT_EQ(d.TipoCaldaia, c.tipoCaldaia);
        // Typed values and lists exclude each other. For kind 0 with origin 2 the conditions are
        // shown but the boiler kind list supplies the values, so nothing is typed; with origin 0
        // the same boxes are open for typing.
        EXPECT_EQ(d.ValoriProvaDigitati, c.condizioni && !c.tipoCaldaia);
        EXPECT_EQ(d.DatiAggiuntivi, c.aggiuntivi);
        EXPECT_EQ(d.ComboAggiuntivi, c.combo);
        EXPECT_EQ(d.DatiAggiuntiviDigitati, c.aggiuntivi && !c.combo);
        EXPECT_EQ(d.Modulare, c.modulare);
        EXPECT_EQ(d.FattoreCarico, c.fattoreCarico);
        EXPECT_EQ(d.CasellaCondensazione, c.casella);
    }
}

// Changing the origin must not carry figures from one source over to another. Going to origin 2
// drops what was typed and writes the standard test conditions; going back to origin 0 empties
// those conditions and the choices made from the lists.
TEST(MetodoAnalitico, OrigineSpecificaTecnicaEPoiDichiarazione)
{
    PaginaGeneratoreAnalitico p = Pagina(1, 0);
    p.P1chon = 9.0;
    p.O2flDryMin = 4.0;
    CambiaOrigineDati(p, 2);
    EXPECT_FALSE(p.P1chon);
    EXPECT_FALSE(p.P1gnenv);
    EXPECT_FALSE(p.O2flDryMin);
    EXPECT_EQ(p.TemperaturaAmbienteTest, CampoNumero(20.0));
    EXPECT_EQ(p.TemperaturaGeneratoreTest, CampoNumero(70.0));
    EXPECT_EQ(p.O2flDry, CampoNumero(6.0));
    EXPECT_EQ(p.Humair, CampoNumero(50.0));
    EXPECT_EQ(p.Humfl, CampoNumero(100.0));
    // Fill the seven lists, then back to the manufacturer's data.
    CambiaTipoCaldaia(p, 0);
    CambiaIsolamento(p, 0);
    // Burner before chimney and B.19 before B.21: burner 0 clears the chimney choice, and the fan
    // list opens once B.19 has a row.
    CambiaTipoBruciatore(p, 3);
    CambiaAltezzaCamino(p, 1);
    CambiaProspettoB19(p, 0);
    CambiaProspettoB20(p, 0);
    CambiaProspettoB21(p, 0);
    CambiaOrigineDati(p, 0);
    for (int i : {p.TipoCaldaia, p.TipoIsolamento, p.TipoBruciatore, p.AltezzaCamino, p.ProspettoB19, p.ProspettoB20,
                  p.ProspettoB21})
        EXPECT_EQ(i, -1);
    // Empty, not 0: the user has to type the maker's figures, and a 0 would look like a declared
    // value.
    for (const CampoNumero* c : {&p.P1chon, &p.P1gnenv, &p.P1choff, &p.TemperaturaAmbienteTest,
                                 &p.TemperaturaGeneratoreTest, &p.PcnMin, &p.P1chonmin, &p.Wbrmin, &p.O2flDry})
        EXPECT_FALSE(*c);
}

// Leaving the single-stage kind must also drop the tick, not just hide its box, or a setting no
// longer visible would stay in the page.
TEST(MetodoAnalitico, FattoreDiCaricoSoloMonostadioRilevato)
{
    PaginaGeneratoreAnalitico p = Pagina(0, 1);
    p.FattoreCaricoImpostato = true;
    EXPECT_TRUE(DisposizioneDi(p).FattoreCarico);
    CambiaTipoGeneratore(p, 1);
    EXPECT_FALSE(p.FattoreCaricoImpostato);
    EXPECT_FALSE(DisposizioneDi(p).FattoreCarico);
}

TEST(MetodoAnalitico, ValoriDiPredefinitiDelleScelte)
{
    // Origin 2 is needed here because the lists fill the figures under it. The steps build on one
    // another, so moving one changes the values expected after it.
    PaginaGeneratoreAnalitico p = Pagina(1, 2);
    // Boiler kind, burner and chimney.
    CambiaTipoCaldaia(p, 0);
    EXPECT_EQ(p.P1chon, CampoNumero(12.0));
    CambiaTipoCaldaia(p, 2);
    EXPECT_EQ(p.P1chon, CampoNumero(10.0));
    p.P1choff = 3.0;
    // Burner 3 has no loss of its own until a chimney height is chosen, so the 3.0 set by hand
    // survives. Chimney 1 then gives 1.2, and moving to burner 4 gives 1.6 at once, without
    // choosing the height again.
    CambiaTipoBruciatore(p, 3);
    EXPECT_EQ(p.P1choff, CampoNumero(3.0));
    CambiaAltezzaCamino(p, 1);
    EXPECT_EQ(p.P1choff, CampoNumero(1.2));
    CambiaTipoBruciatore(p, 4);
    EXPECT_EQ(p.P1choff, CampoNumero(1.6));
    // Burner 0 does not depend on the chimney: it gives 0.2 directly, clears the height and
    // disables its list.
    CambiaTipoBruciatore(p, 0);
    EXPECT_EQ(p.P1choff, CampoNumero(0.2));
    EXPECT_EQ(p.AltezzaCamino, -1);
    EXPECT_FALSE(DisposizioneDi(p).AltezzaCaminoAbilitata);
    // Insulation, only with origin 2.
    CambiaIsolamento(p, 4);
    EXPECT_EQ(p.P1gnenv, CampoNumero(6.71));
    // With the maker's data the insulation choice is accepted but must not write a loss, since
    // that box belongs to the user.
    PaginaGeneratoreAnalitico q = Pagina(1, 0);
    CambiaIsolamento(q, 4);
    EXPECT_FALSE(q.P1gnenv);
    // Modulation.
    CambiaModulazione(p, 1);
    EXPECT_EQ(p.O2flDryMin, CampoNumero(15.0));
    // B.19 then B.21, and B.19 cleared.
    CambiaProspettoB19(p, 0);
    EXPECT_EQ(p.PcnMin, CampoNumero(7.2));
    EXPECT_TRUE(DisposizioneDi(p).VentilatoreAbilitato);
    CambiaProspettoB21(p, 0);
    EXPECT_EQ(p.Wbrmin, CampoNumero(0.01));
    // Liquid fuel raises the minimum power from 7.2 to 12 kW, and fan row 3 at 12 kW gives 0.24,
    // the same figure as in the formula test.
    CambiaProspettoB19(p, 1);
    CambiaProspettoB21(p, 3);
    EXPECT_EQ(p.Wbrmin, CampoNumero(0.24));
    // No table row: no figures, empty boxes rather than 0.
    CambiaProspettoB19(p, -1);
    // The fan choice goes with B.19, since its auxiliaries have no minimum power to be worked out
    // from.
    EXPECT_EQ(p.ProspettoB21, -1);
    EXPECT_FALSE(p.Wbrmin);
    EXPECT_FALSE(p.PcnMin);
    EXPECT_FALSE(DisposizioneDi(p).VentilatoreAbilitato);
    // B.20: a condensing boiler ticks condensing operation.
    CambiaProspettoB20(p, 3);
    EXPECT_EQ(p.P1chonmin, CampoNumero(5.0));
    // Replaces the 70 degrees written by origin 2, so the test temperature depends on B.20 being
    // chosen after the origin.
    EXPECT_EQ(p.TemperaturaGeneratoreTest, CampoNumero(50.0));
    EXPECT_TRUE(p.Condensazione);
    EXPECT_TRUE(DisposizioneDi(p).ModulazioneAbilitata);
    EXPECT_FALSE(DisposizioneDi(p).OssigenoUmiditaDigitati);
    // Condensing fuel, stored as shown.
    CambiaCombustibileCondensazione(p, 1);
    EXPECT_EQ(p.PotereCalorificoInferiore, CampoNumero(28.99));
    EXPECT_EQ(p.VolumeAriaStechiometrica, CampoNumero(23.8));
    EXPECT_EQ(p.ProduzioneVaporAcqua, CampoNumero(3.3));
}

TEST(MetodoAnalitico, AusiliariEValoriDerivatiDallaPotenza)
{
    PaginaGeneratoreAnalitico p = Pagina(1, 2);
    // Declared by the maker: to type, empty until then.
    CambiaOrigineEnergiaAusiliaria(p, 0);
    EXPECT_FALSE(p.Wbr);
    EXPECT_FALSE(p.Waf);
    EXPECT_TRUE(DisposizioneDi(p).AusiliariDigitati);
    // The heat input is already 24 kW, so choosing the origin is enough to derive Waf: 0.100 +
    // 0.002 x 24 = 0.148. Wbr has to wait for the appliance type.
    CambiaOrigineEnergiaAusiliaria(p, 2);
    EXPECT_EQ(p.Waf, CampoNumero(0.148));
    EXPECT_FALSE(DisposizioneDi(p).AusiliariDigitati);
    CambiaTipoApparecchio(p, 1);
    EXPECT_EQ(p.Wbr, CampoNumero(0.207));

    // Leaving the heat input with a new value derives again.
    CambiaIsolamento(p, 0);
    CambiaProspettoB19(p, 0);
    CambiaProspettoB21(p, 0);
    p.PotenzaTermicaFocolare = 48.0;
    // Setting the field alone derives nothing; the exit reaction does. From 24 to 48 kW, Waf
    // becomes 0.100 + 0.002 x 48 = 0.196 and the gas minimum 0.3 x 48 = 14.4. Wbr,min then follows
    // that new minimum, and the casing loss falls from 1.11 to 0.98. The reference was still
    // empty, so it takes 48.
    EsciDaPotenzaFocolare(p);
    EXPECT_EQ(p.PotenzaTermicaRiferimento, CampoNumero(48.0));
    EXPECT_EQ(p.Waf, CampoNumero(0.196));
    EXPECT_EQ(p.PcnMin, CampoNumero(14.4));
    EXPECT_EQ(p.Wbrmin, CampoNumero(0.03));
    EXPECT_EQ(p.P1gnenv, CampoNumero(0.98));
    // A reference already typed stays.
    p.PotenzaTermicaFocolare = 24.0;
    EsciDaPotenzaFocolare(p);
    EXPECT_EQ(p.PotenzaTermicaRiferimento, CampoNumero(48.0));
    // After a reset only the reference follows the heat input.
    p.ResetForm(false);
    p.PotenzaTermicaFocolare = 24.0;
    EsciDaPotenzaFocolare(p);
    // Comparing whole pages shows that no earlier choice survived the reset: one left behind would
    // have derived its figure again from the 24 kW.
    PaginaGeneratoreAnalitico atteso;
    atteso.PotenzaTermicaFocolare = 24.0;
    atteso.PotenzaTermicaRiferimento = 24.0;
    EXPECT_EQ(p, atteso);
}

// A condensing generator's combustion data, which the calculation reads,
// survive a save and a reopening (a project saved again keeps them).
TEST(MetodoAnalitico, IDatiDiCombustioneTornanoDalFile)
{
    PaginaGeneratoreAnalitico p;
    CambiaTipoGeneratore(p, 0);
    CambiaOrigineDati(p, 2);
    // Condensing operation comes before the modulation and the fuel, which describe a condensing
    // generator.
    CambiaCondensazione(p, true);
    CambiaModulazione(p, 0);
    CambiaCombustibileCondensazione(p, 2);
    const XmlNode ruolo = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
    XMLGeneratore::ScriviCalcoloAnalitico(p, ruolo);
    // A fresh page, so the figures checked below can come only from the node just written.
    PaginaGeneratoreAnalitico letta;
    Sezioni::EsitoLettura esito(QStringLiteral("Generatore"));
    XMLGeneratore::LeggiCalcoloAnalitico(letta, ruolo, esito);
    EXPECT_TRUE(esito.Riuscita()) << esito.Messaggio().toStdString();
    EXPECT_EQ(letta.PotereCalorificoInferiore, CampoNumero(36.78));
    EXPECT_EQ(letta.VolumeAriaStechiometrica, CampoNumero(30.94));
    EXPECT_EQ(letta.VolumeFumiSecchi, CampoNumero(28.44));
    EXPECT_EQ(letta.ProduzioneVaporAcqua, CampoNumero(4.03));
    EXPECT_EQ(letta.Modulazione, 0);
    // Modulation 0 gives 6, where modulation 1 gives 15, so this figure has to agree with the
    // choice read back above.
    EXPECT_EQ(letta.O2flDryMin, CampoNumero(6.0));
}
