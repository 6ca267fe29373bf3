#pragma once
// The hot-water part of the CENED+ document and what ties the plant part
// together: the hot-water systems with their network sections, one
// distribution branch per system, and the associations of every conditioned
// zone with its branches, systems and plants.

#include "converter/conversione.h"

#include <array>
#include <optional>

namespace mConversione {

// Working copy of the project's hot-water distribution entries: each entry is
// marked "Distribuzione_Con_Ricircolo" "True"/"False", those with recirculation
// come first (stable), and `misto` becomes 2 when the entries differ. The
// project document is never changed. A project without entries gives an empty
// copy, nothing marked.
void PreparaDistribuzioneAcs(const XmlNode& sorgente, XmlNode& copia, int& misto);

// "ubicazione" of a pipe position code (1 to 5; empty for any other).
QString UbicazioneTubazioni(double codice);

// The twelve monthly temperatures around the pipes of a position code, as the
// document writes them; none for a code other than 1 to 5.
std::optional<std::array<QString, 12>> TemperatureTratto(double codice, float btrx,
                                                          const std::array<float, 12>& esterne);

// "Asservito alla produzione di calore" (code "1"), "Continuo" ("2"), else empty.
QString FunzionamentoPompa(const QString& codice);

// The kW a heating branch writes for its share of the pump: (P / H) / 1000.
QString PotenzaPompaRamo(double watt, int sistemiRiscaldamento);

// The hot-water systems after the heating ones: the dedicated system with its
// network sections, the system without recirculation, the water heaters.
void EsportaSistemiAcs(Conversione& s);

// "ramificazioni": one branch per system written, with the same number.
void EsportaRamificazioni(Conversione& s, const XmlNode& ace);

// "associazioni_zone_termiche": heating, then hot water, each association with
// its own number and the branch, system and plant actually written.
void EsportaAssociazioni(Conversione& s, const XmlNode& ace);

} // namespace mConversione
