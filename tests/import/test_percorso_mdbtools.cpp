// The sibling's files are read through the mdbtools programs. Here every
// fixture is served through that path: stand-in programs print the fixture's
// tables as mdb-export does, and only the tables the window asks for are
// loaded. A table that a stage reads but no list names fails here, as it
// would on a real Access file.
#include "supporto_import.h"
#include "applicazione_widget.h"

#include "import/ui/frm_velatrix.h"
#include "import/ui/pagine_importazione.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>

using namespace import_test;

namespace {

// One value as mdb-export writes it: texts quoted (quotes doubled), numbers
// bare with ".", a Null as nothing.
QByteArray ValoreCsv(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QByteArray::number(v.toLongLong());
    case QMetaType::Double:
        return QByteArray::number(v.toDouble(), 'g', 17);
    default:
        return '"' + v.toString().replace(u'"', QStringLiteral("\"\"")).toUtf8() + '"';
    }
}

// The tables of a scratch database written as mdb-export CSV files.
bool EsportaTabelle(DatabaseSibling& sorgente, const QString& cartella, QString* errore)
{
    for (const QString& tabella : sorgente.Tabelle()) {
        std::vector<RigaSibling> righe;
        // The name comes from the fixture itself.
        if (!sorgente.Esegui(QStringLiteral("SELECT * FROM \"%1\"").arg(tabella), {}, &righe)) {
            *errore = sorgente.UltimoErrore();
            return false;
        }
        QFile csv(cartella + u'/' + tabella + QStringLiteral(".csv"));
        if (!csv.open(QIODevice::WriteOnly)) {
            *errore = csv.errorString();
            return false;
        }
        QStringList colonne;
        if (!righe.empty()) {
            colonne = righe.front().colonne;
        } else {
            std::vector<RigaSibling> info;
            sorgente.Esegui(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabella}, &info);
            for (const RigaSibling& c : info)
                colonne << c.Testo(QStringLiteral("name"));
        }
        csv.write(colonne.join(u',').toUtf8() + '\n');
        for (const RigaSibling& r : righe) {
            QByteArrayList campi;
            for (const QVariant& v : r.valori)
                campi << ValoreCsv(v);
            csv.write(campi.join(',') + '\n');
        }
    }
    return true;
}

// Loads `percorso` (an SQL fixture, whatever its name) the way the window loads
// an Access file: through SorgenteMdbTools, asking for `richieste` only.
class CaricatoreMdbTools
{
public:
    bool operator()(DatabaseSibling& db, const QString& percorso, const QStringList& richieste, QString* errore)
    {
        auto cartella = std::make_shared<QTemporaryDir>();
        cartelle_.push_back(cartella);
        DatabaseSibling sorgente;
        if (!CaricaScriptSql(sorgente, percorso, errore))
            return false;
        const QString esportazione = cartella->filePath(QStringLiteral("esportazione"));
        QDir().mkpath(esportazione);
        if (!EsportaTabelle(sorgente, esportazione, errore))
            return false;
        const QString programma = cartella->filePath(QStringLiteral("mdbtools_finto.sh"));
        if (!QFile::copy(Fixture("mdbtools_finto.sh"), programma)) {
            *errore = QStringLiteral("programma sostitutivo non copiato");
            return false;
        }
        QFile::setPermissions(programma, QFile::permissions(programma) | QFile::ExeOwner);
        SorgenteMdbTools mdb(percorso);
        mdb.ProgrammaTabelle = programma;
        mdb.ProgrammaEsportazione = programma;
        db.Origine = percorso;
        return CaricaTabelle(db, mdb, richieste, errore);
    }

private:
    std::vector<std::shared_ptr<QTemporaryDir>> cartelle_;
};

using Caricatore = std::function<bool(DatabaseSibling&, const QString&, const QStringList&, QString*)>;

Caricatore DaScript()
{
    return [](DatabaseSibling& db, const QString& percorso, const QStringList&, QString* errore) {
        return CaricaScriptSql(db, percorso, errore);
    };
}

Caricatore DaMdbTools()
{
    auto c = std::make_shared<CaricatoreMdbTools>();
    return [c](DatabaseSibling& db, const QString& percorso, const QStringList& richieste, QString* errore) {
        return (*c)(db, percorso, richieste, errore);
    };
}

// One script made of several fixtures, in order (a project and its additions).
QString ScriptUnico(const QTemporaryDir& cartella, const QStringList& fixture)
{
    const QString percorso = cartella.filePath(QStringLiteral("progetto.sql"));
    QFile uscita(percorso);
    EXPECT_TRUE(uscita.open(QIODevice::WriteOnly));
    for (const QString& nome : fixture) {
        QFile f(Fixture(nome.toLatin1().constData()));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        uscita.write(f.readAll() + '\n');
    }
    return percorso;
}

struct Esito
{
    int righeAvvisi = -1;
    QStringList messaggi;
    QByteArray progetto;
    QString materiali, strutture;
};

// The whole project import through the window, plant R01, the sibling's
// tables beside; the imported project saved to a file.
Esito ImportaProgetto(const QStringList& fixture, int impiantoAcs, const Caricatore& carica,
                      const QString& danno = QString())
{
    Applicazione();
    AmbienteImport a;
    PagineImportazioneVelatrix pagine{nullptr};
    frmVelatrix w(a.c(), a.p(), pagine);
    QTemporaryDir cartella;
    const QString progetto = ScriptUnico(cartella, fixture);
    // A statement that damages the project after its fixtures.
    if (!danno.isEmpty()) {
        QFile f(progetto);
        EXPECT_TRUE(f.open(QIODevice::Append));
        f.write(danno.toUtf8() + ";\n");
    }
    w.CaricaDatabase = carica;
    w.ScegliFile = [&progetto](const QString&) { return progetto; };
    QTemporaryDir tabelle;
    EXPECT_TRUE(QFile::copy(Fixture("velatab.sql"), tabelle.filePath(QStringLiteral("Velatab.mdb"))));
    w.CartellaTabelleSorgente = tabelle.path();
    w.ImpostaModo(1);
    w.cmdOpenProj_Click();
    w.TDBImpiantoRisc->setCurrentIndex(0);
    w.TDBImpiantoACS->setCurrentIndex(impiantoAcs);
    w.btnImporta_Click();

    Esito e;
    e.righeAvvisi = w.vsReport->isHidden() ? -1 : w.vsReport->rowCount();
    e.messaggi = a.messaggi.Testi();
    const QString file = cartella.filePath(QStringLiteral("importato.xml"));
    if (e.righeAvvisi > 0 && mFileOp::SalvaProgettoConNome(a.p(), file)) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly))
            e.progetto = f.readAll();
    }
    e.materiali = a.c().DocMaterialiUtente.GetXml();
    e.strutture = a.c().DocArchivioStrutture.GetXml();
    return e;
}

} // namespace

TEST(PercorsoMdbTools, ProgettoImportatoComeDalloScript)
{
    struct Caso
    {
        QStringList fixture;
        int impiantoAcs;   // -1: none
    };
    const Caso casi[] = {
        {{QStringLiteral("progetto_due_zone.sql")}, -1},
        {{QStringLiteral("progetto_due_zone.sql")}, 0},
        {{QStringLiteral("progetto_due_zone.sql"), QStringLiteral("involucro_zona.sql")}, -1},
        {{QStringLiteral("progetto_due_zone.sql"), QStringLiteral("versione_nulla.sql")}, -1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.fixture.join(u'+').toStdString() + " ACS " + std::to_string(c.impiantoAcs));
        const Esito atteso = ImportaProgetto(c.fixture, c.impiantoAcs, DaScript());
        ASSERT_GE(atteso.righeAvvisi, 12) << atteso.messaggi.join(u'\n').toStdString();
        ASSERT_FALSE(atteso.progetto.isEmpty());
        const Esito letto = ImportaProgetto(c.fixture, c.impiantoAcs, DaMdbTools());
        EXPECT_EQ(letto.righeAvvisi, atteso.righeAvvisi) << letto.messaggi.join(u'\n').toStdString();
        EXPECT_EQ(letto.messaggi, atteso.messaggi);
        EXPECT_EQ(letto.progetto, atteso.progetto);
        EXPECT_EQ(letto.materiali, atteso.materiali);
        EXPECT_EQ(letto.strutture, atteso.strutture);
    }
}

// A damaged value reaches the import the same way from an Access file: as a
// bare number or a quoted text of mdb-export (the script path has its own
// table of cases). Each is refused with its table, column and value, and
// nothing is imported.
TEST(PercorsoMdbTools, ValoriDanneggiatiRifiutati)
{
    struct Caso { const char* sql; const char* messaggio; };
    const Caso casi[] = {
        {"UPDATE ITotImpianti SET Volume=-1200", "il valore di Volume nella tabella ITotImpianti (\"-1200\")"},
        {"UPDATE ITotImpianti SET Stot=1e308", "il valore di Stot nella tabella ITotImpianti"},
        {"UPDATE ITotImpianti SET Volume='1.5.3'", "il valore di Volume nella tabella ITotImpianti (\"1.5.3\") non è un numero"},
        {"UPDATE ISupDispRighe SET kappa=1e308 WHERE Stru='M01'",
         "zona \"Z01\", locale \"000006\": il valore di kappa nella tabella ISupDispRighe"},
        {"UPDATE ISupDispRighe SET AreaV='1.5.3' WHERE Stru='M01'",
         "il valore di AreaV nella tabella ISupDispRighe (\"1.5.3\") non è un numero"},
        {"UPDATE DatGenLocale SET Voll='abc' WHERE Mkey='000002'",
         "locale \"000002\": il valore di Voll nella tabella DatGenLocale (\"abc\")"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sql);
        const Esito e = ImportaProgetto({QStringLiteral("progetto_due_zone.sql")}, -1, DaMdbTools(),
                                        QString::fromUtf8(c.sql));
        EXPECT_EQ(e.righeAvvisi, -1);
        EXPECT_TRUE(e.progetto.isEmpty());
        EXPECT_TRUE(e.messaggi.join(u'\n').contains(QString::fromUtf8(c.messaggio)))
            << e.messaggi.join(u'\n').toStdString();
    }
}

TEST(PercorsoMdbTools, ArchiviImportatiComeDalloScript)
{
    const auto importa = [](const Caricatore& carica) {
        Applicazione();
        AmbienteImport a;
        PagineImportazioneVelatrix pagine{nullptr};
        frmVelatrix w(a.c(), a.p(), pagine);
        w.CaricaDatabase = carica;
        QTemporaryDir cartella;
        EXPECT_TRUE(QFile::copy(Fixture("velatab.sql"), cartella.filePath(QStringLiteral("Velatab.mdb"))));
        w.CartellaTabelleSorgente = cartella.path();
        w.ImpostaModo(0);
        EXPECT_TRUE(w.ErroreTabelle().isEmpty()) << w.ErroreTabelle().toStdString();
        w.chkMateriali->setChecked(true);
        w.chkStrutture->setChecked(true);
        w.btnImportaArchivi_Click();
        return std::make_pair(a.c().DocMaterialiUtente.GetXml(), a.c().DocArchivioStrutture.GetXml());
    };
    const auto atteso = importa(DaScript());
    const auto letto = importa(DaMdbTools());
    EXPECT_NE(atteso.second.count(QStringLiteral("<Struttura")), 0);
    EXPECT_EQ(letto, atteso);
}

// mdb-export writes a Null of a one-column table as an empty line: still a row.
TEST(PercorsoMdbTools, NullInUnaTabellaDiUnaColonna)
{
    struct Caso
    {
        const char* csv;
        int righe;
    };
    const Caso casi[] = {
        {"VERSIONE\n\n", 1},
        {"VERSIONE\r\n\r\n", 1},
        {"VERSIONE\n\n\"5.2\"\n", 2},
        {"VERSIONE\n", 0},
        {"A,B\n\n1,2\n", 1},   // several columns: an empty line is no row
    };
    for (const Caso& c : casi) {
        TabellaEsportata t;
        QString errore;
        ASSERT_TRUE(LeggiCsvMdb(QByteArray(c.csv), &t, &errore)) << c.csv << errore.toStdString();
        EXPECT_EQ(int(t.righe.size()), c.righe) << c.csv;
        if (c.righe > 0 && t.colonne.size() == 1)
            EXPECT_FALSE(t.righe.front().front().isValid()) << c.csv;
    }
}

// The dates of the sibling's files arrive as ISO dates whichever option the
// installed mdbtools reads for date-time columns.
TEST(PercorsoMdbTools, DateInFormatoIso)
{
    QTemporaryDir cartella;
    const QString programma = cartella.filePath(QStringLiteral("argomenti.sh"));
    {
        QFile f(programma);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Prints the format that follows -T (mdbtools 1.0) and the one after -D.
        f.write("#!/bin/sh\nt=; d=\nwhile [ $# -gt 0 ]; do case \"$1\" in -T) t=$2; shift;; -D) d=$2; shift;; esac; shift; done\n"
                "printf 'T,D\\n\"%s\",\"%s\"\\n' \"$t\" \"$d\"\n");
    }
    QFile::setPermissions(programma, QFile::permissions(programma) | QFile::ExeOwner);
    SorgenteMdbTools mdb(cartella.filePath(QStringLiteral("progetto.mdb")));
    mdb.ProgrammaEsportazione = programma;
    TabellaEsportata t;
    QString errore;
    ASSERT_TRUE(mdb.Esporta(QStringLiteral("Tabella"), &t, &errore)) << errore.toStdString();
    ASSERT_EQ(t.righe.size(), 1u);
    EXPECT_EQ(t.righe.front().at(0).toString(), "%Y-%m-%d %H:%M:%S");
    EXPECT_EQ(t.righe.front().at(1).toString(), "%Y-%m-%d %H:%M:%S");
}
