#include "app/cls_intnatl_numeric.h"
#include "app/simboli_locale.h"

#include <gtest/gtest.h>

namespace {

const SimboliNumerici kIt = SimboliLocale::Italiani();
const SimboliNumerici kEn = SimboliLocale::Inglesi();

// Types the keys one after the other into a box, as the bound edit box would.
StatoCasella digita(const ClsIntnatlNumeric& n, StatoCasella s, QStringView tasti)
{
    for (QChar c : tasti)
        s = n.ApplicaTasto(s, c);
    return s;
}

StatoCasella casella(const char16_t* testo)
{
    StatoCasella s;
    s.testo = QString::fromUtf16(testo);
    s.inizioSelezione = int(s.testo.size());
    return s;
}

TEST(ClsIntnatlNumeric, SimboliPresiAllaCreazione)
{
    SimboliLocale::Temporanei it(kIt);
    ClsIntnatlNumeric n;
    EXPECT_EQ(n.LocDecimal(), u",");
    EXPECT_EQ(n.Loc1000(), u".");
    EXPECT_EQ(n.LocNegative(), u"-");
    SimboliLocale::Imposta(kEn);
    EXPECT_EQ(n.LocDecimal(), u",");   // fixed for the object's life
    EXPECT_EQ(ClsIntnatlNumeric().LocDecimal(), u".");
    EXPECT_FALSE(n.AllowNegative() || n.AllowDecimal() || n.Allow1000() || n.AllowEnterTab()
                 || n.AutoSelect());
}

struct CasoDigitazione
{
    SimboliNumerici simboli;
    bool negativi, decimali, migliaia;
    const char16_t* iniziale;
    const char16_t* tasti;
    const char16_t* finale;
};

TEST(ClsIntnatlNumeric, FiltroDeiTasti)
{
    const CasoDigitazione casi[] = {
        // Empty box: "." or "," gives "0," with the caret after it.
        {kIt, true, true, false, u"", u".", u"0,"},
        {kIt, true, true, false, u"", u",", u"0,"},
        {kIt, true, true, false, u"", u"-,", u"-0,"},
        {kIt, true, true, false, u"", u"-.5", u"-0,5"},
        {kEn, true, true, false, u"", u".", u"0."},
        {kEn, true, true, false, u"", u"-.", u"-0."},
        // No decimals: the separator is refused in every state.
        {kIt, true, false, false, u"", u",", u""},
        {kIt, true, false, false, u"", u"-,", u"-"},
        {kIt, true, false, false, u"12", u",5", u"125"},
        // The sign starts the entry again, or is refused.
        {kIt, true, true, false, u"12", u"-", u"-"},
        {kIt, false, true, false, u"12", u"-", u"12"},
        {kIt, false, true, false, u"", u"-", u""},
        {kIt, true, true, false, u"12", u"-3", u"-3"},
        // A second separator, or one after a thousands separator, is refused.
        {kIt, true, true, false, u"1,5", u",", u"1,5"},
        {kIt, true, true, false, u"1,5", u".", u"1,5"},
        {kEn, true, true, true, u"", u"1,000.5", u"1,000.5"},
        {kEn, true, true, true, u"1,", u",", u"1,"},
        {kEn, true, true, true, u"1,", u".", u"1,"},
        {kEn, true, true, true, u"1.5", u",", u"1.5"},
        {kEn, true, true, true, u"-", u",", u"-"},
        {kEn, true, true, true, u"", u",", u""},
        {kEn, true, true, false, u"1", u",", u"1"},
        // In Italian "." always types the decimal: no thousands can be typed.
        {kIt, true, true, true, u"1", u".", u"1,"},
        // Letters, blanks, Enter and clipboard codes are refused.
        {kIt, true, true, true, u"1", u"a \r\x16\x03" u"e", u"1"},
        // Backspace passes.
        {kIt, true, true, false, u"12", u"\b", u"1"},
        {kIt, true, true, false, u"", u"\b", u""},
    };
    for (const auto& c : casi) {
        ClsIntnatlNumeric n(c.simboli);
        n.Init(c.negativi, c.decimali, c.migliaia, false, false);
        const StatoCasella fine = digita(n, casella(c.iniziale), c.tasti);
        EXPECT_EQ(fine.testo, QString::fromUtf16(c.finale))
            << "from '" << QString::fromUtf16(c.iniziale).toStdString() << "' typing '"
            << QString::fromUtf16(c.tasti).toStdString() << "'";
    }
}

TEST(ClsIntnatlNumeric, DecisioniDelFiltro)
{
    ClsIntnatlNumeric n(kIt);
    n.Init(true, true, true, false, false);
    EXPECT_EQ(n.FiltraTasto(u"", u'.').azione, EsitoTasto::Azione::Sostituisci);
    EXPECT_EQ(n.FiltraTasto(u"", u'.').testo, u"0,");
    const EsitoTasto punto = n.FiltraTasto(u"12", u'.');
    EXPECT_EQ(punto.azione, EsitoTasto::Azione::Inserisci);
    EXPECT_EQ(punto.carattere, u',');
    const EsitoTasto segno = n.FiltraTasto(u"12", u'-');
    EXPECT_EQ(segno.azione, EsitoTasto::Azione::Inserisci);
    EXPECT_TRUE(segno.selezionaTutto);
    EXPECT_FALSE(n.FiltraTasto(u"", u'-').selezionaTutto);
    EXPECT_EQ(n.FiltraTasto(u"12", u'x').azione, EsitoTasto::Azione::Scarta);
}

TEST(ClsIntnatlNumeric, CaretESelezione)
{
    ClsIntnatlNumeric n(kIt);
    n.Init(true, true, false, false, true);
    // Separators go wherever the caret stands.
    StatoCasella s{QStringLiteral("125"), 1, 0};
    s = n.ApplicaTasto(s, u',');
    EXPECT_EQ(s, (StatoCasella{QStringLiteral("1,25"), 2, 0}));
    // "0," puts the caret at the end.
    EXPECT_EQ(n.ApplicaTasto(StatoCasella{}, u','), (StatoCasella{QStringLiteral("0,"), 2, 0}));
    // Box holding "1,5" selected on focus: "," is refused, a digit replaces it.
    StatoCasella tutto = n.AlFuoco(StatoCasella{QStringLiteral("1,5"), 3, 0});
    EXPECT_EQ(tutto, (StatoCasella{QStringLiteral("1,5"), 0, 3}));
    EXPECT_EQ(n.ApplicaTasto(tutto, u','), tutto);
    EXPECT_EQ(n.ApplicaTasto(tutto, u'7'), (StatoCasella{QStringLiteral("7"), 1, 0}));
    // Without the option the focus selects nothing.
    ClsIntnatlNumeric senza(kIt);
    StatoCasella b{QStringLiteral("1,5"), 3, 0};
    EXPECT_EQ(senza.AlFuoco(b), b);
    // A stale selection beyond the text is kept within it.
    EXPECT_EQ(n.ApplicaTasto(StatoCasella{QStringLiteral("12"), 9, 9}, u'3').testo, u"123");
}

TEST(ClsIntnatlNumeric, InvioComeTab)
{
    ClsIntnatlNumeric n(kIt);
    EXPECT_FALSE(n.InvioComeTab(13));
    n.Init(false, false, false, true, false);
    EXPECT_TRUE(n.InvioComeTab(13));
    EXPECT_FALSE(n.InvioComeTab(9));
    n.Init(false, false, false, false, false);
    EXPECT_FALSE(n.InvioComeTab(13));
}

TEST(ClsIntnatlNumeric, RealNumber)
{
    ClsIntnatlNumeric en(kEn);
    EXPECT_EQ(en.RealNumber(u"1,000.5"), 1000.5);
    EXPECT_EQ(en.RealNumber(u""), 0);
    EXPECT_EQ(en.RealNumber(u"-"), 0);
    EXPECT_EQ(en.RealNumber(u"-0."), 0);
    ClsIntnatlNumeric it(kIt);
    EXPECT_EQ(it.RealNumber(u"1.000,5"), 1000.5);
    EXPECT_EQ(it.RealNumber(u"-0,25"), -0.25);
    EXPECT_EQ(it.RealNumber(u"-"), 0);
}

TEST(ClsIntnatlNumeric, DigitazioneCompletaInglese)
{
    ClsIntnatlNumeric n(kEn);
    n.Init(true, true, true, false, false);
    const StatoCasella s = digita(n, StatoCasella{}, u"1,000.5");
    EXPECT_EQ(s.testo, u"1,000.5");
    EXPECT_EQ(n.RealNumber(s.testo), 1000.5);
}

} // namespace
