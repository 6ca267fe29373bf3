// The Piemonte certificate in the program: the procedure chosen on the general
// page, the building's certificate typed through the page's controls and
// confirmed, the project saved and opened again, the building picked in the
// gallery showing what was typed, and the SICEE export writing the same
// values into a file its schema accepts.

#include "aiuti_shell.h"
#include "aiuti_pagine.h"
#include "aiuti_progetto_completo.h"

#include "app/numeri.h"
#include "app/procedura.h"
#include "app/testi_numerici.h"
#include "certificates/convalida_xml.h"
#include "certificates/dati_sicee.h"
#include "document/impronta_dati.h"
#include "document/risultati_attuali.h"
#include "document/pagine/pagina_piemonte.h"
#include "input/ui/attestati/frm_piemonte.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/pagina_input.h"
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"
#include "input/ui/generale/frm_general.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_opzioni.h"
#include "xml/percorsi_xml.h"
#include "tests/tastiera.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include "input/ui/zone/frm_zone_generale.h"
#include "input/ui/sezione_comprimibile.h"

#include <algorithm>
#include <cmath>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class PiemonteProgramma : public shell_test::AmbienteShell
{
protected:
    frmPiemonte* Pagina() { return qobject_cast<frmPiemonte*>(F().Form(S("frmPiemonte"))); }
    QLineEdit* Testo(frmPiemonte& p, const char* nome) { return qobject_cast<QLineEdit*>(p.Campo(S(nome))); }
    QPlainTextEdit* Nota(frmPiemonte& p, const char* nome)
    {
        return p.findChild<QPlainTextEdit*>(S(nome));
    }
    QString Messaggi()
    {
        QStringList righe;
        for (int i = 0; i < F().MSG().NumeroRighe(); ++i)
            righe << F().MSG().TestoRiga(i);
        return righe.join(QLatin1Char('\n'));
    }

    // The procedure of the Piemonte region chosen on the general page and
    // confirmed. The installed limits hold no EPi reference for this
    // procedure, so the page's own OK refuses the empty reference: the
    // choice is stored and applied as that OK does once its checks pass.
    void ScegliPiemonte(frmMain& f)
    {
        auto* generale = qobject_cast<frmGeneral*>(f.Form(S("frmGeneral")));
        ASSERT_TRUE(generale);
        ASSERT_TRUE(generale->cboProcedura->SelezionaItemData(4));
        generale->ScriviStato();
        Risposte.push_back(ModuloC::IdOkCambioProcedura);
        ASSERT_TRUE(ModuloC::ApplicaSceltaProcedura(C(), generale->Scelta())) << Messaggi().toStdString();
        ASSERT_EQ(C().CodiceProcedura, S("4"));
    }

    // The maker's data every SICEE file carries, typed in the options as a
    // user does; without them the export is refused before any file is chosen.
    void ProduttoreNelleOpzioni()
    {
        F().EseguiComando(50015);
        frmOpzioni* o = F().Opzioni();
        ASSERT_TRUE(o);
        o->txtSiceeEmail->setFocus();
        QTest::keyClicks(o->txtSiceeEmail, S("assistenza@vorlan.example"));
        o->txtSiceeRispondenza->setFocus();
        QTest::keyClicks(o->txtSiceeRispondenza, S("Conforme alla UNI/TS 11300 (prova)"));
        o->cmdOK_Click();
        const mPiemonte::DatiProduttoreSicee d = mPiemonte::LeggiDatiProduttore(C().Impostazioni());
        EXPECT_EQ(d.Email, S("assistenza@vorlan.example"));
        EXPECT_EQ(d.RispondenzaUNITS11300, S("Conforme alla UNI/TS 11300 (prova)"));
    }

    // The complete project under this procedure, ready for its calculation.
    void ApriCompletoInPiemonte(frmMain& f)
    {
        const QString percorso = Documenti() + S("/Completo.xml");
        ASSERT_NO_FATAL_FAILURE(shell_test::CopiaProgettoCompleto(percorso));
        f.EseguiComando(35003, percorso);
        ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
        ASSERT_NO_FATAL_FAILURE(ScegliPiemonte(f));
        auto* generale = qobject_cast<frmGeneral*>(f.Form(S("frmGeneral")));
        ASSERT_TRUE(generale);
        // The project's internal gains carry no floor areas in the form the gains
        // page reads, so the building's useful area is the one typed here.
        generale->cboOrigineSuperficieUtile->setCurrentIndex(0);
        generale->txtSuperficieUtile->setText(S("65"));
        // The zone's useful area, which the zone page no longer asks under this
        // procedure, in the zone's record.
        auto* zona = qobject_cast<frmZoneGenerale*>(f.Form(S("frmZoneGenerale")));
        ASSERT_TRUE(zona);
        zona->cboOrigineSuperficieUtile->setCurrentIndex(0);
        zona->txtSuperficieUtile->setText(S("65"));
        ASSERT_TRUE(zona->btnSalva_Click()) << Messaggi().toStdString();
    }

    // A real certificate: every kind of field (text, signed and plain
    // integers, decimals, notes, lists, dates, checks).
    void CompilaEdificio(frmPiemonte& p)
    {
        Testo(p, "Txt1Indirizzo")->setText(S("Corso Vittorio Emanuele II"));
        Testo(p, "txt1Numero")->setText(S("112"));
        Testo(p, "txt1CAP")->setText(S("10121"));
        Testo(p, "txt1Foglio")->setText(S("1245"));
        Testo(p, "txt1Particella")->setText(S("318"));
        Testo(p, "txt1Subalterno")->setText(S("12"));
        Testo(p, "txt1Piano")->setText(S("-1"));
        Testo(p, "txt1Piani")->setText(S("6"));
        Testo(p, "txt1NumApp")->setText(S("18"));
        Nota(p, "txt1Note")->setPlainText(S("Edificio in linea degli anni '70, riscaldamento centralizzato."));
        Testo(p, "txt2NomeCo")->setText(S("Laura"));
        Testo(p, "txt2CognomeCo")->setText(S("Bianchi"));
        Testo(p, "txt2Matr")->setText(S("104532"));
        p.cbo3Dest->setCurrentIndex(0);
        Testo(p, "txt3AnnoCostr")->setText(S("1974"));
        Testo(p, "txt3AnnoUltimaRistrutturazione")->setText(S("2008"));
        Testo(p, "txt3TipologiaEdificio")->setText(S("Condominio in linea"));
        p.cbo3Motivazione->setCurrentIndex(1);
        Testo(p, "txt3FerACS")->setText(mGlobal::TestoNumeroLocale(1250.5));
        Testo(p, "txt3PrestazioneEnergeticaRaggiungibile")->setText(mGlobal::TestoNumeroLocale(95.25));
        p.Data4->setText(S("25/03/2011"));
        p.cbo4Redazione->setCurrentIndex(1);
        p.Data5->setText(S("14/11/2008"));
        p.chk5Obblighi->setChecked(true);
        p.chk6Bollino->setChecked(true);
        Testo(p, "txt6Bollino")->setText(S("TO-2010-4471"));
        Testo(p, "txt6CodImpianto")->setText(S("CIT-0001"));
        Testo(p, "txt6AnnoInstRisc")->setText(S("1998"));
        Testo(p, "txt6PnRisc")->setText(mGlobal::TestoNumeroLocale(348.8));
        p.cbo6ClasseRisc->setCurrentIndex(2);
        p.cbo6FonteRisc->setCurrentIndex(0);
        p.chk6Contabilizzazione->setChecked(true);
        p.cbo6TipoImpianto->setCurrentIndex(1);
        Testo(p, "txt6TipoTerminali")->setText(S("Radiatori"));
        p.cbo6FonteAcs->setCurrentIndex(0);
        Testo(p, "txt8MedioTermico")->setText(S("254300"));
        Testo(p, "txt9QuotaFER")->setText(S("12"));
    }
};

} // namespace

TEST_F(PiemonteProgramma, EdificioSalvatoRiapertoEdEsportato)
{
    const QString percorso = Documenti() + S("/Condominio.xml");
    PaginaPiemonte edificio;
    {
        frmMain& f = Avvia();
        shell_test::CompilaGeneraleEClima(f, S("Condominio Corso Vittorio"));
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(ScegliPiemonte(f));
        frmPiemonte* p = Pagina();
        ASSERT_TRUE(p);
        f.Ribbon().SelezionaScheda(4);
        f.EseguiComando(604, 2);
        ASSERT_EQ(p->AttestatoCorrente(), S("Edificio"));
        ASSERT_TRUE(p->Campo(S("Txt1Indirizzo"))->isEnabled());
        CompilaEdificio(*p);
        p->crnPulsanti()->btnSalva->click();
        EXPECT_EQ(Testo(*p, "txt3FerACS")->text(), mGlobal::FormattaNumeroLocale(1250.5, "0.0000")) << "normalised to four decimals";
        EXPECT_EQ(Testo(*p, "txt9QuotaFER")->text(), mGlobal::FormattaNumeroLocale(12.0, "0.00"));
        edificio = p->Stato();
        EXPECT_EQ(edificio.Txt1Indirizzo, S("Corso Vittorio Emanuele II"));
        ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + S("/Condominio"), percorso));
    }
    // Under this procedure a zone cannot be marked for a certificate of its
    // own (the zone page keeps the mark off): the building's certificate is
    // the one typed here.
    ASSERT_NO_FATAL_FAILURE(shell_test::CompilaZoneNelFile(percorso));
    {
        frmMain& f = Riavvia();
        f.EseguiComando(35003, percorso);
        frmPiemonte* p = Pagina();
        ASSERT_TRUE(p);
        f.Ribbon().SelezionaScheda(4);
        f.EseguiComando(604, 2);
        // Every element of the certificate as the building's was confirmed
        // (numbers come back in their short form: the same value).
        {
            const XmlNode a = XmlNode::NuovoDocumento(S("a")), b = XmlNode::NuovoDocumento(S("a"));
            mPiemonte::ScriviDatiSicee(a, S("Edificio"), p->Stato(), XmlNode(), XmlNode(), {});
            mPiemonte::ScriviDatiSicee(b, S("Edificio"), edificio, XmlNode(), XmlNode(), {});
            ASSERT_EQ(a.GetNumChildren(), b.GetNumChildren());
            for (int i = 0; i < a.GetNumChildren(); ++i) {
                const QString riletto = a.GetChild(i).GetContent(), scritto = b.GetChild(i).GetContent();
                bool n1 = false, n2 = false;
                const double v1 = riletto.toDouble(&n1), v2 = scritto.toDouble(&n2);
                if (n1 && n2)
                    EXPECT_EQ(v1, v2) << a.GetChild(i).GetTag().toStdString();
                else
                    EXPECT_EQ(riletto, scritto) << a.GetChild(i).GetTag().toStdString();
            }
        }
        EXPECT_EQ(Testo(*p, "txt1Piano")->text(), S("-1"));
        EXPECT_EQ(p->Data4->text(), S("25/03/2011"));
        EXPECT_EQ(p->cbo3Motivazione->currentIndex(), 1);
        EXPECT_TRUE(p->chk6Contabilizzazione->isChecked());
        EXPECT_EQ(Nota(*p, "txt1Note")->toPlainText(),
                  S("Edificio in linea degli anni '70, riscaldamento centralizzato."));

        // The page's export (the ribbon's command runs it after a calculation,
        // which the installed limits do not allow yet under this procedure).
        const QString file = Documenti() + S("/Condominio_sicee.xml");
        QString proposto;
        p->ChiediFileEsportazione = [&](const QString& nome) {
            proposto = nome;
            return file;
        };
        f.MSG().ClearReportlist();
        EXPECT_FALSE(p->EsportaXml());
        EXPECT_TRUE(proposto.isEmpty()) << "no file asked for without the maker's data";
        EXPECT_TRUE(Messaggi().contains(S("Esportazione SICEE: mancano"))) << Messaggi().toStdString();
        ProduttoreNelleOpzioni();
        // Without a calculation: said before any file is chosen.
        f.MSG().ClearReportlist();
        EXPECT_FALSE(p->EsportaXml());
        EXPECT_TRUE(proposto.isEmpty());
        EXPECT_TRUE(Messaggi().contains(S("il progetto non è stato calcolato"))) << Messaggi().toStdString();
        // The sizes a calculation of the building gives.
        C().DocRisultati = XmlNode::NuovoDocumento();
        ASSERT_TRUE(C().DocRisultati.LoadXml(
            S("<Output_11300><EP><Gradi_Giorno>2617</Gradi_Giorno><Zona_Climatica>E</Zona_Climatica><Edificio>"
              "<Volume_Lordo>900</Volume_Lordo><Riscaldamento><Superficie_Disperdente>500</Superficie_Disperdente>"
              "<Superficie_Utile>280</Superficie_Utile></Riscaldamento></Edificio></EP></Output_11300>")));
        // Marked as a calculation of the data as they stand marks its results.
        mImprontaDati::Segna(C().DocRisultati, mFileOp::ImprontaDatiAttuali(f.ProgettoAperto()));
        f.MSG().ClearReportlist();
        ASSERT_TRUE(p->EsportaXml()) << Messaggi().toStdString();
        ASSERT_TRUE(QFileInfo::exists(file)) << Messaggi().toStdString();
        EXPECT_EQ(proposto, S("Condominio_sicee"));
        EXPECT_TRUE(xmlTools::ControllaXml(file, S(BRX_DATA_DIR "/xml/siceeimport-1.0.0.xsd")).Valido());
        const XmlNode x = XmlNode::NuovoDocumento();
        ASSERT_TRUE(x.LoadXmlFile(file));
        EXPECT_EQ(x.GetChildContent(S("indirizzoAce")), S("Corso Vittorio Emanuele II"));
        EXPECT_EQ(x.GetChildContent(S("piano")), S("-1"));
        EXPECT_EQ(x.GetChildContent(S("dataSopralluogo")), S("2011-03-25"));
        EXPECT_EQ(x.GetChildContent(S("noteAce")), S("Edificio in linea degli anni '70, riscaldamento centralizzato."));
        EXPECT_EQ(x.GetChildContent(S("nomeCoCertificatore")), S("Laura"));
        EXPECT_EQ(x.GetChildContent(S("numeroBollinoImpianto")), S("TO-2010-4471"));
        EXPECT_FALSE(x.GetChildContent(S("potenzaNominaleComplessivaRiscaldamento")).isEmpty());
        EXPECT_EQ(x.GetChildContent(S("potenzaNominaleComplessivaRiscaldamento")).toDouble(), 348.8);
        EXPECT_EQ(x.GetChildContent(S("destinazioneUso")),
                  p->cbo3Dest->itemData(0).toString());
    }
}

// The page filled for a real building, in the program's window under a real
// display server. Runs only when BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1400x900x24" \
//     test_shell --gtest_filter='PiemonteProgramma.Schermata'
// The building's certificate typed and saved, then its "Codice impianto"
// emptied with the keys and no OK: Ctrl+S and F9 stop on that field as OK
// does, and no file is written. With the rule switched off the save goes
// on, and still keeps the code stored before: the certificate's writer
// stores nothing its page's OK refuses.
TEST_F(PiemonteProgramma, CodiceImpiantoMancanteFermaSalvataggioECalcolo)
{
    const QString percorso = Documenti() + S("/Rifiutato.xml");
    for (const bool senzaRegola : {false, true})
        for (const int tasto : {int(Qt::Key_S), int(Qt::Key_F9)}) {
            SCOPED_TRACE(std::string(tasto == Qt::Key_S ? "Ctrl+S" : "F9") + (senzaRegola ? ", rule off" : ""));
            QFile::remove(percorso);
            frmMain& f = Riavvia();
            shell_test::CompilaGeneraleEClima(f, S("Villa collinare"));
            if (HasFatalFailure())
                return;
            ASSERT_NO_FATAL_FAILURE(ScegliPiemonte(f));
            frmPiemonte* p = Pagina();
            ASSERT_TRUE(p);
            f.Ribbon().SelezionaScheda(4);
            f.EseguiComando(604, 2);
            CompilaEdificio(*p);
            p->crnPulsanti()->btnSalva->click();
            ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + S("/Rifiutato"), percorso));
            // Whatever the command writes is written anew.
            ASSERT_TRUE(QFile::remove(percorso));

            const QScopedValueRollback<bool> sospesa(PaginaInput::RegolaSospesa, senzaRegola);
            QLineEdit* codice = Testo(*p, "txt6CodImpianto");
            QTest::mouseClick(codice, Qt::LeftButton);
            QTest::keyClick(codice, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(codice, Qt::Key_Delete);
            ASSERT_TRUE(codice->text().isEmpty());
            f.MSG().ClearReportlist();
            // The commands of Ctrl+S and F9.
            f.EseguiComando(tasto == Qt::Key_S ? 50003 : 50008);
            QTest::qWait(20);
            const bool fermato = QApplication::focusWidget() == codice && Messaggi().contains(S("Codice impianto"));
            if (!senzaRegola) {
                EXPECT_TRUE(fermato) << Messaggi().toStdString();
                EXPECT_FALSE(QFileInfo::exists(percorso)) << "nothing is saved past the refusal";
                EXPECT_TRUE(codice->text().isEmpty());
                continue;
            }
            if (tasto == Qt::Key_S) {
                QFile file(percorso);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "without the rule the save goes on";
                EXPECT_TRUE(file.readAll().contains("CIT-0001"));
            }
        }
}

TEST_F(PiemonteProgramma, Schermata)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Avvia();
    f.resize(1400, 900);
    f.show();
    shell_test::CompilaGeneraleEClima(f, S("Condominio Corso Vittorio"));
    if (HasFatalFailure())
        return;
    ASSERT_NO_FATAL_FAILURE(ScegliPiemonte(f));
    frmPiemonte* p = Pagina();
    ASSERT_TRUE(p);
    f.Ribbon().SelezionaScheda(4);
    f.EseguiComando(604, 2);
    CompilaEdificio(*p);
    p->crnPulsanti()->btnSalva->click();
    const auto foto = [&](const char* nome) {
        QApplication::processEvents();
        QTest::qWait(200);
        f.grab().save(cartella + QLatin1Char('/') + QString::fromLatin1(nome));
    };
    foto("piemonte_1.png");
    if (QScrollArea* area = p->vp()) {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum() / 2);
        foto("piemonte_2.png");
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        foto("piemonte_3.png");
    }
    // A zone chosen in the gallery: no certificate of its own here.
    f.EseguiComando(150);
    f.Ribbon().SelezionaScheda(4);
    f.EseguiComando(604, 4);
    foto("piemonte_zona.png");
}

// A calculated project under this procedure: the installed tables hold no
// EPi limits for it, so the calculation reports them missing and leaves the
// verification and the class empty (no figure made up), and the ribbon's
// SICEE export runs after it on the building's certificate.
TEST_F(PiemonteProgramma, CalcoloEdEsportazioneDalRibbon)
{
    frmMain& f = Avvia();
    ASSERT_NO_FATAL_FAILURE(ApriCompletoInPiemonte(f));
    auto* generale = qobject_cast<frmGeneral*>(f.Form(S("frmGeneral")));
    ASSERT_TRUE(generale);
    EXPECT_EQ(generale->cboRiferimentoVerificaEPi->count(), 0);

    f.MSG().ClearReportlist();
    f.Ribbon().Azione(50008)->trigger();
    const QString messaggi = Messaggi();
    ASSERT_GE(f.MSG().NumeroRighe(), 1);
    EXPECT_TRUE(messaggi.contains(S("Controllo/Calcolo OK"))) << messaggi.toStdString();
    EXPECT_TRUE(messaggi.contains(S("Limite di EPi non disponibile"))) << messaggi.toStdString();
    const XmlNode risc = mCalcolo::TrovaNodo(f.Contesto().DocRisultati, S("EP"), S("Edificio"), S("Riscaldamento"));
    ASSERT_TRUE(risc);
    EXPECT_FALSE(risc.GetChildContent(S("EPi")).isEmpty());
    EXPECT_TRUE(risc.GetChildContent(S("EPilim")).isEmpty());
    EXPECT_TRUE(risc.GetChildContent(S("Verifica_EPi")).isEmpty());
    EXPECT_TRUE(risc.GetChildContent(S("Classe_Energetica")).isEmpty());

    frmPiemonte* p = Pagina();
    ASSERT_TRUE(p);
    f.Ribbon().SelezionaScheda(4);
    f.EseguiComando(604, 2);
    CompilaEdificio(*p);
    p->crnPulsanti()->btnSalva->click();
    // The ribbon's export: the calculation again, then the file.
    const QString file = Documenti() + S("/Completo_sicee.xml");
    p->ChiediFileEsportazione = [&](const QString&) { return file; };
    ProduttoreNelleOpzioni();
    f.MSG().ClearReportlist();
    f.EseguiComando(50016);
    EXPECT_TRUE(Messaggi().contains(S("Controllo/Calcolo OK"))) << Messaggi().toStdString();
    EXPECT_FALSE(Messaggi().contains(S("non è valido"))) << Messaggi().toStdString();
    ASSERT_TRUE(QFileInfo::exists(file)) << Messaggi().toStdString();
    EXPECT_TRUE(xmlTools::ControllaXml(file, S(BRX_DATA_DIR "/xml/siceeimport-1.0.0.xsd")).Valido());
    const XmlNode x = XmlNode::NuovoDocumento();
    ASSERT_TRUE(x.LoadXmlFile(file));
    EXPECT_EQ(x.GetTag(), S("certificato"));
    EXPECT_EQ(x.GetChildContent(S("indirizzoAce")), S("Corso Vittorio Emanuele II"));
    EXPECT_EQ(x.GetChildContent(S("dataSopralluogo")), S("2011-03-25"));
    EXPECT_EQ(x.GetChildContent(S("zonaClimatica")), S("E"));
    // No regional limit is installed: none is written.
    EXPECT_TRUE(x.GetChildContent(S("limNormativoRegionale")).isEmpty());
    // The building's useful area and EPi are the figures of the results, not zeros.
    const XmlNode riscEsportato =
        mCalcolo::TrovaNodo(f.Contesto().DocRisultati, S("EP"), S("Edificio"), S("Riscaldamento"));
    ASSERT_TRUE(riscEsportato);
    const QString su = riscEsportato.GetChildContent(S("Superficie_Utile"));
    const QString epi = riscEsportato.GetChildContent(S("EPi_r"));
    EXPECT_GT(su.toDouble(), 0.0) << su.toStdString();
    EXPECT_GT(epi.toDouble(), 0.0) << epi.toStdString();
    EXPECT_EQ(x.GetChildContent(S("superficieUtile")), su);
    EXPECT_EQ(x.GetChildContent(S("indicePrestazioneEnergRiscaldamentoEpi")), epi);
    // The plant's efficiencies are the building's figures of the results. The
    // generation one is the global efficiency with emission, regulation and
    // distribution taken out of it, not a generator's datum: it may exceed 1.
    const std::pair<const char*, const char*> rendimenti[] = {
        {"rendimentoGenerazione", "Etag"},  {"rendimentoRegolazione", "Etac"},
        {"rendimentoEmissione", "Etae"},    {"rendimentoDistribuzione", "Etad"},
        {"rendimentoMedioGlobaleImpiantoTermicoEtag", "Etagms"},
    };
    for (const auto& [elemento, risultato] : rendimenti) {
        const QString valore = riscEsportato.GetChildContent(S(risultato));
        EXPECT_GT(valore.toDouble(), 0.0) << risultato;
        EXPECT_EQ(x.GetChildContent(S(elemento)), valore) << elemento;
    }
    const auto esportato = [&x](const char* elemento) { return x.GetChildContent(S(elemento)).toDouble(); };
    EXPECT_NEAR(esportato("rendimentoGenerazione"),
                esportato("rendimentoMedioGlobaleImpiantoTermicoEtag")
                    / (esportato("rendimentoEmissione") * esportato("rendimentoRegolazione")
                       * esportato("rendimentoDistribuzione")),
                1e-4);
}

// The certificate confirmed and exported, then a new project and the same
// file opened again without visiting the certificates tab: the ribbon's
// export reads the certificate of the file, not the empty fields the new
// project left on the page.
TEST_F(PiemonteProgramma, EsportazioneDopoNuovoProgettoERiapertura)
{
    frmMain& f = Avvia();
    ASSERT_NO_FATAL_FAILURE(ApriCompletoInPiemonte(f));
    ASSERT_NO_FATAL_FAILURE(ProduttoreNelleOpzioni());
    frmPiemonte* p = Pagina();
    ASSERT_TRUE(p);
    f.Ribbon().SelezionaScheda(4);
    f.EseguiComando(604, 2);
    CompilaEdificio(*p);
    p->crnPulsanti()->btnSalva->click();
    const QString percorso = Documenti() + S("/Corso.xml");
    ASSERT_NO_FATAL_FAILURE(SalvaCome(f, Documenti() + S("/Corso"), percorso));
    const QString file = Documenti() + S("/Corso_sicee.xml");
    p->ChiediFileEsportazione = [&](const QString&) { return file; };
    const auto esporta = [&] {
        QFile::remove(file);
        f.MSG().ClearReportlist();
        f.EseguiComando(50016);
        EXPECT_TRUE(Messaggi().contains(S("Controllo/Calcolo OK"))) << Messaggi().toStdString();
        EXPECT_FALSE(Messaggi().contains(S("è vuoto"))) << Messaggi().toStdString();
        const XmlNode x = XmlNode::NuovoDocumento();
        ASSERT_TRUE(QFileInfo::exists(file)) << Messaggi().toStdString();
        ASSERT_TRUE(x.LoadXmlFile(file));
        EXPECT_EQ(x.GetChildContent(S("capAce")), S("10121"));
        EXPECT_EQ(x.GetChildContent(S("annoCostruzione")), S("1974"));
        EXPECT_EQ(x.GetChildContent(S("indirizzoAce")), S("Corso Vittorio Emanuele II"));
    };
    ASSERT_NO_FATAL_FAILURE(esporta());

    // The calculation of the export left the project modified: saved first.
    f.Ribbon().SelezionaScheda(0);
    f.EseguiComando(50003);
    ASSERT_FALSE(f.ProgettoAperto().ProgettoModificato);
    Risposte = {14};
    f.EseguiComando(50001);
    ASSERT_NE(f.ProgettoAperto().PercorsoProgetto, percorso) << "a new project";
    f.EseguiComando(35003, percorso);
    ASSERT_EQ(f.ProgettoAperto().PercorsoProgetto, percorso);
    ASSERT_EQ(C().CodiceProcedura, S("4"));
    ASSERT_NO_FATAL_FAILURE(esporta());
}

// The page's own export button after a value changed on another page and
// no F9: the question comes before any file is chosen; "No" writes nothing,
// "Sì" calculates and the file holds the figures of the changed data, those
// an export after a fresh calculation writes. The same for the project
// saved after the change and opened again.
TEST_F(PiemonteProgramma, EsportazioneDopoUnaModificaChiedeDiCalcolare)
{
    frmMain& f = Avvia();
    f.resize(1280, 900);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_NO_FATAL_FAILURE(ApriCompletoInPiemonte(f));
    ASSERT_NO_FATAL_FAILURE(ProduttoreNelleOpzioni());
    frmPiemonte* p = Pagina();
    ASSERT_TRUE(p);
    f.Ribbon().SelezionaScheda(4);
    f.EseguiComando(604, 2);
    CompilaEdificio(*p);
    p->crnPulsanti()->btnSalva->click();
    f.MSG().ClearReportlist();
    f.Ribbon().Azione(50008)->trigger();
    ASSERT_TRUE(Messaggi().contains(S("Controllo/Calcolo OK"))) << Messaggi().toStdString();
    const QString file = Documenti() + S("/Modificato_sicee.xml");
    p->ChiediFileEsportazione = [&](const QString&) { return file; };
    const QString domanda = S("I risultati non corrispondono ai dati del progetto. Calcolare ora?");
    // The page's button pressed; the answer to a question, if one comes.
    // The exported figures of the plant and the DHW, "" without a file.
    const auto esporta = [&](qint16 risposta, bool& chiesto) {
        QFile::remove(file);
        f.Ribbon().SelezionaScheda(4);
        f.EseguiComando(604, 2);
        Domande.clear();
        Risposte = {risposta};
        QTest::mouseClick(p->btnXML, Qt::LeftButton);
        chiesto = std::any_of(Domande.begin(), Domande.end(),
                              [&](const DomandaDialogo& d) { return d.markup.contains(domanda); });
        Risposte.clear();
        const XmlNode x = XmlNode::NuovoDocumento();
        if (!QFileInfo::exists(file) || !x.LoadXmlFile(file))
            return QString();
        QStringList cifre;
        for (const char* e : {"indicePrestazioneEnergRiscaldamentoEpi", "indicePrestazioneEnergAcsEpacs", "indicePrestazioneEnergGlobaleEplordo",
                              "rendimentoMedioGlobaleImpiantoTermicoEtag", "superficieUtile"})
            cifre << S(e) + u'=' + x.GetChildContent(S(e));
        return cifre.join(u' ');
    };
    // The figures the project holds, in the file just written, as the pages
    // typed them: the building's 300 m³ and 65 m² (general page), the 2404
    // degree days the project's climate page holds typed, so zone E (2101 to
    // 3000); the dispersing area, which
    // the program computes from the envelope, is the calculation's, and S/V
    // is that area over 300 m³ to four decimals.
    const auto cifreDelProgetto = [&](const char* quando) {
        SCOPED_TRACE(quando);
        const XmlNode x = XmlNode::NuovoDocumento();
        ASSERT_TRUE(x.LoadXmlFile(file));
        EXPECT_EQ(x.GetChildContent(S("volumeLordoRiscaldato")), S("300"));
        EXPECT_EQ(x.GetChildContent(S("superficieUtile")), S("65"));
        EXPECT_EQ(x.GetChildContent(S("gradiGiorno")), S("2404"));
        EXPECT_EQ(x.GetChildContent(S("zonaClimatica")), S("E"));
        const QString superficie = x.GetChildContent(S("superficieDisperdenteTot"));
        EXPECT_EQ(superficie, mCalcolo::LeggiContenuto(C().DocRisultati.GetRoot(), S("EP"), S("Edificio"),
                                                       S("Riscaldamento"), S("Superficie_Disperdente")));
        const double area = superficie.toDouble();
        EXPECT_GT(area, 0.0);
        EXPECT_EQ(x.GetChildContent(S("fattoreForma")),
                  mGlobal::TestoNumero(static_cast<float>(std::round(area / 300.0 * 1e4) / 1e4)));
    };
    bool chiesto = false;
    const QString calcolato = esporta(DialogoAttivita::IdNo, chiesto);
    EXPECT_FALSE(chiesto) << "the results are the data's";
    ASSERT_FALSE(calcolato.isEmpty()) << Messaggi().toStdString();
    cifreDelProgetto("calculated");

    // The DHW volume of the zone typed on its page and confirmed with OK.
    auto* acs = qobject_cast<frmACSQhw*>(f.Form(S("frmACSQhw")));
    ASSERT_TRUE(acs);
    const auto cambiaVolume = [&](double valore) {
        f.EseguiComando(164);
        QCoreApplication::processEvents();
        f.activateWindow();
        QTest::mouseClick(acs->txtACSVw, Qt::LeftButton);
        acs->txtACSVw->selectAll();
        QTest::keyClicks(acs->txtACSVw, mGlobal::TestoNumeroLocale(valore));
        QTest::keyClick(acs->txtACSVw, Qt::Key_Tab);
        QTest::mouseClick(acs->crnPulsanti()->btnSalva, Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    // Changed and exported; changed, saved, opened again and exported.
    for (const bool riaperto : {false, true}) {
        SCOPED_TRACE(riaperto ? "saved and opened again" : "changed on its page");
        cambiaVolume(riaperto ? 480.0 : 390.0);
        if (riaperto) {
            const QString percorso = Documenti() + S("/Modificato.xml");
            ASSERT_NO_FATAL_FAILURE(SalvaCome(f, percorso, percorso));
            Risposte = {14};
            f.EseguiComando(50001);
            f.EseguiComando(35003, percorso);
            ASSERT_EQ(f.ProgettoAperto().PercorsoProgetto, percorso);
            ASSERT_TRUE(mRisultatiAttuali::NonAggiornati(C())) << "the saved results are of other data";
        }
        EXPECT_EQ(esporta(DialogoAttivita::IdNo, chiesto), QString()) << "\"No\" writes no file";
        EXPECT_TRUE(chiesto);
        f.MSG().ClearReportlist();
        const QString dopoSi = esporta(DialogoAttivita::IdSi, chiesto);
        EXPECT_TRUE(chiesto);
        EXPECT_TRUE(Messaggi().contains(S("Controllo/Calcolo OK"))) << Messaggi().toStdString();
        EXPECT_FALSE(dopoSi.isEmpty()) << Messaggi().toStdString();
        EXPECT_NE(dopoSi, calcolato) << "the DHW volume reaches the exported figures";
        cifreDelProgetto("after \"Sì\"");
        // A fresh calculation of the same data writes the same figures.
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        ASSERT_TRUE(Messaggi().contains(S("Controllo/Calcolo OK"))) << Messaggi().toStdString();
        EXPECT_EQ(esporta(DialogoAttivita::IdNo, chiesto), dopoSi);
        EXPECT_FALSE(chiesto);
    }
}

// "Sì" to the question before the page's export, and the calculation
// refuses the data (a set-point the zone page takes, the calculation's check
// does not): the export stops before any file is chosen, the calculation's
// messages say why, and no file is written.
TEST_F(PiemonteProgramma, UnCalcoloRifiutatoDopoSiNonEsportaNulla)
{
    frmMain& f = Avvia();
    f.resize(1280, 900);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_NO_FATAL_FAILURE(ApriCompletoInPiemonte(f));
    ASSERT_NO_FATAL_FAILURE(ProduttoreNelleOpzioni());
    frmPiemonte* p = Pagina();
    ASSERT_TRUE(p);
    f.Ribbon().SelezionaScheda(4);
    f.EseguiComando(604, 2);
    CompilaEdificio(*p);
    p->crnPulsanti()->btnSalva->click();
    f.MSG().ClearReportlist();
    f.Ribbon().Azione(50008)->trigger();
    ASSERT_TRUE(Messaggi().contains(S("Controllo/Calcolo OK"))) << Messaggi().toStdString();

    f.MSG().ClearReportlist();
    ASSERT_NO_FATAL_FAILURE(shell_test::ScriviTemperaturaInvernale(f, 45.0));
    ASSERT_TRUE(Messaggi().isEmpty()) << "the page takes the value: " << Messaggi().toStdString();
    ASSERT_TRUE(mRisultatiAttuali::NonAggiornati(C()));
    const QString file = Documenti() + S("/Rifiutato_sicee.xml");
    bool fileChiesto = false;
    p->ChiediFileEsportazione = [&](const QString&) {
        fileChiesto = true;
        return file;
    };
    f.Ribbon().SelezionaScheda(4);
    f.EseguiComando(604, 2);
    Domande.clear();
    Risposte = {DialogoAttivita::IdSi};
    QTest::mouseClick(p->btnXML, Qt::LeftButton);
    Risposte.clear();
    EXPECT_TRUE(std::any_of(Domande.begin(), Domande.end(), [](const DomandaDialogo& d) {
        return d.markup.contains(S("I risultati non corrispondono ai dati del progetto. Calcolare ora?"));
    }));
    EXPECT_FALSE(fileChiesto);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(Messaggi().contains(S("Controllo/Calcolo interrotto"))) << Messaggi().toStdString();
    EXPECT_TRUE(Messaggi().contains(S("la temperatura interna di progetto per il riscaldamento vale 45 °C")))
        << Messaggi().toStdString();
    EXPECT_TRUE(mRisultatiAttuali::NonAggiornati(C()));

    // The ribbon's export, which calculates without asking, stops the same way.
    f.MSG().ClearReportlist();
    f.EseguiComando(50016);
    EXPECT_FALSE(fileChiesto);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(Messaggi().contains(S("la temperatura interna di progetto per il riscaldamento vale 45 °C")))
        << Messaggi().toStdString();
}

// This procedure certifies the building alone: no zone can be marked, not
// even a new one, so the gallery offers the building as the only subject; a
// zone's name shows the page empty and disabled; unsaved edits of the
// building are saved on the user's word before the subject changes.
TEST_F(PiemonteProgramma, ZoneSenzaAttestatoProprio)
{
    frmMain& f = Avvia();
    shell_test::CompilaGeneraleEClima(f, S("Condominio Corso Vittorio"));
    if (HasFatalFailure())
        return;
    ASSERT_NO_FATAL_FAILURE(ScegliPiemonte(f));
    f.EseguiComando(150);
    auto* zona = qobject_cast<frmZoneGenerale*>(f.Form(S("frmZoneGenerale")));
    ASSERT_TRUE(zona);
    EXPECT_FALSE(zona->FrameClassificazione->isEnabled()) << "a new zone cannot be marked";
    f.Ribbon().SelezionaScheda(4);
    const QList<ElementoGalleria> voci = f.Ribbon().ElementiGalleria();
    ASSERT_EQ(voci.size(), 6);
    EXPECT_EQ(voci[0].didascalia, S("×"));
    EXPECT_EQ(voci[1].didascalia, S("Edificio"));
    EXPECT_EQ(voci[2].didascalia, QString());
    EXPECT_EQ(voci[4].didascalia, QString());

    frmPiemonte* p = Pagina();
    ASSERT_TRUE(p);
    f.EseguiComando(604, 2);
    ASSERT_TRUE(p->Campo(S("Txt1Indirizzo"))->isEnabled());
    CompilaEdificio(*p);
    QTest::keyClicks(Testo(*p, "txt1Scala"), S("B"));
    // The building's edits, not confirmed: the zone's name asks first.
    Domande.clear();
    Risposte.push_back(DialogoAttivita::IdSi);
    f.EseguiComando(604, 6);
    ASSERT_EQ(Domande.size(), 1u);
    EXPECT_TRUE(Domande[0].markup.contains(S("Edificio"))) << Domande[0].markup.toStdString();
    EXPECT_EQ(p->AttestatoCorrente(), voci[5].didascalia);
    EXPECT_FALSE(p->Campo(S("Txt1Indirizzo"))->isEnabled());
    EXPECT_TRUE(Testo(*p, "Txt1Indirizzo")->text().isEmpty());
    // Back on the building: what was typed was saved.
    f.EseguiComando(604, 2);
    EXPECT_EQ(Testo(*p, "Txt1Indirizzo")->text(), S("Corso Vittorio Emanuele II"));
    EXPECT_EQ(p->Data4->text(), S("25/03/2011"));
    EXPECT_EQ(Testo(*p, "txt1Scala")->text(), S("B"));

    // Edits dropped on the user's word: the stored certificate comes back.
    Testo(*p, "Txt1Indirizzo")->selectAll();
    QTest::keyClicks(Testo(*p, "Txt1Indirizzo"), S("Via Roma"));
    Domande.clear();
    Risposte.push_back(DialogoAttivita::IdNo);
    f.EseguiComando(604, 4);
    ASSERT_EQ(Domande.size(), 1u);
    f.EseguiComando(604, 2);
    EXPECT_EQ(Testo(*p, "Txt1Indirizzo")->text(), S("Corso Vittorio Emanuele II"));
}

// Figures the user does not know: the generator's power, a consumption and
// the renewable share emptied on the page and the page confirmed. They stay
// empty on the page, in the project, on the printed certificate (which
// names them among the fields printed blank) and in the SICEE file; the
// figures the registry needs that the file will hold empty are told before
// the file is chosen, the summer quality among them.
TEST_F(PiemonteProgramma, ValoriNonNotiRestanoVuoti)
{
    frmMain& f = Avvia();
    f.showNormal();
    f.resize(1400, 900);
    ASSERT_NO_FATAL_FAILURE(ApriCompletoInPiemonte(f));
    f.MSG().ClearReportlist();
    f.Ribbon().Azione(50008)->trigger();
    ASSERT_TRUE(Messaggi().contains(S("Controllo/Calcolo OK"))) << Messaggi().toStdString();
    frmPiemonte* p = Pagina();
    ASSERT_TRUE(p);
    f.Ribbon().SelezionaScheda(4);
    f.EseguiComando(604, 2);
    CompilaEdificio(*p);
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    (void)QTest::qWaitForWindowActive(&f, 1000);
    const char* vuoti[] = {"txt6PnRisc", "txt8MedioTermico", "txt9QuotaFER", "txt8AnnualeElettrico"};
    for (const char* nome : vuoti) {
        tastiera::Digita(Testo(*p, nome), QString());
        EXPECT_TRUE(Testo(*p, nome)->text().isEmpty()) << nome << " on leaving";
    }
    QTest::mouseClick(p->crnPulsanti()->btnSalva, Qt::LeftButton);
    for (const char* nome : vuoti)
        EXPECT_TRUE(Testo(*p, nome)->text().isEmpty()) << nome << " after OK";
    const XmlNode salvato = C().DocAttestati.GetChildWithTag(S("Impianto"));
    ASSERT_TRUE(salvato);
    for (const char* e : {"potenzaNominaleComplessivaRiscaldamento", "medioComplessivoTermico",
                          "quotaEnergiaCopertaFontiRinnovabili", "annualeElettricoFossile"})
        EXPECT_TRUE(salvato.GetChildContent(S(e)).isEmpty()) << e << ": " << salvato.GetChildContent(S(e)).toStdString();

    // The project saved and opened again: the page shows them empty.
    const QString progetto = Documenti() + S("/Sconosciuti.xml");
    ASSERT_NO_FATAL_FAILURE(SalvaCome(f, progetto, progetto));
    Risposte = {14};
    f.EseguiComando(50001);
    FileScelto = progetto;
    f.EseguiComando(50002);
    f.Ribbon().SelezionaScheda(4);
    f.EseguiComando(604, 2);
    for (const char* nome : vuoti)
        EXPECT_TRUE(Testo(*p, nome)->text().isEmpty()) << nome << " after opening: " << Testo(*p, nome)->text().toStdString();
    EXPECT_EQ(Testo(*p, "txt1CAP")->text(), S("10121"));

    // The printed certificate leaves the power blank and says so.
    f.Ribbon().SelezionaScheda(5);
    f.MSG().ClearReportlist();
    shell_test::NuovoDaModello(f, S("Regione_Piemonte_Ace"), S("Attestato Piemonte"));
    auto* stampe = qobject_cast<brx::report::frmStampePersonalizzate*>(f.Form(S("frmStampePersonalizzate")));
    ASSERT_TRUE(stampe);
    QTest::mouseClick(stampe->Schede()->tabBar(), Qt::LeftButton, {},
                      stampe->Schede()->tabBar()->tabRect(brx::report::SchedaStampa::Anteprima).center());
    const QString stampa = Messaggi();
    EXPECT_TRUE(stampa.contains(S("Documento \"Attestato Piemonte\": campi non compilati")) &&
                stampa.contains(S("Impianti, Riscaldamento: Potenza utile nominale complessiva")))
        << stampa.toStdString();
    EXPECT_TRUE(C().DocReportData.GetChildContent(S("PN_RISC")).isEmpty())
        << C().DocReportData.GetChildContent(S("PN_RISC")).toStdString();
    // Lighting is never computed: said so, never 0.
    EXPECT_EQ(C().DocReportData.GetChildContent(S("EPILL")), S("non calcolato"));

    // The export: the warning of the empty figures comes before the file is chosen.
    ProduttoreNelleOpzioni();
    const QString file = Documenti() + S("/Sconosciuti_sicee.xml");
    QString messaggiAllaScelta;
    p->ChiediFileEsportazione = [&](const QString&) {
        messaggiAllaScelta = Messaggi();
        EXPECT_FALSE(QFileInfo::exists(file));
        return file;
    };
    f.MSG().ClearReportlist();
    f.EseguiComando(50016);
    ASSERT_TRUE(QFileInfo::exists(file)) << Messaggi().toStdString();
    EXPECT_TRUE(messaggiAllaScelta.contains(S("Esportazione SICEE: nel file questi dati sono vuoti")))
        << messaggiAllaScelta.toStdString();
    // The heat-pump limit the schema wants and the program never computes:
    // written 0, and told so.
    EXPECT_TRUE(messaggiAllaScelta.contains(S("(non calcolato dal programma; elemento limiteNormativoPrestazionePompa)")))
        << messaggiAllaScelta.toStdString();
    EXPECT_TRUE(messaggiAllaScelta.contains(S("(elemento qualitaTermicaEstivaEdificio)")) ||
                mCalcolo::TrovaNodo(C().DocRisultati, S("EP"), S("Edificio"), S("Raffrescamento"))
                        .GetChildContent(S("Qualita_Prestazionale")).size() > 0)
        << messaggiAllaScelta.toStdString();
    const XmlNode x = XmlNode::NuovoDocumento();
    ASSERT_TRUE(x.LoadXmlFile(file));
    EXPECT_EQ(x.GetChildContent(S("limiteNormativoPrestazionePompa")), S("0"));
    for (const char* e : {"potenzaNominaleComplessivaRiscaldamento", "medioComplessivoTermico",
                          "quotaEnergiaCopertaFontiRinnovabili", "annualeElettricoFossile"})
        EXPECT_TRUE(x.GetChildContent(S(e)).isEmpty()) << e << ": " << x.GetChildContent(S(e)).toStdString();

    // A postcode that cannot be, typed on the page: the ribbon's export,
    // run from another tab, refuses it before any file is chosen, with the
    // page in front and the field focused.
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    (void)QTest::qWaitForWindowActive(&f, 1000);
    f.Ribbon().SelezionaScheda(4);
    f.EseguiComando(604, 2);
    tastiera::Digita(Testo(*p, "txt1CAP"), S("NOVAR"));
    QTest::mouseClick(p->crnPulsanti()->btnSalva, Qt::LeftButton);
    f.Ribbon().SelezionaScheda(5);
    bool chiesto = false;
    p->ChiediFileEsportazione = [&](const QString&) {
        chiesto = true;
        return file;
    };
    f.MSG().ClearReportlist();
    f.EseguiComando(50016);
    EXPECT_FALSE(chiesto);
    EXPECT_TRUE(Messaggi().contains(S("il campo \"CAP\" (Anagrafica edificio) contiene \"NOVAR\"")))
        << Messaggi().toStdString();
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(f.focusWidget(), Testo(*p, "txt1CAP"));
}

namespace {

// The text of the cell beside a row's caption (first column), or under a
// column's heading (first row) in the row given; "(manca …)" when no table
// of the document has that caption.
QString CellaDellaDidascalia(brx::report::DocumentoTestoRicco& d, const QString& didascalia, int rigaSotto = 0)
{
    for (int t : d.TableIds()) {
        for (int r = 1; r <= d.TableRowCount(t) && rigaSotto == 0; ++r)
            if (d.TableColumnCount(t) >= 2 && d.TableCellText(t, r, 1) == didascalia)
                return d.TableCellText(t, r, 2);
        for (int c = 1; c <= d.TableColumnCount(t) && rigaSotto > 0; ++c)
            if (d.TableRowCount(t) >= rigaSotto && d.TableCellText(t, 1, c) == didascalia)
                return d.TableCellText(t, rigaSotto, c);
    }
    return S("(manca %1)").arg(didascalia);
}

} // namespace

// The certificate of a calculated building, made and looked at in the
// "Stampe" tab: under each caption the figure of the results it names, in
// its unit; the needs' bars drawn from the figure printed under them; the
// wood equivalent of the emissions with the decimals the results keep.
TEST_F(PiemonteProgramma, AttestatoStampaSottoOgniDidascaliaLaSuaCifra)
{
    frmMain& f = Avvia();
    ASSERT_NO_FATAL_FAILURE(ApriCompletoInPiemonte(f));
    f.MSG().ClearReportlist();
    f.Ribbon().Azione(50008)->trigger();
    ASSERT_TRUE(Messaggi().contains(S("Controllo/Calcolo OK"))) << Messaggi().toStdString();
    const XmlNode edificio = mCalcolo::TrovaNodo(C().DocRisultati, S("EP"), S("Edificio"));
    ASSERT_TRUE(edificio);

    f.Ribbon().SelezionaScheda(5);
    shell_test::NuovoDaModello(f, S("Regione_Piemonte_Ace"), S("Attestato Piemonte"));
    auto* stampe = qobject_cast<brx::report::frmStampePersonalizzate*>(f.Form(S("frmStampePersonalizzate")));
    ASSERT_TRUE(stampe);
    QTest::mouseClick(stampe->Schede()->tabBar(), Qt::LeftButton, {},
                      stampe->Schede()->tabBar()->tabRect(brx::report::SchedaStampa::Anteprima).center());
    ASSERT_EQ(stampe->SchedaSelezionata(), brx::report::SchedaStampa::Anteprima);
    brx::report::DocumentoTestoRicco& d = stampe->TC_Origine();

    // A figure of the results as the document writes it.
    const auto cifra = [&](const char* blocco, const char* tag, double fattore, const char* forma) {
        const QString t = edificio.GetChildWithTag(S(blocco)).GetChildContent(S(tag));
        EXPECT_FALSE(t.trimmed().isEmpty()) << blocco << "/" << tag;
        return mGlobal::FormattaNumeroLocale(static_cast<float>(mGlobalFunctions::LeggiNumero(t) * fattore), forma);
    };
    struct Riga
    {
        const char* didascalia;
        int rigaSotto;          // 0: the cell beside the caption; else the row under the heading
        const char* blocco;
        const char* tag;
        double fattore;
        const char* forma;
        const char* unita;      // written after the figure in its cell
        const char* barra;      // the picture field drawn above it, "" none
    };
    const Riga righe[] = {
        {"EPgl [kWh/(m²·a)]", 0, "Globale", "EPgl", 1, "0.000", "", ""},
        {"EPh [kWh/(m²·a)]", 0, "Riscaldamento", "EPh_Progetto", 1, "0.000", "", ""},
        {"EPi [kWh/(m²·a)]", 0, "Riscaldamento", "EPi_r", 1, "0.000", "", ""},
        {"EPi involucro [kWh/(m²·a)]", 0, "Riscaldamento", "Epiinvol", 1, "0.000", "", ""},
        {"EPacs [kWh/(m²·a)]", 0, "Acqua_Calda_Sanitaria", "EPacs", 1, "0.000", "", ""},
        {"Fabbisogno di energia primaria per ACS [kWh]", 0, "Acqua_Calda_Sanitaria", "QPacs", 1, "0.000", "", ""},
        {"Fabbisogno di energia termica per ACS [kWh]", 0, "Acqua_Calda_Sanitaria", "QpW", 1, "0.000", "", ""},
        {"Rendimento globale ACS [%]", 0, "Acqua_Calda_Sanitaria", "Etagacs", 100, "0.00", "", ""},
        {"Rendimento globale medio stagionale dell'edificio ηg,ms [%]", 0, "Riscaldamento", "Etagms", 100, "0.00", "", ""},
        {"Rendimento globale medio stagionale limite regionale (Piemonte) ηg,ms,lim [%]", 0, "Riscaldamento",
         "Etagms_limite_Piemonte", 100, "0.00", "", ""},
        {"Riscaldamento", 3, "Riscaldamento", "Qhi", 1, "0.000", " kWh", "IMG_QHND"},
        {"Raffrescamento", 3, "Raffrescamento", "Qc", 1, "0.000", " kWh", "IMG_QCND"},
        {"Acqua calda sanitaria", 3, "Acqua_Calda_Sanitaria", "QpW", 1, "0.000", " kWh", "IMG_QHW"},
        {"Emissioni di gas a effetto serra", 3, "Globale", "CO2eq_V", 1, "0.000", " KgCO2/(m³·a)", "IMG_EMISSIONI_CO2"},
        {"Bosco equivalente [ha]", 2, "Globale", "CO2eq_Bosco", 1, "0.00000", "", ""},
    };
    for (const Riga& r : righe) {
        SCOPED_TRACE(r.didascalia);
        const QString attesa = cifra(r.blocco, r.tag, r.fattore, r.forma);
        EXPECT_EQ(CellaDellaDidascalia(d, S(r.didascalia), r.rigaSotto), QString(attesa + S(r.unita)));
        // The bar is drawn from its field's value: the same quantity.
        if (*r.barra)
            EXPECT_EQ(mGlobal::FormattaNumeroLocale(
                          static_cast<float>(mGlobalFunctions::LeggiNumero(C().DocReportData.GetChildContent(S(r.barra)))),
                          r.forma),
                      attesa);
    }
    // The wood of a small building is thousandths of a hectare: not a 0.
    EXPECT_GT(mGlobalFunctions::LeggiNumero(edificio.GetChildWithTag(S("Globale")).GetChildContent(S("CO2eq_Bosco"))), 0.0);

    // The national qualification certificates this procedure prints: the
    // emissions per m³ of this procedure, under a per-m³ unit, for this
    // residential building as well.
    ASSERT_EQ(mCalcolo::TrovaNodo(C().DocRisultati, S("EP"), S("Classificazione")).GetChildContent(S("Codice")), S("1"));
    const std::pair<const char*, const char*> qualificazioni[] = {{"DPR59_09_AQE", "Qualificazione"},
                                                                  {"DPR59_09_AQE (con legenda)", "Qualificazione con legenda"}};
    for (const auto& [modello, nome] : qualificazioni) {
        SCOPED_TRACE(modello);
        shell_test::NuovoDaModello(f, S(modello), S(nome));
        QTest::mouseClick(stampe->Schede()->tabBar(), Qt::LeftButton, {},
                          stampe->Schede()->tabBar()->tabRect(brx::report::SchedaStampa::Anteprima).center());
        EXPECT_EQ(CellaDellaDidascalia(stampe->TC_Origine(), S("Emissioni di CO2 [KgCO2/(m³·a)]")),
                  cifra("Globale", "CO2eq_V", 1, "0.000"));
        EXPECT_FALSE(stampe->TC_Origine().Text().contains(S("KgCO2/(m²·a)")));
    }
}

// The procedure changed on the general page without its OK, then a tab of
// the ribbon clicked as a user does: the window follows the procedure the
// page shows before the tab opens (as a save of it does, nothing deleted),
// so the certificate page is the regional one and the prints are those of
// that procedure.
TEST_F(PiemonteProgramma, SchedaCliccataDopoLaProceduraCambiataSenzaOk)
{
    for (const int scheda : {4, 5}) {
        SCOPED_TRACE(scheda == 4 ? "Elaborati" : "Stampe");
        frmMain& f = Riavvia();
        f.resize(1400, 900);
        f.show();
        shell_test::CompilaGeneraleEClima(f, S("Villa collinare"));
        if (HasFatalFailure())
            return;
        auto* generale = qobject_cast<frmGeneral*>(f.Form(S("frmGeneral")));
        ASSERT_TRUE(generale);
        ASSERT_TRUE(generale->btnSalva_Click()) << Messaggi().toStdString();
        f.Ribbon().SelezionaScheda(0);
        f.EseguiComando(101);
        QTest::qWait(20);
        ASSERT_TRUE(generale->isVisible());
        ASSERT_EQ(C().CodiceProcedura, S("1"));
        const int piemonte = generale->cboProcedura->findData(4);
        ASSERT_GE(piemonte, 0);
        tastiera::Scegli(generale->cboProcedura, piemonte);
        ASSERT_EQ(generale->CodiceProcedura(), 4);
        ASSERT_EQ(C().CodiceProcedura, S("1")) << "no OK yet";

        QTabBar* schede = f.Ribbon().BarraSchede();
        QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(scheda).center());
        QTest::qWait(20);
        EXPECT_EQ(C().CodiceProcedura, S("4")) << Messaggi().toStdString();
        EXPECT_EQ(f.Area().GruppoSelezionato(), scheda);
        EXPECT_EQ(schede->currentIndex(), scheda);
        // The certificate's page hosts the regional form, in view or next.
        QWidget* attestato = f.Area().Finestra(4, 0);
        ASSERT_TRUE(attestato);
        EXPECT_EQ(attestato->objectName(), S("frmPiemonte"));
        if (scheda == 4)
            EXPECT_TRUE(attestato->isVisible());
    }
}

// A value the general page refuses, typed and left with Tab, then a tab of
// the ribbon clicked: the general page stays in view with the caret on the
// field and the message naming it, and the ribbon's tab names that page.
TEST_F(PiemonteProgramma, SchedaCliccataConLaPaginaGeneraleRifiutata)
{
    for (const int scheda : {4, 5}) {
        SCOPED_TRACE(scheda == 4 ? "Elaborati" : "Stampe");
        frmMain& f = Riavvia();
        f.resize(1400, 900);
        f.show();
        shell_test::CompilaGeneraleEClima(f, S("Villa collinare"));
        if (HasFatalFailure())
            return;
        auto* generale = qobject_cast<frmGeneral*>(f.Form(S("frmGeneral")));
        ASSERT_TRUE(generale);
        f.Ribbon().SelezionaScheda(0);
        f.EseguiComando(101);
        QTest::qWait(20);
        tastiera::Digita(generale->txtVolumeLordo, S("0"));
        f.MSG().ClearReportlist();

        QTabBar* schede = f.Ribbon().BarraSchede();
        QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(scheda).center());
        QTest::qWait(20);
        EXPECT_EQ(f.Area().GruppoSelezionato(), 0);
        EXPECT_TRUE(generale->isVisible());
        EXPECT_EQ(schede->currentIndex(), 0) << "the ribbon's tab names the page in view";
        EXPECT_EQ(QApplication::focusWidget(), generale->txtVolumeLordo);
        EXPECT_TRUE(Messaggi().contains(S("Volume lordo riscaldato"))) << Messaggi().toStdString();
    }
}
