// F9 in the main window on a large project, against the engine alone.
//
//   calcolo_finestra [-n RUNS] [--appartamenti N] [--opachi N] [--visita]
//
// The program starts offscreen with the installed tables, opens the
// condominium of bench/condominio.h (31 zones, one of a thousand opaque
// elements, about 3,000 envelope elements, with its results), its walls,
// roofs and windows taken from the project's own components, shows the
// "Opachi" page of the large zone, as a user working on it, and presses F9
// RUNS times (the window's own command, the pages applying their data, the
// results shown). Then the engine alone calculates the same project documents
// RUNS times, as bench/calc does (component alignment and the twelve steps,
// no pages). Each figure is the mean of RUNS after a first run of each that
// is not counted (the first F9 also makes the pages it applies, printed
// apart). Both are measured twice: with the options as the program has them
// when none were ever saved (the component alignment runs before every
// calculation), then with the alignment turned off in the options dialog.
// Last line: "f9_ratio: X", the window's time over the engine's with the
// program's own options.
//
// Profiling the counted F9s alone: perf's control fifo in
// `CALCOLO_FINESTRA_PERF_CTL`, and `CALCOLO_FINESTRA_PERF=senza` for those
// without the alignment (else those with it), e.g.
//   mkfifo ctl; CALCOLO_FINESTRA_PERF_CTL=ctl perf record -g -D -1 --control fifo:ctl \
//     build/bench/calcolo_finestra --visita -n 20

#include "condominio.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "components/allineamento.h"
#include "document/file_progetto.h"
#include "document/progetto.h"
#include "engine/driver/controllo_calcolo.h"
#include "engine/indices/indici_prestazione.h"
#include "engine/plant/passi_impianto.h"
#include "shell/ui/avvio_programma.h"
#include "shell/mappa_comandi.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/frm_msg.h"
#include "xml/percorsi_xml.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

class MessaggiMuti : public SinkMessaggi
{
public:
    void Messaggio(const QString& testo, qint16 tipo) override
    {
        if (tipo == TipoMessaggio::Errore) {
            ++errori;
            if (mostra)
                std::fprintf(stderr, "%s\n", qPrintable(testo));
        }
    }
    void ClearReportlist() override {}
    int errori = 0;
    bool mostra = true;
};

QString EPgl(const XmlNode& risultati)
{
    return mCalcolo::LeggiContenuto(risultati, QStringLiteral("EP"), QStringLiteral("Edificio"), QStringLiteral("Globale"),
                                    QStringLiteral("EPgl"));
}

// The condominium's walls, roofs and windows taken from components of the
// project, as a user builds them: the components of the two-zone test
// project (whose materials the installed archives hold) added to the file,
// and every element of the matching kind set to take its data from them.
bool DaComponenti(const QString& percorso)
{
    const XmlNode progetto = XmlNode::NuovoDocumento();
    const XmlNode modello = XmlNode::NuovoDocumento();
    if (!progetto.LoadXmlFile(percorso)
        || !modello.LoadXmlFile(QStringLiteral(BRX_SORGENTI "/tests/e2e/fixtures/due_zone.xml")))
        return false;
    const XmlNode strutture = modello.GetChildWithTag(QStringLiteral("Strutture"));
    const XmlNode zone = progetto.GetChildWithTag(QStringLiteral("Zone"));
    if (!strutture || !zone)
        return false;
    progetto.RemoveChild(QStringLiteral("Strutture"));
    progetto.InsertChildTreeBefore(mCalcolo::PosizioneNodo(QStringLiteral("Zone"), zone) - 1, strutture);
    const std::pair<const char*, std::pair<const char*, const char*>> codici[] = {
        {"Opachi", {"PPAR", "MURO1"}}, {"Opachi", {"PCOP", "COP1"}}, {"Trasparenti", {"F01", "FIN1"}}};
    int presi = 0;
    for (XmlNode z = zone.FirstChild(); z; z = z.NextSibling())
        for (const auto& [elenco, codice] : codici)
            for (XmlNode e = z.GetChildWithTag(QStringLiteral("Involucro")).GetChildWithTag(QString::fromLatin1(elenco)).FirstChild();
                 e; e = e.NextSibling())
                if (e.GetChildContent(QStringLiteral("Codice_Struttura")) == QLatin1String(codice.first)) {
                    e.UpdateChildContent(QStringLiteral("Codice_Struttura"), QString::fromLatin1(codice.second));
                    e.RemoveChild(QStringLiteral("Origine_Dei_Dati"));
                    const XmlNode origine = e.NewChild(QStringLiteral("Origine_Dei_Dati"));
                    origine.NewChild(QStringLiteral("Codice"), QStringLiteral("3"));
                    origine.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Da progetto"));
                    ++presi;
                }
    std::printf("elements from the project's components: %d\n", presi);
    return presi > 0 && progetto.SaveXml(percorso);
}

// Tells perf to start or stop sampling, when asked for the F9s of that setting.
void ComandoPerf(bool allineamento, const char* comando)
{
    const QByteArray fifo = qgetenv("CALCOLO_FINESTRA_PERF_CTL");
    if (fifo.isEmpty() || (qgetenv("CALCOLO_FINESTRA_PERF") == "senza") == allineamento)
        return;
    if (FILE* f = std::fopen(fifo.constData(), "w")) {
        std::fwrite(comando, 1, std::strlen(comando), f);
        std::fclose(f);
    }
}

} // namespace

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
    ContestoApplicazione& contesto = programma.Contesto();
    if (!DaComponenti(percorso) || !mFileOp::CaricaProgetto(finestra.ProgettoAperto(), percorso))
        return 1;
    Svuota();
    // "--visita": every workspace page shown once, as in a session that went
    // through them (each made page applies and refreshes with F9).
    if (QCoreApplication::arguments().contains(QStringLiteral("--visita")))
        for (const auto& pagina : mMappaComandi::PagineAreaLavoro())
            finestra.Form(pagina.form);
    // The large zone on screen, on its opaque elements' page.
    finestra.EseguiComando(149, condominio.Grande);
    finestra.EseguiComando(156);
    Svuota();

    double processore = 0.0; // of the last command
    auto f9 = [&] {
        QElapsedTimer t;
        const double cpu = MsProcessore();
        t.start();
        finestra.EseguiComando(50008);
        Svuota();
        processore = MsProcessore() - cpu;
        return double(t.nsecsElapsed()) / 1e6;
    };

    // The engine alone on the same documents, as bench/calc runs it.
    mCalcolo::StatoCalcolo stato;
    mCalcolo::AgganciCalcolo agganci;
    mCalcolo::RegistraPassiImpianto(agganci);
    const XmlNode verifiche = contesto.DocVerifiche;
    mCalcolo::RegistraIndiciPrestazione(agganci, [verifiche] { return verifiche; });
    mAllineamentoStrutture::RegistraAllineamento(agganci);
    MessaggiMuti muti;
    auto motore = [&] {
        mCalcolo::AmbienteCalcolo ambiente;
        ambiente.Contesto = &contesto;
        ambiente.Progetto = contesto.DocProgetto;
        ambiente.Tabelle = contesto.DocTabelle;
        ambiente.Verifiche = contesto.DocVerifiche;
        ambiente.Risultati = contesto.DocRisultati;
        ambiente.StruttureProgetto = contesto.DocStruttureProgetto;
        ambiente.Opzioni = contesto.DocOpzioni;
        ambiente.Messaggi = &muti;
        ambiente.Stato = &stato;
        ambiente.Agganci = &agganci;
        QElapsedTimer t;
        const double cpu = MsProcessore();
        t.start();
        const bool ok = mCalcolo::EseguiControlloCalcolo(ambiente, true);
        processore = MsProcessore() - cpu;
        return ok ? double(t.nsecsElapsed()) / 1e6 : -1.0;
    };

    struct Misura
    {
        QString ep;
        double primo = 0, finestra = 0, finestraCpu = 0, motore = 0, motoreCpu = 0;
    };
    // F9 and the engine, each RUNS times after one run not counted, with the
    // options given.
    auto misura = [&](bool allineamento, Misura& m) {
        XmlNode& opzioni = contesto.DocOpzioni;
        if (!opzioni)
            opzioni = XmlNode::NuovoDocumento(QStringLiteral("Opzioni"));
        // Never saved, the options hold no "Calcolo" at all; the dialog's
        // box "do not align" ticked writes "False".
        opzioni.RemoveChild(QStringLiteral("Calcolo"));
        if (!allineamento)
            opzioni.NewChild(QStringLiteral("Calcolo")).NewChild(QStringLiteral("Esegui_Allineamento"), QStringLiteral("False"));
        finestra.MSG().ClearReportlist();
        contesto.DocRisultati.Clear();
        m.primo = f9();
        m.ep = EPgl(contesto.DocRisultati);
        if (m.ep.isEmpty()) {
            std::fprintf(stderr, "F9 in the window gave no results\n");
            for (int i = 0; i < finestra.MSG().NumeroRighe(); ++i)
                std::fprintf(stderr, "  %s\n", qPrintable(finestra.MSG().TestoRiga(i)));
            return false;
        }
        ComandoPerf(allineamento, "enable\n");
        for (int r = 0; r < ripetizioni; ++r) {
            m.finestra += f9();
            m.finestraCpu += processore;
        }
        ComandoPerf(allineamento, "disable\n");
        if (motore() < 0) {
            std::fprintf(stderr, "the engine alone failed\n");
            return false;
        }
        for (int r = 0; r < ripetizioni; ++r) {
            m.motore += motore();
            m.motoreCpu += processore;
        }
        for (double* v : {&m.finestra, &m.finestraCpu, &m.motore, &m.motoreCpu})
            *v /= ripetizioni;
        if (EPgl(contesto.DocRisultati) != m.ep)
            std::printf("warning: EPgl differs (window %s, engine %s)\n", qPrintable(m.ep),
                        qPrintable(EPgl(contesto.DocRisultati)));
        return true;
    };
    Misura con, senza;
    if (!misura(true, con) || !misura(false, senza))
        return 1;

    finestra.ProgettoAperto().ProgettoModificato = false;
    const auto stampa = [](const char* coda, const Misura& m) {
        std::printf("EPgl%s: %s\n", coda, qPrintable(m.ep));
        std::printf("first_f9_ms%s: %.1f\n", coda, m.primo);
        std::printf("f9_window_ms%s: %.1f\n", coda, m.finestra);
        std::printf("engine_ms%s: %.1f\n", coda, m.motore);
        std::printf("f9_window_cpu_ms%s: %.1f\n", coda, m.finestraCpu);
        std::printf("engine_cpu_ms%s: %.1f\n", coda, m.motoreCpu);
        std::printf("f9_goal_ms%s: %.1f\n", coda, 3.0 * m.motore + 150.0);
        std::printf("f9_ratio%s: %.2f\n", coda, m.finestra / m.motore);
    };
    // Without the alignment first: the last line is the program's own options'.
    stampa("_no_alignment", senza);
    stampa("", con);
    std::fflush(stdout);
    finestra.close();
    return 0;
}
