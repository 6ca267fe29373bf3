#pragma once
// The commands of the component list on its document (no widgets): the
// duplicate and its free code, moving, deleting and emptying. The list shows
// the "Struttura" children of the root in document order and finds them by
// their attribute "id".

#include "xml/xml_node.h"

#include <QString>
#include <QStringList>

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

} // namespace mElencoStrutture
