// Selvaport: the converter of saved projects to the CENED+ import format.
//
//   Selvaport ["PROJECT"]          the window, converting PROJECT at once
//   Selvaport --out FILE PROJECT   no window: converts PROJECT, writes FILE
//                                  when the conversion succeeds, lists the
//                                  warnings on the standard output.
//   Selvaport --help               the usage, on the standard output.
// Exit codes of --out: 0 written, 1 refused, 2 not written, 3 bad arguments
// (an output that is the project itself among them, or an unknown option).

#include "converter/conversione.h"
#include "converter/ui/frm_conversione_cened.h"
#include "xml/file_regolare.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace {

const char* const Uso =
    "Uso:\n"
    "  Selvaport [PROGETTO]            apre la finestra di conversione e converte PROGETTO\n"
    "  Selvaport --out FILE PROGETTO   converte PROGETTO senza finestra e scrive il documento CENED+ in FILE\n"
    "  Selvaport --help                mostra questo aiuto\n";

int ConvertiSenzaFinestra(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    CaricaTraduzioniQtConvertitore(app);
    const QStringList argomenti = app.arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (argomenti.size() != 4) {
        err << "Argomenti non validi: --out vuole il file da scrivere e il progetto da convertire.\n" << Uso;
        return 3;
    }
    // Writing the document over the project would lose the project.
    if (mFileRegolare::StessoFile(argomenti.at(2), argomenti.at(3))) {
        err << "Impossibile salvare il file \"" << argomenti.at(2)
            << "\": è il progetto da convertire, che verrebbe sostituito; scegliere un altro file.\n";
        return 3;
    }
    const mConversione::EsitoConversione esito = mConversione::ConvertiProgetto(argomenti.at(3));
    // The success line only once the file is there: before, it would stand
    // above the error of a write that failed.
    for (const QString& avviso : esito.avvisi)
        if (avviso != mConversione::AvvisoSuccesso)
            out << avviso << '\n';
    out.flush();
    if (!esito.riuscita)
        return 1;
    QString errore;
    if (!mConversione::SalvaDocumento(esito.documento, argomenti.at(2), &errore)) {
        err << "Impossibile salvare il file \"" << argomenti.at(2) << "\": " << errore
            << ". Il file non è stato scritto.\n";
        return 2;
    }
    if (esito.avvisi.contains(mConversione::AvvisoSuccesso))
        out << mConversione::AvvisoSuccesso << '\n';
    return 0;
}

// An option is never a project's path.
bool Opzione(const char* argomento, const char* nome)
{
    return std::strcmp(argomento, nome) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && Opzione(argv[1], "--out"))
        return ConvertiSenzaFinestra(argc, argv);
    if (argc >= 2 && (Opzione(argv[1], "--help") || Opzione(argv[1], "-h"))) {
        std::fputs(Uso, stdout);
        return 0;
    }
    if (argc >= 2 && std::strncmp(argv[1], "--", 2) == 0) {
        std::fprintf(stderr, "Opzione sconosciuta \"%s\".\n%s", argv[1], Uso);
        return 3;
    }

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
