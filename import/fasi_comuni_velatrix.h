#pragma once

// What every per-zone import stage shares: reading a number of the sibling's
// row, and stopping the import with a message that names the stage.

#include <QString>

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

// The code of the zone the loop stands on.
QString Zona(const StatoImportazioneVelatrix& s);

} // namespace mImportaVelatrix::fasi
