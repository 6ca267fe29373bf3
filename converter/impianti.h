#pragma once
// The plant part of the CENED+ document: the thermal plants and the heating
// systems. Their numbers are kept in the conversion's NumerazioneImpianti.

#include "converter/conversione.h"

#include <optional>

namespace mConversione {

// "centrali_termiche": plant 1 (the heating generator), plant 2 (the dedicated
// hot-water generator) and one plant per conditioned zone with its own water
// heater, when the generator is not combined.
void EsportaCentraliTermiche(Conversione& s, const XmlNode& ace);

// "sistemi_impiantistici" with one heating system per conditioned zone; the
// element stays open in the numbering for the hot-water systems.
void EsportaSistemiRiscaldamento(Conversione& s, const XmlNode& ace);

// The heat pump's COP in a month of mean outdoor temperature theta; none when
// the formula has a zero divisor.
std::optional<float> CopMensile(float theta, float tref, float cop);

// The regional texts of the zone's terminals, regulation type and regulation
// characteristic.
QString TipologiaTerminali(const QString& testo);
QString TipoRegolazione(const QString& testo);
QString CaratteristicheRegolazione(const QString& testo);

// "s" N " - " and the first ten characters of the zone's name.
QString DescrizioneSistema(int numero, const QString& zona);

// The warning for a heat pump whose monthly COP cannot be computed.
QString AvvisoCopNonCalcolabile();

} // namespace mConversione
