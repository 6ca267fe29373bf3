/*
 * Works out the folders the program uses and writes their paths into the context. The data folder
 * is found by trying candidates in a fixed order, the first valid one winning; the user folders
 * come from settings read through the context, so its settings store must exist before they are
 * set. Base paths pass through Pulito first, which lets sub-folder names be appended with a plain
 * "/". The temporary-file functions stand apart and do not use the context.
 */
#include "app/cartelle.h"

#include "app/contesto_applicazione.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// A link to a folder counts as a folder, because QFileInfo follows links; a path that names a file
// does not.
bool EsisteCartella(const QString& percorso)
{
    return !percorso.isEmpty() && QFileInfo(percorso).isDir();
}

// A data folder is recognised by its db sub-folder.
bool CartellaDatiValida(const QString& percorso)
{
    return EsisteCartella(percorso) && EsisteCartella(QDir(percorso).filePath(QStringLiteral("db")));
}

// Resolves ".." and drops doubled or trailing separators: "/opt/x/bin/../share/" becomes
// "/opt/x/share". Empty text stays empty, which the callers test to fall back on a default.
QString Pulito(const QString& percorso)
{
    return percorso.isEmpty() ? QString() : QDir::cleanPath(percorso);
}

} // namespace

namespace mStart {

QString LeggiCartellaDati()
{
    QString cartellaProgramma;
    // applicationDirPath needs an application object. Without one the two searches that start from
    // the program's folder are skipped.
    if (QCoreApplication::instance())
        cartellaProgramma = QCoreApplication::applicationDirPath();

    if (!cartellaProgramma.isEmpty()) {
        // The macro is joined to "../" by the compiler, so it must be defined as a string literal,
        // relative to the parent of the program's folder.
        const QString installata =
            QDir(cartellaProgramma).filePath(QStringLiteral("../" BRX_DATA_INSTALL_DIR));
        if (CartellaDatiValida(installata))
            return Pulito(installata);
    }
#ifdef BRX_DATA_SOURCE_DIR
    if (CartellaDatiValida(QStringLiteral(BRX_DATA_SOURCE_DIR)))
        return Pulito(QStringLiteral(BRX_DATA_SOURCE_DIR));
#endif
    // A build tree moved away from its sources: look for data/ upwards.
    if (!cartellaProgramma.isEmpty()) {
        QDir su(cartellaProgramma);
        // Tries the program's own folder, then at most five parents. From /a/b/c it checks
        // /a/b/c/data, /a/b/data, /a/data and /data, then cdUp fails at the root and ends the
        // loop.
        for (int livello = 0; livello < 6; ++livello) {
            const QString candidata = su.filePath(QStringLiteral("data"));
            if (CartellaDatiValida(candidata))
                return Pulito(candidata);
            if (!su.cdUp())
                break;
        }
    }
#ifdef BRX_DATA_INSTALL_PATH
    if (CartellaDatiValida(QStringLiteral(BRX_DATA_INSTALL_PATH)))
        return Pulito(QStringLiteral(BRX_DATA_INSTALL_PATH));
#endif
    // locate gives empty text when nothing matches, and the validity check then refuses it.
    const QString sistema = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                   QStringLiteral("brx4700"),
                                                   QStandardPaths::LocateDirectory);
    if (CartellaDatiValida(sistema))
        return Pulito(sistema);
    return QString();
}

QString CartellaDocumenti()
{
    // Qt may name a folder that does not exist yet; nothing is created here.
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return Pulito(documenti.isEmpty() ? QDir::homePath() : documenti);
}

void ImpostaCartelleDati(ContestoApplicazione& contesto, const QString& cartellaDati)
{
    contesto.CartellaDati = Pulito(cartellaDati);
    // Refers to the field just cleaned, not to the argument: "/x/data/" gives "/x/data/Prospetti",
    // without a double separator.
    const QString& base = contesto.CartellaDati;
    contesto.CartellaProspetti = base + QStringLiteral("/Prospetti");
    contesto.CartellaModelli = base + QStringLiteral("/Modelli");
    contesto.CartellaImmagini = base + QStringLiteral("/Immagini");
    contesto.CartellaTabelleBase = base + QStringLiteral("/Tabelle");
    contesto.CartellaDb = base + QStringLiteral("/db");
}

void ImpostaCartelleUtente(ContestoApplicazione& contesto, const QString& cartellaDocumenti)
{
    const QString documenti = Pulito(cartellaDocumenti);

    // An absent setting and an empty one both read as empty text, so both select the default.
    const QString tabelle = Pulito(contesto.LeggiImpostazione(QStringLiteral("TablesPath")));
    contesto.CartellaTabelleUtente =
        tabelle.isEmpty() ? documenti + QStringLiteral("/Vorlan/Brenso/Tabelle") : tabelle;
    contesto.CartellaModelliPersonalizzati =
        contesto.CartellaTabelleUtente + QStringLiteral("/Modelli_Personalizzati");
    // mkpath also succeeds when the folder is already there. Making this deepest folder makes the
    // user tables folder above it too. A failure only warns: the paths stay set.
    if (!QDir().mkpath(contesto.CartellaModelliPersonalizzati))
        contesto.Messaggi().Messaggio(
            QStringLiteral("Impossibile creare la cartella \"%1\": gli archivi dell'utente e i "
                           "modelli personalizzati non potranno essere salvati.")
                .arg(QDir::toNativeSeparators(contesto.CartellaModelliPersonalizzati)),
            TipoMessaggio::Avviso);

    const QString progetti = Pulito(contesto.LeggiImpostazione(QStringLiteral("ProjectsPath")));
    contesto.CartellaProgetti =
        progetti.isEmpty() ? documenti + QStringLiteral("/Vorlan/Brenso") : progetti;
}

} // namespace mStart

namespace TempFile {

QString CartellaTemporanea()
{
    QString cartella = QDir::tempPath();
    if (cartella.isEmpty())
        return cartella;   // the system reports none
    // A root such as "/" already ends with the separator and must not get a second one.
    if (!cartella.endsWith(u'/'))
        cartella += u'/';
    return cartella;
}

QString NomeFileTemporaneo()
{
    const QString cartella = CartellaTemporanea();
    if (cartella.isEmpty() || !QFileInfo(cartella).isDir())
        return QString();
    QTemporaryFile file(cartella + QStringLiteral("bxXXXXXX.tmp"));
    // Otherwise the file would be deleted when this object goes out of scope. It is left to the
    // caller to remove it.
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    // The X's are replaced by unique characters only when the file is opened, so the name is read
    // after open.
    const QString nome = QFileInfo(file.fileName()).absoluteFilePath();
    file.close();
    return nome;
}

} // namespace TempFile
