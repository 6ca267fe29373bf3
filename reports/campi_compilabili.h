#pragma once
// The merge fields whose value the user types on a page of the program (the
// certificate and Law 10/91 report pages, the options): when one of them is
// left empty the printed document shows a blank, and the user is told where
// to fill it.

#include "xml/xml_node.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace brx::report {

struct CampoCompilabile
{
    const char* codice;
    const char* campo;    // the field's caption on its page
    const char* pagina;   // where the page is found
};

// The field behind a merge code under the calculation procedure (its code,
// "1" to "4"); none when the user does not fill that code.
const CampoCompilabile* CampoCompilabileDi(const QString& codice, const QString& procedura);

// The codes of the merge-field catalogue (the "Campo" elements' "id", upper
// case), each with whether it is obsolete; none for a catalogue not loaded.
QHash<QString, bool> CodiciDelCatalogo(const XmlNode& catalogo);

// The row that names a field printed empty because the catalogue does not
// hold its code, or holds it as obsolete (no page and no calculation fills
// it); "" for a code the catalogue offers, or with no catalogue.
QString RigaCodiceFuoriCatalogo(const QString& codice, const QHash<QString, bool>& catalogo);

// The message listing the empty fields (each named once, with its page, in
// the order given) of the document `documento`, then the rows of the codes
// out of the catalogue; "" when there is none.
QString MessaggioCampiVuoti(const QString& documento, const QList<const CampoCompilabile*>& vuoti,
                            const QStringList& fuoriCatalogo = {});

} // namespace brx::report
