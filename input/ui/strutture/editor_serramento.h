#pragma once
// The window editor docked in the components editor: one window's
// dimensions, frame, panels, glazing (pane by pane in the glass grid) and
// spacer, with Uf, Ug, psi and Uw computed after UNI EN ISO 10077-1 as the
// user types. The host makes two of them; the second becomes the outer glass
// of a coupled window through DoppiaFinestra(false).
//
// What it shows is kept equal to the host's stored window record (Collega),
// so the component's save stores exactly what is on screen; MostraFinestra
// shows a stored record without recalculating it.
//
// The host makes it `differito`: its controls are made when it is first
// shown or asked for a value, and what the host told it until then (reset,
// record shown, context, record bound) is done then, in the same order, so
// it ends as it would have been. Most components are no windows, and the
// components editor is opened all the time.

#include "components/elemento_struttura.h"
#include "input/ui/strutture/sotto_editori.h"

#include <QStyledItemDelegate>

#include <functional>
#include <vector>

class CasellaNumerica;
class CelleRifiutate;
class ComboScelta;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class SezioneComprimibile;
class VerificatoreCampi;
struct DatiSerramento;
struct EsitoCampo;

class EditorSerramento : public frmSerramenti
{
    Q_OBJECT
public:
    explicit EditorSerramento(QWidget* parent = nullptr, bool differito = false);
    ~EditorSerramento() override;

    // --- Members the host calls -------------------------------------------------------
    void Prepara() override;
    void QuandoFatto(std::function<void()> azione) override { costruzione_->QuandoFatto(std::move(azione)); }
    bool Pronto() const { return costruzione_->Pronta(); }
    void DoppiaFinestra(bool visibili) override;
    void ResizeAltezza() override;
    void CrnSerramentiHeight();
    void AzzeraVideata() override;
    bool ValidateForm() override;
    void ImpostaContesto(ContestoApplicazione* contesto) override;
    void Collega(FinestraMostrata* record) override;
    void MostraFinestra(const FinestraMostrata& f) override;
    FinestraMostrata LeggiFinestra() const override;
    void CreaXML(const XmlNode& xn1, int numserr) override;
    void LeggiXML(const XmlNode& xn1, int numserr) override;
    float CalcoloTrasmittanzaSerramenti() override;
    float CalcoloUgAccoppiata() override;
    std::array<float, 9> ValoriGriglia() const override;
    int LastreVetro() const override;
    mCalcoloComponente::ValoriFinestra ValoriCalcolo() const override;
    float EmissivitaUltimaLastra() const override;
    // 1/kappa less the two surface resistances (Appendix helper of the form).
    static float wResistenza(float hInt, float kappa, float hEst);

    // The check of one field (the fourteen boxes, the frame kind and the
    // lists ValidateForm walks); True when refused (message posted).
    bool ValidaCampo(QWidget* campo);
    // The glass grid's check; True when a cell is refused: a cell still marked
    // refused first, then the rules of every row.
    bool ValidaVetri();
    // An edit of the glass grid confirmed with the editor's text (rows
    // counted from 1 as in the stored element: odd rows panes, even rows
    // gaps); True when accepted. A refused text stays in the cell, marked in
    // the refused colour with a message naming the cell, and gives no Ug
    // (nor Uw) until it is corrected.
    bool ConfermaCellaVetri(int riga, int colonna, const QString& testo);
    // The cell (rows from 1) holds a refused text.
    bool CellaVetriRifiutata(int riga, int colonna) const;
    // The emissivity of the outer pane as it is being typed.
    void EmissivitaInDigitazione(const QString& testo);
    // Whether an edit of the cell may begin.
    bool CellaModificabile(int riga, int colonna) const;
    // The glass materials of both archives: code and description.
    QList<QPair<QString, QString>> ListaVetri() const;
    // Text of a grid cell (rows from 1).
    QString Cella(int riga, int colonna) const;
    void ImpostaCella(int riga, int colonna, const QString& testo);
    int RigheVetri() const;   // data rows
    bool SoloVetro() const { return !FinestraIntera(); }

    // --- Controls ---------------------------------------------------------------------
    QWidget* crnSerramenti = nullptr;
    QGroupBox* GboxDimensioniSerr = nullptr;
    QLabel* lblDimensioni = nullptr;
    ComboScelta* cboorigineDatiDimensioni = nullptr;
    QPushButton* PBAuto = nullptr;
    CasellaNumerica* txtAg = nullptr;
    CasellaNumerica* txtAf = nullptr;
    CasellaNumerica* txtAp = nullptr;
    ComboScelta* cboNumLastre = nullptr;
    CasellaNumerica* txtLg = nullptr;
    QLabel* lblAg = nullptr;
    QLabel* lblAf = nullptr;
    QLabel* lblAp = nullptr;
    QLabel* lblLg = nullptr;

    SezioneComprimibile* TabKTelaio = nullptr;
    ComboScelta* cboOrigineDatiTelaio = nullptr;
    QWidget* crnKTelaioUNI = nullptr;
    ComboScelta* cboTipoTelaio = nullptr;
    QWidget* crnTelaioLegno = nullptr;
    CasellaNumerica* txtCoeffD = nullptr;
    QWidget* crnTelaioMetallo = nullptr;
    CasellaNumerica* txtDistanzaMet = nullptr;
    QWidget* crnSpessoriTelaio = nullptr;
    CasellaNumerica* txtA2 = nullptr;
    CasellaNumerica* txtA7 = nullptr;
    CasellaNumerica* txtA4 = nullptr;
    CasellaNumerica* txtA8 = nullptr;
    QWidget* crntrasmittanzaTelaio = nullptr;
    CasellaNumerica* txtKTelaio = nullptr;

    SezioneComprimibile* TabKPannelli = nullptr;
    ComboScelta* cboOrigineDatiPannelli = nullptr;
    CasellaNumerica* txtTrasmittanzaPannelli = nullptr;

    SezioneComprimibile* TabKVetro = nullptr;
    ComboScelta* cboOrigineDatiVetro = nullptr;
    QTableWidget* vsVetri = nullptr;
    QWidget* crnTrasmittanzaVetro = nullptr;
    CasellaNumerica* txtKVetro = nullptr;

    SezioneComprimibile* TabKDistanziatore = nullptr;
    ComboScelta* cboOrigineDatiDistanziatore = nullptr;
    QWidget* crnKDistanziatoreUNI = nullptr;
    ComboScelta* cbpTipoTelaioDist = nullptr;
    ComboScelta* cboTrattamento = nullptr;
    QCheckBox* chkefficienza = nullptr;
    QWidget* crnTrasmittanzaDistanziatore = nullptr;
    QLabel* lblKl = nullptr;
    CasellaNumerica* txtTrasmittanzaDistanziatore = nullptr;

    QLabel* lblKw = nullptr;

    // The window's own composition record (kept and stored with the window).
    DatiAutocomposizione Composizione;
    // Every key typed in the composition dialog marks the project as modified
    // (unset: the page that holds the editor is told).
    std::function<void()> SegnalaModifica;
    // "Autocomposizione dimensioni": the dialog on this window's composition;
    // confirmed, its areas fill the four boxes (only Ag for an outer glass).
    void Autocomposizione();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // Not made yet: the host's command kept for Prepara (True), else False
    // and the caller goes on.
    bool Differisci(std::function<void()> comando) { return costruzione_->Differisci(std::move(comando)); }
    void PreparaPerLettura() const { const_cast<EditorSerramento*>(this)->Prepara(); }
    CostruzioneDifferita* costruzione_ = nullptr;
    // The host's record as it stood after the last command kept: one the
    // host wrote since is its own and stays as it is once the editor is made.
    FinestraMostrata* recordOspite_ = nullptr;
    FinestraMostrata istantanea_;

    void Costruisci();
    void CollegaReazioni();
    void RegistraRegole();
    EsitoCampo Regola(QWidget* campo);
    // What a box's check says, without its reaction: the section to open,
    // whether Uf is computed again, whether nothing follows.
    EsitoCampo Giudica(QWidget* campo, SezioneComprimibile*& sezione, bool& ricalcolaUf, bool& nessunSeguito) const;
    // A stored 0 that a box's own check refuses (Ag; Uf, Ug, Up or psi typed
    // where their area or length is known) is a value nobody typed: shown
    // empty, so that the check names it. A 0 the check accepts stays.
    // What a glass grid cell's own check says of a text (1 to 5: code,
    // conductivity, emissivity, thickness, gas), without its reaction: the
    // refusal's message, empty when the text is taken. The code is judged
    // where it is confirmed.
    static QString RifiutoCellaVetri(int colonna, const QString& testo);
    void SvuotaZeriRifiutati();

    // The reactions of the lists.
    void OrigineDimensioni(int indice);
    void NumeroLastre(int indice);
    void OrigineTelaio(int indice);
    void TipoTelaio(int indice);
    void OrigineVetro(int indice);
    void OrigineDistanziatore(int indice);
    void AggiornaPsi();

    void CalcoloUg();
    float CalcolaUfAppendiceD() ;
    float CalcolaPsiAppendiceE() const;
    DatiSerramento DatiUw() const;
    void AggiornaUwSemplice();
    // True while the panes give no Ug yet, or the Ug typed by hand is
    // emptied or 0 (refused): the window then has no Uw either.
    bool SenzaUg() const;
    // True while a glazing with a perimeter has no psi: the spacer's table
    // gives none yet (its frame or the glass's coating not chosen) or the
    // psi typed by hand is emptied or 0 (refused).
    bool SenzaPsi() const;
    // No Uw to show or hand on: a figure it needs is not given yet.
    bool SenzaUw() const { return SenzaUg() || SenzaPsi(); }
    void RichiediCoefficientiRS();
    int Lastre() const;
    float Numero(const QLineEdit* casella) const;
    void ApriSezione(SezioneComprimibile* sezione);
    void Sincronizza();
    void LeggiFinestraIn(FinestraMostrata& f) const;
    void Segnala(const QString& testo);
    ArchiviMateriali Archivi() const;
    void AltezzaVetri();
    void Scrivi();   // ScriviInGriglia, when set
    // The text marked refused in the cell (rows from 1), with its message.
    void RifiutaCellaVetri(int riga, int colonna, const QString& testo, const QString& messaggio);
    QString NomeCellaVetri(int riga, int colonna) const;

    VerificatoreCampi* verificatore_ = nullptr;
    CelleRifiutate* rifiutate_ = nullptr;   // of vsVetri, rows from 0
    FinestraMostrata* record_ = nullptr;
    bool azzeramento_ = false;
    bool mostrando_ = false;
};

// The cell editors of the glass grid: a list of the archives' glasses for
// the code, the gas list, numbers elsewhere; each edit is confirmed through
// the editor's own check.
class DelegatoVetri : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit DelegatoVetri(EditorSerramento* editor);
    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzioni,
                          const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& indice) const override;

private:
    EditorSerramento* serramento_;
};
