#pragma once
// The wiring the domestic hot water pipe pages (distribution network and
// primary circuit) share: the Appendix A panel set for hot water, the
// auxiliaries block with its pump-power calculation, the Apply button beside
// Save and Restore, and the unfolding of a section whose field was refused.

#include <functional>

class ContestoApplicazione;
class frmAppendiceA;
class PaginaInput;
class QCheckBox;
class QPushButton;
class QWidget;
class SezioneComprimibile;
class ucCalcoloWpo;

namespace TubazioniAcs {

// The Appendix A panel for a hot water pipe: the recoverable share, the
// mean-temperature choice (the panel's mode), one mean-temperature tab.
void ImpostaAppendiceA(frmAppendiceA& pannello, int percentualeRecuperabile, int modoTMedia);

// The auxiliaries block: the presence box, the pump row (built by the page
// on the block), the pump-power calculation section.
struct Ausiliari
{
    QWidget* Contenitore = nullptr;
    QCheckBox* Presenti = nullptr;
    SezioneComprimibile* Calcolo = nullptr;
    ucCalcoloWpo* Pompa = nullptr;
};
Ausiliari CostruisciAusiliari(ContestoApplicazione& contesto, QWidget* parent,
                              const std::function<QWidget*(QWidget* contenitore)>& rigaPompa);

// "Applica" beside Save and Restore; Save reads "OK". The button.
QPushButton* AggiungiApplica(PaginaInput& pagina);

// For a panel's refused field: the section unfolded, then the page forward.
std::function<void()> ApriSezione(PaginaInput& pagina, SezioneComprimibile* sezione);

} // namespace TubazioniAcs
