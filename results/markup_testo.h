#pragma once
// Captions and units of the results pages carry three small tags: "<sub>"
// (lowered), "<sup>" (raised) and "<symbol>" (the Symbol font, where Latin
// letters stand for Greek ones: "h" eta, "t" tau, "g" gamma, "Q" Theta).
// The grids draw them as rich text; tests and tooltips read the plain form.

#include <QString>

namespace mMarkup {

// Qt rich text: the tags become <sub>/<sup>, Symbol letters become the Greek
// characters, everything else is escaped. Any other "<...>" is shown as written.
QString InHtml(const QString& markup);

// The same text without the raising and lowering: "Q<sub>h</sub>" -> "Qh",
// "<symbol>h</symbol><sub>gn</sub>" -> "ηgn".
QString InTestoSemplice(const QString& markup);

// The Greek character that the Symbol font draws for a Latin letter (the
// character itself when the font keeps it).
QChar CarattereSimbolo(QChar c);

// A formatted caption as Qt rich text: the three tags above plus "<br>" and
// "<br />" (line break), "<b>", "<u>", "<i>" and their closing tags, matched
// case-sensitively; every other text, character references included, passes
// unchanged. `orizzontale` is "Left", "Right", "Center" or "Justify",
// `verticale` "Top", "Center" or "Bottom"; without `aCapo` lines do not wrap.
QString CreaTextBlockFormattato(const QString& testo, const QString& orizzontale,
                                const QString& verticale, bool aCapo);

// True when the text holds one of the three tags.
bool ContieneMarkup(const QString& testo);

} // namespace mMarkup
