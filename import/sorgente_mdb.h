#pragma once
// Where the sibling tables come from. The sibling's Access (.mdb) files are
// read with the mdbtools programs, started with an argument list (never a
// shell); the database password of those files is not needed to read them.
// Tests fill the same in-memory database from small SQL scripts.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class DatabaseSibling;

// One exported table: column names and rows (an invalid QVariant is Null).
struct TabellaEsportata {
    QStringList colonne;
    std::vector<QVariantList> righe;
};

class SorgenteTabelleSibling
{
public:
    virtual ~SorgenteTabelleSibling() = default;
    // The user tables of the file; false with the reason.
    virtual bool Tabelle(QStringList* nomi, QString* errore) = 0;
    // One table's columns and rows; false with the reason.
    virtual bool Esporta(const QString& tabella, TabellaEsportata* tabellaLetta, QString* errore) = 0;
};

// mdb-tables / mdb-export on one file. The program names may be replaced
// (tests start stand-ins).
class SorgenteMdbTools : public SorgenteTabelleSibling
{
public:
    explicit SorgenteMdbTools(QString percorso) : percorso_(std::move(percorso)) {}
    bool Tabelle(QStringList* nomi, QString* errore) override;
    bool Esporta(const QString& tabella, TabellaEsportata* tabellaLetta, QString* errore) override;

    QString ProgrammaTabelle = QStringLiteral("mdb-tables");
    QString ProgrammaEsportazione = QStringLiteral("mdb-export");
    int AttesaMassimaMs = 120000;
    // What one program may write: a project or archive table is a few
    // megabytes at most; beyond this the file is not one, or the program
    // has gone astray, and reading stops.
    qint64 UscitaMassimaByte = qint64(128) << 20;

private:
    bool Avvia(const QString& programma, const QStringList& argomenti, QByteArray* uscita, QString* errore);
    QString percorso_;
};

// One line an mdbtools program writes on a refusal, in Italian: the usual
// ones said in words (numbers and names kept), any other quoted as written.
QString RigaMdbInItaliano(const QString& riga);

// The CSV that mdb-export writes: a header row, texts in double quotes
// (doubled inside), a Null as an empty unquoted field, numbers unquoted with
// "." as decimal separator. Quoted fields may hold line breaks.
bool LeggiCsvMdb(const QByteArray& csv, TabellaEsportata* tabella, QString* errore);

// Every table the import reads, by the names the sibling program gives them.
const QStringList& TabelleProgettoSibling();
const QStringList& TabelleArchivioSibling();

// Copies the wanted tables (found by name ignoring case) from the source into
// the database; tables the file lacks are left out (the queries that need
// them then fail and say so). False with the reason when the source fails.
bool CaricaTabelle(DatabaseSibling& db, SorgenteTabelleSibling& sorgente, const QStringList& richieste,
                   QString* errore);
// An Access file through mdbtools.
bool CaricaMdb(DatabaseSibling& db, const QString& percorso, const QStringList& richieste, QString* errore);
