#pragma once
// A key typed on a read-only cell of a grid does nothing. An item view takes
// a typed key it cannot put in a cell as a search and moves the current cell
// to the next row whose text begins so: a user typing a value on a cell that
// comes from the archive lost the current cell, and the keys after it landed
// in another row. Grids whose cells are typed into (any edit trigger set)
// only; a read-only list keeps its type-ahead. Once installed, it holds for
// every window of the program.
//
// End and Home on a cell that can be typed into act on the cell's text, as
// the first key typed does: its editor opens with the caret at the end (the
// start) of the text. Left to the grid they moved to the row's last (first)
// cell, often a read-only one (a layer's µ), where the Backspace and the
// correction typed next were lost.

class QKeyEvent;
class QWidget;

namespace mCelleSolaLettura {

// Installs the filter on the application, once; later calls do nothing.
void Installa();

// True when the key, pressed on the widget, would be swallowed.
bool Ignorato(const QWidget* widget, const QKeyEvent* tasto);

// True when the key, pressed on the widget, is End or Home on a grid cell
// that can be typed into, its editor not open: the key is for the cell's text.
bool PerIlTestoDellaCella(const QWidget* widget, const QKeyEvent* tasto);

} // namespace mCelleSolaLettura
