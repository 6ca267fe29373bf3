#include "document/file_progetto.h"
#include "document/istantanea_progetto.h"

#include "app/avanzamento.h"
#include "app/cls_intnatl_numeric.h"
#include "app/contesto_applicazione.h"
#include "app/copia_completa.h"
#include "app/impostazioni_utente.h"
#include "app/funzioni_generali.h"
#include "app/messaggi.h"
#include "app/procedura.h"
#include "xml/file_atomico.h"
#include "xml/file_regolare.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/sezioni_comuni.h"
#include "document/progetto.h"
#include "document/impronta_dati.h"
#include "document/progetto_versioni.h"
#include "document/testi_memorizzati.h"
#include "document/zone.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStorageInfo>
#include <QSysInfo>

#include <new>
#include <optional>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

namespace {

const QString kProgramma = QStringLiteral("BRX4700");
const QString kVersioneDb = QStringLiteral("1.20");
const QString kChiaveFileRecenti = QStringLiteral("FileRecenti");

// The OK button of the question before an open drops unsaved changes.
constexpr qint16 IdOkProsegui = 1;

qsizetype UltimoSeparatore(const QString& percorso)
{
    return std::max(percorso.lastIndexOf(u'/'), percorso.lastIndexOf(u'\\'));
}

using mCopiaCompleta::MostraErrore;

// A file of another program or of a later version is refused before
// anything of the open project changes.
bool VersioneAccettata(ContestoApplicazione& c, const XmlNode& documento)
{
    const QString versione = mCalcolo::LeggiContenuto(documento, QStringLiteral("Config"), QStringLiteral("Version"));
    if (versione.isEmpty() || !versione.startsWith(kProgramma, Qt::CaseSensitive)) {
        MostraErrore(c, QStringLiteral("Errore"), mFileOp::MessaggioNonProgetto());
        return false;
    }
    // Four characters after the program name and its separator, compared
    // as text: "1.4" is later than "1.35", "1.2" and "" are earlier.
    const QString numero = versione.mid(kProgramma.size() + 1, 4);
    if (QString::compare(numero, QString::fromLatin1(ContestoApplicazione::Versione), Qt::CaseSensitive) > 0) {
        MostraErrore(c, kProgramma, mFileOp::MessaggioVersioneSuccessiva());
        return false;
    }
    return true;
}

// The parts of the opened file kept for `sezione` (-1: the root's own) back
// into `nuova`, as written just now, where its page writes them as it did
// right after the read.
void RimettiPartiProgetto(const Progetto& p, int sezione, const XmlNode& nuova)
{
    if (!nuova)
        return;
    for (const Progetto::ParteProgettoConservata& parte : p.PartiProgettoConservate) {
        if (parte.Sezione != sezione)
            continue;
        // The element's own attributes: no page writes them.
        if (parte.Tag.isEmpty()) {
            mTestiMemorizzati::RimettiAttributi(parte.Memorizzati.value(0), nuova);
            continue;
        }
        if (mTestiMemorizzati::TestoFigli(mTestiMemorizzati::FigliConTag(nuova, parte.Tag)) == parte.Impronta)
            mTestiMemorizzati::RimettiFigli(nuova, parte.Memorizzati, parte.Tag, true);
    }
}

void ScriviSezione(Progetto& p, SezioneProgetto s, const XmlNode& radice)
{
    const VoceSezione& voce = p.Sezioni.Voce(s);
    if (voce.Scrivi) {
        voce.Scrivi(radice);
        RimettiPartiProgetto(p, static_cast<int>(s), radice.GetChildWithTag(TagSezione(s)));
    } else if (const XmlNode& conservata = p.SezioneConservata(s); !conservata.isNull()) {
        radice.AddChildTree(conservata);
    }
}

// False, with the reader's message, when the section could not be read whole.
bool LeggiSezione(Progetto& p, SezioneProgetto s, const XmlNode& radice, QString& messaggio)
{
    const VoceSezione& voce = p.Sezioni.Voce(s);
    if (!voce.Leggi) {
        p.ConservaSezione(s, radice.GetChildWithTag(TagSezione(s)));
        return true;
    }
    if (voce.Leggi(radice, &messaggio))
        return true;
    if (!messaggio.isEmpty())
        p.Contesto().Messaggi().Messaggio(messaggio, TipoMessaggio::Avviso);
    return false;
}

// The section's steps are run from a copy: a page they make (a page made
// before a calculation) ties itself to the section, replacing the step
// while it runs.
void Azzera(Progetto& p, SezioneProgetto s)
{
    if (const auto azzera = p.Sezioni.Voce(s).Azzera)
        azzera();
}

bool Applica(Progetto& p, SezioneProgetto s)
{
    const auto applica = p.Sezioni.Voce(s).Applica;
    return applica ? applica() : true;
}

bool ApplicaZona(Progetto& p, SezioneZona s)
{
    const auto applica = p.Sezioni.Voce(s).Applica;
    return applica ? applica() : true;
}

QString ConEstensione(const QString& percorso)
{
    if (ModuloB::NomeFileSenzaPercorso(percorso).endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        return percorso;
    return percorso + QStringLiteral(".xml");
}

QString MessaggioMemoria(const QString& percorso)
{
    return QStringLiteral("Memoria insufficiente per aprire il file \"%1\". Chiudere altri programmi e riprovare. "
                          "Il progetto aperto non è stato modificato.")
        .arg(QDir::toNativeSeparators(percorso));
}

const QString kNonModificato = QStringLiteral("Il progetto non è stato salvato; l'eventuale file precedente non è "
                                             "stato modificato.");

// Writes DocProgetto; a failure leaves the previous file intact and is told,
// with its cause.
bool ScriviFile(Progetto& p, const QString& percorso)
{
    ContestoApplicazione& c = p.Contesto();
    const QFileInfo info(percorso);
    mFileOp::ErroreSalvataggio errore = mFileOp::ErroreSalvataggio::Altro;
    QString dettaglio;
    if (info.isDir()) {
        errore = mFileOp::ErroreSalvataggio::Cartella;
    } else if (const QString motivo = mFileRegolare::MotivoNonScrivibile(percorso); !motivo.isEmpty()) {
        // A device, a FIFO or a socket (links followed) is never replaced.
        MostraErrore(c, kProgramma,
                     QStringLiteral("Impossibile salvare il progetto nel file \"%1\": %2.")
                             .arg(QDir::toNativeSeparators(percorso), motivo)
                         + QStringLiteral("\n") + kNonModificato);
        return false;
    } else if (!info.absoluteDir().exists()) {
        errore = mFileOp::ErroreSalvataggio::CartellaMancante;
    } else {
        try {
            if (c.DocProgetto.SaveXml(percorso, &dettaglio))
                return true;
        } catch (const std::bad_alloc&) {
            errore = mFileOp::ErroreSalvataggio::Memoria;
        }
        // Written in place, the file fills the disk after the temporary did
        // not: the writer's own cause says it, in the words of the rename.
        const QString pieno = QStringLiteral("il disco è pieno");
        if (errore != mFileOp::ErroreSalvataggio::Memoria && dettaglio.startsWith(pieno)) {
            errore = mFileOp::ErroreSalvataggio::DiscoPieno;
        } else if (errore != mFileOp::ErroreSalvataggio::Memoria) {
            qint64 necessari = 0;
            try {
                necessari = c.DocProgetto.SalvaInByte().size();
            } catch (const std::bad_alloc&) {
            }
            const QStorageInfo disco(info.absolutePath());
            if (disco.isValid() && disco.bytesAvailable() >= 0 && disco.bytesAvailable() < necessari + 4096)
                errore = mFileOp::ErroreSalvataggio::DiscoPieno;
            else if (const QString causa = mFileAtomico::CausaNonScrivibile(percorso); !causa.isEmpty()) {
                errore = mFileOp::ErroreSalvataggio::Permessi;
                dettaglio = causa;
            }
        }
    }
    MostraErrore(c, kProgramma, mFileOp::MessaggioSalvataggio(errore, percorso, dettaglio));
    return false;
}

// Size and time of the file as this project last saw it.
void RicordaFile(Progetto& p, const QString& percorso)
{
    const QFileInfo info(percorso);
    if (info.isFile()) {
        p.DimensioneSuDisco = info.size();
        p.ModificaSuDisco = info.lastModified();
    } else {
        p.DimensioneSuDisco = -1;
        p.ModificaSuDisco = QDateTime();
    }
}

// True when the file is no longer what this project opened or saved.
bool FileCambiatoSuDisco(const Progetto& p, const QString& percorso)
{
    if (p.DimensioneSuDisco < 0 || !p.ModificaSuDisco.isValid())
        return false;
    const QFileInfo info(percorso);
    if (!info.exists())
        return false; // nothing there to lose
    return info.size() != p.DimensioneSuDisco || info.lastModified() != p.ModificaSuDisco;
}

QString PercorsoBlocco(const QString& percorso)
{
    return percorso + QStringLiteral(".lock");
}

// What stands at the path of a lock when it is nothing this program writes
// there (a FIFO, a device, a socket, a folder, a link), in words; "" when
// there is nothing or a regular file. Looked at without being opened.
QString BloccoEstraneo(const QString& percorsoBlocco)
{
#if defined(Q_OS_UNIX)
    struct stat st;
    if (::lstat(QFile::encodeName(percorsoBlocco).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return QString();
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("è un collegamento simbolico, non un file");
#endif
    const mFileRegolare::Tipo tipo = mFileRegolare::TipoFile(percorsoBlocco);
    if (tipo == mFileRegolare::Tipo::Regolare || tipo == mFileRegolare::Tipo::Mancante)
        return QString();
    // "il percorso indica un dispositivo, non un file": said of the lock.
    const QString motivo = mFileRegolare::Motivo(tipo);
    if (!motivo.startsWith(QLatin1String("il percorso indica ")))
        return QStringLiteral("non è un file ordinario");
    return QStringLiteral("è ") + motivo.mid(19);
}

// The lock beside a project file. Null when the project may not be opened
// (the user cancelled) through `annullato`; a lock that cannot be made
// (read-only folder) or that this process already holds gives null too.
std::unique_ptr<QLockFile> PrendiBlocco(Progetto& p, const QString& percorso, bool chiedi, bool* annullato)
{
    if (annullato)
        *annullato = false;
    if (p.BloccoFile && p.BloccoFile->fileName() == PercorsoBlocco(percorso))
        return std::move(p.BloccoFile); // already ours
    // A lock that is no regular file is no lock of this program: it is never
    // read (a FIFO would block the read for ever, and with it the window), and
    // nobody can tell whether another instance has the project open.
    if (const QString estraneo = BloccoEstraneo(PercorsoBlocco(percorso)); !estraneo.isEmpty()) {
        const QString file = QDir::toNativeSeparators(PercorsoBlocco(percorso));
        if (!chiedi) {
            p.Contesto().Messaggi().Messaggio(
                QStringLiteral("Il file di blocco \"%1\" %2: non è stato letto né sostituito, quindi un'altra "
                               "istanza di %3 che apra il progetto non saprà che è già aperto qui. Rimuoverlo per "
                               "ripristinare l'avviso.")
                    .arg(file, estraneo, kProgramma),
                TipoMessaggio::Avviso);
            return nullptr;
        }
        const QString domanda =
            QStringLiteral("Il file di blocco \"%1\" %2: non viene letto, e non è possibile sapere se il progetto "
                           "\"%3\" è già aperto in un'altra istanza di %4.<LineBreak/>Se due istanze lo modificano, il "
                           "salvataggio di una sovrascriverà il lavoro dell'altra.<LineBreak/><LineBreak/>Aprirlo "
                           "comunque?")
                .arg(ModuloA::CodificaEntitaXml(file), ModuloA::CodificaEntitaXml(estraneo),
                     ModuloA::CodificaEntitaXml(QDir::toNativeSeparators(percorso)), kProgramma);
        if (ModuloC::MostraMessaggio(p.Contesto(), domanda, IdOkProsegui, true, 1, QStringLiteral("Apri comunque"))
            != IdOkProsegui) {
            if (annullato)
                *annullato = true;
        }
        return nullptr;
    }
    auto blocco = std::make_unique<QLockFile>(PercorsoBlocco(percorso));
    // Only the lock of a process that no longer runs is stale, however old.
    blocco->setStaleLockTime(0);
    if (blocco->tryLock(0))
        return blocco;
    if (blocco->error() != QLockFile::LockFailedError)
        return nullptr;
    qint64 pid = 0;
    QString computer, programma;
    if (!blocco->getLockInfo(&pid, &computer, &programma))
        return nullptr;
    if (pid == QCoreApplication::applicationPid() && computer == QSysInfo::machineHostName())
        return nullptr; // this instance
    if (!chiedi)
        return nullptr;
    const QString domanda =
        QStringLiteral("Il progetto \"%1\" risulta già aperto in un'altra istanza di %2 (processo %3 sul computer "
                       "\"%4\").<LineBreak/>Se entrambe lo modificano, il salvataggio di una sovrascriverà il lavoro "
                       "dell'altra.<LineBreak/><LineBreak/>Aprirlo comunque?")
            .arg(ModuloA::CodificaEntitaXml(QDir::toNativeSeparators(percorso)), kProgramma)
            .arg(pid)
            .arg(ModuloA::CodificaEntitaXml(computer));
    if (ModuloC::MostraMessaggio(p.Contesto(), domanda, IdOkProsegui, true, 1, QStringLiteral("Apri comunque"))
        != IdOkProsegui) {
        if (annullato)
            *annullato = true;
    }
    return nullptr;
}

// The key of the row that tells a project was opened from a complete copy.
QString ChiaveCopiaAperta(const QString& percorso)
{
    return QStringLiteral("copia completa aperta:") + percorso;
}

// Said at the end of every refusal to open a file.
const QString kApertoInvariato = QStringLiteral("Il progetto aperto non è stato modificato.");

void NotificaFileRecenti(Progetto& p)
{
    if (p.Shell)
        p.Shell->FileRecentiAggiornati(mFileOp::FileRecenti(p.Contesto()));
}

} // namespace

// ---------------------------------------------------------------------------

namespace mFileOp {

QString MessaggioNonProgetto()
{
    return QStringLiteral("Il file selezionato non è un progetto di ") + kProgramma + QStringLiteral(" valido!");
}

QString MessaggioVersioneSuccessiva()
{
    return QStringLiteral("Si sta cercando di aprire un archivio creato con una versione successiva di ") + kProgramma
           + QStringLiteral(".") + QStringLiteral("\n")
           + QStringLiteral("Per evitare perdite di dati e/o errori bloccanti, viene impedito l'accesso al file.");
}

QString MessaggioRadiceNonProgetto(const QString& percorso, const QString& radice)
{
    return MessaggioNonProgetto() + QStringLiteral("\n")
           + QStringLiteral("Il file \"%1\" non è un progetto di %2: il suo elemento principale è \"%3\" invece di "
                            "\"dataroot\". Il progetto aperto non è stato modificato.")
                 .arg(QDir::toNativeSeparators(percorso), kProgramma, radice);
}

QString MessaggioSenzaZone(const QString& percorso)
{
    return QStringLiteral("Il progetto \"%1\" non contiene alcuna zona: le pagine delle zone restano vuote e il "
                          "calcolo non può essere eseguito finché non si aggiunge una zona.")
        .arg(QDir::toNativeSeparators(percorso));
}

QString MessaggioApertura(const QString& percorso, const EsitoCaricamentoXml& esito)
{
    using Errore = EsitoCaricamentoXml::Errore;
    const QString file = QDir::toNativeSeparators(percorso);
    const QString fine = QStringLiteral(" Il progetto aperto non è stato modificato.");
    switch (esito.errore) {
    case Errore::FileMancante:
        return QStringLiteral("Impossibile aprire il file \"%1\": il file non esiste (potrebbe essere stato "
                              "spostato, rinominato o eliminato).")
                   .arg(file)
               + fine;
    case Errore::PermessoNegato:
        return QStringLiteral("Impossibile aprire il file \"%1\": non si dispone dei permessi per leggerlo.").arg(file)
               + fine;
    case Errore::NonFileRegolare:
        return QStringLiteral("Impossibile aprire \"%1\": %2.").arg(file, esito.descrizione) + fine;
    case Errore::NonXml:
        if (esito.riga > 0)
            return QStringLiteral("Il file \"%1\" non è un documento XML valido: %2 alla riga %3, colonna %4.")
                       .arg(file, esito.descrizione)
                       .arg(esito.riga)
                       .arg(esito.colonna)
                   + fine;
        return QStringLiteral("Il file \"%1\" non è un documento XML valido: %2.").arg(file, esito.descrizione) + fine;
    case Errore::Doctype:
        return QStringLiteral("Il file \"%1\" contiene una dichiarazione DOCTYPE (riga %2), che per sicurezza non "
                              "viene elaborata: un progetto di %3 non ne contiene.")
                   .arg(file)
                   .arg(esito.riga)
                   .arg(kProgramma)
               + fine;
    case Errore::TroppoGrande:
        return QStringLiteral("Il file \"%1\" (%2 MB%3) è troppo grande per essere un progetto di %4: aprirlo "
                              "richiederebbe più di %5 MB di memoria.")
                   .arg(file)
                   .arg(QString::number(double(esito.byte) / (1024.0 * 1024.0), 'f', 1).replace(u'.', u','))
                   .arg(esito.elementi > 0 ? QStringLiteral(", %1 elementi").arg(esito.elementi) : QString())
                   .arg(kProgramma)
                   .arg(MemoriaMassimaDocumentoXml >> 20)
               + fine;
    case Errore::MemoriaInsufficiente:
        return MessaggioMemoria(percorso);
    case Errore::Illeggibile:
    case Errore::Nessuno:
        break;
    }
    return QStringLiteral("Impossibile leggere il file \"%1\": errore del disco o del file system.").arg(file) + fine;
}

QString MessaggioSalvataggio(ErroreSalvataggio errore, const QString& percorso, const QString& dettaglio)
{
    const QString file = QDir::toNativeSeparators(percorso);
    QString causa;
    switch (errore) {
    case ErroreSalvataggio::Permessi:
        causa = QStringLiteral("Impossibile salvare il progetto nel file \"%1\": %2.")
                    .arg(file, dettaglio.isEmpty() ? QStringLiteral("non si dispone dei permessi di scrittura nel "
                                                                    "file o nella sua cartella")
                                                   : dettaglio);
        break;
    case ErroreSalvataggio::DiscoPieno: {
        causa = QStringLiteral("Impossibile salvare il progetto nel file \"%1\": il disco è pieno. Liberare spazio "
                               "o salvare altrove con \"Salva con nome\".")
                    .arg(file);
        // What the writer adds to the cause (where the new content stays) follows.
        const QString pieno = QStringLiteral("il disco è pieno: ");
        if (dettaglio.startsWith(pieno)) {
            QString resto = dettaglio.mid(pieno.size());
            if (!resto.isEmpty())
                resto[0] = resto[0].toUpper();
            causa += u' ' + resto + u'.';
        }
        break;
    }
    case ErroreSalvataggio::Cartella:
        causa = QStringLiteral("Impossibile salvare il progetto come \"%1\": esiste già una cartella con questo "
                               "nome.")
                    .arg(file);
        break;
    case ErroreSalvataggio::CartellaMancante:
        causa = QStringLiteral("Impossibile salvare il progetto nel file \"%1\": la cartella non esiste.").arg(file);
        break;
    case ErroreSalvataggio::Memoria:
        causa = QStringLiteral("Memoria insufficiente per salvare il progetto nel file \"%1\".").arg(file);
        break;
    case ErroreSalvataggio::Altro:
        causa = QStringLiteral("Impossibile salvare il progetto nel file \"%1\"%2.")
                    .arg(file, dettaglio.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(dettaglio));
        break;
    }
    return causa + QStringLiteral("\n") + kNonModificato;
}

QString MessaggioFileModificato(const QString& percorso)
{
    return QStringLiteral("Il file \"%1\" è stato modificato da un altro programma o da un'altra istanza di %2 "
                          "dopo l'apertura: il progetto non è stato salvato. Salvarlo con \"Salva con nome\" per non "
                          "perdere né le proprie modifiche né quelle dell'altro programma.")
        .arg(QDir::toNativeSeparators(percorso), kProgramma);
}

bool CostruisciProgetto(Progetto& p, bool perIlCalcolo)
{
    ContestoApplicazione& c = p.Contesto();
    if (c.DocProgetto.isNull())
        c.DocProgetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    // After an open DocZone is the "Zone" element of this document: clearing
    // the document detaches it, and it lives on as the zones document.
    c.DocProgetto.Clear();
    c.DocProgetto.SetTag(QStringLiteral("dataroot"));
    c.DocProgetto.SetEncoding(QStringLiteral("ISO-8859-1"));
    const XmlNode radice = c.DocProgetto;

    // Within a wait's share (an open, a calculation, a report), each section
    // its part of it: a large project's sections take a while to write.
    const bool passi = mAvanzamento::DentroUnTratto();
    const int sezioni = int(std::size(RegistroSezioni::OrdineScrittura));
    int scritte = 0;
    for (const SezioneProgetto s : RegistroSezioni::OrdineScrittura) {
        std::optional<mAvanzamento::TrattoAvanzamento> tratto;
        if (passi)
            tratto.emplace(scritte * 1000 / sezioni, (scritte + 1) * 1000 / sezioni);
        ++scritte;
        // The results the run is about to replace: a copy of them would be
        // made and dropped at every F9, and read by nothing.
        if (perIlCalcolo && s == SezioneProgetto::Output11300)
            radice.NewChild(TagSezione(s));
        else
            ScriviSezione(p, s, radice);
        if (s == SezioneProgetto::Zone)
            ModuloB::ScriviTipoCalcolo(radice, p.FiltroElementi);
    }
    RimettiPartiProgetto(p, -1, radice);
    return true;
}

QString ImprontaDatiAttuali(Progetto& p, bool zonaGiaScritta)
{
    // Built aside, as a save builds it: DocProgetto is left as it is. The
    // zones, by far the largest section, are taken where they stand, as a
    // save writes them, without a copy.
    const XmlNode radice = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    mImprontaDati::Calcolatore calcolo;
    // Within a wait's share (the calculation's mark), each section its part.
    const bool passi = mAvanzamento::DentroUnTratto();
    const int sezioni = int(std::size(RegistroSezioni::OrdineScrittura));
    int scritte = 0;
    for (const SezioneProgetto s : RegistroSezioni::OrdineScrittura) {
        std::optional<mAvanzamento::TrattoAvanzamento> tratto;
        if (passi)
            tratto.emplace(scritte * 1000 / sezioni, (scritte + 1) * 1000 / sezioni);
        ++scritte;
        if (!mImprontaDati::SezioneDiIngresso(TagSezione(s)))
            continue;
        if (s == SezioneProgetto::Zone && p.Sezioni.Voce(s).Scrivi) {
            calcolo.Aggiungi(zonaGiaScritta ? ModuloB::ZoneScritte(p) : ModuloB::ZoneDaScrivere(p));
            continue;
        }
        const int prima = radice.GetNumChildren();
        ScriviSezione(p, s, radice);
        for (XmlNode sezione = radice.GetChild(prima); sezione; sezione = sezione.NextSibling())
            calcolo.Aggiungi(sezione);
    }
    return calcolo.Risultato();
}

namespace {

using mFileOp::TestoSezione;

// The section as its page writes it now.
QString ImprontaDallaPagina(Progetto& p, int sezione, bool diZona)
{
    if (diZona) {
        const auto s = static_cast<SezioneZona>(sezione);
        const auto& scrivi = p.Sezioni.Voce(s).Scrivi;
        if (!scrivi)
            return {};
        const XmlNode zona = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
        scrivi(zona);
        return TestoSezione(zona, TagSezione(s));
    }
    const auto s = static_cast<SezioneProgetto>(sezione);
    const auto& scrivi = p.Sezioni.Voce(s).Scrivi;
    if (!scrivi)
        return {};
    const XmlNode radice = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    scrivi(radice);
    return TestoSezione(radice, TagSezione(s));
}

} // namespace

void SegnaSezioneNonLetta(Progetto& p, const QString& zona, int sezione, bool diZona, const QString& messaggio)
{
    auto& elenco = p.SezioniNonLette;
    elenco.removeIf([&](const Progetto::SezioneNonLetta& v) {
        return v.Zona == zona && v.Sezione == sezione && v.Zona.isEmpty() != diZona;
    });
    elenco.append({zona, sezione, messaggio, ImprontaDallaPagina(p, sezione, diZona), QString()});
}

QString TestoSezione(const XmlNode& padre, const QString& tag)
{
    QString testo;
    for (XmlNode figlio = padre.FirstChild(); figlio; figlio = figlio.NextSibling())
        if (figlio.TagEquals(tag))
            testo += figlio.GetXml();
    return testo;
}

void RicordaScritturaNonLetta(Progetto& p, const XmlNode& zona, int sezione, const QString& dallaPagina)
{
    const QString nome = zona.GetChildContent(QStringLiteral("Descrizione"));
    for (Progetto::SezioneNonLetta& v : p.SezioniNonLette)
        if (v.Zona == nome && v.Sezione == sezione && v.Impronta == dallaPagina)
            v.ImprontaInZona = TestoSezione(zona, TagSezione(static_cast<SezioneZona>(sezione)));
}

void SegnaSezioneNonLettaInZona(Progetto& p, const XmlNode& zona, int sezione, const QString& messaggio)
{
    const QString nome = zona.GetChildContent(QStringLiteral("Descrizione"));
    auto& elenco = p.SezioniNonLette;
    elenco.removeIf([&](const Progetto::SezioneNonLetta& v) { return v.Zona == nome && v.Sezione == sezione; });
    elenco.append(
        {nome, sezione, messaggio, TestoSezione(zona, TagSezione(static_cast<SezioneZona>(sezione))), QString()});
}

bool VerificaSezioniLette(Progetto& p)
{
    const XmlNode& zone = p.Contesto().DocZone;
    bool valide = true;
    QList<Progetto::SezioneNonLetta> rimaste;
    for (const Progetto::SezioneNonLetta& v : std::as_const(p.SezioniNonLette)) {
        const bool diZona = !v.Zona.isEmpty();
        QString adesso;
        if (diZona && v.Zona != p.ZonaCorrente) {
            const XmlNode zona = mZone::TrovaZonaPerNome(zone, v.Zona);
            if (zona.isNull())
                continue; // the zone is gone
            adesso = TestoSezione(zona, TagSezione(static_cast<SezioneZona>(v.Sezione)));
        } else {
            adesso = ImprontaDallaPagina(p, v.Sezione, diZona);
        }
        if (adesso != v.Impronta && (adesso != v.ImprontaInZona || v.ImprontaInZona.isEmpty()))
            continue; // changed since: the user has mended it
        rimaste.append(v);
        const QString sezione = Sezioni::NomeSezione(diZona ? TagSezione(static_cast<SezioneZona>(v.Sezione))
                                                            : TagSezione(static_cast<SezioneProgetto>(v.Sezione)));
        QString testo = diZona ? QStringLiteral("Controllo/Calcolo interrotto: nella zona \"%1\" i dati della sezione "
                                                "\"%2\" non sono stati letti per intero dal progetto")
                                     .arg(v.Zona, sezione)
                               : QStringLiteral("Controllo/Calcolo interrotto: i dati della sezione \"%1\" non sono "
                                                "stati letti per intero dal progetto")
                                     .arg(sezione);
        if (!v.Messaggio.isEmpty())
            testo += QStringLiteral(" (") + v.Messaggio + QStringLiteral(")");
        testo += QStringLiteral(". Correggere i valori nella pagina prima di calcolare: il calcolo non viene eseguito "
                                "su dati incompleti.");
        p.Contesto().Messaggi().Messaggio(testo, TipoMessaggio::Errore);
        valide = false;
    }
    p.SezioniNonLette = rimaste;
    return valide;
}

void NuovoProgetto(Progetto& p)
{
    ContestoApplicazione& c = p.Contesto();
    c.DocProgetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));

    p.ProgettoConNome = false;
    p.PercorsoProgetto.clear();
    p.BloccoFile.reset();
    p.CopiaCompletaAperta.clear();
    p.DimensioneSuDisco = -1;
    p.ModificaSuDisco = QDateTime();
    p.DimenticaSezioniConservate();
    p.SezioniNonLette.clear();
    p.ElenchiRidotti.clear();
    p.ZonaConservata = XmlNode();
    p.PartiConservate.clear();
    p.PartiProgettoConservate.clear();

    // Every registered section back to its new-project state: the project's
    // sections (the zones go), then the current zone's pages. Each part its
    // share of the wait's bar: a large project's lists take a while to empty.
    const int sezioni = int(std::size(RegistroSezioni::OrdineScrittura));
    int azzerate = 0;
    for (const SezioneProgetto s : RegistroSezioni::OrdineScrittura) {
        const mAvanzamento::TrattoAvanzamento tratto(azzerate * 500 / sezioni, (azzerate + 1) * 500 / sezioni);
        ++azzerate;
        Azzera(p, s);
    }
    std::optional<mAvanzamento::TrattoAvanzamento> tratto(std::in_place, 500, 750);
    mZone::AzzeraFormZona(p);
    tratto.emplace(750, 1000);

    // Never ModoAdattamento::Applica here: a new project asks nothing and
    // changes no data.
    ModuloC::ImpostaProcedura(c, p.SceltaDaPagina(), ModoAdattamento::Verifica);

    mZone::AggiungiZona(p);
    ModuloB::AggiornaZoneNonClimatizzate(p);
    if (p.Shell)
        p.Shell->MostraPrimePagine();

    p.NomeProgetto = QStringLiteral("Progetto1");
    if (p.Shell)
        p.Shell->ApplicaFiltroElementi(p.FiltroElementi);

    mZone::AggiornaZoneClassificate(p, false);
    ModuloA::AggiornaTitolo(p);
    p.ProgettoModificato = false;
}

namespace {

// The attributes of `vecchia` (a section of the opened file, or its root)
// that its writer does not write (`nuova`, the same written from the pages
// right after the read): a part of no tag, put back on the element at every
// write; added to `valori` in words, as the other values kept.
void ConservaAttributi(int sezione, const XmlNode& vecchia, const XmlNode& nuova,
                       QList<Progetto::ParteProgettoConservata>& parti, QStringList& valori, int& numero)
{
    constexpr int Mostrati = 12;
    const XmlNode attributi = mTestiMemorizzati::AttributiNonScritti(vecchia, nuova);
    if (!attributi)
        return;
    const QString gruppo = sezione < 0 ? Sezioni::NomeLeggibile(vecchia.GetTag()) : Sezioni::NomeSezione(vecchia.GetTag());
    const mTestiMemorizzati::ValoriPersi persi = mTestiMemorizzati::ValoriNonRiscritti(
        {attributi}, {}, gruppo, std::max(0, Mostrati - static_cast<int>(valori.size())));
    parti.append({sezione, QString(), QString(), {attributi}});
    valori << persi.primi;
    numero += persi.numero;
}

// The children of `vecchia` (a section of the opened file, or its root)
// with a tag whose elements `nuova` (the same written from the pages right
// after the read) lacks at some depth (another program's element), or whose
// children hold a value the section's reader refused (`rifiuti`, its messages), are kept, to
// be written back as they stand (RimettiPartiProgetto); their values are
// added to `valori`, the first `mostrati` of them in words, but for those
// the refusal named. A value the page writes otherwise than the file held
// it (a figure the page works out anew) is the page's.
void ConservaParti(Progetto& p, int sezione, const XmlNode& vecchia, const XmlNode& nuova,
                   const QStringList& rifiuti, QStringList& valori, int& numero)
{
    constexpr int Mostrati = 12;
    const QString gruppo = sezione < 0 ? QString() : Sezioni::NomeSezione(vecchia.GetTag()) + QStringLiteral(" / ");
    ConservaAttributi(sezione, vecchia, nuova, p.PartiProgettoConservate, valori, numero);
    QStringList tags;
    for (XmlNode f = vecchia.FirstChild(); f; f = f.NextSibling())
        if (!tags.contains(f.GetTag()))
            tags << f.GetTag();
    QStringList tenuti;
    const qsizetype prima = p.PartiProgettoConservate.size();
    for (const QString& t : std::as_const(tags)) {
        const QList<XmlNode> scritte = mTestiMemorizzati::FigliConTag(nuova, t);
        // Under the root the sections stand for themselves: only their tags count.
        const bool ignoto = sezione < 0 ? scritte.isEmpty()
                                        : mTestiMemorizzati::ElementiNonScritti(
                                              mTestiMemorizzati::FigliConTag(vecchia, t), scritte);
        if (!ignoto && rifiuti.isEmpty())
            continue;
        // Every value in words, to find those the refusal named.
        mTestiMemorizzati::ValoriPersi persi = mTestiMemorizzati::ValoriNonRiscritti(
            mTestiMemorizzati::FigliConTag(vecchia, t), scritte, gruppo + Sezioni::NomeLeggibile(t), 1000);
        if (persi.numero == 0)
            continue;
        const int nominati = mTestiMemorizzati::TogliGiaNominati(persi, rifiuti);
        if (!ignoto && nominati == 0)
            continue;
        tenuti << t;
        p.PartiProgettoConservate.append({sezione, t, mTestiMemorizzati::TestoFigli(scritte), {}});
        valori << persi.primi.mid(0, std::max<qsizetype>(0, Mostrati - valori.size()));
        numero += persi.numero;
    }
    if (tenuti.isEmpty())
        return;
    // Only the parts kept are held whole: the others tell their place.
    const XmlNode scheletro = XmlNode::NuovoDocumento(vecchia.GetTag());
    for (XmlNode f = vecchia.FirstChild(); f; f = f.NextSibling())
        if (tenuti.contains(f.GetTag()))
            scheletro.AddChildTree(f);
        else
            scheletro.NewChild(f.GetTag());
    QList<XmlNode> memorizzati;
    for (XmlNode f = scheletro.FirstChild(); f; f = f.NextSibling())
        memorizzati.append(f);
    for (qsizetype i = prima; i < p.PartiProgettoConservate.size(); ++i)
        p.PartiProgettoConservate[i].Memorizzati = memorizzati;
}

// After the sections of an opened file are in the pages: what of the file
// the pages would not write again (a value a reader refused with the part
// that holds it, an element another program added, under the root or in a
// section) is kept, and told once.
void ConservaPartiProgetto(Progetto& p, const XmlNode& documento,
                           const QList<QPair<SezioneProgetto, QString>>& nonLette, bool avvisa)
{
    p.PartiProgettoConservate.clear();
    QStringList valori;
    int numero = 0;
    const XmlNode scritto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    QStringList sezioni;
    for (const SezioneProgetto s : RegistroSezioni::OrdineScrittura) {
        const QString tag = TagSezione(s);
        sezioni << tag;
        // The zones keep theirs by themselves; the components and the
        // results are copied whole from the file and back; the program's
        // settings are written anew (and their writer makes the generator
        // pages in the window, which an open leaves to be made when shown):
        // only their own attributes are kept.
        const XmlNode vecchia = documento.GetChildWithTag(tag);
        if (!vecchia)
            continue;
        // The settings' own attributes are not written anew: kept as a part.
        if (s == SezioneProgetto::Config) {
            ConservaAttributi(static_cast<int>(s), vecchia, XmlNode(), p.PartiProgettoConservate, valori, numero);
            continue;
        }
        if (s == SezioneProgetto::Zone || s == SezioneProgetto::Strutture || s == SezioneProgetto::Output11300
            || !p.Sezioni.Voce(s).Scrivi || !p.Sezioni.Voce(s).Leggi)
            continue;
        p.Sezioni.Voce(s).Scrivi(scritto);
        QStringList rifiuti;
        for (const auto& [letta, messaggio] : nonLette)
            if (letta == s)
                rifiuti << messaggio;
        ConservaParti(p, static_cast<int>(s), vecchia, scritto.GetChildWithTag(tag), rifiuti, valori, numero);
    }
    // Under the root: only the elements no section stands for.
    const XmlNode radice = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    for (const QString& t : std::as_const(sezioni))
        radice.NewChild(t);
    ConservaParti(p, -1, documento, radice, {}, valori, numero);
    if (numero == 0 || !avvisa)
        return;
    QString elenco = valori.join(QStringLiteral("; "));
    if (numero > valori.size())
        elenco += QStringLiteral("; e altri %1").arg(numero - valori.size());
    p.Contesto().Messaggi().Messaggio(
        numero == 1 ? QStringLiteral("Un valore del progetto non è mostrato dalle pagine; resta nel progetto così "
                                     "com'è finché la parte che lo contiene non viene modificata nella sua pagina: "
                                     "%1.")
                          .arg(elenco)
                    : QStringLiteral("%1 valori del progetto non sono mostrati dalle pagine; restano nel progetto "
                                     "così come sono finché la parte che li contiene non viene modificata nella sua "
                                     "pagina: %2.")
                          .arg(QString::number(numero), elenco),
        TipoMessaggio::Avviso);
}

// The sections of an accepted document into the pages of a new project.
void LeggiSezioni(Progetto& p, const XmlNode& documento, bool avvisa = true)
{
    ContestoApplicazione& c = p.Contesto();
    c.DocProgetto = documento;
    QList<QPair<SezioneProgetto, QString>> nonLette;
    const int sezioni = int(std::size(RegistroSezioni::OrdineLettura));
    int lette = 0;
    for (const SezioneProgetto s : RegistroSezioni::OrdineLettura) {
        // Each section its share of the progress, within which its pages
        // (the first zone's lists) tell theirs.
        const mAvanzamento::TrattoAvanzamento tratto(lette * 1000 / sezioni, (lette + 1) * 1000 / sezioni);
        ++lette;
        QString messaggio;
        // The zones list mends itself (names made unique): nothing is lost there.
        const bool letta = LeggiSezione(p, s, documento, messaggio);
        if (!letta && s != SezioneProgetto::Zone && Sezioni::ValoriNonPresi(messaggio))
            nonLette.append({s, messaggio});
        if (!letta && Sezioni::ElementiTralasciati(messaggio))
            p.ElenchiRidotti << messaggio;
        switch (s) {
        case SezioneProgetto::Edificio:
            // Checked only: opening a project never deletes data to fit the procedure.
            ModuloC::ImpostaProcedura(c, p.SceltaDaPagina(), ModoAdattamento::Verifica);
            break;
        case SezioneProgetto::AcquaCaldaSanitaria:
            ModuloC::AdattaZoneAllaProcedura(c, ModoAdattamento::Verifica);
            break;
        case SezioneProgetto::Attestati:
            mZone::AggiornaZoneClassificate(p, false);
            break;
        default:
            break;
        }
    }
    // Recorded once every page holds its section.
    for (const auto& [s, messaggio] : nonLette)
        mFileOp::SegnaSezioneNonLetta(p, QString(), static_cast<int>(s), false, messaggio);
    ConservaPartiProgetto(p, documento, nonLette, avvisa);
}

// What a project keeps of its file besides the pages.
struct StatoFileProgetto
{
    QString percorso, nome, cartella;
    bool conNome = false;
    bool modificato = false;
    qint64 dimensione = -1;
    QDateTime modifica;

    static StatoFileProgetto Di(const Progetto& p)
    {
        return {p.PercorsoProgetto, p.NomeProgetto, p.CartellaProgetto, p.ProgettoConNome,
                p.ProgettoModificato, p.DimensioneSuDisco, p.ModificaSuDisco};
    }
    void Ripristina(Progetto& p) const
    {
        p.PercorsoProgetto = percorso;
        p.NomeProgetto = nome;
        p.CartellaProgetto = cartella;
        p.ProgettoConNome = conNome;
        p.DimensioneSuDisco = dimensione;
        p.ModificaSuDisco = modifica;
        ModuloA::AggiornaTitolo(p);
        p.ProgettoModificato = modificato;
    }
};

} // namespace

IstantaneaProgetto::IstantaneaProgetto() = default;
IstantaneaProgetto::~IstantaneaProgetto() = default;
IstantaneaProgetto::IstantaneaProgetto(IstantaneaProgetto&&) noexcept = default;
IstantaneaProgetto& IstantaneaProgetto::operator=(IstantaneaProgetto&&) noexcept = default;

IstantaneaProgetto FotografaProgetto(Progetto& p)
{
    IstantaneaProgetto i;
    CostruisciProgetto(p);
    i.documento = p.Contesto().DocProgetto;
    i.percorso = p.PercorsoProgetto;
    i.nome = p.NomeProgetto;
    i.cartella = p.CartellaProgetto;
    i.conNome = p.ProgettoConNome;
    i.modificato = p.ProgettoModificato;
    i.dimensione = p.DimensioneSuDisco;
    i.modifica = p.ModificaSuDisco;
    i.blocco = std::move(p.BloccoFile);
    return i;
}

void RipristinaProgetto(Progetto& p, IstantaneaProgetto& i)
{
    NuovoProgetto(p);
    LeggiSezioni(p, i.documento, false);
    StatoFileProgetto{i.percorso, i.nome, i.cartella, i.conNome, i.modificato, i.dimensione, i.modifica}.Ripristina(p);
    p.BloccoFile = std::move(i.blocco);
}

bool CaricaProgetto(Progetto& p, const QString& percorso)
{
    ContestoApplicazione& c = p.Contesto();

    // Read and checked aside: until the file is known to be a project this
    // program can open, the open project is not touched.
    const XmlNode documento = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    EsitoCaricamentoXml esito;
    if (percorso.isEmpty())
        esito.errore = EsitoCaricamentoXml::Errore::FileMancante;
    // The shares of the progress: about what each part takes on a large
    // project (the file read, the upgrades, the pages of the project
    // before kept aside, the new pages filled, the window shown again).
    using mAvanzamento::TrattoAvanzamento;
    std::optional<TrattoAvanzamento> tratto(std::in_place, 0, 250);
    mAvanzamento::Avanzamento(0, 1);
    // The read tells its own steps: on a large file it is a good part of the wait.
    const auto passoLettura = [](int fatti, int totali) { mAvanzamento::Avanzamento(fatti, totali); };
    QString causa;
    if (percorso.isEmpty() || !documento.LoadXmlFile(percorso, &esito, passoLettura))
        causa = MessaggioApertura(percorso, esito);
    // A project's root is "dataroot": a file of another kind that happens to
    // hold a Config/Version is not a project.
    else if (documento.GetTag() != QLatin1String("dataroot"))
        causa = MessaggioRadiceNonProgetto(percorso, documento.GetTag());
    // The complete copy of an interrupted save, opened in the file's stead.
    QString copia;
    const QString seguito = QStringLiteral("Il progetto resterà associato al file \"%1\", che sarà riscritto al "
                                           "prossimo salvataggio.");
    const auto leggiCopia = [&] {
        esito = EsitoCaricamentoXml();
        if (!documento.LoadXmlFile(copia, &esito, passoLettura)) {
            MostraErrore(c, QStringLiteral("Errore"), MessaggioApertura(copia, esito));
            return false;
        }
        if (documento.GetTag() != QLatin1String("dataroot")) {
            MostraErrore(c, QStringLiteral("Errore"), MessaggioRadiceNonProgetto(copia, documento.GetTag()));
            return false;
        }
        return true;
    };
    // A whole file, and beside it the copy of a later save killed before it
    // touched the file: the user chooses which to open.
    bool piuRecente = false;
    if (causa.isEmpty()) {
        copia = mCopiaCompleta::SceltaPiuRecente(c, percorso, seguito);
        piuRecente = !copia.isEmpty();
        if (piuRecente && !leggiCopia())
            return false;
    } else {
        using Errore = EsitoCaricamentoXml::Errore;
        // Only a file that is there and readable can be one a save left half written.
        const bool guasto = esito.errore != Errore::FileMancante && esito.errore != Errore::PermessoNegato
                            && esito.errore != Errore::NonFileRegolare
                            && esito.errore != Errore::MemoriaInsufficiente;
        if (!guasto) {
            MostraErrore(c, QStringLiteral("Errore"), causa);
            return false;
        }
        copia = mCopiaCompleta::Scelta(c, percorso, causa, {seguito, kApertoInvariato});
        if (copia.isEmpty() || !leggiCopia())
            return false;
    }
    if (!VersioneAccettata(c, documento))
        return false;
    tratto.emplace(250, 300);
    if (p.Shell)
        p.Shell->ProgettoInApertura();
    try {
        mVersioni::AggiornaProgetto(c, documento, percorso);
    } catch (const std::bad_alloc&) {
        MostraErrore(c, QStringLiteral("Errore"), MessaggioMemoria(percorso));
        return false;
    }

    // Another instance with the file open is told to the user first.
    const bool stessoBlocco = p.BloccoFile && p.BloccoFile->fileName() == PercorsoBlocco(percorso);
    bool annullato = false;
    std::unique_ptr<QLockFile> blocco = PrendiBlocco(p, percorso, true, &annullato);
    if (annullato)
        return false;

    // What to go back to when the memory runs out while the pages are filled:
    // the project as it stands, built. A new project with nothing to keep (no
    // file, not modified: every edit of a page marks it, and changes the user
    // chose not to save stay marked until another project is open) is a new
    // project again and needs no copy: building it would only make pages
    // nobody asked for.
    tratto.emplace(300, 400);
    const StatoFileProgetto stato = StatoFileProgetto::Di(p);
    const bool nuovoIntatto = !p.ProgettoConNome && !p.ProgettoModificato && p.CopiaCompletaAperta.isEmpty();
    XmlNode istantanea;
    try {
        if (!nuovoIntatto) {
            CostruisciProgetto(p);
            istantanea = c.DocProgetto;
        }
    } catch (const std::bad_alloc&) {
        if (stessoBlocco)
            p.BloccoFile = std::move(blocco);
        MostraErrore(c, QStringLiteral("Errore"), MessaggioMemoria(percorso));
        return false;
    }
    std::unique_ptr<QLockFile> vecchioBlocco = std::move(p.BloccoFile);

    try {
        tratto.emplace(400, 450);
        NuovoProgetto(p);
        p.PercorsoProgetto = percorso;
        p.CartellaProgetto = CartellaDaPercorso(percorso);
        p.ProgettoConNome = true;
        p.NomeProgetto = TitoloDaPercorso(percorso);
        ModuloA::AggiornaTitolo(p);
        tratto.emplace(450, 900);
        LeggiSezioni(p, documento);
    } catch (const std::bad_alloc&) {
        bool ripristinato = false;
        try {
            NuovoProgetto(p);
            if (!nuovoIntatto)
                LeggiSezioni(p, istantanea, false);
            stato.Ripristina(p);
            p.BloccoFile = std::move(stessoBlocco ? blocco : vecchioBlocco);
            ripristinato = true;
        } catch (const std::bad_alloc&) {
        }
        if (ripristinato) {
            MostraErrore(c, QStringLiteral("Errore"), MessaggioMemoria(percorso));
        } else {
            NuovoProgetto(p);
            MostraErrore(c, QStringLiteral("Errore"),
                         QStringLiteral("Memoria insufficiente per aprire il file \"%1\": non è stato possibile "
                                        "ripristinare il progetto aperto in precedenza, che va riaperto dal suo file.")
                             .arg(QDir::toNativeSeparators(percorso)));
        }
        return false;
    }

    tratto.emplace(900, 1000);
    p.BloccoFile = std::move(blocco);
    vecchioBlocco.reset();
    RicordaFile(p, percorso);
    AggiungiFileRecente(c, percorso);
    NotificaFileRecenti(p);
    for (const QString& avviso : std::as_const(esito.avvisi))
        c.Messaggi().Messaggio(avviso, TipoMessaggio::Avviso);
    if (p.ListaZone.isEmpty())
        c.Messaggi().Messaggio(MessaggioSenzaZone(percorso), TipoMessaggio::Avviso);

    if (p.Shell)
        p.Shell->ProgettoCaricato();
    // Opened from the copy: the file itself is whole again only once saved.
    p.ProgettoModificato = !copia.isEmpty();
    p.CopiaCompletaAperta = copia;
    if (!copia.isEmpty()) {
        ModuloA::AggiornaTitolo(p);
        // True only until the file is saved: the save takes the row back.
        c.Messaggi().MessaggioConChiave(
            ChiaveCopiaAperta(percorso),
            QStringLiteral("Il progetto è stato aperto dalla copia completa \"%1\": salvarlo per riscrivere il "
                           "file \"%2\", che %3.")
                .arg(QDir::toNativeSeparators(copia), QDir::toNativeSeparators(percorso),
                     piuRecente ? QStringLiteral("ne contiene una versione precedente")
                                : QStringLiteral("non è un progetto valido")),
            TipoMessaggio::Avviso);
    }
    return true;
}

bool ApriProgetto(Progetto& p, const QString& percorso)
{
    if (p.ProgettoModificato
        && ModuloC::MostraMessaggio(p.Contesto(),
                                    QStringLiteral("Il progetto corrente contiene modifiche non salvate, che "
                                                   "andranno perse.<LineBreak/>Si desidera proseguire?"),
                                    IdOkProsegui, true, 1)
               != IdOkProsegui)
        return false;
    return CaricaProgetto(p, percorso);
}

namespace {

// Under the Lombardy procedure every conditioned zone belongs to a
// sub-unit: the file is saved (work in progress is never lost) but a zone
// without one is named, since the calculation and the converter stop on it.
void AvvisaZoneSenzaSubalterno(Progetto& p)
{
    ContestoApplicazione& c = p.Contesto();
    if (c.DocProgetto.isNull())
        return;
    // Under another procedure no zone needs a sub-unit: the earlier words go.
    if (c.CodiceProcedura != QLatin1String("2")) {
        c.Messaggi().RitiraChiavi(mZone::ChiaveSubalterno(QString()));
        return;
    }
    QStringList codici;
    const XmlNode elenco = c.DocProgetto.GetChildWithTag(QStringLiteral("Subalterni"));
    for (XmlNode s = elenco ? elenco.FirstChild() : XmlNode(); s; s = s.NextSibling())
        codici << s.GetChildContent(QStringLiteral("Codice"));
    const XmlNode zone = c.DocProgetto.GetChildWithTag(QStringLiteral("Zone"));
    for (XmlNode zona = zone ? zone.FirstChild() : XmlNode(); zona; zona = zona.NextSibling()) {
        if (!zona.TagEquals(QStringLiteral("Zona")))
            continue;
        const XmlNode dati = zona.GetChildWithTag(QStringLiteral("Dati_Generali"));
        if (!dati || dati.GetChildContent(QStringLiteral("Zona_Climatizzata")) != QLatin1String("True"))
            continue;
        const QString id = zona.GetAttrValue(QStringLiteral("id"));
        const XmlNode sub = dati.GetChildWithTag(QStringLiteral("Subalterno"));
        const QString codice = sub ? sub.GetChildContent(QStringLiteral("Codice")) : QString();
        if (!codice.trimmed().isEmpty()) {
            // Mended: the zone belongs to a sub-unit of the project.
            if (codici.contains(codice))
                c.Messaggi().RitiraChiave(mZone::ChiaveSubalterno(id));
            continue;
        }
        c.Messaggi().MessaggioConChiave(
            mZone::ChiaveSubalterno(id),
            QStringLiteral("Progetto salvato, ma la zona termica \"%1\" non appartiene ad alcun "
                           "subalterno: sceglierlo nella pagina \"Generale\" della zona, "
                           "altrimenti il calcolo e la conversione CENED+ si fermano.")
                .arg(id),
            TipoMessaggio::Avviso);
    }
}

// A project read without the elements of a list beyond the limit is never
// written without a word: the user is asked, naming what would be missing.
bool ConfermaElenchiRidotti(Progetto& p, const QString& destinazione)
{
    if (p.ElenchiRidotti.isEmpty())
        return true;
    QStringList righe;
    for (const QString& r : std::as_const(p.ElenchiRidotti))
        righe << ModuloA::CodificaEntitaXml(r);
    const QString domanda =
        QStringLiteral("Alcuni elenchi del progetto superavano il limite di %1 elementi e sono stati letti solo in "
                       "parte:<LineBreak/>%2<LineBreak/><LineBreak/>Il file \"%3\" verrà scritto senza gli elementi "
                       "non letti. Salvare comunque?")
            .arg(Sezioni::MaxRecordSezione)
            .arg(righe.join(QStringLiteral("<LineBreak/>")),
                 ModuloA::CodificaEntitaXml(QDir::toNativeSeparators(destinazione)));
    if (ModuloC::MostraMessaggio(p.Contesto(), domanda, IdOkProsegui, true, 1, QStringLiteral("Salva comunque"))
        == IdOkProsegui)
        return true;
    p.Contesto().Messaggi().Messaggio(
        QStringLiteral("Il progetto non è stato salvato in \"%1\": alcuni elenchi sono stati letti solo in parte.")
            .arg(QDir::toNativeSeparators(destinazione)),
        TipoMessaggio::Avviso);
    return false;
}

// The file holds the general page's procedure choice as the page shows it,
// also when the page's own OK was refused and did not apply it: the window
// follows what was written, as an open of the file would (checked, nothing
// deleted), so the window and the file never tell two procedures.
void SeguiProceduraSalvata(Progetto& p)
{
    ContestoApplicazione& c = p.Contesto();
    const SceltaProcedura scelta = p.SceltaDaPagina();
    if (scelta.CodiceProcedura == c.CodiceProcedura && scelta.ProceduraLimitiU == c.ProceduraLimitiU
        && scelta.AnnoLimitiU == c.AnnoLimitiU && scelta.EdificioPubblico == c.EdificioPubblico)
        return;
    ModuloC::ImpostaProcedura(c, scelta, ModoAdattamento::Verifica);
}

// Compaction, build and write; false, with a message, when any fails.
bool CostruisciEScrivi(Progetto& p, const QString& destinazione)
{
    if (!ConfermaElenchiRidotti(p, destinazione))
        return false;
    // Results calculated on exactly the data being saved keep their mark,
    // renewed on the file's own data (the compaction below may drop blank
    // rows); any other results keep the old mark, which no longer matches.
    ContestoApplicazione& c = p.Contesto();
    const QString marchio = mImprontaDati::Letta(c.DocRisultati);
    const bool risultatiAttuali = !marchio.isEmpty() && marchio == ImprontaDatiAttuali(p);
    if (!ModuloB::CompattaElementiZona(p))
        return false;
    try {
        CostruisciProgetto(p);
        if (risultatiAttuali) {
            const QString impronta = mImprontaDati::Calcola(c.DocProgetto);
            mImprontaDati::Segna(c.DocRisultati, impronta);
            mImprontaDati::Segna(c.DocProgetto.GetChildWithTag(TagSezione(SezioneProgetto::Output11300)), impronta);
        }
    } catch (const std::bad_alloc&) {
        MostraErrore(p.Contesto(), kProgramma,
                     MessaggioSalvataggio(ErroreSalvataggio::Memoria, destinazione));
        return false;
    }
    if (!ScriviFile(p, destinazione))
        return false;
    // The file is whole again: the copy it was opened from has served.
    if (!p.CopiaCompletaAperta.isEmpty() && destinazione == p.PercorsoProgetto) {
        if (mFileAtomico::CopieComplete(destinazione).contains(p.CopiaCompletaAperta))
            QFile::remove(p.CopiaCompletaAperta);
        p.CopiaCompletaAperta.clear();
        c.Messaggi().RitiraChiave(ChiaveCopiaAperta(destinazione));
    }
    // The user accepted the shorter lists: they are the project's now.
    p.ElenchiRidotti.clear();
    RicordaFile(p, destinazione);
    SeguiProceduraSalvata(p);
    AvvisaZoneSenzaSubalterno(p);
    return true;
}

} // namespace

bool SalvaProgettoConNome(Progetto& p, const QString& percorso)
{
    if (percorso.trimmed().isEmpty())
        return false;
    const QString destinazione = ConEstensione(percorso);
    if (!CostruisciEScrivi(p, destinazione))
        return false;
    // The lock follows the file (nobody is asked: the user chose the name).
    if (!p.BloccoFile || p.BloccoFile->fileName() != PercorsoBlocco(destinazione))
        p.BloccoFile = PrendiBlocco(p, destinazione, false, nullptr);

    ContestoApplicazione& c = p.Contesto();
    AggiungiFileRecente(c, destinazione);
    NotificaFileRecenti(p);
    p.NomeProgetto = TitoloDaPercorso(destinazione);
    p.CartellaProgetto = CartellaDaPercorso(destinazione);
    p.PercorsoProgetto = destinazione;
    ModuloA::AggiornaTitolo(p);
    p.ProgettoModificato = false;
    p.ProgettoConNome = true;
    return true;
}

bool SalvaProgetto(Progetto& p)
{
    if (!p.ProgettoConNome || p.PercorsoProgetto.isEmpty()) {
        if (!p.Shell)
            return false;
        const QString percorso =
            p.Shell->ChiediPercorsoSalvataggio(p.NomeProgetto, p.Contesto().CartellaProgetti);
        return SalvaProgettoConNome(p, percorso);
    }
    if (FileCambiatoSuDisco(p, p.PercorsoProgetto)) {
        const SceltaFileModificato scelta =
            p.Shell ? p.Shell->FileModificatoSuDisco(p.PercorsoProgetto) : SceltaFileModificato::Annulla;
        if (scelta == SceltaFileModificato::SalvaAltrove) {
            const QString percorso = p.Shell->ChiediPercorsoSalvataggio(p.NomeProgetto, p.CartellaProgetto);
            return SalvaProgettoConNome(p, percorso);
        }
        if (scelta != SceltaFileModificato::Sovrascrivi) {
            p.Contesto().Messaggi().Messaggio(MessaggioFileModificato(p.PercorsoProgetto), TipoMessaggio::Avviso);
            return false;
        }
    }
    if (!CostruisciEScrivi(p, p.PercorsoProgetto))
        return false;
    p.ProgettoModificato = false;
    return true;
}

QString TitoloDaPercorso(const QString& percorso)
{
    return ModuloB::NomeFileSenzaEstensione(percorso);
}

QString CartellaDaPercorso(const QString& percorso)
{
    const qsizetype i = UltimoSeparatore(percorso);
    return i < 0 ? QString() : percorso.left(i);
}

QStringList FileRecenti(ContestoApplicazione& c)
{
    QStringList elenco = c.Impostazioni().value(kChiaveFileRecenti).toStringList();
    elenco.removeAll(QString());
    elenco.removeDuplicates();
    if (elenco.size() > MassimoFileRecenti)
        elenco = elenco.mid(0, MassimoFileRecenti);
    return elenco;
}

void AggiungiFileRecente(ContestoApplicazione& c, const QString& percorso)
{
    if (percorso.isEmpty())
        return;
    QStringList elenco = FileRecenti(c);
    const QString pulito = QDir::cleanPath(percorso);
    elenco.removeIf([&](const QString& e) { return QDir::cleanPath(e) == pulito; });
    elenco.prepend(percorso);
    while (elenco.size() > MassimoFileRecenti)
        elenco.removeLast();
    c.Impostazioni().setValue(kChiaveFileRecenti, elenco);
}

bool RimuoviFileRecente(ContestoApplicazione& c, const QString& percorso)
{
    QStringList elenco = FileRecenti(c);
    const QString pulito = QDir::cleanPath(percorso);
    const qsizetype tolti = elenco.removeIf([&](const QString& e) { return QDir::cleanPath(e) == pulito; });
    if (tolti == 0)
        return false;
    c.Impostazioni().setValue(kChiaveFileRecenti, elenco);
    return true;
}

} // namespace mFileOp

// ---------------------------------------------------------------------------

namespace ModuloA {

void ScriviConfig(const XmlNode& padre, const QString& versioneProgramma)
{
    const ClsIntnatlNumeric locale;
    const XmlNode config = padre.NewChild(QStringLiteral("Config"));
    config.NewChild(QStringLiteral("Version"), kProgramma + QStringLiteral(" ") + versioneProgramma);
    config.NewChild(QStringLiteral("DB_Version"), kVersioneDb);
    config.NewChild(QStringLiteral("Number-Grouping-Separator"), locale.Loc1000());
    config.NewChild(QStringLiteral("Decimal-Separator"), locale.LocDecimal());
}

void LeggiRisultati(Progetto& p, const XmlNode& radice)
{
    ContestoApplicazione& c = p.Contesto();
    const XmlNode risultati = radice.SearchForTag(XmlNode(), QStringLiteral("Output_11300"));
    c.DocRisultati = risultati.isNull() ? XmlNode::NuovoDocumento() : risultati.Clone();
}

QString TitoloFinestra(const QString& nomeProgetto, const QString& versioneProgramma)
{
    const QString nome = nomeProgetto.trimmed();
    return (nome.isEmpty() ? QString() : nome + QStringLiteral(" - ")) + QStringLiteral("Brenso ") + kProgramma
           + QStringLiteral(" ") + versioneProgramma;
}

QString AggiornaTitolo(Progetto& p)
{
    const QString titolo = TitoloFinestra(p.NomeProgetto, p.Contesto().VersioneProgramma);
    if (p.Shell)
        p.Shell->AggiornaTitolo(titolo);
    return titolo;
}

} // namespace ModuloA

namespace ModuloB {

void ScriviTipoCalcolo(const XmlNode& progetto, const QString& filtroElementi)
{
    const XmlNode config = progetto.SearchForTag(XmlNode(), QStringLiteral("Config"));
    if (config.isNull())
        return;
    QString tipo;
    if (filtroElementi == QLatin1String("<i>"))
        tipo = QStringLiteral("Invernale");
    else if (filtroElementi == QLatin1String("<e>"))
        tipo = QStringLiteral("Estivo");
    else if (filtroElementi == QLatin1String("<i> <e>"))
        tipo = QStringLiteral("Invernale/Estivo");
    else if (filtroElementi != QLatin1String("<>"))
        return;
    config.NewChild(QStringLiteral("Tipo_Di_Calcolo"), tipo);
}

QString FiltroDaTipoCalcolo(const QString& tipo)
{
    if (tipo == QLatin1String("Invernale"))
        return QStringLiteral("<i>");
    if (tipo == QLatin1String("Estivo"))
        return QStringLiteral("<e>");
    if (tipo == QLatin1String("Invernale/Estivo"))
        return QStringLiteral("<i> <e>");
    return QStringLiteral("<>");
}

void LeggiTipoCalcolo(Progetto& p, const XmlNode& radice)
{
    p.FiltroElementi =
        FiltroDaTipoCalcolo(mCalcolo::LeggiContenuto(radice, QStringLiteral("Config"), QStringLiteral("Tipo_Di_Calcolo")));
    if (p.Shell)
        p.Shell->ApplicaFiltroElementi(p.FiltroElementi);
}

namespace {

// The zones not in view compacted as the pages compact the one in view: a
// zone copied, or read from a file and not shown since, keeps its blank
// records until then, and once shown and saved it would lose them. Every
// save leaves every zone's lists alike, so a save after no change writes
// the same file and no record moves up a place when its zone is shown.
void CompattaZoneNonMostrate(Progetto& p)
{
    const XmlNode& zone = p.Contesto().DocZone;
    if (!zone)
        return;
    const XmlNode perNome = mZone::TrovaZonaPerNome(zone, p.ZonaCorrente);
    const XmlNode perId = mZone::TrovaZonaPerId(zone, p.ZonaCorrente);
    for (XmlNode z = zone.GetChildWithTag(QStringLiteral("Zona")); z; z = z.NextSibling())
        if (z.TagEquals(QStringLiteral("Zona")) && (p.ZonaCorrente.isEmpty() || (z != perNome && z != perId)))
            ModuloB::CompattaElenchiZona(z);
}

} // namespace

bool CompattaElementiZona(Progetto& p)
{
    for (const SezioneZona s : RegistroSezioni::OrdineScritturaZona)
        if (const auto& compatta = p.Sezioni.Voce(s).Compatta; compatta && !compatta())
            return false;
    CompattaZoneNonMostrate(p);
    return true;
}

QString NomeFileSenzaPercorso(const QString& percorso)
{
    return percorso.mid(UltimoSeparatore(percorso) + 1);
}

QString NomeFileSenzaEstensione(const QString& percorso)
{
    const QString nome = NomeFileSenzaPercorso(percorso);
    const qsizetype punto = nome.lastIndexOf(u'.');
    return punto < 0 ? nome : nome.left(punto);
}

} // namespace ModuloB

namespace ModuloC {

bool ApplicaImpiantoRiscaldamento(Progetto& p)
{
    return ApplicaZona(p, SezioneZona::EmissioneRegolazione) && Applica(p, SezioneProgetto::Distribuzione)
           && Applica(p, SezioneProgetto::Accumulo);
}

bool ApplicaImpiantoAcs(Progetto& p)
{
    return ApplicaZona(p, SezioneZona::AcquaCaldaSanitaria) && Applica(p, SezioneProgetto::AcquaCaldaSanitaria);
}

} // namespace ModuloC
