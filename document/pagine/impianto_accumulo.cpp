#include "document/pagine/impianto_accumulo.h"

void PaginaAccumulo::AzzeraDatiAccumulo()
{
    Dati = DatiAccumulo{};
    Dati.OrigineKBoll = 1;
}

void PaginaAccumulo::ResetForm()
{
    OrigineDati = 0;
    AzzeraDatiAccumulo();
    AmbienteNonRiscaldato = false;
    Qls.reset();
    AccumuloPresente = false;
    if (Tipo == Ambito::Solare) {
        AccumuloPresente = true;
        AmbienteNonRiscaldato = true;
    }
}

void PaginaAccumulo::ImpostaAccumuloPresente(bool presente)
{
    if (Tipo == Ambito::Solare)
        presente = true;
    AccumuloPresente = presente;
    if (!presente) {
        AzzeraDatiAccumulo();
        AmbienteNonRiscaldato = false;
        Qls.reset();
    }
}
