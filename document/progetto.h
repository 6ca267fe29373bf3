#pragma once
// The open project: the project-level page states, the current zone's page
// states, the project globals, and the registry of the sections that make up
// the project file and every "Zona" of it.
//
// The project file is only a serialization target: what the user edits lives
// here and in the project documents of the application context (DocZone,
// DocStruttureProgetto, DocRisultati, DocAttestati...). The build
// (mFileOp::CostruisciProgetto) asks every registered section to write
// itself; the load (mFileOp::CaricaProgetto) asks every section to read
// itself back, in the fixed order of the file operations.
//
// Sections whose pages are written elsewhere plug in through the registry:
// a plug-in owns its page states and registers closures that write, read and
// reset them. A section that nobody registered yet is carried through
// unchanged: its element is kept on load and written back on build, so a
// project never loses data that this build of the program cannot edit.

#include "app/procedura.h"
#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_acs.h"
#include "document/pagine/impianto_distribuzione.h"
#include "document/pagine/impianto_emissione_regolazione.h"
#include "document/pagine/pagina_dati_climatici.h"
#include "document/pagine/pagina_dati_progettista.h"
#include "document/pagine/pagina_generale.h"
#include "document/pagine/pagina_subalterni.h"
#include "document/pagine/stato_zona.h"
#include "document/sezioni/impianto_registrazione.h"
#include "xml/xml_node.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class ContestoApplicazione;
class GestoreZone;

// --- Registry ------------------------------------------------------------------

// The top-level sections of the project file, in writing order.
enum class SezioneProgetto : int {
    Config,
    Edificio,
    DatiProgettista,
    DatiClimatici,
    Subalterni,             // written under every procedure, so a change of procedure keeps them
    Strutture,
    Zone,
    Distribuzione,
    Accumulo,
    Generatore,
    AcquaCaldaSanitaria,
    SolareTermico,
    Output11300,
    Attestati,
    RelazioneL10,
    StampePersonalizzate,
    // Not a section: the count, so a section added above is counted by itself
    // (and the orders and tags below fail to compile until they name it); a
    // value added below it stops the program when it is registered.
    Numero_,
};
inline constexpr int NumeroSezioniProgetto = static_cast<int>(SezioneProgetto::Numero_);

// The sections of a "Zona", in writing order (the order of a stored Zona).
enum class SezioneZona : int {
    DatiGenerali,
    Ventilazione,
    ApportiTermiciInterni,
    AcquaCaldaSanitaria,
    EmissioneRegolazione,
    Involucro,
    Numero_,  // not a section: the count, as above
};
inline constexpr int NumeroSezioniZona = static_cast<int>(SezioneZona::Numero_);

// The element tag of a section ("Config", "Edificio", ..., "Stampe_Personalizzate").
QString TagSezione(SezioneProgetto sezione);
QString TagSezione(SezioneZona sezione);

// One top-level section. Every member may be empty:
// - Scrivi empty: the element read from the opened file (if any) is written back;
// - Leggi empty: the element of the opened file is kept for that;
// - Azzera empty: nothing to reset on a new project;
// - Applica empty: nothing to apply before a calculation (true).
struct VoceSezione {
    // Appends the section as the last child of the project root "dataroot".
    std::function<void(const XmlNode& radice)> Scrivi;
    // Reads the section from the project root; an absent section leaves the
    // page or document as the new project left it. False with a message
    // (naming the section) for values that could not be used: the load goes
    // on and the message is posted.
    std::function<bool(const XmlNode& radice, QString* messaggio)> Leggi;
    // Back to the new-project state.
    std::function<void()> Azzera;
    // The page's Apply before a calculation; false stops the calculation
    // (the page posts its own messages).
    std::function<bool()> Applica;
};

// One section of a "Zona".
struct VoceSezioneZona {
    // Appends the section as the last child of the Zona.
    std::function<void(const XmlNode& zona)> Scrivi;
    // Reads the section of the Zona into the zone pages (which were reset
    // just before). False with a message for values that could not be used.
    std::function<bool(const XmlNode& zona, QString* messaggio)> Leggi;
    // Resets the section's zone pages.
    std::function<void()> Azzera;
    // Drops the blank records of its lists before a save; false stops the save.
    std::function<bool()> Compatta;
    // The page's Apply (the DHW needs page before a zone is added).
    std::function<bool()> Applica;
};

class RegistroSezioni
{
public:
    // Writing order of the file (the build adds Tipo_Di_Calcolo to Config
    // right after Zone).
    static constexpr std::array<SezioneProgetto, NumeroSezioniProgetto> OrdineScrittura{
        SezioneProgetto::Config,        SezioneProgetto::Edificio,
        SezioneProgetto::DatiProgettista, SezioneProgetto::DatiClimatici,
        SezioneProgetto::Subalterni,    SezioneProgetto::Strutture,
        SezioneProgetto::Zone,          SezioneProgetto::Distribuzione,
        SezioneProgetto::Accumulo,      SezioneProgetto::Generatore,
        SezioneProgetto::AcquaCaldaSanitaria, SezioneProgetto::SolareTermico,
        SezioneProgetto::Output11300,   SezioneProgetto::Attestati,
        SezioneProgetto::RelazioneL10,  SezioneProgetto::StampePersonalizzate,
    };
    // Reading order of an open. Config's reader (Tipo_Di_Calcolo) comes after
    // the solar thermal section; between the sections the loader applies the
    // procedure (after Edificio), adapts the zones to it (after
    // Acqua_Calda_Sanitaria) and rebuilds the classified zones (after Attestati).
    static constexpr std::array<SezioneProgetto, NumeroSezioniProgetto> OrdineLettura{
        SezioneProgetto::Edificio,      SezioneProgetto::DatiClimatici,
        SezioneProgetto::DatiProgettista, SezioneProgetto::Subalterni,
        SezioneProgetto::Strutture,     SezioneProgetto::Zone,
        SezioneProgetto::Distribuzione, SezioneProgetto::Accumulo,
        SezioneProgetto::AcquaCaldaSanitaria, SezioneProgetto::Generatore,
        SezioneProgetto::SolareTermico, SezioneProgetto::Config,
        SezioneProgetto::Output11300,   SezioneProgetto::Attestati,
        SezioneProgetto::RelazioneL10,  SezioneProgetto::StampePersonalizzate,
    };
    static constexpr std::array<SezioneZona, NumeroSezioniZona> OrdineScritturaZona{
        SezioneZona::DatiGenerali, SezioneZona::Ventilazione, SezioneZona::ApportiTermiciInterni,
        SezioneZona::AcquaCaldaSanitaria, SezioneZona::EmissioneRegolazione, SezioneZona::Involucro,
    };
    // General data first (it says whether the zone is conditioned), then the
    // envelope and ventilation; the last three only for a conditioned zone.
    static constexpr std::array<SezioneZona, NumeroSezioniZona> OrdineLetturaZona{
        SezioneZona::DatiGenerali, SezioneZona::Involucro, SezioneZona::Ventilazione,
        SezioneZona::ApportiTermiciInterni, SezioneZona::AcquaCaldaSanitaria,
        SezioneZona::EmissioneRegolazione,
    };
    static bool SoloZoneClimatizzate(SezioneZona sezione);

    // Registers a section and returns the entry it replaces, so that a
    // plug-in can chain to it (e.g. call the previous reader, then refresh
    // its own page).
    VoceSezione Registra(SezioneProgetto sezione, VoceSezione voce);
    VoceSezioneZona Registra(SezioneZona sezione, VoceSezioneZona voce);
    const VoceSezione& Voce(SezioneProgetto sezione) const;
    const VoceSezioneZona& Voce(SezioneZona sezione) const;

private:
    std::array<VoceSezione, NumeroSezioniProgetto> progetto_;
    std::array<VoceSezioneZona, NumeroSezioniZona> zona_;
};

// --- Window layer ------------------------------------------------------------------

// What the project operations tell the main window, and the two dialogs they
// open. Every member has a harmless default, so a test or a headless run
// overrides only what it looks at.
class QLockFile;

// The answer to a file changed on disk since it was opened or saved.
enum class SceltaFileModificato { Sovrascrivi, SalvaAltrove, Annulla };

class InterfacciaShellProgetto
{
public:
    virtual ~InterfacciaShellProgetto() = default;
    // The window caption changed.
    virtual void AggiornaTitolo(const QString& titolo) {}
    // The zone selector: its entries in zone order and the text it shows.
    virtual void AggiornaSelettoreZone(const QStringList& zone, const QString& corrente) {}
    // The season filter of the element lists ("<i>", "<e>", "<i> <e>", "<>").
    virtual void ApplicaFiltroElementi(const QString& filtro) {}
    // The zone pages now hold another zone (or were reset): show them again.
    virtual void ZonaCaricata() {}
    // The list of unconditioned zones offered by the unheated-space page.
    virtual void ZoneNonClimatizzateAggiornate(const QStringList& zone) {}
    // The building/zone chooser of the custom prints.
    virtual void ZoneClassificateAggiornate(const QStringList& zone) {}
    virtual void FileRecentiAggiornati(const QStringList& percorsi) {}
    // First ribbon tab and first pages of the workspace (new project).
    virtual void MostraPrimePagine() {}
    // A file was accepted to be opened and is about to replace the open
    // project: what belongs to the old one on screen goes.
    virtual void ProgettoInApertura() {}
    // A project was opened: refresh the summary and totals panes.
    virtual void ProgettoCaricato() {}
    // Save As of a project without a file: the chosen path, empty when cancelled.
    virtual QString ChiediPercorsoSalvataggio(const QString& nomeProposto, const QString& cartella)
    {
        return {};
    }
    // The "Duplica zona" dialog on the copy of a zone: may change the
    // proposed name (checked by the dialog) and turn the copy's exposures.
    // False: cancelled.
    virtual bool DuplicazioneZona(const XmlNode& copia, QString& nome) { return true; }
    // The "Orientamento zona" dialog on a zone of DocZone; false: cancelled.
    virtual bool OrientamentoZona(const XmlNode& zona) { return false; }
    // Save found the project file changed on disk by another program or
    // instance: overwrite it, save elsewhere or cancel. Nobody to ask: cancel.
    virtual SceltaFileModificato FileModificatoSuDisco(const QString& percorso) { return SceltaFileModificato::Annulla; }
};

// --- The project ------------------------------------------------------------------

// The heating and DHW plant pages: the emission and DHW needs pages hold the
// current zone (they are stored into its Zona with the zone pages), the
// others the building.
struct StatoImpianto {
    PaginaEmissioneRegolazione EmissioneRegolazione;
    PaginaACSQhw ACSQhw;
    PaginaDistrRiscaldamento DistrRiscaldamento;
    PaginaAccumulo RiscAccumulo{PaginaAccumulo::Ambito::Riscaldamento};
    PaginaACSDistribuzione ACSDistribuzione;
    PaginaAccumulo ACSAccumulo{PaginaAccumulo::Ambito::ACS};
    PaginaACSCircuitoPrimario ACSCircuitoPrimario;
};

// The page states one zone is read into: the zone pages and the two plant
// pages that hold the current zone.
struct PagineLetturaZona {
    StatoZona& Zona;
    PaginaACSQhw& ACSQhw;
    PaginaEmissioneRegolazione& EmissioneRegolazione;
};
// Reads one section of a Zona into those states with the section's own
// reader, and nothing else (no page is told): what the registered entry of
// the section does before its page shows it. False with a message as there.
bool LeggiSezioneZona(SezioneZona sezione, const XmlNode& zona, const PagineLetturaZona& pagine,
                      const QString& codiceProcedura, QString* messaggio);

// The page states the project holds, each a plain struct with ResetForm():
// a page state new to the project goes here, the one place the tests walk
// them from (every field saved and read back, every field reset by a new
// project), so it cannot be left out of them.
struct StatiPagineProgetto {
    PaginaGenerale Generale;
    PaginaDatiClimatici DatiClimatici;
    PaginaDatiProgettista DatiProgettista;
    PaginaSubalterni Subalterni;
    StatoZona Zona;                 // the current zone
    StatoImpianto Impianto;
    StatoImpiantoElaborati ImpiantoElaborati; // generators, solar thermal, reports, certificates
};

class Progetto : public StatiPagineProgetto
{
public:
    // Binds the project to the context and becomes its zone manager
    // (ContestoApplicazione::GestioneZone). The pages start blank and there
    // is no zone yet: call mFileOp::NuovoProgetto (or open a file) first.
    explicit Progetto(ContestoApplicazione& contesto);
    ~Progetto();
    Progetto(const Progetto&) = delete;
    Progetto& operator=(const Progetto&) = delete;

    ContestoApplicazione& Contesto() { return contesto_; }
    const ContestoApplicazione& Contesto() const { return contesto_; }

    // --- Page states --------------------------------------------------------------
    // Held in StatiPagineProgetto (above), never here: the round trip and
    // reset tests walk that list alone (architettura.stati_pagine).
    // The states the current zone is read into.
    PagineLetturaZona PagineZona() { return {Zona, Impianto.ACSQhw, Impianto.EmissioneRegolazione}; }

    // --- Project globals ------------------------------------------------------------
    QString NomeProgetto = QStringLiteral("Progetto1");
    QString CartellaProgetto;       // folder of the project file, no trailing "/"
    QString PercorsoProgetto;       // the file opened or last saved as ("" without a file)
    bool ProgettoConNome = false;
    bool ProgettoModificato = false;
    QString ZonaCorrente;
    QString FiltroElementi = QStringLiteral("<i> <e>");
    // The zone selector: the zone names in zone order.
    QStringList ListaZone;
    QStringList ElencoZoneNonClimatizzate{QString()};
    QStringList ElencoZoneClassificate{QString()};

    // --- The file on disk ----------------------------------------------------------
    // Size and modification time of the project file when it was last opened
    // or saved (-1, invalid: unknown): Save compares them with the disk.
    qint64 DimensioneSuDisco = -1;
    QDateTime ModificaSuDisco;
    // The lock beside the project file ("<file>.lock"): tells another
    // instance that the project is open here. Released with the project.
    std::unique_ptr<QLockFile> BloccoFile;
    // The complete copy an interrupted save left beside the file, that the
    // project was opened from ("" when none): it goes once the project is
    // saved in that file, which then holds it whole again.
    QString CopiaCompletaAperta;

    // --- Sections -----------------------------------------------------------------
    RegistroSezioni Sezioni;

    // Not owned; null: nobody to tell.
    InterfacciaShellProgetto* Shell = nullptr;

    // The procedure choice of the general page, as ModuloC::ImpostaProcedura takes it.
    SceltaProcedura SceltaDaPagina() const;

    // --- Carried sections (used by the file operations) --------------------------------
    // The element of a section nobody reads, kept from the opened file.
    const XmlNode& SezioneConservata(SezioneProgetto sezione) const;
    void ConservaSezione(SezioneProgetto sezione, const XmlNode& elemento);
    void DimenticaSezioniConservate();

    // --- Sections read in part ------------------------------------------------------
    // A section (of the project, or of a zone) whose stored data could not be
    // read whole: its page holds only what could be taken. The calculation
    // refuses it until the page has been changed (mFileOp::VerificaSezioniLette).
    struct SezioneNonLetta
    {
        QString Zona;           // the zone's name; "" for a section of the project
        int Sezione = 0;        // SezioneZona (with a zone) or SezioneProgetto
        QString Messaggio;      // what the reader found
        QString Impronta;       // the section as the page writes it right after the read
        QString ImprontaInZona; // the same written into its zone, with the parts kept as the file held them
    };
    QList<SezioneNonLetta> SezioniNonLette;
    // Parts of the current zone's sections (all the children of a section
    // with one tag: a list of the envelope, a field of the general data)
    // holding stored values that the pages do not hold (a form of the file
    // they do not read). Each is written back as the file held it for as long
    // as its page writes it as it did right after the read (Impronta); once
    // the page writes it otherwise, the page's data take its place.
    struct ParteConservata
    {
        int Sezione = 0;    // SezioneZona
        QString Tag;        // the children of the section it stands for
        QString Impronta;   // those children as the page wrote them right after the read
        bool operator==(const ParteConservata&) const = default;
    };
    // The same for the project's sections (the parts holding an element
    // their writer does not write, or a value their reader refused) and for
    // the elements under the root that no section stands for (another
    // program's): Sezione is the
    // SezioneProgetto, -1 under the root. Memorizzati are the children of
    // the section (of the root) as the file held them, each part's own
    // whole and the others empty, to tell where a part that the page does
    // not write at all goes; written back at every build (copied).
    struct ParteProgettoConservata
    {
        int Sezione = -1;
        QString Tag;
        QString Impronta;
        QList<XmlNode> Memorizzati;
    };
    QList<ParteProgettoConservata> PartiProgettoConservate;
    XmlNode ZonaConservata;  // the Zona element the parts belong to
    QList<ParteConservata> PartiConservate;
    // Counts every filling of the zone pages from a zone or from their reset
    // (ModuloB::LeggiZona, mZone::AzzeraFormZona): a command that wrote the
    // current zone knows by it whether the pages still hold what it wrote.
    quint64 LettureZona = 0;
    // The current zone's envelope as its last write left it: the element
    // written, the pages' values it was written from and what else that
    // write depended on. Written again from the same values into the same
    // element it would come out as it is, so the write is skipped
    // (ModuloB::ScriviZona); a value changed on an envelope page by any path
    // (OK, a list command, a restore, an import) no longer equals the copy.
    // Dropped whenever the zone pages are filled again.
    struct InvolucroScritto
    {
        XmlNode Sezione;              // the zone's "Involucro" element
        quint64 Letture = 0;          // LettureZona at the write
        bool LettaPerIntero = false;  // the section was read whole (not: its write told to the calculation's check)
        bool Conservata = false;      // the zone was ZonaConservata
        QList<ParteConservata> Parti; // PartiConservate at the write
        StatoInvolucro Valori;
        // A copy of the whole Zona as the pages wrote it, with this envelope
        // (mZone::ZonaCorrenteComeScritta): kept while the envelope stands
        // as written, so a calculation pressed again copies no zone.
        XmlNode CopiaZona;
    };
    std::unique_ptr<InvolucroScritto> UltimoInvolucro;
    // The zone pages hold a zone read from the project (false: a new zone's
    // blank values, or none).
    bool ZonaLetta = false;
    // Lists read without their elements beyond the limit (one message each,
    // naming the zone, the section and how many): saving asks first, since
    // the file written would lack them.
    QStringList ElenchiRidotti;

    GestoreZone& Zone() { return *gestore_; }

private:
    void RegistraSezioniPredefinite();

    ContestoApplicazione& contesto_;
    std::unique_ptr<GestoreZone> gestore_;
    std::array<XmlNode, NumeroSezioniProgetto> conservate_;
};
