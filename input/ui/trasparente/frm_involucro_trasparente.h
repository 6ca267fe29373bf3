#pragma once
// The windows page ("Trasparente", page 5 of the zone group): the windows and
// other glazed elements of the current zone. Each element takes its Uw from
// the UNI EN ISO 10077-1 appendix F tables, from the user or from a window
// component of the project; its shutters, glass and movable screens from the
// UNI/TS 11300-1 tables or from the user; its exposure, Fr and obstructions.
// Save stores the derived values (frame fraction, ggl, g(gl+sh), the monthly
// screen factors and the monthly solar areas).
//
// The page edits the current zone's PaginaInvolucroTrasparente through the
// list kit.

#include "input/ui/pagina_elenco_zona.h"
#include "xml/xml_node.h"

#include <QString>
#include <QStringList>

class ButtonCalc;
class CampoCodiceComponente;
class CasellaNumerica;
class ComboScelta;
class frmMarkup;
class GrigliaElementi;
class GrigliaOstruzioni;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class RiquadroSpuntabile;
class SezioneComprimibile;
class ucReport;
struct DatiTrasparente;
struct PaginaInvolucroTrasparente;

struct DatiTrasparente;

// The derived values of a window (frame fraction, g(gl+sh), screen factors,
// monthly solar areas) with the screen fractions of its exposure.
void CalcolaValoriDerivatiEsposizione(DatiTrasparente& d);

extern template class PaginaElencoZona<PaginaInvolucroTrasparente, DatiTrasparente>;

class frmInvolucroTrasparente : public PaginaElencoZona<PaginaInvolucroTrasparente, DatiTrasparente>
{
    Q_OBJECT
public:
    frmInvolucroTrasparente(ContestoApplicazione& contesto, PaginaInvolucroTrasparente& stato,
                            QWidget* parent = nullptr);
    ~frmInvolucroTrasparente() override;

    // --- Public members ---------------------------------------------------------
    // The window data of a component found by CaricaDatiStruttura copied into
    // the panel (exposure of a horizontal position, areas, Uw, shutters,
    // emissivity, ggl,n with their origins).
    void AggiornaDatiStruttura(const XmlNode& struttura);
    // The curtain transmissions of a type into cmbTrasmissione, nothing
    // selected; a type outside 0 .. 3 keeps the list the combo had.
    void SetArrayTrasmissioneTenda(int tipoTenda);
    // A pick of the table pickers: "value[?vlx?index?vlx?...]".
    void Prospetto_RitornaRisultato(QObject* destinazione, const QString& testo);
    void AzzeraElemento(int riga);
    bool Apply();
    // A window component of the project facing outside (positions 1 to 3):
    // True with its description. `struttura` gets the component whenever one
    // has the code, also when it is refused for its kind or position.
    bool CaricaDatiStruttura(const QString& codice, XmlNode& struttura, QString& descrizione) const;
    void ResetForm();

    // The picker buttons.
    void btnProspF1F2_Click();
    void btnProspC4_Click();
    void btnProsp13_Click();
    void btnProsp14_Click();
    void btnFr_Click();
    // The glazed-area calculator: Ag = 0.8 Aw.
    void BtnCalcSuperficieVetrata_Click();

    // --- Controls -----------------------------------------------------------------
    GrigliaElementi* rptInvolucroTr = nullptr;
    SezioneComprimibile* frameDatiElemento = nullptr;
    QWidget* crnOrigineDatoTerasmittanza = nullptr;
    QWidget* crnCodiceStruttura = nullptr;
    QWidget* crnDescrizione = nullptr;
    QGroupBox* FrameTrasmittanza = nullptr;
    QWidget* crnProspettiF1F2 = nullptr;
    QWidget* crnTrasmittanzaTermica = nullptr;
    RiquadroSpuntabile* frameChiusureOscuranti = nullptr;
    QWidget* crnOrigineResistenzaTermica = nullptr;
    QWidget* crnProspettoc4 = nullptr;
    QWidget* crnResistenzaTermica = nullptr;
    QGroupBox* FrameApportiSolari = nullptr;
    QWidget* crnVetro = nullptr;
    QGroupBox* frameTrasmittanzaEnSolare = nullptr;
    QWidget* crnOrigineTrasmittanzaSolare = nullptr;
    QWidget* crnTipoVetro = nullptr;
    QWidget* crnTrasmittanzaSolare = nullptr;
    RiquadroSpuntabile* frameSchermaturePermanenti = nullptr;
    QWidget* crnOrigineDatoFattoreRiduzione = nullptr;
    QWidget* crnProspetto14 = nullptr;
    QWidget* crnFattoreRiduzioneSchermatureMobili = nullptr;
    QGroupBox* frameOstruzioni = nullptr;

    ComboScelta* cmbOrigineTrasmittanza = nullptr;
    QLineEdit* txtCodiceStruttura = nullptr;
    QLineEdit* txtDescrizione = nullptr;
    CasellaNumerica* txtNumeroSerramenti = nullptr;
    QToolButton* UpDownSerramentiSu = nullptr;
    QToolButton* UpDownSerramentiGiu = nullptr;
    CasellaNumerica* txtSuperficieSerramento = nullptr;
    ComboScelta* cmbEsposizione = nullptr;
    ComboScelta* cmbProspettoF1F2 = nullptr;
    ComboScelta* cmbTipoVetrata = nullptr;
    ComboScelta* cmbUg = nullptr;
    ComboScelta* cmbUf = nullptr;
    QToolButton* btnProspF1F2 = nullptr;
    CasellaNumerica* txtTrasmittanza = nullptr;
    ComboScelta* cmbOrigineDR = nullptr;
    ComboScelta* cmbTipoChiusura = nullptr;
    ComboScelta* cmbPermeabilita = nullptr;
    QToolButton* btnProspC4 = nullptr;
    CasellaNumerica* txtDR = nullptr;
    CasellaNumerica* txtSuperficieVetro = nullptr;
    ButtonCalc* BtnCalcSuperficieVetrata = nullptr;
    CasellaNumerica* txtFr = nullptr;
    QToolButton* btnFr = nullptr;
    QLabel* lblEmissivita = nullptr;
    CasellaNumerica* txtEmissivita = nullptr;
    QLabel* Label2 = nullptr;
    ComboScelta* cmbOrigineGgln = nullptr;
    ComboScelta* cmbTipoVetro = nullptr;
    QToolButton* btnProsp13 = nullptr;
    QLabel* Label7 = nullptr;
    CasellaNumerica* txtggl = nullptr;
    ComboScelta* cmbOrigineRiduzioneSchermatPerm = nullptr;
    ComboScelta* cmbTipoTenda = nullptr;
    ComboScelta* cmbTrasmissione = nullptr;
    ComboScelta* cmbPosizioneTenda = nullptr;
    QToolButton* btnProsp14 = nullptr;
    CasellaNumerica* txtRiduzioneSchermatPerm_Fglsh = nullptr;
    QLineEdit* txtgglsh = nullptr;
    GrigliaOstruzioni* gridOstruzioni = nullptr;
    ucReport* ucReport1 = nullptr;
    CampoCodiceComponente* CampoCodice = nullptr;
    frmMarkup* Prospetto = nullptr;

private:
    void CostruisciGriglia();
    void CostruisciDettaglio();
    void CollegaReazioni();
    void ImpostaRegole();
    // Block switches run by the origin and frame handlers.
    void ImpostaOrigine(int origine);
    void ImpostaOrigineDR(int origine);
    void ImpostaOrigineGgln(int origine);
    void ImpostaOrigineSchermature(int origine);
    void ChiusureSpuntate();
    void SchermatureSpuntate(bool spuntato);
    void EsposizioneCambiata(int esposizione);
    void TipoVetrataCambiato(int tipo);
    void LeggiUwProspetto();
    void LeggiResistenzaProspetto();
    void LeggiFglshProspetto();
    void AggiornaGglsh();
    void SelezionaDaPick(ComboScelta* combo, const QStringList& parti, int i);
    bool VerificaCodice();
    void CodiceRilasciato(const QString& codice, const QString& descrizione);
    void CaricaElemento(int r);
    void PulisciDettaglio();
    void MemorizzaElemento(int r);
    // Save of a horizontal exposure: Fr fixed by the exposure.
    void PrimaDelSalvataggio() override;

    bool inApply_ = false;
};

frmInvolucroTrasparente* CreaPaginaInvolucroTrasparente(ContestoApplicazione& contesto,
                                                        PaginaInvolucroTrasparente& stato,
                                                        QWidget* parent = nullptr);
