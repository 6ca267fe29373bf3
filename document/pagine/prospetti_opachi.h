#pragma once
// The default transmittances of opaque elements after UNI/TS 11300-1:2008
// Appendix A, held by the program: A.1 (vertical walls), A.2 (roller-shutter
// boxes), A.4 (flat and pitched roofs) and A.7 (insulated structures, one
// variant for horizontal and one for vertical elements). The constants are
// written by tools/genera_prospetti_opachi.py.
//
// A cell is chosen by the indices an opaque element keeps (DatiOpaco fields
// Esposizione, Prospetto_Selezionato, Tipo_Chiusura_Verticale, Tipo_Copertura,
// Zona_Climatica, Anno_Di_Costruzione, Tipo_Struttura, Spessore, Tipologia).

#include <optional>

struct DatiOpaco;

namespace ProspettiOpachi {

namespace Dati {
extern const double A1[10][5];
extern const double A2[2];
extern const double A4[4][3];
extern const double A7Orizzontale[12][4];
extern const double A7Verticale[4][4];
} // namespace Dati

// Exposures 0 (roof) and 1 (floor) are horizontal; every other one, no
// exposure included, is vertical.
bool Orizzontale(int esposizione);

// The U of the table cell that the element's choices name, W/(m2 K).
// Nothing when the table's column choice (wall type for A.1, roof type for
// A.4, period for A.7) is missing. For A.2 the U of the box type chosen. 0
// when no table is chosen, for A.2 without a box type, when a further choice
// is missing or out of range, and for a cell the standard leaves empty.
// "Tetto in legno" (A.4, roof type 2) is 1.8 whatever the thickness.
std::optional<double> LeggiTrasmittanza(const DatiOpaco& d);

// A.2: 6 for "Cassonetto non isolato" (index 0), 1 for any other choice, none
// included.
double TrasmittanzaCassonetto(int tipologia);

} // namespace ProspettiOpachi
