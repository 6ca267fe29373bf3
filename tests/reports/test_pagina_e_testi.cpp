// The A4 page set-up, the formatted caption builder and the key-press hook.

#include "reports/pagina_a4.h"
#include "reports/testo_documento.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "results/markup_testo.h"
#include "xml/xml_node.h"

#include "supporto_report.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace brx::report;

// The expected values follow from 567 twips to the centimetre: 21 x 567 = 11907, and 29.7 x 567 =
// 16839.9 rounds up to 16840. The rounded factor matters, because the exact 1440 / 2.54 would make
// the sheet 11906 wide. A negative length keeps its sign.
TEST(PaginaA4, CentimetriInTwipsDelFoglio)
{
    EXPECT_EQ(ModuloB::CentimetriInTwips(21.0f), 11907);
    EXPECT_EQ(ModuloB::CentimetriInTwips(29.7f), 16840);
    EXPECT_EQ(ModuloB::CentimetriInTwips(2.0f), 1134);
    EXPECT_EQ(ModuloB::CentimetriInTwips(1.5f), 850);   // 850.5: half to even
    EXPECT_EQ(ModuloB::CentimetriInTwips(-1.0f), -567);
}

TEST(PaginaA4, MarginiZeroDiventanoDueCentimetri)
{
    report_test::Applicazione();
    // Each case gives the four margins in centimetres in the order left, right, top, bottom, then
    // the margins the call must hand back, the same in twips, and the edit mode: 0 when the
    // document may be modified, 2 when it may not.
    struct Caso
    {
        float m[4];
        bool modificabile;
        float attesi[4];
        int twips[4];   // left, right, top, bottom
        int modo;
    };
    const Caso casi[] = {
        {{0, 0, 0, 0}, true, {2, 2, 2, 2}, {1134, 1134, 1134, 1134}, 0},
        {{1, 1, 0, 0}, false, {1, 1, 2, 2}, {567, 567, 1134, 1134}, 2},
        {{-1, 0, 3, 0}, true, {-1, 2, 3, 2}, {-567, 1134, 1701, 1134}, 0},   // negatives used as given
    };
    for (const Caso& c : casi) {
        DocumentoTestoRicco d;
        // The document is first given a text, a zoom and visible control characters, so that the
        // checks below see the set-up reset them. On a fresh document those checks could pass
        // without the call doing anything.
        d.SetText(QStringLiteral("vecchio testo"));
        d.SetZoomFactor(250);
        d.SetControlChars(true);
        // The margins are copied into variables because the call writes the replaced values back
        // into them: a 0 passed in comes out as 2. The table of cases stays unchanged.
        float sx = c.m[0], dx = c.m[1], su = c.m[2], giu = c.m[3];
        ModuloB::ImpostaPaginaA4(d, sx, dx, su, giu, c.modificabile);
        EXPECT_EQ(sx, c.attesi[0]);
        EXPECT_EQ(dx, c.attesi[1]);
        EXPECT_EQ(su, c.attesi[2]);
        EXPECT_EQ(giu, c.attesi[3]);
        EXPECT_EQ(d.PageMarginLeft(), c.twips[0]);
        EXPECT_EQ(d.PageMarginRight(), c.twips[1]);
        EXPECT_EQ(d.PageMarginTop(), c.twips[2]);
        EXPECT_EQ(d.PageMarginBottom(), c.twips[3]);
        EXPECT_EQ(d.PageWidth(), 11907);
        EXPECT_EQ(d.PageHeight(), 16840);
        EXPECT_EQ(d.EditMode(), c.modo);
        EXPECT_EQ(d.ZoomFactor(), 100);
        EXPECT_FALSE(d.ControlChars());
        EXPECT_EQ(d.Text(), QString());
        EXPECT_EQ(d.SelectionFontName(), QStringLiteral("Arial"));
        EXPECT_EQ(d.SelectionFontSize(), 10);
    }
}

TEST(TestoFormattato, ConversioniDelleEtichette)
{
    report_test::Applicazione();
    struct Caso
    {
        const char16_t* testo;
        const char16_t* semplice;   // the text the rich text shows
    };
    const Caso casi[] = {
        {u"uno<br />due", u"uno\ndue"},
        {u"uno<br>due", u"uno\ndue"},
        {u"<b>x</b>", u"x"},
        {u"CO<sub>2eq</sub>", u"CO2eq"},
        {u"<symbol>h</symbol><sub>gn</sub>", u"\u03b7gn"},
        {u"&#x03b2;", u"\u03b2"},   // references pass unchanged
    };
    for (const Caso& c : casi) {
        QTextDocument doc;
        // The markup is checked through the document Qt builds from it, so a case fails on what
        // the reader would see and not on how the tags are written.
        doc.setHtml(mMarkup::CreaTextBlockFormattato(QString::fromUtf16(c.testo), QStringLiteral("Left"),
                                                     QStringLiteral("Top"), true));
        EXPECT_EQ(doc.toPlainText().trimmed(), QString::fromUtf16(c.semplice))
            << QString::fromUtf16(c.testo).toStdString();
    }
    // A line break, not a new paragraph.
    QTextDocument righe;
    righe.setHtml(mMarkup::CreaTextBlockFormattato(QStringLiteral("uno<br>due"), QStringLiteral("Left"),
                                                   QStringLiteral("Top"), true));
    // Plain text shows a line break and a new paragraph alike as a newline, so the table above
    // cannot tell them apart. Inside a block's text only the break appears, as a line separator.
    EXPECT_TRUE(righe.find(QStringLiteral("uno")).block().text().contains(QChar::LineSeparator));

    // Line breaks belong to the formatted builder only.
    EXPECT_TRUE(mMarkup::InHtml(QStringLiteral("a<br>b")).contains(QStringLiteral("&lt;br&gt;")));

    // Bold, underline, italic, subscript reach the characters.
    QTextDocument doc;
    doc.setHtml(mMarkup::CreaTextBlockFormattato(QStringLiteral("a<b>x</b><u>y</u><i>z</i>Q<sub>h</sub>"),
                                                 QStringLiteral("Right"), QStringLiteral("Center"), false));
    // Each formatted letter occurs once in the caption, so finding it is enough to locate it. The
    // cursor ends just after the match, and the format it reports is that of the character before
    // it.
    auto formato = [&](QChar c) {
        const QTextCursor k = doc.find(QString(c), 0, QTextDocument::FindCaseSensitively);
        return k.charFormat();
    };
    EXPECT_EQ(formato(u'a').fontWeight(), QFont::Normal);
    EXPECT_EQ(formato(u'x').fontWeight(), QFont::Bold);
    EXPECT_TRUE(formato(u'y').fontUnderline());
    EXPECT_TRUE(formato(u'z').fontItalic());
    EXPECT_FALSE(formato(u'z').fontUnderline());
    EXPECT_EQ(formato(u'h').verticalAlignment(), QTextCharFormat::AlignSubScript);
    // Either form of right alignment is accepted: on the block that Qt parsed, or as the attribute
    // in the markup.
    EXPECT_TRUE(doc.find(QStringLiteral("x")).block().blockFormat().alignment() & Qt::AlignRight
                || mMarkup::CreaTextBlockFormattato(QStringLiteral("x"), QStringLiteral("Right"),
                                                    QStringLiteral("Top"), true)
                       .contains(QStringLiteral("align=\"right\"")));
    // Tags are case-sensitive: "<B>" is not bold markup of ours.
    EXPECT_FALSE(mMarkup::CreaTextBlockFormattato(QStringLiteral("<B>x</B>"), QStringLiteral("Left"),
                                                  QStringLiteral("Top"), true)
                     .contains(QStringLiteral("<b>")));
}

TEST(TestoDocumento, ByteImpacchettatiNelNodo)
{
    // The bytes include an entity, line ends and characters of two and three bytes, so the round
    // trip fails if packing decodes, re-encodes or trims the text.
    const QByteArray nativo = "<?xml version=\"1.0\"?>\n<txw versione=\"1\">\u00e8 &amp; \xe2\x82\xac</txw>\n";
    const XmlNode n = XmlNode::NuovoDocumento(QStringLiteral("Testo"));
    ASSERT_TRUE(ScriviTestoNodo(n, nativo));
    EXPECT_FALSE(n.GetContent().contains(u'<'));   // packed: plain XML text
    QByteArray letto;
    ASSERT_TRUE(LeggiTestoNodo(n, letto));
    EXPECT_EQ(letto, nativo);
    // Reading leaves the element packed.
    QByteArray ancora;
    ASSERT_TRUE(LeggiTestoNodo(n, ancora));
    EXPECT_EQ(ancora, nativo);

    // Content that was never packed must be refused with a false result, not handed back as if it
    // were the text.
    const XmlNode rotto = XmlNode::NuovoDocumento(QStringLiteral("Testo"));
    rotto.SetContent(QStringLiteral("non impacchettato <"));
    EXPECT_FALSE(LeggiTestoNodo(rotto, letto));
}
