#pragma once
// Steps of the alignment shared between its files (not for other callers).

#include "components/allineamento.h"

namespace mAllineamentoStrutture::Passi {

// A slab-on-ground floor component (type 1) recomputed within the component
// walk: edge-insulation conductivities refreshed, EN ISO 13370 results
// rewritten. Other floor types are left to the floors step.
bool RicalcolaPavimentoSuTerreno(AmbienteAllineamento& ambiente, const XmlNode& struttura, const QString& codice);

// The ground conductivity of the site, from the project's climate data. A
// floor loses heat only through a positive conductivity: anything else stops
// the floor with an error naming it.
bool ConduttivitaTerreno(AmbienteAllineamento& ambiente, const QString& codice, float& lambda);

// "Il componente <code> non è correttamente definito!" as an error, with an
// optional detail after it.
void ComponenteNonDefinito(AmbienteAllineamento& ambiente, const QString& codice, const QString& dettaglio = {});

// Same tag, text, attributes (in order) and children, all the way down; two
// none handles are the same.
bool StessoContenuto(const XmlNode& a, const XmlNode& b);

} // namespace mAllineamentoStrutture::Passi
