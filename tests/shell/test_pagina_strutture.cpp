// The components editor in the program: both instances reached from the
// ribbon, a component typed as a new user would, New emptying the project's
// editor, and (with BRX_SCHERMATE set) pictures of a wall, a double window and
// a thermal bridge.

#include "aiuti_shell.h"

#include "app/testi_numerici.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/strutture/frm_strutture.h"
#include "shell/ui/area_lavoro.h"

#include <QDir>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>

namespace {

QString L(double v, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(v, QAnyStringView(formato));
}

class PaginaStrutture : public shell_test::AmbienteShell
{
protected:
    static frmStrutture* Editor(frmMain& f, bool progetto)
    {
        return qobject_cast<frmStrutture*>(
            f.Form(progetto ? QStringLiteral("frmStruttureProgetto") : QStringLiteral("frmStruttureArchivio")));
    }

    static void Parete(frmStrutture& e)
    {
        e.cboComponente->setCurrentIndex(0);
        e.txtCodice->setText(QStringLiteral("M30"));
        e.txtDescrizione->setText(QStringLiteral("Muratura in laterizio da 30 cm"));
        e.cboGiacitura->setCurrentIndex(0);
        e.txtFattoreAssorbimentoSolare1->setText(L(0.6, "0.00"));
    }
};

TEST_F(PaginaStrutture, DueEditoriDallaBarraENuovoProgetto)
{
    frmMain& f = Avvia();
    frmStrutture* progetto = Editor(f, true);
    frmStrutture* archivio = Editor(f, false);
    ASSERT_NE(progetto, nullptr);
    ASSERT_NE(archivio, nullptr);
    EXPECT_TRUE(progetto->Strutture_Progetto);
    EXPECT_FALSE(archivio->Strutture_Progetto);

    f.EseguiComando(104);
    EXPECT_EQ(f.Area().GruppoSelezionato(), 0);
    EXPECT_EQ(f.Area().PaginaSelezionata(0), 6);
    f.EseguiComando(107);
    EXPECT_EQ(f.Area().PaginaSelezionata(0), 5);
    EXPECT_EQ(archivio->cboComponente->count(), 3);
    EXPECT_EQ(progetto->cboComponente->count(), 4);

    // A wall as a new user types it: the position fills the resistances.
    f.EseguiComando(104);
    Parete(*progetto);
    EXPECT_EQ(progetto->txtRsi->text(), L(0.13, "0.00"));
    EXPECT_EQ(progetto->txtRse->text(), L(0.04, "0.00"));
    EXPECT_TRUE(progetto->ValidateForm());

    // New: the editor of the project's components is emptied; the archive's is not touched.
    archivio->txtCodice->setText(QStringLiteral("ARCH"));
    f.ProgettoAperto().ProgettoModificato = false;
    Risposte.push_back(14);
    f.EseguiComando(50001);
    EXPECT_EQ(progetto->cboComponente->currentIndex(), -1);
    EXPECT_TRUE(progetto->txtCodice->text().isEmpty());
    EXPECT_TRUE(progetto->txtRsi->text().isEmpty());
    EXPECT_EQ(progetto->txtUmCritica->text(), QStringLiteral("80"));
    EXPECT_EQ(archivio->txtCodice->text(), QStringLiteral("ARCH"));
}

TEST_F(PaginaStrutture, Schermate)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    frmStrutture* progetto = Editor(f, true);
    frmStrutture* archivio = Editor(f, false);
    ASSERT_NE(progetto, nullptr);
    ASSERT_NE(archivio, nullptr);
    f.resize(1400, 900);
    f.move(0, 0);
    f.show();

    f.EseguiComando(104);
    Parete(*progetto);
    progetto->rc->item(1, 0)->setCheckState(Qt::Checked);
    progetto->rc->item(1, 3)->setCheckState(Qt::Checked);
    QTest::qWait(200);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmStruttureProgetto_parete.png")));

    progetto->ResetForm();
    progetto->cboComponente->setCurrentIndex(1);
    progetto->txtCodice->setText(QStringLiteral("F120"));
    progetto->txtDescrizione->setText(QStringLiteral("Finestra doppia soggiorno"));
    progetto->cboTipoSerramento->setCurrentIndex(1);
    progetto->cboGiacitura->setCurrentIndex(0);
    progetto->txtDistanzaTelai->setText(QStringLiteral("120"));
    progetto->cboTipoVetro->setCurrentIndex(5);
    QTest::qWait(200);
    progetto->vp()->ensureWidgetVisible(progetto->TabApportiSolari);
    QTest::qWait(100);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmStruttureProgetto_finestra_doppia.png")));

    f.EseguiComando(107);
    archivio->cboComponente->setCurrentIndex(2);
    archivio->txtCodice->setText(QStringLiteral("PT01"));
    archivio->txtDescrizione->setText(QStringLiteral("Balcone a sbalzo"));
    archivio->cboTipoPonteTermico->setCurrentIndex(1);
    archivio->cboDimensioni->setCurrentIndex(2);
    QTest::qWait(200);
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmStruttureArchivio_ponte_termico.png")));
}

} // namespace
