#include "input/ui/solare/pagine_solare.h"

#include "document/progetto.h"
#include "input/ui/sezione_pagina.h"
#include "input/ui/solare/frm_st.h"

void CollegaSolareTermico(Progetto& progetto, frmST& pagina)
{
    mSezionePagina::CollegaStato(progetto, SezioneProgetto::SolareTermico, pagina, &frmST::ResetForm);
}
