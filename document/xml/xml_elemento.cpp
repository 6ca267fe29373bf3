#include "document/xml/xml_elemento.h"

namespace brx::xml {

XmlElemento::~XmlElemento()
{
    if (figli.empty())
        return;
    std::vector<ElementoPtr> pila = std::move(figli);
    while (!pila.empty()) {
        ElementoPtr e = std::move(pila.back());
        pila.pop_back();
        // Only the last owner takes the children over; an element still held
        // by a handle survives with its subtree.
        if (e.use_count() == 1) {
            for (ElementoPtr& f : e->figli)
                pila.push_back(std::move(f));
            e->figli.clear();
        }
    }
}

std::ptrdiff_t posizioneFiglio(const XmlElemento& padre, const XmlElemento* e)
{
    const auto& f = padre.figli;
    if (e->indiceHint < f.size() && f[e->indiceHint].get() == e)
        return std::ptrdiff_t(e->indiceHint);
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i].get() == e) {
            const_cast<XmlElemento*>(e)->indiceHint = i;
            return std::ptrdiff_t(i);
        }
    }
    return -1;
}

ElementoPtr copiaProfonda(const XmlElemento& sorgente)
{
    auto radice = std::make_shared<XmlElemento>();
    std::vector<std::pair<const XmlElemento*, ElementoPtr>> pila;
    pila.emplace_back(&sorgente, radice);
    while (!pila.empty()) {
        auto [s, d] = std::move(pila.back());
        pila.pop_back();
        d->tag = s->tag;
        d->contenuto = s->contenuto;
        d->attributi = s->attributi;
        d->utf8 = s->utf8;
        d->figli.reserve(s->figli.size());
        for (const ElementoPtr& f : s->figli) {
            auto c = std::make_shared<XmlElemento>();
            c->padre = d;
            c->indiceHint = d->figli.size();
            d->figli.push_back(c);
            pila.emplace_back(f.get(), std::move(c));
        }
    }
    return radice;
}

} // namespace brx::xml
