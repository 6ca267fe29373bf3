// The emission and regulation page in the program: two sub-systems typed into
// the controls and saved, the project saved and opened again (same grid, same
// panel), a zone switch there and back, then the calculation reads them.

#include "engine/driver/controllo_calcolo.h"
#include "aiuti_progetto_completo.h"
#include "aiuti_shell.h"
#include "pagine_percorse.h"

#include "app/testi_numerici.h"
#include "document/pagine/impianto_emissione_regolazione.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/emissione/frm_emissione_regolazione.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "shell/ui/frm_msg.h"
#include "tests/tastiera.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

QString N(float v)
{
    return mGlobal::TestoNumeroLocale(v);
}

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

class EmissioneProgramma : public shell_test::AmbienteShell
{
protected:
    // The page's OK, then Ctrl+S, as a user confirms and saves.
    static void OkESalva(frmMain& f, frmEmissioneRegolazione& e)
    {
        QTest::mouseClick(e.crnPulsanti()->btnSalva, Qt::LeftButton);
        QApplication::processEvents();
        QTest::keyClick(e.crnPulsanti()->btnSalva, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato) << shell_test::Messaggi(f);
    }
    // The text of an element of the first sub-system, as the file holds it.
    static QString NelFile(const QString& percorso, const QString& tag)
    {
        const XmlNode doc = XmlNode::NuovoDocumento();
        if (!doc.LoadXmlFile(percorso))
            return QStringLiteral("(file non letto)");
        const XmlNode sottosistema = Cerca(Cerca(doc, QStringLiteral("Emissione_Regolazione")), QStringLiteral("Sottosistema"));
        const XmlNode e = Cerca(sottosistema, tag);
        return e.isNull() ? QStringLiteral("(manca)") : e.GetContent();
    }
};

} // namespace

TEST_F(EmissioneProgramma, DueSottosistemiSalvatiRiapertiECalcolati)
{
    const QString percorso = Documenti() + QStringLiteral("/Emissione.xml");
    std::vector<DatiSottosistemaER> salvati;
    {
        frmMain& f = Avvia();
        f.ProgettoAperto().Zona.ZoneGenerale.Dati.Climatizzata = true;
        auto* e = qobject_cast<frmEmissioneRegolazione*>(f.Form(QStringLiteral("frmEmissioneRegolazione")));
        ASSERT_NE(e, nullptr);
        f.EseguiComando(155); // the ribbon's "Emissione/Regolazione"
        const auto salva = [&] {
            f.MSG().ClearReportlist();
            EXPECT_TRUE(e->PBSalva_Click()) << (f.MSG().NumeroRighe() ? f.MSG().TestoRiga(0).toStdString() : "");
        };
        // 1. Radiators in a 2.7 m room, room regulator PI.
        shell_test::AggiungiSeVuoto(*e);
        e->txtDescrizioneZ->setText(QStringLiteral("Radiatori appartamento"));
        e->txtVolumeLordo->setText(QStringLiteral("300"));
        e->txtAltezzaLocale->setText(N(2.7f));
        e->txtPotenzaTotaleTerminali->setText(QStringLiteral("12"));
        e->cboOrigineDatiCaricoTermico->setCurrentIndex(0);
        e->cboTipoTerminali->setCurrentIndex(1);
        e->cboTipoRegolazione->setCurrentIndex(2);
        e->cboCaratteristicheReg->setCurrentIndex(1);
        salva();
        // 2. Floor panels in a 5 m hall, climatic + zone regulator, picked from the tables.
        e->btnGrid->Clic(PannelloAttivita::Aggiungi);
        e->txtDescrizioneZ->setText(QStringLiteral("Pannelli salone"));
        e->txtVolumeLordo->setText(QStringLiteral("900"));
        e->txtAltezzaLocale->setText(N(5.0f));
        e->txtPotenzaTotaleTerminali->setText(QStringLiteral("20"));
        e->cboOrigineDatiCaricoTermico->setCurrentIndex(0);
        e->Prospetto_RitornaRisultato(e->cboTipoTerminali, QStringLiteral("5"));
        e->cboTipoPannelli->setCurrentIndex(0);
        e->Prospetto_RitornaRisultato(e->cboTipoRegolazione, QStringLiteral("5?vlx?1"));
        EXPECT_EQ(e->txtEtaRg->text(), N(0.98f));
        salva();

        Progetto& p = f.ProgettoAperto();
        ASSERT_EQ(p.Impianto.EmissioneRegolazione.Elementi.size(), 2u);
        EXPECT_TRUE(p.ProgettoModificato);
        salvati = p.Impianto.EmissioneRegolazione.Elementi;
        EXPECT_FLOAT_EQ(salvati[0].RendimentoRegolazione, 0.99f);
        EXPECT_FLOAT_EQ(salvati[1].RendimentoRegolazione, 0.98f);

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
        auto* e = qobject_cast<frmEmissioneRegolazione*>(f.Form(QStringLiteral("frmEmissioneRegolazione")));
        ASSERT_NE(e, nullptr);
        Progetto& p = f.ProgettoAperto();
        const auto controlla = [&] {
            const auto& v = p.Impianto.EmissioneRegolazione.Elementi;
            ASSERT_EQ(v.size(), 2u);
            for (std::size_t i = 0; i < 2; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(v[i], salvati[i]);
            }
            EXPECT_EQ(e->rptZEmissReg->NumeroRighe(), 2);
            EXPECT_EQ(e->rptZEmissReg->Testo(0, 6), QStringLiteral("Radiatori su parete interna"));
            EXPECT_EQ(e->rptZEmissReg->Testo(1, 6), QStringLiteral("Pannelli a pavimento annegati"));
            EXPECT_EQ(e->rptZEmissReg->Testo(1, 7), QStringLiteral("Climatica + zona con regolatore"));
            EXPECT_EQ(e->rptZEmissReg->Testo(1, 10), N(0.98f));
            EXPECT_EQ(e->rptZEmissReg->Testo(0, 9), QStringLiteral("CALC"));
            EXPECT_EQ(e->txtDescrizioneZ->text(), QStringLiteral("Radiatori appartamento"));
            EXPECT_EQ(e->txtEtaRg->text(), N(0.99f));
            e->rptZEmissReg->FocalizzaRiga(1);
            EXPECT_EQ(e->txtAltezzaLocale->text(), N(5.0f));
            EXPECT_EQ(e->cboTipoTerminali->currentText(), QStringLiteral("Pannelli a pavimento annegati"));
            EXPECT_EQ(e->cboTipoPannelli->currentIndex(), 0);
            EXPECT_EQ(e->cboCaratteristicheReg->currentIndex(), 1);
            EXPECT_EQ(e->txtEtaRg->text(), N(0.98f));
        };
        controlla();
        // Another zone and back: the list goes with its zone.
        const QString zona = p.ZonaCorrente;
        f.EseguiComando(150);
        ASSERT_NE(p.ZonaCorrente, zona);
        EXPECT_EQ(e->rptZEmissReg->NumeroRighe(), 0);
        EXPECT_TRUE(e->txtDescrizioneZ->text().isEmpty());
        f.EseguiComando(149, zona);
        ASSERT_EQ(p.ZonaCorrente, zona);
        controlla();
    }
    {
        // F9 with a site's climate data: the useful energy of the zone uses
        // the two sub-systems.
        frmMain& f = Riavvia(false);
        {
            const XmlNode progetto = XmlNode::NuovoDocumento();
            ASSERT_TRUE(progetto.LoadXmlFile(percorso));
            ASSERT_NO_FATAL_FAILURE(shell_test::SostituisciClima(progetto));
            shell_test::CompilaZone(progetto);
            ASSERT_TRUE(progetto.SaveXml(percorso));
        }
        f.EseguiComando(35003, percorso);
        shell_test::SoloPassiEdificio fino{true};
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        ASSERT_GE(f.MSG().NumeroRighe(), 1);
        EXPECT_EQ(f.MSG().TestoRiga(0), QStringLiteral("Controllo/Calcolo OK"));
        const XmlNode utile = Cerca(C().DocRisultati, QStringLiteral("Energia_Termica_Utile_Effettiva"));
        ASSERT_FALSE(utile.isNull());
        const XmlNode risc = Cerca(utile, QStringLiteral("Riscaldamento"));
        ASSERT_FALSE(risc.isNull());
        // The load class of the shares comes from the typed power and volume.
        EXPECT_FALSE(risc.GetChildContent(QStringLiteral("Carico_Termico")).isEmpty());
        EXPECT_FALSE(risc.GetChildWithTag(QStringLiteral("nrg")).isNull());
    }
}

// A choice whose question empties an efficiency of the emission page, made
// with the keys on the complete project's sub-system, "Sì", OK, Ctrl+S: the
// file holds the efficiency empty, never 0 (which reads back as a value
// typed), and the project opened again takes it without a fault.
TEST_F(EmissioneProgramma, RendimentoSvuotatoDaUnaSceltaSalvatoVuoto)
{
    struct Caso
    {
        const char* nome;
        // What the user typed and saved first (nothing: the project's own).
        std::function<void(frmEmissioneRegolazione&)> prima;
        const char* tag;
        // The value the file holds before the choice, as the user gave it.
        const char* salvato;
        std::function<void(frmEmissioneRegolazione&)> scelta;
    };
    const Caso casi[] = {
        {"emission typed, then the tables' origin",
         [](frmEmissioneRegolazione& e) {
             tastiera::Scegli(e.cboTipoCalcoloEmissione, 1);
             tastiera::Digita(e.txtEtaE, N(0.95f));
         },
         "Rendimento_Emissione", "0.95", [](frmEmissioneRegolazione& e) { tastiera::Scegli(e.cboTipoCalcoloEmissione, 0); }},
        // Prospetto 20, climatic + zone regulator, PI: 0.995 (the project's).
        {"regulation by the tables, then a manual regulation (\"CALC\")", nullptr, "Rendimento_Regolazione", "0.995",
         [](frmEmissioneRegolazione& e) { tastiera::Scegli(e.cboTipoRegolazione, 0); }},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const QString percorso = Documenti() + QStringLiteral("/Svuotato.xml");
        shell_test::CopiaProgettoCompleto(percorso);
        frmMain& f = Riavvia();
        f.TD().ImpostaRisponditore([](const DomandaDialogo&) { return DialogoAttivita::IdSi; });
        f.showNormal();
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        f.EseguiComando(35003, percorso);
        f.ApplicaFiltroElementi(QStringLiteral("<i> <e>"));
        f.EseguiComando(155); // the ribbon's "Emissione/Regolazione"
        auto* e = qobject_cast<frmEmissioneRegolazione*>(f.Form(QStringLiteral("frmEmissioneRegolazione")));
        ASSERT_NE(e, nullptr);
        shell_test::ApriPrimoElemento(*e);
        if (caso.prima) {
            caso.prima(*e);
            ASSERT_NO_FATAL_FAILURE(OkESalva(f, *e));
        }
        ASSERT_EQ(NelFile(percorso, QString::fromLatin1(caso.tag)), QString::fromLatin1(caso.salvato));

        f.MSG().ClearReportlist();
        caso.scelta(*e);
        ASSERT_NO_FATAL_FAILURE(OkESalva(f, *e));
        EXPECT_EQ(NelFile(percorso, QString::fromLatin1(caso.tag)), QString());

        // Opened again: the section read without a fault (the project's
        // other sections tell what they lack), the efficiency none.
        f.MSG().ClearReportlist();
        f.EseguiComando(35003, percorso);
        const std::string letti = shell_test::Messaggi(f);
        EXPECT_EQ(letti.find("Emissione Regolazione"), std::string::npos) << letti;
        EXPECT_EQ(letti.find("Rendimento"), std::string::npos) << letti;
        const auto& v = f.ProgettoAperto().Impianto.EmissioneRegolazione.Elementi;
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(caso.tag == std::string("Rendimento_Emissione") ? v[0].RendimentoEmissione : v[0].RendimentoRegolazione,
                  0.0f);
    }
}
