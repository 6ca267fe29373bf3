/*
 * Runs the mdbtools programs on an Access file and copies the wanted tables into the in-memory
 * database. CaricaMdb checks the path and hands a SorgenteMdbTools to CaricaTabelle, which asks
 * for the table names, exports the wanted ones and inserts their rows inside one transaction. Both
 * requests pass through Avvia, which limits the time and the output of the program; an export then
 * goes to LeggiCsvMdb, which turns the text into typed rows. A failed run or a malformed export
 * comes back as false with an Italian reason in errore, and CaricaTabelle then rolls back what it
 * had loaded.
 */
#include "import/sorgente_mdb.h"

#include "import/database_sibling.h"
#include "xml/file_regolare.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QElapsedTimer>

// The patterns are tried in order and the first match wins. For example "offset 4096 is beyond
// EOF." becomes "il file finisce prima del byte 4096".
QString RigaMdbInItaliano(const QString& riga)
{
    struct Nota
    {
        const char* inglese; // a whole line, its numbers and names captured
        const char* italiano;
    };
    // Patterns are anchored at both ends, so a line that merely contains a known phrase is not
    // translated. Where the name is captured with the lazy (.+?), a closing full stop stays out of
    // it.
    static const Nota note[] = {
        {"^Couldn't open database\\.?$", "il database non si apre"},
        {"^File does not appear to be an Access database\\.?$", "il file non ha la forma di un database Access"},
        {"^offset (\\d+) is beyond EOF\\.?$", "il file finisce prima del byte %1"},
        {"^mdb_read_table: Unable to read page (\\d+)\\.?$", "la pagina %1 del file non si legge"},
        {"^mdb_read_table: Page (\\d+) \\[size=\\d+\\] is not a valid table definition page\\b.*$",
         "la pagina %1 del file non contiene la definizione di una tabella"},
        {"^Unable to read table (.+?)\\.?$", "la tabella di sistema %1 non si legge"},
        {"^Error: Table (.+) does not exist in this database\\.?$", "la tabella %1 non è nel database"},
        {"^Unknown Jet version\\.?$", "versione del formato Access sconosciuta"},
        {"^Can't alloc filename\\.?$", "il nome del file non si può usare"},
        {"^Unable to locate table (.+?)\\.?$", "la tabella %1 non si trova"},
    };
    for (const Nota& n : note) {
        const QRegularExpression espressione(QString::fromLatin1(n.inglese));
        const QRegularExpressionMatch m = espressione.match(riga);
        if (!m.hasMatch())
            continue;
        // The translations hold accented letters, so their bytes are read as UTF-8; the patterns
        // are plain ASCII.
        QString testo = QString::fromUtf8(n.italiano);
        // A pattern without a group has a last captured index of 0 and its translation has no %1,
        // so arg is skipped there: Qt would log a warning about a missing marker.
        return m.lastCapturedIndex() >= 1 ? testo.arg(m.captured(1)) : testo;
    }
    // A line the program does not know: quoted in a sentence that says whose
    // words they are, without the name of the tool's inner function.
    static const QRegularExpression funzione(QStringLiteral("^[a-z][a-z0-9_]*: "));
    // The prefix goes first and the cut to 120 characters comes after, so "mdb_x: text" is quoted
    // as "text".
    QString testo = riga;
    testo.remove(funzione);
    return QStringLiteral("mdbtools riferisce, in inglese, \"%1\"").arg(testo.left(120));
}

// Runs one program to its end and collects its standard output. *uscita is written on success
// alone, so after a false the caller's buffer still holds what it held before.
bool SorgenteMdbTools::Avvia(const QString& programma, const QStringList& argomenti, QByteArray* uscita,
                             QString* errore)
{
    QProcess p;
    // Numbers with "." whatever the user's locale.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Older Access files (Jet 3) keep text in a code page instead of Unicode; mdbtools takes the
    // page to convert from out of this variable.
    env.insert(QStringLiteral("MDB_JET3_CHARSET"), QStringLiteral("CP1252"));
    p.setProcessEnvironment(env);
    p.start(programma, argomenti, QIODevice::ReadOnly);
    if (!p.waitForStarted(30000)) {
        *errore = QStringLiteral("impossibile avviare %1 (pacchetto mdbtools non installato?)").arg(programma);
        return false;
    }
    QByteArray dati;
    // Only the start of the error text is kept: it is shown, never parsed.
    QByteArray erroreProgramma;
    // Standard error is read even when the 4096 bytes are already full, so that the process buffer
    // keeps being emptied however much the program complains.
    const auto leggiErrori = [&] {
        const QByteArray e = p.readAllStandardError();
        if (erroreProgramma.size() < 4096)
            erroreProgramma += e.left(4096 - erroreProgramma.size());
    };
    // Used both inside the loop and after it. The shift turns bytes into megabytes for the
    // message: the default limit, 128 << 20, is shown as 128.
    const auto troppiDati = [&] {
        *errore = QStringLiteral("%1 ha scritto più di %2 MB di dati, più di quanti ne possa dare un archivio "
                                 "del programma: la lettura è stata interrotta (il file è danneggiato o non è un "
                                 "archivio del programma)")
                      .arg(programma)
                      .arg(UscitaMassimaByte >> 20);
        return false;
    };
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning) {
        // The limit covers the whole run, not the silence since the last output: with the default
        // of 120000 ms a program still writing after two minutes is stopped too.
        if (t.elapsed() > AttesaMassimaMs) {
            p.kill();
            // Waiting after the kill lets the program end before p is destroyed, as a QProcess
            // should not go away while its program runs.
            p.waitForFinished(5000);
            *errore = QStringLiteral("%1 non ha risposto in tempo").arg(programma);
            return false;
        }
        // Wakes on new output or after 200 ms, so the time limit is looked at again even when the
        // program is silent. The wait is also what lets QProcess notice the end of the program,
        // since no event loop runs here.
        p.waitForReadyRead(200);
        dati += p.readAllStandardOutput();
        leggiErrori();
        if (dati.size() > UscitaMassimaByte) {
            p.kill();
            p.waitForFinished(5000);
            return troppiDati();
        }
    }
    // Whatever arrived between the last read and the end of the program is still buffered. The
    // size is tested again because this last piece may be the one that passes the limit.
    dati += p.readAllStandardOutput();
    leggiErrori();
    if (dati.size() > UscitaMassimaByte)
        return troppiDati();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // The tool's own lines are English: the cause is said in Italian, and
        // its lines follow, on one line, said in Italian too where known.
        QStringList righe;
        for (const QString& r : QString::fromLocal8Bit(erroreProgramma).split(u'\n'))
            if (!r.trimmed().isEmpty())
                righe << RigaMdbInItaliano(r.trimmed());
        // Duplicates are dropped after the translation, so a complaint repeated for the same page
        // appears once in the message.
        righe.removeDuplicates();
        const QString motivo = righe.join(QStringLiteral("; "));
        *errore = QStringLiteral("il file non è un database Access che il programma possa leggere%1")
                      .arg(motivo.isEmpty() ? QString()
                                            : QStringLiteral(" (dettagli di %1: %2)")
                                                  .arg(QFileInfo(programma).fileName(), motivo.left(300)));
        return false;
    }
    *uscita = dati;
    return true;
}

// The option -1 asks for one name per line. The list is cleared after the program has succeeded,
// so a failed run leaves the caller's names alone.
bool SorgenteMdbTools::Tabelle(QStringList* nomi, QString* errore)
{
    QByteArray uscita;
    if (!Avvia(ProgrammaTabelle, {QStringLiteral("-1"), percorso_}, &uscita, errore))
        return false;
    nomi->clear();
    for (const QByteArray& riga : uscita.split('\n')) {
        const QString n = QString::fromUtf8(riga).trimmed();
        if (!n.isEmpty())
            *nomi << n;
    }
    return true;
}

bool SorgenteMdbTools::Esporta(const QString& tabella, TabellaEsportata* tabellaLetta, QString* errore)
{
    QByteArray uscita;
    if (!Avvia(ProgrammaEsportazione,
               // Date-time columns take the -T format in mdbtools 1.0 and -D in
               // older releases: both ISO, so a date never depends on the tool.
               {QStringLiteral("-D"), QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-T"),
                QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-b"), QStringLiteral("strip"), percorso_,
                tabella},
               &uscita, errore))
        return false;
    // On failure errore already holds the parser's detail, which is wrapped below in a sentence
    // that names the table.
    if (!LeggiCsvMdb(uscita, tabellaLetta, errore)) {
        // A table whose rows do not hold together comes from a broken file:
        // the user is told that, the detail only after it.
        *errore = QStringLiteral("il file è danneggiato o illeggibile (tabella %1: %2)").arg(tabella, *errore);
        return false;
    }
    return true;
}

namespace {

// Whole numbers are tried first, so a large integer does not lose digits in a double. "12" gives
// the integer 12, "0.5" a double, an empty field an invalid QVariant (Null), and other text stays
// text.
QVariant ValoreNonVirgolettato(const QString& t)
{
    if (t.isEmpty())
        return {};
    bool ok = false;
    const qlonglong i = t.toLongLong(&ok);
    if (ok)
        return i;
    const double d = t.toDouble(&ok);
    if (ok)
        return d;
    return t;
}

} // namespace

bool LeggiCsvMdb(const QByteArray& csv, TabellaEsportata* tabella, QString* errore)
{
    const QString testo = QString::fromUtf8(csv);
    std::vector<QVariantList> righe;
    QVariantList riga;
    QString campo;
    bool virgolettato = false, inVirgolette = false, inizio = true;
    // The quotes decide the type: "12" in quotes stays text, and a quoted empty field is an empty
    // string and not Null.
    const auto chiudiCampo = [&] {
        riga << (virgolettato ? QVariant(campo) : ValoreNonVirgolettato(campo));
        campo.clear();
        virgolettato = false;
        inizio = true;
    };
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar ch = testo.at(i);
        if (inVirgolette) {
            if (ch == u'"') {
                // Two quotes in a row inside a quoted field stand for one, and the second is
                // skipped: "a""b" is read as a"b.
                if (i + 1 < testo.size() && testo.at(i + 1) == u'"') {
                    campo += u'"';
                    ++i;
                } else {
                    inVirgolette = false;
                }
            } else {
                campo += ch;
            }
            continue;
        }
        // A quote opens a quoted field at its very start; further on, as in 5"x, it is kept as an
        // ordinary character.
        if (ch == u'"' && inizio) {
            inVirgolette = true;
            virgolettato = true;
            inizio = false;
        } else if (ch == u',') {
            chiudiCampo();
        } else if (ch == u'\n' || ch == u'\r') {
            if (ch == u'\r' && i + 1 < testo.size() && testo.at(i + 1) == u'\n')
                ++i;
            // A completely blank line is no row, except in a one-column table.
            if (!riga.isEmpty() || !campo.isEmpty() || virgolettato) {
                chiudiCampo();
                righe.push_back(riga);
            } else if (righe.size() >= 1 && righe.front().size() == 1) {
                // In a one-column table a Null is written as an empty line.
                righe.push_back(QVariantList{QVariant()});
            }
            riga.clear();
        } else {
            campo += ch;
            inizio = false;
        }
    }
    if (inVirgolette) {
        *errore = QStringLiteral("testo tra virgolette non chiuso");
        return false;
    }
    // The last row may lack its line break; without this step it would be lost.
    if (!riga.isEmpty() || !campo.isEmpty() || virgolettato) {
        chiudiCampo();
        righe.push_back(riga);
    }
    if (righe.empty()) {
        *errore = QStringLiteral("intestazione delle colonne mancante");
        return false;
    }
    tabella->colonne.clear();
    for (const QVariant& v : righe.front())
        tabella->colonne << v.toString();
    // The first row is the header. The check for an empty list above makes begin() + 1 valid.
    tabella->righe.assign(righe.begin() + 1, righe.end());
    // Values are matched to columns by position when the rows are inserted, so a row of another
    // width is refused.
    for (QVariantList& r : tabella->righe) {
        if (r.size() != tabella->colonne.size()) {
            *errore = QStringLiteral("riga con %1 valori invece di %2").arg(r.size()).arg(tabella->colonne.size());
            return false;
        }
    }
    return true;
}

const QStringList& TabelleProgettoSibling()
{
    static const QStringList t{
        QStringLiteral("versioneDB"),      QStringLiteral("ImpiantiTermici"),  QStringLiteral("ITotImpianti"),
        QStringLiteral("IImpiantoZona"),   QStringLiteral("ParametriClimatici"), QStringLiteral("ZoneTermiche"),
        QStringLiteral("DatGenLocale"),    QStringLiteral("IDatGenLocale"),    QStringLiteral("ImpiantiVentilazione"),
        QStringLiteral("InfoGenerali"),    QStringLiteral("AcquaCalda"),       QStringLiteral("FEN"),
        QStringLiteral("ISupDisp"),        QStringLiteral("ISupDispRighe"),    QStringLiteral("ISchermature"),
        QStringLiteral("tSerramenti"),     QStringLiteral("tRigheSerramenti"), QStringLiteral("tStrutture"),
        QStringLiteral("tRigheStruttura"), QStringLiteral("tpavimenti"),
    };
    return t;
}

// Some tables, such as tSerramenti, are in both lists; CaricaTabelle skips a name that the
// database already holds.
const QStringList& TabelleArchivioSibling()
{
    static const QStringList t{
        QStringLiteral("tstrutture"),  QStringLiteral("tRigheStruttura"),  QStringLiteral("tMateriali"),
        QStringLiteral("tSerramenti"), QStringLiteral("tRigheSerramenti"), QStringLiteral("PontiTermici"),
    };
    return t;
}

bool CaricaTabelle(DatabaseSibling& db, SorgenteTabelleSibling& sorgente, const QStringList& richieste,
                   QString* errore)
{
    QStringList presenti;
    if (!sorgente.Tabelle(&presenti, errore))
        return false;
    if (!db.EseguiScript(QStringLiteral("BEGIN")))
        return false;
    // The wanted name is compared ignoring case, but the table is exported and created under the
    // file's own spelling: a wanted "tstrutture" finds "tStrutture".
    for (const QString& voluta : richieste) {
        QString nome;
        for (const QString& p : std::as_const(presenti))
            if (p.compare(voluta, Qt::CaseInsensitive) == 0)
                nome = p;
        if (nome.isEmpty() || !db.NomeTabella(nome).isEmpty())
            continue;
        TabellaEsportata t;
        if (!sorgente.Esporta(nome, &t, errore)) {
            db.EseguiScript(QStringLiteral("ROLLBACK"));
            return false;
        }
        if (!db.CreaTabella(nome, t.colonne)) {
            *errore = QStringLiteral("tabella %1: %2").arg(nome, db.UltimoErrore());
            db.EseguiScript(QStringLiteral("ROLLBACK"));
            return false;
        }
        for (const QVariantList& r : t.righe) {
            if (!db.InserisciRiga(nome, t.colonne, r)) {
                *errore = QStringLiteral("tabella %1: %2").arg(nome, db.UltimoErrore());
                db.EseguiScript(QStringLiteral("ROLLBACK"));
                return false;
            }
        }
    }
    return db.EseguiScript(QStringLiteral("COMMIT"));
}

bool CaricaMdb(DatabaseSibling& db, const QString& percorso, const QStringList& richieste, QString* errore)
{
    // The mdbtools programs would wait forever on a FIFO.
    const QString motivo = mFileRegolare::MotivoNonLeggibile(percorso);
    if (!motivo.isEmpty()) {
        *errore = motivo;
        return false;
    }
    SorgenteMdbTools sorgente(percorso);
    // Recorded before the load, so the path is set in the database even when the load fails.
    db.Origine = percorso;
    return CaricaTabelle(db, sorgente, richieste, errore);
}
