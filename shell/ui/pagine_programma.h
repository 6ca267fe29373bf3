#pragma once
// The windows of the other parts of the program that the main window hosts,
// registered by name before the main window is built.

namespace mPagineProgramma {

// Registers every page this build has.
void Registra();
// Takes them back: the main window then shows placeholders.
void Rimuovi();

} // namespace mPagineProgramma
