#include "results/targa_energetica.h"

#include "app/testi_numerici.h"

namespace mTargaEnergetica {

namespace {

using namespace mDisegno;

constexpr Colore Rosso{255, 0, 0};
constexpr Colore Grigio{187, 187, 187};

int PrimaClasse(int nCls)
{
    return nCls == 7 ? 2 : 1;
}

Poligono Pieno(std::vector<QPointF> punti, Colore colore)
{
    Poligono p;
    p.punti = std::move(punti);
    p.penna.visibile = false;
    p.pennello = {colore, Riempimento::Pieno};
    return p;
}

Testo Scritta(double x, double y, QString testo, const char* font, double dimensione)
{
    Testo t;
    t.punto = QPointF(x, y);
    t.testo = std::move(testo);
    t.font = QString::fromLatin1(font);
    t.dimensione = dimensione;
    t.grassetto = true;
    return t;
}

} // namespace

QString Lettera(int indice)
{
    static const char* lettere[] = {"A+", "A", "B", "C", "D", "E", "F", "G"};
    return indice >= 1 && indice <= 8 ? QString::fromLatin1(lettere[indice - 1]) : QString();
}

Colore ColoreClasse(int indice)
{
    static constexpr Colore colori[] = {{0, 128, 0},   {0, 153, 0},   {51, 204, 51}, {102, 255, 51},
                                        {255, 255, 0}, {255, 153, 0}, {255, 102, 0}, {255, 0, 0}};
    return indice >= 1 && indice <= 8 ? colori[indice - 1] : Nero;
}

int ClasseMarcatore(const ParametriTarga& p)
{
    const int ultimo = p.NCls == 7 ? 7 : 8;
    int m = 0;
    for (int i = 1; i <= ultimo; ++i)
        if (p.ValoriClassiEnergetiche[static_cast<size_t>(i)] <= p.RiferimentoLegislativo)
            m = i;
    return m;
}

int RigaLineaRossa(const ParametriTarga& p)
{
    if (p.CodiceProcedura == QLatin1String("3"))
        return -1;
    // Limit i is written beside row i - 1: the line goes under that row.
    const int m = ClasseMarcatore(p);
    return m >= 1 ? m - 1 : -1;
}

int RigaFreccia(const ParametriTarga& p)
{
    const int s = PrimaClasse(p.NCls);
    const QString categoria = p.Categoria.trimmed().toLower();
    for (int d = s; d <= 8; ++d)
        if (Lettera(d).trimmed().toLower() == categoria)
            return d - s;
    return 9 - s;
}

bool Disegna(const ParametriTarga& p, Disegno& disegno)
{
    if (p.NCls != 7 && p.NCls != 8)
        return false;
    const int s = PrimaClasse(p.NCls);
    disegno = Disegno{};
    disegno.sinistra = 1300.0;
    disegno.larghezza = 14000.0;
    disegno.alto = 0.0;
    disegno.altezza = p.NCls == 8 ? 4200.0 : 3700.0;
    disegno.larghezzaTwip = LarghezzaSuperficieTwip;
    disegno.altezzaTwip = AltezzaSuperficieTwip;
    auto& forme = disegno.forme;

    std::array<QString, 9> limiti;
    for (int i = 1; i <= 8; ++i)
        limiti[static_cast<size_t>(i)] = mGlobal::FormattaNumeroLocale(p.ValoriClassiEnergetiche[static_cast<size_t>(i)], "0.000");

    if (!p.fVideo)
        forme.emplace_back(Scritta(100, 0, QStringLiteral("Alta efficienza energetica"), "Arial", 200));

    // Bars: 350 high, from x 1400, a point 400 long; each 500 longer than the one above.
    for (int d = s; d <= 8; ++d) {
        const double k = d - s;
        const double y0 = 250 + 500 * k, ym = 425 + 500 * k, y1 = 600 + 500 * k;
        forme.emplace_back(Pieno({{1400, y0}, {2800 + 500 * k, y0}, {3200 + 500 * k, ym}, {2800 + 500 * k, y1}, {1400, y1}},
                                 ColoreClasse(d)));
    }

    const int rigaRossa = RigaLineaRossa(p);
    for (int d = s; d <= 8; ++d) {
        const int k = d - s;
        const double ym = 425 + 500.0 * k;
        Linea guida;
        guida.da = QPointF(1500 + 500.0 * k, ym);
        guida.a = QPointF(10300, ym);
        guida.penna = {ColoreClasse(d), 1.0, true};
        forme.emplace_back(guida);
        if (k == rigaRossa) {
            Linea rossa;
            rossa.da = QPointF(1400, 675 + 500.0 * k);
            rossa.a = QPointF(15000, 675 + 500.0 * k);
            rossa.penna = {Rosso, 30.0, true};
            forme.emplace_back(rossa);
        }
        forme.emplace_back(Scritta(2200 + 500.0 * k, 325 + 500.0 * k, Lettera(d), "Arial", 200));
    }

    for (int i = 1; i <= p.NCls; ++i) {
        const QString prefisso = i == p.NCls ? QStringLiteral(">= ") : QStringLiteral("< ");
        forme.emplace_back(Scritta(3500 + 500.0 * (i - 1), 250 + 500.0 * (i - 1),
                                   prefisso + limiti[static_cast<size_t>(i)] + u' ' + p.UnitaMisura, "Arial ", 180));
    }

    if (!p.fVideo)
        forme.emplace_back(Scritta(100, 190 + 500.0 * p.NCls, QStringLiteral("Bassa efficienza energetica"), "Arial", 200));

    if (p.Value > 0.0f) {
        const double k = RigaFreccia(p);
        const double y0 = 250 + 500 * k, ym = 425 + 500 * k, y1 = 600 + 500 * k;
        forme.emplace_back(Pieno({{10400, ym}, {10700, y0}, {14500, y0}, {14500, y1}, {10700, y1}}, Grigio));
        forme.emplace_back(Scritta(10700, 300 + 500 * k,
                                   mGlobal::FormattaNumeroLocale(p.Value, "0.000") + u' ' + p.UnitaMisura, "Arial ", 210));
    }
    return true;
}

} // namespace mTargaEnergetica
