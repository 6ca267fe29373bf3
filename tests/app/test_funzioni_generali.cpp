/*
 * Exercises the general helpers for file lookup, text and number lists against fixed inputs and
 * exact results. The file checks work on a temporary folder built inside the test, so they depend
 * on nothing installed. The number lists run twice, under Italian and English symbols, with the
 * same expected values, because the text form must not change with the locale. In those lists
 * element 0 is left out on both sides: the first field belongs to element 1.
 */
#include "app/funzioni_generali.h"
#include "app/simboli_locale.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <vector>

namespace {

const SimboliNumerici kIt = SimboliLocale::Italiani();
const SimboliNumerici kEn = SimboliLocale::Inglesi();

TEST(EsisteFile, FileCartelleECaratteriJolly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("Opzioni.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The folder lets a plain name and the pattern Mod* show that folders count as existing too.
    QDir(dir.path()).mkdir(QStringLiteral("Modelli"));

    EXPECT_TRUE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("Opzioni.xml"))));
    EXPECT_TRUE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("Modelli"))));
    EXPECT_TRUE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("*.xml"))));
    EXPECT_TRUE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("Opzion?.x*"))));
    EXPECT_TRUE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("*.*"))));
    EXPECT_TRUE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("Mod*"))));
    EXPECT_FALSE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("*.txw"))));
    EXPECT_FALSE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("opzioni.xml"))));
    EXPECT_FALSE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("Manca.xml"))));
    EXPECT_FALSE(mGlobalFunctions::EsisteFile(dir.filePath(QStringLiteral("No*/Opzioni.xml"))));
    EXPECT_FALSE(mGlobalFunctions::EsisteFile(QString()));
    // The explicit length 3 keeps the leading null character; without it the text would end at
    // once and repeat the empty case above.
    EXPECT_FALSE(mGlobalFunctions::EsisteFile(QString::fromUtf16(u"\0/x", 3)));
    EXPECT_FALSE(mGlobalFunctions::EsisteFile(QStringLiteral("/nessuna/cartella/*")));
    // A pattern with many stars does not take long.
    EXPECT_FALSE(mGlobalFunctions::EsisteFile(
        dir.filePath(QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b"))));
}

TEST(Testi, MaiuscolaIniziale)
{
    EXPECT_EQ(mGlobal::MaiuscolaIniziale(QString()), QString());
    EXPECT_EQ(mGlobal::MaiuscolaIniziale(QStringLiteral("zona uno")), u"Zona uno");
    EXPECT_EQ(mGlobal::MaiuscolaIniziale(QStringLiteral("èlite")), u"Èlite");
    EXPECT_EQ(mGlobal::MaiuscolaIniziale(QStringLiteral("1a")), u"1a");
}

TEST(Testi, CodificaEntitaXml)
{
    // The flag picks the number base: "<" is code 60, or 3C in hexadecimal, so it becomes &#x3C;
    // when true and &#60; when false.
    struct Caso { const char16_t* testo; bool esa; const char16_t* atteso; };
    const Caso casi[] = {
        {u"a<b", true, u"a&#x3C;b"},
        {u"\"&'<>", true, u"&#x22;&#x26;&#x27;&#x3C;&#x3E;"},
        {u"\"&'<>", false, u"&#34;&#38;&#39;&#60;&#62;"},
        {u"", true, u""},
        {u"   ", true, u"   "},
        {u"  <", true, u"  &#x3C;"},
        // Characters outside Latin-1 are kept for the writer.
        {u"€ ≥ 1 ‰ \U0001F600", true, u"€ ≥ 1 ‰ \U0001F600"},
        {u"perché", true, u"perché"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ModuloA::CodificaEntitaXml(QString::fromUtf16(c.testo), c.esa),
                  QString::fromUtf16(c.atteso));
}

TEST(ListeNumeri, LeggiListaNumeri)
{
    for (const auto& s : {kIt, kEn}) {
        // The guard lives to the end of each pass, so the symbols of s are in force for the calls
        // below.
        SimboliLocale::Temporanei simboli(s);
        std::array<float, 4> v{-1, -1, -1, -1};
        mGlobalFunctions::LeggiListaNumeri(u"1,5;2;3", v, u';');
        EXPECT_EQ(v, (std::array<float, 4>{-1, 1.5f, 2, 3}));   // element 0 untouched

        std::array<float, 4> w{-1, -1, -1, -1};
        mGlobalFunctions::LeggiListaNumeri(u"", w, u';');
        EXPECT_EQ(w, (std::array<float, 4>{-1, -1, -1, -1}));

        // More fields than elements: the extra ones are ignored.
        std::array<float, 3> corto{-1, -1, -1};
        // Three elements leave room for two fields, so 1 and 2 land in elements 1 and 2.
        mGlobalFunctions::LeggiListaNumeri(u"1;2;3;4;5", corto, u';');
        EXPECT_EQ(corto, (std::array<float, 3>{-1, 1, 2}));

        // Fewer fields: the rest stays as it was; empty fields read 0.
        std::vector<float> lungo(6, 9.0f);
        // The text x is no number and reads 0 like the empty field; element 5 has no field and
        // keeps its 9.
        mGlobalFunctions::LeggiListaNumeri(u"1E-05|x||4", lungo, u'|');
        EXPECT_EQ(lungo, (std::vector<float>{9, 1e-5f, 0, 0, 4, 9}));

        // 1e300 is beyond the range of a float and must give 0, not infinity.
        std::array<float, 2> enorme{0, 0};
        mGlobalFunctions::LeggiListaNumeri(u"1e300", enorme, u';');
        EXPECT_EQ(enorme[1], 0);

        std::vector<float> nessuno;
        mGlobalFunctions::LeggiListaNumeri(u"1;2", nessuno, u';');
    }
}

TEST(ListeNumeri, ScriviListaNumeri)
{
    for (const auto& s : {kIt, kEn}) {
        SimboliLocale::Temporanei simboli(s);
        const std::array<float, 4> v{99, 1.5f, 2, 0.25f};
        // The old text must be replaced, not added to.
        QString testo = QStringLiteral("vecchio");
        mGlobalFunctions::ScriviListaNumeri(v, testo);
        EXPECT_EQ(testo, u"1.5;2;0.25");
        // Seven significant digits are written, so 12345678 becomes 1.234568E+07 and reads back
        // below as 12345680.
        const std::array<float, 4> piccoli{0, 1e-5f, 12345678.0f, -0.7f};
        EXPECT_EQ(mGlobalFunctions::ScriviListaNumeri(piccoli), u"1E-05;1.234568E+07;-0.7");
        EXPECT_EQ(mGlobalFunctions::ScriviListaNumeri(std::array<float, 1>{5}), u"");

        // What is written reads back.
        std::array<float, 4> letti{};
        // Neither call names a separator, so the two defaults have to agree.
        mGlobalFunctions::LeggiListaNumeri(mGlobalFunctions::ScriviListaNumeri(piccoli), letti);
        EXPECT_EQ(letti[1], 1e-5f);
        EXPECT_EQ(letti[2], 12345680.0f);
        EXPECT_EQ(letti[3], -0.7f);
    }
}

} // namespace
