#pragma once
// The "Testo" element of a print document or of a text block holds the
// native bytes of the rich text, packed so that they are plain XML text.

#include <QByteArray>

class XmlNode;

namespace brx::report {

// Writes the bytes into the element's content, packed.
bool ScriviTestoNodo(const XmlNode& nodo, const QByteArray& nativo);
// The bytes packed in the element, the element unchanged; false when its
// content is not a packed text.
bool LeggiTestoNodo(const XmlNode& nodo, QByteArray& nativo);

} // namespace brx::report
