#pragma once
// The open project kept in memory (its rebuilt document, its file state and
// the lock of its file), to go back to when an operation that rebuilds the
// pages (an import) fails half-way.

#include "xml/xml_node.h"

#include <QDateTime>
#include <QString>

#include <memory>

class Progetto;
class QLockFile;

namespace mFileOp {

struct IstantaneaProgetto {
    XmlNode documento;
    QString percorso, nome, cartella;
    bool conNome = false;
    bool modificato = false;
    qint64 dimensione = -1;
    QDateTime modifica;
    std::unique_ptr<QLockFile> blocco;

    IstantaneaProgetto();
    ~IstantaneaProgetto();
    IstantaneaProgetto(IstantaneaProgetto&&) noexcept;
    IstantaneaProgetto& operator=(IstantaneaProgetto&&) noexcept;
};

// Takes the snapshot; the lock of the project file moves into it (so a new
// project does not release it); RipristinaProgetto gives it back, dropping
// the snapshot releases it.
IstantaneaProgetto FotografaProgetto(Progetto& progetto);
// The project exactly as it was photographed, its lock back in place.
void RipristinaProgetto(Progetto& progetto, IstantaneaProgetto& istantanea);

} // namespace mFileOp
