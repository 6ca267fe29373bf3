#pragma once
// The commands of the component list on its document (no widgets): the
// duplicate and its free code, moving, deleting and emptying. The list shows
// the "Struttura" children of the root in document order and finds them by
// their attribute "id".

#include "xml/xml_node.h"

#include <QString>
#include <QStringList>

#include <array>

namespace mElencoStrutture {

// The codes of the document's components, in document order.
QStringList Codici(const XmlNode& documento);
XmlNode Trova(const XmlNode& documento, const QString& codice);

// The first free duplicate code: "===(001)" in the project, "---(001)" in the
// archive. Three digits while one of 001..999 is free, then four; empty when
// every number is taken (the duplicate is then refused).
QString CodiceDuplicato(const XmlNode& documento, bool progetto);

// A copy of the component (every child kept) under a free code, appended as
// the last component; none when the source is missing or no code is free.
XmlNode DuplicaComponente(const XmlNode& documento, const QString& codice, bool progetto, QString* nuovoCodice = nullptr);

// Swaps the component with the one above (su) or below; false at either end.
bool SpostaComponente(const XmlNode& documento, const QString& codice, bool su);

bool EliminaComponente(const XmlNode& documento, const QString& codice);

// Back to an empty list: the root "Strutture", in the archive holding only
// "Versione" "1.00".
void AzzeraDocumento(const XmlNode& documento, bool progetto);

// The ten cells of a list row: code, description, additional description,
// kind, transmittance ("0.000", locale separator) and, in the project, the
// five check cells (transmittance, mass, periodic transmittance, surface and
// interstitial condensation).
struct RigaElencoStrutture
{
    enum class Icona { Nessuna, Trattino, Positiva, Negativa, NonRichiesta };
    std::array<QString, 10> Testi{};
    std::array<Icona, 10> Icone{};
    std::array<QString, 10> Suggerimenti{};
};

// The row of a component element (the check cells only in the project).
RigaElencoStrutture RigaDi(const XmlNode& struttura, bool progetto);

// The kind shown in the list: "Opaco", "Trasparente", "Ponte termico", or the
// special sub-kind ("Pavimento", "Cassonetto") of a special component.
QString TestoTipo(const XmlNode& struttura);

// A copy of the project component for the archive under the new code, without
// the law checks and the hygrothermal check (they belong to the project's site
// and use), appended as the archive's last component. None when the source is
// missing, the code is empty or the archive already holds it.
XmlNode EsportaComponente(const XmlNode& progetto, const XmlNode& archivio, const QString& codice,
                          const QString& nuovoCodice);

// Where the project names the component: one text per envelope element or
// floor of a zone ("Zona <name>: <section>") whose "Codice_Struttura" is the code.
QStringList Riferimenti(const XmlNode& documentoZone, const QString& codice);

// The text safe inside a markup message: every markup character written as a
// character reference.
QString ProteggiMarkup(const QString& testo);

} // namespace mElencoStrutture
