#pragma once
// The opaque elements page ("Componenti opachi verso ambiente esterno", page 4
// of the zone group): the walls, roofs, floors and roller-shutter boxes of the
// current zone that face the outside. Each element takes its U from a project
// component, from the UNI/TS 11300-1 Appendix A tables or from the user, with
// its exposure, thermal-bridge increase, solar absorption, sky-view factor Fr
// and its obstructions and overhangs. Save stores the derived values (angles,
// Fr of the horizontal exposures, Asol = alpha x 0.04 x U x A).
//
// The page edits the current zone's PaginaInvolucroOpaco through the list kit.

#include "input/ui/pagina_elenco_zona.h"

#include <QString>

class CampoCodiceComponente;
class CasellaNumerica;
class ComboScelta;
class frmMarkup;
class GrigliaElementi;
class GrigliaOstruzioni;
class QLineEdit;
class QToolButton;
class SezioneComprimibile;
class ucReport;
struct DatiOpaco;
struct PaginaInvolucroOpaco;

extern template class PaginaElencoZona<PaginaInvolucroOpaco, DatiOpaco>;

class frmInvolucroOpaco : public PaginaElencoZona<PaginaInvolucroOpaco, DatiOpaco>
{
    Q_OBJECT
public:
    frmInvolucroOpaco(ContestoApplicazione& contesto, PaginaInvolucroOpaco& stato, QWidget* parent = nullptr);
    ~frmInvolucroOpaco() override;

    // --- Public members ---------------------------------------------------------
    void AzzeraElemento(int riga);
    bool Apply();
    void ResetForm();
    // The data of a project component for an opaque element: an opaque
    // component of position 1 to 3 (orientation written) or a roller-shutter
    // box (orientation untouched). False for anything else or an unknown code.
    bool CaricaDatiStruttura(const QString& codice, float& trasmittanza, float& assorbimento, QString& descrizione,
                             int& giacitura) const;
    // A pick of the table pickers: "value[?vlx?table?vlx?cell indices...]".
    void Prospetto_RitornaRisultato(QObject* destinazione, const QString& testo);
    void btnProspettoTrasmittanza_Click();
    void btnProspFattoreAssorbimento_Click();
    void btnFr_Click();

    // The blocks of an origin (0 tables, 1 manual, 2 project component, -1
    // none): shown, hidden, enabled and emptied as the origin asks.
    void ImpostaOrigine(int origine);

    // --- Controls -----------------------------------------------------------------
    GrigliaElementi* rptInvolucroOpaco = nullptr;
    SezioneComprimibile* frameDatiElemento = nullptr;
    QWidget* crnOrigineTrasmittanzaSolare = nullptr;
    QWidget* crnCodiceStruttura = nullptr;
    QWidget* crnDescrizione = nullptr;
    QWidget* frameTrasmittanzaEnSolare = nullptr;
    QWidget* crnProspetto = nullptr;
    QWidget* crnTipoChiusuraVerticale = nullptr;
    QWidget* crnTipoCopertura = nullptr;
    QWidget* crnZonaClimatica = nullptr;
    QWidget* crnTipoStrutturaCoibentata = nullptr;
    QWidget* crnSpessore = nullptr;
    QWidget* crnTipologiaCassonetto = nullptr;
    ComboScelta* cmbOrigineTrasmittanza = nullptr;
    QLineEdit* txtCodiceStruttura = nullptr;
    QLineEdit* txtDescrizione = nullptr;
    CasellaNumerica* txtSuperficie = nullptr;
    ComboScelta* cmbEsposizione = nullptr;
    ComboScelta* cmbProspetto = nullptr;
    ComboScelta* cmbTipoCopertura = nullptr;
    ComboScelta* cmbZonaClimatica = nullptr;
    ComboScelta* cmbAnnoCostruzione = nullptr;
    ComboScelta* cmbTipoStrutturaCoibentata = nullptr;
    ComboScelta* cmbTipoChiusuraVerticale = nullptr;
    ComboScelta* cmbSpessore = nullptr;
    ComboScelta* cmbTipologiaCassonetto = nullptr;
    QToolButton* btnProspettoTrasmittanza = nullptr;
    CasellaNumerica* txtTrasmittanza = nullptr;
    ComboScelta* cmbMaggiorazioniPontiTermici = nullptr;
    CasellaNumerica* txtFattoreAssorbimentoSolare = nullptr;
    QToolButton* btnProspFattoreAssorbimento = nullptr;
    CasellaNumerica* txtFr = nullptr;
    QToolButton* btnFr = nullptr;
    GrigliaOstruzioni* gridOstruzioni = nullptr;
    ucReport* ucReport1 = nullptr;
    CampoCodiceComponente* CampoCodice = nullptr;
    frmMarkup* Prospetto = nullptr;

private:
    void CostruisciGriglia();
    void CostruisciDettaglio();
    void ImpostaRegole();
    void EsposizioneCambiata(int esposizione);
    void ProspettoCambiato(int prospetto);
    void TipoCoperturaCambiato(int indice);
    void TipologiaCassonettoCambiata(int indice);
    void LeggiTrasmittanzaProspetto();
    void CodiceArrivato(const QString& descrizione, bool rilascio);
    bool VerificaCodice();
    void CaricaElemento(int r);
    // The text boxes emptied (a blank element, a reset).
    void SvuotaCaselle();
    void PulisciDettaglio();
    void MemorizzaElemento(int r);
    // The exposure and the Appendix A choices of the panel into d.
    void LeggiScelteProspetto(DatiOpaco& d) const;
    DatiOpaco ScelteProspetto() const;
    // Save of a horizontal exposure: Fr fixed by the exposure.
    void PrimaDelSalvataggio() override;

    bool inApply_ = false;
    bool caricamento_ = false;
};

frmInvolucroOpaco* CreaPaginaInvolucroOpaco(ContestoApplicazione& contesto, PaginaInvolucroOpaco& stato,
                                            QWidget* parent = nullptr);
