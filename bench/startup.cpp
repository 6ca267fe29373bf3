// Start-up of the program to a shown main window, offscreen, with the
// installed tables: the time of the table loading (folders, databases,
// lists, archives) and of the whole start, and the peak memory.
// Settings and user folders go to a temporary folder.
// "--materiali-utente N" first writes a user materials archive of N
// materials there, to time the start with a large archive. Then the close: from
// closing the main window to the end of the process (its exit handlers
// included), after a short idle as at a real session; "--guida" opens the
// guide window first. Offscreen unless QT_QPA_PLATFORM says otherwise.
// "--zone N" opens, before the idle, a project of N heated zones (the print
// bench's: the engine's two-zone fixture with its heated zone copied, saved
// to the temporary folder) and "--copie-elementi K" repeats each envelope
// element of its zones K times more (K = 20 with 30 zones gives about 2,700
// elements) and "--risultati" stores the results of its calculation in it,
// as a project saved after F9; the close is then timed with it open.
// "--visita" also shows every workspace page once before the idle, as a
// session that went through them (and says whether that left the project
// marked changed, which it must not). The open is timed on its own
// ("open_ms"); "window_closed_ms" is the window's own close, to the window
// gone; the rest of "close_ms" is the freeing of the window and documents.

#include "progetto_zone.h"

#include "app/contesto_applicazione.h"
#include "document/file_progetto.h"
#include "document/progetto.h"
#include "shell/mappa_comandi.h"
#include "shell/ui/avvio_programma.h"
#include "shell/ui/frm_main.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A user materials archive of n materials, each with every field a material
// holds, in the folder the start looks into by default.
bool ScriviMaterialiUtente(const QString& cartellaDocumenti, int n)
{
    const QString cartella = cartellaDocumenti + QStringLiteral("/Vorlan/Brenso/Tabelle");
    if (!QDir().mkpath(cartella))
        return false;
    QFile file(cartella + QStringLiteral("/MaterialiUtente.xml"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray testo = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Materiali_Utente>\n";
    for (int i = 0; i < n; ++i) {
        const QByteArray k = QByteArray::number(i);
        const QByteArray lambda = QByteArray::number(0.03 + (i % 1000) * 0.001, 'g', 6);
        testo += "  <Materiali id=\"UT" + k + "\">\n"
                 "    <Provenienza_Archivio>Utente</Provenienza_Archivio>\n"
                 "    <Descrizione>Materiale dell'utente " + k + "</Descrizione>\n"
                 "    <Origine_Dei_Dati>Scheda del produttore</Origine_Dei_Dati>\n"
                 "    <Categoria>ISO</Categoria>\n    <Colore/>\n"
                 "    <Intonaco>False</Intonaco>\n    <Intercapedine>False</Intercapedine>\n"
                 "    <Isolante>True</Isolante>\n"
                 "    <ConduttivitaRif>" + lambda + "</ConduttivitaRif>\n"
                 "    <Maggiorazione>10</Maggiorazione>\n"
                 "    <ConduttivitaCalcolo>" + lambda + "</ConduttivitaCalcolo>\n"
                 "    <Conduttanza>0</Conduttanza>\n    <Spessore>0.05</Spessore>\n"
                 "    <Massa_Volumica>35</Massa_Volumica>\n"
                 "    <Capacita_Termica_Specifica>1450</Capacita_Termica_Specifica>\n"
                 "    <ResVapDry>60</ResVapDry>\n    <ResVapWet>60</ResVapWet>\n"
                 "    <PvaDry>0</PvaDry>\n    <PvuWet>0</PvuWet>\n"
                 "    <Retino>ISO</Retino>\n    <Disponi_Retino>1</Disponi_Retino>\n"
                 "  </Materiali>\n";
    }
    testo += "</Materiali_Utente>\n";
    return file.write(testo) == testo.size() && file.flush();
}

// The print bench's project of `zone` heated zones, each envelope element
// repeated `copie` times more, written as this version saves a project.
bool ScriviProgettoZone(const QString& percorso, int zone, int copie, bool risultati, int& elementi)
{
    XmlNode progetto = bench::Fixture(QStringLiteral("indici/progetto_calcolo.xml"));
    if (!progetto.HasChildWithTag(QStringLiteral("Config")))
        ModuloA::ScriviConfig(progetto, QString::fromLatin1(ContestoApplicazione::Versione));
    // Both seasons shown, as a project saved by the program: the element
    // pages show every element.
    progetto.GetChildWithTag(QStringLiteral("Config"))
        .UpdateChildContent(QStringLiteral("Tipo_Di_Calcolo"), QStringLiteral("Invernale/Estivo"));
    bench::MoltiplicaZone(progetto, zone);
    elementi = bench::MoltiplicaElementi(progetto, copie);
    if (risultati) {
        XmlNode output;
        if (!bench::CalcolaProgetto(progetto, output))
            return false;
        progetto.AddChildTree(output);
    }
    return progetto.SaveXml(percorso);
}

int Opzione(const char* nome, int predefinito)
{
    const QStringList argomenti = QCoreApplication::arguments();
    const int i = argomenti.indexOf(QString::fromLatin1(nome));
    return i >= 0 && i + 1 < argomenti.size() ? argomenti.at(i + 1).toInt() : predefinito;
}

std::chrono::steady_clock::time_point chiusura;
bool chiuso = false;
QString cartellaTemporanea; // removed after the close is timed: no part of it
double msAvvioTitolo = 0; // the headline, printed again last

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer tempo;
    tempo.start();
    // Registered first, so it runs after every other exit handler.
    std::atexit([] {
        if (chiuso) {
            std::printf("close_ms: %.1f\n",
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - chiusura).count());
            if (!cartellaTemporanea.isEmpty())
                QDir(cartellaTemporanea).removeRecursively();
            std::printf("startup_ms: %.1f\n", msAvvioTitolo);
        }
    });
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir temporanea;
    if (!temporanea.isValid())
        return 1;
    temporanea.setAutoRemove(false);
    cartellaTemporanea = temporanea.path();
    OpzioniProgramma opzioni;
    opzioni.FileImpostazioni = temporanea.filePath(QStringLiteral("impostazioni.ini"));
    opzioni.Avvio.CartellaDocumenti = temporanea.path();
    qint64 nsScrittura = 0; // writing the archive is no part of the start
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--materiali-utente") != 0)
            continue;
        const int n = std::atoi(argv[i + 1]);
        const qint64 inizio = tempo.nsecsElapsed();
        if (n < 0 || !ScriviMaterialiUtente(temporanea.path(), n))
            return 1;
        nsScrittura += tempo.nsecsElapsed() - inizio;
        std::printf("user materials: %d\n", n);
    }

    AvvioProgramma programma(opzioni);
    if (!programma.Avvia(app))
        return 1;
    QCoreApplication::processEvents();
    const double msAvvio = static_cast<double>(tempo.nsecsElapsed() - nsScrittura) / 1.0e6;
    msAvvioTitolo = msAvvio;
    const bool visibile = programma.Finestra() && programma.Finestra()->isVisible();

    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    std::printf("data folder: %s\n", qPrintable(programma.Contesto().CartellaDati));
    std::printf("main window shown: %s\n", visibile ? "yes" : "no");
    std::printf("tables_ms: %.1f\n", programma.MillisecondiTabelle());
    std::printf("peak_memory_mb: %.1f\n", static_cast<double>(uso.ru_maxrss) / 1024.0);
    std::printf("startup_ms: %.1f\n", msAvvio);
    std::fflush(stdout);
    // With "--zone N" the project of N zones is opened, as the user does.
    if (const int zone = Opzione("--zone", 0); zone > 0) {
        const QString percorso = temporanea.filePath(QStringLiteral("Condominio.xml"));
        int elementi = 0;
        if (!ScriviProgettoZone(percorso, zone, Opzione("--copie-elementi", 0),
                                QCoreApplication::arguments().contains(QStringLiteral("--risultati")), elementi))
            return 1;
        QElapsedTimer apertura;
        apertura.start();
        if (!mFileOp::CaricaProgetto(programma.Finestra()->ProgettoAperto(), percorso))
            return 1;
        QCoreApplication::processEvents();
        std::printf("project: %d zones, %d envelope elements, %.1f MB\n", zone, elementi,
                    static_cast<double>(QFileInfo(percorso).size()) / (1024.0 * 1024.0));
        std::printf("open_ms: %.1f\n", static_cast<double>(apertura.nsecsElapsed()) / 1.0e6);
        std::fflush(stdout);
    }
    // "--visita": every workspace page shown once, as the user goes through them.
    if (QCoreApplication::arguments().contains(QStringLiteral("--visita"))) {
        for (const auto& pagina : mMappaComandi::PagineAreaLavoro())
            programma.Finestra()->Form(pagina.form);
        QCoreApplication::processEvents();
        std::printf("changed after the visit: %s\n",
                    programma.Finestra()->ProgettoAperto().ProgettoModificato ? "yes" : "no");
    }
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
    // The window's own close (the question, the settings) to the window gone.
    std::printf("window_closed_ms: %.1f\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - chiusura).count());
    return visibile ? 0 : 1;
}
