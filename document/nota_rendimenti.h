#pragma once
// The note that goes with a seasonal efficiency above 1 wherever it is shown
// or printed: such a figure is a ratio of energies, not a generator's
// efficiency, and would read as a fault without it.

#include "xml/xml_node.h"

#include <QString>

namespace mNotaRendimenti {

// Whether some zone's heating need of the results `radice` is lowered by the
// hot water's recovered losses.
bool PerditeAcsRecuperate(const XmlNode& radice);

// What raises the building's heating seasonal efficiency in the results
// `radice`, each in kWh over the year (0 when absent): the hot water's
// losses recovered for heating, the condensing generator's recovery (its
// generation losses below zero, the heating share of a combined one's), the
// solar collectors' heat for heating; and whether a heat pump makes the heat.
struct CauseRendimento
{
    double PerditeAcsRecuperate = 0.0;
    double RecuperoCondensazione = 0.0;
    double SolareTermico = 0.0;
    bool PompaDiCalore = false;
};
CauseRendimento CauseRendimentoStagionale(const XmlNode& radice);

// The note for the building's heating seasonal efficiency of the results
// `radice` (the results document's root), naming the causes present; empty
// when it is not above 1.
QString NotaRendimentoStagionale(const XmlNode& radice);

} // namespace mNotaRendimenti
