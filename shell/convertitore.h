#pragma once
// Starting the converter program on a saved project.

#include <QString>

namespace mConvertitore {

// The converter's executable in the program's folder.
QString PercorsoConvertitore(const QString& cartellaProgramma);

// Starts the program with the project's path as its one argument, straight,
// never through a shell, and does not wait for it. False when the program
// does not exist or could not be started.
bool AvviaConvertitore(const QString& programma, const QString& percorsoProgetto);

} // namespace mConvertitore
