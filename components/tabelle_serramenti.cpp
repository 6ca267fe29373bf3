/*
 * Answers the window editor's questions about frames and spacers from constant tables and short
 * resistance formulas. CalcolaUfTelaio is the entry point for frames: it sends wood to the
 * thickness curves, gives metal a thermal-break resistance plus surface terms, and returns
 * constants for the plastic kinds. The spacer lookup and wResistenza stand apart from that path,
 * and no function keeps state between calls.
 */
#include "components/tabelle_serramenti.h"

#include "app/interpolazione.h"
#include "app/numeri.h"

#include <array>

namespace mTabelleSerramenti {

namespace {

// Axes indexed from 1, as the interpolation reads them.
constexpr std::array<float, 7> kSpessoriLegno{0.0f, 30.0f, 50.0f, 100.0f, 150.0f, 160.0f, 170.0f};
constexpr std::array<float, 7> kUfLegnoDuro{0.0f, 2.7f, 2.39f, 1.72f, 1.32f, 1.26f, 1.2f};
constexpr std::array<float, 7> kUfLegnoTenero{0.0f, 2.32f, 2.03f, 1.47f, 1.1f, 1.05f, 1.0f};

// Slot 0 is padding; the first real point is the pair 0 mm and 0 at index 1, hence the count of 10
// passed with 11 elements.
constexpr std::array<float, 11> kDistanze{0.0f, 0.0f, 4.0f, 8.0f, 12.0f, 16.0f, 20.0f, 24.0f, 28.0f, 32.0f, 36.0f};
constexpr std::array<float, 11> kRf{0.0f, 0.0f, 0.06f, 0.105f, 0.14f, 0.17f, 0.193f, 0.21f, 0.22f, 0.227f, 0.23f};

// Columns: uncoated, low-e, uncoated improved, low-e improved.
constexpr std::array<float, 4> kPsiLegnoPlastica{0.06f, 0.08f, 0.05f, 0.06f};
constexpr std::array<float, 4> kPsiMetalloTaglio{0.08f, 0.11f, 0.06f, 0.08f};
constexpr std::array<float, 4> kPsiMetallo{0.02f, 0.05f, 0.01f, 0.04f};

} // namespace

std::int16_t MillimetriInteri(double valore)
{
    return mGlobal::ArrotondaIntero16(valore);
}

float UfLegno(int tipo, int d)
{
    // The count 6 leaves out the padding slot. At d = 40 hard wood lies midway between 2.7 and
    // 2.39, giving 2.545.
    if (tipo == 1)
        return ModuloB::InterpolaLineare(kSpessoriLegno, kUfLegnoDuro, 6, static_cast<float>(d));
    if (tipo == 2)
        return ModuloB::InterpolaLineare(kSpessoriLegno, kUfLegnoTenero, 6, static_cast<float>(d));
    return 0.0f;
}

float RfTaglioTermico(int distanza)
{
    return ModuloB::InterpolaLineare(kDistanze, kRf, 10, static_cast<float>(distanza));
}

float UfMetallico(float rf, const DimensioniTelaio& d, float rsi, float rse)
{
    // With A2 = A4 = 50 and Af = 0.4, di is 0.5 and rsi is weighted by 0.8.
    const float di = d.A2 / 1000.0f + d.Af + d.A4 / 1000.0f;
    const float a = di != 0.0f ? d.Af / di * rsi : 0.0f;
    const float de = d.A7 / 1000.0f + d.Af + d.A8 / 1000.0f;
    const float b = de != 0.0f ? d.Af / de * rse : 0.0f;
    const float t = a + rf + b;
    // The sum is 0 when there is neither a break resistance nor any surface resistance.
    return t != 0.0f ? 1.0f / t : 0.0f;
}

float CalcolaUfTelaio(int tipo, int d, int distanza, const DimensioniTelaio& dimensioni,
                      const std::function<void(float& rsi, float& rse)>& richiediRS)
{
    switch (tipo) {
    case 1:
    case 2:
        return UfLegno(tipo, d);
    case 3:
    case 4: {
        const float rf = tipo == 3 ? RfTaglioTermico(distanza) : 0.0f;
        float rsi = 0.0f, rse = 0.0f;
        // Without a callback both surface resistances stay 0: kind 4 then yields 0, and kind 3
        // rests on the break alone, 1 / 0.14 at 12 mm.
        if (richiediRS)
            richiediRS(rsi, rse);
        return UfMetallico(rf, dimensioni, rsi, rse);
    }
    case 5: return 2.8f;
    case 6: return 2.6f;
    case 7: return 2.2f;
    case 8: return 2.0f;
    default: return 0.0f;
    }
}

float CalcolaPsiDistanziatore(int tipo, int trattamento, int lastre, bool migliorato)
{
    // The glass's coating not chosen yet: no column of the table is its own.
    if (tipo < 1 || tipo > 8 || lastre < 2 || trattamento < 0 || trattamento > 1)
        return 0.0f;
    // Wood, polyurethane and PVC share one row; only the two metal kinds have their own.
    const std::array<float, 4>& riga = tipo == 3 ? kPsiMetalloTaglio : tipo == 4 ? kPsiMetallo : kPsiLegnoPlastica;
    // Coating moves one column and the improved spacer two, so low-e improved is column 3, which
    // is 0.08 for kind 3.
    const int colonna = (trattamento == 1 ? 1 : 0) + (migliorato ? 2 : 0);
    return riga[static_cast<std::size_t>(colonna)];
}

float wResistenza(float hInt, float kappa, float hEst)
{
    float r = kappa > 0.0f ? 1.0f / kappa : 0.0f;
    // These are coefficients, not resistances as in DetResistenza, so they are inverted first.
    // With kappa 2, hEst 25 and hInt 8 the result is 0.5 - 0.04 - 0.125 = 0.335.
    if (hEst > 0.0f)
        r -= 1.0f / hEst;
    if (hInt > 0.0f)
        r -= 1.0f / hInt;
    return r >= 0.0f ? r : 0.0f;
}

} // namespace mTabelleSerramenti
