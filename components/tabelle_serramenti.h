#pragma once
// The window tables of UNI EN ISO 10077-1:2007 used by the window editor:
// frame transmittance Uf by frame kind (Appendix D: wood curves over the
// frame thickness d, metal frames from their surface resistances and the
// thermal-break curve, fixed values for polyurethane and PVC), the spacer's
// linear transmittance psi (Appendix E) and the resistance left when the
// surface resistances are taken from a total.
//
// Frame kind codes are the list position + 1: 1 hard wood, 2 soft wood,
// 3 metal with thermal break, 4 metal without, 5 polyurethane with metal
// core, 6 polyurethane with one chamber, 7 PVC two chambers, 8 PVC three
// chambers; any other code gives 0.

#include <cstdint>
#include <functional>

namespace mTabelleSerramenti {

// Thickness and distance typed in millimetres, as the tables read them: to
// the nearest whole millimetre, halves to the even neighbour (57.5 -> 58,
// 56.5 -> 56).
std::int16_t MillimetriInteri(double valore);

// Uf of a wooden frame (code 1 or 2) at thickness d in mm, held at the ends
// of the curve (30 and 170 mm); 0 for other codes.
float UfLegno(int tipo, int d);
// Thermal resistance of the thermal-break section against the minimum
// distance between the metal sections in mm (0 to 36, held beyond).
float RfTaglioTermico(int distanza);

// The frame dimensions of a metal frame: thicknesses in mm, frame area in m².
struct DimensioniTelaio
{
    float A2 = 0, A4 = 0, A7 = 0, A8 = 0, Af = 0;
};

// Uf of a metal frame: T = Af/Di * Rsi + Rf + Af/De * Rse with
// Di = A2/1000 + Af + A4/1000 and De = A7/1000 + Af + A8/1000 (the
// thicknesses in metres added to the area as they stand, which the worked
// values rely on); 1/T, or 0 when T is 0.
float UfMetallico(float rf, const DimensioniTelaio& d, float rsi, float rse);

// Uf of any frame kind. The metal kinds ask for the surface resistances
// (internal, external) through `richiediRS` just before they use them; the
// other kinds never call it.
float CalcolaUfTelaio(int tipo, int d, int distanza, const DimensioniTelaio& dimensioni,
                      const std::function<void(float& rsi, float& rse)>& richiediRS);

// psi of the spacer: trattamento 0 uncoated glass, 1 low-emissivity glass,
// migliorato for spacers of improved thermal performance; 0 (none) for a
// code outside 1..8, a coating not chosen (-1) or fewer than two panes.
float CalcolaPsiDistanziatore(int tipo, int trattamento, int lastre, bool migliorato);

// 1/kappa less 1/hEst (when hEst > 0) less 1/hInt (when hInt > 0); 1/kappa
// counts 0 when kappa <= 0; never negative.
float wResistenza(float hInt, float kappa, float hEst);

} // namespace mTabelleSerramenti
