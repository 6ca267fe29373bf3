// The figures a project holds (the site's degree days, the building's and a
// zone's volume, dispersing and useful areas and their ratio) print from the
// project on every installed document of every procedure, the same before
// and after the calculation; what only the calculation gives prints nothing
// before it, never a 0 that reads as computed.

#include "reports/report_data.h"
#include "reports/speciali/immagini_campi.h"
#include "reports/stampe_personalizzate.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"
#include "results/file_temporanei_stampa.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "xml/percorsi_xml.h"

#include "progetto_calcolato.h"
#include "supporto_report.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

using namespace brx::report;

namespace {

const QString kModelli = QStringLiteral(BRX_DATA_DIR "/Modelli");

// A figure as the documents print it: the locale's decimal separator.
QString Cifra(const char* testo)
{
    return QString::fromLatin1(testo).replace(QLatin1Char(','), QLocale().decimalPoint());
}

// A size typed on its page (origin "1", as the page stores it).
void Area(const XmlNode& dati, const char* tag, const char* valore)
{
    const XmlNode a = dati.GetChildWithTag(QString::fromLatin1(tag));
    ASSERT_TRUE(a);
    const XmlNode origine = a.GetChildWithTag(QStringLiteral("Origine_Dei_Dati"));
    origine.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("1"));
    origine.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Inserita dall'utente"));
    a.UpdateChildContent(QStringLiteral("Valore"), QString::fromLatin1(valore));
}

// The engine's project with the sizes typed on its pages: the building
// 520 m³, S 310 m², Su 140 m²; its conditioned zone "Appartamento" 420 m³,
// S 250 m², Su 120 m² (a building certified beyond its one calculated zone).
void DimensioniDigitate(const XmlNode& progetto)
{
    const XmlNode edificio = progetto.GetChildWithTag(QStringLiteral("Edificio"));
    edificio.UpdateChildContent(QStringLiteral("Volume_Lordo"), QStringLiteral("520"));
    Area(edificio, "Superficie_Disperdente", "310");
    Area(edificio, "Superficie_Utile", "140");
    const XmlNode zona = mCalcolo::TrovaNodo(progetto, QStringLiteral("Zone"), QStringLiteral("Zona"));
    ASSERT_EQ(zona.GetAttrValue(QStringLiteral("id")), QStringLiteral("Appartamento"));
    const XmlNode dg = zona.GetChildWithTag(QStringLiteral("Dati_Generali"));
    dg.UpdateChildContent(QStringLiteral("Volume_Lordo"), QStringLiteral("420"));
    Area(dg, "Superficie_Disperdente", "250");
    Area(dg, "Superficie_Utile", "120");
}

// A print engine with the program's own values, special fields and
// pictures, under a procedure.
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
        campi->Valori().Oggi = [] { return QDate(2026, 3, 2); };
    }

    // A project as it stands before F9 (no results), or with the results of F9.
    void Progetto(const XmlNode& progetto, const XmlNode& risultati)
    {
        contesto->DocProgetto = progetto;
        contesto->DocRisultati = risultati ? risultati : XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
        contesto->DocZone = XmlNode::NuovoDocumento();
        ASSERT_TRUE(contesto->DocZone.LoadXml(progetto.GetChildWithTag(QStringLiteral("Zone")).GetXml()));
    }

    // The model merged for the subject: each field's code and printed text,
    // in the order the fields stand.
    QList<QPair<QString, QString>> Unisci(const QString& modello, const QString& soggetto)
    {
        EXPECT_EQ(stampe->CaricaModello(origine, kModelli, modello), modello);
        QString nome = soggetto;
        stampe->CompilaCampi(origine, true, nome, false);
        QList<QPair<QString, QString>> campi;
        const QTextDocument* d = origine.DocumentoParte(Parte::Principale);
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
};

// The installed models a procedure offers, with whether they merge for a zone too.
QList<QPair<QString, bool>> ModelliDellaProcedura(const QString& procedura)
{
    QList<QPair<QString, bool>> modelli;
    for (const QFileInfo& f : QDir(kModelli).entryInfoList({QStringLiteral("*") + Stampe::EstensioneModello}, QDir::Files,
                                                           QDir::Name)) {
        DocumentoTestoRicco d;
        if (!d.Load(f.filePath(), FormatoTesto::NativoCarica))
            continue;
        const QString intestazione = d.Property(ProprietaIntestazioneModello);
        if (mVerificaLimiti::ModelloRifiutato(procedura, intestazione.section(Stampe::Separatore, 0, 0)))
            continue;
        modelli.append({f.completeBaseName(), intestazione.section(Stampe::Separatore, -1).contains(QStringLiteral("ZONA"))});
    }
    return modelli;
}

// The figures each subject's pages hold, as printed, worked out from the
// sizes typed above: S/V is 310/520 = 0,5962 and 250/420 = 0,5952 to the
// four decimals of the indices, three printed; the residential building's
// indices are per m², so the size beside them is Su.
struct Attese
{
    const char* soggetto;
    QHash<QString, QString> cifre;
};

const Attese& AtteseDi(bool edificio)
{
    static const Attese perEdificio{"Edificio",
                                    {{QStringLiteral("GRADI_GIORNO"), Cifra("2404")},
                                     {QStringLiteral("VOLUME_LORDO"), Cifra("520,00")},
                                     {QStringLiteral("SUPERFICIE_ESTERNA"), Cifra("310,00")},
                                     {QStringLiteral("SUPERFICIE_UTILE"), Cifra("140,00")},
                                     {QStringLiteral("RAPPORTO_SV"), Cifra("0,596")},
                                     {QStringLiteral("SUPERFICIE_UTILE_VOLUME"), Cifra("140,00")}}};
    static const Attese perZona{"Appartamento",
                                {{QStringLiteral("GRADI_GIORNO"), Cifra("2404")},
                                 {QStringLiteral("VOLUME_LORDO"), Cifra("420,00")},
                                 {QStringLiteral("SUPERFICIE_ESTERNA"), Cifra("250,00")},
                                 {QStringLiteral("SUPERFICIE_UTILE"), Cifra("120,00")},
                                 {QStringLiteral("RAPPORTO_SV"), Cifra("0,595")},
                                 {QStringLiteral("SUPERFICIE_UTILE_VOLUME"), Cifra("120,00")}}};
    return edificio ? perEdificio : perZona;
}

// Fields only the calculation gives: empty before it, filled after it.
const QStringList& SoloDalCalcolo()
{
    static const QStringList codici{
        QStringLiteral("EPI"),          QStringLiteral("EPACS"),          QStringLiteral("EMISSIONI_CO2"),
        QStringLiteral("EPI_INVOL"),    QStringLiteral("EPE_INVOL"),      QStringLiteral("RENDIMENTO_MEDIO_STAGIONALE_IMPIANTO"),
        QStringLiteral("NGMS"),         QStringLiteral("NE"),             QStringLiteral("NC"),
        QStringLiteral("ND"),           QStringLiteral("NP"),             QStringLiteral("NGMS_ACS"),
        QStringLiteral("QPH"),          QStringLiteral("FEN"),            QStringLiteral("EPGL"),
        QStringLiteral("QHND"),         QStringLiteral("CLASSE_ENERGETICA_GLOBALE"),
        // The bars of the needs and of the emissions: no picture before F9.
        QStringLiteral("IMG_QHND"),     QStringLiteral("IMG_QHW"),        QStringLiteral("IMG_EMISSIONI_CO2")};
    return codici;
}

class CifreProgetto : public testing::TestWithParam<const char*>
{
};

} // namespace

// Under each procedure, every installed model it offers, merged for the
// building and (where the model serves zones) for the zone, before and after
// F9: each figure the project holds prints as worked out from its pages both
// times; each figure of the results prints nothing before F9.
TEST_P(CifreProgetto, UgualiPrimaEDopoIlCalcoloInOgniDocumento)
{
    const QString procedura = QString::fromLatin1(GetParam());
    XmlNode calcolato, risultati;
    ASSERT_TRUE(report_test::CalcolaProgettoMotore(calcolato, risultati, procedura, DimensioniDigitate));
    // The same project as it stands before F9.
    XmlNode prima = report_test::CaricaFixtureMotore(QStringLiteral("indici/progetto_calcolo.xml"));
    DimensioniDigitate(prima);
    mCalcolo::TrovaNodo(prima, QStringLiteral("Edificio"), QStringLiteral("Calcolo_Prestazione_Energetica"))
        .UpdateChildContent(QStringLiteral("Codice"), procedura);

    const QList<QPair<QString, bool>> modelli = ModelliDellaProcedura(procedura);
    ASSERT_GT(modelli.size(), 5);
    QSet<QString> controllati;
    int stampate = 0;
    for (const auto& [modello, perZona] : modelli) {
        for (const bool edificio : {true, false}) {
            if (!edificio && !perZona)
                continue;
            const Attese& attese = AtteseDi(edificio);
            const QString soggetto = QString::fromLatin1(attese.soggetto);
            SCOPED_TRACE(QString(modello + QStringLiteral(" per ") + soggetto).toStdString());
            Banco b(procedura);
            b.Progetto(prima, XmlNode());
            const auto campiPrima = b.Unisci(modello, soggetto);
            // The documents before F9, as PDF, for a look at them.
            if (const QString cartella = qEnvironmentVariable("BRX_PDF_CIFRE"); !cartella.isEmpty()) {
                QDir().mkpath(cartella);
                QString errore;
                EXPECT_TRUE(ScriviPdf(b.origine,
                                      QDir(cartella).filePath(QStringLiteral("%1_%2_%3.pdf").arg(procedura, modello, soggetto)),
                                      errore))
                    << errore.toStdString();
            }
            b.Progetto(calcolato, risultati);
            const auto campiDopo = b.Unisci(modello, soggetto);
            ASSERT_EQ(campiPrima.size(), campiDopo.size());
            for (qsizetype i = 0; i < campiPrima.size(); ++i) {
                const QString& codice = campiPrima.at(i).first;
                ASSERT_EQ(campiDopo.at(i).first, codice);
                SCOPED_TRACE(codice.toStdString());
                if (const auto it = attese.cifre.constFind(codice); it != attese.cifre.cend()) {
                    EXPECT_EQ(campiPrima.at(i).second, *it) << "prima del calcolo";
                    EXPECT_EQ(campiDopo.at(i).second, *it) << "dopo il calcolo";
                    controllati.insert(codice);
                    ++stampate;
                } else if (SoloDalCalcolo().contains(codice)) {
                    EXPECT_EQ(campiPrima.at(i).second, QString()) << "prima del calcolo";
                    EXPECT_NE(campiDopo.at(i).second, QString()) << "dopo il calcolo";
                }
            }
        }
    }
    // The volume and the degree days are printed by some document of every
    // procedure, the other figures by those that have them.
    for (const char* codice : {"VOLUME_LORDO", "GRADI_GIORNO"})
        EXPECT_TRUE(controllati.contains(QString::fromLatin1(codice))) << codice;
    EXPECT_GE(stampate, 4);
}

INSTANTIATE_TEST_SUITE_P(OgniProcedura, CifreProgetto, testing::Values("1", "2", "3", "4"),
                         [](const testing::TestParamInfo<const char*>& i) -> std::string {
                             return std::string("procedura_") + i.param;
                         });
