#include "certificates/convalida_xml.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "xml/file_regolare.h"

#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace xmlTools {

namespace {

// Keeps the first error libxml2 reports (later ones follow from it).
struct RaccoltaErrori {
    QString primo;
    QString elemento;
    QString atteso;
    EsitoConvalida::Difetto difetto = EsitoConvalida::Difetto::Nessuno;
    int riga = 0;
};

EsitoConvalida::Difetto DifettoDi(int codice, const QString& messaggio)
{
    using D = EsitoConvalida::Difetto;
    switch (codice) {
    case XML_SCHEMAV_CVC_MININCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MAXINCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MINEXCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MAXEXCLUSIVE_VALID: return D::Intervallo;
    case XML_SCHEMAV_CVC_LENGTH_VALID:
    case XML_SCHEMAV_CVC_MINLENGTH_VALID:
    case XML_SCHEMAV_CVC_MAXLENGTH_VALID: return D::Lunghezza;
    case XML_SCHEMAV_CVC_PATTERN_VALID: return D::Formato;
    case XML_SCHEMAV_CVC_ENUMERATION_VALID: return D::Elenco;
    case XML_SCHEMAV_CVC_TOTALDIGITS_VALID:
    case XML_SCHEMAV_CVC_FRACTIONDIGITS_VALID: return D::Cifre;
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_2:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_3: return D::Tipo;
    case XML_SCHEMAV_ELEMENT_CONTENT:
    case XML_SCHEMAV_CVC_COMPLEX_TYPE_2_4:
        return messaggio.contains(QLatin1String("Missing child")) ? D::Mancante : D::NonPrevisto;
    default: return D::Altro;
    }
}

void RegistraErrore(void* dati, const xmlError* errore)
{
    auto* raccolta = static_cast<RaccoltaErrori*>(dati);
    if (!raccolta || !errore || !raccolta->primo.isEmpty())
        return;
    const QString messaggio = QString::fromUtf8(errore->message ? errore->message : "").trimmed();
    QString testo = messaggio;
    if (errore->line > 0)
        testo = QStringLiteral("riga %1: ").arg(errore->line) + testo;
    raccolta->primo = testo.isEmpty() ? QStringLiteral("errore sconosciuto") : testo;
    if (errore->domain != XML_FROM_SCHEMASV)
        return;
    raccolta->riga = errore->line;
    raccolta->difetto = DifettoDi(errore->code, messaggio);
    const auto* nodo = static_cast<const xmlNode*>(errore->node);
    if (nodo && nodo->type == XML_ELEMENT_NODE && nodo->name)
        raccolta->elemento = QString::fromUtf8(reinterpret_cast<const char*>(nodo->name));
    static const QRegularExpression atteso(QStringLiteral("Expected is (?:one of )?\\( *([A-Za-z0-9_]+)"));
    const QRegularExpressionMatch m = atteso.match(messaggio);
    if (m.hasMatch())
        raccolta->atteso = m.captured(1);
    // A missing last child is reported on its parent: the child is the one to name.
    if (raccolta->difetto == EsitoConvalida::Difetto::Mancante && !raccolta->atteso.isEmpty())
        raccolta->elemento = raccolta->atteso;
}

// libxml2 2.9 declares the handler without const.
void RegistraErroreC(void* dati, xmlErrorPtr errore) { RegistraErrore(dati, errore); }

// Read whole into memory, so the parser never opens a path or a URL itself.
bool LeggiFile(const QString& percorso, QByteArray& byte, QString& motivo)
{
    QFile f(percorso);
    mFileRegolare::Tipo tipo = mFileRegolare::Tipo::Regolare;
    if (!mFileRegolare::ApriInLettura(f, &tipo)) {
        const QString causa = tipo != mFileRegolare::Tipo::Regolare ? mFileRegolare::Motivo(tipo)
                              : QFileInfo(percorso).isReadable()      ? QStringLiteral("errore di lettura del disco")
                                                                      : QStringLiteral("permesso negato");
        motivo = QStringLiteral("impossibile aprire il file \"%1\": %2").arg(percorso, causa);
        return false;
    }
    byte = f.readAll();
    return true;
}

// No network; entities are never substituted.
constexpr int kOpzioniParser = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct LiberaDoc {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct LiberaParserSchema {
    void operator()(xmlSchemaParserCtxt* c) const { xmlSchemaFreeParserCtxt(c); }
};
struct LiberaSchema {
    void operator()(xmlSchema* s) const { xmlSchemaFree(s); }
};
struct LiberaConvalida {
    void operator()(xmlSchemaValidCtxt* c) const { xmlSchemaFreeValidCtxt(c); }
};

// No external entity of any document may be fetched.
xmlParserInputPtr NessunaEntitaEsterna(const char*, const char*, xmlParserCtxtPtr)
{
    return nullptr;
}

struct ProtezioneEntita {
    xmlExternalEntityLoader precedente = xmlGetExternalEntityLoader();
    ProtezioneEntita() { xmlSetExternalEntityLoader(NessunaEntitaEsterna); }
    ~ProtezioneEntita() { xmlSetExternalEntityLoader(precedente); }
};

std::unique_ptr<xmlDoc, LiberaDoc> Analizza(const QByteArray& byte, const QString& percorso, RaccoltaErrori& errori)
{
    xmlSetStructuredErrorFunc(&errori, RegistraErroreC);
    std::unique_ptr<xmlDoc, LiberaDoc> doc(xmlReadMemory(byte.constData(), int(byte.size()),
                                                         QFile::encodeName(percorso).constData(), nullptr,
                                                         kOpzioniParser));
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    // A DTD could declare entities: none is wanted in these files.
    if (doc && doc->intSubset) {
        if (errori.primo.isEmpty())
            errori.primo = QStringLiteral("il documento contiene una DTD, che non è ammessa");
        doc.reset();
    }
    if (!doc && errori.primo.isEmpty())
        errori.primo = QStringLiteral("il documento non è XML ben formato");
    return doc;
}

} // namespace

EsitoConvalida ControllaXml(const QString& percorsoXml, const QString& percorsoXsd)
{
    static const bool inizializzato = [] {
        xmlInitParser();
        return true;
    }();
    Q_UNUSED(inizializzato);
    ProtezioneEntita protezione;
    EsitoConvalida esito;

    // The schema first: without it nothing can be said about the file.
    const QString prefissoSchema = QStringLiteral("File XSD inesistente o non valido: ");
    QByteArray byteSchema;
    QString motivo;
    if (!LeggiFile(percorsoXsd, byteSchema, motivo)) {
        esito.stato = EsitoConvalida::Stato::SchemaNonValido;
        esito.motivo = prefissoSchema + motivo;
        return esito;
    }
    RaccoltaErrori erroriSchema;
    std::unique_ptr<xmlDoc, LiberaDoc> docSchema = Analizza(byteSchema, percorsoXsd, erroriSchema);
    if (!docSchema) {
        esito.stato = EsitoConvalida::Stato::SchemaNonValido;
        esito.motivo = prefissoSchema + erroriSchema.primo;
        return esito;
    }
    std::unique_ptr<xmlSchemaParserCtxt, LiberaParserSchema> ctxSchema(xmlSchemaNewDocParserCtxt(docSchema.get()));
    std::unique_ptr<xmlSchema, LiberaSchema> schema;
    if (ctxSchema) {
        xmlSchemaSetParserStructuredErrors(ctxSchema.get(), RegistraErroreC, &erroriSchema);
        schema.reset(xmlSchemaParse(ctxSchema.get()));
    }
    if (!schema) {
        esito.stato = EsitoConvalida::Stato::SchemaNonValido;
        esito.motivo = prefissoSchema
                       + (erroriSchema.primo.isEmpty() ? QStringLiteral("schema non valido") : erroriSchema.primo);
        return esito;
    }

    QByteArray byteXml;
    if (!LeggiFile(percorsoXml, byteXml, motivo)) {
        esito.motivo = motivo;
        return esito;
    }
    RaccoltaErrori errori;
    std::unique_ptr<xmlDoc, LiberaDoc> doc = Analizza(byteXml, percorsoXml, errori);
    if (!doc) {
        esito.motivo = errori.primo;
        return esito;
    }
    std::unique_ptr<xmlSchemaValidCtxt, LiberaConvalida> ctxValida(xmlSchemaNewValidCtxt(schema.get()));
    if (!ctxValida) {
        esito.motivo = QStringLiteral("memoria insufficiente per il controllo");
        return esito;
    }
    xmlSchemaSetValidStructuredErrors(ctxValida.get(), RegistraErroreC, &errori);
    const int risultato = xmlSchemaValidateDoc(ctxValida.get(), doc.get());
    if (risultato == 0) {
        esito.stato = EsitoConvalida::Stato::Valido;
        return esito;
    }
    esito.motivo = errori.primo.isEmpty() ? QStringLiteral("il documento non rispetta lo schema") : errori.primo;
    esito.elemento = errori.elemento;
    esito.atteso = errori.atteso;
    esito.difetto = errori.difetto;
    esito.riga = errori.riga;
    return esito;
}

QString TestoErroreDocumento(const QString& motivo)
{
    return QStringLiteral("Errore nel documento XML: \r\n\r\n") + motivo
           + QStringLiteral("\r\nVerificare la correttezza dei dati inseriti!!!");
}

void MostraErroreDocumento(ContestoApplicazione& contesto, const QString& motivo)
{
    if (!contesto.Dialoghi)
        return;
    RichiestaDialogo richiesta;
    richiesta.titolo = QStringLiteral("BRX 4700");
    richiesta.testo = TestoErroreDocumento(motivo);
    // The validator's reason may hold any character: shown as plain text.
    QString visibile = richiesta.testo.toHtmlEscaped();
    visibile.replace(QStringLiteral("\r\n"), QStringLiteral("<LineBreak/>"));
    richiesta.markup = ModuloC::MarkupDialogo(visibile);
    richiesta.idOk = 1;
    richiesta.icona = 0;
    contesto.Dialoghi->MostraDialogo(richiesta);
}

bool ValidaXml(ContestoApplicazione& contesto, const QString& percorsoXml, const QString& percorsoXsd,
               QString* erroreSchema)
{
    if (erroreSchema)
        erroreSchema->clear();
    const EsitoConvalida esito = ControllaXml(percorsoXml, percorsoXsd);
    if (esito.Valido())
        return true;
    if (esito.stato == EsitoConvalida::Stato::SchemaNonValido) {
        if (erroreSchema)
            *erroreSchema = esito.motivo;
        return false;
    }
    MostraErroreDocumento(contesto, esito.motivo);
    return false;
}

} // namespace xmlTools
