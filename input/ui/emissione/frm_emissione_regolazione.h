#pragma once
// The emission and regulation page ("Emissione/Regolazione", page 3 of the
// zones group): the emission and regulation sub-systems of the current zone in
// the element grid, and the detail panel that edits the focused one. The
// emission efficiency is worked out by the calculation from the choices kept
// here ("CALC") unless typed; the regulation efficiency is shown from the
// regulation table for the regulator types that have one, "CALC" for the two
// that the calculation works out monthly, or typed.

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
class QToolButton;
class SezioneComprimibile;
class frmMarkup;
struct DatiSottosistemaER;
struct PaginaEmissioneRegolazione;

class frmEmissioneRegolazione : public PaginaInput
{
    Q_OBJECT
public:
    frmEmissioneRegolazione(ContestoApplicazione& contesto, PaginaEmissioneRegolazione& stato,
                            QWidget* parent = nullptr);
    ~frmEmissioneRegolazione() override;

    // --- Set by the program -----------------------------------------------------
    // The season filter of the element lists ("<i> <e>" when not set).
    std::function<QString()> FiltroElementi;
    // The current zone's conditioned flag (true when not set).
    std::function<bool()> ZonaClimatizzata;

    // --- Shared members -----------------------------------------------------------
    // Before a calculation: the warning for a conditioned zone without
    // sub-systems. Always true.
    bool Apply();
    void ResetForm();
    // The procedure's switch of "Aggiungi"/"Duplica" (off under the Lombardy procedure).
    void AbilitaAggiungiDuplica(bool disponibili);
    // Save: the full check, then the panel stored into the focused entry.
    bool PBSalva_Click();
    // Restore: the focused entry loaded again.
    void PBRipristina_Click();
    bool CompattaZoneER();
    void EliminaRigaGriglia(int riga, int rigaFocalizzata);
    void VisualizzaGriglia();
    void AzzeraZonaER(int riga);
    // 0: the season filter applied again; other ids do nothing.
    void Action(int id) override;
    // The zone's entries were read (or reset): grid rebuilt, row 0 loaded.
    void ZonaCaricata();

    // The regulation table: room height [m] and the list positions of
    // terminal, panel type, regulation type and characteristic (-1 none).
    // 0 when the choices lead to no table value.
    static float CalcoloRendimentoRegolazione(float altezza, int terminale, int pannelli, int regolazione,
                                              int caratteristica);
    // A row picked in a table: a terminal, a regulator pair "type?vlx?characteristic"
    // or the electric needs in W. A position outside its list is ignored.
    void Prospetto_RitornaRisultato(QObject* NomeRisultato, const QString& risultato);

    // The field checker (true when the field is rejected) and the full check
    // of the panel (true when every enabled field passes).
    bool ValidaCampo(QWidget* campo);
    bool ValidaDettaglio();
    // The regulation box from the current choices (regulation origin: table).
    void AggiornaRendimentoRegolazione();
    // The terminal list of a room height; nothing selected afterwards.
    void CaricaTerminali(float altezza);
    void MostraAusiliari(bool mostra);
    bool AusiliariPresenti() const { return ausiliariPresenti_; }

    void btnProspetto17_Click();
    void btnProspetto20_Click();
    void btnProspetto25_Click();

    PaginaEmissioneRegolazione& Stato() const { return stato_; }
    GestoreElenco* Gestore() const { return gestore_; }

    // --- Controls ------------------------------------------------------------------
    QWidget* crnGriglia = nullptr;
    GrigliaElementi* rptZEmissReg = nullptr;
    PannelloAttivita* btnGrid = nullptr;
    QWidget* GBoxEmissReg = nullptr;
    QLineEdit* txtDescrizioneZ = nullptr;
    CasellaNumerica* txtVolumeLordo = nullptr;
    CasellaNumerica* txtAltezzaLocale = nullptr;
    CasellaNumerica* txtPotenzaTotaleTerminali = nullptr;
    ComboScelta* cboOrigineDatiCaricoTermico = nullptr;

    SezioneComprimibile* TabEtaEmissione = nullptr;
    QWidget* GBoxEtaE = nullptr;
    ComboScelta* cboTipoCalcoloEmissione = nullptr;
    QWidget* crnCalcoloEtaE = nullptr;
    ComboScelta* cboTipoTerminali = nullptr;
    QToolButton* btnProspetto17 = nullptr;
    QWidget* crnTipoPannelli = nullptr;
    ComboScelta* cboTipoPannelli = nullptr;
    QWidget* GBoxCorrezioni = nullptr;
    QCheckBox* chkCorrezioni[3] = {nullptr, nullptr, nullptr};
    QWidget* crnEtaE = nullptr;
    CasellaNumerica* txtEtaE = nullptr;
    QWidget* GBoxQAUXE = nullptr;
    ComboScelta* CboTipoCalcoloQauxE = nullptr;
    CasellaNumerica* txtWvnE = nullptr;
    QToolButton* btnProspetto25 = nullptr;
    ComboScelta* cboFunzVentilatore = nullptr;

    SezioneComprimibile* TabEtaRegolazione = nullptr;
    QWidget* GBoxEtaRg = nullptr;
    ComboScelta* cboTipoCalcoloRegolazione = nullptr;
    ComboScelta* cboTipoRegolazione = nullptr;
    QToolButton* btnProspetto20 = nullptr;
    ComboScelta* cboCaratteristicheReg = nullptr;
    CasellaNumerica* txtEtaRg = nullptr;

    // The page's table picker.
    frmMarkup* Prospetto = nullptr;

    static const QString MessaggioNessunSottosistema;

private:
    void CostruisciCampi();
    void CostruisciGriglia();
    void ImpostaReazioni();
    void ImpostaRegole();
    // Shows, hides and enables the emission rows by height, terminal and origin.
    void DisponiBloccoCalcolo();
    bool Alto() const;
    void CaricaSottosistema(int r);
    // The table of the terminals' electric needs is among the installed ones.
    bool ProspettoAusiliariInstallato() const;
    void PulisciDettaglio();
    void SalvaSottosistema(int r);

    PaginaEmissioneRegolazione& stato_;
    ElencoPagina<DatiSottosistemaER> elenco_;
    GestoreElenco* gestore_ = nullptr;
    bool ausiliariPresenti_ = false;
    bool verificaCompleta_ = false;
    bool caricamento_ = false;
    // The terminal chosen in the list of low rooms [0] and of high rooms [1]
    // when a height being typed switched lists: typing back into the same
    // list (Backspace, then the digit again), or the old height typed back
    // over one the check refused, gives the choice back. Forgotten when the
    // height field is left with a height its check takes or a record is shown.
    std::array<int, 2> terminaleLasciato_{-1, -1};
};

// Made by the program's page registry.
frmEmissioneRegolazione* CreaPaginaEmissioneRegolazione(ContestoApplicazione& contesto,
                                                        PaginaEmissioneRegolazione& stato, QWidget* parent = nullptr);
