#pragma once
// The Tab order of the input pages follows the boxes as the user sees them:
// top to bottom, left to right, a group's boxes together (a group, a panel,
// a block of rows is ordered among its neighbours as one piece, then its own
// boxes in the same way). The order is taken from the page as it stands when
// Tab (Shift+Tab, or Enter that moves on like Tab) is pressed in it, so blocks
// shown, hidden or moved by a choice take their place at once, whatever order
// the page built its boxes in. Once installed, it holds for every input page
// of the program, the pages made later included.

#include <QList>

class QWidget;

namespace mOrdineTab {

// Installs the filter on the application, once; later calls do nothing.
void Installa();

// The dialog an input page or the window opens for the project's values
// follows the same order, the filter installed if it is not yet.
void Segui(QWidget* dialogo);

// The boxes of `radice` Tab reaches (shown, enabled, taking the focus from
// Tab; the parts of a list, number or date box, a grid's cell editors, count
// as the box), in the order they stand on screen.
QList<QWidget*> CampiInOrdine(QWidget* radice);

// The focus chain of the boxes of `radice` set to that order.
void Riordina(QWidget* radice);

} // namespace mOrdineTab
