/*
 * Keeps the list of thermal capacity elements and looks up their areal heat capacity in fixed
 * tables. The plaster and insulation choices select a block, the wall class narrows it when the
 * insulation is external, and floor covering and storeys pick the cell. ListaPareti and
 * CalcolaCapacitaProspetto must agree, since the wall index from the list offered by the first is
 * the one the second uses.
 */
#include "document/pagine/pagina_capacita_termica.h"

#include "document/pagine/elenco_elementi.h"

#include "app/liste_zona.h"

namespace {

bool Vuoto(const DatiCapacitaTermica& d)
{
    return ElencoElementi::Segnaposto(d, &DatiCapacitaTermica::Descrizione, PaginaCapacitaTermica::AzzeraRecord);
}

// Rows by floor covering (Tessile, Legno, Piastrelle), columns by storeys (1, 2, >=3).
using Blocco = float[3][3];

const Blocco kGessoInterno = {{75, 75, 85}, {85, 95, 105}, {95, 105, 115}};
// Gypsum has two wall classes and mortar three, so the same wall index can mean different things:
// index 1 covers medium and heavy walls here, but only medium ones in kMaltaEsterno.
const Blocco kGessoEsterno[2] = {
    {{95, 95, 95}, {115, 115, 115}, {115, 125, 135}},   // Leggere/Blocchi
    {{105, 95, 95}, {115, 125, 125}, {125, 135, 135}},  // Medie/Pesnti
};
const Blocco kMaltaInterno = {{105, 105, 105}, {115, 125, 135}, {125, 135, 135}};
const Blocco kMaltaEsterno[3] = {
    {{125, 125, 115}, {145, 145, 145}, {145, 155, 155}},  // Leggere/Blocchi
    {{135, 135, 125}, {155, 155, 155}, {155, 165, 165}},  // Medie
    {{145, 135, 125}, {165, 165, 165}, {165, 165, 165}},  // Pesanti
};

} // namespace

void PaginaCapacitaTermica::AzzeraRecord(DatiCapacitaTermica& d)
{
    d.Descrizione.clear();
    d.Codice_Struttura.clear();
    d.Superficie = 0.0f;
    d.Capacita = 0.0f;
    // Choices go to -1 because 0 is a valid index: zeros would read as a real selection and
    // CalcolaCapacitaProspetto would return 75 for them.
    d.Origine_Dei_Dati = -1;
    d.Lato = -1;
    d.Intonaco = -1;
    d.Isolamento = -1;
    d.Pareti_Esterne = -1;
    d.Pavimento = -1;
    d.Numero_Piani = -1;
    d.Riscaldamento = true;
    d.Raffrescamento = true;
}

void PaginaCapacitaTermica::ResetForm() { ElencoElementi::Svuota(Elementi, AzzeraRecord); }

void PaginaCapacitaTermica::AzzeraElemento(int riga)
{
    if (ElencoElementi::AssicuraRiga(Elementi, riga))
        AzzeraRecord(Elementi[static_cast<std::size_t>(riga)]);
}

bool PaginaCapacitaTermica::CompattaZone()
{
    ElencoElementi::Compatta(Elementi, Vuoto, AzzeraRecord);
    return true;
}

int PaginaCapacitaTermica::AggiungiRiga() { return ElencoElementi::Aggiungi(Elementi, AzzeraRecord); }
void PaginaCapacitaTermica::EliminaElemento(int riga) { ElencoElementi::Rimuovi(Elementi, riga, AzzeraRecord); }
void PaginaCapacitaTermica::ScambiaElementi(int a, int b) { ElencoElementi::Scambia(Elementi, a, b); }
int PaginaCapacitaTermica::DuplicaElemento(int riga) { return ElencoElementi::Duplica(Elementi, riga); }

QStringList PaginaCapacitaTermica::ListaPareti(int intonaco, int isolamento)
{
    // Tested before the plaster, so the single entry is offered even while no plaster is chosen.
    if (isolamento == 0)
        return {QStringLiteral("Qualsiasi")};
    if (intonaco == 0)
        return ModuloB::ListaParetiEsterneGesso();
    if (intonaco == 1)
        return ModuloB::ListaParetiEsterneMalta();
    return {};
}

float PaginaCapacitaTermica::CalcolaCapacitaProspetto(int intonaco, int isolamento, int pareti, int pavimento,
                                                      int numeroPiani)
{
    // Floor and storeys index every block, so they are checked once up front; the wall index is
    // checked per plaster below, as its range differs.
    if (numeroPiani < 0 || numeroPiani > 2 || pavimento < 0 || pavimento > 2)
        return 0.0f;
    const Blocco* blocco = nullptr;
    // For example, plaster 0, insulation 1, wall 1, floor 2 and storeys 1 read row 2, column 1 of
    // the second gypsum block: 135. Wall 2 would leave the pointer null and give 0.
    if (intonaco == 0) {
        if (isolamento == 0)
            blocco = &kGessoInterno;
        else if (isolamento == 1 && pareti >= 0 && pareti < 2)
            blocco = &kGessoEsterno[pareti];
    } else if (intonaco == 1) {
        // The wall index is ignored with insulation 0, so a missing wall choice (-1) still finds a
        // value.
        if (isolamento == 0)
            blocco = &kMaltaInterno;
        else if (isolamento == 1 && pareti >= 0 && pareti < 3)
            blocco = &kMaltaEsterno[pareti];
    }
    return blocco ? (*blocco)[pavimento][numeroPiani] : 0.0f;
}
