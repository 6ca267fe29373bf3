#pragma once
// The storage pages of the plant group: the heating storage ("Accumulo",
// frmRiscAccumulo), the DHW storage ("Accumulo", frmACSAccumulo) and the
// solar storage ("Accumulo solare", frmRiscAccumuloSolare). Each says whether
// there is a tank outside the generator and how its losses are found: from
// the storage-loss control (UNI/TS 11300-2 6.9.3 formula 31) or as typed
// hourly losses. The solar instance is always present, computed, in an
// unheated room.
//
// The page edits a PaginaAccumulo (the project's page state): LeggiStato
// shows it, ScriviStato stores the fields into it (OK when the check passes,
// Apply, before the project is written).

#include "document/pagine/impianto_accumulo.h"
#include "input/ui/pagina_input.h"

#include <functional>

class CasellaNumerica;
class ComboScelta;
class QCheckBox;
class QTabWidget;
class RiquadroSpuntabile;
class ucCalcoloAccumulo;

class frmAccumulo : public PaginaInput
{
    Q_OBJECT
public:
    frmAccumulo(ContestoApplicazione& contesto, PaginaAccumulo& stato, QWidget* parent = nullptr);

    PaginaAccumulo::Ambito Ambito() const { return stato_.Tipo; }
    PaginaAccumulo& Stato() const { return stato_; }

    // True when the page is usable: at once with no storage; otherwise the
    // page's check, and then its fields go into the page state.
    bool Apply();
    // True when every field is valid (the first failure posts its message).
    bool ValidateForm();
    // The page state reset and shown: origin 0, control cleared, box
    // unticked, no Qls, storage off (the solar instance stays on with its
    // fixed choices).
    void ResetForm();
    // OK: the check; the page state is written only when it passes.
    bool btnSalva_Click();
    // Ripristina: the page as last confirmed (PaginaInput::TieniConfermato).
    void btnRipristina_Click();

    void LeggiStato();
    void ScriviStato();
    // The storage-loss values as the page's fields show them now.
    DatiAccumulo DatiInVista() const { return CampiPagina(); }


    RiquadroSpuntabile* fraAccumulo = nullptr;
    ComboScelta* cboOrigineDati = nullptr;
    QTabWidget* TabAccumulo = nullptr;
    ucCalcoloAccumulo* UcCalcoloAccumulo = nullptr;
    QWidget* crnQls = nullptr;
    QWidget* crnRigaQls = nullptr;
    QCheckBox* chkAmbienteRisc = nullptr;
    CasellaNumerica* txtQls = nullptr;

    // The control's new content height: the tab takes it (the box and Qls
    // follow it in the frame).
    void Ridimensiona(int altezza);

private:
    void OrigineCambiata(int indice);
    void AccumuloSpuntato(bool presente);
    // The page's own fields into the record: origin, box, rounded Qls.
    DatiAccumulo CampiPagina() const;
    // The solar storage is always there.
    bool Presente() const;

    PaginaAccumulo& stato_;
    bool caricamento_ = false;
    int margineTab_ = 0;  // the tab bar and frame around the control
};

// The three instances on their page states.
frmAccumulo* CreaPaginaAccumulo(ContestoApplicazione& contesto, PaginaAccumulo& stato, QWidget* parent = nullptr);
