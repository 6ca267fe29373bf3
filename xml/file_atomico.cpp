#include "xml/file_atomico.h"
#include "xml/file_regolare.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/stat.h>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif
#if defined(Q_OS_LINUX)
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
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

std::function<void(PassoSalvataggio)>& Osservatore()
{
    static std::function<void(PassoSalvataggio)> osservatore;
    return osservatore;
}

void Passo(PassoSalvataggio passo)
{
    if (const auto& o = Osservatore())
        o(passo);
}

#if defined(Q_OS_UNIX)
bool LeggiTutto(int fd, QByteArray& byte);

// True when the open candidate holds exactly what the file at `finale` holds.
bool StessoContenuto(int fd, const QByteArray& finale)
{
    const int altro = ::open(finale.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (altro < 0)
        return false;
    struct stat st;
    QByteArray questo, quello;
    const bool uguali = ::fstat(altro, &st) == 0 && S_ISREG(st.st_mode) && LeggiTutto(fd, questo)
                        && LeggiTutto(altro, quello) && questo == quello;
    ::close(altro);
    return uguali;
}

// Removes one candidate when it is a regular file of this user, older than
// `prima` and not held by a running save; with `finale`, only when that file
// holds the same content (a complete copy is never the only one removed).
// With `superata`, whoever's it is: a complete copy a save that went well
// since has replaced.
bool RimuoviSeOrfano(const QString& percorso, const QDateTime& prima, const QByteArray* finale = nullptr,
                     bool superata = false)
{
    const QByteArray nome = QFile::encodeName(percorso);
    // Never waits, never follows a link: a candidate is only ever a plain file.
    const int fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    bool rimosso = false;
    struct stat st;
    // A copy the file holds is no one's work, whoever saved it.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_uid == ::geteuid() || finale || superata)) {
        const qint64 ms = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        struct stat ora;
        if (ms < prima.toMSecsSinceEpoch() && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::lstat(nome.constData(), &ora) == 0 && ora.st_dev == st.st_dev && ora.st_ino == st.st_ino
            && (!finale || StessoContenuto(fd, *finale)))
            rimosso = ::unlink(nome.constData()) == 0;
    }
    ::close(fd);
    return rimosso;
}
#endif

// The temporary's name before its random end: ".<name>.~brx-salvataggio-"
// (or the complete copy's, with its own mark). A name near the system's
// limit (255 bytes) is cut, so that a file the user may name can always be
// saved.
QString InizioTemporaneo(const QString& nome, QLatin1StringView marca = MarcaTemporaneo)
{
    QString parte = nome;
    while (QFile::encodeName(parte).size() > 200)
        parte.chop(1);
    return QLatin1Char('.') + parte + marca;
}

// The names in the folder that begin with `inizio` and end with the six
// letters or digits of a temporary: only regular files, never a link.
QStringList NomiConMarca(const QDir& cartella, const QString& inizio)
{
    // The pattern only narrows the listing; the name is checked in full below.
    QString modello = inizio;
    modello.replace(QLatin1Char('['), QStringLiteral("[[]")).replace(QLatin1Char('*'), QStringLiteral("[*]"))
        .replace(QLatin1Char('?'), QStringLiteral("[?]"));
    QStringList nomi;
    for (const QString& candidato : cartella.entryList({modello + QStringLiteral("??????")},
                                                      QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name))
        if (candidato.size() == inizio.size() + 6 && candidato.startsWith(inizio)
            && CodaTemporaneo(QStringView(candidato).right(6)))
            nomi << candidato;
    return nomi;
}

#if defined(Q_OS_UNIX)
// The permission bits a new file of the user gets: read and write as the
// umask allows.
mode_t ModoNuovoFile()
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
    return 0666 & ~maschera;
}

// The whole content of an open file, read from its start; false on a read error.
bool LeggiTutto(int fd, QByteArray& byte)
{
    byte.clear();
    char blocco[65536];
    for (off_t posizione = 0;;) {
        const ssize_t letti = ::pread(fd, blocco, sizeof blocco, posizione);
        if (letti < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (letti == 0)
            return true;
        byte.append(blocco, letti);
        posizione += letti;
    }
}

// Writes the bytes over the open file from its start, cuts it to their
// length and puts it on the disk: 0, or the error that stopped it. Written
// in blocks, each a step of the save.
int ScriviSopra(int fd, const QByteArray& byte)
{
    constexpr qsizetype blocco = 64 * 1024;
    for (qsizetype fatti = 0; fatti < byte.size();) {
        Passo(PassoSalvataggio::ScritturaSulPosto);
        const ssize_t n = ::pwrite(fd, byte.constData() + fatti, size_t(std::min(blocco, byte.size() - fatti)),
                                   off_t(fatti));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        fatti += n;
    }
    Passo(PassoSalvataggio::Troncamento);
    if (::ftruncate(fd, off_t(byte.size())) != 0)
        return errno;
    Passo(PassoSalvataggio::SincroniaSulPosto);
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return errno;
    return 0;
}

// Puts a rename in the folder on the disk; a file system that cannot sync a
// folder is let be.
void SincronizzaCartella(const QByteArray& cartella)
{
    const int fd = ::open(cartella.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
#endif

#if defined(Q_OS_LINUX)
// The access ACL as the system keeps it among a file's extended attributes.
constexpr char AclAccesso[] = "system.posix_acl_access";

// The attributes a save keeps on the file: the user's own and the ACL. (The
// folder's default ACL is no file's; the system's and the security modules'
// own attributes are set by the system.)
bool DaConservare(const char* nome)
{
    return std::strncmp(nome, "user.", 5) == 0 || std::strcmp(nome, AclAccesso) == 0;
}

// The value of one extended attribute of the file at the path; false when it
// could not be read.
bool LeggiAttributo(const char* percorso, const char* nome, std::vector<char>& valore)
{
    for (int tentativi = 0; tentativi < 8; ++tentativi) {
        const ssize_t dimensione = ::getxattr(percorso, nome, nullptr, 0);
        if (dimensione < 0)
            return false;
        valore.resize(size_t(dimensione) + 1);
        const ssize_t letti = ::getxattr(percorso, nome, valore.data(), valore.size());
        if (letti >= 0) {
            valore.resize(size_t(letti));
            return true;
        }
        if (errno != ERANGE) // grown in between: asked again
            return false;
    }
    return false;
}

// Gives the new file the ACL and the "user." attributes of the file at
// `finale`, and no ACL the file has not (the temporary may have taken one
// from its folder's default). False when one could not be read or given:
// the file then keeps them by being written in place.
bool CopiaAttributiEstesi(const char* finale, int fd)
{
    std::vector<char> nomi;
    for (int tentativi = 0;; ++tentativi) {
        const ssize_t dimensione = ::listxattr(finale, nullptr, 0);
        if (dimensione < 0)
            return errno == ENOTSUP; // a file system without them: nothing to keep
        nomi.resize(size_t(dimensione) + 1);
        const ssize_t letti = ::listxattr(finale, nomi.data(), nomi.size());
        if (letti >= 0) {
            nomi.resize(size_t(letti));
            break;
        }
        if (errno != ERANGE || tentativi == 8)
            return false;
    }
    bool conAcl = false;
    std::vector<char> valore;
    for (size_t i = 0; i < nomi.size();) {
        const char* nome = nomi.data() + i;
        i += std::strlen(nome) + 1;
        if (!DaConservare(nome))
            continue;
        conAcl = conAcl || std::strcmp(nome, AclAccesso) == 0;
        if (!LeggiAttributo(finale, nome, valore) || ::fsetxattr(fd, nome, valore.data(), valore.size(), 0) != 0)
            return false;
    }
    if (!conAcl && ::fremovexattr(fd, AclAccesso) != 0 && errno != ENODATA && errno != ENOTSUP)
        return false;
    return true;
}
#endif

#if defined(Q_OS_UNIX)

// Puts the new content into the file itself, which keeps its owner, group,
// mode and every other name it has. The content is first whole and on the
// disk in the temporary beside it; the old content is held until the copy
// went well and written back when it failed, so that an error leaves the
// file as it was. *conserva: the file could not be given back its old
// content, and the temporary must stay as the whole new copy.
QString ScriviSulPosto(int provvisorio, const QByteArray& finale, const struct stat& atteso, bool* conserva)
{
    QByteArray nuovo;
    if (!LeggiTutto(provvisorio, nuovo))
        return CausaErrore(qt_error_string(errno));
    const int fd = ::open(finale.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return CausaErrore(qt_error_string(errno));
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != atteso.st_dev || st.st_ino != atteso.st_ino) {
        ::close(fd);
        return QStringLiteral("il file è stato sostituito da un altro programma durante il salvataggio");
    }
    QByteArray vecchio;
    if (!LeggiTutto(fd, vecchio)) {
        const int codice = errno;
        ::close(fd);
        return CausaErrore(qt_error_string(codice));
    }
    const int codice = ScriviSopra(fd, nuovo);
    if (codice == 0) {
        ::close(fd);
        return QString();
    }
    const bool ripristinato = ScriviSopra(fd, vecchio) == 0;
    ::close(fd);
    QString causa = CausaErrore(qt_error_string(codice));
    if (!ripristinato) {
        *conserva = true;
        causa += QStringLiteral("; il file potrebbe essere incompleto");
    }
    return causa;
}
#endif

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
    for (const QString& candidato : NomiConMarca(cartella, InizioTemporaneo(nome)))
        if (RimuoviSeOrfano(cartella.filePath(candidato), prima))
            ++rimossi;
    // A complete copy the file already holds: the save was killed after its
    // copy in place was on the disk.
    const QByteArray nomeFinale = QFile::encodeName(finale.absoluteFilePath());
    for (const QString& candidato : NomiConMarca(cartella, InizioTemporaneo(nome, MarcaCompleto)))
        if (RimuoviSeOrfano(cartella.filePath(candidato), prima, &nomeFinale))
            ++rimossi;
#else
    Q_UNUSED(percorso);
    Q_UNUSED(prima);
#endif
    return rimossi;
}

namespace {

// The complete copies beside the file older than `prima` and held by no
// running save, whoever saved them: a save that went well since has
// replaced them.
void RimuoviCopieSuperate(const QString& percorso, const QDateTime& prima)
{
#if defined(Q_OS_UNIX)
    for (const QString& copia : CopieComplete(percorso))
        RimuoviSeOrfano(copia, prima, nullptr, true);
#else
    Q_UNUSED(percorso);
    Q_UNUSED(prima);
#endif
}

} // namespace

QStringList CopieComplete(const QString& percorso)
{
    QStringList copie;
    if (percorso.isEmpty())
        return copie;
    const QFileInfo finale(FileFinale(percorso));
    if (finale.fileName().isEmpty())
        return copie;
    const QDir cartella = finale.absoluteDir();
    QList<QFileInfo> trovate;
    for (const QString& nome : NomiConMarca(cartella, InizioTemporaneo(finale.fileName(), MarcaCompleto)))
        trovate << QFileInfo(cartella.filePath(nome));
    std::stable_sort(trovate.begin(), trovate.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() > b.lastModified();
    });
    for (const QFileInfo& f : std::as_const(trovate))
        copie << f.filePath();
    return copie;
}

namespace {
// The whole content of a regular file; false when it cannot be read.
bool LeggiTutto(const QString& percorso, QByteArray& byte)
{
    QFile f(percorso);
    if (!mFileRegolare::ApriInLettura(f))
        return false;
    byte = f.readAll();
    return f.error() == QFileDevice::NoError;
}
} // namespace

QString CopiaDaRecuperare(const QString& percorso)
{
    for (const QString& copia : CopieComplete(percorso)) {
        QByteArray contenuto;
        if (!LeggiTutto(copia, contenuto))
            continue;
        // The newest copy that can be read is the last whole content: the
        // older ones were replaced by it. A file that holds it is whole.
        QByteArray file;
        if (LeggiTutto(percorso, file) && file == contenuto)
            return QString();
        return copia;
    }
    return QString();
}

bool RipristinaDaCopia(const QString& percorso, const QString& copia, QString* errore)
{
    QByteArray contenuto;
    if (!LeggiTutto(copia, contenuto)) {
        if (errore)
            *errore = QStringLiteral("la copia completa non può essere letta");
        return false;
    }
    const QStringList copie = CopieComplete(percorso);
    if (!Scrivi(percorso, contenuto, errore))
        return false;
    // The file holds the copy: it and the older ones it replaced have served.
    // Copies newer than it (a save of another instance meanwhile) stay.
    const QDateTime quando = QFileInfo(copia).lastModified();
    for (const QString& altra : copie)
        if (altra == copia || QFileInfo(altra).lastModified() <= quando)
            QFile::remove(altra);
    return true;
}

void ImpostaOsservatorePassi(std::function<void(PassoSalvataggio)> osservatore)
{
    Osservatore() = std::move(osservatore);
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

namespace {

// A file or folder marked immutable (or append-only) refuses every change,
// to its owner and to the administrator alike: not a matter of permissions.
bool Immutabile([[maybe_unused]] const QString& percorso)
{
#if defined(Q_OS_LINUX)
    const QFileInfo info(percorso);
    if (!info.isFile() && !info.isDir())
        return false;
    const int fd = ::open(QFile::encodeName(percorso).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int attributi = 0;
    const bool letti = ::ioctl(fd, FS_IOC_GETFLAGS, &attributi) == 0;
    ::close(fd);
    return letti && (attributi & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
#else
    return false;
#endif
}

} // namespace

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
    if (codice == EPERM && info.exists() && Immutabile(info.absoluteFilePath()))
        return QString::fromUtf16(u"il file è protetto da ogni modifica (attributo \u00abimmutabile\u00bb del sistema): "
                                  u"va tolto prima di salvare");
    if (codice == EPERM && Immutabile(cartella))
        return QString::fromUtf16(u"la cartella è protetta da ogni modifica (attributo \u00abimmutabile\u00bb del "
                                  u"sistema): va tolto prima di salvare");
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
#if defined(Q_OS_UNIX)
    const mode_t modo = ModoNuovoFile();
#else
    const unsigned modo = 0644;
#endif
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

bool PrendiIlPosto(QTemporaryFile& provvisorio, const QString& percorso, QString* errore)
{
    const auto fallito = [&](const QString& causa) {
        if (errore)
            *errore = causa;
        return false;
    };
    const QString finale = FileFinale(percorso);
    const QByteArray nomeFinale = QFile::encodeName(QFileInfo(finale).absoluteFilePath());
    const QByteArray nomeProvvisorio = QFile::encodeName(provvisorio.fileName());
#if defined(Q_OS_UNIX)
    const int fd = ::open(nomeProvvisorio.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fallito(CausaErrore(qt_error_string(errno)));
    struct Chiudi
    {
        int fd;
        ~Chiudi() { ::close(fd); }
    } chiudi{fd};
    // Held while it is used, so that another instance's clean-up leaves it be.
    ::flock(fd, LOCK_EX | LOCK_NB);
    // On the disk before it takes the old file's place; a file system that
    // cannot sync says so with EINVAL and is let be.
    Passo(PassoSalvataggio::SincroniaProvvisorio);
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return fallito(CausaErrore(qt_error_string(errno)));
    struct stat vecchio;
    const bool esiste = ::stat(nomeFinale.constData(), &vecchio) == 0;
    bool sulPosto = false;
    Passo(PassoSalvataggio::Attributi);
    if (!esiste) {
        // A new file is the user's like any other, not readable by the owner alone.
        ::fchmod(fd, ModoNuovoFile());
    } else {
        // The file keeps the owner and group it had: where this user may not
        // give them to a new file (a colleague's project in a shared folder,
        // a group this user is not in), the file is written in place.
        if ((vecchio.st_uid != ::geteuid() || vecchio.st_gid != ::getegid())
            && ::fchown(fd, vecchio.st_uid, vecchio.st_gid) != 0)
            sulPosto = true;
#if defined(Q_OS_LINUX)
        // Its ACL (a colleague granted access by name) and the user's own
        // attributes; given before the mode, which the ACL's mask follows.
        // Where they cannot be given, the file keeps them by being written
        // in place.
        if (!sulPosto && !CopiaAttributiEstesi(nomeFinale.constData(), fd))
            sulPosto = true;
#endif
        // Its mode bits exactly as they were (read from the file, not as this
        // user's access to it), execute, set-id and sticky bits included: the
        // user set them. Where the system does not let this user give them to
        // a new file (a set-group-id of a group this user is not in), the file
        // keeps them by being written in place.
        const mode_t modo = vecchio.st_mode & 07777;
        struct stat dato;
        if (::fchmod(fd, modo) != 0 || ::fstat(fd, &dato) != 0 || (dato.st_mode & 07777) != modo)
            sulPosto = true;
        // A file with more than one name: each of them shows the new content.
        if (vecchio.st_nlink > 1)
            sulPosto = true;
    }
    // Asked again: what the path names may have changed while it was written.
    if (const QString motivo = mFileRegolare::MotivoNonScrivibile(percorso); !motivo.isEmpty())
        return fallito(motivo);
    if (sulPosto) {
        // Whole and on the disk, the new content first takes the name of a
        // complete copy, and that name is on the disk too: killed while the
        // file is written, the save leaves the file old, new or a mix, and
        // beside it the copy opening it offers. The copy goes only once the
        // file holds it, written, cut and synced.
        const QFileInfo infoFinale(QFile::decodeName(nomeFinale));
        const QString completo =
            infoFinale.absoluteDir().filePath(InizioTemporaneo(infoFinale.fileName(), MarcaCompleto)
                                              + QFileInfo(provvisorio.fileName()).fileName().right(6));
        const QByteArray nomeCompleto = QFile::encodeName(completo);
        Passo(PassoSalvataggio::RinominaCompleto);
        if (::rename(nomeProvvisorio.constData(), nomeCompleto.constData()) != 0)
            return fallito(CausaErrore(qt_error_string(errno)));
        // The temporary's name is gone: the copy is removed here, or kept.
        provvisorio.setAutoRemove(false);
        Passo(PassoSalvataggio::SincroniaCartella);
        SincronizzaCartella(QFile::encodeName(infoFinale.absolutePath()));
        bool conserva = false;
        if (const QString causa = ScriviSulPosto(fd, nomeFinale, vecchio, &conserva); !causa.isEmpty()) {
            if (!conserva) {
                ::unlink(nomeCompleto.constData());
                return fallito(causa);
            }
            return fallito(causa + QStringLiteral(": il contenuto nuovo è conservato in \"%1\"")
                                       .arg(QDir::toNativeSeparators(completo)));
        }
        Passo(PassoSalvataggio::RimozioneCompleto);
        ::unlink(nomeCompleto.constData());
        Passo(PassoSalvataggio::Fine);
        return true;
    }
#else
    provvisorio.setPermissions(QFileInfo::exists(finale) ? QFile::permissions(finale) : PermessiNuovoFile());
    if (const QString motivo = mFileRegolare::MotivoNonScrivibile(percorso); !motivo.isEmpty())
        return fallito(motivo);
#endif
    // POSIX rename replaces the target in one step.
    Passo(PassoSalvataggio::Rinomina);
    if (std::rename(nomeProvvisorio.constData(), nomeFinale.constData()) != 0)
        return fallito(CausaErrore(qt_error_string(errno)));
    provvisorio.setAutoRemove(false);
    Passo(PassoSalvataggio::Fine);
    return true;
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
        // A temporary kept on purpose holds the only whole copy of the new content.
        if (fatto && file.autoRemove())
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
    // A file the user made read-only is not replaced behind their back, and
    // a read-only disk is told as such.
    if (const QString causa = CausaNonScrivibile(finale); !causa.isEmpty())
        return fallito(causa);
    RimuoviTemporaneiOrfani(percorso, inizio);
    if (!file.open())
        return fallito(CausaErrore(file));
    fatto = true;
    SegnaInScrittura(file);
    Passo(PassoSalvataggio::Scrittura);
    QString causa = ScriviEScarica(file, scrivi);
    if (!causa.isEmpty())
        return fallito(causa);
    // Still open, and so still marked as being written, while it takes the
    // file's place; everything is flushed and synced by then.
    if (!PrendiIlPosto(file, percorso, &causa))
        return fallito(causa);
    file.close();
    // The complete copy an interrupted save left, that the file now holds.
    RimuoviTemporaneiOrfani(percorso, inizio);
    // And one the file does not hold: older than this save, it holds what
    // the user saved over (opening the file offered it, newer than the file).
    RimuoviCopieSuperate(percorso, inizio);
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
