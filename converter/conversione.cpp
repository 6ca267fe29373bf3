/*
 * Turns one saved project into the import document of the CENED+ software and writes that document
 * to disk. ConvertiProgetto resets the shared Conversione state, loads the project and runs the
 * refusal checks, then appends the sections in document order: general data, sub-units with their
 * zones, plants, hot water, branches, associations. Later steps depend on what earlier ones leave
 * in the state, such as the marked and sorted zone copy, the generator settings and the plant
 * numbers, so the calls cannot be reordered freely. Warnings gather in one list, and a false
 * result means the document must not be used. SalvaDocumento is a separate step that turns a
 * failed write into a cause the user can read.
 */
#include "converter/conversione.h"

#include "converter/testi_conversione.h"

#include "converter/impianti.h"
#include "converter/acqua_sanitaria.h"
#include "converter/involucro.h"
#include "converter/valori_copiati.h"
#include "converter/zona_termica.h"

#include "app/numeri.h"
#include "document/impronta_dati.h"
#include "app/testi_numerici.h"
#include "xml/esito_caricamento.h"
#include "xml/file_atomico.h"
#include "xml/file_regolare.h"
#include "xml/percorsi_xml.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;

namespace mConversione {

using namespace testi;

namespace {

// A container whose children are all empty.
XmlNode AggiungiVuoti(const XmlNode& padre, const QString& tag, std::initializer_list<const char16_t*> figli)
{
    // Children are created in the order of the list, which is therefore their order in the
    // document.
    const XmlNode contenitore = padre.NewChild(tag);
    for (const char16_t* f : figli)
        contenitore.NewChild(S(f));
    return contenitore;
}

// Why a project file could not be read, in the user's words.
QString AvvisoCaricamento(const QString& percorso, const EsitoCaricamentoXml& esito)
{
    // fileName() is empty for a path ending in a separator, and the whole path then stands in so
    // that the message never shows empty quotes.
    const QString nome = QFileInfo(percorso).fileName().isEmpty() ? percorso : QFileInfo(percorso).fileName();
    using E = EsitoCaricamentoXml::Errore;
    switch (esito.errore) {
    case E::FileMancante:
        return QStringLiteral("Impossibile esportare: il file di progetto \"%1\" non esiste.").arg(percorso);
    case E::PermessoNegato:
        return QStringLiteral("Impossibile esportare: non si hanno i permessi per leggere il file di progetto \"%1\".")
            .arg(percorso);
    // Both texts go through one arg() call, which replaces the two markers in a single pass: a
    // "%2" inside the path stays as it is instead of being filled with the description.
    case E::NonFileRegolare:
        return QStringLiteral("Impossibile esportare: \"%1\" non può essere letto come progetto: %2.")
            .arg(percorso, esito.descrizione);
    case E::Doctype:
        // Not damage: a declaration the project's reader refuses on purpose,
        // told as the main program tells it.
        return QStringLiteral("Impossibile esportare: il file di progetto \"%1\" %2: un progetto non ne contiene.")
            .arg(nome, CausaCaricamento(esito));
    case E::NonXml: {
        QString dove;
        if (esito.riga > 0)
            dove = QStringLiteral(" (riga %1, colonna %2)").arg(esito.riga).arg(esito.colonna);
        return QStringLiteral("Impossibile esportare: il file di progetto \"%1\" è danneggiato%2.").arg(nome, dove);
    }
    case E::TroppoGrande:
    case E::MemoriaInsufficiente:
        return QStringLiteral("Impossibile esportare: il file di progetto \"%1\" è troppo grande per essere letto.")
            .arg(nome);
    // Any error kind not named above ends here, so a kind added later to the enumeration still
    // gives a message.
    default:
        return QStringLiteral("Impossibile esportare: il file di progetto \"%1\" non può essere letto.").arg(percorso);
    }
}

// A sub-unit opened by `zona`: its `dati_subalterno` under `subalterni`; gives
// the new `zone_termiche`.
XmlNode ApriSubalterno(const XmlNode& subalterni, const XmlNode& zona)
{
    // The code comes from the attribute written by PreparaZone, so `zona` must belong to the
    // prepared copy. Code "3" with description "Negozio" gives "3 - Negozio". The returned node
    // stays open: the caller appends zones to it until the sub-unit changes.
    const XmlNode dati = subalterni.NewChild(QStringLiteral("dati_subalterno"));
    dati.NewChild(QStringLiteral("subalterno"),
                  zona.GetAttrValue(QStringLiteral("Subalterno")) + QStringLiteral(" - ")
                      + LeggiContenuto(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Subalterno"),
                                       QStringLiteral("Descrizione")));
    return dati.NewChild(QStringLiteral("zone_termiche"));
}

// One conditioned zone, in the document's order of elements.
void EsportaZona(Conversione& s, const XmlNode& zona, const XmlNode& zoneTermiche)
{
    // Two trees are read here: `zona` is from the prepared copy, with its added attributes, while
    // `progetto` is the loaded project, used for data outside the zone such as the structures.
    const XmlNode& progetto = s.DocSorgente;
    const QString id = zona.GetAttrValue(QStringLiteral("id"));
    const XmlNode dati = zoneTermiche.NewChild(QStringLiteral("dati_zona_termica"));
    dati.NewChild(QStringLiteral("codice_posizione"));
    dati.NewChild(QStringLiteral("cod_zona_termica"), id);
    dati.NewChild(QStringLiteral("zona_termica"), id);
    const XmlNode energia = dati.NewChild(QStringLiteral("energia_netta"));
    energia.NewChild(QStringLiteral("destinazione_uso"),
                     DestinazioneUso(LeggiContenuto(zona, QStringLiteral("Dati_Generali"),
                                                    QStringLiteral("Destinazione_Uso"), QStringLiteral("Descrizione"))));
    energia.NewChild(QStringLiteral("pubblico"));
    energia.NewChild(QStringLiteral("altezza_media_netta"),
                     LeggiContenuto(zona, QStringLiteral("Emissione_Regolazione"), QStringLiteral("Sottosistema"),
                                    QStringLiteral("Altezza_Locale")));
    // Appends its elements directly to `energia`, and none at all when the zone has no capacity
    // list, so its place between the calls around it fixes where they appear.
    EsportaCapacitaTermica(progetto, zona, energia);
    EsportaDatiDimensionali(progetto, zona, energia);
    energia.NewChild(QStringLiteral("fattore_di_occupazione"));
    energia.NewChild(QStringLiteral("valore_globale_apporti_interni"));
    EsportaVentilazione(zona, energia, s.ElencoAvvisi);

    // The wall catalogue is started before the elements because the builders below share it
    // through DocIndicePareti, which links component codes to the catalogue numbers of this zone.
    const XmlNode pareti = energia.NewChild(QStringLiteral("pareti"));
    EsportaPareti(progetto, pareti, s.DocIndicePareti);
    const XmlNode elementi = energia.NewChild(QStringLiteral("elementi"));
    // This node lies outside the zone, directly under the document root. EsportaDatiGenerali
    // creates it, so that call must come before the first zone; unheated rooms and adjacent
    // buildings of all zones are added to the same node.
    const XmlNode circostanti = s.DocCened.GetChildWithTag(QStringLiteral("zone_ambiente_circostante"));
    EsportaElementiOpachi(elementi, pareti, zona, s.DocIndicePareti, s.ElencoAvvisi);
    EsportaElementiTrasparenti(progetto, elementi, zona, s.DocIndicePareti, s.ElencoAvvisi);
    EsportaPavimenti(elementi, pareti, zona, s.DocIndicePareti, s.ElencoAvvisi);
    EsportaAmbientiNonClimatizzati(progetto, elementi, pareti, circostanti, zona, s.TemperatureEsterne, s.ElencoAvvisi);
    EsportaEdificiAdiacenti(elementi, pareti, circostanti, zona, s.ElencoAvvisi);

    AggiungiVuoti(energia, QStringLiteral("serra_solare"),
                  {u"volume_serra", u"ricambi_serra", u"apribile", u"serra_elementi"});
    AggiungiVuoti(energia, QStringLiteral("vapore_acqua"),
                  {u"attivita", u"fatt_pres_medio_giorno", u"apparecchiature"});
    // The container is created in the call itself, so "acs" is present in the document whatever
    // the builder adds to it.
    EsportaFabbisognoAcs(energia.NewChild(QStringLiteral("acs")), zona);
    energia.NewChild(QStringLiteral("ambienti_illuminazione"));
    AggiungiVuoti(energia, QStringLiteral("sistemi_controllo"),
                  {u"esistenza_sistemi_mantenimento_valori_costanti",
                   u"tipo_sistema_ottimizzazione_luce_naturale", u"tipo_sistema_funzione_presenza"});
    energia.NewChild(QStringLiteral("congruenza_dest_catasto_stato_fatto"));
}

// The generator values the plant sections read, and `centrali_combinate`.
void LeggiGeneratore(Conversione& s, const XmlNode& ace)
{
    const XmlNode& p = s.DocSorgente;
    const QString combinato = LeggiContenuto(p, QStringLiteral("Generatore"), QStringLiteral("Combinato"));
    // Only the exact text "True" switches the flag on; "true", "1" or an absent value count as no.
    s.CentraleCombinata = combinato == QLatin1String("True");
    s.GeneratoreDedicatoAcs =
        LeggiContenuto(p, QStringLiteral("Generatore"), QStringLiteral("Generatore_Dedicato_Acs")) == QLatin1String("True");
    ace.NewChild(QStringLiteral("centrali_combinate"), s.CentraleCombinata ? QStringLiteral("1") : QStringLiteral("0"));
    // A code that is not a number counts as 0, as every other reading of it.
    s.MetodoPerditeGeneratore = mGlobal::ArrotondaIntero(Numero(
        LeggiContenuto(p, QStringLiteral("Generatore"), QStringLiteral("Riscaldamento"),
                       QStringLiteral("Metodo_calcolo_perdite"), QStringLiteral("Codice"))));
    static const char16_t* const metodi[] = {u"Calcolo_Rendimenti_Precalcolati", u"Calcolo_Direttiva",
                                            u"Calcolo_Analitico", u"Pdc_Uni_10348"};
    s.DescrizioneGeneratore.clear();
    // The range check protects the table index, since the code comes from the project file. Code 3
    // reads the description under metodi[2], "Calcolo_Analitico"; code 0 or 5 leaves the
    // description empty.
    if (s.MetodoPerditeGeneratore >= 1 && s.MetodoPerditeGeneratore <= 4)
        s.DescrizioneGeneratore = LeggiContenuto(p, QStringLiteral("Generatore"), QStringLiteral("Riscaldamento"),
                                                 S(metodi[s.MetodoPerditeGeneratore - 1]),
                                                 QStringLiteral("Descrizione"));
}

} // namespace

QString TestoNumeroCened(float valore)
{
    // The general form is already the file form ("." whatever the locale).
    return mGlobal::TestoNumero(valore);
}

// Codes are compared as text, so "02" does not match "2". The mapping is not the identity: "2"
// gives 3 and "3" gives 2. A code outside the table, for example "8", gives 0, which the general
// data then writes as it is.
int TipoAce(const QString& codiceAmbito)
{
    struct Voce { const char16_t* codice; int tipo; };
    static const Voce tabella[] = {{u"1", 1}, {u"2", 3}, {u"3", 2}, {u"4", 4},
                                   {u"5", 14}, {u"6", 6}, {u"7", 11}, {u"10", 12}};
    for (const Voce& v : tabella)
        if (codiceAmbito == QStringView(v.codice))
            return v.tipo;
    return 0;
}

// The order of the calls is the order of the elements in the document. The empty elements are
// written too, as places for values the project does not supply here, so adding, removing or
// moving one changes the layout of the result.
void EsportaDatiGenerali(const XmlNode& progetto, const XmlNode& dati)
{
    const XmlNode software = dati.NewChild(QStringLiteral("software"));
    software.NewChild(QStringLiteral("nome"), QStringLiteral("Cened +"));
    software.NewChild(QStringLiteral("versione"), QStringLiteral("1.0.5"));
    software.NewChild(QStringLiteral("cod_posizione"), QStringLiteral("1_1_1_null_null"));
    dati.NewChild(QStringLiteral("cod_certificatore"));
    dati.NewChild(QStringLiteral("rif_procedura"));
    dati.NewChild(QStringLiteral("protocollo"));
    dati.NewChild(QStringLiteral("provincia"), LeggiContenuto(progetto, QStringLiteral("Dati_Climatici"), QStringLiteral("Provincia")));
    dati.NewChild(QStringLiteral("comune"), LeggiContenuto(progetto, QStringLiteral("Dati_Climatici"), QStringLiteral("Comune")));
    for (const char16_t* tag : {u"codice_istat", u"indirizzo", u"ncivico", u"sezione_amministrativa",
                                u"sezione_urbana", u"foglio", u"particella"})
        dati.NewChild(S(tag));
    AggiungiVuoti(dati, QStringLiteral("proprietario"), {u"nome", u"cognome", u"ragione_sociale"});
    AggiungiVuoti(dati, QStringLiteral("responsabile"), {u"nome", u"cognome", u"ragione_sociale"});
    const QString ambito = LeggiContenuto(progetto, QStringLiteral("Edificio"), QStringLiteral("Ambito_Intervento"),
                                          QStringLiteral("Codice"));
    dati.NewChild(QStringLiteral("tipo_ace"), QString::number(TipoAce(ambito)));

    // The certificate section may be absent altogether. The fallbacks below, "N.D." for the four
    // people and "-1930" for the year, apply only in that case; when the section exists, whatever
    // it holds is written.
    const XmlNode generale = TrovaNodo(progetto, QStringLiteral("Attestati"), QStringLiteral("Impianto"),
                                       QStringLiteral("Generale"));
    struct Persona { const char16_t* tag; const char16_t* gruppo; const char16_t* ruolo; };
    static const Persona persone[] = {
        {u"progettista_architettonico", u"Progettazione", u"Progettista_Architettonico"},
        {u"progettista_impianto_climatizzazione", u"Progettazione", u"Progettista_Impianti"},
        {u"direttore_lavori", u"Costruzione", u"Direttore_Lavori"},
        {u"costruttore", u"Costruzione", u"Costruttore"},
    };
    for (const Persona& p : persone)
        dati.NewChild(S(p.tag), generale ? LeggiContenuto(generale, S(p.gruppo), S(p.ruolo), QStringLiteral("Nome"))
                                         : QStringLiteral("N.D."));
    dati.NewChild(QStringLiteral("anno_di_costruzione"),
                  generale ? LeggiContenuto(generale, QStringLiteral("Edificio"), QStringLiteral("Anno_Di_Costruzione"))
                           : QStringLiteral("-1930"));

    dati.NewChild(QStringLiteral("interventi_dopo_1976"));
    dati.NewChild(QStringLiteral("calcolo_ponte_termico"), QStringLiteral("PUNTUALE"));
    dati.NewChild(QStringLiteral("calcolo_ft"), QStringLiteral("PUNTUALE"));
    dati.NewChild(QStringLiteral("calcolo_capacita"), QStringLiteral("PUNTUALE"));
    // The last tag, "zone_ambiente_circostante", is more than a placeholder: EsportaZona looks it
    // up again and hands it to the builders that fill it.
    for (const char16_t* tag : {u"note_involucro", u"note_impianti", u"note_fonti_rinnovabili", u"note_specifiche",
                                u"zone_ambiente_circostante"})
        dati.NewChild(S(tag));
}

bool PreparaZone(const XmlNode& zone, QStringList& avvisi)
{
    for (XmlNode zona = zone.FirstChild(); zona; zona = zona.NextSibling()) {
        if (!zona.TagEquals(QStringLiteral("Zona")))
            continue;
        const QString codice = LeggiContenuto(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Subalterno"),
                                              QStringLiteral("Codice"));
        const bool climatizzata = LeggiContenuto(zona, QStringLiteral("Dati_Generali"),
                                                 QStringLiteral("Zona_Climatizzata")) == QLatin1String("True");
        // Only a conditioned zone needs a sub-unit, because only those are exported. An
        // unconditioned zone without one passes and is marked with an empty code.
        if (codice.isEmpty() && climatizzata) {
            avvisi << QStringLiteral("Impossibile esportare: per la zona ") + zona.GetAttrValue(QStringLiteral("id"))
                          + QStringLiteral(" non è stato definito il subalterno di appartenenza!");
            // Stopping here leaves the earlier zones marked and the list unsorted, so after a
            // false result the copy must be discarded.
            return false;
        }
        const bool acs = LeggiContenuto(zona, QStringLiteral("Acqua_Calda_Sanitaria"), QStringLiteral("Generatore_ACS"),
                                        QStringLiteral("Generatore_ACS_Presente")) == QLatin1String("True");
        // The three marks lift nested values up to attributes, where the sort, the sub-unit check
        // and the zone loop read them. This modifies the tree passed in, hence callers hand over a
        // clone and never the project's own zones.
        zona.AddOrUpdateAttribute(QStringLiteral("Subalterno"), codice);
        zona.AddOrUpdateAttribute(QStringLiteral("CLIMATIZZATA"), climatizzata ? QStringLiteral("True") : QStringLiteral("False"));
        zona.AddOrUpdateAttribute(QStringLiteral("Acqua_Calda_Sanitaria"), acs ? QStringLiteral("True") : QStringLiteral("False"));
    }
    // Stable and ordinal: "10" before "9", zones of one sub-unit keep their order.
    zone.SortByAttribute(QStringLiteral("Subalterno"), true);
    return true;
}

// The description of a zone's sub-unit is copied into the zone by the
// calculation: a sub-unit renamed (or removed) after the last calculation
// leaves the zone with the old text, which is not exported.
bool VerificaSubalterniAggiornati(const XmlNode& progetto, const XmlNode& zone, QStringList& avvisi)
{
    const XmlNode subalterni = progetto.GetChildWithTag(QStringLiteral("Subalterni"));
    // Without a list there is nothing to compare the zones with, so the project passes.
    if (!subalterni)
        return true;
    for (XmlNode zona = zone.FirstChild(); zona; zona = zona.NextSibling()) {
        // Relies on the attributes set by PreparaZone, which must have run on `zone` first:
        // without the mark every zone would be skipped and the check would pass without comparing
        // anything.
        if (!zona.TagEquals(QStringLiteral("Zona")) || zona.GetAttrValue(QStringLiteral("CLIMATIZZATA")) != QLatin1String("True"))
            continue;
        const QString codice = zona.GetAttrValue(QStringLiteral("Subalterno"));
        const QString nellaZona = LeggiContenuto(zona, QStringLiteral("Dati_Generali"), QStringLiteral("Subalterno"),
                                                 QStringLiteral("Descrizione"));
        XmlNode voce;
        // The search stops at the first entry with the code, so if two entries share a code only
        // the first one's description counts.
        for (XmlNode s = subalterni.FirstChild(); s && !voce; s = s.NextSibling())
            if (s.TagEquals(QStringLiteral("Subalterno")) && s.GetChildContent(QStringLiteral("Codice")) == codice)
                voce = s;
        QString causa;
        if (!voce)
            causa = QStringLiteral("il subalterno %1 della zona %2 non è più nell'elenco dei subalterni")
                        .arg(codice, zona.GetAttrValue(QStringLiteral("id")));
        else if (voce.GetChildContent(QStringLiteral("Descrizione")) != nellaZona)
            causa = QStringLiteral("il subalterno %1 si chiama ora \"%2\", la zona %3 riporta ancora \"%4\"")
                        .arg(codice, voce.GetChildContent(QStringLiteral("Descrizione")),
                             zona.GetAttrValue(QStringLiteral("id")), nellaZona);
        if (causa.isEmpty())
            continue;
        avvisi << QStringLiteral("Impossibile esportare: il progetto è stato modificato dopo l'ultimo calcolo (")
                      + causa
                      + QStringLiteral("). Eseguire il calcolo (F9), salvare il progetto e ripetere la conversione.");
        // One outdated zone is enough to refuse, and only the first found is reported.
        return false;
    }
    return true;
}

bool VerificaRisultatiAggiornati(const XmlNode& progetto, QStringList& avvisi)
{
    static const QString rimedio =
        QStringLiteral(" Eseguire il calcolo (F9), salvare il progetto e ripetere la conversione.");
    // The tests run from the plainest cause to the most specific: no results, results without a
    // mark, a mark that differs from the fingerprint of the present data. Only the first that
    // applies is reported, followed by the remedy.
    const XmlNode risultati = progetto.GetChildWithTag(QStringLiteral("Output_11300"));
    const QString marchio = mImprontaDati::Letta(risultati);
    QString causa;
    if (!risultati || !risultati.FirstChild())
        causa = QStringLiteral("Impossibile esportare: il progetto non contiene i risultati del calcolo.");
    else if (marchio.isEmpty())
        causa = QStringLiteral("Impossibile esportare: non è possibile verificare che i risultati del calcolo salvati "
                               "nel progetto derivino dai dati attuali (il calcolo non è stato completato o è stato "
                               "eseguito con una versione precedente del programma).");
    else if (marchio != mImprontaDati::Calcola(progetto)) {
        // A sub-unit renamed or removed since is named as such.
        if (const XmlNode zone = progetto.GetChildWithTag(QStringLiteral("Zone"))) {
            // PreparaZone adds attributes and reorders the zones, so it works on a clone; the
            // project stays as loaded.
            const XmlNode copia = zone.Clone();
            QStringList dettaglio;
            // Looks for a more precise reason than the general one below. If PreparaZone itself
            // fails, or the sub-units all agree, `dettaglio` is dropped and the general message is
            // used, so the refusal stands either way.
            if (PreparaZone(copia, dettaglio) && !VerificaSubalterniAggiornati(progetto, copia, dettaglio)) {
                avvisi << dettaglio;
                return false;
            }
        }
        causa = QStringLiteral("Impossibile esportare: il progetto è stato modificato dopo l'ultimo calcolo e i "
                               "risultati salvati non corrispondono più ai dati.");
    }
    if (causa.isEmpty())
        return true;
    avvisi << causa + rimedio;
    return false;
}

// Gets its answer in two steps: find the structure by its id, then require component code 4
// together with special type code 1. The searched code is put in upper case but the stored id is
// not, so only ids already in upper case can match.
bool VerificaStrutturaSpeciale(const XmlNode& progetto, const QString& codice, XmlNode* struttura)
{
    const XmlNode strutture = progetto.GetChildWithTag(QStringLiteral("Strutture"));
    if (!strutture)
        return false;
    // Compared exactly: a code is a name, never a pattern.
    const QString cercato = codice.toUpper();
    XmlNode trovata;
    for (XmlNode s = strutture.FirstChild(); s; s = s.NextSibling())
        if (s.TagEquals(QStringLiteral("Struttura")) && s.GetAttrValue(QStringLiteral("id")) == cercato) {
            trovata = s;
            break;
        }
    if (!trovata)
        return false;
    // Codes are read as numbers and rounded before comparing, so "4" and "4.0" are equal; text
    // that is not a number counts as 0 and fails the test.
    if (mGlobal::ArrotondaIntero(Numero(LeggiContenuto(trovata, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Codice")))) != 4)
        return false;
    if (mGlobal::ArrotondaIntero(Numero(LeggiContenuto(trovata, QStringLiteral("Tipo_Speciale"), QStringLiteral("Codice")))) != 1)
        return false;
    // The output is assigned only when every test has passed; after a false result the caller's
    // node is what it was before.
    if (struttura)
        *struttura = trovata;
    return true;
}

void EsportaCapacitaTermica(const XmlNode& progetto, const XmlNode& zona, const XmlNode& energiaNetta)
{
    const XmlNode capacita = TrovaNodo(zona, QStringLiteral("Involucro"), QStringLiteral("Capacita_Termica"));
    // Leaving here writes none of the six elements below, not even the empty ones. A list that
    // exists but has no elements still writes them, with both totals at zero.
    if (!capacita)
        return;
    float c = 0.0f;
    float a = 0.0f;
    // Reads a value one, two or three tags deep, depending on how many names are given, and
    // narrows it to single precision, the type of the two totals.
    auto valore = [](const XmlNode& nodo, const QString& t1, const QString& t2 = QString(), const QString& t3 = QString()) {
        const QString testo = t3.isEmpty() ? (t2.isEmpty() ? LeggiContenuto(nodo, t1) : LeggiContenuto(nodo, t1, t2))
                                           : LeggiContenuto(nodo, t1, t2, t3);
        return static_cast<float>(Numero(testo));
    };
    for (XmlNode e = capacita.FirstChild(); e; e = e.NextSibling()) {
        if (!e.TagEquals(QStringLiteral("Elemento")))
            continue;
        XmlNode pavimento;
        // An element whose code names a floor takes its figures from the structure's own data; the
        // capacity and surface stored in the element are then ignored, so nothing is counted
        // twice.
        if (VerificaStrutturaSpeciale(progetto, e.GetChildContent(QStringLiteral("Codice_Struttura")), &pavimento)) {
            const XmlNode dati = pavimento.GetChildWithTag(QStringLiteral("Dati_Componente"));
            // A heated basement adds its walls below ground.
            if (Numero(LeggiContenuto(dati, QStringLiteral("Tipo_Pavimento"), QStringLiteral("Codice"))) == 3.0) {
                // Worked case for type 3: wall capacity 1000, perimeter 40, depth 2, floor
                // capacity 2000 and area 100 add 1000 + 2000 = 3000 to `c` and 40 x 2 + 100 = 180
                // to `a`. For any other type only the floor's 2000 and 100 are added.
                c += valore(dati, QStringLiteral("Struttura_VE"), QStringLiteral("Capacita_Termica"));
                a += valore(dati, QStringLiteral("Perimetro")) * valore(dati, QStringLiteral("Struttura_VE"), QStringLiteral("Profondita"));
            }
            c += valore(dati, QStringLiteral("Struttura_OR"), QStringLiteral("Capacita_Termica"));
            a += valore(dati, QStringLiteral("Area"));
        } else {
            c += valore(e, QStringLiteral("Capacita"));
            a += valore(e, QStringLiteral("Superficie"));
        }
    }
    for (const char16_t* tag : {u"intonaco", u"isolamento", u"parete_esterna", u"pavimento"})
        energiaNetta.NewChild(S(tag));
    energiaNetta.NewChild(QStringLiteral("capacita_termica_areica"), TestoNumeroCened(c));
    energiaNetta.NewChild(QStringLiteral("area_totale"), TestoNumeroCened(a));
}

bool ConvertiProgetto(const QString& percorso, Conversione& s)
{
    // Every conversion starts afresh: nothing of a previous project leaks in.
    s = Conversione{};
    // The roots are created here because the builders append to existing nodes; each document
    // needs its root before the first NewChild.
    s.DocSorgente = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    s.DocCened = XmlNode::NuovoDocumento(QStringLiteral("dati"));
    s.DocCened.SetEncoding(QStringLiteral("ISO-8859-1"));
    s.DocIndicePareti = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));

    EsitoCaricamentoXml esito;
    if (!s.DocSorgente.LoadXmlFile(percorso, &esito)) {
        s.ElencoAvvisi << AvvisoCaricamento(percorso, esito);
        return false;
    }
    // A well-formed XML file of another kind loads without error, so the root tag decides whether
    // it is a project at all.
    if (!s.DocSorgente.TagEquals(QStringLiteral("dataroot"))) {
        s.ElencoAvvisi << QStringLiteral("Impossibile esportare: il file \"%1\" non è un progetto BRX4700.")
                              .arg(QFileInfo(percorso).fileName());
        return false;
    }
    const XmlNode& p = s.DocSorgente;

    // The procedure and region checks come before the fingerprint, so a project of the wrong kind
    // is told that first, and not to repeat a calculation that would not help.
    if (Numero(LeggiContenuto(p, QStringLiteral("Edificio"), QStringLiteral("Calcolo_Prestazione_Energetica"),
                              QStringLiteral("Codice"))) != 2.0) {
        s.ElencoAvvisi << AvvisoProceduraNonCened;
        return false;
    }
    if (LeggiContenuto(p, QStringLiteral("Dati_Climatici"), QStringLiteral("Regione")) != QLatin1String("Lombardia")) {
        s.ElencoAvvisi << AvvisoRegioneNonLombardia;
        return false;
    }
    // Figures copied from the results (areas, unheated rooms' factors) must
    // be those of the data converted.
    if (!VerificaRisultatiAggiornati(p, s.ElencoAvvisi))
        return false;
    // The document goes to a public registry: a number it would carry (copied
    // or computed) that is unreadable or absurd refuses the project before
    // anything is written.
    if (!VerificaValoriProgetto(p, s.ElencoAvvisi))
        return false;
    // The monthly temperatures are taken by position, whatever their names.
    const XmlNode tmae = TrovaNodo(p, QStringLiteral("Dati_Climatici"), QStringLiteral("Valori"), QStringLiteral("Tmae"));
    // The twelve values are replaced together or not at all; without this node the standard
    // temperatures set by the reset remain in use.
    if (tmae)
        for (int i = 0; i < 12; ++i)
            s.TemperatureEsterne[i] = static_cast<float>(Numero(tmae.GetAttributeValue(i)));

    const XmlNode& dati = s.DocCened;
    // Must precede the zones, which add to an element created here.
    EsportaDatiGenerali(p, dati);
    const XmlNode ace = dati.NewChild(QStringLiteral("ace"));
    const XmlNode subalterni = ace.NewChild(QStringLiteral("subalterni"));

    // A project without zones converts nothing: the no-zone message says so.
    const XmlNode zoneProgetto = p.GetChildWithTag(QStringLiteral("Zone"));
    // The clone keeps the loaded project unmarked and in its own order, since it is still read by
    // the zone and plant sections.
    s.DocZonePreparate = zoneProgetto ? zoneProgetto.Clone() : XmlNode::NuovoDocumento(QStringLiteral("Zone"));
    if (!PreparaZone(s.DocZonePreparate, s.ElencoAvvisi))
        return false;
    // Needed although the results were verified above: that check compares the sub-units only when
    // the fingerprint differs, whereas here it has matched.
    if (!VerificaSubalterniAggiornati(p, s.DocZonePreparate, s.ElencoAvvisi))
        return false;

    XmlNode prima = s.DocZonePreparate.FirstChild();
    while (prima && !prima.TagEquals(QStringLiteral("Zona")))
        prima = prima.NextSibling();
    // The first zone opens its sub-unit even if it is not conditioned itself, provided it has a
    // code. An empty code opens nothing, and the loop below then does so at the first conditioned
    // zone.
    QString subalterno = prima.GetAttrValue(QStringLiteral("Subalterno"));
    XmlNode zoneTermiche;
    if (prima && !subalterno.isEmpty())
        zoneTermiche = ApriSubalterno(subalterni, prima);
    for (XmlNode zona = prima; zona; zona = zona.NextSibling()) {
        if (!zona.TagEquals(QStringLiteral("Zona")) || zona.GetAttrValue(QStringLiteral("CLIMATIZZATA")) != QLatin1String("True"))
            continue;
        const QString codice = zona.GetAttrValue(QStringLiteral("Subalterno"));
        // With prepared codes "", "1", "1", "2", the last three conditioned, nothing is open at
        // the start: the second zone opens "1", the third joins it and the fourth opens "2".
        if (codice != subalterno || !zoneTermiche) {
            subalterno = codice;
            zoneTermiche = ApriSubalterno(subalterni, zona);
        }
        EsportaZona(s, zona, zoneTermiche);
        s.ZonaEsportata = true;
    }

    // Sets the generator fields the plant sections read, so it comes first. The order after it
    // matters as well: plants and systems are numbered as they are written, hot water continues
    // after heating, and branches and associations refer to numbers already assigned.
    LeggiGeneratore(s, ace);
    EsportaCentraliTermiche(s, ace);
    EsportaSistemiRiscaldamento(s, ace);
    EsportaSistemiAcs(s);
    EsportaRamificazioni(s, ace);
    EsportaAssociazioni(s, ace);
    // The solar and result sections the regional software fills itself.
    for (const char16_t* tag : {u"superficie_utile_servita_collettori",
                                u"collettori_solari", u"superficie_utile_servita_pannelli",
                                u"esportazione_rete_nazionale", u"pannelli_solari", u"risultati",
                                u"interventi_migliorativi"})
        ace.NewChild(S(tag));

    // Tested only now, so a project with no conditioned zone has built a full set of other
    // sections by this point; the false result tells the caller not to use them.
    if (!s.ZonaEsportata) {
        s.ElencoAvvisi << AvvisoNessunaZona;
        return false;
    }
    // The notes on an element to complete in CENED+ do not hide the success;
    // every other warning does.
    const bool soloNote = std::all_of(s.ElencoAvvisi.cbegin(), s.ElencoAvvisi.cend(), NotaDaCompletareInCened);
    if (soloNote)
        s.ElencoAvvisi << AvvisoSuccesso;
    return true;
}

EsitoConversione ConvertiProgetto(const QString& percorso)
{
    Conversione stato;
    EsitoConversione esito;
    esito.riuscita = ConvertiProgetto(percorso, stato);
    // Document and warnings are handed back after a refusal too; `riuscita` is what tells a
    // finished document from a partial one.
    esito.documento = stato.DocCened;
    esito.avvisi = stato.ElencoAvvisi;
    return esito;
}

bool SalvaDocumento(const XmlNode& documento, const QString& percorso, QString* errore)
{
    // Every failure leaves through this helper, which copes with a caller that passed no `errore`.
    // On success the caller's text is not touched.
    const auto fallito = [errore](const QString& motivo) {
        if (errore)
            *errore = motivo;
        return false;
    };
    if (documento.isNull() || percorso.isEmpty())
        return fallito(QStringLiteral("nessun documento da salvare"));
    const QFileInfo info(percorso);
    // The obstacles that can be recognised beforehand are tested before writing, each with its own
    // message, because a failed write alone would give only the system's text.
    if (info.isDir())
        return fallito(QStringLiteral("esiste già una cartella con questo nome"));
    // An empty reason means no obstacle was found; the same convention holds for
    // CausaNonScrivibile below.
    if (const QString motivo = mFileRegolare::MotivoNonScrivibile(percorso); !motivo.isEmpty())
        return fallito(motivo);
    if (!info.absoluteDir().exists())
        return fallito(QStringLiteral("la cartella \"%1\" non esiste").arg(QDir::toNativeSeparators(info.absolutePath())));
    QString dettaglio;
    if (documento.SaveXml(percorso, &dettaglio))
        return true;
    // The system's own reason is in English: the user reads the cause in
    // Italian, the detail only where no cause is known.
    const QStorageInfo disco(info.absolutePath());
    // The free space is asked of the folder, as the file may not exist. bytesAvailable() is
    // negative when unknown, hence the lower bound. The 4096 bytes are a margin: a document of
    // 60000 bytes with 64000 free counts as a full disk, since 64000 is less than 64096.
    if (disco.isValid() && disco.bytesAvailable() >= 0 && disco.bytesAvailable() < documento.SalvaInByte().size() + 4096)
        return fallito(QStringLiteral("il disco è pieno"));
    if (const QString causa = mFileAtomico::CausaNonScrivibile(percorso); !causa.isEmpty())
        return fallito(causa);
    return fallito(dettaglio.isEmpty() ? QStringLiteral("errore di scrittura")
                                       : QStringLiteral("errore di scrittura (%1)").arg(dettaglio));
}

} // namespace mConversione
