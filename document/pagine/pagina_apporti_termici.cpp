/*
 * Manages the internal gain entries of a zone as an editable list of rows. AzzeraRecord defines
 * what a blank entry looks like, and the same function is handed to the ElencoElementi helpers for
 * resetting, adding, removing and compacting, so these operations agree on it. No gains are
 * calculated here.
 */
#include "document/pagine/pagina_apporti_termici.h"

#include "document/pagine/elenco_elementi.h"

namespace {
bool Vuoto(const DatiApporto& d)
{
    return ElencoElementi::Segnaposto(d, &DatiApporto::Descrizione, PaginaApportiTermici::AzzeraRecord);
}
} // namespace

void PaginaApportiTermici::AzzeraRecord(DatiApporto& d)
{
    // Each field of DatiApporto is set by hand, so a field added to the struct needs a line here
    // too, or a blanked row would keep its old value.
    d.OrigineDeiDati = QStringLiteral("-1");
    d.Descrizione.clear();
    d.DestinazioneUso = -1;
    d.ApportiGlobali.reset();
    d.ApportiOccupanti.reset();
    d.ApportiApparecchiature.reset();
    // A blank entry counts one unit, unlike a default-constructed record, which has 0.
    d.NumeroUnita = 1;
    d.SuperficieUtileDiPavimento = 0.0f;
    d.ApportiInterni = 0.0f;
    d.Riscaldamento = true;
    d.Raffrescamento = true;
}

void PaginaApportiTermici::ResetForm() { ElencoElementi::Svuota(Elementi, AzzeraRecord); }

void PaginaApportiTermici::AzzeraZonaApportiTermici(int riga)
{
    if (ElencoElementi::AssicuraRiga(Elementi, riga))
        AzzeraRecord(Elementi[static_cast<std::size_t>(riga)]);
}

bool PaginaApportiTermici::CompattaZone()
{
    ElencoElementi::Compatta(Elementi, Vuoto, AzzeraRecord);
    return true;
}

int PaginaApportiTermici::AggiungiRiga() { return ElencoElementi::Aggiungi(Elementi, AzzeraRecord); }
void PaginaApportiTermici::EliminaRigaGriglia(int riga) { ElencoElementi::Rimuovi(Elementi, riga, AzzeraRecord); }
void PaginaApportiTermici::ScambiaElementi(int a, int b) { ElencoElementi::Scambia(Elementi, a, b); }
int PaginaApportiTermici::DuplicaElemento(int riga) { return ElencoElementi::Duplica(Elementi, riga); }
