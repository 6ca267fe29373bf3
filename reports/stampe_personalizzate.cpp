/*
 * Keeps a project's custom print documents as records of an XML tree and turns them into filled
 * pages. A model read into a text control becomes a record; showing the record loads its text
 * again, and a merge writes the project's values into the fields and hands special fields to their
 * routines. Utility documents store no text and are rebuilt when shown. The header of the last
 * model read, the component being printed and the name of the document being built are shared
 * state, each to be set before the step that reads it.
 */
#include "reports/stampe_personalizzate.h"

#include "app/cartelle.h"
#include "app/contesto_applicazione.h"
#include "app/copia_completa.h"
#include "app/messaggi.h"
#include "document/quote_millesimali.h"
#include "reports/avanzamento.h"
#include "reports/campi_compilabili.h"
#include "reports/testo_documento.h"
#include "xml/file_atomico.h"
#include "xml/percorsi_xml.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <QTime>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>

namespace brx::report {

namespace {

// A reader's sentence put after a colon of ours: it goes on in lower case.
QString DopoDuePunti(QString testo)
{
    // An empty string has no first character to change, so an empty reason goes through as it is.
    if (!testo.isEmpty())
        testo[0] = testo[0].toLower();
    return testo;
}

// These names are the stored format of the records. TrovaDocumento matches on the tag and the id
// attribute, so a changed spelling would leave the documents already stored in a project unfound.
const QString kDocumento = QStringLiteral("Documento");
const QString kRadice = QStringLiteral("Stampe_Personalizzate");
const QString kId = QStringLiteral("id");
const QString kData = QStringLiteral("Data_Elaborazione");
const QString kVersione = QStringLiteral("Versione_Campi");
const QString kEdificio = QStringLiteral("Relazione_Edificio");
const QString kZona = QStringLiteral("Relazione_Zona");
const QString kModello = QStringLiteral("Modello_Di_Partenza");
const QString kTesto = QStringLiteral("Testo");
const QString kMergefield = QStringLiteral("MERGEFIELD");
const QString kReportData = QStringLiteral("Report_Data");
// Showing, copying, loading and merging all put this same value on the fields they walk, so a
// field carries the same attribute whichever of them ran last.
constexpr int kAttributoCampo = 16;

// The written form of the two scope flags; LeggiBooleano reads it back without regard to case, and
// any content other than "True" counts as false.
QString Booleano(bool si)
{
    return si ? QStringLiteral("True") : QStringLiteral("False");
}

bool LeggiBooleano(const XmlNode& n, const QString& tag)
{
    return n.GetChildContent(tag).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

// The code of a merge field's data, "" for any other field.
QString CodiceCampo(const QString& dati)
{
    // Field data are pieces parted by tabs: "MERGEFIELD", tab, "ESITO" gives "ESITO". A different
    // first piece gives an empty code, and the merge passes over such a field;
    // CaricaModelloComponente relies on this to freeze the fields of a finished block.
    const QStringList pezzi = dati.split(QLatin1Char('\t'));
    if (pezzi.size() < 2 || pezzi.at(0) != kMergefield)
        return {};
    return pezzi.at(1);
}

struct VoceSpeciale
{
    const char* codice;
    RoutineSpeciale routine;
};

using R = RoutineSpeciale;
// Searched from the top with the first match winning, so a second row for a code would not be
// reached. Many codes share a routine, and the routine tells them apart by the code passed in the
// call. A code without a row is plain text: the merge writes its value and does nothing more.
const VoceSpeciale kSpeciali[] = {
    {"CK_NUOVA_COSTRUZIONE", R::InserisciCasella},
    {"CK_PASSAGGIO_PROPRIETA", R::InserisciCasella},
    {"CK_RIQUALIFICAZIONE_ENERGETICA", R::InserisciCasella},
    {"SERVIZI_ENERGETICI_RISCALDAMENTO", R::InserisciCasella},
    {"SERVIZI_ENERGETICI_RAFFRESCAMENTO", R::InserisciCasella},
    {"SERVIZI_ENERGETICI_ACS", R::InserisciCasella},
    {"SERVIZI_ENERGETICI_ILLUMINAZIONE", R::InserisciCasella},
    {"CK_IMP_AUTO", R::InserisciCasella},
    {"CK_IMP_CENTR", R::InserisciCasella},
    {"CK_IMP_COMBINATO", R::InserisciCasella},
    {"CK_IMP_SOLO_ACS", R::InserisciCasella},
    {"CK_PIANTE", R::InserisciCasella},
    {"CK_PROSPETTI", R::InserisciCasella},
    {"CK_ELABORATI", R::InserisciCasella},
    {"CK_EDIFICIO_PUBBLICO", R::InserisciCasella},
    {"CONDUZIONE_CONTINUA", R::InserisciCasella},
    {"CONDUZIONE_INTERMITTENTE", R::InserisciCasella},
    {"CERTIFICATORE_ENTE_PUBBLICO", R::InserisciRadio},
    {"CERTIFICATORE_TECNICO_ABILITATO", R::InserisciRadio},
    {"CERTIFICATORE_ENERGY_MANAGER", R::InserisciRadio},
    {"CERTIFICATORE_ORGANISMO_SOCIETA", R::InserisciRadio},
    {"DATI_INGRESSO_RILIEVO_EDIFICIO", R::InserisciRadio},
    {"DATI_INGRESSO_PROGETTO_ENERGETICO", R::InserisciRadio},
    {"CRUSCOTTO_GLOBALE", R::InserisciCruscotto},
    {"CRUSCOTTO_RAFFRESCAMENTO", R::InserisciCruscotto},
    {"CRUSCOTTO_RISCALDAMENTO", R::InserisciCruscotto},
    {"CRUSCOTTO_ACS", R::InserisciCruscotto},
    {"GRAFICO_SCALA_ENERGETICA", R::InserisciScalaEnergetica},
    {"LEGENDA_CRUSCOTTI", R::InserisciLegendaCruscotti},
    {"QUALITA_PRESTAZIONALE_1", R::EvidenziaQualitaPrestazionale},
    {"QUALITA_PRESTAZIONALE_2", R::EvidenziaQualitaPrestazionale},
    {"QUALITA_PRESTAZIONALE_3", R::EvidenziaQualitaPrestazionale},
    {"QUALITA_PRESTAZIONALE_4", R::EvidenziaQualitaPrestazionale},
    {"QUALITA_PRESTAZIONALE_5", R::EvidenziaQualitaPrestazionale},
    {"IMG_QHND", R::InserisciImgFabbisogno},
    {"IMG_QCND", R::InserisciImgFabbisogno},
    {"IMG_QHW", R::InserisciImgFabbisogno},
    {"IMG_QILL", R::InserisciImgFabbisogno},
    {"IMG_EMISSIONI_CO2", R::InserisciImgFabbisogno},
    {"TABELLA_RACCOMANDAZIONI_PIEMONTE", R::ScriviRaccomandazioniPiemonte},
    {"TABELLA_RACCOMANDAZIONI_EMILIA", R::ScriviRaccomandazioniEmilia},
    {"TABELLA_MATERIALI_OPACO", R::ScriviTabellaMaterialiOpaco},
    {"POSIZIONE_SERRAMENTO", R::ScriviPosizioneSerramento},
    {"STRATIGRAFIA_OPACO", R::RimuoviStratigrafiaManuale},
    {"IMG_STRATIGRAFIA_OPACO", R::InserisciImgStratigrafia},
    {"VERIFICA_TRASMITTANZA_VETRI", R::ScriviVerificaVetri},
    {"MATERIALI_UTENTE", R::ScriviElencoMateriali},
    {"MATERIALI_BASE", R::ScriviElencoMateriali},
    {"CONDIZIONI_CONTORNO_INTERNO", R::ScriviCondizioniInterne},
    {"CONDIZIONI_CONTORNO_ESTERNO", R::ScriviCondizioniEsterne},
    {"TABELLA_TEMPERATURE_CONDIZIONI_CONTORNO", R::ScriviTabellaTemperature},
    {"TABELLA_CONDENSAZIONE_SUPERFICIALE", R::ScriviCondensaSuperficiale},
    {"TABELLA_INTERFACCE_CONDENSAZIONE_INTER", R::ScriviTabellaInterfacce},
    {"VERIFICA_DI_TRASMITTANZA_TERMICA", R::RimuoviVerificaTrasmittanza},
    {"ESITO", R::RimuoviEsitoVuoto},
    {"TABELLA_PROPRIETA_MATERIALI", R::ScriviTabellaProprietaMateriali},
    {"VISUALIZZA_VERIFICA_MASSA_SUPERFICIALE", R::RimuoviVerificaMassa},
    {"ELENCO_CHIUSURE", R::ScriviElencoChiusure},
    {"ELENCO_TRASMITTANZA_PERIODICA", R::ScriviElencoTrasmittanzaPeriodica},
};

// Read by CopiaDocumento to choose which fields stay editable in the source text while it is being
// modified. The list stands on its own and is not derived from kSpeciali, so a picture code added
// there has to be considered here as well.
const char* const kCampiConImmagine[] = {
    "CK_NUOVA_COSTRUZIONE",         "CK_PASSAGGIO_PROPRIETA",          "CK_RIQUALIFICAZIONE_ENERGETICA",
    "SERVIZI_ENERGETICI_RISCALDAMENTO", "SERVIZI_ENERGETICI_RAFFRESCAMENTO", "SERVIZI_ENERGETICI_ACS",
    "SERVIZI_ENERGETICI_ILLUMINAZIONE", "CERTIFICATORE_ENTE_PUBBLICO",   "CERTIFICATORE_TECNICO_ABILITATO",
    "CERTIFICATORE_ENERGY_MANAGER", "CERTIFICATORE_ORGANISMO_SOCIETA", "DATI_INGRESSO_RILIEVO_EDIFICIO",
    "DATI_INGRESSO_PROGETTO_ENERGETICO", "CRUSCOTTO_GLOBALE",           "CRUSCOTTO_RAFFRESCAMENTO",
    "CRUSCOTTO_RISCALDAMENTO",      "CRUSCOTTO_ACS",                   "GRAFICO_SCALA_ENERGETICA",
    "LEGENDA_CRUSCOTTI",            "IMG_QHND",                        "IMG_QCND",
    "IMG_QHW",                      "IMG_QILL",                        "IMG_EMISSIONI_CO2",
    "IMG_STRATIGRAFIA_OPACO",
};

// A record made from one of these names gets no text node: CreaDocumento skips it, and
// MostraDocumento builds the content from current data. The names are compared with their case.
const QStringList kUtilita = {Stampe::UtilRisultati, Stampe::UtilIndicatori, Stampe::UtilComponenti,
                              Stampe::UtilMaterialiUtente, Stampe::UtilMaterialiBase};

// Models the program loads for its own use: the component blocks, their checks, the legend and the
// utility documents read from a model file. UtilRisultati and UtilComponenti are not listed, since
// MostraDocumento builds those two by code and loads no model of that name.
const QStringList kModelliInterni = {
    QStringLiteral("Componente_Opaco"),
    QStringLiteral("Verifica_Igrometrica_Opaco"),
    QStringLiteral("Opaco_Massa_Trasmittanza"),
    QStringLiteral("Opaco_Massa_Trasmittanza_Struttura_Generica"),
    QStringLiteral("Componente_Trasparente"),
    QStringLiteral("Verifica_Igrometrica_Trasparente"),
    QStringLiteral("Componente_Pavimento"),
    QStringLiteral("Simboli_Unita_Misura"),
    Stampe::UtilMaterialiBase,
    Stampe::UtilMaterialiUtente,
    Stampe::UtilIndicatori,
};

const QString kLegenda = QStringLiteral("Simboli_Unita_Misura");

} // namespace

// --- Pane ------------------------------------------------------------------------------------

QString InterfacciaPannelloStampe::TestoSelettore() const
{
    // No selection, or an index the list no longer has, gives an empty text. Callers use that
    // emptiness as the sign that no document is chosen.
    const int i = VoceSelezionata();
    const QStringList voci = VociSelettore();
    return i >= 0 && i < voci.size() ? voci.at(i) : QString();
}

QString InterfacciaPannelloStampe::TestoZona() const
{
    // Same rule as for the selector. CompilaCampi takes this text as the subject of the merge when
    // its caller names none, so with no zone selected the subject stays empty.
    const int i = ZonaSelezionata();
    const QStringList voci = VociZone();
    return i >= 0 && i < voci.size() ? voci.at(i) : QString();
}

void PannelloStampeInMemoria::ImpostaVociSelettore(const QStringList& voci)
{
    // A new list drops the selection, because the old index may mean another entry. Whoever wants
    // one selected must select it after setting the list, as CreaDocumento and RinominaDocumento
    // do.
    selettore = voci;
    voceSelezionata = -1;
}

void PannelloStampeInMemoria::SelezionaVoce(int indice)
{
    // An index outside the list clears the selection, while the tab and group setters below ignore
    // a bad index and keep what they had. With three entries, 2 selects the last one and 3 gives
    // -1.
    voceSelezionata = indice >= 0 && indice < selettore.size() ? indice : -1;
}

void PannelloStampeInMemoria::SelezionaScheda(int s)
{
    if (s >= 0 && s < 3)
        scheda = s;
}

void PannelloStampeInMemoria::MostraScheda(int s, bool visibile)
{
    if (s >= 0 && s < 3)
        schedaVisibile[s] = visibile;
}

void PannelloStampeInMemoria::AbilitaScheda(int s, bool abilitata)
{
    if (s >= 0 && s < 3)
        schedaAbilitata[s] = abilitata;
}

void PannelloStampeInMemoria::ImpostaVociZone(const QStringList& voci)
{
    zone = voci;
    zonaSelezionata = -1;
}

void PannelloStampeInMemoria::SelezionaZona(int indice)
{
    zonaSelezionata = indice >= 0 && indice < zone.size() ? indice : -1;
}

void PannelloStampeInMemoria::MostraGruppo(int gruppo, bool visibile)
{
    if (gruppo >= 0 && gruppo < 8)
        gruppoVisibile[gruppo] = visibile;
}

// --- Tables of names ---------------------------------------------------------------------------

std::optional<RoutineSpeciale> RoutineDelCampo(const QString& codice)
{
    // The whole code must match, case included. No match gives nullopt, which CompilaCampoSpeciale
    // takes as "ordinary field" and leaves with the text already written.
    for (const VoceSpeciale& v : kSpeciali)
        if (codice == QLatin1String(v.codice))
            return v.routine;
    return std::nullopt;
}

QStringList CodiciSpeciali()
{
    QStringList codici;
    for (const VoceSpeciale& v : kSpeciali)
        codici << QString::fromLatin1(v.codice);
    return codici;
}

// The smallest table, rows then columns, that a routine needs around its field. The rows follow
// from what is written: a heading and four monthly series make 5, a heading and eight make 9. The
// removals ask for 1 by 1, so any table will do for them. Routines not named here get the default
// TabellaMinima.
TabellaMinima TabellaMinimaDelCampo(RoutineSpeciale routine)
{
    switch (routine) {
    case R::ScriviTabellaMaterialiOpaco: return {2, 9};      // heading, inner surface row
    case R::ScriviTabellaProprietaMateriali: return {2, 6};  // heading, outer surface row
    case R::ScriviPosizioneSerramento: return {1, 10};       // position and nine figures
    case R::ScriviVerificaVetri: return {2, 2};              // limit row, check row
    case R::ScriviCondizioniInterne:
    case R::ScriviCondizioniEsterne: return {1, 2};
    case R::ScriviTabellaTemperature: return {5, 13};        // heading, four monthly series
    case R::ScriviCondensaSuperficiale: return {9, 13};      // heading, eight monthly series
    case R::ScriviTabellaInterfacce: return {12, 13};        // outer air and outer surface blocks
    case R::ScriviRaccomandazioniPiemonte:
    case R::ScriviRaccomandazioniEmilia: return {2, 4};
    case R::ScriviElencoChiusure:
    case R::ScriviElencoTrasmittanzaPeriodica: return {1, 3};
    case R::ScriviElencoMateriali: return {1, 8};
    // The removals take the field's table (or row) with them.
    case R::RimuoviVerificaTrasmittanza:
    case R::RimuoviVerificaMassa:
    case R::RimuoviStratigrafiaManuale:
    case R::RimuoviEsitoVuoto: return {1, 1};
    default: return {};
    }
}

// Reads the scope from the third part of a model header, after the name and the version. A third
// part of "ZONA" gives zone without building, and "EDIFICIO_ZONA" gives both. An empty header or
// an unknown third part returns the scope the caller passed in, so that argument is the fallback.
// A header without any separator means the building alone.
AmbitoDocumento AmbitoDaIntestazione(const QString& intestazione, AmbitoDocumento ambito)
{
    if (intestazione.isEmpty())
        return ambito;
    if (!intestazione.contains(Stampe::Separatore))
        return {true, false};
    // Asking for the part by value gives an empty string when the header has fewer than three, so
    // a short header falls through to the caller's scope.
    const QString terza = intestazione.split(Stampe::Separatore).value(2);
    if (terza == QLatin1String("EDIFICIO"))
        return {true, false};
    if (terza == QLatin1String("ZONA"))
        return {false, true};
    if (terza == QLatin1String("EDIFICIO_ZONA"))
        return {true, true};
    return ambito;
}

// --- Field-name upgrade ------------------------------------------------------------------------

namespace mVersioniCampi {

// With text comparison "1.00" and an empty version both ask for the upgrade, and "1.01" does not.
// A record that carries no version is therefore treated as an old one.
bool DaAggiornare(const QString& versione)
{
    // Text order, as the stored versions compare: "1.005" lies between the two and is left alone.
    return QString::compare(versione, QStringLiteral("1.01")) < 0
           && QString::compare(versione, QStringLiteral("1.00")) <= 0;
}

void AggiornaCampi(TextControl& controllo, const QString& versione)
{
    if (DaAggiornare(versione))
        AggiornaCampi101(controllo);
}

void AggiornaCampi101(TextControl& c)
{
    // The part selected on entry is remembered and selected again at the end, since the walk needs
    // the main text. Fields in headers and footers are not visited.
    const int parte = c.HeaderFooterSelect();
    c.SetHeaderFooterSelect(Parte::Principale);
    QSet<int> visti;
    for (int id = c.NextField(0); id != 0 && !visti.contains(id); id = c.NextField(id)) {
        visti.insert(id);
        c.SetCurrentFieldId(id);
        const QStringList pezzi = c.FieldData().split(QLatin1Char('\t'));
        // Only the code is compared, not the piece before it. Kind, data and shown text are then
        // all written anew, so the field ends as a regular merge field showing its code in
        // guillemets until the next merge fills it.
        if (pezzi.size() >= 2 && pezzi.at(1) == CodiceVecchioEnergyManager) {
            c.SetFieldKind(TipoCampo::Unione);
            c.SetFieldData(kMergefield + QLatin1Char('\t') + CodiceEnergyManager);
            c.SetCurrentFieldText(QStringLiteral("\u00ab") + CodiceEnergyManager + QStringLiteral("\u00bb"));
        }
    }
    c.SetHeaderFooterSelect(parte);
}

} // namespace mVersioniCampi

// --- Procedure --------------------------------------------------------------------------------

namespace mVerificaLimiti {

bool ModelloRifiutato(const QString& codiceProcedura, const QString& modello)
{
    static const QStringList emilia = {
        QStringLiteral("Relazione_Tecnica_L10_91"),   QStringLiteral("DPR59_09_ACE"),
        QStringLiteral("DPR59_09_AQE"),               QStringLiteral("DPR59_09_ACE (con legenda)"),
        QStringLiteral("DPR59_09_AQE (con legenda)"), QStringLiteral("Regione_Piemonte_Ace")};
    static const QStringList piemonte = {
        QStringLiteral("DPR59_09_ACE"), QStringLiteral("DPR59_09_ACE (con legenda)"),
        QStringLiteral("Regione_Emilia_Romagna_Ace"), QStringLiteral("Regione_Emilia_Romagna_Aqe"),
        QStringLiteral("Relazione_Tecnica_L10_91_Emilia_Romagna")};
    static const QStringList lombardia = {
        QStringLiteral("DPR59_09_ACE"),
        QStringLiteral("DPR59_09_AQE"),
        QStringLiteral("DPR59_09_ACE (con legenda)"),
        QStringLiteral("DPR59_09_AQE (con legenda)"),
        QStringLiteral("Regione_Piemonte_Ace"),
        QStringLiteral("Regione_Emilia_Romagna_Ace"),
        QStringLiteral("Regione_Emilia_Romagna_Aqe"),
        QStringLiteral("Relazione_Tecnica_L10_91_Emilia_Romagna")};
    static const QStringList nazionale = {
        QStringLiteral("Relazione_Tecnica_L10_91_Emilia_Romagna"), QStringLiteral("Regione_Emilia_Romagna_Ace"),
        QStringLiteral("Regione_Piemonte_Ace"), QStringLiteral("Regione_Emilia_Romagna_Aqe")};
    // Each procedure has a list of refused models, so a model in no list is accepted. Codes "3",
    // "4" and "2" pick their own list, and any other code, an empty one included, falls to the
    // national one. "Regione_Piemonte_Ace", for example, is refused under "2" and "3" and accepted
    // under "4".
    const QStringList& rifiutati = codiceProcedura == QLatin1String("3")   ? emilia
                                   : codiceProcedura == QLatin1String("4") ? piemonte
                                   : codiceProcedura == QLatin1String("2") ? lombardia
                                                                           : nazionale;
    return rifiutati.contains(modello, Qt::CaseSensitive);
}

} // namespace mVerificaLimiti

// --- Engine ------------------------------------------------------------------------------------

mStampePersonalizzate::mStampePersonalizzate(ContestoApplicazione& contesto, InterfacciaPannelloStampe& pannello)
    : contesto_(contesto), pannello_(pannello)
{
    // Documents already in the context are kept. The empty root is made only when there is none,
    // so that the other methods have a tree to search and extend.
    if (contesto_.DocStampePersonalizzate.isNull())
        contesto_.DocStampePersonalizzate = XmlNode::NuovoDocumento(kRadice);
}

void mStampePersonalizzate::segnaModificato()
{
    if (SegnaModificato)
        SegnaModificato();
}

void mStampePersonalizzate::scriviData(const XmlNode& nodo) const
{
    // The user's short date; the time only when it is not midnight.
    const QDateTime adesso = QDateTime::currentDateTime();
    // Date and time come from one reading of the clock, so the two halves of the text cannot fall
    // on different sides of midnight.
    QString testo = QLocale().toString(adesso.date(), QLocale::ShortFormat);
    if (adesso.time() != QTime(0, 0))
        testo += QLatin1Char(' ') + QLocale().toString(adesso.time(), QStringLiteral("HH:mm:ss"));
    nodo.SetContent(testo);
}

XmlNode mStampePersonalizzate::TrovaDocumento(const QString& nome) const
{
    const XmlNode radice = contesto_.DocStampePersonalizzate;
    // The name must match exactly, case included, and the first record in tree order wins.
    // Siblings with another tag are skipped. When nothing matches a null node comes back, which
    // callers have to test before writing to it.
    for (XmlNode d = radice.GetChildWithTag(kDocumento); d; d = d.NextSibling())
        if (d.TagEquals(kDocumento) && d.GetAttrValue(kId) == nome)
            return d;
    return {};
}

QStringList mStampePersonalizzate::ElencoDocumenti() const
{
    QStringList nomi;
    for (XmlNode d = contesto_.DocStampePersonalizzate.GetChildWithTag(kDocumento); d; d = d.NextSibling())
        if (d.TagEquals(kDocumento))
            nomi << d.GetAttrValue(kId);
    return nomi;
}

// The name is taken as it is, so NomeDocumentoValido has to be asked first. For a document made
// from a model file, the model must already have gone through CaricaModello: the scope is read
// from the header left in DatiModelloCorrente, and the text from the pane's source control.
void mStampePersonalizzate::CreaDocumento(const QString& nome, const QString& modello)
{
    XmlNode radice = contesto_.DocStampePersonalizzate;
    if (radice.isNull()) {
        radice = XmlNode::NuovoDocumento(kRadice);
        contesto_.DocStampePersonalizzate = radice;
    }
    const XmlNode d = radice.NewChild(kDocumento);
    d.AddAttribute(kId, nome);
    scriviData(d.NewChild(kData));
    d.NewChild(kVersione, Stampe::VersioneCampi);

    AmbitoDocumento ambito;
    if (modello == Stampe::DocumentoVuoto) {
        ambito = {true, true};
        DatiModelloCorrente =
            IntestazioneModello{Stampe::DocumentoVuoto, Stampe::VersioneCampi, QStringLiteral("EDIFICIO_ZONA")}.Testo();
    } else if (modello == Stampe::UtilRisultati || modello == Stampe::UtilComponenti) {
        // These two have no model file and so no header of their own. Without the clearing, the
        // header of the model read before would decide their scope.
        DatiModelloCorrente.clear();
    }
    ambito = AmbitoDaIntestazione(DatiModelloCorrente, ambito);
    d.NewChild(kEdificio, Booleano(ambito.edificio));
    d.NewChild(kZona, Booleano(ambito.zona));
    d.NewChild(kModello, modello);

    const bool utilita = DocumentoUtilita(modello);
    if (utilita) {
        pannello_.MostraScheda(SchedaStampa::Origine, false);
    } else {
        // Without a source control the text node is still made, with no bytes in it.
        // SalvaDocumentoCorrente writes into an existing node and gives up when there is none, so
        // the node has to be there from the start.
        QByteArray byte;
        if (TextControl* o = pannello_.Origine())
            o->SaveToBytes(byte, FormatoTesto::Rtf);
        ScriviTestoNodo(d.NewChild(kTesto), byte);
        pannello_.MostraScheda(SchedaStampa::Origine, true);
    }
    pannello_.MostraScheda(SchedaStampa::Anteprima, true);
    pannello_.MostraScheda(SchedaStampa::Modifica, !utilita);

    if (pannello_.SelettoreEsiste()) {
        QStringList voci = pannello_.VociSelettore();
        // The new name goes to the end of the list and is selected: after three documents it
        // becomes the fourth entry, index 3.
        voci << nome;
        pannello_.ImpostaVociSelettore(voci);
        pannello_.SelezionaVoce(voci.size() - 1);
    }
    segnaModificato();
}

// Stores the source control's text in the record of that name. False means the save did not run to
// its end: no such record, the results document, no control, a text that could not be written out,
// a record marked as damaged, or a missing child node.
bool mStampePersonalizzate::SalvaDocumentoCorrente(const QString& nome)
{
    const XmlNode d = TrovaDocumento(nome);
    if (d.isNull() || d.GetChildContent(kModello) == Stampe::UtilRisultati)
        return false;
    TextControl* o = pannello_.Origine();
    if (o == nullptr)
        return false;
    // A document the user emptied is stored empty: keeping the old text
    // would bring back what the user deleted.
    QByteArray byte;
    if (!o->SaveToBytes(byte, FormatoTesto::Rtf))
        return false;
    const XmlNode testo = d.GetChildWithTag(kTesto);
    if (testo.isNull())
        return false;
    // A record whose text could not be read is left untouched: storing the
    // empty stand-in shown for it would lose it for good.
    if (danneggiati_.contains(nome))
        return false;
    QByteArray prima;
    // The project is marked as modified only when the bytes differ from those stored, and a stored
    // text that cannot be read counts as different. Saving an untouched document still renews its
    // date below, without that mark.
    const bool cambiato = !LeggiTestoNodo(testo, prima) || prima != byte;
    ScriviTestoNodo(testo, byte);
    if (cambiato)
        segnaModificato();
    const XmlNode data = d.GetChildWithTag(kData);
    if (data.isNull())
        return false;
    scriviData(data);
    const XmlNode versione = d.GetChildWithTag(kVersione);
    if (versione.isNull())
        return false;
    // The text in the control had its field names upgraded when it was shown, so the record takes
    // the current version along with it. With the old version left in place, the upgrade would run
    // again at the next showing.
    versione.SetContent(Stampe::VersioneCampi);
    return true;
}

bool mStampePersonalizzate::NomeDocumentoValido(const QString& nome) const
{
    // Outer spaces and case do not count: with "Relazione" present, " relazione " is refused. This
    // is stricter than TrovaDocumento, which compares exactly, and keeps apart names a user could
    // hardly tell one from the other.
    const QString n = nome.trimmed().toLower();
    if (n.isEmpty())
        return false;
    for (const QString& esistente : ElencoDocumenti())
        if (esistente.trimmed().toLower() == n)
            return false;
    return true;
}

// Changes the attribute without checking the new name and does nothing when the old one is not
// found. RinominaDocumento makes the check and keeps the pane and the damage mark in step.
void mStampePersonalizzate::CambiaNomeDocumento(const QString& vecchio, const QString& nuovo)
{
    const XmlNode d = TrovaDocumento(vecchio);
    if (!d.isNull())
        d.UpdateAttribute(kId, nuovo);
}

bool mStampePersonalizzate::RinominaDocumento(const QString& vecchio, const QString& nuovo)
{
    if (NomeDocumentoValido(nuovo)) {
        CambiaNomeDocumento(vecchio, nuovo);
        // The damage marks are kept by name, so the mark has to move with the document. Left under
        // the old name, it would let SalvaDocumentoCorrente overwrite the unreadable text of the
        // renamed record with the empty page shown for it.
        if (danneggiati_.remove(vecchio))
            danneggiati_.insert(nuovo);
        if (pannello_.SelettoreEsiste()) {
            const int i = pannello_.VoceSelezionata();
            if (i >= 0) {
                QStringList voci = pannello_.VociSelettore();
                // The selected entry is taken to be the renamed document; it is replaced without a
                // comparison with the old name. Setting the list may drop the selection, hence the
                // index selected again afterwards.
                voci[i] = nuovo;
                pannello_.ImpostaVociSelettore(voci);
                pannello_.SelezionaVoce(i);
            }
        }
        return true;
    }
    contesto_.Messaggi().Messaggio(nuovo.trimmed().isEmpty() ? QStringLiteral("Attenzione! Nome non valido.")
                                                             : QStringLiteral("Attenzione! Nome già utilizzato."),
                                   TipoMessaggio::Errore);
    return false;
}

bool mStampePersonalizzate::EliminaDocumento(const QString& nome)
{
    if (nome.isEmpty())
        return false;
    const XmlNode d = TrovaDocumento(nome);
    if (d.isNull())
        return false;
    d.RemoveFromTree();
    // A later document given the same name must not inherit the mark, or it could not be saved.
    // The selector and the project's modified mark are left to the caller.
    danneggiati_.remove(nome);
    return true;
}

void mStampePersonalizzate::CaricaElencoDocumenti()
{
    // Both sets are kept by document name and speak of the documents listed before. They are
    // cleared even when the pane has no selector to fill.
    danneggiati_.clear();
    vuotiAvvisati_.clear();
    if (!pannello_.SelettoreEsiste())
        return;
    pannello_.ImpostaVociSelettore(ElencoDocumenti());
    pannello_.SelezionaVoce(-1);
    if (TextControl* o = pannello_.Origine())
        o->SetEditMode(2);
    // Nothing is selected at this point, so the current name becomes empty until the user chooses
    // a document.
    pannello_.SetNomeStampaCorrente(pannello_.TestoSelettore());
}

void mStampePersonalizzate::AzzeraStampe()
{
    pannello_.ImpostaVociSelettore({});
    if (TextControl* o = pannello_.Origine())
        o->SetEditMode(2);
    pannello_.ImpostaVociZone({});
    // The whole tree is replaced, so nodes taken from the former one no longer belong to the
    // project's documents. The marks kept by name go with it.
    contesto_.DocStampePersonalizzate = XmlNode::NuovoDocumento(kRadice);
    danneggiati_.clear();
    vuotiAvvisati_.clear();
    if (EliminaFileTemporanei)
        EliminaFileTemporanei();
}

// --- Showing ------------------------------------------------------------------------------------

bool mStampePersonalizzate::leggiTesto(const XmlNode& documento, TextControl& destinazione)
{
    // A record without a text node is no error: the answer is true and the destination keeps what
    // it held. False is kept for a text that is there and cannot be read.
    const XmlNode testo = documento.GetChildWithTag(kTesto);
    if (testo.isNull())
        return true;
    QByteArray byte;
    const QString nome = documento.GetAttrValue(kId);
    if (LeggiTestoNodo(testo, byte) && destinazione.LoadFromBytes(byte, FormatoTesto::Rtf)) {
        // A good reading withdraws an earlier damage mark, which makes the document savable again.
        danneggiati_.remove(nome);
        for (const QString& avviso : destinazione.AvvisiCaricamento())
            contesto_.Messaggi().Messaggio(QStringLiteral("Documento \"%1\": %2").arg(nome, avviso),
                                           TipoMessaggio::Avviso);
        return true;
    }
    danneggiati_.insert(nome);
    // A damaged text: the record stays as it is, the user sees an empty
    // read-only document and is told which one.
    destinazione.ClearAll();
    destinazione.SetEditMode(2);
    contesto_.Messaggi().Messaggio(
        QStringLiteral("Attenzione! Il testo del documento \"%1\" è danneggiato e non può essere letto: "
                       "il documento è mostrato vuoto e non viene modificato.")
            .arg(nome),
        TipoMessaggio::Errore);
    return false;
}

void mStampePersonalizzate::percorriCampi(TextControl& c, const std::function<void(TextControl&)>& azione)
{
    c.SetHeaderFooterSelect(Parte::Principale);
    // The first field is looked up before the edit is opened, so a text without fields costs no
    // new layout. Only the main part is walked, and it stays selected afterwards.
    const int primo = c.NextField(0);
    if (primo == 0)
        return;
    // The whole walk is one edit: a change of each field on its own laid the
    // document out again each time (most of copying a long report).
    c.IniziaModifiche();
    const auto chiudi = qScopeGuard([&c] { c.FineModifiche(); });
    QSet<int> visti;
    // Zero starts the walk and zero ends it. The set of ids seen stops it as well, should the
    // control lead back to a field already visited.
    for (int id = primo; id != 0 && !visti.contains(id); id = c.NextField(id)) {
        visti.insert(id);
        c.SetCurrentFieldId(id);
        azione(c);
    }
}

// A utility document is produced here from current data and the method returns early. Any other
// record has its stored text loaded, its field names upgraded and its fields locked, then the zone
// list and the tabs are brought in line. A name without a record empties the destination.
void mStampePersonalizzate::MostraDocumento(const QString& nome, TextControl& destinazione)
{
    TextControl* a1 = pannello_.Appoggio();
    TextControl* a2 = pannello_.Appoggio2();
    if (a1)
        a1->ClearAll();
    if (a2)
        a2->ClearAll();

    // A document shown anew tells again what it prints blank; what is merged
    // on the way is its text.
    vuotiAvvisati_.clear();
    // Warnings raised by merges on the way are filed under this name rather than under the
    // document the pane still calls current. The guard puts the former name back on the early
    // return too, which keeps nested builds in order.
    const QString costruito = std::exchange(DocumentoInCostruzione, nome);
    const auto ripristina = qScopeGuard([&] { DocumentoInCostruzione = costruito; });
    const XmlNode d = TrovaDocumento(nome);
    AmbitoDocumento ambito;
    bool letto = true;
    if (!d.isNull()) {
        const QString modello = d.GetChildContent(kModello);
        if (DocumentoUtilita(modello)) {
            // The text shown until now is the document shown before: the
            // change of tab below would merge it again, under this one's name.
            destinazione.ClearAll();
            if (TextControl* o = pannello_.Origine(); o != nullptr && o != &destinazione)
                o->ClearAll();
            pannello_.MostraScheda(SchedaStampa::Origine, false);
            pannello_.MostraScheda(SchedaStampa::Anteprima, true);
            pannello_.MostraScheda(SchedaStampa::Modifica, false);
            pannello_.SelezionaScheda(SchedaStampa::Anteprima);
            // The parts of the making, each its share of the progress:
            // about what each takes on a large project.
            std::optional<TrattoAvanzamento> tratto;
            if (modello == Stampe::UtilRisultati) {
                pannello_.ElaboraEventi();
                if (a1 && GeneraRisultati) {
                    // Each emplace ends the former stretch before the next one begins, so the bar
                    // runs from 0 to 700 while the results are generated and from 700 to 1000
                    // while they are copied.
                    tratto.emplace(0, 700);
                    GeneraRisultati(*a1);
                    tratto.emplace(700, 1000);
                    CopiaDocumento(*a1, destinazione, true, false);
                } else {
                    destinazione.ClearAll();
                }
            } else if (modello == Stampe::UtilComponenti) {
                if (TextControl* o = pannello_.Origine())
                    CreaDocumentoComponenti(*o, true, true, false, false);
            } else if (a1) {
                pannello_.ElaboraEventi();
                tratto.emplace(0, 350);
                CaricaModello(*a1, contesto_.CartellaModelli, modello);
                tratto.emplace(350, 650);
                // CompilaCampi takes the subject by reference and fills it when empty. Naming the
                // building here keeps a zone selected in the pane from deciding the figures of a
                // utility document.
                QString edificio = Stampe::Edificio;
                CompilaCampi(*a1, true, edificio, false);
                tratto.emplace(650, 1000);
                CopiaDocumento(*a1, destinazione, true, false);
            }
            // The last stretch of progress ends here, before the zone list is refreshed.
            tratto.reset();
            AggiornaListaZone(ElencoZoneClassificate);
            return;
        }
        pannello_.MostraScheda(SchedaStampa::Origine, true);
        pannello_.MostraScheda(SchedaStampa::Anteprima, true);
        pannello_.MostraScheda(SchedaStampa::Modifica, true);
        ambito = {LeggiBooleano(d, kEdificio), LeggiBooleano(d, kZona)};
    }

    if (d.isNull()) {
        destinazione.ClearAll();
    } else if (!d.GetChildWithTag(kTesto).isNull()) {
        letto = leggiTesto(d, destinazione);
        if (letto) {
            // The upgrade relies on the version stored with this text, so it follows the loading
            // and is skipped for a damaged text, which has been replaced by an empty page.
            mVersioniCampi::AggiornaCampi(destinazione, d.GetChildContent(kVersione));
            const QString modello = d.GetChildContent(kModello);
            const QString ambitoTesto = ambito.edificio && ambito.zona ? QStringLiteral("EDIFICIO_ZONA")
                                        : ambito.edificio              ? QStringLiteral("EDIFICIO")
                                        : ambito.zona                  ? QStringLiteral("ZONA")
                                                                       : QString();
            // The header is rebuilt from the record, so that a model saved from this document
            // carries its scope and not that of the model read last. With neither building nor
            // zone in scope there is no header at all.
            DatiModelloCorrente = ambitoTesto.isEmpty()
                                      ? QString()
                                      : IntestazioneModello{modello, Stampe::VersioneCampi, ambitoTesto}.Testo();
            percorriCampi(destinazione, [](TextControl& c) {
                c.SetFieldEditable(false);
                c.SetFieldAttribute(kAttributoCampo);
            });
        }
    }

    AggiornaListaZone(ElencoZoneClassificate);
    if (pannello_.SchedeVisibili()) {
        // The tab is read before it is changed: further on, its former value tells whether the
        // change itself brings about the merge or the pane has to be asked for it.
        const int scheda = pannello_.SchedaSelezionata();
        pannello_.SelezionaScheda(SchedaStampa::Modifica);
        // A damaged text keeps the read-only mode that leggiTesto gave it. Opening it for editing
        // would let the user type into a page that cannot be saved.
        if (letto && pannello_.SelettoreEsiste() && !pannello_.TestoSelettore().isEmpty())
            destinazione.SetEditMode(0);
        // The text read is the one stored: the fields' codes where it was
        // never merged (a document just made from a model). A change of tab
        // merges it; on the tab left as it was the pane merges it here.
        if (scheda == SchedaStampa::Modifica && letto && !d.isNull() && &destinazione == pannello_.Origine())
            pannello_.RifondiMostrato();
    }
}

void mStampePersonalizzate::AggiornaDopoCalcolo()
{
    // New figures: what each document prints blank is told again.
    vuotiAvvisati_.clear();
    if (EliminaFileTemporanei)
        EliminaFileTemporanei();
    if (!pannello_.PannelloVisibile()) {
        // A hidden pane is not merged at once. The flag leaves word that the shown document is out
        // of date, and the visible path below clears it when its work is done.
        pannello_.SetAggiornaStampaCorrente(true);
        return;
    }
    TextControl* o = pannello_.Origine();
    TextControl* a1 = pannello_.Appoggio();
    const QString corrente = pannello_.NomeStampaCorrente();
    const XmlNode d = TrovaDocumento(corrente);
    if (o && DocumentoUtilita(d.GetChildContent(kModello))) {
        MostraDocumento(corrente, *o);
    } else if (o && a1) {
        // A long document takes a while to merge again: each part its share
        // of the wait's bar, which moves with the steps each tells.
        std::optional<TrattoAvanzamento> tratto(std::in_place, 0, 300);
        // The shown text is copied to the working control, merged there and copied back, so the
        // source control receives the result in one piece. The empty name makes CompilaCampi use
        // the zone selected in the pane.
        CopiaDocumento(*o, *a1, true, false);
        QString nome;
        tratto.emplace(300, 700);
        CompilaCampi(*a1, true, nome, false);
        tratto.emplace(700, 1000);
        CopiaDocumento(*a1, *o, true, false);
    }
    pannello_.SetAggiornaStampaCorrente(false);
}

void mStampePersonalizzate::AggiornaListaZone(const QStringList& zone)
{
    // MostraDocumento passes this very member as the argument; assigning the list to itself leaves
    // it unchanged, so the loops below still read the right zones.
    ElencoZoneClassificate = zone;
    if (pannello_.VociSelettore().isEmpty()) {
        pannello_.ImpostaVociZone({});
        return;
    }
    const XmlNode d = TrovaDocumento(pannello_.TestoSelettore());
    const bool edificio = LeggiBooleano(d, kEdificio);
    const bool zona = LeggiBooleano(d, kZona);
    // The former choice has to be read before the list is replaced, since a new list may lose the
    // selection.
    const QString precedente = pannello_.TestoZona();
    const bool conPrecedente = pannello_.ZonaSelezionata() >= 0;
    if (!edificio && !zona) {
        pannello_.ImpostaVociZone({});
        pannello_.MostraGruppo(GruppoStampe::Zone, false);
        return;
    }
    pannello_.MostraGruppo(GruppoStampe::Zone, true);
    QStringList voci;
    // With building and zones in scope and zones "A" and "B", the list is the building, "A", "B".
    // With zones alone the building's name is left out, even if it stands among the zones
    // received.
    if (edificio)
        voci << Stampe::Edificio;
    if (zona)
        for (const QString& z : zone)
            if (!z.isEmpty() && (edificio || z != Stampe::Edificio))
                voci << z;
    pannello_.ImpostaVociZone(voci);
    if (!voci.isEmpty()) {
        // The zone chosen before is sought by its text, because its position may have changed. If
        // it is gone, or none was chosen, the first entry is selected, so a list that is not empty
        // always ends with a selection.
        int scelta = -1;
        if (conPrecedente)
            for (int i = 0; i < voci.size(); ++i)
                if (voci.at(i) == precedente)
                    scelta = i;
        pannello_.SelezionaZona(scelta < 0 ? 0 : scelta);
    }
    pannello_.RiordinaBarre();
}

// --- Merge -----------------------------------------------------------------------------------------

void mStampePersonalizzate::CompilaCampi(TextControl& c, bool compila, QString& nome, bool forzato)
{
    // The name is both input and output: an empty one is filled from the zone selected in the
    // pane, and the caller sees which subject was merged.
    if (nome.isEmpty())
        nome = pannello_.TestoZona();
    // The values (the project built for them), the text's fields, those of
    // its header and footer.
    std::optional<TrattoAvanzamento> tratto(std::in_place, 0, 400);
    // Every merge starts from an empty tree, so no value of the building or zone merged before can
    // show through where the new subject has none.
    contesto_.DocReportData = XmlNode::NuovoDocumento(kReportData);
    if (ReportData) {
        // A count rather than a flag: a merge started while values are being built raises it
        // again, and it returns to zero only when the outermost one is done.
        ++unioni_;
        ReportData->CompilaReportData(contesto_.DocReportData, nome);
        --unioni_;
    }
    vuoti_.clear();
    fuoriCatalogo_.clear();
    catalogo_ = CodiciDelCatalogo(contesto_.DocCampiProgetto);

    tratto.emplace(400, 950);
    c.SetHeaderFooterSelect(Parte::Principale);
    CompilaCampiParte(c, compila, forzato);
    tratto.emplace(950, 1000);
    // A header or footer that cannot be selected is skipped, since its fields would otherwise be
    // sought in the wrong part. The main text is selected again in either case.
    const auto parte = [&](int p) {
        if (c.SetHeaderFooterSelect(p))
            CompilaCampiParte(c, compila, forzato);
        c.SetHeaderFooterSelect(Parte::Principale);
    };
    switch (c.HeaderFooter()) {
    case Parte::Intestazione:
        parte(Parte::Intestazione);
        break;
    case Parte::PiePagina:
        parte(Parte::PiePagina);
        break;
    case Parte::Intestazione | Parte::PiePagina:
        parte(Parte::PiePagina);
        parte(Parte::Intestazione);
        break;
    default:
        break;
    }
    c.SetSelectionStart(0);
    // The fields printed blank that a page of the program fills: listed once,
    // with where to fill them.
    if (compila && !MessaggiSospesi) {
        // The warning names the document being built when there is one, then the pane's current
        // document, and last the building or zone merged.
        const QString documento = !DocumentoInCostruzione.isEmpty()          ? DocumentoInCostruzione
                                  : pannello_.NomeStampaCorrente().isEmpty() ? nome
                                                                             : pannello_.NomeStampaCorrente();
        AvvisaCampiVuoti(documento);
        AvvisaQuoteMillesimali(nome);
    }
    vuoti_.clear();
    fuoriCatalogo_.clear();
}

void mStampePersonalizzate::AvvisaCampiVuoti(const QString& documento)
{
    const QString testo = MessaggioCampiVuoti(documento, vuoti_, fuoriCatalogo_);
    // Merged again while it stays shown (a change of tab, an export), the
    // document's list stands in the pane already; shown anew, after a
    // calculation or in a project opened again, it is posted again, in place
    // of the row left from before.
    if (testo.isEmpty() || vuotiAvvisati_.value(documento) == testo)
        return;
    // The text is remembered by document, so the same list is not posted twice in a row, while one
    // that has changed, say because a field was filled, is.
    vuotiAvvisati_.insert(documento, testo);
    contesto_.Messaggi().MessaggioConChiave(QStringLiteral("Campi non compilati/") + documento, testo,
                                            TipoMessaggio::Avviso);
}

void mStampePersonalizzate::AvvisaQuoteMillesimali(const QString& soggetto)
{
    // A zone's figures are its share of the building's: with shares that do
    // not add up to 1000 its document is wrong, and the warning stands on
    // screen (newest, so in view) until the shares are mended, whatever
    // document is merged after it.
    const mQuoteMillesimali::SommaQuote somma = mQuoteMillesimali::SommaQuoteZone(contesto_.DocProgetto);
    const QString quote = mQuoteMillesimali::AvvisoSommaQuote(somma);
    SinkMessaggi& messaggi = contesto_.Messaggi();
    if (quote.isEmpty()) {
        // The shares add up again, so the standing warning is taken back whichever document is
        // being merged, and the remembered text is cleared so that a later imbalance is told anew.
        messaggi.Ritira(avvisoQuote_);
        avvisoQuote_ = 0;
        ultimoAvvisoQuote_.clear();
        return;
    }
    bool zonaInteressata = false;
    for (const auto& zona : somma.Zone)
        zonaInteressata = zonaInteressata || zona.first == soggetto;
    // Only the merge of a zone named in the sum posts the warning. For any other subject, a
    // warning already standing is neither renewed nor withdrawn.
    if (!zonaInteressata)
        return;
    const QString avviso = QStringLiteral("Documento della zona \"%1\": %2").arg(soggetto, quote);
    // A handle of 0 with the same text means the warning was posted but left nothing to withdraw,
    // so it is not repeated at each merge. With a real handle the old row is withdrawn and posted
    // again, which makes it the newest.
    if (avvisoQuote_ == 0 && avviso == ultimoAvvisoQuote_)
        return;
    messaggi.Ritira(avvisoQuote_);
    avvisoQuote_ = messaggi.MessaggioRitirabile(avviso, TipoMessaggio::Avviso);
    ultimoAvvisoQuote_ = avviso;
}

void mStampePersonalizzate::CompilaCampiParte(TextControl& c, bool compila, bool forzato)
{
    // While the source tab is shown, its fields keep their codes and a merge writes no values,
    // unless the caller forces it.
    const bool inOrigine = pannello_.SchedeVisibili() && pannello_.SchedaSelezionata() == SchedaStampa::Origine;
    // A routine that removes its field hands the walk on to the field that
    // followed it (the control resumes from where the removed field stood);
    // ids seen once are never walked again.
    QSet<int> visti;
    // How far the walk is: the field's place in the text.
    const int lunghezza = int(c.Text().size());
    int percorso = 0;
    int id = c.NextField(0);
    while (id != 0 && !visti.contains(id)) {
        visti.insert(id);
        c.SetCurrentFieldId(id);
        // Progress never goes back. With a length of 1000 and 400 reached, a field at 350 still
        // counts as 400, and one at 1200, pushed on by text the merge has added, counts as 1000.
        // The upper bound is raised to the point reached because clamp needs its limits in order.
        percorso = std::clamp(c.CurrentFieldStart(), percorso, std::max(percorso, lunghezza));
        Avanzamento(percorso, std::max(1, lunghezza));
        const QString codice = CodiceCampo(c.FieldData());
        if (!codice.isEmpty()) {
            if (compila) {
                if (!inOrigine || forzato) {
                    const QString valore = contesto_.DocReportData.GetChildContent(codice);
                    if (valore.trimmed().isEmpty()) {
                        // A blank value is noted in one of two lists: fields that a page of the
                        // program can fill, and codes that RigaCodiceFuoriCatalogo reports against
                        // the project's catalogue. Blank fields belonging to neither are passed
                        // over without a word.
                        if (const CampoCompilabile* campo = CampoCompilabileDi(codice, contesto_.CodiceProcedura))
                            vuoti_ << campo;
                        else if (const QString riga = RigaCodiceFuoriCatalogo(codice, catalogo_); !riga.isEmpty())
                            fuoriCatalogo_ << riga;
                    }
                    // The plain value goes in first and the field is made editable before the
                    // special routine runs, because that routine may rewrite or remove the field.
                    // Nothing after it may take for granted that the field still exists.
                    c.SetCurrentFieldText(valore);
                    c.SetFieldEditable(true);
                    CompilaCampoSpeciale(c, codice);
                }
            } else {
                // Without compilation the field shows its code in capitals between guillemets and
                // is locked, so that the page reads as a template.
                c.SetCurrentFieldText(QStringLiteral("\u00ab") + codice.toUpper() + QStringLiteral("\u00bb"));
                c.SetFieldEditable(false);
            }
        }
        // The current id is 0 when a routine has removed the field; there is then nothing to put
        // the attribute on.
        if (c.CurrentFieldId() != 0)
            c.SetFieldAttribute(kAttributoCampo);
        id = c.NextField(id);
    }
}

void mStampePersonalizzate::CompilaCampoSpeciale(TextControl& c, const QString& codice)
{
    const std::optional<RoutineSpeciale> routine = RoutineDelCampo(codice);
    if (!routine || CampiSpeciali == nullptr)
        return;
    // The call starts with no component and with archive -1, and the switch fills in only what the
    // routine needs. A new routine that reads the component has to be added to the cases below, or
    // it will receive none.
    ChiamataSpeciale chiamata{*routine, codice, {}, -1};
    switch (*routine) {
    case R::ScriviTabellaMaterialiOpaco:
    case R::ScriviPosizioneSerramento:
    case R::RimuoviStratigrafiaManuale:
    case R::InserisciImgStratigrafia:
    case R::ScriviVerificaVetri:
    case R::ScriviCondizioniInterne:
    case R::ScriviCondizioniEsterne:
    case R::ScriviTabellaTemperature:
    case R::ScriviCondensaSuperficiale:
    case R::ScriviTabellaInterfacce:
    case R::RimuoviVerificaTrasmittanza:
    case R::ScriviTabellaProprietaMateriali:
    case R::RimuoviVerificaMassa:
        // Set by CreaDocumentoComponenti for one block at a time. In a merge outside a block the
        // node may be null, and the routine is called all the same.
        chiamata.struttura = StrutturaInStampa;
        break;
    case R::ScriviElencoMateriali:
        // The two material lists share a routine, and this number tells them apart: 1 for the
        // user's materials, 0 for the base ones.
        chiamata.archivio = codice == QLatin1String("MATERIALI_UTENTE") ? 1 : 0;
        break;
    default:
        break;
    }
    CampiSpeciali->Esegui(c, chiamata);
}

bool mStampePersonalizzate::CampoConImmagine(const QString& codice)
{
    return std::any_of(std::begin(kCampiConImmagine), std::end(kCampiConImmagine),
                       [&](const char* c) { return codice == QLatin1String(c); });
}

void mStampePersonalizzate::CopiaDocumento(TextControl& sorgente, TextControl& destinazione, bool, bool inserisci)
{
    // The native bytes always carry the fields typed; the flag is kept for
    // the callers' sake. A whole copy goes straight from document to
    // document where that gives what the bytes give (a long report copies
    // in a fraction of the time).
    if (inserisci || !destinazione.CopiaDa(sorgente)) {
        QByteArray byte;
        const bool scritto = sorgente.SaveToBytes(byte, FormatoTesto::Rtf);
        // The source's reason is taken before the destination is asked to do anything. If writing
        // failed, loading is not tried and the source's message is the one shown.
        const QString causa = scritto ? QString() : sorgente.UltimoErrore();
        if (!scritto || !destinazione.LoadFromBytes(byte, FormatoTesto::Rtf, inserisci)) {
            // What the destination held before must not pass for the copy.
            const QString motivo = causa.isEmpty() ? destinazione.UltimoErrore() : causa;
            // An inserted copy leaves the destination alone when it fails, since what is there
            // belongs to the text being built up. A whole copy must not leave the former document
            // in view.
            if (!inserisci)
                destinazione.ClearAll();
            contesto_.Messaggi().Messaggio(QStringLiteral("Impossibile copiare il documento: %1").arg(DopoDuePunti(motivo)),
                                           TipoMessaggio::Errore);
        }
    }
    // Picture fields stay editable only in the pane's source control while the edit tab is
    // selected. In any other destination the walk below locks all the fields of the main text,
    // whatever state they were copied in.
    const bool origineInModifica = &destinazione == pannello_.Origine()
                                   && pannello_.SchedaSelezionata() == SchedaStampa::Modifica;
    percorriCampi(destinazione, [&](TextControl& c) {
        c.SetFieldEditable(origineInModifica && CampoConImmagine(CodiceCampo(c.FieldData())));
        c.SetFieldAttribute(kAttributoCampo);
    });
}

// --- Models ------------------------------------------------------------------------------------------

QString mStampePersonalizzate::CaricaModello(TextControl& c, const QString& cartella, const QString& nome,
                                            QString* illeggibile)
{
    if (illeggibile)
        illeggibile->clear();
    const QString percorso = cartella + QLatin1Char('/') + nome + Stampe::EstensioneModello;
    // Only a model that is not there gives the empty document; anything else
    // in its place (a folder, a link to a device) is told by the reader.
    const QFileInfo file(percorso);
    // The blank document's header goes into the control too: emptying keeps
    // the properties, and the header of the model shown before would follow
    // the blank document into its record and any model made of it.
    const auto vuoto = [&] {
        DatiModelloCorrente =
            IntestazioneModello{Stampe::DocumentoVuoto, Stampe::VersioneCampi, QStringLiteral("EDIFICIO_ZONA")}.Testo();
        c.ClearAll();
        c.SetProperty(ProprietaIntestazioneModello, DatiModelloCorrente);
    };
    // A broken link does not exist for QFileInfo, yet it is a link, so it goes on to the reader
    // and its error is reported instead of giving a silent blank document.
    if (nome.isEmpty() || (!file.exists() && !file.isSymLink())) {
        vuoto();
        return Stampe::DocumentoVuoto;
    }
    QString risultato;
    // Three attempts can follow one another: the file itself, a newer copy beside a file that
    // reads well, and a whole copy beside one that does not. The flag and the reason always
    // describe the latest attempt, and the second one can still turn a good reading into a failed
    // one.
    bool letto = c.Load(percorso, FormatoTesto::NativoCarica);
    // The reason is taken before the control is emptied, which clears it;
    // it follows a colon.
    QString motivo = letto ? QString() : DopoDuePunti(c.UltimoErrore());
    // Read whole, while a save killed before it touched the file left the
    // newer model beside it: offered as a project's open does, and once
    // accepted written into the file and read.
    if (const QString daLeggere = letto ? mCopiaCompleta::RipristinaSePiuRecente(contesto_, percorso) : QString();
        !daLeggere.isEmpty()) {
        letto = c.Load(daLeggere, FormatoTesto::NativoCarica);
        motivo = letto ? QString() : DopoDuePunti(c.UltimoErrore());
    }
    // A model a save killed while it rewrote it left torn, and its whole
    // content beside it: offered, put back into the file and read.
    if (const QString copia = letto ? QString() : mFileAtomico::CopiaDaRecuperare(percorso); !copia.isEmpty()) {
        const QString frase = mCopiaCompleta::FraseCopiaAccanto(copia);
        // The reader's reason may already end with the sentence about the copy beside the file. It
        // is cut off so that the question put to the user does not carry it along.
        if (motivo.endsWith(frase))
            motivo.chop(frase.size());
        QString rifiuto;
        const QString daLeggere = mCopiaCompleta::RipristinaSeScelta(
            contesto_, percorso,
            QStringLiteral("Attenzione! Il modello \"%1\" non può essere letto: %2").arg(nome, motivo), QString(),
            &rifiuto);
        letto = !daLeggere.isEmpty() && c.Load(daLeggere, FormatoTesto::NativoCarica);
        // Nothing to read means the copy was not put back, so the message goes on to say where it
        // stays. If it was put back and still failed, the reason of that last reading replaces the
        // first one.
        if (daLeggere.isEmpty())
            motivo += QStringLiteral(" La copia completa dell'ultimo salvataggio resta nel file \"%1\".")
                          .arg(QDir::toNativeSeparators(copia));
        else if (!letto)
            motivo = DopoDuePunti(c.UltimoErrore());
    }
    if (!letto) {
        // A damaged model gives an empty document, never half of one, for
        // the building and the zones alike (the chooser makes no document
        // of it).
        vuoto();
        // A caller that passes the string receives the reason in it and tells the user itself.
        // Otherwise a message is posted here, unless messages are suspended.
        if (illeggibile)
            *illeggibile = motivo.isEmpty() ? QStringLiteral("errore di lettura.") : motivo;
        else if (!MessaggiSospesi)
            contesto_.Messaggi().Messaggio(
                QStringLiteral("Attenzione! Il modello \"%1\" non può essere letto: %2").arg(nome, motivo),
                TipoMessaggio::Errore);
    } else {
        if (!MessaggiSospesi)
            for (const QString& avviso : c.AvvisiCaricamento())
                contesto_.Messaggi().Messaggio(QStringLiteral("Modello \"%1\": %2").arg(nome, avviso),
                                               TipoMessaggio::Avviso);
        // The header holds name, version and scope. The fields are upgraded from the version found
        // there, and the header is then rebuilt with the current version, so a model saved later
        // is not upgraded twice. A model without a header leaves the shared header empty and the
        // returned name empty.
        DatiModelloCorrente = c.Property(ProprietaIntestazioneModello);
        if (!DatiModelloCorrente.isEmpty()) {
            const QStringList parti = DatiModelloCorrente.split(Stampe::Separatore);
            mVersioniCampi::AggiornaCampi(c, parti.value(1));
            DatiModelloCorrente = IntestazioneModello{parti.value(0), Stampe::VersioneCampi, parti.value(2)}.Testo();
            risultato = parti.value(0);
        }
    }
    if (SetNomeModelloCorrente)
        SetNomeModelloCorrente(nome);
    c.SetSelectionStart(0);
    percorriCampi(c, [](TextControl& t) {
        t.SetFieldEditable(false);
        t.SetFieldAttribute(kAttributoCampo);
    });
    c.SetSelectionStart(0);
    // The name comes from the model's header, not from the file name. It is empty for a damaged
    // model or one without a header, while a missing file has already returned the name of the
    // blank document.
    return risultato;
}

void mStampePersonalizzate::interruzionePagina(TextControl& c)
{
    // The new paragraph at the end carries the break, so that what is
    // appended next starts the page (the paragraph before it stays where it is).
    c.SetHeaderFooterSelect(Parte::Principale);
    // Position -1 stands for the end of the text. The main part is selected first, because the
    // caret may have been left in a header or footer.
    c.SetSelectionStart(-1);
    c.SetSelectionText(QStringLiteral("\r\n"));
    c.SetPageBreakBefore(true);
}

// Builds the block of one component in the second working control and appends it to the first.
// Type 0 is opaque, 1 transparent and 2 floor; any other does nothing. StrutturaInStampa must
// already hold the component, since it decides which check models are added and feeds the special
// fields.
void mStampePersonalizzate::CaricaModelloComponente(int tipo)
{
    TextControl* a1 = pannello_.Appoggio();
    TextControl* a2 = pannello_.Appoggio2();
    if (a1 == nullptr || a2 == nullptr)
        return;
    QString principale, verifica, sfasamento;
    switch (tipo) {
    case 0:
        principale = QStringLiteral("Componente_Opaco");
        verifica = QStringLiteral("Verifica_Igrometrica_Opaco");
        // An opaque component typed in by hand takes the generic variant of the mass and
        // transmittance model; all others take the normal one.
        sfasamento =
            mCalcolo::SeguiPercorso(StrutturaInStampa, {"Dati_Componente", "Origine_Dei_Dati", "Descrizione"}).GetContent()
                    == QLatin1String("Inserimento manuale")
                ? QStringLiteral("Opaco_Massa_Trasmittanza_Struttura_Generica")
                : QStringLiteral("Opaco_Massa_Trasmittanza");
        break;
    case 1:
        principale = QStringLiteral("Componente_Trasparente");
        verifica = QStringLiteral("Verifica_Igrometrica_Trasparente");
        break;
    case 2:
        principale = QStringLiteral("Componente_Pavimento");
        break;
    default:
        return;
    }
    const auto file = [&](const QString& nome) -> QString {
        return contesto_.CartellaModelli + QLatin1Char('/') + nome + Stampe::EstensioneModello;
    };
    if (!QFileInfo(file(principale)).isFile())
        return;
    a2->ClearAll();
    a2->Load(file(principale), FormatoTesto::NativoCarica);
    // A check is appended only if the type has a model for it, the component marks that check as
    // "True" and the model file exists. Transparent components and floors have no name for the
    // phase shift, so that call returns at once.
    const auto accoda = [&](const QString& nome, const char* verificaTag) {
        if (nome.isEmpty()
            || mCalcolo::SeguiPercorso(StrutturaInStampa, {"Dati_Componente", "Verifiche", verificaTag}).GetContent()
                   != QLatin1String("True")
            || !QFileInfo(file(nome)).isFile())
            return;
        interruzionePagina(*a2);
        a2->SetSelectionStart(-1);
        a2->Load(file(nome), FormatoTesto::NativoCarica, true);
    };
    accoda(verifica, "Verifica_Igrometrica");
    accoda(sfasamento, "Sfasamento");
    // The block is merged while its component is still the current one. The empty name makes the
    // subject the zone selected in the pane.
    QString nome;
    CompilaCampi(*a2, true, nome, false);
    // The block holds this component's figures for good: the document's
    // later merges (the preview, a zone chosen, an export) have another
    // component, or none, in StrutturaInStampa and must not fill it again.
    percorriCampi(*a2, [](TextControl& c) {
        const QString codice = CodiceCampo(c.FieldData());
        if (!codice.isEmpty())
            c.SetFieldData(Stampe::CampoUnito + QLatin1Char('\t') + codice);
    });
    a1->SetHeaderFooterSelect(Parte::Principale);
    // The caret goes to the end because the copy below inserts instead of replacing: the blocks of
    // earlier components are already there.
    a1->SetSelectionStart(-1);
    CopiaDocumento(*a2, *a1, false, true);
}

bool mStampePersonalizzate::NomeModelloValido(const QString& nome)
{
    // The name becomes a file name in the user's models folder: nothing that
    // leads out of it or that the file system refuses.
    const QString n = nome.trimmed();
    // A leading dot is refused along with the empty name and the two folder names.
    if (n.isEmpty() || n == QLatin1String(".") || n == QLatin1String("..") || n.startsWith(QLatin1Char('.')))
        return false;
    static const QString vietati = QStringLiteral("\\/:*?\"<>|");
    for (const QChar ch : nome)
        if (vietati.contains(ch) || ch.unicode() < 32)
            return false;
    // The name must equal its trimmed form: "Relazione 1" passes, while "Relazione " with a space
    // at the end is refused.
    return n == nome;
}

QString mStampePersonalizzate::PercorsoModelloPersonalizzato(const QString& nome) const
{
    // The name is joined to the folder as it is, so callers that touch files check it with
    // NomeModelloValido first.
    return contesto_.CartellaModelliPersonalizzati + QLatin1Char('/') + nome + Stampe::EstensioneModello;
}

SinkMessaggi& mStampePersonalizzate::MessaggiModelli()
{
    return EditorModelli ? EditorModelli->MessaggiEditor() : contesto_.Messaggi();
}

bool mStampePersonalizzate::EsisteModello(const QString& cartella, const QString& nome)
{
    // Names are compared without case, so "Casa" is found as "casa.txw". The four characters cut
    // off are the extension with its dot.
    const QString cercato = nome.toLower();
    const QDir d(cartella);
    for (const QString& f : d.entryList({QStringLiteral("*.txw")}, QDir::Files))
        if (f.left(f.size() - 4).toLower() == cercato)
            return true;
    return false;
}

// Where the model is written depends on the flags. With the check asked for and the name taken,
// the user must agree to replace the file. With the check and the temporary flag and a free name,
// it goes to a temporary file. Without the check it goes to the model's own file, and the
// temporary one is then removed.
bool mStampePersonalizzate::SalvaModelloPersonalizzato(TextControl& c, const QString& nome, bool verifica,
                                                       bool temporaneo)
{
    const QString errore = QStringLiteral("Attenzione! Nome modello non valido.");
    // The name becomes part of a path: refused before any file is touched.
    if (!NomeModelloValido(nome)) {
        MessaggiModelli().Messaggio(errore, TipoMessaggio::Errore);
        return false;
    }
    const bool suEditor = EditorModelli && EditorModelli->TC_Modelli() == &c;
    QString percorso = PercorsoModelloPersonalizzato(nome);
    bool vecchioTemp = false;
    if (verifica && EsisteModello(contesto_.CartellaModelliPersonalizzati, nome)) {
        const QString domanda =
            QStringLiteral("Esiste già un modello personalizzato con questo nome! Sostituire il modello esistente?");
        // The question goes to the editor when its control is the one being saved, otherwise to
        // the main window. Where no main callback is set, the answer counts as no and nothing is
        // written.
        const bool ok = suEditor ? EditorModelli->ConfermaEditor(domanda) : (ConfermaPrincipale && ConfermaPrincipale(domanda));
        if (!ok)
            return false;
        // The file of another case spelling is the one replaced.
        const QDir d(contesto_.CartellaModelliPersonalizzati);
        for (const QString& f : d.entryList({QStringLiteral("*.txw")}, QDir::Files))
            if (f.left(f.size() - 4).toLower() == nome.toLower())
                percorso = d.filePath(f);
    } else if (verifica && temporaneo) {
        percorso = TempFile::NomeFileTemporaneo();
        if (percorso.trimmed().isEmpty()) {
            MessaggiModelli().Messaggio(
                QStringLiteral("Impossibile salvare il modello \"%1\": non è stato possibile creare un file "
                               "temporaneo.")
                    .arg(nome),
                TipoMessaggio::Errore);
            return false;
        }
        // The path is remembered so that the later save under the real name, or a deletion, can
        // find the temporary file and remove it.
        ModelloTemp = percorso;
    } else if (!verifica) {
        vecchioTemp = true;
        // The same model under another case spelling: its own file is replaced.
        const QDir d(contesto_.CartellaModelliPersonalizzati);
        for (const QString& f : d.entryList({QStringLiteral("*.txw")}, QDir::Files))
            if (f.left(f.size() - 4).toLower() == nome.toLower())
                percorso = d.filePath(f);
    }
    QDir().mkpath(contesto_.CartellaModelliPersonalizzati);
    // The header travels inside the file as a property, so it has to be in the control before the
    // save. CaricaModello reads it back from there.
    c.SetProperty(ProprietaIntestazioneModello, DatiModelloCorrente);
    if (!c.Save(percorso, FormatoTesto::NativoSalva)) {
        // The name was valid: what went wrong is the writer's to say.
        const QString causa = c.UltimoErrore().trimmed();
        MessaggiModelli().Messaggio(
            causa.isEmpty() ? QStringLiteral("Impossibile salvare il modello \"%1\" nel file \"%2\".")
                                  .arg(nome, QDir::toNativeSeparators(percorso))
                            : QStringLiteral("Impossibile salvare il modello \"%1\". %2").arg(nome, causa),
            TipoMessaggio::Errore);
        return false;
    }
    // The new model now has its own file: its temporary stand-in goes.
    if (vecchioTemp && !ModelloTemp.isEmpty() && QFileInfo(ModelloTemp).isFile() && ModelloTemp != percorso)
        QFile::remove(ModelloTemp);
    return true;
}

bool mStampePersonalizzate::CreaModelloPersonalizzato(TextControl& c, const QString& nome)
{
    // Both flags are set, so a model with a free name rests in a temporary file until it is saved
    // without the check. The editor's list grows only once the writing has worked.
    if (!SalvaModelloPersonalizzato(c, nome, true, true))
        return false;
    if (EditorModelli) {
        QStringList voci = EditorModelli->VociModelli();
        voci << nome;
        EditorModelli->ImpostaVociModelli(voci);
        EditorModelli->SelezionaModello(voci.size() - 1);
    }
    segnaModificato();
    return true;
}

void mStampePersonalizzate::CaricaElencoModelliEditor(bool azzera)
{
    if (!EditorModelli)
        return;
    const QStringList voci = ElencoModelliPersonalizzati();
    EditorModelli->ImpostaVociModelli(voci);
    // A fresh list has no entry selected, whichever the caller.
    Q_UNUSED(azzera);
    EditorModelli->SelezionaModello(-1);
    // With no model selected, the editor's control is made read-only, so nothing can be typed that
    // belongs to no model.
    if (EditorModelli->ModelloSelezionato() < 0 && EditorModelli->TC_Modelli())
        EditorModelli->TC_Modelli()->SetEditMode(2);
}

QString InterfacciaEditorModelli::TestoModelli() const
{
    const int i = ModelloSelezionato();
    const QStringList voci = VociModelli();
    return i >= 0 && i < voci.size() ? voci.at(i) : QString();
}

bool mStampePersonalizzate::EliminaModelloPersonalizzato(const QString& nome)
{
    if (NomeModelloValido(nome)) {
        const QString percorso = PercorsoModelloPersonalizzato(nome);
        if (QFileInfo(percorso).isFile())
            return QFile::remove(percorso);
    }
    // Reached when the model has no file of its own, as for one created and not yet saved for
    // good: its content is then in the temporary file.
    if (!ModelloTemp.isEmpty() && QFileInfo(ModelloTemp).isFile())
        return QFile::remove(ModelloTemp);
    return false;
}

QStringList mStampePersonalizzate::ElencoModelliPersonalizzati() const
{
    QStringList nomi;
    const QDir cartella(contesto_.CartellaModelliPersonalizzati);
    for (const QString& f : cartella.entryList({QStringLiteral("*.txw")}, QDir::Files, QDir::Name))
        nomi << f.left(f.size() - 4);
    return nomi;
}

// --- Utility documents ----------------------------------------------------------------------------------

bool mStampePersonalizzate::DocumentoUtilita(const QString& nome)
{
    return kUtilita.contains(nome, Qt::CaseSensitive);
}

bool mStampePersonalizzate::ModelloInterno(const QString& nome)
{
    return kModelliInterni.contains(nome, Qt::CaseSensitive);
}

// Each chosen component is merged as a block in the first working control, with the second as its
// workshop, and the whole is copied to the destination at the end. The destination must be neither
// of those two, which are emptied here. The last two flags are not used.
void mStampePersonalizzate::CreaDocumentoComponenti(TextControl& tc, bool opachi, bool trasparenti, bool, bool)
{
    TextControl* a1 = pannello_.Appoggio();
    TextControl* a2 = pannello_.Appoggio2();
    if (a1 == nullptr || a2 == nullptr)
        return;
    // The blocks' merges belong to the components document, whichever is
    // shown (the print dialog builds it beside another one).
    const QString costruito = DocumentoInCostruzione;
    if (costruito.isEmpty())
        DocumentoInCostruzione = Stampe::UtilComponenti;
    const auto ripristina = qScopeGuard([&] { DocumentoInCostruzione = costruito; });
    a1->ClearAll();
    a2->ClearAll();
    tc.ClearAll();
    tc.SetControlChars(false);

    // The blocks work on a clone, so nothing a special field does to the component's node can
    // reach the project's own structures.
    const XmlNode copia = contesto_.DocStruttureProgetto.Clone();
    struct Voce
    {
        QString tipo;
        QString codice;
        XmlNode nodo;
    };
    QList<Voce> voci;
    for (XmlNode s = copia.GetChildWithTag(QStringLiteral("Struttura")); s; s = s.NextSibling())
        if (s.TagEquals(QStringLiteral("Struttura")))
            voci.append({mCalcolo::SeguiPercorso(s, {"Tipo_Di_Componente", "Codice"}).GetContent(), s.GetAttrValue(kId), s});
    // Opaque components, type "1", come before transparent ones, type "2". Within a type the codes
    // are compared as text without case, so "M10" comes before "M2". The stable sort keeps equal
    // codes in project order.
    std::stable_sort(voci.begin(), voci.end(), [](const Voce& a, const Voce& b) {
        if (a.tipo != b.tipo)
            return a.tipo < b.tipo;
        return QString::compare(a.codice, b.codice, Qt::CaseInsensitive) < 0;
    });
    for (int i = 0; i < voci.size(); ++i) {
        // The component's type is turned into the number CaricaModelloComponente expects: "1" into
        // 0 and "2" into 1. Anything else, or a kind the caller did not ask for, stays at -1 and
        // is skipped.
        int modello = -1;
        if (voci.at(i).tipo == QLatin1String("1") && opachi)
            modello = 0;
        else if (voci.at(i).tipo == QLatin1String("2") && trasparenti)
            modello = 1;
        if (modello < 0)
            continue;
        if (i != 0)
            interruzionePagina(*a1);
        // The component has to be in place before the call, which reads it to choose the models
        // and again while merging.
        StrutturaInStampa = voci.at(i).nodo;
        CaricaModelloComponente(modello);
    }
    // Each block was merged with its own component: none is left for a merge
    // of what follows.
    StrutturaInStampa = XmlNode();
    const QString legenda = contesto_.CartellaModelli + QLatin1Char('/') + kLegenda + Stampe::EstensioneModello;
    // The legend of symbols closes the document on a page of its own. Without its file the
    // document simply ends with the last block.
    if (QFileInfo(legenda).isFile()) {
        interruzionePagina(*a1);
        a1->SetSelectionStart(-1);
        a1->Load(legenda, FormatoTesto::NativoCarica, true);
    }
    CopiaDocumento(*a1, tc, false, false);
}

// --- Procedure ----------------------------------------------------------------------------------------

void mStampePersonalizzate::VerificaStampaProcedura(const QString& nome)
{
    if (nome.isEmpty())
        return;
    // The argument only tells whether there is anything to check; the document judged is the one
    // the pane calls current.
    const XmlNode d = TrovaDocumento(pannello_.NomeStampaCorrente());
    if (d.isNull())
        return;
    const QString modello = d.GetChildContent(kModello);
    if (!mVerificaLimiti::ModelloRifiutato(contesto_.CodiceProcedura, modello)) {
        pannello_.MostraGruppo(GruppoStampe::Documento, true);
        // A utility document is shown in "Anteprima" alone, its other tabs
        // hidden: going through "Modifica" would lay its whole text out in
        // the editor, for nothing.
        if (!DocumentoUtilita(modello))
            pannello_.SelezionaScheda(SchedaStampa::Modifica);
        // All three tabs are enabled again, since an earlier document refused under this procedure
        // may have left two of them disabled.
        pannello_.AbilitaScheda(SchedaStampa::Origine, true);
        pannello_.AbilitaScheda(SchedaStampa::Modifica, true);
        pannello_.AbilitaScheda(SchedaStampa::Anteprima, true);
        return;
    }
    // The preview is selected before the other tabs are disabled, so the pane is not left standing
    // on a disabled one.
    pannello_.SelezionaScheda(SchedaStampa::Anteprima);
    pannello_.MostraGruppo(GruppoStampe::Documento, false);
    contesto_.Messaggi().Messaggio(QStringLiteral("Attenzione! Stampa non valida!"), TipoMessaggio::Errore);
    pannello_.AbilitaScheda(SchedaStampa::Modifica, false);
    pannello_.AbilitaScheda(SchedaStampa::Origine, false);
}

} // namespace brx::report
