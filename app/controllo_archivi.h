#pragma once
// The user's archives checked as they are loaded, as a project is: a file of
// another kind is refused, and what would be read wrong or silently saved
// back wrong (a code used twice, a value that is no number) is told, naming
// the file and the element.

#include <QString>
#include <QStringList>

class XmlNode;
enum class ArchivioUtente;

namespace mArchivi {

// The root element an archive must have; empty when any root is accepted.
QString RadiceArchivio(ArchivioUtente archivio);

// What the check found in a loaded archive.
struct EsitoControlloArchivio
{
    // The root is not the archive's: nothing of the file may be used.
    bool radiceEstranea = false;
    // One text per problem found and mended (values left empty) or only
    // told (codes used twice).
    QStringList problemi;
};

// Checks the loaded document of an archive. Values that are no number (or
// one too large for the program's numbers) are emptied in the document, as
// a project's are: shown and saved empty, never a figure nobody typed.
EsitoControlloArchivio ControllaArchivio(ArchivioUtente archivio, const XmlNode& documento);

// The messages of the load, each naming the file.
QString MessaggioRadiceEstranea(const QString& percorso, const QString& radice, const QString& attesa);
QString MessaggioProblemi(const QString& percorso, const QStringList& problemi);

} // namespace mArchivi
