#pragma once
// The zone general data page ("Generale", first page of the thermal-zone
// group): the current zone's name and rename, the conditioned switch, the
// cadastral sub-unit (procedure "2"), the use, the internal temperatures and
// the classification block of a zone certified on its own.
//
// The page edits the current zone's PaginaZoneGenerale: Save stores the
// controls into its record, LeggiDatiZonaGenerale shows the record, and
// every zone load (ZonaCaricata) shows the zone again. Edits not saved are
// saved through Save before a zone switch or any command that reads the
// project (the page kit's rule); Restore discards them. The change rules of the
// choices are the page state's reactions, run on a working copy of the
// record, so the page and the readers follow one set of rules.

#include "input/ui/pagina_input.h"

#include "document/pagine/pagina_zone_generale.h"

#include <functional>

class CasellaNumerica;
class ComboScelta;
class Progetto;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class RiquadroSpuntabile;
class SezioneComprimibile;
struct PaginaGenerale;

class frmZoneGenerale : public PaginaInput
{
    Q_OBJECT
public:
    frmZoneGenerale(Progetto& progetto, QWidget* parent = nullptr);
    ~frmZoneGenerale() override;

    // --- Public members ----------------------------------------------------------
    // Shows or hides the sub-unit block (procedure "2"), whatever the
    // conditioned box says.
    void MostraSubalterni(bool mostra);
    // The record shown in the controls, in the order of the change rules.
    void LeggiDatiZonaGenerale();
    // Save: the checks, then the controls into the record. False when a field failed.
    bool btnSalva_Click();
    // Rename of the current zone through the input box.
    void btnRinominaZona_Click();
    // The new-zone page; the record back to its blank values.
    void ResetForm();
    // The checks in the page's order; stores nothing.
    bool Apply();
    // Restore: the last saved record and the current zone's name.
    void btnRipristina_Click();
    // The page after a zone load or reset: a blank record shows the new-zone
    // page, any other the zone's data.
    void ZonaCaricata();
    // The sub-unit picker toggled.
    void btnSub_Click();
    // A sub-unit chosen in the picker (ignored while the picker is hidden).
    void UcRitornaValore(const QString& codice, const QString& descrizione);

    PaginaZoneGenerale& Stato() const;

    // --- Hooks of the main window ---------------------------------------------------
    // The input box: title, prompt, longest text, proposed text in and typed
    // text out; true when closed with OK. Unset: the rename does nothing.
    std::function<bool(const QString& titolo, const QString& prompt, int lunghezza, QString& testo)> InputBox;
    // The confirmation of the conditioned switch: the id of the pressed
    // button (1 Ok, 13 Annulla). Unset: the context's dialog.
    std::function<qint16(const QString& markup)> ChiediConferma;
    // The five zone sections of a conditioned zone (ribbon and tabs) on or off.
    std::function<void(bool climatizzata)> AbilitaSezioniZona;
    // The general page's data as its controls stand (unset: the project's state).
    std::function<PaginaGenerale()> DatiGenerale;
    // After Save: the ventilation page's ISO 13789 button follows the zone.
    std::function<void(bool climatizzata)> DopoSalvataggio;

    // --- Fields ---------------------------------------------------------------------
    QLineEdit* txtDescrizioneZona = nullptr;
    QPushButton* btnRinominaZona = nullptr;
    QCheckBox* ckZonaClimatizzata = nullptr;
    QWidget* crnSubalterni = nullptr;
    QLineEdit* txtsubalterno = nullptr;
    QToolButton* btnSub = nullptr;
    QTreeWidget* ucReport = nullptr;
    QWidget* crnDestinazioneUso = nullptr;
    ComboScelta* cmbDestinazioneUso = nullptr;
    SezioneComprimibile* frameTempInterna = nullptr;
    QGroupBox* FrameInvernale = nullptr;
    ComboScelta* cmbOrigineTempInvernale = nullptr;
    CasellaNumerica* txtTempInvernale = nullptr;
    QGroupBox* FramePlus1 = nullptr;
    ComboScelta* cmbOrigineTempEstiva = nullptr;
    CasellaNumerica* txtTempEstiva = nullptr;
    RiquadroSpuntabile* FrameClassificazione = nullptr;
    ComboScelta* cboTipoVerifica = nullptr;
    QWidget* crnAltezzaLocale = nullptr;
    CasellaNumerica* txtAltezzaLocale = nullptr;
    SezioneComprimibile* gbInvolucro = nullptr;
    CasellaNumerica* txtVolumeLordo = nullptr;
    QGroupBox* gbSuperficie = nullptr;
    ComboScelta* cboOrigineSuperficie = nullptr;
    CasellaNumerica* txtSuperficie = nullptr;
    QGroupBox* gbSuperficieUtile = nullptr;
    ComboScelta* cboOrigineSuperficieUtile = nullptr;
    CasellaNumerica* txtSuperficieUtile = nullptr;
    SezioneComprimibile* gbRipartizione = nullptr;
    ComboScelta* cboRipartizione = nullptr;
    CasellaNumerica* txtMillesimi = nullptr;
    SezioneComprimibile* gbServizi = nullptr;
    QCheckBox* chkACERisc = nullptr;
    QCheckBox* chkACERAff = nullptr;
    QCheckBox* ChkACEAcs = nullptr;
    QCheckBox* ChkACEIll = nullptr;
    SezioneComprimibile* GBoxQhw = nullptr;
    CasellaNumerica* txtACSMassaH2O = nullptr;
    CasellaNumerica* txtACSCaloreSpecH2O = nullptr;
    CasellaNumerica* txtACSTempErogazione = nullptr;
    CasellaNumerica* txtACSTempIngresso = nullptr;

protected:
    // Escape on the picker abandons the choice.
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void MostraCostantiACS();
    void CostruisciCampi();
    void ImpostaRegole();
    void RiempiListe();
    QList<QWidget*> CampiVerifica() const;
    // The controls copied into a record (by Save, and into the working copy
    // before a change rule runs).
    void ControlliInRecord(DatiGeneraliZona& d) const;
    // What the boxes gave right after the record was shown or stored: an
    // edit is a difference from it, not from the stored record, which a
    // box may show in its own way (a list left empty while the frame is off).
    // Only the boxes are compared: both start from a blank record, so the
    // stored values no box shows never count as an edit.
    DatiGeneraliZona ValoriDelleCaselle() const;
    void FissaMostrato() { mostrato_ = ValoriDelleCaselle(); }
    DatiGeneraliZona mostrato_;
    QString CodiceProcedura() const;
    PaginaGenerale Generale() const;
    // The conditioned switch: `chiedi` asks before unticking.
    void ckZonaClimatizzata_Click(bool chiedi);
    // The change rules of the choices, run on the working copy.
    void DestinazioneCambiata(int indice);
    void OrigineInvernaleCambiata(int indice);
    void OrigineEstivaCambiata(int indice);
    void TipoVerificaCambiato(int indice);
    void OrigineSuperficieCambiata(int indice);
    void OrigineSuperficieUtileCambiata(int indice);
    void RipartizioneCambiata(int indice);
    void ClassificazioneCambiata(bool classificata);
    void NascondiSelettore();

    Progetto& progetto_;
    // The working copy the change rules run on.
    PaginaZoneGenerale lavoro_;
    // Set while the page shows a record: the conditioned box asks nothing.
    bool caricamento_ = false;
};
