/*
 * Fills three envelope pages of the current zone from the sibling's database: unheated spaces,
 * adjacent spaces and ground floors, in that order. Each stage resets its page, runs a query bound
 * to the plant and the zone, turns the rows into records, applies the page's own checks and
 * appends what passes. The first two share the surfaces that face another room: a lookup of that
 * room's plant decides which of them takes the line. The floor stage also creates a calculated
 * component in the project for each accepted line, so the project's components, the material
 * archives and the climate data have to be in place before it runs. A false return stops the
 * import with a message, while a record the page would refuse is left out with a notice in
 * stato.Avvisi.
 */
#include "import/fasi_locali_velatrix.h"

#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "components/campi_pavimento.h"
#include "components/componente_editor.h"
#include "components/elemento_struttura.h"
#include "components/elenco_strutture.h"
#include "document/pagine/pagina_ambienti_non_climatizzati.h"
#include "document/pagine/pagina_dati_climatici.h"
#include "document/pagine/pagina_pavimenti.h"
#include "document/progetto.h"
#include "engine/envelope/formule_involucro.h"
#include "import/database_sibling.h"
#include "import/fasi_comuni_velatrix.h"
#include "import/importazione_velatrix.h"
#include "xml/percorsi_xml.h"

#include <cmath>

using namespace mImportaVelatrix::fasi;

namespace {

// The limit is inclusive: a code of 20 characters is stored, one of 21 is left out with a notice.
constexpr int LunghezzaMassimaCodice = 20;
using C = CampoPavimento;

// Reads the named columns of a row as numbers; the first that is no number
// is named in *errata.
bool Numeri(const RigaSibling& r, std::initializer_list<std::pair<const char*, double*>> colonne, QString* errata)
{
    // Stops at the first bad column. Targets before it have already been written, so on false the
    // caller must drop the whole set of values and not use a part of it.
    for (const auto& [nome, valore] : colonne) {
        bool ok = true;
        *valore = Valore(r, QString::fromLatin1(nome), &ok);
        if (!ok) {
            *errata = QString::fromLatin1(nome);
            return false;
        }
    }
    return true;
}

// A value shown by a box and read back by its page: the text of the format in
// the locale, then its number.
float ComeMostrato(double valore, const char* formato)
{
    // Rounds to what the user would see: 0.2857 with "0.000" gives 0.286, and 0.0004 gives 0.
    // Writing and reading share the locale, so the decimal separator survives the round trip.
    return float(mGlobalFunctions::LeggiNumeroLocale(mGlobal::FormattaNumeroLocale(valore, formato)));
}

// The dividing-element grid's own check on save: a row with an area needs a
// U and the other way round, and one complete row at least. Empty when the
// page takes the elements, else why it refuses them.
QString VerificaDivisori(const ElencoDivisori& divisori)
{
    // Rows with both values at zero are unused grid rows and pass without counting. The first
    // fault found is the one reported, which is why callers get one reason and not a list.
    bool completa = false;
    for (const ElementoDivisorio& e : divisori) {
        // Example: 12 of area with U 0 is refused here, because its loss would count as nothing.
        // The comparison with exactly zero works because an untouched value is stored as 0.
        if (e.Superficie > 0.0f && e.Trasmittanza == 0.0f)
            return QStringLiteral("elemento divisorio %1 senza trasmittanza").arg(e.Descrizione);
        // The mirror case: a U of 0.8 without an area is refused too, so a half-filled row cannot
        // hide behind another complete one.
        if (e.Trasmittanza > 0.0f && e.Superficie == 0.0f)
            return QStringLiteral("elemento divisorio %1 senza superficie").arg(e.Descrizione);
        if (e.Superficie > 0.0f && e.Trasmittanza > 0.0f)
            completa = true;
    }
    return completa ? QString() : QStringLiteral("nessun elemento divisorio con superficie e trasmittanza");
}

// U, area and description of a project component for a dividing element
// toward the zone, as the page's grid reads them.
bool DatiDivisorio(const ContestoApplicazione& contesto, const QString& codice, ElementoDivisorio& e)
{
    XmlNode c;
    // The lookup and the description below use the code in capitals, while the caller keeps the
    // code as the sibling wrote it for the page.
    const QString maiuscolo = codice.toUpper();
    // On false e is left untouched. The caller takes this as a component that cannot be imported
    // and stops the import.
    if (!ModuloB::TrovaStrutturaProgetto(contesto, maiuscolo, c))
        return false;
    const auto numero = [](const QString& t) { return float(mGlobalFunctions::LeggiNumero(QStringView(t))); };
    // The type code is XML text read as a float, so it is rounded to the nearest integer before
    // being compared.
    const int tipo = int(std::lround(numero(
        mCalcolo::LeggiContenuto(c, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Codice")))));
    // Read for type 4 alone and 0 for the others, so the test on speciale == 2 below can be true
    // for type 4 only.
    const int speciale = tipo == 4 ? ModuloB::LeggiTipoSpeciale(c) : 0;
    const XmlNode d = c.GetChildWithTag(QStringLiteral("Dati_Componente"));
    // The place of U in the XML depends on the component: directly in the data for type 3, in a
    // Valore child for special type 2, under Output for the rest. A new component type needs its
    // own branch here if it stores U elsewhere.
    if (tipo == 3)
        e.Trasmittanza = numero(mCalcolo::LeggiContenuto(d, QStringLiteral("Trasmittanza_Termica")));
    else if (speciale == 2)
        e.Trasmittanza =
            numero(mCalcolo::LeggiContenuto(d, QStringLiteral("Trasmittanza_Termica"), QStringLiteral("Valore")));
    else
        e.Trasmittanza =
            numero(mCalcolo::LeggiContenuto(d, QStringLiteral("Output"), QStringLiteral("Trasmittanza_Termica")));
    // Types other than 2 and 4 keep this zero. The caller reads it as "the component has no area
    // of its own" and puts the area of the sibling's line in its place.
    e.Superficie = 0.0f;
    if (tipo == 4) {
        e.Superficie =
            numero(mCalcolo::LeggiContenuto(d, QStringLiteral("Output"), QStringLiteral("Superficie_Disperdente")));
    } else if (tipo == 2) {
        // The area of a type 2 component is the sum of three output fields, read from the node
        // that matches its frame code. With 1.2, 0.4 and 0 the area is 1.6. An unknown code leaves
        // parte empty and the area at zero, so the line's area is used.
        QString parte;
        switch (int(std::lround(numero(
            mCalcolo::LeggiContenuto(d, QStringLiteral("Tipo_Serramento"), QStringLiteral("Codice")))))) {
        case 1: parte = QStringLiteral("Serramento"); break;
        case 2: parte = QStringLiteral("Serramento_Esterno"); break;
        case 3: parte = QStringLiteral("Serramento_Interno"); break;
        default: break;
        }
        if (!parte.isEmpty())
            for (const char* tag : {"Ag", "Af", "Ap"})
                e.Superficie += numero(
                    mCalcolo::LeggiContenuto(d, QStringLiteral("Output"), parte, QString::fromLatin1(tag)));
    }
    e.Descrizione = ModuloB::LeggiDescrizioneStruttura(contesto, maiuscolo, 1);
    return true;
}

bool EsposizioneLocale(const QString& esposizione)
{
    // An exposure that reads as a positive number is the key of a neighbouring room, as "000123"
    // is. "000000" lies within the range of the queries but gives 0, so it is not looked up as a
    // room.
    return mGlobalFunctions::LeggiNumeroLocale(esposizione) > 0.0;
}

} // namespace

namespace mImportaVelatrix {

// Solves the steady balance of the space: what enters from the room, (ti - tu) * h, leaves toward
// outside as Hue * (tu - te). With ti 20, tu 10, te -5 and h 30, Hue is 10 * 30 / 15 = 20 and
// btr,x is 20 / (20 + 30) = 0.4, the same as (ti - tu) / (ti - te) = 10 / 25.
float CalcolaBtrxAmbiente(float ti, float tu, float te, float h, float* hue)
{
    float risultato = 0.0f;
    float scambio = 0.0f;
    // Without a coupling to the room both results stay 0, and a btr,x of 0 does not pass the (0,
    // 1] check of the import.
    if (h != 0.0f) {
        if (tu - te == 0.0f) {
            // The space sits at the outdoor temperature: Hue grows without bound.
            risultato = 1.0f;
        } else {
            // A space warmer than its room gives a negative exchange: ti 18, tu 20, te 0 and h 10
            // give -1, hence btr,x = -1 / 9. It is returned as it is, and the caller's range check
            // refuses it.
            scambio = (ti - tu) * h / (tu - te);
            // The sum is zero when ti equals te, since the exchange is then exactly the opposite
            // of h. The result stays 0 instead of coming from a division by zero.
            if (scambio + h != 0.0f)
                risultato = scambio / (scambio + h);
        }
    }
    // The pointer is optional: a caller that wants btr,x alone leaves it null.
    if (hue)
        *hue = scambio;
    return risultato;
}

// The return value tells whether the query worked; the answer itself is in *conImpianto, which is
// not written on failure. A room with no row in the table counts as having no plant. The text is
// not trimmed, so one made of blanks counts as a plant.
bool LocaleConImpianto(DatabaseSibling& db, const QString& chiave, bool* conImpianto)
{
    std::vector<RigaSibling> righe;
    if (!db.Esegui(QStringLiteral("SELECT impianto FROM DatGenLocale WHERE mkey=?"), {chiave}, &righe))
        return false;
    // A Null plant is not the empty text: it counts as a plant.
    *conImpianto = !righe.empty()
                   && (righe.front().IsNull(QStringLiteral("impianto"))
                       || !righe.front().Testo(QStringLiteral("impianto")).isEmpty());
    return true;
}

// The match is exact, with no trimming and no change of case. OS gives 1, VS gives 2, and
// everything else, PS included, gives 0. The number then selects the boxes to fill, the checks and
// the calculation in CreaComponentePavimento.
std::int16_t TipoPavimentoDaCodice(const QString& codice)
{
    if (codice == u"OS")
        return 1;
    if (codice == u"VS")
        return 2;
    return 0;
}

// Builds a code that is unique per line, because area and perimeter are part of the component and
// two lines of one structure need two components. Structure "P1", room "000101", positions 3 and
// 12 give "P1-000101-03-12". With a six-character room key and two-character positions, 13
// characters go to the suffix and 7 remain for the structure within the limit of 20.
QString CodiceComponentePavimento(const QString& struttura, const QString& locale, const QString& posEspo,
                                  const QString& posElem)
{
    // Padded but never cut: two surfaces 12 and 112 of one room stay apart.
    const auto numero = [](const QString& t) {
        const QString s = t.trimmed().toUpper();
        return s.size() >= 2 ? s : s.rightJustified(2, QLatin1Char('0'));
    };
    return struttura.trimmed() + u'-' + locale.trimmed() + u'-' + numero(posEspo) + u'-' + numero(posElem);
}

// --- Unheated spaces -------------------------------------------------------------------

bool ImportaAmbientiNonClimatizzati(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    PaginaAmbientiNonClimatizzati& pagina = progetto.Zona.AmbientiNonClimatizzati;
    // The page is emptied before the first query, so a stage that stops halfway leaves the rows
    // accepted up to then, not the page's former content.
    pagina.ResetForm();
    DatabaseSibling& db = *stato.ConnessioneProgetto;
    const QString zona = Zona(stato);
    const QString fase = QStringLiteral("ambienti non climatizzati della zona \"%1\"").arg(zona.trimmed());

    std::vector<RigaSibling> righe;
    if (!db.Esegui(QStringLiteral("SELECT TinvEff FROM ParametriClimatici"), {}, &righe))
        return ErroreDatabase(progetto, stato, fase);
    // An empty climate table is no error: the outdoor temperature then stays at 0. A value that is
    // there but is no number stops the import.
    double te = 0.0;
    if (!righe.empty()) {
        bool ok = true;
        te = Valore(righe.front(), QStringLiteral("TinvEff"), &ok);
        if (!ok)
            return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("TinvEff"), righe.front());
    }

    // The order by room and position matters: the grouping below compares each line with the last
    // group alone, so lines of one surface must arrive next to each other. The range on Espo is a
    // comparison of text that lets the room keys through.
    if (!db.Esegui(QStringLiteral(
                       "SELECT ISupDisp.Mkey AS Mkey, IDatGenLocale.Temp AS TempLocale, ISupDisp.Posizione AS Posizione, "
                       "ISupDispRighe.esposizione AS esposizione, ISupDispRighe.Stru AS Stru, "
                       "ISupDispRighe.TipoStru AS TipoStru, ISupDispRighe.kappa AS kappa, ISupDispRighe.AreaV AS AreaV, "
                       "ISupDisp.Temp AS TempNr "
                       "FROM IDatGenLocale INNER JOIN ((ISupDisp INNER JOIN ISupDispRighe ON "
                       "(ISupDisp.Posizione = ISupDispRighe.PosEspo) AND (ISupDisp.Espo = ISupDispRighe.esposizione) "
                       "AND (ISupDisp.Mkey = ISupDispRighe.Mkey)) INNER JOIN DatGenLocale ON "
                       "ISupDispRighe.Mkey = DatGenLocale.Mkey) ON IDatGenLocale.Mkey = DatGenLocale.Mkey "
                       "WHERE DatGenLocale.Impianto=? AND DatGenLocale.Zona=? AND (ISupDisp.Espo LIKE 'NR%' OR "
                       "(ISupDisp.Espo>='000000' AND ISupDisp.Espo<='999999')) "
                       "ORDER BY ISupDisp.Mkey, ISupDisp.Posizione, ISupDispRighe.PosElem"),
                   {stato.CodiceImpiantoRisc, zona}, &righe))
        return ErroreDatabase(progetto, stato, fase);

    // Lines toward a heated neighbouring room belong to the adjacent spaces.
    std::vector<const RigaSibling*> linee;
    for (const RigaSibling& r : righe) {
        const QString esposizione = r.Testo(QStringLiteral("esposizione"));
        if (EsposizioneLocale(esposizione)) {
            // The adjacent spaces make the same lookup and skip the opposite case, so a line
            // toward another room is taken by one of the two stages. Changing the rule in one
            // place would count such a line twice or lose it.
            bool conImpianto = false;
            if (!LocaleConImpianto(db, esposizione, &conImpianto))
                return ErroreDatabase(progetto, stato, fase);
            if (conImpianto)
                continue;
        }
        // These point into righe, which therefore must not be refilled or resized until the spaces
        // are stored. The later queries use vectors of their own for this reason.
        linee.push_back(&r);
    }

    // One surface of one room toward a space without a plant, with the lines that make it up.
    // Linee borrows rows from righe and owns nothing. TempLocale stays in double because it is
    // bound again in the query for H, where it has to equal the stored value.
    struct Ambiente
    {
        QString Mkey, Esposizione;
        double Posizione = 0, TempLocale = 0, TempNr = 0;
        std::vector<const RigaSibling*> Linee;
    };
    std::vector<Ambiente> ambienti;
    for (const RigaSibling* r : linee) {
        Ambiente a;
        QString errata;
        if (!Numeri(*r, {{"Posizione", &a.Posizione}, {"TempLocale", &a.TempLocale}, {"TempNr", &a.TempNr}}, &errata))
            return ValoreNonNumerico(progetto, stato, fase, errata, *r);
        a.Mkey = r->Testo(QStringLiteral("Mkey"));
        // The key of a space: surface position, room temperature (single), room.
        const bool nuovo = ambienti.empty() || ambienti.back().Posizione != a.Posizione
                           || float(ambienti.back().TempLocale) != float(a.TempLocale)
                           || ambienti.back().Mkey != a.Mkey;
        // The exposure is taken from the first line of the surface; later lines add just their
        // pointer, and the copy built for them is discarded.
        if (nuovo) {
            a.Esposizione = r->Testo(QStringLiteral("esposizione"));
            ambienti.push_back(a);
        }
        ambienti.back().Linee.push_back(r);
    }

    const ContestoApplicazione& contesto = progetto.Contesto();
    int salvati = 0;
    for (std::size_t n = 0; n < ambienti.size(); ++n) {
        const Ambiente& a = ambienti[n];
        DatiAmbienteNonClimatizzato d;
        PaginaAmbientiNonClimatizzati::AzzeraRecord(d);
        // The number counts the groups and not the saved rows, so it may skip: when the second
        // space is refused, the page shows 1 and 3, and the notice names number 2.
        d.Descrizione = QStringLiteral("%1 - %2").arg(n + 1).arg(a.Esposizione).trimmed();
        d.OrigineBtrx = 2;

        // Temperature of the space: its own, or that of the unheated room it is.
        double tu = a.TempNr;
        // TempNr holds for a space without a room of its own. When the exposure is a room key,
        // that room's temperature replaces it, or 0 if the room has no row.
        if (EsposizioneLocale(a.Esposizione)) {
            std::vector<RigaSibling> t;
            if (!db.Esegui(QStringLiteral("SELECT Temp FROM IDatGenLocale WHERE Mkey=?"), {a.Esposizione}, &t))
                return ErroreDatabase(progetto, stato, fase);
            tu = 0.0;
            if (!t.empty()) {
                bool ok = true;
                tu = Valore(t.front(), QStringLiteral("Temp"), &ok);
                if (!ok)
                    return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("Temp"), t.front());
            }
        }
        // H of the room toward the space: every line of that surface but the bridges.
        std::vector<RigaSibling> h;
        // The filter repeats the key of the group plus its exposure, so the sum covers the same
        // surface as the lines in Linee. Two lines with 0.8 * 10 and 1.4 * 5 give H = 15.
        if (!db.Esegui(QStringLiteral("SELECT Sum(ISupDispRighe.kappa * ISupDispRighe.AreaV) AS H "
                                      "FROM (ISupDispRighe INNER JOIN DatGenLocale ON ISupDispRighe.Mkey = DatGenLocale.Mkey) "
                                      "INNER JOIN IDatGenLocale ON DatGenLocale.Mkey = IDatGenLocale.Mkey "
                                      "WHERE ISupDispRighe.Mkey=? AND DatGenLocale.Impianto=? AND DatGenLocale.Zona=? "
                                      "AND ISupDispRighe.esposizione=? AND IDatGenLocale.Temp=? "
                                      "AND ISupDispRighe.PosEspo=? AND trim(ISupDispRighe.TipoStru)<>'PT'"),
                       {a.Mkey, stato.CodiceImpiantoRisc, zona, a.Esposizione, a.TempLocale, a.Posizione}, &h))
            return ErroreDatabase(progetto, stato, fase);
        double sommaH = 0.0;
        if (!h.empty()) {
            bool ok = true;
            sommaH = Valore(h.front(), QStringLiteral("H"), &ok);
            if (!ok)
                return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("kappa"), h.front());
        }
        // Typed as a manual btr,x: the page keeps no Hue of its own for it.
        d.Btrx = CalcolaBtrxAmbiente(float(a.TempLocale), float(tu), float(te), float(sommaH));

        // Counts the grid rows filled, not the lines read: bridges take no row, and lines beyond
        // MaxElementiDivisori are passed over. H above has no such limit, so btr,x still reflects
        // the whole surface.
        int riga = 0;
        for (const RigaSibling* r : a.Linee) {
            const QString tipo = r->Testo(QStringLiteral("TipoStru")).trimmed();
            if (riga >= MaxElementiDivisori || tipo == u"PT")
                continue;
            const QString codice = r->Testo(QStringLiteral("Stru")).trimmed();
            const QString rifiuto = QStringLiteral("Il componente ") + codice
                                    + QStringLiteral(" non può essere importato nella videata 'Ambienti non "
                                                     "climatizzati' perchè incongruente! L'importazione del progetto "
                                                     "verrà interrotta!");
            ElementoDivisorio e;
            // A component missing from the project stops the whole import, unlike the checks after
            // the loop, which leave out one space only.
            if (!DatiDivisorio(contesto, codice, e))
                return Fallisci(progetto, stato, rifiuto);
            bool ok = true;
            const float area = float(Valore(*r, QStringLiteral("AreaV"), &ok));
            if (!ok)
                return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("AreaV"), *r);
            const int giacitura = ModuloB::LeggiGiacitura(contesto, codice.toUpper());
            // For these values the element is linked to its component by code, and the component's
            // own area wins when it has one: a window of 1.6 keeps 1.6 even if the line says 2.
            // Otherwise the line's area is used.
            if (giacitura < 1 || (giacitura >= 4 && giacitura <= 6)) {
                e.CodiceStruttura = codice;
                if (!(e.Superficie > 0.0f))
                    e.Superficie = area;
            } else if (tipo.toUpper() == u"CF") {
                // With any other value only a line of type CF is accepted. It gets the line's area
                // in every case and no structure code, so the row keeps U and description as plain
                // data.
                e.Superficie = area;
            } else {
                return Fallisci(progetto, stato, rifiuto);
            }
            d.DivisoriVersoZona[std::size_t(riga++)] = e;
        }

        // The page's checks on save: the elements, then btr,x in (0, 1].
        QString motivo = VerificaDivisori(d.DivisoriVersoZona);
        // Written as a negation so that a value that is not a number is refused as well. The
        // elements are checked first, and their reason takes precedence over this one.
        if (motivo.isEmpty() && !(d.Btrx > 0.0f && d.Btrx <= 1.0f))
            motivo = QStringLiteral("fattore di correzione btr,x %1 fuori dall'intervallo (0; 1]")
                         .arg(mGlobal::TestoNumeroLocale(double(d.Btrx)));
        if (!motivo.isEmpty()) {
            stato.Avvisi << QStringLiteral("Ambienti non climatizzati della zona \"%1\": \"%2\" non importato (%3).")
                                .arg(zona.trimmed(), d.Descrizione, motivo);
            continue;
        }
        // The derived values are worked out on the local record, after its last input is set and
        // before the record is copied to the page.
        PaginaAmbientiNonClimatizzati::AggiornaDatiAmbiente(d);
        // The reset page is expected to hold one blank row, which the first accepted record fills;
        // a new row is added from the second on. Adding it first each time would leave a blank row
        // at the top.
        if (salvati++ > 0)
            pagina.AggiungiRiga();
        pagina.Elementi.back() = d;
    }
    return true;
}

// --- Adjacent spaces ---------------------------------------------------------------------

bool ImportaEdificiAdiacenti(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    PaginaEdificiAdiacenti& pagina = progetto.Zona.EdificiAdiacenti;
    pagina.ResetForm();
    DatabaseSibling& db = *stato.ConnessioneProgetto;
    const QString zona = Zona(stato);
    const QString fase = QStringLiteral("edifici adiacenti della zona \"%1\"").arg(zona.trimmed());
    std::vector<RigaSibling> righe;
    // Takes surfaces below 20 °C whose exposure is NC or a room key. The order by room,
    // temperature and exposure puts the lines of one group next to each other, as the grouping
    // below needs; position comes after them because surfaces in different positions are merged.
    if (!db.Esegui(QStringLiteral("SELECT ISupDisp.mkey AS mkey, ISupDisp.Temp AS Temp, ISupDispRighe.Stru AS Stru, "
                                  "ISupDispRighe.TipoStru AS TipoStru, ISupDispRighe.esposizione AS esposizione, "
                                  "ISupDispRighe.kappa AS kappa, ISupDispRighe.AreaV AS AreaV "
                                  "FROM (ISupDisp INNER JOIN ISupDispRighe ON (ISupDisp.Mkey = ISupDispRighe.Mkey) "
                                  "AND (ISupDisp.Espo = ISupDispRighe.esposizione) "
                                  "AND (ISupDisp.Posizione = ISupDispRighe.PosEspo)) "
                                  "INNER JOIN DatGenLocale ON ISupDispRighe.Mkey = DatGenLocale.Mkey "
                                  "WHERE ISupDisp.Temp<20 AND (ISupDispRighe.esposizione='NC' OR "
                                  "(ISupDispRighe.esposizione>='000000' AND ISupDispRighe.esposizione<='999999')) "
                                  "AND DatGenLocale.Impianto=? AND DatGenLocale.Zona=? "
                                  "ORDER BY ISupDisp.mkey, ISupDisp.Temp, ISupDispRighe.esposizione, "
                                  "ISupDisp.Posizione, ISupDispRighe.PosElem"),
                   {stato.CodiceImpiantoRisc, zona}, &righe))
        return ErroreDatabase(progetto, stato, fase);

    // All the lines of one room toward the same exposure at the same temperature, reduced to two
    // sums. The ratio of the sums gives the mean U weighted by area.
    struct Gruppo
    {
        QString Mkey, Esposizione;
        float Temp = 0;
        double SommaA = 0, SommaUA = 0;
    };
    std::vector<Gruppo> gruppi;
    for (const RigaSibling& r : righe) {
        const QString esposizione = r.Testo(QStringLiteral("esposizione"));
        // Lines toward an unheated room belong to the unheated spaces.
        if (EsposizioneLocale(esposizione)) {
            bool conImpianto = false;
            if (!LocaleConImpianto(db, esposizione, &conImpianto))
                return ErroreDatabase(progetto, stato, fase);
            // The reverse of the test in the unheated spaces: here a room without a plant is
            // skipped.
            if (!conImpianto)
                continue;
        }
        double temp = 0, kappa = 0, area = 0;
        QString errata;
        if (!Numeri(r, {{"Temp", &temp}, {"kappa", &kappa}, {"AreaV", &area}}, &errata))
            return ValoreNonNumerico(progetto, stato, fase, errata, r);
        const QString mkey = r.Testo(QStringLiteral("mkey"));
        // Both range tests are negated comparisons, so a value that is not a number fails them
        // too. They run before bridges are set apart, so a bridge with a value out of range also
        // stops the import. If both columns are wrong, kappa is the one named.
        const bool kappaErrato = !(kappa >= 0.0 && kappa <= 100.0);
        if (kappaErrato || !(area >= 0.0 && area <= 1.0e6)) {
            const QString colonna = kappaErrato ? QStringLiteral("kappa") : QStringLiteral("AreaV");
            return Fallisci(progetto, stato,
                            QStringLiteral("Importazione da Velatrix, %1, locale \"%2\": il valore di %3 nella tabella "
                                           "ISupDispRighe (\"%4\") è fuori dall'intervallo ammesso (da 0 a %5). "
                                           "L'importazione del progetto verrà interrotta!")
                                .arg(fase, mkey.trimmed(), colonna, r.Testo(colonna),
                                     kappaErrato ? QStringLiteral("100") : QStringLiteral("1000000")));
        }
        // The group is opened before the line's type is looked at. A group made of bridges alone
        // therefore exists with zero sums, and is later left out with a notice instead of
        // vanishing silently.
        if (gruppi.empty() || gruppi.back().Esposizione != esposizione || gruppi.back().Temp != float(temp)
            || gruppi.back().Mkey != mkey)
            gruppi.push_back(Gruppo{mkey, esposizione, float(temp), 0.0, 0.0});
        // Summed in double: a single-precision product of a huge U would
        // overflow and the loss toward the space would vanish.
        if (r.Testo(QStringLiteral("TipoStru")).trimmed() != u"PT") {
            // Lines of 10 at 0.5 and 30 at 0.9 give an area of 40 and a loss of 5 + 27 = 32, hence
            // a mean U of 0.8 and not the plain average of 0.7.
            gruppi.back().SommaA += area;
            gruppi.back().SommaUA += kappa * area;
        }
    }

    int salvati = 0;
    for (std::size_t n = 0; n < gruppi.size(); ++n) {
        const Gruppo& g = gruppi[n];
        DatiEdificioAdiacente d;
        PaginaEdificiAdiacenti::AzzeraRecord(d);
        d.Descrizione = QStringLiteral("%1 - %2 - %3").arg(n + 1).arg(g.Esposizione, g.Mkey).trimmed();
        // The space's temperature in every month, as the grid shows it ("0.00").
        d.TemperatureMensili.fill(ComeMostrato(g.Temp, "0.00"));
        // The whole group goes into the first grid row. The other rows stay as AzzeraRecord left
        // them.
        ElementoDivisorio& e = d.Divisori[0];
        e.Descrizione = QStringLiteral("Sommatoria elementi divisori");
        e.Superficie = float(g.SommaA);
        // Avoids 0 / 0 for a group without area. Its U then stays as reset, and VerificaDivisori
        // refuses the record.
        if (g.SommaA != 0.0)
            e.Trasmittanza = float(g.SommaUA / g.SommaA);
        // The float copies are tested as well as the sums, because a finite double can become
        // infinite when narrowed.
        if (!std::isfinite(g.SommaA) || !std::isfinite(g.SommaUA) || !std::isfinite(e.Superficie)
            || !std::isfinite(e.Trasmittanza))
            return Fallisci(progetto, stato,
                            QStringLiteral("Importazione da Velatrix, %1: l'edificio adiacente \"%2\" ha superficie o "
                                           "trasmittanza non finita (tabella ISupDispRighe, colonne kappa e AreaV). "
                                           "L'importazione del progetto verrà interrotta!")
                                .arg(fase, d.Descrizione));
        QString motivo = VerificaDivisori(d.Divisori);
        // The check uses the rounded temperature that the grid will show: -20.004 becomes -20.00
        // and passes. One month is enough, as all of them were filled with the same value.
        if (motivo.isEmpty() && !(d.TemperatureMensili[0] >= -20.0f && d.TemperatureMensili[0] < 100.0f))
            motivo = QStringLiteral("temperatura %1 °C fuori dall'intervallo").arg(mGlobal::TestoNumeroLocale(double(g.Temp)));
        if (!motivo.isEmpty()) {
            stato.Avvisi << QStringLiteral("Edifici adiacenti della zona \"%1\": \"%2\" non importato (%3).")
                                .arg(zona.trimmed(), d.Descrizione, motivo);
            continue;
        }
        PaginaEdificiAdiacenti::AggiornaDatiEdificio(d);
        // Spaces kept below 20 °C count in the heating balance only.
        d.Riscaldamento = true;
        d.Raffrescamento = false;
        // Same scheme as the unheated spaces: the row left by the reset is used first, then one
        // row is added for each further record.
        if (salvati++ > 0)
            pagina.AggiungiRiga();
        pagina.Elementi.back() = d;
    }
    return true;
}

// --- Floors -------------------------------------------------------------------------------

namespace {

// The floor component of one line, filled as the floor editor is filled by
// hand, checked, calculated and stored among the project's components. Empty
// when stored, else why not (the editor's message is in the message pane).
QString CreaComponentePavimento(Progetto& progetto, const QString& s, const QString& codice,
                                const RigaSibling& struttura, float area, float perimetro,
                                const RigaSibling& pavimento)
{
    ContestoApplicazione& contesto = progetto.Contesto();
    const auto testo = [](const RigaSibling& r, const char* colonna) {
        return r.Testo(QString::fromLatin1(colonna));
    };
    // Sibling numbers reach the boxes in the locale's form, as typed.
    const auto numero = [](const RigaSibling& r, const char* colonna) {
        return mGlobal::TestoNumeroLocale(Valore(r, QString::fromLatin1(colonna)));
    };
    // Three objects carry the work: c holds the general fields of the editor, f the floor's boxes
    // as text, and m, filled after the calculation, the results to store with them.
    ComponenteEditor c;
    c.AzzeraVideata();
    c.Codice = codice;
    c.Descrizione = testo(struttura, "descstru").trimmed();
    c.Descrizione1 = testo(struttura, "desagg").trimmed();
    c.ScegliTipoComponente(TipoStruttura::Speciale, true);
    c.TipoComponente = TipoStruttura::Speciale;
    c.TipoSpeciale = TipoStruttura::Pavimento;
    // The floor type comes from the structure's own record, not from the TipoStru of the line that
    // led here.
    c.TipoPavimento = mImportaVelatrix::TipoPavimentoDaCodice(testo(struttura, "tipo"));
    const int tipo = c.TipoPavimento;

    CampiPavimento f;
    // Area and perimeter belong to the line and not to the structure, which is why each line gets
    // a component of its own.
    f[C::AreaPav] = mGlobal::TestoNumeroLocale(area);
    f[C::PerimetroPav] = mGlobal::TestoNumeroLocale(perimetro);
    f.OrigineOR = 0;
    // The horizontal part is taken from a companion component: for structure "P1" the code is
    // "P1-OR". It is looked up among the project's components, so it must already be stored there
    // to be found.
    f[C::CodicePavimento] = s + QStringLiteral("-OR");
    const XmlNode progettoStrutture = contesto.DocStruttureProgetto;
    // The outcome is not read here. The loop over the floor's boxes checks the code again and
    // decides whether the component is refused.
    mCampiPavimento::ControllaCodiceComponente(C::CodicePavimento, f, progettoStrutture);
    const QString muro = testo(pavimento, "cpv").trimmed();
    // Without a wall code the wall is described by typed thickness and resistances; with a code,
    // its data come from a component of the project. OrigineVE records which of the two applies.
    if (muro.isEmpty()) {
        f.OrigineVE = 1;
        f[C::SpessoreMuroVE] = numero(pavimento, "wPe");
        f[C::ResParete] = numero(pavimento, "rw");
        f[C::RsiVE] = mGlobal::TestoNumeroLocale(0.0);
        f[C::RseVE] = mGlobal::TestoNumeroLocale(0.04);
    } else {
        f.OrigineVE = 0;
        f[C::CodiceMuroVe] = muro;
        mCampiPavimento::ControllaCodiceComponente(C::CodiceMuroVe, f, progettoStrutture);
    }
    const ArchiviMateriali archivi{contesto.DocMateriali, contesto.DocMaterialiUtente};
    // Each type fills only the boxes it uses; the later checks and the calculation receive the
    // same type, so the three have to agree on which boxes count.
    switch (tipo) {
    case 0: {
        const QString bordo = testo(pavimento, "sTipo");
        // The edge insulation: its material's design conductivity when the
        // code names an insulator of the archives, else the sibling's value.
        const auto isolante = [&](C codiceIso, C conduttivita, C spessore, C larghezza) {
            // The code is tried first, because its check can supply the conductivity from the
            // archives. An empty code may be accepted too, so emptiness is tested separately.
            f[spessore] = numero(pavimento, "dis");
            f[codiceIso] = testo(pavimento, "ciso").trimmed();
            if (mCampiPavimento::ControllaCodiceIsolante(codiceIso, f, archivi, nullptr)
                    != EsitoCampoPavimento::Accettato
                || f[codiceIso].isEmpty()) {
                // A refused code is cleared before the typed conductivity is set. Left in the box,
                // it would be checked again below and could refuse the whole component.
                f[codiceIso].clear();
                f[conduttivita] = numero(pavimento, "lis");
            }
            f[larghezza] = numero(pavimento, "Disb");
        };
        // The edge insulation is vertical for V and horizontal for O. With any other text neither
        // flag is set here and no insulation box is filled.
        if (bordo == u"V") {
            f.IsolanteVE = true;
            isolante(C::CodIsoVE, C::ConduttivitaIsoVE, C::SpessoreIsoVE, C::LarghezzaIsoVe);
        }
        if (bordo == u"O") {
            f.IsolanteOR = true;
            isolante(C::CodIsoOR, C::ConduttivitaIsoOR, C::SpessoreIsoOR, C::LarghezzaIsoOr);
        }
        break;
    }
    case 1:
        f[C::HPav] = numero(pavimento, "zp");
        f[C::AreaAperture] = numero(pavimento, "ea");
        f[C::CoeffVento] = numero(pavimento, "fv");
        f.OrigineTerr = 1;
        f[C::ResPavimentoTerr] = mGlobal::TestoNumeroLocale(0.0);
        f[C::RsiTerr] = mGlobal::TestoNumeroLocale(0.0);
        f[C::RseTerr] = mGlobal::TestoNumeroLocale(0.04);
        break;
    case 2:
        // The same zp column that feeds HPav for type 1 goes into a different box for type 2.
        f[C::Z] = numero(pavimento, "zp");
        // The wall is taken to run along the whole exposed perimeter, so its length equals the
        // perimeter of the line.
        f[C::LunghezzaVE] = mGlobal::TestoNumeroLocale(perimetro);
        break;
    default: break;
    }

    // The editor's whole-form check: its general fields, then the floor's boxes.
    AmbienteRegole ambiente;
    ambiente.ValidazioneInCorso = true;
    // Stops at the first refused field. A positive code has a standard message to show; otherwise
    // just the returned reason tells what happened.
    for (CampoStruttura campo : CampiDaVerificare(c, true)) {
        const EsitoRegolaStruttura e = ValidaCampoStruttura(c, campo, ambiente);
        if (e.Rifiutato) {
            if (e.Codice > 0)
                mGlobalFunctions::MostraMessaggioStandard(contesto.Messaggi(), e.Codice);
            return QStringLiteral("dati generali del componente incompleti");
        }
    }
    for (C campo : mCampiPavimento::CampiDaVerificare(tipo)) {
        // Boxes that the current choices make irrelevant are skipped, so an unused empty box does
        // not refuse the floor.
        if (!mCampiPavimento::CampoVerificato(campo, f, tipo))
            continue;
        // Three kinds of box, three checks: insulator codes against the material archives, other
        // text boxes as component codes of the project, and the rest as numbers.
        EsitoCampoPavimento esito = EsitoCampoPavimento::Accettato;
        if (campo == C::CodIsoOR || campo == C::CodIsoVE)
            esito = mCampiPavimento::ControllaCodiceIsolante(campo, f, archivi, nullptr);
        else if (!mCampiPavimento::CampoNumerico(campo))
            esito = mCampiPavimento::ControllaCodiceComponente(campo, f, progettoStrutture);
        else
            esito = mCampiPavimento::ControllaNumero(campo, float(f.Numero(campo)));
        if (esito != EsitoCampoPavimento::Accettato) {
            const QString messaggio = mCampiPavimento::TestoEsito(esito);
            contesto.Messaggi().Messaggio(messaggio, TipoMessaggio::Errore);
            return QStringLiteral("%1: %2 (\"%3\")").arg(messaggio, QString::number(int(campo)), f[campo]);
        }
    }

    // The calculation of the floor, with the ground and wind of the climate page.
    DatiCalcolo13370 dati;
    RisultatiCalcolo13370 risultati;
    QString errore;
    // The climate page of the project is an input here, so it has to be filled before the floors
    // are imported.
    if (!mCampiPavimento::CalcoloPavimenti(f, tipo, progetto.DatiClimatici, dati, risultati, &errore)) {
        if (!errore.isEmpty())
            contesto.Messaggi().Messaggio(errore, TipoMessaggio::Errore);
        // The reason must not be empty, because the caller reads an empty text as success. A
        // calculation that fails without a message therefore gets a generic one.
        return errore.isEmpty() ? QStringLiteral("calcolo del pavimento non riuscito") : errore;
    }
    ElementoMostrato m;
    m.Azzera();
    m.Risultati = mCampiPavimento::RigheRisultati(tipo, dati, risultati);
    m.AreaPavimento = f[C::AreaPav];
    m.PerimetroPavimento = f[C::PerimetroPav];
    // The boxes are first written to a scratch document, from which the children are copied one by
    // one. Area and perimeter are left out because m already carries them in fields of their own.
    const XmlNode ingressi = XmlNode::NuovoDocumento(QStringLiteral("Dati_Componente"));
    mCampiPavimento::Salvaxml(ingressi, f, tipo);
    m.InputPavimento = XmlNode::NuovoDocumento(QStringLiteral("Dati_Componente"));
    for (int i = 0; i < ingressi.GetNumChildren(); ++i) {
        const XmlNode figlio = ingressi.GetChild(i);
        if (!figlio.TagEquals(QStringLiteral("Area")) && !figlio.TagEquals(QStringLiteral("Perimetro")))
            m.InputPavimento.AddChildTree(figlio.Clone());
    }
    // Checked right before storing, so an existing component is not doubled. The refusals above
    // all return before this point, so they leave no component behind.
    if (mElencoStrutture::Trova(progettoStrutture, c.Codice)) {
        contesto.Messaggi().Messaggio(QStringLiteral("Codice componente già esistente!"), TipoMessaggio::Errore);
        return QStringLiteral("il codice %1 è già in uso").arg(c.Codice);
    }
    mElementoStruttura::Salvaxml(progettoStrutture, c, m, true, 1, c.Codice, -1);
    return {};
}

} // namespace

bool ImportaPavimenti(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    PaginaPavimenti& pagina = progetto.Zona.Pavimenti;
    pagina.ResetForm();
    DatabaseSibling& db = *stato.ConnessioneProgetto;
    const QString zona = Zona(stato);
    const QString fase = QStringLiteral("pavimenti della zona \"%1\"").arg(zona.trimmed());
    std::vector<RigaSibling> righe;
    // Selects the lines toward the ground with a floor type. There is no grouping here: one line
    // gives at most one component and one page row, in the order of room, surface and element.
    if (!db.Esegui(QStringLiteral("SELECT ISupDisp.Mkey AS Mkey, ISupDispRighe.Stru AS Stru, "
                                  "ISupDispRighe.TipoStru AS TipoStru, ISupDispRighe.AreaV AS AreaV, "
                                  "ISupDispRighe.Pd AS Pd, ISupDispRighe.PosEspo AS PosEspo, "
                                  "ISupDispRighe.PosElem AS PosElem "
                                  "FROM (ISupDisp INNER JOIN ISupDispRighe ON (ISupDispRighe.PosEspo = ISupDisp.Posizione) "
                                  "AND (ISupDisp.Mkey = ISupDispRighe.Mkey) AND (ISupDisp.Espo = ISupDispRighe.esposizione)) "
                                  "INNER JOIN DatGenLocale ON ISupDispRighe.Mkey = DatGenLocale.Mkey "
                                  "WHERE ISupDispRighe.esposizione='T' AND (ISupDispRighe.TipoStru='PS' OR "
                                  "ISupDispRighe.TipoStru='OS' OR ISupDispRighe.TipoStru='VS') "
                                  "AND DatGenLocale.Impianto=? AND DatGenLocale.Zona=? "
                                  "ORDER BY ISupDisp.Mkey, ISupDispRighe.PosEspo, ISupDispRighe.PosElem"),
                   {stato.CodiceImpiantoRisc, zona}, &righe))
        return ErroreDatabase(progetto, stato, fase);

    int salvati = 0;
    for (const RigaSibling& r : righe) {
        double area = 0, perimetro = 0;
        QString errata;
        // A column that is no number stops the import, whereas a floor that cannot be built or
        // calculated is skipped with a notice.
        if (!Numeri(r, {{"AreaV", &area}, {"Pd", &perimetro}}, &errata))
            return ValoreNonNumerico(progetto, stato, fase, errata, r);
        const QString stru = r.Testo(QStringLiteral("Stru"));
        const QString s = stru.trimmed();
        const QString mkey = r.Testo(QStringLiteral("Mkey"));
        const auto avviso = [&](const QString& motivo) {
            stato.Avvisi << QStringLiteral("Pavimenti della zona \"%1\": il pavimento %2 del locale %3 non è stato "
                                           "importato (%4).")
                                .arg(zona.trimmed(), s, mkey.trimmed(), motivo);
        };
        // Without an exposed perimeter the floor cannot be calculated.
        if (!(float(perimetro) > 0.0f)) {
            avviso(QStringLiteral("perimetro esposto nullo"));
            continue;
        }
        std::vector<RigaSibling> struttura, pavimento;
        // Both records are looked up with the trimmed structure key. One may exist without the
        // other, and the notice below tells which is missing.
        if (!db.Esegui(QStringLiteral("SELECT * FROM tStrutture WHERE trim(mkey)=?"), {s}, &struttura)
            || !db.Esegui(QStringLiteral("SELECT * FROM tpavimenti WHERE trim(mkey)=?"), {s}, &pavimento))
            return ErroreDatabase(progetto, stato, fase);
        if (struttura.empty() || pavimento.empty()) {
            avviso(struttura.empty() ? QStringLiteral("struttura assente nel progetto Velatrix")
                                     : QStringLiteral("dati del pavimento assenti nel progetto Velatrix"));
            continue;
        }
        const QString codice =
            CodiceComponentePavimento(s, mkey, r.Testo(QStringLiteral("PosEspo")), r.Testo(QStringLiteral("PosElem")));
        // The code boxes of the editor and of the floors page hold 20
        // characters: a longer code would come back cut at the next save.
        if (codice.size() > LunghezzaMassimaCodice) {
            avviso(QStringLiteral("codice componente %1 più lungo di %2 caratteri").arg(codice).arg(LunghezzaMassimaCodice));
            continue;
        }
        // Must come before the page row: the row refers to the component by its code, and its
        // values are read back from what is stored here.
        const QString motivo =
            CreaComponentePavimento(progetto, s, codice, struttura.front(), float(area), float(perimetro),
                                    pavimento.front());
        if (!motivo.isEmpty()) {
            avviso(QStringLiteral("componente %1 non creato: %2").arg(codice, motivo));
            continue;
        }
        DatiPavimento d;
        PaginaPavimenti::AzzeraRecord(d);
        d.OrigineTrasmittanza = 3;
        d.CodiceStruttura = codice;
        float u = 0.0f, superficie = 0.0f, hg = 0.0f;
        // Room and structure are the starting description. The call below receives it by reference
        // together with the three numbers, so it can replace it.
        QString descrizione = mkey + QStringLiteral(" - ") + stru;
        // From here on a notice leaves out the page row alone; the component has already been
        // stored in the project.
        if (!ModuloB::CaricaDatiPavimento(progetto.Contesto(), codice, u, superficie, hg, descrizione)) {
            avviso(QStringLiteral("componente %1 non leggibile").arg(codice));
            continue;
        }
        d.Descrizione = descrizione.trimmed();
        // U is kept at the three decimals of its box: 0.2857 becomes 0.286, and 0.0004 becomes 0
        // and is refused just below. The area is taken over without rounding.
        d.Trasmittanza = ComeMostrato(u, "0.000");
        d.Superficie = superficie;
        // The page refuses a floor whose component gives no U.
        if (d.Trasmittanza == 0.0f) {
            avviso(QStringLiteral("trasmittanza del componente %1 nulla").arg(codice));
            continue;
        }
        // Runs after U and area are set, since it completes the same record, and before the copy
        // to the page.
        PaginaPavimenti::CalcolaValoriDerivati(d, hg);
        if (salvati++ > 0)
            pagina.AggiungiRiga();
        pagina.Elementi.back() = d;
    }
    return true;
}

bool ImportaFasiLocali(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    // The chain stops at the first stage that returns false. Pages filled by the stages before it
    // keep their rows, so undoing a broken import is left to the caller.
    return ImportaAmbientiNonClimatizzati(progetto, stato) && ImportaEdificiAdiacenti(progetto, stato)
           && ImportaPavimenti(progetto, stato);
}

} // namespace mImportaVelatrix
