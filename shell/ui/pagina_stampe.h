#pragma once
// The custom-print pane in the main window: its page, the "Stampe" tab's
// commands and states, the building/zone chooser and the project's life.

namespace mPagineProgramma {

void RegistraPaginaStampe();

} // namespace mPagineProgramma
