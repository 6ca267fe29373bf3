/*
 * Turns captions with small tags into rich text, plain text or a one-cell table. One scanner
 * splits the text into characters and tags and hands both to callbacks; the HTML and the plain
 * conversion differ only in what their callbacks append. The table builder runs its own loop,
 * because it accepts more tags, matches case exactly and lets other text through unescaped. Both
 * loops carry a flag telling whether Latin letters are being swapped for Greek ones.
 */
#include "results/markup_testo.h"

#include <QStringView>

namespace mMarkup {

namespace {

enum class Parte { Testo, ApriSub, ChiudiSub, ApriSup, ChiudiSup, ApriSimbolo, ChiudiSimbolo };

struct Etichetta
{
    QStringView testo;
    Parte parte;
};

constexpr Etichetta Etichette[] = {
    {u"<sub>", Parte::ApriSub},         {u"</sub>", Parte::ChiudiSub},
    {u"<sup>", Parte::ApriSup},         {u"</sup>", Parte::ChiudiSup},
    {u"<symbol>", Parte::ApriSimbolo},  {u"</symbol>", Parte::ChiudiSimbolo},
};

// Walks the text; for every character outside the tags calls testo(c, simbolo),
// for every tag calls etichetta(parte).
template <typename FTesto, typename FEtichetta>
void Scorri(const QString& markup, FTesto testo, FEtichetta etichetta)
{
    bool simbolo = false;
    qsizetype i = 0;
    const QStringView v(markup);
    // Each pass consumes a whole tag or a single character, so the loop ends on any input, a lone
    // "<" included.
    while (i < v.size()) {
        bool trovata = false;
        if (v[i] == u'<') {
            for (const Etichetta& e : Etichette) {
                if (v.mid(i).startsWith(e.testo, Qt::CaseInsensitive)) {
                    // The flag is a switch, not a counter: one closing tag ends the Symbol stretch
                    // however many opening tags came before it.
                    if (e.parte == Parte::ApriSimbolo)
                        simbolo = true;
                    else if (e.parte == Parte::ChiudiSimbolo)
                        simbolo = false;
                    etichetta(e.parte);
                    i += e.testo.size();
                    trovata = true;
                    break;
                }
            }
        }
        // A "<" that opens none of the six tags arrives here and is passed on as an ordinary
        // character, so "a<b" keeps its sign.
        if (!trovata) {
            testo(v[i], simbolo);
            ++i;
        }
    }
}

} // namespace

QChar CarattereSimbolo(QChar c)
{
    // The Symbol font's Greek letters on the Latin keys.
    static constexpr char16_t minuscole[26] = {
        u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι', u'ϕ', u'κ', u'λ', u'μ',
        u'ν', u'ο', u'π', u'θ', u'ρ', u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};
    static constexpr char16_t maiuscole[26] = {
        u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι', u'ϑ', u'Κ', u'Λ', u'Μ',
        u'Ν', u'Ο', u'Π', u'Θ', u'Ρ', u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};
    // The tables are indexed by distance from the first letter: "h" is 7 places after "a", and
    // entry 7 is eta.
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z')
        return QChar(minuscole[u - u'a']);
    if (u >= u'A' && u <= u'Z')
        return QChar(maiuscole[u - u'A']);
    return c;
}

QString InHtml(const QString& markup)
{
    QString html;
    html.reserve(markup.size() + 16);
    Scorri(
        markup,
        [&html](QChar c, bool simbolo) {
            // The swap changes letters only, so the characters escaped below come out the same
            // inside and outside a Symbol stretch.
            if (simbolo)
                c = CarattereSimbolo(c);
            switch (c.unicode()) {
            case u'&': html += QStringLiteral("&amp;"); break;
            case u'<': html += QStringLiteral("&lt;"); break;
            case u'>': html += QStringLiteral("&gt;"); break;
            case u'"': html += QStringLiteral("&quot;"); break;
            default: html += c;
            }
        },
        [&html](Parte p) {
            switch (p) {
            case Parte::ApriSub: html += QStringLiteral("<sub>"); break;
            case Parte::ChiudiSub: html += QStringLiteral("</sub>"); break;
            case Parte::ApriSup: html += QStringLiteral("<sup>"); break;
            case Parte::ChiudiSup: html += QStringLiteral("</sup>"); break;
            // The Symbol tags add nothing to the output: Scorri has already turned them into the
            // flag given with each character.
            default: break;
            }
        });
    return html;
}

QString InTestoSemplice(const QString& markup)
{
    QString testo;
    testo.reserve(markup.size());
    Scorri(
        markup, [&testo](QChar c, bool simbolo) { testo += simbolo ? CarattereSimbolo(c) : c; },
        [](Parte) {});
    return testo;
}

bool ContieneMarkup(const QString& testo)
{
    // One tag anywhere is enough, even a closing one without its opening. The table is the one
    // Scorri uses, so both recognise the same tags.
    for (const Etichetta& e : Etichette)
        if (testo.contains(e.testo, Qt::CaseInsensitive))
            return true;
    return false;
}

QString CreaTextBlockFormattato(const QString& testo, const QString& orizzontale,
                                const QString& verticale, bool aCapo)
{
    struct Conversione
    {
        QStringView da;
        QStringView a;
    };
    // Longest first where one tag opens like another ("<br />" before "<br>",
    // "<sub>" before "<symbol>" never collide, "<b>" after "<br>").
    static constexpr Conversione Conversioni[] = {
        {u"<sub>", u"<sub>"},   {u"<sup>", u"<sup>"},   {u"</sub>", u"</sub>"},
        {u"</sup>", u"</sup>"}, {u"<br />", u"<br />"}, {u"<br>", u"<br />"},
        {u"<b>", u"<b>"},       {u"<u>", u"<u>"},       {u"<i>", u"<i>"},
        {u"</b>", u"</b>"},     {u"</u>", u"</u>"},     {u"</i>", u"</i>"},
    };
    QString corpo;
    corpo.reserve(testo.size() + 32);
    const QStringView v(testo);
    bool simbolo = false;
    qsizetype i = 0;
    while (i < v.size()) {
        const QStringView resto = v.mid(i);
        // The Symbol tags are dealt with before the table because they change state and write
        // nothing; 8 and 9 are their lengths.
        if (resto.startsWith(u"<symbol>")) {
            simbolo = true;
            i += 8;
            continue;
        }
        if (resto.startsWith(u"</symbol>")) {
            simbolo = false;
            i += 9;
            continue;
        }
        bool convertita = false;
        // The first match wins. Only "<br>" is rewritten, to "<br />"; the other entries copy
        // themselves and exist so that their letters are not swapped inside a Symbol stretch.
        for (const Conversione& c : Conversioni) {
            if (resto.startsWith(c.da)) {
                corpo += c.a;
                i += c.da.size();
                convertita = true;
                break;
            }
        }
        if (convertita)
            continue;
        corpo += simbolo ? CarattereSimbolo(v[i]) : v[i];
        ++i;
    }

    auto allineamento = [](const QString& a) {
        if (a == u"Right")
            return QStringLiteral("right");
        if (a == u"Center")
            return QStringLiteral("center");
        if (a == u"Justify")
            return QStringLiteral("justify");
        // "Left" and any unknown word end here, just as an unknown vertical word ends at "top".
        return QStringLiteral("left");
    };
    const QString valign = verticale == u"Center"   ? QStringLiteral("middle")
                           : verticale == u"Bottom" ? QStringLiteral("bottom")
                                                    : QStringLiteral("top");
    // The table takes the full width so that the cell's alignment has room to show.
    return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td align=\"")
           + allineamento(orizzontale) + QStringLiteral("\" valign=\"") + valign
           + (aCapo ? QStringLiteral("\">") : QStringLiteral("\" style=\"white-space:nowrap\">"))
           + corpo + QStringLiteral("</td></tr></table>");
}

} // namespace mMarkup
