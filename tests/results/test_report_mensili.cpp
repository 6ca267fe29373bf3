// The eight monthly reports: formatted cells from the fixture results in
// Italian and English, rows by condition, empty results, zone look-up.

#include "results/markup_testo.h"
#include "results/modello_report.h"
#include "results/report_mensili.h"
#include "results/ruoli_griglia.h"
#include "document/unita_risultati.h"
#include "supporto_risultati.h"

#include <functional>

using namespace risultati_test;
using mReportMensili::CostruisciRighe;
using mReportMensili::Report;

namespace {

// A cell: column 0 caption, 1 unit, 2 total, 3.. months (January = 3).
QString CellaReport(const std::vector<mReportMensili::RigaReport>& righe, int riga, int colonna)
{
    if (riga < 0 || riga >= static_cast<int>(righe.size()))
        return QStringLiteral("<no row>");
    const auto& r = righe[static_cast<size_t>(riga)];
    switch (colonna) {
    case 0: return r.didascaliaMarkup ? mMarkup::InTestoSemplice(r.didascalia) : r.didascalia;
    case 1: return r.unitaMarkup ? mMarkup::InTestoSemplice(r.unita) : r.unita;
    case 2: return r.totale;
    default: return r.mesi[static_cast<size_t>(colonna - 3)];
    }
}

std::vector<mReportMensili::RigaReport> Righe(const XmlNode& doc, qint16 id, const char* zona = "Zona A")
{
    const auto* report = Report(id);
    EXPECT_NE(report, nullptr);
    return report ? CostruisciRighe(*report, doc, QString::fromUtf8(zona)) : std::vector<mReportMensili::RigaReport>{};
}

constexpr int Tot = 2;
constexpr int Gen = 3, Feb = 4, Mar = 5, Mag = 7, Giu = 8, Lug = 9, Dic = 14;

struct CasoCella
{
    qint16 report;
    const char* zona;
    int riga;      // 0-based
    int colonna;
    const char* italiano;
    const char* inglese;
};

// Each figure comes from the fixture; the comment says what it shows.
const CasoCella Casi[] = {
    // Zone heating: coefficients have no total.
    {506, "Zona A", 0, Gen, "120,50", "120.50"},
    {506, "Zona A", 0, Tot, "", ""},
    // 0.004 MJ twelve times: each month rounds to zero, the total to 0.05.
    {506, "Zona A", 2, Gen, "0,00", "0.00"},
    {506, "Zona A", 2, Dic, "0,00", "0.00"},
    {506, "Zona A", 2, Tot, "0,05", "0.05"},
    {506, "Zona A", 3, Gen, "12,50", "12.50"},
    // A text's leading number; a text without one reads as zero.
    {506, "Zona A", 4, Gen, "7,50", "7.50"},
    {506, "Zona A", 4, Feb, "0,00", "0.00"},
    // Attributes are taken by position, not by name.
    {506, "Zona A", 5, Gen, "12,00", "12.00"},
    {506, "Zona A", 5, Dic, "1,00", "1.00"},
    {506, "Zona A", 5, Tot, "78,00", "78.00"},
    {506, "Zona A", 6, Feb, "-3,46", "-3.46"},
    // Halves away from zero, no grouping in "0.00".
    {506, "Zona A", 8, Gen, "1000,01", "1000.01"},
    // The heat capacity: first attribute, total cell only.
    {506, "Zona A", 10, Tot, "1235", "1235"},
    {506, "Zona A", 10, Gen, "", ""},
    // Fewer than twelve attributes: the missing months are zero.
    {506, "Zona A", 11, Gen, "45,68", "45.68"},
    {506, "Zona A", 11, Mag, "0,00", "0.00"},
    {506, "Zona A", 12, Gen, "0,5123", "0.5123"},
    {506, "Zona A", 13, Gen, "0,9877", "0.9877"},
    {506, "Zona A", 14, Gen, "2500,13", "2500.13"},
    {506, "Zona A", 14, Tot, "4500,12", "4500.12"},
    {506, "Zona A", 15, Gen, "694479", "694479"},
    {506, "Zona A", 15, Tot, "1194479", "1194479"},
    {506, "Zona A", 18, Gen, "0,9500", "0.9500"},
    {506, "Zona A", 18, Tot, "", ""},
    {506, "Zona A", 24, Gen, "731031", "731031"},
    // A zone without useful-energy results shows nothing there: not calculated.
    {506, "Zona B", 2, Gen, "99,00", "99.00"},
    {506, "Zona B", 15, Tot, "", ""},
    // A "*" in a zone name is no wildcard.
    {506, "Zona*", 2, Gen, "77,00", "77.00"},
    // No zone chosen: no figure.
    {506, "", 2, Gen, "", ""},
    // Zone cooling: 1.8 MJ is 500 Wh; the Wh total adds the rounded months.
    {507, "Zona A", 0, Gen, "118,25", "118.25"},
    {507, "Zona A", 2, Giu, "12,50", "12.50"},
    {507, "Zona A", 13, Giu, "1,80", "1.80"},
    {507, "Zona A", 13, Tot, "4,50", "4.50"},
    {507, "Zona A", 14, Giu, "500", "500"},
    {507, "Zona A", 14, Lug, "750", "750"},
    {507, "Zona A", 14, Tot, "1250", "1250"},
    {507, "Zona A", 14, 1, "Wh", "Wh"},
    // Zone hot water: the volume in m³ per day, three decimals.
    {505, "Zona A", 0, Tot, "1,500", "1.500"},
    {505, "Zona A", 0, 1, "m3/G", "m3/G"},
    {505, "Zona A", 0, Gen, "", ""},
    {505, "Zona A", 1, Gen, "150001", "150001"},
    {505, "Zona A", 3, Gen, "0,9500", "0.9500"},
    {505, "Zona A", 3, Tot, "", ""},
    {505, "Zona A", 4, Tot, "", ""},
    {505, "Zona A", 4, 1, "", ""},
    {505, "Zona A", 5, Mar, "10", "10"},
    {505, "Zona A", 13, Gen, "200000", "200000"},
    {505, "Zona B", 0, Tot, "0,120", "0.120"},
    // Heating plant: grouping in "#,##0".
    {509, "", 0, Gen, "0,9123", "0.9123"},
    {509, "", 1, Gen, "1.235", "1,235"},
    {509, "", 8, Gen, "800.000", "800,000"},
    // 0.4 Wh twelve times: months 0, total 5.
    {509, "", 9, Gen, "0", "0"},
    {509, "", 9, Tot, "5", "5"},
    {509, "", 10, Gen, "810.000", "810,000"},
    {509, "", 11, Gen, "15,50", "15.50"},
    {509, "", 11, Tot, "", ""},
    {509, "", 16, Gen, "866.845", "866,845"},
    {509, "", 17, Gen, "0,9345", "0.9345"},
    // Hot water plant: Vw 250 litres a day.
    {508, "", 0, Tot, "0,250", "0.250"},
    {508, "", 1, Gen, "123.457", "123,457"},
    {508, "", 2, Gen, "0,9300", "0.9300"},
    {508, "", 12, Gen, "0,8750", "0.8750"},
    {508, "", 13, Gen, "1.500", "1,500"},
    {508, "", 17, Tot, "5", "5"},
    // Cooling plant: totals from the unrounded values.
    {510, "", 0, Giu, "1.500.000", "1,500,000"},
    {510, "", 0, Lug, "2.500.001", "2,500,001"},
    {510, "", 0, Tot, "4.000.001", "4,000,001"},
    {510, "Zona B", 0, Tot, "4.000.001", "4,000,001"},
    // Solar thermal: five decimals.
    {511, "", 0, Gen, "0,12346", "0.12346"},
    {511, "", 0, Feb, "1,00000", "1.00000"},
    {511, "", 0, Tot, "", ""},
    {511, "", 1, Gen, "0,87654", "0.87654"},
    {511, "", 2, Mag, "2.501", "2,501"},
    // A series the results do not hold: empty, not 0.
    {511, "", 3, Tot, "", ""},
    // Primary energy: Wh and kWh; the kWh total is rounded once.
    {512, "", 6, Gen, "1.234.567", "1,234,567"},
    {512, "", 6, Tot, "1.237.567", "1,237,567"},
    {512, "", 7, Gen, "1.235", "1,235"},
    {512, "", 7, Feb, "2", "2"},
    {512, "", 7, Tot, "1.238", "1,238"},
    {512, "", 7, 1, "kWh", "kWh"},
};

} // namespace

TEST(ReportMensili, CelleFormattateNelleDueLingue)
{
    const XmlNode doc = Risultati();
    for (bool italiano : {true, false}) {
        Simboli simboli(italiano);
        for (const CasoCella& c : Casi) {
            const auto righe = Righe(doc, c.report, c.zona);
            EXPECT_EQ(CellaReport(righe, c.riga, c.colonna), QString::fromUtf8(italiano ? c.italiano : c.inglese))
                << "report " << c.report << " zone '" << c.zona << "' row " << c.riga + 1 << " column " << c.colonna
                << (italiano ? " it" : " en");
        }
    }
}

TEST(ReportMensili, RigheEDidascalie)
{
    const XmlNode doc = Risultati();
    struct
    {
        qint16 report;
        const char* zona;
        size_t righe;
        int griglia;
        int enfatizzata;
    } casi[] = {
        {505, "Zona A", 14, 3, 4}, {505, "Zona B", 4, 3, 4},  {506, "Zona A", 25, 1, 14}, {507, "Zona A", 15, 2, 14},
        {508, "", 18, 5, -1},      {509, "", 18, 4, -1},      {510, "", 1, 6, -1},        {511, "", 12, 7, -1},
        {512, "", 8, 8, 6},
    };
    for (const auto& c : casi) {
        const auto* report = Report(c.report);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->griglia, c.griglia);
        EXPECT_EQ(report->rigaEnfatizzata, c.enfatizzata);
        EXPECT_EQ(CostruisciRighe(*report, doc, QString::fromUtf8(c.zona)).size(), c.righe) << c.report << c.zona;
        EXPECT_EQ(mReportMensili::ReportDellaGriglia(c.griglia), report);
    }
    EXPECT_EQ(Report(504), nullptr);
    EXPECT_EQ(Report(513), nullptr);

    const auto riscaldamento = Righe(doc, 506);
    EXPECT_EQ(riscaldamento[2].didascalia, QStringLiteral("Flusso termico per trasmissione con l'ambiente esterno, Q<sub>d</sub>"));
    EXPECT_TRUE(riscaldamento[2].didascaliaMarkup);
    EXPECT_EQ(riscaldamento[10].didascalia, QStringLiteral("Capacità termica"));
    EXPECT_FALSE(riscaldamento[10].didascaliaMarkup);
    EXPECT_EQ(CellaReport(riscaldamento, 13, 0), QStringLiteral("Fattore di utilizzazione degli apporti termici, ηgn"));
    EXPECT_EQ(CellaReport(riscaldamento, 11, 0), QStringLiteral("Costante di tempo, τ"));
    EXPECT_EQ(CellaReport(Righe(doc, 509), 11, 0), QStringLiteral("Temperatura del locale di installazione del generatore, Θa,gn"));
    EXPECT_EQ(CellaReport(Righe(doc, 509), 11, 1), QStringLiteral("°C"));
    const auto acs = Righe(doc, 505);
    EXPECT_EQ(acs[4].didascalia, QStringLiteral("Produzione di acqua calda sanitaria con scaldaacqua autonomo"));
    EXPECT_TRUE(acs[0].unitaMarkup);
    EXPECT_EQ(acs[0].unita, QStringLiteral("m<sup>3</sup>/G"));
}

// Results that hold nothing (a project not calculated) show no figure:
// every cell of every grid is empty, never a 0 nothing computed.
TEST(ReportMensili, RisultatiVuotiNonMostranoZeri)
{
    Simboli simboli(true);
    const XmlNode vuoto = RisultatiVuoti();
    struct
    {
        qint16 report;
        size_t righe;
    } conteggi[] = {{505, 4}, {506, 25}, {507, 15}, {508, 17}, {509, 18}, {510, 1}, {511, 12}, {512, 8}};
    for (const auto& c : conteggi) {
        const auto righe = Righe(vuoto, c.report);
        EXPECT_EQ(righe.size(), c.righe) << c.report;
        for (int riga = 0; riga < static_cast<int>(righe.size()); ++riga)
            for (int col = Tot; col <= Dic; ++col)
                EXPECT_EQ(CellaReport(righe, riga, col), QString()) << c.report << " riga " << riga << " colonna " << col;
    }
    // A none document reads as empty too.
    EXPECT_EQ(CostruisciRighe(*Report(512), XmlNode(), QString()).size(), 8u);
}

// Months and services without need, table over every grid: an efficiency or
// utilisation factor where nothing flows, and the generator room's
// temperature of a generator without losses (a heat pump), show empty; a
// quantity of energy still shows its 0.
TEST(ReportMensili, NessunoZeroDoveNullaECalcolato)
{
    Simboli simboli(true);
    XmlNode doc = Risultati();
    // July without need: every ratio left at 0 by the calculation there; the
    // generator without losses in any month.
    // The calculation writes the series a ratio is known by beside it: the
    // fixture, written by hand, lacks some.
    const auto aggiungi = [](const XmlNode& n, const char* accanto, const char* tag) {
        const XmlNode a = n.GetChildWithTag(QString::fromLatin1(accanto));
        if (!a || n.GetChildWithTag(QString::fromLatin1(tag)))
            return;
        XmlNode nuova = n.NewChild(QString::fromLatin1(tag));
        for (int m = 0; m < a.NumAttributes(); ++m)
            nuova.AddAttribute(a.GetAttributeName(m), QStringLiteral("1000"));
    };
    std::function<void(const XmlNode&)> azzera = [&](const XmlNode& n) {
        aggiungi(n, "Tagn", "Qgnlt");
        aggiungi(n, "ne", "Q1h");
        for (XmlNode f = n.FirstChild(); f; f = f.NextSibling()) {
            const QString tag = f.GetTag();
            if (tag.startsWith(QLatin1String("Eta")) || tag == QLatin1String("ne") || tag == QLatin1String("nrg")
                || tag == QLatin1String("Q1h"))
                if (f.NumAttributes() >= 12)
                    f.SetAttributeValue(6, QStringLiteral("0"));
            if (tag == QLatin1String("Qgnlt") || tag == QLatin1String("Tagn"))
                for (int m = 0; m < f.NumAttributes(); ++m)
                    f.SetAttributeValue(m, QStringLiteral("0"));
            azzera(f);
        }
    };
    azzera(doc);
    int rapporti = 0;
    for (qint16 id = mReportMensili::PrimoReport; id <= mReportMensili::UltimoReportId; ++id) {
        const auto* report = Report(id);
        ASSERT_NE(report, nullptr);
        const auto righe = Righe(doc, id);
        // The rows as the definition lists them, those of a condition that
        // does not hold left out.
        size_t k = 0;
        for (const auto& d : report->righe) {
            if (k >= righe.size())
                break;
            if (mMarkup::InTestoSemplice(righe[k].didascalia) != mMarkup::InTestoSemplice(QString::fromUtf8(d.didascalia)))
                continue;
            const QString tag = QString::fromLatin1(d.tag);
            const bool rapporto = !mReportMensili::SerieDefinenti(tag).isEmpty() || *d.definitaDa != '\0';
            if (rapporto && d.tipo == mReportMensili::TipoRiga::Mensile) {
                ++rapporti;
                EXPECT_EQ(CellaReport(righe, static_cast<int>(k), Lug), QString()) << id << " " << d.tag;
                if (tag == QLatin1String("Tagn"))
                    for (int col = Gen; col <= Dic; ++col)
                        EXPECT_EQ(CellaReport(righe, static_cast<int>(k), col), QString()) << id << " " << d.tag;
            }
            ++k;
        }
    }
    // Efficiencies of heating, hot water and generation, the utilisation
    // factors and the room temperature were all looked at.
    EXPECT_GE(rapporti, 10);
}

TEST(ReportMensili, RigaDelGeneratoreCombinato)
{
    auto righe508 = [](const XmlNode& d) { return Righe(d, 508).size(); };
    // The heating plant's rows that say what is asked of its generator for hot water.
    auto richiestaAcs509 = [](const XmlNode& d) {
        int n = 0;
        for (const auto& r : Righe(d, 509))
            n += r.didascalia.contains(QStringLiteral("Q<sub>W,gn,out</sub>")) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(richiestaAcs509(Risultati()), 1);
    {
        XmlNode doc = Risultati();
        doc.GetChildWithTag(QStringLiteral("Gruppo_Termico")).GetChildWithTag(QStringLiteral("Riscaldamento"))
            .UpdateChildContent(QStringLiteral("Combinato"), QStringLiteral("False"));
        EXPECT_EQ(righe508(doc), 17u);
        // A generator dedicated to the hot water makes it: the heating
        // generator's page does not list it.
        EXPECT_EQ(richiestaAcs509(doc), 0);
        EXPECT_EQ(Righe(doc, 509).size(), 17u);
        // A flag that is neither text keeps the row: the report must not fail.
        doc.GetChildWithTag(QStringLiteral("Gruppo_Termico")).GetChildWithTag(QStringLiteral("Riscaldamento"))
            .UpdateChildContent(QStringLiteral("Combinato"), QStringLiteral("forse"));
        EXPECT_EQ(righe508(doc), 18u);
        doc.GetChildWithTag(QStringLiteral("Gruppo_Termico")).GetChildWithTag(QStringLiteral("Riscaldamento"))
            .RemoveChild(QStringLiteral("Combinato"));
        EXPECT_EQ(righe508(doc), 18u);
    }
    {
        // No heating generator block: the row shows when the request is there.
        XmlNode doc = Risultati();
        doc.RemoveChild(QStringLiteral("Gruppo_Termico"));
        EXPECT_EQ(righe508(doc), 18u);
        // ... when the request has no Qgnout.
        doc.GetChildWithTag(QStringLiteral("Fabbisogno_Termico")).GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"))
            .RemoveChild(QStringLiteral("Qgnout"));
        Simboli simboli(true);
        const auto righe = Righe(doc, 508);
        ASSERT_EQ(righe.size(), 18u);
        // ... empty, not 0: the results hold no such series.
        EXPECT_EQ(righe[17].totale, QString());
        // No request at all: no row, though the flag stays true.
        doc.RemoveChild(QStringLiteral("Fabbisogno_Termico"));
        EXPECT_EQ(righe508(doc), 17u);
    }
}

TEST(ReportMensili, ScaldaAcquaAutonomo)
{
    EXPECT_TRUE(mReportMensili::LeggiVero(QStringLiteral("True")));
    EXPECT_TRUE(mReportMensili::LeggiVero(QStringLiteral(" true ")));
    EXPECT_TRUE(mReportMensili::LeggiVero(QStringLiteral("-1")));
    EXPECT_FALSE(mReportMensili::LeggiVero(QStringLiteral("False")));
    EXPECT_FALSE(mReportMensili::LeggiVero(QStringLiteral("0")));
    EXPECT_FALSE(mReportMensili::LeggiVero(QStringLiteral("")));
    EXPECT_FALSE(mReportMensili::LeggiVero(QStringLiteral("Vero")));

    XmlNode doc = Risultati();
    const XmlNode zona = mReportMensili::TrovaZona(doc.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria")),
                                                   QStringLiteral("Zona A"));
    ASSERT_FALSE(zona.isNull());
    zona.RemoveChild(QStringLiteral("ScaldaAcqua"));
    EXPECT_EQ(Righe(doc, 505).size(), 4u);
}

TEST(ReportMensili, ModelloDellaGriglia)
{
    Simboli simboli(true);
    const XmlNode doc = Risultati();
    ModelloReport modello;
    EXPECT_EQ(modello.columnCount(), 15);
    EXPECT_EQ(ModelloReport::TestoIntestazione(0), QString());
    EXPECT_EQ(ModelloReport::TestoIntestazione(1), QString());
    EXPECT_EQ(ModelloReport::TestoIntestazione(2), QStringLiteral("Totale"));
    EXPECT_EQ(ModelloReport::TestoIntestazione(3), QStringLiteral("Gen"));
    EXPECT_EQ(ModelloReport::TestoIntestazione(7), QStringLiteral("Mag"));
    EXPECT_EQ(ModelloReport::TestoIntestazione(14), QStringLiteral("Dic"));

    modello.ImpostaRighe(Righe(doc, 510), Report(510)->rigaEnfatizzata);
    ASSERT_EQ(modello.rowCount(), 1);
    EXPECT_EQ(modello.data(modello.index(0, 8)).toString(), QStringLiteral("1.500.000"));
    EXPECT_EQ(modello.data(modello.index(0, 0)).toString(), QStringLiteral("Fabbisogno di energia termica per il raffrescamento, Qc"));
    EXPECT_EQ(modello.data(modello.index(0, 0), mRuoliGriglia::RuoloHtml).toString(),
              QStringLiteral("Fabbisogno di energia termica per il raffrescamento, Q<sub>c</sub>"));
    EXPECT_FALSE(modello.data(modello.index(0, 0), mRuoliGriglia::RuoloEnfasi).toBool());

    modello.ImpostaRighe(Righe(doc, 512), Report(512)->rigaEnfatizzata);
    EXPECT_TRUE(modello.data(modello.index(6, 3), mRuoliGriglia::RuoloEnfasi).toBool());
    EXPECT_FALSE(modello.data(modello.index(7, 3), mRuoliGriglia::RuoloEnfasi).toBool());
    // An emphasised row beyond the rows emphasises nothing.
    modello.ImpostaRighe(Righe(doc, 505, "Zona B"), Report(505)->rigaEnfatizzata);
    for (int r = 0; r < modello.rowCount(); ++r)
        EXPECT_FALSE(modello.data(modello.index(r, 0), mRuoliGriglia::RuoloEnfasi).toBool());
}

TEST(Markup, DidascalieInTestoRicco)
{
    EXPECT_EQ(mMarkup::InHtml(QStringLiteral("Q<sub>l,W,er</sub> & m<sup>3</sup>")),
              QStringLiteral("Q<sub>l,W,er</sub> &amp; m<sup>3</sup>"));
    EXPECT_EQ(mMarkup::InHtml(QStringLiteral("<symbol>h</symbol><sub>gn</sub> <b>")),
              QStringLiteral("η<sub>gn</sub> &lt;b&gt;"));
    EXPECT_EQ(mMarkup::InTestoSemplice(QStringLiteral("<symbol>g</symbol>, <symbol>Q</symbol><sub>a</sub>")),
              QStringLiteral("γ, Θa"));
    EXPECT_TRUE(mMarkup::ContieneMarkup(QStringLiteral("CO<sub>2</sub>")));
    EXPECT_FALSE(mMarkup::ContieneMarkup(QStringLiteral("Capacità termica")));
}

// The emission and regulation efficiencies of a month without a net heating
// need Q'h are no efficiencies: the calculation leaves them at 0, the page
// leaves the cell empty. A zone that is not heated has none in any month.
TEST(ReportMensili, RendimentiSoloConFabbisogno)
{
    Simboli simboli(true);
    const auto serie = [](const char* tag, const char* gennaio) -> QString {
        QString t = QStringLiteral("<%1").arg(QString::fromLatin1(tag));
        for (const char* m : {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"})
            t += QStringLiteral(" %1=\"%2\"").arg(QString::fromLatin1(m),
                                                  QString::fromLatin1(qstrcmp(m, "gen") == 0 ? gennaio : "0"));
        return t + QStringLiteral("/>");
    };
    const auto zona = [&](const char* nome, const char* q1h, const char* eta) -> QString {
        return QStringLiteral("<Zona id=\"%1\"><Riscaldamento>").arg(QString::fromLatin1(nome)) + serie("Q1h", q1h)
               + serie("ne", eta) + serie("nrg", eta) + QStringLiteral("</Riscaldamento></Zona>");
    };
    const XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    const QString xml = QStringLiteral("<Output_11300><Energia_Termica_Utile_Effettiva>") + zona("Soggiorno", "1000", "0.95")
                        + zona("Cantina", "0", "0") + QStringLiteral("</Energia_Termica_Utile_Effettiva></Output_11300>");
    ASSERT_TRUE(doc.LoadXml(xml));
    const auto riscaldata = Righe(doc, 506, "Soggiorno");
    const auto cantina = Righe(doc, 506, "Cantina");
    for (int riga : {18, 22}) {
        SCOPED_TRACE(riga);
        EXPECT_EQ(CellaReport(riscaldata, riga, Gen), QStringLiteral("0,9500"));
        EXPECT_EQ(CellaReport(riscaldata, riga, Lug), QString());
        for (int col = Gen; col <= Dic; ++col)
            EXPECT_EQ(CellaReport(cantina, riga, col), QString()) << col;
        // The needs themselves still read 0.
        EXPECT_EQ(CellaReport(cantina, 17, Gen), QStringLiteral("0"));
    }
}

// Every energy row of the monthly grids states the unit the results keep
// its series in, or the one its conversion makes of it: the grids and the
// printed documents read one declaration of the series' units.
TEST(ReportMensili, UnitaDelleRigheDalleSerieDeiRisultati)
{
    using mUnitaRisultati::Unita;
    const XmlNode doc = Risultati();
    const XmlNode radice = doc.GetRoot();
    int confrontate = 0;
    for (qint16 id = 505; id <= 512; ++id) {
        const auto* report = Report(id);
        ASSERT_NE(report, nullptr) << id;
        const mReportMensili::Genitori g = report->trova(radice, QStringLiteral("Zona A"));
        for (const mReportMensili::DefinizioneRiga& d : report->righe) {
            const QString unita = QString::fromUtf8(d.unita);
            if (d.tipo != mReportMensili::TipoRiga::Mensile || !QStringList({"Wh", "kWh", "MJ"}).contains(unita))
                continue;
            const XmlNode serie = g.nodi[static_cast<size_t>(d.genitore)].GetChildWithTag(QString::fromUtf8(d.tag));
            if (!serie)
                continue; // not in this fixture
            SCOPED_TRACE(mUnitaRisultati::PercorsoSerie(serie).toStdString());
            const std::optional<Unita> dichiarata = mUnitaRisultati::UnitaSerie(serie);
            ASSERT_TRUE(dichiarata.has_value());
            Unita mostrata = *dichiarata;
            if (d.conversione == mReportMensili::Conversione::DivisoMille && *dichiarata == Unita::Wh)
                mostrata = Unita::kWh;
            else if (d.conversione == mReportMensili::Conversione::MJinWh && *dichiarata == Unita::MJ)
                mostrata = Unita::Wh;
            EXPECT_EQ(mUnitaRisultati::Simbolo(mostrata), unita) << d.didascalia;
            ++confrontate;
        }
    }
    EXPECT_GE(confrontate, 25);
}

// The shares of the need the solar plant serves add up to 1 in a month they
// were calculated for, where a share of 0 is a figure (no heating in July);
// both 0 is a month without them, and a project without a solar plant has
// them 0 all year: empty, never 0.
TEST(ReportMensili, QuoteDelSolareSoloDoveCalcolate)
{
    Simboli simboli(true);
    const auto serie = [](const char* tag, const char* gen, const char* lug, const char* dic) -> QString {
        QString t = QStringLiteral("<%1").arg(QString::fromLatin1(tag));
        for (const char* m : {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"})
            t += QStringLiteral(" %1=\"%2\"").arg(QString::fromLatin1(m),
                                                  QString::fromLatin1(qstrcmp(m, "gen") == 0   ? gen
                                                                      : qstrcmp(m, "dic") == 0 ? dic
                                                                                               : lug));
        return t + QStringLiteral("/>");
    };
    const auto documento = [&](const QString& solare) {
        XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
        EXPECT_TRUE(doc.LoadXml(QStringLiteral("<Output_11300><Gruppo_Termico><Solare_Termico>") + solare
                                + QStringLiteral("</Solare_Termico></Gruppo_Termico></Output_11300>")));
        return doc;
    };
    const auto conImpianto =
        Righe(documento(serie("PH", "0.6", "0", "0") + serie("PW", "0.4", "1", "0")), 511, "");
    EXPECT_EQ(CellaReport(conImpianto, 0, Gen), QStringLiteral("0,60000"));
    EXPECT_EQ(CellaReport(conImpianto, 1, Gen), QStringLiteral("0,40000"));
    EXPECT_EQ(CellaReport(conImpianto, 0, Lug), QStringLiteral("0,00000"));
    EXPECT_EQ(CellaReport(conImpianto, 1, Lug), QStringLiteral("1,00000"));
    EXPECT_EQ(CellaReport(conImpianto, 0, Dic), QString());
    EXPECT_EQ(CellaReport(conImpianto, 1, Dic), QString());
    const auto senzaImpianto = Righe(documento(serie("PH", "0", "0", "0") + serie("PW", "0", "0", "0")
                                               + serie("QsolOutW", "0", "0", "0")),
                                     511, "");
    for (int col = Gen; col <= Dic; ++col) {
        EXPECT_EQ(CellaReport(senzaImpianto, 0, col), QString()) << col;
        EXPECT_EQ(CellaReport(senzaImpianto, 1, col), QString()) << col;
    }
    // Its energies are quantities: none produced is 0.
    EXPECT_EQ(CellaReport(senzaImpianto, 3, Gen), QStringLiteral("0"));
}
