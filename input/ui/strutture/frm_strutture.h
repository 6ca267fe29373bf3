#pragma once
// The components editor: every wall, roof, window, thermal bridge and special
// component (floor on the ground, roller-shutter box) is typed here. The main
// window holds two of them for as long as it runs: the project's components
// ("frmStruttureProgetto", DocStruttureProgetto, with the law checks, the
// hygrothermal check and the special kinds) and the user's archive
// ("frmStruttureArchivio", DocArchivioStrutture).
//
// The editor shows one component at a time: a general box (code,
// descriptions, kind and the rows of the kind), then the panels of the kind
// (layers and solar absorption, thermal-bridge catalogue, window editors,
// shutters, solar gains, floor editor, hygrothermal check) and the results.
// Its working copy is a ComponenteEditor: the controls write into it, its
// reactions (position, glazing, shutters, origins) run on it and the controls
// show it again; the arrangement of the panels comes from DisponiPannelli.
//
// The component list and its storage, the calculation, the hygrothermal
// check and the full window and floor editors plug into the seams left here
// (the list box, the results grids, the sub-editor hosts).

#include "components/calcolo_componente.h"
#include "components/componente_editor.h"
#include "components/elemento_struttura.h"
#include "input/ui/pagina_input.h"

#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <optional>

class CasellaNumerica;
class ComboScelta;
class frmMarkup;
class frmSerramenti;
class frmStruPavimenti;
class QCheckBox;
class QGroupBox;
class QLabel;
class PannelloAttivita;
class QLineEdit;
class QKeyEvent;
class QPushButton;
class QScrollBar;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;
class RiquadroSpuntabile;
class SchedaIgrometrica;
class SezioneComprimibile;

class frmStrutture : public PaginaInput
{
    Q_OBJECT
public:
    // progetto: the project's components (true) or the user's archive.
    frmStrutture(ContestoApplicazione& contesto, bool progetto, QWidget* parent = nullptr);
    ~frmStrutture() override;

    const bool Strutture_Progetto;

    ComponenteEditor& Componente() { return componente_; }
    const ComponenteEditor& Componente() const { return componente_; }
    // The grids and sub-editor fields shown beside the record, as stored and
    // loaded by the component element.
    ElementoMostrato& Elemento() { return elemento_; }

    // The editor's messages about a cause the user mends here (a layer, the
    // position for the checks, a typed result, the site's climate for the
    // hygrothermal check): one row each in the pane, taken back once the
    // cause is mended or another component is shown. Beside each key the
    // editor keeps what the cause was (the text a cell was refused with, the
    // warning of a layer).
    void Segnala(const QString& chiave, const QString& testo, qint16 tipo, const QString& causa = {});
    void RitiraSegnalazione(const QString& chiave);

    // --- Public members ---------------------------------------------------------
    // Empties the whole editor for a new project: the panels, then no kind.
    void ResetForm();
    // Every field back to its default; the sub-editors emptied.
    void AzzeraVideata();
    // The panels of the kind, sub-kind and origins shown.
    void ImpostaVideataComponente();
    // The working copy shown again in the controls, with its panels (for a
    // loader that fills Componente() directly: no reaction runs, so stored
    // resistances and values stay as they are).
    void MostraComponente();
    // True when the component may be calculated and saved.
    bool ValidateForm();
    // The one rule of a control; True when its value is refused.
    bool ValidateField(QWidget* controllo);
    // A value picked in one of the editor's standard tables.
    void Prospetto_RitornaRisultato(QObject* destinazione, const QString& risultato);
    // The layer toolbar: "aggiungi", "elimina", "sposta su", "sposta giù",
    // "duplica", "azzera" (by the lower-cased tag of the button).
    void ToolBarComponenti(const QString& tag);
    // What the layer toolbar does; the layer editing plugs in here.
    std::function<void(const QString& tag)> ComandoStrati;
    // A code typed with no kind chosen: the archive component of that code,
    // when there is one, is loaded (by default from the user's archive).
    std::function<void(const QString& codice)> CaricaDaArchivio;
    // The absorption factor from the colour of the outermost layer.
    std::function<double()> CalcolaFattoreAssorbimento;
    // Save and Restore of the bar: the component is checked first, then the
    // calculation and storage that plug in here store it; Restore reloads it.
    std::function<void()> SalvaComponente;
    std::function<void()> RipristinaComponente;

    // Reference-table buttons.
    void btnRSi_Click();
    void btnRse_Click();
    void btnProspFattoreAssorbimento_Click();
    void btnProspettoA2_Click();
    void btnProsp13_Click();
    void btnProspettoC4_Click();
    void btnProspettoTrasmittanza_Click();

    // --- Relays of the sub-editors ----------------------------------------------
    void frmSerramenti_LeggiCoefficientiRS(float& interno, float& esterno) const;
    // A window editor accepted or recomputed a value.
    void frmSerramenti_ScriviInGriglia();
    void frmSerramenti1_RecuperaEmissivita(float emissivita);
    void frmSerramenti2_RecuperaEmissivita(float emissivita);
    void DimensionaSchedaSerramenti(int altezza);
    void frmStruPav_RecuperaTipoPavimento(int& tipo) const;
    void frmStruPav_ridimensiona(int altezza);
    void frmStruPav_PosizionaRC(QLineEdit* casella, int cosaVisualizzo, int sinistra, int alto);
    // The window editors' new values into the results grid; the floor
    // editor's results (the calculation plugs in here).
    std::function<void()> ScriviRisultatiSerramento;
    std::function<void()> ScriviRisultatiPavimento;
    // A code box of the floor editor asks for the component/material picker.
    std::function<void(QLineEdit* casella, int cosaVisualizzo)> ApriSelettorePavimento;

    // --- Calculation ---------------------------------------------------------------
    // Calculates the component shown ("Applica"; also run by OK before a save
    // and by the import): True when it was calculated and its checks could run.
    bool Applica();
    // The whole check before a calculation; the empty layer rows removed.
    bool ControlloVideata();
    // The hygrothermal check plugs in here (boundary conditions, then the run;
    // False when the run could not give its results).
    std::function<void()> CalcolaCondizioniAlContorno;
    std::function<bool()> EseguiVerificaIgrometrica;
    // The hygrothermal check's screen (project instance only).
    SchedaIgrometrica* Igrometria = nullptr;

    // The layer grid shown from Elemento().Strati, and read back.
    void MostraStrati();
    // A material dropped on the layer grid (the browser's row text).
    bool RilasciaMateriale(const QString& testo);
    // The results grids laid out for the kind and filled from Elemento().
    void ImpostaRisultati();
    void MostraRisultati();
    // Every figure the results grid shows, named by its row and column, as a
    // choice's question names it: a choice that empties them asks first.
    QStringList RisultatiNominati() const;
    // The check-results rows shown for the ticks of the law-check grid.
    void MostraRigheVerifiche();
    // The law checks ticked: limits into the law-check grid, limits and
    // verdicts into the check-results grid. False when the climate data miss.
    bool EseguiVerificheLegge();
    void AggiornaLimiti();
    // Whether the summer checks are required at the site (ticks and tool tip).
    void ImpostaVerificaIrradianza();
    QString TestoIrradianza;
    // The window's four total rows from its U.
    void ScriviRisultatiTotaliSerramento(float u);

    // The fit of one layer's thickness to the transmittance limit: the layers,
    // the limit and the surface resistances go out; the chosen layer row
    // (0-based) and its new thickness [m] come back. Without it the button is
    // disabled. The floor editor may call LimitaTrasmittanzaStrati itself.
    struct DatiLimitaTrasmittanza
    {
        float Limite = 0.0f;     // 0 when the limit cell holds no number
        float Rsi = 0.0f, Rse = 0.0f;
        QStringList Codici, Descrizioni;
        QList<float> Conduttivita, Conduttanze, Spessori;
    };
    std::function<bool(const DatiLimitaTrasmittanza& dati, int& riga, double& spessore)> ApriLimitaTrasmittanza;
    void LimitaTrasmittanzaStrati();

    // The thermal-bridge catalogue: family, position (1..N), dimensions.
    void ImpostaFamigliaPT();
    void MostraTipoPT();
    void AggiornaTrasmittanzaPT();

    QPushButton* PBApplica = nullptr;
    QScrollBar* Scroll = nullptr;
    QLabel* imgPT = nullptr;
    // --- The component list ----------------------------------------------------------
    // Rebuilt from the instance's document (after open, the alignment, New and
    // once at set-up); the first row is focused and loaded.
    // The list read again from the document; the row of `codiceMostrato`
    // shown when it is there, else the first.
    void CaricaGrigliaStrutture(const QString& codiceMostrato = {});
    // After the calculation's alignment: rebuilt when the document differs
    // from the one the list was last built from, else left as it stands, the
    // component in view with it.
    void AggiornaDopoAllineamento();
    // One blank row, focused (New).
    void AzzeraGriglia();
    // A blank row appended and focused; the editor emptied.
    void AggiungiRiga();
    // The focused row rewritten from the element of the code (an empty code
    // empties the editor).
    void AggiornaGriglia(const QString& codice);
    // Deletes the focused component (no question asked).
    void EliminaRiga();
    // A task-panel command by its number (1 Aggiungi .. 7 Esporta).
    void ComandoElenco(int numero);
    // Save: the component shown checked, calculated and stored; False when
    // nothing was stored.
    bool PBSalva_Click();
    // The component shown into the document: status 1 inserts, 2 updates the
    // element of the old code. False when it had to be inserted instead.
    bool Salvaxml(int stato, const QString& vecchioCodice);
    // A stored element into the editor (descriptions, kind, data; not the code).
    void CaricaComponente(const XmlNode& struttura);
    void btnImporta_Click();
    // The condensation limits table of the hygrothermal result text.
    void HyperClick();
    // Rows shown (after the search), the focused one (-1 none) and its code.
    int RigheMostrate() const;
    int RigaCorrente() const;
    QString CodiceRiga(int riga) const;
    // The code box was given a browser row: "type \t code \t ... \t Strutture \t Base".
    bool RilasciaSuCodice(const QString& testo);

    // The grids and sub-editors shown from the record beside the working copy,
    // and read back into it (the layers, the boundary conditions, the windows
    // and the floor inputs).
    void MostraElemento();
    void LeggiElemento();

    // Set by the main window or the calculation.
    // The calculation of the component before a save (validation included);
    // without it the save validates only.
    std::function<bool()> ApplicaCalcolo;
    // The archive document changed (its file is written on exit or by the ribbon).
    std::function<void()> ArchivioModificato;
    // The components browser reloads this instance's tab.
    std::function<void()> AggiornaStrumentiStrutture;
    // The archive instance, which the export shows the new component in.
    std::function<frmStrutture*()> EditorArchivio;
    // The import/export picker: an archive code (import) or a new archive code
    // (export, checked); empty when cancelled.
    std::function<QString(bool esportazione)> ScegliCodiceArchivio;
    // Where the project still names a component code (warned before delete and rename).
    std::function<QStringList(const QString& codice)> RiferimentiComponente;
    // After a component of the project is saved: the floors built on it (and
    // the component itself when it is a floor) recalculated as the alignment
    // does; returns their codes, whose rows are then shown again (unset: none).
    std::function<QStringList(const QString& codice)> RicalcolaPavimentiCollegati;

    QTableView* rptStrutture = nullptr;
    PannelloAttivita* btnGrid = nullptr;
    QToolButton* PbIcs = nullptr;
    bool Dasposta = false;
    bool CaricamentoGriglia = false;

    // Loading flag: reactions that rebuild the panels wait while it is set.
    bool InCaricamento = false;
    bool ValidazioneInCorso = false;

    // The component shown has edits not yet saved (set by the user's typing,
    // choosing, ticking and grid editing; cleared by loading and saving).
    bool ModificheNonSalvate() const { return modificato_; }
    // Before an action leaves the component shown (another row, add,
    // duplicate, move, search): with unsaved edits the user is asked to save
    // them ("Salva"), drop them ("Non salvare") or stay ("Annulla"). True
    // when the action may go on.
    bool ConfermaUscitaComponente();

    // --- Controls -------------------------------------------------------------------
    QGroupBox* GBoxGriglia = nullptr;
    QGroupBox* GBoxGenerale = nullptr;
    QLineEdit* txtCodice = nullptr;
    QLineEdit* txtDescrizione = nullptr;
    QLineEdit* txtDescrizione1 = nullptr;
    ComboScelta* cboComponente = nullptr;
    QPushButton* btnImporta = nullptr;
    QWidget* crnSpeciali = nullptr;
    ComboScelta* cboSpeciali = nullptr;
    QWidget* crnSerramentoDoppio = nullptr;
    ComboScelta* cboTipoSerramento = nullptr;
    QWidget* crnDistanzaTelai = nullptr;
    QLabel* lblDistanza = nullptr;
    CasellaNumerica* txtDistanzaTelai = nullptr;
    ComboScelta* cboOrigineDatiFinestrati = nullptr;
    QWidget* crnOriginedatiOpaco = nullptr;
    ComboScelta* cboOrigineDatiOpaco = nullptr;
    QWidget* crnTipoPavimento = nullptr;
    ComboScelta* cboTipoPavimento = nullptr;
    QWidget* crnGiacitura = nullptr;
    ComboScelta* cboGiacitura = nullptr;
    QGroupBox* GBoxRs = nullptr;
    CasellaNumerica* txtRsi = nullptr;
    CasellaNumerica* txtRse = nullptr;
    QToolButton* btnRSi = nullptr;
    QToolButton* btnRse = nullptr;
    QGroupBox* GBoxVerifiche = nullptr;
    QTableWidget* rc = nullptr;

    QWidget* crnOpaco = nullptr;
    SezioneComprimibile* TabComposizione = nullptr;
    QToolBar* lblToolbar = nullptr;
    QTableWidget* rptComposizione = nullptr;
    QPushButton* PBLimitaTrasm = nullptr;
    QGroupBox* GBoxFattoreSolare = nullptr;
    CasellaNumerica* txtFattoreAssorbimentoSolare1 = nullptr;
    QToolButton* btnProspFattoreAssorbimento = nullptr;
    QGroupBox* GBoxTrasmittanzaCass = nullptr;
    ComboScelta* cboOriginecassonetti = nullptr;
    CasellaNumerica* txtTrasmittanzaCass = nullptr;
    QToolButton* btnProspettoA2 = nullptr;

    QGroupBox* fraPT = nullptr;
    ComboScelta* cboOrigineDatiPonteTermico = nullptr;
    QWidget* crnUNIPT = nullptr;
    ComboScelta* cboTipoPonteTermico = nullptr;
    QToolButton* btnProspettoTrasmittanza = nullptr;
    ComboScelta* cboDimensioni = nullptr;
    QLabel* lblCodice = nullptr;
    QLabel* lblInt = nullptr;
    QLabel* LblTotInt = nullptr;
    QLabel* lblEst = nullptr;
    CasellaNumerica* TxtTrasmittanzaPT = nullptr;

    QTabWidget* TabSerramenti = nullptr;
    frmSerramenti* frmSerramenti1 = nullptr;
    frmSerramenti* frmSerramenti2 = nullptr;

    SezioneComprimibile* TabResTapparelle = nullptr;
    RiquadroSpuntabile* fpTapparelle = nullptr;
    ComboScelta* cboOrigineDatiTapparelle = nullptr;
    QWidget* crnTipoTapparella = nullptr;
    ComboScelta* cboTipotapparella = nullptr;
    ComboScelta* cboPermeabilita = nullptr;
    CasellaNumerica* txtFShut = nullptr;
    CasellaNumerica* txtDR = nullptr;
    QToolButton* btnProspettoC4 = nullptr;

    SezioneComprimibile* TabApportiSolari = nullptr;
    CasellaNumerica* txtEmissivita = nullptr;
    ComboScelta* cmbOrigineGgln = nullptr;
    QWidget* crnTipoVetro = nullptr;
    ComboScelta* cboTipoVetro = nullptr;
    CasellaNumerica* txtggl = nullptr;
    QToolButton* btnProsp13 = nullptr;

    SezioneComprimibile* TabPavimenti = nullptr;
    frmStruPavimenti* frmStruPav = nullptr;

    SezioneComprimibile* TabVerificaIgrometrica = nullptr;
    QTabWidget* TabSchedeVerificaIgrometrica = nullptr;
    QCheckBox* chkStrutturaLeggera = nullptr;
    ComboScelta* cboOriginedatiTempInt = nullptr;
    ComboScelta* cboOrigineDatiPressInt = nullptr;
    ComboScelta* cboClasseUm = nullptr;
    QWidget* crnClasseUm = nullptr;
    QWidget* crnUmRel = nullptr;
    QWidget* crnRicambioCost = nullptr;
    QWidget* crnG = nullptr;
    QWidget* crnRic12 = nullptr;
    QWidget* crnUmCritica = nullptr;
    QWidget* crnMediaTemp = nullptr;
    CasellaNumerica* txtUmRel = nullptr;
    CasellaNumerica* txtRicambioCost = nullptr;
    CasellaNumerica* txtG = nullptr;
    CasellaNumerica* txtV = nullptr;
    CasellaNumerica* txtRic1 = nullptr;
    CasellaNumerica* txtRic2 = nullptr;
    CasellaNumerica* txtUmCritica = nullptr;
    CasellaNumerica* txtMediaTemp = nullptr;
    ComboScelta* cboVerso = nullptr;
    QTableWidget* vscontorno = nullptr;

    QGroupBox* GBoxRisultati = nullptr;
    QTableWidget* vsRisultati = nullptr;
    QTableWidget* vsVerifiche = nullptr;

    QLineEdit* txtCerca = nullptr;
    frmMarkup* Prospetto = nullptr;

private:
    XmlNode grigliaDi_; // a copy of the document the list was last built from
    void CostruisciGenerale();
    void CostruisciOpaco();
    void CostruisciPonteTermico();
    void CostruisciSerramenti();
    void CostruisciIgrometrica();
    void CostruisciRisultati();
    void CollegaCampi();
    void ImpostaRegole();
    void CollegaSottoEditori();
    // The record shown in the controls (the controls' reactions wait).
    void MostraValori();
    // A control changed by the user or the program: the record follows.
    void ApplicaScelta(const std::function<void()>& azione);
    // No figure shown: the results and verdicts emptied (another kind chosen).
    void AzzeraRisultati();
    // The figures shown, given back on "No" to the choice being asked about
    // whose reaction empties or rewrites them (kept once for each choice).
    void RisultatiPerLaScelta();
    bool risultatiTrattenuti_ = false;
    void ApriProspetto(QWidget* destinazione, const QString& file, const QString& titolo);
    QWidget* ControlloDi(CampoStruttura campo) const;
    // The check position that a position of the component implies ("" when the
    // limit tables have none for it).
    QString TestoGiacituraVerifiche(int giacitura) const;
    void ImpostaGiacituraVerifiche();
    void LeggiVerifiche();
    void CostruisciElenco();
    void RiempiRiga(int riga, const XmlNode& struttura);
    void FocalizzaRiga(int riga);
    void SelezioneCambiata();
    void AccodaRigaVuota();
    void SvuotaRicerca();
    bool InSegnaposto() const;
    // The last row of the list is blank (a component added, not yet saved).
    bool UltimaRigaVuota() const;
    // The blank rows other than the one shown go (left blank for another row).
    void TogliRigheLasciate();
    void RicercaCambiata();
    void DopoModificaDocumento();
    XmlNode Documento() const;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

    // The calculation's pieces.
    void CostruisciCalcolo();
    // The layer grid's drops and the law-check grid's tool tip (from eventFilter).
    bool FiltroEventiCalcolo(QObject* oggetto, QEvent* evento);
    // Enter and Delete on the results grid typed by hand (outside the cell
    // editor); true when the key was handled.
    bool TastoRisultati(QKeyEvent* evento);
    void CalcolaOpacoDaStrati();
    void CalcolaSerramento();
    void CellaStratoModificata(int riga, int colonna);
    // What a layer cell's own check says of a text, without its reaction:
    // the refusal's message (a code, a conductivity, a thickness).
    std::optional<QString> RifiutoCellaStrato(int riga, int colonna, const QString& testo) const;
    // The results grid's own check: a typed window figure it requires.
    bool RisultatoRifiutato(int colonna, const QString& testo) const;
    // A stored 0 a cell of the layer or results grid refuses shows empty
    // (RegolaCelle::SvuotaZeriRifiutati), and the record holds it empty.
    void SvuotaZeriRifiutatiGriglie();
    // The record's text a results cell shows and writes; none for a cell the
    // record does not hold (made, with the lists before it, when `crea`).
    QString* TestoRisultato(int riga, int colonna, bool crea = false);
    void ComandoStratiPredefinito(const QString& tag);
    void RisultatoModificato(int riga, int colonna);
    void MostraVerifiche();
    mCalcoloComponente::IngressoVerifiche IngressoVerifiche() const;
    QString chiaveRisultati_;
    bool mostrandoStrati_ = false;
    bool mostrandoRisultati_ = false;

    // Every standing message of the editor under a key prefix taken back
    // (all of them with none).
    void RitiraSegnalazioni(const QString& prefisso = {});
    QString ChiaveSegnalazione(const QString& chiave) const;
    // A layer row (0-based) and column as the messages name them.
    QString NomeStrato(int riga, int colonna = -1) const;
    // A layer's cell holds another text: what was said about it and is no
    // longer so goes; the masonry warning follows the layer.
    void StratoCambiato(int riga, int colonna);
    // The layers moved, went or came: the warnings follow their layers and
    // what was said about a cell goes.
    void StratiRiordinati();
    std::map<QString, QString> segnalazioni_;
    int rigaStratoSegnalato_ = -1;
    int rigaRisultatoSegnalato_ = -1;

    // Every editing control of the panels marks the component as edited.
    void CollegaModifiche();
    void SegnaModifica();
    void RigaCorrenteCambiata(int nuova, int vecchia);
    bool modificato_ = false;
    bool confermaInCorso_ = false;

    ComponenteEditor componente_;
    ElementoMostrato elemento_;
    bool aggiornando_ = false;
    // The outer emissivity comes from the first window editor's panes.
    bool emissivitaBloccata_ = false;
    QHash<const QWidget*, CampoStruttura> campi_;
    QStandardItemModel* modelloStrutture_ = nullptr;
    QSortFilterProxyModel* filtroStrutture_ = nullptr;
};

frmStrutture* CreaPaginaStrutture(ContestoApplicazione& contesto, bool progetto, QWidget* parent = nullptr);
