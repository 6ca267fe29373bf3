// The zone general data page on a project with its zones: defaults by use,
// the field checks, the conditioned switch, the rename and the sub-unit link.
#include "supporto_input.h"

#include "components/allineamento.h"
#include "document/file_progetto.h"
#include "document/pagine/pagina_generale.h"
#include "document/progetto.h"
#include "document/zone.h"
#include "xml/percorsi_xml.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/zone/frm_zone_generale.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <deque>

using namespace input_test;

namespace {

// The window side of the project operations: the zone page shows every zone load.
class ShellProva : public InterfacciaShellProgetto
{
public:
    // Stays null until the page exists, so a zone load that arrives earlier is ignored instead of
    // calling through a null pointer.
    frmZoneGenerale* Pagina = nullptr;
    void ZonaCaricata() override
    {
        if (Pagina)
            Pagina->ZonaCaricata();
    }
};

// Fixture that joins a real project, the page under test and a fake window. Mutators act on the
// page or on the mZone functions, and the results are read from the widgets, the project record or
// the zone document. Dialogs and messages go through the scripted objects in c, so no test waits
// for a user.
class ZoneGenerale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        progetto.Shell = &shell;
        // The page is built on the project and then given to the shell, which passes each later
        // zone load on to it. Both links must be in place before the new project is created below,
        // or its first load would not reach the page.
        pagina = std::make_unique<frmZoneGenerale>(progetto);
        shell.Pagina = pagina.get();
        pagina->SegnalaModifica = [this] { progetto.ProgettoModificato = true; };
        pagina->AbilitaSezioniZona = [this](bool c) { sezioni << c; };
        // Scripted input box: it records what the page asked, then answers with the next queued
        // name. An empty queue returns false and leaves the text alone, which is how a test
        // cancels the box.
        pagina->InputBox = [this](const QString& titolo, const QString& prompt, int lunghezza, QString& testo) {
            Box << QStringList{titolo, prompt, QString::number(lunghezza), testo};
            if (Nomi.empty())
                return false;
            testo = Nomi.front();
            Nomi.pop_front();
            return true;
        };
        // Creates the project with its first zone, "Nuova zona", so every test starts on an
        // unsaved, empty zone page.
        mFileOp::NuovoProgetto(progetto);
        MostraAttiva(*pagina);
        // Messages left by the set-up are dropped, so a test sees just those it causes itself.
        c.messaggi.ClearReportlist();
    }

    // A page that passes Apply: a conditioned zone with a use and the
    // standard temperatures, classified as non-residential with its data.
    void Compila()
    {
        // Both origins are set to the standard one, so the temperatures are filled from the use
        // chosen below and need no typing: use 2 gives 20 for winter.
        pagina->cmbOrigineTempInvernale->setCurrentIndex(0);
        pagina->cmbOrigineTempEstiva->setCurrentIndex(0);
        pagina->cmbDestinazioneUso->setCurrentIndex(2);
        // Ticked before its fields are filled: ticking copies defaults into the block and
        // unticking empties it, so values typed earlier could be lost.
        pagina->FrameClassificazione->setChecked(true);
        pagina->cboTipoVerifica->setCurrentIndex(1);
        pagina->txtAltezzaLocale->setText(QStringLiteral("3"));
        pagina->txtVolumeLordo->setText(QStringLiteral("800"));
        // Origin 0 leaves the area to be typed. With origin 1 the field is emptied and disabled,
        // and the value on the next line would have no purpose.
        pagina->cboOrigineSuperficie->setCurrentIndex(0);
        pagina->txtSuperficie->setText(QStringLiteral("400"));
        pagina->cboOrigineSuperficieUtile->setCurrentIndex(0);
        pagina->txtSuperficieUtile->setText(QStringLiteral("250"));
        pagina->txtMillesimi->setText(QStringLiteral("500"));
    }

    // Apply with one message at most: the message posted ("" none).
    QString ApplyMessaggio()
    {
        c.messaggi.ClearReportlist();
        const bool ok = pagina->Apply();
        EXPECT_LE(c.messaggi.Numero(), 1);
        // The return value and the message must agree: true with no message, false with exactly
        // one. A silent refusal or a warning on success fails here.
        EXPECT_EQ(ok, c.messaggi.Numero() == 0);
        return c.messaggi.Numero() ? c.messaggi.Righe().first().testo : QString();
    }

    // Declaration order matters. The project is built from the context, and the page from the
    // project, so reverse destruction removes the page while the project and the context still
    // exist.
    ContestoProva c;
    Progetto progetto{*c};
    ShellProva shell;
    std::unique_ptr<frmZoneGenerale> pagina;
    QList<bool> sezioni;
    std::deque<QString> Nomi;
    QList<QStringList> Box;
};

// One row of the defaults table: the index in the list of uses and the winter and summer
// temperatures expected with the standard origin.
struct CasoUso
{
    int uso;
    double invernale;
    double estiva;
};

class ZoneGeneraleUso : public ZoneGenerale, public ::testing::WithParamInterface<CasoUso>
{
};

} // namespace

TEST_P(ZoneGeneraleUso, TemperaturePredefinitePerDestinazione)
{
    const CasoUso caso = GetParam();
    pagina->cmbOrigineTempInvernale->setCurrentIndex(0);
    pagina->cmbOrigineTempEstiva->setCurrentIndex(0);
    pagina->cmbDestinazioneUso->setCurrentIndex(caso.uso);
    EXPECT_EQ(pagina->txtTempInvernale->text(), Locale(caso.invernale, "0.00"));
    EXPECT_EQ(pagina->txtTempEstiva->text(), Locale(caso.estiva, "0.00"));
    // With the standard origin the value follows the use, so the field is closed to typing.
    EXPECT_FALSE(pagina->txtTempInvernale->isEnabled());
    // Manual input keeps the value and opens the field; the standard origin
    // brings the default back.
    pagina->cmbOrigineTempInvernale->setCurrentIndex(1);
    EXPECT_TRUE(pagina->txtTempInvernale->isEnabled());
    // A value that differs from all the winter defaults in the table, so the next check can pass
    // only if the default was really put back.
    pagina->txtTempInvernale->setText(QStringLiteral("21"));
    pagina->cmbOrigineTempInvernale->setCurrentIndex(0);
    EXPECT_EQ(pagina->txtTempInvernale->text(), Locale(caso.invernale, "0.00"));
    // No winter origin empties both temperatures.
    pagina->cmbOrigineTempInvernale->AzzeraSelezione();
    EXPECT_TRUE(pagina->txtTempInvernale->text().isEmpty());
    EXPECT_TRUE(pagina->txtTempEstiva->text().isEmpty());
}

// Uses 9, 10 and 13 have temperatures of their own; 13 differs from the ordinary 20/26 in winter
// only. Uses 0 and 5 stand for the ordinary case.
INSTANTIATE_TEST_SUITE_P(Usi, ZoneGeneraleUso,
                         ::testing::Values(CasoUso{9, 28, 28}, CasoUso{10, 18, 24}, CasoUso{13, 18, 26},
                                           CasoUso{0, 20, 26}, CasoUso{5, 20, 26}));

// One row of the limits table: the object name of the field, the value typed, the verification
// type (0 residential, 1 non-residential) and the number of the standard message expected. Message
// 1 is for an empty field, 2 for a value out of range.
struct CasoCampo
{
    const char* campo;
    double valore;
    int tipoVerifica;
    int messaggio; // 0 valid
};

// GoogleTest finds this overload by the parameter type and prints it when a case fails, in place
// of a raw dump of bytes.
void PrintTo(const CasoCampo& c, std::ostream* os)
{
    *os << c.campo << "=" << c.valore << " tipo " << c.tipoVerifica;
}

class ZoneGeneraleCampi : public ZoneGenerale, public ::testing::WithParamInterface<CasoCampo>
{
};

TEST_P(ZoneGeneraleCampi, LimitiDeiCampiNumerici)
{
    const CasoCampo caso = GetParam();
    Compila();
    // Manual origins open the temperature fields. Under the standard origin they are disabled and
    // hold the default, so their limits could not be tried.
    pagina->cmbOrigineTempInvernale->setCurrentIndex(1);
    pagina->cmbOrigineTempEstiva->setCurrentIndex(1);
    pagina->cboTipoVerifica->setCurrentIndex(caso.tipoVerifica);
    if (caso.tipoVerifica == 1)
        pagina->txtAltezzaLocale->setText(QStringLiteral("3"));
    // The page must pass before the field is changed. Whatever message follows is then due to that
    // one value.
    ASSERT_EQ(ApplyMessaggio(), QString());
    auto* campo = pagina->findChild<CasellaNumerica*>(QString::fromLatin1(caso.campo));
    ASSERT_NE(campo, nullptr);
    // Whole values are typed without decimals and others in the local format with two, so 99
    // becomes "99" and 99.01 keeps its local separator. The cast to an integer also keeps
    // QString::number from writing 10000000 as 1e+07.
    const double intero = static_cast<double>(static_cast<long long>(caso.valore));
    campo->setText(intero == caso.valore ? QString::number(static_cast<long long>(caso.valore))
                                          : Locale(caso.valore, "0.00"));
    EXPECT_EQ(ApplyMessaggio(), caso.messaggio ? StandardDi(*pagina, campo, caso.messaggio) : QString()) << campo->text().toStdString();
}

// Rows come in pairs around a limit: 99 passes and 99.01 fails, 9999999 passes and 10000000 fails,
// 30 passes and 30.01 fails. Zero is refused for the winter temperature, the gross volume and the
// height, the last only when the building is non-residential.
INSTANTIATE_TEST_SUITE_P(
    Campi, ZoneGeneraleCampi,
    ::testing::Values(CasoCampo{"txtTempInvernale", 99, 1, 0}, CasoCampo{"txtTempInvernale", 99.01, 1, 2},
                      CasoCampo{"txtTempInvernale", 0, 1, 2}, CasoCampo{"txtTempEstiva", 99.01, 1, 2},
                      CasoCampo{"txtVolumeLordo", 9999999, 1, 0}, CasoCampo{"txtVolumeLordo", 10000000, 1, 2},
                      CasoCampo{"txtVolumeLordo", 0, 1, 2}, CasoCampo{"txtSuperficie", 10000000, 1, 2},
                      CasoCampo{"txtMillesimi", 1000, 1, 0}, CasoCampo{"txtMillesimi", 1000.01, 1, 2},
                      CasoCampo{"txtAltezzaLocale", 30, 1, 0}, CasoCampo{"txtAltezzaLocale", 30.01, 1, 2},
                      CasoCampo{"txtAltezzaLocale", 0, 1, 2},
                      // Residential buildings have no EPacs divisor to ask.
                      CasoCampo{"txtAltezzaLocale", 0, 0, 0}, CasoCampo{"txtAltezzaLocale", 30.01, 0, 0}));

TEST_F(ZoneGenerale, CampiVuotiEOrdineDeiControlli)
{
    // A new zone: nothing chosen, the temperatures closed until an origin is.
    EXPECT_FALSE(pagina->txtTempInvernale->isEnabled());
    EXPECT_FALSE(pagina->txtTempEstiva->isEnabled());
    EXPECT_FALSE(pagina->cboOrigineSuperficie->isEnabled());
    EXPECT_FALSE(pagina->FrameClassificazione->isChecked());
    EXPECT_EQ(pagina->txtACSMassaH2O->text(), Locale(1000, "0"));
    // A new zone: the use is the first field asked.
    EXPECT_EQ(ApplyMessaggio(), StandardDi(*pagina, pagina->cmbDestinazioneUso, 1));
    // A refusal also moves the focus to the field at fault, so the user lands where the correction
    // is needed.
    EXPECT_TRUE(pagina->cmbDestinazioneUso->hasFocus());
    Compila();
    EXPECT_EQ(ApplyMessaggio(), QString());
    // An empty enabled field gives message 1; an automatic area origin
    // empties and disables its value, which is then not asked.
    pagina->txtVolumeLordo->clear();
    EXPECT_EQ(ApplyMessaggio(), StandardDi(*pagina, pagina->txtVolumeLordo, 1));
    EXPECT_TRUE(pagina->txtVolumeLordo->hasFocus());
    pagina->txtVolumeLordo->setText(QStringLiteral("800"));
    pagina->cboOrigineSuperficie->setCurrentIndex(1);
    EXPECT_FALSE(pagina->txtSuperficie->isEnabled());
    EXPECT_TRUE(pagina->txtSuperficie->text().isEmpty());
    EXPECT_EQ(ApplyMessaggio(), QString());
    // An unclassified zone passes with the classification block empty.
    pagina->FrameClassificazione->setChecked(false);
    EXPECT_TRUE(pagina->txtVolumeLordo->text().isEmpty());
    // -1 is the combo index for no selection: unticking the block clears its lists as well as its
    // text fields.
    EXPECT_EQ(pagina->cboTipoVerifica->currentIndex(), -1);
    EXPECT_EQ(ApplyMessaggio(), QString());
}

TEST_F(ZoneGenerale, ClassificazioneCopiaLaPaginaGenerale)
{
    // The general page's data as the callback will hand it over. The lambda holds this local by
    // reference, so it is usable only while this test body runs.
    PaginaGenerale generale;
    generale.OrigineSuperficie = 1;
    generale.OrigineSuperficieUtile = 0;
    generale.ClassificazioneEdificio = 1;
    generale.ACERisc = true;
    generale.ACERAff = false;
    generale.ACEAcs = true;
    generale.ACEIll = true;
    pagina->DatiGenerale = [&] { return generale; };
    pagina->FrameClassificazione->setChecked(true);
    EXPECT_EQ(pagina->cboOrigineSuperficie->currentIndex(), 1);
    // The copied origin 1 has the same effect as choosing it by hand: the area value is closed.
    EXPECT_FALSE(pagina->txtSuperficie->isEnabled());
    EXPECT_EQ(pagina->cboOrigineSuperficieUtile->currentIndex(), 0);
    EXPECT_EQ(pagina->cboTipoVerifica->currentIndex(), 1);
    // isHidden reads the widget's own state and not that of its parents, so the check does not
    // depend on the whole window being on screen.
    EXPECT_FALSE(pagina->crnAltezzaLocale->isHidden());
    // The allocation is not among the copied data. The block sets it to the thousandths tables and
    // locks the list, which is why the thousandths field must be open.
    EXPECT_EQ(pagina->cboRipartizione->TestoCorrente(), QStringLiteral("Tabelle millesimali"));
    EXPECT_FALSE(pagina->cboRipartizione->isEnabled());
    EXPECT_TRUE(pagina->txtMillesimi->isEnabled());
    EXPECT_TRUE(pagina->chkACERisc->isChecked());
    EXPECT_FALSE(pagina->chkACERAff->isChecked());
    EXPECT_TRUE(pagina->ChkACEAcs->isChecked());
    EXPECT_TRUE(pagina->ChkACEIll->isChecked());
    // The tick is copied from the general page, but the box stays locked and the user cannot
    // change it here.
    EXPECT_FALSE(pagina->ChkACEIll->isEnabled());
    // Residential: no EPacs divisor.
    pagina->cboTipoVerifica->setCurrentIndex(0);
    EXPECT_TRUE(pagina->crnAltezzaLocale->isHidden());
}

TEST_F(ZoneGenerale, SalvaRipristinaEZonaCaricata)
{
    Compila();
    pagina->cmbOrigineTempEstiva->setCurrentIndex(1);
    pagina->txtTempEstiva->setText(Locale(25.5, "0.00"));
    // Filling the page may already have raised the flag. It is cleared so that the check after
    // Save shows that saving raises it.
    progetto.ProgettoModificato = false;
    ASSERT_TRUE(pagina->btnSalva_Click());
    EXPECT_TRUE(progetto.ProgettoModificato);
    // A reference to the live record of the current zone, not a copy: it is meant for the checks
    // that follow directly, before another zone is loaded.
    const DatiGeneraliZona& d = progetto.Zona.ZoneGenerale.Dati;
    EXPECT_TRUE(d.Climatizzata);
    EXPECT_EQ(d.IndiceDestinazioneUso, 2);
    EXPECT_EQ(d.IndiceOrigineTempInvernale, 0);
    // Never typed in this test: it comes from use 2 with the standard origin, while the 25.5 below
    // was entered by hand.
    EXPECT_FLOAT_EQ(d.TempInvernale, 20.0f);
    EXPECT_EQ(d.IndiceOrigineTempEstiva, 1);
    EXPECT_FLOAT_EQ(d.TempEstiva, 25.5f);
    EXPECT_TRUE(d.Classificazione);
    EXPECT_EQ(d.IndiceTipoVerifica, 1);
    EXPECT_EQ(d.TestoTipoVerifica, QStringLiteral("Edifici non residenziali"));
    EXPECT_FLOAT_EQ(d.AltezzaLocale, 3.0f);
    EXPECT_FLOAT_EQ(d.VolumeLordo, 800.0f);
    EXPECT_FLOAT_EQ(d.Superficie, 400.0f);
    EXPECT_FLOAT_EQ(d.SuperficieUtile, 250.0f);
    // Compila does not touch the allocation either; index 1 is what ticking the classification
    // selected.
    EXPECT_EQ(d.IndiceRipartizione, 1);
    EXPECT_FLOAT_EQ(d.Millesimi, 500.0f);
    // The classification changed: the zone is stored and listed as classified.
    EXPECT_EQ(progetto.ElencoZoneClassificate, QStringList{QStringLiteral("Nuova zona")});
    // Read back from the zone document and not from the record in memory, which proves that the
    // change reached the stored zone.
    EXPECT_EQ(mCalcolo::LeggiContenuto(mZone::TrovaZonaPerNome(c.contesto->DocZone, QStringLiteral("Nuova zona")),
                                       QStringLiteral("Dati_Generali"), QStringLiteral("Classificazione")),
              QStringLiteral("True"));

    // Edits are undone by Restore, which shows the saved record.
    pagina->txtVolumeLordo->setText(QStringLiteral("5"));
    pagina->cmbDestinazioneUso->setCurrentIndex(9);
    pagina->btnRipristina_Click();
    EXPECT_EQ(pagina->txtVolumeLordo->text(), Locale(800, "0.00"));
    EXPECT_EQ(pagina->cmbDestinazioneUso->currentIndex(), 2);
    EXPECT_EQ(pagina->txtTempEstiva->text(), Locale(25.5, "0.00"));
    EXPECT_EQ(pagina->txtDescrizioneZona->text(), QStringLiteral("Nuova zona"));

    // Another zone, then back: the page shows each zone as stored.
    ASSERT_TRUE(mZone::AggiungiZona(progetto));
    EXPECT_EQ(pagina->txtDescrizioneZona->text(), QStringLiteral("Nuova zona (2)"));
    EXPECT_EQ(pagina->cmbDestinazioneUso->currentIndex(), -1);
    EXPECT_TRUE(pagina->txtTempInvernale->text().isEmpty());
    EXPECT_FALSE(pagina->FrameClassificazione->isChecked());
    mZone::CambiaZona(progetto, QStringLiteral("Nuova zona"), false);
    EXPECT_EQ(pagina->txtDescrizioneZona->text(), QStringLiteral("Nuova zona"));
    EXPECT_EQ(pagina->cmbDestinazioneUso->currentIndex(), 2);
    EXPECT_EQ(pagina->txtTempInvernale->text(), Locale(20, "0.00"));
    EXPECT_TRUE(pagina->FrameClassificazione->isChecked());
    EXPECT_EQ(pagina->txtMillesimi->text(), Locale(500, "0.00"));

    // Saving without a change of classification leaves the list alone.
    progetto.ElencoZoneClassificate = {QStringLiteral("segnaposto")};
    // The zone is still classified, so a rebuilt list would contain "Nuova zona" and the
    // placeholder would be gone.
    ASSERT_TRUE(pagina->btnSalva_Click());
    EXPECT_EQ(progetto.ElencoZoneClassificate, QStringList{QStringLiteral("segnaposto")});
}

TEST_F(ZoneGenerale, SpuntaClimatizzatoConConferma)
{
    // Gives the page choices that a refusal must keep and a confirmation must clear.
    Compila();
    sezioni.clear();
    // Annulla: ticked again, lists kept, nothing disabled.
    c.dialoghi.Si = false;
    pagina->ckZonaClimatizzata->setChecked(false);
    // Must stop the test on failure, because the next line takes the first element of the list of
    // requests.
    ASSERT_EQ(c.dialoghi.Domande, 1);
    const RichiestaDialogo& r = c.dialoghi.Richieste.first();
    EXPECT_EQ(r.titolo, QStringLiteral("BRX4700"));
    EXPECT_EQ(r.markup, QStringLiteral("<TextBlock TextWrapping='Wrap'  TextAlignment='left' "
                                       "VerticalAlignment='Center' FontSize='11'>Attenzione! <LineBreak/>Questa "
                                       "operazione disabilita alcune sezioni. Continuare?</TextBlock>"));
    EXPECT_EQ(r.idOk, 1);
    EXPECT_TRUE(r.conAnnulla);
    EXPECT_TRUE(pagina->ckZonaClimatizzata->isChecked());
    EXPECT_EQ(pagina->cmbDestinazioneUso->currentIndex(), 2);
    EXPECT_EQ(pagina->cmbOrigineTempInvernale->currentIndex(), 0);
    // Exactly one notification, with true: the refusal puts the tick back and reports the sections
    // as available, without first switching them off.
    EXPECT_EQ(sezioni, QList<bool>{true});
    EXPECT_TRUE(pagina->FrameClassificazione->isChecked());

    // Ok: lists cleared, blocks hidden, five sections off, project modified.
    c.dialoghi.Si = true;
    progetto.ProgettoModificato = false;
    pagina->ckZonaClimatizzata->setChecked(false);
    // Two questions for two attempts: putting the tick back after the refusal did not ask a third
    // one.
    EXPECT_EQ(c.dialoghi.Domande, 2);
    EXPECT_FALSE(pagina->ckZonaClimatizzata->isChecked());
    EXPECT_EQ(pagina->cmbDestinazioneUso->currentIndex(), -1);
    EXPECT_EQ(pagina->cmbOrigineTempInvernale->currentIndex(), -1);
    EXPECT_EQ(pagina->cmbOrigineTempEstiva->currentIndex(), -1);
    EXPECT_TRUE(pagina->crnDestinazioneUso->isHidden());
    EXPECT_TRUE(pagina->frameTempInterna->isHidden());
    EXPECT_TRUE(pagina->FrameClassificazione->isHidden());
    EXPECT_FALSE(pagina->FrameClassificazione->isChecked());
    EXPECT_EQ(sezioni.last(), false);
    EXPECT_TRUE(progetto.ProgettoModificato);
    // An unconditioned zone has nothing to check.
    EXPECT_EQ(ApplyMessaggio(), QString());
    // Saved as unconditioned, so the reload at the end of the test has a stored state to show.
    ASSERT_TRUE(pagina->btnSalva_Click());
    EXPECT_FALSE(progetto.Zona.ZoneGenerale.Dati.Climatizzata);

    // Ticking again asks nothing; the cleared lists stay cleared.
    pagina->ckZonaClimatizzata->setChecked(true);
    EXPECT_EQ(c.dialoghi.Domande, 2);
    EXPECT_FALSE(pagina->FrameClassificazione->isHidden());
    EXPECT_FALSE(pagina->FrameClassificazione->isChecked());
    EXPECT_EQ(pagina->cmbDestinazioneUso->currentIndex(), -1);
    EXPECT_EQ(sezioni.last(), true);

    // Loading the unconditioned zone asks nothing and switches the sections off.
    mZone::AggiungiZona(progetto);
    mZone::CambiaZona(progetto, QStringLiteral("Nuova zona"), false);
    EXPECT_EQ(c.dialoghi.Domande, 2);
    EXPECT_FALSE(pagina->ckZonaClimatizzata->isChecked());
    EXPECT_EQ(sezioni.last(), false);
}

TEST_F(ZoneGenerale, ProceduraQuattroNonCambiaLAbilitazioneDellaClassificazione)
{
    c.contesto->CodiceProcedura = QStringLiteral("4");
    // Closed by hand because SetUp built the page before the procedure code was changed.
    pagina->FrameClassificazione->setEnabled(false);
    pagina->ckZonaClimatizzata->setChecked(false);
    pagina->ckZonaClimatizzata->setChecked(true);
    // Switching the conditioned box off and on may show the block again, but under this procedure
    // it must not enable it.
    EXPECT_FALSE(pagina->FrameClassificazione->isEnabled());
    EXPECT_FALSE(pagina->FrameClassificazione->isHidden());
}

// Procedure "4" certifies the building alone: a new zone cannot be marked.
TEST_F(ZoneGenerale, ProceduraQuattroNuovaZonaSenzaClassificazione)
{
    c.contesto->CodiceProcedura = QStringLiteral("4");
    // The code is read when the form is reset, so the page built in SetUp can be reused with a new
    // procedure.
    pagina->ResetForm();
    EXPECT_FALSE(pagina->FrameClassificazione->isEnabled());
    EXPECT_FALSE(pagina->FrameClassificazione->isChecked());
    // The way back is checked too: a reset under another procedure has to enable the block again.
    c.contesto->CodiceProcedura = QStringLiteral("1");
    pagina->ResetForm();
    EXPECT_TRUE(pagina->FrameClassificazione->isEnabled());
}

// One rename attempt. For a refused name, riproposto is the text offered in the second box; for an
// accepted one it is the name the zone ends up with.
struct CasoNome
{
    const char* digitato;
    const char* messaggio; // nullptr: accepted
    const char* riproposto;
};

class ZoneGeneraleRinomina : public ZoneGenerale, public ::testing::WithParamInterface<CasoNome>
{
};

TEST_P(ZoneGeneraleRinomina, NomiRifiutatiEAccettati)
{
    const CasoNome caso = GetParam();
    ASSERT_TRUE(mZone::AggiungiZona(progetto)); // "Nuova zona (2)", current
    // Gives the row " soggiorno " a zone to collide with, one that differs from it only in case
    // and outer spaces.
    mZone::RinominaZona(progetto, QStringLiteral("Nuova zona"), QStringLiteral("Soggiorno"));
    // Only one name is queued. After a refusal the page asks again, finds the queue empty and
    // takes that as a cancel, which ends the loop.
    Nomi = {QString::fromUtf8(caso.digitato)};
    pagina->btnRinominaZona_Click();
    ASSERT_GE(Box.size(), 1);
    // Title, prompt, the maximum length of 64 characters and the current name as the starting
    // text.
    EXPECT_EQ(Box.first(), (QStringList{"Rinomina", "Descrizione zona", "64", "Nuova zona (2)"}));
    if (!caso.messaggio) {
        EXPECT_EQ(Box.size(), 1);
        EXPECT_EQ(progetto.ZonaCorrente, QString::fromUtf8(caso.riproposto));
        EXPECT_EQ(pagina->txtDescrizioneZona->text(), progetto.ZonaCorrente);
        // Looked up by identifier with the new name: the rename has to change the identifier and
        // the description together.
        const XmlNode z = mZone::TrovaZonaPerId(c.contesto->DocZone, progetto.ZonaCorrente);
        ASSERT_FALSE(z.isNull());
        EXPECT_EQ(z.GetChildContent(QStringLiteral("Descrizione")), progetto.ZonaCorrente);
        // The renamed zone keeps its place at the end of the list.
        EXPECT_EQ(progetto.ListaZone.last(), progetto.ZonaCorrente);
        return;
    }
    // Refused: the message, the box again on the trimmed text, nothing renamed.
    EXPECT_EQ(c.messaggi.Testi(TipoMessaggio::Errore), QList<QString>{QString::fromUtf8(caso.messaggio)});
    // Two boxes: the refused attempt and the repeated question, which the empty queue cancels.
    ASSERT_EQ(Box.size(), 2);
    EXPECT_EQ(Box.last().last(), QString::fromUtf8(caso.riproposto));
    EXPECT_EQ(progetto.ZonaCorrente, QStringLiteral("Nuova zona (2)"));
}

// The first row is a reserved description and the second a duplicate, both found whatever the case
// and the outer spaces. The third differs from the zone's own name only in case, so the duplicate
// check must not count the zone being renamed.
INSTANTIATE_TEST_SUITE_P(
    Nomi, ZoneGeneraleRinomina,
    ::testing::Values(
        CasoNome{"  EDIFICIO  ", "Attenzione! Impossibile assegnare questa descrizione a una zona.", "EDIFICIO"},
        CasoNome{" soggiorno ", "Attenzione! Impossibile rinominare la zona. Descrizione zona già esistente.",
                 "soggiorno"},
        CasoNome{"  NUOVA ZONA (2) ", nullptr, "NUOVA ZONA (2)"}, CasoNome{"Cucina", nullptr, "Cucina"}));

TEST_F(ZoneGenerale, RinominaSegueGliAmbientiNonClimatizzati)
{
    // Zone "Nuova zona" is unconditioned; "Nuova zona (2)" has an unheated
    // space that is that zone.
    c.dialoghi.Si = true;
    pagina->ckZonaClimatizzata->setChecked(false);
    // Saved before the next zone is added, so that "Nuova zona" is on record as unconditioned.
    ASSERT_TRUE(pagina->btnSalva_Click());
    ASSERT_TRUE(mZone::AggiungiZona(progetto));
    auto& ambienti = progetto.Zona.AmbientiNonClimatizzati.Elementi;
    ambienti.front().Descrizione = QStringLiteral("Garage");
    // The space points to the other zone by name, which is why a rename has to follow it wherever
    // that name is held.
    ambienti.front().ZonaNonClimatizzata = QStringLiteral("Nuova zona");
    // Writes the reference into the zone document; the list of unconditioned zones checked below
    // must still name "Nuova zona".
    mZone::SalvaZonaCorrente(progetto);
    ASSERT_EQ(progetto.ElencoZoneNonClimatizzate, QStringList{QStringLiteral("Nuova zona")});

    // Renamed from the current zone (stored copy) and from the other one (page).
    mZone::CambiaZona(progetto, QStringLiteral("Nuova zona"), false);
    Nomi = {QStringLiteral("Cantina")};
    pagina->btnRinominaZona_Click();
    ASSERT_EQ(progetto.ZonaCorrente, QStringLiteral("Cantina"));
    EXPECT_EQ(progetto.ElencoZoneNonClimatizzate, QStringList{QStringLiteral("Cantina")});
    const XmlNode altra = mZone::TrovaZonaPerNome(c.contesto->DocZone, QStringLiteral("Nuova zona (2)"));
    EXPECT_EQ(mCalcolo::LeggiContenuto(altra, QStringLiteral("Involucro"), QStringLiteral("Ambienti_Non_Climatizzati"),
                                       QStringLiteral("Ambiente"), QStringLiteral("Zona_Non_Climatizzata")),
              QStringLiteral("Cantina"));

    mZone::CambiaZona(progetto, QStringLiteral("Nuova zona (2)"), false);
    mZone::CambiaZona(progetto, QStringLiteral("Cantina"), false);
    // The page of the other zone holds the reference while that zone is current.
    mZone::CambiaZona(progetto, QStringLiteral("Nuova zona (2)"), false);
    Nomi.clear();
    // Called directly, without the page's button, so no input box opens. The zone renamed is not
    // the current one this time, and the reference must change in the loaded record.
    mZone::RinominaZona(progetto, QStringLiteral("Cantina"), QStringLiteral("Box"));
    EXPECT_EQ(progetto.Zona.AmbientiNonClimatizzati.Elementi.front().ZonaNonClimatizzata, QStringLiteral("Box"));
    EXPECT_EQ(progetto.ElencoZoneNonClimatizzate, QStringList{QStringLiteral("Box")});
}

// The calculation said the zone belongs to no sub-unit: the sub-unit chosen
// on the zone's page takes that message out of the pane at once.
TEST_F(ZoneGenerale, SubalternoSceltoRitiraIlMessaggioDelCalcolo)
{
    PannelloMessaggi pannello;
    // Messages now go to a real pane, because the test needs one that can withdraw a message by
    // its key.
    c.contesto->ImpostaSinkMessaggi(&pannello);
    c.contesto->CodiceProcedura = QStringLiteral("2");
    pagina->MostraSubalterni(true);
    progetto.Subalterni.Elementi = {{QStringLiteral("A1"), QStringLiteral("Appartamento")}};
    const QString testo = QStringLiteral("La zona termica %1 non appartiene ad alcun subalterno").arg(progetto.ZonaCorrente);
    // Posted under a key made from the zone name. The second message has no key and must still be
    // there after the choice.
    pannello.MessaggioConChiave(mAllineamentoStrutture::ChiaveSubalternoZona(progetto.ZonaCorrente), testo,
                                TipoMessaggio::Errore);
    pannello.Messaggio(QStringLiteral("Altro messaggio"), TipoMessaggio::Avviso);
    pagina->btnSub_Click();
    ASSERT_FALSE(pagina->ucReport->isHidden());
    // Return picks the current row, so the picker has to open with a row already current.
    QTest::keyClick(pagina->ucReport, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(pagina->txtsubalterno->text(), QStringLiteral("A1 - Appartamento"));
    EXPECT_EQ(pannello.Conta(testo), 0) << pannello.Tutti().toStdString();
    EXPECT_EQ(pannello.Conta(QStringLiteral("Altro messaggio")), 1);
    // The context outlives this body while the pane does not, so the fixture's own collector is
    // put back first.
    c.contesto->ImpostaSinkMessaggi(&c.messaggi);
}

TEST_F(ZoneGenerale, SubalternoConLaProceduraDue)
{
    EXPECT_TRUE(pagina->crnSubalterni->isHidden());
    c.contesto->CodiceProcedura = QStringLiteral("2");
    pagina->MostraSubalterni(true);
    EXPECT_FALSE(pagina->crnSubalterni->isHidden());
    // The field only shows the choice; the code and description come from the picker and are not
    // typed.
    EXPECT_FALSE(pagina->txtsubalterno->isEnabled());
    progetto.Subalterni.Elementi = {{QStringLiteral("A1"), QStringLiteral("Appartamento")},
                                    {QStringLiteral("B2"), QStringLiteral("Box auto")}};
    // A choice of a hidden picker changes nothing.
    pagina->UcRitornaValore(QStringLiteral("A1"), QStringLiteral("Appartamento"));
    EXPECT_TRUE(pagina->txtsubalterno->text().isEmpty());
    pagina->btnSub_Click();
    ASSERT_FALSE(pagina->ucReport->isHidden());
    // The picker is filled from the project's list when it opens. The count is asserted first
    // because topLevelItem returns null for a row that does not exist.
    ASSERT_EQ(pagina->ucReport->topLevelItemCount(), 2);
    EXPECT_EQ(pagina->ucReport->topLevelItem(1)->text(0), QStringLiteral("B2"));
    pagina->UcRitornaValore(QStringLiteral("B2"), QStringLiteral("Box auto"));
    EXPECT_EQ(pagina->txtsubalterno->text(), QStringLiteral("B2 - Box auto"));
    EXPECT_TRUE(pagina->ucReport->isHidden());
    // The picker opens on the chosen code.
    pagina->btnSub_Click();
    EXPECT_EQ(pagina->ucReport->currentItem()->text(0), QStringLiteral("B2"));
    // The button works as a switch: a second click closes the open picker and leaves the choice as
    // it was.
    pagina->btnSub_Click();
    EXPECT_TRUE(pagina->ucReport->isHidden());
    // Escape abandons the choice.
    pagina->btnSub_Click();
    ASSERT_FALSE(pagina->ucReport->isHidden());
    QTest::keyClick(pagina->ucReport, Qt::Key_Escape);
    EXPECT_TRUE(pagina->ucReport->isHidden());
    EXPECT_EQ(pagina->txtsubalterno->text(), QStringLiteral("B2 - Box auto"));

    // Save runs the field checks, so the page must be filled before the sub-unit can be stored.
    Compila();
    // The description comes from the sub-unit list at Save.
    progetto.Subalterni.Elementi[1].Descrizione = QStringLiteral("Autorimessa");
    // The page still shows "Box auto", picked before the list changed. Save looks the description
    // up again by the code B2 and stores "Autorimessa".
    ASSERT_TRUE(pagina->btnSalva_Click());
    EXPECT_EQ(progetto.Zona.ZoneGenerale.Dati.CodiceSubalterno, QStringLiteral("B2"));
    EXPECT_EQ(progetto.Zona.ZoneGenerale.Dati.DescrizioneSubalterno, QStringLiteral("Autorimessa"));
    pagina->btnRipristina_Click();
    EXPECT_EQ(pagina->txtsubalterno->text(), QStringLiteral("B2 - Autorimessa"));

    // An unconditioned zone hides the block under procedure "2".
    c.dialoghi.Si = true;
    pagina->ckZonaClimatizzata->setChecked(false);
    EXPECT_TRUE(pagina->crnSubalterni->isHidden());
    // An explicit call shows the block again even though the zone is still unconditioned.
    pagina->MostraSubalterni(true);
    EXPECT_FALSE(pagina->crnSubalterni->isHidden());
}
