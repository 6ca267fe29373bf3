// The heating distribution page in the program: a typed-efficiency section
// with pumps and an Appendix A section entered through the controls, the
// project saved and opened again (same sections, same panel), then F9 works
// out the distribution losses from them.

#include "engine/driver/controllo_calcolo.h"
#include "aiuti_shell.h"

#include "app/funzioni_generali.h"
#include "app/mesi.h"
#include "app/testi_numerici.h"
#include "document/pagine/impianto_distribuzione.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/distribuzione/frm_distr_riscaldamento.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/uc_calcolo_wpo.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

QString N(float v)
{
    return mGlobal::TestoNumeroLocale(v);
}

// Up to the heating needs: generation and what follows are not entered.
struct FinoFabbisognoTermico
{
    mCalcolo::AgganciCalcolo completi = mCalcolo::AgganciRegistrati();
    FinoFabbisognoTermico()
    {
        mCalcolo::AgganciCalcolo& a = mCalcolo::AgganciRegistrati();
        a.AcquaCaldaSanitaria = a.RecuperoPerditeAcs = a.Generazione = a.EnergiaPrimaria = a.IndiciPrestazione = {};
        a.SoloPassiPresenti = true;
    }
    ~FinoFabbisognoTermico() { mCalcolo::AgganciRegistrati() = completi; }
};

XmlNode Cerca(const XmlNode& nodo, const QString& tag)
{
    for (XmlNode f = nodo.FirstChild(); !f.isNull(); f = f.NextSibling()) {
        if (f.TagEquals(tag))
            return f;
        const XmlNode t = Cerca(f, tag);
        if (!t.isNull())
            return t;
    }
    return {};
}

class DistribuzioneProgramma : public shell_test::AmbienteShell
{
protected:
    static frmDistrRiscaldamento* Pagina(frmMain& f)
    {
        return qobject_cast<frmDistrRiscaldamento*>(f.Form(QStringLiteral("frmDistrRiscaldamento")));
    }
};

} // namespace

TEST_F(DistribuzioneProgramma, DueTrattiSalvatiRiapertiECalcolati)
{
    const QString percorso = Documenti() + QStringLiteral("/Distribuzione.xml");
    std::vector<DatiDistribuzioneZona> salvati;
    {
        frmMain& f = Avvia();
        frmDistrRiscaldamento* d = Pagina(f);
        ASSERT_NE(d, nullptr);
        f.EseguiComando(201); // the ribbon's "Tubazioni"
        const auto salva = [&] {
            f.MSG().ClearReportlist();
            EXPECT_TRUE(d->PBSalva_Click()) << (f.MSG().NumeroRighe() ? f.MSG().TestoRiga(0).toStdString() : "");
        };
        // 1. Typed efficiencies, variable-speed pumps of 120 W.
        shell_test::AggiungiSeVuoto(*d);
        d->txtDescrizioneZonaDist->setText(QStringLiteral("Rete appartamenti"));
        d->cboInvEst->setCurrentIndex(1);
        d->cboMetodoCalcolo->ImpostaTesto(QString::fromLatin1(MetodoDistribuzioneManuale));
        d->TxtEtaD->setText(N(0.9f));
        d->chkPompe->setChecked(true);
        d->cboFunzionamentoPompa->setCurrentIndex(1);
        d->cboFvPompa->setCurrentIndex(1);
        d->ucCalcoloWpoDist->cboTipoCalcolo->setCurrentIndex(1);
        d->ucCalcoloWpoDist->txtWpo->setText(QStringLiteral("120"));
        salva();
        // 2. Bare pipes in the plant room after Appendix A, water at 60 °C.
        d->btnGrid->Clic(PannelloAttivita::Aggiungi);
        d->txtDescrizioneZonaDist->setText(QStringLiteral("Centrale termica"));
        d->cboInvEst->setCurrentIndex(1);
        d->cboMetodoCalcolo->ImpostaTesto(QString::fromLatin1(MetodoDistribuzioneAppendiceA));
        frmAppendiceA& a = *d->frmAppA;
        a.txtLunghezze->setText(QStringLiteral("30"));
        a.cboPosTubazioni->setCurrentIndex(3);
        a.cboOrigineDatiTrasmittanza->setCurrentIndex(0);
        a.cboTipoTubazioni->setCurrentIndex(0);
        a.txtDiametroEst->setText(QStringLiteral("60"));
        a.txtPompe->setText(QStringLiteral("1"));
        a.cboTipoCalcolo->ImpostaTesto(frmAppendiceA::InserimentoManuale);
        a.TxtTAvg->setText(QStringLiteral("60"));
        salva();

        Progetto& p = f.ProgettoAperto();
        ASSERT_EQ(p.Impianto.DistrRiscaldamento.Elementi.size(), 2u);
        EXPECT_TRUE(p.ProgettoModificato);
        salvati = p.Impianto.DistrRiscaldamento.Elementi;
        EXPECT_GT(salvati[1].AppendiceA.Trasmittanza, 0.0f);
        EXPECT_GT(salvati[1].AppendiceA.TrasmittanzaEquivalente, 0.0f);
        EXPECT_EQ(salvati[0].FvPompa, 0.6f);

        // Under Xvfb a picture of the page can be asked for.
        if (!qEnvironmentVariableIsEmpty("BRX_SCHERMATA")) {
            f.resize(1400, 900);
            f.show();
            QCoreApplication::processEvents();
            f.grab().save(qEnvironmentVariable("BRX_SCHERMATA"));
        }

        FileScelto = percorso;
        f.EseguiComando(50004);
        EXPECT_FALSE(p.ProgettoModificato);
    }
    {
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        frmDistrRiscaldamento* d = Pagina(f);
        ASSERT_NE(d, nullptr);
        const auto& v = f.ProgettoAperto().Impianto.DistrRiscaldamento.Elementi;
        ASSERT_EQ(v.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            // The working values of the pipe panel are not part of the file.
            DatiDistribuzioneZona atteso = salvati[i];
            DatiDistribuzioneZona letto = v[i];
            atteso.AppendiceA.TrasmittanzaMensile = letto.AppendiceA.TrasmittanzaMensile = {};
            atteso.AppendiceA.TemperaturaAmbiente = letto.AppendiceA.TemperaturaAmbiente = 0.0f;
            atteso.AppendiceA.CodiceAria = letto.AppendiceA.CodiceAria = 0;
            atteso.Wpo.Fattore = letto.Wpo.Fattore = 0.0f;
            // Nor are the speed factors of absent pumps and fans.
            if (!atteso.PompePresenti)
                atteso.FvPompa = letto.FvPompa = 0.0f;
            if (!atteso.VentilatoriPresenti)
                atteso.FvVentilatore = letto.FvVentilatore = 0.0f;
            EXPECT_EQ(letto.AppendiceA, atteso.AppendiceA);
            EXPECT_EQ(letto, atteso);
        }
        EXPECT_EQ(d->rptZDistribuzione->NumeroRighe(), 2);
        EXPECT_EQ(d->rptZDistribuzione->Testo(0, 1), QStringLiteral("Inserimento manuale"));
        EXPECT_EQ(d->rptZDistribuzione->Testo(0, 5), N(120.0f));
        EXPECT_EQ(d->rptZDistribuzione->Testo(1, 1), QStringLiteral("Appendice A"));
        EXPECT_EQ(d->rptZDistribuzione->Testo(1, 4), QStringLiteral("Tubazioni in centrale termica"));
        EXPECT_EQ(d->txtDescrizioneZonaDist->text(), QStringLiteral("Rete appartamenti"));
        EXPECT_EQ(d->TxtEtaD->text(), N(0.9f));
        EXPECT_TRUE(d->chkPompe->isChecked());
        EXPECT_EQ(d->cboFvPompa->currentIndex(), 1);
        EXPECT_EQ(d->ucCalcoloWpoDist->txtWpo->text(), N(120.0f));
        d->rptZDistribuzione->FocalizzaRiga(1);
        EXPECT_EQ(d->cboMetodoCalcolo->currentText(), QString::fromLatin1(MetodoDistribuzioneAppendiceA));
        EXPECT_EQ(d->frmAppA->cboPosTubazioni->currentIndex(), 3);
        EXPECT_EQ(d->frmAppA->txtLunghezze->text(), N(30.0f));
        EXPECT_EQ(d->frmAppA->TxtTAvg->text(), N(60.0f));
    }
    {
        // F9 with a site's climate data: the heating needs carry the
        // distribution losses of both sections and the pumps' energy.
        frmMain& f = Riavvia(false);
        {
            const XmlNode progetto = XmlNode::NuovoDocumento();
            ASSERT_TRUE(progetto.LoadXmlFile(percorso));
            ASSERT_NO_FATAL_FAILURE(shell_test::SostituisciClima(progetto));
            shell_test::CompilaZone(progetto);
            ASSERT_TRUE(progetto.SaveXml(percorso));
        }
        f.EseguiComando(35003, percorso);
        FinoFabbisognoTermico fino;
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        ASSERT_GE(f.MSG().NumeroRighe(), 1);
        EXPECT_EQ(f.MSG().TestoRiga(0), QStringLiteral("Controllo/Calcolo OK"));
        const XmlNode fabbisogno = Cerca(C().DocRisultati, QStringLiteral("Fabbisogno_Termico"));
        ASSERT_FALSE(fabbisogno.isNull());
        const XmlNode risc = fabbisogno.GetChildWithTag(QStringLiteral("Riscaldamento"));
        ASSERT_FALSE(risc.isNull());
        const auto totale = [&](const char* tag) {
            double somma = 0.0;
            const XmlNode serie = risc.GetChildWithTag(QString::fromLatin1(tag));
            for (int m = 1; m <= 12; ++m)
                somma += serie.GetAttrValue(mGlobal::SiglaMese(m)).toDouble();
            return somma;
        };
        EXPECT_GT(totale("Qld"), 0.0);
        EXPECT_GT(totale("Qauxd"), 0.0);
    }
}

// A typed water temperature emptied by the user is not a temperature of
// 0 °C: Ctrl+S and F9 stop at the box, with its message, and the file keeps
// the temperature saved before.
TEST_F(DistribuzioneProgramma, TemperaturaAcquaVuotaFermaIComandi)
{
    const QString percorso = Documenti() + QStringLiteral("/Acqua.xml");
    frmMain& f = Avvia();
    frmDistrRiscaldamento* d = Pagina(f);
    ASSERT_NE(d, nullptr);
    f.EseguiComando(201);
    shell_test::AggiungiSeVuoto(*d);
    d->txtDescrizioneZonaDist->setText(QStringLiteral("Centrale termica"));
    d->cboInvEst->setCurrentIndex(1);
    d->cboMetodoCalcolo->ImpostaTesto(QString::fromLatin1(MetodoDistribuzioneAppendiceA));
    frmAppendiceA& a = *d->frmAppA;
    a.txtLunghezze->setText(QStringLiteral("30"));
    a.cboPosTubazioni->setCurrentIndex(3);
    a.cboOrigineDatiTrasmittanza->setCurrentIndex(0);
    a.cboTipoTubazioni->setCurrentIndex(0);
    a.txtDiametroEst->setText(QStringLiteral("60"));
    a.cboTipoCalcolo->ImpostaTesto(frmAppendiceA::InserimentoManuale);
    a.TxtTAvg->setText(QStringLiteral("60"));
    ASSERT_TRUE(d->PBSalva_Click());
    FileScelto = percorso;
    f.EseguiComando(50004);
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray salvato = file.readAll();
    file.close();
    ASSERT_FALSE(salvato.isEmpty());

    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_TRUE(a.TxtTAvg->isVisible());
    const QString obbligatorio = QStringLiteral("dato obbligatorio");
    const auto messaggi = [&f] {
        QStringList righe;
        for (int i = 0; i < f.MSG().NumeroRighe(); ++i)
            righe << f.MSG().TestoRiga(i);
        return righe.join(u'\n');
    };
    const struct
    {
        const char* nome;
        std::function<void()> comando;
    } comandi[] = {
        {"Ctrl+S", [&f] { QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier); }},
        {"F9", [&f] { QTest::keyClick(&f, Qt::Key_F9); }},
    };
    for (const auto& c : comandi) {
        SCOPED_TRACE(c.nome);
        QTest::mouseClick(a.TxtTAvg, Qt::LeftButton);
        QTest::keyClick(a.TxtTAvg, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(a.TxtTAvg, Qt::Key_Backspace);
        ASSERT_EQ(a.TxtTAvg->text(), QString());
        f.MSG().ClearReportlist();
        c.comando();
        EXPECT_TRUE(messaggi().contains(obbligatorio)) << messaggi().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), a.TxtTAvg);
        EXPECT_EQ(a.TxtTAvg->text(), QString()) << "no 0 shown in place of the empty box";
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), salvato);
        file.close();
        const auto& v = f.ProgettoAperto().Impianto.DistrRiscaldamento.Elementi;
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].AppendiceA.TempMediaRiscaldamento, 60.0f);
    }

    // Typed again: Ctrl+S stores it.
    QTest::keyClicks(a.TxtTAvg, QStringLiteral("55"));
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(f.ProgettoAperto().Impianto.DistrRiscaldamento.Elementi[0].AppendiceA.TempMediaRiscaldamento, 55.0f);
    EXPECT_FALSE(f.ProgettoAperto().ProgettoModificato);
}
