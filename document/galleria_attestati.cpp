/*
 * Builds the list of certificate subjects from the zones document and keeps the certificate
 * document's elements in step with it. ZoneGalleria produces the names and marks that
 * AggiornaGalleriaAttestati turns into items and a selection. The mAttestati functions find
 * elements by subject name and edit the tree in place through const handles, cloning what they
 * still need before they remove anything.
 */
#include "document/galleria_attestati.h"

#include "xml/percorsi_xml.h"

namespace {

// Both the caption shown and the key that leads to "Impianto" instead of a "Zona".
const QString kEdificio = QStringLiteral("Edificio");
const QString kImpianto = QStringLiteral("Impianto");
const QString kZone = QStringLiteral("Zone");
const QString kZona = QStringLiteral("Zona");
const QString kId = QStringLiteral("id");

// The first "Zona" child with this id wins; a null node means no match.
XmlNode ZonaPerId(const XmlNode& zone, const QString& id)
{
    for (XmlNode z = zone.FirstChild(); z; z = z.NextSibling())
        if (z.TagEquals(kZona) && z.GetAttrValue(kId) == id)
            return z;
    return {};
}

} // namespace

namespace ModuloC {

QList<ZonaGalleria> ZoneGalleria(const XmlNode& docZone, const QString& zonaCorrente,
                                 std::optional<bool> classificazioneCorrente)
{
    QList<ZonaGalleria> zone;
    // The zones document's root is "Zone" (a search by tag counts it).
    const XmlNode radice = docZone.SearchForTag(XmlNode(), kZone);
    for (XmlNode z = radice.FirstChild(); z; z = z.NextSibling()) {
        if (!z.TagEquals(kZona))
            continue;
        ZonaGalleria voce;
        voce.Nome = z.GetChildContent(QStringLiteral("Descrizione"));
        // The match is by name, so zones sharing the current name all take the live mark.
        if (classificazioneCorrente && voce.Nome == zonaCorrente)
            voce.Marcata = *classificazioneCorrente;
        else
            voce.Marcata = mCalcolo::LeggiContenuto(z, QStringLiteral("Dati_Generali"),
                                                    QStringLiteral("Classificazione")) == QLatin1String("True");
        zone << voce;
    }
    return zone;
}

SoggettoGalleria AggiornaGalleriaAttestati(GalleriaAttestati& g, const QList<ZonaGalleria>& zone)
{
    const int a = g.Selezionata;
    // Without the building at position 1 the old items are reset to pair 0, so an id beyond 2
    // finds no old caption below.
    if (g.Voci.size() < 2 || g.Voci.at(1).Didascalia != kEdificio) {
        g.Voci.clear();
        g.Voci << VoceGalleriaAttestati{MarcaAttestato(), false} << VoceGalleriaAttestati{kEdificio, true};
    }
    // Read before the items are replaced, since the same position may hold another name
    // afterwards.
    const QString scelto = a >= 1 && a <= g.Voci.size() ? g.Voci.at(a - 1).Didascalia : QString();

    QList<VoceGalleriaAttestati> voci;
    voci << VoceGalleriaAttestati{MarcaAttestato(), false} << VoceGalleriaAttestati{kEdificio, true};
    for (const ZonaGalleria& z : zone)
        voci << VoceGalleriaAttestati{z.Marcata ? MarcaAttestato() : QString(), false}
             << VoceGalleriaAttestati{z.Nome, true};
    g.Voci = voci;

    // Name items have even ids: with zones A and B, B is id 6 at position 5. Once A is deleted
    // only 4 items remain, so 6 is out of range and the building is chosen; deleting B instead
    // leaves A selected at id 4.
    if (a >= 2 && a % 2 == 0 && a <= g.Voci.size() && g.Voci.at(a - 1).Didascalia == scelto) {
        g.Selezionata = a;
        return {scelto, g.Voci.at(a - 2).Didascalia == MarcaAttestato()};
    }
    g.Selezionata = 2;
    return {kEdificio, true};
}

} // namespace ModuloC

namespace mAttestati {

XmlNode ElementoSoggetto(const XmlNode& doc, const QString& soggetto)
{
    if (soggetto.isEmpty())
        return {};
    if (soggetto == kEdificio)
        return doc.GetChildWithTag(kImpianto);
    return ZonaPerId(doc.GetChildWithTag(kZone), soggetto);
}

bool RiordinaZone(const XmlNode& doc, const QStringList& soggetti)
{
    if (!doc || (!doc.GetChildWithTag(kImpianto) && !doc.GetChildWithTag(kZone)))
        return false;
    // The zones are looked up in this copy, because the next step empties the document.
    const XmlNode copia = doc.Clone();
    doc.RemoveAllChildren();
    if (const XmlNode impianto = copia.GetChildWithTag(kImpianto))
        doc.AddChildTree(impianto);
    const XmlNode zone = doc.NewChild(kZone);
    const XmlNode vecchie = copia.GetChildWithTag(kZone);
    QStringList visti;
    for (const QString& s : soggetti) {
        // Each zone is added once, at its first place in the list.
        if (s == kEdificio || s.isEmpty() || visti.contains(s))
            continue;
        visti << s;
        if (const XmlNode z = ZonaPerId(vecchie, s))
            zone.AddChildTree(z);
    }
    return true;
}

bool CopiaAttestato(const XmlNode& doc, const QString& sorgente, const QString& destinazione)
{
    if (!doc || sorgente.isEmpty() || destinazione.isEmpty())
        return false;
    // Must come before the removals below, which would delete the source itself.
    if (sorgente == destinazione)
        return true;
    const XmlNode origine = ElementoSoggetto(doc, sorgente);
    XmlNode copia;
    if (origine)
        copia = origine.Clone();
    else if (sorgente == kEdificio)
        copia = XmlNode::NuovoDocumento(kImpianto);

    if (destinazione == kEdificio) {
        doc.RemoveChild(kImpianto);
        if (copia) {
            copia.SetTag(kImpianto);
            copia.RemoveAllAttributes();
            // Position 0 keeps "Impianto" ahead of "Zone".
            doc.InsertChildTreeBefore(0, copia);
        }
        return true;
    }
    XmlNode zone = doc.GetChildWithTag(kZone);
    if (!zone)
        zone = doc.NewChild(kZone);
    if (const XmlNode vecchia = ZonaPerId(zone, destinazione))
        vecchia.RemoveFromTree();
    if (copia) {
        copia.SetTag(kZona);
        // Drops the source's id, which would otherwise name the wrong zone.
        copia.RemoveAllAttributes();
        copia.AddAttribute(kId, destinazione);
        // Appended last: copying onto A in A, B gives B, A until RiordinaZone restores gallery
        // order.
        zone.AddChildTree(copia);
    }
    return true;
}

} // namespace mAttestati
