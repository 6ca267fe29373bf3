#pragma once
// What the window-capture programs share: waiting for the windows to settle,
// a widget's picture into the output folder, the output folder named on the
// command line, and a start whose settings and documents stay in a temporary
// folder, so that nothing of the user's is read or written.

#include "shell/ui/avvio_programma.h"

#include <QDir>
#include <QEventLoop>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <optional>

namespace mSchermate {

inline void Attendi(int ms)
{
    QEventLoop ciclo;
    QTimer::singleShot(ms, &ciclo, &QEventLoop::quit);
    ciclo.exec();
}

// The picture's path is printed when it was written.
inline void Salva(QWidget* w, const QDir& cartella, const QString& nome)
{
    const QString percorso = cartella.filePath(nome);
    if (w->grab().save(percorso))
        std::printf("%s\n", qPrintable(percorso));
}

// The folder of the first argument, made if missing; without it the usage
// line of `programma` on stderr and nothing.
inline std::optional<QDir> CartellaUscita(int argc, char* argv[], const char* programma)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s <cartella>\n", programma);
        return std::nullopt;
    }
    const QDir uscita(QString::fromLocal8Bit(argv[1]));
    uscita.mkpath(QStringLiteral("."));
    return uscita;
}

// A start without the splash, its settings file and documents folder in
// `temporanea`.
inline OpzioniProgramma OpzioniTemporanee(const QTemporaryDir& temporanea)
{
    OpzioniProgramma opzioni;
    opzioni.FileImpostazioni = temporanea.filePath(QStringLiteral("impostazioni.ini"));
    opzioni.Avvio.CartellaDocumenti = temporanea.path();
    opzioni.Splash = false;
    return opzioni;
}

} // namespace mSchermate
