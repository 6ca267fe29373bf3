// Turning a zone on the compass, and the per-mille shares computed from the
// results of a calculation and written into the zones document.
#include "app/liste_zona.h"
#include "app/testi_numerici.h"
#include "document/orientamento_zona.h"
#include "document/quote_millesimali.h"
#include "xml/percorsi_xml.h"

#include <gtest/gtest.h>

using namespace mOrientamentoZona;

namespace {

// Checks the two operations that rewrite building zones held as XML: turning exposures by a mirror
// and a rotation, and computing per-mille shares from calculation results. The orientation tests
// go from the list of eight directions to a map of codes, then to a zone whose elements are
// rewritten in place. The share tests build a project document, read it into a table, compute new
// shares in that table and write them to a separate zones document, in that order. Builders in the
// unnamed namespaces give each test fresh documents, so no state passes from one test to the next.
struct CasoOrientamento
{
    // 0 leaves the directions as they are; 1 to 4 each pick a mirror axis.
    int specchio;
    // Added after the mirror, clockwise from north: N is 0, E 90, S 180, O 270.
    int gradi;
    const char* atteso;   // the final list, blank-separated
};

class Orientamento : public ::testing::TestWithParam<CasoOrientamento>
{
};

} // namespace

// The order is part of the contract, because mirror and rotation do not commute. With axis 1 and
// 90 degrees, NE goes 45 -> 315 -> 405 = 45 and stays NE; rotating first would give 135, mirrored
// to 225, which is SO.
TEST_P(Orientamento, SpecchioPoiRotazione)
{
    const CasoOrientamento c = GetParam();
    EXPECT_EQ(ListaFinale(c.specchio, c.gradi).join(QLatin1Char(' ')), QString::fromLatin1(c.atteso));
}

// Each word's position stands for the starting direction (N, NE, E, SE, S, SO, O, NO) and the word
// itself for where it ends up. The mirrors take an angle a to 360-a for 1, 270-a for 2, 180-a for
// 3 and 90-a for 4, modulo 360: with 2, NE at 45 becomes 225, SO.
INSTANTIATE_TEST_SUITE_P(
    Tabella, Orientamento,
    ::testing::Values(CasoOrientamento{0, 0, "N NE E SE S SO O NO"},
                      CasoOrientamento{1, 0, "N NO O SO S SE E NE"},
                      CasoOrientamento{2, 0, "O SO S SE E NE N NO"},
                      CasoOrientamento{3, 0, "S SE E NE N NO O SO"},
                      CasoOrientamento{4, 0, "E NE N NO O SO S SE"},
                      // "Asse N - S" + 90: N->E, NE->NE, E->N, SE->NO, S->O, SO->SO, O->S, NO->SE
                      CasoOrientamento{1, 90, "E NE N NO O SO S SE"},
                      // "Asse O - E" + 45: N->SO, NE->S, E->SE, SE->E, S->NE, SO->N, O->NO, NO->O
                      CasoOrientamento{3, 45, "SO S SE E NE N NO O"},
                      CasoOrientamento{0, 315, "NO N NE E SE S SO O"}));

TEST(OrientamentoGradi, ConversioniEBordi)
{
    // Trailing blanks do not affect the lookup.
    EXPECT_EQ(wExpToGradi(QStringLiteral("NE  ")), 45);
    // An unknown name yields the same 0 as north, so the result alone cannot tell the two apart.
    EXPECT_EQ(wExpToGradi(QStringLiteral("X")), 0);
    // 360 is not folded to 0 by this conversion, so a sum of angles has to be reduced before it
    // gets here. Angles off the 45-degree steps also give an empty name.
    EXPECT_EQ(wGradiToExp(360), QString());
    EXPECT_EQ(wGradiToExp(10), QString());
    // 45 + 315 = 360 becomes 0, north.
    EXPECT_EQ(wRotazione(315, {QStringLiteral("NE")}), QStringList{QStringLiteral("N")});
    // The map is indexed by exposure code. Codes 1 and 2 are the horizontal ones and stay put; 3
    // to 10 follow the list order, so a code is the list position plus 3. NO is position 7, code
    // 10, and lands on SE, position 3, code 6.
    const MappaEsposizioni m = CostruisciMappa(ListaFinale(1, 90));
    EXPECT_EQ(m[1], 1);
    EXPECT_EQ(m[2], 2);
    EXPECT_EQ(m[3], 5);   // N -> E
    EXPECT_EQ(m[10], 6);  // NO -> SE
}

namespace {

// A zone with every kind of element the rewrite meets: horizontal, vertical,
// an empty record, a code out of range and one that is not a number.
XmlNode ZonaProva()
{
    // XmlNode acts as a handle on a shared tree: const nodes can still gain children, and a node
    // passed or returned by value refers to the same document.
    const XmlNode zona = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
    zona.AddAttribute(QStringLiteral("id"), QStringLiteral("Zona A"));
    const XmlNode inv = zona.NewChild(QStringLiteral("Involucro"));
    const XmlNode opachi = inv.NewChild(QStringLiteral("Opachi"));
    // Appends one element to a section. A null code leaves out the whole Esposizione node, which
    // is how the empty record is made; the test is on null, so an empty but non-null string would
    // still create the node.
    auto elemento = [](const XmlNode& sezione, const QString& tag, const QString& codice, const QString& descr) {
        const XmlNode e = sezione.NewChild(tag);
        e.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Elemento"));
        if (!codice.isNull()) {
            const XmlNode esp = e.NewChild(QStringLiteral("Esposizione"));
            esp.NewChild(QStringLiteral("Codice"), codice);
            esp.NewChild(QStringLiteral("Descrizione"), descr);
        }
    };
    elemento(opachi, QStringLiteral("Opaco"), QStringLiteral("1"), QStringLiteral("Orizzontale (copertura)"));
    elemento(opachi, QStringLiteral("Opaco"), QStringLiteral("3"), QStringLiteral("Nord"));
    elemento(opachi, QStringLiteral("Opaco"), QString(), QString());
    elemento(opachi, QStringLiteral("Opaco"), QStringLiteral("12"), QStringLiteral("?"));
    elemento(opachi, QStringLiteral("Opaco"), QStringLiteral("abc"), QStringLiteral("?"));
    const XmlNode trasp = inv.NewChild(QStringLiteral("Trasparenti"));
    elemento(trasp, QStringLiteral("Trasparente"), QStringLiteral("7"), QStringLiteral("Sud"));
    elemento(trasp, QStringLiteral("Trasparente"), QStringLiteral("2"), QStringLiteral("Orizzontale (pavimento)"));
    // Thermal bridges keep whatever they hold.
    inv.NewChild(QStringLiteral("Ponti_Termici")).NewChild(QStringLiteral("Esposizione"), QStringLiteral("3"));
    return zona;
}

// Reads one field of the n-th element of a section. n starts at 0 and counts every element with
// that tag, including the one without an exposure, so in Opachi the codes 12 and abc sit at 3 and
// 4.
QString Esposizione(const XmlNode& zona, const QString& sezione, const QString& tag, int n, const QString& campo)
{
    const XmlNode e = mCalcolo::TrovaNodo(zona, QStringLiteral("Involucro"), sezione).GetNthChildWithTag(tag, n);
    return mCalcolo::LeggiContenuto(e, QStringLiteral("Esposizione"), campo);
}

} // namespace

TEST(OrientamentoZona, RiscriveOpachiETrasparentiDellaZona)
{
    // The count of 4 covers codes 1, 3, 7 and 2. Horizontal elements are counted although their
    // code does not change; the empty record, 12 and abc are not counted.
    const XmlNode zona = ZonaProva();
    // "Asse N - S" + 90: N -> E, S -> O.
    EXPECT_EQ(RiorientaZona(zona, CostruisciMappa(ListaFinale(1, 90))), 4);
    // Names are stored from index 0 and codes start at 1, so code 1 takes its description from
    // nomi.at(0).
    const QStringList& nomi = ModuloB::ListaEsposizioni();
    const QString opachi = QStringLiteral("Opachi"), opaco = QStringLiteral("Opaco");
    const QString codice = QStringLiteral("Codice"), descr = QStringLiteral("Descrizione");
    EXPECT_EQ(Esposizione(zona, opachi, opaco, 0, codice), QStringLiteral("1"));
    EXPECT_EQ(Esposizione(zona, opachi, opaco, 0, descr), nomi.at(0));
    EXPECT_EQ(Esposizione(zona, opachi, opaco, 1, codice), QStringLiteral("5"));
    EXPECT_EQ(Esposizione(zona, opachi, opaco, 1, descr), QStringLiteral("Est"));
    // A code outside the map, or one that is not a number, must come through untouched instead of
    // being replaced by a default.
    EXPECT_EQ(Esposizione(zona, opachi, opaco, 3, codice), QStringLiteral("12"));
    EXPECT_EQ(Esposizione(zona, opachi, opaco, 4, codice), QStringLiteral("abc"));
    // South is code 7 and turns to O, which is position 6 in the list and so code 9.
    EXPECT_EQ(Esposizione(zona, QStringLiteral("Trasparenti"), QStringLiteral("Trasparente"), 0, codice), QStringLiteral("9"));
    EXPECT_EQ(Esposizione(zona, QStringLiteral("Trasparenti"), QStringLiteral("Trasparente"), 0, descr), QStringLiteral("Ovest"));
    EXPECT_EQ(Esposizione(zona, QStringLiteral("Trasparenti"), QStringLiteral("Trasparente"), 1, codice), QStringLiteral("2"));
    EXPECT_EQ(mCalcolo::LeggiContenuto(zona, QStringLiteral("Involucro"), QStringLiteral("Ponti_Termici"),
                                       QStringLiteral("Esposizione")),
              QStringLiteral("3"));
    // The same zone read back from its text keeps the new exposures.
    const XmlNode riletta = XmlNode::NuovoDocumento();
    // The check is fatal because the comparison after it means nothing if the text did not load.
    ASSERT_TRUE(riletta.LoadXml(zona.GetXml()));
    EXPECT_EQ(Esposizione(riletta, opachi, opaco, 1, descr), QStringLiteral("Est"));
}

// --- Per-mille shares -----------------------------------------------------------------

namespace {

// Inputs for one zone, used both for its general data and for its results. The defaults describe a
// zone that gets a row in the table, so a test spells out only what differs.
struct ZonaRisultati
{
    QString id;
    double qhr;         // yearly, spread over twelve months
    double qhw;
    double suh;
    double sv;
    QString climatizzata = QStringLiteral("True");
    QString classificata = QStringLiteral("True");
    QString quota = QStringLiteral("100");
};

// Stores a yearly figure as twelve equal monthly attributes. Seventeen significant digits let each
// double survive the trip through text, so the months add up to the yearly value again within a
// tiny tolerance.
void Serie(const XmlNode& padre, const QString& tag, double annuo)
{
    static const char* mesi[] = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
    const XmlNode s = padre.NewChild(tag);
    for (const char* m : mesi)
        s.AddAttribute(QString::fromLatin1(m), QString::number(annuo / 12.0, 'g', 17));
}

// A project document with zones and the results of a calculation, laid out
// as the calculation stores them.
XmlNode DocumentoProgetto(const QList<ZonaRisultati>& zone, bool conRisultati = true)
{
    // The zones come first and the results go under Output_11300. Without results the document
    // ends after the zones, which is the state of a project not yet calculated.
    const XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    const XmlNode z = doc.NewChild(QStringLiteral("Zone"));
    for (const ZonaRisultati& r : zone) {
        const XmlNode zona = z.NewChild(QStringLiteral("Zona"));
        zona.AddAttribute(QStringLiteral("id"), r.id);
        zona.NewChild(QStringLiteral("Descrizione"), r.id);
        const XmlNode dg = zona.NewChild(QStringLiteral("Dati_Generali"));
        dg.NewChild(QStringLiteral("Zona_Climatizzata"), r.climatizzata);
        dg.NewChild(QStringLiteral("Classificazione"), r.classificata);
        dg.NewChild(QStringLiteral("Indice_Prestazione_Energetica")).NewChild(QStringLiteral("Quota_Millesimale"), r.quota);
    }
    if (!conRisultati)
        return doc;
    const XmlNode out = doc.NewChild(QStringLiteral("Output_11300"));
    const XmlNode energia = out.NewChild(QStringLiteral("Energia_Termica_Utile_Effettiva"));
    const XmlNode acs = out.NewChild(QStringLiteral("Acqua_Calda_Sanitaria")).NewChild(QStringLiteral("Zone"));
    const XmlNode dim = out.NewChild(QStringLiteral("Dati_Dimensionali"));
    const XmlNode ep = out.NewChild(QStringLiteral("EP")).NewChild(QStringLiteral("Zone"));
    for (const ZonaRisultati& r : zone) {
        // Every result section has its own Zona nodes, each carrying the same id as the project's
        // zone.
        auto zona = [&r](const XmlNode& padre) {
            const XmlNode n = padre.NewChild(QStringLiteral("Zona"));
            n.AddAttribute(QStringLiteral("id"), r.id);
            return n;
        };
        Serie(zona(energia).NewChild(QStringLiteral("Riscaldamento")), QStringLiteral("Qhr"), r.qhr);
        const XmlNode za = zona(acs);
        Serie(za, QStringLiteral("Qhw"), r.qhw);
        Serie(za, QStringLiteral("QlWer"), 0);
        zona(dim).NewChild(QStringLiteral("Suh"), QString::number(r.suh));
        zona(ep).NewChild(QStringLiteral("Riscaldamento")).NewChild(QStringLiteral("Rapporto_SV"), QString::number(r.sv));
    }
    return doc;
}

// The zones document as the program keeps it, from the project's zones.
XmlNode DocZone(const XmlNode& doc)
{
    // Going through text gives a document independent of the project, so writing shares into it
    // leaves the source document as it was.
    const XmlNode z = XmlNode::NuovoDocumento(QStringLiteral("Zone"));
    z.LoadXml(doc.GetChildWithTag(QStringLiteral("Zone")).GetXml());
    return z;
}

// The marker for an unknown id differs from an empty string, so a missing zone cannot pass for a
// zone without a share.
QString Quota(const XmlNode& docZone, const QString& id)
{
    for (XmlNode z = docZone.GetChildWithTag(QStringLiteral("Zona")); !z.isNull(); z = z.NextSibling())
        if (z.GetAttrValue(QStringLiteral("id")) == id)
            return mCalcolo::LeggiContenuto(z, QStringLiteral("Dati_Generali"),
                                            QStringLiteral("Indice_Prestazione_Energetica"),
                                            QStringLiteral("Quota_Millesimale"));
    return QStringLiteral("<none>");
}

} // namespace

TEST(QuoteMillesimali, CriteriTotaliEScrittura)
{
    const XmlNode doc = DocumentoProgetto({{QStringLiteral("Piano terra"), 3000, 0, 120, 0.5},
                                           {QStringLiteral("Primo piano"), 1000, 0, 80, 0.7},
                                           {QStringLiteral("Autorimessa"), 500, 0, 50, 0.9, QStringLiteral("False")},
                                           {QStringLiteral("Cantina"), 500, 0, 50, 0.9, QStringLiteral("True"),
                                            QStringLiteral("False")}});
    mQuoteMillesimali::TabellaQuote t = mQuoteMillesimali::LeggiTabella(doc);
    ASSERT_TRUE(t.Valida);
    // Autorimessa is not climate-controlled and Cantina is not classified, so neither gets a row
    // nor enters the totals: 3000 + 1000 = 4000 and 100 + 100 = 200.
    ASSERT_EQ(t.Righe.size(), 2u);
    EXPECT_NEAR(t.TotaleQhr, 4000, 1e-6);
    EXPECT_DOUBLE_EQ(t.TotaleQuoteAttuali, 200);

    struct Caso { int criterio; double a, b, totale; };
    // Criterion 1 gives 3000/4000 = 750, criterion 3 uses area, 120/200 = 600, and criterion 4
    // uses Rapporto_SV, 0.5/1.2 = 416.67. A zero total or an unknown criterion yields zeros, not a
    // division by zero. Each pass overwrites the same table, so the last case has to leave zero
    // shares for the write check that follows.
    for (const Caso c : {Caso{1, 750, 250, 1000}, Caso{0, 750, 250, 1000}, Caso{3, 600, 400, 1000},
                         Caso{4, 416.67, 583.33, 1000}, Caso{2, 0, 0, 0}, Caso{-1, 0, 0, 0}}) {
        mQuoteMillesimali::CalcolaNuoveQuote(t, c.criterio);
        EXPECT_DOUBLE_EQ(t.Righe[0].NuovaQuota, c.a) << c.criterio;
        EXPECT_DOUBLE_EQ(t.Righe[1].NuovaQuota, c.b) << c.criterio;
        EXPECT_DOUBLE_EQ(t.TotaleNuoveQuote, c.totale) << c.criterio;
    }

    // No DHW need: criterion 2 gives no share, and nothing is written.
    const XmlNode zone = DocZone(doc);
    EXPECT_EQ(mQuoteMillesimali::ScriviNuoveQuote(zone, t), 0);
    EXPECT_EQ(Quota(zone, QStringLiteral("Piano terra")), QStringLiteral("100"));

    mQuoteMillesimali::CalcolaNuoveQuote(t, 1);
    // The return value counts the zones written. Whole shares are stored without decimals, as 750
    // and not 750.00.
    EXPECT_EQ(mQuoteMillesimali::ScriviNuoveQuote(zone, t), 2);
    EXPECT_EQ(Quota(zone, QStringLiteral("Piano terra")), QStringLiteral("750"));
    EXPECT_EQ(Quota(zone, QStringLiteral("Primo piano")), QStringLiteral("250"));
    // Zones without a row keep their share.
    EXPECT_EQ(Quota(zone, QStringLiteral("Autorimessa")), QStringLiteral("100"));
    EXPECT_EQ(Quota(zone, QStringLiteral("Cantina")), QStringLiteral("100"));
}

TEST(QuoteMillesimali, TreZoneUgualiSommanoNovecentonovantanove)
{
    const XmlNode doc = DocumentoProgetto({{QStringLiteral("A"), 1000, 200, 50, 0.5},
                                           {QStringLiteral("B"), 1000, 200, 50, 0.5},
                                           {QStringLiteral("C"), 1000, 200, 50, 0.5}});
    mQuoteMillesimali::TabellaQuote t = mQuoteMillesimali::LeggiTabella(doc);
    mQuoteMillesimali::CalcolaNuoveQuote(t, 0);
    // 1000/3 is rounded per row to 333.33, and the total is the sum of the rounded shares, so it
    // shows 999.99 and not 1000.
    for (const auto& r : t.Righe)
        EXPECT_DOUBLE_EQ(r.NuovaQuota, 333.33);
    EXPECT_DOUBLE_EQ(t.TotaleNuoveQuote, 999.99);
    const XmlNode zone = DocZone(doc);
    mQuoteMillesimali::ScriviNuoveQuote(zone, t);
    EXPECT_EQ(Quota(zone, QStringLiteral("B")), QStringLiteral("333.33"));
}

TEST(QuoteMillesimali, RisultatiMancantiNonScrivonoNulla)
{
    const XmlNode doc = DocumentoProgetto({{QStringLiteral("A"), 1000, 0, 50, 0.5}}, false);
    mQuoteMillesimali::TabellaQuote t = mQuoteMillesimali::LeggiTabella(doc);
    EXPECT_FALSE(t.Valida);
    EXPECT_TRUE(t.Righe.empty());
    // Computing on a table without rows must be harmless, and the write after it must leave the
    // old share of 100 in place.
    mQuoteMillesimali::CalcolaNuoveQuote(t, 0);
    const XmlNode zone = DocZone(doc);
    EXPECT_EQ(mQuoteMillesimali::ScriviNuoveQuote(zone, t), 0);
    EXPECT_EQ(Quota(zone, QStringLiteral("A")), QStringLiteral("100"));
    // The stored text uses a decimal point and drops trailing zeros.
    EXPECT_EQ(mQuoteMillesimali::TestoQuota(83.5), QStringLiteral("83.5"));
}

// The dialog reads the results it is given (those of the run just made), not
// the copy the project document holds of the run before.
TEST(QuoteMillesimali, RigheDaiRisultatiDati)
{
    const XmlNode prima = DocumentoProgetto({{QStringLiteral("A"), 1000, 0, 120, 0.5}});
    const XmlNode dopo = DocumentoProgetto({{QStringLiteral("A"), 1000, 0, 150, 0.5},
                                            {QStringLiteral("A (2)"), 1000, 0, 150, 0.5}});
    // The zones as rebuilt for the run, the results of the run before beside them.
    prima.RemoveChild(QStringLiteral("Zone"));
    // A clone goes in, so the two documents do not share the subtree.
    prima.InsertChildTreeBefore(0, dopo.GetChildWithTag(QStringLiteral("Zone")).Clone());
    const XmlNode nuovi = dopo.GetChildWithTag(QStringLiteral("Output_11300"));

    const mQuoteMillesimali::TabellaQuote vecchia = mQuoteMillesimali::LeggiTabella(prima);
    // Rows follow the project's zones and not its results: "A (2)" has no result in the older run,
    // yet it gets a row, with area 0.
    ASSERT_EQ(vecchia.Righe.size(), 2u);
    EXPECT_DOUBLE_EQ(vecchia.Righe[0].Superficie, 120);
    EXPECT_DOUBLE_EQ(vecchia.Righe[1].Superficie, 0);

    // With results passed in, the zones still come from the project but the figures come from the
    // given node, so A reads 150 and not 120.
    mQuoteMillesimali::TabellaQuote t = mQuoteMillesimali::LeggiTabella(prima, nuovi);
    ASSERT_TRUE(t.Valida);
    ASSERT_EQ(t.Righe.size(), 2u);
    EXPECT_DOUBLE_EQ(t.Righe[0].Superficie, 150);
    EXPECT_DOUBLE_EQ(t.Righe[1].Superficie, 150);
    mQuoteMillesimali::CalcolaNuoveQuote(t, 3);
    // Two equal areas of 150 out of 300 give 500 each.
    EXPECT_DOUBLE_EQ(t.Righe[1].NuovaQuota, 500);
}

namespace {

// One zone for the sum check. The defaults make it count towards the sum; changing any one of the
// three excludes it.
struct ZonaQuota
{
    QString quota;
    int modalita = 2;   // 2 per-mille share, 1 power used
    const char* classificata = "True";
    const char* climatizzata = "True";
};

XmlNode ZoneConQuote(const QList<ZonaQuota>& zone)
{
    const XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    const XmlNode elenco = doc.NewChild(QStringLiteral("Zone"));
    int n = 0;
    for (const ZonaQuota& q : zone) {
        const XmlNode zona = elenco.NewChild(QStringLiteral("Zona"));
        // Numbering from 1 keeps the ids distinct even when the zones are otherwise identical, so
        // the warning can name each one.
        zona.AddAttribute(QStringLiteral("id"), QStringLiteral("Zona %1").arg(++n));
        const XmlNode dg = zona.NewChild(QStringLiteral("Dati_Generali"));
        dg.NewChild(QStringLiteral("Zona_Climatizzata"), QString::fromLatin1(q.climatizzata));
        dg.NewChild(QStringLiteral("Classificazione"), QString::fromLatin1(q.classificata));
        const XmlNode ipe = dg.NewChild(QStringLiteral("Indice_Prestazione_Energetica"));
        ipe.NewChild(QStringLiteral("Modalita")).NewChild(QStringLiteral("Codice"), QString::number(q.modalita));
        ipe.NewChild(QStringLiteral("Quota_Millesimale"), q.quota);
    }
    return doc;
}

QList<ZonaQuota> Uguali(int n, const char* quota)
{
    return QList<ZonaQuota>(n, ZonaQuota{QString::fromLatin1(quota)});
}

} // namespace

// The shares of the zones apportioned by per mille add up to 1000 within what
// rounding each to two decimals can give; otherwise the warning names the
// sum and every such zone with its share.
TEST(QuoteMillesimali, SommaDelleQuoteDelleZone)
{
    struct Caso
    {
        const char* nome;
        QList<ZonaQuota> zone;
        bool completa;
        double totale;
    };
    // Rounding to two decimals can shift each share by at most 0.005, so the allowed gap grows
    // with the number of zones. The sum 999.9 passes for 30 zones, where 0.10 is within 0.15, but
    // fails for three zones, where the limit is 0.015. With no zone apportioned by per mille there
    // is nothing to complain about, so a total of 0 counts as complete.
    const QList<Caso> casi{
        {"30 x 33,33", Uguali(30, "33.33"), true, 999.90},
        {"3 x 333,33", Uguali(3, "333.33"), true, 999.99},
        {"una zona", Uguali(1, "1000"), true, 1000},
        {"una duplicata con la quota di partenza", Uguali(2, "1000"), false, 2000},
        {"31 x 33,33", Uguali(31, "33.33"), false, 1033.23},
        {"30 zone a 1000", Uguali(30, "1000"), false, 30000},
        {"quote digitate a una cifra", Uguali(3, "333.3"), false, 999.9},
        {"zona a potenza impiegata esclusa", {{"1000"}, {"500", 1}}, true, 1000},
        {"zona non classificata esclusa", {{"1000"}, {"1000", 2, "False"}}, true, 1000},
        {"zona non climatizzata esclusa", {{"1000"}, {"1000", 2, "True", "False"}}, true, 1000},
        {"nessuna zona a quota millesimale", {{"300", 1}}, true, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const XmlNode doc = ZoneConQuote(c.zone);
        const mQuoteMillesimali::SommaQuote s = mQuoteMillesimali::SommaQuoteZone(doc);
        EXPECT_EQ(s.Completa, c.completa);
        // Shares such as 33.33 have no exact binary form, so the added total is compared with a
        // tolerance.
        EXPECT_NEAR(s.Totale, c.totale, 1e-6);
        // The zones document itself reads the same.
        EXPECT_EQ(mQuoteMillesimali::SommaQuoteZone(doc.GetChildWithTag(QStringLiteral("Zone"))).Completa, c.completa);
        const QString avviso = mQuoteMillesimali::AvvisoSommaQuote(s);
        // The warning text is empty exactly when the sum is complete, so a caller can test the
        // text alone.
        EXPECT_EQ(avviso.isEmpty(), c.completa) << avviso.toStdString();
        if (c.completa)
            continue;
        // The expected text is built with the same formatter as the program's, so the check does
        // not depend on which separators that formatter picks.
        EXPECT_TRUE(avviso.contains(mGlobal::FormattaNumeroLocale(c.totale, "#,##0.00") + QStringLiteral(" \u2030")))
            << avviso.toStdString();
        for (const auto& [zona, quota] : s.Zone)
            EXPECT_TRUE(avviso.contains(QStringLiteral("\"%1\" %2").arg(zona, mGlobal::FormattaNumeroLocale(quota, "#,##0.00"))))
                << zona.toStdString();
    }
}
