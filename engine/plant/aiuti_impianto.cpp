#include "engine/plant/aiuti_impianto.h"

#include "engine/utilita_calcolo.h"

#include "app/liste_generali.h"
#include "app/mesi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "xml/letture_figli.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace mCalcolo {

namespace {

// The texts of values written recently, by the value's bits: a text shared is
// not made again. `fai` makes the text of a value not found.
template <typename Bit>
class TestiRecenti
{
public:
    template <typename Fai>
    const QString& Testo(Bit bit, Fai&& fai)
    {
        const auto b = static_cast<std::uint64_t>(bit);
        Voce& voce = m_voci[(b ^ (b >> 10) ^ (b >> 20) ^ (b >> 40)) & 1023u];
        if (voce.bit != bit || voce.testo.isNull()) {
            voce.bit = bit;
            voce.testo = fai();
        }
        return voce.testo;
    }

private:
    struct Voce
    {
        Bit bit{};
        QString testo; // null: empty entry
    };
    std::array<Voce, 1024> m_voci;
};

} // namespace

double NumeroPercorso(const XmlNode& nodo, const TagPercorso& t1, const TagPercorso& t2, const TagPercorso& t3,
                      const TagPercorso& t4, const TagPercorso& t5)
{
    return mGlobalFunctions::LeggiNumero(QStringView(LeggiContenuto(nodo, t1, t2, t3, t4, t5)));
}

float SinglePercorso(const XmlNode& nodo, const TagPercorso& t1, const TagPercorso& t2, const TagPercorso& t3,
                     const TagPercorso& t4, const TagPercorso& t5)
{
    return static_cast<float>(NumeroPercorso(nodo, t1, t2, t3, t4, t5));
}

std::int16_t CodicePercorso(const XmlNode& nodo, const TagPercorso& t1, const TagPercorso& t2, const TagPercorso& t3,
                            const TagPercorso& t4, const TagPercorso& t5)
{
    return mGlobal::ArrotondaIntero16(NumeroPercorso(nodo, t1, t2, t3, t4, t5));
}

bool FlagPercorso(const XmlNode& nodo, const TagPercorso& t1, const TagPercorso& t2, const TagPercorso& t3,
                  const TagPercorso& t4, const TagPercorso& t5)
{
    bool valore = false;
    if (!LeggiFlagTesto(LeggiContenuto(nodo, t1, t2, t3, t4, t5), valore))
        return false;
    return valore;
}

Mensile64 LeggiSerie64(const XmlNode& serie)
{
    Mensile64 v{};
    if (!serie)
        return v;
    std::array<QStringView, 12> testi;
    LeggiValoriAttributi(serie, testi.data(), testi.size());
    for (int m = 1; m <= 12; ++m)
        v[m] = LeggiNumeroTesto(testi[std::size_t(m - 1)]);
    return v;
}

Mensile64 LeggiSerieFiglio(const XmlNode& padre, const QString& tag)
{
    return LeggiSerie64(padre ? padre.GetChildWithTag(tag) : XmlNode());
}

double Intero(double valore)
{
    return mGlobal::ArrotondaBancario(valore, 0);
}

QString TestoIntero(double valore)
{
    const double v = Intero(valore);
    if (!std::isfinite(v))
        return QStringLiteral("0");
    if (std::fabs(v) < 9.0e18) {
        // Monthly figures recur (every month out of the season is 0).
        thread_local TestiRecenti<std::uint64_t> recenti;
        const auto n = static_cast<qint64>(v);
        return recenti.Testo(static_cast<std::uint64_t>(n), [n] { return QString::number(n); });
    }
    return mGlobal::TestoDecimale(v);
}


XmlNode ScriviSerieIntera(const XmlNode& padre, const QString& tag, const Mensile64& valori)
{
    std::array<QString, 12> testi;
    for (int m = 1; m <= 12; ++m)
        testi[std::size_t(m - 1)] = TestoIntero(valori[m]);
    return ScriviSerieTesti(padre, tag, testi);
}

XmlNode ScriviSerieArrotondata(const XmlNode& padre, const QString& tag, const Mensile64& valori, int decimali)
{
    std::array<QString, 12> testi;
    for (int m = 1; m <= 12; ++m)
        testi[std::size_t(m - 1)] = TestoGenerale(mGlobal::ArrotondaBancario(valori[m], decimali));
    return ScriviSerieTesti(padre, tag, testi);
}

XmlNode ScriviSerieFormato(const XmlNode& padre, const QString& tag, const Mensile64& valori, const QString& formato)
{
    std::array<QString, 12> testi;
    for (int m = 1; m <= 12; ++m)
        testi[std::size_t(m - 1)] = mGlobalFunctions::ConvertiVirgolaInPunto(mGlobal::FormattaNumero(valori[m], formato));
    return ScriviSerieTesti(padre, tag, testi);
}

QString TestoDecimaleSingle(float valore)
{
    // The efficiencies of the zones recur month after month and zone after zone.
    thread_local TestiRecenti<std::uint32_t> recenti;
    return recenti.Testo(std::bit_cast<std::uint32_t>(valore), [valore] {
        // Seven significant digits first, then the plain notation of that value.
        const QString breve = mGlobal::TestoNumero(valore);
        return mGlobal::TestoDecimale(mGlobalFunctions::LeggiNumero(QStringView(breve)));
    });
}

XmlNode ScriviSerieDecimaleSingle(const XmlNode& padre, const QString& tag, const Mensile& valori)
{
    std::array<QString, 12> testi;
    for (int m = 1; m <= 12; ++m)
        testi[std::size_t(m - 1)] = TestoDecimaleSingle(valori[m]);
    return ScriviSerieTesti(padre, tag, testi);
}

void CalcolaPerditeAccumulo(Mensile64& q, float k, float thetaS, float thetaA)
{
    for (int m = 1; m <= 12; ++m) {
        const float t = (thetaS - thetaA) * static_cast<float>(mGlobalFunctions::GiorniMese(m)) * 24.0f;
        q[m] = Intero(static_cast<double>(k * t));
    }
}

void CalcolaPerditeRecuperate(const StatoCalcolo& stato, Mensile64& qrh, const Mensile64& ql, std::int16_t k)
{
    for (int m = 1; m <= 12; ++m) {
        const double frazione =
            static_cast<double>(stato.CalcolaGiorniRiscaldamento(m)) / static_cast<double>(mGlobalFunctions::GiorniMese(m));
        qrh[m] = Intero(static_cast<double>(1 - k) * ql[m] * frazione);
    }
}

void CalcolaEnergiaAusiliaria(const StatoCalcolo& stato, Mensile64& qaux, Mensile64& qauxlrh, const Mensile& ore,
                              float a, float b)
{
    for (int m = 1; m <= 12; ++m) {
        const float base = ore[m] * a * b;
        qaux[m] = Intero(static_cast<double>(base * static_cast<float>(mGlobalFunctions::GiorniMese(m))));
        qauxlrh[m] = Intero(static_cast<double>(base * static_cast<float>(stato.CalcolaGiorniRiscaldamento(m))) * 0.85);
    }
}

float CalcolaPotenzaPompa(float portata, float prevalenza)
{
    const float ph = static_cast<float>(static_cast<double>(portata) * static_cast<double>(prevalenza) / 367.2);
    if (!(ph > 0.0f))
        return 0.0f;
    float eta = 0.0f;
    if (ph <= 50.0f)
        eta = static_cast<float>(std::pow(static_cast<double>(ph), 0.5) / 25.46);
    else if (ph <= 250.0f)
        eta = static_cast<float>(std::pow(static_cast<double>(ph), 0.26) / 10.52);
    else if (ph <= 1000.0f)
        eta = static_cast<float>(std::pow(static_cast<double>(ph), 0.4) / 26.23);
    else
        eta = 0.6f;
    if (eta == 0.0f)
        return 0.0f;
    return static_cast<float>(static_cast<double>(ph) / static_cast<double>(eta));
}

} // namespace mCalcolo
