// The Velatrix import in the program, seen on the envelope pages: a two-zone
// sibling project (from its SQL fixture) imported through the window; the
// opaque and windows pages of the first zone show the imported elements,
// also after the project is saved and opened again.

#include "aiuti_shell.h"

#include "app/testi_numerici.h"
#include "import/sorgente_mdb.h"
#include "tests/script_sql.h"
#include "import/ui/frm_velatrix.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/griglia_ostruzioni.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/opaco/frm_involucro_opaco.h"
#include "input/ui/trasparente/frm_involucro_trasparente.h"
#include "shell/ui/barra_multifunzione.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Runs the whole program window through an import and checks what the envelope pages then display.
// The fixture class holds the two shared steps: one drives the modal import window from a queued
// callback, the other selects a zone and compares grid cells and detail fields with the expected
// elements. The first test applies both, saves, restarts and repeats only the page check, so a
// value lost in the file shows up as a difference. The second test only saves pictures. Expected
// numbers pass through the program's own locale formatter, so the comparisons don't depend on the
// decimal separator.
QString L(double v, const char* formato) { return mGlobal::FormattaNumeroLocale(v, QAnyStringView(formato)); }

class ImportazioneVelatrixInvolucro : public shell_test::AmbienteShell
{
protected:
    // The project import through the window, the two-zone fixture chosen.
    void Importa(frmMain& f)
    {
        // Deleted with its contents when this function returns, which is late enough: the command
        // below blocks until the import window closes.
        QTemporaryDir tabelle;
        // The copy is an SQL script despite its .mdb name; it can be read because the loader is
        // replaced below.
        ASSERT_TRUE(QFile::copy(QStringLiteral(BRX_DATA_DIR "/../tests/import/fixtures/velatab.sql"),
                                tabelle.filePath(QStringLiteral("Velatab.mdb"))));
        bool vista = false;
        // Queued before the command, because the command doesn't return while the modal window is
        // open. The callback runs inside that window's event loop, so the locals captured by
        // reference are still alive.
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<frmVelatrix*>(QApplication::activeModalWidget());
            // With no such window, vista stays false and the check after the command reports it.
            if (!w)
                return;
            vista = true;
            // Stands in for the file dialog, which would otherwise wait for a user.
            w->ScegliFile = [](const QString&) {
                return QStringLiteral(BRX_DATA_DIR "/../tests/import/fixtures/progetto_due_zone.sql");
            };
            // Loads SQL text in place of a real database, so no database driver is needed.
            w->CaricaDatabase = [](DatabaseSibling& db, const QString& percorso, const QStringList&,
                                   QString* errore) { return CaricaScriptSql(db, percorso, errore); };
            w->CartellaTabelleSorgente = tabelle.path();
            // Order matters: the project is opened first, then the combo entry is chosen, and only
            // then does the import start.
            w->cmdOpenProj_Click();
            w->TDBImpiantoRisc->setCurrentIndex(0);
            w->btnImporta_Click();
            // Ends the modal loop if the import left the window open; otherwise the command would
            // never return.
            if (w->isVisible())
                w->reject();
        });
        f.EseguiComando(50051);
        EXPECT_TRUE(vista);
    }

    frmInvolucroOpaco* Opaco(frmMain& f)
    {
        return qobject_cast<frmInvolucroOpaco*>(f.Form(QStringLiteral("frmInvolucroOpaco")));
    }
    frmInvolucroTrasparente* Trasparente(frmMain& f)
    {
        return qobject_cast<frmInvolucroTrasparente*>(f.Form(QStringLiteral("frmInvolucroTrasparente")));
    }

    // The first zone on its envelope pages: one wall of M01, one window F01.
    void ControllaPagine(frmMain& f)
    {
        f.Ribbon().Esegui(149, QStringLiteral("Uffici-Z01"));
        // Fatal, since every check below reads the pages of the current zone.
        ASSERT_EQ(f.ProgettoAperto().ZonaCorrente, QStringLiteral("Uffici-Z01"));
        frmInvolucroOpaco* o = Opaco(f);
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->SetCurrentTabitem());
        ASSERT_EQ(o->rptInvolucroOpaco->NumeroRighe(), 1);
        EXPECT_EQ(o->rptInvolucroOpaco->Testo(0, 3), QStringLiteral("Da progetto"));
        EXPECT_EQ(o->rptInvolucroOpaco->Testo(0, 4), QStringLiteral("M01"));
        EXPECT_EQ(o->rptInvolucroOpaco->Testo(0, 6), L(12, "0.00"));
        EXPECT_EQ(o->rptInvolucroOpaco->Testo(0, 7), QStringLiteral("Est"));
        EXPECT_EQ(o->rptInvolucroOpaco->Testo(0, 8), L(0.34, "0.000"));
        EXPECT_EQ(o->rptInvolucroOpaco->Testo(0, 9), QStringLiteral("10"));
        // Focusing the row comes before reading the fields beside the grid, which show the focused
        // element.
        o->rptInvolucroOpaco->FocalizzaRiga(0);
        EXPECT_EQ(o->txtCodiceStruttura->text(), QStringLiteral("M01"));
        EXPECT_EQ(o->cmbEsposizione->currentText(), QStringLiteral("Est"));

        frmInvolucroTrasparente* t = Trasparente(f);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->SetCurrentTabitem());
        ASSERT_EQ(t->rptInvolucroTr->NumeroRighe(), 1);
        EXPECT_EQ(t->rptInvolucroTr->Testo(0, 3), QStringLiteral("Inserimento manuale"));
        EXPECT_EQ(t->rptInvolucroTr->Testo(0, 5), QStringLiteral("F01 - 1"));
        t->rptInvolucroTr->FocalizzaRiga(0);
        EXPECT_EQ(t->txtSuperficieSerramento->text(), L(3, "0.00"));
        EXPECT_EQ(t->txtSuperficieVetro->text(), L(2.4, "0.00"));
        EXPECT_EQ(t->cmbTipoVetro->currentText(), QStringLiteral("Doppio vetro con rivestimento basso-emissivo"));
        EXPECT_TRUE(t->frameChiusureOscuranti->isChecked());
        EXPECT_EQ(t->txtDR->text(), L(0.16, "0.00"));
        EXPECT_TRUE(t->frameSchermaturePermanenti->isChecked());
        EXPECT_EQ(t->cmbTipoTenda->currentText(), QStringLiteral("Tende bianche"));
        EXPECT_EQ(t->txtRiduzioneSchermatPerm_Fglsh->text(), L(0.8, "0.00"));
        // Shading S1: distance in the distance column, height in the height column.
        EXPECT_EQ(t->gridOstruzioni->Testo(0), L(10, "0.000"));
        EXPECT_EQ(t->gridOstruzioni->Testo(1), L(5, "0.000"));
        EXPECT_EQ(t->gridOstruzioni->Testo(5), L(45, "0.00"));

        // The second zone has no envelope lines: no row on either page.
        f.Ribbon().Esegui(149, QStringLiteral("Alloggi-Z'02"));
        // The page pointers obtained above are reused, so the count drops from 1 to 0 only if the
        // zone change refreshes pages that already exist.
        EXPECT_EQ(o->rptInvolucroOpaco->NumeroRighe(), 0);
        EXPECT_EQ(t->rptInvolucroTr->NumeroRighe(), 0);
    }
};

} // namespace

TEST_F(ImportazioneVelatrixInvolucro, PagineDellInvolucroDopoLImportazione)
{
    const QString percorso = Documenti() + QStringLiteral("/Importato.xml");
    {
        frmMain& f = Avvia();
        ASSERT_NO_FATAL_FAILURE(Importa(f));
        // The first message row is added to the failure text only when there is one.
        ASSERT_EQ(f.ProgettoAperto().ListaZone, QStringList({"Uffici-Z01", "Alloggi-Z'02"}))
            << (f.MSG().NumeroRighe() ? f.MSG().TestoRiga(0).toStdString() : "");
        ASSERT_NO_FATAL_FAILURE(ControllaPagine(f));
        ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + QStringLiteral("/Importato"), percorso));
    }
    {
        // A restarted window knows the project only through the saved file. The separate blocks
        // keep the earlier reference out of reach here.
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        ASSERT_EQ(f.ProgettoAperto().ListaZone, QStringList({"Uffici-Z01", "Alloggi-Z'02"}));
        ASSERT_NO_FATAL_FAILURE(ControllaPagine(f));
    }
}

// A picture of the opaque page after the import, for a look under a real
// display server. Runs only when BRX_SCHERMATE names a folder.
TEST_F(ImportazioneVelatrixInvolucro, SchermataDellaPaginaOpachi)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    ASSERT_NO_FATAL_FAILURE(Importa(f));
    f.Ribbon().Esegui(149, QStringLiteral("Uffici-Z01"));
    frmInvolucroOpaco* o = Opaco(f);
    ASSERT_NE(o, nullptr);
    f.resize(1400, 900);
    f.move(0, 0);
    f.show();
    o->SetCurrentTabitem();
    o->rptInvolucroOpaco->FocalizzaRiga(0);
    // Lets pending layout and paint events run before the window is grabbed.
    QTest::qWait(300);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/velatrix_opachi.png")));
    // Scrolls the obstruction grid into view for the second picture.
    o->vp()->ensureWidgetVisible(o->gridOstruzioni);
    QTest::qWait(200);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/velatrix_opachi_ostruzioni.png")));
}
