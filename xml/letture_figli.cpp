/*
 * Reads texts, attributes and children straight from the elements behind the handles, so a counted
 * handle is made only for an element given back to the caller. Two of the functions fill arrays
 * the caller owns, writing every one of the `quanti` slots whatever the element holds; the third
 * searches a subtree with a stack of its own. The views point into the elements' texts and copy
 * nothing.
 */
#include "xml/letture_figli.h"

#include "xml/xml_accesso.h"
#include "xml/xml_elemento.h"

#include <algorithm>
#include <utility>
#include <vector>

void LeggiTestiFigli(const XmlNode& nodo, const QStringView* tag, std::size_t quanti, QStringView* testi, bool* trovati,
                     XmlNode* figli)
{
    // Cleared before the handle is looked at, so the early return below leaves no stale values in
    // reused arrays.
    for (std::size_t i = 0; i < quanti; ++i) {
        testi[i] = QStringView();
        trovati[i] = false;
        if (figli)
            figli[i] = XmlNode();
    }
    const brx::xml::XmlElemento* e = XmlAccesso::elemento(nodo);
    if (!e)
        return;
    brx::xml::annunciaFratelli(*e);
    std::size_t mancanti = quanti;
    // The children a few places ahead asked for from memory while the
    // current one is compared (see primoFiglioConTag).
    constexpr std::size_t avanti = 6;
    const brx::xml::Rif* inizio = e->figli.begin();
    const brx::xml::Rif* fine = e->figli.end();
    for (const brx::xml::Rif* p = inizio; p != fine && p != inizio + avanti; ++p)
        __builtin_prefetch(p->get());
    for (const brx::xml::Rif* q = inizio; q != fine; ++q) {
        // With 10 children the last one asked for is q[6] at index 3; from index 4 on, q[avanti]
        // would lie past the end.
        if (fine - q > std::ptrdiff_t(avanti))
            __builtin_prefetch(q[avanti].get());
        const brx::xml::Rif& f = *q;
        const QStringView t = f->tag.vista();
        // No break after a match: a tag given twice has both its slots filled by the same child,
        // and `mancanti` drops once for each.
        for (std::size_t i = 0; i < quanti; ++i) {
            // The first child with the tag wins, as a lookup from the first child finds it.
            if (trovati[i] || !brx::xml::stessoNome(t, tag[i]))
                continue;
            trovati[i] = true;
            testi[i] = f->contenuto.vista();
            if (figli)
                figli[i] = XmlAccesso::crea(f.get());
            --mancanti;
        }
        if (mancanti == 0)
            return;
    }
}

XmlNode PrimoDiscendenteConAttributo(const XmlNode& radice, QStringView tag, QStringView attributo, QStringView valore)
{
    using brx::xml::XmlElemento;
    const XmlElemento* r = XmlAccesso::elemento(radice);
    if (!r)
        return {};
    auto corrisponde = [&](const XmlElemento& e) {
        if (!brx::xml::stessoNome(e.tag.vista(), tag))
            return false;
        // The first attribute of that name decides, even when its value differs.
        for (const brx::xml::Attributo& a : e.attributi)
            if (brx::xml::stessoNome(a.nome.vista(), attributo))
                return a.valore.vista() == valore;
        return false;
    };
    // Each level's element and the next of its children to visit.
    std::vector<std::pair<const XmlElemento*, std::size_t>> pila;
    pila.emplace_back(r, 0);
    while (!pila.empty()) {
        auto& [e, prossimo] = pila.back();
        if (prossimo == e->figli.size()) {
            pila.pop_back();
            continue;
        }
        // `prossimo` refers into the stack, so it is advanced before emplace_back, which may move
        // the entries.
        XmlElemento* f = e->figli[prossimo++].get();
        if (corrisponde(*f))
            return XmlAccesso::crea(f);
        if (!f->figli.empty())
            pila.emplace_back(f, 0);
    }
    return {};
}

void LeggiValoriAttributi(const XmlNode& nodo, QStringView* valori, std::size_t quanti)
{
    const brx::xml::XmlElemento* e = XmlAccesso::elemento(nodo);
    // With 2 attributes and `quanti` 4, slots 0 and 1 are read and 2 and 3 emptied.
    const std::size_t presenti = e ? std::min(quanti, e->attributi.size()) : 0;
    for (std::size_t i = 0; i < presenti; ++i)
        valori[i] = e->attributi[i].valore.vista();
    for (std::size_t i = presenti; i < quanti; ++i)
        valori[i] = QStringView();
}
