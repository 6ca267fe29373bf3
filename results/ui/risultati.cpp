/*
 * Creates the three results widgets and returns them as plain QWidget pointers, so that callers
 * need only this header and not the classes of the pages themselves.
 */
#include "results/ui/risultati.h"

#include "results/ui/frm_indicatori.h"
#include "results/ui/frm_risultati.h"
#include "results/ui/frm_totali.h"

QWidget* CreaPaginaRisultati(ContestoApplicazione& contesto, QWidget* parent)
{
    return new frmRisultati(contesto, parent);
}

QWidget* CreaPaginaTotali(ContestoApplicazione& contesto, QWidget* parent)
{
    return new frmTotali(contesto, parent);
}

QWidget* CreaPannelloIndicatori(ContestoApplicazione& contesto, frmCruscotto* cruscotto, QWidget* parent)
{
    return new frmIndicatori(contesto, cruscotto, parent);
}
