#pragma once
// The ventilation page ("Ventilazione", page 1 of the zones group): the
// ventilation entries of the current zone in the element grid, and the detail
// panel that edits the focused entry. Save checks the panel, works out the
// entry's design air flow (by use, kind and air change, the UNI 10339 tables
// for the non-dwelling uses) and stores it with the derived flows and Hveadj
// into the page state, which the zone's "Ventilazione" section writes.
//
// What the panel shows follows mVentilazione::Disposizione of its four
// choices (use, kind, origin of the air change, origin of k): every combo
// reaction, and the loader, end by applying it, so the panel never depends on
// the order the choices were made in.

#include "input/ui/elenco_pagina.h"
#include "input/ui/pagina_input.h"

#include <QPointer>

#include <functional>

class CasellaNumerica;
class ComboScelta;
class GestoreElenco;
class GrigliaElementi;
class PannelloAttivita;
class QLabel;
class QLineEdit;
class QShowEvent;
class QToolButton;
class RiquadroSpuntabile;
class frmMarkup;
struct DatiZonaVentilazione;
struct PaginaVentilazione;

class frmVentilazione : public PaginaInput
{
    Q_OBJECT
public:
    frmVentilazione(ContestoApplicazione& contesto, PaginaVentilazione& stato, QWidget* parent = nullptr);
    ~frmVentilazione() override;

    // --- Set by the program -----------------------------------------------------
    // The season filter of the element lists ("<i> <e>" when not set).
    std::function<QString()> FiltroElementi;
    // The current zone's conditioned flag, read from the zone's page state
    // (true when not set: the ISO 13789 table stays off).
    std::function<bool()> ZonaClimatizzata;

    // --- Shared members -----------------------------------------------------------
    // Task item "Aggiungi": a blank entry appended and focused.
    void AggiungiRiga();
    // 0: the season filter applied again; other ids do nothing.
    void Action(int id) override;
    // A value picked in the ISO 13789 table: written into the target box.
    void Prospetto_RitornaRisultato(QObject* NomeRisultato, const QString& risultato);
    // Save: the checks, the design air flow, the store. False when refused.
    bool btnSalva_Click();
    // Restore: the focused entry loaded again.
    void btnRipristina_Click();
    // The panel's checks in their fixed order (one message at most).
    bool Apply();
    void EliminaRigaGriglia(int riga, int rigaFocalizzata);
    void AzzeraZonaVentilazione(int riga);
    void VisualizzaGriglia();
    bool CompattaZone();
    // The page back to one blank entry; the message pane emptied.
    void ResetForm();
    // The zone's entries were read (or reset): grid rebuilt, first row loaded.
    void ZonaCaricata();
    // The ISO 13789 button enabled for an unconditioned zone with a typed air change.
    void AggiornaPulsante13789();

    // The UNI 10339 look-up with the panel's use, room, area and volume: the
    // boxes are written; V n [m3/h], 0 when nothing was computed, -1 (after
    // its message) when the table has no value while it is the origin.
    float CalcolaRicambioAria(int percentuale);
    // The reduced outdoor air per person of a crowded room with the panel's
    // area and volume (0, focus on the empty box, when one of them is 0).
    float PortataAriaEffettiva(float q, float ns);
    // Sets the design air flow [m3/h]; false (nothing may be stored) when the
    // table gave no flow.
    bool CalcolaPortataProgetto();
    float PortataProgetto() const;
    // The night-ventilation box is ticked.
    bool VentilazioneNotturnaAttiva() const;
    void btnRicambioAria13789_Click();
    // The spin arrows of bve, k and the heat-recovery efficiency.
    void Freccia(CasellaNumerica* casella, bool su);

    PaginaVentilazione& Stato() const { return stato_; }
    GestoreElenco* Gestore() const { return gestore_; }

    // --- Controls ------------------------------------------------------------------
    QWidget* FrameGriglia = nullptr;
    GrigliaElementi* rptZonaVentilazione = nullptr;
    PannelloAttivita* btnGrid = nullptr;
    QWidget* FrameDatiElemento = nullptr;
    QLabel* lblZonaVentilazione = nullptr;
    QLineEdit* txtDescrizione = nullptr;
    ComboScelta* cmbDestinazioneUso = nullptr;
    ComboScelta* cmbTipoVentilazione = nullptr;
    CasellaNumerica* txtVolume = nullptr;
    CasellaNumerica* txtBve = nullptr;
    QWidget* UpDownBve = nullptr;
    QWidget* FrameRicambioAria = nullptr;
    ComboScelta* cmbOrigineDatoQve = nullptr;
    QWidget* crnAmbiente = nullptr;
    ComboScelta* cmbAmbiente = nullptr;
    QWidget* crnArea = nullptr;
    CasellaNumerica* txtArea = nullptr;
    QWidget* crnCalcoloEnergia = nullptr;
    QLabel* lblPortataAriaEsterna = nullptr;
    QLineEdit* txtQop = nullptr;
    QLineEdit* txtQos = nullptr;
    QLineEdit* txtIndiceAffollamento = nullptr;
    QWidget* crnTassoRicambio = nullptr;
    QLabel* lblRicambioAria = nullptr;
    CasellaNumerica* txtTassoRicambio = nullptr;
    QToolButton* btnRicambioAria13789 = nullptr;
    QWidget* FrameSempliceFlusso = nullptr;
    ComboScelta* cmbOrigineDatoK = nullptr;
    ComboScelta* cmbSistemaVentilazione = nullptr;
    CasellaNumerica* txtK = nullptr;
    QWidget* UpDownK = nullptr;
    RiquadroSpuntabile* FrameRecuperatore = nullptr;
    CasellaNumerica* txtRendimentoRecuperatore = nullptr;
    QWidget* UpDownRendRecuperatore = nullptr;
    RiquadroSpuntabile* FrameVentilazioneNotturna = nullptr;
    CasellaNumerica* txtRicambioAriaExtra = nullptr;

    // The page's ISO 13789 table picker.
    frmMarkup* Prospetto = nullptr;

    // Captions of the air-change label.
    static const QString DidascaliaRicambio;
    static const QString DidascaliaRicambioNaturale;
    static const QString DidascaliaQop;
    static const QString DidascaliaQope;
    // Refusal of night ventilation on an entry that counts for heating.
    static const QString MessaggioNotturnaRiscaldamento;

protected:
    // The zone's conditioned flag may have changed on the zone page meanwhile.
    void showEvent(QShowEvent* evento) override;

private:
    void CostruisciCampi();
    void CostruisciGriglia();
    // The panel's check at Save: the fields, night ventilation never ticked
    // for heating, then the design flow.
    bool ApplicaElemento();
    void ImpostaReazioni();
    void ImpostaRegole();
    QList<QWidget*> CampiApply() const;
    // Loads record r into the panel (the grid's focus moved, Restore).
    void CaricaElemento(int r);
    void AzzeraDettaglio();
    void SalvaVentilazione(int riga);
    void PulisciValoriProspetto();
    // The value effects of an origin choice (the room cleared, n preset...).
    void EffettiOrigine(int origine);
    // The panel shown and enabled as its four choices say.
    void ApplicaDisposizione();
    bool Caricamento() const { return caricamento_; }
    // The entry that Save stores into.
    int RecordCorrente() const;
    // The heating box of an entry with night ventilation is refused.
    void ControllaStagioni(int record);

    PaginaVentilazione& stato_;
    ElencoPagina<DatiZonaVentilazione> elenco_;
    GestoreElenco* gestore_ = nullptr;
    bool caricamento_ = false;
    bool disponendo_ = false;
    bool sostituzioneOrigini_ = false;
};

// Made by the program's page registry.
frmVentilazione* CreaPaginaVentilazione(ContestoApplicazione& contesto, PaginaVentilazione& stato,
                                        QWidget* parent = nullptr);
