#include "engine/generation/temperature_acqua.h"

#include "engine/plant/aiuti_impianto.h"

#include "app/funzioni_generali.h"
#include "app/numeri.h"

#include <cmath>

namespace ModuloB {

namespace {

// The hot water's delivery temperature and the mains water temperature.
constexpr float TemperaturaErogazioneAcs = 40.0f;
constexpr float TemperaturaIngressoAcs = 15.0f;

// Two decimals, halves away from zero.
double arrotonda2(double valore)
{
    const double s = valore * 100.0;
    return (s < 0 ? -std::floor(-s + 0.5) : std::floor(s + 0.5)) / 100.0;
}

double numero(const XmlNode& nodo, const QString& tag)
{
    return mCalcolo::NumeroPercorso(nodo, tag);
}

std::int16_t codiceSotto(const XmlNode& nodo, const QString& tag)
{
    const XmlNode e = nodo.SearchForTag(XmlNode(), tag);
    return static_cast<std::int16_t>(mCalcolo::CodicePercorso(e, QStringLiteral("Codice")) - 1);
}

// The temperature a generator works at when it only makes hot water: the
// mean temperature of the building's hot-water storage it charges, else the
// delivery temperature of the hot water it heats directly.
float TemperaturaServizioAcs(const XmlNode& metodo)
{
    XmlNode progetto = metodo;
    while (progetto && progetto.GetParent())
        progetto = progetto.GetParent();
    const XmlNode acs = progetto ? progetto.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria")) : XmlNode();
    const XmlNode accumulo = acs ? acs.GetChildWithTag(QStringLiteral("Accumulo")) : XmlNode();
    if (accumulo && accumulo.GetNumChildren() > 0 && mCalcolo::FlagPercorso(accumulo, QStringLiteral("Accumulo_SiNo"))) {
        const float media = mCalcolo::SinglePercorso(accumulo, QStringLiteral("Perdite_Accumulo"), QStringLiteral("TMedia_Accumulo"));
        if (media > TemperaturaErogazioneAcs)
            return media;
    }
    return TemperaturaErogazioneAcs;
}

} // namespace

double TemperaturaCurva(double progetto, double ambiente, double fattoreCarico, double esponente)
{
    if (fattoreCarico <= 0.0)
        return ambiente;
    return ambiente + std::pow(fattoreCarico, 1.0 / esponente) * (progetto - ambiente);
}

bool LeggiTemperatureAcqua(const mCalcolo::StatoCalcolo& stato, DatiTemperatureAcqua& dati, const XmlNode& metodo,
                           const mCalcolo::Mensile64& q, const mCalcolo::Mensile64& ore, QString& errore)
{
    dati = DatiTemperatureAcqua();
    const XmlNode t = metodo ? metodo.SearchForTag(XmlNode(), QStringLiteral("Temperature_Acqua")) : XmlNode();
    if (t) {
        dati.Origine = codiceSotto(t, QStringLiteral("Origine_Dei_Dati"));
        mGlobalFunctions::LeggiListaNumeri(t.GetChildContent(QStringLiteral("Temperatura_Mandata")), dati.TemperatureMandata);
        mGlobalFunctions::LeggiListaNumeri(t.GetChildContent(QStringLiteral("Temperatura_Ritorno")), dati.TemperatureRitorno);
        dati.TipoRegolazione = codiceSotto(t, QStringLiteral("Tipo_Regolazione"));
        dati.EsponenteCurva = numero(t, QStringLiteral("Esponente_Curva_Caratteristica"));
        dati.TemperaturaMandataProgetto = numero(t, QStringLiteral("Temperatura_Mandata_Progetto"));
        dati.TemperaturaRitornoProgetto = numero(t, QStringLiteral("Temperatura_Ritorno_Progetto"));
        dati.TemperaturaSetpoint = numero(t, QStringLiteral("Temperatura_Setpoint"));
        dati.PotenzaTerminali = numero(t, QStringLiteral("Potenza_Termica_Unita_Terminali")) * 1000.0;
        dati.TemperaturaAmbienteProgetto = arrotonda2(numero(t, QStringLiteral("Temperatura_Ambiente_Progetto")));
        const XmlNode rete = t.SearchForTag(XmlNode(), QStringLiteral("Temperatura_Media_Stagionale_Della_Rete"));
        dati.TemperaturaMediaRete = arrotonda2(numero(rete, QStringLiteral("Valore")));
        dati.OrigineTemperaturaRete =
            static_cast<std::int16_t>(mCalcolo::CodicePercorso(rete, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) - 1);
        dati.TipoRete =
            static_cast<std::int16_t>(mCalcolo::CodicePercorso(rete, QStringLiteral("Tipo_Di_Rete"), QStringLiteral("Codice")) - 1);
    }

    if (dati.Origine == 0) {
        const int regolazione = static_cast<int>(dati.TipoRegolazione);
        for (int m = 1; m <= 12; ++m) {
            if (regolazione == 0) {
                double fc = 0.0;
                if (ore[m] > 0.0 && q[m] > 0.0 && stato.MesiRiscaldamentoAttivo[m]) {
                    if (!(dati.PotenzaTerminali > 0.0)) {
                        errore = QStringLiteral("temperature dell'acqua: manca la potenza termica delle unità terminali");
                        return false;
                    }
                    if (!(dati.EsponenteCurva > 0.0)) {
                        errore = QStringLiteral("temperature dell'acqua: l'esponente della curva caratteristica deve essere maggiore di 0");
                        return false;
                    }
                    fc = q[m] / (ore[m] * dati.PotenzaTerminali);
                }
                dati.TemperatureMandata[m] = static_cast<float>(
                    TemperaturaCurva(dati.TemperaturaMandataProgetto, dati.TemperaturaAmbienteProgetto, fc, dati.EsponenteCurva));
                dati.TemperatureRitorno[m] = static_cast<float>(
                    TemperaturaCurva(dati.TemperaturaRitornoProgetto, dati.TemperaturaAmbienteProgetto, fc, dati.EsponenteCurva));
            } else if (regolazione == 1) {
                dati.TemperatureMandata[m] = static_cast<float>(dati.TemperaturaSetpoint);
                dati.TemperatureRitorno[m] =
                    static_cast<float>(2.0 * dati.TemperaturaMediaRete - static_cast<double>(dati.TemperatureMandata[m]));
                const float ambiente = static_cast<float>(dati.TemperaturaAmbienteProgetto);
                if (ambiente > dati.TemperatureRitorno[m])
                    dati.TemperatureRitorno[m] = ambiente;
            } else if (regolazione == 2) {
                dati.TemperatureMandata[m] = static_cast<float>(dati.TemperaturaMandataProgetto);
                dati.TemperatureRitorno[m] = static_cast<float>(dati.TemperaturaRitornoProgetto);
            }
        }
    }
    // Months without heating days: a generator with no output keeps the
    // hot water's delivery and mains temperatures; one that still works only
    // makes hot water, and its water is never colder than what it heats (a
    // return at the mains temperature would count the fuel's latent heat as
    // recovered).
    const float servizio = TemperaturaServizioAcs(metodo);
    for (int m = 1; m <= 12; ++m)
        if (!stato.MesiRiscaldamentoAttivo[m]) {
            const bool lavora = q[m] > 0.0;
            dati.TemperatureMandata[m] = lavora ? servizio : TemperaturaErogazioneAcs;
            dati.TemperatureRitorno[m] = lavora ? servizio : TemperaturaIngressoAcs;
        }
    return true;
}

} // namespace ModuloB
