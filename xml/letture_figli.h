#pragma once
// The texts of several direct children of an element read in one pass over
// its children: a step that reads a dozen fields of every envelope element
// would otherwise walk each element's children once per field.

#include "xml/xml_node.h"

#include <QStringView>

#include <cstddef>

// For each of the `quanti` tags, the text of the first direct child bearing
// it, as GetChildContent reads it: a view of the child's own text, valid
// while the child lives and keeps that text. Where no child bears the tag,
// `trovati[i]` is false and the view empty. `figli`, when given, receives a
// handle to each child found (none where missing). Nothing found on a none
// handle.
void LeggiTestiFigli(const XmlNode& nodo, const QStringView* tag, std::size_t quanti, QStringView* testi, bool* trovati,
                     XmlNode* figli = nullptr);

// The first element below `radice` (itself left out), depth first in
// document order, bearing the tag and the attribute `attributo` with exactly
// the value `valore` (the element's first attribute of that name); none when
// there is none. The same element a walk of FirstChild, NextSibling and
// GetParent finds, without a handle for every element passed.
XmlNode PrimoDiscendenteConAttributo(const XmlNode& radice, QStringView tag, QStringView attributo, QStringView valore);

// The values of the element's first `quanti` attributes, in order, as views
// of its own texts, valid while it lives and keeps them (no edit of its
// attributes); one past its last attribute reads empty, as GetAttributeValue
// reads it. All empty on a none handle.
void LeggiValoriAttributi(const XmlNode& nodo, QStringView* valori, std::size_t quanti);
