// Every writer of the program, in the window and through its library: the
// files the user keeps beside a target survive, whatever their names; the
// temporary a killed save left goes at the next save of the same file, and
// opening a project deletes nothing; the file keeps what the user set on it,
// ACL and attributes included, and a file a killed save left half written
// opens from the complete copy beside it when the user accepts.
#include "scrittori_programma.h"

#include "app/contesto_applicazione.h"
#include "app/impostazioni_utente.h"
#include "converter/conversione.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "shell/ui/frm_main.h"
#include "xml/file_atomico.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <csignal>
#include <unistd.h>

namespace {

using brx::report::DocumentoTestoRicco;
using brx::report::FormatoTesto;
using shell_test::AmbienteShell;
using shell_test::Scrittore;
using shell_test::LeggiFile;
using shell_test::ScriviFile;

bool Invecchia(const QString& percorso, const QDateTime& quando)
{
    const timespec t{quando.toSecsSinceEpoch(), 0};
    const timespec tempi[2] = {t, t};
    return ::utimensat(AT_FDCWD, QFile::encodeName(percorso).constData(), tempi, AT_SYMLINK_NOFOLLOW) == 0;
}

// The user's own files beside `bersaglio`: the target's name and a dot and
// six letters, as a copy or a month is named, hidden or not.
QStringList FileDellUtente(const QString& bersaglio)
{
    const QFileInfo info(bersaglio);
    const QString nome = info.fileName();
    QStringList file;
    for (const QString& f : QStringList{nome + QStringLiteral(".Backup"), nome + QStringLiteral(".Giugno"),
                                        nome + QStringLiteral(".Vecchi"), QLatin1Char('.') + nome + QStringLiteral(".Agosto"),
                                        nome + QStringLiteral(".Ultima")})
        file << info.absoluteDir().filePath(f);
    return file;
}

// What a save killed before its temporary took the target's place leaves.
QString Orfano(const QString& bersaglio)
{
    return mFileAtomico::ModelloTemporaneo(bersaglio).replace(QStringLiteral("XXXXXX"), QStringLiteral("kQz4tB"));
}

class FileUtente : public shell_test::AmbienteScrittori
{
};

TEST_F(FileUtente, EveryWriterKeepsTheUsersFilesAndRemovesOnlyTheOrphanOfAKilledSave)
{
    frmMain& f = Avvia(false);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    const auto tutti = TuttiGliScrittori(f);
    const std::vector<Scrittore>& scrittori = tutti->elenco;

    const QDateTime vecchio = QDateTime::currentDateTime().addDays(-40);
    for (const Scrittore& s : scrittori) {
        SCOPED_TRACE(s.nome);
        QDir().mkpath(QFileInfo(s.bersaglio).absolutePath());
        const QStringList utente = FileDellUtente(s.bersaglio);
        for (const QString& u : utente) {
            ScriviFile(u, QByteArray("copia dell'utente: ") + QFile::encodeName(u));
            ASSERT_TRUE(Invecchia(u, vecchio)) << u.toStdString();
        }
        const auto intatti = [&] {
            for (const QString& u : utente)
                EXPECT_EQ(LeggiFile(u), QByteArray("copia dell'utente: ") + QFile::encodeName(u)) << u.toStdString();
        };

        ASSERT_TRUE(s.scrivi());
        intatti();

        // A save of this file killed midway, long ago.
        const QString orfano = Orfano(s.bersaglio);
        ScriviFile(orfano, "<dataroot><Config>");
        ASSERT_TRUE(Invecchia(orfano, vecchio));
        ASSERT_TRUE(s.scrivi());
        EXPECT_NE(QFileInfo::exists(orfano), s.rimuoveOrfani) << orfano.toStdString();
        intatti();
        QFile::remove(orfano);
        for (const QString& u : utente)
            QFile::remove(u);
    }
}

struct Attributi
{
    uid_t proprietario = 0;
    gid_t gruppo = 0;
    mode_t modo = 0;
    ino_t inode = 0;
    nlink_t nomi = 0;
};

Attributi AttributiDi(const QString& percorso)
{
    struct stat s{};
    Attributi a;
    if (::stat(QFile::encodeName(percorso).constData(), &s) == 0)
        a = {s.st_uid, s.st_gid, mode_t(s.st_mode & 07777), s.st_ino, s.st_nlink};
    return a;
}

constexpr char kAcl[] = "system.posix_acl_access";
constexpr char kAclPredefinita[] = "system.posix_acl_default";

// An ACL in the form the system keeps it: the owner and others as in
// `modo`, the owning group read only, and user "nobody" granted read and
// write; the mask is the group bits of `modo`, so the mode stays as it is.
QByteArray AclConNessuno(mode_t modo)
{
    QByteArray acl;
    const auto numero = [&acl](quint32 v, int byte) {
        for (int i = 0; i < byte; ++i)
            acl.append(char((v >> (8 * i)) & 0xff));
    };
    const auto voce = [&](quint16 tipo, quint16 permessi, quint32 id) {
        numero(tipo, 2);
        numero(permessi, 2);
        numero(id, 4);
    };
    constexpr quint32 nessunId = 0xffffffff;
    numero(2, 4); // the version
    voce(0x01, (modo >> 6) & 7, nessunId); // the owner
    voce(0x02, 6, 65534);                  // user "nobody"
    voce(0x04, 4, nessunId);               // the owning group
    voce(0x10, (modo >> 3) & 7, nessunId); // the mask
    voce(0x20, modo & 7, nessunId);        // others
    return acl;
}

// The extended attributes a save keeps: the ACL and the user's own.
std::map<std::string, QByteArray> AttributiEstesi(const QString& percorso)
{
    std::map<std::string, QByteArray> attributi;
    const QByteArray nome = QFile::encodeName(percorso);
    std::vector<char> nomi(65536);
    const ssize_t n = ::listxattr(nome.constData(), nomi.data(), nomi.size());
    for (ssize_t i = 0; i < n;) {
        const std::string a(nomi.data() + i);
        i += ssize_t(a.size()) + 1;
        if (a.rfind("user.", 0) != 0 && a != kAcl)
            continue;
        QByteArray valore(65536, '\0');
        const ssize_t v = ::getxattr(nome.constData(), a.c_str(), valore.data(), size_t(valore.size()));
        valore.resize(v < 0 ? 0 : v);
        attributi[a] = valore;
    }
    return attributi;
}

bool ImpostaAttributo(const QString& percorso, const char* nome, const QByteArray& valore)
{
    return ::setxattr(QFile::encodeName(percorso).constData(), nome, valore.constData(), size_t(valore.size()), 0)
           == 0;
}

// What the file system lets a file carry: "" when user attributes and ACLs
// both, else why not.
std::string AttributiRifiutati(const QString& cartella)
{
    const QString prova = cartella + QStringLiteral("/prova attributi");
    ScriviFile(prova, "x");
    std::string motivo;
    if (!ImpostaAttributo(prova, "user.prova", "1"))
        motivo = std::string("the file system refuses user extended attributes: ") + std::strerror(errno);
    else if (!ImpostaAttributo(prova, kAcl, AclConNessuno(0660)))
        motivo = std::string("the file system refuses ACLs: ") + std::strerror(errno);
    QFile::remove(prova);
    return motivo;
}

// A save changes the content of the user's file and nothing else the user
// set on it, whatever the writer: its owner and group, every mode bit (a
// read-only file saved by one who may write it stays read-only, an
// executable one executable), its ACL (a colleague granted access by name
// keeps it) and its "user." attributes, every other name it has (each shows
// the new content) and the link the user named it by; a file without an ACL
// gets none from its folder's default.
TEST_F(FileUtente, EveryWriterKeepsTheOwnerGroupModeAclAttributesAndNamesOfTheFile)
{
    frmMain& f = Avvia(false);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const auto tutti = TuttiGliScrittori(f);
    const bool radice = ::geteuid() == 0;
    if (!radice)
        std::cerr << "[ SKIPPED  ] the cases with another owner need root: only the modes and links are tried\n";

    struct Caso
    {
        const char* nome;
        uid_t proprietario; // (uid_t)-1: this user
        gid_t gruppo;
        mode_t modo;
        bool secondoNome;   // a hard link beside it
        bool collegamento;  // the path given is a symbolic link to the file
        // An ACL granting "nobody" read and write and two user attributes on
        // the file; or a default ACL on its folder, none on the file.
        enum { Nessuno, SulFile, SullaCartella } attributi = Nessuno;
    };
    const uid_t io = ::geteuid();
    const gid_t mioGruppo = ::getegid();
    const std::vector<Caso> casi = {
        {"0600", io, mioGruppo, 0600, false, false},
        {"0640", io, mioGruppo, 0640, false, false},
        {"0444", io, mioGruppo, 0444, false, false},
        // Execute and set-group-id bits are the user's too.
        {"0750", io, mioGruppo, 0750, false, false},
        {"0755", io, mioGruppo, 0755, false, false},
        {"02750", io, mioGruppo, 02750, false, false},
        {"nobody:nogroup 02755", 65534, 65534, 02755, false, false},
        {"0755 secondo nome", io, mioGruppo, 0755, true, false},
        {"nobody:nogroup 0640", 65534, 65534, 0640, false, false},
        {"root:nogroup 0660", io, 65534, 0660, false, false},
        {"secondo nome", io, mioGruppo, 0644, true, false},
        {"collegamento simbolico", io, mioGruppo, 0640, false, true},
        {"ACL e attributi", io, mioGruppo, 0660, false, false, Caso::SulFile},
        {"ACL e attributi, secondo nome", io, mioGruppo, 0660, true, false, Caso::SulFile},
        {"ACL e attributi, nobody:nogroup", 65534, 65534, 0660, false, false, Caso::SulFile},
        {"ACL e attributi, collegamento simbolico", io, mioGruppo, 0640, false, true, Caso::SulFile},
        {"ACL predefinita della cartella", io, mioGruppo, 0640, false, false, Caso::SullaCartella},
    };
    const std::string rifiutati = AttributiRifiutati(Documenti());
    if (!rifiutati.empty())
        std::cerr << "[ SKIPPED  ] the cases with ACLs and attributes: " << rifiutati << "\n";
    for (const Scrittore& s : tutti->elenco) {
        if (!s.scrive)
            continue;
        SCOPED_TRACE(s.nome);
        QDir().mkpath(QFileInfo(s.bersaglio).absolutePath());
        ASSERT_TRUE(s.scrivi()) << "first save";
        const QString cartella = QFileInfo(s.bersaglio).absolutePath();
        const QString nome = QFileInfo(s.bersaglio).fileName();
        const QString secondo = cartella + QStringLiteral("/secondo nome di ") + nome;
        const QString vero = cartella + QStringLiteral("/vero ") + nome;
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.nome);
            if ((c.proprietario != io || c.gruppo != mioGruppo) && !radice)
                continue;
            // Only root may save a file made read-only.
            if ((c.modo & 0200) == 0 && !radice)
                continue;
            if (c.attributi != Caso::Nessuno && !rifiutati.empty())
                continue;
            QString file = s.bersaglio;
            if (c.collegamento) {
                ASSERT_TRUE(QFile::rename(s.bersaglio, vero));
                ASSERT_TRUE(QFile::link(vero, s.bersaglio));
                file = vero;
            }
            const QByteArray nomeFile = QFile::encodeName(file);
            ASSERT_EQ(::chown(nomeFile.constData(), c.proprietario, c.gruppo), 0);
            ASSERT_EQ(::chmod(nomeFile.constData(), c.modo), 0);
            if (c.secondoNome)
                ASSERT_EQ(::link(nomeFile.constData(), QFile::encodeName(secondo).constData()), 0);
            if (c.attributi == Caso::SulFile) {
                ASSERT_TRUE(ImpostaAttributo(file, kAcl, AclConNessuno(c.modo)));
                ASSERT_TRUE(ImpostaAttributo(file, "user.pratica", "Pratica 2026/17"));
                ASSERT_TRUE(ImpostaAttributo(file, "user.xdg.comment", QByteArray("Relazione \xc3\xa8 firmata")));
            }
            if (c.attributi == Caso::SullaCartella)
                ASSERT_TRUE(ImpostaAttributo(cartella, kAclPredefinita, AclConNessuno(0660)));
            const std::map<std::string, QByteArray> attributi = AttributiEstesi(file);
            ASSERT_EQ(attributi.size(), c.attributi == Caso::SulFile ? 3u : 0u);

            EXPECT_TRUE(s.scrivi());
            if (c.attributi == Caso::SullaCartella)
                ::removexattr(QFile::encodeName(cartella).constData(), kAclPredefinita);
            EXPECT_EQ(AttributiEstesi(file), attributi);

            const Attributi a = AttributiDi(file);
            EXPECT_EQ(a.proprietario, c.proprietario);
            EXPECT_EQ(a.gruppo, c.gruppo);
            EXPECT_EQ(a.modo, c.modo);
            if (c.secondoNome) {
                EXPECT_EQ(a.nomi, nlink_t(2));
                EXPECT_EQ(AttributiDi(secondo).inode, a.inode) << "the other name keeps the old file";
                EXPECT_EQ(LeggiFile(secondo), LeggiFile(file));
            }
            if (c.collegamento) {
                EXPECT_TRUE(QFileInfo(s.bersaglio).isSymLink());
                EXPECT_EQ(LeggiFile(s.bersaglio), LeggiFile(vero));
            }
            // Nothing left beside it.
            for (const QString& t : QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System))
                EXPECT_FALSE(t.contains(mFileAtomico::MarcaTemporaneo)) << t.toStdString();

            // Back to a plain file of this user for the next case.
            if (c.secondoNome)
                QFile::remove(secondo);
            for (const auto& [nome, valore] : attributi)
                ::removexattr(nomeFile.constData(), nome.c_str());
            ::chown(nomeFile.constData(), io, mioGruppo);
            ::chmod(nomeFile.constData(), 0644);
            if (c.collegamento) {
                QFile::remove(s.bersaglio);
                ASSERT_TRUE(QFile::rename(vero, s.bersaglio));
            }
        }
    }
}

// A save of a project with a second name, killed while it wrote the file in
// place: "Apri" in the window names the half-written file and the complete
// copy the save left, opens the copy on the user's word bound to the file,
// and "Salva" makes the file whole again under both names.
TEST_F(FileUtente, OpeningAFileAKilledSaveLeftHalfWrittenOffersTheCompleteCopy)
{
    frmMain& f = Avvia(false);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const QString progetto = Documenti() + QStringLiteral("/Casa.xml");
    const QString secondo = Documenti() + QStringLiteral("/Casa (pratica).xml");
    SalvaCome(f, progetto, progetto);
    ASSERT_EQ(::link(QFile::encodeName(progetto).constData(), QFile::encodeName(secondo).constData()), 0);
    // The new content, over two blocks of the copy in place.
    QByteArray nuovo = LeggiFile(progetto);
    const qsizetype dopoDichiarazione = nuovo.indexOf("?>") + 2;
    ASSERT_GT(dopoDichiarazione, 1);
    nuovo.insert(dopoDichiarazione, "\n<!-- " + QByteArray(100 * 1024, 'n') + " -->");

    // Killed after the first block went into the file.
    const pid_t figlio = ::fork();
    ASSERT_GE(figlio, 0);
    if (figlio == 0) {
        int blocchi = 0;
        mFileAtomico::ImpostaOsservatorePassi([&](mFileAtomico::PassoSalvataggio passo) {
            if (passo == mFileAtomico::PassoSalvataggio::ScritturaSulPosto && ++blocchi == 2)
                ::kill(::getpid(), SIGKILL);
        });
        mFileAtomico::Scrivi(progetto, nuovo);
        ::_exit(0);
    }
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    ASSERT_TRUE(WIFSIGNALED(stato));
    const QByteArray rotto = LeggiFile(progetto);
    ASSERT_EQ(rotto, nuovo.left(64 * 1024));
    const QStringList copie = mFileAtomico::CopieComplete(progetto);
    ASSERT_EQ(copie.size(), 1);
    EXPECT_EQ(LeggiFile(copie.first()), nuovo);

    // Declined first: nothing opens, nothing changes.
    FileScelto = progetto;
    Domande.clear();
    Risposte = {DialogoAttivita::IdAnnulla};
    f.MSG().ClearReportlist();
    f.EseguiComando(50002);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_TRUE(Domande.front().markup.contains(progetto)) << Domande.front().markup.toStdString();
    EXPECT_TRUE(Domande.front().markup.contains(copie.first())) << Domande.front().markup.toStdString();
    QStringList righe;
    for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
        righe << f.MSG().TestoRiga(i);
    EXPECT_TRUE(righe.join(u'\n').contains(copie.first())) << righe.join(u'\n').toStdString();
    EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    EXPECT_EQ(LeggiFile(progetto), rotto);
    EXPECT_TRUE(QFileInfo::exists(copie.first()));

    // Accepted: the copy's project, bound to the file, to be saved.
    Domande.clear();
    Risposte = {1};
    f.EseguiComando(50002);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_EQ(f.ProgettoAperto().PercorsoProgetto, progetto);
    EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
    EXPECT_EQ(LeggiFile(progetto), rotto) << "opening writes nothing";
    const auto righePannello = [&f] {
        QStringList r;
        for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
            r << f.MSG().TestoRiga(i);
        return r.join(u'\n');
    };
    const QString apertoDallaCopia = QStringLiteral("Il progetto è stato aperto dalla copia completa");
    EXPECT_TRUE(righePannello().contains(apertoDallaCopia)) << righePannello().toStdString();

    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
    // Once saved the file is whole: the row that said otherwise goes.
    EXPECT_FALSE(righePannello().contains(apertoDallaCopia)) << righePannello().toStdString();
    XmlNode letto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    EXPECT_TRUE(letto.LoadXmlFile(progetto));
    EXPECT_EQ(letto.GetTag(), QStringLiteral("dataroot"));
    EXPECT_EQ(LeggiFile(secondo), LeggiFile(progetto));
    EXPECT_FALSE(QFileInfo::exists(copie.first()));
    EXPECT_TRUE(mFileAtomico::CopieComplete(progetto).isEmpty());
}

// A read-only disk is told as such by every writer, in the same words, and
// never as a lack of permissions.
TEST_F(FileUtente, EveryWriterSaysTheDiskIsReadOnly)
{
    frmMain& f = Avvia(false);
    const QString cartella = Casa(QStringLiteral("chiavetta"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    const QString progetto = cartella + QStringLiteral("/Casa.xml");
    SalvaCome(f, progetto, progetto);
    DocumentoTestoRicco documento;
    documento.SetText(QStringLiteral("Relazione tecnica"));
    for (const char* nome : {"doc.txw", "Relazione.pdf", "Relazione.rtf", "c.xml", "Casa_sicee.xml"})
        ScriviFile(cartella + QLatin1Char('/') + QString::fromLatin1(nome), "vecchio");
    C().CartellaTabelleUtente = cartella;
    ScriviFile(C().PercorsoArchivio(ArchivioUtente::Strutture), "<Strutture/>");

    const QByteArray nome = QFile::encodeName(cartella);
    if (::mount(nome.constData(), nome.constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot mount here";
    struct Smonta
    {
        QByteArray p;
        ~Smonta() { ::umount2(p.constData(), MNT_DETACH); }
    } smonta{nome};
    ASSERT_EQ(::mount(nullptr, nome.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0);

    const auto messaggi = [&] {
        QStringList righe;
        for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
            righe << f.MSG().TestoRiga(i);
        return righe.join(u'\n');
    };
    const auto documentoIn = [&](const char* file, FormatoTesto formato) {
        return [&, file, formato] {
            documento.Save(cartella + QLatin1Char('/') + QString::fromLatin1(file), formato);
            return documento.UltimoErrore();
        };
    };
    struct Caso
    {
        const char* nome;
        std::function<QString()> scrivi; // the message the user reads
    };
    const Caso casi[] = {
        {"Salva (Ctrl+S)",
         [&] {
             f.MSG().ClearReportlist();
             f.ProgettoAperto().ProgettoModificato = true;
             f.EseguiComando(50003);
             return messaggi();
         }},
        {"archivio delle strutture",
         [&] {
             f.MSG().ClearReportlist();
             C().SalvaArchivioUtente(ArchivioUtente::Strutture);
             return messaggi();
         }},
        {"documento .txw", documentoIn("doc.txw", FormatoTesto::NativoSalva)},
        {"PDF", documentoIn("Relazione.pdf", FormatoTesto::Pdf)},
        {"RTF", documentoIn("Relazione.rtf", FormatoTesto::Rtf)},
        {"SICEE",
         [&] {
             XmlNode doc;
             PaginaPiemonte p = sicee_prova::PaginaCompleta();
             p.Data4 = QStringLiteral("25/03/2011");
             const QString destinazione = cartella + QStringLiteral("/Casa_sicee.xml");
             const auto esito = mPiemonte::EsportaSicee(doc, destinazione,
                                                        QStringLiteral(BRX_DATA_DIR "/xml/siceeimport-1.0.0.xsd"),
                                                        QStringLiteral("Edificio"), p, sicee_prova::Risultati(), sicee_prova::Progetto(),
                                                        sicee_prova::Produttore());
             return mPiemonte::MessaggioEsportazione(esito, destinazione);
         }},
        {"CENED+",
         [&] {
             XmlNode cened = XmlNode::NuovoDocumento(QStringLiteral("cened"));
             QString errore;
             mConversione::SalvaDocumento(cened, cartella + QStringLiteral("/c.xml"), &errore);
             return errore;
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString testo = c.scrivi();
        EXPECT_TRUE(testo.contains(QString::fromUtf8("il disco è di sola lettura"))) << testo.toStdString();
        EXPECT_FALSE(testo.contains(QStringLiteral("permess"))) << testo.toStdString();
    }
    EXPECT_EQ(LeggiFile(cartella + QStringLiteral("/c.xml")), QByteArray("vecchio"));

    // The settings, on a disk that turned read-only under them.
    ContestoApplicazione impostazioni(cartella + QStringLiteral("/impostazioni.ini"));
    impostazioni.Impostazioni().setValue(QStringLiteral("prova"), 1);
    const QString testo = impostazioni.SalvaImpostazioni();
    EXPECT_TRUE(testo.contains(QString::fromUtf8("il disco è di sola lettura"))) << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("permess"))) << testo.toStdString();
}

} // namespace
