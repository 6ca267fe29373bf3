#include "xml/file_atomico.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <sys/stat.h>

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

} // namespace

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
    if (file.fileName().isEmpty())
        return fallito(QStringLiteral("nome del file mancante"));
    const QFileInfo destinazione(file.fileName());
    if (destinazione.isDir())
        return fallito(QString::fromUtf16(u"esiste già una cartella con questo nome"));
    const bool nuovo = !destinazione.exists();
    if (!file.open(QIODevice::WriteOnly))
        return fallito(CausaErrore(file));
    QString causa = ScriviEScarica(file, scrivi);
    if (!causa.isEmpty())
        return fallito(causa);
    // A new file is the user's like any other: not readable by the owner alone.
    if (nuovo)
        file.setPermissions(PermessiNuovoFile());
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
