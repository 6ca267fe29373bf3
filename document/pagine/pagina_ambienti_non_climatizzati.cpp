/*
 * Holds the rows of unheated spaces and of adjacent buildings and works out their heat transfer
 * coefficients. Row handling is passed to the ElencoElementi helpers, with each page's own
 * AzzeraRecord as the definition of a blank row. The two AggiornaDati methods take one record, sum
 * its dividing elements through SommaDivisori and write the results back into it. No row operation
 * here calls them, so the derived fields stay as they were until a caller does.
 */
#include "document/pagine/pagina_ambienti_non_climatizzati.h"

#include "document/pagine/elenco_elementi.h"

#include <cmath>

namespace {

bool VuotoAmbiente(const DatiAmbienteNonClimatizzato& d)
{
    return ElencoElementi::Segnaposto(d, &DatiAmbienteNonClimatizzato::Descrizione,
                                      PaginaAmbientiNonClimatizzati::AzzeraRecord);
}

bool VuotoEdificio(const DatiEdificioAdiacente& d)
{
    return ElencoElementi::Segnaposto(d, &DatiEdificioAdiacente::Descrizione, PaginaEdificiAdiacenti::AzzeraRecord);
}

struct Somme {
    double Area = 0.0;
    double AreaPerU = 0.0;
};

// Sums in double so that callers narrow to float once, at the end. Elements of 10 m² at 0.5 and 20
// m² at 1.0 give Area 30 and AreaPerU 25; an unused row with zero area adds nothing.
Somme SommaDivisori(const ElencoDivisori& divisori)
{
    Somme s;
    for (const ElementoDivisorio& e : divisori) {
        s.Area += static_cast<double>(e.Superficie);
        s.AreaPerU += static_cast<double>(e.Superficie) * static_cast<double>(e.Trasmittanza);
    }
    return s;
}

} // namespace

float TrovaFattoreCorrezioneBtrx(int ambienteConfinante)
{
    // The position is the list index, so the order must match the list of space types. Index 9
    // holds a 0 of its own, which a caller cannot tell from the 0 returned for an index out of
    // range.
    static constexpr float kFattori[] = {0.4f, 0.5f, 0.6f, 0.8f, 0.5f, 0.8f, 1.0f, 0.9f, 0.7f, 0.0f, 1.0f};
    if (ambienteConfinante < 0 || ambienteConfinante >= static_cast<int>(std::size(kFattori)))
        return 0.0f;
    return kFattori[ambienteConfinante];
}

float CalcolaBtrx(float ht, float hv, float hiu)
{
    // With ht 5, hv 10 and hiu 30 the ratio is 15 / 45 = 0.333, returned as 0.33.
    const double num = static_cast<double>(ht) + static_cast<double>(hv);
    const double den = num + static_cast<double>(hiu);
    if (den == 0.0)
        return 0.0f;
    // Two decimals as the "0.00" format gives them (halves away from zero).
    return static_cast<float>(std::round(num / den * 100.0) / 100.0);
}

// --- Unheated spaces -------------------------------------------------------------

void PaginaAmbientiNonClimatizzati::AzzeraRecord(DatiAmbienteNonClimatizzato& d)
{
    // Every field, the dividing elements included: a blanked space keeps
    // nothing of what the row held before.
    d = DatiAmbienteNonClimatizzato{};
    // Must follow the assignment above: a default record holds 0 in both fields, and 0 is a real
    // choice in each list.
    d.OrigineBtrx = -1;
    d.AmbienteConfinante = -1;
    d.Riscaldamento = true;
    d.Raffrescamento = true;
}

void PaginaAmbientiNonClimatizzati::ResetForm() { ElencoElementi::Svuota(Elementi, AzzeraRecord); }

void PaginaAmbientiNonClimatizzati::AzzeraElemento(int riga)
{
    if (ElencoElementi::AssicuraRiga(Elementi, riga))
        AzzeraRecord(Elementi[static_cast<std::size_t>(riga)]);
}

bool PaginaAmbientiNonClimatizzati::CompattaZone()
{
    ElencoElementi::Compatta(Elementi, VuotoAmbiente, AzzeraRecord);
    return true;
}

int PaginaAmbientiNonClimatizzati::AggiungiRiga() { return ElencoElementi::Aggiungi(Elementi, AzzeraRecord); }
void PaginaAmbientiNonClimatizzati::EliminaElemento(int riga) { ElencoElementi::Rimuovi(Elementi, riga, AzzeraRecord); }
void PaginaAmbientiNonClimatizzati::ScambiaElementi(int a, int b) { ElencoElementi::Scambia(Elementi, a, b); }
int PaginaAmbientiNonClimatizzati::DuplicaElemento(int riga) { return ElencoElementi::Duplica(Elementi, riga); }

void PaginaAmbientiNonClimatizzati::AggiornaDatiAmbiente(DatiAmbienteNonClimatizzato& d)
{
    d.Descrizione = d.Descrizione.trimmed();
    // Hiu has to be refreshed before the switch, because the analytic case feeds it to
    // CalcolaBtrx.
    const Somme zona = SommaDivisori(d.DivisoriVersoZona);
    d.Superficie = static_cast<float>(zona.Area);
    d.Hiu = static_cast<float>(zona.AreaPerU);
    if (d.OrigineBtrx != 1)
        d.AmbienteConfinante = -1;
    switch (d.OrigineBtrx) {
    case 0: {
        d.Ht = static_cast<float>(SommaDivisori(d.DivisoriVersoEsterno).AreaPerU);
        // A rate of 0.5 and a volume of 60 give 0.5 × 1200 × 60 / 3600 = 10.
        d.Hv = static_cast<float>(static_cast<double>(d.TassoRicambioAria) * 1200.0
                                  * static_cast<double>(d.Volume) / 3600.0);
        d.Hue = d.Hv + d.Ht;
        d.Btrx = CalcolaBtrx(d.Ht, d.Hv, d.Hiu);
        break;
    }
    // Only the factor is forced here; Ht, Hv and Hue keep whatever an earlier analytic update left
    // in them.
    case 3:
        d.Btrx = 0.0f;
        break;
    default:
        // Prospetto 5 and manual entry keep the value shown in the field.
        break;
    }
    // Runs last, for whichever origin, and uses the rounded factor: Hiu 30 with btr,x 0.33 gives
    // 9.9, not 10.
    d.Hu = d.Hiu * d.Btrx;
}

// --- Adjacent buildings ------------------------------------------------------------

void PaginaEdificiAdiacenti::AzzeraRecord(DatiEdificioAdiacente& d)
{
    // Fields are cleared one by one so that the arrays survive. The zeroed area and Hia therefore
    // last only until AggiornaDatiEdificio sums the remaining dividing elements again.
    d.Descrizione.clear();
    d.Hia = 0.0f;
    d.Superficie = 0.0f;
    d.TemperaturaCostante.reset();
    d.Riscaldamento = true;
    d.Raffrescamento = true;
}

void PaginaEdificiAdiacenti::ResetForm() { ElencoElementi::Svuota(Elementi, AzzeraRecord); }

void PaginaEdificiAdiacenti::AzzeraElemento(int riga)
{
    if (ElencoElementi::AssicuraRiga(Elementi, riga))
        AzzeraRecord(Elementi[static_cast<std::size_t>(riga)]);
}

bool PaginaEdificiAdiacenti::CompattaZone()
{
    ElencoElementi::Compatta(Elementi, VuotoEdificio, AzzeraRecord);
    return true;
}

int PaginaEdificiAdiacenti::AggiungiRiga() { return ElencoElementi::Aggiungi(Elementi, AzzeraRecord); }
void PaginaEdificiAdiacenti::EliminaElemento(int riga) { ElencoElementi::Rimuovi(Elementi, riga, AzzeraRecord); }
void PaginaEdificiAdiacenti::ScambiaElementi(int a, int b) { ElencoElementi::Scambia(Elementi, a, b); }
int PaginaEdificiAdiacenti::DuplicaElemento(int riga) { return ElencoElementi::Duplica(Elementi, riga); }

void PaginaEdificiAdiacenti::AggiornaDatiEdificio(DatiEdificioAdiacente& d)
{
    const Somme s = SommaDivisori(d.Divisori);
    d.Superficie = static_cast<float>(s.Area);
    d.Hia = static_cast<float>(s.AreaPerU);
}
