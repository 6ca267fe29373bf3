/*
 * Keeps the list of windows and works out their angles, solar factors and monthly solar areas. Row
 * operations go through the ElencoElementi helpers, with AzzeraRecord as the source of blank
 * values. CalcolaValoriDerivati runs as a chain on one record: the solar factor and the screen
 * state come first, then the frame fraction, then twelve screen factors, and the solar areas last,
 * since they use all of these. The angle formula is shared with the opaque elements.
 */
#include "document/pagine/pagina_involucro_trasparente.h"

#include "document/pagine/elenco_elementi.h"
#include "document/pagine/pagina_involucro_opaco.h"

namespace {

bool Vuoto(const DatiTrasparente& d)
{
    return ElencoElementi::Segnaposto(d, &DatiTrasparente::Descrizione, PaginaInvolucroTrasparente::AzzeraRecord);
}

void AngoloDa(float distanza, float altezza, float& angolo)
{
    // A typed angle survives only when both lengths are 0.
    if (distanza != 0.0f || altezza != 0.0f)
        angolo = CalcolaAngolo(distanza, altezza);
}

} // namespace

void PaginaInvolucroTrasparente::AzzeraRecord(DatiTrasparente& d)
{
    d.Codice_Struttura.clear();
    d.Descrizione.clear();
    d.Numero_Serramenti = 1;
    d.Superficie_Serramento = 0.0f;
    d.Esposizione = -1;
    d.Trasmittanza_Termica = 0.0f;
    d.Emissivita_Superficie_Esterna = 0.837f;
    d.Chiusure_Oscuranti_Origine = -1;
    d.Trasmittanza_Energia_Solare_Origine = -1;
    d.Schermatura_Permanente_Origine = -1;
    d.Resistenza_Termica_Addizionale = 0.0f;
    // A factor of 1 is neutral in the products of CalcolaValoriDerivati, so a blank record does
    // not reduce the solar gain through it.
    d.Ggl = 1.0f;
    d.Superficie_Vetro = 0.0f;
    d.Fglsh = 1.0f;
    d.Gglsh = 1.0f;
    d.Ostruzioni_Distanza = 0.0f;
    d.Ostruzioni_Altezza = 0.0f;
    d.Orizzontale_Distanza = 0.0f;
    d.Orizzontale_Profondita = 0.0f;
    d.Verticale_Distanza = 0.0f;
    d.Verticale_Profondita = 0.0f;
    d.Fr = 0.0f;
    d.Riscaldamento = true;
    d.Raffrescamento = true;
    d.Tipo_Chiusura = -1;
    d.Permeabilita_Chiusura = -1;
    d.Tipo_Vetro = -1;
    d.Tipo_Tenda = -1;
    d.Trasmissione_Tenda = -1;
    d.Posizione_Tenda = -1;
    d.Origine_Dei_Dati = 2;
    d.Prospetto_Selezionato = -1;
    d.Tipo_Vetrata = -1;
    d.Ug = -1;
    d.Uf = -1;
}

void PaginaInvolucroTrasparente::ResetForm() { ElencoElementi::Svuota(Elementi, AzzeraRecord); }

void PaginaInvolucroTrasparente::AzzeraElemento(int riga)
{
    if (ElencoElementi::AssicuraRiga(Elementi, riga))
        AzzeraRecord(Elementi[static_cast<std::size_t>(riga)]);
}

bool PaginaInvolucroTrasparente::CompattaZone()
{
    ElencoElementi::Compatta(Elementi, Vuoto, AzzeraRecord);
    return true;
}

int PaginaInvolucroTrasparente::AggiungiRiga() { return ElencoElementi::Aggiungi(Elementi, AzzeraRecord); }
void PaginaInvolucroTrasparente::EliminaElemento(int riga) { ElencoElementi::Rimuovi(Elementi, riga, AzzeraRecord); }
void PaginaInvolucroTrasparente::ScambiaElementi(int a, int b) { ElencoElementi::Scambia(Elementi, a, b); }
int PaginaInvolucroTrasparente::DuplicaElemento(int riga) { return ElencoElementi::Duplica(Elementi, riga); }

QStringList PaginaInvolucroTrasparente::GetArrayTrasmissioneTenda(int tipoTenda)
{
    // The lists differ in length, so a stored position has meaning only together with its curtain
    // type: position 2 is 0,3 for type 0, but type 3 has position 0 alone.
    switch (tipoTenda) {
    case 0:
        return {QStringLiteral("0,05"), QStringLiteral("0,1"), QStringLiteral("0,3")};
    case 1:
        return {QStringLiteral("0,5"), QStringLiteral("0,7"), QStringLiteral("0,9")};
    case 2:
        return {QStringLiteral("0,1"), QStringLiteral("0,3"), QStringLiteral("0,5")};
    case 3:
        return {QStringLiteral("0,05")};
    default:
        return {};
    }
}

void PaginaInvolucroTrasparente::CalcolaValoriDerivati(DatiTrasparente& d,
                                                       const std::array<float, 12>& frazioneSchermi)
{
    if (d.Esposizione == 0)
        d.Fr = 1.0f;
    else if (d.Esposizione == 1)
        d.Fr = 0.0f;
    AngoloDa(d.Ostruzioni_Distanza, d.Ostruzioni_Altezza, d.Ostruzioni_Angolo);
    AngoloDa(d.Orizzontale_Distanza, d.Orizzontale_Profondita, d.Orizzontale_Angolo);
    AngoloDa(d.Verticale_Distanza, d.Verticale_Profondita, d.Verticale_Angolo);

    // Kept in double and reused in every step below; a Ggl of 0.8 gives 0.72, and with Fglsh 0.5
    // Gglsh becomes 0.36.
    const double ggl = 0.9 * static_cast<double>(d.Ggl);
    // g_gl+sh uses the screen factor as typed; without screens Fglsh is then 1.
    d.Gglsh = static_cast<float>(ggl * static_cast<double>(d.Fglsh));
    // The movable flag is overwritten on each call, so a value set in it beforehand never reaches
    // the test of conSchermi.
    d.Schermatura_Mobile_Stato = d.Schermatura_Permanente_Stato;
    if (!d.Schermatura_Permanente_Stato)
        d.Fglsh = 1.0f;

    const double aw = static_cast<double>(d.Superficie_Serramento);
    // A window of 2 with 1.5 of glass has a frame fraction of 0.25. A zero window area would
    // divide by zero, hence the separate case.
    d.Frazione_Telaio = aw == 0.0 ? 0.0f : static_cast<float>(1.0 - static_cast<double>(d.Superficie_Vetro) / aw);

    // Gives the vector its twelve entries, as a new record holds none and the loops below index it
    // directly. The value 1 stands for no reduction and remains for horizontal exposures or
    // without screens.
    d.Fattore_Schermatura_Mensile.assign(12, 1.0f);
    const bool conSchermi = d.Schermatura_Mobile_Stato && d.Esposizione != 0 && d.Esposizione != 1;
    if (conSchermi) {
        // Weights the two solar factors by the time the screens are in use, then divides by the
        // unscreened one. With 0.72, 0.36 and a fraction of 0.5 the month gets 0.54 / 0.72 = 0.75.
        // A zero solar factor gives 0 instead of a division by zero.
        for (std::size_t m = 0; m < 12; ++m) {
            const double f = static_cast<double>(frazioneSchermi[m]);
            d.Fattore_Schermatura_Mensile[m] =
                ggl == 0.0 ? 0.0f
                           : static_cast<float>(((1.0 - f) * ggl + f * static_cast<double>(d.Gglsh)) / ggl);
        }
    }
    // Continuing those numbers for one window: 0.75 x 0.72 x (1 - 0.25) x 2 x 1 = 0.81. The area
    // is that of a single window, so the count multiplies it here.
    for (std::size_t m = 0; m < 12; ++m)
        d.Asol[m] = static_cast<float>(static_cast<double>(d.Fattore_Schermatura_Mensile[m]) * ggl
                                       * (1.0 - static_cast<double>(d.Frazione_Telaio)) * aw
                                       * static_cast<double>(d.Numero_Serramenti));
}
