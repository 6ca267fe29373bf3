// Look-ups of the legal limits in the verification tables: EPi by degree days
// and shape ratio, the summer limit, the Piemonte table by volume and its
// separation from the table by shape ratio, the minimum generation
// efficiencies, and the transmittance limits of components.

#include "engine/indices/indici_prestazione.h"
#include "engine/indices/verifica_limiti.h"

#include "aiuti_motore.h"

#include "app/messaggi.h"
#include "app/numeri.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mCalcolo;
using aiuti::s;

namespace {

// Hands the tests one fixture document. The static local is loaded on the first call and reused by
// later ones, so a test that edited the tree could affect those that run after it. Build a
// separate document, as the tests below do with daTesto, when a different layout is needed.
XmlNode verifiche()
{
    static const XmlNode doc = aiuti::caricaFixture(QStringLiteral("indici/verifiche_indici.xml"));
    return doc;
}

// The procedure-4 part of a verification file with the given "2010" and volume references.
XmlNode verifichePiemonte(const QString& attributi2010, const QString& righe2010)
{
    // The volume table under "DGR" is fixed; only the "2010" reference varies. %1 takes the
    // attributes of that reference and %2 its rows. Both go through one call to arg, so a percent
    // sign inside the first text is not taken as a placeholder for the second.
    return aiuti::daTesto(QStringLiteral(
        "<Verifiche><Limiti><EPi><Limite id_proc=\"4\">"
        "<Riferimento id=\"2010\" %1><Classificazione id=\"Edifici residenziali\">%2</Classificazione></Riferimento>"
        "<Riferimento id=\"DGR\"><Classificazione id=\"Edifici residenziali\">"
        "<Volume Value=\"500\"><P Value=\"3000\" EP=\"60\"/><P Value=\"5000\" EP=\"100\"/></Volume>"
        "<Volume Value=\"10000\"><P Value=\"3000\" EP=\"30\"/><P Value=\"5000\" EP=\"50\"/></Volume>"
        "</Classificazione></Riferimento>"
        "</Limite></EPi></Limiti></Verifiche>")
                              .arg(attributi2010, righe2010));
}

// Rows in the shape-ratio layout: an R element for each S/V value, holding P points that pair
// degree days with EP. The volume table in verifichePiemonte uses Volume elements instead, and the
// separation checks rely on that difference.
const QString righeSV = QStringLiteral(
    "<R Value=\"0.2\"><P Value=\"600\" EP=\"10\"/><P Value=\"3000\" EP=\"50\"/></R>"
    "<R Value=\"0.9\"><P Value=\"600\" EP=\"40\"/><P Value=\"3000\" EP=\"120\"/></R>");

TEST(LimiteEPi, InterpolatesOverDegreeDaysThenOverTheShapeRatio)
{
    // The two axes behave differently outside the table. Degree days follow the line of the
    // nearest points, while the shape ratio is held at the first or last row: S/V 0.1 gives the 20
    // of row 0.2, and S/V 1.2 the 72.5 of row 0.9.
    struct Caso
    {
        float gg, sv;
        float atteso;
    };
    // Rows at S/V 0.2 and 0.9: at 1150 degree days they give 20 and 72.5.
    const Caso casi[] = {
        {1150.0f, 0.2f, 20.0f},     {1150.0f, 0.9f, 72.5f},     {1150.0f, 0.55f, 46.25f},
        {1150.0f, 0.1f, 20.0f},     {1150.0f, 1.2f, 72.5f},     {500.0f, 0.2f, 8.3333f}, // extrapolated below 600
        {900.0f, 0.2f, 15.0f},      {2000.0f, 0.2f, 37.0f},     // extrapolated above the last point
    };
    // Degree days are resolved first inside each row, then the two results are joined over S/V. At
    // 1150 and 0.55 the rows give 20 and 72.5, the weight is (0.55 - 0.2) / (0.9 - 0.2) = 0.5, and
    // the limit is 46.25.
    for (const Caso& c : casi) {
        QString mancante;
        const std::optional<float> l = LimiteEPi(verifiche(), c.gg, c.sv, 1, QStringLiteral("2010"), 1, &mancante);
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(l.has_value()) << s(mancante);
        EXPECT_FLOAT_EQ(*l, c.atteso) << c.gg << " " << c.sv;
    }
}

// The calls for procedure 1 share the point 600 degree days and S/V 0.2, so a different result can
// only come from a different table: 2 for building type 2, 10 for the residential table of "2010",
// and 20 for that of "2008".
TEST(LimiteEPi, BuildingTypeReferenceAndProcedureChooseTheTable)
{
    // Type 2 reads "Edifici non residenziali"; every other code the residential table.
    EXPECT_FLOAT_EQ(*LimiteEPi(verifiche(), 600.0f, 0.2f, 1, QStringLiteral("2010"), 2), 2.0f);
    EXPECT_FLOAT_EQ(*LimiteEPi(verifiche(), 600.0f, 0.2f, 1, QStringLiteral("2010"), 0), 10.0f);
    EXPECT_FLOAT_EQ(*LimiteEPi(verifiche(), 600.0f, 0.2f, 1, QStringLiteral("2010"), 3), 10.0f);
    EXPECT_FLOAT_EQ(*LimiteEPi(verifiche(), 600.0f, 0.2f, 1, QStringLiteral("2008"), 1), 20.0f);
    // Procedure 4 always reads the reference 2010, whatever it is given.
    EXPECT_FLOAT_EQ(*LimiteEPi(verifiche(), 1800.0f, 0.55f, 4, QStringLiteral("DGR 46-11968"), 1), 55.0f);
}

TEST(LimiteEPi, MissingTableIsReportedNotZero)
{
    // The expected fragment is the step of the XML path at which the search stops, so a failed
    // look-up tells the user which element the tables lack.
    struct Caso
    {
        std::int32_t procedura;
        QString riferimento;
        std::int32_t codice;
        const char* parte;
    };
    // The cases break the path one level deeper each time: first the procedure, then the reference
    // under a valid procedure, then the building class under a valid reference.
    const Caso casi[] = {
        {2, QStringLiteral("2010"), 1, "Limite[id_proc=\"2\"]"},
        {1, QStringLiteral("2006"), 1, "Riferimento[id=\"2006\"]"},
        {1, QStringLiteral("2008"), 2, "Classificazione[id=\"Edifici non residenziali\"]"},
    };
    for (const Caso& c : casi) {
        QString mancante;
        EXPECT_FALSE(LimiteEPi(verifiche(), 1000.0f, 0.5f, c.procedura, c.riferimento, c.codice, &mancante).has_value());
        EXPECT_TRUE(mancante.contains(QString::fromUtf8(c.parte))) << s(mancante);
    }
    // An empty document fails at the top of the path, before any procedure is looked for, and the
    // message names that level.
    QString mancante;
    EXPECT_FALSE(LimiteEPi(XmlNode::NuovoDocumento(), 1000.0f, 0.5f, 1, QStringLiteral("2010"), 1, &mancante));
    EXPECT_TRUE(mancante.contains(u"Limiti/EPi")) << s(mancante);

    // A row with fewer than two points cannot be interpolated.
    const XmlNode corta = aiuti::daTesto(QStringLiteral(
        "<V><Limiti><EPi><Limite id_proc=\"1\"><Riferimento id=\"2010\"><Classificazione id=\"Edifici residenziali\">"
        "<R Value=\"0.2\"><P Value=\"600\" EP=\"10\"/></R>"
        "<R Value=\"0.9\"><P Value=\"600\" EP=\"40\"/><P Value=\"3000\" EP=\"120\"/></R>"
        "</Classificazione></Riferimento></Limite></EPi></Limiti></V>"));
    // S/V 0.5 lies between the two rows, so the limit would need a value from both. The first row
    // has a single point and gives no slope; the message counts rows from 1.
    EXPECT_FALSE(LimiteEPi(corta, 1000.0f, 0.5f, 1, QStringLiteral("2010"), 1, &mancante));
    EXPECT_TRUE(mancante.contains(u"riga 1")) << s(mancante);
}

// Unlike LimiteEPi, which extends the line over degree days, this look-up holds both axes at the
// edges of the table. With 500 m3, 2500 degree days give the 60 of 3000, and 5600 give the 100 of
// 5000.
TEST(LimiteEPhVolume, ClampsVolumeAndDegreeDaysToTheTable)
{
    struct Caso
    {
        float volume;
        std::int16_t gg;
        double atteso;
    };
    // Rows at 500 m3 (60 .. 100) and 10000 m3 (30 .. 50), degree days 3000 .. 5000.
    const Caso casi[] = {
        {300.0f, 3000, 60.0},  {500.0f, 3000, 60.0},   {12000.0f, 3000, 30.0}, {10000.0f, 5000, 50.0},
        {500.0f, 2500, 60.0},  {500.0f, 5600, 100.0},  {5250.0f, 4000, 60.0},
    };
    // The last case is the only one strictly inside the table. At 4000 degree days the rows give
    // 80 and 40; 5250 m3 is halfway between 500 and 10000, so the limit is 60.
    for (const Caso& c : casi) {
        QString mancante;
        const std::optional<double> l =
            LimiteEPhVolume(verifiche(), c.volume, c.gg, 1, QStringLiteral("DGR 46-11968"), &mancante);
        ASSERT_TRUE(l.has_value()) << s(mancante);
        EXPECT_DOUBLE_EQ(*l, c.atteso) << c.volume << " " << c.gg;
    }
}

TEST(TabellePiemonte, ShapeRatioAndVolumeTablesAreKeptApart)
{
    // The installed layout: the S/V table under "2010" not offered, the volume table under its own reference.
    EXPECT_TRUE(ControllaTabelleEPi(verifiche()));
    // An S/V table under "2010" is accepted when Active is "False": it stays readable for
    // LimiteEPi but cannot be picked as the volume reference.
    EXPECT_TRUE(ControllaTabelleEPi(verifichePiemonte(QStringLiteral("Active=\"False\""), righeSV)));

    // The volume check never reads the shape-ratio table, even when the project names "2010".
    QString mancante;
    // The refusal has its own message, saying that the reference named is a table by shape ratio,
    // so that it is not mistaken for a missing table.
    EXPECT_FALSE(LimiteEPhVolume(verifiche(), 1000.0f, 3000, 1, QStringLiteral("2010"), &mancante).has_value());
    EXPECT_TRUE(mancante.contains(u"rapporto S/V")) << s(mancante);

    // A "2010" that could be chosen as the volume reference, or that holds rows by volume, is refused.
    const XmlNode offerta = verifichePiemonte(QStringLiteral("Active=\"True\""), righeSV);
    // A missing Active attribute counts as offered: only an explicit "False" takes the "2010"
    // table out of the choice.
    const XmlNode senzaAttributo = verifichePiemonte(QString(), righeSV);
    // Here Active is right but the R values are volumes. Read as shape ratios, S/V 0.5 would be
    // held at the first row and 3000 degree days would yield 60, a plausible figure from the wrong
    // kind of table.
    const XmlNode perVolume = verifichePiemonte(
        QStringLiteral("Active=\"False\""),
        QStringLiteral("<R Value=\"500\"><P Value=\"3000\" EP=\"60\"/><P Value=\"5000\" EP=\"100\"/></R>"
                       "<R Value=\"10000\"><P Value=\"3000\" EP=\"30\"/><P Value=\"5000\" EP=\"50\"/></R>"));
    for (const XmlNode& ambigua : {offerta, senzaAttributo, perVolume}) {
        QString motivo;
        // This overload returns the reason as text; the one called below with the message register
        // turns a refusal into a single error for the user.
        EXPECT_FALSE(ControllaTabelleEPi(ambigua, &motivo));
        EXPECT_TRUE(motivo.contains(u"ambigue")) << s(motivo);
        // A new register for each document keeps the count of one tied to this call alone.
        RegistroMessaggi messaggi;
        EXPECT_FALSE(ControllaTabelleEPi(ambigua, messaggi));
        ASSERT_EQ(messaggi.Testi(TipoMessaggio::Errore).size(), 1);
        EXPECT_TRUE(messaggi.Testi(TipoMessaggio::Errore)[0].startsWith(u"Tabelle di verifica rifiutate"));
        // Both procedure-4 look-ups refuse it; other procedures are not concerned.
        EXPECT_FALSE(LimiteEPi(ambigua, 3000.0f, 0.5f, 4, QString(), 1, &motivo).has_value());
        EXPECT_TRUE(motivo.contains(u"ambigue"));
        EXPECT_FALSE(LimiteEPhVolume(ambigua, 1000.0f, 3000, 1, QStringLiteral("DGR"), &motivo).has_value());
        EXPECT_TRUE(motivo.contains(u"ambigue"));
    }
}

TEST(TabellePiemonte, InstalledVerificationFileIsNotAmbiguous)
{
    // Runs the check on the data file that is installed with the program, so an edit to its tables
    // that mixes the two kinds of reference fails here. BRX_DATA_DIR must be a string literal,
    // since it is joined to the path at compile time.
    const XmlNode installato = XmlNode::NuovoDocumento();
    // The load is asserted first, so that the check below speaks about the installed tables and
    // not about a document that failed to load.
    ASSERT_TRUE(installato.LoadXmlFile(QStringLiteral(BRX_DATA_DIR "/db/verifiche.xml")));
    QString motivo;
    EXPECT_TRUE(ControllaTabelleEPi(installato, &motivo)) << s(motivo);
}

TEST(LeggiLimiteEPe, FindsTheZoneLetterInAnyNotation)
{
    struct Caso
    {
        QString zona;
        std::int32_t procedura, codice;
        float atteso;
    };
    // Building code 0 is read as residential: zone E gives 30 for both 0 and 1. Code 2 has values
    // of its own, 14 in zone B and 10 in zone F.
    const Caso casi[] = {
        {QStringLiteral("A"), 1, 1, 40.0f}, {QStringLiteral("B"), 1, 2, 14.0f}, {QStringLiteral("E"), 1, 1, 30.0f},
        {QStringLiteral("F"), 1, 2, 10.0f}, {QStringLiteral("E"), 4, 1, 30.0f}, {QStringLiteral("E"), 1, 0, 30.0f},
    };
    for (const Caso& c : casi) {
        QString mancante;
        const std::optional<float> l = LeggiLimiteEPe(verifiche(), c.zona, c.procedura, c.codice, &mancante);
        ASSERT_TRUE(l.has_value()) << s(mancante);
        EXPECT_FLOAT_EQ(*l, c.atteso) << s(c.zona);
    }
    QString mancante;
    // A missing procedure and a missing zone give different messages. Procedure 4 has zone E but
    // not zone A in this fixture, so the second look-up gets past the procedure and stops at the
    // zone.
    EXPECT_FALSE(LeggiLimiteEPe(verifiche(), QStringLiteral("E"), 3, 1, &mancante).has_value());
    EXPECT_TRUE(mancante.contains(u"Procedura[id_proc=\"3\"]")) << s(mancante);
    EXPECT_FALSE(LeggiLimiteEPe(verifiche(), QStringLiteral("A"), 4, 1, &mancante).has_value());
    EXPECT_TRUE(mancante.contains(u"Zona_Climatica")) << s(mancante);
    // A blank zone matches no group; it does not fall back to the first one.
    EXPECT_FALSE(LeggiLimiteEPe(verifiche(), QStringLiteral(" "), 1, 1, &mancante).has_value());
}

TEST(RendimentiMinimiGenerazione, FormulasOfThePowerByProcedure)
{
    // Two results are returned by reference. The second is set only for procedure 4 in these
    // cases, and procedure 2 sets neither.
    struct Caso
    {
        float pn;
        std::int32_t procedura;
        bool pubblico;
        float primo, secondo; // -1: left as the caller set it
    };
    // The plain values follow 0.75 + 0.03 * log10(pn): 100 gives 0.81, 1000 gives 0.84 and 24
    // gives 0.7914 to four decimals. The second value of procedure 4 starts from 0.77. Public
    // buildings under procedure 3 use 0.04 as the factor, up to and including 1000: 0.87 there,
    // but 0.84 at 1000.1.
    const Caso casi[] = {
        {1000.0f, 1, false, 0.84f, -1.0f}, {1000.0f, 3, true, 0.87f, -1.0f},  {1000.0f, 3, false, 0.84f, -1.0f},
        {1000.0f, 4, false, 0.84f, 0.86f}, {1000.1f, 4, false, 0.84f, 0.86f}, {1000.1f, 3, true, 0.84f, -1.0f},
        {100.0f, 1, true, 0.81f, -1.0f},   {100.0f, 3, true, 0.83f, -1.0f},   {100.0f, 4, false, 0.81f, 0.83f},
        {100.0f, 2, false, -1.0f, -1.0f},  {24.0f, 1, false, 0.7914f, -1.0f},
    };
    for (const Caso& c : casi) {
        // No efficiency can be -1, so a value still at -1 after the call proves that the function
        // did not write it.
        float primo = -1.0f;
        float secondo = -1.0f;
        RendimentiMinimiGenerazione(c.pn, c.procedura, c.pubblico, primo, secondo);
        EXPECT_FLOAT_EQ(primo, c.primo) << c.pn << " " << c.procedura;
        EXPECT_FLOAT_EQ(secondo, c.secondo) << c.pn << " " << c.procedura;
    }
}

// --- Transmittance limits ------------------------------------------------------------

mVerificaLimiti::InsiemeLimiti insieme(const QString& procedura = QStringLiteral("1"),
                                       const QString& anno = QStringLiteral("2010"), bool pubblico = false)
{
    // Bundles the keys that the transmittance look-ups share. The defaults are procedure 1, year
    // 2010 and a private building, so a test spells out only the key it varies.
    return {verifiche(), procedura, anno, pubblico};
}

TEST(VerificaLimiti, ListsThePositionsOfATypeWithTheirPlaceAmongAllEntries)
{
    using namespace mVerificaLimiti;
    // The number after # is the place among the entries of all types, which is why "Opaco" skips
    // 2: that place belongs to "Trasparente". Equal positions are not merged, so "Verticale"
    // appears twice, as 1 and 4.
    EXPECT_EQ(s(ElencoGiaciture(insieme(), QStringLiteral("Opaco"))),
              "|#1;Verticale|#3;Copertura|#4;Verticale|#5;Senza pubblico|");
    EXPECT_EQ(s(ElencoGiaciture(insieme(), QStringLiteral("Trasparente"))), "|#2;Verso l'esterno|");
    // An empty result is a single "|", not an empty string. An unknown type, year or procedure all
    // give it, so a caller cannot tell from the list which key had no match.
    EXPECT_EQ(s(ElencoGiaciture(insieme(), QStringLiteral("Pavimento"))), "|");
    EXPECT_EQ(s(ElencoGiaciture(insieme(QStringLiteral("1"), QStringLiteral("vuoto")), QStringLiteral("Opaco"))), "|");
    EXPECT_EQ(s(ElencoGiaciture(insieme(QStringLiteral("9")), QStringLiteral("Opaco"))), "|");
    EXPECT_EQ(s(ElencoGiaciture(insieme(QStringLiteral("1"), QStringLiteral("2099")), QStringLiteral("Opaco"))), "|");
}

TEST(VerificaLimiti, ExistenceIsExactAndCaseSensitive)
{
    using namespace mVerificaLimiti;
    EXPECT_TRUE(EsisteLimiteVetro(insieme()));
    EXPECT_FALSE(EsisteLimiteVetro(insieme(QStringLiteral("2"))));   // "vetro" is not "Vetro"
    EXPECT_FALSE(EsisteLimiteVetro(insieme(QStringLiteral("1"), QStringLiteral("vuoto"))));
    EXPECT_TRUE(EsisteLimite(insieme(), QStringLiteral("Opaco"), QStringLiteral("Copertura")));
    // The exact comparison matters because a position spelled with another case counts as having
    // no limit at all.
    EXPECT_FALSE(EsisteLimite(insieme(), QStringLiteral("Opaco"), QStringLiteral("copertura")));
    EXPECT_TRUE(EsisteLimite(insieme(), QStringLiteral("Vetro"), QString())); // no Giacitura matches an empty position
    EXPECT_FALSE(EsisteLimite(insieme(QStringLiteral("7")), QStringLiteral("Opaco"), QStringLiteral("Copertura")));
}

TEST(VerificaLimiti, PublicBuildingReductionAndFirstEntryWins)
{
    using namespace mVerificaLimiti;
    // The reduction for public buildings is a percentage of the table value: 0.34 less 10 percent
    // is 0.306. "Verticale" is listed twice for "Opaco", and the value is taken from the first
    // entry.
    struct Caso
    {
        QString tipo, giacitura, zona;
        bool pubblico;
        float atteso;
    };
    const Caso casi[] = {
        {QStringLiteral("Opaco"), QStringLiteral("Verticale"), QStringLiteral("E"), true, 0.306f},
        {QStringLiteral("Opaco"), QStringLiteral("Verticale"), QStringLiteral("E"), false, 0.34f},
        {QStringLiteral("Trasparente"), QStringLiteral("Verso l'esterno"), QStringLiteral("E"), true, 2.2f},
        {QStringLiteral("Vetro"), QString(), QStringLiteral("E"), false, 1.7f},
        {QStringLiteral("Opaco"), QStringLiteral("Verticale"), QStringLiteral("B"), false, 0.0f}, // no value: 0
        {QStringLiteral("Opaco"), QStringLiteral("Nessuna"), QStringLiteral("E"), false, 0.0f},
    };
    for (const Caso& c : casi) {
        EXPECT_FLOAT_EQ(LimiteTrasmittanza(insieme(QStringLiteral("1"), QStringLiteral("2010"), c.pubblico), c.tipo,
                                           c.giacitura, c.zona),
                        c.atteso)
            << s(c.tipo) << " " << s(c.giacitura) << " " << s(c.zona);
    }
    // An absent procedure also gives 0, the same as an entry without a value for the zone. Callers
    // that must tell a missing limit from a number use CercaLimiteTrasmittanza, tested below.
    EXPECT_FLOAT_EQ(LimiteTrasmittanza(insieme(QStringLiteral("5")), QStringLiteral("Opaco"), QStringLiteral("Verticale"),
                                       QStringLiteral("E")),
                    0.0f);
}

TEST(VerificaLimiti, MissingLimitIsNamedInsteadOfZero)
{
    using namespace mVerificaLimiti;
    // The member called insieme does not hide the helper function in the table below, because it
    // is only in scope inside the struct.
    struct Caso
    {
        InsiemeLimiti insieme;
        QString tipo, giacitura, zona;
        const char* parte;
    };
    // The first four cases stop at the procedure, the year, the position and the zone in turn. In
    // the last two the keys match, but the data needed for the public building reduction is
    // absent.
    const Caso casi[] = {
        {insieme(QStringLiteral("5")), QStringLiteral("Opaco"), QStringLiteral("Verticale"), QStringLiteral("E"),
         "Limite[id_proc=\"5\"]"},
        {insieme(QStringLiteral("1"), QStringLiteral("2099")), QStringLiteral("Opaco"), QStringLiteral("Verticale"),
         QStringLiteral("E"), "Anno[id=\"2099\"]"},
        {insieme(), QStringLiteral("Opaco"), QStringLiteral("Nessuna"), QStringLiteral("E"), "Giacitura=\"Nessuna\""},
        {insieme(), QStringLiteral("Opaco"), QStringLiteral("Verticale"), QStringLiteral("B"), "zona \"B\""},
        // A public building needs to know whether and how much the limit is reduced.
        {insieme(QStringLiteral("1"), QStringLiteral("2010"), true), QStringLiteral("Opaco"), QStringLiteral("Senza pubblico"),
         QStringLiteral("E"), "ED_Pubblico_Presente"},
        {insieme(QStringLiteral("2"), QStringLiteral("2010"), true), QStringLiteral("Opaco"), QStringLiteral("Verticale"),
         QStringLiteral("E"), "Perc_Ed_Pubblico"},
    };
    for (const Caso& c : casi) {
        QString mancante;
        EXPECT_FALSE(CercaLimiteTrasmittanza(c.insieme, c.tipo, c.giacitura, c.zona, &mancante).has_value());
        EXPECT_TRUE(mancante.contains(QString::fromUtf8(c.parte))) << s(mancante);
    }
    // Found limits are the same as the plain look-up's.
    EXPECT_FLOAT_EQ(*CercaLimiteTrasmittanza(insieme(QStringLiteral("1"), QStringLiteral("2010"), true), QStringLiteral("Opaco"),
                                             QStringLiteral("Verticale"), QStringLiteral("E")),
                    0.306f);
    // The entry that fails above for a public building gives 0.5 for a private one: the reduction
    // data is required only when the reduction applies.
    EXPECT_FLOAT_EQ(*CercaLimiteTrasmittanza(insieme(), QStringLiteral("Opaco"), QStringLiteral("Senza pubblico"),
                                             QStringLiteral("E")),
                    0.5f);
    RegistroMessaggi messaggi;
    // The overload with a register reports a missing limit as a warning, not as an error, and
    // still returns no value.
    EXPECT_FALSE(CercaLimiteTrasmittanza(insieme(), QStringLiteral("Opaco"), QStringLiteral("Verticale"), QStringLiteral("B"),
                                         messaggi));
    ASSERT_EQ(messaggi.Testi(TipoMessaggio::Avviso).size(), 1);
    EXPECT_TRUE(messaggi.Testi(TipoMessaggio::Avviso)[0].contains(u"Limite di trasmittanza non disponibile"));
}

TEST(VerificaLimiti, PositionCheckNamesTheFirstOpaqueComponentWithoutPosition)
{
    // W1 has no position but is passed over, because its component code is 2 and the check
    // concerns code 1. P2 holds position code 0 and P3 has no position element; both count as
    // undefined.
    const XmlNode strutture = aiuti::daTesto(QStringLiteral(
        "<Strutture>"
        "<Struttura id=\"W1\"><Tipo_Di_Componente><Codice>2</Codice></Tipo_Di_Componente></Struttura>"
        "<Struttura id=\"P1\"><Tipo_Di_Componente><Codice>1</Codice></Tipo_Di_Componente>"
        "<Dati_Componente><Giacitura><Codice>1</Codice></Giacitura></Dati_Componente></Struttura>"
        "<Struttura id=\"P2\"><Tipo_Di_Componente><Codice>1</Codice></Tipo_Di_Componente>"
        "<Dati_Componente><Giacitura><Codice>0</Codice></Giacitura></Dati_Componente></Struttura>"
        "<Struttura id=\"P3\"><Tipo_Di_Componente><Codice>1</Codice></Tipo_Di_Componente></Struttura>"
        "</Strutture>"));
    RegistroMessaggi messaggi;
    EXPECT_FALSE(mVerificaLimiti::VerificaGiaciture(strutture, messaggi));
    // The check stops at the first bad component: P3 is wrong too, yet only P2 is reported.
    ASSERT_EQ(messaggi.Numero(), 1);
    EXPECT_EQ(s(messaggi.Righe()[0].testo), "Il componente P2 non è correttamente definito (indicare la giacitura)!");
    EXPECT_EQ(messaggi.Righe()[0].tipo, TipoMessaggio::Errore);

    // Child indexes start at 0, so 2 is P2, and once it is gone the same index is P3. The node is
    // declared const and can still be edited, because const covers the handle and not the tree
    // behind it.
    strutture.RemoveChildByIndex(2);
    EXPECT_FALSE(mVerificaLimiti::VerificaGiaciture(strutture, messaggi));
    EXPECT_TRUE(messaggi.Righe().last().testo.contains(u"P3"));
    strutture.RemoveChildByIndex(2);
    EXPECT_TRUE(mVerificaLimiti::VerificaGiaciture(strutture, messaggi));
    EXPECT_TRUE(mVerificaLimiti::VerificaGiaciture(aiuti::daTesto(QStringLiteral("<Strutture/>")), messaggi));
    // The two failed checks left one message each, and the two successful ones, including that on
    // an empty list, added none.
    EXPECT_EQ(messaggi.Numero(), 2);
}

} // namespace
