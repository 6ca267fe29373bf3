#pragma once
// The upgrade of project documents written with an older layout of the file
// (Config/DB_Version below "1.20").

#include "document/xml/xml_node.h"

#include <QString>

class ContestoApplicazione;

namespace mVersioni {

// Brings the document, as just loaded from `percorso`, up to the current
// layout in place. Run on every opened file after its version check and
// before its sections are read; it never refuses a file.
void AggiornaProgetto(ContestoApplicazione& contesto, const XmlNode& documento, const QString& percorso);

} // namespace mVersioni
