#pragma once
// Short paths of tags through a document: each tag names one level of direct
// children, from the given element down. Shared by the main program and the
// converter.

#include "xml/xml_node.h"

#include <QString>

#include <initializer_list>
#include <optional>

namespace mCalcolo {

// An optional tag: std::nullopt means "not given". The path is the leading
// run of given tags: the first tag not given ends it, later ones are ignored.
using TagPercorso = std::optional<QString>;

// The element reached by taking, tag after tag, the first direct child with
// that tag; none as soon as a step is missing, with no tag, or from a none node.
XmlNode TrovaNodo(const XmlNode& nodo, const TagPercorso& tag1 = std::nullopt,
                  const TagPercorso& tag2 = std::nullopt, const TagPercorso& tag3 = std::nullopt,
                  const TagPercorso& tag4 = std::nullopt, const TagPercorso& tag5 = std::nullopt);

// The same walk over any number of tags written in place (Latin-1), for the
// readers that name their paths as literals: the node itself for no tag.
XmlNode SeguiPercorso(const XmlNode& nodo, std::initializer_list<const char*> tag);

// The content of the first direct child bearing the last tag of the element
// reached by the other tags; "" when a step is missing, with no tag, or from a
// none node. Never fails.
QString LeggiContenuto(const XmlNode& nodo, const TagPercorso& tag1 = std::nullopt,
                       const TagPercorso& tag2 = std::nullopt, const TagPercorso& tag3 = std::nullopt,
                       const TagPercorso& tag4 = std::nullopt, const TagPercorso& tag5 = std::nullopt);

// Appends an independent copy of `sorgente` as the last child of `padre`;
// false, nothing changed, when either is none.
bool CopiaNodo(const XmlNode& sorgente, const XmlNode& padre);

// The 1-based position, among the children of the node's parent, of the first
// child with that tag; the number of the parent's children when none has it.
// 0 for a none node or a node without a parent. Clamped to 32767.
qint16 PosizioneNodo(const QString& tag, const XmlNode& nodo);

} // namespace mCalcolo
