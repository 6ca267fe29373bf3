/*
 * Checks one-dimensional and two-dimensional table interpolation with values worked out by hand.
 * Points sit in elements 1 to n of each array, and element 0 is padding that must not influence a
 * result. Outside the table both forms hold the edge value; the two-dimensional one also writes
 * the clamped coordinates back to its arguments, which is why the tests pass variables and look at
 * them afterwards.
 */
#include "app/interpolazione.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

TEST(InterpolaLineare, TenutaAgliEstremi)
{
    // The points are (0, 5) and (10, 25), so 2.5 gives 5 + 20 * 2.5 / 10 = 10.
    const std::array<float, 3> x{0, 0, 10};
    const std::array<float, 3> y{0, 5, 25};
    struct Caso { float v; float atteso; };
    const Caso casi[] = {{-3, 5}, {0, 5}, {2.5f, 10}, {10, 25}, {12, 25}, {5, 15}};
    for (const auto& c : casi)
        EXPECT_EQ(ModuloB::InterpolaLineare(x, y, 2, c.v), c.atteso) << c.v;
}

TEST(InterpolaLineare, PuntiDellaTabellaEPuntiMancanti)
{
    const std::array<float, 5> x{0, 1, 2, 4, 8};
    const std::array<float, 5> y{0, 10, 20, 30, 40};
    EXPECT_EQ(ModuloB::InterpolaLineare(x, y, 4, 4), 30);
    EXPECT_EQ(ModuloB::InterpolaLineare(x, y, 4, 3), 25);
    EXPECT_EQ(ModuloB::InterpolaLineare(x, y, 4, 6), 35);
    EXPECT_EQ(ModuloB::InterpolaLineare(x, y, 1, 6), 10);     // one point
    EXPECT_EQ(ModuloB::InterpolaLineare(x, y, 0, 6), 0);      // none
    EXPECT_EQ(ModuloB::InterpolaLineare(x, y, 99, 100), 40);  // cut to the points held
    // NaN ends at the value of the last point.
    EXPECT_EQ(ModuloB::InterpolaLineare(x, y, 4, std::nanf("")), 40);
    // Two equal abscissas never divide by zero.
    const std::array<float, 4> xx{0, 1, 1, 2};
    const std::array<float, 4> yy{0, 10, 20, 30};
    // On the doubled abscissa the first ordinate wins, while 1.5 lies between the second, 20, and
    // 30, giving 25.
    EXPECT_EQ(ModuloB::InterpolaLineare(xx, yy, 3, 1), 10);
    EXPECT_EQ(ModuloB::InterpolaLineare(xx, yy, 3, 1.5f), 25);
}

class Bilineare : public ::testing::Test
{
protected:
    // Rows follow asse1 (0, 10) and columns asse2 (0, 100), so the centre (5, 50) is the mean of
    // 1, 2, 3 and 4, which is 2.5.
    Bilineare() : t(2, 2)
    {
        t(1, 1) = 1;
        t(1, 2) = 2;
        t(2, 1) = 3;
        t(2, 2) = 4;
    }
    std::array<float, 3> asse1{0, 0, 10};
    std::array<float, 3> asse2{0, 0, 100};
    TabellaSingle t;
};

TEST_F(Bilineare, CasiTipici)
{
    struct Caso { float x, y, atteso, xDopo, yDopo; };
    const Caso casi[] = {
        {5, 50, 2.5f, 5, 50},
        {10, 50, 3.5f, 10, 50},
        {20, 200, 4, 10, 100},       // clamped, and written back
        {-5, -1, 1, 0, 0},
        {0, 100, 2, 0, 100},         // a node exactly
        {2.5f, 0, 1.5f, 2.5f, 0},
    };
    for (const auto& c : casi) {
        // Copies, because the call may change both coordinates and the table of cases is const.
        float x = c.x, y = c.y;
        EXPECT_EQ(mGlobalFunctions::InterpolaBilineare(x, y, 2, 2, asse1, asse2, t), c.atteso)
            << c.x << "," << c.y;
        EXPECT_EQ(x, c.xDopo);
        EXPECT_EQ(y, c.yDopo);
    }
}

TEST_F(Bilineare, TroppiPuntiNessunEffetto)
{
    float x = 20, y = 200;
    // A refused call returns 0 and must leave x and y unclamped.
    EXPECT_EQ(mGlobalFunctions::InterpolaBilineare(x, y, 25, 2, asse1, asse2, t), 0);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 200);
    EXPECT_EQ(mGlobalFunctions::InterpolaBilineare(x, y, 2, 0, asse1, asse2, t), 0);
    EXPECT_EQ(x, 20);
    // Axes or table smaller than the points announced.
    EXPECT_EQ(mGlobalFunctions::InterpolaBilineare(x, y, 3, 2, asse1, asse2, t), 0);
    EXPECT_EQ(x, 20);
    float n = std::nanf("");
    EXPECT_EQ(mGlobalFunctions::InterpolaBilineare(n, y, 2, 2, asse1, asse2, t), 0);
}

TEST_F(Bilineare, AssiDecrescenti)
{
    // The same table with both axes reversed gives the same values.
    const std::array<float, 3> d1{0, 10, 0};
    const std::array<float, 3> d2{0, 100, 0};
    TabellaSingle r(2, 2);
    r(1, 1) = 4;
    r(1, 2) = 3;
    r(2, 1) = 2;
    r(2, 2) = 1;
    float x = 5, y = 50;
    EXPECT_EQ(mGlobalFunctions::InterpolaBilineare(x, y, 2, 2, d1, d2, r), 2.5f);
    x = 2.5f;
    y = 0;
    EXPECT_EQ(mGlobalFunctions::InterpolaBilineare(x, y, 2, 2, d1, d2, r), 1.5f);
    // The first axis falls from 10 to 0, so 30 clamps to 10 and -10 to 0, which is r(1, 2) = 3.
    x = 30;
    y = -10;
    EXPECT_EQ(mGlobalFunctions::InterpolaBilineare(x, y, 2, 2, d1, d2, r), 3);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 0);
}

TEST_F(Bilineare, UnPuntoSolo)
{
    const std::array<float, 2> a{0, 7};
    TabellaSingle u(1, 1);
    u(1, 1) = 42;
    float x = 3, y = 9;
    // With a single point, whatever the coordinates were, both become 7.
    EXPECT_EQ(mGlobalFunctions::InterpolaBilineare(x, y, 1, 1, a, a, u), 42);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
}

TEST(TabellaSingle, IndiciFuoriTabellaNonToccanoAltro)
{
    TabellaSingle t(2, 3);
    t(2, 3) = 5;
    t(3, 1) = 9;   // outside: goes to a spare element
    t(0, 0) = 9;
    EXPECT_EQ(t(2, 3), 5);
    EXPECT_EQ(t(1, 1), 0);
    TabellaSingle vuota;
    // A table without elements must also take a stray write and still report no rows.
    vuota(1, 1) = 1;
    EXPECT_EQ(vuota.Righe(), 0);
}

} // namespace
