#include "xml/file_atomico.h"
#include "xml/file_regolare.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <sys/stat.h>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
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

// The file a save of the path writes, links followed as the save file
// follows them (a loop leaves the path as it is).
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

// Six letters, as the temporary files' names end, of both cases: a name of
// one case only may be a copy the user made ("P.xml.backup").
bool CodaTemporaneo(QStringView coda)
{
    if (coda.size() != 6)
        return false;
    bool minuscola = false;
    bool maiuscola = false;
    for (const QChar c : coda) {
        if (c >= u'a' && c <= u'z')
            minuscola = true;
        else if (c >= u'A' && c <= u'Z')
            maiuscola = true;
        else
            return false;
    }
    return minuscola && maiuscola;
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

} // namespace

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
    const QStringList modelli = {nome + QStringLiteral(".??????"), QLatin1Char('.') + nome + QStringLiteral(".??????")};
    const QStringList trovati =
        cartella.entryList(modelli, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QString& candidato : trovati) {
        const QStringView coda = QStringView(candidato).right(6);
        const bool nomeProprio = candidato.size() == nome.size() + 7 || candidato.size() == nome.size() + 8;
        if (!nomeProprio || !CodaTemporaneo(coda))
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

bool Scrivi(QSaveFile& file, const Scrittura& scrivi, QString* errore)
{
    const auto fallito = [&](const QString& causa) {
        if (errore)
            *errore = causa;
        if (file.isOpen())
            file.cancelWriting();
        return false;
    };
    const QDateTime inizio = QDateTime::currentDateTime();
    if (file.fileName().isEmpty())
        return fallito(QStringLiteral("nome del file mancante"));
    const QFileInfo destinazione(file.fileName());
    if (destinazione.isDir())
        return fallito(QString::fromUtf16(u"esiste già una cartella con questo nome"));
    if (const QString motivo = mFileRegolare::MotivoNonScrivibile(file.fileName()); !motivo.isEmpty())
        return fallito(motivo);
    RimuoviTemporaneiOrfani(file.fileName(), inizio);
    const bool nuovo = !destinazione.exists();
    if (!file.open(QIODevice::WriteOnly))
        return fallito(CausaErrore(file));
    SegnaInScrittura(file);
    QString causa = ScriviEScarica(file, scrivi);
    if (!causa.isEmpty())
        return fallito(causa);
    // A new file is the user's like any other: not readable by the owner alone.
    if (nuovo)
        file.setPermissions(PermessiNuovoFile());
    // Asked again: what the path names may have changed while it was written.
    if (const QString motivo = mFileRegolare::MotivoNonScrivibile(file.fileName()); !motivo.isEmpty())
        return fallito(motivo);
    if (!file.commit()) {
        if (errore)
            *errore = CausaErrore(file);
        return false;
    }
    return true;
}

bool Scrivi(const QString& percorso, const Scrittura& scrivi, QString* errore)
{
    QSaveFile file(percorso);
    return Scrivi(file, scrivi, errore);
}

bool Scrivi(const QString& percorso, const QByteArray& byte, QString* errore)
{
    return Scrivi(percorso,
                  [&byte](QIODevice& uscita, QString&) { return uscita.write(byte) == byte.size(); },
                  errore);
}

} // namespace mFileAtomico
