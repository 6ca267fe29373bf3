// Word 97-2003 files are made from our RTF by the office suite, run headless
// with a private profile (a user's open office session is not disturbed and
// does not lock the conversion) and a time limit.

#include "reports/ui/richdoc/formati_esterni.h"
#include "xml/file_atomico.h"
#include "xml/file_regolare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace brx::report {

// Looks along the PATH for soffice first and libreoffice second. An empty result makes
// ConvertiInDoc report that the suite is not installed.
QString TrovaConvertitoreDoc()
{
    for (const QString& nome : {QStringLiteral("soffice"), QStringLiteral("libreoffice")}) {
        const QString p = QStandardPaths::findExecutable(nome);
        if (!p.isEmpty())
            return p;
    }
    return {};
}

// The RTF is written into a temporary folder, converted there and read back, and only then written
// to destinazione: a run that fails or takes too long leaves the target file as it was. On false,
// errore holds a full sentence that names the target; on true it is untouched.
bool ConvertiInDoc(const QByteArray& rtf, const QString& destinazione, const QString& programma, int secondi,
                   QString& errore)
{
    const QString titolo = QStringLiteral("Impossibile creare il documento Word 97-2003 \"%1\": ")
                               .arg(QFileInfo(destinazione).fileName());
    // A device, a FIFO, a socket or a folder at the target is told before
    // the conversion, not after it.
    if (const QString motivo = mFileRegolare::MotivoNonScrivibile(destinazione); !motivo.isEmpty()) {
        errore = titolo + motivo + QStringLiteral(".");
        return false;
    }
    if (programma.isEmpty() || !QFileInfo(programma).isExecutable()) {
        errore = titolo
                 + QStringLiteral("LibreOffice non è installato su questo computer. "
                                  "Esportare il documento in formato PDF o RTF.");
        return false;
    }
    // Holds the source, the profile and the output; its destructor removes the folder on each way
    // out of the function.
    QTemporaryDir lavoro;
    if (!lavoro.isValid()) {
        errore = titolo + QStringLiteral("cartella temporanea non disponibile.");
        return false;
    }
    const QString sorgente = lavoro.filePath(QStringLiteral("documento.rtf"));
    if (QString causa; !mFileAtomico::Scrivi(sorgente, rtf, &causa)) {
        errore = titolo + QStringLiteral("impossibile scrivere il file temporaneo (%1).").arg(causa);
        return false;
    }
    const QString uscita = lavoro.filePath(QStringLiteral("uscita"));
    QDir().mkpath(uscita);
    const QStringList argomenti{
        QStringLiteral("-env:UserInstallation=")
            + QUrl::fromLocalFile(lavoro.filePath(QStringLiteral("profilo"))).toString(),
        QStringLiteral("--headless"),   QStringLiteral("--norestore"),   QStringLiteral("--nologo"),
        QStringLiteral("--nodefault"),  QStringLiteral("--nolockcheck"), QStringLiteral("--convert-to"),
        QStringLiteral("doc:MS Word 97"), QStringLiteral("--outdir"),    uscita,
        sorgente};
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programma, argomenti);
    if (!p.waitForStarted(10000)) {
        errore = titolo + QStringLiteral("il programma di conversione non si avvia.");
        return false;
    }
    // A limit of 0 or less counts as one second. A converter still running is killed and given up
    // to five seconds to end before the folder it works in is removed.
    if (!p.waitForFinished(std::max(1, secondi) * 1000)) {
        p.kill();
        p.waitForFinished(5000);
        errore = titolo + QStringLiteral("la conversione non è terminata entro %1 secondi.").arg(secondi);
        return false;
    }
    // The converter names its output after the source, so documento.rtf becomes documento.doc.
    const QString prodotto = QDir(uscita).filePath(QStringLiteral("documento.doc"));
    QFile f(prodotto);
    // An exit code of 0 is not enough: the output must also exist, open and hold at least one
    // byte. An empty file would otherwise replace the user's document.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !f.open(QIODevice::ReadOnly)
        || f.size() == 0) {
        errore = titolo + QStringLiteral("la conversione non è riuscita.");
        return false;
    }
    const QByteArray doc = f.readAll();
    if (QString causa; !mFileAtomico::Scrivi(destinazione, doc, &causa)) {
        errore = titolo + causa + QStringLiteral(". Il file precedente non è stato modificato.");
        return false;
    }
    return true;
}

} // namespace brx::report
