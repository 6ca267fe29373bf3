/*
 * Fills a zone's opaque and transparent envelope pages from the sibling's project. Each import
 * resets its page, runs a query that sums room lines into groups, and turns each group into one
 * page element with its shading and derived values. A group the page could not hold is blanked,
 * its element is reused for the next group, and a notice goes to stato.Avvisi. A failed query or a
 * value that is no number ends the import with false, after the shared helpers have reported it.
 * The state must already hold the project connection, the plant's code and the current zone.
 */
#include "import/fasi_involucro_velatrix.h"

#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "app/liste_zona.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/pagina_involucro_opaco.h"
#include "document/pagine/pagina_involucro_trasparente.h"
#include "document/pagine/prospetti_finestre.h"
#include "document/progetto.h"
#include "engine/envelope/formule_involucro.h"
#include "import/conversioni_velatrix.h"
#include "import/database_sibling.h"
#include "import/fasi_comuni_velatrix.h"
#include "import/importazione_velatrix.h"

#include <cmath>

using namespace mImportaVelatrix::fasi;

namespace {

// What the page's description box holds.
constexpr int LunghezzaDescrizione = 64;

// The value as the page's box shows it in a pattern, read back: what the
// page stores from a formatted box.
float Arrotondato(double valore, const char* formato)
{
    // Rounding happens before the checks on the element, so what counts is the rounded value: with
    // the pattern "0.000" a transmittance of 0.0004 becomes 0 and is treated as missing.
    return static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(mGlobal::FormattaNumero(valore, formato))));
}

QString Locale(double valore, const char* formato) { return mGlobal::FormattaNumeroLocale(valore, formato); }

// The exposure as the page's reaction leaves the sky-view factor of a
// vertical element: 0.5 in place of an empty value. Horizontal exposures get
// theirs when the element is stored.
float FattoreFormaVerticale(int esposizione, float fr)
{
    // Exposures 0 and 1 are the horizontal ones. With fr = 0, exposure 3 gives 0.5 and exposure 0
    // stays 0; a value other than 0 is kept for any exposure.
    return (esposizione == 0 || esposizione == 1 || fr != 0.0f) ? fr : 0.5f;
}

// The order must match the three groups of ValoriOmbreggiamento, since the group's index picks the
// name for the notice.
const char* const GruppiOmbreggiamento[] = {"l'ostruzione esterna", "l'aggetto orizzontale", "l'aggetto verticale"};

// The shading of a line: the first ISchermature row of its key (blanks and
// case of the key ignored). Nothing written without a key or a row; false
// when the database fails or a value is no number (the import stops).
template <typename Dati>
bool LeggiOmbreggiamento(Progetto& progetto, StatoImportazioneVelatrix& stato, const QString& fase,
                         const QString& chiave, Dati& d, QStringList& gruppiScartati)
{
    // A line without shading is normal: d keeps what it had and the result is true.
    if (chiave.trimmed().isEmpty())
        return true;
    std::vector<RigaSibling> righe;
    if (!stato.ConnessioneProgetto->Esegui(
            QStringLiteral("SELECT Distanza, Altezza, Angolo, Ao, Bo, Ho, Cv, Dv, Bv FROM ISchermature "
                           "WHERE upper(trim(Mkey))=upper(trim(?))"),
            {chiave}, &righe))
        return ErroreDatabase(progetto, stato, fase);
    if (righe.empty())
        return true;
    // The query has no ordering, so with several rows of the same key the one used is whichever
    // SQLite returns first.
    const RigaSibling& r = righe.front();
    mImportaVelatrix::DatiOmbreggiamento o;
    // Each pair ties a column name to the field of o it fills, so name and target cannot drift
    // apart. The first pair is written out in full because it gives the whole list its type. A
    // Null column counts as 0.
    for (auto [colonna, valore] :
         {std::pair{"Distanza", &o.Distanza}, {"Altezza", &o.Altezza}, {"Angolo", &o.Angolo}, {"Ao", &o.Ao},
          {"Bo", &o.Bo}, {"Ho", &o.Ho}, {"Cv", &o.Cv}, {"Dv", &o.Dv}, {"Bv", &o.Bv}}) {
        bool ok = true;
        *valore = Valore(r, QString::fromLatin1(colonna), &ok);
        if (!ok)
            return ValoreNonNumerico(progetto, stato, fase, QString::fromLatin1(colonna), r);
    }
    // Nine values in three groups of distance, height and angle: group g sits at 3g, 3g+1 and
    // 3g+2, so the horizontal overhang (g = 1) is at 3, 4 and 5.
    std::array<float, 9> v = mImportaVelatrix::ValoriOmbreggiamento(o);
    // The page refuses an element whose grid holds a negative length, a length
    // above 999 m, an angle above 90 degrees or a height without a distance:
    // such a group is left blank, the rest of the element comes in.
    for (int g = 0; g < 3; ++g) {
        const float distanza = v[std::size_t(3 * g)], altezza = v[std::size_t(3 * g + 1)],
                    angolo = v[std::size_t(3 * g + 2)];
        // Written as conditions that must hold, so a NaN fails them and its group is blanked. Both
        // 0 and 999 are accepted.
        const bool lunghezze = distanza >= 0.0f && distanza <= 999.0f && altezza >= 0.0f && altezza <= 999.0f;
        // A distance of 2 with height 0 passes, while a height of 2 with distance 0 does not. A
        // group of all zeros also passes, so absent shading raises no notice.
        if (lunghezze && angolo >= 0.0f && angolo <= 90.0f && !(distanza == 0.0f && altezza > 0.0f))
            continue;
        v[std::size_t(3 * g)] = v[std::size_t(3 * g + 1)] = v[std::size_t(3 * g + 2)] = 0.0f;
        // Only collected here: the caller tells the user once it knows that the element itself is
        // kept.
        gruppiScartati << QString::fromLatin1(GruppiOmbreggiamento[g]);
    }
    // Dati must have these nine fields; the opaque and the transparent record both do, which is
    // why one template serves the two pages.
    d.Ostruzioni_Distanza = v[0];
    d.Ostruzioni_Altezza = v[1];
    d.Ostruzioni_Angolo = v[2];
    d.Orizzontale_Distanza = v[3];
    d.Orizzontale_Profondita = v[4];
    d.Orizzontale_Angolo = v[5];
    d.Verticale_Distanza = v[6];
    d.Verticale_Profondita = v[7];
    d.Verticale_Angolo = v[8];
    return true;
}

// Adds one notice per discarded group. Call it only for an element that stays on the page, and
// while its description is still filled.
void AvvisoOmbreggiamento(StatoImportazioneVelatrix& stato, const QString& pagina, const QString& elemento,
                          const QString& chiave, const QStringList& gruppi)
{
    for (const QString& g : gruppi)
        stato.Avvisi << QStringLiteral("%1 della zona \"%2\": nell'elemento \"%3\" %4 dell'ombreggiatura \"%5\" ha "
                                       "valori non validi e non è stato importato.")
                            .arg(pagina, Zona(stato).trimmed(), elemento, g, chiave.trimmed());
}

} // namespace

namespace mImportaVelatrix {

// The external obstruction passes through with its stored angle. The two overhangs have no stored
// angle, so theirs is calculated from distance and depth.
std::array<float, 9> ValoriOmbreggiamento(const DatiOmbreggiamento& o)
{
    // Distance first, then height: the order the page reads the grid in.
    const double dh = o.Ao + o.Ho / 2.0;
    // Half of Bv is added to Cv, as half of Ho is to Ao above: Ao = 0.3 and Ho = 1.4 give a
    // distance of 0.3 + 0.7 = 1.0.
    const double dv = o.Cv + o.Bv / 2.0;
    return {float(o.Distanza),
            float(o.Altezza),
            float(o.Angolo),
            float(dh),
            float(o.Bo),
            ModuloB::CalcolaAngolo(float(dh), float(o.Bo)),
            float(dv),
            float(o.Dv),
            ModuloB::CalcolaAngolo(float(dv), float(o.Dv))};
}

float Moltiplicatore(const QString& testo)
{
    const float m = float(mGlobalFunctions::LeggiNumeroLocale(testo));
    return m >= 1.0f && m <= 1.5f ? m : 1.0f;
}

// Builds the zone's opaque elements. The transmittance comes from the project's own component,
// found by code; the sibling's U only separates the groups. A component that cannot be loaded
// stops the whole import, while a bad area or a zero transmittance only leaves that element out.
bool ImportaOpachi(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    PaginaInvolucroOpaco& pagina = progetto.Zona.InvolucroOpaco;
    // The code below counts on the page having one blank element after the reset, because the
    // first group is written into Elementi.back() without adding a row.
    pagina.ResetForm();
    // Trimmed for messages only; the query binds the code as stored, with its blanks.
    const QString zona = Zona(stato).trimmed();
    const QString fase = QStringLiteral("componenti opachi della zona \"%1\"").arg(zona);
    const QString titolo = QStringLiteral("Componenti opachi");
    std::vector<RigaSibling> gruppi;
    // The lines toward outside of the zone's rooms, windows and bridges apart,
    // one group per exposure, structure, kind, sibling U, room surcharge and shading.
    if (!stato.ConnessioneProgetto->Esegui(
            QStringLiteral(
                "SELECT upper(trim(r.esposizione)) AS Esp, upper(trim(r.Stru)) AS Codice, "
                "upper(trim(r.TipoStru)) AS Tipo, r.kappa AS U, Sum(r.AreaV) AS SommaDiAreaV, "
                "l2.AumentoPT AS AumentoPT, r.cs AS Ombra "
                "FROM ISupDispRighe r "
                "INNER JOIN ISupDisp d ON r.PosEspo = d.Posizione AND r.esposizione = d.Espo AND r.Mkey = d.Mkey "
                "INNER JOIN DatGenLocale l ON d.Mkey = l.Mkey "
                "INNER JOIN IDatGenLocale l2 ON l.Mkey = l2.Mkey "
                "WHERE l.impianto=? AND l.Zona=? "
                "AND upper(trim(r.esposizione)) IN ('N','S','E','O','NO','NE','SO','SE','OR') "
                "AND upper(trim(r.TipoStru)) NOT IN ('CF','PT') "
                "GROUP BY Esp, Codice, Tipo, U, AumentoPT, Ombra "
                "ORDER BY Esp, Codice, Tipo, U, AumentoPT, Ombra"),
            {stato.CodiceImpiantoRisc, Zona(stato)}, &gruppi))
        return ErroreDatabase(progetto, stato, fase);

    // Both factors are read once for the zone: mv enlarges the areas of types VE and VI, mo those
    // of SE, SI, PI and PE. Other types keep their area.
    const float mv = Moltiplicatore(stato.CoeffVE);
    const float mo = Moltiplicatore(stato.CoeffOR);
    const XmlNode componenti = progetto.Contesto().DocStruttureProgetto;
    bool rigaLibera = true;   // the page's current element is blank
    int n = 0;
    for (const RigaSibling& r : gruppi) {
        // Groups left out are counted too, so the numbers in the provisional names can have gaps.
        ++n;
        const QString tipo = r.Testo(QStringLiteral("Tipo"));
        const QString codice = r.Testo(QStringLiteral("Codice"));
        const QString esposizione = r.Testo(QStringLiteral("Esp"));
        bool ok = true;
        // A group whose areas are all Null sums to Null, which reads as 0 here and is later left
        // out for its area.
        const double somma = Valore(r, QStringLiteral("SommaDiAreaV"), &ok);
        if (!ok)
            return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("AreaV"), r);
        // The surcharge is one of the grouping columns, so each group has a single value for it.
        const double aumento = Valore(r, QStringLiteral("AumentoPT"), &ok);
        if (!ok)
            return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("AumentoPT"), r);

        if (!rigaLibera)
            pagina.AggiungiRiga();
        // Taken after AggiungiRiga: earlier it would refer to the previous group's element and
        // overwrite it.
        DatiOpaco& d = pagina.Elementi.back();
        rigaLibera = false;
        // Provisional name, such as "M01 - 3", replaced below when the component has a
        // description.
        d.Descrizione = QStringLiteral("%1 - %2").arg(codice).arg(n);
        // With a sum of 20 and mv = 1.1, a VE group is stored with an area of 22.
        float area = float(somma);
        if (tipo == QLatin1String("VE") || tipo == QLatin1String("VI"))
            area *= mv;
        else if (tipo == QLatin1String("SE") || tipo == QLatin1String("SI") || tipo == QLatin1String("PI")
                 || tipo == QLatin1String("PE"))
            area *= mo;
        d.Superficie = area;
        // The type PE forces exposure 1 whatever orientation the row carries. The component's
        // position can still change this below.
        d.Esposizione = tipo == QLatin1String("PE") ? 1 : ConvertiEsposizione(esposizione);
        d.Origine_Dei_Dati = 2;
        d.Codice_Struttura = codice;

        float u = 0.0f, alfa = 0.0f;
        QString descrizione;
        int giacitura = -1;
        // Fills u, alfa, descrizione and giacitura from the component with this code; their
        // starting values are not used when it fails, since the import ends here.
        if (!ModuloB::CaricaDatiOpaco(componenti, codice, u, alfa, descrizione, giacitura))
            return Fallisci(progetto, stato,
                            QStringLiteral("Il componente ") + codice
                                + QStringLiteral(" non può essere importato nella videata degli opachi con esposizione ")
                                + esposizione
                                + QStringLiteral(" perchè incongruente! L'importazione del progetto verrà interrotta!"));
        // A component without a description keeps the group's name.
        if (!descrizione.trimmed().isEmpty())
            d.Descrizione = descrizione.left(LunghezzaDescrizione).trimmed();
        d.Trasmittanza_Termica = Arrotondato(u, "0.000");
        d.Fattore_assorbimento_solare = Arrotondato(alfa, "0.00");
        // A roof or a floor component fixes the exposure, as the page does.
        if (giacitura == 2 || giacitura == 3)
            d.Esposizione = giacitura == 2 ? 0 : 1;
        // Only a positive surcharge is converted; Null, zero and negative values all give code 0.
        d.Maggiorazione_Ponti_Termici = aumento > 0.0 ? ConvertiMaggiorazionePontiTermici(float(aumento)) : 0;
        // Must follow the lines that settle the exposure, because horizontal exposures do not get
        // the default of 0.5.
        d.Fr = FattoreFormaVerticale(d.Esposizione, d.Fr);

        QStringList scartati;
        const QString ombra = r.Testo(QStringLiteral("Ombra"));
        // The failure has already been reported inside, so false is simply passed on.
        if (!LeggiOmbreggiamento(progetto, stato, fase, ombra, d, scartati))
            return false;

        // What the page would refuse to store stays out, with a notice.
        QString motivo;
        // The negated comparison also catches a NaN, which a test for less than or equal to zero
        // would let through.
        if (!(d.Superficie > 0.0f) || d.Superficie > 9999999.0f)
            motivo = QStringLiteral("superficie nulla o non valida");
        else if (d.Trasmittanza_Termica == 0.0f)
            motivo = QStringLiteral("trasmittanza del componente %1 nulla").arg(codice);
        if (!motivo.isEmpty()) {
            // The notice is composed before the record is blanked, as it needs the description.
            stato.Avvisi << QStringLiteral("%1 della zona \"%2\": l'elemento \"%3\" non è stato importato (%4).")
                                .arg(titolo, zona, d.Descrizione, motivo);
            PaginaInvolucroOpaco::AzzeraRecord(d);
            // The blank element stays on the page and the next group fills it instead of adding a
            // row.
            rigaLibera = true;
            continue;
        }
        AvvisoOmbreggiamento(stato, titolo, d.Descrizione, ombra, scartati);
        // A wall (vertical position) on a horizontal exposure is imported as
        // the sibling has it, but the calculation refuses it: told now, by name.
        // The horizontal exposure is named as the page shows it; a floor row
        // ("PE") is horizontal by its type, whatever orientation the row has.
        if ((giacitura == 1 || giacitura == 4 || giacitura == 7) && (d.Esposizione == 0 || d.Esposizione == 1)) {
            // The element stays on the page; only a notice is added, naming the exposure by its
            // entry in the page's list.
            QString orizzontale = QStringLiteral("\"%1\"").arg(ModuloB::ListaEsposizioni().value(d.Esposizione));
            if (tipo == QLatin1String("PE"))
                orizzontale += QStringLiteral(", per il tipo di elemento \"PE\"");
            stato.Avvisi << QStringLiteral("%1 della zona \"%2\": l'elemento \"%3\" usa il componente verticale %4 "
                                           "su un'esposizione orizzontale (%5); correggere l'esposizione o il "
                                           "componente prima del calcolo.")
                                .arg(titolo, zona, d.Descrizione, codice, orizzontale);
        }
        // Comes last, when area, exposure, transmittance and shading are all in place for the
        // calculation.
        PaginaInvolucroOpaco::CalcolaValoriDerivati(d);
    }
    // A last group left out leaves no blank element behind.
    if (rigaLibera && pagina.Elementi.size() > 1)
        pagina.EliminaElemento(int(pagina.Elementi.size()) - 1);
    // A zone without opaque lines ends here too: no group was read, the single blank element
    // remains and the import goes on.
    return true;
}

// Builds the zone's windows in the same way as the opaque elements, but each is entered as typed
// by hand: the transmittance is the sibling's own U, and the glass, shutter and screen data come
// from the window type's record. No area factor is applied.
bool ImportaTrasparenti(Progetto& progetto, StatoImportazioneVelatrix& stato)
{
    PaginaInvolucroTrasparente& pagina = progetto.Zona.InvolucroTrasparente;
    pagina.ResetForm();
    DatabaseSibling& db = *stato.ConnessioneProgetto;
    const QString zona = Zona(stato).trimmed();
    const QString fase = QStringLiteral("componenti trasparenti della zona \"%1\"").arg(zona);
    const QString titolo = QStringLiteral("Componenti trasparenti");
    // The exposure is compared as text in the query: "N" sorts after "999999" and passes, while
    // "000123" lies between the two limits and is left out.
    std::vector<RigaSibling> gruppi;
    // The window lines of the zone's rooms that face neither a neighbouring
    // room (six-digit key), nor an unheated space ("NR..."), nor "NC"; one
    // group per exposure, window type, sibling U and shading.
    if (!db.Esegui(QStringLiteral(
                       "SELECT upper(trim(r.esposizione)) AS Esp, upper(trim(r.Stru)) AS Codice, r.kappa AS U, "
                       "Sum(r.AreaV) AS SommaDiAreaV, r.cs AS Ombra "
                       "FROM ISupDispRighe r "
                       "INNER JOIN ISupDisp d ON r.esposizione = d.Espo AND r.PosEspo = d.Posizione AND r.Mkey = d.Mkey "
                       "INNER JOIN DatGenLocale l ON d.Mkey = l.Mkey "
                       "WHERE l.impianto=? AND l.Zona=? AND upper(trim(r.TipoStru))='CF' "
                       "AND (upper(trim(r.esposizione)) < '000000' OR (upper(trim(r.esposizione)) > '999999' "
                       "AND upper(trim(r.esposizione)) NOT LIKE 'NR%' AND upper(trim(r.esposizione)) <> 'NC')) "
                       "GROUP BY Esp, Codice, U, Ombra ORDER BY Esp, Codice, U, Ombra"),
                   {stato.CodiceImpiantoRisc, Zona(stato)}, &gruppi))
        return ErroreDatabase(progetto, stato, fase);

    // Indexed by exposure code; used for the wording of notices and to find the monthly screen
    // fractions.
    const QStringList& esposizioni = ModuloB::ListaEsposizioni();
    bool rigaLibera = true;
    int n = 0;
    for (const RigaSibling& r : gruppi) {
        ++n;
        const QString codice = r.Testo(QStringLiteral("Codice"));
        const QString esposizione = r.Testo(QStringLiteral("Esp"));
        bool ok = true;
        // Kept in double precision because the glass area below is a share of it; only the stored
        // values are rounded.
        const double area = Valore(r, QStringLiteral("SommaDiAreaV"), &ok);
        if (!ok)
            return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("AreaV"), r);
        const double kappa = Valore(r, QStringLiteral("U"), &ok);
        if (!ok)
            return ValoreNonNumerico(progetto, stato, fase, QStringLiteral("kappa"), r);

        // As on the opaque page, a row is added only when the last element is in use.
        if (!rigaLibera)
            pagina.AggiungiRiga();
        DatiTrasparente& d = pagina.Elementi.back();
        rigaLibera = false;
        // Typed by hand: no component, no table choice.
        d.Origine_Dei_Dati = 1;
        d.Codice_Struttura.clear();
        d.Descrizione = QStringLiteral("%1 - %2").arg(codice).arg(n);
        // Common start of the notices about this window. They are added as the data is read, so a
        // window left out in the end may still have some.
        const QString avviso = QStringLiteral("%1 della zona \"%2\": nell'elemento \"%3\" ").arg(titolo, zona, d.Descrizione);
        // The group becomes one window with the total area: four windows of 1.5 m² are stored as a
        // single one of 6 m².
        d.Numero_Serramenti = 1;
        d.Superficie_Serramento = Arrotondato(area, "0.00");
        d.Esposizione = ConvertiEsposizione(esposizione);
        // Code 0 is right only for "OR"; for any other text it means that the exposure was not
        // recognised.
        if (d.Esposizione == 0 && esposizione != QLatin1String("OR"))
            stato.Avvisi << avviso
                                + QStringLiteral("l'esposizione \"%1\" non è prevista: è stata posta \"%2\".")
                                      .arg(esposizione, esposizioni.value(0));
        // The factor starts from 0 and not from the record: vertical windows get 0.5, exposures 0
        // and 1 stay at 0.
        d.Fr = FattoreFormaVerticale(d.Esposizione, 0.0f);
        d.Trasmittanza_Termica = Arrotondato(kappa, "0.000");

        // The window type's record: its first part.
        std::vector<RigaSibling> serramento;
        // codice is already trimmed and in capitals from the grouping query, so only the stored
        // key needs the same treatment. The inner join gives no row when the type or its part in
        // position 1 is absent.
        if (!db.Esegui(QStringLiteral("SELECT s.TipoVetro AS TipoVetro, s.g AS g, s.PosSchermo AS PosSchermo, "
                                      "s.TipoSchermo AS TipoSchermo, s.TipoTapp AS TipoTapp, s.PermAria AS PermAria, "
                                      "p.Emissivita AS Emissivita, p.Ag AS Ag, p.Af AS Af "
                                      "FROM tSerramenti s INNER JOIN tRigheSerramenti p ON s.Mkey = p.Mkey "
                                      "WHERE upper(trim(s.Mkey))=? AND p.Posizione=?"),
                       {codice, 1}, &serramento))
            return ErroreDatabase(progetto, stato, fase);

        QString motivo;
        if (serramento.empty()) {
            // Without it the glass has no solar transmittance: the page would refuse the element.
            motivo = QStringLiteral("il serramento %1 non ha dati nel progetto Velatrix").arg(codice);
        } else {
            const RigaSibling& s = serramento.front();
            // v follows the order of colonne, and the lines below pick values by index: a change
            // to one list must be made in the other and in those indexes.
            double v[6] = {};
            const char* colonne[] = {"Emissivita", "Ag", "Af", "TipoVetro", "g", "TipoTapp"};
            for (int i = 0; i < 6; ++i) {
                v[i] = Valore(s, QString::fromLatin1(colonne[i]), &ok);
                if (!ok)
                    return ValoreNonNumerico(progetto, stato, fase, QString::fromLatin1(colonne[i]), s);
            }
            const double emissivita = v[0], ag = v[1], af = v[2], g = v[4];
            const auto tipoVetro = std::int16_t(v[3]);
            const auto tipoTapp = std::int16_t(v[5]);

            // The comparison is made in float, as the value is stored: a file value of 0.837 then
            // equals the limit exactly, which is not certain between a double and a float.
            if (emissivita > 0.0 && float(emissivita) <= 0.837f)
                d.Emissivita_Superficie_Esterna = float(emissivita);
            else
                stato.Avvisi << avviso
                                    + QStringLiteral("l'emissività \"%1\" non è valida: è stata posta pari a %2.")
                                          .arg(s.Testo(QStringLiteral("Emissivita")), Locale(0.837, "0.000"));

            // Null reads as 0, so a window without a shutter type skips this block without a
            // notice.
            if (tipoTapp > 0) {
                const QString permeabilita = s.Testo(QStringLiteral("PermAria")).trimmed();
                const float dr = ResistenzaChiusuraOscurante(tipoTapp, permeabilita);
                if (dr > 0.0f) {
                    d.Chiusure_Oscuranti_Stato = true;
                    d.Chiusure_Oscuranti_Origine = 1;
                    // The resistance is given directly, so both table choices are set to -1.
                    d.Tipo_Chiusura = d.Permeabilita_Chiusura = -1;
                    d.Resistenza_Termica_Addizionale = dr;
                } else {
                    stato.Avvisi << avviso
                                        + QStringLiteral("la chiusura oscurante (tipo %1, permeabilità \"%2\") non è "
                                                         "riconosciuta: va inserita a mano.")
                                              .arg(tipoTapp)
                                              .arg(permeabilita);
                }
            }

            // The window's area is split in the ratio of glass to frame of the type: 6 m² with Ag
            // = 1.2 and Af = 0.4 give 6 × 1.2 / 1.6 = 4.5 m². When Ag and Af add up to 0 the
            // division is impossible and a share of 0.87 is used, here 5.22 m².
            d.Superficie_Vetro = Arrotondato(ag + af == 0.0 ? area * 0.87 : area * ag / (ag + af), "0.00");

            // Type -1 takes the fixed value 0.85 and type 0 the g stored in the record. A Null
            // type reads as 0 and so uses g as well.
            if (tipoVetro == -1 || tipoVetro == 0) {
                d.Trasmittanza_Energia_Solare_Origine = 1;
                d.Tipo_Vetro = -1;
                d.Ggl = tipoVetro == -1 ? 0.85f : float(g);
            } else {
                d.Trasmittanza_Energia_Solare_Origine = 0;
                d.Tipo_Vetro = int(ConvertiTipoVetro(tipoVetro));
                // A glass with no entry in the table gives 0, which the checks below turn into a
                // reason to leave the window out.
                d.Ggl = Arrotondato(ProspettiFinestre::GglnVetro(d.Tipo_Vetro).value_or(0.0), "0.00");
            }

            const QString schermo = s.Testo(QStringLiteral("TipoSchermo")).trimmed();
            // Besides an empty text, the two texts "(n" and "L=" count as no screen, so they raise
            // no notice.
            if (!schermo.isEmpty() && schermo != QLatin1String("(n") && schermo != QLatin1String("L=")) {
                // The conversion writes into these locals, and they reach the record only if it
                // succeeds; a failed one leaves the record's screen fields as they were.
                std::int16_t tenda = -1, trasmissione = -1, posizione = -1;
                float fattore = 1.0f;
                if (ConvertiSchermatura(tenda, trasmissione, posizione, schermo,
                                        s.Testo(QStringLiteral("PosSchermo")).trimmed(), fattore)) {
                    d.Schermatura_Permanente_Stato = true;
                    d.Schermatura_Permanente_Origine = 0;
                    d.Tipo_Tenda = tenda;
                    d.Trasmissione_Tenda = trasmissione;
                    d.Posizione_Tenda = posizione;
                    d.Fglsh = fattore;
                } else {
                    // Never the screen of another window: the screens stay off.
                    stato.Avvisi << avviso
                                        + QStringLiteral("la schermatura \"%1\" non è riconosciuta: le schermature "
                                                         "permanenti non sono state importate.")
                                              .arg(schermo);
                }
            }

            // Placed after the rounding and the glass data because it tests their results. The
            // first condition that fails gives the reason shown: a transmittance of 7.2 is refused
            // even if the glass is valid too.
            if (!(d.Superficie_Serramento > 0.0f) || d.Superficie_Serramento > 9999999.0f)
                motivo = QStringLiteral("superficie nulla o non valida");
            else if (!(d.Trasmittanza_Termica > 0.0f) || d.Trasmittanza_Termica > 7.0f)
                motivo = QStringLiteral("trasmittanza \"%1\" non valida").arg(r.Testo(QStringLiteral("U")));
            else if (!(d.Superficie_Vetro > 0.0f))
                motivo = QStringLiteral("superficie vetrata nulla");
            else if (!(d.Ggl > 0.0f) || d.Ggl > 1.0f)
                motivo = QStringLiteral("trasmittanza di energia solare \"%1\" non valida").arg(s.Testo(QStringLiteral("g")));
        }

        // Read even when a reason to leave the window out is already known, so a failed query or a
        // bad number in its shading still stops the import.
        QStringList scartati;
        const QString ombra = r.Testo(QStringLiteral("Ombra"));
        if (!LeggiOmbreggiamento(progetto, stato, fase, ombra, d, scartati))
            return false;

        if (!motivo.isEmpty()) {
            stato.Avvisi << QStringLiteral("%1 della zona \"%2\": l'elemento \"%3\" non è stato importato (%4).")
                                .arg(titolo, zona, d.Descrizione, motivo);
            // Blanked only after the notice has used the description; the element is then free for
            // the next group.
            PaginaInvolucroTrasparente::AzzeraRecord(d);
            rigaLibera = true;
            continue;
        }
        AvvisoOmbreggiamento(stato, titolo, d.Descrizione, ombra, scartati);
        // The fractions depend on the exposure, so they are looked up by its name once the
        // exposure is settled.
        const ModuloB::Mensile f = ModuloB::TrovaFrazioneSchermature(esposizioni.value(d.Esposizione));
        std::array<float, 12> frazione{};
        // The monthly table counts from 1 and the page's array from 0: f[1] goes to frazione[0]
        // and f[12] to frazione[11].
        for (std::size_t m = 0; m < 12; ++m)
            frazione[m] = f[m + 1];
        PaginaInvolucroTrasparente::CalcolaValoriDerivati(d, frazione);
    }
    // If the last of three groups is refused, its blank element is removed and two remain. If all
    // are refused, the page has only the blank one, which stays so that it is never without an
    // element.
    if (rigaLibera && pagina.Elementi.size() > 1)
        pagina.EliminaElemento(int(pagina.Elementi.size()) - 1);
    return true;
}

} // namespace mImportaVelatrix
