/*
 * Keeps a library of named text blocks in one XML file, with DocBlocchi of the application context
 * as the copy in memory. CaricaBlocchi fills that copy, so it comes before lookups and edits that
 * rely on what the file holds. An edit clones the copy, changes the clone, passes it to
 * SalvaXmlBlocchi and adopts it only on success. Loading and saving share one readability test, so
 * a file refused at load is also refused as a target for writing.
 */
#include "reports/blocchi_testo.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "reports/testo_documento.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace brx::report::mBlocchiTesto {

namespace {

const QString kId = QStringLiteral("id");
const QString kTesto = QStringLiteral("Testo");

QString Nativo(const ContestoApplicazione& contesto)
{
    return QDir::toNativeSeparators(PercorsoFile(contesto));
}

// The file on disk as a blocks document; false when it exists and cannot be
// read or holds something else.
bool FileLeggibile(const QString& percorso, XmlNode* letto = nullptr)
{
    // Loading goes into a fresh document, so the caller's node stays untouched when the file is
    // refused.
    XmlNode d = XmlNode::NuovoDocumento();
    if (!d.LoadXmlFile(percorso) || d.GetTag() != Radice)
        return false;
    if (letto)
        *letto = d;
    return true;
}

} // namespace

QString PercorsoFile(const ContestoApplicazione& contesto)
{
    return QDir(contesto.CartellaTabelleUtente).filePath(contesto.NomeFileBlocchiTesto);
}

QStringList CaricaBlocchi(ContestoApplicazione& contesto)
{
    QStringList nomi;
    const QString percorso = PercorsoFile(contesto);
    // Leaves before DocBlocchi is touched; SalvaBlocco names the root itself for this case.
    if (!QFileInfo::exists(percorso))
        return nomi;
    XmlNode letto;
    if (!FileLeggibile(percorso, &letto)) {
        contesto.DocBlocchi = XmlNode::NuovoDocumento(Radice);
        contesto.Messaggi().Messaggio(
            QStringLiteral("Il file dei blocchi di testo \"%1\" non è leggibile: i blocchi non sono elencati e il "
                           "file non verrà sovrascritto. Correggere o rimuovere il file.")
                .arg(Nativo(contesto)),
            TipoMessaggio::Errore);
        return nomi;
    }
    contesto.DocBlocchi = letto;
    for (XmlNode b = letto.GetChildWithTag(TagBlocco); b; b = b.NextSibling())
        nomi << b.GetAttributeValue(0);
    return nomi;
}

XmlNode TrovaBlocco(const XmlNode& documento, const QString& nome)
{
    for (XmlNode b = documento.FirstChild(); b; b = b.NextSibling())
        if (b.GetTag() == TagBlocco && b.GetAttrValue(kId) == nome)
            return b;
    return {};
}

bool LeggiBlocco(const XmlNode& documento, const QString& nome, QByteArray& contenuto)
{
    contenuto.clear();
    // A missing block and a missing text both end in an empty node here, so one test covers the
    // two.
    const XmlNode testo = TrovaBlocco(documento, nome).GetChildWithTag(kTesto);
    if (!testo)
        return false;
    if (!LeggiTestoNodo(testo, contenuto)) {
        // Drops whatever a failed unpacking may have left, so that false always comes with an
        // empty array.
        contenuto.clear();
        return false;
    }
    return true;
}

bool SalvaXmlBlocchi(ContestoApplicazione& contesto, const XmlNode& documento)
{
    const QString percorso = PercorsoFile(contesto);
    // A missing file passes, which lets the first save create it. The test stands ahead of mkpath
    // and SaveXml, so a refusal changes nothing on disk.
    if (QFileInfo::exists(percorso) && !FileLeggibile(percorso)) {
        contesto.Messaggi().Messaggio(
            QStringLiteral("I blocchi di testo non sono stati salvati: il file \"%1\" esiste ma non è leggibile "
                           "e sovrascriverlo ne cancellerebbe il contenuto. Correggere o rimuovere il file.")
                .arg(Nativo(contesto)),
            TipoMessaggio::Errore);
        return false;
    }
    QDir().mkpath(contesto.CartellaTabelleUtente);
    QString errore;
    if (!documento.SaveXml(percorso, &errore)) {
        contesto.Messaggi().Messaggio(
            QStringLiteral("Impossibile salvare il file dei blocchi di testo \"%1\" (%2). Il file precedente non "
                           "è stato modificato.")
                .arg(Nativo(contesto), errore),
            TipoMessaggio::Errore);
        return false;
    }
    return true;
}

bool SalvaXmlBlocchi(ContestoApplicazione& contesto)
{
    return SalvaXmlBlocchi(contesto, contesto.DocBlocchi);
}

EsitoNomeBlocco VerificaNomeBlocco(const XmlNode& documento, const QString& nome, bool nuovo,
                                   const QString& precedente)
{
    const QString pulito = nome.trimmed();
    if (pulito.isEmpty())
        return EsitoNomeBlocco::Vuoto;
    const XmlNode trovato = TrovaBlocco(documento, pulito);
    if (!trovato)
        return EsitoNomeBlocco::Valido;
    if (nuovo)
        return EsitoNomeBlocco::GiaUsato;
    // A taken name passes only if it leads to the same block as the old name. With blocks "Firma"
    // and "Note", changing "Note" to " Note " is valid, changing it to "Firma" is not.
    return trovato == TrovaBlocco(documento, precedente) ? EsitoNomeBlocco::Valido : EsitoNomeBlocco::GiaUsato;
}

QString MessaggioNomeBlocco(EsitoNomeBlocco esito)
{
    switch (esito) {
    case EsitoNomeBlocco::Vuoto: return QStringLiteral("Dato obbligatorio");
    case EsitoNomeBlocco::GiaUsato: return QStringLiteral("Esiste già un blocco con questo nome!");
    default: return {};
    }
}

QString DataElaborazione()
{
    const QDateTime adesso = QDateTime::currentDateTime();
    QString testo = QLocale().toString(adesso.date(), QLocale::ShortFormat);
    // Only midnight to the millisecond drops the time: half a second later the text ends in
    // 00:00:00.
    if (adesso.time() != QTime(0, 0))
        testo += QLatin1Char(' ') + QLocale().toString(adesso.time(), QStringLiteral("HH:mm:ss"));
    return testo;
}

bool SalvaBlocco(ContestoApplicazione& contesto, bool nuovo, const QString& precedente, const QString& nome,
                 TextControl& testo)
{
    // The change is made on a copy, taken over only once the file holds it:
    // a refused or failed write leaves memory and file as they were.
    XmlNode copia = contesto.DocBlocchi.Clone();
    // FileLeggibile accepts only a root tagged Radice, so a file created from an unnamed root
    // would be refused at the next load.
    if (!QFileInfo::exists(PercorsoFile(contesto)))
        copia.SetTag(Radice);
    QByteArray byte;
    testo.SaveToBytes(byte, FormatoTesto::Rtf);
    const QString pulito = nome.trimmed();
    if (nuovo) {
        const XmlNode b = copia.NewChild(TagBlocco);
        // The name goes in as the first attribute, because CaricaBlocchi reads it by position 0.
        b.AddAttribute(kId, pulito);
        b.NewChild(QStringLiteral("Data_Elaborazione"), DataElaborazione());
        ScriviTestoNodo(b.NewChild(kTesto), byte);
    } else if (const XmlNode b = TrovaBlocco(copia, precedente)) {
        b.UpdateAttribute(kId, pulito);
        if (const XmlNode t = b.GetChildWithTag(kTesto))
            ScriviTestoNodo(t, byte);
    }
    if (!SalvaXmlBlocchi(contesto, copia))
        return false;
    contesto.DocBlocchi = copia;
    return true;
}

bool EliminaBlocco(ContestoApplicazione& contesto, const QString& nome)
{
    // Same order as in SalvaBlocco: the block leaves the clone first, and DocBlocchi follows only
    // after the write.
    XmlNode copia = contesto.DocBlocchi.Clone();
    const XmlNode b = TrovaBlocco(copia, nome);
    if (!b)
        return false;
    b.RemoveFromTree();
    if (!SalvaXmlBlocchi(contesto, copia))
        return false;
    contesto.DocBlocchi = copia;
    return true;
}

} // namespace brx::report::mBlocchiTesto
