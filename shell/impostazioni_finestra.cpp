#include "shell/impostazioni_finestra.h"

#include "app/contesto_applicazione.h"

#include <cmath>

namespace mImpostazioniFinestra {

namespace {

int LeggiIntero(ContestoApplicazione& c, const char* chiave, int predefinito)
{
    const QString testo = c.LeggiImpostazione(QString::fromLatin1(chiave)).trimmed();
    bool ok = false;
    const int valore = testo.toInt(&ok);
    return ok ? valore : predefinito;
}

double DpiValido(double dpi)
{
    return dpi > 1.0 ? dpi : 96.0;
}

} // namespace

GeometriaFinestra LeggiGeometria(ContestoApplicazione& c, const GeometriaFinestra& predefinita)
{
    GeometriaFinestra g;
    g.stato = LeggiIntero(c, "WindowState", StatoNormale);
    if (g.stato != StatoMassimizzato)
        g.stato = StatoNormale;
    g.sinistra = LeggiIntero(c, "WindowLeft", predefinita.sinistra);
    g.alto = LeggiIntero(c, "WindowTop", predefinita.alto);
    g.larghezza = LeggiIntero(c, "WindowWidth", predefinita.larghezza);
    g.altezza = LeggiIntero(c, "WindowHeight", predefinita.altezza);
    return g;
}

void ScriviGeometria(ContestoApplicazione& c, const GeometriaFinestra& g)
{
    c.ScriviImpostazione(QStringLiteral("WindowState"), QString::number(g.stato));
    c.ScriviImpostazione(QStringLiteral("WindowLeft"), QString::number(g.sinistra > 0 ? g.sinistra : 0));
    c.ScriviImpostazione(QStringLiteral("WindowTop"), QString::number(g.alto > 0 ? g.alto : 0));
    c.ScriviImpostazione(QStringLiteral("WindowWidth"), QString::number(g.larghezza));
    c.ScriviImpostazione(QStringLiteral("WindowHeight"), QString::number(g.altezza));
}

QString LeggiLayoutPannelli(ContestoApplicazione& c)
{
    if (c.LeggiImpostazione(QStringLiteral("Version")) != QLatin1String(ContestoApplicazione::Versione))
        return QString();
    return c.LeggiImpostazione(QStringLiteral("pane"));
}

void ScriviLayoutPannelli(ContestoApplicazione& c, const QString& layout)
{
    c.ScriviImpostazione(QStringLiteral("pane"), layout);
}

QString LeggiLayoutRibbon(ContestoApplicazione& c)
{
    return c.LeggiImpostazione(QStringLiteral("CommandBar"));
}

void ScriviLayoutRibbon(ContestoApplicazione& c, const QString& layout)
{
    c.ScriviImpostazione(QStringLiteral("CommandBar"), layout);
}

int PixelInTwip(int pixel, double dpi)
{
    return static_cast<int>(std::lround(pixel * 1440.0 / DpiValido(dpi)));
}

int TwipInPixel(int twip, double dpi)
{
    return static_cast<int>(std::lround(twip * DpiValido(dpi) / 1440.0));
}

} // namespace mImpostazioniFinestra
