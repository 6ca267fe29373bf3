#include "app/numeri.h"
#include "app/simboli_locale.h"
#include "app/testi_numerici.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const SimboliNumerici kIt = SimboliLocale::Italiani();
const SimboliNumerici kEn = SimboliLocale::Inglesi();

template <typename T>
struct CasoTesto
{
    T valore;
    const char16_t* atteso;
};

TEST(TestoNumero, SingolaSetteCifre)
{
    const CasoTesto<float> casi[] = {
        {1234.5678f, u"1234.568"},
        {0.00001f, u"1E-05"},
        {12345678.0f, u"1.234568E+07"},
        {1234567.0f, u"1234567"},
        {10000000.0f, u"1E+07"},
        {0.0001f, u"0.0001"},
        {0.000123456789f, u"0.0001234568"},
        {0.00009999999f, u"9.999999E-05"},
        {0.000099999999f, u"0.0001"},       // rounds up into plain form
        {9999999.0f, u"9999999"},
        {0.7f, u"0.7"},
        {-0.7f, u"-0.7"},
        {0.1f, u"0.1"},
        {1.5f, u"1.5"},
        {100.0f, u"100"},
        {1.0f / 3.0f, u"0.3333333"},
        {123456.7f, u"123456.7"},
        {-1.5e-7f, u"-1.5E-07"},
        {0.0f, u"0"},
        {-0.0f, u"0"},
        {12345685.0f, u"1.234569E+07"},    // an exact half: away from zero
        {std::numeric_limits<float>::max(), u"3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), u"1.401298E-45"},
        {std::numeric_limits<float>::quiet_NaN(), u""}, // the empty value
        {std::numeric_limits<float>::infinity(), u"0"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(mGlobal::TestoNumero(c.valore), QString::fromUtf16(c.atteso)) << c.valore;
}

TEST(TestoNumero, DoppiaQuindiciCifre)
{
    const CasoTesto<double> casi[] = {
        {0.1 + 0.2, u"0.3"},
        {1.0 / 3.0, u"0.333333333333333"},
        {2.0 / 3.0, u"0.666666666666667"},
        {123456789012345.0, u"123456789012345"},
        {1234567890123456.0, u"1.23456789012346E+15"},
        {1e15, u"1E+15"},
        {1e14, u"100000000000000"},
        {1e-5, u"1E-05"},
        {0.0001, u"0.0001"},
        {1.5e-7, u"1.5E-07"},
        {1e100, u"1E+100"},
        {-1e-100, u"-1E-100"},
        {1234.5678f, u"1234.56774902344"},   // a single seen as a double
        {1000000000000005.0, u"1.00000000000001E+15"},
        {12345678.0, u"12345678"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(mGlobal::TestoNumero(c.valore), QString::fromUtf16(c.atteso)) << c.valore;
}

TEST(TestoNumero, FormaLocale)
{
    {
        SimboliLocale::Temporanei s(kIt);
        EXPECT_EQ(mGlobal::TestoNumeroLocale(1234.5678f), u"1234,568");
        EXPECT_EQ(mGlobal::TestoNumeroLocale(12345678.0f), u"1,234568E+07");
        EXPECT_EQ(mGlobal::TestoNumeroLocale(0.25), u"0,25");
        EXPECT_EQ(mGlobal::TestoNumero(0.25), u"0.25");   // the file form never changes
    }
    {
        SimboliLocale::Temporanei s(kEn);
        EXPECT_EQ(mGlobal::TestoNumeroLocale(1234.5678f), u"1234.568");
        EXPECT_EQ(mGlobal::TestoNumeroLocale(0.25), u"0.25");
    }
}

struct CasoFormato
{
    double valore;
    const char16_t* formato;
    const char16_t* file;
    const char16_t* italiano;
    const char16_t* inglese;
};

TEST(FormattaNumero, ModelliMetaLontanoDaZero)
{
    const CasoFormato casi[] = {
        {0.125, u"0.00", u"0.13", u"0,13", u"0.13"},
        {-0.125, u"0.00", u"-0.13", u"-0,13", u"-0.13"},
        {2.675, u"0.00", u"2.68", u"2,68", u"2.68"},     // rounded on its decimal text
        {1.005, u"0.00", u"1.01", u"1,01", u"1.01"},
        {1.0049999, u"0.00", u"1.00", u"1,00", u"1.00"},
        {0.004, u"0.00", u"0.00", u"0,00", u"0.00"},
        {-0.004, u"0.00", u"0.00", u"0,00", u"0.00"},    // no "-0.00"
        {999.999, u"0.00", u"1000.00", u"1000,00", u"1000.00"},
        {2.5, u"0", u"3", u"3", u"3"},
        {-2.5, u"0", u"-3", u"-3", u"-3"},
        {0.05, u"0.0", u"0.1", u"0,1", u"0.1"},
        {1.0005, u"0.000", u"1.001", u"1,001", u"1.001"},
        {3.14159265, u"0.0000", u"3.1416", u"3,1416", u"3.1416"},
        {0.000005, u"0.00000", u"0.00001", u"0,00001", u"0.00001"},
        {12, u"0.000", u"12.000", u"12,000", u"12.000"},
        {1234.5, u"#,##0", u"1235", u"1.235", u"1,235"},
        {999999.5, u"#,##0", u"1000000", u"1.000.000", u"1,000,000"},
        {-1234567.891, u"##,##0.00", u"-1234567.89", u"-1.234.567,89", u"-1,234,567.89"},
        {123, u"#,##0", u"123", u"123", u"123"},
        {0, u"#,##0", u"0", u"0", u"0"},
        {7, u"00", u"07", u"07", u"07"},
        {2010, u"0000", u"2010", u"2010", u"2010"},
        {0, u"#", u"", u"", u""},
        {12.4, u"#", u"12", u"12", u"12"},
        {0.5, u"#.##", u".5", u",5", u".5"},
        {0.125, u"0%", u"13%", u"13%", u"13%"},
        {1e20, u"0.00", u"100000000000000000000.00", u"100000000000000000000,00",
         u"100000000000000000000.00"},
        {1e-20, u"0.00", u"0.00", u"0,00", u"0.00"},
        {1.5, u"", u"1.5", u"1,5", u"1.5"},
        {std::nan(""), u"0.00", u"", u"", u""}, // the empty value
    };
    for (const auto& c : casi) {
        const QString formato = QString::fromUtf16(c.formato);
        EXPECT_EQ(mGlobal::FormattaNumero(c.valore, formato), QString::fromUtf16(c.file))
            << c.valore << " " << formato.toStdString();
        {
            SimboliLocale::Temporanei s(kIt);
            EXPECT_EQ(mGlobal::FormattaNumeroLocale(c.valore, formato),
                      QString::fromUtf16(c.italiano))
                << c.valore << " " << formato.toStdString();
        }
        {
            SimboliLocale::Temporanei s(kEn);
            EXPECT_EQ(mGlobal::FormattaNumeroLocale(c.valore, formato),
                      QString::fromUtf16(c.inglese))
                << c.valore << " " << formato.toStdString();
        }
    }
}

TEST(FormattaNumero, SingolaSuSetteCifre)
{
    // 2.675f is 2.67499995...: its seven-digit text is 2.675, which rounds up.
    EXPECT_EQ(mGlobal::FormattaNumero(2.675f, "0.00"), u"2.68");
    EXPECT_EQ(mGlobal::FormattaNumero(0.125f, u"0.00"), u"0.13");
    EXPECT_EQ(mGlobal::FormattaNumero(12345678.0f, u"0"), u"12345680");
    SimboliLocale::Temporanei s(kIt);
    EXPECT_EQ(mGlobal::FormattaNumeroLocale(1234.5678f, u"#,##0.00"), u"1.234,57");
}

TEST(TestoDecimale, SenzaEsponente)
{
    const CasoTesto<double> casi[] = {
        {1234.5, u"1234.5"},
        {1e-7, u"0.0000001"},
        {1e20, u"100000000000000000000"},
        {0.1 + 0.2, u"0.3"},
        {-0.5, u"-0.5"},
        {0, u"0"},
        {mGlobal::ArrotondaBancario(1234.5678, 3), u"1234.568"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(mGlobal::TestoDecimale(c.valore), QString::fromUtf16(c.atteso)) << c.valore;
}

} // namespace
