#include "document/progetto_versioni.h"

namespace mVersioni {

void AggiornaProgetto(ContestoApplicazione& contesto, const XmlNode& documento, const QString& percorso)
{
    // Every file this version reads has the current layout so far: the steps
    // from the older layouts come here, in ascending order of DB_Version.
    Q_UNUSED(contesto);
    Q_UNUSED(documento);
    Q_UNUSED(percorso);
}

} // namespace mVersioni
