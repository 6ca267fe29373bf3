#pragma once
// Inner element of the XML object model (not part of the public interface).

#include <QString>

#include <memory>
#include <vector>

namespace brx::xml {

struct Attributo
{
    QString nome;
    QString valore;
};

struct XmlElemento
{
    QString tag;
    QString contenuto;
    std::vector<Attributo> attributi;
    std::vector<std::shared_ptr<XmlElemento>> figli;
    std::weak_ptr<XmlElemento> padre;
    // Where this element last stood among its parent's children: makes a walk
    // over the siblings linear instead of quadratic. Always verified.
    std::size_t indiceHint = 0;
    // Declared encoding when the element is saved as a document.
    bool utf8 = false;

    XmlElemento() = default;
    XmlElemento(const XmlElemento&) = delete;
    XmlElemento& operator=(const XmlElemento&) = delete;
    // Releases the subtree without recursion, so a very deep tree cannot
    // exhaust the stack.
    ~XmlElemento();
};

using ElementoPtr = std::shared_ptr<XmlElemento>;

// Position of `e` among the children of `padre`, or -1.
std::ptrdiff_t posizioneFiglio(const XmlElemento& padre, const XmlElemento* e);

// Deep copy without recursion; the copy has no parent.
ElementoPtr copiaProfonda(const XmlElemento& sorgente);

} // namespace brx::xml
