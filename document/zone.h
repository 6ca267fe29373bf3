#pragma once
// Thermal zones. The zone pages (Progetto::Zona) hold the current zone; every
// zone, the current one included, has a "Zona" element in DocZone, which the
// pages are written into on a switch, a save or a calculation. Zone names are
// unique; lookups by name are exact (case-sensitive) and never treat a
// character of the name as a pattern.
//
// The operations that change the zone list take the names by value: a caller
// may pass ZonaCorrente or an entry of ListaZone, which they replace.

#include "app/procedura.h"
#include "xml/xml_node.h"

#include <QString>
#include <QStringList>

#include <optional>

class Progetto;
enum class SezioneZona : int;

// The context's hook into the zone pages (the procedure adaptation stores
// the current zone and reloads the first one through it).
class GestoreZone : public InterfacciaGestioneZone
{
public:
    explicit GestoreZone(Progetto& progetto) : progetto_(progetto) {}
    void SalvaZonaCorrente() override;
    void CaricaPrimaZona() override;
    int RigheDistribuzioneRiscaldamento() override;
    void RiduciDistribuzioneRiscaldamento() override;

private:
    Progetto& progetto_;
};

namespace mZone {

// Longest zone name.
inline constexpr int LunghezzaMassimaNome = 64;
// Highest "(n)" tried for a new or duplicated zone's name.
inline constexpr int MassimoSuffisso = 9999;

// Stores the current zone (unless told to skip it), then makes the named zone
// current: its Zona is read into the pages, from reset pages; a name without
// a Zona gives a new zone made from the reset pages. False when a section of
// the zone could not be read whole (told as a warning and recorded, see
// mFileOp::VerificaSezioniLette).
bool CambiaZona(Progetto& progetto, QString nome, bool saltaSalvataggio);
// Writes the pages into the Zona of ZonaCorrente; nothing when it has none.
void SalvaZonaCorrente(Progetto& progetto);
// A copy of the current zone's Zona as the pages last wrote it, asked right
// after that write: none when the pages were filled since, hold other
// envelope values than those written, or the zone has no Zona. Kept with the
// envelope written and given again while the zone holds the same; not to be
// changed.
XmlNode ZonaCorrenteComeScritta(Progetto& progetto);
// The current zone read into its pages again after DocZone was changed
// beside them (the calculation's alignment rewrites the elements taken from
// components), as CambiaZona(ZonaCorrente, without storing) does; unless its
// Zona still holds exactly `comeScritta` (ZonaCorrenteComeScritta, taken
// before the change): the pages hold its values then, and are left as they
// are, with the envelope as written. False when a section could not be read
// whole.
bool RileggiZonaCorrente(Progetto& progetto, const XmlNode& comeScritta);
// Adds a zone ("Nuova zona", "Nuova zona (2)", ...) and makes it current.
// False, nothing added, when the DHW needs page refuses its data or no name
// is free (then with a message).
bool AggiungiZona(Progetto& progetto);
// Copies a zone under a new name (the base name with "(n)", at most 64
// characters) and makes the copy current. False when the zone does not
// exist, the dialog is cancelled or no name is free.
bool DuplicaZona(Progetto& progetto, QString nome);
// True when the zone now called `vecchio` may be renamed `nuovo`.
bool VerificaNomeZona(const Progetto& progetto, const QString& nuovo, const QString& vecchio);
// Renames a zone in DocZone, in the certificate data (DocAttestati and the
// project document's Attestati) and in the zone selector; the current zone
// follows. False when no zone has the old name.
bool RinominaZona(Progetto& progetto, QString vecchio, QString nuovo);
// The rename of the zone general page: the text is trimmed and checked
// (messages posted on refusal), then the current zone is renamed and the
// classified zones are rebuilt. False when refused.
bool RinominaZonaCorrente(Progetto& progetto, const QString& testo);
// Deletes a zone; the last one clears DocZone and resets the zone pages.
// The caller makes another zone current (see EliminaZonaConConferma).
bool EliminaZona(Progetto& progetto, QString nome);
// The ribbon's delete: asks (markup-safe question), deletes, then loads the
// first remaining zone without storing, or adds a new zone when none is left.
bool EliminaZonaConConferma(Progetto& progetto, QString nome);
// The delete question, the zone name escaped for the dialog's markup.
QString TestoConfermaEliminazione(const QString& nome);
// The orientation dialog on a zone; true when confirmed.
bool OrientaZona(Progetto& progetto, QString nome);
// Moves a zone one place up (-1) or down (+1) in the zone order; false at
// either end or for an unknown zone.
bool SpostaZona(Progetto& progetto, QString nome, int direzione);
// After the ordering dialog: the selector in the new order, the classified zones.
void OrdinaZone(Progetto& progetto);
// ElencoZoneClassificate: one entry per zone, its id when classified.
void AggiornaZoneClassificate(Progetto& progetto, bool salvaPrima);
void SvuotaListaZone(Progetto& progetto);
// Every zone page back to its new-zone state.
void AzzeraFormZona(Progetto& progetto);
// The DHW needs page's Apply (true when that page is not plugged in).
bool ApplicaACSQhw(Progetto& progetto);

// The message key of a zone's missing or unknown sub-unit (Lombardy): the
// save's warning and the calculation's error stand once under it, and go
// when the zone is given its sub-unit.
QString ChiaveSubalterno(const QString& zona);

// The Zona of DocZone whose Descrizione (or id) equals the name exactly; none.
XmlNode TrovaZonaPerNome(const XmlNode& docZone, const QString& nome);
XmlNode TrovaZonaPerId(const XmlNode& docZone, const QString& id);

} // namespace mZone

namespace ModuloB {

// Writes the six sections of the current zone into the node. The envelope
// is left as it stands when it is the element this function last wrote and
// its pages hold the values it was written from (Progetto::UltimoInvolucro).
void ScriviZona(Progetto& progetto, const XmlNode& zona);
// The lists of a written Zona compacted as their pages compact them before a
// save (Sezioni::CompattaElenco): those of section `sezione` only, or all.
// Every zone written, in view or not, holds the same records a save of it
// in view would write.
void CompattaElenchiZona(const XmlNode& zona, std::optional<SezioneZona> sezione = std::nullopt);
// True when the zone's envelope is the element the pages last wrote, nothing
// filled them since, and they hold the values it was written from.
bool InvolucroComeScritto(const Progetto& progetto, const XmlNode& zona);
// Set by a test alone: the envelope pages are taken as holding the values
// of the last write whatever they hold, so the test shows that it would
// catch a change lost that way.
inline bool InvolucroSempreUguale = false;
// Reads the node into the zone pages, starting from reset pages; false when
// a section could not be read whole.
bool LeggiZona(Progetto& progetto, const XmlNode& zona);
void AggiornaZoneNonClimatizzate(Progetto& progetto);
// Stores the current zone and returns DocZone as the file holds it (the
// sub-units dropped where the procedure has none).
const XmlNode& ZoneDaScrivere(Progetto& progetto);
// DocZone as the file holds it when the current zone has just been stored
// from its pages and they have not been filled again since (the same command
// wrote it): ZoneDaScrivere without writing the zone a second time.
const XmlNode& ZoneScritte(Progetto& progetto);
// Stores the current zone and appends DocZone under the parent: a copy, or,
// under the root of DocProgetto when DocZone stands in no tree (the project
// document is being built anew), DocZone itself, which is then the project
// document's "Zone" element as after an open.
bool ScriviZone(Progetto& progetto, const XmlNode& padre);
// DocZone becomes the project's "Zone" element (an empty zones document when
// the file has none); zones without a name or with the name of an earlier
// zone are given a free name (reported in *messaggio, result false). Then the
// unconditioned zones and the zone selector, which loads the first zone.
bool LeggiZone(Progetto& progetto, const XmlNode& radice, QString* messaggio = nullptr);
// Every zone of DocZone read aside by the section readers, as its pages
// would read it (the current zone's pages untouched): each choice stored in
// another form than its code with its text (a description alone, a code "0",
// a code beside another entry's text) is written as it was read, so that
// the calculation of a zone never shown takes what its page would show; the
// discordant ones are told in one message naming zone, section, element,
// field, code and text; a section holding a value no reader takes is marked
// as read in part, so the calculation stops on it. LeggiZone runs it.
void CompletaScelteZone(Progetto& progetto);
// The zone selector from DocZone; the first zone is loaded without storing.
void CaricaListaZone(Progetto& progetto);
// Apply of the generator pages before a calculation.
bool ApplicaGeneratori(Progetto& progetto);
// The selector entries from DocZone (the Descrizione of every Zona, in order).
void RicaricaListaZone(Progetto& progetto);

// The base of a zone name without its numeric suffix in brackets, as a new
// free name is made from it: "Nuova zona (2)" -> "Nuova zona" (the number read
// with the locale's symbols); "Zona (0)", "Zona (a)", "Zona ()" stay as they
// are; a text without a final bracketed part comes back trimmed of blanks.
QString TogliSuffissoNumerico(const QString& testo);

} // namespace ModuloB
