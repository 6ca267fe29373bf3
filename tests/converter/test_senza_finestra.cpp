// The program without window: Selvaport --out FILE PROJECT.
#include "supporto_converter.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using converter_test::Canonico;
using converter_test::Fixture;
using converter_test::LeggiTesto;

namespace {

struct Esito { int codice; QString uscita; };

Esito Esegui(const QStringList& argomenti)
{
    QProcess p;
    p.start(QStringLiteral(BRX_SELVAPORT), argomenti);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

} // namespace

TEST(SenzaFinestra, ScriveIlDocumentoComeLaLibreria)
{
    QTemporaryDir cartella;
    const QString uscita = cartella.filePath(QStringLiteral("casa_cened.xml"));
    const Esito e = Esegui({QStringLiteral("--out"), uscita, Fixture(QStringLiteral("capacita.xml"))});
    EXPECT_EQ(e.codice, 0);
    EXPECT_EQ(e.uscita.trimmed(), mConversione::AvvisoSuccesso);
    XmlNode scritto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(scritto.LoadXmlFile(uscita));
    EXPECT_EQ(Canonico(scritto), LeggiTesto(Fixture(QStringLiteral("attesi/capacita_cened.xml"))));
}

TEST(SenzaFinestra, RifiutoEScritturaFallita)
{
    QTemporaryDir cartella;
    const QString uscita = cartella.filePath(QStringLiteral("no.xml"));
    Esito e = Esegui({QStringLiteral("--out"), uscita, Fixture(QStringLiteral("nazionale.xml"))});
    EXPECT_EQ(e.codice, 1);
    EXPECT_EQ(e.uscita.trimmed(), mConversione::AvvisoProceduraNonCened);
    EXPECT_FALSE(QFileInfo::exists(uscita));

    e = Esegui({QStringLiteral("--out"), cartella.filePath(QStringLiteral("manca/no.xml")),
                Fixture(QStringLiteral("capacita.xml"))});
    EXPECT_EQ(e.codice, 2);
    e = Esegui({QStringLiteral("--out"), uscita});
    EXPECT_EQ(e.codice, 3);
}

TEST(SenzaFinestra, ValoreIllegibileNonScriveNulla)
{
    QTemporaryDir cartella;
    QString testo = LeggiTesto(Fixture(QStringLiteral("involucro.xml")));
    ASSERT_TRUE(testo.contains(QStringLiteral("<Superficie>18.5</Superficie>")));
    testo.replace(QStringLiteral("<Superficie>18.5</Superficie>"), QStringLiteral("<Superficie>nan</Superficie>"));
    const QString progetto = cartella.filePath(QStringLiteral("progetto.xml"));
    {
        QFile f(progetto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo.toUtf8());
    }
    const QString uscita = cartella.filePath(QStringLiteral("uscita.xml"));
    const Esito e = Esegui({QStringLiteral("--out"), uscita, progetto});
    EXPECT_EQ(e.codice, 1);
    EXPECT_TRUE(e.uscita.contains(QStringLiteral("'Parete sud' ha superficie \"nan\""))) << qPrintable(e.uscita);
    EXPECT_FALSE(QFileInfo::exists(uscita));
}
