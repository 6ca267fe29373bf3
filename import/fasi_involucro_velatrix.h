#pragma once
// The per-zone stages of the project import that fill the zone's envelope
// pages toward outside: the opaque elements (one element per exposure,
// structure and shading, from a project component) and the windows (one
// element per exposure, window type and shading, typed by hand from the
// sibling's window record). Each element is stored as the page stores it,
// with the values the page derives on saving. Every query is bound.

#include <QString>

#include <array>
#include <cstdint>

class Progetto;
struct StatoImportazioneVelatrix;

namespace mImportaVelatrix {

// The nine values of the obstructions grid from one shading row of the
// sibling: external obstruction distance, height and angle; horizontal
// overhang distance Ao + Ho / 2, depth Bo and its angle; vertical fin
// distance Cv + Bv / 2, depth Dv and its angle.
struct DatiOmbreggiamento
{
    double Distanza = 0, Altezza = 0, Angolo = 0, Ao = 0, Bo = 0, Ho = 0, Cv = 0, Dv = 0, Bv = 0;
};
std::array<float, 9> ValoriOmbreggiamento(const DatiOmbreggiamento& o);

// A surface multiplier as typed: 1 to 1.5 (locale number), anything else 1.
float Moltiplicatore(const QString& testo);

// The zone's opaque elements toward outside. False stops the import: a
// structure that the opaque page does not take (its message shown), or the
// database cannot be read.
bool ImportaOpachi(Progetto& progetto, StatoImportazioneVelatrix& stato);
// The zone's windows toward outside. False only when the database cannot be
// read; a window the page would refuse is left out with a notice.
bool ImportaTrasparenti(Progetto& progetto, StatoImportazioneVelatrix& stato);

} // namespace mImportaVelatrix
