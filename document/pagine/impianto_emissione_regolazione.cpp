/*
 * Keeps the list of emission and regulation sub-systems of a zone. AzzeraRecord defines the blank
 * entry and is handed to the ElencoElementi helpers that reset, extend, shrink or compact the
 * list, so the page has a single definition of blank. The constructor goes through ResetForm, so a
 * new page starts from that same state.
 */
#include "document/pagine/impianto_emissione_regolazione.h"

#include "document/pagine/elenco_elementi.h"

// Assigns every field, so nothing of a reused entry survives; a field added to the record needs
// its blank value here as well.
void PaginaEmissioneRegolazione::AzzeraRecord(DatiSottosistemaER& d)
{
    d.Riscaldamento = true;
    d.Raffrescamento = true;
    d.Descrizione.clear();
    // These three become empty rather than 0, because a 0 would read as a typed number.
    d.Volume.reset();
    d.AltezzaLocale.reset();
    d.PotenzaTotaleTerminali.reset();
    d.OrigineEmissione = 0;
    d.Terminali = -1;
    d.PerPareteRiflettente = 0;
    d.PerPareteEsternaNonIso = 0;
    d.PerTemperaturaMandata = 0;
    d.TipoPannelli = -1;
    d.OrigineCaricoTermico = 1;
    d.RendimentoEmissione = 0.0f;
    d.AusiliariPresenti = false;
    d.OrigineAusiliari = 0;
    d.FabbisogniElettrici = 0.0f;
    d.FunzionamentoVentilatore = -1;
    d.OrigineRegolazione = 0;
    d.TipoRegolazione = -1;
    d.CaratteristicheRegolazione = -1;
    d.RendimentoRegolazione = 0.0f;
}

void PaginaEmissioneRegolazione::ResetForm() { ElencoElementi::Svuota(Elementi, AzzeraRecord); }

void PaginaEmissioneRegolazione::AzzeraZonaER(int riga)
{
    // The row is blanked only if AssicuraRiga accepts it.
    if (ElencoElementi::AssicuraRiga(Elementi, riga))
        AzzeraRecord(Elementi[static_cast<std::size_t>(riga)]);
}

bool PaginaEmissioneRegolazione::CompattaZoneER()
{
    ElencoElementi::Compatta(
        Elementi,
        [](const DatiSottosistemaER& d) {
            return ElencoElementi::Segnaposto(d, &DatiSottosistemaER::Descrizione, AzzeraRecord);
        },
        AzzeraRecord);
    return true;
}

int PaginaEmissioneRegolazione::AggiungiRiga() { return ElencoElementi::Aggiungi(Elementi, AzzeraRecord); }
void PaginaEmissioneRegolazione::EliminaRigaGriglia(int riga) { ElencoElementi::Rimuovi(Elementi, riga, AzzeraRecord); }
void PaginaEmissioneRegolazione::ScambiaElementi(int a, int b) { ElencoElementi::Scambia(Elementi, a, b); }
int PaginaEmissioneRegolazione::DuplicaElemento(int riga) { return ElencoElementi::Duplica(Elementi, riga); }
