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

} // namespace brx::report
