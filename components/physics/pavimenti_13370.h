#pragma once
// Steady-state heat transfer of floors in contact with the ground after
// EN ISO 13370: slab on ground (with edge insulation), suspended floor over a
// ventilated space, heated basement, floor over an unheated basement, and the
// two basement formulas they share.
//
// Lengths m, areas m2, conductivities W/(m K), resistances m2K/W,
// transmittances W/(m2 K), linear transmittances W/(m K), Hg W/K, areal heat
// capacities kJ/(m2 K), heat capacities kJ/K.

#include <QString>

#include <cstdint>

struct DatiCalcolo13370
{
    float A = 0.0f;    // floor area
    float P = 0.0f;    // exposed perimeter
    float Pw = 0.0f;   // length of the basement walls (types 3, 4)
    float C = 0.0f;    // areal heat capacity of the floor structure
    float Cw = 0.0f;   // areal heat capacity of the basement wall (type 3)
    double w = 0.0;    // wall thickness
    float Rsif = 0.0f; // floor structure: internal surface resistance
    float Rsef = 0.0f; //   external surface resistance
    float Rf = 0.0f;   //   thermal resistance (types 1, 3, 4)
    bool IsolamentoOrizzontale = false;  // horizontal edge insulation (type 1)
    float LambdaOrizzontale = 0.0f;
    float SpessoreOrizzontale = 0.0f;
    float LarghezzaOrizzontale = 0.0f;   // D
    bool IsolamentoVerticale = false;    // vertical edge insulation (type 1)
    float LambdaVerticale = 0.0f;
    float SpessoreVerticale = 0.0f;
    float ProfonditaVerticale = 0.0f;    // D
    float Psi = 0.0f;  // wall/floor junction
    float Rsig = 0.0f; // structure on the ground (types 2, 4): internal surface resistance
    float Rseg = 0.0f; //   external surface resistance
    float Rg = 0.0f;   //   thermal resistance
    float Rw = 0.0f;   // walls: thermal resistance (types 2, 3, 4)
    float h = 0.0f;    // floor above ground (type 2), basement walls above ground (type 4)
    float n = 0.0f;    // air changes of the unheated basement, 1/h (type 4)
    float Epsilon = 0.0f;  // ventilation openings per unit perimeter, m2/m (type 2)
    float fw = 0.0f;   // wind shielding factor (type 2)
    float Rs = 0.0f;   // suspended floor resistance (type 2)
    float zSpazio = 0.0f;     // depth of the underfloor space (type 2)
    float zInterrato = 0.0f;  // depth of the basement floor (types 3, 4)
    float Rsiw = 0.0f; // walls: internal surface resistance
    float Rsew = 0.0f; //   external surface resistance
};

struct RisultatiCalcolo13370
{
    float B = 0.0f;     // characteristic dimension B' = A / (0.5 P)
    float Ctot = 0.0f;  // heat capacity of the floor
    float dt = 0.0f;    // total equivalent thickness
    float U = 0.0f;     // floor U (U' for a heated basement)
    float Uw = 0.0f;    // basement walls above ground (type 4)
    float PsiGe = 0.0f; // edge insulation (type 1)
    float Hg = 0.0f;    // steady-state ground heat transfer coefficient
    float dg = 0.0f;    // underfloor space floor (type 2)
    float dw = 0.0f;    // basement walls
    float Uf = 0.0f;    // suspended floor / floor above the basement; Ubf for type 3
    float Ubf = 0.0f;   // basement floor (type 4)
    float Ubw = 0.0f;   // basement walls below ground
    float Ug = 0.0f;    // underfloor space floor on the ground (type 2)
    float Ux = 0.0f;    // underfloor space to outside (type 2)
};

namespace mAllineamentoStrutture {

// Each floor routine clears the results, checks its inputs and fills the
// fields of its type. False, with *errore and every result 0, when the ground
// conductivity is not positive (a missing value would make the floor lose
// nothing), when area or perimeter is not positive, or when the data lead to a
// division by zero or to no finite result.
bool CalcolaPavimentoSuTerreno(float lambda, const DatiCalcolo13370& dati, RisultatiCalcolo13370& risultati,
                               QString* errore = nullptr);
bool CalcolaPavimentoSuSpazioAerato(float lambda, float velocitaVento, const DatiCalcolo13370& dati,
                                    RisultatiCalcolo13370& risultati, QString* errore = nullptr);
bool CalcolaPianoInterrato(float lambda, const DatiCalcolo13370& dati, RisultatiCalcolo13370& risultati,
                           QString* errore = nullptr);
bool CalcolaPianoInterratoNonRiscaldato(float lambda, const DatiCalcolo13370& dati, RisultatiCalcolo13370& risultati,
                                        QString* errore = nullptr);

// Runs the routine of a floor type (1 slab, 2 suspended, 3 heated basement,
// 4 over an unheated basement); false for any other type.
bool CalcolaPavimento(std::int16_t tipo, float lambda, float velocitaVento, const DatiCalcolo13370& dati,
                      RisultatiCalcolo13370& risultati, QString* errore = nullptr);

// Basement floor U from dt, z and B'; 0 when no branch applies.
float CalcolaUbf(float dt, float z, float B, float lambda);
// Basement wall U; 0 for z or dw not above 0.
float CalcolaUbw(float lambda, float z, float dt, float dw);

} // namespace mAllineamentoStrutture
