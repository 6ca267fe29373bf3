// Solar thermal: irradiation on the collector plane, monthly output, storage
// and distribution losses, and the solar contribution in the generation step.

#include "aiuti_motore.h"
#include "test_impianto_aiuti.h"

#include "engine/generation/generazione.h"
#include "engine/solar/solare_termico.h"
#include "engine/plant/aiuti_impianto.h"
#include "engine/utilita_calcolo.h"

#include "app/messaggi.h"
#include "xml/percorsi_xml.h"

#include <cmath>

using namespace mCalcolo;
using namespace mSolareTermico;
using aiutiImpianto::mese;
using aiutiImpianto::numero;

namespace {

constexpr double pi = 3.14159265358979;

// The stated number is passed apart from the rows, so a test can make the two disagree. Elsewhere
// it has to match the number of rows in the text.
XmlNode ostruzioni(const QString& righe, int numero)
{
    return aiuti::daTesto(QStringLiteral("<Ostruzioni><Numero_Ostruzioni>%1</Numero_Ostruzioni>%2</Ostruzioni>").arg(numero).arg(righe));
}

// The angles are in degrees with south at 0 and east negative. The sun goes behind the obstruction
// at the first azimuth and comes out at the second, so the first is the smaller one.
QString ostruzione(double scomparire, double apparire, double altezza)
{
    return QStringLiteral("<Ostruzione><Azimut_Scomparire>%1</Azimut_Scomparire><Azimut_Apparire>%2</Azimut_Apparire>"
                          "<Altezza>%3</Altezza></Ostruzione>")
        .arg(scomparire)
        .arg(apparire)
        .arg(altezza);
}

} // namespace

// The arguments after the month are diffuse irradiation, beam irradiation, collector azimuth,
// latitude, ground reflectance and tilt. Several cases use 45 for both latitude and tilt, so a
// swap of those two would go unnoticed there.
TEST(SolareIrradiazione, PianoDeiCollettori)
{
    // A null node means that no obstructions are described. The result is an optional, so the star
    // used below is valid only when the routine could compute a value.
    const XmlNode nessuna;
    // Horizontal collectors: the horizontal irradiation plus 0.0051.
    for (int m : {1, 6, 12})
        EXPECT_NEAR(*CalcolaIrradiazioneCollettore(m, 2.0, 3.0, 0.0, 45.0, 0.2, 0.0, nessuna), 5.0051f, 2e-6) << m;
    // South-facing at a tilt equal to the latitude, January: the classical beam ratio.
    const double phi = 45.0 * pi / 180.0;
    // Declination for 17 January: 0.40927971 is 23.45 degrees in radians, and the result is about
    // -20.9 degrees. The sunset hour angle that follows from it is about 67.5 degrees.
    const double delta = 0.40927971 * std::sin(2 * pi * (17 + 284) / 365.0);
    const double ws = std::acos(-std::tan(phi) * std::tan(delta));
    // With the tilt equal to the latitude the collector sees the sun as a horizontal plane on the
    // equator would, which shortens the numerator. The ratio is about 2.76, so a beam of 2.0 on
    // the ground becomes about 5.5 on the collector.
    const double rb = std::cos(delta) * std::sin(ws) / (std::cos(phi) * std::cos(delta) * std::sin(ws) + ws * std::sin(phi) * std::sin(delta));
    // The sky part is 1.6 weighted by the visible half-dome, and the ground part is 0.2 of the
    // total 3.6. With the beam and the constant the sum comes to about 7.0.
    const double atteso = 1.6 * (1 + std::cos(phi)) / 2 + rb * 2.0 + 0.2 * 3.6 * (1 - std::cos(phi)) / 2 + 0.0051;
    EXPECT_NEAR(*CalcolaIrradiazioneCollettore(1, 1.6, 2.0, 0.0, 45.0, 0.2, 45.0, nessuna), atteso, 1e-5);
    // East and west are mirror images.
    EXPECT_NEAR(*CalcolaIrradiazioneCollettore(3, 3.5, 5.0, -90.0, 45.0, 0.2, 90.0, nessuna),
                *CalcolaIrradiazioneCollettore(3, 3.5, 5.0, 90.0, 45.0, 0.2, 90.0, nessuna), 1e-5);
    // A vertical plane facing north in winter sees no beam.
    EXPECT_NEAR(*CalcolaIrradiazioneCollettore(12, 1.4, 1.6, 180.0, 45.0, 0.2, 90.0, nessuna), 1.4 / 2 + 0.2 * 3.0 / 2 + 0.0051, 1e-5);
    // No irradiation at all: the constant alone.
    EXPECT_FLOAT_EQ(*CalcolaIrradiazioneCollettore(1, 0.0, 0.0, 0.0, 45.0, 0.2, 30.0, nessuna), 0.0051f);
}

TEST(SolareIrradiazione, Ostruzioni)
{
    const float libero = *CalcolaIrradiazioneCollettore(1, 1.6, 2.0, 0.0, 45.0, 0.2, 45.0, XmlNode());
    // An obstruction lower than the sun has no effect.
    EXPECT_FLOAT_EQ(*CalcolaIrradiazioneCollettore(1, 1.6, 2.0, 0.0, 45.0, 0.2, 45.0, ostruzioni(ostruzione(-30, 30, 0), 1)), libero);
    // A high obstruction around noon takes part of the beam, not the diffuse part.
    const float noon = *CalcolaIrradiazioneCollettore(1, 1.6, 2.0, 0.0, 45.0, 0.2, 45.0, ostruzioni(ostruzione(-30, 30, 60), 1));
    // This is the sum without any beam, about 1.48. The obstructed result has to stay above it,
    // because the sun still reaches the collector before -30 and after 30 degrees.
    const double diffuso = 1.6 * (1 + std::cos(pi / 4)) / 2 + 0.2 * 3.6 * (1 - std::cos(pi / 4)) / 2 + 0.0051;
    EXPECT_LT(noon, libero);
    EXPECT_GT(noon, diffuso);
    // Two overlapping obstructions shade their union once.
    const float unione = *CalcolaIrradiazioneCollettore(1, 1.6, 2.0, 0.0, 45.0, 0.2, 45.0,
                                                        ostruzioni(ostruzione(-30, 10, 60) + ostruzione(-10, 30, 60), 2));
    // The ranges -30 to 10 and -10 to 30 overlap by 20 degrees. Adding the two losses would count
    // that stretch twice and give less than the single obstruction from -30 to 30.
    EXPECT_NEAR(unione, noon, 1e-5);
    // An obstruction can only take sun away, in every month: one that hides the
    // sun only before sunrise or after sunset (its hidden period falls outside
    // the day), obstructions on both sides of the sunlit period, and all at once.
    struct Caso
    {
        const char* nome;
        QString righe;
        int numero;
    };
    const Caso casi[] = {
        {"prima dell'alba", ostruzione(-170, -150, 60), 1},
        {"dopo il tramonto", ostruzione(150, 170, 60), 1},
        {"all'alba", ostruzione(-140, -110, 60), 1},
        {"ai due lati", ostruzione(-75, -45, 25) + ostruzione(45, 75, 25), 2},
        {"tutte", ostruzione(-170, -150, 60) + ostruzione(150, 170, 60) + ostruzione(-75, -45, 25) + ostruzione(45, 75, 25), 4},
    };
    for (const Caso& c : casi) {
        for (int m = 1; m <= 12; ++m) {
            for (double azimut : {-45.0, 0.0, 30.0}) {
                const float senza = *CalcolaIrradiazioneCollettore(m, 1.6, 2.0, azimut, 38.0, 0.2, 45.0, XmlNode());
                const float con = *CalcolaIrradiazioneCollettore(m, 1.6, 2.0, azimut, 38.0, 0.2, 45.0, ostruzioni(c.righe, c.numero));
                // No tolerance is allowed: the obstructed value may equal the free one, but not
                // exceed it. A hidden period outside the day, if it were taken with the wrong
                // sign, would add beam and fail here.
                EXPECT_LE(con, senza) << c.nome << " mese " << m << " azimut " << azimut;
            }
        }
    }
    // Hidden only at night: nothing changes at all.
    for (int m = 1; m <= 12; ++m)
        EXPECT_FLOAT_EQ(*CalcolaIrradiazioneCollettore(m, 1.6, 2.0, 0.0, 38.0, 0.2, 45.0, ostruzioni(ostruzione(-170, -150, 60) + ostruzione(150, 170, 60), 2)),
                        *CalcolaIrradiazioneCollettore(m, 1.6, 2.0, 0.0, 38.0, 0.2, 45.0, XmlNode()))
            << m;

    // An obstruction count without obstructions: no result.
    EXPECT_FALSE(CalcolaIrradiazioneCollettore(1, 1.6, 2.0, 0.0, 45.0, 0.2, 45.0, ostruzioni(QString(), 2)).has_value());
}

namespace {

// Origin code 1 means that the monthly output is entered by hand, here 100 in the twelve months.
// Use code 3 serves heating and hot water, 1 hot water only, and 4 stands for no plant. The pump
// draws 50 W if present.
QString solareManuale(int utilizzo, bool pompa)
{
    return QStringLiteral("<Solare_Termico><Utilizzo><Codice>%1</Codice></Utilizzo><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati>%2"
                          "<Accumulo_SiNo>False</Accumulo_SiNo><Circolazione_Forzata_Acqua>%3</Circolazione_Forzata_Acqua>"
                          "<Fabbisogno_Ausiliari><Valore>50</Valore></Fabbisogno_Ausiliari></Solare_Termico>")
        .arg(utilizzo)
        .arg(aiuti::serie(QStringLiteral("Qsolout"), QStringLiteral("100")), pompa ? QStringLiteral("True") : QStringLiteral("False"));
}

// The defaults describe a complete plant that can be calculated. The tests copy it and change one
// field at a time, so a different result can be traced to that field.
struct Collettore
{
    int utilizzo = 3;
    double area = 4;
    int origineLoop = 1;
    double usthx = 200;
    bool accumulo = true;
    double vnom = 300;
    bool pompa = true;
};

// Origin code 2 selects the calculation from collector data. The arg calls fill the places in
// rising order, so their sequence must follow the numbering in the text. The tank values are fixed
// and serve the loss tests: 2 W/K, 55 C inside and 20 C around it.
QString solareCalcolato(const Collettore& c)
{
    return QStringLiteral("<Solare_Termico><Utilizzo><Codice>%1</Codice></Utilizzo><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati>"
                          "<Dati_Collettore><Tipologia><Codice>3</Codice></Tipologia><Calcolo_Per><Codice>1</Codice></Calcolo_Per>"
                          "<Superficie>%2</Superficie><Inclinazione>45</Inclinazione><Azimut>0</Azimut></Dati_Collettore>"
                          "<EtaLoop><Origine_Dei_Dati><Codice>%3</Codice></Origine_Dei_Dati><EtaZero>0.78</EtaZero><Usthx>%4</Usthx><Valore>0.8</Valore></EtaLoop>"
                          "<X><ULoop><A1>3.5</A1><A2>0.015</A2></ULoop></X>"
                          "<Y><IAM><Valore>0.95</Valore></IAM><Riflettanza>%5</Riflettanza><Ostruzioni><Numero_Ostruzioni>0</Numero_Ostruzioni></Ostruzioni></Y>"
                          "<Accumulo_SiNo>%6</Accumulo_SiNo><Accumulo_Solare><Vnom>%7</Vnom><Riscaldatore_Ausiliario_SiNo>True</Riscaldatore_Ausiliario_SiNo>"
                          "<Riscaldatore_Ausiliario><Tipo_Integrazione><Codice>2</Codice></Tipo_Integrazione><Vbu>100</Vbu>"
                          "<Tipo_Tubazioni><Codice>2</Codice></Tipo_Tubazioni></Riscaldatore_Ausiliario></Accumulo_Solare>"
                          "<Circolazione_Forzata_Acqua>%8</Circolazione_Forzata_Acqua><Fabbisogno_Ausiliari><Valore>50</Valore></Fabbisogno_Ausiliari>"
                          "<Accumulo><Accumulo_SiNo>True</Accumulo_SiNo><Perdite_Accumulo><Calcolo_KBoll><KBoll>2</KBoll></Calcolo_KBoll>"
                          "<TMedia_Accumulo>55</TMedia_Accumulo><T_Ambiente>20</T_Ambiente></Perdite_Accumulo></Accumulo></Solare_Termico>")
        .arg(c.utilizzo)
        .arg(c.area)
        .arg(c.origineLoop)
        .arg(c.usthx)
        .arg(aiuti::serie(QStringLiteral("Valore"), QStringLiteral("0.2")))
        .arg(c.accumulo ? QStringLiteral("True") : QStringLiteral("False"))
        .arg(c.vnom)
        .arg(c.pompa ? QStringLiteral("True") : QStringLiteral("False"));
}

XmlNode progettoSolare(const QString& solare)
{
    return aiuti::daTesto(QStringLiteral("<dataroot>%1</dataroot>").arg(solare));
}

// Builds the part of a run's results that the solar step reads: the climate of the two-zone
// fixture. It returns a new document at each call, so a test may change or remove the latitude
// without touching another.
XmlNode risultatiClima()
{
    const XmlNode r = aiuti::caricaFixture(QStringLiteral("progetto_due_zone.xml"));
    const XmlNode out = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    const XmlNode clima = out.NewChild(QStringLiteral("Dati_Climatici"));
    // The climate series are children of Valori in the project but sit directly under
    // Dati_Climatici in the results, so they are copied one level up. The latitude is a separate
    // node and is copied on its own.
    for (XmlNode f = TrovaNodo(r, QStringLiteral("Dati_Climatici"), QStringLiteral("Valori")).FirstChild(); f; f = f.NextSibling())
        CopiaNodo(f, clima);
    CopiaNodo(TrovaNodo(r, QStringLiteral("Dati_Climatici"), QStringLiteral("Latitudine_Progetto")), clima);
    return out;
}

// Fills the months from January on and leaves the rest at 0, so serie({100000}) is a load in
// January only. At most twelve values may be given, since the index is not checked. It is not
// aiuti::serie, which builds XML text.
Mensile64 serie(std::initializer_list<double> v)
{
    Mensile64 s{};
    int m = 1;
    for (double x : v)
        s[m++] = x;
    return s;
}

} // namespace

// With a hand-entered output the step only has to split it between the two uses and spread the
// pump energy. The split follows the demand: January has 70 and 30, so the output of 100 divides
// in the same way.
TEST(SolareTermico, Manuale)
{
    const StatoCalcolo stato = aiutiImpianto::statoZonaE();
    const Mensile64 qh = serie({70, 70, 70, 70, 0, 0, 0, 0, 0, 70, 70, 70});
    const Mensile64 qw = serie({30, 30, 30, 30, 30, 30, 0, 30, 30, 30, 30, 30});
    QString errore;
    RisultatoSolare r;
    ASSERT_EQ(CalcolaSolareTermico(stato, progettoSolare(solareManuale(3, true)), XmlNode(), qh, qw, r, errore), EsitoSolare::Calcolato);
    EXPECT_DOUBLE_EQ(r.QsolOutH[1], 70.0);
    EXPECT_DOUBLE_EQ(r.QsolOutW[1], 30.0);
    // June has no heating demand, so the whole 100 goes to hot water although only 30 is needed.
    // The entered output is not cut to the demand here; that is left to the generation step.
    EXPECT_DOUBLE_EQ(r.QsolOutW[6], 100.0);
    // July has no demand: the output is split, not credited whole to both uses.
    EXPECT_DOUBLE_EQ(r.QsolOutH[7] + r.QsolOutW[7], 100.0);
    // With both demands at 0 the shares would be 0 / 0, so equal halves are used.
    EXPECT_DOUBLE_EQ(r.PH[7], 0.5);
    // The pump runs 2000 hours a year for each use, spread by the use's output.
    double auxH = 0, auxW = 0;
    for (int m = 1; m <= 12; ++m) {
        auxH += r.QsolAuxH[m];
        auxW += r.QsolAuxW[m];
    }
    // 50 W x 2000 h is 100 kWh. Each use gets that full amount, so a plant serving both consumes
    // 200 in the year.
    EXPECT_NEAR(auxH, 50 * 2000 / 1000.0, 1e-9);
    EXPECT_NEAR(auxW, 50 * 2000 / 1000.0, 1e-9);

    // Hot water only.
    RisultatoSolare w;
    ASSERT_EQ(CalcolaSolareTermico(stato, progettoSolare(solareManuale(1, false)), XmlNode(), qh, qw, w, errore), EsitoSolare::Calcolato);
    EXPECT_EQ(w.PH[1], 0.0);
    EXPECT_EQ(w.PW[1], 1.0);
    EXPECT_EQ(w.QsolOutW[1], 100.0);
    EXPECT_EQ(w.QsolAuxW[1], 0.0);

    // No plant, an empty section, "Non previsto".
    RisultatoSolare n;
    // A missing section, an empty one and use code 4 all mean that there is no plant, which is an
    // outcome of its own and not an error.
    EXPECT_EQ(CalcolaSolareTermico(stato, progettoSolare(QString()), XmlNode(), qh, qw, n, errore), EsitoSolare::NonPrevisto);
    EXPECT_EQ(CalcolaSolareTermico(stato, progettoSolare(QStringLiteral("<Solare_Termico/>")), XmlNode(), qh, qw, n, errore),
              EsitoSolare::NonPrevisto);
    EXPECT_EQ(CalcolaSolareTermico(stato, progettoSolare(solareManuale(4, false)), XmlNode(), qh, qw, n, errore), EsitoSolare::NonPrevisto);

    // A month left empty, or no months at all, is no output known to be nil:
    // the step refuses it, naming the months, rather than reading 0.
    QString unMeseVuoto = solareManuale(1, false);
    // The replacement works on the literal text that aiuti::serie writes for July. If the
    // attribute name or the quoting changed there, nothing would be replaced, the output would
    // stay complete and the check below would fail.
    unMeseVuoto.replace(QStringLiteral("lug=\"100\""), QStringLiteral("lug=\"\""));
    QString senzaMesi = solareManuale(3, false);
    senzaMesi.remove(aiuti::serie(QStringLiteral("Qsolout"), QStringLiteral("100")));
    const std::pair<QString, const char*> vuoti[] = {{unMeseVuoto, "manca l'energia termica prodotta nel mese di luglio"},
                                                     {senzaMesi, "manca l'energia termica prodotta in tutti i mesi"}};
    for (const auto& [solare, testo] : vuoti) {
        RisultatoSolare v;
        // The message is cleared before the call so that text from the round before cannot satisfy
        // the check.
        errore.clear();
        EXPECT_EQ(CalcolaSolareTermico(stato, progettoSolare(solare), XmlNode(), qh, qw, v, errore), EsitoSolare::Errore) << testo;
        EXPECT_TRUE(errore.contains(QString::fromUtf8(testo))) << aiuti::s(errore);
    }
}

// There is no reference value for the calculated output, so the test checks properties: limits,
// season, growth with collector area, and the inputs that must be refused.
TEST(SolareTermico, Calcolato)
{
    const StatoCalcolo stato = aiutiImpianto::statoZonaE();
    const XmlNode risultati = risultatiClima();
    const Mensile64 qh = serie({1500, 1200, 800, 300, 0, 0, 0, 0, 0, 400, 1000, 1400});
    const Mensile64 qw = serie({250, 230, 250, 240, 250, 240, 250, 250, 240, 250, 240, 250});
    QString errore;
    RisultatoSolare r;
    ASSERT_EQ(CalcolaSolareTermico(stato, progettoSolare(solareCalcolato(Collettore())), risultati, qh, qw, r, errore), EsitoSolare::Calcolato)
        << aiuti::s(errore);
    // Unlike the entered output, the calculated one is limited by the demand in either direction:
    // not negative, and not above the need of its use. The shares add up to 1 even in months
    // without heating.
    for (int m = 1; m <= 12; ++m) {
        EXPECT_GE(r.QsolOutH[m], 0.0);
        EXPECT_LE(r.QsolOutH[m], qh[m]);
        EXPECT_GE(r.QsolOutW[m], 0.0);
        EXPECT_LE(r.QsolOutW[m], qw[m]);
        EXPECT_NEAR(r.PH[m] + r.PW[m], 1.0, 1e-12);
    }
    EXPECT_GT(r.QsolOutW[7], 0.0);
    EXPECT_GT(r.QsolOutW[7], r.QsolOutW[1]); // more sun in summer
    // Heating pump only in the DPR 412 season (15/10 - 15/04).
    EXPECT_EQ(r.QsolAuxH[7], 0.0);
    EXPECT_GT(r.QsolAuxH[10], 0.0);

    // A larger field gives more.
    Collettore grande;
    grande.area = 8;
    RisultatoSolare g;
    ASSERT_EQ(CalcolaSolareTermico(stato, progettoSolare(solareCalcolato(grande)), risultati, qh, qw, g, errore), EsitoSolare::Calcolato);
    EXPECT_GT(g.QsolOutW[4], r.QsolOutW[4]);

    // Hot water only with a pump: 2000 hours over the year.
    Collettore acs;
    acs.utilizzo = 1;
    RisultatoSolare a;
    ASSERT_EQ(CalcolaSolareTermico(stato, progettoSolare(solareCalcolato(acs)), risultati, qh, qw, a, errore), EsitoSolare::Calcolato);
    // The sum holds energy and not hours: 50 W over 2000 h must give 100 kWh. In contrast to
    // heating, hot water has no season, so the pump energy is spread over the year.
    double ore = 0;
    for (int m = 1; m <= 12; ++m)
        ore += a.QsolAuxW[m];
    EXPECT_NEAR(ore, 50 * 2000 / 1000.0, 1e-9);

    // Data that give no contribution stop with a reason.
    Collettore senzaArea;
    senzaArea.area = 0;
    Collettore senzaScambio;
    senzaScambio.usthx = 0;
    Collettore senzaVolume;
    senzaVolume.vnom = 0;
    struct Caso
    {
        Collettore c;
        const char* atteso;
    };
    // A zero in a quantity the method needs would make the output nil or undefined. The step
    // reports it instead, and the message must name the quantity so the user can correct it.
    for (const Caso& c : {Caso{senzaArea, "superficie"}, Caso{senzaScambio, "(U·A)hx"}, Caso{senzaVolume, "volume dell'accumulo"}}) {
        RisultatoSolare e;
        QString testo;
        EXPECT_EQ(CalcolaSolareTermico(stato, progettoSolare(solareCalcolato(c.c)), risultati, qh, qw, e, testo), EsitoSolare::Errore);
        EXPECT_TRUE(testo.contains(QString::fromUtf8(c.atteso))) << aiuti::s(testo);
    }
    // Prospetto C.2 loop efficiency needs no exchanger coefficient.
    Collettore c2 = senzaScambio;
    // The exchanger coefficient is still 0 in this copy, and the same data failed just above with
    // loop origin 1. Only the origin has changed, so the coefficient is required for origin 1 but
    // not for origin 3.
    c2.origineLoop = 3;
    RisultatoSolare e;
    EXPECT_EQ(CalcolaSolareTermico(stato, progettoSolare(solareCalcolato(c2)), risultati, qh, qw, e, errore), EsitoSolare::Calcolato);
    // Without the climate of the run.
    EXPECT_EQ(CalcolaSolareTermico(stato, progettoSolare(solareCalcolato(Collettore())), XmlNode(), qh, qw, e, errore), EsitoSolare::Errore);
}

// The climate of the theoretical Turin location (the second run of the
// Piemonte procedure) comes without a latitude: the collectors of that run are
// at Turin's, 45.4 degrees. Any other climate without one is refused.
TEST(SolareTermico, ClimaDiTorinoSenzaLatitudine)
{
    const Mensile64 qh = serie({1500, 1200, 800, 300, 0, 0, 0, 0, 0, 400, 1000, 1400});
    const Mensile64 qw = serie({250, 230, 250, 240, 250, 240, 250, 250, 240, 250, 240, 250});
    const XmlNode progetto = progettoSolare(solareCalcolato(Collettore()));
    StatoCalcolo stato = aiutiImpianto::statoZonaE();
    const XmlNode aTorino = risultatiClima();
    // The node found is a handle into the document, so setting its text changes aTorino itself.
    // This run with an explicit 45.4 gives the reference for the run without a latitude.
    TrovaNodo(aTorino, QStringLiteral("Dati_Climatici"), QStringLiteral("Latitudine_Progetto")).SetContent(QStringLiteral("45.4"));
    QString errore;
    RisultatoSolare atteso;
    ASSERT_EQ(CalcolaSolareTermico(stato, progetto, aTorino, qh, qw, atteso, errore), EsitoSolare::Calcolato) << aiuti::s(errore);

    const XmlNode senzaLatitudine = risultatiClima();
    senzaLatitudine.GetChildWithTag(QStringLiteral("Dati_Climatici")).RemoveChild(QStringLiteral("Latitudine_Progetto"));
    struct Caso
    {
        const char* nome;
        XmlNode torino; // the results of the Turin run
        EsitoSolare esito;
    };
    // The results passed to the step are the same in the three cases; only DocRisultatiTorino
    // differs. The fixed latitude applies when it is that very document. In the last case a Turin
    // document exists, but it is another one, so the missing latitude is still an error.
    const Caso casi[] = {
        {"the Turin run", senzaLatitudine, EsitoSolare::Calcolato},
        {"the first run", XmlNode(), EsitoSolare::Errore},
        {"the first run beside a Turin run", XmlNode::NuovoDocumento(QStringLiteral("Output_11300")), EsitoSolare::Errore},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        stato.DocRisultatiTorino = c.torino;
        RisultatoSolare r;
        errore.clear();
        ASSERT_EQ(CalcolaSolareTermico(stato, progetto, senzaLatitudine, qh, qw, r, errore), c.esito) << aiuti::s(errore);
        if (c.esito == EsitoSolare::Errore) {
            EXPECT_TRUE(errore.contains(QStringLiteral("latitudine"))) << aiuti::s(errore);
            continue;
        }
        // The comparison is to double precision over the twelve months, so the built-in latitude
        // must be used exactly like a stated 45.4.
        for (int m = 1; m <= 12; ++m) {
            EXPECT_DOUBLE_EQ(r.QsolOutH[m], atteso.QsolOutH[m]) << m;
            EXPECT_DOUBLE_EQ(r.QsolOutW[m], atteso.QsolOutW[m]) << m;
            EXPECT_DOUBLE_EQ(r.QsolAuxH[m], atteso.QsolAuxH[m]) << m;
            EXPECT_DOUBLE_EQ(r.QsolAuxW[m], atteso.QsolAuxW[m]) << m;
        }
    }
}

// The arguments are heating load, hot water load, and then the solar output for the same two uses,
// in Wh. The losses are divided between the solar part and the back-up part of the tank.
TEST(SolareTermico, PerditeAccumuloEDistribuzione)
{
    const StatoCalcolo stato = aiutiImpianto::statoZonaE();
    const XmlNode solare = progettoSolare(solareCalcolato(Collettore())).GetChildWithTag(QStringLiteral("Solare_Termico"));
    // January, hot water only: the tank (2 W/K at 55 in a room at 20, 70 W) loses 70 x 31 x 24 Wh.
    PerditeSolare p;
    CalcolaPerditeSolare(stato, solare, Mensile64{}, serie({100000}), Mensile64{}, serie({40000}), p);
    EXPECT_NEAR(p.QWsolstls[1] + p.QWbustls[1], 52080.0, 1e-6);
    // Solar covers 40000 of a load of 100000, so it bears 0.4 of the tank loss, 20832 Wh, and the
    // back-up part bears the other 31248.
    EXPECT_NEAR(p.QWsolstls[1], 52080.0 * 0.4, 1e-6);
    EXPECT_EQ(p.QHsolstls[1], 0.0);

    // July with a heating load: no heating days, so no heating storage loss.
    PerditeSolare q;
    const Mensile64 carico = serie({0, 0, 0, 0, 0, 0, 1000, 0, 0, 0, 0, 0});
    // Heating has a load and a solar output in July, yet its storage losses stay at 0 because the
    // month has no heating days. Hot water has a load but no solar output, so its loss falls on
    // the back-up part.
    CalcolaPerditeSolare(stato, solare, carico, carico, carico, Mensile64{}, q);
    EXPECT_EQ(q.QHsolstls[7], 0.0);
    EXPECT_EQ(q.QHbustls[7], 0.0);
    EXPECT_GT(q.QWbustls[7], 0.0);

    // Uninsulated pipes to the back-up heater: 5 % of 300 and 100 kWh of solar output.
    PerditeSolare d;
    CalcolaPerditeSolare(stato, solare, serie({500000}), serie({200000}), serie({300000}), serie({100000}), d);
    EXPECT_NEAR(d.QHbudisls[1], 15000.0, 1e-6);
    EXPECT_NEAR(d.QWbudisls[1], 5000.0, 1e-6);
    // Solar output above a use's load: that use's back-up loss is 0.
    PerditeSolare b;
    // Solar gives 2000 for a load of 1000, so the back-up share would be 1 - 2 = -1. It has to
    // stop at 0, or the tank would show a negative loss.
    CalcolaPerditeSolare(stato, solare, serie({1000}), serie({1000}), serie({2000}), Mensile64{}, b);
    EXPECT_EQ(b.QHbustls[1], 0.0);
}

// Checks the solar step from within the generation step, where demands and results are in Wh while
// the entered output of 100 is in kWh. The heating generator is an electric one with a fixed COP
// of 1.
TEST(SolareTermico, NellaGenerazione)
{
    StatoCalcolo stato = aiutiImpianto::statoZonaE();
    const XmlNode radice = aiuti::daTesto(
        QStringLiteral("<Output_11300><Fabbisogno_Termico><Riscaldamento>%1</Riscaldamento><Acqua_Calda_Sanitaria>%2</Acqua_Calda_Sanitaria>"
                       "</Fabbisogno_Termico></Output_11300>")
            .arg(aiuti::serie(QStringLiteral("Qgnout"), QStringLiteral("60000 60000 60000 60000 0 0 0 0 0 60000 60000 60000")),
                 aiuti::serie(QStringLiteral("Qgnout"), QStringLiteral("30000 30000 30000 30000 30000 30000 0 30000 30000 30000 30000 30000"))));
    const XmlNode p = aiuti::daTesto(
        QStringLiteral("<dataroot><Generatore><Combinato>False</Combinato><Generatore_Dedicato_Acs>False</Generatore_Dedicato_Acs>"
                       "<Riscaldamento><Metodo_calcolo_perdite><Codice>4</Codice></Metodo_calcolo_perdite><Pdc_Uni_10348>"
                       "<Tipo_Energia_Utilizzata><Codice>1</Codice></Tipo_Energia_Utilizzata><Tipo_Sorgente_Esterna><Codice>1</Codice></Tipo_Sorgente_Esterna>"
                       "<Cop>1</Cop></Pdc_Uni_10348></Riscaldamento></Generatore>%1</dataroot>")
            .arg(solareManuale(3, true)));
    RegistroMessaggi messaggi;
    QString errore;
    ASSERT_TRUE(CalcolaGenerazione(stato, messaggi, p, radice, errore)) << aiuti::s(errore);
    // The whole list is compared, so the solar notice must appear exactly once and no other
    // warning may come with it.
    EXPECT_EQ(messaggi.Testi(TipoMessaggio::Avviso), QList<QString>({MessaggioSolareNonUfficiale}));
    const XmlNode s = TrovaNodo(radice, QStringLiteral("Gruppo_Termico"), QStringLiteral("Solare_Termico"));
    // January needs 60000 for heating and 30000 for hot water, so heating takes 60 / 90 = 0.66667
    // of the output, which is 66667 of 100000 Wh.
    EXPECT_EQ(mese(s, QStringLiteral("PH"), 1), QStringLiteral("0.66667"));
    EXPECT_EQ(mese(s, QStringLiteral("QsolOutH"), 1), QStringLiteral("66667"));
    // The pump's 100000 Wh are spread by the monthly hot water output: a third of 100 in seven
    // months, 100 in the four without heating demand, and 50 in July, together 683.33. January
    // therefore gets 33.33 / 683.33 of it, about 4878 Wh.
    EXPECT_EQ(mese(s, QStringLiteral("QsolAuxW"), 1), TestoIntero(50.0 * 2000 * (100.0 / 3 / (100.0 / 3 * 7 + 100 * 4 + 50)))); // Wh
    // July has no demand in either series, so the output is halved between the uses, as with the
    // direct call.
    EXPECT_EQ(mese(s, QStringLiteral("QsolOutW"), 7), QStringLiteral("50000"));
    // Solar output above the demand: the generator's demand is 0, never negative.
    const XmlNode r = TrovaNodo(radice, QStringLiteral("Gruppo_Termico"), QStringLiteral("Riscaldamento"));
    EXPECT_EQ(r.GetChildContent(QStringLiteral("Combinato")), QStringLiteral("False"));
    // The need of 60000 less the solar 66667 would be -6667, so it is held at 0.
    EXPECT_EQ(mese(r, QStringLiteral("Qgnout"), 1), QStringLiteral("0"));
}
