#pragma once
// Page state of the unheated spaces page and of the adjacent buildings page:
// the spaces next to the current zone and their dividing elements.

#include "document/pagine/impianto_campi.h"

#include <QString>

#include <array>
#include <vector>

// One dividing element; it counts only when its area is above 0.
struct ElementoDivisorio {
    QString CodiceStruttura;
    QString Descrizione;
    float Superficie = 0.0f;
    float Trasmittanza = 0.0f;

    bool Presente() const { return Superficie > 0.0f; }
    bool operator==(const ElementoDivisorio&) const = default;
};

inline constexpr int MaxElementiDivisori = 10;
using ElencoDivisori = std::array<ElementoDivisorio, MaxElementiDivisori>;

// One unheated space next to the zone. A default-constructed record is all
// zero; the page's blank values come from AzzeraElemento.
struct DatiAmbienteNonClimatizzato {
    QString Descrizione;
    int OrigineBtrx = 0;             // ListaOriginiBtrx: 0 analytic, 1 prospetto 5, 2 manual, 3 unheated zone
    float Hue = 0.0f;
    float Hiu = 0.0f;
    float Ht = 0.0f;
    float Hv = 0.0f;
    float Btrx = 0.0f;
    float Volume = 0.0f;
    float TassoRicambioAria = 0.0f;
    float Superficie = 0.0f;
    float Hu = 0.0f;
    ElencoDivisori DivisoriVersoZona{};
    ElencoDivisori DivisoriVersoEsterno{};
    QString ZonaNonClimatizzata;
    bool Riscaldamento = false;
    bool Raffrescamento = false;
    int AmbienteConfinante = 0;      // ListaTipiAmbienteNonClimatizzato

    bool operator==(const DatiAmbienteNonClimatizzato&) const = default;
};

// btr,x of a type of adjacent space (UNI/TS 11300-1 prospetto 5); 0 for none.
float TrovaFattoreCorrezioneBtrx(int ambienteConfinante);
// (Ht + Hv) / (Ht + Hv + Hiu) to two decimals; 0 when the sum is 0.
float CalcolaBtrx(float ht, float hv, float hiu);

struct PaginaAmbientiNonClimatizzati {
    std::vector<DatiAmbienteNonClimatizzato> Elementi;

    PaginaAmbientiNonClimatizzati() { ResetForm(); }
    bool operator==(const PaginaAmbientiNonClimatizzati&) const = default;

    void ResetForm();
    void AzzeraElemento(int riga);
    static void AzzeraRecord(DatiAmbienteNonClimatizzato& d);
    bool CompattaZone();
    int AggiungiRiga();
    void EliminaElemento(int riga);
    void ScambiaElementi(int a, int b);
    int DuplicaElemento(int riga);

    // The derived values of a store, from the record's own dividing elements:
    // area and Hiu toward the space; with the analytic origin Ht, Hv, Hue and
    // btr,x; btr,x 0 for an unheated zone of the project; Hu = Hiu x btr,x.
    // The space type is kept only with origin 1.
    static void AggiornaDatiAmbiente(DatiAmbienteNonClimatizzato& d);
};

// One adjacent building of the zone.
struct DatiEdificioAdiacente {
    QString Descrizione;
    float Hia = 0.0f;
    float Superficie = 0.0f;
    ElencoDivisori Divisori{};
    std::array<float, 12> TemperatureMensili{};   // January first
    CampoSingolo TemperaturaCostante;               // the box that fills the months; empty: none typed
    bool Riscaldamento = false;
    bool Raffrescamento = false;

    bool operator==(const DatiEdificioAdiacente&) const = default;
};

struct PaginaEdificiAdiacenti {
    std::vector<DatiEdificioAdiacente> Elementi;

    PaginaEdificiAdiacenti() { ResetForm(); }
    bool operator==(const PaginaEdificiAdiacenti&) const = default;

    void ResetForm();
    // Blank values; the dividing elements and the monthly temperatures stay.
    void AzzeraElemento(int riga);
    static void AzzeraRecord(DatiEdificioAdiacente& d);
    bool CompattaZone();
    int AggiungiRiga();
    void EliminaElemento(int riga);
    void ScambiaElementi(int a, int b);
    int DuplicaElemento(int riga);

    // The derived values of a store: area and Hia from the dividing elements.
    static void AggiornaDatiEdificio(DatiEdificioAdiacente& d);
};
