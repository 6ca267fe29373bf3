/*
 * Checks month names, abbreviations and day counts for months numbered from 1, where numbers just
 * outside the year give empty or zero results.
 */
#include "app/mesi.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(Mesi, GiorniNomiESigle)
{
    EXPECT_EQ(mGlobalFunctions::NomeMese(1), u"Gennaio");
    EXPECT_EQ(mGlobalFunctions::NomeMese(12), u"Dicembre");
    EXPECT_EQ(mGlobalFunctions::NomeMese(0), u"");
    EXPECT_EQ(mGlobalFunctions::NomeMese(13), u"");
    const std::array<int, 12> giorni{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int totale = 0;
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(mGlobalFunctions::GiorniMese(m), giorni[m - 1]);
        totale += mGlobalFunctions::GiorniMese(m);
        EXPECT_EQ(mGlobal::MeseDaNome(mGlobal::SiglaMese(m)), m);
        // Names are matched whatever their case: "GENNAIO" must still give 1.
        EXPECT_EQ(mGlobal::MeseDaNome(mGlobalFunctions::NomeMese(m).toUpper()), m);
    }
    // Seven months of 31 days, four of 30 and one of 28 make 365; leap years are not considered.
    EXPECT_EQ(totale, 365);
    EXPECT_EQ(mGlobalFunctions::GiorniMese(0), 0);
    EXPECT_EQ(mGlobal::SiglaMese(3), u"mar");
    EXPECT_EQ(mGlobal::SiglaMese(13), u"");
    EXPECT_EQ(mGlobal::MeseDaNome(u"xyz"), 0);
}

} // namespace
