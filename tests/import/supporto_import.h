#pragma once
// A fresh context and project on the small tables of the input tests, a
// sibling project database filled from a fixture script, recorded messages.

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "document/file_progetto.h"
#include "document/progetto.h"
#include "document/zone.h"
#include "import/database_sibling.h"
#include "import/importazione_velatrix.h"
#include "import/sorgente_mdb.h"
#include "tests/script_sql.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace import_test {

inline QString Fixture(const char* nome)
{
    return QStringLiteral(BRX_TEST_FIXTURES "/") + QString::fromLatin1(nome);
}

// The bytes of an Access file of the 2000 format cut after its header: three
// pages, the first saying what the file is, the others empty. mdbtools
// refuses it in three lines (the system table's page is no table, the table
// is not read, the file is no database).
inline QByteArray MdbConSoloTestata()
{
    QByteArray byte(3 * 4096, '\0');
    byte.replace(0, 4, QByteArray("\x00\x01\x00\x00", 4));
    byte.replace(4, 15, "Standard Jet DB");
    byte[0x14] = 1;
    return byte;
}

class Risposte : public InterfacciaDialoghi
{
public:
    bool Si = true;
    QList<RichiestaDialogo> Richieste;
    qint16 MostraDialogo(const RichiestaDialogo& r) override
    {
        Richieste << r;
        return Si ? r.idOk : qint16(13);
    }
};

class ShellRegistrata : public InterfacciaShellProgetto
{
public:
    QStringList Selettore;
    void AggiornaSelettoreZone(const QStringList& zone, const QString&) override { Selettore = zone; }
};

struct AmbienteImport
{
    QTemporaryDir cartella;
    std::unique_ptr<ContestoApplicazione> contesto;
    RegistroMessaggi messaggi;
    Risposte risposte;
    ShellRegistrata shell;
    std::unique_ptr<Progetto> progetto;
    DatabaseSibling db;
    DatabaseSibling tabelle;   // the sibling's tables database
    StatoImportazioneVelatrix stato;

    explicit AmbienteImport(const char* script = "progetto_due_zone.sql")
    {
        contesto = std::make_unique<ContestoApplicazione>(cartella.filePath(QStringLiteral("impostazioni.ini")));
        EXPECT_TRUE(contesto->DocTabelle().LoadXmlFile(QStringLiteral(BRX_INPUT_FIXTURES "/tabelle.xml")));
        contesto->ImpostaSinkMessaggi(&messaggi);
        contesto->Dialoghi = &risposte;
        contesto->CartellaProgetti = cartella.path();
        contesto->DocMaterialiUtente = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Utente"));
        contesto->DocMaterialiUtente.LoadXml(
            QStringLiteral("<Materiali_Utente><Materiale Codice=\"U01\" Descrizione=\"Mio\"/></Materiali_Utente>"));
        // A base archive holding one of the sibling's codes, an empty
        // components archive, the user tables in the temporary folder.
        contesto->DocMateriali = XmlNode::NuovoDocumento(QStringLiteral("Archivio_Materiali"));
        contesto->DocMateriali.LoadXml(QStringLiteral(
            "<Archivio_Materiali><Materiali id=\"CLS01\"><Provenienza_Archivio>Base</Provenienza_Archivio>"
            "<Descrizione>Calcestruzzo base</Descrizione><ConduttivitaCalcolo>2</ConduttivitaCalcolo>"
            "<Conduttanza>0</Conduttanza><Massa_Volumica>2400</Massa_Volumica>"
            "<Capacita_Termica_Specifica>1000</Capacita_Termica_Specifica><ResVapDry>100</ResVapDry>"
            "<Intonaco>False</Intonaco></Materiali></Archivio_Materiali>"));
        contesto->DocArchivioStrutture = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
        contesto->DocArchivioStrutture.NewChild(QStringLiteral("Versione"), QStringLiteral("1.00"));
        contesto->CartellaTabelleUtente = cartella.path();
        progetto = std::make_unique<Progetto>(*contesto);
        progetto->Shell = &shell;
        mFileOp::NuovoProgetto(*progetto);
        QString errore;
        EXPECT_TRUE(CaricaScriptSql(db, Fixture(script), &errore)) << errore.toStdString();
        EXPECT_TRUE(CaricaScriptSql(tabelle, Fixture("velatab.sql"), &errore)) << errore.toStdString();
        stato.ConnessioneProgetto = &db;
        stato.ConnessioneTabelle = &tabelle;
        stato.CodiceImpiantoRisc = QStringLiteral("R01");
        messaggi.ClearReportlist();
    }
    ~AmbienteImport() { contesto->ImpostaSinkMessaggi(nullptr); }

    Progetto& p() { return *progetto; }
    ContestoApplicazione& c() { return *contesto; }
};

} // namespace import_test
