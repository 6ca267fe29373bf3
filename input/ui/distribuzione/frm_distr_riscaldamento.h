#pragma once
// The heating and cooling distribution page ("Tubazioni", page 0 of the plant
// group): the building's distribution sections in the element grid and the
// detail panel that edits the focused one. The efficiency of a section comes
// from the UNI/TS 11300-2 prospetti 21 and 22 (cooling: the two choices of
// UNI/TS 11300-3 prospetto A.9), from the Appendix A pipe panel, or is typed;
// the pumps and fans of the section are described below it.
//
// The list is the project's (not a zone's): the page edits the project's
// PaginaDistrRiscaldamento; OK stores the panel into the focused section,
// the project writer takes the list from there.

#include "document/pagine/impianto_distribuzione.h"
#include "input/ui/elenco_pagina.h"
#include "input/ui/pagina_input.h"

#include <array>
#include <functional>

class CasellaNumerica;
class ComboScelta;
class GestoreElenco;
class GrigliaElementi;
class PannelloAttivita;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class SezioneComprimibile;
class frmAppendiceA;
class frmMarkup;
class ucCalcoloWpo;

class frmDistrRiscaldamento : public PaginaInput
{
    Q_OBJECT
public:
    frmDistrRiscaldamento(ContestoApplicazione& contesto, PaginaDistrRiscaldamento& stato, QWidget* parent = nullptr);
    ~frmDistrRiscaldamento() override;

    // --- Set by the program -----------------------------------------------------
    // The current zone's conditioned flag (true when not set).
    std::function<bool()> ZonaClimatizzata;
    // Whether the zone has the cooling service: without it the cooling
    // distribution data are not asked for (unset: they are).
    std::function<bool()> ZonaRaffrescata;

    // --- Shared members -----------------------------------------------------------
    // Before a calculation: a warning when a conditioned zone has no section. True.
    bool Apply();
    // The page emptied to one blank section.
    void ResetForm();
    // OK: the page's checks, the Appendix A computation, then the panel
    // stored into the focused section. False when something was refused.
    bool PBSalva_Click();
    // "Ripristina": the focused section shown again as stored.
    void PBRipristina_Click();
    // "Applica": the checks and, with the Appendix A method, the pipe
    // transmittance computed into the panel (nothing stored).
    bool PBApplica_Click();
    bool CompattaZoneD();
    void EliminaRigaGriglia(int riga);
    void VisualizzaGriglia();
    // The list was read or reduced from outside: grid rebuilt, row 0 shown.
    void ElencoCaricato();
    // The procedure's switch of "Aggiungi"/"Duplica".
    void AbilitaAggiungiDuplica(bool disponibili);

    // Prospetto 21 with the prospetto 22 correction, from the list positions
    // (-1 none) of plant type, riser distribution, insulation, floors class
    // and typology. 0 for the choices the table does not cover.
    static float CalcolaEtaDProspetto21(int tipoImpianto, int tipoDistribuzione, int isolamento, int numeroPiani,
                                        int tipologia);

    // A row picked in a table: "insulation[?vlx?distribution]?vlx?floors"
    // (prospetto 21), "floors?vlx?network" (A.9), a typology (22).
    void Prospetto_RitornaRisultato(QObject* NomeRisultato, const QString& risultato);
    void btnProspetto21_Click();
    void btnProspetto22_Click();
    void btnProspettoA9_Click();

    // The field checker (true when the field is rejected) and the page's
    // walk over every field, the Appendix A panel and the pump control.
    bool ValidateField(QWidget* campo);
    bool ValidaPagina();
    // TxtEtaD21 from the current prospetto 21 choices; the section's own
    // value while they are the ones it was shown with.
    void AggiornaEtaD21();
    // The prospetto 21 choices of the lists, in the order AggiornaEtaD21 reads them.
    std::array<int, 5> Scelte21() const;

    PaginaDistrRiscaldamento& Stato() const { return stato_; }
    GestoreElenco* Gestore() const { return gestore_; }

    // --- Controls ------------------------------------------------------------------
    QWidget* crnGriglia = nullptr;
    GrigliaElementi* rptZDistribuzione = nullptr;
    PannelloAttivita* btnGrid = nullptr;
    QWidget* GBoxDistribuzione = nullptr;
    QWidget* crnGeneraleDist = nullptr;
    QLineEdit* txtDescrizioneZonaDist = nullptr;
    ComboScelta* cboInvEst = nullptr;
    ComboScelta* cboMetodoCalcolo = nullptr;
    QCheckBox* chkCP = nullptr;

    SezioneComprimibile* TabDistribuzione = nullptr;
    QWidget* TabCalcoloDist = nullptr;
    QWidget* crnProspetto21 = nullptr;
    QWidget* GBoxP21 = nullptr;
    QLabel* lblProspetto21 = nullptr;
    ComboScelta* cboTipoImp = nullptr;
    ComboScelta* cboTipoIsolamento = nullptr;
    ComboScelta* cboNumPiani = nullptr;
    ComboScelta* cboTipoDistribuzione = nullptr;
    ComboScelta* cboTipologiaimp = nullptr;
    QLineEdit* TxtEtaD21 = nullptr;
    QToolButton* btnProspetto21 = nullptr;
    QToolButton* btnProspetto22 = nullptr;
    QWidget* GBoxPA9 = nullptr;
    QLabel* lblProspettoA9 = nullptr;
    ComboScelta* cboNumPianiE = nullptr;
    ComboScelta* cboTipoDistribuzioneE = nullptr;
    QToolButton* btnProspettoA9 = nullptr;
    frmAppendiceA* frmAppA = nullptr;
    QWidget* crnEtaD = nullptr;
    QWidget* GBoxEtaDRisc = nullptr;
    CasellaNumerica* TxtEtaD = nullptr;
    QWidget* GBoxEtaDRaff = nullptr;
    CasellaNumerica* txtEtadE = nullptr;

    SezioneComprimibile* TabAusiliari = nullptr;
    SezioneComprimibile* TabWpo = nullptr;
    QWidget* crnWpo = nullptr;
    QCheckBox* chkPompe = nullptr;
    ComboScelta* cboFunzionamentoPompa = nullptr;
    ComboScelta* cboFvPompa = nullptr;
    QTabWidget* TabCalcoloWpo = nullptr;
    ucCalcoloWpo* ucCalcoloWpoDist = nullptr;
    SezioneComprimibile* TabWvn = nullptr;
    QWidget* crnWvnBase = nullptr;
    QCheckBox* chkVent = nullptr;
    ComboScelta* cboFunzionamentoElettroventilatore = nullptr;
    ComboScelta* cboFvVentilatore = nullptr;
    QTabWidget* TabCalcoloWvn = nullptr;
    QWidget* GBoxWvn = nullptr;
    ComboScelta* cboOrigineDatiWvn = nullptr;
    QWidget* crnCalcoloWvn = nullptr;
    ComboScelta* cboTipoCalcoloWvn = nullptr;
    QWidget* crnWvnConRendimento = nullptr;
    CasellaNumerica* txtPortataAria = nullptr;
    CasellaNumerica* txtPressioneTotale = nullptr;
    CasellaNumerica* txtRendimentoElettroventilatore = nullptr;
    QWidget* crnWvnSenzaRendimento = nullptr;
    ComboScelta* cboTipoVentilatore = nullptr;
    CasellaNumerica* txtCorrenteAss = nullptr;
    CasellaNumerica* txtTensione = nullptr;
    CasellaNumerica* txtCosFi = nullptr;
    QWidget* crnWvn = nullptr;
    CasellaNumerica* TxtWvn = nullptr;

    QPushButton* PBApplica = nullptr;
    frmMarkup* Prospetto = nullptr;

    static const QString MessaggioNessunTratto;
    static const QString MessaggioTipoImpianto;

private:
    void CostruisciCampi();
    void CostruisciEfficienza(QWidget* corpo);
    void CostruisciAusiliari(QWidget* corpo);
    void CostruisciGriglia();
    void ImpostaReazioni();
    void ImpostaRegole();
    void MetodoCambiato();
    void DisponiRiquadriInvEst();
    void TipoImpiantoCambiato(int tipo);
    void AbilitaPompe(bool attive);
    void AbilitaVentilatori(bool attivi);
    void OrigineWvnCambiata(int origine);
    void TipoCalcoloWvnCambiato(int tipo);
    void CaricaTratto(int r);
    void AggiornaDuplica(const QString& descrizione);
    void MostraRecord(const DatiDistribuzioneZona& d);
    void PulisciDettaglio();
    void SalvaTratto(int r);
    // The Appendix A panel computed into appA_ (the Appendix A method only).
    bool PreparaAppendiceA();
    QString Metodo() const;

    PaginaDistrRiscaldamento& stato_;
    ElencoPagina<DatiDistribuzioneZona> elenco_;
    GestoreElenco* gestore_ = nullptr;
    DatiAppendiceA appA_{};
    // The prospetto 21 choices the section was shown with, and its value.
    std::array<int, 5> scelte21Mostrate_{-1, -1, -1, -1, -1};
    float valore21Mostrato_ = 0.0f;
    bool caricamento_ = false;
};

// Made by the program's page registry.
frmDistrRiscaldamento* CreaPaginaDistrRiscaldamento(ContestoApplicazione& contesto, PaginaDistrRiscaldamento& stato,
                                                    QWidget* parent = nullptr);

class Progetto;

// The page chained into the project's "Distribuzione" section: the list is
// compacted (grid included) before it is written, shown again after it was
// read or reset, and the page's Apply runs before a calculation.
void CollegaDistribuzione(Progetto& progetto, frmDistrRiscaldamento& pagina);
