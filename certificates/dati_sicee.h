#pragma once
// The Piemonte certificate in the vocabulary of the regional registry
// (SICEE): one flat list of camelCase elements, both the content of the
// exported import file (root "certificato") and the certificate stored per
// subject in the certificates document ("Impianto" for the building, "Zona"
// with the zone name as id for a zone).

#include "certificates/convalida_xml.h"
#include "xml/xml_node.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ContestoApplicazione;
class ImpostazioniUtente;
struct PaginaPiemonte;

namespace mPiemonte {

// The maker's own texts: the support address and the sentence citing the
// software's conformity certificate. Read from the program's settings; empty
// until configured, so no certificate is ever claimed that does not exist.
struct DatiProduttoreSicee {
    QString Email;
    QString RispondenzaUNITS11300;
};
DatiProduttoreSicee LeggiDatiProduttore(ImpostazioniUtente& impostazioni);
void ScriviDatiProduttore(ImpostazioniUtente& impostazioni, const DatiProduttoreSicee& dati);
// What the maker's data lack for an export ("" when complete): the registry
// refuses a file without them.
QString DatiProduttoreMancanti(const DatiProduttoreSicee& dati);

// The element names in writing order: "aziendaCertificata" with its three
// children first, then the 105 leaves (108 names, 106 elements under the
// target).
const QList<QString>& ElementiSicee();

// "A+" 1, "A" 2 ... "G" 8, "NC" 9; anything else 0 (exact, case-sensitive).
QString CodiceClasse(const QString& classe);
// "I" 1 ... "V" 5; anything else 0.
QString CodiceQualita(const QString& qualita);
// A number in its shortest form with "." ("3.20" gives 3.2, "4.0" 4, empty 0).
QString NumeroBreve(const QString& testo);

// Appends the 106 elements under the target for the subject ("Edificio" or
// a zone name): the page's fields, the results of the last calculation
// (docRisultati, root "Output_11300"; none: no calculation), the figures the
// project (docProgetto) holds as every document prints them (the subject's
// volume, areas and S/V, the site's climatic zone and degree days:
// mCifreProgetto), two more data of the project and the maker's constants.
// Never fails: missing results give empty elements.
void ScriviDatiSicee(const XmlNode& target, const QString& soggetto, const PaginaPiemonte& pagina,
                     const XmlNode& docRisultati, const XmlNode& docProgetto, const DatiProduttoreSicee& produttore);

// Whether the results hold the subject's block ("Edificio" or a zone name):
// without it every figure of the calculation would be written empty.
bool SoggettoCalcolato(const XmlNode& docRisultati, const QString& soggetto);

// Reads a subject's stored certificate (kind "Impianto" or "Zona" with the
// zone name) into the page: the 62 elements that come from the page's own
// fields. The page is not cleared first. With the SICEE code lists, a list
// code that no entry of its list carries leaves that list as it was. False
// when the subject has no stored certificate (the page is left alone).
bool LeggiDatiSicee(const XmlNode& docAttestati, const QString& tipo, const QString& soggetto,
                    PaginaPiemonte& pagina, const XmlNode& docCampiSicee = XmlNode());

// --- The certificate commands on the page state -------------------------------------

// "OK": stores the page as the subject's certificate (the building first
// among the certificates, a zone last in "Zone") and marks the project
// modified. False, nothing stored, without a subject.
bool SalvaAttestatoPiemonte(ContestoApplicazione& contesto, const QString& attestatoCorrente,
                            const PaginaPiemonte& pagina, bool& progettoModificato);

// "Ripristina" and a gallery click: the page cleared, then the subject's
// stored certificate. A zone whose mark is off keeps its stored data: the
// page shows them and the caller shows it disabled.
void CaricaAttestatoPiemonte(const ContestoApplicazione& contesto, const QString& soggetto,
                             PaginaPiemonte& pagina);

// "Azze&ra campi": the page cleared; nothing stored changes.
void AzzeraAttestatoPiemonte(const ContestoApplicazione& contesto, PaginaPiemonte& pagina);

// --- The export --------------------------------------------------------------------

struct EsitoEsportazioneSicee {
    enum class Stato {
        Esportato,        // the file is at the target, checked
        NonValido,        // refused by the schema: kept beside the target as <name>.invalid.xml
        SchemaNonValido,  // no check possible: nothing written
        ScritturaFallita, // nothing replaced
        ValoriNonAmmessi  // a value the registry cannot take: nothing written
    };
    Stato stato = Stato::ScritturaFallita;
    QString motivo;          // the schema's refusal naming the form field, the schema's error or the system's
    QString fileNonValido;   // NonValido: where the refused file was kept
    QStringList vuoti;       // Esportato: what the registry needs and the file holds empty
    QString nonCalcolati;    // Esportato: the figures written empty as not calculated, and why ("" for none)
};

// The form field an element of the file comes from, as the user knows it:
// the caption and the group of a field of the page, or the figure of the
// calculation; "" for an element it does not know.
QString DescrizioneElementoSicee(const QString& elemento);

// The schema's refusal of a file, in Italian, naming the form field.
QString MotivoSchemaSicee(const xmlTools::EsitoConvalida& controllo);

// The elements of a certificate the registry needs that the calculation
// left without a value (class code 0, empty or zero limits, as when the
// regional tables are not installed), described as above.
QStringList ElementiVuotiPerIlCatasto(const XmlNode& docSicee);

// The warning, given before the file is written, of a certificate that
// holds such elements; "" when none.
QString AvvisoElementiVuoti(const QStringList& vuoti);

// The warning of the figures the schema wants written and the program does
// not compute: the heat pump's legal COP limit always, its COP when the
// project describes no heat pump. The file holds 0 for them, which the
// registry must not take for a result; "" when the file holds none.
QString AvvisoValoriNonCalcolati(const XmlNode& docSicee);

// The warning of the figures of the results the record writes empty because
// the calculation leaves them without a meaning (an efficiency over a fuel
// that counts 0), each named with why; "" when every one is calculated.
QString AvvisoCifreNonCalcolate(const XmlNode& docRisultati);

// A value of the certificate that cannot be true: a postcode that is not five
// digits (or none), a year before 1000 or still to come, a renovation before
// the construction, a figure of the calculation outside its physical range,
// no heated volume. The element and the Italian message naming the field of
// the page (or the figure of the calculation) and what is wrong.
struct ValoreNonAmmessoSicee {
    QString elemento;
    QString messaggio;
};
QList<ValoreNonAmmessoSicee> ValoriNonAmmessiSicee(const XmlNode& docSicee, int annoCorrente);

// The field of the page an element is typed in (its object name); "" for a
// figure of the calculation, the project or a constant.
QString CampoPaginaSicee(const QString& elemento);

// Clears docSicee and writes the subject's certificate in it (root
// "certificato", ISO-8859-1), as the export writes it.
void PreparaCertificatoSicee(XmlNode& docSicee, const QString& soggetto, const PaginaPiemonte& pagina,
                             const XmlNode& docRisultati, const XmlNode& docProgetto,
                             const DatiProduttoreSicee& produttore);

// The name proposed in the save dialog: the project name and "_sicee".
QString NomeFileProposto(const QString& nomeProgetto);

// The schema file: "siceeimport-1.0.0.xsd" in the "xml" folder of the
// installed data.
QString PercorsoSchemaSicee(const ContestoApplicazione& contesto);

// Rebuilds docSicee (root "certificato", ISO-8859-1) with the subject's
// data; a certificate holding a value that cannot be true is refused before
// anything is written (ValoriNonAmmessi, the messages in motivo). Else it is
// written beside the target and checked against the schema; only a
// conforming file replaces the target, so a previous good file survives any
// failure.
EsitoEsportazioneSicee EsportaSicee(XmlNode& docSicee, const QString& percorsoDestinazione,
                                    const QString& percorsoXsd, const QString& soggetto,
                                    const PaginaPiemonte& pagina, const XmlNode& docRisultati,
                                    const XmlNode& docProgetto, const DatiProduttoreSicee& produttore);

// The messages of a failed export.
inline constexpr const char16_t* MessaggioNonValido =
    u"Il file generato per SICEE non è valido. Verificare l'inserimento dei dati.";
QString MessaggioEsportazione(const EsitoEsportazioneSicee& esito, const QString& percorsoDestinazione);

} // namespace mPiemonte

namespace SystemInfo {

// The registry writes dates "yyyy-mm-dd", the page and the prints "dd/mm/yyyy".
// "dd/mm/yyyy" -> "yyyy-mm-dd" by position; "" stays "".
QString ConvertiDataConTrattini(const QString& data);
// "yyyy-mm-dd" -> "dd/mm/yyyy" by position; "" stays "".
QString ConvertiDataConBarre(const QString& data);
// The index (counted from limiteInferiore, the list's own first index) of the
// first entry equal to the text, case-sensitive; 0 when none is equal, so a
// match at index 0 and no match look the same. 0 too when the index would
// not fit 16 bits.
qint16 TrovaIndiceElenco(const QStringList& elenco, const QString& testo, int limiteInferiore = 0);

} // namespace SystemInfo
