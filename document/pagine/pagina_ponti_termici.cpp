/*
 * Keeps the list of thermal bridges and derives the psi that the zone counts. Row operations go
 * through the ElencoElementi helpers, which take their blank values from AzzeraRecord.
 * CalcolaValoriDerivati is applied to one record and leaves the typed psi alone.
 */
#include "document/pagine/pagina_ponti_termici.h"

#include "document/pagine/elenco_elementi.h"

namespace {
bool Vuoto(const DatiPonteTermico& d)
{
    return ElencoElementi::Segnaposto(d, &DatiPonteTermico::Descrizione, PaginaPontiTermici::AzzeraRecord);
}
} // namespace

void PaginaPontiTermici::AzzeraRecord(DatiPonteTermico& d)
{
    d.OrigineDatiStruttura = 0;
    d.OrigineDati = 0;
    d.CodiceStruttura.clear();
    d.Descrizione.clear();
    d.Lunghezza = 0.0f;
    // The lists without a choice take -1, while both origins and the picture start from 0.
    d.TipoPonteTermico = -1;
    d.ImmaginePonteTermico = 0;
    d.DimensioniPonteTermico = -1;
    d.Trasmittanza = 0.0f;
    d.Riscaldamento = true;
    d.Raffrescamento = true;
    d.PonteTermicoCondiviso = false;
    d.ValoreEffettivo = 0.0f;
}

void PaginaPontiTermici::ResetForm() { ElencoElementi::Svuota(Elementi, AzzeraRecord); }

void PaginaPontiTermici::AzzeraPT(int riga)
{
    if (ElencoElementi::AssicuraRiga(Elementi, riga))
        AzzeraRecord(Elementi[static_cast<std::size_t>(riga)]);
}

bool PaginaPontiTermici::CompattaPT()
{
    ElencoElementi::Compatta(Elementi, Vuoto, AzzeraRecord);
    return true;
}

int PaginaPontiTermici::AggiungiRiga() { return ElencoElementi::Aggiungi(Elementi, AzzeraRecord); }
void PaginaPontiTermici::EliminaElemento(int riga) { ElencoElementi::Rimuovi(Elementi, riga, AzzeraRecord); }
void PaginaPontiTermici::ScambiaElementi(int a, int b) { ElencoElementi::Scambia(Elementi, a, b); }
int PaginaPontiTermici::DuplicaElemento(int riga) { return ElencoElementi::Duplica(Elementi, riga); }

float PaginaPontiTermici::CalcolaValoreEffettivo(float psi, bool condiviso)
{
    // A shared bridge with psi 0.5 counts 0.25 here.
    return condiviso ? psi / 2.0f : psi;
}

void PaginaPontiTermici::CalcolaValoriDerivati(DatiPonteTermico& d)
{
    // Any origin other than 0 drops the code, so a manual bridge keeps no link to a component.
    if (d.OrigineDatiStruttura != 0)
        d.CodiceStruttura.clear();
    // The result goes to its own field, so repeated calls do not halve psi again. Length is not
    // part of it.
    d.ValoreEffettivo = CalcolaValoreEffettivo(d.Trasmittanza, d.PonteTermicoCondiviso);
}
