#pragma once
// A click into a box with an input mask (the dates "__/__/____") puts the
// caret where typing goes on: never past the first empty position after what
// was typed. A masked box takes each key at the caret, so a click in the
// middle of an empty date used to start the typing at the year, and the day
// and month were lost. A click on what was already typed keeps its place (to
// correct a digit). Once installed, it holds for every window of the program.

class QLineEdit;

namespace mCursoreMaschera {

// Installs the filter on the application, once; later calls do nothing.
void Installa();

// The first empty position of the mask after the last character typed (0 in
// an empty box); -1 for a box without a mask or with every position filled.
int PrimaPosizioneVuota(const QLineEdit* casella);

} // namespace mCursoreMaschera
