// The component list's commands on its document: free duplicate codes (and
// no repeated code past 999), moves, deletion and emptying.
#include "components/elenco_strutture.h"

#include <gtest/gtest.h>

namespace {

// Builds the test document. An archive (progetto false) gets a "Versione" child ahead of its
// components, so component positions there start at 1, not 0. Each description carries the source
// code, which lets a copy be traced to its original.
XmlNode Doc(bool progetto, const QStringList& codici)
{
    XmlNode d = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    if (!progetto)
        d.NewChild(QStringLiteral("Versione"), QStringLiteral("1.00"));
    for (const QString& c : codici) {
        XmlNode s = d.NewChild(QStringLiteral("Struttura"));
        s.AddAttribute(QStringLiteral("id"), c);
        s.NewChild(QStringLiteral("Descrizione"), QStringLiteral("desc ") + c);
    }
    return d;
}

TEST(ElencoStrutture, CodiceDuplicato)
{
    struct Caso
    {
        bool progetto;
        QStringList codici;
        QString atteso;
    };
    // Projects number their copies with "===(", archives with "---(". The first free number is
    // taken, not the highest plus one: with only 002 in use the answer is 001. Text that is not a
    // number, such as "(abc)", takes up none, nor does a code with the other prefix.
    const Caso casi[] = {
        {true, {"A", "===(001)", "===(002)"}, "===(003)"},
        {true, {"A", "===(002)"}, "===(001)"},
        {true, {"===(abc)"}, "===(001)"},
        {false, {"---(001)"}, "---(002)"},
        {false, {"===(001)"}, "---(001)"},
    };
    for (const Caso& k : casi)
        EXPECT_EQ(mElencoStrutture::CodiceDuplicato(Doc(k.progetto, k.codici), k.progetto), k.atteso);

    // Past 999 the number widens instead of wrapping to "(000)".
    QStringList tanti;
    // Pads to three digits, so 7 becomes "===(007)"; all 999 padded codes are then in use.
    for (int n = 1; n <= 999; ++n)
        tanti.append(QStringLiteral("===(%1)").arg(n, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(mElencoStrutture::CodiceDuplicato(Doc(true, tanti), true), QStringLiteral("===(1000)"));
}

TEST(ElencoStrutture, DuplicaSpostaEliminaAzzera)
{
    XmlNode d = Doc(false, {"A", "B", "C"});
    QString nuovo;
    // The copy goes to the end of the list, not beside its source, and its code comes back through
    // the last argument, which may be omitted.
    const XmlNode copia = mElencoStrutture::DuplicaComponente(d, QStringLiteral("A"), false, &nuovo);
    ASSERT_TRUE(copia);
    EXPECT_EQ(nuovo, QStringLiteral("---(001)"));
    EXPECT_EQ(mElencoStrutture::Codici(d), (QStringList{"A", "B", "C", "---(001)"}));
    EXPECT_EQ(copia.GetChildContent(QStringLiteral("Descrizione")), QStringLiteral("desc A"));
    EXPECT_FALSE(mElencoStrutture::DuplicaComponente(d, QStringLiteral("ZZ"), false));

    // true moves up, false moves down. "A" is the first component, so the only node above it is
    // "Versione".
    EXPECT_FALSE(mElencoStrutture::SpostaComponente(d, QStringLiteral("A"), true));   // "Versione" stays first
    EXPECT_TRUE(mElencoStrutture::SpostaComponente(d, QStringLiteral("A"), false));
    EXPECT_EQ(mElencoStrutture::Codici(d), (QStringList{"B", "A", "C", "---(001)"}));
    EXPECT_FALSE(mElencoStrutture::SpostaComponente(d, QStringLiteral("---(001)"), false));
    EXPECT_EQ(d.GetChild(0).GetTag(), QStringLiteral("Versione"));

    EXPECT_TRUE(mElencoStrutture::EliminaComponente(d, QStringLiteral("C")));
    EXPECT_EQ(mElencoStrutture::Codici(d), (QStringList{"B", "A", "---(001)"}));

    // Emptying an archive keeps its version node; a project has none, so just the root is left.
    mElencoStrutture::AzzeraDocumento(d, false);
    ASSERT_EQ(d.GetNumChildren(), 1);
    EXPECT_EQ(d.GetChild(0).GetContent(), QStringLiteral("1.00"));
    XmlNode p = Doc(true, {"X"});
    mElencoStrutture::AzzeraDocumento(p, true);
    EXPECT_EQ(p.GetNumChildren(), 0);
    EXPECT_EQ(p.GetTag(), QStringLiteral("Strutture"));
}

} // namespace
