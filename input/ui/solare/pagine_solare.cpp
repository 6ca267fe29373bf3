#include "input/ui/solare/pagine_solare.h"

#include "document/progetto.h"
#include "input/ui/solare/frm_st.h"

#include <QPointer>

void CollegaSolareTermico(Progetto& progetto, frmST& pagina)
{
    QPointer<frmST> p(&pagina);
    const VoceSezione voce = progetto.Sezioni.Voce(SezioneProgetto::SolareTermico);
    VoceSezione nuova = voce;
    // Fields into the state before writing, state into the fields after
    // reading or resetting; the page's check before a calculation.
    nuova.Scrivi = [p, prima = voce.Scrivi](const XmlNode& radice) {
        if (p)
            p->ScriviStato();
        if (prima)
            prima(radice);
    };
    nuova.Leggi = [p, prima = voce.Leggi](const XmlNode& radice, QString* messaggio) {
        const bool ok = prima ? prima(radice, messaggio) : true;
        if (p)
            p->LeggiStato();
        return ok;
    };
    nuova.Azzera = [p, prima = voce.Azzera] {
        if (prima)
            prima();
        if (p)
            p->ResetForm();
    };
    nuova.Applica = [p, prima = voce.Applica] {
        if (prima && !prima())
            return false;
        return p ? p->Apply() : true;
    };
    progetto.Sezioni.Registra(SezioneProgetto::SolareTermico, nuova);

    Progetto* pr = &progetto;
    pagina.SegnalaModifica = [pr] { pr->ProgettoModificato = true; };
}
