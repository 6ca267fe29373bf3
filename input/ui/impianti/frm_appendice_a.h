#pragma once
// The pipe panel of UNI/TS 11300-2 Appendix A: the data of one pipe network
// section (position, laying, diameter, insulation layers, surrounding
// material, fittings), its linear transmittance, and the mean water
// temperature of the network. Three plant pages embed it (heating
// distribution, DHW distribution, DHW primary circuit).
//
// How a host uses it:
//  - at set-up: DefaultPercRec (80, or 50 for the primary circuit),
//    AbilitaComboTMedia (0 heating distribution, 1 DHW distribution, 2 primary
//    circuit or a heating section that is a primary circuit),
//    CaptionTabTMediaInv ("per riscaldamento" or ""), PosizioneCorniciInvEst
//    (its operating mode: 0 heating and cooling, 1 heating, 2 cooling);
//  - to show a stored section: AssegnaDati(copy), or AzzeraDatiAppendiceA for
//    a new one;
//  - to store it: Applica (or, step by step, ValidateForm /
//    ValidateFormXApplica returning false, CaricaDatiAppendiceA,
//    CalcoloTrasmittanza and, when it succeeded, CalcoloTrasmittanzaEq), then
//    copy Dati() into its own record;
//  - it handles Ridimensiona (the height is also kept by the layouts: a host
//    in a scroll area needs nothing more), FocusTrackUc (scroll to the focused
//    field) and SetCurrentTabItemUC (bring its page forward: it comes before
//    a rejected field takes the focus).
// Data move by value: each panel keeps its own working record.

#include "document/pagine/impianto_appendice_a.h"

#include <QWidget>

#include <functional>
#include <optional>

class CasellaNumerica;
class ComboScelta;
class ContestoApplicazione;
class GrigliaModificabile;
class Progetto;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QToolButton;
class SezioneComprimibile;
class VerificatoreCampi;
class frmMarkup;

class frmAppendiceA : public QWidget
{
    Q_OBJECT
public:
    explicit frmAppendiceA(ContestoApplicazione& contesto, QWidget* parent = nullptr);
    ~frmAppendiceA() override;

    // The project whose zones btnSomma adds up (none: only the zones document).
    void ImpostaProgetto(Progetto* progetto) { progetto_ = progetto; }

    // --- Host settings ---------------------------------------------------------------
    void DefaultPercRec(int percentuale);
    // 0: the three mean-temperature methods; 1, 2: "Inserimento manuale" only.
    void AbilitaComboTMedia(int origine);
    void CaptionTabTMediaInv(const QString& suffisso);
    // 0 heating and cooling sections, 1 heating only, 2 cooling only.
    void PosizioneCorniciInvEst(int modalita);
    // The panel's fields in or out of the host's Tab order.
    void SetTabStop(bool attivo);
    // The content height, reported by Ridimensiona.
    int AltezzaContenuto() const;
    void ResizeAltezza();

    // --- Transfer --------------------------------------------------------------------
    // The record into the controls (position, type list, origin, type, layer
    // count, layers, in that order); a layer count out of 1..5 is clamped.
    void AssegnaDati(const DatiAppendiceA& d);
    // The controls into the panel's record, with the zeroing of the fields the
    // laying does not use; returns the record: with every field as
    // AssegnaDati showed it, the assigned record itself.
    const DatiAppendiceA& CaricaDatiAppendiceA();
    // After CaricaDatiAppendiceA: every field as AssegnaDati showed it (a
    // value the host would work out again is the record's).
    bool Intatta() const { return intatta_; }
    // Blank controls (the record is not touched).
    void AzzeraDatiAppendiceA();
    // The panel's working record (as last loaded, with the monthly transmittances).
    const DatiAppendiceA& Dati() const { return dati_; }

    // --- Checks (true: a field is invalid and has the focus) ----------------------
    bool ValidateField(QWidget* campo);
    bool ValidateCellaStrato(int colonna, const QString& testo);
    bool ValidateForm();
    bool ValidateFormXApplica();
    // The grid's rows, columns 1 to 3; the first refused cell becomes current.
    bool ValidaGriglia();

    // --- Transmittance ---------------------------------------------------------------
    // Computes the section's U into the record and the box, or writes "CALC";
    // false when no position is chosen for a bare pipe or the data are refused.
    bool CalcoloTrasmittanza(float& u);
    bool ScrivoTxtCalcolo() const;
    void CalcoloTrasmittanzaEq();
    // The whole host sequence: the checks (the short list with `perApplica`),
    // the load, the transmittance and the fittings; on success `esito` gets the
    // record with the computed values. False: nothing is given back.
    bool Applica(DatiAppendiceA& esito, bool perApplica = false);

    // --- Pickers ---------------------------------------------------------------------
    void Prospetto_RitornaRisultato(QObject* NomeRisultato, const QString& risultato);
    void btnFigure_Click();
    void btnProspetto5_Click();
    void btnProspettoA1_Click();
    void btnEsponente_Click();
    void MostraProspettoA2(int riga);
    // The sum of the terminal power of every emission sub-system of the building.
    void btnSomma_Click();

    // --- State -----------------------------------------------------------------------
    int CasoTubazione() const { return casoTubazione_; }
    int PercentualeRecuperoDefault() const { return percentualeRecuperoDefault_; }
    // Rows of the layer grid made to match the count in txtNumStrati.
    void AggiornaRigheStrati();
    // A step of an up-down (layers, pumps, valves, flanges, recoverable share).
    void PassoStrati(int passo);
    void PassoContatore(CasellaNumerica* casella, int passo);
    void PassoPercentuale(int passo);

    // --- Controls --------------------------------------------------------------------
    QWidget* crnDati = nullptr;
    CasellaNumerica* txtLunghezze = nullptr;
    ComboScelta* cboPosTubazioni = nullptr;
    QWidget* crnPercentualeRec = nullptr;
    CasellaNumerica* txtPercentualeRec = nullptr;
    QWidget* crnBtrx = nullptr;
    CasellaNumerica* txtBtrx = nullptr;
    QToolButton* btnProspetto5 = nullptr;

    SezioneComprimibile* TabTrasmittanza = nullptr;
    ComboScelta* cboOrigineDatiTrasmittanza = nullptr;
    QWidget* crnCalcoloTrasmittanza = nullptr;
    ComboScelta* cboTipoTubazioni = nullptr;
    QToolButton* btnFigure = nullptr;
    CasellaNumerica* txtDiametroEst = nullptr;
    QGroupBox* GBoxLambdaG = nullptr;
    ComboScelta* cboOrigineDatiLambdaG = nullptr;
    CasellaNumerica* txtLambdaG = nullptr;
    QGroupBox* GBoxZ = nullptr;
    ComboScelta* cboOrigineDatiZ = nullptr;
    CasellaNumerica* txtZ = nullptr;
    QWidget* crnE = nullptr;
    CasellaNumerica* txtInterasse = nullptr;
    QWidget* crnGriglia = nullptr;
    CasellaNumerica* txtNumStrati = nullptr;
    QWidget* UpDwStrati = nullptr;
    GrigliaModificabile* rptTrasmittanza = nullptr;
    QWidget* crnTrasmittanza = nullptr;
    CasellaNumerica* txtTrasmittanze = nullptr;
    QGroupBox* GBoxPT = nullptr;
    QCheckBox* chkStaff = nullptr;
    QWidget* crnLunghEq = nullptr;
    QLineEdit* txtLunghEqStaffe = nullptr;
    QGroupBox* GBoxCentrale = nullptr;
    CasellaNumerica* txtPompe = nullptr;
    CasellaNumerica* txtValvole = nullptr;
    CasellaNumerica* txtFlange = nullptr;
    QLineEdit* txtLunghEq = nullptr;
    QLineEdit* txtTrasmEq = nullptr;

    SezioneComprimibile* TabTempMedia = nullptr;
    ComboScelta* cboTipoCalcolo = nullptr;
    QWidget* crnAppendiceA31 = nullptr;
    CasellaNumerica* txtMandata = nullptr;
    CasellaNumerica* txtRitorno = nullptr;
    CasellaNumerica* txtPotenzaTerminali = nullptr;
    QToolButton* btnSomma = nullptr;
    CasellaNumerica* txtEsponenteCurva = nullptr;
    QToolButton* btnEsponente = nullptr;
    QWidget* crnProspettoA1 = nullptr;
    ComboScelta* cboTerminali = nullptr;
    QToolButton* btnProspettoA1 = nullptr;
    QWidget* crnTMedia = nullptr;
    CasellaNumerica* TxtTAvg = nullptr;

    SezioneComprimibile* TabTempMediaEst = nullptr;
    ComboScelta* cboOrigineDatiTempMediaEst = nullptr;
    CasellaNumerica* txtTempMediaEst = nullptr;

    frmMarkup* Prospetto = nullptr;
    VerificatoreCampi* Verificatore() const { return verificatore_; }

    // Texts the panel shows.
    static const QString OrigineProspettoA2;   // "UNI/TS 11300-2:2008  Prospetto A2"
    static const QString InserimentoManuale;
    static const QString MessaggioRitorno;
    static const QString PrefissoTitoloTMedia;

signals:
    void Ridimensiona(int altezza);
    void FocusTrackUc();
    void SetCurrentTabItemUC();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CostruisciCampi();
    void InizializzaCombo();
    void ImpostaRegole();
    void PosizioneCambiata(int indice);
    void TipoCambiato(int indice);
    void DisponiOrigineTrasmittanza();
    // The ground data of a blank panel in the boxes left without them.
    void TerrenoPredefinito();
    void MetodoCambiato(int indice);
    void StaffeCambiate(bool spuntata);
    void CellaCambiata(int riga, int colonna);
    void AggiornaIconaStrato(int riga);
    void AggiornaLunghezzaSingolarita();
    // A conductivity cell whose layer takes its value from the table.
    bool ConduttivitaDaTabella(const QModelIndex& cella) const;
    // Enter on the layer grid (outside an edit): the next cell, the next
    // layer, or the mean temperature block after the last layer.
    void InvioNellaGriglia();
    // Opens the section holding the field before it takes the focus.
    void ApriSezioneDi(QWidget* campo);
    bool Verifica(const QList<QWidget*>& campi);
    bool TrasmittanzaManuale() const;
    bool MetodoManuale() const;
    int LayerCount() const;

    ContestoApplicazione& contesto_;
    Progetto* progetto_ = nullptr;
    VerificatoreCampi* verificatore_ = nullptr;
    DatiAppendiceA dati_{};
    void LeggiCampi();
    // The record AssegnaDati showed, and what the boxes gave back of it then.
    struct Letto
    {
        DatiAppendiceA record;
        DatiAppendiceA mostrati;
    };
    std::optional<Letto> letto_;
    DatiAppendiceA esito_{};
    bool intatta_ = false;
    int casoTubazione_ = 0;
    QString ambienteTubazioni_ = QStringLiteral("Interno");
    int percentualeRecuperoDefault_ = 0;
    bool grigliaInAggiornamento_ = false;
    bool assegnando_ = false;
    // Set while the page's check walks its fields (OK and every command that
    // confirms the page), not when the caret leaves a field.
    bool controlloPagina_ = false;
};
