#pragma once
// The unit of every monthly energy series the calculation writes into the
// results. Printers, screens and exports that add up a series or print a
// figure taken from one read its unit here and convert to their caption's,
// so that a series kept in Wh never prints as kWh.

#include "xml/xml_node.h"

#include <optional>

#include <QString>
#include <QStringView>

namespace mUnitaRisultati {

enum class Unita
{
    Wh,
    kWh,
    MJ,
};

// The series' path below the results root: element tags joined by "/", a
// zone's element ("Zona", whatever its id) by its tag.
// Empty for a series that is no energy (ratios, coefficients) or unknown.
std::optional<Unita> UnitaSerie(QStringView percorso);

// The same for a series element of a results document.
std::optional<Unita> UnitaSerie(const XmlNode& serie);

// The path of a series element, as UnitaSerie reads it.
QString PercorsoSerie(const XmlNode& serie);

double Converti(double valore, Unita da, Unita a);

// The sum of the twelve months of `serie`, in unit `a`; 0 for a missing
// series. A series with no declared unit is a programming fault: it counts 0.
double SommaAnnua(const XmlNode& serie, Unita a);

QString Simbolo(Unita u);

} // namespace mUnitaRisultati
