// A failed comparison of Qt texts prints the texts, with the characters that
// look alike on screen told apart (every test program gets the same printer).

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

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
