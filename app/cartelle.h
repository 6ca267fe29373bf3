#pragma once
// Where the program finds its installed data and keeps the user's files, and
// its temporary files.

#include <QString>

class ContestoApplicazione;

namespace mStart {

// The installed data folder (databases in db/, Prospetti, Modelli, Immagini,
// Tabelle): share/brx4700 beside the program's bin folder when installed; the
// source tree's data folder when run from a build tree; else the system's
// data folders. Empty text when none is found.
QString LeggiCartellaDati();

// The user's documents folder; the home folder when the system gives none.
QString CartellaDocumenti();

// CartellaDati and its sub-folders (an empty data folder gives "/Prospetti"...
// as the sub-folders, which simply hold nothing).
void ImpostaCartelleDati(ContestoApplicazione& contesto, const QString& cartellaDati);

// The user folders from the settings "TablesPath" and "ProjectsPath", with
// their defaults under the documents folder; the custom-models folder is
// created with every missing folder of its path (a warning when it cannot be).
void ImpostaCartelleUtente(ContestoApplicazione& contesto, const QString& cartellaDocumenti);

} // namespace mStart

namespace TempFile {

// The user's temporary folder, with its final separator ("" when the system
// reports none).
QString CartellaTemporanea();

// A new empty file named "bx....tmp" in the temporary folder, created here;
// its full path, or "" when it cannot be created.
QString NomeFileTemporaneo();

} // namespace TempFile
