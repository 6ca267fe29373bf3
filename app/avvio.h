#pragma once
// Start-up of the program, headless part: folders, settings, the locale check,
// the tables databases and the user archives loaded into the application
// context, the clean-up of document models of older versions.
//
// The window layer does the rest of the start-up around mStart::Avvia: the
// splash window, the interface font, the mouse pointer and, when Avvia
// refuses, the error box with the returned text before it ends the program.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class ContestoApplicazione;
enum class ArchivioUtente;
class XmlNode;

// Steps that belong to other parts of the program; null ones are skipped.
struct AgganciAvvio
{
    // Upgrade of the user's components archive to the current format, right
    // after it is loaded (not run when the archive could not be read).
    std::function<void(ContestoApplicazione&)> AggiornaArchivioStrutture;
    // The Emilia-Romagna use categories, after the tables database.
    std::function<void(ContestoApplicazione&)> CaricaDestinazioniUsoEPacs;
    // The step the start-up is at, told before each user archive is read:
    // a large archive takes seconds, and the splash says what is going on.
    std::function<void(const QString&)> Avanzamento;
};

struct OpzioniAvvio
{
    QString CartellaDati;       // empty: mStart::LeggiCartellaDati()
    QString CartellaDocumenti;  // empty: mStart::CartellaDocumenti()
    AgganciAvvio Agganci;
};

struct RisultatoAvvio
{
    bool Avviato = false;
    // When not started: the text of the error box shown before the program ends.
    QString MessaggioRifiuto;
};

namespace mStart {

// The whole start-up sequence on a fresh context. Messages about missing or
// unreadable files go to the context's message sink; the program still starts.
// It refuses (Avviato false) only when the locale's thousands and decimal
// symbols coincide; then nothing is loaded.
RisultatoAvvio Avvia(ContestoApplicazione& contesto, const OpzioniAvvio& opzioni = OpzioniAvvio());

// The three paragraphs of the refusal.
QString MessaggioLocaleNonValido();

// At exit: the two user folders and the program version go back to the settings.
void ScriviImpostazioniUscita(ContestoApplicazione& contesto);

} // namespace mStart

// How loading one file went.
enum class EsitoCaricamento { Caricato, Mancante, NonLeggibile };

class QCoreApplication;

namespace mGlobal {

// Installs Qt's own translation catalogue `nome` (e.g. "qtbase_it") from Qt's
// translations folder; false when it is not installed.
bool InstallaTraduzioneQt(QCoreApplication& applicazione, const QString& nome);

// Loads a file into the document; a missing or unreadable file leaves the
// document as it was.
EsitoCaricamento CaricaDocumento(const XmlNode& documento, const QString& percorso);

// How many times an installed file was parsed in this process: each once,
// its copies handed to every context (again only when its bytes changed).
int TabelleInstallateAnalizzate();

// DocTabelle, DocVerifiche, DocCampiSicee from the db folder, then the general
// option lists and the Emilia-Romagna use categories.
void CaricaDatabase(ContestoApplicazione& contesto, const AgganciAvvio& agganci = AgganciAvvio());

} // namespace mGlobal

namespace ModuloB {

// The zone and plant option lists, DocCampiProgetto, the text-blocks file
// name and, when the file exists, DocOpzioni.
void CaricaListeAvvio(ContestoApplicazione& contesto);

} // namespace ModuloB

namespace ModuloC {

// The base archives (hatch patterns, categories, materials) and the user's
// archives (components, root "Strutture"; materials, root "Materiali_Utente"),
// the upgrade of the components archive, the remaining option lists.
void CaricaArchivi(ContestoApplicazione& contesto, const AgganciAvvio& agganci = AgganciAvvio());

// One archive of the user: a missing one is normal (first start); one that
// exists but cannot be read, or that is a file of another kind, is flagged so
// that it is never written back over the file, and the complete copy a save
// killed while it rewrote the file left beside it is offered.
void CaricaArchivioUtente(ContestoApplicazione& contesto, ArchivioUtente archivio);

// The user archives the start-up could not read while a save killed as it
// rewrote them left their whole content beside them: the start-up, without
// a window, only named them; once the window can ask, each is offered as a
// project is ("Apri la copia completa"), written back and read again. So is
// the newer copy beside an archive read whole, that a save killed before it
// touched the file left ("una copia completa più recente"). The archives
// read back from their copy.
QList<ArchivioUtente> OffriCopieArchivi(ContestoApplicazione& contesto);

} // namespace ModuloC

namespace mVersioni {

// Removes the installed document models of older versions, by the setting
// "Version" compared as text: from "1.35" on nothing; up to "1.19" the three
// oldest models; up to "1.23" five more. Run at start-up only.
void PulisciModelli(ContestoApplicazione& contesto);
void EliminaModelliFino119(ContestoApplicazione& contesto);
void EliminaModelliFino123(ContestoApplicazione& contesto);

} // namespace mVersioni
