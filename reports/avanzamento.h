#pragma once
// Long document work (reading and writing a document, merging its fields,
// writing a report) calls Avanzamento() as it goes. A window that waits for
// the work sets a handler that shows a progress indication and lets the
// screen paint; with no handler the call costs next to nothing.

#include <functional>

namespace brx::report {

// The handler, called at most every few tens of milliseconds; an empty one
// removes it. Returns the handler it replaces.
std::function<void()> ImpostaGestoreAvanzamento(std::function<void()> gestore);

void Avanzamento();
// The same, telling how far the work is (steps done of the steps in all),
// for a progress window's bar.
void Avanzamento(int fatti, int totali);
// How far the work last told it is, per mille; -1 when not told since the
// last reset.
int MillesimiAvanzamento();
void AzzeraMillesimiAvanzamento();

} // namespace brx::report
