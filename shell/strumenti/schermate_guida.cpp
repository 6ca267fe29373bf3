// Captures the guide: its contents window, the print chapter, full-text
// searches, and the Help pane beside a workspace page and beside the
// "Stampe" tab, into PNG files for the developer to look at.
//
//   schermate_guida <output folder>

#include "app/contesto_applicazione.h"
#include "shell/strumenti/schermate_comuni.h"
#include "shell/ui/avvio_programma.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/guida.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

using mSchermate::Attendi;
using mSchermate::Salva;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const std::optional<QDir> cartella = mSchermate::CartellaUscita(argc, argv, "schermate_guida");
    if (!cartella)
        return 2;
    const QDir& uscita = *cartella;
    QTemporaryDir temporanea;
    const OpzioniProgramma opzioni = mSchermate::OpzioniTemporanee(temporanea);
    AvvioProgramma programma(opzioni);
    if (!programma.Avvia(app))
        return 1;
    frmMain* finestra = programma.Finestra();
    finestra->setWindowState(Qt::WindowMaximized);
    Attendi(300);

    // The windows page with its help beside it.
    finestra->EseguiComando(157);
    if (QDockWidget* help = finestra->Pannello(5)) {
        help->show();
        help->raise();
    }
    Attendi(400);
    Salva(finestra, uscita, QStringLiteral("pannello_help_trasparente.png"));

    // The print documents' tab with its help beside it.
    finestra->Ribbon().SelezionaScheda(5);
    Attendi(600);
    Salva(finestra, uscita, QStringLiteral("pannello_help_stampe.png"));

    finestra->EseguiComando(1301);
    frmGuida* guida = mGuida::Finestra(programma.Contesto().CartellaDati);
    guida->resize(1300, 850);
    Attendi(1200);
    Salva(guida, uscita, QStringLiteral("guida_sommario.png"));

    // The print chapter opened in the contents, its first page on the right.
    if (auto* contenuti = guida->findChild<QHelpContentWidget*>()) {
        guida->MostraContenuti();
        guida->MostraPagina(QStringLiteral("stampe-e-documenti.html"));
        const QModelIndex capitolo = contenuti->indexOf(guida->Browser()->source());
        if (capitolo.isValid()) {
            contenuti->expand(capitolo);
            contenuti->setCurrentIndex(capitolo);
            contenuti->scrollTo(capitolo, QAbstractItemView::PositionAtTop);
        }
        Attendi(600);
        Salva(guida, uscita, QStringLiteral("guida_sommario_stampe.png"));
    }

    finestra->EseguiComando(1302);
    QHelpSearchEngine* ricerca = mGuida::Motore(programma.Contesto().CartellaDati)->searchEngine();
    Attendi(3000); // the full-text index is built in the background
    guida->MostraRicerca(QStringLiteral("condensa"));
    Attendi(1500);
    std::printf("risultati per condensa: %d\n", ricerca->searchResultCount());
    Salva(guida, uscita, QStringLiteral("guida_ricerca_condensa.png"));
    guida->MostraRicerca(QStringLiteral("modello di stampa"));
    Attendi(1500);
    std::printf("risultati per modello di stampa: %d\n", ricerca->searchResultCount());
    Salva(guida, uscita, QStringLiteral("guida_ricerca_modello.png"));
    return 0;
}
