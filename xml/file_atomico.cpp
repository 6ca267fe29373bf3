#include "xml/file_atomico.h"
#include "xml/file_regolare.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace mFileAtomico {

namespace {

struct Causa
{
    int codice;
    const char16_t* testo;
};

// The causes a user can act on, in the words of the program's messages.
constexpr Causa Cause[] = {
    {ENOSPC, u"il disco è pieno"},
    {EDQUOT, u"lo spazio su disco riservato all'utente è esaurito"},
    {EFBIG, u"il file supera la dimensione massima consentita"},
    {EACCES, u"non si dispone dei permessi di scrittura"},
    {EPERM, u"operazione non consentita"},
    {EROFS, u"il disco è di sola lettura"},
    {EIO, u"errore di lettura o scrittura del disco"},
    {ENOENT, u"la cartella non esiste"},
    {ENOTDIR, u"una parte del percorso non è una cartella"},
    {EISDIR, u"esiste già una cartella con questo nome"},
    {ENAMETOOLONG, u"il nome del file è troppo lungo"},
    {EBUSY, u"il file è in uso"},
    {EXDEV, u"il file temporaneo non può essere spostato sul disco di destinazione"},
};

// Qt's own texts for the failures of a file it writes (English, or the
// translation loaded): never shown as they stand inside an Italian message.
QString CausaGenerica(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.startsWith(QLatin1String("Existing file")) && t.endsWith(QLatin1String("is not writable")))
        return QStringLiteral("il file esistente è di sola lettura o non si dispone dei permessi per sostituirlo");
    if (t == QLatin1String("Filename refers to a directory"))
        return QStringLiteral("esiste già una cartella con questo nome");
    if (t.startsWith(QLatin1String("Partial write")))
        return QStringLiteral("il file è stato scritto solo in parte: il disco potrebbe essere pieno");
    if (t == QLatin1String("Writing canceled by application"))
        return QStringLiteral("scrittura annullata");
    return QStringLiteral("errore di scrittura del sistema");
}

// The random end QTemporaryFile gives the mark's name: six letters or digits.
bool CodaTemporaneo(QStringView coda)
{
    if (coda.size() != 6)
        return false;
    for (const QChar c : coda)
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

#if defined(Q_OS_UNIX)
// Removes one candidate when it is a regular file of this user, older than
// `prima` and not held by a running save.
bool RimuoviSeOrfano(const QString& percorso, const QDateTime& prima)
{
    const QByteArray nome = QFile::encodeName(percorso);
    // Never waits, never follows a link: a candidate is only ever a plain file.
    const int fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    bool rimosso = false;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) {
        const qint64 ms = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        struct stat ora;
        if (ms < prima.toMSecsSinceEpoch() && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::lstat(nome.constData(), &ora) == 0 && ora.st_dev == st.st_dev && ora.st_ino == st.st_ino)
            rimosso = ::unlink(nome.constData()) == 0;
    }
    ::close(fd);
    return rimosso;
}
#endif

// The temporary's name before its random end: ".<name>.~brx-salvataggio-".
// A name near the system's limit (255 bytes) is cut, so that a file the user
// may name can always be saved.
QString InizioTemporaneo(const QString& nome)
{
    QString parte = nome;
    while (QFile::encodeName(parte).size() > 200)
        parte.chop(1);
    return QLatin1Char('.') + parte + MarcaTemporaneo;
}

} // namespace

QString FileFinale(const QString& percorso)
{
    QFileInfo info(percorso);
    if (!info.isSymLink())
        return percorso;
    int profondita = 128;
    while (--profondita && info.isSymLink())
        info.setFile(info.symLinkTarget());
    return profondita > 0 ? info.filePath() : percorso;
}

QString ModelloTemporaneo(const QString& percorso)
{
    const QFileInfo finale(FileFinale(percorso));
    return finale.absoluteDir().filePath(InizioTemporaneo(finale.fileName())
                                         + QStringLiteral("XXXXXX"));
}

FileProvvisorio::FileProvvisorio(const QString& destinazione)
    : QTemporaryFile(ModelloTemporaneo(destinazione))
    , destinazione_(destinazione)
{
}

int RimuoviTemporaneiOrfani(const QString& percorso, const QDateTime& prima)
{
    int rimossi = 0;
#if defined(Q_OS_UNIX)
    if (percorso.isEmpty())
        return 0;
    const QFileInfo finale(FileFinale(percorso));
    const QString nome = finale.fileName();
    if (nome.isEmpty())
        return 0;
    const QDir cartella = finale.absoluteDir();
    const QString inizio = InizioTemporaneo(nome);
    // The pattern only narrows the listing; the name is checked in full below.
    QString modello = inizio;
    modello.replace(QLatin1Char('['), QStringLiteral("[[]")).replace(QLatin1Char('*'), QStringLiteral("[*]"))
        .replace(QLatin1Char('?'), QStringLiteral("[?]"));
    const QStringList trovati = cartella.entryList({modello + QStringLiteral("??????")},
                                                   QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QString& candidato : trovati) {
        if (candidato.size() != inizio.size() + 6 || !candidato.startsWith(inizio)
            || !CodaTemporaneo(QStringView(candidato).right(6)))
            continue;
        if (RimuoviSeOrfano(cartella.filePath(candidato), prima))
            ++rimossi;
    }
#else
    Q_UNUSED(percorso);
    Q_UNUSED(prima);
#endif
    return rimossi;
}

void SegnaInScrittura(const QFileDevice& temporaneo)
{
#if defined(Q_OS_UNIX)
    const int fd = temporaneo.handle();
    if (fd >= 0)
        ::flock(fd, LOCK_EX | LOCK_NB);
#else
    Q_UNUSED(temporaneo);
#endif
}

QString CausaErrore(const QString& testoErrore)
{
    for (const Causa& c : Cause)
        if (testoErrore == qt_error_string(c.codice))
            return QString::fromUtf16(c.testo);
    return CausaGenerica(testoErrore);
}

QString CausaErrore(const QFileDevice& file)
{
    return CausaErrore(file.errorString());
}

QString CausaNonScrivibile(const QString& percorso)
{
    const QFileInfo info(FileFinale(percorso));
    const QString cartella = info.absolutePath();
    const QString permessi = QStringLiteral("non si dispone dei permessi di scrittura nel file o nella sua cartella");
#if defined(Q_OS_UNIX)
    const auto negato = [](const QString& p, int& codice) {
        if (::access(QFile::encodeName(p).constData(), W_OK) == 0)
            return false;
        codice = errno;
        return true;
    };
    // A read-only disk denies every write, whatever the permissions say.
    struct statvfs disco;
    const QString chiesto = info.exists() ? info.absoluteFilePath() : cartella;
    if (::statvfs(QFile::encodeName(chiesto).constData(), &disco) == 0 && (disco.f_flag & ST_RDONLY))
        return QString::fromUtf16(u"il disco è di sola lettura");
    int codice = 0;
    // The temporary is made in the folder; the file itself is replaced only
    // when the user may write it.
    if (!QFileInfo(cartella).isDir() || (!negato(cartella, codice) && !(info.exists() && negato(info.absoluteFilePath(), codice))))
        return QString();
    if (codice == EROFS)
        return QString::fromUtf16(u"il disco è di sola lettura");
    if (codice == EACCES || codice == EPERM)
        return permessi;
    return CausaErrore(qt_error_string(codice));
#else
    if (!QFileInfo(cartella).isWritable() || (info.exists() && !info.isWritable()))
        return permessi;
    return QString();
#endif
}

QFileDevice::Permissions PermessiNuovoFile()
{
    // Read without changing it: /proc gives the umask of this process.
    mode_t maschera = 022;
    QFile stato(QStringLiteral("/proc/self/status"));
    bool letta = false;
    if (stato.open(QIODevice::ReadOnly)) {
        for (const QByteArray& riga : stato.readAll().split('\n')) {
            if (riga.startsWith("Umask:")) {
                bool ok = false;
                const uint v = riga.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) {
                    maschera = mode_t(v);
                    letta = true;
                }
                break;
            }
        }
    }
    if (!letta) {
        maschera = ::umask(022);
        ::umask(maschera);
    }
    const mode_t modo = 0666 & ~maschera;
    QFileDevice::Permissions p;
    if (modo & S_IRUSR)
        p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (modo & S_IWUSR)
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (modo & S_IRGRP)
        p |= QFileDevice::ReadGroup;
    if (modo & S_IWGRP)
        p |= QFileDevice::WriteGroup;
    if (modo & S_IROTH)
        p |= QFileDevice::ReadOther;
    if (modo & S_IWOTH)
        p |= QFileDevice::WriteOther;
    return p;
}

QString ScriviEScarica(QFileDevice& uscita, const Scrittura& scrivi)
{
    QString proprio;
    const bool scritto = scrivi(uscita, proprio);
    if (uscita.error() != QFileDevice::NoError)
        return CausaErrore(uscita);
    if (!scritto)
        return proprio.isEmpty() ? CausaErrore(uscita.errorString()) : proprio;
    // The last piece is still in the buffer: a full disk shows only here.
    if (!uscita.flush() || uscita.error() != QFileDevice::NoError)
        return CausaErrore(uscita);
    return QString();
}

bool Scrivi(FileProvvisorio& file, const Scrittura& scrivi, QString* errore)
{
    bool fatto = false; // the temporary is there, under its own name
    const auto fallito = [&](const QString& causa) {
        if (errore)
            *errore = causa;
        if (fatto)
            file.remove();
        return false;
    };
    const QDateTime inizio = QDateTime::currentDateTime();
    const QString& percorso = file.Destinazione();
    if (percorso.isEmpty())
        return fallito(QStringLiteral("nome del file mancante"));
    const QFileInfo destinazione(percorso);
    if (destinazione.isDir())
        return fallito(QString::fromUtf16(u"esiste già una cartella con questo nome"));
    if (const QString motivo = mFileRegolare::MotivoNonScrivibile(percorso); !motivo.isEmpty())
        return fallito(motivo);
    const QString finale = FileFinale(percorso);
    const QFileInfo infoFinale(finale);
    // A file the user made read-only is not replaced behind their back, and
    // a read-only disk is told as such.
    if (const QString causa = CausaNonScrivibile(finale); !causa.isEmpty())
        return fallito(causa);
    RimuoviTemporaneiOrfani(percorso, inizio);
    const bool nuovo = !infoFinale.exists();
    if (!file.open())
        return fallito(CausaErrore(file));
    fatto = true;
    SegnaInScrittura(file);
    QString causa = ScriviEScarica(file, scrivi);
    if (!causa.isEmpty())
        return fallito(causa);
    // A new file is the user's like any other, not readable by the owner
    // alone; a file replaced keeps the permissions it had.
    file.setPermissions(nuovo ? PermessiNuovoFile() : QFile::permissions(finale));
#if defined(Q_OS_UNIX)
    // On the disk before it takes the old file's place, as a save file does;
    // a file system that cannot sync says so with EINVAL and is let be.
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return fallito(CausaErrore(qt_error_string(errno)));
#endif
    // Asked again: what the path names may have changed while it was written.
    if (const QString motivo = mFileRegolare::MotivoNonScrivibile(percorso); !motivo.isEmpty())
        return fallito(motivo);
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fallito(CausaErrore(file));
    // POSIX rename replaces the target in one step.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(finale).constData()) != 0)
        return fallito(CausaErrore(qt_error_string(errno)));
    file.setAutoRemove(false);
    return true;
}

bool Scrivi(const QString& percorso, const Scrittura& scrivi, QString* errore)
{
    FileProvvisorio file(percorso);
    return Scrivi(file, scrivi, errore);
}

bool Scrivi(const QString& percorso, const QByteArray& byte, QString* errore)
{
    return Scrivi(percorso,
                  [&byte](QIODevice& uscita, QString&) { return uscita.write(byte) == byte.size(); },
                  errore);
}

} // namespace mFileAtomico
