#pragma once

// The right-click menu of a print text ("Context Menu"): clipboard, the
// field sub-menu and the table sub-menu. The document pane and the model
// editor show the same menu, each running the items through its own
// command executor.

#include "reports/comandi_stampe.h"

#include <functional>

class QMenu;
class QWidget;

namespace brx::report {

QMenu* CreaMenuContestuale(QWidget* genitore, std::function<void(int)> esegui);

// Enables and shows the items for the text's state as it is now. The
// field sub-menu is shown only where codes are shown (`campiVisibili`).
void PreparaMenuContestuale(QMenu* menu, const StatoDocumentoStampe& s, bool campiVisibili);

} // namespace brx::report
