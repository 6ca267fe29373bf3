// The project commands as the user runs them from the ribbon: the save
// prompt before New, Open and a recent project; Save As; the recent list;
// the calculation key; the zone selector.

#include "engine/driver/controllo_calcolo.h"
#include "aiuti_shell.h"

#include "converter/conversione.h"
#include "document/file_progetto.h"
#include "document/zone.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"
#include "shell/ui/riepilogo_risultati.h"

#include <QAction>
#include <QComboBox>
#include <QTest>

namespace {

class ComandiProgetto : public shell_test::AmbienteShell
{
protected:
    bool MessaggioPresente(frmMain& f, const QString& parte)
    {
        for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
            if (f.MSG().TestoRiga(i).contains(parte))
                return true;
        return false;
    }
};

constexpr qint16 Si = DialogoAttivita::IdSi;
constexpr qint16 No = DialogoAttivita::IdNo;
constexpr qint16 Annulla = DialogoAttivita::IdAnnulla;

} // namespace

TEST_F(ComandiProgetto, NewWithoutChangesAsksToConfirm)
{
    frmMain& f = Avvia();
    Progetto& p = f.ProgettoAperto();
    f.EseguiComando(150);
    p.ProgettoModificato = false;
    Risposte = {ModuloC::IdAnnulla};
    f.EseguiComando(50001);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_TRUE(Domande[0].markup.contains(QStringLiteral("Continuando saranno azzerati tutti i campi.")));
    EXPECT_EQ(p.ListaZone.size(), 2); // declined: nothing changed
    Risposte = {14};
    f.EseguiComando(50001);
    EXPECT_EQ(p.ListaZone, QStringList{QStringLiteral("Nuova zona")});
}

TEST_F(ComandiProgetto, NewWithChangesOffersToSave)
{
    frmMain& f = Avvia();
    Progetto& p = f.ProgettoAperto();
    f.EseguiComando(150);
    ASSERT_TRUE(p.ProgettoModificato);

    // Annulla: nothing happens.
    Risposte = {Annulla};
    f.EseguiComando(50001);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_EQ(Domande[0].markup, QStringLiteral("Salvare le modifiche a Progetto1?"));
    EXPECT_EQ(Domande[0].pulsanti.size(), 3);
    EXPECT_EQ(p.ListaZone.size(), 2);
    EXPECT_TRUE(p.ProgettoModificato);

    // Sì: saved first (Save As, since there is no file), then the new project.
    FileScelto = Documenti() + QStringLiteral("/Casa due zone");
    Risposte = {Si};
    f.EseguiComando(50001);
    EXPECT_TRUE(QFileInfo::exists(Documenti() + QStringLiteral("/Casa due zone.xml")));
    EXPECT_EQ(p.ListaZone.size(), 1);
    EXPECT_FALSE(p.ProgettoModificato);
    EXPECT_EQ(p.NomeProgetto, QStringLiteral("Progetto1"));

    // No: dropped without saving.
    f.EseguiComando(150);
    Risposte = {No};
    f.EseguiComando(50001);
    EXPECT_EQ(p.ListaZone.size(), 1);
}

TEST_F(ComandiProgetto, OpenAndRecentAskBeforeDroppingChanges)
{
    frmMain& f = Avvia();
    Progetto& p = f.ProgettoAperto();
    FileScelto = Documenti() + QStringLiteral("/primo.xml");
    f.EseguiComando(50004);
    ASSERT_TRUE(QFileInfo::exists(FileScelto));
    Risposte = {14};
    f.EseguiComando(50001); // no changes: the confirmation
    f.EseguiComando(150);
    f.EseguiComando(150);
    ASSERT_TRUE(p.ProgettoModificato);
    Domande.clear();

    // Open: the file dialog, then the question; Annulla keeps the open project.
    Risposte = {Annulla};
    f.EseguiComando(50002);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_TRUE(Domande[0].markup.startsWith(QStringLiteral("Salvare le modifiche a")));
    EXPECT_EQ(p.ListaZone.size(), 3);

    // The recent list asks too.
    Risposte = {Annulla};
    f.EseguiComando(35003, FileScelto);
    EXPECT_EQ(Domande.size(), 2u);
    EXPECT_EQ(p.ListaZone.size(), 3);

    // No, then a file that is no project: the open project stays on screen
    // with its changes, and they are still asked for.
    const QString rotto = Documenti() + QStringLiteral("/rotto.xml");
    {
        QFile file(rotto);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<Progetto><Zone>");
    }
    for (const bool recente : {false, true}) {
        SCOPED_TRACE(recente ? "recent list" : "Open");
        Risposte = {No};
        const QString scelto = std::exchange(FileScelto, rotto);
        recente ? f.EseguiComando(35003, rotto) : f.EseguiComando(50002);
        FileScelto = scelto;
        EXPECT_EQ(p.ListaZone.size(), 3);
        EXPECT_TRUE(p.ProgettoModificato);
    }

    // No: the recent project replaces the open one.
    Risposte = {No};
    f.EseguiComando(35003, FileScelto);
    EXPECT_EQ(p.NomeProgetto, QStringLiteral("primo"));
    EXPECT_EQ(p.ListaZone.size(), 1);
    EXPECT_FALSE(p.ProgettoModificato);

    // A cancelled file dialog asks nothing.
    FileScelto.clear();
    f.EseguiComando(150);
    const size_t prima = Domande.size();
    f.EseguiComando(50002);
    EXPECT_EQ(Domande.size(), prima);
}

TEST_F(ComandiProgetto, RecentProjectThatIsGoneLeavesTheListSilently)
{
    frmMain& f = Avvia();
    const QString sparito = Documenti() + QStringLiteral("/sparito.xml");
    FileScelto = sparito;
    f.EseguiComando(50004);
    ASSERT_TRUE(f.Ribbon().FileRecenti().contains(sparito));
    QFile::remove(sparito);
    const int righe = f.MSG().NumeroRighe();
    f.EseguiComando(35003, sparito);
    EXPECT_FALSE(f.Ribbon().FileRecenti().contains(sparito));
    EXPECT_FALSE(mFileOp::FileRecenti(C()).contains(sparito));
    EXPECT_EQ(f.MSG().NumeroRighe(), righe);
}

// The whole path with the engine; the input pages are placeholders here, so
// the run takes the project's sections as they were saved.
TEST_F(ComandiProgetto, NewSaveAsCloseStartOpenRecentCalculate)
{
    {
        frmMain& f = Avvia(false);
        f.EseguiComando(150);
        FileScelto = Documenti() + QStringLiteral("/Villetta");
        f.EseguiComando(50004);
        EXPECT_EQ(f.ProgettoAperto().NomeProgetto, QStringLiteral("Villetta"));
        EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Villetta - ")));
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
        EXPECT_TRUE(f.close()); // no unsaved changes: no question
    }
    // The climate data of a site, as the climate page would have built them.
    const QString percorso = Documenti() + QStringLiteral("/Villetta.xml");
    {
        const XmlNode progetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(progetto.LoadXmlFile(percorso));
        ASSERT_NO_FATAL_FAILURE(shell_test::SostituisciClima(progetto));
        shell_test::CompilaZone(progetto);
        // The generator without its power: the plant is not entered.
        mCalcolo::TrovaNodo(progetto, QStringLiteral("Generatore"), QStringLiteral("Riscaldamento"),
                            QStringLiteral("Calcolo_Direttiva"))
            .UpdateChildContent(QStringLiteral("Potenza_Termica_Utile"), QString());
        ASSERT_TRUE(progetto.SaveXml(percorso));
    }
    frmMain& f = Riavvia(false);
    ASSERT_FALSE(f.Ribbon().FileRecenti().isEmpty());
    EXPECT_EQ(f.Ribbon().FileRecenti().first(), percorso);
    f.EseguiComando(35003, percorso);
    Progetto& p = f.ProgettoAperto();
    EXPECT_EQ(p.NomeProgetto, QStringLiteral("Villetta"));
    EXPECT_EQ(p.ListaZone, (QStringList{QStringLiteral("Nuova zona"), QStringLiteral("Nuova zona (2)")}));
    EXPECT_EQ(f.Ribbon().Combo(149)->count(), 2);

    // F9 through the key binding's action: the calculation runs on the
    // project rebuilt from the pages, and the results pane is refreshed.
    auto* riepilogo = qobject_cast<RiepilogoRisultati*>(f.Form(QStringLiteral("frmIndicatori")));
    ASSERT_NE(riepilogo, nullptr);
    EXPECT_TRUE(riepilogo->Testo().startsWith(QStringLiteral("Nessun risultato")));
    // The plant of this project is not entered: the whole command stops at
    // the generation step and says why.
    f.MSG().ClearReportlist();
    f.Ribbon().Azione(50008)->trigger();
    ASSERT_GE(f.MSG().NumeroRighe(), 1);
    EXPECT_TRUE(f.MSG().TestoRiga(0).startsWith(QStringLiteral("Controllo/Calcolo interrotto al passo 10")))
        << f.MSG().TestoRiga(0).toStdString();
    // With the building steps alone the same project calculates.
    {
        shell_test::SoloPassiEdificio soloEdificio;
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
    }
    ASSERT_GE(f.MSG().NumeroRighe(), 1);
    EXPECT_EQ(f.MSG().TestoRiga(0), QStringLiteral("Controllo/Calcolo OK"));
    const QString data = C().DocRisultati.GetChildContent(QStringLiteral("Data_Elaborazione"));
    EXPECT_FALSE(data.isEmpty());
    EXPECT_EQ(riepilogo->Testo(), QStringLiteral("Risultati del calcolo del %1.").arg(data));
    EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);

    // Without climate data the run stops with its message; the pane is refreshed all the same.
    Risposte = {No};
    f.EseguiComando(50001);
    f.MSG().ClearReportlist();
    f.EseguiComando(521);
    EXPECT_TRUE(MessaggioPresente(f, QStringLiteral("Controllo/Calcolo interrotto")));
}

// With the input pages in place, the calculation first has them apply
// their data: the general page of a new project refuses its empty fields.
TEST_F(ComandiProgetto, CalculationAppliesThePagesFirst)
{
    frmMain& f = Avvia();
    ASSERT_NE(f.Form(QStringLiteral("frmGeneral")), nullptr);
    EXPECT_EQ(f.Form(QStringLiteral("frmGeneral"))->metaObject()->className(), QByteArray("frmGeneral"));
    f.MSG().ClearReportlist();
    f.EseguiComando(50008);
    ASSERT_GE(f.MSG().NumeroRighe(), 1);
    EXPECT_FALSE(MessaggioPresente(f, QStringLiteral("Controllo/Calcolo OK")));
    EXPECT_EQ(f.MSG().IconaRiga(0), 0);
}

TEST_F(ComandiProgetto, ZoneSelectorIsAPickList)
{
    frmMain& f = Avvia();
    Progetto& p = f.ProgettoAperto();
    f.EseguiComando(150);
    QComboBox* selettore = f.Ribbon().Combo(149);
    ASSERT_EQ(selettore->count(), 2);
    EXPECT_FALSE(selettore->isEditable());
    EXPECT_EQ(selettore->currentText(), QStringLiteral("Nuova zona (2)"));

    // A name that is not a zone creates nothing.
    f.EseguiComando(149, QStringLiteral("Zona inventata"));
    EXPECT_EQ(p.ListaZone.size(), 2);
    EXPECT_EQ(p.ZonaCorrente, QStringLiteral("Nuova zona (2)"));

    // Choosing a zone switches to it.
    f.Ribbon().Esegui(149, QStringLiteral("Nuova zona"));
    EXPECT_EQ(p.ZonaCorrente, QStringLiteral("Nuova zona"));

    // Delete acts on the selected zone, after the confirmation.
    Risposte = {ModuloC::IdAnnulla};
    f.EseguiComando(151);
    EXPECT_EQ(p.ListaZone.size(), 2);
    ASSERT_FALSE(Domande.empty());
    EXPECT_TRUE(Domande.back().markup.contains(QStringLiteral("<Bold>Nuova zona</Bold>")));
    Risposte = {1957};
    f.EseguiComando(151);
    EXPECT_EQ(p.ListaZone, QStringList{QStringLiteral("Nuova zona (2)")});
    EXPECT_EQ(selettore->count(), 1);
    EXPECT_EQ(selettore->currentText(), QStringLiteral("Nuova zona (2)"));

    // Deleting the last zone leaves a new "Nuova zona".
    Risposte = {1957};
    f.EseguiComando(151);
    EXPECT_EQ(p.ListaZone, QStringList{QStringLiteral("Nuova zona")});
}

TEST_F(ComandiProgetto, SaveChangesPromptOnClose)
{
    frmMain& f = Avvia();
    f.EseguiComando(150);
    Risposte = {Annulla};
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(Impostazione(QStringLiteral("Version")).isEmpty()); // nothing written

    // Sì with a save that fails: the program stays open.
    FileScelto = Casa(QStringLiteral("non/esiste/cartella/x.xml"));
    Risposte = {Si};
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);

    Risposte = {No};
    EXPECT_TRUE(f.close());
    EXPECT_EQ(Impostazione(QStringLiteral("Version")), QStringLiteral("1.35"));
}

// The Lombardy export: calculation, save, then the converter beside the
// program with the project's path; a project never saved asks for a file
// first, and cancelling starts nothing.
TEST_F(ComandiProgetto, LombardyExportStartsTheConverterWithTheSavedProject)
{
    frmMain& f = Avvia(false);
    FileScelto = Documenti() + QStringLiteral("/Casa Rossi");
    f.EseguiComando(50004);
    const QString percorso = Documenti() + QStringLiteral("/Casa Rossi.xml");
    {
        const XmlNode progetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(progetto.LoadXmlFile(percorso));
        const XmlNode clima = XmlNode::NuovoDocumento();
        ASSERT_TRUE(clima.LoadXmlFile(QStringLiteral(BRX_TEST_FIXTURES "/dati_climatici.xml")));
        progetto.GetChildWithTag(QStringLiteral("Dati_Climatici")).RemoveFromTree();
        progetto.AddChildTree(clima);
        shell_test::CompilaZone(progetto);
        // The building's totals, those of its one zone.
        const XmlNode edificio = progetto.GetChildWithTag(QStringLiteral("Edificio"));
        edificio.UpdateChildContent(QStringLiteral("Volume_Lordo"), QStringLiteral("300"));
        edificio.GetChildWithTag(QStringLiteral("Superficie_Utile")).UpdateChildContent(QStringLiteral("Valore"), QStringLiteral("100"));
        // Lombardy: every conditioned zone belongs to a sub-unit.
        mCalcolo::TrovaNodo(progetto, QStringLiteral("Edificio"), QStringLiteral("Calcolo_Prestazione_Energetica"))
            .UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("2"));
        const XmlNode voce = progetto.NewChild(QStringLiteral("Subalterni")).NewChild(QStringLiteral("Subalterno"));
        voce.NewChild(QStringLiteral("Codice"), QStringLiteral("701"));
        voce.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Appartamento"));
        for (XmlNode z = progetto.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); z; z = z.NextSibling()) {
            const XmlNode dati = z.GetChildWithTag(QStringLiteral("Dati_Generali"));
            XmlNode sub = dati.GetChildWithTag(QStringLiteral("Subalterno"));
            if (!sub)
                sub = dati.NewChild(QStringLiteral("Subalterno"));
            sub.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("701"));
            sub.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Appartamento"));
            // The one zone holds the whole building.
            mCalcolo::TrovaNodo(dati, QStringLiteral("Indice_Prestazione_Energetica"))
                .UpdateChildContent(QStringLiteral("Quota_Millesimale"), QStringLiteral("1000"));
        }
        ASSERT_TRUE(progetto.SaveXml(percorso));
    }
    Risposte = {No};
    f.EseguiComando(35003, percorso);

    QTemporaryDir programma;
    const QString registro = programma.filePath(QStringLiteral("argomenti.txt"));
    shell_test::ScriviFile(programma.filePath(QStringLiteral("Selvaport")),
                           QStringLiteral("#!/bin/sh\nprintf '%s|' \"$@\" > '%1'\n").arg(registro).toUtf8());
    QFile::setPermissions(programma.filePath(QStringLiteral("Selvaport")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    f.CartellaProgramma = programma.path();
    C().CodiceProcedura = QStringLiteral("2");
    f.MSG().ClearReportlist();
    {
        shell_test::SoloPassiEdificio soloEdificio; // no plant entered in this project
        f.EseguiComando(50016);
    }
    EXPECT_EQ(f.MSG().TestoRiga(0), QStringLiteral("Controllo/Calcolo OK"));
    EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato); // saved before the converter
    for (int i = 0; i < 250 && !QFileInfo::exists(registro); ++i)
        QTest::qWait(20);
    QTest::qWait(50);
    EXPECT_EQ(QString::fromUtf8(shell_test::LeggiFile(registro)), percorso + QStringLiteral("|"));
    // The converter finds in the file the results of the data saved beside them.
    {
        const XmlNode salvato = XmlNode::NuovoDocumento();
        ASSERT_TRUE(salvato.LoadXmlFile(percorso));
        QStringList avvisi;
        EXPECT_TRUE(mConversione::VerificaRisultatiAggiornati(salvato, avvisi)) << qPrintable(avvisi.join(u'\n'));
    }

    // A new project without a file: the save dialog is cancelled, nothing starts.
    QFile::remove(registro);
    Risposte = {14};
    f.EseguiComando(50001);
    ASSERT_EQ(f.ProgettoAperto().NomeProgetto, QStringLiteral("Progetto1"));
    FileScelto.clear();
    C().CodiceProcedura = QStringLiteral("2");
    f.EseguiComando(50016);
    QTest::qWait(200);
    EXPECT_FALSE(QFileInfo::exists(registro));

    // Without the converter beside the program the export stops silently.
    Risposte = {No};
    f.EseguiComando(35003, percorso);
    f.CartellaProgramma = Casa(QStringLiteral("vuota"));
    C().CodiceProcedura = QStringLiteral("2");
    f.MSG().ClearReportlist();
    {
        shell_test::SoloPassiEdificio soloEdificio;
        f.EseguiComando(50016);
    }
    EXPECT_EQ(f.MSG().NumeroRighe(), 1);
    EXPECT_EQ(f.MSG().TestoRiga(0), QStringLiteral("Controllo/Calcolo OK"));
    QTest::qWait(100);
    EXPECT_FALSE(QFileInfo::exists(registro));
}

// Whatever page was in view and whatever the procedure's pages bring forward
// while the sections are read, an opened project shows its first page under
// the first ribbon tab, and the help pane shows the help of that tab, as at
// start-up.
TEST_F(ComandiProgetto, OpenShowsTheFirstPageAndItsHelp)
{
    frmMain& f = Avvia(false);
    FileScelto = Documenti() + QStringLiteral("/Prima pagina");
    f.EseguiComando(50004);
    const QString percorso = Documenti() + QStringLiteral("/Prima pagina.xml");
    for (const char* procedura : {"1", "2", "3", "4"}) {
        SCOPED_TRACE(procedura);
        {
            const XmlNode progetto = XmlNode::NuovoDocumento();
            ASSERT_TRUE(progetto.LoadXmlFile(percorso));
            mCalcolo::TrovaNodo(progetto, QStringLiteral("Edificio"), QStringLiteral("Calcolo_Prestazione_Energetica"))
                .UpdateChildContent(QStringLiteral("Codice"), QString::fromLatin1(procedura));
            ASSERT_TRUE(progetto.SaveXml(percorso));
        }
        // Another tab and page in view, with their help.
        f.EseguiComando(154);
        ASSERT_EQ(f.PaginaGuida(), QStringLiteral("Apporti-termici-interni.html"));
        Risposte = {No};
        f.EseguiComando(35003, percorso);
        ASSERT_EQ(f.ProgettoAperto().NomeProgetto, QStringLiteral("Prima pagina"));
        EXPECT_EQ(C().CodiceProcedura, QString::fromLatin1(procedura));
        EXPECT_EQ(f.Ribbon().SchedaSelezionata(), 0);
        EXPECT_EQ(f.Area().GruppoSelezionato(), 0);
        EXPECT_EQ(f.Area().PaginaSelezionata(0), 0);
        EXPECT_EQ(f.PaginaGuida(), QStringLiteral("SchedaHome.html"));
    }
}
