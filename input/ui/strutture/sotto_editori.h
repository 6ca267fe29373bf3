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

#include "components/elemento_struttura.h"

#include <QWidget>

#include <functional>

class QLineEdit;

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
    // True: a whole window; False: only the outer glass of a coupled window.
    virtual void DoppiaFinestra(bool visibili);
    bool FinestraIntera() const { return finestraIntera_; }
    // Reports the height of the content through `ridimensiona`.
    virtual void ResizeAltezza();
    virtual void AzzeraVideata();
    // True when a value is refused (reported by the sub-editor).
    virtual bool ValidateForm();
    // The window as the component element stores it: shown on load, read
    // back at save. Here the fields are only kept; the full editor shows them.
    virtual void MostraFinestra(const FinestraMostrata& finestra);
    virtual FinestraMostrata LeggiFinestra() const;

private:
    bool finestraIntera_ = true;
    FinestraMostrata dati_;
};

class frmStruPavimenti : public QWidget
{
    Q_OBJECT
public:
    explicit frmStruPavimenti(QWidget* parent = nullptr);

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
    // The floor inputs as the component element stores them (the children of
    // the floor section besides its frame), its area and perimeter as shown:
    // shown on load, read back at save. Here they are only kept.
    virtual void LeggiXML(const XmlNode& ingressi, const QString& area, const QString& perimetro);
    virtual void Salvaxml(XmlNode& ingressi, QString& area, QString& perimetro) const;

private:
    int tipo_ = -1;
    XmlNode ingressi_;
    QString area_, perimetro_;
};

namespace mSottoEditoriStrutture {

// The makers of the sub-editors; the seam classes themselves when not set.
extern std::function<frmSerramenti*(QWidget* parent)> CreaSerramenti;
extern std::function<frmStruPavimenti*(QWidget* parent)> CreaStruPavimenti;

frmSerramenti* NuovoSerramenti(QWidget* parent);
frmStruPavimenti* NuovoStruPavimenti(QWidget* parent);

} // namespace mSottoEditoriStrutture
