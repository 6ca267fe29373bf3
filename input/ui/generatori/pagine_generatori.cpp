#include "input/ui/generatori/pagine_generatori.h"

#include "document/progetto.h"
#include "input/ui/generatori/frm_generatore.h"

#include <QPointer>

void CollegaGeneratore(Progetto& progetto, frmGeneratore& pagina)
{
    QPointer<frmGeneratore> p(&pagina);
    const VoceSezione voce = progetto.Sezioni.Voce(SezioneProgetto::Generatore);
    VoceSezione nuova = voce;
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
            p->LeggiStato();
    };
    nuova.Applica = [p, prima = voce.Applica] {
        if (prima && !prima())
            return false;
        if (!p)
            return true;
        // The DHW generator's page counts only while the heating page says
        // there is one.
        if (p->gFunzionamentoGeneratore == frmGeneratore::RuoloACS && !p->Stato().GeneratoreACSDedicato)
            return true;
        return p->Apply();
    };
    progetto.Sezioni.Registra(SezioneProgetto::Generatore, nuova);
    Progetto* pr = &progetto;
    pagina.SegnalaModifica = [pr] { pr->ProgettoModificato = true; };
}

void CollegaRipristinoGeneratori(frmGeneratore& riscaldamento, frmGeneratore& acs)
{
    QObject::connect(&riscaldamento, &frmGeneratore::GeneratoriDaRileggere, &acs, &frmGeneratore::ScriviStato);
    QObject::connect(&acs, &frmGeneratore::GeneratoriDaRileggere, &riscaldamento, &frmGeneratore::ScriviStato);
    QObject::connect(&riscaldamento, &frmGeneratore::GeneratoriRiletti, &acs, &frmGeneratore::LeggiStato);
    QObject::connect(&acs, &frmGeneratore::GeneratoriRiletti, &riscaldamento, &frmGeneratore::LeggiStato);
}
