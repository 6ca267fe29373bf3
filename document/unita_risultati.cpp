/*
 * Gives the monthly energy series of the results their unit and turns their values from one unit
 * into another. The unit is not read from the series: it is found by the place of the element in
 * the results tree, looked up in a fixed table of paths. A yearly total goes through the whole
 * chain: the path is built from the node, the table gives the unit, the attributes are added up
 * and the sum is converted with Wh as the common step. Nothing is kept between calls. A series
 * that is to be summed must have its row in the table, spelled exactly as its tags are.
 */
#include "document/unita_risultati.h"

#include "app/numeri.h"

#include <QtGlobal>

namespace mUnitaRisultati {

namespace {

// Ties the place of a series to the unit its numbers are stored in. Changing the unit of a row
// converts nothing: it only changes how the stored numbers are read, so it must follow the code
// that writes them.
struct Voce
{
    // Tags joined by "/", from the child of the results root down to the series, with the root
    // left out as PercorsoSerie does. Repeated elements carry no index, so one "Zona" row serves
    // every zone.
    const char16_t* percorso;
    Unita unita;
};

// One row per monthly energy series of the results. The zones' balances are
// in MJ; every plant, generation, solar and primary energy series in Wh.
constexpr Voce Tabella[] = {
    // Zone heat balance.
    {u"Scambi_Termici/Zone/Zona/Riscaldamento/Qd", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Riscaldamento/Qg", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Riscaldamento/Qu", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Riscaldamento/Qa", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Riscaldamento/Qve", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Riscaldamento/Qxs", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Riscaldamento/Qint", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Riscaldamento/Qsol", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Riscaldamento/Qnd", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Raffrescamento/Qd", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Raffrescamento/Qg", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Raffrescamento/Qu", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Raffrescamento/Qa", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Raffrescamento/Qve", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Raffrescamento/Qxs", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Raffrescamento/Qint", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Raffrescamento/Qsol", Unita::MJ},
    {u"Scambi_Termici/Zone/Zona/Raffrescamento/Qnd", Unita::MJ},
    // Zone useful energy.
    {u"Energia_Termica_Utile_Effettiva/Zona/Riscaldamento/Qh", Unita::Wh},
    {u"Energia_Termica_Utile_Effettiva/Zona/Riscaldamento/Qwlrh", Unita::Wh},
    {u"Energia_Termica_Utile_Effettiva/Zona/Riscaldamento/Q1h", Unita::Wh},
    {u"Energia_Termica_Utile_Effettiva/Zona/Riscaldamento/Qle", Unita::Wh},
    {u"Energia_Termica_Utile_Effettiva/Zona/Riscaldamento/Qauxe", Unita::Wh},
    {u"Energia_Termica_Utile_Effettiva/Zona/Riscaldamento/Qauxelrh", Unita::Wh},
    {u"Energia_Termica_Utile_Effettiva/Zona/Riscaldamento/Qlrg", Unita::Wh},
    {u"Energia_Termica_Utile_Effettiva/Zona/Riscaldamento/Qhr", Unita::Wh},
    {u"Energia_Termica_Utile_Effettiva/Zona/Raffrescamento/Qc", Unita::Wh},
    // Hot water of the zones and of the central plant.
    {u"Acqua_Calda_Sanitaria/Zone/Zona/Qhw", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Zone/Zona/QlWer", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Zone/Zona/QlWd", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Zone/Zona/QrhWd", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Zone/Zona/QlWs", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Zone/Zona/QrhWs", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Zone/Zona/QlWgn", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Zone/Zona/QpW", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Edificio/QpW", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Impianto_Centralizzato/Qhw", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Impianto_Centralizzato/QlWer", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Impianto_Centralizzato/QlWd", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Impianto_Centralizzato/QrhWd", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Impianto_Centralizzato/Qauxd", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Impianto_Centralizzato/Qauxdlrh", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Impianto_Centralizzato/QlWs", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Impianto_Centralizzato/QrhWs", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Impianto_Centralizzato/QlWdpp", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Impianto_Centralizzato/QrhWdpp", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Impianto_Centralizzato/Qauxdpp", Unita::Wh},
    {u"Acqua_Calda_Sanitaria/Impianto_Centralizzato/Qauxdlrhpp", Unita::Wh},
    // Heating, hot-water and cooling plant.
    {u"Fabbisogno_Termico/Riscaldamento/Qld", Unita::Wh},
    {u"Fabbisogno_Termico/Riscaldamento/Qrhd", Unita::Wh},
    {u"Fabbisogno_Termico/Riscaldamento/Qauxd", Unita::Wh},
    {u"Fabbisogno_Termico/Riscaldamento/Qauxdlrh", Unita::Wh},
    {u"Fabbisogno_Termico/Riscaldamento/Qls", Unita::Wh},
    {u"Fabbisogno_Termico/Riscaldamento/Qrhs", Unita::Wh},
    {u"Fabbisogno_Termico/Riscaldamento/Qgnout", Unita::Wh},
    {u"Fabbisogno_Termico/Acqua_Calda_Sanitaria/Qgnout", Unita::Wh},
    {u"Fabbisogno_Termico/Raffrescamento/Qc", Unita::Wh},
    // Generators.
    {u"Gruppo_Termico/Riscaldamento/Qgnout", Unita::Wh},
    {u"Gruppo_Termico/Riscaldamento/Qgnlt", Unita::Wh},
    {u"Gruppo_Termico/Riscaldamento/Qbr", Unita::Wh},
    {u"Gruppo_Termico/Riscaldamento/Qaf", Unita::Wh},
    {u"Gruppo_Termico/Riscaldamento/Qgnaux", Unita::Wh},
    {u"Gruppo_Termico/Riscaldamento/Qgnin", Unita::Wh},
    {u"Gruppo_Termico/Acqua_Calda_Sanitaria/Qgnout", Unita::Wh},
    {u"Gruppo_Termico/Acqua_Calda_Sanitaria/Qgnlt", Unita::Wh},
    {u"Gruppo_Termico/Acqua_Calda_Sanitaria/Qbr", Unita::Wh},
    {u"Gruppo_Termico/Acqua_Calda_Sanitaria/Qaf", Unita::Wh},
    {u"Gruppo_Termico/Acqua_Calda_Sanitaria/Qgnaux", Unita::Wh},
    {u"Gruppo_Termico/Acqua_Calda_Sanitaria/Qgnin", Unita::Wh},
    // Solar thermal: the collectors' yield is turned into Wh before the
    // storage and distribution losses are taken off it.
    {u"Gruppo_Termico/Solare_Termico/QsolOutH", Unita::Wh},
    {u"Gruppo_Termico/Solare_Termico/QsolOutW", Unita::Wh},
    {u"Gruppo_Termico/Solare_Termico/QsolAuxH", Unita::Wh},
    {u"Gruppo_Termico/Solare_Termico/QsolAuxW", Unita::Wh},
    {u"Gruppo_Termico/Solare_Termico/QHsolstls", Unita::Wh},
    {u"Gruppo_Termico/Solare_Termico/QWsolstls", Unita::Wh},
    {u"Gruppo_Termico/Solare_Termico/QHbustls", Unita::Wh},
    {u"Gruppo_Termico/Solare_Termico/QWbustls", Unita::Wh},
    {u"Gruppo_Termico/Solare_Termico/QHbudisls", Unita::Wh},
    {u"Gruppo_Termico/Solare_Termico/QWbudisls", Unita::Wh},
    // Primary energy.
    {u"Fabbisogno_Energia_Primaria/QHc", Unita::Wh},
    {u"Fabbisogno_Energia_Primaria/QWc", Unita::Wh},
    {u"Fabbisogno_Energia_Primaria/QHaux", Unita::Wh},
    {u"Fabbisogno_Energia_Primaria/QWaux", Unita::Wh},
    {u"Fabbisogno_Energia_Primaria/QpHaux", Unita::Wh},
    {u"Fabbisogno_Energia_Primaria/QpWaux", Unita::Wh},
    {u"Fabbisogno_Energia_Primaria/Qp", Unita::Wh},
};

// The size of one unit in Wh, the factor by which Converti multiplies on the way in and divides on
// the way out. A unit added to the enumeration needs its case here and in Simbolo.
double InWh(Unita u)
{
    switch (u) {
    case Unita::Wh:
        return 1.0;
    case Unita::kWh:
        return 1000.0;
    case Unita::MJ:
        // 1 kWh is 3.6 MJ, so 1 MJ is 1000 / 3.6 = 277.78 Wh.
        return 1000.0 / 3.6;
    }
    // Reached only by a value outside the cases above, which then counts as Wh.
    return 1.0;
}

} // namespace

std::optional<Unita> UnitaSerie(QStringView percorso)
{
    // The whole path is compared, letter case included, because the last tag alone is ambiguous:
    // "Qgnout" stands under both Fabbisogno_Termico and Gruppo_Termico.
    for (const Voce& v : Tabella)
        if (percorso == QStringView(v.percorso))
            return v.unita;
    // No unit is assumed for an unknown path; the caller has to deal with the empty result.
    return std::nullopt;
}

// Climbs from the series to the root, so the node must still be attached to the results tree. A
// null node, the root itself or a detached element gives an empty path, which matches no row.
QString PercorsoSerie(const XmlNode& serie)
{
    QStringList tag;
    for (XmlNode n = serie; n; n = n.GetParent()) {
        if (!n.GetParent())
            break; // the results root itself is not part of the path
        // The climb meets the innermost tag first, so each parent goes in front: "Qd", then
        // "Riscaldamento/Qd", and so on.
        tag.prepend(n.GetTag());
    }
    return tag.join(u'/');
}

std::optional<Unita> UnitaSerie(const XmlNode& serie)
{
    return serie ? UnitaSerie(PercorsoSerie(serie)) : std::nullopt;
}

double Converti(double valore, Unita da, Unita a)
{
    // Returns the value untouched, free of the rounding that multiplying and dividing by the same
    // factor could bring.
    if (da == a)
        return valore;
    // For example, 36 MJ to kWh is 36 * 277.78 / 1000 = 10.
    return valore * InWh(da) / InWh(a);
}

double SommaAnnua(const XmlNode& serie, Unita a)
{
    const std::optional<Unita> da = UnitaSerie(serie);
    // A null series is accepted and sums to 0. One without a row in the table stops a debug build
    // here; where asserts are compiled out it gives 0 as well.
    Q_ASSERT_X(!serie || da, "SommaAnnua", "serie senza unità dichiarata");
    if (!serie || !da)
        return 0.0;
    double somma = 0.0;
    // Every attribute is added whatever its name, so a series element may carry only its energy
    // values.
    for (int i = 0; i < serie.NumAttributes(); ++i)
        somma += mGlobalFunctions::LeggiNumero(serie.GetAttributeValue(i));
    // Converted once, after the sum, since all the values of a series share one unit.
    return Converti(somma, *da, a);
}

QString Simbolo(Unita u)
{
    switch (u) {
    case Unita::Wh:
        return QStringLiteral("Wh");
    case Unita::kWh:
        return QStringLiteral("kWh");
    case Unita::MJ:
        return QStringLiteral("MJ");
    }
    // An empty text for a value outside the cases above.
    return QString();
}

} // namespace mUnitaRisultati
