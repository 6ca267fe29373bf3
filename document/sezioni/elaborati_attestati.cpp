/*
 * Turns the certificate pages into XML and back, one subject at a time: the whole building, held
 * in an Impianto element, or a zone, held in a Zona under Zone and told apart by its id attribute.
 * The two page writers fill a new element from CreaElementoAttestato; the two readers find the
 * stored one with TrovaElementoAttestato, copy its leaves into the page and close an EsitoLettura
 * with Concludi. SalvaAttestato has a callback fill a separate draft and replaces the stored
 * certificate only after that succeeds. The Emilia pair has a group layout of its own, so a
 * certificate must be read by the reader that matches its writer. No state is kept between calls.
 */
#include "document/sezioni/elaborati_attestati.h"

#include "document/pagine/elaborati_attestati.h"
#include "document/pagine/impianto_liste.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/impianto_comuni.h"

#include "app/funzioni_generali.h"
#include "app/liste_opzioni.h"
#include "app/testi_numerici.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

using namespace SezioniImpianto;
using Sezioni::TestoBooleano;

namespace {

// kImpianto and kZona serve twice: as the values of the `tipo` argument and as the tags of the
// elements made for them. Changing one therefore changes both what callers must pass and what is
// found in stored documents.
const QString kImpianto = QStringLiteral("Impianto");
const QString kZona = QStringLiteral("Zona");
// The container of the Zona elements, one letter away from kZona; it is a tag only and not a value
// of `tipo`.
const QString kZone = QStringLiteral("Zone");

using CampoLetto = std::pair<const char*, QString*>;
// Leaves read with the path reader: a missing group or leaf is empty text.
void LeggiTesti(const XmlNode& padre, std::initializer_list<CampoLetto> campi)
{
    // Each target is assigned whether its leaf was found or not, so calling this on a missing
    // group wipes the fields. Callers that want to keep the page's values in that case test the
    // group first.
    for (const CampoLetto& c : campi)
        *c.second = mCalcolo::LeggiContenuto(padre, T(c.first));
}

// A person or firm: name, address, phone and e-mail.
void ScriviPersona(const XmlNode& padre, const char* tag, const QString& nome, const QString& indirizzo,
                   const QString& telefono)
{
    const XmlNode e = Contenitore(padre, tag);
    Foglia(e, "Nome", nome);
    Foglia(e, "Indirizzo", indirizzo);
    // Phone and e-mail share one leaf for these persons, whereas the owner's group (Proprieta)
    // keeps them in two, Telefono and Email.
    Foglia(e, "Telefono_Email", telefono);
}

// The mirror of ScriviPersona, with the same three leaf names. A person missing from the file
// comes back as three empty texts.
void LeggiPersona(const XmlNode& padre, const char* tag, QString& nome, QString& indirizzo, QString& telefono)
{
    const XmlNode e = Sotto(padre, tag);
    LeggiTesti(e, {{"Nome", &nome}, {"Indirizzo", &indirizzo}, {"Telefono_Email", &telefono}});
}

// The four leaves of a system that burns or uses a fuel. Lighting has no fuel leaf and renewables
// store the energy produced instead of the rated power, so ScriviAttestato writes those two groups
// by hand.
void ScriviImpiantoCompleto(const XmlNode& padre, const char* tag, const QString& anno, const QString& tipologia,
                            const QString& potenza, const QString& combustibile)
{
    const XmlNode e = Contenitore(padre, tag);
    Foglia(e, "Anno_Di_Installazione", anno);
    Foglia(e, "Tipologia", tipologia);
    Foglia(e, "Potenza_Nominale", potenza);
    Foglia(e, "Tipo_Combustibile", combustibile);
}

} // namespace

namespace SystemInfo {

// Makes the empty element a certificate is written into and returns it. It does not look for an
// existing one: calling it twice for the same zone on the same target gives two Zona with the same
// id, so replacing is left to SalvaAttestato.
XmlNode CreaElementoAttestato(const XmlNode& target, const QString& tipo, const QString& nomeZona)
{
    // There is one building, so its element carries no id and nomeZona is ignored.
    if (tipo == kImpianto)
        return target.NewChild(kImpianto);
    // An unknown type gives an empty node and leaves the target untouched; callers must test the
    // result before writing into it.
    if (tipo != kZona)
        return {};
    // The Zone container is shared by the zones' certificates, so it is reused when present and
    // made only for the first one.
    XmlNode zone = target.SearchForTag(XmlNode(), kZone);
    if (!zone)
        zone = target.NewChild(kZone);
    const XmlNode zona = zone.NewChild(kZona);
    zona.AddAttribute(QStringLiteral("id"), nomeZona);
    return zona;
}

// The lookup that matches CreaElementoAttestato. It returns an empty node when there is no
// Attestati, when that has no children, when the type is unknown or when no element carries the
// zone's id, and the readers take that as a certificate not yet stored.
XmlNode TrovaElementoAttestato(const XmlNode& documento, const QString& tipo, const QString& nomeZona)
{
    const XmlNode attestati = documento.SearchForTag(XmlNode(), QStringLiteral("Attestati"));
    if (!attestati || attestati.GetNumChildren() == 0)
        return {};
    if (tipo == kImpianto)
        return attestati.SearchForTag(XmlNode(), kImpianto);
    if (tipo != kZona)
        return {};
    const XmlNode zone = attestati.SearchForTag(XmlNode(), kZone);
    for (XmlNode z = zone.SearchForTag(XmlNode(), kZona); z; z = z.NextSibling()) {
        // The id must equal the zone's name exactly, so a renamed zone no longer finds its
        // certificate unless the id is changed too. With duplicate ids the first in document order
        // wins.
        if (z.GetAttrValue(QStringLiteral("id")) == nomeZona)
            return z;
    }
    return {};
}

// Writes the whole page into a new element of `target`. The leaf and group names here are the ones
// LeggiAttestato looks up, so a name changed on one side must change on the other, and files
// already saved keep the old one.
void ScriviAttestato(const XmlNode& target, const QString& tipo, const QString& nomeZona, const PaginaAttestati& p)
{
    const XmlNode e = CreaElementoAttestato(target, tipo, nomeZona);
    // An unknown type ends here with nothing written and, the function being void, no sign to the
    // caller.
    if (!e)
        return;
    const XmlNode g = Contenitore(e, "Generale");
    const XmlNode ig = Contenitore(g, "Informazioni_generali");
    // The page holds its check boxes as integers; anything other than 0 is stored as true, and
    // LeggiAttestato brings it back as exactly 1.
    Foglia(ig, "Nuova_Costruzione", TestoBooleano(p.chkNuovaCostruzione != 0));
    Foglia(ig, "Passaggio_Proprieta", TestoBooleano(p.chkPassProp != 0));
    Foglia(ig, "Riqualificazione_Energetica", TestoBooleano(p.chkRiqualif != 0));
    Foglia(ig, "Riferimenti_Catastali", p.txtRiferimentiCat);
    ScriviTesti(Contenitore(g, "Edificio"), {{"Indirizzo", &p.TxtIndirizzo},
                                             {"Tipologia_Edilizia", &p.txtTipologiaEdilizia},
                                             {"Tipologia_Costruttiva", &p.txtTipologiaCostrutt},
                                             {"Anno_Di_Costruzione", &p.txtAnno},
                                             {"Numero_Di_Appartamenti", &p.txtNumAppartamenti},
                                             {"Destinazione_Uso", &p.txtDestUso}});
    const XmlNode im = Contenitore(g, "Impianti");
    ScriviImpiantoCompleto(im, "Riscaldamento", p.txtAnnoInstRisc, p.txtTipologiaRisc, p.txtPotNomRisc, p.txtCombRisc);
    ScriviImpiantoCompleto(im, "Acqua_Calda_Sanitaria", p.txtAnnoInstAcs, p.txtTipologiaACS, p.txtPotNomACS,
                           p.txtCombACS);
    ScriviImpiantoCompleto(im, "Raffrescamento", p.txtAnnoInstRaff, p.txtTipologiaRaff, p.txtPotNomRaff, p.txtCombRaff);
    ScriviTesti(Contenitore(im, "Illuminazione"), {{"Anno_Di_Installazione", &p.txtAnnoInstIll},
                                                   {"Tipologia", &p.txtTipologiaIll},
                                                   {"Potenza_Nominale", &p.txtPotNomIll}});
    // The page's txtPotNomRinn goes to Energia_Annuale_Prodotta: for renewables that box holds the
    // yearly energy, in spite of its name.
    ScriviTesti(Contenitore(im, "Fonti_Rinnovabili"), {{"Anno_Di_Installazione", &p.txtAnnoInstRinn},
                                                       {"Tipologia", &p.txtTipologiaRinn},
                                                       {"Energia_Annuale_Prodotta", &p.txtPotNomRinn}});
    ScriviTesti(Contenitore(g, "Proprieta"), {{"Nome", &p.txtProprieta},
                                              {"Indirizzo", &p.txtIndirizzoProp},
                                              {"Telefono", &p.txtTelefonoProp},
                                              {"Email", &p.txtEMailProp}});
    const XmlNode pr = Contenitore(g, "Progettazione");
    ScriviPersona(pr, "Progettista_Architettonico", p.txtProgettistaArch, p.txtIndirizzoPArch, p.txtTelefPArch);
    ScriviPersona(pr, "Progettista_Impianti", p.txtProgettistaImp, p.txtIndirizzoPImp, p.txtTelefPImp);
    const XmlNode co = Contenitore(g, "Costruzione");
    ScriviPersona(co, "Costruttore", p.txtCostruttore, p.txtIndirizzoCost, p.txtTelefCost);
    ScriviPersona(co, "Direttore_Lavori", p.txtDirettLavori, p.txtIndirizzoDLav, p.txtTelefDLav);
    const XmlNode ra = Contenitore(g, "Raccomandazioni");
    // All five interventions are written, blank ones included, so that position is kept: with only
    // the third filled in, two blank elements precede it and it is read back into the third row.
    for (std::size_t k = 0; k < 5; ++k) {
        const XmlNode i = Contenitore(ra, "Intervento");
        Foglia(i, "Descrizione", p.txtIntervento[k]);
        Foglia(i, "Classe_A_Valle_Singolo_Intervento", p.txtPrestEn[k]);
        Foglia(i, "Tempo_Di_Ritorno", p.txtTemp[k]);
    }
    const XmlNode pe = Contenitore(ra, "Prestazione_Energetica_Raggiungibile");
    // This one figure is converted to the file's number format; LeggiAttestato converts it back to
    // the local one. The other boxes, payback times included, are stored as the text typed.
    Foglia(pe, "Prestazione_Energetica", TestoNumericoInFile(p.txtPrestEnRagg));
    Foglia(pe, "Tempo_Di_Ritorno", p.txtTempRagg);
    const XmlNode di = Contenitore(g, "Dati_Ingresso");
    // The stored code counts from 1, with 0 for no selection: list index 0 is written as 1, index
    // 2 as 3, and index -1 as 0. The entry's text goes with it. Since the code follows the order
    // of ListaTipiLavoro, inserting an entry in the middle would shift the meaning of codes
    // already saved.
    Sezioni::ScriviSceltaTesto(di, T("Tipo_Di_Lavoro"), p.cboTipoLavoro >= 0 ? p.cboTipoLavoro + 1 : 0,
                               mListe::VoceLista(ListeImpianto::ListaTipiLavoro(), p.cboTipoLavoro));
    Foglia(di, "Provenienza_E_Responsabilita", p.txtProvenienza);
    // Qualificazione and Certificazione hang from the certificate element itself, beside Generale
    // and not inside it. The Emilia layout puts groups of the same names inside Generale.
    Foglia(Contenitore(e, "Qualificazione"), "Note", p.txtAQENote);
    const XmlNode ce = Contenitore(e, "Certificazione");
    ScriviTesti(Contenitore(ce, "Informazioni_generali"),
                {{"Codice_Certificato", &p.txtACECodiceCert}, {"Validita", &p.txtACEValidita}});
    Foglia(ce, "Note", p.txtACENote);
    ScriviTesti(Contenitore(ce, "Sopralluoghi"), {{"Sopralluogo_1", &p.txtACESopralluoghi1},
                                                  {"Sopralluogo_2", &p.txtACESopralluoghi2},
                                                  {"Sopralluogo_3", &p.txtACESopralluoghi3}});
}

// Fills the page from the stored certificate. Groups read without a test empty their fields when
// absent, while those guarded by an `if` leave the page's values as they were.
bool LeggiAttestato(const XmlNode& documento, const QString& tipo, const QString& nomeZona, PaginaAttestati& p,
                    QString* messaggio)
{
    // Collects the outcome of the steps below that take it, so reading goes on past a problem and
    // the result is drawn up once, by Concludi.
    EsitoLettura esito(QStringLiteral("Attestati"));
    const XmlNode e = TrovaElementoAttestato(documento, tipo, nomeZona);
    const XmlNode g = Sotto(e, "Generale");
    // Without a certificate, or without its Generale, the function ends before touching the page,
    // so the values the page already shows survive.
    if (!g)
        return esito.Concludi(messaggio);
    const XmlNode ig = Sotto(g, "Informazioni_generali");
    p.chkNuovaCostruzione = Sezioni::LeggiBooleanoB(ig.GetChildContent(T("Nuova_Costruzione"))) ? 1 : 0;
    p.chkPassProp = Sezioni::LeggiBooleanoB(ig.GetChildContent(T("Passaggio_Proprieta"))) ? 1 : 0;
    p.chkRiqualif = Sezioni::LeggiBooleanoB(ig.GetChildContent(T("Riqualificazione_Energetica"))) ? 1 : 0;
    p.txtRiferimentiCat = mCalcolo::LeggiContenuto(ig, T("Riferimenti_Catastali"));
    // Groups fetched with Richiesto hand esito over, while optional ones go through Sotto without
    // it. In neither case does the function return early: the rest of the certificate is still
    // read.
    const XmlNode ed = Richiesto(g, "Edificio", esito);
    LeggiTesti(ed, {{"Indirizzo", &p.TxtIndirizzo},
                    {"Tipologia_Edilizia", &p.txtTipologiaEdilizia},
                    {"Tipologia_Costruttiva", &p.txtTipologiaCostrutt},
                    {"Numero_Di_Appartamenti", &p.txtNumAppartamenti},
                    {"Destinazione_Uso", &p.txtDestUso}});
    p.txtAnno = ed.GetChildContent(T("Anno_Di_Costruzione"));
    const XmlNode im = Richiesto(g, "Impianti", esito);
    // Reads one system's group. The fuel pointer also selects the layout: given, the third leaf is
    // Potenza_Nominale and the fuel is read; null, the third leaf is Energia_Annuale_Prodotta and
    // there is no fuel, which is the case of renewables.
    const auto quattro = [&](const XmlNode& gruppo, QString& anno, QString& tipologia, QString& potenza,
                             QString* combustibile) {
        LeggiTesti(gruppo, {{"Anno_Di_Installazione", &anno}, {"Tipologia", &tipologia}});
        potenza = mCalcolo::LeggiContenuto(gruppo, T(combustibile ? "Potenza_Nominale" : "Energia_Annuale_Prodotta"));
        if (combustibile)
            *combustibile = mCalcolo::LeggiContenuto(gruppo, T("Tipo_Combustibile"));
    };
    // Heating is read without testing its group, so a missing one empties its four fields; the
    // systems that follow keep the page's values when their group is absent.
    quattro(Sotto(im, "Riscaldamento"), p.txtAnnoInstRisc, p.txtTipologiaRisc, p.txtPotNomRisc, &p.txtCombRisc);
    if (const XmlNode x = Sotto(im, "Acqua_Calda_Sanitaria"))
        quattro(x, p.txtAnnoInstAcs, p.txtTipologiaACS, p.txtPotNomACS, &p.txtCombACS);
    if (const XmlNode x = Sotto(im, "Raffrescamento"))
        quattro(x, p.txtAnnoInstRaff, p.txtTipologiaRaff, p.txtPotNomRaff, &p.txtCombRaff);
    // Lighting fits neither form of the helper above: it has a rated power but no fuel, so its
    // three leaves are listed here.
    if (const XmlNode x = Sotto(im, "Illuminazione"))
        LeggiTesti(x, {{"Anno_Di_Installazione", &p.txtAnnoInstIll},
                       {"Tipologia", &p.txtTipologiaIll},
                       {"Potenza_Nominale", &p.txtPotNomIll}});
    if (const XmlNode x = Sotto(im, "Fonti_Rinnovabili"))
        quattro(x, p.txtAnnoInstRinn, p.txtTipologiaRinn, p.txtPotNomRinn, nullptr);
    if (const XmlNode x = Sotto(g, "Proprieta"))
        LeggiTesti(x, {{"Nome", &p.txtProprieta},
                       {"Indirizzo", &p.txtIndirizzoProp},
                       {"Telefono", &p.txtTelefonoProp},
                       {"Email", &p.txtEMailProp}});
    const XmlNode pr = Richiesto(g, "Progettazione", esito);
    LeggiPersona(pr, "Progettista_Architettonico", p.txtProgettistaArch, p.txtIndirizzoPArch, p.txtTelefPArch);
    LeggiPersona(pr, "Progettista_Impianti", p.txtProgettistaImp, p.txtIndirizzoPImp, p.txtTelefPImp);
    const XmlNode co = Richiesto(g, "Costruzione", esito);
    LeggiPersona(co, "Costruttore", p.txtCostruttore, p.txtIndirizzoCost, p.txtTelefCost);
    LeggiPersona(co, "Direttore_Lavori", p.txtDirettLavori, p.txtIndirizzoDLav, p.txtTelefDLav);
    const XmlNode ra = Richiesto(g, "Raccomandazioni", esito);
    // Five interventions at most, one per element; rows without an element
    // of their own are emptied rather than repeating another one's values.
    if (XmlNode i = Sotto(ra, "Intervento")) {
        for (std::size_t k = 0; k < 5; ++k) {
            // The siblings of an Intervento may include other tags, since ScriviAttestato puts
            // Prestazione_Energetica_Raggiungibile after them. The node advances only while it is
            // an Intervento: with two of them, rows 0 and 1 are filled, the node then stays put
            // and rows 2 to 4 are emptied.
            const bool presente = i && i.GetTag() == QLatin1String("Intervento");
            p.txtIntervento[k] = presente ? mCalcolo::LeggiContenuto(i, T("Descrizione")) : QString();
            p.txtPrestEn[k] = presente ? mCalcolo::LeggiContenuto(i, T("Classe_A_Valle_Singolo_Intervento")) : QString();
            p.txtTemp[k] = presente ? mCalcolo::LeggiContenuto(i, T("Tempo_Di_Ritorno")) : QString();
            if (presente)
                i = i.NextSibling();
        }
    }
    if (const XmlNode pe = Sotto(g, "Prestazione_Energetica_Raggiungibile")) {
        // A text box of the page, written empty when left empty: read back
        // empty (a figure the user did not give is not 0).
        const QString prestazione = pe.GetChildContent(T("Prestazione_Energetica"));
        // A blank never reaches LeggiDoppio, so an unfilled box adds nothing to esito. A figure
        // goes from the file's format to the local one, the reverse of what ScriviAttestato does.
        p.txtPrestEnRagg = prestazione.trimmed().isEmpty()
                               ? QString()
                               : mGlobal::TestoNumeroLocale(Sezioni::LeggiDoppio(prestazione, esito,
                                                                                 T("Prestazione_Energetica")));
        p.txtTempRagg = mCalcolo::LeggiContenuto(pe, T("Tempo_Di_Ritorno"));
    }
    if (const XmlNode di = Sotto(g, "Dati_Ingresso")) {
        // Looked up in the same list the writer takes its code and text from; the two must go on
        // sharing it.
        p.cboTipoLavoro = Scelta(di, "Tipo_Di_Lavoro", ListeImpianto::ListaTipiLavoro(), esito);
        p.txtProvenienza = mCalcolo::LeggiContenuto(di, T("Provenienza_E_Responsabilita"));
    }
    if (const XmlNode q = Sotto(e, "Qualificazione"))
        p.txtAQENote = mCalcolo::LeggiContenuto(q, T("Note"));
    if (const XmlNode c = Sotto(e, "Certificazione")) {
        const XmlNode ci = c.GetChildWithTag(T("Informazioni_generali"));
        // The group may be absent even when Certificazione is there; both fields are then emptied,
        // as are the three inspections below when Sopralluoghi is missing.
        LeggiTesti(ci, {{"Codice_Certificato", &p.txtACECodiceCert}, {"Validita", &p.txtACEValidita}});
        p.txtACENote = mCalcolo::LeggiContenuto(c, T("Note"));
        LeggiTesti(Sotto(c, "Sopralluoghi"), {{"Sopralluogo_1", &p.txtACESopralluoghi1},
                                              {"Sopralluogo_2", &p.txtACESopralluoghi2},
                                              {"Sopralluogo_3", &p.txtACESopralluoghi3}});
    }
    return esito.Concludi(messaggio);
}

// Replaces the stored certificate of the building or of one zone with a newly built one. The steps
// must keep their order: fill the draft, then remove the old element, then attach the new one.
// Returns false with docAttestati unchanged when there is no current certificate, document or
// callback, or when the callback fails.
bool SalvaAttestato(const XmlNode& docAttestati, const QString& attestatoCorrente,
                    const std::function<bool(const XmlNode&, QString*)>& riempi, QString* messaggio)
{
    // Cleared before the checks, so a false return with an empty message means a missing argument
    // or a callback that gave no reason, not a text left from an earlier call.
    if (messaggio)
        messaggio->clear();
    if (attestatoCorrente.isEmpty() || !docAttestati || !riempi)
        return false;
    // attestatoCorrente is either the fixed name for the building or, failing that, taken as a
    // zone's name and used as the id.
    const bool edificio = attestatoCorrente == QLatin1String(SoggettoEdificio);
    // Built apart, so that a failure leaves the stored certificate alone.
    const XmlNode bozza = XmlNode::NuovoDocumento(QStringLiteral("Attestati"));
    const XmlNode nuovo =
        CreaElementoAttestato(bozza, edificio ? kImpianto : kZona, edificio ? QString() : attestatoCorrente);
    // The callback receives the certificate element itself, already made and with its id set. The
    // page writers here make their own element inside their target, so passing them this one would
    // nest a second certificate in it.
    if (!riempi(nuovo, messaggio))
        return false;

    if (edificio) {
        // The old building certificate is removed first so that a single Impianto remains; the new
        // one goes in at position 0, ahead of the Zone container.
        docAttestati.RemoveChild(kImpianto);
        docAttestati.InsertChildTreeBefore(0, nuovo);
        return true;
    }
    XmlNode zone = docAttestati.GetChildWithTag(kZone);
    if (zone) {
        for (XmlNode z = zone.GetChildWithTag(kZona); z; z = z.NextSibling()) {
            // The tag is checked as well as the id because NextSibling moves over siblings of
            // whatever tag. The loop stops at the match, so it never steps on from a node just
            // taken out of the tree.
            if (z.TagEquals(kZona) && z.GetAttrValue(QStringLiteral("id")) == attestatoCorrente) {
                z.RemoveFromTree();
                break;
            }
        }
    } else {
        zone = docAttestati.NewChild(kZone);
    }
    // The new element goes in at the end, so a zone saved again moves after the others: saving A
    // in the order A, B leaves B, A. Lookup goes by id and does not depend on this order.
    zone.AddChildTree(nuovo);
    return true;
}

} // namespace SystemInfo

namespace ModuloB {

// Writes the Emilia page into a new element of `target`, with all its groups inside Generale. An
// unknown type writes nothing.
void ScriviAttestatoEmilia(const XmlNode& target, const QString& tipo, const QString& nomeZona,
                           const PaginaEmiliaRomagna& p)
{
    const XmlNode e = SystemInfo::CreaElementoAttestato(target, tipo, nomeZona);
    if (!e)
        return;
    const XmlNode g = Contenitore(e, "Generale");
    // Created without leaves; LeggiAttestatoEmilia reads nothing from it.
    Contenitore(g, "Informazioni_generali");
    ScriviTesti(Contenitore(g, "Edificio"), {{"Indirizzo", &p.TxtIndirizzo},
                                             {"Tipologia_Edilizia", &p.txtTipologiaEdilizia},
                                             {"Destinazione_Uso", &p.txtDestUso},
                                             {"Piano_Interno", &p.txtPianoInterno},
                                             {"Foglio_Particella_Sub", &p.txtFoglioParticellaSub},
                                             {"Origine_Dei_Dati", &p.txtOrigineDatiPrj}});
    const XmlNode im = Contenitore(g, "Impianti");
    ScriviTesti(Contenitore(im, "Impianti_Alimentati_Da_FER"), {{"Tipo", &p.txtTipoImpiantoFER},
                                                                {"Descrizione", &p.txtDescrizioneImpiantoFER},
                                                                {"Energia_Prodotta", &p.txtEnergiaProdottaImpiantoFER}});
    // These leaves sit directly under Impianti, next to the group for renewable sources, and the
    // reader takes them from there.
    ScriviTesti(im, {{"Bacs", &p.txtBACS},
                     {"Caratteristiche_Impianto_Raffrescamento", &p.txtCaratteristicheSistemaEstivo},
                     {"Caratteristiche_Impianto_Riscaldamento", &p.txtCaratteristicheSistemaInvernale},
                     {"Caratteristiche_Impianto_Acs", &p.txtCaratteristicheImpiantiACS},
                     {"Dispositivi_Usi_Energetici", &p.txtAltriDispositivi}});
    Foglia(Contenitore(g, "Proprieta"), "Nome", p.txtProprieta);
    Foglia(g, "Tipo_Intervento", p.txtTipoIntervento);
    const XmlNode pr = Contenitore(g, "Progettazione");
    Foglia(Contenitore(pr, "Progettista_Architettonico"), "Nome", p.txtProgettistaArch);
    Foglia(Contenitore(pr, "Progettista_Impianti"), "Nome", p.txtProgettistaImp);
    const XmlNode co = Contenitore(g, "Costruzione");
    Foglia(Contenitore(co, "Costruttore"), "Nome", p.txtCostruttore);
    Foglia(Contenitore(co, "Direttore_Lavori"), "Nome", p.txtDirettLavori);
    const XmlNode ra = Contenitore(g, "Raccomandazioni");
    // Row 0 of the grid is not data, so both the writer and the reader start from row 1.
    for (int r = 1; r < PaginaEmiliaRomagna::RigheRaccomandazioni; ++r) {
        const auto& riga = p.gridRaccomandazioni[static_cast<std::size_t>(r)];
        // A row with anything typed in it is kept, a payback time or not.
        if (std::all_of(riga.begin(), riga.end(), [](const QString& c) { return c.trimmed().isEmpty(); }))
            continue;
        // Blank rows are left out, so gaps close up on reading: rows 1 and 3 filled in come back
        // as rows 1 and 2. Spaces alone count as blank.
        const XmlNode i = Contenitore(ra, "Intervento");
        // The column order 0 to 3 is fixed by these four lines and must match the reader's; the
        // file keeps names, not positions.
        Foglia(i, "Descrizione", riga[0]);
        Foglia(i, "Tempo_Di_Ritorno", riga[1]);
        Foglia(i, "Energia_Primaria_Riscaldata", riga[2]);
        Foglia(i, "Emissioni_Co2_Risparmiate", riga[3]);
    }
    ScriviTesti(Contenitore(g, "Certificazione"),
                {{"Caratteristiche_Involucro_Edilizio", &p.txtCaratteristicheInvolucroEdilizio},
                 {"Trasmittanza_Media_Opachi", &p.txtTOp},
                 {"Trasmittanza_Media_Basamento", &p.TxtTBas},
                 {"Trasmittanza_Media_Copertura", &p.txtTCop},
                 {"Trasmittanza_Media_Infissi", &p.txtTInf}});
    const XmlNode q = Contenitore(g, "Qualificazione");
    ScriviTesti(q, {{"Data_Emissione", &p.txtDataAQE},
                    {"Temperatura_Minima_Invernale", &p.txtTempMinInv},
                    {"Temperatura_Massima_Estiva", &p.txtTempMaxEst},
                    {"Umidita_Relativa", &p.txtUmRel},
                    {"Combustibile", &p.txtcombustibile}});
    ScriviTesti(Contenitore(q, "Ventilazione"), {{"Ricambi", &p.txt6_4Nricambi},
                                                 {"Portata_Aria_Ric", &p.txt6_4portataAriaRic},
                                                 {"Portata_Aria_Rec", &p.txt6_4portataAriaRec},
                                                 {"Rendimento_Recuperatore", &p.txt6_4EtaRec}});
}

// Reads back what ScriviAttestatoEmilia writes. Without the certificate or its Generale it ends
// before changing the page.
bool LeggiAttestatoEmilia(const XmlNode& documento, const QString& tipo, const QString& nomeZona,
                          PaginaEmiliaRomagna& p, QString* messaggio)
{
    EsitoLettura esito(QStringLiteral("Attestati"));
    const XmlNode e = SystemInfo::TrovaElementoAttestato(documento, tipo, nomeZona);
    const XmlNode g = Sotto(e, "Generale");
    if (!g)
        return esito.Concludi(messaggio);
    const XmlNode ed = Sotto(g, "Edificio");
    // The envelope description is also looked for here, though ScriviAttestatoEmilia puts it under
    // Certificazione. When that group exists, the later read replaces the text taken here, even
    // with an empty one.
    LeggiTesti(ed, {{"Indirizzo", &p.TxtIndirizzo},
                    {"Tipologia_Edilizia", &p.txtTipologiaEdilizia},
                    {"Caratteristiche_Involucro_Edilizio", &p.txtCaratteristicheInvolucroEdilizio},
                    {"Destinazione_Uso", &p.txtDestUso},
                    {"Piano_Interno", &p.txtPianoInterno},
                    {"Foglio_Particella_Sub", &p.txtFoglioParticellaSub},
                    {"Origine_Dei_Dati", &p.txtOrigineDatiPrj}});
    if (const XmlNode im = Sotto(g, "Impianti")) {
        LeggiTesti(im.GetChildWithTag(T("Impianti_Alimentati_Da_FER")),
                   {{"Tipo", &p.txtTipoImpiantoFER},
                    {"Descrizione", &p.txtDescrizioneImpiantoFER},
                    {"Energia_Prodotta", &p.txtEnergiaProdottaImpiantoFER}});
        LeggiTesti(im, {{"Bacs", &p.txtBACS},
                        {"Caratteristiche_Impianto_Raffrescamento", &p.txtCaratteristicheSistemaEstivo},
                        {"Caratteristiche_Impianto_Riscaldamento", &p.txtCaratteristicheSistemaInvernale},
                        {"Caratteristiche_Impianto_Acs", &p.txtCaratteristicheImpiantiACS},
                        {"Dispositivi_Usi_Energetici", &p.txtAltriDispositivi}});
    }
    if (const XmlNode pp = Sotto(g, "Proprieta"))
        p.txtProprieta = mCalcolo::LeggiContenuto(pp, T("Nome"));
    // A leaf directly under Generale, outside the groups, as the writer puts it.
    p.txtTipoIntervento = g.GetChildContent(T("Tipo_Intervento"));
    const XmlNode pr = Richiesto(g, "Progettazione", esito);
    // For the persons this layout keeps just the name, reached in one path through the person's
    // element; a missing person gives an empty name.
    p.txtProgettistaArch = mCalcolo::LeggiContenuto(pr, T("Progettista_Architettonico"), T("Nome"));
    p.txtProgettistaImp = mCalcolo::LeggiContenuto(pr, T("Progettista_Impianti"), T("Nome"));
    const XmlNode co = Richiesto(g, "Costruzione", esito);
    p.txtCostruttore = mCalcolo::LeggiContenuto(co, T("Costruttore"), T("Nome"));
    p.txtDirettLavori = mCalcolo::LeggiContenuto(co, T("Direttore_Lavori"), T("Nome"));
    // From row 1 on; elements beyond the last data row overwrite it.
    int r = 1;
    const int ultima = PaginaEmiliaRomagna::RigheRaccomandazioni - 1;
    for (XmlNode i = mCalcolo::TrovaNodo(g, T("Raccomandazioni"), T("Intervento")); i; i = i.NextSibling()) {
        auto& riga = p.gridRaccomandazioni[static_cast<std::size_t>(r)];
        riga[0] = mCalcolo::LeggiContenuto(i, T("Descrizione"));
        riga[1] = mCalcolo::LeggiContenuto(i, T("Tempo_Di_Ritorno"));
        riga[2] = mCalcolo::LeggiContenuto(i, T("Energia_Primaria_Riscaldata"));
        riga[3] = mCalcolo::LeggiContenuto(i, T("Emissioni_Co2_Risparmiate"));
        if (r < ultima)
            ++r;
    }
    // Found inside Generale in this layout, as is Qualificazione below; LeggiAttestato looks for
    // both beside it.
    if (const XmlNode c = Sotto(g, "Certificazione"))
        LeggiTesti(c, {{"Caratteristiche_Involucro_Edilizio", &p.txtCaratteristicheInvolucroEdilizio},
                       {"Trasmittanza_Media_Opachi", &p.txtTOp},
                       {"Trasmittanza_Media_Basamento", &p.TxtTBas},
                       {"Trasmittanza_Media_Copertura", &p.txtTCop},
                       {"Trasmittanza_Media_Infissi", &p.txtTInf}});
    if (const XmlNode q = Sotto(g, "Qualificazione")) {
        LeggiTesti(q, {{"Data_Emissione", &p.txtDataAQE},
                       {"Combustibile", &p.txtcombustibile},
                       {"Temperatura_Minima_Invernale", &p.txtTempMinInv},
                       {"Temperatura_Massima_Estiva", &p.txtTempMaxEst},
                       {"Umidita_Relativa", &p.txtUmRel}});
        // Ventilation is nested one level deeper, inside Qualificazione. If only this subgroup is
        // missing, its four fields are emptied.
        LeggiTesti(q.GetChildWithTag(T("Ventilazione")), {{"Ricambi", &p.txt6_4Nricambi},
                                                          {"Portata_Aria_Ric", &p.txt6_4portataAriaRic},
                                                          {"Portata_Aria_Rec", &p.txt6_4portataAriaRec},
                                                          {"Rendimento_Recuperatore", &p.txt6_4EtaRec}});
    }
    return esito.Concludi(messaggio);
}

// Makes the certificate element and leaves its content to the callback, whose result and message
// are passed on. The element stays in `target` when the callback fails, so the caller should pass
// a document it can discard, as SalvaAttestato does with its draft.
bool ScriviAttestatoPiemonte(const XmlNode& target, const QString& tipo, const QString& nomeSoggetto,
                             const RiempiDatiSicee& riempi, QString* messaggio)
{
    const XmlNode e = SystemInfo::CreaElementoAttestato(target, tipo, nomeSoggetto);
    // An unknown type or an unset callback returns false without setting the message. The element
    // is made before this test, so with a known type and no callback an empty one is left in
    // `target`.
    if (!e || !riempi)
        return false;
    return riempi(e, tipo, nomeSoggetto, messaggio);
}

} // namespace ModuloB
