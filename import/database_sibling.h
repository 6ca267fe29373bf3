#pragma once
// The sibling program's Access databases, copied into an in-memory SQLite
// database. Text columns compare without regard to case (as the sibling's
// database engine does); a Null stays apart from the empty text and keys keep
// their blank padding. Every query runs with bound parameters: no SQL text is
// ever built from file content or from what the user picked.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

struct sqlite3;

// One row of a query: the values in column order, a Null as an invalid QVariant.
struct RigaSibling {
    QStringList colonne;
    QVariantList valori;

    // The value of a column (name ignoring case); invalid when absent or Null.
    QVariant Valore(const QString& colonna) const;
    bool IsNull(const QString& colonna) const { return !Valore(colonna).isValid(); }
    // Text of a column ("" for Null), kept as stored (no trim).
    QString Testo(const QString& colonna) const;
};

class DatabaseSibling
{
public:
    DatabaseSibling();
    ~DatabaseSibling();
    DatabaseSibling(const DatabaseSibling&) = delete;
    DatabaseSibling& operator=(const DatabaseSibling&) = delete;

    bool Aperto() const { return db_ != nullptr; }

    // A table with the named columns (no declared type: values keep the type
    // they are given; text compares ignoring case). False when it exists.
    bool CreaTabella(const QString& nome, const QStringList& colonne);
    // One row; values in column order, an invalid QVariant is Null.
    bool InserisciRiga(const QString& tabella, const QStringList& colonne, const QVariantList& valori);
    // A script of statements (fixtures written by hand).
    bool EseguiScript(const QString& sql);
    // The real table name of a table named ignoring case; empty when absent.
    QString NomeTabella(const QString& nome) const;
    QStringList Tabelle() const;

    // Runs a query with positional parameters; false (with the reason in
    // UltimoErrore) when it cannot run, e.g. a missing table or column.
    bool Esegui(const QString& sql, const QVariantList& parametri, std::vector<RigaSibling>* righe);
    // The first row, when the query runs and returns one.
    std::optional<RigaSibling> PrimaRiga(const QString& sql, const QVariantList& parametri = {});

    // The last error in Italian: SQLite's usual causes said in words, any
    // other with SQLite's own text after it.
    QString UltimoErrore() const;
    // The last error as told of a file read as a project of the sibling
    // program: a table or column it lacks means that it is no such project,
    // said in Italian; any other error as UltimoErrore gives it.
    QString ErroreProgetto() const;
    // Where the data came from (file path), for messages.
    QString Origine;

private:
    void ImpostaErroreSqlite(const char* testo);
    sqlite3* db_ = nullptr;
    QString errore_;
    bool erroreSqlite_ = false; // errore_ holds SQLite's own (English) text
};

// Text compared by the sibling's rules: a key padded with blanks on the right
// and cut to exactly n characters.
QString ChiaveFissa(const QString& codice, int n = 6);
