// The message pane, the task dialog and its markup, the input box, the
// change-history notice, the splash and the placeholder page.

#include "aiuti_shell.h"

#include "xml/xml_node.h"
#include "shell/cronologia_modifiche.h"
#include "shell/markup_dialogo.h"
#include "shell/ui/frm_about.h"
#include "shell/ui/frm_contatti.h"
#include "shell/ui/frm_input_box.h"
#include "shell/ui/frm_msg.h"
#include "shell/ui/frm_norma_nd.h"
#include "shell/ui/frm_task_dialog.h"
#include "input/ui/verificatore_campi.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Adds nothing to the base fixture. Its name becomes the suite name of the tests below that need a
// started shell, since TEST_F takes the suite from the class.
class FinestraMessaggi : public shell_test::AmbienteShell
{
};
} // namespace

TEST(frmMSG, NewestFirstWithIconsAndBeepsOnErrors)
{
    // Qt needs a QApplication before a widget is constructed, and a plain TEST has no fixture to
    // start one, so this comes before the pane.
    shell_test::Applicazione();
    frmMSG pane;
    struct Caso {
        qint16 tipo;
        int icona;
        bool segnale;
    };
    // Types 16 and 32 raise a signal, 48 and 64 do not. Type 32 shares icon 2 with 64 but still
    // beeps, so icon and beep cannot be derived from one another.
    const Caso casi[] = {{16, 0, true}, {48, 1, false}, {64, 2, false}, {32, 2, true}};
    int segnali = 0;
    int n = 0;
    for (const Caso& c : casi) {
        pane.Messaggio(QStringLiteral("messaggio %1").arg(++n), c.tipo);
        // The pane's counter is cumulative, so the expected value is a running total: 1, 1, 1, 2
        // over the four cases.
        segnali += c.segnale ? 1 : 0;
        EXPECT_EQ(pane.TestoRiga(0), QStringLiteral("messaggio %1").arg(n)) << c.tipo;
        EXPECT_EQ(pane.IconaRiga(0), c.icona) << c.tipo;
        EXPECT_EQ(pane.NumeroSegnali(), segnali) << c.tipo;
    }
    EXPECT_EQ(pane.NumeroRighe(), 4);
    // Each message goes in at row 0 and pushes the others down, so after four of them the first
    // one stands at index 3.
    EXPECT_EQ(pane.TestoRiga(3), QStringLiteral("messaggio 1"));
    pane.ClearReportlist();
    EXPECT_EQ(pane.NumeroRighe(), 0);
    ASSERT_NE(pane.MenuContestuale(), nullptr);
    EXPECT_EQ(pane.MenuContestuale()->actions().at(0)->text(), QStringLiteral("Elimina messaggi"));
}

TEST_F(FinestraMessaggi, PaneTakesOverTheMessagesOfTheStart)
{
    // Messages posted before the pane existed are handed to it in order.
    {
        // A context of its own, with its own settings file, lives in this inner block and is gone
        // before Avvia starts the real shell below.
        ContestoApplicazione c(Casa(QStringLiteral("altro.ini")));
        c.Messaggi().Messaggio(QStringLiteral("primo"), TipoMessaggio::Errore);
        c.Messaggi().Messaggio(QStringLiteral("secondo"), TipoMessaggio::Informazione);
        frmMSG pane;
        // Setting the sink delivers the two waiting messages. They arrive as "primo" then
        // "secondo", and because the pane puts the newest on top, "secondo" ends at row 0.
        c.ImpostaSinkMessaggi(&pane);
        ASSERT_EQ(pane.NumeroRighe(), 2);
        EXPECT_EQ(pane.TestoRiga(0), QStringLiteral("secondo"));
        EXPECT_EQ(pane.TestoRiga(1), QStringLiteral("primo"));
        // The pane is declared after the context and so is destroyed first. Detaching it here
        // keeps the context from holding a pointer to a dead pane.
        c.ImpostaSinkMessaggi(nullptr);
    }
    frmMain& f = Avvia();
    C().Messaggi().Messaggio(QStringLiteral("dopo l'avvio"), TipoMessaggio::Avviso);
    EXPECT_EQ(f.MSG().TestoRiga(0), QStringLiteral("dopo l'avvio"));
    // "Elimina messaggi" of the pane's menu runs command 401.
    f.MSG().MenuContestuale()->actions().at(0)->trigger();
    EXPECT_EQ(f.MSG().NumeroRighe(), 0);
}

// A refused field's message leaves the pane once the user mends the field;
// other rows stay, and so do the messages of fields still refused.
TEST_F(FinestraMessaggi, MessageOfARefusedFieldGoesWhenTheFieldIsMended)
{
    ContestoApplicazione c(Casa(QStringLiteral("campi.ini")));
    frmMSG pane;
    c.ImpostaSinkMessaggi(&pane);
    QWidget pagina;
    VerificatoreCampi verificatore(c, &pagina);
    auto* layout = new QVBoxLayout(&pagina);
    auto* codice = new QLineEdit(&pagina);
    auto* altezza = new QLineEdit(&pagina);
    // This field gets no rule. It is there so that Tab out of the height field has somewhere to
    // go: Qt's default tab order follows creation order, codice, altezza, note.
    auto* note = new QLineEdit(&pagina);
    for (QLineEdit* e : {codice, altezza, note})
        layout->addWidget(e);
    // Rules are lambdas evaluated on the current text. An empty code gives standard outcome 1, the
    // same number passed to TestoConDidascalia below to build the expected message.
    verificatore.Regola(codice, [codice] {
        return codice->text().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    verificatore.Didascalia(codice, QStringLiteral("Codice"));
    verificatore.Regola(altezza, [altezza] {
        // toInt gives 0 for empty or non-numeric text, so such input passes this rule. Of the
        // values typed below, 6 and 7 exceed 4 and are refused, while 3 is accepted.
        return altezza->text().toInt() > 4 ? EsitoCampo::Proprio(QStringLiteral("Altezza oltre 4 m."))
                                          : EsitoCampo::Ok();
    });
    pagina.show();
    // Focus changes are delivered to widgets of the active window, and the steps below depend on
    // fields gaining and losing focus. The assertion stops the test here if the window cannot
    // become active.
    QApplication::setActiveWindow(&pagina);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pagina));

    // Edits a field as a user would: focus, select the old text, delete it, type the new one, then
    // leave with Tab. The final processEvents lets queued events run before the rows are read.
    const auto scrivi = [](QLineEdit* campo, const QString& testo) {
        campo->setFocus(Qt::MouseFocusReason);
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        if (!testo.isEmpty())
            QTest::keyClicks(campo, testo);
        QTest::keyClick(campo, Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    // Reads the whole pane from the top, so one comparison checks the texts, their order and that
    // no extra row is present.
    const auto righe = [&pane] {
        QStringList t;
        for (int i = 0; i < pane.NumeroRighe(); ++i)
            t << pane.TestoRiga(i);
        return t;
    };
    const QString erroreCodice = VerificatoreCampi::TestoConDidascalia(QStringLiteral("Codice"), 1);
    const QString erroreAltezza = QStringLiteral("Altezza oltre 4 m.");

    // Posted directly and tied to no field, so it has to survive each step below as the oldest
    // row.
    pane.Messaggio(QStringLiteral("altro"), TipoMessaggio::Avviso);
    struct Passo {
        QLineEdit* campo;
        QString testo;
        bool rifiutato;
        QStringList attese; // the rows, newest first
    };
    // The steps build on each other and cannot be reordered. In the fifth, the code's message is
    // taken out from between two other rows, which shows that removal goes by field and not by
    // taking the top row.
    const Passo passi[] = {
        {codice, QStringLiteral("x"), false, {QStringLiteral("altro")}},
        {codice, QString(), true, {erroreCodice, QStringLiteral("altro")}},
        {altezza, QStringLiteral("6"), true, {erroreAltezza, erroreCodice, QStringLiteral("altro")}},
        // Refused again: its row stands once, the newest.
        {altezza, QStringLiteral("7"), true, {erroreAltezza, erroreCodice, QStringLiteral("altro")}},
        {codice, QStringLiteral("PT01"), false, {erroreAltezza, QStringLiteral("altro")}},
        // Mended: its message goes.
        {altezza, QStringLiteral("3"), false, {QStringLiteral("altro")}},
    };
    int n = 0;
    for (const Passo& p : passi) {
        scrivi(p.campo, p.testo);
        EXPECT_EQ(righe(), p.attese) << "passo " << n;
        // The refused state is read from the widget, apart from the pane, so a row and the mark on
        // its field cannot drift apart unnoticed.
        EXPECT_EQ(VerificatoreCampi::NonValido(p.campo), p.rifiutato)
            << "passo " << n;
        ++n;
    }

    // "Elimina messaggi" empties the pane; mending the field later never takes
    // a newer row in its place.
    scrivi(codice, QString());
    // The refused row must really be there first, otherwise clearing the pane would prove nothing
    // about the later mending.
    ASSERT_EQ(pane.TestoRiga(0), erroreCodice);
    pane.ClearReportlist();
    pane.Messaggio(QStringLiteral("nuovo"), TipoMessaggio::Errore);
    scrivi(codice, QStringLiteral("PT02"));
    EXPECT_EQ(righe(), QStringList{QStringLiteral("nuovo")});
    c.ImpostaSinkMessaggi(nullptr);
}

TEST_F(FinestraMessaggi, QuestionsOfTheCoreGoThroughTheTaskDialog)
{
    Avvia();
    // Scripts the answer for the next dialog. The request itself is recorded in Domande, so its
    // title, buttons and icon can be checked without showing a window.
    Risposte = {1957};
    EXPECT_EQ(ModuloC::MostraMessaggio(C(), QStringLiteral("Eliminare?"), 1957, true, 1), 1957);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_EQ(Domande[0].titolo, QStringLiteral("BRX 4700"));
    ASSERT_EQ(Domande[0].pulsanti.size(), 2);
    // The OK button carries the id passed by the caller, 1957, while Annulla has the fixed id 13
    // here. The later call passes false and gets one button.
    EXPECT_EQ(Domande[0].pulsanti[0], (QPair<qint16, QString>(1957, QStringLiteral("OK"))));
    EXPECT_EQ(Domande[0].pulsanti[1], (QPair<qint16, QString>(13, QStringLiteral("Annulla"))));
    EXPECT_EQ(Domande[0].icona, 1);
    // The answer is also kept by the main window, not just returned to the caller.
    EXPECT_EQ(F().RispostaTaskDialog(), 1957);

    Risposte = {DialogoAttivita::IdChiuso};
    EXPECT_NE(ModuloB::MostraDialogoConferma(C(), QStringLiteral("Solo OK"), 14, false, 1), 14);
    // The two entry points differ in their title by one space, "BRX 4700" above and "BRX4700"
    // here, and both spellings are pinned.
    EXPECT_EQ(Domande[1].titolo, QStringLiteral("BRX4700"));
    EXPECT_EQ(Domande[1].pulsanti.size(), 1);
}

TEST(TaskDialog, RealDialogReturnsThePressedButton)
{
    shell_test::Applicazione();
    DialogoAttivita td;
    RichiestaDialogo r;
    r.titolo = QStringLiteral("BRX 4700");
    r.testo = QStringLiteral("Prosegui?");
    r.markup = ModuloC::MarkupDialogo(r.testo);
    r.idOk = 14;
    r.conAnnulla = true;
    // MostraDialogo does not return until the dialog is answered, so the click is queued
    // beforehand and runs inside the dialog's event loop. It depends on the object name "TD" and
    // on buttons named "pulsante" plus their id.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("TD") && w->isVisible())
                if (auto* p = w->findChild<QPushButton*>(QStringLiteral("pulsante14")))
                    p->click();
    });
    EXPECT_EQ(td.MostraDialogo(r), 14);
    // Closed without a button: anything but the OK id.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("TD") && w->isVisible())
                w->close();
    });
    // The same dialog object and request are used again, so the 14 of the first run must not
    // linger as the result when the window is closed.
    EXPECT_EQ(td.MostraDialogo(r), DialogoAttivita::IdChiuso);
}

TEST(MarkupDialogo, KnownTagsBecomeFormattingTextIsEscaped)
{
    struct Caso {
        const char* markup;
        const char* html;
    };
    // Entities are decoded when the markup is read and escaped again in the HTML, in text and link
    // addresses alike. Of the three links just the plain https one becomes an anchor; the other
    // two keep their words and lose the link.
    const Caso casi[] = {
        {"uno<LineBreak/>due", "uno<br>due"},
        {"<Bold>Casa &amp; bottega</Bold>", "<b>Casa &amp; bottega</b>"},
        {"<Run FontWeight='Bold'>x</Run><Run BaselineAlignment='Bottom'>2</Run>", "<b>x</b><sub>2</sub>"},
        {"<TextBlock TextAlignment='Center'>t</TextBlock>", "<div align=\"center\">t</div>"},
        {"a &lt;script&gt;alert(1)&lt;/script&gt;", "a &lt;script&gt;alert(1)&lt;/script&gt;"},
        {"<Hyperlink NavigateUri='javascript:alert(1)'>x</Hyperlink>", "x"},
        {"<Hyperlink NavigateUri='https://a.example/?a=1&amp;b=2'>x</Hyperlink>",
         "<a href=\"https://a.example/?a=1&amp;b=2\">x</a>"},
        {"<Hyperlink NavigateUri='https://a.example/\"onmouseover=x'>x</Hyperlink>", "x"},
        // Not markup: its words, tags dropped, escaped.
        {"<Bold>aperto <img src=x onerror=y>", "aperto "},
        {"1 < 2 <LineBreak/> fine", "1 &lt; 2 <br> fine"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(mMarkup::MarkupInHtml(QString::fromUtf8(c.markup)), QString::fromUtf8(c.html)) << c.markup;
    // A zone name the core escaped is shown as typed, escaped once.
    const QString html = mMarkup::MarkupInHtml(ModuloC::MarkupDialogo(QStringLiteral("<Bold>A&lt;B</Bold>")));
    // Checked with contains, so whatever MarkupDialogo puts around the text does not matter. A
    // double escape would show here as "&amp;lt;".
    EXPECT_TRUE(html.contains(QStringLiteral("<b>A&lt;B</b>"))) << html.toStdString();
}

TEST(frmInputBox, SetUpAndButtons)
{
    shell_test::Applicazione();
    frmInputBox box;
    box.Title = QStringLiteral("Rinomina zona");
    box.Prompt = QStringLiteral("Nuovo nome della zona");
    box.Default = QStringLiteral("Nuova zona");
    box.txtInput->setMaxLength(64);
    // Prepara carries the public fields over to the widgets. Changing a field afterwards has no
    // effect on them until it is called again, as with PasswordProtect below.
    box.Prepara();
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Rinomina zona"));
    EXPECT_EQ(box.txtInput->text(), QStringLiteral("Nuova zona"));
    // The proposed text comes up selected, so the first key typed replaces it.
    EXPECT_EQ(box.txtInput->selectedText(), QStringLiteral("Nuova zona"));
    EXPECT_EQ(box.txtInput->echoMode(), QLineEdit::Normal);
    box.PasswordProtect = true;
    box.Prepara();
    EXPECT_EQ(box.txtInput->echoMode(), QLineEdit::Password);
    box.PasswordProtect = false;

    // OK keeps the text readable; Esc and Annulla give 2.
    QTimer::singleShot(0, [&box] {
        box.txtInput->setText(QStringLiteral("Soggiorno"));
        // Picks OK by position: it has to be the first push button among the dialog's children.
        box.findChildren<QPushButton*>().at(0)->click();
    });
    box.Display();
    EXPECT_EQ(box.ButtonClicked(), frmInputBox::PulsanteOK);
    EXPECT_EQ(box.Testo(), QStringLiteral("Soggiorno"));
    QTimer::singleShot(0, [&box] {
        // The key event is sent straight to the dialog, so the result does not depend on which
        // child has the focus.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &esc);
    });
    box.Display();
    EXPECT_EQ(box.ButtonClicked(), frmInputBox::PulsanteAnnulla);
}

TEST(Cronologia, ReleasesWithVersionAndTheirChanges)
{
    const XmlNode radice = XmlNode::NuovoDocumento();
    ASSERT_TRUE(radice.LoadXml(QStringLiteral(
        "<tracker>"
        "<Release Versione='1.35' Data='10/03/2011'><Issue Type='1' Description='Corretto A &amp; B'/>"
        "<Issue Description='Nuovo &lt;report&gt;'/></Release>"
        "<Release Versione='' Data='x'><Issue Description='mai'/></Release>"
        "<Altro Versione='1.34' Data='01/01/2011'><Nota Description='vecchia'/><Issue Description='seconda'/></Altro>"
        "</tracker>")));
    // A release with an empty version is dropped together with its changes. The element name of a
    // release does not matter ("Altro" is taken), but that of a change does ("Nota" is skipped).
    // Entries are markup, so "&amp;" and "&lt;" stay escaped.
    const QStringList voci = mCronologia::VociCronologia(radice);
    EXPECT_EQ(voci, (QStringList{QStringLiteral("<Bold>Versione 1.35 del 10/03/2011</Bold>"),
                                 QStringLiteral("Corretto A &amp; B"), QStringLiteral("Nuovo &lt;report&gt;"),
                                 QStringLiteral("<Bold>Versione 1.34 del 01/01/2011</Bold>"),
                                 QStringLiteral("seconda")}));
    EXPECT_TRUE(mCronologia::VociCronologiaDaFile(QStringLiteral("/non/esiste.xml")).isEmpty());

    shell_test::Applicazione();
    frmTaskDialog notizia(QStringLiteral("1.35 PRO"));
    EXPECT_EQ(notizia.windowTitle(), QStringLiteral("BRX4700 1.35 PRO"));
    // A heading with its two changes is enough to show, giving three rows. A single entry, as in
    // the next window, makes Prepara return false.
    EXPECT_TRUE(notizia.Prepara(voci.mid(0, 3)));
    EXPECT_EQ(notizia.NumeroRighe(), 3);
    frmTaskDialog vuota(QStringLiteral("1.35 PRO"));
    EXPECT_FALSE(vuota.Prepara({QStringLiteral("sola")}));
    vuota.daHelp = true;
    EXPECT_FALSE(vuota.MostraPannelloAggiornamenti(QStringLiteral("/non/esiste.xml")));
}

TEST(Finestre, SplashPlaceholderAndContacts)
{
    shell_test::Applicazione();
    frmAbout splash(QStringLiteral("1.35 PRO"), QStringLiteral(BRX_DATA_DIR "/Immagini"));
    EXPECT_EQ(splash.Testo(), QStringLiteral("BRX4700 1.35 PRO"));
    EXPECT_EQ(splash.width(), 360);
    // At 96 dpi a pixel is 15 twips, so 2985 / 15 = 199.
    EXPECT_EQ(splash.height(), 199); // 2985 twips: the bottom of the text
    EXPECT_EQ(splash.findChildren<QPushButton*>().size(), 0);
    EXPECT_TRUE(splash.Avanzamento().isEmpty());
    splash.show();
    // A long progress text, to show that it neither replaces the version line nor makes the window
    // taller.
    splash.MostraAvanzamento(QStringLiteral("Caricamento dell'archivio dei materiali dell'utente..."));
    EXPECT_EQ(splash.Avanzamento(), QStringLiteral("Caricamento dell'archivio dei materiali dell'utente..."));
    EXPECT_EQ(splash.Testo(), QStringLiteral("BRX4700 1.35 PRO")); // the version stays
    EXPECT_EQ(splash.height(), 199);
    splash.close();

    frmNormaND norma;
    EXPECT_EQ(norma.Testo(), QStringLiteral("Questa funzionalità verrà\nimplementata quando saranno disponibili\nle "
                                            "pertinenti norme tecniche."));

    frmContatti contatti(QStringLiteral(BRX_DATA_DIR "/Immagini"));
    EXPECT_EQ(contatti.windowTitle(), QStringLiteral("Contatti"));
    const QString testo = contatti.Browser()->toPlainText();
    EXPECT_TRUE(testo.contains(QStringLiteral("sono disponibili i seguenti canali:")));
    EXPECT_TRUE(testo.contains(QStringLiteral("Lo staff di Brenso")));
}
