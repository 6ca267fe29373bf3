#pragma once
// The zone's DHW page ("Fabbisogno ACS", page 11 of the zones group): the
// list of the zone's hot-water needs, each with its daily volume of water Vw
// (UNI/TS 11300-2 5.2.1: dwellings by floor area, other uses by prospetto 13,
// or typed in), and four sections with the zone's own DHW sub-systems:
// emission, autonomous water heaters (prospetto 31), their distribution
// (prospetto 30 or typed) and their storage.
//
// The need entries are stored with "OK" into the page state's list. The
// sub-system fields are bound to the page state as they change; the state's
// reactions decide what a choice enables, clears or fills.

#include "input/ui/elenco_pagina.h"
#include "input/ui/pagina_input.h"

#include <QString>

#include <optional>

class CasellaNumerica;
class ComboScelta;
class GestoreElenco;
class GrigliaElementi;
class PannelloAttivita;
class Progetto;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class SezioneComprimibile;
class frmMarkup;
struct DatiFabbisognoACS;
struct PaginaACSQhw;

class frmACSQhw : public PaginaInput
{
    Q_OBJECT
public:
    frmACSQhw(ContestoApplicazione& contesto, PaginaACSQhw& stato, QWidget* parent = nullptr);
    ~frmACSQhw() override;

    // --- Tables ---------------------------------------------------------------------
    // Vw in whole litres a day: kind 0 dwellings (Su, units), 1 other uses
    // (Nu, activity), anything else 0; rounded with the program's rounding.
    static float CalcoloVolume(int calcoloPer, float suNu, int numU, int tipoAttivita);
    // The dwellings' coefficient a of Su.
    static float CoefficienteAbitazioni(float su);
    // The need per unit of an activity of prospetto 13; 0 outside the list.
    static float FabbisognoUnitarioAttivita(int tipoAttivita);
    // The unit text of an activity ("" outside the list).
    static QString UnitaAttivita(int tipoAttivita);
    // The efficiency of prospetto 31 for a type and version; nothing when the
    // table has no value for them.
    static std::optional<float> RendimentoProspetto31(int tipo, int versione);

    // --- Shared members -----------------------------------------------------------------
    // The sub-system fields checked in their order (never the entry list).
    bool Apply();
    void ResetForm();
    bool PBSalva_Click();
    void PBRipristina_Click();
    bool CompattaZoneVw();
    void VisualizzaGriglia();
    // The zone's data were read or reset: the list and the sections shown.
    void ZonaCaricata();
    void Prospetto_RitornaRisultato(QObject* NomeRisultato, const QString& risultato);
    void btnProspetto13_Click();
    void btnProspetto30_Click();
    void btnProspetto31_Click();
    // The sub-system fields into the page state (before the zone is written).
    void ScriviStato();

    PaginaACSQhw& Stato() const { return stato_; }
    GestoreElenco* Gestore() const { return gestore_; }

    // --- Controls ------------------------------------------------------------------
    QWidget* crnGriglia = nullptr;
    GrigliaElementi* rptZVolumeW = nullptr;
    PannelloAttivita* btnGrid = nullptr;
    QWidget* GboxVw = nullptr;
    QLineEdit* txtDescrizioneZVw = nullptr;
    SezioneComprimibile* TabCalcoloVw = nullptr;
    ComboScelta* cboACSCalcoloPer = nullptr;
    QWidget* crnAbitazione = nullptr;
    CasellaNumerica* TxtACSSu = nullptr;
    CasellaNumerica* txtNumUnita = nullptr;
    QWidget* crnAlbergo = nullptr;
    ComboScelta* cboACSTipoAttivita = nullptr;
    QToolButton* btnProspetto13 = nullptr;
    QLabel* LblNu = nullptr;
    CasellaNumerica* txtACSNumLetti = nullptr;
    QWidget* crnACSVolume = nullptr;
    CasellaNumerica* txtACSVw = nullptr;

    SezioneComprimibile* tabErogazione = nullptr;
    ComboScelta* cboACSOrigineDatiEtaEr = nullptr;
    CasellaNumerica* txtACSEtaErog = nullptr;

    SezioneComprimibile* TabGeneratore = nullptr;
    QCheckBox* chkGeneratore = nullptr;
    ComboScelta* cboOrigineDatiGn = nullptr;
    ComboScelta* cboTipoApparecchio = nullptr;
    ComboScelta* cboVersione = nullptr;
    QToolButton* btnProspetto31 = nullptr;
    QLabel* lblEtaGn = nullptr;
    CasellaNumerica* txtACSEtaGn = nullptr;

    SezioneComprimibile* TabDistribuzione = nullptr;
    ComboScelta* cboACSOrigineDatiDistribuzione = nullptr;
    QWidget* crnEtaD = nullptr;
    CasellaNumerica* txtEtaD = nullptr;
    QWidget* crnACSDistrSenzaRicircolo = nullptr;
    ComboScelta* cboTipologiaSistema = nullptr;
    CasellaNumerica* txtACSCoefficientePerdita = nullptr;
    QToolButton* btnProspetto30 = nullptr;
    CasellaNumerica* txtACSCoefficienteRecupero = nullptr;

    SezioneComprimibile* TabAccumulo = nullptr;
    QCheckBox* chkAccumulo = nullptr;
    ComboScelta* cboACSOrigineDatiAccumulo = nullptr;
    CasellaNumerica* txtACSQAcc = nullptr;
    QCheckBox* chkAmbienteRisc = nullptr;

    frmMarkup* Prospetto = nullptr;

private:
    void CostruisciCampi();
    void CostruisciSottosistemi();
    void CostruisciGriglia();
    void ImpostaReazioni();
    void ImpostaRegole();
    void MostraCalcoloPer(int indice);
    void AggiornaVw();
    void Mostra(const DatiFabbisognoACS& d);
    void PulisciDettaglio();
    void MemorizzaZonaVw(int r);
    // The sub-system controls shown from the page state.
    void MostraSottosistemi();
    void Modificato();

    PaginaACSQhw& stato_;
    ElencoPagina<DatiFabbisognoACS> elenco_;
    GestoreElenco* gestore_ = nullptr;
    bool caricamento_ = false;
};

frmACSQhw* CreaPaginaACSQhw(ContestoApplicazione& contesto, PaginaACSQhw& stato, QWidget* parent = nullptr);

// The page chained into the zone's "Acqua_Calda_Sanitaria": the fields into
// the state before a write, shown after a read or a reset, the list compacted
// with the page's grid, and Apply before a calculation.
void CollegaACSQhw(Progetto& progetto, frmACSQhw& pagina);
