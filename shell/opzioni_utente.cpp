#include "shell/opzioni_utente.h"

#include "components/allineamento.h"

#include "document/sezioni/sezione_edificio.h"
#include "xml/xml_node.h"

namespace mOpzioni {

bool NonEseguireAllineamento(const XmlNode& docOpzioni)
{
    // The calculation's own rule: the box shows what the next F9 does.
    return !mAllineamentoStrutture::AllineamentoAttivo(docOpzioni);
}

PaginaDatiProgettista LeggiDatiProgettista(const XmlNode& docOpzioni)
{
    PaginaDatiProgettista dati;
    if (!docOpzioni.isNull())
        ModuloB::LeggiDatiProgettista(docOpzioni, dati);
    return dati;
}

void ApplicaOpzioni(const XmlNode& docOpzioni, const PaginaDatiProgettista& dati, bool nonAllineare,
                    bool fileEsistente)
{
    if (docOpzioni.isNull())
        return;
    if (const XmlNode vecchio = docOpzioni.GetChildWithTag(QStringLiteral("Dati_Progettista")))
        vecchio.RemoveFromTree();
    if (!fileEsistente)
        docOpzioni.SetTag(QStringLiteral("Opzioni"));
    ModuloB::ScriviDatiProgettista(docOpzioni, dati);
    if (const XmlNode calcolo = docOpzioni.GetChildWithTag(QStringLiteral("Calcolo")))
        calcolo.RemoveFromTree();
    docOpzioni.NewChild(QStringLiteral("Calcolo"))
        .NewChild(QStringLiteral("Esegui_Allineamento"),
                  nonAllineare ? QStringLiteral("False") : QStringLiteral("True"));
}

} // namespace mOpzioni
