// How the results' figures are read by whoever prints them: the unit each
// monthly energy series is kept in, and the note a seasonal efficiency above
// 1 carries.

#include "document/nota_rendimenti.h"
#include "document/unita_risultati.h"

#include "xml/xml_node.h"

#include <gtest/gtest.h>

namespace {

XmlNode Risultati(const QString& corpo)
{
    const XmlNode d = XmlNode::NuovoDocumento();
    EXPECT_TRUE(d.LoadXml(QStringLiteral("<Output_11300>") + corpo + QStringLiteral("</Output_11300>")));
    return d;
}

QString Mesi(const char* dodici)
{
    const QStringList v = QString::fromLatin1(dodici).split(u' ');
    const char* nomi[] = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
    QString t;
    for (int i = 0; i < 12; ++i)
        t += QStringLiteral(" %1=\"%2\"").arg(QLatin1String(nomi[i]), v.value(i, QStringLiteral("0")));
    return t;
}

} // namespace

// Each series is summed in its own unit and converted to the one asked for.
TEST(LettureRisultati, SommaAnnuaNellUnitaChiesta)
{
    using namespace mUnitaRisultati;
    const XmlNode d = Risultati(
        QStringLiteral("<Gruppo_Termico><Solare_Termico><QsolOutW%1/></Solare_Termico></Gruppo_Termico>"
                       "<Scambi_Termici><Zone><Zona id=\"A\"><Riscaldamento><Qnd%2/></Riscaldamento></Zona></Zone>"
                       "</Scambi_Termici>"
                       "<Fabbisogno_Energia_Primaria><Qp%3/><Etagn%3/></Fabbisogno_Energia_Primaria>")
            .arg(Mesi("1000000 0 0 0 0 0 934000"), Mesi("36 36"), Mesi("500 500")));
    const XmlNode r = d.GetRoot();
    const XmlNode solare = r.GetChildWithTag(QStringLiteral("Gruppo_Termico")).GetChildWithTag(QStringLiteral("Solare_Termico"))
                               .GetChildWithTag(QStringLiteral("QsolOutW"));
    EXPECT_EQ(PercorsoSerie(solare), QStringLiteral("Gruppo_Termico/Solare_Termico/QsolOutW"));
    EXPECT_EQ(UnitaSerie(solare), Unita::Wh);
    EXPECT_DOUBLE_EQ(SommaAnnua(solare, Unita::kWh), 1934.0);
    EXPECT_DOUBLE_EQ(SommaAnnua(solare, Unita::Wh), 1934000.0);

    // A zone's balance is in MJ, whatever the zone is called: 72 MJ are 20 kWh.
    const XmlNode qnd = r.GetChildWithTag(QStringLiteral("Scambi_Termici")).GetChildWithTag(QStringLiteral("Zone"))
                            .GetChildWithTag(QStringLiteral("Zona")).GetChildWithTag(QStringLiteral("Riscaldamento"))
                            .GetChildWithTag(QStringLiteral("Qnd"));
    EXPECT_EQ(PercorsoSerie(qnd), QStringLiteral("Scambi_Termici/Zone/Zona/Riscaldamento/Qnd"));
    EXPECT_DOUBLE_EQ(SommaAnnua(qnd, Unita::kWh), 20.0);
    const XmlNode primaria = r.GetChildWithTag(QStringLiteral("Fabbisogno_Energia_Primaria"));
    EXPECT_DOUBLE_EQ(SommaAnnua(primaria.GetChildWithTag(QStringLiteral("Qp")), Unita::kWh), 1.0);
    // A ratio has no unit; a missing series sums to 0.
    EXPECT_EQ(UnitaSerie(primaria.GetChildWithTag(QStringLiteral("Etagn"))), std::nullopt);
    EXPECT_DOUBLE_EQ(SommaAnnua(XmlNode(), Unita::kWh), 0.0);
    EXPECT_DOUBLE_EQ(Converti(72.0, Unita::MJ, Unita::kWh), 20.0);
    EXPECT_DOUBLE_EQ(Converti(20.0, Unita::kWh, Unita::MJ), 72.0);
}

// The note goes with a building's seasonal efficiency above 1 only, and says
// why it is above.
TEST(LettureRisultati, NotaDelRendimentoStagionaleOltreUno)
{
    struct Caso
    {
        const char* nome;
        const char* etagms;
        const char* qwlrh; // the recovered hot-water losses of the zone, by month
        const char* attesa; // a part of the note, "" for none
        const char* metodo = "1"; // the heating generator's method code (4: heat pump)
        const char* anche = "";   // a second part of the note
    };
    const Caso casi[] = {
        {"sotto 1", "0.9512", "100 100", ""},
        {"esattamente 1", "1", "100", ""},
        {"con perdite acs recuperate", "1.2377", "0 0 0 0 0 0 0 0 0 0 5 8", "perdite dell'acqua calda sanitaria recuperate"},
        {"senza perdite recuperate (pompa di calore)", "2.31", "", "pompa di calore"},
        {"senza rendimento", "", "100", ""},
        {"pompa di calore con perdite acs recuperate", "1.4", "100", "perdite dell'acqua calda sanitaria recuperate", "4",
         "pompa di calore"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const XmlNode d = Risultati(QStringLiteral("<Energia_Termica_Utile_Effettiva><Zona id=\"A\"><Riscaldamento><Qwlrh%1/>"
                                                   "</Riscaldamento></Zona></Energia_Termica_Utile_Effettiva>"
                                                   "<EP><Edificio><Riscaldamento><Etagms>%2</Etagms></Riscaldamento>"
                                                   "</Edificio></EP><Gruppo_Termico><Riscaldamento><Metodo_calcolo_perdite>"
                                                   "<Codice>%3</Codice></Metodo_calcolo_perdite></Riscaldamento>"
                                                   "</Gruppo_Termico>")
                                        .arg(Mesi(c.qwlrh), QLatin1String(c.etagms), QLatin1String(c.metodo)));
        const QString nota = mNotaRendimenti::NotaRendimentoStagionale(d.GetRoot());
        if (*c.attesa == '\0') {
            EXPECT_EQ(nota, QString());
            continue;
        }
        EXPECT_TRUE(nota.startsWith(QStringLiteral("Nota: il rendimento globale medio stagionale supera il 100 %")))
            << nota.toStdString();
        EXPECT_TRUE(nota.contains(QString::fromUtf8(c.attesa))) << nota.toStdString();
        EXPECT_TRUE(nota.contains(QString::fromUtf8(c.anche))) << nota.toStdString();
    }
}
