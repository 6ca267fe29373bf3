/*
 * Keeps the list of floors, computes their heat transfer value and tells the panel which fields go
 * with a choice. Row operations use the ElencoElementi helpers with AzzeraRecord for blank values.
 * CalcolaValoriDerivati changes the record it is given, while the two Assetto methods only return
 * flags for the caller to apply. Origin codes are read both there and in the calculation, so a
 * change to their numbering must reach both.
 */
#include "document/pagine/pagina_pavimenti.h"

#include "document/pagine/elenco_elementi.h"

namespace {
bool Vuoto(const DatiPavimento& d)
{
    return ElencoElementi::Segnaposto(d, &DatiPavimento::Descrizione, PaginaPavimenti::AzzeraRecord);
}
} // namespace

float FattoreBtrg(int ambienteConfinante)
{
    switch (ambienteConfinante) {
    case 0:
    case 1:
        return 0.45f;
    case 2:
        return 0.8f;
    // Also takes -1, the blank environment, so a floor without one is not reduced.
    default:
        return 1.0f;
    }
}

void PaginaPavimenti::AzzeraRecord(DatiPavimento& d)
{
    d.Descrizione.clear();
    d.Superficie = 0.0f;
    d.OrigineTrasmittanza = 0;
    d.Trasmittanza = 0.0f;
    d.AmbienteConfinante = -1;
    d.Btrg = 0.0f;
    d.Hg = 0.0f;
    d.Riscaldamento = true;
    d.Raffrescamento = true;
    d.ProspettoSelezionato = -1;
    d.SpessoreSolaio = -1;
    d.TipoSolaio = -1;
    d.ZonaClimatica = -1;
    d.AnnoDiCostruzione = -1;
}

void PaginaPavimenti::ResetForm() { ElencoElementi::Svuota(Elementi, AzzeraRecord); }

void PaginaPavimenti::AzzeraElemento(int riga)
{
    if (ElencoElementi::AssicuraRiga(Elementi, riga))
        AzzeraRecord(Elementi[static_cast<std::size_t>(riga)]);
}

bool PaginaPavimenti::CompattaZone()
{
    ElencoElementi::Compatta(Elementi, Vuoto, AzzeraRecord);
    return true;
}

int PaginaPavimenti::AggiungiRiga() { return ElencoElementi::Aggiungi(Elementi, AzzeraRecord); }
void PaginaPavimenti::EliminaElemento(int riga) { ElencoElementi::Rimuovi(Elementi, riga, AzzeraRecord); }
void PaginaPavimenti::ScambiaElementi(int a, int b) { ElencoElementi::Scambia(Elementi, a, b); }
int PaginaPavimenti::DuplicaElemento(int riga) { return ElencoElementi::Duplica(Elementi, riga); }

void PaginaPavimenti::CalcolaValoriDerivati(DatiPavimento& d, float hgComponente)
{
    // Set before Hg, which uses it, and also for origin 3, where Hg ignores it.
    d.Btrg = FattoreBtrg(d.AmbienteConfinante);
    // A caller must pass the component's Hg for this origin, because the default argument would
    // store 0. Otherwise an area of 50 with U 0.4 on environment 0 gives 50 x 0.4 x 0.45 = 9.
    if (d.OrigineTrasmittanza == 3)
        d.Hg = hgComponente;
    else
        d.Hg = static_cast<float>(static_cast<long double>(d.Superficie) * static_cast<long double>(d.Trasmittanza)
                                  * static_cast<long double>(d.Btrg));
}

AssettoOriginePavimento PaginaPavimenti::AssettoOrigine(int origine)
{
    const QString generica = QStringLiteral("Trasmittanza termica [W/(m²·K)]");
    AssettoOriginePavimento a;
    // Each case turns on only what differs from the defaults of the struct, where the description
    // alone starts enabled.
    switch (origine) {
    case 1:
        a.Prospetto = true;
        a.SvuotaTrasmittanza = true;
        a.Ambiente = true;
        a.EtichettaTrasmittanza = generica;
        break;
    case 2:
        a.Trasmittanza = true;
        a.Ambiente = true;
        a.EtichettaTrasmittanza = generica;
        break;
    case 3:
        // The label stays empty here, which keeps the one already shown.
        a.Codice = true;
        a.Descrizione = false;
        break;
    // Covers 0, -1 and unknown codes alike, so an unset origin still leaves U open for typing.
    default:
        a.Trasmittanza = true;
        a.EtichettaTrasmittanza = QStringLiteral("Trasmittanza termica stazionaria (UNI EN ISO 13370) [W/(m²·K)]");
        break;
    }
    return a;
}

AssettoProspettoPavimento PaginaPavimenti::AssettoProspetto(int prospetto)
{
    AssettoProspettoPavimento a;
    // With no table chosen (-1) both flags are false and neither block is asked for.
    a.TipoSolaio = prospetto == 0;
    a.ZonaClimatica = prospetto == 1;
    return a;
}
