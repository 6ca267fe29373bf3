/*
 * Turns the data of the Piedmont energy certificate page, together with project and calculation
 * results, into the XML record for the SICEE registry, and reads saved certificates back into the
 * page. ScriviDatiSicee is the one writer of the record: SalvaAttestatoPiemonte uses it to store
 * the certificate in the project, and EsportaSicee uses it to build the file for the registry. An
 * export runs through fixed gates: the target is examined, the record is built, impossible values
 * are refused, a temporary file is written beside the target and checked against the schema, and
 * only then does it take the target's place. Tables keyed by element name drive reading, range
 * checks and message wording, so a name must be spelled the same in each of them. The state lives
 * in the XML documents and the page object handed in by the callers; the tables here are constant.
 */
#include "certificates/dati_sicee.h"

#include "certificates/campi_sicee.h"
#include "certificates/convalida_xml.h"
#include "document/cifre_progetto.h"
#include "document/nota_rendimenti.h"
#include "document/pagine/pagina_piemonte.h"
#include "document/sezioni/elaborati_attestati.h"
#include "xml/file_atomico.h"
#include "xml/file_regolare.h"
#include "xml/percorsi_xml.h"

#include "app/contesto_applicazione.h"
#include "app/impostazioni_utente.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace mPiemonte {

namespace {

// The subject name that stands for the whole building; another name is taken as the id of a zone.
// BloccoSoggetto, SalvaAttestatoPiemonte and CaricaAttestatoPiemonte choose their branch by
// comparing with it.
const QString kEdificio = QString::fromLatin1(SystemInfo::SoggettoEdificio);

// T reads its bytes as Latin-1 and U reads them as UTF-8. A literal with an accented letter must
// go through U (or QStringLiteral): T would turn the two UTF-8 bytes of "è" into two separate
// characters.
QString T(const char* s) { return QString::fromLatin1(s); }
QString U(const char* s) { return QString::fromUtf8(s); }

// The position in this list is the code written to the file: CodiceClasse counts from 1, so "A+"
// gives 1, "B" gives 3 and "NC" gives 9. Reordering or inserting an entry changes the codes of
// those after it.
const QStringList& ElencoClassi()
{
    static const QStringList elenco{T("A+"), T("A"), T("B"), T("C"), T("D"), T("E"), T("F"), T("G"), T("NC")};
    return elenco;
}

// As with the classes, the order fixes the code: "I" gives 1 and "V" gives 5 in CodiceQualita.
const QStringList& ElencoQualita()
{
    static const QStringList elenco{T("I"), T("II"), T("III"), T("IV"), T("V")};
    return elenco;
}

// The first "Zona" in document order, at any depth, whose id is the name
// (compared exactly: a zone name is not a pattern).
XmlNode TrovaZonaRisultati(const XmlNode& nodo, const QString& nome)
{
    // Depth first: a child is tested before its own descendants, and those before its next
    // sibling, which is what makes the result the first one in document order.
    for (XmlNode figlio = nodo.FirstChild(); figlio; figlio = figlio.NextSibling()) {
        // The attribute's presence is tested apart from its value, so a zone that carries no id
        // cannot match, whatever name is asked for.
        if (figlio.TagEquals(T("Zona")) && figlio.HasAttribute(T("id")) && figlio.GetAttrValue(T("id")) == nome)
            return figlio;
        if (const XmlNode trovato = TrovaZonaRisultati(figlio, nome))
            return trovato;
    }
    // An empty node means "not found" and tests false, which is how the recursive call above knows
    // that it must go on with the next sibling.
    return XmlNode();
}

// Finds the part of the results that belongs to a subject: the Edificio node under EP for the
// building, or a zone at any depth below EP. Without results, without EP or without such a zone
// the node is empty; SoggettoCalcolato rests on exactly that.
XmlNode BloccoSoggetto(const XmlNode& docRisultati, const QString& soggetto)
{
    if (!docRisultati)
        return XmlNode();
    const XmlNode radice = docRisultati.GetRoot();
    if (soggetto == kEdificio)
        return mCalcolo::TrovaNodo(radice, T("EP"), T("Edificio"));
    const XmlNode ep = radice.GetChildWithTag(T("EP"));
    return ep ? TrovaZonaRisultati(ep, soggetto) : XmlNode();
}

// Numbers typed on the page pass through here on their way to the record, because the file takes
// "." as its decimal separator.
QString Numero(const QString& testo) { return mGlobalFunctions::ConvertiVirgolaInPunto(testo); }
// No choice in a list becomes an empty text and not "0", so that an unset field stays
// distinguishable from a code.
QString Codice(const std::optional<int>& codice) { return codice ? QString::number(*codice) : QString(); }
// Only 1 counts as set; another value gives "N". LeggiDatiSicee does the reverse, with "S" as 1
// and the rest as 0.
QString Bandiera(int valore) { return valore == 1 ? T("S") : T("N"); }

// --- Reading --------------------------------------------------------------------------

enum class Tipo { Testo, Numero, Lista, Data, Bandiera };

// One row of the reading table: an element of the record and the page member that receives it. The
// kind decides which member pointer is in use: testo for text, number and date, lista for a list,
// bandiera for a flag. LeggiDatiSicee follows that pointer without testing it, so a row whose kind
// and pointer disagree would dereference a null member pointer.
struct CampoLetto {
    const char* elemento;
    Tipo tipo;
    QString PaginaPiemonte::*testo = nullptr;
    std::optional<int> PaginaPiemonte::*lista = nullptr;
    int PaginaPiemonte::*bandiera = nullptr;
    const char* elenco = nullptr;     // the code list of a list field
    bool soloRiscaldamento = false;   // fuels flagged for heating only
};

// These short builders keep kind and pointer in step, since each one takes only the pointer type
// that its kind uses. New rows should go through them rather than through a bare initializer.
CampoLetto Tx(const char* e, QString PaginaPiemonte::*m) { return {e, Tipo::Testo, m}; }
CampoLetto Nu(const char* e, QString PaginaPiemonte::*m) { return {e, Tipo::Numero, m}; }
CampoLetto Da(const char* e, QString PaginaPiemonte::*m) { return {e, Tipo::Data, m}; }
CampoLetto Fl(const char* e, int PaginaPiemonte::*m) { return {e, Tipo::Bandiera, nullptr, nullptr, m}; }
// With risc set, the allowed codes come from CombustibiliRiscaldamento and the list named by
// elenco is not consulted for that row.
CampoLetto Li(const char* e, std::optional<int> PaginaPiemonte::*m, const char* elenco, bool risc = false)
{
    return {e, Tipo::Lista, nullptr, m, nullptr, elenco, risc};
}

using P = PaginaPiemonte;
// Holds the fields that the user fills in on the page, and so the ones that must survive saving
// and reopening. Figures such as volumeLordoRiscaldato are left out because ScriviDatiSicee takes
// them afresh from project and results each time. A new page field needs a row here and one in
// ScriviDatiSicee under the same element name; with only the latter it would be saved but not come
// back.
const std::vector<CampoLetto>& CampiLetti()
{
    static const std::vector<CampoLetto> campi{
        Tx("indirizzoAce", &P::Txt1Indirizzo),
        Tx("civicoAce", &P::txt1Numero),
        Tx("capAce", &P::txt1CAP),
        Tx("sezione", &P::txt1Sezione),
        Tx("foglio", &P::txt1Foglio),
        Tx("particella", &P::txt1Particella),
        Tx("subalterno", &P::txt1Subalterno),
        Tx("piano", &P::txt1Piano),
        Tx("pianiTotali", &P::txt1Piani),
        Tx("numeroAppartamenti", &P::txt1NumApp),
        Tx("scala", &P::txt1Scala),
        Tx("interno", &P::txt1Interno),
        Tx("noteAce", &P::txt1Note),
        Tx("nomeCoCertificatore", &P::txt2NomeCo),
        Tx("cognomeCoCertificatore", &P::txt2CognomeCo),
        Tx("matricolaCoCertificatore", &P::txt2Matr),
        Li("destinazioneUso", &P::cbo3Dest, "destinazione_uso"),
        Tx("annoCostruzione", &P::txt3AnnoCostr),
        Tx("annoUltimaRistrutturazione", &P::txt3AnnoUltimaRistrutturazione),
        Tx("tipologiaEdificio", &P::txt3TipologiaEdificio),
        Nu("fabbisognoEnergiaUtileAcsFontiRinno", &P::txt3FerACS),
        Nu("fabbisognoEnergiaUtileAcsFontiRinnoTorino", &P::txt3FERAcsTo),
        Li("motivazioneRilascio", &P::cbo3Motivazione, "motivo_rilascio"),
        Nu("indicePrestazioneEnergRaggiungibile", &P::txt3PrestazioneEnergeticaRaggiungibile),
        Tx("altreInformazioniEnergetiche", &P::txt3UlterioriInfo),
        Da("dataSopralluogo", &P::Data4),
        Tx("noteSopralluogo", &P::txt4Note),
        Li("datiRedazioneSopralluogo", &P::cbo4Redazione, "dati_ingresso"),
        Da("dataRichiestaTitoloAbilitativoCostrRistr", &P::Data5),
        Fl("rispettoObblighiNormativi", &P::chk5Obblighi),
        Tx("motivoNonConformita", &P::txt5SeNoPerche),
        Tx("noteNormativa", &P::txt5Note),
        Fl("bollinoImpianto", &P::chk6Bollino),
        Tx("numeroBollinoImpianto", &P::txt6Bollino),
        Tx("codiceImpianto", &P::txt6CodImpianto),
        Tx("annoInstallazioneGeneratoreRiscaldamento", &P::txt6AnnoInstRisc),
        Nu("potenzaNominaleComplessivaRiscaldamento", &P::txt6PnRisc),
        Li("classeEfficienzaEnergeticaRiscaldamento", &P::cbo6ClasseRisc, "classe_efficienza"),
        Li("fonteEnergeticaUtilizzataRiscaldamento", &P::cbo6FonteRisc, "combustibile", true),
        Tx("unitaImmobiliariServite", &P::txt6Unita),
        Fl("contabilizzazioneRipartizione", &P::chk6Contabilizzazione),
        Li("tipoImpianto", &P::cbo6TipoImpianto, "tipo_impianto"),
        Tx("tipoTerminaliErogazione", &P::txt6TipoTerminali),
        Tx("tipoDistribuzione", &P::txt6TipoDistr),
        Tx("tipoRegolazione", &P::txt6TipoReg),
        Tx("annoInstallazioneGeneratoreAcs", &P::txt6AnnoInstACS),
        Nu("potenzaNominaleComplessivaAcs", &P::txt6PnAcs),
        Li("classeEfficienzaEnergeticaAcs", &P::cbo6ClasseAcs, "classe_efficienza"),
        Li("fonteEnergeticaUtilizzataAcs", &P::cbo6FonteAcs, "combustibile"),
        Nu("annualeElettricoFontiRinnovabili", &P::txt8AbnnualeElettricoFer),
        Nu("annualeElettricoFossile", &P::txt8AnnualeElettrico),
        Nu("annualeTermicoFossile", &P::txt8AnnualeTermico),
        Nu("annualeTermicoFontiRinnovabili", &P::txt8AnnualeTermicoFER),
        Nu("medioComplessivoTermico", &P::txt8MedioTermico),
        Nu("medioComplessivoElettrico", &P::txt8MedioEle),
        Tx("tecnologieUsoFontiRinnovabili", &P::txt9Tecno),
        Tx("annoInstallazione", &P::txt9AnnoInst),
        Nu("energiaTermicaProdotta", &P::txt9EnergiaTerm),
        Nu("energiaElettricaProdotta", &P::txt9EnergiaEle),
        Nu("autoconsumoTermico", &P::txt9AutoCTermico),
        Nu("autoconsumoElettrico", &P::txt9AutoCEle),
        Nu("quotaEnergiaCopertaFontiRinnovabili", &P::txt9QuotaFER),
    };
    return campi;
}

// Nearest whole number, halves to the even neighbour; none outside 16 bits.
std::optional<int> CodiceLista(const QString& testo)
{
    // The text is parsed as a number first and rounded afterwards, so a code stored with decimals
    // is still understood. A result that is not finite gives no code.
    const double v = mGlobalFunctions::LeggiNumero(QStringView(testo));
    if (!std::isfinite(v))
        return std::nullopt;
    double intero = std::floor(v);
    const double resto = v - intero;
    // The remainder is measured from the floor, so an exact half goes up only when the floor is
    // odd: 2.5 has floor 2 and stays 2, 3.5 has floor 3 and becomes 4. For -1.5 the floor is -2,
    // which is even, and the result is -2.
    if (resto > 0.5 || (resto == 0.5 && std::fmod(intero, 2.0) != 0.0))
        intero += 1.0;
    // The range is tested while the value is still a double; converting a double that does not fit
    // into an int is undefined behaviour in C++.
    if (intero < std::numeric_limits<qint16>::min() || intero > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(intero);
}

// A stored number shown in the locale: no grouping, up to 15 significant digits.
// An empty one stays empty: the user left it unknown, which is not 0.
QString NumeroMostrato(const QString& testo)
{
    if (testo.trimmed().isEmpty())
        return {};
    // The counterpart of Numero: the record keeps the form of the file, the page shows the form of
    // the user's locale, and Numero is applied again when the page is written.
    return mGlobal::TestoNumeroLocale(mGlobalFunctions::LeggiNumero(QStringView(testo)));
}

// Finds the saved certificate of a subject in the certificates document. An empty node means that
// none has been saved, and LeggiDatiSicee then returns false.
XmlNode ElementoSoggetto(const XmlNode& docAttestati, const QString& tipo, const QString& soggetto)
{
    if (!docAttestati)
        return XmlNode();
    const XmlNode attestati = docAttestati.SearchForTag(XmlNode(), T("Attestati"));
    if (!attestati || attestati.GetNumChildren() == 0)
        return XmlNode();
    // The building has a single element, so the subject's name is not compared here. A tipo other
    // than "Impianto" is treated as a zone.
    if (tipo == QLatin1String("Impianto"))
        return attestati.SearchForTag(XmlNode(), T("Impianto"));
    const XmlNode zone = attestati.SearchForTag(XmlNode(), T("Zone"));
    // Only direct children of Zone are looked at, and the id must match exactly. This differs from
    // TrovaZonaRisultati, which goes down to any depth in the results.
    for (XmlNode z = zone.FirstChild(); z; z = z.NextSibling())
        if (z.TagEquals(T("Zona")) && z.GetAttrValue(T("id")) == soggetto)
            return z;
    return XmlNode();
}

} // namespace

// Reads the two producer details that come from the user's settings instead of the project. The
// keys must stay equal to those in ScriviDatiProduttore, or values entered once would no longer be
// found.
DatiProduttoreSicee LeggiDatiProduttore(ImpostazioniUtente& impostazioni)
{
    DatiProduttoreSicee d;
    d.Email = impostazioni.value(T("SICEE/Email")).toString();
    d.RispondenzaUNITS11300 = impostazioni.value(T("SICEE/RispondenzaUNITS11300")).toString();
    return d;
}

// Stores both texts as given, without trimming or checking; DatiProduttoreMancanti is the place
// that judges whether they are filled in.
void ScriviDatiProduttore(ImpostazioniUtente& impostazioni, const DatiProduttoreSicee& dati)
{
    impostazioni.setValue(T("SICEE/Email"), dati.Email);
    impostazioni.setValue(T("SICEE/RispondenzaUNITS11300"), dati.RispondenzaUNITS11300);
}

// An empty result means that both details are present; otherwise it is a ready message naming what
// is missing. A text made only of spaces counts as missing. With both absent the two phrases are
// joined by " e ", a joint that reads properly for two items but not for a longer list.
QString DatiProduttoreMancanti(const DatiProduttoreSicee& dati)
{
    QStringList mancanti;
    if (dati.Email.trimmed().isEmpty())
        mancanti << T("l'e-mail del produttore del software");
    if (dati.RispondenzaUNITS11300.trimmed().isEmpty())
        mancanti << T("la rispondenza alla UNI/TS 11300");
    if (mancanti.isEmpty())
        return QString();
    return T("Esportazione SICEE: mancano %1. Inserirle in Opzioni, pagina dei professionisti, "
             "gruppo \"Esportazione SICEE (Regione Piemonte)\".")
        .arg(mancanti.join(T(" e ")));
}

// The element names of the record in the order in which ScriviDatiSicee writes them, with
// aziendaCertificata followed by its three children. The list is flat, so it does not show that
// nesting. When a row is added to or moved in ScriviDatiSicee, the same change belongs here.
const QList<QString>& ElementiSicee()
{
    // The lambda runs once, at the first call; later calls return a reference to the same list.
    static const QList<QString> elementi = [] {
        QList<QString> e{T("aziendaCertificata"), T("ragioneSociale"), T("software"), T("email")};
        for (const char* nome :
             {"indirizzoAce", "civicoAce", "capAce", "sezione", "foglio", "particella", "subalterno", "piano",
              "pianiTotali", "numeroAppartamenti", "scala", "interno", "noteAce", "nomeCoCertificatore",
              "cognomeCoCertificatore", "matricolaCoCertificatore", "destinazioneUso", "edificioPubblico",
              "annoCostruzione", "annoUltimaRistrutturazione", "tipologiaEdificio", "volumeLordoRiscaldato",
              "superficieDisperdenteTot", "fattoreForma", "trasmittanzaSupOpache", "trasmittanzaSupTrasparenti",
              "zonaClimatica", "gradiGiorno", "superficieUtile", "fabbisognoEnergiaUtileIdeale",
              "limNormativoRegionale", "fabbisognoEnergiaUtileAcs", "fabbisognoEnergiaUtileAcsFontiRinno",
              "rendimentoMedioGlobaleStagioneAcsEtagacs", "indicePrestazioneEnergAcsEpacs",
              "rendimentoGenerazione", "rendimentoRegolazione", "rendimentoEmissione", "rendimentoDistribuzione",
              "rendimentoMedioGlobaleImpiantoTermicoEtag", "indicePrestazioneEnergRiscaldamentoEpi",
              "indicePrestazioneEnergGlobaleEplordo", "fabbisognoEnergiaUtileIdealeTorino",
              "limiteNormativaRegionaleTorino", "indicePrestazioneEnergRiscaldamentoEpiTorino",
              "fabbisognoEnergiaUtileAcsTorino", "fabbisognoEnergiaUtileAcsFontiRinnoTorino",
              "rendimentoMedioGlobaleAcsEtagAcsTorino", "indicePrestazioneEnergAcsEpacsTorino",
              "indicePrestazioneEnergGlobaleEplordoTorino", "codiceClasseEnergica", "motivazioneRilascio",
              "metodologiaCalcoloAdottata", "softwareUtilizzato", "denominazioneProduttore",
              "rispondenzaUNITS11300", "classeEnergGlobaleNazionaleEdificio", "indicePrestazioneEnergRaggiungibile",
              "indicePrestazioneEnergRiscaldamentoNazionaleEpiNaz", "limiteNormativoNazionaleRiscaldamento",
              "qualitaTermicaEstivaEdificio", "limiteNormativoRegionaleImpiantoTermico",
              "coefficientePrestazionePompaCalore", "limiteNormativoPrestazionePompa",
              "altreInformazioniEnergetiche", "dataSopralluogo", "noteSopralluogo", "datiRedazioneSopralluogo",
              "dataRichiestaTitoloAbilitativoCostrRistr", "rispettoObblighiNormativi", "motivoNonConformita",
              "noteNormativa", "bollinoImpianto", "numeroBollinoImpianto", "codiceImpianto",
              "annoInstallazioneGeneratoreRiscaldamento", "potenzaNominaleComplessivaRiscaldamento",
              "classeEfficienzaEnergeticaRiscaldamento", "fonteEnergeticaUtilizzataRiscaldamento",
              "unitaImmobiliariServite", "contabilizzazioneRipartizione", "tipoImpianto",
              "tipoTerminaliErogazione", "tipoDistribuzione", "tipoRegolazione", "annoInstallazioneGeneratoreAcs",
              "potenzaNominaleComplessivaAcs", "indicePrestazioneEnergGlobaleLimiteTorino",
              "classeEfficienzaEnergeticaAcs", "fonteEnergeticaUtilizzataAcs", "emissioniGasSerra",
              "superficieBoscoEquivalente", "annualeTermicoFossile", "annualeElettricoFossile",
              "annualeTermicoFontiRinnovabili", "annualeElettricoFontiRinnovabili", "medioComplessivoTermico",
              "medioComplessivoElettrico", "tecnologieUsoFontiRinnovabili", "annoInstallazione",
              "energiaTermicaProdotta", "energiaElettricaProdotta", "autoconsumoTermico", "autoconsumoElettrico",
              "quotaEnergiaCopertaFontiRinnovabili"})
            e.append(T(nome));
        return e;
    }();
    return elementi;
}

QString CodiceClasse(const QString& classe)
{
    // The lower limit of 1 leaves 0 free for a class that is not in the list, including an empty
    // one. ElementiVuotiPerIlCatasto relies on that 0 to report a class the calculation did not
    // give.
    return QString::number(SystemInfo::TrovaIndiceElenco(ElencoClassi(), classe, 1));
}

QString CodiceQualita(const QString& qualita)
{
    // "II" gives 2 and a text outside the list gives 0, with the same meaning of "none" as for the
    // classes.
    return QString::number(SystemInfo::TrovaIndiceElenco(ElencoQualita(), qualita, 1));
}

// The figures of the record that the calculation may leave without a
// meaning, with the decision that says so: such a figure is written empty
// (the schema admits it), never the ratio the results hold.
struct CifraSicee {
    const char* elemento;
    mNotaRendimenti::Cifra cifra;
};
// ScriviDatiSicee uses this table to blank a figure and AvvisoCifreNonCalcolate uses it to explain
// the blank, so a figure emptied in the file is also one the user is told about. The two hot water
// rows share one decision: the actual site and the theoretical Torino site are blanked together.
constexpr CifraSicee kCifreDecise[] = {
    {"rendimentoMedioGlobaleStagioneAcsEtagacs", mNotaRendimenti::Cifra::RendimentoGlobaleAcs},
    {"rendimentoGenerazione", mNotaRendimenti::Cifra::RendimentoGenerazione},
    {"rendimentoMedioGlobaleImpiantoTermicoEtag", mNotaRendimenti::Cifra::RendimentoGlobale},
    {"rendimentoMedioGlobaleAcsEtagAcsTorino", mNotaRendimenti::Cifra::RendimentoGlobaleAcs},
};

// Gives a text that the schema takes as a number even when there is nothing to write: a value that
// is zero or not finite becomes "0". Negative zero compares equal to 0.0 and so also loses its
// sign. Other values get the shortest digits that read back to the same double, for example "3.50"
// becomes "3.5", with "." as separator whatever the locale.
QString NumeroBreve(const QString& testo)
{
    const double v = mGlobalFunctions::LeggiNumero(QStringView(testo));
    if (!std::isfinite(v) || v == 0.0)
        return T("0");
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Appends the whole record to target: first the producer block, then one element for each row of a
// table built from page, project and results. It never clears target, so the caller must hand over
// an empty element, as PreparaCertificatoSicee and the draft in SalvaAttestatoPiemonte do. Results
// and project may be null, and figures that depend on them are then looked up from empty nodes.
void ScriviDatiSicee(const XmlNode& target, const QString& soggetto, const PaginaPiemonte& p,
                     const XmlNode& docRisultati, const XmlNode& docProgetto, const DatiProduttoreSicee& produttore)
{
    if (!target)
        return;
    const XmlNode radiceRisultati = docRisultati ? docRisultati.GetRoot() : XmlNode();
    // Three sources are kept apart. blocco is the subject's own part of the results, while
    // edificio and torino belong to the building even when the subject is a zone. A zone's record
    // therefore carries the building's transmittances, its generation, regulation, emission and
    // distribution efficiencies, and the figures read through torino.
    const XmlNode blocco = BloccoSoggetto(docRisultati, soggetto);
    const XmlNode edificio = mCalcolo::TrovaNodo(radiceRisultati, T("EP"), T("Edificio"));
    const XmlNode torino = mCalcolo::TrovaNodo(edificio, T("Localizzazione_Teorica_Torino"));
    // Reads from the subject's block, either a direct child or a child within a group. The second
    // name is optional, and null selects the shorter path.
    const auto sog = [&](const char* a, const char* b = nullptr) {
        return b ? mCalcolo::LeggiContenuto(blocco, T(a), T(b)) : mCalcolo::LeggiContenuto(blocco, T(a));
    };
    const auto edi = [&](const char* a, const char* b) { return mCalcolo::LeggiContenuto(edificio, T(a), T(b)); };
    const auto to = [&](const char* a) { return mCalcolo::LeggiContenuto(torino, T(a)); };
    const XmlNode radiceProgetto = docProgetto ? docProgetto.GetRoot() : XmlNode();
    // Only the exact text "True" makes the building public; a missing element or another spelling
    // ends up as "N".
    const bool pubblico =
        mCalcolo::LeggiContenuto(radiceProgetto, T("Edificio"), T("Edificio_Pubblico")) == QLatin1String("True");
    const QString cop = mCalcolo::LeggiContenuto(radiceProgetto, T("Generatore"), T("Riscaldamento"),
                                                 T("Pdc_Uni_10348"), T("Cop"));
    // The sizes and the site are the project's, as every document prints
    // them: the same before and after a calculation; an area the program
    // computes from the envelope is known from the results alone.
    const mCifreProgetto::DimensioniSoggetto dimensioni = mCifreProgetto::Dimensioni(
        radiceProgetto, radiceProgetto.GetChildWithTag(T("Zone")), radiceRisultati, soggetto);
    // A measure that is not known becomes an empty text instead of 0, so that
    // ValoriNonAmmessiSicee can tell "missing" from "zero" in its messages.
    const auto cifra = [](const std::optional<float>& valore) {
        return valore ? mGlobal::TestoNumero(*valore) : QString();
    };
    // The calculation copies the site's texts as the climate page stored them.
    const auto clima = [&](const char* tag) {
        // The trimmed text of the project is written as it is, without going through a number.
        // This holds for the degree days too: their parsed value only decides whether the element
        // is filled or left empty.
        return mCalcolo::LeggiContenuto(radiceProgetto, T("Dati_Climatici"), T(tag)).trimmed();
    };
    // A project without a site holds 0 degree days: no site has them.
    const std::optional<float> gradiGiorno = mCifreProgetto::GradiGiorno(radiceProgetto);

    // The producer block is the only nested part of the record and comes ahead of the flat rows,
    // the same place it has in ElementiSicee.
    const XmlNode azienda = target.NewChild(T("aziendaCertificata"));
    azienda.NewChild(T("ragioneSociale"), T("Vorlan SpA"));
    azienda.NewChild(T("software"), T("BRX Impianti 4700"));
    azienda.NewChild(T("email"), produttore.Email);

    // The order of the rows is the order of the elements in the file. The schema check can refuse
    // an element for its position (Difetto::NonPrevisto), so rows must not be sorted or regrouped
    // for tidiness.
    const std::vector<std::pair<const char*, QString>> righe{
        {"indirizzoAce", p.Txt1Indirizzo},
        {"civicoAce", p.txt1Numero},
        {"capAce", p.txt1CAP},
        {"sezione", p.txt1Sezione},
        {"foglio", p.txt1Foglio},
        {"particella", p.txt1Particella},
        {"subalterno", p.txt1Subalterno},
        {"piano", p.txt1Piano},
        {"pianiTotali", p.txt1Piani},
        {"numeroAppartamenti", p.txt1NumApp},
        {"scala", p.txt1Scala},
        {"interno", p.txt1Interno},
        {"noteAce", p.txt1Note},
        {"nomeCoCertificatore", p.txt2NomeCo},
        {"cognomeCoCertificatore", p.txt2CognomeCo},
        {"matricolaCoCertificatore", p.txt2Matr},
        {"destinazioneUso", Codice(p.cbo3Dest)},
        {"edificioPubblico", pubblico ? T("S") : T("N")},
        {"annoCostruzione", p.txt3AnnoCostr},
        {"annoUltimaRistrutturazione", p.txt3AnnoUltimaRistrutturazione},
        {"tipologiaEdificio", p.txt3TipologiaEdificio},
        {"volumeLordoRiscaldato", cifra(dimensioni.Volume)},
        {"superficieDisperdenteTot", cifra(dimensioni.Superficie)},
        {"fattoreForma", cifra(dimensioni.RapportoSV)},
        {"trasmittanzaSupOpache", edi("Riscaldamento", "Trasmittanza_Media_Opachi")},
        {"trasmittanzaSupTrasparenti", edi("Riscaldamento", "Trasmittanza_Media_Infissi")},
        {"zonaClimatica", clima("Zona_Climatica")},
        {"gradiGiorno", gradiGiorno ? clima("Gradi_Giorno") : QString()},
        {"superficieUtile", cifra(dimensioni.Utile)},
        {"fabbisognoEnergiaUtileIdeale", sog("Riscaldamento", "EPh_Progetto")},
        {"limNormativoRegionale", sog("Riscaldamento", "EPh_Limite")},
        {"fabbisognoEnergiaUtileAcs", sog("Acqua_Calda_Sanitaria", "QpW")},
        {"fabbisognoEnergiaUtileAcsFontiRinno", Numero(p.txt3FerACS)},
        {"rendimentoMedioGlobaleStagioneAcsEtagacs", sog("Acqua_Calda_Sanitaria", "Etagacs")},
        {"indicePrestazioneEnergAcsEpacs", sog("Acqua_Calda_Sanitaria", "EPacs")},
        {"rendimentoGenerazione", edi("Riscaldamento", "Etag")},
        {"rendimentoRegolazione", edi("Riscaldamento", "Etac")},
        {"rendimentoEmissione", edi("Riscaldamento", "Etae")},
        {"rendimentoDistribuzione", edi("Riscaldamento", "Etad")},
        {"rendimentoMedioGlobaleImpiantoTermicoEtag", sog("Riscaldamento", "Etagms")},
        {"indicePrestazioneEnergRiscaldamentoEpi", sog("Riscaldamento", "EPi_r")},
        {"indicePrestazioneEnergGlobaleEplordo", sog("Globale", "EPgl")},
        {"fabbisognoEnergiaUtileIdealeTorino", to("EPh_Progetto")},
        {"limiteNormativaRegionaleTorino", to("EPh_Limite")},
        {"indicePrestazioneEnergRiscaldamentoEpiTorino", to("EPi_r")},
        {"fabbisognoEnergiaUtileAcsTorino", to("QpW")},
        {"fabbisognoEnergiaUtileAcsFontiRinnoTorino", Numero(p.txt3FERAcsTo)},
        {"rendimentoMedioGlobaleAcsEtagAcsTorino", to("Etagacs")},
        {"indicePrestazioneEnergAcsEpacsTorino", to("EPacs")},
        {"indicePrestazioneEnergGlobaleEplordoTorino", to("EPgl_TO")},
        {"codiceClasseEnergica", CodiceClasse(to("Classe_Energetica_TO"))},
        {"motivazioneRilascio", Codice(p.cbo3Motivazione)},
        {"metodologiaCalcoloAdottata", T("UNI/TS 11300")},
        {"softwareUtilizzato", T("BRX Impianti 4700")},
        {"denominazioneProduttore", T("VORLAN SpA")},
        {"rispondenzaUNITS11300", produttore.RispondenzaUNITS11300},
        {"classeEnergGlobaleNazionaleEdificio", CodiceClasse(sog("Globale", "Classe_Energetica"))},
        {"indicePrestazioneEnergRaggiungibile", Numero(p.txt3PrestazioneEnergeticaRaggiungibile)},
        {"indicePrestazioneEnergRiscaldamentoNazionaleEpiNaz", sog("Riscaldamento", "EPi")},
        {"limiteNormativoNazionaleRiscaldamento", sog("Riscaldamento", "EPilim")},
        {"qualitaTermicaEstivaEdificio", CodiceQualita(sog("Raffrescamento", "Qualita_Prestazionale"))},
        {"limiteNormativoRegionaleImpiantoTermico", sog("Riscaldamento", "Etagms_limite_Piemonte")},
        {"coefficientePrestazionePompaCalore", NumeroBreve(cop)},
        {"limiteNormativoPrestazionePompa", T("0")},
        {"altreInformazioniEnergetiche", p.txt3UlterioriInfo},
        {"dataSopralluogo", SystemInfo::ConvertiDataConTrattini(p.Data4)},
        {"noteSopralluogo", p.txt4Note},
        {"datiRedazioneSopralluogo", Codice(p.cbo4Redazione)},
        {"dataRichiestaTitoloAbilitativoCostrRistr", SystemInfo::ConvertiDataConTrattini(p.Data5)},
        {"rispettoObblighiNormativi", Bandiera(p.chk5Obblighi)},
        {"motivoNonConformita", p.txt5SeNoPerche},
        {"noteNormativa", p.txt5Note},
        {"bollinoImpianto", Bandiera(p.chk6Bollino)},
        {"numeroBollinoImpianto", p.txt6Bollino},
        {"codiceImpianto", p.txt6CodImpianto},
        {"annoInstallazioneGeneratoreRiscaldamento", p.txt6AnnoInstRisc},
        {"potenzaNominaleComplessivaRiscaldamento", Numero(p.txt6PnRisc)},
        {"classeEfficienzaEnergeticaRiscaldamento", Codice(p.cbo6ClasseRisc)},
        {"fonteEnergeticaUtilizzataRiscaldamento", Codice(p.cbo6FonteRisc)},
        {"unitaImmobiliariServite", p.txt6Unita},
        {"contabilizzazioneRipartizione", Bandiera(p.chk6Contabilizzazione)},
        {"tipoImpianto", Codice(p.cbo6TipoImpianto)},
        {"tipoTerminaliErogazione", p.txt6TipoTerminali},
        {"tipoDistribuzione", p.txt6TipoDistr},
        {"tipoRegolazione", p.txt6TipoReg},
        {"annoInstallazioneGeneratoreAcs", p.txt6AnnoInstACS},
        {"potenzaNominaleComplessivaAcs", Numero(p.txt6PnAcs)},
        {"indicePrestazioneEnergGlobaleLimiteTorino", sog("Localizzazione_Teorica_Torino", "EPgl_Limite_TO")},
        {"classeEfficienzaEnergeticaAcs", Codice(p.cbo6ClasseAcs)},
        {"fonteEnergeticaUtilizzataAcs", Codice(p.cbo6FonteAcs)},
        {"emissioniGasSerra", sog("Globale", "CO2eq_V")},
        {"superficieBoscoEquivalente", sog("Globale", "CO2eq_Bosco")},
        {"annualeTermicoFossile", Numero(p.txt8AnnualeTermico)},
        {"annualeElettricoFossile", Numero(p.txt8AnnualeElettrico)},
        {"annualeTermicoFontiRinnovabili", Numero(p.txt8AnnualeTermicoFER)},
        {"annualeElettricoFontiRinnovabili", Numero(p.txt8AbnnualeElettricoFer)},
        {"medioComplessivoTermico", Numero(p.txt8MedioTermico)},
        {"medioComplessivoElettrico", Numero(p.txt8MedioEle)},
        {"tecnologieUsoFontiRinnovabili", p.txt9Tecno},
        {"annoInstallazione", p.txt9AnnoInst},
        {"energiaTermicaProdotta", Numero(p.txt9EnergiaTerm)},
        {"energiaElettricaProdotta", Numero(p.txt9EnergiaEle)},
        {"autoconsumoTermico", Numero(p.txt9AutoCTermico)},
        {"autoconsumoElettrico", Numero(p.txt9AutoCEle)},
        {"quotaEnergiaCopertaFontiRinnovabili", Numero(p.txt9QuotaFER)},
    };
    for (const auto& riga : righe) {
        const char* const tag = riga.first;
        const QString& valore = riga.second;
        // The names are compared by content: two equal string literals need not share one address,
        // so comparing the pointers could miss a match.
        const auto decisa = std::find_if(std::begin(kCifreDecise), std::end(kCifreDecise),
                                         [tag](const CifraSicee& c) { return std::strcmp(c.elemento, tag) == 0; });
        // The test against the end of the table must come first, because decisa is dereferenced in
        // the second condition. A reason that is not empty means that the figure has no meaning
        // for this calculation.
        const bool nonCalcolata =
            decisa != std::end(kCifreDecise)
            && !mNotaRendimenti::MotivoCifraNonCalcolata(radiceRisultati, decisa->cifra).isEmpty();
        // The element is created even when its value is blanked. If rendimentoGenerazione has a
        // reason, it appears empty although the results hold a number for it; leaving it out would
        // instead disturb the sequence of elements.
        target.NewChild(T(tag), nonCalcolata ? QString() : valore);
    }
}

// Asks the same question for each row of kCifreDecise that ScriviDatiSicee asks while writing, and
// lists the reasons. An empty result means that no figure was blanked.
QString AvvisoCifreNonCalcolate(const XmlNode& docRisultati)
{
    const XmlNode radice = docRisultati ? docRisultati.GetRoot() : XmlNode();
    QStringList righe;
    for (const CifraSicee& c : kCifreDecise) {
        // The three texts go into one call of arg, which replaces the markers in a single pass; a
        // percent sign inside the reason is then not taken for another marker.
        const QString motivo = mNotaRendimenti::MotivoCifraNonCalcolata(radice, c.cifra);
        if (!motivo.isEmpty())
            righe << QStringLiteral("%1 (elemento %2) non è calcolato perché %3")
                         .arg(DescrizioneElementoSicee(T(c.elemento)), T(c.elemento), motivo);
    }
    if (righe.isEmpty())
        return {};
    return QStringLiteral("Esportazione SICEE: %1; il file lo riporta vuoto. Se la regione chiede un fattore per "
                          "questo combustibile, indicarlo nella pagina del generatore e rifare il calcolo.")
        .arg(righe.join(QStringLiteral("; ")));
}

// Tells only whether the results contain a block for the subject. It says nothing of whether the
// figures in that block are complete.
bool SoggettoCalcolato(const XmlNode& docRisultati, const QString& soggetto)
{
    return !BloccoSoggetto(docRisultati, soggetto).isNull();
}

// Fills the page from a saved certificate by walking the table of CampiLetti. It returns false and
// leaves p untouched when none is saved. On success texts, numbers, dates and flags are
// overwritten, but a list field keeps its earlier value when the stored code cannot be used; the
// caller should therefore reset the page first, as CaricaAttestatoPiemonte does.
bool LeggiDatiSicee(const XmlNode& docAttestati, const QString& tipo, const QString& soggetto, PaginaPiemonte& p,
                    const XmlNode& docCampiSicee)
{
    const XmlNode sorgente = ElementoSoggetto(docAttestati, tipo, soggetto);
    if (!sorgente)
        return false;
    for (const CampoLetto& c : CampiLetti()) {
        const QString testo = mCalcolo::LeggiContenuto(sorgente, T(c.elemento));
        switch (c.tipo) {
        case Tipo::Testo: p.*c.testo = testo; break;
        case Tipo::Numero: p.*c.testo = NumeroMostrato(testo); break;
        case Tipo::Data: p.*c.testo = SystemInfo::ConvertiDataConBarre(testo); break;
        case Tipo::Bandiera: p.*c.bandiera = testo == QLatin1String("S") ? 1 : 0; break;
        case Tipo::Lista: {
            const std::optional<int> codice = CodiceLista(testo);
            // The break leaves the switch and not the loop: this one list keeps what the page had
            // and reading goes on with the next field.
            if (!codice)
                break;
            // The stored code is compared with the codes on offer only if the document that
            // defines them is loaded; without it the code is accepted as read.
            if (docCampiSicee) {
                const QList<VoceSicee> voci = c.soloRiscaldamento
                                                  ? CombustibiliRiscaldamento(docCampiSicee)
                                                  : VociSicee(docCampiSicee, T(c.elenco));
                // A code that the list does not offer is dropped instead of being put on the page.
                // For the heating fuel the narrower heating list counts, so a fuel valid only
                // elsewhere is dropped as well.
                const bool presente = std::any_of(voci.begin(), voci.end(),
                                                  [&](const VoceSicee& v) { return v.Id == *codice; });
                if (!presente)
                    break;
            }
            p.*c.lista = codice;
            break;
        }
        }
    }
    return true;
}

// Stores the page as the certificate of the current subject. SystemInfo::SalvaAttestato calls the
// outer lambda with the element to fill, the lambda builds the record in a draft, and the draft's
// children end up in that element. The result is false when the save did not succeed, and the
// modified flag is then left alone.
bool SalvaAttestatoPiemonte(ContestoApplicazione& contesto, const QString& attestatoCorrente,
                            const PaginaPiemonte& pagina, bool& progettoModificato)
{
    const DatiProduttoreSicee produttore = LeggiDatiProduttore(contesto.Impostazioni());
    const bool salvato = SystemInfo::SalvaAttestato(
        contesto.DocAttestati, attestatoCorrente, [&](const XmlNode& elemento, QString* messaggio) {
            // The writer makes its own element: written apart, its children moved over.
            const bool edificio = attestatoCorrente == kEdificio;
            // The same two names by which ElementoSoggetto later looks for the saved certificate;
            // they have to agree for a saved page to be found again.
            const QString tipo = edificio ? T("Impianto") : T("Zona");
            const XmlNode bozza = XmlNode::NuovoDocumento(T("Attestati"));
            const bool ok = ModuloB::ScriviAttestatoPiemonte(
                bozza, tipo, attestatoCorrente,
                [&](const XmlNode& e, const QString&, const QString& soggetto, QString*) {
                    // ScriviDatiSicee reports no failure, so this step returns true; a failure can
                    // come only from the code around it, which puts its text in messaggio.
                    ScriviDatiSicee(e, soggetto, pagina, contesto.DocRisultati, contesto.DocProgetto, produttore);
                    return true;
                },
                messaggio);
            // Leaving here happens before a child has been given to elemento, so a failed draft
            // adds nothing to the project's certificate.
            if (!ok)
                return false;
            const XmlNode scritto = bozza.SearchForTag(XmlNode(), tipo);
            for (XmlNode figlio = scritto.FirstChild(); figlio; figlio = figlio.NextSibling())
                elemento.AddChildTree(figlio);
            return true;
        });
    // The flag is only ever raised. Clearing it on failure would lose the record of earlier
    // changes that still have to be saved.
    if (salvato)
        progettoModificato = true;
    return salvato;
}

// Shows the saved certificate of a subject on the page, or a fresh page when the subject is empty
// or has nothing saved; the result of LeggiDatiSicee is not needed for that.
void CaricaAttestatoPiemonte(const ContestoApplicazione& contesto, const QString& soggetto, PaginaPiemonte& pagina)
{
    // The reset must come before reading: list fields whose stored code is unusable are skipped by
    // LeggiDatiSicee and would otherwise keep the value of the subject shown before.
    AzzeraAttestatoPiemonte(contesto, pagina);
    if (soggetto.isEmpty())
        return;
    const bool edificio = soggetto == kEdificio;
    LeggiDatiSicee(contesto.DocAttestati, edificio ? T("Impianto") : T("Zona"), soggetto, pagina,
                   contesto.DocCampiSicee);
}

// The starting efficiency class is taken from the loaded field definitions, so the page begins
// with a choice that its list contains.
void AzzeraAttestatoPiemonte(const ContestoApplicazione& contesto, PaginaPiemonte& pagina)
{
    pagina.AzzeraDati(PrimaClasseEfficienza(contesto.DocCampiSicee));
}

// --- Export ----------------------------------------------------------------------------

QString NomeFileProposto(const QString& nomeProgetto) { return nomeProgetto + T("_sicee"); }

namespace {

// Connects an element to the words shown for it in messages. A description that begins with a
// quotation mark is a caption on the page, and MotivoSchemaSicee then puts "campo" before it; one
// without it is a phrase with its own article. The first character therefore matters when a row is
// added. The text is read as UTF-8, so accents may be used.
struct VoceElemento {
    const char* elemento;
    const char* descrizione;
};

// Field captions as the page shows them, with their group; the figures of
// the calculation by what they are.
constexpr VoceElemento kElementi[] = {
    {"indirizzoAce", "\"Indirizzo\" (Anagrafica edificio)"},
    {"civicoAce", "\"Numero civico\" (Anagrafica edificio)"},
    {"capAce", "\"CAP\" (Anagrafica edificio)"},
    {"sezione", "\"Sezione\" (Anagrafica edificio)"},
    {"foglio", "\"Foglio\" (Anagrafica edificio)"},
    {"particella", "\"Particella\" (Anagrafica edificio)"},
    {"subalterno", "\"Subalterno\" (Anagrafica edificio)"},
    {"piano", "\"Piano\" (Anagrafica edificio)"},
    {"pianiTotali", "\"Piani totali\" (Anagrafica edificio)"},
    {"numeroAppartamenti", "\"Num. Appartamenti\" (Anagrafica edificio)"},
    {"scala", "\"Scala\" (Anagrafica edificio)"},
    {"interno", "\"Interno\" (Anagrafica edificio)"},
    {"noteAce", "\"Note\" (Anagrafica edificio)"},
    {"nomeCoCertificatore", "\"Nome\" (Co-Certificatore)"},
    {"cognomeCoCertificatore", "\"Cognome\" (Co-Certificatore)"},
    {"matricolaCoCertificatore", "\"N. Matricola\" (Co-Certificatore)"},
    {"destinazioneUso", "\"Destinazione d'uso\" (Dati generali)"},
    {"annoCostruzione", "\"Anno di costruzione\" (Dati generali)"},
    {"annoUltimaRistrutturazione", "\"Anno ultima ristrutturazione\" (Dati generali)"},
    {"tipologiaEdificio", "\"Tipologia edificio\" (Dati generali)"},
    {"motivazioneRilascio", "\"Motivazione rilascio\" (Dati generali)"},
    {"fabbisognoEnergiaUtileAcsFontiRinno",
     "\"Energia termica per acqua calda sanitaria da fonti rinnovabili [kWh/anno]\" (Dati generali)"},
    {"fabbisognoEnergiaUtileAcsFontiRinnoTorino",
     "\"Energia termica per acqua calda sanitaria da fonti rinnovabili per la provincia di Torino [kWh/anno]\" "
     "(Dati generali)"},
    {"indicePrestazioneEnergRaggiungibile", "\"Prestazione energetica raggiungibile\" (Dati generali)"},
    {"altreInformazioniEnergetiche", "\"Ulteriori informazioni energetiche\" (Dati generali)"},
    {"dataSopralluogo", "\"Data effettuazione\" (Sopralluoghi)"},
    {"noteSopralluogo", "\"Note\" (Sopralluoghi)"},
    {"datiRedazioneSopralluogo", "\"Dati redazione\" (Sopralluoghi)"},
    {"dataRichiestaTitoloAbilitativoCostrRistr",
     "\"Data della richiesta del titolo abilitativo a costruire/ristrutturare\" (Normative energetiche)"},
    {"rispettoObblighiNormativi", "\"Rispetto degli obblighi normativi\" (Normative energetiche)"},
    {"motivoNonConformita", "\"Se no, perchè\" (Normative energetiche)"},
    {"noteNormativa", "\"Note\" (Normative energetiche)"},
    {"bollinoImpianto", "\"Impianto con bollino\" (Impianti, riscaldamento)"},
    {"numeroBollinoImpianto", "\"Numero del bollino\" (Impianti, riscaldamento)"},
    {"codiceImpianto", "\"Codice impianto\" (Impianti, riscaldamento)"},
    {"annoInstallazioneGeneratoreRiscaldamento", "\"Anno installazione generatore\" (Impianti, riscaldamento)"},
    {"potenzaNominaleComplessivaRiscaldamento", "\"Potenza utile nominale complessiva\" (Impianti, riscaldamento)"},
    {"classeEfficienzaEnergeticaRiscaldamento", "\"Classe efficienza energetica\" (Impianti, riscaldamento)"},
    {"fonteEnergeticaUtilizzataRiscaldamento", "\"Fonte energetica utilizzata\" (Impianti, riscaldamento)"},
    {"unitaImmobiliariServite", "\"Unità immobiliari servite\" (Impianti, riscaldamento)"},
    {"contabilizzazioneRipartizione", "\"Contabilizzazione\" (Impianti, riscaldamento)"},
    {"tipoImpianto", "\"Tipo impianto\" (Impianti, riscaldamento)"},
    {"tipoTerminaliErogazione", "\"Tipo di terminali di erogazione\" (Impianti, riscaldamento)"},
    {"tipoDistribuzione", "\"Tipo di distribuzione\" (Impianti, riscaldamento)"},
    {"tipoRegolazione", "\"Tipo di regolazione\" (Impianti, riscaldamento)"},
    {"annoInstallazioneGeneratoreAcs", "\"Anno installazione generatore\" (Impianti, acqua calda sanitaria)"},
    {"potenzaNominaleComplessivaAcs", "\"Potenza utile nominale complessiva\" (Impianti, acqua calda sanitaria)"},
    {"classeEfficienzaEnergeticaAcs", "\"Classe efficienza energetica\" (Impianti, acqua calda sanitaria)"},
    {"fonteEnergeticaUtilizzataAcs", "\"Fonte energetica utilizzata\" (Impianti, acqua calda sanitaria)"},
    {"annualeTermicoFossile", "\"Anuale termico da fossile [kWh/anno]\" (Consumi reali)"},
    {"annualeElettricoFossile", "\"Annuale elettrico da fossile [kWh/anno]\" (Consumi reali)"},
    {"annualeTermicoFontiRinnovabili", "\"Annuale termico da fonti rinnovabili [kWh/anno]\" (Consumi reali)"},
    {"annualeElettricoFontiRinnovabili", "\"Annuale elettrico da fonti rinnovabili [kWh/anno]\" (Consumi reali)"},
    {"medioComplessivoTermico", "\"Medio complessivo termico [kWh/anno]\" (Consumi reali)"},
    {"medioComplessivoElettrico", "\"Medio complessivo elettrico [kWh/anno]\" (Consumi reali)"},
    {"tecnologieUsoFontiRinnovabili", "\"Tecnologie uso fonti rinnovabili\" (Energia fonti rinnovabili)"},
    {"annoInstallazione", "\"Anno di installazione\" (Energia fonti rinnovabili)"},
    {"energiaTermicaProdotta", "\"Energia termica prodotta\" (Energia fonti rinnovabili)"},
    {"energiaElettricaProdotta", "\"Energia elettrica prodotta\" (Energia fonti rinnovabili)"},
    {"autoconsumoTermico", "\"Autoconsumo termico\" (Energia fonti rinnovabili)"},
    {"autoconsumoElettrico", "\"Autoconsumo elettrico\" (Energia fonti rinnovabili)"},
    {"quotaEnergiaCopertaFontiRinnovabili",
     "\"Quota di energia coperta da fonti rinnovabili [%]\" (Energia fonti rinnovabili)"},
    {"email", "l'indirizzo e-mail del produttore del software (Opzioni)"},
    {"rispondenzaUNITS11300", "la dichiarazione di rispondenza alla UNI/TS 11300 del software (Opzioni)"},
    {"codiceClasseEnergica", "la classe energetica della località teorica di Torino (calcolo)"},
    {"classeEnergGlobaleNazionaleEdificio", "la classe energetica globale nazionale (calcolo)"},
    {"limNormativoRegionale", "il limite regionale del fabbisogno di energia utile EPh (calcolo)"},
    {"limiteNormativaRegionaleTorino", "il limite regionale di EPh per la località teorica di Torino (calcolo)"},
    {"indicePrestazioneEnergGlobaleLimiteTorino",
     "il limite dell'indice di prestazione globale per la località teorica di Torino (calcolo)"},
    {"limiteNormativoNazionaleRiscaldamento", "il limite nazionale di EPi (calcolo)"},
    {"limiteNormativoRegionaleImpiantoTermico",
     "il limite regionale del rendimento globale medio stagionale (calcolo)"},
    {"zonaClimatica", "la zona climatica (Dati climatici)"},
    {"gradiGiorno", "i gradi giorno (Dati climatici)"},
    {"qualitaTermicaEstivaEdificio", "la qualità prestazionale estiva dell'involucro (calcolo)"},
    {"volumeLordoRiscaldato", "il volume lordo riscaldato (Generale)"},
    {"superficieDisperdenteTot", "la superficie disperdente (Generale, o calcolo)"},
    {"superficieUtile", "la superficie utile (Generale, o calcolo)"},
    {"rendimentoGenerazione", "il rendimento di generazione (calcolo)"},
    {"rendimentoRegolazione", "il rendimento di regolazione (calcolo)"},
    {"rendimentoEmissione", "il rendimento di emissione (calcolo)"},
    {"rendimentoDistribuzione", "il rendimento di distribuzione (calcolo)"},
    {"rendimentoMedioGlobaleImpiantoTermicoEtag",
     "il rendimento globale medio stagionale del riscaldamento (calcolo)"},
    {"rendimentoMedioGlobaleStagioneAcsEtagacs",
     "il rendimento globale medio stagionale dell'acqua calda sanitaria (calcolo)"},
    {"rendimentoMedioGlobaleAcsEtagAcsTorino",
     "il rendimento globale medio stagionale dell'acqua calda sanitaria per la località teorica di Torino (calcolo)"},
};

// The fields of the page the checked values are typed in.
struct CampoPagina {
    const char* elemento;
    const char* campo;
};
// Covers the page fields that ValoriNonAmmessiSicee can refuse, and the address. When a check on
// another page field is added there, its row belongs here too, or CampoPaginaSicee returns nothing
// for it.
constexpr CampoPagina kCampiPagina[] = {
    {"indirizzoAce", "Txt1Indirizzo"},
    {"capAce", "txt1CAP"},
    {"annoCostruzione", "txt3AnnoCostr"},
    {"annoUltimaRistrutturazione", "txt3AnnoUltimaRistrutturazione"},
    {"annoInstallazioneGeneratoreRiscaldamento", "txt6AnnoInstRisc"},
    {"annoInstallazioneGeneratoreAcs", "txt6AnnoInstACS"},
    {"annoInstallazione", "txt9AnnoInst"},
};

// The earliest year a certificate may name (a building of the Middle Ages
// still stands; a year of three digits is a slip of the keyboard).
constexpr int kPrimoAnno = 1000;

// The physical range of a figure of the calculation: above (or from) the
// minimum, up to the maximum.
struct Intervallo {
    const char* elemento;
    double minimo;
    // True makes the minimum itself forbidden: a volume of 0 is refused, while an efficiency of 0
    // is within its range. The maximum is always allowed.
    bool minimoEscluso;
    double massimo;
    // Decides only what an empty value means. Where it is false an empty value passes without a
    // message, which the efficiencies need because ScriviDatiSicee may blank them on purpose; a
    // value that is present is checked against the range either way.
    bool obbligatorio;
};
// Emission, regulation and distribution lose heat: never above 1. The
// generation and global efficiencies are heat over primary energy, above 1
// only for a heat pump, whose seasonal performance stays below 6. Sizes are
// those of a building, the largest ones included.
constexpr Intervallo kIntervalli[] = {
    {"volumeLordoRiscaldato", 0.0, true, 1.0e7, true},
    {"superficieDisperdenteTot", 0.0, true, 1.0e6, false},
    {"superficieUtile", 0.0, true, 1.0e6, false},
    {"rendimentoRegolazione", 0.0, false, 1.0, false},
    {"rendimentoEmissione", 0.0, false, 1.0, false},
    {"rendimentoDistribuzione", 0.0, false, 1.0, false},
    {"rendimentoGenerazione", 0.0, false, 6.0, false},
    {"rendimentoMedioGlobaleImpiantoTermicoEtag", 0.0, false, 6.0, false},
    {"rendimentoMedioGlobaleStagioneAcsEtagacs", 0.0, false, 6.0, false},
    {"rendimentoMedioGlobaleAcsEtagAcsTorino", 0.0, false, 6.0, false},
};

// What the registry needs that only the regional tables give: a class
// (code 0 when the calculation gave none) or a limit (empty or 0).
constexpr const char* kClassiCatasto[] = {"codiceClasseEnergica", "classeEnergGlobaleNazionaleEdificio",
                                          "qualitaTermicaEstivaEdificio"};
constexpr const char* kLimitiCatasto[] = {"limNormativoRegionale", "limiteNormativaRegionaleTorino",
                                          "indicePrestazioneEnergGlobaleLimiteTorino",
                                          "limiteNormativoNazionaleRiscaldamento",
                                          "limiteNormativoRegionaleImpiantoTermico"};

} // namespace

// An element without a row gives an empty text, for example fattoreForma. MotivoSchemaSicee uses
// that to fall back on the bare element name.
QString DescrizioneElementoSicee(const QString& elemento)
{
    for (const VoceElemento& v : kElementi)
        if (elemento == QLatin1String(v.elemento))
            return QString::fromUtf8(v.descrizione);
    return {};
}

QString MotivoSchemaSicee(const xmlTools::EsitoConvalida& controllo)
{
    using D = xmlTools::EsitoConvalida::Difetto;
    // A field of the page is "il campo ..."; a figure of the calculation
    // or of the options is named by its own words.
    const auto chi = [](const QString& elemento) {
        // This form names the element as the thing that is missing ("manca prima il campo ...");
        // the lambda after it names it as the place of the fault ("nel campo ...", "per ..."). The
        // two differ only in the grammar around the same description.
        const QString descrizione = DescrizioneElementoSicee(elemento);
        if (descrizione.isEmpty())
            return QStringLiteral("l'elemento %1").arg(elemento);
        return (descrizione.startsWith(u'"') ? QStringLiteral("il campo %1 (elemento %2)")
                                             : QStringLiteral("%1 (elemento %2)"))
            .arg(descrizione, elemento);
    };
    const auto nome = [](const QString& elemento) {
        const QString descrizione = DescrizioneElementoSicee(elemento);
        if (descrizione.isEmpty())
            return QStringLiteral("nell'elemento %1").arg(elemento);
        return (descrizione.startsWith(u'"') ? QStringLiteral("nel campo %1 (elemento %2)")
                                             : QStringLiteral("per %1 (elemento %2)"))
            .arg(descrizione, elemento);
    };
    QString causa;
    // The switch lists the kinds of fault one by one and has no default, so a compiler that warns
    // about unhandled enumerators points here when a kind is added.
    switch (controllo.difetto) {
    case D::Intervallo: causa = QStringLiteral("il valore è fuori dall'intervallo ammesso"); break;
    case D::Lunghezza: causa = QStringLiteral("il testo è più lungo o più corto di quanto ammesso"); break;
    case D::Formato: causa = QStringLiteral("il valore non ha il formato richiesto"); break;
    case D::Elenco: causa = QStringLiteral("il valore non è tra quelli ammessi"); break;
    case D::Tipo: causa = QStringLiteral("il valore non è del tipo richiesto (numero, data, codice)"); break;
    case D::Cifre: causa = QStringLiteral("il valore ha troppe cifre"); break;
    case D::Mancante: causa = QStringLiteral("il dato manca"); break;
    case D::NonPrevisto:
        // Where the schema expected another element, that one is missing.
        causa = controllo.atteso.isEmpty() || controllo.atteso == controllo.elemento
                    ? QStringLiteral("il dato non è previsto in questa posizione")
                    : QStringLiteral("il dato non è previsto in questa posizione: manca prima ")
                          + chi(controllo.atteso);
        break;
    case D::Nessuno:
    case D::Altro: causa = QStringLiteral("il dato non è conforme"); break;
    }
    // Without an element there is no place to name, so the parser's own reason is shown and the
    // cause worked out above is not used. This is the case of a file that fails before a
    // particular element can be blamed.
    if (controllo.elemento.isEmpty())
        return QStringLiteral("Il file per SICEE non rispetta lo schema (%1).").arg(controllo.motivo);
    QString testo = QStringLiteral("Il file per SICEE non rispetta lo schema ") + nome(controllo.elemento)
                    + QStringLiteral(": ") + causa;
    if (controllo.riga > 0)
        testo += QStringLiteral(" (riga %1 del file)").arg(controllo.riga);
    return testo + QStringLiteral(".");
}

// Lists, as readable descriptions, the classes and limits that are present in form but empty in
// substance. They do not stop the export: EsportaSicee calls this after the file is in place and
// passes the list on in its outcome.
QStringList ElementiVuotiPerIlCatasto(const XmlNode& docSicee)
{
    QStringList vuoti;
    if (!docSicee)
        return vuoti;
    const XmlNode radice = docSicee.GetRoot();
    // The explicit return type makes the lambda hand back a finished QString, even in a build
    // where + gives Qt's string builder object, which could refer to the local d.
    const auto descrivi = [](const char* e) -> QString {
        const QString d = DescrizioneElementoSicee(T(e));
        return d + T(" (elemento ") + T(e) + T(")");
    };
    for (const char* e : kClassiCatasto) {
        const QString v = radice.GetChildContent(T(e)).trimmed();
        // Classes are codes written by CodiceClasse and CodiceQualita, so comparing with the text
        // "0" is enough here.
        if (v.isEmpty() || v == QLatin1String("0"))
            vuoti << descrivi(e);
    }
    for (const char* e : kLimitiCatasto) {
        const QString v = radice.GetChildContent(T(e)).trimmed();
        // Limits come as the results wrote them, so they are compared as numbers: "0", "0.0" and
        // "0.00" all count as not given, and so does a text that gives no finite number.
        const double numero = mGlobalFunctions::LeggiNumero(QStringView(v));
        if (v.isEmpty() || !std::isfinite(numero) || numero == 0.0)
            vuoti << descrivi(e);
    }
    return vuoti;
}

// Turns the list from ElementiVuotiPerIlCatasto into the warning for the user; an empty list gives
// an empty text, which means there is nothing to show.
QString AvvisoElementiVuoti(const QStringList& vuoti)
{
    if (vuoti.isEmpty())
        return {};
    return QStringLiteral("Esportazione SICEE: nel file questi dati sono vuoti: %1. Il catasto SICEE li richiede: "
                          "installare le tabelle regionali delle classi e dei limiti, rifare il calcolo ed esportare "
                          "di nuovo.")
        .arg(vuoti.join(T("; ")));
}

// Warns about the two heat pump figures that are written as 0 for want of a value. A record from
// ScriviDatiSicee always holds "0" for limiteNormativoPrestazionePompa, so that part appears for
// each such record; the coefficient joins it when NumeroBreve found no usable COP in the project.
QString AvvisoValoriNonCalcolati(const XmlNode& docSicee)
{
    if (!docSicee)
        return {};
    const XmlNode radice = docSicee.GetRoot();
    QStringList nonCalcolati;
    const auto zero = [&radice](const char* e) {
        // The element must exist before its content is compared, so a record without it does not
        // produce a warning about a zero it does not contain.
        const XmlNode n = radice.GetChildWithTag(T(e));
        return n && mGlobalFunctions::LeggiNumero(QStringView(n.GetContent().trimmed())) == 0.0;
    };
    if (zero("coefficientePrestazionePompaCalore"))
        nonCalcolati << QStringLiteral("il coefficiente di prestazione della pompa di calore (nessuna pompa di calore UNI 10348 nel "
                          "progetto; elemento coefficientePrestazionePompaCalore)");
    if (zero("limiteNormativoPrestazionePompa"))
        nonCalcolati << QStringLiteral("il limite normativo di prestazione della pompa di calore (non calcolato dal programma; "
                          "elemento limiteNormativoPrestazionePompa)");
    if (nonCalcolati.isEmpty())
        return {};
    // The count chooses between singular and plural, "non è calcolato" or "non sono calcolati".
    const bool uno = nonCalcolati.size() == 1;
    return QStringLiteral("Esportazione SICEE: %1 %2; lo schema SICEE non ammette un valore vuoto, per cui il file "
                          "riporta 0, che non è un risultato del calcolo.")
        .arg(nonCalcolati.join(QStringLiteral("; ")),
             uno ? QStringLiteral("non è calcolato") : QStringLiteral("non sono calcolati"));
}

// Leads from a refused element to the page member in which it is typed. An empty text means that
// no page field is known for it, as with the figures of the calculation.
QString CampoPaginaSicee(const QString& elemento)
{
    for (const CampoPagina& c : kCampiPagina)
        if (elemento == QLatin1String(c.elemento))
            return T(c.campo);
    return {};
}

// Finds values that cannot be true and returns one entry for each refusal, with the element name
// and a message. It goes through the whole record instead of stopping at the first fault, so the
// user can correct them in one round. An empty list lets the export go on. The current year is
// passed in, which keeps the result dependent on the arguments alone.
QList<ValoreNonAmmessoSicee> ValoriNonAmmessiSicee(const XmlNode& docSicee, int annoCorrente)
{
    QList<ValoreNonAmmessoSicee> esito;
    if (!docSicee)
        return esito;
    const XmlNode radice = docSicee.GetRoot();
    const auto valore = [&radice](const char* e) { return radice.GetChildContent(T(e)).trimmed(); };
    // The element name travels with the message so that a caller can find the page field through
    // CampoPaginaSicee.
    const auto rifiuta = [&esito](const char* e, const QString& testo) {
        esito.append({T(e), QString(T("Esportazione SICEE: ") + testo)});
    };
    const auto campo = [](const char* e) -> QString { return T("il campo ") + DescrizioneElementoSicee(T(e)); };

    // The postcode: five digits.
    const QString cap = valore("capAce");
    if (cap.isEmpty())
        rifiuta("capAce", campo("capAce") + U(" è vuoto: il catasto richiede il codice di avviamento postale."));
    else if (cap.size() != 5 || !std::all_of(cap.begin(), cap.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        rifiuta("capAce", campo("capAce") + T(" contiene \"%1\": il codice di avviamento postale ha cinque cifre.").arg(cap));

    // Years: from kPrimoAnno to this one. The construction year is required
    // (the page's own check asks for it).
    const auto anno = [&](const char* e, bool obbligatorio) -> std::optional<int> {
        // Returns a year only when it passed the checks. An empty or refused one gives nothing, so
        // the comparison between construction and renovation cannot add a second message about a
        // year already refused.
        const QString t = valore(e);
        if (t.isEmpty()) {
            if (obbligatorio)
                rifiuta(e, campo(e) + U(" è vuoto."));
            return std::nullopt;
        }
        bool ok = false;
        const int a = t.toInt(&ok);
        // A text that is not a whole number and a year before kPrimoAnno share one message: "198"
        // and "19x8" are both shown as typed. The current year itself is allowed, since only a
        // later one is refused below.
        if (!ok || a < kPrimoAnno)
            rifiuta(e, campo(e) + U(" contiene \"%1\", che non è un anno ammesso (da %2 a %3).")
                           .arg(t).arg(kPrimoAnno).arg(annoCorrente));
        else if (a > annoCorrente)
            rifiuta(e, campo(e) + U(" contiene %1, un anno che deve ancora venire (l'anno in corso è il %2).")
                           .arg(a).arg(annoCorrente));
        else
            return a;
        return std::nullopt;
    };
    const std::optional<int> costruzione = anno("annoCostruzione", true);
    const std::optional<int> ristrutturazione = anno("annoUltimaRistrutturazione", false);
    // Both years must be valid to be compared. Construction in 1990 and renovation in 1985 is
    // refused; the same year for both is accepted.
    if (costruzione && ristrutturazione && *ristrutturazione < *costruzione)
        rifiuta("annoUltimaRistrutturazione",
                campo("annoUltimaRistrutturazione")
                    + T(" contiene %1, prima dell'anno di costruzione (%2).").arg(*ristrutturazione).arg(*costruzione));
    // Called for its refusals alone, so the returned year is dropped. These years may be empty and
    // are not compared with the year of construction.
    for (const char* e : {"annoInstallazioneGeneratoreRiscaldamento", "annoInstallazioneGeneratoreAcs",
                          "annoInstallazione"})
        anno(e, false);

    // The figures of the calculation, in their physical range.
    for (const Intervallo& i : kIntervalli) {
        const QString t = valore(i.elemento);
        const QString chi = DescrizioneElementoSicee(T(i.elemento));
        if (t.isEmpty()) {
            if (i.obbligatorio)
                rifiuta(i.elemento, chi + T(" manca: eseguire il calcolo prima dell'esportazione."));
            continue;
        }
        // The file's form: "." as decimal separator, an exponent allowed.
        bool ok = false;
        // Read with the C locale because the record keeps the form of the file. Using the user's
        // locale would make the outcome depend on the machine on which the export runs.
        const double v = QLocale::c().toDouble(t, &ok);
        // For the emission efficiency "0.95" lies within 0 and 1 and passes, while "1.2" is
        // refused; the same 1.2 passes as generation efficiency, whose maximum is 6. The finite
        // test keeps an infinite or undefined value from being judged by comparisons alone.
        const bool dentro = ok && std::isfinite(v) && (i.minimoEscluso ? v > i.minimo : v >= i.minimo)
                            && v <= i.massimo;
        if (dentro)
            continue;
        // A number is shown in the user's locale; a text that could not be read as a finite number
        // is shown as it stands, since there is nothing to format.
        const QString mostrato = ok && std::isfinite(v) ? mGlobal::TestoNumeroLocale(v) : t;
        rifiuta(i.elemento, chi + T(" vale %1, fuori dall'intervallo possibile (%2 %3 fino a %4): verificare i dati "
                                    "del progetto e rifare il calcolo.")
                                     .arg(mostrato, i.minimoEscluso ? T("oltre") : T("da"),
                                          mGlobal::TestoNumeroLocale(i.minimo), mGlobal::TestoNumeroLocale(i.massimo)));
    }
    return esito;
}

// Makes docSicee hold exactly one fresh record. The handle is passed by reference so that a null
// one can be replaced by a new document that the caller then keeps.
void PreparaCertificatoSicee(XmlNode& docSicee, const QString& soggetto, const PaginaPiemonte& pagina,
                             const XmlNode& docRisultati, const XmlNode& docProgetto,
                             const DatiProduttoreSicee& produttore)
{
    if (!docSicee)
        docSicee = XmlNode::NuovoDocumento(T("certificato"));
    // ScriviDatiSicee only appends, so without this a second export with the same document would
    // carry the elements twice. Tag and encoding are set after clearing, before the elements are
    // written.
    docSicee.Clear();
    docSicee.SetTag(T("certificato"));
    docSicee.SetEncoding(T("ISO-8859-1"));
    ScriviDatiSicee(docSicee, soggetto, pagina, docRisultati, docProgetto, produttore);
}

// Only composes the path inside the data folder and does not look whether the schema is there. A
// missing one comes to light in EsportaSicee as SchemaNonValido, when the check tries to load it.
QString PercorsoSchemaSicee(const ContestoApplicazione& contesto)
{
    return QDir(contesto.CartellaDati).filePath(T("xml/siceeimport-1.0.0.xsd"));
}

// Runs the export and describes the result in the returned structure instead of showing it. The
// target is replaced only in the last step, so an earlier return leaves the user's file as it was.
// docSicee is rebuilt on the way and holds the refused record when values or schema stop the
// export.
EsitoEsportazioneSicee EsportaSicee(XmlNode& docSicee, const QString& percorsoDestinazione,
                                    const QString& percorsoXsd, const QString& soggetto,
                                    const PaginaPiemonte& pagina, const XmlNode& docRisultati,
                                    const XmlNode& docProgetto, const DatiProduttoreSicee& produttore)
{
    EsitoEsportazioneSicee esito;
    // A device, a FIFO or a socket at the target (links followed) is never
    // replaced by the file. (A folder is told after the check, which keeps a
    // refused file beside it.)
    if (const QString motivo = mFileRegolare::MotivoNonScrivibile(percorsoDestinazione);
        !motivo.isEmpty() && !QFileInfo(percorsoDestinazione).isDir()) {
        // motivo carries the reason in words, and MessaggioEsportazione puts the path before it.
        esito.stato = EsitoEsportazioneSicee::Stato::ScritturaFallita;
        esito.motivo = motivo;
        return esito;
    }
    PreparaCertificatoSicee(docSicee, soggetto, pagina, docRisultati, docProgetto, produttore);
    // What cannot be true is refused before anything is written.
    const QList<ValoreNonAmmessoSicee> nonAmmessi = ValoriNonAmmessiSicee(docSicee, QDate::currentDate().year());
    if (!nonAmmessi.isEmpty()) {
        QStringList messaggi;
        // The messages are joined one per line, so the user sees the refused values together.
        for (const ValoreNonAmmessoSicee& v : nonAmmessi)
            messaggi << v.messaggio;
        esito.stato = EsitoEsportazioneSicee::Stato::ValoriNonAmmessi;
        esito.motivo = messaggi.join(u'\n');
        return esito;
    }

    // Placed before this export creates its own temporary file, and after the check of the values,
    // so a refused record does not touch the folder.
    mFileAtomico::RimuoviTemporaneiOrfani(percorsoDestinazione);

    // Written beside the target first: the user's file is replaced only by a
    // file that passed the check.
    const QFileInfo destinazione(percorsoDestinazione);
    // Under the name only a save of this program makes, beside the file the
    // link (if any) leads to, as every writer does.
    QTemporaryFile provvisorio(mFileAtomico::ModelloTemporaneo(percorsoDestinazione));
    // The destructor deletes the temporary file on the returns for a failed write or an unusable
    // schema, so they need no cleaning up of their own. Only the refused file that is kept under
    // another name switches this off.
    provvisorio.setAutoRemove(true);
    // The document is turned into bytes once, before writing, so that the size is known and can be
    // compared with what the device accepted.
    const QByteArray byte = docSicee.SalvaInByte();
    const bool aperto = provvisorio.open();
    if (aperto)
        mFileAtomico::SegnaInScrittura(provvisorio);
    // An empty cause stands for success. When the file could not be opened nothing is written, and
    // the reason is taken from the file object itself.
    const QString causa =
        aperto ? mFileAtomico::ScriviEScarica(provvisorio, [&byte](QIODevice& uscita, QString&) {
            // QIODevice::write may take fewer bytes than offered, or return -1; either one differs
            // from the size and counts as a failure, so a truncated file does not go on to the
            // check.
            return uscita.write(byte) == byte.size();
        })
               : mFileAtomico::CausaErrore(provvisorio);
    if (!causa.isEmpty()) {
        esito.stato = EsitoEsportazioneSicee::Stato::ScritturaFallita;
        esito.motivo = causa;
        return esito;
    }
    // Closed because ControllaXml opens the file again by its name. A QTemporaryFile keeps its
    // name and its file after closing; removal comes with the destructor.
    provvisorio.close();
    // A temporary file is readable by its owner alone; the exported file is
    // the user's like any other (it goes to the region's portal, to
    // colleagues): the target's own permissions, or the usual ones.
    // Only a file's permissions are taken, and never its execute bits: a
    // folder or a program in the way gives nothing of its own.
    const QFileDevice::Permissions esecuzione = QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup
                                                | QFileDevice::ExeOther;
    // A target with rwxr-x--x gives the new file rw-r-----: read and write bits are kept and the
    // execute bits are masked out. If the target does not exist or is not a file, the usual
    // permissions for a new file apply.
    provvisorio.setPermissions(destinazione.isFile()
                                   ? QFile::permissions(destinazione.absoluteFilePath()) & ~esecuzione
                                   : mFileAtomico::PermessiNuovoFile());

    // The check reads the temporary file from disk, so what is judged is the bytes as written and
    // not the document in memory.
    xmlTools::EsitoConvalida controllo = xmlTools::ControllaXml(provvisorio.fileName(), percorsoXsd);
    // An element refused for its content while it is empty: the value is
    // missing, whatever facet the schema found it short of.
    if (controllo.stato == xmlTools::EsitoConvalida::Stato::NonValido && !controllo.elemento.isEmpty()
        && controllo.difetto != xmlTools::EsitoConvalida::Difetto::NonPrevisto) {
        // If an empty element is refused for its length, for instance, the fault is changed to
        // Mancante and the message says "il dato manca" instead of speaking of a text too short.
        // NonPrevisto is left out above because that fault concerns the position and not the
        // content.
        const XmlNode e = docSicee.GetRoot().SearchForTag(XmlNode(), controllo.elemento);
        if (e && e.GetContent().isEmpty() && e.GetNumChildren() == 0)
            controllo.difetto = xmlTools::EsitoConvalida::Difetto::Mancante;
    }
    // Only a fault against the schema is reworded for the user; for a schema that cannot be loaded
    // the reason of the check is passed on unchanged.
    esito.motivo = controllo.stato == xmlTools::EsitoConvalida::Stato::NonValido
                       ? MotivoSchemaSicee(controllo)
                       : controllo.motivo;
    switch (controllo.stato) {
    case xmlTools::EsitoConvalida::Stato::SchemaNonValido:
        esito.stato = EsitoEsportazioneSicee::Stato::SchemaNonValido;
        return esito;
    case xmlTools::EsitoConvalida::Stato::NonValido: {
        esito.stato = EsitoEsportazioneSicee::Stato::NonValido;
        // Keeps the refused file's name close to the target's: "casa.xml" becomes
        // "casa.invalid.xml", "casa.v2.xml" becomes "casa.v2.invalid.xml", and "casa.txt" keeps
        // its suffix as "casa.txt.invalid.xml".
        const QString nome = destinazione.suffix().compare(T("xml"), Qt::CaseInsensitive) == 0
                                 ? destinazione.completeBaseName()
                                 : destinazione.fileName();
        const QString scartato = destinazione.absoluteDir().filePath(nome + T(".invalid.xml"));
        // Only a file of its own is replaced by the refused one.
        if (!mFileRegolare::MotivoNonScrivibile(scartato).isEmpty())
            return esito;
        // QFile::rename does not overwrite an existing file, so the refused file of an earlier
        // export has to go first.
        QFile::remove(scartato);
        if (provvisorio.rename(scartato)) {
            // After the rename the object refers to the new name, and its destructor would delete
            // that file. fileNonValido is filled in only now, so it never names a file that could
            // not be kept; if the rename fails, the temporary file is removed as usual.
            provvisorio.setAutoRemove(false);
            esito.fileNonValido = scartato;
        }
        return esito;
    }
    case xmlTools::EsitoConvalida::Stato::Valido: break;
    }
    // Into the file's place as every writer puts its file there: what the
    // path names is asked again, and the user's file keeps its owner, group,
    // permissions and other names.
    if (QString causa; !mFileAtomico::PrendiIlPosto(provvisorio, percorsoDestinazione, &causa)) {
        // Reached when the record was valid but could not be put in the target's place; the state
        // is the same as for a failed write, because the user has to deal with the same kind of
        // cause.
        esito.stato = EsitoEsportazioneSicee::Stato::ScritturaFallita;
        esito.motivo = causa;
        return esito;
    }
    esito.stato = EsitoEsportazioneSicee::Stato::Esportato;
    // The warnings are gathered only for a file that was really exported. Neither of them changes
    // the state, which stays Esportato.
    esito.vuoti = ElementiVuotiPerIlCatasto(docSicee);
    esito.nonCalcolati = AvvisoCifreNonCalcolate(docRisultati);
    return esito;
}

// Gives the text for a failed export, and an empty one for success. The warnings in vuoti and
// nonCalcolati are not included, so the caller has to show them separately.
QString MessaggioEsportazione(const EsitoEsportazioneSicee& esito, const QString& percorsoDestinazione)
{
    switch (esito.stato) {
    case EsitoEsportazioneSicee::Stato::Esportato: return QString();
    case EsitoEsportazioneSicee::Stato::NonValido: {
        // The user's previous file is untouched; the refused one waits beside it.
        QString testo = QString::fromUtf16(MessaggioNonValido);
        // The second sentence is added only if the refused file could be kept, since it names that
        // file. The schema's reason in esito.motivo is not part of this text.
        if (!esito.fileNonValido.isEmpty())
            testo += QStringLiteral(" Il file non valido è stato salvato come \"%1\"; \"%2\" non è stato sostituito.")
                         .arg(QDir::toNativeSeparators(esito.fileNonValido),
                              QDir::toNativeSeparators(percorsoDestinazione));
        return testo;
    }
    case EsitoEsportazioneSicee::Stato::SchemaNonValido:
        return QStringLiteral("Impossibile controllare il file per SICEE, che non è stato salvato. ") + esito.motivo;
    case EsitoEsportazioneSicee::Stato::ScritturaFallita:
        return QStringLiteral("Impossibile scrivere il file per SICEE \"%1\": %2")
            .arg(QDir::toNativeSeparators(percorsoDestinazione), esito.motivo);
    case EsitoEsportazioneSicee::Stato::ValoriNonAmmessi:
        // The reason already holds one complete message per line, so only the closing remark is
        // added, on a line of its own.
        return esito.motivo + QStringLiteral("\nIl file per SICEE non è stato scritto.");
    }
    // Reached only when stato matches none of the cases above.
    return QString();
}

} // namespace mPiemonte

namespace SystemInfo {

// Turns the page's dd/mm/yyyy into the yyyy-mm-dd of the record by position: "05/11/2012" gives
// "2012", "11" and "05", hence "2012-11-05". Day and month need their leading zero, because the
// pieces are cut at fixed places. An empty date stays empty instead of becoming two bare hyphens.
QString ConvertiDataConTrattini(const QString& data)
{
    if (data.isEmpty())
        return QString();
    return data.right(4) + u'-' + data.mid(3, 2) + u'-' + data.left(2);
}

// The inverse, used when a certificate is read back: "2012-11-05" becomes "05/11/2012". It relies
// on the same fixed positions, and an empty date stays empty here too.
QString ConvertiDataConBarre(const QString& data)
{
    if (data.isEmpty())
        return QString();
    return data.right(2) + u'/' + data.mid(5, 2) + u'/' + data.left(4);
}

// Returns the position of the first exact match, counted from limiteInferiore, and 0 when there is
// none. With a lower limit of 1, as the callers here use, 0 can only mean "not found"; with a
// limit of 0 it would also be the first entry.
qint16 TrovaIndiceElenco(const QStringList& elenco, const QString& testo, int limiteInferiore)
{
    for (qsizetype i = 0; i < elenco.size(); ++i) {
        if (elenco.at(i) == testo) {
            // The sum is made in 64 bits, so it cannot wrap before the range is tested. With a
            // limit of 32767 the second entry would be 32768, which does not fit the return type
            // and gives 0.
            const qint64 indice = qint64(limiteInferiore) + i;
            if (indice < -32768 || indice > 32767)
                return 0;
            return static_cast<qint16>(indice);
        }
    }
    return 0;
}

} // namespace SystemInfo
