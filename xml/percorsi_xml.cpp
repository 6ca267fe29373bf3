#include "xml/percorsi_xml.h"

#include "xml/xml_accesso.h"
#include "xml/xml_elemento.h"

#include <array>
#include <limits>

namespace mCalcolo {

namespace {

// The leading run of given tags (the first one not given ends the path).
struct Percorso
{
    std::array<const QString*, 5> tag{};
    int quanti = 0;
};

Percorso raccogli(const TagPercorso& t1, const TagPercorso& t2, const TagPercorso& t3,
                  const TagPercorso& t4, const TagPercorso& t5)
{
    Percorso p;
    for (const TagPercorso* t : {&t1, &t2, &t3, &t4, &t5}) {
        if (!t->has_value())
            break;
        p.tag[std::size_t(p.quanti++)] = &**t;
    }
    return p;
}

// The steps are taken on the elements themselves: a handle is made only for
// the element reached (these paths are read throughout every calculation).
const brx::xml::XmlElemento* primoFiglio(const brx::xml::XmlElemento& e, const QString& tag)
{
    return brx::xml::primoFiglioConTag(e, tag);
}

const brx::xml::XmlElemento* segui(const XmlNode& nodo, const Percorso& p, int passi)
{
    const brx::xml::XmlElemento* e = XmlAccesso::elemento(nodo);
    if (e)
        brx::xml::annunciaFratelli(*e);
    for (int i = 0; i < passi && e; ++i)
        e = primoFiglio(*e, *p.tag[std::size_t(i)]);
    return e;
}

} // namespace

XmlNode TrovaNodo(const XmlNode& nodo, const TagPercorso& tag1, const TagPercorso& tag2,
                  const TagPercorso& tag3, const TagPercorso& tag4, const TagPercorso& tag5)
{
    const Percorso p = raccogli(tag1, tag2, tag3, tag4, tag5);
    if (p.quanti == 0 || nodo.isNull())
        return {};
    return XmlAccesso::crea(const_cast<brx::xml::XmlElemento*>(segui(nodo, p, p.quanti)));
}

XmlNode SeguiPercorso(const XmlNode& nodo, std::initializer_list<const char*> tag)
{
    XmlNode n = nodo;
    for (const char* t : tag) {
        if (n.isNull())
            return {};
        n = n.GetChildWithTag(QString::fromLatin1(t));
    }
    return n;
}

QString LeggiContenuto(const XmlNode& nodo, const TagPercorso& tag1, const TagPercorso& tag2,
                       const TagPercorso& tag3, const TagPercorso& tag4, const TagPercorso& tag5)
{
    const Percorso p = raccogli(tag1, tag2, tag3, tag4, tag5);
    if (p.quanti == 0 || nodo.isNull())
        return {};
    const brx::xml::XmlElemento* e = segui(nodo, p, p.quanti);
    return e ? e->contenuto.qstring() : QString();
}

bool CopiaNodo(const XmlNode& sorgente, const XmlNode& padre)
{
    if (sorgente.isNull() || padre.isNull())
        return false;
    // The appended subtree is a copy: later edits of the source do not reach it.
    return padre.AddChildTree(sorgente);
}

qint16 PosizioneNodo(const QString& tag, const XmlNode& nodo)
{
    XmlNode figlio = nodo.GetParent();
    if (figlio.isNull() || !figlio.FirstChildInPlace())
        return 0;
    int conta = 0;
    do {
        if (conta < std::numeric_limits<qint16>::max())
            ++conta;
        if (figlio.GetTag() == tag)
            break;
    } while (figlio.NextSiblingInPlace());
    return qint16(conta);
}

} // namespace mCalcolo
