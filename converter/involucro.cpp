/*
 * Writes the envelope of the CENED+ document: a catalogue of walls and windows, and for each zone
 * the elements that point into it by number. VerificaBtrxCalcolati and VerificaValoriInvolucro
 * read the project without writing XML and belong before the export. EsportaPareti then fills the
 * catalogue and an index from component code to catalogue number, which opaque elements, floors
 * and windows look up. Manually described elements, unheated spaces and adjacent buildings append
 * catalogue entries of their own. Numbers are child counts in the output, so nothing may be
 * removed or reordered afterwards.
 */
#include "converter/involucro.h"

#include "converter/testi_conversione.h"
#include "converter/valori_copiati.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "xml/percorsi_xml.h"

#include <cmath>

using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;

namespace mConversione {

using namespace testi;

namespace {

// The endings of the notes on an element the user completes in CENED+.
const QString kFineNotaStruttura = QStringLiteral("; la struttura dell'elemento va completata in CENED+.");
// The endings are more than wording: NotaDaCompletareInCened recognises a note by them. Text added
// after one of them would make the note look like a different kind of message.
const QString kFineNotaTrasmittanza =
    QStringLiteral("; la trasmittanza della sua parete non è stata esportata e va inserita in CENED+.");
const QString kFineNotaSerramento = QStringLiteral("; il componente non è stato esportato e va inserito in CENED+.");

// Appends one child per pair, in the order of the list, so the list fixes the element order of the
// output. An empty text still creates its element.
void Figli(const XmlNode& padre, std::initializer_list<std::pair<const char16_t*, QString>> figli)
{
    for (const auto& [tag, contenuto] : figli)
        padre.NewChild(S(tag), contenuto);
}

// The three shading groups of an element: distance, height/depth and angle.
struct Schermature
{
    // In each array slot 0 is the distance, slot 1 the height or depth and slot 2 the angle.
    // ScriviSchermature picks the tags by these positions.
    std::array<QString, 3> ostruzioni;
    std::array<QString, 3> orizzontali;
    std::array<QString, 3> verticali;
};

// The shading of an element as stored in the project.
Schermature SchermatureDi(const XmlNode& e)
{
    // Both helpers return the stored text as it is, without converting it to a number; its form
    // and range are the business of VerificaValoriInvolucro.
    const auto o = [&](const char16_t* tag) { return LeggiContenuto(e, QStringLiteral("Ostruzioni"), S(tag)); };
    const auto a = [&](const char16_t* tag) { return LeggiContenuto(e, QStringLiteral("Aggetti"), S(tag)); };
    return {{o(u"Distanza"), o(u"Altezza"), o(u"Angolo")},
            {a(u"Orizzontale_Distanza"), a(u"Orizzontale_Profondita"), a(u"Orizzontale_Angolo")},
            {a(u"Verticale_Distanza"), a(u"Verticale_Profondita"), a(u"Verticale_Angolo")}};
}

// Only the angles, the same for the three groups ("0" or empty).
Schermature SoloAngoli(const QString& angolo)
{
    // Distance and height or depth stay empty in each group, so the element states an angle
    // without an obstacle's dimensions.
    return {{QString(), QString(), angolo}, {QString(), QString(), angolo}, {QString(), QString(), angolo}};
}

// The angle goes out under a different tag in each group: x for obstructions, a for horizontal and
// b for vertical overhangs.
void ScriviSchermature(const XmlNode& elemento, const Schermature& s)
{
    const XmlNode o = elemento.NewChild(QStringLiteral("ostruzioni"));
    Figli(o, {{u"d", s.ostruzioni[0]}, {u"h", s.ostruzioni[1]}, {u"x", s.ostruzioni[2]}});
    const XmlNode ao = elemento.NewChild(QStringLiteral("aggetti_orizzontali"));
    Figli(ao, {{u"d", s.orizzontali[0]}, {u"h", s.orizzontali[1]}, {u"a", s.orizzontali[2]}});
    const XmlNode av = elemento.NewChild(QStringLiteral("aggetti_verticali"));
    Figli(av, {{u"d", s.verticali[0]}, {u"h", s.verticali[1]}, {u"b", s.verticali[2]}});
}

// One opaque element ready to be written. A field left unset becomes an empty child, which is how
// spaces beyond the zone go out without exposure and inclination.
struct ElementoOpaco
{
    QString parete;
    QString superficie;
    QString esposizione;
    QString inclinazione;
    // Either "AE", for the elements that face outside, or the number returned by
    // AggiungiZonaAmbiente. The callers give both surrounding fields the same value.
    QString ambiente;       // ambiente_circostante
    QString zonaAmbiente;   // zona_ambiente_circostante
    Schermature schermature;
};

void ScriviElementoOpaco(const XmlNode& elementi, const ElementoOpaco& d)
{
    const XmlNode e = elementi.NewChild(QStringLiteral("elemento_opaco"));
    // The element is already attached when its siblings are counted, so the count is its own
    // number: the first one gets 1.
    Figli(e, {{u"numero", QString::number(elementi.GetNumChildren())},
              {u"quantita", QStringLiteral("1")},
              {u"parete", d.parete},
              {u"superficie", d.superficie},
              {u"esposizione", d.esposizione},
              {u"inclinazione", d.inclinazione},
              {u"ambiente_circostante", d.ambiente},
              {u"zona_ambiente_circostante", d.zonaAmbiente},
              {u"ponti_termici", QString()}});
    ScriviSchermature(e, d.schermature);
}

// The exposure text of an exposure code of the project.
QString Esposizione(int codice)
{
    // Codes start at 1 and the table at 0, so code 6 reads position 5 and gives "SE". Codes 1 and
    // 2 both give "H"; EsportaElementiOpachi tells them apart as roof and floor.
    static const char16_t* const testi[] = {u"H", u"H", u"N", u"NE", u"E", u"SE", u"S", u"SO", u"O", u"NO"};
    return codice >= 1 && codice <= 10 ? S(testi[codice - 1]) : QString();
}

// The elements of one list of the zone's envelope that hold data (an empty
// record of the project has no children).
template <typename F>
void PerOgniElemento(const XmlNode& zona, const char16_t* lista, const char16_t* tag, F&& f)
{
    // A zone without this list runs the loop zero times. The callback is run at once for each
    // element, so it may capture local variables by reference.
    const XmlNode sezione = TrovaNodo(zona, QStringLiteral("Involucro"), S(lista));
    for (XmlNode e = sezione.FirstChild(); e; e = e.NextSibling())
        if (e.TagEquals(S(tag)) && e.GetNumChildren() > 0)
            f(e);
}

// The catalogue number of an element built on a project component. A code
// without catalogue entry gives "0", as the regional format expects for a
// missing structure; the user is told, so no element goes out silently
// without its construction.
QString PareteDaComponente(const XmlNode& indice, const XmlNode& e, const XmlNode& zona, const QString& genere,
                           QStringList& avvisi)
{
    // The index must have been filled by EsportaPareti. A code that belongs to a window also ends
    // in the warning, because its entry has no Parete_Opaca child.
    const QString codice = e.GetChildContent(QStringLiteral("Codice_Struttura"));
    const XmlNode voce = VoceIndice(indice, codice);
    const XmlNode opaca = voce.GetChildWithTag(QStringLiteral("Parete_Opaca"));
    if (opaca)
        return QString::number(Codice(opaca.GetContent()));
    avvisi << QStringLiteral("Zona '%1': %2 '%3' usa il componente '%4', che non è tra i componenti opachi del "
                             "progetto")
                  .arg(zona.GetAttrValue(QStringLiteral("id")), genere,
                       e.GetChildContent(QStringLiteral("Descrizione")), codice)
                  + kFineNotaStruttura;
    return QStringLiteral("0");
}

// The transmittance H / S of an unheated space or adjacent building; empty,
// with a warning, when the area gives no quotient.
QString TrasmittanzaAmbiente(const XmlNode& e, const QString& tagH, const XmlNode& zona, const QString& genere,
                             QStringList& avvisi)
{
    // A coefficient of 12 over an area of 20 gives 0.6. The test on the area keeps zero and
    // negative values away from the division.
    const double h = mGlobalFunctions::LeggiNumero(QStringView(e.GetChildContent(tagH)));
    const double superficie = mGlobalFunctions::LeggiNumero(QStringView(e.GetChildContent(QStringLiteral("Superficie"))));
    if (superficie > 0.0)
        return TestoSingolo(static_cast<float>(h / superficie));
    avvisi << QStringLiteral("Zona '%1': %2 '%3' ha superficie nulla")
                      .arg(zona.GetAttrValue(QStringLiteral("id")), genere,
                           e.GetChildContent(QStringLiteral("Descrizione")))
                  + kFineNotaTrasmittanza;
    return QString();
}

// Appends the surrounding zone with its twelve temperatures; gives its number.
QString AggiungiZonaAmbiente(const XmlNode& zoneAmbiente, const std::array<float, 12>& t, const QString& descrizione)
{
    // The order matches the temperature array, where position 0 is January.
    static const char16_t* const mesi[] = {u"gen", u"feb", u"mar", u"apr", u"mag", u"giu",
                                           u"lug", u"ago", u"set", u"ott", u"nov", u"dic"};
    const XmlNode z = zoneAmbiente.NewChild(QStringLiteral("zona"));
    // Counted after the new zone is attached, so the first zone gets "1". The callers store this
    // text in the element that borders on the zone.
    const QString numero = QString::number(zoneAmbiente.GetNumChildren());
    z.NewChild(QStringLiteral("numero"), numero);
    for (int m = 0; m < 12; ++m)
        z.NewChild(QStringLiteral("t_ambiente_circostante_") + S(mesi[m]), TestoSingolo(t[static_cast<std::size_t>(m)]));
    z.NewChild(QStringLiteral("descrizione_zona"), descrizione);
    return numero;
}

// The first Struttura of a list whose code matches, upper-cased on both sides.
XmlNode StrutturaConCodice(const XmlNode& elenco, const QString& codice)
{
    // Serves both the index and the project's component list, so a code is matched by the same
    // rule in each. When two entries share a code the earlier one wins; without a match the result
    // is a null node.
    const QString cercato = codice.toUpper();
    for (XmlNode s = elenco.FirstChild(); s; s = s.NextSibling())
        if (s.TagEquals(QStringLiteral("Struttura")) && s.GetAttrValue(QStringLiteral("id")).toUpper() == cercato)
            return s;
    return XmlNode();
}

} // namespace

// Tells the notes about a single unfinished element from other messages by their last words, so it
// depends on the endings staying at the very end of each note.
bool NotaDaCompletareInCened(const QString& avviso)
{
    return avviso.endsWith(kFineNotaStruttura) || avviso.endsWith(kFineNotaTrasmittanza)
           || avviso.endsWith(kFineNotaSerramento);
}

// --- Values copied into the document -------------------------------------------

namespace {

// Areas up to a square kilometre, transmittances up to 100 W/m²K, shading
// lengths up to a kilometre and angles up to a full turn, factors between 0
// and 1, heat transfer coefficients up to 10^6 W/K and temperatures between
// -60 and 150 °C: beyond that the figure is a typing or storage fault, never
// a building.
constexpr CampoNumerico kSuperficie{{u"Superficie"}, u"superficie", 0.0, 1.0e6};
// The names in the first braces are a path: the value sits in the child Valore of
// Trasmittanza_Termica.
constexpr CampoNumerico kTrasmittanza{{u"Trasmittanza_Termica", u"Valore"}, u"trasmittanza termica", 0.0, 100.0};
constexpr CampoNumerico kAssorbimento{{u"Fattore_assorbimento_solare"}, u"fattore di assorbimento solare", 0.0, 1.0};
// The same nine fields that SchermatureDi copies into the document. A field added there needs its
// range here, or it would be copied unchecked. Angles may be negative, lengths may not.
constexpr CampoNumerico kSchermature[] = {
    {{u"Ostruzioni", u"Distanza"}, u"distanza dell'ostruzione", 0.0, 1000.0},
    {{u"Ostruzioni", u"Altezza"}, u"altezza dell'ostruzione", 0.0, 1000.0},
    {{u"Ostruzioni", u"Angolo"}, u"angolo dell'ostruzione", -360.0, 360.0},
    {{u"Aggetti", u"Orizzontale_Distanza"}, u"distanza dell'aggetto orizzontale", 0.0, 1000.0},
    {{u"Aggetti", u"Orizzontale_Profondita"}, u"profondità dell'aggetto orizzontale", 0.0, 1000.0},
    {{u"Aggetti", u"Orizzontale_Angolo"}, u"angolo dell'aggetto orizzontale", -360.0, 360.0},
    {{u"Aggetti", u"Verticale_Distanza"}, u"distanza dell'aggetto verticale", 0.0, 1000.0},
    {{u"Aggetti", u"Verticale_Profondita"}, u"profondità dell'aggetto verticale", 0.0, 1000.0},
    {{u"Aggetti", u"Verticale_Angolo"}, u"angolo dell'aggetto verticale", -360.0, 360.0},
};
constexpr CampoNumerico kNumeroSerramenti{{u"Numero_Serramenti"}, u"numero di serramenti", 0.0, 1.0e4};
constexpr CampoNumerico kHiu{{u"Hiu"}, u"coefficiente di scambio Hiu", 0.0, 1.0e6};
// As a factor between 0 and 1 it keeps the temperature computed in EsportaAmbientiNonClimatizzati
// between the indoor and the outdoor one.
constexpr CampoNumerico kBtrx{{u"Fattore_Di_Correzione_Btrx", u"Valore"}, u"fattore di correzione btr,x", 0.0, 1.0};
constexpr CampoNumerico kHia{{u"Hia"}, u"coefficiente di scambio Hia", 0.0, 1.0e6};

// An unheated space whose btr,x is that of an unheated zone of the project,
// found in the results.
bool DaZonaCalcolata(const XmlNode& ambiente)
{
    // Used by the check before the export and by the export itself, so both take the same spaces
    // as depending on the calculated results.
    return Codice(LeggiContenuto(ambiente, QStringLiteral("Fattore_Di_Correzione_Btrx"),
                                 QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")))
           == 4;
}

// The results of the unheated zone such a space names (null when missing).
XmlNode ZonaNonClimatizzataCalcolata(const XmlNode& progetto, const XmlNode& ambiente)
{
    // The zone name is compared letter by letter, including case, unlike the component codes.
    const XmlNode calcolate = TrovaNodo(progetto, QStringLiteral("Output_11300"), QStringLiteral("Zone_Non_Climatizzate"));
    const QString nome = ambiente.GetChildContent(QStringLiteral("Zona_Non_Climatizzata"));
    for (XmlNode z = calcolate.FirstChild(); z; z = z.NextSibling())
        if (z.TagEquals(QStringLiteral("Zona")) && z.GetAttrValue(QStringLiteral("id")) == nome)
            return z;
    return XmlNode();
}

} // namespace

// Checks that each unheated space relying on a calculated zone finds a btr,x in the results, and
// adds one message for each that does not. The result is true when this call added nothing;
// messages already in the list do not count against it.
bool VerificaBtrxCalcolati(const XmlNode& progetto, QStringList& avvisi)
{
    const qsizetype prima = avvisi.size();
    const XmlNode zone = progetto.GetChildWithTag(QStringLiteral("Zone"));
    for (XmlNode zona = zone.FirstChild(); zona; zona = zona.NextSibling()) {
        // Here the conditioned flag is read from the project's own zone data, not from an
        // attribute as with the prepared zones.
        if (!zona.TagEquals(QStringLiteral("Zona"))
            || LeggiContenuto(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Zona_Climatizzata")) != u"True")
            continue;
        PerOgniElemento(zona, u"Ambienti_Non_Climatizzati", u"Ambiente", [&](const XmlNode& e) {
            if (!DaZonaCalcolata(e))
                return;
            const XmlNode calcolata = ZonaNonClimatizzataCalcolata(progetto, e);
            const XmlNode valore = TrovaNodo(calcolata, QStringLiteral("Riscaldamento"), QStringLiteral("btrx"));
            // White space counts as empty, so a blank result is reported just like a missing one.
            if (valore && !valore.GetContent().trimmed().isEmpty())
                return; // its form and range are checked with the other results
            const QString nonClimatizzata = e.GetChildContent(QStringLiteral("Zona_Non_Climatizzata"));
            // Two wordings for two cases: the value exists but is blank, and then its content is
            // quoted, or the node is missing altogether.
            const QString fattore =
                valore ? QStringLiteral("il fattore btr,x della zona non climatizzata '%1' è vuoto (\"%2\")")
                             .arg(nonClimatizzata, valore.GetContent())
                       : QStringLiteral("manca il fattore btr,x della zona non climatizzata '%1'").arg(nonClimatizzata);
            // The three texts are passed in one arg call, which replaces them in a single pass.
            // With chained calls a "%2" inside a zone name would be taken for a placeholder.
            avvisi << QStringLiteral("Impossibile esportare: nei risultati del progetto %1, da cui la zona '%2' prende "
                                     "la temperatura oltre la parete verso l'ambiente non climatizzato '%3'. Eseguire "
                                     "il calcolo (F9), salvare il progetto e ripetere la conversione.")
                          .arg(fattore, zona.GetAttrValue(QStringLiteral("id")),
                               e.GetChildContent(QStringLiteral("Descrizione")));
        });
    }
    return avvisi.size() == prima;
}

// Checks the figures that are copied into the document as text. It takes the list of zones itself,
// while VerificaBtrxCalcolati takes the project, and likewise returns true when it added no
// message.
bool VerificaValoriInvolucro(const XmlNode& zone, QStringList& avvisi)
{
    const qsizetype prima = avvisi.size();
    for (XmlNode zona = zone.FirstChild(); zona; zona = zona.NextSibling()) {
        if (!zona.TagEquals(QStringLiteral("Zona"))
            || LeggiContenuto(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Zona_Climatizzata")) != u"True")
            continue;
        const QString id = zona.GetAttrValue(QStringLiteral("id"));
        // One check for the five element lists: the caller names the list, the element tag, the
        // wording for messages and the fields to test.
        const auto verifica = [&](const char16_t* lista, const char16_t* tag, const QString& genere,
                                  std::initializer_list<CampoNumerico> valori, bool schermature) {
            PerOgniElemento(zona, lista, tag, [&](const XmlNode& e) {
                // Starts with zone, kind and description so that a message can be traced to one
                // element of the project.
                const QString soggetto = QStringLiteral("nella zona '%1' %2 '%3'")
                                             .arg(id, genere, e.GetChildContent(QStringLiteral("Descrizione")));
                for (const CampoNumerico& v : valori)
                    VerificaCampo(e, v, soggetto, avvisi);
                if (schermature)
                    for (const CampoNumerico& v : kSchermature)
                        VerificaCampo(e, v, soggetto, avvisi);
                // The transmittance written for a space beyond the zone is H
                // over the area: a tiny area would make it absurd.
                for (const char16_t* h : {u"Hiu", u"Hia"}) {
                    // An element without one of the two coefficients, or with an unreadable
                    // figure, is passed over here. A zero area is skipped too, since
                    // TrasmittanzaAmbiente then writes no quotient. A coefficient of 50 over an
                    // area of 0.1 gives 500, against an upper limit of 100.
                    const std::optional<double> vh = NumeroLeggibile(e.GetChildContent(S(h)));
                    const std::optional<double> va = NumeroLeggibile(e.GetChildContent(QStringLiteral("Superficie")));
                    if (vh && va && *va > 0.0)
                        VerificaNumero(TestoDoppio(*vh / *va), QStringLiteral("trasmittanza (%1 / superficie)").arg(S(h)),
                                       0.0, 100.0, soggetto, avvisi);
                }
                // The monthly temperatures of an adjacent building, by position.
                VerificaMensili(e.GetChildWithTag(QStringLiteral("Temperatura_Media_Mensile")),
                                QStringLiteral("la temperatura media mensile di "), soggetto, avvisi);
            });
        };
        // The last argument asks for the shading ranges. It is true for opaque and transparent
        // elements, whose shading is copied from the project, and false for the other three, whose
        // stored shading is not read.
        verifica(u"Opachi", u"Opaco", QStringLiteral("l'elemento opaco"), {kSuperficie, kTrasmittanza, kAssorbimento},
                 true);
        verifica(u"Trasparenti", u"Trasparente", QStringLiteral("il componente trasparente"), {kNumeroSerramenti}, true);
        verifica(u"Pavimenti", u"Pavimento", QStringLiteral("il pavimento"), {kSuperficie, kTrasmittanza}, false);
        verifica(u"Ambienti_Non_Climatizzati", u"Ambiente", QStringLiteral("l'ambiente non climatizzato"),
                 {kSuperficie, kHiu, kBtrx}, false);
        verifica(u"Edifici_Adiacenti", u"Edificio", QStringLiteral("l'edificio adiacente"), {kSuperficie, kHia}, false);
    }
    return avvisi.size() == prima;
}

// --- Catalogue ----------------------------------------------------------------

QString TipologiaComponente(int posizione)
{
    // Positions count from 1. Positions 7 and 8 repeat the texts of 1 and 3; any position outside
    // 1 to 8 gives an empty text. Position 4, "Parete Interna", is the one used for walls towards
    // spaces beyond the zone.
    static const char16_t* const testi[] = {u"Parete Esterna", u"Copertura", u"Pavimento verso l'esterno",
                                            u"Parete Interna", u"Soffitto", u"Pavimento verso l'interno",
                                            u"Parete Esterna", u"Pavimento verso l'esterno"};
    return posizione >= 1 && posizione <= 8 ? S(testi[posizione - 1]) : QString();
}

// Finds the nearest of the three absorption values 0.3, 0.6 and 0.9 and returns its grade, 1 to 3.
// Values beyond the ends take the end grade: an absorption of 1, as the floors use, gives 3.
int GradoFinitura(float a)
{
    if (a <= 0.3f)
        return 1;
    if (a == 0.6f)
        return 2;
    if (a >= 0.9f)
        return 3;
    // Between 0.3 and 0.6 the nearer value wins: 0.4 gives grade 1 and 0.5 gives grade 2. With
    // equal distances the strict comparison chooses 2.
    if (a < 0.6f) {
        const float d1 = a - 0.3f;
        const float d2 = 0.6f - a;
        return d1 < d2 ? 1 : 2;
    }
    // Between 0.6 and 0.9 it works the same way: 0.7 gives grade 2 and 0.8 gives grade 3. Equal
    // distances again choose 2, so the middle grade wins from both sides.
    const float d1 = a - 0.6f;
    const float d2 = 0.9f - a;
    return d1 > d2 ? 3 : 2;
}

// Appends an opaque wall to the catalogue and returns its number. The wall carries one structure
// described by its transmittance alone, without layers. Callers must keep the returned number, as
// it is the link between an element and its wall.
int AggiungiPareteOpaca(const XmlNode& pareti, const QString& descrizione, int posizione,
                        const QString& assorbimento, const QString& trasmittanza, const QString& spessore,
                        const QString& tipoParete)
{
    const XmlNode p = pareti.NewChild(QStringLiteral("parete_opaca"));
    // All children count, so opaque and transparent entries share one sequence: a wall appended
    // after two windows gets 3.
    const int numero = pareti.GetNumChildren();
    const QString tipologia = TipologiaComponente(posizione);
    Figli(p, {{u"numero", QString::number(numero)},
              {u"descrizione_parete", descrizione},
              {u"tipologia_componente", tipologia},
              {u"tipo_parete", tipoParete},
              {u"grado_finitura", QString::number(GradoFinitura(Singolo(assorbimento)))}});
    // The structure repeats the wall's type and description, and its code is built from the wall's
    // number, such as SST3. Fields without a value are written empty to keep the full set of
    // elements.
    const XmlNode s = p.NewChild(QStringLiteral("strutture")).NewChild(QStringLiteral("struttura_da_scheda_tecnica"));
    Figli(s, {{u"codice", QStringLiteral("SST") + QString::number(numero)},
              {u"tipologia", tipologia},
              {u"descrizione", descrizione},
              {u"trasmittanza", trasmittanza},
              {u"conduttanza", QString()},
              {u"trasmittanza_vetro", QString()},
              {u"trasmittanza_telaio", QString()},
              {u"trasmittanza_lineica_distanziatore", QString()},
              {u"spessore", spessore},
              {u"nome_prodotto", QStringLiteral("N.D.")},
              {u"produttore", QStringLiteral("N.D.")},
              {u"permeabilita_al_vapore", QString()},
              {u"fattore_solare_struttura", QString()},
              {u"superficie_serramento_struttura", QString()},
              {u"superficie_vetro", QString()},
              {u"superficie_telaio", QString()},
              {u"perimetro_vetro_struttura", QString()}});
    return numero;
}

// Appends a window in the same way and returns its number. The first transmittance parameter is
// the glass, the second the whole window; both are texts, so the compiler would not notice if they
// were swapped.
int AggiungiPareteTrasparente(const XmlNode& pareti, const QString& descrizione, const QString& kg,
                              const QString& kw, const QString& area, const QString& fattoreSolare)
{
    const XmlNode p = pareti.NewChild(QStringLiteral("parete_trasparente"));
    const int numero = pareti.GetNumChildren();
    Figli(p, {{u"numero", QString::number(numero)},
              {u"descrizione_parete", descrizione},
              {u"distanziatore", QString()},
              {u"fattore_solare", QString()},
              {u"superficie_serramento", QString()},
              {u"perimetro_vetro", QString()},
              {u"cassonetto", QString()},
              {u"trasmittanza_cassonetto", QString()},
              {u"superficie_cassonetto", QString()}});
    // Frame and glass are left empty here. The figures of the window go into the technical sheet
    // structure that follows.
    Figli(p.NewChild(QStringLiteral("telaio")), {{u"tipo", QString()}, {u"ut", QString()}});
    Figli(p.NewChild(QStringLiteral("vetro")), {{u"tipo", QString()}, {u"ug", QString()}});
    const XmlNode s = p.NewChild(QStringLiteral("strutture")).NewChild(QStringLiteral("struttura_da_scheda_tecnica"));
    Figli(s, {{u"codice", QStringLiteral("SST") + QString::number(numero)},
              {u"tipologia", QString()},
              {u"descrizione", descrizione},
              {u"trasmittanza", kw},
              {u"conduttanza", QString()},
              {u"trasmittanza_vetro", kg},
              {u"trasmittanza_telaio", QString()},
              {u"trasmittanza_lineica_distanziatore", QString()},
              {u"spessore", QString()},
              {u"nome_prodotto", QStringLiteral("N.D.")},
              {u"produttore", QStringLiteral("N.D.")},
              {u"permeabilita_al_vapore", QString()},
              {u"fattore_solare_struttura", fattoreSolare},
              {u"superficie_serramento_struttura", area},
              {u"superficie_vetro", QString()},
              {u"superficie_telaio", QString()},
              {u"perimetro_vetro_struttura", QString()}});
    return numero;
}

// Links a component code to its catalogue numbers. A positive opaca makes an opaque entry;
// otherwise a window entry is written, and an esterna of 0 marks a window with a single part. The
// lookups tell the two kinds apart by which child exists.
void RegistraStruttura(const XmlNode& indice, const QString& codice, int opaca, int interna, int esterna)
{
    const XmlNode s = indice.NewChild(QStringLiteral("Struttura"));
    s.AddAttribute(QStringLiteral("id"), codice);
    if (opaca > 0) {
        s.NewChild(QStringLiteral("Parete_Opaca"), QString::number(opaca));
    } else {
        s.NewChild(QStringLiteral("Parete_Trasparente_Interna"), QString::number(interna));
        s.NewChild(QStringLiteral("Parete_Trasparente_Esterna"), QString::number(esterna));
    }
}

// Gives the other parts of the converter the same lookup that is used here; an unknown code yields
// a null node.
XmlNode VoceIndice(const XmlNode& indice, const QString& codice)
{
    return StrutturaConCodice(indice, codice);
}

// Turns each component of the project into catalogue entries and records their numbers in the
// index. It must run before the elements are exported, since those find their wall or window
// through the index.
void EsportaPareti(const XmlNode& progetto, const XmlNode& pareti, const XmlNode& indice)
{
    // Entries of an earlier run would hold numbers of another catalogue, and as the first match
    // wins they would hide the new ones.
    indice.RemoveAllChildren();
    const XmlNode strutture = progetto.GetChildWithTag(QStringLiteral("Strutture"));
    for (XmlNode c = strutture.FirstChild(); c; c = c.NextSibling()) {
        if (!c.TagEquals(QStringLiteral("Struttura")))
            continue;
        const QString tipo = c.GetAttrValue(QStringLiteral("Tipo_Di_Componente"));
        const QString codice = c.GetAttrValue(QStringLiteral("id"));
        const QString descrizione = c.GetChildContent(QStringLiteral("Descrizione"));
        const XmlNode dati = c.GetChildWithTag(QStringLiteral("Dati_Componente"));
        // Reads a text below the component's data, one or two levels deep; leaving out the second
        // tag asks for the one-level form.
        const auto campo = [&](const char16_t* t1, const char16_t* t2 = nullptr) {
            return t2 ? LeggiContenuto(dati, S(t1), S(t2)) : LeggiContenuto(dati, S(t1));
        };
        const QString nome = codice + QStringLiteral(" - ") + descrizione;
        // Remains 0 for windows, which register themselves below, and for unknown component types,
        // which get no index entry.
        int numero = 0;
        if (tipo == u"Opaco") {
            numero = AggiungiPareteOpaca(pareti, nome, Codice(campo(u"Giacitura", u"Codice")),
                                         campo(u"Fattore_assorbimento_solare"), campo(u"Output", u"Trasmittanza_Termica"),
                                         campo(u"Output", u"Spessore"), QString());
        } else if (tipo == u"Pavimento") {
            // Floors have no position or absorption of their own here: position 3 gives "Pavimento
            // verso l'esterno" and an absorption of "1" gives finish grade 3. The thickness field
            // is filled from Dt.
            numero = AggiungiPareteOpaca(pareti, nome, 3, QStringLiteral("1"), campo(u"Output", u"Trasmittanza_Termica"),
                                         campo(u"Output", u"Dt"), QString());
        } else if (tipo == u"Cassonetto") {
            // Shutter boxes are catalogued as external walls. Their transmittance comes from the
            // component's own field, not from Output as for the other opaque types, and the
            // thickness is "0".
            numero = AggiungiPareteOpaca(pareti, nome, 1, campo(u"Fattore_assorbimento_solare"),
                                         campo(u"Trasmittanza_Termica", u"Valore"), QStringLiteral("0"), QString());
        } else if (tipo == u"Trasparente") {
            const XmlNode output = dati.GetChildWithTag(QStringLiteral("Output"));
            const QString ggl = campo(u"Apporti_Solari", u"Ggl");
            // Appends one window part to the catalogue and returns its number. Because each call
            // adds an entry, the order of the calls decides the numbering.
            const auto finestra = [&](const char16_t* parte, const QString& descrizioneParte, const QString& fattore) {
                const XmlNode p = output.GetChildWithTag(S(parte));
                // The window area is the sum of three stored areas: 1.2, 0.4 and 0.2 give 1.8.
                const float area = Singolo(p.GetChildContent(QStringLiteral("Ag")))
                                   + Singolo(p.GetChildContent(QStringLiteral("Af")))
                                   + Singolo(p.GetChildContent(QStringLiteral("Ap")));
                return AggiungiPareteTrasparente(pareti, descrizioneParte, p.GetChildContent(QStringLiteral("Kg")),
                                                 p.GetChildContent(QStringLiteral("Kw")), TestoSingolo(area), fattore);
            };
            switch (Codice(campo(u"Tipo_Serramento", u"Codice"))) {
            case 1:
                RegistraStruttura(indice, codice, 0, finestra(u"Serramento", nome, ggl), 0);
                break;
            case 2: {
                // The two parts are added in separate statements because the order in which
                // function arguments are evaluated is not fixed. This way the inner part surely
                // gets the lower number.
                const int interna = finestra(u"Serramento_Interno", codice + QStringLiteral(" (parete interna) - ") + descrizione,
                                             QStringLiteral("1"));
                // The solar factor of the component goes to the outer part and the inner one gets
                // "1", so the factor is not applied twice.
                const int esterna = finestra(u"Serramento_Esterno", codice + QStringLiteral(" (parete esterna) - ") + descrizione, ggl);
                RegistraStruttura(indice, codice, 0, interna, esterna);
                break;
            }
            // Takes its figures from the inner part but is registered as a single window, so the
            // elements using it are written in the single form.
            case 3:
                RegistraStruttura(indice, codice, 0, finestra(u"Serramento_Interno", nome, ggl), 0);
                break;
            // No entry is made for another window type. An element that uses the component is then
            // reported and left out by EsportaElementiTrasparenti.
            default: break;
            }
        }
        // Reached with a number by the three opaque types alone.
        if (numero > 0)
            RegistraStruttura(indice, codice, numero, 0, 0);
    }
}

// --- Opaque elements and floors ---------------------------------------------------

void EsportaElementiOpachi(const XmlNode& elementi, const XmlNode& pareti, const XmlNode& zona,
                           const XmlNode& indice, QStringList& avvisi)
{
    PerOgniElemento(zona, u"Opachi", u"Opaco", [&](const XmlNode& e) {
        // Read before the origin is examined because it decides three things: the position of a
        // manual wall, the exposure text and the inclination.
        const int esposizione = Codice(LeggiContenuto(e, QStringLiteral("Esposizione"), QStringLiteral("Codice")));
        ElementoOpaco d;
        // Origin 3 means the element uses a component of the project. Otherwise the element gets a
        // catalogue entry of its own, which is not put in the index because no code refers to it.
        // Two equal manual elements therefore give two entries.
        if (LeggiContenuto(e, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) == u"3") {
            d.parete = PareteDaComponente(indice, e, zona, QStringLiteral("l'elemento opaco"), avvisi);
        } else {
            // Exposure 1 becomes position 2, a roof, and exposure 2 becomes position 3, a floor to
            // the outside. The other exposures become position 1, an external wall.
            const int posizione = esposizione == 1 ? 2 : esposizione == 2 ? 3 : 1;
            // The project's code is one higher than the value written as wall type: code 1 goes
            // out as "0" and code 4 as "3".
            const int maggiorazione =
                Codice(LeggiContenuto(e, QStringLiteral("Maggiorazione_Ponti_Termici"), QStringLiteral("Codice")));
            d.parete = QString::number(AggiungiPareteOpaca(
                pareti, QStringLiteral("Opaco manuale - ") + e.GetChildContent(QStringLiteral("Descrizione")), posizione,
                e.GetChildContent(QStringLiteral("Fattore_assorbimento_solare")),
                LeggiContenuto(e, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Valore")), QStringLiteral("0"),
                QString::number(maggiorazione - 1)));
        }
        d.superficie = e.GetChildContent(QStringLiteral("Superficie"));
        d.esposizione = Esposizione(esposizione);
        // The two horizontal exposures, 1 and 2, get inclination "1"; the rest get "3".
        d.inclinazione = esposizione == 1 || esposizione == 2 ? QStringLiteral("1") : QStringLiteral("3");
        d.ambiente = d.zonaAmbiente = QStringLiteral("AE");
        d.schermature = SchermatureDi(e);
        ScriviElementoOpaco(elementi, d);
    });
}

void EsportaPavimenti(const XmlNode& elementi, const XmlNode& pareti, const XmlNode& zona,
                      const XmlNode& indice, QStringList& avvisi)
{
    PerOgniElemento(zona, u"Pavimenti", u"Pavimento", [&](const XmlNode& e) {
        ElementoOpaco d;
        // For floors the origin that points to a component is 4, not 3 as for opaque elements.
        if (LeggiContenuto(e, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice")) == u"4")
            d.parete = PareteDaComponente(indice, e, zona, QStringLiteral("il pavimento"), avvisi);
        else
            d.parete = QString::number(AggiungiPareteOpaca(
                pareti, QStringLiteral("Pavimento - ") + e.GetChildContent(QStringLiteral("Descrizione")), 3,
                QStringLiteral("1"), LeggiContenuto(e, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Valore")),
                QStringLiteral("0"), QString()));
        d.superficie = e.GetChildContent(QStringLiteral("Superficie"));
        // A floor is horizontal by definition, so exposure and inclination are fixed instead of
        // read. It has no shading in the project either, hence the zero angles.
        d.esposizione = QStringLiteral("H");
        d.inclinazione = QStringLiteral("1");
        d.ambiente = d.zonaAmbiente = QStringLiteral("AE");
        d.schermature = SoloAngoli(QStringLiteral("0"));
        ScriviElementoOpaco(elementi, d);
    });
}

// --- Unheated spaces and adjacent buildings -------------------------------------------

void EsportaAmbientiNonClimatizzati(const XmlNode& progetto, const XmlNode& elementi, const XmlNode& pareti,
                                    const XmlNode& zoneAmbiente, const XmlNode& zona,
                                    const std::array<float, 12>& temperatureEsterne, QStringList& avvisi)
{
    // Indoor heating temperature of the zone, common to all its unheated spaces, so it is read
    // once outside the loop.
    const float thetaI = Singolo(LeggiContenuto(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Temperatura_Interna"),
                                                QStringLiteral("Riscaldamento"), QStringLiteral("Temperatura")));
    PerOgniElemento(zona, u"Ambienti_Non_Climatizzati", u"Ambiente", [&](const XmlNode& e) {
        const QString descrizione = e.GetChildContent(QStringLiteral("Descrizione"));
        const int maggiorazione =
            Codice(LeggiContenuto(e, QStringLiteral("Maggiorazione_Ponti_Termici"), QStringLiteral("Codice")));
        // Each space gets an internal wall of its own, whose transmittance is the coefficient
        // divided by the area. With a zero area the wall is still written, with an empty
        // transmittance and a warning.
        const int parete = AggiungiPareteOpaca(
            pareti, QStringLiteral("Ambiente non climatizzato - ") + descrizione, 4, QStringLiteral("1"),
            TrasmittanzaAmbiente(e, QStringLiteral("Hiu"), zona, QStringLiteral("l'ambiente non climatizzato"), avvisi),
            QStringLiteral("0"), QString::number(maggiorazione - 1));

        float b = 0.0f;
        const XmlNode btrx = e.GetChildWithTag(QStringLiteral("Fattore_Di_Correzione_Btrx"));
        if (DaZonaCalcolata(e)) {
            // An unheated zone of the project: its b is a result of the calculation
            // (checked to be there before anything is converted).
            b = Singolo(LeggiContenuto(ZonaNonClimatizzataCalcolata(progetto, e), QStringLiteral("Riscaldamento"),
                                       QStringLiteral("btrx")));
        } else {
            b = Singolo(btrx.GetChildContent(QStringLiteral("Valore")));
        }
        std::array<float, 12> t{};
        for (std::size_t m = 0; m < 12; ++m) {
            // The space lies between indoors and outdoors by the factor b: with 20 inside, 0
            // outside and b 0.5 the result is 10. A b of 0 gives the indoor temperature, a b of 1
            // the outdoor one.
            const float salto = thetaI - temperatureEsterne[m];
            const float ridotto = salto * b;
            t[m] = thetaI - ridotto;
        }
        ElementoOpaco d;
        d.parete = QString::number(parete);
        d.superficie = e.GetChildContent(QStringLiteral("Superficie"));
        // Adds the surrounding zone and uses its number for both fields, so the element takes its
        // temperatures from that zone instead of the outside. Exposure and inclination stay empty.
        d.ambiente = d.zonaAmbiente = AggiungiZonaAmbiente(zoneAmbiente, t, descrizione);
        d.schermature = SoloAngoli(QStringLiteral("0"));
        ScriviElementoOpaco(elementi, d);
    });
}

void EsportaEdificiAdiacenti(const XmlNode& elementi, const XmlNode& pareti, const XmlNode& zoneAmbiente,
                             const XmlNode& zona, QStringList& avvisi)
{
    PerOgniElemento(zona, u"Edifici_Adiacenti", u"Edificio", [&](const XmlNode& e) {
        const QString descrizione = e.GetChildContent(QStringLiteral("Descrizione"));
        // As for an unheated space, but from the coefficient Hia and with an empty wall type,
        // since no thermal bridge code is read for adjacent buildings.
        const int parete = AggiungiPareteOpaca(
            pareti, QStringLiteral("Edificio adiacente - ") + descrizione, 4, QStringLiteral("1"),
            TrasmittanzaAmbiente(e, QStringLiteral("Hia"), zona, QStringLiteral("l'edificio adiacente"), avvisi),
            QStringLiteral("0"), QString());
        // Taken by position: the project writes them January to December.
        std::array<float, 12> t{};
        const XmlNode mensili = e.GetChildWithTag(QStringLiteral("Temperatura_Media_Mensile"));
        // Without the node the array keeps its initial zeros, and these are what the surrounding
        // zone receives.
        if (mensili)
            for (int m = 0; m < 12; ++m)
                t[static_cast<std::size_t>(m)] = Singolo(mensili.GetAttributeValue(m));
        // Shading is not set, so all nine fields go out empty, while an unheated space gets zero
        // angles.
        ElementoOpaco d;
        d.parete = QString::number(parete);
        d.superficie = e.GetChildContent(QStringLiteral("Superficie"));
        d.ambiente = d.zonaAmbiente = AggiungiZonaAmbiente(zoneAmbiente, t, descrizione);
        ScriviElementoOpaco(elementi, d);
    });
}

// --- Transparent elements --------------------------------------------------------------

float ClasseEmissivita(float e)
{
    // Returns the nearest of the classes 0.1, 0.2, 0.4 and 0.8. Values at or beyond the ends take
    // the end class.
    if (e <= 0.1f)
        return 0.1f;
    if (e >= 0.8f)
        return 0.8f;
    if (e == 0.2f || e == 0.4f)
        return e;
    // The two classes around e. For 0.65 they are 0.4 and 0.8; the distances 0.25 and 0.15 choose
    // 0.8.
    const float lo = e < 0.2f ? 0.1f : e < 0.4f ? 0.2f : 0.4f;
    const float hi = e < 0.2f ? 0.2f : e < 0.4f ? 0.4f : 0.8f;
    // Distances taken to two decimals, so 0.15 and 0.3 are ties.
    const auto centesimi = [](float d) {
        // Formats the distance and reads it back, which removes the small binary remainders that
        // would otherwise decide a tie by chance.
        return static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(mGlobal::FormattaNumero(d, "0.00"))));
    };
    // A tie takes the lower class: 0.15 gives 0.1 and 0.3 gives 0.2.
    return centesimi(e - lo) <= centesimi(hi - e) ? lo : hi;
}

float ClasseIntercapedine(float g)
{
    // Returns the nearest of the gap classes 6, 9, 12, 15 and 50, with values outside the range
    // moved to the nearest end.
    if (g <= 6.0f)
        return 6.0f;
    if (g >= 50.0f)
        return 50.0f;
    if (g == 9.0f || g == 12.0f || g == 15.0f)
        return g;
    // The last interval is far wider than the others: 30 is 15 away from the lower class and 20
    // from the upper, so it gives 15, while 40 gives 50.
    const float lo = g < 9.0f ? 6.0f : g < 12.0f ? 9.0f : g < 15.0f ? 12.0f : 15.0f;
    const float hi = g < 9.0f ? 9.0f : g < 12.0f ? 12.0f : g < 15.0f ? 15.0f : 50.0f;
    const float d1 = g - lo;
    const float d2 = hi - g;
    // The lower class wins a tie, as with 10.5 between 9 and 12. Here the distances are compared
    // directly, without rounding.
    return d1 <= d2 ? lo : hi;
}

QString AvvisoTrasparentiNonDaProgetto(const QString& zona)
{
    // This text has none of the three note endings, so NotaDaCompletareInCened does not count it
    // among the notes on elements to complete.
    return QStringLiteral("Impossibile esportare i componenti trasparenti della zona '") + zona
           + QStringLiteral("' la cui origine dati non sia \"Da progetto\".");
}

void EsportaElementiTrasparenti(const XmlNode& progetto, const XmlNode& elementi, const XmlNode& zona,
                                const XmlNode& indice, QStringList& avvisi)
{
    const QString id = zona.GetAttrValue(QStringLiteral("id"));
    const XmlNode strutture = progetto.GetChildWithTag(QStringLiteral("Strutture"));
    // Limits the message about the data origin to one per zone; it names the zone and not the
    // single window.
    bool avvisato = false;
    PerOgniElemento(zona, u"Trasparenti", u"Trasparente", [&](const XmlNode& e) {
        // Just windows built on a project component can be written, because the figures come from
        // the catalogue. Others are left out and the loop goes on with the next.
        if (Codice(LeggiContenuto(e, QStringLiteral("Origine_Dei_Dati"), QStringLiteral("Codice"))) != 3) {
            if (!avvisato)
                avvisi << AvvisoTrasparentiNonDaProgetto(id);
            avvisato = true;
            return;
        }
        const QString codice = e.GetChildContent(QStringLiteral("Codice_Struttura"));
        const XmlNode voce = VoceIndice(indice, codice);
        // The inner part exists in every window entry and in no opaque one, so this test covers an
        // unknown code as well as the code of a wall.
        if (!voce.GetChildWithTag(QStringLiteral("Parete_Trasparente_Interna"))) {
            // Without its catalogue entry the window would point nowhere.
            avvisi << QStringLiteral("Zona '%1': il componente trasparente '%2' usa il componente '%3', che non è tra "
                                     "le finestre del progetto")
                              .arg(id, e.GetChildContent(QStringLiteral("Descrizione")), codice)
                          + kFineNotaSerramento;
            return;
        }
        const QString interna = voce.GetChildContent(QStringLiteral("Parete_Trasparente_Interna"));
        const QString esterna = voce.GetChildContent(QStringLiteral("Parete_Trasparente_Esterna"));
        const QString quantita = e.GetChildContent(QStringLiteral("Numero_Serramenti"));
        XmlNode t;
        // A positive outer number marks a window of two parts. Its gap and glass data are not in
        // the index, so the component is looked up again in the project by the same code.
        if (mGlobalFunctions::LeggiNumero(QStringView(esterna)) > 0.0) {
            const XmlNode dati = StrutturaConCodice(strutture, codice).GetChildWithTag(QStringLiteral("Dati_Componente"));
            const float distanza = Singolo(dati.GetChildContent(QStringLiteral("Distanza")));
            // Counts the panes of the inner window whose outer surface has an emissivity under
            // 0.837; the comparison is strict, so a pane exactly at that value is not counted.
            int trattate = 0;
            float ultima = 0.0f;
            const XmlNode vetri = TrovaNodo(dati, QStringLiteral("Serramento_Interno"), QStringLiteral("Vetro"));
            for (const char16_t* lastra : {u"Vetro_1", u"Vetro_2", u"Vetro_3"}) {
                const XmlNode v = vetri.GetChildWithTag(S(lastra));
                // A missing pane is passed over and leaves the count and the last emissivity as
                // they were.
                if (!v)
                    continue;
                ultima = Singolo(v.GetChildContent(QStringLiteral("Emissivita_Superficie_Esterna")));
                if (ultima < 0.837f)
                    ++trattate;
            }
            // The number written is at most 2, even if all three panes qualify.
            trattate = std::min(trattate, 2);
            t = elementi.NewChild(QStringLiteral("elemento_trasparente_doppio"));
            // Single and double windows are children of the same element and share one sequence.
            // Emissivity is left empty when no pane was counted, so it appears just together with
            // a positive number of surfaces.
            Figli(t, {{u"numero", QString::number(elementi.GetNumChildren())},
                      {u"quantita", quantita},
                      {u"parete_int", interna},
                      {u"parete_ext", esterna},
                      {u"spessore_intercapedine", TestoSingolo(ClasseIntercapedine(distanza))},
                      {u"superfici_trattate", QString::number(trattate)},
                      {u"emissivita", trattate > 0 ? TestoSingolo(ClasseEmissivita(ultima)) : QString()}});
        } else {
            // A single window refers to one catalogue entry. Its area stays empty here, as it is
            // already in the structure of that entry.
            t = elementi.NewChild(QStringLiteral("elemento_trasparente_singolo"));
            Figli(t, {{u"numero", QString::number(elementi.GetNumChildren())},
                      {u"quantita", quantita},
                      {u"parete", interna},
                      {u"superficie", QString()}});
        }
        // From here on both forms are alike. These children must come after the specific ones
        // above, because each NewChild adds to the end.
        t.NewChild(QStringLiteral("esposizione"),
                   Esposizione(Codice(LeggiContenuto(e, QStringLiteral("Esposizione"), QStringLiteral("Codice")))));
        // No data on solar screens is read, so the group is written with its seven children empty.
        const XmlNode schermi = t.NewChild(QStringLiteral("schermi_solari"));
        for (const char16_t* tag : {u"grado_trasparenza", u"colore", u"tipo_schermo", u"trasm_solare", u"rifl_solare",
                                    u"fattore_solare_scherm_diretto", u"fattore_solare_scherm_diffuso"})
            schermi.NewChild(S(tag));
        ScriviSchermature(t, SchermatureDi(e));
    });
}

} // namespace mConversione
