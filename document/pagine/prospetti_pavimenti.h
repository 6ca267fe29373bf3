#pragma once
// The default transmittances of floors after UNI/TS 11300-1:2008 Appendix A
// held by the program: A.6 (floors on the ground, by thickness and floor type)
// and A.7 (insulated structures, by thickness, group of climatic zones and
// construction period). The values are kept as the standard prints them; the
// floors page reads them as numbers and shows them with three decimals. The
// table picker "11300-1_Prospetto_A6_A7.txt" shows the same values.
//
// Indices are those of the floor lists: table (ListaProspettiPavimenti, 0 A.6,
// 1 A.7), thickness (ListaSpessoriSolai, 0 "0,20" .. 3 "0,35"), floor type
// (ListaTipiSolaio), zone group (ListaGruppiZoneClimatiche, 0 "C o D", 1 "E o
// F") and period (ListaAnniCostruzione, 0 "1976-1985", 1 "1986-1991"); -1 is
// no choice.

#include <QString>

#include <optional>

namespace ProspettiPavimenti {

inline constexpr int NumeroSpessori = 4;
inline constexpr int NumeroTipiSolaio = 2;
inline constexpr int NumeroColonneA7 = 4;

namespace Dati {
// A.6: rows thickness, columns "Soletta in laterocemento su vespaio o pilotis",
// "Basamento in calcestruzzo su terreno".
extern const char* const A6[NumeroSpessori][NumeroTipiSolaio];
// A.7: rows thickness, columns "C o D" 1976-1985, "C o D" 1986-1991,
// "E o F" 1976-1985, "E o F" 1986-1991.
extern const char* const A7[NumeroSpessori][NumeroColonneA7];
} // namespace Dati

// The text of the table cell the choices name:
//  - A.6 without a floor type, A.7 without a period: nothing (U stays as it is);
//  - a missing or unknown thickness, A.7 without a zone group, no table: "" (U 0);
//  - otherwise the cell's value.
std::optional<QString> CellaProspetto(int prospetto, int spessore, int tipoSolaio, int zonaClimatica, int periodo);

// The cell read as a number (LeggiNumero: "" gives 0); nothing when U stays.
std::optional<double> TrasmittanzaProspetto(int prospetto, int spessore, int tipoSolaio, int zonaClimatica,
                                            int periodo);

// How many "?vlx?" parts a pick of the table needs: value, table, thickness,
// then the floor type (A.6, 4 parts) or zone group and period (A.7, 5 parts);
// 0 for an unknown table.
int PartiPrelievo(int prospetto);

} // namespace ProspettiPavimenti
