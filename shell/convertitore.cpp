#include "shell/convertitore.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace mConvertitore {

QString PercorsoConvertitore(const QString& cartellaProgramma)
{
    return QDir(cartellaProgramma).filePath(QStringLiteral("Selvaport"));
}

bool AvviaConvertitore(const QString& programma, const QString& percorsoProgetto)
{
    const QFileInfo file(programma);
    if (programma.isEmpty() || !file.isFile() || !file.isExecutable())
        return false;
    return QProcess::startDetached(file.absoluteFilePath(), {percorsoProgetto}, file.absolutePath());
}

} // namespace mConvertitore
