// Start-up of the program to a shown main window, offscreen, with the
// installed tables: the time of the table loading (folders, databases,
// lists, archives) and of the whole start, and the peak memory.
// Settings and user folders go to a temporary folder. Then the close: from
// closing the main window to the end of the process (its exit handlers
// included), after a short idle as at a real session; "--guida" opens the
// guide window first. Offscreen unless QT_QPA_PLATFORM says otherwise.

#include "app/contesto_applicazione.h"
#include "shell/ui/avvio_programma.h"
#include "shell/ui/frm_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
std::chrono::steady_clock::time_point chiusura;
bool chiuso = false;
} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer tempo;
    tempo.start();
    // Registered first, so it runs after every other exit handler.
    std::atexit([] {
        if (chiuso)
            std::printf("close_ms: %.1f\n",
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - chiusura).count());
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporanea;
    if (!temporanea.isValid())
        return 1;
    OpzioniProgramma opzioni;
    opzioni.FileImpostazioni = temporanea.filePath(QStringLiteral("impostazioni.ini"));
    opzioni.Avvio.CartellaDocumenti = temporanea.path();

    AvvioProgramma programma(opzioni);
    if (!programma.Avvia(app))
        return 1;
    QCoreApplication::processEvents();
    const double msAvvio = static_cast<double>(tempo.nsecsElapsed()) / 1.0e6;
    const bool visibile = programma.Finestra() && programma.Finestra()->isVisible();

    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("data folder: %s\n", qPrintable(programma.Contesto().CartellaDati));
    std::printf("main window shown: %s\n", visibile ? "yes" : "no");
    std::printf("tables_ms: %.1f\n", programma.MillisecondiTabelle());
    std::printf("peak_memory_mb: %.1f\n", static_cast<double>(uso.ru_maxrss) / 1024.0);
    std::printf("startup_ms: %.1f\n", msAvvio);
    std::fflush(stdout);
    // With "--guida" the guide window is opened first, as F1 does.
    if (QCoreApplication::arguments().contains(QStringLiteral("--guida")))
        programma.Finestra()->MostraGuida(1);
    // A moment of idle: what the window started in the background runs.
    // "--attesa=N": N ms of it (300 by default).
    qint64 msAttesa = 300;
    for (const QString& a : QCoreApplication::arguments())
        if (a.startsWith(QStringLiteral("--attesa=")))
            msAttesa = a.mid(9).toLongLong();
    QElapsedTimer attesa;
    attesa.start();
    while (attesa.elapsed() < msAttesa)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    programma.Finestra()->ProgettoAperto().ProgettoModificato = false;
    chiusura = std::chrono::steady_clock::now();
    chiuso = true;
    programma.Finestra()->close();
    QCoreApplication::processEvents();
    return visibile ? 0 : 1;
}
