/*
 * Checks that the project's figures are readable numbers within plausible limits, adding an
 * Italian warning for each one that is not. Tables pair a path of tags with a name and a range;
 * TestoCampo follows the path, NumeroLeggibile reads the text and VerificaNumero judges it. Blank
 * or missing values pass, and several checks rely on this to apply one table to nodes that hold
 * only part of it. VerificaValoriProgetto runs the checks by group, and the groups here tell
 * success by whether the shared warnings list has grown.
 */
#include "converter/valori_copiati.h"

#include "converter/involucro.h"
#include "converter/testi_conversione.h"

#include "xml/percorsi_xml.h"

#include <QRegularExpression>

#include <cmath>

using mCalcolo::TrovaNodo;

namespace mConversione {

using namespace testi;

// Accepts a whole text of one plain number, with comma or point as decimal mark: "0,35", ",5",
// "12." and "1e3" pass, while "1.234,5", "12 m" and "nan" do not. The empty optional keeps an
// unreadable text apart from a real 0.
std::optional<double> NumeroLeggibile(const QString& testo)
{
    static const QRegularExpression forma(QStringLiteral(R"(^[+-]?(\d+([.,]\d*)?|[.,]\d+)([eE][+-]?\d+)?$)"));
    const QString t = testo.trimmed();
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = QString(t).replace(u',', u'.').toDouble(&ok);
    // The pattern does not limit the size: "1e400" has the right shape but overflows a double, and
    // is refused here.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Goes down one tag at a time from e and gives the content of the last node. A missing step gives
// an empty text, which VerificaNumero accepts, so an absent field is not an error.
QString TestoCampo(const XmlNode& e, const CampoNumerico& campo)
{
    XmlNode n = e;
    for (const char16_t* tag : campo.percorso) {
        // Paths shorter than the array end at the first null entry: {u"Output", u"Spessore"} stops
        // after two steps.
        if (!tag)
            break;
        n = n.GetChildWithTag(S(tag));
        if (!n)
            return QString();
    }
    return n.GetContent();
}

// True for a blank text or a number within the limits, both ends included; otherwise it adds one
// warning and returns false. With limits 0 and 1, "1" passes, "1,5" is out of range and "abc" is
// not a number.
bool VerificaNumero(const QString& testo, const QString& nome, double minimo, double massimo,
                    const QString& soggetto, QStringList& avvisi)
{
    if (testo.trimmed().isEmpty())
        return true;
    const std::optional<double> numero = NumeroLeggibile(testo);
    QString motivo;
    if (!numero)
        motivo = QStringLiteral("non è un numero");
    else if (*numero < minimo || *numero > massimo)
        motivo = QStringLiteral("è fuori dall'intervallo ammesso (da %1 a %2)").arg(TestoDoppio(minimo), TestoDoppio(massimo));
    else
        return true;
    // The four texts are filled in by a single arg call, so a "%1" inside the project's own value
    // is not taken for a placeholder. The value is quoted as stored, blanks included, so the user
    // can find it.
    avvisi << QStringLiteral("Impossibile esportare: %1 ha %2 \"%3\", che %4. Correggere il valore nel progetto.")
                  .arg(soggetto, nome, testo, motivo);
    return false;
}

bool VerificaCampo(const XmlNode& e, const CampoNumerico& campo, const QString& soggetto, QStringList& avvisi)
{
    return VerificaNumero(TestoCampo(e, campo), S(campo.nome), campo.minimo, campo.massimo, soggetto, avvisi);
}

namespace {

// Ranges: beyond them the figure is a typing or storage fault, never a
// building. Transmittances up to 100 W/m²K, thicknesses up to 10 m, factors
// and efficiencies between 0 and 1, temperatures between -60 and 150 °C.
constexpr double kU = 100.0;
// Shared by the zone, plant, storage, network and monthly checks: a change here moves the limits
// of all of them.
constexpr double kTMin = -60.0;
constexpr double kTMax = 150.0;

// The paths of this table and the next three start at the component's Dati_Componente node.
constexpr CampoNumerico kOpaco[] = {
    {{u"Fattore_assorbimento_solare"}, u"fattore di assorbimento solare", 0.0, 1.0},
    {{u"Output", u"Trasmittanza_Termica"}, u"trasmittanza termica", 0.0, kU},
    {{u"Output", u"Spessore"}, u"spessore", 0.0, 10.0},
};
constexpr CampoNumerico kPavimento[] = {
    {{u"Output", u"Trasmittanza_Termica"}, u"trasmittanza termica", 0.0, kU},
    {{u"Output", u"Dt"}, u"spessore (Dt)", 0.0, 10.0},
};
// Here the transmittance stands directly under the component's data, in Valore, and not under
// Output as for walls and floors.
constexpr CampoNumerico kCassonetto[] = {
    {{u"Fattore_assorbimento_solare"}, u"fattore di assorbimento solare", 0.0, 1.0},
    {{u"Trasmittanza_Termica", u"Valore"}, u"trasmittanza termica", 0.0, kU},
};
constexpr CampoNumerico kTrasparente[] = {
    {{u"Apporti_Solari", u"Ggl"}, u"trasmittanza solare del vetro (Ggl)", 0.0, 1.0},
    {{u"Distanza"}, u"distanza tra i serramenti", 0.0, 1000.0},
    {{u"Serramento_Interno", u"Vetro", u"Vetro_1", u"Emissivita_Superficie_Esterna"}, u"emissività della lastra 1", 0.0, 1.0},
    {{u"Serramento_Interno", u"Vetro", u"Vetro_2", u"Emissivita_Superficie_Esterna"}, u"emissività della lastra 2", 0.0, 1.0},
    {{u"Serramento_Interno", u"Vetro", u"Vetro_3", u"Emissivita_Superficie_Esterna"}, u"emissività della lastra 3", 0.0, 1.0},
};
// The window's parts: areas up to 10 000 m², transmittances as above.
constexpr const char16_t* kPartiSerramento[] = {u"Serramento", u"Serramento_Interno", u"Serramento_Esterno"};
// No minimum is stored: VerificaValoriComponenti passes 0 for all of these quantities.
struct GrandezzaSerramento { const char16_t* tag; const char16_t* nome; double massimo; };
constexpr GrandezzaSerramento kGrandezzeSerramento[] = {
    {u"Ag", u"area del vetro (Ag)", 1.0e4}, {u"Af", u"area del telaio (Af)", 1.0e4},
    {u"Ap", u"area del pannello (Ap)", 1.0e4}, {u"Kg", u"trasmittanza del vetro (Kg)", kU},
    {u"Kw", u"trasmittanza del serramento (Kw)", kU},
};
// The special floor's values the zone's heat capacity is summed from.
constexpr CampoNumerico kCapacitaPavimento[] = {
    {{u"Struttura_VE", u"Capacita_Termica"}, u"capacità termica delle pareti interrate", 0.0, 1.0e9},
    {{u"Struttura_VE", u"Profondita"}, u"profondità delle pareti interrate", 0.0, 100.0},
    {{u"Struttura_OR", u"Capacita_Termica"}, u"capacità termica del pavimento", 0.0, 1.0e9},
    {{u"Perimetro"}, u"perimetro", 0.0, 1.0e5},
    {{u"Area"}, u"area", 0.0, 1.0e6},
};

// Zone values outside the envelope lists.
constexpr CampoNumerico kZona[] = {
    {{u"Dati_Generali", u"Temperatura_Interna", u"Riscaldamento", u"Temperatura"}, u"temperatura interna di riscaldamento",
     kTMin, kTMax},
    {{u"Dati_Generali", u"Volume_Lordo"}, u"volume lordo", 0.0, 1.0e7},
    {{u"Ventilazione", u"Zona_Ventilazione", u"Volume"}, u"volume netto", 0.0, 1.0e7},
    {{u"Ventilazione", u"Zona_Ventilazione", u"Tasso_Ricambio_Aria"}, u"tasso di ricambio d'aria", 0.0, 100.0},
    {{u"Emissione_Regolazione", u"Sottosistema", u"Altezza_Locale"}, u"altezza media netta", 0.0, 100.0},
    {{u"Emissione_Regolazione", u"Sottosistema", u"Potenza_Totale_Terminali"}, u"potenza totale dei terminali", 0.0, 1.0e6},
    {{u"Emissione_Regolazione", u"Sottosistema", u"Emissione", u"Rendimento_Emissione"}, u"rendimento di emissione", 0.0, 1.0},
    {{u"Emissione_Regolazione", u"Sottosistema", u"Regolazione", u"Rendimento_Regolazione"}, u"rendimento di regolazione",
     0.0, 1.0},
    {{u"Emissione_Regolazione", u"Sottosistema", u"Emissione", u"Ausiliari", u"Fabbisogni_Elettrici"},
     u"fabbisogno elettrico degli ausiliari di emissione", 0.0, 1.0e7},
    {{u"Acqua_Calda_Sanitaria", u"Fabbisogno_ACS", u"Zona", u"Numero_Di_Letti"}, u"numero di letti", 0.0, 1.0e5},
};
// Paths below a single Elemento of the zone's heat capacity list, not below the zone.
constexpr CampoNumerico kElementoCapacita[] = {
    {{u"Capacita"}, u"capacità termica", 0.0, 1.0e9},
    {{u"Superficie"}, u"superficie", 0.0, 1.0e6},
};

// Plant values, below the project's root.
constexpr CampoNumerico kImpianti[] = {
    {{u"Generatore", u"Riscaldamento", u"Pdc_Uni_10348", u"Tref"}, u"temperatura di riferimento della pompa di calore",
     kTMin, kTMax},
    {{u"Generatore", u"Riscaldamento", u"Pdc_Uni_10348", u"Cop"}, u"COP della pompa di calore", 0.0, 100.0},
    {{u"Generatore", u"Riscaldamento", u"Pdc_Uni_10348", u"Pnom"}, u"potenza nominale della pompa di calore", 0.0, 1.0e6},
    {{u"Distribuzione", u"Zona", u"Rendimento_Distribuzione", u"Valori_Da_Prospetti", u"Riscaldamento", u"Valore"},
     u"rendimento di distribuzione", 0.0, 1.0},
};
// A storage (of heating or of hot water).
constexpr CampoNumerico kAccumulo[] = {
    {{u"Perdite_Accumulo", u"Calcolo_KBoll", u"KBoll"}, u"dispersione termica dell'accumulo", 0.0, 1.0e4},
    {{u"Perdite_Accumulo", u"TMedia_Accumulo"}, u"temperatura media dell'accumulo", kTMin, kTMax},
    {{u"Perdite_Accumulo", u"T_Ambiente"}, u"temperatura dell'ambiente dell'accumulo", kTMin, kTMax},
};
// The distribution networks: every leaf with one of these tags, wherever it
// stands below the heating distribution or the hot-water section.
struct ValoreRete { const char16_t* tag; const char16_t* nome; double minimo; double massimo; };
// Serves both the hot-water section and the heating distribution. VerificaRete matches on the tag
// alone, so an entry added here applies at every depth of both.
constexpr ValoreRete kReteAcs[] = {
    {u"Potenza_Elettrica_Pompa", u"potenza elettrica della pompa", 0.0, 1.0e6},
    {u"Lunghezza_Elementi", u"lunghezza delle tubazioni", 0.0, 1.0e5},
    {u"Trasmittanza_Elementi", u"trasmittanza delle tubazioni", 0.0, kU},
    {u"Fattore_Di_Correzione_Btrx", u"fattore di correzione btr,x delle tubazioni", 0.0, 1.0},
    {u"Temp_Media", u"temperatura media del circuito primario", kTMin, kTMax},
};

// The leaves of the hot-water section with a network tag; `percorso` names
// where each stands.
void VerificaRete(const XmlNode& nodo, const QString& percorso, QStringList& avvisi)
{
    // Visits the whole subtree, extending the path at each level so that two pipes with the same
    // tag can be told apart in the warnings.
    for (XmlNode c = nodo.FirstChild(); c; c = c.NextSibling()) {
        const QString qui = percorso + u'/' + c.GetTag();
        // A node with children is only descended into, never read as a number, even if its tag is
        // in the table.
        if (c.GetNumChildren() > 0) {
            VerificaRete(c, qui, avvisi);
            continue;
        }
        for (const ValoreRete& v : kReteAcs)
            if (c.TagEquals(S(v.tag)))
                VerificaNumero(c.GetContent(), QStringLiteral("%1 (%2)").arg(S(v.nome), qui), v.minimo, v.massimo,
                               QStringLiteral("il progetto"), avvisi);
    }
}

} // namespace

// Attributes are read by position, 0 for gennaio up to 11 for dicembre, so their order in the node
// matters and not their names. The month is appended directly to cosa, which must therefore end
// with a space. Nothing is returned: callers compare the size of avvisi before and after. A
// missing node is accepted.
void VerificaMensili(const XmlNode& mensili, const QString& cosa, const QString& soggetto, QStringList& avvisi)
{
    static const char16_t* const mesi[] = {u"gennaio", u"febbraio", u"marzo", u"aprile", u"maggio", u"giugno",
                                           u"luglio", u"agosto", u"settembre", u"ottobre", u"novembre", u"dicembre"};
    if (!mensili)
        return;
    for (int m = 0; m < 12; ++m)
        VerificaNumero(mensili.GetAttributeValue(m), cosa + S(mesi[m]), kTMin, kTMax, soggetto, avvisi);
}

// Chooses the table by the component's type and checks every Struttura, without stopping at the
// first fault, so that the user gets the whole list in one run.
bool VerificaValoriComponenti(const XmlNode& progetto, QStringList& avvisi)
{
    // The size on entry is the reference for the result: warnings already in the list from earlier
    // checks do not count as failures of this one.
    const qsizetype prima = avvisi.size();
    const XmlNode strutture = progetto.GetChildWithTag(QStringLiteral("Strutture"));
    for (XmlNode c = strutture.FirstChild(); c; c = c.NextSibling()) {
        if (!c.TagEquals(QStringLiteral("Struttura")))
            continue;
        const QString descrizione = c.GetChildContent(QStringLiteral("Descrizione")).trimmed();
        // The description is joined only when there is one, giving for example: il componente 'P1'
        // (Parete esterna).
        QString soggetto = QStringLiteral("il componente '%1'").arg(c.GetAttrValue(QStringLiteral("id")));
        if (!descrizione.isEmpty())
            soggetto += QStringLiteral(" (%1)").arg(descrizione);
        const XmlNode dati = c.GetChildWithTag(QStringLiteral("Dati_Componente"));
        // A generic lambda taking the table by reference keeps each array's length, so tables of
        // different sizes share one loop.
        const auto verifica = [&](const auto& campi) {
            for (const CampoNumerico& campo : campi)
                VerificaCampo(dati, campo, soggetto, avvisi);
        };
        const QString tipo = c.GetAttrValue(QStringLiteral("Tipo_Di_Componente"));
        if (tipo == u"Opaco") {
            verifica(kOpaco);
        } else if (tipo == u"Pavimento") {
            verifica(kPavimento);
        } else if (tipo == u"Cassonetto") {
            verifica(kCassonetto);
        } else if (tipo == u"Trasparente") {
            verifica(kTrasparente);
            // Up to three parts with five quantities each, so at most 15 checks for a window. The
            // part's tag goes into the name, as in "area del vetro (Ag) in Serramento_Interno",
            // because the same quantity can be wrong in one part only.
            const XmlNode output = dati.GetChildWithTag(QStringLiteral("Output"));
            for (const char16_t* parte : kPartiSerramento) {
                const XmlNode p = output.GetChildWithTag(S(parte));
                // Not every window has all three parts; an absent one is skipped.
                if (!p)
                    continue;
                for (const GrandezzaSerramento& g : kGrandezzeSerramento)
                    VerificaNumero(p.GetChildContent(S(g.tag)), QStringLiteral("%1 in %2").arg(S(g.nome), S(parte)), 0.0,
                                   g.massimo, soggetto, avvisi);
            }
        }
        // Applied to every type, unknown ones included. It does no harm where the floor's nodes
        // are missing, since their values read as blank and pass.
        verifica(kCapacitaPavimento);
    }
    return avvisi.size() == prima;
}

// Checks only the zones marked as climatised; a wrong figure in another zone adds no warning here
// and does not affect the result.
bool VerificaValoriZone(const XmlNode& zone, QStringList& avvisi)
{
    const qsizetype prima = avvisi.size();
    for (XmlNode zona = zone.FirstChild(); zona; zona = zona.NextSibling()) {
        // The flag must be exactly "True": an absent flag or another spelling leaves the zone out.
        if (!zona.TagEquals(QStringLiteral("Zona"))
            || mCalcolo::LeggiContenuto(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Zona_Climatizzata")) != u"True")
            continue;
        const QString id = zona.GetAttrValue(QStringLiteral("id"));
        const QString soggetto = QStringLiteral("la zona '%1'").arg(id);
        for (const CampoNumerico& campo : kZona)
            VerificaCampo(zona, campo, soggetto, avvisi);
        const XmlNode capacita = TrovaNodo(zona, QStringLiteral("Involucro"), QStringLiteral("Capacita_Termica"));
        for (XmlNode e = capacita.FirstChild(); e; e = e.NextSibling()) {
            if (!e.TagEquals(QStringLiteral("Elemento")))
                continue;
            // Names both the zone and the structure's code, since one structure may be listed in
            // several zones.
            const QString elemento = QStringLiteral("nella zona '%1' l'elemento della capacità termica '%2'")
                                         .arg(id, e.GetChildContent(QStringLiteral("Codice_Struttura")));
            for (const CampoNumerico& campo : kElementoCapacita)
                VerificaCampo(e, campo, elemento, avvisi);
        }
    }
    return avvisi.size() == prima;
}

// Covers what belongs neither to a component nor to a zone's input: the monthly climate, figures
// taken from the stored results, plants, storages and pipe networks. All warnings name the project
// as subject, so the place must be told by the value's name.
bool VerificaValoriGenerali(const XmlNode& progetto, QStringList& avvisi)
{
    const qsizetype prima = avvisi.size();
    const QString soggetto = QStringLiteral("il progetto");
    // The text ends in "di " because VerificaMensili adds the month to it.
    VerificaMensili(TrovaNodo(progetto, QStringLiteral("Dati_Climatici"), QStringLiteral("Valori"), QStringLiteral("Tmae")),
                    QStringLiteral("nei dati climatici la temperatura esterna media di "), soggetto, avvisi);

    const XmlNode risultati = progetto.GetChildWithTag(QStringLiteral("Output_11300"));
    // Results are checked too, zone by zone: a useful area outside 0 to 1 000 000 is reported with
    // the zone's id.
    for (XmlNode z = risultati.GetChildWithTag(QStringLiteral("Dati_Dimensionali")).FirstChild(); z; z = z.NextSibling())
        if (z.TagEquals(QStringLiteral("Zona")))
            VerificaNumero(z.GetChildContent(QStringLiteral("Suh")),
                           QStringLiteral("nei risultati la superficie utile della zona '%1'").arg(z.GetAttrValue(QStringLiteral("id"))),
                           0.0, 1.0e6, soggetto, avvisi);
    // A btr,x is a factor between 0 and 1, so a stored "1,2" is refused while exactly 1 is
    // accepted.
    for (XmlNode z = risultati.GetChildWithTag(QStringLiteral("Zone_Non_Climatizzate")).FirstChild(); z; z = z.NextSibling())
        if (z.TagEquals(QStringLiteral("Zona")))
            VerificaNumero(mCalcolo::LeggiContenuto(z, QStringLiteral("Riscaldamento"), QStringLiteral("btrx")),
                           QStringLiteral("nei risultati il fattore btr,x della zona non climatizzata '%1'")
                               .arg(z.GetAttrValue(QStringLiteral("id"))),
                           0.0, 1.0, soggetto, avvisi);

    for (const CampoNumerico& campo : kImpianti)
        VerificaCampo(progetto, campo, soggetto, avvisi);
    const XmlNode acs = progetto.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"));
    // The heating storage stands below the root and the hot-water one below its own section. Both
    // hold the same fields, so one table serves them, and a project may lack either.
    for (const XmlNode& accumulo : {progetto.GetChildWithTag(QStringLiteral("Accumulo")),
                                    acs.GetChildWithTag(QStringLiteral("Accumulo"))})
        if (accumulo)
            for (const CampoNumerico& campo : kAccumulo)
                VerificaCampo(accumulo, campo, soggetto, avvisi);
    // The starting text is the section's own tag, so each warning shows the full path from the
    // root down to the leaf.
    VerificaRete(acs, QStringLiteral("Acqua_Calda_Sanitaria"), avvisi);
    VerificaRete(progetto.GetChildWithTag(QStringLiteral("Distribuzione")), QStringLiteral("Distribuzione"), avvisi);
    return avvisi.size() == prima;
}

// Runs the five groups in a fixed order, which is also the order of the warnings the user reads.
// True only when all of them pass.
bool VerificaValoriProgetto(const XmlNode& progetto, QStringList& avvisi)
{
    const XmlNode zone = progetto.GetChildWithTag(QStringLiteral("Zone"));
    bool ok = VerificaValoriInvolucro(zone, avvisi);
    // The call stands to the left of && on purpose: written as "ok && ...", the first failure
    // would skip the remaining groups and hide their warnings.
    ok = VerificaValoriZone(zone, avvisi) && ok;
    ok = VerificaValoriComponenti(progetto, avvisi) && ok;
    ok = VerificaValoriGenerali(progetto, avvisi) && ok;
    ok = VerificaBtrxCalcolati(progetto, avvisi) && ok;
    return ok;
}

} // namespace mConversione
