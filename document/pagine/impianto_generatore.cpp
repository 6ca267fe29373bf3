/*
 * Holds the blank states of the generator pages and the reactions to their choices.
 * StatoGeneratori resets the two roles and keeps the combined and dedicated ticks exclusive; each
 * role's reset runs down through its method pages to the energy carrier and the water
 * temperatures. The DHW role differs in one point: its directive and analytic pages get manual
 * water temperatures. Choosing a fuel or a generator class overwrites the fields that depend on
 * it, so values typed there earlier are lost.
 */
#include "document/pagine/impianto_generatore.h"

#include <iterator>

// --- Water temperatures ---------------------------------------------------------------

void DatiTemperatureAcqua::Azzera()
{
    *this = DatiTemperatureAcqua{};
    // Position 0 is a real choice in these lists (origin 0 means computed), so the zeroed record
    // needs -1 to say that nothing is chosen.
    Origine = -1;
    TipoRegolazione = -1.0;
    OrigineTemperaturaRete = -1;
    TipoRete = -1;
}

// Touches only the origin and months 1 to 12; element 0 stays unused. The other fields keep their
// values, so the page resets call Azzera first.
void DatiTemperatureAcqua::ImpostaSoloManuale()
{
    Origine = 1;
    for (int m = 1; m <= 12; ++m) {
        TemperatureMandata[static_cast<std::size_t>(m)] = 40.0f;
        TemperatureRitorno[static_cast<std::size_t>(m)] = 15.0f;
    }
}

// --- Energy carrier -------------------------------------------------------------------

void VettoreEnergetico::CambiaCombustibile(int indice)
{
    // One row per fuel, in the order of the fuel list, since the list position is the row index.
    // An empty optional means no figure is supplied, unlike the 0.0 of the last row, which is a
    // value.
    struct Combustibile {
        double ConversioneEP;
        CampoNumero EmissioneCO2;
        const char* Unita;
        CampoNumero PCI;
    };
    // Gas naturale, GPL, Gasolio, Olio Combustibile, Biomasse.
    static const Combustibile tabella[] = {
        {1.0, 0.1998, "Nm³", 9.94},
        {1.0, 0.2254, "Nm³", 28.988},
        {1.0, 0.2642, "kg", 11.87},
        {1.0, std::nullopt, "", std::nullopt},
        {0.0, 0.0, "", std::nullopt},
    };
    // With five rows, -1 and 5 both return here and leave the current carrier intact.
    if (indice < 0 || indice >= static_cast<int>(std::size(tabella)))
        return;
    TipoCombustibile = indice;
    const Combustibile& c = tabella[indice];
    FattoreConversioneEP = c.ConversioneEP;
    // An empty table figure is copied as well: going from position 0 to 3 clears 0.1998 and 9.94
    // instead of leaving the old fuel's numbers behind.
    FattoreEmissioneCO2 = c.EmissioneCO2;
    // The cubic metre unit has a character outside ASCII, so the text is decoded as UTF-8.
    UnitaMisura = QString::fromUtf8(c.Unita);
    PCI = c.PCI;
}

// --- Precalculated efficiencies ---------------------------------------------------------

void PaginaGeneratoreRendPrecalcolati::ResetForm()
{
    const int pompa = PompaPrimaria;
    const bool f1 = F1Abilitato;
    Descrizione.clear();
    TipologiaGeneratore.clear();
    TipoBruciatore.clear();
    FluidoTermovettore.clear();
    PotenzaNominale.reset();
    Rendimento100.reset();
    Rendimento30.reset();
    RendimentoCombustione.reset();
    PotAuxPn.reset();
    Vettore = VettoreEnergetico{};
    TipoGeneratore = -1;
    RapportoPotenze = -1;
    DT = -1;
    TemperaturaRitorno = -1;
    TemperaturaRitornoAbilitata = false;
    F7Abilitato = false;
    // The box ticks and the F1 group's state stay as they were.
    PompaPrimaria = pompa;
    F1Abilitato = f1;
}

// Classes from 6 up use air and the combustion efficiency, lower ones water and the full and part
// load efficiencies; the figures of the other family are emptied. Class 5 gives water,
// "Condensazione", "Aria soffiata", F1 off and F7 on; class 10 gives air and "Condensazione" with
// both groups off.
void PaginaGeneratoreRendPrecalcolati::CambiaTipoGeneratore(int indice)
{
    TipoGeneratore = indice;
    if (indice >= 6) {
        FluidoTermovettore = QStringLiteral("Aria");
        Rendimento100.reset();
        Rendimento30.reset();
    } else {
        FluidoTermovettore = QStringLiteral("Acqua");
        RendimentoCombustione.reset();
    }
    // Outside 0 to 10 the derived texts and group states stay as they were; with -1 the fluid
    // still becomes "Acqua".
    if (indice >= 0 && indice <= 10) {
        const bool condensazione = indice == 5 || indice == 10;
        TipologiaGeneratore = condensazione ? QStringLiteral("Condensazione") : QStringLiteral("Standard");
        TipoBruciatore = indice <= 2 ? QStringLiteral("Atmosferico") : QStringLiteral("Aria soffiata");
        F1Abilitato = indice <= 4;
        F7Abilitato = indice == 5;
        // The F7 group starts with no choice, and the return temperature stays disabled until
        // CambiaDT receives a valid position.
        if (indice == 5) {
            DT = -1;
            TemperaturaRitorno = -1;
            TemperaturaRitornoAbilitata = false;
        }
    }
    // The F1 position refers to a list that depends on the class, so an old position could point
    // to another item. PompaPrimaria is not among the corrections cleared here.
    Antecedente96 = F2 = F2Accumulo = F3 = F4 = F5 = F6 = 0;
    RapportoPotenze = -1;
}

void PaginaGeneratoreRendPrecalcolati::CambiaDT(int indice)
{
    DT = indice;
    TemperaturaRitornoAbilitata = indice >= 0;
}

// --- Directive 92/42 and analytic method ------------------------------------------------

void PaginaGeneratoreDirettiva::ResetForm(bool soloACS)
{
    Descrizione.clear();
    TipoGeneratore = TipoBruciatore = Ubicazione = -1;
    Vettore = VettoreEnergetico{};
    TemperatureAcqua.Azzera();
    // Must follow Azzera, which would wipe the manual origin and the monthly 40 and 15.
    if (soloACS)
        TemperatureAcqua.ImpostaSoloManuale();
    for (CampoNumero* c : {&PotenzaTermicaUtile, &RendPotenzaNominale, &PotenzaUtileIntermedia, &RendPotenzaIntermedia,
                           &FrazionePerditeCaricoNullo, &PerditeCaricoNullo, &PotAuxPn, &PotAuxPint, &PotAuxPo})
        c->reset();
}

void PaginaGeneratoreAnalitico::ResetForm(bool soloACS)
{
    Descrizione.clear();
    // The fields are reset through these pointer lists, so a new member keeps its old value on
    // reset unless it is added to one.
    for (CampoNumero* c : {&PotenzaTermicaFocolare, &PotenzaTermicaRiferimento, &NumeroModuli, &P1chon, &P1gnenv,
                           &P1choff, &TemperaturaAmbienteTest, &TemperaturaGeneratoreTest, &PcnMin, &P1chonmin, &Wbrmin,
                           &RendimentoPmin, &RendimentoPn, &FumiAcquaPmin, &FumiAcquaPn, &O2flDryMin, &O2flDry, &Humair,
                           &Humfl, &PotereCalorificoInferiore, &VolumeAriaStechiometrica, &VolumeFumiSecchi,
                           &ProduzioneVaporAcqua, &Wbr, &Waf})
        c->reset();
    for (int* i : {&Tipologia, &Ubicazione, &CircolazioneAcqua, &TipoGeneratore, &SistemaModulare, &OrigineDati,
                   &TipoCaldaia, &TipoIsolamento, &TipoBruciatore, &AltezzaCamino, &ProspettoB19, &ProspettoB20,
                   &ProspettoB21, &Modulazione, &CombustibileCondensazione, &OrigineDatiEnergiaAusiliaria,
                   &TipoApparecchio})
        *i = -1;
    Vettore = VettoreEnergetico{};
    Condensazione = false;
    FattoreCaricoImpostato = false;
    FattoriCarico.fill(std::nullopt);
    TemperatureAcqua.Azzera();
    if (soloACS)
        TemperatureAcqua.ImpostaSoloManuale();
}

// --- Roles ------------------------------------------------------------------------------

void StatoGeneratori::ResetForm()
{
    CambiaCombinato(false);
    CambiaGeneratoreACSDedicato(false);
    for (PaginaGeneratore* g : {&Riscaldamento, &ACS})
        AzzeraGeneratore(*g);
}

void StatoGeneratori::AzzeraGeneratore(PaginaGeneratore& g)
{
    // The role is recognised by address: only this object's own ACS member counts as DHW, and a
    // copy of it would be reset as a heating generator.
    const bool soloACS = &g == &ACS;
    // The page's own reset keeps its ticks; the plant's starts without them.
    g.RendPrecalcolati = PaginaGeneratoreRendPrecalcolati{};
    g.Direttiva.ResetForm(soloACS);
    g.Analitico.ResetForm(soloACS);
    g.PompaCalore.ResetForm();
    // The analytic page's reset puts its host on the Directive 92/42 method.
    g.MetodoCalcolo = 1;
}

// Unticking does not bring back a dedicated generator that ticking had removed.
void StatoGeneratori::CambiaCombinato(bool combinato)
{
    Combinato = combinato;
    if (combinato)
        GeneratoreACSDedicato = false;
}

void StatoGeneratori::CambiaGeneratoreACSDedicato(bool dedicato)
{
    // While Combinato is set, a request for true is stored as false, so these two setters cannot
    // leave both ticks on.
    GeneratoreACSDedicato = dedicato && !Combinato;
}
