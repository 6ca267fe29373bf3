/*
 * Wraps one in-memory SQLite connection and turns its results into rows of Qt values looked up by
 * column name. Esegui does the main work: it prepares a statement, binds the parameters, steps
 * through the result and hands back the rows; CreaTabella, InserisciRiga and PrimaRiga build on
 * it. When Esegui or EseguiScript fails in SQLite, the text goes into errore_ and erroreSqlite_ is
 * set, and UltimoErrore and ErroreProgetto turn it into Italian. A later success does not clear
 * that text, so it means something only just after such a failure.
 */
#include "import/database_sibling.h"

#include <sqlite3.h>

#include <QRegularExpression>

#include <optional>

namespace {

// Quotes a name for use as an SQL identifier, doubling the quotes inside it: a"b becomes "a""b".
// Identifiers cannot be bound as parameters, so table and column names need this instead.
QString Identificatore(const QString& nome)
{
    QString t = nome;
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

} // namespace

QVariant RigaSibling::Valore(const QString& colonna) const
{
    // The first column of that name wins if a query returns two. value(i) gives an invalid
    // QVariant, not an error, when the row has fewer values than names.
    for (int i = 0; i < colonne.size(); ++i)
        if (colonne.at(i).compare(colonna, Qt::CaseInsensitive) == 0)
            return valori.value(i);
    return {};
}

QString RigaSibling::Testo(const QString& colonna) const
{
    const QVariant v = Valore(colonna);
    return v.isValid() ? v.toString() : QString();
}

DatabaseSibling::DatabaseSibling()
{
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, so it is closed here. The null
        // db_ then makes Aperto() false and the other methods return early.
        sqlite3_close(db_);
        db_ = nullptr;
        errore_ = QStringLiteral("impossibile creare il database in memoria");
        erroreSqlite_ = false;
    }
}

DatabaseSibling::~DatabaseSibling()
{
    if (db_)
        sqlite3_close(db_);
}

bool DatabaseSibling::CreaTabella(const QString& nome, const QStringList& colonne)
{
    if (!db_ || nome.isEmpty() || colonne.isEmpty() || !NomeTabella(nome).isEmpty())
        return false;
    QStringList def;
    // With no declared type a column has no affinity, so the number 5 and the text "5" stay
    // different values. NOCASE folds only the ASCII letters, in comparisons made on the column
    // itself.
    for (const QString& c : colonne)
        def << Identificatore(c) + QStringLiteral(" COLLATE NOCASE");
    const QString sql = QStringLiteral("CREATE TABLE ") + Identificatore(nome) + u'(' + def.join(u',') + u')';
    return Esegui(sql, {}, nullptr);
}

bool DatabaseSibling::InserisciRiga(const QString& tabella, const QStringList& colonne, const QVariantList& valori)
{
    QStringList nomi, segni;
    // One "?" per column keeps the values out of the SQL text. With fewer values than columns the
    // rest stay Null; with more, the bind fails in Esegui and no row goes in.
    for (const QString& c : colonne) {
        nomi << Identificatore(c);
        segni << QStringLiteral("?");
    }
    return Esegui(QStringLiteral("INSERT INTO ") + Identificatore(tabella) + u'(' + nomi.join(u',')
                      + QStringLiteral(") VALUES(") + segni.join(u',') + u')',
                  valori, nullptr);
}

bool DatabaseSibling::EseguiScript(const QString& sql)
{
    if (!db_)
        return false;
    char* msg = nullptr;
    const QByteArray testo = sql.toUtf8();
    // Runs the statements in turn and stops at the first that fails; those before it keep their
    // effect unless the script opened a transaction. The message belongs to SQLite, so it is
    // copied before sqlite3_free.
    if (sqlite3_exec(db_, testo.constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
        ImpostaErroreSqlite(msg);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

QStringList DatabaseSibling::Tabelle() const
{
    QStringList nomi;
    if (!db_)
        return nomi;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &st, nullptr)
        == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            nomi << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    return nomi;
}

QString DatabaseSibling::NomeTabella(const QString& nome) const
{
    for (const QString& t : Tabelle())
        if (t.compare(nome, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

bool DatabaseSibling::Esegui(const QString& sql, const QVariantList& parametri, std::vector<RigaSibling>* righe)
{
    // Emptied before anything can fail, so rows of an earlier query never remain. If stepping
    // fails halfway, the rows read up to then stay in the vector and only the false result tells.
    if (righe)
        righe->clear();
    if (!db_)
        return false;
    sqlite3_stmt* st = nullptr;
    const QByteArray testo = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, testo.constData(), int(testo.size()), &st, nullptr) != SQLITE_OK) {
        ImpostaErroreSqlite(sqlite3_errmsg(db_));
        sqlite3_finalize(st);
        return false;
    }
    // SQLite numbers its parameters from 1, the list from 0.
    for (int i = 0; i < parametri.size(); ++i) {
        const QVariant& v = parametri.at(i);
        int rc = SQLITE_OK;
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            // The type chosen here matters, because a column without affinity does not match a
            // number with its text. Types not listed are bound as their text form.
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(st, i + 1, v.toDouble());
                break;
            default: {
                const QByteArray t = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite take its own copy; t is gone before the statement
                // is stepped.
                rc = sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK) {
            ImpostaErroreSqlite(sqlite3_errmsg(db_));
            sqlite3_finalize(st);
            return false;
        }
    }
    QStringList colonne;
    const int n = sqlite3_column_count(st);
    for (int c = 0; c < n; ++c)
        colonne << QString::fromUtf8(sqlite3_column_name(st, c));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Even with no vector to fill, the statement is stepped to its end so that its work is
        // completed.
        if (!righe)
            continue;
        RigaSibling r;
        r.colonne = colonne;
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_NULL:
                r.valori << QVariant();
                break;
            case SQLITE_INTEGER:
                r.valori << QVariant(qlonglong(sqlite3_column_int64(st, c)));
                break;
            case SQLITE_FLOAT:
                r.valori << QVariant(sqlite3_column_double(st, c));
                break;
            // Text and blobs both end up here and are read as UTF-8, so a row holds only Null,
            // qlonglong, double or QString.
            default:
                r.valori << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                       sqlite3_column_bytes(st, c)));
            }
        }
        righe->push_back(std::move(r));
    }
    const bool ok = rc == SQLITE_DONE;
    // The message is copied before sqlite3_finalize, while it still describes the failed step.
    if (!ok)
        ImpostaErroreSqlite(sqlite3_errmsg(db_));
    sqlite3_finalize(st);
    return ok;
}

void DatabaseSibling::ImpostaErroreSqlite(const char* testo)
{
    errore_ = QString::fromUtf8(testo ? testo : "");
    erroreSqlite_ = true;
}

QString DatabaseSibling::UltimoErrore() const
{
    if (!erroreSqlite_)
        return errore_;
    // SQLite speaks English: the cause is said in Italian, SQLite's own
    // words follow for whoever needs them.
    const QString testo = errore_.trimmed();
    struct Noto
    {
        QLatin1StringView inglese;
        const char* italiano;
    };
    static const Noto noti[] = {
        {QLatin1StringView("no such table: "), "manca la tabella \"%1\""},
        {QLatin1StringView("no such column: "), "manca la colonna \"%1\""},
        {QLatin1StringView("no such function: "), "la funzione \"%1\" non esiste"},
    };
    for (const Noto& n : noti)
        if (testo.startsWith(n.inglese))
            return QString::fromUtf8(n.italiano).arg(testo.mid(n.inglese.size()).trimmed());
    // The greedy group runs to the last quote before the fixed ending, so a token that is itself a
    // quote is captured too.
    static const QRegularExpression sintassi(QStringLiteral("^near \"(.*)\": syntax error$"));
    if (const QRegularExpressionMatch m = sintassi.match(testo); m.hasMatch())
        return QStringLiteral("errore di sintassi nella richiesta vicino a \"%1\"").arg(m.captured(1));
    if (testo.isEmpty())
        return QStringLiteral("errore del database senza spiegazione");
    if (testo == QLatin1String("out of memory"))
        return QStringLiteral("memoria esaurita");
    return QStringLiteral("errore del database (dettagli di SQLite: %1)").arg(testo.left(300));
}

QString DatabaseSibling::ErroreProgetto() const
{
    // SQLite's own words: "no such table: ITotImpianti", "no such column: Stot".
    const QString tabella = QStringLiteral("no such table: ");
    // The test is on the raw English text in errore_, not on what UltimoErrore returns: "no such
    // column: Stot" names Stot as the missing column.
    const QString colonna = QStringLiteral("no such column: ");
    if (errore_.startsWith(tabella))
        return QStringLiteral("il file non è un progetto di Velatrix: non contiene la tabella \"%1\"")
            .arg(errore_.mid(tabella.size()).trimmed());
    if (errore_.startsWith(colonna))
        return QStringLiteral("il file non è un progetto di Velatrix: manca la colonna \"%1\"")
            .arg(errore_.mid(colonna.size()).trimmed());
    return UltimoErrore();
}

std::optional<RigaSibling> DatabaseSibling::PrimaRiga(const QString& sql, const QVariantList& parametri)
{
    std::vector<RigaSibling> righe;
    // A failed query and one without rows both give nullopt; use Esegui where the two must be told
    // apart. The whole result is fetched before its first row is returned.
    if (!Esegui(sql, parametri, &righe) || righe.empty())
        return std::nullopt;
    return righe.front();
}

QString ChiaveFissa(const QString& codice, int n)
{
    // The final true allows cutting: with n = 6, "A1" becomes "A1" and four blanks, and "ABCDEFGH"
    // becomes "ABCDEF".
    return codice.leftJustified(n, u' ', true);
}
