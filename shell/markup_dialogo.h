#pragma once
// The small markup of the dialogs ("<TextBlock>", "<LineBreak/>", "<Bold>",
// "<Run FontWeight='Bold'>", ...) turned into the rich text the windows show.
// Text is always escaped: only the known tags become formatting, and a
// markup that does not parse is shown as its plain text.

#include <QString>

namespace mMarkup {

QString MarkupInHtml(const QString& markup);

} // namespace mMarkup
