// The waits of the window on the large condominium, each with its progress
// window shown at once: how long the wait lasts, how often the bar moved
// and the longest stretch without a move.
//
//   attese [--appartamenti N] [--opachi N] [--ritardo MS]
//
// `--ritardo`: how long a wait runs before its window shows (default 0, the
// window at once; 500 as the program has it measures the waits without it).
// One line per wait: "<wait>: <ms> ms (processor <ms> ms)", then one per
// progress window: "<n> moves, longest still <ms> ms (from <value> to
// <value>), last <value>/<maximum>" (the values set on its bar), and below
// it what the screen showed: "painted: <n> paints, <m> with a new value,
// longest still <ms> ms at <ms> ms (from <value> to <value>), longest
// without a paint <ms> ms". Those are the bar's value at each paint of the
// bar: a value set while nothing paints does not move on screen; a busy bar
// moves at each paint. Each stretch runs from the window's showing to its
// closing. The results report is exported twice:
// once its preview has every page ("export"), and pressed the moment the
// report is chosen again after another document ("export_after_choice",
// with its ratio to the first). Then the first choice after F9, the
// certificate shown meanwhile, exported at once: with the same figures
// ("export_after_f9") and with the current zone's winter set-point changed
// ("export_after_change"), with how many parts of the main text the export
// took from the pages kept; the F9 before each is measured too ("f9_again",
// "f9_after_change": the certificate shown is merged again once the run is
// over). Last, the project is closed with "Nuovo"
// ("close_project") and the window closed ("close_window"). The bench ends
// with the longest painted still stretch of each wait, and of them all
// ("painted_still_max_ms: <ms>", held under 300).
// `--carico N`: N threads kept busy beside the bench, as other programs load
// a shared machine; the bench prints the machine's load (one-minute average)
// as it starts and as it ends, with every figure measured under it.
// `bench/confronta_attese.sh` runs two builds of this bench side by side.
// With ATTESE_PDF=FILE in the environment the results report's PDF is kept
// there, to compare the pages of two builds; the exports after F9 are kept
// beside it (FILE-export_after_change.pdf), each with the same document
// laid out anew on its own (FILE-export_after_change-nuovo.pdf).
// Profiling one wait alone: `ATTESE_PERF=<wait>` with perf's control fifo in
// `ATTESE_PERF_CTL`, e.g.
//   mkfifo ctl; ATTESE_PERF=export_after_choice ATTESE_PERF_CTL=ctl \
//     perf record -g -D -1 --control fifo:ctl build/bench/attese
// Counting the instructions of each export alone, which cores whose speed
// changes from second to second do not move: `ATTESE_CALLGRIND=1` under
// `valgrind --tool=callgrind --instr-atstart=no` writes one count per export
// wait (`bench/conta_attese.sh` does it for two builds).

#include "condominio.h"

#include "app/messaggi.h"
#include "reports/stampe_personalizzate.h"
#include "reports/ui/richdoc/attesa_documento.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"
#include "reports/ui/stampe/frm_modelli.h"
#include "reports/ui/stampe/frm_stampa_esporta.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"
#include "shell/comandi_ribbon.h"
#include "shell/ui/barra_multifunzione.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(nome) (void)(nome)
#endif

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

using brx::report::AttesaDocumento;
using brx::report::AvanzamentoEsportazione;
using bench::Opzione;
using bench::Svuota;

namespace {

struct Tempo
{
    double ms = 0.0, processore = 0.0;
};

struct Mossa
{
    double ms;
    int valore, massimo, finestra;
};

// The longest painted still stretch of each wait measured, in order.
QList<std::pair<QByteArray, double>> fermiDipinti;

// Tells `dipinto` of every paint of the bar it watches (the value the paint
// shows), from the bar's own events: the program pays nothing for it.
class SondaBarra : public QObject
{
public:
    SondaBarra(QProgressBar* barra, std::function<void(const QProgressBar&)> dipinto)
        : QObject(barra), dipinto_(std::move(dipinto))
    {
        barra->installEventFilter(this);
    }

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint)
            dipinto_(static_cast<const QProgressBar&>(*oggetto));
        return false;
    }

private:
    std::function<void(const QProgressBar&)> dipinto_;
};

// The longest stretch between `inizio` and `fine` without one of the times
// `quando` (in order), with the values at its two ends.
struct Fermo
{
    double ms = 0.0, inizio = 0.0;
    int da = -1, a = -1;
};
Fermo PiuLungo(double inizio, double fine, const QList<Mossa>& quando)
{
    Fermo f;
    double prima = inizio;
    int valore = -1;
    for (int k = 0; k <= quando.size(); ++k) {
        const double adesso = k < quando.size() ? std::min(quando[k].ms, fine) : fine;
        const int dopo = k < quando.size() ? quando[k].valore : valore;
        if (adesso - prima > f.ms)
            f = {adesso - prima, prima, valore, dopo};
        if (k < quando.size()) {
            prima = std::max(prima, adesso);
            valore = quando[k].valore;
        }
    }
    return f;
}

// The document laid out anew for a PDF of its own, from no pages made before.
void ScriviNuovo(const brx::report::DocumentoTestoRicco& documento, const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QPdfWriter w(&file);
    w.setCreator(QStringLiteral("brx4700"));
    w.setResolution(1200);
    brx::report::ImpostaPaginaDispositivo(documento, w);
    QPainter p(&w);
    brx::report::Impaginatore(documento, &w).Disegna(p);
}

// Tells perf, through its control fifo, to sample the wait named in
// ATTESE_PERF alone.
void ComandoPerf(const char* nome, const char* comando)
{
    const QByteArray attesa = qgetenv("ATTESE_PERF"), fifo = qgetenv("ATTESE_PERF_CTL");
    if (attesa.isEmpty() || fifo.isEmpty() || attesa != nome)
        return;
    if (FILE* f = std::fopen(fifo.constData(), "w")) {
        std::fwrite(comando, 1, std::strlen(comando), f);
        std::fclose(f);
    }
}

// Runs `azione` and prints what its progress windows did, one line each.
Tempo Misura(const char* nome, const std::function<void()>& azione)
{
    QList<Mossa> mosse;
    QElapsedTimer t;
    const double processore = bench::MsProcessore();
    QList<double> chiusure;
    // Each paint of a progress window's bar: when, and the value it showed.
    QList<Mossa> dipinti;
    QObject guardia;
    int seguita = -1;
    AttesaDocumento::OsservaBarra = [&](const QString&, int valore, int massimo) {
        mosse.append({double(t.nsecsElapsed()) / 1e6, valore, massimo, AttesaDocumento::VolteMostrata()});
        // When the window goes: the end of its wait. (Looked for once per
        // window: at every move it would weigh on the wait measured.)
        if (std::exchange(seguita, AttesaDocumento::VolteMostrata()) == seguita)
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("QProgressDialog") && !w->property("seguita").toBool()) {
                w->setProperty("seguita", true);
                QObject::connect(w, &QObject::destroyed, &guardia,
                                 [&] { chiusure.append(double(t.nsecsElapsed()) / 1e6); });
                const int finestra = AttesaDocumento::VolteMostrata();
                for (QProgressBar* barra : w->findChildren<QProgressBar*>())
                    new SondaBarra(barra, [&dipinti, &t, finestra](const QProgressBar& b) {
                        dipinti.append({double(t.nsecsElapsed()) / 1e6, b.value(), b.maximum(), finestra});
                    });
            }
    };
    ComandoPerf(nome, "enable\n");
    const bool conta = qEnvironmentVariableIsSet("ATTESE_CALLGRIND") && std::strncmp(nome, "export", 6) == 0;
    if (conta) {
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
    }
    t.start();
    azione();
    const double totale = double(t.nsecsElapsed()) / 1e6;
    const double msProcessore = bench::MsProcessore() - processore;
    ComandoPerf(nome, "disable\n");
    if (conta) {
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT(nome);
    }
    AttesaDocumento::OsservaBarra = nullptr;
    Svuota();
    std::printf("%s: %.0f ms (processor %.0f ms)\n", nome, totale, msProcessore);
    double fermoDipinto = 0.0;
    for (int i = 0; i < mosse.size();) {
        int j = i;
        while (j < mosse.size() && mosse[j].finestra == mosse[i].finestra)
            ++j;
        // From the window's showing to its closing.
        double fine = j < mosse.size() ? mosse[j].ms : totale;
        for (double c : chiusure)
            if (c >= mosse[j - 1].ms) {
                fine = std::min(fine, c);
                break;
            }
        double ferma = 0.0;
        int da = -1, a = -1;
        bool indietro = false;
        for (int k = i + 1; k <= j; ++k) {
            const double quando = k < j ? mosse[k].ms : fine;
            if (quando - mosse[k - 1].ms > ferma) {
                ferma = quando - mosse[k - 1].ms;
                da = mosse[k - 1].valore;
                a = k < j ? mosse[k].valore : da;
            }
            indietro = indietro || (k < j && mosse[k].valore < mosse[k - 1].valore && mosse[k].massimo > 0);
        }
        std::printf("  window at %.0f ms to %.0f ms: %d moves, longest still %.0f ms (from %d to %d), last %d/%d%s\n",
                    mosse[i].ms, fine, j - i, ferma, da, a, mosse[j - 1].valore, mosse[j - 1].massimo,
                    indietro ? ", WENT BACK" : "");
        // What the screen showed meanwhile: every paint of the bar, and
        // those that showed it moved (a busy bar moves at each).
        QList<Mossa> tutti, nuovi;
        for (const Mossa& d : dipinti)
            if (d.finestra == mosse[i].finestra && d.ms <= fine) {
                tutti << d;
                if (nuovi.isEmpty() || d.massimo == 0 || d.valore != nuovi.back().valore
                    || d.massimo != nuovi.back().massimo)
                    nuovi << d;
            }
        const Fermo dipinto = PiuLungo(mosse[i].ms, fine, nuovi);
        const Fermo senza = PiuLungo(mosse[i].ms, fine, tutti);
        std::printf("    painted: %d paints, %d with a new value, longest still %.0f ms at %.0f ms (from %d to %d), "
                    "longest without a paint %.0f ms\n",
                    int(tutti.size()), int(nuovi.size()), dipinto.ms, dipinto.inizio, dipinto.da, dipinto.a, senza.ms);
        fermoDipinto = std::max(fermoDipinto, dipinto.ms);
        i = j;
    }
    fermiDipinti.append({QByteArray(nome), fermoDipinto});
    if (qEnvironmentVariableIsSet("ATTESE_VALORI")) {
        for (const Mossa& m : mosse)
            std::printf("    %.0f ms: %d/%d\n", m.ms, m.valore, m.massimo);
        for (const Mossa& m : dipinti)
            std::printf("    %.0f ms: painted %d/%d\n", m.ms, m.valore, m.massimo);
    }
    std::fflush(stdout);
    return {totale, msProcessore};
}

// The machine's load: its one-minute average.
double Carico()
{
    double medie[1] = {-1.0};
    return getloadavg(medie, 1) == 1 ? medie[0] : -1.0;
}

// Threads kept busy beside the bench while it lives.
class CaricoAccanto
{
public:
    explicit CaricoAccanto(int fili)
    {
        for (int i = 0; i < fili; ++i)
            fili_.emplace_back([this] {
                volatile unsigned long long n = 0;
                while (!basta_.load(std::memory_order_relaxed))
                    n = n + 1;
            });
    }
    ~CaricoAccanto()
    {
        basta_ = true;
        for (std::thread& f : fili_)
            f.join();
    }
    CaricoAccanto(const CaricoAccanto&) = delete;
    CaricoAccanto& operator=(const CaricoAccanto&) = delete;

private:
    std::atomic<bool> basta_{false};
    std::vector<std::thread> fili_;
};

// Runs `passo` on the modal dialog of class `T` as soon as it shows.
template <typename T>
void AllaFinestra(std::function<void(T*)> passo)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, passo] {
        for (QWidget* w : QApplication::topLevelWidgets())
            // Not the progress window of the wait that opened it.
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible() && !w->inherits("QProgressDialog")) {
                timer->stop();
                timer->deleteLater();
                passo(d);
                return;
            }
    });
    timer->start();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::BancoCondominio banco;
    if (!banco.Prepara(app))
        return 1;
    const QString& percorso = banco.percorso;
    const bench::Condominio& condominio = banco.condominio;
    frmMain& finestra = *banco.programma->Finestra();
    Progetto& progetto = finestra.ProgettoAperto();
    finestra.resize(1280, 900);
    finestra.show();
    Svuota();
    AttesaDocumento::RitardoMs = Opzione("--ritardo", 0);
    AvanzamentoEsportazione::RitardoMs = AttesaDocumento::RitardoMs;
    const int fili = std::max(0, Opzione("--carico", 0));
    const CaricoAccanto carico(fili);
    std::printf("load at the start: %.2f (%d busy threads beside the bench)\n", Carico(), fili);

    Misura("open", [&] {
        progetto.ProgettoModificato = false;
        finestra.EseguiComando(mComandiRibbon::IdFileRecente, percorso);
    });
    if (qEnvironmentVariableIsSet("F9_SUBITO")) {
        finestra.MSG().ClearReportlist();
        Misura("f9", [&] { finestra.EseguiComando(50008); });
        for (int i = 0; i < finestra.MSG().NumeroRighe(); ++i)
            std::printf("  %s\n", qPrintable(finestra.MSG().TestoRiga(i)));
    }
    finestra.EseguiComando(156);
    Misura("zone_switch_large", [&] { finestra.EseguiComando(149, condominio.Grande); });
    Misura("zone_switch_small", [&] { finestra.EseguiComando(149, condominio.Piccola); });
    Misura("zone_switch_large", [&] { finestra.EseguiComando(149, condominio.Grande); });
    finestra.MSG().ClearReportlist();
    Misura("f9", [&] { finestra.EseguiComando(50008); });
    for (int i = 0; i < finestra.MSG().NumeroRighe(); ++i)
        std::printf("  %s\n", qPrintable(finestra.MSG().TestoRiga(i)));
    Misura("per_mille", [&] {
        AllaFinestra<QDialog>([](QDialog* d) {
            if (d->objectName() == QLatin1String("frmQuoteMillesimali"))
                d->reject();
        });
        finestra.EseguiComando(168);
    });

    // The documents pane.
    finestra.Ribbon().SelezionaScheda(5);
    Svuota();
    auto* pannello =
        qobject_cast<brx::report::frmStampePersonalizzate*>(finestra.Form(QStringLiteral("frmStampePersonalizzate")));
    if (!pannello)
        return 1;
    const auto nuovo = [&](const QString& modello, const QString& nome, bool misuraAnteprima) {
        AllaFinestra<brx::report::frmModelli>([&, modello, nome, misuraAnteprima](brx::report::frmModelli* scelta) {
            QListWidget* lista = scelta->ListaBase();
            const auto voci = lista->findItems(modello, Qt::MatchExactly);
            if (voci.isEmpty()) {
                scelta->reject();
                return;
            }
            if (misuraAnteprima)
                Misura("chooser_preview", [&] { lista->setCurrentItem(voci.front()); });
            else
                lista->setCurrentItem(voci.front());
            scelta->NomeModello()->setText(nome);
            scelta->Conferma();
            if (scelta->isVisible())
                scelta->reject();
        });
        finestra.EseguiComando(701);
    };
    Misura("results_report_new", [&] { nuovo(brx::report::Stampe::UtilRisultati, QStringLiteral("Risultati"), false); });
    Svuota();
    nuovo(QStringLiteral("DPR59_09_ACE"), QStringLiteral("Attestato"), true);
    Svuota();
    Misura("preview_tab", [&] { pannello->SelezionaScheda(brx::report::SchedaStampa::Anteprima); Svuota(); });
    Misura("results_report_again", [&] {
        finestra.Ribbon().Esegui(700, QStringLiteral("Risultati"));
        Svuota();
    });
    const QString pdf = banco.temporanea.filePath(QStringLiteral("Risultati.pdf"));
    brx::report::frmStampaEsporta::ChiediFile = [&](const QString&, const QString&, const QString&, QString& filtro) {
        filtro = QStringLiteral("Portable Document Format (*.pdf)");
        return pdf;
    };
    brx::report::frmStampaEsporta::Avviso = [](const QString&) {};
    brx::report::frmStampaEsporta::ConfermaSostituzione = [](const QString&) { return true; };
    // The preview given the time to lay out every page, as after a look at
    // the report: the export draws the pages shown.
    QElapsedTimer attesa;
    attesa.start();
    while (!pannello->Anteprima()->ImpaginatoAggiornato() && attesa.elapsed() < 120000)
        QCoreApplication::processEvents();
    const Tempo semplice = Misura("export", [&] { finestra.EseguiComando(724); });
    // The report's PDF kept where ATTESE_PDF says, to compare two builds' pages.
    if (const QString copia = qEnvironmentVariable("ATTESE_PDF"); !copia.isEmpty()) {
        QFile::remove(copia);
        QFile::copy(pdf, copia);
    }
    // Another document shown, then the report chosen again and exported the
    // moment it is shown: its pages are laid out by the export.
    finestra.Ribbon().Esegui(700, QStringLiteral("Attestato"));
    Svuota();
    finestra.Ribbon().Esegui(700, QStringLiteral("Risultati"));
    const Tempo subito = Misura("export_after_choice", [&] { finestra.EseguiComando(724); });
    std::printf("export_after_choice / export: %.2f (processor %.2f)\n", subito.ms / std::max(1.0, semplice.ms),
                subito.processore / std::max(1.0, semplice.processore));
    // The first choice of the report after F9, the certificate shown
    // meanwhile: with the same figures ("export_after_f9"), and after the
    // current zone's winter set-point changed ("export_after_change", the
    // report laid out anew), each exported the moment it is chosen.
    const auto dopoF9 = [&](const char* nome, const std::function<void()>& cambia) {
        finestra.Ribbon().Esegui(700, QStringLiteral("Attestato"));
        Svuota();
        cambia();
        finestra.MSG().ClearReportlist();
        // F9 itself: the same figures, or calculated anew after the change.
        Misura(std::strcmp(nome, "export_after_change") == 0 ? "f9_after_change" : "f9_again",
               [&] { finestra.EseguiComando(50008); });
        Svuota();
        finestra.Ribbon().SelezionaScheda(5);
        Svuota();
        finestra.Ribbon().Esegui(700, QStringLiteral("Risultati"));
        const Tempo t = Misura(nome, [&] { finestra.EseguiComando(724); });
        std::printf("%s / export: %.2f (processor %.2f)\n", nome, t.ms / std::max(1.0, semplice.ms),
                    t.processore / std::max(1.0, semplice.processore));
        if (const auto pagine = pannello->Anteprima()->Impaginato())
            std::printf("%s: %d parts, %d taken from other pages kept (none when the pages kept are shown whole)\n",
                        nome, pagine->Parti(), pagine->PartiRiprese());
        // Kept too where ATTESE_PDF says ("-<wait>.pdf"), with the same
        // document laid out anew on its own ("-<wait>-nuovo.pdf"): the pages
        // made from those laid out before against a fresh layout.
        if (const QString copia = qEnvironmentVariable("ATTESE_PDF"); !copia.isEmpty()) {
            const QString base = copia.endsWith(QLatin1String(".pdf")) ? copia.chopped(4) : copia;
            const QString esportato = base + QLatin1Char('-') + QLatin1String(nome) + QLatin1String(".pdf");
            QFile::remove(esportato);
            QFile::copy(pdf, esportato);
            ScriviNuovo(pannello->Editor()->Documento(),
                        base + QLatin1Char('-') + QLatin1String(nome) + QLatin1String("-nuovo.pdf"));
        }
    };
    dopoF9("export_after_f9", [] {});
    dopoF9("export_after_change", [&] {
        auto* zona = qobject_cast<frmZoneGenerale*>(finestra.Form(QStringLiteral("frmZoneGenerale")));
        if (!zona)
            return;
        const QString prima = zona->txtTempInvernale->text();
        zona->txtTempInvernale->setText(prima == QLatin1String("19") ? QStringLiteral("18") : QStringLiteral("19"));
        if (!zona->btnSalva_Click())
            std::printf("export_after_change: the set-point was not saved\n");
        std::printf("export_after_change: winter set-point %s -> %s\n", qPrintable(prima),
                    qPrintable(zona->txtTempInvernale->text()));
    });
    // Closing the project: "Nuovo", its question answered at once.
    struct SempreOk : InterfacciaDialoghi
    {
        qint16 MostraDialogo(const RichiestaDialogo& richiesta) override { return richiesta.idOk; }
    } sempreOk;
    InterfacciaDialoghi* dialoghi = std::exchange(progetto.Contesto().Dialoghi, &sempreOk);
    progetto.ProgettoModificato = false;
    Misura("close_project", [&] { finestra.EseguiComando(50001); });
    progetto.Contesto().Dialoghi = dialoghi;
    std::printf("zones after the close: %d\n", int(progetto.ListaZone.size()));
    progetto.ProgettoModificato = false;
    Misura("close_window", [&] { finestra.close(); });
    // What the program's end frees: the window, its pages and documents.
    Misura("close_program", [&] { banco.programma.reset(); });
    // The figure the waits are held to: the longest the bar stood still on
    // screen, per wait and over them all.
    double peggiore = 0.0;
    std::printf("longest painted still per wait:\n");
    for (const auto& [attesa, ms] : std::as_const(fermiDipinti)) {
        std::printf("  %s: %.0f ms\n", attesa.constData(), ms);
        peggiore = std::max(peggiore, ms);
    }
    std::printf("load at the end: %.2f\n", Carico());
    std::printf("painted_still_max_ms: %.0f\n", peggiore);
    return 0;
}
