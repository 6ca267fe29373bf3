// The DHW distribution page: a blank section, the recirculation box and the
// method it selects, prospetto 30 through the list and the picker, the pumps,
// OK into the list and the grid, the list commands, Apply.
#include "supporto_input.h"
#include "tests/tastiera.h"

#include "document/pagine/elenco_elementi.h"
#include "document/pagine/impianto_acs.h"
#include "input/ui/acs_distribuzione/frm_acs_distribuzione.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/uc_calcolo_wpo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace input_test;

namespace {

// Expected texts go through mGlobal::TestoNumeroLocale, so the comparisons carry no fixed decimal
// separator. The float parameter keeps literals such as 0.08f at the precision the record's
// coefficients have.
QString N(float v)
{
    return mGlobal::TestoNumeroLocale(v);
}

// Gives each test its own context, page state and page. The page is built on stato, so a test
// drives the widgets and then reads the outcome in stato.Elementi, in the grid and in the error
// messages, or edits stato first and has the page reload it.
class DistribuzioneACS : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pagina = std::make_unique<frmACSDistribuzione>(*c, stato);
        pagina->resize(1300, 900);
        // The page has to be on screen: isVisible() is false for a child of a hidden window,
        // whatever the page decided for that child, and the tests check which panel is shown.
        MostraAttiva(*pagina);
        // Its first element, opened as the user does.
        AggiungiSeVuoto(*pagina);
        // Messages raised while opening the page and its first element are dropped, so Errori()
        // returns what the test's own steps produced.
        c.messaggi.ClearReportlist();
    }

    QStringList Errori() const { return c.messaggi.Testi(TipoMessaggio::Errore); }
    frmACSDistribuzione& p() { return *pagina; }

    // A ring with typed-in pipe data: inside, U 0.25 W/(m K), 40 m, 55 °C.
    void Ricircolo(const QString& descrizione)
    {
        p().txtACSDescrizioneD->setText(descrizione);
        // The tick comes before the panel is filled because it switches the page to Appendice A
        // and puts 80 in the recovery percentage. That figure is not typed in this helper, yet the
        // saved record is expected to hold it.
        p().chkRicircolo->setChecked(true);
        frmAppendiceA& a = *p().frmAppAACS;
        a.cboPosTubazioni->setCurrentIndex(0);
        a.cboOrigineDatiTrasmittanza->setCurrentIndex(1);
        a.txtTrasmittanze->setText(N(0.25f));
        a.txtLunghezze->setText(QStringLiteral("40"));
        a.TxtTAvg->setText(QStringLiteral("55"));
    }

    // Declaration order counts: members are destroyed in reverse, so the page goes first, while
    // the context and the state it was built on still exist.
    ContestoProva c;
    PaginaACSDistribuzione stato;
    std::unique_ptr<frmACSDistribuzione> pagina;
};

} // namespace

TEST_F(DistribuzioneACS, UnTrattoNuovoMostraIlProspetto30SenzaTipoNePompe)
{
    EXPECT_EQ(p().txtACSDescrizioneD->text(), QString());
    EXPECT_FALSE(p().chkRicircolo->isChecked());
    // Method 1 is prospetto 30 and 0 is Appendice A. The list is disabled because the
    // recirculation box decides the method, as the next test shows.
    EXPECT_EQ(p().cboMetodoCalcolo->currentIndex(), 1);
    EXPECT_FALSE(p().cboMetodoCalcolo->isEnabled());
    // -1 is the combo's "no selection"; with no system type there is no table row to read, so both
    // coefficients stay empty.
    EXPECT_EQ(p().cboTipologiaSistema->currentIndex(), -1);
    EXPECT_EQ(p().txtACSCoefficientePerdita->text(), QString());
    EXPECT_EQ(p().txtACSCoefficienteRecupero->text(), QString());
    EXPECT_FALSE(p().chkPompe->isChecked());
    EXPECT_FALSE(p().cboFvPompa->isEnabled());
    EXPECT_FALSE(p().PBApplica->isEnabled());
    EXPECT_TRUE(p().crnACSDistrSenzaRicircolo->isVisible());
    EXPECT_FALSE(p().frmAppAACS->isVisible());
    ASSERT_EQ(p().rptZDistribuzione->NumeroRecord(), 1);
    // Seven cells: description, method, four for the pipes of a ring (U, length, position, mean
    // temperature) and pump power. They stay blank until a save, even though the form already
    // shows method 1.
    for (int cella = 0; cella < 7; ++cella)
        EXPECT_EQ(p().rptZDistribuzione->Testo(0, cella), QString()) << cella;
    // Nothing to check: Apply is always true.
    EXPECT_TRUE(p().Apply());
    EXPECT_TRUE(Errori().isEmpty());
}

TEST_F(DistribuzioneACS, IlRicircoloSceglieIlMetodoEAbilitaApplica)
{
    p().chkRicircolo->setChecked(true);
    EXPECT_EQ(p().cboMetodoCalcolo->currentIndex(), 0);
    EXPECT_EQ(p().frmAppAACS->txtPercentualeRec->text(), QStringLiteral("80"));
    EXPECT_EQ(p().frmAppAACS->cboTipoCalcolo->count(), 1);
    EXPECT_EQ(p().frmAppAACS->cboTipoCalcolo->currentText(), frmAppendiceA::InserimentoManuale);
    EXPECT_TRUE(p().PBApplica->isEnabled());
    EXPECT_TRUE(p().frmAppAACS->isVisible());
    EXPECT_FALSE(p().crnACSDistrSenzaRicircolo->isVisible());

    p().chkRicircolo->setChecked(false);
    EXPECT_EQ(p().cboMetodoCalcolo->currentIndex(), 1);
    EXPECT_FALSE(p().PBApplica->isEnabled());
    EXPECT_FALSE(p().frmAppAACS->isVisible());
    EXPECT_TRUE(p().crnACSDistrSenzaRicircolo->isVisible());
}

TEST_F(DistribuzioneACS, Prospetto30DallaListaEDalProspetto)
{
    struct Caso {
        int tipo;
        float perdita;
    } casi[] = {{0, 0.12f}, {1, 0.08f}};
    for (const Caso& k : casi) {
        p().cboTipologiaSistema->setCurrentIndex(k.tipo);
        EXPECT_EQ(p().txtACSCoefficientePerdita->text(), N(k.perdita)) << k.tipo;
        EXPECT_EQ(p().txtACSCoefficienteRecupero->text(), N(0.5f)) << k.tipo;
    }

    // A picked row replaces both with two decimals.
    p().cboTipologiaSistema->setCurrentIndex(0);
    // The picker returns type, loss and recovery joined by "?vlx?". Starting from type 0, this row
    // moves the list to type 1 and replaces both coefficient texts.
    p().Prospetto_RitornaRisultato(p().txtACSCoefficientePerdita, QStringLiteral("1?vlx?0,08?vlx?0,5"));
    EXPECT_EQ(p().cboTipologiaSistema->currentIndex(), 1);
    EXPECT_EQ(p().txtACSCoefficientePerdita->text(), Locale(0.08, "0.00"));
    EXPECT_EQ(p().txtACSCoefficienteRecupero->text(), Locale(0.5, "0.00"));
    p().Prospetto_RitornaRisultato(p().txtACSCoefficientePerdita, QStringLiteral("0?vlx?0.12?vlx?0.5"));
    EXPECT_EQ(p().txtACSCoefficientePerdita->text(), Locale(0.12, "0.00"));

    // Rows outside the list of types, or short ones, change nothing.
    for (const char* riga : {"2?vlx?0,3?vlx?0,1", "-1?vlx?0,3?vlx?0,1", "x?vlx?0,3?vlx?0,1", "1?vlx?0,3", ""}) {
        // Types 2 and -1 lie outside the list, x is no number, and "1?vlx?0,3" has a valid type
        // but no recovery: that one shows the row is checked as a whole before its type is
        // applied.
        p().Prospetto_RitornaRisultato(p().txtACSCoefficientePerdita, QString::fromLatin1(riga));
        EXPECT_EQ(p().cboTipologiaSistema->currentIndex(), 0) << riga;
        EXPECT_EQ(p().txtACSCoefficientePerdita->text(), Locale(0.12, "0.00")) << riga;
    }

    // The picker file is installed with the three fields of each value.
    p().btnProspetto30_Click();
    // The row's value carries the same three-field text that Prospetto_RitornaRisultato takes
    // apart, so the markup and the parser must change together.
    EXPECT_TRUE(p().Prospetto->TestoMarkup().contains(QStringLiteral("valore:1?vlx?0,08?vlx?0,5")));
    EXPECT_TRUE(c.messaggi.Testi(TipoMessaggio::Informazione).isEmpty());
    p().Prospetto->close();
}

TEST_F(DistribuzioneACS, PompeTipoEFattoreFV)
{
    struct Caso {
        const char* tipo;
        float fv;
    } casi[] = {{"a velocità costante", 1.0f}, {"a velocità variabile", 0.6f}};
    // Both rounds save over the same element 0, so the stored factor has to move from 1.0 to 0.6
    // instead of keeping the first value.
    for (const Caso& k : casi) {
        p().txtACSDescrizioneD->setText(QStringLiteral("Montante"));
        p().cboTipologiaSistema->setCurrentIndex(1);
        p().chkPompe->setChecked(true);
        EXPECT_TRUE(p().cboFvPompa->isEnabled());
        ASSERT_GE(p().cboFvPompa->ImpostaTesto(QString::fromUtf8(k.tipo)), 0);
        p().ucCalcoloWpoACS->cboTipoCalcolo->setCurrentIndex(1);
        p().ucCalcoloWpoACS->txtWpo->setText(QStringLiteral("45"));
        ASSERT_TRUE(p().PBSalva_Click()) << Errori().join(u'\n').toStdString();
        const DatiDistribuzioneACS& d = stato.Elementi.at(0);
        EXPECT_TRUE(d.PompePresenti);
        EXPECT_EQ(d.FvPompa, k.fv) << k.tipo;
        EXPECT_EQ(d.Wpo.PotenzaElettrica, 45.0f);
        EXPECT_EQ(p().rptZDistribuzione->Testo(0, 6), QStringLiteral("45"));
    }

    // Unticking clears the kind and the pump control.
    p().chkPompe->setChecked(false);
    EXPECT_EQ(p().cboFvPompa->currentIndex(), -1);
    EXPECT_EQ(p().ucCalcoloWpoACS->txtWpo->text(), QString());

    // Pumps ticked with no kind: message 1 on OK, nothing stored.
    const DatiDistribuzioneACS prima = stato.Elementi.at(0);
    // The kind is still unselected from the unticking above. The section is folded and a power
    // typed, so the absent kind is what the save objects to, and unfolding the section is the
    // save's doing.
    p().chkPompe->setChecked(true);
    p().TabAusiliari->ImpostaCompressa(true);
    p().ucCalcoloWpoACS->txtWpo->setText(QStringLiteral("30"));
    c.messaggi.ClearReportlist();
    EXPECT_FALSE(p().PBSalva_Click());
    // StandardDi gives the standard message of a field for a code: in these tests 1 goes with an
    // empty or zero entry, 2 with one out of range.
    EXPECT_EQ(Errori(), QStringList{StandardDi(p(), p().cboFvPompa, 1)});
    EXPECT_FALSE(p().TabAusiliari->Compressa());
    EXPECT_EQ(stato.Elementi.at(0), prima);
}

TEST_F(DistribuzioneACS, SalvataggioNellaListaENellaGriglia)
{
    // Pump power from flow and head: the calculation works it out, 0 stored.
    p().txtACSDescrizioneD->setText(QStringLiteral("Colonne"));
    p().cboTipologiaSistema->setCurrentIndex(0);
    p().chkPompe->setChecked(true);
    p().cboFvPompa->setCurrentIndex(0);
    p().ucCalcoloWpoACS->cboTipoCalcolo->setCurrentIndex(0);
    p().ucCalcoloWpoACS->txtPortataH2O->setText(QStringLiteral("1500"));
    p().ucCalcoloWpoACS->txtHidr->setText(QStringLiteral("3"));
    ASSERT_TRUE(p().PBSalva_Click()) << Errori().join(u'\n').toStdString();
    ASSERT_EQ(stato.Elementi.size(), 1u);
    // This reference points into the vector. The Aggiungi further down grows it and may move its
    // elements, so d must not be read after that; the second element gets its own reference.
    const DatiDistribuzioneACS& d = stato.Elementi[0];
    EXPECT_EQ(d.Descrizione, QStringLiteral("Colonne"));
    EXPECT_EQ(d.MetodoDiCalcolo, 1);
    EXPECT_EQ(d.TipoDiSistema, 0);
    EXPECT_EQ(d.CoefficientePerdita, 0.12f);
    EXPECT_EQ(d.CoefficienteRecupero, 0.5f);
    EXPECT_EQ(d.Wpo.TipoCalcolo, 0);
    EXPECT_EQ(d.Wpo.PortataAcqua, 1500.0f);
    EXPECT_EQ(d.Wpo.Prevalenza, 3.0f);
    EXPECT_EQ(d.Wpo.PotenzaElettrica, 0.0f);
    EXPECT_EQ(p().rptZDistribuzione->Testo(0, 0), QStringLiteral("Colonne"));
    EXPECT_EQ(p().rptZDistribuzione->Testo(0, 1), QStringLiteral("Prospetto 30"));
    // The four pipe columns have no meaning for prospetto 30, so they show "--". Pump power shows
    // 0 instead, because pumps are present and the stored power is 0.
    for (int cella = 2; cella <= 5; ++cella)
        EXPECT_EQ(p().rptZDistribuzione->Testo(0, cella), QStringLiteral("--")) << cella;
    EXPECT_EQ(p().rptZDistribuzione->Testo(0, 6), QStringLiteral("0"));

    // A second section on a ring: the pipe data into the record and the grid.
    p().btnGrid->Clic(PannelloAttivita::Aggiungi);
    // Aggiungi puts a new element in the state at once, before any save; PBSalva_Click then fills
    // it in place.
    ASSERT_EQ(stato.Elementi.size(), 2u);
    Ricircolo(QStringLiteral("Anello"));
    ASSERT_TRUE(p().PBSalva_Click()) << Errori().join(u'\n').toStdString();
    const DatiDistribuzioneACS& r = stato.Elementi[1];
    EXPECT_TRUE(r.Ricircolo);
    EXPECT_EQ(r.MetodoDiCalcolo, 0);
    EXPECT_EQ(r.AppendiceA.PosizioneTubazioni, 0);
    EXPECT_EQ(r.AppendiceA.Trasmittanza, 0.25f);
    EXPECT_EQ(r.AppendiceA.Lunghezza, 40.0f);
    EXPECT_EQ(r.AppendiceA.PercentualeRecupero, 80);
    EXPECT_EQ(r.AppendiceA.TempMediaRiscaldamento, 55.0f);
    EXPECT_EQ(p().rptZDistribuzione->Testo(1, 1), QStringLiteral("Appendice A"));
    EXPECT_EQ(p().rptZDistribuzione->Testo(1, 2), N(0.25f));
    EXPECT_EQ(p().rptZDistribuzione->Testo(1, 3), QStringLiteral("40"));
    EXPECT_EQ(p().rptZDistribuzione->Testo(1, 4),
              QStringLiteral("Tubazioni all'interno o in murature affacciate all'interno"));
    EXPECT_EQ(p().rptZDistribuzione->Testo(1, 5), QStringLiteral("55"));

    // Back to the first row: its own data again, the panel on prospetto 30.
    p().rptZDistribuzione->FocalizzaRiga(0);
    // The form still held the ring's entries, so the unticked box and the flow of 1500 have to
    // come from element 0.
    EXPECT_EQ(p().txtACSDescrizioneD->text(), QStringLiteral("Colonne"));
    EXPECT_FALSE(p().chkRicircolo->isChecked());
    EXPECT_EQ(p().cboFvPompa->currentIndex(), 0);
    EXPECT_EQ(p().ucCalcoloWpoACS->txtPortataH2O->text(), QStringLiteral("1500"));

    // "Annulla" on Elimina changes nothing; "OK" removes the row.
    c.dialoghi.Si = false;
    p().btnGrid->Clic(PannelloAttivita::Elimina);
    EXPECT_EQ(stato.Elementi.size(), 2u);
    EXPECT_EQ(p().rptZDistribuzione->NumeroRecord(), 2);
    c.dialoghi.Si = true;
    // Row 0 is still the focused one, so "Colonne" goes and "Anello" moves up to position 0.
    p().btnGrid->Clic(PannelloAttivita::Elimina);
    ASSERT_EQ(stato.Elementi.size(), 1u);
    EXPECT_EQ(stato.Elementi[0].Descrizione, QStringLiteral("Anello"));
    const QString domanda = c.dialoghi.Richieste.back().markup + c.dialoghi.Richieste.back().testo;
    EXPECT_TRUE(domanda.contains(QStringLiteral("tratto di distribuzione")));
}

TEST_F(DistribuzioneACS, ControlliDeiCampiEApplica)
{
    // Description, then the system type with prospetto 30.
    EXPECT_FALSE(p().PBSalva_Click());
    // The system type is also unselected at this point, yet one message is expected: the check
    // stops at the first field refused.
    EXPECT_EQ(Errori(), QStringList{StandardDi(p(), p().txtACSDescrizioneD, 1)});
    c.messaggi.ClearReportlist();
    p().txtACSDescrizioneD->setText(QStringLiteral("Tratto"));
    // Folded on purpose: a refused save must open the section holding the field, or the user would
    // get a message about a box out of sight.
    p().TabACSDistrRicircolo->ImpostaCompressa(true);
    EXPECT_FALSE(p().PBSalva_Click());
    EXPECT_EQ(Errori(), QStringList{StandardDi(p(), p().cboTipologiaSistema, 1)});
    EXPECT_FALSE(p().TabACSDistrRicircolo->Compressa());
    // The coefficients are never checked: any text is stored as a number.
    p().cboTipologiaSistema->setCurrentIndex(1);
    p().txtACSCoefficientePerdita->setText(QStringLiteral("abc"));
    ASSERT_TRUE(p().PBSalva_Click());
    EXPECT_EQ(stato.Elementi[0].CoefficientePerdita, 0.0f);

    // A ring whose panel refuses a field: nothing stored, the section unfolded.
    const DatiDistribuzioneACS prima = stato.Elementi[0];
    Ricircolo(QStringLiteral("Tratto"));
    p().frmAppAACS->txtLunghezze->clear();
    p().TabACSDistrRicircolo->ImpostaCompressa(true);
    c.messaggi.ClearReportlist();
    EXPECT_FALSE(p().PBSalva_Click());
    EXPECT_FALSE(Errori().isEmpty());
    EXPECT_FALSE(p().TabACSDistrRicircolo->Compressa());
    EXPECT_EQ(stato.Elementi[0], prima);
    // PBApplica_Click follows the panel's checks: false while the length is empty, true once it is
    // 12, and the record stays as last saved either way.
    EXPECT_FALSE(p().PBApplica_Click());
    p().frmAppAACS->txtLunghezze->setText(QStringLiteral("12"));
    EXPECT_TRUE(p().PBApplica_Click());
    // Applica stores nothing.
    EXPECT_EQ(stato.Elementi[0], prima);
    EXPECT_TRUE(p().Apply());
}

// The recovery coefficient is a share of the losses: typed beyond 1 it is
// refused when the box is left with Tab and by the save, the entry kept as it
// was; 1 and 0,45 pass.
TEST_F(DistribuzioneACS, CoefficienteDiRecuperoFraZeroEUno)
{
    p().txtACSDescrizioneD->setText(QStringLiteral("Colonne"));
    p().cboTipologiaSistema->setCurrentIndex(0);
    const QString virgola = QLocale().decimalPoint();
    struct Caso {
        QString digitato;
        bool valido;
    } casi[] = {{QStringLiteral("1") + virgola + QStringLiteral("5"), false},
                {QStringLiteral("9876543"), false},
                {QStringLiteral("1"), true},
                {QStringLiteral("0") + virgola + QStringLiteral("45"), true}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.digitato.toStdString());
        const std::vector<DatiDistribuzioneACS> prima = stato.Elementi;
        // The messages are cleared twice per round: first to isolate what leaving the box reports,
        // then again so the save has to report the refusal by itself.
        c.messaggi.ClearReportlist();
        tastiera::Digita(p().txtACSCoefficienteRecupero, k.digitato);
        const QStringList atteso =
            k.valido ? QStringList{} : QStringList{StandardDi(p(), p().txtACSCoefficienteRecupero, 2)};
        EXPECT_EQ(Errori(), atteso);
        c.messaggi.ClearReportlist();
        EXPECT_EQ(p().PBSalva_Click(), k.valido);
        EXPECT_EQ(Errori(), atteso);
        if (!k.valido)
            EXPECT_EQ(stato.Elementi, prima);
    }
    ASSERT_EQ(stato.Elementi.size(), 1u);
    EXPECT_EQ(stato.Elementi[0].CoefficienteRecupero, 0.45f);
}

TEST_F(DistribuzioneACS, ResetECompattazione)
{
    // The state is edited directly here, so ListaCaricata() is needed before the form and the grid
    // show it.
    stato.Elementi.clear();
    for (const char* d : {"Primo", "   ", "Terzo"}) {
        DatiDistribuzioneACS e;
        PaginaACSDistribuzione::AzzeraRecord(e);
        e.Descrizione = QString::fromLatin1(d);
        // The record with a blank description holds nothing else: a place
        // holder, which compaction drops (one with data would be an element).
        if (!ElencoElementi::TestoVuoto(e.Descrizione)) {
            e.TipoDiSistema = 1;
            e.CoefficientePerdita = 0.08f;
            e.CoefficienteRecupero = 0.5f;
        }
        stato.Elementi.push_back(e);
    }
    // A stored type outside the list shows no selection.
    stato.Elementi[0].TipoDiSistema = 7;
    p().ListaCaricata();
    EXPECT_EQ(p().rptZDistribuzione->NumeroRecord(), 3);
    EXPECT_EQ(p().txtACSDescrizioneD->text(), QStringLiteral("Primo"));
    EXPECT_EQ(p().cboTipologiaSistema->currentIndex(), -1);
    // Three records become two: the one holding spaces is dropped and "Terzo" moves from row 2 to
    // row 1, in the list and in the grid.
    EXPECT_TRUE(p().CompattaZoneDist());
    ASSERT_EQ(stato.Elementi.size(), 2u);
    EXPECT_EQ(p().rptZDistribuzione->NumeroRecord(), 2);
    EXPECT_EQ(p().rptZDistribuzione->Testo(1, 0), QStringLiteral("Terzo"));

    // The reset leaves one blank element rather than an empty list, so the form still has a record
    // to show.
    p().ResetForm();
    ASSERT_EQ(stato.Elementi.size(), 1u);
    EXPECT_TRUE(stato.Elementi[0].Descrizione.isEmpty());
    EXPECT_EQ(p().rptZDistribuzione->NumeroRecord(), 1);
    EXPECT_EQ(p().txtACSDescrizioneD->text(), QString());
    EXPECT_FALSE(p().chkPompe->isChecked());
}
