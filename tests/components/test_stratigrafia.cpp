/*
 * Checks the periodic thermal figures of layered walls, and the masses, resistances and vapour
 * factors that go with them, against values worked by hand. Many tests fill a DatiStratigrafia
 * with surface resistances and layers, internal side first, and pass it to
 * CalcolaCaratteristicheDinamiche, which writes its inputs and an Output node into an exchange
 * document and fills RisultatiStratigrafia. Others build that document themselves and call
 * m13786::CalcolaMatriceTrasferimento, or go in through the editor's text fields. An XmlNode acts
 * as a handle: a const doc is still filled by the call, so the tests read the outcome from the
 * same variable.
 */
#include "components/calcolo_componente.h"
#include "components/physics/calcolo_13786.h"
#include "components/physics/numero_complesso.h"
#include "components/physics/stratigrafia.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "xml/percorsi_xml.h"
#include "test_comuni.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

using namespace mAllineamentoStrutture;

namespace {

// Thickness comes first, in metres, then conductivity, density and specific heat. The last three
// are neighbouring floats, so a swapped pair still compiles and only shows up as wrong figures.
StratoStratigrafia StratoStratigrafico(double d, float lambda, float rho, float c, bool intonaco = false, QString codice = {})
{
    StratoStratigrafia s;
    s.CodiceMateriale = codice;
    s.Spessore = d;
    s.Conduttivita = lambda;
    s.Densita = rho;
    s.CapacitaTermica = c;
    s.Intonaco = intonaco;
    return s;
}

double Attr(const XmlNode& n, const QString& a)
{
    return mGlobal::ValoreIniziale(n.GetAttrValue(a));
}

} // namespace

TEST(Stratigrafia, MuroMonostratoCaratteristicheDinamiche)
{
    DatiStratigrafia dati;
    dati.Rsi = 0.13f;
    dati.Rse = 0.04f;
    dati.Strati.push_back(StratoStratigrafico(0.30, 0.8f, 1800.0f, 1000.0f));
    RisultatiStratigrafia r;
    const XmlNode doc = XmlNode::NuovoDocumento();
    QString err;
    ASSERT_TRUE(CalcolaCaratteristicheDinamiche(dati, r, {}, doc, &err)) << err.toStdString();
    // The periodic transmittance is 1/|Z12|: 1/2.1006 = 0.4761. The attenuation factor is its
    // ratio to the steady transmittance, 0.4761/1.8349 = 0.2595.
    EXPECT_FLOAT_EQ(r.TrasmittanzaPeriodica, 0.4761f);
    EXPECT_FLOAT_EQ(r.FattoreAttenuazione, 0.2595f);
    // Z12 is shifted by -2.06 h. Taking -1/Z12 turns that into 12 + 2.06 = 14.06 h, which less a
    // full day is -9.94: a negative shift is a lag.
    EXPECT_FLOAT_EQ(r.Sfasamento, -9.94f);
    EXPECT_FLOAT_EQ(r.CapacitaTermicaInterna, 71.8191f);
    EXPECT_FLOAT_EQ(r.CapacitaTermicaEsterna, 113.1017f);
    // 1/(0.13 + 0.375 + 0.04) = 1.8349, held here to three decimals while the document's U-Value
    // keeps four.
    EXPECT_FLOAT_EQ(r.Trasmittanza, 1.835f);
    // The layer alone, 0.30/0.8, without the surface resistances.
    EXPECT_FLOAT_EQ(r.SommaResistenze, 0.375f);

    const XmlNode out = doc.GetChildWithTag("Output");
    ASSERT_FALSE(out.isNull());
    struct Caso { const char* gruppo; const char* tag; double modulo; double sfasamento; };
    // The admittances follow from the same matrix: |Z11|/|Z12| = 9.9903/2.1006 = 4.756 inside and
    // |Z22|/|Z12| = 16.2774/2.1006 = 7.749 outside.
    const Caso casi[] = {
        {"Transfer_Matrix", "Z11", 9.9903, 11.21},  {"Transfer_Matrix", "Z21", 76.9474, 1.35},
        {"Transfer_Matrix", "Z12", 2.1006, -2.06},  {"Transfer_Matrix", "Z22", 16.2774, -11.92},
        {"Admittance", "Internal", 4.756, 1.2742},  {"Admittance", "External", 7.749, 2.15},
    };
    for (const Caso& c : casi) {
        const XmlNode e = mCalcolo::TrovaNodo(out, QString(c.gruppo), QString(c.tag));
        // Near-exact equality works because the document holds rounded decimals, which parse to
        // the same double as the literals in the table.
        EXPECT_DOUBLE_EQ(Attr(e, "Modulus"), c.modulo) << c.tag;
        EXPECT_DOUBLE_EQ(Attr(e, "TimeShift"), c.sfasamento) << c.tag;
    }
    EXPECT_EQ(out.GetChildContent("U-Value"), "1.8349");
    EXPECT_EQ(out.GetChildContent("Period"), "24");
    EXPECT_EQ(mCalcolo::LeggiContenuto(out, QString("Periodic_Thermal_Transmittance"), QString("TimeShift")), "-9.94");
}

// The time shift a wall keeps is the lag of the inner heat flux behind the
// outdoor temperature, worked out here from the one layer's transfer matrix
// between its surface resistances: for a wall of 30 cm and for one so heavy
// that the lag passes half a day (where the phase alone reads as a lead).
TEST(Stratigrafia, SfasamentoComeRitardoDelFlusso)
{
    using Complesso = std::complex<double>;
    const double pi = std::acos(-1.0);
    const double periodo = 86400.0, lambda = 0.8, rho = 1800.0, c = 1000.0;
    for (const double spessore : {0.30, 0.46}) {
        SCOPED_TRACE(spessore);
        // Penetration depth of the daily wave, about 0.11 m for this material. The real part of k
        // is then about 2.7 at 30 cm and 4.2 at 46 cm.
        const double delta = std::sqrt(lambda * periodo / (pi * rho * c));
        const Complesso k = Complesso(1.0, 1.0) * (spessore / delta);
        const Complesso z11 = std::cosh(k);
        const Complesso z12 = -delta / (2.0 * lambda) * Complesso(1.0, -1.0) * std::sinh(k);
        const Complesso z21 = -lambda / delta * Complesso(1.0, 1.0) * std::sinh(k);
        // External resistance, layer, internal resistance: [1 -R; 0 1] each.
        const double rse = 0.04, rsi = 0.13;
        // The product runs from the external side inwards, and matrices do not commute, so the
        // order must stay. Z12 sits in the first row, so the second row of the product is never
        // needed.
        const Complesso a12 = z12 - rse * z11;          // [1 -Rse] x layer, first row
        const Complesso a11 = z11 - rse * z21;
        const Complesso z12Parete = -rsi * a11 + a12;   // times [1 -Rsi; 0 1]
        const Complesso y12 = -1.0 / z12Parete;
        // A flux that follows the temperature has a negative phase, hence the minus sign; a full
        // turn of 2 pi is 24 hours.
        double ritardo = -std::arg(y12) * periodo / (2.0 * pi) / 3600.0;
        // The argument lies between -pi and pi, so the hours lie between -12 and 12. A lag of 15 h
        // would read as -9, and adding 24 restores it.
        if (ritardo < 0)
            ritardo += 24.0;

        // The editor's results grid, row 11, after the layer is calculated.
        QList<StratoMostrato> strati(1);
        // The editor's entry takes and returns local text, so the inputs are written and the
        // results read back with the local number functions.
        strati[0].Spessore = mGlobal::TestoNumeroLocale(spessore);
        strati[0].Conduttivita = mGlobal::TestoNumeroLocale(lambda);
        strati[0].MassaVolumica = mGlobal::TestoNumeroLocale(rho);
        strati[0].CapacitaTermica = mGlobal::TestoNumeroLocale(c);
        const mCalcoloComponente::EsitoOpaco e = mCalcoloComponente::CalcolaOpacoDaStrati(strati, mGlobal::TestoNumeroLocale(rsi), mGlobal::TestoNumeroLocale(rse),
                                                  ArchiviMateriali());
        // Stops the test here if the grid is shorter, since rows 9 and 11 are indexed below.
        ASSERT_EQ(e.Risultati.size(), 12);
        // The tolerance is just over half a unit of the second decimal, and the one below just
        // over half a unit of the third, which leaves room for rounded grid figures.
        EXPECT_NEAR(mGlobalFunctions::LeggiNumeroLocale(e.Risultati[11]), ritardo, 0.006) << e.Risultati[11].toStdString();
        EXPECT_NEAR(mGlobalFunctions::LeggiNumeroLocale(e.Risultati[9]), std::abs(y12), 0.0006);
        // A lag above 12 h can only come from the branch that adds 24, so this shows that the
        // heavy wall really exercises it.
        if (spessore > 0.4)
            EXPECT_GT(ritardo, 12.0);
    }
}

TEST(Stratigrafia, SenzaStratiSoloResistenzeSuperficiali)
{
    const XmlNode doc = XmlNode::NuovoDocumento();
    doc.NewChild("Period", "24");
    const XmlNode layers = doc.NewChild("Layers");
    // Internal surface first, then external, the same order in which the entry function writes
    // them.
    for (const char* r : {"0.13", "0.04"}) {
        const XmlNode l = layers.NewChild("Layer");
        // Type 1 is a layer given by its resistance alone; a layer of material is written as type
        // 2 with its density, conductivity, heat capacity and thickness.
        l.NewChild("Type", "1");
        l.NewChild("Thermal_resistance", r);
    }
    ASSERT_TRUE(m13786::CalcolaMatriceTrasferimento(doc));
    const XmlNode out = doc.GetChildWithTag("Output");
    // Pure resistances store no heat, so both capacities are 0 and the periodic transmittance
    // equals the steady one: 1/(0.13 + 0.04) = 5.8824, with a decrement factor of 1.
    EXPECT_EQ(mCalcolo::LeggiContenuto(out, QString("HeatCapacity"), QString("Internal")), "0");
    EXPECT_EQ(mCalcolo::LeggiContenuto(out, QString("HeatCapacity"), QString("External")), "0");
    EXPECT_EQ(out.GetChildContent("U-Value"), "5.8824");
    const QString ptt("Periodic_Thermal_Transmittance");
    EXPECT_EQ(mCalcolo::LeggiContenuto(out, ptt, QString("Value")), "5.8824");
    EXPECT_EQ(mCalcolo::LeggiContenuto(out, ptt, QString("DecrementFactor")), "1");
    // The flux is in phase with the temperature, but the shift is reported as a whole period back,
    // -24, and not as 0.
    EXPECT_EQ(mCalcolo::LeggiContenuto(out, ptt, QString("TimeShift")), "-24");

    // The same through the entry: a component without layers.
    DatiStratigrafia dati;
    dati.Rsi = 0.13f;
    dati.Rse = 0.04f;
    RisultatiStratigrafia r;
    ASSERT_TRUE(CalcolaCaratteristicheDinamiche(dati, r, {}, XmlNode::NuovoDocumento()));
    EXPECT_FLOAT_EQ(r.TrasmittanzaPeriodica, 5.8824f);
    EXPECT_FLOAT_EQ(r.Trasmittanza, 5.882f);
    // No layers means a mass of 0; -1 is kept for a mass that cannot be worked out.
    EXPECT_EQ(r.MassaSuperficiale, 0.0f);
}

TEST(Stratigrafia, DocumentoDiScambio)
{
    DatiStratigrafia dati;
    dati.Rsi = 0.13f;
    dati.Rse = 0.04f;
    dati.Strati.push_back(StratoStratigrafico(0.30, 0.8f, 1800.0f, 1000.0f));
    RisultatiStratigrafia r;
    // Starts from a document with another root tag and a leftover child, to show that the
    // calculation renames the root and clears old content before writing.
    const XmlNode doc = XmlNode::NuovoDocumento("vecchio");
    doc.NewChild("Avanzo", "da un calcolo precedente");
    ASSERT_TRUE(CalcolaCaratteristicheDinamiche(dati, r, {}, doc));
    EXPECT_EQ(doc.GetTag(), "dataroot");
    EXPECT_TRUE(doc.GetChildWithTag("Avanzo").isNull());
    EXPECT_EQ(doc.GetChildContent("Period"), "24");
    const XmlNode layers = doc.GetChildWithTag("Layers");
    // Internal surface, the one layer, external surface. The assert protects the positional reads
    // that follow.
    ASSERT_EQ(layers.GetNumChildren(), 3);
    const XmlNode muro = layers.GetChild(1);
    // Both the order of the children and their exact text are fixed: 0.30 is written as 0.3, and a
    // layer of material keeps an empty Thermal_resistance element.
    const char* attesi[][2] = {{"Type", "2"},   {"Density", "1800"}, {"Thermal_conductivity", "0.8"},
                               {"Specific_heat_capacity", "1000"}, {"Thickness", "0.3"}, {"Thermal_resistance", ""}};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(muro.GetChild(k).GetTag(), attesi[k][0]);
        EXPECT_EQ(muro.GetChild(k).GetContent(), attesi[k][1]);
    }
    EXPECT_EQ(layers.GetChild(0).GetChildContent("Thermal_resistance"), "0.13");
    EXPECT_EQ(layers.GetChild(0).GetChildContent("Density"), "");
    EXPECT_EQ(layers.GetChild(2).GetChildContent("Thermal_resistance"), "0.04");
    // The results are appended after the inputs, so Output is the last child.
    EXPECT_EQ(doc.GetChild(doc.GetNumChildren() - 1).GetTag(), "Output");
}

TEST(Stratigrafia, CalcoloDinamicoImpossibileAzzeraERiferisce)
{
    struct Caso { const char* nome; StratoStratigrafia strato; };
    // The third wall overflows: its penetration depth is about 0.083 m, so cosh and sinh get an
    // argument near 6000, while a double gives out at about 710.
    const Caso casi[] = {
        {"conduttivita nulla", StratoStratigrafico(0.1, 0.0f, 1000.0f, 1000.0f)},
        {"densita nulla", StratoStratigrafico(0.1, 0.5f, 0.0f, 1000.0f)},
        {"troppo spesso", StratoStratigrafico(500.0, 0.5f, 2000.0f, 1000.0f)},
    };
    for (const Caso& c : casi) {
        DatiStratigrafia dati;
        dati.Rsi = 0.13f;
        dati.Rse = 0.04f;
        dati.Strati.push_back(c.strato);
        RisultatiStratigrafia r;
        // Values that no failed run should leave behind: a 0 afterwards proves that the function
        // cleared the field and did not merely leave it alone.
        r.TrasmittanzaPeriodica = 9.0f;
        r.Sfasamento = 9.0f;
        r.CapacitaTermicaInterna = 9.0f;
        const XmlNode doc = XmlNode::NuovoDocumento();
        QString err;
        EXPECT_FALSE(CalcolaCaratteristicheDinamiche(dati, r, {}, doc, &err)) << c.nome;
        EXPECT_FALSE(err.isEmpty()) << c.nome;
        EXPECT_EQ(r.TrasmittanzaPeriodica, 0.0f) << c.nome;
        EXPECT_EQ(r.Sfasamento, 0.0f) << c.nome;
        EXPECT_EQ(r.CapacitaTermicaInterna, 0.0f) << c.nome;
        // A failed run leaves no Output node, so a reader of the document cannot take partial
        // results for good ones.
        EXPECT_TRUE(doc.GetChildWithTag("Output").isNull()) << c.nome;
    }
    // A period of 0 and a document without layers fail too.
    const XmlNode doc = XmlNode::NuovoDocumento();
    doc.NewChild("Period", "0");
    doc.NewChild("Layers");
    EXPECT_FALSE(m13786::CalcolaMatriceTrasferimento(doc));
    EXPECT_FALSE(m13786::CalcolaMatriceTrasferimento(XmlNode::NuovoDocumento()));
}

// A wall with a resistance but too thick for the periodic figures says so,
// never that it has no thermal resistance.
TEST(Stratigrafia, MuroTroppoSpessoNonSenzaResistenza)
{
    // Counts the refusals, because a loop in which every wall was calculated would otherwise pass
    // without testing any message.
    int rifiutati = 0;
    // With a penetration depth of about 0.083 m, the arguments of cosh are near 362, 603 and 965.
    // The last is beyond the range of a double, so at least one wall is refused.
    for (double spessore : {30.0, 50.0, 80.0}) {
        DatiStratigrafia dati;
        dati.Rsi = 0.13f;
        dati.Rse = 0.04f;
        dati.Strati.push_back(StratoStratigrafico(spessore, 0.5f, 2000.0f, 1000.0f));
        RisultatiStratigrafia r;
        QString err;
        const XmlNode doc = XmlNode::NuovoDocumento();
        if (CalcolaCaratteristicheDinamiche(dati, r, {}, doc, &err))
            continue; // still within the calculation's reach
        EXPECT_FALSE(err.contains(QStringLiteral("non ha resistenza termica"))) << spessore << " " << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("troppo spess"))) << spessore << " " << err.toStdString();
        ++rifiutati;
    }
    EXPECT_GE(rifiutati, 1);
}

TEST(Stratigrafia, StratoDiSpessoreNulloNonCambiaLaDinamica)
{
    DatiStratigrafia dati;
    dati.Rsi = 0.13f;
    dati.Rse = 0.04f;
    dati.Strati.push_back(StratoStratigrafico(0.30, 0.8f, 1800.0f, 1000.0f));
    RisultatiStratigrafia senza;
    ASSERT_TRUE(CalcolaCaratteristicheDinamiche(dati, senza, {}, XmlNode::NuovoDocumento()));
    dati.Strati.push_back(StratoStratigrafico(0.0, 0.5f, 1000.0f, 1000.0f));
    RisultatiStratigrafia con;
    ASSERT_TRUE(CalcolaCaratteristicheDinamiche(dati, con, {}, XmlNode::NuovoDocumento()));
    // Exact equality is meant: at thickness 0 cosh is 1 and sinh is 0, so the layer's matrix is
    // the identity.
    EXPECT_EQ(con.TrasmittanzaPeriodica, senza.TrasmittanzaPeriodica);
    EXPECT_EQ(con.Sfasamento, senza.Sfasamento);
    // The call succeeds, yet both masses are -1: the return value speaks for the dynamic figures,
    // and a layer without thickness makes the masses unavailable.
    EXPECT_EQ(con.MassaSuperficiale, -1.0f);
    EXPECT_EQ(con.MassaFrontale, -1.0f);
}

TEST(Stratigrafia, MasseDelMuroAQuattroStrati)
{
    // Plaster, insulation, brick, plaster (internal side first); the
    // insulating flag comes from the archives.
    DatiStratigrafia dati;
    dati.Rsi = 0.13f;
    dati.Rse = 0.04f;
    dati.Strati = {StratoStratigrafico(0.015, 0.7f, 1400.0f, 1000.0f, true, "INTONACO"),
                   StratoStratigrafico(0.10, 0.04f, 30.0f, 1450.0f, false, "EPS"),
                   StratoStratigrafico(0.25, 0.5f, 800.0f, 840.0f, false, "LATERIZIO"),
                   StratoStratigrafico(0.015, 0.9f, 1800.0f, 1000.0f, true, "NONESISTE")};
    RisultatiStratigrafia r;
    // The return value is left aside because only the masses and the total thickness are under
    // test.
    CalcolaCaratteristicheDinamiche(dati, r, ArchiviDiProva(), XmlNode::NuovoDocumento());
    // Both plasters are left out: 0.10 x 30 + 0.25 x 800 = 203.
    EXPECT_NEAR(r.MassaSuperficiale, 203.0f, 1e-3);
    // Counted from the inside up to the insulation, plaster included: 0.015 x 1400 = 21.
    EXPECT_NEAR(r.MassaFrontale, 21.0f, 1e-3);
    // Everything counts here: 21 + 3 + 200 + 27 = 251.
    EXPECT_NEAR(r.MassaTotale, 251.0f, 1e-3);
    EXPECT_NEAR(r.SpessoreTotale, 0.38, 1e-6);
}

TEST(Stratigrafia, MasseCasiLimite)
{
    // Each VoceMassa lists conductivity, thickness, density, plaster flag and insulation flag.
    struct Caso { const char* nome; std::vector<VoceMassa> voci; float superficiale, frontale; };
    // The frontal mass stops at half the total thickness or at an insulating layer, whichever
    // comes first. With 0.4 m in all, a middle layer of conductivity 0.05 is counted, 100 + 10 =
    // 110, while 0.0499 stops at 100. Insulation in the innermost place does not stop the count:
    // 0.2 x 30 = 6. Plaster is dropped from the surface mass only, and a density of 0 makes both
    // masses -1.
    const Caso casi[] = {
        {"nessuno strato", {}, 0.0f, 0.0f},
        {"uno strato", {{0.5f, 0.2, 1000.0f, false, false}}, 200.0f, 100.0f},
        {"uno strato di intonaco", {{0.5f, 0.2, 1000.0f, true, false}}, 0.0f, 100.0f},
        {"isolante interno spesso", {{0.035f, 0.3, 30.0f, false, true}, {0.5f, 0.1, 1000.0f, false, false}}, 109.0f, 6.0f},
        {"conduttivita 0.05 non ferma", {{0.5f, 0.1, 1000.0f, false, false}, {0.05f, 0.1, 100.0f, false, false}, {0.5f, 0.2, 1000.0f, false, false}}, 310.0f, 110.0f},
        {"conduttivita 0.0499 ferma", {{0.5f, 0.1, 1000.0f, false, false}, {0.0499f, 0.1, 100.0f, false, false}, {0.5f, 0.2, 1000.0f, false, false}}, 310.0f, 100.0f},
        {"densita nulla", {{0.5f, 0.1, 1000.0f, false, false}, {0.5f, 0.1, 0.0f, false, false}}, -1.0f, -1.0f},
    };
    for (const Caso& c : casi) {
        EXPECT_NEAR(CalcolaMassaSuperficiale(c.voci), c.superficiale, 1e-3) << c.nome;
        EXPECT_NEAR(CalcolaMassaFrontale(c.voci), c.frontale, 1e-3) << c.nome;
    }
}

TEST(Stratigrafia, ResistenzaDelloStrato)
{
    EXPECT_FLOAT_EQ(CalcolaResistenzaStrato(0.5f, 5.0f, 0.1), 0.2f);
    // Without a conductance the resistance is thickness over conductivity, 0.3/0.8 = 0.375; with
    // neither given the result is 0 and not a division by zero.
    EXPECT_FLOAT_EQ(CalcolaResistenzaStrato(0.8f, 0.0f, 0.3), 0.375f);
    EXPECT_EQ(CalcolaResistenzaStrato(0.0f, 0.0f, 0.3), 0.0f);
}

TEST(Stratigrafia, FattoreDiResistenzaAlVapore)
{
    EXPECT_EQ(CalcolaMu(187.52f), 1.0f);
    // 187.52/0.5 is 375.04 and comes back as 375; a permeability of 0 gives 0 instead of dividing.
    EXPECT_EQ(CalcolaMu(0.5f), 375.0f);
    EXPECT_EQ(CalcolaMu(0.0f), 0.0f);

    const ArchiviMateriali archivi = ArchiviDiProva();
    const XmlNode eps = mAllineamentoStrutture::CercaMateriale("EPS", archivi);
    ASSERT_FALSE(eps.isNull());
    double mu = 12.0;
    // A mu already set wins over the archive; only a mu of 0 is filled in, through the reference
    // as well as the return value.
    EXPECT_EQ(LeggiMuMateriale(eps, mu), 12.0f);
    EXPECT_EQ(mu, 12.0);
    mu = 0.0;
    EXPECT_EQ(LeggiMuMateriale(eps, mu), 10.0f);
    EXPECT_EQ(mu, 10.0);
    // A material without permeability leaves mu alone.
    mu = 0.0;
    EXPECT_EQ(LeggiMuMateriale(mAllineamentoStrutture::CercaMateriale("INTONACO", archivi), mu), 0.0f);
}

TEST(Stratigrafia, CercaMaterialeNeiDueArchivi)
{
    const ArchiviMateriali archivi = ArchiviDiProva();
    EXPECT_FALSE(mAllineamentoStrutture::CercaMateriale("EPS", archivi).isNull());
    EXPECT_FALSE(mAllineamentoStrutture::CercaMateriale("LATERIZIO", archivi).isNull());
    // The code must match exactly: case counts, an asterisk is an ordinary character, and an empty
    // code finds nothing.
    EXPECT_TRUE(mAllineamentoStrutture::CercaMateriale("eps", archivi).isNull());
    EXPECT_TRUE(mAllineamentoStrutture::CercaMateriale("E*", archivi).isNull());
    EXPECT_TRUE(mAllineamentoStrutture::CercaMateriale("", archivi).isNull());
}

TEST(Stratigrafia, ComponenteSenzaResistenzaRiferisceLaDivisionePerZero)
{
    // Only a zero surface resistance: Z12 is 0 and no admittance exists. The
    // calculation reports it instead of stopping on a message box.
    const XmlNode doc = XmlNode::NuovoDocumento();
    doc.NewChild("Period", "24");
    const XmlNode l = doc.NewChild("Layers").NewChild("Layer");
    l.NewChild("Type", "1");
    l.NewChild("Thermal_resistance", "0");
    QString err;
    EXPECT_FALSE(m13786::CalcolaMatriceTrasferimento(doc, &err));
    // The text raised by the complex division must reach the caller's err.
    EXPECT_TRUE(err.contains("Division by zero error. [ComplexNumber Class]")) << err.toStdString();
    EXPECT_TRUE(doc.GetChildWithTag("Output").isNull());
}
