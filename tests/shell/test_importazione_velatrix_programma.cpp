// The Velatrix import in the program: the command opens the window in the
// chosen mode; a two-zone sibling project (from its SQL fixture) replaces the
// open project, shown by the general and climate pages and the zone list.

#include "aiuti_shell.h"

#include "app/messaggi.h"
#include "app/testi_numerici.h"
#include "document/file_progetto.h"
#include "engine/driver/controllo_dati.h"
#include "import/sorgente_mdb.h"
#include "tests/script_sql.h"
#include "import/ui/frm_velatrix.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "input/ui/generale/frm_general.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"

#include <QComboBox>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class ImportazioneVelatrixProgramma : public shell_test::AmbienteShell
{
protected:
    // Runs the command; `azione` drives the modal window, which is closed after.
    void Esegui(frmMain& f, int comando, const std::function<void(frmVelatrix&)>& azione)
    {
        bool vista = false;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<frmVelatrix*>(QApplication::activeModalWidget());
            if (!w)
                return;
            vista = true;
            azione(*w);
            if (w->isVisible())
                w->reject();
        });
        f.EseguiComando(comando);
        EXPECT_TRUE(vista);
    }
};

} // namespace

TEST_F(ImportazioneVelatrixProgramma, ComandiEProgettoImportato)
{
    frmMain& f = Avvia();
    Esegui(f, 50052, [](frmVelatrix& w) {
        EXPECT_EQ(w.CosaImporto, 0);
        EXPECT_TRUE(w.windowTitle().startsWith("Importa archivi da Velatrix")) << w.windowTitle().toStdString();
    });

    int righe = -1;
    QStringList daCompletare;
    QTemporaryDir tabelle;
    ASSERT_TRUE(QFile::copy(QStringLiteral(BRX_DATA_DIR "/../tests/import/fixtures/velatab.sql"),
                            tabelle.filePath(QStringLiteral("Velatab.mdb"))));
    Esegui(f, 50051, [&](frmVelatrix& w) {
        EXPECT_TRUE(w.windowTitle().startsWith("Importa da Velatrix")) << w.windowTitle().toStdString();
        w.ScegliFile = [](const QString&) {
            return QStringLiteral(BRX_DATA_DIR "/../tests/import/fixtures/progetto_due_zone.sql");
        };
        w.CaricaDatabase = [](DatabaseSibling& db, const QString& percorso, const QStringList&, QString* errore) {
            return CaricaScriptSql(db, percorso, errore);
        };
        // The structures' materials come from the sibling's tables database.
        w.CartellaTabelleSorgente = tabelle.path();
        w.cmdOpenProj_Click();
        w.TDBImpiantoRisc->setCurrentIndex(0);
        w.btnImporta_Click();
        righe = w.vsReport->isHidden() ? -1 : w.vsReport->rowCount();
        for (int i = 12; i < righe; ++i)
            daCompletare << w.vsReport->item(i, 0)->text();
    });
    // The twelve notices and the pages the import leaves to the user: the
    // sibling has no thermal capacity, which the calculation needs per zone.
    EXPECT_EQ(righe, 16) << (f.MSG().NumeroRighe() ? f.MSG().TestoRiga(0).toStdString() : "");
    ASSERT_EQ(daCompletare.size(), 4);
    EXPECT_TRUE(daCompletare[0].contains("descrizione del progetto (Progetto > Generale)"));
    EXPECT_TRUE(daCompletare[1].contains("(Impianto > Generatore)"));
    EXPECT_EQ(daCompletare[2], "Da completare prima del calcolo: la capacità termica della zona \"Uffici-Z01\" "
                               "(Zone termiche > Capacità termica); l'importazione non la porta.");
    EXPECT_TRUE(daCompletare[3].contains("zona \"Alloggi-Z'02\" (Zone termiche > Capacità termica)"));

    Progetto& p = f.ProgettoAperto();
    EXPECT_EQ(p.ListaZone, QStringList({"Uffici-Z01", "Alloggi-Z'02"}));
    QComboBox* zone = f.Ribbon().Combo(149);
    ASSERT_NE(zone, nullptr);
    ASSERT_EQ(zone->count(), 2);
    EXPECT_EQ(zone->itemText(1), "Alloggi-Z'02");

    auto* generale = qobject_cast<frmGeneral*>(f.Form(QStringLiteral("frmGeneral")));
    ASSERT_NE(generale, nullptr);
    EXPECT_EQ(generale->txtVolumeLordo->RealNumber(), 1200.5);
    EXPECT_EQ(generale->cboOrigineSuperficie->currentText(), "Inserimento manuale");
    auto* clima = qobject_cast<frmDatiClimatici*>(f.Form(QStringLiteral("frmDatiClimatici")));
    ASSERT_NE(clima, nullptr);
    EXPECT_EQ(clima->cboRegione->currentText(), "Piemonte");
    EXPECT_EQ(clima->cboComune->currentText(), "Samone");
    EXPECT_DOUBLE_EQ(p.DatiClimatici.Latitudine, 45.4506);
    EXPECT_TRUE(p.ProgettoModificato);

    // F9 stops where the notices said: the project description first, then,
    // once it is typed, the heating generator page (Impianto > Generatore).
    const auto calcola = [&f] {
        f.MSG().ClearReportlist();
        f.EseguiComando(50008);
        QStringList messaggi;
        for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
            messaggi << f.MSG().TestoRiga(i);
        return messaggi.join(u'\n');
    };
    EXPECT_TRUE(calcola().contains("Descrizione del progetto: dato obbligatorio"));

    // The data check of the calculation stops on each imported zone, naming
    // it and the page to fill, instead of a need computed without capacity
    // or without air change.
    {
        ASSERT_TRUE(mFileOp::CostruisciProgetto(p));
        RegistroMessaggi controllo;
        EXPECT_FALSE(mCalcolo::ControllaDatiDiIngresso(p.Contesto().DocProgetto, mCalcolo::AgganciCalcolo{}, controllo));
        const QStringList errori = controllo.Testi(TipoMessaggio::Errore);
        for (const QString& zona : {QStringLiteral("Uffici-Z01"), QStringLiteral("Alloggi-Z'02")})
            EXPECT_TRUE(errori.contains(QStringLiteral("Controllo/Calcolo interrotto: zona \"%1\": non ha nessun elemento di "
                                                       "capacità termica; inserirlo nella pagina \"Capacità termica\".")
                                            .arg(zona)))
                << errori.join(u'\n').toStdString();
        // The second zone's rooms have no air change in the file: it has no
        // ventilation entry, and is named for it.
        EXPECT_TRUE(errori.contains(QStringLiteral("Controllo/Calcolo interrotto: zona \"Alloggi-Z'02\": non ha nessuna voce di "
                                                   "ventilazione; inserirla nella pagina \"Ventilazione\".")))
            << errori.join(u'\n').toStdString();
        EXPECT_FALSE(errori.join(u'\n').contains(QStringLiteral("\"Uffici-Z01\": non ha nessuna voce di ventilazione")))
            << errori.join(u'\n').toStdString();
    }
    generale->txtDescrizioneProgetto->setText(QStringLiteral("Uffici"));
    calcola();
    EXPECT_EQ(f.Area().GruppoSelezionato(), 2);
    EXPECT_EQ(f.Area().PaginaSelezionata(2), 6);
}
