// Plant helpers, Appendix A pipe losses, domestic hot water (step 6) and the
// recovered hot water losses (step 7).

#include "aiuti_motore.h"
#include "test_impianto_aiuti.h"

#include "engine/plant/acqua_calda_sanitaria.h"
#include "engine/plant/aiuti_impianto.h"
#include "engine/plant/appendice_a.h"
#include "engine/utilita_calcolo.h"

#include <cmath>

using namespace mCalcolo;
using aiutiImpianto::mese;
using aiutiImpianto::numero;

// Checks heat-loss and hot-water figures against values worked out by hand, month by month, with
// index 1 for January and 12 for December. The helper cases call single formulas, while the later
// cases feed XML built by small text builders into the full calculations and read the resulting
// nodes back. Where a climate is needed, a test starts from its own state from statoZonaE, in
// which January is wholly heated, April has 15 heating days, October 17 and July none. Within a
// test the result arrays and the state carry over from one call to the next, so the order of the
// steps matters and a changed input must be put back before later checks. Exact comparisons rely
// on results rounded to whole Wh, and a tolerance is used where the expected value is not a whole
// number.
TEST(ImpiantoAiuti, AccumuloRecuperoAusiliariPompa)
{
    const StatoCalcolo stato = aiutiImpianto::statoZonaE();

    // Tank K 1.5 W/K, 55 / 15 degrees: 30-day April 43200 Wh; equal temperatures 0.
    Mensile64 q{};
    CalcolaPerditeAccumulo(q, 1.5f, 55.0f, 15.0f);
    EXPECT_EQ(q[4], 43200.0);
    // January has 744 hours, so 60 W gives 44640 Wh; together with April this shows that the
    // length of the month enters the sum.
    EXPECT_EQ(q[1], 1.5 * 40 * 31 * 24);
    Mensile64 zero{};
    CalcolaPerditeAccumulo(zero, 1.5f, 55.0f, 55.0f);
    EXPECT_EQ(zero[4], 0.0);

    // Recovered: April has 15 heating days out of 30.
    Mensile64 qrh{};
    CalcolaPerditeRecuperate(stato, qrh, q, 0);
    // 43200 x 15 / 30 = 21600: the loss is shared out by heating days, not by hours of use.
    EXPECT_EQ(qrh[4], 21600.0);
    EXPECT_EQ(qrh[7], 0.0); // outside the season
    // With the last argument at 1 nothing is recovered. The same array is passed again, so April
    // must be overwritten from 21600 to 0, not added to.
    CalcolaPerditeRecuperate(stato, qrh, q, 1);
    EXPECT_EQ(qrh[4], 0.0);

    // Auxiliary: 24 h, FV 1, 50 W.
    Mensile ore{};
    ore.fill(24.0f);
    Mensile64 qaux{}, qauxlrh{};
    CalcolaEnergiaAusiliaria(stato, qaux, qauxlrh, ore, 1.0f, 50.0f);
    // 24 h x 31 days x 50 W = 37200 Wh; the recovered part in a fully heated month is 0.85 of
    // that, 31620 Wh.
    EXPECT_EQ(qaux[1], 37200.0);
    EXPECT_EQ(qauxlrh[1], 31620.0);
    // The pump still uses energy in July, but with no heating days none of it is recovered.
    EXPECT_EQ(qaux[7], 37200.0);
    EXPECT_EQ(qauxlrh[7], 0.0);

    // Pump power from flow and head.
    struct Caso
    {
        float portata, prevalenza;
        double atteso;
    };
    // The hydraulic power is flow x head / 367.2, and the result is that power divided by an
    // efficiency that grows with it. 1000 x 5 / 367.2 = 13.62 W gives 93.949 W (efficiency about
    // 0.145), while 2723 W gives 4538.85 W (0.6). A zero or negative flow, or a zero head, must
    // give 0.
    for (const Caso c : {Caso{1000.0f, 5.0f, 93.949}, Caso{100000.0f, 10.0f, 4538.85}, Caso{0.0f, 5.0f, 0.0},
                         Caso{1000.0f, 0.0f, 0.0}, Caso{-1000.0f, 5.0f, 0.0}})
        EXPECT_NEAR(CalcolaPotenzaPompa(c.portata, c.prevalenza), c.atteso, 0.005) << c.portata << " " << c.prevalenza;
    // The efficiency curve steps at 50 W: 0.2777 just below, 0.2629 just above.
    const float sotto = CalcolaPotenzaPompa(49.99f * 367.2f, 1.0f);
    // With a head of 1, a flow of 367.2 times the wanted watts makes the hydraulic power exactly
    // that figure, so dividing it by the result gives back the efficiency. Crossing 50 W raises
    // the absorbed power from about 180 W to about 190 W.
    const float sopra = CalcolaPotenzaPompa(50.01f * 367.2f, 1.0f);
    EXPECT_NEAR(49.99 / sotto, 0.2777, 1e-4);
    EXPECT_NEAR(50.01 / sopra, 0.2629, 1e-4);
}

TEST(ImpiantoAiuti, TestiDeiRisultati)
{
    // Plain decimal text of a single: seven significant digits, never the exponent form.
    EXPECT_EQ(TestoDecimaleSingle(12345678.0f), QStringLiteral("12345680"));
    // Seven digits fit whole, whereas the eight digits above lose the last one to rounding.
    EXPECT_EQ(TestoDecimaleSingle(1148519.0f), QStringLiteral("1148519"));
    // A value this small would switch to an exponent in the usual general format, so it checks the
    // plain form at the low end.
    EXPECT_EQ(TestoDecimaleSingle(0.00001234f), QStringLiteral("0.00001234"));
    EXPECT_EQ(TestoDecimaleSingle(0.73f), QStringLiteral("0.73"));
    // A 4-decimal single widened to a double: a load of 12.3457.
    EXPECT_EQ(TestoGenerale(static_cast<double>(static_cast<float>(mGlobal::ArrotondaBancario(12.34567, 4)))),
              QStringLiteral("12.3457002639771"));
    // Whole values: halves to even, "-" for negative values.
    EXPECT_EQ(TestoIntero(2.5), QStringLiteral("2"));
    // 2.5 and 3.5 are needed together: rounding halves away from zero would also give 4 here, but
    // would turn 2.5 into 3.
    EXPECT_EQ(TestoIntero(3.5), QStringLiteral("4"));
    EXPECT_EQ(TestoIntero(-37200.0), QStringLiteral("-37200"));
}

namespace {

// Inputs of one pipe network. The defaults describe 10 m of bare pipe in a heated room with water
// at 60 degrees, and the tests copy such a value and change just the fields under study, so a
// changed default shifts many expected figures.
struct Rete
{
    // 1 is a heated room, 2 outside, 3 an unheated room, 4 the plant room and 5 buried; other
    // codes give no losses.
    int posizione = 1;
    // 1 computes the transmittance of a bare pipe from the diameter, 2 takes the value in
    // trasmittanza.
    int tipo = 1;
    double diametro = 0.03;
    // Ignored for bare pipes in the open (type 1), but used for buried ones whatever the type.
    double trasmittanza = 0.25;
    double lunghezza = 10;
    // Recovered share in percent, 0 to 100, applied on top of the share of heating days.
    int percentuale = 0;
    // The text matters as well as the code: with code 1, this text makes the calculation use
    // tempMedia, while the text naming Appendice A.3.1 makes it derive the water temperature from
    // the terminals.
    QString origine = QStringLiteral("Inserimento manuale");
    int codiceOrigine = 1;
    double tempMedia = 60;
    bool staffe = false;
    double lunghezzaStaffe = 0;
    // Length of the fittings in the plant room, counted as bare pipe when tipo is 1 and as nothing
    // when tipo is 2.
    double lunghezzaCentrale = 0;
    double btrx = 0;
    // Terminal data for the derived water temperature: power in kW, flow and return temperatures
    // in degrees, and the exponent of the emission curve. They play no part while the temperature
    // is entered by hand.
    double potenza = 0, mandata = 0, ritorno = 0, esponente = 0;
};

// Turns the struct into the XML that the calculation reads. The root is only a wrapper holding
// Appendice_A, which is the node the calculation looks for below its argument; a caller that
// embeds the network elsewhere takes the first child.
XmlNode rete(const Rete& r)
{
    // Each single arg call fills the lowest numbered marker still present, so the calls must stay
    // in the order of the markers. A new field needs its marker and its arg at the same position
    // in both lists.
    const QString xml =
        QStringLiteral(
            "<Contenitore><Appendice_A><Trasmittanza_Tubazioni_Dati_Calcolo><Tipo_Tubazioni><Codice>%1</Codice></Tipo_Tubazioni>"
            "<Diametro_Esterno_Tubi>%2</Diametro_Esterno_Tubi><Trasmittanza_Elementi>%3</Trasmittanza_Elementi>"
            "<Singolarita><Staffe_Presenti>%4</Staffe_Presenti><Lunghezza_Equivalente>%5</Lunghezza_Equivalente>"
            "<In_Centrale_Termica><Lunghezza_Equivalente>%6</Lunghezza_Equivalente></In_Centrale_Termica></Singolarita>"
            "</Trasmittanza_Tubazioni_Dati_Calcolo><Lunghezza_Elementi>%7</Lunghezza_Elementi>"
            "<Posizione_Tubazioni><Codice>%8</Codice></Posizione_Tubazioni><Fattore_Di_Correzione_Btrx>%9</Fattore_Di_Correzione_Btrx>"
            "<Percentuale_Di_Utilizzo_Recupero>%10</Percentuale_Di_Utilizzo_Recupero>"
            "<Dati_Temperatura_Media><Riscaldamento><Origine_Dei_Dati><Codice>%11</Codice><Descrizione>%12</Descrizione></Origine_Dei_Dati>"
            "<Appendice_A4><Temperatura_Mandata>%13</Temperatura_Mandata><Temperatura_Ritorno>%14</Temperatura_Ritorno>"
            "<Potenza_Termica_Unita_Terminali>%15</Potenza_Termica_Unita_Terminali><Esponente_Curva>%16</Esponente_Curva></Appendice_A4>"
            "<Temp_Media>%17</Temp_Media></Riscaldamento></Dati_Temperatura_Media></Appendice_A></Contenitore>")
            .arg(r.tipo)
            .arg(r.diametro)
            .arg(r.trasmittanza)
            .arg(r.staffe ? QStringLiteral("True") : QStringLiteral("False"))
            .arg(r.lunghezzaStaffe)
            .arg(r.lunghezzaCentrale)
            .arg(r.lunghezza)
            .arg(r.posizione)
            .arg(r.btrx)
            .arg(r.percentuale)
            .arg(r.codiceOrigine)
            .arg(r.origine)
            .arg(r.mandata)
            .arg(r.ritorno)
            .arg(r.potenza)
            .arg(r.esponente)
            .arg(r.tempMedia);
    return aiuti::daTesto(xml);
}

} // namespace

// Works through the positions and temperature sources one at a time. ql and qrh are never cleared
// between calls, so the checks also depend on each call overwriting the whole result of the one
// before.
TEST(ImpiantoAppendiceA, PerditeTubazioni)
{
    StatoCalcolo stato = aiutiImpianto::statoZonaE();
    Mensile64 ql{}, qrh{};

    // Bare pipe in a heated room, d 0.03 m, 60 degrees, 10 m, January: U = 40^0.3 x 10.1788 x 0.03.
    Rete nudo;
    CalcolaPerditeAppendiceA(stato, rete(nudo), ql, qrh);
    // 40 is the difference between the water at 60 and the room at 20. U itself depends on that
    // difference, so the loss grows faster than in proportion: 0.92349 x 10 m x 40 x 744 h,
    // rounded to whole Wh, is 274832.
    const double u = std::pow(40.0, 0.3) * 10.17876019763092 * 0.03;
    EXPECT_NEAR(u, 0.92349, 5e-6);
    EXPECT_EQ(ql[1], 274832.0);
    EXPECT_EQ(qrh[1], 0.0); // no recovered share
    EXPECT_NEAR(ql[7], 10 * u * 744 * 40, 1.0); // the room stays at 20 degrees all year

    // Facing outside: U = 16.5 pi d whatever the temperatures; theta_a follows theta_e.
    Rete esterno = nudo;
    esterno.posizione = 2;
    CalcolaPerditeAppendiceA(stato, rete(esterno), ql, qrh);
    // The long factor is 16.5 x pi. The outside air is at 0 degrees in January, so the full 60
    // degrees count, against 60 - 23 = 37 in July.
    EXPECT_NEAR(ql[1], 10 * 51.83627878423154 * 0.03 * 60 * 744, 1.0);
    EXPECT_NEAR(ql[7], 10 * 51.83627878423154 * 0.03 * (60 - 23) * 744, 1.0);

    // Unheated rooms with btr,x 0.5 and theta_e 4: theta_a 12; an entered transmittance.
    stato.TemperatureEsterneMensili[1] = 4.0f;
    Rete nonRiscaldato = nudo;
    nonRiscaldato.posizione = 3;
    // The room temperature is 20 - 0.5 x (20 - 4) = 12, so the difference is 60 - 12 = 48 degrees
    // and January loses 89280 Wh.
    nonRiscaldato.btrx = 0.5;
    nonRiscaldato.tipo = 2;
    CalcolaPerditeAppendiceA(stato, rete(nonRiscaldato), ql, qrh);
    EXPECT_EQ(ql[1], 10 * 0.25 * 48 * 744);
    // January must go back to 0 before the buried case, whose yearly mean is taken from the twelve
    // outside temperatures: leaving 4 here would make it 143 / 12 instead of 139 / 12.
    stato.TemperatureEsterneMensili[1] = 0.0f;

    // Buried pipes: the entered U even for type 1, theta_a the yearly mean of theta_e (139 / 12).
    Rete interrate = nudo;
    interrate.posizione = 5;
    // The ground is at 11.58 degrees, so the difference is 48.42 and the loss about 90055 Wh. The
    // type is still 1, which shows that the bare pipe formula is not applied here.
    CalcolaPerditeAppendiceA(stato, rete(interrate), ql, qrh);
    EXPECT_NEAR(ql[1], 10 * 0.25 * (60 - 139.0 / 12) * 744, 1.0);

    // Recovered share of 50 % in October (17 heating days of 31); brackets add their length.
    Rete recupero = nonRiscaldato;
    // The copy keeps btrx 0.5, yet the expected difference is the full 60 - 20 = 40, because a
    // heated room stays at 20 degrees.
    recupero.posizione = 1;
    recupero.percentuale = 50;
    recupero.staffe = true;
    recupero.lunghezzaStaffe = 2;
    CalcolaPerditeAppendiceA(stato, rete(recupero), ql, qrh);
    // The length is 10 + 2 = 12 m, so the loss is 120 W over 744 h, or 89280 Wh. Recovery counts
    // 17 x 24 = 408 h and then half of it: 24480 Wh.
    EXPECT_EQ(ql[10], 12 * 0.25 * 40 * 744);
    EXPECT_EQ(qrh[10], 12 * 0.25 * 40 * 17 * 24 * 0.5);
    EXPECT_EQ(qrh[7], 0.0);

    // Plant room: the fittings count as bare pipe of their length; theta_a 15.
    Rete centrale = nudo;
    centrale.posizione = 4;
    centrale.lunghezzaCentrale = 2;
    CalcolaPerditeAppendiceA(stato, rete(centrale), ql, qrh);
    // The plant room at 15 degrees raises the difference to 45, and U has to be worked out again
    // for it, since the value of u above holds for 40 only.
    const double u45 = std::pow(45.0, 0.3) * 10.17876019763092 * 0.03;
    EXPECT_NEAR(ql[1], 12 * u45 * 45 * 744, 2.0);
    centrale.tipo = 2; // insulated: the fittings' term is 0
    CalcolaPerditeAppendiceA(stato, rete(centrale), ql, qrh);
    // The 2 m of fittings are still in the input but add nothing: 10 x 0.25 x 45 x 744 = 83700 Wh.
    EXPECT_EQ(ql[1], 10 * 0.25 * 45 * 744);

    // An unknown position has no losses, never those of the network computed before.
    for (int posizione : {0, 6, -1}) {
        // On entry ql still holds the 83700 Wh of the insulated plant room, so a calculation that
        // merely skipped an unknown code would fail the zero check.
        Rete ignota = nudo;
        ignota.posizione = posizione;
        CalcolaPerditeAppendiceA(stato, rete(ignota), ql, qrh);
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(ql[m], 0.0) << posizione << " " << m;
    }

    // Mean water temperature from the terminals (origin 1): 10 kW at half load in January,
    // 70 / 50 degrees, n = 1: theta_w = 20 + 0.5 x 40 = 40.
    stato.QhrEdificio[1] = 744.0 * 10.0 * 1000.0 * 0.5;
    // The load is 3720000 Wh against 10 kW over 744 h, a ratio of 0.5. The mean of 70 and 50 is
    // 60, which is 40 above the room; half of that puts the water at 40 degrees and leaves a
    // difference of 20. tempMedia keeps its 60 from the copy and must be ignored.
    Rete calcolata = nudo;
    calcolata.tipo = 2;
    calcolata.origine = QStringLiteral("UNI/TS 11300-2:2008  Appendice A.3.1");
    calcolata.codiceOrigine = 1;
    calcolata.potenza = 10;
    calcolata.mandata = 70;
    calcolata.ritorno = 50;
    calcolata.esponente = 1;
    CalcolaPerditeAppendiceA(stato, rete(calcolata), ql, qrh);
    EXPECT_EQ(ql[1], 10 * 0.25 * 20 * 744);
    EXPECT_EQ(ql[2], 0.0); // no load: the water is at the room temperature
    calcolata.esponente = 0; // theta_w 0: an entered transmittance gives negative losses
    CalcolaPerditeAppendiceA(stato, rete(calcolata), ql, qrh);
    // Water at 0 against a room at 20 gives a difference of -20, so the loss is -37200 Wh; it is
    // not cut off at 0.
    EXPECT_EQ(ql[1], -10 * 0.25 * 20 * 744);
    calcolata.esponente = 1;
    calcolata.potenza = 0; // no terminal power: theta_w = theta_a
    CalcolaPerditeAppendiceA(stato, rete(calcolata), ql, qrh);
    EXPECT_EQ(ql[1], 0.0);
    // Seasonal mean (origin 3).
    Rete stagionale = calcolata;
    stagionale.origine = QStringLiteral("UNI/TS 11300-2:2008  Prospetto A.1 (media stagionale)");
    stagionale.codiceOrigine = 3;
    // Taken as it stands: 50 - 20 = 30 degrees, or 55800 Wh. The copy still has a terminal power
    // of 0, which forced a zero loss just above and must have no effect with this origin.
    stagionale.tempMedia = 50;
    CalcolaPerditeAppendiceA(stato, rete(stagionale), ql, qrh);
    EXPECT_EQ(ql[1], 10 * 0.25 * 30 * 744);

    // No Appendice_A: no network.
    CalcolaPerditeAppendiceA(stato, aiuti::daTesto(QStringLiteral("<X/>")), ql, qrh);
    EXPECT_EQ(ql[1], 0.0);
}

namespace {

// Builds one zone; nome serves as both id and description. The arguments after the flag are pasted
// in as they are, so they must be valid XML content or plain text, and the last two may be empty.
// The single arg call with several strings replaces them together, so inserted text is not
// searched for markers.
QString zonaAcs(const QString& nome, bool climatizzata, const QString& vw, const QString& etaEr, const QString& generatore,
                const QString& distribuzione = QString(), const QString& accumulo = QString())
{
    return QStringLiteral("<Zona id=\"%1\"><Descrizione>%1</Descrizione><Dati_Generali><Zona_Climatizzata>%2</Zona_Climatizzata></Dati_Generali>"
                          "<Acqua_Calda_Sanitaria><Fabbisogno_ACS>%3</Fabbisogno_ACS>"
                          "<Erogazione><Rendimento_Erogazione>%4</Rendimento_Erogazione></Erogazione>"
                          "<Generatore_ACS>%5</Generatore_ACS><Distribuzione>%6</Distribuzione><Accumulo>%7</Accumulo>"
                          "</Acqua_Calda_Sanitaria></Zona>")
        .arg(nome, climatizzata ? QStringLiteral("True") : QStringLiteral("False"), vw, etaEr, generatore, distribuzione,
             accumulo);
}

// One use within a zone. Several can be joined into one string, and their volumes are added: 60
// and 40 give a zone Vw of 100.
QString voceVw(const QString& vw)
{
    return QStringLiteral("<Zona><Descrizione_Zona>uso</Descrizione_Zona><Vw>%1</Vw></Zona>").arg(vw);
}

// A zone without its own heater counts as served by the central plant, which is what decides
// whether that plant is computed.
const QString senzaGeneratore = QStringLiteral("<Generatore_ACS_Presente>False</Generatore_ACS_Presente>");

// Origin code 2 takes the power as entered. Flow and head are 0 on purpose: deriving the power
// from them would give 0 W and the pump checks would show it.
QString pompa(bool presente, const QString& potenza)
{
    return QStringLiteral("<Ausiliari_Dist_ACS><Ad_Acqua><Ausiliari_Presenti>%1</Ausiliari_Presenti>"
                          "<Fattore_Variazione_Velocita_Pompa_FV>1</Fattore_Variazione_Velocita_Pompa_FV>"
                          "<Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati><Portata_Acqua>0</Portata_Acqua>"
                          "<Prevalenza_Richiesta>0</Prevalenza_Richiesta><Potenza_Elettrica_Pompa>%2</Potenza_Elettrica_Pompa>"
                          "</Ad_Acqua></Ausiliari_Dist_ACS>")
        .arg(presente ? QStringLiteral("True") : QStringLiteral("False"), potenza);
}

} // namespace

// A conditioned zone with demand, one without and an unconditioned one share a central plant with
// two networks, a tank and a primary circuit. The amounts are chosen so that a source wrongly
// counted or left out changes a total visibly.
TEST(ImpiantoAcs, ZonaServitaDallImpiantoCentrale)
{
    StatoCalcolo stato = aiutiImpianto::statoZonaE();
    // Markers 1 and 2 are the pumps of the two networks, 3 the Appendix A network nested in the
    // second and 4 the primary pump. The entry after the empty one has a loss coefficient of 5, so
    // reading past the gap would add about 500000 Wh a month.
    const QString centrale =
        QStringLiteral("<Acqua_Calda_Sanitaria><Distribuzione>"
                       "<Zona><Descrizione_Zona>Rete 1</Descrizione_Zona><Rendimento_Distribuzione_ACS><Metodo_Di_Calcolo><Codice>2</Codice></Metodo_Di_Calcolo>"
                       "<Dati_Da_Prospetto_30><Coefficiente_Perdita>0.1</Coefficiente_Perdita><Coefficiente_Recupero>0.5</Coefficiente_Recupero></Dati_Da_Prospetto_30>"
                       "</Rendimento_Distribuzione_ACS>%1</Zona>"
                       "<Zona><Descrizione_Zona>Rete 2</Descrizione_Zona><Rendimento_Distribuzione_ACS><Metodo_Di_Calcolo><Codice>1</Codice></Metodo_Di_Calcolo>"
                       "%3</Rendimento_Distribuzione_ACS>%2</Zona>"
                       "<Zona/>"
                       "<Zona><Descrizione_Zona>Dopo la voce vuota</Descrizione_Zona><Rendimento_Distribuzione_ACS><Metodo_Di_Calcolo><Codice>2</Codice></Metodo_Di_Calcolo>"
                       "<Dati_Da_Prospetto_30><Coefficiente_Perdita>5</Coefficiente_Perdita></Dati_Da_Prospetto_30></Rendimento_Distribuzione_ACS></Zona>"
                       "</Distribuzione>"
                       "<Accumulo><Accumulo_SiNo>True</Accumulo_SiNo><Perdite_Accumulo><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati>"
                       "<Calcolo_KBoll><KBoll>2</KBoll></Calcolo_KBoll><TMedia_Accumulo>60</TMedia_Accumulo><T_Ambiente>20</T_Ambiente>"
                       "<In_Ambiente_Non_Risc>False</In_Ambiente_Non_Risc><Perdite_Orarie_Accumulo>0</Perdite_Orarie_Accumulo></Perdite_Accumulo></Accumulo>"
                       "<Circuito_Primario><Circuito_Primario_Presente>True</Circuito_Primario_Presente>"
                       "<Collegamento_Serbatoio_Generatore><Codice>1</Codice></Collegamento_Serbatoio_Generatore>%4</Circuito_Primario>"
                       "</Acqua_Calda_Sanitaria>")
            .arg(pompa(true, QStringLiteral("50")), pompa(true, QStringLiteral("50")),
                 rete(Rete()).FirstChild().GetXml(), pompa(true, QStringLiteral("20")));
    // The unconditioned zone also asks for 100 l/day, so counting it would double the building
    // need. Zone B has no volume entries and an emission efficiency of 0, which would otherwise be
    // a division by zero.
    const XmlNode progetto = aiuti::daTesto(
        QStringLiteral("<dataroot><Zone>%1%2%3</Zone>%4</dataroot>")
            .arg(zonaAcs(QStringLiteral("A"), true, voceVw(QStringLiteral("60")) + voceVw(QStringLiteral("40")), QStringLiteral("0.9"), senzaGeneratore),
                 zonaAcs(QStringLiteral("Cantina"), false, voceVw(QStringLiteral("100")), QStringLiteral("0.9"), senzaGeneratore),
                 zonaAcs(QStringLiteral("B"), true, QString(), QStringLiteral("0"), senzaGeneratore), centrale));
    const XmlNode sezione = XmlNode::NuovoDocumento(QStringLiteral("Acqua_Calda_Sanitaria"));
    QString errore;
    ASSERT_TRUE(CalcolaAcquaCaldaSanitaria(stato, progetto, sezione, errore));
    EXPECT_EQ(aiuti::tagFigli(sezione), QStringList({"Zone", "Edificio", "Impianto_Centralizzato"}));

    const XmlNode zone = sezione.GetChildWithTag(QStringLiteral("Zone"));
    ASSERT_EQ(zone.GetNumChildren(), 2); // the unconditioned zone is skipped
    const XmlNode a = zone.GetChild(0);
    EXPECT_EQ(a.GetAttrValue(QStringLiteral("id")), QStringLiteral("A"));
    // The whole list is compared, so adding, dropping or moving an output tag fails here. Without
    // its own heater a zone has no Tipo_Apparecchio.
    EXPECT_EQ(aiuti::tagFigli(a), QStringList({"Vw", "Qhw", "QlWer", "Etaer", "ScaldaAcqua", "QlWd", "QrhWd", "EtaD", "QlWs",
                                               "QrhWs", "Etas", "QlWgn", "Etagn", "QpW"}));
    EXPECT_EQ(a.GetChildContent(QStringLiteral("Vw")), QStringLiteral("100"));
    // 100 l/day, eta_er 0.9, January: Qhw 90055 Wh, QlWer round(0.1 x 90055 / 0.9).
    EXPECT_EQ(mese(a, QStringLiteral("Qhw"), 1), QStringLiteral("90055"));
    // February has 28 days: 100 x 1.162 x 25 x 28 = 81340 Wh.
    EXPECT_EQ(mese(a, QStringLiteral("Qhw"), 2), QStringLiteral("81340"));
    EXPECT_EQ(mese(a, QStringLiteral("QlWer"), 1), QStringLiteral("10006"));
    EXPECT_EQ(mese(a, QStringLiteral("Etaer"), 1), QStringLiteral("0.9"));
    EXPECT_EQ(a.GetChildContent(QStringLiteral("ScaldaAcqua")), QStringLiteral("False"));
    EXPECT_EQ(mese(a, QStringLiteral("QpW"), 1), QStringLiteral("0"));
    const XmlNode b = zone.GetChild(1);
    EXPECT_EQ(mese(b, QStringLiteral("QlWer"), 1), QStringLiteral("0")); // eta_er 0: no emission losses
    EXPECT_EQ(mese(b, QStringLiteral("Etaer"), 1), QStringLiteral("0"));

    // The building figure is the need Qhw alone, without the emission losses, although the QpW of
    // the centrally served zone is 0.
    EXPECT_EQ(mese(sezione.GetChildWithTag(QStringLiteral("Edificio")), QStringLiteral("QpW"), 1), QStringLiteral("90055"));

    const XmlNode c = sezione.GetChildWithTag(QStringLiteral("Impianto_Centralizzato"));
    EXPECT_EQ(aiuti::tagFigli(c), QStringList({"Vw", "Qhw", "QlWer", "Etaer", "QlWd", "QrhWd", "EtaD", "Qauxd", "Qauxdlrh",
                                               "QlWs", "QrhWs", "Etas", "QlWdpp", "QrhWdpp", "Etapp", "Qauxdpp", "Qauxdlrhpp"}));
    // Prospetto 30 entry on (10006 + 90055): 10006 Wh, half recovered in January; the Appendix A
    // entry: bare pipe 274832 Wh. The entry after the empty one is not counted.
    EXPECT_EQ(numero(c, QStringLiteral("QlWd"), 1), 10006.0 + 274832.0);
    // Half of 10006. The Appendix A network adds nothing, as its recovered share is left at 0
    // percent.
    EXPECT_EQ(numero(c, QStringLiteral("QrhWd"), 1), 5003.0);
    EXPECT_EQ(numero(c, QStringLiteral("QrhWd"), 10), std::round(0.5 * 0.1 * (10006 + 90055) * 17 / 31));
    // Pumps of 50 W: both count, only the prospetto 30 one is recovered.
    EXPECT_EQ(numero(c, QStringLiteral("Qauxd"), 1), 2 * 37200.0);
    EXPECT_EQ(numero(c, QStringLiteral("Qauxdlrh"), 1), 31620.0);
    // Tank 2 W/K at 60 in a room at 20: 59520 Wh in January, all recovered in the heating season.
    EXPECT_EQ(numero(c, QStringLiteral("QlWs"), 1), 59520.0);
    EXPECT_EQ(numero(c, QStringLiteral("QrhWs"), 1), 59520.0);
    EXPECT_EQ(numero(c, QStringLiteral("QrhWs"), 7), 0.0);
    // Short insulated primary circuit: no losses, its pump of 20 W counts and is recovered.
    EXPECT_EQ(numero(c, QStringLiteral("QlWdpp"), 1), 0.0);
    // 14880 Wh, of which 0.85, or 12648 Wh, is recovered. The pump is counted even though the
    // circuit itself has no losses.
    EXPECT_EQ(numero(c, QStringLiteral("Qauxdpp"), 1), 24 * 20 * 31.0);
    EXPECT_EQ(numero(c, QStringLiteral("Qauxdlrhpp"), 1), std::round(24 * 20 * 31 * 0.85));
    EXPECT_EQ(mese(c, QStringLiteral("Etapp"), 1), QStringLiteral("0"));
    // Delivered heat: QlWer + Qhw + QlWd + QlWs + QlWdpp.
    EXPECT_EQ(stato.QgnoutAcsEdificio[1], 10006.0 + 90055.0 + 10006.0 + 274832.0 + 59520.0);
    // Heat after emission, 100061 Wh, over the same heat plus the distribution losses, 384899 Wh,
    // is about 0.26. The expected text goes through rounding to 4 decimals and a single, so that
    // it matches the stored value digit for digit.
    const float a1 = 10006.0f + 90055.0f;
    EXPECT_EQ(mese(c, QStringLiteral("EtaD"), 1),
              TestoGenerale(static_cast<float>(mGlobal::ArrotondaBancario(a1 / (a1 + 284838.0), 4))));
}

// The zone has its own heater, so distribution, storage and generation losses are charged to the
// zone and the central plant must stay at zero.
TEST(ImpiantoAcs, ZonaConScaldaAcqua)
{
    StatoCalcolo stato = aiutiImpianto::statoZonaE();
    const QString generatore =
        QStringLiteral("<Generatore_ACS_Presente>True</Generatore_ACS_Presente><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati>"
                       "<Tipo_Apparecchio><Codice>3</Codice><Descrizione>Bollitore elettrico ad accumulo</Descrizione></Tipo_Apparecchio>"
                       "<Eta_Gn>0.9</Eta_Gn>");
    // An efficiency of 0.8 means a loss of 1 / 0.8 - 1 = 0.25 of the heat passed on.
    const QString distribuzione = QStringLiteral("<Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati>"
                                                 "<Inserimento_Manuale><Rendimento_Distribuzione>0.8</Rendimento_Distribuzione></Inserimento_Manuale>");
    // The tank is declared as not included in the generation efficiency, so its 35.5 W are added
    // separately before that efficiency is applied.
    const QString accumulo = QStringLiteral("<Accumulo_Non_Compreso_In_Eta_Gn>True</Accumulo_Non_Compreso_In_Eta_Gn>"
                                            "<In_Ambiente_Non_Risc>False</In_Ambiente_Non_Risc>"
                                            "<Inserimento_Manuale><Perdite_Orarie_Accumulo>35.5</Perdite_Orarie_Accumulo></Inserimento_Manuale>");
    // A central plant with a tank: no centrally served zone, so nothing of it is computed.
    const XmlNode progetto = aiuti::daTesto(
        QStringLiteral("<dataroot><Zone>%1</Zone><Acqua_Calda_Sanitaria><Accumulo><Accumulo_SiNo>True</Accumulo_SiNo>"
                       "<Perdite_Accumulo><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati><Perdite_Orarie_Accumulo>100</Perdite_Orarie_Accumulo>"
                       "</Perdite_Accumulo></Accumulo></Acqua_Calda_Sanitaria></dataroot>")
            .arg(zonaAcs(QStringLiteral("Z"), true, voceVw(QStringLiteral("20")), QStringLiteral("1"), generatore, distribuzione,
                         accumulo)));
    const XmlNode sezione = XmlNode::NuovoDocumento(QStringLiteral("Acqua_Calda_Sanitaria"));
    QString errore;
    ASSERT_TRUE(CalcolaAcquaCaldaSanitaria(stato, progetto, sezione, errore));
    const XmlNode z = TrovaNodo(sezione, QStringLiteral("Zone"), QStringLiteral("Zona"));
    EXPECT_EQ(aiuti::tagFigli(z), QStringList({"Vw", "Qhw", "QlWer", "Etaer", "ScaldaAcqua", "Tipo_Apparecchio", "QlWd",
                                               "QrhWd", "EtaD", "QlWs", "QrhWs", "Etas", "QlWgn", "Etagn", "QpW"}));
    EXPECT_EQ(LeggiContenuto(z, QStringLiteral("Tipo_Apparecchio"), QStringLiteral("Codice")), QStringLiteral("3"));
    // October: Qhw = 20 x 1.162 x 25 x 31; eta_er 1: no emission losses.
    const double qhw = numero(z, QStringLiteral("Qhw"), 10);
    EXPECT_EQ(qhw, 18011.0);
    EXPECT_EQ(mese(z, QStringLiteral("QlWer"), 10), QStringLiteral("0"));
    // Manual distribution 0.8: QlWd = Qhw x 0.25, QrhWd = 0.8 x QlWd x 17 / 31.
    EXPECT_EQ(numero(z, QStringLiteral("QlWd"), 10), std::round(qhw * 0.25));
    EXPECT_EQ(numero(z, QStringLiteral("QrhWd"), 10), std::round(0.8 * qhw * 0.25 * 17 / 31));
    EXPECT_EQ(mese(z, QStringLiteral("EtaD"), 10), QStringLiteral("0.8"));
    // Hourly storage loss of 35.5 W: 25560 Wh in April (30 days), half of it recovered (15 heating days).
    EXPECT_EQ(numero(z, QStringLiteral("QlWs"), 4), 25560.0);
    EXPECT_EQ(numero(z, QStringLiteral("QrhWs"), 4), 12780.0);
    // Generation 0.9.
    const double base = qhw + std::round(qhw * 0.25) + 35.5 * 24 * 31;
    // 48926 x 0.1 / 0.9 gives 5436 Wh, and the zone total is 54362 Wh.
    EXPECT_EQ(numero(z, QStringLiteral("QlWgn"), 10), std::round(base * (1 - 0.9f) / 0.9f));
    EXPECT_EQ(numero(z, QStringLiteral("QpW"), 10), base + std::round(base * (1 - 0.9f) / 0.9f));
    EXPECT_EQ(mese(z, QStringLiteral("Etagn"), 10), QStringLiteral("0.9"));
    // The own heater adds nothing to the central plant.
    const XmlNode c = sezione.GetChildWithTag(QStringLiteral("Impianto_Centralizzato"));
    // If the central tank were computed, its 100 W would show here as 74400 Wh.
    EXPECT_EQ(mese(c, QStringLiteral("QlWs"), 1), QStringLiteral("0"));
    EXPECT_EQ(stato.QgnoutAcsEdificio[1], 0.0);
    // A zone with its own heater still belongs to the building figure, with its need of 18011 Wh
    // and not the 54362 Wh its heater takes in.
    EXPECT_EQ(mese(sezione.GetChildWithTag(QStringLiteral("Edificio")), QStringLiteral("QpW"), 10), QStringLiteral("18011"));
}

// A zone with its own heater keeps its own recovered losses; the centrally served ones share those
// of the plant in proportion to their need.
TEST(ImpiantoAcs, RecuperoPerditeAcs)
{
    // The central plant recovers 500 + 300 + 200 = 1000 Wh and needs 10000 Wh, the sum of 6000 and
    // 4000. The 5000 Wh of the zone with its own heater are not part of that sum. December sets
    // the central need to 0 to test the division.
    const XmlNode sezione = aiuti::daTesto(
        QStringLiteral("<Acqua_Calda_Sanitaria><Zone>"
                       "<Zona id=\"Propria\"><ScaldaAcqua>True</ScaldaAcqua>%1%2%3</Zona>"
                       "<Zona id=\"C1\"><ScaldaAcqua>False</ScaldaAcqua>%4</Zona>"
                       "<Zona id=\"C2\"><ScaldaAcqua>False</ScaldaAcqua>%5</Zona>"
                       "</Zone><Impianto_Centralizzato>%6%7%8%9</Impianto_Centralizzato></Acqua_Calda_Sanitaria>")
            .arg(aiuti::serie(QStringLiteral("Qhw"), QStringLiteral("5000")), aiuti::serie(QStringLiteral("QrhWd"), QStringLiteral("1200")),
                 aiuti::serie(QStringLiteral("QrhWs"), QStringLiteral("300")),
                 aiuti::serie(QStringLiteral("Qhw"), QStringLiteral("6000 6000 6000 6000 6000 6000 6000 6000 6000 6000 6000 0")),
                 aiuti::serie(QStringLiteral("Qhw"), QStringLiteral("4000")),
                 aiuti::serie(QStringLiteral("Qhw"), QStringLiteral("10000 10000 10000 10000 10000 10000 10000 10000 10000 10000 10000 0")),
                 aiuti::serie(QStringLiteral("QrhWd"), QStringLiteral("500")), aiuti::serie(QStringLiteral("QrhWs"), QStringLiteral("300")),
                 aiuti::serie(QStringLiteral("Qauxdlrh"), QStringLiteral("200"))));
    const XmlNode radice = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    ASSERT_TRUE(CalcolaRecuperoPerditeAcs(sezione, radice));
    const XmlNode r = radice.GetChildWithTag(QStringLiteral("Recupero_Da_Perdite_ACS"));
    ASSERT_EQ(r.GetNumChildren(), 3);
    // 1200 + 300 = 1500 Wh, from the zone's own distribution and storage.
    EXPECT_EQ(mese(r.GetChild(0), QStringLiteral("Qwlrh"), 1), QStringLiteral("1500"));
    // 6000 / 10000 of 1000 Wh is 600, and the other zone gets the remaining 400.
    EXPECT_EQ(mese(r.GetChild(1), QStringLiteral("Qwlrh"), 1), QStringLiteral("600"));
    EXPECT_EQ(mese(r.GetChild(2), QStringLiteral("Qwlrh"), 1), QStringLiteral("400"));
    EXPECT_EQ(mese(r.GetChild(1), QStringLiteral("Qwlrh"), 12), QStringLiteral("0")); // central need 0

    // Without a central plant the centrally served zones recover nothing; no zones: an empty section.
    const XmlNode senza = aiuti::daTesto(QStringLiteral("<Acqua_Calda_Sanitaria><Zone><Zona id=\"C\"><ScaldaAcqua>False</ScaldaAcqua>%1</Zona></Zone></Acqua_Calda_Sanitaria>")
                                             .arg(aiuti::serie(QStringLiteral("Qhw"), QStringLiteral("100"))));
    const XmlNode radice2 = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    CalcolaRecuperoPerditeAcs(senza, radice2);
    // The zone still gets its Qwlrh series, filled with 0, so a reader of the output finds the
    // node in this case too.
    EXPECT_EQ(mese(TrovaNodo(radice2, QStringLiteral("Recupero_Da_Perdite_ACS"), QStringLiteral("Zona")), QStringLiteral("Qwlrh"), 1),
              QStringLiteral("0"));
    const XmlNode radice3 = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    CalcolaRecuperoPerditeAcs(aiuti::daTesto(QStringLiteral("<Acqua_Calda_Sanitaria><Zone/></Acqua_Calda_Sanitaria>")), radice3);
    EXPECT_EQ(radice3.GetChildWithTag(QStringLiteral("Recupero_Da_Perdite_ACS")).GetNumChildren(), 0);
}
