// Captures the main window on each ribbon tab (and the options dialog and
// the splash) into PNG files, so that the developer can look at them.
//
//   schermate <output folder>
// Settings and user folders go to a temporary folder: nothing of the
// user's is read or written.

#include "app/contesto_applicazione.h"
#include "shell/strumenti/schermate_comuni.h"
#include "shell/ui/avvio_programma.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_about.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/frm_msg.h"
#include "shell/ui/frm_opzioni.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "input/ui/selettore_componenti.h"
#include "reports/comandi_stampe.h"
#include "shell/pagine.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/stampe/frm_campi.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTreeWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>

using mSchermate::Attendi;
using mSchermate::Salva;

// Starts the real program against a throwaway settings folder, then drives its main window by
// command numbers and tab indexes, saving a picture after each change of state. The steps run in a
// fixed order on one window, so the messages, the document and the selected tab left by one step
// are still there for the next. app.exec() is never called: main itself paces the run, with an
// Attendi between a change and its capture. Sections whose page or dialog is not found are
// skipped, and the run goes on.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const std::optional<QDir> cartella = mSchermate::CartellaUscita(argc, argv, "schermate");
    // An empty optional means there is no folder to write to. Exit code 2 keeps this case apart
    // from 1, which is returned when the program fails to start.
    if (!cartella)
        return 2;
    const QDir& uscita = *cartella;
    // Declared before the program object, so it is destroyed after it: QTemporaryDir deletes its
    // folder in its destructor, and the program's settings file must still exist while the program
    // closes.
    QTemporaryDir temporanea;
    const OpzioniProgramma opzioni = mSchermate::OpzioniTemporanee(temporanea);
    {
        // These values go into the same settings file that opzioni hands to the program, so they
        // must be written before Avvia runs. The inner block also ends this settings object before
        // the program is built.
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
    // The start as the user finds it, with what the message pane says.
    Attendi(300);
    Salva(finestra, uscita, QStringLiteral("avvio.png"));
    std::printf("titolo: %s\n", qPrintable(finestra->windowTitle()));
    // Listed before the two sample messages are added further down, so this output holds only what
    // the start itself produced.
    for (int i = 0; i < finestra->MSG().NumeroRighe(); ++i)
        std::printf("messaggio %d (icona %d): %s\n", i, finestra->MSG().IconaRiga(i),
                    qPrintable(finestra->MSG().TestoRiga(i)));

    // The base materials archive as the material picker lists it.
    {
        // The host must be declared before its child. Locals are destroyed in reverse order, so
        // materiali goes first and detaches itself; the other way round, the host would delete a
        // child that lives on the stack.
        QWidget ospite;
        ospite.resize(470, 200);
        ucReport materiali(programma.Contesto(), &ospite);
        materiali.VisualizzaMateriali(0);
        materiali.show();
        ospite.show();
        Attendi(200);
        Salva(&ospite, uscita, QStringLiteral("materiali.png"));
        // Prints -1 when the picker holds no table at all, which differs from 0, a table with no
        // rows.
        std::printf("materiali nel selettore: %d\n", materiali.findChild<QTableWidget*>()
                                                           ? materiali.findChild<QTableWidget*>()->rowCount() : -1);
    }

    // The Open dialog as the Open command shows it.
    {
        QFileDialog apri(finestra, QStringLiteral("Apri"), finestra->CartellaUltimoProgetto(),
                         QString::fromUtf16(frmMain::FiltroProgetti));
        apri.setFileMode(QFileDialog::ExistingFile);
        apri.resize(900, 560);
        // show() returns at once, while exec() would wait for the user and the capture would never
        // be reached.
        apri.show();
        Attendi(400);
        Salva(&apri, uscita, QStringLiteral("apri.png"));
        std::printf("titolo del dialogo: %s\n", qPrintable(apri.windowTitle()));
        apri.close();
    }

    // The climate page computed for a site, then after a change of municipality.
    if (auto* clima = qobject_cast<frmDatiClimatici*>(finestra->Form(mPagine::DatiClimatici))) {
        finestra->EseguiComando(102);
        clima->cboRegione->ImpostaTesto(QStringLiteral("Lombardia"));
        clima->cboProvincia->ImpostaTesto(QStringLiteral("Milano"));
        // The choice goes from the wide area to the narrow one: the province is validated before
        // the municipality is set, and the municipality before Apply.
        clima->ValidateField(clima->cboProvincia);
        clima->cboComune->ImpostaTesto(QStringLiteral("Milano"));
        clima->ValidateField(clima->cboComune);
        clima->cmbCategoriaTerreno->setCurrentIndex(1);
        std::printf("clima calcolato: %d\n", clima->Apply() ? 1 : 0);
        // The wind group and the monthly table lie at the bottom of the page.
        const auto inFondo = [clima] {
            // The maximum is read again at each call, because the scroll range depends on what the
            // page holds at that moment.
            for (QScrollArea* area : clima->findChildren<QScrollArea*>())
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        };
        inFondo();
        Attendi(200);
        Salva(finestra, uscita, QStringLiteral("clima_calcolato.png"));
        // Neither ValidateField nor Apply follows this change, so the picture shows the page
        // between a new municipality and the next calculation.
        clima->cboComune->ImpostaTesto(QStringLiteral("Sesto San Giovanni"));
        inFondo();
        Attendi(200);
        Salva(finestra, uscita, QStringLiteral("clima_cambio_localita.png"));
    }

    finestra->MSG().Messaggio(QStringLiteral("Esempio di avviso nel riquadro dei messaggi."), 48);
    finestra->MSG().Messaggio(QStringLiteral("Esempio di errore: il messaggio più recente sta in cima."), 16);
    Attendi(300);
    for (int scheda = 0; scheda < 6; ++scheda) {
        finestra->Ribbon().SelezionaScheda(scheda);
        Attendi(150);
        Salva(finestra, uscita, QStringLiteral("scheda_%1.png").arg(scheda));
    }
    // The "Stampe" tab with a document in "Modifica" (rulers around the
    // text), then the field picker over it.
    if (auto* stampe = qobject_cast<brx::report::frmStampePersonalizzate*>(
            finestra->Form(mPagine::StampePersonalizzate))) {
        // A catalogue that already has fields is left alone. The sample one has to keep the ids
        // COMUNE and PROVINCIA, which are merged into the text below, and an entry containing
        // "tecnico", which the picker searches for.
        if (programma.Contesto().DocCampiProgetto.GetNumChildren() == 0) {
            // Without the installed catalogue, a few fields so the picker shows its tree.
            programma.Contesto().DocCampiProgetto.LoadXml(QStringLiteral(
                "<Campi_Progetto><Sezione_Principale id=\"Generale\"><Sezione id=\"Progetto\">"
                "<Campo id=\"COMUNE\"><Obsoleto>False</Obsoleto><Descrizione>Comune in cui sorge l'edificio"
                "</Descrizione></Campo><Campo id=\"PROVINCIA\"><Obsoleto>False</Obsoleto><Descrizione>Provincia"
                "</Descrizione></Campo><Campo id=\"VECCHIO\"><Obsoleto>True</Obsoleto></Campo></Sezione>"
                "<Sezione id=\"Tecnico\"><Campo id=\"NOME_TECNICO\"><Obsoleto>False</Obsoleto>"
                "<Descrizione>Nome del tecnico</Descrizione></Campo></Sezione></Sezione_Principale>"
                "<Sezione_Principale id=\"Zona\"><Sezione id=\"Dati_Zona\"><Campo id=\"SUPERFICIE_UTILE\">"
                "<Obsoleto>False</Obsoleto><Descrizione>Superficie utile della zona</Descrizione></Campo>"
                "</Sezione></Sezione_Principale></Campi_Progetto>"));
        }
        // The capture makes its document itself: the model chooser would wait for a click.
        stampe->ApriSceltaModelli = nullptr;
        // Answers through the two reference parameters and returns true to accept, so it has to be
        // in place before command 701 runs.
        stampe->ScegliNuovoDocumento = [](QString& nome, QString& modello) {
            nome = QStringLiteral("Relazione di prova");
            modello = brx::report::Stampe::DocumentoVuoto;
            return true;
        };
        finestra->Ribbon().SelezionaScheda(5);
        Attendi(150);
        finestra->EseguiComando(701);
        brx::report::DocumentoTestoRicco& tc = stampe->TC_Origine();
        // Format calls come before the text they are meant for: the title is bold at 14, then bold
        // is turned off and the size set to 10 for the body.
        tc.SetSelectionBold(true);
        tc.SetSelectionFontSize(14);
        tc.SetSelectionText(QStringLiteral("Relazione tecnica\n"));
        tc.SetSelectionBold(false);
        tc.SetSelectionFontSize(10);
        tc.SetSelectionText(QStringLiteral("Edificio sito nel comune di "));
        brx::report::InserisciCampoUnione(tc, QStringLiteral("COMUNE"));
        tc.SetSelectionText(QStringLiteral("(provincia di "));
        brx::report::InserisciCampoUnione(tc, QStringLiteral("PROVINCIA"));
        tc.SetSelectionText(QStringLiteral(").\nIl tecnico incaricato: "));
        Attendi(200);
        Salva(finestra, uscita, QStringLiteral("stampe_righelli.png"));
        stampe->Schede()->setCurrentIndex(2);
        Attendi(150);
        finestra->EseguiComando(704);
        Attendi(200);
        if (auto* campi = finestra->findChild<brx::report::frmCampi*>(QStringLiteral("frmCampi"))) {
            // Centres the picker by subtracting half its size from the window's centre: with the
            // centre at (700, 450), a picker of 400 by 300 goes to (500, 300).
            campi->move(finestra->geometry().center() - QPoint(campi->width() / 2, campi->height() / 2));
            campi->Cerca(QStringLiteral("tecnico"));
            campi->Cerca(QStringLiteral("tecnico"));
            Attendi(300);
            // Grabs the whole primary screen, so the picker appears together with the window
            // beneath it. The path is printed only if the file was saved.
            const QPixmap schermo = QGuiApplication::primaryScreen()->grabWindow(0);
            if (schermo.save(uscita.filePath(QStringLiteral("stampe_campi.png"))))
                std::printf("%s\n", qPrintable(uscita.filePath(QStringLiteral("stampe_campi.png"))));
            campi->close();
        }
        finestra->ProgettoAperto().ProgettoModificato = false;
    }

    finestra->Ribbon().SelezionaScheda(1);
    finestra->EseguiComando(156);
    Attendi(150);
    Salva(finestra, uscita, QStringLiteral("pagina_opachi.png"));

    for (QMenu* menu : {finestra->Ribbon().MenuFile(), finestra->Ribbon().MenuHelp()}) {
        menu->popup(finestra->mapToGlobal(QPoint(10, 40)));
        Attendi(150);
        // The name depends on comparing pointers, and whatever is not the File menu goes to
        // menu_help.png. A third menu in the list would overwrite that picture unless it gets a
        // name of its own.
        Salva(menu, uscita, menu == finestra->Ribbon().MenuFile() ? QStringLiteral("menu_file.png")
                                                                   : QStringLiteral("menu_help.png"));
        menu->close();
    }

    finestra->EseguiComando(50015);
    Attendi(200);
    if (frmOpzioni* o = finestra->Opzioni()) {
        // Option pages are counted from 1, unlike the ribbon tabs above, so the files run from
        // opzioni_1.png to opzioni_5.png.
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
    // Cleared once more just before closing, because commands have run since the earlier reset.
    finestra->ProgettoAperto().ProgettoModificato = false;
    finestra->close();
    // Zero means that the run reached its end, not that each picture exists, since skipped
    // sections do not change the exit code.
    return 0;
}
