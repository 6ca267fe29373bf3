// Time and memory of one full calculation (Check/Calculate without the pages)
// on a saved project or on a generated one, as the program runs it: the
// component alignment before the steps, the twelve steps (plant and indices
// included), on the documents of an application context.
//
//   calc [--tabelle FILE] [--verifiche FILE] [--progetto FILE | --genera ZONE]
//        [--componenti CARTELLA] [--impianto FILE] [-n RUNS] [--uscita FILE]
//        [--confronta PROGRAMMA]
//
// The tables default to the installed data (data/db beside the sources, or the
// share folder beside the program). --genera builds a project of that many
// conditioned zones, each with 30 opaque elements, 20 windows, 10 thermal
// bridges and 5 floors, on the climate of the tables' reference locality
// MILANO; a third of the walls and a quarter of the windows are project
// components (from strutture.xml, materiali.xml and materiali_utente.xml of
// --componenti, default the alignment fixtures of the tests), which the
// alignment recomputes and copies into the zones at every run. The plant (the
// building's generator, distribution and hot water, each zone's emission,
// regulation and hot water) is that of --impianto (default the indices fixture
// of the tests), the generator's power scaled to the number of zones. A saved
// project file brings its own components ("Strutture"); the materials are
// those of --componenti. The last run's results go to --uscita (default
// calc_output.xml). Memory: what the process holds before the first
// calculation, the peak while calculating (the generation of the project, its
// text and parse, left out) and the process's own peak. Last lines: the
// building's EPgl, "calc_cpu_ms: X", the mean processor time of one
// calculation, and "calc_ms: X", its mean time, in milliseconds. With --confronta, the bench runs that other build of itself
// (e.g. one of an earlier commit) and itself three times each, in turn, with
// the other arguments, and prints their times side by side with the ratio.

#include "progetto_calcolo.h"

#include "app/messaggi.h"
#include "xml/percorsi_xml.h"
#include "xml/xml_node.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class MessaggiAVideo : public SinkMessaggi
{
public:
    void Messaggio(const QString& testo, qint16 tipo) override
    {
        const char* tipoTesto = tipo == TipoMessaggio::Errore ? "errore" : tipo == TipoMessaggio::Avviso ? "avviso" : "info";
        std::printf("[%s] %s\n", tipoTesto, testo.toLocal8Bit().constData());
    }
    void ClearReportlist() override {}
};

class MessaggiMuti : public SinkMessaggi
{
public:
    void Messaggio(const QString&, qint16 tipo) override
    {
        if (tipo == TipoMessaggio::Errore)
            ++errori;
    }
    void ClearReportlist() override {}
    int errori = 0;
};

QString cartellaDatiPredefinita()
{
    const QStringList candidati{
        QStringLiteral(BRX_SORGENTI "/data/db"),
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/brx4700/db"),
        QCoreApplication::applicationDirPath() + QStringLiteral("/../../data/db"),
    };
    for (const QString& c : candidati)
        if (QFileInfo::exists(c + QStringLiteral("/brx4700.tabe")))
            return QDir::cleanPath(c);
    return candidati.first();
}

// A folder or file of the source tree.
QString nelSorgente(const QString& relativo)
{
    return QDir::cleanPath(QStringLiteral(BRX_SORGENTI "/") + relativo);
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in kilobytes; 0 where unknown.
long statoMemoriaKb(const char* voce)
{
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefisso = QByteArray(voce) + ':';
    for (const QByteArray& riga : stato.readAll().split('\n'))
        if (riga.startsWith(prefisso))
            return riga.mid(prefisso.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Starts the process's memory peak (VmHWM) again from what it holds now, so
// that the peak read later is that of what ran in between; false where the
// system does not allow it.
bool azzeraPiccoMemoria()
{
    QFile azzera(QStringLiteral("/proc/self/clear_refs"));
    return azzera.open(QIODevice::WriteOnly) && azzera.write("5") == 1;
}

// Processor time of this thread so far, in milliseconds.
double tempoCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long piccoMemoriaKb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss; // kilobytes on Linux
}

// Three runs each of another build of this bench (`programma`, e.g. that of an
// earlier commit) and of this one, in turn, on the same arguments and the same
// core (a process started inherits the pinning): the mean times side by side
// and their ratio.
int confrontaProgrammi(const QString& programma, const QStringList& argomenti)
{
    struct Tempi
    {
        double reale = -1.0;
        double cpu = -1.0; // -1: the other build does not print it
    };
    auto misura = [&argomenti](const QString& eseguibile) {
        Tempi t;
        QProcess p;
        p.start(eseguibile, argomenti);
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            std::fprintf(stderr, "%s non riuscito: %s\n", qPrintable(eseguibile), p.readAllStandardError().constData());
            return t;
        }
        for (const QByteArray& riga : p.readAllStandardOutput().split('\n')) {
            if (riga.startsWith("calc_ms: "))
                t.reale = riga.mid(9).trimmed().toDouble();
            else if (riga.startsWith("calc_cpu_ms: "))
                t.cpu = riga.mid(13).trimmed().toDouble();
        }
        return t;
    };
    const QString proprio = QCoreApplication::applicationFilePath();
    std::printf("calcolo con: %s\n", qPrintable(argomenti.join(u' ')));
    std::printf("confronto: %s\n", qPrintable(programma));
    std::printf("%-8s %14s %14s %10s   %14s %14s %10s\n", "prova", "confronto ms", "questo ms", "rapporto", "confronto cpu",
                "questo cpu", "rapporto");
    std::vector<double> vecchi, nuovi, vecchiCpu, nuoviCpu;
    for (int r = 1; r <= 3; ++r) {
        const Tempi v = misura(programma);
        const Tempi n = misura(proprio);
        if (v.reale <= 0 || n.reale <= 0)
            return 1;
        vecchi.push_back(v.reale);
        nuovi.push_back(n.reale);
        vecchiCpu.push_back(v.cpu);
        nuoviCpu.push_back(n.cpu);
        std::printf("%-8d %14.2f %14.2f %9.2fx   %14.2f %14.2f %9.2fx\n", r, v.reale, n.reale, v.reale / n.reale, v.cpu, n.cpu,
                    v.cpu / n.cpu);
    }
    for (auto* serie : {&vecchi, &nuovi, &vecchiCpu, &nuoviCpu})
        std::sort(serie->begin(), serie->end());
    std::printf("%-8s %14.2f %14.2f %9.2fx   %14.2f %14.2f %9.2fx\n", "mediana", vecchi[1], nuovi[1], vecchi[1] / nuovi[1],
                vecchiCpu[1], nuoviCpu[1], vecchiCpu[1] / nuoviCpu[1]);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argomenti = app.arguments();
    const QString dati = cartellaDatiPredefinita();
    QString fileTabelle = dati + QStringLiteral("/brx4700.tabe");
    QString fileVerifiche = dati + QStringLiteral("/verifiche.xml");
    QString fileProgetto;
    QString cartellaComponenti = nelSorgente(QStringLiteral("tests/components/fixtures/allineamento"));
    QString fileImpianto = nelSorgente(QStringLiteral("tests/engine/fixtures/indici/progetto_calcolo.xml"));
    QString fileUscita = QStringLiteral("calc_output.xml");
    int genera = 0;
    int ripetizioni = 20;
    QString confronta;
    // The same calculation for the program compared: every argument but the comparison.
    QStringList argomentiPropri;
    for (int i = 1; i < argomenti.size(); ++i) {
        if (argomenti[i] == u"--confronta") {
            ++i;
            continue;
        }
        argomentiPropri << argomenti[i];
    }
    for (int i = 1; i < argomenti.size(); ++i) {
        const QString& a = argomenti[i];
        const QString valore = i + 1 < argomenti.size() ? argomenti[i + 1] : QString();
        if (a == u"--tabelle") {
            fileTabelle = valore;
            ++i;
        } else if (a == u"--verifiche") {
            fileVerifiche = valore;
            ++i;
        } else if (a == u"--progetto") {
            fileProgetto = valore;
            ++i;
        } else if (a == u"--componenti") {
            cartellaComponenti = valore;
            ++i;
        } else if (a == u"--impianto") {
            fileImpianto = valore;
            ++i;
        } else if (a == u"--genera") {
            genera = valore.toInt();
            ++i;
        } else if (a == u"-n") {
            ripetizioni = std::max(1, valore.toInt());
            ++i;
        } else if (a == u"--uscita") {
            fileUscita = valore;
            ++i;
        } else if (a == u"--confronta") {
            confronta = valore;
            ++i;
        } else {
            std::fprintf(stderr, "uso: calc [--tabelle FILE] [--verifiche FILE] [--progetto FILE | --genera ZONE] [--componenti CARTELLA] "
                                 "[--impianto FILE] [-n RUNS] [--uscita FILE] [--confronta PROGRAMMA]\n");
            return 2;
        }
    }
    if (!confronta.isEmpty())
        return confrontaProgrammi(confronta, argomentiPropri);
    if (fileProgetto.isEmpty() && genera <= 0)
        genera = 50;

    XmlNode tabelle = XmlNode::NuovoDocumento();
    XmlNode verifiche = XmlNode::NuovoDocumento();
    if (!tabelle.LoadXmlFile(fileTabelle)) {
        std::fprintf(stderr, "tabelle non leggibili: %s\n", qPrintable(fileTabelle));
        return 1;
    }
    if (!verifiche.LoadXmlFile(fileVerifiche))
        std::fprintf(stderr, "verifiche non leggibili (si prosegue senza): %s\n", qPrintable(fileVerifiche));

    auto carica = [](const QString& file) {
        XmlNode doc = XmlNode::NuovoDocumento();
        if (!doc.LoadXmlFile(file)) {
            std::fprintf(stderr, "non leggibile: %s\n", qPrintable(file));
            return XmlNode();
        }
        return doc;
    };
    const XmlNode materiali = carica(cartellaComponenti + QStringLiteral("/materiali.xml"));
    const XmlNode materialiUtente = carica(cartellaComponenti + QStringLiteral("/materiali_utente.xml"));
    XmlNode strutture = carica(cartellaComponenti + QStringLiteral("/strutture.xml"));
    if (!materiali || !materialiUtente || !strutture)
        return 1;
    bench::GiacitureComplete(strutture);

    MessaggiAVideo video;
    XmlNode progetto = XmlNode::NuovoDocumento();
    if (!fileProgetto.isEmpty()) {
        if (!progetto.LoadXmlFile(fileProgetto)) {
            std::fprintf(stderr, "progetto non leggibile: %s\n", qPrintable(fileProgetto));
            return 1;
        }
        // A saved project file holds the project, its components included, under its root.
        if (const XmlNode proprie = progetto.GetChildWithTag(QStringLiteral("Strutture")))
            strutture = proprie.Clone();
        std::printf("progetto: %s\n", qPrintable(fileProgetto));
    } else {
        const XmlNode valori = bench::ValoriClimaticiMilano(tabelle, video);
        if (!valori)
            return 1;
        const XmlNode impianto = carica(fileImpianto);
        if (!impianto)
            return 1;
        progetto = bench::GeneraProgetto(genera, valori, impianto);
        if (!progetto) {
            std::fprintf(stderr, "progetto generato non valido\n");
            return 1;
        }
        std::printf("progetto generato: %d zone x (30 opachi, 20 finestre, 10 ponti termici, 5 pavimenti)\n", genera);
    }

    // The documents of an application context, as the program holds them.
    bench::CalcoloProgramma calcolo(progetto, strutture, materiali, materialiUtente, verifiche, tabelle);
    mCalcolo::AmbienteCalcolo& ambiente = calcolo.ambiente;

    // What the documents take before any calculation, then the peak from here
    // on: the project's generation above (its text, the parse) is no part of it.
    const double memoriaIniziale = double(statoMemoriaKb("VmRSS")) / 1024.0;
    const long piccoGenerazioneKb = piccoMemoriaKb(); // the reset below may lower the process's figure too
    const bool piccoAzzerato = azzeraPiccoMemoria();
    // First run with the messages shown, then the timed runs.
    ambiente.Messaggi = &video;
    if (!mCalcolo::EseguiControlloCalcolo(ambiente)) {
        std::printf("calcolo non riuscito\n");
        return 1;
    }
    MessaggiMuti muti;
    ambiente.Messaggi = &muti;
    std::vector<double> tempi;
    tempi.reserve(std::size_t(ripetizioni));
    // The processor time of the runs too: on a busy machine it leaves out
    // the time the process waited for its core.
    const double cpuIniziale = tempoCpuMs();
    for (int r = 0; r < ripetizioni; ++r) {
        QElapsedTimer t;
        t.start();
        const bool ok = mCalcolo::EseguiControlloCalcolo(ambiente, true);
        tempi.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!ok) {
            std::printf("calcolo non riuscito alla ripetizione %d\n", r + 1);
            return 1;
        }
    }
    if (QString causa; !ambiente.Risultati.SaveXml(fileUscita, &causa))
        std::fprintf(stderr, "risultati non scritti in %s: %s\n", qPrintable(fileUscita), qPrintable(causa));
    else
        std::printf("risultati: %s\n", qPrintable(fileUscita));

    const double cpuMedio = (tempoCpuMs() - cpuIniziale) / double(ripetizioni);
    double somma = 0.0;
    for (double v : tempi)
        somma += v;
    const double media = somma / double(tempi.size());
    std::printf("ripetizioni: %d  minimo: %.2f ms  medio: %.2f ms  massimo: %.2f ms\n", ripetizioni,
                *std::min_element(tempi.begin(), tempi.end()), media, *std::max_element(tempi.begin(), tempi.end()));
    std::printf("memoria prima del calcolo: %.1f MB\n", memoriaIniziale);
    if (piccoAzzerato)
        std::printf("picco di memoria durante i calcoli: %.1f MB\n", double(statoMemoriaKb("VmHWM")) / 1024.0);
    std::printf("picco di memoria del processo (generazione del progetto compresa): %.1f MB\n",
                double(std::max(piccoGenerazioneKb, piccoMemoriaKb())) / 1024.0);
    std::printf("EPgl: %s kWh/m2 anno\n",
                qPrintable(mCalcolo::LeggiContenuto(ambiente.Risultati, QStringLiteral("EP"), QStringLiteral("Edificio"),
                                                    QStringLiteral("Globale"), QStringLiteral("EPgl"))));
    std::printf("calc_cpu_ms: %.2f\n", cpuMedio);
    std::printf("calc_ms: %.2f\n", media);
    return 0;
}
