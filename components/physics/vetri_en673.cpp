#include "components/physics/vetri_en673.h"
#include "components/physics/vetri_en673_dati.h"

#include "app/numeri.h"

#include <cmath>

namespace CalcoloRs {

namespace {

// EN 673: the gas properties at 10 C and the Nusselt constants, written from
// their transcriptions in tools/fonti/climate/en673-gases/.
using DatiEn673::TabellaGas;
using DatiEn673::TabellaNusselt;

constexpr double QuattroSigma = 2.268e-7;  // W/(m2 K4)
constexpr double TemperaturaMedia = 283.0; // K
constexpr double Gravita = 9.81;           // m/s2
constexpr float DeltaTVetrata = 15.0f;     // K across the whole glazing
constexpr float Convergenza = 0.001f;      // m2K/W

bool Errore(QString* errore, const QString& testo)
{
    if (errore)
        *errore = testo;
    return false;
}

} // namespace

std::optional<ProprietaGas> Gas(int indice)
{
    if (indice < 0 || indice >= static_cast<int>(std::size(TabellaGas)))
        return std::nullopt;
    return TabellaGas[indice];
}

std::optional<float> CalcolaResistenzaGas(float spessore, float emissivita1, float emissivita2, float deltaT,
                                          int gas, int orientamento, QString* errore)
{
    const std::optional<ProprietaGas> g = Gas(gas);
    if (!g) {
        Errore(errore, QStringLiteral("Calcolo delle intercapedini: gas di riempimento non previsto (indice ") +
                           QString::number(gas) + QStringLiteral(")."));
        return std::nullopt;
    }
    float a = 0.0f;
    float n = 0.0f;
    if (orientamento >= 0 && orientamento < static_cast<int>(std::size(TabellaNusselt))) {
        a = TabellaNusselt[orientamento].A;
        n = TabellaNusselt[orientamento].n;
    }

    double hr = 0.0;
    if (emissivita1 != 0.0f && emissivita2 != 0.0f) {
        const double fattore = 1.0 / emissivita1 + 1.0 / emissivita2 - 1.0;
        if (!(fattore > 0.0)) {
            Errore(errore, QStringLiteral("Calcolo delle intercapedini: emissività non valide."));
            return std::nullopt;
        }
        hr = QuattroSigma * TemperaturaMedia * TemperaturaMedia * TemperaturaMedia / fattore;
    }

    const double rho = g->Densita;
    const double mu = g->Viscosita;
    const float gr = static_cast<float>(Gravita * spessore * spessore * spessore * deltaT * rho * rho /
                                        (TemperaturaMedia * mu * mu));
    const float pr = static_cast<float>(mu * g->CaloreSpecifico / g->Conduttivita);
    const double grpr = static_cast<double>(gr) * pr;
    float nu = grpr > 0.0 ? static_cast<float>(a * std::pow(grpr, static_cast<double>(n))) : 0.0f;
    if (nu < 1.0f)
        nu = 1.0f;
    const double hg = spessore != 0.0f ? g->Conduttivita * static_cast<double>(nu) / spessore : 0.0;

    const double h = hr + hg;
    const float r = h != 0.0 ? static_cast<float>(1.0 / h) : 0.0f;
    if (!std::isfinite(r)) {
        Errore(errore, QStringLiteral("Calcolo delle intercapedini: dati dell'intercapedine non validi."));
        return std::nullopt;
    }
    return r;
}

std::optional<float> CalcolaResistenzaIntercapedini(std::span<const float> spessori, std::span<const float> emissivita,
                                                    int numeroIntercapedini, std::span<const int> gas,
                                                    int orientamento, QString* errore, int passiMassimi)
{
    if (numeroIntercapedini <= 0)
        return 0.0f;
    const size_t m = static_cast<size_t>(numeroIntercapedini);
    if (spessori.size() < m || gas.size() < m || emissivita.size() < m + 1) {
        Errore(errore, QStringLiteral("Calcolo delle intercapedini: dati delle lastre o delle intercapedini incompleti."));
        return std::nullopt;
    }

    if (m == 1)
        return CalcolaResistenzaGas(spessori[0] / 1000.0f, emissivita[0], emissivita[1], DeltaTVetrata, gas[0],
                                    orientamento, errore);

    // Several gaps: each one's temperature difference depends on its share of
    // the total resistance, so share the 15 K until the total settles.
    std::vector<float> deltaT(m, DeltaTVetrata / static_cast<float>(m));
    std::vector<float> r(m, 0.0f);
    float ultimo = 1.0f;
    float precedente = 0.0f;
    int passi = 0;
    while (std::fabs(ultimo - precedente) >= Convergenza) {
        if (passi >= passiMassimi) {
            Errore(errore, QStringLiteral("Calcolo delle intercapedini: il calcolo non converge dopo ") +
                               QString::number(passiMassimi) + QStringLiteral(" iterazioni."));
            return std::nullopt;
        }
        ++passi;
        precedente = ultimo;
        float totale = 0.0f;
        for (size_t j = 0; j < m; ++j) {
            const std::optional<float> rj = CalcolaResistenzaGas(spessori[j] / 1000.0f, emissivita[j],
                                                                 emissivita[j + 1], deltaT[j], gas[j],
                                                                 orientamento, errore);
            if (!rj)
                return std::nullopt;
            r[j] = *rj;
            totale += *rj;
        }
        ultimo = totale;
        if (!(totale > 0.0f)) {
            Errore(errore, QStringLiteral("Calcolo delle intercapedini: resistenza delle intercapedini nulla."));
            return std::nullopt;
        }
        for (size_t j = 0; j < m; ++j)
            deltaT[j] = DeltaTVetrata * r[j] / totale;
    }
    return ultimo;
}

} // namespace CalcoloRs

namespace mAllineamentoStrutture {

std::optional<float> CalcolaUg(float rsi, float rse, int numeroLastre, std::span<const float> conduttivita,
                               std::span<const float> spessori, std::span<const float> spessoriIntercapedini,
                               std::span<const float> emissivita, std::span<const int> gas, QString* errore)
{
    if (numeroLastre < 0 || conduttivita.size() < static_cast<size_t>(numeroLastre) ||
        spessori.size() < static_cast<size_t>(numeroLastre)) {
        if (errore)
            *errore = QStringLiteral("Calcolo della trasmittanza del vetro: dati delle lastre incompleti.");
        return std::nullopt;
    }
    float r = 0.0f;
    for (int k = 0; k < numeroLastre; ++k) {
        if (conduttivita[static_cast<size_t>(k)] != 0.0f)
            r += (spessori[static_cast<size_t>(k)] / 1000.0f) / conduttivita[static_cast<size_t>(k)];
    }
    if (numeroLastre > 1) {
        // A gap of no width would count by its radiation alone (several m²K/W
        // between low-e panes): a stored 0 is an incomplete glazing, not a figure.
        for (int j = 0; j + 1 < numeroLastre; ++j) {
            const float d = static_cast<size_t>(j) < spessoriIntercapedini.size()
                                ? spessoriIntercapedini[static_cast<size_t>(j)]
                                : 0.0f;
            if (!(d > 0.0f) || !std::isfinite(d)) {
                if (errore)
                    *errore = QStringLiteral("Calcolo della trasmittanza del vetro: l'intercapedine %1 ha spessore %2 mm; "
                                             "deve essere maggiore di 0.")
                                  .arg(j + 1)
                                  .arg(QString::number(static_cast<double>(d), 'f', 1).replace(u'.', u','));
                return std::nullopt;
            }
        }
        const std::optional<float> gap = CalcoloRs::CalcolaResistenzaIntercapedini(
            spessoriIntercapedini, emissivita, numeroLastre - 1, gas, 0, errore);
        if (!gap)
            return std::nullopt;
        r += *gap;
    }
    r = r + rse + rsi;
    return r > 0.0f ? 1.0f / r : 0.0f;
}

float CalcolaUw(DatiSerramento& s)
{
    const float area = s.Ag + s.Af + s.Ap;
    float uw = 0.0f;
    if (area > 0.0f)
        uw = (s.Uf * s.Af + s.Ug * s.Ag + s.Psi * s.Lg + s.Up * s.Ap) / area;
    uw = uw > 0.0f ? mGlobal::Arrotonda(uw, 3) : 0.0f;
    s.Uw = uw;
    return uw;
}

std::optional<float> CalcolaDoppioSerramentoEmissivita(float u1, float u2, float rsi, float rse, float distanza,
                                                       float& emissivita, QString* errore)
{
    if (u1 == 0.0f && u2 == 0.0f)
        return 0.0f;
    const float a = u1 != 0.0f ? 1.0f / u1 : 0.0f;
    const float b = u2 != 0.0f ? 1.0f / u2 : 0.0f;
    if (emissivita == 0.0f)
        emissivita = 0.837f;
    const float spessori[] = {distanza};
    const float eps[] = {emissivita, emissivita};
    const int gas[] = {0};
    const std::optional<float> rgap = CalcoloRs::CalcolaResistenzaIntercapedini(spessori, eps, 1, gas, 0, errore);
    if (!rgap)
        return std::nullopt;
    const float x = *rgap + (a - rsi) - rse + b;
    return x != 0.0f ? 1.0f / x : 0.0f;
}

std::optional<float> CalcolaDoppioSerramento(float rsi, float rse, float u1, float u2, float distanza,
                                             QString* errore)
{
    const float a = u1 > 0.0f ? 1.0f / u1 : 0.0f;
    const float b = u2 > 0.0f ? 1.0f / u2 : 0.0f;
    const float spessori[] = {distanza};
    const float eps[] = {0.837f, 0.837f};
    const int gas[] = {0};
    const std::optional<float> rgap = CalcoloRs::CalcolaResistenzaIntercapedini(spessori, eps, 1, gas, 0, errore);
    if (!rgap)
        return std::nullopt;
    const float x = *rgap + (a - rsi) - rse + b;
    return x > 0.0f ? 1.0f / x : 0.0f;
}

std::int16_t TrovaIndiceGas(QString& nome)
{
    nome = nome.toUpper();
    static const char* const nomi[] = {"ARIA", "ARGON", "SF6", "CRIPTO", "XENO"};
    for (std::int16_t k = 0; k < 5; ++k) {
        if (nome == QLatin1String(nomi[k]))
            return k;
    }
    return 0;
}

float TrasmittanzaConChiusure(float u, float frazione, float deltaR)
{
    if (!(u > 0.0f))
        return u;
    const float chiusa = 1.0f / u + deltaR;
    if (!(chiusa > 0.0f))
        return u;
    const float uChiusa = 1.0f / chiusa;
    return (1.0f - frazione) * u + frazione * uChiusa;
}

} // namespace mAllineamentoStrutture
