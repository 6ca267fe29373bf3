/*
 * Checks that a temporary file is created empty, under a new name each time, in the temporary
 * folder, and that an unusable TMPDIR gives an empty name.
 */
#include "app/cartelle.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

TEST(TempFile, CartellaENomeTemporaneo)
{
    const QString cartella = TempFile::CartellaTemporanea();
    EXPECT_TRUE(cartella.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo(cartella).isDir());

    const QString nome = TempFile::NomeFileTemporaneo();
    ASSERT_FALSE(nome.isEmpty());
    const QFileInfo info(nome);
    EXPECT_TRUE(info.exists());
    EXPECT_EQ(info.size(), 0);
    EXPECT_TRUE(info.fileName().startsWith(u"bx"));
    EXPECT_EQ(QDir(info.absolutePath()), QDir(cartella));
    const QString altro = TempFile::NomeFileTemporaneo();
    EXPECT_NE(altro, nome);
    QFile::remove(nome);
    QFile::remove(altro);
}

TEST(TempFile, CartellaNonScrivibile)
{
    const QByteArray vecchia = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/nessuna/cartella/temporanea");
    EXPECT_EQ(TempFile::NomeFileTemporaneo(), QString());
    // A null value means TMPDIR was unset, an empty one that it was set to nothing, so later tests
    // get back the same environment.
    if (vecchia.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", vecchia);
}

} // namespace
