#include "input/ui/generatori/pagina_metodo_generatore.h"

#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/verificatore_campi.h"

#include <QLineEdit>

PaginaMetodoGeneratore::PaginaMetodoGeneratore(ContestoApplicazione& contesto, QWidget* parent)
    : QWidget(parent), contesto_(contesto)
{
    verificatore_ = new VerificatoreCampi(contesto, this);
    verificatore_->PortaAvanti = [this] { SetCurrentTabitem(); };
}

PaginaMetodoGeneratore::~PaginaMetodoGeneratore() = default;

bool PaginaMetodoGeneratore::SetCurrentTabitem()
{
    if (padre_)
        padre_->SetCurrentTabitem();
    return true;
}

void PaginaMetodoGeneratore::LeggiCasella(CampoNumero& campo, const QLineEdit* casella, const char* formato)
{
    if (CampiNumerici::TestoVisualizzato(campo, formato) == casella->text())
        return;
    campo = CampiNumerici::DaTestoUtente(casella->text());
}

void PaginaMetodoGeneratore::MostraCasella(const CampoNumero& campo, QLineEdit* casella, const char* formato)
{
    casella->setText(CampiNumerici::TestoVisualizzato(campo, formato));
}
