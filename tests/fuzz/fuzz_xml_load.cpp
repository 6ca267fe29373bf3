// libFuzzer target for the XML layer: any bytes as a file, then the
// GetXml / LoadXml and save / load round trips must give back the same tree.
#include "app/contesto_applicazione.h"
#include "app/controllo_archivi.h"
#include "app/scansione_numeri.h"
#include "document/sezioni/sezioni_comuni.h"
#include "xml/xml_node.h"

#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Controlla(bool condizione, const char* cosa)
{
    if (!condizione) {
        std::fprintf(stderr, "round trip broken: %s\n", cosa);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t n)
{
    const QByteArray byte(reinterpret_cast<const char*>(dati), qsizetype(n));

    // As the bytes of a file (decoded by BOM / declaration).
    XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("prima"));
    const bool caricato = doc.CaricaDaByte(byte);
    if (!caricato)
        Controlla(doc.GetTag() == QLatin1String("prima") && doc.GetNumChildren() == 0,
                  "refused load changed the document");

    // As text.
    XmlNode testo = XmlNode::NuovoDocumento();
    testo.LoadXml(QString::fromUtf8(byte));
    (void)XmlNode::DecodeEntities(QString::fromLatin1(byte));

    if (!caricato)
        return 0;

    const QString xml = doc.GetXml();
    XmlNode copia = XmlNode::NuovoDocumento();
    Controlla(copia.LoadXml(xml), "GetXml text does not parse");
    Controlla(copia.GetXml() == xml, "GetXml / LoadXml changed the tree");

    XmlNode file = XmlNode::NuovoDocumento();
    Controlla(file.CaricaDaByte(doc.SalvaInByte()), "saved bytes do not parse");
    Controlla(file.GetXml() == xml, "save / load changed the tree");

    doc.SetEncoding(QStringLiteral("UTF-8"));
    XmlNode utf8 = XmlNode::NuovoDocumento();
    Controlla(utf8.CaricaDaByte(doc.SalvaInByte()), "UTF-8 bytes do not parse");
    Controlla(utf8.GetXml() == xml, "UTF-8 save / load changed the tree");

    // The loaded tree as an archive and as project values: every leaf through
    // the stored-number scanner; the archive check leaves no value a reader
    // would take for a number that is none.
    for (ArchivioUtente archivio : {ArchivioUtente::MaterialiUtente, ArchivioUtente::Strutture}) {
        XmlNode archivioCopia = doc.Clone();
        (void)mArchivi::ControllaArchivio(archivio, archivioCopia);
    }
    for (XmlNode n = doc.FirstChild(); n; n = n.NextSibling()) {
        const QString contenuto = n.GetContent();
        if (const auto v = Sezioni::NumeroLeggibile(contenuto))
            Controlla(std::isfinite(*v), "a stored number read is not finite");
        const mGlobal::NumeroScandito s = mGlobal::ScandisciNumero(contenuto, mGlobal::FormeNumero{});
        Controlla(s.forma || !s.rappresentabile, "a value outside the number forms");
    }

    // A few operations on the parsed tree.
    const XmlNode primo = doc.FirstChild();
    (void)doc.SearchForTag(XmlNode(), primo.GetTag());
    (void)doc.SearchForAttribute(primo, QStringLiteral("*"), doc.GetAttributeName(0), QStringLiteral("*a*"));
    (void)doc.SearchAllForContent(XmlNode(), QStringLiteral("*"));
    XmlNode clone = doc.Clone();
    Controlla(clone.GetXml() == xml, "Clone differs");
    doc.AddChildTree(clone);
    if (!primo.isNull()) {
        primo.SwapNode(doc.LastChild());
        primo.RemoveFromTree();
    }
    doc.SortByAttribute(doc.GetAttributeName(0), true);
    doc.Clear();
    return 0;
}
