/*
 * Checks how the climate data of a site is derived from the UNI 10349 tables and written as XML
 * series with one attribute per month. The steps work on one output document and depend on each
 * other through it: the vapour pressure needs the Tmae series written by the temperature step, and
 * the maximum insolation needs the Hor series. Single steps are tested first, with results traced
 * from table values, and then the complete rebuild that runs them in order. Failures are checked
 * by their return value, by the message left in the register and by what the document holds
 * afterwards.
 */
#include "engine/climate/parametri_climatici.h"

#include "aiuti_motore.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mParametriClimatici;

namespace {

// GoogleTest builds a new object for each test, so the document and the register start empty every
// time. Within one test they carry over, which is why the tests clear the document between calls
// and why message counts add up.
class ParametriClimatici : public ::testing::Test
{
protected:
    XmlNode tabelle = aiuti::caricaFixture(QStringLiteral("brx4700.tabe"));
    XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    RegistroMessaggi messaggi;

    // Takes the month as 1 to 12, while attributes are counted from 0. The value is read back from
    // the written text, so it carries the rounding of the series and expected values must be
    // rounded too.
    float mese(const QString& tag, int m) const
    {
        return doc.GetChildWithTag(tag).GetAttributeValue(m - 1).toFloat();
    }
};

} // namespace

TEST(IrradiazioneSuperficie, EsempiDelMetodo)
{
    // January, south, latitude 45.4667: one interval [-ws, ws], Rb about 2.969479.
    const auto sud = CalcolaIrradiazioneSuperficie(1, 1.6f, 2.0f, QStringLiteral("S"), 45.4667, 0.2f, 90.0f);
    ASSERT_TRUE(sud);
    EXPECT_NEAR(*sud, 7.104058, 2e-6);
    EXPECT_FLOAT_EQ(mGlobal::ArrotondaBancario(*sud, 3), 7.104f);
    // June, north: two intervals, Rb about 0.215154.
    const auto nord = CalcolaIrradiazioneSuperficie(6, 5.0f, 15.0f, QStringLiteral("n"), 45.4667, 0.2f, 90.0f);
    ASSERT_TRUE(nord);
    EXPECT_NEAR(*nord, 7.732408, 2e-6);
    // A month outside 1 to 12 gives a result of exactly 0, without the 0.0051 that a valid month
    // adds. This differs from the polar night below, which gives no result at all.
    EXPECT_EQ(*CalcolaIrradiazioneSuperficie(0, 1.6f, 2.0f, QStringLiteral("S"), 45.0, 0.2f, 90.0f), 0.0f);
    EXPECT_EQ(*CalcolaIrradiazioneSuperficie(13, 1.6f, 2.0f, QStringLiteral("S"), 45.0, 0.2f, 90.0f), 0.0f);
    // Polar night: no sunrise, no result (never a division by zero).
    EXPECT_FALSE(CalcolaIrradiazioneSuperficie(12, 0.1f, 0.0f, QStringLiteral("S"), 80.0, 0.2f, 90.0f));
    // A month without sun gives the constant of the method only.
    EXPECT_NEAR(*CalcolaIrradiazioneSuperficie(1, 0.0f, 0.0f, QStringLiteral("S"), 45.0, 0.2f, 90.0f), 0.0051, 1e-9);
}

TEST_F(ParametriClimatici, RicercaLocalita)
{
    EXPECT_TRUE(mCalcolo::LeggiDatiUNI10349(tabelle, QStringLiteral("MILANO")).startsWith(QStringLiteral("Milano Brera,")));
    // An apostrophe is held as a character reference in the tables.
    EXPECT_TRUE(mCalcolo::LeggiDatiUNI10349(tabelle, QStringLiteral("L'AQUILA")).startsWith(QStringLiteral("L'Aquila,")));
    // The search compares the identifier exactly, so lower case finds nothing. The identifier is
    // also distinct from the name at the start of the row: "MILANO" leads to "Milano Brera".
    EXPECT_EQ(mCalcolo::LeggiDatiUNI10349(tabelle, QStringLiteral("milano")), QString());
    EXPECT_EQ(mCalcolo::LeggiDatiUNI10349(tabelle, QStringLiteral("SENZA RIGA")), QString()); // id without data row
    // A null node is accepted as the tables and gives the same empty answer as an unknown
    // locality.
    EXPECT_EQ(mCalcolo::LeggiDatiUNI10349(XmlNode(), QStringLiteral("MILANO")), QString());
}

TEST_F(ParametriClimatici, IrradiazioneDiUnaLocalita)
{
    // Naming the same locality twice switches the interpolation off, so the project latitude of 40
    // leaves the values as they stand in the tables.
    ASSERT_TRUE(CalcolaIrradiazioneMensile(tabelle, QStringLiteral("MILANO"), QStringLiteral("MILANO"), 40.0f, doc, messaggi));
    EXPECT_EQ(aiuti::tagFigli(doc), QStringList({"Hdh", "Hbh", "Hor", "Hs", "Hsose", "Heo", "Hnone", "Hn"}));
    EXPECT_EQ(doc.GetChildWithTag(QStringLiteral("Hdh")).GetAttributeName(0), QStringLiteral("gen"));
    EXPECT_EQ(doc.GetChildWithTag(QStringLiteral("Hdh")).GetAttributeValue(0), QStringLiteral("1.6"));
    // The total on the horizontal plane is diffuse plus direct, 1.6 + 2.0. The same two values
    // lead to the 7.104 of the southern surface below, the January example of the method rounded
    // to three decimals.
    EXPECT_EQ(doc.GetChildWithTag(QStringLiteral("Hor")).GetAttributeValue(0), QStringLiteral("3.6"));
    // Vertical surfaces at the locality's own latitude (45 deg 28') whatever the project latitude.
    EXPECT_EQ(doc.GetChildWithTag(QStringLiteral("Hs")).GetAttributeValue(0), QStringLiteral("7.104"));
    EXPECT_EQ(messaggi.Numero(), 0);
}

TEST_F(ParametriClimatici, InterpolazioneFraDueLocalita)
{
    // Milano 45 deg 28', Torino 45 deg 04'.
    const float latMilano = 45.0f + 28.0f * 100.0f / 60.0f / 100.0f;
    const float latTorino = 45.0f + 4.0f * 100.0f / 60.0f / 100.0f;
    ASSERT_TRUE(CalcolaIrradiazioneMensile(tabelle, QStringLiteral("MILANO"), QStringLiteral("TORINO"), latMilano, doc, messaggi));
    EXPECT_FLOAT_EQ(mese(QStringLiteral("Hdh"), 1), 1.6f); // equal to the first: its values

    doc.Clear();
    ASSERT_TRUE(CalcolaIrradiazioneMensile(tabelle, QStringLiteral("MILANO"), QStringLiteral("TORINO"), 45.2f, doc, messaggi));
    // The weight runs from 0 at the first locality to 1 at the second. For 45.2 it is -0.2667 /
    // -0.4, about 0.667, so the January diffuse value is 1.6 + 0.2 * 0.667, or 1.733 after
    // rounding.
    const float t = (45.2f - latMilano) / (latTorino - latMilano);
    EXPECT_FLOAT_EQ(mese(QStringLiteral("Hdh"), 1), mGlobal::ArrotondaBancario(1.6f + (1.8f - 1.6f) * t, 3));
    EXPECT_FLOAT_EQ(mese(QStringLiteral("Hbh"), 7), mGlobal::ArrotondaBancario(10.0f + (10.4f - 10.0f) * t, 3));

    doc.Clear();
    // Outside both latitudes the line is extended.
    ASSERT_TRUE(CalcolaIrradiazioneMensile(tabelle, QStringLiteral("MILANO"), QStringLiteral("TORINO"), 44.0f, doc, messaggi));
    // At 44.0 the weight is about 3.667 and the value about 2.333, beyond the 1.8 of Torino: the
    // result is not held between the two localities.
    const float te = (44.0f - latMilano) / (latTorino - latMilano);
    EXPECT_FLOAT_EQ(mese(QStringLiteral("Hdh"), 1), mGlobal::ArrotondaBancario(1.6f + 0.2f * te, 3));
    EXPECT_EQ(messaggi.Numero(), 0);
}

TEST_F(ParametriClimatici, DatiMancantiFermanoConMessaggio)
{
    struct Caso
    {
        const char* loc1;
        const char* loc2;
        const char* testo;
    };
    // The message names the first missing month: the third locality has a value for January and
    // stops at February, while the row of "CORTA" already lacks January.
    const Caso casi[] = {
        {"ROMA", "ROMA", "Località \"ROMA\" non presente"},
        {"MILANO", "", "Località di riferimento non indicata"},
        {"SENZA IRRADIAZIONE", "SENZA IRRADIAZIONE", "l'irradiazione solare diffusa sul piano orizzontale di febbraio"},
        {"CORTA", "CORTA", "Località \"CORTA\": manca l'irradiazione solare diffusa sul piano orizzontale di gennaio nei dati UNI 10349."},
    };
    for (const Caso& c : casi) {
        // A register of its own for each case, so that exactly one message can be required.
        RegistroMessaggi m;
        doc.Clear();
        EXPECT_FALSE(CalcolaIrradiazioneMensile(tabelle, QString::fromUtf8(c.loc1), QString::fromUtf8(c.loc2), 45.0f, doc, m)) << c.loc1;
        // The values are collected completely before the first series is added, so a failure
        // cannot leave part of the irradiation behind.
        EXPECT_EQ(doc.GetNumChildren(), 0) << "nothing is written before all values are known";
        ASSERT_EQ(m.Numero(), 1) << c.loc1;
        EXPECT_TRUE(m.Righe()[0].testo.startsWith(QStringLiteral("Attenzione! Mancano i dati climatici!"))) << aiuti::s(m.Righe()[0].testo);
        EXPECT_TRUE(m.Contiene(QString::fromUtf8(c.testo), TipoMessaggio::Errore)) << aiuti::s(m.Righe()[0].testo);
    }
}

TEST_F(ParametriClimatici, TemperatureEsterne)
{
    // The monthly array is used from 1 to 12, so January is element 1 and not element 0.
    mCalcolo::Mensile temperature{};
    // No geographic zone: no correction, the altitude of the locality is not needed.
    ASSERT_TRUE(CalcolaTemperatureEsterne(tabelle, QStringLiteral("MILANO"), 500.0f, 0, doc, messaggi, &temperature));
    EXPECT_EQ(aiuti::tagFigli(doc), QStringList({"Tmae", "Temperatura_Massima_Estiva"}));
    EXPECT_FLOAT_EQ(mese(QStringLiteral("Tmae"), 1), 1.7f);
    EXPECT_FLOAT_EQ(temperature[12], 3.1f);
    const XmlNode estiva = doc.GetChildWithTag(QStringLiteral("Temperatura_Massima_Estiva"));
    // The summer design day has one attribute for each hour. An hour's temperature is the maximum
    // less a fraction f of the daily range: with 32 and a range of 12, hour 15 stays at 32 and
    // hour 5 falls to 20.
    ASSERT_EQ(estiva.NumAttributes(), 24);
    EXPECT_EQ(estiva.GetAttributeName(0), QStringLiteral("z1"));
    EXPECT_FLOAT_EQ(estiva.GetAttrValue(QStringLiteral("z15")).toFloat(), 32.0f);     // f = 0
    EXPECT_FLOAT_EQ(estiva.GetAttrValue(QStringLiteral("z5")).toFloat(), 32.0f - 12.0f); // f = 1

    // Zone 1 (1/178 C per m), site 300 m above the locality (122 m).
    doc.Clear();
    ASSERT_TRUE(CalcolaTemperatureEsterne(tabelle, QStringLiteral("MILANO"), 422.0f, 1, doc, messaggi, &temperature));
    // A site above the locality is colder, so the difference is subtracted: 300 / 178 is about
    // 1.685, and 1.7 becomes 0.015 after rounding. The array returned to the caller must hold the
    // same rounded value as the document.
    const float delta = (422.0f - 122.0f) * (1.0f / 178.0f);
    EXPECT_FLOAT_EQ(mese(QStringLiteral("Tmae"), 1), float(mGlobal::ArrotondaBancario(1.7 - double(delta), 3)));
    EXPECT_FLOAT_EQ(temperature[1], float(mGlobal::ArrotondaBancario(1.7 - double(delta), 3)));
    EXPECT_EQ(messaggi.Numero(), 0);

    // A missing monthly temperature stops with a message naming it.
    doc.Clear();
    // A missing monthly mean is fatal, unlike the missing summer data below, since the vapour
    // pressure is later corrected with this series.
    EXPECT_FALSE(CalcolaTemperatureEsterne(tabelle, QStringLiteral("TEMPERATURA MANCANTE"), 100.0f, 0, doc, messaggi));
    EXPECT_TRUE(messaggi.Contiene(QStringLiteral("la temperatura media di marzo"), TipoMessaggio::Errore));
    EXPECT_EQ(doc.GetNumChildren(), 0);

    // Without the summer design data the design day is left out, the temperatures are written.
    doc.Clear();
    EXPECT_TRUE(CalcolaTemperatureEsterne(tabelle, QStringLiteral("SENZA VAPORE"), 100.0f, 0, doc, messaggi));
    EXPECT_EQ(aiuti::tagFigli(doc), QStringList({"Tmae"}));
}

TEST_F(ParametriClimatici, PressioneVapore)
{
    // Site at the locality's temperatures: the reference values as they are.
    ASSERT_TRUE(CalcolaTemperatureEsterne(tabelle, QStringLiteral("MILANO"), 122.0f, 1, doc, messaggi));
    ASSERT_TRUE(CalcolaPressioneVapore(tabelle, QStringLiteral("MILANO"), 122.0f, doc, messaggi));
    EXPECT_EQ(doc.GetChildWithTag(QStringLiteral("Pvapmae")).GetAttributeValue(0), QStringLiteral("560"));

    // A colder site keeps the reference relative humidity.
    doc.Clear();
    // 900 m above the locality the January mean drops by 900 / 178, from 1.7 to about -3.356.
    ASSERT_TRUE(CalcolaTemperatureEsterne(tabelle, QStringLiteral("MILANO"), 1022.0f, 1, doc, messaggi));
    ASSERT_TRUE(CalcolaPressioneVapore(tabelle, QStringLiteral("MILANO"), 1022.0f, doc, messaggi));
    const float theta = mese(QStringLiteral("Tmae"), 1);
    // The relative humidity of the locality, 560 over the saturation pressure at 1.7 degrees, is
    // about 0.81. Applied to the saturation pressure at the site's temperature, it gives about
    // 374, written without decimals.
    const float atteso = mGlobal::ArrotondaBancario(
        CalcolaPressioneSaturazione(theta) * (560.0f / CalcolaPressioneSaturazione(1.7f)), 0);
    EXPECT_FLOAT_EQ(mese(QStringLiteral("Pvapmae"), 1), atteso);
    EXPECT_LT(theta, 0.0f); // the negative branch of the saturation pressure

    // Missing vapour data: no series, the rebuild goes on.
    doc.Clear();
    ASSERT_TRUE(CalcolaTemperatureEsterne(tabelle, QStringLiteral("SENZA VAPORE"), 100.0f, 0, doc, messaggi));
    // The return value is true although nothing was written: callers must look for Pvapmae in the
    // document, or ask PressioneVaporeMancante, to learn whether the series exists.
    EXPECT_TRUE(CalcolaPressioneVapore(tabelle, QStringLiteral("SENZA VAPORE"), 100.0f, doc, messaggi));
    EXPECT_FALSE(doc.GetChildWithTag(QStringLiteral("Pvapmae")));
    // Said in words a consultant reads: no field number, no series name.
    const QList<QString> avvisi = messaggi.Testi(TipoMessaggio::Avviso);
    ASSERT_FALSE(avvisi.isEmpty());
    EXPECT_TRUE(avvisi.last().contains(QStringLiteral("la pressione parziale del vapore di gennaio nei dati UNI 10349")))
        << aiuti::s(avvisi.last());
    EXPECT_FALSE(avvisi.last().contains(QStringLiteral("campo"))) << aiuti::s(avvisi.last());
    EXPECT_FALSE(avvisi.last().contains(QStringLiteral("Pvapmae"))) << aiuti::s(avvisi.last());
    EXPECT_TRUE(PressioneVaporeMancante(tabelle, QStringLiteral("SENZA VAPORE")));
    EXPECT_FALSE(PressioneVaporeMancante(tabelle, QStringLiteral("MILANO")));
    // An unknown locality also answers false, so false alone does not mean that the vapour data is
    // there.
    EXPECT_FALSE(PressioneVaporeMancante(tabelle, QStringLiteral("NESSUNA")));

    // The site's values typed by the user stand in for the missing ones, as
    // they are and without a warning; a locality with its data ignores them.
    Mensile digitata{};
    // The values differ from month to month, 901 to 912, so a shift by one position would show.
    // Element 0 stays 0 and must not reach the series.
    for (int m = 1; m <= 12; ++m)
        digitata[std::size_t(m)] = 900.0f + float(m);
    // Removes the warnings of the earlier calls; without this the count of zero below could not
    // hold.
    messaggi.ClearReportlist();
    doc.Clear();
    ASSERT_TRUE(CalcolaTemperatureEsterne(tabelle, QStringLiteral("SENZA VAPORE"), 100.0f, 0, doc, messaggi));
    EXPECT_TRUE(CalcolaPressioneVapore(tabelle, QStringLiteral("SENZA VAPORE"), 100.0f, doc, messaggi, &digitata));
    EXPECT_EQ(doc.GetChildWithTag(QStringLiteral("Pvapmae")).GetAttributeValue(0), QStringLiteral("901"));
    EXPECT_EQ(doc.GetChildWithTag(QStringLiteral("Pvapmae")).GetAttributeValue(11), QStringLiteral("912"));
    EXPECT_EQ(messaggi.Numero(), 0);
    doc.Clear();
    ASSERT_TRUE(CalcolaTemperatureEsterne(tabelle, QStringLiteral("MILANO"), 122.0f, 1, doc, messaggi));
    ASSERT_TRUE(CalcolaPressioneVapore(tabelle, QStringLiteral("MILANO"), 122.0f, doc, messaggi, &digitata));
    EXPECT_EQ(doc.GetChildWithTag(QStringLiteral("Pvapmae")).GetAttributeValue(0), QStringLiteral("560"));

    // Without Tmae there is nothing to correct: failure with a message.
    doc.Clear();
    // The locality has its vapour data here, but the temperature step has not run since the
    // document was cleared. That is an error in the order of steps, so it returns false instead of
    // a warning.
    EXPECT_FALSE(CalcolaPressioneVapore(tabelle, QStringLiteral("MILANO"), 100.0f, doc, messaggi));
    EXPECT_TRUE(messaggi.Contiene(QStringLiteral("mancano le temperature medie mensili"), TipoMessaggio::Errore));
}

TEST(PressioneSaturazione, DueRami)
{
    // From 0 degrees up the factor is 17.269 and the denominator 237.3 + 20 = 257.3, which gives
    // about 2337. Below 0 they are 21.875 and 265.5 - 5 = 260.5, which gives about 401.
    EXPECT_NEAR(CalcolaPressioneSaturazione(20.0f), 610.5 * std::pow(2.718282, 17.269 * 20 / 257.3), 1e-2);
    EXPECT_NEAR(CalcolaPressioneSaturazione(-5.0f), 610.5 * std::pow(2.718282, 21.875 * -5 / 260.5), 1e-2);
    // Below -265.5 the denominator changes sign. At -300 the exponent would come to about +190 and
    // the pressure would be enormous, so the function has to answer 0 instead.
    EXPECT_EQ(CalcolaPressioneSaturazione(-300.0f), 0.0f);
}

TEST_F(ParametriClimatici, DurataDPR412)
{
    struct Caso
    {
        const char* zona;
        const char* accensione;
        const char* spegnimento;
    };
    // Dates are written as day and month. Zones are matched in upper case only: "f" is not zone F
    // and gets empty dates.
    const Caso casi[] = {{"A", "01/12", "15/03"}, {"B", "01/12", "31/03"}, {"C", "15/11", "31/03"}, {"D", "01/11", "15/04"},
                         {"E", "15/10", "15/04"}, {"F", "05/10", "22/04"}, {"f", "", ""},            {"", "", ""}};
    for (const Caso& c : casi) {
        doc.Clear();
        // An unknown zone is not a failure. The zone is written as given and the duration element
        // is still created with both attributes, so later readers find it.
        EXPECT_TRUE(ScriviDurataDPR412(QString::fromLatin1(c.zona), doc));
        EXPECT_EQ(doc.GetChildContent(QStringLiteral("Zona_Climatica")), QString::fromLatin1(c.zona));
        const XmlNode durata = doc.GetChildWithTag(QStringLiteral("Durata_DPR412"));
        EXPECT_EQ(durata.GetAttributeName(0), QStringLiteral("accensione"));
        EXPECT_EQ(durata.GetAttrValue(QStringLiteral("accensione")), QString::fromLatin1(c.accensione)) << c.zona;
        EXPECT_EQ(durata.GetAttrValue(QStringLiteral("spegnimento")), QString::fromLatin1(c.spegnimento)) << c.zona;
    }
}

TEST_F(ParametriClimatici, MassimaInsolazione)
{
    doc.LoadXml(aiuti::serie(QStringLiteral("dataroot"), QString())); // reset
    doc.Clear();
    doc.SetTag(QStringLiteral("dataroot"));
    // June and July share the maximum of 16, so the test also fixes the rule for equal months.
    const XmlNode hor = aiuti::daTesto(aiuti::serie(QStringLiteral("Hor"), QStringLiteral("3 5 8 11 14 16 16 13 10 6 4 3")));
    doc.AddChildTree(hor);
    ASSERT_TRUE(CalcolaMassimaInsolazione(doc, messaggi));
    const XmlNode m = doc.GetChildWithTag(QStringLiteral("Massima_insolazione"));
    EXPECT_EQ(m.GetAttrValue(QStringLiteral("Mese")), QStringLiteral("6")); // the earlier of two equal months
    // The stored value is the largest monthly figure times 11.57, here 185.12, and not the figure
    // of the series itself.
    EXPECT_FLOAT_EQ(m.GetAttrValue(QStringLiteral("Valore")).toFloat(), 16.0f * 11.57f);

    doc.Clear();
    // Without the Hor series there is no maximum to find: the call fails and leaves the only
    // message, as the successful one above added none.
    EXPECT_FALSE(CalcolaMassimaInsolazione(doc, messaggi));
    EXPECT_EQ(messaggi.Numero(), 1);
}

TEST_F(ParametriClimatici, RicostruzioneCompleta)
{
    DatiSito sito;
    // The blanks around both names are deliberate: the rebuild has to strip them, because the
    // look-up in the tables compares names exactly.
    sito.Localita1 = QStringLiteral("MILANO ");
    sito.Localita2 = QStringLiteral(" TORINO");
    sito.Latitudine = 45.3f;
    sito.LocalitaTemperature = QStringLiteral("MILANO");
    sito.Altitudine = 150.0f;
    sito.ZonaGeografica = 1;
    sito.ZonaClimatica = QStringLiteral("E");
    // A child left from an earlier state. It is missing from the list expected below, so the
    // rebuild must empty the document before writing.
    doc.NewChild(QStringLiteral("Vecchio"));
    ASSERT_TRUE(RicostruisciValoriClimatici(tabelle, sito, doc, messaggi));
    // The order of the children shows the order of the steps: irradiation, temperatures, vapour
    // pressure, heating period and finally the maximum insolation, which needs Hor from the first
    // step.
    EXPECT_EQ(aiuti::tagFigli(doc),
              QStringList({"Hdh", "Hbh", "Hor", "Hs", "Hsose", "Heo", "Hnone", "Hn", "Tmae", "Temperatura_Massima_Estiva",
                           "Pvapmae", "Zona_Climatica", "Durata_DPR412", "Massima_insolazione"}));
    EXPECT_EQ(doc.GetTag(), QStringLiteral("dataroot"));
    EXPECT_EQ(messaggi.Numero(), 0);

    // The same on the application context.
    ContestoApplicazione contesto(QStringLiteral("/tmp/brx_test_motore_clima.ini"));
    contesto.DocTabelle = tabelle;
    // This overload takes the tables from the context and writes into its climate document. It
    // also copies the monthly temperatures into the shared calculation state, where January is
    // element 1.
    ASSERT_TRUE(RicostruisciValoriClimatici(contesto, sito));
    EXPECT_EQ(contesto.DocValoriClimatici.GetChildWithTag(QStringLiteral("Tmae")).GetXml(),
              doc.GetChildWithTag(QStringLiteral("Tmae")).GetXml());
    EXPECT_EQ(mCalcolo::StatoCalcoloProgramma().TemperatureEsterneMensili[1],
              contesto.DocValoriClimatici.GetChildWithTag(QStringLiteral("Tmae")).GetAttributeValue(0).toFloat());
    EXPECT_FALSE(mCalcolo::LeggiDatiUNI10349(contesto, QStringLiteral("TORINO")).isEmpty());

    // A failure stops the sequence with its message: the document keeps what was written.
    sito.LocalitaTemperature = QStringLiteral("INESISTENTE");
    EXPECT_FALSE(RicostruisciValoriClimatici(tabelle, sito, doc, messaggi));
    EXPECT_EQ(messaggi.Numero(), 1);
    // The first rebuild had written this element. Its absence now shows both that the old content
    // was cleared and that the sequence stopped at the temperatures, before the heating period.
    EXPECT_FALSE(doc.GetChildWithTag(QStringLiteral("Durata_DPR412")));
}
