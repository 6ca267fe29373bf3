// Start-up of the program to a shown main window, offscreen, with the
// installed tables: the time of the table loading (folders, databases,
// lists, archives) and of the whole start, and the peak memory.
// Settings and user folders go to a temporary folder.

#include "app/contesto_applicazione.h"
#include "shell/ui/avvio_programma.h"
#include "shell/ui/frm_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

int main(int argc, char* argv[])
{
    QElapsedTimer tempo;
    tempo.start();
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
    programma.Finestra()->ProgettoAperto().ProgettoModificato = false;
    programma.Finestra()->close();
    std::printf("startup_ms: %.1f\n", msAvvio);
    return visibile ? 0 : 1;
}
