// The options dialog and "Opzioni.xml".

#include "aiuti_shell.h"

#include "components/allineamento.h"
#include "xml/xml_node.h"
#include "shell/opzioni_utente.h"
#include "shell/ui/frm_msg.h"
#include "shell/ui/frm_opzioni.h"

#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

// Drives the options dialog through the real main window and compares three places that must
// agree: the dialog's boxes, the options document in memory and "Opzioni.xml" on disk. A test
// starts the program with Avvia or Riavvia, opens the dialog with Apri, then confirms or dismisses
// it; LeggiOpzioni reads the file afresh, so a check on it does not lean on the memory copy. Any
// options file a test prepares must be on disk before the start. The alignment box is stored
// inverted: ticked means "do not align" and is written as "False" in Esegui_Allineamento. The
// OpzioniUtente test checks that rule on bare XML, without a window.
class Opzioni : public shell_test::AmbienteShell
{
protected:
    // The dialog is not modal, so the command returns with it still open and the test can work its
    // boxes directly. Call this again after a close instead of keeping the old reference.
    frmOpzioni& Apri()
    {
        F().EseguiComando(50015);
        frmOpzioni* o = F().Opzioni();
        EXPECT_NE(o, nullptr);
        return *o;
    }
    QString FileOpzioni() { return C().PercorsoArchivio(ArchivioUtente::Opzioni); }
    XmlNode LeggiOpzioni()
    {
        const XmlNode doc = XmlNode::NuovoDocumento();
        EXPECT_TRUE(doc.LoadXmlFile(FileOpzioni()));
        return doc;
    }
    // Keeps document order and repeated tags, so one list comparison proves both the order of the
    // sections and that none is doubled.
    QStringList Figli(const XmlNode& radice)
    {
        QStringList tag;
        for (int i = 0; i < radice.GetNumChildren(); ++i)
            tag << radice.GetChild(i).GetTag();
        return tag;
    }
};

} // namespace

TEST_F(Opzioni, FirstRunWritesAFreshFile)
{
    Avvia();
    frmOpzioni& o = Apri();
    EXPECT_EQ(o.windowTitle(), QStringLiteral("Opzioni di BRX 4700"));
    EXPECT_FALSE(o.isModal());
    EXPECT_EQ(o.PaginaCorrente(), 1);
    EXPECT_EQ(o.tp->count(), 5);
    EXPECT_EQ(o.txtPercorsoProgettiDefault->text(), C().CartellaProgetti);
    EXPECT_EQ(o.txtPercorsoTabelleDefault->text(), C().CartellaTabelleUtente);
    // No category is chosen on a first run: -1 is the combo's empty selection, which the file
    // below must hold as code 0.
    EXPECT_EQ(o.cboACECertificatore->currentIndex(), -1);
    EXPECT_EQ(o.cboACECertificatore->count(), 4);
    EXPECT_FALSE(o.chkAllineamento->isChecked());
    EXPECT_TRUE(o.cmdOK_Click());

    const XmlNode doc = LeggiOpzioni();
    EXPECT_EQ(doc.GetTag(), QStringLiteral("Opzioni"));
    EXPECT_EQ(Figli(doc), (QStringList{QStringLiteral("Dati_Progettista"), QStringLiteral("Calcolo")}));
    const XmlNode categoria = doc.GetChildWithTag(QStringLiteral("Dati_Progettista"))
                                  .GetChildWithTag(QStringLiteral("Soggetto_Certificatore"))
                                  .GetChildWithTag(QStringLiteral("Categoria"));
    // The stored code is the list index plus one: no choice, -1, gives 0 here, and index 1 gives 2
    // in the next test.
    EXPECT_EQ(categoria.GetChildContent(QStringLiteral("Codice")), QStringLiteral("0"));
    EXPECT_EQ(categoria.GetChildContent(QStringLiteral("Descrizione")), QString());
    // The box was left clear, so the inverted flag is written as "True".
    EXPECT_EQ(doc.GetChildWithTag(QStringLiteral("Calcolo")).GetChildContent(QStringLiteral("Esegui_Allineamento")),
              QStringLiteral("True"));
    EXPECT_FALSE(F().ArchivioModificato(ArchivioUtente::Opzioni));
}

TEST_F(Opzioni, RepeatedOkKeepsOneOfEachAsTheLastChildren)
{
    // The file has an element the dialog does not know and the two sections in the opposite order
    // to the one expected after saving. It is written before Avvia so that the start finds it.
    shell_test::ScriviFile(Documenti() + QStringLiteral("/Vorlan/Brenso/Tabelle/Opzioni.xml"),
                           "<?xml version=\"1.0\"?><Opzioni><Mia>a mano</Mia><Calcolo><Esegui_Allineamento>forse"
                           "</Esegui_Allineamento></Calcolo><Dati_Progettista><Tecnico_Abilitato><Nome>Anna</Nome>"
                           "</Tecnico_Abilitato></Dati_Progettista></Opzioni>");
    Avvia();
    {
        frmOpzioni& o = Apri();
        EXPECT_EQ(o.txtAQENome->text(), QStringLiteral("Anna"));
        // "forse" is not "True": the calculation does not align, the box says so.
        EXPECT_TRUE(o.chkAllineamento->isChecked());
        o.chkAllineamento->setChecked(true);
        o.cboACECertificatore->setCurrentIndex(1);
        o.txtACEInfo->setPlainText(QStringLiteral("Info"));
        EXPECT_TRUE(o.cmdOK_Click());
    }
    EXPECT_TRUE(mOpzioni::NonEseguireAllineamento(C().DocOpzioni)); // in force at once
    QCoreApplication::processEvents();
    // The second OK edits nothing, so the values checked below must have gone from the options in
    // force into a new dialog and back to the file. A section appended instead of replaced would
    // show up twice in the list.
    Apri().cmdOK_Click();
    const XmlNode doc = LeggiOpzioni();
    EXPECT_EQ(Figli(doc),
              (QStringList{QStringLiteral("Mia"), QStringLiteral("Dati_Progettista"), QStringLiteral("Calcolo")}));
    EXPECT_EQ(doc.GetChildWithTag(QStringLiteral("Calcolo")).GetChildContent(QStringLiteral("Esegui_Allineamento")),
              QStringLiteral("False"));
    const XmlNode soggetto = doc.GetChildWithTag(QStringLiteral("Dati_Progettista"))
                                 .GetChildWithTag(QStringLiteral("Soggetto_Certificatore"));
    EXPECT_EQ(soggetto.GetChildWithTag(QStringLiteral("Categoria")).GetChildContent(QStringLiteral("Codice")),
              QStringLiteral("2"));
    EXPECT_EQ(soggetto.GetChildWithTag(QStringLiteral("Categoria")).GetChildContent(QStringLiteral("Descrizione")),
              QStringLiteral("Tecnico abilitato"));
    EXPECT_EQ(soggetto.GetChildContent(QStringLiteral("Informazioni_Aggiuntive")), QStringLiteral("Info"));
}

TEST_F(Opzioni, CancelChangesNothing)
{
    Avvia();
    const QString progetti = C().CartellaProgetti;
    frmOpzioni& o = Apri();
    o.txtPercorsoProgettiDefault->setText(QStringLiteral("/altrove"));
    o.chkAllineamento->setChecked(true);
    // Escape is sent as a key press, so the dialog's own keyboard path is what cancels the edits.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&o, &esc);
    QCoreApplication::processEvents();
    EXPECT_EQ(C().CartellaProgetti, progetti);
    // The file's absence also shows that starting the program and opening the dialog do not write
    // it.
    EXPECT_FALSE(QFileInfo::exists(FileOpzioni()));
    EXPECT_FALSE(mOpzioni::NonEseguireAllineamento(C().DocOpzioni));
}

TEST_F(Opzioni, NewTablesFolderGetsTheFileAndTheFolderPickerStartsFromTheValueInForce)
{
    Avvia();
    const QString vecchia = C().CartellaTabelleUtente;
    const QString nuova = Casa(QStringLiteral("NuoveTabelle"));
    QDir().mkpath(nuova);
    frmOpzioni& o = Apri();
    QStringList partenze;
    // Stands in for the folder picker: it records the folder each call starts from and answers
    // with the new one.
    o.SceltaCartella = [&](const QString& titolo, const QString& cartella) {
        EXPECT_EQ(titolo, QStringLiteral("Modifica posizione"));
        partenze << cartella;
        return nuova;
    };
    o.cmdSfogliaPercorsoTabelleDefault_Click();
    o.cmdSfogliaPercorsoTabelleDefault_Click();
    // By the second click the text box already holds the new folder, yet the picker starts from
    // the old one again, because the new value is not in force until OK.
    EXPECT_EQ(partenze, (QStringList{vecchia, vecchia}));
    EXPECT_EQ(o.txtPercorsoTabelleDefault->text(), nuova);
    EXPECT_TRUE(o.cmdOK_Click());
    EXPECT_EQ(C().CartellaTabelleUtente, nuova);
    EXPECT_TRUE(QFileInfo::exists(nuova + QStringLiteral("/Opzioni.xml")));
    EXPECT_FALSE(QFileInfo::exists(vecchia + QStringLiteral("/Opzioni.xml")));
    // The folders reach the settings at close.
    ASSERT_TRUE(ChiudiSenzaDomande());
    EXPECT_EQ(Impostazione(QStringLiteral("TablesPath")), nuova);
}

TEST_F(Opzioni, FailedWriteIsReportedAndRetriedAtExit)
{
    Avvia();
    const QString bloccata = Casa(QStringLiteral("bloccata"));
    QDir().mkpath(bloccata + QStringLiteral("/Opzioni.xml/dentro")); // the file's name is taken by a folder
    // Emptied first, so that row 0 below comes from this failed save.
    F().MSG().ClearReportlist();
    frmOpzioni& o = Apri();
    o.txtPercorsoTabelleDefault->setText(bloccata);
    EXPECT_FALSE(o.cmdOK_Click());
    ASSERT_GE(F().MSG().NumeroRighe(), 1);
    EXPECT_TRUE(F().MSG().TestoRiga(0).contains(QStringLiteral("Opzioni.xml")));
    // The archive stays marked as changed after the failure; this is what makes the exit try the
    // write again.
    EXPECT_TRUE(F().ArchivioModificato(ArchivioUtente::Opzioni));
    // The options are in force in memory all the same.
    EXPECT_EQ(C().DocOpzioni.GetTag(), QStringLiteral("Opzioni"));

    // At exit: the write is tried again and the user is asked.
    F().ProgettoAperto().ProgettoModificato = false;
    // The single queued answer is Cancel, so the first close is refused. Once the blocking folder
    // is gone, the second close succeeds and writes the file.
    Risposte = {DialogoAttivita::IdAnnulla};
    EXPECT_FALSE(F().close());
    QDir(bloccata + QStringLiteral("/Opzioni.xml")).removeRecursively();
    EXPECT_TRUE(F().close());
    // Uses isFile because a folder of the same name would satisfy a plain existence check.
    EXPECT_TRUE(QFileInfo(bloccata + QStringLiteral("/Opzioni.xml")).isFile());
}

// The box "do not align" and the calculation read the options by one rule:
// the box is ticked exactly when the calculation skips the alignment, for
// every form of the element a file may hold.
TEST(OpzioniUtente, AlignmentFlagIsTheCalculationsRule)
{
    const XmlNode doc = XmlNode::NuovoDocumento();
    // A document without a root and a null node both count as "align", the default when there are
    // no options.
    EXPECT_FALSE(mOpzioni::NonEseguireAllineamento(doc));
    EXPECT_TRUE(mAllineamentoStrutture::AllineamentoAttivo(doc));
    EXPECT_FALSE(mOpzioni::NonEseguireAllineamento(XmlNode()));
    EXPECT_TRUE(mAllineamentoStrutture::AllineamentoAttivo(XmlNode()));
    struct Caso
    {
        const char* opzioni;
        bool allinea;
    };
    // The rule in the table: without a Calcolo section the calculation aligns; once the section
    // exists, it aligns just for the exact text "True". So an empty Calcolo, a missing value and a
    // lower-case "true" all turn alignment off.
    const Caso casi[] = {
        {"<Opzioni/>", true},
        {"<Opzioni><Mia>a mano</Mia></Opzioni>", true},
        {"<Opzioni><Calcolo><Esegui_Allineamento>True</Esegui_Allineamento></Calcolo></Opzioni>", true},
        {"<Opzioni><Calcolo><Esegui_Allineamento>False</Esegui_Allineamento></Calcolo></Opzioni>", false},
        {"<Opzioni><Calcolo/></Opzioni>", false},
        {"<Opzioni><Calcolo><Esegui_Allineamento/></Calcolo></Opzioni>", false},
        {"<Opzioni><Calcolo><Esegui_Allineamento>true</Esegui_Allineamento></Calcolo></Opzioni>", false},
        {"<Opzioni><Calcolo><Esegui_Allineamento>false</Esegui_Allineamento></Calcolo></Opzioni>", false},
        {"<Opzioni><Calcolo><Esegui_Allineamento>FALSE</Esegui_Allineamento></Calcolo></Opzioni>", false},
        {"<Opzioni><Calcolo><Esegui_Allineamento> False</Esegui_Allineamento></Calcolo></Opzioni>", false},
        {"<Opzioni><Calcolo><Esegui_Allineamento>forse</Esegui_Allineamento></Calcolo></Opzioni>", false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.opzioni);
        // One document serves all the cases, so each load must replace the previous content. A
        // failed load stops the test, since the checks would otherwise judge the wrong XML.
        ASSERT_TRUE(doc.LoadXml(QString::fromLatin1(caso.opzioni)));
        EXPECT_EQ(mAllineamentoStrutture::AllineamentoAttivo(doc), caso.allinea);
        EXPECT_EQ(mOpzioni::NonEseguireAllineamento(doc), !caso.allinea);
    }
}

// The same through the dialog: opened on each options file, its box shows
// whether the next calculation aligns.
TEST_F(Opzioni, TheBoxShowsWhatTheCalculationDoes)
{
    struct Caso
    {
        const char* file; // null: no options file
        bool spuntata;
    };
    // The expected tick is the opposite of the alignment: "True" leaves the box clear, while an
    // empty Calcolo ticks it.
    const Caso casi[] = {
        {nullptr, false},
        {"<Opzioni><Mia>a mano</Mia></Opzioni>", false},
        {"<Opzioni><Calcolo><Esegui_Allineamento>True</Esegui_Allineamento></Calcolo></Opzioni>", false},
        {"<Opzioni><Calcolo><Esegui_Allineamento>False</Esegui_Allineamento></Calcolo></Opzioni>", true},
        {"<Opzioni><Calcolo/></Opzioni>", true},
        {"<Opzioni><Calcolo><Esegui_Allineamento>true</Esegui_Allineamento></Calcolo></Opzioni>", true},
    };
    const QString percorso = Documenti() + QStringLiteral("/Vorlan/Brenso/Tabelle/Opzioni.xml");
    bool avviato = false;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.file ? caso.file : "nessun file");
        // Removed on every round, so that the null case really starts without a file and nothing
        // passes from one case to the next.
        QFile::remove(percorso);
        if (caso.file)
            shell_test::ScriviFile(percorso, caso.file);
        // The program is started anew for each case to take in the file just written; the first
        // round has nothing running to restart.
        if (avviato)
            Riavvia();
        else
            Avvia();
        avviato = true;
        EXPECT_EQ(mAllineamentoStrutture::AllineamentoAttivo(C().DocOpzioni), !caso.spuntata);
        frmOpzioni& o = Apri();
        EXPECT_EQ(o.chkAllineamento->isChecked(), caso.spuntata);
        // Dismissed without OK, so the dialog does not save over the options under test.
        o.reject();
        QCoreApplication::processEvents();
    }
}
