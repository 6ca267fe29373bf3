// The zone's DHW need page: the volume of water by dwellings and by activity,
// the entry checks, prospetto 13, the sub-systems through the page state's
// reactions (prospetti 30 and 31, efficiencies, storage), ResetForm and Apply.
#include "supporto_input.h"
#include "tests/tastiera.h"

#include "app/liste_ponti_termici_impianti.h"
#include "document/pagine/impianto_acs.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

#include <cmath>

using namespace input_test;

namespace {

QString N(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

// The float overload passes a float on as it is. With the double one alone, 0.8f would arrive
// widened to about 0.800000012, and the expected text could differ from the box.
QString N(float v)
{
    return mGlobal::TestoNumeroLocale(v);
}

// Looks the activity up by name, so the cases survive a reordering of the list. A name not found
// gives -1, the same value the cases use for no activity: a misspelt name would not show up as an
// error here.
int Attivita(const char* nome)
{
    return int(mArrayCombo1::ListaAttivitaAcs().indexOf(QString::fromUtf8(nome)));
}

// Builds the page on stato for each test, shows it and opens one entry. The entries live in
// stato.Elementi and are written by a save, while the sub-system fields (generation, distribution,
// storage) reach stato through the page's reactions, Apply or ScriviStato. Apply checks those
// fields and leaves the entries alone.
class FabbisognoACS : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pagina = std::make_unique<frmACSQhw>(*c, stato);
        pagina->resize(1300, 900);
        MostraAttiva(*pagina);
        // Its first element, opened as the user does.
        AggiungiSeVuoto(*pagina);
        c.messaggi.ClearReportlist();
    }

    QStringList Errori() const { return c.messaggi.Testi(TipoMessaggio::Errore); }
    frmACSQhw& p() { return *pagina; }

    ContestoProva c;
    PaginaACSQhw stato;
    std::unique_ptr<frmACSQhw> pagina;
};

} // namespace

// CalcoloVolume is called as a static function, without a page. The expected figures for dwellings
// fit three bands: 1.8 l/day per m² up to 50 (50 gives 90), 4.514 × S^-0.2356 × S up to 200, and
// 1.3 per m² beyond (250 gives 325), each times the number of dwellings and rounded.
TEST(FrmACSQhw, VolumeDelleAbitazioniEDelleAltreDestinazioni)
{
    // Cases sit beside the band limits. 50.5 m² already takes the formula: 90.48 becomes 90, where
    // 1.8 per m² would give 91. 200 still takes it: 259, not 260. Then 200.5 × 1.3 = 260.65
    // becomes 261. For offices at 0.2 a unit, 12 gives 2.4 and 12.5 gives 2.5, both expected as 2.
    // Kinds 2 and 7 have nothing to calculate and give 0.
    struct Caso {
        int per;
        float suNu;
        int unita;
        int attivita;
        float vw;
    } casi[] = {
        {0, 50.0f, 1, -1, 90},     {0, 50.5f, 1, -1, 90},  {0, 100.0f, 2, -1, 305}, {0, 120.0f, 1, -1, 175},
        {0, 200.0f, 1, -1, 259},   {0, 200.5f, 1, -1, 261}, {0, 250.0f, 1, -1, 325},
        {1, 10.0f, 1, Attivita("Hotel senza lavanderia*"), 400},
        {1, 150.0f, 1, Attivita("Uffici"), 30},    {1, 12.0f, 1, Attivita("Uffici"), 2},
        {1, 12.5f, 1, Attivita("Uffici"), 2},      {1, 500.0f, 1, Attivita("Scuole"), 0},
        {1, 500.0f, 1, Attivita("Negozi"), 0},     {1, 10.0f, 1, -1, 0},
        // Activities outside the list (only from a file) need nothing.
        {1, 10.0f, 1, 18, 0},                      {1, 10.0f, 1, 40000, 0},
        {2, 300.0f, 1, -1, 0},                     {7, 300.0f, 1, -1, 0},
        // A unit count beyond 16 bits does not wrap.
        {0, 40.0f, 40000, -1, 2880000},
    };
    // The volumes are whole numbers that a float holds exactly, up to the 2,880,000 of the last
    // case (40 × 1.8 × 40000), so they can be compared for plain equality.
    for (const Caso& k : casi)
        EXPECT_EQ(frmACSQhw::CalcoloVolume(k.per, k.suNu, k.unita, k.attivita), k.vw)
            << k.per << ' ' << k.suNu << ' ' << k.unita << ' ' << k.attivita;
}

TEST(FrmACSQhw, Prospetto31Incorporato)
{
    EXPECT_EQ(frmACSQhw::RendimentoProspetto31(0, 2), 0.8f);
    EXPECT_EQ(frmACSQhw::RendimentoProspetto31(3, 1), 0.9f);
    // Type 2 has no versions, so -1 gives 0.75; type 0 has them, and with -1 it gets no value
    // rather than a default.
    EXPECT_EQ(frmACSQhw::RendimentoProspetto31(2, -1), 0.75f);
    EXPECT_EQ(frmACSQhw::RendimentoProspetto31(3, 2), std::nullopt);
    EXPECT_EQ(frmACSQhw::RendimentoProspetto31(9, 0), std::nullopt);
    EXPECT_EQ(frmACSQhw::RendimentoProspetto31(0, -1), std::nullopt);
}

// The volume of dwellings before their area is typed is not known: the box
// stays empty, never "0"; the area typed gives it (50 m2, one dwelling: 90
// l/day).
TEST_F(FabbisognoACS, VolumeVuotoFinoAllaSuperficie)
{
    p().txtDescrizioneZVw->setText(QStringLiteral("Appartamenti"));
    // Focus is moved as the Tab key would move it, and the box is left with a real key press, so
    // the page gets the same focus events as with a user.
    p().cboACSCalcoloPer->setFocus(Qt::TabFocusReason);
    p().cboACSCalcoloPer->setCurrentIndex(0);
    QTest::keyClick(p().cboACSCalcoloPer, Qt::Key_Tab);
    EXPECT_EQ(p().txtACSVw->text(), QString());
    p().TxtACSSu->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(p().TxtACSSu, QStringLiteral("50"));
    QTest::keyClick(p().TxtACSSu, Qt::Key_Tab);
    EXPECT_EQ(p().txtACSVw->text(), QStringLiteral("90"));
}

// A calculated kind chosen in the list locks the volume box and shows at
// once the volume the save writes, never a volume typed before: the question
// names the typed volume it replaces. An entry from the file holding 100 m2
// and two dwellings kept out of sight under its typed 25,92 l/day shows
// 4,514 x 100^-0,2356 x 100 x 2 = 305 l/day; a new one with no area yet
// shows no volume until the area is typed.
TEST_F(FabbisognoACS, TipoCalcolatoSceltoMostraIlVolumeCheSalva)
{
    const QString vw = QStringLiteral("Volume dell'acqua richiesta [l/G]");
    const QString abitazioni = QStringLiteral("Edifici destinati ad abitazioni");
    // The expected volume is worked out here from the formula, then pinned to 305 so that a slip
    // in the test's own arithmetic stops it.
    const float atteso = float(std::lround(4.514 * std::pow(100.0, -0.2356) * 100.0 * 2.0));
    ASSERT_EQ(atteso, 305.0f);
    // The shared step for the two halves of the test: Home picks the first kind by keyboard, and
    // exactly one question must name the volume box. ASSERT_ in a lambda leaves just the lambda,
    // so a failure in here is recorded but the lines after the call still run.
    const auto scegliAbitazioni = [&] {
        c.dialoghi.Richieste.clear();
        p().cboACSCalcoloPer->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p().cboACSCalcoloPer, Qt::Key_Home);
        ASSERT_EQ(p().cboACSCalcoloPer->currentText(), abitazioni);
        EXPECT_FALSE(p().txtACSVw->isEnabled());
        ASSERT_EQ(c.dialoghi.Richieste.size(), 1);
        EXPECT_TRUE(c.dialoghi.Richieste[0].testo.contains(vw)) << c.dialoghi.Richieste[0].testo.toStdString();
    };

    DatiFabbisognoACS d;
    PaginaACSQhw::AzzeraRecord(d);
    d.Descrizione = QStringLiteral("Da file");
    // Kind 2 is the typed volume: area and dwelling count play no part in it, but the record keeps
    // them, and the change of kind brings them back into use.
    d.CalcoloPer = 2;
    d.SuperficieUtile = 100.0f;
    d.NumeroUnita = 2;
    d.Vw = 25.92f;
    stato.Elementi = {d};
    p().ZonaCaricata();
    ASSERT_EQ(p().txtACSVw->text(), N(25.92f));
    scegliAbitazioni();
    EXPECT_EQ(p().txtACSVw->text(), N(atteso));
    // The save goes through the button itself, and has to store the 305 already shown, not the
    // 25,92 the record came with.
    QTest::mouseClick(p().crnPulsanti()->btnSalva, Qt::LeftButton);
    ASSERT_EQ(stato.Elementi.size(), 1u) << Errori().join(u'\n').toStdString();
    EXPECT_EQ(stato.Elementi[0].CalcoloPer, 0);
    EXPECT_EQ(stato.Elementi[0].Vw, atteso);
    EXPECT_EQ(p().txtACSVw->text(), N(atteso));

    // Typed in a new entry: no area yet, no volume shown.
    p().btnGrid->Clic(PannelloAttivita::Aggiungi);
    p().txtDescrizioneZVw->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(p().txtDescrizioneZVw, QStringLiteral("Nuova"));
    p().txtACSVw->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(p().txtACSVw, N(25.92f));
    QTest::keyClick(p().txtACSVw, Qt::Key_Tab);
    // The question is asked again because a typed 25,92 would be replaced; with no area, the box
    // is then emptied instead of showing 0.
    scegliAbitazioni();
    EXPECT_EQ(p().txtACSVw->text(), QString());
}

TEST_F(FabbisognoACS, VociSalvateConIlVolumeCalcolato)
{
    // A new page: one blank manual entry, the sub-systems at their defaults.
    EXPECT_EQ(p().cboACSCalcoloPer->currentIndex(), 2);
    EXPECT_TRUE(p().txtACSVw->isEnabled());
    EXPECT_EQ(p().txtNumUnita->text(), QStringLiteral("1"));
    // Delivery efficiency starts at 0.95 in a locked box; ResetEDueZone shows that choosing origin
    // 1 opens it.
    EXPECT_EQ(p().txtACSEtaErog->text(), Locale(0.95, "0.00"));
    EXPECT_FALSE(p().txtACSEtaErog->isEnabled());
    EXPECT_FALSE(p().TabDistribuzione->isVisible());
    EXPECT_FALSE(p().TabAccumulo->isVisible());
    EXPECT_TRUE(p().Apply());

    p().txtDescrizioneZVw->setText(QStringLiteral("Appartamenti"));
    p().cboACSCalcoloPer->setCurrentIndex(0);
    EXPECT_FALSE(p().txtACSVw->isEnabled());
    p().TxtACSSu->setText(QStringLiteral("100"));
    p().txtNumUnita->setText(QStringLiteral("2"));
    ASSERT_TRUE(p().PBSalva_Click()) << Errori().join(u'\n').toStdString();
    ASSERT_EQ(stato.Elementi.size(), 1u);
    EXPECT_EQ(stato.Elementi[0].Vw, 305.0f);
    EXPECT_EQ(stato.Elementi[0].NumeroUnita, 2);
    // A dwelling entry stores 0 as its activity quantity, and the office entry below stores 0 as
    // its area: the save clears the figure that belongs to the other kind.
    EXPECT_EQ(stato.Elementi[0].NumeroLetti, 0.0f);
    EXPECT_EQ(p().rptZVolumeW->Testo(0, 4), QStringLiteral("305"));
    EXPECT_EQ(p().rptZVolumeW->Testo(0, 3), QStringLiteral("100"));

    p().btnGrid->Clic(PannelloAttivita::Aggiungi);
    p().txtDescrizioneZVw->setText(QStringLiteral("Uffici"));
    p().cboACSCalcoloPer->setCurrentIndex(1);
    p().cboACSTipoAttivita->setCurrentIndex(Attivita("Uffici"));
    EXPECT_EQ(p().LblNu->text(), QStringLiteral("Unità di misura (m²·G)"));
    p().txtACSNumLetti->setText(QStringLiteral("150"));
    ASSERT_TRUE(p().PBSalva_Click()) << Errori().join(u'\n').toStdString();
    ASSERT_EQ(stato.Elementi.size(), 2u);
    EXPECT_EQ(stato.Elementi[1].Vw, 30.0f);
    EXPECT_EQ(stato.Elementi[1].SuperficieUtile, 0.0f);
    EXPECT_EQ(p().rptZVolumeW->Testo(1, 2), QStringLiteral("Uffici"));

    // Prospetto 13: the picked row is the activity's position.
    p().Prospetto_RitornaRisultato(p().cboACSTipoAttivita, QStringLiteral("13"));
    EXPECT_EQ(p().cboACSTipoAttivita->currentText(), QStringLiteral("Attività sportive/palestre"));
    EXPECT_EQ(p().LblNu->text(), QStringLiteral("Unità di misura (per doccia installata)"));
    // Row 18 lies past the end of the activity list, so the pick is ignored and position 13 stays.
    p().Prospetto_RitornaRisultato(p().cboACSTipoAttivita, QStringLiteral("18"));
    EXPECT_EQ(p().cboACSTipoAttivita->currentIndex(), 13);
    p().btnProspetto13_Click();
    // The closing quote is part of the search: it makes sure the value is 13 alone, not a longer
    // one starting with 13.
    EXPECT_TRUE(p().Prospetto->TestoMarkup().contains(QStringLiteral("valore:13\"")));
    p().Prospetto->close();
}

TEST_F(FabbisognoACS, ControlliDelleVoci)
{
    // Each row spoils one field, given by its object name, and states the message code expected: 1
    // for a zero amount or no activity chosen, 2 for a figure too large.
    struct Caso {
        int per;
        const char* su;
        const char* unita;
        const char* vw;
        int attivita;
        const char* campo;
        int codice;
    } casi[] = {
        {0, "100", "0", "", -1, "txtNumUnita", 1},
        {0, "0", "1", "", -1, "TxtACSSu", 1},
        {0, "100000", "1", "", -1, "TxtACSSu", 2},
        {0, "100", "100000", "", -1, "txtNumUnita", 2},
        {2, "", "", "0", -1, "txtACSVw", 1},
        {2, "", "", "10000000", -1, "txtACSVw", 2},
        {1, "", "", "", -1, "cboACSTipoAttivita", 1},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.campo);
        p().txtDescrizioneZVw->setText(QStringLiteral("Voce"));
        // The kind is set before the figures, because changing it can rewrite the volume box; the
        // texts under test have to go in afterwards.
        p().cboACSCalcoloPer->setCurrentIndex(k.per);
        p().TxtACSSu->setText(QString::fromLatin1(k.su));
        p().txtNumUnita->setText(QString::fromLatin1(k.unita));
        p().txtACSVw->setText(QString::fromLatin1(k.vw));
        p().txtACSNumLetti->setText(QStringLiteral("10"));
        p().cboACSTipoAttivita->setCurrentIndex(k.attivita);
        // The fold set here must be undone by the refused save, so that the field named in the
        // message can be seen.
        p().TabCalcoloVw->ImpostaCompressa(true);
        c.messaggi.ClearReportlist();
        const std::vector<DatiFabbisognoACS> prima = stato.Elementi;
        EXPECT_FALSE(p().PBSalva_Click());
        auto* campo = p().findChild<QWidget*>(QString::fromLatin1(k.campo));
        ASSERT_NE(campo, nullptr);
        EXPECT_EQ(Errori(), QStringList{StandardDi(p(), campo, k.codice)});
        EXPECT_FALSE(p().TabCalcoloVw->Compressa());
        EXPECT_EQ(stato.Elementi, prima);
        // The entry list is never Apply's business.
        EXPECT_TRUE(p().Apply());
    }
}

TEST_F(FabbisognoACS, GenerazioneDalProspetto31)
{
    p().chkGeneratore->setChecked(true);
    EXPECT_TRUE(stato.Generatore);
    EXPECT_TRUE(p().TabDistribuzione->isVisible());
    EXPECT_TRUE(p().TabAccumulo->isVisible());
    // With origin 0 the efficiency comes from prospetto 31 and includes the storage, as the label
    // says, so the storage section goes away.
    p().cboOrigineDatiGn->setCurrentIndex(0);
    EXPECT_FALSE(p().TabAccumulo->isVisible());
    EXPECT_EQ(p().lblEtaGn->text(), QStringLiteral("Rendimento di generazione (compreso di eventuale accumulo)"));
    EXPECT_FALSE(p().txtACSEtaGn->isEnabled());

    struct Caso {
        const char* tipo;
        int versione;
        float eta;
    } casi[] = {{"Generatore a gas di tipo istantaneo per sola produzione di acqua calda sanitaria", 2, 0.8f},
                {"Bollitori ad accumulo a fuoco diretto", 1, 0.9f},
                {"Bollitore elettrico ad accumulo", -1, 0.75f}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.tipo);
        ASSERT_GE(p().cboTipoApparecchio->ImpostaTesto(QString::fromUtf8(k.tipo)), 0);
        // A new type clears the version.
        EXPECT_EQ(p().cboVersione->currentIndex(), -1);
        if (k.versione >= 0)
            p().cboVersione->setCurrentIndex(k.versione);
        // False is the result expected for an accepted choice. It is expected for the electric
        // boiler too, which has no version to pick. The efficiency is read after these two calls.
        EXPECT_FALSE(p().Verificatore().ValidateField(p().cboTipoApparecchio));
        EXPECT_FALSE(p().Verificatore().ValidateField(p().cboVersione));
        EXPECT_EQ(p().txtACSEtaGn->text(), N(k.eta));
    }
    EXPECT_EQ(p().cboVersione->count(), 1);
    EXPECT_EQ(p().cboVersione->itemText(0), QStringLiteral("-"));
    EXPECT_FALSE(p().cboVersione->isEnabled());

    // The pick "0?vlx?2?vlx?80": type 0, version 2, 0.8.
    p().Prospetto_RitornaRisultato(p().txtACSEtaGn, QStringLiteral("0?vlx?2?vlx?80"));
    EXPECT_EQ(p().cboTipoApparecchio->currentIndex(), 0);
    EXPECT_EQ(p().cboVersione->currentIndex(), 2);
    EXPECT_EQ(p().txtACSEtaGn->text(), N(0.8));
    EXPECT_EQ(stato.TipoApparecchio, 0);
    EXPECT_EQ(stato.Versione, 2);
    // A type outside the list changes nothing.
    p().Prospetto_RitornaRisultato(p().txtACSEtaGn, QStringLiteral("7?vlx?0?vlx?50"));
    EXPECT_EQ(p().cboTipoApparecchio->currentIndex(), 0);
    // A gas type without version: message 1 on the version.
    p().cboTipoApparecchio->setCurrentIndex(1);
    c.messaggi.ClearReportlist();
    // The change of type has cleared the version picked earlier, so Apply finds a gas type with no
    // version selected.
    EXPECT_FALSE(p().Apply());
    EXPECT_EQ(Errori(), QStringList{StandardDi(p(), p().cboVersione, 1)});
}

TEST_F(FabbisognoACS, RendimentiDistribuzioneEAccumulo)
{
    p().chkGeneratore->setChecked(true);
    p().cboOrigineDatiGn->setCurrentIndex(1);
    // The upper limit is included: 1 passes, 1,001 gets code 2. Zero and an empty box share code
    // 1.
    struct Caso {
        const char* testo;
        bool valido;
        int codice;
        const char* dopo;
    } efficienze[] = {{"1", true, 0, "1"}, {"1,001", false, 2, ""}, {"0", false, 1, ""}, {"", false, 1, ""}};
    p().cboACSOrigineDatiDistribuzione->setCurrentIndex(1);
    for (const Caso& k : efficienze) {
        SCOPED_TRACE(k.testo);
        p().txtACSEtaGn->setText(QString::fromUtf8(k.testo).replace(u',', QLocale().decimalPoint()));
        // The distribution efficiency is put back to 1 in each round, so that generation is the
        // one thing Apply can refuse.
        p().txtEtaD->setText(QStringLiteral("1"));
        c.messaggi.ClearReportlist();
        EXPECT_EQ(p().Apply(), k.valido);
        if (!k.valido)
            EXPECT_EQ(Errori(), QStringList{StandardDi(p(), p().txtACSEtaGn, k.codice)});
    }
    p().txtACSEtaGn->setText(N(0.12345));
    p().txtEtaD->setText(N(0.9));
    EXPECT_TRUE(p().Apply());
    // Apply rounds to three decimals, 0.12345 to 0.123, and the box and the state must get the
    // same rounded figure.
    EXPECT_EQ(p().txtACSEtaGn->text(), N(0.123));
    EXPECT_EQ(stato.EtaGn, 0.123);

    // Storage: hourly losses rounded half to even.
    p().chkAccumulo->setChecked(true);
    EXPECT_TRUE(p().txtACSQAcc->isEnabled());
    // 2.5 and 3.5 are exact in binary, so both are true ties: one goes down to 2 and the other up
    // to 4, where rounding halves up would give 3 and 4.
    for (const auto& [testo, atteso] : {std::pair{2.5, "2"}, std::pair{3.5, "4"}}) {
        p().txtACSQAcc->setText(N(testo));
        EXPECT_TRUE(p().Apply());
        EXPECT_EQ(p().txtACSQAcc->text(), QString::fromLatin1(atteso));
    }

    // Distribution by prospetto 30: the list and the picker.
    p().cboACSOrigineDatiDistribuzione->setCurrentIndex(0);
    c.messaggi.ClearReportlist();
    EXPECT_FALSE(p().Apply());
    EXPECT_EQ(Errori(), QStringList{StandardDi(p(), p().cboTipologiaSistema, 1)});
    p().cboTipologiaSistema->setCurrentIndex(0);
    EXPECT_EQ(p().txtACSCoefficientePerdita->text(), N(0.12));
    EXPECT_EQ(p().txtACSCoefficienteRecupero->text(), N(0.5));
    p().cboTipologiaSistema->setCurrentIndex(1);
    EXPECT_EQ(p().txtACSCoefficientePerdita->text(), N(0.08));
    // Type 1 is already selected, so this pick shows that the coefficients are rewritten even when
    // the list does not move: the recovery goes from one decimal to two.
    p().Prospetto_RitornaRisultato(p().txtACSCoefficientePerdita, QStringLiteral("1?vlx?0,08?vlx?0,5"));
    EXPECT_EQ(p().txtACSCoefficientePerdita->text(), Locale(0.08, "0.00"));
    EXPECT_EQ(p().txtACSCoefficienteRecupero->text(), Locale(0.5, "0.00"));
    EXPECT_TRUE(p().Apply());

    // Unticking: manual origin, type and version cleared, sections hidden.
    p().chkGeneratore->setChecked(false);
    EXPECT_FALSE(p().TabDistribuzione->isVisible());
    EXPECT_FALSE(p().TabAccumulo->isVisible());
    // The origin goes back to 1 and the efficiency box is emptied, yet Apply passes: without a
    // generator that box is no longer required.
    EXPECT_EQ(stato.OrigineGn, 1);
    EXPECT_TRUE(p().txtACSEtaGn->text().isEmpty());
    EXPECT_TRUE(p().Apply());
}

// The recovery coefficient is the share of the distribution losses the
// heated space regains: from 0 to 1. Typed with keys and left with Tab, a
// figure beyond 1 (987654321,3 comes in as "9876543,", seven digits) or the
// 507,37 left of "-507,37" (the minus key refused with a word) is refused
// with the field's message, and Apply stops on it; 0 and 1 pass.
TEST_F(FabbisognoACS, CoefficienteDiRecuperoFraZeroEUno)
{
    tastiera::Clicca(p().chkGeneratore);
    ASSERT_TRUE(p().chkGeneratore->isChecked());
    const QString virgola = QLocale().decimalPoint();
    tastiera::Scegli(p().cboOrigineDatiGn, 1);
    tastiera::Digita(p().txtACSEtaGn, QStringLiteral("0") + virgola + QStringLiteral("9"));
    tastiera::Scegli(p().cboACSOrigineDatiDistribuzione, 0);
    tastiera::Scegli(p().cboTipologiaSistema, 0);
    ASSERT_EQ(p().txtACSCoefficienteRecupero->text(), N(0.5));
    c.messaggi.ClearReportlist();
    // The starting point must pass Apply before any figure is tried, or a refusal in the loop
    // could come from another field.
    ASSERT_TRUE(p().Apply()) << Errori().join(u'\n').toStdString();
    // The spy records refused keys. For "-507,37" the minus is refused and 507,37 stays in the
    // box; for "1,01" no key is refused and the figure fails on its range alone.
    QSignalSpy rifiutati(p().txtACSCoefficienteRecupero, &CasellaNumerica::TastoRifiutato);
    struct Caso {
        QString digitato;
        QString mostrato;
        bool valido;
        bool tastoRifiutato;
    } casi[] = {
        {QStringLiteral("987654321") + virgola + QStringLiteral("3"), QStringLiteral("9876543") + virgola, false, true},
        {QStringLiteral("-507") + virgola + QStringLiteral("37"), QStringLiteral("507") + virgola + QStringLiteral("37"),
         false, true},
        {QStringLiteral("1") + virgola + QStringLiteral("01"), QStringLiteral("1") + virgola + QStringLiteral("01"), false,
         false},
        {QStringLiteral("1"), QStringLiteral("1"), true, false},
        {QStringLiteral("0"), QStringLiteral("0"), true, false},
        {QStringLiteral("0") + virgola + QStringLiteral("45"), QStringLiteral("0") + virgola + QStringLiteral("45"), true,
         false},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.digitato.toStdString());
        c.messaggi.ClearReportlist();
        // Spy and messages start empty in each round; the messages are cleared again before Apply,
        // which has to report the refusal itself.
        rifiutati.clear();
        tastiera::Digita(p().txtACSCoefficienteRecupero, k.digitato);
        EXPECT_EQ(p().txtACSCoefficienteRecupero->text(), k.mostrato);
        EXPECT_EQ(!rifiutati.isEmpty(), k.tastoRifiutato);
        const QStringList atteso =
            k.valido ? QStringList{} : QStringList{StandardDi(p(), p().txtACSCoefficienteRecupero, 2)};
        EXPECT_EQ(Errori(), atteso);
        c.messaggi.ClearReportlist();
        EXPECT_EQ(p().Apply(), k.valido);
        EXPECT_EQ(Errori(), atteso);
    }
    EXPECT_EQ(stato.CoefficienteRecupero, CampoNumero(0.45));
}

TEST_F(FabbisognoACS, ResetEDueZone)
{
    p().cboACSOrigineDatiEtaEr->setCurrentIndex(1);
    EXPECT_TRUE(p().txtACSEtaErog->isEnabled());
    p().txtACSEtaErog->setText(N(0.9));
    p().chkGeneratore->setChecked(true);
    p().cboACSOrigineDatiDistribuzione->setCurrentIndex(0);
    p().cboTipologiaSistema->setCurrentIndex(1);
    // The loss is typed after the type is chosen, since choosing type 1 fills in 0.08; 0.07 marks
    // the zone as having its own figure.
    p().txtACSCoefficientePerdita->setText(N(0.07));
    // Zone A as the zone writer would keep it.
    p().ScriviStato();
    const PaginaACSQhw zonaA = stato;

    p().ResetForm();
    EXPECT_EQ(p().txtACSEtaErog->text(), Locale(0.95, "0.00"));
    EXPECT_FALSE(p().txtACSEtaErog->isEnabled());
    EXPECT_FALSE(p().chkGeneratore->isChecked());
    EXPECT_FALSE(p().TabDistribuzione->isVisible());
    EXPECT_FALSE(p().TabAccumulo->isVisible());
    EXPECT_TRUE(p().Apply());

    // Zone A back: its own coefficients, not the table's.
    stato = zonaA;
    // Loading selects type 1 in the list again, and this must not bring back the table's 0.08: the
    // stored 0.07 has to win.
    p().ZonaCaricata();
    EXPECT_TRUE(p().chkGeneratore->isChecked());
    EXPECT_EQ(p().txtACSEtaErog->text(), N(0.9));
    EXPECT_EQ(p().cboTipologiaSistema->currentIndex(), 1);
    EXPECT_EQ(p().txtACSCoefficientePerdita->text(), N(0.07));

    // Stored choices outside their lists show no selection.
    stato.TipoApparecchio = 12;
    stato.OrigineDistribuzione = 5;
    stato.Elementi.at(0).CalcoloPer = 9;
    stato.Elementi.at(0).TipoAttivita = 99;
    stato.Elementi.at(0).Descrizione = QStringLiteral("Da file");
    p().ZonaCaricata();
    EXPECT_EQ(p().cboTipoApparecchio->currentIndex(), -1);
    EXPECT_EQ(p().cboACSOrigineDatiDistribuzione->currentIndex(), -1);
    EXPECT_EQ(p().cboACSCalcoloPer->currentIndex(), -1);
    EXPECT_EQ(p().cboACSTipoAttivita->currentIndex(), -1);
    EXPECT_EQ(p().rptZVolumeW->Testo(0, 2), QString());
}
