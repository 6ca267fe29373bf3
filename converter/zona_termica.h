#pragma once
// The parts of a thermal zone's `energia_netta` that come from its general
// data, the calculation results, its ventilation and its hot-water need.

#include "xml/xml_node.h"

#include <QString>
#include <QStringList>

namespace mConversione {

// The regional use code of a use description of the project: the key before
// " - " without blanks ("E.1 (1) - Abitazioni..." gives "E.1(1)", "E.2 - ..."
// gives "E.2").
QString DestinazioneUso(const QString& descrizione);

// `ambienti_riscaldati` (useful area from the results, net and gross volume)
// and the empty `ambienti_raffrescati`.
void EsportaDatiDimensionali(const XmlNode& progetto, const XmlNode& zona, const XmlNode& energiaNetta);

// `ventilazione`: natural ventilation with its air changes; mechanical
// ventilation and zones with several sub-zones get the empty element and a
// warning; nothing at all for a zone without ventilation data.
void EsportaVentilazione(const XmlNode& zona, const XmlNode& energiaNetta, QStringList& avvisi);

// The four children of the zone's `acs`.
void EsportaFabbisognoAcs(const XmlNode& acs, const XmlNode& zona);

} // namespace mConversione
