// The in-memory copy of the sibling databases and the ways it is filled.
#include "import/database_sibling.h"
#include "import/sorgente_mdb.h"
#include "tests/script_sql.h"
#include "tests/file_speciali.h"
#include "supporto_import.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString Fixture(const char* nome)
{
    return QStringLiteral(BRX_TEST_FIXTURES "/") + QString::fromLatin1(nome);
}

} // namespace

TEST(DatabaseSibling, TestiSenzaMaiuscoleNullEChiaviConSpazi)
{
    DatabaseSibling db;
    ASSERT_TRUE(db.CreaTabella("ZoneTermiche", {"mkey", "descrizione"}));
    ASSERT_TRUE(db.InserisciRiga("ZoneTermiche", {"mkey", "descrizione"}, {"Z01   ", QVariant()}));
    ASSERT_TRUE(db.InserisciRiga("ZoneTermiche", {"mkey", "descrizione"}, {"z'02", ""}));
    EXPECT_EQ(db.NomeTabella("zonetermiche"), "ZoneTermiche");

    // Case ignored, the padding kept.
    auto r = db.PrimaRiga("SELECT mkey, descrizione FROM zonetermiche WHERE MKEY=?", {"Z'02"});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Testo("mkey"), "z'02");
    EXPECT_FALSE(r->IsNull("descrizione"));
    EXPECT_EQ(r->Testo("descrizione"), "");
    r = db.PrimaRiga("SELECT mkey, descrizione FROM ZoneTermiche WHERE mkey=?", {"Z01   "});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->IsNull("descrizione"));
    EXPECT_FALSE(db.PrimaRiga("SELECT mkey FROM ZoneTermiche WHERE mkey=?", {"Z01"}));

    // A value that looks like SQL stays a value.
    EXPECT_FALSE(db.PrimaRiga("SELECT mkey FROM ZoneTermiche WHERE mkey=?", {"x' OR '1'='1"}));
    std::vector<RigaSibling> righe;
    EXPECT_FALSE(db.Esegui("SELECT manca FROM ZoneTermiche", {}, &righe));
    EXPECT_FALSE(db.UltimoErrore().isEmpty());
    EXPECT_FALSE(db.Esegui("SELECT * FROM Assente", {}, &righe));
    EXPECT_EQ(ChiaveFissa("R01"), "R01   ");
    EXPECT_EQ(ChiaveFissa("R0123456"), "R01234");
}

TEST(DatabaseSibling, CsvDiMdbExport)
{
    TabellaEsportata t;
    QString errore;
    ASSERT_TRUE(LeggiCsvMdb("a,b,c,d\n\"x\"\"y\",,\"\",1.5\n\"r1\nr2\",2,\"a,b\",-3\n", &t, &errore)) << errore.toStdString();
    ASSERT_EQ(t.colonne, QStringList({"a", "b", "c", "d"}));
    ASSERT_EQ(t.righe.size(), 2u);
    EXPECT_EQ(t.righe[0][0].toString(), "x\"y");
    EXPECT_FALSE(t.righe[0][1].isValid());             // Null
    EXPECT_EQ(t.righe[0][2], QVariant(QString()));      // empty text
    EXPECT_EQ(t.righe[0][3].toDouble(), 1.5);
    EXPECT_EQ(t.righe[1][0].toString(), "r1\nr2");
    EXPECT_EQ(t.righe[1][1].toLongLong(), 2);
    EXPECT_EQ(t.righe[1][2].toString(), "a,b");
    EXPECT_FALSE(LeggiCsvMdb("a,b\n\"aperto,1\n", &t, &errore));
    EXPECT_FALSE(LeggiCsvMdb("a,b\n1,2,3\n", &t, &errore));
    EXPECT_FALSE(LeggiCsvMdb("", &t, &errore));
}

// The process path of the loader, with a stand-in for the two programs.
TEST(DatabaseSibling, CaricamentoDaiProgrammiMdbtools)
{
    SorgenteMdbTools sorgente(Fixture("finto.mdb"));
    sorgente.ProgrammaTabelle = Fixture("mdbtools_finto.sh");
    sorgente.ProgrammaEsportazione = Fixture("mdbtools_finto.sh");
    DatabaseSibling db;
    QString errore;
    ASSERT_TRUE(CaricaTabelle(db, sorgente, TabelleProgettoSibling(), &errore)) << errore.toStdString();
    // Found ignoring case; tables nobody reads are left out.
    EXPECT_EQ(db.Tabelle(), QStringList({"ImpiantiTermici", "VERSIONEDB"}));
    ASSERT_TRUE(db.PrimaRiga("SELECT VERSIONE FROM versioneDB"));
    std::vector<RigaSibling> righe;
    ASSERT_TRUE(db.Esegui("SELECT mkey, descrizione, tipo FROM ImpiantiTermici WHERE flagI='s' ORDER BY mkey", {}, &righe));
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].Testo("descrizione"), "Centrale \"nuova\"\nseconda riga");
    EXPECT_EQ(righe[1].Testo("mkey"), "R02 ");
    EXPECT_TRUE(righe[1].IsNull("tipo"));
    EXPECT_EQ(righe[2].Testo("descrizione"), "Caldaia, ACS");
    EXPECT_EQ(righe[2].Valore("tipo").toDouble(), 1.5);

    // A table the stand-in cannot export stops the load; nothing is half-copied.
    QTemporaryDir cartella;
    QFile::copy(Fixture("mdbtools_finto.sh"), cartella.filePath("finto.sh"));
    QFile(cartella.filePath("finto.sh")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QDir(cartella.path()).mkdir("esportazione");
    QFile f(cartella.filePath("esportazione/versioneDB.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("VERSIONE\n\"non chiuso\n");
    f.close();
    SorgenteMdbTools rotta(cartella.filePath("x.mdb"));
    rotta.ProgrammaTabelle = rotta.ProgrammaEsportazione = cartella.filePath("finto.sh");
    DatabaseSibling db2;
    EXPECT_FALSE(CaricaTabelle(db2, rotta, TabelleProgettoSibling(), &errore));
    EXPECT_TRUE(errore.contains("versioneDB")) << errore.toStdString();
    EXPECT_TRUE(db2.Tabelle().isEmpty());

    // A truncated file: rows cut short or an open quote are a damaged file,
    // said first, the detail after.
    for (const QByteArray& csv : {QByteArray("VERSIONE\n\"non chiuso\n"), QByteArray("VERSIONE,ALTRO\n\"1\",2\n\"2\"\n")}) {
        SCOPED_TRACE(csv.toStdString());
        QFile troncato(cartella.filePath("esportazione/versioneDB.csv"));
        ASSERT_TRUE(troncato.open(QIODevice::WriteOnly | QIODevice::Truncate));
        troncato.write(csv);
        troncato.close();
        DatabaseSibling db3;
        EXPECT_FALSE(CaricaTabelle(db3, rotta, TabelleProgettoSibling(), &errore));
        EXPECT_TRUE(errore.startsWith("il file è danneggiato o illeggibile (tabella versioneDB: ")) << errore.toStdString();
    }
}

TEST(DatabaseSibling, FileCheMdbtoolsNonLegge)
{
    QTemporaryDir cartella;
    QString errore;
    DatabaseSibling db;
    EXPECT_FALSE(CaricaMdb(db, cartella.filePath("manca.mdb"), TabelleProgettoSibling(), &errore));
    EXPECT_FALSE(errore.isEmpty());

    QFile f(cartella.filePath("rotto.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    SorgenteMdbTools sorgente(f.fileName());
    sorgente.ProgrammaTabelle = QStringLiteral("/percorso/che/non/esiste/mdb-tables");
    EXPECT_FALSE(CaricaTabelle(db, sorgente, TabelleProgettoSibling(), &errore));
    EXPECT_TRUE(errore.contains("mdbtools")) << errore.toStdString();

    if (QStandardPaths::findExecutable("mdb-tables").isEmpty())
        GTEST_SKIP() << "mdbtools non installato: il file rovinato non è stato provato con mdb-tables";
    // A random file and an empty one: the cause in Italian first, the tool's
    // English lines only as the detail after it.
    QFile vuoto(cartella.filePath("vuoto.mdb"));
    ASSERT_TRUE(vuoto.open(QIODevice::WriteOnly));
    vuoto.close();
    // An Access header over pages of nothing: the three lines of a file
    // whose system table is not where the header says.
    QFile testata(cartella.filePath("testata.mdb"));
    ASSERT_TRUE(testata.open(QIODevice::WriteOnly));
    testata.write(import_test::MdbConSoloTestata());
    testata.close();
    for (const QString& percorso : {f.fileName(), vuoto.fileName(), testata.fileName()}) {
        SCOPED_TRACE(percorso.toStdString());
        errore.clear();
        EXPECT_FALSE(CaricaMdb(db, percorso, TabelleProgettoSibling(), &errore));
        EXPECT_TRUE(errore.startsWith(QStringLiteral("il file non è un database Access che il programma possa leggere")))
            << errore.toStdString();
        // The tool's lines too are said in Italian.
        for (const char* inglese : {"Unable", "Couldn't", "does not", "beyond", "non tradotto", "mdb_", "inglese"})
            EXPECT_FALSE(errore.contains(QLatin1String(inglese))) << errore.toStdString();
        EXPECT_FALSE(errore.contains(u'\n')) << errore.toStdString();
    }
}

// A FIFO, a folder, a link to a device or a socket named as the Access file
// to import: refused before any program reads it, with the cause.
TEST(DatabaseSibling, FileNonOrdinariRifiutatiSubito)
{
    QTemporaryDir cartella;
    for (const file_speciali::FileSpeciale& f : file_speciali::Crea(cartella.path(), QStringLiteral(".mdb"))) {
        SCOPED_TRACE(f.tipo);
        DatabaseSibling db;
        QString errore;
        bool caricato = true;
        EXPECT_TRUE(file_speciali::Leggi({f}, [&] { caricato = CaricaMdb(db, f.percorso, TabelleProgettoSibling(), &errore); }));
        EXPECT_FALSE(caricato);
        EXPECT_TRUE(errore.contains(f.causa)) << errore.toStdString();
    }
}

// A real Access file: none may be shipped with the project, so the test runs
// only when one is named in BRX_MDB_CAMPIONE (a sibling project database).
TEST(DatabaseSibling, FileAccessVero)
{
    const QString percorso = qEnvironmentVariable("BRX_MDB_CAMPIONE");
    if (percorso.isEmpty() || QStandardPaths::findExecutable("mdb-export").isEmpty())
        GTEST_SKIP() << "nessun file .mdb di prova (BRX_MDB_CAMPIONE) o mdbtools assente";
    DatabaseSibling db;
    QString errore;
    ASSERT_TRUE(CaricaMdb(db, percorso, TabelleProgettoSibling(), &errore)) << errore.toStdString();
    EXPECT_TRUE(db.PrimaRiga("SELECT VERSIONE FROM versioneDB"));
}

TEST(DatabaseSibling, ScriptSql)
{
    DatabaseSibling db;
    QString errore;
    ASSERT_TRUE(CaricaScriptSql(db, Fixture("progetto_due_zone.sql"), &errore)) << errore.toStdString();
    EXPECT_TRUE(db.PrimaRiga("SELECT mkey FROM ImpiantiTermici WHERE MKEY=?", {"r01"}));
    EXPECT_FALSE(CaricaScriptSql(db, Fixture("manca.sql"), &errore));
}

// A program that never stops writing (a damaged file, a stand-in gone astray)
// is stopped at the cap with a message, whichever of the two it is.
TEST(DatabaseSibling, UscitaSenzaFineFermataAlLimite)
{
    const QString infinito = Fixture("mdbtools_senza_fine.sh");
    QTemporaryDir cartella;
    for (const bool elenco : {true, false}) {
        SCOPED_TRACE(elenco ? "mdb-tables" : "mdb-export");
        SorgenteMdbTools sorgente(cartella.filePath(QStringLiteral("x.mdb")));
        sorgente.ProgrammaTabelle = sorgente.ProgrammaEsportazione = infinito;
        sorgente.UscitaMassimaByte = qint64(1) << 20;
        QString errore;
        QStringList nomi;
        TabellaEsportata tabella;
        const bool riuscito = elenco ? sorgente.Tabelle(&nomi, &errore)
                                     : sorgente.Esporta(QStringLiteral("ZoneTermiche"), &tabella, &errore);
        EXPECT_FALSE(riuscito);
        EXPECT_TRUE(errore.contains(QStringLiteral("più di 1 MB"))) << errore.toStdString();
        EXPECT_TRUE(errore.contains(QStringLiteral("interrotta"))) << errore.toStdString();
        EXPECT_TRUE(nomi.isEmpty());
        EXPECT_TRUE(tabella.righe.empty());
    }
    // The cap a real file meets: far above any project table.
    EXPECT_GE(SorgenteMdbTools(QString()).UscitaMassimaByte, qint64(64) << 20);
}

// The lines mdbtools writes on a refusal and SQLite's errors, said in
// Italian with their numbers and names; a line the program does not know is
// quoted as written, marked as such.
TEST(DatabaseSibling, MessaggiDegliStrumentiInItaliano)
{
    const std::pair<const char*, const char*> righe[] = {
        {"Couldn't open database.", "il database non si apre"},
        {"File does not appear to be an Access database", "il file non ha la forma di un database Access"},
        {"offset 4096 is beyond EOF", "il file finisce prima del byte 4096"},
        {"mdb_read_table: Unable to read page 2", "la pagina 2 del file non si legge"},
        {"Unable to read table MSysObjects", "la tabella di sistema MSysObjects non si legge"},
        {"Error: Table ImpiantiTermici does not exist in this database.", "la tabella ImpiantiTermici non è nel database"},
        {"mdb_read_table: Page 2 [size=4096] is not a valid table definition page (First byte = 0xD8, expected 0x02)",
         "la pagina 2 del file non contiene la definizione di una tabella"},
        {"Segmentation fault in page 7", "mdbtools riferisce, in inglese, \"Segmentation fault in page 7\""},
        {"mdb_find_pg_row: Row 3 out of range", "mdbtools riferisce, in inglese, \"Row 3 out of range\""},
    };
    for (const auto& [inglese, italiano] : righe)
        EXPECT_EQ(RigaMdbInItaliano(QString::fromLatin1(inglese)), QString::fromUtf8(italiano)) << inglese;

    DatabaseSibling db;
    const std::pair<const char*, const char*> richieste[] = {
        {"SELECT mkey FROM tstrutture", "manca la tabella \"tstrutture\""},
        {"SELECT nessuna FROM sqlite_master", "manca la colonna \"nessuna\""},
        {"SELECT FROM WHERE", "errore di sintassi nella richiesta vicino a \"FROM\""},
        {"SELECT sconosciuta(1)", "la funzione \"sconosciuta\" non esiste"},
    };
    for (const auto& [sql, italiano] : richieste) {
        EXPECT_FALSE(db.Esegui(QString::fromLatin1(sql), {}, nullptr)) << sql;
        EXPECT_EQ(db.UltimoErrore(), QString::fromUtf8(italiano)) << sql;
    }
    // Any other: the cause in Italian, SQLite's words after it.
    EXPECT_FALSE(db.Esegui(QStringLiteral("SELECT 1"), {QVariant(1)}, nullptr));
    EXPECT_TRUE(db.UltimoErrore().startsWith(QStringLiteral("errore del database (dettagli di SQLite: ")))
        << db.UltimoErrore().toStdString();
}
