#pragma once
// The per-zone stages of the project import that fill the spaces around the
// zone: unheated spaces (btr,x from the sibling's temperatures, up to ten
// dividing elements), adjacent spaces kept below 20 °C (one summed element,
// a constant monthly temperature) and floors on the ground (a floor component
// per line after EN ISO 13370, then the floor entry taken from it). They work
// on the page states of the current zone and store each entry as its page
// does; every query is bound.

#include <QString>

#include <cstdint>

class DatabaseSibling;
class Progetto;
struct StatoImportazioneVelatrix;

namespace mImportaVelatrix {

// btr,x of an unheated space from the room temperature Ti, the space's Tu,
// the outdoor Te and the room's H toward the space (single precision):
// Hue = (Ti - Tu) H / (Tu - Te), btr,x = Hue / (Hue + H). A space at the
// outdoor temperature (Tu = Te) loses all its heat outside: 1. With H = 0: 0.
float CalcolaBtrxAmbiente(float ti, float tu, float te, float h, float* hue = nullptr);

// A neighbouring room served by a plant: its row has a non-empty plant (a
// Null plant counts as a plant). False on a database failure (*conImpianto
// untouched).
bool LocaleConImpianto(DatabaseSibling& db, const QString& chiave, bool* conImpianto);

// The floor type of the components editor for a sibling floor kind (exact):
// "PS" 0, "OS" 1, "VS" 2, any other 0.
std::int16_t TipoPavimentoDaCodice(const QString& codice);

// The code of the floor component of one floor line: structure, room,
// surface and line numbers, the numbers padded to two digits and never cut
// ("PAV1-000012-01-03"; surface 112 stays "112").
QString CodiceComponentePavimento(const QString& struttura, const QString& locale, const QString& posEspo,
                                  const QString& posElem);

// The stages. False stops the import (the stage has shown its message).
bool ImportaAmbientiNonClimatizzati(Progetto& progetto, StatoImportazioneVelatrix& stato);
bool ImportaEdificiAdiacenti(Progetto& progetto, StatoImportazioneVelatrix& stato);
bool ImportaPavimenti(Progetto& progetto, StatoImportazioneVelatrix& stato);
// The three in their order, after the zone's thermal bridges.
bool ImportaFasiLocali(Progetto& progetto, StatoImportazioneVelatrix& stato);

} // namespace mImportaVelatrix
