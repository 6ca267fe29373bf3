/*
 * Gives the generator method pages what they share: a field checker, the factor table window and
 * the exchange between number boxes and page state. A button click opens a table for a remembered
 * box, and the picked value comes back through Prospetto_RitornaRisultato. A failing check goes
 * from the checker through SetCurrentTabitem to the host page.
 */
#include "input/ui/generatori/pagina_metodo_generatore.h"

#include "input/ui/generatori/campi_generatore.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/prospetti.h"
#include "input/ui/verificatore_campi.h"

#include <QLineEdit>
#include <QPushButton>

PaginaMetodoGeneratore::PaginaMetodoGeneratore(ContestoApplicazione& contesto, QWidget* parent)
    : QWidget(parent), contesto_(contesto)
{
    verificatore_ = new VerificatoreCampi(contesto, this);
    verificatore_->PortaAvanti = [this] { SetCurrentTabitem(); };
}

PaginaMetodoGeneratore::~PaginaMetodoGeneratore() = default;

void PaginaMetodoGeneratore::RitiraMessaggi()
{
    verificatore_->RitiraTutti();
}

bool PaginaMetodoGeneratore::SetCurrentTabitem()
{
    if (padre_)
        padre_->SetCurrentTabitem();
    return true;
}

void PaginaMetodoGeneratore::CollegaProspetti(QPushButton* pulsanteEP, QLineEdit* fattoreEP, QPushButton* pulsanteCO2,
                                              QLineEdit* fattoreCO2)
{
    // Meant for one call per page: another would connect the buttons again and replace Prospetto.
    fattoreEP_ = fattoreEP;
    fattoreCO2_ = fattoreCO2;
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &PaginaMetodoGeneratore::Prospetto_RitornaRisultato);
    if (pulsanteEP)
        connect(pulsanteEP, &QPushButton::clicked, this, &PaginaMetodoGeneratore::MostraProspettoFCEP);
    connect(pulsanteCO2, &QPushButton::clicked, this, &PaginaMetodoGeneratore::MostraProspettoGU);
}

void PaginaMetodoGeneratore::Prospetto_RitornaRisultato(QObject* destinazione, const QString& valore)
{
    CampiGeneratore::ScriviFattoreProspetto(destinazione, valore);
}

void PaginaMetodoGeneratore::MostraProspettoFCEP()
{
    if (Prospetto && fattoreEP_)
        CampiGeneratore::MostraFattoriEP(Contesto(), *Prospetto, fattoreEP_);
}

void PaginaMetodoGeneratore::MostraProspettoGU()
{
    if (Prospetto && fattoreCO2_)
        CampiGeneratore::MostraFattoriCO2(Contesto(), *Prospetto, fattoreCO2_);
}

void PaginaMetodoGeneratore::LeggiCasella(CampoNumero& campo, const QLineEdit* casella, const char* formato)
{
    // With pattern 0.0000 a stored 0.19996 shows as 0.2000; while the box still reads that,
    // 0.19996 stays instead of becoming 0.2.
    if (CampiNumerici::TestoVisualizzato(campo, formato) == casella->text())
        return;
    campo = CampiNumerici::DaTestoUtente(casella->text());
}

void PaginaMetodoGeneratore::Reagisci(const std::function<void()>& regola)
{
    // LeggiStato below refills the choices, whose reactions could come back here; the flag stops
    // that loop.
    if (caricamento_)
        return;
    // The rule works on the state, so typed text must be stored first or LeggiStato would
    // overwrite it with the old values.
    ScriviStato();
    regola();
    LeggiStato();
}

void PaginaMetodoGeneratore::MostraCasella(const CampoNumero& campo, QLineEdit* casella, const char* formato)
{
    casella->setText(CampiNumerici::TestoVisualizzato(campo, formato));
}
