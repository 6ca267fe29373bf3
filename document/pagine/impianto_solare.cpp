/*
 * Resets the solar thermal page and keeps the monthly ground types and the obstruction rows in
 * step with the controls that set them.
 */
#include "document/pagine/impianto_solare.h"

#include <algorithm>

void PaginaSolareTermico::ResetForm()
{
    Utilizzo = 3;
    OrigineDati = -1;
    Qsolout.fill(std::nullopt);
    TipologiaCollettore = -1;
    CalcoloPer = 0;
    for (CampoNumero* c : {&SuperficieApertura, &PercentualeFabbisogno, &RendimentoCollettore, &CoeffScambio,
                           &Inclinazione, &Azimut, &A1, &A2, &Vnom, &Vbu, &IAMValore, &PotenzaAusiliariValore})
        c->reset();
    Nloop = -1;
    NloopDefinito = 0.8;
    Uloop = -1;
    RiscaldatoreAusiliario = false;
    AccumuloAcqua = false;
    Integrazione = -1;
    PerditeDistribuzione = -1;
    IAM = -1;
    CambiaRiflettanza(RiflettanzaPredefinita);
    ImpostaNumeroOstruzioni(0);
    // The call above drops the rows but writes 0 into the count, so the field is emptied after it,
    // not before.
    NumeroOstruzioni.reset();
    CircolazioneForzata = false;
    PotenzaAusiliari = -1;
    PotenzaAusiliariCalcolata = false;
}

void PaginaSolareTermico::CambiaRiflettanza(int indice)
{
    Riflettanza = indice;
    // Position 0, manual entry, leaves the months as they were.
    if (indice >= 1 && indice <= 15)
        RiflettanzaMesi.fill(indice);
}

void PaginaSolareTermico::ImpostaNumeroOstruzioni(int numero)
{
    // A count of 12 becomes 9 in both field and rows.
    numero = std::clamp(numero, 0, MaxOstruzioniSolari);
    NumeroOstruzioni = numero;
    Ostruzioni.resize(static_cast<std::size_t>(numero));
}
