#pragma once
// Writing a file so that it is either wholly replaced or left as it was.
//
// QSaveFile alone is not enough: with a full disk the last piece of a small
// file stays in its buffer, the flush inside commit() fails and commit()
// still renames the empty temporary over the user's file. Every writer of
// the program goes through here: each step is checked, the buffer is flushed
// and its error read before the commit, and any error cancels the commit.

#include <QDateTime>
#include <QFileDevice>
#include <QString>

#include <functional>

class QByteArray;
class QIODevice;
class QSaveFile;

namespace mFileAtomico {

// Writes the content into the open device; false when a write failed (the
// device's error says why, or the writer's own text in *errore).
using Scrittura = std::function<bool(QIODevice& uscita, QString& errore)>;

// Runs the writer on an open file device, then flushes it: the cause of the
// first failure (empty when all went well). The device's error is read after
// the writer and after the flush, so a failure the writer did not notice is
// caught too.
QString ScriviEScarica(QFileDevice& uscita, const Scrittura& scrivi);

// Writes through the given save file (not yet open) and commits only when
// nothing failed; on any failure the temporary is removed, the target is
// left untouched and *errore gets the cause in words. A new file gets the
// permissions the user's umask gives, as any other file of the user.
// A target that is there and is no regular file (a device, a FIFO, a socket,
// a folder; links followed) is refused before anything is written: the save
// file would rename its temporary over it. Temporaries that earlier saves of
// the same file left when they were killed are removed first (see below).
bool Scrivi(QSaveFile& file, const Scrittura& scrivi, QString* errore = nullptr);

// The same on a path.
bool Scrivi(const QString& percorso, const Scrittura& scrivi, QString* errore = nullptr);
bool Scrivi(const QString& percorso, const QByteArray& byte, QString* errore = nullptr);

// Removes what saves of this file killed midway left beside it: regular files
// of this user named as the save file names its temporaries ("P.xml.AbCdEf",
// or ".P.xml.AbCdEf" of the checked exports), last written before `prima`
// and not held by a save still running. A name whose six letters are all of
// one case ("P.xml.backup") may be the user's own copy and is kept. Links
// are followed to the file they lead to, as the writers follow them. The
// number removed.
int RimuoviTemporaneiOrfani(const QString& percorso, const QDateTime& prima = QDateTime::currentDateTime());

// Marks an open temporary as being written, so that another instance's
// clean-up leaves it alone until it is closed (the mark goes with it, even
// when the process is killed).
void SegnaInScrittura(const QFileDevice& temporaneo);

// The cause of a failed file operation in Italian words ("il disco è pieno"),
// from the device's error text; an unknown cause is given as the system says it.
QString CausaErrore(const QFileDevice& file);
QString CausaErrore(const QString& testoErrore);

// The permissions of a new file of the user: read and write as the umask allows.
QFileDevice::Permissions PermessiNuovoFile();

} // namespace mFileAtomico
