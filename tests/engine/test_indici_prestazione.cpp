// The indices step: the EP section of a two-zone fixture project, the
// heating, DHW, summer and global blocks on small results documents, the
// class scales, the procedure differences and the missing-table reports.

#include "engine/indices/indici_prestazione.h"
#include "engine/indices/aiuti_indici.h"

#include "aiuti_motore.h"

#include "app/messaggi.h"
#include "app/numeri.h"
#include "xml/percorsi_xml.h"
#include "engine/driver/controllo_calcolo.h"
#include "engine/stato_calcolo.h"

#include <gtest/gtest.h>

using namespace mCalcolo;
using aiuti::s;

namespace {

// The fixture file is read on the first call and kept in a function-local static, so the later
// tests reuse one loaded document instead of reading the file again. Esecuzione takes it as the
// default for its tables argument.
XmlNode verifiche()
{
    static const XmlNode doc = aiuti::caricaFixture(QStringLiteral("indici/verifiche_indici.xml"));
    return doc;
}

// A verification file whose 2010 EPi limit is L everywhere (procedures 1, 3 and 4).
XmlNode verificheLimiteCostante(const QString& limite)
{
    // The rows repeat one EP figure at both shape ratios and at both degree-day columns, so
    // interpolation in either direction gives back the same number. A test that uses these tables
    // can therefore work out its limit without knowing the lookup. %1 appears four times and a
    // single arg() call fills all four.
    QString righe = QStringLiteral("<R Value=\"0.2\"><P Value=\"1000\" EP=\"%1\"/><P Value=\"2000\" EP=\"%1\"/></R>"
                                   "<R Value=\"0.9\"><P Value=\"1000\" EP=\"%1\"/><P Value=\"2000\" EP=\"%1\"/></R>")
                        .arg(limite);
    // Procedure 2 is left out of the list, so asking these tables for its limit finds nothing.
    // Both building classes get the same rows, which makes the limit independent of the type code
    // as well.
    QString limiti;
    for (const char* p : {"1", "3", "4"})
        limiti += QStringLiteral("<Limite id_proc=\"%1\"><Riferimento id=\"2010\" Active=\"False\">"
                                 "<Classificazione id=\"Edifici residenziali\">%2</Classificazione>"
                                 "<Classificazione id=\"Edifici non residenziali\">%2</Classificazione>"
                                 "</Riferimento></Limite>")
                      .arg(QString::fromLatin1(p), righe);
    // The document carries just the EPi limits. Summer limits, global class tables and Turin
    // tables are absent, so tests that need one of those have to use the fixture tables instead.
    return aiuti::daTesto(QStringLiteral("<Verifiche><Limiti><EPi>%1</EPi></Limiti></Verifiche>").arg(limiti));
}

// Building one of these runs the whole indices step, and the test then reads the outcome from its
// members. The variables keep a pointer to the message register of the same object, so an instance
// must stay where it was built: a copy would still point into the first one.
struct Esecuzione
{
    RegistroMessaggi messaggi;
    VariabiliIndici v;
    // The project and the results root are held for the life of the object, next to the section
    // that was read out of the results.
    XmlNode progetto;
    XmlNode radice;
    XmlNode ep;

    // The defaults are procedure 1, the "2010" reference and the fixture tables, so a test spells
    // out only what it changes. Everything in the variables must be set before the calculation
    // call at the end of the constructor body.
    Esecuzione(const XmlNode& p, const XmlNode& r, std::int32_t procedura = 1, const QString& riferimento = QStringLiteral("2010"),
               const XmlNode& tabelle = verifiche())
        : progetto(p), radice(r)
    {
        v.Verifiche = tabelle;
        v.Messaggi = &messaggi;
        v.IdProceduraCalcolo = procedura;
        v.RiferimentoLimiti = riferimento;
        // EXPECT is used because the ASSERT macros leave through a return statement and are not
        // meant for constructors. After a failure here the test goes on, and its later checks run
        // against whatever section was written.
        EXPECT_TRUE(CalcolaIndiciPrestazione(v, progetto, radice));
        // The section is looked up after the run because the step itself adds it to the results
        // root.
        ep = radice.GetChildWithTag(QStringLiteral("EP"));
    }
    // Reads one value of the building block as text. Where a test must tell an element that is
    // present but empty from one that is not there, it checks the node separately with TrovaNodo
    // or HasChildWithTag.
    QString edificio(const QString& blocco, const QString& tag) const
    {
        return LeggiContenuto(ep, QStringLiteral("Edificio"), blocco, tag);
    }
    // Walks the direct children of the section and returns the first zone with the given id. An
    // unknown id gives a null node, which is why the fixture test checks for null before it looks
    // at the zone's children.
    XmlNode zona(const QString& id) const
    {
        for (XmlNode z = ep.FirstChild(); z; z = z.NextSibling())
            if (z.GetTag() == u"Zona" && z.GetAttrValue(QStringLiteral("id")) == id)
                return z;
        return {};
    }
};

// --- Small project and results documents -------------------------------------------------

struct Progetto
{
    // This is the building type code written under Limiti. In these tests code 1 divides the
    // indices by useful area and code 2 by gross volume, so changing it changes the divisor as
    // well as the limit row.
    int codice = 1;
    // Kind of intervention, written as Ambito_Intervento/Codice. With procedure 3, code 1 caps the
    // shape ratio used for the limit and code 2 does not.
    int ambito = 1;
    QString gradiGiorno = QStringLiteral("2000");
    QString volume = QStringLiteral("1000");
    QString su = QStringLiteral("100");     // manual useful area ("" = computed)
    QString s = QStringLiteral("500");      // manual dispersing surface ("" = computed)
    // Two flags that decide whether the heating index and the hot water index enter the building's
    // global index. They are written as the texts "True" and "False", as the project document
    // holds them.
    QString riscGlobale = QStringLiteral("True");
    QString acsGlobale = QStringLiteral("True");
    QString altro;                          // more children of Edificio
    QString zone;
};

// Writes a surface together with the code of its origin. A given value gets code 1 and is taken as
// typed, while an empty string gets code 2 with a value of 0. The text "0" is not empty, so it
// means a typed area of zero, which the division tests depend on.
QString superficie(const QString& tag, const QString& valore)
{
    return valore.isEmpty()
        ? QStringLiteral("<%1><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati><Valore>0</Valore></%1>").arg(tag)
        : QStringLiteral("<%1><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati><Valore>%2</Valore></%1>").arg(tag, valore);
}

XmlNode progetto(const Progetto& p)
{
    // The template has ten placeholders and the arguments come in two calls: the first fills %1 to
    // %8 and the second the remaining %9 and %10. Text inserted by the first call, such as
    // p.altro, must not contain a percent sign followed by a digit, or the second call would
    // replace it.
    return aiuti::daTesto(
        QStringLiteral("<dataroot><Edificio>"
                       "<Ambito_Intervento><Codice>%1</Codice><Descrizione>x</Descrizione></Ambito_Intervento>"
                       "<Calcolo_Prestazione_Energetica><Codice>1</Codice></Calcolo_Prestazione_Energetica>"
                       "<Limiti><Codice>%2</Codice><Descrizione>tipo</Descrizione></Limiti>"
                       "<Volume_Lordo>%3</Volume_Lordo>%4%5"
                       "<Classificazione_En_Globale_Edificio><Riscaldamento>%6</Riscaldamento>"
                       "<Acqua_Calda_Sanitaria>%7</Acqua_Calda_Sanitaria></Classificazione_En_Globale_Edificio>%8"
                       "</Edificio><Dati_Climatici><Zona_Climatica>E</Zona_Climatica><Gradi_Giorno>%9</Gradi_Giorno>"
                       "</Dati_Climatici><Zone>%10</Zone></dataroot>")
            .arg(QString::number(p.ambito), QString::number(p.codice), p.volume, superficie(QStringLiteral("Superficie_Disperdente"), p.s),
                 superficie(QStringLiteral("Superficie_Utile"), p.su), p.riscGlobale, p.acsGlobale, p.altro)
            .arg(p.gradiGiorno, p.zone));
}

// A monthly series holding the whole total in January.
QString gennaio(const QString& tag, const QString& totale)
{
    // The total is followed by eleven zeros, which makes twelve months. The yearly sum is then
    // exactly the figure the test passes in, with no rounding from splitting it up.
    return aiuti::serie(tag, totale + QStringLiteral(" 0 0 0 0 0 0 0 0 0 0 0"));
}

// Energies are texts in Wh, while the indices section writes kWh: "12345678" here comes out as QPi
// 12345.678. The zero defaults let a test fill in just the terms it is about.
struct Risultati
{
    QString qhc = QStringLiteral("0"), qphaux = QStringLiteral("0"), qwc = QStringLiteral("0"),
            qpwaux = QStringLiteral("0"), qpw = QStringLiteral("0"), qc = QStringLiteral("0"), co2 = QStringLiteral("0");
    // Plant-wide dimensions. Sdh and Suh agree with the manual surfaces that Progetto uses by
    // default, and Awh 20 over a useful area of 100 gives the glazed ratio 0.2 expected by the
    // heating tests.
    QString impianto = QStringLiteral("<Sdh>500</Sdh><Suh>100</Suh><Awh>20</Awh><Suc>100</Suc>");
    QString utile;        // children of Energia_Termica_Utile_Effettiva
    QString termico;      // children of Fabbisogno_Termico/Riscaldamento
    QString dimensioni;   // zone blocks of Dati_Dimensionali
    QString acsZone;      // zone blocks of Acqua_Calda_Sanitaria/Zone
};

XmlNode risultati(const Risultati& r)
{
    // The text is built in two halves because a single arg() call takes at most nine strings. The
    // second half is filled on its own and then appended, so its %1 to %3 do not clash with the
    // first. The primary energy element opens in the first half and closes in the second.
    return aiuti::daTesto(
        QStringLiteral("<Output_11300><Dati_Climatici><Zona_Climatica>E</Zona_Climatica></Dati_Climatici>"
                       "<Dati_Dimensionali><Impianto>%1</Impianto>%2</Dati_Dimensionali>"
                       "<Acqua_Calda_Sanitaria><Zone>%3</Zone><Edificio>%4</Edificio></Acqua_Calda_Sanitaria>"
                       "<Energia_Termica_Utile_Effettiva>%5</Energia_Termica_Utile_Effettiva>"
                       "<Fabbisogno_Termico><Riscaldamento>%6</Riscaldamento><Raffrescamento>%7</Raffrescamento></Fabbisogno_Termico>"
                       "<Fabbisogno_Energia_Primaria>%8%9")
            .arg(r.impianto, r.dimensioni, r.acsZone, gennaio(QStringLiteral("QpW"), r.qpw), r.utile, r.termico,
                 gennaio(QStringLiteral("Qc"), r.qc), gennaio(QStringLiteral("QHc"), r.qhc), gennaio(QStringLiteral("QpHaux"), r.qphaux))
        + QStringLiteral("%1%2<CO2eq>%3</CO2eq></Fabbisogno_Energia_Primaria></Output_11300>")
              .arg(gennaio(QStringLiteral("QWc"), r.qwc), gennaio(QStringLiteral("QpWaux"), r.qpwaux), r.co2));
}

// --- The whole section on the fixture project ------------------------------------------------

TEST(IndiciPrestazione, SectionOfTheTwoZoneFixture)
{
    // Runs procedure 1 with the "2010" reference on the fixture project. The figures below are
    // tied to the values in the two fixture files and in the tables, so a change in one of those
    // files moves several expectations together.
    Esecuzione e(aiuti::caricaFixture(QStringLiteral("indici/progetto_indici.xml")),
                 aiuti::caricaFixture(QStringLiteral("indici/risultati_indici.xml")));
    // Tag lists are compared as ordered lists here and further down, so a new, missing or moved
    // element makes the test fail even when the values are right.
    EXPECT_EQ(aiuti::tagFigli(e.ep),
              (QStringList{"Zona_Climatica", "Gradi_Giorno", "Calcolo_Prestazione_Energetica", "Ambito_Intervento",
                           "Classificazione", "Edificio", "Zona", "Zona"}));
    EXPECT_EQ(aiuti::tagFigli(e.ep.GetChildWithTag(QStringLiteral("Classificazione"))), (QStringList{"Codice", "Descrizione"}));
    EXPECT_EQ(aiuti::tagFigli(e.ep.GetChildWithTag(QStringLiteral("Calcolo_Prestazione_Energetica"))),
              (QStringList{"Codice", "Descrizione", "Riferimento"}));
    const XmlNode edificio = e.ep.GetChildWithTag(QStringLiteral("Edificio"));
    EXPECT_EQ(aiuti::tagFigli(edificio),
              (QStringList{"Volume_Lordo", "Raffrescamento", "Riscaldamento", "Acqua_Calda_Sanitaria", "Globale"}));

    // Summer: Qc 2500 kWh over the typed 250 m2.
    EXPECT_EQ(aiuti::tagFigli(edificio.GetChildWithTag(QStringLiteral("Raffrescamento"))),
              (QStringList{"Qc", "Su", "Epeinvol", "Prestazioni", "Qualita_Prestazionale", "EPe", "EPelim", "Verifica_EPe"}));
    // The summer index is 2500 / 250 = 10 for the envelope, and the verdict compares EPe with the
    // table limit of 30.
    EXPECT_EQ(s(e.edificio(QStringLiteral("Raffrescamento"), QStringLiteral("Qc"))), "2500");
    EXPECT_EQ(s(e.edificio(QStringLiteral("Raffrescamento"), QStringLiteral("Epeinvol"))), "10");
    EXPECT_EQ(s(e.edificio(QStringLiteral("Raffrescamento"), QStringLiteral("Qualita_Prestazionale"))), "II");
    EXPECT_EQ(s(e.edificio(QStringLiteral("Raffrescamento"), QStringLiteral("Prestazioni"))), "buone");
    EXPECT_EQ(s(e.edificio(QStringLiteral("Raffrescamento"), QStringLiteral("EPelim"))), "30");
    EXPECT_EQ(s(e.edificio(QStringLiteral("Raffrescamento"), QStringLiteral("Verifica_EPe"))), "Positiva");

    // Heating: Qp 12 500 000 Wh, Su 250, V 1000, S 550 (computed), GG 1150.
    const XmlNode risc = edificio.GetChildWithTag(QStringLiteral("Riscaldamento"));
    EXPECT_EQ(aiuti::tagFigli(risc),
              (QStringList{"Superficie_Disperdente", "Superficie_Utile", "Volume_Lordo", "Rapporto_SV",
                           "Rapporto_Strasparente_Su", "QPi", "EPi", "FEN", "EPilim", "Verifica_EPi", "EPilim_2010",
                           "Scala", "Classe_Energetica", "Qhi", "Epiinvol", "Etae", "Etac", "Etad", "Etag", "Etagms",
                           "Etagms_limite"}));
    // The chain can be followed by hand. EPi is 12500 / 250 = 50 and S/V is 550 / 1000 = 0.55. FEN
    // is 12 500 000 x 3.6 / (1000 x 1150) = 39.1304. Epiinvol is 10000 / 250 = 40 and Etagms is
    // 10000 / 12500 = 0.8. Class D follows because 50 lies between the limit 46.25 and 1.25 times
    // it, 57.8125.
    const std::pair<const char*, const char*> attesi[] = {
        {"Superficie_Disperdente", "550"}, {"Rapporto_SV", "0.55"}, {"Rapporto_Strasparente_Su", "0.12"},
        {"QPi", "12500"}, {"EPi", "50"}, {"FEN", "39.1304"}, {"EPilim", "46.25"}, {"Verifica_EPi", "Negativa"},
        {"EPilim_2010", "46.25"}, {"Classe_Energetica", "D"}, {"Qhi", "10000"}, {"Epiinvol", "40"},
        {"Etae", "0.8805"}, {"Etac", "0.9524"}, {"Etad", "0.884"}, {"Etag", "1.0792"}, {"Etagms", "0.8"},
        {"Etagms_limite", "0.81"}};
    for (const auto& [tag, valore] : attesi) {
        EXPECT_EQ(s(risc.GetChildContent(QString::fromLatin1(tag))), valore) << tag;
    }

    // Hot water: QPacs 3750 kWh over 250 m2 is class C.
    EXPECT_EQ(s(e.edificio(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("QpW"))), "3000");
    EXPECT_EQ(s(e.edificio(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("QPacs"))), "3750");
    EXPECT_EQ(s(e.edificio(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Etagacs"))), "0.8");
    EXPECT_EQ(s(e.edificio(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("EPacs"))), "15");
    EXPECT_EQ(s(e.edificio(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Classe_Energetica"))), "C");

    // Global: 50 + 15 on the summed scale.
    const XmlNode globale = edificio.GetChildWithTag(QStringLiteral("Globale"));
    EXPECT_EQ(aiuti::tagFigli(globale),
              (QStringList{"EPgl", "EPgllim", "Riferimento_EPgl", "Scala", "Classe_Energetica", "CO2eq",
                           "Consumo_Combustibile_Riscaldamento", "Consumo_Combustibile_ACS",
                           "Consumo_Energia_Elettrica_Riscaldamento", "Consumo_Energia_Elettrica_ACS"}));
    // In procedure 1 the global limit equals the heating limit alone, while the reference value
    // adds the class C threshold of the hot water scale: 46.25 + 18 = 64.25. The index 65 is above
    // that reference, hence class D.
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("EPgl"))), "65");
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("EPgllim"))), "46.25");
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("Riferimento_EPgl"))), "64.25");
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("Classe_Energetica"))), "D");
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("CO2eq"))), "20");
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("Consumo_Combustibile_Riscaldamento"))), "1234.5");
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("Consumo_Energia_Elettrica_ACS"))), "");

    // Zones: only the classified conditioned ones, in project order, with 60 % and 40 % of the building.
    const XmlNode giorno = e.zona(QStringLiteral("Giorno"));
    // ASSERT stops the test here, because the checks that follow read the children of this zone.
    ASSERT_FALSE(giorno.isNull());
    EXPECT_EQ(aiuti::tagFigli(giorno),
              (QStringList{"Volume_Lordo", "Limiti", "Raffrescamento", "Riscaldamento", "Acqua_Calda_Sanitaria", "Globale"}));
    EXPECT_EQ(aiuti::tagFigli(giorno.GetChildWithTag(QStringLiteral("Riscaldamento"))),
              (QStringList{"Superficie_Disperdente", "Superficie_Utile", "Rapporto_SV", "QPi", "EPi", "EPilim",
                           "Verifica_EPi", "EPilim_2010", "Scala", "Classe_Energetica", "Qhi", "Epiinvol", "Etagms"}));
    EXPECT_EQ(aiuti::tagFigli(giorno.GetChildWithTag(QStringLiteral("Raffrescamento"))),
              (QStringList{"Qc", "Su", "Epeinvol", "Prestazioni", "Qualita_Prestazionale", "EPe", "EPelim", "Verifica_EPe"}));
    // Table row: zone id, block, element and expected text. Keeping the path in the row lets the
    // loop print it when a value differs.
    struct Valore
    {
        const char *zona, *blocco, *tag, *atteso;
    };
    // Giorno takes 60 % of each building total, for example 12500 x 0.6 = 7500 kWh over 150 m2,
    // which again gives 50. Notte takes 40 %, 5000 kWh, but divides by its 400 m3 and gets 12.5.
    // With its limit of 9.2083, class D ends at 11.51 and class E at 16.11, so it is an E.
    const Valore zone[] = {
        {"Giorno", "Raffrescamento", "Qc", "1500"},        {"Giorno", "Raffrescamento", "Su", "150"},
        {"Giorno", "Raffrescamento", "Epeinvol", "10"},    {"Giorno", "Raffrescamento", "Qualita_Prestazionale", "II"},
        // The zone's own summer check: 1500 kWh over 150 m2 against the
        // table's 30 for zone E and residential buildings.
        {"Giorno", "Raffrescamento", "EPe", "10"},         {"Giorno", "Raffrescamento", "EPelim", "30"},
        {"Giorno", "Raffrescamento", "Verifica_EPe", "Positiva"},
        {"Giorno", "Riscaldamento", "Superficie_Disperdente", "330"}, {"Giorno", "Riscaldamento", "Rapporto_SV", "0.55"},
        {"Giorno", "Riscaldamento", "QPi", "7500"},        {"Giorno", "Riscaldamento", "EPi", "50"},
        {"Giorno", "Riscaldamento", "EPilim", "46.25"},    {"Giorno", "Riscaldamento", "Verifica_EPi", "Negativa"},
        {"Giorno", "Riscaldamento", "Classe_Energetica", "D"}, {"Giorno", "Riscaldamento", "Qhi", "6000"},
        {"Giorno", "Riscaldamento", "Epiinvol", "40"},     {"Giorno", "Riscaldamento", "Etagms", "0.8"},
        {"Giorno", "Acqua_Calda_Sanitaria", "QpW", "1800"}, {"Giorno", "Acqua_Calda_Sanitaria", "QPacs", "2250"},
        {"Giorno", "Acqua_Calda_Sanitaria", "Etagacs", "0.8"}, {"Giorno", "Acqua_Calda_Sanitaria", "EPacs", "15"},
        {"Giorno", "Acqua_Calda_Sanitaria", "Classe_Energetica", "C"}, {"Giorno", "Globale", "EPgl", "65"},
        {"Giorno", "Globale", "EPgllim", "46.25"},         {"Giorno", "Globale", "Classe_Energetica", "D"},
        {"Giorno", "Globale", "CO2eq", "20"},
        // Building type 2 of its own: per m3 for EPi, EPacs and CO2, per m2 for the envelope indices.
        {"Notte", "Raffrescamento", "Epeinvol", "10"},     {"Notte", "Riscaldamento", "Superficie_Disperdente", "220"},
        // 1000 kWh over 400 m3, against the table's 10 for the other buildings.
        {"Notte", "Raffrescamento", "EPe", "2.5"},         {"Notte", "Raffrescamento", "EPelim", "10"},
        {"Notte", "Raffrescamento", "Verifica_EPe", "Positiva"},
        {"Notte", "Riscaldamento", "QPi", "5000"},         {"Notte", "Riscaldamento", "EPi", "12.5"},
        {"Notte", "Riscaldamento", "EPilim", "9.2083"},    {"Notte", "Riscaldamento", "Classe_Energetica", "E"},
        {"Notte", "Riscaldamento", "Epiinvol", "40"},      {"Notte", "Acqua_Calda_Sanitaria", "EPacs", "3.75"},
        {"Notte", "Acqua_Calda_Sanitaria", "Classe_Energetica", "B"}, {"Notte", "Globale", "CO2eq", "5"},
    };
    for (const Valore& v : zone) {
        EXPECT_EQ(s(LeggiContenuto(e.zona(QString::fromLatin1(v.zona)), QString::fromLatin1(v.blocco), QString::fromLatin1(v.tag))),
                  v.atteso)
            << v.zona << "/" << v.blocco << "/" << v.tag;
    }
    // The scale element has no text: its thresholds are attributes. That is why the next check has
    // to fetch the node and ask for the attribute F, which is 30 / 3 = 10 here.
    EXPECT_EQ(s(LeggiContenuto(e.zona(QStringLiteral("Notte")), QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Scala"))), "");
    EXPECT_EQ(s(TrovaNodo(e.zona(QStringLiteral("Notte")), QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Scala"))
                    .GetAttrValue(QStringLiteral("F"))),
              "10"); // thresholds over the 3 m room height
    EXPECT_EQ(e.v.CodiceLimitiCalcolo, 2); // the last zone's code stays until the next run
    EXPECT_EQ(s(e.v.ZonaClimaticaCalcolo), "E");
    EXPECT_FLOAT_EQ(e.v.GradiGiornoCalcolo, 1150.0f);

    // Procedure 1 with every table present: nothing to report.
    EXPECT_EQ(e.messaggi.Numero(), 0) << s(e.messaggi.Testi().join(u'\n'));
}

// --- Heating --------------------------------------------------------------------------------

TEST(IndiceRiscaldamento, IndexFenAndRatiosOfTheWorkedFigures)
{
    // One row gives the inputs of a building and the five texts expected in its heating block. The
    // strings go into the documents unchanged, and GG stands for the degree days.
    struct Caso
    {
        int codice;
        QString volume, su, qp, gg;
        const char *qpi, *epi, *fen, *sv, *trasparente;
    };
    // In the first row 12345.678 / 100 gives 123.4568 and FEN is 12345678 x 3.6 / (1000 x 2000) =
    // 22.2222. The second row has type 2 and V 400: the same energy gives 30.8642 per m3, FEN
    // doubles and more to 55.5556, and S/V becomes 500 / 400 = 1.25. A zero divisor yields "0" and
    // not an error.
    const Caso casi[] = {
        {1, QStringLiteral("1000"), QStringLiteral("100"), QStringLiteral("12345678"), QStringLiteral("2000"), "12345.678",
         "123.4568", "22.2222", "0.5", "0.2"},
        {2, QStringLiteral("400"), QStringLiteral("100"), QStringLiteral("12345678"), QStringLiteral("2000"), "12345.678",
         "30.8642", "55.5556", "1.25", "0.2"},
        {1, QStringLiteral("1000"), QStringLiteral("100"), QStringLiteral("10000000"), QStringLiteral("2000"), "10000", "100",
         "18", "0.5", "0.2"},
        // No useful area: no per-m2 index, the ratio is the text "0".
        {1, QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("10000000"), QStringLiteral("2000"), "10000", "0", "18",
         "0.5", "0"},
        // No volume: no shape ratio, no FEN.
        {1, QStringLiteral("0"), QStringLiteral("100"), QStringLiteral("10000000"), QStringLiteral("2000"), "10000", "100", "0",
         "0", "0.2"},
    };
    for (const Caso& c : casi) {
        Progetto p;
        p.codice = c.codice;
        p.volume = c.volume;
        p.su = c.su;
        p.gradiGiorno = c.gg;
        Risultati r;
        r.qhc = c.qp;
        // The constant tables matter here. The rows go through shape ratios of 1.25 and 0, both
        // outside the 0.2 to 0.9 of the table, and the limit must still come out as 80.
        Esecuzione e(progetto(p), risultati(r), 1, QStringLiteral("2010"), verificheLimiteCostante(QStringLiteral("80")));
        const XmlNode risc = TrovaNodo(e.ep, QStringLiteral("Edificio"), QStringLiteral("Riscaldamento"));
        EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("QPi"))), c.qpi) << c.qp.toStdString();
        EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("EPi"))), c.epi);
        EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("FEN"))), c.fen);
        EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("Rapporto_SV"))), c.sv);
        EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("Rapporto_Strasparente_Su"))), c.trasparente);
        // The limit is looked up also without a shape ratio.
        EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("EPilim"))), "80");
    }
}

// The cap applies to the ratio used for the lookup and not to the one reported: Rapporto_SV stays
// 0.95 in all the rows.
TEST(IndiceRiscaldamento, NewBuildingsOfProcedure3UseAtMostSV07)
{
    struct Caso
    {
        int procedura, ambito;
        const char* epilim;
    };
    // Procedure 3 table: 10 .. 50 at S/V 0.2, 40 .. 120 at 0.9 (600 .. 3000 degree days); GG 1800.
    const Caso casi[] = {{3, 1, "65.7143"}, {3, 2, "80"}, {1, 1, nullptr}};
    for (const Caso& c : casi) {
        Progetto p;
        p.ambito = c.ambito;
        p.gradiGiorno = QStringLiteral("1800");
        // The ratio is chosen above both the cap of 0.7 and the last table row at 0.9, so the two
        // kinds of intervention cannot agree by chance.
        p.s = QStringLiteral("950"); // S/V 0.95
        Risultati r;
        r.qhc = QStringLiteral("1000000");
        Esecuzione e(progetto(p), risultati(r), c.procedura, QStringLiteral("2010"));
        EXPECT_EQ(s(e.edificio(QStringLiteral("Riscaldamento"), QStringLiteral("Rapporto_SV"))), "0.95");
        if (c.epilim) {
            EXPECT_EQ(s(e.edificio(QStringLiteral("Riscaldamento"), QStringLiteral("EPilim"))), c.epilim) << c.ambito;
        }
    }
}

TEST(IndiceRiscaldamento, VerdictAtAndAboveTheLimit)
{
    // Over 100 m2 the two energies give 80 and 80.001 against a limit of 80. Equality passes, and
    // an excess in the third decimal is enough to fail.
    for (const auto& [qp, verdetto] : {std::pair{"8000000", "Positiva"}, std::pair{"8000100", "Negativa"}}) {
        Progetto p;
        Risultati r;
        r.qhc = QString::fromLatin1(qp);
        Esecuzione e(progetto(p), risultati(r), 1, QStringLiteral("2010"), verificheLimiteCostante(QStringLiteral("80")));
        EXPECT_EQ(s(e.edificio(QStringLiteral("Riscaldamento"), QStringLiteral("Verifica_EPi"))), verdetto) << qp;
    }
}

// Calls the efficiency routine directly on a hand-made results tree, without the rest of the step.
// Terms are spread over several zones, so a sum that stops at the first zone gives different
// figures.
TEST(RendimentiStagionali, WorkedFigures)
{
    // Over the zones Q1h adds up to 500 + 400 = 900 and Qle to 60 + 40 = 100. Qauxe and Qhr appear
    // in zone a alone, Qlrg in zone b alone, and zone c has no heating element. Terms that are
    // absent count as zero.
    const XmlNode radice = aiuti::daTesto(QStringLiteral(
        "<Output_11300><Energia_Termica_Utile_Effettiva>"
        "<Zona id=\"a\"><Riscaldamento>%1%2%3%4</Riscaldamento></Zona>"
        "<Zona id=\"b\"><Riscaldamento>%5%6%7</Riscaldamento></Zona>"
        "<Zona id=\"c\"/>"
        "</Energia_Termica_Utile_Effettiva>"
        "<Fabbisogno_Termico><Riscaldamento>%8%9</Riscaldamento></Fabbisogno_Termico></Output_11300>")
                                              .arg(gennaio(QStringLiteral("Q1h"), QStringLiteral("500")),
                                                   gennaio(QStringLiteral("Qle"), QStringLiteral("60")),
                                                   gennaio(QStringLiteral("Qauxe"), QStringLiteral("10")),
                                                   gennaio(QStringLiteral("Qhr"), QStringLiteral("1100")),
                                                   gennaio(QStringLiteral("Q1h"), QStringLiteral("400")),
                                                   gennaio(QStringLiteral("Qle"), QStringLiteral("40")),
                                                   gennaio(QStringLiteral("Qlrg"), QStringLiteral("50")),
                                                   gennaio(QStringLiteral("Qgnout"), QStringLiteral("1200")),
                                                   gennaio(QStringLiteral("Qauxd"), QStringLiteral("20"))));
    // The outputs start at -1, a value no efficiency can take, so a routine that returned true
    // without filling them would be noticed.
    float etae = -1, etac = -1, etad = -1;
    ASSERT_TRUE(CalcolaRendimentiStagionali(radice, 0.187, etae, etac, etad));
    // The routine returns unrounded singles, so the test rounds to four decimals before comparing.
    // Etac is (900 + 100) / (900 + 100 + 50) = 0.9524. In etae and etad the auxiliaries weigh more
    // than their own amount: a plain 1100 / (1200 + 20) would be 0.9016, not 0.884.
    EXPECT_FLOAT_EQ(static_cast<float>(mGlobal::ArrotondaBancario(double(etae), 4)), 0.8805f);
    EXPECT_FLOAT_EQ(static_cast<float>(mGlobal::ArrotondaBancario(double(etac), 4)), 0.9524f);
    EXPECT_FLOAT_EQ(static_cast<float>(mGlobal::ArrotondaBancario(double(etad), 4)), 0.884f);

    // Nothing emitted at all: every efficiency 0.
    ASSERT_TRUE(CalcolaRendimentiStagionali(aiuti::daTesto(QStringLiteral("<Output_11300/>")), 0.187, etae, etac, etad));
    EXPECT_EQ(etae, 0.0f);
    EXPECT_EQ(etac, 0.0f);
    EXPECT_EQ(etad, 0.0f);
}

// Puts the seasonal efficiencies, the generation efficiency and the legal minimum together. The
// energies are the same for the rows of the table; what changes is the generator element and the
// procedure.
TEST(IndiceRiscaldamento, GenerationEfficiencyAndLegalMinimum)
{
    // Etagms 0.8 over 0.8805 x 0.9524 x 0.884: 1.0792, written as it comes.
    Progetto p;
    p.altro = QStringLiteral("<Edificio_Pubblico>True</Edificio_Pubblico>");
    Risultati r;
    // With a useful energy Qh of 1000 this gives Etagms 1000 / 1250 = 0.8. The terms in the next
    // statement repeat the totals of the efficiency test above, now in a single zone.
    r.qhc = QStringLiteral("1250");
    r.utile = QStringLiteral("<Zona id=\"z\"><Riscaldamento>%1%2%3%4%5%6</Riscaldamento></Zona>")
                  .arg(gennaio(QStringLiteral("Qh"), QStringLiteral("1000")), gennaio(QStringLiteral("Q1h"), QStringLiteral("900")),
                       gennaio(QStringLiteral("Qle"), QStringLiteral("100")), gennaio(QStringLiteral("Qauxe"), QStringLiteral("10")),
                       gennaio(QStringLiteral("Qlrg"), QStringLiteral("50")), gennaio(QStringLiteral("Qhr"), QStringLiteral("1100")));
    r.termico = gennaio(QStringLiteral("Qgnout"), QStringLiteral("1200")) + gennaio(QStringLiteral("Qauxd"), QStringLiteral("20"));
    // The generator is the XML placed under Generatore/Riscaldamento. A null piemonte means that
    // its element must not be there at all, which is different from being written as "0".
    struct Caso
    {
        QString generatore;
        int procedura;
        const char *limite, *piemonte;
    };
    // The method code selects the element from which the power is read. In procedure 1 the minimum
    // rises with the logarithm of that power: 0.75 + 0.03 x 2 = 0.81 for 100 and 0.75 + 0.03 x 3 =
    // 0.84 for 1000. Code 0, a code that is not a number and a project without a generator give a
    // minimum of 0, even when a power is present.
    const Caso casi[] = {
        {QStringLiteral("<Metodo_calcolo_perdite><Codice>4</Codice></Metodo_calcolo_perdite><Pdc_Uni_10348><Pnom>1000</Pnom></Pdc_Uni_10348>"),
         3, "0.87", nullptr},
        {QStringLiteral("<Metodo_calcolo_perdite><Codice>1</Codice></Metodo_calcolo_perdite><Calcolo_Rendimenti_Precalcolati>"
                        "<Dati_Generali><Potenza_Termica_Utile>100</Potenza_Termica_Utile></Dati_Generali></Calcolo_Rendimenti_Precalcolati>"),
         4, "0.81", "0.83"},
        {QStringLiteral("<Metodo_calcolo_perdite><Codice>2</Codice></Metodo_calcolo_perdite><Calcolo_Direttiva>"
                        "<Potenza_Termica_Utile>100</Potenza_Termica_Utile></Calcolo_Direttiva>"),
         1, "0.81", nullptr},
        {QStringLiteral("<Metodo_calcolo_perdite><Codice>3</Codice></Metodo_calcolo_perdite><Calcolo_Analitico>"
                        "<Potenza_Termica_Riferimento>1000</Potenza_Termica_Riferimento></Calcolo_Analitico>"),
         1, "0.84", nullptr},
        {QStringLiteral("<Metodo_calcolo_perdite><Codice>0</Codice></Metodo_calcolo_perdite><Pdc_Uni_10348><Pnom>100</Pnom></Pdc_Uni_10348>"),
         4, "0", "0"},
        {QStringLiteral("<Metodo_calcolo_perdite><Codice>x</Codice></Metodo_calcolo_perdite><Pdc_Uni_10348><Pnom>100</Pnom></Pdc_Uni_10348>"),
         1, "0", nullptr},
        {QString(), 2, "0", nullptr},
    };
    for (const Caso& c : casi) {
        // The project is built again for each row because the generator is added to its tree; a
        // shared document would collect the generators of the earlier rows.
        XmlNode prog = progetto(p);
        // An empty text leaves the project without a Generatore element, which is a different case
        // from an empty one.
        if (!c.generatore.isEmpty()) {
            XmlNode g = aiuti::daTesto(QStringLiteral("<Generatore><Riscaldamento>%1</Riscaldamento></Generatore>").arg(c.generatore));
            prog.AddChildTree(g);
        }
        Esecuzione e(prog, risultati(r), c.procedura, QStringLiteral("2010"), verificheLimiteCostante(QStringLiteral("80")));
        const XmlNode risc = TrovaNodo(e.ep, QStringLiteral("Edificio"), QStringLiteral("Riscaldamento"));
        EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("Etagms"))), "0.8");
        EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("Etag"))), "1.0792");
        EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("Etagms_limite"))), c.limite) << s(c.generatore);
        // The additional minimum belongs to procedure 4. It is written there even when no power
        // could be read, as "0".
        if (c.piemonte) {
            EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("Etagms_limite_Piemonte"))), c.piemonte);
        } else {
            EXPECT_FALSE(risc.HasChildWithTag(QStringLiteral("Etagms_limite_Piemonte")));
        }
    }

    // No emission data: Etag is the generation output over the primary energy.
    Risultati senzaEmissione;
    senzaEmissione.qhc = QStringLiteral("1000");
    senzaEmissione.qphaux = QStringLiteral("250");
    senzaEmissione.termico = gennaio(QStringLiteral("Qgnout"), QStringLiteral("1000"));
    // The project is again the one without a generator, so the legal minimum is 0 in this run.
    Esecuzione e(progetto(p), risultati(senzaEmissione), 1, QStringLiteral("2010"), verificheLimiteCostante(QStringLiteral("80")));
    EXPECT_EQ(s(e.edificio(QStringLiteral("Riscaldamento"), QStringLiteral("Etae"))), "0");
    EXPECT_EQ(s(e.edificio(QStringLiteral("Riscaldamento"), QStringLiteral("Etag"))), "0.8");
    EXPECT_EQ(s(e.edificio(QStringLiteral("Riscaldamento"), QStringLiteral("Etagms"))), "0"); // no useful energy
    EXPECT_EQ(s(e.edificio(QStringLiteral("Riscaldamento"), QStringLiteral("Etagms_limite"))), "0");
}

// Calls the scale routine on a bare heating element, so the children it finds are exactly those
// the routine wrote. With a limit of 100 the thresholds read directly as percentages of the limit.
TEST(ScalaClassiEPi, MultiplesOfTheLimitAndTheClass)
{
    const XmlNode tabelle = verificheLimiteCostante(QStringLiteral("100"));
    struct Caso
    {
        float epi, sv;
        int procedura;
        const char* classe;
    };
    // A class is taken when the index is strictly below its threshold, so values on the boundary
    // move to the next class: 25 is A and not A+, 125 is E, 250 is G. In the last row the shape
    // ratio is 0, the thresholds are 0 too, and even an index of 0 is not below them, so the class
    // is G.
    const Caso casi[] = {
        {24.9999f, 0.5f, 1, "A+"}, {25.0f, 0.5f, 1, "A"},      {50.0f, 0.5f, 1, "B"},  {99.9f, 0.5f, 4, "C"},
        {125.0f, 0.5f, 1, "E"},    {249.9999f, 0.5f, 1, "F"}, {250.0f, 0.5f, 1, "G"}, {0.0f, 0.0f, 1, "G"},
    };
    for (const Caso& c : casi) {
        VariabiliIndici v;
        v.Verifiche = tabelle;
        const XmlNode risc = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
        ScriviScalaClassiEPi(v, risc, c.epi, 1500.0f, c.sv, 1, c.procedura, QStringLiteral("2010"));
        EXPECT_EQ(aiuti::tagFigli(risc), (QStringList{"EPilim_2010", "Scala", "Classe_Energetica"}));
        EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("Classe_Energetica"))), c.classe) << c.epi;
        const XmlNode scala = risc.GetChildWithTag(QStringLiteral("Scala"));
        // The attributes are joined in the order in which they were written, so one comparison
        // covers the names, the values and the order of the thresholds.
        QStringList soglie;
        for (int i = 0; i < scala.NumAttributes(); ++i)
            soglie << scala.GetAttributeName(i) + u'=' + scala.GetAttributeValue(i);
        if (c.sv > 0.0f) {
            EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("EPilim_2010"))), "100");
            EXPECT_EQ(s(soglie.join(u' ')), "A_piu=25 A=50 B=75 C=100 D=125 E=175 F=250");
        } else {
            EXPECT_EQ(s(soglie.join(u' ')), "A_piu=0 A=0 B=0 C=0 D=0 E=0 F=0");
        }
    }
    // Procedures 2 and 3 have no scale.
    for (int procedura : {2, 3}) {
        VariabiliIndici v;
        v.Verifiche = tabelle;
        const XmlNode risc = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
        ScriviScalaClassiEPi(v, risc, 50.0f, 1500.0f, 0.5f, 1, procedura, QStringLiteral("2010"));
        EXPECT_EQ(risc.GetNumChildren(), 0);
    }
}

// Volume and degree days outside the table are brought to its nearest edge before the lookup. The
// index itself keeps the useful area as divisor: 6000 / 100 = 60.
TEST(VerificaEPhPiemonte, VolumeCheckOfTheBuilding)
{
    struct Caso
    {
        double qhi;
        float su, volume;
        std::int16_t gg;
        int codice;
        const char *eph, *limite, *verdetto;
    };
    // The first two rows sit on both sides of the same limit: 60 passes because equality is
    // accepted, and 60.005 fails. The last row goes past the upper edges, with 12000 m3 and 5600
    // degree days.
    const Caso casi[] = {
        {6000.0, 100.0f, 300.0f, 2500, 1, "60", "60", "Positiva"},   // volume 500, 3000 degree days
        {6000.5, 100.0f, 300.0f, 2500, 1, "60.005", "60", "Negativa"},
        {5000.0, 100.0f, 12000.0f, 5600, 1, "50", "50", "Positiva"},     // volume 10000, 5000 degree days
    };
    for (const Caso& c : casi) {
        VariabiliIndici v;
        v.Verifiche = verifiche();
        const XmlNode risc = XmlNode::NuovoDocumento(QStringLiteral("Riscaldamento"));
        VerificaEPhPiemonte(v, c.qhi, c.su, c.volume, c.gg, c.codice, QStringLiteral("DGR 46-11968"), risc);
        EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("EPh_Progetto"))), c.eph);
        EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("EPh_Limite"))), c.limite);
        EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("Verifica_EPH"))), c.verdetto);
    }
}

// --- Domestic hot water --------------------------------------------------------------------

TEST(LimiteEPacsEmiliaRomagna, TableAndStraightLine)
{
    struct Caso
    {
        int codice;
        bool centro;
        float su, volume;
        std::int16_t attivita;
        float unita, atteso;
    };
    // For dwellings the limit is constant at the ends and linear between: 125 m2 is halfway from
    // 50 to 200 and gets (11.95 + 8.65) / 2 = 10.3. For other buildings it is a figure per unit
    // times the units over the volume, such as 1.325 x 100 / 1000 = 0.1325 for activity 15. Zero
    // volume gives 0 and no division.
    const Caso casi[] = {
        {1, false, 30.0f, 0.0f, 0, 0.0f, 11.95f},  {1, false, 125.0f, 0.0f, 0, 0.0f, 10.3f},
        {1, false, 500.0f, 0.0f, 0, 0.0f, 8.65f},  {1, true, 50.0f, 0.0f, 0, 0.0f, 19.1f},
        {1, true, 200.0f, 0.0f, 0, 0.0f, 13.8f},   {2, false, 0.0f, 1000.0f, 15, 100.0f, 0.1325f},
        {2, true, 0.0f, 1000.0f, 1, 100.0f, 0.116f}, {2, false, 0.0f, 1000.0f, 0, 100.0f, 0.0f},
        {2, false, 0.0f, 1000.0f, 12, 100.0f, 0.0f}, {2, false, 0.0f, 0.0f, 3, 100.0f, 0.0f},
        {2, false, 0.0f, 1000.0f, 18, 0.0f, 0.0f},  {2, false, 0.0f, 500.0f, 18, 1000.0f, 0.14f},
    };
    for (const Caso& c : casi) {
        const std::optional<float> l = LimiteEPacsEmiliaRomagna(c.codice, c.centro, c.su, c.volume, c.attivita, c.unita);
        // The value is dereferenced on the next line, so an empty result must end the test first.
        ASSERT_TRUE(l.has_value());
        EXPECT_FLOAT_EQ(*l, c.atteso) << c.codice << " " << c.su << " " << c.attivita;
    }
    // Code 19 follows directly after 18, the highest activity that gives a limit in the table
    // above, so this checks the upper end of the accepted range.
    EXPECT_FALSE(LimiteEPacsEmiliaRomagna(2, false, 0.0f, 1000.0f, 19, 100.0f).has_value());
}

TEST(VerificaACS, VerdictsOfTheEmiliaRomagnaLimit)
{
    struct Caso
    {
        int codice;
        float epacs;
        std::int16_t attivita;
        const char *limite, *verdetto;
    };
    // At 125 m2 the limit is 10.3, so the first two rows test equality and a small excess. A limit
    // of 0 passes with an index of 5, because it stands for no requirement and is not compared as
    // a number.
    const Caso casi[] = {
        {1, 10.3f, 0, "10.3", "Positiva"}, {1, 10.31f, 0, "10.3", "Negativa"},
        {2, 5.0f, 0, "0", "Positiva"},     {2, 5.0f, 12, "0", "Positiva"},
        {2, 5.0f, 40, "", ""},              // no such activity: no limit, no verdict
    };
    for (const Caso& c : casi) {
        RegistroMessaggi messaggi;
        VariabiliIndici v;
        v.Messaggi = &messaggi;
        const XmlNode acs = XmlNode::NuovoDocumento(QStringLiteral("Acqua_Calda_Sanitaria"));
        VerificaACS(v, acs, c.codice, c.epacs, 125.0f, 1000.0f, false, c.attivita, 100.0f);
        // Both elements are written in each case. For the unknown activity they are left empty, so
        // the layout of the block does not depend on whether a limit was found.
        EXPECT_EQ(aiuti::tagFigli(acs), (QStringList{"EPacslim", "Verifica_ACS"}));
        EXPECT_EQ(s(acs.GetChildContent(QStringLiteral("EPacslim"))), c.limite);
        EXPECT_EQ(s(acs.GetChildContent(QStringLiteral("Verifica_ACS"))), c.verdetto);
        // The unknown activity is reported once. A limit of 0 is a valid result and causes no
        // message.
        EXPECT_EQ(messaggi.Numero(), c.attivita == 40 ? 1 : 0);
    }
}

// Hot water has a fixed national scale instead of one built on a limit. For type 2 the thresholds
// are divided by the height, which turns values per m2 into values per m3.
TEST(ClasseACS, FixedScaleAndStrictThresholds)
{
    struct Caso
    {
        float epacs, altezza;
        int codice, procedura;
        const char *classe, *scala;
    };
    const char* nazionale = "A=9 B=12 C=18 D=21 E=24 F=30";
    // With a height of 3 the threshold B becomes 12 / 3 = 4, so an index of 4 is already a C. With
    // 7 the thresholds C and D are 2.5714 and 3, and 2.9 lies between them, a D. Thresholds are
    // rounded to four decimals when written.
    const Caso casi[] = {
        {0.0f, 1.0f, 1, 1, "A", nazionale},         {8.9999f, 1.0f, 1, 1, "A", nazionale},
        {9.0f, 1.0f, 1, 4, "B", nazionale},         {29.9999f, 1.0f, 1, 1, "F", nazionale},
        {30.0f, 1.0f, 1, 1, "G", nazionale},        {4.0f, 3.0f, 2, 1, "C", "A=3 B=4 C=6 D=7 E=8 F=10"},
        {9.0f, 0.0f, 2, 1, "B", nazionale},         // a height of 0 counts as 1 m
        {2.9f, 7.0f, 2, 1, "D", "A=1.2857 B=1.7143 C=2.5714 D=3 E=3.4286 F=4.2857"},
    };
    for (const Caso& c : casi) {
        const XmlNode acs = XmlNode::NuovoDocumento(QStringLiteral("Acqua_Calda_Sanitaria"));
        // The routine takes the height by reference and may correct it, so each row needs a
        // variable of its own that the test can inspect afterwards.
        float altezza = c.altezza;
        ScriviClasseACS(acs, c.epacs, altezza, c.codice, c.procedura);
        EXPECT_EQ(s(acs.GetChildContent(QStringLiteral("Classe_Energetica"))), c.classe) << c.epacs;
        const XmlNode scala = acs.GetChildWithTag(QStringLiteral("Scala"));
        QStringList soglie;
        for (int i = 0; i < scala.NumAttributes(); ++i)
            soglie << scala.GetAttributeName(i) + u'=' + scala.GetAttributeValue(i);
        EXPECT_EQ(s(soglie.join(u' ')), c.scala);
        // The correction of a zero height reaches the caller, and later users of the same variable
        // also see 1.
        if (c.codice == 2 && c.altezza == 0.0f) {
            EXPECT_EQ(altezza, 1.0f);
        }
    }
    // A procedure outside the known ones, such as 7, behaves like 2 and 3: no scale, no class, no
    // children.
    for (int procedura : {2, 3, 7}) {
        const XmlNode acs = XmlNode::NuovoDocumento(QStringLiteral("Acqua_Calda_Sanitaria"));
        float altezza = 1.0f;
        ScriviClasseACS(acs, 5.0f, altezza, 1, procedura);
        EXPECT_EQ(acs.GetNumChildren(), 0);
    }
}

// The energy figures are the same in the three procedures; what differs is the tail of the block.
// Procedure 1 adds a scale with a class, procedure 3 a limit with a verdict, procedure 2 neither.
TEST(IndiceACS, ProcedureDecidesBetweenClassAndCheck)
{
    Progetto p;
    p.su = QStringLiteral("125");
    p.altro = QStringLiteral("<Emilia_Romagna><Edificio_Centro_Storico>False</Edificio_Centro_Storico>"
                             "<Tipo_Attivita><Codice>0</Codice></Tipo_Attivita><Unita_Misura>0</Unita_Misura></Emilia_Romagna>");
    Risultati r;
    // Consumption and auxiliaries add up to 1 287 500 Wh, or 1287.5 kWh, and over 125 m2 that
    // gives 10.3. The need of 1030 kWh then gives an efficiency of 1030 / 1287.5 = 0.8. The index
    // is picked to fall exactly on the procedure 3 limit for this area.
    r.qwc = QStringLiteral("1250000");
    r.qpwaux = QStringLiteral("37500");
    r.qpw = QStringLiteral("1030000");
    for (int procedura : {1, 2, 3}) {
        Esecuzione e(progetto(p), risultati(r), procedura);
        const XmlNode acs = TrovaNodo(e.ep, QStringLiteral("Edificio"), QStringLiteral("Acqua_Calda_Sanitaria"));
        EXPECT_EQ(s(acs.GetChildContent(QStringLiteral("QPacs"))), "1287.5");
        EXPECT_EQ(s(acs.GetChildContent(QStringLiteral("EPacs"))), "10.3");
        EXPECT_EQ(s(acs.GetChildContent(QStringLiteral("Etagacs"))), "0.8");
        // The common tags come first and the procedure adds its own at the end, so the comparison
        // also shows that nothing from another procedure slips in.
        QStringList attesi{"QpW", "QPacs", "Etagacs", "Su", "Volume_Lordo", "EPacs"};
        if (procedura == 1)
            attesi << "Scala" << "Classe_Energetica";
        if (procedura == 3)
            attesi << "EPacslim" << "Verifica_ACS";
        EXPECT_EQ(aiuti::tagFigli(acs), attesi) << procedura;
        if (procedura == 3) {
            EXPECT_EQ(s(acs.GetChildContent(QStringLiteral("Verifica_ACS"))), "Positiva"); // equal to the limit
        }
    }
    // No hot water plant: no efficiency, no index, class A.
    Esecuzione vuoto(progetto(p), risultati(Risultati{}));
    EXPECT_EQ(s(vuoto.edificio(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Etagacs"))), "0");
    EXPECT_EQ(s(vuoto.edificio(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Classe_Energetica"))), "A");
}

// --- Global ------------------------------------------------------------------------------

XmlNode soggettoConScale(const QString& scalaRisc, const QString& scalaAcs, const QString& altroRisc = QString())
{
    return aiuti::daTesto(QStringLiteral("<Edificio><Riscaldamento>%1%3</Riscaldamento>"
                                         "<Acqua_Calda_Sanitaria>%2</Acqua_Calda_Sanitaria><Globale/></Edificio>")
                              .arg(scalaRisc, scalaAcs, altroRisc));
}

// This scale is the one that a heating limit of 80 produces: 20 is a quarter of it and 200 is two
// and a half times it. The hot water scale below has no A+ threshold, which matters when the two
// are added.
const QString scalaRisc = QStringLiteral("<Scala A_piu=\"20\" A=\"40\" B=\"60\" C=\"80\" D=\"100\" E=\"140\" F=\"200\"/>");
const QString scalaAcs = QStringLiteral("<Scala A=\"9\" B=\"12\" C=\"18\" D=\"21\" E=\"24\" F=\"30\"/>");

// Thresholds are added letter by letter, for instance C = 80 + 18 = 98. For A+ the hot water side
// has no value of its own and its A is used: 20 + 9 = 29. The reference value is the summed C
// threshold.
TEST(ClasseGlobale, SumOfTheHeatingAndHotWaterScales)
{
    // An index equal to a threshold belongs to the next class, so 98 is a D and 97.99 still a C.
    // The pairs 229.99 and 230 do the same for the upper end.
    for (const auto& [epgl, classe] : {std::pair{98.0f, "D"}, std::pair{97.99f, "C"}, std::pair{28.9f, "A+"},
                                       std::pair{230.0f, "G"}, std::pair{229.99f, "F"}}) {
        VariabiliIndici v;
        const XmlNode soggetto = soggettoConScale(scalaRisc, scalaAcs);
        const XmlNode globale = soggetto.GetChildWithTag(QStringLiteral("Globale"));
        ScriviClasseGlobale(v, globale, epgl, 1, 1, QStringLiteral("2010"));
        EXPECT_EQ(aiuti::tagFigli(globale), (QStringList{"Riferimento_EPgl", "Scala", "Classe_Energetica"}));
        EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("Riferimento_EPgl"))), "98");
        const XmlNode scala = globale.GetChildWithTag(QStringLiteral("Scala"));
        QStringList soglie;
        for (int i = 0; i < scala.NumAttributes(); ++i)
            soglie << scala.GetAttributeName(i) + u'=' + scala.GetAttributeValue(i);
        EXPECT_EQ(s(soglie.join(u' ')), "A_piu=29 A=49 B=72 C=98 D=121 E=164 F=230");
        EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("Classe_Energetica"))), classe) << epgl;
    }
}

// Procedure 3 reads its scale from the tables instead of adding up the two sibling scales. The
// number of classes comes from the table as well: type 2 has no A+ row.
TEST(ClasseGlobale, EmiliaRomagnaScaleFromTheTables)
{
    struct Caso
    {
        int codice;
        float epgl;
        const char *scala, *classe;
    };
    // The first row ends just below 25 and the second sits on the C threshold of 90, so it becomes
    // a D. An index above the last row gives an empty class here, whereas the national scale would
    // answer G.
    const Caso casi[] = {
        {1, 24.9f, "A_piu=25 A=40 B=60 C=90 D=130 E=170 F=210", "A+"},
        {1, 90.0f, "A_piu=25 A=40 B=60 C=90 D=130 E=170 F=210", "D"},
        {2, 79.9f, "A=8 B=16 C=30 D=44 E=60 F=80.5", "F"},   // six classes named by the table, "," written as "."
        {2, 100000.0f, "A=8 B=16 C=30 D=44 E=60 F=80.5", ""}, // above every row: no class
    };
    for (const Caso& c : casi) {
        VariabiliIndici v;
        v.Verifiche = verifiche();
        // Both sibling scales are left out, so the thresholds found below can come from the tables
        // alone.
        const XmlNode soggetto = soggettoConScale(QString(), QString());
        const XmlNode globale = soggetto.GetChildWithTag(QStringLiteral("Globale"));
        ScriviClasseGlobale(v, globale, c.epgl, c.codice, 3, QStringLiteral("2010"));
        const XmlNode scala = globale.GetChildWithTag(QStringLiteral("Scala"));
        QStringList soglie;
        for (int i = 0; i < scala.NumAttributes(); ++i)
            soglie << scala.GetAttributeName(i) + u'=' + scala.GetAttributeValue(i);
        EXPECT_EQ(s(soglie.join(u' ')), c.scala);
        EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("Classe_Energetica"))), c.classe) << c.epgl;
    }
    // No table: no scale, an empty class and a message.
    RegistroMessaggi messaggi;
    VariabiliIndici v;
    v.Messaggi = &messaggi;
    // The parent node is a temporary that is gone after this statement, so this depends on a node
    // keeping its document alive by itself.
    const XmlNode globale = soggettoConScale(QString(), QString()).GetChildWithTag(QStringLiteral("Globale"));
    ScriviClasseGlobale(v, globale, 50.0f, 1, 3, QStringLiteral("2010"));
    EXPECT_EQ(aiuti::tagFigli(globale), QStringList{"Classe_Energetica"});
    // One warning is expected for the missing table, however many elements had to be left out
    // because of it.
    EXPECT_EQ(messaggi.Testi(TipoMessaggio::Avviso).size(), 1);
}

// In procedure 4 the Turin elements are added after the national ones, with a limit, a scale and a
// class of their own. The national class still comes from the sibling scales: 90 lies between 72
// and 98, a C.
TEST(ClasseGlobale, TurinItemsOfProcedure4)
{
    // EPh_Limite 60 and a minimum efficiency of 0.75 give 60 / 0.75 + 9 = 89.
    VariabiliIndici v;
    v.Verifiche = verifiche();
    XmlNode soggetto = soggettoConScale(scalaRisc, scalaAcs,
                                        QStringLiteral("<Etagms_limite_Piemonte>0.75</Etagms_limite_Piemonte><EPh_Limite>60</EPh_Limite>"));
    XmlNode globale = soggetto.GetChildWithTag(QStringLiteral("Globale"));
    ScriviClasseGlobale(v, globale, 90.0f, 1, 4, QStringLiteral("2010"));
    EXPECT_EQ(aiuti::tagFigli(globale), (QStringList{"Riferimento_EPgl", "Scala", "Classe_Energetica", "EPgl_TO",
                                                     "EPgl_Limite_TO", "Scala_TO", "Classe_Energetica_TO"}));
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("EPgl_TO"))), "90");
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("Classe_Energetica"))), "C");
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("EPgl_Limite_TO"))), "89");
    const XmlNode scalaTo = globale.GetChildWithTag(QStringLiteral("Scala_TO"));
    // The Turin scale runs from A_piu to H, nine thresholds against the seven of the national one.
    // The first and last names fix both ends of the range.
    EXPECT_EQ(scalaTo.NumAttributes(), 9);
    EXPECT_EQ(s(scalaTo.GetAttributeName(0)), "A_piu");
    EXPECT_EQ(s(scalaTo.GetAttributeName(8)), "H");
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("Classe_Energetica_TO"))), "D");

    // Above every row of the Turin table: the national class. A zone has no minimum efficiency: limit 0.
    soggetto = soggettoConScale(scalaRisc, scalaAcs);
    globale = soggetto.GetChildWithTag(QStringLiteral("Globale"));
    ScriviClasseGlobale(v, globale, 300.0f, 1, 4, QStringLiteral("2010"));
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("EPgl_Limite_TO"))), "0");
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("Classe_Energetica_TO"))), "G");

    // No Turin table: no Scala_TO and no Turin class, said in a message.
    RegistroMessaggi messaggi;
    // The register is attached at this point so that it counts just the warnings of the call
    // below. Type 2 is used because the fixture has no Turin table for it.
    v.Messaggi = &messaggi;
    soggetto = soggettoConScale(scalaRisc, scalaAcs);
    // The new subject is a separate document, so Globale has to be fetched again; the earlier node
    // belongs to the previous tree.
    globale = soggetto.GetChildWithTag(QStringLiteral("Globale"));
    ScriviClasseGlobale(v, globale, 98.0f, 2, 4, QStringLiteral("2010"));
    EXPECT_FALSE(globale.HasChildWithTag(QStringLiteral("Scala_TO")));
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("Classe_Energetica"))), "D");
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("Classe_Energetica_TO"))), "");
    // The next line takes element 0 of the list, so the size is asserted first.
    ASSERT_EQ(messaggi.Testi(TipoMessaggio::Avviso).size(), 1);
    EXPECT_TRUE(messaggi.Testi(TipoMessaggio::Avviso)[0].contains(u"Torino"));
}

// Checks which parts enter the global index and how the emissions are divided. A part whose flag
// is "False" is left out of EPgl, though its own block is still calculated.
TEST(IndiceGlobale, FlagsLimitsAndCO2)
{
    struct Caso
    {
        int procedura, codice;
        QString risc, acs, volume;
        // A null co2eqV marks the procedures in which the additional emission elements must not be
        // written.
        const char *epgl, *co2eq, *co2eqV, *bosco;
    };
    // Heating gives 5000 / 100 = 50 and hot water 1000 / 100 = 10, so the flags lead to 60, 10 or
    // 0 for type 1. CO2eq follows the building type, while CO2eq_V divides by the volume for both
    // types.
    const Caso casi[] = {
        // CO2 123456 over Su 100: 1234.56; per m3 with V 300: 411.52; 1.23456 for the woods.
        {4, 1, QStringLiteral("True"), QStringLiteral("True"), QStringLiteral("300"), "60", "1234.56", "411.52", "1.23456"},
        {4, 2, QStringLiteral("True"), QStringLiteral("False"), QStringLiteral("300"), "50", "411.52", "411.52", "1.23456"},
        {1, 1, QStringLiteral("False"), QStringLiteral("False"), QStringLiteral("300"), "0", "1234.56", nullptr, nullptr},
        {2, 1, QStringLiteral("False"), QStringLiteral("True"), QStringLiteral("300"), "10", "1234.56", nullptr, nullptr},
    };
    for (const Caso& c : casi) {
        Progetto p;
        p.codice = c.codice;
        p.volume = c.volume;
        p.riscGlobale = c.risc;
        p.acsGlobale = c.acs;
        Risultati r;
        r.qhc = QStringLiteral("5000000");
        r.qwc = QStringLiteral("1000000");
        r.co2 = QStringLiteral("123456");
        Esecuzione e(progetto(p), risultati(r), c.procedura, QStringLiteral("DGR 46-11968"));
        const XmlNode globale = TrovaNodo(e.ep, QStringLiteral("Edificio"), QStringLiteral("Globale"));
        // For type 2 the divisor is the volume, so with hot water switched off the index is 5000 /
        // 300 = 16.6667.
        EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("EPgl"))),
                  c.codice == 2 ? (c.risc == u"True" ? "16.6667" : "0") : c.epgl)
            << c.procedura;
        EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("CO2eq"))), c.co2eq);
        if (c.co2eqV) {
            EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("CO2eq_V"))), c.co2eqV);
            EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("CO2eq_Bosco"))), c.bosco);
        } else {
            EXPECT_FALSE(globale.HasChildWithTag(QStringLiteral("CO2eq_V")));
        }
        // In procedure 2 the emissions follow directly after the limit: no reference value, scale
        // or class comes between them.
        if (c.procedura == 2) {
            EXPECT_EQ(aiuti::tagFigli(globale).mid(0, 3), (QStringList{"EPgl", "EPgllim", "CO2eq"}));
        }
    }
}

// A zero volume makes the value per m3 impossible, but the element keeps its place and stays
// empty, with a warning that names it. The value per m2 and the one for the woods do not use the
// volume and are still written.
TEST(IndiceGlobale, Co2PerCubicMetreWithoutVolumeIsNotComputed)
{
    Progetto p;
    p.volume = QStringLiteral("0");
    Risultati r;
    r.co2 = QStringLiteral("123456");
    Esecuzione e(progetto(p), risultati(r), 4, QStringLiteral("DGR 46-11968"));
    const XmlNode globale = TrovaNodo(e.ep, QStringLiteral("Edificio"), QStringLiteral("Globale"));
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("CO2eq"))), "1234.56");
    EXPECT_TRUE(globale.HasChildWithTag(QStringLiteral("CO2eq_V")));
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("CO2eq_V"))), "");
    EXPECT_EQ(s(globale.GetChildContent(QStringLiteral("CO2eq_Bosco"))), "1.23456");
    EXPECT_TRUE(e.messaggi.Contiene(QStringLiteral("CO2eq_V"), TipoMessaggio::Avviso));
}

// --- Zones ---------------------------------------------------------------------------------

QString zona(const QString& id, const QString& altro, const QString& quota = QStringLiteral("500"),
             const QString& modalita = QStringLiteral("2"), const QString& classificata = QStringLiteral("True"))
{
    return QStringLiteral("<Zona id=\"%1\"><Dati_Generali><Zona_Climatizzata>True</Zona_Climatizzata>"
                          "<Classificazione>%5</Classificazione>%2"
                          "<Indice_Prestazione_Energetica><Modalita><Codice>%4</Codice></Modalita>"
                          "<Quota_Millesimale>%3</Quota_Millesimale></Indice_Prestazione_Energetica>"
                          "<Classificazione_En_Globale_Edificio><Riscaldamento>True</Riscaldamento>"
                          "<Acqua_Calda_Sanitaria>True</Acqua_Calda_Sanitaria></Classificazione_En_Globale_Edificio>"
                          "</Dati_Generali></Zona>")
        .arg(id, altro, quota, modalita, classificata);
}

// The zones are handled in project order and the type code carries over from one to the next, so
// their order in this test matters. Each share is taken over 1000 by itself: A, B and C add up to
// 1200 and are not scaled back.
TEST(ZoneIndici, ShareCodeSwitchAndZeroDivisors)
{
    Progetto p;
    p.zone = zona(QStringLiteral("A"), QStringLiteral("<Limiti><Codice>2</Codice><Descrizione>nr</Descrizione></Limiti>"
                                                      "<Volume_Lordo>500</Volume_Lordo>")
                                           + superficie(QStringLiteral("Superficie_Disperdente"), QStringLiteral("250"))
                                           + superficie(QStringLiteral("Superficie_Utile"), QStringLiteral("80")))
        // No Limiti of its own: keeps type 2 from the zone before.
        + zona(QStringLiteral("B"), QStringLiteral("<Volume_Lordo>250</Volume_Lordo>")
                                        + superficie(QStringLiteral("Superficie_Disperdente"), QStringLiteral("100"))
                                        + superficie(QStringLiteral("Superficie_Utile"), QStringLiteral("0")))
        // Type 1 with no useful area: CO2 share undivided.
        + zona(QStringLiteral("C"), QStringLiteral("<Limiti><Codice>1</Codice><Descrizione>r</Descrizione></Limiti>"
                                                   "<Volume_Lordo>0</Volume_Lordo>")
                                        + superficie(QStringLiteral("Superficie_Utile"), QStringLiteral("0")),
               QStringLiteral("200"))
        // Not shared by per-mille: no primary energy, own needs only.
        + zona(QStringLiteral("D"), QStringLiteral("<Volume_Lordo>100</Volume_Lordo>")
                                        + superficie(QStringLiteral("Superficie_Utile"), QStringLiteral("50")),
               QStringLiteral("300"), QStringLiteral("1"))
        + zona(QStringLiteral("E"), QString(), QStringLiteral("100"), QStringLiteral("2"), QStringLiteral("False"));
    Risultati r;
    // The building has 10000 kWh for heating, 2000 kWh for hot water and 1000 of CO2, so 500
    // thousandths are 5000, 1000 and 500.
    r.qhc = QStringLiteral("10000000");
    r.qwc = QStringLiteral("2000000");
    r.co2 = QStringLiteral("1000");
    // Zone D gets useful energies of its own. These are read by zone id and do not depend on the
    // share, so D has envelope indices although its primary energy is 0.
    r.utile = QStringLiteral("<Zona id=\"D\"><Riscaldamento>%1</Riscaldamento><Raffrescamento>%2</Raffrescamento></Zona>")
                  .arg(gennaio(QStringLiteral("Qh"), QStringLiteral("500000")), gennaio(QStringLiteral("Qc"), QStringLiteral("100000")));
    Esecuzione e(progetto(p), risultati(r), 1, QStringLiteral("2010"), verificheLimiteCostante(QStringLiteral("80")));

    // Collects the ids in document order, which checks both the filter on classified zones and the
    // sequence.
    QStringList zone;
    for (XmlNode z = e.ep.FirstChild(); z; z = z.NextSibling())
        if (z.GetTag() == u"Zona")
            zone << z.GetAttrValue(QStringLiteral("id"));
    EXPECT_EQ(zone, (QStringList{"A", "B", "C", "D"}));

    struct Valore
    {
        const char *zona, *blocco, *tag, *atteso;
    };
    // Zone A divides by 500 m3: 5000 / 500 = 10 for heating and 1000 / 500 = 2 for hot water. B
    // has 250 m3 and gets 20. In C the volume is 0, so S/V, limit and index are 0: the verdict is
    // positive because 0 does not exceed 0, yet the class is G because no threshold lies above 0.
    // D shows 500 / 50 = 10 and 100 / 50 = 2.
    const Valore attesi[] = {
        {"A", "Riscaldamento", "QPi", "5000"},          {"A", "Riscaldamento", "EPi", "10"},   // per m3
        {"A", "Riscaldamento", "EPilim", "80"},         {"A", "Riscaldamento", "Verifica_EPi", "Positiva"},
        {"A", "Acqua_Calda_Sanitaria", "QPacs", "1000"}, {"A", "Acqua_Calda_Sanitaria", "EPacs", "2"},
        {"A", "Globale", "CO2eq", "1"},                 {"A", "Globale", "EPgllim", "80"},
        {"B", "Riscaldamento", "EPi", "20"},            {"B", "Globale", "CO2eq", "2"},        // still per m3
        {"C", "Riscaldamento", "Rapporto_SV", "0"},     {"C", "Riscaldamento", "EPilim", "0"},
        {"C", "Riscaldamento", "EPi", "0"},             {"C", "Riscaldamento", "Verifica_EPi", "Positiva"},
        {"C", "Riscaldamento", "Classe_Energetica", "G"}, {"C", "Globale", "CO2eq", "200"},
        {"D", "Riscaldamento", "QPi", "0"},             {"D", "Riscaldamento", "EPi", "0"},
        {"D", "Acqua_Calda_Sanitaria", "QPacs", "0"},   {"D", "Acqua_Calda_Sanitaria", "Etagacs", "0"},
        {"D", "Globale", "EPgl", "0"},                  {"D", "Globale", "CO2eq", "0"},
        {"D", "Riscaldamento", "Qhi", "500"},           {"D", "Riscaldamento", "Epiinvol", "10"},
        {"D", "Raffrescamento", "Qc", "100"},           {"D", "Raffrescamento", "Epeinvol", "2"},
    };
    for (const Valore& v : attesi) {
        EXPECT_EQ(s(LeggiContenuto(e.zona(QString::fromLatin1(v.zona)), QString::fromLatin1(v.blocco), QString::fromLatin1(v.tag))),
                  v.atteso)
            << v.zona << "/" << v.blocco << "/" << v.tag;
    }
    // Zone C set the code to 1 and D has no type of its own, so 1 is what remains. The excluded
    // zone E does not change it.
    EXPECT_EQ(e.v.CodiceLimitiCalcolo, 1);
}

TEST(ZoneIndici, EmiliaRomagnaUnitsAreSharedToo)
{
    // Activity 15, 100 units for the building, 1000 m3 zone with 500 thousandths: 50 units.
    Progetto p;
    p.codice = 2;
    p.altro = QStringLiteral("<Emilia_Romagna><Edificio_Centro_Storico>False</Edificio_Centro_Storico>"
                             "<Tipo_Attivita><Codice>15</Codice></Tipo_Attivita><Unita_Misura>100</Unita_Misura></Emilia_Romagna>");
    // The zone has no type of its own and so inherits code 2 from the building, and it uses the
    // default share of 500. The share halves the units, not the volume.
    p.zone = zona(QStringLiteral("Uffici"), QStringLiteral("<Volume_Lordo>1000</Volume_Lordo>"));
    Risultati r;
    Esecuzione e(progetto(p), risultati(r), 3);
    // The building gets 1.325 x 100 / 1000 = 0.1325 and the zone 1.325 x 50 / 1000 = 0.06625,
    // which is written as 0.0662 because a half is rounded to the even digit.
    EXPECT_EQ(s(e.edificio(QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("EPacslim"))), "0.1325");
    EXPECT_EQ(s(LeggiContenuto(e.zona(QStringLiteral("Uffici")), QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("EPacslim"))),
              "0.0662");
    // The zone's global limit adds the DHW limit to its EPi limit.
    const double epilim = mGlobalFunctions::LeggiNumero(
        LeggiContenuto(e.zona(QStringLiteral("Uffici")), QStringLiteral("Riscaldamento"), QStringLiteral("EPilim")));
    EXPECT_DOUBLE_EQ(mGlobalFunctions::LeggiNumero(
                         LeggiContenuto(e.zona(QStringLiteral("Uffici")), QStringLiteral("Globale"), QStringLiteral("EPgllim"))),
                     epilim + 0.0662);
}

// --- Missing tables --------------------------------------------------------------------------

TEST(IndiciPrestazione, MissingLimitsAreReportedAndGiveNoVerdict)
{
    // Procedure 2 has neither an EPi table nor a summer limit in the fixture tables.
    Progetto p;
    p.zone = zona(QStringLiteral("Z"), QStringLiteral("<Volume_Lordo>1000</Volume_Lordo>")
                                           + superficie(QStringLiteral("Superficie_Disperdente"), QStringLiteral("500"))
                                           + superficie(QStringLiteral("Superficie_Utile"), QStringLiteral("100")));
    Risultati r;
    r.qhc = QStringLiteral("1000000");
    r.qc = QStringLiteral("500000");
    Esecuzione e(progetto(p), risultati(r), 2);
    for (const char* tag : {"EPilim", "Verifica_EPi"}) {
        // The node is tested first and its text second: the elements must be there, but empty.
        EXPECT_TRUE(TrovaNodo(e.ep, QStringLiteral("Edificio"), QStringLiteral("Riscaldamento"), QString::fromLatin1(tag)));
        EXPECT_EQ(s(e.edificio(QStringLiteral("Riscaldamento"), QString::fromLatin1(tag))), "") << tag;
        EXPECT_EQ(s(LeggiContenuto(e.zona(QStringLiteral("Z")), QStringLiteral("Riscaldamento"), QString::fromLatin1(tag))), "");
    }
    EXPECT_EQ(s(e.edificio(QStringLiteral("Raffrescamento"), QStringLiteral("EPelim"))), "");
    EXPECT_EQ(s(e.edificio(QStringLiteral("Raffrescamento"), QStringLiteral("Verifica_EPe"))), "");
    // The global limit is built on the heating limit, so it stays empty when that one is missing.
    EXPECT_EQ(s(e.edificio(QStringLiteral("Globale"), QStringLiteral("EPgllim"))), "");
    EXPECT_EQ(s(LeggiContenuto(e.zona(QStringLiteral("Z")), QStringLiteral("Globale"), QStringLiteral("EPgllim"))), "");
    // One warning per missing table, naming it, not one per zone.
    const QList<QString> avvisi = e.messaggi.Testi(TipoMessaggio::Avviso);
    // The building and zone Z run into the same missing tables, yet each table is reported once.
    // The count would grow with the number of zones if repeated messages were not dropped.
    EXPECT_EQ(avvisi.size(), 3) << s(avvisi.join(u'\n'));
    // In words: the element paths of the tables go to the log, not to the pane.
    const QString mancano = QStringLiteral("le tabelle dei limiti di legge installate non contengono i valori richiesti");
    EXPECT_TRUE(e.messaggi.Contiene(QStringLiteral("Limite di EPi non disponibile: ") + mancano, TipoMessaggio::Avviso));
    EXPECT_TRUE(e.messaggi.Contiene(QStringLiteral("Limite dell'indice estivo EPe non disponibile: ") + mancano,
                                    TipoMessaggio::Avviso));
    for (const QString& avviso : avvisi) {
        EXPECT_FALSE(avviso.contains(QStringLiteral("verifiche.xml"))) << s(avviso);
        EXPECT_FALSE(avviso.contains(QStringLiteral("Procedura["))) << s(avviso);
    }

    // Procedure 1 without the EPi table: no class either, for the building, the global index and the zone.
    Esecuzione senza(progetto(p), risultati(r), 1, QStringLiteral("2010"), aiuti::daTesto(QStringLiteral("<Verifiche/>")));
    EXPECT_EQ(s(senza.edificio(QStringLiteral("Riscaldamento"), QStringLiteral("Classe_Energetica"))), "");
    EXPECT_FALSE(TrovaNodo(senza.ep, QStringLiteral("Edificio"), QStringLiteral("Riscaldamento"), QStringLiteral("Scala")));
    EXPECT_EQ(s(senza.edificio(QStringLiteral("Globale"), QStringLiteral("Classe_Energetica"))), "");
    EXPECT_FALSE(TrovaNodo(senza.ep, QStringLiteral("Edificio"), QStringLiteral("Globale"), QStringLiteral("Scala")));
    EXPECT_EQ(s(LeggiContenuto(senza.zona(QStringLiteral("Z")), QStringLiteral("Globale"), QStringLiteral("Classe_Energetica"))), "");
    EXPECT_TRUE(senza.messaggi.Contiene(QStringLiteral("Scala delle classi energetiche globali non disponibile"), TipoMessaggio::Avviso));
}

// Runs procedure 4 from end to end and checks the elements that it adds to the heating block and
// to the global block.
TEST(IndiciPrestazione, Procedure4BuildingBlockAndVolumeCheck)
{
    Progetto p;
    p.gradiGiorno = QStringLiteral("1800");
    p.s = QStringLiteral("550");
    p.su = QStringLiteral("100");
    Risultati r;
    r.qhc = QStringLiteral("5000000");
    r.utile = QStringLiteral("<Zona id=\"z\"><Riscaldamento>%1</Riscaldamento></Zona>").arg(gennaio(QStringLiteral("Qh"), QStringLiteral("4000000")));
    Esecuzione e(progetto(p), risultati(r), 4, QStringLiteral("DGR 46-11968"));
    const XmlNode risc = TrovaNodo(e.ep, QStringLiteral("Edificio"), QStringLiteral("Riscaldamento"));
    const QStringList tag = aiuti::tagFigli(risc);
    // The last six tags are compared, so the additions must stand at the end of the block and in
    // this order.
    EXPECT_EQ(tag.mid(tag.size() - 6),
              (QStringList{"Etagms_limite", "Etagms_limite_Piemonte", "EPh_Progetto", "EPh_Limite", "Verifica_EPH", "EPi_r"}));
    EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("EPilim"))), "55");     // the S/V table of "2010"
    // The 1800 degree days of the project lie below the first column of the volume table, so the
    // limit is read at 3000. The volume of 1000 gives 58.4211, and 40 is below it.
    EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("EPh_Progetto"))), "40"); // Qhi 4000 / Su 100
    EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("EPh_Limite"))), "58.4211"); // V 1000, GG 3000
    EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("Verifica_EPH"))), "Positiva");
    EXPECT_EQ(s(risc.GetChildContent(QStringLiteral("EPi_r"))), "50");
    const XmlNode globale = TrovaNodo(e.ep, QStringLiteral("Edificio"), QStringLiteral("Globale"));
    for (const char* t : {"EPgl_TO", "EPgl_Limite_TO", "Scala_TO", "Classe_Energetica_TO", "CO2eq_V", "CO2eq_Bosco"}) {
        EXPECT_TRUE(globale.HasChildWithTag(QString::fromLatin1(t))) << t;
    }
}

// --- Registration in the calculation hooks ---------------------------------------------------

TEST(IndiciPrestazione, RegisteredStepWritesTheSectionOfEachRun)
{
    AgganciCalcolo agganci;
    const XmlNode tabelle = verifiche();
    // Registration takes a function that supplies the tables instead of the tables themselves. The
    // lambda holds its own copy of the node, so it stays usable independently of this scope.
    RegistraIndiciPrestazione(agganci, [tabelle] { return tabelle; });
    // Both hooks are called further down, and calling an empty std::function would throw, so the
    // test stops here if one is not set.
    ASSERT_TRUE(agganci.IndiciPrestazione);
    ASSERT_TRUE(agganci.VerificaGiaciture);

    StatoCalcolo stato;
    stato.IdProceduraCalcolo = 1;
    stato.RiferimentoLimiti = QStringLiteral("2010");
    // The state begins with a climatic zone that the project does not have. Finding "E" after the
    // run shows that the step writes its result back to the state.
    stato.ZonaClimaticaCalcolo = QStringLiteral("X");
    RegistroMessaggi messaggi;
    const XmlNode prog = aiuti::caricaFixture(QStringLiteral("indici/progetto_indici.xml"));
    const XmlNode radice = aiuti::caricaFixture(QStringLiteral("indici/risultati_indici.xml"));
    ContestoPasso passo{stato, prog, XmlNode(), radice, XmlNode(), messaggi, QString()};
    EXPECT_TRUE(agganci.IndiciPrestazione(passo));
    EXPECT_EQ(s(LeggiContenuto(radice, QStringLiteral("EP"), QStringLiteral("Edificio"), QStringLiteral("Globale"),
                               QStringLiteral("Classe_Energetica"))),
              "D");
    EXPECT_EQ(s(stato.ZonaClimaticaCalcolo), "E"); // the project's zone, also after the Turin run
    EXPECT_EQ(messaggi.Numero(), 0);

    // The second run of procedure 4 names its place in the messages.
    stato.IdProceduraCalcolo = 2;
    const XmlNode torino = aiuti::caricaFixture(QStringLiteral("indici/risultati_indici.xml"));
    // The state and the context must refer to the same results document: that is how this run is
    // set up as the one for Turin.
    stato.DocRisultatiTorino = torino;
    ContestoPasso passoTorino{stato, prog, XmlNode(), torino, XmlNode(), messaggi, QString()};
    EXPECT_TRUE(agganci.IndiciPrestazione(passoTorino));
    // The register was empty after the first run, so row 0 belongs to this one. The assertion
    // protects the index on the next line.
    ASSERT_GT(messaggi.Numero(), 0);
    EXPECT_TRUE(messaggi.Righe()[0].testo.endsWith(u"(localizzazione teorica di Torino)")) << s(messaggi.Righe()[0].testo);

    // The position check before the run.
    AmbienteCalcolo ambiente;
    ambiente.Messaggi = &messaggi;
    // The structure has an id and a component type but no further data, so the position check
    // cannot accept it. It must return false and name P1 in an error.
    ambiente.StruttureProgetto = aiuti::daTesto(QStringLiteral(
        "<Strutture><Struttura id=\"P1\"><Tipo_Di_Componente><Codice>1</Codice></Tipo_Di_Componente></Struttura></Strutture>"));
    EXPECT_FALSE(agganci.VerificaGiaciture(ambiente));
    EXPECT_TRUE(messaggi.Contiene(QStringLiteral("Il componente P1 non è correttamente definito"), TipoMessaggio::Errore));
}

TEST(IndiciPrestazione, NumbersAreWrittenWithAPointInEveryLocale)
{
    Progetto p;
    // With a useful area of 1 the index and the energy are the same quantity, so the two texts
    // below differ only in how they are written.
    p.su = QStringLiteral("1");
    Risultati r;
    r.qhc = QStringLiteral("1234567.8");
    Esecuzione e(progetto(p), risultati(r), 1, QStringLiteral("2010"), verificheLimiteCostante(QStringLiteral("80")));
    // The index is written with seven significant digits, the precision of a single, while QPi
    // keeps its four decimals. Neither has a thousands separator.
    EXPECT_EQ(s(e.edificio(QStringLiteral("Riscaldamento"), QStringLiteral("EPi"))), "1234.568");
    EXPECT_EQ(s(e.edificio(QStringLiteral("Riscaldamento"), QStringLiteral("QPi"))), "1234.5678");
}

} // namespace

// The indices sum a series in Wh from the unit the results declare for it:
// a series in Wh as it is, the zones' balances (kept in MJ) converted, and a
// missing series as 0, in the double and in the single accumulator.
TEST(SommaSerie, InWhDallUnitaDichiarataDellaSerie)
{
    // The document is parsed from text because the position of the series matters: both are found
    // under the paths they have in real results, and neither carries a unit as an attribute.
    const XmlNode d = XmlNode::NuovoDocumento();
    ASSERT_TRUE(d.LoadXml(QStringLiteral(
        "<Output_11300>"
        "<Fabbisogno_Energia_Primaria><QHc gen=\"1000\" feb=\"250.5\" mar=\"0\" apr=\"0\" mag=\"0\" giu=\"0\" lug=\"0\" "
        "ago=\"0\" set=\"0\" ott=\"0\" nov=\"0\" dic=\"4000\"/></Fabbisogno_Energia_Primaria>"
        "<Scambi_Termici><Zone><Zona id=\"Z1\"><Riscaldamento><Qnd gen=\"36\" feb=\"18\" mar=\"0\" apr=\"0\" mag=\"0\" "
        "giu=\"0\" lug=\"0\" ago=\"0\" set=\"0\" ott=\"0\" nov=\"0\" dic=\"18\"/></Riscaldamento></Zona></Zone>"
        "</Scambi_Termici></Output_11300>")));
    const XmlNode r = d.GetRoot();
    const XmlNode qhc = TrovaNodo(r, QStringLiteral("Fabbisogno_Energia_Primaria"), QStringLiteral("QHc"));
    const XmlNode qnd = TrovaNodo(r, QStringLiteral("Scambi_Termici"), QStringLiteral("Zone"), QStringLiteral("Zona"),
                                  QStringLiteral("Riscaldamento"), QStringLiteral("Qnd"));
    // Without this check a wrong path would give null nodes, and the sums would quietly be 0,
    // since a missing series is valid input.
    ASSERT_TRUE(qhc && qnd);
    // Wh: 1000 + 250.5 + 4000.
    EXPECT_DOUBLE_EQ(indici::SommaSerie(qhc), 5250.5);
    // The total 5250.5 is exactly representable in single precision, so the two accumulators must
    // agree here.
    EXPECT_FLOAT_EQ(indici::SommaSerieSingle(qhc), 5250.5f);
    // MJ: 72 MJ are 20 kWh, 20 000 Wh (1 MJ = 1000/3.6 Wh).
    EXPECT_NEAR(indici::SommaSerie(qnd), 20000.0, 1e-9);
    // The factor 1000/3.6 is not exact in binary, so converted sums need a tolerance. Near 20000
    // neighbouring singles are about 0.002 apart, which leaves 0.01 room for a few rounding steps.
    EXPECT_NEAR(indici::SommaSerieSingle(qnd), 20000.0f, 0.01f);
    EXPECT_DOUBLE_EQ(indici::SommaSerie(XmlNode()), 0.0);
    EXPECT_FLOAT_EQ(indici::SommaSerieSingle(XmlNode()), 0.0f);
}
