#pragma once
// Reading and writing helpers of the indices routines (internal).

#include "xml/xml_node.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace mCalcolo::indici {

// Rounded to 4 decimals, halves to the even digit.
double Arr4(double valore);
// The stored number of a text ("" reads 0).
double Numero(const QString& testo);
// The number at the end of a path of direct children ("" and missing read 0).
double NumeroPercorso(const XmlNode& nodo, const QString& t1, const QString& t2 = QString(),
                      const QString& t3 = QString(), const QString& t4 = QString());
// The whole number of a text, halves to even (a list code).
std::int32_t Codice(const QString& testo);
// Sum of the twelve month attributes of an energy series, by position
// (double / single accumulator), in Wh, the unit the indices work in: the sum
// is converted from the unit the results declare for the series
// (mUnitaRisultati), so a series kept in another unit is not taken for Wh.
// A missing series sums to 0.
double SommaSerie(const XmlNode& serie);
float SommaSerieSingle(const XmlNode& serie);

// Texts of the results: general form of a single or of a double, "." decimals.
QString TestoS(float valore);
QString TestoD(double valore);

// The first element below `radice` (itself excluded) in document order that passes the test.
XmlNode PrimoDiscendente(const XmlNode& radice, const std::function<bool(const XmlNode&)>& test);
// ... whose tag is `tag` and whose attribute has exactly that value.
XmlNode PrimoConAttributo(const XmlNode& radice, const QString& tag, const QString& attributo, const QString& valore);
// The first direct child with that tag and that attribute value.
XmlNode FiglioConAttributo(const XmlNode& padre, const QString& tag, const QString& attributo,
                           const QString& valore);

// The building-type code as the tables name it: "2", or "1" for any other code.
QString TestoCodice(std::int32_t codice);

// The flag texts "True"/"False" (any case); false for anything else.
bool Vero(const QString& testo);

// "Positiva" when the index does not exceed the limit, else "Negativa".
QString Verdetto(double indice, double limite);

// What the verification tables lack, as the message pane says it: the
// tables in words; the element's path and attributes go to the log, for
// whoever maintains the tables. A reason that is not about the tables is
// returned as it is.
QString TabelleLeggibili(const QString& mancante);

} // namespace mCalcolo::indici
