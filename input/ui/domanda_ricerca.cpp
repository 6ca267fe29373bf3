/*
 * Listens to the application's focus changes, picks out the moves into one search box, and runs
 * the caller's callbacks inside that handler.
 */
#include "input/ui/domanda_ricerca.h"

#include <QApplication>
#include <QLineEdit>

#include <memory>

namespace mDomandaRicerca {

void ChiediEntrando(QLineEdit* cerca, std::function<bool()> conferma, std::function<bool()> daChiedere)
{
    // The focus the window gets back after the question itself never asks again.
    auto inDomanda = std::make_shared<bool>(false);
    // Each call adds its own connection, so a box connected twice would ask twice.
    QObject::connect(qApp, &QApplication::focusChanged, cerca,
                     [cerca, conferma = std::move(conferma), daChiedere = std::move(daChiedere),
                      inDomanda](QWidget* prima, QWidget* adesso) {
                         // `prima` is null when no widget of the program had the focus, as on
                         // returning from another application. `daChiedere` comes last, so it runs
                         // only for a real entry.
                         if (adesso != cerca || *inDomanda || !prima || prima == cerca
                             || prima->window() != cerca->window() || (daChiedere && !daChiedere()))
                             return;
                         *inDomanda = true;
                         const bool avanti = conferma();
                         *inDomanda = false;
                         // If `conferma` moved the focus elsewhere, it stays there.
                         if (!avanti && cerca->hasFocus() && prima->isVisible() && prima->isEnabled())
                             prima->setFocus(Qt::OtherFocusReason);
                     });
}

} // namespace mDomandaRicerca
