// The per-mille shares in the program: the dialog of the ‰ command shows the
// figures of the calculation it has just run (a zone just duplicated, an
// area just changed), and F9 names shares that do not add up to 1000.

#include "aiuti_progetto_completo.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/zone.h"
#include "input/ui/apporti/frm_apporti_termici.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/zone/frm_orientamento_zona.h"
#include "input/ui/zone/frm_quote_millesimali.h"
#include "reports/stampe_personalizzate.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"
#include "shell/ui/barra_multifunzione.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A figure as the dialog's cells show it, and as the messages write it.
QString InCella(double v) { return mGlobal::FormattaNumeroLocale(v, "0.00"); }
QString InMessaggio(double v) { return mGlobal::FormattaNumeroLocale(v, "#,##0.00"); }

class QuoteMillesimaliProgramma : public shell_test::AmbienteShell
{
protected:
    static void F9(frmMain& f)
    {
        f.Ribbon().Azione(50008)->trigger();
        QCoreApplication::processEvents();
    }

    static QStringList Righe(frmMain& f)
    {
        QStringList righe;
        for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
            righe << f.MSG().TestoRiga(i);
        return righe;
    }

    static QStringList AvvisiQuote(frmMain& f) { return Righe(f).filter(QStringLiteral("quote millesimali delle zone")); }

    // The ‰ command, with the user looking at the dialog it shows.
    static bool QuoteMillesimali(frmMain& f, const std::function<void(frmQuoteMillesimali&)>& guarda)
    {
        bool visto = false;
        // The calculation before the dialog lets timers run while its
        // progress window is up: the look waits for the dialog itself.
        QTimer guardia;
        guardia.setInterval(0);
        QObject::connect(&guardia, &QTimer::timeout, [&] {
            auto* d = qobject_cast<frmQuoteMillesimali*>(QApplication::activeModalWidget());
            if (!d)
                return;
            guardia.stop();
            visto = true;
            guarda(*d);
            if (d->isVisible())
                QTest::mouseClick(d->btnClose, Qt::LeftButton);
        });
        guardia.start();
        f.EseguiComando(168);
        guardia.stop();
        return visto;
    }

    // The row of a zone in the dialog, -1 when it has none.
    static int Riga(const frmQuoteMillesimali& d, const QString& zona)
    {
        for (int r = 0; r < d.RigheZone(); ++r)
            if (d.Cella(r, 0) == zona)
                return r;
        return -1;
    }
};

} // namespace

TEST_F(QuoteMillesimaliProgramma, DialogoDopoDuplicaEModificaEAvvisoDelleQuote)
{
    const QString percorso = Documenti() + QStringLiteral("/Quote.xml");
    shell_test::CopiaProgettoCompleto(percorso);
    frmMain& f = Avvia();
    f.EseguiComando(35003, percorso);
    ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
    Progetto& p = f.ProgettoAperto();
    const QString sorgente = QStringLiteral("Appartamento");
    const QString copia = QStringLiteral("Appartamento (2)");

    // One classified zone at 1000 per mille: nothing to say.
    F9(f);
    ASSERT_TRUE(Righe(f).contains(QStringLiteral("Controllo/Calcolo OK"))) << shell_test::Messaggi(f);
    EXPECT_TRUE(AvvisiQuote(f).isEmpty()) << shell_test::Messaggi(f);

    // The zone duplicated through its dialog: the copy keeps the source's share.
    f.Ribbon().Esegui(149, sorgente);
    ASSERT_EQ(p.ZonaCorrente, sorgente);
    bool duplicata = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmOrientamentoZona*>(QApplication::activeModalWidget());
        if (!d)
            return;
        duplicata = true;
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    f.EseguiComando(165);
    ASSERT_TRUE(duplicata);
    ASSERT_EQ(p.ZonaCorrente, copia);

    // ‰ at once: the new zone stands with its area and the share it would take.
    QString superficie;
    ASSERT_TRUE(QuoteMillesimali(f, [&](frmQuoteMillesimali& d) {
        ASSERT_EQ(d.RigheZone(), 2);
        const int a = Riga(d, sorgente);
        const int b = Riga(d, copia);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        superficie = d.Cella(a, 2);
        EXPECT_NE(superficie, InCella(0));
        EXPECT_EQ(d.Cella(b, 2), superficie);
        EXPECT_EQ(d.Cella(b, 1), InCella(1000));
        EXPECT_EQ(d.Cella(d.RigheZone(), 1), InCella(2000));
        EXPECT_NE(d.Cella(b, 6), InCella(0));
        // By floor area, two equal zones: half each.
        d.optCalcolo[3]->click();
        EXPECT_EQ(d.Cella(a, 6), InCella(500));
        EXPECT_EQ(d.Cella(b, 6), InCella(500));
    }));
    // The dialog's own run names the shares, the sum and both zones.
    {
        const QStringList avvisi = AvvisiQuote(f);
        ASSERT_EQ(avvisi.size(), 1) << shell_test::Messaggi(f);
        EXPECT_TRUE(avvisi.first().contains(InMessaggio(2000) + QStringLiteral(" \u2030"))) << avvisi.first().toStdString();
        for (const QString& zona : {sorgente, copia})
            EXPECT_TRUE(avvisi.first().contains(QStringLiteral("\"%1\" %2").arg(zona, InMessaggio(1000))))
                << avvisi.first().toStdString();
    }
    // F9 says it too, beside its results.
    F9(f);
    EXPECT_TRUE(Righe(f).contains(QStringLiteral("Controllo/Calcolo OK"))) << shell_test::Messaggi(f);
    EXPECT_EQ(AvvisiQuote(f).size(), 1) << shell_test::Messaggi(f);

    // A zone's document merged from these shares: the warning stands beside it.
    auto* stampe = qobject_cast<brx::report::frmStampePersonalizzate*>(f.Form(QStringLiteral("frmStampePersonalizzate")));
    ASSERT_NE(stampe, nullptr);
    stampe->ApriSceltaModelli = nullptr;
    stampe->ScegliNuovoDocumento = [](QString& nome, QString& modello) {
        nome = QStringLiteral("Attestato di zona");
        modello = brx::report::Stampe::DocumentoVuoto;
        return true;
    };
    f.Ribbon().SelezionaScheda(5);
    f.EseguiComando(701);
    stampe->TC_Origine().SetSelectionStart(0);
    stampe->TC_Origine().SetSelectionText(QStringLiteral("Classe: "));
    ASSERT_TRUE(stampe->InserisciCampo(QStringLiteral("CLASSE_ENERGETICA_RISC")));
    const auto avvisoDocumento = [&f](const QString& zona) {
        return Righe(f).filter(QStringLiteral("Documento della zona \"%1\": Attenzione! Le quote millesimali").arg(zona));
    };
    f.MSG().ClearReportlist();
    f.Ribbon().Esegui(722, copia);
    EXPECT_EQ(avvisoDocumento(copia).size(), 1) << shell_test::Messaggi(f);
    // Merged again: still one, never a pile.
    f.Ribbon().Esegui(722, sorgente);
    f.Ribbon().Esegui(722, copia);
    EXPECT_EQ(avvisoDocumento(copia).size(), 1) << shell_test::Messaggi(f);
    EXPECT_TRUE(avvisoDocumento(sorgente).isEmpty()) << shell_test::Messaggi(f);
    // The building's document takes no share of its own, and leaves the
    // zone's warning in place (every entry printed one after the other).
    f.Ribbon().Esegui(722, QStringLiteral("Edificio"));
    EXPECT_EQ(Righe(f).filter(QStringLiteral("Documento della zona")).size(), 1) << shell_test::Messaggi(f);
    EXPECT_EQ(avvisoDocumento(copia).size(), 1) << shell_test::Messaggi(f);
    f.Ribbon().Esegui(722, copia);

    // The copy's floor area changed on the internal-gains page, then ‰: the
    // dialog shows the new area, not the one of the run before.
    auto* apporti = qobject_cast<frmApportiTermici*>(f.Form(QStringLiteral("frmApportiTermici")));
    ASSERT_NE(apporti, nullptr);
    f.EseguiComando(154);
    QCoreApplication::processEvents();
    // The file ticks no season: the heating one shows the zone's entry.
    if (apporti->rptApportiTermici->NumeroRighe() == 0)
        f.Ribbon().Esegui(171);
    ASSERT_EQ(apporti->rptApportiTermici->NumeroRighe(), 1);
    apporti->rptApportiTermici->FocalizzaRiga(0);
    // The entry of the file names no use: the page asks for one.
    if (apporti->cmbDestinazioneUso->currentIndex() < 0)
        apporti->cmbDestinazioneUso->setCurrentIndex(0);
    apporti->activateWindow();
    apporti->txtArea->setFocus(Qt::MouseFocusReason);
    apporti->txtArea->selectAll();
    QTest::keyClicks(apporti->txtArea, mGlobal::TestoNumeroLocale(80.0));
    QTest::keyClick(apporti->txtArea, Qt::Key_Tab);
    // The entry holds no gains per m²: with a new area the page works the
    // gains out again and would refuse 0, as it does for the user.
    ASSERT_TRUE(apporti->txtApportiGlobali->isEnabled());
    apporti->txtApportiGlobali->setFocus(Qt::MouseFocusReason);
    apporti->txtApportiGlobali->selectAll();
    QTest::keyClicks(apporti->txtApportiGlobali, mGlobal::TestoNumeroLocale(4.0));
    QTest::keyClick(apporti->txtApportiGlobali, Qt::Key_Tab);
    ASSERT_TRUE(apporti->btnSalva_Click()) << shell_test::Messaggi(f);
    ASSERT_TRUE(QuoteMillesimali(f, [&](frmQuoteMillesimali& d) {
        const int a = Riga(d, sorgente);
        const int b = Riga(d, copia);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        EXPECT_EQ(d.Cella(a, 2), superficie);
        EXPECT_NE(d.Cella(b, 2), superficie);
        EXPECT_EQ(d.Cella(b, 2), InCella(80));
        // By floor area: the shares follow the new areas and are written on OK.
        d.optCalcolo[3]->click();
        const double totale = mGlobalFunctions::LeggiNumeroLocale(d.Cella(d.RigheZone(), 2));
        EXPECT_EQ(d.Cella(b, 6), InCella(mGlobal::ArrotondaBancario(80.0 / totale * 1000.0, 2)));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    }));
    // Merged again with the shares mended: the warning is gone.
    f.Ribbon().SelezionaScheda(5);
    f.Ribbon().Esegui(722, copia);
    EXPECT_TRUE(avvisoDocumento(copia).isEmpty()) << shell_test::Messaggi(f);
    // Shares that add up to 1000 within their rounding: F9 says nothing of them.
    F9(f);
    EXPECT_TRUE(Righe(f).contains(QStringLiteral("Controllo/Calcolo OK"))) << shell_test::Messaggi(f);
    EXPECT_TRUE(AvvisiQuote(f).isEmpty()) << shell_test::Messaggi(f);
}
