#pragma once
// Where Tab and Backtab go from a cell whose editor they closed: the next
// (previous) cell, row by row, that may be edited, so that the keys typed
// next land in a cell that takes them. Shared by the grids whose cell
// editors close on Tab themselves (their own commit runs first).
// Past a grid's last cell (before its first) Tab (Backtab) goes on to the
// page's next (previous) box, the open cell stored through its own editor:
// no grid takes the keyboard round to its first cell again.

#include <QModelIndex>

#include <functional>

class QAbstractItemModel;

namespace mTabCelle {

// Installs the filter that leads Tab out of every table, once; later calls
// do nothing.
void Installa();

// The cell after (`avanti`) or before `da`, row by row, that `modificabile`
// accepts; an invalid index past the last (first) cell of the model.
QModelIndex Seguente(const QAbstractItemModel& modello, const QModelIndex& da, bool avanti,
                     const std::function<bool(const QModelIndex&)>& modificabile);

} // namespace mTabCelle
