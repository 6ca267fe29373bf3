#pragma once
// The window transmittances Uw of UNI EN ISO 10077-1:2007 appendix F held by
// the program: prospetto F.1 (frame 30 % of the window area) and F.2 (frame
// 20 %). The constants are written by tools/genera_prospetti_finestre.py.
//
// A cell is chosen by the indices a window keeps (DatiTrasparente fields
// Prospetto_Selezionato, Tipo_Vetrata, Ug, Uf): table 0 F.1 / 1 F.2, glazing
// type 0 "Singola" / 1 "Doppia o tripla", Ug row r = 3.3 - 0.1 r (double or
// triple glazing only), Uf column c of ListaValoriUf.

#include <optional>

namespace ProspettiFinestre {

namespace Dati {
// Rows 0 .. 28: Ug 3.3 .. 0.5; row 29: single glazing (Ug 5.7). 13 Uf columns.
extern const double F1[30][13];
extern const double F2[30][13];
} // namespace Dati

constexpr int NumeroUg = 29;
constexpr int NumeroUf = 13;

// Uw of the chosen cell, W/(m2 K). Nothing without a Uf (the page leaves its
// value as it is); 0 when the table, the glazing type or (double or triple
// glazing) the Ug is missing or out of range. Single glazing takes its own
// row whatever the Ug.
std::optional<double> LeggiUw(int prospetto, int tipoVetrata, int ug, int uf);

// UNI/TS 11300-1:2008 prospetto 13: ggl,n of a glass type (ListaTipiVetro);
// nothing without a type or outside the list.
std::optional<double> GglnVetro(int tipoVetro);

// UNI/TS 11300-1:2008 prospetto 14: Fglsh of a curtain type (ListaTipiTenda),
// its transmission index (the list GetArrayTrasmissioneTenda gives for the
// type) and the position (0 inside, 1 outside). Nothing when one of the three
// is not chosen (-1); 0 for a combination the table has no row for. Type 3
// has one row, whatever the transmission index.
std::optional<double> FglshTenda(int tipoTenda, int trasmissione, int posizione);

} // namespace ProspettiFinestre
