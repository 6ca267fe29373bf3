// The installed print content: every model in data/Modelli loads with its
// own header and uses only live catalogue codes; the generator's checks stop
// a model whose table is too small for its special field; the Law 10/91
// report and the national certificate of a calculated two-zone project print
// to PDF with its figures and no code left; the components document prints
// a wall, a window and a floor with their tables; every model fits the
// printable width with no blank page and no heading twice; fields left empty
// on the pages print empty and are listed once; limits that cannot be
// computed read "non disponibile"; a document copied into another straight
// is what the bytes between them make of it.

#include "catalogo_campi.h"
#include "modelli_stampa.h"

#include "certificates/dati_sicee.h"
#include "document/nota_rendimenti.h"
#include "reports/campi_compilabili.h"
#include "reports/report_data.h"
#include "reports/speciali/immagini_campi.h"
#include "reports/stampe_personalizzate.h"
#include "reports/totali/stampa_totali.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"
#include "results/albero_indicatori.h"
#include "results/file_temporanei_stampa.h"
#include "results/markup_testo.h"
#include "results/riepilogo_indicatori.h"
#include "results/ui/frm_cruscotto.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/progetto.h"

#include "progetto_calcolato.h"
#include "tests/certificates/sicee_prova.h"
#include "supporto_report.h"

#include <QDate>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <memory>
#include <vector>

using namespace brx::report;

namespace {

const QString kModelli = QStringLiteral(BRX_DATA_DIR "/Modelli");

// code -> obsolete, read from the installed catalogue as the picker reads it.
QHash<QString, bool> CatalogoInstallato()
{
    QHash<QString, bool> campi;
    XmlNode doc = XmlNode::NuovoDocumento();
    EXPECT_TRUE(doc.LoadXmlFile(QStringLiteral(BRX_DATA_DIR "/db/xml_campi_progetto.xml")));
    for (XmlNode p = doc.GetRoot().GetChildWithTag(QStringLiteral("Sezione_Principale")); p; p = p.NextSibling())
        for (XmlNode s = p.GetChildWithTag(QStringLiteral("Sezione")); s; s = s.NextSibling())
            for (XmlNode c = s.GetChildWithTag(QStringLiteral("Campo")); c; c = c.NextSibling()) {
                EXPECT_EQ(c.GetAttributeName(0), QStringLiteral("id"));
                campi.insert(c.GetAttributeValue(0),
                             c.GetChildContent(QStringLiteral("Obsoleto")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
            }
    return campi;
}

QString TestoPdf(const QString& percorso, int pagina = 0)
{
    QProcess p;
    QStringList argomenti{QStringLiteral("-layout")};
    if (pagina > 0)
        argomenti << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l") << QString::number(pagina);
    p.start(QStringLiteral("pdftotext"), argomenti << percorso << QStringLiteral("-"));
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).replace(QChar(0xFB01), QStringLiteral("fi"));
}

// Where the PDF files go: a folder named by BRX_PDF_MODELLI (to look at
// them), else a temporary one.
QString CartellaPdf(const QTemporaryDir& temporanea)
{
    const QString scelta = qEnvironmentVariable("BRX_PDF_MODELLI");
    if (scelta.isEmpty())
        return temporanea.path();
    QDir().mkpath(scelta);
    return scelta;
}

// An engine with the program's own values, special fields and pictures.
struct Banco
{
    QTemporaryDir cartella;
    std::unique_ptr<ContestoApplicazione> contesto;
    RegistroMessaggi messaggi;
    PannelloStampeInMemoria pannello;
    DocumentoTestoRicco origine, appoggio, appoggio2;
    std::unique_ptr<mStampePersonalizzate> stampe;
    FileTemporaneiStampa file;
    std::unique_ptr<CampiStampa> campi;

    Banco()
    {
        report_test::Applicazione();
        contesto = std::make_unique<ContestoApplicazione>(cartella.filePath(QStringLiteral("impostazioni.ini")));
        contesto->ImpostaSinkMessaggi(&messaggi);
        contesto->CartellaModelli = kModelli;
        contesto->DocProgetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        contesto->DocRisultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
        pannello.origine = &origine;
        pannello.appoggio = &appoggio;
        pannello.appoggio2 = &appoggio2;
        stampe = std::make_unique<mStampePersonalizzate>(*contesto, pannello);
        campi = std::make_unique<CampiStampa>(*stampe, file);
    }

    // The model merged for the subject into the shown control.
    void Unisci(const QString& modello, const QString& soggetto = QStringLiteral("Edificio"))
    {
        EXPECT_EQ(stampe->CaricaModello(origine, kModelli, modello), modello);
        QString nome = soggetto;
        stampe->CompilaCampi(origine, true, nome, false);
    }

    QString Valore(const QString& codice)
    {
        const XmlNode d = XmlNode::NuovoDocumento(QStringLiteral("Report_Data"));
        campi->Valori().CompilaReportData(d, QStringLiteral("Edificio"));
        return d.GetChildContent(codice);
    }

    QStringList Avvisi() const
    {
        return messaggi.Testi();
    }
};

// The yearly sum of a series, in kWh: every energy series is kept in Wh.
double kWh(const XmlNode& serie)
{
    double somma = 0;
    for (int i = 0; serie && i < serie.NumAttributes(); ++i)
        somma += serie.GetAttributeValue(i).toDouble();
    return somma / 1000.0;
}

} // namespace

TEST(ModelliInstallati, IntestazioneECampiDelCatalogo)
{
    report_test::Applicazione();
    const QHash<QString, bool> catalogo = CatalogoInstallato();
    ASSERT_FALSE(catalogo.isEmpty());

    const QStringList attesi = {"Componente_Opaco", "Verifica_Igrometrica_Opaco", "Opaco_Massa_Trasmittanza",
                                "Opaco_Massa_Trasmittanza_Struttura_Generica", "Componente_Trasparente",
                                "Verifica_Igrometrica_Trasparente", "Componente_Pavimento", "Simboli_Unita_Misura",
                                "Util-Materiali utente", "Util-Materiali base",
                                "Util-Indicatori di prestazione energetica di impianto", "Relazione_Tecnica_L10_91",
                                "DPR59_09_ACE", "DPR59_09_ACE (con legenda)", "DPR59_09_AQE",
                                "DPR59_09_AQE (con legenda)"};
    QStringList trovati;
    for (const QFileInfo& f : QDir(kModelli).entryInfoList({QStringLiteral("*.txw")}, QDir::Files, QDir::Name)) {
        const QString nome = f.completeBaseName();
        trovati << nome;
        SCOPED_TRACE(nome.toStdString());
        DocumentoTestoRicco d;
        ASSERT_TRUE(d.Load(f.filePath(), FormatoTesto::NativoCarica)) << d.UltimoErrore().toStdString();
        const QStringList parti = d.Property(ProprietaIntestazioneModello).split(Stampe::Separatore);
        ASSERT_EQ(parti.size(), 3);
        EXPECT_EQ(parti[0], nome);
        EXPECT_EQ(parti[1], QStringLiteral("1.01"));
        EXPECT_TRUE(QStringList({"EDIFICIO", "ZONA", "EDIFICIO_ZONA"}).contains(parti[2])) << parti[2].toStdString();
        int campi = 0;
        for (int id = d.NextField(0); id != 0; id = d.NextField(id)) {
            d.SetCurrentFieldId(id);
            const QString codice = d.FieldData().section(QLatin1Char('\t'), 1);
            EXPECT_TRUE(catalogo.contains(codice)) << codice.toStdString();
            EXPECT_FALSE(catalogo.value(codice)) << codice.toStdString() << " obsoleto";
            ++campi;
        }
        if (nome != QLatin1String("Simboli_Unita_Misura"))
            EXPECT_GT(campi, 0);
        // The generator's own checks hold for what is installed.
        EXPECT_EQ(genera_modelli::ControllaModello(d, parti.join(Stampe::Separatore), catalogo), QStringList());
    }
    for (const QString& n : attesi)
        EXPECT_TRUE(trovati.contains(n)) << n.toStdString();
    // None of them is a user-facing name clash: the building blocks stay internal.
    for (const QString& n : trovati)
        if (n.startsWith(QLatin1String("Componente_")) || n.startsWith(QLatin1String("Verifica_")) || n.startsWith(QLatin1String("Opaco_")))
            EXPECT_TRUE(mStampePersonalizzate::ModelloInterno(n)) << n.toStdString();
}

TEST(ModelliInstallati, CatalogoDalleListeDelCompilatore)
{
    // The installed catalogue is the one generated from the builder's lists:
    // every written and every special code once, ids first, the old name of
    // the energy-manager field kept as obsolete.
    const QHash<QString, bool> installato = CatalogoInstallato();
    const QStringList scritti = CompilatoreReportData::CodiciScritti();
    QSet<QString> attesi(scritti.begin(), scritti.end());
    for (const QString& c : CodiciSpeciali())
        attesi.insert(c);
    attesi.insert(mVersioniCampi::CodiceVecchioEnergyManager);
    EXPECT_EQ(QSet<QString>(installato.keyBegin(), installato.keyEnd()), attesi);
    EXPECT_TRUE(installato.value(mVersioniCampi::CodiceVecchioEnergyManager));
    EXPECT_FALSE(installato.value(mVersioniCampi::CodiceEnergyManager));
    const auto voci = genera_modelli::Catalogo();
    EXPECT_EQ(int(voci.size()), installato.size());
    for (const auto& v : voci)
        EXPECT_FALSE(v.descrizione.isEmpty()) << v.codice.toStdString();
}

TEST(ModelliInstallati, ControlliDelGeneratore)
{
    report_test::Applicazione();
    const QHash<QString, bool> catalogo = CatalogoInstallato();
    const QString intestazione = QStringLiteral("Prova?vlx?1.01?vlx?EDIFICIO");
    struct Caso
    {
        const char* nome;
        std::function<void(genera_modelli::Autore&)> scrivi;
        const char* errore;   // a part of the one fault expected; "" none
    };
    const Caso casi[] = {
        {"strati in 2 x 9", [](auto& a) { a.Tabella({{"«TABELLA_MATERIALI_OPACO»", "", "", "", "", "", "", "", ""}, {""}}); }, ""},
        {"strati in 2 x 8",
         [](auto& a) { a.Tabella({{"«TABELLA_MATERIALI_OPACO»", "", "", "", "", "", "", ""}, {""}}); },
         "TABELLA_MATERIALI_OPACO ha 2 righe e 8 colonne"},
        {"interstiziale in 11 x 13",
         [](auto& a) {
             std::vector<QStringList> r(11, QStringList(13, QString()));
             r[0][0] = "«TABELLA_INTERFACCE_CONDENSAZIONE_INTER»";
             a.Tabella(r);
         },
         "ne servono almeno 12 e 13"},
        {"esito fuori tabella", [](auto& a) { a.Paragrafo("«ESITO»"); }, "ESITO deve stare in una tabella"},
        {"codice sconosciuto", [](auto& a) { a.Paragrafo("«NON_ESISTE»"); }, "NON_ESISTE non è nel catalogo"},
        {"codice obsoleto", [](auto& a) { a.Paragrafo("«CERTIFICATORE_ENERGY_MANEGER»"); }, "è obsoleto"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        genera_modelli::Autore a;
        k.scrivi(a);
        a.Documento().SetProperty(ProprietaIntestazioneModello, intestazione);
        const QStringList errori = genera_modelli::ControllaModello(a.Documento(), intestazione, catalogo);
        if (QString::fromUtf8(k.errore).isEmpty()) {
            EXPECT_EQ(errori, QStringList());
        } else {
            ASSERT_EQ(errori.size(), 1) << errori.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(errori[0].contains(QString::fromUtf8(k.errore))) << errori[0].toStdString();
        }
    }
    // A header naming another model.
    genera_modelli::Autore a;
    a.Documento().SetProperty(ProprietaIntestazioneModello, QStringLiteral("Altro?vlx?1.01?vlx?EDIFICIO"));
    EXPECT_EQ(genera_modelli::ControllaModello(a.Documento(), intestazione, catalogo).size(), 1);
}

TEST(ModelliInstallati, RelazioneEAttestatoDiUnProgettoCalcolatoInPdf)
{
    XmlNode progetto, risultati;
    ASSERT_TRUE(report_test::CalcolaProgettoMotore(progetto, risultati));
    // The engine's fixture carries the climate figures only: the municipality
    // the user chose is added, as the general page writes it.
    const XmlNode clima = progetto.GetRoot().GetChildWithTag(QStringLiteral("Dati_Climatici"));
    ASSERT_TRUE(clima);
    clima.NewChild(QStringLiteral("Comune"), QStringLiteral("Milano"));
    clima.NewChild(QStringLiteral("Provincia"), QStringLiteral("MI"));
    Banco b;
    b.contesto->DocProgetto = progetto;
    b.contesto->DocRisultati = risultati;
    b.contesto->DocAttestati = XmlNode::NuovoDocumento();
    b.contesto->DocAttestati.LoadXml(QStringLiteral(
        "<Attestati><Impianto><Generale><Informazioni_generali><Nuova_Costruzione>True</Nuova_Costruzione>"
        "</Informazioni_generali><Edificio><Indirizzo>Via dei Mille 12</Indirizzo></Edificio>"
        "<Impianti><Riscaldamento><Anno_Di_Installazione>2024</Anno_Di_Installazione>"
        "<Tipologia>Caldaia a condensazione</Tipologia><Potenza_Nominale>24</Potenza_Nominale>"
        "<Tipo_Combustibile>Gas naturale</Tipo_Combustibile></Riscaldamento><Acqua_Calda_Sanitaria>"
        "<Anno_Di_Installazione>2024</Anno_Di_Installazione><Tipologia>Caldaia combinata</Tipologia>"
        "<Potenza_Nominale>24</Potenza_Nominale><Tipo_Combustibile>Gas naturale</Tipo_Combustibile>"
        "</Acqua_Calda_Sanitaria></Impianti>"
        "<Dati_Ingresso><Tipo_Di_Lavoro><Codice>1</Codice></Tipo_Di_Lavoro></Dati_Ingresso></Generale>"
        "<Certificazione><Informazioni_generali><Codice_Certificato>ACE 2026/0042</Codice_Certificato>"
        "</Informazioni_generali></Certificazione></Impianto></Attestati>"));
    const QString comune = b.Valore(QStringLiteral("COMUNE"));
    const QString gradi = b.Valore(QStringLiteral("GRADI_GIORNO"));
    const QString epi = b.Valore(QStringLiteral("EPI"));
    const QString classe = b.Valore(QStringLiteral("CLASSE_ENERGETICA_RISC"));
    ASSERT_FALSE(comune.isEmpty());
    ASSERT_FALSE(gradi.isEmpty());
    ASSERT_FALSE(epi.isEmpty());
    ASSERT_FALSE(classe.isEmpty());

    QTemporaryDir temporanea;
    const QString cartella = CartellaPdf(temporanea);
    for (const QString& modello : {QStringLiteral("Relazione_Tecnica_L10_91"), QStringLiteral("DPR59_09_ACE")}) {
        SCOPED_TRACE(modello.toStdString());
        b.Unisci(modello);
        const QString pdf = QDir(cartella).filePath(modello + QStringLiteral(".pdf"));
        ASSERT_TRUE(b.origine.Save(pdf, FormatoTesto::Pdf)) << b.origine.UltimoErrore().toStdString();
        const QString testo = TestoPdf(pdf);
        ASSERT_FALSE(testo.isEmpty());
        for (const QString& v : {comune, gradi, epi, classe})
            EXPECT_TRUE(testo.contains(v)) << v.toStdString();
        EXPECT_FALSE(testo.contains(QChar(0x00AB))) << testo.toStdString();
        EXPECT_FALSE(testo.contains(QChar(0x00BB)));
        // Every table held its special field's rows: no warning of a short table.
        for (const QString& a : b.Avvisi())
            EXPECT_FALSE(a.contains(QStringLiteral("non è stato compilato"))) << a.toStdString();
    }
    const QString ace = TestoPdf(QDir(cartella).filePath(QStringLiteral("DPR59_09_ACE.pdf")));
    EXPECT_TRUE(ace.contains(QStringLiteral("ACE 2026/0042")));
    EXPECT_TRUE(ace.contains(QStringLiteral("Via dei Mille 12")));
    // The plants as the certificate page holds them.
    EXPECT_TRUE(ace.contains(QStringLiteral("Caldaia a condensazione")));
    EXPECT_TRUE(ace.contains(QStringLiteral("24") + QLocale().decimalPoint() + QStringLiteral("00")));
    EXPECT_GE(ace.count(QStringLiteral("Gas naturale")), 2);
    const QString relazione = TestoPdf(QDir(cartella).filePath(QStringLiteral("Relazione_Tecnica_L10_91.pdf")));
    EXPECT_TRUE(relazione.contains(QStringLiteral("PRINCIPALI RISULTATI DEI CALCOLI")));
}

TEST(ModelliInstallati, DocumentoComponentiParetFinestraEPavimento)
{
    Banco b;
    XmlNode tutte = XmlNode::NuovoDocumento();
    ASSERT_TRUE(tutte.LoadXmlFile(
        QDir::cleanPath(QStringLiteral(BRX_TEST_FIXTURES "/../../components/fixtures/allineamento/strutture.xml"))));
    // A wall (with the hygrothermal and time-shift checks), a window (with
    // its hygrothermal check) and a floor on the ground.
    XmlNode strutture = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    XmlNode pavimento;
    for (XmlNode s = tutte.GetRoot().GetChildWithTag(QStringLiteral("Struttura")); s; s = s.NextSibling()) {
        const QString id = s.GetAttrValue(QStringLiteral("id"));
        if (id == QLatin1String("PPAR") || id == QLatin1String("F01") || id == QLatin1String("PTERR"))
            strutture.GetRoot().AddChildTree(s.Clone());
        if (id == QLatin1String("PAV1"))
            pavimento = s;
    }
    b.contesto->DocStruttureProgetto = strutture;
    b.stampe->CreaDocumentoComponenti(b.origine, true, true, false, false);

    // The floor component of the floor editor, with its own model.
    b.stampe->StrutturaInStampa = pavimento;
    b.appoggio.SetSelectionStart(-1);
    b.stampe->CaricaModelloComponente(2);
    b.stampe->CopiaDocumento(b.appoggio, b.origine, false, false);

    const QString testo = b.origine.Text();
    for (const char* atteso : {"Componente opaco PPAR", "Componente opaco PTERR", "Serramento F01", "Pavimento PAV1",
                               "Verifica igrometrica del componente PPAR", "Verifica igrometrica del serramento F01",
                               "Caratteristiche dinamiche del componente PPAR", "Resistenza superficiale interna",
                               "Resistenza superficiale esterna", "Simboli e unità di misura"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
    EXPECT_FALSE(testo.contains(QChar(0x00AB))) << testo.toStdString();
    // The layer table grew by one row per layer and one for the outer surface.
    const XmlNode parete = strutture.GetRoot().GetChildWithTag(QStringLiteral("Struttura"));
    int strati = 0;
    for (XmlNode l = parete.GetChildWithTag(QStringLiteral("Dati_Componente")).GetChildWithTag(QStringLiteral("Layers"))
                         .GetChildWithTag(QStringLiteral("Layer"));
         l; l = l.NextSibling())
        ++strati;
    ASSERT_GT(strati, 0);
    bool trovata = false;
    for (int t : b.origine.TableIds())
        if (b.origine.TableColumnCount(t) == 9 && b.origine.TableCellText(t, 2, 3) == QLatin1String("Resistenza superficiale interna")
            && b.origine.TableRowCount(t) >= 2 + strati + 1) {
            trovata = true;
            break;
        }
    EXPECT_TRUE(trovata);
    for (const QString& a : b.Avvisi())
        EXPECT_FALSE(a.contains(QStringLiteral("non è stato compilato"))) << a.toStdString();

    QTemporaryDir temporanea;
    const QString pdf = QDir(CartellaPdf(temporanea)).filePath(QStringLiteral("Util-Componenti.pdf"));
    ASSERT_TRUE(b.origine.Save(pdf, FormatoTesto::Pdf)) << b.origine.UltimoErrore().toStdString();
    const QString stampato = TestoPdf(pdf);
    EXPECT_TRUE(stampato.contains(QStringLiteral("PPAR")));
    EXPECT_TRUE(stampato.contains(QStringLiteral("F01")));
    EXPECT_TRUE(stampato.contains(QStringLiteral("PAV1")));
    EXPECT_FALSE(stampato.contains(QChar(0x00AB)));
}

// Every installed model merged from a calculated two-zone project under its
// own procedure: laid out for the PDF device, each table (its border and
// margins included) and each picture ends inside the printable width; the
// PDF has no page without text and no heading twice.
TEST(ModelliInstallati, OgniModelloEntroLaPaginaSenzaPagineVuote)
{
    XmlNode progetto, risultati;
    ASSERT_TRUE(report_test::CalcolaProgettoMotore(progetto, risultati));
    const XmlNode clima = progetto.GetRoot().GetChildWithTag(QStringLiteral("Dati_Climatici"));
    clima.NewChild(QStringLiteral("Comune"), QStringLiteral("Milano"));
    clima.NewChild(QStringLiteral("Provincia"), QStringLiteral("MI"));
    QTemporaryDir temporanea;
    const QString cartella = CartellaPdf(temporanea);
    int modelli = 0;
    for (const QFileInfo& f : QDir(kModelli).entryInfoList({QStringLiteral("*.txw")}, QDir::Files, QDir::Name)) {
        const QString nome = f.completeBaseName();
        SCOPED_TRACE(nome.toStdString());
        Banco b;
        b.contesto->CodiceProcedura = nome.contains(QLatin1String("Emilia_Romagna")) ? QStringLiteral("3")
                                      : nome.contains(QLatin1String("Piemonte"))     ? QStringLiteral("4")
                                                                                     : QStringLiteral("1");
        b.contesto->DocProgetto = progetto;
        b.contesto->DocRisultati = risultati;
        b.Unisci(nome);
        ++modelli;

        QBuffer memoria;
        ASSERT_TRUE(memoria.open(QIODevice::WriteOnly));
        QPdfWriter w(&memoria);
        w.setResolution(600);
        ImpostaPaginaDispositivo(b.origine, w);
        const Impaginatore impaginato(b.origine, &w);
        const double larghezza = impaginato.LarghezzaCorpo();
        for (const QRectF& r : impaginato.Riquadri()) {
            EXPECT_GE(r.left(), -0.5) << r.left();
            EXPECT_LE(r.right(), larghezza + 0.5) << "ends at " << r.right() << " of " << larghezza;
        }

        const QString pdf = QDir(cartella).filePath(nome + QStringLiteral(".pdf"));
        ASSERT_TRUE(b.origine.Save(pdf, FormatoTesto::Pdf)) << b.origine.UltimoErrore().toStdString();
        const QString tutto = TestoPdf(pdf);
        const int pagine = int(tutto.count(QLatin1Char('\f')));
        for (int p = 1; p <= pagine; ++p)
            EXPECT_FALSE(TestoPdf(pdf, p).trimmed().isEmpty()) << "page " << p << " is blank";
        // A numbered section heading ("5. ...", "6.1 ...") stands once.
        QStringList titoli;
        for (const QString& riga : tutto.split(QLatin1Char('\n'))) {
            const QString t = riga.trimmed();
            static const QRegularExpression numerato(QStringLiteral("^\\d+(\\.\\d+)*\\.?\\s+[A-ZÀ-Ú][A-ZÀ-Ú' ]{3,}$"));
            if (numerato.match(t).hasMatch()) {
                EXPECT_FALSE(titoli.contains(t)) << t.toStdString() << " twice";
                titoli << t;
            }
        }
    }
    EXPECT_GE(modelli, 20);
}

// The national certificate and the Law 10/91 report of a calculated project
// whose report and certificate pages were never filled: the typed values
// print empty, never as 0, and "Messaggi" names each empty field once with
// its page; a value typed as 0 still prints.
TEST(ModelliInstallati, CampiDellePagineVuotiStampatiVuotiEDaCompilare)
{
    XmlNode progetto, risultati;
    ASSERT_TRUE(report_test::CalcolaProgettoMotore(progetto, risultati));
    struct Caso
    {
        const char* modello;
        const char* relazione;            // the report data, "" none
        std::vector<const char*> vuoti;   // codes printed empty
        std::vector<const char*> elencati;   // captions listed once
        std::vector<std::pair<const char*, const char*>> valori;   // code, value printed
    };
    const Caso casi[] = {
        // The indoor design temperature the page leaves empty is the zones'
        // heating set-point.
        {"Relazione_Tecnica_L10_91", "",
         {"TEMPERATURA_MINIMA_PROGETTO", "UMIDITA_PROGETTO", "COMMITTENTE"},
         {"Temperatura minima di progetto", "Valore di progetto dell'umidità relativa interna", "Committente"},
         {{"TEMPERATURA_PROGETTO", "20,00"}}},
        {"Relazione_Tecnica_L10_91",
         "<Relazione_L10><Legge_10_Informazioni_Generali><Temperatura_Esterna>0</Temperatura_Esterna>"
         "<Temperatura_Interna>20</Temperatura_Interna><Committente>Rossi</Committente>"
         "</Legge_10_Informazioni_Generali></Relazione_L10>",
         {"UMIDITA_PROGETTO"},
         {"Valore di progetto dell'umidità relativa interna"},
         {{"TEMPERATURA_MINIMA_PROGETTO", "0,00"}, {"TEMPERATURA_PROGETTO", "20,00"}, {"COMMITTENTE", "Rossi"}}},
        {"DPR59_09_ACE", "",
         {"IMPIANTO_RISCALDAMENTO_POTENZA_NOMINALE", "IMPIANTO_ACS_POTENZA_NOMINALE",
          "IMPIANTO_FONTI_RINN_ENERGIA_PRODOTTA", "PRESTAZIONE_ENERGETICA_RAGGIUNGIBILE"},
         {"Impianti, Riscaldamento: Potenza nominale [kW]", "Impianti, Fonti rinnovabili: Energia annuale prodotta"},
         {}},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(std::string(k.modello) + (*k.relazione ? " compilata" : " vuota"));
        Banco b;
        b.contesto->DocProgetto = progetto;
        b.contesto->DocRisultati = risultati;
        if (*k.relazione) {
            b.contesto->DocRelazioneL10 = XmlNode::NuovoDocumento();
            ASSERT_TRUE(b.contesto->DocRelazioneL10.LoadXml(QString::fromUtf8(k.relazione)));
        }
        // Merged twice, as a view and then an export do: listed once.
        b.Unisci(QString::fromLatin1(k.modello));
        b.Unisci(QString::fromLatin1(k.modello));
        for (const char* c : k.vuoti)
            EXPECT_EQ(b.Valore(QString::fromLatin1(c)), QString()) << c;
        // Numbers in the locale's form.
        for (const auto& [c, v] : k.valori)
            EXPECT_EQ(b.Valore(QString::fromLatin1(c)),
                      QString::fromUtf8(v).replace(QLatin1Char(','), QLocale().decimalPoint())) << c;
        QStringList elenchi;
        for (const QString& m : b.Avvisi())
            if (m.contains(QStringLiteral("campi non compilati")))
                elenchi << m;
        ASSERT_EQ(elenchi.size(), 1) << elenchi.join(QLatin1Char('\n')).toStdString();
        for (const char* c : k.elencati) {
            const QString campo = QString::fromUtf8(c);
            EXPECT_EQ(elenchi[0].count(campo), 1) << c << " in " << elenchi[0].toStdString();
        }
        // Each field with the page that holds it.
        EXPECT_TRUE(elenchi[0].contains(QStringLiteral("Elaborati >"))) << elenchi[0].toStdString();
        if (*k.relazione)
            EXPECT_FALSE(elenchi[0].contains(QStringLiteral("\"Committente\""))) << elenchi[0].toStdString();

        QTemporaryDir temporanea;
        const QString pdf = QDir(CartellaPdf(temporanea)).filePath(QString::fromLatin1(k.modello) + QStringLiteral("_vuoto.pdf"));
        ASSERT_TRUE(b.origine.Save(pdf, FormatoTesto::Pdf));
        const QString testo = TestoPdf(pdf);
        ASSERT_FALSE(testo.isEmpty());
        for (const QString& riga : testo.split(QLatin1Char('\n')))
            if (riga.contains(QStringLiteral("Temperatura minima di progetto")))
                EXPECT_EQ(riga.contains(QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("00")),
                          *k.relazione != '\0')
                    << riga.toStdString();
    }
}

// A procedure whose limit and class tables are not installed: the results
// hold empty limits and classes and no scale. The documents say "non
// disponibile" for each, and draw no class scale with limits at 0.
TEST(ModelliInstallati, LimitiEClassiNonDisponibili)
{
    XmlNode progetto, risultati;
    ASSERT_TRUE(report_test::CalcolaProgettoMotore(progetto, risultati));
    // What the calculation writes when the tables lack the procedure.
    const XmlNode edificio = risultati.GetRoot().GetChildWithTag(QStringLiteral("EP")).GetChildWithTag(QStringLiteral("Edificio"));
    ASSERT_TRUE(edificio);
    for (const char* blocco : {"Riscaldamento", "Globale", "Acqua_Calda_Sanitaria"}) {
        const XmlNode n = edificio.GetChildWithTag(QString::fromLatin1(blocco));
        for (const char* tag : {"EPilim", "EPgllim", "Classe_Energetica"})
            if (const XmlNode e = n.GetChildWithTag(QString::fromLatin1(tag)))
                e.SetContent(QString());
        if (const XmlNode scala = n.GetChildWithTag(QStringLiteral("Scala")))
            scala.RemoveFromTree();
    }
    Banco b;
    b.contesto->DocProgetto = progetto;
    b.contesto->DocRisultati = risultati;
    // A limit names why it is missing: the tables, or a hot-water limit the
    // procedure does not give (the results hold no such element).
    const QString tabelle = QStringLiteral("non disponibile (tabelle regionali non installate)");
    const QString procedura = QStringLiteral("non disponibile (non previsto dalla procedura)");
    const std::pair<const char*, QString> attesi[] = {
        {"EPILIM", tabelle}, {"EPI_LIMITE_LEGGE", tabelle}, {"EPGLLIM", procedura}, {"EPACSLIM", procedura},
        {"CLASSE_ENERGETICA_GLOBALE", QStringLiteral("non disponibile")},
        {"CLASSE_ENERGETICA_RISC", QStringLiteral("non disponibile")}};
    for (const auto& [c, atteso] : attesi)
        EXPECT_EQ(b.Valore(QString::fromLatin1(c)), atteso) << c;
    // The figures computed still print.
    EXPECT_NE(b.Valore(QStringLiteral("EPI")), QStringLiteral("non disponibile"));
    EXPECT_FALSE(b.Valore(QStringLiteral("EPI")).isEmpty());

    b.Unisci(QStringLiteral("DPR59_09_ACE"));
    QTemporaryDir temporanea;
    const QString pdf = QDir(CartellaPdf(temporanea)).filePath(QStringLiteral("DPR59_09_ACE_senza_limiti.pdf"));
    ASSERT_TRUE(b.origine.Save(pdf, FormatoTesto::Pdf));
    const QString testo = TestoPdf(pdf);
    EXPECT_TRUE(testo.contains(QStringLiteral("Scala delle classi energetiche non disponibile"))) << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("0,000 ")) && testo.contains(QStringLiteral("< 0,000")));
    EXPECT_GE(testo.count(QStringLiteral("non disponibile")), 3);
}

namespace {

// What a merge field holds, as its value builder fills it: the quantity and
// the unit a caption beside it has to name.
enum class Grandezza {
    EnergiaTermica,     // a thermal need [kWh]
    EnergiaPrimaria,    // a primary energy [kWh]
    IndiceSoggetto,     // an index per m² or per m³ by the subject's classification
    IndiceInvolucro,    // an envelope index, per m² whatever the classification
    Percentuale,        // a ratio × 100 [%]
    Rapporto,           // a ratio [-]
    EmissioniSoggetto,  // CO2 per m² or per m³ by the subject's classification
    EmissioniVolume,    // CO2 per m³ of gross volume
};

// The figures of the field catalogue whose captions name a quantity.
const QHash<QString, Grandezza>& GrandezzeDeiCampi()
{
    using G = Grandezza;
    static const QHash<QString, Grandezza> g = {
        {"QHND", G::EnergiaTermica},          {"QCND", G::EnergiaTermica},
        {"QPW", G::EnergiaTermica},           {"QPW_TO", G::EnergiaTermica},
        {"QHW", G::EnergiaPrimaria},          {"QPH", G::EnergiaPrimaria},
        {"QHW_TO", G::EnergiaPrimaria},
        {"EPI", G::IndiceSoggetto},           {"EPILIM", G::IndiceSoggetto},
        {"EPI_LIMITE_LEGGE", G::IndiceSoggetto}, {"EPGL", G::IndiceSoggetto},
        {"EPGLLIM", G::IndiceSoggetto},       {"RIFERIMENTO_EPGL", G::IndiceSoggetto},
        {"EPACS", G::IndiceSoggetto},         {"EPACSLIM", G::IndiceSoggetto},
        {"EPI_R", G::IndiceSoggetto},         {"EPI_R_TO", G::IndiceSoggetto},
        {"EPH", G::IndiceSoggetto},           {"EPH_LIM", G::IndiceSoggetto},
        {"EPH_TO", G::IndiceSoggetto},        {"EPH_LIM_TO", G::IndiceSoggetto},
        {"EPGL_TO", G::IndiceSoggetto},       {"EPGL_LIM_TO", G::IndiceSoggetto},
        {"EPACS_TO", G::IndiceSoggetto},      {"EPE_INVOL_DPR59_ART4", G::IndiceSoggetto},
        {"EPE_INVOL_LIMITE_DPR59_ART4", G::IndiceSoggetto},
        {"EPI_INVOL", G::IndiceInvolucro},    {"EPE_INVOL", G::IndiceInvolucro},
        {"EPI_INVOL_TO", G::IndiceInvolucro},
        {"NE", G::Percentuale},               {"NC", G::Percentuale},
        {"ND", G::Percentuale},               {"NP", G::Percentuale},
        {"NGMS", G::Percentuale},             {"NGMS_LIM", G::Percentuale},
        {"NGMS_ACS", G::Percentuale},         {"ETA_G_ACS_TO", G::Percentuale},
        {"RENDIMENTO_MEDIO_STAGIONALE_IMPIANTO", G::Percentuale},
        {"NGMS_LIM_PIEM", G::Percentuale},
        {"EMISSIONI_CO2", G::EmissioniSoggetto}, {"EMISSIONI_SERRA", G::EmissioniVolume},
    };
    return g;
}

// What is wrong with a caption beside a field of that quantity ("" when it fits).
QString DifettoDidascalia(const QString& didascalia, Grandezza g)
{
    using G = Grandezza;
    const QString d = didascalia.toLower();
    const bool unitaSoggetto = d.contains(QStringLiteral("«unita_misura_grandezze_epi»")) || d.contains(QStringLiteral("«umepi»"));
    const bool co2Soggetto = d.contains(QStringLiteral("«unita_misura_co2»"));
    const bool perM2 = d.contains(QStringLiteral("/(m²")) || d.contains(QStringLiteral("/m²"));
    const bool perM3 = d.contains(QStringLiteral("/(m³")) || d.contains(QStringLiteral("/m³"));
    const bool percento = d.contains(QLatin1Char('%'));
    const bool adimensionale = d.contains(QStringLiteral("[-]"));
    const bool primaria = d.contains(QStringLiteral("primaria"));
    const bool termica = d.contains(QStringLiteral("termica")) && d.contains(QStringLiteral("fabbisogno"));
    const bool involucro = d.contains(QStringLiteral("invol"));
    const bool energia = g == G::EnergiaTermica || g == G::EnergiaPrimaria;
    if (primaria && g != G::EnergiaPrimaria)
        return QStringLiteral("dice energia primaria");
    if (termica && g != G::EnergiaTermica)
        return QStringLiteral("dice fabbisogno di energia termica");
    if (involucro != (g == G::IndiceInvolucro))
        return involucro ? QStringLiteral("dice indice dell'involucro") : QStringLiteral("non dice involucro");
    if (percento && g != G::Percentuale)
        return QStringLiteral("dice per cento");
    if (adimensionale && g != G::Rapporto)
        return QStringLiteral("dice [-]");
    if (energia && (perM2 || perM3 || unitaSoggetto))
        return QStringLiteral("dà un'unità specifica a un'energia");
    if (g == G::IndiceSoggetto && (perM2 || perM3))
        return QStringLiteral("fissa m² o m³ per un indice che segue la classificazione");
    if (g == G::IndiceInvolucro && (perM3 || unitaSoggetto))
        return QStringLiteral("non dà m² a un indice dell'involucro");
    if (g == G::EmissioniVolume && (perM2 || co2Soggetto))
        return QStringLiteral("non dà m³ a emissioni per volume");
    if (g == G::EmissioniSoggetto && (perM2 || perM3))
        return QStringLiteral("fissa m² o m³ per emissioni che seguono la classificazione");
    return {};
}

// The caption beside the field at the caret: in a table, the row's first cell,
// the column's heading and the field's own cell; elsewhere its line.
QString DidascaliaDelCampo(DocumentoTestoRicco& d, const QString& codice)
{
    d.SetSelectionStart(d.CurrentFieldStart());
    const QString marca = QStringLiteral("«") + codice + QStringLiteral("»");
    const int t = d.TableAtCaret();
    if (t == 0) {
        const QString testo = d.Text();
        const int p = d.CurrentFieldStart();
        const int inizio = testo.lastIndexOf(QLatin1Char('\n'), p - 1) + 1;
        int fine = testo.indexOf(QLatin1Char('\n'), p);
        if (fine < 0)
            fine = testo.size();
        return testo.mid(inizio, fine - inizio).remove(marca);
    }
    // Rows and columns count from 1.
    const int r = d.TableRowAtCaret();
    const int c = d.TableColumnAtCaret();
    QStringList parti;
    if (c > 1)
        parti << d.TableCellText(t, r, 1);
    if (r > 1)
        parti << d.TableCellText(t, 1, c);
    parti << d.TableCellText(t, r, c).remove(marca);
    return parti.join(QStringLiteral(" | "));
}

} // namespace

// Every figure of every installed model stands beside a caption that names
// its quantity and unit: a primary energy is not called a thermal need, an
// envelope index is per m², a percentage is not "[-]", emissions per m³ are
// not printed under a per-m² unit. The catalogue's own descriptions agree.
TEST(ModelliInstallati, DidascalieConcordiConLaGrandezzaDelCampo)
{
    report_test::Applicazione();
    const QHash<QString, Grandezza>& grandezze = GrandezzeDeiCampi();

    // The rule itself, on captions that print the wrong figure.
    struct Caso
    {
        const char* didascalia;
        Grandezza grandezza;
        bool valida;
    };
    using G = Grandezza;
    const Caso casi[] = {
        {"EPi involucro [«UNITA_MISURA_GRANDEZZE_EPI»]", G::IndiceSoggetto, false},
        {"EPi involucro [kWh/(m²·a)]", G::IndiceInvolucro, true},
        {"EPe,invol [«UNITA_MISURA_GRANDEZZE_EPI»]", G::IndiceInvolucro, false},
        {"Fabbisogno di energia primaria per ACS [kWh]", G::EnergiaTermica, false},
        {"Fabbisogno di energia primaria per ACS [kWh]", G::EnergiaPrimaria, true},
        {"Fabbisogno di energia termica per ACS [kWh]", G::EnergiaPrimaria, false},
        {"Emissioni | «UNITA_MISURA_CO2»", G::EmissioniVolume, false},
        {"Emissioni | KgCO2/(m³·a)", G::EmissioniVolume, true},
        {"Rendimento globale ACS [-]", G::Percentuale, false},
        {"Rendimento globale ACS [%]", G::Percentuale, true},
        {"Rendimento limite [%]", G::Rapporto, false},
        {"EPgl [kWh/(m²·a)]", G::IndiceSoggetto, false},
        {"EPgl [«UNITA_MISURA_GRANDEZZE_EPI»]", G::IndiceSoggetto, true},
    };
    for (const Caso& k : casi)
        EXPECT_EQ(DifettoDidascalia(QString::fromUtf8(k.didascalia), k.grandezza).isEmpty(), k.valida) << k.didascalia;
    // What the walk below reads as a caption (a table row, a heading, a line).
    {
        DocumentoTestoRicco d;
        ASSERT_TRUE(d.Load(kModelli + QStringLiteral("/Regione_Piemonte_Ace.txw"), FormatoTesto::NativoCarica));
        bool visto = false;
        for (int id = d.NextField(0); id != 0 && !visto; id = d.NextField(id)) {
            d.SetCurrentFieldId(id);
            if (d.FieldData().section(QLatin1Char('\t'), 1) != QLatin1String("EPACS_TO"))
                continue;
            visto = true;
            EXPECT_EQ(DidascaliaDelCampo(d, QStringLiteral("EPACS_TO")),
                      QStringLiteral("EPacs [«UNITA_MISURA_GRANDEZZE_EPI»] | Località teorica (Torino) | "));
        }
        EXPECT_TRUE(visto);
    }

    // The catalogue describes each of these figures as the table says.
    XmlNode catalogo = XmlNode::NuovoDocumento();
    ASSERT_TRUE(catalogo.LoadXmlFile(QStringLiteral(BRX_DATA_DIR "/db/xml_campi_progetto.xml")));
    int descritti = 0;
    for (XmlNode p = catalogo.GetRoot().GetChildWithTag(QStringLiteral("Sezione_Principale")); p; p = p.NextSibling())
        for (XmlNode s = p.GetChildWithTag(QStringLiteral("Sezione")); s; s = s.NextSibling())
            for (XmlNode c = s.GetChildWithTag(QStringLiteral("Campo")); c; c = c.NextSibling()) {
                const QString codice = c.GetAttrValue(QStringLiteral("id"));
                if (!grandezze.contains(codice))
                    continue;
                ++descritti;
                const QString descrizione = c.GetChildContent(QStringLiteral("Descrizione"));
                const QString difetto = DifettoDidascalia(descrizione, grandezze.value(codice));
                EXPECT_TRUE(difetto.isEmpty())
                    << codice.toStdString() << ": " << descrizione.toStdString() << ": " << difetto.toStdString();
            }
    EXPECT_EQ(descritti, grandezze.size());

    int controllati = 0;
    for (const QFileInfo& f : QDir(kModelli).entryInfoList({QStringLiteral("*.txw")}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(f.completeBaseName().toStdString());
        DocumentoTestoRicco d;
        ASSERT_TRUE(d.Load(f.filePath(), FormatoTesto::NativoCarica)) << d.UltimoErrore().toStdString();
        QSet<int> visti;
        for (int id = d.NextField(0); id != 0 && !visti.contains(id); id = d.NextField(id)) {
            visti.insert(id);
            d.SetCurrentFieldId(id);
            const QString codice = d.FieldData().section(QLatin1Char('\t'), 1);
            if (!grandezze.contains(codice))
                continue;
            ++controllati;
            const QString didascalia = DidascaliaDelCampo(d, codice);
            const QString difetto = DifettoDidascalia(didascalia, grandezze.value(codice));
            EXPECT_TRUE(difetto.isEmpty()) << codice.toStdString() << " accanto a \"" << didascalia.toStdString()
                                           << "\": " << difetto.toStdString();
        }
        d.SetCurrentFieldId(0);
    }
    EXPECT_GT(controllati, 50);
}

// Section 5.5 of the Law 10/91 report, merged for a calculated project with
// a zone copied by "Duplica zona": the copy's ventilation row keeps the first
// zone's name as its description, yet each zone prints once, by its own name.
TEST(ModelliInstallati, VentilazioneDiUnaZonaCopiataNellaRelazione)
{
    XmlNode progetto, risultati;
    ASSERT_TRUE(report_test::CalcolaProgettoMotore(progetto, risultati));
    const XmlNode zone = progetto.GetRoot().GetChildWithTag(QStringLiteral("Zone"));
    const XmlNode zona = zone.GetChildWithTag(QStringLiteral("Zona"));
    ASSERT_EQ(zona.GetChildContent(QStringLiteral("Descrizione")), QStringLiteral("Appartamento"));
    const XmlNode voce = zona.GetChildWithTag(QStringLiteral("Ventilazione")).GetChildWithTag(QStringLiteral("Zona_Ventilazione"));
    ASSERT_TRUE(voce);
    voce.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Appartamento"));
    voce.UpdateChildContent(QStringLiteral("Volume"), QStringLiteral("200"));
    voce.UpdateChildContent(QStringLiteral("Tasso_Ricambio_Aria"), QStringLiteral("0.5"));
    const XmlNode copia = zona.Clone();
    copia.UpdateAttribute(QStringLiteral("id"), QStringLiteral("Appartamento (2)"));
    copia.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Appartamento (2)"));
    zone.AddChildTree(copia);

    Banco b;
    b.contesto->CodiceProcedura = QStringLiteral("1");
    b.contesto->DocProgetto = progetto;
    b.contesto->DocRisultati = risultati;
    b.Unisci(QStringLiteral("Relazione_Tecnica_L10_91"));
    const QString testo = b.origine.Text();
    const int inizio = testo.indexOf(QStringLiteral("5.5 Ventilazione"));
    const int fine = testo.indexOf(QStringLiteral("5.6 Fonti rinnovabili"));
    ASSERT_GE(inizio, 0);
    ASSERT_GT(fine, inizio);
    const QString sezione = testo.mid(inizio, fine - inizio);
    const QString cifra = QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("50");
    EXPECT_EQ(sezione.count(QStringLiteral("Appartamento: ") + cifra), 1) << sezione.toStdString();
    EXPECT_EQ(sezione.count(QStringLiteral("Appartamento (2): ") + cifra), 1) << sezione.toStdString();
    EXPECT_FALSE(sezione.contains(QStringLiteral("Appartamento (2), Appartamento"))) << sezione.toStdString();
}

// The generation figure of the results is the global efficiency over the
// other three: with the hot water's recovered losses it passes 100 % for a
// plain boiler. Every model prints it under that ratio, as the results'
// screen names it, never as the generator's own efficiency.
TEST(ModelliInstallati, RendimentoDiGenerazioneSottoLaSuaDefinizione)
{
    int visti = 0;
    for (const QFileInfo& f : QDir(kModelli).entryInfoList({QStringLiteral("*.txw")}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(f.completeBaseName().toStdString());
        DocumentoTestoRicco d;
        ASSERT_TRUE(d.Load(f.filePath(), FormatoTesto::NativoCarica)) << d.UltimoErrore().toStdString();
        QSet<int> letti;
        for (int id = d.NextField(0); id != 0 && !letti.contains(id); id = d.NextField(id)) {
            letti.insert(id);
            d.SetCurrentFieldId(id);
            if (d.FieldData().section(QLatin1Char('\t'), 1) != QLatin1String("NP"))
                continue;
            ++visti;
            const QString didascalia = DidascaliaDelCampo(d, QStringLiteral("NP"));
            EXPECT_TRUE(didascalia.contains(QStringLiteral("Rapporto ηgms / (ηe·ηrg·ηd) [%]"))) << didascalia.toStdString();
            EXPECT_FALSE(didascalia.contains(QStringLiteral("ηgn"))) << didascalia.toStdString();
        }
        d.SetCurrentFieldId(0);
    }
    EXPECT_EQ(visti, 2);
}

// What a copy leaves in a document besides its saved bytes: per part the
// undo steps, the modified mark, the caret, the formats and the pictures'
// resources; the parts shown and edited, the messages of the load.
QStringList StatoCopia(const DocumentoTestoRicco& d)
{
    QStringList s;
    for (int parte : {Parte::Principale, Parte::Intestazione, Parte::PiePagina}) {
        QTextDocument* doc = d.DocumentoParte(parte);
        const QTextCursor c = d.CursoreParte(parte);
        s << QStringLiteral("parte %1: annulla %2 ripeti %3 passi %4 modificato %5 revisione %6 blocchi %7 "
                            "caratteri %8 cursore %9-%10 formati %11")
                 .arg(parte)
                 .arg(doc->isUndoAvailable())
                 .arg(doc->isRedoAvailable())
                 .arg(doc->availableUndoSteps())
                 .arg(doc->isModified())
                 .arg(doc->revision())
                 .arg(doc->blockCount())
                 .arg(doc->characterCount())
                 .arg(c.anchor())
                 .arg(c.position())
                 .arg(doc->allFormats().size());
        const QList<QTextFormat> formati = doc->allFormats();
        for (int i = 0; i < formati.size(); ++i) {
            QStringList proprieta;
            const QMap<int, QVariant> mappa = formati[i].properties();
            for (auto it = mappa.cbegin(); it != mappa.cend(); ++it)
                proprieta << QStringLiteral("%1=%2").arg(it.key()).arg(it.value().toString());
            s << QStringLiteral("  formato %1 tipo %2: %3").arg(i).arg(formati[i].type()).arg(proprieta.join(u' '));
        }
        for (const QString& nome : d.Immagini().keys())
            s << QStringLiteral("  immagine %1: %2")
                     .arg(nome)
                     .arg(doc->resource(QTextDocument::ImageResource, QUrl(nome)).value<QImage>().cacheKey() != 0);
    }
    s << QStringLiteral("parti %1 indirizzata %2 in modifica %3 immagini %4 errore \"%5\" avvisi %6")
             .arg(d.HeaderFooter())
             .arg(d.HeaderFooterSelect())
             .arg(d.HeaderFooterActive())
             .arg(d.Immagini().size())
             .arg(d.UltimoErrore(), d.AvvisiCaricamento().join(u'|'));
    return s;
}

TEST(ModelliInstallati, CopiaDirettaComeAttraversoIByte)
{
    XmlNode progetto, risultati;
    ASSERT_TRUE(report_test::CalcolaProgettoMotore(progetto, risultati));
    Banco b;
    b.contesto->DocProgetto = progetto;
    b.contesto->DocRisultati = risultati;
    b.contesto->DocZone = XmlNode::NuovoDocumento();
    ASSERT_TRUE(b.contesto->DocZone.LoadXml(progetto.GetChildWithTag(QStringLiteral("Zone")).GetXml()));
    Progetto prog(*b.contesto);
    prog.CartellaProgetto = b.cartella.path();
    prog.NomeProgetto = QStringLiteral("Casa");
    const QString immagine = b.cartella.filePath(QStringLiteral("figura.png"));
    ASSERT_TRUE(report_test::ScriviImmagine(immagine));

    // Header and footer with the page number, pictures in the text and the
    // header (one of them deleted again), a list, a table, a merge field.
    const auto conImmagini = [&](DocumentoTestoRicco& d, int parti) {
        d.SetHeaderFooter(Parte::Intestazione | Parte::PiePagina);
        ASSERT_TRUE(d.SetHeaderFooterSelect(Parte::Intestazione));
        d.SetSelectionText(QStringLiteral("Relazione "));
        ASSERT_TRUE(d.InsertPicture(immagine, AllaPosizione, 30, 30));
        ASSERT_TRUE(d.SetHeaderFooterSelect(Parte::PiePagina));
        d.SetParagraphAlignment(1);
        d.SetSelectionText(QStringLiteral("Pagina "));
        d.InsertField(QStringLiteral("1"));
        d.SetFieldKind(TipoCampo::NumeroPagina);
        ASSERT_TRUE(d.SetHeaderFooterSelect(Parte::Principale));
        d.SetSelectionBold(true);
        d.SetSelectionText(QStringLiteral("Comune: "));
        d.SetSelectionBold(false);
        d.InsertField(QStringLiteral("\u00abCOMUNE\u00bb"));
        d.SetFieldData(QStringLiteral("MERGEFIELD\tCOMUNE"));
        d.SetSelectionText(QStringLiteral("\nprimo"));
        d.SetListType(4);
        d.SetSelectionText(QStringLiteral("\nsecondo\n"));
        d.SetListType(0);
        ASSERT_TRUE(d.TableInsert(2, 3, AllaPosizione, 12));
        ASSERT_TRUE(d.SetTableCellText(12, 1, 1, QStringLiteral("Mese \u03b7")));
        ASSERT_TRUE(d.SetTableCellAttribute(12, 1, 0, AttributoCella::Sfondo, 0xDDDDDD));
        d.SetSelectionStart(-1);
        ASSERT_TRUE(d.InsertPicture(immagine, AllaPosizione, 40, 40));
        const int dopo = d.SelectionStart();
        ASSERT_TRUE(d.InsertPicture(immagine, AllaPosizione, 60, 60));
        d.SetSelectionStart(dopo);
        d.SetSelectionLength(1);
        d.SetSelectionText(QString());
        d.SetProperty(ProprietaIntestazioneModello, QStringLiteral("Prova?vlx?1.01?vlx?EDIFICIO"));
        d.SetHeaderFooter(parti);
    };
    struct Caso
    {
        const char* nome;
        std::function<void(DocumentoTestoRicco&)> scrivi;
        bool diretta;   // false: the copy is refused, the bytes give it
    };
    const auto unito = [&b](const char* modello) {
        return [&b, modello](DocumentoTestoRicco&) { b.Unisci(QString::fromUtf8(modello)); };
    };
    const Caso casi[] = {
        {"risultati di due zone",
         [&](DocumentoTestoRicco& d) { ASSERT_TRUE(frmStampa(prog).CreaAnteprimaTotali(3, true, true, true, true, d)); },
         true},
        {"relazione unita", unito("Relazione_Tecnica_L10_91"), true},
        {"attestato con legenda unito", unito("DPR59_09_ACE (con legenda)"), true},
        {"attestato di qualificazione unito", unito("DPR59_09_AQE"), true},
        {"indicatori di impianto uniti", unito("Util-Indicatori di prestazione energetica di impianto"), true},
        {"modello con i campi in codice",
         [&b](DocumentoTestoRicco& d) { b.stampe->CaricaModello(d, kModelli, QStringLiteral("Util-Materiali base")); },
         true},
        {"immagini, intestazione e numero di pagina",
         [&](DocumentoTestoRicco& d) { conImmagini(d, Parte::Intestazione | Parte::PiePagina); }, true},
        {"intestazione nascosta", [&](DocumentoTestoRicco& d) { conImmagini(d, Parte::PiePagina); }, true},
        {"vuoto", [](DocumentoTestoRicco&) {}, true},
        {"carattere di controllo nel testo",
         [](DocumentoTestoRicco& d) { d.SetSelectionText(QStringLiteral("a\u0001b")); }, false},
    };
    // Whatever the destination held: another model, its own header, an edit to undo.
    const auto riempi = [](DocumentoTestoRicco& d) {
        ASSERT_TRUE(d.Load(kModelli + QStringLiteral("/Simboli_Unita_Misura.txw"), FormatoTesto::NativoCarica));
        d.SetHeaderFooter(Parte::Intestazione);
        ASSERT_TRUE(d.SetHeaderFooterSelect(Parte::Intestazione));
        d.SetSelectionText(QStringLiteral("vecchia intestazione"));
        ASSERT_TRUE(d.SetHeaderFooterSelect(Parte::Principale));
        d.SetSelectionStart(3);
        d.SetSelectionText(QStringLiteral("x"));
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        b.origine.ClearAll();
        b.origine.SvuotaProprieta();
        b.origine.SetHeaderFooter(0);
        k.scrivi(b.origine);
        DocumentoTestoRicco daiByte, diretta, copiata;
        riempi(daiByte);
        riempi(diretta);
        QByteArray byte;
        b.origine.SaveToBytes(byte, FormatoTesto::Rtf);
        daiByte.LoadFromBytes(byte, FormatoTesto::Rtf);
        const QString erroreSorgente = b.origine.UltimoErrore();
        ASSERT_EQ(diretta.CopiaDa(b.origine), k.diretta);
        EXPECT_EQ(b.origine.UltimoErrore(), erroreSorgente);
        if (!k.diretta)
            b.stampe->CopiaDocumento(b.origine, diretta, true, false);
        QByteArray attesi, ottenuti;
        ASSERT_TRUE(daiByte.SaveToBytes(attesi, FormatoTesto::NativoSalva)) << daiByte.UltimoErrore().toStdString();
        ASSERT_TRUE(diretta.SaveToBytes(ottenuti, FormatoTesto::NativoSalva)) << diretta.UltimoErrore().toStdString();
        EXPECT_TRUE(attesi == ottenuti) << "differ from byte " << [&] {
            qsizetype i = 0;
            while (i < attesi.size() && i < ottenuti.size() && attesi[i] == ottenuti[i])
                ++i;
            return i;
        }() << ": " << ottenuti.mid(std::max<qsizetype>(0, [&] {
                           qsizetype i = 0;
                           while (i < attesi.size() && i < ottenuti.size() && attesi[i] == ottenuti[i])
                               ++i;
                           return i;
                       }() - 200), 400).toStdString();
        EXPECT_EQ(StatoCopia(diretta), StatoCopia(daiByte));
        // The merge engine's copy takes the same way and marks every field of the copy.
        riempi(copiata);
        b.stampe->CopiaDocumento(b.origine, copiata, true, false);
        QByteArray copiati;
        ASSERT_TRUE(copiata.SaveToBytes(copiati, FormatoTesto::NativoSalva));
        EXPECT_EQ(copiata.Text(), daiByte.Text());
        int campi = 0;
        for (int id = copiata.NextField(0); id != 0; id = copiata.NextField(id), ++campi) {
            copiata.SetCurrentFieldId(id);
            EXPECT_EQ(copiata.FieldAttribute(), 16);
            EXPECT_FALSE(copiata.FieldEditable());
        }
        EXPECT_EQ(campi, [&] {
            int n = 0;
            for (int id = daiByte.NextField(0); id != 0; id = daiByte.NextField(id))
                ++n;
            return n;
        }());
    }
}

// Every installed model merged for a calculated project under its own
// procedure, with the report and certificate pages left empty and the site
// taken away afterwards (the climate page then stores 0 degree days): every
// field that prints empty is named, with its page, in that document's list
// of fields to fill, the degree days among them, never printed 0; what the
// results hold prints.
TEST(ModelliInstallati, OgniCampoVuotoElencatoConLaSuaPagina)
{
    for (const QFileInfo& f : QDir(kModelli).entryInfoList({QStringLiteral("*.txw")}, QDir::Files, QDir::Name)) {
        const QString nome = f.completeBaseName();
        if (mStampePersonalizzate::ModelloInterno(nome) || nome.startsWith(QLatin1String("Util-"))
            || nome == QLatin1String("Simboli_Unita_Misura"))
            continue;
        SCOPED_TRACE(nome.toStdString());
        Banco b;
        const QString procedura = nome.contains(QLatin1String("Emilia_Romagna")) ? QStringLiteral("3")
                                  : nome.contains(QLatin1String("Piemonte"))     ? QStringLiteral("4")
                                                                                 : QStringLiteral("1");
        XmlNode progetto, risultati;
        ASSERT_TRUE(report_test::CalcolaProgettoMotore(progetto, risultati, procedura));
        const XmlNode clima = progetto.GetRoot().GetChildWithTag(QStringLiteral("Dati_Climatici"));
        clima.NewChild(QStringLiteral("Comune"), QStringLiteral("Milano"));
        clima.NewChild(QStringLiteral("Provincia"), QStringLiteral("MI"));
        clima.UpdateChildContent(QStringLiteral("Gradi_Giorno"), QStringLiteral("0"));
        b.contesto->CodiceProcedura = procedura;
        b.contesto->DocProgetto = progetto;
        b.contesto->DocRisultati = risultati;
        b.Unisci(nome);
        QString elenco;
        for (const QString& m : b.Avvisi())
            if (m.contains(QStringLiteral("campi non compilati")))
                elenco = m;
        QFile testoModello(f.filePath());
        if (testoModello.open(QIODevice::ReadOnly) && testoModello.readAll().contains("\xc2\xabGRADI_GIORNO\xc2\xbb")) {
            EXPECT_EQ(b.Valore(QStringLiteral("GRADI_GIORNO")), QString());
            EXPECT_TRUE(elenco.contains(QStringLiteral("\"Gradi giorno\" (Progetto > Dati Climatici)"))) << elenco.toStdString();
        }
        DocumentoTestoRicco modello;
        ASSERT_TRUE(modello.Load(f.filePath(), FormatoTesto::NativoCarica));
        QStringList mancanti;
        for (int id = modello.NextField(0); id != 0; id = modello.NextField(id)) {
            modello.SetCurrentFieldId(id);
            const QString codice = modello.FieldData().section(QLatin1Char('\t'), 1);
            if (RoutineDelCampo(codice))
                continue;
            if (!b.Valore(codice).trimmed().isEmpty())
                continue;
            const CampoCompilabile* campo = CampoCompilabileDi(codice, procedura);
            if (!campo || !elenco.contains(QStringLiteral("\"%1\" (%2)").arg(QString::fromUtf8(campo->campo),
                                                                              QString::fromUtf8(campo->pagina))))
                mancanti << codice;
        }
        mancanti.removeDuplicates();
        EXPECT_EQ(mancanti.join(QLatin1Char(' ')).toStdString(), "") << elenco.toStdString();
    }
}

// The figures the project holds print where the documents ask for them: the
// heating generator in the national Law 10/91 report (a boiler by its loss
// method, a heat pump by its own), the irradiance of the site; the Piemonte
// certificate names the project's certifier and the page that holds it, and
// prints the building's seasonal efficiency beside the regional limit.
TEST(ModelliInstallati, FigureDelProgettoNeiDocumenti)
{
    XmlNode progetto, risultati;
    ASSERT_TRUE(report_test::CalcolaProgettoMotore(progetto, risultati));
    const QString virgola = QLocale().decimalPoint();
    const auto numero = [&](const char* t) { return QString::fromLatin1(t).replace(QLatin1Char(','), virgola); };
    {
        Banco b;
        b.contesto->CodiceProcedura = QStringLiteral("1");
        b.contesto->DocProgetto = progetto;
        b.contesto->DocRisultati = risultati;
        EXPECT_EQ(b.Valore(QStringLiteral("VALORE_NOM_POT")), numero("24,00"));
        EXPECT_EQ(b.Valore(QStringLiteral("COMBUSTIBILE")), QStringLiteral("Gas naturale"));
        EXPECT_EQ(b.Valore(QStringLiteral("FLUIDO_TERMOVETTORE")), QStringLiteral("Acqua"));
        EXPECT_EQ(b.Valore(QStringLiteral("IRRADIANZA")), numero("185,12"));
        // A new building on the general page, a certificate page not yet
        // confirmed: ticked; the page's own choice stands once stored.
        EXPECT_EQ(b.Valore(QStringLiteral("CK_NUOVA_COSTRUZIONE")), QStringLiteral("True"));
        b.contesto->DocAttestati = XmlNode::NuovoDocumento();
        ASSERT_TRUE(b.contesto->DocAttestati.LoadXml(QStringLiteral(
            "<Attestati><Impianto><Generale><Informazioni_generali><Nuova_Costruzione>False</Nuova_Costruzione>"
            "</Informazioni_generali></Generale></Impianto></Attestati>")));
        EXPECT_EQ(b.Valore(QStringLiteral("CK_NUOVA_COSTRUZIONE")), QStringLiteral("False"));
        b.contesto->DocAttestati = XmlNode();
        // The solar collectors' yearly hot-water contribution, per m² of the
        // building as its indices are, in kWh: the results keep the series in
        // Wh (1 934 000 Wh in the year are 1 934 kWh).
        const XmlNode acqua = risultati.GetRoot().GetChildWithTag(QStringLiteral("Gruppo_Termico"))
                                  .GetChildWithTag(QStringLiteral("Solare_Termico"))
                                  .GetChildWithTag(QStringLiteral("QsolOutW"));
        ASSERT_TRUE(acqua);
        acqua.SetAttributeValue(0, QStringLiteral("1000000"));
        acqua.SetAttributeValue(6, QStringLiteral("934000"));
        const double su = risultati.GetRoot().GetChildWithTag(QStringLiteral("EP")).GetChildWithTag(QStringLiteral("Edificio"))
                              .GetChildWithTag(QStringLiteral("Riscaldamento")).GetChildContent(QStringLiteral("Superficie_Utile"))
                              .toDouble();
        ASSERT_GT(su, 0);
        EXPECT_EQ(b.Valore(QStringLiteral("ACS_FONTI_RINNOVABILI")),
                  QString::number(1934.0 / su, 'f', 3).replace(QLatin1Char('.'), virgola));
        EXPECT_EQ(b.Valore(QStringLiteral("RISCALDAMENTO_FONTI_RINNOVABILI")), numero("0,000"));
        EXPECT_EQ(b.Valore(QStringLiteral("ENERGIA_PER_ACS_DA_FER")), numero("1934,00"));
        EXPECT_EQ(b.Valore(QStringLiteral("FER_ACS")), QStringLiteral("Collettori solari termici"));
        // The zones' set-points (the conditioned zone at 20 and 26 °C): the
        // indoor design temperature the report page leaves empty among them.
        for (const char* c : {"TEMPERATURA_INT_INV", "TEMPERATURA_PROGETTO", "TEMP_INV_AQE"})
            EXPECT_EQ(b.Valore(QString::fromLatin1(c)), numero("20,00")) << c;
        for (const char* c : {"TEMPERATURA_INT_EST", "TEMP_EST_AQE"})
            EXPECT_EQ(b.Valore(QString::fromLatin1(c)), numero("26,00")) << c;
        EXPECT_EQ(b.Valore(QStringLiteral("COMBUSTIBILE_AQE")), QStringLiteral("Gas naturale"));
        // The emitters and the regulation of the zone's emission page.
        EXPECT_TRUE(b.Valore(QStringLiteral("SISTEMI_TERMOREG")).startsWith(QStringLiteral("Appartamento, Radiatori: Climatica + ambiente")))
            << b.Valore(QStringLiteral("SISTEMI_TERMOREG")).toStdString();
        EXPECT_EQ(b.Valore(QStringLiteral("T_ER_TIPO")),
                  QStringLiteral("Appartamento, Radiatori: Radiatori su parete esterna isolata"));
        EXPECT_EQ(b.Valore(QStringLiteral("T_ER_PN_TER")), QStringLiteral("Appartamento, Radiatori: ") + numero("5,00"));
        // The generator and the distribution as their pages describe them.
        EXPECT_EQ(b.Valore(QStringLiteral("SISTEMI_GENERAZIONE")), QStringLiteral("Caldaia murale"));
        EXPECT_EQ(b.Valore(QStringLiteral("SISTEMI_DISTRIBUZIONE")), QStringLiteral("Rete alloggio"));
        // The ventilation page's air changes, the flow they make of the
        // volume and the recovery efficiency, under each zone's name; a
        // natural ventilation says it has no mechanical flow.
        const XmlNode zona = progetto.GetRoot().GetChildWithTag(QStringLiteral("Zone")).GetChildWithTag(QStringLiteral("Zona"));
        const XmlNode voce = zona.GetChildWithTag(QStringLiteral("Ventilazione")).GetChildWithTag(QStringLiteral("Zona_Ventilazione"));
        ASSERT_TRUE(voce);
        voce.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Soggiorno"));
        voce.NewChild(QStringLiteral("Volume"), QStringLiteral("200"));
        voce.NewChild(QStringLiteral("Tasso_Ricambio_Aria"), QStringLiteral("0.5"));
        const XmlNode tipo = voce.NewChild(QStringLiteral("Tipo_Ventilazione"));
        tipo.NewChild(QStringLiteral("Codice"), QStringLiteral("1"));
        voce.NewChild(QStringLiteral("Ventilazione_Meccanica")).NewChild(QStringLiteral("Rendimento_Recuperatore"),
                                                                        QStringLiteral("0"));
        for (const char* c : {"RIC_ARIA_ZONE", "RIC_ARIA_ZONE_AQE"})
            EXPECT_EQ(b.Valore(QString::fromLatin1(c)), QStringLiteral("Appartamento, Soggiorno: ") + numero("0,50")) << c;
        EXPECT_EQ(b.Valore(QStringLiteral("PORT_ARIA_RIC_MECC")), QStringLiteral("nessuna (ventilazione naturale)"));
        EXPECT_EQ(b.Valore(QStringLiteral("ETA_RECUP")), QStringLiteral("nessun recuperatore di calore"));
        tipo.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("3"));
        voce.GetChildWithTag(QStringLiteral("Ventilazione_Meccanica"))
            .UpdateChildContent(QStringLiteral("Rendimento_Recuperatore"), QStringLiteral("0.7"));
        for (const char* c : {"PORT_ARIA_RIC_MECC", "PORT_ARIA_RECUP", "PORT_ARIA_RIC_MECC_AQE", "PORT_ARIA_RECUP_AQE"})
            EXPECT_EQ(b.Valore(QString::fromLatin1(c)), QStringLiteral("Appartamento, Soggiorno: ") + numero("100,00")) << c;
        for (const char* c : {"ETA_RECUP", "ETA_RECUP_AQE"})
            EXPECT_EQ(b.Valore(QString::fromLatin1(c)), QStringLiteral("Appartamento, Soggiorno: ") + numero("0,70")) << c;
        // Efficiencies the generator page left empty are named with that page.
        b.Unisci(QStringLiteral("Relazione_Tecnica_L10_91"));
        QString elenco;
        for (const QString& m : b.Avvisi())
            if (m.contains(QStringLiteral("campi non compilati")))
                elenco = m;
        EXPECT_TRUE(elenco.contains(QStringLiteral(
            "\"Generatore: Rendimento termico utile al 100% Pn [%]\" (Generazione > Riscaldamento)")))
            << elenco.toStdString();
        EXPECT_FALSE(elenco.contains(QStringLiteral("Potenza termica utile nominale"))) << elenco.toStdString();
        const QString testo = b.origine.Text();
        EXPECT_TRUE(testo.contains(QStringLiteral("Potenza termica utile nominale Pn [kW]")));
        EXPECT_FALSE(testo.contains(QStringLiteral("EPgl limite"))) << "the EPi limit under another name";
        // Every section the consultant completes is there, with the figures
        // the project holds; what no page holds is named to be written in.
        for (const char* t : {"5.1 Impianti termici", "5.3 Specifiche relative ai sistemi di regolazione",
                              "5.4 Terminali di erogazione", "5.5 Ventilazione", "5.6 Fonti rinnovabili",
                              "7. ELEMENTI SPECIFICI CHE MOTIVANO EVENTUALI DEROGHE", "8. DOCUMENTAZIONE ALLEGATA",
                              "9. DICHIARAZIONE DI RISPONDENZA", "Appartamento, Soggiorno: 0", "1934",
                              "Collettori solari termici"})
            EXPECT_TRUE(testo.contains(QString::fromUtf8(t))) << t;
        EXPECT_TRUE(elenco.contains(
            QStringLiteral("\"5.1 Sistemi di contabilizzazione dell'energia termica\" (da scrivere nel documento)")))
            << elenco.toStdString();
        for (const char* c : {"Sistemi di generazione", "Sistemi di distribuzione", "Caldaia murale", "Rete alloggio"})
            EXPECT_EQ(elenco.contains(QString::fromUtf8(c)), false) << c << ": " << elenco.toStdString();
        for (const char* t : {"Caldaia murale", "Rete alloggio"})
            EXPECT_TRUE(testo.contains(QString::fromUtf8(t))) << t;
        EXPECT_FALSE(elenco.contains(QStringLiteral("Zona > Ventilazione"))) << elenco.toStdString();
    }
    {
        // An 8 kW heat pump.
        const XmlNode r = progetto.GetRoot().GetChildWithTag(QStringLiteral("Generatore")).GetChildWithTag(
            QStringLiteral("Riscaldamento"));
        ASSERT_TRUE(r);
        r.GetChildWithTag(QStringLiteral("Metodo_calcolo_perdite")).UpdateChildContent(QStringLiteral("Codice"),
                                                                                        QStringLiteral("4"));
        r.NewChild(QStringLiteral("Pdc_Uni_10348")).NewChild(QStringLiteral("Pnom"), QStringLiteral("8"));
        Banco b;
        b.contesto->CodiceProcedura = QStringLiteral("1");
        b.contesto->DocProgetto = progetto;
        b.contesto->DocRisultati = risultati;
        EXPECT_EQ(b.Valore(QStringLiteral("VALORE_NOM_POT")), numero("8,00"));
    }
    {
        XmlNode piemonte, risultatiPiemonte;
        ASSERT_TRUE(report_test::CalcolaProgettoMotore(piemonte, risultatiPiemonte, QStringLiteral("4")));
        Banco b;
        b.contesto->CodiceProcedura = QStringLiteral("4");
        b.contesto->DocProgetto = piemonte;
        b.contesto->DocRisultati = risultatiPiemonte;
        b.Unisci(QStringLiteral("Regione_Piemonte_Ace"));
        QString elenco;
        for (const QString& m : b.Avvisi())
            if (m.contains(QStringLiteral("campi non compilati")))
                elenco = m;
        // Read from the project's page, never from the options.
        for (const char* campo : {"\"Soggetto certificatore: Nome e Cognome/Denominazione\" (Progetto > Professionisti)",
                                  "\"Soggetto certificatore: Ordine/Iscrizione\" (Progetto > Professionisti)"})
            EXPECT_TRUE(elenco.contains(QString::fromUtf8(campo))) << elenco.toStdString();
        EXPECT_FALSE(elenco.contains(QStringLiteral("Opzioni"))) << elenco.toStdString();

        // The certifier typed on the project's page prints.
        const XmlNode dati = piemonte.GetRoot().NewChild(QStringLiteral("Dati_Progettista"));
        const XmlNode s = dati.NewChild(QStringLiteral("Soggetto_Certificatore"));
        s.NewChild(QStringLiteral("Nome"), QStringLiteral("Ing. Maria Bianchi"));
        s.NewChild(QStringLiteral("Ordine_Iscrizione"), QStringLiteral("Ordine di Torino n. 1234"));
        b.Unisci(QStringLiteral("Regione_Piemonte_Ace"));
        const QString testo = b.origine.Text();
        EXPECT_TRUE(testo.contains(QStringLiteral("Ing. Maria Bianchi")));
        EXPECT_TRUE(testo.contains(QStringLiteral("Ordine di Torino n. 1234")));
        // The building's own efficiency beside the regional limit, each named.
        const QString ngms = b.Valore(QStringLiteral("NGMS"));
        ASSERT_FALSE(ngms.isEmpty());
        const int proprio = testo.indexOf(QStringLiteral("Rendimento globale medio stagionale dell'edificio"));
        const int limite = testo.indexOf(QStringLiteral("Rendimento globale medio stagionale limite regionale (Piemonte)"));
        ASSERT_GE(proprio, 0);
        ASSERT_GT(limite, proprio);
        EXPECT_TRUE(testo.mid(proprio, limite - proprio).contains(ngms)) << testo.mid(proprio, limite - proprio).toStdString();
        // The limit in the unit of the figure above it: the ratio the
        // calculation gives, in per cent.
        const XmlNode riscaldamento = risultatiPiemonte.GetRoot()
                                          .GetChildWithTag(QStringLiteral("EP"))
                                          .GetChildWithTag(QStringLiteral("Edificio"))
                                          .GetChildWithTag(QStringLiteral("Riscaldamento"));
        const double rapporto = riscaldamento.GetChildContent(QStringLiteral("Etagms_limite_Piemonte")).toDouble();
        ASSERT_GT(rapporto, 0.5);
        ASSERT_LT(rapporto, 1.0);
        const QString limitePiemonte = b.Valore(QStringLiteral("NGMS_LIM_PIEM"));
        EXPECT_EQ(limitePiemonte, QString::number(rapporto * 100.0, 'f', 2).replace(QLatin1Char('.'), virgola));
        EXPECT_TRUE(testo.mid(proprio, limite - proprio).contains(QStringLiteral("[%]")));
        EXPECT_TRUE(testo.mid(limite, 120).contains(QStringLiteral("[%]"))) << testo.mid(limite, 120).toStdString();
        EXPECT_TRUE(testo.mid(limite, 160).contains(limitePiemonte)) << testo.mid(limite, 160).toStdString();
        EXPECT_FALSE(testo.mid(limite, 160).contains(QStringLiteral("[-]"))) << testo.mid(limite, 160).toStdString();
        // Without a generator power the calculation gives no limit: none prints.
        riscaldamento.UpdateChildContent(QStringLiteral("Etagms_limite_Piemonte"), QStringLiteral("0"));
        EXPECT_EQ(b.Valore(QStringLiteral("NGMS_LIM_PIEM")), QStringLiteral("non disponibile (manca la potenza del generatore)"));
    }
}

namespace {

// The value cell beside the label `etichetta` in the merged text, given `testo`.
bool ScriviAccantoA(DocumentoTestoRicco& d, const QString& etichetta, const QString& testo)
{
    QTextDocument* t = d.DocumentoParte(0);
    for (QTextBlock b = t->begin(); b.isValid(); b = b.next()) {
        QTextTable* tabella = QTextCursor(b).currentTable();
        if (!tabella || b.text().trimmed() != etichetta)
            continue;
        const QTextTableCell cella = tabella->cellAt(b.position());
        if (cella.column() + 1 >= tabella->columns())
            continue;
        const QTextTableCell valore = tabella->cellAt(cella.row(), cella.column() + 1);
        QTextCursor c = valore.firstCursorPosition();
        c.setPosition(valore.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        c.insertText(testo);
        return true;
    }
    return false;
}

} // namespace

// An address typed with no space, 160 characters long: the Piemonte
// certificate prints its labels whole, the address broken in its own column.
TEST(ModelliInstallati, IndirizzoSenzaSpaziNonSchiacciaLeEtichette)
{
    XmlNode progetto, risultati;
    ASSERT_TRUE(report_test::CalcolaProgettoMotore(progetto, risultati));
    Banco b;
    b.contesto->CodiceProcedura = QStringLiteral("4");
    b.contesto->DocProgetto = progetto;
    b.contesto->DocRisultati = risultati;
    b.Unisci(QStringLiteral("Regione_Piemonte_Ace"));
    QString indirizzo;
    while (indirizzo.size() < 160)
        indirizzo += QStringLiteral("ViaVittorioEmanueleII");
    indirizzo.truncate(160);
    ASSERT_TRUE(ScriviAccantoA(b.origine, QStringLiteral("Indirizzo"), indirizzo));

    QTemporaryDir temporanea;
    const QString pdf = QDir(CartellaPdf(temporanea)).filePath(QStringLiteral("Piemonte_indirizzo_lungo.pdf"));
    ASSERT_TRUE(b.origine.Save(pdf, FormatoTesto::Pdf)) << b.origine.UltimoErrore().toStdString();
    const QString prima = TestoPdf(pdf, 1);
    for (const char* etichetta : {"Indirizzo", "Comune", "Riferimenti catastali", "Destinazione d'uso",
                                  "Anno dell'ultima ristrutturazione", "Motivazione del rilascio",
                                  "Zona climatica / gradi giorno"})
        EXPECT_TRUE(prima.contains(QString::fromUtf8(etichetta))) << etichetta << " is not printed whole";
    // The address is all there, a line's worth at a time.
    QString scritto = prima;
    scritto.remove(QRegularExpression(QStringLiteral("\\s")));
    scritto.remove(QChar(0x200B));
    EXPECT_TRUE(scritto.contains(indirizzo.left(40)));
}

namespace {

// One field of a merged document as it stands.
struct CampoDocumento
{
    int parte;
    int id;
    QString dati;
    QString testo;
    bool modificabile;
    int attributo;
    bool operator==(const CampoDocumento&) const = default;
};

void PrintTo(const CampoDocumento& c, std::ostream* os)
{
    *os << "{parte " << c.parte << ", id " << c.id << ", " << testing::PrintToString(c.dati) << " = "
        << testing::PrintToString(c.testo) << ", modificabile " << c.modificabile << ", attributo " << c.attributo
        << "}";
}

constexpr int kParti[] = {Parte::Principale, Parte::Intestazione, Parte::PiePagina};

// The fields of every part, read from the whole text in order, without the
// control's index of the fields.
std::vector<CampoDocumento> CampiDalTesto(const DocumentoTestoRicco& d)
{
    std::vector<CampoDocumento> campi;
    for (const int parte : kParti) {
        const QTextDocument* doc = d.DocumentoParte(parte);
        if (!doc || (parte != Parte::Principale && !(d.HeaderFooter() & parte)))
            continue;
        for (const int id : DocumentoTestoRicco::CampiInOrdine(doc)) {
            const DocumentoTestoRicco::Estensione e = DocumentoTestoRicco::TrovaCampo(doc, id);
            // The format of the field's first character.
            QTextCursor c(const_cast<QTextDocument*>(doc));
            c.setPosition(e.inizio + 1);
            QTextCursor tutto(const_cast<QTextDocument*>(doc));
            tutto.setPosition(e.inizio);
            tutto.setPosition(e.fine, QTextCursor::KeepAnchor);
            const QTextCharFormat f = c.charFormat();
            campi.push_back({parte, id, f.stringProperty(ProprietaCampo::Dati),
                             // The control gives a field's text without its pictures.
                             tutto.selectedText().remove(QChar(SegnapostoCampo)).remove(QChar::ObjectReplacementCharacter),
                             f.boolProperty(ProprietaCampo::Modificabile), f.intProperty(ProprietaCampo::Attributo)});
        }
    }
    return campi;
}

// The same through the control, as the merge walks them (the index of the fields).
std::vector<CampoDocumento> CampiDalControllo(DocumentoTestoRicco& d)
{
    std::vector<CampoDocumento> campi;
    for (const int parte : kParti) {
        if (parte != Parte::Principale && !(d.HeaderFooter() & parte))
            continue;
        EXPECT_TRUE(d.SetHeaderFooterSelect(parte));
        QSet<int> visti;
        for (int id = d.NextField(0); id != 0 && !visti.contains(id); id = d.NextField(id)) {
            visti.insert(id);
            d.SetCurrentFieldId(id);
            campi.push_back({parte, id, d.FieldData(), d.CurrentFieldText().remove(QChar(SegnapostoCampo)),
                             d.FieldEditable(), d.FieldAttribute()});
        }
    }
    d.SetHeaderFooterSelect(Parte::Principale);
    return campi;
}

QString CodiceDi(const QString& dati)
{
    const QStringList pezzi = dati.split(QLatin1Char('\t'));
    return pezzi.size() >= 2 && pezzi.at(0) == QLatin1String("MERGEFIELD") ? pezzi.at(1) : QString();
}

} // namespace

// A document made from installed models, merged with a calculated project's
// values on a fixed day: every merge field of the model is reached, filled
// with its value and marked, the special fields aside (they become pictures
// and tables); the control, which finds fields through an index of them,
// gives the fields and texts that a read of the whole text gives. What is
// checked is text and fields, never the bytes, which hold the pictures drawn
// in the machine's fonts.
TEST(ModelliInstallati, DocumentoDaModelloCompilaOgniCampo)
{
    XmlNode progetto, risultati;
    ASSERT_TRUE(report_test::CalcolaProgettoMotore(progetto, risultati));
    Banco b;
    b.contesto->DocProgetto = progetto;
    b.contesto->DocRisultati = risultati;
    b.contesto->DocZone = XmlNode::NuovoDocumento();
    ASSERT_TRUE(b.contesto->DocZone.LoadXml(progetto.GetChildWithTag(QStringLiteral("Zone")).GetXml()));
    b.campi->Valori().Oggi = [] { return QDate(2026, 3, 2); };
    const XmlNode valori = XmlNode::NuovoDocumento(QStringLiteral("Report_Data"));
    b.campi->Valori().CompilaReportData(valori, QStringLiteral("Edificio"));
    for (const char* modello : {"Relazione_Tecnica_L10_91", "DPR59_09_ACE"}) {
        SCOPED_TRACE(modello);
        ASSERT_EQ(b.stampe->CaricaModello(b.origine, kModelli, QString::fromUtf8(modello)), QString::fromUtf8(modello));
        // The ordinary fields of the model, by code.
        QStringList delModello;
        for (const CampoDocumento& c : CampiDalTesto(b.origine))
            if (const QString codice = CodiceDi(c.dati); !codice.isEmpty() && !RoutineDelCampo(codice))
                delModello << codice;
        ASSERT_GT(delModello.size(), 20);

        QString soggetto = QStringLiteral("Edificio");
        b.stampe->CompilaCampi(b.origine, true, soggetto, false);
        const std::vector<CampoDocumento> campi = CampiDalTesto(b.origine);
        EXPECT_EQ(CampiDalControllo(b.origine), campi);

        QStringList compilati;
        int numeri = 0;
        for (const CampoDocumento& c : campi) {
            const QString codice = CodiceDi(c.dati);
            SCOPED_TRACE(codice.toStdString());
            // Every field is marked as one, a merge field left for the user to edit.
            EXPECT_EQ(c.attributo, 16);
            if (codice.isEmpty() || RoutineDelCampo(codice))
                continue;
            compilati << codice;
            EXPECT_TRUE(c.modificabile);
            EXPECT_EQ(c.testo, valori.GetChildContent(codice));
            numeri += c.testo.contains(QRegularExpression(QStringLiteral("^-?[0-9.]+[,.][0-9]+$"))) ? 1 : 0;
        }
        // Every ordinary field of the model is there, in its order, filled.
        EXPECT_EQ(compilati, delModello);
        EXPECT_GT(numeri, 10);
        // No code is left to print.
        b.origine.SetHeaderFooterSelect(Parte::Principale);
        EXPECT_FALSE(b.origine.Text().contains(QChar(0x00AB))) << b.origine.Text().toStdString();
    }
}

namespace {

// The fields of the main text in the order they stand, read from the text
// itself (a table row copied with its field holds the field's id twice): code
// (whatever the field's kind) and printed text.
QList<QPair<QString, QString>> CampiInOrdine(DocumentoTestoRicco& t)
{
    QList<QPair<QString, QString>> campi;
    const QTextDocument* d = t.DocumentoParte(Parte::Principale);
    int precedente = 0;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const int id = f.intProperty(ProprietaCampo::Id);
            if (id > 0 && id == precedente)
                campi.last().second += it.fragment().text();
            else if (id > 0)
                campi.append({f.stringProperty(ProprietaCampo::Dati).section(QLatin1Char('\t'), 1), it.fragment().text()});
            precedente = id;
        }
        precedente = 0;
    }
    for (auto& c : campi)
        c.second.remove(QChar(SegnapostoCampo));
    return campi;
}

QString Cifra(const char* testo)
{
    return QString::fromLatin1(testo).replace(QLatin1Char(','), QLocale().decimalPoint());
}

} // namespace

// The components document of a calculated project with two opaque
// components, a window and a floor on the ground: each block names its own
// component once and prints its own figures, also after the shown document
// is merged again (the preview, a zone chosen, an export merge the whole
// text again, with the last component of the list, a floor that has no
// block, left from the build).
TEST(ModelliInstallati, DocumentoComponentiOgniBloccoColSuoComponente)
{
    XmlNode progetto, risultati;
    ASSERT_TRUE(report_test::CalcolaProgettoMotore(progetto, risultati));
    XmlNode tutte = XmlNode::NuovoDocumento();
    ASSERT_TRUE(tutte.LoadXmlFile(
        QDir::cleanPath(QStringLiteral(BRX_TEST_FIXTURES "/../../components/fixtures/allineamento/strutture.xml"))));
    XmlNode strutture = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    // The figures the component pages stored, one set for each.
    const auto output = [](const XmlNode& s) {
        return s.GetChildWithTag(QStringLiteral("Dati_Componente")).GetChildWithTag(QStringLiteral("Output"));
    };
    for (XmlNode s = tutte.GetRoot().GetChildWithTag(QStringLiteral("Struttura")); s; s = s.NextSibling()) {
        const QString id = s.GetAttrValue(QStringLiteral("id"));
        if (id != QLatin1String("PPAR") && id != QLatin1String("PCOP") && id != QLatin1String("F01") && id != QLatin1String("PAV1"))
            continue;
        const XmlNode c = s.Clone();
        const XmlNode o = output(c);
        ASSERT_TRUE(o) << id.toStdString();
        if (id == QLatin1String("PPAR")) {
            o.UpdateChildContent(QStringLiteral("Trasmittanza_Termica"), QStringLiteral("0.350"));
            o.UpdateChildContent(QStringLiteral("Spessore"), QStringLiteral("0.320"));
        } else if (id == QLatin1String("PCOP")) {
            o.UpdateChildContent(QStringLiteral("Trasmittanza_Termica"), QStringLiteral("0.280"));
            o.UpdateChildContent(QStringLiteral("Spessore"), QStringLiteral("0.410"));
        } else if (id == QLatin1String("F01")) {
            const XmlNode anta = o.GetChildWithTag(QStringLiteral("Serramento"));
            anta.UpdateChildContent(QStringLiteral("Ag"), QStringLiteral("1.200"));
            anta.UpdateChildContent(QStringLiteral("Af"), QStringLiteral("0.450"));
            anta.UpdateChildContent(QStringLiteral("Kg"), QStringLiteral("1.100"));
            anta.UpdateChildContent(QStringLiteral("Kw"), QStringLiteral("1.600"));
            o.UpdateChildContent(QStringLiteral("Resistenza_Termica_Aggiuntiva"), QStringLiteral("0.180"));
        } else {
            o.UpdateChildContent(QStringLiteral("Trasmittanza_Termica"), QStringLiteral("0.500"));
        }
        ASSERT_TRUE(strutture.GetRoot().AddChildTree(c));
    }

    // Figures of each block, code by code; the walls' own and the window's.
    struct Atteso
    {
        const char* id;
        const char* titolo;
        std::vector<std::pair<const char*, const char*>> cifre;
    };
    const Atteso attesi[] = {
        {"PCOP", "Componente opaco PCOP", {{"TRASMITTANZA_TERMICA_COMPONENTE", "0,280"}, {"SPESSORE_COMPONENTE", "0,410"}}},
        {"PPAR", "Componente opaco PPAR", {{"TRASMITTANZA_TERMICA_COMPONENTE", "0,350"}, {"SPESSORE_COMPONENTE", "0,320"}}},
        {"F01", "Serramento F01",
         {{"AG", "1,200"}, {"AF", "0,450"}, {"KG", "1,100"}, {"KW", "1,600"},
          {"RESISTENZA_TERMICA_AGGIUNTIVA_COMPONENTE", "0,180"}}},
    };

    QTemporaryDir temporanea;
    // Built, then merged again as the pane merges its shown text (the
    // preview, a zone chosen) and as the export does (forced).
    for (const bool forzato : {false, true}) {
        SCOPED_TRACE(forzato ? "esportato" : "anteprima");
        Banco b;
        b.contesto->DocProgetto = progetto;
        b.contesto->DocRisultati = risultati;
        b.contesto->DocStruttureProgetto = strutture;
        b.pannello.nomeCorrente = Stampe::UtilComponenti;

        // Each component's figures as its own report gives them.
        QHash<QString, XmlNode> nodi;
        for (XmlNode s = strutture.GetRoot().GetChildWithTag(QStringLiteral("Struttura")); s; s = s.NextSibling())
            nodi.insert(s.GetAttrValue(QStringLiteral("id")), s);
        QHash<QString, QHash<QString, QString>> propri;
        for (const Atteso& a : attesi) {
            b.stampe->StrutturaInStampa = nodi.value(QString::fromLatin1(a.id));
            for (const char* c : {"CODICE_COMPONENTE", "DESCRIZIONE_COMPONENTE", "TRASMITTANZA_TERMICA_COMPONENTE",
                                  "SPESSORE_COMPONENTE", "AG", "AF", "KG", "KW", "RESISTENZA_TERMICA_AGGIUNTIVA_COMPONENTE"})
                propri[QString::fromLatin1(a.id)].insert(QString::fromLatin1(c), b.Valore(QString::fromLatin1(c)));
        }
        b.stampe->StrutturaInStampa = XmlNode();

        b.stampe->CreaDocumentoComponenti(b.origine, true, true, false, false);
        for (int volta = 0; volta < 2; ++volta) {
            b.stampe->CopiaDocumento(b.origine, b.appoggio, true, false);
            QString nome = volta == 0 ? QString() : QStringLiteral("Edificio");
            b.stampe->CompilaCampi(b.appoggio, true, nome, forzato);
            b.stampe->CopiaDocumento(b.appoggio, b.origine, true, false);
        }

        // The blocks, each opened by its component's code (its checks' pages
        // after it name it again).
        QStringList ordine;
        QHash<QString, QHash<QString, QString>> blocchi;
        for (const auto& [codice, testo] : CampiInOrdine(b.origine)) {
            if (codice == QLatin1String("CODICE_COMPONENTE") && (ordine.isEmpty() || ordine.last() != testo))
                ordine << testo;
            if (!ordine.isEmpty() && !blocchi[ordine.last()].contains(codice))
                blocchi[ordine.last()].insert(codice, testo);
        }
        EXPECT_EQ(ordine, (QStringList{"PCOP", "PPAR", "F01"}));
        for (const Atteso& a : attesi) {
            const QString id = QString::fromLatin1(a.id);
            SCOPED_TRACE(a.id);
            const QHash<QString, QString> blocco = blocchi.value(id);
            for (auto it = propri.value(id).cbegin(); it != propri.value(id).cend(); ++it)
                if (blocco.contains(it.key()))
                    EXPECT_EQ(blocco.value(it.key()), it.value()) << it.key().toStdString();
            for (const auto& [codice, cifra] : a.cifre)
                EXPECT_EQ(blocco.value(QString::fromLatin1(codice)), Cifra(cifra)) << codice;
            EXPECT_EQ(blocco.value(QStringLiteral("DESCRIZIONE_COMPONENTE")),
                      nodi.value(id).GetChildContent(QStringLiteral("Descrizione")));
        }
        const QString testo = b.origine.Text();
        for (const Atteso& a : attesi)
            EXPECT_EQ(testo.count(QString::fromUtf8(a.titolo)), 1) << a.titolo;
        // The floor has no block and lends no block its figures.
        EXPECT_FALSE(testo.contains(QStringLiteral("PAV1"))) << testo.toStdString();
        EXPECT_FALSE(testo.contains(QStringLiteral("Pavimento su terreno")));
        EXPECT_FALSE(testo.contains(Cifra("0,500")));

        // On paper as on screen.
        const QString pdf = QDir(CartellaPdf(temporanea))
                                .filePath(QStringLiteral("Util-Componenti-%1.pdf").arg(forzato ? QStringLiteral("esportato")
                                                                                              : QStringLiteral("anteprima")));
        ASSERT_TRUE(b.origine.Save(pdf, FormatoTesto::Pdf)) << b.origine.UltimoErrore().toStdString();
        const QString stampato = TestoPdf(pdf);
        for (const Atteso& a : attesi)
            EXPECT_TRUE(stampato.contains(QString::fromUtf8(a.titolo))) << a.titolo;
        EXPECT_FALSE(stampato.contains(QStringLiteral("PAV1")));
        EXPECT_TRUE(stampato.contains(Cifra("0,350")));
        EXPECT_TRUE(stampato.contains(Cifra("0,280")));
        EXPECT_TRUE(stampato.contains(Cifra("1,600")));
    }
}

// Every installed model: where a caption (the cell before a field, or the
// heading of its column) gives a unit in brackets, it is the unit of the
// figure the field prints, as the field's definition gives it.
TEST(ModelliInstallati, OgniDidascaliaConLUnitaDelSuoCampo)
{
    report_test::Applicazione();
    const QStringList indice{QStringLiteral("«UMEPI»"), QStringLiteral("«UNITA_MISURA_GRANDEZZE_EPI»")};
    const QHash<QString, QStringList> unita = {
        // Efficiencies, printed as percentages.
        {"NE", {"%"}}, {"NC", {"%"}}, {"ND", {"%"}}, {"NP", {"%"}}, {"NGMS", {"%"}}, {"NGMS_LIM", {"%"}},
        {"NGMS_ACS", {"%"}}, {"NGMS_LIM_PIEM", {"%"}},
        // Yearly energies of the building.
        {"QHND", {"kWh"}}, {"QPH", {"kWh"}}, {"QPW", {"kWh"}}, {"QHW", {"kWh"}}, {"QHW_TO", {"kWh"}}, {"QCND", {"kWh"}},
        {"ENEL_RISC", {"kWh"}}, {"ENEL_ACS", {"kWh"}},
        // Yearly fuel, in the fuel's own unit.
        {"CO2_RISC", {"kg o Nm³"}}, {"CO2_ACS", {"kg o Nm³"}},
        // Indices per floor area or per volume, by the building's kind.
        {"EPI", indice}, {"EPILIM", indice}, {"EPACS", indice}, {"EPGL", indice}, {"RIFERIMENTO_EPGL", indice},
        {"EPI_LIMITE_LEGGE", indice},
        {"EMISSIONI_CO2", {"«UNITA_MISURA_CO2»"}},
        // A component's figures.
        {"TRASMITTANZA_TERMICA_COMPONENTE", {"W/(m²K)"}}, {"TRASMITTANZA_TERMICA_LIMITE", {"W/(m²K)"}},
        {"TRASMITTANZA_TERMICA_PERIODICA", {"W/(m²K)"}}, {"TRASMITTANZA_TOTALE_COMPONENTE", {"W/(m²K)"}},
        {"VALORE_CONFRONTO_TRASMITTANZA_TERMICA_PERIODICA", {"W/(m²K)"}}, {"UVALUE", {"W/(m²K)"}},
        {"RESISTENZA_COMPONENTE", {"m²K/W"}}, {"RESISTENZA_MATERIALI", {"m²K/W"}},
        {"RESISTENZA_TERMICA_AGGIUNTIVA_COMPONENTE", {"m²K/W"}},
        {"MASSA_SUPERFICIALE", {"kg/m²"}}, {"MASSA_FRONTALE", {"kg/m²"}}, {"VALORE_CONFRONTO_MASSA_SUPERFICIALE", {"kg/m²"}},
        {"MASSA_TOTALE", {"kg"}}, {"SPESSORE_COMPONENTE", {"m"}}, {"LG", {"m"}},
        {"AG", {"m²"}}, {"AF", {"m²"}}, {"AP", {"m²"}}, {"KL", {"W/(mK)"}},
        {"CAPACITA_TERMICA_EST_COMPONENTE", {"kJ/(m²K)"}}, {"CAPACITA_TERMICA_INT_COMPONENTE", {"kJ/(m²K)"}},
        {"TRASMITTANZA_TERMICA_PERIODICA_SFASAMENTO", {"h"}}, {"VALORE_PROGETTO_IRRADIANZA", {"W/m²"}},
        // The building.
        {"VOLUME_LORDO", {"m³"}}, {"SUPERFICIE_UTILE", {"m²"}},
    };
    static const QRegularExpression campo(QStringLiteral("«([A-Z0-9_]+)»"));
    static const QRegularExpression finale(QStringLiteral("\\[([^\\[\\]]+)\\]\\s*$"));
    static const QRegularExpression iniziale(QStringLiteral("^\\s*\\[?([^\\s\\[\\]]+)\\]?"));
    // The unit a caption ends with, "" none.
    const auto unitaDi = [](const QString& testo) {
        const QRegularExpressionMatch m = finale.match(testo.trimmed());
        return m.hasMatch() ? m.captured(1).trimmed() : QString();
    };
    int controllati = 0;
    for (const QFileInfo& f : QDir(kModelli).entryInfoList({QStringLiteral("*.txw")}, QDir::Files, QDir::Name)) {
        const QString nome = f.completeBaseName();
        SCOPED_TRACE(nome.toStdString());
        DocumentoTestoRicco d;
        ASSERT_TRUE(d.Load(f.filePath(), FormatoTesto::NativoCarica)) << d.UltimoErrore().toStdString();
        for (int t : d.TableIds()) {
            for (int r = 1; r <= d.TableRowCount(t); ++r) {
                for (int c = 1; c <= d.TableColumnCount(t); ++c) {
                    const QString cella = d.TableCellText(t, r, c);
                    for (auto it = campo.globalMatch(cella); it.hasNext();) {
                        const QRegularExpressionMatch m = it.next();
                        const QString codice = m.captured(1);
                        if (!unita.contains(codice))
                            continue;
                        // Before the field in its cell, else the cell before it,
                        // else the heading of its column.
                        QString didascalia = cella.left(m.capturedStart());
                        if (unitaDi(didascalia).isEmpty() && didascalia.trimmed().isEmpty()) {
                            const QString prima = c > 1 ? d.TableCellText(t, r, c - 1) : QString();
                            // A cell that holds only fields is a value, not a caption.
                            const bool testo = !QString(prima).remove(campo).trimmed().isEmpty();
                            didascalia = testo ? prima : r > 1 ? d.TableCellText(t, 1, c) : QString();
                        }
                        QString u = unitaDi(didascalia);
                        // A unit written after the field ("«QHND» kWh").
                        const QString dopo = cella.mid(m.capturedEnd()).section(QChar(0x00AB), 0, 0).trimmed();
                        if (u.isEmpty() && !dopo.isEmpty())
                            u = iniziale.match(dopo).captured(1);
                        if (u.isEmpty())
                            continue;
                        ++controllati;
                        EXPECT_TRUE(unita.value(codice).contains(u))
                            << codice.toStdString() << " under \"" << didascalia.trimmed().toStdString() << "\" ["
                            << u.toStdString() << "]";
                    }
                }
            }
        }
    }
    EXPECT_GE(controllati, 40);

    // The plant indicators merged from a calculated project: under each
    // consumption caption the yearly consumption the results hold, never
    // an emission.
    XmlNode progetto, risultati;
    ASSERT_TRUE(report_test::CalcolaProgettoMotore(progetto, risultati));
    Banco b;
    b.contesto->DocProgetto = progetto;
    b.contesto->DocRisultati = risultati;
    b.Unisci(Stampe::UtilIndicatori);
    const XmlNode globale = risultati.GetRoot()
                                .GetChildWithTag(QStringLiteral("EP"))
                                .GetChildWithTag(QStringLiteral("Edificio"))
                                .GetChildWithTag(QStringLiteral("Globale"));
    ASSERT_TRUE(globale);
    const auto cifra = [&](const char* tag) {
        const QString t = globale.GetChildContent(QString::fromLatin1(tag));
        return t.isEmpty() ? QString() : QLocale().toString(t.toDouble(), 'f', 3).remove(QLocale().groupSeparator());
    };
    const std::pair<const char*, const char*> righe[] = {
        {"Fabbisogno annuo di combustibile per riscaldamento [kg o Nm³]", "Consumo_Combustibile_Riscaldamento"},
        {"Fabbisogno annuo di combustibile per acqua calda sanitaria [kg o Nm³]", "Consumo_Combustibile_ACS"},
        {"Fabbisogno annuo di energia elettrica da rete per riscaldamento [kWh]", "Consumo_Energia_Elettrica_Riscaldamento"},
        {"Fabbisogno annuo di energia elettrica da rete per acqua calda sanitaria [kWh]", "Consumo_Energia_Elettrica_ACS"},
    };
    for (const auto& [didascalia, tag] : righe) {
        bool trovata = false;
        for (int t : b.origine.TableIds())
            for (int r = 1; r <= b.origine.TableRowCount(t); ++r)
                if (b.origine.TableColumnCount(t) == 2 && b.origine.TableCellText(t, r, 1) == QString::fromUtf8(didascalia)) {
                    trovata = true;
                    EXPECT_EQ(b.origine.TableCellText(t, r, 2), cifra(tag)) << didascalia;
                }
        EXPECT_TRUE(trovata) << didascalia;
    }
    EXPECT_FALSE(b.origine.Text().contains(QStringLiteral("Emissioni di CO2 per")));
}

// The national certificate and the Law 10/91 report of a calculated
// residential project: lighting, never computed, and a limit one of whose
// terms the procedure does not give read as such, never 0; the cooling limit
// the results give stands in the certificate's limit column. With
// BRX_PDF_DOCUMENTI set the two PDFs are written into that folder.
TEST(ModelliInstallati, AttestatoERelazioneSenzaZeriPerCioCheNonECalcolato)
{
    XmlNode progetto, risultati;
    ASSERT_TRUE(report_test::CalcolaProgettoMotore(progetto, risultati));
    const XmlNode ep = risultati.GetRoot().GetChildWithTag(QStringLiteral("EP"));
    ASSERT_EQ(ep.GetChildWithTag(QStringLiteral("Classificazione")).GetChildContent(QStringLiteral("Codice")),
              QStringLiteral("1"));
    const XmlNode edificio = ep.GetChildWithTag(QStringLiteral("Edificio"));
    ASSERT_TRUE(edificio.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"))
                    .GetChildContent(QStringLiteral("EPacslim"))
                    .isEmpty());
    const QString epelim =
        edificio.GetChildWithTag(QStringLiteral("Raffrescamento")).GetChildContent(QStringLiteral("EPelim"));
    ASSERT_FALSE(epelim.isEmpty());
    Banco b;
    b.contesto->DocProgetto = progetto;
    b.contesto->DocRisultati = risultati;
    b.contesto->DocZone = XmlNode::NuovoDocumento();
    ASSERT_TRUE(b.contesto->DocZone.LoadXml(progetto.GetChildWithTag(QStringLiteral("Zone")).GetXml()));
    const QString zero = mGlobal::FormattaNumeroLocale(0.0, "0.000");
    // The text after a caption, up to the end of its line.
    const auto dopo = [](const QString& testo, const QString& didascalia) {
        const qsizetype i = testo.indexOf(didascalia);
        if (i < 0)
            return QStringLiteral("(manca %1)").arg(didascalia);
        const qsizetype inizio = i + didascalia.size();
        QString resto = testo.mid(inizio, 200);
        resto.replace(u'\t', u'\n');
        return resto.trimmed().section(u'\n', 0, 0).trimmed();
    };
    const QString cartella = qEnvironmentVariable("BRX_PDF_DOCUMENTI");

    b.Unisci(QStringLiteral("DPR59_09_ACE"));
    const QString attestato = b.origine.Text();
    EXPECT_EQ(dopo(attestato, QStringLiteral("EPill")), QStringLiteral("non calcolato"));
    EXPECT_FALSE(attestato.contains(QStringLiteral("EPill ") + zero));
    // The limit column of the cooling and hot-water rows.
    const qsizetype raff = attestato.indexOf(QStringLiteral("EPe,invol"), attestato.indexOf(QStringLiteral("Limite di legge")));
    ASSERT_GE(raff, 0);
    const QString righe = attestato.mid(raff, attestato.indexOf(QStringLiteral("Illuminazione"), raff) - raff);
    EXPECT_TRUE(righe.contains(mGlobal::FormattaNumeroLocale(mGlobalFunctions::LeggiNumero(epelim), "0.000")))
        << righe.toStdString();
    EXPECT_TRUE(righe.contains(QStringLiteral("non disponibile"))) << righe.toStdString();
    QString errore;
    if (!cartella.isEmpty())
        EXPECT_TRUE(ScriviPdf(b.origine, QDir(cartella).filePath(QStringLiteral("attestato.pdf")), errore))
            << errore.toStdString();

    b.Unisci(QStringLiteral("Relazione_Tecnica_L10_91"));
    const QString relazione = b.origine.Text();
    EXPECT_EQ(dopo(relazione, QStringLiteral("Limite di EPgl (limite di EPi più limite di EPacs) [kWh/(m²·a)]")),
              QStringLiteral("non disponibile (non previsto dalla procedura)"));
    EXPECT_EQ(dopo(relazione, QStringLiteral("Limite di EPacs [kWh/(m²·a)]")),
              QStringLiteral("non disponibile (non previsto dalla procedura)"));
    if (!cartella.isEmpty())
        EXPECT_TRUE(ScriviPdf(b.origine, QDir(cartella).filePath(QStringLiteral("relazione.pdf")), errore))
            << errore.toStdString();
}

// Fields that print a text, never a figure (where the outdoor data of the
// hygrothermal check come from, what a wall faces, how it is checked):
// every installed model sets them under a caption that gives no unit, and
// the catalogue describes the outdoor origins as origins.
TEST(ModelliInstallati, CampiDiTestoSenzaUnitaNellaDidascalia)
{
    report_test::Applicazione();
    const QStringList testi{
        "TEMPERATURA_ESTERNA_VERIFICA_IGROMETRICA", "UMIDITA_ESTERNA_VERIFICA_IGROMETRICA",
        "ORIGINE_TEMPERATURA_INTERNA_COMPONENTE",   "AMBIENTE_CONFINANTE_VERIFICA_IGROMETRICA",
        "ORIGINE_DATI_COMPONENTE",                  "GIACITURA_COMPONENTE",
        "VERIFICA_LIMITI_COME",
    };
    static const QRegularExpression unita(QStringLiteral("\\[[^\\]]*\\]"));
    QSet<QString> visti;
    for (const QFileInfo& f : QDir(kModelli).entryInfoList({QStringLiteral("*.txw")}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(f.completeBaseName().toStdString());
        DocumentoTestoRicco d;
        ASSERT_TRUE(d.Load(f.filePath(), FormatoTesto::NativoCarica)) << d.UltimoErrore().toStdString();
        QSet<int> letti;
        for (int id = d.NextField(0); id != 0 && !letti.contains(id); id = d.NextField(id)) {
            letti.insert(id);
            d.SetCurrentFieldId(id);
            const QString codice = d.FieldData().section(QLatin1Char('\t'), 1);
            if (!testi.contains(codice))
                continue;
            visti.insert(codice);
            const QString didascalia = DidascaliaDelCampo(d, codice);
            EXPECT_FALSE(didascalia.contains(unita)) << codice.toStdString() << ": " << didascalia.toStdString();
        }
        d.SetCurrentFieldId(0);
    }
    EXPECT_EQ(visti.size(), testi.size());

    XmlNode catalogo = XmlNode::NuovoDocumento();
    ASSERT_TRUE(catalogo.LoadXmlFile(QStringLiteral(BRX_DATA_DIR "/db/xml_campi_progetto.xml")));
    int origini = 0;
    for (XmlNode p = catalogo.GetRoot().GetChildWithTag(QStringLiteral("Sezione_Principale")); p; p = p.NextSibling())
        for (XmlNode s = p.GetChildWithTag(QStringLiteral("Sezione")); s; s = s.NextSibling())
            for (XmlNode c = s.GetChildWithTag(QStringLiteral("Campo")); c; c = c.NextSibling()) {
                const QString codice = c.GetAttrValue(QStringLiteral("id"));
                if (!codice.endsWith(QLatin1String("_ESTERNA_VERIFICA_IGROMETRICA")))
                    continue;
                ++origini;
                EXPECT_TRUE(c.GetChildContent(QStringLiteral("Descrizione")).startsWith(QStringLiteral("Origine")))
                    << codice.toStdString();
            }
    EXPECT_EQ(origini, 2);
}

// The two materials lists, merged from their installed models: the heading
// ruled with the thin line of every other table (15 twips, one pixel), never
// a band as tall as a row; each material on its row.
TEST(ModelliInstallati, ElenchiDeiMaterialiConLIntestazioneRigata)
{
    const QString archivio = QStringLiteral(
        "<%1><Materiali id=\"Z1\"><Descrizione>Zeta</Descrizione><Massa_Volumica>1800</Massa_Volumica></Materiali>"
        "<Materiali id=\"A1\"><Descrizione>Alfa</Descrizione><Massa_Volumica>1200.5</Massa_Volumica></Materiali></%1>");
    struct Caso
    {
        const QString& modello;
        XmlNode ContestoApplicazione::*documento;
        const char* radice;
    };
    const Caso casi[] = {{Stampe::UtilMaterialiUtente, &ContestoApplicazione::DocMaterialiUtente, "Materiali_Utente"},
                         {Stampe::UtilMaterialiBase, &ContestoApplicazione::DocMateriali, "Materiali"}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.modello.toStdString());
        Banco b;
        XmlNode& doc = (*b.contesto).*k.documento;
        doc = XmlNode::NuovoDocumento();
        ASSERT_TRUE(doc.LoadXml(archivio.arg(QString::fromLatin1(k.radice))));
        b.Unisci(k.modello);
        int elenchi = 0;
        for (int t : b.origine.TableIds()) {
            if (b.origine.TableRowCount(t) < 3 || b.origine.TableCellText(t, 2, 1) != QLatin1String("A1"))
                continue;
            ++elenchi;
            EXPECT_EQ(b.origine.TableCellText(t, 3, 1), QStringLiteral("Z1"));
            EXPECT_EQ(b.origine.TableCellAttribute(t, 1, 1, AttributoCella::LineaSotto), 1);
        }
        EXPECT_EQ(elenchi, 1);
    }
}

namespace {

// Every figure the installed national documents take from a monthly series of
// the results, and the indices drawn from them, computed here from the series
// themselves and read back from the merged text, on a house with collectors
// for heating and hot water, a window and a floor, and `generatore` (a
// generator of the engine's variants) for heating and hot water. The series
// are in Wh; the captions say kWh (or kWh per m² of floor).
void CifreDalleSerieMensili(const QString& generatore)
{
    XmlNode progetto, risultati;
    const XmlNode varianti = report_test::CaricaFixtureMotore(QStringLiteral("impianto/varianti.xml"));
    const bool calcolato = report_test::CalcolaProgettoMotore(progetto, risultati, {}, [&](const XmlNode& p) {
        for (const QString& id : {generatore, QStringLiteral("calcolato")})
            for (XmlNode e = varianti.FirstChild(); e; e = e.NextSibling())
                if (e.GetAttrValue(QStringLiteral("id")) == id) {
                    p.RemoveChild(e.GetTag());
                    mCalcolo::CopiaNodo(e, p);
                }
        // The generator makes the hot water too.
        p.GetChildWithTag(QStringLiteral("Generatore")).UpdateChildContent(QStringLiteral("Combinato"), QStringLiteral("True"));
    });
    ASSERT_TRUE(calcolato);
    const XmlNode r = risultati.GetRoot();
    const XmlNode zona = mCalcolo::TrovaNodo(progetto, QStringLiteral("Zone"), QStringLiteral("Zona"));
    ASSERT_TRUE(mCalcolo::TrovaNodo(zona, QStringLiteral("Involucro"), QStringLiteral("Trasparenti")).FirstChild());
    ASSERT_TRUE(mCalcolo::TrovaNodo(zona, QStringLiteral("Involucro"), QStringLiteral("Pavimenti")).FirstChild());

    const XmlNode solare = mCalcolo::TrovaNodo(r, QStringLiteral("Gruppo_Termico"), QStringLiteral("Solare_Termico"));
    const double solareH = kWh(solare.GetChildWithTag(QStringLiteral("QsolOutH")));
    const double solareW = kWh(solare.GetChildWithTag(QStringLiteral("QsolOutW")));
    ASSERT_GT(solareH, 1.0);
    ASSERT_GT(solareW, 1.0);
    const XmlNode primaria = r.GetChildWithTag(QStringLiteral("Fabbisogno_Energia_Primaria"));
    const double qpi = kWh(primaria.GetChildWithTag(QStringLiteral("QHc"))) + kWh(primaria.GetChildWithTag(QStringLiteral("QpHaux")));
    double qhi = 0;
    const XmlNode utile = r.GetChildWithTag(QStringLiteral("Energia_Termica_Utile_Effettiva"));
    for (XmlNode z = utile.FirstChild(); z; z = z.NextSibling())
        qhi += kWh(mCalcolo::TrovaNodo(z, QStringLiteral("Riscaldamento"), QStringLiteral("Qh")));
    // The floor area the indices are per, from the results' own dimensions.
    const double su = mCalcolo::TrovaNodo(r, QStringLiteral("Dati_Dimensionali"), QStringLiteral("Impianto"))
                          .GetChildContent(QStringLiteral("Suh"))
                          .toDouble();
    ASSERT_GT(su, 0);

    Banco b;
    b.contesto->DocProgetto = progetto;
    b.contesto->DocRisultati = risultati;
    b.contesto->DocZone = XmlNode::NuovoDocumento();
    ASSERT_TRUE(b.contesto->DocZone.LoadXml(progetto.GetChildWithTag(QStringLiteral("Zone")).GetXml()));
    // A printed number, read back from the form the documents use.
    const auto letto = [](const QString& testo) {
        QString t = testo.trimmed();
        t.remove(QLocale().groupSeparator());
        t.replace(QLocale().decimalPoint(), QStringLiteral("."));
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? v : std::nan("");
    };
    // The cell of the row opened by `riga` in a table of `colonne` columns.
    const auto cella = [&](int colonne, const QString& riga, int colonna) {
        for (int t : b.origine.TableIds())
            for (int i = 1; b.origine.TableColumnCount(t) == colonne && i <= b.origine.TableRowCount(t); ++i)
                if (b.origine.TableCellText(t, i, 1) == riga)
                    return b.origine.TableCellText(t, i, colonna);
        return QStringLiteral("(manca %1)").arg(riga);
    };
    const auto confronta = [&](const QString& stampato, double atteso, double tolleranza, const char* cosa) {
        EXPECT_NEAR(letto(stampato), atteso, tolleranza) << cosa << ": " << stampato.toStdString();
    };
    const auto coppia = [&](const QString& didascalia) { return cella(2, didascalia, 2); };

    // Figures printed with three decimals, the yearly energy with two.
    b.Unisci(QStringLiteral("DPR59_09_ACE"));
    confronta(cella(5, QStringLiteral("Riscaldamento"), 5), solareH / su, 0.0006, "energia solare per riscaldamento");
    confronta(cella(5, QStringLiteral("Acqua calda sanitaria"), 5), solareW / su, 0.0006, "energia solare per acs");
    confronta(coppia(QStringLiteral("Indice di prestazione per il riscaldamento EPi [kWh/(m²·a)]")), qpi / su, 0.0006, "EPi");
    // EPi,invol: the useful heating need over the floor area.
    confronta(cella(5, QStringLiteral("Riscaldamento"), 2).remove(QStringLiteral("EPi,invol")), qhi / su, 0.0006, "EPi,invol");

    b.Unisci(QStringLiteral("Relazione_Tecnica_L10_91"));
    confronta(coppia(QStringLiteral("Energia per acqua calda sanitaria da fonti rinnovabili [kWh/anno]")), solareW, 0.006,
              "energia per acs da fonti rinnovabili");
    confronta(coppia(QStringLiteral("Fabbisogno di energia termica utile QH,nd [kWh]")), qhi, 0.0006, "QH,nd");
    confronta(coppia(QStringLiteral("Fabbisogno di energia primaria QP,H [kWh]")), qpi, 0.0006, "QP,H");
    confronta(cella(4, QStringLiteral("EPi [kWh/(m²·a)]"), 2), qpi / su, 0.0006, "EPi della relazione");

    b.Unisci(QStringLiteral("Util-Indicatori di prestazione energetica di impianto"));
    confronta(coppia(QStringLiteral("Fabbisogno annuo di energia termica per riscaldamento QH,nd [kWh]")), qhi, 0.0006,
              "QH,nd degli indicatori");
    confronta(coppia(QStringLiteral("Fabbisogno annuo di energia primaria per riscaldamento QP,H [kWh]")), qpi, 0.0006,
              "QP,H degli indicatori");
    confronta(coppia(QStringLiteral("EPi [kWh/(m²·a)]")), qpi / su, 0.0006, "EPi degli indicatori");

    // A seasonal efficiency above 100 % carries its note in every document
    // that prints it.
    const double etagms = mCalcolo::TrovaNodo(r, QStringLiteral("EP"), QStringLiteral("Edificio"), QStringLiteral("Riscaldamento"))
                              .GetChildContent(QStringLiteral("Etagms"))
                              .toDouble();
    ASSERT_GT(etagms, 0.0);
    for (const char* modello : {"DPR59_09_ACE", "Relazione_Tecnica_L10_91", "Util-Indicatori di prestazione energetica di impianto"}) {
        b.Unisci(QString::fromLatin1(modello));
        EXPECT_EQ(b.origine.Text().contains(QStringLiteral("supera il 100 %")), etagms > 1.0) << modello << " " << etagms;
    }

    // With BRX_PDF_DOCUMENTI set, the certificate and the report are
    // written there to be looked at.
    const QString cartella = qEnvironmentVariable("BRX_PDF_DOCUMENTI");
    if (cartella.isEmpty())
        return;
    QString errore;
    for (const char* modello : {"DPR59_09_ACE", "Relazione_Tecnica_L10_91"}) {
        b.Unisci(QString::fromLatin1(modello));
        EXPECT_TRUE(ScriviPdf(b.origine,
                              QDir(cartella).filePath(QStringLiteral("%1_%2.pdf").arg(generatore, QLatin1String(modello))),
                              errore))
            << errore.toStdString();
    }
}

} // namespace

TEST(ModelliInstallati, CifreDalleSerieMensiliNellaLoroUnita)
{
    // A heat pump, then a condensing boiler, for heating and hot water.
    for (const char* generatore : {"pompa_di_calore", "analitico"}) {
        SCOPED_TRACE(generatore);
        CifreDalleSerieMensili(QString::fromLatin1(generatore));
    }
}

namespace {

// Every figure that the installed models offered under `procedura` take from
// the calculation's energy series, and the indices drawn from them, on a
// house with a heat pump and collectors for heating and hot water, a window
// and a floor: computed here from the series themselves (kept in Wh) and
// compared, field by field, with what each model prints for the building.
// Returns how many times each code was seen printed.
QHash<QString, int> CifreDiOgniModello(const QString& procedura)
{
    QHash<QString, int> visti;
    XmlNode progetto, risultati;
    const XmlNode varianti = report_test::CaricaFixtureMotore(QStringLiteral("impianto/varianti.xml"));
    const bool calcolato = report_test::CalcolaProgettoMotore(progetto, risultati, procedura, [&](const XmlNode& p) {
        for (const QString& id : {QStringLiteral("pompa_di_calore"), QStringLiteral("calcolato")})
            for (XmlNode e = varianti.FirstChild(); e; e = e.NextSibling())
                if (e.GetAttrValue(QStringLiteral("id")) == id) {
                    p.RemoveChild(e.GetTag());
                    mCalcolo::CopiaNodo(e, p);
                }
        p.GetChildWithTag(QStringLiteral("Generatore")).UpdateChildContent(QStringLiteral("Combinato"), QStringLiteral("True"));
    });
    EXPECT_TRUE(calcolato);
    if (!calcolato)
        return visti;
    const XmlNode r = risultati.GetRoot();
    const XmlNode zona = mCalcolo::TrovaNodo(progetto, QStringLiteral("Zone"), QStringLiteral("Zona"));
    EXPECT_TRUE(mCalcolo::TrovaNodo(zona, QStringLiteral("Involucro"), QStringLiteral("Trasparenti")).FirstChild());
    EXPECT_TRUE(mCalcolo::TrovaNodo(zona, QStringLiteral("Involucro"), QStringLiteral("Pavimenti")).FirstChild());

    const XmlNode solare = mCalcolo::TrovaNodo(r, QStringLiteral("Gruppo_Termico"), QStringLiteral("Solare_Termico"));
    const double solareH = kWh(solare.GetChildWithTag(QStringLiteral("QsolOutH")));
    const double solareW = kWh(solare.GetChildWithTag(QStringLiteral("QsolOutW")));
    EXPECT_GT(solareH, 1.0);
    EXPECT_GT(solareW, 1.0);
    const XmlNode primaria = r.GetChildWithTag(QStringLiteral("Fabbisogno_Energia_Primaria"));
    // Primary energy for heating and for hot water, thermal needs.
    const double qpi = kWh(primaria.GetChildWithTag(QStringLiteral("QHc"))) + kWh(primaria.GetChildWithTag(QStringLiteral("QpHaux")));
    const double qpacs = kWh(primaria.GetChildWithTag(QStringLiteral("QWc"))) + kWh(primaria.GetChildWithTag(QStringLiteral("QpWaux")));
    double qhi = 0;
    const XmlNode utile = r.GetChildWithTag(QStringLiteral("Energia_Termica_Utile_Effettiva"));
    for (XmlNode z = utile.FirstChild(); z; z = z.NextSibling())
        qhi += kWh(mCalcolo::TrovaNodo(z, QStringLiteral("Riscaldamento"), QStringLiteral("Qh")));
    const double qpw = kWh(mCalcolo::TrovaNodo(r, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Edificio"),
                                               QStringLiteral("QpW")));
    const double qc = kWh(mCalcolo::TrovaNodo(r, QStringLiteral("Fabbisogno_Termico"), QStringLiteral("Raffrescamento"),
                                              QStringLiteral("Qc")));
    EXPECT_GT(qhi, 1.0);
    EXPECT_GT(qpi, 1.0);
    EXPECT_GT(qpw, 1.0);
    EXPECT_GT(qpacs, 1.0);
    // The partial seasonal efficiencies of heating, from the zones' useful
    // energy and the distribution's: emission (with the auxiliaries'
    // electricity as primary energy, fpel in tep/MWh, 11.86 MWh per tep),
    // control and distribution.
    double q1h = 0, qle = 0, qauxe = 0, qauxelrh = 0, qlrg = 0, qhr = 0;
    for (XmlNode z = utile.FirstChild(); z; z = z.NextSibling()) {
        const XmlNode h = z.GetChildWithTag(QStringLiteral("Riscaldamento"));
        q1h += kWh(h.GetChildWithTag(QStringLiteral("Q1h")));
        qle += kWh(h.GetChildWithTag(QStringLiteral("Qle")));
        qauxe += kWh(h.GetChildWithTag(QStringLiteral("Qauxe")));
        qauxelrh += kWh(h.GetChildWithTag(QStringLiteral("Qauxelrh")));
        qlrg += kWh(h.GetChildWithTag(QStringLiteral("Qlrg")));
        qhr += kWh(h.GetChildWithTag(QStringLiteral("Qhr")));
    }
    const double fpel = [&] {
        const double f = mCalcolo::TrovaNodo(progetto, QStringLiteral("Edificio")).GetChildContent(QStringLiteral("fpel")).toDouble();
        return f > 0 ? f : 0.187;
    }();
    const double primariaElettrica = fpel * 11.86;
    const double bilancio = qle + q1h - qauxelrh;
    const double etae = q1h / (bilancio + qauxe * primariaElettrica);
    const double etac = bilancio / (bilancio + qlrg);
    const XmlNode distribuzione = mCalcolo::TrovaNodo(r, QStringLiteral("Fabbisogno_Termico"), QStringLiteral("Riscaldamento"));
    const double etad = qhr / (kWh(distribuzione.GetChildWithTag(QStringLiteral("Qgnout")))
                               + kWh(distribuzione.GetChildWithTag(QStringLiteral("Qauxd"))) * primariaElettrica);
    EXPECT_GT(etae * etac * etad, 0.1);
    // The building's gross volume and degree days, as the project holds them.
    double volume = 0;
    for (XmlNode z = progetto.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); z; z = z.NextSibling())
        volume += mCalcolo::TrovaNodo(z, QStringLiteral("Dati_Generali")).GetChildContent(QStringLiteral("Volume_Lordo")).toDouble();
    const double gg = mCalcolo::TrovaNodo(progetto, QStringLiteral("Dati_Climatici")).GetChildContent(QStringLiteral("Gradi_Giorno")).toDouble();
    EXPECT_GT(volume * gg, 0);
    // The floor area the indices are per (a dwelling), from the results' own dimensions.
    const double su = mCalcolo::TrovaNodo(r, QStringLiteral("Dati_Dimensionali"), QStringLiteral("Impianto"))
                          .GetChildContent(QStringLiteral("Suh"))
                          .toDouble();
    EXPECT_GT(su, 0);
    if (!(su > 0))
        return visti;

    // Code -> the figure and how many of the engine's 4-decimal roundings
    // stand between the series and the printed figure (each 0.00005 at
    // most; a per-cent figure is the ratio times 100).
    struct Atteso
    {
        double valore;
        double arrotondamenti = 1.0;
    };
    QHash<QString, Atteso> attesi = {
        {QStringLiteral("QHND"), {qhi}},
        {QStringLiteral("QPH"), {qpi}},
        {QStringLiteral("QPW"), {qpw}},
        {QStringLiteral("QHW"), {qpacs}},
        {QStringLiteral("QCND"), {qc}},
        {QStringLiteral("EPI"), {qpi / su}},
        {QStringLiteral("EPACS"), {qpacs / su}},
        // Heating and hot water make the global index in this project.
        {QStringLiteral("EPGL"), {qpi / su + qpacs / su, 3.0}},
        {QStringLiteral("EPI_INVOL"), {qhi / su, 2.0}},
        {QStringLiteral("NGMS"), {qhi / qpi * 100.0, 100.0}},
        {QStringLiteral("NGMS_ACS"), {qpw / qpacs * 100.0, 300.0}},
        {QStringLiteral("RENDIMENTO_MEDIO_STAGIONALE_IMPIANTO"), {qhi / qpi * 100.0, 200.0}}, // two decimals shown with three
        {QStringLiteral("NE"), {etae * 100.0, 100.0}},
        {QStringLiteral("NC"), {etac * 100.0, 100.0}},
        {QStringLiteral("ND"), {etad * 100.0, 100.0}},
        // The generation figure: the global efficiency over the other three.
        {QStringLiteral("NP"), {qhi / qpi / (etae * etac * etad) * 100.0, 800.0}},
        // The summer envelope index: the cooling need per m².
        {QStringLiteral("EPE_INVOL"), {qc / su, 2.0}},
        {QStringLiteral("EPE_INVOL_DPR59_ART4"), {qc / su, 2.0}},
        // Primary energy for heating per degree day and m³, in kJ.
        {QStringLiteral("FEN"), {qpi * 1000.0 * 3.6 / (gg * volume), 1.0}},
        {QStringLiteral("RISCALDAMENTO_FONTI_RINNOVABILI"), {solareH / su, 0.0}},
        {QStringLiteral("ACS_FONTI_RINNOVABILI"), {solareW / su, 0.0}},
    };
    // Under Emilia-Romagna the report's renewables table is the one typed on
    // its page (here none); elsewhere it takes the collectors' yield.
    if (procedura != QLatin1String("3"))
        attesi.insert(QStringLiteral("ENERGIA_PER_ACS_DA_FER"), {solareW, 0.0});
    // The Piemonte design figures of heating.
    if (procedura == QLatin1String("4")) {
        attesi.insert(QStringLiteral("EPH"), {qhi / su, 2.0});
        attesi.insert(QStringLiteral("EPI_R"), {qpi / su});
    }

    Banco b;
    b.contesto->CodiceProcedura = procedura;
    b.contesto->DocProgetto = progetto;
    b.contesto->DocRisultati = risultati;
    b.contesto->DocZone = XmlNode::NuovoDocumento();
    EXPECT_TRUE(b.contesto->DocZone.LoadXml(progetto.GetChildWithTag(QStringLiteral("Zone")).GetXml()));
    // A printed number read back: its value and its decimals.
    const auto letto = [](const QString& testo, int& decimali) {
        QString t = testo.trimmed();
        t.remove(QLocale().groupSeparator());
        const qsizetype virgola = t.indexOf(QLocale().decimalPoint());
        decimali = virgola < 0 ? 0 : int(t.size() - virgola - 1);
        t.replace(QLocale().decimalPoint(), QStringLiteral("."));
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? v : std::nan("");
    };
    const QStringList modelli = QDir(kModelli).entryList({QStringLiteral("*") + Stampe::EstensioneModello}, QDir::Files, QDir::Name);
    EXPECT_GT(modelli.size(), 10);
    for (const QString& file : modelli) {
        const QString modello = QFileInfo(file).completeBaseName();
        if (mVerificaLimiti::ModelloRifiutato(procedura, modello))
            continue;
        SCOPED_TRACE(modello.toStdString());
        b.Unisci(modello);
        for (const CampoDocumento& c : CampiDalTesto(b.origine)) {
            const QString codice = CodiceDi(c.dati);
            const auto a = attesi.constFind(codice);
            if (a == attesi.cend())
                continue;
            ++visti[codice];
            int decimali = 0;
            const double stampato = letto(c.testo, decimali);
            const double tolleranza = 0.5 * std::pow(10.0, -decimali) + a->arrotondamenti * 0.00005 + 1e-9;
            EXPECT_NEAR(stampato, a->valore, tolleranza) << codice.toStdString() << ": " << c.testo.toStdString();
        }
    }
    return visti;
}

} // namespace

// Every installed model, under every procedure it is offered in (national,
// Lombardy, Emilia-Romagna, Piemonte): each figure it prints from the energy
// series, in its caption's unit. The collectors' yield, kept in Wh, prints in
// kWh wherever it is printed.
TEST(ModelliInstallati, OgniCifraDiOgniModelloDalleSerie)
{
    struct Caso
    {
        const char* procedura;
        QStringList stampati; // codes some model of the procedure prints
    };
    const QStringList comuni = {"QHND", "QPH", "QPW", "QHW", "EPI", "EPACS", "EPGL", "NGMS", "NGMS_ACS", "NE", "NC", "ND", "NP"};
    const QStringList certificati = {"EPI_INVOL", "EPE_INVOL", "RENDIMENTO_MEDIO_STAGIONALE_IMPIANTO"};
    const QStringList solari = {"RISCALDAMENTO_FONTI_RINNOVABILI", "ACS_FONTI_RINNOVABILI", "ENERGIA_PER_ACS_DA_FER"};
    const Caso casi[] = {
        // The national certificates and report.
        {"1", comuni + certificati + solari + QStringList{"FEN", "EPE_INVOL_DPR59_ART4"}},
        // Lombardy: the certificate is the regional registry's, the report the national one.
        {"2", comuni + QStringList{"ENERGIA_PER_ACS_DA_FER", "FEN", "EPE_INVOL_DPR59_ART4"}},
        // Emilia-Romagna: its own report and certificates.
        {"3", comuni + QStringList{"QCND"}},
        // Piemonte: its certificate, the national qualification and report.
        {"4", comuni + certificati + solari + QStringList{"QCND", "EPH", "EPI_R", "FEN"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string("procedura ") + c.procedura);
        const QHash<QString, int> visti = CifreDiOgniModello(QString::fromLatin1(c.procedura));
        for (const QString& codice : c.stampati)
            EXPECT_GT(visti.value(codice), 0) << codice.toStdString();
    }
}

namespace {

// The renewable shares the installed documents print, on the engine's house
// with a boiler, collectors, a heat pump or a heat-pump water heater: the
// collectors' yearly yield where they give one, "non calcolato" where only a
// heat pump makes the service (its ambient heat is not counted), 0 where the
// service has no renewable source.
struct ImpiantoRinnovabili
{
    const char* nome;
    QStringList varianti;   // of the engine's variants fixture
    bool acsDaPompaDedicata; // a heat pump of its own for the hot water
};

const ImpiantoRinnovabili kImpiantiRinnovabili[] = {
    {"caldaia combinata", {}, false},
    {"caldaia combinata e solare termico", {QStringLiteral("calcolato")}, false},
    {"pompa di calore combinata", {QStringLiteral("pompa_di_calore")}, false},
    {"pompa di calore combinata e solare termico", {QStringLiteral("pompa_di_calore"), QStringLiteral("calcolato")}, false},
    {"caldaia e scaldacqua a pompa di calore", {}, true},
};

// With BRX_PDF_DOCUMENTI set, the merged document is written there as
// `nome`.pdf (blanks as "_"), to be looked at.
void PdfDaGuardare(DocumentoTestoRicco& documento, QString nome)
{
    const QString cartella = qEnvironmentVariable("BRX_PDF_DOCUMENTI");
    if (cartella.isEmpty())
        return;
    QString errore;
    EXPECT_TRUE(ScriviPdf(documento, QDir(cartella).filePath(nome.replace(u' ', u'_') + QStringLiteral(".pdf")), errore))
        << errore.toStdString();
}

// The codes of the renewable shares the program computes.
const char* const kCodiciRinnovabili[] = {"RISCALDAMENTO_FONTI_RINNOVABILI", "ACS_FONTI_RINNOVABILI",
                                          "ENERGIA_PER_ACS_DA_FER"};

} // namespace

TEST(ModelliInstallati, QuoteRinnovabiliCalcolateONonCalcolate)
{
    // Every installed model that prints one of the shares.
    QStringList modelli;
    for (const QString& file : QDir(kModelli).entryList({QStringLiteral("*.txw")}, QDir::Files)) {
        QFile f(QDir(kModelli).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray testo = f.readAll();
        for (const char* codice : kCodiciRinnovabili)
            if (testo.contains(QByteArray(QByteArray("\xc2\xab") + codice + "\xc2\xbb")) && !modelli.contains(QFileInfo(file).completeBaseName()))
                modelli << QFileInfo(file).completeBaseName();
    }
    ASSERT_GE(modelli.size(), 3) << modelli.join(u' ').toStdString();
    const XmlNode varianti = report_test::CaricaFixtureMotore(QStringLiteral("impianto/varianti.xml"));
    const QString pompa = QStringLiteral("pompa_di_calore");
    for (const ImpiantoRinnovabili& impianto : kImpiantiRinnovabili) {
        SCOPED_TRACE(impianto.nome);
        XmlNode progetto, risultati;
        const bool calcolato = report_test::CalcolaProgettoMotore(progetto, risultati, {}, [&](const XmlNode& p) {
            for (const QString& id : impianto.varianti)
                for (XmlNode e = varianti.FirstChild(); e; e = e.NextSibling())
                    if (e.GetAttrValue(QStringLiteral("id")) == id) {
                        p.RemoveChild(e.GetTag());
                        mCalcolo::CopiaNodo(e, p);
                    }
            const XmlNode g = p.GetChildWithTag(QStringLiteral("Generatore"));
            g.UpdateChildContent(QStringLiteral("Combinato"), impianto.acsDaPompaDedicata ? QStringLiteral("False")
                                                                                          : QStringLiteral("True"));
            if (impianto.acsDaPompaDedicata) {
                // The variant's heat pump, with a COP of 2,8, as the hot water's own generator.
                g.UpdateChildContent(QStringLiteral("Generatore_Dedicato_Acs"), QStringLiteral("True"));
                g.RemoveChild(QStringLiteral("Acqua_Calda_Sanitaria"));
                for (XmlNode e = varianti.FirstChild(); e; e = e.NextSibling())
                    if (e.GetAttrValue(QStringLiteral("id")) == pompa) {
                        const XmlNode acs = e.GetChildWithTag(QStringLiteral("Riscaldamento")).Clone();
                        acs.SetTag(QStringLiteral("Acqua_Calda_Sanitaria"));
                        mCalcolo::TrovaNodo(acs, QStringLiteral("Pdc_Uni_10348"))
                            .UpdateChildContent(QStringLiteral("Cop"), QStringLiteral("2.800"));
                        ASSERT_TRUE(g.AddChildTree(acs));
                    }
            }
        });
        ASSERT_TRUE(calcolato);
        const XmlNode r = risultati.GetRoot();
        const XmlNode solare = mCalcolo::TrovaNodo(r, QStringLiteral("Gruppo_Termico"), QStringLiteral("Solare_Termico"));
        const double solareH = kWh(solare.GetChildWithTag(QStringLiteral("QsolOutH")));
        const double solareW = kWh(solare.GetChildWithTag(QStringLiteral("QsolOutW")));
        const double su = mCalcolo::TrovaNodo(r, QStringLiteral("EP"), QStringLiteral("Edificio"), QStringLiteral("Riscaldamento"))
                              .GetChildContent(QStringLiteral("Superficie_Utile"))
                              .toDouble();
        ASSERT_GT(su, 0);
        const bool pompaRiscaldamento = impianto.varianti.contains(pompa);
        const bool pompaAcs = pompaRiscaldamento || impianto.acsDaPompaDedicata;
        // The ambient heat is not counted: said with why, never 0.
        const QString nonCalcolato =
            QStringLiteral("non calcolato (il calcolo non conta l'energia rinnovabile della pompa di calore)");
        const auto quota = [&](double annuo, bool pompaDiCalore, double misura, int decimali) {
            if (annuo > 0)
                return QLocale().toString(annuo / misura, 'f', decimali).remove(QLocale().groupSeparator());
            return pompaDiCalore ? nonCalcolato : QLocale().toString(0.0, 'f', decimali);
        };
        const QHash<QString, QString> attese{
            {QStringLiteral("RISCALDAMENTO_FONTI_RINNOVABILI"), quota(solareH, pompaRiscaldamento, su, 3)},
            {QStringLiteral("ACS_FONTI_RINNOVABILI"), quota(solareW, pompaAcs, su, 3)},
            {QStringLiteral("ENERGIA_PER_ACS_DA_FER"), quota(solareW, pompaAcs, 1.0, 2)},
        };
        // The report's hot-water figure is the collectors' alone: the sources
        // beside it name them, and a heat pump's share as not calculated.
        const QString fontiAcs = solareW > 0
            ? QStringLiteral("Collettori solari termici") + (pompaAcs ? QStringLiteral("; Pompa di calore: non calcolato") : QString())
            : pompaAcs ? QStringLiteral("Pompa di calore")
                       : QString();
        // The project's solar plant does give some, the others none.
        EXPECT_EQ(solareH > 0 && solareW > 0, impianto.varianti.contains(QStringLiteral("calcolato")));

        Banco b;
        b.contesto->DocProgetto = progetto;
        b.contesto->DocRisultati = risultati;
        b.contesto->DocZone = progetto.GetChildWithTag(QStringLiteral("Zone"));
        for (const QString& modello : modelli) {
            SCOPED_TRACE(modello.toStdString());
            b.Unisci(modello);
            const QString testo = b.origine.Text();
            QFile f(QDir(kModelli).filePath(modello + QStringLiteral(".txw")));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray sorgente = f.readAll();
            for (const char* codice : kCodiciRinnovabili) {
                if (!sorgente.contains(QByteArray(QByteArray("\xc2\xab") + codice + "\xc2\xbb")))
                    continue;
                const QString atteso = attese.value(QString::fromLatin1(codice));
                EXPECT_EQ(b.Valore(QString::fromLatin1(codice)), atteso) << codice;
                EXPECT_TRUE(testo.contains(atteso)) << codice << " " << atteso.toStdString();
            }
            if (modello == QLatin1String("Relazione_Tecnica_L10_91")) {
                EXPECT_EQ(b.Valore(QStringLiteral("FER_ACS")), fontiAcs);
                EXPECT_TRUE(testo.contains(fontiAcs));
            }
            // The zone's certificate: the house's one zone takes 1000 ‰ of
            // the building's needs, so the whole yield over its own area.
            if (modello == QLatin1String("DPR59_09_ACE")) {
                const QString zona = QStringLiteral("Appartamento");
                const XmlNode ep = r.GetChildWithTag(QStringLiteral("EP"));
                const double suZona = mCalcolo::TrovaNodo(ep.SearchForAttribute(XmlNode(), QStringLiteral("Zona"),
                                                                                QStringLiteral("id"), zona),
                                                          QStringLiteral("Riscaldamento"))
                                          .GetChildContent(QStringLiteral("Superficie_Utile"))
                                          .toDouble();
                ASSERT_GT(suZona, 0);
                b.Unisci(modello, zona);
                const XmlNode d = XmlNode::NuovoDocumento(QStringLiteral("Report_Data"));
                b.campi->Valori().CompilaReportData(d, zona);
                EXPECT_EQ(d.GetChildContent(QStringLiteral("ACS_FONTI_RINNOVABILI")), quota(solareW, pompaAcs, suZona, 3));
                EXPECT_EQ(d.GetChildContent(QStringLiteral("RISCALDAMENTO_FONTI_RINNOVABILI")),
                          quota(solareH, pompaRiscaldamento, suZona, 3));
                PdfDaGuardare(b.origine, QStringLiteral("%1_%2_zona").arg(QString::fromUtf8(impianto.nome), modello));
            }
            PdfDaGuardare(b.origine, QStringLiteral("%1_%2").arg(QString::fromUtf8(impianto.nome), modello));
        }
        // The report's generators: the COP of the heat pump that is there,
        // and how the hot water is made.
        const QString cop = pompaRiscaldamento             ? QLocale().toString(3.2, 'f', 3)
                            : impianto.acsDaPompaDedicata ? QLocale().toString(2.8, 'f', 3)
                                                          : QStringLiteral("---");
        EXPECT_EQ(b.Valore(QStringLiteral("COP_POMPA_CALORE")), cop);
        EXPECT_EQ(b.Valore(QStringLiteral("CK_IMP_COMBINATO")),
                  impianto.acsDaPompaDedicata ? QStringLiteral("False") : QStringLiteral("True"));
        EXPECT_EQ(b.Valore(QStringLiteral("CK_IMP_SOLO_ACS")),
                  impianto.acsDaPompaDedicata ? QStringLiteral("True") : QStringLiteral("False"));
    }
}

// The Law 10/91 report's generator section of a boiler calculated by the
// Directive with a generator of its own for the hot water: the useful
// efficiencies its page holds at full and at intermediate (30 %) load, the
// dedicated plant ticked, the water heater's COP.
TEST(ModelliInstallati, RelazioneConIRendimentiDelGeneratoreADirettiva)
{
    const XmlNode progetto = report_test::CaricaFixtureMotore(QStringLiteral("indici/progetto_calcolo.xml"));
    const XmlNode varianti = report_test::CaricaFixtureMotore(QStringLiteral("impianto/varianti.xml"));
    for (XmlNode e = varianti.FirstChild(); e; e = e.NextSibling())
        if (e.GetAttrValue(QStringLiteral("id")) == QLatin1String("direttiva")) {
            progetto.RemoveChild(e.GetTag());
            mCalcolo::CopiaNodo(e, progetto);
        }
    const XmlNode direttiva = mCalcolo::TrovaNodo(progetto, QStringLiteral("Generatore"), QStringLiteral("Riscaldamento"),
                                                  QStringLiteral("Calcolo_Direttiva"));
    ASSERT_TRUE(direttiva);
    const auto cifra = [](const QString& testo) {
        return QLocale().toString(testo.toDouble(), 'f', 2).remove(QLocale().groupSeparator());
    };
    Banco b;
    b.contesto->DocProgetto = progetto;
    b.contesto->DocZone = progetto.GetChildWithTag(QStringLiteral("Zone"));
    b.Unisci(QStringLiteral("Relazione_Tecnica_L10_91"));
    EXPECT_EQ(b.Valore(QStringLiteral("ETA_PN_100")), cifra(direttiva.GetChildContent(QStringLiteral("Rendimento_Pn"))));
    EXPECT_EQ(b.Valore(QStringLiteral("ETA_PN_30")),
              cifra(direttiva.GetChildContent(QStringLiteral("Rendimento_Potenza_Intermedia"))));
    EXPECT_EQ(b.Valore(QStringLiteral("CK_IMP_COMBINATO")), QStringLiteral("False"));
    EXPECT_EQ(b.Valore(QStringLiteral("CK_IMP_SOLO_ACS")), QStringLiteral("True"));
    // The hot water's heat pump is the project's one heat pump.
    const QString cop = mCalcolo::TrovaNodo(progetto, QStringLiteral("Generatore"), QStringLiteral("Acqua_Calda_Sanitaria"),
                                            QStringLiteral("Pdc_Uni_10348"))
                            .GetChildContent(QStringLiteral("Cop"));
    ASSERT_FALSE(cop.isEmpty());
    EXPECT_EQ(b.Valore(QStringLiteral("COP_POMPA_CALORE")), QLocale().toString(cop.toDouble(), 'f', 3));
    // Nothing of the section left to fill but what no page holds.
    for (const QString& avviso : b.Avvisi())
        for (const char* campo : {"Rendimento termico utile al 100% Pn", "Rendimento termico utile al 30% Pn",
                                  "Impianto combinato", "Impianto dedicato"})
            EXPECT_FALSE(avviso.contains(QLatin1String(campo))) << avviso.toStdString();
}

// What the generator pages hold prints in the Law 10/91 report's generator
// section, for each kind of heating generator: whether the boiler condenses,
// the design flow and return temperatures (typed here as 55/45 °C) and the
// outdoor compensation of a boiler whose water temperatures the standard
// computes, and the power of every generator, the hot water's own named; what
// a generator's page does not hold is left for the consultant and named so.
TEST(ModelliInstallati, DatiDelGeneratoreNellaRelazione)
{
    const XmlNode varianti = report_test::CaricaFixtureMotore(QStringLiteral("impianto/varianti.xml"));
    const auto numero = [](double v) { return QLocale().toString(v, 'f', 2).remove(QLocale().groupSeparator()); };
    struct Caso
    {
        const char* variante;   // none: the fixture's two-star boiler (precalculated efficiencies)
        const char* condensa;   // as the generator page says it
        bool temperature;       // design temperatures and compensation on its page
        double pn, pnAcs;       // kW as typed (0: no dedicated hot-water generator)
    };
    const Caso casi[] = {{"", "No", false, 24.0, 0.0},
                         {"direttiva", "Sì", true, 24.0, 1.9},
                         {"analitico", "Sì", true, 24.0, 0.0},
                         {"pompa_di_calore", "", false, 8.0, 0.0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.variante);
        const XmlNode progetto = report_test::CaricaFixtureMotore(QStringLiteral("indici/progetto_calcolo.xml"));
        for (XmlNode e = varianti.FirstChild(); e; e = e.NextSibling())
            if (e.GetAttrValue(QStringLiteral("id")) == QLatin1String(c.variante)) {
                progetto.RemoveChild(e.GetTag());
                mCalcolo::CopiaNodo(e, progetto);
            }
        // The design temperatures typed on the page: 55 °C flow, 45 °C return.
        const XmlNode acqua = progetto.SearchForTag(XmlNode(), QStringLiteral("Temperature_Acqua"));
        if (acqua) {
            acqua.UpdateChildContent(QStringLiteral("Temperatura_Mandata_Progetto"), QStringLiteral("55"));
            acqua.UpdateChildContent(QStringLiteral("Temperatura_Ritorno_Progetto"), QStringLiteral("45"));
        }
        Banco b;
        b.contesto->DocProgetto = progetto;
        b.contesto->DocZone = progetto.GetChildWithTag(QStringLiteral("Zone"));
        b.Unisci(QStringLiteral("Relazione_Tecnica_L10_91"));
        const QString pn = c.pnAcs > 0 ? numero(c.pn) + QStringLiteral(" (riscaldamento); ") + numero(c.pnAcs)
                                             + QStringLiteral(" (acqua calda sanitaria)")
                                       : numero(c.pn);
        EXPECT_EQ(b.Valore(QStringLiteral("VALORE_NOM_POT")), pn);
        for (const char* codice : {"ETA_PN_100_COND", "ETA_PN_30_COND"})
            EXPECT_EQ(b.Valore(QString::fromLatin1(codice)), QString::fromUtf8(c.condensa)) << codice;
        EXPECT_EQ(b.Valore(QStringLiteral("TEMP_MANDATA_100")), c.temperature ? numero(55) : QString());
        EXPECT_EQ(b.Valore(QStringLiteral("TEMP_RITORNO_100")), c.temperature ? numero(45) : QString());
        EXPECT_EQ(b.Valore(QStringLiteral("SISTEMA_TERMOREG_CT")),
                  c.temperature ? QStringLiteral("Regolazione in base alla temperatura esterna") : QString());
        // What is printed is not named; what is empty is, to be written in the document.
        QString elenco;
        for (const QString& m : b.Avvisi())
            if (m.contains(QStringLiteral("campi non compilati")))
                elenco = m;
        const struct
        {
            const char* campo;
            bool stampato;
        } nomi[] = {{"5.2 Rendimento al 100% di Pn: a condensazione", *c.condensa != 0},
                    {"5.2 Rendimento al 100% di Pn: T mandata", c.temperature},
                    {"5.3 Regolazione climatica in centrale termica", c.temperature}};
        for (const auto& n : nomi)
            EXPECT_EQ(elenco.contains(QString::fromUtf8(n.campo)), !n.stampato) << n.campo << "\n" << elenco.toStdString();
    }
}

// The services ticked under "Servizi energetici inclusi nella
// classificazione" are those the printed EPgl adds up, for the building and
// its zone, whatever services the project's pages tick (cooling included).
TEST(ModelliInstallati, ServiziSpuntatiQuelliDellEPgl)
{
    struct Caso
    {
        bool riscaldamento, raffrescamento, acs;
    };
    const Caso casi[] = {{true, true, true}, {true, true, false}, {false, true, true}, {true, false, true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.riscaldamento << c.raffrescamento << c.acs);
        XmlNode progetto, risultati;
        const auto vero = [](bool si) { return si ? QStringLiteral("True") : QStringLiteral("False"); };
        ASSERT_TRUE(report_test::CalcolaProgettoMotore(progetto, risultati, {}, [&](const XmlNode& p) {
            for (XmlNode n = p.SearchForTag(XmlNode(), QStringLiteral("Classificazione_En_Globale_Edificio")); n;
                 n = p.SearchForTag(n, QStringLiteral("Classificazione_En_Globale_Edificio"))) {
                n.UpdateChildContent(QStringLiteral("Riscaldamento"), vero(c.riscaldamento));
                n.UpdateChildContent(QStringLiteral("Raffrescamento"), vero(c.raffrescamento));
                n.UpdateChildContent(QStringLiteral("Acqua_Calda_Sanitaria"), vero(c.acs));
            }
        }));
        Banco b;
        b.contesto->DocProgetto = progetto;
        b.contesto->DocRisultati = risultati;
        b.contesto->DocZone = progetto.GetChildWithTag(QStringLiteral("Zone"));
        const XmlNode ep = risultati.GetRoot().GetChildWithTag(QStringLiteral("EP"));
        for (const QString& soggetto : {QStringLiteral("Edificio"), QStringLiteral("Appartamento")}) {
            SCOPED_TRACE(soggetto.toStdString());
            const XmlNode r = soggetto == QLatin1String("Edificio")
                                  ? ep.GetChildWithTag(soggetto)
                                  : ep.SearchForAttribute(XmlNode(), QStringLiteral("Zona"), QStringLiteral("id"), soggetto);
            ASSERT_TRUE(r);
            const auto indice = [&](const char* servizio, const char* tag) {
                return mCalcolo::TrovaNodo(r, QString::fromLatin1(servizio)).GetChildContent(QString::fromLatin1(tag)).toDouble();
            };
            const auto valore = [&](const char* codice) {
                const XmlNode d = XmlNode::NuovoDocumento(QStringLiteral("Report_Data"));
                b.campi->Valori().CompilaReportData(d, soggetto);
                return d.GetChildContent(QString::fromLatin1(codice)) == QLatin1String("True");
            };
            // EPgl from the indices of the services ticked on paper.
            double somma = 0;
            if (valore("SERVIZI_ENERGETICI_RISCALDAMENTO"))
                somma += indice("Riscaldamento", "EPi");
            if (valore("SERVIZI_ENERGETICI_RAFFRESCAMENTO"))
                somma += indice("Raffrescamento", "Epeinvol");
            if (valore("SERVIZI_ENERGETICI_ACS"))
                somma += indice("Acqua_Calda_Sanitaria", "EPacs");
            EXPECT_NEAR(somma, indice("Globale", "EPgl"), 0.001);
            // The house does have a summer need that a cooling tick would add.
            EXPECT_GT(indice("Raffrescamento", "Epeinvol"), 0.0);
        }
    }
}

namespace {

// A calculated project of one shape: the engine's house changed before the
// run, and the subjects its documents are made for.
struct FormaProgetto
{
    const char* nome;
    QStringList varianti;                        // of the engine's variants fixture
    std::function<void(const XmlNode&)> modifica;  // after the variants
    QStringList soggetti;
    const char* codice;   // a value that shows the shape was calculated as meant
    const char* valore;
};

void CopiaVarianti(const XmlNode& progetto, const QStringList& ids)
{
    const XmlNode varianti = report_test::CaricaFixtureMotore(QStringLiteral("impianto/varianti.xml"));
    for (const QString& id : ids)
        for (XmlNode e = varianti.FirstChild(); e; e = e.NextSibling())
            if (e.GetAttrValue(QStringLiteral("id")) == id) {
                progetto.RemoveChild(e.GetTag());
                mCalcolo::CopiaNodo(e, progetto);
            }
}

// The dials whose figure the subject's results hold: code, results block and
// index, whether a service tick of the page gates it, dial slot and size.
struct Quadrante
{
    const char* codice;
    const char* blocco;
    const char* indice;
    int etichetta;
    float massimo;
};
// The subject's block of the results: the building's, or its zone's.
XmlNode BloccoSoggettoRisultati(const XmlNode& ep, const QString& soggetto)
{
    return soggetto == QLatin1String("Edificio")
               ? ep.GetChildWithTag(soggetto)
               : ep.SearchForAttribute(XmlNode(), QStringLiteral("Zona"), QStringLiteral("id"), soggetto);
}

// Whether the installed model has a merge field of the code.
bool ModelloHaCampo(const QString& modello, const char* codice)
{
    QFile f(QDir(kModelli).filePath(modello + QStringLiteral(".txw")));
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(QByteArray(QByteArray("MERGEFIELD\t") + codice + "<"));
}

const Quadrante kQuadranti[] = {{"CRUSCOTTO_GLOBALE", "Globale", "EPgl", 0, 600},
                                {"CRUSCOTTO_RAFFRESCAMENTO", "Raffrescamento", "Epeinvol", 1, 300},
                                {"CRUSCOTTO_RISCALDAMENTO", "Riscaldamento", "EPi", 2, 300},
                                {"CRUSCOTTO_ACS", "Acqua_Calda_Sanitaria", "EPacs", 3, 36}};

} // namespace

// Every merge field of every installed model (each under the procedure it is
// made for), merged for the building and each zone of calculated projects of
// different shape: a boiler, a heat pump, collectors, a biomass boiler, two
// heated zones, every service ticked on their pages. Each field prints a
// value or is named in the document's list of the fields printed blank; each
// dial of a figure the subject's results hold draws that figure, never the
// empty dial. A failure names the shape, the model, the subject and the field.
TEST(ModelliInstallati, OgniCampoDiOgniModelloCompilatoONominato)
{
    const auto tuttiIServizi = [](const XmlNode& p) {
        for (XmlNode n = p.SearchForTag(XmlNode(), QStringLiteral("Classificazione_En_Globale_Edificio")); n;
             n = p.SearchForTag(n, QStringLiteral("Classificazione_En_Globale_Edificio")))
            for (const QString& s : {QStringLiteral("Riscaldamento"), QStringLiteral("Raffrescamento"),
                                     QStringLiteral("Acqua_Calda_Sanitaria")})
                n.UpdateChildContent(s, QStringLiteral("True"));
    };
    const QStringList edificio{QStringLiteral("Edificio")};
    const FormaProgetto forme[] = {
        {"caldaia", {}, {}, edificio, "COMBUSTIBILE", "Gas naturale"},
        {"pompa di calore", {QStringLiteral("pompa_di_calore")}, {}, edificio, "VALORE_NOM_POT", "8"},
        {"solare termico", {QStringLiteral("calcolato")}, {}, edificio, "FER_ACS", "Collettori solari termici"},
        {"caldaia a biomassa", {}, [](const XmlNode& p) {
             const XmlNode v = p.SearchForTag(XmlNode(), QStringLiteral("Vettore_Energetico"));
             const XmlNode c = v.GetChildWithTag(QStringLiteral("Tipo_Combustibile"));
             c.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("5"));
             c.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Biomasse"));
             v.UpdateChildContent(QStringLiteral("Fattore_Conversione_Energia_Primaria"), QStringLiteral("0"));
         }, edificio, "COMBUSTIBILE", "Biomasse"},
        {"due zone riscaldate", {}, [](const XmlNode& p) {
             const XmlNode zone = p.GetChildWithTag(QStringLiteral("Zone"));
             const XmlNode copia = zone.GetChildWithTag(QStringLiteral("Zona")).Clone();
             copia.SetAttributeValue(0, QStringLiteral("Mansarda"));
             copia.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Mansarda"));
             zone.AddChildTree(copia);
         }, {QStringLiteral("Edificio"), QStringLiteral("Appartamento"), QStringLiteral("Mansarda")}, "COMBUSTIBILE",
         "Gas naturale"},
    };
    QStringList modelli;
    for (const QFileInfo& f : QDir(kModelli).entryInfoList({QStringLiteral("*.txw")}, QDir::Files, QDir::Name)) {
        const QString nome = f.completeBaseName();
        if (!mStampePersonalizzate::ModelloInterno(nome) && !nome.startsWith(QLatin1String("Util-"))
            && nome != QLatin1String("Simboli_Unita_Misura"))
            modelli << nome;
    }
    ASSERT_GT(modelli.size(), 5);
    const auto proceduraDi = [](const QString& nome) {
        return nome.contains(QLatin1String("Emilia_Romagna")) ? QStringLiteral("3")
               : nome.contains(QLatin1String("Piemonte"))     ? QStringLiteral("4")
                                                              : QStringLiteral("1");
    };
    int campiVisti = 0, quadrantiVisti = 0;
    for (const FormaProgetto& forma : forme) {
        SCOPED_TRACE(forma.nome);
        for (const QString& procedura : {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}) {
            QStringList diQuesta;
            for (const QString& m : modelli)
                if (proceduraDi(m) == procedura)
                    diQuesta << m;
            if (diQuesta.isEmpty())
                continue;
            XmlNode progetto, risultati;
            ASSERT_TRUE(report_test::CalcolaProgettoMotore(progetto, risultati, procedura, [&](const XmlNode& p) {
                CopiaVarianti(p, forma.varianti);
                if (forma.modifica)
                    forma.modifica(p);
                tuttiIServizi(p);
            }));
            Banco b;
            b.contesto->CodiceProcedura = procedura;
            b.contesto->DocProgetto = progetto;
            b.contesto->DocRisultati = risultati;
            b.contesto->DocZone = progetto.GetChildWithTag(QStringLiteral("Zone"));
            const XmlNode ep = risultati.GetRoot().GetChildWithTag(QStringLiteral("EP"));
            if (procedura == QLatin1String("1"))
                EXPECT_TRUE(b.Valore(QString::fromLatin1(forma.codice)).contains(QString::fromUtf8(forma.valore)))
                    << forma.codice << ": " << b.Valore(QString::fromLatin1(forma.codice)).toStdString();
            for (const QString& soggetto : forma.soggetti)
                EXPECT_TRUE(BloccoSoggettoRisultati(ep, soggetto)) << soggetto.toStdString();
            for (const QString& modello : diQuesta)
                for (const QString& soggetto : forma.soggetti) {
                    const std::string dove = std::string(forma.nome) + ", " + modello.toStdString() + ", "
                                             + soggetto.toStdString();
                    // Each merge posts its own list.
                    const QString documento = modello + QLatin1Char('/') + soggetto;
                    b.stampe->DocumentoInCostruzione = documento;
                    b.file.EliminaFile();
                    b.Unisci(modello, soggetto);
                    b.stampe->DocumentoInCostruzione.clear();
                    QString elenco;
                    for (const QString& m : b.Avvisi())
                        if (m.startsWith(QStringLiteral("Documento \"%1\": campi non compilati").arg(documento)))
                            elenco = m;
                    for (const CampoDocumento& c : CampiDalTesto(b.origine)) {
                        const QString codice = CodiceDi(c.dati);
                        if (codice.isEmpty() || RoutineDelCampo(codice))
                            continue;
                        ++campiVisti;
                        if (!c.testo.trimmed().isEmpty())
                            continue;
                        const CampoCompilabile* campo = CampoCompilabileDi(codice, procedura);
                        const QString riga = campo ? QStringLiteral("\"%1\" (%2)").arg(QString::fromUtf8(campo->campo),
                                                                                      QString::fromUtf8(campo->pagina))
                                                   : QStringLiteral("\"%1\" (").arg(codice);
                        EXPECT_TRUE(elenco.contains(riga))
                            << dove << ": " << codice.toStdString() << " printed empty and not named\n"
                            << elenco.toStdString();
                    }
                    // The dials of the model, each against the empty dial of its kind.
                    const XmlNode r = BloccoSoggettoRisultati(ep, soggetto);
                    const QString unita = b.contesto->DocReportData.GetRoot().GetChildContent(
                        QStringLiteral("UNITA_MISURA_GRANDEZZE_EPI"));
                    const double limite = mCalcolo::TrovaNodo(r, QStringLiteral("Riscaldamento"))
                                              .GetChildContent(QStringLiteral("EPilim"))
                                              .toDouble();
                    for (const Quadrante& q : kQuadranti) {
                        const double valore = mCalcolo::TrovaNodo(r, QString::fromLatin1(q.blocco))
                                                  .GetChildContent(QString::fromLatin1(q.indice))
                                                  .toDouble();
                        if (!(valore >= 0.0005) || !ModelloHaCampo(modello, q.codice))
                            continue;
                        ++quadrantiVisti;
                        const QString fatto = b.file.Percorso(q.etichetta);
                        EXPECT_FALSE(fatto.isEmpty()) << dove << ": " << q.codice << " not drawn";
                        FileTemporaneiStampa vuoti;
                        frmCruscotto f(&vuoti);
                        ASSERT_TRUE(f.DisegnaCruscotto(1, q.massimo, 0, q.etichetta,
                                                       q.etichetta == 1 ? QStringLiteral("kWh/(m²·a)") : unita,
                                                       q.etichetta == 2 ? static_cast<float>(limite) : 0, 0));
                        EXPECT_NE(QImage(fatto).convertToFormat(QImage::Format_ARGB32),
                                  QImage(vuoti.Percorso(q.etichetta)).convertToFormat(QImage::Format_ARGB32))
                            << dove << ": " << q.codice << " drawn without the figure " << valore;
                    }
                }
        }
    }
    EXPECT_GT(campiVisti, 1000);
    EXPECT_GT(quadrantiVisti, 10);
}

namespace {

// The engine's house calculated with a change of its project, under a
// procedure, on a bench that merges for the building and its zone.
struct CasaCalcolata
{
    XmlNode progetto, risultati;
    Banco b;

    bool Calcola(const QString& procedura, const std::function<void(const XmlNode&)>& modifica)
    {
        if (!report_test::CalcolaProgettoMotore(progetto, risultati, procedura, modifica))
            return false;
        b.contesto->CodiceProcedura = procedura.isEmpty() ? QStringLiteral("1") : procedura;
        b.contesto->DocProgetto = progetto;
        b.contesto->DocRisultati = risultati;
        b.contesto->DocZone = progetto.GetChildWithTag(QStringLiteral("Zone"));
        return true;
    }

    QString Valore(const QString& soggetto, const char* codice)
    {
        const XmlNode d = XmlNode::NuovoDocumento(QStringLiteral("Report_Data"));
        b.campi->Valori().CompilaReportData(d, soggetto);
        return d.GetChildContent(QString::fromLatin1(codice));
    }

    // A figure of the subject's results block ("Edificio" or a zone's id).
    double Risultato(const QString& soggetto, const char* servizio, const char* tag) const
    {
        const XmlNode ep = risultati.GetRoot().GetChildWithTag(QStringLiteral("EP"));
        const XmlNode r = soggetto == QLatin1String("Edificio")
                              ? ep.GetChildWithTag(soggetto)
                              : ep.SearchForAttribute(XmlNode(), QStringLiteral("Zona"), QStringLiteral("id"), soggetto);
        return mCalcolo::TrovaNodo(r, QString::fromLatin1(servizio)).GetChildContent(QString::fromLatin1(tag)).toDouble();
    }
};

bool ModelloStampa(const QString& modello, const char* codice)
{
    QFile f(QDir(kModelli).filePath(modello + QStringLiteral(".txw")));
    return f.open(QIODevice::ReadOnly) && f.readAll().contains(QByteArray(QByteArray("\xc2\xab") + codice + "\xc2\xbb"));
}

} // namespace

// A combined boiler burning biomass, the factor 0 its choice sets: the
// seasonal efficiencies over a primary energy that counts the auxiliaries
// alone (the ratio far above 100 %) print as not calculated, with why, in the
// certificates of the building and of its zone and in the Law 10/91 report,
// under the national and the Piemonte procedure; no document prints the ratio
// as a figure, and the partial efficiencies (the fuel plays no part in them)
// still print as figures.
TEST(ModelliInstallati, BiomassaSenzaRendimentiOltreCento)
{
    const QString nonCalcolato =
        QStringLiteral("non calcolato (il combustibile \"Biomasse\" ha fattore di conversione in energia primaria 0)");
    for (const QString& procedura : {QStringLiteral("1"), QStringLiteral("4")}) {
        SCOPED_TRACE(procedura.toStdString());
        CasaCalcolata casa;
        ASSERT_TRUE(casa.Calcola(procedura, [](const XmlNode& p) {
            const XmlNode vettore = p.SearchForTag(XmlNode(), QStringLiteral("Vettore_Energetico"));
            const XmlNode tipo = vettore.GetChildWithTag(QStringLiteral("Tipo_Combustibile"));
            tipo.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("5"));
            tipo.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Biomasse"));
            vettore.UpdateChildContent(QStringLiteral("Fattore_Conversione_Energia_Primaria"), QStringLiteral("0.0000"));
        }));
        // The ratio the issue's certificate printed: the useful heat over the
        // auxiliaries' primary energy.
        const double etagms = casa.Risultato(QStringLiteral("Edificio"), "Riscaldamento", "Etagms");
        ASSERT_GT(etagms, 1.0);
        const QString rapporto = mGlobal::FormattaNumeroLocale(etagms * 100.0, QLatin1StringView("0.00"));
        QStringList modelli = {QStringLiteral("DPR59_09_ACE"), QStringLiteral("DPR59_09_AQE"),
                               QStringLiteral("Relazione_Tecnica_L10_91")};
        if (procedura == QLatin1String("4"))
            modelli << QStringLiteral("Regione_Piemonte_Ace");
        for (const QString& modello : modelli) {
            const QStringList soggetti = modello.startsWith(QLatin1String("Relazione"))
                                             ? QStringList{QStringLiteral("Edificio")}
                                             : QStringList{QStringLiteral("Edificio"), QStringLiteral("Appartamento")};
            for (const QString& soggetto : soggetti) {
                SCOPED_TRACE(QString(modello + u' ' + soggetto).toStdString());
                casa.b.Unisci(modello, soggetto);
                const QString testo = casa.b.origine.Text();
                EXPECT_FALSE(testo.contains(rapporto)) << rapporto.toStdString();
                for (const char* codice : {"NP", "NGMS", "NGMS_ACS", "RENDIMENTO_MEDIO_STAGIONALE_IMPIANTO"}) {
                    EXPECT_EQ(casa.Valore(soggetto, codice), nonCalcolato) << codice;
                    if (ModelloStampa(modello, codice))
                        EXPECT_TRUE(testo.contains(nonCalcolato)) << codice;
                }
                for (const char* codice : {"NE", "NC", "ND"}) {
                    const double v = mGlobalFunctions::LeggiNumeroLocale(casa.Valore(soggetto, codice));
                    EXPECT_GT(v, 0.0) << codice;
                    EXPECT_LE(v, 100.0) << codice;
                }
                if (ModelloStampa(modello, "NOTA_NGMS"))
                    EXPECT_TRUE(testo.contains(QStringLiteral("il rendimento globale medio stagionale non è calcolato")));
                PdfDaGuardare(casa.b.origine, QStringLiteral("biomassa_%1_%2_%3").arg(procedura, modello, soggetto));
            }
        }
    }
}

// Where each figure of the decision of what is not calculated shows: the
// screen's indicator rows (by words of their caption, markup dropped),
// the merge fields of every document, the SICEE record's elements.
struct UsciteCifra
{
    QStringList righe, campi, elementi;
};

std::map<mNotaRendimenti::Cifra, UsciteCifra> UsciteDelleCifre()
{
    using mNotaRendimenti::Cifra;
    return {
        {Cifra::RendimentoGenerazione,
         {{QStringLiteral("Rendimento di generazione"), QStringLiteral("con le perdite recuperate dell'acqua calda sanitaria")},
          {QStringLiteral("NP")},
          {QStringLiteral("rendimentoGenerazione")}}},
        {Cifra::RendimentoGlobale,
         {{QStringLiteral("Rendimento medio stagionale,")},
          {QStringLiteral("NGMS"), QStringLiteral("RENDIMENTO_MEDIO_STAGIONALE_IMPIANTO")},
          {QStringLiteral("rendimentoMedioGlobaleImpiantoTermicoEtag")}}},
        {Cifra::RendimentoGlobaleAcs,
         {{},
          {QStringLiteral("NGMS_ACS"), QStringLiteral("ETA_G_ACS_TO")},
          {QStringLiteral("rendimentoMedioGlobaleStagioneAcsEtagacs"), QStringLiteral("rendimentoMedioGlobaleAcsEtagAcsTorino")}}},
        {Cifra::CombustibileRiscaldamento,
         {{QStringLiteral("Fabbisogno di combustibile per riscaldamento")}, {QStringLiteral("CO2_RISC")}, {}}},
        {Cifra::CombustibileAcs, {{QStringLiteral("Fabbisogno di combustibile per acs")}, {QStringLiteral("CO2_ACS")}, {}}},
        // The renewable shares print in the national certificates and the
        // Law 10/91 reports; the SICEE record's renewable figures are typed.
        {Cifra::QuotaRinnovabileRiscaldamento, {{}, {QStringLiteral("RISCALDAMENTO_FONTI_RINNOVABILI")}, {}}},
        {Cifra::QuotaRinnovabileAcs,
         {{}, {QStringLiteral("ACS_FONTI_RINNOVABILI"), QStringLiteral("ENERGIA_PER_ACS_DA_FER")}, {}}},
    };
}

// Every figure of the decision, in every output, for the shapes that leave
// figures without a meaning: a pellet boiler as its fuel's choice leaves it
// (factor 0, no heating value, biomass the renewable shares do not count),
// a gas boiler whose heating value was emptied and a combined electric heat
// pump without collectors (its ambient heat is not counted). A figure decided not calculated shows the decision with why on
// the screen, in the merge fields of building and zone, in every installed
// document that prints it, and is empty in the SICEE record, whose checks
// pass and whose export is valid against the schema and says why; a figure
// calculated shows a number everywhere.
TEST(ModelliInstallati, CifreNonCalcolateInOgniUscita)
{
    using mNotaRendimenti::Cifra;
    const std::map<Cifra, UsciteCifra> uscite = UsciteDelleCifre();
    // A figure added to the decision is added to what its outputs show.
    for (const mNotaRendimenti::VoceCifra& v : mNotaRendimenti::RegistroCifre())
        ASSERT_TRUE(uscite.count(v.cifra)) << v.nome;
    // The installed documents: each is merged where it prints a figure of the decision.
    const QStringList modelli = QDir(kModelli).entryList({QStringLiteral("*.txw")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(modelli.isEmpty());

    struct Forma
    {
        const char* nome;
        const char* combustibile; // nullptr: the heat pump of the plant variants
        const char* fattore;
        std::set<Cifra> nonCalcolate;
        const char* motivo;
    };
    const Forma forme[] = {
        {"caldaia a pellet come la scelta del combustibile la lascia",
         "Biomasse",
         "0.0000",
         {Cifra::RendimentoGenerazione, Cifra::RendimentoGlobale, Cifra::RendimentoGlobaleAcs,
          Cifra::CombustibileRiscaldamento, Cifra::CombustibileAcs, Cifra::QuotaRinnovabileRiscaldamento,
          Cifra::QuotaRinnovabileAcs},
         "combustibile \"Biomasse\""},
        {"caldaia a gas senza potere calorifico", "Gas naturale", "1.0000",
         {Cifra::CombustibileRiscaldamento, Cifra::CombustibileAcs}, "combustibile \"Gas naturale\""},
        {"pompa di calore elettrica combinata senza collettori", nullptr, nullptr,
         {Cifra::QuotaRinnovabileRiscaldamento, Cifra::QuotaRinnovabileAcs}, "pompa di calore"},
    };
    const XmlNode varianti = report_test::CaricaFixtureMotore(QStringLiteral("impianto/varianti.xml"));
    int documenti = 0;
    for (const Forma& f : forme) {
        SCOPED_TRACE(f.nome);
        CasaCalcolata casa;
        ASSERT_TRUE(casa.Calcola(QStringLiteral("4"), [&f, &varianti](const XmlNode& p) {
            if (!f.combustibile) {
                for (XmlNode e = varianti.FirstChild(); e; e = e.NextSibling())
                    if (e.GetAttrValue(QStringLiteral("id")) == QLatin1String("pompa_di_calore")) {
                        p.RemoveChild(e.GetTag());
                        mCalcolo::CopiaNodo(e, p);
                    }
                p.GetChildWithTag(QStringLiteral("Generatore")).UpdateChildContent(QStringLiteral("Combinato"), QStringLiteral("True"));
                return;
            }
            const XmlNode vettore = p.SearchForTag(XmlNode(), QStringLiteral("Vettore_Energetico"));
            const XmlNode tipo = vettore.GetChildWithTag(QStringLiteral("Tipo_Combustibile"));
            tipo.UpdateChildContent(QStringLiteral("Codice"), f.combustibile[0] == 'B' ? QStringLiteral("5") : QStringLiteral("1"));
            tipo.UpdateChildContent(QStringLiteral("Descrizione"), QString::fromUtf8(f.combustibile));
            vettore.UpdateChildContent(QStringLiteral("Fattore_Conversione_Energia_Primaria"), QString::fromLatin1(f.fattore));
            vettore.UpdateChildContent(QStringLiteral("Potere_Calorifico_Inferiore"), QString());
        }));
        const XmlNode radice = casa.risultati.GetRoot();
        const std::vector<mIndicatori::SezioneIndicatori> schermo = mIndicatori::CaricaIndicatori(casa.risultati);
        const XmlNode docSicee = XmlNode::NuovoDocumento(QStringLiteral("certificato"));
        mPiemonte::ScriviDatiSicee(docSicee, QStringLiteral("Edificio"), sicee_prova::PaginaCompleta(), casa.risultati,
                                   casa.progetto, sicee_prova::Produttore());
        QHash<QString, XmlNode> valori;
        for (const QString& soggetto : {QStringLiteral("Edificio"), QStringLiteral("Appartamento")}) {
            valori[soggetto] = XmlNode::NuovoDocumento(QStringLiteral("Report_Data"));
            casa.b.campi->Valori().CompilaReportData(valori[soggetto], soggetto);
        }
        for (const mNotaRendimenti::VoceCifra& v : mNotaRendimenti::RegistroCifre()) {
            SCOPED_TRACE(v.nome);
            const UsciteCifra& u = uscite.at(v.cifra);
            const bool nonCalcolata = f.nonCalcolate.contains(v.cifra);
            const QString decisione = mNotaRendimenti::CifraNonCalcolata(radice, v.cifra);
            ASSERT_EQ(!decisione.isEmpty(), nonCalcolata) << decisione.toStdString();
            if (nonCalcolata)
                EXPECT_TRUE(decisione.startsWith(QStringLiteral("non calcolato (")) && decisione.contains(QString::fromUtf8(f.motivo)))
                    << decisione.toStdString();
            const auto numero = [](const QString& testo) {
                bool ok = false;
                QLocale().toDouble(testo.trimmed(), &ok);
                return ok;
            };
            // The screen: each caption shows once at least.
            int righe = 0;
            for (const QString& inizio : u.righe)
                for (const mIndicatori::SezioneIndicatori& sezione : schermo)
                    for (const mIndicatori::RigaIndicatore& r : sezione.righe) {
                        const QString didascalia = r.didascaliaMarkup ? mMarkup::InTestoSemplice(r.didascalia) : r.didascalia;
                        if (r.nota || !didascalia.contains(inizio))
                            continue;
                        ++righe;
                        if (nonCalcolata)
                            EXPECT_EQ(r.valore, decisione) << didascalia.toStdString();
                        else
                            EXPECT_TRUE(numero(r.valore)) << didascalia.toStdString() << ": " << r.valore.toStdString();
                    }
            EXPECT_EQ(righe > 0, !u.righe.isEmpty());
            if (v.cifra == Cifra::RendimentoGlobale) {
                const QString cruscotto = mRiepilogoIndicatori::Calcola(casa.risultati).valori[8];
                EXPECT_EQ(numero(cruscotto), !nonCalcolata) << cruscotto.toStdString();
            }
            // The merge fields of the building and of its zone.
            for (const QString& campo : u.campi)
                for (auto s = valori.cbegin(); s != valori.cend(); ++s) {
                    const QString valore = s.value().GetChildContent(campo);
                    // A Turin figure prints the decision or, without the Turin run, that it is not available.
                    if (nonCalcolata)
                        EXPECT_TRUE(valore == decisione || (campo.endsWith(QLatin1String("_TO")) && valore == QLatin1String("non disponibile")))
                            << s.key().toStdString() << " " << campo.toStdString() << ": " << valore.toStdString();
                    else
                        EXPECT_TRUE(numero(valore) || valore == QLatin1String("non disponibile"))
                            << s.key().toStdString() << " " << campo.toStdString() << ": " << valore.toStdString();
                }
            // The SICEE record.
            for (const QString& elemento : u.elementi) {
                const QString valore = docSicee.GetRoot().GetChildContent(elemento);
                if (nonCalcolata)
                    EXPECT_EQ(valore, QString()) << elemento.toStdString();
                else if (!elemento.endsWith(QLatin1String("Torino")))
                    EXPECT_GT(QLocale::c().toDouble(valore), 0.0) << elemento.toStdString() << ": " << valore.toStdString();
            }
        }
        // Every installed document that prints a figure of the decision, merged
        // for the building: the decision where the figure stands.
        for (const QString& file : modelli) {
            const QString modello = QFileInfo(file).completeBaseName();
            QStringList campi;
            for (const mNotaRendimenti::VoceCifra& v : mNotaRendimenti::RegistroCifre())
                if (f.nonCalcolate.contains(v.cifra))
                    for (const QString& campo : uscite.at(v.cifra).campi)
                        if (ModelloStampa(modello, campo.toLatin1().constData()))
                            campi << campo;
            if (campi.isEmpty())
                continue;
            SCOPED_TRACE(modello.toStdString());
            ++documenti;
            casa.b.Unisci(modello);
            const QString testo = casa.b.origine.Text();
            EXPECT_TRUE(testo.contains(QStringLiteral("non calcolato (") ) && testo.contains(QString::fromUtf8(f.motivo)))
                << campi.join(u' ').toStdString();
        }
        // The record's checks pass with the figures empty, the file is valid
        // against the schema, and the export says which are empty and why.
        EXPECT_TRUE(mPiemonte::ValoriNonAmmessiSicee(docSicee, QDate::currentDate().year()).isEmpty());
        QTemporaryDir cartella;
        const QString destinazione = cartella.filePath(QStringLiteral("pellet_sicee.xml"));
        XmlNode esportato;
        const mPiemonte::EsitoEsportazioneSicee esito = mPiemonte::EsportaSicee(
            esportato, destinazione, QStringLiteral(BRX_DATA_DIR "/xml/siceeimport-1.0.0.xsd"), QStringLiteral("Edificio"),
            sicee_prova::PaginaCompleta(), casa.risultati, casa.progetto, sicee_prova::Produttore());
        ASSERT_EQ(esito.stato, mPiemonte::EsitoEsportazioneSicee::Stato::Esportato) << esito.motivo.toStdString();
        EXPECT_TRUE(QFileInfo::exists(destinazione));
        const bool rendimenti = f.nonCalcolate.contains(Cifra::RendimentoGlobale);
        EXPECT_EQ(esito.nonCalcolati.contains(QStringLiteral("(elemento rendimentoMedioGlobaleImpiantoTermicoEtag) non è calcolato perché il combustibile \"Biomasse\" ha fattore di conversione in energia primaria 0")),
                  rendimenti)
            << esito.nonCalcolati.toStdString();
        EXPECT_EQ(esito.nonCalcolati.contains(QStringLiteral("(elemento rendimentoGenerazione)")), rendimenti);
        EXPECT_EQ(mPiemonte::AvvisoCifreNonCalcolate(casa.risultati), esito.nonCalcolati);
    }
    // The screen, the certificates, the Law 10/91 report and the results
    // report each print one of the figures.
    EXPECT_GE(documenti, 5);
}

// The limits the calculation leaves empty when it cannot find them, each
// decided with why for every subject: a site without its climate zone has no
// summer limit, for the building and for its zone (the zone's own limits are
// looked up on the same table); under the Piemonte procedure the regional and
// Turin limits too. Wherever the results hold a limit empty, the screen, the
// merge fields of the building and of its zone, every installed document
// that prints it and the SICEE record read the decision: "non disponibile"
// with why, or empty in the record, never a number and never 0.
TEST(ModelliInstallati, LimitiNonDisponibiliInOgniUscita)
{
    using mNotaRendimenti::Limite;
    struct Uscite
    {
        // Where the results hold the limit (every one, for a sum): in the
        // subject's block, or the building's ("/...") for those it shares.
        QStringList blocchi;
        QStringList righe, campi, elementi;
    };
    const std::map<Limite, Uscite> uscite{
        {Limite::EPi, {{QStringLiteral("Riscaldamento/EPilim")}, {QStringLiteral("EPi limite")},
                       {QStringLiteral("EPILIM"), QStringLiteral("EPI_LIMITE_LEGGE")},
                       {QStringLiteral("limiteNormativoNazionaleRiscaldamento")}}},
        {Limite::RendimentoGlobale, {{QStringLiteral("/Riscaldamento/Etagms_limite")}, {QStringLiteral("limite nazionale")},
                                     {QStringLiteral("NGMS_LIM")}, {}}},
        {Limite::RendimentoGlobalePiemonte, {{QStringLiteral("/Riscaldamento/Etagms_limite_Piemonte")},
                                             {QStringLiteral("limite regionale (Piemonte)")},
                                             {QStringLiteral("NGMS_LIM_PIEM")},
                                             {QStringLiteral("limiteNormativoRegionaleImpiantoTermico")}}},
        {Limite::EPacs, {{QStringLiteral("Acqua_Calda_Sanitaria/EPacslim")}, {}, {QStringLiteral("EPACSLIM")}, {}}},
        {Limite::EPe, {{QStringLiteral("Raffrescamento/EPelim")}, {QStringLiteral("EPe,invol limite")},
                       {QStringLiteral("EPE_INVOL_LIMITE_DPR59_ART4")}, {}}},
        {Limite::EPgl, {{QStringLiteral("Globale/EPgllim"), QStringLiteral("Riscaldamento/EPilim"),
                         QStringLiteral("Acqua_Calda_Sanitaria/EPacslim")},
                        {}, {QStringLiteral("EPGLLIM")}, {}}},
        {Limite::EPglTorino, {{QStringLiteral("/Localizzazione_Teorica_Torino/EPgl_Limite_TO"),
                               QStringLiteral("Riscaldamento/Etagms_limite_Piemonte")},
                              {}, {QStringLiteral("EPGL_LIM_TO")}, {QStringLiteral("indicePrestazioneEnergGlobaleLimiteTorino")}}},
    };
    // A limit added to the decision is added to what its outputs show.
    for (const mNotaRendimenti::VoceLimite& v : mNotaRendimenti::RegistroLimiti())
        ASSERT_TRUE(uscite.count(v.limite)) << v.nome;
    const QStringList modelli = QDir(kModelli).entryList({QStringLiteral("*.txw")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(modelli.isEmpty());
    const auto numero = [](const QString& testo) {
        bool ok = false;
        QLocale().toDouble(testo.trimmed(), &ok);
        return ok;
    };

    struct Forma
    {
        const char* nome;
        const char* procedura;
        bool senzaZonaClimatica;
        // Missing, for the building and its zone, with these words of why.
        std::set<Limite> mancanti;
        const char* motivo;
    };
    const Forma forme[] = {
        {"località senza zona climatica", "1", true, {Limite::EPe}, "manca la zona climatica"},
        {"procedura piemontese", "4", false, {}, ""},
    };
    for (const Forma& f : forme) {
        SCOPED_TRACE(f.nome);
        CasaCalcolata casa;
        ASSERT_TRUE(casa.Calcola(QString::fromLatin1(f.procedura), [&f](const XmlNode& p) {
            if (f.senzaZonaClimatica)
                p.GetChildWithTag(QStringLiteral("Dati_Climatici"))
                    .GetChildWithTag(QStringLiteral("Valori"))
                    .UpdateChildContent(QStringLiteral("Zona_Climatica"), QString());
        }));
        const XmlNode radice = casa.risultati.GetRoot();
        const XmlNode ep = radice.GetChildWithTag(QStringLiteral("EP"));
        const std::vector<mIndicatori::SezioneIndicatori> schermo = mIndicatori::CaricaIndicatori(casa.risultati);
        const XmlNode docSicee = XmlNode::NuovoDocumento(QStringLiteral("certificato"));
        mPiemonte::ScriviDatiSicee(docSicee, QStringLiteral("Edificio"), sicee_prova::PaginaCompleta(), casa.risultati,
                                   casa.progetto, sicee_prova::Produttore());
        QStringList campiMancanti;
        for (const mNotaRendimenti::VoceLimite& v : mNotaRendimenti::RegistroLimiti()) {
            SCOPED_TRACE(v.nome);
            const Uscite& u = uscite.at(v.limite);
            for (const QString& soggetto : {QStringLiteral("Edificio"), QStringLiteral("Appartamento")}) {
                SCOPED_TRACE(soggetto.toStdString());
                const XmlNode blocco = soggetto == QLatin1String("Edificio")
                                           ? ep.GetChildWithTag(soggetto)
                                           : ep.SearchForAttribute(XmlNode(), QStringLiteral("Zona"), QStringLiteral("id"), soggetto);
                ASSERT_TRUE(blocco);
                // Whether the results hold the limit: a number above 0 in
                // every place it stands on.
                bool presente = true;
                for (const QString& percorso : u.blocchi) {
                    const QStringList parti = percorso.split(u'/');
                    const XmlNode da = parti.first().isEmpty() ? ep.GetChildWithTag(QStringLiteral("Edificio")) : blocco;
                    const QString t = mCalcolo::TrovaNodo(da, parti.at(parti.size() - 2)).GetChildContent(parti.last());
                    presente = presente && !t.trimmed().isEmpty() && t.toDouble() > 0.0;
                }
                const QString decisione = mNotaRendimenti::LimiteNonDisponibile(radice, v.limite, soggetto);
                if (f.mancanti.contains(v.limite)) {
                    EXPECT_FALSE(presente);
                    EXPECT_EQ(decisione, QStringLiteral("non disponibile (%1)").arg(QString::fromUtf8(f.motivo)));
                }
                EXPECT_FALSE(decisione.isEmpty()) << "a decision for every limit after a calculation";
                // The merge fields of the subject.
                for (const QString& campo : u.campi) {
                    const QString valore = casa.Valore(soggetto, campo.toLatin1().constData());
                    // The Piemonte figures print under that procedure only.
                    if (valore.isEmpty() && (campo.endsWith(QLatin1String("_PIEM")) || campo.endsWith(QLatin1String("_TO"))))
                        continue;
                    if (presente)
                        EXPECT_TRUE(numero(valore) && QLocale().toDouble(valore) > 0.0)
                            << campo.toStdString() << ": " << valore.toStdString();
                    else {
                        EXPECT_EQ(valore, decisione) << campo.toStdString();
                        if (soggetto == QLatin1String("Edificio"))
                            campiMancanti << campo;
                    }
                }
                if (soggetto != QLatin1String("Edificio"))
                    continue;
                // The screen shows the building's.
                for (const QString& inizio : u.righe)
                    for (const mIndicatori::SezioneIndicatori& sezione : schermo)
                        for (const mIndicatori::RigaIndicatore& r : sezione.righe) {
                            const QString didascalia = r.didascaliaMarkup ? mMarkup::InTestoSemplice(r.didascalia) : r.didascalia;
                            if (r.nota || !didascalia.contains(inizio) || didascalia.startsWith(QLatin1String("Verifica")))
                                continue;
                            if (presente)
                                EXPECT_TRUE(numero(r.valore)) << didascalia.toStdString() << ": " << r.valore.toStdString();
                            else
                                EXPECT_EQ(r.valore, decisione) << didascalia.toStdString();
                        }
                if (v.limite == Limite::EPi && !presente)
                    EXPECT_EQ(mRiepilogoIndicatori::Calcola(casa.risultati).valori[3], decisione);
                // The SICEE record: a limit missing is empty, never 0.
                for (const QString& elemento : u.elementi) {
                    const QString valore = docSicee.GetRoot().GetChildContent(elemento);
                    if (!presente)
                        EXPECT_EQ(valore, QString()) << elemento.toStdString();
                }
            }
        }
        // Every installed document that prints a missing limit of the
        // building: the decision stands where the limit does.
        for (const QString& file : modelli) {
            const QString modello = QFileInfo(file).completeBaseName();
            QStringList campi;
            for (const QString& campo : campiMancanti)
                if (ModelloStampa(modello, campo.toLatin1().constData()))
                    campi << campo;
            if (campi.isEmpty())
                continue;
            SCOPED_TRACE(modello.toStdString());
            casa.b.Unisci(modello);
            EXPECT_TRUE(casa.b.origine.Text().contains(QStringLiteral("non disponibile ("))) << campi.join(u' ').toStdString();
        }
        EXPECT_FALSE(campiMancanti.isEmpty());
    }
}

// A zone's renewable shares: its indices take its per-mille share of the
// building's primary energy, which the collectors' heat has lowered, so the
// same share of that heat is the zone's, per m² of the zone (here 600 ‰ of
// the collectors' yearly heat over the zone's floor area, by hand); a zone
// that takes no share of the building says why it has none.
TEST(ModelliInstallati, QuotaRinnovabileDellaZona)
{
    const XmlNode varianti = report_test::CaricaFixtureMotore(QStringLiteral("impianto/varianti.xml"));
    struct Caso
    {
        const char* nome;
        const char* modalita;  // the zone's apportionment code
        double quota;          // its share [per mille]
    };
    const Caso casi[] = {{"tabelle millesimali, 600", "2", 600.0}, {"potenza impiegata", "1", 600.0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CasaCalcolata casa;
        ASSERT_TRUE(casa.Calcola({}, [&](const XmlNode& p) {
            for (XmlNode e = varianti.FirstChild(); e; e = e.NextSibling())
                if (e.GetAttrValue(QStringLiteral("id")) == QLatin1String("calcolato")) {
                    p.RemoveChild(e.GetTag());
                    mCalcolo::CopiaNodo(e, p);
                }
            const XmlNode indice = p.SearchForTag(XmlNode(), QStringLiteral("Indice_Prestazione_Energetica"));
            indice.GetChildWithTag(QStringLiteral("Modalita")).UpdateChildContent(QStringLiteral("Codice"), QLatin1String(c.modalita));
            indice.UpdateChildContent(QStringLiteral("Quota_Millesimale"), QString::number(c.quota));
        }));
        const XmlNode solare = mCalcolo::TrovaNodo(casa.risultati.GetRoot(), QStringLiteral("Gruppo_Termico"),
                                                   QStringLiteral("Solare_Termico"));
        const double solareH = kWh(solare.GetChildWithTag(QStringLiteral("QsolOutH")));
        const double solareW = kWh(solare.GetChildWithTag(QStringLiteral("QsolOutW")));
        ASSERT_GT(solareH, 0.0);
        ASSERT_GT(solareW, 0.0);
        const QString zona = QStringLiteral("Appartamento");
        const double su = casa.Risultato(zona, "Riscaldamento", "Superficie_Utile");
        ASSERT_GT(su, 0.0);
        const bool ripartita = QLatin1String(c.modalita) == QLatin1String("2");
        // The zone's hot-water primary energy is its share of the building's.
        EXPECT_NEAR(casa.Risultato(zona, "Acqua_Calda_Sanitaria", "QPacs"),
                    ripartita ? casa.Risultato(QStringLiteral("Edificio"), "Acqua_Calda_Sanitaria", "QPacs") * c.quota / 1000.0
                              : 0.0,
                    1e-3);
        const auto atteso = [&](double annuo) {
            return ripartita ? QLocale().toString(annuo * c.quota / 1000.0 / su, 'f', 3).remove(QLocale().groupSeparator())
                             : QStringLiteral("non calcolato (la zona non ha una quota millesimale dei fabbisogni "
                                              "dell'edificio)");
        };
        EXPECT_EQ(casa.Valore(zona, "RISCALDAMENTO_FONTI_RINNOVABILI"), atteso(solareH));
        EXPECT_EQ(casa.Valore(zona, "ACS_FONTI_RINNOVABILI"), atteso(solareW));
        casa.b.Unisci(QStringLiteral("DPR59_09_ACE"), zona);
        EXPECT_TRUE(casa.b.origine.Text().contains(atteso(solareW)));
        // The building's, over the whole yield.
        EXPECT_EQ(casa.Valore(QStringLiteral("Edificio"), "ACS_FONTI_RINNOVABILI"),
                  QLocale().toString(solareW / casa.Risultato(QStringLiteral("Edificio"), "Riscaldamento", "Superficie_Utile"),
                                     'f', 3)
                      .remove(QLocale().groupSeparator()));
    }
}
