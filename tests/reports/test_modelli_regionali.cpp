// The regional print models: the generator refuses a recommendation table
// narrower than its routine fills; each regional model is offered only under
// its own procedure; the Emilia-Romagna report and certificate and the
// Piemonte certificate of a calculated project print to PDF with the typed
// texts, the recommendation rows and the demand pictures.

#include "catalogo_campi.h"
#include "modelli_regionali.h"
#include "modelli_stampa.h"

#include "reports/report_data.h"
#include "reports/speciali/immagini_campi.h"
#include "reports/stampe_personalizzate.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "results/file_temporanei_stampa.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "xml/percorsi_xml.h"

#include "progetto_calcolato.h"
#include "supporto_report.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace brx::report;

namespace {

// BRX_DATA_DIR must be a macro that expands to a string literal, because it is joined to
// "/Modelli" at compile time. The same folder serves the direct loads and the context's
// CartellaModelli.
const QString kModelli = QStringLiteral(BRX_DATA_DIR "/Modelli");

// Turns the generator's list into the code-to-obsolete-flag lookup that ControllaModello takes. If
// a code were listed twice, the later flag would replace the earlier one.
QHash<QString, bool> Catalogo()
{
    QHash<QString, bool> c;
    for (const auto& v : genera_modelli::Catalogo())
        c.insert(v.codice, v.obsoleto);
    return c;
}

// Blocks for at most 30 seconds and returns what the program wrote to standard output. A program
// that cannot be started gives an empty string rather than an error, so a missing tool shows up in
// the caller's expectations.
QString Esegui(const QString& programma, const QStringList& argomenti)
{
    QProcess p;
    p.start(programma, argomenti);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The -layout option keeps table columns side by side, so a caption and its figures come out on
// one text line, which the Piemonte test searches by caption. The final "-" sends the text to
// standard output. The single-character fi ligature is spelled out again, otherwise a search for
// "edificio" could miss a word that is printed correctly.
QString TestoPdf(const QString& pdf)
{
    return Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .replace(QChar(0xFB01), QStringLiteral("fi"));
}

// The pictures of a PDF file, as pdfimages lists them (two heading lines).
int ImmaginiPdf(const QString& pdf)
{
    // Empty lines are dropped before counting, so eight lines mean six pictures. With no output
    // the difference would be -2, which is raised to 0.
    const QStringList righe =
        Esegui(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return std::max(0, int(righe.size()) - 2);
}

// BRX_PDF_MODELLI names a folder where the PDFs stay after the run; it is created if needed.
// Otherwise the path is that of the caller's temporary folder, which is deleted with its object,
// so that object must outlive every use of the returned path.
QString CartellaPdf(const QTemporaryDir& temporanea)
{
    const QString scelta = qEnvironmentVariable("BRX_PDF_MODELLI");
    if (scelta.isEmpty())
        return temporanea.path();
    QDir().mkpath(scelta);
    return scelta;
}

// A complete print environment without a window: context, message register, in-memory pane and
// print engine. Members are destroyed in reverse order, so campi goes before the stampe and file
// it was built on, and stampe before the pane and context it was built on. Keep that order when
// adding members.
struct Banco
{
    QTemporaryDir cartella;
    std::unique_ptr<ContestoApplicazione> contesto;
    RegistroMessaggi messaggi;
    PannelloStampeInMemoria pannello;
    // origine is the shown text and appoggio the working copy where fields are merged. The pane
    // holds pointers to all three documents, so they must live as long as it does.
    DocumentoTestoRicco origine, appoggio, appoggio2;
    std::unique_ptr<mStampePersonalizzate> stampe;
    FileTemporaneiStampa file;
    std::unique_ptr<CampiStampa> campi;   // the program's values, special fields and pictures

    // The settings file lies in the bench's own temporary folder, so a run does not touch the
    // user's settings and benches do not share any. The procedure code given here also selects the
    // calculation in Calcola.
    explicit Banco(const QString& procedura)
    {
        report_test::Applicazione();
        contesto = std::make_unique<ContestoApplicazione>(cartella.filePath(QStringLiteral("impostazioni.ini")));
        contesto->ImpostaSinkMessaggi(&messaggi);
        contesto->CartellaModelli = kModelli;
        contesto->CodiceProcedura = procedura;
        pannello.origine = &origine;
        pannello.appoggio = &appoggio;
        pannello.appoggio2 = &appoggio2;
        stampe = std::make_unique<mStampePersonalizzate>(*contesto, pannello);
        campi = std::make_unique<CampiStampa>(*stampe, file);
    }

    // Runs the engine on the test project under the bench's procedure. The context receives the
    // project and results together, and only on success; after a false return it is as it was
    // before, so callers assert the result before printing.
    bool Calcola()
    {
        XmlNode progetto, risultati;
        if (!report_test::CalcolaProgettoMotore(progetto, risultati, contesto->CodiceProcedura))
            return false;
        contesto->DocProgetto = progetto;
        contesto->DocRisultati = risultati;
        return true;
    }

    // The model merged for the subject (the building unless named), saved
    // as PDF; its text.
    QString InPdf(const QString& modello, const QString& cartellaPdf, const QString& soggetto = QStringLiteral("Edificio"),
                  const QString& filePdf = {})
    {
        // Loading replaces the shown text, so several models can be printed in turn on one bench.
        // The check is an EXPECT because an ASSERT needs a function returning void. An empty
        // filePdf names the PDF after the model.
        EXPECT_EQ(stampe->CaricaModello(origine, kModelli, modello), modello);
        return Salva(soggetto, cartellaPdf, filePdf.isEmpty() ? modello : filePdf);
    }

    // The document shown merged again for another subject, as the zone list
    // of the print pane does: the shown text is copied, merged and shown.
    QString Salva(const QString& soggetto, const QString& cartellaPdf, const QString& filePdf)
    {
        // Fields are merged in the working copy, which is then copied back over the shown text.
        // The next call therefore starts from an already merged document, and switching subject
        // works only if merging can be repeated on it. InPdf starts afresh by loading the model
        // first.
        stampe->CopiaDocumento(origine, appoggio, true, false);
        QString nome = soggetto;
        stampe->CompilaCampi(appoggio, true, nome, false);
        stampe->CopiaDocumento(appoggio, origine, true, false);
        const QString pdf = QDir(cartellaPdf).filePath(filePdf + QStringLiteral(".pdf"));
        EXPECT_TRUE(origine.Save(pdf, FormatoTesto::Pdf)) << origine.UltimoErrore().toStdString();
        // The register is not emptied here, so this looks at every message collected on the bench
        // so far. An uncompiled-field message from an earlier print fails the later ones too.
        for (const QString& a : messaggi.Testi())
            EXPECT_FALSE(a.contains(QStringLiteral("non è stato compilato"))) << a.toStdString();
        // The text is read back from the saved PDF, not from the document in memory, so the
        // callers' expectations also cover the export.
        return TestoPdf(pdf);
    }
};

// Malformed XML is recorded as a test failure, but the document is still returned and the test
// goes on.
XmlNode Documento(const QString& xml)
{
    XmlNode d = XmlNode::NuovoDocumento();
    EXPECT_TRUE(d.LoadXml(xml));
    return d;
}

} // namespace

// Both codes are tried at the accepted size and with one dimension too small. The limit is two
// rows and four columns for each: 2x4 passes exactly on it, 2x3 lacks a column and 1x4 lacks a
// row.
TEST(ModelliRegionali, TabellaRaccomandazioniTroppoStretta)
{
    report_test::Applicazione();
    const QHash<QString, bool> catalogo = Catalogo();
    // A model header has three parts joined by the separator: name, a fixed 1.01 and scope. It is
    // passed both as the document's property and as the expected value, so a mismatch between the
    // two cannot be the error counted below.
    const QString intestazione = QStringLiteral("Prova?vlx?1.01?vlx?EDIFICIO_ZONA");
    struct Caso
    {
        const char* codice;
        int righe, colonne;
        bool sana;
    };
    const Caso casi[] = {
        {"TABELLA_RACCOMANDAZIONI_EMILIA", 2, 4, true},   {"TABELLA_RACCOMANDAZIONI_EMILIA", 2, 3, false},
        {"TABELLA_RACCOMANDAZIONI_EMILIA", 1, 4, false},  {"TABELLA_RACCOMANDAZIONI_PIEMONTE", 2, 5, true},
        {"TABELLA_RACCOMANDAZIONI_PIEMONTE", 2, 3, false}, {"TABELLA_RACCOMANDAZIONI_PIEMONTE", 1, 4, false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(QStringLiteral("%1 %2x%3").arg(k.codice).arg(k.righe).arg(k.colonne).toStdString());
        genera_modelli::Autore a;
        // All cells are empty except the first, which carries the table's code between guillemets,
        // the way a model marks a field.
        std::vector<QStringList> righe(k.righe, QStringList(k.colonne, QString()));
        righe[0][0] = QStringLiteral("«%1»").arg(k.codice);
        a.Tabella(righe);
        a.Documento().SetProperty(ProprietaIntestazioneModello, intestazione);
        const QStringList errori = genera_modelli::ControllaModello(a.Documento(), intestazione, catalogo);
        if (k.sana) {
            EXPECT_EQ(errori, QStringList());
        } else {
            // The size is asserted before errori[0] is read, since an empty list has no first
            // element. Exactly one error also shows that one narrow table is not reported twice.
            ASSERT_EQ(errori.size(), 1);
            EXPECT_TRUE(errori[0].contains(QStringLiteral("ne servono almeno 2 e 4"))) << errori[0].toStdString();
        }
    }
    // Outside a table the routine would have nothing to fill.
    genera_modelli::Autore a;
    a.Paragrafo(QStringLiteral("«TABELLA_RACCOMANDAZIONI_PIEMONTE»"));
    a.Documento().SetProperty(ProprietaIntestazioneModello, intestazione);
    EXPECT_EQ(genera_modelli::ControllaModello(a.Documento(), intestazione, catalogo).size(), 1);
}

TEST(ModelliRegionali, InstallatiConIntestazioneEOffertiSoloNellaLoroProcedura)
{
    report_test::Applicazione();
    const QHash<QString, bool> catalogo = Catalogo();
    // What each installed model must declare: its name, its scope and the one procedure code under
    // which it may be offered.
    struct Atteso
    {
        const char* nome;
        const char* ambito;
        const char* procedura;
    };
    const Atteso attesi[] = {{"Relazione_Tecnica_L10_91_Emilia_Romagna", "EDIFICIO", "3"},
                             {"Regione_Emilia_Romagna_Ace", "EDIFICIO_ZONA", "3"},
                             {"Regione_Emilia_Romagna_Aqe", "EDIFICIO_ZONA", "3"},
                             {"Regione_Piemonte_Ace", "EDIFICIO_ZONA", "4"}};
    // Ties this list to the generator's: adding or removing a regional model there fails here
    // until the table above is brought into line.
    ASSERT_EQ(genera_modelli::ModelliRegionali().size(), std::size(attesi));
    for (const Atteso& m : attesi) {
        const QString nome = QString::fromLatin1(m.nome);
        SCOPED_TRACE(m.nome);
        DocumentoTestoRicco d;
        ASSERT_TRUE(d.Load(kModelli + QLatin1Char('/') + nome + Stampe::EstensioneModello, FormatoTesto::NativoCarica));
        const QString intestazione = d.Property(ProprietaIntestazioneModello);
        // The header is rebuilt from the expected parts, for example
        // Regione_Piemonte_Ace?vlx?1.01?vlx?EDIFICIO_ZONA, so a model saved under the wrong name
        // or scope is caught.
        EXPECT_EQ(intestazione, nome + QStringLiteral("?vlx?1.01?vlx?") + QString::fromLatin1(m.ambito));
        EXPECT_EQ(genera_modelli::ControllaModello(d, intestazione, catalogo), QStringList());
        const QString primo = intestazione.section(Stampe::Separatore, 0, 0);
        // A refusal is expected wherever the codes differ. For the Piemonte model that means "",
        // "1", "2" and "3" are refused and "4" is accepted; the empty procedure refuses all four
        // models.
        for (const char* p : {"", "1", "2", "3", "4"})
            EXPECT_EQ(mVerificaLimiti::ModelloRifiutato(QString::fromLatin1(p), primo), qstrcmp(p, m.procedura) != 0) << p;

        // The print tab: accepted under its procedure, refused with the message under another.
        for (const char* p : {"1", "3", "4"}) {
            // A new bench for each pair of model and procedure keeps messages and pane state from
            // one case out of the next.
            Banco b(QString::fromLatin1(p));
            // The header is set before the print is created from the model. The print has a name
            // of its own, unlike the model's, so that name gives no hint of the region.
            b.stampe->DatiModelloCorrente = intestazione;
            b.stampe->CreaDocumento(QStringLiteral("Mio attestato"), nome);
            b.pannello.SetNomeStampaCorrente(QStringLiteral("Mio attestato"));
            // Clears what creating the print may have reported, so the error looked for below can
            // come only from VerificaStampaProcedura.
            b.messaggi.ClearReportlist();
            b.stampe->VerificaStampaProcedura(QStringLiteral("Mio attestato"));
            const bool offerto = qstrcmp(p, m.procedura) == 0;
            // The Modifica tab and the error message are opposites: an accepted print enables the
            // tab without the error, a refused one disables it and reports the error.
            EXPECT_EQ(b.pannello.schedaAbilitata[SchedaStampa::Modifica], offerto) << p;
            EXPECT_EQ(b.messaggi.Testi(TipoMessaggio::Errore).contains(QStringLiteral("Attenzione! Stampa non valida!")),
                      !offerto)
                << p;
        }
    }
}

// Report and certificate are printed one after the other on the same bench, from one calculation.
// Their typed texts come from two separate documents, DocRelazioneL10 and DocAttestati, which
// Calcola does not touch.
TEST(ModelliRegionali, RelazioneEAttestatoEmiliaRomagnaInPdf)
{
    Banco b(QStringLiteral("3"));
    ASSERT_TRUE(b.Calcola());
    b.contesto->DocRelazioneL10 = Documento(QStringLiteral(
        "<Relazione_L10><Informazioni_generali><Progetto_Per_La_Realizzazione_Di>Ampliamento della scuola primaria"
        "</Progetto_Per_La_Realizzazione_Di><Sito_In>Via Emilia 100</Sito_In><Committente>Comune di Parma</Committente>"
        "</Informazioni_generali><Fattori_Tipologici><Piante>True</Piante><Prospetti_E_Sezioni>False</Prospetti_E_Sezioni>"
        "<Elaborati>False</Elaborati></Fattori_Tipologici><Parametri_Climatici><Temperatura_Minima_Invernale>-5"
        "</Temperatura_Minima_Invernale></Parametri_Climatici><Dati_Relativi_Impianti id=\"1\"><Descrizione_Impianto>"
        "<Tipologia_Impianto>Impianto centralizzato</Tipologia_Impianto><Descrizione>Caldaia a condensazione in centrale"
        "</Descrizione></Descrizione_Impianto><Specifiche_Regolazione><Tipo_Conduzione>intermittente</Tipo_Conduzione>"
        "</Specifiche_Regolazione></Dati_Relativi_Impianti><Elementi_Specifici><Descrizione>Vincolo storico sulla facciata"
        "</Descrizione></Elementi_Specifici><Valutazioni_Specifiche><Descrizione>Collettori solari sulla falda sud"
        "</Descrizione></Valutazioni_Specifiche><Documentazione_Allegata><N_Piante>4</N_Piante><Altro>Relazione geologica"
        "</Altro></Documentazione_Allegata></Relazione_L10>"));
    // In this layout the recommendations stand under Impianto/Generale. The two rows have
    // different figures, so finding both 31,5 (first row) and 1,7 (second row) shows that each row
    // was filled from its own element.
    b.contesto->DocAttestati = Documento(QStringLiteral(
        "<Attestati><Impianto><Generale><Edificio><Indirizzo>Borgo Felino 3</Indirizzo><Piano_Interno>Piano 2 int. 5"
        "</Piano_Interno></Edificio><Tipo_Intervento>Ristrutturazione importante</Tipo_Intervento><Raccomandazioni>"
        "<Intervento><Descrizione>Isolamento a cappotto</Descrizione><Tempo_Di_Ritorno>9</Tempo_Di_Ritorno>"
        "<Energia_Primaria_Riscaldata>31,5</Energia_Primaria_Riscaldata><Emissioni_Co2_Risparmiate>6,2"
        "</Emissioni_Co2_Risparmiate></Intervento><Intervento><Descrizione>Valvole termostatiche</Descrizione>"
        "<Tempo_Di_Ritorno>3</Tempo_Di_Ritorno><Energia_Primaria_Riscaldata>8,4</Energia_Primaria_Riscaldata>"
        "<Emissioni_Co2_Risparmiate>1,7</Emissioni_Co2_Risparmiate></Intervento></Raccomandazioni></Generale>"
        "</Impianto></Attestati>"));
    QTemporaryDir temporanea;
    const QString cartella = CartellaPdf(temporanea);

    const QString relazione = b.InPdf(QStringLiteral("Relazione_Tecnica_L10_91_Emilia_Romagna"), cartella);
    for (const char* atteso : {"1. INFORMAZIONI GENERALI", "9. DOCUMENTAZIONE ALLEGATA", "Ampliamento della scuola primaria",
                               "Via Emilia 100", "Comune di Parma", "Caldaia a condensazione in centrale",
                               "Vincolo storico sulla facciata", "Collettori solari sulla falda sud", "Relazione geologica"})
        EXPECT_TRUE(relazione.contains(QString::fromUtf8(atteso))) << atteso;
    // U+00AB is the opening guillemet of a field mark, so one left in the printed text means a
    // field was not replaced.
    EXPECT_FALSE(relazione.contains(QChar(0x00AB))) << relazione.toStdString();

    const QString ace = b.InPdf(QStringLiteral("Regione_Emilia_Romagna_Ace"), cartella);
    // These presence checks also support the order check below: indexOf gives -1 for a missing
    // text, which would otherwise count as coming first.
    for (const char* atteso : {"Borgo Felino 3", "Piano 2 int. 5", "Ristrutturazione importante", "Isolamento a cappotto",
                               "Valvole termostatiche", "31,5", "1,7"})
        EXPECT_TRUE(ace.contains(QString::fromUtf8(atteso))) << atteso;
    EXPECT_FALSE(ace.contains(QChar(0x00AB))) << ace.toStdString();
    // One row per recommendation, in order.
    EXPECT_LT(ace.indexOf(QStringLiteral("Isolamento a cappotto")), ace.indexOf(QStringLiteral("Valvole termostatiche")));
}

// Beyond the typed texts, this compares the printed figures with two sources: the field values
// computed by CampiStampa and the raw results of the engine.
TEST(ModelliRegionali, AttestatoPiemonteConFabbisogniERaccomandazioniInPdf)
{
    Banco b(QStringLiteral("4"));
    ASSERT_TRUE(b.Calcola());
    // Here the recommendations stand directly under Impianto, without Generale, and have a system
    // and a priority. The request date is typed year first and expected in print day first.
    b.contesto->DocAttestati = Documento(QStringLiteral(
        "<Attestati><Impianto><piano>Terzo</piano><dataRichiestaTitoloAbilitativoCostrRistr>2026-03-15"
        "</dataRichiestaTitoloAbilitativoCostrRistr><Raccomandazioni><Intervento><Sistema>Involucro</Sistema>"
        "<Descrizione>Coibentazione del sottotetto</Descrizione><Priorita>Alta</Priorita><Tempo_Di_Ritorno>7"
        "</Tempo_Di_Ritorno></Intervento><Intervento><Sistema>Impianto</Sistema><Descrizione>Pompa di calore aria-acqua"
        "</Descrizione><Priorita>Media</Priorita><Tempo_Di_Ritorno>11</Tempo_Di_Ritorno></Intervento></Raccomandazioni>"
        "</Impianto></Attestati>"));
    QTemporaryDir temporanea;
    const QString cartella = CartellaPdf(temporanea);
    const QString testo = b.InPdf(QStringLiteral("Regione_Piemonte_Ace"), cartella);
    for (const char* atteso : {"Località teorica (Torino)", "Terzo", "15/03/2026", "Coibentazione del sottotetto",
                               "Pompa di calore aria-acqua", "Involucro", "Alta", "Media"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
    EXPECT_FALSE(testo.contains(QChar(0x00AB))) << testo.toStdString();
    // The four demand bars, the emissions bar and the class scale.
    EXPECT_GE(ImmaginiPdf(QDir(cartella).filePath(QStringLiteral("Regione_Piemonte_Ace.pdf"))), 6);

    // Each figure is printed on the line of the caption that names it.
    const XmlNode valori = XmlNode::NuovoDocumento(QStringLiteral("Report_Data"));
    // Fills the node with the building's field values from the same context the PDF was printed
    // from, already formatted as text, so they can be searched for in the printed lines as they
    // are.
    b.campi->Valori().CompilaReportData(valori, QStringLiteral("Edificio"));
    const QStringList righe = testo.split(QLatin1Char('\n'));
    // Gives the first printed line containing the caption, or an empty string if there is none.
    // The empty string fails the checks below, because the values sought are asserted not to be
    // empty.
    const auto riga = [&righe](const QString& didascalia) {
        for (const QString& r : righe)
            if (r.contains(didascalia))
                return r;
        return QString();
    };
    struct Caso
    {
        const char* didascalia;
        const char* codice;
    };
    const Caso casi[] = {
        {"EPi involucro [kWh/(m²·a)]", "EPI_INVOL"},
        {"Fabbisogno di energia primaria per ACS [kWh]", "QHW"},
        {"Fabbisogno di energia termica per ACS [kWh]", "QPW"},
        {"Rendimento globale ACS [%]", "NGMS_ACS"},
        {"KgCO2/(m³·a)", "EMISSIONI_SERRA"},
    };
    for (const Caso& k : casi) {
        const QString v = valori.GetChildContent(QString::fromLatin1(k.codice));
        // An empty value has to stop the test here, since contains() is true for an empty string
        // and the line check would then pass without proving anything.
        ASSERT_FALSE(v.isEmpty()) << k.codice;
        EXPECT_TRUE(riga(QString::fromUtf8(k.didascalia)).contains(v))
            << k.didascalia << " / " << v.toStdString() << ": " << riga(QString::fromUtf8(k.didascalia)).toStdString();
    }
    // The primary energy of hot water is not its thermal need.
    EXPECT_NE(valori.GetChildContent(QStringLiteral("QHW")), valori.GetChildContent(QStringLiteral("QPW")));
    // If these two values were equal, the row check could not tell whether the envelope figure or
    // EPI_R had been printed.
    EXPECT_NE(valori.GetChildContent(QStringLiteral("EPI_INVOL")), valori.GetChildContent(QStringLiteral("EPI_R")));

    // The Turin column of those two rows holds the Turin run's own figures,
    // after the building's: the run's results read and printed to three
    // decimals, which the Turin climate makes other than the building's.
    const XmlNode torino = mCalcolo::TrovaNodo(b.contesto->DocRisultati, QStringLiteral("EP"), QStringLiteral("Edificio"),
                                               QStringLiteral("Localizzazione_Teorica_Torino"));
    ASSERT_TRUE(torino);
    // The second member now holds element names of the engine's results, not field codes: these
    // figures are read without going through CampiStampa.
    const Caso colonnaTorino[] = {
        {"EPi involucro [kWh/(m²·a)]", "Epiinvol"},
        {"Fabbisogno di energia primaria per ACS [kWh]", "QPacs"},
    };
    for (const Caso& k : colonnaTorino) {
        const QString risultato = torino.GetChildContent(QString::fromLatin1(k.codice));
        ASSERT_FALSE(risultato.trimmed().isEmpty()) << k.codice;
        // The engine's text is parsed and formatted again with three decimals, because the print
        // shows the formatted number and not the stored text.
        const QString atteso = mGlobal::FormattaNumeroLocale(mGlobalFunctions::LeggiNumero(risultato), "0.000");
        const QString r = riga(QString::fromUtf8(k.didascalia));
        EXPECT_TRUE(r.contains(atteso)) << k.didascalia << " / " << atteso.toStdString() << ": " << r.toStdString();
    }
    // The same Turin figures must also come out of the field values, which ties the field codes
    // ending in _TO to the engine elements Epiinvol and QPacs.
    EXPECT_EQ(valori.GetChildContent(QStringLiteral("EPI_INVOL_TO")),
              mGlobal::FormattaNumeroLocale(mGlobalFunctions::LeggiNumero(torino.GetChildContent(QStringLiteral("Epiinvol"))),
                                            "0.000"));
    EXPECT_EQ(valori.GetChildContent(QStringLiteral("QHW_TO")),
              mGlobal::FormattaNumeroLocale(mGlobalFunctions::LeggiNumero(torino.GetChildContent(QStringLiteral("QPacs"))),
                                            "0.000"));
    // The two columns must differ, otherwise a Turin column that merely repeated the building's
    // figures would pass.
    EXPECT_NE(valori.GetChildContent(QStringLiteral("EPI_INVOL_TO")), valori.GetChildContent(QStringLiteral("EPI_INVOL")));
    const QString rigaInvolucro = riga(QStringLiteral("EPi involucro [kWh/(m²·a)]"));
    // The building's first occurrence must come before Turin's last one. A missing Turin figure
    // gives -1 from lastIndexOf and fails.
    EXPECT_LT(rigaInvolucro.indexOf(valori.GetChildContent(QStringLiteral("EPI_INVOL"))),
              rigaInvolucro.lastIndexOf(valori.GetChildContent(QStringLiteral("EPI_INVOL_TO"))));
}

// A table whose set widths pass the printable width, as the regional models'
// tables do with long figures: in the PDF every word stays within the right
// margin and every seven-digit figure stays on one line.
TEST(ModelliRegionali, TabelleEntroLaLarghezzaStampabile)
{
    report_test::Applicazione();
    QTemporaryDir cartella;
    struct Caso
    {
        const char* nome;
        int colonne;
        int larghezza;   // twips per column
    };
    // In total the columns take 12000, 4200 and 9600 twips. The first is wider than an A4 page;
    // the second leaves 700 twips, or 35 points, for a figure of twelve characters; the third
    // needs neither shrinking nor widening for its figures.
    const Caso casi[] = {{"larga", 6, 2000}, {"stretta per le cifre", 6, 700}, {"giusta", 4, 2400}};
    for (const Caso& k : casi) {
        DocumentoTestoRicco d;
        d.SetText(QStringLiteral("Tabella"));
        d.SetSelectionStart(-1);
        ASSERT_TRUE(d.TableInsert(2, k.colonne, AllaPosizione, 5));
        for (int c = 1; c <= k.colonne; ++c) {
            // The width is set with row 0, while the texts go into rows 1 and 2; columns count
            // from 1. The number 5 is the identifier given to the table when it was inserted.
            d.SetTableCellAttribute(5, 0, c, AttributoCella::Larghezza, k.larghezza);
            d.SetTableCellText(5, 1, c, QStringLiteral("Voce %1").arg(c));
            d.SetTableCellText(5, 2, c, QStringLiteral("1.234.567,89"));
        }
        const QString pdf = cartella.filePath(QString::fromLatin1(k.nome) + QStringLiteral(".pdf"));
        ASSERT_TRUE(d.Save(pdf, FormatoTesto::Pdf)) << d.UltimoErrore().toStdString();
        // With -bbox the tool writes every word with its box in points, so positions can be
        // checked without looking at the page.
        const QString caselle = Esegui(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        ASSERT_FALSE(caselle.isEmpty()) << "pdftotext";
        // A4 less the right margin of 1134 twips, in points.
        const double limite = (11907 - 1134) / 20.0 + 0.5;
        // Captures a word's right edge and its text, skipping the attributes in between. A figure
        // broken over two lines comes out as two words, neither equal to the whole figure, and is
        // not counted.
        const QRegularExpression parola(QStringLiteral("xMax=\"([0-9.]+)\"[^>]*>([^<]*)<"));
        int cifre = 0;
        for (auto m = parola.globalMatch(caselle); m.hasNext();) {
            const auto p = m.next();
            // The limit works out as 10773 / 20 = 538.65 points plus half a point of tolerance,
            // 539.15: a word ending at 539 passes, one ending at 540 fails.
            EXPECT_LE(p.captured(1).toDouble(), limite) << k.nome << ": " << p.captured(2).toStdString();
            if (p.captured(2) == QLatin1String("1.234.567,89"))
                ++cifre;
        }
        // The second row has one figure per column, so six columns must give six whole figures.
        EXPECT_EQ(cifre, k.colonne) << k.nome << ": a figure broken over two lines";
    }
}

// Each subject's certificate prints its own recommendations only, in the
// certificate of each procedure (the qualification certificates fill the
// same fields and tables): the building's typed on its page never stand in a
// zone's certificate, with or without the zone's own, and the zone's never
// in the building's. The subjects are merged one after the other as the
// user switches them. With BRX_PDF_MODELLI set the PDFs are written into
// that folder (attestato_zona_* the zone's).
TEST(ModelliRegionali, OgniSoggettoStampaSoloLeProprieRaccomandazioni)
{
    // Describes how one procedure lays out its recommendations, so the same test body can build
    // the data for all three certificates.
    struct Modello
    {
        const char* procedura;
        const char* nome;
        // One recommendation in the layout of the procedure's certificate data.
        QString (*intervento)(const QString& descrizione);
        // Where the recommendations stand in a subject's element.
        const char* apri;
        const char* chiudi;
    };
    // Captures nothing, which is what lets it convert to the plain function pointer in Modello;
    // the same holds for piemonte.
    const auto generale = [](const QString& d) {
        return QStringLiteral("<Intervento><Descrizione>%1</Descrizione><Classe_A_Valle_Singolo_Intervento>B"
                              "</Classe_A_Valle_Singolo_Intervento><Tempo_Di_Ritorno>4</Tempo_Di_Ritorno>"
                              "<Energia_Primaria_Riscaldata>12,5</Energia_Primaria_Riscaldata>"
                              "<Emissioni_Co2_Risparmiate>2,5</Emissioni_Co2_Risparmiate></Intervento>")
            .arg(d);
    };
    const auto piemonte = [](const QString& d) {
        return QStringLiteral("<Intervento><Sistema>Involucro</Sistema><Descrizione>%1</Descrizione><Priorita>Alta"
                              "</Priorita><Tempo_Di_Ritorno>4</Tempo_Di_Ritorno></Intervento>")
            .arg(d);
    };
    const Modello modelli[] = {
        {"1", "DPR59_09_ACE", generale, "<Generale><Raccomandazioni>", "</Raccomandazioni></Generale>"},
        {"3", "Regione_Emilia_Romagna_Ace", generale, "<Generale><Raccomandazioni>", "</Raccomandazioni></Generale>"},
        {"4", "Regione_Piemonte_Ace", piemonte, "<Raccomandazioni>", "</Raccomandazioni>"},
    };
    const QString zona = QStringLiteral("Appartamento");
    // The building has three recommendations and the zone one or none, so on switching subject the
    // table must lose rows and then regain them. No description is part of another, so a plain
    // text search tells them apart.
    const QStringList dellEdificio = {QStringLiteral("Cappotto dell'edificio"), QStringLiteral("Caldaia dell'edificio"),
                                      QStringLiteral("Infissi dell'edificio")};
    const QStringList dellaZona = {QStringLiteral("Valvole della zona")};
    QTemporaryDir temporanea;
    const QString cartella = CartellaPdf(temporanea);
    for (const Modello& m : modelli) {
        Banco b(QString::fromLatin1(m.procedura));
        ASSERT_TRUE(b.Calcola());
        // The zones document is parsed from the XML text of the project's Zone element, which
        // makes it a document of its own with Zone as its root.
        b.contesto->DocZone = XmlNode::NuovoDocumento();
        ASSERT_TRUE(b.contesto->DocZone.LoadXml(b.contesto->DocProgetto.GetRoot().GetChildWithTag(QStringLiteral("Zone")).GetXml()));
        // Wraps the rows in the tags of the procedure's layout, for the building or for a zone
        // alike.
        const auto elenco = [&m](const QStringList& descrizioni) -> QString {
            QString x;
            for (const QString& d : descrizioni)
                x += m.intervento(d);
            return QString::fromLatin1(m.apri) + x + QString::fromLatin1(m.chiudi);
        };
        // The first pass checks that a zone without recommendations prints none instead of falling
        // back on the building's; the second that it prints its own.
        for (const bool conPropria : {false, true}) {
            SCOPED_TRACE(std::string(m.nome) + (conPropria ? ", la zona con le sue" : ", la zona senza le sue"));
            b.contesto->DocAttestati = Documento(
                QStringLiteral("<Attestati><Impianto>%1</Impianto>%2</Attestati>")
                    .arg(elenco(dellEdificio),
                         conPropria ? QStringLiteral("<Zone><Zona id=\"%1\">%2</Zona></Zone>").arg(zona, elenco(dellaZona))
                                    : QString()));
            // Reloads the model, so each pass begins from unmerged text. The two Salva calls that
            // follow work on the text left by the print before them.
            const QString edificio = b.InPdf(QString::fromLatin1(m.nome), cartella);
            // The suffix keeps the zone's PDFs of the two passes apart. The building's file is
            // written again under the same name, but its text has already been read into edificio.
            const QString suffisso = QStringLiteral("%1_%2").arg(QString::fromLatin1(m.nome),
                                                               conPropria ? QStringLiteral("con_raccomandazioni")
                                                                          : QStringLiteral("senza_raccomandazioni"));
            const QString diZona = b.Salva(zona, cartella, QStringLiteral("attestato_zona_") + suffisso);
            // And the building's again, after the zone's.
            const QString ancoraEdificio = b.Salva(QStringLiteral("Edificio"), cartella, QString::fromLatin1(m.nome));
            for (const QString& d : dellEdificio) {
                EXPECT_TRUE(edificio.contains(d)) << d.toStdString();
                EXPECT_TRUE(ancoraEdificio.contains(d)) << d.toStdString();
                EXPECT_FALSE(diZona.contains(d)) << d.toStdString();
            }
            for (const QString& d : dellaZona) {
                // One comparison covers both passes: the zone's text must be present when it was
                // typed and absent when it was not.
                EXPECT_EQ(diZona.contains(d), conPropria) << d.toStdString();
                EXPECT_FALSE(edificio.contains(d)) << d.toStdString();
                EXPECT_FALSE(ancoraEdificio.contains(d)) << d.toStdString();
            }
            // The zone's summer limit, from the table the building's comes from.
            if (QLatin1String(m.nome) == QLatin1String("DPR59_09_ACE")) {
                // Reads the limit from the zone's own element in the results, found by its id, and
                // not from the building's.
                const QString limite = mCalcolo::TrovaNodo(b.contesto->DocRisultati, QStringLiteral("EP"))
                                           .SearchForAttribute(XmlNode(), QStringLiteral("Zona"), QStringLiteral("id"), zona)
                                           .GetChildWithTag(QStringLiteral("Raffrescamento"))
                                           .GetChildContent(QStringLiteral("EPelim"));
                // A missing or zero limit stops the test here, so the text searched for below is a
                // real figure. That search needs the label and the number on one line with a
                // single space between them.
                ASSERT_GT(mGlobalFunctions::LeggiNumero(limite), 0.0);
                EXPECT_TRUE(diZona.contains(QStringLiteral("EPe,lim ")
                                            + mGlobal::FormattaNumeroLocale(mGlobalFunctions::LeggiNumero(limite), "0.000")))
                    << diZona.toStdString();
            }
        }
    }
}
