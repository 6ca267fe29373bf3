#pragma once
// The installed print models of the regional procedures: the Emilia-Romagna
// Law 10/91 report, the Emilia-Romagna energy and qualification certificates
// and the Piemonte energy certificate. Written by the same generator and
// checked like the national ones.

#include "modelli_stampa.h"

#include <vector>

namespace genera_modelli {

std::vector<Modello> ModelliRegionali();

} // namespace genera_modelli
