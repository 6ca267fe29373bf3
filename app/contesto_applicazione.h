#pragma once
// The application context: everything the program sets at start-up and keeps
// until exit (folders, settings, the global documents, the procedure in force)
// and the project documents that New and Open replace. One object instead of
// scattered globals, so each test builds a fresh one.
//
// The members keep the names the rest of the program knows them by; the
// callback interfaces are not owned and stay null until the main window (or
// a test) sets them.

#include "app/messaggi.h"
#include "xml/xml_node.h"

#include <QString>

#include <array>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>

class ImpostazioniUtente;
class InterfacciaShellProcedura;
class InterfacciaGestioneZone;

// The user's archives in the user tables folder. When one of them exists but
// could not be read at start-up, the document in memory is not its content:
// writing it back would wipe the user's file, so saving is refused.
enum class ArchivioUtente { Strutture = 0, MaterialiUtente = 1, Opzioni = 2 };
// Every archive of the user, in the order of their numbers.
inline constexpr ArchivioUtente ArchiviUtente[] = {ArchivioUtente::Strutture, ArchivioUtente::MaterialiUtente,
                                                   ArchivioUtente::Opzioni};

// An installed table the start does not wait for: read the first time it is
// asked for (`DocTabelle()`, or where a document is expected), then kept.
// Assigning a document (a test's own table) puts that one in its place and
// nothing is read. Asked for from any thread: the first read is done once.
class DocumentoSuRichiesta
{
public:
    DocumentoSuRichiesta();
    ~DocumentoSuRichiesta();
    DocumentoSuRichiesta(const DocumentoSuRichiesta&) = delete;
    DocumentoSuRichiesta& operator=(const DocumentoSuRichiesta&) = delete;

    const XmlNode& operator()() const;
    operator const XmlNode&() const { return (*this)(); } // NOLINT: stands where a document is expected
    DocumentoSuRichiesta& operator=(const XmlNode& documento);
    // `carica` fills the document, in place, the first time it is asked for.
    void Rinvia(std::function<void(const XmlNode&)> carica);
    // Read already (or never to be read): asking for it costs nothing.
    bool Pronto() const;

private:
    XmlNode documento_;
    mutable std::function<void(const XmlNode&)> carica_;
    std::unique_ptr<std::mutex> mutex_;
};

class ContestoApplicazione
{
public:
    // fileImpostazioni empty: the per-user settings file ("Vorlan/BRX4700.conf"
    // in the user's configuration folder);
    // otherwise that INI file (tests).
    explicit ContestoApplicazione(const QString& fileImpostazioni = QString());
    ~ContestoApplicazione();
    ContestoApplicazione(const ContestoApplicazione&) = delete;
    ContestoApplicazione& operator=(const ContestoApplicazione&) = delete;

    // --- Settings ------------------------------------------------------------
    ImpostazioniUtente& Impostazioni();
    // A setting as text; "" when absent.
    QString LeggiImpostazione(const QString& chiave);
    void ScriviImpostazione(const QString& chiave, const QString& valore);
    // Writes the settings to their file now. False when the file cannot be
    // written: the returned message (file and cause) is posted once, until
    // a write works again; empty text when all went well. A settings file
    // that is no regular file (a FIFO, a device, a folder, links followed) is
    // neither read at the start nor ever written: the session runs on the
    // default settings, told once at the start, and every save says it failed.
    QString SalvaImpostazioni();

    // --- Folders (no trailing separator) ----------------------------------------
    QString CartellaDati;          // installed data (read only)
    QString CartellaProspetti;     // CartellaDati/Prospetti: standard tables of the pickers
    QString CartellaModelli;       // CartellaDati/Modelli: installed document models
    QString CartellaImmagini;      // CartellaDati/Immagini
    QString CartellaTabelleBase;   // CartellaDati/Tabelle: base archives
    QString CartellaDb;            // CartellaDati/db: the tables databases
    QString CartellaTabelleUtente; // archives, options, text blocks of the user
    QString CartellaModelliPersonalizzati; // CartellaTabelleUtente/Modelli_Personalizzati
    QString CartellaProgetti;      // first folder of the open and save dialogs

    // --- Program ---------------------------------------------------------------
    static constexpr const char* Versione = "1.35"; // written into projects and results
    QString VersioneProgramma;     // "1.35 PRO"
    QString FontInterfaccia;       // chosen by the window layer
    QString SeparatoreDecimale;    // one character: the locale's decimal separator, or " "
    QString NomeFileBlocchiTesto;  // "Blocchi_Testo.xml" in CartellaTabelleUtente

    // --- Global documents (loaded at start-up, kept until exit) -----------------
    DocumentoSuRichiesta DocTabelle;   // read when first needed (mGlobal::CaricaDatabase)
    XmlNode DocVerifiche;
    XmlNode DocCampiSicee;
    XmlNode DocCampiProgetto;
    XmlNode DocOpzioni;
    XmlNode DocRetinoMateriali;
    XmlNode DocCategorie;
    XmlNode DocMateriali;
    XmlNode DocArchivioStrutture;  // root "Strutture"
    XmlNode DocMaterialiUtente;    // root "Materiali_Utente"

    // --- Project documents (replaced on New and Open) ----------------------------
    XmlNode DocProgetto;           // root "dataroot"
    XmlNode DocZone;               // root "Zone"
    XmlNode DocRisultati;          // no results until a calculation
    XmlNode DocStruttureProgetto;  // root "Strutture"
    XmlNode DocValoriClimatici;    // root "dataroot"
    XmlNode DocAttestati;          // root "Attestati"
    XmlNode DocRelazioneL10;       // root "Relazione_L10"
    XmlNode DocStampePersonalizzate;
    XmlNode DocBlocchi;
    XmlNode DocReportData;
    // Fresh, empty project documents.
    void AzzeraDocumentiProgetto();

    // --- Calculation procedure in force (set by ModuloC::ImpostaProcedura) --------
    QString CodiceProcedura;       // "2" Lombardy, "3" Emilia-Romagna, "4" Piemonte, else national
    QString ProceduraLimitiU;      // set of transmittance limits
    QString AnnoLimitiU;           // reference year of the limits
    bool EdificioPubblico = false;
    float IrradianzaLimite = 0.0f; // summer irradiance threshold [W/m2]

    // --- User archives ----------------------------------------------------------
    XmlNode& DocumentoArchivio(ArchivioUtente archivio);
    QString PercorsoArchivio(ArchivioUtente archivio) const;
    // True when the file exists but could not be read at start-up.
    bool ArchivioNonCaricato(ArchivioUtente archivio) const;
    void SegnaArchivioNonCaricato(ArchivioUtente archivio, bool nonCaricato);
    // Writes the archive's document to its file. Refused (false, with a
    // message) for an archive that was not loaded; false with a message when
    // the file cannot be written (the previous file stays intact).
    bool SalvaArchivioUtente(ArchivioUtente archivio);

    // --- Messages and the window layer ---------------------------------------------
    // Never null: until the message pane is set, messages are kept here.
    SinkMessaggi& Messaggi();
    // The pane takes over; messages kept so far are handed to it in order.
    // Null goes back to keeping them here.
    void ImpostaSinkMessaggi(SinkMessaggi* sink);
    // Messages kept while no pane was set.
    const RegistroMessaggi& MessaggiInAttesa() const { return inAttesa_; }

    InterfacciaDialoghi* Dialoghi = nullptr;                 // questions to the user
    InterfacciaShellProcedura* ShellProcedura = nullptr;     // ribbon, tabs, menus
    InterfacciaGestioneZone* GestioneZone = nullptr;         // current zone of the pages

private:
    // "" when the settings file and its lock may be read and written; else why not.
    QString MotivoImpostazioniNonUsabili() const;

    std::unique_ptr<ImpostazioniUtente> impostazioni_;
    QString fileImpostazioni_;       // the file the settings are kept in
    QString impostazioniRifiutate_;  // why that file is left alone; "" when it is used
    RegistroMessaggi inAttesa_{true};
    SinkMessaggi* sink_ = nullptr;
    std::array<bool, std::size(ArchiviUtente)> nonCaricati_{};
    bool impostazioniNonSalvate_ = false;
};
