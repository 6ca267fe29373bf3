#pragma once
// The custom prints in the project's life: a new project empties their
// store, an open lists the documents it brought, a save first stores the
// shown document so that the section written holds the user's last edits.

class Progetto;

namespace brx::report {

class mStampePersonalizzate;

// Chains the custom prints to the project's "Stampe_Personalizzate" section
// and lets them mark the project changed. Both must outlive the binding.
void CollegaStampeAlProgetto(Progetto& progetto, mStampePersonalizzate& stampe);

} // namespace brx::report
