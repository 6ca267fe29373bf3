#include "xml/visita_xml.h"

#include "xml/xml_accesso.h"
#include "xml/xml_elemento.h"

#include <vector>

using brx::xml::XmlElemento;

ElementoLetto::ElementoLetto(const XmlElemento* e)
    : m_e(e), m_tag(e->tag.vista()), m_contenuto(e->contenuto.vista()), m_attributi(int(e->attributi.size())),
      m_haFigli(!e->figli.empty())
{
}
QStringView ElementoLetto::NomeAttributo(int indice) const { return m_e->attributi[std::size_t(indice)].nome.vista(); }
QStringView ElementoLetto::ValoreAttributo(int indice) const { return m_e->attributi[std::size_t(indice)].valore.vista(); }
XmlNode ElementoLetto::Nodo() const { return XmlAccesso::crea(const_cast<XmlElemento*>(m_e)); }

void VisitaElementi(const XmlNode& radice, const std::function<void(const ElementoLetto&)>& visita)
{
    const XmlElemento* inizio = XmlAccesso::elemento(radice);
    if (!inizio)
        return;
    // A stack instead of recursion: a very deep tree cannot exhaust the call stack.
    std::vector<const XmlElemento*> pila{inizio};
    while (!pila.empty()) {
        const XmlElemento* e = pila.back();
        pila.pop_back();
        // The children are asked for from memory now, while this element is
        // visited: a large project's elements lie far apart, and a walk that
        // waits for each in turn spends most of its time waiting.
        for (auto f = e->figli.rbegin(); f != e->figli.rend(); ++f) {
            __builtin_prefetch(f->get());
            pila.push_back(f->get());
        }
        // An element's children are listed apart from it: the list of one
        // visited a little later (its element asked for earlier, so at hand
        // by now) is asked for too, before the walk needs it.
        if (pila.size() > 3) {
            const XmlElemento* poi = pila[pila.size() - 3];
            if (!poi->figli.empty())
                __builtin_prefetch(poi->figli.begin());
        }
        visita(ElementoLetto(e));
    }
}

void VisitaAlbero(const XmlNode& radice, VisitatoreAlbero& visitatore)
{
    const XmlElemento* inizio = XmlAccesso::elemento(radice);
    if (!inizio)
        return;
    // Each entry: an element and the next of its children to walk.
    std::vector<std::pair<const XmlElemento*, std::size_t>> pila;
    visitatore.Apri(ElementoLetto(inizio));
    pila.emplace_back(inizio, 0);
    while (!pila.empty()) {
        auto& [e, prossimo] = pila.back();
        if (prossimo == 0) // the children asked for at once, as in VisitaElementi
            for (const auto& f : e->figli)
                __builtin_prefetch(f.get());
        if (prossimo < e->figli.size()) {
            // The text of a child two ahead, its element asked for when this
            // one was opened: a stream that copies every text would wait for
            // each in turn.
            if (prossimo + 2 < e->figli.size())
                __builtin_prefetch(e->figli[prossimo + 2]->contenuto.vista().data());
            const XmlElemento* figlio = e->figli[prossimo++].get();
            visitatore.Apri(ElementoLetto(figlio));
            pila.emplace_back(figlio, 0);
        } else {
            visitatore.Chiudi(ElementoLetto(e));
            pila.pop_back();
        }
    }
}
