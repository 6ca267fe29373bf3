#include "components/physics/condensa_13788.h"

#include "app/numeri.h"

#include <cmath>

namespace {

constexpr double CostanteVapore = 462.0;
constexpr double ZeroAssoluto = 273.15;

} // namespace

float UNI13788::CalcolaPressioneSaturazione(float temperatura)
{
    const double t = temperatura;
    double esponente;
    if (t >= 0.0) {
        esponente = 17.269 * t / (237.3 + t);
    } else {
        // The ice formula has its pole at -265.5 C; no vapour below it.
        if (!(t > -265.5))
            return 0.0f;
        esponente = 21.875 * t / (265.5 + t);
    }
    const double p = 610.5 * std::pow(2.718282, esponente);
    return std::isfinite(p) ? static_cast<float>(p) : 0.0f;
}

float UNI13788::TemperaturaRugiada(float pressione)
{
    if (!(pressione > 0.0f))
        return 0.0f;
    const double l = std::log(pressione / 610.5);
    const double denominatore = pressione >= 610.5f ? 17.269 - l : 21.875 - l;
    if (!(denominatore > 0.0))  // beyond the formula's range (pressures of 10^10 Pa)
        return 0.0f;
    const double t = pressione >= 610.5f ? 237.3 * l / denominatore : 265.5 * l / denominatore;
    return mGlobal::Arrotonda(static_cast<float>(t), 2);
}

bool UNI13788::CalcolaCondensaSuperficialeProgetto(DatiCondizioniContorno& d, RisultatiCondensaSuperficiale& r)
{
    const float te = d.TemperaturaEsternaProgetto;
    d.TemperaturaInternaProgetto = 20.0f;
    const float ti = d.TemperaturaInternaProgetto;
    const float pe = mGlobal::Arrotonda(static_cast<float>(0.95 * CalcolaPressioneSaturazione(te)), 0);

    float pi = 0.0f;
    float dp = 0.0f;
    float parametro = 0.0f;
    switch (d.MetodoPressione) {
    case 1:
        dp = mGlobal::Arrotonda(UNI_13788::EccessoClasse(d.ClasseUmidita, te), 0);
        pi = 1.1f * dp + pe;
        break;
    case 2:
        pi = static_cast<float>(
            std::trunc((d.UmiditaRelativa + 0.05f) * UNI_13788::CalcolaPressioneGoffGratch(20.0f)));
        break;
    case 3:
    case 4: {
        const float ricambi = d.MetodoPressione == 3 ? d.RicambioCostante : d.Ricambi2 * te + d.Ricambi1;
        const float prodotto = d.VolumeAmbiente * ricambi;
        const float dv = prodotto > 0.0f ? d.ProduzioneVapore / prodotto : 0.0f;
        dp = mGlobal::Arrotonda(
            static_cast<float>(dv * CostanteVapore * ((te + ZeroAssoluto) + (ti + ZeroAssoluto)) / 2.0), 0);
        pi = pe + dp;
        parametro = d.MetodoPressione == 3 ? d.RicambioCostante : mGlobal::Arrotonda(ricambi, 2);
        break;
    }
    default:
        pi = d.PressioneInterna[1];
        break;
    }

    const float tsiMin = TemperaturaRugiada(pi);
    const float salto = 20.0f - te;
    const float f = salto != 0.0f ? mGlobal::Arrotonda((tsiMin - te) / salto, 3) : 0.0f;

    r.TemperaturaEsterna[1] = te;
    r.PressioneEsterna[1] = pe;
    r.ParametroMetodo[1] = parametro;
    r.DeltaP[1] = dp;
    r.PressioneInterna[1] = pi;
    r.PressioneSaturazione[1] = pi;
    r.TsiMin[1] = tsiMin;
    r.TemperaturaInterna[1] = ti;
    r.fRsi[1] = f;
    r.fRsiMax = f;
    r.MeseCritico = 1;
    return true;
}

bool UNI13788::CalcolaCondensaSuperficialeMensile(DatiCondizioniContorno& d, RisultatiCondensaSuperficiale& r)
{
    SerieMensile dp{};
    SerieMensile parametro{};
    UNI_13788::CalcolaPressioneInternaMensile(d, d.TemperaturaEsterna, d.PressioneEsterna, d.TemperaturaInterna,
                                              d.PressioneInterna, dp, parametro);
    const float critica = d.UmiditaCritica / 100.0f;
    for (int m = 1; m <= 12; ++m) {
        const float te = d.TemperaturaEsterna[m];
        const float ti = d.TemperaturaInterna[m];
        const float psatMin = critica > 0.0f ? mGlobal::Arrotonda(d.PressioneInterna[m] / critica, 0) : 0.0f;
        const float tsiMin = TemperaturaRugiada(psatMin);
        float f = 0.0f;
        if (ti - te != 0.0f) {
            f = mGlobal::Arrotonda((tsiMin - te) / (ti - te), 3);
            // Outside the heating season a factor above 1 asks for nothing.
            if (m > d.MeseSpegnimento && m < d.MeseAccensione && f > 1.0f)
                f = 0.0f;
        }
        r.TemperaturaEsterna[m] = te;
        r.PressioneEsterna[m] = d.PressioneEsterna[m];
        r.ParametroMetodo[m] = parametro[m];
        r.DeltaP[m] = dp[m];
        r.PressioneInterna[m] = d.PressioneInterna[m];
        r.PressioneSaturazione[m] = psatMin;
        r.TsiMin[m] = tsiMin;
        r.TemperaturaInterna[m] = ti;
        r.fRsi[m] = f;
    }
    r.fRsiMax = 0.0f;
    r.MeseCritico = 0;
    for (std::int16_t m = 1; m <= 12; ++m) {
        if (r.fRsi[m] > r.fRsiMax) {
            r.fRsiMax = r.fRsi[m];
            r.MeseCritico = m;
        }
    }
    return true;
}

namespace mAllineamentoStrutture {

QString TrovaNomeMese(int mese)
{
    static const char* const nomi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                       "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    if (mese < 1 || mese > 12)
        return {};
    return QString::fromLatin1(nomi[mese - 1]);
}

void VerificaCondensaSuperficiale(float resistenza, DatiCondizioniContorno& dati, std::int16_t tipo,
                                  QString& verdetto, RisultatiCondensaSuperficiale& superficie, float& fRsi)
{
    if (dati.StrutturaLeggera)
        UNI13788::CalcolaCondensaSuperficialeProgetto(dati, superficie);
    else
        UNI13788::CalcolaCondensaSuperficialeMensile(dati, superficie);

    const double rsi = tipo == 1 ? 0.13 : 0.25;
    const double rse = 0.04;
    const double totale = resistenza + rse + rsi;
    if (resistenza != 0.0f && totale > 0.0)
        fRsi = static_cast<float>(1.0 - rsi / totale);
    verdetto = fRsi > superficie.fRsiMax ? QStringLiteral("Positiva") : QStringLiteral("Negativa");

    const int mesi = dati.StrutturaLeggera ? 1 : 12;
    for (int m = 1; m <= mesi; ++m)
        superficie.Tsi[m] = superficie.TemperaturaEsterna[m] +
                            (superficie.TemperaturaInterna[m] - superficie.TemperaturaEsterna[m]) * fRsi;
}

QString DescrizioneCondensaSuperficiale(const QString& verdetto)
{
    return verdetto == QLatin1String("Positiva")
               ? QStringLiteral("La struttura non è soggetta a fenomeni di condensa superficiale.")
               : QStringLiteral("La struttura è soggetta a fenomeni di condensa superficiale.");
}

} // namespace mAllineamentoStrutture
