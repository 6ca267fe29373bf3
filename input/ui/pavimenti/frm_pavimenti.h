#pragma once
// The floors page ("Pavimenti", page 9 of the zone group): the floors of the
// current zone toward the ground, a wall against the ground or a floor over a
// ventilated crawl space. Each floor takes its U typed by the user, from the
// UNI/TS 11300-1 Appendix A tables A.6 and A.7, or from a floor component of
// the project (computed after EN ISO 13370); Save stores btr,g from the
// environment next to the floor and Hg = A x U x btr,g, or the component's
// own Hg. The ground losses of the zone reach the calculation only through
// this page.
//
// The page edits the current zone's PaginaPavimenti through the list kit: the
// grid and its task panel over the detail panel, Save and Restore.

#include "input/ui/pagina_elenco_zona.h"

#include <QString>

#include <functional>

class CampoCodiceComponente;
class CasellaNumerica;
class ComboScelta;
class frmMarkup;
class GrigliaElementi;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class SezioneComprimibile;
class ucReport;
struct DatiPavimento;
struct PaginaPavimenti;

extern template class PaginaElencoZona<PaginaPavimenti, DatiPavimento>;

class frmPavimenti : public PaginaElencoZona<PaginaPavimenti, DatiPavimento>
{
    Q_OBJECT
public:
    frmPavimenti(ContestoApplicazione& contesto, PaginaPavimenti& stato, QWidget* parent = nullptr);
    ~frmPavimenti() override;

    // Opens the project's components page, where floor components are made
    // (offered by the picker when it has no floor to list); none: no button.
    std::function<void()> ApriStruttureProgetto;

    // --- Public members ---------------------------------------------------------
    // (Save stores the floor with its btr,g and Hg.)
    void AzzeraElemento(int riga);
    // A value picked in the A.6/A.7 table: "U?vlx?table?vlx?thickness?vlx?type"
    // (A.6) or "U?vlx?table?vlx?thickness?vlx?zone?vlx?period" (A.7). A pick
    // with fewer or unreadable parts leaves the panel as it is.
    void Prospetto_RitornaRisultato(QObject* destinazione, const QString& testo);
    // True when the detail panel passes every check (the first failure posts its message).
    bool Apply();
    // The floor component of the project with that code (upper-cased): its U,
    // heat-loss area, Hg and description. False for any other code, outputs unchanged.
    bool CaricaDatiStruttura(const QString& codice, float& trasmittanza, float& superficie, float& hg,
                             QString& descrizione) const;
    void ResetForm();
    // Project components just saved: the floors built on them take their new
    // U and Hg (the rows show them at once; an edit open in the panel stays).
    void AggiornaComponenti(const QStringList& codici);
    void btnProspettoA6A7_Click();

    // The Hg of the last component the code check accepted.
    float HgComponente() const { return hgComponente_; }

    // --- Controls -----------------------------------------------------------------
    GrigliaElementi* rptPavimenti = nullptr;
    SezioneComprimibile* frameDatiElemento = nullptr;
    QWidget* crnOrigineTrasmittanzaSolare = nullptr;
    QWidget* crnCodiceStruttura = nullptr;
    QWidget* crnDescrizione = nullptr;
    QGroupBox* frameTrasmittanzaEnSolare = nullptr;
    QWidget* crnProspetto = nullptr;
    QWidget* crnSelezionaProspetto = nullptr;
    QWidget* crnTipoSolaio = nullptr;
    QWidget* crnZonaClimatica = nullptr;
    QWidget* crnSpessore = nullptr;
    QWidget* crnTrasmittanzaSolare = nullptr;
    QWidget* crnAmbienteConfinante = nullptr;
    ComboScelta* cmbOrigineTrasmittanza = nullptr;
    QLineEdit* txtCodiceStruttura = nullptr;
    QLineEdit* txtDescrizione = nullptr;
    CasellaNumerica* txtSuperficie = nullptr;
    ComboScelta* cmbProspetto = nullptr;
    ComboScelta* cmbTipoSolaio = nullptr;
    ComboScelta* cmbZonaClimatica = nullptr;
    ComboScelta* cmbAnnoCostruzione = nullptr;
    ComboScelta* cmbSpessore = nullptr;
    QToolButton* btnProspettoA6A7 = nullptr;
    QLabel* lblTrasmittanza = nullptr;
    CasellaNumerica* txtTrasmittanza = nullptr;
    ComboScelta* cmbAmbienteConfinante = nullptr;
    ucReport* ucReport1 = nullptr;
    CampoCodiceComponente* CampoCodice = nullptr;
    frmMarkup* Prospetto = nullptr;

private:
    void CostruisciGriglia();
    void CostruisciDettaglio();
    void ImpostaRegole();
    // The panel arranged for an origin of U (the origin list's reaction).
    void ImpostaOrigine(int origine);
    // The table block arranged for a table (the table list's reaction).
    void ImpostaProspetto(int prospetto);
    void CalcolaTrasmittanzaProspetto();
    void CodiceArrivato(const QString& descrizione, bool rilascio);
    void CaricaElemento(int r);
    void PulisciPannello();
    void MemorizzaPavimento(int r);

    float hgComponente_ = 0.0f;
    bool inApply_ = false;
};

// The page on the project's current zone state.
frmPavimenti* CreaPaginaPavimenti(ContestoApplicazione& contesto, PaginaPavimenti& stato, QWidget* parent = nullptr);
