// The converter's user guide: the markdown text kept beside the converter
// turned into the PDF the converter opens (data/db/Conversione_CENED.pdf).
//
//   genera_guida SOURCE.md OUTPUT.pdf
//
// Run offscreen (QT_QPA_PLATFORM=offscreen); A4, the program's fonts.

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextStream>

// Reads the whole source into a text document, lays it out through a PDF writer and puts the
// result in place only once it is complete. Exit code 2 means wrong arguments, 1 a file that could
// not be read or written.
int main(int argc, char** argv)
{
    // Must precede the application object, whose constructor picks the platform plugin; a value
    // set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList argomenti = app.arguments();
    // The program name counts too: 1 + 2 paths = 3.
    if (argomenti.size() != 3) {
        err << "Uso: genera_guida SORGENTE.md USCITA.pdf\n";
        return 2;
    }
    QFile sorgente(argomenti.at(1));
    if (!sorgente.open(QIODevice::ReadOnly)) {
        err << "Impossibile leggere " << argomenti.at(1) << '\n';
        return 1;
    }
    QTextDocument documento;
    documento.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    documento.setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; } td, th { padding: 3px; }"));
    documento.setMarkdown(QString::fromUtf8(sorgente.readAll()));

    // Writes go to a temporary file, so a failure before commit() leaves an existing PDF as it
    // was.
    QSaveFile uscita(argomenti.at(2));
    if (!uscita.open(QIODevice::WriteOnly)) {
        err << "Impossibile scrivere " << argomenti.at(2) << '\n';
        return 1;
    }
    {
        // The block destroys the writer before commit() closes its device.
        QPdfWriter pdf(&uscita);
        pdf.setTitle(QStringLiteral("Selvaport - Conversione per il software CENED+"));
        pdf.setCreator(QStringLiteral("BRX4700"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        pdf.setResolution(300);
        documento.print(&pdf);
    }
    // print() returns nothing; an earlier write error shows up here.
    if (!uscita.commit()) {
        err << "Impossibile scrivere " << argomenti.at(2) << '\n';
        return 1;
    }
    return 0;
}
