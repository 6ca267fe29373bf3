// The text-block library and its editor through their windows: blocks made,
// duplicated, modified and deleted, the file written as the list shows it,
// the name checks, insertion at a target's caret, and a blocks file that
// cannot be read is never written over.

#include "app/contesto_applicazione.h"
#include "reports/blocchi_testo.h"
#include "reports/comandi_stampe.h"
#include "reports/pagina_a4.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/richdoc/righello_testo.h"
#include "reports/ui/stampe/frm_blocchi_editor.h"
#include "reports/ui/stampe/frm_blocchi_gestione.h"

#include "supporto_report.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace brx::report;

namespace {

// Records every question and answers with a chosen id.
class DialoghiRegistrati : public InterfacciaDialoghi
{
public:
    // The id handed back to each question: the delete test leaves 100 to go ahead and sets 13 to
    // refuse.
    qint16 risposta = 100;
    // Grows with each question in the order asked. A test that counts the questions of one step
    // has to clear it first.
    QStringList testi;
    qint16 MostraDialogo(const RichiestaDialogo& r) override
    {
        testi << r.testo;
        return risposta;
    }
};

// GoogleTest builds a new fixture for each test, so each one starts with its own empty folder and
// no blocks file. Nothing is carried from one test to the next.
class BlocchiTesto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs the application object before the first widget is made, and each test here
        // opens windows.
        report_test::Applicazione();
        ASSERT_TRUE(cartella_.isValid());
        contesto_ = std::make_unique<ContestoApplicazione>(cartella_.filePath(QStringLiteral("impostazioni.ini")));
        // The path of the blocks file depends on this folder. Pointing it into the temporary one
        // keeps the tests away from a user's real blocks.
        contesto_->CartellaTabelleUtente = cartella_.filePath(QStringLiteral("Tabelle"));
        // The context holds the address of the fixture's own member, so a test can change
        // `risposta` midway and the next question already gets the new answer.
        contesto_->Dialoghi = &dialoghi_;
    }
    QString File() const { return mBlocchiTesto::PercorsoFile(*contesto_); }
    // The names in the order the window shows them, to be compared with IdNelFile, which gives the
    // order in the file. The two differ on purpose.
    QStringList Lista(const frmBlocchiGestione& g) const
    {
        QStringList l;
        for (int i = 0; i < g.Lista()->count(); ++i)
            l << g.Lista()->item(i)->text();
        return l;
    }
    // The editor's steps of one use: the name typed, the text written, OK.
    void Editor(frmBlocchiGestione& g, const QString& nome, const std::function<void(DocumentoTestoRicco&)>& scrivi,
                bool* confermato = nullptr)
    {
        // This only installs the steps; they run when Nuovo, DuplicaBlocco or ModificaBlocco opens
        // the editor. The hook stays in place until the next call replaces it. The lambda copies
        // the name and the function but only the pointer `confermato`, so the variable behind it
        // must live until the editor has run.
        g.EseguiEditor = [=](frmBlocchiEditor& e) {
            e.NomeBlocco()->setText(nome);
            if (scrivi)
                scrivi(e.TC());
            // False when the name is refused and also when the file could not be written, so a
            // caller that wants to know which must look at the messages too.
            const bool ok = e.Conferma();
            if (confermato)
                *confermato = ok;
        };
    }
    XmlNode Letto() const
    {
        // Read from disk again at each call, so the checks see what was really saved and not what
        // the window remembers. EXPECT and not ASSERT, because ASSERT can only be used in
        // functions that return nothing.
        XmlNode d = XmlNode::NuovoDocumento();
        EXPECT_TRUE(d.LoadXmlFile(File()));
        return d;
    }
    QStringList IdNelFile() const
    {
        QStringList l;
        const XmlNode d = Letto();
        // The document node stands for the root element, so its children are the blocks
        // themselves, taken in file order.
        for (XmlNode b = d.FirstChild(); b; b = b.NextSibling())
            l << b.GetAttrValue(QStringLiteral("id"));
        return l;
    }

    // Declared first and so destroyed last: the folder is removed only after the context that uses
    // its paths is gone.
    QTemporaryDir cartella_;
    std::unique_ptr<ContestoApplicazione> contesto_;
    DialoghiRegistrati dialoghi_;
};

} // namespace

// One window goes through the whole life of its blocks, and each stage starts from the list and
// file the one before it left. Moving a stage changes the expected names and orders of those after
// it.
TEST_F(BlocchiTesto, FileRoundTripConDuplicatoInCoda)
{
    frmBlocchiGestione g(*contesto_);
    g.Prepara(false, nullptr);
    // First use: no file, an empty list, the four block buttons disabled.
    EXPECT_TRUE(Lista(g).isEmpty());
    for (const char* b : {"btnModifica", "btnElimina", "btnDuplica", "btnInserisci"})
        EXPECT_FALSE(g.Pulsante(QString::fromLatin1(b))->isEnabled()) << b;
    EXPECT_TRUE(g.Pulsante(QStringLiteral("btnNuovo"))->isEnabled());
    // The window is never shown in this test, so isVisible would be false for every widget in it.
    // isHidden tells which ones were hidden on their own account.
    EXPECT_FALSE(g.Pulsante(QStringLiteral("btnChiudi"))->isHidden());
    EXPECT_TRUE(g.Pulsante(QStringLiteral("btnInserisci"))->parentWidget()->isHidden());

    // Two blocks, the second with a merge field; names trimmed.
    Editor(g, QStringLiteral("Zeta"), [](DocumentoTestoRicco& d) {
        d.SetSelectionBold(true);
        d.SetSelectionText(QStringLiteral("Premessa della relazione."));
    });
    g.Nuovo();
    ASSERT_TRUE(QFile::exists(File()));
    EXPECT_EQ(Letto().GetTag(), QStringLiteral("Blocchi"));
    Editor(g, QStringLiteral("  alfa "), [](DocumentoTestoRicco& d) {
        d.SetSelectionText(QStringLiteral("Edificio sito in "));
        InserisciCampoUnione(d, QStringLiteral("Comune"));
    });
    g.Nuovo();
    // The list sorts without regard to case: by character code "Zeta" (Z is 90) would come before
    // "alfa" (a is 97). The block just made becomes the selected one.
    EXPECT_EQ(Lista(g), (QStringList{"alfa", "Zeta"}));
    EXPECT_EQ(g.NomeSelezionato(), QStringLiteral("alfa"));

    // Duplicate of "alfa" as "Beta": appended last in the file, in its
    // place by name in the list, with the same text.
    Editor(g, QStringLiteral("Beta"), nullptr);
    // The editor step above writes no text, so whatever "Beta" holds was put there by the
    // duplication.
    g.DuplicaBlocco(QStringLiteral("alfa"));
    EXPECT_EQ(Lista(g), (QStringList{"alfa", "Beta", "Zeta"}));
    // The file keeps the order in which the blocks were made, whatever the list shows.
    EXPECT_EQ(IdNelFile(), (QStringList{"Zeta", "alfa", "Beta"}));

    // What the file holds: date, packed text; read back, the field is a field.
    const XmlNode letto = Letto();
    for (XmlNode b = letto.FirstChild(); b; b = b.NextSibling()) {
        EXPECT_EQ(b.NumAttributes(), 1);
        EXPECT_FALSE(b.GetChildContent(QStringLiteral("Data_Elaborazione")).isEmpty());
        // The order of the two children is part of the format checked here: the date first, the
        // text second.
        EXPECT_EQ(b.GetChild(0).GetTag(), QStringLiteral("Data_Elaborazione"));
        EXPECT_EQ(b.GetChild(1).GetTag(), QStringLiteral("Testo"));
        // The word was typed into "alfa" and copied into "Beta", so not finding it shows that the
        // text is stored packed and not in clear.
        EXPECT_FALSE(b.GetChildContent(QStringLiteral("Testo")).contains(QStringLiteral("Edificio")));
    }
    // Changing the current row is enough to load that block in the preview; row 1 is "Beta" in the
    // sorted list.
    g.Lista()->setCurrentRow(1);
    EXPECT_EQ(g.NomeSelezionato(), QStringLiteral("Beta"));
    // The field appears in the text with its name in capitals and a blank after it, while its
    // data, checked below, keeps "Comune" as it was given.
    EXPECT_EQ(g.Anteprima().Text(), QStringLiteral("Edificio sito in \u00abCOMUNE\u00bb "));
    // Mode 2 is the one the insertion test sets to make its target read-only: the preview can be
    // read but not typed into.
    EXPECT_EQ(g.Anteprima().EditMode(), 2);
    // Starting from 0 gives the first field, and 0 as the result means there is none.
    const int campo = g.Anteprima().NextField(0);
    ASSERT_NE(campo, 0);
    // FieldData speaks of the current field, so the field has to be made current before its data
    // is read.
    g.Anteprima().SetCurrentFieldId(campo);
    EXPECT_EQ(g.Anteprima().FieldData(), QStringLiteral("MERGEFIELD\tComune"));
    g.Lista()->setCurrentRow(2);
    EXPECT_EQ(g.Anteprima().Text(), QStringLiteral("Premessa della relazione."));

    // Modify "Zeta" under its own name: same place, same date, new text.
    const QString data = Letto().GetChild(0).GetChildContent(QStringLiteral("Data_Elaborazione"));
    Editor(g, QStringLiteral("Zeta"), [](DocumentoTestoRicco& d) {
        EXPECT_EQ(d.Text(), QStringLiteral("Premessa della relazione."));
        // -1 puts the caret at the end of the text, so the words below are added after the old
        // ones instead of replacing them.
        d.SetSelectionStart(-1);
        d.SetSelectionText(QStringLiteral(" Aggiunta."));
    });
    g.ModificaBlocco(QStringLiteral("Zeta"));
    EXPECT_EQ(g.NomeSelezionato(), QStringLiteral("Zeta"));
    EXPECT_EQ(IdNelFile(), (QStringList{"Zeta", "alfa", "Beta"}));
    EXPECT_EQ(Letto().GetChild(0).GetChildContent(QStringLiteral("Data_Elaborazione")), data);
    EXPECT_EQ(g.Anteprima().Text(), QStringLiteral("Premessa della relazione. Aggiunta."));

    // Delete: "Annulla" keeps it, OK removes it from list and file.
    dialoghi_.risposta = 13;
    g.EliminaBlocco(QStringLiteral("alfa"));
    EXPECT_EQ(IdNelFile().size(), 3);
    EXPECT_EQ(dialoghi_.testi.last(), QStringLiteral("Il blocco verrà eliminato definitivamente! Continuare?"));
    dialoghi_.risposta = 100;
    g.EliminaBlocco(QStringLiteral("alfa"));
    EXPECT_EQ(IdNelFile(), (QStringList{"Zeta", "Beta"}));
    EXPECT_EQ(Lista(g), (QStringList{"Beta", "Zeta"}));
    // With the selected block gone the selection moves to one that remains, so the preview and the
    // buttons still have a block to work on.
    EXPECT_EQ(g.NomeSelezionato(), QStringLiteral("Beta"));
    g.EliminaBlocco(QStringLiteral("Beta"));
    g.EliminaBlocco(QStringLiteral("Zeta"));
    EXPECT_TRUE(Lista(g).isEmpty());
    EXPECT_EQ(Letto().GetTag(), QStringLiteral("Blocchi"));
    // Deleting the last block leaves a file with an empty root, not a missing file.
    EXPECT_EQ(Letto().GetNumChildren(), 0);
    EXPECT_FALSE(g.Pulsante(QStringLiteral("btnModifica"))->isEnabled());
    EXPECT_TRUE(g.Anteprima().Text().isEmpty());
}

TEST_F(BlocchiTesto, NomiDelBloccoVerificati)
{
    frmBlocchiGestione g(*contesto_);
    g.Prepara(false, nullptr);
    for (const char* nome : {"Zeta", "alfa"}) {
        Editor(g, QString::fromUtf8(nome), [](DocumentoTestoRicco& d) { d.SetSelectionText(QStringLiteral("x")); });
        g.Nuovo();
    }
    ASSERT_EQ(Lista(g).size(), 2);

    // `azione` is the editor's mode: 0 new, 1 modify, 2 duplicate, as the titles checked below
    // show. `precedente` is the block the editor was opened on, and a null `messaggio` means the
    // name must be accepted.
    struct Caso { int azione; const char* precedente; const char* nome; const char* messaggio; };
    // The mode decides whether a block's own name is free: "Zeta" opened on "Zeta" passes in mode
    // 1, since it is the same block, but is refused in mode 2, since the copy would clash with it.
    // Blanks are cut before comparing, so " Zeta  " in mode 1 passes as well and " Zeta " in mode
    // 0 is refused.
    const Caso casi[] = {
        {0, "", "", "Dato obbligatorio"},
        {0, "", "   ", "Dato obbligatorio"},
        {0, "", " Zeta ", "Esiste già un blocco con questo nome!"},
        {2, "Zeta", "", "Dato obbligatorio"},
        {2, "Zeta", "Zeta", "Esiste già un blocco con questo nome!"},
        {0, "", "zeta", nullptr},            // names compare as written
        {1, "Zeta", "Zeta", nullptr},
        {1, "Zeta", " Zeta  ", nullptr},
        {1, "Zeta", "alfa", "Esiste già un blocco con questo nome!"},
        {0, "", "Al*", nullptr},             // no patterns in names
    };
    for (const Caso& c : casi) {
        frmBlocchiEditor e(*contesto_);
        e.SetupForm(c.azione, QString::fromUtf8(c.precedente));
        dialoghi_.testi.clear();
        const bool valido = e.VerificaNomeBlocco(QString::fromUtf8(c.nome));
        EXPECT_EQ(valido, c.messaggio == nullptr) << c.nome;
        if (c.messaggio) {
            // Exactly one question: a refused name must not be reported twice.
            ASSERT_EQ(dialoghi_.testi.size(), 1) << c.nome;
            EXPECT_EQ(dialoghi_.testi.first(), QString::fromUtf8(c.messaggio));
        }
    }

    // Titles by mode; a refused OK stores nothing and leaves the window open.
    frmBlocchiEditor e(*contesto_);
    e.SetupForm(1, QStringLiteral("Zeta"));
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Modifica blocco"));
    EXPECT_EQ(e.NomeBlocco()->text(), QStringLiteral("Zeta"));
    e.SetupForm(2, QStringLiteral("Zeta"));
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Duplica blocco"));
    e.SetupForm(0, QString());
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Inserisci nuovo blocco"));
    // The window has to be on screen, or the isVisible check after the refused OK would say
    // nothing and the focus steps below would have no effect.
    e.show();
    e.NomeBlocco()->setText(QStringLiteral("alfa"));
    EXPECT_FALSE(e.Conferma());
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(IdNelFile(), (QStringList{"Zeta", "alfa"}));

    // Leaving the name box with Tab checks it and keeps the focus there.
    dialoghi_.testi.clear();
    e.NomeBlocco()->setText(QString());
    // Qt gives the keyboard focus only to widgets of the active window. Without this the name box
    // would never gain the focus, and so never lose it.
    QApplication::setActiveWindow(&e);
    e.NomeBlocco()->setFocus(Qt::OtherFocusReason);
    // Stands for pressing Tab. The check runs as the name box loses the focus and gives it back at
    // once, so the results are read without running the event loop.
    e.Editor()->Vista(Parte::Principale)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dialoghi_.testi, QStringList{QStringLiteral("Dato obbligatorio")});
    EXPECT_TRUE(e.NomeBlocco()->hasFocus());
    // Towards "Annulla" nothing is checked.
    dialoghi_.testi.clear();
    // The name is still empty here, so the silence comes from where the focus goes and not from a
    // good name.
    e.findChild<QPushButton*>(QStringLiteral("btnAnnulla"))->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(dialoghi_.testi.isEmpty());

    // The editor has its two rulers on its own text.
    ASSERT_NE(e.Righelli(), nullptr);
    EXPECT_EQ(e.Righelli()->Orizzontale()->Editor(), e.Editor());
    EXPECT_EQ(e.TC().PageWidth(), 11907);
}

TEST_F(BlocchiTesto, InserimentoAlCursoreDelDocumento)
{
    frmBlocchiGestione g(*contesto_);
    g.Prepara(false, nullptr);
    Editor(g, QStringLiteral("Intestazione"), [](DocumentoTestoRicco& d) {
        d.SetSelectionText(QStringLiteral("Il tecnico "));
        InserisciCampoUnione(d, QStringLiteral("NOME_TECNICO"));
    });
    g.Nuovo();

    DocumentoTestoRicco destinazione;
    float a = 0, b = 0, c = 0, e = 0;
    ModuloB::ImpostaPaginaA4(destinazione, a, b, c, e, true);
    destinazione.SetSelectionText(QStringLiteral("Inizio. Fine."));
    EditorTestoRicco editor(destinazione);
    // "Inizio." is 7 characters and the blank makes 8, so the caret stands just before "Fine.".
    destinazione.SetSelectionStart(8);

    frmBlocchiGestione ins(*contesto_);
    // A second window in insertion mode, the reverse of the one above: the editing buttons are
    // hidden and the insert one is offered. It gets its block from the file the first window
    // saved.
    ins.Prepara(true, &editor);
    EXPECT_TRUE(ins.Pulsante(QStringLiteral("btnNuovo"))->parentWidget()->isHidden());
    EXPECT_TRUE(ins.Pulsante(QStringLiteral("btnChiudi"))->isHidden());
    ASSERT_EQ(ins.NomeSelezionato(), QStringLiteral("Intestazione"));
    ins.show();
    // A real click, so the button's connection is tested too; a successful insertion closes the
    // window by itself.
    QTest::mouseClick(ins.Pulsante(QStringLiteral("btnInserisci")), Qt::LeftButton);
    EXPECT_FALSE(ins.isVisible());
    EXPECT_TRUE(destinazione.Text().startsWith(QStringLiteral("Inizio. Il tecnico \u00abNOME_TECNICO\u00bb ")))
        << destinazione.Text().toStdString();
    EXPECT_TRUE(destinazione.Text().endsWith(QStringLiteral("Fine.")));
    const int campo = destinazione.NextField(0);
    ASSERT_NE(campo, 0);
    destinazione.SetCurrentFieldId(campo);
    EXPECT_EQ(destinazione.FieldData(), QStringLiteral("MERGEFIELD\tNOME_TECNICO"));

    // A read-only target takes nothing.
    destinazione.SetEditMode(2);
    const QString prima = destinazione.Text();
    frmBlocchiGestione ro(*contesto_);
    ro.Prepara(true, &editor);
    // Called directly, so that the refusal is tested whatever state the button is in.
    ro.Inserisci();
    EXPECT_EQ(destinazione.Text(), prima);
}

TEST_F(BlocchiTesto, FileIlleggibileMaiSovrascritto)
{
    // The test writes the file before any window does, and QFile does not create missing folders.
    QDir().mkpath(contesto_->CartellaTabelleUtente);
    // Two ways of being unreadable: XML that breaks off before its end, and sound XML whose root
    // is not "Blocchi".
    const struct { const char* nome; QByteArray contenuto; } casi[] = {
        {"troncato", QByteArray("<?xml version=\"1.0\"?>\n<Blocchi><Blocco id=\"A\"><Testo>abc")},
        {"altro documento", QByteArray("<?xml version=\"1.0\"?>\n<Strutture><Struttura id=\"M1\"/></Strutture>\n")},
    };
    for (const auto& c : casi) {
        {
            // The braces close the file, and so flush it to disk, before the window reads it.
            QFile f(File());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.contenuto);
        }
        // Messages stay queued from one case to the next, so in the second case Contiene alone
        // could be satisfied by the first one's message. The count must grow each time.
        const qsizetype messaggi = contesto_->MessaggiInAttesa().Numero();
        frmBlocchiGestione g(*contesto_);
        g.Prepara(false, nullptr);
        EXPECT_TRUE(Lista(g).isEmpty()) << c.nome;
        EXPECT_GT(contesto_->MessaggiInAttesa().Numero(), messaggi) << c.nome;
        EXPECT_TRUE(contesto_->MessaggiInAttesa().Contiene(QStringLiteral("non è leggibile"), TipoMessaggio::Errore));

        // A new block is refused: the file stays as it was, the editor open.
        bool confermato = true;
        // `confermato` starts as true, so finding it false also proves that the editor was opened
        // and its OK was tried.
        Editor(g, QStringLiteral("Nuovo"), [](DocumentoTestoRicco& d) { d.SetSelectionText(QStringLiteral("x")); },
               &confermato);
        g.Nuovo();
        EXPECT_FALSE(confermato) << c.nome;
        EXPECT_TRUE(contesto_->MessaggiInAttesa().Contiene(QStringLiteral("non sono stati salvati"),
                                                           TipoMessaggio::Errore));
        QFile f(File());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Compared byte for byte: even writing the same content again in another layout would
        // fail.
        EXPECT_EQ(f.readAll(), c.contenuto) << c.nome;
    }
}
