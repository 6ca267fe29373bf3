// Print documents and models on a full disk: every format reports the cause,
// names the file and leaves the previous file as it was.

#include "reports/ui/richdoc/documento_testo_ricco.h"

#include "supporto_report.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>

using namespace brx::report;

namespace {

// An unopenable file gives an empty array, the same as an empty one. The caller compares with a
// non-empty text, so a deleted or truncated file fails the check too.
QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ScritturaDocumenti, UnDiscoPienoNonCancellaIlFilePrecedente)
{
    report_test::Applicazione();
    QTemporaryDir dir;
    const QString piccolo = dir.filePath(QStringLiteral("piccolo"));
    ASSERT_TRUE(QDir().mkpath(piccolo));
    // Mounting takes privileges that a normal run lacks, so a refusal skips the test instead of
    // failing it.
    if (::mount("tmpfs", QFile::encodeName(piccolo).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    // Declared after dir, so it is destroyed first and the mount is gone before the temporary
    // folder is removed, even when an ASSERT returns early.
    struct Smonta
    {
        QString p;
        ~Smonta() { ::umount2(QFile::encodeName(p).constData(), MNT_DETACH); }
    } smonta{piccolo};

    struct Caso
    {
        const char* file;
        FormatoTesto formato;
    };
    const Caso casi[] = {
        {"modello.txw", FormatoTesto::NativoSalva},
        {"documento.rtf", FormatoTesto::Rtf},
        {"documento.pdf", FormatoTesto::Pdf},
    };
    const QByteArray vecchio = "contenuto precedente";
    for (const Caso& caso : casi)
        ASSERT_TRUE([&] {
            QFile f(piccolo + u'/' + QString::fromLatin1(caso.file));
            return f.open(QIODevice::WriteOnly) && f.write(vecchio) == vecchio.size();
        }());
    {
        // Unbuffered, so a short write shows at once that the space is gone. Blocks of 1024 bytes
        // go first, then single bytes take what is left; the file stays on disk and holds the
        // space.
        QFile riempi(piccolo + QStringLiteral("/riempi"));
        ASSERT_TRUE(riempi.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (riempi.write(QByteArray(1024, 'r')) == 1024) {
        }
        while (riempi.write(QByteArray(1, 'r')) == 1) {
        }
    }

    DocumentoTestoRicco d;
    d.SetSelectionText(QStringLiteral("Una riga breve: il documento sta tutto nel buffer di scrittura."));
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.file);
        const QString percorso = piccolo + u'/' + QString::fromLatin1(caso.file);
        EXPECT_FALSE(d.Save(percorso, caso.formato));
        EXPECT_TRUE(d.UltimoErrore().contains(percorso)) << d.UltimoErrore().toStdString();
        EXPECT_TRUE(d.UltimoErrore().contains(QStringLiteral("il disco è pieno"))) << d.UltimoErrore().toStdString();
        EXPECT_EQ(Leggi(percorso), vecchio);
    }
    // Three old files plus riempi make 4. Hidden entries count as well, so a leftover temporary
    // file would show up here.
    EXPECT_EQ(QDir(piccolo).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

} // namespace
