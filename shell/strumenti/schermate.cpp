// Captures the main window on each ribbon tab (and the options dialog and
// the splash) into PNG files, so that the developer can look at them.
//
//   schermate <output folder>
// Settings and user folders go to a temporary folder: nothing of the
// user's is read or written.

#include "app/contesto_applicazione.h"
#include "shell/ui/avvio_programma.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_about.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/frm_msg.h"
#include "shell/ui/frm_opzioni.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

void Attendi(int ms)
{
    QEventLoop ciclo;
    QTimer::singleShot(ms, &ciclo, &QEventLoop::quit);
    ciclo.exec();
}

void Salva(QWidget* w, const QDir& cartella, const QString& nome)
{
    const QString percorso = cartella.filePath(nome);
    if (w->grab().save(percorso))
        std::printf("%s\n", qPrintable(percorso));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: schermate <cartella>\n");
        return 2;
    }
    const QDir uscita(QString::fromLocal8Bit(argv[1]));
    uscita.mkpath(QStringLiteral("."));
    QTemporaryDir temporanea;
    OpzioniProgramma opzioni;
    opzioni.FileImpostazioni = temporanea.filePath(QStringLiteral("impostazioni.ini"));
    opzioni.Avvio.CartellaDocumenti = temporanea.path();
    opzioni.Splash = false;
    {
        ContestoApplicazione impostazioni(opzioni.FileImpostazioni);
        impostazioni.ScriviImpostazione(QStringLiteral("WindowLeft"), QStringLiteral("0"));
        impostazioni.ScriviImpostazione(QStringLiteral("WindowTop"), QStringLiteral("0"));
        impostazioni.ScriviImpostazione(QStringLiteral("WindowWidth"), QStringLiteral("21000"));
        impostazioni.ScriviImpostazione(QStringLiteral("WindowHeight"), QStringLiteral("13500"));
    }
    AvvioProgramma programma(opzioni);
    if (!programma.Avvia(app))
        return 1;
    frmMain* finestra = programma.Finestra();
    finestra->MSG().Messaggio(QStringLiteral("Esempio di avviso nel riquadro dei messaggi."), 48);
    finestra->MSG().Messaggio(QStringLiteral("Esempio di errore: il messaggio più recente sta in cima."), 16);
    Attendi(300);
    for (int scheda = 0; scheda < 6; ++scheda) {
        finestra->Ribbon().SelezionaScheda(scheda);
        Attendi(150);
        Salva(finestra, uscita, QStringLiteral("scheda_%1.png").arg(scheda));
    }
    finestra->Ribbon().SelezionaScheda(1);
    finestra->EseguiComando(156);
    Attendi(150);
    Salva(finestra, uscita, QStringLiteral("pagina_opachi.png"));

    for (QMenu* menu : {finestra->Ribbon().MenuFile(), finestra->Ribbon().MenuHelp()}) {
        menu->popup(finestra->mapToGlobal(QPoint(10, 40)));
        Attendi(150);
        Salva(menu, uscita, menu == finestra->Ribbon().MenuFile() ? QStringLiteral("menu_file.png")
                                                                   : QStringLiteral("menu_help.png"));
        menu->close();
    }

    finestra->EseguiComando(50015);
    Attendi(200);
    if (frmOpzioni* o = finestra->Opzioni()) {
        for (int p = 1; p <= 5; ++p) {
            o->MostraPagina(p);
            Attendi(80);
            Salva(o, uscita, QStringLiteral("opzioni_%1.png").arg(p));
        }
        o->close();
    }
    frmAbout splash(QStringLiteral("1.35 PRO"), programma.Contesto().CartellaImmagini);
    splash.show();
    Attendi(100);
    Salva(&splash, uscita, QStringLiteral("splash.png"));
    finestra->ProgettoAperto().ProgettoModificato = false;
    finestra->close();
    return 0;
}
