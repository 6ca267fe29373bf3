// The ventilation page in the program, as a new user meets it: three entries
// typed into the controls and saved, the project saved and opened again (same
// entries, same Hveadj), then the calculation.

#include "engine/driver/controllo_calcolo.h"
#include "aiuti_shell.h"

#include "app/testi_numerici.h"
#include "document/pagine/pagina_ventilazione.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/ventilazione/frm_ventilazione.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "shell/ui/frm_msg.h"
#include "tests/tastiera.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Runs the ventilation page end to end through its own controls: entries are typed and saved into
// the project, the project is written to a file, and a restarted window reads it back. The first
// test carries a copy of the saved entries through all three stages, so the reopened values and
// the calculated zone total are both compared with what the page first stored. The second reads
// the saved XML itself, because an emptied value and a 0 have to be told apart there. In both, an
// entry must be confirmed before the project is saved, and the messages are cleared before a step
// whose messages are checked.
QString N(double v)
{
    return mGlobal::FormattaNumeroLocale(v, "0.00");
}

// The heating Hve of the first zone in the results.
double HveRiscaldamento(const XmlNode& nodo)
{
    // Depth-first search in document order: each child is tested before its own descendants, and
    // the first match ends the walk.
    for (XmlNode figlio = nodo.FirstChild(); !figlio.isNull(); figlio = figlio.NextSibling()) {
        const XmlNode r = figlio.GetChildWithTag(QStringLiteral("Riscaldamento"));
        // A Zona without a Riscaldamento/Hve pair does not stop the search; its children are still
        // visited.
        if (figlio.TagEquals(QStringLiteral("Zona")) && !r.isNull() && !r.GetChildWithTag(QStringLiteral("Hve")).isNull())
            return r.GetChildContent(QStringLiteral("Hve")).toDouble();
        const double h = HveRiscaldamento(figlio);
        if (h >= 0.0)
            return h;
    }
    // -1 means nothing was found in this branch, which leaves an Hve of 0 a valid result. The
    // caller's comparison with a positive sum then fails if the results hold no such zone.
    return -1.0;
}

class VentilazioneProgramma : public shell_test::AmbienteShell
{
};

} // namespace

TEST_F(VentilazioneProgramma, TreVociSalvateRiaperteECalcolate)
{
    const QString percorso = Documenti() + QStringLiteral("/Ventilata.xml");
    // Declared outside the three blocks because the later windows are compared with it.
    std::vector<DatiZonaVentilazione> salvate;
    {
        frmMain& f = Avvia();
        auto* v = qobject_cast<frmVentilazione*>(f.Form(QStringLiteral("frmVentilazione")));
        ASSERT_NE(v, nullptr);
        f.EseguiComando(153); // the ribbon's "Ventilazione"
        // The list is cleared first, so the row printed on failure belongs to this save and not to
        // an earlier one.
        const auto salva = [&] {
            f.MSG().ClearReportlist();
            EXPECT_TRUE(v->btnSalva_Click()) << (f.MSG().NumeroRighe() ? f.MSG().TestoRiga(0).toStdString() : "");
        };
        // 1. A dwelling, natural ventilation: n = 0.3 from the standard.
        shell_test::AggiungiSeVuoto(*v);
        v->txtDescrizione->setText(QStringLiteral("Alloggio"));
        v->cmbDestinazioneUso->setCurrentIndex(0);
        v->cmbTipoVentilazione->setCurrentIndex(0);
        v->txtVolume->setText(N(100));
        // With the first choice the air change is not typed: 0.3 comes from the page, and 0.3 x
        // 100 m3 gives the 30 m3/h checked below.
        v->cmbOrigineDatoQve->setCurrentIndex(0);
        salva();
        // 2. An office, single flow, from the UNI 10339 tables.
        v->btnGrid->Clic(PannelloAttivita::Aggiungi);
        v->txtDescrizione->setText(QStringLiteral("Ufficio"));
        v->cmbDestinazioneUso->setCurrentIndex(3);
        v->cmbTipoVentilazione->setCurrentIndex(1);
        v->txtVolume->setText(N(60));
        v->txtBve->setText(N(1));
        v->cmbOrigineDatoQve->setCurrentIndex(0);
        v->txtArea->setText(N(20));
        v->cmbAmbiente->setCurrentIndex(0);
        v->cmbOrigineDatoK->setCurrentIndex(0);
        v->cmbSistemaVentilazione->setCurrentIndex(0);
        salva();
        // 3. Double flow with heat recovery, typed air change.
        v->btnGrid->Clic(PannelloAttivita::Aggiungi);
        v->txtDescrizione->setText(QStringLiteral("Taverna"));
        v->cmbDestinazioneUso->setCurrentIndex(0);
        v->cmbTipoVentilazione->setCurrentIndex(2);
        v->txtVolume->setText(N(100));
        v->txtBve->setText(N(1));
        // The second choice of origin leaves the value to the user, here for the air change and
        // below for k.
        v->cmbOrigineDatoQve->setCurrentIndex(1);
        v->txtTassoRicambio->setText(N(0.5));
        v->cmbOrigineDatoK->setCurrentIndex(1);
        v->txtK->setText(N(0.8));
        v->FrameRecuperatore->setChecked(true);
        // The recovered share is taken off the flow: 0.5 x 100 = 50 m3/h, times k 0.8 = 40, times
        // (1 - 0.6) = 16.
        v->txtRendimentoRecuperatore->setText(N(0.6));
        salva();

        Progetto& p = f.ProgettoAperto();
        ASSERT_EQ(p.Zona.Ventilazione.Elementi.size(), 3u);
        EXPECT_TRUE(p.ProgettoModificato);
        const auto& e = p.Zona.Ventilazione.Elementi;
        // Hveadj is a third of the hourly flow, air holding about 1200 J/(m3 K) and an hour 3600
        // s: 30 / 3 = 10, 47.4 / 3 = 15.8, 16 / 3 = 5.33333.
        EXPECT_NEAR(e[0].Hveadj, 10.0, 1e-4);  // 30 m3/h
        EXPECT_NEAR(e[1].Hveadj, 15.8, 1e-4);  // 47.4 m3/h
        EXPECT_NEAR(e[2].Hveadj, 5.33333, 1e-4); // 16 m3/h
        // A copy, since e refers into the project of this window and the values are needed after
        // the restart.
        salvate = e;

        // Set before the command, which is given no path of its own, unlike the opening command
        // below.
        FileScelto = percorso;
        f.EseguiComando(50004);
        EXPECT_FALSE(p.ProgettoModificato);
    }
    {
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        auto* v = qobject_cast<frmVentilazione*>(f.Form(QStringLiteral("frmVentilazione")));
        ASSERT_NE(v, nullptr);
        const auto& e = f.ProgettoAperto().Zona.Ventilazione.Elementi;
        ASSERT_EQ(e.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(e[i].Descrizione, salvate[i].Descrizione);
            EXPECT_EQ(e[i].DestinazioneUso, salvate[i].DestinazioneUso);
            EXPECT_EQ(e[i].TipoVentilazione, salvate[i].TipoVentilazione);
            EXPECT_EQ(e[i].Ambiente, salvate[i].Ambiente);
            EXPECT_FLOAT_EQ(e[i].Volume, salvate[i].Volume);
            EXPECT_FLOAT_EQ(e[i].TassoRicambioAria, salvate[i].TassoRicambioAria);
            EXPECT_FLOAT_EQ(e[i].CoefficienteK, salvate[i].CoefficienteK);
            EXPECT_FLOAT_EQ(e[i].RendimentoRecuperatore, salvate[i].RendimentoRecuperatore);
            EXPECT_NEAR(e[i].Hveadj, salvate[i].Hveadj, 1e-5);
            EXPECT_NEAR(e[i].Qve, salvate[i].Qve, 1e-8);
        }
        // The page shows them: three rows, the first entry in the panel.
        EXPECT_EQ(v->rptZonaVentilazione->NumeroRighe(), 3);
        // Rows count from 0, so row 1 is the second entry.
        EXPECT_EQ(v->rptZonaVentilazione->Testo(1, 3), QStringLiteral("Ufficio"));
        EXPECT_EQ(v->txtDescrizione->text(), QStringLiteral("Alloggio"));
        EXPECT_EQ(v->txtTassoRicambio->text(), N(0.3));
        v->rptZonaVentilazione->FocalizzaRiga(1);
        EXPECT_EQ(v->cmbAmbiente->currentText(), QStringLiteral("Uffici singoli"));
        // This figure was never typed; it follows from the room chosen, so it also shows that the
        // choice was restored.
        EXPECT_EQ(v->txtQop->text(), N(39.6));
        v->rptZonaVentilazione->FocalizzaRiga(2);
        EXPECT_TRUE(v->FrameRecuperatore->isChecked());
        EXPECT_EQ(v->txtK->text(), N(0.8));
    }
    {
        // F9 on the reopened project with a site's climate data; the other
        // pages are not filled in here, so the project's sections are taken as saved.
        frmMain& f = Riavvia(false);
        {
            const XmlNode progetto = XmlNode::NuovoDocumento();
            ASSERT_TRUE(progetto.LoadXmlFile(percorso));
            // A fatal assertion inside a helper returns only from the helper; the wrapper makes it
            // end this test too.
            ASSERT_NO_FATAL_FAILURE(shell_test::SostituisciClima(progetto));
            shell_test::CompilaZone(progetto);
            ASSERT_TRUE(progetto.SaveXml(percorso));
        }
        f.EseguiComando(35003, percorso);
        // A named object, so that it lasts through the trigger below; a temporary would be gone at
        // the end of its own statement.
        shell_test::SoloPassiEdificio soloEdificio;
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        ASSERT_GE(f.MSG().NumeroRighe(), 1);
        EXPECT_EQ(f.MSG().TestoRiga(0), QStringLiteral("Controllo/Calcolo OK"));
        // The zone's ventilation coefficient is the sum of the entries' Hveadj.
        double somma = 0.0;
        for (const auto& d : salvate)
            somma += d.Hveadj;
        // 10 + 15.8 + 5.33333 = 31.13333, from the values kept before the first save.
        EXPECT_NEAR(HveRiscaldamento(C().DocRisultati), somma, 1e-3);
    }
}

// A double-flow entry with heat recovery turned to natural ventilation with
// the keys, "Sì" to the question, OK, Ctrl+S: the mechanical values the
// choice cleared are written empty, not as 0.
TEST_F(VentilazioneProgramma, ValoriTolteDallaVentilazioneNaturaleScrittiVuoti)
{
    const QString percorso = Documenti() + QStringLiteral("/Naturale.xml");
    {
        frmMain& f = Avvia();
        auto* v = qobject_cast<frmVentilazione*>(f.Form(QStringLiteral("frmVentilazione")));
        ASSERT_NE(v, nullptr);
        f.EseguiComando(153);
        shell_test::AggiungiSeVuoto(*v);
        v->txtDescrizione->setText(QStringLiteral("Taverna"));
        v->cmbDestinazioneUso->setCurrentIndex(0);
        v->cmbTipoVentilazione->setCurrentIndex(2);
        v->txtVolume->setText(N(100));
        v->txtBve->setText(N(1));
        v->cmbOrigineDatoQve->setCurrentIndex(1);
        v->txtTassoRicambio->setText(N(0.5));
        v->cmbOrigineDatoK->setCurrentIndex(1);
        v->txtK->setText(N(0.8));
        v->FrameRecuperatore->setChecked(true);
        v->txtRendimentoRecuperatore->setText(N(0.6));
        ASSERT_TRUE(v->btnSalva_Click());
        FileScelto = percorso;
        f.EseguiComando(50004);
    }
    frmMain& f = Riavvia();
    f.resize(1400, 900);
    // The steps that follow use real key and mouse events, which need a visible window, while the
    // block above sets the controls directly.
    f.show();
    f.EseguiComando(35003, percorso);
    f.EseguiComando(153);
    QApplication::processEvents();
    auto* v = qobject_cast<frmVentilazione*>(f.Form(QStringLiteral("frmVentilazione")));
    ASSERT_NE(v, nullptr);
    // The value must be present before the change, or finding it empty at the end would prove
    // nothing.
    ASSERT_EQ(v->txtK->text(), N(0.8));
    // Enough answers for up to three questions; those left over are dropped after the choice, so
    // they cannot answer a later one.
    Risposte.assign(3, DialogoAttivita::IdSi);
    tastiera::Scegli(v->cmbTipoVentilazione, 0);
    Risposte.clear();
    f.MSG().ClearReportlist();
    QTest::mouseClick(v->crnPulsanti()->btnSalva, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(f.MSG().NumeroRighe(), 0) << f.MSG().TestoRiga(0).toStdString();
    // Keys go to the widget with the focus, or to the window when none has it, as focusWidget()
    // may be null.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&f), Qt::Key_S,
                    Qt::ControlModifier);
    QApplication::processEvents();
    // The cleared flag shows that the shortcut did save, so the file read next is the new one.
    ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato);
    const XmlNode doc = XmlNode::NuovoDocumento();
    ASSERT_TRUE(doc.LoadXmlFile(percorso));
    const XmlNode e = doc.SearchForTag(XmlNode(), QStringLiteral("Zona_Ventilazione"));
    const XmlNode vm = e.GetChildWithTag(QStringLiteral("Ventilazione_Meccanica"));
    ASSERT_TRUE(vm);
    // The file's code is not the list's index: entry 0 is written as 1.
    EXPECT_EQ(e.GetChildWithTag(QStringLiteral("Tipo_Ventilazione")).GetChildContent(QStringLiteral("Codice")),
              QStringLiteral("1"));
    for (const char* tag : {"Coefficiente_K", "Rendimento_Recuperatore"})
        EXPECT_EQ(vm.GetChildContent(QString::fromLatin1(tag)), QString()) << tag;
    // The night air change sits one element deeper than the two values above, so it is checked
    // apart; a written 0 would differ from the empty string.
    EXPECT_EQ(vm.GetChildWithTag(QStringLiteral("Ventilazione_Notturna")).GetChildContent(QStringLiteral("Tasso_Ricambio_Aria")),
              QString());
}
