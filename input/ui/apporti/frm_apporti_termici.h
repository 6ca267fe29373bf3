#pragma once
// The internal gains page ("Apporti termici interni", page 2 of the zone
// group): the gain entries of the current zone, each a described part of the
// zone with its origin of the data, building use, gains per m², number of
// units, useful floor area and the internal gains Φint it gives.
//
// The page edits the zone's PaginaApportiTermici: record i is grid row i. The
// list mechanics are the kit's GestoreElenco; the rules that compute Φint,
// enable the gains fields and open the standard tables are
// mApportiInterni's, called on the panel's texts.
//
// Hosting (see CollegaApportiTermici): the zone section's reader, reset and
// compaction refresh the page; the main window's season filter reaches it
// through Action(0) and the procedure switch through AbilitaAggiungiDuplica.

#include "input/ui/elenco_pagina.h"
#include "input/ui/pagina_input.h"

#include "document/pagine/apporti_interni.h"

#include <QString>

#include <functional>
#include <vector>

class CasellaNumerica;
class ComboScelta;
class GestoreElenco;
class GrigliaElementi;
class PannelloAttivita;
class Progetto;
class QLabel;
class QLineEdit;
class QToolButton;
class SezioneComprimibile;
class frmMarkup;
struct DatiApporto;
struct PaginaApportiTermici;

class frmApportiTermici : public PaginaInput
{
    Q_OBJECT
public:
    frmApportiTermici(ContestoApplicazione& contesto, PaginaApportiTermici& stato, QWidget* parent = nullptr);
    ~frmApportiTermici() override;

    // --- Members other parts of the program call ------------------------------
    // The new-project state: panel cleared, one blank entry.
    void ResetForm();
    // A value picked in a standard table, for the field that asked for it.
    void Prospetto_RitornaRisultato(QObject* destinazione, const QString& valore);
    // Save: the panel checked, Φint computed, the entry stored. False when a
    // check failed (its message is posted).
    bool btnSalva_Click();
    // Restore: the focused entry as last saved.
    void btnRipristina_Click();
    // The grid rebuilt from the records (after a reader filled them), row 0 focused.
    void VisualizzaGriglia();
    void EliminaRigaGriglia(int record, int riga);
    void AzzeraZonaApportiTermici(int riga);
    // The panel checked in the page's order; True when valid.
    bool Apply();
    // Blank entries dropped; True.
    bool CompattaZone();
    // Id 0: the season filter of the main window.
    void Action(int id) override;
    // Items "Aggiungi" and "Duplica" (off under the Lombardy procedure).
    void AbilitaAggiungiDuplica(bool disponibili);

    // The picker buttons.
    void btnProspettoGlobali_Click();
    void btnProspettoOccupanti_Click();
    void btnProspettoApparechiature_Click();

    // The rules of the panel, on its fields.
    void CalcolaApportiInterni();
    void ApplicaDestinazioneUso();

    // The season filter text ("<i>", "<e>", "<i> <e>", "<>"); "<i> <e>" without it.
    std::function<QString()> FiltroElementi;

    PaginaApportiTermici& Stato() const { return stato_; }
    GestoreElenco& Gestore() const { return *gestore_; }

    // --- Controls ----------------------------------------------------------------
    QWidget* FrameGriglia = nullptr;
    GrigliaElementi* rptApportiTermici = nullptr;
    PannelloAttivita* btnGrid = nullptr;
    SezioneComprimibile* FrameApportiTermici = nullptr;
    QLineEdit* txtDescrizione = nullptr;
    ComboScelta* cmbOrigineDati = nullptr;
    ComboScelta* cmbDestinazioneUso = nullptr;
    QWidget* crnApporti = nullptr;
    QWidget* CrnApportiGlobali = nullptr;
    CasellaNumerica* txtApportiGlobali = nullptr;
    QToolButton* btnProspettoGlobali = nullptr;
    QWidget* CrnApportiOccupanti = nullptr;
    CasellaNumerica* txtApportiOccupanti = nullptr;
    QToolButton* btnProspettoOccupanti = nullptr;
    QWidget* crnApportiApparecchiature = nullptr;
    CasellaNumerica* txtApportiApparecchiature = nullptr;
    QToolButton* btnProspettoApparechiature = nullptr;
    CasellaNumerica* txtNumUnita = nullptr;
    QWidget* UD1 = nullptr;
    QToolButton* UD1Su = nullptr;
    QToolButton* UD1Giu = nullptr;
    CasellaNumerica* txtArea = nullptr;
    QLabel* lblApportiInterni = nullptr;
    QLineEdit* txtApportiInterni = nullptr;

    // The standard-table picker.
    frmMarkup* Prospetto = nullptr;

private:
    void CostruisciGriglia();
    void CostruisciDettaglio();
    void ImpostaRegole();
    void CaricaElemento(int r);
    void AzzeraDettaglio();
    void SalvaApporto(int r);
    void LeggiCampi();
    void ScriviCampi();
    void PassoUD1(int passo);
    QList<QWidget*> CampiVerifica() const;

    PaginaApportiTermici& stato_;
    ElencoPagina<DatiApporto> elenco_;
    GestoreElenco* gestore_ = nullptr;
    mApportiInterni::CampiApporto campi_;
    // The records before a list command or a season tick: a command that
    // changed them marks the project modified.
    std::vector<DatiApporto> prima_;
};

// Ties the page to the project: the zone section's reader, reset and
// compaction refresh it, the season filter is the project's, and Save, list
// commands and season ticks mark the project modified.
void CollegaApportiTermici(Progetto& progetto, frmApportiTermici& pagina);
