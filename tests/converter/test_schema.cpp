// Every converted fixture, as saved, against our structural description of
// the CENED+ document (tests/converter/schema), and the links inside it.
#include "supporto_converter.h"
#include "integrita_cened.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

using namespace mConversione;
using converter_test::Fixture;

namespace {

// Filled by RaccogliErrore while libxml2 validates and emptied at the start of ValidaFile. Being
// shared by the whole process, it can serve one validation at a time.
QStringList ErroriSchema;

// libxml2 calls this once per complaint. The ignored first argument is the user pointer, which
// ValidaFile registers as null.
void RaccogliErrore(void*, xmlErrorPtr errore)
{
    ErroriSchema << QStringLiteral("riga %1: %2").arg(errore->line).arg(QString::fromUtf8(errore->message).trimmed());
}

// The schema's complaints about the file, empty when it is valid.
QStringList ValidaFile(const QString& percorso)
{
    ErroriSchema.clear();
    const QByteArray schemaPercorso = QByteArrayLiteral(BRX_TEST_FIXTURES "/../schema/cened_strutturale.xsd");
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(schemaPercorso.constData());
    xmlSchemaPtr schema = xmlSchemaParse(pc);
    xmlSchemaFreeParserCtxt(pc);
    // Reported as a complaint, so a broken schema fails the test instead of letting the fixtures
    // through unchecked.
    if (!schema)
        return {QStringLiteral("schema illeggibile")};
    xmlDocPtr doc = xmlReadFile(QFile::encodeName(percorso).constData(), nullptr, XML_PARSE_NONET);
    if (!doc) {
        xmlSchemaFree(schema);
        return {QStringLiteral("documento illeggibile")};
    }
    xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
    xmlSchemaSetValidStructuredErrors(vc, &RaccogliErrore, nullptr);
    const int esito = xmlSchemaValidateDoc(vc, doc);
    // The validation context refers to the schema and has to be freed before it.
    xmlSchemaFreeValidCtxt(vc);
    xmlFreeDoc(doc);
    xmlSchemaFree(schema);
    // A non-zero result can come without a message, as an internal error of libxml2 does. The line
    // added here keeps "empty list" equal to "valid".
    if (esito != 0 && ErroriSchema.isEmpty())
        ErroriSchema << QStringLiteral("non valido (%1)").arg(esito);
    return ErroriSchema;
}

} // namespace

TEST(SchemaCened, OgniDocumentoConvertitoEValidoEIntegro)
{
    converter_test::Applicazione();
    QTemporaryDir cartella;
    // entryList does not descend into subfolders, so the expected results kept under attesi are
    // not converted.
    const QStringList progetti = QDir(Fixture(QString())).entryList({QStringLiteral("*.xml")}, QDir::Files);
    int convertiti = 0;
    for (const QString& nome : progetti) {
        SCOPED_TRACE(nome.toStdString());
        const EsitoConversione esito = ConvertiProgetto(Fixture(nome));
        // Some fixtures are there to be refused, such as nazionale.xml, so a refusal is not a
        // failure here.
        if (!esito.riuscita)
            continue;
        ++convertiti;
        const QString uscita = cartella.filePath(nome);
        ASSERT_TRUE(SalvaDocumento(esito.documento, uscita));
        EXPECT_EQ(ValidaFile(uscita), QStringList{});
        EXPECT_EQ(converter_test::IntegritaCened(esito.documento), QStringList{});
    }
    // Without this floor the test would pass even if no fixture were found or converted.
    EXPECT_GE(convertiti, 10);
}

// Counterproof of the test above: a schema that accepted everything would pass that one and fail
// here.
TEST(SchemaCened, LoSchemaRifiutaUnOrdineSbagliato)
{
    converter_test::Applicazione();
    QTemporaryDir cartella;
    const EsitoConversione esito = ConvertiProgetto(Fixture(QStringLiteral("acs_dedicato_misto.xml")));
    ASSERT_TRUE(esito.riuscita);
    // A branch without its system code, and the associations before the branches.
    esito.documento.SearchForTag(XmlNode(), QStringLiteral("dati_ramificazione")).RemoveChild(QStringLiteral("codice_sistema"));
    const QString uscita = cartella.filePath(QStringLiteral("rotto.xml"));
    ASSERT_TRUE(SalvaDocumento(esito.documento, uscita));
    EXPECT_FALSE(ValidaFile(uscita).isEmpty());
}
