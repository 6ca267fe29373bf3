#pragma once
// The update check without the network: the version file read from its
// bytes, versions compared part by part, and the text the window shows.

#include <QByteArray>
#include <QList>
#include <QString>

namespace mAggiornamenti {

// Path of the version file on the update server.
inline constexpr const char* PercorsoFileVersione = "/files/brx4700stats.xml";
// Settings key of the server address (the whole URL of the version file);
// absent: the program's own address.
inline constexpr const char* ChiaveIndirizzo = "UpdateUrl";
QString IndirizzoPredefinito();

struct FileVersione {
    bool letto = false;  // read and parsed
    QString versione;    // content of "version" ("" when missing)
    QString percorso;    // content of "path" ("" when missing)
};
// The version file from the bytes the server sent; letto false when they
// are not an XML document.
FileVersione LeggiFileVersione(const QByteArray& byte);

// The dotted parts of a version as whole numbers: read from the start,
// blanks skipped, up to the first character that cannot continue it
// ("2.0 beta" gives 2, 0; "1.100" gives 1, 100; "abc" none). A part too
// long for an int stops at the largest int.
QList<int> PartiVersione(const QString& versione);
// -1, 0, 1 as a is older than, equal to or newer than b; missing parts count
// as 0 ("1.4" equals "1.4.0"; "1.100" is newer than "1.35").
int ConfrontaVersioni(const QString& a, const QString& b);

QString MessaggioErrore();
QString MessaggioNessunAggiornamento();
// The notice of a newer version; the link is escaped, and only made a link
// for an http or https address.
QString AvvisoAggiornamento(const QString& percorso);

// What the window shows: the error when no version was read, "no update"
// when the installed version is not older, else the notice.
QString TestoRisultato(const QString& installata, const FileVersione& file);

} // namespace mAggiornamenti
