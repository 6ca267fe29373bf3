#pragma once
// The DHW distribution page ("Distribuzione", page 3 of the plant group): the
// building's hot-water network as a list of sections. A section on a
// recirculation ring is described by its pipes (the Appendix A panel); a
// section without recirculation by the loss and recovery coefficients of
// prospetto 30. Each section may have circulation pumps (kind and Wpo).
//
// The list belongs to the project, not to a zone. The detail panel edits the
// focused section; "OK" stores it, "Ripristina" or another row drops the
// edits. Apply checks nothing: the calculation uses what was last stored.

#include "input/ui/elenco_pagina.h"
#include "input/ui/pagina_input.h"


class CasellaNumerica;
class ComboScelta;
class GestoreElenco;
class GrigliaElementi;
class PannelloAttivita;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class SezioneComprimibile;
class frmAppendiceA;
class frmMarkup;
class ucCalcoloWpo;
struct DatiDistribuzioneACS;
struct PaginaACSDistribuzione;

class frmACSDistribuzione : public PaginaInput
{
    Q_OBJECT
public:
    frmACSDistribuzione(ContestoApplicazione& contesto, PaginaACSDistribuzione& stato, QWidget* parent = nullptr);
    ~frmACSDistribuzione() override;

    // True at once: the sections are used as last stored with "OK".
    bool Apply();
    // The detail cleared and the list emptied to one blank section.
    void ResetForm();
    // Blank sections dropped, grid rebuilt, row 0 focused; true.
    bool CompattaZoneDist();
    // Every grid row rewritten from the list.
    void VisualizzaGriglia();
    // The list was read or reset from the project: grid rebuilt, row 0 loaded.
    void ListaCaricata();

    // OK: the checks, then the panel stored into the focused section.
    bool PBSalva_Click();
    // Ripristina: the focused section loaded again.
    void PBRipristina_Click();
    // Applica (Appendix A only): the checks and the transmittances shown,
    // nothing stored.
    bool PBApplica_Click();
    void btnProspetto30_Click();
    // A picked row of prospetto 30: "type?vlx?loss?vlx?recovery".
    void Prospetto_RitornaRisultato(QObject* NomeRisultato, const QString& risultato);

    // The page's check (true when valid) and one field's check (true when invalid).
    bool ValidaPagina();
    bool VerificaCampo(QWidget* campo);

    PaginaACSDistribuzione& Stato() const { return stato_; }
    GestoreElenco* Gestore() const { return gestore_; }

    // --- Controls ------------------------------------------------------------------
    QWidget* crnGriglia = nullptr;
    GrigliaElementi* rptZDistribuzione = nullptr;
    PannelloAttivita* btnGrid = nullptr;
    QWidget* GBoxDistribuzione = nullptr;
    QWidget* crnACSDistribuzione = nullptr;
    QLineEdit* txtACSDescrizioneD = nullptr;
    ComboScelta* cboMetodoCalcolo = nullptr;
    QCheckBox* chkRicircolo = nullptr;
    SezioneComprimibile* TabACSDistrRicircolo = nullptr;
    QWidget* TabCalcoloDist = nullptr;
    frmAppendiceA* frmAppAACS = nullptr;
    QWidget* crnACSDistrSenzaRicircolo = nullptr;
    ComboScelta* cboTipologiaSistema = nullptr;
    CasellaNumerica* txtACSCoefficientePerdita = nullptr;
    QToolButton* btnProspetto30 = nullptr;
    CasellaNumerica* txtACSCoefficienteRecupero = nullptr;
    SezioneComprimibile* TabAusiliari = nullptr;
    QWidget* crnWpo = nullptr;
    QCheckBox* chkPompe = nullptr;
    ComboScelta* cboFvPompa = nullptr;
    SezioneComprimibile* TabACSCalcoloWpo = nullptr;
    ucCalcoloWpo* ucCalcoloWpoACS = nullptr;
    QPushButton* PBApplica = nullptr;
    frmMarkup* Prospetto = nullptr;

    static const QString TitoloProspetto30;

private:
    void CostruisciCampi();
    void CostruisciGriglia();
    void ImpostaRegole();
    void MetodoCambiato(int indice);
    void TipologiaCambiata(int indice);
    void AbilitaAusiliari(bool presenti);
    void CaricaTratto(int r);
    void Mostra(const DatiDistribuzioneACS& d);
    void PulisciDettaglio();
    void SalvaTratto(int r);
    // The Appendix A checks and transmittances (method 0); true otherwise.
    bool ApplicaTratto();
    void Modificato();

    PaginaACSDistribuzione& stato_;
    ElencoPagina<DatiDistribuzioneACS> elenco_;
    GestoreElenco* gestore_ = nullptr;
    bool caricamento_ = false;
};

frmACSDistribuzione* CreaPaginaACSDistribuzione(ContestoApplicazione& contesto, PaginaACSDistribuzione& stato,
                                                QWidget* parent = nullptr);

class Progetto;
// The page chained into the building's "Acqua_Calda_Sanitaria": the list
// compacted and shown again around a write, shown after a read or a reset,
// and Apply run first among the section's applies.
void CollegaACSDistribuzione(Progetto& progetto, frmACSDistribuzione& pagina);
