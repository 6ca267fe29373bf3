// The hygrothermal check of the components editor through its window: the
// condensation box ticked, the boundary conditions, the check run with its
// grids, verdicts and Glaser charts, a saved check shown again without a
// calculation, and the chart control's geometry.

#include "supporto_input.h"

#include "app/numeri.h"
#include "components/allineamento.h"
#include "components/elemento_struttura.h"
#include "components/verifiche_legge.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/strutture/grafico_interstiziale.h"
#include "input/ui/strutture/scheda_igrometrica.h"
#include "xml/percorsi_xml.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace input_test;

namespace {

// Formats both the values typed into the window and those expected back from it, so both sides go
// through the same Locale conversion and no test has to spell a decimal separator in a number.
QString N(double v, const char* formato)
{
    return Locale(v, formato);
}

// A cell without an item reads as an empty string, so a comparison fails as a plain mismatch
// instead of dereferencing null. An empty result therefore does not tell a blank cell from one
// that was never created.
QString T(const QTableWidget* g, int r, int c)
{
    const QTableWidgetItem* i = g->item(r, c);
    return i ? i->text() : QString();
}

// Appends one material to an archive document: the code becomes the id attribute and each pair
// becomes a child element, in the order given. Values are read as UTF-8, tags and codes as
// Latin-1.
void Materiale(XmlNode& doc, const char* id, std::initializer_list<std::pair<const char*, const char*>> campi)
{
    XmlNode m = doc.NewChild(QStringLiteral("Materiali"));
    m.AddAttribute(QStringLiteral("id"), QString::fromLatin1(id));
    for (const auto& [tag, valore] : campi)
        m.NewChild(QString::fromLatin1(tag), QString::fromUtf8(valore));
}

// Outdoor temperatures from January (index 0) to December, kept as text with a decimal point.
// SetUp writes them into the climate document, and the vapour pressure test converts them again to
// check row 1 of the conditions grid, where month m sits in column m and uses index m - 1.
const char* const kTmae[] = {"1.7", "4.2", "9.2", "14", "17.9", "22.5", "25.1", "24.1", "20.4", "14", "7.9", "3.1"};

// Gives each test its own application context with a complete climate and a small material
// archive. The windows are locals of the test bodies, so they are destroyed before the context
// they were built on.
class VerificaIgrometrica : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ContestoApplicazione& c = *contesto;
        c.ProceduraLimitiU = QStringLiteral("1");
        c.AnnoLimitiU = QStringLiteral("2010");
        c.IrradianzaLimite = 290.0f;
        // The climate is built before any window exists, because the tests expect the conditions
        // grid to be filled from it as soon as the check is ticked.
        c.DocValoriClimatici = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        const char* const mesi[] = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
        const char* const pv[] = {"540", "600", "800", "1040", "1400", "1800", "2010", "2040", "1740", "1300", "880", "630"};
        XmlNode t = c.DocValoriClimatici.NewChild(QStringLiteral("Tmae"));
        XmlNode p = c.DocValoriClimatici.NewChild(QStringLiteral("Pvapmae"));
        // The three arrays run in parallel: index 6 puts 25.1 under "lug" for the temperature and
        // 2010 for the pressure, the value expected later in row 2, column 7 of the grid.
        for (int m = 0; m < 12; ++m) {
            t.AddAttribute(QString::fromLatin1(mesi[m]), QString::fromLatin1(kTmae[m]));
            p.AddAttribute(QString::fromLatin1(mesi[m]), QString::fromLatin1(pv[m]));
        }
        c.DocValoriClimatici.NewChild(QStringLiteral("Zona_Climatica"), QStringLiteral("E"));
        XmlNode durata = c.DocValoriClimatici.NewChild(QStringLiteral("Durata_DPR412"));
        // The period starts later in the calendar than it ends, so it runs across the turn of the
        // year.
        durata.AddAttribute(QStringLiteral("accensione"), QStringLiteral("15/10"));
        durata.AddAttribute(QStringLiteral("spegnimento"), QStringLiteral("15/04"));
        c.DocValoriClimatici.NewChild(QStringLiteral("Massima_insolazione"))
            .AddAttribute(QStringLiteral("Valore"), QStringLiteral("320"));
        // What matters most here is ResVapDry. The default wall sets LANA at 1 against GUA at
        // 50000, so vapour crosses the insulation easily and is held at the outer board, which is
        // what makes the winter condensation appear.
        XmlNode base = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Base"));
        Materiale(base, "INT", {{"Categoria", "INT"}, {"Descrizione", "Intonaco di calce"}, {"Intonaco", "True"},
                                {"ConduttivitaCalcolo", "0.7"}, {"Massa_Volumica", "1400"},
                                {"Capacita_Termica_Specifica", "1000"}, {"ResVapDry", "10"}});
        Materiale(base, "LAT", {{"Categoria", "MUR"}, {"Descrizione", "Mattone forato"}, {"Intonaco", "False"},
                                {"ConduttivitaCalcolo", "0.5"}, {"Massa_Volumica", "800"},
                                {"Capacita_Termica_Specifica", "840"}, {"ResVapDry", "5"}});
        Materiale(base, "BAR", {{"Categoria", "ISO"}, {"Descrizione", "Pannello a celle chiuse"}, {"Intonaco", "False"},
                                {"Isolante", "True"}, {"ConduttivitaCalcolo", "0.035"}, {"Massa_Volumica", "35"},
                                {"Capacita_Termica_Specifica", "1450"}, {"ResVapDry", "5000"}, {"Colore", "M"}});
        Materiale(base, "LANA", {{"Categoria", "ISO"}, {"Descrizione", "Lana minerale"}, {"Intonaco", "False"},
                                 {"Isolante", "True"}, {"ConduttivitaCalcolo", "0.04"}, {"Massa_Volumica", "40"},
                                 {"Capacita_Termica_Specifica", "1030"}, {"ResVapDry", "1"}, {"Colore", "M"}});
        Materiale(base, "GUA", {{"Categoria", "VAR"}, {"Descrizione", "Lastra a tenuta di vapore"}, {"Intonaco", "False"},
                                {"ConduttivitaCalcolo", "0.2"}, {"Massa_Volumica", "1200"},
                                {"Capacita_Termica_Specifica", "1000"}, {"ResVapDry", "50000"}});
        // Matches LAT in category, conductivity, density and specific heat and differs in having a
        // ResVapDry of 0, so a check that fails with this layer fails because of the vapour data.
        Materiale(base, "NOMU", {{"Categoria", "MUR"}, {"Descrizione", "Senza dati del vapore"}, {"Intonaco", "False"},
                                 {"ConduttivitaCalcolo", "0.5"}, {"Massa_Volumica", "800"},
                                 {"Capacita_Termica_Specifica", "840"}, {"ResVapDry", "0"}});
        c.DocMateriali = base;
        c.DocMaterialiUtente = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Utente"));
    }

    // A wall insulated inside with a vapour-tight board outside: it condenses in winter.
    frmStrutture& Parete(frmStrutture& f, const char* centrale = "LANA")
    {
        AggiungiSeVuoto(f);
        f.cboComponente->setCurrentIndex(0);
        f.txtCodice->setText(QStringLiteral("M1"));
        f.txtDescrizione->setText(QStringLiteral("Muratura con isolamento esterno"));
        f.cboGiacitura->setCurrentIndex(0);
        f.txtFattoreAssorbimentoSolare1->setText(N(0.6, "0.00"));
        // The rows go from the inside to the outside: plaster, insulation, tight board. Results
        // and charts count the other way, so interface 1 lies between GUA and the central layer.
        const char* codici[] = {"INT", centrale, "GUA"};
        const double spessori[] = {0.015, 0.10, 0.01};
        // The first layer uses the row already in the grid; only the second and third ask the
        // toolbar for a new one, giving three rows in all.
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                f.ToolBarComponenti(QStringLiteral("aggiungi"));
            f.rptComposizione->item(i, 1)->setText(QString::fromLatin1(codici[i]));
            f.rptComposizione->item(i, 5)->setText(N(spessori[i], "0.000"));
        }
        // This cell is the tick that turns the hygrothermal check on. It is set once the three
        // layers are complete; other tests clear the same cell to switch the check off.
        f.rc->item(1, 3)->setCheckState(Qt::Checked);
        f.cboClasseUm->setCurrentIndex(2);
        return f;
    }

    // The saved element of a calculated wall.
    XmlNode Salvata(frmStrutture& p)
    {
        // Each call starts a new document, so an element saved earlier does not belong to the
        // current doc_. The document is a member because the reopening test passes it on as the
        // project's structures and then reads the saved element from it again.
        doc_ = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
        return mElementoStruttura::Salvaxml(doc_, p.Componente(), p.Elemento(), true, 1, QString(), -1);
    }

    // Callers test the returned node for truth before reading it, as they do for the sections
    // below it: an element that is not in the file gives a node that converts to false.
    static XmlNode VI(const XmlNode& s)
    {
        return s.GetChildWithTag(QStringLiteral("Dati_Componente")).GetChildWithTag(QStringLiteral("Verifica_Igrometrica"));
    }

    ContestoProva contesto{true};
    XmlNode doc_;
};

// Collects a whole column from top to bottom, with empty strings for cells without an item.
// Comparing two such lists checks the number of rows as well as the texts, heading rows included.
QStringList Colonna(const QTableWidget* g, int c)
{
    QStringList t;
    for (int r = 0; r < g->rowCount(); ++r)
        t.append(T(g, r, c));
    return t;
}

} // namespace

// --- The chart control ------------------------------------------------------------------

TEST(GraficoInterstiziale, ScaleVerticali)
{
    struct Caso { float t; int y; };
    // The values fit 800 units spread over 30 degrees, from -5 to 25, with the fraction dropped:
    // 20 gives 150 + 800 x 25 / 30 = 816.67, expected as 816. Where the division is exact the
    // result is one unit lower, so 25 gives 949 and not 950.
    for (const Caso c : {Caso{-5.0f, 149}, Caso{20.0f, 816}, Caso{25.0f, 949}})
        EXPECT_EQ(GraficoInterstiziale::CalcolaYTemperatura(c.t, 150, 950), c.y) << c.t;
    // Pressures run from 0 to 3000 over the given span: 150 + 750 x 1000 / 3000 = 400, and with
    // the end at 950 it is 416.67, cut to 416. Full scale falls exactly on the end, unlike the
    // temperature scale.
    EXPECT_EQ(GraficoInterstiziale::CalcolaYPressione(1000.0f, 150, 900), 400);
    EXPECT_EQ(GraficoInterstiziale::CalcolaYPressione(1000.0f, 150, 950), 416);
    EXPECT_EQ(GraficoInterstiziale::CalcolaYPressione(3000.0f, 150, 900), 900);
    EXPECT_EQ(GraficoInterstiziale::CalcolaYPressione(3000.0f, 150, 950), 950);
}

TEST(GraficoInterstiziale, PosizioniDeiPiani)
{
    // The list holds one thickness per plane, with a zero at each end for the faces, and positions
    // come from the running sum. With a total of 0.8 the sums 0.1 and 0.4 give 100 + 800 x 0.1 /
    // 0.8 = 200 and 100 + 800 x 0.4 / 0.8 = 500.
    const QString d = Locale(0.0, "0") + QStringLiteral("|") + Locale(0.1, "0.0") + QStringLiteral("|")
                      + Locale(0.3, "0.0") + QStringLiteral("|") + Locale(0.0, "0");
    // 800 x 0.1 / 0.4 = 200, then 600; the last plane on the internal face.
    EXPECT_EQ(GraficoInterstiziale::PosizioniPiani(d, 0.4f, 100, 900), (QList<int>{100, 300, 900, 900}));
    // A total that does not add up: the last plane is still on the face.
    EXPECT_EQ(GraficoInterstiziale::PosizioniPiani(d, 0.8f, 100, 900), (QList<int>{100, 200, 500, 900}));
    // Two entries: both on the faces, no division (a zero total is harmless).
    EXPECT_EQ(GraficoInterstiziale::PosizioniPiani(QStringLiteral("0|0"), 0.0f, 180, 900), (QList<int>{180, 900}));
    // Nothing to place: no entries, or interior planes with a zero total.
    EXPECT_TRUE(GraficoInterstiziale::PosizioniPiani(QString(), 1.0f, 100, 900).isEmpty());
    EXPECT_TRUE(GraficoInterstiziale::PosizioniPiani(d, 0.0f, 100, 900).isEmpty());
}

TEST(GraficoInterstiziale, CurveSecondoIlTipoEAscissa)
{
    // The chart is a widget, and Qt needs the application object before the first widget is
    // constructed. This test has no fixture to provide it.
    Applicazione();
    const QColor rosso(255, 0, 0), blu(0, 0, 255), grigio(140, 140, 140), magenta(255, 0, 255);
    GraficoInterstiziale g;
    // The two abscissas place the inner plane differently, so the curves show which one is in use:
    // 1 of 2 by thickness is halfway, 1 of 4 by sd is a quarter of the way.
    g.d = QStringLiteral("0|1|1|0");
    g.sd = QStringLiteral("0|1|3|0");
    g.DT = 2.0f;
    g.sdt = 4.0f;
    g.temp = QStringLiteral("-5|0|10|25");
    g.ps = QStringLiteral("400|600|1200|3000");
    g.pv = QStringLiteral("300|900|1000");
    // Set from the start, yet no magenta line is expected until spessore becomes 1: the flag alone
    // is not enough to draw it.
    g.pepi = true;
    g.TipoDiGrafico = 2;
    g.thumb = false;
    // Setting properties draws nothing until Refresh.
    EXPECT_TRUE(g.Tratti().isEmpty());
    // The properties are plain values, so a change reaches the drawing only through this call.
    // Each block below sets its properties first and refreshes before looking at the curves.
    g.Refresh();
    // The faces are at 180 and 900, so half the thickness is 540. The last two planes coincide on
    // the internal face, which makes the final step from 10 to 25 degrees vertical. For 0 degrees,
    // 150 + 800 x 5 / 30 = 283.33 gives 283.
    EXPECT_EQ(g.Curva(rosso), (QList<QPoint>{{180, 149}, {540, 283}, {900, 549}, {900, 949}}));
    EXPECT_EQ(g.Curva(blu).size(), 3);
    EXPECT_EQ(g.Curva(grigio).size(), 4);
    EXPECT_TRUE(g.Curva(magenta).isEmpty()) << "the straight line belongs to the sd abscissa";

    g.spessore = 1;
    g.Refresh();
    // On the sd abscissa the inner plane moves to 180 + 720 x 1 / 4 = 360.
    EXPECT_EQ(g.Curva(blu).at(1).x(), 360);
    // The straight line joins only the first and last vapour pressures, 300 and 1000, from face to
    // face; the value 900 in between has no part in it.
    const QList<QPoint> retta = g.Curva(magenta);
    ASSERT_EQ(retta.size(), 2);
    EXPECT_EQ(retta.at(0), QPoint(180, GraficoInterstiziale::CalcolaYPressione(300, 150, 950)));
    EXPECT_EQ(retta.at(1), QPoint(900, GraficoInterstiziale::CalcolaYPressione(1000, 150, 950)));

    // Type 1 draws the pressures alone, type 0 the temperatures alone and type 2 both.
    g.TipoDiGrafico = 1;
    g.Refresh();
    EXPECT_TRUE(g.Curva(rosso).isEmpty());
    EXPECT_FALSE(g.Curva(blu).isEmpty());
    g.TipoDiGrafico = 0;
    g.Refresh();
    EXPECT_FALSE(g.Curva(rosso).isEmpty());
    EXPECT_TRUE(g.Curva(blu).isEmpty());
    // A type outside 0 to 2 is accepted without an error and simply draws no temperature curve.
    g.TipoDiGrafico = 7;
    g.Refresh();
    EXPECT_TRUE(g.Curva(rosso).isEmpty());
    EXPECT_FALSE(g.Tratti().isEmpty()) << "frame and faces still drawn";

    // Thumbnail: pressures up to 900, thin dotted saturation curve.
    g.thumb = true;
    g.TipoDiGrafico = 2;
    g.spessore = 0;
    g.Refresh();
    // In the thumbnail the saturation curve is looked up in black, while the full-size chart above
    // has it in grey. Code that finds curves by colour has to take the mode into account.
    EXPECT_EQ(g.Curva(QColor(0, 0, 0)).size(), 4);
    // The left face of a thumbnail is at 100 instead of 180, and the pressure scale ends at 900
    // instead of 950.
    EXPECT_EQ(g.Curva(blu).first(), QPoint(100, GraficoInterstiziale::CalcolaYPressione(300, 150, 900)));

    // Lists that cannot be drawn: frame, faces and labels only, no error.
    for (const auto& [d, temp, totale] : {std::tuple{QString(), QString(), 0.0f},
                                          std::tuple{QStringLiteral("0|1|0"), QStringLiteral("1|2|3|4|5"), 1.0f},
                                          std::tuple{QStringLiteral("0|1|0"), QStringLiteral("1|2|3"), 0.0f}}) {
        // The cases are no data at all, five temperatures for three planes, and an inner plane
        // with a zero total. The type is still 2 from the block above, so a red curve would be
        // drawn if the lists allowed it.
        g.d = d;
        g.temp = temp;
        g.DT = totale;
        g.ps = g.pv = QString();
        g.Refresh();
        EXPECT_TRUE(g.Curva(rosso).isEmpty()) << d.toStdString();
        EXPECT_FALSE(g.Scritte().isEmpty());
        // Grabbing the widget makes Qt paint it, so the painting code also runs on these lists;
        // the picture itself is discarded.
        g.grab();
    }
}

// --- The check through the editor ------------------------------------------------------

TEST_F(VerificaIgrometrica, SpuntaCondizioniEVerifica)
{
    frmStrutture p(*contesto, true);
    ASSERT_NE(p.Igrometria, nullptr);
    Parete(p);
    // The tick shows the section with the boundary conditions of the site.
    EXPECT_TRUE(p.TabVerificaIgrometrica->isVisibleTo(&p));
    // Row 1 holds the outdoor temperature, row 2 the outdoor pressure, row 3 the indoor
    // temperature and row 4 the indoor pressure. Columns 1 to 12 are the months, so column 7 is
    // July.
    EXPECT_EQ(T(p.vscontorno, 1, 1), N(1.7, "0.00"));
    EXPECT_EQ(T(p.vscontorno, 2, 7), QStringLiteral("2010"));
    EXPECT_EQ(T(p.vscontorno, 3, 1), N(20.0, "0.00"));
    EXPECT_FALSE(T(p.vscontorno, 4, 1).isEmpty());
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(p.TabSchedeVerificaIgrometrica->isTabEnabled(i)) << "no results before the check";

    ASSERT_TRUE(p.Applica()) << contesto.messaggi.Testi().join(QStringLiteral(" | ")).toStdString();
    SchedaIgrometrica& s = *p.Igrometria;
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(p.TabSchedeVerificaIgrometrica->isTabEnabled(i));
    // Surface grid: two heading rows and twelve months.
    ASSERT_EQ(s.vsSup->rowCount(), 14);
    EXPECT_EQ(T(s.vsSup, 2, 0), QStringLiteral("Gennaio"));
    EXPECT_EQ(T(s.vsSup, 13, 0), QStringLiteral("Dicembre"));
    const QString meseCritico = p.Elemento().Igrometrica.MeseCritico;
    const int critico = SchedaIgrometrica::NumeroMese(meseCritico);
    // Guards the row arithmetic below: month m is in row m + 1, so a number under 1 would point
    // into the headings.
    ASSERT_GE(critico, 1);
    // Looks for the ordinary shade on a month that is not critical. July is in row 8; should July
    // itself be critical, August in row 9 is used instead.
    EXPECT_EQ(s.vsSup->item(critico == 7 ? 9 : 8, 8)->background().color(), QColor(240, 240, 240));
    EXPECT_EQ(s.vsSup->item(critico + 1, 3)->background().color(), QColor(180, 180, 180));
    EXPECT_TRUE(s.lblSuperficiale->text().contains(meseCritico.toUpper()));
    EXPECT_EQ(p.Elemento().Igrometrica.EsitoSuperficiale, QStringLiteral("Positiva"));
    EXPECT_EQ(s.IconaSuperficiale, QStringLiteral("503"));
    // The label holds rich text, so the comparison sign is stored escaped. A negative verdict is
    // expected to carry the escaped greater-than sign instead.
    EXPECT_TRUE(s.lblSuperficiale->text().contains(QStringLiteral("&lt; =")));

    // Interstitial grid: three layers, two interfaces.
    ASSERT_EQ(s.vsIgro->columnCount(), 9);
    // Three heading rows and twelve months. Each interface takes two columns, here 5 and 6 for the
    // first and 7 and 8 for the second.
    ASSERT_EQ(s.vsIgro->rowCount(), 15);
    EXPECT_EQ(T(s.vsIgro, 0, 5), QStringLiteral("Interfaccia 1"));
    EXPECT_EQ(s.vsIgro->columnSpan(0, 5), 2);
    EXPECT_EQ(T(s.vsIgro, 1, 8), QStringLiteral("Ma"));
    // Condensation in winter behind the vapour-tight board (interface 1, from outside).
    const int primo = SchedaIgrometrica::NumeroMese(T(s.vsIgro, 3, 0));
    // The table does not start from January when there is condensation: its first month row is the
    // month in which condensation begins, and the calendar continues from there.
    EXPECT_EQ(primo, s.MesePartenzaCondensa);
    EXPECT_GE(primo, 10);
    const QTableWidgetItem* gc = s.vsIgro->item(3, 5);
    ASSERT_NE(gc, nullptr);
    EXPECT_NE(gc->text(), QStringLiteral("-"));
    EXPECT_EQ(gc->foreground().color(), QColor(0, 0, 255));
    // Interface 2 has no condensation in that month, so it shows a dash in black, while a
    // condensing interface shows its quantity in blue.
    EXPECT_EQ(s.vsIgro->item(3, 7)->text(), QStringLiteral("-"));
    EXPECT_EQ(s.vsIgro->item(3, 7)->foreground().color(), QColor(0, 0, 0));
    EXPECT_FALSE(p.Elemento().Igrometrica.EsitoInterstiziale.isEmpty());
    EXPECT_TRUE(s.lblInterstiziale->text().contains(QStringLiteral("Interfaccia 1")));
    EXPECT_TRUE(s.lblInterstiziale->text().contains(QStringLiteral("HyperClick")));
    // The charts follow the table's months.
    for (int a = 0; a < 12; ++a)
        EXPECT_EQ(s.grafInt[static_cast<std::size_t>(a)]->mese, T(s.vsIgro, a + 3, 0)) << a;
    EXPECT_TRUE(s.grafInt[0]->thumb);
    EXPECT_EQ(s.grafInt[0]->TipoDiGrafico, 2);
    EXPECT_EQ(s.grafInt[0]->spessore, 0);
    // One temperature per plane, which is the number of layers plus two: three layers give five.
    EXPECT_EQ(s.grafInt[0]->temp.split(u'|').size(), 5);

    // "Pressione" and "Equivalente" redraw all twelve.
    s.optGraf1[1]->click();
    s.optGraf2[1]->click();
    for (const GraficoInterstiziale* g : s.grafInt) {
        EXPECT_EQ(g->TipoDiGrafico, 1);
        EXPECT_EQ(g->spessore, 1);
        EXPECT_TRUE(g->Curva(QColor(255, 0, 0)).isEmpty());
    }

    // Unticking leaves no results on the sheets.
    p.rc->item(1, 3)->setCheckState(Qt::Unchecked);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(p.TabSchedeVerificaIgrometrica->isTabEnabled(i));
    // Only the two heading rows remain, so results of an earlier run cannot be read as current.
    EXPECT_EQ(s.vsSup->rowCount(), 2);
}

TEST_F(VerificaIgrometrica, GlaserImpossibileNonLasciaRisultatiVecchi)
{
    frmStrutture p(*contesto, true);
    Parete(p);
    // A successful run has to come first, otherwise there would be no old results whose removal
    // could be checked.
    ASSERT_TRUE(p.Applica());
    SchedaIgrometrica& s = *p.Igrometria;
    ASSERT_EQ(s.vsIgro->rowCount(), 15);
    // Emptied here so that the messages found after the second run can only come from that run.
    contesto.messaggi.ClearReportlist();

    // A layer without vapour data: the interstitial results of the last run go.
    p.rptComposizione->item(1, 1)->setText(QStringLiteral("NOMU"));
    p.rptComposizione->item(1, 5)->setText(N(0.1, "0.000"));
    EXPECT_FALSE(p.Applica());
    EXPECT_FALSE(contesto.messaggi.Testi().isEmpty());
    // Down to the three heading rows. Grid, verdict, charts, tab and the element's own data must
    // all be cleared together, since the saved file is written from the element.
    EXPECT_EQ(s.vsIgro->rowCount(), 3);
    EXPECT_TRUE(s.lblInterstiziale->text().isEmpty());
    for (const GraficoInterstiziale* g : s.grafInt)
        EXPECT_TRUE(g->temp.isEmpty());
    EXPECT_FALSE(p.TabSchedeVerificaIgrometrica->isTabEnabled(2));
    EXPECT_EQ(p.Elemento().Igrometrica.Glaser.NumeroStrati, 0);
    EXPECT_TRUE(p.Elemento().Igrometrica.EsitoInterstiziale.isEmpty());
    // Nothing stale reaches the file.
    const XmlNode vi = VI(Salvata(p));
    // Asserted on its own, because the next line would also pass if the whole check were absent
    // from the file.
    ASSERT_TRUE(vi);
    EXPECT_FALSE(vi.GetChildWithTag(QStringLiteral("Condensa_Interstiziale")));
}

TEST_F(VerificaIgrometrica, SalvataERiapertaMostraGliStessiRisultati)
{
    frmStrutture p(*contesto, true);
    Parete(p);
    ASSERT_TRUE(p.Applica());
    const XmlNode salvata = Salvata(p);
    ASSERT_TRUE(VI(salvata));

    frmStrutture q(*contesto, true);
    // The second window receives only the saved element, so whatever it shows without a call to
    // Applica comes from the file. It shares the context with the first window, and both stay open
    // to be compared.
    q.CaricaComponente(salvata);
    SchedaIgrometrica& a = *p.Igrometria;
    SchedaIgrometrica& b = *q.Igrometria;
    EXPECT_TRUE(q.rc->item(1, 3)->checkState() == Qt::Checked);
    for (int c = 0; c < 13; ++c)
        EXPECT_EQ(Colonna(q.vscontorno, c), Colonna(p.vscontorno, c)) << c;
    ASSERT_EQ(b.vsSup->rowCount(), a.vsSup->rowCount());
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(Colonna(b.vsSup, c), Colonna(a.vsSup, c)) << c;
    ASSERT_EQ(b.vsIgro->columnCount(), a.vsIgro->columnCount());
    for (int c = 0; c < a.vsIgro->columnCount(); ++c)
        EXPECT_EQ(Colonna(b.vsIgro, c), Colonna(a.vsIgro, c)) << c;
    EXPECT_EQ(b.lblSuperficiale->text(), a.lblSuperficiale->text());
    EXPECT_EQ(b.lblInterstiziale->text(), a.lblInterstiziale->text());
    EXPECT_EQ(b.IconaInterstiziale, a.IconaInterstiziale);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(q.TabSchedeVerificaIgrometrica->isTabEnabled(i));
    // The charts draw the same curves, to a unit of the drawing.
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(b.grafInt[i]->mese, a.grafInt[i]->mese);
        // Red is the temperature, blue the vapour pressure and black the saturation curve, as
        // these are thumbnails. A tolerance of one unit is left because the values pass through
        // text in the file and coordinates lose their fraction.
        for (const QColor colore : {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 0, 0)}) {
            const QList<QPoint> x = a.grafInt[i]->Curva(colore), y = b.grafInt[i]->Curva(colore);
            ASSERT_EQ(x.size(), y.size()) << i;
            for (qsizetype k = 0; k < x.size(); ++k) {
                EXPECT_NEAR(x[k].x(), y[k].x(), 1) << i << " " << k;
                EXPECT_NEAR(x[k].y(), y[k].y(), 1) << i << " " << k;
            }
        }
    }

    // Calculating again gives the same verdicts; so does the project calculation.
    q.txtCodice->setText(QStringLiteral("M1"));
    ASSERT_TRUE(q.Applica()) << contesto.messaggi.Testi().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(b.lblSuperficiale->text(), a.lblSuperficiale->text());
    EXPECT_EQ(b.lblInterstiziale->text(), a.lblInterstiziale->text());
    // Reads the stored verdict of one part of the check, following the path part, Esito, Verifica.
    const auto esito = [](const XmlNode& s, const char* parte) {
        return mCalcolo::TrovaNodo(VI(s), QString::fromLatin1(parte), QStringLiteral("Esito")).GetChildContent(QStringLiteral("Verifica"));
    };
    // The verdicts are read before the project calculation, which is given doc_, the document that
    // holds this same element. Read afterwards, they would be compared with themselves.
    const QString superficiale = esito(salvata, "Condensa_Superficiale");
    const QString interstiziale = esito(salvata, "Condensa_Interstiziale");
    ContestoApplicazione& c = *contesto;
    mAllineamentoStrutture::AmbienteAllineamento amb;
    amb.StruttureProgetto = doc_;
    // Project and options are empty documents: the calculation is expected to succeed with the
    // structures, the material archives and the tables taken from the context.
    amb.Progetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    amb.Opzioni = XmlNode::NuovoDocumento(QStringLiteral("Opzioni"));
    amb.Archivi = ArchiviMateriali{c.DocMateriali, c.DocMaterialiUtente};
    amb.Verifiche = mAllineamentoStrutture::TabelleDelContesto(c);
    amb.Messaggi = &contesto.messaggi;
    ASSERT_TRUE(mAllineamentoStrutture::RicalcolaComponenti(amb));
    EXPECT_EQ(esito(salvata, "Condensa_Superficiale"), superficiale);
    EXPECT_EQ(esito(salvata, "Condensa_Interstiziale"), interstiziale);
}

TEST_F(VerificaIgrometrica, RivisualizzazioneDiDocumentiMemorizzati)
{
    frmStrutture p(*contesto, true);
    Parete(p);
    ASSERT_TRUE(p.Applica());
    const XmlNode salvata = Salvata(p);
    const XmlNode dati = salvata.GetChildWithTag(QStringLiteral("Dati_Componente"));
    const XmlNode vi = VI(salvata);
    const XmlNode ci = vi.GetChildWithTag(QStringLiteral("Condensa_Interstiziale"));

    // A stored start month, a lower-case verdict, December critical and a
    // material code that is not markup.
    ci.NewChild(QStringLiteral("Mese_Critico"), QStringLiteral("Gennaio"));
    ci.NewChild(QStringLiteral("Mese_Partenza"), QStringLiteral("10"));
    const XmlNode esS = mCalcolo::TrovaNodo(vi, QStringLiteral("Condensa_Superficiale"), QStringLiteral("Esito"));
    // The verdict is compared with its exact capitalisation: "positiva" is not taken as
    // "Positiva", so the window is expected to show the negative icon and the element to hold
    // "Negativa".
    esS.UpdateChildContent(QStringLiteral("Verifica"), QStringLiteral("positiva"));
    esS.UpdateChildContent(QStringLiteral("Mese_Critico"), QStringLiteral("Dicembre"));
    const XmlNode lista = mCalcolo::TrovaNodo(ci, QStringLiteral("Esito"), QStringLiteral("Elenco_Interfacce"), QStringLiteral("Lista"));
    ASSERT_TRUE(lista);
    lista.SetContent(QStringLiteral("Interfaccia 1 (<b>GUA - LANA): 0,01 kg/m²"));
    // Two layers, 0.3 then 0.1 thick.
    const XmlNode layers = dati.GetChildWithTag(QStringLiteral("Layers"));
    // Removes from the end, so the first two layers keep their positions while the count shrinks.
    while (layers.GetNumChildren() > 2)
        layers.RemoveChildByIndex(layers.GetNumChildren() - 1);
    layers.GetChild(0).UpdateChildContent(QStringLiteral("Spessore"), QStringLiteral("0.30000"));
    layers.GetChild(1).UpdateChildContent(QStringLiteral("Spessore"), QStringLiteral("0.10000"));

    frmStrutture q(*contesto, true);
    q.CaricaComponente(salvata);
    SchedaIgrometrica& s = *q.Igrometria;
    const QStringList mesi{QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre"),
                           QStringLiteral("Gennaio")};
    // Starting from month 10, row a + 3 shows month (9 + a) mod 12 + 1: a = 3 wraps to January,
    // and a = 11 in row 14 gives September.
    for (int a = 0; a < 4; ++a)
        EXPECT_EQ(T(s.vsIgro, a + 3, 0), mesi[a]);
    EXPECT_EQ(T(s.vsIgro, 14, 0), QStringLiteral("Settembre"));
    EXPECT_EQ(s.grafInt[0]->mese, QStringLiteral("Ottobre"));
    EXPECT_EQ(s.IconaSuperficiale, QStringLiteral("504"));
    EXPECT_EQ(q.Elemento().Igrometrica.EsitoSuperficiale, QStringLiteral("Negativa"));
    EXPECT_TRUE(s.lblSuperficiale->text().contains(QStringLiteral("&gt;")));
    // December is in row 13, and the critical shade must cover every column after the month name.
    // The row above is checked to be sure the shade is not applied to all months.
    for (int c = 1; c < 10; ++c)
        EXPECT_EQ(s.vsSup->item(13, c)->background().color(), QColor(180, 180, 180)) << c;
    EXPECT_NE(s.vsSup->item(12, 1)->background().color(), QColor(180, 180, 180));
    EXPECT_TRUE(s.lblInterstiziale->text().contains(QStringLiteral("&lt;b&gt;GUA")));
    EXPECT_FALSE(s.lblInterstiziale->text().contains(QStringLiteral("<b>GUA")));
    const QString zero = mGlobal::TestoNumeroLocale(0.0f);
    // The chart lists the layers from the outside, the reverse of the file: 0.3 then 0.1 becomes
    // 0, 0.1, 0.3, 0, and the total is 0.4.
    EXPECT_EQ(s.grafInt[0]->d, zero + QStringLiteral("|") + mGlobal::TestoNumeroLocale(0.1f) + QStringLiteral("|")
                                   + mGlobal::TestoNumeroLocale(0.3f) + QStringLiteral("|") + zero);
    EXPECT_FLOAT_EQ(s.grafInt[0]->DT, 0.4f);
    EXPECT_EQ(s.vsIgro->columnCount(), 9);

    // One layer: no interface, seven columns; no condensation: January first.
    const XmlNode interfacce = ci.GetChildWithTag(QStringLiteral("Interfacce"));
    // The two layers stay in the file; only the list of interfaces is emptied. The number of
    // columns follows that list, dropping from nine to seven.
    interfacce.RemoveAllChildren();
    // Mese_Partenza still says 10, but without a critical month it no longer counts and the table
    // goes back to January.
    ci.RemoveChild(QStringLiteral("Mese_Critico"));
    frmStrutture u(*contesto, true);
    u.CaricaComponente(salvata);
    EXPECT_EQ(u.Igrometria->vsIgro->columnCount(), 7);
    EXPECT_EQ(T(u.Igrometria->vsIgro, 3, 0), QStringLiteral("Gennaio"));
}

TEST_F(VerificaIgrometrica, RegoleDellaGrigliaDelleCondizioni)
{
    frmStrutture p(*contesto, true);
    Parete(p);
    SchedaIgrometrica& s = *p.Igrometria;
    for (int r = 1; r <= 4; ++r)
        EXPECT_FALSE(s.RigaContornoModificabile(r)) << r;
    // Another indoor space: the external rows are typed, and checked.
    p.cboVerso->setCurrentIndex(1);
    EXPECT_TRUE(s.RigaContornoModificabile(1));
    EXPECT_TRUE(s.RigaContornoModificabile(2));
    EXPECT_TRUE(p.vscontorno->item(1, 3)->flags() & Qt::ItemIsEditable);
    // The upper limit for an outdoor temperature is inclusive: 41 is refused and 40 accepted. A
    // refusal also moves the current cell to the wrong value, so the user is taken to it.
    p.vscontorno->item(1, 3)->setText(QStringLiteral("41"));
    EXPECT_FALSE(s.ValidaContorno());
    EXPECT_EQ(p.vscontorno->currentRow(), 1);
    EXPECT_EQ(p.vscontorno->currentColumn(), 3);
    EXPECT_TRUE(contesto.messaggi.Testi().join(u' ').contains(QStringLiteral("valore non valido")));
    p.vscontorno->item(1, 3)->setText(QStringLiteral("40"));
    EXPECT_TRUE(s.ValidaContorno());
    // Manual internal pressures: row 4 stays as typed whatever else changes.
    p.cboOrigineDatiPressInt->setCurrentIndex(4);
    EXPECT_TRUE(s.RigaContornoModificabile(4));
    EXPECT_FALSE(p.crnClasseUm->isVisibleTo(&p));
    // The typed pressure must survive the change of cboVerso that follows, even though that change
    // makes the outdoor rows follow the climate again.
    p.vscontorno->item(4, 1)->setText(QStringLiteral("1234"));
    p.cboVerso->setCurrentIndex(0);
    EXPECT_EQ(T(p.vscontorno, 4, 1), QStringLiteral("1234"));
    // Constant air change: its panels.
    p.cboOrigineDatiPressInt->setCurrentIndex(2);
    // isVisibleTo tells whether a panel would be visible once its window is shown, so it can be
    // checked here although the window has not been shown yet.
    EXPECT_TRUE(p.crnRicambioCost->isVisibleTo(&p));
    EXPECT_TRUE(p.crnG->isVisibleTo(&p));
    EXPECT_FALSE(p.crnUmRel->isVisibleTo(&p));

    // Enter moves along the months and to the next row; on the last cell it stays.
    p.show();
    // The window is shown first because a widget can take the keyboard focus only when it is
    // visible.
    p.vscontorno->setFocus();
    p.vscontorno->setCurrentCell(1, 12);
    QTest::keyClick(p.vscontorno, Qt::Key_Return);
    EXPECT_EQ(p.vscontorno->currentRow(), 2);
    EXPECT_EQ(p.vscontorno->currentColumn(), 1);
    p.vscontorno->setCurrentCell(4, 12);
    QTest::keyClick(p.vscontorno, Qt::Key_Return);
    EXPECT_EQ(p.vscontorno->currentRow(), 4);
    EXPECT_EQ(p.vscontorno->currentColumn(), 12);

    // Light structure: design conditions, no manual pressures.
    p.chkStrutturaLeggera->setChecked(true);
    // The manual entry, index 4, is the one that disappears; clearing the tick brings the list
    // back to five entries.
    EXPECT_EQ(p.cboOrigineDatiPressInt->count(), 4);
    EXPECT_FALSE(p.cboVerso->isEnabled());
    EXPECT_TRUE(s.RigaContornoModificabile(1));
    EXPECT_FALSE(s.RigaContornoModificabile(4));
    EXPECT_TRUE(p.crnMediaTemp->isVisibleTo(&p));
    EXPECT_FALSE(p.crnUmCritica->isVisibleTo(&p));
    p.chkStrutturaLeggera->setChecked(false);
    EXPECT_EQ(p.cboOrigineDatiPressInt->count(), 5);
}

TEST_F(VerificaIgrometrica, StrutturaLeggeraUnaRiga)
{
    frmStrutture p(*contesto, true);
    Parete(p);
    p.chkStrutturaLeggera->setChecked(true);
    p.txtMediaTemp->setText(N(-5.0, "0.0"));
    ASSERT_TRUE(p.Applica()) << contesto.messaggi.Testi().join(QStringLiteral(" | ")).toStdString();
    SchedaIgrometrica& s = *p.Igrometria;
    // Two heading rows and a single result row, because design conditions replace the twelve
    // months. With no month to name, a dash is shown and no row takes the critical shade.
    ASSERT_EQ(s.vsSup->rowCount(), 3);
    EXPECT_EQ(T(s.vsSup, 2, 0), QStringLiteral("-"));
    EXPECT_TRUE(s.lblSuperficiale->text().contains(QStringLiteral("Mese critico: <b> - </b>")));
    for (int c = 1; c < 10; ++c)
        EXPECT_NE(s.vsSup->item(2, c)->background().color(), QColor(180, 180, 180));
}

TEST_F(VerificaIgrometrica, ScorrimentoDeiGrafici)
{
    frmStrutture p(*contesto, true);
    SchedaIgrometrica& s = *p.Igrometria;
    // A chart window 3000 twips (200 pixels) high.
    s.pctScroll->setFixedHeight(200);
    s.DimensionaGrafici();
    EXPECT_EQ(s.VScrollBar->maximum(), 16320);
    EXPECT_EQ(s.VScrollBar->pageStep(), 3205);
    s.VScrollBar->setValue(3205);
    // The scroll bar works in twips, 15 to a pixel: 3205 / 15 = 213.67, cut to 213, and the
    // content moves up by that much.
    EXPECT_EQ(s.C1Scroll->y(), -213);
}

TEST_F(VerificaIgrometrica, Schermate)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmStrutture p(*contesto, true);
    p.resize(1400, 900);
    p.show();
    Parete(p);
    ASSERT_TRUE(p.Applica());
    for (int i = 0; i < 4; ++i) {
        p.TabSchedeVerificaIgrometrica->setCurrentIndex(i);
        // Lets Qt finish the pending layout and paint events of the newly selected tab before its
        // picture is taken.
        QApplication::processEvents();
        p.TabVerificaIgrometrica->grab().save(cartella + QStringLiteral("/igrometrica_%1.png").arg(i));
    }
    auto* g = p.Igrometria->grafInt[0];
    // The data of the first thumbnail is copied into a separate, larger chart, so the full version
    // can be saved without altering the one in the window.
    GraficoInterstiziale grande;
    grande.resize(600, 600);
    grande.mese = g->mese;
    grande.d = g->d;
    grande.sd = g->sd;
    grande.DT = g->DT;
    grande.sdt = g->sdt;
    grande.ps = g->ps;
    grande.pv = g->pv;
    grande.temp = g->temp;
    grande.TipoDiGrafico = 2;
    grande.spessore = 1;
    grande.pepi = true;
    grande.Refresh();
    grande.grab().save(cartella + QStringLiteral("/grafico_completo.png"));
}

// A site whose climate gives no vapour pressure: the outdoor pressure of
// every month, and the indoor one worked out from it, are not known, so their
// cells stay empty (never 0 Pa), the pane says what is missing, the check
// refuses to run on them, and once the check is switched off the message goes.
TEST_F(VerificaIgrometrica, PressioneEsternaMancanteNonE0)
{
    (*contesto).DocValoriClimatici.RemoveChild(QStringLiteral("Pvapmae"));
    PannelloMessaggi pannello;
    (*contesto).ImpostaSinkMessaggi(&pannello);
    const QString mancante = QStringLiteral("Manca la pressione parziale del vapore di gennaio");
    {
        // The window lives in an inner block so that it is destroyed while the message panel is
        // still connected; the usual sink is put back only afterwards.
        frmStrutture p(*contesto, true);
        Parete(p);
        for (int m = 1; m <= 12; ++m) {
            EXPECT_EQ(T(p.vscontorno, 1, m), N(QString::fromLatin1(kTmae[m - 1]).toDouble(), "0.00")) << m;
            EXPECT_EQ(T(p.vscontorno, 2, m), QString()) << m;
            EXPECT_EQ(T(p.vscontorno, 3, m).isEmpty(), false) << m;
            EXPECT_EQ(T(p.vscontorno, 4, m), QString()) << m;
        }
        // All twelve months lack a pressure, but the message naming January is expected just once.
        // A refused run must not add a second copy, which is why the count is repeated after
        // Applica.
        EXPECT_EQ(pannello.Conta(mancante), 1) << pannello.Tutti().toStdString();

        EXPECT_FALSE(p.Applica());
        EXPECT_EQ(pannello.Conta(mancante), 1) << pannello.Tutti().toStdString();
        EXPECT_FALSE(p.TabSchedeVerificaIgrometrica->isTabEnabled(1));
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(T(p.vscontorno, 2, m), QString()) << m;

        // The relative-humidity method needs no outdoor pressure: its indoor
        // pressure is known.
        p.cboOrigineDatiPressInt->setCurrentIndex(1);
        p.txtUmRel->setText(N(50, "0"));
        // Moving to another method and back makes the indoor pressures be worked out again with
        // the humidity just typed.
        p.cboOrigineDatiPressInt->setCurrentIndex(0);
        p.cboOrigineDatiPressInt->setCurrentIndex(1);
        for (int m = 1; m <= 12; ++m) {
            EXPECT_EQ(T(p.vscontorno, 2, m), QString()) << m;
            EXPECT_FALSE(T(p.vscontorno, 4, m).isEmpty()) << m;
        }

        // Without the check nothing is missing any more.
        p.rc->item(1, 3)->setCheckState(Qt::Unchecked);
        // The message has to go as soon as the tick is cleared, before any new run; the run that
        // follows then succeeds although the climate is still incomplete.
        EXPECT_EQ(pannello.Conta(mancante), 0) << pannello.Tutti().toStdString();
        EXPECT_TRUE(p.Applica()) << pannello.Tutti().toStdString();
        EXPECT_EQ(pannello.Conta(mancante), 0) << pannello.Tutti().toStdString();
    }
    (*contesto).ImpostaSinkMessaggi(&contesto.messaggi);
}
