#pragma once
// The command table of the model editor's ribbon: one tab "Modelli" whose
// controls are twins of the "Stampe" tab's, copied from the main table so
// that both look and behave alike; only ids, a few captions, tooltips and
// the icons of renumbered twins differ.

#include "shell/comandi_ribbon.h"

namespace mComandiModelli {

const TabellaRibbon& Tabella();
// The "Stampe" control an editor control repeats (its own id when shared or
// when it has no twin: 750-753, 401).
int Gemello(int id);

} // namespace mComandiModelli
