#include "xml/letture_figli.h"

#include "xml/xml_accesso.h"
#include "xml/xml_elemento.h"

void LeggiTestiFigli(const XmlNode& nodo, const QStringView* tag, std::size_t quanti, QStringView* testi, bool* trovati,
                     XmlNode* figli)
{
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
        if (fine - q > std::ptrdiff_t(avanti))
            __builtin_prefetch(q[avanti].get());
        const brx::xml::Rif& f = *q;
        const QStringView t = f->tag.vista();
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
