#include "components/physics/calcolo_13786.h"
#include "components/physics/numero_complesso.h"
#include "components/physics/stratigrafia.h"

#include "app/numeri.h"
#include "document/percorsi_xml.h"

#include <gtest/gtest.h>

using namespace mAllineamentoStrutture;

namespace {

StratoStratigrafia Strato(double d, float lambda, float rho, float c, bool intonaco = false, QString codice = {})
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
    dati.Strati.push_back(Strato(0.30, 0.8f, 1800.0f, 1000.0f));
    RisultatiStratigrafia r;
    const XmlNode doc = XmlNode::NuovoDocumento();
    QString err;
    ASSERT_TRUE(CalcolaCaratteristicheDinamiche(dati, r, {}, doc, &err)) << err.toStdString();
    EXPECT_FLOAT_EQ(r.TrasmittanzaPeriodica, 0.4761f);
    EXPECT_FLOAT_EQ(r.FattoreAttenuazione, 0.2595f);
    EXPECT_FLOAT_EQ(r.Sfasamento, -9.94f);
    EXPECT_FLOAT_EQ(r.CapacitaTermicaInterna, 71.8191f);
    EXPECT_FLOAT_EQ(r.CapacitaTermicaEsterna, 113.1017f);
    EXPECT_FLOAT_EQ(r.Trasmittanza, 1.835f);
    EXPECT_FLOAT_EQ(r.SommaResistenze, 0.375f);

    const XmlNode out = doc.GetChildWithTag("Output");
    ASSERT_FALSE(out.isNull());
    struct Caso { const char* gruppo; const char* tag; double modulo; double sfasamento; };
    const Caso casi[] = {
        {"Transfer_Matrix", "Z11", 9.9903, 11.21},  {"Transfer_Matrix", "Z21", 76.9474, 1.35},
        {"Transfer_Matrix", "Z12", 2.1006, -2.06},  {"Transfer_Matrix", "Z22", 16.2774, -11.92},
        {"Admittance", "Internal", 4.756, 1.2742},  {"Admittance", "External", 7.749, 2.15},
    };
    for (const Caso& c : casi) {
        const XmlNode e = mCalcolo::TrovaNodo(out, QString(c.gruppo), QString(c.tag));
        EXPECT_DOUBLE_EQ(Attr(e, "Modulus"), c.modulo) << c.tag;
        EXPECT_DOUBLE_EQ(Attr(e, "TimeShift"), c.sfasamento) << c.tag;
    }
    EXPECT_EQ(out.GetChildContent("U-Value"), "1.8349");
    EXPECT_EQ(out.GetChildContent("Period"), "24");
    EXPECT_EQ(mCalcolo::LeggiContenuto(out, QString("Periodic_Thermal_Transmittance"), QString("TimeShift")), "-9.94");
}
