// A failed comparison of Qt texts prints the texts, with the characters that
// look alike on screen told apart (every test program gets the same printer).

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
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

namespace {

// The message of a failed EXPECT_EQ of the two values.
template <typename A, typename B>
std::string MessaggioDiverso(const A& a, const B& b)
{
    testing::TestPartResultArray risultati;
    {
        testing::ScopedFakeTestPartResultReporter intercetta(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &risultati);
        EXPECT_EQ(a, b);
    }
    return risultati.size() == 1 ? std::string(risultati.GetTestPartResult(0).message()) : std::string();
}

// The lines of the diff GoogleTest prints that start with the sign.
int RigheDiff(const std::string& messaggio, char segno)
{
    const std::size_t diff = messaggio.find("With diff:");
    if (diff == std::string::npos)
        return -1;
    int n = 0;
    for (std::size_t i = messaggio.find('\n', diff); i != std::string::npos; i = messaggio.find('\n', i + 1))
        if (i + 1 < messaggio.size() && messaggio[i + 1] == segno)
            ++n;
    return n;
}

} // namespace

// A set in hash order with one code more (the print-field catalogue against
// the codes the builder writes): the failure shows that one code alone,
// since both sets print sorted; so do the standard unordered set and sets
// of numbers.
TEST(StampaTesti, InsiemiInDisordineStampatiOrdinati)
{
    QSet<QString> codici;
    std::unordered_set<int> numeri;
    for (int i = 0; i < 434; ++i) {
        codici << QStringLiteral("CAMPO_%1").arg(i * 7919 % 1000);
        numeri.insert(i * 7919 % 1000);
    }
    QSet<QString> conUnoInPiu = codici;
    conUnoInPiu << QStringLiteral("CAMPO_NUOVO");
    std::unordered_set<int> numeriInPiu = numeri;
    numeriInPiu.insert(5000);

    const struct
    {
        const char* caso;
        std::string messaggio;
        const char* aggiunto;
    } casi[] = {
        {"QSet", MessaggioDiverso(codici, conUnoInPiu), "\n+\"CAMPO_NUOVO\""},
        {"std::unordered_set", MessaggioDiverso(numeri, numeriInPiu), "\n+5000"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        EXPECT_NE(c.messaggio.find("434 elementi {"), std::string::npos) << c.messaggio;
        EXPECT_NE(c.messaggio.find("435 elementi {"), std::string::npos) << c.messaggio;
        EXPECT_NE(c.messaggio.find(c.aggiunto), std::string::npos) << c.messaggio;
        // The count and the new code; nothing else moves.
        EXPECT_EQ(RigheDiff(c.messaggio, '+'), 2) << c.messaggio;
        EXPECT_EQ(RigheDiff(c.messaggio, '-'), 1) << c.messaggio;
    }
    // Short sets print on one line, sorted.
    EXPECT_EQ(testing::PrintToString(QSet<int>{3, 1, 2}), "{ 1, 2, 3 }");
}

// Lists of numbers and maps are printed whole, whatever their items, the
// entry that differs past the 32nd shown with its key.
TEST(StampaTesti, NumeriEMappeStampatiInteri)
{
    std::vector<double> mesi(100);
    std::array<float, 40> valori{};
    std::map<int, double> perZona;
    QMap<QString, int> perCodice;
    QHash<QString, int> perNome;
    std::unordered_map<int, int> perId;
    for (int i = 0; i < 100; ++i) {
        mesi[i] = i + 0.5;
        if (i < 40) {
            valori[i] = static_cast<float>(i);
            perZona[i] = i * 2.0;
            perCodice[QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0'))] = i;
            perNome[QStringLiteral("N%1").arg(i, 2, 10, QLatin1Char('0'))] = i;
            perId[i] = i;
        }
    }
    auto mesi2 = mesi;
    mesi2[90] = -1.0;
    auto valori2 = valori;
    valori2[39] = 99.0f;
    auto perZona2 = perZona;
    perZona2[38] = -7.0;
    auto perCodice2 = perCodice;
    perCodice2[QStringLiteral("K37")] = -3;
    auto perNome2 = perNome;
    perNome2[QStringLiteral("N36")] = -4;
    auto perId2 = perId;
    perId2[35] = -5;

    const struct
    {
        const char* caso;
        std::string messaggio;
        const char* tolto;
        const char* messo;
    } casi[] = {
        {"std::vector<double>", MessaggioDiverso(mesi, mesi2), "\n-90.5", "\n+-1"},
        {"std::array<float>", MessaggioDiverso(valori, valori2), "\n-39", "\n+99"},
        {"std::map", MessaggioDiverso(perZona, perZona2), "\n-38: 76", "\n+38: -7"},
        {"QMap", MessaggioDiverso(perCodice, perCodice2), "\n-\"K37\": 37", "\n+\"K37\": -3"},
        {"QHash", MessaggioDiverso(perNome, perNome2), "\n-\"N36\": 36", "\n+\"N36\": -4"},
        {"std::unordered_map", MessaggioDiverso(perId, perId2), "\n-35: 35", "\n+35: -5"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(c.messaggio.find("..."), std::string::npos) << c.messaggio;
        EXPECT_NE(c.messaggio.find(c.tolto), std::string::npos) << c.messaggio;
        EXPECT_NE(c.messaggio.find(c.messo), std::string::npos) << c.messaggio;
        EXPECT_EQ(RigheDiff(c.messaggio, '+'), 1) << c.messaggio;
        EXPECT_EQ(RigheDiff(c.messaggio, '-'), 1) << c.messaggio;
    }
    EXPECT_EQ(testing::PrintToString(std::map<int, int>{{2, 4}, {1, 3}}), "{ 1: 3, 2: 4 }");
}
