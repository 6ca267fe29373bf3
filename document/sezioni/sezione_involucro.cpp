/*
 * Writes and reads back, as XML, the opaque elements, floors and thermal capacity elements of a
 * zone's envelope, and runs the readers and writers of all seven envelope sections.
 * ScriviInvolucro creates the "Involucro" block and each writer appends its own section there,
 * while the readers are handed the zone node and find their section by tag name. Choices are list
 * indices in the records, so writer and reader must pass the same list for the same tag. Some
 * lists depend on fields read earlier, which makes the reading order matter. Each section reader
 * gathers its problems in one EsitoLettura, and LeggiInvolucro joins the messages of those that
 * fail.
 */
#include "document/sezioni/sezione_involucro.h"
#include "document/pagine/elenco_elementi.h"

#include "document/pagine/stato_zona.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/sezioni_comuni.h"

#include "app/liste_zona.h"
#include "app/numeri.h"

using namespace Sezioni;
using mCalcolo::LeggiContenuto;

namespace {

// These tags are used by writers and readers alike, so changing one alters both what is saved and
// what can be read from documents already stored.
const QString kCodice = QStringLiteral("Codice");
const QString kDescrizione = QStringLiteral("Descrizione");
const QString kOrigine = QStringLiteral("Origine_Dei_Dati");
// Names the block holding the transmittance and its choices, and also labels the reports about
// that block or its "Valore".
const QString kTrasmittanza = QStringLiteral("Trasmittanza_Termica");

// Lets the lambdas below take a plain tag in a variable, which QStringLiteral cannot do because it
// accepts only a literal. The bytes are read as Latin-1, so tags should stay plain ASCII.
QString Testo(const char* tag) { return QString::fromLatin1(tag); }

// The surcharge text split at its bracket: the description before it and the
// figure inside ("[5%]" gives "5"); the whole text and "0" without bracket.
void DividiMaggiorazione(const QString& testo, QString& descrizione, QString& figura)
{
    // The split is at the first bracket, so a text with an earlier bracket in its description
    // would be cut there. "Parete [5%]" gives "Parete", with the blank before the bracket trimmed,
    // and "5".
    const int parentesi = testo.indexOf(u'[');
    if (parentesi < 0) {
        descrizione = testo;
        figura = QStringLiteral("0");
        return;
    }
    descrizione = testo.left(parentesi).trimmed();
    // What follows the bracket is expected to end in exactly two closing characters: "5%]" loses
    // "%]" and leaves "5". The size test is needed because chopped() must not be asked to remove
    // more characters than there are; a shorter rest gives an empty figure, not "0".
    const QString dopo = testo.mid(parentesi + 1);
    figura = mGlobalFunctions::ConvertiVirgolaInPunto(dopo.size() >= 2 ? dopo.chopped(2) : QString());
}

} // namespace

namespace Sezioni {

// Callers pass nine floats by position: three for the obstruction, three for the horizontal
// overhang, three for the vertical one. The compiler cannot notice two of them swapped, so keep
// this order equal to that of LeggiOstruzioniAggetti.
void ScriviOstruzioniAggetti(const XmlNode& e, float distanza, float altezza, float angolo, float oDistanza,
                      float oProfondita, float oAngolo, float vDistanza, float vProfondita, float vAngolo)
{
    const XmlNode o = e.NewChild(QStringLiteral("Ostruzioni"));
    o.NewChild(QStringLiteral("Distanza"), TestoNumero(distanza));
    o.NewChild(QStringLiteral("Altezza"), TestoNumero(altezza));
    o.NewChild(QStringLiteral("Angolo"), TestoNumero(angolo));
    const XmlNode a = e.NewChild(QStringLiteral("Aggetti"));
    a.NewChild(QStringLiteral("Orizzontale_Distanza"), TestoNumero(oDistanza));
    a.NewChild(QStringLiteral("Orizzontale_Profondita"), TestoNumero(oProfondita));
    a.NewChild(QStringLiteral("Orizzontale_Angolo"), TestoNumero(oAngolo));
    a.NewChild(QStringLiteral("Verticale_Distanza"), TestoNumero(vDistanza));
    a.NewChild(QStringLiteral("Verticale_Profondita"), TestoNumero(vProfondita));
    a.NewChild(QStringLiteral("Verticale_Angolo"), TestoNumero(vAngolo));
}

// Counterpart of ScriviOstruzioniAggetti, with the same order of values. The two blocks are looked
// up independently: when one is absent its references are left untouched and nothing is reported
// here, so the caller's fields must already hold sensible values.
void LeggiOstruzioniAggetti(const XmlNode& e, float& distanza, float& altezza, float& angolo, float& oDistanza,
                            float& oProfondita, float& oAngolo, float& vDistanza, float& vProfondita, float& vAngolo,
                            EsitoLettura& esito)
{
    const XmlNode o = e.SearchForTag(XmlNode(), QStringLiteral("Ostruzioni"));
    if (o) {
        // The tag serves both as the element to read and as the name given with the outcome. The
        // lambda is bound to this block; the one further down does the same for "Aggetti".
        const auto n = [&](const char* tag) { return LeggiSingolo(o, Testo(tag), esito, Testo(tag)); };
        distanza = n("Distanza");
        altezza = n("Altezza");
        angolo = n("Angolo");
    }
    const XmlNode a = e.SearchForTag(XmlNode(), QStringLiteral("Aggetti"));
    if (a) {
        const auto n = [&](const char* tag) { return LeggiSingolo(a, Testo(tag), esito, Testo(tag)); };
        oDistanza = n("Orizzontale_Distanza");
        oProfondita = n("Orizzontale_Profondita");
        oAngolo = n("Orizzontale_Angolo");
        vDistanza = n("Verticale_Distanza");
        vProfondita = n("Verticale_Profondita");
        vAngolo = n("Verticale_Angolo");
    }
}

} // namespace Sezioni

namespace Involucro {

// --- Opachi ----------------------------------------------------------------------

void ScriviOpachi(const XmlNode& involucro, const PaginaInvolucroOpaco& pagina)
{
    // The section is created even when the page has no elements, so an empty list is stored as an
    // empty "Opachi" and differs from a missing one, which LeggiOpachi treats as nothing to load.
    const XmlNode sezione = involucro.NewChild(QStringLiteral("Opachi"));
    for (const DatiOpaco& d : pagina.Elementi) {
        const XmlNode e = sezione.NewChild(QStringLiteral("Opaco"));
        // The test comes after the element has been created, so a placeholder record still leaves
        // an empty "Opaco" and the records after it keep their position in the sequence.
        if (ElencoElementi::Segnaposto(d, &DatiOpaco::Descrizione, PaginaInvolucroOpaco::AzzeraRecord))
            continue;
        e.NewChild(QStringLiteral("Riscaldamento"), TestoBooleano(d.Riscaldamento));
        e.NewChild(QStringLiteral("Raffrescamento"), TestoBooleano(d.Raffrescamento));
        ScriviScelta(e, kOrigine, d.Origine_Dei_Dati, ModuloB::ListaOriginiTrasmittanzaOpachi());
        // Written whatever the origin of the data, though LeggiOpachi takes it back only for
        // origin index 2.
        e.NewChild(QStringLiteral("Codice_Struttura"), d.Codice_Struttura);
        e.NewChild(kDescrizione, d.Descrizione);
        e.NewChild(QStringLiteral("Superficie"), TestoNumero(d.Superficie));
        ScriviScelta(e, QStringLiteral("Esposizione"), d.Esposizione, ModuloB::ListaEsposizioni());
        const XmlNode tt = e.NewChild(kTrasmittanza);
        // The list of prospects depends on the exposure, and the thickness list further down on
        // both exposure and prospect. The reader must rebuild these same lists from the same
        // fields, or an index would be matched against other entries.
        ScriviScelta(tt, QStringLiteral("Prospetto_Selezionato"), d.Prospetto_Selezionato,
                     PaginaInvolucroOpaco::SetArraySelezionaProspetto(d.Esposizione));
        ScriviScelta(tt, QStringLiteral("Tipo_Copertura"), d.Tipo_Copertura, ModuloB::ListaTipiCopertura());
        ScriviScelta(tt, QStringLiteral("Zona_Climatica"), d.Zona_Climatica, ModuloB::ListaGruppiZoneClimatiche());
        ScriviScelta(tt, QStringLiteral("Anno_Di_Costruzione"), d.Anno_Di_Costruzione, ModuloB::ListaAnniCostruzione());
        ScriviScelta(tt, QStringLiteral("Tipo_Struttura"), d.Tipo_Struttura, ModuloB::ListaTipiStruttura());
        ScriviScelta(tt, QStringLiteral("Tipo_Chiusura_Verticale"), d.Tipo_Chiusura_Verticale,
                     ModuloB::ListaTipiChiusuraVerticale());
        ScriviScelta(tt, QStringLiteral("Spessore"), d.Spessore,
                     PaginaInvolucroOpaco::SetArraySpessoreChiusuraVerticale(d.Esposizione, d.Prospetto_Selezionato));
        ScriviScelta(tt, QStringLiteral("Tipologia"), d.Tipologia, ModuloB::ListaTipologieCassonetto());
        tt.NewChild(QStringLiteral("Valore"), TestoFormato(d.Trasmittanza_Termica, "0.000"));
        const XmlNode mpt = e.NewChild(QStringLiteral("Maggiorazione_Ponti_Termici"));
        const QStringList& maggiorazioni = ModuloB::ListaMaggiorazioniPontiTermici();
        // The index may be negative when nothing is chosen, and at() requires one inside the list,
        // so the range is checked first. Out of range, the block is still written, with code 0, an
        // empty description and figure "0".
        const bool valida = d.Maggiorazione_Ponti_Termici >= 0 && d.Maggiorazione_Ponti_Termici < maggiorazioni.size();
        QString descrizione;
        QString figura = QStringLiteral("0");
        if (valida)
            DividiMaggiorazione(maggiorazioni.at(d.Maggiorazione_Ponti_Termici), descrizione, figura);
        // Stored codes count from one and 0 means no choice: index 2 is written as 3, index -1 as
        // 0. The record holds only the index, so description and figure are derived again from the
        // list at each save.
        mpt.NewChild(kCodice, QString::number(valida ? d.Maggiorazione_Ponti_Termici + 1 : 0));
        mpt.NewChild(kDescrizione, descrizione);
        mpt.NewChild(QStringLiteral("Maggiorazione"), figura);
        e.NewChild(QStringLiteral("Fattore_assorbimento_solare"), TestoNumero(d.Fattore_assorbimento_solare));
        ScriviOstruzioniAggetti(e, d.Ostruzioni_Distanza, d.Ostruzioni_Altezza, d.Ostruzioni_Angolo, d.Orizzontale_Distanza,
                                d.Orizzontale_Profondita, d.Orizzontale_Angolo, d.Verticale_Distanza,
                                d.Verticale_Profondita, d.Verticale_Angolo);
        e.NewChild(QStringLiteral("Fr"), TestoNumero(d.Fr));
        // This value and the two after it are fixed texts, the same for each element; they come
        // from no field of the record and LeggiOpachi does not read them.
        e.NewChild(QStringLiteral("Rse"), QStringLiteral("0.04"));
        e.NewChild(QStringLiteral("hr"), QStringLiteral("4.5"));
        e.NewChild(QStringLiteral("Dter"), QStringLiteral("11"));
        e.NewChild(QStringLiteral("Asol"), TestoNumero(d.Asol));
    }
}

// Fills the page from the first "Opachi" found below the zone. Without that section it returns
// before LeggiElenco gets the reset callback, so the page keeps its earlier content.
bool LeggiOpachi(const XmlNode& zona, PaginaInvolucroOpaco& pagina, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Opachi"));
    const XmlNode sezione = zona.SearchForTag(XmlNode(), QStringLiteral("Opachi"));
    if (!sezione)
        return esito.Concludi(messaggio);
    // LeggiElenco receives the means to reset the page, to blank the element at a position and to
    // fill it from its node. The fill step writes straight into the page, so whatever was read
    // before a problem stays there.
    LeggiElenco(
        sezione, QStringLiteral("Opaco"), [&] { pagina.ResetForm(); }, [&](int n) { pagina.AzzeraElemento(n); },
        [&](const XmlNode& e, int n) {
            // The subscript is not range checked, so this relies on LeggiElenco passing only
            // positions that exist in Elementi.
            DatiOpaco& d = pagina.Elementi[static_cast<std::size_t>(n)];
            const auto numero = [&](const char* tag) { return LeggiSingolo(e, Testo(tag), esito, Testo(tag)); };
            LeggiStagioni(e, d.Riscaldamento, d.Raffrescamento, esito);
            d.Origine_Dei_Dati = IndiceSotto(e, kOrigine, ModuloB::ListaOriginiTrasmittanzaOpachi(), esito);
            // The structure code is taken only for origin index 2. For other origins the stored
            // code is ignored and the field keeps the value it had before the fill.
            if (d.Origine_Dei_Dati == 2)
                d.Codice_Struttura = e.GetChildContent(QStringLiteral("Codice_Struttura"));
            d.Descrizione = e.GetChildContent(kDescrizione);
            d.Superficie = numero("Superficie");
            // Must be read before the transmittance block, whose list of prospects is chosen from
            // this index.
            d.Esposizione = IndiceSotto(e, QStringLiteral("Esposizione"), ModuloB::ListaEsposizioni(), esito);
            const XmlNode tt = e.SearchForTag(XmlNode(), kTrasmittanza);
            if (tt) {
                const auto scelta = [&](const char* tag, const QStringList& lista) {
                    return IndiceSotto(tt, Testo(tag), lista, esito);
                };
                // Has to precede "Spessore": the thickness list is selected from the exposure and
                // this prospect. Read in another order, the thickness would be looked up in the
                // list of whatever values the record held before.
                d.Prospetto_Selezionato = scelta("Prospetto_Selezionato",
                                                 PaginaInvolucroOpaco::SetArraySelezionaProspetto(d.Esposizione));
                d.Tipo_Copertura = scelta("Tipo_Copertura", ModuloB::ListaTipiCopertura());
                d.Zona_Climatica = scelta("Zona_Climatica", ModuloB::ListaGruppiZoneClimatiche());
                d.Anno_Di_Costruzione = scelta("Anno_Di_Costruzione", ModuloB::ListaAnniCostruzione());
                d.Tipo_Struttura = scelta("Tipo_Struttura", ModuloB::ListaTipiStruttura());
                d.Tipo_Chiusura_Verticale = scelta("Tipo_Chiusura_Verticale", ModuloB::ListaTipiChiusuraVerticale());
                d.Spessore = scelta("Spessore", PaginaInvolucroOpaco::SetArraySpessoreChiusuraVerticale(
                                                    d.Esposizione, d.Prospetto_Selezionato));
                d.Tipologia = scelta("Tipologia", ModuloB::ListaTipologieCassonetto());
                // The outcome gets the name of the enclosing block, because "Valore" alone would
                // not tell which quantity is concerned.
                d.Trasmittanza_Termica = LeggiSingolo(tt, QStringLiteral("Valore"), esito, kTrasmittanza);
            } else {
                // A missing transmittance block is reported but does not stop the element: its
                // choices and value stay as they were and the remaining fields are still read.
                esito.Segnala(QStringLiteral("manca \"%1\"").arg(kTrasmittanza));
            }
            d.Maggiorazione_Ponti_Termici = IndiceSotto(e, QStringLiteral("Maggiorazione_Ponti_Termici"),
                                                        ModuloB::ListaMaggiorazioniPontiTermici(), esito);
            d.Fattore_assorbimento_solare = numero("Fattore_assorbimento_solare");
            LeggiOstruzioniAggetti(e, d.Ostruzioni_Distanza, d.Ostruzioni_Altezza, d.Ostruzioni_Angolo,
                                   d.Orizzontale_Distanza, d.Orizzontale_Profondita, d.Orizzontale_Angolo,
                                   d.Verticale_Distanza, d.Verticale_Profondita, d.Verticale_Angolo, esito);
            // This and "Asol" are loaded as stored; nothing here recomputes them from the
            // obstruction and overhang values just read.
            d.Fr = numero("Fr");
            d.Asol = numero("Asol");
        },
        esito);
    return esito.Concludi(messaggio);
}

// --- Pavimenti -------------------------------------------------------------------

void ScriviPavimenti(const XmlNode& involucro, const PaginaPavimenti& pagina)
{
    const XmlNode sezione = involucro.NewChild(QStringLiteral("Pavimenti"));
    for (const DatiPavimento& d : pagina.Elementi) {
        const XmlNode e = sezione.NewChild(QStringLiteral("Pavimento"));
        if (ElencoElementi::Segnaposto(d, &DatiPavimento::Descrizione, PaginaPavimenti::AzzeraRecord))
            continue;
        e.NewChild(QStringLiteral("Riscaldamento"), TestoBooleano(d.Riscaldamento));
        e.NewChild(QStringLiteral("Raffrescamento"), TestoBooleano(d.Raffrescamento));
        ScriviScelta(e, kOrigine, d.OrigineTrasmittanza, ModuloB::ListaOriginiTrasmittanzaPavimenti());
        e.NewChild(QStringLiteral("Codice_Struttura"), d.CodiceStruttura);
        e.NewChild(kDescrizione, d.Descrizione);
        e.NewChild(QStringLiteral("Superficie"), TestoNumero(d.Superficie));
        const XmlNode tt = e.NewChild(kTrasmittanza);
        ScriviScelta(tt, QStringLiteral("Prospetto_Selezionato"), d.ProspettoSelezionato, ModuloB::ListaProspettiPavimenti());
        ScriviScelta(tt, QStringLiteral("Spessore_Solaio"), d.SpessoreSolaio, ModuloB::ListaSpessoriSolai());
        ScriviScelta(tt, QStringLiteral("Tipo_Solaio"), d.TipoSolaio, ModuloB::ListaTipiSolaio());
        ScriviScelta(tt, QStringLiteral("Zona_Climatica"), d.ZonaClimatica, ModuloB::ListaGruppiZoneClimatiche());
        ScriviScelta(tt, QStringLiteral("Anno_Di_Costruzione"), d.AnnoDiCostruzione, ModuloB::ListaAnniCostruzione());
        tt.NewChild(QStringLiteral("Valore"), TestoFormato(d.Trasmittanza, "0.000"));
        ScriviScelta(e, QStringLiteral("Ambiente_confinante"), d.AmbienteConfinante,
                     ModuloB::ListaAmbientiConfinantiPavimenti());
        e.NewChild(QStringLiteral("Btrg"), TestoNumero(d.Btrg));
        e.NewChild(QStringLiteral("Hg"), TestoNumero(d.Hg));
    }
}

// Works like LeggiOpachi, including the untouched page when the section is missing. The lists here
// are fixed, not selected from other fields, so the choices do not depend on one another's reading
// order.
bool LeggiPavimenti(const XmlNode& zona, PaginaPavimenti& pagina, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Pavimenti"));
    const XmlNode sezione = zona.SearchForTag(XmlNode(), QStringLiteral("Pavimenti"));
    if (!sezione)
        return esito.Concludi(messaggio);
    LeggiElenco(
        sezione, QStringLiteral("Pavimento"), [&] { pagina.ResetForm(); }, [&](int n) { pagina.AzzeraElemento(n); },
        [&](const XmlNode& e, int n) {
            DatiPavimento& d = pagina.Elementi[static_cast<std::size_t>(n)];
            const auto numero = [&](const char* tag) { return LeggiSingolo(e, Testo(tag), esito, Testo(tag)); };
            LeggiStagioni(e, d.Riscaldamento, d.Raffrescamento, esito);
            d.OrigineTrasmittanza = IndiceSotto(e, kOrigine, ModuloB::ListaOriginiTrasmittanzaPavimenti(), esito);
            // For floors the origin that carries a structure code has index 3, not 2 as for opaque
            // elements and thermal capacity, because floors use a list of origins of their own. A
            // change to that list has to be matched here.
            if (d.OrigineTrasmittanza == 3)
                d.CodiceStruttura = e.GetChildContent(QStringLiteral("Codice_Struttura"));
            d.Descrizione = e.GetChildContent(kDescrizione);
            d.Superficie = numero("Superficie");
            const XmlNode tt = e.SearchForTag(XmlNode(), kTrasmittanza);
            if (tt) {
                const auto scelta = [&](const char* tag, const QStringList& lista) {
                    return IndiceSotto(tt, Testo(tag), lista, esito);
                };
                d.ProspettoSelezionato = scelta("Prospetto_Selezionato", ModuloB::ListaProspettiPavimenti());
                d.SpessoreSolaio = scelta("Spessore_Solaio", ModuloB::ListaSpessoriSolai());
                d.TipoSolaio = scelta("Tipo_Solaio", ModuloB::ListaTipiSolaio());
                d.ZonaClimatica = scelta("Zona_Climatica", ModuloB::ListaGruppiZoneClimatiche());
                d.AnnoDiCostruzione = scelta("Anno_Di_Costruzione", ModuloB::ListaAnniCostruzione());
                d.Trasmittanza = LeggiSingolo(tt, QStringLiteral("Valore"), esito, kTrasmittanza);
            } else {
                // As for opaque elements, the absence is reported and reading continues with the
                // adjoining environment and the two figures below.
                esito.Segnala(QStringLiteral("manca \"%1\"").arg(kTrasmittanza));
            }
            d.AmbienteConfinante = IndiceSotto(e, QStringLiteral("Ambiente_confinante"),
                                               ModuloB::ListaAmbientiConfinantiPavimenti(), esito);
            d.Btrg = numero("Btrg");
            d.Hg = numero("Hg");
        },
        esito);
    return esito.Concludi(messaggio);
}

// --- Capacita_Termica --------------------------------------------------------------

namespace {

// Picks the external wall list that goes with the plaster. Index 0 selects the gypsum list; any
// other value, including a negative "no choice", selects the mortar list. Writer and reader both
// go through here so that an index means the same wall on either side.
const QStringList& ParetiDellIntonaco(int intonaco)
{
    return intonaco == 0 ? ModuloB::ListaParetiEsterneGesso() : ModuloB::ListaParetiEsterneMalta();
}

} // namespace

// Writes the thermal capacity elements, with placeholders kept as empty elements. The construction
// features count only for origin index 0; for the other origins their tags are still written, but
// with no choice.
void ScriviCapacitaTermica(const XmlNode& involucro, const PaginaCapacitaTermica& pagina)
{
    const XmlNode sezione = involucro.NewChild(QStringLiteral("Capacita_Termica"));
    for (const DatiCapacitaTermica& d : pagina.Elementi) {
        const XmlNode e = sezione.NewChild(QStringLiteral("Elemento"));
        if (ElencoElementi::Segnaposto(d, &DatiCapacitaTermica::Descrizione, PaginaCapacitaTermica::AzzeraRecord))
            continue;
        e.NewChild(QStringLiteral("Riscaldamento"), TestoBooleano(d.Riscaldamento));
        e.NewChild(QStringLiteral("Raffrescamento"), TestoBooleano(d.Raffrescamento));
        ScriviScelta(e, kOrigine, d.Origine_Dei_Dati, ModuloB::ListaOriginiCapacitaTermica());
        e.NewChild(QStringLiteral("Codice_Struttura"), d.Codice_Struttura);
        e.NewChild(kDescrizione, d.Descrizione);
        e.NewChild(QStringLiteral("Superficie"), TestoNumero(d.Superficie));
        ScriviScelta(e, QStringLiteral("Lato"), d.Lato, ModuloB::ListaLati());
        const XmlNode cc = e.NewChild(QStringLiteral("Caratteristiche_Costruttive"));
        // With another origin the lambda below replaces each index by -1, so choices left in the
        // record from an earlier origin are not saved.
        const bool prospetto = d.Origine_Dei_Dati == 0;
        const auto scelta = [&](const char* tag, int indice, const QStringList& lista) {
            ScriviScelta(cc, Testo(tag), prospetto ? indice : -1, lista);
        };
        scelta("Intonaco", d.Intonaco, ModuloB::ListaIntonaci());
        scelta("Isolamento", d.Isolamento, ModuloB::ListaIsolamenti());
        // With insulation index 0 the wall is not picked from the plaster lists but has the single
        // entry "Qualsiasi". Its code is worked out by hand: index 0 gives 1 and a negative index
        // gives 0. The reader mirrors this by accepting one entry.
        if (prospetto && d.Isolamento == 0)
            ScriviSceltaTesto(cc, QStringLiteral("Pareti_Esterne"), d.Pareti_Esterne < 0 ? 0 : d.Pareti_Esterne + 1,
                              QStringLiteral("Qualsiasi"));
        else
            scelta("Pareti_Esterne", d.Pareti_Esterne, ParetiDellIntonaco(d.Intonaco));
        scelta("Pavimento", d.Pavimento, ModuloB::ListaRivestimentiPavimento());
        scelta("Numero_Piani", d.Numero_Piani, ModuloB::ListaNumeroPianiCapacita());
        e.NewChild(QStringLiteral("Capacita"), TestoNumero(d.Capacita));
    }
}

// Follows the pattern of the other two readers, but a missing block of construction features is
// passed over without a report and leaves its five fields as they were.
bool LeggiCapacitaTermica(const XmlNode& zona, PaginaCapacitaTermica& pagina, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Capacita_Termica"));
    const XmlNode sezione = zona.SearchForTag(XmlNode(), QStringLiteral("Capacita_Termica"));
    if (!sezione)
        return esito.Concludi(messaggio);
    LeggiElenco(
        sezione, QStringLiteral("Elemento"), [&] { pagina.ResetForm(); }, [&](int n) { pagina.AzzeraElemento(n); },
        [&](const XmlNode& e, int n) {
            DatiCapacitaTermica& d = pagina.Elementi[static_cast<std::size_t>(n)];
            LeggiStagioni(e, d.Riscaldamento, d.Raffrescamento, esito);
            d.Origine_Dei_Dati = IndiceSotto(e, kOrigine, ModuloB::ListaOriginiCapacitaTermica(), esito);
            // Structure code and side belong only to origin index 2. The writer stores both for
            // each origin, so for the others they are present in the document but not loaded.
            if (d.Origine_Dei_Dati == 2) {
                d.Codice_Struttura = e.GetChildContent(QStringLiteral("Codice_Struttura"));
                d.Lato = IndiceSotto(e, QStringLiteral("Lato"), ModuloB::ListaLati(), esito);
            }
            d.Descrizione = e.GetChildContent(kDescrizione);
            d.Superficie = LeggiSingolo(e, QStringLiteral("Superficie"), esito, QStringLiteral("Superficie"));
            const XmlNode cc = e.SearchForTag(XmlNode(), QStringLiteral("Caratteristiche_Costruttive"));
            if (cc) {
                // A missing code reads as no choice here.
                const auto codice = [&](const char* tag, int voci) {
                    return IndiceDaCodice(LeggiContenuto(cc, Testo(tag), kCodice), voci, esito, Testo(tag));
                };
                const auto voce = [&](const char* tag, const QStringList& voci) {
                    return LeggiIndiceScelta(cc.GetChildWithTag(Testo(tag)), voci, esito, Testo(tag));
                };
                // Plaster and insulation must both be known before the wall is read: insulation
                // decides whether the wall has one entry or a full list, and plaster decides which
                // list.
                d.Intonaco = voce("Intonaco", ModuloB::ListaIntonaci());
                d.Isolamento = voce("Isolamento", ModuloB::ListaIsolamenti());
                // With insulation index 0 only the code is read, against a count of one entry,
                // since "Qualsiasi" is in neither plaster list. Code 1, written for index 0, thus
                // comes back as index 0.
                d.Pareti_Esterne = d.Isolamento == 0 ? codice("Pareti_Esterne", 1)
                                                     : voce("Pareti_Esterne", ParetiDellIntonaco(d.Intonaco));
                d.Pavimento = voce("Pavimento", ModuloB::ListaRivestimentiPavimento());
                d.Numero_Piani = voce("Numero_Piani", ModuloB::ListaNumeroPianiCapacita());
            }
            d.Capacita = LeggiSingolo(e, QStringLiteral("Capacita"), esito, QStringLiteral("Capacita"));
        },
        esito);
    return esito.Concludi(messaggio);
}

} // namespace Involucro

// --- Dispatchers -------------------------------------------------------------------

namespace SystemInfo {

// Creates the block and appends the seven sections in a fixed order. All seven are written whether
// or not the zone is climatised; LeggiInvolucro is where that distinction is made.
void ScriviInvolucro(const XmlNode& zona, const StatoZona& stato)
{
    const XmlNode involucro = zona.NewChild(QStringLiteral("Involucro"));
    Involucro::ScriviOpachi(involucro, stato.InvolucroOpaco);
    Involucro::ScriviTrasparenti(involucro, stato.InvolucroTrasparente);
    ScriviPontiTermici(involucro, stato.PontiTermici);
    Involucro::ScriviAmbientiNonClimatizzati(involucro, stato.AmbientiNonClimatizzati);
    Involucro::ScriviEdificiAdiacenti(involucro, stato.EdificiAdiacenti);
    Involucro::ScriviPavimenti(involucro, stato.Pavimenti);
    Involucro::ScriviCapacitaTermica(involucro, stato.CapacitaTermica);
}

// Loads all the envelope pages of a zone. A failing section does not stop the others: the result
// is false if at least one failed, and the pages read by then stay filled.
bool LeggiInvolucro(const XmlNode& zona, StatoZona& stato, QString* messaggio)
{
    // Only the exact text "False" marks the zone as not climatised. Any other content, an empty
    // one or "false" in lower case included, leads to the full reading.
    const bool climatizzata =
        LeggiContenuto(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Zona_Climatizzata")) != QLatin1String("False");
    QStringList messaggi;
    bool riuscita = true;
    // Takes the text by reference on purpose: the reader's call is an argument of the same
    // expression, and a copy of the text could be made before that call had filled it. Here it is
    // looked at only once the reader has returned.
    const auto esegui = [&](bool esito, const QString& testo) {
        if (!esito) {
            riuscita = false;
            messaggi << testo;
        }
    };
    // One buffer serves all the readers in turn. Its content is copied only after a failure, so
    // text left by an earlier section is not reported for one that succeeds.
    QString m;
    esegui(Involucro::LeggiOpachi(zona, stato.InvolucroOpaco, &m), m);
    esegui(Involucro::LeggiTrasparenti(zona, stato.InvolucroTrasparente, &m), m);
    esegui(LeggiPontiTermici(zona, stato.PontiTermici, &m), m);
    esegui(Involucro::LeggiPavimenti(zona, stato.Pavimenti, &m), m);
    if (climatizzata) {
        esegui(Involucro::LeggiAmbientiNonClimatizzati(zona, stato.AmbientiNonClimatizzati, &m), m);
        esegui(Involucro::LeggiEdificiAdiacenti(zona, stato.EdificiAdiacenti, &m), m);
        esegui(Involucro::LeggiCapacitaTermica(zona, stato.CapacitaTermica, &m), m);
    } else {
        // These three sections are not loaded for a zone that is not climatised, even if the
        // document has them. Resetting the pages keeps data from a previously loaded zone from
        // remaining in the state.
        stato.AmbientiNonClimatizzati.ResetForm();
        stato.EdificiAdiacenti.ResetForm();
        stato.CapacitaTermica.ResetForm();
    }
    // The caller may pass null. Otherwise the text is overwritten in any case: one message per
    // line for the failed sections, and an empty string when all succeeded.
    if (messaggio)
        *messaggio = messaggi.join(u'\n');
    return riuscita;
}

} // namespace SystemInfo
