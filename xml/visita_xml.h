#pragma once
// Read-only walk over every element of a subtree, for the checks that read a
// whole document: the visitor sees each element's tag, text and attributes in
// place, without a handle (and its reference counting) per element.

#include "xml/xml_node.h"

#include <QString>
#include <QStringView>

#include <functional>

namespace brx::xml {
struct XmlElemento;
}

class VisitatoreAlbero;

// One element during a visit; valid only inside the visitor's call (and so
// are the texts it gives, views of the element's own).
class ElementoLetto
{
public:
    // Read by the walk as it reaches the element: asked for millions of
    // times before every calculation, they cost no call.
    QStringView Tag() const { return m_tag; }
    QStringView Contenuto() const { return m_contenuto; }
    int NumAttributi() const { return m_attributi; }
    // `indice` from 0 to NumAttributi() - 1.
    QStringView NomeAttributo(int indice) const;
    QStringView ValoreAttributo(int indice) const;
    bool HaFigli() const { return m_haFigli; }
    // A handle to the element, for what needs one (saying where it stands).
    XmlNode Nodo() const;

private:
    explicit ElementoLetto(const brx::xml::XmlElemento* e);
    const brx::xml::XmlElemento* m_e;
    QStringView m_tag;
    QStringView m_contenuto;
    int m_attributi;
    bool m_haFigli;
    friend void VisitaElementi(const XmlNode&, const std::function<void(const ElementoLetto&)>&);
    friend void VisitaAlbero(const XmlNode&, VisitatoreAlbero&);
};

// Visits `radice` and every element below it, depth first in document order
// (an element before its children), as a recursive walk of FirstChild and
// NextSibling would. Nothing for a none handle. The visitor must not change
// the tree.
void VisitaElementi(const XmlNode& radice, const std::function<void(const ElementoLetto&)>& visita);

// A walk that also sees where each element ends, for what writes a subtree
// out as a stream (opening, children, closing).
class VisitatoreAlbero
{
public:
    virtual ~VisitatoreAlbero() = default;
    virtual void Apri(const ElementoLetto& elemento) = 0;
    // After the element's children.
    virtual void Chiudi(const ElementoLetto& elemento) = 0;
};

// Calls Apri for `radice`, then walks its children the same way, then calls
// Chiudi, as a recursive walk would, without recursion. Nothing for a none
// handle. The visitor must not change the tree.
void VisitaAlbero(const XmlNode& radice, VisitatoreAlbero& visitatore);
