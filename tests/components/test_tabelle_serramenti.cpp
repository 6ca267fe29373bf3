// The window tables against the values worked by hand, and the engine's Ug
// and Uw on the figures the window editor hands it.

#include "components/physics/vetri_en673.h"
#include "components/tabelle_serramenti.h"

#include <gtest/gtest.h>

#include <vector>

using namespace mTabelleSerramenti;

TEST(TabelleSerramenti, CurveDelLegno)
{
    // d is the frame thickness in millimetres.
    struct Caso { int tipo; int d; double atteso; };
    // Values between table points are interpolated: 75 lies halfway between 50 (2.39) and 100
    // (1.72), giving 2.055. Beyond the ends the curve stays flat, so 10 reads as 30 and 200 as
    // 170.
    const Caso casi[] = {
        {1, 75, 2.055}, {1, 125, 1.52}, {1, 30, 2.7}, {1, 10, 2.7}, {1, 170, 1.2}, {1, 200, 1.2}, {1, 100, 1.72},
        {2, 160, 1.05}, {2, 165, 1.025}, {2, 20, 2.32}, {2, 200, 1.0},
    };
    for (const Caso& c : casi)
        EXPECT_NEAR(UfLegno(c.tipo, c.d), c.atteso, 1e-5) << c.tipo << " d " << c.d;
    // Through the frame routine, which never asks for the surface resistances.
    int richieste = 0;
    // Counts its calls and leaves its arguments untouched, so a wood frame that asked for the
    // resistances would be noticed.
    const auto rs = [&](float&, float&) { ++richieste; };
    EXPECT_NEAR(CalcolaUfTelaio(1, 75, 0, {}, rs), 2.055, 1e-5);
    EXPECT_EQ(richieste, 0);
}

TEST(TabelleSerramenti, MillimetriArrotondatiAlPari)
{
    // Halves go to the even neighbour, so 57.5 rises to 58 while 56.5 falls to 56.
    EXPECT_EQ(MillimetriInteri(57.5), 58);
    EXPECT_EQ(MillimetriInteri(56.5), 56);
    EXPECT_EQ(MillimetriInteri(75.4), 75);
    // 57.5 looked up as 58, 56.5 as 56 on the hard-wood curve.
    EXPECT_NEAR(UfLegno(1, MillimetriInteri(57.5)), 2.39 + (1.72 - 2.39) * 8.0 / 50.0, 1e-5);
    EXPECT_NEAR(UfLegno(1, MillimetriInteri(56.5)), 2.39 + (1.72 - 2.39) * 6.0 / 50.0, 1e-5);
}

TEST(TabelleSerramenti, TaglioTermico)
{
    struct Caso { int distanza; double atteso; };
    // The resistance stops growing at the top of the table, so 36 and 40 both give 0.23; a
    // distance of zero or less gives none.
    const Caso casi[] = {{10, 0.1225}, {20, 0.193}, {40, 0.23}, {36, 0.23}, {0, 0.0}, {-3, 0.0}};
    for (const Caso& c : casi)
        EXPECT_NEAR(RfTaglioTermico(c.distanza), c.atteso, 1e-6) << c.distanza;
}

TEST(TabelleSerramenti, TelaioMetallico)
{
    // Each side has 50 + 50 mm plus 0.2 m, hence the 0.3 m used below.
    const DimensioniTelaio d{50, 50, 50, 50, 0.2f};
    int richieste = 0;
    const auto rs = [&](float& rsi, float& rse) {
        ++richieste;
        rsi = 0.13f;
        rse = 0.04f;
    };
    // Di = De = 0.3: T = 0.2/0.3*0.13 + 0.2/0.3*0.04.
    EXPECT_NEAR(CalcolaUfTelaio(4, 0, 0, d, rs), 8.824, 0.0005);
    // The thermal break adds its resistance to the same T: 0.1133 + 0.193 = 0.3063, and 1/T =
    // 3.264.
    EXPECT_NEAR(CalcolaUfTelaio(3, 0, 20, d, rs), 3.264, 0.0005);
    // Asked once for each of the two frames above; this must stay before the next calls, which use
    // the same counter.
    EXPECT_EQ(richieste, 2);
    // Nothing typed: both terms 0, T = Rf.
    EXPECT_EQ(CalcolaUfTelaio(4, 0, 0, {}, rs), 0.0f);
    // Only the break of 40 is left in T; without it, as in the line above, T is 0 and the result
    // is 0 rather than infinite.
    EXPECT_NEAR(CalcolaUfTelaio(3, 0, 40, {}, rs), 1.0 / 0.23, 1e-4);
}

TEST(TabelleSerramenti, CostantiEFuoriTabella)
{
    // Fails the test if called: these frame types have fixed values and ignore dimensions,
    // thickness and break alike.
    const auto rs = [](float&, float&) { ADD_FAILURE() << "resistances asked"; };
    const DimensioniTelaio d{10, 20, 30, 40, 1.0f};
    EXPECT_FLOAT_EQ(CalcolaUfTelaio(5, 99, 99, d, rs), 2.8f);
    EXPECT_FLOAT_EQ(CalcolaUfTelaio(6, 99, 99, d, rs), 2.6f);
    EXPECT_FLOAT_EQ(CalcolaUfTelaio(7, 99, 99, d, rs), 2.2f);
    EXPECT_FLOAT_EQ(CalcolaUfTelaio(8, 99, 99, d, rs), 2.0f);
    // Types outside the table, on either side, give 0.
    EXPECT_EQ(CalcolaUfTelaio(0, 99, 99, d, rs), 0.0f);
    EXPECT_EQ(CalcolaUfTelaio(9, 99, 99, d, rs), 0.0f);
}

TEST(TabelleSerramenti, Distanziatore)
{
    struct Caso { int tipo, trattamento, lastre; bool migliorato; double atteso; };
    // Types 1, 2, 7 and 8 share one set of figures, while metal with a break (3) and without (4)
    // have their own. Fewer than two panes, an unchosen coating (-1) or an unknown type gives 0.
    const Caso casi[] = {
        {4, 1, 2, true, 0.04},   // metal without break, low-e, improved
        {1, -1, 2, false, 0.0},  // wood, coating not chosen: no figure
        {4, -1, 2, true, 0.0},
        {1, 0, 3, false, 0.06}, {7, 1, 2, false, 0.08}, {8, 0, 2, true, 0.05}, {2, 1, 3, true, 0.06},
        {3, 0, 2, false, 0.08}, {3, 1, 2, false, 0.11}, {3, 0, 2, true, 0.06}, {3, 1, 2, true, 0.08},
        {4, 0, 2, false, 0.02}, {4, 1, 2, false, 0.05}, {4, 0, 2, true, 0.01},
        {1, 0, 1, false, 0.0},   // one pane
        {0, 0, 2, false, 0.0}, {9, 1, 3, true, 0.0},
    };
    for (const Caso& c : casi)
        EXPECT_NEAR(CalcolaPsiDistanziatore(c.tipo, c.trattamento, c.lastre, c.migliorato), c.atteso, 1e-6)
            << c.tipo << " " << c.trattamento << " " << c.lastre << " " << c.migliorato;
}

TEST(TabelleSerramenti, ResistenzaResidua)
{
    // 1/2 - 1/7.7 - 1/25 = 0.33013: the surface shares are taken off the total resistance.
    EXPECT_NEAR(wResistenza(7.7f, 2.0f, 25.0f), 0.33013, 1e-5);
    EXPECT_EQ(wResistenza(7.7f, 0.0f, 25.0f), 0.0f);
    // A coefficient of 0 is skipped, not divided by, so the whole 1/2 remains.
    EXPECT_NEAR(wResistenza(0.0f, 2.0f, 0.0f), 0.5, 1e-6);
}

TEST(TabelleSerramenti, UwEUgDelMotore)
{
    DatiSerramento s;
    s.NumeroLastre = 2;
    s.Ag = 1.2f;
    s.Af = 0.3f;
    s.Lg = 4.8f;
    s.Ug = 1.1f;
    s.Uf = 1.4f;
    s.Psi = 0.06f;
    // (1.2 x 1.1 + 0.3 x 1.4 + 4.8 x 0.06)/(1.2 + 0.3) = 2.028/1.5 = 1.352.
    EXPECT_FLOAT_EQ(mAllineamentoStrutture::CalcolaUw(s), 1.352f);

    // A single 4 mm pane has no gap, so the gap lists are empty and the emissivity does not enter:
    // 1/(0.13 + 0.004/1.0 + 0.04) = 5.747.
    const std::vector<float> k{1.0f}, sp{4.0f}, e{0.837f};
    const auto ug = mAllineamentoStrutture::CalcolaUg(0.13f, 0.04f, 1, k, sp, {}, e, {});
    // The result may be empty, so it is checked before being dereferenced.
    ASSERT_TRUE(ug);
    EXPECT_NEAR(*ug, 5.747, 0.0005);
}
