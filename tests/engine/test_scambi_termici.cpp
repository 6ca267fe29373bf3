/*
 * Checks the monthly heat balance of building zones against numbers worked by hand, on small XML
 * projects built as text. The first tests call single routines (envelope, floors, ventilation,
 * capacity, utilisation factors), which return false and fill errore on bad data and otherwise
 * write their results to out parameters. Later tests run the whole step, which writes a result
 * tree and reads climate and earlier results from a shared StatoCalcolo. Order matters there: the
 * results of the unheated zones must already sit under DocRisultatiInCorso when a heated zone that
 * borders on them is computed. The last test runs that full sequence on a two-zone fixture.
 */
#include "engine/need/scambi_termici.h"
#include "engine/need/termini_zona.h"

#include "aiuti_motore.h"

#include "app/numeri.h"
#include "xml/percorsi_xml.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace mCalcolo;

namespace {

// The flags are passed as raw text, not as bool. With no arguments the element counts in both
// seasons, and a test that needs one season only turns the other off by name, for example
// flags("False", "True") for cooling only.
QString flags(const char* r = "True", const char* c = "True")
{
    return QStringLiteral("<Riscaldamento>%1</Riscaldamento><Raffrescamento>%2</Raffrescamento>")
        .arg(QString::fromLatin1(r), QString::fromLatin1(c));
}

// Wraps envelope content, and optionally sibling sections such as ventilation, in a bare zone for
// the routines that take a zone node directly. It holds no general data, so routines that need
// indoor temperatures get them as arguments.
XmlNode zona(const QString& involucro, const QString& altro = QString())
{
    // The two-argument form of arg fills both places in one pass, so a percent mark inside the
    // envelope text is not taken for a placeholder.
    return aiuti::daTesto(QStringLiteral("<Zona id=\"Z\"><Descrizione>Z</Descrizione><Involucro>%1</Involucro>%2</Zona>").arg(involucro, altro));
}

// A project of one conditioned zone around the given zone content, 20.5 C inside.
XmlNode progettoUnaZona(const QString& involucro, const QString& altro = QString())
{
    // The full step walks a project, so the zone needs the conditioned flag and both indoor
    // temperatures here. The envelope still goes in as text, exactly as with the bare zone above.
    return aiuti::daTesto(QStringLiteral(
        "<dataroot><Zone><Zona id=\"Z\"><Descrizione>Z</Descrizione><Dati_Generali><Zona_Climatizzata>True</Zona_Climatizzata>"
        "<Temperatura_Interna><Riscaldamento><Temperatura>20.5</Temperatura></Riscaldamento>"
        "<Raffrescamento><Temperatura>26</Temperatura></Raffrescamento></Temperatura_Interna></Dati_Generali>"
        "<Involucro>%1</Involucro>%2</Zona></Zone></dataroot>").arg(involucro, altro));
}

// Months run from 1 to 12 while attributes are counted from 0, hence the minus one. The lookup is
// by position and not by name, so it holds only while January is the first attribute of the series
// node; any attribute written ahead of it would shift the months.
QString valore(const XmlNode& nodo, const QString& tag, int mese)
{
    return nodo.GetChildWithTag(tag).GetAttributeValue(mese - 1);
}

} // namespace

// The wall transmits 0.5 x 10 = 5 W/K, and the 10 percent thermal bridge surcharge raises that to
// 5.5. Both flags are True, so the heating and cooling results must agree.
TEST(TerminiZona, OpacoConMaggiorazione)
{
    const XmlNode z = zona(QStringLiteral(
        "<Opachi><Opaco><Descrizione>P</Descrizione><Superficie>10</Superficie><Trasmittanza_Termica><Valore>0.5</Valore></Trasmittanza_Termica>"
        "<Maggiorazione_Ponti_Termici><Maggiorazione>10</Maggiorazione></Maggiorazione_Ponti_Termici>"
        "<Fr>0.5</Fr><Rse>0.04</Rse><hr>4.5</hr><Dter>11</Dter>%1</Opaco></Opachi>").arg(flags()));
    double hdH, hdC, xH, xC;
    float awH, awC, sdh, awh;
    QString errore;
    ASSERT_TRUE(CalcolaScambiInvolucro(z, hdH, hdC, xH, xC, awH, awC, sdh, awh, errore));
    EXPECT_DOUBLE_EQ(hdH, 5.5);
    EXPECT_DOUBLE_EQ(hdC, 5.5);
    // The sky radiation term is 0.5 (Fr) x 0.04 (Rse) x 0.5 (U) x 10 m2 x 4.5 (hr) x 11 (Dter) =
    // 4.95. The surcharge does not enter it: with 5.5 in place of 5 the result would be 5.445.
    EXPECT_DOUBLE_EQ(xH, 4.95);
    EXPECT_DOUBLE_EQ(xC, 4.95);
    // The out variables went in unset, so the envelope routine starts this area from zero itself.
    // The floor routine tested further down adds to the value it is given instead, so the two have
    // to be called in that order.
    EXPECT_FLOAT_EQ(sdh, 10.0f);
}

// One element stands for two equal windows, so areas and losses count twice. Cooling is switched
// off to show that its sums stay at 0, and the second half repeats the element a thousand times to
// test where rounding happens.
TEST(TerminiZona, DueFinestreConChiusure)
{
    const QString finestra = QStringLiteral(
        "<Trasparente><Numero_Serramenti>2</Numero_Serramenti><Superficie_Serramento>1.5</Superficie_Serramento>"
        "<Superficie_Vetro>1.1</Superficie_Vetro><Trasmittanza_Termica><Valore>2.0</Valore></Trasmittanza_Termica>"
        "<Chiusure_Oscuranti><Resistenza_Termica_Addizionale>0.2</Resistenza_Termica_Addizionale></Chiusure_Oscuranti>%1</Trasparente>");
    double hdH, hdC, xH, xC;
    float awH, awC, sdh, awh;
    QString errore;
    ASSERT_TRUE(CalcolaScambiInvolucro(zona(QStringLiteral("<Trasparenti>%1</Trasparenti>").arg(finestra.arg(flags("True", "False")))),
                                       hdH, hdC, xH, xC, awH, awC, sdh, awh, errore));
    // With the added resistance the U value falls to 1 / (1 / 2.0 + 0.2) = 1.42857. The expected
    // loss equals 3 m2 x (0.6 x 1.42857 + 0.4 x 2.0), a weighted mean of closed and open shutters.
    EXPECT_DOUBLE_EQ(hdH, 4.971); // 4.971428... rounded to 3 decimals
    EXPECT_EQ(hdC, 0.0);
    EXPECT_FLOAT_EQ(awH, 3.0f);
    EXPECT_EQ(awC, 0.0f);
    // This is the glass area, 2 x 1.1, while awH above it is the whole frame area, 2 x 1.5. The
    // names differ only in the case of one letter, so they are easily swapped.
    EXPECT_FLOAT_EQ(awh, 2.2f);
    EXPECT_FLOAT_EQ(sdh, 3.0f);

    // Unrounded: seven of them add up without the rounding of each.
    QString sette;
    // A thousand copies make an early rounding visible. Rounding the loss of an element to 4.971
    // before adding would end at 4971.000, while rounding only the finished sum gives 4971.429.
    // The same out variables are reused, so the routine must also reset them.
    for (int i = 0; i < 1000; ++i)
        sette += finestra.arg(flags());
    ASSERT_TRUE(CalcolaScambiInvolucro(zona(QStringLiteral("<Trasparenti>%1</Trasparenti>").arg(sette)), hdH, hdC, xH, xC, awH,
                                       awC, sdh, awh, errore));
    EXPECT_DOUBLE_EQ(hdH, 4971.429); // 1000 x 4.9714285714
}

// Covers three routines that read different sections of one zone: floors, ventilation and internal
// gains. The season flags differ between the elements, so a mix-up of heating and cooling would
// change the sums.
TEST(TerminiZona, PavimentiEVentilazione)
{
    // The empty floor in the middle must be passed over without an error, although it has no
    // season flags. The first floor counts in both seasons with 10 W/K, the third in cooling only
    // with 1 x 10 x 0.5 = 5.
    const XmlNode z = zona(QStringLiteral(
        "<Pavimenti><Pavimento><Trasmittanza_Termica><Valore>1</Valore></Trasmittanza_Termica><Superficie>10</Superficie><Btrg>0</Btrg>%1</Pavimento>"
        "<Pavimento/>"
        "<Pavimento><Trasmittanza_Termica><Valore>1</Valore></Trasmittanza_Termica><Superficie>10</Superficie><Btrg>0.5</Btrg>%2</Pavimento></Pavimenti>")
                               .arg(flags(), flags("False", "True")),
                           QStringLiteral("<Ventilazione><Zona_Ventilazione><Hveadj>12.5</Hveadj>%1</Zona_Ventilazione></Ventilazione>"
                                          "<Apporti_Termici_Interni><Apporto><Superficie_Utile_Di_Pavimento>40</Superficie_Utile_Di_Pavimento>"
                                          "<Apporti_Interni>180</Apporti_Interni>%2</Apporto></Apporti_Termici_Interni>")
                               .arg(flags("False", "True"), flags()));
    double hgH, hgC;
    // The starting 5 stands for area already summed by the envelope routine. The floor routine has
    // to add to it and not overwrite it, so the first floor's 10 m2 brings it to 15.
    float sdh = 5.0f;
    QString errore;
    ASSERT_TRUE(CalcolaScambiPavimenti(z, hgH, hgC, sdh, errore));
    EXPECT_DOUBLE_EQ(hgH, 10.0); // Btrg 0 counts as 1
    EXPECT_DOUBLE_EQ(hgC, 15.0); // plus half of the second
    EXPECT_FLOAT_EQ(sdh, 15.0f); // only heating floors add area
    double hveH, hveC, phiH, phiC;
    float afH, afC;
    ASSERT_TRUE(CalcolaScambiVentilazione(z, hveH, hveC, errore));
    EXPECT_EQ(hveH, 0.0);
    EXPECT_DOUBLE_EQ(hveC, 12.5);
    ASSERT_TRUE(CalcolaApportiInterni(z, phiH, phiC, afH, afC, errore));
    // The gain is taken as a total in watts: 180 comes back as it is, not multiplied by the 40 m2
    // of floor area, which is returned separately.
    EXPECT_DOUBLE_EQ(phiH, 180.0);
    EXPECT_FLOAT_EQ(afC, 40.0f);
}

// A missing or unreadable season flag must stop the calculation with a message that lets the user
// find the element. The message gives its kind, its position counted from 1, its description if
// there is one, and the field at fault.
TEST(TerminiZona, ElementiMalformati)
{
    struct Caso
    {
        const char* nome;
        QString involucro;
        QString testo;
    };
    // In the second case the first wall is empty and is skipped, yet it still counts in the
    // numbering, so the faulty wall is reported as number 2. The window has no description, so its
    // message goes straight from the number to the colon.
    const Caso casi[] = {
        {"flag vuoto",
         QStringLiteral("<Opachi><Opaco><Descrizione>Muro</Descrizione><Riscaldamento></Riscaldamento><Raffrescamento>True</Raffrescamento></Opaco></Opachi>"),
         QStringLiteral("elemento opaco n. 1 (\"Muro\"): il campo \"Riscaldamento\" vale \"\" invece di True o False")},
        {"flag mancante",
         QStringLiteral("<Opachi><Opaco/><Opaco><Descrizione>Muro</Descrizione><Riscaldamento>True</Riscaldamento></Opaco></Opachi>"),
         QStringLiteral("elemento opaco n. 2 (\"Muro\"): manca il campo \"Raffrescamento\"")},
        {"finestra",
         QStringLiteral("<Trasparenti><Trasparente><Superficie_Serramento>1</Superficie_Serramento><Riscaldamento>si</Riscaldamento>"
                        "<Raffrescamento>True</Raffrescamento></Trasparente></Trasparenti>"),
         QStringLiteral("elemento trasparente n. 1: il campo \"Riscaldamento\" vale \"si\"")},
    };
    for (const Caso& c : casi) {
        double hdH, hdC, xH, xC;
        float awH, awC, sdh, awh;
        QString errore;
        EXPECT_FALSE(CalcolaScambiInvolucro(zona(c.involucro), hdH, hdC, xH, xC, awH, awC, sdh, awh, errore)) << c.nome;
        EXPECT_TRUE(errore.contains(c.testo)) << c.nome << ": " << aiuti::s(errore);
    }
    // Numeric flags read as Booleans.
    double hdH, hdC, xH, xC;
    float awH, awC, sdh, awh;
    QString errore;
    // Here -1 reads as True and 0 as False. The heating area of 1 proves that -1 was accepted,
    // because a wall outside the heating season would add nothing to sdh.
    EXPECT_TRUE(CalcolaScambiInvolucro(zona(QStringLiteral("<Opachi><Opaco><Superficie>1</Superficie><Riscaldamento>-1</Riscaldamento>"
                                                           "<Raffrescamento>0</Raffrescamento></Opaco></Opachi>")),
                                       hdH, hdC, xH, xC, awH, awC, sdh, awh, errore));
    EXPECT_FLOAT_EQ(sdh, 1.0f);
}

// An empty element inside these two sections is a blank row and must be skipped, not rejected for
// its missing flags. The second element carries the data that make up the result.
TEST(TerminiZona, CapacitaEdEdificiAdiacentiSaltanoIVuoti)
{
    StatoCalcolo stato;
    for (int m = 1; m <= 12; ++m)
        stato.TemperatureEsterneMensili[m] = float(m);
    stato.TemperatureEsterneMensili[6] = 20.0f; // Tint equal to Te: ratio 0 that month
    // The capacity is area times specific capacity, 100 x 165 = 16500. The adjacent building is
    // held at 18 C in the twelve months and counts in cooling only, so its heating coefficients
    // stay at 0.
    const XmlNode z = zona(QStringLiteral(
        "<Capacita_Termica><Elemento/><Elemento><Superficie>100</Superficie><Capacita>165</Capacita>%1</Elemento></Capacita_Termica>"
        "<Edifici_Adiacenti><Edificio/><Edificio><Hia>5</Hia>%2%3</Edificio></Edifici_Adiacenti>")
                               .arg(flags(), aiuti::serie(QStringLiteral("Temperatura_Media_Mensile"), QStringLiteral("18")), flags("False", "True")));
    double cmH, cmC;
    QString errore;
    ASSERT_TRUE(CalcolaCapacitaTermica(z, cmH, cmC, errore)) << aiuti::s(errore);
    EXPECT_DOUBLE_EQ(cmH, 16500.0);
    Mensile64 haH{}, haC{};
    // The coefficient is Hia x (Tint - Tadjacent) / (Tint - Te), worked month by month since Te
    // changes. Outdoor temperatures were set equal to the month number, which is why January
    // divides by 26 - 1 and February by 26 - 2.
    ASSERT_TRUE(CalcolaScambiEdificiAdiacenti(stato, z, 20.0f, 26.0f, haH, haC, errore)) << aiuti::s(errore);
    EXPECT_EQ(haH[1], 0.0); // cooling only
    EXPECT_DOUBLE_EQ(haC[1], 5.0 * 8.0 / 25.0); // 5 x (26 - 18) / (26 - 1) = 1.6
    EXPECT_DOUBLE_EQ(haC[2], 1.67);             // 40 / 24 rounded to 2 decimals

    // A building with a coefficient but no temperature series is an error. Reading the missing
    // months as 0 C would give a believable but wrong exchange.
    const XmlNode senzaTemperature = zona(QStringLiteral("<Edifici_Adiacenti><Edificio><Hia>5</Hia>%1</Edificio></Edifici_Adiacenti>").arg(flags()));
    EXPECT_FALSE(CalcolaScambiEdificiAdiacenti(stato, senzaTemperature, 20.0f, 26.0f, haH, haC, errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("mancano le temperature medie mensili")));
}

// Exercises the helpers under the balance: a maximum with a starting value, and the two
// utilisation factor routines, which read losses and gains per month and fill Gamma and Etagn.
// Values are set for the months of interest only.
TEST(UtilizzazioneEMassimo, CasiDelMetodo)
{
    // The first argument is the floor of the result, so a list of negative values gives 0 and not
    // -5.
    EXPECT_FLOAT_EQ(Massimo(0.0, {-5.0}), 0.0f);
    // At this size neighbouring single precision numbers are 1/64 apart, so 150000.123 becomes
    // 150000.125. A result kept in double would fail here.
    EXPECT_FLOAT_EQ(Massimo(0.0, {150000.123}), 150000.125f); // single precision
    EXPECT_FLOAT_EQ(Massimo(1.0, {0.5, 3.0, 2.0}), 3.0f);

    BilancioStagione b;
    b.Qd[1] = 100.0; // losses 100
    b.Qint[1] = 60.0;
    b.Qsol[1] = 40.0; // gains 100: gamma exactly 1
    // With Tau 15 the exponent a is 1 + 15 / 15 = 2. At gamma exactly 1 the general formula would
    // be 0 / 0, so the limit a / (a + 1) = 2/3 applies, rounded to 0.6667.
    b.Tau[1] = 15.0f;
    b.Qd[2] = 100.0; // no gains: gamma 0, Etagn stays 0
    b.Qd[3] = -50.0; // summer month: negative losses
    // Gamma is 100 / -50 = -2. For a negative ratio the factor is 1 / gamma = -0.5, since a power
    // of a negative number with a fractional exponent has no real value.
    b.Qint[3] = 100.0;
    b.Qd[4] = 200.0;
    b.Qint[4] = 100.0;
    CalcolaFattoreUtilizzazioneRiscaldamento(b);
    EXPECT_FLOAT_EQ(b.Gamma[1], 1.0f);
    EXPECT_FLOAT_EQ(b.Etagn[1], 0.6667f);
    EXPECT_EQ(b.Etagn[2], 0.0f);
    EXPECT_FLOAT_EQ(b.Gamma[3], -2.0f);
    EXPECT_FLOAT_EQ(b.Etagn[3], -0.5f);
    // With Tau 0 the exponent is 1. Gamma is 100 / 200 = 0.5, so the factor is (1 - 0.5) / (1 -
    // 0.25) = 0.6667 after rounding to four decimals.
    const float a = 1.0f; // Tau 0
    EXPECT_FLOAT_EQ(b.Etagn[4], mGlobal::ArrotondaBancario(float((1 - std::pow(0.5, a)) / (1 - std::pow(0.5, a + 1))), 4));

    // Cooling with a large window ratio: a = 0, Etagn 0 for every positive gamma.
    BilancioStagione c;
    c.Aw = 10.0f;
    c.Af = 10.0f;
    // Gains grow from 30 to 360 against losses of 100, so gamma runs from 0.3 to 3.6 and covers
    // both sides of 1. With exponent 0 a power of gamma is 1, so the numerator of the factor
    // vanishes in the twelve months.
    for (int m = 1; m <= 12; ++m) {
        c.Qd[m] = 100.0;
        c.Qint[m] = 30.0 * m;
    }
    CalcolaFattoreUtilizzazioneRaffrescamento(c);
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(c.Etagn[m], 0.0f) << m;
    // Extreme ratios never give NaN.
    BilancioStagione e;
    // Gamma becomes 1e21, and Tau 1000 gives a heating exponent above 60. That power is far beyond
    // the range of a double, so the plain formula would divide infinity by infinity.
    e.Qd[1] = 1e-12;
    e.Qint[1] = 1e9;
    e.Tau[1] = 1000.0f;
    CalcolaFattoreUtilizzazioneRiscaldamento(e);
    CalcolaFattoreUtilizzazioneRaffrescamento(e);
    EXPECT_TRUE(std::isfinite(e.Etagn[1]));
}

// Runs the whole step on one zone with a single wall and no gains, so the monthly loss can be
// checked as a plain product and the net need has to equal it.
TEST(ScambiTermici, QdDiGennaio)
{
    // Hd 1000 W/K, 20.5 C inside, 0 C outside in January.
    StatoCalcolo stato;
    // Both the seasonal and the whole-month temperatures are set to 0, so the difference is 20.5 K
    // whichever of the two the balance reads.
    stato.TemperatureEsterneStagione.fill(0.0f);
    stato.TemperatureEsterneMensili.fill(0.0f);
    const XmlNode progetto = progettoUnaZona(QStringLiteral(
        "<Opachi><Opaco><Descrizione>P</Descrizione><Superficie>1000</Superficie><Trasmittanza_Termica><Valore>1</Valore></Trasmittanza_Termica>%1</Opaco></Opachi>")
                                                 .arg(flags()));
    // XmlNode is a handle to a shared node: the variable is const, yet the step fills the node
    // behind it, and the checks below read the result through the same handle.
    const XmlNode sezione = XmlNode::NuovoDocumento(QStringLiteral("Scambi_Termici"));
    stato.DocRisultatiInCorso = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    QString errore;
    ASSERT_TRUE(CalcolaScambiTermici(stato, progetto, sezione, errore)) << aiuti::s(errore);
    const XmlNode risc = TrovaNodo(sezione, QStringLiteral("Zone"), QStringLiteral("Zona"), QStringLiteral("Riscaldamento"));
    EXPECT_EQ(risc.GetChildContent(QStringLiteral("Hd")), QStringLiteral("1000"));
    // January is 1000 W/K x 20.5 K x 31 days x 0.0864, since one watt over a day is 0.0864 MJ.
    // Exact arithmetic gives 54907.2; the last digit comes from holding 0.0864 in single
    // precision. February differs only by its 28 days.
    EXPECT_EQ(valore(risc, QStringLiteral("Qd"), 1), QStringLiteral("54907.201"));
    EXPECT_EQ(valore(risc, QStringLiteral("Qd"), 2), QStringLiteral("49593.601"));
    // No gains: Gamma 0, Etagn 0, Qnd = the losses.
    EXPECT_EQ(valore(risc, QStringLiteral("Etagn"), 1), QStringLiteral("0"));
    EXPECT_EQ(valore(risc, QStringLiteral("Qnd"), 1), QStringLiteral("54907.199")); // held as a single: 54907.19921875
    const XmlNode raff = TrovaNodo(sezione, QStringLiteral("Zone"), QStringLiteral("Zona"), QStringLiteral("Raffrescamento"));
    // The sky radiation coefficient is written in the heating node only, so code that reads the
    // cooling node must not expect it.
    EXPECT_FALSE(raff.GetChildWithTag(QStringLiteral("Xtra")));
    EXPECT_TRUE(risc.GetChildWithTag(QStringLiteral("Xtra")));
    // The list comparison also checks the order of the tags, so adding or moving an output field
    // in the heating node means updating this list.
    EXPECT_EQ(aiuti::tagFigli(risc),
              QStringList({"Hd", "Hg", "Hu", "Ha", "Hve", "Xtra", "Htradj", "Hveadj", "Qd", "Qg", "Qu", "Qa", "Qve", "Qxs",
                           "Qint", "Qsol", "Tau", "Gamma", "Etagn", "Qnd"}));
}

// A project without zones is valid. The section stays empty and the call succeeds, but the
// dimensional data must still be created with plant totals of 0, so later readers find the fields.
TEST(ScambiTermici, ProgettoSenzaZone)
{
    StatoCalcolo stato;
    const XmlNode sezione = XmlNode::NuovoDocumento(QStringLiteral("Scambi_Termici"));
    QString errore;
    ASSERT_TRUE(CalcolaScambiTermici(stato, aiuti::daTesto(QStringLiteral("<dataroot/>")), sezione, errore));
    EXPECT_EQ(sezione.GetNumChildren(), 0);
    EXPECT_EQ(aiuti::tagFigli(stato.DocDatiDimensionali), QStringList({"Impianto"}));
    EXPECT_EQ(aiuti::tagFigli(stato.DocDatiDimensionali.GetChildWithTag(QStringLiteral("Impianto"))),
              QStringList({"Sdh", "Suh", "Suc", "Awh"}));
    EXPECT_EQ(TrovaNodo(stato.DocDatiDimensionali, QStringLiteral("Impianto"), QStringLiteral("Sdh")).GetContent(), QStringLiteral("0"));
}

// Follows a link in both directions: first the unheated zone collects the coefficients of the
// spaces that name it, then the heated zone reads back the resulting factor and its share of the
// gains.
TEST(ZoneNonClimatizzate, BtrxEApporti)
{
    // Conditioned zone with a space linked to "Soffitta" (Hiu 2 for heating only);
    // the unheated zone has Hve 6 (Hue 6) and 100 W of internal gains.
    StatoCalcolo stato;
    // Three spaces name Soffitta, but only the two with origin code 4 take part in the link. The
    // third has code 1 and a coefficient of 50, large enough to spoil the result if it were added.
    const XmlNode progetto = aiuti::daTesto(QStringLiteral(
        "<dataroot><Zone>"
        "<Zona id=\"Casa\"><Descrizione>Casa</Descrizione><Dati_Generali><Zona_Climatizzata>True</Zona_Climatizzata></Dati_Generali>"
        "<Involucro><Ambienti_Non_Climatizzati>"
        "<Ambiente><Fattore_Di_Correzione_Btrx><Origine_Dei_Dati><Codice>4</Codice></Origine_Dei_Dati></Fattore_Di_Correzione_Btrx>"
        "<Zona_Non_Climatizzata>Soffitta</Zona_Non_Climatizzata><Hiu>1.25</Hiu>%1</Ambiente>"
        "<Ambiente><Fattore_Di_Correzione_Btrx><Origine_Dei_Dati><Codice>4</Codice></Origine_Dei_Dati></Fattore_Di_Correzione_Btrx>"
        "<Zona_Non_Climatizzata>Soffitta</Zona_Non_Climatizzata><Hiu>0.75</Hiu>%1</Ambiente>"
        "<Ambiente><Fattore_Di_Correzione_Btrx><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati></Fattore_Di_Correzione_Btrx>"
        "<Zona_Non_Climatizzata>Soffitta</Zona_Non_Climatizzata><Hiu>50</Hiu>%1</Ambiente>"
        "</Ambienti_Non_Climatizzati></Involucro></Zona>"
        "<Zona id=\"Soffitta\"><Descrizione>Soffitta</Descrizione><Dati_Generali><Zona_Climatizzata>False</Zona_Climatizzata></Dati_Generali>"
        "<Ventilazione><V><Hveadj>6</Hveadj>%2</V></Ventilazione>"
        "<Apporti_Termici_Interni><A><Apporti_Interni>100</Apporti_Interni>%2</A></Apporti_Termici_Interni></Zona>"
        "<Zona id=\"Isolata\"><Descrizione>Isolata</Descrizione><Dati_Generali><Zona_Climatizzata>False</Zona_Climatizzata></Dati_Generali></Zona>"
        "</Zone></dataroot>").arg(flags("True", "False"), flags()));
    const XmlNode sezione = XmlNode::NuovoDocumento(QStringLiteral("Zone_Non_Climatizzate"));
    QString errore;
    ASSERT_TRUE(CalcolaZoneNonClimatizzate(stato, progetto, sezione, errore)) << aiuti::s(errore);
    // The heated zone gets no node here. The two unheated ones do, in project order, even if
    // nothing refers to them.
    ASSERT_EQ(sezione.GetNumChildren(), 2);
    const XmlNode soffitta = sezione.GetChild(0);
    EXPECT_EQ(soffitta.GetAttrValue(QStringLiteral("id")), QStringLiteral("Soffitta"));
    EXPECT_EQ(aiuti::tagFigli(soffitta), QStringList({"Riscaldamento"})); // no cooling Hiu
    const XmlNode r = soffitta.GetChildWithTag(QStringLiteral("Riscaldamento"));
    EXPECT_EQ(aiuti::tagFigli(r), QStringList({"Hiu", "Hue", "btrx", "Qint", "Qsol"}));
    // The two linked spaces give 1.25 + 0.75 = 2. The 50 of the third space is left out.
    EXPECT_EQ(r.GetChildContent(QStringLiteral("Hiu")), QStringLiteral("2"));
    EXPECT_EQ(r.GetChildContent(QStringLiteral("Hue")), QStringLiteral("6"));
    // The factor is Hue / (Hiu + Hue) = 6 / (2 + 6) = 0.75: the better the unheated zone is
    // coupled to the outside, the closer it comes to 1.
    EXPECT_EQ(r.GetChildContent(QStringLiteral("btrx")), QStringLiteral("0.75"));
    // 100 W over 31 days at 0.0864 MJ per watt and day gives 267.84 MJ.
    EXPECT_EQ(valore(r, QStringLiteral("Qint"), 1), QStringLiteral("267.84"));
    EXPECT_EQ(sezione.GetChild(1).GetNumChildren(), 0); // named by no zone

    // The conditioned zone's share: Hu = btrx x Hiu, gains (1 - btrx) x ...
    stato.DocRisultatiInCorso = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    // The next two calls look up the unheated zone in the results of the current run, so its
    // section has to hang under that document before they are made.
    stato.DocRisultatiInCorso.AddChildTree(sezione);
    const XmlNode casa = TrovaNodo(progetto, QStringLiteral("Zone"), QStringLiteral("Zona"));
    double huH, huC;
    float sdh = 0.0f;
    ASSERT_TRUE(CalcolaScambiAmbientiNonClimatizzati(stato, casa, huH, huC, sdh, errore)) << aiuti::s(errore);
    // This is 0.9375 + 0.5625 = 1.5. A space with code 1 contributes its own Hu field, which is
    // absent here, and its Hiu of 50 is not used in its place.
    EXPECT_DOUBLE_EQ(huH, 0.75 * 1.25 + 0.75 * 0.75 + 0.0); // the analytic space's Hu is 0 here
    EXPECT_EQ(huC, 0.0);
    Mensile64 qiH{}, qsH{}, qiC{}, qsC{};
    ASSERT_TRUE(CalcolaApportiAmbientiNonClimatizzati(stato, casa, qiH, qsH, qiC, qsC, errore));
    // The heated zone receives the fraction 1 - 0.75 of the gains, scaled by its part of the total
    // Hiu. Its two spaces supply the whole 2 W/K, so the scale is 1 and it gets 66.96 MJ.
    EXPECT_NEAR(qiH[1], 0.25 * 267.84 * (2.0 / 2.0), 1e-9);
    EXPECT_EQ(qiC[1], 0.0);
}

// Covers the ways a space can state its correction factor: by a link, which must lead to a known
// zone, or by a stored coefficient. A space with data but no stated origin is refused.
TEST(ZoneNonClimatizzate, CollegamentoAZonaInesistente)
{
    StatoCalcolo stato;
    // The section of unheated zones exists but is empty, so the failure below comes from the
    // missing zone Garage and not from a missing section.
    stato.DocRisultatiInCorso = aiuti::daTesto(QStringLiteral("<Output_11300><Zone_Non_Climatizzate/></Output_11300>"));
    const XmlNode z = zona(QStringLiteral(
        "<Ambienti_Non_Climatizzati><Ambiente><Superficie>5</Superficie><Fattore_Di_Correzione_Btrx><Origine_Dei_Dati><Codice>4</Codice>"
        "</Origine_Dei_Dati></Fattore_Di_Correzione_Btrx><Zona_Non_Climatizzata>Garage</Zona_Non_Climatizzata><Hiu>3</Hiu>%1</Ambiente>"
        "</Ambienti_Non_Climatizzati>").arg(flags()));
    double huH, huC;
    float sdh = 0.0f;
    QString errore;
    EXPECT_FALSE(CalcolaScambiAmbientiNonClimatizzati(stato, z, huH, huC, sdh, errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("la zona non climatizzata \"Garage\" non esiste"))) << aiuti::s(errore);

    // The space has a usable Hu, but without an origin code it is unknown whether that value or a
    // link applies. The routine stops instead of choosing one.
    const XmlNode senzaOrigine = zona(QStringLiteral("<Ambienti_Non_Climatizzati><Ambiente><Hu>3</Hu>%1</Ambiente></Ambienti_Non_Climatizzati>").arg(flags()));
    EXPECT_FALSE(CalcolaScambiAmbientiNonClimatizzati(stato, senzaOrigine, huH, huC, sdh, errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("manca l'origine del fattore di correzione btr,x")));

    // Stored coefficient: origin 2, heating only.
    const XmlNode tabellato = zona(QStringLiteral(
        "<Ambienti_Non_Climatizzati><Ambiente/><Ambiente><Superficie>7</Superficie><Fattore_Di_Correzione_Btrx><Origine_Dei_Dati><Codice>2</Codice>"
        "</Origine_Dei_Dati></Fattore_Di_Correzione_Btrx><Hu>12.5</Hu>%1</Ambiente></Ambienti_Non_Climatizzati>").arg(flags("True", "False")));
    // The area is added to the value passed in: 1 + 7 = 8. It is set again here because the
    // earlier calls used the same variable. The empty space in the list is skipped.
    sdh = 1.0f;
    ASSERT_TRUE(CalcolaScambiAmbientiNonClimatizzati(stato, tabellato, huH, huC, sdh, errore));
    EXPECT_DOUBLE_EQ(huH, 12.5);
    EXPECT_EQ(huC, 0.0);
    EXPECT_FLOAT_EQ(sdh, 8.0f);
}

// Solar gains depend on the exposure, which selects the irradiation series, and on the
// obstruction, which sets a shading factor. The monthly and seasonal series get different values,
// so the results show which one was read: seasonal for heating, whole-month for cooling.
TEST(ApportiSolari, EsposizioniEOmbreggiature)
{
    StatoCalcolo stato;
    for (int m = 1; m <= 12; ++m) {
        stato.IrradiazioneMensileHor[m] = 10.0f;
        stato.IrradiazioneStagioneHor[m] = 9.0f;
        stato.IrradiazioneMensileHdh[m] = 4.0f;
        stato.IrradiazioneStagioneHdh[m] = 3.0f;
        stato.IrradiazioneMensileHs[m] = 8.0f;
        stato.IrradiazioneStagioneHs[m] = 7.0f;
        stato.IrradiazioneMensileHnone[m] = 2.0f;
        // Fhor of group S (1): columns 0..40 degrees 1, 0.95, 0.85, 0.7, 0.6.
        const float colonne[] = {0, 1.0f, 0.95f, 0.85f, 0.7f, 0.6f};
        // The factors are indexed by month, column and exposure group, counted from 1. The leading
        // 0 in the array above only fills the unused index.
        for (int c = 1; c <= 5; ++c)
            stato.FattoriFhor[m][c][1] = colonne[c];
    }
    // The equivalent area is fixed at 2, so an expected energy is simply twice the irradiation,
    // times the shading factor if one applies.
    auto opaco = [](const char* esposizione, const QString& ostruzioni, const QString& stagioni) {
        return QStringLiteral("<Opaco><Descrizione>E</Descrizione><Asol>2</Asol><Esposizione><Descrizione>%1</Descrizione></Esposizione>"
                              "<Ostruzioni>%2</Ostruzioni>%3</Opaco>").arg(QString::fromUtf8(esposizione), ostruzioni, stagioni);
    };
    struct Caso
    {
        const char* nome;
        QString elemento;
        float fhor;       // January (0: no Fhor written)
        float isol;
        // Any other negative number, such as the -2 used below, means the energy is not checked at
        // all; only the tag test is tied to -1.
        float pH, pC;     // daily energies (-1: not written)
    };
    // At 25 degrees the factor lies halfway between 0.85 and 0.7, so 0.775; beyond 40 degrees the
    // last column, 0.6, is kept. Distance 10 and height 4 give atan(0.4) = 21.8 degrees and take
    // precedence over the stored angle of 35. For the floor, Isol shows the global horizontal
    // value 10, while the energies use the Hdh series: 2 x 3 and 2 x 4.
    const Caso casi[] = {
        {"copertura", opaco("Orizzontale (copertura)", QStringLiteral("<Angolo>30</Angolo>"), flags()), 0, 10, 18, 20},
        {"pavimento", opaco("Orizzontale (pavimento)", QString(), flags()), 0, 10, 6, 8},
        {"sud 25 gradi", opaco("Sud", QStringLiteral("<Angolo>25</Angolo>"), flags()), 0.775f, 8, 2 * 0.775f * 7, 2 * 0.775f * 8},
        {"sud 50 gradi", opaco("Sud", QStringLiteral("<Angolo>50</Angolo>"), flags()), 0.6f, 8, 2 * 0.6f * 7, 2 * 0.6f * 8},
        {"sud distanza e altezza", opaco("Sud", QStringLiteral("<Distanza>10</Distanza><Altezza>4</Altezza><Angolo>35</Angolo>"), flags()),
         float(mGlobal::ArrotondaBancario(0.85f + (0.7f - 0.85f) * (21.8f - 20.0f) / 10.0f, 3)), 8, -2, -2},
        {"lettere minuscole", opaco("nord/est", QString(), flags("False", "True")), 0, 2, -1, 4},
        {"esposizione vuota", opaco("", QString(), flags()), 0, 0, 0, 0},
        {"nessuna stagione", opaco("Sud", QString(), flags("False", "False")), 0, 8, -1, -1},
    };
    for (const Caso& c : casi) {
        const XmlNode z = zona(QStringLiteral("<Opachi>%1</Opachi>").arg(c.elemento));
        const XmlNode padre = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
        Mensile64 sH{}, sC{};
        QString errore;
        ASSERT_TRUE(CalcolaApportiSolari(stato, z, sH, sC, padre, errore)) << c.nome << aiuti::s(errore);
        const XmlNode e = TrovaNodo(padre, QStringLiteral("Apporti_Solari"), QStringLiteral("Opachi"), QStringLiteral("Opaco"));
        ASSERT_TRUE(e) << c.nome;
        // Without an obstruction, or on a roof, the factor is not written at all. A reader must
        // treat a missing Fhor as no shading, not as a factor of 0.
        if (c.fhor == 0.0f) {
            EXPECT_FALSE(e.GetChildWithTag(QStringLiteral("Fhor"))) << c.nome;
        } else {
            EXPECT_FLOAT_EQ(valore(e, QStringLiteral("Fhor"), 1).toFloat(), c.fhor) << c.nome;
        }
        EXPECT_FLOAT_EQ(valore(e, QStringLiteral("Isol"), 1).toFloat(), c.isol) << c.nome;
        EXPECT_EQ(e.GetChildContent(QStringLiteral("Asol")), QStringLiteral("2"));
        // If an element does not count in a season, its daily energy tag is left out. With an
        // empty exposure the expected energy is 0 instead, and the sum itself is checked.
        if (c.pH == -1) {
            EXPECT_FALSE(e.GetChildWithTag(QStringLiteral("Heating_Psol_Day"))) << c.nome;
        } else if (c.pH >= 0) {
            EXPECT_NEAR(sH[1], c.pH, 1e-5) << c.nome;
        }
        if (c.pC == -1) {
            EXPECT_FALSE(e.GetChildWithTag(QStringLiteral("Cooling_Psol_Day"))) << c.nome;
        } else if (c.pC >= 0) {
            EXPECT_NEAR(sC[1], c.pC, 1e-5) << c.nome;
        }
    }

    // An exposure that is no exposure stops the routine: no values of another element.
    const XmlNode z = zona(QStringLiteral("<Opachi>%1%2</Opachi>").arg(opaco("Sud", QString(), flags()), opaco("Sud-Est", QString(), flags())));
    const XmlNode padre = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
    Mensile64 sH{}, sC{};
    QString errore;
    EXPECT_FALSE(CalcolaApportiSolari(stato, z, sH, sC, padre, errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("elemento opaco n. 2 (\"E\"): esposizione \"Sud-Est\" non riconosciuta"))) << aiuti::s(errore);

    // The exposure is read as the page shows it: the list's text, or for a
    // choice stored by its code alone the entry of that code (which the
    // calculation used to take for no exposure at all, while the page showed
    // it); a text the list does not hold is refused and named.
    const auto apporti = [&](const QString& esposizione, Mensile64& h, QString& e) {
        const XmlNode zz = zona(QStringLiteral("<Opachi><Opaco><Descrizione>E</Descrizione><Asol>2</Asol>"
                                               "<Esposizione>%1</Esposizione>%2</Opaco></Opachi>")
                                    .arg(esposizione, flags()));
        const XmlNode pp = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
        Mensile64 c{};
        return CalcolaApportiSolari(stato, zz, h, c, pp, e);
    };
    Mensile64 perTesto{}, perCodice{}, minuscolo{};
    QString e1, e2, e3;
    ASSERT_TRUE(apporti(QStringLiteral("<Descrizione>Sud</Descrizione>"), perTesto, e1)) << aiuti::s(e1);
    ASSERT_TRUE(apporti(QStringLiteral("<Codice>7</Codice>"), perCodice, e2)) << aiuti::s(e2);
    EXPECT_GT(perTesto[1], 0.0);
    // Code 7 is the entry Sud, so choosing it by code or by text must give identical values in the
    // twelve months. Upper and lower case make no difference either, as the next check shows.
    EXPECT_EQ(perCodice, perTesto);
    ASSERT_TRUE(apporti(QStringLiteral("<Descrizione>sud</Descrizione>"), minuscolo, e3)) << aiuti::s(e3);
    EXPECT_EQ(minuscolo, perTesto);
    Mensile64 altro{};
    QString e4;
    // The text takes precedence over the code: 7 alone would be valid, but the unknown text next
    // to it is refused and does not fall back to the code.
    EXPECT_FALSE(apporti(QStringLiteral("<Codice>7</Codice><Descrizione>Sud sud</Descrizione>"), altro, e4));
    EXPECT_TRUE(e4.contains(QStringLiteral("esposizione \"Sud sud\" non riconosciuta"))) << aiuti::s(e4);

    // Window: monthly area times Fsob.
    const XmlNode f = zona(QStringLiteral("<Trasparenti><Trasparente><Descrizione>F</Descrizione>%1"
                                          "<Esposizione><Descrizione>Sud</Descrizione></Esposizione><Ostruzioni><Angolo>25</Angolo></Ostruzioni>%2</Trasparente>"
                                          "<Trasparente><Descrizione>Senza Asol</Descrizione><Esposizione><Descrizione>Sud</Descrizione></Esposizione>%2</Trasparente></Trasparenti>")
                               .arg(aiuti::serie(QStringLiteral("Asol"), QStringLiteral("1.2")), flags()));
    const XmlNode pf = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
    ASSERT_TRUE(CalcolaApportiSolari(stato, f, sH, sC, pf, errore));
    // In the results the nodes of the single windows are tagged Trasparenti, like their parent,
    // whereas the input calls them Trasparente. That is why the path names the tag twice.
    const XmlNode w = TrovaNodo(pf, QStringLiteral("Apporti_Solari"), QStringLiteral("Trasparenti"), QStringLiteral("Trasparenti"));
    // The written area is already shaded: 1.2 x 0.775 = 0.93. Multiplied by the seasonal
    // irradiation of 7 it gives the 6.51 checked next.
    EXPECT_FLOAT_EQ(valore(w, QStringLiteral("Asol"), 1).toFloat(), 1.2f * 0.775f);
    EXPECT_NEAR(sH[1], 1.2f * 0.775f * 7.0f, 1e-5);
    // A window without an area series is not an error: its months are written as 0 and it adds
    // nothing to the sums.
    EXPECT_EQ(valore(w.NextSibling(), QStringLiteral("Asol"), 3), QStringLiteral("0"));
}

TEST(ScambiTermici, ProgettoDiProva)
{
    // The two-zone fixture, checked by hand (see the values in the comments).
    const XmlNode progetto = aiuti::caricaFixture(QStringLiteral("progetto_due_zone.xml"));
    StatoCalcolo stato;
    for (int m = 1; m <= 12; ++m) {
        // The leading 0 fills the unused index, so January is 0 C and July 23 C. Seasonal and
        // whole-month values are equal here, which keeps the hand calculation to one temperature
        // per month.
        const float tmae[] = {0, 0, 2, 7, 12, 16, 20, 23, 22, 18, 12, 6, 1};
        stato.TemperatureEsterneMensili[m] = tmae[m];
        stato.TemperatureEsterneStagione[m] = tmae[m];
        stato.IrradiazioneMensileHn[m] = stato.IrradiazioneStagioneHn[m] = 1.0f;
    }
    const XmlNode risultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    // The two sections are created as children of this document, so what the first call writes is
    // found by the second. Calling them the other way round would leave the link to Cantina
    // without a factor.
    stato.DocRisultatiInCorso = risultati;
    const XmlNode nc = risultati.NewChild(QStringLiteral("Zone_Non_Climatizzate"));
    QString errore;
    ASSERT_TRUE(CalcolaZoneNonClimatizzate(stato, progetto, nc, errore)) << aiuti::s(errore);
    // Cantina: Hue = Hve 3 + wall 1.2 x 10 = 15; Hiu 12; btrx = 15 / 27 = 0.556.
    const XmlNode cantina = TrovaNodo(nc, QStringLiteral("Zona"), QStringLiteral("Riscaldamento"));
    EXPECT_EQ(cantina.GetChildContent(QStringLiteral("Hue")), QStringLiteral("15"));
    EXPECT_EQ(cantina.GetChildContent(QStringLiteral("Hiu")), QStringLiteral("12"));
    EXPECT_EQ(cantina.GetChildContent(QStringLiteral("btrx")), QStringLiteral("0.556"));
    EXPECT_EQ(valore(cantina, QStringLiteral("Qint"), 1), QStringLiteral("53.568")); // 31 x 0.0864 x 20 W
    EXPECT_EQ(valore(cantina, QStringLiteral("Qsol"), 1), QStringLiteral("9.3"));    // 31 x 0.3 m2 x 1 MJ/m2

    const XmlNode scambi = risultati.NewChild(QStringLiteral("Scambi_Termici"));
    ASSERT_TRUE(CalcolaScambiTermici(stato, progetto, scambi, errore)) << aiuti::s(errore);
    const XmlNode zone = scambi.GetChildWithTag(QStringLiteral("Zone"));
    ASSERT_EQ(zone.GetNumChildren(), 2);
    EXPECT_EQ(zone.GetChild(1).GetAttrValue(QStringLiteral("id")), QStringLiteral("Cantina"));
    // The unheated zone keeps its place in the list with its id but without content, so zone
    // positions still match the project.
    EXPECT_EQ(zone.GetChild(1).GetNumChildren(), 0);
    const XmlNode app = zone.GetChild(0);
    EXPECT_EQ(aiuti::tagFigli(app), QStringList({"Apporti_Solari", "Cm", "Af", "Aw", "Riscaldamento", "Raffrescamento"}));
    EXPECT_EQ(app.GetChildWithTag(QStringLiteral("Cm")).GetAttrValue(QStringLiteral("Riscaldamento")), QStringLiteral("16500"));
    EXPECT_EQ(app.GetChildWithTag(QStringLiteral("Af")).GetAttrValue(QStringLiteral("Raffrescamento")), QStringLiteral("50"));
    EXPECT_EQ(app.GetChildWithTag(QStringLiteral("Aw")).GetAttrValue(QStringLiteral("Riscaldamento")), QStringLiteral("3"));

    struct Atteso
    {
        const char* stagione;
        const char* tag;
        const char* valore;
    };
    // The 10 percent surcharge on the wall enters Hd (8.8) but not Xtra, which uses 0.4 x 20. The
    // Hu values are built from the factor already rounded to 0.556: 0.556 x 12 = 6.672, whereas 15
    // / 27 unrounded would give 6.667.
    const Atteso attesi[] = {
        // Hd: wall 0.4 x 20 x 1.1 = 8.8, roof 0.3 x 50 = 15, windows 4.9714, bridge 0.1 x 10 = 1
        {"Riscaldamento", "Hd", "29.771"},
        {"Raffrescamento", "Hd", "35.771"}, // + east wall 0.5 x 12 (cooling only)
        {"Riscaldamento", "Hg", "20"},      // 0.8 x 50 x 0.5
        // Hu: Cantina 0.556 x 12 + stored 3.5 (heating only)
        {"Riscaldamento", "Hu", "10.172"},
        {"Raffrescamento", "Hu", "6.672"},
        {"Riscaldamento", "Hve", "25"},
        // Xtra: 0.4 x 1.98 x 20 x 0.5 + 0.3 x 1.98 x 50 + 3 x 2 x 1.98 x 0.5
        {"Riscaldamento", "Xtra", "43.56"},
    };
    for (const Atteso& a : attesi)
        EXPECT_EQ(TrovaNodo(app, QString::fromLatin1(a.stagione), QString::fromLatin1(a.tag)).GetContent(), QString::fromLatin1(a.valore))
            << a.stagione << " " << a.tag;
    const XmlNode risc = app.GetChildWithTag(QStringLiteral("Riscaldamento"));
    // Adjacent building: 5 x (20 - 18) / (20 - 0) in January; heating only.
    EXPECT_EQ(valore(risc, QStringLiteral("Ha"), 1), QStringLiteral("0.5"));
    EXPECT_EQ(valore(app.GetChildWithTag(QStringLiteral("Raffrescamento")), QStringLiteral("Ha"), 1), QStringLiteral("0"));
    // Ventilation (25) and the sky term (43.56) are not part of this sum; they have fields of
    // their own.
    EXPECT_EQ(valore(risc, QStringLiteral("Htradj"), 1), QStringLiteral("60.443")); // 29.771 + 20 + 10.172 + 0.5
    // Qd of January: 20 K x 29.771 x 31 x 0.0864 (single).
    EXPECT_EQ(valore(risc, QStringLiteral("Qd"), 1), QString::number(mGlobal::ArrotondaBancario(20.0 * 29.771 * 31.0 * double(0.0864f), 3), 'f', 3));
    // Qint of January: 225 W x t + (1 - 0.556) x 53.568 x 12 / 12.
    EXPECT_NEAR(valore(risc, QStringLiteral("Qint"), 1).toDouble(),
                mGlobal::ArrotondaBancario(225.0 * 31.0 * double(0.0864f) + 0.444 * 53.568, 3), 1e-9);

    // Dimensional data: Sdh 20 + 50 + 3 + floor 50 + spaces 15 + 10.
    const XmlNode dz = stato.DocDatiDimensionali.GetChildWithTag(QStringLiteral("Zona"));
    // Only elements with the heating flag add to Sdh, so the 12 m2 east wall, which counts in
    // cooling only, is missing from the 148. The unheated zone adds nothing to the plant total,
    // which therefore equals that of the flat.
    EXPECT_EQ(dz.GetAttrValue(QStringLiteral("id")), QStringLiteral("Appartamento"));
    EXPECT_EQ(aiuti::tagFigli(dz), QStringList({"Sdh", "Awh", "Suh", "Suc"}));
    EXPECT_EQ(dz.GetChildContent(QStringLiteral("Sdh")), QStringLiteral("148"));
    EXPECT_EQ(dz.GetChildContent(QStringLiteral("Awh")), QStringLiteral("2.2"));
    EXPECT_EQ(dz.GetChildContent(QStringLiteral("Suh")), QStringLiteral("50"));
    const XmlNode imp = stato.DocDatiDimensionali.GetChildWithTag(QStringLiteral("Impianto"));
    EXPECT_EQ(imp.GetChildContent(QStringLiteral("Sdh")), QStringLiteral("148"));
    EXPECT_EQ(imp.GetChildContent(QStringLiteral("Suc")), QStringLiteral("50"));
    // Cooling totals for the season step.
    EXPECT_DOUBLE_EQ(stato.HveadjEdificioRaffrescamento[7], 25.0);
}
