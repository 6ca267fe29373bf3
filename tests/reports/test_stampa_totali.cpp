// The results tables report: each section's tables, labels, monthly values
// as printed, widths and shading, the order of the sections and the footer.

#include "reports/totali/stampa_totali.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"

#include "app/contesto_applicazione.h"
#include "document/progetto.h"

#include "supporto_report.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brx::report;

namespace {

// The Italian text of a number, or its English form under another locale.
QString L(const char* it, const char* en)
{
    // Both forms are written out by hand, so the expected text does not come from the number
    // formatting under test. With a decimal comma L("0,50", "0.50") gives 0,50, otherwise 0.50.
    return QString::fromUtf8(QLocale().decimalPoint() == QLatin1String(",") ? it : en);
}

// Writes the values as attributes M1, M2 and so on, in the order given. The parent is passed by
// value, yet the new child lands in the caller's tree: a node is a handle on shared data, and
// several tests rely on this to extend the results.
XmlNode Serie(XmlNode padre, const QString& tag, std::initializer_list<const char*> valori)
{
    XmlNode n = padre.NewChild(tag);
    int m = 1;
    for (const char* v : valori)
        n.AddAttribute(QStringLiteral("M%1").arg(m++), QString::fromLatin1(v));
    return n;
}

// The same value in twelve months, so an expected yearly total is simply twelve times the monthly
// one.
XmlNode Dodici(XmlNode padre, const QString& tag, const char* valore)
{
    return Serie(padre, tag, {valore, valore, valore, valore, valore, valore, valore, valore, valore, valore,
                              valore, valore});
}

// A small results document: zone A with heating, cooling and hot water,
// zone B with cooling only; the plant and the primary energy.
XmlNode Risultati()
{
    XmlNode r = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    r.NewChild(QStringLiteral("Data_Elaborazione"), QStringLiteral("01/02/2026 10:00:00"));
    XmlNode scambi = r.NewChild(QStringLiteral("Scambi_Termici"));
    XmlNode a = scambi.NewChild(QStringLiteral("Zona"));
    a.AddAttribute(QStringLiteral("id"), QStringLiteral("A"));
    XmlNode risc = a.NewChild(QStringLiteral("Riscaldamento"));
    // The thousandths tell two ways of adding apart: 1000.004 + 2000.004 = 3000.008 prints as
    // 3.000,01, while adding the printed months would give 3.000,00.
    Serie(risc, QStringLiteral("Qd"), {"1000.004", "2000.004", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    Dodici(risc, QStringLiteral("Gamma"), "0.5");
    Dodici(risc, QStringLiteral("Qnd"), "0.5");
    Dodici(a.NewChild(QStringLiteral("Raffrescamento")), QStringLiteral("Qnd"), "3.6");
    XmlNode b = scambi.NewChild(QStringLiteral("Zona"));
    b.AddAttribute(QStringLiteral("id"), QStringLiteral("B"));
    Dodici(b.NewChild(QStringLiteral("Raffrescamento")), QStringLiteral("Qnd"), "1.8");
    XmlNode utile = r.NewChild(QStringLiteral("Energia_Termica_Utile_Effettiva")).NewChild(QStringLiteral("Zona"));
    utile.AddAttribute(QStringLiteral("id"), QStringLiteral("A"));
    // Negative on purpose: twelve months of -2 must give a total of -24.
    Dodici(utile.NewChild(QStringLiteral("Riscaldamento")), QStringLiteral("Qh"), "-2");
    XmlNode acs = r.NewChild(QStringLiteral("Acqua_Calda_Sanitaria"));
    XmlNode za = acs.NewChild(QStringLiteral("Zone")).NewChild(QStringLiteral("Zona"));
    za.AddAttribute(QStringLiteral("id"), QStringLiteral("A"));
    // Litres here, cubic metres in the table: 150 must print as 0,150.
    za.NewChild(QStringLiteral("Vw"), QStringLiteral("150"));
    Dodici(za, QStringLiteral("Qhw"), "0.4");
    XmlNode imp = acs.NewChild(QStringLiteral("Impianto_Centralizzato"));
    imp.NewChild(QStringLiteral("Vw"), QStringLiteral("2500"));
    XmlNode fabb = r.NewChild(QStringLiteral("Fabbisogno_Termico"));
    XmlNode fr = fabb.NewChild(QStringLiteral("Riscaldamento"));
    // The fraction is lost in the months but counts in the total: 1000.4 prints as 1.000, and 12 x
    // 1000.4 = 12004.8 prints as 12.005, not 12.000.
    Dodici(fr, QStringLiteral("Qld"), "1000.4");
    Dodici(fr, QStringLiteral("EtaD"), "0.9");
    Dodici(fabb.NewChild(QStringLiteral("Acqua_Calda_Sanitaria")), QStringLiteral("Qgnout"), "7");
    Dodici(fabb.NewChild(QStringLiteral("Raffrescamento")), QStringLiteral("Qc"), "10");
    XmlNode gr = r.NewChild(QStringLiteral("Gruppo_Termico")).NewChild(QStringLiteral("Riscaldamento"));
    // This flag decides whether the generator also serves the hot water. Two tests switch it to
    // False and expect the related figures or row to go.
    gr.NewChild(QStringLiteral("Combinato"), QStringLiteral("True"));
    Dodici(gr, QStringLiteral("Tagn"), "15");
    XmlNode ep = r.NewChild(QStringLiteral("Fabbisogno_Energia_Primaria"));
    Dodici(ep, QStringLiteral("Qp"), "1400");
    // One value on each side of a thousand, in the first two months only; the other ten are real
    // zeros, which is different from a missing series.
    Serie(ep, QStringLiteral("QHc"), {"499", "2600", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    return r;
}

// Looks for the zone by its id among the direct children of the named section and returns the
// first match. With no match it gives an empty node, the same thing the tests pass for a zone
// without results.
XmlNode Zona(const XmlNode& r, const char* sezione, const char* id)
{
    XmlNode s = r.GetChildWithTag(QString::fromLatin1(sezione));
    for (int i = 0; i < s.GetNumChildren(); ++i)
        if (s.GetChild(i).GetAttrValue(QStringLiteral("id")) == QLatin1String(id))
            return s.GetChild(i);
    return {};
}

class StampaTotali : public ::testing::Test
{
protected:
    StampaTotali()
        : contesto(cartella.filePath(QStringLiteral("impostazioni.ini")))
        , progetto(contesto)
        , stampa(progetto)
    {
        report_test::Applicazione();
        // A text width of 10,000 twips.
        d.SetPageWidth(11134);
        // 11134 - 567 - 567 leaves 10,000 twips, so the column widths checked below come out as
        // round numbers.
        d.SetPageMarginLeft(567);
        d.SetPageMarginRight(567);
        // The path given here is the text expected in the project line of each heading table.
        stampa.ImpostaDestinazione(d, QStringLiteral("/progetti/Casa.xml"));
    }
    QString C(int id, int r, int k) const { return d.TableCellText(id, r, k); }
    // Rows and columns count from 1 in the table calls, while the returned list counts from 0: the
    // label is l[0] and the yearly total l[1].
    QStringList Riga(int id, int r) const
    {
        QStringList l;
        for (int k = 1; k <= d.TableColumnCount(id); ++k)
            l << C(id, r, k);
        return l;
    }
    int Attributo(int id, int r, int k, int a) const { return d.TableCellAttribute(id, r, k, a); }

    // The order of these members matters, since they are built from top to bottom: the folder
    // gives the settings path, the context feeds the project and the project feeds the report. The
    // document exists before the constructor's body hands it over as the destination.
    QTemporaryDir cartella;
    ContestoApplicazione contesto;
    Progetto progetto;
    frmStampa stampa;
    DocumentoTestoRicco d;
    // Built anew for each test, so a test may add nodes or change flags without affecting the
    // others.
    XmlNode r = Risultati();
};

TEST_F(StampaTotali, RiscaldamentoDiZona)
{
    stampa.StampaRiscaldamentoZona(Zona(r, "Scambi_Termici", "A").GetChildWithTag(QStringLiteral("Riscaldamento")),
                                   Zona(r, "Energia_Termica_Utile_Effettiva", "A")
                                       .GetChildWithTag(QStringLiteral("Riscaldamento")),
                                   QStringLiteral("A"));
    // Numbering starts at 12, and a section takes two tables: 12 is the heading, 13 holds the
    // data.
    ASSERT_EQ(d.TableIds(), (QList<int>{12, 13}));
    EXPECT_EQ(C(12, 1, 1), QStringLiteral("Fabbisogno di energia termica utile effettiva"));
    EXPECT_EQ(C(12, 3, 1), QStringLiteral("Progetto: /progetti/Casa.xml"));
    EXPECT_EQ(C(12, 5, 1), QStringLiteral("Zona termica: A"));
    EXPECT_EQ(C(12, 6, 1), QStringLiteral("Sezione: Riscaldamento"));
    ASSERT_EQ(d.TableRowCount(13), 23);
    // Column 1 is the label, 2 the total, and month m stands in column m + 2, so January is 3 and
    // December 14.
    EXPECT_EQ(Riga(13, 1).mid(0, 5), (QStringList{"", "Totale", "Gen", "Feb", "Mar"}));
    EXPECT_EQ(C(13, 1, 14), QStringLiteral("Dic"));
    // Months as printed, the total of the values as read.
    EXPECT_EQ(C(13, 2, 1), QStringLiteral("Qd [MJ]"));
    EXPECT_EQ(C(13, 2, 3), L("1.000,00", "1,000.00"));
    EXPECT_EQ(C(13, 2, 4), L("2.000,00", "2,000.00"));
    EXPECT_EQ(C(13, 2, 5), L("0,00", "0.00"));
    EXPECT_EQ(C(13, 2, 2), L("3.000,01", "3,000.01"));
    // Rows without data keep their label alone.
    EXPECT_EQ(Riga(13, 3), QStringList({"Qg [MJ]"}) + QStringList(13, QString()));
    // Greek rows: the character itself, four decimals, no total.
    EXPECT_EQ(C(13, 10, 1), QString::fromUtf8("τ [h]"));
    EXPECT_EQ(C(13, 11, 1), QString::fromUtf8("γ"));
    EXPECT_EQ(C(13, 11, 3), L("0,5000", "0.5000"));
    // A yearly sum of a ratio has no meaning, so the total cell stays empty although the twelve
    // months are filled.
    EXPECT_EQ(C(13, 11, 2), QString());
    EXPECT_EQ(C(13, 12, 1), QString::fromUtf8("ηgn"));
    EXPECT_EQ(Attributo(13, 11, 5, AttributoCella::DistanzaSopra), 30);
    EXPECT_EQ(Attributo(13, 11, 5, AttributoCella::AllineamentoVerticale), 1);
    EXPECT_EQ(C(13, 13, 3), L("0,50", "0.50"));
    // Useful energy, negative values lower the total.
    EXPECT_EQ(C(13, 14, 1), QStringLiteral("Qh [Wh]"));
    EXPECT_EQ(C(13, 14, 3), QStringLiteral("-2"));
    EXPECT_EQ(C(13, 14, 2), QStringLiteral("-24"));
    EXPECT_EQ(C(13, 23, 1), QStringLiteral("Qhr [Wh]"));
    // Widths from a table 10,000 twips wide; lines and shading.
    EXPECT_EQ(Attributo(13, 1, 1, AttributoCella::Larghezza), 800);
    EXPECT_EQ(Attributo(13, 1, 2, AttributoCella::Larghezza), 800);
    EXPECT_EQ(Attributo(13, 5, 3, AttributoCella::Larghezza), 700);
    EXPECT_EQ(Attributo(13, 1, 4, AttributoCella::LineaSotto), 1);
    EXPECT_EQ(Attributo(13, 23, 4, AttributoCella::LineaSotto), 1);
    // Only the header and the last row are expected to carry a line; row 12 stands for those in
    // between.
    EXPECT_EQ(Attributo(13, 12, 4, AttributoCella::LineaSotto), 0);
    EXPECT_EQ(Attributo(13, 1, 4, AttributoCella::Sfondo), 0xDDDDDD);
    // Below the darker header the shading alternates: odd rows such as 3 are grey, even rows such
    // as 4 have none.
    EXPECT_EQ(Attributo(13, 3, 4, AttributoCella::Sfondo), 0xEEEEEE);
    EXPECT_EQ(Attributo(13, 4, 4, AttributoCella::Sfondo), 0);
    // The caret waits in the paragraph after the table.
    EXPECT_EQ(d.TableAtCaret(), 0);
}

// The emission and regulation efficiencies print only in the months with a
// net need Q'h: a zone that is not heated has none, never 0,000.
TEST_F(StampaTotali, RendimentiSoloNeiMesiConFabbisogno)
{
    // u points into r, so the three series added next become part of the results the report reads.
    XmlNode u = Zona(r, "Energia_Termica_Utile_Effettiva", "A").GetChildWithTag(QStringLiteral("Riscaldamento"));
    // Need in January only. The efficiencies are 0 in the other months, which makes a printed
    // 0,000 possible if the need were not looked at first.
    Serie(u, QStringLiteral("Q1h"), {"5000", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    Serie(u, QStringLiteral("ne"), {"0.95", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    Serie(u, QStringLiteral("nrg"), {"0.97", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    stampa.StampaRiscaldamentoZona(Zona(r, "Scambi_Termici", "A").GetChildWithTag(QStringLiteral("Riscaldamento")), u,
                                   QStringLiteral("A"));
    EXPECT_EQ(C(13, 17, 1), QString::fromUtf8("ηe"));
    EXPECT_EQ(C(13, 17, 3), L("0,950", "0.950"));
    EXPECT_EQ(C(13, 21, 3), L("0,970", "0.970"));
    // Columns 4 to 14 are February to December. Row 17 is the emission efficiency and row 21 the
    // regulation one.
    for (int k = 4; k <= 14; ++k) {
        EXPECT_EQ(C(13, 17, k), QString()) << k;
        EXPECT_EQ(C(13, 21, k), QString()) << k;
    }
    // Its need still prints 0 there.
    EXPECT_EQ(C(13, 16, 4), QStringLiteral("0"));

    // Not heated: no efficiency in any month.
    DocumentoTestoRicco altro;
    // A second report on the same project with a document of its own, so its tables cannot be
    // mixed up with those already in d.
    frmStampa seconda(progetto);
    seconda.ImpostaDestinazione(altro, QStringLiteral("/progetti/Casa.xml"));
    const XmlNode documento = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
    // Here the series exist and are all zero, unlike a zone without the nodes: the cells must be
    // empty because the need is 0, not because data is missing.
    XmlNode cantina = documento.GetRoot().NewChild(QStringLiteral("Riscaldamento"));
    for (const char* tag : {"Q1h", "ne", "nrg"})
        Serie(cantina, QString::fromLatin1(tag), {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    seconda.StampaRiscaldamentoZona(XmlNode(), cantina, QStringLiteral("Cantina"));
    // The data table is the last one written, so its id is asked of the document instead of being
    // assumed.
    const int id = altro.TableIds().last();
    for (int k = 3; k <= 14; ++k) {
        EXPECT_EQ(altro.TableCellText(id, 17, k), QString()) << k;
        EXPECT_EQ(altro.TableCellText(id, 21, k), QString()) << k;
    }
}

TEST_F(StampaTotali, ZonaSenzaRisultatiDaEtichetteVuote)
{
    stampa.StampaRiscaldamentoZona(XmlNode(), XmlNode(), QStringLiteral("C"));
    stampa.StampaRaffrescamentoZona(XmlNode(), QStringLiteral("C"));
    stampa.StampaAcsZona(XmlNode(), QStringLiteral("C"));
    // Three sections with two tables each: the even ids are headings and the odd ones, 13, 15 and
    // 17, hold the data.
    ASSERT_EQ(d.TableIds(), (QList<int>{12, 13, 14, 15, 16, 17}));
    // Starts at row 2 to leave out the month names and at column 2 to leave out the labels. The
    // total column is included, so a missing series must not add up to 0.
    for (int riga = 2; riga <= 23; ++riga)
        for (int k = 2; k <= 14; ++k)
            ASSERT_EQ(C(13, riga, k), QString()) << riga << "," << k;
    EXPECT_EQ(C(13, 19, 1), QStringLiteral("Qaux,e [Wh]"));
    EXPECT_EQ(d.TableRowCount(15), 14);
    EXPECT_EQ(C(15, 14, 1), QStringLiteral("Qc [Wh]"));
    EXPECT_EQ(C(15, 14, 2), QString());
    // Hot water: nothing calculated and no volume typed, nothing shown.
    EXPECT_EQ(d.TableRowCount(17), 5);
    EXPECT_EQ(C(17, 2, 2), QString());
    EXPECT_EQ(C(17, 3, 2), QString());
    EXPECT_EQ(C(17, 5, 1), QString::fromUtf8("ηW,er"));
    // Without a water heater row 5 is the last one, so it carries the closing line.
    EXPECT_EQ(Attributo(17, 5, 3, AttributoCella::LineaSotto), 1);
    EXPECT_EQ(Attributo(17, 5, 3, AttributoCella::Sfondo), 0xEEEEEE);
}

// The daily volume a zone's page holds prints before the calculation gives
// its own: 1 200 l/day is 1,200 m3/day.
TEST_F(StampaTotali, VolumeAcsDelProgettoPrimaDelCalcolo)
{
    // The third argument is the volume typed in the project, in litres and as text. It is used
    // here because the zone node is empty: 1200 / 1000 = 1,200.
    stampa.StampaAcsZona(XmlNode(), QStringLiteral("C"), QStringLiteral("1200"));
    const int id = d.TableIds().last();
    EXPECT_EQ(C(id, 2, 1), QString::fromUtf8("Vw [m³/G]"));
    EXPECT_EQ(C(id, 2, 2), L("1,200", "1.200"));
    // The results' own, once calculated.
    d.ClearAll();
    // The lookup works on the hot water node as well, since its zones sit one level down under
    // Zone.
    XmlNode z = Zona(r.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria")), "Zone", "A");
    stampa.StampaAcsZona(z, QStringLiteral("A"), QStringLiteral("1200"));
    // Both volumes are present now, 150 in the results and 1200 typed; 0,150 shows that the
    // results win.
    EXPECT_EQ(C(d.TableIds().last(), 2, 2), L("0,150", "0.150"));
}

TEST_F(StampaTotali, RaffrescamentoInWattora)
{
    // Each expected text holds the Italian and the English form split by a bar. mj and wh are a
    // month's values, tot13 and tot14 the totals of rows 13 and 14.
    struct Caso { const char* qnd; const char* mj; const char* wh; const char* tot13; const char* tot14; };
    const Caso casi[] = {
        {"3.6", "3,60|3.60", "1.000|1,000", "43,20|43.20", "12.000|12,000"},
        {"1.8", "1,80|1.80", "500|500", "21,60|21.60", "6.000|6,000"},
        {"0.0009", "0,00|0.00", "0|0", "0,01|0.01", "0|0"},
    };
    for (const Caso& c : casi) {
        d.ClearAll();
        XmlNode h = XmlNode::NuovoDocumento(QStringLiteral("Raffrescamento"));
        Dodici(h, QStringLiteral("Qnd"), c.qnd);
        stampa.StampaRaffrescamentoZona(h, QStringLiteral("A"));
        const int id = d.TableIds().last();
        // Cuts the pair at the bar and lets L choose by locale. The byte arrays behind the two
        // pointers are temporaries that live until the end of the return expression, long enough
        // for L to copy the text.
        auto scegli = [](const char* due) {
            const QStringList p = QString::fromUtf8(due).split(u'|');
            return L(p[0].toUtf8().constData(), p[1].toUtf8().constData());
        };
        EXPECT_EQ(C(id, 13, 3), scegli(c.mj)) << c.qnd;
        EXPECT_EQ(C(id, 14, 3), scegli(c.wh)) << c.qnd;
        EXPECT_EQ(C(id, 13, 2), scegli(c.tot13)) << c.qnd;
        EXPECT_EQ(C(id, 14, 2), scegli(c.tot14)) << c.qnd;
    }
}

TEST_F(StampaTotali, AcquaCaldaDiZonaEScaldaacqua)
{
    XmlNode z = Zona(r.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria")), "Zone", "A");
    stampa.StampaAcsZona(z, QStringLiteral("A"));
    ASSERT_EQ(d.TableIds(), (QList<int>{12, 13}));
    EXPECT_EQ(C(12, 6, 1), QStringLiteral("Sezione: Acqua calda sanitaria"));
    EXPECT_EQ(C(13, 2, 1), QString::fromUtf8("Vw [m³/G]"));
    EXPECT_EQ(C(13, 2, 2), L("0,150", "0.150"));
    EXPECT_EQ(C(13, 3, 3), QStringLiteral("0"));
    // 12 x 0.4 = 4.8 rounds to 5, although each month prints 0: here the total comes from the
    // unrounded values.
    EXPECT_EQ(C(13, 3, 2), QStringLiteral("5"));

    // With an autonomous water heater: a title and a second table follow.
    z.NewChild(QStringLiteral("ScaldaAcqua"), QStringLiteral("True"));
    // z still points into the results, so the flag and this series turn the same zone into one
    // with its own heater before the second print.
    Dodici(z, QStringLiteral("QpW"), "1000");
    stampa.StampaAcsZona(z, QStringLiteral("A"));
    // The second print adds to the document: 14 and 15 are its heading and data, 16 the heater's
    // title and 17 the heater's table.
    ASSERT_EQ(d.TableIds(), (QList<int>{12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(C(16, 1, 1), QStringLiteral("Produzione di acqua calda sanitaria con scaldaacqua autonomo"));
    EXPECT_EQ(d.TableRowCount(17), 9);
    EXPECT_EQ(C(17, 9, 1), QStringLiteral("Qp,W [Wh]"));
    EXPECT_EQ(C(17, 9, 2), L("12.000", "12,000"));
    EXPECT_EQ(Attributo(17, 2, 1, AttributoCella::DistanzaSopra), 15);
    EXPECT_EQ(Attributo(17, 9, 1, AttributoCella::LineaSotto), 1);
    // Row 5 is still the last of table 15, but the closing line has moved to the end of the
    // heater's table, row 9 of 17.
    EXPECT_EQ(Attributo(15, 5, 1, AttributoCella::LineaSotto), 0);
}

TEST_F(StampaTotali, ImpiantoRiscaldamentoERaffrescamento)
{
    stampa.StampaImpiantoRiscaldamento(r);
    stampa.StampaImpiantoRaffrescamento(r);
    ASSERT_EQ(d.TableIds(), (QList<int>{12, 13, 14, 15}));
    EXPECT_EQ(d.TableRowCount(12), 5);
    EXPECT_EQ(d.TableRowCount(13), 19);
    EXPECT_EQ(C(13, 2, 1), QString::fromUtf8("ηd"));
    EXPECT_EQ(C(13, 2, 3), L("0,900", "0.900"));
    // Efficiencies have no yearly total, and neither have the temperatures of row 14 below.
    EXPECT_EQ(C(13, 2, 2), QString());
    EXPECT_EQ(C(13, 3, 3), L("1.000", "1,000"));
    // The total of 12 x 1000.4, that is 12004.8, rounded once at the end.
    EXPECT_EQ(C(13, 3, 2), L("12.005", "12,005"));
    EXPECT_EQ(C(13, 14, 1), QString::fromUtf8("θa,gn [°C]"));
    EXPECT_EQ(C(13, 14, 3), L("15,00", "15.00"));
    EXPECT_EQ(C(13, 14, 2), QString());
    // 12 x 7 from the hot water series: the combined generator must supply this heat too, so it
    // appears in the heating table.
    EXPECT_EQ(C(13, 11, 2), QStringLiteral("84"));
    EXPECT_EQ(Attributo(13, 19, 1, AttributoCella::LineaSotto), 1);
    EXPECT_EQ(Attributo(13, 19, 1, AttributoCella::Sfondo), 0xEEEEEE);
    EXPECT_EQ(Attributo(13, 1, 1, AttributoCella::Larghezza), 800);
    EXPECT_EQ(d.TableRowCount(15), 2);
    EXPECT_EQ(C(15, 2, 1), QStringLiteral("Qc [Wh]"));
    EXPECT_EQ(C(15, 2, 2), QStringLiteral("120"));
    // With a single data row, row 2, there is no odd row to shade.
    EXPECT_EQ(Attributo(15, 2, 1, AttributoCella::Sfondo), 0);

    // A generator dedicated to the hot water makes it: the heating
    // generator's table leaves what is asked of that one empty.
    const QString richiesta = C(13, 11, 2);
    // The cell must be filled in the first print, otherwise finding it empty in the second would
    // prove nothing.
    ASSERT_FALSE(richiesta.isEmpty());
    r.GetChildWithTag(QStringLiteral("Gruppo_Termico")).GetChildWithTag(QStringLiteral("Riscaldamento"))
        .UpdateChildContent(QStringLiteral("Combinato"), QStringLiteral("False"));
    // Printed again after the change of flag. The new tables are 16 and 17, so table 13 stays
    // available for comparison.
    stampa.StampaImpiantoRiscaldamento(r);
    ASSERT_EQ(d.TableIds(), (QList<int>{12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(C(17, 11, 1), QStringLiteral("QW,gn,out [Wh]"));
    for (int k = 2; k <= 14; ++k)
        EXPECT_EQ(C(17, 11, k), QString()) << k;
    // The rows on either side must match the first print: the flag empties row 11 and leaves its
    // neighbours alone.
    EXPECT_EQ(C(17, 10, 2), C(13, 10, 2));
    EXPECT_EQ(C(17, 12, 2), C(13, 12, 2));
}

TEST_F(StampaTotali, ImpiantoAcsConRigaDelGeneratore)
{
    stampa.StampaImpiantoAcs(r);
    ASSERT_EQ(d.TableRowCount(13), 19);
    EXPECT_EQ(C(13, 2, 2), L("2,500", "2.500"));
    EXPECT_EQ(C(13, 3, 1), QStringLiteral("Qh,w [Wh]"));
    EXPECT_EQ(C(13, 19, 1), QStringLiteral("Qgn,out [Wh]"));
    // The same 12 x 7 that the heating table shows as a request to the combined generator.
    EXPECT_EQ(C(13, 19, 2), QStringLiteral("84"));
    EXPECT_EQ(Attributo(13, 19, 1, AttributoCella::LineaSotto), 1);
    EXPECT_EQ(Attributo(13, 18, 1, AttributoCella::LineaSotto), 0);
    // A wider label column than in the other tables: 900 + 13 x 700 is again 10,000.
    EXPECT_EQ(Attributo(13, 1, 1, AttributoCella::Larghezza), 900);
    EXPECT_EQ(Attributo(13, 1, 2, AttributoCella::Larghezza), 700);
    EXPECT_EQ(Attributo(13, 1, 3, AttributoCella::Larghezza), 700);

    // A generator that does not make the hot water: no generator row.
    r.GetChildWithTag(QStringLiteral("Gruppo_Termico")).GetChildWithTag(QStringLiteral("Riscaldamento"))
        .UpdateChildContent(QStringLiteral("Combinato"), QStringLiteral("False"));
    stampa.StampaImpiantoAcs(r);
    // One row fewer than before, and the closing line moves up to row 18, which had none while the
    // generator row followed it.
    EXPECT_EQ(d.TableRowCount(15), 18);
    EXPECT_EQ(Attributo(15, 18, 1, AttributoCella::LineaSotto), 1);
    // No results at all: labels, no volume (not 0) and no generator row.
    stampa.StampaImpiantoAcs(XmlNode());
    EXPECT_EQ(d.TableRowCount(17), 18);
    EXPECT_EQ(C(17, 2, 2), QString());
    EXPECT_EQ(C(17, 18, 1), QStringLiteral("Qaux,W,pp,lrh [Wh]"));
}

TEST_F(StampaTotali, EnergiaPrimariaInKilowattora)
{
    stampa.StampaTabelleEnergiaPrimaria(r);
    ASSERT_EQ(d.TableRowCount(12), 4);
    // The project is new and has no plant name, so the heading shows dashes in its place.
    EXPECT_EQ(C(12, 4, 1), QStringLiteral("Impianto: ---"));
    EXPECT_EQ(C(13, 8, 1), QStringLiteral("Qp [Wh]"));
    EXPECT_EQ(C(13, 8, 3), L("1.400", "1,400"));
    EXPECT_EQ(C(13, 8, 2), L("16.800", "16,800"));
    EXPECT_EQ(C(13, 9, 1), QStringLiteral("Qp [KWh]"));
    // 1400 Wh are 1,4 kWh, printed as 1. The total comes from the 16.800 Wh of the year, 16,8
    // rounded to 17, and not from twelve printed ones, which would give 12.
    EXPECT_EQ(C(13, 9, 3), QStringLiteral("1"));
    EXPECT_EQ(C(13, 9, 2), QStringLiteral("17"));
    EXPECT_EQ(C(13, 2, 3), QStringLiteral("499"));
    EXPECT_EQ(C(13, 2, 4), L("2.600", "2,600"));
    // Row 3 has no series in the results, so it stays empty, while the zeros of row 2 are data.
    EXPECT_EQ(C(13, 3, 3), QString());
    EXPECT_EQ(Attributo(13, 9, 1, AttributoCella::LineaSotto), 1);
    EXPECT_EQ(Attributo(13, 9, 1, AttributoCella::Sfondo), 0xEEEEEE);
}

TEST_F(StampaTotali, KilowattoraArrotondati)
{
    XmlNode ep = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    Serie(ep.NewChild(QStringLiteral("Fabbisogno_Energia_Primaria")), QStringLiteral("Qp"),
          {"499", "2600", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    stampa.StampaTabelleEnergiaPrimaria(ep);
    // 0,499 rounds down to 0 and 2,6 rounds up to 3; cutting off the decimals would give 2 for the
    // second.
    EXPECT_EQ(C(13, 9, 3), QStringLiteral("0"));
    EXPECT_EQ(C(13, 9, 4), QStringLiteral("3"));
}

TEST_F(StampaTotali, Glossario)
{
    stampa.StampaSimboliDefinizioni();
    ASSERT_EQ(d.TableIds(), (QList<int>{12, 13}));
    EXPECT_EQ(C(12, 1, 1), QStringLiteral("SIMBOLI, DEFINIZIONI E UNITA' DI MISURA"));
    // There is no header row: row 1 is already the first symbol, so the 71 rows are 71 entries.
    ASSERT_EQ(d.TableRowCount(13), 71);
    ASSERT_EQ(d.TableColumnCount(13), 3);
    EXPECT_EQ(Riga(13, 1), (QStringList{"Vw", "Volume dell'acqua richiesta", QString::fromUtf8("[m³/G]")}));
    EXPECT_EQ(Riga(13, 71), (QStringList{"Qp", "Fabbisogno di energia primaria", "[Wh]"}));
    EXPECT_EQ(Riga(13, 4), (QStringList{QString::fromUtf8("ηW,er"), "Rendimento di erogazione", ""}));
    EXPECT_EQ(Riga(13, 22), (QStringList{QString::fromUtf8("τ"), "Costante di tempo", "[h]"}));
    EXPECT_EQ(C(13, 59, 1), QString::fromUtf8("θa,gn"));
    EXPECT_EQ(C(13, 59, 3), QString::fromUtf8("[°C]"));
    EXPECT_EQ(Attributo(13, 1, 1, AttributoCella::Larghezza), 3000);
    EXPECT_EQ(Attributo(13, 1, 2, AttributoCella::Larghezza), 5000);
    EXPECT_EQ(Attributo(13, 1, 3, AttributoCella::Larghezza), 2000);
    // From 1 to 71 there are 36 odd numbers. The loop accepts shading on odd rows only, so a count
    // of 36 proves that each odd row is shaded and no even one is.
    int ombreggiate = 0;
    for (int riga = 1; riga <= 71; ++riga)
        if (Attributo(13, riga, 2, AttributoCella::Sfondo) == 0xEEEEEE) {
            ++ombreggiate;
            EXPECT_EQ(riga % 2, 1) << riga;
        }
    EXPECT_EQ(ombreggiate, 36);
    // The distance above depends on the symbol: 30 in a row that starts with a Greek letter, 60 in
    // a plain one.
    EXPECT_EQ(Attributo(13, 4, 1, AttributoCella::DistanzaSopra), 30);
    EXPECT_EQ(Attributo(13, 5, 1, AttributoCella::DistanzaSopra), 60);
}

TEST(StampaTotaliFormati, SimboloRestituisceFontEDimensione)
{
    report_test::Applicazione();
    QTemporaryDir cartella;
    ContestoApplicazione contesto(cartella.filePath(QStringLiteral("impostazioni.ini")));
    Progetto progetto(contesto);
    frmStampa stampa(progetto);
    DocumentoTestoRicco d;
    stampa.ImpostaDestinazione(d, QString());
    // A font and size different from those of the symbol, so a failure to put them back would be
    // seen.
    d.SetSelectionFontName(QStringLiteral("Arial"));
    d.SetSelectionFontSize(7);
    stampa.StampaSimbolo(QStringLiteral("h"), 9);
    EXPECT_EQ(d.SelectionFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(d.SelectionFontSize(), 7);
    // Text typed next must follow the symbol directly: the letter h has become η and the caret
    // stands after it.
    d.SetSelectionText(QStringLiteral("gn"));
    EXPECT_EQ(d.Text(), QString::fromUtf8("ηgn"));
}


// The whole report on a project of zones A and B.
class ReportTotali : public StampaTotali
{
protected:
    ReportTotali()
    {
        // The base fixture has already built the report by now, so these documents must be read
        // when the report is created, not when the form is. A later test replaces them again and
        // relies on the same.
        contesto.DocZone = XmlNode::NuovoDocumento(QStringLiteral("Zone"));
        for (const char* nome : {"A", "B"})
            contesto.DocZone.NewChild(QStringLiteral("Zona")).NewChild(QStringLiteral("Descrizione"),
                                                                         QString::fromLatin1(nome));
        contesto.DocRisultati = Risultati();
    }
    // One line per section: the heading's title, zone and section lines.
    QStringList Sezioni()
    {
        QStringList l;
        for (int id : d.TableIds()) {
            // Section headings are the tables with one column and at least 4 rows. This leaves out
            // the data tables, and also one-row titles such as the glossary's, which is added at
            // the end.
            if (d.TableColumnCount(id) != 1 || d.TableRowCount(id) < 4)
                continue;
            QStringList parti{C(id, 1, 1)};
            // Zone and section lines start at row 5. The primary energy heading stops at row 4, so
            // it gives its title alone.
            for (int riga = 5; riga <= d.TableRowCount(id); ++riga)
                parti << C(id, riga, 1);
            l << parti.join(u'|');
        }
        // The glossary comes last, title and then entries, so its title is the last table but one.
        // The size check avoids a negative index in a report without tables.
        const int glossario = d.TableIds().size() >= 2 ? d.TableIds()[d.TableIds().size() - 2] : 0;
        if (glossario && d.TableRowCount(glossario) == 1)
            l << C(glossario, 1, 1);
        return l;
    }
    QString PiePagina()
    {
        // The table and field calls work on the selected part, so the footer is selected first and
        // the main text again before returning; otherwise the caller's next checks would read the
        // footer.
        d.SetHeaderFooterSelect(Parte::PiePagina);
        const QList<int> ids = d.TableIds();
        // Gives the table's id, the date line and the first 7 characters of the page cell, exactly
        // "Pagina " with its blank, which drops the number after it. Any count other than one
        // table is reported as text, so the comparison fails with a readable message.
        QString testo = ids.size() == 1 ? QString::number(ids[0]) + u'|' + C(ids[0], 2, 1) + u'|'
                                              + C(ids[0], 2, 2).left(7)
                                        : QStringLiteral("tabelle: %1").arg(ids.size());
        // "Pagina " and the page-number field after it.
        d.SetCurrentFieldId(d.NextField(0));
        // The number at the end is the kind of the field, not a page number: the expected 3 is the
        // same for a long report and for one with only a footer.
        testo += QStringLiteral("|%1").arg(d.FieldKind());
        d.SetHeaderFooterSelect(Parte::Principale);
        return testo;
    }
};

TEST_F(ReportTotali, SezioniInOrdineConTuttiGliInterruttori)
{
    // Zones come first, each with hot water, heating and cooling, then the plant in the same
    // order, the primary energy and the glossary.
    ASSERT_TRUE(stampa.CreaAnteprimaTotali(3, true, true, true, true, d));
    const QString acs = QStringLiteral("Fabbisogno di energia termica per la produzione di acqua calda sanitaria");
    const QString risc = QStringLiteral("Fabbisogno di energia termica utile effettiva");
    const QString raff = QStringLiteral("Fabbisogno ideale di energia termica");
    const QString imp = QStringLiteral("Fabbisogno di energia termica");
    EXPECT_EQ(Sezioni(),
              (QStringList{acs + "|Zona termica: A|Sezione: Acqua calda sanitaria",
                           risc + "|Zona termica: A|Sezione: Riscaldamento",
                           raff + "|Zona termica: A|Sezione: Raffrescamento",
                           acs + "|Zona termica: B|Sezione: Acqua calda sanitaria",
                           risc + "|Zona termica: B|Sezione: Riscaldamento",
                           raff + "|Zona termica: B|Sezione: Raffrescamento",
                           imp + "|Sezione: Acqua calda sanitaria", imp + "|Sezione: Riscaldamento",
                           imp + "|Sezione: Raffrescamento", "Fabbisogno di energia primaria",
                           "SIMBOLI, DEFINIZIONI E UNITA' DI MISURA"}));
    EXPECT_EQ(d.TableIds().first(), 12);
    // The footer's table takes the next free id after those of the main text.
    EXPECT_EQ(stampa.IdTabella(), d.TableIds().last() + 1);
    // Zone B has cooling values of its own and no heating at all.
    EXPECT_EQ(C(23, 13, 3), L("1,80", "1.80"));
    EXPECT_EQ(C(21, 2, 3), QString());
    EXPECT_EQ(C(19, 3, 2), QString());
    EXPECT_EQ(PiePagina(), QString::number(stampa.IdTabella()) + "|Data elaborazione: 01/02/2026 10:00:00|Pagina |3");
    EXPECT_EQ(d.EditMode(), 2);
    EXPECT_EQ(d.PageMarginLeft(), 567);
    // Eleven sections are listed above, and at least one page is expected for each.
    EXPECT_GE(d.CurrentPages(), 11);
    // A second report starts again from 12.
    ASSERT_TRUE(stampa.CreaAnteprimaTotali(3, false, true, false, false, d));
    EXPECT_EQ(d.TableIds().first(), 12);
    EXPECT_EQ(Sezioni(), (QStringList{raff + "|Zona termica: A|Sezione: Raffrescamento",
                                      raff + "|Zona termica: B|Sezione: Raffrescamento",
                                      imp + "|Sezione: Raffrescamento",
                                      "SIMBOLI, DEFINIZIONI E UNITA' DI MISURA"}));
}

TEST_F(ReportTotali, AltraModalitaSoloPiePagina)
{
    // With mode 2 the four switches have no effect on the main text. The footer is still written
    // and, with no table before it, takes id 12.
    ASSERT_TRUE(stampa.CreaAnteprimaTotali(2, true, true, true, true, d));
    EXPECT_TRUE(d.TableIds().isEmpty());
    EXPECT_EQ(PiePagina(), "12|Data elaborazione: 01/02/2026 10:00:00|Pagina |3");
}

TEST_F(ReportTotali, PrimaDelCalcoloESenzaZone)
{
    contesto.DocRisultati = XmlNode::NuovoDocumento();
    ASSERT_TRUE(stampa.CreaAnteprimaTotali(3, true, false, false, true, d));
    // Heating of zones A and B, heating of the plant, primary energy and the glossary make 5:
    // sections are printed with their labels even before any calculation.
    EXPECT_EQ(Sezioni().size(), 5);
    EXPECT_EQ(C(13, 2, 1), QStringLiteral("Qd [MJ]"));
    EXPECT_EQ(C(13, 2, 2), QString());
    EXPECT_EQ(PiePagina(), QString::number(stampa.IdTabella()) + "|Data elaborazione: |Pagina |3");

    // No zones: the plant sections, the glossary and the footer.
    contesto.DocZone = XmlNode::NuovoDocumento(QStringLiteral("Zone"));
    contesto.DocRisultati = Risultati();
    ASSERT_TRUE(stampa.CreaAnteprimaTotali(3, true, true, true, true, d));
    // Three plant sections, the primary energy and the glossary. With no zone before it, the
    // plant's first heading takes table 12.
    EXPECT_EQ(Sezioni().size(), 5);
    EXPECT_EQ(C(12, 1, 1), QStringLiteral("Fabbisogno di energia termica"));
}

} // namespace
