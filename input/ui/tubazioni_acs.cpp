/*
 * Builds parts that input pages share: presets for an appendix A panel, a block for auxiliaries
 * with its pump calculation, an extra button in the page's bar and a callback that opens a
 * section. The functions keep no state between calls and work only on the objects passed in.
 * Signals are not connected here, so callers wire the returned widgets themselves.
 */
#include "input/ui/tubazioni_acs.h"

#include "input/ui/barra_pulsanti.h"
#include "input/ui/icone_stile.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/pagina_input.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/uc_calcolo_wpo.h"
#include "input/ui/verificatore_campi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace TubazioniAcs {

void ImpostaAppendiceA(frmAppendiceA& pannello, int percentualeRecuperabile, int modoTMedia)
{
    pannello.DefaultPercRec(percentualeRecuperabile);
    pannello.AbilitaComboTMedia(modoTMedia);
    pannello.CaptionTabTMediaInv(QString());
    pannello.PosizioneCorniciInvEst(1);
}

// The returned struct holds plain pointers into one widget tree under `parent`; the container
// still has to be placed in a layout by the caller.
Ausiliari CostruisciAusiliari(ContestoApplicazione& contesto, QWidget* parent,
                              const std::function<QWidget*(QWidget* contenitore)>& rigaPompa)
{
    Ausiliari a;
    a.Contenitore = new QWidget(parent);
    auto* lw = new QVBoxLayout(a.Contenitore);
    lw->setContentsMargins(8, 4, 8, 4);
    lw->setSpacing(6);
    a.Presenti = new QCheckBox(QStringLiteral("Sono presenti ausiliari di questo tipo"), a.Contenitore);
    lw->addWidget(a.Presenti);
    // The callback must not be empty, or the call throws std::bad_function_call.
    lw->addWidget(rigaPompa(a.Contenitore));
    a.Calcolo = new SezioneComprimibile(QStringLiteral("Calcolo potenza elettrica della pompa"), a.Contenitore, false);
    auto* lu = new QVBoxLayout(a.Calcolo->Contenuto());
    lu->setContentsMargins(4, 2, 4, 2);
    a.Pompa = new ucCalcoloWpo(contesto, a.Calcolo->Contenuto());
    lu->addWidget(a.Pompa);
    lw->addWidget(a.Calcolo);
    return a;
}

QPushButton* AggiungiApplica(PaginaInput& pagina)
{
    BarraPulsanti* barra = pagina.crnPulsanti();
    auto* b = new QPushButton(mIconeStile::Standard(pagina.style(), QStyle::SP_DialogApplyButton),
                              QStringLiteral("Applica"), barra);
    b->setObjectName(QStringLiteral("PBApplica"));
    // Inside a dialog, an auto-default button could be pressed by Enter.
    b->setAutoDefault(false);
    VerificatoreCampi::SenzaConvalida(b);
    // With any other layout type the button still exists but is not laid out.
    if (auto* l = qobject_cast<QHBoxLayout*>(barra->layout()))
        l->addWidget(b);
    barra->btnSalva->setText(QStringLiteral("OK"));
    barra->btnRipristina->setText(QStringLiteral("Ripristina"));
    return b;
}

// The callback captures the page by reference and the section by pointer, so both must outlive it.
std::function<void()> ApriSezione(PaginaInput& pagina, SezioneComprimibile* sezione)
{
    return [&pagina, sezione] {
        if (sezione->Compressa())
            sezione->ImpostaCompressa(false);
        pagina.SetCurrentTabitem();
    };
}

} // namespace TubazioniAcs
