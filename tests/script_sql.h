#pragma once
// The import tests build the sibling program's databases from SQL scripts
// (their fixtures) instead of Access files, which may not be shipped.

#include "import/database_sibling.h"

#include <QFile>
#include <QString>

// Runs the script's statements on the database; false with the cause when the
// file cannot be read or a statement fails.
inline bool CaricaScriptSql(DatabaseSibling& db, const QString& percorso, QString* errore)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        *errore = f.errorString();
        return false;
    }
    db.Origine = percorso;
    if (!db.EseguiScript(QString::fromUtf8(f.readAll()))) {
        *errore = db.UltimoErrore();
        return false;
    }
    return true;
}
