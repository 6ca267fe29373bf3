// Time of the print documents, as the user makes them in the document pane
// (offscreen): the pane on screen, the model chooser opened by the pane's
// "Aggiungi" command, a model chosen (its preview merged) and confirmed; the
// pane shows the new document (its "Anteprima" pages laid out).
//
//   stampa [-n RUNS] [--zone N] [--cartella FOLDER] [--solo risultati|attestato|relazione]
//
// Without --zone: the utility document "Util-Risultati di calcolo" added to
// the engine's calculated two-zone fixture, RUNS times; per run the wall
// time and the processor time of the program's thread; last line
// "print_ms: X", the mean wall time of one addition in milliseconds.
//
// With --zone N: the fixture's heated zone copied until the project has N
// heated zones, calculated, then for the results report, the national
// certificate and the Law 10/91 report: the time to build the document
// (chooser to shown pages), for the results report the time from the same
// command until its preview has laid out every page ("_impaginato_ms") and the time to show it
// again after another document, and the time of its PDF export through the
// pane's "Esporta" command (for the certificate and the report, the
// building's copy); the results report is exported the moment it is shown
// again ("_pdf_subito_ms", its preview still laying pages out) and once its
// preview has every page ("_pdf_ms"). Each figure is the best of RUNS; lines "NAME_ms: X".
// The PDF files go to --cartella (default a temporary folder); --solo times
// one of the three documents alone.

#include "progetto_zone.h"

#include "reports/stampe_personalizzate.h"
#include "reports/speciali/immagini_campi.h"
#include "reports/totali/stampa_totali.h"
#include "reports/ui/richdoc/attesa_documento.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/stampe/frm_modelli.h"
#include "reports/ui/stampe/frm_stampa_esporta.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "document/file_progetto.h"
#include "document/progetto.h"
#include "engine/driver/controllo_calcolo.h"
#include "engine/indices/indici_prestazione.h"
#include "engine/plant/passi_impianto.h"
#include "engine/stato_calcolo.h"
#include "xml/xml_node.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>

namespace {

using bench::Fixture;
using bench::MoltiplicaZone;

bool Calcola(XmlNode& progetto, XmlNode& risultati, int zone)
{
    progetto = Fixture(QStringLiteral("indici/progetto_calcolo.xml"));
    if (zone > 0)
        MoltiplicaZone(progetto, zone);
    return bench::CalcolaProgetto(progetto, risultati);
}

// Wall and thread processor time of one step, in milliseconds.
struct Tempo
{
    double ms = 0.0;
    double cpu = 0.0;
};

Tempo Misura(const std::function<void()>& passo)
{
    QElapsedTimer t;
    timespec cpu0{}, cpu1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
    t.start();
    passo();
    QApplication::processEvents();
    Tempo r;
    r.ms = double(t.nsecsElapsed()) / 1e6;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
    r.cpu = (cpu1.tv_sec - cpu0.tv_sec) * 1e3 + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e6;
    return r;
}

// The merge values as the program gives them: the project document rebuilt
// at each merge, then the values, special fields and pictures.
class ValoriBanco : public brx::report::InterfacciaReportData
{
public:
    ValoriBanco(brx::report::frmStampePersonalizzate& pannello, Progetto& progetto)
        : progetto_(progetto), campi_(pannello.Motore(), pannello.FileTemporanei()), motore_(pannello.Motore())
    {
        motore_.ReportData = this;
    }
    void CompilaReportData(const XmlNode& documento, const QString& nome) override
    {
        mFileOp::CostruisciProgetto(progetto_);
        campi_.CompilaReportData(documento, nome);
    }

private:
    Progetto& progetto_;
    brx::report::CampiStampa campi_;
    brx::report::mStampePersonalizzate& motore_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int giri = 3;
    int zone = 0;
    QString cartellaPdf;
    QString solo;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-n") == 0)
            giri = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--zone") == 0)
            zone = std::max(2, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--cartella") == 0)
            cartellaPdf = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--solo") == 0)
            solo = QString::fromLocal8Bit(argv[i + 1]);
    }

    XmlNode file, risultati;
    if (!Calcola(file, risultati, zone)) {
        std::fprintf(stderr, "il calcolo del progetto di prova non riesce\n");
        return 1;
    }
    QTemporaryDir cartella;
    if (cartellaPdf.isEmpty())
        cartellaPdf = cartella.filePath(QStringLiteral("pdf"));
    QDir().mkpath(cartellaPdf);
    ContestoApplicazione contesto(cartella.filePath(QStringLiteral("impostazioni.ini")));
    RegistroMessaggi messaggi;
    contesto.ImpostaSinkMessaggi(&messaggi);
    contesto.CartellaModelli = QStringLiteral(BRX_SORGENTI "/data/Modelli");
    contesto.CartellaModelliPersonalizzati = cartella.filePath(QStringLiteral("Modelli_Personalizzati"));
    Progetto progetto(contesto);
    progetto.CartellaProgetto = cartella.path();
    progetto.NomeProgetto = QStringLiteral("Casa");
    contesto.DocZone = XmlNode::NuovoDocumento();
    contesto.DocZone.LoadXml(file.GetChildWithTag(QStringLiteral("Zone")).GetXml());
    contesto.DocRisultati = risultati;

    using namespace brx::report;
    frmStampePersonalizzate pannello(contesto, progetto);
    ValoriBanco valori(pannello, progetto);
    QComboBox selettore;
    QListWidget listaZone;
    pannello.CollegaRibbon(&selettore, &listaZone, {}, {});
    pannello.GeneraRisultati = [&progetto](TextControl& c) {
        frmStampa(progetto).CreaAnteprimaTotali(3, true, true, true, true, c);
    };
    QString modelloScelto = Stampe::UtilRisultati;
    pannello.ApriSceltaModelli = [&pannello, &modelloScelto]() {
        frmModelli scelta(pannello.Motore(), &pannello);
        scelta.Prepara(false);
        const auto voci = scelta.ListaBase()->findItems(modelloScelto, Qt::MatchExactly);
        if (voci.isEmpty())
            return false;
        // Choosing the entry merges its preview, as a click on it does.
        scelta.ListaBase()->setCurrentItem(voci.front());
        scelta.Conferma();
        return scelta.Creato();
    };
    pannello.resize(1200, 900);
    pannello.show();
    QApplication::processEvents();

    if (zone <= 0) {
        double totale = 0.0;
        for (int g = 0; g < giri; ++g) {
            // A fresh project store each time: the utility document can be added once.
            pannello.Motore().AzzeraStampe();
            const Tempo t = Misura([&] { pannello.EseguiComando(701); });
            totale += t.ms;
            std::printf("giro %d: %.1f ms (processore %.1f ms), %d pagine, %lld caratteri\n", g + 1, t.ms, t.cpu,
                        pannello.TC_Origine().CurrentPages(),
                        static_cast<long long>(pannello.TC_Origine().Text().size()));
            if (pannello.GetNomeStampaCorrente() != Stampe::UtilRisultati) {
                std::fprintf(stderr, "il documento non è stato aggiunto\n");
                return 1;
            }
        }
        std::printf("print_ms: %.1f\n", totale / giri);
        return 0;
    }

    // The zones the chooser offers (every heated zone is classified).
    QStringList elencoZone;
    for (XmlNode z = contesto.DocZone.FirstChild(); z; z = z.NextSibling())
        if (z.GetChildWithTag(QStringLiteral("Dati_Generali")).GetChildContent(QStringLiteral("Zona_Climatizzata"))
            == u"True")
            elencoZone << z.GetAttrValue(QStringLiteral("id"));
    std::printf("progetto: %d zone riscaldate\n", int(elencoZone.size()));

    QString fileScelto;
    frmStampaEsporta::ChiediFile = [&fileScelto](const QString&, const QString&, const QString&, QString& filtro) {
        filtro = QStringLiteral("Portable Document Format (*.pdf)");
        return fileScelto;
    };
    frmStampaEsporta::ConfermaSostituzione = [](const QString&) { return true; };
    frmStampaEsporta::Avviso = [](const QString& testo) {
        std::fprintf(stderr, "avviso: %s\n", qPrintable(testo));
    };

    struct Documento
    {
        const char* nome;     // the figure's name
        QString modello;
        bool mostraDiNuovo;   // also timed when shown again
    };
    const Documento documenti[] = {
        {"risultati", Stampe::UtilRisultati, true},
        {"attestato", QStringLiteral("DPR59_09_ACE"), false},
        {"relazione", QStringLiteral("Relazione_Tecnica_L10_91"), false},
    };
    bool riuscito = true;
    for (const Documento& d : documenti) {
        Tempo costruzione{1e300, 0}, mostra{1e300, 0}, pdf{1e300, 0}, pdfSubito{1e300, 0};
        double impaginato = 1e300;
        int pagine = 0;
        qint64 byte = 0;
        if (!solo.isEmpty() && solo != QLatin1String(d.nome))
            continue;
        for (int g = 0; g < giri; ++g) {
            pannello.Motore().AzzeraStampe();
            pannello.AggiornaListaZone(elencoZone);
            modelloScelto = d.modello;
            QElapsedTimer daComando;
            daComando.start();
            const Tempo c = Misura([&] { pannello.EseguiComando(701); });
            if (pannello.GetNomeStampaCorrente() != d.modello) {
                std::fprintf(stderr, "%s: il documento non è stato aggiunto\n", d.nome);
                riuscito = false;
                break;
            }
            if (c.ms < costruzione.ms)
                costruzione = c;
            // The results report opens on its preview, which goes on laying
            // the pages out between events.
            if (d.mostraDiNuovo) {
                while (!pannello.Anteprima()->ImpaginatoAggiornato() && daComando.elapsed() < 120000)
                    QApplication::processEvents();
                impaginato = std::min(impaginato, double(daComando.nsecsElapsed()) / 1e6);
            }
            if (d.mostraDiNuovo) {
                // Another document in between, then this one again.
                modelloScelto = Stampe::DocumentoVuoto;
                pannello.EseguiComando(701);
                QApplication::processEvents();
                const Tempo m = Misura([&] { pannello.EseguiComando(700, d.modello); });
                if (m.ms < mostra.ms)
                    mostra = m;
            }
            fileScelto = QDir(cartellaPdf).filePath(QString::fromLatin1(d.nome) + QStringLiteral(".pdf"));
            const auto esporta = [&] {
                QFile::remove(fileScelto);
                return Misura([&] {
                    frmStampaEsporta dialogo(pannello, progetto, &pannello);
                    dialogo.Prepara(AzioneStampa(d.modello, true));
                    if (dialogo.AzioneCorrente() == 1) {
                        // The building's copy only.
                        for (int i = 0; i < dialogo.ListaZone->count(); ++i)
                            dialogo.ListaZone->item(i)->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
                        dialogo.Conferma();
                    } else {
                        dialogo.SetupFormPrintExport(dialogo.AzioneCorrente());
                    }
                });
            };
            if (d.mostraDiNuovo) {
                // Exported the moment it is shown again, its preview still
                // laying the pages out; then once the preview has them all,
                // as after a look at the document.
                const Tempo s = esporta();
                if (s.ms < pdfSubito.ms)
                    pdfSubito = s;
                QElapsedTimer attesa;
                attesa.start();
                while (!pannello.Anteprima()->ImpaginatoAggiornato() && attesa.elapsed() < 120000)
                    QApplication::processEvents();
            }
            const Tempo p = esporta();
            if (p.ms < pdf.ms)
                pdf = p;
            pagine = pannello.TC_Origine().CurrentPages();
            byte = QFileInfo(fileScelto).size();
        }
        if (!riuscito)
            break;
        std::printf("%s: %d pagine, pdf %lld byte, finestre di avanzamento finora %d\n", d.nome, pagine,
                    static_cast<long long>(byte), AttesaDocumento::VolteMostrata());
        std::printf("%s_costruzione_ms: %.1f (processore %.1f)\n", d.nome, costruzione.ms, costruzione.cpu);
        if (d.mostraDiNuovo) {
            std::printf("%s_impaginato_ms: %.1f\n", d.nome, impaginato);
            std::printf("%s_mostra_ms: %.1f (processore %.1f)\n", d.nome, mostra.ms, mostra.cpu);
            std::printf("%s_pdf_subito_ms: %.1f (processore %.1f)\n", d.nome, pdfSubito.ms, pdfSubito.cpu);
        }
        std::printf("%s_pdf_ms: %.1f (processore %.1f)\n", d.nome, pdf.ms, pdf.cpu);
        std::fflush(stdout);
    }
    return riuscito ? 0 : 1;
}
