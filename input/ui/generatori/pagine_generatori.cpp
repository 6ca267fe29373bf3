/*
 * Wraps a generator page's callbacks around those already registered for the generator section,
 * then ties two such pages together for a partial reread. Each CollegaGeneratore call reads the
 * current entry, extends a copy and registers it, so the page connected first is also checked
 * first. The project must outlive the page's use of SegnalaModifica, which holds a plain pointer
 * to it.
 */
#include "input/ui/generatori/pagine_generatori.h"

#include "document/progetto.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/sezione_pagina.h"

#include <QPointer>

void CollegaGeneratore(Progetto& progetto, frmGeneratore& pagina)
{
    QPointer<frmGeneratore> p(&pagina);
    const VoceSezione voce = progetto.Sezioni.Voce(SezioneProgetto::Generatore);
    VoceSezione nuova = voce;
    mSezionePagina::PrimaDiScrivere(nuova, pagina, &frmGeneratore::ScriviStato);
    mSezionePagina::DopoLaLettura(nuova, pagina, &frmGeneratore::LeggiStato);
    mSezionePagina::DopoAzzeramento(nuova, pagina, &frmGeneratore::LeggiStato);
    nuova.Applica = [p, prima = voce.Applica] {
        if (prima && !prima())
            return false;
        // QPointer turns null when the page is destroyed; a page that is gone must not block the
        // calculation.
        if (!p)
            return true;
        // The DHW generator's page counts only while the heating page says
        // there is one.
        if (p->gFunzionamentoGeneratore == frmGeneratore::RuoloACS && !p->Stato().GeneratoreACSDedicato)
            return true;
        if (!p->Apply())
            return false;
        mSezionePagina::Confermato(*p);
        return true;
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
