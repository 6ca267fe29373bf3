#pragma once
// The figures of a subject that its pages hold (the building's or a zone's
// volume, dispersing and useful areas, their ratio, the classification, the
// site's degree days), read the same way before and after a calculation:
// every document and export prints them from here, so a project not yet
// calculated prints the same figure as the calculation will, and a figure
// only the calculation gives (an area the program computes from the
// envelope) stays unknown until then, never 0.

#include "xml/xml_node.h"

#include <QString>

#include <optional>

namespace mCifreProgetto {

struct DimensioniSoggetto
{
    std::optional<float> Volume;
    std::optional<float> Superficie; // dispersing area S
    std::optional<float> Utile;      // useful floor area Su
    std::optional<float> RapportoSV; // S/V, rounded as the calculation rounds it
    // The classification code of the subject's limits (1 by floor area, 2 by
    // volume); 0 when the project holds none.
    int Classificazione = 0;
};

// `progetto` and `risultati` are the roots of the project and results
// documents (the results may be missing or empty: not calculated), `zone`
// the project's zones ("Zone", or the zones document's root). The subject is
// "Edificio" (or "") for the building, a zone's id or description
// otherwise; a zone its page does not classify has no sizes of its own.
DimensioniSoggetto Dimensioni(const XmlNode& progetto, const XmlNode& zone, const XmlNode& risultati,
                              const QString& soggetto);

// The degree days of the site the project's climate page holds; none
// without a site.
std::optional<float> GradiGiorno(const XmlNode& progetto);

} // namespace mCifreProgetto
