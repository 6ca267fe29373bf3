// Every writer of the program, in the window and through its library: the
// files the user keeps beside a target survive, whatever their names; the
// temporary a killed save left goes at the next save of the same file, and
// opening a project deletes nothing.
#include "aiuti_shell.h"
#include "tests/certificates/sicee_prova.h"

#include "app/contesto_applicazione.h"
#include "converter/conversione.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "shell/ui/frm_main.h"
#include "xml/file_atomico.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <functional>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

using brx::report::DocumentoTestoRicco;
using brx::report::FormatoTesto;
using shell_test::AmbienteShell;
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

class FileUtente : public AmbienteShell
{
};

// One writer: what it writes, and how it writes it (true when it wrote).
struct Scrittore
{
    const char* nome;
    QString bersaglio;
    std::function<bool()> scrivi;
    bool rimuoveOrfani; // its temporaries are its own: a killed one goes at the next write
};

TEST_F(FileUtente, EveryWriterKeepsTheUsersFilesAndRemovesOnlyTheOrphanOfAKilledSave)
{
    frmMain& f = Avvia(false);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));

    const QString cartella = Documenti();
    const QString progetto = cartella + QStringLiteral("/Casa.xml");
    const QString altro = cartella + QStringLiteral("/Progetto.xml");
    // The project has a file: "Salva" writes it again.
    SalvaCome(f, progetto, progetto);

    DocumentoTestoRicco documento;
    documento.SetText(QStringLiteral("Relazione tecnica"));
    const auto salvaDocumento = [&](const QString& percorso, FormatoTesto formato) {
        return documento.Save(percorso, formato);
    };
    XmlNode cened = XmlNode::NuovoDocumento(QStringLiteral("cened"));
    cened.NewChild(QStringLiteral("dati"), QStringLiteral("1"));

    const std::vector<Scrittore> scrittori = {
        {"Salva (Ctrl+S)", progetto,
         [&] {
             f.ProgettoAperto().ProgettoModificato = true;
             QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
             return !f.ProgettoAperto().ProgettoModificato;
         },
         true},
        {"Salva con nome", altro,
         [&] {
             FileScelto = altro;
             f.EseguiComando(50004);
             return f.ProgettoAperto().PercorsoProgetto == altro && !f.ProgettoAperto().ProgettoModificato;
         },
         true},
        {"Apri", progetto,
         [&] {
             FileScelto = progetto;
             f.EseguiComando(50002);
             return f.ProgettoAperto().PercorsoProgetto == progetto;
         },
         false},
        {"archivio delle strutture", C().PercorsoArchivio(ArchivioUtente::Strutture),
         [&] { return C().SalvaArchivioUtente(ArchivioUtente::Strutture); }, true},
        {"impostazioni", FileImpostazioni(), [&] { return C().SalvaImpostazioni().isEmpty(); },
         // The settings store writes its file its own way (an unnamed
         // temporary where the file system has them): nothing of it is removed.
         false},
        {"documento .txw", cartella + QStringLiteral("/doc.txw"),
         [&] { return salvaDocumento(cartella + QStringLiteral("/doc.txw"), FormatoTesto::NativoSalva); }, true},
        {"PDF", cartella + QStringLiteral("/Relazione.pdf"),
         [&] { return salvaDocumento(cartella + QStringLiteral("/Relazione.pdf"), FormatoTesto::Pdf); }, true},
        {"RTF", cartella + QStringLiteral("/Relazione.rtf"),
         [&] { return salvaDocumento(cartella + QStringLiteral("/Relazione.rtf"), FormatoTesto::Rtf); }, true},
        {"SICEE", cartella + QStringLiteral("/Casa_sicee.xml"),
         [&] {
             XmlNode doc;
             PaginaPiemonte p = sicee_prova::PaginaCompleta();
             p.Data4 = QStringLiteral("25/03/2011");
             const auto esito = mPiemonte::EsportaSicee(doc, cartella + QStringLiteral("/Casa_sicee.xml"),
                                                        QStringLiteral(BRX_DATA_DIR "/xml/siceeimport-1.0.0.xsd"),
                                                        QStringLiteral("Edificio"), p, sicee_prova::Risultati(), {},
                                                        sicee_prova::Produttore());
             return esito.stato == mPiemonte::EsitoEsportazioneSicee::Stato::Esportato;
         },
         true},
        {"CENED+", cartella + QStringLiteral("/c.xml"),
         [&] { return mConversione::SalvaDocumento(cened, cartella + QStringLiteral("/c.xml")); }, true},
    };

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
                                                        QStringLiteral("Edificio"), p, sicee_prova::Risultati(), {},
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
