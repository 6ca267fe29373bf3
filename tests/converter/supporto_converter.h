#pragma once
// Shared by the converter tests: fixtures, one QApplication, documents printed
// the same way every time.

#include "converter/conversione.h"
#include "document/impronta_dati.h"

#include <QApplication>
#include <QFile>
#include <QString>

namespace converter_test {

inline QString Fixture(const QString& nome)
{
    return QStringLiteral(BRX_TEST_FIXTURES "/") + nome;
}

inline QString LeggiTesto(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The canonical print of a document: the program's own indented form, with
// the line ends of this system.
inline QString Canonico(const XmlNode& documento)
{
    QString testo = documento.GetXml();
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!testo.endsWith(u'\n'))
        testo += u'\n';
    return testo;
}

// The project as a calculation of its present data leaves it: the results
// (an element with at least one child) marked with the data's fingerprint.
inline void SegnaCalcolato(const XmlNode& progetto)
{
    XmlNode risultati = progetto.GetChildWithTag(QStringLiteral("Output_11300"));
    if (!risultati)
        risultati = progetto.NewChild(QStringLiteral("Output_11300"));
    if (!risultati.FirstChild())
        risultati.NewChild(QStringLiteral("Versione"), QStringLiteral("1.35"));
    mImprontaDati::Segna(risultati, mImprontaDati::Calcola(progetto));
}

// The same on a project file, rewritten in place; false when it cannot be.
inline bool SegnaCalcolato(const QString& percorso)
{
    XmlNode progetto = XmlNode::NuovoDocumento();
    if (!progetto.LoadXmlFile(percorso))
        return false;
    SegnaCalcolato(progetto);
    return progetto.SaveXml(percorso);
}

inline QApplication& Applicazione()
{
    static int argc = 1;
    static char nome[] = "test_converter";
    static char* argv[] = {nome, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace converter_test
