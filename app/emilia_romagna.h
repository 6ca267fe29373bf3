#pragma once
// The Emilia-Romagna use categories of the EPacs limit: one list for the
// general page, the project's general data and the limit's calculation. The
// position in the list is the category code everywhere.

#include <QStringList>

class ContestoApplicazione;

namespace mEmiliaRomagna {

inline constexpr int NumeroDestinazioniUsoEPacs = 19;

// The 19 categories, positions 0 to 18 (filled at the first use when the
// start-up has not filled them yet).
const QStringList& DestinazioniUsoEPacs();

// Fills the list; the start-up's hook. Filling it again changes nothing.
void CaricaDestinazioniUsoEPacs(ContestoApplicazione& contesto);

} // namespace mEmiliaRomagna
