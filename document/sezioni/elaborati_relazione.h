#pragma once
// The Law 10/91 report data ("Relazione_L10"): the national element
// "Legge_10_Informazioni_Generali" and the nine Emilia-Romagna sections, with
// the save routines that rebuild the report document from a page.

#include "xml/xml_node.h"

#include <QString>

struct PaginaLex10Generale;
struct PaginaLex10Emilia;

namespace SystemInfo {

// Appends "Legge_10_Informazioni_Generali" to the node.
void ScriviRelazioneGenerale(const XmlNode& nodo, const PaginaLex10Generale& pagina);
// Fills the page from the first "Legge_10_Informazioni_Generali" below the
// node (the node itself first); nothing when there is none.
bool LeggiRelazioneGenerale(const XmlNode& nodo, PaginaLex10Generale& pagina, QString* messaggio = nullptr);

// Appends the nine Emilia-Romagna sections to the node.
void ScriviRelazioneEmilia(const XmlNode& nodo, const PaginaLex10Emilia& pagina);
// Fills the page from the sections below the node; nothing when there is no
// "Informazioni_generali".
bool LeggiRelazioneEmilia(const XmlNode& nodo, PaginaLex10Emilia& pagina, QString* messaggio = nullptr);

} // namespace SystemInfo

namespace ModuloB {
// The national page's save: the national element of "Relazione_L10" is
// written anew (an empty "Document_Path" first); the Emilia-Romagna
// sections stay.
void ScriviRelazioneL10(const XmlNode& documento, const PaginaLex10Generale& pagina);
} // namespace ModuloB

namespace ModuloC {
// The Emilia-Romagna page's save: its nine sections of "Relazione_L10" are
// written anew; the national element stays.
void ScriviRelazioneL10Emilia(const XmlNode& documento, const PaginaLex10Emilia& pagina);
} // namespace ModuloC
