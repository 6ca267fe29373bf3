#pragma once
// Files the user names (projects, archives, documents, models, settings,
// databases to import) are read only when they are ordinary files. A FIFO
// would block the program until some other process writes to it, a device
// such as /dev/zero never ends, a folder or a socket has no content: each is
// refused at once, and the cause is told in the user's words.

#include <QString>

class QFile;

namespace mFileRegolare {

enum class Tipo {
    Regolare,
    Mancante,
    Cartella,
    Coda,        // a FIFO (named pipe)
    Dispositivo, // a character or block device
    Socket,
    Altro,
};

// What the path names, links followed; never opens it.
Tipo TipoFile(const QString& percorso);

// The cause in words for anything but a regular file ("il percorso indica una
// cartella, non un file"); empty for a regular file.
QString Motivo(Tipo tipo);

// "" when the path names a regular file; else the cause in words.
QString MotivoNonLeggibile(const QString& percorso);

// For a path that names nothing: the cause in words when it is not a plain
// missing file but one that cannot be resolved (symbolic links in a loop, a
// link to nothing, a path too long); "" otherwise.
QString MotivoIrrisolvibile(const QString& percorso);

// "" when a writer may put a file at the path: nothing is there yet, or a
// regular file (links followed, as the writers follow them). Else the cause
// in words: a device, a FIFO, a socket or a folder is never replaced by a
// file, and for a link the cause names where it leads.
QString MotivoNonScrivibile(const QString& percorso);

// Opens the file for reading only when it is a regular file, checked on the
// open file itself (a path swapped between a check and the open cannot slip
// through) and without ever waiting on a FIFO. `tipo` (when given) tells
// what was found; on failure the file stays closed and its error tells why
// when it is not a matter of kind.
bool ApriInLettura(QFile& file, Tipo* tipo = nullptr);

// True when both paths name the same file: the same path once links and
// "." / ".." are resolved, or the same file under another name (a hard link).
// A path that does not exist yet is compared by its folder and name.
bool StessoFile(const QString& primo, const QString& secondo);

} // namespace mFileRegolare
