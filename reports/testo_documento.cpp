#include "reports/testo_documento.h"

#include "xml/xml_node.h"

namespace brx::report {

bool ScriviTestoNodo(const XmlNode& nodo, const QByteArray& nativo)
{
    if (nodo.isNull())
        return false;
    nodo.SetContent(QString::fromUtf8(nativo));
    return nodo.PackContent();
}

bool LeggiTestoNodo(const XmlNode& nodo, QByteArray& nativo)
{
    if (nodo.isNull())
        return false;
    // Unpacked on a copy: reading leaves the project as it was.
    const XmlNode copia = XmlNode::NuovoDocumento(QStringLiteral("Testo"));
    copia.SetContent(nodo.GetContent());
    if (!copia.UnpackContent())
        return false;
    nativo = copia.GetContent().toUtf8();
    return true;
}

} // namespace brx::report
