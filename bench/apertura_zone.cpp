// Opening a large project in the main window and switching zones on the
// "Opachi" page.
//
//   apertura_zone [-n RUNS] [--appartamenti N] [--opachi N]
//
// The program starts offscreen with the installed tables; the condominium of
// bench/condominio.h (31 zones, one of a thousand opaque elements, about
// 3,000 envelope elements, with its results, about 12 MB) is opened as the
// "Apri" command does, to the window showing it ("open_ms"). Then, on the
// "Opachi" page, the zone selector goes RUNS times from the large zone to a
// small one ("switch_to_small_ms") and back ("switch_to_large_ms": the page
// fills a thousand rows). Figures are means of RUNS (the open: of RUNS opens
// of the same file, each after closing the one before without saving). The
// same open through the window's command for a recent file, with its wait
// and progress ("open_window_ms"). Last line: "zone_switch_ms: X", the
// switch onto the thousand-row page.

#include "condominio.h"

#include "app/contesto_applicazione.h"
#include "document/file_progetto.h"
#include "document/progetto.h"
#include "shell/comandi_ribbon.h"
#include "shell/ui/avvio_programma.h"
#include "shell/ui/frm_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

using bench::MsProcessore;
using bench::Opzione;
using bench::Svuota;

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int ripetizioni = std::max(1, Opzione("-n", 3));
    bench::BancoCondominio banco;
    if (!banco.Prepara(app))
        return 1;
    const QString& percorso = banco.percorso;
    const bench::Condominio& condominio = banco.condominio;
    AvvioProgramma& programma = *banco.programma;
    frmMain& finestra = *programma.Finestra();
    Progetto& progetto = finestra.ProgettoAperto();

    double apertura = 0.0, aperturaCpu = 0.0;
    for (int r = 0; r < ripetizioni; ++r) {
        progetto.ProgettoModificato = false;
        QElapsedTimer t;
        const double cpu = MsProcessore();
        t.start();
        if (!mFileOp::CaricaProgetto(progetto, percorso))
            return 1;
        Svuota();
        apertura += double(t.nsecsElapsed()) / 1e6;
        aperturaCpu += MsProcessore() - cpu;
    }
    apertura /= ripetizioni;
    aperturaCpu /= ripetizioni;
    double aperturaFinestra = 0.0;
    for (int r = 0; r < ripetizioni; ++r) {
        progetto.ProgettoModificato = false;
        QElapsedTimer t;
        t.start();
        finestra.EseguiComando(mComandiRibbon::IdFileRecente, percorso);
        Svuota();
        aperturaFinestra += double(t.nsecsElapsed()) / 1e6;
    }
    aperturaFinestra /= ripetizioni;
    if (progetto.ListaZone.size() != condominio.Zone) {
        std::fprintf(stderr, "the window shows %d zones\n", int(progetto.ListaZone.size()));
        return 1;
    }

    finestra.EseguiComando(149, condominio.Grande);
    finestra.EseguiComando(156);
    Svuota();
    double processore = 0.0; // of the last switch
    auto cambia = [&](const QString& zona) {
        QElapsedTimer t;
        const double cpu = MsProcessore();
        t.start();
        finestra.EseguiComando(149, zona);
        Svuota();
        processore = MsProcessore() - cpu;
        return double(t.nsecsElapsed()) / 1e6;
    };
    double versoPiccola = 0.0, versoGrande = 0.0, grandeCpu = 0.0;
    for (int r = 0; r < ripetizioni; ++r) {
        versoPiccola += cambia(condominio.Piccola);
        versoGrande += cambia(condominio.Grande);
        grandeCpu += processore;
    }
    versoPiccola /= ripetizioni;
    versoGrande /= ripetizioni;
    grandeCpu /= ripetizioni;
    if (progetto.ZonaCorrente != condominio.Grande) {
        std::fprintf(stderr, "the zone selector did not bring the large zone back\n");
        return 1;
    }
    progetto.ProgettoModificato = false;
    std::printf("open_ms: %.1f\n", apertura);
    std::printf("open_cpu_ms: %.1f\n", aperturaCpu);
    std::printf("open_window_ms: %.1f\n", aperturaFinestra);
    std::printf("switch_to_small_ms: %.1f\n", versoPiccola);
    std::printf("switch_to_large_cpu_ms: %.1f\n", grandeCpu);
    std::printf("switch_to_large_ms: %.1f\n", versoGrande);
    std::printf("zone_switch_ms: %.1f\n", versoGrande);
    std::fflush(stdout);
    finestra.close();
    return 0;
}
