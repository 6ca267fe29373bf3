/*
 * Lays out the gauge, its legend and the index bar as shapes and coordinates, without painting
 * anything. Disegna checks the scale's maximum, limits the values to it, appends the shapes and
 * finally sets the window of the surface. Needle, scale labels and markers all pass through Angolo
 * and then Polare, so they share one scale. Barra and ColoreSfumatura work in pixels and are
 * independent of the gauge. No state is kept between calls.
 */
#include "results/cruscotto_geometria.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"

#include <algorithm>
#include <cmath>

namespace mCruscotto {

namespace {

using namespace mDisegno;

constexpr double PiGreco = 3.1415927;

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
double Arrotonda(double v)
{
    return mGlobal::ArrotondaBancario(v, 0);
}

// A point at radius r and angle theta (degrees), rounded when asked.
QPointF Polare(double r, double theta, bool arrotonda)
{
    const double rad = theta * PiGreco / 180.0;
    const double x = r * std::cos(rad), y = r * std::sin(rad);
    return arrotonda ? QPointF(Arrotonda(x), Arrotonda(y)) : QPointF(x, y);
}

// A negative value becomes 0, which the gauge takes as nothing to draw; one beyond the scale stops
// at its end. The maximum must not be below 0, or std::clamp is undefined: Disegna checks it
// first.
float Limita(float v, float massimo)
{
    return std::clamp(v, 0.0f, massimo);
}

Testo Scritta(QPointF punto, QString testo, double dimensione, bool grassetto, Allineamento a)
{
    Testo t;
    t.punto = punto;
    t.testo = std::move(testo);
    t.dimensione = dimensione;
    t.grassetto = grassetto;
    t.allineamento = a;
    return t;
}

struct TitoloStampa
{
    const char* titolo;
    double xTitolo, xValore, dimensioneValore;
};

// Indexed by labelPrestazione, so the order of the rows is part of the contract. The x values are
// left edges, which is why longer titles start further left.
constexpr TitoloStampa TitoliStampa[] = {
    {"GLOBALE", -400, -800, 180},
    {"RAFFRESCAMENTO", -900, -920, 200},
    {"RISCALDAMENTO", -850, -920, 200},
    {"ACQUA CALDA", -650, -950, 200},
};

constexpr Colore Blu{0, 0, 255};
constexpr Colore Azzurro{152, 203, 253};
constexpr Colore GrigioMarcatore{136, 136, 136};
constexpr Colore GrigioRiquadro{223, 223, 223};

} // namespace

int PassoEtichette(float massimo)
{
    return mGlobal::ArrotondaIntero(static_cast<double>(massimo) / 6.0);
}

double Angolo(double valore, float massimo)
{
    // Linear over the half circle: 150 on a scale of 600 lies at 45 degrees. The maximum must not
    // be 0.
    return valore * 180.0 / static_cast<double>(massimo);
}

bool Disegna(const ParametriCruscotto& p, Disegno& disegno)
{
    const float massimo = p.MaxNumRaggiungibile;
    // Written as a negation so that NaN is refused too; infinity needs its own test. On refusal
    // the caller's drawing is left untouched.
    if (!(massimo > 0.0f) || !std::isfinite(massimo))
        return false;
    const bool stampa = p.Visualizzazione == 1;
    const bool legende = p.Visualizzazione == 0;
    const float v = Limita(p.ValorePrestazione, massimo);
    const float limite = Limita(p.Limite_Legge, massimo);
    const float raggiungibile = Limita(p.Prestazione_Raggiungibile, massimo);

    disegno = Disegno{};
    // The screen surface: the dial with 150 either side, 300 above and 200 below.
    double larghezza = LarghezzaQuadrante + 300, altezza = AltezzaQuadrante + 500;
    // Taken before the legends add to the height: 2015 - 200 = 1815, the dial's 1515 plus the 300
    // above it.
    const double alto = altezza - 200;
    auto& forme = disegno.forme;

    forme.emplace_back(ImmagineQuadrante{QPointF(-LarghezzaQuadrante / 2, AltezzaQuadrante),
                                         QPointF(LarghezzaQuadrante / 2, 0)});

    // At zero there is no needle at all, not one lying on the first mark.
    if (v > 0.0f) {
        const double theta = Angolo(v, massimo);
        // Near the left end the needle is shortened from 750 to 600: on a scale of 600, a value of
        // 580 gives 174 degrees and the short form. The arrowhead is measured from this length, so
        // it follows.
        const double n = theta > 170.0 ? L - 150 : L;
        Cerchio perno;
        perno.centro = QPointF(0, 0);
        perno.raggio = 100;
        perno.penna = {Nero, 50, true};
        forme.emplace_back(perno);
        const QPointF punta = Polare(n, theta, true);
        Linea ago;
        ago.da = QPointF(0, 0);
        ago.a = punta;
        ago.penna = {Nero, 50, true};
        forme.emplace_back(ago);
        Poligono freccia;
        freccia.punti = {punta, Polare(n - 160, theta + 6, true), Polare(n - 160, theta - 6, true)};
        freccia.penna = {Nero, 50, true};
        forme.emplace_back(freccia);
    }

    // Scale labels at the angles of their values; ">" before the last.
    static constexpr struct
    {
        // Offsets from the point on the label circle, one per label from right to left. Labels on
        // the right end at their anchor and those on the left start at it, so the text runs
        // towards the inside of the dial.
        double dx, dy;
        Allineamento a;
    } posizioni[7] = {{70, 140, Allineamento::Destra},    {60, 100, Allineamento::Destra},
                      {50, 100, Allineamento::Destra},    {0, 100, Allineamento::Centro},
                      {-50, 100, Allineamento::Sinistra}, {-50, 100, Allineamento::Sinistra},
                      {-70, 140, Allineamento::Sinistra}};
    const int passo = PassoEtichette(massimo);
    for (int k = 0; k <= 6; ++k) {
        const int h = k * passo;
        // The angle comes from the rounded label, not from an even sixth of the arc. With a
        // maximum of 100 the step is 17, and the last label, 102, lies at 183.6 degrees.
        const QPointF c = Polare(D, Angolo(h, massimo), false);
        QString testo = QString::number(h);
        if (k == 6)
            testo.prepend(u'>');
        forme.emplace_back(Scritta(c + QPointF(posizioni[k].dx, posizioni[k].dy), testo, 180, false, posizioni[k].a));
    }

    if (raggiungibile > 0.0f) {
        const double theta = Angolo(raggiungibile, massimo);
        Poligono marcatore;
        marcatore.punti = {Polare(R + 5, theta, true), Polare(R + 150, theta + 5, true), Polare(R + 150, theta - 5, true)};
        marcatore.penna = {Nero, 15, true};
        marcatore.pennello = {GrigioMarcatore, Riempimento::TratteggioIncrociato};
        forme.emplace_back(marcatore);
        if (legende) {
            // The limit's legend takes the row at -300 when there is one, so this one moves down
            // to -700.
            const double y0 = limite != 0.0f ? -700 : -300;
            // Copying the marker keeps its pen and brush, so the legend's sign looks like the one
            // on the dial; only the points are replaced.
            Poligono segno = marcatore;
            segno.punti = {{-R, y0}, {150 - R, y0 - 150}, {300 - R, y0}};
            forme.emplace_back(segno);
            altezza += 600;
            forme.emplace_back(Scritta(QPointF(450 - R, y0), QStringLiteral("= PRESTAZIONE ENERGETICA\nRAGGIUNGIBILE"), 200,
                                       false, Allineamento::Sinistra));
        }
    }

    if (limite > 0.0f) {
        const double theta = Angolo(limite, massimo);
        const QPointF bordo = Polare(R, theta, false);
        Poligono marcatore;
        marcatore.punti = {QPointF(Arrotonda(bordo.x() + 5), Arrotonda(bordo.y() + 5)), Polare(R + 150, theta + 5, true),
                           Polare(R + 150, theta - 5, true)};
        marcatore.penna = {Blu, 15, true};
        marcatore.pennello = {Azzurro, Riempimento::Pieno};
        forme.emplace_back(marcatore);
        if (legende) {
            Poligono segno = marcatore;
            segno.punti = {{-R, -300}, {150 - R, -450}, {300 - R, -300}};
            forme.emplace_back(segno);
            altezza += 300;
            forme.emplace_back(Scritta(QPointF(450 - R, -300), QStringLiteral("= LIMITE DI LEGGE"), 200, false,
                                       Allineamento::Sinistra));
        }
    }

    if (stampa) {
        larghezza = LarghezzaQuadrante + 600;
        altezza = 2700;
        disegno.sinistra = -larghezza / 2;
        disegno.larghezza = larghezza;
        // Fixed window for print: from 1800 down 2700 to -900, which holds the title box below the
        // dial. The height is negative because y grows upwards.
        disegno.alto = altezza - 900;
        disegno.altezza = -altezza;
        Rettangolo riquadro;
        riquadro.da = QPointF(-1400, -150);
        riquadro.a = QPointF(1400, -800);
        riquadro.penna = {GrigioRiquadro, 0, true};
        riquadro.pennello = {GrigioRiquadro, Riempimento::Pieno};
        forme.emplace_back(riquadro);
        // Any other label code leaves the grey box without text.
        if (p.labelPrestazione >= 0 && p.labelPrestazione <= 3) {
            const TitoloStampa& t = TitoliStampa[p.labelPrestazione];
            forme.emplace_back(Scritta(QPointF(t.xTitolo, -250), QString::fromLatin1(t.titolo), 200, true,
                                       Allineamento::Sinistra));
            // The leading line break puts the value on the line under the title, as both texts are
            // anchored at the same height.
            QString riga = QStringLiteral("\n");
            // The value as given, not the limited one: 700 on a scale of 600 prints 700 while the
            // needle stops at 180 degrees.
            if (p.ValorePrestazione > 0.0f)
                riga += mGlobal::TestoNumeroLocale(p.ValorePrestazione);
            riga += u' ' + p.UnitaMisura;
            forme.emplace_back(Scritta(QPointF(t.xValore, -250), riga, t.dimensioneValore, true, Allineamento::Sinistra));
        }
    } else {
        // The legends lengthen the surface downwards; the top stays.
        disegno.sinistra = -larghezza / 2;
        disegno.larghezza = larghezza;
        disegno.alto = alto;
        disegno.altezza = -altezza;
    }
    disegno.larghezzaTwip = larghezza;
    disegno.altezzaTwip = altezza;
    return true;
}

Disegno DisegnaLegenda(double larghezza)
{
    constexpr double H = 700;
    Disegno d;
    d.sinistra = 0;
    d.larghezza = larghezza;
    // The window runs from 700 at the top down to 0, so the shapes are placed by subtracting from
    // H. Each triangle points downwards, its tip 150 below the base.
    d.alto = H;
    d.altezza = -H;
    d.larghezzaTwip = larghezza;
    d.altezzaTwip = H;
    Poligono limite;
    limite.punti = {{95, H - 100}, {250, H - 250}, {400, H - 100}, {100, H - 100}};
    limite.pennello = {Azzurro, Riempimento::Pieno};
    d.forme.emplace_back(limite);
    d.forme.emplace_back(Scritta(QPointF(500, H - 100), QStringLiteral("= LIMITE DI LEGGE"), 200, false, Allineamento::Sinistra));
    Poligono raggiungibile;
    raggiungibile.punti = {{95, H - 400}, {250, H - 550}, {400, H - 400}, {100, H - 400}};
    raggiungibile.pennello = {GrigioMarcatore, Riempimento::TratteggioIncrociato};
    d.forme.emplace_back(raggiungibile);
    d.forme.emplace_back(Scritta(QPointF(500, H - 400), QStringLiteral("= PRESTAZIONE ENERGETICA RAGGIUNGIBILE"), 200,
                                 false, Allineamento::Sinistra));
    return d;
}

bool Barra(int indice, float massimo, float valore, BarraIndice& barra)
{
    if (indice < 0 || indice > 4 || !(massimo > 0.0f) || !std::isfinite(massimo))
        return false;
    barra = BarraIndice{};
    if (indice == 4) {
        barra.larghezza = 830;
        barra.altezza = 30;
    } else {
        barra.larghezza = 400;
        barra.altezza = 18;
    }
    if (indice == 3) {
        barra.da = {255, 255, 0};
        barra.a = {0, 0, 0};
    } else {
        barra.da = {0, 255, 0};
        barra.a = {255, 0, 0};
    }
    const double k = barra.larghezza / static_cast<double>(massimo);
    // Above the maximum the bar is pinned inside the right end: on a 400 pixel strip it spans 300
    // to 400. Otherwise it is centred on the value, so one equal to the maximum spans 350 to 450.
    if (valore > massimo) {
        barra.x0 = k * massimo - 100;
        barra.x1 = k * massimo;
    } else {
        barra.x0 = k * valore - 50;
        barra.x1 = k * valore + 50;
    }
    return true;
}

Colore ColoreSfumatura(int x, int sinistra, int destra, Colore da, Colore a)
{
    if (destra == sinistra)
        return da;
    // Columns outside the strip extrapolate, hence the clamp on each channel. From green to red
    // over 0 to 400, column 100 gives f = 0.25 and the colour 64, 191, 0.
    const double f = static_cast<double>(x - sinistra) / (destra - sinistra);
    auto canale = [f](int c1, int c2) {
        return std::clamp(mGlobal::ArrotondaIntero(c1 + (c2 - c1) * f), 0, 255);
    };
    return {canale(da.r, a.r), canale(da.g, a.g), canale(da.b, a.b)};
}

} // namespace mCruscotto
