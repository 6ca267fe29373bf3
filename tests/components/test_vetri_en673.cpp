/*
 * Checks the glazing heat-loss calculations against known results, from the resistance of one gas
 * gap up to a whole window and two windows in series. The levels agree with each other: the 0.188
 * m²K/W of a 16 mm air gap is also what lies behind the 2.731 W/m²K of the 4-16-4 glazing.
 * Failures come back as an empty result with a message, while some inputs without data give a
 * plain 0.
 */
#include "components/physics/vetri_en673.h"

#include <gtest/gtest.h>

#include <vector>

using namespace mAllineamentoStrutture;

TEST(VetriEn673, IntercapedineSingola)
{
    struct Caso { float e1, e2; int gas; double atteso; };
    // Lowering the second emissivity from 0.837 to 0.1 cuts the radiation across the same gap and
    // raises its resistance from 0.188 to 0.472. The width is in metres here, while the gap lists
    // further down are in millimetres.
    const Caso casi[] = {
        {0.837f, 0.837f, 0, 0.188},
        {0.837f, 0.1f, 0, 0.472},
    };
    for (const Caso& c : casi) {
        const auto r = CalcoloRs::CalcolaResistenzaGas(0.016f, c.e1, c.e2, 15.0f, c.gas, 0);
        ASSERT_TRUE(r);
        EXPECT_NEAR(*r, c.atteso, 0.0005) << c.e2;
    }
}

TEST(VetriEn673, ResistenzaGasCasiLimite)
{
    // No width: only radiation; no width and a black-less face: nothing.
    EXPECT_NEAR(*CalcoloRs::CalcolaResistenzaGas(0.0f, 0.837f, 0.837f, 15.0f, 0, 0), 1.0 / (2.268e-7 * 283.0 * 283.0 * 283.0 / (2.0 / 0.837 - 1.0)), 1e-6);
    // Zero emissivity stops the radiant exchange as well, so no conductance is left to invert: the
    // answer is a valid 0, not an error.
    EXPECT_EQ(*CalcoloRs::CalcolaResistenzaGas(0.0f, 0.0f, 0.837f, 15.0f, 0, 0), 0.0f);
    // A gas outside the table is an error, not a division by zero.
    QString err;
    EXPECT_FALSE(CalcoloRs::CalcolaResistenzaGas(0.016f, 0.837f, 0.837f, 15.0f, 7, 0, &err));
    EXPECT_FALSE(err.isEmpty());
}

TEST(VetriEn673, TrasmittanzaVetro)
{
    struct Caso {
        const char* nome;
        std::vector<float> spessori, intercapedini, emissivita;
        std::vector<int> gas;
        double atteso;
    };
    // Each value is the inverse of a sum of resistances: 4-16-4 with air gives 0.13 + 0.04 + 2 ×
    // 0.004 + 0.188 = 0.366, about 2.73. A single pane has no gap and leaves 0.174, hence 5.747.
    const Caso casi[] = {
        {"4-16-4 aria", {4, 4}, {16}, {0.837f, 0.837f}, {0}, 2.731},
        {"4-16-4 basso emissivo", {4, 4}, {16}, {0.837f, 0.1f}, {0}, 1.538},
        {"4-16-4 argon", {4, 4}, {16}, {0.837f, 0.1f}, {1}, 1.284},
        {"lastra singola", {4}, {}, {0.837f}, {}, 5.747},
        {"triplo 4-12-4-12-4", {4, 4, 4}, {12, 12}, {0.837f, 0.837f, 0.837f}, {0, 0}, 1.894},
    };
    for (const Caso& c : casi) {
        const std::vector<float> conduttivita(c.spessori.size(), 1.0f);
        QString err;
        const auto ug = CalcolaUg(0.13f, 0.04f, static_cast<int>(c.spessori.size()), conduttivita, c.spessori,
                                  c.intercapedini, c.emissivita, c.gas, &err);
        ASSERT_TRUE(ug) << c.nome << err.toStdString();
        EXPECT_NEAR(*ug, c.atteso, 0.0005) << c.nome;
    }
}

TEST(VetriEn673, IntercapedineSenzaSpessoreRifiutata)
{
    // Between low-e panes a 0 mm gap would give R 4.9 m²K/W by radiation alone:
    // a glazing with such a gap is incomplete, whichever gap it is.
    struct Caso {
        const char* nome;
        std::vector<float> intercapedini;
        const char* errore;
    };
    const Caso casi[] = {
        {"doppio, gap nullo", {0}, "l'intercapedine 1 ha spessore 0,0 mm"},
        {"triplo, secondo gap nullo", {12, 0}, "l'intercapedine 2 ha spessore 0,0 mm"},
        {"triplo, primo gap negativo", {-4, 12}, "l'intercapedine 1 ha spessore -4,0 mm"},
        {"doppio, gap mancante", {}, "l'intercapedine 1 ha spessore 0,0 mm"},
    };
    for (const Caso& c : casi) {
        // An empty list still stands for two panes, so the gap between them is missing and is
        // reported as 0,0 mm.
        const size_t lastre = c.intercapedini.empty() ? 2 : c.intercapedini.size() + 1;
        const std::vector<float> spessori(lastre, 4.0f), conduttivita(lastre, 1.0f), emissivita(lastre, 0.1f);
        const std::vector<int> gas(lastre - 1, 1);
        QString err;
        EXPECT_FALSE(CalcolaUg(0.13f, 0.04f, static_cast<int>(lastre), conduttivita, spessori, c.intercapedini,
                               emissivita, gas, &err))
            << c.nome;
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.errore))) << c.nome << ": " << err.toStdString();
    }
}

TEST(VetriEn673, TriploConvergeAResistenzaNota)
{
    const float spessori[] = {12, 12};
    const float eps[] = {0.837f, 0.837f, 0.837f};
    const int gas[] = {0, 0};
    const auto r = CalcoloRs::CalcolaResistenzaIntercapedini(spessori, eps, 2, gas, 0);
    ASSERT_TRUE(r);
    // The triple glazing above rests on the same number: 0.346 + 0.17 + 0.012 = 0.528, whose
    // inverse is 1.894.
    EXPECT_NEAR(*r, 0.346, 0.0005);
}

TEST(VetriEn673, QuattroLastreContanoTutteLeIntercapedini)
{
    // Three gaps are shared like two: each one adds its resistance.
    const float spessori[] = {12, 12, 12};
    const float eps[] = {0.837f, 0.837f, 0.837f, 0.837f};
    const int gas[] = {0, 0, 0};
    const auto tre = CalcoloRs::CalcolaResistenzaIntercapedini(spessori, eps, 3, gas, 0);
    const auto due = CalcoloRs::CalcolaResistenzaIntercapedini(spessori, eps, 2, gas, 0);
    ASSERT_TRUE(tre && due);
    // Equal gaps should give about 3/2 of the two-gap value; a third gap left out of the sum would
    // give a ratio of 1.
    EXPECT_GT(*tre, *due * 1.4f);
}

TEST(VetriEn673, IterazioneLimitataFallisceConMessaggio)
{
    const float spessori[] = {12, 12};
    const float eps[] = {0.837f, 0.837f, 0.837f};
    const int gas[] = {0, 0};
    QString err;
    // The last argument caps the iterations: one step is too few for the input that reaches 0.346
    // under the default limit.
    EXPECT_FALSE(CalcoloRs::CalcolaResistenzaIntercapedini(spessori, eps, 2, gas, 0, &err, 1));
    EXPECT_TRUE(err.contains("non converge")) << err.toStdString();
    // Two gaps without any resistance cannot share the 15 K.
    const float zero[] = {0, 0};
    const float nere[] = {0.0f, 0.0f, 0.0f};
    err.clear();
    EXPECT_FALSE(CalcoloRs::CalcolaResistenzaIntercapedini(zero, nere, 2, gas, 0, &err));
    EXPECT_FALSE(err.isEmpty());
}

TEST(VetriEn673, TrasmittanzaFinestra)
{
    DatiSerramento s;
    s.Ag = 1.2f;
    s.Af = 0.3f;
    s.Lg = 4.4f;
    s.Ug = 1.1f;
    s.Uf = 1.4f;
    s.Psi = 0.06f;
    // (1.2 × 1.1 + 0.3 × 1.4 + 4.4 × 0.06) / 1.5 = 1.336, both returned and stored in the
    // structure.
    EXPECT_FLOAT_EQ(CalcolaUw(s), 1.336f);
    EXPECT_FLOAT_EQ(s.Uw, 1.336f);

    DatiSerramento vuoto;
    vuoto.Uw = 3.0f;
    vuoto.Ug = 1.1f;
    // With no areas set the result is 0, and it replaces the stale 3.0.
    EXPECT_EQ(CalcolaUw(vuoto), 0.0f);
    EXPECT_EQ(vuoto.Uw, 0.0f);
}

TEST(VetriEn673, DoppioEAccoppiato)
{
    // 1/2 + 1/5 less the two surface resistances leaves 0.53; the 50 mm gap adds about 0.179, and
    // 1/0.709 gives 1.411.
    const auto doppio = CalcolaDoppioSerramento(0.13f, 0.04f, 2.0f, 5.0f, 50.0f);
    ASSERT_TRUE(doppio);
    EXPECT_NEAR(*doppio, 1.411, 0.0005);

    float eps = 0.0f;
    // The emissivity is read and written back: 0 is replaced by 0.837, which makes the result
    // equal to the plain one. The transmittances come first here, the surface resistances first in
    // the other function.
    const auto accoppiato = CalcolaDoppioSerramentoEmissivita(2.0f, 5.0f, 0.13f, 0.04f, 50.0f, eps);
    ASSERT_TRUE(accoppiato);
    EXPECT_FLOAT_EQ(*accoppiato, *doppio);
    EXPECT_FLOAT_EQ(eps, 0.837f);

    eps = 0.2f;
    EXPECT_NEAR(*CalcolaDoppioSerramentoEmissivita(2.0f, 5.0f, 0.13f, 0.04f, 50.0f, eps), 1.069, 0.0005);

    eps = 0.0f;
    EXPECT_EQ(*CalcolaDoppioSerramentoEmissivita(0.0f, 0.0f, 0.13f, 0.04f, 50.0f, eps), 0.0f);
    // Without transmittances the calculation ends at 0 and the default emissivity is not filled
    // in.
    EXPECT_EQ(eps, 0.0f);
}

TEST(VetriEn673, IndiceGas)
{
    struct Caso { const char* nome; int indice; const char* maiuscolo; };
    const Caso casi[] = {{"Argon", 1, "ARGON"}, {"Cripto", 3, "CRIPTO"}, {"aria", 0, "ARIA"}, {"sf6", 2, "SF6"},
                         {"Xeno", 4, "XENO"},   {"neon", 0, "NEON"},     {"", 0, ""}};
    for (const Caso& c : casi) {
        QString nome = QString::fromUtf8(c.nome);
        // The lookup ignores case and upper-cases the name in place. An unknown gas such as neon
        // gets 0, the index of air.
        EXPECT_EQ(TrovaIndiceGas(nome), c.indice) << c.nome;
        EXPECT_EQ(nome, QString::fromUtf8(c.maiuscolo));
    }
}
