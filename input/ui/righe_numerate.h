#pragma once
// A click on a grid's row number makes that row the grid's current row, the
// cell editor open elsewhere closed with what it holds: a command on "the
// selected row" (Elimina, Sposta, Duplica) acts on the row the user clicked,
// never on the row the caret was left in. Grids that select single cells
// ignore such a click by themselves. Once installed, it holds for every grid
// of the program, the ones made later included.

namespace mRigheNumerate {

// Installs the filter on the application, once; later calls do nothing.
void Installa();

} // namespace mRigheNumerate
