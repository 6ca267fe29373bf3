// The DHW distribution and primary circuit pages in the program: a
// recirculation ring with insulated pipes and a section of prospetto 30, a
// primary circuit of type 1 with a pump, typed into the controls, saved,
// opened again with the same values, then F9 gives the network's and the
// circuit's losses.

#include "engine/driver/controllo_calcolo.h"
#include "aiuti_shell.h"

#include "app/funzioni_generali.h"
#include "app/mesi.h"
#include "app/testi_numerici.h"
#include "document/pagine/impianto_acs.h"
#include "input/ui/acs_distribuzione/frm_acs_distribuzione.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/circuito_primario/frm_acs_circuito_primario.h"
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/uc_calcolo_wpo.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {

// Gives a number as the program's own formatter writes it, so text typed into a control and text
// expected back share one decimal separator. Numbers such as 0.04 go through here instead of being
// spelled out in each check.
QString N(float v)
{
    return mGlobal::TestoNumeroLocale(v);
}

// Up to the DHW plant: the heat needs and the generators are not entered.
struct FinoAcquaCalda
{
    // A copy of the full set of hooks, taken by the member initialiser before the constructor body
    // empties some of them. Turning it into a reference would leave nothing to restore.
    mCalcolo::AgganciCalcolo completi = mCalcolo::AgganciRegistrati();
    FinoAcquaCalda()
    {
        // Must be a reference: the changes have to reach the registered hooks that the calculation
        // uses, not a local copy.
        mCalcolo::AgganciCalcolo& a = mCalcolo::AgganciRegistrati();
        // The chain assigns from right to left, so all five hooks end up with the same empty
        // value.
        a.RecuperoPerditeAcs = a.FabbisognoTermico = a.Generazione = a.EnergiaPrimaria = a.IndiciPrestazione = {};
        a.SoloPassiPresenti = true;
    }
    // Restoring in the destructor also covers an ASSERT that returns early from the test body, so
    // later tests in the same process get the full hooks back.
    ~FinoAcquaCalda() { mCalcolo::AgganciRegistrati() = completi; }
};

// Depth-first search in document order: a child is compared first, then its own descendants, then
// the next sibling. The starting node itself is not compared. The result is the first match, or a
// null node that the caller has to check for.
XmlNode Cerca(const XmlNode& nodo, const QString& tag)
{
    for (XmlNode f = nodo.FirstChild(); !f.isNull(); f = f.NextSibling()) {
        if (f.TagEquals(tag))
            return f;
        // A null result from one branch only means that the branch has no match, so the loop goes
        // on with the next sibling.
        const XmlNode t = Cerca(f, tag);
        if (!t.isNull())
            return t;
    }
    return {};
}

// The yearly sum of a monthly series (one attribute a month).
double Somma(const XmlNode& serie)
{
    double s = 0.0;
    // Text that does not convert to a number adds 0, so a sum above zero proves that at least one
    // month holds a positive value.
    for (int m = 1; m <= 12; ++m)
        s += serie.GetAttrValue(mGlobal::SiglaMese(m)).toDouble();
    return s;
}

// The zone outputs of the DHW step: "Zona" elements that hold "ScaldaAcqua".
void ZoneAcs(const XmlNode& nodo, QList<XmlNode>& zone)
{
    // Matches are appended to the caller's list, which is not cleared here. A matching zone is not
    // searched further, while a "Zona" without "ScaldaAcqua" is treated like any other element and
    // its children are visited.
    for (XmlNode f = nodo.FirstChild(); !f.isNull(); f = f.NextSibling()) {
        if (f.TagEquals(QStringLiteral("Zona")) && !f.GetChildWithTag(QStringLiteral("ScaldaAcqua")).isNull())
            zone << f;
        else
            ZoneAcs(f, zone);
    }
}

// Fixture for the tests that type into the pages, save, reopen and calculate. PreparaCalcolo
// rewrites the saved file in place, so it has to run after the save and before the command that
// opens the project for the calculation.
class ImpiantoAcsProgramma : public shell_test::AmbienteShell
{
protected:
    // The saved project with a site's climate data and complete zones.
    void PreparaCalcolo(const QString& percorso)
    {
        const XmlNode progetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(progetto.LoadXmlFile(percorso));
        // A fatal failure inside a helper only leaves that helper. The macro passes it on, so this
        // method stops here and does not save a half-prepared project.
        ASSERT_NO_FATAL_FAILURE(shell_test::SostituisciClima(progetto));
        shell_test::CompilaZone(progetto);
        ASSERT_TRUE(progetto.SaveXml(percorso));
    }
};

} // namespace

// Runs in three blocks: type and save, reopen and compare, prepare and calculate. The blocks share
// only the file path and the copies declared before them. Forms and project are fetched again in
// each block, because the shell is restarted in between.
TEST_F(ImpiantoAcsProgramma, AnelloECircuitoPrimarioSalvatiRiapertiECalcolati)
{
    const QString percorso = Documenti() + QStringLiteral("/ImpiantoAcs.xml");
    std::vector<DatiDistribuzioneACS> rete;
    PaginaACSCircuitoPrimario circuito;
    {
        frmMain& f = Avvia();
        Progetto& p = f.ProgettoAperto();
        p.Zona.ZoneGenerale.Dati.Climatizzata = true;
        // The zone's need, which the DHW need page would give: 150 l/day.
        p.Impianto.ACSQhw.Elementi.at(0).Descrizione = QStringLiteral("Appartamenti");
        // Written straight into the model, without the need page. The same 150 has to come out as
        // "Vw" in the calculation results at the end. The call to at(0) relies on a new project
        // already having one element.
        p.Impianto.ACSQhw.Elementi.at(0).Vw = 150.0f;

        auto* d = qobject_cast<frmACSDistribuzione*>(f.Form(QStringLiteral("frmACSDistribuzione")));
        auto* c = qobject_cast<frmACSCircuitoPrimario*>(f.Form(QStringLiteral("frmACSCircuitoPrimario")));
        ASSERT_NE(d, nullptr);
        ASSERT_NE(c, nullptr);
        // Checks one page action and, if it returned false, attaches the first row of the message
        // list to the failure. Clearing the list afterwards keeps one step's messages from being
        // blamed on the next.
        const auto ok = [&](bool esito) {
            EXPECT_TRUE(esito) << (f.MSG().NumeroRighe() ? f.MSG().TestoRiga(0).toStdString() : "");
            f.MSG().ClearReportlist();
        };

        // 1. The recirculation ring: insulated pipes inside, 20 mm of insulation.
        shell_test::AggiungiSeVuoto(*d);
        d->txtACSDescrizioneD->setText(QStringLiteral("Anello di ricircolo"));
        d->chkRicircolo->setChecked(true);
        frmAppendiceA& a = *d->frmAppAACS;
        a.txtLunghezze->setText(QStringLiteral("60"));
        a.cboPosTubazioni->setCurrentIndex(0);
        a.cboOrigineDatiTrasmittanza->setCurrentIndex(0);
        a.cboTipoTubazioni->setCurrentIndex(1);
        a.txtDiametroEst->setText(QStringLiteral("50"));
        GrigliaModificabile* g = a.rptTrasmittanza;
        // The three writes below use items of row 0, so the grid must already have a row.
        ASSERT_GE(g->Righe(), 1);
        g->Modello()->item(0, 1)->setText(QStringLiteral("20"));
        // Manual entry is chosen in the material column before the conductivity is typed into the
        // next one.
        g->Modello()->item(0, 2)->setText(frmAppendiceA::InserimentoManuale);
        g->Modello()->item(0, 3)->setText(N(0.04f));
        a.TxtTAvg->setText(QStringLiteral("55"));
        d->chkPompe->setChecked(true);
        d->cboFvPompa->setCurrentIndex(1);
        d->ucCalcoloWpoACS->cboTipoCalcolo->setCurrentIndex(1);
        d->ucCalcoloWpoACS->txtWpo->setText(QStringLiteral("35"));
        ok(d->PBApplica_Click());
        // The page works this value out from the layer. It agrees with pi / (ln(90/50) / (2 x
        // 0.04) + 1 / (4 x 0.09)) = 3.1416 / 10.125 = 0.3103, where 90 is the 50 mm pipe with 20
        // mm of insulation on both sides and 4 is the surface coefficient.
        EXPECT_EQ(a.txtTrasmittanze->text(), N(0.3103f));
        ok(d->PBSalva_Click());
        // 2. A branch without recirculation, prospetto 30 picked from the table.
        d->btnGrid->Clic(PannelloAttivita::Aggiungi);
        d->txtACSDescrizioneD->setText(QStringLiteral("Diramazioni"));
        // Hands the page the text that a pick from the table would return, with fields separated
        // by "?vlx?" and decimal commas. After reopening, the three fields are checked as system
        // type 1, loss coefficient 0.08 and recovery coefficient 0.5.
        d->Prospetto_RitornaRisultato(d->txtACSCoefficientePerdita, QStringLiteral("1?vlx?0,08?vlx?0,5"));
        ok(d->PBSalva_Click());
        ASSERT_EQ(p.Impianto.ACSDistribuzione.Elementi.size(), 2u);
        // The stored value is computed and not rounded to four decimals, hence the tolerance; the
        // text check above compares the rounded form.
        EXPECT_NEAR(p.Impianto.ACSDistribuzione.Elementi[0].AppendiceA.Trasmittanza, 0.3103f, 1e-4f);
        EXPECT_EQ(d->rptZDistribuzione->Testo(0, 6), QStringLiteral("35"));
        // A copy, taken once both sections are saved, because the reopened project is compared
        // with it after this shell is gone.
        rete = p.Impianto.ACSDistribuzione.Elementi;

        // 3. The primary circuit: connection type 1, pipes in the plant room, a pump.
        f.EseguiComando(252);
        c->fraCP->setChecked(true);
        c->cboDistanzaSerbGenCP->setCurrentIndex(1);
        frmAppendiceA& b = *c->frmAppACP;
        b.txtLunghezze->setText(QStringLiteral("6"));
        b.cboPosTubazioni->setCurrentIndex(3);
        // Here the transmittance is typed in, unlike the ring, where index 0 has it computed from
        // the layers.
        b.cboOrigineDatiTrasmittanza->setCurrentIndex(1);
        b.txtTrasmittanze->setText(N(0.4f));
        b.TxtTAvg->setText(QStringLiteral("65"));
        c->chkPompe->setChecked(true);
        c->cboFvPompa->setCurrentIndex(0);
        c->ucCalcoloWpoACS->cboTipoCalcolo->setCurrentIndex(1);
        c->ucCalcoloWpoACS->txtWpo->setText(QStringLiteral("25"));
        ok(c->ApplicaDati());
        circuito = p.Impianto.ACSCircuitoPrimario;
        EXPECT_TRUE(circuito.Presente);
        EXPECT_EQ(circuito.Wpo.PotenzaElettrica, 25.0f);
        // The edits must have marked the project as modified, otherwise the check after the save,
        // that the mark is gone, would prove nothing.
        EXPECT_TRUE(p.ProgettoModificato);

        // Under Xvfb pictures of the two pages can be asked for.
        if (!qEnvironmentVariableIsEmpty("BRX_SCHERMATA")) {
            // The variable's value is the start of the picture's path, to which the page's suffix
            // is added.
            f.resize(1400, 900);
            f.show();
            f.EseguiComando(250);
            d->rptZDistribuzione->FocalizzaRiga(0);
            // Pending layout and paint events are handled first, so that the picture shows the
            // page just opened.
            QCoreApplication::processEvents();
            f.grab().save(qEnvironmentVariable("BRX_SCHERMATA") + QStringLiteral("_distribuzione.png"));
            f.EseguiComando(252);
            QCoreApplication::processEvents();
            f.grab().save(qEnvironmentVariable("BRX_SCHERMATA") + QStringLiteral("_circuito.png"));
        }

        // The save command gets no path as an argument, so the file to be chosen is set before it
        // runs.
        FileScelto = percorso;
        f.EseguiComando(50004);
        EXPECT_FALSE(p.ProgettoModificato);
    }
    {
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        Progetto& p = f.ProgettoAperto();
        auto* d = qobject_cast<frmACSDistribuzione*>(f.Form(QStringLiteral("frmACSDistribuzione")));
        auto* c = qobject_cast<frmACSCircuitoPrimario*>(f.Form(QStringLiteral("frmACSCircuitoPrimario")));
        ASSERT_NE(d, nullptr);
        ASSERT_NE(c, nullptr);
        const auto& letti = p.Impianto.ACSDistribuzione.Elementi;
        ASSERT_EQ(letti.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            // Adds the section's index to any failure in the loop, since the checks read the same
            // for both.
            SCOPED_TRACE(i);
            EXPECT_EQ(letti[i].Descrizione, rete[i].Descrizione);
            EXPECT_EQ(letti[i].Ricircolo, rete[i].Ricircolo);
            EXPECT_EQ(letti[i].MetodoDiCalcolo, rete[i].MetodoDiCalcolo);
            EXPECT_EQ(letti[i].PompePresenti, rete[i].PompePresenti);
            EXPECT_EQ(letti[i].VelocitaPompa, rete[i].VelocitaPompa);
            EXPECT_EQ(letti[i].Wpo.PotenzaElettrica, rete[i].Wpo.PotenzaElettrica);
        }
        EXPECT_EQ(letti[0].AppendiceA.Lunghezza, 60.0f);
        EXPECT_EQ(letti[0].AppendiceA.TipoTubazioni, 1);
        EXPECT_EQ(letti[0].AppendiceA.Strati[0].SpessoreStrato, rete[0].AppendiceA.Strati[0].SpessoreStrato);
        EXPECT_EQ(letti[1].TipoDiSistema, 1);
        EXPECT_EQ(letti[1].CoefficientePerdita, 0.08f);
        EXPECT_EQ(letti[1].CoefficienteRecupero, 0.5f);
        // The page shows them: grid and the first section's panel.
        EXPECT_EQ(d->rptZDistribuzione->NumeroRecord(), 2);
        EXPECT_EQ(d->rptZDistribuzione->Testo(0, 0), QStringLiteral("Anello di ricircolo"));
        EXPECT_EQ(d->rptZDistribuzione->Testo(1, 1), QStringLiteral("Prospetto 30"));
        EXPECT_EQ(d->txtACSDescrizioneD->text(), QStringLiteral("Anello di ricircolo"));
        EXPECT_TRUE(d->chkRicircolo->isChecked());
        EXPECT_EQ(d->frmAppAACS->txtLunghezze->text(), QStringLiteral("60"));
        EXPECT_EQ(d->cboFvPompa->currentIndex(), 1);
        EXPECT_EQ(d->ucCalcoloWpoACS->txtWpo->text(), QStringLiteral("35"));
        // Moves the panel to the second section; the two checks that follow read the controls,
        // which showed the ring until now.
        d->rptZDistribuzione->FocalizzaRiga(1);
        EXPECT_EQ(d->cboTipologiaSistema->currentIndex(), 1);
        EXPECT_EQ(d->txtACSCoefficientePerdita->text(), N(0.08f));

        const PaginaACSCircuitoPrimario& cl = p.Impianto.ACSCircuitoPrimario;
        EXPECT_TRUE(cl.Presente);
        EXPECT_EQ(cl.Collegamento, 1);
        EXPECT_EQ(cl.AppendiceA.Lunghezza, 6.0f);
        EXPECT_EQ(cl.AppendiceA.Trasmittanza, 0.4f);
        EXPECT_TRUE(cl.PompePresenti);
        EXPECT_EQ(cl.VelocitaPompa, 0);
        EXPECT_EQ(cl.Wpo.PotenzaElettrica, 25.0f);
        EXPECT_TRUE(c->fraCP->isChecked());
        EXPECT_EQ(c->cboDistanzaSerbGenCP->currentIndex(), 1);
        EXPECT_EQ(c->frmAppACP->txtLunghezze->text(), QStringLiteral("6"));
        EXPECT_TRUE(c->chkPompe->isChecked());
        EXPECT_EQ(c->ucCalcoloWpoACS->txtWpo->text(), QStringLiteral("25"));
    }
    {
        // F9 with a site's climate data: the DHW plant's network and
        // primary-circuit losses.
        frmMain& f = Riavvia(false);
        // The climate data and complete zones must be in the file before it is opened, as the
        // calculation works on the opened project.
        PreparaCalcolo(percorso);
        f.EseguiComando(35003, percorso);
        // Must be alive when the action is triggered; it puts the hooks back at the end of the
        // block.
        FinoAcquaCalda fino;
        // Messages left from opening the project would otherwise take row 0, where the outcome is
        // expected.
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        ASSERT_GE(f.MSG().NumeroRighe(), 1);
        EXPECT_EQ(f.MSG().TestoRiga(0), QStringLiteral("Controllo/Calcolo OK"));
        const XmlNode centrale = Cerca(C().DocRisultati, QStringLiteral("Impianto_Centralizzato"));
        ASSERT_FALSE(centrale.isNull());
        EXPECT_EQ(centrale.GetChildContent(QStringLiteral("Vw")), QStringLiteral("150"));
        // The four sums are only checked to be above zero: the network and the circuit must both
        // reach the results, but their amounts are not checked here.
        EXPECT_GT(Somma(centrale.GetChildWithTag(QStringLiteral("QlWd"))), 0.0);
        EXPECT_GT(Somma(centrale.GetChildWithTag(QStringLiteral("Qauxd"))), 0.0);
        EXPECT_GT(Somma(centrale.GetChildWithTag(QStringLiteral("QlWdpp"))), 0.0);
        EXPECT_GT(Somma(centrale.GetChildWithTag(QStringLiteral("Qauxdpp"))), 0.0);
    }
}

// Follows the same three blocks as the test above, but the litres come from the need page itself,
// and the results are looked for in the zone instead of the central plant.
TEST_F(ImpiantoAcsProgramma, FabbisognoDellaZonaSalvatoRiapertoECalcolato)
{
    const QString percorso = Documenti() + QStringLiteral("/FabbisognoAcs.xml");
    PaginaACSQhw salvata;
    {
        frmMain& f = Avvia();
        Progetto& p = f.ProgettoAperto();
        p.Zona.ZoneGenerale.Dati.Climatizzata = true;
        auto* q = qobject_cast<frmACSQhw*>(f.Form(QStringLiteral("frmACSQhw")));
        ASSERT_NE(q, nullptr);
        f.EseguiComando(164);
        const auto ok = [&](bool esito) {
            EXPECT_TRUE(esito) << (f.MSG().NumeroRighe() ? f.MSG().TestoRiga(0).toStdString() : "");
            f.MSG().ClearReportlist();
        };
        // Dwellings: 100 m2, two units.
        shell_test::AggiungiSeVuoto(*q);
        q->txtDescrizioneZVw->setText(QStringLiteral("Appartamenti"));
        q->cboACSCalcoloPer->setCurrentIndex(0);
        q->TxtACSSu->setText(QStringLiteral("100"));
        q->txtNumUnita->setText(QStringLiteral("2"));
        ok(q->PBSalva_Click());
        // Offices: 150 m2 of prospetto 13.
        q->btnGrid->Clic(PannelloAttivita::Aggiungi);
        q->txtDescrizioneZVw->setText(QStringLiteral("Uffici"));
        q->cboACSCalcoloPer->setCurrentIndex(1);
        q->Prospetto_RitornaRisultato(q->cboACSTipoAttivita, QStringLiteral("14"));
        // With this kind of activity the box takes the floor area, 150 m2, whatever the control is
        // called.
        q->txtACSNumLetti->setText(QStringLiteral("150"));
        ok(q->PBSalva_Click());
        // The zone's own water heater: gas instantaneous, type C, prospetto 31;
        // distribution typed in.
        q->chkGeneratore->setChecked(true);
        q->cboOrigineDatiGn->setCurrentIndex(0);
        // The three fields are checked below as appliance type 0, version 2 and an efficiency of
        // 80 percent, stored as 0.8.
        q->Prospetto_RitornaRisultato(q->txtACSEtaGn, QStringLiteral("0?vlx?2?vlx?80"));
        q->cboACSOrigineDatiDistribuzione->setCurrentIndex(1);
        q->txtEtaD->setText(N(0.9f));
        ok(q->Apply());
        // Copied only after both elements are saved and the page's own data are applied, so that
        // the comparison after reopening covers everything typed.
        salvata = p.Impianto.ACSQhw;
        ASSERT_EQ(salvata.Elementi.size(), 2u);
        // 305 litres for two units is 152.5 each. The offices' 30 litres over 150 m2 come to 0.2
        // per m2.
        EXPECT_EQ(salvata.Elementi[0].Vw, 305.0f);
        EXPECT_EQ(salvata.Elementi[1].Vw, 30.0f);
        EXPECT_EQ(salvata.EtaGn, 0.8);

        if (!qEnvironmentVariableIsEmpty("BRX_SCHERMATA")) {
            f.resize(1400, 900);
            f.show();
            f.EseguiComando(164);
            q->rptZVolumeW->FocalizzaRiga(1);
            QCoreApplication::processEvents();
            f.grab().save(qEnvironmentVariable("BRX_SCHERMATA") + QStringLiteral("_fabbisogno.png"));
        }

        FileScelto = percorso;
        f.EseguiComando(50004);
        EXPECT_FALSE(p.ProgettoModificato);
    }
    {
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        auto* q = qobject_cast<frmACSQhw*>(f.Form(QStringLiteral("frmACSQhw")));
        ASSERT_NE(q, nullptr);
        const PaginaACSQhw& l = f.ProgettoAperto().Impianto.ACSQhw;
        ASSERT_EQ(l.Elementi.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_EQ(l.Elementi[i], salvata.Elementi[i]) << i;
        EXPECT_TRUE(l.Generatore);
        EXPECT_EQ(l.OrigineGn, 0);
        EXPECT_EQ(l.TipoApparecchio, 0);
        EXPECT_EQ(l.Versione, 2);
        // The field is a double and is compared exactly with 0.8, so a detour through a float on
        // saving or loading would show up here.
        EXPECT_EQ(l.EtaGn, 0.8);
        EXPECT_EQ(l.OrigineDistribuzione, 1);
        EXPECT_EQ(q->rptZVolumeW->NumeroRecord(), 2);
        EXPECT_EQ(q->rptZVolumeW->Testo(0, 4), QStringLiteral("305"));
        EXPECT_EQ(q->rptZVolumeW->Testo(1, 2), QStringLiteral("Uffici"));
        EXPECT_EQ(q->txtDescrizioneZVw->text(), QStringLiteral("Appartamenti"));
        EXPECT_EQ(q->TxtACSSu->text(), QStringLiteral("100"));
        EXPECT_TRUE(q->chkGeneratore->isChecked());
        EXPECT_EQ(q->cboVersione->currentText(), QStringLiteral("Tipo C senza pilota"));
        EXPECT_EQ(q->txtACSEtaGn->text(), N(0.8f));
        EXPECT_EQ(q->txtEtaD->text(), N(0.9f));
    }
    {
        frmMain& f = Riavvia(false);
        PreparaCalcolo(percorso);
        f.EseguiComando(35003, percorso);
        FinoAcquaCalda fino;
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        ASSERT_GE(f.MSG().NumeroRighe(), 1);
        EXPECT_EQ(f.MSG().TestoRiga(0), QStringLiteral("Controllo/Calcolo OK"));
        QList<XmlNode> zone;
        ZoneAcs(C().DocRisultati, zone);
        // Exactly one zone must carry a water heater, and the checks below read only that one.
        ASSERT_EQ(zone.size(), 1);
        // The zone adds up its two elements: 305 for the dwellings and 30 for the offices give
        // 335.
        EXPECT_EQ(zone[0].GetChildContent(QStringLiteral("Vw")), QStringLiteral("335"));
        EXPECT_EQ(zone[0].GetChildContent(QStringLiteral("ScaldaAcqua")), QStringLiteral("True"));
        EXPECT_GT(Somma(zone[0].GetChildWithTag(QStringLiteral("QlWd"))), 0.0);
    }
}
