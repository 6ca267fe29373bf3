#pragma once
// The plant steps 6 to 11 of the calculation as hooks of the step sequence.
// The program registers them once at start-up (RegistraPassiImpianto());
// a test registers them into its own hooks.

namespace mCalcolo {

struct AgganciCalcolo;

// Fills the hooks of steps 6 (hot water), 7 (recovered hot water losses),
// 8 (useful energy), 9 (distribution and storage), 10 (generation, solar
// thermal) and 11 (primary energy).
void RegistraPassiImpianto(AgganciCalcolo& agganci);
// The same on the hooks of the program's command (AgganciRegistrati()).
void RegistraPassiImpianto();

} // namespace mCalcolo
