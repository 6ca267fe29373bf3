// F9 in the main window on a large project, against the engine alone.
//
//   calcolo_finestra [-n RUNS] [--appartamenti N] [--opachi N]
//
// The program starts offscreen with the installed tables, opens the
// condominium of bench/condominio.h (31 zones, one of a thousand opaque
// elements, about 3,000 envelope elements, with its results), shows the
// "Opachi" page of the large zone, as a user working on it, and presses F9
// RUNS times (the window's own command, the pages applying their data, the
// results shown). Then the engine alone calculates the same project documents
// RUNS times, as bench/calc does (component alignment and the twelve steps,
// no pages). Each figure is the mean of RUNS after a first run of each that
// is not counted (the first F9 also makes the pages it applies, printed
// apart). Last line: "f9_ratio: X", the window's time over the engine's.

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
    if (!mFileOp::CaricaProgetto(finestra.ProgettoAperto(), percorso))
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
    contesto.DocRisultati.Clear();
    const double primo = f9();
    const QString epFinestra = EPgl(contesto.DocRisultati);
    if (epFinestra.isEmpty()) {
        std::fprintf(stderr, "F9 in the window gave no results\n");
        for (int i = 0; i < finestra.MSG().NumeroRighe(); ++i)
            std::fprintf(stderr, "  %s\n", qPrintable(finestra.MSG().TestoRiga(i)));
        return 1;
    }
    double finestraMs = 0.0, finestraCpu = 0.0;
    for (int r = 0; r < ripetizioni; ++r) {
        finestraMs += f9();
        finestraCpu += processore;
    }
    finestraMs /= ripetizioni;
    finestraCpu /= ripetizioni;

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
    if (motore() < 0) {
        std::fprintf(stderr, "the engine alone failed\n");
        return 1;
    }
    double motoreMs = 0.0, motoreCpu = 0.0;
    for (int r = 0; r < ripetizioni; ++r) {
        motoreMs += motore();
        motoreCpu += processore;
    }
    motoreMs /= ripetizioni;
    motoreCpu /= ripetizioni;
    if (EPgl(contesto.DocRisultati) != epFinestra)
        std::printf("warning: EPgl differs (window %s, engine %s)\n", qPrintable(epFinestra),
                    qPrintable(EPgl(contesto.DocRisultati)));

    finestra.ProgettoAperto().ProgettoModificato = false;
    std::printf("EPgl: %s\n", qPrintable(epFinestra));
    std::printf("first_f9_ms: %.1f\n", primo);
    std::printf("f9_window_ms: %.1f\n", finestraMs);
    std::printf("engine_ms: %.1f\n", motoreMs);
    std::printf("f9_window_cpu_ms: %.1f\n", finestraCpu);
    std::printf("engine_cpu_ms: %.1f\n", motoreCpu);
    std::printf("f9_goal_ms: %.1f\n", 3.0 * motoreMs + 150.0);
    std::printf("f9_ratio: %.2f\n", finestraMs / motoreMs);
    std::fflush(stdout);
    finestra.close();
    return 0;
}
