// The results saved in a project say whether they are those of the data
// saved beside them: a calculation marks them, a save keeps the mark only
// while the data are still those, so the CENED+ converter can refuse a project
// changed after its last calculation.

#include "aiuti_progetto_completo.h"

#include "converter/conversione.h"
#include "document/impronta_dati.h"

#include "app/testi_numerici.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/apporti/frm_apporti_termici.h"
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "shell/ui/barra_multifunzione.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class RisultatiAggiornati : public shell_test::AmbienteShell
{
protected:
    void Calcola(frmMain& f)
    {
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(shell_test::Messaggi(f).find("Controllo/Calcolo OK") != std::string::npos)
            << shell_test::Messaggi(f);
    }
    void Salva(frmMain& f)
    {
        f.EseguiComando(50003);
        EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
    }
    void Riapri(frmMain& f, const QString& percorso)
    {
        f.EseguiComando(35003, percorso);
        ASSERT_EQ(f.ProgettoAperto().PercorsoProgetto, percorso);
    }
    // What the converter says of the saved file: "" when it takes its results.
    QString Verifica(const QString& percorso)
    {
        const XmlNode progetto = XmlNode::NuovoDocumento();
        EXPECT_TRUE(progetto.LoadXmlFile(percorso));
        QStringList avvisi;
        const bool ok = mConversione::VerificaRisultatiAggiornati(progetto, avvisi);
        EXPECT_EQ(ok, avvisi.isEmpty());
        return avvisi.join(u'\n');
    }
    // The DHW volume of the current zone typed on its page, confirmed with OK.
    void CambiaVolumeAcs(frmMain& f, double valore)
    {
        auto* acs = qobject_cast<frmACSQhw*>(f.Form(QStringLiteral("frmACSQhw")));
        ASSERT_NE(acs, nullptr);
        f.EseguiComando(164);
        QCoreApplication::processEvents();
        acs->activateWindow();
        acs->txtACSVw->setFocus(Qt::MouseFocusReason);
        acs->txtACSVw->selectAll();
        QTest::keyClicks(acs->txtACSVw, mGlobal::TestoNumeroLocale(valore));
        QTest::keyClick(acs->txtACSVw, Qt::Key_Tab);
        QTest::mouseClick(acs->crnPulsanti()->btnSalva, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(RisultatiAggiornati, IlConvertitorePrendeSoloRisultatiDeiDatiSalvati)
{
    const QString percorso = Documenti() + QStringLiteral("/Alloggio.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    frmMain& f = Avvia();
    Riapri(f, percorso);
    shell_test::CompilaPagineGenerali(f);
    // Never calculated by this program: no result is taken.
    Salva(f);
    EXPECT_TRUE(Verifica(percorso).contains(QStringLiteral("Eseguire il calcolo (F9)")));

    // The project as the pages show it once read back (the helper types
    // areas the page leaves blank when they are computed).
    Riapri(f, percorso);
    Calcola(f);
    EXPECT_FALSE(mImprontaDati::Letta(C().DocRisultati).isEmpty());
    Salva(f);
    EXPECT_EQ(Verifica(percorso), QString());
    // Opened and saved again without an edit: still current.
    Riapri(f, percorso);
    Salva(f);
    EXPECT_EQ(Verifica(percorso), QString());

    // A value changed on a page and saved without a calculation: refused,
    // and an open and save does not make the old results current.
    CambiaVolumeAcs(f, 150.0);
    Salva(f);
    const QString avviso = Verifica(percorso);
    EXPECT_TRUE(avviso.startsWith(QStringLiteral("Impossibile esportare: il progetto è stato modificato dopo "
                                                 "l'ultimo calcolo")))
        << qPrintable(avviso);
    EXPECT_TRUE(avviso.endsWith(QStringLiteral("Eseguire il calcolo (F9), salvare il progetto e ripetere la "
                                               "conversione.")))
        << qPrintable(avviso);
    Riapri(f, percorso);
    Salva(f);
    EXPECT_EQ(Verifica(percorso), avviso);

    // Calculated again and saved: current.
    Calcola(f);
    Salva(f);
    EXPECT_EQ(Verifica(percorso), QString());

    // The zone's internal gains deleted: the calculation refuses the zone,
    // the results in hand stay those of before, and the saved project is
    // refused.
    auto* apporti = qobject_cast<frmApportiTermici*>(f.Form(QStringLiteral("frmApportiTermici")));
    ASSERT_NE(apporti, nullptr);
    f.EseguiComando(154);
    QCoreApplication::processEvents();
    // The list shows the entries of the seasons chosen in the ribbon.
    if (f.ProgettoAperto().FiltroElementi == QLatin1String("<>"))
        f.Ribbon().Esegui(171);
    const auto& voci = f.ProgettoAperto().Zona.ApportiTermici.Elementi;
    ASSERT_GT(apporti->rptApportiTermici->NumeroRighe(), 0);
    for (int volte = 0; volte < 5 && apporti->rptApportiTermici->NumeroRighe() > 0 && !voci.empty()
                        && !voci.front().Descrizione.isEmpty();
         ++volte) {
        apporti->rptApportiTermici->FocalizzaRiga(0);
        Risposte = {11}; // "OK" of the question before the delete
        ASSERT_TRUE(apporti->btnGrid->Abilitato(PannelloAttivita::Elimina));
        apporti->btnGrid->Clic(PannelloAttivita::Elimina);
        QCoreApplication::processEvents();
    }
    f.MSG().ClearReportlist();
    f.Ribbon().Azione(50008)->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shell_test::Messaggi(f).find("Controllo/Calcolo OK") == std::string::npos) << shell_test::Messaggi(f);
    EXPECT_TRUE(voci.empty() || voci.front().Descrizione.isEmpty());
    Salva(f);
    EXPECT_EQ(Verifica(percorso), avviso);
}
