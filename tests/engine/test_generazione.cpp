// Generation (step 10): water temperatures, the four generator methods and
// the arrangement of the generators.

#include "aiuti_motore.h"
#include "test_impianto_aiuti.h"

#include "engine/generation/generazione.h"
#include "engine/generation/metodi_generatore.h"
#include "engine/generation/temperature_acqua.h"
#include "engine/utilita_calcolo.h"

#include "app/messaggi.h"
#include "xml/percorsi_xml.h"

#include <cmath>

using namespace mCalcolo;
using aiutiImpianto::mese;
using aiutiImpianto::numero;

namespace {

// Builds on the zone E state and sets each month's heating flag from that month's heating days, so
// the flags and the hours given by ore() agree. The climate data the tests rely on, such as 7
// degrees in March, come from the same helper state.
StatoCalcolo statoAttivo()
{
    StatoCalcolo s = aiutiImpianto::statoZonaE();
    // Months run from 1 to 12, not from 0. The monthly arrays in these tests are indexed the same
    // way, so q[1] is January.
    for (int m = 1; m <= 12; ++m)
        s.MesiRiscaldamentoAttivo[m] = s.CalcolaGiorniRiscaldamento(m) > 0;
    return s;
}

// Hours of the heating season per month: days x 24, so 31 days of January give 744 and 28 of
// February give 672. The expected values below use these two numbers as literals. Months outside
// the season, such as July, give 0.
Mensile64 ore(const StatoCalcolo& s)
{
    Mensile64 h{};
    for (int m = 1; m <= 12; ++m)
        h[m] = s.CalcolaGiorniRiscaldamento(m) * 24.0;
    return h;
}

// Builds the XML of the precalculated-efficiency method. QString::arg fills the lowest remaining
// marker at each call, so the chain follows the marker numbers and not their place in the text: %7
// (auxiliary power) stands before %6 (primary pump). A new field needs the next free number and an
// arg call in the matching position. pn is in kW and paux in W.
QString precalcolati(int tipo, int rapporto, int dt, int ritorno, const QString& flag, double pn = 24, int pompa = 0,
                     double paux = 50)
{
    return QStringLiteral("<Calcolo_Rendimenti_Precalcolati><Classificazione_Generatore><Codice>%1</Codice></Classificazione_Generatore>"
                          "<Dati_Generali><Potenza_Termica_Utile>%5</Potenza_Termica_Utile><Potenza_Ausiliari_Potenza_Nominale>%7</Potenza_Ausiliari_Potenza_Nominale>"
                          "<Presenza_Pompa_Primaria>%6</Presenza_Pompa_Primaria></Dati_Generali>"
                          "<Vettore_Energetico><Tipo_Combustibile><Codice>1</Codice><Descrizione>Gas naturale</Descrizione></Tipo_Combustibile>"
                          "<Fattore_Conversione_Energia_Primaria>1.0000</Fattore_Conversione_Energia_Primaria><Fattore_Emissione_CO2_Eq>0.1998</Fattore_Emissione_CO2_Eq>"
                          "<Unita_Misura>Nm³</Unita_Misura><Potere_Calorifico_Inferiore>9.94</Potere_Calorifico_Inferiore></Vettore_Energetico>"
                          "<Fattori_Di_Correzione><Rapporto_Potenze><Codice>%2</Codice></Rapporto_Potenze><DT_Fumi_Acqua><Codice>%3</Codice></DT_Fumi_Acqua>"
                          "<Temperatura_Ritorno_In_Caldaia><Codice>%4</Codice></Temperatura_Ritorno_In_Caldaia>%8</Fattori_Di_Correzione>"
                          "</Calcolo_Rendimenti_Precalcolati>")
        .arg(tipo)
        .arg(rapporto)
        .arg(dt)
        .arg(ritorno)
        .arg(pn)
        .arg(pompa)
        .arg(paux)
        .arg(flag);
}

// Writes the seven correction switches as 1 or 0. The result is spliced into precalcolati() as its
// last argument, inside Fattori_Di_Correzione.
QString flagPrecalcolati(bool antecedente, bool esterno, bool accumuloEsterno, bool camino, bool media, bool monostadio,
                         bool aria)
{
    auto f = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
    return QStringLiteral("<Gen_Antecedente_Al_1996>%1</Gen_Antecedente_Al_1996><Gen_Installato_Esterno>%2</Gen_Installato_Esterno>"
                          "<Gen_Condensazione_accumulo_Esterno>%3</Gen_Condensazione_accumulo_Esterno><Camino_Maggiore_10m>%4</Camino_Maggiore_10m>"
                          "<Temperatura_Media_caldaia>%5</Temperatura_Media_caldaia><Generatore_Monostadio>%6</Generatore_Monostadio>"
                          "<Assenza_Chiusura_Aria_Comburente>%7</Assenza_Chiusura_Aria_Comburente>")
        .arg(f(antecedente), f(esterno), f(accumuloEsterno), f(camino), f(media), f(monostadio), f(aria));
}

// Wraps a method block in a heating generator with its method code: 1 precalculated, 2 directive,
// 3 analytical, 4 heat pump. The code and the block are independent, so a test can pair a code
// with the wrong block, or pass an empty block to get a generator without data.
XmlNode generatore(const QString& codice, const QString& metodo)
{
    return aiuti::daTesto(QStringLiteral("<Riscaldamento><Metodo_calcolo_perdite><Codice>%1</Codice><Descrizione>metodo</Descrizione>"
                                         "</Metodo_calcolo_perdite>%2</Riscaldamento>")
                              .arg(codice, metodo));
}

} // namespace

// Checks the efficiency sum alone, without demand or hours. Each row sets the generator type, the
// three correction codes and the switches, and expects a whole percentage.
TEST(GenerazionePrecalcolati, SommaRendimento)
{
    struct Caso
    {
        int tipo, rapporto, dt, ritorno;
        QString flag;
        // Percentage points. 0 is the answer for a type the table does not have, so a caller has
        // to treat it as a missing efficiency and not as a divisor.
        int atteso;
        // Printed when a row fails, since the loop alone would not show which one it was.
        const char* nota;
    };
    const QString nessuno = flagPrecalcolati(false, false, false, false, false, false, false);
    const Caso casi[] = {
        {2, 1, 0, 0, nessuno, 90, "two-star atmospheric"},
        {6, 1, 1, 1, nessuno, 104, "condensing, <12 degrees, return 40"},
        {6, 1, 1, 3, flagPrecalcolati(false, false, false, false, false, true, false), 95, "condensing, return 60, single stage"},
        {1, 1, 0, 0, flagPrecalcolati(true, true, false, true, false, false, false), 73, "older than 1996, outdoors, chimney"},
        {1, 1, 0, 0, flagPrecalcolati(false, false, true, false, false, false, false), 85, "condensing with outdoor storage: -3"},
        {4, 3, 0, 0, flagPrecalcolati(true, false, false, false, false, false, true), 82, "older, ratio 1.5, no air shut-off"},
        {3, 2, 0, 0, flagPrecalcolati(true, false, false, false, true, false, false), 90, "no older base for type 3"},
        {5, 2, 2, 4, flagPrecalcolati(false, false, false, false, false, true, false), 93, "DT 12-24, return above 60, single stage"},
        {9, 3, 3, 2, flagPrecalcolati(false, true, false, false, false, false, false), 96, "warm air, DT above 24"},
        {11, 1, 0, 0, flagPrecalcolati(false, true, false, false, false, false, false), 99, "condensing warm air outdoors"},
        {12, 1, 0, 0, nessuno, 0, "no such type"},
    };
    for (const Caso& c : casi) {
        const XmlNode p = aiuti::daTesto(precalcolati(c.tipo, c.rapporto, c.dt, c.ritorno, c.flag));
        EXPECT_EQ(SommaRendimentoPrecalcolato(p), c.atteso) << c.nota;
    }
}

// Runs the whole precalculated method on one generator and checks both the numbers and the order
// of the elements written. The monthly results follow from one constant efficiency, so they can be
// worked out by hand.
TEST(GenerazionePrecalcolati, Blocco)
{
    StatoCalcolo stato = statoAttivo();
    RegistroMessaggi messaggi;
    const Mensile64 h = ore(stato);
    Mensile64 q{};
    q[1] = 9000.0;
    q[7] = 900.0; // demand without hours
    // Type 2 outdoors, 24 kW, primary pump present and the default 50 W of auxiliaries.
    const XmlNode g = generatore(QStringLiteral("1"),
                                 precalcolati(2, 1, 0, 0, flagPrecalcolati(false, true, false, false, false, false, false), 24, 1));
    const XmlNode uscita = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
    // Carries the state, the message log and the error text into the method. The same object
    // serves the failing calls further down, so Errore then holds the reason of a later call.
    AmbienteGeneratore ambiente{stato, messaggi, QString()};
    // An assertion rather than an expectation: the reads below would make no sense on an empty
    // output.
    ASSERT_TRUE(CalcolaRendimentiPrecalcolati(ambiente, g, uscita, q, h)) << aiuti::s(ambiente.Errore);
    // The list comparison is ordered, so this fixes the sequence of the output elements as well as
    // their presence. The sequence differs between methods: here Etagn comes after Qbr and Qaf.
    EXPECT_EQ(aiuti::tagFigli(uscita), QStringList({"Tipo_Combustibile", "Fattore_Conversione_Energia_Primaria", "Fattore_Emissione_CO2_Eq",
                                                    "Potere_Calorifico_Inferiore", "Qgnout", "Qgnaux", "Tagn", "Qgnlt", "Qbr",
                                                    "Qaf", "Etagn", "Qgnin"}));
    EXPECT_EQ(uscita.GetChildContent(QStringLiteral("Potere_Calorifico_Inferiore")), QStringLiteral("9.94"));
    // Outdoors: 90 - 9 = 81 %.
    EXPECT_EQ(mese(uscita, QStringLiteral("Etagn"), 1), QStringLiteral("0.81"));
    // Losses are (1 - eta) / eta x demand: 0.19 / 0.81 x 9000 = 2111.1, written as 2111.
    EXPECT_EQ(numero(uscita, QStringLiteral("Qgnlt"), 1), std::round(0.19 / 0.81 * 9000));
    // 9000 / 0.81 = 11111.1, written as 11111, which is the demand plus the 2111 of losses.
    EXPECT_EQ(numero(uscita, QStringLiteral("Qgnin"), 1), std::round(9000 / 0.81));
    // Primary pump on 24 kW with 50 W: 198 W at the load factor.
    EXPECT_EQ(numero(uscita, QStringLiteral("Qgnaux"), 1), std::round(9000.0 / 24000.0 * 198.0));
    // July has demand but no heating hours. The auxiliaries must come out as 0 instead of dividing
    // by zero hours.
    EXPECT_EQ(mese(uscita, QStringLiteral("Qgnaux"), 7), QStringLiteral("0"));
    // Losses depend on the demand and the efficiency alone, so July still has them: 0.19 / 0.81 x
    // 900 = 211.1, written as 211.
    EXPECT_EQ(numero(uscita, QStringLiteral("Qgnlt"), 7), std::round(0.19 / 0.81 * 900));
    // For a generator outdoors the surrounding temperature is that of the outside air, 7 degrees
    // in March.
    EXPECT_EQ(mese(uscita, QStringLiteral("Tagn"), 3), QStringLiteral("7"));
    EXPECT_EQ(mese(uscita, QStringLiteral("Qaf"), 1), QStringLiteral("0"));

    // No type and no flue-water difference: no efficiency; no power with hours.
    const XmlNode senzaTipo = generatore(QStringLiteral("1"),
                                         precalcolati(0, 0, 0, 0, flagPrecalcolati(false, false, false, false, false, false, false)));
    EXPECT_FALSE(CalcolaRendimentiPrecalcolati(ambiente, senzaTipo, XmlNode::NuovoDocumento(QStringLiteral("R")), q, h));
    EXPECT_TRUE(ambiente.Errore.contains(QStringLiteral("manca il tipo di generatore"))) << aiuti::s(ambiente.Errore);
    // The same boiler with a useful power of 0. January has both hours and demand, so the load
    // factor would need a division by that power.
    const XmlNode senzaPotenza = generatore(QStringLiteral("1"),
                                            precalcolati(2, 1, 0, 0, flagPrecalcolati(false, false, false, false, false, false, false), 0));
    EXPECT_FALSE(CalcolaRendimentiPrecalcolati(ambiente, senzaPotenza, XmlNode::NuovoDocumento(QStringLiteral("R")), q, h));
    EXPECT_TRUE(ambiente.Errore.contains(QStringLiteral("potenza termica utile"))) << aiuti::s(ambiente.Errore);
}

namespace {

// Builds the water temperature block shared by the directive and analytical tests. Origin 1 means
// calculated and 2 entered; regulation 1 follows the outdoor temperature, 2 is thermostatic
// valves, 3 is room regulation. The design values are fixed at 70 / 55 with a room at 20.
// direttiva() and analitico() search this text for the design return of 55 and replace it, so
// changing that literal here would leave their replacement without effect.
QString temperature(int origine, int regolazione, const QString& mandata = QString(), const QString& ritorno = QString(),
                    double setpoint = 70, double rete = 60, double potenza = 10, double esponente = 1.3)
{
    return QStringLiteral("<Temperature_Acqua><Origine_Dei_Dati><Codice>%1</Codice></Origine_Dei_Dati>"
                          "<Temperatura_Mandata>%3</Temperatura_Mandata><Temperatura_Ritorno>%4</Temperatura_Ritorno>"
                          "<Tipo_Regolazione><Codice>%2</Codice></Tipo_Regolazione><Esponente_Curva_Caratteristica>%8</Esponente_Curva_Caratteristica>"
                          "<Temperatura_Mandata_Progetto>70</Temperatura_Mandata_Progetto><Temperatura_Ritorno_Progetto>55</Temperatura_Ritorno_Progetto>"
                          "<Temperatura_Setpoint>%5</Temperatura_Setpoint><Temperatura_Media_Stagionale_Della_Rete><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati>"
                          "<Tipo_Di_Rete><Codice>1</Codice></Tipo_Di_Rete><Valore>%6</Valore></Temperatura_Media_Stagionale_Della_Rete>"
                          "<Potenza_Termica_Unita_Terminali>%7</Potenza_Termica_Unita_Terminali><Temperatura_Ambiente_Progetto>20</Temperatura_Ambiente_Progetto>"
                          "</Temperature_Acqua>")
        .arg(origine)
        .arg(regolazione)
        .arg(mandata, ritorno)
        .arg(setpoint)
        .arg(rete)
        .arg(potenza)
        .arg(esponente);
}

} // namespace

// Goes through the three regulations, the entered lists and the two data errors with the same
// demand and hours. t is reused between calls, so each successful call has to overwrite the months
// it is checked on.
TEST(GenerazioneTemperatureAcqua, Regolazioni)
{
    const StatoCalcolo stato = statoAttivo();
    const Mensile64 h = ore(stato);
    Mensile64 q{};
    // 3,720,000 Wh over 744 hours is 5 kW, half of the 10 kW of the terminals. Only January has
    // demand, which makes February the case of a heating month at zero load.
    q[1] = 0.5 * 744 * 10000; // load factor 0.5 on 10 kW of terminals
    ModuloB::DatiTemperatureAcqua t;
    QString errore;

    // Outdoor-temperature regulation, 70 / 55, room 20, n 1.3.
    ASSERT_TRUE(ModuloB::LeggiTemperatureAcqua(stato, t, aiuti::daTesto(QStringLiteral("<M>%1</M>").arg(temperature(1, 1))), q, h, errore));
    // The excess over the room temperature shrinks with the load: 0.5^(1 / 1.3) = 0.587, so the
    // flow is 20 + 0.587 x (70 - 20) = 49.3 degrees.
    EXPECT_FLOAT_EQ(t.TemperatureMandata[1], static_cast<float>(20 + std::pow(0.5, 1 / 1.3) * 50));
    // The same factor on the design return: 20 + 0.587 x (55 - 20) = 40.5 degrees.
    EXPECT_FLOAT_EQ(t.TemperatureRitorno[1], static_cast<float>(20 + std::pow(0.5, 1 / 1.3) * 35));
    EXPECT_FLOAT_EQ(t.TemperatureMandata[2], 20.0f); // a heating month without demand: the room temperature
    EXPECT_FLOAT_EQ(t.TemperatureMandata[7], 40.0f); // outside the season: 40 / 15
    EXPECT_FLOAT_EQ(t.TemperatureRitorno[7], 15.0f);

    // Thermostatic valves: set point 70, network 60: return 50; network 40: 10 raised to the room's 20.
    ASSERT_TRUE(ModuloB::LeggiTemperatureAcqua(stato, t, aiuti::daTesto(QStringLiteral("<M>%1</M>").arg(temperature(1, 2))), q, h, errore));
    EXPECT_FLOAT_EQ(t.TemperatureMandata[1], 70.0f);
    // The network temperature is the mean of flow and return, so the return is 2 x 60 - 70 = 50.
    EXPECT_FLOAT_EQ(t.TemperatureRitorno[1], 50.0f);
    ASSERT_TRUE(ModuloB::LeggiTemperatureAcqua(stato, t, aiuti::daTesto(QStringLiteral("<M>%1</M>").arg(temperature(1, 2, {}, {}, 70, 40))),
                                               q, h, errore));
    // 2 x 40 - 70 = 10 would be colder than the room, so the room temperature is the lower limit.
    EXPECT_FLOAT_EQ(t.TemperatureRitorno[1], 20.0f);

    // Room regulation: the design temperatures.
    ASSERT_TRUE(ModuloB::LeggiTemperatureAcqua(stato, t, aiuti::daTesto(QStringLiteral("<M>%1</M>").arg(temperature(1, 3))), q, h, errore));
    // March has no demand here, yet it gets the design values: with room regulation the load plays
    // no part.
    EXPECT_FLOAT_EQ(t.TemperatureMandata[3], 70.0f);
    EXPECT_FLOAT_EQ(t.TemperatureRitorno[3], 55.0f);

    // Entered: the lists in the heating months, 40 / 15 outside.
    const QString lista = QStringLiteral("60;61;62;63;64;65;66;67;68;69;70;71");
    ASSERT_TRUE(ModuloB::LeggiTemperatureAcqua(stato, t, aiuti::daTesto(QStringLiteral("<M>%1</M>").arg(temperature(2, 1, lista, lista))),
                                               q, h, errore));
    EXPECT_FLOAT_EQ(t.TemperatureMandata[2], 61.0f);
    // The sixth entry is 65, but June is outside the season and the entered value gives way to 40.
    EXPECT_FLOAT_EQ(t.TemperatureMandata[6], 40.0f);

    // Outdoor regulation without terminal power or exponent: a message, not a division by zero.
    EXPECT_FALSE(ModuloB::LeggiTemperatureAcqua(stato, t, aiuti::daTesto(QStringLiteral("<M>%1</M>").arg(temperature(1, 1, {}, {}, 70, 60, 0))),
                                                q, h, errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("potenza termica delle unità terminali")));
    // A power of 10 kW with an exponent of 0: the curve needs 1 / n. errore still holds the text
    // of the previous failure, so the check below also proves that it was replaced.
    EXPECT_FALSE(ModuloB::LeggiTemperatureAcqua(
        stato, t, aiuti::daTesto(QStringLiteral("<M>%1</M>").arg(temperature(1, 1, {}, {}, 70, 60, 10, 0))), q, h, errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("esponente")));
}

namespace {

// Builds the directive method's XML. Type 1 is the standard boiler and 3 the condensing one;
// location 1 is outdoors and 3 the heated space. Powers are in kW, while the no-load loss and the
// auxiliaries are in W. The water block uses room regulation with the return changed from 55 to
// 50, so heating months have a constant 70 / 50 with a mean of 60, which the hand calculations
// depend on.
QString direttiva(int tipo, int ubicazione, double pn = 24, double pint = 7.2, int combustibile = 1)
{
    return QStringLiteral("<Calcolo_Direttiva><Descrizione>Caldaia</Descrizione><Tipo_Generatore_Per_Funzionamento><Codice>%1</Codice></Tipo_Generatore_Per_Funzionamento>"
                          "<Tipo_Bruciatore><Codice>1</Codice></Tipo_Bruciatore><Ubicazione><Codice>%2</Codice></Ubicazione>"
                          "<Vettore_Energetico><Tipo_Combustibile><Codice>%5</Codice><Descrizione>Gas naturale</Descrizione></Tipo_Combustibile>"
                          "<Fattore_Conversione_Energia_Primaria>1.0000</Fattore_Conversione_Energia_Primaria><Fattore_Emissione_CO2_Eq>0.1998</Fattore_Emissione_CO2_Eq>"
                          "<Unita_Misura>Nm³</Unita_Misura><Potere_Calorifico_Inferiore>9.94</Potere_Calorifico_Inferiore></Vettore_Energetico>%6"
                          "<Potenza_Termica_Utile>%3</Potenza_Termica_Utile><Rendimento_Pn>90</Rendimento_Pn><Potenza_utile_Intermedia>%4</Potenza_utile_Intermedia>"
                          "<Rendimento_Potenza_Intermedia>88</Rendimento_Potenza_Intermedia><Frazione_Perdite_Carico_Nullo>0.5</Frazione_Perdite_Carico_Nullo>"
                          "<Perdite_Carico_Nullo>100</Perdite_Carico_Nullo><Potenza_Ausiliari_Potenza_Nominale>100</Potenza_Ausiliari_Potenza_Nominale>"
                          "<Potenza_Ausiliari_Potenza_Intermedia>50</Potenza_Ausiliari_Potenza_Intermedia><Potenza_Ausiliari_Carico_Nullo>20</Potenza_Ausiliari_Carico_Nullo>"
                          "</Calcolo_Direttiva>")
        .arg(tipo)
        .arg(ubicazione)
        .arg(pn)
        .arg(pint)
        .arg(combustibile)
        .arg(temperature(1, 3).replace(QStringLiteral("<Temperatura_Ritorno_Progetto>55"), QStringLiteral("<Temperatura_Ritorno_Progetto>50")));
}

} // namespace

// Places the monthly loads on and between the test points of the method, so that each branch of
// the loss interpolation can be compared with a value worked out by hand. The later parts cover a
// condensing boiler, a load above nominal and a missing nominal power.
TEST(GenerazioneDirettiva, PerditeAiPuntiDiProva)
{
    StatoCalcolo stato = statoAttivo();
    RegistroMessaggi messaggi;
    const Mensile64 h = ore(stato);
    Mensile64 q{};
    // Demand is power x hours, so dividing it by the month's 744 hours gives back exactly the 7200
    // W of the intermediate test point.
    q[1] = 7200.0 * 744;  // exactly the intermediate power
    // The load factor is exactly 1 in February. This must still be accepted, as only a load above
    // nominal is refused.
    q[2] = 24000.0 * 672; // exactly the nominal power
    q[3] = 3600.0 * 744;  // half the intermediate power
    const XmlNode uscita = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
    AmbienteGeneratore ambiente{stato, messaggi, QString()};
    ASSERT_TRUE(ProceduraDirettiva::CalcolaGeneratoreDirettiva(ambiente, generatore(QStringLiteral("2"), direttiva(1, 3)), uscita, q, h))
        << aiuti::s(ambiente.Errore);
    // In this method Etagn comes directly after Qgnlt, before Qbr and Qaf. The two water
    // temperatures follow Tagn.
    EXPECT_EQ(aiuti::tagFigli(uscita), QStringList({"Tipo_Combustibile", "Fattore_Conversione_Energia_Primaria", "Fattore_Emissione_CO2_Eq",
                                                    "Potere_Calorifico_Inferiore", "Qgnout", "Qgnaux", "Tagn", "Tgnwavg", "Tgnwr",
                                                    "Qgnlt", "Etagn", "Qbr", "Qaf", "Qgnin"}));
    // Standard boiler with water at 70 / 50 (mean 60), in the heated space (k = 0).
    // Intermediate: eta 88 + 0.05 x (50 - 60) = 87.5, losses 12.5 / 87.5 x 7200 W.
    const double plPint = 12.5 / 87.5 * 7200;
    EXPECT_EQ(numero(uscita, QStringLiteral("Qgnlt"), 1), std::round(plPint * 744));
    // Nominal: eta 90 + 0.04 x 10 = 90.4, losses 9.6 / 90.4 x 24000 W.
    EXPECT_EQ(numero(uscita, QStringLiteral("Qgnlt"), 2), std::round(9.6 / 90.4 * 24000 * 672));
    // Half the intermediate load: P0c + 0.5 (PlPint - P0c), P0c = (40 / 50)^1.25 x 100 W.
    const double p0c = std::pow(0.8, 1.25) * 100;
    // Below the intermediate point the loss is interpolated linearly from the no-load value: 75.7
    // + 0.5 x (1028.6 - 75.7) = 552.1 W.
    EXPECT_EQ(numero(uscita, QStringLiteral("Qgnlt"), 3), std::round((p0c + 0.5 * (plPint - p0c)) * 744));
    // Auxiliaries at the intermediate load: 50 W; a quarter back to the water, and the casing share of P0c.
    EXPECT_EQ(numero(uscita, QStringLiteral("Qgnaux"), 1), 50.0 * 744);
    // 37200 Wh of auxiliaries, a quarter of which is 9300 Wh.
    EXPECT_EQ(numero(uscita, QStringLiteral("Qbr"), 1), 50.0 * 744 * 0.25);
    // Fuel input is demand plus losses, less what is recovered. About 5,356,800 + 765,257 - 28,145
    // - 9,300 = 6,084,612 Wh. The casing part, 75.7 W x 0.5 x 744 h, is recovered in full because
    // the boiler stands in the heated space.
    EXPECT_EQ(numero(uscita, QStringLiteral("Qgnin"), 1), std::round(plPint * 744 + q[1] - p0c * 0.5 * 744 - 50.0 * 744 * 0.25));
    EXPECT_EQ(numero(uscita, QStringLiteral("Qgnaux"), 2), 100.0 * 672);
    // Efficiency here is demand over fuel input, about 0.88, with banker's rounding to three
    // decimals. It is built from the written Qgnin, whose own rounding is too small to alter the
    // third decimal.
    EXPECT_EQ(mese(uscita, QStringLiteral("Etagn"), 1),
              TestoGenerale(mGlobal::ArrotondaBancario(q[1] / numero(uscita, QStringLiteral("Qgnin"), 1), 3)));
    // No demand: zeros, but the temperatures are written (40 / 15 outside the season).
    EXPECT_EQ(mese(uscita, QStringLiteral("Qgnlt"), 7), QStringLiteral("0"));
    EXPECT_EQ(mese(uscita, QStringLiteral("Etagn"), 7), QStringLiteral("0"));
    // The mean of the 40 / 15 used outside the season: 55 / 2 = 27.5.
    EXPECT_EQ(mese(uscita, QStringLiteral("Tgnwavg"), 7), QStringLiteral("27.5"));
    EXPECT_EQ(mese(uscita, QStringLiteral("Tgnwr"), 1), QStringLiteral("50"));
    EXPECT_EQ(mese(uscita, QStringLiteral("Tagn"), 1), QStringLiteral("20"));

    // Condensing gas boiler outdoors: the return temperature counts, nothing is recuperated.
    const XmlNode condensazione = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
    ASSERT_TRUE(ProceduraDirettiva::CalcolaGeneratoreDirettiva(ambiente, generatore(QStringLiteral("2"), direttiva(3, 1)), condensazione, q, h));
    // Losses of 6 / 94 x 24000, about 1532 W, against 2549 W for the standard boiler at the same
    // load.
    EXPECT_EQ(numero(condensazione, QStringLiteral("Qgnlt"), 2), std::round((100 - 94.0) / 94.0 * 24000 * 672)); // 90 + 0.2 x 20
    EXPECT_EQ(mese(condensazione, QStringLiteral("Qbr"), 1), QStringLiteral("0"));
    EXPECT_EQ(mese(condensazione, QStringLiteral("Tagn"), 3), QStringLiteral("7"));

    // Undersized in March only: the warning once, nothing written.
    Mensile64 troppo = q;
    // One Wh above the full load of 24000 W x 744 h, so this tests the limit itself. January and
    // February stay within it.
    troppo[3] = 24000.0 * 744 + 1;
    const XmlNode vuota = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
    EXPECT_FALSE(ProceduraDirettiva::CalcolaGeneratoreDirettiva(ambiente, generatore(QStringLiteral("2"), direttiva(1, 3)), vuota, troppo, h));
    // March fails after two valid months, and still the output is empty: the months have to pass
    // the check before anything is written to the node.
    EXPECT_EQ(vuota.GetNumChildren(), 0);
    // The whole list of warnings is compared, so this also shows that the two successful calls
    // above, which share the log, left no warning.
    EXPECT_EQ(messaggi.Testi(TipoMessaggio::Avviso), QList<QString>({MessaggioFattoreCarico}));

    // No nominal power: a message, no division by zero.
    EXPECT_FALSE(ProceduraDirettiva::CalcolaGeneratoreDirettiva(ambiente, generatore(QStringLiteral("2"), direttiva(1, 3, 0, 0)),
                                                                XmlNode::NuovoDocumento(QStringLiteral("R")), q, h));
    EXPECT_TRUE(ambiente.Errore.contains(QStringLiteral("potenza termica utile"))) << aiuti::s(ambiente.Errore);
}

namespace {

// Input of the analytical method with defaults for a plain single-stage boiler. Tests copy it and
// change a few fields, so that a difference in the result can be traced to them. Changing a
// default moves the hand-calculated values below.
struct Analitico
{
    // Location 1 here gives the heated space (20 degrees, k 0.1), unlike the directive method,
    // where code 1 is outdoors. The codes must not be carried from one method to the other.
    int tipologia = 0, ubicazione = 1, circolazione = 1, funzionamento = 1, sistema = 0;
    double moduli = 0;
    // In kW; the calculation works in W, so 24 becomes 24000. A minimum of 0 suits the single
    // stage but is refused for a modulating boiler.
    double pfoc = 24, pref = 24, pmin = 0;
    // Losses in percent: on-cycle, casing, off-cycle, and on-cycle at minimum power.
    double p1chon = 8, p1gnenv = 1, p1choff = 0.5, p1chonmin = 0;
    // Their difference, 50, is the divisor that scales the test losses to the actual water
    // temperature, so the two must not be equal.
    double tATest = 20, tGnTest = 70;
    // Electrical power in kW: 0.02 stands for 20 W.
    double wbr = 0, wbrmin = 0, waf = 0;
    bool condensazione = false;
    double o2 = 5;
    double hi = 9.94;
    // Spliced in right after the tag name, so the string has to bring its own closing bracket,
    // preceded by monthly attributes if there are any. False means that the load factors are
    // calculated.
    QString fattoreCarico = QStringLiteral(">False");
    // Replaces the design return of 55 in the shared water block.
    int ritorno = 50;
};

// Builds the analytical XML from the struct. Markers go up to %23 and the arg chain follows that
// numbering, with the water block as %9. Marker %19 occurs twice, so one o2 value fills the oxygen
// content at both minimum and nominal power.
QString analitico(const Analitico& a)
{
    return QStringLiteral("<Calcolo_Analitico><Potenza_Termica_Focolare>%1</Potenza_Termica_Focolare><Potenza_Termica_Riferimento>%2</Potenza_Termica_Riferimento>"
                          "<Tipologia><Codice>%3</Codice></Tipologia><Ubicazione><Codice>%4</Codice></Ubicazione>"
                          "<Circolazione_Acqua_In_Caldaia><Codice>%5</Codice></Circolazione_Acqua_In_Caldaia>"
                          "<Tipo_Generatore_Per_Funzionamento><Codice>%6</Codice></Tipo_Generatore_Per_Funzionamento>"
                          "<Vettore_Energetico><Tipo_Combustibile><Codice>1</Codice><Descrizione>Gas naturale</Descrizione></Tipo_Combustibile>"
                          "<Fattore_Conversione_Energia_Primaria>1.0000</Fattore_Conversione_Energia_Primaria><Fattore_Emissione_CO2_Eq>0.1998</Fattore_Emissione_CO2_Eq>"
                          "<Potere_Calorifico_Inferiore>9.94</Potere_Calorifico_Inferiore></Vettore_Energetico>"
                          "<Sistema_Modulare><Codice>%7</Codice></Sistema_Modulare><Numero_Moduli>%8</Numero_Moduli>%9"
                          "<P1chon>%10</P1chon><P1gnenv>%11</P1gnenv><P1choff>%12</P1choff>"
                          "<Temperatura_Ambiente_Test>%13</Temperatura_Ambiente_Test><Temperatura_Generatore_Test>%14</Temperatura_Generatore_Test>"
                          "<PcnMin>%15</PcnMin><P1chonmin>%16</P1chonmin><Wbrmin>%17</Wbrmin>"
                          "<Funzionamento_In_Condensazione>%18</Funzionamento_In_Condensazione>"
                          "<Differenza_Temperatura_Fumi_Acqua_Pmin>5</Differenza_Temperatura_Fumi_Acqua_Pmin><Differenza_Temperatura_Fumi_Acqua_Pn>10</Differenza_Temperatura_Fumi_Acqua_Pn>"
                          "<O2fldryMin>%19</O2fldryMin><O2fldry>%19</O2fldry><Umidita_Aria>50</Umidita_Aria><Umidita_Fumi>100</Umidita_Fumi>"
                          "<Tipo_Combustibile><Codice>1</Codice><Descrizione>Gas G20</Descrizione></Tipo_Combustibile>"
                          "<Potere_Calorifico_Inferiore>%20</Potere_Calorifico_Inferiore><Volume_Aria_Stechiometrica>9.52</Volume_Aria_Stechiometrica>"
                          "<Volume_Stechiometrico_Fumi_Secchi>8.52</Volume_Stechiometrico_Fumi_Secchi><Produzione_Stechiometrica_Vapor_Acqua>1.65</Produzione_Stechiometrica_Vapor_Acqua>"
                          "<Wbr>%21</Wbr><Waf>%22</Waf><Fattore_Carico_Impostato%23</Fattore_Carico_Impostato></Calcolo_Analitico>")
        .arg(a.pfoc)
        .arg(a.pref)
        .arg(a.tipologia)
        .arg(a.ubicazione)
        .arg(a.circolazione)
        .arg(a.funzionamento)
        .arg(a.sistema)
        .arg(a.moduli)
        .arg(temperature(1, 3).replace(QStringLiteral("<Temperatura_Ritorno_Progetto>55"),
                                       QStringLiteral("<Temperatura_Ritorno_Progetto>%1").arg(a.ritorno)))
        .arg(a.p1chon)
        .arg(a.p1gnenv)
        .arg(a.p1choff)
        .arg(a.tATest)
        .arg(a.tGnTest)
        .arg(a.pmin)
        .arg(a.p1chonmin)
        .arg(a.wbrmin)
        .arg(a.condensazione ? 1 : 0)
        .arg(a.o2)
        .arg(a.hi)
        .arg(a.wbr)
        .arg(a.waf)
        .arg(a.fattoreCarico);
}

} // namespace

// Follows a single-stage boiler through one month with a load factor that can be solved directly,
// then covers entered load factors, overload and a wrong method code.
TEST(GenerazioneAnalitico, Monostadio)
{
    StatoCalcolo stato = statoAttivo();
    RegistroMessaggi messaggi;
    const Mensile64 h = ore(stato);
    Mensile64 q{};
    q[1] = 10.0e6;
    // Single stage, kind not chosen (exponents 0), heated space (20 degrees, k 0.1), water 70 / 50.
    // Loss percentages: on-cycle 0.045 x (60 - 70) + 8 = 7.55; casing 40 / 50 x 1 x 0.1 = 0.08; off-cycle 40 / 50 x 0.5 = 0.4.
    // FC = (Q x 100 / (H x Pr) + 0.4 + 0.08) / (0.4 + 100 - 7.55).
    Analitico a;
    const XmlNode uscita = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
    AmbienteGeneratore ambiente{stato, messaggi, QString()};
    ASSERT_TRUE(ProceduraAnalitica::CalcolaGeneratoreAnalitico(ambiente, generatore(QStringLiteral("3"), analitico(a)), uscita, q, h))
        << aiuti::s(ambiente.Errore);
    EXPECT_EQ(aiuti::tagFigli(uscita), QStringList({"Tipo_Combustibile", "Fattore_Conversione_Energia_Primaria", "Fattore_Emissione_CO2_Eq",
                                                    "Potere_Calorifico_Inferiore", "Qgnout", "Qgnaux", "Tagn", "Tgnwavg", "Tgnwr",
                                                    "Qgnlt", "Qbr", "Qaf", "Etagn", "Qgnin"}));
    // The description comes from the method's own fuel element, Gas G20, and not from the energy
    // carrier block, which says Gas naturale.
    EXPECT_EQ(LeggiContenuto(uscita, QStringLiteral("Tipo_Combustibile"), QStringLiteral("Descrizione")), QStringLiteral("Gas G20"));
    // In percent: 10,000,000 x 100 / 17,856,000 = 56.00, plus 0.48 gives 56.48, divided by 92.85
    // gives 0.6083.
    const double fc = (10.0e6 * 100 / (744 * 24000.0) + 0.4 + 0.08) / (0.4 + 100 - 7.55);
    // Pins the formula of the test itself, so a change to a default in the struct is noticed here
    // before it shifts the expected energies.
    EXPECT_NEAR(fc, 0.608332, 1e-6);
    EXPECT_EQ(numero(uscita, QStringLiteral("Qgnin"), 1), std::round(744 * 24000 * fc));
    // With no electrical power entered for burner or pump, nothing is recovered and the losses are
    // simply the fuel input less the demand, about 862,000 Wh.
    EXPECT_EQ(numero(uscita, QStringLiteral("Qgnlt"), 1), std::round(744 * 24000 * fc - 10.0e6));
    EXPECT_EQ(mese(uscita, QStringLiteral("Qgnin"), 2), QStringLiteral("0"));
    EXPECT_EQ(mese(uscita, QStringLiteral("Tgnwavg"), 7), QStringLiteral("27.5"));

    // Entered load factors: the fuel input is H x Pfoc x FC whatever the demand, no warning above 1.
    Analitico impostato = a;
    // The attributes are the Italian month abbreviations, and the text True switches the entered
    // values on.
    impostato.fattoreCarico = QStringLiteral(" gen=\"1.2\" feb=\"0.5\" mar=\"0.5\" apr=\"0.5\" mag=\"0\" giu=\"0\" lug=\"0\" ago=\"0\" set=\"0\" ott=\"0.5\" nov=\"0.5\" dic=\"0.5\">True");
    const XmlNode u2 = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
    ASSERT_TRUE(ProceduraAnalitica::CalcolaGeneratoreAnalitico(ambiente, generatore(QStringLiteral("3"), analitico(impostato)), u2, q, h));
    // 17,856,000 x 1.2 = 21,427,200 Wh, although the demand is only 10,000,000 Wh.
    EXPECT_EQ(numero(u2, QStringLiteral("Qgnin"), 1), std::round(744 * 24000 * 1.2));

    // More than the full load: the warning, nothing written.
    Mensile64 troppo{};
    // 10 % above what the boiler can burn in January, so the calculated load factor exceeds 1.
    troppo[1] = 744 * 24000.0 * 1.1;
    const XmlNode u3 = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
    EXPECT_FALSE(ProceduraAnalitica::CalcolaGeneratoreAnalitico(ambiente, generatore(QStringLiteral("3"), analitico(a)), u3, troppo, h));
    EXPECT_EQ(u3.GetNumChildren(), 0);
    EXPECT_TRUE(messaggi.Contiene(MessaggioFattoreCarico, TipoMessaggio::Avviso));

    // A method code other than 3: false, nothing written.
    EXPECT_FALSE(ProceduraAnalitica::CalcolaGeneratoreAnalitico(ambiente, generatore(QStringLiteral("2"), analitico(a)), u3, q, h));
}

// Covers the kinds whose firing power is searched by iteration. The results have no simple closed
// form, so the test checks bounds, ratios and the energy balance instead of exact values.
TEST(GenerazioneAnalitico, MultistadioModulareCondensazione)
{
    StatoCalcolo stato = statoAttivo();
    RegistroMessaggi messaggi;
    const Mensile64 h = ore(stato);
    AmbienteGeneratore ambiente{stato, messaggi, QString()};

    // Modulating 8 .. 24 kW: a month the minimum power covers runs at Pmin, with the minimum burner power.
    Analitico m;
    m.funzionamento = 2;
    m.pmin = 8;
    m.p1chonmin = 6;
    m.wbrmin = 0.02;
    m.wbr = 0.05;
    Mensile64 q{};
    // 3 kW against a minimum of 8 kW: the boiler covers January by running part of the time at
    // minimum power.
    q[1] = 3000.0 * 744;  // within the minimum power
    // 16 kW lies between 8 and 24 kW, so December has to find its firing power by modulating.
    q[12] = 16000.0 * 744; // modulating range
    const XmlNode uscita = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
    ASSERT_TRUE(ProceduraAnalitica::CalcolaGeneratoreAnalitico(ambiente, generatore(QStringLiteral("3"), analitico(m)), uscita, q, h))
        << aiuti::s(ambiente.Errore);
    const double qgnin1 = numero(uscita, QStringLiteral("Qgnin"), 1);
    // Fuel input exceeds the demand because of the losses, but stays below 8 kW burnt for the
    // whole month, as the boiler is off part of the time.
    EXPECT_GT(qgnin1, q[1]);
    EXPECT_LT(qgnin1, 8000.0 * 744);
    // Fuel and burner energy both grow with the running time, which cancels in the ratio: 20 W /
    // 8000 W = 0.0025. The tolerance absorbs the rounding of the two written values.
    EXPECT_NEAR(numero(uscita, QStringLiteral("Qgnaux"), 1) / qgnin1, 20.0 / 8000.0, 1e-6); // burner at minimum power
    const double qgnin12 = numero(uscita, QStringLiteral("Qgnin"), 12);
    EXPECT_GT(qgnin12 / 744, 16000.0);
    EXPECT_LT(qgnin12 / 744, 24000.0);
    // Balance of the modulating month: Qgnlt = Qgnin - Q + Qbr + Qaf.
    EXPECT_NEAR(numero(uscita, QStringLiteral("Qgnlt"), 12),
                qgnin12 - q[12] + numero(uscita, QStringLiteral("Qbr"), 12) + numero(uscita, QStringLiteral("Qaf"), 12), 2.0);

    // Beyond the nominal firing power: failure.
    Mensile64 troppo{};
    // 25 kW asked of a boiler that fires at 24 kW at most.
    troppo[1] = 25000.0 * 744;
    EXPECT_FALSE(ProceduraAnalitica::CalcolaGeneratoreAnalitico(ambiente, generatore(QStringLiteral("3"), analitico(m)),
                                                                XmlNode::NuovoDocumento(QStringLiteral("R")), troppo, h));

    // Modular, three modules of 24 kW with the minimum number of modules: half load calls two modules.
    Analitico mod = m;
    mod.funzionamento = 3;
    mod.sistema = 2;
    mod.moduli = 3;
    Mensile64 qm{};
    // 30 kW is more than one module can give and less than the 48 kW of two, which explains the
    // two bounds below.
    qm[1] = 30000.0 * 744;
    const XmlNode um = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
    ASSERT_TRUE(ProceduraAnalitica::CalcolaGeneratoreAnalitico(ambiente, generatore(QStringLiteral("3"), analitico(mod)), um, qm, h))
        << aiuti::s(ambiente.Errore);
    EXPECT_GT(numero(um, QStringLiteral("Qgnin"), 1) / 744, 30000.0);
    EXPECT_LT(numero(um, QStringLiteral("Qgnin"), 1) / 744, 48000.0);

    // Condensing, water 70 / 30 (flue gas at 40 and 35 degrees): the water vapour regained lowers
    // the fuel input against the same boiler without condensation.
    Analitico base = m;
    base.ritorno = 30;
    // Only the condensation switch differs from base, so the comparison below isolates its effect.
    Analitico c = base;
    c.condensazione = true;
    const XmlNode ub = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
    const XmlNode uc = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
    ASSERT_TRUE(ProceduraAnalitica::CalcolaGeneratoreAnalitico(ambiente, generatore(QStringLiteral("3"), analitico(base)), ub, q, h));
    ASSERT_TRUE(ProceduraAnalitica::CalcolaGeneratoreAnalitico(ambiente, generatore(QStringLiteral("3"), analitico(c)), uc, q, h))
        << aiuti::s(ambiente.Errore);
    // December is in the modulating range and January at minimum power, so the gain is checked in
    // both regimes.
    EXPECT_LT(numero(uc, QStringLiteral("Qgnin"), 12), numero(ub, QStringLiteral("Qgnin"), 12));
    EXPECT_LT(numero(uc, QStringLiteral("Qgnin"), 1), numero(ub, QStringLiteral("Qgnin"), 1));

    // Saturation content: 5 degrees lies between the 0 and 10 degree points; clamped outside 0 .. 70.
    EXPECT_FLOAT_EQ(ProceduraAnalitica::ContenutoSaturazione(5.0f), (0.00493f + 0.00986f) / 2);
    EXPECT_FLOAT_EQ(ProceduraAnalitica::ContenutoSaturazione(-10.0f), 0.00493f);
    EXPECT_FLOAT_EQ(ProceduraAnalitica::ContenutoSaturazione(80.0f), 0.3596f);
}

// Each case starts from valid defaults and spoils the data in one way, mostly a value that would
// become a zero divisor. The method must return false and name the reason.
TEST(GenerazioneAnalitico, DatiCheFermanoIlMetodo)
{
    StatoCalcolo stato = statoAttivo();
    RegistroMessaggi messaggi;
    const Mensile64 h = ore(stato);
    Mensile64 q{};
    q[1] = 1.0e6;
    Analitico prova;
    // Equal to the default test room temperature, so the difference used to scale the losses is 0.
    prova.tGnTest = 20;
    Analitico ossigeno;
    ossigeno.condensazione = true;
    // The oxygen content of dry air. Flue gas with this much oxygen would mean an infinite excess
    // of air.
    ossigeno.o2 = 20.94;
    Analitico potere;
    potere.condensazione = true;
    potere.hi = 0;
    Analitico riferimento;
    // The reference power divides the demand in the load factor.
    riferimento.pref = 0;
    Analitico minima;
    // Modulating, with the minimum power left at its default of 0.
    minima.funzionamento = 2;
    Analitico campo;
    campo.funzionamento = 2;
    // Minimum and nominal power are both 24 kW, so there is no range to interpolate in. The demand
    // of 30 kW below goes beyond the minimum power, which a smaller demand would not.
    campo.pmin = 24;
    Mensile64 qCampo{};
    qCampo[1] = 30000.0 * 744;
    // A burner power that grows so steeply with the firing power that the firing power
    // swings between 8 and 16 kW for ever: the iteration stops at its cap.
    Analitico oscilla;
    oscilla.funzionamento = 2;
    oscilla.pmin = 8;
    // With 0.45 the on-cycle loss worked out for the single stage, 0.045 x (60 - 70) + 0.45, is
    // zero. The casing loss is switched off too, which leaves the burner power as the driving term
    // of the iteration.
    oscilla.p1chon = oscilla.p1chonmin = 0.45;
    oscilla.p1gnenv = 0;
    // 20 kW at nominal power against 0 at the minimum. The size is unrealistic on purpose, as it
    // has to upset the iteration.
    oscilla.wbr = 20;
    Mensile64 qOscilla{};
    qOscilla[1] = 16000.0 * 744;
    Analitico negativo;
    negativo.fattoreCarico = QStringLiteral(" gen=\"-0.5\" feb=\"0\" mar=\"0\" apr=\"0\" mag=\"0\" giu=\"0\" lug=\"0\" ago=\"0\" set=\"0\" ott=\"0\" nov=\"0\" dic=\"0\">True");
    struct Caso
    {
        Analitico a;
        Mensile64 q;
        // A fragment of the expected message, kept in UTF-8 because some texts contain accented
        // letters; hence fromUtf8 in the check.
        const char* atteso;
    };
    const Caso casi[] = {
        {oscilla, qOscilla, "la potenza al focolare del generatore non converge"},
        {negativo, q, "fattore di carico impostato per il mese 1 è negativo"},
        {prova, q, "temperatura del generatore e quella dell'ambiente di prova sono uguali"},
        {ossigeno, q, "20,94 %"},
        {potere, q, "potere calorifico inferiore"},
        {riferimento, q, "potenza termica di riferimento"},
        {minima, q, "potenza minima al focolare"},
        {campo, qCampo, "campo di modulazione è nullo"},
    };
    for (const Caso& c : casi) {
        // A new environment for each case, so an error text left by the previous one cannot
        // satisfy the check.
        AmbienteGeneratore ambiente{stato, messaggi, QString()};
        EXPECT_FALSE(ProceduraAnalitica::CalcolaGeneratoreAnalitico(ambiente, generatore(QStringLiteral("3"), analitico(c.a)),
                                                                    XmlNode::NuovoDocumento(QStringLiteral("R")), c.q, h));
        EXPECT_TRUE(ambiente.Errore.contains(QString::fromUtf8(c.atteso))) << c.atteso << " / " << aiuti::s(ambiente.Errore);
    }
}

namespace {

// Builds the heat pump XML. Energy code 1 is used without a fuel and 2 for fuel-driven machines;
// source 1 has a constant temperature and 2 follows the outside air.
QString pompaCalore(int energia, int sorgente, double cop, double tref, int combustibile)
{
    return QStringLiteral("<Pdc_Uni_10348><Descrizione>PdC</Descrizione><Pnom>10.00</Pnom>"
                          "<Tipo_Energia_Utilizzata><Codice>%1</Codice><Descrizione>energia</Descrizione></Tipo_Energia_Utilizzata>"
                          "<Tipo_Sorgente_Esterna><Codice>%2</Codice></Tipo_Sorgente_Esterna><Cop>%3</Cop><Tref>%4</Tref>"
                          "<Tipo_Combustibile><Codice>%5</Codice><Descrizione>combustibile</Descrizione></Tipo_Combustibile>"
                          "<Fattore_Emissione_CO2_Eq>0.1998</Fattore_Emissione_CO2_Eq></Pdc_Uni_10348>")
        .arg(energia)
        .arg(sorgente)
        .arg(cop)
        .arg(tref)
        .arg(combustibile);
}

} // namespace

// Checks the monthly COP formula first and then the method around it, with a constant source, a
// variable source, fuel-driven machines and unusable data.
TEST(GenerazionePompaDiCalore, Cop)
{
    // 3 x 22 / 27 x 87 / 82 at 2 degrees with the reference at 7.
    EXPECT_NEAR(ModuloB::CopMese(3.0, 7.0, 2.0), 2.59350, 5e-6);
    // At the reference temperature both ratios are 1, so the rated COP must come back unchanged.
    EXPECT_DOUBLE_EQ(ModuloB::CopMese(3.0, 7.0, 7.0), 3.0);

    StatoCalcolo stato = statoAttivo();
    RegistroMessaggi messaggi;
    const Mensile64 h = ore(stato);
    Mensile64 q{};
    q[1] = 3500.0;
    // Needed for the variable source: a month without demand writes a COP of 0, so March could not
    // be checked otherwise.
    q[3] = 1000.0;
    AmbienteGeneratore ambiente{stato, messaggi, QString()};
    const XmlNode costante = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
    ASSERT_TRUE(ModuloB::CalcolaPompaDiCalore(ambiente, generatore(QStringLiteral("4"), pompaCalore(1, 1, 3.5, 7, 0)), costante, q, h));
    EXPECT_EQ(aiuti::tagFigli(costante), QStringList({"Tipo_Energia_Utilizzata", "Tipo_Combustibile", "Fattore_Emissione_CO2_Eq",
                                                      "Potere_Calorifico_Inferiore", "Qgnout", "Qgnaux", "Tagn", "Qgnlt", "Etagn",
                                                      "Qbr", "Qaf", "Qgnin"}));
    EXPECT_EQ(mese(costante, QStringLiteral("Etagn"), 1), QStringLiteral("3.5"));
    EXPECT_EQ(mese(costante, QStringLiteral("Etagn"), 2), QStringLiteral("0"));
    // 3500 / 3.5 = 1000.
    EXPECT_EQ(mese(costante, QStringLiteral("Qgnin"), 1), QStringLiteral("1000"));
    EXPECT_EQ(costante.GetChildContent(QStringLiteral("Potere_Calorifico_Inferiore")), QStringLiteral("0"));

    // Variable source: March at 7 degrees is the reference; January at 0.
    const XmlNode variabile = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
    ASSERT_TRUE(ModuloB::CalcolaPompaDiCalore(ambiente, generatore(QStringLiteral("4"), pompaCalore(1, 2, 3, 7, 0)), variabile, q, h));
    EXPECT_EQ(mese(variabile, QStringLiteral("Etagn"), 3), QStringLiteral("3"));
    EXPECT_EQ(mese(variabile, QStringLiteral("Etagn"), 1),
              TestoGenerale(mGlobal::ArrotondaBancario(ModuloB::CopMese(3, 7, 0), 3)));
    // The environment was built before this change, and the new temperature must still reach the
    // next call. That works only if it refers to this state object instead of holding a copy.
    stato.TemperatureEsterneMensili[1] = 2.0f;
    const XmlNode a2 = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
    ASSERT_TRUE(ModuloB::CalcolaPompaDiCalore(ambiente, generatore(QStringLiteral("4"), pompaCalore(1, 2, 3, 7, 0)), a2, q, h));
    // 3 x 22 / 27 x 87 / 82 = 2.593496, just below the midpoint, so it is written as 2.593.
    EXPECT_EQ(mese(a2, QStringLiteral("Etagn"), 1), QStringLiteral("2.593"));

    // Fuel-driven heat pumps: the lower heating value of their fuel (natural gas, LPG, gas oil).
    struct Caso
    {
        int combustibile;
        const char* pci;
    };
    // Code 5 has no heating value assigned and must give 0, not the value of another fuel.
    for (const Caso c : {Caso{1, "9.94"}, Caso{2, "28.988"}, Caso{3, "11.87"}, Caso{5, "0"}}) {
        const XmlNode u = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
        ASSERT_TRUE(ModuloB::CalcolaPompaDiCalore(ambiente, generatore(QStringLiteral("4"), pompaCalore(2, 1, 1.4, 7, c.combustibile)), u, q, h));
        EXPECT_EQ(u.GetChildContent(QStringLiteral("Potere_Calorifico_Inferiore")), QString::fromLatin1(c.pci)) << c.combustibile;
    }

    // No heat pump data, or a COP of 0 with demand: stop with a reason.
    EXPECT_FALSE(ModuloB::CalcolaPompaDiCalore(ambiente, generatore(QStringLiteral("4"), QString()), XmlNode::NuovoDocumento(QStringLiteral("R")), q, h));
    // January has demand, so the fuel input would be 3500 / 0.
    EXPECT_FALSE(ModuloB::CalcolaPompaDiCalore(ambiente, generatore(QStringLiteral("4"), pompaCalore(1, 1, 0, 7, 0)),
                                               XmlNode::NuovoDocumento(QStringLiteral("R")), q, h));
    EXPECT_TRUE(ambiente.Errore.contains(QStringLiteral("COP")));
}

namespace {

// Builds the part of the results tree that generation reads: the heat demanded for heating and for
// hot water. A series is either twelve values separated by spaces or one value, which then applies
// to each month.
XmlNode risultatiConFabbisogno(const QString& qh, const QString& qw)
{
    return aiuti::daTesto(QStringLiteral("<Output_11300><Fabbisogno_Termico><Riscaldamento>%1</Riscaldamento>"
                                         "<Acqua_Calda_Sanitaria>%2</Acqua_Calda_Sanitaria></Fabbisogno_Termico></Output_11300>")
                              .arg(aiuti::serie(QStringLiteral("Qgnout"), qh), aiuti::serie(QStringLiteral("Qgnout"), qw)));
}

// Builds the project with the two arrangement flags and up to two generators. An empty string
// leaves out that generator's element, which is how the tests create a dedicated generator without
// data.
XmlNode progettoGeneratori(bool combinato, bool dedicato, const QString& riscaldamento, const QString& acs)
{
    return aiuti::daTesto(QStringLiteral("<dataroot><Generatore><Combinato>%1</Combinato><Generatore_Dedicato_Acs>%2</Generatore_Dedicato_Acs>"
                                         "%3%4</Generatore></dataroot>")
                              .arg(combinato ? QStringLiteral("True") : QStringLiteral("False"),
                                   dedicato ? QStringLiteral("True") : QStringLiteral("False"), riscaldamento, acs));
}

// One generator under a tag of choice, Riscaldamento or Acqua_Calda_Sanitaria. Marker %1 occurs
// twice, so the opening and closing tags always match.
QString ruolo(const QString& tag, const QString& codice, const QString& metodo)
{
    return QStringLiteral("<%1><Metodo_calcolo_perdite><Codice>%2</Codice><Descrizione>d</Descrizione></Metodo_calcolo_perdite>%3</%1>")
        .arg(tag, codice, metodo);
}

} // namespace

// Tests the step as a whole: which generators are run, on which demand and on which hours. Each
// block uses a fresh state and results tree, while errore and most of the message log are shared.
TEST(GenerazioneGruppoTermico, CombinatoEDedicato)
{
    // Type 2 without corrections and without a pump: 90 % efficiency, 24 kW and 50 W of
    // auxiliaries.
    const QString precalc = precalcolati(2, 1, 0, 0, flagPrecalcolati(false, false, false, false, false, false, false));
    RegistroMessaggi messaggi;
    QString errore;

    // Combined generator: heating plus hot water, whole-month hours, shares.
    {
        StatoCalcolo stato = statoAttivo();
        // Heating stops from May to September and hot water in July, which gives a mixed month,
        // months with hot water only and a month with no demand.
        const XmlNode radice = risultatiConFabbisogno(QStringLiteral("7000 7000 7000 7000 0 0 0 0 0 7000 7000 7000"), QStringLiteral("3000 3000 3000 3000 3000 3000 0 3000 3000 3000 3000 3000"));
        ASSERT_TRUE(CalcolaGenerazione(stato, messaggi,
                                       progettoGeneratori(true, false, ruolo(QStringLiteral("Riscaldamento"), QStringLiteral("1"), precalc), QString()),
                                       radice, errore))
            << aiuti::s(errore);
        const XmlNode g = radice.GetChildWithTag(QStringLiteral("Gruppo_Termico"));
        // The shares appear only in the combined arrangement; the next block expects the group
        // without them.
        EXPECT_EQ(aiuti::tagFigli(g), QStringList({"Solare_Termico", "Quota_Combinato", "Riscaldamento"}));
        // No solar plant: zeros, no warning.
        const XmlNode solare = g.GetChildWithTag(QStringLiteral("Solare_Termico"));
        EXPECT_EQ(aiuti::tagFigli(solare), QStringList({"PH", "PW", "QsolOutH", "QsolOutW", "QsolAuxH", "QsolAuxW", "QHsolstls",
                                                        "QWsolstls", "QHbustls", "QWbustls", "QHbudisls", "QWbudisls"}));
        // Shares are written with five decimals, energies as whole numbers.
        EXPECT_EQ(mese(solare, QStringLiteral("PH"), 1), QStringLiteral("0.00000"));
        EXPECT_EQ(mese(solare, QStringLiteral("QsolOutW"), 1), QStringLiteral("0"));
        // Holds because this is the first block to use the shared log. A block placed before it
        // that logs something would break this check.
        EXPECT_TRUE(messaggi.Testi().isEmpty());
        const XmlNode quota = g.GetChildWithTag(QStringLiteral("Quota_Combinato"));
        // 7000 / (7000 + 3000) = 0.7.
        EXPECT_EQ(mese(quota, QStringLiteral("PH"), 1), QStringLiteral("0.70000"));
        EXPECT_EQ(mese(quota, QStringLiteral("PW"), 1), QStringLiteral("0.30000"));
        // July has no demand, so the share would be 0 / 0 and is written as zero.
        EXPECT_EQ(mese(quota, QStringLiteral("PH"), 7), QStringLiteral("0.00000"));
        const XmlNode r = g.GetChildWithTag(QStringLiteral("Riscaldamento"));
        EXPECT_EQ(r.GetChildContent(QStringLiteral("Combinato")), QStringLiteral("True"));
        EXPECT_EQ(LeggiContenuto(r, QStringLiteral("Metodo_calcolo_perdite"), QStringLiteral("Codice")), QStringLiteral("1"));
        EXPECT_EQ(mese(r, QStringLiteral("Qgnout"), 1), QStringLiteral("10000"));
        EXPECT_EQ(mese(r, QStringLiteral("Qgnout"), 6), QStringLiteral("3000")); // summer: hot water only
        // Hours of July (days x 24) reach the auxiliaries; no demand, no auxiliaries.
        EXPECT_EQ(mese(r, QStringLiteral("Qgnaux"), 6), QString::number(std::lround(3000.0 / 24000.0 * 50)));
    }

    // Heating generator on the heating-season hours and a dedicated hot water generator on whole months.
    {
        StatoCalcolo stato = statoAttivo();
        const XmlNode radice = risultatiConFabbisogno(QStringLiteral("7000"), QStringLiteral("3000"));
        ASSERT_TRUE(CalcolaGenerazione(stato, messaggi,
                                       progettoGeneratori(false, true, ruolo(QStringLiteral("Riscaldamento"), QStringLiteral("1"), precalc),
                                                          ruolo(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("4"),
                                                                pompaCalore(1, 1, 3, 7, 0))),
                                       radice, errore))
            << aiuti::s(errore);
        const XmlNode g = radice.GetChildWithTag(QStringLiteral("Gruppo_Termico"));
        EXPECT_EQ(aiuti::tagFigli(g), QStringList({"Solare_Termico", "Riscaldamento", "Acqua_Calda_Sanitaria"}));
        const XmlNode r = g.GetChildWithTag(QStringLiteral("Riscaldamento"));
        // The demand is passed on even in a month without heating hours; only the auxiliaries drop
        // out.
        EXPECT_EQ(mese(r, QStringLiteral("Qgnout"), 7), QStringLiteral("7000"));
        EXPECT_EQ(mese(r, QStringLiteral("Qgnaux"), 7), QStringLiteral("0")); // no heating hours in July
        const XmlNode w = g.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"));
        // 3000 / 3 = 1000. The hot water demand is still served in July, by its own method.
        EXPECT_EQ(mese(w, QStringLiteral("Qgnin"), 7), QStringLiteral("1000"));
    }

    // A method code outside 1 .. 4: the header only, and the step goes on.
    {
        StatoCalcolo stato = statoAttivo();
        const XmlNode radice = risultatiConFabbisogno(QStringLiteral("7000"), QStringLiteral("0"));
        // An unknown method does not count as a failure, so the return value alone does not tell
        // that the generator was calculated.
        ASSERT_TRUE(CalcolaGenerazione(stato, messaggi,
                                       progettoGeneratori(false, false, ruolo(QStringLiteral("Riscaldamento"), QStringLiteral("5"), precalc), QString()),
                                       radice, errore));
        EXPECT_EQ(aiuti::tagFigli(TrovaNodo(radice, QStringLiteral("Gruppo_Termico"), QStringLiteral("Riscaldamento"))),
                  QStringList({"Combinato", "Metodo_calcolo_perdite"}));
    }

    // Hot water asked of the central plant and no generator making it: the
    // step goes on (its primary energy stays at zero) and the user is warned.
    {
        StatoCalcolo stato = statoAttivo();
        // A log of its own, so the check sees only what this call adds.
        RegistroMessaggi avvisi;
        // 250 Wh in December alone: a single month with hot water demand is enough for the
        // warning.
        const XmlNode radice = risultatiConFabbisogno(QStringLiteral("7000"), QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 250"));
        EXPECT_TRUE(CalcolaGenerazione(stato, avvisi,
                                       progettoGeneratori(false, false, ruolo(QStringLiteral("Riscaldamento"), QStringLiteral("1"), precalc), QString()),
                                       radice, errore));
        EXPECT_TRUE(avvisi.Contiene(QStringLiteral("Nessun generatore produce l'acqua calda sanitaria"), TipoMessaggio::Avviso))
            << aiuti::s(avvisi.Testi().join(u'\n'));
        // No hot water asked: no warning.
        RegistroMessaggi nessuno;
        const XmlNode senza = risultatiConFabbisogno(QStringLiteral("7000"), QStringLiteral("0"));
        EXPECT_TRUE(CalcolaGenerazione(stato, nessuno,
                                       progettoGeneratori(false, false, ruolo(QStringLiteral("Riscaldamento"), QStringLiteral("1"), precalc), QString()),
                                       senza, errore));
        EXPECT_TRUE(nessuno.Testi().isEmpty());
    }

    // A dedicated hot water generator without its element: the step stops.
    {
        StatoCalcolo stato = statoAttivo();
        const XmlNode radice = risultatiConFabbisogno(QStringLiteral("7000"), QStringLiteral("0"));
        // The hot water demand is 0 here and the step stops all the same: the flag by itself
        // requires the generator's element.
        EXPECT_FALSE(CalcolaGenerazione(stato, messaggi,
                                        progettoGeneratori(false, true, ruolo(QStringLiteral("Riscaldamento"), QStringLiteral("1"), precalc), QString()),
                                        radice, errore));
        // The full text is compared, so it must name the generator concerned and replace anything
        // left in errore by earlier blocks.
        EXPECT_EQ(errore, QStringLiteral("generatore dedicato all'acqua calda sanitaria: mancano i dati del generatore"));
    }
}
