// Layered components through the EN ISO 13786 dynamic characteristics and the
// Glaser interstitial condensation check: 1 000 walls of 3 to 8 layers, drawn
// from a fixed seed, timed end to end (each component: layers in, results and
// exchange document out, then the twelve-month Glaser check with its texts).

#include "components/physics/condensa_13788.h"
#include "components/physics/stratigrafia.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// One row of the fixed material table: conductivity in W/(m K), density in kg/m3, specific heat in
// J/(kg K) and vapour resistance factor. The code stays a plain literal and becomes a QString only
// when a layer is built.
struct Materiale
{
    const char* codice;
    float lambda, rho, c;
    double mu;
};

// Layers pick their row by index, so adding, removing or reordering rows changes the walls drawn
// from the same seed and makes timings incomparable with earlier runs.
const Materiale Materiali[] = {
    {"INTONACO", 0.70f, 1400.0f, 1000.0f, 10.0},  {"LATERIZIO", 0.50f, 800.0f, 840.0f, 10.0},
    {"CLS", 1.91f, 2400.0f, 1000.0f, 80.0},       {"EPS", 0.04f, 30.0f, 1450.0f, 60.0},
    {"LANA", 0.04f, 40.0f, 1030.0f, 1.0},          {"LEGNO", 0.13f, 500.0f, 1600.0f, 50.0},
    {"GESSO", 0.25f, 900.0f, 1000.0f, 8.0},        {"PIETRA", 2.30f, 2600.0f, 1000.0f, 50.0},
};

} // namespace

int main()
{
    constexpr int numero = 1000;
    // One generator feeds the layer count, then material and thickness for each layer, in that
    // order; an extra draw anywhere shifts every later wall. The distributions' algorithms are
    // left to the standard library, so another library may draw other walls from this seed.
    std::mt19937 caso(4700);
    std::uniform_int_distribution<int> quantiStrati(3, 8);
    // Both bounds are inclusive, hence the minus one: eight rows give indices 0 to 7.
    std::uniform_int_distribution<int> qualeMateriale(0, static_cast<int>(std::size(Materiali)) - 1);
    std::uniform_real_distribution<double> spessore(0.01, 0.30);

    // Inputs are prepared outside the timed loop.
    std::vector<DatiStratigrafia> pareti(numero);
    // Runs parallel to pareti: entry k holds the same wall with its layers reversed and its
    // thickness narrowed to float.
    std::vector<std::vector<StratoCondensa>> perGlaser(numero);
    int strati = 0;
    for (int k = 0; k < numero; ++k) {
        DatiStratigrafia& d = pareti[k];
        d.Rsi = 0.13f;
        d.Rse = 0.04f;
        const int n = quantiStrati(caso);
        strati += n;
        for (int i = 0; i < n; ++i) {
            const Materiale& m = Materiali[qualeMateriale(caso)];
            StratoStratigrafia s;
            s.CodiceMateriale = QString::fromLatin1(m.codice);
            s.Spessore = spessore(caso);
            s.Conduttivita = m.lambda;
            s.Densita = m.rho;
            s.CapacitaTermica = m.c;
            s.Mu = m.mu;
            d.Strati.push_back(s);
        }
        // The condensation check takes the layers from the outside in.
        for (auto it = d.Strati.rbegin(); it != d.Strati.rend(); ++it)
            perGlaser[k].push_back({it->CodiceMateriale, QStringLiteral(" "), static_cast<float>(it->Spessore), it->Mu,
                                    0.0f, it->Conduttivita});
    }

    DatiCondizioniContorno clima;
    clima.AmbienteConfinante = 1;
    clima.MetodoPressione = 1;
    clima.ClasseUmidita = 3;
    // Months index from 1 to 12, so slot 0 is a filler that the loop below skips.
    const float te[] = {0, 1.7f, 4.2f, 9.2f, 14.0f, 17.9f, 22.5f, 25.1f, 24.1f, 20.4f, 14.0f, 7.9f, 3.1f};
    const float pe[] = {0, 540, 600, 800, 1040, 1400, 1800, 2010, 2040, 1740, 1300, 880, 630};
    for (int m = 1; m <= 12; ++m) {
        clima.TemperaturaEsterna[m] = te[m];
        clima.PressioneEsterna[m] = pe[m];
        // Indoors stays at 20 degrees unless outdoors is warmer: January's 1.7 gives 20, July's
        // 25.1 gives 25.1.
        clima.TemperaturaInterna[m] = te[m] > 20.0f ? te[m] : 20.0f;
    }
    // Needs the monthly values filled above, and runs once before the clock starts, so neither
    // figure includes it.
    UNI_13788::CalcolaCondizioniInterne(clima);

    const ArchiviMateriali archivi;  // no archives: every lookup misses, as for "#" layers
    const XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    int esiti[4] = {0, 0, 0, 0};
    int dinamicheFallite = 0;
    double tempo13786 = 0.0;
    double tempoGlaser = 0.0;
    for (int giro = 0; giro < 2; ++giro) {  // the first round warms caches up and is not counted
        // Restarting times and counters together keeps the printed outcomes to the 1,000 walls of
        // the second round, not 2,000.
        tempo13786 = tempoGlaser = 0.0;
        dinamicheFallite = 0;
        esiti[0] = esiti[1] = esiti[2] = esiti[3] = 0;
        for (int k = 0; k < numero; ++k) {
            const auto t0 = std::chrono::steady_clock::now();
            // Constructing the result falls inside the timed span, while its destruction at the
            // end of the iteration falls outside both.
            RisultatiStratigrafia r;
            if (!mAllineamentoStrutture::CalcolaCaratteristicheDinamiche(pareti[k], r, archivi, doc))
                ++dinamicheFallite;
            const auto t1 = std::chrono::steady_clock::now();
            RisultatiCondensaInterstiziale g;
            UNI13788::CalcolaCondensaInterstiziale(clima, perGlaser[k], g, archivi);
            const auto t2 = std::chrono::steady_clock::now();
            // Guards the array index; an outcome outside 0 to 3 goes uncounted, so the four totals
            // may then sum to less than numero.
            if (g.Esito >= 0 && g.Esito <= 3)
                ++esiti[g.Esito];
            tempo13786 += std::chrono::duration<double, std::micro>(t1 - t0).count();
            tempoGlaser += std::chrono::duration<double, std::micro>(t2 - t1).count();
        }
    }

    std::printf("components: %d, layers: %d (mean %.2f)\n", numero, strati, static_cast<double>(strati) / numero);
    // Index 0, not computed, is printed last, so the arguments run 1, 2, 3, 0.
    std::printf("Glaser outcomes: no condensation %d, dries out %d, does not dry %d, not computed %d\n", esiti[1],
                esiti[2], esiti[3], esiti[0]);
    std::printf("dynamic calculation failures: %d\n", dinamicheFallite);
    std::printf("EN ISO 13786 per component: %.1f us\n", tempo13786 / numero);
    std::printf("Glaser per component: %.1f us\n", tempoGlaser / numero);
    std::printf("total: %.1f ms\n", (tempo13786 + tempoGlaser) / 1000.0);
    // With 1,000 walls this shows the same digits as the total: 50,000 us gives 50.0 ms and 50.0
    // us each. They part once numero changes.
    std::printf("component_us: %.1f\n", (tempo13786 + tempoGlaser) / numero);
    return 0;
}
