#pragma once
// The energy-class label: seven or eight arrow-shaped class bars from "A+"
// (or "A") to "G", each with its limit, a red line under the last class whose
// limit does not exceed the legal reference, and a grey arrow at the
// building's class carrying its index. Laid out in logical units on a frame
// 14000 wide from x 1300, 4200 (8 classes) or 3700 (7 classes) high, y down.

#include "results/disegno_vettoriale.h"

#include <QString>

#include <array>

namespace mTargaEnergetica {

struct ParametriTarga
{
    int NCls = 8;                                   // 8 or 7 classes
    std::array<float, 9> ValoriClassiEnergetiche{}; // entries 1 to 8 (0 unused)
    float RiferimentoLegislativo = 0.0f;
    bool fVideo = true;                             // false: also the two captions of the ends
    QString Categoria;                              // the building's class letter
    float Value = 0.0f;                             // the building's index
    QString UnitaMisura;
    QString CodiceProcedura;                        // "3": no red line
};

// Letters and bar colours of classes 1 to 8.
QString Lettera(int indice);
mDisegno::Colore ColoreClasse(int indice);

constexpr double LarghezzaSuperficieTwip = 7035.0;
constexpr double AltezzaSuperficieTwip = 4515.0;

// The marker class: the greatest i among the limits taken into account with
// limit(i) <= reference, 0 when none. An 8-class label counts all eight
// limits; a 7-class label counts its seven drawn limits only (the eighth is
// a filler and would always be reached).
int ClasseMarcatore(const ParametriTarga& p);

// The row (0 at the top) under which the red line lies, -1 for none.
int RigaLineaRossa(const ParametriTarga& p);

// The row of the arrow: the class whose letter matches the category
// (trimmed, any case); the row after the last one when none matches.
int RigaFreccia(const ParametriTarga& p);

// The whole label; false (nothing laid out) for a class count other than 7 or 8.
bool Disegna(const ParametriTarga& p, mDisegno::Disegno& disegno);

} // namespace mTargaEnergetica
