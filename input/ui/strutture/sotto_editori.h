#pragma once
// The embedded sub-editors of the components editor: two window editors (the
// window, or the inner and outer window of a double window, or the window and
// the outer glass of a coupled one) and one floor editor (a floor on the
// ground after UNI EN ISO 13370). The host docks them in its window tabs and
// floor section and answers their requests at once, inside the call that
// raised them; it calls their public members directly.
//
// These classes are the seam: each keeps the host's answers as functions and
// does nothing of its own. The full editors derive from them and are made
// through the factories below, so the host never needs their headers.

#include "components/calcolo_componente.h"
#include "components/elemento_struttura.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class ContestoApplicazione;
class QLineEdit;
class XmlNode;
struct FinestraMostrata;

// A sub-editor's controls made when it is first shown or asked for a value
// (most components are no windows nor floors, and the components editor is
// opened all the time): what the host tells it until then is kept and done
// then, in the same order, so that it ends as it would have been. A host
// that never shows it keeps a short list: past it the editor is made.
class CostruzioneDifferita : public QObject
{
public:
    // `prepara`: the editor's own Prepara, run when it is first shown.
    // `trattieni`: what a command kept becomes (the editor's state of now
    // taken with it); unset: the command as it is.
    CostruzioneDifferita(QWidget* editore, std::function<void()> prepara,
                         std::function<std::function<void()>(std::function<void()>)> trattieni = {});

    bool Pronta() const { return pronta_; }
    // True once, when the editor begins to be made (the caller makes it,
    // then runs EseguiAttesi).
    bool Inizia();
    // The commands kept, in their order.
    void EseguiAttesi();
    // Not made yet: the command kept (True), else False and the caller goes
    // on (past the list's limit the editor is made first).
    bool Differisci(std::function<void()> comando);
    // What the host did to the controls it built, for controls made later:
    // kept in its place among the commands; nothing once made.
    void QuandoFatto(std::function<void()> azione);

    static constexpr std::size_t Massimo = 64;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    std::function<void()> prepara_;
    std::function<std::function<void()>(std::function<void()>)> trattieni_;
    std::vector<std::function<void()>> inAttesa_;
    bool pronta_ = false;
};

class frmSerramenti : public QWidget
{
    Q_OBJECT
public:
    explicit frmSerramenti(QWidget* parent = nullptr);

    // --- Requests to the host (set by the host) ---------------------------------
    std::function<void()> FocusTrackUc;
    // Rsi and Rse typed in the host (0 for an empty box).
    std::function<void(float& interno, float& esterno)> LeggiCoefficientiRS;
    // The emissivity of the first pane, -1 when the glazing U is typed.
    std::function<void(float emissivita)> RecuperaEmissivita;
    // The height of the content.
    std::function<void(int altezza)> ridimensiona;
    std::function<void()> ScriviInGriglia;
    // Its own check refused a value: the host shows its page.
    std::function<void()> TabSelectedSerramenti;

    // --- Members the host calls ---------------------------------------------------
    // The controls made now, if the editor left them for when it is first
    // needed (the host calls it before it shows the editor).
    virtual void Prepara() {}
    // What the host did to the controls it built (filters, ties), for
    // controls made later: run when they are made, in its place among what
    // the host told the editor; nothing for controls made already.
    virtual void QuandoFatto(std::function<void()> azione) { (void)azione; }
    // True: a whole window; False: only the outer glass of a coupled window.
    virtual void DoppiaFinestra(bool visibili);
    bool FinestraIntera() const { return finestraIntera_; }
    // Reports the height of the content through `ridimensiona`.
    virtual void ResizeAltezza();
    virtual void AzzeraVideata();
    // True when a value is refused (reported by the sub-editor).
    virtual bool ValidateForm();
    // Recomputes the editor's Ug, Uf and psi where they are computed and
    // returns its Uw (0 in this seam).
    virtual float CalcoloTrasmittanzaSerramenti();
    // The glazing U of a coupled window's outer glass (0 in this seam).
    virtual float CalcoloUgAccoppiata();
    // The figures its boxes show: areas, U values, psi, Uw, panes and the
    // emissivity of the last pane (all 0 in this seam).
    virtual mCalcoloComponente::ValoriFinestra ValoriCalcolo() const;
    // The window as the component element stores it: shown on load, read
    // back at save. Here the fields are only kept; the full editor shows them.
    virtual void MostraFinestra(const FinestraMostrata& finestra);
    virtual FinestraMostrata LeggiFinestra() const;

    // The context whose archives and message pane the editor uses.
    virtual void ImpostaContesto(ContestoApplicazione* contesto) { contesto_ = contesto; }
    // The host's stored window record: the full editor keeps it equal to
    // what it shows after every change.
    virtual void Collega(FinestraMostrata* record) { (void)record; }
    // The window element of the role numserr (1 "Serramento", 2
    // "Serramento_Interno", 3 "Serramento_Esterno", 4 the outer glass of a
    // coupled window) written under / read from "Dati_Componente".
    virtual void CreaXML(const XmlNode& xn1, int numserr);
    virtual void LeggiXML(const XmlNode& xn1, int numserr);
    // The nine values of a window row of the results grid: Ag, Af, Ap, Lg,
    // Ug, Uf, Up, psi and Uw, as the fields show them (empty: 0).
    virtual std::array<float, 9> ValoriGriglia() const { return {}; }
    // The pane count shown (0 when none is chosen) and the emissivity of the
    // innermost pane (the face toward the gap of a coupled window).
    virtual int LastreVetro() const { return 0; }
    virtual float EmissivitaUltimaLastra() const { return 0.0f; }

    // Surface resistances, refreshed from the host before they are used.
    float rsi = 0.0f;
    float rse = 0.0f;

protected:
    ContestoApplicazione* contesto_ = nullptr;

private:
    bool finestraIntera_ = true;
    FinestraMostrata dati_;
};

class frmStruPavimenti : public QWidget
{
    Q_OBJECT
public:
    explicit frmStruPavimenti(QWidget* parent = nullptr);

    // As the window editor's: controls made when first needed.
    virtual void Prepara() {}
    virtual void QuandoFatto(std::function<void()> azione) { (void)azione; }

    std::function<void()> FocusTrackUc;
    // The picker of a code box: the box, what to list, where.
    std::function<void(QLineEdit* casella, int cosaVisualizzo, int sinistra, int alto)> PosizionaRC;
    // The floor-type index of the host (-1 none).
    std::function<void(int& tipo)> RecuperaTipoPavimento;
    std::function<void(int altezza)> ridimensiona;
    std::function<void()> ScriviInGriglia;
    std::function<void(QLineEdit* casella)> TxtChangeRC;

    // Asks the host for the floor type and keeps it.
    int TipoPavimento();
    int TipoCorrente() const { return tipo_; }
    // The sections of the kept floor type.
    virtual void SistemaVideata();
    virtual void AzzeraVideata();
    virtual bool ValidateForm();
    // The UNI EN ISO 13370 calculation of the floor; its results go to the
    // host's grid through ScriviInGriglia.
    virtual void CalcoloPavimenti();
    // The value column of the host's results grid for the floor type after
    // the last calculation; none: the host keeps what it shows.
    virtual std::optional<QStringList> RigheRisultati(int tipo) const
    {
        Q_UNUSED(tipo);
        return std::nullopt;
    }
    // False when the last calculation was refused (its reason was shown).
    virtual bool CalcoloRiuscito() const { return true; }
    // The floor inputs as the component element stores them (the children of
    // the floor section besides its frame), its area and perimeter as shown:
    // shown on load, read back at save. Here they are only kept.
    virtual void LeggiXML(const XmlNode& ingressi, const QString& area, const QString& perimetro);
    virtual void Salvaxml(XmlNode& ingressi, QString& area, QString& perimetro) const;

protected:
    int tipo_ = -1;
    XmlNode ingressi_;
    QString area_, perimetro_;
};

namespace mSottoEditoriStrutture {

// The makers of the sub-editors; when not set, the full window editor and
// the floor seam.
extern std::function<frmSerramenti*(QWidget* parent)> CreaSerramenti;
extern std::function<frmStruPavimenti*(QWidget* parent)> CreaStruPavimenti;

frmSerramenti* NuovoSerramenti(QWidget* parent);
frmStruPavimenti* NuovoStruPavimenti(QWidget* parent);

} // namespace mSottoEditoriStrutture
