#pragma once
// Writing a file so that it is either wholly replaced or left as it was.
//
// The file is written under a temporary name beside its target and renamed
// over it only when every step went well: with a full disk the last piece of
// a small file stays in its buffer, so the buffer is flushed and its error
// read before the rename, and any error cancels it. Every writer of the
// program goes through here.

#include <QDateTime>
#include <QFileDevice>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <functional>

class QByteArray;
class QIODevice;

namespace mFileAtomico {

// Writes the content into the open device; false when a write failed (the
// device's error says why, or the writer's own text in *errore).
using Scrittura = std::function<bool(QIODevice& uscita, QString& errore)>;

// Runs the writer on an open file device, then flushes it: the cause of the
// first failure (empty when all went well). The device's error is read after
// the writer and after the flush, so a failure the writer did not notice is
// caught too.
QString ScriviEScarica(QFileDevice& uscita, const Scrittura& scrivi);

// Every temporary a save writes beside its target bears this mark in its
// name (".Casa.xml.~brx-salvataggio-Ab12Cd"): no user names a file so, and
// the clean-up below touches nothing else. Qt's save file is not used for
// this reason: its temporaries are named "Casa.xml.AbCdEf", as a user may
// name a copy of their own.
inline constexpr QLatin1StringView MarcaTemporaneo{".~brx-salvataggio-"};

// A temporary whose content is whole and on the disk is renamed under this
// mark before the file itself is written in place
// (".Casa.xml.~brx-salvataggio-completo-Ab12Cd"): killed during that copy,
// the save leaves the complete new content under a name that says so, and
// the program can give it back (see CopieComplete). Its end is longer than
// a temporary's, so no clean-up that removes temporaries ever takes it.
inline constexpr QLatin1StringView MarcaCompleto{".~brx-salvataggio-completo-"};

// The file a save of the path writes, links followed (a loop leaves the path
// as it is).
QString FileFinale(const QString& percorso);

// The name pattern for the temporary of a save of the path, beside the file
// the save writes: "<folder>/.<name>.~brx-salvataggio-XXXXXX".
QString ModelloTemporaneo(const QString& percorso);

// The temporary of a save, beside its target and named after it with the
// mark above; open() makes it. A test may derive from it to fail its writes.
class FileProvvisorio : public QTemporaryFile
{
public:
    explicit FileProvvisorio(const QString& destinazione);
    // The path as the caller gave it.
    const QString& Destinazione() const { return destinazione_; }

private:
    QString destinazione_;
};

// Writes through the given temporary (not yet open) and puts it in the
// target's place only when nothing failed; on any failure the temporary is
// removed, the target is left untouched and *errore gets the cause in words.
// A new file gets the permissions the user's umask gives, as any other file
// of the user; a file replaced keeps what it had (see PrendiIlPosto). A target that is there and is
// no regular file (a device, a FIFO, a socket, a folder; links followed) is
// refused before anything is written, and so is a file that may not be
// written. Temporaries that earlier saves of the same file left when they
// were killed are removed first (see below).
bool Scrivi(FileProvvisorio& file, const Scrittura& scrivi, QString* errore = nullptr);

// Puts a complete temporary of a save of `percorso` (flushed, open or
// closed) in the place of the file the path names, links followed, keeping
// what the user set on that file: its owner and group, its mode bits exactly
// (execute, set-id and sticky bits included), its ACL and its "user."
// extended attributes, and its other names. Replaced in one step by a rename
// when this user may give the new file the old one's owner, group, mode,
// ACL and attributes and it has a single name; otherwise the new content,
// whole and on the disk beside it, is renamed under MarcaCompleto and only
// then copied into the file itself (written, cut to its length, synced),
// and written back to the old content if the copy fails; the complete copy
// goes once the file holds it. A new file gets the permissions the user's
// umask gives. False with the cause in *errore; the temporary is then left
// to its owner (the complete copy stays, and the cause names it, only when
// the file could not be given back its content).
bool PrendiIlPosto(QTemporaryFile& provvisorio, const QString& percorso, QString* errore = nullptr);

// The same on a path. Once the file holds the new content, the complete
// copies beside it older than this save and held by no running one go too,
// whoever saved them: opening the file offered them while they were newer.
bool Scrivi(const QString& percorso, const Scrittura& scrivi, QString* errore = nullptr);
bool Scrivi(const QString& percorso, const QByteArray& byte, QString* errore = nullptr);

// Removes what saves of this file killed midway left beside it: regular files
// of this user bearing the mark in the name a save gives its temporary
// (".P.xml.~brx-salvataggio-Ab12Cd"), last written before `prima` and not
// held by a save still running. A complete copy (MarcaCompleto) goes only
// when the file holds exactly its content, whoever saved it: otherwise it
// may be the one whole copy of the user's work. No other name is ever touched. Links are
// followed to the file they lead to, as the writers follow them. The number
// removed.
int RimuoviTemporaneiOrfani(const QString& percorso, const QDateTime& prima = QDateTime::currentDateTime());

// The complete copies that saves of this file killed while writing it in
// place left beside it (regular files under MarcaCompleto, links followed),
// the newest first. Opening a file that is not whole offers the first, and
// opening a project that is whole offers it when it is newer than the file.
QStringList CopieComplete(const QString& percorso);

// What every reader of a file the program writes falls back on when a save
// was killed while it rewrote the file in place: the newest complete copy
// beside it that can be read, unless the file holds exactly its content
// (then the file is whole); empty when there is none. A reader that finds
// the file damaged names both and offers the copy; one that cannot tell
// damage (a settings file) takes the copy.
QString CopiaDaRecuperare(const QString& percorso);

// Gives the file the copy's content through the writer above; once it holds
// it, the copy goes, and with it the older copies it replaced. False with the
// cause in *errore: the file and every copy are then as they were.
bool RipristinaDaCopia(const QString& percorso, const QString& copia, QString* errore = nullptr);

// The steps of a save where the disk changes, in order; each is told to the
// observer below before it is taken, and Fine once the save went well.
enum class PassoSalvataggio {
    Scrittura,            // the temporary is written and flushed
    SincroniaProvvisorio, // the temporary is synced
    Attributi,            // the temporary gets the file's owner, mode, ACL and attributes
    Rinomina,             // the temporary is renamed over the file
    RinominaCompleto,     // the whole temporary is renamed under MarcaCompleto
    SincroniaCartella,    // the folder is synced, the complete copy's name with it
    ScritturaSulPosto,    // one block of the file is written in place
    Troncamento,          // the file is cut to the new length
    SincroniaSulPosto,    // the file is synced
    RimozioneCompleto,    // the complete copy goes
    Fine,
};
// Tests only: called at every step of every save of this process (none by
// default), so that a test may stop a save at any of them.
void ImpostaOsservatorePassi(std::function<void(PassoSalvataggio)> osservatore);

// Marks an open temporary as being written, so that another instance's
// clean-up leaves it alone until it is closed (the mark goes with it, even
// when the process is killed).
void SegnaInScrittura(const QFileDevice& temporaneo);

// The cause of a failed file operation in Italian words ("il disco è pieno"),
// from the device's error text; an unknown cause is given as the system says it.
QString CausaErrore(const QFileDevice& file);
QString CausaErrore(const QString& testoErrore);

// Why a file may not be written at the path (links followed), in words: "il
// disco è di sola lettura", asked before any lack of permissions since a
// read-only disk denies them all, or "non si dispone dei permessi di
// scrittura nel file o nella sua cartella" (the folder must take the
// temporary, an existing file must be writable); empty when it may, or when
// the folder is missing. Every writer tells a refused write in these words.
QString CausaNonScrivibile(const QString& percorso);

// The permissions of a new file of the user: read and write as the umask allows.
QFileDevice::Permissions PermessiNuovoFile();

} // namespace mFileAtomico
