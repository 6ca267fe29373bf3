/*
 * Connects the solar thermal page to its project section and gives the section an apply step that
 * leaves the tank's loss data to a separate check.
 */
#include "input/ui/solare/pagine_solare.h"

#include "document/progetto.h"
#include "input/ui/sezione_pagina.h"
#include "input/ui/solare/frm_st.h"

#include <QPointer>

void CollegaSolareTermico(Progetto& progetto, frmST& pagina)
{
    mSezionePagina::CollegaStato(progetto, SezioneProgetto::SolareTermico, pagina, &frmST::ResetForm,
                                 /*applica=*/false);
    // The tank's loss data are checked apart (frmST::VerificaAccumuloSolare),
    // with the calculation's data checks.
    VoceSezione voce = progetto.Sezioni.Voce(SezioneProgetto::SolareTermico);
    // The guarded pointer lets the section entry outlive the page; with no page left, applying
    // succeeds.
    voce.Applica = [p = QPointer<frmST>(&pagina), prima = voce.Applica] {
        if (prima && !prima())
            return false;
        return p ? p->ApplicaCampi() : true;
    };
    progetto.Sezioni.Registra(SezioneProgetto::SolareTermico, voce);
}
