#include "input/ui/accumulo/pagine_accumulo.h"

#include "document/progetto.h"
#include "input/ui/accumulo/frm_accumulo.h"
#include "input/ui/sezione_pagina.h"

using mSezionePagina::CollegaStato;

void CollegaAccumuloRiscaldamento(Progetto& progetto, frmAccumulo& pagina)
{
    CollegaStato(progetto, SezioneProgetto::Accumulo, pagina, &frmAccumulo::ResetForm);
}

void CollegaAccumuloACS(Progetto& progetto, frmAccumulo& pagina)
{
    CollegaStato(progetto, SezioneProgetto::AcquaCaldaSanitaria, pagina, &frmAccumulo::ResetForm);
}

void CollegaAccumuloSolare(Progetto& progetto, frmAccumulo& pagina)
{
    CollegaStato(progetto, SezioneProgetto::SolareTermico, pagina, &frmAccumulo::ResetForm, /*applica=*/false);
}
