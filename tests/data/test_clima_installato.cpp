// The installed tables through the engine's own readers: the zone letters of
// the degree days, every reference locality through the UNI 10349 reader, the
// site climate of real municipalities end to end, the Turin climate of
// verifiche.xml against the routine that made it, and values the sources lack
// reported as missing instead of computed as 0.
#include "engine/climate/clima_calcolo.h"
#include "engine/climate/fattori_ombreggiatura.h"
#include "engine/climate/interpolazione_lineare.h"
#include "engine/climate/parametri_climatici.h"
#include "engine/indices/indici_prestazione.h"
#include "engine/stato_calcolo.h"

#include "app/funzioni_generali.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/sezione_edificio.h"
#include "xml/xml_node.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cmath>

namespace {

const QString kDati = QStringLiteral(BRX_DATA_DIR);
const QString kFonti = QStringLiteral(BRX_FONTI_DATI);

std::string s(const QString& t) { return t.toStdString(); }

class ClimaInstallato : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        tabelle = XmlNode::NuovoDocumento();
        verifiche = XmlNode::NuovoDocumento();
        caricate = tabelle.LoadXmlFile(kDati + "/db/brx4700.tabe") && verifiche.LoadXmlFile(kDati + "/db/verifiche.xml");
    }
    void SetUp() override { ASSERT_TRUE(caricate) << "tabelle installate non leggibili in " << s(kDati); }

    // A municipality by name and province name, as the climate page finds it.
    static XmlNode Comune(const QString& nome, const QString& provincia)
    {
        const XmlNode p = tabelle.GetChildWithTag(QStringLiteral("province"))
                              .SearchForAttribute(XmlNode(), QStringLiteral("provincia"), QStringLiteral("nome"),
                                                  ModuloA::CodificaEntitaXml(provincia, true));
        const QString id = p.GetAttrValue(QStringLiteral("id_prov"));
        for (XmlNode c = tabelle.GetChildWithTag(QStringLiteral("comuni")).FirstChild(); c; c = c.NextSibling())
            if (c.GetAttrValue(QStringLiteral("nome")) == ModuloA::CodificaEntitaXml(nome, true)
                && c.GetAttrValue(QStringLiteral("id_prov")) == id)
                return c;
        return {};
    }

    // The site data the climate page passes for a municipality; the temperature
    // locality corrected with the geographic zone (0: the site is the locality).
    static mParametriClimatici::DatiSito Sito(const XmlNode& comune, const QString& localita, std::int16_t zonaGeografica)
    {
        mParametriClimatici::DatiSito sito;
        sito.Localita1 = localita;
        sito.Localita2 = localita;
        sito.LocalitaTemperature = localita;
        sito.Latitudine = comune.GetAttrValue(QStringLiteral("latitudine")).toFloat();
        sito.Altitudine = comune.GetAttrValue(QStringLiteral("hslm_com")).toFloat();
        sito.ZonaGeografica = zonaGeografica;
        sito.ZonaClimatica = ModuloA::CalcolaZonaClimatica(comune.GetAttrValue(QStringLiteral("gradi_giorno")).toInt());
        return sito;
    }

    static XmlNode tabelle;
    static XmlNode verifiche;
    static bool caricate;
};
XmlNode ClimaInstallato::tabelle;
XmlNode ClimaInstallato::verifiche;
bool ClimaInstallato::caricate = false;

QStringList TagFigli(const XmlNode& n)
{
    QStringList l;
    for (XmlNode c = n.FirstChild(); c; c = c.NextSibling())
        l << c.GetTag();
    return l;
}

// Tag, content and attributes in order: what the driver copies into the results.
QString Impronta(const XmlNode& n)
{
    QString t = n.GetTag() + u'[' + n.GetContent().trimmed() + u']';
    for (int i = 0; i < n.NumAttributes(); ++i)
        t += u' ' + n.GetAttributeName(i) + u'=' + n.GetAttributeValue(i);
    return t;
}

// The ISTAT codes that the gaps section of SOURCES.md lists under the zones
// printed otherwise by the law.
QSet<QString> CodiciZoneDiverseDichiarati()
{
    QFile f(kDati + "/SOURCES.md");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString testo = QString::fromUtf8(f.readAll());
    const qsizetype inizio = testo.indexOf(QStringLiteral("give a climatic zone different from the legal table"));
    const qsizetype fine = testo.indexOf(QStringLiteral("\n###"), inizio);
    QSet<QString> codici;
    const QRegularExpression re(QStringLiteral("\\([A-Z]{2}, (\\d{6})\\): \\d+ degree days give zone"));
    for (auto it = re.globalMatch(testo.mid(inizio, fine - inizio)); it.hasNext();)
        codici.insert(it.next().captured(1));
    return codici;
}

TEST_F(ClimaInstallato, DegreeDaysGiveThePrintedZoneButWhereTheDocumentedExceptionsSay)
{
    const QSet<QString> dichiarati = CodiciZoneDiverseDichiarati();
    // Cunico, Caprese Michelangelo, Vito d'Asio, Mongiana.
    EXPECT_EQ(dichiarati, (QSet<QString>{"005051", "051007", "093049", "102022"}));
    QSet<QString> diversi;
    int confrontati = 0;
    for (XmlNode c = tabelle.GetChildWithTag(QStringLiteral("comuni")).FirstChild(); c; c = c.NextSibling()) {
        if (!c.HasAttribute(QStringLiteral("gradi_giorno"))) {
            // No legal value: no printed zone either, nothing to derive a zone from.
            EXPECT_FALSE(c.HasAttribute(QStringLiteral("zona_climatica"))) << s(c.GetAttrValue(QStringLiteral("nome")));
            continue;
        }
        ++confrontati;
        const QString zona = ModuloA::CalcolaZonaClimatica(c.GetAttrValue(QStringLiteral("gradi_giorno")).toInt());
        if (zona != c.GetAttrValue(QStringLiteral("zona_climatica")))
            diversi.insert(c.GetAttrValue(QStringLiteral("codice_istat")));
    }
    EXPECT_GT(confrontati, 7700);
    EXPECT_EQ(diversi, dichiarati);
}

TEST_F(ClimaInstallato, EveryReferenceLocalityReadsThroughTheEngine)
{
    int lette = 0;
    for (XmlNode r = tabelle.GetChildWithTag(QStringLiteral("localitariferimento")).FirstChild(); r; r = r.NextSibling()) {
        const QString nome = XmlNode::DecodeEntities(r.GetAttrValue(QStringLiteral("nome")));
        const QString dati = mCalcolo::LeggiDatiUNI10349(tabelle, nome);
        ASSERT_FALSE(dati.isEmpty()) << s(nome);
        EXPECT_GE(dati.split(u',').size(), 75) << s(nome);

        // Irradiation on every exposure, and temperatures corrected 100 m up.
        RegistroMessaggi messaggi;
        const XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        const float quota = static_cast<float>(mGlobalFunctions::LeggiNumero(dati.split(u',').value(2)));
        EXPECT_TRUE(mParametriClimatici::CalcolaIrradiazioneMensile(tabelle, nome, nome, 45.0f, doc, messaggi)) << s(nome);
        EXPECT_TRUE(mParametriClimatici::CalcolaTemperatureEsterne(tabelle, nome, quota + 100.0f, 3, doc, messaggi))
            << s(nome);
        EXPECT_TRUE(messaggi.Testi(TipoMessaggio::Errore).isEmpty()) << s(messaggi.Testi().join(u'\n'));
        EXPECT_EQ(TagFigli(doc), QStringList({"Hdh", "Hbh", "Hor", "Hs", "Hsose", "Heo", "Hnone", "Hn", "Tmae"})) << s(nome);
        ++lette;
    }
    EXPECT_EQ(lette, 105);
}

TEST_F(ClimaInstallato, MilanoJanuaryEqualsTheSourceTable)
{
    QFile csv(kFonti + "/climate/uni10349_1_2016_stations.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList intestazione = QString::fromUtf8(csv.readLine()).trimmed().split(u',');
    QStringList milano;
    while (!csv.atEnd()) {
        const QString riga = QString::fromUtf8(csv.readLine()).trimmed();
        if (riga.startsWith(QStringLiteral("MI,")))
            milano = riga.split(u',');
    }
    ASSERT_GE(milano.size(), intestazione.indexOf(QStringLiteral("hbh01")) + 1);
    const QStringList campi = mCalcolo::LeggiDatiUNI10349(tabelle, QStringLiteral("MILANO")).split(u',');
    ASSERT_GE(campi.size(), 75);
    const struct { int campo; const char* colonna; } casi[] = {{16, "t01"}, {29, "hdh01"}, {30, "hbh01"}, {60, "pv01"}};
    for (const auto& c : casi) {
        const QString fonte = milano[intestazione.indexOf(QString::fromLatin1(c.colonna))];
        EXPECT_EQ(campi[c.campo], fonte) << c.colonna;
        EXPECT_EQ(mGlobalFunctions::LeggiNumero(campi[c.campo]), fonte.toDouble()) << c.colonna;
    }
    EXPECT_EQ(campi[16], QStringLiteral("4.0")); // written as the source prints it
}

TEST_F(ClimaInstallato, SiteClimateOfRealMunicipalitiesComputesEndToEnd)
{
    struct Caso
    {
        const char* comune;
        const char* provincia;
        const char* localita;
        std::int16_t zonaGeografica;
        const char* zona;
    };
    const Caso casi[] = {
        {"Milano", "Milano", "MILANO", 0, "E"},    // the site is the reference locality
        {"Bormio", "Sondrio", "SONDRIO", 1, "F"},  // 918 m above the station: corrected temperatures
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.comune);
        const XmlNode comune = Comune(QString::fromUtf8(c.comune), QString::fromUtf8(c.provincia));
        ASSERT_TRUE(comune);
        const mParametriClimatici::DatiSito sito = Sito(comune, QString::fromUtf8(c.localita), c.zonaGeografica);
        EXPECT_EQ(sito.ZonaClimatica, QString::fromLatin1(c.zona));

        RegistroMessaggi messaggi;
        const XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        mCalcolo::Mensile temperature{};
        ASSERT_TRUE(mParametriClimatici::RicostruisciValoriClimatici(tabelle, sito, doc, messaggi, &temperature))
            << s(messaggi.Testi().join(u'\n'));
        EXPECT_EQ(messaggi.Numero(), 0) << s(messaggi.Testi().join(u'\n'));
        // Lombardy stations have vapour pressures; no source has the summer design day.
        EXPECT_EQ(TagFigli(doc), QStringList({"Hdh", "Hbh", "Hor", "Hs", "Hsose", "Heo", "Hnone", "Hn", "Tmae", "Pvapmae",
                                              "Zona_Climatica", "Durata_DPR412", "Massima_insolazione"}));

        const QStringList campi = mCalcolo::LeggiDatiUNI10349(tabelle, sito.LocalitaTemperature).split(u',');
        const float delta = c.zonaGeografica == 0
            ? 0.0f
            : (sito.Altitudine - campi[2].toFloat()) * (1.0f / 178.0f);
        EXPECT_FLOAT_EQ(temperature[1], float(mGlobal::ArrotondaBancario(campi[16].toDouble() - double(delta), 3)));
        for (int m = 1; m <= 12; ++m)
            EXPECT_GT(doc.GetChildWithTag(QStringLiteral("Pvapmae")).GetAttributeValue(m - 1).toFloat(), 100.0f) << m;

        // The calculation's first two steps on that climate.
        mCalcolo::StatoCalcolo stato;
        QString errore;
        const XmlNode durata = doc.GetChildWithTag(QStringLiteral("Durata_DPR412"));
        const QStringList acc = durata.GetAttrValue(QStringLiteral("accensione")).split(u'/');
        const QStringList spe = durata.GetAttrValue(QStringLiteral("spegnimento")).split(u'/');
        ASSERT_TRUE(mCalcolo::CaricaDatiClimaticiMensili(stato, doc, std::int16_t(spe[1].toInt()), std::int16_t(acc[1].toInt()),
                                                         std::int16_t(spe[0].toInt()), std::int16_t(acc[0].toInt()), errore))
            << s(errore);
        EXPECT_EQ(stato.TemperatureEsterneMensili, temperature);
        EXPECT_GT(stato.IrradiazioneMensileHs[1], stato.IrradiazioneMensileHn[1]);
        const XmlNode sezione = XmlNode::NuovoDocumento(QStringLiteral("Fattori_Ombreggiatura"));
        EXPECT_TRUE(mCalcolo::CalcolaFattoriOmbreggiatura(stato, tabelle, sito.Latitudine, sezione, errore)) << s(errore);
    }
}

TEST_F(ClimaInstallato, ShadingFactorsMissingInTheSouthStayMissing)
{
    // Palermo: the copies of the standard have no Fhor at 38 degrees for January,
    // but October to December at every latitude. The step goes on; what is missing
    // is left empty for the solar gains to report when an element reads it.
    const XmlNode palermo = Comune(QStringLiteral("Palermo"), QStringLiteral("Palermo"));
    ASSERT_TRUE(palermo);
    mCalcolo::StatoCalcolo stato;
    QString errore;
    const XmlNode sezione = XmlNode::NuovoDocumento(QStringLiteral("Fattori_Ombreggiatura"));
    const float latitudine = palermo.GetAttrValue(QStringLiteral("latitudine")).toFloat();
    ASSERT_LT(latitudine, 40.0f);
    EXPECT_TRUE(mCalcolo::CalcolaFattoriOmbreggiatura(stato, tabelle, latitudine, sezione, errore)) << s(errore);
    EXPECT_TRUE(std::isnan(stato.FattoriFhor[1][2][1]));
    EXPECT_EQ(stato.FattoriFhor[1][1][1], 1.0f);
    EXPECT_FALSE(std::isnan(stato.FattoriFhor[10][2][1]));
    EXPECT_TRUE(std::isnan(stato.FattoriFov[7][3][3]));
    EXPECT_EQ(sezione.GetNumChildren(), 3);

    // At 45.4 degrees nothing is missing.
    const XmlNode nord = XmlNode::NuovoDocumento(QStringLiteral("Fattori_Ombreggiatura"));
    ASSERT_TRUE(mCalcolo::CalcolaFattoriOmbreggiatura(stato, tabelle, 45.4f, nord, errore)) << s(errore);
    for (int m = 1; m <= 12; ++m)
        for (int c = 1; c <= 5; ++c)
            for (int g = 1; g <= 5; ++g) {
                EXPECT_FALSE(std::isnan(stato.FattoriFhor[std::size_t(m)][std::size_t(c)][std::size_t(g)]));
                if (c <= 4) {
                    EXPECT_FALSE(std::isnan(stato.FattoriFov[std::size_t(m)][std::size_t(c)][std::size_t(g)]));
                    EXPECT_FALSE(std::isnan(stato.FattoriFfin[std::size_t(m)][std::size_t(c)][std::size_t(g)]));
                }
            }
}

TEST_F(ClimaInstallato, MissingVapourPressureIsReportedNotWrittenAsZero)
{
    // TORINO (station Bauducchi) has temperatures but no vapour pressure in the sources.
    const QStringList campi = mCalcolo::LeggiDatiUNI10349(tabelle, QStringLiteral("TORINO")).split(u',');
    ASSERT_GE(campi.size(), 75);
    ASSERT_TRUE(campi[60].isEmpty());
    RegistroMessaggi messaggi;
    const XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    ASSERT_TRUE(mParametriClimatici::CalcolaTemperatureEsterne(tabelle, QStringLiteral("TORINO"), 239.0f, 0, doc, messaggi));
    EXPECT_TRUE(mParametriClimatici::CalcolaPressioneVapore(tabelle, QStringLiteral("TORINO"), 239.0f, doc, messaggi));
    EXPECT_FALSE(doc.GetChildWithTag(QStringLiteral("Pvapmae")));
    EXPECT_FALSE(doc.GetChildWithTag(QStringLiteral("Temperatura_Massima_Estiva")));
    ASSERT_EQ(messaggi.Numero(), 1);
    EXPECT_EQ(messaggi.Righe()[0].tipo, TipoMessaggio::Avviso);
    EXPECT_EQ(messaggi.Righe()[0].testo,
              QStringLiteral("Attenzione! Mancano i dati climatici! Località \"TORINO\": manca la pressione parziale del "
                             "vapore di gennaio nei dati UNI 10349: la pressione parziale del vapore del sito non è "
                             "calcolata. Se servono le verifiche igrometriche, inserirne i valori mensili nella pagina "
                             "Dati Climatici."));
}

TEST_F(ClimaInstallato, TurinClimateOfVerificheIsWhatTheRoutineComputes)
{
    XmlNode procedura;
    const XmlNode prestazione = verifiche.GetChildWithTag(QStringLiteral("Prestazione_Energetica"));
    for (XmlNode p = prestazione.FirstChild(); p; p = p.NextSibling())
        if (p.GetAttrValue(QStringLiteral("id")) == u"4") {
            procedura = p;
            break;
        }
    const XmlNode torino = procedura.GetChildWithTag(QStringLiteral("Dati_Climatici_Torino"));
    ASSERT_TRUE(torino) << "verifiche.xml senza Dati_Climatici_Torino";

    const XmlNode comune = Comune(QStringLiteral("Torino"), QStringLiteral("Torino"));
    ASSERT_TRUE(comune);
    RegistroMessaggi messaggi;
    const XmlNode atteso = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    ASSERT_TRUE(mParametriClimatici::RicostruisciValoriClimatici(tabelle, Sito(comune, QStringLiteral("TORINO"), 0), atteso,
                                                                 messaggi));
    EXPECT_TRUE(messaggi.Testi(TipoMessaggio::Errore).isEmpty());

    ASSERT_EQ(TagFigli(torino), TagFigli(atteso));
    for (int i = 0; i < atteso.GetNumChildren(); ++i)
        EXPECT_EQ(s(Impronta(torino.GetChild(i))), s(Impronta(atteso.GetChild(i))));
    // What the driver's Turin run relies on.
    EXPECT_EQ(torino.GetChildContent(QStringLiteral("Zona_Climatica")), QStringLiteral("E"));
    const XmlNode durata = torino.GetChildWithTag(QStringLiteral("Durata_DPR412"));
    EXPECT_EQ(durata.GetAttrValue(QStringLiteral("accensione")), QStringLiteral("15/10"));
    EXPECT_EQ(durata.GetAttrValue(QStringLiteral("spegnimento")), QStringLiteral("15/04"));
    EXPECT_EQ(torino.GetChildWithTag(QStringLiteral("Tmae")).GetAttrValue(QStringLiteral("gen")), QStringLiteral("1.3"));
    // The data lack them: absent, not zeros.
    EXPECT_FALSE(torino.GetChildWithTag(QStringLiteral("Pvapmae")));
    EXPECT_FALSE(torino.GetChildWithTag(QStringLiteral("Temperatura_Massima_Estiva")));

    mCalcolo::StatoCalcolo stato;
    QString errore;
    EXPECT_TRUE(mCalcolo::CaricaDatiClimaticiMensili(stato, torino, 4, 10, 15, 15, errore)) << s(errore);
}

// Residential limit of 2010 (D.Lgs. 192/2005 Allegato C, Tabella 1.3), zone E:
// S/V <= 0.2: 34 at 2101 GG, 46.8 at 3000 GG; S/V >= 0.9: 88 and 116.
double LimiteEPiAMano(double gg, double sv)
{
    const double t = (gg - 2101.0) / (3000.0 - 2101.0);
    const double basso = 34.0 + (46.8 - 34.0) * t;
    const double alto = 88.0 + (116.0 - 88.0) * t;
    return basso + (alto - basso) * (sv - 0.2) / (0.9 - 0.2);
}

TEST_F(ClimaInstallato, EpiLimitEqualsTheLegalTableInterpolatedByHand)
{
    const double atteso = LimiteEPiAMano(2500.0, 0.5);
    EXPECT_NEAR(atteso, 65.715, 1e-3);

    // The table as the look-up reads it: first two rows by S/V, points by position.
    const XmlNode limite = mCalcolo::TrovaNodo(verifiche, QStringLiteral("Limiti"), QStringLiteral("EPi"))
                               .SearchForAttribute(XmlNode(), QStringLiteral("Limite"), QStringLiteral("id_proc"),
                                                   QStringLiteral("1"));
    const XmlNode classificazione =
        limite.SearchForAttribute(XmlNode(), QStringLiteral("Riferimento"), QStringLiteral("id"), QStringLiteral("2010"))
            .SearchForAttribute(XmlNode(), QStringLiteral("Classificazione"), QStringLiteral("id"),
                                QStringLiteral("Edifici residenziali"));
    ASSERT_TRUE(classificazione);
    double sv[2] = {};
    double ep[2] = {};
    for (int r = 0; r < 2; ++r) {
        const XmlNode riga = classificazione.GetChild(r);
        sv[r] = mGlobalFunctions::LeggiNumero(riga.GetAttributeValue(0));
        cInterpolazioneLineare tabella;
        for (XmlNode p = riga.FirstChild(); p; p = p.NextSibling())
            tabella.AddItem(mGlobalFunctions::LeggiNumero(p.GetAttributeValue(0)),
                            mGlobalFunctions::LeggiNumero(p.GetAttributeValue(1)));
        ep[r] = tabella.ResValue(2500.0);
    }
    EXPECT_DOUBLE_EQ(sv[0], 0.2);
    EXPECT_DOUBLE_EQ(sv[1], 0.9);
    EXPECT_NEAR(ep[0] + (ep[1] - ep[0]) * (0.5 - sv[0]) / (sv[1] - sv[0]), atteso, 1e-9);

    // The engine's look-up (residential = code 1), rounded to four decimals.
    QString mancante;
    const std::optional<float> limite2010 =
        mCalcolo::LimiteEPi(verifiche, 2500.0f, 0.5f, 1, QStringLiteral("2010"), 1, &mancante);
    ASSERT_TRUE(limite2010) << s(mancante);
    EXPECT_NEAR(*limite2010, atteso, 1e-4);
}

TEST_F(ClimaInstallato, EpiLimitsTheFileLacksAreReportedByName)
{
    struct Caso
    {
        std::int32_t procedura;
        const char* riferimento;
        std::int32_t codice;
        const char* percorso;
    };
    const Caso casi[] = {
        {2, "2010", 1, "Limite[id_proc=\"2\"]"},                 // Lombardia: no source
        {4, "2010", 1, "Limite[id_proc=\"4\"]"},                 // Piemonte: no source
        {1, "2008", 2, "Classificazione[id=\"Edifici non residenziali\"]"}, // not in the sources
        {1, "2006", 2, "Classificazione[id=\"Edifici non residenziali\"]"}, // incomplete: not offered
    };
    for (const Caso& c : casi) {
        QString mancante;
        const std::optional<float> limite =
            mCalcolo::LimiteEPi(verifiche, 2500.0f, 0.5f, c.procedura, QString::fromLatin1(c.riferimento), c.codice, &mancante);
        EXPECT_FALSE(limite) << c.procedura << " " << c.riferimento << " = " << (limite ? *limite : 0.0f);
        EXPECT_TRUE(mancante.startsWith(QStringLiteral("in verifiche.xml manca Limiti/EPi/"))) << s(mancante);
        EXPECT_TRUE(mancante.contains(QString::fromLatin1(c.percorso))) << s(mancante);
    }
}

} // namespace
