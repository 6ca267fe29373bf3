// The generator pages in the program: both start on the Directive 92/42
// method; a heating generator with precalculated efficiencies and a
// dedicated DHW heat pump typed into the controls, saved, opened again with
// the same values; then a complete project calculated with each method
// gives the generation results.

#include "aiuti_progetto_completo.h"
#include "aiuti_shell.h"

#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/testi_numerici.h"
#include "engine/driver/controllo_calcolo.h"
#include "engine/indices/indici_prestazione.h"
#include "engine/plant/passi_impianto.h"
#include "engine/stato_calcolo.h"
#include "document/pagine/impianto_generatore.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_rend_precalcolati.h"
#include "input/ui/generatori/frm_pompa_calore.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/generatori/pagina_metodo_generatore.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"
#include "tests/tastiera.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The format is always passed, because the fields differ in decimals: two for powers and
// efficiencies, three for the COP, four for the emission factor. N(3.2, "0.000") gives 3.200 or
// 3,200 depending on the locale.
QString N(double v, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(v, formato);
}

// Both generator pages are driven by the same helpers: Host finds one by name, Precalcolati and
// Pompa take a method's page out of it, and the two Compila functions choose the method and fill
// its page. None of them confirms anything: the tests call Apply or click OK themselves.
class GeneratoriProgramma : public shell_test::AmbienteShell
{
protected:
    // The heating and the hot water pages share one class, so only the form name tells them apart.
    // A form of another class gives null.
    static frmGeneratore* Host(frmMain& f, const char* nome)
    {
        return qobject_cast<frmGeneratore*>(f.Form(QString::fromLatin1(nome)));
    }
    // Index 0 here and 3 in Pompa are the positions of the methods in cmbMetodoCalcolo and the
    // values stored in MetodoCalcolo. Changing the order of the methods means changing all of
    // them.
    static frmGeneratoreRendPrecalcolati* Precalcolati(frmGeneratore* h)
    {
        return qobject_cast<frmGeneratoreRendPrecalcolati*>(h->PaginaMetodo(0));
    }
    static frmPompaCalore* Pompa(frmGeneratore* h) { return qobject_cast<frmPompaCalore*>(h->PaginaMetodo(3)); }

    // The burner type and the emission factor are left alone on purpose of the round trip: the
    // page sets them from the generator type and the fuel, and the first test reads them back. The
    // page pointer is not checked, so h must offer method 0.
    static void CompilaPrecalcolati(frmGeneratore* h)
    {
        h->cmbMetodoCalcolo->setCurrentIndex(0);
        frmGeneratoreRendPrecalcolati* p = Precalcolati(h);
        p->txtDescrizione->setText(QStringLiteral("Caldaia murale"));
        p->cmbTipoGeneratore->setCurrentIndex(1);
        p->txtPotenzaNominale->setText(N(24, "0.00"));
        p->txtRendimento100->setText(N(90.5, "0.00"));
        p->txtRendimento30->setText(N(92, "0.00"));
        p->TDBtipoCombustibile->setCurrentIndex(0);
        p->txtPotAuxPn->setText(N(50, "0.00"));
        p->cmbRapportoPotenze->setCurrentIndex(1);
        p->ckF3->setChecked(true);
    }
    // energia is the index in cmbTipoEnergia: 0 for the electric heat pump, 1 for the one that
    // burns fuel.
    static void CompilaPompa(frmGeneratore* h, int energia)
    {
        h->cmbMetodoCalcolo->setCurrentIndex(3);
        frmPompaCalore* p = Pompa(h);
        p->txtDescrizione->setText(QStringLiteral("Pompa di calore"));
        p->txtPotenzaTermicaResa->setText(N(12, "0.00"));
        p->cmbTipoEnergia->setCurrentIndex(energia);
        p->cmbTipoSorgenteEsterna->setCurrentIndex(1);
        p->txtCop->setText(N(3.2, "0.000"));
        p->txtTemperaturaRiferimento->setText(N(7, "0.00"));
        // Only the pump that burns fuel has a fuel and an emission factor to give. Here the factor
        // is typed, while CompilaPrecalcolati leaves it to the page.
        if (energia == 1) {
            p->cmbTipoCombustibile->setCurrentIndex(0);
            p->txtFattoreEmissioneCO2->setText(N(0.1998, "0.0000"));
        }
    }
};

} // namespace

// The first block types, confirms and saves; the second restarts the program and finds the same
// values from the file alone, then tries Ripristina and a new project on the same pages.
TEST_F(GeneratoriProgramma, DalleCaselleAlFileERitorno)
{
    const QString percorso = Documenti() + QStringLiteral("/Generatori.xml");
    {
        frmMain& f = Avvia();
        frmGeneratore* r = Host(f, "frmGeneratoreRiscaldamento");
        frmGeneratore* a = Host(f, "frmGeneratoreACS");
        ASSERT_NE(r, nullptr);
        ASSERT_NE(a, nullptr);
        // A new project: both on Directive 92/42, no dedicated DHW generator.
        EXPECT_EQ(r->cmbMetodoCalcolo->currentIndex(), 1);
        EXPECT_EQ(a->cmbMetodoCalcolo->currentIndex(), 1);
        // Action 253 opens the hot water generator's page. It follows ckACS on the heating page:
        // disabled here, enabled once the box is ticked.
        EXPECT_FALSE(f.Ribbon().Azione(253)->isEnabled());

        CompilaPrecalcolati(r);
        r->ckACS->setChecked(true);
        EXPECT_TRUE(f.Ribbon().Azione(253)->isEnabled());
        // The hot water page is opened only after the tick has enabled its command, in the order a
        // user would have to follow.
        f.EseguiComando(253);
        CompilaPompa(a, 1);
        // Each page confirms its own generator, so both are applied before the single save.
        EXPECT_TRUE(r->Apply());
        EXPECT_TRUE(a->Apply());

        FileScelto = Documenti() + QStringLiteral("/Generatori");
        f.EseguiComando(50004);
        ASSERT_TRUE(QFileInfo::exists(percorso));
        const StatoGeneratori& s = f.ProgettoAperto().ImpiantoElaborati.Generatori;
        EXPECT_EQ(s.Riscaldamento.MetodoCalcolo, 0);
        // The stored number is compared exactly. 90.5 has an exact binary form; 3.2 below has
        // none, so the text 3.200 must be read back as the same nearest double as the literal.
        EXPECT_EQ(s.Riscaldamento.RendPrecalcolati.Rendimento100, 90.5);
        EXPECT_EQ(s.ACS.MetodoCalcolo, 3);
        EXPECT_EQ(s.ACS.PompaCalore.Cop, 3.2);
    }
    {
        frmMain& f = Riavvia();
        // Checked before the file is opened, so that the enabled state found afterwards can only
        // come from the saved project.
        EXPECT_FALSE(f.Ribbon().Azione(253)->isEnabled());
        f.EseguiComando(35003, percorso);
        frmGeneratore* r = Host(f, "frmGeneratoreRiscaldamento");
        frmGeneratore* a = Host(f, "frmGeneratoreACS");
        ASSERT_NE(r, nullptr);
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(r->ckACS->isChecked());
        // ckCombinato was never ticked: the dedicated generator must not bring the combined one
        // along.
        EXPECT_FALSE(r->ckCombinato->isChecked());
        EXPECT_TRUE(f.Ribbon().Azione(253)->isEnabled());
        EXPECT_EQ(r->cmbMetodoCalcolo->currentIndex(), 0);
        frmGeneratoreRendPrecalcolati* p = Precalcolati(r);
        EXPECT_EQ(r->GetFiglio(), p);
        EXPECT_EQ(p->txtDescrizione->text(), QStringLiteral("Caldaia murale"));
        EXPECT_EQ(p->cmbTipoGeneratore->currentIndex(), 1);
        // This text was never typed; it goes with generator type 1.
        EXPECT_EQ(p->txtTipoBruciatore->text(), QStringLiteral("Atmosferico"));
        EXPECT_EQ(p->txtPotenzaNominale->text(), N(24, "0.00"));
        EXPECT_EQ(p->txtRendimento100->text(), N(90.5, "0.00"));
        EXPECT_EQ(p->txtRendimento30->text(), N(92, "0.00"));
        EXPECT_EQ(p->TDBtipoCombustibile->currentIndex(), 0);
        EXPECT_EQ(p->txtFattoreEmissioneCO2->text(), N(0.1998, "0.0000"));
        EXPECT_EQ(p->txtPotAuxPn->text(), N(50, "0.00"));
        EXPECT_EQ(p->cmbRapportoPotenze->currentIndex(), 1);
        EXPECT_TRUE(p->ckF3->isChecked());
        EXPECT_EQ(a->cmbMetodoCalcolo->currentIndex(), 3);
        frmPompaCalore* q = Pompa(a);
        EXPECT_EQ(q->txtDescrizione->text(), QStringLiteral("Pompa di calore"));
        EXPECT_EQ(q->txtPotenzaTermicaResa->text(), N(12, "0.00"));
        EXPECT_EQ(q->cmbTipoEnergia->currentIndex(), 1);
        EXPECT_EQ(q->cmbTipoSorgenteEsterna->currentIndex(), 1);
        EXPECT_EQ(q->txtCop->text(), N(3.2, "0.000"));
        EXPECT_EQ(q->txtTemperaturaRiferimento->text(), N(7, "0.00"));
        EXPECT_EQ(q->cmbTipoCombustibile->currentIndex(), 0);
        EXPECT_EQ(q->txtFattoreEmissioneCO2->text(), N(0.1998, "0.0000"));

        // Ripristina throws the edits away: the saved generators again.
        p->txtDescrizione->setText(QStringLiteral("Altra"));
        // Going to another method and back comes before Ripristina, so that the restore is tried
        // on a page that was left and shown again. "Altra" was never confirmed and must give way
        // to the saved description.
        r->cmbMetodoCalcolo->setCurrentIndex(3);
        r->cmbMetodoCalcolo->setCurrentIndex(0);
        r->btnRipristina_Click();
        EXPECT_EQ(p->txtDescrizione->text(), QStringLiteral("Caldaia murale"));

        // A new project: back to Directive 92/42 on both pages.
        f.ProgettoAperto().ProgettoModificato = false;
        // The answer is queued before the command, since the question comes up while the command
        // runs.
        Risposte.push_back(14);
        f.EseguiComando(50001);
        // r and a are still the pages of the same window: a new project resets their controls and
        // does not replace the pages.
        EXPECT_EQ(r->cmbMetodoCalcolo->currentIndex(), 1);
        EXPECT_EQ(a->cmbMetodoCalcolo->currentIndex(), 1);
        EXPECT_FALSE(r->ckACS->isChecked());
        EXPECT_FALSE(f.Ribbon().Azione(253)->isEnabled());
    }
}

// The heating generator changed on its page and confirmed with OK (no
// longer combined, a dedicated hot water generator, another boiler), then a
// value typed on the hot water generator's page and dropped with its
// Ripristina: the heating page keeps what its OK confirmed, the workspace
// stays on the hot water page, and Ctrl+S writes the heating generator as
// confirmed. Under a display server with BRX_SCHERMATE set, both pages are
// saved as pictures there.
TEST_F(GeneratoriProgramma, RipristinaDelGeneratoreACSTieneIlRiscaldamentoConfermato)
{
    const QString percorso = Documenti() + QStringLiteral("/Combinato.xml");
    {
        // The starting file: a combined boiler of 24 called "Caldaia murale", with no dedicated
        // hot water generator. The rest of the test relies on its differing from what is confirmed
        // later.
        frmMain& f = Avvia();
        frmGeneratore* r = Host(f, "frmGeneratoreRiscaldamento");
        ASSERT_NE(r, nullptr);
        CompilaPrecalcolati(r);
        r->ckCombinato->setChecked(true);
        ASSERT_TRUE(r->Apply());
        FileScelto = Documenti() + QStringLiteral("/Combinato");
        f.EseguiComando(50004);
        ASSERT_TRUE(QFileInfo::exists(percorso));
    }
    frmMain& f = Riavvia();
    f.resize(1400, 900);
    // The window is shown because the test works with mouse clicks and keys from here on.
    f.show();
    f.EseguiComando(35003, percorso);
    // Asks the workspace at each call, so it gives the page in view at that moment and not the one
    // in view when the lambda was made.
    const auto paginaInVista = [&f] {
        const int gruppo = f.Area().GruppoSelezionato();
        return f.Area().NomeFinestra(gruppo, f.Area().PaginaSelezionata(gruppo));
    };

    f.Ribbon().Azione(204)->trigger();
    QApplication::processEvents();
    frmGeneratore* r = Host(f, "frmGeneratoreRiscaldamento");
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->ckCombinato->isChecked());
    // The combined box is cleared and the dedicated one ticked. Without the second, action 253
    // would stay disabled and the hot water page could not be reached.
    tastiera::Clicca(r->ckCombinato);
    tastiera::Clicca(r->ckACS);
    ASSERT_TRUE(r->ckACS->isChecked());
    frmGeneratoreRendPrecalcolati* p = Precalcolati(r);
    // Digita replaces what the field holds: the checks below expect the new text alone, with
    // nothing left of "Caldaia murale".
    tastiera::Digita(p->txtDescrizione, QStringLiteral("Caldaia a condensazione"));
    tastiera::Digita(p->txtPotenzaNominale, QStringLiteral("26"));
    // OK is clicked with the mouse, so the confirmation takes the user's way through the button.
    // An empty message list then shows that nothing was refused.
    QTest::mouseClick(r->crnPulsanti()->btnSalva, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(shell_test::Messaggi(f), std::string());

    ASSERT_TRUE(f.Ribbon().Azione(253)->isEnabled());
    f.Ribbon().Azione(253)->trigger();
    QApplication::processEvents();
    frmGeneratore* a = Host(f, "frmGeneratoreACS");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->GetFiglio(), nullptr);
    // The description field is asked of the page in use through its common interface, so this step
    // does not depend on the method the hot water page opens with.
    QLineEdit* descrizioneACS = a->GetFiglio()->CampoDescrizione();
    ASSERT_NE(descrizioneACS, nullptr);
    tastiera::Digita(descrizioneACS, QStringLiteral("Bollitore"));
    QTest::mouseClick(a->crnPulsanti()->btnRipristina, Qt::LeftButton);
    QApplication::processEvents();

    // The hot water page as the file has it (no dedicated generator stored:
    // its page cleared), still in view.
    EXPECT_EQ(paginaInVista(), QString(mPagine::GeneratoreACS));
    // "Bollitore" was typed but never confirmed, and the file has no description to put in its
    // place, so the field ends up empty.
    EXPECT_EQ(a->GetFiglio()->CampoDescrizione()->text(), QString());
    // The file still describes a combined generator. If Ripristina had reloaded the heating data
    // too, ckACS would be clear and this action disabled.
    EXPECT_TRUE(f.Ribbon().Azione(253)->isEnabled());
    const QString schermate = qEnvironmentVariable("BRX_SCHERMATE");
    if (!schermate.isEmpty()) {
        QDir().mkpath(schermate);
        QTest::qWait(100);
        EXPECT_TRUE(f.grab().save(schermate + QStringLiteral("/ripristina_solo_acs.png")));
    }

    // The heating page as its OK confirmed it.
    f.Ribbon().Azione(204)->trigger();
    QApplication::processEvents();
    // These checks tell the confirmed state from the saved one: a reload from the file would show
    // the combined box ticked, "Caldaia murale" and 24.00 in place of 26.00.
    EXPECT_FALSE(r->ckCombinato->isChecked());
    EXPECT_TRUE(r->ckACS->isChecked());
    EXPECT_EQ(r->cmbMetodoCalcolo->currentIndex(), 0);
    EXPECT_EQ(p->txtDescrizione->text(), QStringLiteral("Caldaia a condensazione"));
    EXPECT_EQ(p->txtPotenzaNominale->text(), N(26, "0.00"));
    if (!schermate.isEmpty()) {
        QTest::qWait(100);
        EXPECT_TRUE(f.grab().save(schermate + QStringLiteral("/ripristina_generatore.png")));
    }

    // The shortcut goes to the widget that has the focus, as a key press would, and to the main
    // window when none has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&f), Qt::Key_S,
                    Qt::ControlModifier);
    QApplication::processEvents();
    // A cleared flag shows that the save took place. Without this stop, the checks below would
    // read the old file and fail for a misleading reason.
    ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
    // The file is read directly as XML and not through the pages, so a page that merely remembers
    // its values cannot pass for a correct save.
    const XmlNode doc = XmlNode::NuovoDocumento();
    ASSERT_TRUE(doc.LoadXmlFile(percorso));
    const XmlNode g = doc.GetChildWithTag(QStringLiteral("Generatore"));
    EXPECT_EQ(g.GetChildContent(QStringLiteral("Combinato")), QStringLiteral("False"));
    EXPECT_EQ(g.GetChildContent(QStringLiteral("Generatore_Dedicato_Acs")), QStringLiteral("True"));
    const XmlNode dati = g.SearchForTag(XmlNode(), QStringLiteral("Dati_Generali"));
    EXPECT_EQ(dati.GetChildContent(QStringLiteral("Descrizione")), QStringLiteral("Caldaia a condensazione"));
    EXPECT_EQ(dati.GetChildContent(QStringLiteral("Potenza_Termica_Utile")).toDouble(), 26.0);
}

// The project of this program's new file has no building to calculate: the
// generator section the program saved goes into a complete project (the
// engine's worked example, on its own tables), which the calculation then
// runs through to the generation results and the primary energy.
TEST_F(GeneratoriProgramma, IlCalcoloLeggeIlGeneratoreDiOgniMetodo)
{
    const QString percorso = Documenti() + QStringLiteral("/Metodo.xml");
    const QString motore = QStringLiteral(BRX_TEST_FIXTURES "/../../engine/fixtures");
    frmMain& f = Avvia();
    frmGeneratore* r = Host(f, "frmGeneratoreRiscaldamento");
    ASSERT_NE(r, nullptr);
    // nome only labels the failures, so that a failed check says which method it belongs to;
    // compila fills the heating page for that method.
    struct Metodo {
        const char* nome;
        std::function<void()> compila;
    };
    const Metodo metodi[] = {
        {"precalcolati", [r] { CompilaPrecalcolati(r); }},
        {"pompa elettrica", [r] { CompilaPompa(r, 0); }},
        {"pompa a combustibile", [r] { CompilaPompa(r, 1); }},
    };
    // All the rounds use the same window and overwrite the same file, so each one also changes the
    // method on a page already filled by the one before. Confirming and saving must come before
    // the file is read, or the previous generator would be calculated.
    for (const Metodo& m : metodi) {
        m.compila();
        ASSERT_TRUE(r->Apply()) << m.nome;
        FileScelto = Documenti() + QStringLiteral("/Metodo");
        f.EseguiComando(50004);
        const XmlNode salvato = XmlNode::NuovoDocumento();
        ASSERT_TRUE(salvato.LoadXmlFile(percorso)) << m.nome;
        const XmlNode generatore = salvato.GetChildWithTag(QStringLiteral("Generatore"));
        ASSERT_FALSE(generatore.isNull()) << m.nome;

        // The example project is loaded again at each round, so the generator put in by the
        // previous round is not there.
        const XmlNode progetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(progetto.LoadXmlFile(motore + QStringLiteral("/indici/progetto_calcolo.xml")));
        const XmlNode vecchio = progetto.GetChildWithTag(QStringLiteral("Generatore"));
        for (int i = 0; i < progetto.GetNumChildren(); ++i)
            if (progetto.GetChild(i) == vecchio) {
                // The new section takes the old one's place. With the old one at index 3, removing
                // it moves the node at 4 down to 3, and inserting before index 3 restores the
                // order. The loop stops there, because the list it walks has changed.
                vecchio.RemoveFromTree();
                progetto.InsertChildTreeBefore(i, generatore);
                break;
            }
        const XmlNode verifiche = XmlNode::NuovoDocumento();
        ASSERT_TRUE(verifiche.LoadXmlFile(motore + QStringLiteral("/indici/verifiche_indici.xml")));
        const XmlNode tabelle = XmlNode::NuovoDocumento();
        ASSERT_TRUE(tabelle.LoadXmlFile(motore + QStringLiteral("/brx4700.tabe")));
        // State, messages, hooks and results are new at each round, so nothing carries over
        // between methods. ambiente keeps only the addresses of the first three, which must
        // therefore live until the calculation returns.
        mCalcolo::StatoCalcolo stato;
        RegistroMessaggi messaggi;
        const XmlNode risultati = XmlNode::NuovoDocumento(QStringLiteral("Output_11300"));
        mCalcolo::AgganciCalcolo agganci;
        // The plant steps and the performance indices are registered before the run, which reaches
        // them through ambiente.Agganci. The indices get the checks document from a callback that
        // holds its own copy of the node handle.
        mCalcolo::RegistraPassiImpianto(agganci);
        mCalcolo::RegistraIndiciPrestazione(agganci, [verifiche] { return verifiche; });
        mCalcolo::AmbienteCalcolo ambiente;
        ambiente.Progetto = progetto;
        ambiente.Tabelle = tabelle;
        ambiente.Verifiche = verifiche;
        ambiente.Risultati = risultati;
        ambiente.Messaggi = &messaggi;
        ambiente.Stato = &stato;
        ambiente.Agganci = &agganci;
        // On failure the engine's own messages are printed after the method's name, since this run
        // does not go through the window's message list.
        EXPECT_TRUE(mCalcolo::EseguiControlloCalcolo(ambiente, true))
            << m.nome << ": " << messaggi.Testi().join(u'\n').toStdString();
        // The group is searched for in the whole tree, while EP is expected directly under the
        // root of the results. The assertion comes first because the next check reads a child of
        // the group.
        const XmlNode gruppo = risultati.SearchForTag(XmlNode(), QStringLiteral("Gruppo_Termico"));
        ASSERT_FALSE(gruppo.isNull()) << m.nome;
        EXPECT_FALSE(gruppo.GetChildWithTag(QStringLiteral("Riscaldamento")).isNull()) << m.nome;
        EXPECT_FALSE(risultati.GetChildWithTag(QStringLiteral("EP")).isNull()) << m.nome;
    }
}
