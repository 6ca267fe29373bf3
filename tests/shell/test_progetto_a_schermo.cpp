// What the screen shows belongs to the project in hand: the results and the
// messages of the previous project go at New and Open, the workspace title
// names the page shown, the start-up tells once what data are not installed,
// the dialogs speak Italian and every title names the program once.

#include "aiuti_progetto_completo.h"
#include "aiuti_shell.h"

#include "app/pagina_ospitata.h"

#include "results/ui/frm_indicatori.h"
#include "results/ui/frm_risultati.h"
#include "results/ui/frm_totali.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"
#include "shell/ui/lingua_finestre.h"
#include "shell/ui/registro_pagine.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

namespace {

class ProgettoASchermo : public shell_test::AmbienteShell
{
protected:
    int Righe(frmMain& f, const QString& parte)
    {
        int n = 0;
        for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
            if (f.MSG().TestoRiga(i).contains(parte))
                ++n;
        return n;
    }
};

constexpr qint16 Prosegui = 14;

} // namespace

TEST_F(ProgettoASchermo, NewAfterResultsEmptiesTheIndicatorsAndTheMessages)
{
    frmMain& f = Avvia();
    auto* indicatori = qobject_cast<frmIndicatori*>(f.Form(QStringLiteral("frmIndicatori")));
    ASSERT_NE(indicatori, nullptr);

    // Results of a calculation, as the driver leaves them, shown in the pane.
    const XmlNode risultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    risultati.NewChild(QStringLiteral("Data_Elaborazione"), QStringLiteral("12/12/2026 10:00"));
    const XmlNode globale =
        risultati.NewChild(QStringLiteral("EP")).NewChild(QStringLiteral("Edificio")).NewChild(QStringLiteral("Globale"));
    globale.NewChild(QStringLiteral("EPgl"), QStringLiteral("87.5"));
    globale.NewChild(QStringLiteral("Classe_Energetica"), QStringLiteral("d"));
    C().DocRisultati = risultati;
    mRegistroPagine::Ospitata(indicatori).aggiornaIndicatori();
    ASSERT_EQ(indicatori->Valore(8), QStringLiteral("D"));
    ASSERT_TRUE(indicatori->Valore(10).contains(QStringLiteral("12/12/2026")));
    C().Messaggi().Messaggio(QStringLiteral("errore del progetto di prima"), TipoMessaggio::Errore);

    Risposte = {Prosegui};
    f.EseguiComando(50001);
    EXPECT_EQ(indicatori->Valore(8), QString());
    EXPECT_FALSE(indicatori->Valore(10).contains(QStringLiteral("12/12/2026"))) << indicatori->Valore(10).toStdString();
    EXPECT_EQ(Righe(f, QStringLiteral("errore del progetto di prima")), 0);
    EXPECT_EQ(f.MSG().NumeroRighe(), 0);
}

TEST_F(ProgettoASchermo, OpenClearsTheMessagesOnlyWhenTheFileIsTaken)
{
    frmMain& f = Avvia();
    FileScelto = Documenti() + QStringLiteral("/Cartella progetti/Bifamiliare");
    QDir().mkpath(Documenti() + QStringLiteral("/Cartella progetti"));
    f.EseguiComando(50004);
    const QString percorso = FileScelto + QStringLiteral(".xml");
    ASSERT_TRUE(QFileInfo::exists(percorso));

    // A file that cannot be opened leaves the open project and its messages.
    C().Messaggi().Messaggio(QStringLiteral("nota del progetto aperto"), TipoMessaggio::Avviso);
    FileScelto = Documenti() + QStringLiteral("/non esiste.xml");
    f.EseguiComando(50002);
    EXPECT_EQ(Righe(f, QStringLiteral("nota del progetto aperto")), 1);

    // A project opened: the previous messages go. The Open dialog starts in
    // the folder of the last project.
    QString cartellaDialogo;
    f.ChiediFileApertura = [&](const QString&, const QString& cartella, const QString& filtro) {
        cartellaDialogo = cartella;
        EXPECT_EQ(filtro, QStringLiteral("BRX 4700 Data File (*.xml)"));
        return percorso;
    };
    f.EseguiComando(50002);
    EXPECT_EQ(QDir(cartellaDialogo), QDir(Documenti() + QStringLiteral("/Cartella progetti")));
    EXPECT_EQ(Righe(f, QStringLiteral("nota del progetto aperto")), 0);
    EXPECT_EQ(f.ProgettoAperto().NomeProgetto, QStringLiteral("Bifamiliare"));

    // After a restart, from the recent list.
    frmMain& g = Riavvia();
    g.ChiediFileApertura = [&](const QString&, const QString& cartella, const QString&) {
        cartellaDialogo = cartella;
        return QString();
    };
    g.EseguiComando(50002);
    EXPECT_EQ(QDir(cartellaDialogo), QDir(Documenti() + QStringLiteral("/Cartella progetti")));
    // Ctrl+O is Open.
    EXPECT_EQ(g.Ribbon().Azione(50002)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
}

TEST_F(ProgettoASchermo, StartWithDataNotInstalledTellsOnceWithoutErrors)
{
    // The data folder of the source tree lacks the optional data sets.
    frmMain& f = Avvia();
    int note = 0;
    for (int i = 0; i < f.MSG().NumeroRighe(); ++i) {
        EXPECT_NE(f.MSG().IconaRiga(i), 0) << f.MSG().TestoRiga(i).toStdString();
        if (f.MSG().TestoRiga(i).startsWith(QStringLiteral("Dati del programma non ancora installati: "))) {
            ++note;
            EXPECT_EQ(f.MSG().IconaRiga(i), 2);
            // The base materials archive ships with the program: never named as missing.
            for (const char* archivio : {"archivio materiali", "categorie dei materiali", "retini dei materiali"})
                EXPECT_FALSE(f.MSG().TestoRiga(i).contains(QString::fromUtf8(archivio)))
                    << f.MSG().TestoRiga(i).toStdString();
        }
    }
    EXPECT_LE(note, 1);
    EXPECT_EQ(f.MSG().NumeroSegnali(), 0);
}

TEST_F(ProgettoASchermo, WorkspaceTitleNamesThePageShown)
{
    frmMain& f = Avvia();
    AreaLavoro& a = f.Area();
    EXPECT_EQ(a.Titolo(), QStringLiteral("Generale :: Progetto"));
    // A tab clicked.
    a.Gruppo(0)->setCurrentIndex(1);
    EXPECT_EQ(a.Titolo(), QStringLiteral("Dati climatici :: Progetto"));
    // A command on the project keeps the page's name.
    f.EseguiComando(156);
    f.EseguiComando(150);
    EXPECT_EQ(a.Titolo(), QStringLiteral("Opachi :: Scambi termici con l'esterno"));
    // A page without a command of its own: its tab caption.
    a.Gruppo(2)->setCurrentIndex(1);
    f.Ribbon().SelezionaScheda(2);
    EXPECT_EQ(a.Titolo(), QStringLiteral("Canalizzazioni"));
    // The certificates: never the title of the results page.
    f.EseguiComando(601);
    f.EseguiComando(602);
    EXPECT_EQ(a.GruppoSelezionato(), 4);
    EXPECT_EQ(a.Titolo(), QStringLiteral("Attestati"));
    // The results viewer keeps the title of the report it shows.
    f.EseguiComando(506);
    f.EseguiComando(601);
    a.Gruppo(3)->setCurrentIndex(0);
    EXPECT_EQ(a.Titolo(), QStringLiteral("Riscaldamento :: Fabbisogno di zona"));
    // New shows the first pages again, and names them (the zone added above
    // is dropped without saving).
    Risposte = {DialogoAttivita::IdNo};
    f.EseguiComando(50001);
    EXPECT_EQ(a.Titolo(), QStringLiteral("Generale :: Progetto"));
}

TEST_F(ProgettoASchermo, ItalianDialogsAndTitlesNamingTheProgramOnce)
{
    frmMain& f = Avvia();
    ASSERT_TRUE(QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_it.qm")))
        << "qt6-translations-l10n is not installed";
    QDialogButtonBox pulsanti(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(pulsanti.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
    EXPECT_EQ(pulsanti.button(QDialogButtonBox::Close)->text(), QStringLiteral("Chiudi"));

    const std::pair<const char*, const char*> titoli[] = {
        {"Apri", "Apri \xE2\x80\x94 BRX4700"},
        {"", "BRX4700"},
        {"BRX4700", "BRX4700"},
        {"Progetto1 - Brenso BRX4700 1.35 PRO", "Progetto1 - Brenso BRX4700 1.35 PRO"},
        {"Opzioni di BRX 4700", "Opzioni di BRX 4700"},
    };
    for (const auto& [titolo, atteso] : titoli)
        EXPECT_EQ(mLinguaFinestre::TitoloConProgramma(QString::fromUtf8(titolo)), QString::fromUtf8(atteso)) << titolo;

    // A dialog shown gets the name; the main window's title has it once.
    QDialog dialogo(&f);
    dialogo.setWindowTitle(QStringLiteral("Salva progetto con nome"));
    dialogo.show();
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Salva progetto con nome \u2014 BRX4700"));
    dialogo.setWindowTitle(QStringLiteral("Ordinamento zone"));
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Ordinamento zone \u2014 BRX4700"));
    dialogo.close();
    EXPECT_EQ(f.windowTitle().count(QStringLiteral("BRX4700")), 1) << f.windowTitle().toStdString();
}

// A calculation run while a results table is on screen shows its own figures
// there at once, as the table shown again would.
TEST_F(ProgettoASchermo, CalculationRefreshesTheResultsOnScreen)
{
    const QString percorso = Documenti() + QStringLiteral("/Completo.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    frmMain& f = Avvia();
    f.EseguiComando(35003, percorso);
    ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
    shell_test::SenzaAllineamento(f);
    f.EseguiComando(505);
    auto* risultati = qobject_cast<frmRisultati*>(f.FormCreata(QStringLiteral("frmRisultati")));
    ASSERT_NE(risultati, nullptr);
    ASSERT_TRUE(risultati->isVisible());
    const auto tabella = [risultati] {
        const QAbstractItemModel* m = risultati->GrigliaInPrimoPiano()->model();
        QStringList celle;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                celle << m->index(r, c).data().toString();
        return celle.join(QLatin1Char('|')).toStdString();
    };
    const std::string prima = tabella();

    f.Ribbon().Azione(50008)->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Contesto().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("Data_Elaborazione")))
        << shell_test::Messaggi(f);
    const std::string dopo = tabella();
    EXPECT_NE(dopo, prima);
    f.EseguiComando(505);
    EXPECT_EQ(tabella(), dopo);

    // The same for the totals, shown first with no results.
    f.Contesto().DocRisultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
    f.EseguiComando(601);
    auto* totali = qobject_cast<frmTotali*>(f.FormCreata(QStringLiteral("frmTotali")));
    ASSERT_NE(totali, nullptr);
    ASSERT_TRUE(totali->isVisible());
    const auto albero = [totali] {
        QStringList voci;
        for (QTreeWidgetItemIterator i(totali->Albero()); *i; ++i)
            for (int c = 0; c < (*i)->columnCount(); ++c)
                voci << (*i)->text(c);
        return voci.join(QLatin1Char('|')).toStdString();
    };
    const std::string senzaRisultati = albero();
    f.Ribbon().Azione(50008)->trigger();
    QCoreApplication::processEvents();
    const std::string totaliDopo = albero();
    EXPECT_NE(totaliDopo, senzaRisultati);
    f.EseguiComando(601);
    EXPECT_EQ(albero(), totaliDopo);
}

// The totals in a 1024 x 700 window: every unit ("kWh/(m²·anno)",
// "kgCO2/(m²·anno)") fits its column; the captions give way instead.
TEST_F(ProgettoASchermo, TotaliInFinestraPiccolaMostranoLeUnitaIntere)
{
    const QString percorso = Documenti() + QStringLiteral("/Completo.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    frmMain& f = Avvia();
    f.EseguiComando(35003, percorso);
    ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
    shell_test::SenzaAllineamento(f);
    f.resize(1024, 700);
    f.show();
    f.EseguiComando(601);
    f.Ribbon().Azione(50008)->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Contesto().DocRisultati.SearchForTag(XmlNode(), QStringLiteral("Data_Elaborazione")))
        << shell_test::Messaggi(f);
    auto* totali = qobject_cast<frmTotali*>(f.FormCreata(QStringLiteral("frmTotali")));
    ASSERT_NE(totali, nullptr);
    ASSERT_TRUE(totali->isVisible());
    QTreeWidget* albero = totali->Albero();
    ASSERT_LE(albero->viewport()->width(), 800);
    int unita = 0;
    for (QTreeWidgetItemIterator i(albero); *i; ++i) {
        const QString testo = (*i)->text(1);
        if (testo.isEmpty())
            continue;
        ++unita;
        EXPECT_GT(albero->columnWidth(1), QFontMetrics((*i)->font(1)).horizontalAdvance(testo))
            << testo.toStdString();
    }
    EXPECT_GT(unita, 0);
    EXPECT_EQ(albero->columnWidth(0) + albero->columnWidth(1) + albero->columnWidth(2), albero->viewport()->width());
}
