#pragma once
// The solar thermal page ("Solare termico"): the use of the plant, where its
// output comes from (typed month by month, or worked out from the collector
// data of UNI/TS 11300-4 Appendix C), the collector and its orientation, the
// loop efficiency, the loss coefficients, the incidence angle modifier, the
// ground reflectance and the obstructions, the storage and the circulation
// pumps. The solar storage's losses are on the solar storage page, whose
// ribbon command this page enables.
//
// The page edits a PaginaSolareTermico (the project's page state): LeggiStato
// shows it, ScriviStato stores the fields into it (before the project is
// written). Each choice shows, hides, fills and locks the rows that depend on
// it; the column is a layout in which hidden rows and groups take no room.

#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_solare.h"
#include "input/ui/pagina_input.h"

#include <array>
#include <functional>
#include <optional>

class CasellaNumerica;
class ComboScelta;
class CelleRifiutate;
class GrigliaModificabile;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class SezioneComprimibile;

class frmST : public PaginaInput
{
    Q_OBJECT
public:
    frmST(ContestoApplicazione& contesto, PaginaSolareTermico& stato, QWidget* parent = nullptr);

    PaginaSolareTermico& Stato() const { return stato_; }

    // UNI/TS 11300-4 Appendix C, prospetto C.2: the values of a collector type.
    struct ValoriCollettore
    {
        double Eta0 = 0.0, A1 = 0.0, A2 = 0.0, IAM = 0.0;
        bool operator==(const ValoriCollettore&) const = default;
    };
    static ValoriCollettore ProspettoC2(int tipologia);
    // The values of the type last chosen (0 until a type is chosen).
    const ValoriCollettore& Collettore() const { return collettore_; }

    // The circulators' rated power from Appendix C: 50 + 5 A (W).
    static double PotenzaCircolatori(double superficie) { return 50.0 + 5.0 * superficie; }

    // A typed cell of the monthly energy grid as the grid keeps it: negative,
    // zero or not a number gives "0,00"; two or more separators ("." and ","
    // together) refuse the edit (none); else rounded to 2 decimals, halves to
    // the even digit, in the locale's form. A cell emptied stays empty: a month
    // not typed is named by the calculation, never taken as 0.
    static std::optional<QString> TestoCellaEnergia(const QString& testo);
    // A typed cell of the obstruction grid: -180 .. 180 (the height column
    // 0 .. 90), the azimuth where the sun disappears never after the one
    // where it reappears (`altra` is the row's other azimuth cell, checked
    // when not empty); none when refused.
    static std::optional<QString> TestoCellaOstruzione(int colonna, const QString& testo, const QString& altra);
    // The obstruction's other angle its cell is judged against (from, to), none for the height.
    QString AltraCellaOstruzione(int riga, int colonna) const;

    // The input-page members.
    void ResetForm();
    // True when the plant may be calculated: at once with "Non previsto";
    // otherwise the page check, then the fields go into the page state.
    bool Apply();
    // Apply without the tank's loss data, which belong to the storage page:
    // F9 applies the page with this and checks the tank with the data checks,
    // so that every blocking error is listed at once.
    bool ApplicaCampi();
    // The page check of the OK button: True when the data are complete and
    // valid; the first fault posts its message and takes the focus.
    bool VerificaDati();
    // The check of one field (True = rejected, message posted).
    bool ControllaCampo(QWidget* campo);
    // The rows laid out again by what is shown (hidden ones take no room).
    void RiposizionamentoVerticale();
    void ImpostaGrigliaEnergia(GrigliaModificabile* griglia);

    // The obstruction count's up-down buttons.
    void udOstruzioni_Su();
    void udOstruzioni_Giu();

    void btnSalva_Click();
    // Ripristina: the page as last confirmed (PaginaInput::TieniConfermato).
    void btnRipristina_Click();

    void LeggiStato();
    void ScriviStato();

    // The checks of a list on leaving it run only while this is set.
    bool ControlloAttivo = false;

    // The ribbon command of the solar storage page, enabled or not (set by
    // the main window; nothing when unset).
    std::function<void(bool)> AbilitaComandoAccumulo;
    // The page shows a solar storage: a use and "E' presente un accumulo"
    // ticked, the only case in which the file keeps the storage page's values.
    bool AccumuloPresente() const;
    // The storage command follows AccumuloPresente.
    void AggiornaComandoAccumulo();
    // The solar storage's loss values as they stand now (the storage page's
    // fields when the page exists, else its page state); unset: no check.
    std::function<DatiAccumulo()> DatiAccumuloSolare;
    // A declared tank ("E' presente un accumulo") needs its loss data, or it
    // would be calculated as loss-free: false when they are missing, with a
    // message that names the storage page (an error that brings this page
    // forward, or a warning when `errore` is false).
    bool VerificaAccumuloSolare(bool errore = true);

    // Rows and groups, top to bottom.
    QWidget* crnUtilizzo = nullptr;
    ComboScelta* cboUtilizzo = nullptr;
    QWidget* crnOrigineDati = nullptr;
    ComboScelta* cboOrigineDati = nullptr;
    SezioneComprimibile* gbInsManEnergia = nullptr;
    QLabel* lblInsManEnergia = nullptr;
    GrigliaModificabile* rptInsManEnergia = nullptr;
    SezioneComprimibile* gbCollettore = nullptr;
    QWidget* crnTipologiaCollettore = nullptr;
    ComboScelta* cboTipologiaCollettore = nullptr;
    QWidget* crnCalcoloPer = nullptr;
    ComboScelta* cboCalcoloPer = nullptr;
    QWidget* crnSuperficieApertura = nullptr;
    CasellaNumerica* txtSuperficieApertura = nullptr;
    QWidget* crnPercentualeFabbisogno = nullptr;
    CasellaNumerica* txtPercentualeFabbisogno = nullptr;
    QWidget* crnInclinazione = nullptr;
    CasellaNumerica* txtInclinazione = nullptr;
    QWidget* crnAzimut = nullptr;
    CasellaNumerica* txtAzimut = nullptr;
    SezioneComprimibile* gbNloop = nullptr;
    ComboScelta* cboNloop = nullptr;
    QWidget* crnRendimentoCollettore = nullptr;
    CasellaNumerica* txtRendimentoCollettore = nullptr;
    QWidget* crnCoeffScambio = nullptr;
    CasellaNumerica* txtCoeffScambio = nullptr;
    QWidget* crnNloopDefinito = nullptr;
    QLineEdit* txtNloopDefinito = nullptr;
    SezioneComprimibile* gbX = nullptr;
    QGroupBox* gbUloop = nullptr;
    ComboScelta* cboUloop = nullptr;
    CasellaNumerica* txtA1 = nullptr;
    CasellaNumerica* txtA2 = nullptr;
    SezioneComprimibile* gbY = nullptr;
    QGroupBox* gbIAM = nullptr;
    ComboScelta* cboIAM = nullptr;
    CasellaNumerica* txtIAMValore = nullptr;
    QGroupBox* gbRiflettanza = nullptr;
    ComboScelta* cboRiflettanza = nullptr;
    GrigliaModificabile* rptRiflettanza = nullptr;
    QGroupBox* gbOstruzioni = nullptr;
    CasellaNumerica* txtOstruzioni = nullptr;
    QToolButton* udOstruzioniSu = nullptr;
    QToolButton* udOstruzioniGiu = nullptr;
    GrigliaModificabile* rptOstruzioni = nullptr;
    QLabel* lblSpecificheOstruzioni = nullptr;
    QCheckBox* chkAccumuloAcqua = nullptr;
    SezioneComprimibile* gbFst = nullptr;
    QWidget* crnVnom = nullptr;
    CasellaNumerica* txtVnom = nullptr;
    QCheckBox* chkPreriscaldatoreAusiliario = nullptr;
    QWidget* crnIntegrazione = nullptr;
    ComboScelta* cboIntegrazione = nullptr;
    QWidget* crnVbu = nullptr;
    CasellaNumerica* txtVbu = nullptr;
    QWidget* crnPerditeDistribuzione = nullptr;
    ComboScelta* cboPerditeDistribuzione = nullptr;
    QCheckBox* chkCircolazioneForzata = nullptr;
    SezioneComprimibile* gbFabbisognoAusiliari = nullptr;
    QGroupBox* gbPotenzaNominaleAusiliari = nullptr;
    ComboScelta* cboPotenzaNominaleAusiliari = nullptr;
    CasellaNumerica* txtPotenzaNominaleAusiliariValore = nullptr;

    // The text the pumps' power shows with the percentage basis.
    static constexpr char16_t TestoCalcolato[] = u"CALC";

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Utilizzo_Cambiato(int indice);
    void OrigineDati_Cambiata(int indice);
    void Tipologia_Cambiata(int indice);
    void Nloop_Cambiato(int indice);
    void Uloop_Cambiato(int indice);
    void IAM_Cambiato(int indice);
    void Riflettanza_Cambiata(int indice);
    void PotenzaAusiliari_Cambiata(int indice);
    void AccumuloAcqua_Cliccato();
    void Preriscaldatore_Cliccato();
    void Circolazione_Cliccato();
    // The count field's text: the grid gets that many rows (0: hidden).
    void NumeroOstruzioni_Cambiato();
    // A reflectance cell changed: the list follows (one surface or manual).
    void CellaRiflettanzaCambiata();
    void ImpostaRiflettanzaMese(int mese, int tipo);
    int RiflettanzaMese(int mese) const;
    // The fault of a list left without a choice: message 1, focus on it.
    bool SegnalaListaVuota(QWidget* lista);
    // A number into a field in the user's form (the C.2 values).
    static void ScriviNumero(QLineEdit* campo, double valore);
    // A cell of the grid still holding a refused text: its message again and
    // the user taken to it (true). A mark the cell no longer deserves (the
    // other azimuth mended) goes.
    bool CellaRifiutata(GrigliaModificabile* griglia, CelleRifiutate* rifiutate);

    PaginaSolareTermico& stato_;
    ValoriCollettore collettore_;
    bool verificaPagina_ = false;  // VerificaDati runs: the flag does not apply
    bool caricamento_ = false;
    // The refused cells of the monthly energy and of the obstructions.
    CelleRifiutate* energiaRifiutate_ = nullptr;
    CelleRifiutate* ostruzioniRifiutate_ = nullptr;
};

// The page on its state.
frmST* CreaPaginaSolareTermico(ContestoApplicazione& contesto, PaginaSolareTermico& stato, QWidget* parent = nullptr);
