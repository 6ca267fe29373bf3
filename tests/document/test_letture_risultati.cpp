// How the results' figures are read by whoever prints them: the unit each
// monthly energy series is kept in, and the note a seasonal efficiency above
// 1 carries.

#include "document/nota_rendimenti.h"
#include "document/unita_risultati.h"

#include "app/testi_numerici.h"

#include "xml/xml_node.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

// The note goes with a building's seasonal efficiency above 1 only, and names
// each cause the results hold, the weightiest first, with the heat it brings
// in the year: the
// recovered hot-water losses (Wh by month), the condensing recovery (the
// generator's yearly losses below zero; a combined generator's by the heating
// share of each month), the collectors' heat for heating, a heat pump. The
// figures are the series' sums worked out here by hand.
TEST(LettureRisultati, NotaDelRendimentoStagionaleOltreUno)
{
    struct Caso
    {
        const char* nome;
        const char* etagms;
        const char* qwlrh;  // the recovered hot-water losses of the zone, by month [Wh]
        const char* qgnlt = "";   // the heating generator's losses, by month [Wh]; "" for none
        const char* ph = "";      // a combined generator's heating share, by month; "" for none
        const char* solare = "";  // the collectors' heat for heating, by month [Wh]; "" for none
        const char* metodo = "1"; // the heating generator's method code (4: heat pump)
        std::vector<const char*> nominate = {}; // parts of the note, in this order
        std::vector<const char*> assenti = {};  // parts it must not hold
    };
    const char* acs = "perdite dell'acqua calda sanitaria recuperate per il riscaldamento";
    const char* condensazione = "recupera il calore latente dei fumi";
    const char* solare = "collettori solari termici";
    const char* pompa = "pompa di calore";
    const char* generica = "fonti rinnovabili";
    const Caso casi[] = {
        {"sotto 1", "0.9512", "100 100", "-5000 -5000"},
        {"esattamente 1", "1", "100", "-5000"},
        {"senza rendimento", "", "100", "-5000"},
        {"con perdite acs recuperate", "1.2377", "0 0 0 0 0 0 0 0 0 0 5000 8000", "2000 2000", "", "", "1",
         {acs, "(13 kWh nell'anno)"}, {condensazione, pompa, generica}},
        // A condensing boiler with recovered losses: both named, with their heat.
        {"caldaia a condensazione con perdite acs recuperate", "1.0731", "0 0 0 0 0 0 0 0 0 0 5000 8000",
         "-10000 -20000 0 0 0 0 0 0 0 0 0 5000", "", "", "1",
         {condensazione, "(25 kWh nell'anno)", acs, "(13 kWh nell'anno)"}, {pompa, generica}},
        // The weightier cause first.
        {"perdite acs recuperate oltre il recupero di condensazione", "1.09", "0 0 0 0 0 0 0 0 0 0 10000 20000",
         "-4000 -6000", "", "", "1", {acs, "(30 kWh nell'anno)", condensazione, "(10 kWh nell'anno)"}, {pompa, generica}},
        // Losses below zero in some months only, above zero over the year: no recovery.
        {"perdite negative solo in qualche mese", "1.02", "1000", "-1000 0 0 0 0 0 0 0 0 0 0 3000", "", "", "1",
         {acs, "(1 kWh nell'anno)"}, {condensazione}},
        // A combined generator: its months count for heating by their share.
        {"caldaia combinata a condensazione", "1.05", "", "-10000 -20000 0 0 0 0 0 0 0 0 0 5000",
         "0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 1", "", "1", {condensazione, "(10 kWh nell'anno)"}, {acs}},
        {"collettori solari", "1.1", "", "100 100", "", "0 0 3000 2000", "1", {solare, "(5 kWh nell'anno)"},
         {condensazione, acs, generica}},
        {"pompa di calore", "2.31", "", "0", "", "", "4", {pompa}, {acs, condensazione, generica}},
        {"pompa di calore con perdite acs recuperate", "1.4", "100 900", "0", "", "", "4",
         {acs, "(1 kWh nell'anno)", pompa}, {condensazione}},
        // Nothing in the results explains it: said in general terms.
        {"senza cause nei risultati", "1.01", "", "", "", "", "1", {generica}, {acs, condensazione, pompa, solare}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto serie = [](const char* tag, const char* valori) {
            return *valori ? QStringLiteral("<%1%2/>").arg(QLatin1String(tag), Mesi(valori)) : QString();
        };
        const XmlNode d = Risultati(
            QStringLiteral("<Energia_Termica_Utile_Effettiva><Zona id=\"A\"><Riscaldamento>%1</Riscaldamento></Zona>"
                           "</Energia_Termica_Utile_Effettiva>"
                           "<Gruppo_Termico><Solare_Termico>%2</Solare_Termico>%3<Riscaldamento><Metodo_calcolo_perdite>"
                           "<Codice>%4</Codice></Metodo_calcolo_perdite>%5</Riscaldamento></Gruppo_Termico>"
                           "<EP><Edificio><Riscaldamento><Etagms>%6</Etagms></Riscaldamento></Edificio></EP>")
                .arg(serie("Qwlrh", c.qwlrh), serie("QsolOutH", c.solare),
                     *c.ph ? QStringLiteral("<Quota_Combinato>%1</Quota_Combinato>").arg(serie("PH", c.ph)) : QString(),
                     QLatin1String(c.metodo), serie("Qgnlt", c.qgnlt), QLatin1String(c.etagms)));
        const QString nota = mNotaRendimenti::NotaRendimentoStagionale(d.GetRoot());
        if (c.nominate.empty()) {
            EXPECT_EQ(nota, QString());
            continue;
        }
        EXPECT_TRUE(nota.startsWith(QStringLiteral("Nota: il rendimento globale medio stagionale supera il 100 % perché ")))
            << nota.toStdString();
        qsizetype dove = 0;
        for (const char* parte : c.nominate) {
            const qsizetype trovata = nota.indexOf(QString::fromUtf8(parte), dove);
            EXPECT_GE(trovata, 0) << parte << " in: " << nota.toStdString();
            if (trovata >= 0)
                dove = trovata;
        }
        for (const char* parte : c.assenti)
            EXPECT_FALSE(nota.contains(QString::fromUtf8(parte))) << parte << " in: " << nota.toStdString();
    }
}

// Which service burns a fuel that counts 0 in the primary energy, from the
// generator blocks of the results: the heating generator for heating, and
// for hot water the dedicated one and the heating one when combined. An
// electric heat pump counts its electricity whatever the factor; a fuel
// counted by any factor but 0 is calculated.
TEST(LettureRisultati, CombustibileCheNonContaNellEnergiaPrimaria)
{
    using mNotaRendimenti::Servizio;
    struct Caso
    {
        const char* nome;
        QString gruppo;              // the body of "Gruppo_Termico"
        const char* riscaldamento;   // the fuel named for heating; "" when it counts
        const char* acs;             // the same for hot water
        const char* servizi = "";    // the services the warning names; "" for no warning
    };
    const auto generatore = [](const char* tag, const char* metodo, const char* energia, const char* combustibile,
                               const char* fattore) -> QString {
        QString g = QStringLiteral("<%1><Metodo_calcolo_perdite><Codice>%2</Codice></Metodo_calcolo_perdite>")
                        .arg(QLatin1String(tag), QLatin1String(metodo));
        if (*energia)
            g += QStringLiteral("<Tipo_Energia_Utilizzata><Codice>%1</Codice></Tipo_Energia_Utilizzata>").arg(QLatin1String(energia));
        if (*combustibile)
            g += QStringLiteral("<Tipo_Combustibile><Codice>5</Codice><Descrizione>%1</Descrizione></Tipo_Combustibile>")
                     .arg(QLatin1String(combustibile));
        if (fattore)
            g += QStringLiteral("<Fattore_Conversione_Energia_Primaria>%1</Fattore_Conversione_Energia_Primaria>")
                     .arg(QLatin1String(fattore));
        return g + QStringLiteral("</%1>").arg(QLatin1String(tag));
    };
    const QString combinato = QStringLiteral("<Quota_Combinato><PH gen=\"1\"/><PW gen=\"0\"/></Quota_Combinato>");
    const char* biomasse = "il combustibile \"Biomasse\"";
    const char* entrambi = "del riscaldamento e dell'acqua calda sanitaria";
    const Caso casi[] = {
        {"caldaia a biomassa per il solo riscaldamento",
         generatore("Riscaldamento", "1", "", "Biomasse", "0.0000"), biomasse, "", "del riscaldamento"},
        {"caldaia a biomassa combinata", combinato + generatore("Riscaldamento", "3", "", "Biomasse", "0"), biomasse,
         biomasse, entrambi},
        {"fattore scritto vuoto", generatore("Riscaldamento", "2", "", "Biomasse", ""), biomasse, "",
         "del riscaldamento"},
        {"combustibile senza nome", generatore("Riscaldamento", "1", "", "", "0"), "il combustibile", "",
         "del riscaldamento"},
        {"generatore dedicato all'acs a biomassa",
         generatore("Riscaldamento", "1", "", "Gas naturale", "1.0000")
             + generatore("Acqua_Calda_Sanitaria", "1", "", "Biomasse", "0.0000"),
         "", biomasse, "dell'acqua calda sanitaria"},
        {"fattore minore di 1 ma non nullo", combinato + generatore("Riscaldamento", "1", "", "Biomasse", "0.3000"), "",
         ""},
        {"gas naturale", combinato + generatore("Riscaldamento", "1", "", "Gas naturale", "1.0000"), "", ""},
        {"senza fattore", generatore("Riscaldamento", "1", "", "Gas naturale", nullptr), "", ""},
        {"pompa di calore elettrica con fattore 0", combinato + generatore("Riscaldamento", "4", "1", "", "0"), "", ""},
        {"pompa di calore a gas con fattore 0", combinato + generatore("Riscaldamento", "4", "2", "Gas naturale", "0"),
         "il combustibile \"Gas naturale\"", "il combustibile \"Gas naturale\"", entrambi},
        {"senza generatori", QString(), "", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const XmlNode d = Risultati(QStringLiteral("<Gruppo_Termico>%1</Gruppo_Termico>").arg(c.gruppo));
        EXPECT_EQ(mNotaRendimenti::CombustibileNonContato(d.GetRoot(), Servizio::Riscaldamento),
                  QString::fromUtf8(c.riscaldamento));
        EXPECT_EQ(mNotaRendimenti::CombustibileNonContato(d.GetRoot(), Servizio::Acs), QString::fromUtf8(c.acs));
        for (const auto& [servizio, combustibile] :
             {std::pair{Servizio::Riscaldamento, c.riscaldamento}, std::pair{Servizio::Acs, c.acs}})
            EXPECT_EQ(mNotaRendimenti::RendimentoNonCalcolato(d.GetRoot(), servizio),
                      *combustibile ? QStringLiteral("non calcolato (%1 ha fattore di conversione in energia primaria 0)")
                                          .arg(QString::fromUtf8(combustibile))
                                    : QString());
        const QString avviso = mNotaRendimenti::AvvisoCombustibileNonContato(d.GetRoot());
        if (!*c.servizi) {
            EXPECT_EQ(avviso, QString());
            continue;
        }
        // Once for both services, naming the fuel and what to do.
        const QString servizi = QString::fromUtf8(c.servizi);
        EXPECT_TRUE(avviso.contains(QStringLiteral("l'energia primaria %1 conta solo l'energia elettrica degli ausiliari")
                                        .arg(servizi)))
            << avviso.toStdString();
        EXPECT_TRUE(avviso.contains(QStringLiteral("il rendimento globale medio stagionale %1 non è calcolato").arg(servizi)))
            << avviso.toStdString();
        EXPECT_TRUE(avviso.contains(QStringLiteral("indicarlo nella pagina del generatore"))) << avviso.toStdString();
        const QString nome = QString::fromUtf8(*c.riscaldamento ? c.riscaldamento : c.acs);
        EXPECT_TRUE(avviso.startsWith(nome.at(0).toUpper() + nome.mid(1) + QStringLiteral(" ha fattore di conversione")))
            << avviso.toStdString();
    }
}

// The note under the seasonal efficiency: over a fuel that counts 0 it says
// the efficiency is not calculated and why, whatever the ratio and the other
// causes the results hold (the recovered hot-water losses are not why); a
// fuel counted by a factor below 1 is named as a cause, with the heat its
// factor leaves out: the heating share of the generator's input times
// (1 - factor), worked out here by hand.
TEST(LettureRisultati, NotaDelRendimentoConCombustibileSottoUno)
{
    const auto risultati = [](const char* fattore, const char* etagms) {
        return Risultati(
            QStringLiteral("<Energia_Termica_Utile_Effettiva><Zona id=\"A\"><Riscaldamento><Qwlrh%1/></Riscaldamento>"
                           "</Zona></Energia_Termica_Utile_Effettiva>"
                           "<Gruppo_Termico><Quota_Combinato><PH%2/></Quota_Combinato><Riscaldamento>"
                           "<Metodo_calcolo_perdite><Codice>1</Codice></Metodo_calcolo_perdite>"
                           "<Tipo_Combustibile><Codice>5</Codice><Descrizione>Biomasse</Descrizione></Tipo_Combustibile>"
                           "<Fattore_Conversione_Energia_Primaria>%3</Fattore_Conversione_Energia_Primaria>"
                           "<Qgnin%4/><Qgnlt%5/></Riscaldamento></Gruppo_Termico>"
                           "<EP><Edificio><Riscaldamento><Etagms>%6</Etagms></Riscaldamento></Edificio></EP>")
                .arg(Mesi("78600"), Mesi("1 0.5 0 0 0 0 0 0 0 0 0 1"), QLatin1String(fattore),
                     Mesi("2000000 3000000 0 0 0 0 0 0 0 0 0 1000000"), Mesi("100000 100000"), QLatin1String(etagms)));
    };
    {
        SCOPED_TRACE("fattore 0");
        const QString nota = mNotaRendimenti::NotaRendimentoStagionale(risultati("0.0000", "51.704").GetRoot());
        EXPECT_TRUE(nota.startsWith(QStringLiteral("Nota: il rendimento globale medio stagionale non è calcolato perché il "
                                                   "combustibile \"Biomasse\" ha fattore di conversione in energia primaria 0")))
            << nota.toStdString();
        EXPECT_FALSE(nota.contains(QStringLiteral("supera il 100 %"))) << nota.toStdString();
        EXPECT_FALSE(nota.contains(QStringLiteral("perdite dell'acqua calda sanitaria"))) << nota.toStdString();
    }
    {
        SCOPED_TRACE("fattore 0,3");
        // Heating share of the input: 2000 + 3000 x 0.5 + 1000 = 4500 kWh;
        // 70 % of it is left out: 3150 kWh, over the 78,6 kWh of losses.
        const QString nota = mNotaRendimenti::NotaRendimentoStagionale(risultati("0.3000", "2.1").GetRoot());
        const QString fattore = QStringLiteral("il combustibile conta nell'energia primaria con fattore di conversione %1, "
                                               "minore di 1 (ne restano fuori %2 kWh nell'anno)")
                                    .arg(mGlobal::FormattaNumeroLocale(0.3, QLatin1StringView("0.0000")),
                                         mGlobal::FormattaNumeroLocale(3150.0, QLatin1StringView("#,##0")));
        EXPECT_TRUE(nota.startsWith(QStringLiteral("Nota: il rendimento globale medio stagionale supera il 100 % perché ")
                                    + fattore + QStringLiteral(" e il calore chiesto al generatore")))
            << nota.toStdString();
    }
    {
        SCOPED_TRACE("fattore 1");
        const QString nota = mNotaRendimenti::NotaRendimentoStagionale(risultati("1.0000", "1.01").GetRoot());
        EXPECT_FALSE(nota.contains(QStringLiteral("fattore di conversione"))) << nota.toStdString();
    }
}
