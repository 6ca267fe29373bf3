#pragma once
// The custom print documents of the project: their store (the section
// "Stampe_Personalizzate", one "Documento" record each), the models they are
// made from, the merge of their fields with the values of the building or of
// one zone, and the utility documents generated from the project.
//
// The engine works on text controls only; what it needs of the window layer
// (the document pane with its three tabs and work controls, the document
// selector, the building/zone chooser, the ribbon groups) comes through
// InterfacciaPannelloStampe. The field values and the special fields are
// computed elsewhere and plug in through InterfacciaReportData and
// InterfacciaCampiSpeciali; until they are set the merge writes empty values
// and special fields keep their value text.

#include "reports/controllo_testo.h"
#include "xml/xml_node.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class ContestoApplicazione;
class SinkMessaggi;

namespace brx::report {

struct CampoCompilabile;

// Names and texts the documents are made of.
namespace Stampe {
inline const QString DocumentoVuoto = QStringLiteral("Documento vuoto");
inline const QString VersioneCampi = QStringLiteral("1.01");
inline const QString Separatore = QStringLiteral("?vlx?");
inline const QString Edificio = QStringLiteral("Edificio");
inline const QString UtilRisultati = QStringLiteral("Util-Risultati di calcolo");
inline const QString UtilComponenti = QStringLiteral("Util-Componenti");
inline const QString UtilMaterialiUtente = QStringLiteral("Util-Materiali utente");
inline const QString UtilMaterialiBase = QStringLiteral("Util-Materiali base");
inline const QString UtilIndicatori = QStringLiteral("Util-Indicatori di prestazione energetica di impianto");
inline const QString EstensioneModello = QStringLiteral(".txw");
// The data of a field merged once for good (a component's block of the
// components document), followed by a tab and its code: no merge fills it again.
inline const QString CampoUnito = QStringLiteral("UNITO");
} // namespace Stampe

// Tabs of the document pane.
namespace SchedaStampa {
inline constexpr int Modifica = 0;
inline constexpr int Anteprima = 1;
inline constexpr int Origine = 2;
} // namespace SchedaStampa

// Groups of the "Stampe" ribbon tab that the engine shows and hides.
namespace GruppoStampe {
inline constexpr int Documento = 1;
inline constexpr int Zone = 6;
} // namespace GruppoStampe

// The document pane, the "Stampe" tab's document selector and the
// building/zone chooser, as the engine sees them. Selector and chooser
// entries count from 0; -1 is "none selected".
class InterfacciaPannelloStampe
{
public:
    virtual ~InterfacciaPannelloStampe() = default;

    // The shown document (TC_Origine) and the two hidden work controls.
    virtual TextControl* Origine() = 0;
    virtual TextControl* Appoggio() = 0;
    virtual TextControl* Appoggio2() = 0;

    // --- Document selector ----------------------------------------------------------
    virtual bool SelettoreEsiste() const = 0;
    virtual QStringList VociSelettore() const = 0;
    virtual void ImpostaVociSelettore(const QStringList& voci) = 0;
    virtual int VoceSelezionata() const = 0;
    virtual void SelezionaVoce(int indice) = 0;
    // The text the selector shows: the selected entry, "" when none.
    QString TestoSelettore() const;

    // --- The pane -------------------------------------------------------------------
    virtual bool PannelloVisibile() const = 0;
    virtual bool SchedeVisibili() const = 0;
    virtual int SchedaSelezionata() const = 0;
    virtual void SelezionaScheda(int scheda) = 0;
    virtual void MostraScheda(int scheda, bool visibile) = 0;
    virtual void AbilitaScheda(int scheda, bool abilitata) = 0;
    virtual QString NomeStampaCorrente() const = 0;
    virtual void SetNomeStampaCorrente(const QString& nome) = 0;
    // True: regenerate the shown document when the pane is next shown.
    virtual bool AggiornaStampaCorrente() const = 0;
    virtual void SetAggiornaStampaCorrente(bool si) = 0;

    // --- Building/zone chooser and ribbon -------------------------------------------------
    virtual QStringList VociZone() const = 0;
    virtual void ImpostaVociZone(const QStringList& voci) = 0;
    virtual int ZonaSelezionata() const = 0;
    virtual void SelezionaZona(int indice) = 0;
    QString TestoZona() const;
    virtual void MostraGruppo(int gruppo, bool visibile) = 0;
    virtual void RiordinaBarre() {}

    // Lets pending window events run before a long generation.
    virtual void ElaboraEventi() {}
    // The shown document merged again as its tab shows it (values, or codes
    // in "Origine"): what a change of tab does, for a tab left as it was.
    virtual void RifondiMostrato() {}
};

// A pane held in memory: the state of every control, nothing drawn. Headless
// runs and tests; the window's pane keeps the same state in its widgets.
class PannelloStampeInMemoria : public InterfacciaPannelloStampe
{
public:
    TextControl* origine = nullptr;
    TextControl* appoggio = nullptr;
    TextControl* appoggio2 = nullptr;
    bool selettoreEsiste = true;
    QStringList selettore;
    int voceSelezionata = -1;
    bool pannelloVisibile = true;
    bool schedeVisibili = true;
    int scheda = SchedaStampa::Modifica;
    bool schedaVisibile[3] = {true, true, true};
    bool schedaAbilitata[3] = {true, true, true};
    QString nomeCorrente;
    bool aggiorna = false;
    QStringList zone;
    int zonaSelezionata = -1;
    bool gruppoVisibile[8] = {true, true, true, true, true, true, true, true};

    TextControl* Origine() override { return origine; }
    TextControl* Appoggio() override { return appoggio; }
    TextControl* Appoggio2() override { return appoggio2; }
    bool SelettoreEsiste() const override { return selettoreEsiste; }
    QStringList VociSelettore() const override { return selettore; }
    void ImpostaVociSelettore(const QStringList& voci) override;
    int VoceSelezionata() const override { return voceSelezionata; }
    void SelezionaVoce(int indice) override;
    bool PannelloVisibile() const override { return pannelloVisibile; }
    bool SchedeVisibili() const override { return schedeVisibili; }
    int SchedaSelezionata() const override { return scheda; }
    void SelezionaScheda(int s) override;
    void MostraScheda(int s, bool visibile) override;
    void AbilitaScheda(int s, bool abilitata) override;
    QString NomeStampaCorrente() const override { return nomeCorrente; }
    void SetNomeStampaCorrente(const QString& nome) override { nomeCorrente = nome; }
    bool AggiornaStampaCorrente() const override { return aggiorna; }
    void SetAggiornaStampaCorrente(bool si) override { aggiorna = si; }
    QStringList VociZone() const override { return zone; }
    void ImpostaVociZone(const QStringList& voci) override;
    int ZonaSelezionata() const override { return zonaSelezionata; }
    void SelezionaZona(int indice) override;
    void MostraGruppo(int gruppo, bool visibile) override;
};

// The model editor as the engine sees it: its text control, its model
// selector (entries from 0, -1 none selected), its message pane and the
// confirmations shown on its own window.
class InterfacciaEditorModelli
{
public:
    virtual ~InterfacciaEditorModelli() = default;
    virtual TextControl* TC_Modelli() = 0;
    virtual QStringList VociModelli() const = 0;
    virtual void ImpostaVociModelli(const QStringList& voci) = 0;
    virtual int ModelloSelezionato() const = 0;
    virtual void SelezionaModello(int indice) = 0;
    virtual SinkMessaggi& MessaggiEditor() = 0;
    // A question with OK and "Annulla" on the editor's window: true for OK.
    virtual bool ConfermaEditor(const QString& testo) = 0;
    virtual void SetNomeModelloCorrente(const QString& nome) = 0;
    QString TestoModelli() const;
};

// The values of one merge: one child of DocReportData per field code.
class InterfacciaReportData
{
public:
    virtual ~InterfacciaReportData() = default;
    // `documento`: just cleared, root "Report_Data"; `nome`: "Edificio" or a zone.
    virtual void CompilaReportData(const XmlNode& documento, const QString& nome) = 0;
};

// The routines that turn a special field into its picture, table, format or removal.
enum class RoutineSpeciale {
    InserisciCasella,
    InserisciRadio,
    InserisciCruscotto,
    InserisciScalaEnergetica,
    InserisciLegendaCruscotti,
    EvidenziaQualitaPrestazionale,
    InserisciImgFabbisogno,
    ScriviRaccomandazioniPiemonte,
    ScriviRaccomandazioniEmilia,
    ScriviTabellaMaterialiOpaco,
    ScriviPosizioneSerramento,
    RimuoviStratigrafiaManuale,
    InserisciImgStratigrafia,
    ScriviVerificaVetri,
    ScriviElencoMateriali,
    ScriviCondizioniInterne,
    ScriviCondizioniEsterne,
    ScriviTabellaTemperature,
    ScriviCondensaSuperficiale,
    ScriviTabellaInterfacce,
    RimuoviVerificaTrasmittanza,
    RimuoviEsitoVuoto,
    ScriviTabellaProprietaMateriali,
    RimuoviVerificaMassa,
    ScriviElencoChiusure,
    ScriviElencoTrasmittanzaPeriodica,
};

// What a special routine receives besides the control.
struct ChiamataSpeciale
{
    RoutineSpeciale routine;
    QString codice;          // the field code
    XmlNode struttura;       // the printed component, for the component routines
    int archivio = -1;       // 0 base, 1 user materials; -1 not an archive routine
};

// The routine of a special field code (exact comparison); none for an ordinary field.
std::optional<RoutineSpeciale> RoutineDelCampo(const QString& codice);
// Every special code, in table order (59).
QStringList CodiciSpeciali();

// The smallest table around the field that a special routine fills or
// removes: fewer rows or columns would lose values. Zero for a routine that
// works outside tables. The installed models are built against it.
struct TabellaMinima
{
    int righe = 0;
    int colonne = 0;
    bool Richiesta() const { return righe > 0 || colonne > 0; }
};
TabellaMinima TabellaMinimaDelCampo(RoutineSpeciale routine);

class InterfacciaCampiSpeciali
{
public:
    virtual ~InterfacciaCampiSpeciali() = default;
    // The control's current field is the special field, its text already the
    // value. The routine may delete the field (and the row or table holding it).
    virtual void Esegui(TextControl& controllo, const ChiamataSpeciale& chiamata) = 0;
};

// The model header: starting model, fields version, scope.
struct IntestazioneModello
{
    QString modello;
    QString versione;
    QString ambito;
    QString Testo() const { return modello + Stampe::Separatore + versione + Stampe::Separatore + ambito; }
};

// The scope flags a header gives a new document (both false to begin with).
struct AmbitoDocumento
{
    bool edificio = false;
    bool zona = false;
    bool operator==(const AmbitoDocumento&) const = default;
};
AmbitoDocumento AmbitoDaIntestazione(const QString& intestazione, AmbitoDocumento partenza = {});

namespace mVersioniCampi {
inline const QString CodiceVecchioEnergyManager = QStringLiteral("CERTIFICATORE_ENERGY_MANEGER");
inline const QString CodiceEnergyManager = QStringLiteral("CERTIFICATORE_ENERGY_MANAGER");
// True when a text with that fields version needs the step to "1.01".
bool DaAggiornare(const QString& versione);
// Upgrades the field codes of the main text of the control from the version.
void AggiornaCampi(TextControl& controllo, const QString& versione);
void AggiornaCampi101(TextControl& controllo);
} // namespace mVersioniCampi

namespace mVerificaLimiti {
// True when the procedure refuses documents made from that starting model.
bool ModelloRifiutato(const QString& codiceProcedura, const QString& modello);
} // namespace mVerificaLimiti

class mStampePersonalizzate
{
public:
    mStampePersonalizzate(ContestoApplicazione& contesto, InterfacciaPannelloStampe& pannello);

    // Plug-ins, not owned; null until set.
    InterfacciaReportData* ReportData = nullptr;
    InterfacciaCampiSpeciali* CampiSpeciali = nullptr;
    // Writes the results tables report into the control ("Util-Risultati di calcolo").
    std::function<void(TextControl&)> GeneraRisultati;
    // Deletes the temporary picture files of the special fields.
    std::function<void()> EliminaFileTemporanei;
    // The project changed (ProgettoModificato).
    std::function<void()> SegnaModificato;
    // The model editor: its current model name and its temporary model file.
    std::function<void(const QString&)> SetNomeModelloCorrente;
    QString ModelloTemp;
    // The model editor while it is open (not owned).
    InterfacciaEditorModelli* EditorModelli = nullptr;
    // A question with OK and "Annulla" on the main window: true for OK. Null:
    // nothing is replaced.
    std::function<bool(const QString&)> ConfermaPrincipale;

    // The header of the text last loaded or shown.
    QString DatiModelloCorrente;
    // Set while a preview is built: loading and merging post nothing.
    bool MessaggiSospesi = false;
    // Set while a new document is built from a model: the document its
    // merge speaks of (the shown one is still the one chosen before).
    QString DocumentoInCostruzione;
    // The component whose report is being merged.
    XmlNode StrutturaInStampa;
    // The zones the chooser may offer: a zone's id when it is classified, else "".
    QStringList ElencoZoneClassificate{QString()};

    ContestoApplicazione& Contesto() { return contesto_; }
    InterfacciaPannelloStampe& Pannello() { return pannello_; }

    // --- Records ---------------------------------------------------------------------
    XmlNode TrovaDocumento(const QString& nome) const;
    QStringList ElencoDocumenti() const;
    void CreaDocumento(const QString& nome, const QString& modello);
    bool SalvaDocumentoCorrente(const QString& nome);
    // True while a merge gathers its values (the project document is built
    // for them): the shown text is not stored then, as it may be a model or
    // a copy that belongs to no document yet.
    bool InUnione() const { return unioni_ > 0; }
    bool RinominaDocumento(const QString& vecchio, const QString& nuovo);
    bool NomeDocumentoValido(const QString& nome) const;
    void CambiaNomeDocumento(const QString& vecchio, const QString& nuovo);
    bool EliminaDocumento(const QString& nome);
    void CaricaElencoDocumenti();
    void AzzeraStampe();

    // The user changed the shown document: the project has unsaved changes
    // (the pane calls it on every change of TC_Origine's text).
    void DocumentoMostratoModificato() { segnaModificato(); }

    // --- Showing ---------------------------------------------------------------------
    void MostraDocumento(const QString& nome, TextControl& destinazione);
    void AggiornaDopoCalcolo();
    void AggiornaListaZone(const QStringList& zone);

    // --- Merge -----------------------------------------------------------------------
    void CompilaCampi(TextControl& controllo, bool compila, QString& nome, bool forzato);
    void CompilaCampiParte(TextControl& controllo, bool compila, bool forzato);
    // The fields the merge just made found empty that a page fills, posted
    // under the merged document's name.
    void AvvisaCampiVuoti(const QString& documento);
    void AvvisaQuoteMillesimali(const QString& soggetto);
    void CompilaCampoSpeciale(TextControl& controllo, const QString& codice);
    static bool CampoConImmagine(const QString& codice);
    void CopiaDocumento(TextControl& sorgente, TextControl& destinazione, bool tipizzati, bool inserisci);

    // --- Models ----------------------------------------------------------------------
    // `illeggibile`: when given, a model that cannot be read is not told
    // here; its cause is put there (empty when it was read) for the caller,
    // which then makes nothing of it.
    QString CaricaModello(TextControl& controllo, const QString& cartella, const QString& nome,
                          QString* illeggibile = nullptr);
    void CaricaModelloComponente(int tipo);
    // A user-model name that may become a file name.
    static bool NomeModelloValido(const QString& nome);
    QString PercorsoModelloPersonalizzato(const QString& nome) const;
    // Writes the control with DatiModelloCorrente as a user model. `verifica`:
    // a taken name is replaced only after the user confirms; with
    // `temporaneo` a new name goes to a temporary file (ModelloTemp). Without
    // `verifica` the model's file is replaced and ModelloTemp deleted. False
    // when nothing was written (a failure with a message in the editor's pane).
    bool SalvaModelloPersonalizzato(TextControl& controllo, const QString& nome, bool verifica, bool temporaneo);
    // True when the folder holds a model of that name, letter case ignored.
    static bool EsisteModello(const QString& cartella, const QString& nome);
    // The chooser's new user model: saved (temporary file), added to the
    // editor's selector and selected.
    bool CreaModelloPersonalizzato(TextControl& controllo, const QString& nome);
    bool EliminaModelloPersonalizzato(const QString& nome);
    QStringList ElencoModelliPersonalizzati() const;
    // Fills the editor's model selector from the user models folder;
    // `azzera`: no entry selected. No entry selected: TC_Modelli read-only.
    void CaricaElencoModelliEditor(bool azzera);
    // Where the model routines post: the editor's pane while it is open.
    SinkMessaggi& MessaggiModelli();

    // --- Utility documents -------------------------------------------------------------
    static bool DocumentoUtilita(const QString& nome);
    static bool ModelloInterno(const QString& nome);
    void CreaDocumentoComponenti(TextControl& tc, bool opachi, bool trasparenti, bool terzo, bool quarto);

    // --- Procedure ----------------------------------------------------------------------
    void VerificaStampaProcedura(const QString& nome);

private:
    void segnaModificato();
    void scriviData(const XmlNode& nodo) const;
    bool leggiTesto(const XmlNode& documento, TextControl& destinazione);
    void percorriCampi(TextControl& controllo, const std::function<void(TextControl&)>& azione);
    static void interruzionePagina(TextControl& controllo);

    ContestoApplicazione& contesto_;
    InterfacciaPannelloStampe& pannello_;
    // Documents whose text could not be read: never stored over.
    QSet<QString> danneggiati_;
    // The fields the user fills that the merge under way found empty, and
    // per document the list posted since it was last shown (the same list is
    // not posted again while it stays shown).
    QList<const CampoCompilabile*> vuoti_;
    // The rows naming the merged fields whose code the catalogue does not
    // offer, and the catalogue's codes (none when it is not loaded: nothing
    // is named then).
    QStringList fuoriCatalogo_;
    QHash<QString, bool> catalogo_;
    QHash<QString, QString> vuotiAvvisati_;
    // The warning on the zones' per-mille shares that stands beside a zone's
    // document while the shares do not add up (0: none shown).
    // A sink that keeps every row gives 0: the same text is then not posted again.
    qint64 avvisoQuote_ = 0;
    QString ultimoAvvisoQuote_;
    int unioni_ = 0;
};

} // namespace brx::report
