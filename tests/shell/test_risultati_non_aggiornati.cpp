// Results that are not those of the project's data never reach paper or a
// file without the user's word: a value changed on a page after F9 makes
// every results page, pane and preview say so above the figures, and every
// print and export of a document that carries results (and the SICEE file)
// asks first; "Sì" calculates and writes the new figures, "No" writes
// nothing. A project saved after such a change shows it as soon as it is
// opened again.

#include "aiuti_pagine.h"
#include "aiuti_progetto_completo.h"
#include "aiuti_shell.h"

#include "app/procedura.h"
#include "app/testi_numerici.h"
#include "document/impronta_dati.h"
#include "document/risultati_attuali.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_rend_precalcolati.h"
#include "reports/comandi_stampe.h"
#include "reports/stampe_personalizzate.h"
#include "reports/ui/stampe/frm_modelli.h"
#include "reports/ui/stampe/frm_stampa_esporta.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"
#include "results/ui/frm_indicatori.h"
#include "results/ui/frm_risultati.h"
#include "results/ui/frm_totali.h"
#include "results/ui/riga_non_aggiornati.h"
#include "shell/ui/barra_multifunzione.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

namespace {

using namespace brx::report;

QString TestoPdf(const QString& percorso)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {percorso, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of an exported file with the day and time of the calculation
// and of the print left out: two runs of the same data differ in those alone.
QString SenzaDate(QString testo)
{
    static const QRegularExpression data(QStringLiteral(R"(\d{2}/\d{2}/\d{4}( \d{2}:\d{2}(:\d{2})?)?)"));
    return testo.replace(data, QStringLiteral("<data>"));
}

// A procedure of the table: its code and its name in the failure messages.
struct Procedura {
    int codice;
    const char* nome;
};

class RisultatiNonAggiornati : public shell_test::AmbienteShell
{
protected:
    void TearDown() override
    {
        frmStampaEsporta::ChiediFile = nullptr;
        frmStampaEsporta::Avviso = nullptr;
        frmStampaEsporta::ConfermaSostituzione = nullptr;
        shell_test::AmbienteShell::TearDown();
    }

    frmStampePersonalizzate& Pannello(frmMain& f)
    {
        auto* p = qobject_cast<frmStampePersonalizzate*>(f.Form(QStringLiteral("frmStampePersonalizzate")));
        EXPECT_NE(p, nullptr);
        return *p;
    }

    // The complete project opened, its general pages filled in, under the
    // procedure, shown in a window as large as a user's.
    frmMain& Apri(int procedura, const QString& nome = QStringLiteral("Progetto.xml"))
    {
        percorso_ = QDir(Documenti()).filePath(nome);
        shell_test::CopiaProgettoCompleto(percorso_);
        frmMain& f = avviato_ ? Riavvia() : Avvia();
        avviato_ = true;
        f.resize(1280, 900);
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.EseguiComando(35003, percorso_);
        shell_test::CompilaPagineGenerali(f);
        // A regional procedure calculates a site of its region.
        const std::pair<const char*, const char*> sedi[] = {{"Lombardia", "Milano"}, {"Emilia-Romagna", "Bologna"}};
        if (procedura == 2 || procedura == 3) {
            const auto& [regione, citta] = sedi[procedura - 2];
            auto* clima = qobject_cast<frmDatiClimatici*>(f.Form(QStringLiteral("frmDatiClimatici")));
            EXPECT_TRUE(clima);
            EXPECT_GE(clima->cboRegione->ImpostaTesto(QString::fromUtf8(regione)), 0);
            clima->ValidateField(clima->cboRegione);
            EXPECT_GE(clima->cboProvincia->ImpostaTesto(QString::fromUtf8(citta)), 0);
            clima->ValidateField(clima->cboProvincia);
            EXPECT_GE(clima->cboComune->ImpostaTesto(QString::fromUtf8(citta)), 0);
            clima->ValidateField(clima->cboComune);
            clima->txtVelocitaVento->setText(QStringLiteral("2"));
            shell_test::DigitaAltitudine(*clima);
        }
        if (procedura != 1) {
            auto* generale = qobject_cast<frmGeneral*>(f.Form(QStringLiteral("frmGeneral")));
            EXPECT_TRUE(generale && generale->cboProcedura->SelezionaItemData(procedura));
            generale->ScriviStato();
            Risposte.push_back(ModuloC::IdOkCambioProcedura);
            EXPECT_TRUE(ModuloC::ApplicaSceltaProcedura(C(), generale->Scelta()));
            Risposte.clear();
        }
        EXPECT_EQ(C().CodiceProcedura, QString::number(procedura));
        return f;
    }

    // F9 ("Controllo/Calcolo" of the ribbon): true when the calculation completed.
    bool F9(frmMain& f)
    {
        f.MSG().ClearReportlist();
        f.Ribbon().Azione(50008)->trigger();
        QCoreApplication::processEvents();
        return shell_test::Messaggi(f).find("Controllo/Calcolo OK") != std::string::npos;
    }

    // The DHW volume of the current zone typed on its page and confirmed with
    // its OK, as a user does (the page brought forward by its command).
    void CambiaVolumeAcs(frmMain& f, double valore)
    {
        auto* acs = qobject_cast<frmACSQhw*>(f.Form(QStringLiteral("frmACSQhw")));
        ASSERT_NE(acs, nullptr);
        f.EseguiComando(164);
        QCoreApplication::processEvents();
        f.activateWindow();
        QTest::mouseClick(acs->txtACSVw, Qt::LeftButton);
        acs->txtACSVw->selectAll();
        QTest::keyClicks(acs->txtACSVw, mGlobal::TestoNumeroLocale(valore));
        QTest::keyClick(acs->txtACSVw, Qt::Key_Tab);
        QTest::mouseClick(acs->crnPulsanti()->btnSalva, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // The heating generator's page (prospetto 23), brought forward by its
    // command as a user does.
    std::pair<frmGeneratore*, frmGeneratoreRendPrecalcolati*> PaginaGeneratore(frmMain& f)
    {
        auto* host = qobject_cast<frmGeneratore*>(f.Form(QStringLiteral("frmGeneratoreRiscaldamento")));
        EXPECT_NE(host, nullptr);
        if (!host)
            return {};
        f.EseguiComando(204);
        QCoreApplication::processEvents();
        f.activateWindow();
        auto* pagina = qobject_cast<frmGeneratoreRendPrecalcolati*>(host->GetFiglio());
        EXPECT_NE(pagina, nullptr) << "the project's generator is calculated by prospetto 23";
        return {host, pagina};
    }

    // The ratio of the generator's power to the design load (a list of the
    // generator's page, its correction F1) moved one entry down with the
    // keyboard, to the first from the last, and the page confirmed with its OK.
    void CambiaRapportoPotenze(frmMain& f)
    {
        const auto [host, pagina] = PaginaGeneratore(f);
        ASSERT_TRUE(host && pagina);
        ComboScelta* lista = pagina->cmbRapportoPotenze;
        ASSERT_TRUE(lista->isVisibleTo(pagina) && lista->isEnabled());
        const int prima = lista->currentIndex();
        lista->setFocus(Qt::TabFocusReason);
        QTest::keyClick(lista, prima + 1 < lista->count() ? Qt::Key_Down : Qt::Key_Home);
        ASSERT_NE(lista->currentIndex(), prima) << "the key did not move the list";
        QTest::keyClick(lista, Qt::Key_Tab);
        QTest::mouseClick(host->crnPulsanti()->btnSalva, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // The generator's mean temperature above 65 °C at design conditions (a
    // tick of the generator's page, its correction F4) clicked, and the page
    // confirmed with its OK.
    void CambiaTemperaturaCaldaia(frmMain& f)
    {
        const auto [host, pagina] = PaginaGeneratore(f);
        ASSERT_TRUE(host && pagina);
        QCheckBox* spunta = pagina->ckF4;
        ASSERT_TRUE(spunta->isVisibleTo(pagina) && spunta->isEnabled());
        const bool prima = spunta->isChecked();
        QTest::mouseClick(spunta, Qt::LeftButton, {}, QPoint(6, spunta->height() / 2));
        ASSERT_NE(spunta->isChecked(), prima) << "the click did not change the tick";
        QTest::mouseClick(host->crnPulsanti()->btnSalva, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // The models the chooser offers for a new document under the procedure in force.
    QStringList ModelliOfferti(frmMain& f)
    {
        QStringList modelli;
        QTimer::singleShot(0, [&] {
            auto* scelta = qobject_cast<frmModelli*>(QApplication::activeModalWidget());
            if (!scelta) {
                if (QWidget* altro = QApplication::activeModalWidget())
                    altro->close();
                return;
            }
            for (int i = 0; i < scelta->ListaBase()->count(); ++i)
                modelli << scelta->ListaBase()->item(i)->text();
            scelta->reject();
        });
        f.EseguiComando(701);
        modelli.removeAll(Stampe::DocumentoVuoto);
        return modelli;
    }

    // The shown document exported ("Esporta" of the "Stampe" tab) as a PDF
    // for the building, the question answered as `risposta` says (none:
    // no question expected). The file's text, "" when none was written.
    QString Esporta(frmMain& f, const QString& pdf, std::optional<qint16> risposta, bool& chiesto)
    {
        frmStampePersonalizzate& p = Pannello(f);
        QFile::remove(pdf);
        frmStampaEsporta::ChiediFile = [pdf](const QString&, const QString&, const QString&, QString& filtro) {
            filtro = QStringLiteral("Portable Document Format (*.pdf)");
            return pdf;
        };
        frmStampaEsporta::Avviso = [](const QString&) {};
        frmStampaEsporta::ConfermaSostituzione = [](const QString&) { return true; };
        // The print dialog of a merged document: the building ticked, OK.
        p.StampaEsporta = [&p, &f](int azione) {
            frmStampaEsporta dialogo(p, f.ProgettoAperto());
            if (azione == 0 || azione == 1) {
                dialogo.Prepara(azione);
                EXPECT_TRUE(dialogo.Conferma());
            } else {
                dialogo.SetupFormPrintExport(azione);
            }
        };
        Domande.clear();
        Risposte.clear();
        if (risposta)
            Risposte.push_back(*risposta);
        f.EseguiComando(724);
        chiesto = false;
        for (const DomandaDialogo& d : Domande)
            chiesto = chiesto || d.markup.contains(mRisultatiAttuali::DomandaNonAggiornati);
        p.StampaEsporta = nullptr;
        return QFileInfo::exists(pdf) ? TestoPdf(pdf) : QString();
    }

    QString percorso_;
    bool avviato_ = false;
};

// Every line that tells results not current, by the page that holds it.
QList<QPair<QString, RigaRisultatiNonAggiornati*>> Righe(frmMain& f)
{
    QList<QPair<QString, RigaRisultatiNonAggiornati*>> righe;
    if (auto* r = qobject_cast<frmRisultati*>(f.Form(QStringLiteral("frmRisultati"))))
        righe.append({QStringLiteral("risultati"), r->RigaNonAggiornati()});
    if (auto* t = qobject_cast<frmTotali*>(f.Form(QStringLiteral("frmTotali"))))
        righe.append({QStringLiteral("indicatori"), t->RigaNonAggiornati()});
    if (auto* i = qobject_cast<frmIndicatori*>(f.Form(QStringLiteral("frmIndicatori"))))
        righe.append({QStringLiteral("riepilogo"), i->RigaNonAggiornati()});
    if (auto* s = qobject_cast<frmStampePersonalizzate*>(f.Form(QStringLiteral("frmStampePersonalizzate"))))
        righe.append({QStringLiteral("stampe"), s->RigaNonAggiornati()});
    return righe;
}

} // namespace

// Each page, pane and preview of results: the line over the figures while a
// value changed with OK has not been calculated (in view under every command
// of the results tab and over the shown document, whose print and export
// ask first), gone after F9; and back at once when the project saved after a
// change is opened again.
TEST_F(RisultatiNonAggiornati, OgniPaginaDiRisultatiLoDiceFinoAlCalcolo)
{
    frmMain& f = Apri(1);
    ASSERT_TRUE(F9(f)) << shell_test::Messaggi(f);
    const auto righe = Righe(f);
    ASSERT_EQ(righe.size(), 4);
    const auto mostrate = [&](bool attese, const char* quando) {
        for (const auto& [pagina, riga] : righe) {
            ASSERT_NE(riga, nullptr) << pagina.toStdString();
            EXPECT_EQ(!riga->isHidden(), attese) << pagina.toStdString() << ": " << quando;
            EXPECT_EQ(riga->text(), QStringLiteral("Risultati non aggiornati: i dati sono cambiati dopo l'ultimo "
                                                   "calcolo. Premere F9."));
        }
    };
    mostrate(false, "calculated");
    f.Ribbon().SelezionaScheda(5);
    shell_test::NuovoDaModello(f, QStringLiteral("Relazione_Tecnica_L10_91"), QStringLiteral("Relazione"));
    CambiaVolumeAcs(f, 321.0);
    mostrate(true, "a volume changed with OK");
    // Seen on screen too: the results page brought forward.
    f.EseguiComando(506);
    QCoreApplication::processEvents();
    EXPECT_TRUE(righe[0].second->isVisible());
    // Every command of the results tab (each report and grid of the results
    // page, the building's indicators) brings forward a page with the line
    // in view, beside the summary pane's own.
    for (const int comando : {505, 506, 507, 508, 509, 510, 511, 512, 601}) {
        f.EseguiComando(comando);
        QCoreApplication::processEvents();
        EXPECT_TRUE(std::any_of(righe.begin(), righe.end(), [](const auto& r) {
            return r.first != QLatin1String("riepilogo") && r.second->isVisible();
        })) << "command " << comando << " shows results without the line";
        EXPECT_TRUE(righe[2].second->isVisible()) << "the summary pane, command " << comando;
    }
    // The shown document's print and export (the export's dialog, which
    // then asks for the format, PDF, RTF or Word) both ask first: "No"
    // leaves the print or export dialog unopened.
    {
        frmStampePersonalizzate& stampe = Pannello(f);
        f.Ribbon().SelezionaScheda(5);
        f.Ribbon().Esegui(700, QStringLiteral("Relazione"));
        QCoreApplication::processEvents();
        EXPECT_TRUE(stampe.RigaNonAggiornati()->isVisible()) << "over the document's preview";
        for (const auto& [comando, nome] : {std::pair{723, "print"}, std::pair{724, "export"}}) {
            QList<int> aperti;
            stampe.StampaEsporta = [&aperti](int azione) { aperti << azione; };
            Domande.clear();
            Risposte = {DialogoAttivita::IdNo};
            f.EseguiComando(comando);
            Risposte.clear();
            stampe.StampaEsporta = nullptr;
            EXPECT_TRUE(std::any_of(Domande.begin(), Domande.end(), [](const DomandaDialogo& d) {
                return d.markup.contains(mRisultatiAttuali::DomandaNonAggiornati);
            })) << nome;
            EXPECT_TRUE(aperti.isEmpty()) << nome << ": the dialog opened after \"No\"";
        }
        mostrate(true, "print and export refused");
    }
    ASSERT_TRUE(F9(f)) << shell_test::Messaggi(f);
    mostrate(false, "after F9");

    // Another change, then saved and opened again without F9.
    CambiaVolumeAcs(f, 123.0);
    mostrate(true, "another volume");
    SalvaCome(f, percorso_, percorso_);
    mostrate(true, "saved");
    f.EseguiComando(35003, percorso_);
    mostrate(true, "opened again after the save");
    ASSERT_TRUE(F9(f)) << shell_test::Messaggi(f);
    mostrate(false, "after F9");
    SalvaCome(f, percorso_, percorso_);
    f.EseguiComando(35003, percorso_);
    mostrate(false, "saved calculated and opened again");
}

// Every model the chooser offers under each procedure, made into a document
// of a calculated project: after a value changed on its page (a number box,
// a list, a tick, in turn from document to document) the export asks
// whether to calculate; "No" writes no file, "Sì" writes the figures a
// calculation of the changed data gives (those of an export after a fresh
// F9), which differ from those before the change. A list of components or
// materials carries no results: never asked.
TEST_F(RisultatiNonAggiornati, OgniModelloDiOgniProceduraChiedeDiCalcolarePrimaDiEsportare)
{
    const Procedura procedure[] = {{1, "nazionale"}, {2, "Lombardia"}, {3, "Emilia-Romagna"}, {4, "Piemonte"}};
    for (const Procedura& procedura : procedure) {
        SCOPED_TRACE(procedura.nome);
        frmMain& f = Apri(procedura.codice);
        if (!F9(f)) {
            ADD_FAILURE() << "F9 refused under " << procedura.nome << ": " << shell_test::Messaggi(f);
            continue;
        }
        f.Ribbon().SelezionaScheda(5);
        QCoreApplication::processEvents();
        const QStringList modelli = ModelliOfferti(f);
        // The procedure's own Law 10/91 report is among them.
        EXPECT_TRUE(modelli.contains(procedura.codice == 3 ? QStringLiteral("Relazione_Tecnica_L10_91_Emilia_Romagna")
                                                           : QStringLiteral("Relazione_Tecnica_L10_91")))
            << modelli.join(QStringLiteral(", ")).toStdString();
        QTemporaryDir uscita;
        const QString pdf = QDir(uscita.path()).filePath(QStringLiteral("Documento.pdf"));
        double volume = 200.0;
        // The three kinds of field a user changes, in turn from model to
        // model, so that each procedure meets each kind.
        const std::pair<const char*, std::function<void()>> modifiche[] = {
            {"a number box (DHW volume)",
             [&] {
                 volume += 37.0;
                 CambiaVolumeAcs(f, volume);
             }},
            {"a list (generator's power ratio)", [&] { CambiaRapportoPotenze(f); }},
            {"a tick (generator's temperature above 65 °C)", [&] { CambiaTemperaturaCaldaia(f); }},
        };
        int numero = 0;
        std::size_t conRisultati = 0;
        for (const QString& modello : modelli) {
            SCOPED_TRACE(modello.toStdString());
            const bool senzaRisultati = modello == Stampe::UtilComponenti || modello == Stampe::UtilMaterialiBase
                                        || modello == Stampe::UtilMaterialiUtente;
            shell_test::NuovoDaModello(f, modello, QStringLiteral("Documento %1").arg(++numero));
            bool chiesto = false;
            const QString prima = Esporta(f, pdf, std::nullopt, chiesto);
            EXPECT_FALSE(chiesto) << "the results are the data's";
            EXPECT_FALSE(prima.isEmpty());

            // A list of components or materials takes the box: the kinds go
            // in turn over the documents that carry results.
            const auto& [comeCambiato, cambia] = modifiche[senzaRisultati ? 0 : conRisultati++ % std::size(modifiche)];
            SCOPED_TRACE(comeCambiato);
            f.MSG().ClearReportlist();
            ASSERT_NO_FATAL_FAILURE(cambia());
            ASSERT_TRUE(mRisultatiAttuali::NonAggiornati(C())) << shell_test::Messaggi(f);
            f.Ribbon().SelezionaScheda(5);
            QCoreApplication::processEvents();
            if (senzaRisultati) {
                EXPECT_FALSE(Esporta(f, pdf, std::nullopt, chiesto).isEmpty());
                EXPECT_FALSE(chiesto);
                ASSERT_TRUE(F9(f)) << shell_test::Messaggi(f);
                continue;
            }
            EXPECT_EQ(Esporta(f, pdf, DialogoAttivita::IdNo, chiesto), QString()) << "\"No\" writes nothing";
            EXPECT_TRUE(chiesto);
            EXPECT_TRUE(mRisultatiAttuali::NonAggiornati(C()));
            const QString si = Esporta(f, pdf, DialogoAttivita::IdSi, chiesto);
            EXPECT_TRUE(chiesto);
            EXPECT_FALSE(si.isEmpty()) << shell_test::Messaggi(f);
            EXPECT_FALSE(mRisultatiAttuali::NonAggiornati(C()));
            // A fresh calculation of the same data, exported without a question.
            ASSERT_TRUE(F9(f)) << shell_test::Messaggi(f);
            const QString nuovo = Esporta(f, pdf, std::nullopt, chiesto);
            EXPECT_FALSE(chiesto);
            EXPECT_TRUE(SenzaDate(si) == SenzaDate(nuovo)) << "the export after \"Sì\" differs from a fresh one";
            // Each kind of change reaches the figures of each such document,
            // so that the stale figures could not pass for the new ones.
            EXPECT_NE(SenzaDate(si), SenzaDate(prima)) << "the change reaches no figure of the document";
        }
    }
}

// "Sì" to the question, and the calculation refuses the data (a set-point
// the zone page takes but the calculation's check does not): the export
// stops there, the calculation's messages say why, no file is written and
// the results stay marked as not current.
TEST_F(RisultatiNonAggiornati, UnCalcoloRifiutatoDopoSiNonEsportaNulla)
{
    frmMain& f = Apri(1);
    ASSERT_TRUE(F9(f)) << shell_test::Messaggi(f);
    f.Ribbon().SelezionaScheda(5);
    shell_test::NuovoDaModello(f, QStringLiteral("Relazione_Tecnica_L10_91"), QStringLiteral("Relazione"));
    QTemporaryDir uscita;
    const QString pdf = QDir(uscita.path()).filePath(QStringLiteral("Relazione.pdf"));
    bool chiesto = false;
    ASSERT_FALSE(Esporta(f, pdf, std::nullopt, chiesto).isEmpty());

    f.MSG().ClearReportlist();
    ASSERT_NO_FATAL_FAILURE(shell_test::ScriviTemperaturaInvernale(f, 45.0));
    ASSERT_EQ(shell_test::Messaggi(f), "") << "the page takes the value";
    ASSERT_TRUE(mRisultatiAttuali::NonAggiornati(C()));
    f.Ribbon().SelezionaScheda(5);
    f.Ribbon().Esegui(700, QStringLiteral("Relazione"));
    EXPECT_EQ(Esporta(f, pdf, DialogoAttivita::IdSi, chiesto), QString());
    EXPECT_TRUE(chiesto);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    const std::string messaggi = shell_test::Messaggi(f);
    EXPECT_NE(messaggi.find("Controllo/Calcolo interrotto"), std::string::npos) << messaggi;
    EXPECT_NE(messaggi.find("la temperatura interna di progetto per il riscaldamento vale 45 °C"), std::string::npos)
        << messaggi;
    EXPECT_TRUE(f.MSG().isVisible()) << "the messages are on screen";
    EXPECT_TRUE(mRisultatiAttuali::NonAggiornati(C()));
    for (const auto& [pagina, riga] : Righe(f))
        EXPECT_FALSE(riga->isHidden()) << pagina.toStdString();
}

// The line on the results page and in the "Stampe" pane, and a certificate
// and a Law 10/91 report exported after a change without F9 ("Sì"), with
// the same documents exported before the change beside them, to be looked
// at. Runs only when BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1400x900x24" \
//     test_shell --gtest_filter='RisultatiNonAggiornati.Schermate'
TEST_F(RisultatiNonAggiornati, Schermate)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    frmMain& f = Apri(1);
    ASSERT_TRUE(F9(f)) << shell_test::Messaggi(f);
    const auto foto = [&](const char* nome) {
        QApplication::processEvents();
        QTest::qWait(300);
        f.grab().save(QDir(cartella).filePath(QString::fromLatin1(nome)));
    };
    f.Ribbon().SelezionaScheda(5);
    shell_test::NuovoDaModello(f, QStringLiteral("DPR59_09_ACE"), QStringLiteral("Attestato"));
    shell_test::NuovoDaModello(f, QStringLiteral("Relazione_Tecnica_L10_91"), QStringLiteral("Relazione"));
    const auto esporta = [&](const QString& documento, const char* file, std::optional<qint16> risposta) {
        f.Ribbon().SelezionaScheda(5);
        f.Ribbon().Esegui(700, documento);
        bool chiesto = false;
        const QString pdf = QDir(cartella).filePath(QString::fromLatin1(file));
        EXPECT_FALSE(Esporta(f, pdf, risposta, chiesto).isEmpty());
        EXPECT_EQ(chiesto, risposta.has_value());
    };
    esporta(QStringLiteral("Attestato"), "attestato_prima.pdf", std::nullopt);
    esporta(QStringLiteral("Relazione"), "relazione_prima.pdf", std::nullopt);

    CambiaVolumeAcs(f, 900.0);
    f.EseguiComando(508);
    foto("risultati_non_aggiornati.png");
    f.Ribbon().SelezionaScheda(5);
    f.Ribbon().Esegui(700, QStringLiteral("Attestato"));
    foto("stampe_non_aggiornati.png");
    esporta(QStringLiteral("Attestato"), "attestato_dopo.pdf", DialogoAttivita::IdSi);
    CambiaVolumeAcs(f, 1500.0);
    esporta(QStringLiteral("Relazione"), "relazione_dopo.pdf", DialogoAttivita::IdSi);
    f.EseguiComando(508);
    foto("risultati_dopo_f9.png");
}

// Looking at the data changes none of them: in a project whose zones the
// program wrote, another zone shown and the first again, the results stay
// those of the data. (A zone of a file written by hand may lack elements its
// page writes: shown once, it is written whole, and the data are others.)
TEST_F(RisultatiNonAggiornati, UnaZonaGuardataNonCambiaIDati)
{
    frmMain& f = Apri(1);
    for (const QString& zona : QStringList(f.ProgettoAperto().ListaZone))
        f.EseguiComando(149, zona);
    SalvaCome(f, percorso_, percorso_);
    f.EseguiComando(35003, percorso_);
    ASSERT_TRUE(F9(f)) << shell_test::Messaggi(f);
    const QStringList zone = f.ProgettoAperto().ListaZone;
    ASSERT_GE(zone.size(), 2);
    for (const QString& zona : zone) {
        f.EseguiComando(149, zona);
        EXPECT_FALSE(mRisultatiAttuali::NonAggiornati(C())) << zona.toStdString();
    }
    f.EseguiComando(149, zone.front());
    EXPECT_FALSE(mRisultatiAttuali::NonAggiornati(C()));
}
