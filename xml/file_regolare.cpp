/*
 * Finds out what a path leads to, explains in Italian why it can't be read or written, opens
 * regular files without hanging on a FIFO, and tells whether two paths name the same file. On Unix
 * the kind is taken from stat or fstat mode bits, so links are followed; elsewhere QFileInfo
 * supplies it. The functions returning a reason use an empty string for "no objection", and Motivo
 * holds the wording they share. No state is kept between calls, so an answer about a path holds
 * just for that moment; ApriInLettura instead judges the descriptor it has already opened.
 */
#include "xml/file_regolare.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace mFileRegolare {

namespace {

#if defined(Q_OS_UNIX)
// Expects a mode from stat or fstat. One from lstat would turn a link into Altro, since links have
// no case here.
Tipo DaModo(mode_t modo)
{
    if (S_ISREG(modo))
        return Tipo::Regolare;
    if (S_ISDIR(modo))
        return Tipo::Cartella;
    if (S_ISFIFO(modo))
        return Tipo::Coda;
    if (S_ISCHR(modo) || S_ISBLK(modo))
        return Tipo::Dispositivo;
    if (S_ISSOCK(modo))
        return Tipo::Socket;
    return Tipo::Altro;
}
#endif

} // namespace

// Mancante covers every failed stat, not just an absent file: a folder that can't be searched or a
// loop of links ends here too. MotivoNonLeggibile and ApriInLettura therefore look further before
// reporting it.
Tipo TipoFile(const QString& percorso)
{
    if (percorso.isEmpty())
        return Tipo::Mancante;
#if defined(Q_OS_UNIX)
    struct stat st;
    if (::stat(QFile::encodeName(percorso).constData(), &st) != 0)
        return Tipo::Mancante;
    return DaModo(st.st_mode);
#else
    const QFileInfo info(percorso);
    if (!info.exists())
        return Tipo::Mancante;
    if (info.isDir())
        return Tipo::Cartella;
    return info.isFile() ? Tipo::Regolare : Tipo::Altro;
#endif
}

// MotivoNonScrivibile cuts the opening "il percorso indica " off these texts to build a longer
// sentence, so rewording them means changing the prefix there as well.
QString Motivo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Regolare: return QString();
    case Tipo::Mancante: return QStringLiteral("il file non esiste");
    case Tipo::Cartella: return QStringLiteral("il percorso indica una cartella, non un file");
    case Tipo::Coda:
        return QStringLiteral("il percorso indica una coda di comunicazione tra programmi (FIFO), non un file");
    case Tipo::Dispositivo: return QStringLiteral("il percorso indica un dispositivo, non un file");
    case Tipo::Socket: return QStringLiteral("il percorso indica un socket, non un file");
    case Tipo::Altro: break;
    }
    return QStringLiteral("il percorso non indica un file ordinario");
}

// Permissions are not looked at: a regular file the user may not read still gives an empty reason.
QString MotivoNonLeggibile(const QString& percorso)
{
    const Tipo tipo = TipoFile(percorso);
    if (tipo == Tipo::Mancante)
        if (const QString causa = MotivoIrrisolvibile(percorso); !causa.isEmpty())
            return causa;
    return Motivo(tipo);
}

QString MotivoIrrisolvibile(const QString& percorso)
{
    if (percorso.isEmpty())
        return QString();
#if defined(Q_OS_UNIX)
    const QByteArray nome = QFile::encodeName(percorso);
    struct stat st;
    if (::stat(nome.constData(), &st) == 0)
        return QString();
    // Saved at once, because the lstat below may overwrite errno.
    const int errore = errno;
    if (errore == ELOOP)
        return QStringLiteral("il percorso non può essere risolto: i suoi collegamenti simbolici rimandano l'uno "
                              "all'altro senza fine");
    if (errore == ENAMETOOLONG)
        return QStringLiteral("il percorso non può essere risolto: è troppo lungo");
    struct stat collegamento;
    // ENOENT alone may mean a plain missing file. When lstat still finds a link under that name,
    // it is the link's target that is gone, and the message names it.
    if (errore == ENOENT && ::lstat(nome.constData(), &collegamento) == 0 && S_ISLNK(collegamento.st_mode))
        return QStringLiteral("il percorso è un collegamento simbolico a \"%1\", che non esiste")
            .arg(QFileInfo(percorso).symLinkTarget());
#endif
    return QString();
}

QString MotivoNonScrivibile(const QString& percorso)
{
    if (percorso.isEmpty())
        return QString();
#if defined(Q_OS_UNIX)
    const QByteArray nome = QFile::encodeName(percorso);
    struct stat st;
    // Nothing there (a link to nothing included): the writer makes the file.
    if (::stat(nome.constData(), &st) != 0)
        return QString();
    const Tipo tipo = DaModo(st.st_mode);
    if (tipo == Tipo::Regolare)
        return QString();
    const QString causa = Motivo(tipo);
    struct stat collegamento;
    if (::lstat(nome.constData(), &collegamento) != 0 || !S_ISLNK(collegamento.st_mode))
        return causa;
    // Where the link leads: "... a \"/dev/zero\", che è un dispositivo, non un file".
    const QString destinazione = QFileInfo(percorso).canonicalFilePath();
    const QString inizio = QStringLiteral("il percorso indica ");
    // Altro's text starts "il percorso non indica", so it fails this test and is returned whole.
    if (destinazione.isEmpty() || !causa.startsWith(inizio))
        return causa;
    return QStringLiteral("il percorso è un collegamento simbolico a \"%1\", che è ").arg(destinazione)
           + causa.mid(inizio.size());
#else
    const Tipo tipo = TipoFile(percorso);
    return tipo == Tipo::Mancante ? QString() : Motivo(tipo);
#endif
}

// Checking the path first and opening it afterwards would let the file be swapped in between; here
// the kind comes from the descriptor that is then handed to QFile. False with *tipo at Regolare
// means the kind was not the obstacle. `tipo` may be null.
bool ApriInLettura(QFile& file, Tipo* tipo)
{
    Tipo trovato = Tipo::Regolare;
    const auto fine = [&](bool esito) {
        if (tipo)
            *tipo = trovato;
        return esito;
    };
#if defined(Q_OS_UNIX)
    const QByteArray nome = QFile::encodeName(file.fileName());
    // Non-blocking, so that opening a FIFO returns at once; the kind is then
    // read from the open descriptor.
    const int fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int errore = errno;
        if (errore == ENXIO) {          // a socket, or a device without its driver
            trovato = TipoFile(file.fileName());
            // The open has just failed with ENXIO, so a later stat answering regular or missing
            // would hide that; Altro keeps the refusal about the kind.
            if (trovato == Tipo::Regolare || trovato == Tipo::Mancante)
                trovato = Tipo::Altro;
            return fine(false);
        }
        // Missing, or not readable (the caller asks QFileInfo which): never
        // opened again here, where a FIFO put in its place would block.
        trovato = errore == ENOENT || errore == ENOTDIR ? Tipo::Mancante : TipoFile(file.fileName());
        // With EACCES on a parent folder, stat fails too and TipoFile says Mancante. Regolare is
        // reported instead, so that the caller looks for a permission problem rather than an
        // absent file.
        if (trovato == Tipo::Mancante && errore != ENOENT && errore != ENOTDIR)
            trovato = Tipo::Regolare;
        return fine(false);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        trovato = Tipo::Altro;
        return fine(false);
    }
    trovato = DaModo(st.st_mode);
    if (trovato != Tipo::Regolare) {
        ::close(fd);
        return fine(false);
    }
    // O_NONBLOCK served just for the open; the other status flags are kept.
    const int flag = ::fcntl(fd, F_GETFL);
    if (flag >= 0)
        ::fcntl(fd, F_SETFL, flag & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fine(false);
    }
    return fine(true);
#else
    trovato = TipoFile(file.fileName());
    if (trovato == Tipo::Cartella || trovato == Tipo::Altro)
        return fine(false);
    if (trovato == Tipo::Mancante)
        trovato = Tipo::Regolare;   // QFile tells the cause
    return fine(file.open(QIODevice::ReadOnly));
#endif
}

namespace {

// Gives a comparable path even for a file not yet there, when canonicalFilePath is empty: a
// dangling link yields its target, any other name its folder resolved plus the name. If /a links
// to /b, a missing /a/x.xml becomes /b/x.xml.
QString PercorsoRisolto(const QString& percorso)
{
    const QFileInfo info(percorso);
    const QString canonico = info.canonicalFilePath();
    if (!canonico.isEmpty())
        return canonico;
    // A link to a file that is not there yet resolves to its target.
    if (info.isSymLink())
        return QFileInfo(info.symLinkTarget()).absoluteFilePath();
    const QString cartella = QFileInfo(info.absolutePath()).canonicalFilePath();
    return cartella.isEmpty() ? info.absoluteFilePath() : cartella + QLatin1Char('/') + info.fileName();
}

} // namespace

bool StessoFile(const QString& primo, const QString& secondo)
{
    if (primo.isEmpty() || secondo.isEmpty())
        return false;
    if (PercorsoRisolto(primo) == PercorsoRisolto(secondo))
        return true;
#if defined(Q_OS_UNIX)
    struct stat a;
    struct stat b;
    // Two hard links have different resolved paths but share device and inode. Both numbers are
    // needed, as inodes repeat across file systems.
    if (::stat(QFile::encodeName(primo).constData(), &a) == 0 && ::stat(QFile::encodeName(secondo).constData(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
#endif
    return false;
}

} // namespace mFileRegolare
