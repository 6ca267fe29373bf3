// The program without window: Selvaport --out FILE PROJECT.
#include "supporto_converter.h"
#include "tests/file_speciali.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

using converter_test::Canonico;
using converter_test::Fixture;
using converter_test::LeggiTesto;

namespace {

// The two streams stay apart because the tests check where a message goes: refusals of a project
// on standard output, save and option errors on standard error.
struct Esito { int codice; QString uscita; QString errori; };

// Runs the program to its end and collects the result. The arguments go to it as a list, without a
// shell, so paths need no quoting.
Esito Esegui(const QStringList& argomenti)
{
    QProcess p;
    p.start(QStringLiteral(BRX_SELVAPORT), argomenti);
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value and
    // cannot be used in a function that returns one. After 60 seconds the failure is recorded and
    // whatever has been read so far is returned.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(SenzaFinestra, ScriveIlDocumentoComeLaLibreria)
{
    QTemporaryDir cartella;
    const QString uscita = cartella.filePath(QStringLiteral("casa_cened.xml"));
    const Esito e = Esegui({QStringLiteral("--out"), uscita, Fixture(QStringLiteral("capacita.xml"))});
    EXPECT_EQ(e.codice, 0);
    // Equality, not contains: apart from surrounding blanks, the success line is the whole
    // standard output.
    EXPECT_EQ(e.uscita.trimmed(), mConversione::AvvisoSuccesso);
    XmlNode scritto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(scritto.LoadXmlFile(uscita));
    // The file is read back and compared in canonical form with the stored expected result, so the
    // check covers the saving as well as the conversion.
    EXPECT_EQ(Canonico(scritto), LeggiTesto(Fixture(QStringLiteral("attesi/capacita_cened.xml"))));
}

TEST(SenzaFinestra, RifiutoEScritturaFallita)
{
    QTemporaryDir cartella;
    const QString uscita = cartella.filePath(QStringLiteral("no.xml"));
    Esito e = Esegui({QStringLiteral("--out"), uscita, Fixture(QStringLiteral("nazionale.xml"))});
    // The exit codes tell the causes apart: 1 when the project is refused, 2 when the output
    // cannot be written, 3 when the command line is not acceptable.
    EXPECT_EQ(e.codice, 1);
    EXPECT_EQ(e.uscita.trimmed(), mConversione::AvvisoProceduraNonCened);
    EXPECT_FALSE(QFileInfo::exists(uscita));

    // The folder "manca" is never created. The same project converts in the test above, so what
    // fails here is the writing.
    e = Esegui({QStringLiteral("--out"), cartella.filePath(QStringLiteral("manca/no.xml")),
                Fixture(QStringLiteral("capacita.xml"))});
    EXPECT_EQ(e.codice, 2);
    // An output but no project: the command line is incomplete.
    e = Esegui({QStringLiteral("--out"), uscita});
    EXPECT_EQ(e.codice, 3);
}

TEST(SenzaFinestra, ValoreIllegibileNonScriveNulla)
{
    QTemporaryDir cartella;
    QString testo = LeggiTesto(Fixture(QStringLiteral("involucro.xml")));
    // If the fixture changed and no longer held this text, the replacement would do nothing and an
    // intact project would be converted. Stopping here names the real cause.
    ASSERT_TRUE(testo.contains(QStringLiteral("<Superficie>18.5</Superficie>")));
    testo.replace(QStringLiteral("<Superficie>18.5</Superficie>"), QStringLiteral("<Superficie>nan</Superficie>"));
    const QString progetto = cartella.filePath(QStringLiteral("progetto.xml"));
    {
        // The inner block closes the file, and so flushes it, before SegnaCalcolato and the
        // program open it by path.
        QFile f(progetto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo.toUtf8());
    }
    // It has to come after the edit; otherwise the project could be refused for outdated results
    // and not for its "nan".
    ASSERT_TRUE(converter_test::SegnaCalcolato(progetto));
    const QString uscita = cartella.filePath(QStringLiteral("uscita.xml"));
    const Esito e = Esegui({QStringLiteral("--out"), uscita, progetto});
    EXPECT_EQ(e.codice, 1);
    // The refusal names the element and quotes the stored text as it is, so the user can find it
    // in the project.
    EXPECT_TRUE(e.uscita.contains(QStringLiteral("'Parete sud' ha superficie \"nan\""))) << qPrintable(e.uscita);
    EXPECT_FALSE(QFileInfo::exists(uscita));
}

// The output named as the project itself, through a link, through "..", or
// as another name of the same file: refused before anything is written, the
// project untouched, exit 3.
TEST(SenzaFinestra, UscitaUgualeAlProgettoRifiutata)
{
    QTemporaryDir cartella;
    const QString progetto = cartella.filePath(QStringLiteral("P.xml"));
    ASSERT_TRUE(QFile::copy(Fixture(QStringLiteral("capacita.xml")), progetto));
    const QByteArray prima = LeggiTesto(progetto).toUtf8();
    // The folder must exist for "sotto/../P.xml" to lead to the project, since the system walks
    // through "sotto" before going back up.
    QDir().mkpath(cartella.filePath(QStringLiteral("sotto")));
    const QString collegamento = cartella.filePath(QStringLiteral("collegamento.xml"));
    // On Unix QFile::link makes a symbolic link, so the hard link below needs the system call.
    ASSERT_TRUE(QFile::link(progetto, collegamento));
    const QString fisso = cartella.filePath(QStringLiteral("fisso.xml"));
    // A hard link is a second name of the same file, with nothing to resolve: comparing cleaned or
    // canonical paths would not reveal it, only the identity of the file does.
    ASSERT_EQ(::link(QFile::encodeName(progetto).constData(), QFile::encodeName(fisso).constData()), 0);
    struct Caso
    {
        const char* nome;
        QString uscita;
        QString progetto;
    };
    const Caso casi[] = {
        {"stesso percorso", progetto, progetto},
        {"percorso con ..", cartella.filePath(QStringLiteral("sotto/../P.xml")), progetto},
        {"collegamento simbolico come uscita", collegamento, progetto},
        {"collegamento simbolico come progetto", progetto, collegamento},
        {"collegamento fisso", fisso, progetto},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QProcess p;
        p.start(QStringLiteral(BRX_SELVAPORT), {QStringLiteral("--out"), c.uscita, c.progetto});
        // The checks below need a finished process, so a hang ends the test here.
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 3);
        EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("è il progetto da convertire")));
        // Checked after each case, so a project overwritten by one of them is reported under that
        // case's name.
        EXPECT_EQ(LeggiTesto(progetto).toUtf8(), prima);
    }
    // Beside it, under another name: written.
    const Esito e = Esegui({QStringLiteral("--out"), cartella.filePath(QStringLiteral("P_cened.xml")), progetto});
    EXPECT_EQ(e.codice, 0);
}

// A FIFO or a device as the project: refused at once with the cause, exit 1.
TEST(SenzaFinestra, ProgettoNonOrdinarioRifiutato)
{
    QTemporaryDir cartella;
    for (const file_speciali::FileSpeciale& f : file_speciali::Crea(cartella.path(), QStringLiteral(".xml"))) {
        SCOPED_TRACE(f.tipo);
        // Starts with code 0, so if the lambda below never ran, the check for 1 would fail instead
        // of passing on a leftover value.
        Esito e{};
        // Opening a FIFO for reading normally waits for a writer, so a program that opened the
        // project without first looking at its type would hang.
        EXPECT_TRUE(file_speciali::Leggi({f}, [&] {
            e = Esegui({QStringLiteral("--out"), cartella.filePath(QStringLiteral("uscita.xml")), f.percorso});
        }, 10000));
        EXPECT_EQ(e.codice, 1);
        EXPECT_TRUE(e.uscita.contains(f.causa)) << qPrintable(e.uscita);
        EXPECT_FALSE(QFileInfo::exists(cartella.filePath(QStringLiteral("uscita.xml"))));
    }
}

// The success line comes only once the file is written: an output that is a
// folder, or in a folder that does not exist, gives the error alone.
TEST(SenzaFinestra, SuccessoSoloAFileScritto)
{
    QTemporaryDir cartella;
    // A folder that bears the name of an output file, so the path exists but cannot be written as
    // a file.
    const QString sottocartella = cartella.filePath(QStringLiteral("uscita.xml"));
    ASSERT_TRUE(QDir().mkpath(sottocartella));
    for (const QString& uscita : {sottocartella, cartella.filePath(QStringLiteral("manca/uscita.xml"))}) {
        SCOPED_TRACE(qPrintable(uscita));
        const Esito e = Esegui({QStringLiteral("--out"), uscita, Fixture(QStringLiteral("capacita.xml"))});
        EXPECT_EQ(e.codice, 2);
        EXPECT_FALSE(e.uscita.contains(mConversione::AvvisoSuccesso)) << qPrintable(e.uscita);
        EXPECT_TRUE(e.errori.startsWith(QStringLiteral("Impossibile salvare il file"))) << qPrintable(e.errori);
    }
    // The failed save must not have removed the folder or put a file in its place.
    EXPECT_TRUE(QFileInfo(sottocartella).isDir());
}

// Options are never taken as a project's path: --help shows the usage and
// ends, an unknown option is refused with it.
TEST(SenzaFinestra, AiutoEOpzioniSconosciute)
{
    for (const char* opzione : {"--help", "-h"}) {
        SCOPED_TRACE(opzione);
        const Esito e = Esegui({QString::fromLatin1(opzione)});
        EXPECT_EQ(e.codice, 0);
        EXPECT_TRUE(e.uscita.startsWith(QStringLiteral("Uso:"))) << qPrintable(e.uscita);
        EXPECT_TRUE(e.uscita.contains(QStringLiteral("Selvaport --out FILE PROGETTO")));
        // Help that was asked for is a normal result: it goes to standard output, with exit 0 and
        // nothing on standard error.
        EXPECT_TRUE(e.errori.isEmpty()) << qPrintable(e.errori);
    }
    const Esito e = Esegui({QStringLiteral("--versione")});
    EXPECT_EQ(e.codice, 3);
    EXPECT_TRUE(e.errori.startsWith(QStringLiteral("Opzione sconosciuta \"--versione\"."))) << qPrintable(e.errori);
    // Here the usage accompanies an error, so it is looked for on standard error.
    EXPECT_TRUE(e.errori.contains(QStringLiteral("Uso:")));
}
