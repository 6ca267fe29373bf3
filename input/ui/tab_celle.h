#pragma once
// Where Tab and Backtab go from a cell whose editor they closed: the next
// (previous) cell, row by row, that may be edited, so that the keys typed
// next land in a cell that takes them. Shared by the grids whose cell
// editors close on Tab themselves (their own commit runs first).

#include <QModelIndex>

#include <functional>

class QAbstractItemModel;

namespace mTabCelle {

// The cell after (`avanti`) or before `da`, row by row, that `modificabile`
// accepts; an invalid index past the last (first) cell of the model.
QModelIndex Seguente(const QAbstractItemModel& modello, const QModelIndex& da, bool avanti,
                     const std::function<bool(const QModelIndex&)>& modificabile);

} // namespace mTabCelle
