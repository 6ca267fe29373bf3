#pragma once
// The Check/Calculate command ("Controllo/Calcolo") and its step sequence.
//
// The command makes every input page apply and validate its data, rebuilds the
// project document, runs the component alignment, then builds the results
// document (root "Output_11300") from the project document and the tables
// only, in twelve steps:
//    1 monthly climate             7 recovered DHW losses
//    2 shading factors             8 useful energy (emission, regulation)
//    3 unheated zones              9 distribution and storage
//    4 heat exchanges and need    10 generation
//    5 season length              11 primary energy
//    6 domestic hot water         12 indices, limits, classes
// For the Piemonte procedure (4) the sequence runs a second time for the
// theoretical Turin location and the key results of that run are copied back.
//
// Steps 1 to 5 are here; steps 6 to 12, the position check before the run and
// the component alignment belong to later subsystems and plug in through
// AgganciCalcolo, each declared by one row of BRX_PASSI_AGGANCIATI (below),
// which gives its hook, its place in PassiAgganciati() and the check at
// start. An empty hook stops the
// run naming its step (the program checks at start that none is empty); only
// a run declared partial (SoloPassiPresenti, the tests of the first steps)
// skips it.
// Calls to the input pages go through PagineCalcolo, which the window layer
// implements and tests fake.
//
// Failures: a step that cannot go on stops the run with an error message that
// names the step and the element (zone, component, section); the command then
// returns false and never reports success on partial results.

#include "engine/stato_calcolo.h"

#include "xml/xml_node.h"

#include <QString>

#include <QStringList>

#include <array>
#include <cstddef>
#include <functional>

class SinkMessaggi;
class ContestoApplicazione;

namespace mCalcolo {

// What a step of a later subsystem receives.
struct ContestoPasso
{
    StatoCalcolo& Stato;
    XmlNode Progetto;   // root of DocProgetto (read only)
    XmlNode Tabelle;    // root of DocTabelle (read only)
    XmlNode Radice;     // root of the results being built
    // The section the sequence appended for the step ("Acqua_Calda_Sanitaria"
    // for steps 6 and 7, "Fabbisogno_Termico" for step 9); none for the others,
    // which append their own.
    XmlNode Sezione;
    SinkMessaggi& Messaggi;
    // What stopped the step, when it returns false; the sequence posts it with
    // the step's name. A step may post its own messages instead.
    QString Errore;
};

using FunzionePasso = std::function<bool(ContestoPasso&)>;

struct AmbienteCalcolo;

// The steps that plug in, in the order the sequence runs them: one row each,
// from which follow the hook member of AgganciCalcolo, the entry of
// PassiAgganciati() (so its order, name and section) and the check at start
// (PassiMancanti). A step is added here and nowhere else; its registration
// then fills the member of the same name.
// Columns: place among the twelve, hook member, name as the messages say it,
// results section the sequence appends before it (nullptr: the step appends
// its own), what the sequence prepares before it (nullptr: nothing; a
// function of controllo_calcolo.cpp).
#define BRX_PASSI_AGGANCIATI(X)                                                                                  \
    X(6, AcquaCaldaSanitaria, "acqua calda sanitaria", "Acqua_Calda_Sanitaria", nullptr)                         \
    /* step 7 works in the section step 6 appended */                                                           \
    X(7, RecuperoPerditeAcs, "recupero delle perdite ACS", "Acqua_Calda_Sanitaria", nullptr)                     \
    X(8, EnergiaTermicaUtileEffettiva, "energia termica utile", nullptr, nullptr)                                \
    X(9, FabbisognoTermico, "fabbisogno termico", "Fabbisogno_Termico", nullptr)                                 \
    X(10, Generazione, "generazione", nullptr, nullptr)                                                          \
    X(11, EnergiaPrimaria, "energia primaria", nullptr, preparaEnergiaPrimaria)                                  \
    X(12, IndiciPrestazione, "indici di prestazione", nullptr, nullptr)

#define BRX_CONTA_PASSO(numero, membro, nome, sezione, prima) +1
inline constexpr std::size_t NumeroPassiAgganciati = 0 BRX_PASSI_AGGANCIATI(BRX_CONTA_PASSO);
#undef BRX_CONTA_PASSO

// The hooks of later subsystems.
struct AgganciCalcolo
{
    // Before the calculation (among the validations): every project component
    // of kind 1 has a chosen position (subsystem 5), and the component
    // alignment that recomputes the components and copies them into the zones
    // (subsystem 6). False stops the command; they post their own messages.
    std::function<bool(AmbienteCalcolo&)> VerificaGiaciture;
    std::function<bool(AmbienteCalcolo&)> EseguiAllineamento;

    // One member per row of BRX_PASSI_AGGANCIATI below.
#define BRX_MEMBRO_PASSO(numero, membro, nome, sezione, prima) FunzionePasso membro;
    BRX_PASSI_AGGANCIATI(BRX_MEMBRO_PASSO)
#undef BRX_MEMBRO_PASSO

    // A run of a part of the sequence (tests of the first steps): the steps
    // whose hook is empty are skipped. Off, an empty step hook stops the run
    // with a message naming the step. The two hooks before the run are
    // optional to the engine, which also runs on a project alone; the
    // program registers them all and checks it at start (PassiMancanti).
    bool SoloPassiPresenti = false;
};

// What AgganciCalcolo holds: a hook written into it by hand, outside the rows
// of BRX_PASSI_AGGANCIATI, would be registered and never run.
struct FormaAgganciCalcolo
{
    std::function<bool(AmbienteCalcolo&)> VerificaGiaciture, EseguiAllineamento;
    std::array<FunzionePasso, NumeroPassiAgganciati> Passi;
    bool SoloPassiPresenti;
};
static_assert(sizeof(AgganciCalcolo) == sizeof(FormaAgganciCalcolo),
              "AgganciCalcolo has a member outside BRX_PASSI_AGGANCIATI: declare a calculation step by a row of "
              "BRX_PASSI_AGGANCIATI (engine/driver/controllo_calcolo.h), which gives it its member, its place in "
              "PassiAgganciati() and the check at start; a hook before the run also goes into FormaAgganciCalcolo "
              "and PassiMancanti");

// A step that plugs in, in the order the sequence runs them.
struct PassoAgganciato
{
    int Numero;       // its place among the twelve
    const char* Nome; // as the messages name it
    FunzionePasso AgganciCalcolo::*Aggancio;
    // The section of the results the step works in, appended by the sequence
    // when not there yet (nullptr: the step appends its own).
    const char* Sezione;
    // What the sequence prepares from the results so far before the step.
    void (*Prima)(StatoCalcolo& stato, const XmlNode& radice, const XmlNode& progetto);
};
const std::array<PassoAgganciato, NumeroPassiAgganciati>& PassiAgganciati();

// The hooks left empty: the two before the run by name, the steps as
// "N nome"; empty when the hooks are complete.
QStringList PassiMancanti(const AgganciCalcolo& agganci);

// The hooks the program's command uses; later subsystems register into it at start-up.
AgganciCalcolo& AgganciRegistrati();

// The calls of the command to the input pages and the window (the pages' own
// messages go to the message pane).
class PagineCalcolo
{
public:
    virtual ~PagineCalcolo() = default;
    virtual bool ApplicaGenerale() = 0;              // frmGeneral.Apply
    virtual bool ApplicaDatiClimatici() = 0;         // frmDatiClimatici.Apply (rebuilds DocValoriClimatici)
    virtual bool ApplicaACSQhw() = 0;                // mZone.ApplicaACSQhw
    virtual bool ApplicaImpiantoRiscaldamento() = 0; // ModuloC.ApplicaImpiantoRiscaldamento
    virtual bool ApplicaImpiantoAcs() = 0;           // ModuloC.ApplicaImpiantoAcs
    virtual bool ApplicaGeneratori() = 0;            // ModuloB.ApplicaGeneratori
    virtual bool CostruisciProgetto() = 0;           // mFileOp.CostruisciProgetto
    // False (with its message) while a section the pages could not read
    // whole from the project is still as the reader left it.
    virtual bool SezioniLette() { return true; }
    // Checks of data one page asks of another (a solar tank's losses on the
    // storage page): run after the pages applied, their messages posted then;
    // a failure stops the run after the data checks, so that all the blocking
    // errors are listed together.
    virtual bool VerificheTraPagine() { return true; }
    // The fingerprint of the data just calculated, as a save would write
    // them; "" leaves the results unmarked.
    virtual QString ImprontaDati() { return {}; }
    // After the results are stamped: enable the custom prints
    // (ModuloC.VerificaVersioneRisultati), refresh them
    // (mStampePersonalizzate.AggiornaDopoCalcolo), mark the project changed.
    virtual void VerificaVersioneRisultati() {}
    virtual void AggiornaDopoCalcolo() {}
    virtual void ImpostaProgettoModificato() {}
    // 11 hourglass, 0 default.
    virtual void ImpostaPuntatoreMouse(int /*puntatore*/) {}
    // How far the command is: stages done of the stages in all (a window's
    // progress bar follows it).
    virtual void Avanzamento(int /*fatti*/, int /*totali*/) {}
};

// The results of the run before, moved aside (not copied, not destroyed) as
// a run starts writing new ones; `Spostati` tells that it happened, so a
// caller whose run could not end can put them back with SwapNode.
struct RisultatiAccantonati
{
    XmlNode Documento = XmlNode::NuovoDocumento();
    bool Spostati = false;
};

// Everything one command works on.
struct AmbienteCalcolo
{
    XmlNode Progetto;          // DocProgetto (rebuilt by the pages before the run)
    XmlNode Tabelle;           // DocTabelle
    XmlNode Verifiche;         // DocVerifiche (climate of the Turin location)
    XmlNode Risultati;         // DocRisultati: emptied and rebuilt (a new document when none)
    XmlNode StruttureProgetto; // for the hooks before the run
    XmlNode Opzioni;           // for the alignment hook
    SinkMessaggi* Messaggi = nullptr;
    StatoCalcolo* Stato = nullptr;          // none: StatoCalcoloProgramma()
    PagineCalcolo* Pagine = nullptr;        // none: the project document is used as it is
    const AgganciCalcolo* Agganci = nullptr; // none: AgganciRegistrati()
    // When set, the documents above are taken from the context once the pages
    // have applied their data and rebuilt the project.
    ContestoApplicazione* Contesto = nullptr;
    // When set, where the results of the run before go (see above).
    RisultatiAccantonati* Precedenti = nullptr;
};

// The command. True when the results are complete and stamped; false when a
// validation or a step failed (its message is in the pane). Unless
// `silenzioso`, success posts "Controllo/Calcolo OK".
bool EseguiControlloCalcolo(AmbienteCalcolo& ambiente, bool silenzioso = false);
// The same on the documents of the application context (DocRisultati is
// created when the context has none).
bool EseguiControlloCalcolo(ContestoApplicazione& contesto, PagineCalcolo* pagine, bool silenzioso = false,
                            RisultatiAccantonati* precedenti = nullptr);

// The twelve steps on one results root (the driver has written its
// "Dati_Climatici" and set the run's season, latitude and zone). `luogo`
// qualifies the messages of a second run ("" for the first).
bool EseguiPassiCalcolo(StatoCalcolo& stato, const XmlNode& radice, const XmlNode& progetto, const XmlNode& tabelle,
                        SinkMessaggi& messaggi, const AgganciCalcolo& agganci, const QString& luogo = QString());

// Procedure 4: area-weighted mean U of the heated opaque elements and windows
// of the conditioned zones, under EP/Edificio/Riscaldamento of the results.
void CalcolaTrasmittanzeMedie(const XmlNode& progetto, const XmlNode& risultati);

// Procedure 4: the Turin run's indices and classes copied into the results.
void CopiaRisultatiTorino(const XmlNode& risultati, const XmlNode& risultatiTorino);

} // namespace mCalcolo
