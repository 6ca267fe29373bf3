// The EN ISO 14683 catalogue: family ranges, case codes and the three values
// of each case as the page's look-up returns them.

#include "document/pagine/catalogo_ponti_termici.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Pins the catalogue of thermal-bridge cases from two sides. The first test walks the nine
// families by number and rebuilds each expected code from a prefix and a counter, so a missing,
// extra or misplaced case shows up. The second looks up sample cases and compares code and values,
// first on the case itself and then through the dimension-system index. Each Attesa row holds the
// look-up key, a family from 0 and a case from 1, then what the look-up must give.
struct Attesa {
    int famiglia;
    int n;
    const char* codice;
    double e, oi, i;
};

} // namespace

TEST(CatalogoPontiTermici, FamiglieECodici)
{
    // Both arrays are indexed by family and must stay in step; the counts add up to the 76 checked
    // below.
    const int numeri[] = {12, 4, 8, 8, 6, 4, 18, 8, 8};
    const char* lettere[] = {"R", "B", "C", "IF", "IW", "P", "W", "GF", "GF"};
    int totale = 0;
    for (int f = 0; f < 9; ++f) {
        EXPECT_EQ(CatalogoPontiTermici::NumeroCasi(f), numeri[f]) << f;
        // Family 8, case 1 therefore expects 1 + 8, GF9, while family 7, case 1 expects GF1.
        const int base = f == 8 ? 8 : 0;  // the ventilated floors continue GF1-GF8
        for (int n = 1; n <= numeri[f]; ++n)
            EXPECT_EQ(CatalogoPontiTermici::Codice(f, n), QStringLiteral("%1%2").arg(lettere[f]).arg(n + base));
        totale += numeri[f];
    }
    EXPECT_EQ(totale, 76);
    EXPECT_EQ(CatalogoPontiTermici::Casi().size(), 76u);
    EXPECT_EQ(CatalogoPontiTermici::Codice(7, 1), QStringLiteral("GF1"));
    EXPECT_EQ(CatalogoPontiTermici::Codice(8, 1), QStringLiteral("GF9"));
    EXPECT_EQ(CatalogoPontiTermici::Codice(8, 8), QStringLiteral("GF16"));
    // Outside the ranges: nothing, never a neighbouring case.
    for (auto [f, n] : {std::pair{-1, 1}, {9, 1}, {0, 0}, {0, 13}, {8, 9}, {6, 19}})
        EXPECT_FALSE(CatalogoPontiTermici::Caso(f, n).has_value()) << f << " " << n;
    EXPECT_EQ(CatalogoPontiTermici::NomeImmagine(6, 2), QStringLiteral("PontiTermici/W2.png"));
    // An invalid case gives an empty name, not a path to an image that belongs to no case.
    EXPECT_TRUE(CatalogoPontiTermici::NomeImmagine(6, 0).isEmpty());
}

// Cases checked against the printed table: the named ones and a spread of
// others over every family (negative values included).
TEST(CatalogoPontiTermici, ValoriDeiCasi)
{
    const Attesa attese[] = {
        {6, 2, "W2", 1.00, 1.00, 1.00},     {2, 1, "C1", -0.05, 0.15, 0.15}, {4, 4, "IW4", 0.00, 0.00, 0.20},
        {0, 1, "R1", 0.55, 0.75, 0.75},     {0, 9, "R9", -0.05, 0.15, 0.15}, {0, 12, "R12", 0.15, 0.40, 0.40},
        {1, 1, "B1", 0.95, 0.95, 1.05},     {1, 4, "B4", 0.70, 0.70, 0.80},  {2, 3, "C3", -0.20, 0.05, 0.05},
        {2, 5, "C5", 0.05, -0.15, -0.15},   {2, 8, "C8", 0.10, -0.10, -0.10}, {3, 1, "IF1", 0.00, 0.00, 0.10},
        {3, 8, "IF8", 0.45, 0.45, 0.60},    {4, 2, "IW2", 0.95, 0.95, 1.05}, {5, 1, "P1", 1.30, 1.30, 1.30},
        {5, 4, "P4", 0.90, 0.90, 0.90},     {6, 7, "W7", 0.45, 0.45, 0.45},  {6, 18, "W18", 0.20, 0.20, 0.20},
        {7, 7, "GF7", -0.05, 0.10, 0.10},   {7, 8, "GF8", 0.05, 0.20, 0.20}, {8, 1, "GF9", 0.75, 0.95, 0.95},
        {8, 7, "GF15", -0.10, 0.10, 0.10},  {8, 8, "GF16", 0.00, 0.20, 0.20},
    };
    for (const Attesa& a : attese) {
        const auto caso = CatalogoPontiTermici::Caso(a.famiglia, a.n);
        // The optional is dereferenced below, so a missing case must end the test here.
        ASSERT_TRUE(caso.has_value()) << a.codice;
        EXPECT_STREQ(caso->Codice, a.codice);
        EXPECT_DOUBLE_EQ(caso->PsiEsterne, a.e) << a.codice;
        EXPECT_DOUBLE_EQ(caso->PsiTotaliInterne, a.oi) << a.codice;
        EXPECT_DOUBLE_EQ(caso->PsiInterne, a.i) << a.codice;
        // Dimension systems: 0 internal, 1 overall internal, 2 external.
        EXPECT_DOUBLE_EQ(*CatalogoPontiTermici::Valore(*caso, 0), a.i);
        // The index runs opposite to the columns of Attesa: for C1, 0 and 1 give 0.15 and 2 gives
        // -0.05.
        EXPECT_DOUBLE_EQ(*CatalogoPontiTermici::Valore(*caso, 1), a.oi);
        EXPECT_DOUBLE_EQ(*CatalogoPontiTermici::Valore(*caso, 2), a.e);
        EXPECT_FALSE(CatalogoPontiTermici::Valore(*caso, -1).has_value());
        EXPECT_FALSE(CatalogoPontiTermici::Valore(*caso, 3).has_value());
    }
}
