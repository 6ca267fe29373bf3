#pragma once

#include <QIcon>
#include <QStyle>

namespace mIconeStile {

// The style's standard icon (no option, no widget), as
// `stile->standardIcon(quale)` gives it, read once per style and icon: the
// style loads and decodes its pictures again at every call, and every page
// built asks for the same few. The icons held go with their style, and all of
// them before the application object does.
QIcon Standard(const QStyle* stile, QStyle::StandardPixmap quale);

// Empties a cache of pictures as the application object goes, so that no
// pixmap outlives it: `svuota` is called once then, however often it was
// asked for.
void SvuotaAllaFine(void (*svuota)());

} // namespace mIconeStile
