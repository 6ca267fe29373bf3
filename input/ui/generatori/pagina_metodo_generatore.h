#pragma once
// What the generator host page asks of each of its method pages: the page
// checks itself (Apply), clears itself (ResetForm), shows its page state
// (LeggiStato) and stores its fields into it (ScriviStato). A page shown in a
// host brings that host forward when one of its fields fails.
//
// The pages keep their values while another method is chosen: the host only
// disables them and takes them out of view.

#include "document/pagine/impianto_campi.h"

#include <QWidget>

class ContestoApplicazione;
class QLineEdit;
class VerificatoreCampi;
class frmGeneratore;

class PaginaMetodoGeneratore : public QWidget
{
    Q_OBJECT
public:
    PaginaMetodoGeneratore(ContestoApplicazione& contesto, QWidget* parent = nullptr);
    ~PaginaMetodoGeneratore() override;

    ContestoApplicazione& Contesto() const { return contesto_; }
    VerificatoreCampi& Verificatore() const { return *verificatore_; }

    void setPadre(frmGeneratore* padre) { padre_ = padre; }
    frmGeneratore* getPadre() const { return padre_; }

    // True when the page is usable; the first failing field posts its
    // message, brings the host forward and takes the focus.
    virtual bool Apply() = 0;
    // The page state cleared and shown.
    virtual void ResetForm() = 0;
    // The page state into the fields.
    virtual void LeggiStato() = 0;
    // The fields into the page state.
    virtual void ScriviStato() = 0;
    // A change of method clears the water temperatures held for the
    // calculation (pages without them have nothing to clear).
    virtual void AzzeraDatiTemperature() {}

    // Brings the hosting page forward (page 6 or 8 of the plant group); True.
    bool SetCurrentTabitem();

protected:
    // A number box into its page-state value: a text that still shows the
    // stored value in the box's pattern keeps the stored precision.
    static void LeggiCasella(CampoNumero& campo, const QLineEdit* casella, const char* formato);
    // A page-state value into its box with the pattern.
    static void MostraCasella(const CampoNumero& campo, QLineEdit* casella, const char* formato);

private:
    ContestoApplicazione& contesto_;
    VerificatoreCampi* verificatore_ = nullptr;
    frmGeneratore* padre_ = nullptr;
};
