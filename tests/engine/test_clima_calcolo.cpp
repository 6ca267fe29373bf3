#include "engine/climate/clima_calcolo.h"
#include "engine/climate/fattori_ombreggiatura.h"

#include "aiuti_motore.h"

#include "app/mesi.h"
#include "app/numeri.h"
#include "xml/percorsi_xml.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mCalcolo;

namespace {

const QStringList serieClima{"Hdh", "Hbh", "Hor", "Hs", "Hsose", "Heo", "Hnone", "Hn", "Tmae"};

// Climate section whose series all hold 10, 20, ... 120 (January to December).
XmlNode climaLineare(const QStringList& salta = {})
{
    QString xml = QStringLiteral("<Dati_Climatici>");
    for (const QString& s : serieClima)
        if (!salta.contains(s))
            xml += aiuti::serie(s, QStringLiteral("10 20 30 40 50 60 70 80 90 100 110 120"));
    return aiuti::daTesto(xml + QStringLiteral("</Dati_Climatici>"));
}

} // namespace

TEST(ClimaMensile, MesiParzialiDellaStagione)
{
    struct Caso
    {
        const char* nome;
        int gi, mi, gf, mf;      // first and last heating day
        int mese;
        double atteso;           // heating-season value of that month
    };
    const Caso casi[] = {
        {"E aprile", 15, 10, 15, 4, 4, (30 + 10.0 * 16 / 31 + 30 + 10.0 * 31 / 31) / 2},
        {"E ottobre", 15, 10, 15, 4, 10, (110 - 10.0 * 15 / 31 + 110 - 10.0 * 32 / 31) / 2},
        {"A marzo", 1, 12, 15, 3, 3, (20 + 10.0 * 13 / 28 + 20 + 10.0 * 28 / 28) / 2},
        {"A dicembre intero", 1, 12, 15, 3, 12, 120},
        {"B marzo intero", 1, 12, 31, 3, 3, 30},
        {"C novembre", 15, 11, 31, 3, 11, (120 - 10.0 * 15 / 30 + 120 - 10.0 * 31 / 30) / 2},
        {"F ottobre", 5, 10, 22, 4, 10, (110 - 10.0 * 15 / 31 + 110 - 10.0 * 42 / 31) / 2},
        {"F aprile", 5, 10, 22, 4, 4, (30 + 10.0 * 16 / 31 + 30 + 10.0 * 38 / 31) / 2},
        {"F gennaio", 5, 10, 22, 4, 1, 10},
        {"stagione nell'anno", 15, 4, 15, 10, 10, 100}, // no edge month
    };
    for (const Caso& c : casi) {
        StatoCalcolo stato;
        QString errore;
        ASSERT_TRUE(CaricaDatiClimaticiMensili(stato, climaLineare(), std::int16_t(c.mf), std::int16_t(c.mi),
                                               std::int16_t(c.gf), std::int16_t(c.gi), errore))
            << c.nome << aiuti::s(errore);
        EXPECT_NEAR(stato.TemperatureEsterneStagione[c.mese], c.atteso, 1e-4) << c.nome;
        EXPECT_NEAR(stato.IrradiazioneStagioneHn[c.mese], c.atteso, 1e-4) << c.nome;
        EXPECT_EQ(stato.TemperatureEsterneMensili[c.mese], 10.0f * c.mese) << c.nome;
    }
    EXPECT_EQ(MediaParzialeMese(Mensile{}, 0.0f, 1.0f, 2.0f, 1, 2), 0.0f);
}

TEST(ClimaMensile, DatiIncompletiFermanoIlPasso)
{
    struct Caso
    {
        const char* nome;
        XmlNode clima;
        int mf, mi;
        const char* testo;
    };
    XmlNode corto = climaLineare();
    corto.GetChildWithTag(QStringLiteral("Tmae")).RemoveAttribute(QStringLiteral("dic"));
    XmlNode vuoto = climaLineare();
    vuoto.GetChildWithTag(QStringLiteral("Hs")).UpdateAttribute(QStringLiteral("mar"), QString());
    const Caso casi[] = {
        {"senza date", climaLineare(), 0, 0, "mancano le date del periodo di riscaldamento (Durata_DPR412)"},
        {"senza Hn", climaLineare({"Hn"}), 4, 10, "manca la serie mensile \"Hn\""},
        {"Tmae corta", corto, 4, 10, "\"Tmae\" dei dati climatici non ha un valore numerico per dicembre"},
        {"Hs vuota", vuoto, 4, 10, "\"Hs\" dei dati climatici non ha un valore numerico per marzo"},
    };
    for (const Caso& c : casi) {
        StatoCalcolo stato;
        stato.TemperatureEsterneMensili.fill(7.0f);
        QString errore;
        EXPECT_FALSE(CaricaDatiClimaticiMensili(stato, c.clima, std::int16_t(c.mf), std::int16_t(c.mi), 15, 15, errore)) << c.nome;
        EXPECT_TRUE(errore.contains(QString::fromUtf8(c.testo))) << c.nome << ": " << aiuti::s(errore);
        EXPECT_EQ(stato.TemperatureEsterneMensili[3], 7.0f) << "nothing half-loaded";
    }
    StatoCalcolo stato;
    QString errore;
    EXPECT_FALSE(CaricaDatiClimaticiMensili(stato, climaLineare(), 4, 10, 31, 15, errore)); // 31 April
    EXPECT_TRUE(errore.contains(QStringLiteral("non sono valide")));
}

TEST(Stagioni, TemperatureGiornaliere)
{
    Mensile mensili{};
    for (int m = 1; m <= 12; ++m)
        mensili[m] = float(m * 10);
    std::array<float, 366> giorni{};
    giorni.fill(-1000.0f);
    TemperatureGiornaliere(giorni, mensili);
    for (int d = 1; d <= 365; ++d)
        EXPECT_GT(giorni[d], -1000.0f) << d;
    EXPECT_EQ(giorni[15], 10.0f);                                 // 15 January
    EXPECT_FLOAT_EQ(giorni[16], 10.0f + 10.0f * 2.0f / 32.0f);    // weight (k + 1) / (n + 1)
    EXPECT_FLOAT_EQ(giorni[1], 120.0f + (10.0f - 120.0f) * 18.0f / 32.0f); // December runs on to 14 January
}

TEST(Stagioni, RiscaldamentoPerZona)
{
    struct Caso
    {
        const char* zona;
        const char* inizio;
        const char* fine;
        int giorni;
        std::array<int, 13> perMese;
    };
    const Caso casi[] = {
        {"E", "15/10", "15/04", 183, {0, 31, 28, 31, 15, 0, 0, 0, 0, 0, 17, 30, 31}},
        {"A", "01/12", "15/03", 105, {0, 31, 28, 15, 0, 0, 0, 0, 0, 0, 0, 0, 31}},
        {"F", "05/10", "22/04", 200, {0, 31, 28, 31, 22, 0, 0, 0, 0, 0, 27, 30, 31}},
        {"B", "01/12", "31/03", 121, {0, 31, 28, 31, 0, 0, 0, 0, 0, 0, 0, 0, 31}},
        {"C", "15/11", "31/03", 137, {0, 31, 28, 31, 0, 0, 0, 0, 0, 0, 0, 16, 31}},
        {"D", "01/11", "15/04", 166, {0, 31, 28, 31, 15, 0, 0, 0, 0, 0, 0, 30, 31}},
    };
    for (const Caso& c : casi) {
        StatoCalcolo stato;
        const XmlNode radice = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
        QString errore;
        ASSERT_TRUE(CalcolaDurataStagione(stato, XmlNode(), radice, QString::fromLatin1(c.zona), errore)) << c.zona;
        const XmlNode r = TrovaNodo(radice, QStringLiteral("Durata_Stagione"), QStringLiteral("Riscaldamento"));
        EXPECT_EQ(r.GetChildContent(QStringLiteral("Origine_Dei_Dati")), QStringLiteral("Decreto Presidente Repubblica 412/1993"));
        EXPECT_EQ(r.GetChildContent(QStringLiteral("Data_Inizio")), QString::fromLatin1(c.inizio)) << c.zona;
        EXPECT_EQ(r.GetChildContent(QStringLiteral("Data_Fine")), QString::fromLatin1(c.fine)) << c.zona;
        EXPECT_EQ(r.GetChildContent(QStringLiteral("Giorni_Attivazione")), QString::number(c.giorni)) << c.zona;
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(stato.CalcolaGiorniRiscaldamento(m), c.perMese[m]) << c.zona << " mese " << m;
    }
}

TEST(Stagioni, ZonaClimaticaNonValidaFermaIlPasso)
{
    for (const char* zona : {"", "G", "e"}) {
        StatoCalcolo stato;
        const XmlNode radice = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
        const XmlNode progetto = aiuti::daTesto(QStringLiteral("<dataroot><Dati_Climatici><Zona_Climatica>%1</Zona_Climatica></Dati_Climatici></dataroot>").arg(QString::fromLatin1(zona)));
        QString errore;
        EXPECT_FALSE(CalcolaDurataStagione(stato, progetto, radice, QString(), errore)) << zona;
        EXPECT_TRUE(errore.contains(QStringLiteral("periodo di riscaldamento non determinabile"))) << aiuti::s(errore);
        EXPECT_EQ(radice.GetNumChildren(), 0);
    }
    // An empty letter of the run takes the project's.
    StatoCalcolo stato;
    const XmlNode radice = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    const XmlNode progetto = aiuti::daTesto(QStringLiteral("<dataroot><Dati_Climatici><Zona_Climatica>D</Zona_Climatica></Dati_Climatici></dataroot>"));
    QString errore;
    EXPECT_TRUE(CalcolaDurataStagione(stato, progetto, radice, QString(), errore));
    EXPECT_EQ(stato.GiorniRiscaldamento, 166);
}

TEST(Stagioni, Raffrescamento)
{
    struct Caso
    {
        const char* nome;
        std::array<float, 12> tmae;
        const char* inizio;
        const char* fine;
        int giorni;
    };
    const Caso casi[] = {
        // No gains, no coefficients: the threshold is 26 C every day.
        {"mai 26", {0, 2, 7, 12, 16, 20, 23, 22, 18, 12, 6, 1}, "00/00", "00/00", 0},
        {"sempre caldo", {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}, "01/01", "31/12", 364},
        // 26 reached on 15 July only: the season is that day, it ends the next.
        {"un giorno", {0, 2, 7, 12, 16, 20, 26, 22, 18, 12, 6, 1}, "15/07", "16/07", 1},
    };
    for (const Caso& c : casi) {
        StatoCalcolo stato;
        for (int m = 1; m <= 12; ++m)
            stato.TemperatureEsterneMensili[m] = c.tmae[m - 1];
        const XmlNode radice = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
        QString errore;
        ASSERT_TRUE(CalcolaDurataStagione(stato, XmlNode(), radice, QStringLiteral("E"), errore));
        const XmlNode r = TrovaNodo(radice, QStringLiteral("Durata_Stagione"), QStringLiteral("Raffrescamento"));
        EXPECT_EQ(r.GetChildContent(QStringLiteral("Origine_Dei_Dati")), QStringLiteral("Calcolo secondo UNI/TS 11300-1:2008 10.2"));
        EXPECT_EQ(r.GetChildContent(QStringLiteral("Data_Inizio")), QString::fromLatin1(c.inizio)) << c.nome;
        EXPECT_EQ(r.GetChildContent(QStringLiteral("Data_Fine")), QString::fromLatin1(c.fine)) << c.nome;
        EXPECT_EQ(r.GetChildContent(QStringLiteral("Giorni_Attivazione")), QString::number(c.giorni)) << c.nome;
    }
    // Gains lower the threshold: a building with gains and losses cools earlier.
    StatoCalcolo stato;
    for (int m = 1; m <= 12; ++m) {
        stato.TemperatureEsterneMensili[m] = float(std::array<int, 12>{0, 2, 7, 12, 16, 20, 23, 22, 18, 12, 6, 1}[m - 1]);
        stato.QintEdificioRaffrescamento[m] = 31.0 * 20.0; // 20 MJ a day
        stato.HtradjEdificioRaffrescamento[m] = 50.0;      // 50 W/K: 4.32 MJ/K a day
    }
    const XmlNode radice = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    QString errore;
    ASSERT_TRUE(CalcolaDurataStagione(stato, XmlNode(), radice, QStringLiteral("E"), errore));
    // Threshold 26 - 20 / 4.32 = 21.4 C: from late June to late August.
    EXPECT_EQ(stato.MeseInizioRaffrescamento, 6);
    EXPECT_EQ(stato.MeseFineRaffrescamento, 8);
    EXPECT_GT(stato.GiorniRaffrescamento, 40);
}

// A neighbour kept at 20 C behind Hia = 10 W/K, beside 50 W/K towards the
// outside and 20 MJ a day of gains. Its equivalent coefficient
// Hia (26 - Ta) / (26 - Te) changes every month, and changes sign where the
// month is warmer than 26 C, but the heat it takes is 10 x 6 W, 5.184 MJ a day,
// all year: worked by hand, the threshold is 26 - (20 - 5.184) / 4.32 =
// 22.570 C every day, and the season runs while the daily temperature
// (Te(15th) + dTe (k + 1) / (n + 1), k days after the 15th) stays at or above it.
TEST(Stagioni, RaffrescamentoConEdificioAdiacente)
{
    struct Caso
    {
        const char* nome;
        std::array<float, 12> tmae;
        const char* inizio;
        const char* fine;
        int giorni;
    };
    const Caso casi[] = {
        // Up: 20 + 3 (k + 1) / 31 >= 22.570 from k = 26 after 15 June, 11 July;
        // down: 23 - (k + 1) / 32 < 22.570 from k = 13 after 15 July, 28 July.
        {"estate mite", {0, 2, 7, 12, 16, 20, 23, 22, 18, 12, 6, 1}, "11/07", "28/07", 17},
        // July at 27 C: the equivalent coefficient is -60 W/K in July and the
        // whole H negative. Up: 18 + 5 (k + 1) / 32 >= 22.570 from k = 29 after
        // 15 May, 13 June; down: 25 - 4 (k + 1) / 32 < 22.570 from k = 19 after
        // 15 August, 3 September. The month by month coefficient ended this
        // season on 1 July, the hottest month left out.
        {"luglio oltre 26", {5, 6, 10, 14, 18, 23, 27, 25, 21, 16, 10, 6}, "13/06", "03/09", 82},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        StatoCalcolo stato;
        for (int m = 1; m <= 12; ++m) {
            const float te = c.tmae[std::size_t(m - 1)];
            stato.TemperatureEsterneMensili[m] = te;
            stato.QintEdificioRaffrescamento[m] = 20.0 * mGlobalFunctions::GiorniMese(m);
            const double ha = 10.0 * (26.0 - 20.0) / (26.0 - double(te));
            stato.HaEdificioRaffrescamento[m] = ha;
            stato.HtradjEdificioRaffrescamento[m] = 40.0 + ha;
            stato.HveadjEdificioRaffrescamento[m] = 10.0;
        }
        const XmlNode radice = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
        QString errore;
        ASSERT_TRUE(CalcolaDurataStagione(stato, XmlNode(), radice, QStringLiteral("E"), errore));
        const XmlNode r = TrovaNodo(radice, QStringLiteral("Durata_Stagione"), QStringLiteral("Raffrescamento"));
        EXPECT_EQ(aiuti::s(r.GetChildContent(QStringLiteral("Data_Inizio"))), c.inizio);
        EXPECT_EQ(aiuti::s(r.GetChildContent(QStringLiteral("Data_Fine"))), c.fine);
        EXPECT_EQ(stato.GiorniRaffrescamento, c.giorni);
    }
}

TEST(FattoriOmbreggiatura, LatitudiniDellaTabella)
{
    const XmlNode tabelle = aiuti::caricaFixture(QStringLiteral("brx4700.tabe"));
    // Column 10 degrees of January, group S, at 44 and 46: from the fixture's data string.
    const QString dati = TrovaNodo(tabelle, QStringLiteral("uni11300-1_app_d"), QStringLiteral("fhor"))
                             .FirstChild()
                             .GetChild(1)
                             .GetAttrValue(QStringLiteral("dati"));
    const QStringList parti = dati.split(u'|');
    auto valore = [&](int lat, int gruppo) { return parti[lat].split(u',')[gruppo].toFloat(); };

    struct Caso
    {
        float latitudine;
        float atteso;
    };
    const float a44 = valore(4, 0);
    const float a46 = valore(5, 0);
    const Caso casi[] = {
        {45.4f, mGlobal::ArrotondaBancario(a44 + (a46 - a44) * (45.4f - 44.0f) / 2.0f, 3)},
        {35.0f, valore(0, 0)},
        {36.0f, valore(0, 0)},
        {47.0f, a46},
        {40.0f, valore(2, 0)},
    };
    for (const Caso& c : casi) {
        StatoCalcolo stato;
        const XmlNode sezione = XmlNode::NuovoDocumento(QStringLiteral("Fattori_Di_Ombreggiatura"));
        QString errore;
        ASSERT_TRUE(CalcolaFattoriOmbreggiatura(stato, tabelle, c.latitudine, sezione, errore)) << aiuti::s(errore);
        EXPECT_FLOAT_EQ(stato.FattoriFhor[1][2][1], c.atteso) << c.latitudine;
        // Derived groups: NE-NO from E-O and N, SE-SO from E-O and S.
        const auto& v = stato.FattoriFhor[3][4];
        EXPECT_FLOAT_EQ(v[4], mGlobal::ArrotondaBancario((v[2] + v[3]) / 2.0f, 3));
        EXPECT_FLOAT_EQ(v[5], mGlobal::ArrotondaBancario((v[2] + v[1]) / 2.0f, 3));
        // Section layout.
        EXPECT_EQ(aiuti::tagFigli(sezione), QStringList({"Fhor", "Fov", "Ffin"}));
        EXPECT_EQ(aiuti::tagFigli(sezione.GetChildWithTag(QStringLiteral("Fov"))), QStringList({"S", "E-O", "N", "NE-NO", "SE-SO"}));
        const XmlNode z = TrovaNodo(sezione, QStringLiteral("Fhor"), QStringLiteral("S")).GetChild(1);
        EXPECT_EQ(z.GetAttributeName(0), QStringLiteral("Angolo"));
        EXPECT_EQ(z.GetAttributeValue(0), QStringLiteral("10"));
        EXPECT_EQ(z.GetAttributeName(1), QStringLiteral("gen"));
        EXPECT_FLOAT_EQ(z.GetAttributeValue(1).toFloat(), c.atteso);
        EXPECT_EQ(TrovaNodo(sezione, QStringLiteral("Ffin"), QStringLiteral("N")).GetNumChildren(), 4);
    }
}

TEST(FattoriOmbreggiatura, TabellaIncompleta)
{
    // One angle with the latitudes 36 to 42 empty, as published tables may be.
    auto tabella = [](const QString& datiMese1) {
        QString xml = QStringLiteral("<Tabelle><uni11300-1_app_d>");
        for (const char* nome : {"fhor", "fov", "ffin"}) {
            const int colonne = QByteArray(nome) == "fhor" ? 5 : 4;
            xml += QStringLiteral("<%1>").arg(QString::fromLatin1(nome));
            for (int m = 1; m <= 12; ++m) {
                xml += QStringLiteral("<mese>");
                for (int c = 0; c < colonne; ++c)
                    xml += QStringLiteral("<angolo dati=\"%1\"/>")
                               .arg(m == 1 && c == 1 ? datiMese1 : QStringLiteral("1,1,1|1,1,1|1,1,1|1,1,1|1,1,1|1,1,1"));
                xml += QStringLiteral("</mese>");
            }
            xml += QStringLiteral("</%1>").arg(QString::fromLatin1(nome));
        }
        return aiuti::daTesto(xml + QStringLiteral("</uni11300-1_app_d></Tabelle>"));
    };
    const XmlNode lacunosa = tabella(QStringLiteral(",,|,,|,,|,,|0.91,0.80,0.83|0.88,0.76,0.83"));
    struct Caso
    {
        XmlNode tabelle;
        float latitudine;
        bool ok;
        const char* testo;
    };
    const Caso casi[] = {
        {lacunosa, 45.0f, true, ""},
        {lacunosa, 44.0f, true, ""}, // 44 exactly: only its own column is read
        {tabella(QStringLiteral("1,1,1|1,1,1")), 45.0f, false, "non ha sei latitudini"},
        {tabella(QStringLiteral("1,1|1,1,1|1,1,1|1,1,1|1,1,1|1,1,1")), 45.0f, false, "non ha tre gruppi"},
        {tabella(QStringLiteral("x,1,1|1,1,1|1,1,1|1,1,1|1,1,1|1,1,1")), 36.0f, false, "vale \"x\""},
        {aiuti::daTesto(QStringLiteral("<Tabelle/>")), 45.0f, false, "manca la tabella dei fattori di ombreggiatura"},
    };
    for (const Caso& c : casi) {
        StatoCalcolo stato;
        stato.FattoriFhor[1][2][1] = 9.0f;
        const XmlNode sezione = XmlNode::NuovoDocumento(QStringLiteral("Fattori_Di_Ombreggiatura"));
        QString errore;
        EXPECT_EQ(CalcolaFattoriOmbreggiatura(stato, c.tabelle, c.latitudine, sezione, errore), c.ok) << c.testo;
        if (c.ok) {
            EXPECT_NEAR(stato.FattoriFhor[1][2][1], 0.91 + (0.88 - 0.91) * (c.latitudine - 44.0) / 2.0, 1e-3);
        } else {
            EXPECT_TRUE(errore.contains(QString::fromUtf8(c.testo))) << aiuti::s(errore);
            EXPECT_EQ(stato.FattoriFhor[1][2][1], 9.0f) << "tables untouched on failure";
            EXPECT_EQ(sezione.GetNumChildren(), 0);
        }
    }
}

TEST(FattoriOmbreggiatura, ValoriMancantiRestanoMancantiELaColonnaZeroValeUno)
{
    // Fhor, January, 10 degrees: nothing at 36-42; the 0 degree column printed as 0.5 at 44-46.
    QString xml = QStringLiteral("<Tabelle><uni11300-1_app_d>");
    for (const char* nome : {"fhor", "fov", "ffin"}) {
        const int colonne = QByteArray(nome) == "fhor" ? 5 : 4;
        xml += QStringLiteral("<%1>").arg(QString::fromLatin1(nome));
        for (int m = 1; m <= 12; ++m) {
            xml += QStringLiteral("<mese>");
            for (int c = 0; c < colonne; ++c) {
                QString dati = QStringLiteral("0.9,0.8,0.7|0.9,0.8,0.7|0.9,0.8,0.7|0.9,0.8,0.7|0.9,0.8,0.7|0.9,0.8,0.7");
                if (c == 0)
                    dati = QStringLiteral(",,|,,|,,|,,|0.5,0.5,0.5|0.5,0.5,0.5");
                else if (m == 1 && c == 1 && QByteArray(nome) == "fhor")
                    dati = QStringLiteral(",,|,,|,,|,0.8,|0.91,0.80,0.83|0.88,0.76,0.83");
                xml += QStringLiteral("<angolo dati=\"%1\"/>").arg(dati);
            }
            xml += QStringLiteral("</mese>");
        }
        xml += QStringLiteral("</%1>").arg(QString::fromLatin1(nome));
    }
    const XmlNode tabelle = aiuti::daTesto(xml + QStringLiteral("</uni11300-1_app_d></Tabelle>"));

    StatoCalcolo stato;
    stato.FattoriFhor[1][2][1] = 9.0f; // an earlier run's value must not survive
    const XmlNode sezione = XmlNode::NuovoDocumento(QStringLiteral("Fattori_Di_Ombreggiatura"));
    QString errore;
    ASSERT_TRUE(CalcolaFattoriOmbreggiatura(stato, tabelle, 43.0f, sezione, errore)) << aiuti::s(errore);
    const auto& gennaio = stato.FattoriFhor[1][2];
    EXPECT_TRUE(std::isnan(gennaio[1])) << "S: 42 missing";
    EXPECT_FLOAT_EQ(gennaio[2], 0.8f) << "E-O: both bracketing latitudes present";
    EXPECT_TRUE(std::isnan(gennaio[3]));
    EXPECT_TRUE(std::isnan(gennaio[4])) << "NE-NO needs N";
    EXPECT_TRUE(std::isnan(gennaio[5])) << "SE-SO needs S";
    EXPECT_FLOAT_EQ(stato.FattoriFhor[2][2][1], 0.9f);
    for (int m = 1; m <= 12; ++m)
        for (int g = 1; g <= 5; ++g) {
            EXPECT_EQ(stato.FattoriFhor[std::size_t(m)][1][std::size_t(g)], 1.0f);
            EXPECT_EQ(stato.FattoriFov[std::size_t(m)][1][std::size_t(g)], 1.0f);
            EXPECT_EQ(stato.FattoriFfin[std::size_t(m)][1][std::size_t(g)], 1.0f);
        }
    // The section keeps every month attribute in place; a missing one is empty, never 0.
    const XmlNode z = TrovaNodo(sezione, QStringLiteral("Fhor"), QStringLiteral("S")).GetChild(1);
    EXPECT_EQ(z.GetAttributeName(1), QStringLiteral("gen"));
    EXPECT_EQ(z.GetAttributeValue(1), QString());
    EXPECT_EQ(z.GetAttributeValue(2), QStringLiteral("0.9"));
    EXPECT_EQ(TrovaNodo(sezione, QStringLiteral("Fhor"), QStringLiteral("E-O")).GetChild(1).GetAttributeValue(1),
              QStringLiteral("0.8"));
    EXPECT_EQ(TrovaNodo(sezione, QStringLiteral("Fov"), QStringLiteral("N")).GetChild(0).GetAttributeValue(1),
              QStringLiteral("1"));
}
