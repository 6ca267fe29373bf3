/*
 * Keeps the list of distribution sections behind the heating distribution page. The list
 * operations are handed to the shared ElencoElementi helpers, and AzzeraRecord is passed to those
 * that may need a blank section, so resetting, adding, deleting and compacting agree on what blank
 * means. Swapping and duplicating work on existing records and need no blank.
 */
#include "document/pagine/impianto_distribuzione.h"

#include "document/pagine/elenco_elementi.h"

// Fields without an assignment here keep their value: ValoreProspetto, FvPompa and FvVentilatore
// survive when an existing section is blanked through AzzeraZonaDist.
void PaginaDistrRiscaldamento::AzzeraRecord(DatiDistribuzioneZona& d)
{
    d.Descrizione.clear();
    d.ModalitaFunzionamento = 0;
    d.MetodoDiCalcolo = QString::fromLatin1(MetodoDistribuzioneManuale);
    d.CircuitoPrimario = false;
    d.TipoImpianto = -1;
    d.TipoIsolamento = -1;
    d.NumeroPiani = -1;
    d.TipoDistribuzione = -1;
    d.TipologiaImpianto = 0;
    d.NumeroPianiRaffrescamento = -1;
    d.TipoDistribuzioneRaffrescamento = -1;
    AzzeraAppendiceA(d.AppendiceA);
    d.PompePresenti = false;
    d.FunzionamentoPompa = -1;
    d.VelocitaPompa = -1;
    AzzeraDatiWpo(d.Wpo);
    d.VentilatoriPresenti = false;
    d.FunzionamentoVentilatore = -1;
    d.VelocitaVentilatore = -1;
    d.OrigineWvn = 1;
    d.ConoscoRendimento = -1;
    d.PortataAria = 0.0f;
    d.PressioneTotale = 0.0f;
    d.RendimentoElettroventilatore = 0.0f;
    d.TipoVentilatore = -1;
    d.CorrenteAssorbita = 0.0f;
    d.Tensione = 0.0f;
    d.CosFi = 0.0f;
    d.PotenzaElettricaVentilatore = 0.0f;
    d.RendimentoRiscaldamento = 0.0f;
    d.RendimentoRaffrescamento = 0.0f;
}

void PaginaDistrRiscaldamento::ResetForm() { ElencoElementi::Svuota(Elementi, AzzeraRecord); }

void PaginaDistrRiscaldamento::AzzeraZonaDist(int riga)
{
    // The index is cast to unsigned only after AssicuraRiga has accepted the row.
    if (ElencoElementi::AssicuraRiga(Elementi, riga))
        AzzeraRecord(Elementi[static_cast<std::size_t>(riga)]);
}

bool PaginaDistrRiscaldamento::CompattaZoneD()
{
    ElencoElementi::Compatta(
        Elementi,
        [](const DatiDistribuzioneZona& d) {
            // The placeholder test gets the same blanking function as the list.
            return ElencoElementi::Segnaposto(d, &DatiDistribuzioneZona::Descrizione, AzzeraRecord);
        },
        AzzeraRecord);
    return true;
}

int PaginaDistrRiscaldamento::AggiungiRiga() { return ElencoElementi::Aggiungi(Elementi, AzzeraRecord); }
void PaginaDistrRiscaldamento::EliminaRigaGriglia(int riga) { ElencoElementi::Rimuovi(Elementi, riga, AzzeraRecord); }
void PaginaDistrRiscaldamento::ScambiaElementi(int a, int b) { ElencoElementi::Scambia(Elementi, a, b); }
int PaginaDistrRiscaldamento::DuplicaElemento(int riga) { return ElencoElementi::Duplica(Elementi, riga); }
