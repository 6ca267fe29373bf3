// The internal gains page as the program hosts it: its place in the zone
// group, the procedure's switch of its list commands, the season filter and
// the zone loads that refresh it.

#include "aiuti_shell.h"

#include "document/progetto.h"
#include "input/ui/apporti/frm_apporti_termici.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

namespace {

class PaginaApporti : public shell_test::AmbienteShell
{
};

} // namespace

TEST_F(PaginaApporti, OspitataNelGruppoZoneESeguitaDalProgramma)
{
    frmMain& f = Avvia();
    auto* pagina = qobject_cast<frmApportiTermici*>(f.Form(QStringLiteral("frmApportiTermici")));
    ASSERT_NE(pagina, nullptr);
    Progetto& p = f.ProgettoAperto();

    // Command 154 shows it: zone group, page 2; a failed check brings it forward too.
    f.Area().SelezionaGruppo(0);
    f.EseguiComando(154);
    EXPECT_EQ(f.Area().GruppoSelezionato(), 1);
    EXPECT_EQ(f.Area().PaginaSelezionata(1), 2);
    f.Area().SelezionaGruppo(0);
    shell_test::AggiungiSeVuoto(*pagina);
    pagina->txtDescrizione->setText(QStringLiteral("Alloggio"));
    EXPECT_FALSE(pagina->btnSalva_Click());
    EXPECT_EQ(f.Area().GruppoSelezionato(), 1);
    EXPECT_EQ(f.Area().PaginaSelezionata(1), 2);

    // An entry saved marks the open project modified.
    p.ProgettoModificato = false;
    pagina->cmbOrigineDati->setCurrentIndex(0);
    pagina->cmbDestinazioneUso->setCurrentIndex(0);
    pagina->txtArea->setText(QStringLiteral("100"));
    ASSERT_TRUE(pagina->btnSalva_Click());
    EXPECT_TRUE(p.ProgettoModificato);
    EXPECT_EQ(p.Zona.ApportiTermici.Elementi[0].Descrizione, QStringLiteral("Alloggio"));

    // The procedure's switch of "Aggiungi" and "Duplica".
    f.AbilitaAggiungiDuplica(false);
    EXPECT_FALSE(pagina->btnGrid->Abilitato(PannelloAttivita::Aggiungi));
    EXPECT_FALSE(pagina->btnGrid->Abilitato(PannelloAttivita::Duplica));
    f.AbilitaAggiungiDuplica(true);
    EXPECT_TRUE(pagina->btnGrid->Abilitato(PannelloAttivita::Aggiungi));

    // The season filter of the ribbon: cooling only hides nothing here (the
    // entry counts for both seasons), no season hides it.
    BarraMultifunzione& r = f.Ribbon();
    r.Esegui(171);
    EXPECT_EQ(pagina->rptApportiTermici->NumeroRighe(), 1);
    r.Esegui(172);
    EXPECT_EQ(p.FiltroElementi, QStringLiteral("<>"));
    EXPECT_EQ(pagina->rptApportiTermici->NumeroRighe(), 0);
    r.Esegui(171);
    r.Esegui(172);
    EXPECT_EQ(pagina->rptApportiTermici->NumeroRighe(), 1);

    // A new zone shows a blank list; back in the first zone, its entry.
    const QString prima = p.ZonaCorrente;
    f.EseguiComando(150);
    EXPECT_NE(p.ZonaCorrente, prima);
    EXPECT_TRUE(pagina->txtDescrizione->text().isEmpty());
    f.Ribbon().Esegui(149, prima);
    EXPECT_EQ(pagina->txtDescrizione->text(), QStringLiteral("Alloggio"));
}

// The main window on the page with a flat and an office, for a look. Runs
// only when BRX_SCHERMATE names a folder.
TEST_F(PaginaApporti, Schermata)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    auto* pagina = qobject_cast<frmApportiTermici*>(f.Form(QStringLiteral("frmApportiTermici")));
    ASSERT_NE(pagina, nullptr);
    f.EseguiComando(154);
    const auto voce = [&](const QString& descrizione, int uso, const QString& area) {
        pagina->txtDescrizione->setText(descrizione);
        pagina->cmbOrigineDati->setCurrentIndex(0);
        pagina->cmbDestinazioneUso->setCurrentIndex(uso);
        pagina->txtArea->setText(area);
        EXPECT_TRUE(pagina->btnSalva_Click());
    };
    voce(QStringLiteral("Appartamento piano primo"), 0, QStringLiteral("100"));
    pagina->btnGrid->Clic(PannelloAttivita::Aggiungi);
    voce(QStringLiteral("Ufficio piano terra"), 3, QStringLiteral("250"));
    f.resize(1400, 900);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.grab().save(cartella + QStringLiteral("/frmMain_apporti.png")));
}
