// The user models: the model chooser, the save dialog and the model editor,
// driven through their widgets on small model files written for each test.

#include "aiuti_shell.h"

#include "../document/test_progetto_supporto.h"
#include "reports/stampe_personalizzate.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/richdoc/vista_pagine.h"
#include "reports/ui/stampe/frm_modelli.h"
#include "reports/ui/stampe/frm_salva_documento.h"
#include "shell/comandi_modelli.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_modelli_editor.h"
#include "shell/ui/frm_msg.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace brx::report;

namespace {

// A model header is one string of parts joined by "?vlx?". The first part names the starting
// model, which is what the chooser filters on.
const QString kIntestazioneL10 = QStringLiteral("Relazione_Tecnica_L10_91?vlx?1.01?vlx?EDIFICIO");

// The engine over a pane held in memory, with folders of its own.
struct BancoModelli
{
    // Members are destroyed in reverse order, so the engine goes before the pane, the documents
    // and the environment it works on. Keep this order when adding members.
    Ambiente a;
    DocumentoTestoRicco origine, appoggio, appoggio2;
    PannelloStampeInMemoria pannello;
    std::unique_ptr<mStampePersonalizzate> motore;
    // Handed to the model editors as the second constructor argument, so it has to outlive the
    // editors a test creates from this bench.
    QObject custode;

    BancoModelli()
    {
        shell_test::Applicazione();
        // The pane points at the bench's own documents. That is why tests can read banco.origine
        // to see what the engine did to the current document.
        pannello.origine = &origine;
        pannello.appoggio = &appoggio;
        pannello.appoggio2 = &appoggio2;
        // Both model folders lie under the environment's own path, so a test sees just the files
        // it wrote. They are set and created before the engine is built on this context.
        a.c().CartellaModelli = a.Percorso(QStringLiteral("Modelli"));
        a.c().CartellaModelliPersonalizzati = a.Percorso(QStringLiteral("Modelli_Personalizzati"));
        QDir().mkpath(a.c().CartellaModelli);
        QDir().mkpath(a.c().CartellaModelliPersonalizzati);
        motore = std::make_unique<mStampePersonalizzate>(a.c(), pannello);
        motore->AzzeraStampe();
    }
    mStampePersonalizzate& m() { return *motore; }

    // A model file with a text, one merge field and a header.
    void Modello(const QString& cartella, const QString& nome, const QString& intestazione,
                 const QString& testo = QStringLiteral("Relazione di "))
    {
        DocumentoTestoRicco d;
        d.SetText(testo);
        // -1 puts the caret at the end of the text, so the field lands after it: "Relazione di "
        // becomes "Relazione di «COMUNE»".
        d.SetSelectionStart(-1);
        d.InsertField(QStringLiteral("\u00abCOMUNE\u00bb"));
        // The visible «COMUNE» is just the field's text. The data set here names the value to
        // merge, so with COMUNE = Torino the result reads "Relazione di Torino".
        d.SetFieldData(QStringLiteral("MERGEFIELD\tCOMUNE"));
        d.SetFieldKind(TipoCampo::Unione);
        d.SetProperty(ProprietaIntestazioneModello, intestazione);
        // An ASSERT in a void helper leaves the helper, not the calling test. A failed save is
        // reported here and the test goes on without the file.
        ASSERT_TRUE(d.Save(cartella + QLatin1Char('/') + nome + QStringLiteral(".txw"), FormatoTesto::NativoSalva));
    }
    // The file name and the starting model are separate arguments because the filter test needs a
    // file whose name differs from the model in its header.
    void Installato(const QString& nome, const QString& partenza)
    {
        Modello(a.c().CartellaModelli, nome, partenza + QStringLiteral("?vlx?1.01?vlx?EDIFICIO_ZONA"));
    }
    QStringList FilePersonali()
    {
        // Lists plain files, not folders. QDir::Name compares case-sensitively, so "RELAZIONE
        // 2.txw" comes before "Relazione.txw" in the expected lists below.
        return QDir(a.c().CartellaModelliPersonalizzati).entryList(QDir::Files, QDir::Name);
    }
};

QStringList Voci(const QListWidget* l)
{
    QStringList v;
    for (int i = 0; i < l->count(); ++i)
        v << l->item(i)->text();
    return v;
}

QString UltimoMessaggio(frmModelliEditor& e)
{
    // Returns an empty string when the pane has no rows, so a missing message fails the comparison
    // instead of reading row 0 of an empty list.
    return e.PannelloMessaggi()->Elenco()->NumeroRighe() ? e.PannelloMessaggi()->Elenco()->TestoRiga(0) : QString();
}

// The files the chooser's trial writes could have left in the temporary folder.
QStringList ProveRimaste()
{
    // The system's temporary folder is shared, so callers compare this list before and after an
    // action rather than expecting it to be empty.
    return QDir::temp().entryList({QStringLiteral("bxmodello-*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
}

void SelezionaBase(frmModelli& f, const QString& voce)
{
    const auto trovati = f.ListaBase()->findItems(voce, Qt::MatchExactly);
    ASSERT_FALSE(trovati.isEmpty()) << voce.toStdString();
    // Making the item current is what starts its preview, just as a click does. If the entry is
    // missing, the assertion above leaves this helper and the selection stays as it was.
    f.ListaBase()->setCurrentItem(trovati.first());
}

} // namespace

TEST(ModelliUtente, NomiProposti)
{
    struct Caso
    {
        QStringList voci;
        QString atteso;
    };
    const QString b = QStringLiteral("Nuovo documento");
    // The base name is proposed until it is taken, then the first free number from 2 up. With
    // "Nuovo documento" and "Nuovo documento (2)" present the result is "(3)". In the last case
    // "(2)" exists in lower case alone and therefore still counts as free.
    const Caso casi[] = {
        {{}, b},
        {{QStringLiteral("Altro")}, b},
        {{b}, b + QStringLiteral(" (2)")},
        {{b, b + QStringLiteral(" (2)")}, b + QStringLiteral(" (3)")},
        {{QStringLiteral("nuovo documento")}, b},                       // case counts
        {{b, QStringLiteral("nuovo documento (2)")}, b + QStringLiteral(" (2)")},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(frmModelli::NomeProposto(b, c.voci), c.atteso) << c.voci.join(u'|').toStdString();

    // Through the dialog: the document selector's entries.
    BancoModelli banco;
    // Filled before Prepara, which works out the proposal from the entries it finds in the
    // selector.
    banco.pannello.selettore = {b};
    frmModelli f(banco.m());
    f.Prepara(false);
    EXPECT_EQ(f.NomeModello()->text(), b + QStringLiteral(" (2)"));
    EXPECT_EQ(f.EtichettaNome()->text(), QStringLiteral("Nome documento:"));
}

TEST(ModelliUtente, EsisteModelloIgnoraMaiuscole)
{
    BancoModelli banco;
    const QString cartella = banco.a.c().CartellaModelliPersonalizzati;
    banco.Modello(cartella, QStringLiteral("RELAZIONE"), kIntestazioneL10);
    // Now the extension is in capitals as well, so the lookups below must ignore case in both the
    // name and the extension.
    ASSERT_TRUE(QFile::rename(cartella + QStringLiteral("/RELAZIONE.txw"), cartella + QStringLiteral("/RELAZIONE.TXW")));
    EXPECT_TRUE(mStampePersonalizzate::EsisteModello(cartella, QStringLiteral("relazione")));
    EXPECT_TRUE(mStampePersonalizzate::EsisteModello(cartella, QStringLiteral("Relazione")));
    EXPECT_FALSE(mStampePersonalizzate::EsisteModello(cartella, QStringLiteral("relazione 2")));
    // A folder that does not exist means "no such model", not an error.
    EXPECT_FALSE(mStampePersonalizzate::EsisteModello(cartella + QStringLiteral("/manca"), QStringLiteral("relazione")));
}

TEST(ModelliUtente, FiltroProcedura)
{
    BancoModelli banco;
    for (const char* n : {"Relazione_Tecnica_L10_91", "Regione_Piemonte_Ace", "DPR59_09_AQE", "DPR59_09_AQE (con legenda)",
                          "DPR59_09_ACE", "DPR59_09_ACE (con legenda)", "Regione_Emilia_Romagna_Ace",
                          "Relazione_Tecnica_L10_91_Emilia_Romagna", "Componente_Opaco"})
        banco.Installato(QString::fromUtf8(n), QString::fromUtf8(n));
    // Filtered by the starting model in its header, not by its file name.
    banco.Installato(QStringLiteral("Copia ACE"), QStringLiteral("DPR59_09_ACE"));
    // A starting model unknown to the filter passes under each of the procedures tried, which is
    // why "Libero" is in all the expected lists.
    banco.Installato(QStringLiteral("Libero"), QStringLiteral("Libero"));
    banco.Installato(QStringLiteral("Util-Materiali base"), QStringLiteral("Util-Materiali base"));

    const QStringList utilita = {Stampe::UtilComponenti, Stampe::UtilIndicatori, Stampe::UtilMaterialiBase,
                                 Stampe::UtilMaterialiUtente, Stampe::UtilRisultati};
    struct Caso
    {
        const char* procedura;
        bool modello;
        QStringList installati;   // after "Documento vuoto" and the utility documents
    };
    // "Copia ACE" appears for procedure 1 alone, together with DPR59_09_ACE, whose name is in its
    // header. "Componente_Opaco" is installed but belongs to none of these lists.
    const Caso casi[] = {
        {"4", false,
         {"DPR59_09_AQE", "DPR59_09_AQE (con legenda)", "Libero", "Regione_Piemonte_Ace", "Relazione_Tecnica_L10_91",
}},
        {"4", true, {"DPR59_09_AQE", "DPR59_09_AQE (con legenda)", "Libero", "Regione_Piemonte_Ace", "Relazione_Tecnica_L10_91"}},
        // The utility models' own files are never listed twice.
        {"3", false, {"Libero", "Regione_Emilia_Romagna_Ace", "Relazione_Tecnica_L10_91_Emilia_Romagna"}},
        {"2", true, {"Libero", "Relazione_Tecnica_L10_91"}},
        {"1", true,
         {"Copia ACE", "DPR59_09_ACE", "DPR59_09_ACE (con legenda)", "DPR59_09_AQE", "DPR59_09_AQE (con legenda)", "Libero",
          "Relazione_Tecnica_L10_91"}},
    };
    for (const Caso& c : casi) {
        banco.a.c().CodiceProcedura = QString::fromUtf8(c.procedura);
        // A new chooser for each case, created after the procedure code is changed, so its lists
        // are built for that code.
        frmModelli f(banco.m());
        f.Prepara(c.modello);
        QStringList attese{Stampe::DocumentoVuoto};
        // The utility documents are offered when a document is being made, not when a model is.
        if (!c.modello)
            attese << utilita;
        attese << c.installati;
        // The installed models come in the folder's order.
        QStringList voci = Voci(f.ListaBase());
        // Just the tail with the installed models is sorted, so the order of the fixed entries is
        // still checked. In document mode sorting starts at index 1 + 5 = 6, in model mode at
        // index 1.
        std::sort(voci.begin() + attese.size() - c.installati.size(), voci.end());
        std::sort(attese.begin() + attese.size() - c.installati.size(), attese.end());
        EXPECT_EQ(voci, attese) << c.procedura << " " << c.modello << voci.join(u'|').toStdString();
        // No user model: the tab shows the notice and OK is off there.
        EXPECT_EQ(Voci(f.ListaPersonalizzati()), QStringList{QStringLiteral("Nessun modello personalizzato presente")});
        EXPECT_FALSE(f.ListaPersonalizzati()->isEnabled());
    }
}

TEST(ModelliUtente, ControlliNomeDelleDueModalita)
{
    BancoModelli banco;
    banco.Modello(banco.a.c().CartellaModelliPersonalizzati, QStringLiteral("Mio"), kIntestazioneL10);
    // In model mode the refusals go to this editor's pane, so the editor has to exist before the
    // choosers are confirmed.
    frmModelliEditor editor(banco.m(), &banco.custode);
    // Snapshots taken before the refused attempts. Comparing with them afterwards shows that no
    // attempt left a model or a trial file behind.
    const QStringList primaFile = banco.FilePersonali();
    const QStringList primaProve = ProveRimaste();

    // Model mode: messages in the editor's pane, nothing created.
    struct CasoModello
    {
        QString nome;
        QString messaggio;
    };
    const QString nonValido = QStringLiteral("Attenzione! Nome non valido.");
    // Besides empty names and characters a file name cannot hold, names that step out of the
    // folder and names with a leading space are refused. "MIO" clashes with the existing "Mio"
    // because the comparison ignores case.
    const CasoModello modelli[] = {
        {QString(), nonValido},
        {QStringLiteral("   "), nonValido},
        {QStringLiteral("Che?"), nonValido},
        {QStringLiteral("a:b"), nonValido},
        {QStringLiteral(".."), nonValido},
        {QStringLiteral("../fuori"), nonValido},
        {QStringLiteral(" spazio"), nonValido},
        {QStringLiteral("MIO"), QStringLiteral("Attenzione! Nome già utilizzato.")},
    };
    for (const CasoModello& c : modelli) {
        frmModelli f(banco.m());
        f.Prepara(true);
        f.NomeModello()->setText(c.nome);
        // Cleared for each case, so the row read after Conferma belongs to this name and not to
        // the one before.
        editor.PannelloMessaggi()->ClearReportlist();
        f.Conferma();
        EXPECT_FALSE(f.Creato()) << c.nome.toStdString();
        EXPECT_EQ(UltimoMessaggio(editor), c.messaggio) << c.nome.toStdString();
        EXPECT_EQ(editor.PannelloMessaggi()->Elenco()->IconaRiga(0), 0);
    }
    EXPECT_EQ(banco.FilePersonali(), primaFile);
    EXPECT_EQ(ProveRimaste(), primaProve);
    // No temporary model was started either: the engine keeps its path here while a new model is
    // unsaved.
    EXPECT_TRUE(banco.m().ModelloTemp.isEmpty());

    // Document mode: messages in the main pane.
    banco.pannello.origine->SetText(QStringLiteral("x"));
    banco.m().CaricaModello(banco.origine, banco.a.c().CartellaModelli, Stampe::DocumentoVuoto);
    // Gives the document list a first entry, "Relazione", for the clash case below.
    banco.m().CreaDocumento(QStringLiteral("Relazione"), Stampe::DocumentoVuoto);
    struct CasoDocumento
    {
        QString scelta;   // item of the "Generale" list; "" keeps the selection
        QString nome;
        QString messaggio; // "" accepted
    };
    // These cases run in sequence on the same engine. " relazione " clashes with "Relazione" once
    // spaces and case are ignored. The third case adds the utility document, and that is what
    // makes the identical fourth one fail.
    const CasoDocumento documenti[] = {
        {QString(), QStringLiteral("   "), nonValido},
        {QString(), QStringLiteral(" relazione "), QStringLiteral("Attenzione! Nome già utilizzato.")},
        {Stampe::UtilComponenti, QString(), QString()},
        {Stampe::UtilComponenti, QString(), QStringLiteral("Attenzione! Impossibile inserire nuovamente il modello selezionato.")},
        {QString(), QStringLiteral("Seconda"), QString()},
    };
    for (const CasoDocumento& c : documenti) {
        frmModelli f(banco.m());
        f.Prepara(false);
        if (!c.scelta.isEmpty()) {
            SelezionaBase(f, c.scelta);
            // A utility document keeps its name: the box is off.
            EXPECT_FALSE(f.NomeModello()->isEnabled());
            EXPECT_EQ(f.NomeModello()->text(), c.scelta);
        } else {
            // Without a choice from the list the chooser keeps its initial selection, and the name
            // box can be edited.
            f.NomeModello()->setText(c.nome);
        }
        banco.a.messaggi.ClearReportlist();
        f.Conferma();
        // An empty expected message means the name is accepted, so it doubles as the expected
        // value of Creato.
        EXPECT_EQ(f.Creato(), c.messaggio.isEmpty()) << c.nome.toStdString();
        if (!c.messaggio.isEmpty())
            EXPECT_TRUE(banco.a.messaggi.Contiene(c.messaggio, TipoMessaggio::Errore)) << c.nome.toStdString();
    }
    // The first document plus the two accepted cases, in order of creation. The refused ones left
    // no entry.
    EXPECT_EQ(banco.m().ElencoDocumenti(),
              (QStringList{QStringLiteral("Relazione"), Stampe::UtilComponenti, QStringLiteral("Seconda")}));
}

TEST(ModelliUtente, AnteprimaFusaEDocumentoDalModello)
{
    BancoModelli banco;
    // Under procedure 4 the filter lets Relazione_Tecnica_L10_91 through, so the entry selected
    // below is in the list.
    banco.a.c().CodiceProcedura = QStringLiteral("4");
    banco.Installato(QStringLiteral("Relazione_Tecnica_L10_91"), QStringLiteral("Relazione_Tecnica_L10_91"));
    // A minimal data source holding one value, Torino for COMUNE, which matches the single merge
    // field written by the bench's models.
    struct Valori : InterfacciaReportData
    {
        void CompilaReportData(const XmlNode& d, const QString&) override { d.NewChild(QStringLiteral("COMUNE"), QStringLiteral("Torino")); }
    } valori;
    // The engine keeps a pointer to the local object. It is set before the selection because
    // selecting a model already merges its preview.
    banco.m().ReportData = &valori;
    frmModelli f(banco.m());
    f.Prepara(false);
    SelezionaBase(f, QStringLiteral("Relazione_Tecnica_L10_91"));
    // The merged text can be read right after the selection, without waiting for the pages to be
    // laid out.
    EXPECT_TRUE(f.TC_base().Text().contains(QStringLiteral("Relazione di Torino"))) << f.TC_base().Text().toStdString();
    // Mode 2 is the read-only state in these tests; 0 is the editable one.
    EXPECT_EQ(f.TC_base().EditMode(), 2);
    EXPECT_TRUE(f.NomeModello()->isEnabled());
    f.NomeModello()->setText(QStringLiteral("Relazione tecnica"));
    f.Conferma();
    ASSERT_TRUE(f.Creato());
    const XmlNode d = banco.m().TrovaDocumento(QStringLiteral("Relazione tecnica"));
    ASSERT_FALSE(d.isNull());
    // The document records which model it came from, apart from its own name.
    EXPECT_EQ(d.GetChildContent(QStringLiteral("Modello_Di_Partenza")), QStringLiteral("Relazione_Tecnica_L10_91"));
    EXPECT_EQ(d.GetChildContent(QStringLiteral("Relazione_Zona")), QStringLiteral("True"));
    // The document keeps the model's field, not a merged value.
    EXPECT_TRUE(banco.origine.Text().contains(QStringLiteral("\u00abCOMUNE\u00bb")));
    // Creating a document also takes the pane to its editing tab.
    EXPECT_EQ(banco.pannello.scheda, SchedaStampa::Modifica);
}

// An unreadable model in the chooser: its preview posts nothing, however
// often it is selected; choosing it says why once, naming the model and the
// document, and makes no document of it.
TEST(ModelliUtente, ModelloIlleggibileAnteprimaMutaENessunDocumento)
{
    BancoModelli banco;
    banco.Installato(QStringLiteral("Altro"), QStringLiteral("Altro"));
    {
        // The inner block closes the file, so its content is on disk before the chooser reads it.
        QFile f(banco.a.c().CartellaModelli + QStringLiteral("/Rotto.txw"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("non sono un modello");
    }
    frmModelli f(banco.m());
    f.Prepara(false);
    banco.a.messaggi.ClearReportlist();
    // Going to "Altro" and back makes each pass a real change of selection. Setting the item that
    // is already current would start no new preview.
    for (int volta = 0; volta < 3; ++volta) {
        SelezionaBase(f, QStringLiteral("Rotto"));
        SelezionaBase(f, QStringLiteral("Altro"));
    }
    // Leaves the unreadable model selected for the Conferma below. The check that follows covers
    // all four of its previews.
    SelezionaBase(f, QStringLiteral("Rotto"));
    EXPECT_EQ(banco.a.messaggi.Testi(), QStringList());
    // The list as it was before the attempt, to be compared after it.
    const QStringList documenti = banco.m().ElencoDocumenti();
    f.NomeModello()->setText(QStringLiteral("Dal rotto"));
    f.Conferma();
    EXPECT_FALSE(f.Creato());
    const QStringList testi = banco.a.messaggi.Testi(TipoMessaggio::Errore);
    ASSERT_EQ(testi.size(), 1) << banco.a.messaggi.Testi().join(u'\n').toStdString();
    // Beginning and end are checked apart because the cause of the failure stands between them.
    // One message names both the model and the document that was not made.
    EXPECT_TRUE(testi[0].startsWith(QStringLiteral("Attenzione! Il modello \"Rotto\" non può essere letto: ")))
        << testi[0].toStdString();
    EXPECT_TRUE(testi[0].endsWith(QStringLiteral("Il documento \"Dal rotto\" non è stato creato."))) << testi[0].toStdString();
    EXPECT_TRUE(banco.m().TrovaDocumento(QStringLiteral("Dal rotto")).isNull());
    EXPECT_EQ(banco.m().ElencoDocumenti(), documenti);
}

// The chooser on screen: a click on a model starts its preview, which is
// laid out apart; OK clicked at once is taken, and the document is made.
TEST(ModelliUtente, OkMentreSiPreparaLAnteprima)
{
    BancoModelli banco;
    banco.Installato(QStringLiteral("Relazione"), QStringLiteral("Altro_Modello"));
    frmModelli f(banco.m());
    f.Prepara(false);
    f.show();
    // The click below needs a window that is really laid out, since it aims at the rectangle of a
    // list row.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const auto trovati = f.ListaBase()->findItems(QStringLiteral("Relazione"), Qt::MatchExactly);
    ASSERT_FALSE(trovati.isEmpty());
    // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
    // the list itself.
    const QRect riga = f.ListaBase()->visualItemRect(trovati.first());
    QTest::mouseClick(f.ListaBase()->viewport(), Qt::LeftButton, {}, riga.center());
    ASSERT_EQ(f.ListaBase()->currentItem(), trovati.first());
    // The preview must still be in preparation at this point, otherwise OK would not be pressed
    // while it is running and the test would prove nothing.
    EXPECT_TRUE(f.VistaBase()->InPreparazione());
    f.NomeModello()->setFocus();
    f.NomeModello()->selectAll();
    QTest::keyClicks(f.NomeModello(), QStringLiteral("Relazione del progetto"));
    QTest::mouseClick(f.PulsanteOk(), Qt::LeftButton);
    EXPECT_TRUE(f.Creato());
    // OK also closes the dialog and does not wait for the preview to finish.
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(banco.m().TrovaDocumento(QStringLiteral("Relazione del progetto")).isNull());
}

// A user model of tables nested deep in one another: opening the tab of the
// user models shows the dialog at once with a note, and the pages follow.
TEST(ModelliUtente, ModelloProfondoNonFermaLaScelta)
{
    BancoModelli banco;
    {
        DocumentoTestoRicco d;
        d.SetText(QStringLiteral("Annidato"));
        d.SetSelectionStart(-1);
        // Each pass inserts a table at the caret, numbered 1 to 8, one inside the other. The text
        // set after the loop therefore ends up in the innermost one.
        for (int livello = 1; livello <= 8; ++livello)
            ASSERT_TRUE(d.TableInsert(1, 2, AllaPosizione, livello));
        d.SetSelectionText(QStringLiteral("fondo"));
        d.SetProperty(ProprietaIntestazioneModello, kIntestazioneL10);
        ASSERT_TRUE(d.Save(banco.a.c().CartellaModelliPersonalizzati + QStringLiteral("/Profondo.txw"),
                           FormatoTesto::NativoSalva));
    }
    frmModelli f(banco.m());
    f.Prepara(false);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The spy is connected before the click that starts the layout, so the signal cannot be
    // missed.
    QSignalSpy pronta(f.VistaPersonalizzati(), &AnteprimaTestoRicco::AnteprimaPronta);
    QTest::mouseClick(f.TabModelli()->tabBar(), Qt::LeftButton, {}, f.TabModelli()->tabBar()->tabRect(1).center());
    ASSERT_EQ(f.TabModelli()->currentIndex(), 1);
    // The document's text is complete as soon as the tab opens. Just the pages are still being
    // prepared, and OK is already available meanwhile.
    EXPECT_TRUE(f.TC_personalizzati().Text().contains(QStringLiteral("fondo")));
    EXPECT_TRUE(f.VistaPersonalizzati()->InPreparazione());
    EXPECT_TRUE(f.PulsanteOk()->isEnabled());
    // The minute is an upper limit for slow machines. The wait ends as soon as the signal arrives.
    ASSERT_TRUE(pronta.wait(60000));
    EXPECT_FALSE(f.VistaPersonalizzati()->InPreparazione());
    EXPECT_GE(f.VistaPersonalizzati()->Vista()->NumeroPagine(), 1);
    f.reject();
}

TEST(ModelliUtente, DialogoSalvaInModalitaModello)
{
    BancoModelli banco;
    const QString cartella = banco.a.c().CartellaModelliPersonalizzati;
    banco.Modello(cartella, QStringLiteral("Relazione"), kIntestazioneL10);
    // A different text, so that reading the file back later tells whether it has been overwritten.
    banco.Modello(cartella, QStringLiteral("RELAZIONE 2"), kIntestazioneL10, QStringLiteral("Altro "));
    frmModelliEditor editor(banco.m(), &banco.custode);
    editor.SetupFormModelliEditor();
    // Counts the overwrite questions. The answer stays false throughout, so a save that succeeds
    // below did so without needing a yes.
    int domande = 0;
    bool risposta = false;
    editor.Conferma = [&](const QString&) {
        ++domande;
        return risposta;
    };
    // Command 750 with a name as argument chooses that model, as picking it in the selector does.
    editor.Ribbon().Esegui(750, QStringLiteral("Relazione"));
    ASSERT_EQ(editor.GetNomeModelloCorrente(), QStringLiteral("Relazione"));
    // Inserts at the start of the open model: "Relazione di " becomes "Nuova Relazione di ". The
    // file still has the old text, so the new beginning shows later which file was written.
    editor.Testo().SetSelectionStart(0);
    editor.Testo().SetSelectionText(QStringLiteral("Nuova "));

    // Names a file cannot hold: refused before any file operation.
    for (const char* n : {"a:b", "Che?", "..", "   ", "", "x/y"}) {
        frmSalvaDocumento d(banco.m());
        d.Prepara(true);
        EXPECT_EQ(d.Gruppo()->title(), QStringLiteral("Salva modello"));
        // The dialog is never shown here, so isVisible would be false in either case. isVisibleTo
        // asks whether the panel would appear if the dialog did.
        EXPECT_FALSE(d.PannelloRadio()->isVisibleTo(&d));
        d.NomeDocumento()->setText(QString::fromUtf8(n));
        editor.PannelloMessaggi()->ClearReportlist();
        EXPECT_FALSE(d.Salva()) << n;
        EXPECT_EQ(UltimoMessaggio(editor), QStringLiteral("Attenzione! Nome modello non valido.")) << n;
    }
    // None of the refused names changed the folder. The capitals sort first because 'E' comes
    // before 'e'.
    EXPECT_EQ(banco.FilePersonali(), (QStringList{QStringLiteral("RELAZIONE 2.txw"), QStringLiteral("Relazione.txw")}));

    // Another name taken in another case: the question; "Annulla" keeps everything.
    {
        frmSalvaDocumento d(banco.m());
        d.Prepara(true);
        EXPECT_EQ(d.NomeIniziale(), QStringLiteral("Relazione"));
        // "Relazione 2" differs from the existing "RELAZIONE 2" in case alone, and it is not the
        // open model, so saving would replace someone else's file.
        d.NomeDocumento()->setText(QStringLiteral("Relazione 2"));
        EXPECT_FALSE(d.Salva());
        EXPECT_EQ(domande, 1);
        // Read back from disk: the other model must still begin with its own text after the
        // question was answered no.
        DocumentoTestoRicco letto;
        ASSERT_TRUE(letto.Load(cartella + QStringLiteral("/RELAZIONE 2.txw"), FormatoTesto::NativoCarica));
        EXPECT_TRUE(letto.Text().startsWith(QStringLiteral("Altro ")));
    }
    // The same name in another case: replaced without a question, one file.
    {
        frmSalvaDocumento d(banco.m());
        d.Prepara(true);
        d.NomeDocumento()->setText(QStringLiteral("relazione"));
        EXPECT_TRUE(d.Salva());
        // Still 1 from the previous block: saving a model over itself asks nothing.
        EXPECT_EQ(domande, 1);
        // The file keeps its first spelling, "Relazione.txw", although "relazione" was typed.
        EXPECT_EQ(banco.FilePersonali(), (QStringList{QStringLiteral("RELAZIONE 2.txw"), QStringLiteral("Relazione.txw")}));
        DocumentoTestoRicco letto;
        ASSERT_TRUE(letto.Load(cartella + QStringLiteral("/Relazione.txw"), FormatoTesto::NativoCarica));
        EXPECT_TRUE(letto.Text().startsWith(QStringLiteral("Nuova Relazione di ")));
        // The header goes along with the saved text. Without it the filter could no longer tell
        // which model this one started from.
        EXPECT_EQ(letto.Property(ProprietaIntestazioneModello), kIntestazioneL10);
    }
    // A new name makes a copy, selected and loaded read-only.
    {
        frmSalvaDocumento d(banco.m());
        d.Prepara(true);
        d.NomeDocumento()->setText(QStringLiteral("Copia"));
        EXPECT_TRUE(d.Salva());
        EXPECT_EQ(editor.Selettore()->currentText(), QStringLiteral("Copia"));
        EXPECT_EQ(editor.GetNomeModelloCorrente(), QStringLiteral("Copia"));
        EXPECT_EQ(editor.Testo().EditMode(), 2);
        EXPECT_TRUE(QFileInfo::exists(cartella + QStringLiteral("/Relazione.txw")));
    }
}

TEST(ModelliUtente, DialogoSalvaInModalitaDocumento)
{
    BancoModelli banco;
    struct Valori : InterfacciaReportData
    {
        void CompilaReportData(const XmlNode& d, const QString&) override { d.NewChild(QStringLiteral("COMUNE"), QStringLiteral("Torino")); }
    } valori;
    banco.m().ReportData = &valori;
    banco.Modello(banco.a.c().CartellaModelli, QStringLiteral("Base"), kIntestazioneL10);
    banco.m().CaricaModello(banco.origine, banco.a.c().CartellaModelli, QStringLiteral("Base"));
    banco.m().CreaDocumento(QStringLiteral("Doc"), QStringLiteral("Base"));
    // Tells the pane which document is current, so the dialog works on "Doc".
    banco.pannello.SetNomeStampaCorrente(QStringLiteral("Doc"));
    QString ambito;
    // Merges the values into the open document. The assertion after it makes sure that «COMUNE»
    // has really been replaced, so finding the code in the saved model later means something.
    banco.m().CompilaCampi(banco.origine, true, ambito, true);
    ASSERT_TRUE(banco.origine.Text().contains(QStringLiteral("Torino")));

    frmSalvaDocumento d(banco.m());
    d.Prepara(false);
    EXPECT_EQ(d.Gruppo()->title(), QStringLiteral("Salva Documento"));
    EXPECT_EQ(d.EtichettaNome()->text(), QStringLiteral("Nome documento:"));
    EXPECT_TRUE(d.Radio(0)->isChecked());
    EXPECT_EQ(d.NomeDocumento()->maxLength(), 64);
    // The second choice saves the document as a user model. The first, checked by default, saves
    // the document itself.
    d.Radio(1)->setChecked(true);
    d.NomeDocumento()->setText(QStringLiteral("Dal documento"));
    ASSERT_TRUE(d.Salva());
    DocumentoTestoRicco letto;
    ASSERT_TRUE(letto.Load(banco.a.c().CartellaModelliPersonalizzati + QStringLiteral("/Dal documento.txw"),
                           FormatoTesto::NativoCarica));
    // A model keeps codes, never this project's values; the document is untouched.
    EXPECT_TRUE(letto.Text().contains(QStringLiteral("\u00abCOMUNE\u00bb"))) << letto.Text().toStdString();
    EXPECT_EQ(letto.Property(ProprietaIntestazioneModello), kIntestazioneL10);
    // Saving as a model adds no document to the project.
    EXPECT_EQ(banco.m().ElencoDocumenti(), QStringList{QStringLiteral("Doc")});
    EXPECT_TRUE(banco.origine.Text().contains(QStringLiteral("Torino")));
}

TEST(ModelliUtente, EditorAndataERitorno)
{
    BancoModelli banco;
    banco.Installato(QStringLiteral("Relazione_Tecnica_L10_91"), QStringLiteral("Relazione_Tecnica_L10_91"));
    const QString cartella = banco.a.c().CartellaModelliPersonalizzati;
    // Lives outside the block so that the text saved by the first editor can be compared with what
    // the second one loads.
    QString testoSalvato;
    {
        frmModelliEditor editor(banco.m(), &banco.custode);
        editor.SetupFormModelliEditor();
        // The first 25 characters run up to and including the space after the program name. What
        // follows them is not compared.
        EXPECT_EQ(editor.windowTitle().left(25), QStringLiteral("Modelli - Brenso BRX4700 "));
        EXPECT_EQ(editor.Selettore()->count(), 0);
        EXPECT_EQ(editor.Testo().EditMode(), 2);
        // No model: the editing commands are off, the model commands on.
        EXPECT_FALSE(editor.Ribbon().Azione(760)->isEnabled());
        EXPECT_FALSE(editor.Ribbon().Azione(753)->isEnabled());
        EXPECT_TRUE(editor.Ribbon().Azione(751)->isEnabled());
        EXPECT_TRUE(editor.Ribbon().Azione(825)->isEnabled());

        // Takes the place of the modal chooser: the hook runs when command 751 is executed, so it
        // has to be set before that. It prepares and confirms a real frmModelli without showing
        // it.
        editor.ScegliModello = [&] {
            frmModelli f(banco.m(), &editor);
            f.Prepara(true);
            EXPECT_EQ(f.NomeModello()->text(), QStringLiteral("Nuovo modello"));
            SelezionaBase(f, QStringLiteral("Relazione_Tecnica_L10_91"));
            f.NomeModello()->setText(QStringLiteral("Mia relazione"));
            f.Conferma();
            EXPECT_TRUE(f.Creato());
        };
        editor.Ribbon().Esegui(751);
        EXPECT_EQ(editor.Selettore()->currentText(), QStringLiteral("Mia relazione"));
        EXPECT_EQ(editor.GetNomeModelloCorrente(), QStringLiteral("Mia relazione"));
        // A new model counts as modified from the start, before a key is typed, because nothing
        // has been saved under its name yet.
        EXPECT_TRUE(editor.ModelloModificato());
        EXPECT_EQ(editor.Testo().EditMode(), 0);
        // Kept in a temporary file until it is saved under its name.
        ASSERT_FALSE(banco.m().ModelloTemp.isEmpty());
        EXPECT_TRUE(QFileInfo::exists(banco.m().ModelloTemp));
        EXPECT_TRUE(banco.FilePersonali().isEmpty());
        EXPECT_TRUE(editor.Ribbon().Azione(760)->isEnabled());

        editor.Testo().SetSelectionStart(-1);
        editor.Testo().SetSelectionText(QStringLiteral(" - aggiunto"));
        // The hook stands for the save dialog and returns whether the model was saved. The editor
        // clears its modified mark only on true, as the test of the failed save shows.
        editor.SalvaModello = [&] {
            frmSalvaDocumento d(banco.m(), &editor);
            d.Prepara(true);
            return d.Salva();
        };
        // The path is copied before saving, because the check afterwards has to look for the old
        // temporary file.
        const QString temporaneo = banco.m().ModelloTemp;
        editor.Ribbon().Esegui(753);
        EXPECT_FALSE(editor.ModelloModificato());
        EXPECT_EQ(banco.FilePersonali(), QStringList{QStringLiteral("Mia relazione.txw")});
        EXPECT_FALSE(QFileInfo::exists(temporaneo));
        testoSalvato = editor.Testo().Text();
        EXPECT_TRUE(testoSalvato.endsWith(QStringLiteral(" - aggiunto"))) << testoSalvato.toStdString();
        int domande = 0;
        // Closing asks when there are unsaved changes. The model has just been saved, so the
        // counter must stay at 0.
        editor.ChiediSalvataggio = [&] {
            ++domande;
            return int(QMessageBox::Yes);
        };
        editor.close();
        EXPECT_EQ(domande, 0);
    }
    // A second editor on the same engine, so what it shows has to come from the saved file and not
    // from the first editor's memory.
    frmModelliEditor editor(banco.m(), &banco.custode);
    editor.SetupFormModelliEditor();
    // The list has an entry now, but opening the editor selects none: a model is loaded when the
    // user picks it.
    EXPECT_EQ(editor.Selettore()->currentIndex(), -1);
    editor.Ribbon().Esegui(750, QStringLiteral("Mia relazione"));
    EXPECT_EQ(editor.Testo().Text(), testoSalvato);
    // The engine holds the header of the open model here. It is the one written by Installato,
    // carried through the new model, its temporary file and the save.
    EXPECT_EQ(banco.m().DatiModelloCorrente, QStringLiteral("Relazione_Tecnica_L10_91?vlx?1.01?vlx?EDIFICIO_ZONA"));
    DocumentoTestoRicco letto;
    ASSERT_TRUE(letto.Load(cartella + QStringLiteral("/Mia relazione.txw"), FormatoTesto::NativoCarica));
    EXPECT_EQ(letto.Property(ProprietaIntestazioneModello), QStringLiteral("Relazione_Tecnica_L10_91?vlx?1.01?vlx?EDIFICIO_ZONA"));
    EXPECT_EQ(editor.Testo().EditMode(), 0);
    EXPECT_FALSE(editor.ModelloModificato());
}

TEST(ModelliUtente, EditorNonPerdeModificheDopoSalvataggioFallito)
{
    BancoModelli banco;
    const QString cartella = banco.a.c().CartellaModelliPersonalizzati;
    banco.Modello(cartella, QStringLiteral("A"), kIntestazioneL10, QStringLiteral("Primo "));
    banco.Modello(cartella, QStringLiteral("B"), kIntestazioneL10, QStringLiteral("Secondo "));
    frmModelliEditor editor(banco.m(), &banco.custode);
    editor.SetupFormModelliEditor();
    // Answers for the "save changes?" question, taken from the front. With none left the answer is
    // No, so an unexpected question does not block the test but does show in the counter.
    QList<int> risposte;
    int domande = 0;
    editor.ChiediSalvataggio = [&] {
        ++domande;
        return risposte.isEmpty() ? int(QMessageBox::No) : risposte.takeFirst();
    };
    editor.Ribbon().Esegui(750, QStringLiteral("A"));
    editor.Testo().SetSelectionStart(0);
    editor.Testo().SetSelectionText(QStringLiteral("Modificato "));
    ASSERT_TRUE(editor.ModelloModificato());

    // The save dialog cancelled: the edits stay marked, the next choice asks.
    editor.SalvaModello = [] { return false; };
    editor.Ribbon().Esegui(753);
    EXPECT_TRUE(editor.ModelloModificato());

    // "Yes" whose write fails (the file became a folder): nothing is loaded over the edits.
    ASSERT_TRUE(QFile::remove(cartella + QStringLiteral("/A.txw")));
    ASSERT_TRUE(QDir().mkpath(cartella + QStringLiteral("/A.txw")));
    risposte = {QMessageBox::Yes};
    editor.Ribbon().Esegui(750, QStringLiteral("B"));
    // Command 753 above did not ask this question; it went straight to the save hook. This is the
    // first one.
    EXPECT_EQ(domande, 1);
    // The selector has to go back to A. Otherwise it would show B above A's text, and a later save
    // could go to the wrong file.
    EXPECT_EQ(editor.Selettore()->currentText(), QStringLiteral("A"));
    EXPECT_TRUE(editor.Testo().Text().startsWith(QStringLiteral("Modificato Primo ")));
    EXPECT_TRUE(editor.ModelloModificato());
    // The name was valid: the message names the model, the file and the real cause.
    const QString fallito = UltimoMessaggio(editor);
    EXPECT_TRUE(fallito.startsWith(QStringLiteral("Impossibile salvare il modello \"A\"."))) << qPrintable(fallito);
    EXPECT_TRUE(fallito.contains(QStringLiteral("A.txw"))) << qPrintable(fallito);
    EXPECT_TRUE(fallito.contains(QStringLiteral("esiste già una cartella con questo nome"))) << qPrintable(fallito);
    // A failed write must not be reported as a bad name, which is the message for names the save
    // dialog refuses.
    EXPECT_FALSE(fallito.contains(QStringLiteral("Nome modello non valido"))) << qPrintable(fallito);

    // "Cancel" keeps the model; "No" drops the edits and loads the other one.
    risposte = {QMessageBox::Cancel};
    editor.Ribbon().Esegui(750, QStringLiteral("B"));
    EXPECT_EQ(editor.Selettore()->currentText(), QStringLiteral("A"));
    // No drops the edits made to A, so B is loaded and starts unmodified.
    risposte = {QMessageBox::No};
    editor.Ribbon().Esegui(750, QStringLiteral("B"));
    EXPECT_EQ(editor.Selettore()->currentText(), QStringLiteral("B"));
    EXPECT_TRUE(editor.Testo().Text().startsWith(QStringLiteral("Secondo ")));
    EXPECT_FALSE(editor.ModelloModificato());
    // One question for each attempt to leave the modified model: Yes, Cancel and No.
    EXPECT_EQ(domande, 3);
}

TEST(ModelliUtente, EditorNuovoModelloSalvatoAllaChiusura)
{
    BancoModelli banco;
    frmModelliEditor editor(banco.m(), &banco.custode);
    editor.SetupFormModelliEditor();
    // Nothing is selected or typed here, so the chooser's own defaults are taken: the first list
    // entry and the proposed name.
    editor.ScegliModello = [&] {
        frmModelli f(banco.m(), &editor);
        f.Prepara(true);
        f.Conferma(); // "Documento vuoto" as "Nuovo modello"
    };
    editor.Ribbon().Esegui(751);
    ASSERT_EQ(editor.Selettore()->currentText(), QStringLiteral("Nuovo modello"));
    const QString temporaneo = banco.m().ModelloTemp;
    ASSERT_TRUE(QFileInfo::exists(temporaneo));
    // Yes on closing saves under the name chosen at creation. No SalvaModello hook is set, so the
    // file expected below does not depend on the save dialog.
    editor.ChiediSalvataggio = [] { return int(QMessageBox::Yes); };
    editor.close();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(QFileInfo::exists(temporaneo));
    EXPECT_EQ(banco.FilePersonali(), QStringList{QStringLiteral("Nuovo modello.txw")});

    // Delete: the file goes, the text is emptied and read-only.
    editor.SetupFormModelliEditor();
    // Deleting asks through the same Conferma hook as overwriting, so it is answered yes before
    // command 752 runs.
    editor.Conferma = [](const QString&) { return true; };
    editor.Ribbon().Esegui(750, QStringLiteral("Nuovo modello"));
    editor.Ribbon().Esegui(752);
    EXPECT_TRUE(banco.FilePersonali().isEmpty());
    EXPECT_EQ(editor.Selettore()->count(), 0);
    EXPECT_EQ(editor.Testo().EditMode(), 2);
}

TEST(ModelliUtente, RibbonDelleditorGemelliDelleStampe)
{
    BancoModelli banco;
    frmModelliEditor editor(banco.m(), &banco.custode);
    struct Caso
    {
        int id;
        const char* didascalia;
        const char* suggerimento;
        const char* gruppo;
    };
    // An empty caption marks a button that shows an icon alone. An empty tooltip means that none
    // is compared.
    const Caso casi[] = {
        {750, "Seleziona", "", "Modelli"},       {751, "&Aggiungi", "Aggiungi", "Modelli"},
        {752, "&Elimina", "Elimina", "Modelli"}, {753, "Salva", "Salva", "Modello"},
        {729, "", "Annulla digitazione", "Modello"}, {730, "", "Ripristina digitazione", "Modello"},
        {760, "", "Grassetto", "Carattere"},     {769, "", "Giustifica", "Paragrafo"},
        {824, "Blocchi di testo", "", "Inserisci"}, {734, "", "Trova successivo", "Strumenti"},
        {755, "Inserisci", "", "Campi"},         {757, "Sostituisci", "", "Campi"},
    };
    for (const Caso& c : casi) {
        QAction* a = editor.Ribbon().Azione(c.id);
        ASSERT_NE(a, nullptr) << c.id;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.didascalia)) << c.id;
        // QAction falls back to a tooltip derived from its text when none is set, so an empty
        // expected value cannot be compared directly.
        if (*c.suggerimento)
            EXPECT_EQ(a->toolTip(), QString::fromUtf8(c.suggerimento)) << c.id;
        EXPECT_EQ(a->property("gruppo").toString(), QString::fromUtf8(c.gruppo)) << c.id;
    }
    // These ids have no action in this ribbon, and Azione answers nullptr for an unknown id.
    // Callers have to allow for that.
    for (int assente : {700, 723, 724, 735, 722, 704})
        EXPECT_EQ(editor.Ribbon().Azione(assente), nullptr) << assente;
    // Gemello maps an editor command to its twin among the print commands, here 760 to 709.
    EXPECT_EQ(mComandiModelli::Gemello(760), 709);
    EXPECT_NE(editor.Ribbon().MenuTabella(), nullptr);

    // The field and block commands go to the hooks the shell fills.
    QList<int> chiamate;
    // Each hook serves two commands and tells them apart by its flag: false is 755 and true is
    // 757. For the text blocks true is 824 and false is 825.
    editor.ScegliCampo = [&](bool s) { chiamate << (s ? 757 : 755); };
    editor.BlocchiTesto = [&](bool i) { chiamate << (i ? 824 : 825); };
    // The commands are executed directly rather than through the ribbon, so the check does not
    // depend on which actions are enabled while no model is open.
    for (int id : {755, 757, 824, 825})
        editor.EseguiComandoModelli(id);
    EXPECT_EQ(chiamate, (QList<int>{755, 757, 824, 825}));
}

// Pictures of the chooser and the editor, for a look under a real display:
// run with BRX_SCHERMATE_MODELLI set to a folder.
TEST(ModelliUtente, Schermate)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE_MODELLI");
    // Without the variable the test is skipped and not failed, so normal runs write no pictures.
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE_MODELLI not set";
    BancoModelli banco;
    banco.a.c().CodiceProcedura = QStringLiteral("4");
    for (const char* n : {"Relazione_Tecnica_L10_91", "Regione_Piemonte_Ace", "DPR59_09_AQE", "DPR59_09_ACE"}) {
        DocumentoTestoRicco d;
        d.SetText(QStringLiteral("RELAZIONE TECNICA\r\nIl sottoscritto progettista dichiara che l'edificio sito nel comune di "));
        d.SetSelectionStart(-1);
        d.InsertField(QStringLiteral("\u00abCOMUNE\u00bb"));
        d.SetFieldData(QStringLiteral("MERGEFIELD\tCOMUNE"));
        d.SetFieldKind(TipoCampo::Unione);
        // Moves the caret behind the field, so the rest of the sentence follows it instead of
        // being written into it.
        d.SetSelectionStart(-1);
        d.SetSelectionText(QStringLiteral(" rispetta i requisiti di legge.\r\nData: "));
        d.SetProperty(ProprietaIntestazioneModello, QString::fromUtf8(n) + QStringLiteral("?vlx?1.01?vlx?EDIFICIO"));
        d.Save(banco.a.c().CartellaModelli + QLatin1Char('/') + QString::fromUtf8(n) + QStringLiteral(".txw"),
               FormatoTesto::NativoSalva);
    }
    struct Valori : InterfacciaReportData
    {
        void CompilaReportData(const XmlNode& d, const QString&) override { d.NewChild(QStringLiteral("COMUNE"), QStringLiteral("Torino")); }
    } valori;
    banco.m().ReportData = &valori;
    frmModelli f(banco.m());
    f.Prepara(false);
    f.resize(900, 600);
    f.show();
    SelezionaBase(f, QStringLiteral("Relazione_Tecnica_L10_91"));
    // Gives the preview and the repainting time to finish before the window is captured.
    QTest::qWait(300);
    f.grab().save(cartella + QStringLiteral("/scelta_modelli.png"));
    f.hide();

    frmModelliEditor editor(banco.m(), &banco.custode);
    editor.resize(1300, 820);
    editor.SetupFormModelliEditor();
    editor.ScegliModello = [&] {
        frmModelli s(banco.m(), &editor);
        s.Prepara(true);
        SelezionaBase(s, QStringLiteral("Relazione_Tecnica_L10_91"));
        s.NomeModello()->setText(QStringLiteral("Mia relazione"));
        s.Conferma();
    };
    editor.Ribbon().Esegui(751);
    // Posted just so that the message pane is not empty in the picture.
    editor.PannelloMessaggi()->Messaggio(QStringLiteral("Attenzione! Nome modello non valido."), TipoMessaggio::Errore);
    QTest::qWait(300);
    editor.grab().save(cartella + QStringLiteral("/editor_modelli.png"));
    // The new model is still unsaved. Should the editor ask when it goes away, the answer is given
    // here and no message box waits for a user.
    editor.ChiediSalvataggio = [] { return int(QMessageBox::No); };
}

// A utility document clicked in the list (its name box off), then a click
// into the greyed name box and a name typed, as a user does: the keys pick
// no other model (the list's type-ahead used to choose one by its first
// letters, and OK then made a certificate in place of the results report).
// Arrows still move in the list.
TEST(ModelliUtente, NomeDigitatoNonSceglieUnAltroModello)
{
    BancoModelli banco;
    // Under procedure 3 the list holds the two Emilia Romagna models. Both begin with "R", like
    // the text typed below, so a type-ahead search would land on one of them.
    banco.a.c().CodiceProcedura = QStringLiteral("3");
    for (const char* n : {"Regione_Emilia_Romagna_Ace", "Relazione_Tecnica_L10_91_Emilia_Romagna"})
        banco.Installato(QString::fromUtf8(n), QString::fromUtf8(n));
    for (const QString& utilita : {Stampe::UtilRisultati, Stampe::UtilComponenti, Stampe::UtilMaterialiBase,
                                   Stampe::UtilMaterialiUtente, Stampe::UtilIndicatori}) {
        SCOPED_TRACE(utilita.toStdString());
        frmModelli f(banco.m());
        f.Prepara(false);
        f.resize(900, 600);
        f.show();
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        QListWidget* lista = f.ListaBase();
        const auto trovati = lista->findItems(utilita, Qt::MatchExactly);
        ASSERT_FALSE(trovati.isEmpty());
        // The row has to be in view, since the click is aimed at its rectangle on screen.
        lista->scrollToItem(trovati.first());
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, Qt::NoModifier,
                          lista->visualItemRect(trovati.first()).center());
        ASSERT_EQ(lista->currentItem(), trovati.first());
        EXPECT_FALSE(f.NomeModello()->isEnabled());
        // The preview's wait window has come and gone: the chooser is the
        // active window again, as on screen.
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
        // If the focus were outside the chooser, the keys below would go elsewhere and the test
        // would pass without checking anything.
        ASSERT_TRUE(f.isAncestorOf(QApplication::focusWidget()));
        QTest::mouseClick(f.NomeModello(), Qt::LeftButton, Qt::NoModifier, f.NomeModello()->rect().center());
        for (const QChar ch : QStringLiteral("Risultati_Palestra")) {
            // The focus is read again for each character, because a key may move it. The keys go
            // where a real keyboard would send them.
            QWidget* fuoco = QApplication::focusWidget();
            ASSERT_NE(fuoco, nullptr);
            QTest::keyClicks(fuoco, QString(ch));
        }
        // Neither the selection nor the name has changed: the typed text is lost, since the name
        // of a utility document is fixed.
        EXPECT_EQ(lista->currentItem()->text(), utilita);
        EXPECT_EQ(f.NomeModello()->text(), utilita);
        // The arrows are how a model is chosen from the keyboard.
        lista->setFocus(Qt::OtherFocusReason);
        // The installed models follow the utility documents in the list, so there is a next row to
        // move to even from the last utility document.
        const int riga = lista->currentRow();
        QTest::keyClick(lista, Qt::Key_Down);
        EXPECT_EQ(lista->currentRow(), riga + 1);
        f.hide();
    }
}

// A personal model the editor cannot read (too large, damaged) is told with
// its cause and shown read-only: "Salva" and the closing never write the
// empty text over it, and a readable model chosen after it is edited as usual.
TEST(ModelliUtente, EditorNonSalvaSopraUnModelloIlleggibile)
{
    BancoModelli banco;
    const QString cartella = banco.a.c().CartellaModelliPersonalizzati;
    banco.Modello(cartella, QStringLiteral("Buono"), kIntestazioneL10);
    {
        QFile danneggiato(cartella + QStringLiteral("/Troncato.txw"));
        ASSERT_TRUE(danneggiato.open(QIODevice::WriteOnly));
        // Begins like a real model but breaks off inside a tag, so the reading starts and then
        // fails.
        danneggiato.write("<?xml version=\"1.0\"?><txw versione=\"1\"><parti><parte");
        // Larger than the limit, without taking the disk: a file with a hole.
        QFile grande(cartella + QStringLiteral("/Grande.txw"));
        ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
        // One byte over the limit, the smallest size that has to be refused.
        ASSERT_TRUE(grande.resize(MassimaDimensioneFileTesto + 1));
    }
    struct Caso
    {
        const char* modello;
        const char* causa;
    };
    // Each kind of damage must be reported with its own cause, not with one general message.
    const Caso casi[] = {{"Grande", "al massimo 320 MB"}, {"Troncato", "troncato o danneggiato"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modello);
        const QString nome = QString::fromLatin1(c.modello);
        const QString file = cartella + QLatin1Char('/') + nome + QStringLiteral(".txw");
        // Taken before the editor touches the file. Comparing sizes is enough to notice an empty
        // text saved over it, without reading the large file.
        const qint64 dimensione = QFileInfo(file).size();
        frmModelliEditor editor(banco.m(), &banco.custode);
        editor.SetupFormModelliEditor();
        editor.Ribbon().Esegui(750, nome);
        ASSERT_EQ(editor.Selettore()->currentText(), nome);
        EXPECT_EQ(editor.Testo().EditMode(), 2) << "an unreadable model is shown read-only";
        const QString messaggi = QStringList(banco.a.messaggi.Testi()).join(u'\n');
        EXPECT_TRUE(messaggi.contains(QStringLiteral("Il modello \"%1\" non può essere letto").arg(nome)))
            << messaggi.toStdString();
        EXPECT_TRUE(messaggi.contains(QString::fromUtf8(c.causa))) << messaggi.toStdString();
        int salvataggi = 0;
        // Would report success if it were called. The counter shows that "Salva" stops before it
        // reaches the save dialog.
        editor.SalvaModello = [&] {
            ++salvataggi;
            return true;
        };
        editor.Ribbon().Esegui(753);
        EXPECT_EQ(salvataggi, 0);
        // Even if the user were asked and answered yes, closing must leave the file as it is.
        editor.ChiediSalvataggio = [] { return int(QMessageBox::Yes); };
        editor.close();
        EXPECT_EQ(QFileInfo(file).size(), dimensione) << "the model's file was written";

        // The next model chosen is read and edited as usual.
        frmModelliEditor altro(banco.m(), &banco.custode);
        altro.SetupFormModelliEditor();
        // The unreadable model is chosen first on purpose: its read-only state must be lifted when
        // "Buono" is loaded after it.
        altro.Ribbon().Esegui(750, nome);
        altro.Ribbon().Esegui(750, QStringLiteral("Buono"));
        EXPECT_EQ(altro.Testo().EditMode(), 0);
        EXPECT_TRUE(altro.Testo().Text().startsWith(QStringLiteral("Relazione di ")));
        altro.ChiediSalvataggio = [] { return int(QMessageBox::No); };
        altro.close();
    }
}
