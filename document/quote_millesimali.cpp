/*
 * Splits a building's energy among its zones in thousandths and checks the shares already stored.
 * LeggiTabella gathers one row per zone, with running totals, from the project and the calculation
 * results; CalcolaNuoveQuote turns rows and totals into new shares in memory; ScriviNuoveQuote
 * then stores them in the zones. These three share the TabellaQuote and need that order.
 * Separately, SommaQuoteZone adds up the shares stored in the zones, and AvvisoSommaQuote turns a
 * sum that misses 1000 into a warning. The link between project and results is the zone's id.
 */
#include "document/quote_millesimali.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"

#include <QStringList>

#include <cmath>
#include <deque>

namespace mQuoteMillesimali {

namespace {

const QString kZona = QStringLiteral("Zona");
const QString kId = QStringLiteral("id");

double Numero(const XmlNode& nodo)
{
    return nodo.isNull() ? 0.0 : mGlobal::ValoreIniziale(nodo.GetContent());
}

// The direct Zona child with that id, compared exactly: a zone name may hold
// any character, "*" included.
XmlNode ZonaFiglia(const XmlNode& padre, const QString& id)
{
    // NextSibling steps through siblings of whatever tag, so the tag is tested again at each step.
    // With duplicate ids the first in document order wins.
    for (XmlNode z = padre.GetChildWithTag(kZona); !z.isNull(); z = z.NextSibling())
        if (z.TagEquals(kZona) && z.GetAttrValue(kId) == id)
            return z;
    return {};
}

// The first Zona with that id anywhere below the element, breadth first.
XmlNode ZonaSotto(const XmlNode& radice, const QString& id)
{
    std::deque<XmlNode> coda{radice};
    while (!coda.empty()) {
        // Copied, not referenced: pop_front would leave a reference to the front dangling.
        const XmlNode n = coda.front();
        coda.pop_front();
        for (XmlNode f = n.FirstChild(); !f.isNull(); f = f.NextSibling()) {
            // The test comes before queuing, so a Zona with another id is still searched inside.
            // The starting element itself is never compared.
            if (f.TagEquals(kZona) && f.GetAttrValue(kId) == id)
                return f;
            coda.push_back(f);
        }
    }
    return {};
}

// The twelve monthly values of a series, by position.
double SommaMensile(const XmlNode& serie)
{
    if (serie.isNull())
        return 0;
    double s = 0;
    // Attributes past the twelfth are ignored, and a shorter series adds up only what it has.
    for (int i = 0; i < 12 && i < serie.NumAttributes(); ++i)
        s += mGlobal::ValoreIniziale(serie.GetAttributeValue(i));
    return s;
}

XmlNode Figlio(const XmlNode& n, const QString& tag)
{
    return n.GetChildWithTag(tag);
}

} // namespace

TabellaQuote LeggiTabella(const XmlNode& docProgetto)
{
    return LeggiTabella(docProgetto, Figlio(docProgetto, QStringLiteral("Output_11300")));
}

// Takes the results as a separate element, so they need not be the ones stored in the project; the
// overload above passes the project's own Output_11300.
TabellaQuote LeggiTabella(const XmlNode& docProgetto, const XmlNode& risultati)
{
    TabellaQuote t;
    const XmlNode zone = Figlio(docProgetto, QStringLiteral("Zone"));
    const XmlNode energia = Figlio(risultati, QStringLiteral("Energia_Termica_Utile_Effettiva"));
    const XmlNode acs = Figlio(Figlio(risultati, QStringLiteral("Acqua_Calda_Sanitaria")), QStringLiteral("Zone"));
    const XmlNode dimensionali = Figlio(risultati, QStringLiteral("Dati_Dimensionali"));
    const XmlNode ep = Figlio(risultati, QStringLiteral("EP"));
    // All five blocks are needed. If one is absent the table goes back without rows and before
    // Valida is set, and ScriviNuoveQuote refuses a table that is not Valida.
    if (zone.isNull() || energia.isNull() || acs.isNull() || dimensionali.isNull() || ep.isNull())
        return t;
    t.Valida = true;
    for (XmlNode z = zone.GetChildWithTag(kZona); !z.isNull(); z = z.NextSibling()) {
        if (!z.TagEquals(kZona))
            continue;
        const XmlNode dg = Figlio(z, QStringLiteral("Dati_Generali"));
        // Only the exact text "False" excludes a zone here; any other text, empty included, keeps
        // it. SommaQuoteZone is stricter and wants both flags true.
        if (Figlio(dg, QStringLiteral("Zona_Climatizzata")).GetContent() == QLatin1String("False")
            || Figlio(dg, QStringLiteral("Classificazione")).GetContent() == QLatin1String("False"))
            continue;
        RigaQuota r;
        r.Zona = z.GetAttrValue(kId);
        r.QuotaAttuale =
            Numero(Figlio(Figlio(dg, QStringLiteral("Indice_Prestazione_Energetica")), QStringLiteral("Quota_Millesimale")));
        r.Superficie = Numero(Figlio(ZonaFiglia(dimensionali, r.Zona), QStringLiteral("Suh")));
        // The EP block is searched at any depth, while the other result blocks hold their zones as
        // direct children.
        r.RapportoSV = Numero(Figlio(Figlio(ZonaSotto(ep, r.Zona), QStringLiteral("Riscaldamento")),
                                     QStringLiteral("Rapporto_SV")));
        r.Qhr = SommaMensile(
            Figlio(Figlio(ZonaFiglia(energia, r.Zona), QStringLiteral("Riscaldamento")), QStringLiteral("Qhr")));
        const XmlNode zonaAcs = ZonaFiglia(acs, r.Zona);
        r.QhwQlWer = SommaMensile(Figlio(zonaAcs, QStringLiteral("Qhw"))) + SommaMensile(Figlio(zonaAcs, QStringLiteral("QlWer")));
        // The totals cover just the rows kept, so they can serve as denominators for the shares
        // without a second pass.
        t.TotaleQuoteAttuali += r.QuotaAttuale;
        t.TotaleSuperficie += r.Superficie;
        t.TotaleRapportoSV += r.RapportoSV;
        t.TotaleQhr += r.Qhr;
        t.TotaleQhwQlWer += r.QhwQlWer;
        t.Righe.push_back(r);
    }
    return t;
}

void CalcolaNuoveQuote(TabellaQuote& t, int criterio)
{
    if (t.Righe.empty())
        return;
    double denominatore = 0;
    // The numerator for one row. Each case must match the denominator chosen in the switch below,
    // or the shares no longer add up to 1000.
    auto valore = [criterio](const RigaQuota& r) -> double {
        switch (criterio) {
        case 0: return r.Qhr + r.QhwQlWer;
        case 1: return r.Qhr;
        case 2: return r.QhwQlWer;
        case 3: return r.Superficie;
        case 4: return r.RapportoSV;
        default: return 0;
        }
    };
    switch (criterio) {
    case 0: denominatore = t.TotaleQhr + t.TotaleQhwQlWer; break;
    case 1: denominatore = t.TotaleQhr; break;
    case 2: denominatore = t.TotaleQhwQlWer; break;
    case 3: denominatore = t.TotaleSuperficie; break;
    case 4: denominatore = t.TotaleRapportoSV; break;
    default: denominatore = 0; break;
    }
    t.TotaleNuoveQuote = 0;
    for (RigaQuota& r : t.Righe) {
        // Example with criterion 0: a zone with Qhr 300 and QhwQlWer 100, in totals adding up to
        // 800, gets 400 / 800 * 1000 = 500. A zero or negative total, or an unknown criterion,
        // gives every zone 0 instead of dividing.
        r.NuovaQuota = denominatore > 0 ? mGlobal::ArrotondaBancario(valore(r) / denominatore * 1000.0, 2) : 0.0;
        t.TotaleNuoveQuote += r.NuovaQuota;
    }
    // The footer shows the sum of the rounded shares, itself free of
    // binary leftovers (999.99, not 999.9899999).
    t.TotaleNuoveQuote = mGlobal::ArrotondaBancario(t.TotaleNuoveQuote, 2);
}

// docZone must be the direct parent of the Zona elements. Returns how many zones were written,
// counting those whose share came out the same as before.
int ScriviNuoveQuote(const XmlNode& docZone, const TabellaQuote& t)
{
    if (!t.Valida)
        return 0;
    int n = 0;
    for (const RigaQuota& r : t.Righe) {
        // A share of 0 is not written, so the zone keeps the value it had. Written as a negation,
        // the test also skips NaN.
        if (!(r.NuovaQuota > 0))
            continue;
        const XmlNode ipe = Figlio(Figlio(ZonaFiglia(docZone, r.Zona), QStringLiteral("Dati_Generali")),
                                   QStringLiteral("Indice_Prestazione_Energetica"));
        if (ipe.isNull())
            continue;
        const XmlNode quota = Figlio(ipe, QStringLiteral("Quota_Millesimale"));
        // The element is created when the zone has none yet; otherwise its text is replaced, so a
        // second run adds no duplicate.
        if (quota.isNull())
            ipe.NewChild(QStringLiteral("Quota_Millesimale"), TestoQuota(r.NuovaQuota));
        else
            quota.SetContent(TestoQuota(r.NuovaQuota));
        ++n;
    }
    return n;
}

// Rounds again before formatting, so a caller may pass a share that was not rounded yet.
QString TestoQuota(double quota)
{
    return mGlobal::TestoNumero(mGlobal::ArrotondaBancario(quota, 2));
}

namespace {

// A flag as the calculation reads it: "True" in any case, or a number other than 0.
bool Vero(const QString& testo)
{
    // Trimmed first, so " true " counts as set and a text of blanks alone is false without being
    // read as a number.
    const QString t = testo.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"False", Qt::CaseInsensitive) == 0 || t.isEmpty())
        return false;
    return mGlobal::ValoreIniziale(t) != 0.0;
}

} // namespace

SommaQuote SommaQuoteZone(const XmlNode& zoneOProgetto)
{
    SommaQuote s;
    // Accepts either the Zone element itself or its parent.
    const XmlNode zone = zoneOProgetto.TagEquals(QStringLiteral("Zone")) ? zoneOProgetto
                                                                         : Figlio(zoneOProgetto, QStringLiteral("Zone"));
    if (zone.isNull())
        return s;
    for (XmlNode z = zone.GetChildWithTag(kZona); !z.isNull(); z = z.NextSibling()) {
        if (!z.TagEquals(kZona))
            continue;
        const XmlNode dg = Figlio(z, QStringLiteral("Dati_Generali"));
        if (!Vero(Figlio(dg, QStringLiteral("Classificazione")).GetContent())
            || !Vero(Figlio(dg, QStringLiteral("Zona_Climatizzata")).GetContent()))
            continue;
        const XmlNode ipe = Figlio(dg, QStringLiteral("Indice_Prestazione_Energetica"));
        // Only zones whose Modalita code rounds to 2 enter the sum; the others have no part in the
        // 1000.
        if (mGlobal::ArrotondaIntero(Numero(Figlio(Figlio(ipe, QStringLiteral("Modalita")), QStringLiteral("Codice")))) != 2)
            continue;
        const double q = Numero(Figlio(ipe, QStringLiteral("Quota_Millesimale")));
        s.Zone.emplace_back(z.GetAttrValue(kId), q);
        s.Totale += q;
    }
    // Each share is kept to two decimals: n shares may miss 1000 by n x 0.005
    // (30 x 33.33 = 999.90); a small margin covers the sums' binary leftovers.
    const double tolleranza = double(s.Zone.size()) * 0.005 + 1e-6;
    // With three zones the tolerance is just over 0.015: 999.99 passes, 999.98 does not. No zones
    // at all counts as complete, so a project without shares raises no warning.
    s.Completa = s.Zone.empty() || std::abs(s.Totale - 1000.0) <= tolleranza;
    return s;
}

QString AvvisoSommaQuote(const SommaQuote& somma)
{
    if (somma.Completa)
        return {};
    QStringList zone;
    for (const auto& [nome, quota] : somma.Zone)
        zone << QStringLiteral("\"%1\" %2 \u2030").arg(nome, mGlobal::FormattaNumeroLocale(quota, "#,##0.00"));
    return QStringLiteral("Attenzione! Le quote millesimali delle zone sommano a %1 \u2030 anziché a 1000 \u2030 "
                          "(zone con quota millesimale: %2): gli indici di prestazione di queste zone, e gli attestati "
                          "stampati per esse, ripartiscono l'energia dell'edificio con quote errate. Correggere la "
                          "quota millesimale nei dati generali delle zone, o con il comando \u2030 \"Ripartizione quote "
                          "millesimali\", e ripetere il calcolo.")
        .arg(mGlobal::FormattaNumeroLocale(somma.Totale, "#,##0.00"), zone.join(QStringLiteral(", ")));
}

} // namespace mQuoteMillesimali
