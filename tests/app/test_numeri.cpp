/*
 * Checks how text becomes numbers, how numbers are rounded and which keys a numeric cell accepts.
 * Reading comes in several degrees of strictness: some readers take whatever number starts the
 * text, others refuse anything that does not fit the current locale symbols. Those symbols are
 * shared state, so tests that depend on them install a set through a scoped object that puts the
 * earlier one back when it ends. Most checks are tables of input and expected result, compared
 * exactly.
 */
#include "app/numeri.h"
#include "app/simboli_locale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

const SimboliNumerici kIt = SimboliLocale::Italiani();
const SimboliNumerici kEn = SimboliLocale::Inglesi();

// The expected symbols depend on the LC_ALL under which the test is run. With it unset, or set to
// another locale, only the last check applies: the decimal and grouping symbols must differ.
TEST(SimboliLocale, SeguonoLaLocaleDelSistema)
{
    const char* lc = std::getenv("LC_ALL");
    const QString locale = lc ? QString::fromLatin1(lc) : QString();
    const SimboliNumerici s = SimboliLocale::Correnti();
    if (locale.startsWith(u"it_IT")) {
        EXPECT_EQ(s, kIt);
    } else if (locale.startsWith(u"en_US") || locale.startsWith(u"C")) {
        EXPECT_EQ(s, kEn);
    }
    EXPECT_FALSE(SimboliLocale::Coincidenti(s));
}

// Each temporary set restores the one it found, not the system's: leaving the inner block brings
// back the Italian symbols, and only leaving the outer one brings back the original.
TEST(SimboliLocale, ImpostatiERipristinati)
{
    const SimboliNumerici sistema = SimboliLocale::Correnti();
    {
        SimboliLocale::Temporanei it(kIt);
        EXPECT_EQ(SimboliLocale::Correnti(), kIt);
        {
            SimboliLocale::Temporanei en(kEn);
            EXPECT_EQ(SimboliLocale::Correnti(), kEn);
        }
        EXPECT_EQ(SimboliLocale::Correnti(), kIt);
    }
    EXPECT_EQ(SimboliLocale::Correnti(), sistema);
    EXPECT_TRUE(SimboliLocale::Coincidenti({u',', u',', u'-'}));
}

struct CasoValore
{
    const char16_t* testo;
    double atteso;
};

// The longest valid number at the start counts and the rest is ignored: "1.2.3" gives 1.2, and
// "1e+" gives 1 because an exponent without digits is dropped. Text that starts with no number
// gives 0, so the result alone cannot tell a failure from a real zero.
TEST(ValoreIniziale, RegolaFissa)
{
    // Hexadecimal values that fit 16 bits are read as signed: &H8000 is 32768 - 65536 = -32768.
    // &H10000 needs more bits and stays 65536; at 32 bits the sign counts again, so &HFFFFFFFF is
    // -1, and anything wider gives 0.
    const CasoValore casi[] = {
        {u"", 0},
        {u"abc", 0},
        {u"12", 12},
        {u"  12  ", 12},
        {u"1 2\t3\n4", 1234},            // blanks, tabs, line feeds anywhere
        {u"1\r2", 1},                    // a carriage return ends it
        {u"-12.5", -12.5},
        {u"+7", 7},
        {u"- 7", -7},
        {u"--7", 0},
        {u".5", 0.5},
        {u"-.5", -0.5},
        {u"5.", 5},
        {u".", 0},
        {u"-", 0},
        {u"1.2.3", 1.2},
        {u"12,5", 12},                   // a comma ends the number
        {u"12abc", 12},
        {u"1e3", 1000},
        {u"1E-2", 0.01},
        {u"2D2", 200},
        {u"2d+2", 200},
        {u"1e", 1},
        {u"1e+", 1},
        {u"1e+x", 1},
        {u"1.5e 1", 15},
        {u"1e999", 0},                   // beyond a double: no number
        {u"1e-999", 0},
        {u"1e99999999999999999999", 0},
        {u"0e99999999999999999999", 0},
        {u"&H1F", 31},
        {u"&h1f", 31},
        {u"&HFFFF", -1},
        {u"&H8000", -32768},
        {u"&H10000", 65536},
        {u"&HFFFFFFFF", -1},
        {u"&H100000000", 0},
        {u"&O17", 15},
        {u"&o777", 511},
        {u"&O8", 0},
        {u"&H", 0},
        {u"&X12", 0},
        {u"-&H10", 0},
        {u"0000000000000000000000000000001.5", 1.5},
    };
    for (const auto& c : casi) {
        const QString t = QString::fromUtf16(c.testo);
        EXPECT_EQ(mGlobal::ValoreIniziale(t), c.atteso) << t.toStdString();
    }
    // -0.0 and 0.0 compare equal, so only the sign bit shows that "-0" is read as a plain zero.
    EXPECT_FALSE(std::signbit(mGlobal::ValoreIniziale(u"-0")));
}

TEST(ValoreIniziale, NonDipendeDallaLocale)
{
    for (const auto& s : {kIt, kEn}) {
        SimboliLocale::Temporanei simboli(s);
        EXPECT_EQ(mGlobal::ValoreIniziale(u"1.5"), 1.5);
        EXPECT_EQ(mGlobal::ValoreIniziale(u"1,5"), 1);
    }
}

struct CasoMemorizzato
{
    const char16_t* testo;
    double atteso;
    // The text as the call leaves it: the reader also rewrites its argument with a decimal point
    // and without grouping.
    const char16_t* riscritto;
};

// Stored numbers read the same under any locale.
TEST(LeggiNumero, NumeriMemorizzatiInOgniLocale)
{
    // Separators count as grouping only if three digits follow each one: "1.234,5" loses its point
    // and becomes "1234.5". In "1.5,3" the grouping fails, so the comma merely turns into a point,
    // and "1.5.3" is read up to its second point, as 1.5. A percent sign is removed, but a blank
    // before it stays.
    const CasoMemorizzato casi[] = {
        {u"12.5", 12.5, u"12.5"},
        {u"12,5", 12.5, u"12.5"},            // decimal comma of old files
        {u"1.234", 1.234, u"1.234"},         // "." is always decimal
        {u"1.234,5", 1234.5, u"1234.5"},     // Italian grouping
        {u"-1.234.567,25", -1234567.25, u"-1234567.25"},
        {u"1,234.5", 1234.5, u"1234.5"},     // English grouping
        {u"1,234,567.5", 1234567.5, u"1234567.5"},
        {u"1.5,3", 1.5, u"1.5.3"},           // not a grouping
        {u"12.34,5", 12.34, u"12.34.5"},
        {u"1,2,3", 1.2, u"1.2.3"},
        {u"50%", 50, u"50"},
        {u"12,5 %", 12.5, u"12.5 "},
        {u"", 0, u""},
        {u"abc", 0, u"abc"},
        {u"1E-05", 1e-05, u"1E-05"},
        {u"1.234568E+07", 12345680, u"1.234568E+07"},
        {u" 7 ", 7, u" 7 "},
    };
    for (const auto& s : {kIt, kEn}) {
        SimboliLocale::Temporanei simboli(s);
        for (const auto& c : casi) {
            QString t = QString::fromUtf16(c.testo);
            // The call changes t, so the original is kept for the failure message and for the
            // read-only overload, which must give the same value without rewriting anything.
            const QString originale = t;
            EXPECT_EQ(mGlobalFunctions::LeggiNumero(t), c.atteso) << originale.toStdString();
            EXPECT_EQ(t, QString::fromUtf16(c.riscritto)) << originale.toStdString();
            EXPECT_EQ(mGlobalFunctions::LeggiNumero(QStringView(originale)), c.atteso);
        }
    }
}

// Differs from LeggiNumero in one respect: the percent sign stays in the text. Separators are
// rewritten in the same way.
TEST(LeggiNumero, ConvertiNumeroLocaleTieneIlPercento)
{
    QString t = QStringLiteral("50%");
    EXPECT_EQ(mGlobal::ConvertiNumeroLocale(t), 50);
    EXPECT_EQ(t, u"50%");
    QString u = QStringLiteral("1.234,5");
    EXPECT_EQ(mGlobal::ConvertiNumeroLocale(u), 1234.5);
    EXPECT_EQ(u, u"1234.5");
}

struct CasoUtente
{
    const char16_t* testo;
    bool valido;
    double atteso;
};

// Typed input is all or nothing: the whole text must be a well-formed number, otherwise no value
// is returned. This keeps a typing error apart from a typed zero.
TEST(LeggiNumeroUtente, Italiano)
{
    SimboliLocale::Temporanei simboli(kIt);
    // Grouping may be left out entirely, but if used it must be complete: "1.234,5" and "1234,5"
    // pass, while "1234.567" fails because four digits stand before the point. Blanks are accepted
    // around the number, not inside it.
    const CasoUtente casi[] = {
        {u"12", true, 12},
        {u" 12 ", true, 12},
        {u"1,5", true, 1.5},
        {u"-1,5", true, -1.5},
        {u"+1,5", true, 1.5},
        {u",5", true, 0.5},
        {u"0,", true, 0},
        {u"1.234", true, 1234},
        {u"1.234,5", true, 1234.5},
        {u"-1.234.567,25", true, -1234567.25},
        {u"1234,5", true, 1234.5},
        {u"1.5", false, 0},          // a point here groups thousands
        {u"1.23", false, 0},
        {u"1.2345", false, 0},
        {u"1234.567", false, 0},
        {u".123", false, 0},
        {u"1..234", false, 0},
        {u"1.234.", false, 0},
        {u"1,234,5", false, 0},
        {u"1,2.345", false, 0},
        {u"1 234", false, 0},
        {u"1e3", false, 0},
        {u"12abc", false, 0},
        {u"€12", false, 0},
        {u"(12)", false, 0},
        {u"", false, 0},
        {u"-", false, 0},
        {u",", false, 0},
        {u"--1", false, 0},
        {u"1-", false, 0},
    };
    for (const auto& c : casi) {
        const auto r = mGlobalFunctions::LeggiNumeroUtente(QStringView(c.testo));
        EXPECT_EQ(r.has_value(), c.valido) << QString::fromUtf16(c.testo).toStdString();
        // The value is read only when there is one; a wrong acceptance or refusal has already been
        // reported by the check above.
        if (r && c.valido) {
            EXPECT_EQ(*r, c.atteso) << QString::fromUtf16(c.testo).toStdString();
        }
    }
}

TEST(LeggiNumeroUtente, Inglese)
{
    SimboliLocale::Temporanei simboli(kEn);
    // With the roles swapped, "1,5" is refused rather than taken as 15 or 1.5, because the comma
    // groups thousands and only one digit follows it.
    const CasoUtente casi[] = {
        {u"1.5", true, 1.5},
        {u"1,234", true, 1234},
        {u"1,234.5", true, 1234.5},
        {u"-12,345,678.9", true, -12345678.9},
        {u"1,5", false, 0},
        {u"12,5", false, 0},
        {u"1,234,5", false, 0},
        {u"1.234,5", false, 0},
        {u"1.2.3", false, 0},
    };
    for (const auto& c : casi) {
        const auto r = mGlobalFunctions::LeggiNumeroUtente(QStringView(c.testo));
        EXPECT_EQ(r.has_value(), c.valido) << QString::fromUtf16(c.testo).toStdString();
        if (r && c.valido) {
            EXPECT_EQ(*r, c.atteso) << QString::fromUtf16(c.testo).toStdString();
        }
    }
}

TEST(LeggiNumeroUtente, RaggruppamentoConSpazio)
{
    // A locale grouping with a no-break space also takes a plain blank.
    SimboliLocale::Temporanei simboli({u',', QChar(0x202F), u'-'});
    EXPECT_EQ(mGlobalFunctions::LeggiNumeroUtente(u"1\u202F234,5"), 1234.5);
    EXPECT_EQ(mGlobalFunctions::LeggiNumeroUtente(u"1 234,5"), 1234.5);
    // A blank accepted as grouping still needs three digits after it, and "34" has only two.
    EXPECT_FALSE(mGlobalFunctions::LeggiNumeroUtente(u"12 34,5"));
}

// Unlike the reader for typed input, this one knows no grouping and reports a refusal as 0:
// "1.000" gives 0 under Italian symbols, not 1000. Blanks around the number are ignored.
TEST(LeggiNumeroLocale, SoloCifreSegnoESeparatoreDecimale)
{
    struct Caso { SimboliNumerici simboli; const char16_t* testo; double atteso; };
    const Caso casi[] = {
        {kIt, u"  12  ", 12},
        {kIt, u"", 0},
        {kIt, u"1e3", 0},
        {kIt, u"12abc", 0},
        {kIt, u"1,5", 1.5},
        {kIt, u"1.5", 0},
        {kIt, u"1.000", 0},          // no grouping here
        {kIt, u"-2,5", -2.5},
        {kIt, u"+3", 3},
        {kIt, u"1 2", 0},
        {kEn, u"1.5", 1.5},
        {kEn, u"1,5", 0},
        {kEn, u"1,000", 0},
        {kEn, u"000000", 0},
        {kEn, u"000123", 123},
    };
    for (const auto& c : casi) {
        // Created inside the loop, so each case gets its own symbols and the earlier ones are back
        // before the next case starts.
        SimboliLocale::Temporanei simboli(c.simboli);
        EXPECT_EQ(mGlobalFunctions::LeggiNumeroLocale(QStringView(c.testo)), c.atteso)
            << QString::fromUtf16(c.testo).toStdString();
    }
}

// Only a character swap, not a conversion: grouping points stay, so "1.234,5" becomes "1.234.5",
// which is no longer a single number.
TEST(ConvertiVirgolaInPunto, SoloLeVirgole)
{
    EXPECT_EQ(mGlobalFunctions::ConvertiVirgolaInPunto(QStringLiteral("1.234,5")), u"1.234.5");
    EXPECT_EQ(mGlobalFunctions::ConvertiVirgolaInPunto(QStringLiteral("a,b,,c")), u"a.b..c");
}

TEST(Arrotonda, LeMetaVersoZero)
{
    struct Caso { float valore; int decimali; float atteso; };
    // Exact halves go towards zero: 0.125 with two decimals is 12.5 hundredths, cut to 12, hence
    // 0.12. Anything past the half goes away from zero, as 1234.56 hundredths become 1235. Extreme
    // decimal counts must not fail: 50 leaves the value alone and -40 gives 0.
    const Caso casi[] = {
        {2.5f, 0, 2.0f},
        {-2.5f, 0, -2.0f},
        {0.125f, 2, 0.12f},
        {12.3456f, 2, 12.35f},
        {0.0f, 2, 0.0f},
        {2.6f, 0, 3.0f},
        {-2.6f, 0, -3.0f},
        {1.0051f, 2, 1.01f},
        {1234.5678f, 1, 1234.6f},
        {-0.004f, 2, 0.0f},
        {1.0f, 50, 1.0f},
        {1.0e30f, -40, 0.0f},
    };
    for (const auto& c : casi)
        EXPECT_EQ(mGlobal::Arrotonda(c.valore, c.decimali), c.atteso)
            << c.valore << " " << c.decimali;
    // NaN is not equal even to itself, so it cannot go through the table's comparison.
    EXPECT_TRUE(std::isnan(mGlobal::Arrotonda(std::numeric_limits<float>::quiet_NaN(), 2)));
}

TEST(ArrotondaBancario, MetaAlPari)
{
    struct Caso { double valore; int decimali; double atteso; };
    // Exact halves go to the even neighbour, and negative decimals round to the left of the point:
    // 1250 with -2 is 12.5 hundreds and gives 1200, while 1350 is 13.5 and gives 1400.
    const Caso casi[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {0.125, 2, 0.12},     // exactly a half
        {0.375, 2, 0.38},
        {1.005, 2, 1.0},      // 1.00499999999999989... times 100 stays below the half
        {2.675, 2, 2.68},     // 2.67499999999999982... times 100 rounds to 267.5 exactly
        {1.2345678, 4, 1.2346},
        {1250, -2, 1200},
        {1350, -2, 1400},
        {1e300, 2, 1e300},
        {-0.001, 2, 0},
    };
    for (const auto& c : casi)
        EXPECT_EQ(mGlobal::ArrotondaBancario(c.valore, c.decimali), c.atteso)
            << c.valore << " " << c.decimali;
    EXPECT_FALSE(std::signbit(mGlobal::ArrotondaBancario(-0.001, 2)));
    EXPECT_EQ(mGlobal::ArrotondaBancario(0.1235f, 3), 0.123f);   // the single is below the half
    EXPECT_EQ(mGlobal::ArrotondaBancario(2.5f, 0), 2.0f);
}

// Values outside the integer range stop at its nearest limit instead of wrapping, and NaN gives 0.
// Halves go to the even neighbour, so 32766.5 becomes 32766 and not the limit 32767.
TEST(ArrotondaIntero, MetaAlPariELimiti)
{
    EXPECT_EQ(mGlobal::ArrotondaIntero(2.5), 2);
    EXPECT_EQ(mGlobal::ArrotondaIntero(3.5), 4);
    EXPECT_EQ(mGlobal::ArrotondaIntero(-0.5), 0);
    EXPECT_EQ(mGlobal::ArrotondaIntero(-1.5), -2);
    EXPECT_EQ(mGlobal::ArrotondaIntero(1e20), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
    // applied only after the literal is read.
    EXPECT_EQ(mGlobal::ArrotondaIntero(-1e20), -2147483647 - 1);
    EXPECT_EQ(mGlobal::ArrotondaIntero(std::nan("")), 0);
    EXPECT_EQ(mGlobal::ArrotondaIntero16(32766.5), 32766);
    EXPECT_EQ(mGlobal::ArrotondaIntero16(40000), 32767);
    EXPECT_EQ(mGlobal::ArrotondaIntero16(-40000), -32768);
    EXPECT_EQ(mGlobal::ArrotondaIntero16(6.5), 6);
}

// The key is changed in place: 0 means it is discarded, another value is what the cell receives.
// Point and comma both become the current decimal symbol, so either key works under either locale.
TEST(FiltraTastoNumerico, CelleNumeriche)
{
    for (const auto& s : {kIt, kEn}) {
        SimboliLocale::Temporanei simboli(s);
        const int decimale = s.decimale.unicode();
        struct Caso { int tasto; int atteso; };
        // '/' and ':' stand just before '0' and just after '9' in the character table, so they
        // catch a digit range that is one too wide.
        const Caso casi[] = {
            {'.', decimale}, {',', decimale}, {'0', '0'}, {'9', '9'}, {8, 8},
            {'-', '-'}, {'+', '+'}, {'a', 0}, {' ', 0}, {13, 0}, {'/', 0}, {':', 0},
            {0x20AC, 0},
        };
        for (const auto& c : casi) {
            int tasto = c.tasto;
            ModuloC::FiltraTastoNumerico(tasto);
            EXPECT_EQ(tasto, c.atteso) << c.tasto;
        }
    }
}

} // namespace
