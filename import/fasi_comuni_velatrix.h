#pragma once

// What every per-zone import stage shares: reading a number of the sibling's
// row, and stopping the import with a message that names the stage.

#include <QString>

class DatabaseSibling;
class Progetto;
struct RigaSibling;
struct StatoImportazioneVelatrix;

namespace mImportaVelatrix::fasi {

// A number of a column: Null counts 0, as the sibling's sums do; a text that
// is no number gives 0 and sets *valido to false.
double Valore(const RigaSibling& r, const QString& colonna, bool* valido = nullptr);

// Posts the error, shows it once per import and returns false (the import stops).
bool Fallisci(Progetto& p, StatoImportazioneVelatrix& stato, const QString& testo);
bool ErroreDatabase(Progetto& p, StatoImportazioneVelatrix& stato, const QString& fase);
bool ValoreNonNumerico(Progetto& p, StatoImportazioneVelatrix& stato, const QString& fase, const QString& colonna,
                       const RigaSibling& r);

// Every number of the chosen heating plant that the import reads or sums
// (plant totals, zones, rooms, their lines and exposures, the climate), read
// as stored before any stage sums it: a text that is no plain number ("1.5.3",
// "abc") or a value beyond any building is refused. Empty when all hold,
// otherwise the refusal naming zone, room, table, column and value. A column
// the file lacks is left to the stage that reads it.
QString VerificaNumeriSibling(DatabaseSibling& db, const QString& impianto);

// The code of the zone the loop stands on.
QString Zona(const StatoImportazioneVelatrix& s);

} // namespace mImportaVelatrix::fasi
