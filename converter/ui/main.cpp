// Selvaport: the converter of saved projects to the CENED+ import format.
//
//   Selvaport ["PROJECT"]          the window, converting PROJECT at once
//   Selvaport --out FILE PROJECT   no window: converts PROJECT, writes FILE
//                                  when the conversion succeeds, lists the
//                                  warnings on the standard output.
// Exit codes of --out: 0 written, 1 refused, 2 not written, 3 bad arguments
// (an output that is the project itself among them).

#include "converter/conversione.h"
#include "converter/ui/frm_conversione_cened.h"
#include "xml/file_regolare.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstring>

namespace {

int ConvertiSenzaFinestra(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CaricaTraduzioniQtConvertitore(app);
    const QStringList argomenti = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argomenti.size() != 4) {
        err << "Uso: Selvaport --out FILE PROGETTO\n";
        return 3;
    }
    // Writing the document over the project would lose the project.
    if (mFileRegolare::StessoFile(argomenti.at(2), argomenti.at(3))) {
        err << "Impossibile salvare il file \"" << argomenti.at(2)
            << "\": è il progetto da convertire, che verrebbe sostituito; scegliere un altro file.\n";
        return 3;
    }
    const mConversione::EsitoConversione esito = mConversione::ConvertiProgetto(argomenti.at(3));
    for (const QString& avviso : esito.avvisi)
        out << avviso << '\n';
    out.flush();
    if (!esito.riuscita)
        return 1;
    QString errore;
    if (!mConversione::SalvaDocumento(esito.documento, argomenti.at(2), &errore)) {
        err << "Impossibile salvare il file \"" << argomenti.at(2) << "\": " << errore << '\n';
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--out") == 0)
        return ConvertiSenzaFinestra(argc, argv);

    QApplication app(argc, argv);
    // The file dialogs and their buttons in Italian, as in the main program.
    CaricaTraduzioniQtConvertitore(app);
    // The whole command line is the project's path (a path with blanks may
    // come in pieces when it was not quoted).
    const QString percorso = app.arguments().mid(1).join(u' ');
    frmConversioneCened finestra(percorso);
    finestra.show();
    finestra.CentraSulloSchermo();
    return app.exec();
}
