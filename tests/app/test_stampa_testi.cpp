// A failed comparison of Qt texts prints the texts, with the characters that
// look alike on screen told apart (every test program gets the same printer).

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

TEST(StampaTesti, TestiQtLeggibili)
{
    const struct
    {
        std::string stampato;
        const char* atteso;
    } casi[] = {
        {testing::PrintToString(QStringLiteral("Capacità termica")), "\"Capacità termica\""},
        {testing::PrintToString(QStringView(u"Dati \"climatici\"")), "\"Dati \\\"climatici\\\"\""},
        {testing::PrintToString(QLatin1StringView("Zona 1")), "\"Zona 1\""},
        // Thousands with a narrow no-break space, a plain space, a no-break space.
        {testing::PrintToString(QString::fromUtf8("1\u202F234 5\u00A06")), "\"1\\u{202F}234 5\\u{00A0}6\""},
        {testing::PrintToString(QStringLiteral("a\nb\tc\u200B")), "\"a\\nb\\tc\\u{200B}\""},
        {testing::PrintToString(QStringList{QStringLiteral("uno"), QStringLiteral("due")}), "{ \"uno\", \"due\" }"},
        {testing::PrintToString(QByteArray("<Zona/>")), "\"<Zona/>\" (7 byte)"},
        {testing::PrintToString(QChar(u'è')), "\"è\""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(c.stampato, c.atteso);
}

// Two long lists that differ past the 32nd item: the failure names the items
// that differ, where they are, and not the ones alike; lists, vectors and
// sets alike.
TEST(StampaTesti, ElenchiLunghiMostranoLeVociDiverse)
{
    QStringList codici;
    for (int i = 0; i < 431; ++i)
        codici << QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'));
    QStringList altri = codici;
    altri[300] = QStringLiteral("X300");
    altri.removeAt(400);

    const auto messaggio = [](const auto& a, const auto& b) {
        testing::TestPartResultArray risultati;
        {
            testing::ScopedFakeTestPartResultReporter intercetta(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &risultati);
            EXPECT_EQ(a, b);
        }
        return risultati.size() == 1 ? std::string(risultati.GetTestPartResult(0).message()) : std::string();
    };
    const std::vector<QString> vettore(codici.cbegin(), codici.cend());
    const std::vector<QString> altroVettore(altri.cbegin(), altri.cend());
    const std::set<QString> insieme(codici.cbegin(), codici.cend());
    const std::set<QString> altroInsieme(altri.cbegin(), altri.cend());
    for (const std::string& m : {messaggio(codici, altri), messaggio(vettore, altroVettore), messaggio(insieme, altroInsieme)}) {
        EXPECT_NE(m.find("431 elementi {"), std::string::npos) << m;
        EXPECT_NE(m.find("430 elementi {"), std::string::npos) << m;
        const std::size_t diff = m.find("With diff:");
        ASSERT_NE(diff, std::string::npos) << m;
        const std::string righe = m.substr(diff);
        for (const char* r : {"\n-\"C300\"", "\n+\"X300\"", "\n-\"C400\""})
            EXPECT_NE(righe.find(r), std::string::npos) << r << " in " << righe;
        EXPECT_EQ(righe.find("C100"), std::string::npos) << righe;
    }

    // A short list prints as before, on one line.
    EXPECT_EQ(testing::PrintToString(std::vector<QString>{}), "{}");
    EXPECT_EQ(testing::PrintToString(QList<int>{1, 2}), "{ 1, 2 }");
}
