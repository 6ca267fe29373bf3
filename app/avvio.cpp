#include "app/avvio.h"
#include <QTranslator>
#include <QLibraryInfo>
#include <QCoreApplication>

#include "app/cartelle.h"
#include "app/contesto_applicazione.h"
#include "app/copia_completa.h"
#include "app/controllo_archivi.h"
#include "app/liste_opzioni.h"
#include "app/simboli_locale.h"
#include "xml/file_atomico.h"
#include "xml/file_regolare.h"
#include "xml/xml_node.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <iterator>
#include <mutex>

namespace {

QString Nativo(const QString& percorso)
{
    return QDir::toNativeSeparators(percorso);
}

// What an installed data file holds and what the program cannot do
// without it, in the words of the start-up note.
struct DatoInstallato
{
    const char16_t* file;
    const char16_t* nome;
    const char16_t* effetto;
};

constexpr DatoInstallato DatiInstallati[] = {
    {u"brx4700.tabe", u"tabelle del programma",
     u"dati climatici dei comuni e prospetti delle norme non disponibili, il calcolo non può essere eseguito"},
    {u"verifiche.xml", u"tabelle dei limiti di legge",
     u"le verifiche di legge e la classe energetica non possono essere determinate"},
    {u"Materiali.xml", u"archivio materiali", u"i componenti definiti per strati non possono essere calcolati"},
    {u"Categorie.xml", u"categorie dei materiali", u"i materiali dell'archivio non sono suddivisi per categoria"},
    {u"RetinoMateriali.xml", u"retini dei materiali", u"gli strati dei componenti sono disegnati senza retino"},
    {u"xml_campi_progetto.xml", u"catalogo dei campi di stampa",
     u"i campi unione dei documenti di stampa non sono disponibili"},
    {u"campi_sicee.xml", u"campi dell'esportazione SICEE",
     u"l'esportazione XML per la procedura della Regione Piemonte non è disponibile"},
};

const DatoInstallato* DatoDelFile(const QString& percorso)
{
    const QString nome = QFileInfo(percorso).fileName();
    for (const DatoInstallato& d : DatiInstallati)
        if (nome == QString::fromUtf16(d.file))
            return &d;
    return nullptr;
}

// The installed files not found, gathered so that the start-up says it once.
struct Mancanti
{
    QStringList percorsi;
};

// The installed data are read only and the same for every context of the
// process (the program's one, the tests' many): each file is parsed once,
// and every context takes its own copy, so that an edit through one context
// reaches neither the others nor the file's next reader. A file whose bytes
// are no longer those parsed (a test's own data folder written anew) is
// parsed again. User archives never come here.
struct TabellaLetta
{
    QByteArray byte;
    XmlNode documento;
};

std::mutex tabelleMutex;
int tabelleAnalizzate = 0;

QHash<QString, TabellaLetta>& TabelleLette()
{
    static auto* tabelle = new QHash<QString, TabellaLetta>;
    return *tabelle;
}

EsitoCaricamento CaricaUnaVolta(const XmlNode& documento, const QString& percorso)
{
    if (percorso.isEmpty() || !QFileInfo::exists(percorso))
        return EsitoCaricamento::Mancante;
    // Tables are a few megabytes: what cannot be opened, or is far larger,
    // is left to the read that says why it refuses it.
    constexpr qint64 kTabellaMassima = qint64(64) << 20;
    QFile file(percorso);
    if (!mFileRegolare::ApriInLettura(file) || file.size() > kTabellaMassima)
        return mGlobal::CaricaDocumento(documento, percorso);
    const QByteArray byte = file.readAll();
    file.close();
    const std::lock_guard<std::mutex> blocco(tabelleMutex);
    auto letta = TabelleLette().constFind(percorso);
    if (letta == TabelleLette().constEnd() || letta->byte != byte) {
        const XmlNode nuovo = XmlNode::NuovoDocumento();
        ++tabelleAnalizzate;
        if (!nuovo.CaricaDaByte(byte))
            return EsitoCaricamento::NonLeggibile;
        letta = TabelleLette().insert(percorso, {byte, nuovo});
    }
    documento.CopiaDa(letta->documento);
    return EsitoCaricamento::Caricato;
}

// An installed database or base archive. A missing one is a data set not
// installed yet: the program starts without it and the user is told, once,
// what that disables. One that exists but cannot be read is damaged: that
// one is an error of its own.
void CaricaInstallato(ContestoApplicazione& contesto, const XmlNode& documento, const QString& percorso,
                      Mancanti& mancanti)
{
    switch (CaricaUnaVolta(documento, percorso)) {
    case EsitoCaricamento::Caricato:
        return;
    case EsitoCaricamento::Mancante:
        mancanti.percorsi.append(percorso);
        return;
    case EsitoCaricamento::NonLeggibile: {
        const DatoInstallato* dato = DatoDelFile(percorso);
        const QString nome = dato ? QString::fromUtf16(dato->nome) : QFileInfo(percorso).fileName();
        contesto.Messaggi().Messaggio(
            QStringLiteral("Dati del programma danneggiati: %1 (file \"%2\") non leggibili e non caricati; "
                           "reinstallare il programma.")
                .arg(nome, Nativo(percorso)),
            TipoMessaggio::Errore);
        return;
    }
    }
}

// One information line for all the installed files not found; the paths go
// to the log, where whoever installs the program looks for them.
void SegnalaMancanti(ContestoApplicazione& contesto, const Mancanti& mancanti)
{
    if (mancanti.percorsi.isEmpty())
        return;
    // In the order of the table above: what the calculation needs first.
    QStringList percorsi = mancanti.percorsi;
    const auto posizione = [](const QString& percorso) {
        const DatoInstallato* dato = DatoDelFile(percorso);
        return dato ? dato - std::begin(DatiInstallati) : static_cast<std::ptrdiff_t>(std::size(DatiInstallati));
    };
    std::stable_sort(percorsi.begin(), percorsi.end(),
                     [&](const QString& a, const QString& b) { return posizione(a) < posizione(b); });
    QStringList voci;
    for (const QString& percorso : percorsi) {
        qInfo("Dati del programma non installati: %s", qUtf8Printable(Nativo(percorso)));
        const DatoInstallato* dato = DatoDelFile(percorso);
        voci.append(dato ? QStringLiteral("%1 (%2)").arg(QString::fromUtf16(dato->nome), QString::fromUtf16(dato->effetto))
                         : QFileInfo(percorso).fileName());
    }
    contesto.Messaggi().Messaggio(
        QStringLiteral("Dati del programma non ancora installati: %1.").arg(voci.join(QStringLiteral("; "))),
        TipoMessaggio::Informazione);
}

// The loaders called one by one report their own missing files; the whole
// start-up gathers those of all of them into its one line. One thread.
Mancanti* raccoltaAperta = nullptr;

class RaccoltaMancanti
{
public:
    explicit RaccoltaMancanti(ContestoApplicazione& contesto)
        : contesto_(contesto)
        , propria_(raccoltaAperta == nullptr)
    {
        if (propria_)
            raccoltaAperta = &mancanti_;
    }
    ~RaccoltaMancanti()
    {
        if (!propria_)
            return;
        raccoltaAperta = nullptr;
        SegnalaMancanti(contesto_, mancanti_);
    }
    RaccoltaMancanti(const RaccoltaMancanti&) = delete;
    RaccoltaMancanti& operator=(const RaccoltaMancanti&) = delete;
    Mancanti& Elenco() { return *raccoltaAperta; }

private:
    ContestoApplicazione& contesto_;
    Mancanti mancanti_;
    bool propria_;
};

// The fixed option lists are built on first use; building them all here
// keeps the first page from paying for it.
void PreparaListe()
{
    for (const auto& lista : mListe::ListeFisse())
        (void)lista.Lista();
}

void EliminaModelli(const ContestoApplicazione& contesto, std::initializer_list<const char16_t*> nomi)
{
    if (contesto.CartellaModelli.isEmpty())
        return;
    const QDir modelli(contesto.CartellaModelli);
    for (const char16_t* nome : nomi) {
        const QString percorso = modelli.filePath(QString::fromUtf16(nome));
        if (QFileInfo(percorso).isFile())
            QFile::remove(percorso); // a model that cannot go simply stays
    }
}

} // namespace

namespace mStart {

QString MessaggioLocaleNonValido()
{
    return QStringLiteral("Nel sistema in uso, il medesimo simbolo è associato sia al separatore "
                          "delle migliaia sia al separatore decimale.")
           + QStringLiteral("\n\n")
           + QStringLiteral("Questo potrebbe portare ad errori importanti nella valutazione dei "
                            "numeri. Verrà pertanto inibito il funzionamento di questo software.")
           + QStringLiteral("\n\n")
           + QStringLiteral("Modificare le impostazioni in 'Pannello di Controllo'.");
}

RisultatoAvvio Avvia(ContestoApplicazione& contesto, const OpzioniAvvio& opzioni)
{
    RisultatoAvvio risultato;

    ImpostaCartelleDati(contesto, opzioni.CartellaDati.isEmpty() ? LeggiCartellaDati()
                                                                 : opzioni.CartellaDati);
    contesto.VersioneProgramma = QStringLiteral("1.35") + QStringLiteral(" PRO");
    ImpostaCartelleUtente(contesto, opzioni.CartellaDocumenti.isEmpty() ? CartellaDocumenti()
                                                                        : opzioni.CartellaDocumenti);

    // No number typed in such a locale could be read back: refuse before
    // anything is loaded.
    const SimboliNumerici simboli = SimboliLocale::Correnti();
    if (SimboliLocale::Coincidenti(simboli)) {
        risultato.MessaggioRifiuto = MessaggioLocaleNonValido();
        return risultato;
    }
    contesto.SeparatoreDecimale = simboli.decimale.isNull() ? QStringLiteral(" ")
                                                            : QString(simboli.decimale);

    {
        RaccoltaMancanti mancanti(contesto);
        mGlobal::CaricaDatabase(contesto, opzioni.Agganci);
        ModuloB::CaricaListeAvvio(contesto);
        ModuloC::CaricaArchivi(contesto, opzioni.Agganci);
    }
    mVersioni::PulisciModelli(contesto);

    risultato.Avviato = true;
    return risultato;
}

void ScriviImpostazioniUscita(ContestoApplicazione& contesto)
{
    contesto.ScriviImpostazione(QStringLiteral("TablesPath"), contesto.CartellaTabelleUtente);
    contesto.ScriviImpostazione(QStringLiteral("ProjectsPath"), contesto.CartellaProgetti);
    contesto.ScriviImpostazione(QStringLiteral("Version"),
                                QString::fromLatin1(ContestoApplicazione::Versione));
}

} // namespace mStart

namespace mGlobal {

int TabelleInstallateAnalizzate()
{
    const std::lock_guard<std::mutex> blocco(tabelleMutex);
    return tabelleAnalizzate;
}

EsitoCaricamento CaricaDocumento(const XmlNode& documento, const QString& percorso)
{
    const QFileInfo file(percorso);
    if (percorso.isEmpty() || !file.exists())
        return EsitoCaricamento::Mancante;
    if (!documento.LoadXmlFile(percorso))
        return EsitoCaricamento::NonLeggibile;
    return EsitoCaricamento::Caricato;
}

void CaricaDatabase(ContestoApplicazione& contesto, const AgganciAvvio& agganci)
{
    const QDir db(contesto.CartellaDb);
    RaccoltaMancanti mancanti(contesto);
    // The largest table, which no page of the start reads: read when first
    // needed. Missing, it is told with the others now; damaged, when read.
    const QString tabelle = db.filePath(QStringLiteral("brx4700.tabe"));
    if (!QFileInfo::exists(tabelle))
        mancanti.Elenco().percorsi.append(tabelle);
    else
        contesto.DocTabelle.Rinvia([&contesto, tabelle](const XmlNode& documento) {
            Mancanti altrove;
            CaricaInstallato(contesto, documento, tabelle, altrove);
        });
    CaricaInstallato(contesto, contesto.DocVerifiche, db.filePath(QStringLiteral("verifiche.xml")), mancanti.Elenco());
    CaricaInstallato(contesto, contesto.DocCampiSicee, db.filePath(QStringLiteral("campi_sicee.xml")),
                     mancanti.Elenco());
    PreparaListe();
    if (agganci.CaricaDestinazioniUsoEPacs)
        agganci.CaricaDestinazioniUsoEPacs(contesto);
}

} // namespace mGlobal

namespace ModuloB {

void CaricaListeAvvio(ContestoApplicazione& contesto)
{
    // The generator pages' roles (heating, hot water only) are fixed by the
    // window layer when it creates the two pages.
    RaccoltaMancanti mancanti(contesto);
    CaricaInstallato(contesto, contesto.DocCampiProgetto,
                     QDir(contesto.CartellaDb).filePath(QStringLiteral("xml_campi_progetto.xml")), mancanti.Elenco());
    contesto.NomeFileBlocchiTesto = QStringLiteral("Blocchi_Testo.xml");
    if (QFileInfo::exists(contesto.PercorsoArchivio(ArchivioUtente::Opzioni)))
        ModuloC::CaricaArchivioUtente(contesto, ArchivioUtente::Opzioni);
}

} // namespace ModuloB

namespace ModuloC {

namespace {

QString CausaArchivioNonLeggibile(const QString& percorso, const EsitoCaricamentoXml& lettura)
{
    return QStringLiteral("Archivio dell'utente non leggibile: \"%1\" non è stato caricato perché %2. Il file "
                          "non verrà sovrascritto: le modifiche a questo archivio non potranno essere "
                          "salvate finché il file non sarà corretto o rimosso.")
        .arg(Nativo(percorso), CausaCaricamento(lettura));
}

// The key of the pane's row that says an archive was not read.
QString ChiaveRifiuto(const QString& percorso)
{
    return QStringLiteral("archivio non leggibile:") + percorso;
}

} // namespace

// A user archive: a missing one is normal (first start); one that exists but
// cannot be read, or that is a file of another kind, is flagged so that it is
// never written back over the file. What the load mended or found wrong
// inside is told, naming the file, as for a project.
void CaricaArchivioUtente(ContestoApplicazione& contesto, ArchivioUtente archivio)
{
    const QString percorso = contesto.PercorsoArchivio(archivio);
    const XmlNode& documento = contesto.DocumentoArchivio(archivio);
    const QString radice = documento.GetTag();
    const QFileInfo file(percorso);
    // This reading says what is true now: a refusal of an earlier one goes.
    contesto.Messaggi().RitiraChiave(ChiaveRifiuto(percorso));
    EsitoCaricamento esito = EsitoCaricamento::Mancante;
    EsitoCaricamentoXml lettura;
    // A dangling link is something there too: never written over.
    if (!percorso.isEmpty() && (file.exists() || file.isSymLink()))
        esito = documento.LoadXmlFile(percorso, &lettura) ? EsitoCaricamento::Caricato
                                                          : EsitoCaricamento::NonLeggibile;
    if (esito == EsitoCaricamento::NonLeggibile) {
        const QString causa = CausaArchivioNonLeggibile(percorso, lettura);
        // A save killed while it rewrote the archive left it torn, and its
        // whole content beside it: offered, and put back into the file.
        const bool guasto = lettura.errore != EsitoCaricamentoXml::Errore::FileMancante
                            && lettura.errore != EsitoCaricamentoXml::Errore::PermessoNegato
                            && lettura.errore != EsitoCaricamentoXml::Errore::NonFileRegolare
                            && lettura.errore != EsitoCaricamentoXml::Errore::MemoriaInsufficiente
                            && !mFileAtomico::CopiaDaRecuperare(percorso).isEmpty();
        // Accepted, nothing is refused; declined or no window to ask, why and where the copy is.
        QString rifiuto = guasto ? QString() : causa;
        const QString letto =
            guasto ? mCopiaCompleta::RipristinaSeScelta(contesto, percorso, causa, QString(), &rifiuto) : QString();
        // Taken back once the archive is read (its copy taken when the window can ask).
        if (!rifiuto.isEmpty())
            contesto.Messaggi().MessaggioConChiave(ChiaveRifiuto(percorso), rifiuto, TipoMessaggio::Errore);
        lettura = EsitoCaricamentoXml();
        if (!letto.isEmpty() && documento.LoadXmlFile(letto, &lettura))
            esito = EsitoCaricamento::Caricato;
        else if (!letto.isEmpty())
            contesto.Messaggi().Messaggio(QStringLiteral("Archivio dell'utente non leggibile: \"%1\" non è stato "
                                                         "caricato perché %2.")
                                              .arg(Nativo(letto), CausaCaricamento(lettura)),
                                          TipoMessaggio::Errore);
    }
    contesto.SegnaArchivioNonCaricato(archivio, esito == EsitoCaricamento::NonLeggibile);
    if (esito == EsitoCaricamento::NonLeggibile)
        return;
    if (esito != EsitoCaricamento::Caricato)
        return;
    const mArchivi::EsitoControlloArchivio controllo = mArchivi::ControllaArchivio(archivio, documento);
    if (controllo.radiceEstranea) {
        const QString trovata = documento.GetTag();
        documento.Clear();
        documento.SetTag(radice);
        contesto.SegnaArchivioNonCaricato(archivio, true);
        contesto.Messaggi().Messaggio(
            mArchivi::MessaggioRadiceEstranea(percorso, trovata, mArchivi::RadiceArchivio(archivio)),
            TipoMessaggio::Errore);
        return;
    }
    QStringList problemi;
    for (const QString& avviso : std::as_const(lettura.avvisi)) {
        QString a = avviso.trimmed();
        if (a.endsWith(u'.'))
            a.chop(1);
        if (!a.isEmpty())
            a[0] = a[0].toLower();
        problemi << a;
    }
    problemi << controllo.problemi;
    if (!problemi.isEmpty())
        contesto.Messaggi().Messaggio(mArchivi::MessaggioProblemi(percorso, problemi), TipoMessaggio::Avviso);
}

QList<ArchivioUtente> OffriCopieArchivi(ContestoApplicazione& contesto)
{
    QList<ArchivioUtente> ripresi;
    if (!contesto.Dialoghi)
        return ripresi;
    for (const ArchivioUtente archivio :
         {ArchivioUtente::Strutture, ArchivioUtente::MaterialiUtente, ArchivioUtente::Opzioni}) {
        const QString percorso = contesto.PercorsoArchivio(archivio);
        if (mFileAtomico::CopiaDaRecuperare(percorso).isEmpty())
            continue;
        QString letto;
        if (!contesto.ArchivioNonCaricato(archivio)) {
            // Read whole, while a save killed before it touched the file left
            // its newer content beside it: offered as the project's open does.
            letto = mCopiaCompleta::RipristinaSePiuRecente(contesto, percorso);
        } else {
            const XmlNode prova = XmlNode::NuovoDocumento(contesto.DocumentoArchivio(archivio).GetTag());
            EsitoCaricamentoXml lettura;
            if (prova.LoadXmlFile(percorso, &lettura))
                continue; // put right meanwhile: read at the next start
            // Declined: the start-up's row already says why and where the copy is.
            QString rifiuto;
            letto = mCopiaCompleta::RipristinaSeScelta(contesto, percorso, CausaArchivioNonLeggibile(percorso, lettura),
                                                       QString(), &rifiuto);
        }
        if (letto != percorso)
            continue;
        CaricaArchivioUtente(contesto, archivio);
        if (contesto.ArchivioNonCaricato(archivio))
            continue;
        ripresi << archivio;
        contesto.Messaggi().Messaggio(
            QStringLiteral("L'archivio dell'utente \"%1\" è stato riscritto con la copia completa del suo ultimo "
                           "salvataggio ed è stato caricato.")
                .arg(Nativo(percorso)),
            TipoMessaggio::Informazione);
    }
    return ripresi;
}

void CaricaArchivi(ContestoApplicazione& contesto, const AgganciAvvio& agganci)
{
    const QDir base(contesto.CartellaTabelleBase);
    {
        RaccoltaMancanti mancanti(contesto);
        CaricaInstallato(contesto, contesto.DocRetinoMateriali, base.filePath(QStringLiteral("RetinoMateriali.xml")),
                         mancanti.Elenco());
        CaricaInstallato(contesto, contesto.DocCategorie, base.filePath(QStringLiteral("Categorie.xml")),
                         mancanti.Elenco());
        CaricaInstallato(contesto, contesto.DocMateriali, base.filePath(QStringLiteral("Materiali.xml")),
                         mancanti.Elenco());
    }
    // DocVerifiche was loaded with the databases; loading it a second time
    // would only repeat its messages.

    const auto avanzamento = [&](ArchivioUtente archivio, const QString& testo) {
        if (agganci.Avanzamento && QFileInfo::exists(contesto.PercorsoArchivio(archivio)))
            agganci.Avanzamento(testo);
    };
    contesto.DocArchivioStrutture.SetTag(QStringLiteral("Strutture"));
    avanzamento(ArchivioUtente::Strutture, QStringLiteral("Caricamento dell'archivio dei componenti dell'utente..."));
    CaricaArchivioUtente(contesto, ArchivioUtente::Strutture);
    contesto.DocMaterialiUtente.SetTag(QStringLiteral("Materiali_Utente"));
    avanzamento(ArchivioUtente::MaterialiUtente,
                QStringLiteral("Caricamento dell'archivio dei materiali dell'utente..."));
    CaricaArchivioUtente(contesto, ArchivioUtente::MaterialiUtente);

    if (agganci.AggiornaArchivioStrutture
        && !contesto.ArchivioNonCaricato(ArchivioUtente::Strutture))
        agganci.AggiornaArchivioStrutture(contesto);
    // The two components-editor instances (archive, project) and the
    // thermal-bridge and plant lists need nothing more here: the editors get
    // their role from the window layer, the lists are built on first use.
}

} // namespace ModuloC

namespace mVersioni {

void PulisciModelli(ContestoApplicazione& contesto)
{
    // Compared as text, as the setting has always been: "1.4" counts as newer
    // than "1.35", and an empty value (first start) as older than anything.
    const QString versione = contesto.LeggiImpostazione(QStringLiteral("Version"));
    if (QString::compare(versione, QStringLiteral("1.35")) >= 0)
        return;
    if (QString::compare(versione, QStringLiteral("1.19")) <= 0)
        EliminaModelliFino119(contesto);
    if (QString::compare(versione, QStringLiteral("1.23")) <= 0)
        EliminaModelliFino123(contesto);
}

void EliminaModelliFino119(ContestoApplicazione& contesto)
{
    EliminaModelli(contesto, {u"Relazione_L10_91.txw", u"Ace_DM59_09.txw", u"Aqe_DM59_09.txw"});
}

void EliminaModelliFino123(ContestoApplicazione& contesto)
{
    EliminaModelli(contesto, {u"Aqe_DPR59_09.txw", u"Ace_DPR59_09.txw",
                              u"Ace_DPR59_09 (con legenda).txw", u"Aqe_DPR59_09 (con legenda).txw",
                              u"Indicatori di prestazione energetica di impianto.txw"});
}

} // namespace mVersioni

bool mGlobal::InstallaTraduzioneQt(QCoreApplication& applicazione, const QString& nome)
{
    auto* traduttore = new QTranslator(&applicazione);
    if (!traduttore->load(nome, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduttore;
        return false;
    }
    QCoreApplication::installTranslator(traduttore);
    return true;
}
