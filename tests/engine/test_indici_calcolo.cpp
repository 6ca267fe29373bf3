// The whole calculation of a project with a complete plant, steps 1 to 12,
// under the national procedure and procedures 3 and 4: the EP section that
// the last step writes from the energies of the steps before.

#include "engine/indices/indici_prestazione.h"

#include "aiuti_motore.h"

#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "xml/percorsi_xml.h"
#include "engine/driver/controllo_calcolo.h"
#include "engine/plant/passi_impianto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace mCalcolo;
using aiuti::s;

namespace {

struct Calcolo
{
    StatoCalcolo stato;
    RegistroMessaggi messaggi;
    XmlNode progetto = aiuti::caricaFixture(QStringLiteral("indici/progetto_calcolo.xml"));
    XmlNode risultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    XmlNode ep;
    bool ok = false;

    explicit Calcolo(int procedura, const QString& riferimento,
                     const std::function<void(const XmlNode&)>& modifica = {})
    {
        if (modifica)
            modifica(progetto);
        const XmlNode cpe = TrovaNodo(progetto, QStringLiteral("Edificio"), QStringLiteral("Calcolo_Prestazione_Energetica"));
        cpe.UpdateChildContent(QStringLiteral("Codice"), QString::number(procedura));
        cpe.UpdateChildContent(QStringLiteral("Riferimento"), riferimento);
        const XmlNode verifiche = aiuti::caricaFixture(QStringLiteral("indici/verifiche_indici.xml"));
        AgganciCalcolo agganci;
        RegistraPassiImpianto(agganci);
        RegistraIndiciPrestazione(agganci, [verifiche] { return verifiche; });
        AmbienteCalcolo ambiente;
        ambiente.Progetto = progetto;
        ambiente.Tabelle = aiuti::caricaFixture(QStringLiteral("brx4700.tabe"));
        ambiente.Verifiche = verifiche;
        ambiente.Risultati = risultati;
        ambiente.Messaggi = &messaggi;
        ambiente.Stato = &stato;
        ambiente.Agganci = &agganci;
        ok = EseguiControlloCalcolo(ambiente, true);
        ep = risultati.GetChildWithTag(QStringLiteral("EP"));
    }
    double numero(const QString& t1, const QString& t2, const QString& t3 = QString()) const
    {
        return mGlobalFunctions::LeggiNumero(t3.isEmpty() ? LeggiContenuto(ep, QStringLiteral("Edificio"), t1, t2)
                                                          : LeggiContenuto(ep, QStringLiteral("Edificio"), t1, t2, t3));
    }
    QString testo(const QString& t1, const QString& t2) const
    {
        return LeggiContenuto(ep, QStringLiteral("Edificio"), t1, t2);
    }
    // Sum of a monthly series of the results, in Wh.
    double somma(const QString& t1, const QString& t2) const
    {
        const XmlNode serie = TrovaNodo(risultati, t1, t2);
        double totale = 0.0;
        for (int m = 0; m < 12; ++m)
            totale += mGlobalFunctions::LeggiNumero(serie.GetAttributeValue(m));
        return totale;
    }
};

// What every procedure shares: the blocks follow from the plant's energies.
void verificaComune(const Calcolo& c)
{
    ASSERT_TRUE(c.ok) << s(c.messaggi.Testi().join(u'\n'));
    ASSERT_FALSE(c.ep.isNull());
    const double qp = c.somma(QStringLiteral("Fabbisogno_Energia_Primaria"), QStringLiteral("QHc"))
        + c.somma(QStringLiteral("Fabbisogno_Energia_Primaria"), QStringLiteral("QpHaux"));
    ASSERT_GT(qp, 0.0);
    const double su = c.numero(QStringLiteral("Riscaldamento"), QStringLiteral("Superficie_Utile"));
    ASSERT_GT(su, 0.0);
    EXPECT_NEAR(c.numero(QStringLiteral("Riscaldamento"), QStringLiteral("QPi")), qp / 1000.0, 1e-4);
    EXPECT_NEAR(c.numero(QStringLiteral("Riscaldamento"), QStringLiteral("EPi")), qp / 1000.0 / su, 1e-3);
    const double etagms = c.numero(QStringLiteral("Riscaldamento"), QStringLiteral("Etagms"));
    EXPECT_GT(etagms, 0.0);
    EXPECT_LE(etagms, 1.5);
    for (const char* rendimento : {"Etae", "Etac", "Etad"}) {
        const double r = c.numero(QStringLiteral("Riscaldamento"), QString::fromLatin1(rendimento));
        EXPECT_GT(r, 0.0) << rendimento;
        EXPECT_LE(r, 1.0) << rendimento;
    }
    const double qpacs = c.numero(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("QPacs"));
    EXPECT_GT(qpacs, 0.0);
    EXPECT_NEAR(c.numero(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("EPacs")), qpacs / su, 1e-3);
    EXPECT_NEAR(c.numero(QStringLiteral("Globale"), QStringLiteral("EPgl")),
                c.numero(QStringLiteral("Riscaldamento"), QStringLiteral("EPi"))
                    + c.numero(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("EPacs")),
                2e-4);
    EXPECT_GT(c.numero(QStringLiteral("Globale"), QStringLiteral("CO2eq")), 0.0);
    EXPECT_FALSE(c.testo(QStringLiteral("Riscaldamento"), QStringLiteral("Verifica_EPi")).isEmpty());

    // The only zone holds the whole building: its share gives the building's figures.
    XmlNode zona;
    for (XmlNode z = c.ep.FirstChild(); z; z = z.NextSibling())
        if (z.GetTag() == u"Zona")
            zona = z;
    ASSERT_FALSE(zona.isNull());
    EXPECT_EQ(s(zona.GetAttrValue(QStringLiteral("id"))), "Appartamento");
    for (const char* tag : {"QPi", "EPi", "EPilim", "Verifica_EPi", "Etagms"})
        EXPECT_EQ(s(LeggiContenuto(zona, QStringLiteral("Riscaldamento"), QString::fromLatin1(tag))),
                  s(c.testo(QStringLiteral("Riscaldamento"), QString::fromLatin1(tag))))
            << tag;
    EXPECT_EQ(s(LeggiContenuto(zona, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("EPacs"))),
              s(c.testo(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("EPacs"))));
    EXPECT_EQ(s(LeggiContenuto(zona, QStringLiteral("Globale"), QStringLiteral("EPgl"))),
              s(c.testo(QStringLiteral("Globale"), QStringLiteral("EPgl"))));
}

TEST(IndiciCalcolo, NationalProcedure)
{
    Calcolo c(1, QStringLiteral("2010"));
    verificaComune(c);
    EXPECT_FALSE(c.testo(QStringLiteral("Riscaldamento"), QStringLiteral("Classe_Energetica")).isEmpty());
    EXPECT_FALSE(c.testo(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Classe_Energetica")).isEmpty());
    EXPECT_FALSE(c.testo(QStringLiteral("Globale"), QStringLiteral("Classe_Energetica")).isEmpty());
    EXPECT_FALSE(c.testo(QStringLiteral("Globale"), QStringLiteral("Riferimento_EPgl")).isEmpty());
    // The boiler of 24 kW has its legal minimum.
    EXPECT_FLOAT_EQ(static_cast<float>(c.numero(QStringLiteral("Riscaldamento"), QStringLiteral("Etagms_limite"))), 0.7914f);
    EXPECT_FALSE(TrovaNodo(c.ep, QStringLiteral("Edificio"), QStringLiteral("Localizzazione_Teorica_Torino")));
    EXPECT_EQ(c.messaggi.Numero(), 0) << s(c.messaggi.Testi().join(u'\n'));
}

TEST(IndiciCalcolo, EmiliaRomagnaProcedure)
{
    Calcolo c(3, QStringLiteral("2010"));
    verificaComune(c);
    EXPECT_FALSE(TrovaNodo(c.ep, QStringLiteral("Edificio"), QStringLiteral("Riscaldamento"), QStringLiteral("Scala")));
    EXPECT_FALSE(c.testo(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("EPacslim")).isEmpty());
    EXPECT_FALSE(c.testo(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Verifica_ACS")).isEmpty());
    EXPECT_NEAR(c.numero(QStringLiteral("Globale"), QStringLiteral("EPgllim")),
                c.numero(QStringLiteral("Riscaldamento"), QStringLiteral("EPilim"))
                    + c.numero(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("EPacslim")),
                1e-4);
    EXPECT_FALSE(c.testo(QStringLiteral("Globale"), QStringLiteral("Classe_Energetica")).isEmpty()); // from the table
    // The tables hold no summer limit for procedure 3: said once, no verdict.
    EXPECT_EQ(s(c.testo(QStringLiteral("Raffrescamento"), QStringLiteral("Verifica_EPe"))), "");
    EXPECT_TRUE(c.messaggi.Contiene(QStringLiteral("Limite dell'indice estivo EPe non disponibile"), TipoMessaggio::Avviso));
}

TEST(IndiciCalcolo, PiemonteProcedureWithTheTurinRun)
{
    Calcolo c(4, QStringLiteral("DGR 46-11968"));
    verificaComune(c);
    const XmlNode edificio = c.ep.GetChildWithTag(QStringLiteral("Edificio"));
    EXPECT_EQ(aiuti::tagFigli(edificio),
              (QStringList{"Volume_Lordo", "Raffrescamento", "Riscaldamento", "Acqua_Calda_Sanitaria", "Globale",
                           "Localizzazione_Teorica_Torino"}));
    EXPECT_EQ(aiuti::tagFigli(edificio.GetChildWithTag(QStringLiteral("Localizzazione_Teorica_Torino"))),
              (QStringList{"EPh_Progetto", "EPh_Limite", "EPi_r", "QpW", "Etagacs", "EPacs", "EPgl_TO", "EPgl_Limite_TO",
                           "Scala_TO", "Riferimento_EPgl", "Classe_Energetica_TO", "Epiinvol", "QPacs"}));
    const XmlNode torino = edificio.GetChildWithTag(QStringLiteral("Localizzazione_Teorica_Torino"));
    EXPECT_FALSE(torino.GetChildContent(QStringLiteral("EPh_Limite")).isEmpty());
    EXPECT_FALSE(torino.GetChildContent(QStringLiteral("Classe_Energetica_TO")).isEmpty());
    // The envelope's index and the hot water's primary energy are the Turin
    // run's own: its primary energy over the area is its EPacs, and the Turin
    // climate gives the envelope another index than the site's.
    const XmlNode edificioTo = TrovaNodo(c.stato.DocRisultatiTorino, QStringLiteral("EP"), QStringLiteral("Edificio"));
    ASSERT_TRUE(edificioTo);
    EXPECT_EQ(s(torino.GetChildContent(QStringLiteral("Epiinvol"))),
              s(LeggiContenuto(edificioTo, QStringLiteral("Riscaldamento"), QStringLiteral("Epiinvol"))));
    EXPECT_EQ(s(torino.GetChildContent(QStringLiteral("QPacs"))),
              s(LeggiContenuto(edificioTo, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("QPacs"))));
    const double su = c.numero(QStringLiteral("Riscaldamento"), QStringLiteral("Superficie_Utile"));
    EXPECT_GT(mGlobalFunctions::LeggiNumero(torino.GetChildContent(QStringLiteral("QPacs"))), 0.0);
    EXPECT_NEAR(mGlobalFunctions::LeggiNumero(torino.GetChildContent(QStringLiteral("QPacs"))) / su,
                mGlobalFunctions::LeggiNumero(torino.GetChildContent(QStringLiteral("EPacs"))), 1e-3);
    EXPECT_GT(mGlobalFunctions::LeggiNumero(torino.GetChildContent(QStringLiteral("Epiinvol"))), 0.0);
    EXPECT_NE(s(torino.GetChildContent(QStringLiteral("Epiinvol"))),
              s(c.testo(QStringLiteral("Riscaldamento"), QStringLiteral("Epiinvol"))));
    const XmlNode globale = edificio.GetChildWithTag(QStringLiteral("Globale"));
    for (const char* tag : {"EPgl_TO", "EPgl_Limite_TO", "Scala_TO", "Classe_Energetica_TO"})
        EXPECT_FALSE(globale.HasChildWithTag(QString::fromLatin1(tag))) << tag;
    for (const char* tag : {"CO2eq_V", "CO2eq_Bosco"})
        EXPECT_FALSE(globale.GetChildContent(QString::fromLatin1(tag)).isEmpty()) << tag;
    const XmlNode riscaldamento = edificio.GetChildWithTag(QStringLiteral("Riscaldamento"));
    for (const char* tag : {"Etagms_limite_Piemonte", "EPh_Progetto", "EPh_Limite", "Verifica_EPH", "EPi_r",
                            "Trasmittanza_Media_Opachi", "Trasmittanza_Media_Infissi"})
        EXPECT_TRUE(riscaldamento.HasChildWithTag(QString::fromLatin1(tag))) << tag;
    EXPECT_FALSE(riscaldamento.GetChildContent(QStringLiteral("Verifica_EPH")).isEmpty());
    // The zone keeps the Turin items that the second run gave it.
    XmlNode zona = c.ep.GetChildWithTag(QStringLiteral("Zona"));
    EXPECT_FALSE(LeggiContenuto(zona, QStringLiteral("Globale"), QStringLiteral("EPgl_TO")).isEmpty());
    EXPECT_FALSE(LeggiContenuto(zona, QStringLiteral("Globale"), QStringLiteral("Classe_Energetica_TO")).isEmpty());
}

// The classified zone copied n times over, every copy with the share given
// (the copies of a zone duplicated in the program).
std::function<void(const XmlNode&)> ZoneUguali(int n, const char* quota)
{
    return [n, quota](const XmlNode& progetto) {
        const XmlNode zone = progetto.GetChildWithTag(QStringLiteral("Zone"));
        const XmlNode sorgente = zone.SearchForAttribute(XmlNode(), QStringLiteral("Zona"), QStringLiteral("id"),
                                                         QStringLiteral("Appartamento"));
        ASSERT_TRUE(sorgente);
        const auto quotaDi = [quota](const XmlNode& zona) {
            TrovaNodo(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Indice_Prestazione_Energetica"))
                .UpdateChildContent(QStringLiteral("Quota_Millesimale"), QString::fromLatin1(quota));
        };
        quotaDi(sorgente);
        for (int i = 2; i <= n; ++i) {
            const XmlNode copia = sorgente.Clone();
            const QString nome = QStringLiteral("Appartamento (%1)").arg(i);
            copia.UpdateAttribute(QStringLiteral("id"), nome);
            copia.UpdateChildContent(QStringLiteral("Descrizione"), nome);
            zone.AddChildTree(copia);
        }
    };
}

} // namespace

// Shares of the zones that do not add up to 1000 per mille, within what each
// share's rounding to two decimals allows, are named after the run, which
// keeps its results; 30 zones at 33,33 add up to 999,90 and pass unsaid.
TEST(IndiciCalcolo, QuoteMillesimaliCheNonSommanoAMille)
{
    struct Caso
    {
        int zone;
        const char* quota;
        double totale;   // 0: no warning
    };
    for (const Caso caso : {Caso{30, "33.33", 0}, Caso{2, "1000", 2000}, Caso{31, "33.33", 1033.23}}) {
        SCOPED_TRACE(caso.zone);
        Calcolo c(1, QStringLiteral("2010"), ZoneUguali(caso.zone, caso.quota));
        ASSERT_TRUE(c.ok) << s(c.messaggi.Testi().join(u'\n'));
        EXPECT_EQ(c.ep.GetChildWithTag(QStringLiteral("Edificio")).isNull(), false);
        const QStringList avvisi = c.messaggi.Testi(TipoMessaggio::Avviso).filter(QStringLiteral("quote millesimali"));
        if (caso.totale == 0) {
            EXPECT_TRUE(avvisi.isEmpty()) << s(avvisi.join(u'\n'));
            continue;
        }
        ASSERT_EQ(avvisi.size(), 1) << s(c.messaggi.Testi().join(u'\n'));
        const QString totale = mGlobal::FormattaNumeroLocale(caso.totale, "#,##0.00") + QStringLiteral(" \u2030");
        EXPECT_TRUE(avvisi.first().contains(totale)) << s(avvisi.first());
        EXPECT_TRUE(avvisi.first().contains(QStringLiteral("\"Appartamento (2)\"")));
    }
}

// A heated neighbour in the summer balance of the project: 5 W/K towards a
// building kept at 20 C. Its equivalent coefficient grows month by month up to
// July, and month by month it cut the season to 30/06 - 01/07. The heat it
// takes is 5 x (26 - 20) = 30 W all year, so the same project without it in the
// summer and with 30 W less of summer internal gains has the same threshold on
// every day: its season, which involves no neighbour, is the one expected
// (within a day: the coefficient is stored to two decimals).
TEST(IndiciCalcolo, UnVicinoRiscaldatoNonAccorciaLEstate)
{
    const auto vicino = [](bool estate) {
        return [estate](const XmlNode& progetto) {
            const XmlNode zona = TrovaNodo(progetto, QStringLiteral("Zone"), QStringLiteral("Zona"));
            const XmlNode edificio = TrovaNodo(zona, QStringLiteral("Involucro"), QStringLiteral("Edifici_Adiacenti"),
                                               QStringLiteral("Edificio"));
            const XmlNode temperature = edificio.GetChildWithTag(QStringLiteral("Temperatura_Media_Mensile"));
            for (int m = 0; m < 12; ++m)
                temperature.UpdateAttribute(temperature.GetAttributeName(m), QStringLiteral("20"));
            if (estate) {
                edificio.UpdateChildContent(QStringLiteral("Raffrescamento"), QStringLiteral("True"));
                return;
            }
            const XmlNode apporti = zona.GetChildWithTag(QStringLiteral("Apporti_Termici_Interni"));
            apporti.FirstChild().UpdateChildContent(QStringLiteral("Raffrescamento"), QStringLiteral("False"));
            apporti.AddChildTree(aiuti::daTesto(QStringLiteral(
                "<Apporto><Superficie_Utile_Di_Pavimento>50</Superficie_Utile_Di_Pavimento><Apporti_Interni>195</Apporti_Interni>"
                "<Riscaldamento>False</Riscaldamento><Raffrescamento>True</Raffrescamento></Apporto>")));
        };
    };
    const Calcolo conVicino(1, QStringLiteral("2010"), vicino(true));
    const Calcolo equivalente(1, QStringLiteral("2010"), vicino(false));
    for (const Calcolo* c : {&conVicino, &equivalente})
        ASSERT_TRUE(c->ok) << s(c->messaggi.Testi().join(u'\n'));
    ASSERT_NE(conVicino.stato.HaEdificioRaffrescamento[6], conVicino.stato.HaEdificioRaffrescamento[7]);
    ASSERT_EQ(equivalente.stato.HaEdificioRaffrescamento[7], 0.0);

    const auto giornoAnno = [](const StatoCalcolo& st, bool fine) {
        return fine ? GiornoAnno(st.GiornoFineRaffrescamento, st.MeseFineRaffrescamento)
                    : GiornoAnno(st.GiornoInizioRaffrescamento, st.MeseInizioRaffrescamento);
    };
    for (bool fine : {false, true}) {
        const int atteso = giornoAnno(equivalente.stato, fine);
        ASSERT_GT(atteso, 0);
        EXPECT_NEAR(giornoAnno(conVicino.stato, fine), atteso, 1) << (fine ? "fine" : "inizio");
    }
    // July holds most of the summer need: the season holds July's middle and
    // more than a month, and the index follows from it.
    EXPECT_LE(giornoAnno(conVicino.stato, false), GiornoAnno(15, 7));
    EXPECT_GT(giornoAnno(conVicino.stato, true), GiornoAnno(15, 7));
    EXPECT_GT(conVicino.stato.GiorniRaffrescamento, 31);
    EXPECT_GT(conVicino.numero(QStringLiteral("Raffrescamento"), QStringLiteral("Epeinvol")), 1.0);
}
