#pragma once
// The general data page ("Generale", first page of the "Home" group): the
// project description, intervention, method, calculation procedure with its
// EPi reference, building classification, transmittance-limit set, public
// building, the Emilia-Romagna additions, the two electricity factors, volume
// and surfaces with their origins, the energy services of the certificate.
//
// The page edits a PaginaGenerale (the project's page state): LeggiStato
// shows the state (after a project was read), ScriviStato stores the fields
// into it (before the project is written, at Apply and at Save).

#include "input/ui/pagina_input.h"

#include "app/procedura.h"

#include <QStringList>

class CasellaNumerica;
class ComboScelta;
class frmProspettoHTML;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class SezioneComprimibile;
struct PaginaGenerale;

class frmGeneral : public PaginaInput
{
    Q_OBJECT
public:
    frmGeneral(ContestoApplicazione& contesto, PaginaGenerale& stato, QWidget* parent = nullptr);
    ~frmGeneral() override;

    // --- Shared members -------------------------------------------------------
    // The new-project state.
    void ResetForm();
    // Checks the fields in the page's order; True when every enabled one is
    // valid (one message at most). The fields are then stored into the state.
    bool Apply();
    // A value picked in the fp,el table: 1 gives 0.2108, 2 gives 0.187.
    void Prospetto_OnClick(int valore);

    // Save: the Apply walk, then the procedure confirmed and applied to the
    // program. False when a field failed or the change was declined.
    bool btnSalva_Click();
    // Restore: the page as last confirmed (read, OK, or taken by a command
    // that left or read it), not as the project was last written: a
    // description typed and taken by a command that then stopped elsewhere
    // stays the page's.
    void btnRipristina_Click();
    // The fp,el table picker and the CO2 factor button.
    void btnfpel_Click();
    void btnfem_Click();

    // --- Page state ------------------------------------------------------------
    void LeggiStato();
    void ScriviStato();
    PaginaGenerale& Stato() const { return stato_; }

    // The code of the chosen procedure (0 when none is chosen).
    int CodiceProcedura() const;
    // The procedure choice as the program takes it (ModuloC.ImpostaProcedura).
    SceltaProcedura Scelta() const;

    // --- Fields ------------------------------------------------------------------
    QLineEdit* txtDescrizioneProgetto = nullptr;
    SezioneComprimibile* gbVerificaFabbisogno = nullptr;
    ComboScelta* cboAmbitoIntervento = nullptr;
    ComboScelta* cboMetodoDiCalcolo = nullptr;
    ComboScelta* cboProcedura = nullptr;
    ComboScelta* cboRiferimentoVerificaEPi = nullptr;
    ComboScelta* cboClassificazioneEdificio = nullptr;
    QLabel* lblAltezzaLocale = nullptr;
    CasellaNumerica* txtAltezzaLocale = nullptr;
    ComboScelta* cboVerificaU = nullptr;
    ComboScelta* cboRiferimentoVerificaU = nullptr;
    QCheckBox* chkEdificioPubblico = nullptr;
    SezioneComprimibile* gbDatiAggiuntiviProcedura = nullptr;
    QCheckBox* chkCentroStorico = nullptr;
    QLabel* lblDestinazioneUsoEPacs = nullptr;
    ComboScelta* cboDestinazioneUsoEPacs = nullptr;
    QLabel* lblMoltiplicatoreEPacs = nullptr;
    CasellaNumerica* txtMoltiplicatoreEPacs = nullptr;
    SezioneComprimibile* gbFattoriConversione = nullptr;
    QLabel* lblFpel = nullptr;
    CasellaNumerica* txtFpel = nullptr;
    QToolButton* btnfpel = nullptr;
    QLabel* lblFem = nullptr;
    CasellaNumerica* txtFem = nullptr;
    QToolButton* btnfem = nullptr;
    SezioneComprimibile* gbInvolucro = nullptr;
    ComboScelta* cboOrigineSuperficie = nullptr;
    CasellaNumerica* txtSuperficie = nullptr;
    CasellaNumerica* txtVolumeLordo = nullptr;
    ComboScelta* cboOrigineSuperficieUtile = nullptr;
    CasellaNumerica* txtSuperficieUtile = nullptr;
    SezioneComprimibile* gbServiziEnergetici = nullptr;
    QCheckBox* chkACERisc = nullptr;
    QCheckBox* chkACERAff = nullptr;
    QCheckBox* ChkACEAcs = nullptr;
    QCheckBox* ChkACEIll = nullptr;

    // The fp,el table viewer.
    frmProspettoHTML* Prospetto = nullptr;

private:
    void CostruisciCampi();
    void RiempiListe();
    void ImpostaRegole();
    void SelezionaPredefinita(ComboScelta* lista);
    // Refills a reference list from Limiti/<ramo>/Limite[id_proc].
    void RiempiRiferimenti(ComboScelta* lista, const QString& ramo, int codice);
    void ProceduraCambiata();
    void ClassificazioneCambiata();
    void AdattaGruppoAggiuntivo();
    QList<QWidget*> CampiApply() const;

    PaginaGenerale& stato_;
};
