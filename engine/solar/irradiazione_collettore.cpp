#include "engine/solar/solare_termico.h"

#include "app/numeri.h"
#include "xml/percorsi_xml.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mSolareTermico {

namespace {

constexpr double pi = 3.14159265358979;
constexpr double mezzoPi = 1.570796326794895;
constexpr double duePi = 6.28318530717958;
constexpr int giornoTipo[13] = {0, 17, 47, 75, 105, 135, 162, 198, 228, 258, 288, 318, 344};

double radianti(double gradi)
{
    return gradi * pi / 180.0;
}

struct Periodo
{
    double inizio = 0.0, fine = 0.0;
};

// Terms of a plane of tilt beta and azimuth gamma (radians).
struct Piano
{
    double A = 0.0, B = 0.0, C = 0.0;
};

Piano piano(double delta, double phi, double beta, double gamma)
{
    Piano p;
    p.A = std::sin(delta) * (std::sin(phi) * std::cos(beta) - std::cos(phi) * std::sin(beta) * std::cos(gamma));
    p.B = std::cos(delta) * (std::cos(phi) * std::cos(beta) + std::sin(phi) * std::sin(beta) * std::cos(gamma));
    p.C = std::cos(delta) * std::sin(beta) * std::sin(gamma);
    return p;
}

// 2 x arctan(num / den), with the limits of the arctangent when den is 0.
double doppioArcotangente(double numeratore, double denominatore)
{
    if (denominatore == 0.0)
        return numeratore > 0.0 ? pi : (numeratore < 0.0 ? -pi : 0.0);
    return 2.0 * std::atan(numeratore / denominatore);
}

// Hour angles at which the sun rises (T1) and sets (T2) on the plane.
void albaTramonto(const Piano& p, double omegaS, double& t1, double& t2)
{
    const double d = p.B * p.B + p.C * p.C - p.A * p.A;
    if (d > 0.0) {
        const double radice = std::sqrt(d);
        const double w1 = doppioArcotangente(-p.C - radice, p.A - p.B);
        const double w2 = doppioArcotangente(-p.C + radice, p.A - p.B);
        if (std::cos(w1) * p.C - std::sin(w1) * p.B > 0.0) {
            t1 = w1;
            t2 = w2;
        } else {
            t1 = w2;
            t2 = w1;
        }
    } else {
        t2 = omegaS;
        t1 = p.A + p.B > 0.0 ? -omegaS : omegaS;
    }
}

// The periods of the day -omegaS .. omegaS between t1 and t2.
std::vector<Periodo> limitaAlGiornoTabella(double t1, double t2, double omegaS)
{
    const double alba = -omegaS;
    if (alba >= t1)
        return {{alba, t2 > omegaS ? omegaS : t2}};
    if (t2 > omegaS)
        return {{t1, omegaS}};
    if (t1 <= t2)
        return {{t1, t2}};
    if (t1 > omegaS)
        return alba < t2 ? std::vector<Periodo>{{alba, t2}} : std::vector<Periodo>{};
    if (alba > t2)
        return {{t1, omegaS}};
    return {{alba, t2}, {t1, omegaS}};
}

// The same periods without the empty or inverted ones the table yields when
// t1 and t2 both lie before sunrise or after sunset (an obstruction that hides
// the sun only at night): such a period would otherwise open a sunlit
// sub-period outside the day and add sun instead of taking it away.
std::vector<Periodo> limitaAlGiorno(double t1, double t2, double omegaS)
{
    std::vector<Periodo> periodi = limitaAlGiornoTabella(t1, t2, omegaS);
    std::erase_if(periodi, [](const Periodo& p) { return !(p.fine > p.inizio); });
    return periodi;
}

double integrale(const Piano& p, const std::vector<Periodo>& periodi)
{
    double n = 0.0;
    for (const Periodo& q : periodi)
        n += p.A * (q.fine - q.inizio) + p.B * (std::sin(q.fine) - std::sin(q.inizio))
             - p.C * (std::cos(q.fine) - std::cos(q.inizio));
    return n;
}

struct Ostruzione
{
    double scomparire = 0.0, apparire = 0.0, altezza = 0.0;
};

double numero(const XmlNode& nodo, const QString& tag)
{
    return mGlobalFunctions::LeggiNumero(QStringView(nodo.GetChildContent(tag)));
}

} // namespace

std::optional<float> CalcolaIrradiazioneCollettore(int mese, double hdh, double hbh, double azimut, double latitudine,
                                                   double riflettanza, double inclinazione, const XmlNode& ostruzioni)
{
    // Obstructions.
    std::vector<Ostruzione> elenco;
    const int numeroOstruzioni =
        ostruzioni ? mGlobal::ArrotondaIntero16(numero(ostruzioni, QStringLiteral("Numero_Ostruzioni"))) : 0;
    if (numeroOstruzioni > 0) {
        XmlNode o = ostruzioni.GetChildWithTag(QStringLiteral("Ostruzione"));
        if (!o)
            return std::nullopt;
        for (; o && static_cast<int>(elenco.size()) < std::min(numeroOstruzioni, 9); o = o.NextSibling()) {
            if (o.GetTag() != u"Ostruzione")
                continue;
            elenco.push_back({numero(o, QStringLiteral("Azimut_Scomparire")), numero(o, QStringLiteral("Azimut_Apparire")),
                              numero(o, QStringLiteral("Altezza"))});
        }
    }

    const int n = mese >= 1 && mese <= 12 ? giornoTipo[mese] : 17;
    const double phi = radianti(latitudine);
    const double beta = radianti(inclinazione);
    const double gamma = radianti(azimut);
    const double delta = 0.40927971 * std::sin(duePi * (n + 284) / 365.0);
    const Piano collettore = piano(delta, phi, beta, gamma);
    const double d1 = std::sin(phi) * std::sin(delta);
    const double d2 = std::cos(phi) * std::cos(delta);

    const double u = -std::tan(phi) * std::tan(delta);
    double omegaS = 0.0;
    if (u >= 1.0)
        omegaS = 0.0; // polar night
    else if (u <= -1.0)
        omegaS = pi;  // midnight sun
    else
        omegaS = std::atan(-u / std::sqrt(1.0 - u * u)) + mezzoPi;

    double t1 = 0.0, t2 = 0.0;
    albaTramonto(collettore, omegaS, t1, t2);
    const std::vector<Periodo> soleggiati = limitaAlGiorno(t1, t2, omegaS);
    double nFascio = integrale(collettore, soleggiati);

    if (!elenco.empty() && !soleggiati.empty()) {
        // Each sunlit period of the day is shaded by the obstructions that fall in it.
        std::vector<Periodo> sottoperiodi;
        for (const Periodo& sole : soleggiati) {
            std::vector<Periodo> ombre;
            for (const Ostruzione& o : elenco) {
                const Piano p1 = piano(delta, phi, mezzoPi, radianti(o.scomparire - 90.0));
                const Piano p2 = piano(delta, phi, mezzoPi, radianti(o.apparire + 90.0));
                double a1 = 0.0, a2 = 0.0, b1 = 0.0, b2 = 0.0;
                albaTramonto(p1, omegaS, a1, a2);
                albaTramonto(p2, omegaS, b1, b2);
                const double inizio = std::sin(a1) * p1.B < std::cos(a1) * p1.C ? a2 : a1;
                const double fine = std::sin(b1) * p2.B < std::cos(b1) * p2.C ? b1 : b2;
                const double sinAltezza = std::sin(radianti(o.altezza));
                for (Periodo ombra : limitaAlGiorno(inizio, fine, omegaS)) {
                    const bool copre = sinAltezza > std::cos(ombra.inizio) * d2 + d1
                                       || sinAltezza > std::cos(ombra.fine) * d2 + d1;
                    if (!copre)
                        continue;
                    if (ombra.fine > sole.fine && ombra.inizio < sole.fine)
                        ombra.fine = sole.fine;
                    if (ombra.inizio < sole.inizio && ombra.fine > sole.inizio)
                        ombra.inizio = sole.inizio;
                    if (sole.inizio <= ombra.inizio && ombra.fine <= sole.fine && ombra.inizio < ombra.fine)
                        ombre.push_back(ombra);
                }
            }
            if (ombre.empty()) {
                sottoperiodi.push_back(sole);
                continue;
            }
            std::sort(ombre.begin(), ombre.end(), [](const Periodo& a, const Periodo& b) { return a.inizio < b.inizio; });
            for (std::size_t i = 1; i < ombre.size();) {
                if (ombre[i].inizio <= ombre[i - 1].fine) {
                    ombre[i - 1].fine = std::max(ombre[i - 1].fine, ombre[i].fine);
                    ombre.erase(ombre.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    ++i;
                }
            }
            sottoperiodi.push_back({sole.inizio, ombre.front().inizio});
            for (std::size_t i = 0; i + 1 < ombre.size(); ++i)
                sottoperiodi.push_back({ombre[i].fine, ombre[i + 1].inizio});
            sottoperiodi.push_back({ombre.back().fine, sole.fine});
        }
        nFascio = integrale(collettore, sottoperiodi);
    }

    const double denominatore = 2.0 * (d2 * std::sin(omegaS) + d1 * omegaS);
    const double rb = denominatore != 0.0 ? nFascio / denominatore : 0.0;
    const double h = hdh + hbh;
    double risultato = 0.0;
    if (h != 0.0) {
        const float rho = static_cast<float>(riflettanza);
        const double r = (hdh / h) * (1.0 + std::cos(beta)) / 2.0 + rb * hbh / h
                         + static_cast<double>(rho) * (1.0 - std::cos(beta)) / 2.0;
        risultato = h * r;
    }
    return static_cast<float>(risultato + 0.0051);
}

} // namespace mSolareTermico
