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

#include <functional>

class ContestoApplicazione;
class QLineEdit;
class QPushButton;
class VerificatoreCampi;
class frmGeneratore;
class frmMarkup;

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
    // The generator's description box (every method has one).
    virtual QLineEdit* CampoDescrizione() const = 0;
    // The page's standing messages taken back and its marks cleared: its
    // method is no longer the chosen one.
    virtual void RitiraMessaggi();

    // Brings the hosting page forward (page 6 or 8 of the plant group); True.
    bool SetCurrentTabitem();

    // The tables of the energy carrier's factors (on the pages that have
    // them). A picked table value: the number at its start, with four
    // decimals, into the box that asked for it.
    void Prospetto_RitornaRisultato(QObject* destinazione, const QString& valore);
    // The primary-energy conversion factors, answering into the page's box.
    void MostraProspettoFCEP();
    // The CO2 emission factors, answering into the page's box.
    void MostraProspettoGU();

    frmMarkup* Prospetto = nullptr;

protected:
    // Makes the table window and ties the table buttons to it and to their
    // boxes; a page without the primary-energy factor passes nulls for it.
    void CollegaProspetti(QPushButton* pulsanteEP, QLineEdit* fattoreEP, QPushButton* pulsanteCO2,
                          QLineEdit* fattoreCO2);
    // A number box into its page-state value: a text that still shows the
    // stored value in the box's pattern keeps the stored precision.
    static void LeggiCasella(CampoNumero& campo, const QLineEdit* casella, const char* formato);
    // A page-state value into its box with the pattern.
    static void MostraCasella(const CampoNumero& campo, QLineEdit* casella, const char* formato);
    // A choice's rule on the page state: the fields into the state, the
    // rule, the state shown again; nothing while the page fills its fields.
    void Reagisci(const std::function<void()>& regola);

    // Set by LeggiStato while it fills the fields.
    bool caricamento_ = false;

private:
    ContestoApplicazione& contesto_;
    VerificatoreCampi* verificatore_ = nullptr;
    frmGeneratore* padre_ = nullptr;
    QLineEdit* fattoreEP_ = nullptr;
    QLineEdit* fattoreCO2_ = nullptr;
};
