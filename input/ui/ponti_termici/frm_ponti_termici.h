#pragma once
// The thermal bridges page ("Ponti termici", page 6 of the zone group): the
// linear thermal bridges of the current zone, each with its length and its
// linear transmittance psi. A bridge is a thermal-bridge component of the
// project (found by its code) or typed; its psi comes from the default values
// of the UNI EN ISO 14683:2008 catalogue (family, case picture, dimension
// system) or is typed. A bridge shared with another zone counts half its psi.
// Linear bridges are the one envelope loss that no other page holds.
//
// The page edits the current zone's PaginaPontiTermici through the list kit:
// the grid and its task panel over the detail panel, Save and Restore.

#include "input/ui/pagina_elenco_zona.h"

#include <QString>

class CampoCodiceComponente;
class CasellaNumerica;
class ComboScelta;
class frmMarkup;
class GrigliaElementi;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTextBrowser;
class QToolButton;
class SezioneComprimibile;
class ucReport;
struct DatiPonteTermico;
struct PaginaPontiTermici;

extern template class PaginaElencoZona<PaginaPontiTermici, DatiPonteTermico>;

class frmPontiTermici : public PaginaElencoZona<PaginaPontiTermici, DatiPonteTermico>
{
    Q_OBJECT
public:
    frmPontiTermici(ContestoApplicazione& contesto, PaginaPontiTermici& stato, QWidget* parent = nullptr);
    ~frmPontiTermici() override;

    // --- Public members ---------------------------------------------------------
    void PBRipristina_Click() { btnRipristina_Click(); }
    bool Apply();
    void AzzeraPT(int riga);
    // A blank bridge appended and focused: its index.
    int AggiungiRiga();
    void ResetForm();
    bool CompattaPT() { return CompattaZone(); }
    // A family picked in the families figure: the combo takes that index.
    void Prospetto_RitornaRisultato(QObject* destinazione, const QString& testo);
    void btnProspettoTrasmittanza_Click();

    // The legend of the case pictures (rich text; the symbols are resources 301 to 305).
    static QString TestoLegenda();
    // The picture of a case in the images folder (empty when it is missing).
    QString PercorsoImmagine(int famiglia, int caso) const;

    // --- Controls -----------------------------------------------------------------
    GrigliaElementi* rptPontiTermici = nullptr;
    SezioneComprimibile* fraPT = nullptr;
    ComboScelta* cboOrigineDatiStruttura = nullptr;
    QWidget* crnCodiceStruttura = nullptr;
    QLineEdit* txtCodiceStruttura = nullptr;
    QLineEdit* txtDescrizione = nullptr;
    CasellaNumerica* txtLunghezza = nullptr;
    ComboScelta* cboOrigineDati = nullptr;
    QWidget* crnUNI = nullptr;
    ComboScelta* cboTipoPonteTermico = nullptr;
    QToolButton* btnProspettoTrasmittanza = nullptr;
    QLabel* imgPT = nullptr;
    QScrollBar* Scroll = nullptr;
    QGroupBox* GboxDimensioni = nullptr;
    QLabel* lblCodice = nullptr;
    QLabel* lblInt = nullptr;
    QLabel* LblTotInt = nullptr;
    QLabel* lblEst = nullptr;
    ComboScelta* cboDimensioni = nullptr;
    QCheckBox* chkPtCondiviso = nullptr;
    QTextBrowser* lblLegenda = nullptr;
    QWidget* crnTrasmittanza = nullptr;
    CasellaNumerica* txtTrasmittanza = nullptr;
    ucReport* ucReport1 = nullptr;
    CampoCodiceComponente* CampoCodice = nullptr;
    frmMarkup* Prospetto = nullptr;

private:
    void CostruisciGriglia();
    void CostruisciDettaglio();
    void ImpostaRegole();
    void OrigineStrutturaCambiata(int indice);
    void OrigineDatiCambiata(int indice);
    void AbilitaCampiPT(bool abilita);
    void TipoCambiato(int famiglia);
    void MostraCasoPonteTermico();
    void AggiornaTrasmittanzaPT();
    void CaricaElemento(int r);
    void PulisciPannello();
    void MemorizzaPT(int r);
    bool CaricaComponente(const QString& codice);

    bool inApply_ = false;
};

// The page on the project's current zone state.
frmPontiTermici* CreaPaginaPontiTermici(ContestoApplicazione& contesto, PaginaPontiTermici& stato,
                                        QWidget* parent = nullptr);
