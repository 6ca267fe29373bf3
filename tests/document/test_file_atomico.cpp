// Writing files atomically: a full disk, a write that fails halfway or a
// target that cannot be replaced report the cause and leave the previous file
// exactly as it was; a new file gets the user's usual permissions.
#include "app/contesto_applicazione.h"
#include "xml/file_atomico.h"
#include "xml/xml_node.h"
#include "tests/file_speciali.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <cerrno>
#include <csignal>
#include <functional>
#include <vector>
#include <grp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <linux/fs.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ScriviDiretto(const QString& percorso, const QByteArray& byte)
{
    QFile f(percorso);
    return f.open(QIODevice::WriteOnly) && f.write(byte) == byte.size() && f.flush();
}

// A save's temporary whose disk fills up after `limite` bytes, as a real one
// does: the write that does not fit fails with the system's "no space" error.
class SaveFilePieno : public mFileAtomico::FileProvvisorio
{
public:
    SaveFilePieno(const QString& percorso, qint64 limite)
        : FileProvvisorio(percorso)
        , limite_(limite)
    {
        // Unbuffered writes would skip the buffer the fault hides in; keep Qt's default.
    }

protected:
    qint64 writeData(const char* dati, qint64 n) override
    {
        if (scritti_ + n > limite_) {
            setErrorString(qt_error_string(ENOSPC));
            return -1;
        }
        scritti_ += n;
        return FileProvvisorio::writeData(dati, n);
    }

private:
    qint64 limite_;
    qint64 scritti_ = 0;
};

const QByteArray kVecchio = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<dataroot><Vecchio/></dataroot>\n";

// The last bytes of a small file stay in the buffer until the flush: on a full
// disk only the flush fails, and that failure must not pass for a success.
TEST(FileAtomico, AFlushThatFindsTheDiskFullIsAFailureWithItsCause)
{
    QFile pieno(QStringLiteral("/dev/full"));
    if (!pieno.open(QIODevice::WriteOnly))
        GTEST_SKIP() << "no /dev/full here";
    const QByteArray poco(200, 'x'); // far below the 16 KB buffer: the write itself succeeds
    const QString causa = mFileAtomico::ScriviEScarica(pieno, [&](QIODevice& uscita, QString&) {
        return uscita.write(poco) == poco.size();
    });
    EXPECT_EQ(causa, QStringLiteral("il disco è pieno"));

    // A writer that says it failed without a device error gives its own words.
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("a.bin")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(mFileAtomico::ScriviEScarica(f,
                                          [](QIODevice&, QString& e) {
                                              e = QStringLiteral("documento incompleto");
                                              return false;
                                          }),
              QStringLiteral("documento incompleto"));
}

// Each failure leaves the old file and no temporary beside it.
TEST(FileAtomico, FailuresKeepThePreviousFileAndSayWhy)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("progetto.xml"));
    ASSERT_TRUE(ScriviDiretto(p, kVecchio));
    const QByteArray nuovo(40000, 'n');
    const auto scriviNuovo = [&](QIODevice& uscita, QString&) {
        // In pieces, as the XML writer does.
        for (qsizetype i = 0; i < nuovo.size(); i += 4096)
            if (uscita.write(nuovo.constData() + i, std::min<qsizetype>(4096, nuovo.size() - i)) < 0)
                return false;
        return true;
    };

    struct Caso
    {
        const char* nome;
        qint64 limite; // bytes the disk takes before it is full
    };
    const Caso casi[] = {
        {"full before anything is written", 0},
        {"full halfway", 20000},
        {"full for the last piece only", 39000},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        SaveFilePieno file(p, caso.limite);
        QString causa;
        EXPECT_FALSE(mFileAtomico::Scrivi(file, scriviNuovo, &causa));
        EXPECT_EQ(causa, QStringLiteral("il disco è pieno"));
        EXPECT_EQ(Leggi(p), kVecchio);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("progetto.xml")});
    }

    // Targets that cannot be written at all.
    const QString cartella = dir.filePath(QStringLiteral("cartella.xml"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    QString causa;
    EXPECT_FALSE(mFileAtomico::Scrivi(cartella, nuovo, &causa));
    EXPECT_EQ(causa, QStringLiteral("esiste già una cartella con questo nome"));
    EXPECT_FALSE(mFileAtomico::Scrivi(dir.filePath(QStringLiteral("manca/x.xml")), nuovo, &causa));
    EXPECT_FALSE(causa.isEmpty());
    EXPECT_EQ(Leggi(p), kVecchio);

    // A writer that gives up: its words, and the old file.
    EXPECT_FALSE(mFileAtomico::Scrivi(
        p,
        [](QIODevice& uscita, QString& e) {
            uscita.write("mezzo");
            e = QStringLiteral("interrotto");
            return false;
        },
        &causa));
    EXPECT_EQ(causa, QStringLiteral("interrotto"));
    EXPECT_EQ(Leggi(p), kVecchio);

    // And a write that works replaces the file.
    EXPECT_TRUE(mFileAtomico::Scrivi(p, nuovo, &causa));
    EXPECT_EQ(Leggi(p), nuovo);
}

TEST(FileAtomico, ANewFileGetsTheUsersUsualPermissionsAnOldOneKeepsItsOwn)
{
    QTemporaryDir dir;
    const mode_t prima = ::umask(027);
    const QString nuovo = dir.filePath(QStringLiteral("nuovo.xml"));
    const bool scritto = mFileAtomico::Scrivi(nuovo, QByteArray("a"));
    const QFileDevice::Permissions permessi = mFileAtomico::PermessiNuovoFile();
    ::umask(prima);
    ASSERT_TRUE(scritto);
    struct stat s{};
    ASSERT_EQ(::stat(QFile::encodeName(nuovo).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0640u);
    EXPECT_EQ(permessi, QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::WriteOwner
                            | QFileDevice::WriteUser | QFileDevice::ReadGroup);

    // A file the user made read-only for others stays so.
    ASSERT_EQ(::chmod(QFile::encodeName(nuovo).constData(), 0600), 0);
    ASSERT_TRUE(mFileAtomico::Scrivi(nuovo, QByteArray("b")));
    ASSERT_EQ(::stat(QFile::encodeName(nuovo).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0600u);
}

// The real case: a small tmpfs with an old 45 KB project and no space left.
// Every writer of the program reports the failure and keeps the old file.
TEST(FileAtomico, SavingOnARealFullDiskKeepsTheOldFiles)
{
    QTemporaryDir dir;
    const QString piccolo = dir.filePath(QStringLiteral("piccolo"));
    ASSERT_TRUE(QDir().mkpath(piccolo));
    if (::mount("tmpfs", QFile::encodeName(piccolo).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    struct Smonta
    {
        QString p;
        ~Smonta() { ::umount2(QFile::encodeName(p).constData(), MNT_DETACH); }
    } smonta{piccolo};

    const QByteArray vecchio = kVecchio + QByteArray(45 * 1024, ' ');
    const QString progetto = piccolo + QStringLiteral("/progetto.xml");
    const QString archivio = piccolo + QStringLiteral("/Strutture.xml");
    ASSERT_TRUE(ScriviDiretto(progetto, vecchio));
    ASSERT_TRUE(ScriviDiretto(archivio, kVecchio));
    // Fill what is left.
    {
        QFile riempi(piccolo + QStringLiteral("/riempi"));
        ASSERT_TRUE(riempi.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray blocco(1024, 'r');
        while (riempi.write(blocco) == blocco.size()) {
        }
        const QByteArray byte(1, 'r');
        while (riempi.write(byte) == 1) {
        }
    }

    XmlNode piccoloDoc = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    piccoloDoc.NewChild(QStringLiteral("Config")).NewChild(QStringLiteral("Version"), QStringLiteral("BRX4700 1.35"));

    QString causa;
    EXPECT_FALSE(piccoloDoc.SaveXml(progetto, &causa));
    EXPECT_EQ(causa, QStringLiteral("il disco è pieno"));
    EXPECT_EQ(Leggi(progetto), vecchio);

    // A user archive through the application context: the message names the
    // file and the cause.
    ContestoApplicazione contesto(dir.filePath(QStringLiteral("impostazioni.ini")));
    contesto.CartellaTabelleUtente = piccolo;
    contesto.DocArchivioStrutture.NewChild(QStringLiteral("Struttura")).AddAttribute(QStringLiteral("id"),
                                                                                      QStringLiteral("N1"));
    EXPECT_FALSE(contesto.SalvaArchivioUtente(ArchivioUtente::Strutture));
    const auto righe = contesto.MessaggiInAttesa().Testi(TipoMessaggio::Errore);
    ASSERT_EQ(righe.size(), 1);
    EXPECT_TRUE(righe[0].contains(archivio)) << qPrintable(righe[0]);
    EXPECT_TRUE(righe[0].contains(QStringLiteral("il disco è pieno"))) << qPrintable(righe[0]);
    EXPECT_EQ(Leggi(archivio), kVecchio);

    EXPECT_EQ(QDir(piccolo).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("Strutture.xml"), QStringLiteral("progetto.xml"), QStringLiteral("riempi")}));
}

// The temporaries of saves of `nome` in the folder: whatever bears the mark.
QStringList Temporanei(const QString& cartella, const QString& nome)
{
    const QString inizio = QLatin1Char('.') + nome + mFileAtomico::MarcaTemporaneo;
    QStringList trovati;
    for (const QString& f :
         QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (f.startsWith(inizio))
            trovati << f;
    return trovati;
}

// A device, a FIFO, a socket or a folder at the target, or a link to one, is
// refused with its name and left exactly as it was: the save never renames
// its temporary over it.
TEST(FileAtomico, ATargetThatIsNoFileIsRefusedAndKeptEvenThroughALink)
{
    QTemporaryDir dir;
    const auto bersagli = file_speciali::CreaBersagli(dir.path(), QStringLiteral(".xml"));
    if (bersagli.empty())
        GTEST_SKIP() << "no device node may be made in a temporary folder here";
    for (const auto& b : bersagli) {
        SCOPED_TRACE(b.tipo);
        QString causa;
        EXPECT_FALSE(mFileAtomico::Scrivi(b.percorso, QByteArray("<dataroot/>"), &causa));
        EXPECT_TRUE(causa.contains(b.causa)) << causa.toStdString();
        EXPECT_EQ(file_speciali::GenereNodo(b.nodo), b.genere);
        if (b.percorso != b.nodo) {
            EXPECT_EQ(file_speciali::GenereNodo(b.percorso), mode_t(S_IFLNK));
            if (b.genere != S_IFDIR)
                EXPECT_TRUE(causa.contains(QFileInfo(b.nodo).canonicalFilePath())) << causa.toStdString();
        }
        EXPECT_TRUE(Temporanei(dir.path(), QFileInfo(b.nodo).fileName()).isEmpty());
    }

    // A link to a regular file is written through, as ever: the file gets the
    // text, the link stays a link.
    const QString vero = dir.filePath(QStringLiteral("vero.xml"));
    const QString collegamento = dir.filePath(QStringLiteral("collegamento.xml"));
    ASSERT_TRUE(ScriviDiretto(vero, kVecchio));
    ASSERT_TRUE(QFile::link(vero, collegamento));
    QString causa;
    ASSERT_TRUE(mFileAtomico::Scrivi(collegamento, QByteArray("<nuovo/>"), &causa)) << causa.toStdString();
    EXPECT_EQ(Leggi(vero), QByteArray("<nuovo/>"));
    EXPECT_EQ(file_speciali::GenereNodo(collegamento), mode_t(S_IFLNK));
}

// The name a save gives its temporary beside `nome`, with the given end.
QString NomeTemporaneo(const QString& nome, const char* coda)
{
    return QLatin1Char('.') + nome + mFileAtomico::MarcaTemporaneo + QLatin1String(coda);
}

bool Invecchia(const QString& percorso, const QDateTime& quando)
{
    const timespec t{quando.toSecsSinceEpoch(), 0};
    const timespec tempi[2] = {t, t};
    return ::utimensat(AT_FDCWD, QFile::encodeName(percorso).constData(), tempi, AT_SYMLINK_NOFOLLOW) == 0;
}

// A save killed midway leaves its temporary beside the file; the next save
// removes it, and nothing else: no file of the user whatever its name, not a
// temporary another save is writing now, not one of another file.
TEST(FileAtomico, TheTemporaryOfAKilledSaveGoesAtTheNextSaveAndNothingElse)
{
    QTemporaryDir dir;
    const QString nome = QStringLiteral("progetto.xml");
    const QString p = dir.filePath(nome);
    ASSERT_TRUE(ScriviDiretto(p, kVecchio));

    // A save killed with SIGKILL once its temporary has a name. (Where the
    // file system gives it an unnamed file, it is named just before it takes
    // the target's place; elsewhere, network shares among them, at once.)
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        mFileAtomico::FileProvvisorio f(p);
        if (f.open() && !f.fileName().isEmpty()) {
            f.write("<dataroot><Config>");
            f.flush();
        }
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    ASSERT_TRUE(WIFSIGNALED(stato));
    EXPECT_EQ(Leggi(p), kVecchio);
    const QStringList orfani = Temporanei(dir.path(), nome);
    ASSERT_EQ(orfani.size(), 1);
    EXPECT_EQ(Leggi(dir.filePath(orfani.first())), QByteArray("<dataroot><Config>"));

    // What stays, all of it older than the next save but one.
    const QDateTime vecchio = QDateTime::currentDateTime().addSecs(-3600);
    // The user's own files, named as a save of another program might name
    // its temporaries: kept, whatever their case.
    QStringList utente;
    for (const char* f : {"progetto.xml.backup", "progetto.xml.Backup", "progetto.xml.AbCdEf", "progetto.xml.AbCdEfG",
                          ".progetto.xml.Agosto", ".progetto.xml.HjKlMn", "altro.xml.AbCdEf"})
        utente << dir.filePath(QString::fromLatin1(f));
    // Marked, but another file's, or still written by another instance, or
    // newer than the save, or no plain file.
    const QString altroFile = dir.filePath(NomeTemporaneo(QStringLiteral("altro.xml"), "Ab12Cd"));
    const QString inScrittura = dir.filePath(NomeTemporaneo(nome, "QwErTy"));
    const QString recente = dir.filePath(NomeTemporaneo(nome, "MnBvCx"));
    const QString collegamento = dir.filePath(NomeTemporaneo(nome, "PoIuYt"));
    const QString coda = dir.filePath(NomeTemporaneo(nome, "ZxCvBn"));
    // The mark with an end no save gives.
    const QString lungo = dir.filePath(NomeTemporaneo(nome, "AbCdEfG"));
    for (const QString& f : utente + QStringList{altroFile, inScrittura, recente, lungo}) {
        ASSERT_TRUE(ScriviDiretto(f, "x"));
        ASSERT_TRUE(Invecchia(f, vecchio));
    }
    ASSERT_TRUE(Invecchia(dir.filePath(orfani.first()), vecchio));
    ASSERT_TRUE(Invecchia(recente, QDateTime::currentDateTime().addSecs(3600)));
    ASSERT_TRUE(QFile::link(utente.first(), collegamento));
    ASSERT_TRUE(Invecchia(collegamento, vecchio));
    ASSERT_EQ(::mkfifo(QFile::encodeName(coda).constData(), 0644), 0);
    ASSERT_TRUE(Invecchia(coda, vecchio));
    // Another instance's save still writing: it holds its temporary.
    const int fd = ::open(QFile::encodeName(inScrittura).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    bool salvato = false;
    QString causa;
    EXPECT_TRUE(file_speciali::Leggi({{"FIFO", coda, {}}}, [&] {
        salvato = mFileAtomico::Scrivi(p, QByteArray("<dataroot/>"), &causa);
    })) << "the save waited on a FIFO";
    ::close(fd);
    ASSERT_TRUE(salvato) << causa.toStdString();
    EXPECT_EQ(Leggi(p), QByteArray("<dataroot/>"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(orfani.first())));
    for (const QString& f : utente) {
        EXPECT_TRUE(QFileInfo(f).isFile()) << f.toStdString();
        EXPECT_EQ(Leggi(f), QByteArray("x")) << f.toStdString();
    }
    QStringList rimasti = Temporanei(dir.path(), nome);
    rimasti.sort();
    QStringList attesi{QFileInfo(inScrittura).fileName(), QFileInfo(recente).fileName(),
                       QFileInfo(collegamento).fileName(), QFileInfo(coda).fileName(), QFileInfo(lungo).fileName()};
    attesi.sort();
    EXPECT_EQ(rimasti, attesi);
    EXPECT_TRUE(QFileInfo::exists(altroFile));
    EXPECT_EQ(file_speciali::GenereNodo(coda), mode_t(S_IFIFO));
    EXPECT_EQ(file_speciali::GenereNodo(collegamento), mode_t(S_IFLNK));

    // Once the other save is over, its temporary is an orphan like any other.
    EXPECT_EQ(mFileAtomico::RimuoviTemporaneiOrfani(p), 1);
    EXPECT_FALSE(QFileInfo::exists(inScrittura));
}

// The temporary is made under the mark beside the file a link leads to, and
// a save that went well leaves nothing but the file.
TEST(FileAtomico, TheTemporaryBearsTheMarkBesideTheFileWritten)
{
    QTemporaryDir dir;
    const QString p = dir.filePath(QStringLiteral("Casa.xml"));
    EXPECT_EQ(mFileAtomico::ModelloTemporaneo(p), dir.filePath(QStringLiteral(".Casa.xml.~brx-salvataggio-XXXXXX")));
    QString visto;
    ASSERT_TRUE(mFileAtomico::Scrivi(p, [&](QIODevice& uscita, QString&) {
        visto = static_cast<QFileDevice&>(uscita).fileName();
        return uscita.write("<a/>") == 4;
    }));
    EXPECT_TRUE(QFileInfo(visto).fileName().startsWith(QStringLiteral(".Casa.xml.~brx-salvataggio-"))) << visto.toStdString();
    EXPECT_EQ(QFileInfo(visto).absolutePath(), QFileInfo(p).absolutePath());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Casa.xml")});

    const QString sotto = dir.filePath(QStringLiteral("sotto"));
    ASSERT_TRUE(QDir().mkpath(sotto));
    const QString vero = sotto + QStringLiteral("/Vero.xml");
    ASSERT_TRUE(QFile::link(vero, dir.filePath(QStringLiteral("link.xml"))));
    EXPECT_EQ(mFileAtomico::ModelloTemporaneo(dir.filePath(QStringLiteral("link.xml"))),
              sotto + QStringLiteral("/.Vero.xml.~brx-salvataggio-XXXXXX"));
}

// A name as long as the system allows is saved too, and the orphan of a
// killed save of it goes at the next save.
TEST(FileAtomico, ANameAtTheSystemsLimitIsSaved)
{
    QTemporaryDir dir;
    const QString nome = QString(251, u'a') + QStringLiteral(".xml");
    const QString p = dir.filePath(nome);
    QString causa;
    ASSERT_TRUE(mFileAtomico::Scrivi(p, QByteArray("<a/>"), &causa)) << causa.toStdString();
    EXPECT_EQ(Leggi(p), QByteArray("<a/>"));
    const QString orfano = mFileAtomico::ModelloTemporaneo(p).replace(QStringLiteral("XXXXXX"), QStringLiteral("Ab12Cd"));
    EXPECT_LE(QFile::encodeName(QFileInfo(orfano).fileName()).size(), 255);
    ASSERT_TRUE(ScriviDiretto(orfano, "x"));
    ASSERT_TRUE(Invecchia(orfano, QDateTime::currentDateTime().addSecs(-3600)));
    ASSERT_TRUE(mFileAtomico::Scrivi(p, QByteArray("<b/>"), &causa)) << causa.toStdString();
    EXPECT_FALSE(QFileInfo::exists(orfano));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{nome});
}

// A read-only disk is told as such, not as a lack of permissions.
TEST(FileAtomico, AReadOnlyDiskIsToldAsSuch)
{
    QTemporaryDir dir;
    const QString sotto = dir.filePath(QStringLiteral("chiuso"));
    ASSERT_TRUE(QDir().mkpath(sotto));
    const QString p = sotto + QStringLiteral("/Casa.xml");
    ASSERT_TRUE(ScriviDiretto(p, kVecchio));
    if (::mount(QFile::encodeName(sotto).constData(), QFile::encodeName(sotto).constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot mount here";
    struct Smonta
    {
        QString p;
        ~Smonta() { ::umount2(QFile::encodeName(p).constData(), MNT_DETACH); }
    } smonta{sotto};
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(sotto).constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0);
    for (const QString& bersaglio : QStringList{p, sotto + QStringLiteral("/Nuovo.xml")}) {
        SCOPED_TRACE(bersaglio.toStdString());
        QString causa;
        EXPECT_FALSE(mFileAtomico::Scrivi(bersaglio, QByteArray("<a/>"), &causa));
        EXPECT_EQ(causa, QString::fromUtf8("il disco è di sola lettura"));
        EXPECT_EQ(mFileAtomico::CausaNonScrivibile(bersaglio), QString::fromUtf8("il disco è di sola lettura"));
    }
    EXPECT_EQ(Leggi(p), kVecchio);
}

// Sets or clears the immutable attribute; false where the system refuses it
// (not the administrator, or a file system without attributes).
bool ImpostaImmutabile(const QString& p, bool si)
{
    const int fd = ::open(QFile::encodeName(p).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int attributi = 0;
    bool fatto = ::ioctl(fd, FS_IOC_GETFLAGS, &attributi) == 0;
    if (fatto) {
        attributi = si ? (attributi | FS_IMMUTABLE_FL) : (attributi & ~FS_IMMUTABLE_FL);
        fatto = ::ioctl(fd, FS_IOC_SETFLAGS, &attributi) == 0;
    }
    ::close(fd);
    return fatto;
}

// A file, or the folder of a new one, marked immutable is called so: no
// change of permissions would let the save through.
TEST(FileAtomico, UnFileImmutabileEDettoTale)
{
    QTemporaryDir dir;
    const QString sotto = dir.filePath(QStringLiteral("chiusa"));
    ASSERT_TRUE(QDir().mkpath(sotto));
    const QString file = dir.filePath(QStringLiteral("Casa.xml"));
    ASSERT_TRUE(ScriviDiretto(file, kVecchio));
    if (!ImpostaImmutabile(file, true))
        GTEST_SKIP() << "the immutable attribute cannot be set here";
    const auto togli = qScopeGuard([&] { ImpostaImmutabile(file, false); ImpostaImmutabile(sotto, false); });
    ASSERT_TRUE(ImpostaImmutabile(sotto, true));
    struct Caso
    {
        QString bersaglio;
        const char* causa;
    };
    const Caso casi[] = {
        {file, "il file è protetto da ogni modifica"},
        {sotto + QStringLiteral("/Nuovo.xml"), "la cartella è protetta da ogni modifica"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.bersaglio.toStdString());
        QString causa;
        EXPECT_FALSE(mFileAtomico::Scrivi(c.bersaglio, QByteArray("<a/>"), &causa));
        EXPECT_TRUE(causa.startsWith(QString::fromUtf8(c.causa))) << causa.toStdString();
        EXPECT_TRUE(causa.contains(QStringLiteral("immutabile"))) << causa.toStdString();
        EXPECT_FALSE(causa.contains(QStringLiteral("permessi"))) << causa.toStdString();
    }
    EXPECT_EQ(Leggi(file), kVecchio);
    EXPECT_FALSE(QFileInfo::exists(sotto + QStringLiteral("/Nuovo.xml")));
}

} // namespace

// Qt's own texts for a file it cannot write never reach an Italian message as
// they stand: each known one has its words, any other a generic Italian cause.
TEST(FileAtomico, CauseDiQtInItaliano)
{
    struct Caso
    {
        const char* qt;
        const char* causa;
    };
    const Caso casi[] = {
        {"Existing file /home/u/Progetto.xml is not writable", "il file esistente è di sola lettura"},
        {"Filename refers to a directory", "esiste già una cartella con questo nome"},
        {"Partial write. Partition full?", "il file è stato scritto solo in parte"},
        {"Writing canceled by application", "scrittura annullata"},
        {"Some error nobody foresaw", "errore di scrittura del sistema"},
        {"", "errore di scrittura del sistema"},
    };
    for (const Caso& c : casi) {
        const QString causa = mFileAtomico::CausaErrore(QString::fromLatin1(c.qt));
        EXPECT_TRUE(causa.startsWith(QString::fromUtf8(c.causa))) << c.qt << " -> " << causa.toStdString();
        EXPECT_FALSE(causa.contains(QString::fromLatin1(c.qt).left(8)) && *c.qt) << causa.toStdString();
    }
}

namespace {

struct Stato
{
    uid_t proprietario = 0;
    gid_t gruppo = 0;
    mode_t modo = 0;
    ino_t inode = 0;
    nlink_t nomi = 0;
};

Stato StatoDi(const QString& percorso)
{
    struct stat s{};
    Stato r;
    if (::stat(QFile::encodeName(percorso).constData(), &s) == 0)
        r = {s.st_uid, s.st_gid, mode_t(s.st_mode & 07777), s.st_ino, s.st_nlink};
    return r;
}

constexpr uid_t kNessuno = 65534;
constexpr gid_t kNessunGruppo = 65534;

} // namespace

// A colleague saves a project of the group's shared folder that someone else
// owns: this user may not give a new file that owner, so the file is written
// in place and keeps owner, group and mode; a file of their own with a second
// name is written in place too; a file of their own alone is replaced, with
// every mode bit it had; a file they may not write is refused. Run in
// a child that becomes "nobody" of group "nogroup".
TEST(FileAtomico, ASaveByAnotherUserKeepsTheFilesOwnerGroupModeAndNames)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make the files of another user and become that user";
    QTemporaryDir dir;
    const QString cartella = dir.filePath(QStringLiteral("condivisa"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(cartella).constData(), 0777), 0);
    struct Caso
    {
        const char* nome;
        uid_t proprietario;
        gid_t gruppo;
        mode_t modo;
        const char* altroNome; // a second hard link, or none
        bool salvato;
        bool sulPosto; // the same file afterwards (written in place, or not saved)
    };
    const Caso casi[] = {
        {"gruppo.xml", 0, kNessunGruppo, 0664, nullptr, true, true},
        // Writable by the group only, not by its owner.
        {"del_gruppo.xml", 0, kNessunGruppo, 0464, nullptr, true, true},
        {"mio.xml", kNessuno, kNessunGruppo, 0640, "mio_copia.xml", true, true},
        // Execute and set-group-id bits stay as the user set them.
        {"eseguibile.xml", kNessuno, kNessunGruppo, 0750, nullptr, true, false},
        {"setgid.xml", kNessuno, kNessunGruppo, 02770, nullptr, true, false},
        {"altrui.xml", 0, 0, 0644, nullptr, false, true},
    };
    std::vector<Stato> prima;
    for (const Caso& c : casi) {
        const QString p = cartella + QLatin1Char('/') + QLatin1String(c.nome);
        ASSERT_TRUE(ScriviDiretto(p, kVecchio));
        ASSERT_EQ(::chown(QFile::encodeName(p).constData(), c.proprietario, c.gruppo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), c.modo), 0);
        if (c.altroNome)
            ASSERT_EQ(::link(QFile::encodeName(p).constData(),
                             QFile::encodeName(cartella + QLatin1Char('/') + QLatin1String(c.altroNome)).constData()),
                      0);
        prima.push_back(StatoDi(p));
    }

    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        ::close(tubo[0]);
        const gid_t gruppi[] = {kNessunGruppo};
        if (::setgroups(1, gruppi) != 0 || ::setgid(kNessunGruppo) != 0 || ::setuid(kNessuno) != 0)
            ::_exit(2);
        QByteArray esiti;
        for (const Caso& c : casi) {
            QString causa;
            const bool ok = mFileAtomico::Scrivi(cartella + QLatin1Char('/') + QLatin1String(c.nome),
                                                 QByteArray("<dataroot><Nuovo/></dataroot>\n"), &causa);
            esiti += (ok ? "1" : "0") + causa.toUtf8() + '\n';
        }
        const ssize_t scritti = ::write(tubo[1], esiti.constData(), size_t(esiti.size()));
        ::_exit(scritti == esiti.size() ? 0 : 3);
    }
    ::close(tubo[1]);
    QByteArray esiti;
    char blocco[4096];
    for (ssize_t n; (n = ::read(tubo[0], blocco, sizeof blocco)) > 0;)
        esiti.append(blocco, n);
    ::close(tubo[0]);
    int fine = 0;
    ASSERT_EQ(::waitpid(figlio, &fine, 0), figlio);
    ASSERT_TRUE(WIFEXITED(fine));
    ASSERT_EQ(WEXITSTATUS(fine), 0) << "the child could not become nobody";
    const QList<QByteArray> righe = esiti.split('\n');
    for (std::size_t i = 0; i < std::size(casi); ++i) {
        const Caso& c = casi[i];
        SCOPED_TRACE(c.nome);
        const QString p = cartella + QLatin1Char('/') + QLatin1String(c.nome);
        ASSERT_GT(righe.size(), qsizetype(i));
        const QString causa = QString::fromUtf8(righe.at(i).mid(1));
        EXPECT_EQ(righe.at(i).startsWith('1'), c.salvato) << causa.toStdString();
        const Stato dopo = StatoDi(p);
        EXPECT_EQ(dopo.proprietario, c.proprietario);
        EXPECT_EQ(dopo.gruppo, c.gruppo);
        EXPECT_EQ(dopo.modo, c.modo);
        EXPECT_EQ(dopo.inode == prima[i].inode, c.sulPosto);
        EXPECT_EQ(dopo.nomi, prima[i].nomi);
        EXPECT_EQ(Leggi(p), c.salvato ? QByteArray("<dataroot><Nuovo/></dataroot>\n") : kVecchio);
        if (c.altroNome)
            EXPECT_EQ(Leggi(cartella + QLatin1Char('/') + QLatin1String(c.altroNome)), Leggi(p));
        if (!c.salvato)
            EXPECT_TRUE(causa.contains(QStringLiteral("permessi di scrittura"))) << causa.toStdString();
    }
    // Nothing left beside the files.
    QStringList rimasti = QDir(cartella).entryList(QDir::Files | QDir::Hidden);
    rimasti.sort();
    EXPECT_EQ(rimasti, (QStringList{QStringLiteral("altrui.xml"), QStringLiteral("del_gruppo.xml"),
                                    QStringLiteral("eseguibile.xml"), QStringLiteral("gruppo.xml"),
                                    QStringLiteral("mio.xml"), QStringLiteral("mio_copia.xml"),
                                    QStringLiteral("setgid.xml")}));
}

// A file with two names is written in place; when the disk fills up during
// that copy, the file gets its old content back, whole, under both names,
// and the temporary goes.
TEST(FileAtomico, AFileWrittenInPlaceThatFillsTheDiskGetsItsOldContentBack)
{
    QTemporaryDir dir;
    const QString piccolo = dir.filePath(QStringLiteral("piccolo"));
    ASSERT_TRUE(QDir().mkpath(piccolo));
    if (::mount("tmpfs", QFile::encodeName(piccolo).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    struct Smonta
    {
        QString p;
        ~Smonta() { ::umount2(QFile::encodeName(p).constData(), MNT_DETACH); }
    } smonta{piccolo};

    const QString p = piccolo + QStringLiteral("/progetto.xml");
    const QString copia = piccolo + QStringLiteral("/copia.xml");
    const QByteArray vecchio = kVecchio + QByteArray(8 * 1024, 'v');
    ASSERT_TRUE(ScriviDiretto(p, vecchio));
    ASSERT_EQ(::link(QFile::encodeName(p).constData(), QFile::encodeName(copia).constData()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0640), 0);
    const Stato prima = StatoDi(p);

    // The temporary fits beside the old file; the file grown to its size does not.
    const QByteArray nuovo(36 * 1024, 'n');
    QString causa;
    EXPECT_FALSE(mFileAtomico::Scrivi(p, nuovo, &causa));
    EXPECT_EQ(causa, QStringLiteral("il disco è pieno"));
    EXPECT_EQ(Leggi(p), vecchio);
    EXPECT_EQ(Leggi(copia), vecchio);
    const Stato dopo = StatoDi(p);
    EXPECT_EQ(dopo.inode, prima.inode);
    EXPECT_EQ(dopo.modo, 0640u);
    EXPECT_EQ(QDir(piccolo).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("copia.xml"), QStringLiteral("progetto.xml")}));

    // A content that fits is written, and both names show it.
    const QByteArray poco(12 * 1024, 'p');
    ASSERT_TRUE(mFileAtomico::Scrivi(p, poco, &causa)) << causa.toStdString();
    EXPECT_EQ(Leggi(copia), poco);
    EXPECT_EQ(StatoDi(copia).inode, prima.inode);
}
