// Geometry of the energy-class label, the gauge, its legend and the
// demand-index bars, in the pictures' logical units.

#include "results/cruscotto_geometria.h"
#include "results/targa_energetica.h"
#include "supporto_risultati.h"

#include <cmath>

using namespace risultati_test;
using namespace mDisegno;

namespace {

mTargaEnergetica::ParametriTarga TargaOttoClassi()
{
    mTargaEnergetica::ParametriTarga p;
    p.NCls = 8;
    // Growing limits a..g, g; the reference is the limit of "C".
    p.ValoriClassiEnergetiche = {0, 30, 45, 60, 90, 120, 160, 200, 200};
    p.RiferimentoLegislativo = 90;
    p.Categoria = QStringLiteral("C");
    p.Value = 123.456f;
    p.UnitaMisura = QStringLiteral("kWh/(m²·a)");
    p.CodiceProcedura = QStringLiteral("1");
    return p;
}

std::vector<Linea> LineeRosse(const Disegno& d)
{
    std::vector<Linea> rosse;
    for (const Linea& l : d.Tutte<Linea>())
        if (l.penna.colore == Colore{255, 0, 0} && l.penna.spessore == 30)
            rosse.push_back(l);
    return rosse;
}

const Testo* TestoCon(const std::vector<Testo>& testi, const QString& inizio)
{
    for (const Testo& t : testi)
        if (t.testo.startsWith(inizio))
            return &t;
    return nullptr;
}

// The class bars: filled polygons of five vertices starting at x 1400.
std::vector<Poligono> Barre(const Disegno& d)
{
    std::vector<Poligono> barre;
    for (const Poligono& p : d.Tutte<Poligono>())
        if (p.punti.size() == 5 && p.punti[0].x() == 1400)
            barre.push_back(p);
    return barre;
}

} // namespace

TEST(TargaEnergetica, OttoClassi)
{
    Simboli simboli(true);
    Disegno d;
    ASSERT_TRUE(mTargaEnergetica::Disegna(TargaOttoClassi(), d));
    EXPECT_EQ(d.sinistra, 1300);
    EXPECT_EQ(d.larghezza, 14000);
    EXPECT_EQ(d.alto, 0);
    EXPECT_EQ(d.altezza, 4200);
    EXPECT_EQ(d.larghezzaTwip, 7035);
    EXPECT_EQ(d.altezzaTwip, 4515);

    const auto barre = Barre(d);
    ASSERT_EQ(barre.size(), 8u);
    // "A+": y 250 to 600, tip at x 3200 at mid-height.
    EXPECT_EQ(barre[0].punti[2], QPointF(3200, 425));
    EXPECT_EQ(barre[0].punti[0].y(), 250);
    EXPECT_EQ(barre[0].punti[4].y(), 600);
    EXPECT_EQ(barre[0].pennello.colore, (Colore{0, 128, 0}));
    EXPECT_FALSE(barre[0].penna.visibile);
    // "G": y 3750 to 4100, tip at x 6700, red.
    EXPECT_EQ(barre[7].punti[0].y(), 3750);
    EXPECT_EQ(barre[7].punti[4].y(), 4100);
    EXPECT_EQ(barre[7].punti[2], QPointF(6700, 3925));
    EXPECT_EQ(barre[7].pennello.colore, (Colore{255, 0, 0}));

    const auto testi = d.Tutte<Testo>();
    const Testo* aPiu = TestoCon(testi, QStringLiteral("A+"));
    ASSERT_NE(aPiu, nullptr);
    EXPECT_EQ(aPiu->punto, QPointF(2200, 325));
    EXPECT_EQ(aPiu->dimensione, 200);
    EXPECT_TRUE(aPiu->grassetto);
    // The limit of "G", the last one, with ">= ".
    const Testo* limiteG = TestoCon(testi, QStringLiteral(">= "));
    ASSERT_NE(limiteG, nullptr);
    EXPECT_EQ(limiteG->punto, QPointF(7000, 3750));
    EXPECT_EQ(limiteG->testo, QStringLiteral(">= 200,000 kWh/(m²·a)"));
    EXPECT_EQ(limiteG->dimensione, 180);
    const Testo* primoLimite = TestoCon(testi, QStringLiteral("< 30"));
    ASSERT_NE(primoLimite, nullptr);
    EXPECT_EQ(primoLimite->punto, QPointF(3500, 250));

    // A limit equal to the reference counts: M = 4, the red line under "C".
    EXPECT_EQ(mTargaEnergetica::ClasseMarcatore(TargaOttoClassi()), 4);
    const auto rosse = LineeRosse(d);
    ASSERT_EQ(rosse.size(), 1u);
    EXPECT_EQ(rosse[0].da, QPointF(1400, 2175));
    EXPECT_EQ(rosse[0].a, QPointF(15000, 2175));

    // The arrow at "C" (row 3) with the value.
    const auto poligoni = d.Tutte<Poligono>();
    const Poligono& freccia = poligoni.back();
    EXPECT_EQ(freccia.pennello.colore, (Colore{187, 187, 187}));
    EXPECT_EQ(freccia.punti[0], QPointF(10400, 1925));
    EXPECT_EQ(freccia.punti[2], QPointF(14500, 1750));
    const Testo* valore = TestoCon(testi, QStringLiteral("123,456"));
    ASSERT_NE(valore, nullptr);
    EXPECT_EQ(valore->testo, QStringLiteral("123,456 kWh/(m²·a)"));
    EXPECT_EQ(valore->punto, QPointF(10700, 1800));
    EXPECT_EQ(valore->dimensione, 210);
    // fVideo: no captions of the ends.
    EXPECT_EQ(TestoCon(testi, QStringLiteral("Alta")), nullptr);
    EXPECT_EQ(TestoCon(testi, QStringLiteral("Bassa")), nullptr);
}

TEST(TargaEnergetica, LineaRossaEFreccia)
{
    auto p = TargaOttoClassi();
    p.RiferimentoLegislativo = 250;
    Disegno d;
    ASSERT_TRUE(mTargaEnergetica::Disegna(p, d));
    ASSERT_EQ(LineeRosse(d).size(), 1u);
    EXPECT_EQ(LineeRosse(d)[0].da.y(), 4175);

    p.RiferimentoLegislativo = 10;
    ASSERT_TRUE(mTargaEnergetica::Disegna(p, d));
    EXPECT_TRUE(LineeRosse(d).empty());

    p = TargaOttoClassi();
    p.CodiceProcedura = QStringLiteral("3");
    ASSERT_TRUE(mTargaEnergetica::Disegna(p, d));
    EXPECT_TRUE(LineeRosse(d).empty());

    // A blank-padded lower-case category matches "A+".
    p = TargaOttoClassi();
    p.Categoria = QStringLiteral(" a+ ");
    EXPECT_EQ(mTargaEnergetica::RigaFreccia(p), 0);
    // No value: no arrow.
    p.Value = 0;
    ASSERT_TRUE(mTargaEnergetica::Disegna(p, d));
    EXPECT_EQ(d.Tutte<Poligono>().size(), 8u);

    Simboli simboli(true);
    p = TargaOttoClassi();
    p.Value = 12.3456f;
    p.fVideo = false;
    ASSERT_TRUE(mTargaEnergetica::Disegna(p, d));
    const auto testi = d.Tutte<Testo>();
    EXPECT_NE(TestoCon(testi, QStringLiteral("12,346 kWh/(m²·a)")), nullptr);
    ASSERT_NE(TestoCon(testi, QStringLiteral("Alta efficienza energetica")), nullptr);
    EXPECT_EQ(TestoCon(testi, QStringLiteral("Alta efficienza energetica"))->punto, QPointF(100, 0));
    ASSERT_NE(TestoCon(testi, QStringLiteral("Bassa efficienza energetica")), nullptr);
    EXPECT_EQ(TestoCon(testi, QStringLiteral("Bassa efficienza energetica"))->punto, QPointF(100, 4190));

    p.NCls = 5;
    EXPECT_FALSE(mTargaEnergetica::Disegna(p, d));
}

TEST(TargaEnergetica, SetteClassi)
{
    Simboli simboli(false);
    auto p = TargaOttoClassi();
    p.NCls = 7;
    // The last seven limits followed by 0.
    p.ValoriClassiEnergetiche = {0, 45, 60, 90, 120, 160, 200, 200, 0};
    Disegno d;
    ASSERT_TRUE(mTargaEnergetica::Disegna(p, d));
    EXPECT_EQ(d.altezza, 3700);
    const auto barre = Barre(d);
    ASSERT_EQ(barre.size(), 7u);
    EXPECT_EQ(barre[0].punti[2], QPointF(3200, 425));
    EXPECT_EQ(barre[0].pennello.colore, (Colore{0, 153, 0}));
    const auto testi = d.Tutte<Testo>();
    int limiti = 0;
    for (const Testo& t : testi)
        if (t.testo.startsWith(QStringLiteral("< ")) || t.testo.startsWith(QStringLiteral(">= ")))
            ++limiti;
    EXPECT_EQ(limiti, 7);
    EXPECT_EQ(TestoCon(testi, QStringLiteral(">= "))->testo, QStringLiteral(">= 200.000 kWh/(m²·a)"));
    EXPECT_EQ(TestoCon(testi, QStringLiteral(">= "))->punto, QPointF(6500, 3250));
    // The red line lies under the row whose limit reaches the reference
    // ("B", limit 90, row 2); the filler 0 never counts.
    EXPECT_EQ(mTargaEnergetica::ClasseMarcatore(p), 3);
    ASSERT_EQ(LineeRosse(d).size(), 1u);
    EXPECT_EQ(LineeRosse(d)[0].da.y(), 1675);
    // "A+" matches nothing: the arrow lies below the frame.
    p.Categoria = QStringLiteral("A+");
    EXPECT_EQ(mTargaEnergetica::RigaFreccia(p), 7);
    ASSERT_TRUE(mTargaEnergetica::Disegna(p, d));
    const Poligono freccia = d.Tutte<Poligono>().back();
    EXPECT_GE(freccia.punti[1].y(), d.altezza);
}

TEST(Cruscotto, EtichetteDellaScala)
{
    mCruscotto::ParametriCruscotto p;
    p.MaxNumRaggiungibile = 600;
    Disegno d;
    ASSERT_TRUE(mCruscotto::Disegna(p, d));
    const auto testi = d.Tutte<Testo>();
    ASSERT_EQ(testi.size(), 7u);
    const char* attesi[] = {"0", "100", "200", "300", "400", "500", ">600"};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(testi[k].testo, QString::fromLatin1(attesi[k]));
        EXPECT_EQ(testi[k].dimensione, 180);
        EXPECT_FALSE(testi[k].grassetto);
    }
    EXPECT_NEAR(testi[0].punto.x(), 1040, 1e-6);
    EXPECT_NEAR(testi[0].punto.y(), 140, 1e-6);
    EXPECT_EQ(testi[0].allineamento, Allineamento::Destra);
    EXPECT_NEAR(testi[3].punto.x(), 0, 1e-3);
    EXPECT_NEAR(testi[3].punto.y(), 1070, 1e-6);
    EXPECT_EQ(testi[3].allineamento, Allineamento::Centro);
    EXPECT_NEAR(testi[6].punto.x(), -1040, 1e-6);
    EXPECT_NEAR(testi[6].punto.y(), 140, 1e-3);
    EXPECT_EQ(testi[6].allineamento, Allineamento::Sinistra);
    // No value: no needle.
    EXPECT_TRUE(d.Tutte<Cerchio>().empty());
    EXPECT_TRUE(d.Tutte<Linea>().empty());
    // The screen surface: 3300 x 2015, x from -1650, y from 1815 down.
    EXPECT_EQ(d.sinistra, -1650);
    EXPECT_EQ(d.larghezza, 3300);
    EXPECT_EQ(d.alto, 1815);
    EXPECT_EQ(d.altezza, -2015);
    // The dial: bottom edge on y 0, centred.
    const auto quadrante = d.Tutte<ImmagineQuadrante>();
    ASSERT_EQ(quadrante.size(), 1u);
    EXPECT_EQ(quadrante[0].da, QPointF(-1500, 1515));
    EXPECT_EQ(quadrante[0].a, QPointF(1500, 0));

    p.MaxNumRaggiungibile = 36;
    ASSERT_TRUE(mCruscotto::Disegna(p, d));
    QStringList etichette;
    for (const Testo& t : d.Tutte<Testo>())
        etichette << t.testo;
    EXPECT_EQ(etichette, QStringList({"0", "6", "12", "18", "24", "30", ">36"}));
    // Not a multiple of 6: the step is rounded, the angles follow the rounded values.
    EXPECT_EQ(mCruscotto::PassoEtichette(100), 17);
    EXPECT_EQ(mCruscotto::PassoEtichette(15), 2);
    p.MaxNumRaggiungibile = 0;
    EXPECT_FALSE(mCruscotto::Disegna(p, d));
    p.MaxNumRaggiungibile = -5;
    EXPECT_FALSE(mCruscotto::Disegna(p, d));
}

TEST(Cruscotto, AgoEMarcatori)
{
    mCruscotto::ParametriCruscotto p;
    p.MaxNumRaggiungibile = 600;
    p.ValorePrestazione = 300;
    Disegno d;
    ASSERT_TRUE(mCruscotto::Disegna(p, d));
    ASSERT_EQ(d.Tutte<Cerchio>().size(), 1u);
    EXPECT_EQ(d.Tutte<Cerchio>()[0].raggio, 100);
    const Linea ago = d.Tutte<Linea>().at(0);
    EXPECT_EQ(ago.a, QPointF(0, 750));
    EXPECT_EQ(ago.penna.spessore, 50);
    const Poligono punta = d.Tutte<Poligono>().at(0);
    EXPECT_EQ(punta.punti[1], QPointF(-62, 587));
    EXPECT_EQ(punta.punti[2], QPointF(62, 587));

    // Above the maximum: at the left foot, 150 shorter.
    p.ValorePrestazione = 900;
    ASSERT_TRUE(mCruscotto::Disegna(p, d));
    EXPECT_EQ(d.Tutte<Linea>().at(0).a, QPointF(-600, 0));
    // Exactly 170 degrees keeps the full length; above it is shorter.
    p.MaxNumRaggiungibile = 180;
    p.ValorePrestazione = 170;
    ASSERT_TRUE(mCruscotto::Disegna(p, d));
    const QPointF a = d.Tutte<Linea>().at(0).a;
    EXPECT_NEAR(std::hypot(a.x(), a.y()), 750, 1);
    p.ValorePrestazione = 171;
    ASSERT_TRUE(mCruscotto::Disegna(p, d));
    const QPointF b = d.Tutte<Linea>().at(0).a;
    EXPECT_NEAR(std::hypot(b.x(), b.y()), 600, 1);

    // Screen mode with both markers: two legends, the surface 900 longer.
    p.ValorePrestazione = 30;
    p.Limite_Legge = 120;
    p.Prestazione_Raggiungibile = 60;
    ASSERT_TRUE(mCruscotto::Disegna(p, d));
    EXPECT_EQ(d.altezza, -2915);
    EXPECT_EQ(d.alto, 1815);
    const auto testi = d.Tutte<Testo>();
    const Testo* limite = TestoCon(testi, QStringLiteral("= LIMITE DI LEGGE"));
    const Testo* raggiungibile = TestoCon(testi, QStringLiteral("= PRESTAZIONE ENERGETICA"));
    ASSERT_TRUE(limite && raggiungibile);
    EXPECT_EQ(limite->punto, QPointF(-1050, -300));
    EXPECT_EQ(raggiungibile->punto, QPointF(-1050, -700));
    EXPECT_EQ(raggiungibile->testo, QStringLiteral("= PRESTAZIONE ENERGETICA\nRAGGIUNGIBILE"));
    // The legal-limit marker: tip offset by 5 along both axes.
    const auto poligoni = d.Tutte<Poligono>();
    const auto blu = std::find_if(poligoni.begin(), poligoni.end(),
                                  [](const Poligono& x) { return x.penna.colore == Colore{0, 0, 255}; });
    ASSERT_NE(blu, poligoni.end());
    EXPECT_EQ(blu->punti[0], QPointF(std::round(1500 * std::cos(120 * 3.1415927 / 180) + 5),
                                     std::round(1500 * std::sin(120 * 3.1415927 / 180) + 5)));
    EXPECT_EQ(blu->pennello.colore, (Colore{152, 203, 253}));
    const auto grigio = std::find_if(poligoni.begin(), poligoni.end(), [](const Poligono& x) {
        return x.pennello.stile == Riempimento::TratteggioIncrociato;
    });
    ASSERT_NE(grigio, poligoni.end());

    // Only the achievable performance: its legend alone at -300.
    p.Limite_Legge = 0;
    ASSERT_TRUE(mCruscotto::Disegna(p, d));
    EXPECT_EQ(TestoCon(d.Tutte<Testo>(), QStringLiteral("= PRESTAZIONE"))->punto.y(), -300);
    EXPECT_EQ(d.altezza, -2615);
    // A negative limit draws no marker and no legend.
    p.Limite_Legge = -5;
    p.Prestazione_Raggiungibile = 0;
    ASSERT_TRUE(mCruscotto::Disegna(p, d));
    EXPECT_EQ(d.altezza, -2015);
    // Visualizzazione 2: screen surface, no legends.
    p.Visualizzazione = 2;
    p.Limite_Legge = 120;
    ASSERT_TRUE(mCruscotto::Disegna(p, d));
    EXPECT_EQ(TestoCon(d.Tutte<Testo>(), QStringLiteral("= LIMITE")), nullptr);
    EXPECT_EQ(d.altezza, -2015);
}

TEST(Cruscotto, CorniceDiStampa)
{
    Simboli simboli(true);
    mCruscotto::ParametriCruscotto p;
    p.Visualizzazione = 1;
    p.MaxNumRaggiungibile = 300;
    p.ValorePrestazione = 45.3f;
    p.labelPrestazione = 2;
    p.UnitaMisura = QStringLiteral("kWh/(m²·anno)");
    p.Limite_Legge = 120;
    Disegno d;
    ASSERT_TRUE(mCruscotto::Disegna(p, d));
    EXPECT_EQ(d.sinistra, -1800);
    EXPECT_EQ(d.larghezza, 3600);
    EXPECT_EQ(d.alto, 1800);
    EXPECT_EQ(d.altezza, -2700);
    EXPECT_EQ(d.larghezzaTwip, 3600);
    EXPECT_EQ(d.altezzaTwip, 2700);
    const auto testi = d.Tutte<Testo>();
    EXPECT_EQ(TestoCon(testi, QStringLiteral("= LIMITE")), nullptr);
    const Testo* titolo = TestoCon(testi, QStringLiteral("RISCALDAMENTO"));
    ASSERT_NE(titolo, nullptr);
    EXPECT_EQ(titolo->punto, QPointF(-850, -250));
    const Testo* valore = TestoCon(testi, QStringLiteral("\n"));
    ASSERT_NE(valore, nullptr);
    EXPECT_EQ(valore->testo, QStringLiteral("\n45,3 kWh/(m²·anno)"));
    EXPECT_EQ(valore->punto, QPointF(-920, -250));
    ASSERT_EQ(d.Tutte<Rettangolo>().size(), 1u);
    EXPECT_EQ(d.Tutte<Rettangolo>()[0].pennello.colore, (Colore{223, 223, 223}));

    p.ValorePrestazione = 0;
    p.labelPrestazione = 0;
    ASSERT_TRUE(mCruscotto::Disegna(p, d));
    EXPECT_EQ(TestoCon(d.Tutte<Testo>(), QStringLiteral("\n"))->testo, QStringLiteral("\n kWh/(m²·anno)"));
    EXPECT_EQ(TestoCon(d.Tutte<Testo>(), QStringLiteral("\n"))->dimensione, 180);
    EXPECT_EQ(TestoCon(d.Tutte<Testo>(), QStringLiteral("GLOBALE"))->punto.x(), -400);
    p.labelPrestazione = 4;
    ASSERT_TRUE(mCruscotto::Disegna(p, d));
    EXPECT_EQ(TestoCon(d.Tutte<Testo>(), QStringLiteral("\n")), nullptr);
}

TEST(Cruscotto, LegendaEBarre)
{
    const Disegno legenda = mCruscotto::DisegnaLegenda();
    EXPECT_EQ(legenda.altezzaTwip, 700);
    const auto testi = legenda.Tutte<Testo>();
    ASSERT_EQ(testi.size(), 2u);
    EXPECT_EQ(testi[0].punto, QPointF(500, 600));
    EXPECT_EQ(testi[1].testo, QStringLiteral("= PRESTAZIONE ENERGETICA RAGGIUNGIBILE"));
    EXPECT_EQ(testi[1].punto, QPointF(500, 300));

    mCruscotto::BarraIndice b;
    ASSERT_TRUE(mCruscotto::Barra(0, 400, 200, b));
    EXPECT_EQ(b.larghezza, 400);
    EXPECT_EQ(b.altezza, 18);
    EXPECT_EQ(b.x0, 150);
    EXPECT_EQ(b.x1, 250);
    EXPECT_EQ(b.da, (Colore{0, 255, 0}));
    ASSERT_TRUE(mCruscotto::Barra(0, 400, 400, b));
    EXPECT_EQ(b.x0, 350);
    EXPECT_EQ(b.x1, 450);
    ASSERT_TRUE(mCruscotto::Barra(4, 100, 150, b));
    EXPECT_EQ(b.larghezza, 830);
    EXPECT_EQ(b.altezza, 30);
    EXPECT_NEAR(b.x0, 730, 1e-9);
    EXPECT_NEAR(b.x1, 830, 1e-9);
    ASSERT_TRUE(mCruscotto::Barra(3, 70, 10, b));
    EXPECT_EQ(b.da, (Colore{255, 255, 0}));
    EXPECT_EQ(b.a, (Colore{0, 0, 0}));
    ASSERT_TRUE(mCruscotto::Barra(1, 400, -20, b));
    EXPECT_EQ(b.x0, -70);
    EXPECT_FALSE(mCruscotto::Barra(5, 400, 10, b));
    EXPECT_FALSE(mCruscotto::Barra(-1, 400, 10, b));
    EXPECT_FALSE(mCruscotto::Barra(0, 0, 10, b));

    const Colore verde{0, 255, 0}, rosso{255, 0, 0};
    EXPECT_EQ(mCruscotto::ColoreSfumatura(0, 0, 399, verde, rosso), verde);
    EXPECT_EQ(mCruscotto::ColoreSfumatura(399, 0, 399, verde, rosso), rosso);
    EXPECT_EQ(mCruscotto::ColoreSfumatura(133, 0, 399, verde, rosso), (Colore{85, 170, 0}));
    EXPECT_EQ(mCruscotto::ColoreSfumatura(5, 5, 5, verde, rosso), verde);
}
