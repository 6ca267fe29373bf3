#pragma once
// The project file: its build from the pages and documents, its load back,
// and the project commands (new, open, save, save as) with the window title
// and the recent-files list.
//
// Paths are Qt paths ("/" separators); a "\" the user typed is accepted as a
// separator when a name is taken from a path.

#include "xml/xml_node.h"

#include <QString>
#include <QStringList>

class ContestoApplicazione;
class Progetto;

namespace mFileOp {

// Rebuilds DocProgetto from scratch from the pages and the documents; always true.
// `perIlCalcolo`: the build F9 makes, whose results section is left empty
// (the calculation writes DocRisultati anew).
bool CostruisciProgetto(Progetto& progetto, bool perIlCalcolo = false);
// The fingerprint of the calculation's input as the pages hold it now (see
// mImprontaDati); DocProgetto is not touched. `zonaGiaScritta`: the caller
// stored the current zone from its pages in this same command and they have
// not been filled again since (Progetto::LettureZona unchanged), so the zones
// are taken as they stand without writing that zone once more.
QString ImprontaDatiAttuali(Progetto& progetto, bool zonaGiaScritta = false);

// Opens a project file. The file is read and checked into a document of its
// own first (load, version check, upgrade): a file that cannot be read, is
// not a project, comes from a later version or would take more memory than
// a project can is refused with a message, and the open project stays
// exactly as it was; so does it when the memory runs out anywhere in the
// open. On success the new project replaces it. Asked only when another
// instance has the file open (its lock beside the file); see ApriProgetto.
bool CaricaProgetto(Progetto& progetto, const QString& percorso);
// Open (the caller's dialog gave the path, or a recent file): when the open
// project has unsaved changes the user is asked first; no answer (or no
// dialog) leaves everything as it is.
bool ApriProgetto(Progetto& progetto, const QString& percorso);

// False, with an error naming the zone and the section, while a section with
// a stored value its page could not take (out of its type or list, or no
// number; read from the file or back from the pages) still holds what the
// reader left in its page: a calculation on it would not be the project's.
// Elements a file lacks are not counted. A section whose page has been
// changed since is taken as mended.
bool VerificaSezioniLette(Progetto& progetto);
// Records a section that could not be read whole (see above), with what its
// page now writes; `zona` is "" for a section of the project.
void SegnaSezioneNonLetta(Progetto& progetto, const QString& zona, int sezione, bool diZona,
                          const QString& messaggio);
// The same for a section of a zone not shown (SezioneZona), as the zone's
// element holds it now.
void SegnaSezioneNonLettaInZona(Progetto& progetto, const XmlNode& zona, int sezione, const QString& messaggio);
// The elements of a section under its parent (every one with the tag), as text.
QString TestoSezione(const XmlNode& padre, const QString& tag);
// A section of the current zone read in part, just written into the zone
// with the parts kept as the file held them: when the page wrote it as it
// did right after the read (`dallaPagina`), the zone's element is known as
// that section still unmended once the zone is no longer shown.
void RicordaScritturaNonLetta(Progetto& progetto, const XmlNode& zona, int sezione, const QString& dallaPagina);

// A new, empty project with one zone "Nuova zona"; writes no file.
void NuovoProgetto(Progetto& progetto);

// Save: to the file the project was opened from or last saved as; without
// a file it is Save As on the path the window layer asks for. False, with a
// message, when the file cannot be written: the previous file stays intact
// and the project stays marked as modified. When the file changed on disk
// since it was opened or saved (size or modification time), the window
// layer is asked first: overwrite, save elsewhere or cancel.
bool SalvaProgetto(Progetto& progetto);
// Save As on a chosen path; ".xml" is added when the name lacks it.
bool SalvaProgettoConNome(Progetto& progetto, const QString& percorso);

// The project name of a path: the file name without its last extension.
QString TitoloDaPercorso(const QString& percorso);
// The folder of a path (up to the last separator, excluded).
QString CartellaDaPercorso(const QString& percorso);

// --- Recent files (most recent first, no duplicates, kept in the settings) -----
inline constexpr int MassimoFileRecenti = 9;
QStringList FileRecenti(ContestoApplicazione& contesto);
void AggiungiFileRecente(ContestoApplicazione& contesto, const QString& percorso);
// False when the path is not in the list.
bool RimuoviFileRecente(ContestoApplicazione& contesto, const QString& percorso);

// The two project-file messages of the version check (tests compare them).
QString MessaggioNonProgetto();
QString MessaggioVersioneSuccessiva();
// A file whose root element is not a project's; a project without zones.
QString MessaggioRadiceNonProgetto(const QString& percorso, const QString& radice);
QString MessaggioSenzaZone(const QString& percorso);

// Why a file could not be opened, in the user's words (a failed load only).
QString MessaggioApertura(const QString& percorso, const EsitoCaricamentoXml& esito);

// Why a save failed.
enum class ErroreSalvataggio { Permessi, DiscoPieno, Cartella, CartellaMancante, Memoria, Altro };
// The message of a failed save; `dettaglio` is the system's own reason.
QString MessaggioSalvataggio(ErroreSalvataggio errore, const QString& percorso, const QString& dettaglio = {});
// The message of a file changed on disk that the user chose not to overwrite.
QString MessaggioFileModificato(const QString& percorso);

} // namespace mFileOp

namespace ModuloA {

// Appends "Config" with Version, DB_Version and the locale's two separators.
void ScriviConfig(const XmlNode& padre, const QString& versioneProgramma);
// DocRisultati from the project's "Output_11300" (empty when there is none).
void LeggiRisultati(Progetto& progetto, const XmlNode& radice);
// The window caption; the shell is told.
QString AggiornaTitolo(Progetto& progetto);
QString TitoloFinestra(const QString& nomeProgetto, const QString& versioneProgramma);

} // namespace ModuloA

namespace ModuloB {

// Tipo_Di_Calcolo into the first "Config" below the node, from the filter.
void ScriviTipoCalcolo(const XmlNode& progetto, const QString& filtroElementi);
// FiltroElementi from Config/Tipo_Di_Calcolo ("<>" for anything unknown).
void LeggiTipoCalcolo(Progetto& progetto, const XmlNode& radice);
QString FiltroDaTipoCalcolo(const QString& tipo);
// The zone lists without their blank records; false stops a save.
bool CompattaElementiZona(Progetto& progetto);
// The text after the last separator ("/" or "\"); the whole text without one.
QString NomeFileSenzaPercorso(const QString& percorso);
// The same, cut before its last ".".
QString NomeFileSenzaEstensione(const QString& percorso);

} // namespace ModuloB

namespace ModuloC {

// Apply of the emission, heating distribution and heating storage pages.
bool ApplicaImpiantoRiscaldamento(Progetto& progetto);
// Apply of the DHW needs, distribution, storage and primary circuit pages.
bool ApplicaImpiantoAcs(Progetto& progetto);

} // namespace ModuloC
