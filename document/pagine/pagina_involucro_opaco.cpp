/*
 * Keeps the list of opaque elements and works out the values that follow from an element's typed
 * data. The row operations all go through the ElencoElementi helpers, and those that need blank
 * values are handed AzzeraRecord, so these are defined once. CalcolaValoriDerivati works on a
 * single record in place and uses CalcolaAngolo for its three angles. The two SetArray methods
 * build the choices offered for an exposure and touch no state.
 */
#include "document/pagine/pagina_involucro_opaco.h"

#include "document/pagine/elenco_elementi.h"

#include <cmath>

namespace {

bool Vuoto(const DatiOpaco& d)
{
    return ElencoElementi::Segnaposto(d, &DatiOpaco::Descrizione, PaginaInvolucroOpaco::AzzeraRecord);
}

void AngoloDa(float distanza, float altezza, float& angolo)
{
    // With both lengths 0 the angle passed in stays as typed. One length is enough to replace it:
    // distance 0 with height 5 writes 0.
    if (distanza != 0.0f || altezza != 0.0f)
        angolo = CalcolaAngolo(distanza, altezza);
}

} // namespace

float CalcolaAngolo(float distanza, float altezza)
{
    // Keeps the division below from a zero divisor.
    if (distanza == 0.0f)
        return 0.0f;
    // Distance 3 and height 4 give 53.1301..., stored as 53.13.
    const double gradi = std::atan(static_cast<double>(altezza) / static_cast<double>(distanza)) * 180.0
                         / 3.14159265358979;
    return static_cast<float>(std::nearbyint(gradi * 100.0) / 100.0);
}

void PaginaInvolucroOpaco::AzzeraRecord(DatiOpaco& d)
{
    d.Descrizione.clear();
    d.Codice_Struttura.clear();
    d.Superficie = 0.0f;
    d.Esposizione = -1;
    d.Origine_Dei_Dati = 2;
    d.Trasmittanza_Termica = 0.0f;
    d.Maggiorazione_Ponti_Termici = 0;
    d.Fattore_assorbimento_solare = 0.0f;
    d.Fr = 0.0f;
    d.Riscaldamento = true;
    d.Raffrescamento = true;
    d.Prospetto_Selezionato = -1;
    d.Tipo_Copertura = -1;
    d.Zona_Climatica = -1;
    d.Anno_Di_Costruzione = -1;
    d.Tipo_Struttura = -1;
    d.Tipo_Chiusura_Verticale = -1;
    d.Spessore = -1;
    d.Tipologia = -1;
}

void PaginaInvolucroOpaco::ResetForm() { ElencoElementi::Svuota(Elementi, AzzeraRecord); }

void PaginaInvolucroOpaco::AzzeraElemento(int riga)
{
    // The row is used only once the helper has accepted it; the cast would turn a negative row
    // into a huge index.
    if (ElencoElementi::AssicuraRiga(Elementi, riga))
        AzzeraRecord(Elementi[static_cast<std::size_t>(riga)]);
}

bool PaginaInvolucroOpaco::CompattaZone()
{
    ElencoElementi::Compatta(Elementi, Vuoto, AzzeraRecord);
    // The result is true whatever the compaction did, so it tells the caller nothing about removed
    // rows.
    return true;
}

int PaginaInvolucroOpaco::AggiungiRiga() { return ElencoElementi::Aggiungi(Elementi, AzzeraRecord); }
void PaginaInvolucroOpaco::EliminaElemento(int riga) { ElencoElementi::Rimuovi(Elementi, riga, AzzeraRecord); }
void PaginaInvolucroOpaco::ScambiaElementi(int a, int b) { ElencoElementi::Scambia(Elementi, a, b); }
int PaginaInvolucroOpaco::DuplicaElemento(int riga) { return ElencoElementi::Duplica(Elementi, riga); }

QStringList PaginaInvolucroOpaco::SetArraySelezionaProspetto(int esposizione)
{
    const QString a7 = QStringLiteral("Prospetto A.7 - Trasmittanza termica delle strutture coibentate");
    // A.7 stands at position 1 in both lists, while position 0 is A.4 for exposures 0 and 1 and
    // A.1 for the others.
    if (esposizione == 0 || esposizione == 1)
        return {QStringLiteral("Prospetto A.4 - Trasmittanza termica delle coperture piane e a falde"), a7};
    return {QStringLiteral("Prospetto A.1 - Trasmittanza termica delle chiusure verticali opache"), a7,
            QStringLiteral("Prospetto A.2 - Trasmittanza termica dei cassonetti")};
}

QStringList PaginaInvolucroOpaco::SetArraySpessoreChiusuraVerticale(int esposizione, int prospetto)
{
    // The table plays no part for these two exposures.
    if (esposizione == 0 || esposizione == 1)
        return {QStringLiteral("0,20"), QStringLiteral("0,25"), QStringLiteral("0,30"), QStringLiteral("0,35")};
    if (prospetto == 0)
        return {QStringLiteral("0,15"), QStringLiteral("0,20"), QStringLiteral("0,25"), QStringLiteral("0,30"),
                QStringLiteral("0,35"), QStringLiteral("0,40"), QStringLiteral("0,45"), QStringLiteral("0,50"),
                QStringLiteral("0,55"), QStringLiteral("0,60")};
    // Reached for each table other than 0, a missing choice of -1 included.
    return {QStringLiteral("0,25"), QStringLiteral("0,30"), QStringLiteral("0,35"), QStringLiteral("0,40")};
}

void PaginaInvolucroOpaco::CalcolaValoriDerivati(DatiOpaco& d)
{
    // Other exposures leave Fr as the caller set it.
    if (d.Esposizione == 0)
        d.Fr = 1.0f;
    else if (d.Esposizione == 1)
        d.Fr = 0.0f;
    AngoloDa(d.Ostruzioni_Distanza, d.Ostruzioni_Altezza, d.Ostruzioni_Angolo);
    AngoloDa(d.Orizzontale_Distanza, d.Orizzontale_Profondita, d.Orizzontale_Angolo);
    AngoloDa(d.Verticale_Distanza, d.Verticale_Profondita, d.Verticale_Angolo);
    // The product is taken in double and rounded to float once. With absorption 0.6, U 0.5 and
    // area 20 it gives 0.6 x 0.04 x 0.5 x 20 = 0.24.
    d.Asol = static_cast<float>(static_cast<double>(d.Fattore_assorbimento_solare) * 0.04
                                * static_cast<double>(d.Trasmittanza_Termica) * static_cast<double>(d.Superficie));
}
