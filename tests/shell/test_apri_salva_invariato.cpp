// Opening a project and saving it with no edit keeps every value: the test
// projects of every folder are opened with the Open command and saved with
// Save As, twice. The second save writes the first again, value by value
// (numbers compared as numbers); a project in the program's own form (with
// its settings) keeps every value of its file already at the first save.
// Hand-written projects may hold blank rows and elements of no page, which
// the first save drops on purpose.

#include "aiuti_shell.h"

#include "document/file_progetto.h"
#include "document/impronta_dati.h"

#include "app/contesto_applicazione.h"

#include <QDirIterator>
#include <QFile>

#include <cmath>

namespace {

using shell_test::AmbienteShell;

using shell_test::Appiattisci;

QMap<QString, QString> Valori(const QString& file)
{
    QMap<QString, QString> righe;
    const XmlNode doc = XmlNode::NuovoDocumento();
    if (!doc.LoadXmlFile(file))
        return righe;
    for (XmlNode s = doc.FirstChild(); s; s = s.NextSibling()) {
        // The file's settings name the program version and the locale that
        // wrote it: no value of the project.
        if (s.TagEquals(QStringLiteral("Config")))
            continue;
        QMap<QString, QString> sezione;
        Appiattisci(s, QStringLiteral("/") + s.GetTag(), sezione);
        righe.insert(sezione);
    }
    return righe;
}

bool StessoValore(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    bool na = false, nb = false;
    const double x = a.trimmed().toDouble(&na);
    const double y = b.trimmed().toDouble(&nb);
    if (!na || !nb)
        return false;
    // Written in single precision: seven significant digits.
    return std::abs(x - y) <= 1e-6 * std::max({1.0, std::abs(x), std::abs(y)});
}

// The values of `prima` that `dopo` lost or changed (`tutti`: also the values
// `dopo` has in more).
QStringList Differenze(const QMap<QString, QString>& prima, const QMap<QString, QString>& dopo, bool tutti)
{
    QStringList d;
    for (auto it = prima.cbegin(); it != prima.cend(); ++it) {
        if (!dopo.contains(it.key()))
            d << QStringLiteral("%1: \"%2\" perso").arg(it.key(), it.value());
        else if (!StessoValore(it.value(), dopo.value(it.key())))
            d << QStringLiteral("%1: \"%2\" -> \"%3\"").arg(it.key(), it.value(), dopo.value(it.key()));
    }
    if (tutti)
        for (auto it = dopo.cbegin(); it != dopo.cend(); ++it)
            if (!prima.contains(it.key()))
                d << QStringLiteral("%1: \"%2\" in più").arg(it.key(), it.value());
    return d;
}

// Every project among the test fixtures (a "dataroot" written by this
// version of the program or by hand; old versions are the upgrade's tests).
QStringList ProgettiDiProva()
{
    QStringList progetti;
    QDirIterator it(QStringLiteral(BRX_TEST_FIXTURES "/../.."), {QStringLiteral("*.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.contains(QStringLiteral("/fixtures/")) || file.contains(QStringLiteral("/versioni/")))
            continue;
        const XmlNode doc = XmlNode::NuovoDocumento();
        if (doc.LoadXmlFile(file) && doc.TagEquals(QStringLiteral("dataroot")) && doc.FirstChild())
            progetti << file;
    }
    progetti.sort();
    return progetti;
}

class ApriSalva : public AmbienteShell
{
protected:
    // Open command, then Save As on `salvato`.
    bool ApriESalva(frmMain& f, const QString& file, const QString& salvato)
    {
        FileScelto = file;
        f.ProgettoAperto().ProgettoModificato = false;
        f.EseguiComando(50002);
        if (f.ProgettoAperto().PercorsoProgetto != file)
            return false;
        FileScelto = salvato;
        f.EseguiComando(50004);
        return QFileInfo::exists(salvato);
    }
};

} // namespace

TEST_F(ApriSalva, OgniValoreRestaDopoDueSalvataggi)
{
    frmMain& f = Avvia();
    const QStringList progetti = ProgettiDiProva();
    ASSERT_GT(progetti.size(), 10);
    int provati = 0;
    for (const QString& originale : progetti) {
        SCOPED_TRACE(qPrintable(originale));
        const QString nome = QFileInfo(originale).completeBaseName();
        const QString copia = QDir(Documenti()).filePath(nome + QStringLiteral(".xml"));
        const QString uno = QDir(Documenti()).filePath(nome + QStringLiteral("_1.xml"));
        const QString due = QDir(Documenti()).filePath(nome + QStringLiteral("_2.xml"));
        bool formaDelProgramma = false;
        {
            // Hand-written projects get the settings this version writes,
            // without which no file opens.
            const XmlNode doc = XmlNode::NuovoDocumento();
            ASSERT_TRUE(doc.LoadXmlFile(originale));
            formaDelProgramma = doc.HasChildWithTag(QStringLiteral("Config"));
            if (!formaDelProgramma)
                ModuloA::ScriviConfig(doc, QString::fromLatin1(ContestoApplicazione::Versione));
            ASSERT_TRUE(doc.SaveXml(copia));
        }
        // A file the program refuses to open (or whose open asks the user)
        // is the open's own tests' business.
        if (!ApriESalva(f, copia, uno)) {
            qInfo("non aperto: %s", qPrintable(originale));
            continue;
        }
        ++provati;
        ASSERT_TRUE(ApriESalva(f, uno, due));
        if (formaDelProgramma) {
            const QStringList persi = Differenze(Valori(copia), Valori(uno), false);
            EXPECT_TRUE(persi.isEmpty()) << qPrintable(persi.join(u'\n'));
        }
        const QStringList cambiati = Differenze(Valori(uno), Valori(due), true);
        EXPECT_TRUE(cambiati.isEmpty()) << qPrintable(cambiati.join(u'\n'));
        // Nothing the calculation reads changed either: results marked as
        // current stay so.
        const XmlNode a = XmlNode::NuovoDocumento();
        const XmlNode b = XmlNode::NuovoDocumento();
        ASSERT_TRUE(a.LoadXmlFile(uno) && b.LoadXmlFile(due));
        EXPECT_EQ(mImprontaDati::Calcola(a), mImprontaDati::Calcola(b));
    }
    EXPECT_GT(provati, 10);
}
