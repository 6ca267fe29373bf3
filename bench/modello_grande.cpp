// Time of a large model (about 3 MB of ".txw": paragraphs of text with merge
// fields and tables of text), made by the bench itself, as the user meets it
// (offscreen): the model read alone; a document made from it through the
// document pane's "Aggiungi" command and the model chooser (the model chosen,
// its preview merged, then confirmed, the pane showing the new document);
// its PDF export through the pane's "Esporta" command.
//
//   modello_grande [-n RUNS] [--mb SIZE] [--modello FILE] [--salva FILE]
//
// --modello: that model (made there first when it is not there yet); --salva: the document
// made, written to FILE (to compare two builds).
//
// Each figure is the best of RUNS (default 3), in milliseconds: "lettura_ms"
// (the model read), "anteprima_ms" (the chooser's preview of it),
// "conferma_ms" (from "OK" to the document stored), "costruzione_ms" (the
// whole command, to the document shown), "pdf_ms" (the export). Last line
// "modello_grande_ms: X", the best costruzione_ms plus the best pdf_ms.

#include "progetto_zone.h"

#include "reports/stampe_personalizzate.h"
#include "reports/speciali/immagini_campi.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/stampe/frm_modelli.h"
#include "reports/ui/stampe/frm_stampa_esporta.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "document/file_progetto.h"
#include "document/progetto.h"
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

namespace {

using namespace brx::report;

double Ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The merge values as the program gives them (see the print bench).
class ValoriBanco : public InterfacciaReportData
{
public:
    ValoriBanco(frmStampePersonalizzate& pannello, Progetto& progetto)
        : progetto_(progetto), campi_(pannello.Motore(), pannello.FileTemporanei())
    {
        pannello.Motore().ReportData = this;
    }
    void CompilaReportData(const XmlNode& documento, const QString& nome) override
    {
        mFileOp::CostruisciProgetto(progetto_);
        campi_.CompilaReportData(documento, nome);
    }

private:
    Progetto& progetto_;
    CampiStampa campi_;
};

// A merge field at the caret.
void Campo(TextControl& c, const QString& codice)
{
    c.InsertField(QStringLiteral("\u00ab") + codice + QStringLiteral("\u00bb"));
    c.SetFieldData(QStringLiteral("MERGEFIELD\t") + codice);
    c.SetFieldKind(TipoCampo::Unione);
    c.SetCurrentFieldId(0);
}

// One section of the model: a title, paragraphs of text with a few merge
// fields, a table of text.
void Sezione(DocumentoTestoRicco& d, int n, int& idTabella)
{
    static const char* const codici[] = {"ZONA_CLIMATICA", "VOLUME_LORDO", "EPE_INVOL", "VALIDITA_CERTIFICATO"};
    const QString frase = QStringLiteral(
        "Il fabbisogno di energia dell'involucro è calcolato mese per mese secondo le condizioni di progetto; "
        "le dispersioni per trasmissione e ventilazione sono confrontate con gli apporti gratuiti. ");
    d.SetSelectionStart(-1);
    d.SetSelectionBold(true);
    d.SetSelectionText(QStringLiteral("Sezione %1\r\n").arg(n));
    d.SetSelectionBold(false);
    for (int p = 0; p < 12; ++p) {
        d.SetSelectionStart(-1);
        d.SetSelectionText(frase + frase + QStringLiteral("Valore: "));
        if (p % 3 == 0) {
            d.SetSelectionStart(-1);
            Campo(d, QString::fromLatin1(codici[(n + p) % 4]));
        }
        d.SetSelectionStart(-1);
        d.SetSelectionText(QStringLiteral(".\r\n"));
    }
    d.SetSelectionStart(-1);
    const int id = ++idTabella;
    if (!d.TableInsert(6, 4, AllaPosizione, id))
        return;
    for (int r = 1; r <= 6; ++r)
        for (int k = 1; k <= 4; ++k)
            d.SetTableCellText(id, r, k, QStringLiteral("Riga %1, colonna %2: trasmittanza della parete").arg(r).arg(k));
    d.SetSelectionStart(-1);
    d.SetSelectionText(QStringLiteral("\r\n"));
}

// The model: sections until its file is at least that many bytes.
bool ScriviModello(const QString& percorso, qint64 byteVoluti)
{
    DocumentoTestoRicco blocco;
    int idTabella = 0;
    for (int s = 0; s < 10; ++s)
        Sezione(blocco, s + 1, idTabella);
    QByteArray pezzo;
    if (!blocco.SaveToBytes(pezzo, FormatoTesto::NativoSalva))
        return false;
    DocumentoTestoRicco modello;
    modello.SetProperty(ProprietaIntestazioneModello,
                        IntestazioneModello{QStringLiteral("Modello_Banco"), Stampe::VersioneCampi,
                                            QStringLiteral("EDIFICIO_ZONA")}
                            .Testo());
    for (;;) {
        modello.SetSelectionStart(-1);
        if (!modello.LoadFromBytes(pezzo, FormatoTesto::NativoCarica, true))
            return false;
        QByteArray tutto;
        if (!modello.SaveToBytes(tutto, FormatoTesto::NativoSalva))
            return false;
        if (tutto.size() >= byteVoluti)
            return modello.Save(percorso, FormatoTesto::NativoSalva);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int giri = 3;
    double mb = 3.0;
    QString salva, modelloDato;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-n") == 0)
            giri = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--mb") == 0)
            mb = std::max(0.05, std::atof(argv[i + 1]));
        else if (std::strcmp(argv[i], "--modello") == 0)
            modelloDato = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--salva") == 0)
            salva = QString::fromLocal8Bit(argv[i + 1]);
    }

    XmlNode file = bench::Fixture(QStringLiteral("indici/progetto_calcolo.xml"));
    XmlNode risultati;
    if (!bench::CalcolaProgetto(file, risultati)) {
        std::fprintf(stderr, "il calcolo del progetto di prova non riesce\n");
        return 1;
    }
    QTemporaryDir cartella;
    const QString cartellaModelli = cartella.filePath(QStringLiteral("Modelli"));
    QDir().mkpath(cartellaModelli);
    const QString nomeModello = QStringLiteral("Modello_Banco");
    const QString percorsoModello = cartellaModelli + QLatin1Char('/') + nomeModello + Stampe::EstensioneModello;
    if (!modelloDato.isEmpty() && !QFileInfo::exists(modelloDato))
        ScriviModello(modelloDato, qint64(mb * 1024 * 1024));
    if (!modelloDato.isEmpty() && !QFile::copy(modelloDato, percorsoModello)) {
        std::fprintf(stderr, "il modello dato non si copia\n");
        return 1;
    }
    if (modelloDato.isEmpty() && !ScriviModello(percorsoModello, qint64(mb * 1024 * 1024))) {
        std::fprintf(stderr, "il modello di prova non si scrive\n");
        return 1;
    }
    std::printf("modello: %lld byte\n", static_cast<long long>(QFileInfo(percorsoModello).size()));

    ContestoApplicazione contesto(cartella.filePath(QStringLiteral("impostazioni.ini")));
    RegistroMessaggi messaggi;
    contesto.ImpostaSinkMessaggi(&messaggi);
    contesto.CartellaModelli = cartellaModelli;
    contesto.CartellaModelliPersonalizzati = cartella.filePath(QStringLiteral("Modelli_Personalizzati"));
    Progetto progetto(contesto);
    progetto.CartellaProgetto = cartella.path();
    progetto.NomeProgetto = QStringLiteral("Casa");
    contesto.DocZone = XmlNode::NuovoDocumento();
    contesto.DocZone.LoadXml(file.GetChildWithTag(QStringLiteral("Zone")).GetXml());
    contesto.DocRisultati = risultati;

    frmStampePersonalizzate pannello(contesto, progetto);
    ValoriBanco valori(pannello, progetto);
    QComboBox selettore;
    QListWidget listaZone;
    pannello.CollegaRibbon(&selettore, &listaZone, {}, {});
    double anteprima = 0, conferma = 0;
    pannello.ApriSceltaModelli = [&]() {
        frmModelli scelta(pannello.Motore(), &pannello);
        scelta.Prepara(false);
        const auto voci = scelta.ListaBase()->findItems(nomeModello, Qt::MatchExactly);
        if (voci.isEmpty())
            return false;
        QElapsedTimer t;
        t.start();
        scelta.ListaBase()->setCurrentItem(voci.front());
        anteprima = Ms(t);
        t.start();
        scelta.Conferma();
        conferma = Ms(t);
        return scelta.Creato();
    };
    QString fileScelto;
    frmStampaEsporta::ChiediFile = [&fileScelto](const QString&, const QString&, const QString&, QString& filtro) {
        filtro = QStringLiteral("Portable Document Format (*.pdf)");
        return fileScelto;
    };
    frmStampaEsporta::ConfermaSostituzione = [](const QString&) { return true; };
    frmStampaEsporta::Avviso = [](const QString& testo) { std::fprintf(stderr, "avviso: %s\n", qPrintable(testo)); };
    pannello.resize(1200, 900);
    pannello.show();
    QApplication::processEvents();

    double lettura = 1e300, migliorAnteprima = 1e300, migliorConferma = 1e300, costruzione = 1e300, pdf = 1e300;
    int pagine = 0;
    qint64 bytePdf = 0;
    for (int g = 0; g < giri; ++g) {
        {
            DocumentoTestoRicco d;
            QElapsedTimer t;
            t.start();
            if (!d.Load(percorsoModello, FormatoTesto::NativoCarica)) {
                std::fprintf(stderr, "il modello non si legge: %s\n", qPrintable(d.UltimoErrore()));
                return 1;
            }
            lettura = std::min(lettura, Ms(t));
        }
        pannello.Motore().AzzeraStampe();
        QElapsedTimer t;
        t.start();
        pannello.EseguiComando(701);
        QApplication::processEvents();
        const double c = Ms(t);
        if (pannello.GetNomeStampaCorrente() != nomeModello) {
            std::fprintf(stderr, "il documento non è stato aggiunto\n");
            return 1;
        }
        costruzione = std::min(costruzione, c);
        migliorAnteprima = std::min(migliorAnteprima, anteprima);
        migliorConferma = std::min(migliorConferma, conferma);

        fileScelto = cartella.filePath(QStringLiteral("modello.pdf"));
        QFile::remove(fileScelto);
        t.start();
        {
            frmStampaEsporta dialogo(pannello, progetto, &pannello);
            dialogo.Prepara(AzioneStampa(nomeModello, true));
            if (dialogo.AzioneCorrente() == 1) {
                // The building's copy only.
                for (int i = 0; i < dialogo.ListaZone->count(); ++i)
                    dialogo.ListaZone->item(i)->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
                dialogo.Conferma();
            } else {
                dialogo.SetupFormPrintExport(dialogo.AzioneCorrente());
            }
        }
        QApplication::processEvents();
        pdf = std::min(pdf, Ms(t));
        bytePdf = QFileInfo(fileScelto).size();
        if (!salva.isEmpty())
            pannello.TC_Origine().Save(salva, FormatoTesto::NativoSalva);
        pagine = pannello.TC_Origine().CurrentPages();
        std::printf("giro %d: costruzione %.1f ms, pdf %.1f ms\n", g + 1, c, Ms(t));
        std::fflush(stdout);
    }
    std::printf("documento: %d pagine, pdf %lld byte\n", pagine, static_cast<long long>(bytePdf));
    std::printf("lettura_ms: %.1f\n", lettura);
    std::printf("anteprima_ms: %.1f\n", migliorAnteprima);
    std::printf("conferma_ms: %.1f\n", migliorConferma);
    std::printf("costruzione_ms: %.1f\n", costruzione);
    std::printf("pdf_ms: %.1f\n", pdf);
    std::printf("modello_grande_ms: %.1f\n", costruzione + pdf);
    return bytePdf > 0 ? 0 : 1;
}
