#pragma once
// The dashboard pictures laid out in logical units: the half-dial gauge (one
// index against the legal limit and the achievable performance), the legend
// of its two markers, and the demand-index bar (a colour strip with a blue
// bar at the value). Gauge units are twips with the y axis up; the origin is
// the needle's pivot, in the middle of the dial's bottom edge.

#include "results/disegno_vettoriale.h"

#include <QString>

namespace mCruscotto {

// The dial picture's box: 3000 x 1515 twips.
constexpr double LarghezzaQuadrante = 3000.0;
constexpr double AltezzaQuadrante = 1515.0;
constexpr double R = LarghezzaQuadrante / 2;   // outer radius
constexpr double L = R - 750;                  // needle length
constexpr double D = R - 530;                  // radius of the scale labels

struct ParametriCruscotto
{
    int Visualizzazione = 0;           // 1 print, 0 screen (with legends), other: screen without legends
    float MaxNumRaggiungibile = 600.0f;
    float ValorePrestazione = 0.0f;
    int labelPrestazione = 0;          // 0 global, 1 cooling, 2 heating, 3 hot water
    QString UnitaMisura;
    float Limite_Legge = 0.0f;
    float Prestazione_Raggiungibile = 0.0f;
};

// The scale step: the maximum / 6 rounded half to even.
int PassoEtichette(float massimo);

// Degrees, anticlockwise from the right foot, of a value on the dial.
double Angolo(double valore, float massimo);

// The gauge. False, nothing laid out, when the maximum is not above zero.
bool Disegna(const ParametriCruscotto& p, mDisegno::Disegno& disegno);

// The legend of the two markers, laid out on a surface of the given width and
// 700 high (the part of the drawing that the picture shows).
mDisegno::Disegno DisegnaLegenda(double larghezza = 5085.0);

// The demand-index bar, in pixels.
struct BarraIndice
{
    int larghezza = 0, altezza = 0;    // the strip
    mDisegno::Colore da, a;            // gradient, left to right
    double x0 = 0.0, x1 = 0.0;         // the blue bar's span (may leave the strip)
};

// False for an index other than 0 to 4 or a maximum not above zero.
bool Barra(int indice, float massimo, float valore, BarraIndice& barra);

// The gradient's colour of a pixel column (halves to even; the first colour
// alone for a zero-width strip).
mDisegno::Colore ColoreSfumatura(int x, int sinistra, int destra, mDisegno::Colore da, mDisegno::Colore a);

} // namespace mCruscotto
