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

// The note for the building's heating seasonal efficiency of the results
// `radice` (the results document's root); empty when it is not above 1.
QString NotaRendimentoStagionale(const XmlNode& radice);

} // namespace mNotaRendimenti
