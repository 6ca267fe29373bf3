/*
 * Builds the list of categories on first demand and hands out a reference to the single shared
 * instance. Either public function may be called first, since both fill the list only while it is
 * empty.
 */
#include "app/emilia_romagna.h"

namespace mEmiliaRomagna {

namespace {

QStringList& Lista()
{
    static QStringList lista;
    return lista;
}

void Riempi()
{
    QStringList l;
    l << QStringLiteral("Non è previsto alcun limite di riferimento")
      << QStringLiteral("Hotel senza lavanderia (E.1.3) 1 stella");
    // The order is the code, so an entry inserted or moved changes the codes after it. This loop
    // fills positions 2 to 4, the next one 6 to 8; one star stands apart for its singular
    // "stella".
    for (int n = 2; n <= 4; ++n)
        l << QStringLiteral("Hotel senza lavanderia (E.1.3) %1 stelle").arg(n);
    l << QStringLiteral("Hotel con lavanderia (E.1.3) 1 stella");
    for (int n = 2; n <= 4; ++n)
        l << QStringLiteral("Hotel con lavanderia (E.1.3) %1 stelle").arg(n);
    l << QStringLiteral("Attività ricettive diverse dalle precedenti (E.1.3)")
      << QStringLiteral("Ospedali (con pernottamento e lavanderia) (E.3)")
      << QStringLiteral("Ospedali (day hospital) (E.3)") << QStringLiteral("Scuole (E.7)")
      << QStringLiteral("Scuole materne ed asili nido (E.7)") << QStringLiteral("Attività sportive/palestre (E.6)")
      << QStringLiteral("Uffici (E.2)") << QStringLiteral("Negozi") << QStringLiteral("Ristoranti")
      << QStringLiteral("Catering e self service");
    Lista() = l;
}

} // namespace

const QStringList& DestinazioniUsoEPacs()
{
    if (Lista().isEmpty())
        Riempi();
    return Lista();
}

void CaricaDestinazioniUsoEPacs(ContestoApplicazione&)
{
    if (Lista().isEmpty())
        Riempi();
}

} // namespace mEmiliaRomagna
