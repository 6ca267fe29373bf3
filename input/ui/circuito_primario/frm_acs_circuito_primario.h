#pragma once
// The DHW primary circuit page ("Circuito primario", page 5 of the plant
// group): whether the plant has a circuit between generator and tank, how the
// tank is connected, the circuit's pipes (the Appendix A panel, only for the
// two connections that need them) and its circulation pump.
//
// The page edits a PaginaACSCircuitoPrimario: LeggiStato shows it,
// ScriviStato copies the fields into it as they stand (before the project is
// written), Apply copies them only once every check passed. The pipe data and
// the pump data the user left as shown keep the record's own values.

#include "document/pagine/impianto_acs.h"
#include "input/ui/pagina_input.h"

class ComboScelta;
class QCheckBox;
class QPushButton;
class RiquadroSpuntabile;
class SezioneComprimibile;
class frmAppendiceA;
class ucCalcoloWpo;

class frmACSCircuitoPrimario : public PaginaInput
{
    Q_OBJECT
public:
    frmACSCircuitoPrimario(ContestoApplicazione& contesto, PaginaACSCircuitoPrimario& stato,
                           QWidget* parent = nullptr);

    // True when usable: at once with no circuit (the state untouched);
    // otherwise the checks, and only when they pass the fields, the pipe data
    // with their computed transmittance and the pump go into the state.
    bool Apply();
    // No circuit, no connection, no pumps, blank pipe data.
    void ResetForm();
    // OK and Applica: Apply, then for connections 1 and 2 the panel shows its
    // transmittances (on OK only for pipe data changed: `chiesto` is the
    // Applica button's, which works them out in any case).
    bool ApplicaDati(bool chiesto = false);
    // Ripristina: the circuit as last confirmed (PaginaInput::TieniConfermato).
    void PBRipristina_Click();

    // True when every field is valid (the first failure posts its message).
    bool ValidaForm();

    void LeggiStato();
    void ScriviStato();

    PaginaACSCircuitoPrimario& Stato() const { return stato_; }

    RiquadroSpuntabile* fraCP = nullptr;
    QWidget* crnACSDistribuzioneCP = nullptr;
    ComboScelta* cboDistanzaSerbGenCP = nullptr;
    SezioneComprimibile* TabACSDistribuzioneCP = nullptr;
    frmAppendiceA* frmAppACP = nullptr;
    SezioneComprimibile* TabAusiliariCP = nullptr;
    QWidget* crnWpo = nullptr;
    QCheckBox* chkPompe = nullptr;
    ComboScelta* cboFvPompa = nullptr;
    SezioneComprimibile* TabACSCalcoloWpo = nullptr;
    ucCalcoloWpo* ucCalcoloWpoACS = nullptr;
    QPushButton* PBApplica = nullptr;

private:
    void AbilitaForm(bool abilitato);
    void AbilitaPompe(bool abilitato);
    void CollegamentoCambiato(int indice);
    // The user took the circuit away: its pipe and pump data emptied.
    void SvuotaCircuito();
    // The user set it again after that: the data of a new circuit.
    void MostraCircuitoNuovo();
    void Modificato();
    // The record as the boxes give it now.
    PaginaACSCircuitoPrimario DaiCampi();

    PaginaACSCircuitoPrimario& stato_;
    // What the boxes gave when the record was last shown.
    PaginaACSCircuitoPrimario mostrato_;
    bool caricamento_ = false;
    bool svuotato_ = false;
};

frmACSCircuitoPrimario* CreaPaginaACSCircuitoPrimario(ContestoApplicazione& contesto,
                                                      PaginaACSCircuitoPrimario& stato, QWidget* parent = nullptr);

class Progetto;
// The page chained into the building's "Acqua_Calda_Sanitaria": the fields
// into the state before a write, the state shown after a read or a reset,
// and Apply run after the section's other applies.
void CollegaACSCircuitoPrimario(Progetto& progetto, frmACSCircuitoPrimario& pagina);
