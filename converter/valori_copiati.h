#pragma once
// The checks on the project's numbers before anything is written: every
// number the converter puts into the CENED+ document, copied or computed from
// the project, must be a plain number within the range a building may have.
// The document goes to a public registry, so a value that is text, not
// finite or absurd refuses the whole project, naming where it stands.

#include "xml/xml_node.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace mConversione {

// A stored number as the regional format takes it: a plain decimal ("." or
// the old files' ","), with an exponent at most, finite; nothing else may
// follow. None for any other text.
std::optional<double> NumeroLeggibile(const QString& testo);

// One number below an element: its tags, its name for the message and its
// range.
struct CampoNumerico
{
    std::array<const char16_t*, 6> percorso; // tags from the element down, unused ones null
    const char16_t* nome;
    double minimo;
    double massimo;
};

// The text of the field below `e`; empty when any step is missing.
QString TestoCampo(const XmlNode& e, const CampoNumerico& campo);

// Checks one text: nothing when it is empty (written empty, as the regional
// software asks) or a number within [minimo, massimo]; otherwise appends the
// refusal "Impossibile esportare: <soggetto> ha <nome> "<testo>", che
// <motivo>. Correggere il valore nel progetto." and gives false.
bool VerificaNumero(const QString& testo, const QString& nome, double minimo, double massimo,
                    const QString& soggetto, QStringList& avvisi);

// The same on a field below `e`.
bool VerificaCampo(const XmlNode& e, const CampoNumerico& campo, const QString& soggetto, QStringList& avvisi);

// The twelve monthly temperatures of an element, taken by position as the
// writers take them: each named <cosa> followed by the month.
void VerificaMensili(const XmlNode& mensili, const QString& cosa, const QString& soggetto, QStringList& avvisi);

// The values of the project's components that the catalogue writes or
// computes from (transmittances, thicknesses, absorption and solar factors,
// window areas, gaps and emissivities, the special floors' capacities).
bool VerificaValoriComponenti(const XmlNode& progetto, QStringList& avvisi);

// The values of every conditioned zone under `zone` outside its envelope
// lists: heights, volumes, air changes, the inner temperature, the heat
// capacity elements, the emission data and the hot-water need.
bool VerificaValoriZone(const XmlNode& zone, QStringList& avvisi);

// The building-wide values: the monthly outdoor temperatures, the results the
// document copies (useful areas, the unheated zones' btr,x) and the plant,
// storage, distribution and hot-water data.
bool VerificaValoriGenerali(const XmlNode& progetto, QStringList& avvisi);

// Everything above plus the envelope (VerificaValoriInvolucro): false, with
// one refusal per faulty value, when any number would go out wrong.
bool VerificaValoriProgetto(const XmlNode& progetto, QStringList& avvisi);

} // namespace mConversione
