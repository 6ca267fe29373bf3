// The main window's per-user settings: first start, geometry, the pane
// layout of this version only, folders and version at close; the user
// archives written at exit.

#include "aiuti_shell.h"

#include "shell/impostazioni_finestra.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

class Impostazioni : public shell_test::AmbienteShell
{
};

namespace IF = mImpostazioniFinestra;

} // namespace

TEST_F(Impostazioni, FirstStartUsesTheWorkAreaAndDefaultPanes)
{
    frmMain& f = Avvia();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_FALSE(f.windowState().testFlag(Qt::WindowMaximized));
    // The whole window, frame included, covers the work area: the status bar
    // is on the screen.
    EXPECT_EQ(f.frameGeometry().size(), area.size());
    EXPECT_EQ(f.PaginaGuida(), QStringLiteral("SchedaHome.html"));
    EXPECT_EQ(f.ProgettoAperto().NomeProgetto, QStringLiteral("Progetto1"));
    EXPECT_EQ(f.ProgettoAperto().ListaZone, QStringList{QStringLiteral("Nuova zona")});
    // Panes: messages at the bottom; materials, components, results as one
    // tabbed pane and the help on the right.
    EXPECT_EQ(f.dockWidgetArea(f.Pannello(1)), Qt::BottomDockWidgetArea);
    for (int i = 2; i <= 5; ++i)
        EXPECT_EQ(f.dockWidgetArea(f.Pannello(i)), Qt::RightDockWidgetArea) << i;
    const QList<QDockWidget*> schede = f.tabifiedDockWidgets(f.Pannello(2));
    EXPECT_TRUE(schede.contains(f.Pannello(3)));
    EXPECT_TRUE(schede.contains(f.Pannello(4)));
    EXPECT_FALSE(schede.contains(f.Pannello(5)));
    EXPECT_EQ(f.Pannello(1)->windowTitle(), QStringLiteral("Messaggi"));
    EXPECT_EQ(f.Pannello(3)->windowTitle(), QStringLiteral("Componenti"));
    EXPECT_EQ(f.Pannello(5)->windowTitle(), QStringLiteral("Help"));
}

TEST_F(Impostazioni, CloseWritesGeometryFoldersVersionAndLayouts)
{
    frmMain& f = Avvia();
    f.move(30, 45);
    f.resize(900, 640);
    // The size stored is the outer one, frame included (15 twips a pixel).
    const QSize esterna = f.frameGeometry().size();
    ASSERT_TRUE(ChiudiSenzaDomande());
    EXPECT_EQ(Impostazione(QStringLiteral("WindowState")), QStringLiteral("0"));
    EXPECT_EQ(Impostazione(QStringLiteral("WindowLeft")), QStringLiteral("450"));
    EXPECT_EQ(Impostazione(QStringLiteral("WindowTop")), QStringLiteral("675"));
    EXPECT_EQ(Impostazione(QStringLiteral("WindowWidth")), QString::number(esterna.width() * 15));
    EXPECT_EQ(Impostazione(QStringLiteral("WindowHeight")), QString::number(esterna.height() * 15));
    EXPECT_EQ(Impostazione(QStringLiteral("Version")), QStringLiteral("1.35"));
    EXPECT_EQ(Impostazione(QStringLiteral("ProjectsPath")), C().CartellaProgetti);
    EXPECT_EQ(Impostazione(QStringLiteral("TablesPath")), C().CartellaTabelleUtente);
    EXPECT_FALSE(Impostazione(QStringLiteral("pane")).isEmpty());
    EXPECT_TRUE(Impostazione(QStringLiteral("CommandBar")).startsWith(QStringLiteral("Minimizzata=")));

    // The next start takes the geometry back.
    frmMain& g = Riavvia();
    EXPECT_EQ(g.pos(), QPoint(30, 45));
    EXPECT_EQ(g.size(), QSize(900, 640));
}

TEST_F(Impostazioni, MinimisedCloseWritesNoGeometry)
{
    ScriviImpostazione(QStringLiteral("WindowLeft"), QStringLiteral("1500"));
    ScriviImpostazione(QStringLiteral("WindowTop"), QStringLiteral("750"));
    ScriviImpostazione(QStringLiteral("WindowWidth"), QStringLiteral("12000"));
    ScriviImpostazione(QStringLiteral("WindowHeight"), QStringLiteral("9000"));
    frmMain& f = Avvia();
    f.setWindowState(Qt::WindowMinimized);
    f.move(0, 0);
    ASSERT_TRUE(ChiudiSenzaDomande());
    EXPECT_EQ(Impostazione(QStringLiteral("WindowLeft")), QStringLiteral("1500"));
    EXPECT_EQ(Impostazione(QStringLiteral("WindowWidth")), QStringLiteral("12000"));
    EXPECT_EQ(Impostazione(QStringLiteral("WindowState")), QString());
    // Folders and version are written all the same.
    EXPECT_EQ(Impostazione(QStringLiteral("Version")), QStringLiteral("1.35"));
    EXPECT_FALSE(Impostazione(QStringLiteral("TablesPath")).isEmpty());
}

TEST_F(Impostazioni, MaximisedCloseStoresStateTwoAndOrigin)
{
    frmMain& f = Avvia();
    f.setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(ChiudiSenzaDomande());
    EXPECT_EQ(Impostazione(QStringLiteral("WindowState")), QStringLiteral("2"));
    EXPECT_EQ(Impostazione(QStringLiteral("WindowLeft")), QStringLiteral("0"));
    EXPECT_EQ(Impostazione(QStringLiteral("WindowTop")), QStringLiteral("0"));
    frmMain& g = Riavvia();
    EXPECT_TRUE(g.windowState().testFlag(Qt::WindowMaximized));
}

TEST(GeometriaFinestra, NegativeEdgesStoredAsZeroAndBadValuesTakeDefaults)
{
    shell_test::Applicazione();
    QTemporaryDir cartella;
    ContestoApplicazione c(cartella.filePath(QStringLiteral("i.ini")));
    IF::GeometriaFinestra g{IF::StatoNormale, -1200, -15, 9000, 6000};
    IF::ScriviGeometria(c, g);
    EXPECT_EQ(c.LeggiImpostazione(QStringLiteral("WindowLeft")), QStringLiteral("0"));
    EXPECT_EQ(c.LeggiImpostazione(QStringLiteral("WindowTop")), QStringLiteral("0"));
    c.ScriviImpostazione(QStringLiteral("WindowWidth"), QStringLiteral("molto"));
    c.ScriviImpostazione(QStringLiteral("WindowState"), QStringLiteral("1"));
    const IF::GeometriaFinestra letta = IF::LeggiGeometria(c, {IF::StatoNormale, 1, 2, 3, 4});
    EXPECT_EQ(letta.stato, IF::StatoNormale);
    EXPECT_EQ(letta.sinistra, 0);
    EXPECT_EQ(letta.larghezza, 3);
    EXPECT_EQ(letta.altezza, 6000);
    EXPECT_EQ(IF::PixelInTwip(100, 96), 1500);
    EXPECT_EQ(IF::TwipInPixel(1500, 96), 100);
    EXPECT_EQ(IF::TwipInPixel(1500, 0), 100); // no screen resolution: 96 dpi
}

TEST_F(Impostazioni, PaneLayoutOnlyFromThisVersion)
{
    // A layout written by this version, with the help pane floating.
    {
        frmMain& f = Avvia();
        f.Pannello(5)->setFloating(true);
        ASSERT_TRUE(ChiudiSenzaDomande());
    }
    ASSERT_FALSE(Impostazione(QStringLiteral("pane")).isEmpty());
    {
        frmMain& f = Riavvia();
        EXPECT_TRUE(f.Pannello(5)->isFloating());
        ASSERT_TRUE(ChiudiSenzaDomande());
    }
    // The same layout under an older version's "Version" is ignored...
    ScriviImpostazione(QStringLiteral("Version"), QStringLiteral("1.23"));
    {
        frmMain& f = Riavvia();
        EXPECT_FALSE(f.Pannello(5)->isFloating());
        f.Pannello(5)->setFloating(true);
        ASSERT_TRUE(ChiudiSenzaDomande());
    }
    // ...and after the next close "Version" is "1.35" and the layout applies.
    EXPECT_EQ(Impostazione(QStringLiteral("Version")), QStringLiteral("1.35"));
    frmMain& f = Riavvia();
    EXPECT_TRUE(f.Pannello(5)->isFloating());
}

TEST_F(Impostazioni, DamagedPaneLayoutGivesTheDefaultPanes)
{
    ScriviImpostazione(QStringLiteral("Version"), QStringLiteral("1.35"));
    ScriviImpostazione(QStringLiteral("pane"), QStringLiteral("bm9uIMOoIHVuIGxheW91dA=="));
    ScriviImpostazione(QStringLiteral("CommandBar"), QStringLiteral("\x7f\x01"));
    frmMain& f = Avvia();
    EXPECT_EQ(f.dockWidgetArea(f.Pannello(1)), Qt::BottomDockWidgetArea);
    EXPECT_FALSE(f.Pannello(5)->isFloating());
    EXPECT_FALSE(f.Ribbon().Minimizzata());
}

TEST_F(Impostazioni, ArchivesWrittenAtExitOnlyWhenChanged)
{
    frmMain& f = Avvia();
    const QString strutture = C().PercorsoArchivio(ArchivioUtente::Strutture);
    const QString materiali = C().PercorsoArchivio(ArchivioUtente::MaterialiUtente);
    f.SegnaArchivioModificato(ArchivioUtente::MaterialiUtente);
    f.ProgettoAperto().ProgettoModificato = false;
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(QFileInfo::exists(materiali));
    EXPECT_FALSE(QFileInfo::exists(strutture));
    EXPECT_FALSE(f.ArchivioModificato(ArchivioUtente::MaterialiUtente));
}

TEST_F(Impostazioni, FailedArchiveWriteIsReportedAndKeepsTheFlag)
{
    frmMain& f = Avvia();
    // The archive's path is taken by a folder: the file cannot be written.
    QDir().mkpath(C().PercorsoArchivio(ArchivioUtente::Strutture) + QStringLiteral("/bloccato"));
    f.SegnaArchivioModificato(ArchivioUtente::Strutture);
    f.MSG().ClearReportlist();

    // Command 115: reported in the pane, the flag stays.
    f.EseguiComando(115);
    EXPECT_TRUE(f.ArchivioModificato(ArchivioUtente::Strutture));
    ASSERT_GE(f.MSG().NumeroRighe(), 1);
    EXPECT_TRUE(f.MSG().TestoRiga(0).contains(QStringLiteral("Strutture.xml")));
    EXPECT_EQ(f.MSG().IconaRiga(0), 0);

    // At exit the user is told and may stay.
    f.ProgettoAperto().ProgettoModificato = false;
    Risposte = {DialogoAttivita::IdAnnulla};
    EXPECT_FALSE(f.close());
    ASSERT_FALSE(Domande.empty());
    EXPECT_TRUE(Domande.back().markup.contains(QStringLiteral("archivi dell'utente")));
    EXPECT_TRUE(f.ArchivioModificato(ArchivioUtente::Strutture));
    EXPECT_TRUE(Impostazione(QStringLiteral("Version")).isEmpty());

    // Once the way is free, the retry writes it and clears the flag.
    QDir(C().PercorsoArchivio(ArchivioUtente::Strutture)).removeRecursively();
    EXPECT_TRUE(f.SalvaArchiviUtente());
    EXPECT_FALSE(f.ArchivioModificato(ArchivioUtente::Strutture));
    EXPECT_TRUE(QFileInfo(C().PercorsoArchivio(ArchivioUtente::Strutture)).isFile());
}

// Closing the main window ends the program: no window of it stays on screen
// (the platform quits when the last one goes), whatever was opened before.
TEST_F(Impostazioni, ChiusuraNonLasciaFinestreAperte)
{
    frmMain& f = Avvia();
    f.show();
    QApplication::processEvents();
    // The pages and panes a session shows, one after the other.
    for (const int comando : {101, 104, 152, 201, 204, 512, 601})
        f.EseguiComando(comando);
    QApplication::processEvents();
    ASSERT_TRUE(ChiudiSenzaDomande());
    QApplication::processEvents();
    for (QWindow* w : QGuiApplication::topLevelWindows())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString() << " \"" << w->title().toStdString() << "\" "
                                     << w->width() << "x" << w->height();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString() << " "
                                     << w->metaObject()->className();
}
