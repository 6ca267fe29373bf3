// The heating distribution page in the program: a typed-efficiency section
// with pumps and an Appendix A section entered through the controls, the
// project saved and opened again (same sections, same panel), then F9 works
// out the distribution losses from them.

#include "engine/driver/controllo_calcolo.h"
#include "aiuti_impianto.h"
#include "aiuti_progetto_completo.h"
#include "aiuti_scelte.h"
#include "aiuti_shell.h"

#include "app/funzioni_generali.h"
#include "app/mesi.h"
#include "app/testi_numerici.h"
#include "document/pagine/impianto_distribuzione.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/distribuzione/frm_distr_riscaldamento.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/uc_calcolo_wpo.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "shell/ui/frm_msg.h"
#include "tests/tastiera.h"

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

// Values a choice of the pipe panel hides are written empty, never as 0:
// the ground's conductivity and depth of pipes after Appendix A.5 and the
// terminals' temperatures of the mean water temperature. The network is the
// complete plant's, its insulated pipes in air holding the ground data as
// this version writes a blank record's (formula A.18, values empty), its
// water temperature from the terminals' 70 and 55 °C. Laid in a wall, the
// pipes show formula A.18's 0.7 and 100 mm, saved as such; a pipe in air
// again hides them (its question answered "Sì"), and laid in the wall once
// more they show the formula's again; back in air, OK and Ctrl+S write them
// empty. The mean water temperature typed hides the terminals' temperatures,
// written empty; the terminals' method chosen again refuses them emptied,
// and takes 0 °C typed as 0.
TEST_F(DistribuzioneProgramma, ValoriNascostiDaUnaSceltaScrittiVuoti)
{
    const QString percorso = Documenti() + QStringLiteral("/Nascosti.xml");
    {
        ASSERT_NO_FATAL_FAILURE(shell_test::CopiaProgettoCompleto(percorso));
        const XmlNode progetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(progetto.LoadXmlFile(percorso));
        const XmlNode impianto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(impianto.LoadXmlFile(shell_test::ImpiantoCompleto()));
        progetto.RemoveChild(QStringLiteral("Distribuzione"));
        ASSERT_TRUE(progetto.AddChildTree(impianto.GetChildWithTag(QStringLiteral("Distribuzione")).Clone()));
        const XmlNode appendice =
            mCalcolo::TrovaNodo(progetto.GetChildWithTag(QStringLiteral("Distribuzione")), QStringLiteral("Zona"),
                                QStringLiteral("Rendimento_Distribuzione"), QStringLiteral("Appendice_A"));
        ASSERT_TRUE(appendice);
        const XmlNode calcolo = appendice.GetChildWithTag(QStringLiteral("Trasmittanza_Tubazioni_Dati_Calcolo"));
        ASSERT_EQ(mCalcolo::LeggiContenuto(calcolo, QStringLiteral("Tipo_Tubazioni"), QStringLiteral("Codice")),
                  QStringLiteral("2"));
        for (const char* gruppo : {"Conduttivita_Materiale_Intorno_Tubo", "Profondita_Incasso_z"})
            ASSERT_EQ(mCalcolo::LeggiContenuto(calcolo, QString::fromLatin1(gruppo), QStringLiteral("Origine_Dei_Dati"),
                                               QStringLiteral("Codice")),
                      QStringLiteral("1"));
        const XmlNode temperatura =
            mCalcolo::TrovaNodo(appendice, QStringLiteral("Dati_Temperatura_Media"), QStringLiteral("Riscaldamento"));
        const XmlNode origine = temperatura.GetChildWithTag(QStringLiteral("Origine_Dei_Dati"));
        origine.UpdateChildContent(QStringLiteral("Codice"), QStringLiteral("1"));
        origine.UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("UNI/TS 11300-2:2008  Appendice A.3.1"));
        const XmlNode a4 = temperatura.GetChildWithTag(QStringLiteral("Appendice_A4"));
        for (const auto& [tag, valore] : {std::pair("Temperatura_Mandata", "70"), std::pair("Temperatura_Ritorno", "55"),
                                          std::pair("Potenza_Termica_Unita_Terminali", "24"), std::pair("Esponente_Curva", "1.3")})
            a4.UpdateChildContent(QString::fromLatin1(tag), QString::fromLatin1(valore));
        temperatura.UpdateChildContent(QStringLiteral("Temp_Media"), QString());
        ASSERT_TRUE(progetto.SaveXml(percorso));
    }
    frmMain& f = Avvia();
    f.EseguiComando(35003, percorso);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.EseguiComando(201); // the ribbon's "Tubazioni"
    frmDistrRiscaldamento* d = Pagina(f);
    ASSERT_NE(d, nullptr);
    frmAppendiceA& a = *d->frmAppA;
    ASSERT_FALSE(a.txtLambdaG->isVisible());
    ASSERT_EQ(a.txtMandata->text(), N(70.0f));

    const auto ok = [&] {
        QTest::mouseClick(d->crnPulsanti()->btnSalva, Qt::LeftButton);
        QApplication::processEvents();
    };
    const auto salva = [&] {
        f.MSG().ClearReportlist();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&f), Qt::Key_S,
                        Qt::ControlModifier);
        QApplication::processEvents();
    };
    // An entry picked from the open list, every question answered "Sì".
    const auto scegli = [&](QComboBox* lista, int voce) {
        Risposte.assign(3, DialogoAttivita::IdSi);
        tastiera::ScegliDallElenco(lista, voce);
        Risposte.clear();
    };
    const auto posa = [&](int tipo) { scegli(a.cboTipoTubazioni, tipo); };
    const auto terrenoPredefinito = [&] {
        ASSERT_TRUE(a.txtLambdaG->isVisible());
        EXPECT_EQ(a.cboOrigineDatiLambdaG->currentIndex(), 0);
        EXPECT_EQ(a.txtLambdaG->text(), N(0.7f));
        EXPECT_EQ(a.cboOrigineDatiZ->currentIndex(), 0);
        EXPECT_EQ(a.txtZ->text(), QStringLiteral("100"));
    };
    // The element of the first network's pipe data.
    const auto nelFile = [&](const char* fine) {
        const QMap<QString, QString> valori = shell_test::ValoriDelFile(percorso);
        for (auto it = valori.cbegin(); it != valori.cend(); ++it)
            if (it.key().startsWith(QLatin1String("/Distribuzione[1]/Zona[1]/")) && it.key().endsWith(QLatin1String(fine)))
                return std::optional<QString>(it.value());
        return std::optional<QString>();
    };
    const char* lambda = "/Conduttivita_Materiale_Intorno_Tubo[1]/LambdaG[1]";
    const char* profondita = "/Profondita_Incasso_z[1]/Valore_Profondita_z[1]";
    const char* mandata = "/Appendice_A4[1]/Temperatura_Mandata[1]";
    const char* ritorno = "/Appendice_A4[1]/Temperatura_Ritorno[1]";

    // 1. Laid in a wall: formula A.18's ground data, saved.
    {
        SCOPED_TRACE("in a wall");
        posa(2);
        terrenoPredefinito();
        ok();
        salva();
        ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
        EXPECT_EQ(nelFile(lambda), std::optional<QString>(QStringLiteral("0.7")));
        EXPECT_EQ(nelFile(profondita), std::optional<QString>(QStringLiteral("0.1")));
    }
    // 2. In air, the question names the ground data; in the wall again, the
    // formula's come back; in air, saved empty.
    {
        SCOPED_TRACE("in air");
        const std::size_t domande = Domande.size();
        posa(1);
        ASSERT_GT(Domande.size(), domande);
        const QString domanda = Domande.back().markup;
        EXPECT_TRUE(domanda.contains(u'(' + N(0.7f) + u')') && domanda.contains(QStringLiteral("(100)")))
            << domanda.toStdString();
        EXPECT_FALSE(a.txtLambdaG->isVisible());
        posa(2);
        terrenoPredefinito();
        posa(1);
        ok();
        salva();
        ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
        EXPECT_EQ(nelFile(lambda), std::optional<QString>(QString()));
        EXPECT_EQ(nelFile(profondita), std::optional<QString>(QString()));
    }
    // 3. The mean water temperature typed: the terminals' temperatures,
    // hidden, are written empty.
    {
        SCOPED_TRACE("mean water temperature typed");
        scegli(a.cboTipoCalcolo, 1);
        EXPECT_FALSE(a.txtMandata->isVisible());
        tastiera::Digita(a.TxtTAvg, QStringLiteral("60"));
        ok();
        salva();
        ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
        EXPECT_EQ(nelFile(mandata), std::optional<QString>(QString()));
        EXPECT_EQ(nelFile(ritorno), std::optional<QString>(QString()));
    }
    // 4. The terminals' method again: its emptied temperatures stop the
    // save at the box; 0 °C typed is saved as 0.
    {
        SCOPED_TRACE("per terminal");
        scegli(a.cboTipoCalcolo, 0);
        ASSERT_TRUE(a.txtMandata->isVisible());
        EXPECT_EQ(a.txtMandata->text(), QString());
        tastiera::Digita(a.txtPotenzaTerminali, QStringLiteral("24"));
        tastiera::Digita(a.txtEsponenteCurva, N(1.3f));
        salva();
        EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato) << "an empty supply temperature was saved";
        EXPECT_EQ(QApplication::focusWidget(), a.txtMandata);
        EXPECT_EQ(nelFile(mandata), std::optional<QString>(QString()));
        tastiera::Digita(a.txtMandata, QStringLiteral("0"));
        tastiera::Digita(a.txtRitorno, QStringLiteral("0"));
        ok();
        salva();
        ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
        EXPECT_EQ(nelFile(mandata), std::optional<QString>(QStringLiteral("0")));
        EXPECT_EQ(nelFile(ritorno), std::optional<QString>(QStringLiteral("0")));
    }
}
