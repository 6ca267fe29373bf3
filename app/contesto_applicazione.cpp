/*
 * Holds the program's shared state and guards the writing of its settings and the user's archives.
 * Construction first judges whether the settings file can be used, then makes the store, then the
 * empty documents. The same judgement is repeated before later writes, and a refusal made at the
 * start holds for the whole session. Notices go through Messaggi(), which keeps them until a pane
 * is set and ImpostaSinkMessaggi hands them over. The tables document is the exception among the
 * documents: it can be loaded on first use, under a lock.
 */
#include "app/contesto_applicazione.h"
#include "app/impostazioni_utente.h"

#include "xml/file_atomico.h"
#include "xml/file_regolare.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace {

XmlNode NuovoDocumento(const QString& radice = QString())
{
    return radice.isEmpty() ? XmlNode::NuovoDocumento() : XmlNode::NuovoDocumento(radice);
}

// There is no default case, so a compiler can warn when a new archive is not handled here. The
// last return only serves a value outside the enumeration.
QString NomeFileArchivio(ArchivioUtente archivio)
{
    switch (archivio) {
    case ArchivioUtente::Strutture:
        return QStringLiteral("Strutture.xml");
    case ArchivioUtente::MaterialiUtente:
        return QStringLiteral("MaterialiUtente.xml");
    case ArchivioUtente::Opzioni:
        return QStringLiteral("Opzioni.xml");
    }
    return QString();
}

// The enumerators' numbers are positions in nonCaricati_, whose size is that of ArchiviUtente. A
// new archive must take the next number and be listed there.
std::size_t Indice(ArchivioUtente archivio)
{
    return static_cast<std::size_t>(archivio);
}

} // namespace

ContestoApplicazione::ContestoApplicazione(const QString& fileImpostazioni)
    : VersioneProgramma(QStringLiteral("1.35") + QStringLiteral(" PRO")),
      SeparatoreDecimale(QStringLiteral(".")),
      NomeFileBlocchiTesto(QStringLiteral("Blocchi_Testo.xml"))
{
    // The settings are read as soon as the store is made: a file there that
    // is no regular file (a FIFO would block the start for ever, a device
    // would be replaced by the first save) is left alone, and this session
    // keeps its settings in a folder of its own.
    QString cartellaUtente;
    // cartellaUtente stays empty when the caller names a file, and that keeps the shared maker's
    // file out of everything below.
    if (fileImpostazioni.isEmpty()) {
        cartellaUtente = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        fileImpostazioni_ = cartellaUtente + QStringLiteral("/Vorlan/BRX4700.conf");
    } else {
        fileImpostazioni_ = fileImpostazioni;
    }
    // Kept as a member because SalvaImpostazioni and the destructor also obey it: once set here,
    // it is not cleared.
    impostazioniRifiutate_ = MotivoImpostazioniNonUsabili();
    if (impostazioniRifiutate_.isEmpty() && !cartellaUtente.isEmpty()) {
        // The store reads the maker's file shared by its programs as well.
        const QString comune = cartellaUtente + QStringLiteral("/Vorlan.conf");
        // An unusable shared file rules out the settings even when the program's own file is good.
        // The path is switched to the shared one so that the messages name the file at fault.
        if (const QString motivo = mFileRegolare::MotivoNonScrivibile(comune); !motivo.isEmpty()) {
            fileImpostazioni_ = comune;
            impostazioniRifiutate_ = motivo;
        }
    }
    QString riserva;
    if (!impostazioniRifiutate_.isEmpty()) {
        // Kept in memory for this session only.
        impostazioni_ = std::make_unique<ImpostazioniUtente>(QString());
        // Can be posted this early because no pane is set yet: the notice waits in inAttesa_.
        Messaggi().Messaggio(QStringLiteral("Il file delle impostazioni del programma \"%1\" non è stato letto: "
                                            "%2. Il programma parte con le impostazioni predefinite, e quelle di "
                                            "questa sessione non saranno salvate.")
                                 .arg(QDir::toNativeSeparators(fileImpostazioni_), impostazioniRifiutate_),
                             TipoMessaggio::Avviso);
    } else {
        // The per-user file falls back on the maker's file shared by its
        // programs, read only.
        if (!cartellaUtente.isEmpty())
            riserva = cartellaUtente + QStringLiteral("/Vorlan.conf");
        impostazioni_ = std::make_unique<ImpostazioniUtente>(fileImpostazioni_, riserva);
        if (const QString avviso = impostazioni_->PrendiAvviso(); !avviso.isEmpty())
            Messaggi().Messaggio(avviso, TipoMessaggio::Avviso);
    }

    // Assigned as a ready document, so DocTabelle gives this empty one until a load is set with
    // Rinvia.
    DocTabelle = NuovoDocumento();
    DocVerifiche = NuovoDocumento();
    DocCampiSicee = NuovoDocumento();
    DocCampiProgetto = NuovoDocumento();
    DocOpzioni = NuovoDocumento();
    DocRetinoMateriali = NuovoDocumento();
    DocCategorie = NuovoDocumento();
    DocMateriali = NuovoDocumento();
    DocArchivioStrutture = NuovoDocumento(QStringLiteral("Strutture"));
    DocMaterialiUtente = NuovoDocumento(QStringLiteral("Materiali_Utente"));
    AzzeraDocumentiProgetto();
}

// The mutex is held through a pointer, whose constness does not reach the mutex itself, so the
// const methods can lock it.
DocumentoSuRichiesta::DocumentoSuRichiesta() : mutex_(std::make_unique<std::mutex>()) {}
DocumentoSuRichiesta::~DocumentoSuRichiesta() = default;

// The lock is held while loading, so a second thread waits and then finds the document filled.
// carica_ is emptied before the function runs, so a load that throws is not tried again. The
// function must not ask for this same object: the mutex is not recursive and the thread would wait
// for itself.
const XmlNode& DocumentoSuRichiesta::operator()() const
{
    const std::lock_guard<std::mutex> blocco(*mutex_);
    if (carica_)
        std::exchange(carica_, nullptr)(documento_);
    return documento_;
}

DocumentoSuRichiesta& DocumentoSuRichiesta::operator=(const XmlNode& documento)
{
    const std::lock_guard<std::mutex> blocco(*mutex_);
    documento_ = documento;
    // Drops a load still pending, which would otherwise write into the assigned document at the
    // first request.
    carica_ = nullptr;
    return *this;
}

// Only stores the function; a load already pending is replaced without having run. Called after a
// first read, it arms another load for the next request.
void DocumentoSuRichiesta::Rinvia(std::function<void(const XmlNode&)> carica)
{
    const std::lock_guard<std::mutex> blocco(*mutex_);
    carica_ = std::move(carica);
}

// True also for an object that was never given a load. While another thread is loading, this waits
// for it to finish.
bool DocumentoSuRichiesta::Pronto() const
{
    const std::lock_guard<std::mutex> blocco(*mutex_);
    return !carica_;
}

// Defined here, where ImpostazioniUtente is a complete type, as unique_ptr needs to delete it.
// Unlike SalvaImpostazioni it posts nothing if the write fails.
ContestoApplicazione::~ContestoApplicazione()
{
    // What is pending is written when the program goes, as at any save:
    // never onto a file that has become a FIFO or a device since the start.
    if (impostazioni_ && impostazioni_->DaSalvare() && impostazioniRifiutate_.isEmpty()
        && MotivoImpostazioniNonUsabili().isEmpty())
        impostazioni_->sync();
}

ImpostazioniUtente& ContestoApplicazione::Impostazioni()
{
    return *impostazioni_;
}

QString ContestoApplicazione::LeggiImpostazione(const QString& chiave)
{
    return impostazioni_->value(chiave).toString();
}

void ContestoApplicazione::ScriviImpostazione(const QString& chiave, const QString& valore)
{
    impostazioni_->setValue(chiave, valore);
}

// The settings file is checked before its lock, so its own reason is the one given when both are
// unusable. For "BRX4700.conf" the lock is "BRX4700.conf.lock".
QString ContestoApplicazione::MotivoImpostazioniNonUsabili() const
{
    if (const QString motivo = mFileRegolare::MotivoNonScrivibile(fileImpostazioni_); !motivo.isEmpty())
        return motivo;
    // Earlier versions of the program, which may run beside this one, take a
    // lock beside the file while they write it: a FIFO there would hold them.
    const QString blocco = fileImpostazioni_ + QStringLiteral(".lock");
    if (const QString motivo = mFileRegolare::MotivoNonScrivibile(blocco); !motivo.isEmpty())
        return QStringLiteral("il file di blocco \"%1\" che lo accompagna non può essere usato: %2")
            .arg(QDir::toNativeSeparators(blocco), motivo);
    return QString();
}

QString ContestoApplicazione::SalvaImpostazioni()
{
    // A reason found at the start goes straight to the failure message, with no new check and no
    // write: the store then holds the defaults, not the content of the file.
    QString causa = impostazioniRifiutate_;
    // Asked at each save: what the path names may have changed since the start.
    if (causa.isEmpty())
        causa = MotivoImpostazioniNonUsabili();
    if (causa.isEmpty()) {
        QString errore;
        const bool scritte = impostazioni_->sync(&errore);
        // Asked whether or not the write worked, since the store may have something to tell in
        // both cases.
        if (const QString avviso = impostazioni_->PrendiAvviso(); !avviso.isEmpty())
            Messaggi().Messaggio(avviso, TipoMessaggio::Avviso);
        if (scritte) {
            // Rearms the message, so the next failure is posted again.
            impostazioniNonSalvate_ = false;
            return QString();
        }
        causa = errore.isEmpty() ? QStringLiteral("errore di scrittura") : errore;
    }
    const QString file = QDir::toNativeSeparators(fileImpostazioni_);
    const QString testo =
        QStringLiteral("Impossibile salvare le impostazioni del programma nel file \"%1\": %2. Cartelle, file "
                       "recenti e disposizione della finestra di questa sessione non saranno ricordati al "
                       "prossimo avvio.")
            .arg(file, causa);
    // Only the first of several failures in a row is posted, but the text is returned each time:
    // three failed saves give one message and three texts.
    if (!impostazioniNonSalvate_)
        Messaggi().Messaggio(testo, TipoMessaggio::Errore);
    impostazioniNonSalvate_ = true;
    return testo;
}

// Serves both the constructor and later resets. The global documents are left alone:
// DocStruttureProgetto is replaced here, while DocArchivioStrutture, with the same root name,
// keeps the user's archive.
void ContestoApplicazione::AzzeraDocumentiProgetto()
{
    DocProgetto = NuovoDocumento(QStringLiteral("dataroot"));
    DocZone = NuovoDocumento(QStringLiteral("Zone"));
    DocRisultati = NuovoDocumento();
    DocStruttureProgetto = NuovoDocumento(QStringLiteral("Strutture"));
    DocValoriClimatici = NuovoDocumento(QStringLiteral("dataroot"));
    DocAttestati = NuovoDocumento(QStringLiteral("Attestati"));
    DocRelazioneL10 = NuovoDocumento(QStringLiteral("Relazione_L10"));
    DocStampePersonalizzate = NuovoDocumento();
    DocBlocchi = NuovoDocumento();
    DocReportData = NuovoDocumento();
}

XmlNode& ContestoApplicazione::DocumentoArchivio(ArchivioUtente archivio)
{
    switch (archivio) {
    case ArchivioUtente::Strutture:
        return DocArchivioStrutture;
    case ArchivioUtente::MaterialiUtente:
        return DocMaterialiUtente;
    case ArchivioUtente::Opzioni:
        break;
    }
    // Opzioni leaves the switch to arrive here, as would a value outside the enumeration, because
    // a reference must always be returned.
    return DocOpzioni;
}

// Built from CartellaTabelleUtente at each call, so ImpostaCartelleUtente must have run before an
// archive is saved.
QString ContestoApplicazione::PercorsoArchivio(ArchivioUtente archivio) const
{
    return QDir(CartellaTabelleUtente).filePath(NomeFileArchivio(archivio));
}

bool ContestoApplicazione::ArchivioNonCaricato(ArchivioUtente archivio) const
{
    return nonCaricati_[Indice(archivio)];
}

// Passing false lifts the refusal in SalvaArchivioUtente, so it belongs only where the document in
// memory really stands for the file.
void ContestoApplicazione::SegnaArchivioNonCaricato(ArchivioUtente archivio, bool nonCaricato)
{
    nonCaricati_[Indice(archivio)] = nonCaricato;
}

bool ContestoApplicazione::SalvaArchivioUtente(ArchivioUtente archivio)
{
    const QString percorso = PercorsoArchivio(archivio);
    // Tested before anything is written, so a refused save leaves the file untouched.
    if (ArchivioNonCaricato(archivio)) {
        Messaggi().Messaggio(
            QStringLiteral("Il file \"%1\" non è stato salvato: all'avvio non era leggibile e non è "
                           "stato caricato, quindi sovrascriverlo ne cancellerebbe il contenuto. "
                           "Correggere o rimuovere il file e riavviare il programma.")
                .arg(QDir::toNativeSeparators(percorso)),
            TipoMessaggio::Errore);
        return false;
    }
    QString causa;
    if (!DocumentoArchivio(archivio).SaveXml(percorso, &causa)) {
        // Path and cause go in with a single arg call, which fills both places at once. With two
        // calls, a "%2" inside the path would be taken for a place to fill.
        Messaggi().Messaggio(
            QStringLiteral("Impossibile salvare il file \"%1\": %2. Il file precedente non è stato "
                           "modificato.")
                .arg(QDir::toNativeSeparators(percorso),
                     causa.isEmpty() ? QStringLiteral("errore di scrittura") : causa),
            TipoMessaggio::Errore);
        return false;
    }
    return true;
}

// Chosen anew at each call, so a caller should not keep the reference across ImpostaSinkMessaggi.
SinkMessaggi& ContestoApplicazione::Messaggi()
{
    return sink_ ? *sink_ : static_cast<SinkMessaggi&>(inAttesa_);
}

// The pane is not owned: it must outlive its use here, or be taken away by passing null. Null
// returns before the loop, so rows already waiting are kept.
void ContestoApplicazione::ImpostaSinkMessaggi(SinkMessaggi* sink)
{
    sink_ = sink;
    if (!sink_)
        return;
    // A row the start-up may take back (its cause mended once the window can
    // ask) keeps its key in the pane.
    for (qsizetype i = 0; i < inAttesa_.Righe().size(); ++i) {
        const RigaMessaggio& riga = inAttesa_.Righe().at(i);
        if (const QString chiave = inAttesa_.ChiaveDi(inAttesa_.IdRiga(i)); !chiave.isEmpty())
            sink_->MessaggioConChiave(chiave, riga.testo, riga.tipo);
        else
            sink_->Messaggio(riga.testo, riga.tipo);
    }
    // Emptied once handed over, so that a later pane does not get the same rows again. After pane
    // A, null and pane B, B receives only what was posted in between.
    inAttesa_.ClearReportlist();
}
