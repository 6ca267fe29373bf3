// Time to add "Util-Risultati di calcolo" to a project, as the user does it:
// the document pane on screen (offscreen), the model chooser opened by the
// pane's "Aggiungi" command, the utility document chosen and confirmed; the
// chooser writes the results tables report and copies it into the pane's
// control, and the pane shows the new document (its "Anteprima" pages laid
// out). The project is the engine's calculated two-zone fixture.
//
//   stampa [-n RUNS]
//
// Per run the wall time and the processor time of the program's thread; last
// line: "print_ms: X", the mean wall time of one addition in milliseconds.

#include "reports/stampe_personalizzate.h"
#include "reports/totali/stampa_totali.h"
#include "reports/ui/stampe/frm_modelli.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "document/progetto.h"
#include "engine/driver/controllo_calcolo.h"
#include "engine/indices/indici_prestazione.h"
#include "engine/plant/passi_impianto.h"
#include "engine/stato_calcolo.h"
#include "xml/xml_node.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

XmlNode Fixture(const QString& nome)
{
    XmlNode doc = XmlNode::NuovoDocumento();
    const QString percorso = QStringLiteral(BRX_SORGENTI "/tests/engine/fixtures/") + nome;
    if (!doc.LoadXmlFile(percorso))
        std::fprintf(stderr, "impossibile leggere %s\n", percorso.toLocal8Bit().constData());
    return doc;
}

bool Calcola(XmlNode& progetto, XmlNode& risultati)
{
    mCalcolo::StatoCalcolo stato;
    RegistroMessaggi messaggi;
    progetto = Fixture(QStringLiteral("indici/progetto_calcolo.xml"));
    const XmlNode verifiche = Fixture(QStringLiteral("indici/verifiche_indici.xml"));
    risultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    mCalcolo::AgganciCalcolo agganci;
    mCalcolo::RegistraPassiImpianto(agganci);
    mCalcolo::RegistraIndiciPrestazione(agganci, [verifiche] { return verifiche; });
    mCalcolo::AmbienteCalcolo ambiente;
    ambiente.Progetto = progetto;
    ambiente.Tabelle = Fixture(QStringLiteral("brx4700.tabe"));
    ambiente.Verifiche = verifiche;
    ambiente.Risultati = risultati;
    ambiente.Messaggi = &messaggi;
    ambiente.Stato = &stato;
    ambiente.Agganci = &agganci;
    return mCalcolo::EseguiControlloCalcolo(ambiente, true);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int giri = 3;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-n") == 0)
            giri = std::max(1, std::atoi(argv[i + 1]));

    XmlNode file, risultati;
    if (!Calcola(file, risultati)) {
        std::fprintf(stderr, "il calcolo del progetto di prova non riesce\n");
        return 1;
    }
    QTemporaryDir cartella;
    ContestoApplicazione contesto(cartella.filePath(QStringLiteral("impostazioni.ini")));
    contesto.CartellaModelli = QStringLiteral(BRX_SORGENTI "/data/Modelli");
    contesto.CartellaModelliPersonalizzati = cartella.filePath(QStringLiteral("Modelli_Personalizzati"));
    Progetto progetto(contesto);
    progetto.CartellaProgetto = cartella.path();
    progetto.NomeProgetto = QStringLiteral("Casa");
    contesto.DocZone = XmlNode::NuovoDocumento();
    contesto.DocZone.LoadXml(file.GetChildWithTag(QStringLiteral("Zone")).GetXml());
    contesto.DocRisultati = risultati;

    brx::report::frmStampePersonalizzate pannello(contesto, progetto);
    QComboBox selettore;
    QListWidget zone;
    pannello.CollegaRibbon(&selettore, &zone, {}, {});
    pannello.GeneraRisultati = [&progetto](brx::report::TextControl& c) {
        frmStampa(progetto).CreaAnteprimaTotali(3, true, true, true, true, c);
    };
    pannello.ApriSceltaModelli = [&pannello]() {
        brx::report::frmModelli scelta(pannello.Motore(), &pannello);
        scelta.Prepara(false);
        const auto voci = scelta.ListaBase()->findItems(brx::report::Stampe::UtilRisultati, Qt::MatchExactly);
        if (voci.isEmpty())
            return false;
        scelta.ListaBase()->setCurrentItem(voci.front());
        scelta.Conferma();
        return scelta.Creato();
    };
    pannello.resize(1200, 900);
    pannello.show();
    QApplication::processEvents();

    double totale = 0.0;
    int pagine = 0;
    for (int g = 0; g < giri; ++g) {
        // A fresh project store each time: the utility document can be added once.
        pannello.Motore().AzzeraStampe();
        QElapsedTimer t;
        timespec cpu0{}, cpu1{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu0);
        t.start();
        pannello.EseguiComando(701);
        QApplication::processEvents();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu1);
        const double cpu = (cpu1.tv_sec - cpu0.tv_sec) * 1e3 + (cpu1.tv_nsec - cpu0.tv_nsec) / 1e6;
        totale += ms;
        pagine = pannello.TC_Origine().CurrentPages();
        std::printf("giro %d: %.1f ms (processore %.1f ms), %d pagine, %lld caratteri\n", g + 1, ms, cpu, pagine,
                    static_cast<long long>(pannello.TC_Origine().Text().size()));
        if (pannello.GetNomeStampaCorrente() != brx::report::Stampe::UtilRisultati) {
            std::fprintf(stderr, "il documento non è stato aggiunto\n");
            return 1;
        }
    }
    std::printf("print_ms: %.1f\n", totale / giri);
    return 0;
}
