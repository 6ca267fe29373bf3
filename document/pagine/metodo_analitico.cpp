/*
 * Works out the figures of the analytic generator method and keeps the page consistent when a
 * choice changes. The Calcola functions hold the formulas and round their results; the Cambia
 * functions store a choice in the page, then fill or empty the fields that depend on it. Most
 * derived figures rest on the heat input, so a choice made before it is given yields an empty
 * field, and EsciDaPotenzaFocolare works out the dependent figures once the power is entered.
 * DisposizioneDi changes nothing: it reads the page and tells which controls are open.
 */
#include "document/pagine/metodo_analitico.h"

#include "app/testi_numerici.h"
#include "document/pagine/impianto_generatore.h"

#include <cmath>
#include <functional>

namespace metodoAnalitico {

namespace {

// The value written with the pattern and read back.
float Arrotondato(double valore, const char* formato)
{
    // Rounding goes through the written text, so later calculations use the same digits the
    // pattern shows.
    return mGlobal::FormattaNumero(static_cast<float>(valore), formato).toFloat();
}

float Valore(const CampoNumero& c)
{
    return static_cast<float>(CampiNumerici::Valore(c));
}

// A figure worked out from a power (the heat input, the minimum one): none
// while that power is not given, never a 0 nobody typed.
CampoNumero DaPotenza(float potenza, const std::function<float(float)>& calcolo)
{
    // The negated test also catches NaN, which a plain "potenza <= 0" would let through.
    if (!(potenza > 0.0f))
        return CampoNumero();
    return Numero(calcolo(potenza));
}

// A table's figure for a choice not made (-1) is no figure.
void SenzaZero(CampoNumero& c)
{
    // Presence is tested first, since an empty field must not be dereferenced.
    if (c && *c == 0.0)
        c.reset();
}

} // namespace

double Numero(float valore)
{
    return mGlobal::TestoNumero(valore).toDouble();
}

float CalcolaPotenzaWaf(float potenza)
{
    // For 30 this gives (60 + 100) / 1000 = 0.160. There is no test for a missing power, and 0
    // would give 0.100, so the callers here check the power first.
    return Arrotondato((2.0 * static_cast<double>(potenza) + 100.0) / 1000.0, "0.000");
}

float CalcolaPotenzaWbr(std::int16_t tipo, float potenza)
{
    if (!(potenza > 0.0f))
        return 0.0f;
    const double p = potenza;
    double w = 0.0;
    switch (tipo) {
    // The cases follow ListaTipiApparecchio: 0 atmospheric, 1 forced air. For a power of 30 the
    // first gives 44.44 / 1000, rounded to 0.044, and the second about 0.230.
    case 0: w = (0.148 * p + 40.0) / 1000.0; break;
    case 1: w = 45.0 * std::pow(p, 0.48) / 1000.0; break;
    default: return 0.0f;
    }
    return Arrotondato(w, "0.000");
}

float CalcolaPerditeMantello(std::int16_t classe, float potenza)
{
    // Keeps zero and negative powers away from the logarithm below.
    if (!(potenza > 0.0f))
        return 0.0f;
    static constexpr double a[] = {1.72, 3.45, 6.9, 8.36, 10.35};
    static constexpr double b[] = {0.44, 0.88, 1.76, 2.2, 2.64};
    if (classe < 0 || classe > 4)
        return 0.0f;
    // The loss falls as the power grows: class 0 at 100 gives 1.72 - 0.44 * 2 = 0.84.
    double perdite = a[classe] - b[classe] * std::log10(static_cast<double>(potenza));
    // At very large powers the line crosses zero; class 0 at 10000 would give -0.04.
    if (perdite < 0.0)
        perdite = 0.0;
    return Arrotondato(perdite, "0.00");
}

// Returns the minimum power and also writes through its two references. Type -1 clears the fan
// choice and sets its power to 0; a type other than -1, 0 and 1 leaves both untouched. With a
// power of 100, type 0 and fan 1, the result is 30 and wbrMin becomes 30 * 0.003 = 0.09.
float CalcolaPotenzaMinimaFocolare(std::int16_t tipo, float potenza, int& tipoVentilatore, CampoNumero& wbrMin)
{
    float minima = 0.0f;
    switch (tipo) {
    case -1:
        tipoVentilatore = -1;
        wbrMin = 0.0;
        return 0.0f;
    case 0: minima = static_cast<float>(static_cast<double>(potenza) * 0.3); break;
    case 1: minima = static_cast<float>(static_cast<double>(potenza) * 0.5); break;
    default: return 0.0f;
    }
    // With no fan chosen, wbrMin keeps what it held.
    if (tipoVentilatore >= 0)
        wbrMin = Numero(CalcolaPotenzaAusiliariMinima(static_cast<std::int16_t>(tipoVentilatore), minima));
    return minima;
}

float CalcolaPotenzaAusiliariMinima(std::int16_t tipo, float potenzaMinima)
{
    static constexpr double k[] = {0.002, 0.003, 0.004, 0.02};
    if (tipo < 0 || tipo > 3)
        return 0.0f;
    return Arrotondato(static_cast<double>(potenzaMinima) * k[tipo], "0.00");
}

float DifferenzaFumiAcquaPmin(float rendimentoPmin, float rendimentoPn)
{
    // A 0 on either side stands for an efficiency not given, and 0 is returned for "no figure".
    if (rendimentoPmin == 0.0f || rendimentoPn == 0.0f)
        return 0.0f;
    // The limits differ at the edge: exactly 106 counts for rendimentoPn but not for
    // rendimentoPmin.
    return rendimentoPmin > 106.0f || rendimentoPn >= 106.0f ? 5.0f : 20.0f;
}

float DifferenzaFumiAcquaPn(float rendimentoPmin, float rendimentoPn)
{
    if (rendimentoPmin == 0.0f || rendimentoPn == 0.0f)
        return 0.0f;
    return rendimentoPmin > 102.0f || rendimentoPn >= 102.0f ? 20.0f : 60.0f;
}

// --- Reactions --------------------------------------------------------------------------

void CambiaOrigineDati(PaginaGeneratoreAnalitico& p, int indice)
{
    p.OrigineDati = indice;
    // The new origin is stored even when it is outside 0 .. 2, but the other fields then stay as
    // they are.
    if (indice < 0 || indice > 2)
        return;
    // The load factors belong to a single-stage generator measured on site;
    // a new choice starts them unticked.
    if (indice != 1 || p.TipoGeneratore == 0)
        p.FattoreCaricoImpostato = false;
    p.TipoCaldaia = p.TipoIsolamento = p.TipoBruciatore = p.AltezzaCamino = -1;
    for (CampoNumero* c : {&p.P1chon, &p.P1gnenv, &p.P1choff, &p.TemperaturaAmbienteTest, &p.TemperaturaGeneratoreTest,
                           &p.PcnMin, &p.P1chonmin, &p.Wbrmin, &p.O2flDryMin})
        c->reset();
    // Has to follow the clearing loop, which also empties the two test temperatures set here.
    if (indice == 2) {
        // The UNI/TS 11300-2 default test conditions.
        p.O2flDry = 6.0;
        p.Humair = 50.0;
        p.Humfl = 100.0;
        p.TemperaturaAmbienteTest = 20.0;
        p.TemperaturaGeneratoreTest = 70.0;
    } else {
        // These choices are offered with origin 2 alone (see ComboAggiuntivi in DisposizioneDi),
        // so they are dropped for the other two.
        p.ProspettoB19 = p.ProspettoB20 = p.ProspettoB21 = -1;
        p.Modulazione = -1;
        for (CampoNumero* c : {&p.O2flDry, &p.Humair, &p.Humfl})
            c->reset();
    }
}

void CambiaTipoGeneratore(PaginaGeneratoreAnalitico& p, int indice)
{
    p.TipoGeneratore = indice;
    if (indice == 1 || indice == 2)
        p.FattoreCaricoImpostato = false;
    if (indice == 2) {
        p.SistemaModulare = -1;
        p.NumeroModuli.reset();
    }
}

void CambiaCondensazione(PaginaGeneratoreAnalitico& p, bool condensazione)
{
    p.Condensazione = condensazione;
    // Modulation can be chosen only for a condensing generator with origin 2, so with another
    // origin an earlier choice is removed.
    if (condensazione && p.OrigineDati != 2)
        p.Modulazione = -1;
}

void CambiaCombustibileCondensazione(PaginaGeneratoreAnalitico& p, int indice)
{
    struct Combustibile {
        double Hi, Vair, Vfl, Mh2o;
    };
    // Gas G20, Propano, Butano, Gasolio.
    static constexpr Combustibile tabella[] = {
        {9.94, 9.52, 8.52, 1.65}, {28.988, 23.8, 21.8, 3.3}, {36.779, 30.94, 28.44, 4.03}, {11.87, 11.23, 10.49, 1.18}};
    p.CombustibileCondensazione = indice;
    // The rows follow ListaCombustibiliCondensazione. Another index leaves the four figures,
    // though the loop below still rounds them. Propane's 28.988 ends up as 28.99.
    if (indice >= 0 && indice <= 3) {
        p.PotereCalorificoInferiore = tabella[indice].Hi;
        p.VolumeAriaStechiometrica = tabella[indice].Vair;
        p.VolumeFumiSecchi = tabella[indice].Vfl;
        p.ProduzioneVaporAcqua = tabella[indice].Mh2o;
    }
    // What is stored and calculated with is the shown text, two decimals.
    for (CampoNumero* c :
         {&p.PotereCalorificoInferiore, &p.VolumeAriaStechiometrica, &p.VolumeFumiSecchi, &p.ProduzioneVaporAcqua})
        if (*c)
            *c = mGlobal::FormattaNumero(**c, "0.00").toDouble();
}

void CambiaTipoCaldaia(PaginaGeneratoreAnalitico& p, int indice)
{
    p.TipoCaldaia = indice;
    // With -1 the loss already in the field stays.
    if (indice == 0)
        p.P1chon = 12.0;
    else if (indice >= 1 && indice <= 3)
        p.P1chon = 10.0;
}

namespace {

// P'ch,off by burner and chimney height.
void PerditeBruciatoreSpento(PaginaGeneratoreAnalitico& p)
{
    const int b = p.TipoBruciatore;
    const int h = p.AltezzaCamino;
    // For these burners the chimney plays no part, so its height is cleared. Burners 3 and 4 need
    // a height: until one is chosen, P1choff keeps its value.
    if (b >= 0 && b <= 2) {
        p.AltezzaCamino = -1;
        p.P1choff = 0.2;
    } else if (b == 3 && h >= 0 && h <= 1) {
        p.P1choff = h == 0 ? 1.0 : 1.2;
    } else if (b == 4 && h >= 0 && h <= 1) {
        p.P1choff = h == 0 ? 1.2 : 1.6;
    }
}

} // namespace

void CambiaTipoBruciatore(PaginaGeneratoreAnalitico& p, int indice)
{
    p.TipoBruciatore = indice;
    PerditeBruciatoreSpento(p);
}

void CambiaAltezzaCamino(PaginaGeneratoreAnalitico& p, int indice)
{
    p.AltezzaCamino = indice;
    // For burners 0 .. 2 the call would wipe the height just stored.
    if (p.TipoBruciatore == 3 || p.TipoBruciatore == 4)
        PerditeBruciatoreSpento(p);
}

void CambiaIsolamento(PaginaGeneratoreAnalitico& p, int indice)
{
    p.TipoIsolamento = indice;
    // With the other origins this loss is typed by the user and must not be overwritten.
    if (p.OrigineDati != 2)
        return;
    p.P1gnenv = DaPotenza(Valore(p.PotenzaTermicaFocolare), [indice](float potenza) {
        return CalcolaPerditeMantello(static_cast<std::int16_t>(indice), potenza);
    });
}

void CambiaModulazione(PaginaGeneratoreAnalitico& p, int indice)
{
    p.Modulazione = indice;
    // Modulating air and gas sets 6, gas alone 15; no choice leaves the field alone.
    if (indice == 0)
        p.O2flDryMin = 6.0;
    else if (indice == 1)
        p.O2flDryMin = 15.0;
}

void CambiaProspettoB19(PaginaGeneratoreAnalitico& p, int indice)
{
    p.ProspettoB19 = indice;
    // Written with two decimals.
    p.PcnMin = DaPotenza(Valore(p.PotenzaTermicaFocolare), [&p, indice](float potenza) {
        // Through the references this also sets Wbrmin and, for -1, clears ProspettoB21. None of
        // it happens without a heat input, because DaPotenza then skips the calculation.
        const float minima =
            CalcolaPotenzaMinimaFocolare(static_cast<std::int16_t>(indice), potenza, p.ProspettoB21, p.Wbrmin);
        return static_cast<float>(mGlobal::FormattaNumero(minima, "0.00").toDouble());
    });
    SenzaZero(p.PcnMin);
    SenzaZero(p.Wbrmin);
}

void CambiaProspettoB20(PaginaGeneratoreAnalitico& p, int indice)
{
    // In the order of ListaProspettoB20; position 3 is the condensing boiler, which also gets the
    // lower test temperature and the condensing tick. Choosing another position later does not
    // remove that tick.
    static constexpr double perdite[] = {15.0, 12.0, 8.0, 5.0, 10.0};
    p.ProspettoB20 = indice;
    if (indice < 0 || indice > 4)
        return;
    p.P1chonmin = perdite[indice];
    p.TemperaturaGeneratoreTest = indice == 3 ? 50.0 : 70.0;
    if (indice == 3)
        CambiaCondensazione(p, true);
}

void CambiaProspettoB21(PaginaGeneratoreAnalitico& p, int indice)
{
    p.ProspettoB21 = indice;
    // Starts from the minimum power, not the heat input, so PcnMin has to be filled first: 30 with
    // fan 0 gives 0.06.
    p.Wbrmin = DaPotenza(Valore(p.PcnMin), [indice](float minima) {
        return CalcolaPotenzaAusiliariMinima(static_cast<std::int16_t>(indice), minima);
    });
    SenzaZero(p.Wbrmin);
}

void CambiaOrigineEnergiaAusiliaria(PaginaGeneratoreAnalitico& p, int indice)
{
    p.OrigineDatiEnergiaAusiliaria = indice;
    if (indice == 0 || indice == 1) {
        // Typed from the maker's data or a measure: empty until typed.
        p.TipoApparecchio = -1;
        p.Wbr.reset();
        p.Waf.reset();
    } else if (indice == 2) {
        // Wbr is not worked out here, as it also needs the appliance type; CambiaTipoApparecchio
        // supplies it.
        p.Waf = DaPotenza(Valore(p.PotenzaTermicaFocolare), CalcolaPotenzaWaf);
    }
}

void CambiaTipoApparecchio(PaginaGeneratoreAnalitico& p, int indice)
{
    p.TipoApparecchio = indice;
    p.Wbr = DaPotenza(Valore(p.PotenzaTermicaFocolare), [indice](float potenza) {
        return CalcolaPotenzaWbr(static_cast<std::int16_t>(indice), potenza);
    });
}

void DerivaDaPotenzaFocolare(PaginaGeneratoreAnalitico& p)
{
    const float potenza = Valore(p.PotenzaTermicaFocolare);
    if (!(potenza > 0.0f))
        return;
    if (p.OrigineDatiEnergiaAusiliaria == 2) {
        p.Waf = Numero(CalcolaPotenzaWaf(potenza));
        p.Wbr = Numero(CalcolaPotenzaWbr(static_cast<std::int16_t>(p.TipoApparecchio), potenza));
    }
    if (p.OrigineDati == 2) {
        p.P1gnenv = Numero(CalcolaPerditeMantello(static_cast<std::int16_t>(p.TipoIsolamento), potenza));
        if (p.GnMultiStadio() || p.GnModulare())
            p.PcnMin = Numero(CalcolaPotenzaMinimaFocolare(static_cast<std::int16_t>(p.ProspettoB19), potenza,
                                                           p.ProspettoB21, p.Wbrmin));
    }
}

void EsciDaPotenzaFocolare(PaginaGeneratoreAnalitico& p)
{
    const float potenza = Valore(p.PotenzaTermicaFocolare);
    // Outside this range nothing is rounded or derived, and the earlier figures remain.
    if (!(potenza > 0.0f) || potenza > 99999.0f)
        return;
    // The heat input as shown, two decimals.
    p.PotenzaTermicaFocolare = mGlobal::FormattaNumero(*p.PotenzaTermicaFocolare, "0.00").toDouble();
    // Filled in only while it is 0, so a reference power already entered is kept. It takes the
    // rounded heat input: 34.567 is stored as 34.57 in both.
    if (CampiNumerici::Valore(p.PotenzaTermicaRiferimento) == 0.0)
        p.PotenzaTermicaRiferimento = p.PotenzaTermicaFocolare;
    // Comes last because it reads the rounded heat input back from the page.
    DerivaDaPotenzaFocolare(p);
}

// Computed afresh from the page, so it has to be asked again after each reaction. With type 1 and
// origin 2, for instance, ComboAggiuntivi is true and DatiAggiuntiviDigitati false: the additional
// figures come from the tables. Origin 0 or 1 turns both round.
Disposizione DisposizioneDi(const PaginaGeneratoreAnalitico& p)
{
    Disposizione d;
    const int origine = p.OrigineDati;
    const int tipo = p.TipoGeneratore;
    const bool conOrigine = origine >= 0 && origine <= 2;
    const bool specifica = origine == 2;
    const bool minima = tipo == 1 || tipo == 2;
    d.OrigineDatiAbilitata = tipo >= 0;
    d.CondizioniDiProva = conOrigine;
    d.TipoCaldaia = specifica;
    d.ValoriProvaDigitati = conOrigine && !specifica;
    d.AltezzaCaminoAbilitata = p.TipoBruciatore == 3 || p.TipoBruciatore == 4;
    d.DatiAggiuntivi = conOrigine && minima;
    d.ComboAggiuntivi = d.DatiAggiuntivi && specifica;
    d.VentilatoreAbilitato = p.ProspettoB19 >= 0;
    d.DatiAggiuntiviDigitati = d.DatiAggiuntivi && !specifica;
    d.Modulare = tipo == 2;
    d.CasellaCondensazione = conOrigine;
    d.Condensazione = p.Condensazione;
    d.ModulazioneAbilitata = p.Condensazione && specifica;
    d.OssigenoUmiditaDigitati = p.Condensazione && !specifica;
    // The same condition under which CambiaOrigineDati and CambiaTipoGeneratore let the
    // load-factor tick stand; the three have to agree.
    d.FattoreCarico = tipo == 0 && origine == 1;
    d.ApparecchioAbilitato = p.OrigineDatiEnergiaAusiliaria == 2;
    d.AusiliariDigitati = p.OrigineDatiEnergiaAusiliaria == 0 || p.OrigineDatiEnergiaAusiliaria == 1;
    return d;
}

} // namespace metodoAnalitico
