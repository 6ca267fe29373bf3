#pragma once
// The certificates gallery as data, and the moves on the certificate data
// that follow the subjects: the building ("Edificio", element "Impianto") and
// the thermal zones (elements "Zona" of "Zone", id = the zone's name).
//
// The gallery holds pairs of items: position 2k is the mark ("×" for a
// subject to certify, empty otherwise; never clickable), 2k+1 the subject's
// name. Pair 0 is always ("×", "Edificio"); then one pair per zone of DocZone
// in document order. An item's id is its position plus one.

#include "xml/xml_node.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ModuloC {

inline const QString& MarcaAttestato()
{
    static const QString marca(QChar(0x00D7));
    return marca;
}

struct VoceGalleriaAttestati {
    QString Didascalia;
    bool Abilitata = false;
    bool operator==(const VoceGalleriaAttestati&) const = default;
};

struct GalleriaAttestati {
    QList<VoceGalleriaAttestati> Voci;
    int Selezionata = 2; // id of the chosen name item
};

// A zone of DocZone with its certification mark.
struct ZonaGalleria {
    QString Nome;
    bool Marcata = false;
};

// The zones of DocZone in document order with their marks: the current zone
// takes `classificazioneCorrente` when given (the zone page's live box), the
// others their stored "Dati_Generali"/"Classificazione" ("True" only).
QList<ZonaGalleria> ZoneGalleria(const XmlNode& docZone, const QString& zonaCorrente,
                                 std::optional<bool> classificazioneCorrente);

// What the gallery chose after a rebuild.
struct SoggettoGalleria {
    QString Soggetto;
    bool Marcato = true;
};

// Rebuilds the items from the zones. The chosen subject stays when the same
// name stands at the same position afterwards; otherwise the building is
// chosen.
SoggettoGalleria AggiornaGalleriaAttestati(GalleriaAttestati& galleria, const QList<ZonaGalleria>& zone);

} // namespace ModuloC

namespace mAttestati {

// The subject's element in the certificate document (root "Attestati"):
// "Impianto" for "Edificio", else the "Zona" of "Zone" with that id.
XmlNode ElementoSoggetto(const XmlNode& docAttestati, const QString& soggetto);

// Orders the certificate document after the gallery: "Impianto", then "Zone"
// with the zones' elements in gallery order. Elements of subjects no longer
// in the gallery (a deleted zone) go; an existing zone keeps its data even
// while it is not marked. Nothing stored: unchanged (false).
bool RiordinaZone(const XmlNode& docAttestati, const QStringList& soggettiGalleria);

// Copies the stored data of `sorgente` onto `destinazione`. A source without
// stored data leaves the target without data ("Edificio": an empty element).
// False when nothing could be stored (a zone target while the document has
// no "Zone" yet is given one).
bool CopiaAttestato(const XmlNode& docAttestati, const QString& sorgente, const QString& destinazione);

} // namespace mAttestati
