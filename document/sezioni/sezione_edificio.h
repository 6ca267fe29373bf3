#pragma once
// The project-wide sections: "Edificio" (general data page), "Dati_Progettista"
// (technician and certifier) and "Dati_Climatici" (site and climate).

#include "xml/xml_node.h"

#include <QString>

struct PaginaGenerale;
struct PaginaDatiProgettista;
struct PaginaDatiClimatici;

namespace ModuloA {

void ScriviEdificio(const XmlNode& progetto, const PaginaGenerale& pagina);
// Fills the page from the first "Edificio" below the node; nothing when none.
// `verifiche`: the limits document, whose lists of reference years tell a
// stored reference no entry has (reported; null: not checked).
bool LeggiEdificio(const XmlNode& progetto, PaginaGenerale& pagina, QString* messaggio = nullptr,
                   const XmlNode& verifiche = XmlNode());

// Appends "Dati_Climatici"; "Valori" holds a copy of every child of the
// climate values document, with the vapour pressure the user typed for the
// site (when any) as its "Pvapmae" series.
void ScriviDatiClimatici(const XmlNode& progetto, const PaginaDatiClimatici& pagina,
                         const XmlNode& valoriClimatici);
// Empties the climate values document, then fills the page and the document
// from the first "Dati_Climatici" below the node. A value that cannot be used
// is skipped (the field keeps its value) and reported.
bool LeggiDatiClimatici(const XmlNode& progetto, PaginaDatiClimatici& pagina, const XmlNode& valoriClimatici,
                        QString* messaggio = nullptr);

// Climatic zone letter of DPR 412/1993 from the degree days.
QString CalcolaZonaClimatica(int gradiGiorno);

} // namespace ModuloA

namespace ModuloB {

void ScriviDatiProgettista(const XmlNode& nodo, const PaginaDatiProgettista& pagina);
// Fills the page from the first "Dati_Progettista" below the node; nothing
// when none. A missing block is reported and leaves its fields as they were.
bool LeggiDatiProgettista(const XmlNode& nodo, PaginaDatiProgettista& pagina, QString* messaggio = nullptr);

} // namespace ModuloB
