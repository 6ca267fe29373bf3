/*
 * Wraps the handlers already registered for the custom prints' section, so that the former one
 * runs in each case and the pane's own work is added around it. Calling the function twice on one
 * project would stack that work twice.
 */
#include "reports/collegamento_stampe.h"

#include "document/progetto.h"
#include "reports/stampe_personalizzate.h"

namespace brx::report {

void CollegaStampeAlProgetto(Progetto& progetto, mStampePersonalizzate& stampe)
{
    stampe.SegnaModificato = [&progetto] { progetto.ProgettoModificato = true; };

    const VoceSezione precedente = progetto.Sezioni.Voce(SezioneProgetto::StampePersonalizzate);
    VoceSezione voce = precedente;
    // The handlers copy `precedente`, which is local to this function, but refer to `stampe`
    // itself.
    voce.Scrivi = [precedente, &stampe](const XmlNode& radice) {
        // A merge builds the project for its values only: what the pane
        // holds then is no document's text to store.
        if (!stampe.InUnione())
            stampe.SalvaDocumentoCorrente(stampe.Pannello().NomeStampaCorrente());
        if (precedente.Scrivi)
            precedente.Scrivi(radice);
    };
    voce.Leggi = [precedente, &stampe](const XmlNode& radice, QString* messaggio) {
        const bool ok = precedente.Leggi ? precedente.Leggi(radice, messaggio) : true;
        // The list is reloaded even when the former reader fails; its result is passed on
        // unchanged.
        if (!radice.GetChildWithTag(TagSezione(SezioneProgetto::StampePersonalizzate)).isNull())
            stampe.CaricaElencoDocumenti();
        return ok;
    };
    voce.Azzera = [precedente, &stampe] {
        if (precedente.Azzera)
            precedente.Azzera();
        stampe.AzzeraStampe();
    };
    progetto.Sezioni.Registra(SezioneProgetto::StampePersonalizzate, std::move(voce));
}

} // namespace brx::report
