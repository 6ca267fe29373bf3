#include "components/physics/condizioni_contorno.h"

#include "app/mesi.h"
#include "app/numeri.h"

#include <cmath>

namespace UNI_13788 {

namespace {

constexpr double CostanteVapore = 462.0;       // J/(kg K), water vapour
constexpr double ZeroAssoluto = 273.15;
constexpr float MaggiorazioneClasse = 1.1f;
constexpr float MaggiorazioneUmidita = 0.05f;

// Two-point linear interpolation on x = 0, 20 (single precision), the end
// values outside.
float Interpola(const std::array<float, 2>& y, float x)
{
    constexpr float x0 = 0.0f;
    constexpr float x1 = 20.0f;
    if (!(x > x0))
        return y[0];
    if (x > x1)
        return y[1];
    return y[0] + (y[1] - y[0]) * (x - x0) / (x1 - x0);
}

float Tronca(double valore)
{
    return static_cast<float>(std::trunc(valore));
}

// Excess of the air-change methods: Delta v R T_mean, to a whole Pa.
float EccessoRicambio(float deltaV, float te, float ti)
{
    return mGlobal::Arrotonda(
        static_cast<float>(deltaV * CostanteVapore * ((te + ZeroAssoluto) + (ti + ZeroAssoluto)) / 2.0), 0);
}

float Produzione(const DatiCondizioniContorno& d, float ricambi)
{
    const float nv = ricambi * d.VolumeAmbiente;
    return nv > 0.0f ? d.ProduzioneVapore / nv : 0.0f;
}

float LeggiAttributo(const XmlNode& elemento, int indice)
{
    return static_cast<float>(mGlobalFunctions::LeggiNumero(elemento.GetAttributeValue(indice)));
}

} // namespace

float CalcolaPressioneGoffGratch(float temperatura)
{
    const double t = static_cast<double>(temperatura) + 273.16;
    // At absolute zero (and below, where the single-precision -273.16 lands)
    // the formulation has no value.
    if (!(t > 0.0))
        return 101325.0f;
    const double r = 273.16 / t;
    if (r == 0.0)
        return 101325.0f;
    const double x = 1.0 - r;
    const double y = 1.0 - t / 273.16;
    double l;
    if (t >= 273.16)
        l = 10.79586 * x - 2.2195983 + 5.02808 * CalcolaLog10(r) + 0.00015047 * (1.0 - std::pow(10.0, 8.29692 * y)) +
            0.00042873 * (std::pow(10.0, 4.76955 * x) - 1.0);
    else
        l = 9.096936 * x - 3.56654 * CalcolaLog10(r) + 0.876817 * y - 2.2195983;
    const double p = 101325.0 * std::pow(10.0, l);
    return std::isfinite(p) ? static_cast<float>(p) : 0.0f;
}

double CalcolaLog10(double x)
{
    if (!(x > 0.0))
        return 0.0;
    return std::log(x) / std::log(10.0);
}

void ImpostaClasseUmidita(std::int16_t classe, std::array<float, 2>& y)
{
    y[0] = classe >= 1 && classe <= 5 ? 270.0f * static_cast<float>(classe) : 0.0f;
    y[1] = 0.0f;
}

float EccessoClasse(std::int16_t classe, float temperaturaEsterna)
{
    std::array<float, 2> y{};
    ImpostaClasseUmidita(classe, y);
    return Interpola(y, temperaturaEsterna);
}

void CalcolaPressioneInterna(const DatiCondizioniContorno& d, const SerieMensile& te, const SerieMensile& pe,
                             const SerieMensile& ti, SerieMensile& pi)
{
    switch (d.MetodoPressione) {
    case 1:
        for (int m = 1; m <= 12; ++m) {
            const float dp = mGlobal::Arrotonda(EccessoClasse(d.ClasseUmidita, te[m]), 0);
            pi[m] = mGlobal::Arrotonda(MaggiorazioneClasse * dp + pe[m], 0);
        }
        break;
    case 2:
        for (int m = 1; m <= 12; ++m) {
            const float ps = CalcolaPressioneGoffGratch(ti[m]);
            pi[m] = mGlobal::Arrotonda(Tronca((d.UmiditaRelativa + MaggiorazioneUmidita) * ps), 0);
        }
        break;
    case 3: {
        const float dv = Produzione(d, d.RicambioCostante);
        for (int m = 1; m <= 12; ++m)
            pi[m] = pe[m] + EccessoRicambio(dv, te[m], ti[m]);
        break;
    }
    case 4: {
        float dv = 0.0f;
        for (int m = 1; m <= 12; ++m) {
            const float n = te[m] <= 0.0f ? d.Ricambi1 : mGlobal::Arrotonda(d.Ricambi2 * te[m] + d.Ricambi1, 2);
            if (n * d.VolumeAmbiente > 0.0f)
                dv = Produzione(d, n);
            pi[m] = pe[m] + EccessoRicambio(dv, te[m], ti[m]);
        }
        break;
    }
    default:
        break;
    }
}

void CalcolaPressioneInternaMensile(const DatiCondizioniContorno& d, const SerieMensile& te, const SerieMensile& pe,
                                    const SerieMensile& ti, SerieMensile& pi, SerieMensile& deltaP,
                                    SerieMensile& parametro)
{
    deltaP.fill(0.0f);
    parametro.fill(0.0f);
    switch (d.MetodoPressione) {
    case 1:
        for (int m = 1; m <= 12; ++m) {
            const float dp = mGlobal::Arrotonda(EccessoClasse(d.ClasseUmidita, te[m]), 0);
            pi[m] = mGlobal::Arrotonda(MaggiorazioneClasse * dp + pe[m], 0);
            deltaP[m] = dp;
        }
        break;
    case 2:
        for (int m = 1; m <= 12; ++m) {
            const float ps = CalcolaPressioneGoffGratch(ti[m]);
            pi[m] = mGlobal::Arrotonda(Tronca((d.UmiditaRelativa + MaggiorazioneUmidita) * ps), 0);
            parametro[m] = d.UmiditaRelativa + MaggiorazioneUmidita;
        }
        break;
    case 3: {
        const float dv = Produzione(d, d.RicambioCostante);
        for (int m = 1; m <= 12; ++m) {
            deltaP[m] = EccessoRicambio(dv, te[m], ti[m]);
            pi[m] = pe[m] + deltaP[m];
            parametro[m] = d.RicambioCostante;
        }
        break;
    }
    case 4: {
        float dv = 0.0f;
        for (int m = 1; m <= 12; ++m) {
            const float x = te[m] <= 0.0f ? 0.2f : te[m];
            const float n = mGlobal::Arrotonda(d.Ricambi2 * x + d.Ricambi1, 2);
            if (n * d.VolumeAmbiente > 0.0f)
                dv = Produzione(d, n);
            deltaP[m] = EccessoRicambio(dv, te[m], ti[m]);
            pi[m] = pe[m] + deltaP[m];
            parametro[m] = n;
        }
        break;
    }
    default:
        break;
    }
}

std::int16_t TrovaOpzioneSelezionata(std::span<const bool> opzioni)
{
    for (size_t k = 0; k < opzioni.size() && k < 32767; ++k) {
        if (opzioni[k])
            return static_cast<std::int16_t>(k);
    }
    return -1;
}

std::int16_t MeseDaData(const QString& data)
{
    const qsizetype barra = data.indexOf(u'/');
    if (barra < 0)
        return 0;
    const double mese = mGlobal::ValoreIniziale(QStringView(data).mid(barra + 1, 2));
    return mese >= 1 && mese <= 12 ? static_cast<std::int16_t>(mese) : 0;
}

void CalcolaTemperatureInterne(bool fisso20, const SerieMensile& te, std::int16_t modo, SerieMensile& ti,
                               const XmlNode& valoriClimatici)
{
    if (fisso20) {
        for (int m = 1; m <= 12; ++m)
            ti[m] = 20.0f;
    } else {
        const XmlNode durata = valoriClimatici.GetChildWithTag(QStringLiteral("Durata_DPR412"));
        const int inizio = MeseDaData(durata.GetAttributeValue(0));
        const int fine = MeseDaData(durata.GetAttributeValue(1));
        for (int m = 1; m <= 12; ++m) {
            if (modo == 2 || m >= inizio || m <= fine)
                ti[m] = 20.0f;
            else
                ti[m] = te[m] >= 18.0f ? te[m] : 18.0f;
        }
    }
    for (int m = 1; m <= 12; ++m) {
        if (te[m] > ti[m])
            ti[m] = te[m];
    }
}

bool LeggiDatiClimaticiMensili(std::int16_t modo, SerieMensile& te, SerieMensile& pe, const XmlNode& valoriClimatici,
                               QString* errore)
{
    if (modo == 1)
        return true;
    // Twelve monthly values, or nothing: an empty month is missing data.
    const auto leggiSerie = [&](const char* tag, SerieMensile& serie) {
        const XmlNode e = valoriClimatici.GetChildWithTag(QString::fromLatin1(tag));
        SerieMensile letta = serie;
        for (int m = 1; m <= 12; ++m) {
            if (e.isNull() || e.GetAttributeValue(m - 1).trimmed().isEmpty()) {
                // The quantity in words for the user; the series' tag for the log.
                qInfo("Valori climatici del progetto: serie %s assente o incompleta (mese %d)", tag, m);
                const QString grandezza = qstrcmp(tag, "Tmae") == 0 ? QStringLiteral("la temperatura media esterna")
                                                                      : QStringLiteral("la pressione parziale del vapore");
                if (errore)
                    *errore = QStringLiteral("Attenzione! Mancano i dati climatici! Manca %1 di %2.")
                                  .arg(grandezza, mGlobalFunctions::NomeMese(m).toLower());
                return false;
            }
            letta[m] = LeggiAttributo(e, m - 1);
        }
        serie = letta;
        return true;
    };
    SerieMensile temperature = te;
    if (!leggiSerie("Tmae", temperature))
        return false;
    if (modo == 0) {
        // The temperatures stand on their own: checks that need no pressure
        // can still use them.
        te = temperature;
        return leggiSerie("Pvapmae", pe);
    } else if (modo == 2) {
        float somma = 0.0f;
        for (int m = 1; m <= 12; ++m)
            somma += temperature[m];
        const float media = mGlobal::Arrotonda(somma / 12.0f, 2);
        const float p = mGlobal::Arrotonda(CalcolaPressioneGoffGratch(media), 0);
        for (int m = 1; m <= 12; ++m) {
            te[m] = media;
            pe[m] = p;
        }
    }
    return true;
}

void CalcolaCondizioniInterne(DatiCondizioniContorno& d)
{
    if (d.MetodoPressione == 5)
        return;
    CalcolaPressioneInterna(d, d.TemperaturaEsterna, d.PressioneEsterna, d.TemperaturaInterna, d.PressioneInterna);
}

float CalcolaFattoreDiffusioneMensile(std::int16_t mese)
{
    static constexpr int giorniMese[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mese < 1 || mese > 12)
        return 0.0f;
    const int giorni = giorniMese[mese - 1];
    return static_cast<float>(giorni) * 4.8e-9f * 60.0f * 60.0f;
}

} // namespace UNI_13788
