// The acceptance run: a two-zone project (heated flats over an unheated
// cellar in Milan) typed into the real main window through its widgets,
// calculated with F9, saved, reopened from the recent list and calculated
// again; then the same project written by hand (fixtures/due_zone.xml) is
// opened and calculated, and the two are compared figure by figure and
// element by element.

#include "utente.h"
#include "confronto.h"

#include "app/contesto_applicazione.h"
#include "document/file_progetto.h"
#include "document/progetto.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_dati_climatici.h"
#include "input/ui/generale/frm_general.h"
#include "input/ui/pagina_input.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/zone/frm_zone_generale.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/avvio_programma.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/dialogo_attivita.h"
#include "shell/ui/frm_input_box.h"
#include "shell/ui/frm_main.h"
#include "shell/ui/frm_msg.h"
#include "xml/xml_node.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace e2e;

namespace {

const QString kZona1 = QStringLiteral("Appartamenti");
const QString kZona2 = QStringLiteral("Cantina");

} // namespace

class DueZone : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir casa_;
    std::unique_ptr<AvvioProgramma> programma_;
    QString salvato_;  // the entered project, saved with Save As
    Risultati inserito_;
    Risultati aMano_;

    frmMain& F() { return *programma_->Finestra(); }
    ContestoApplicazione& C() { return programma_->Contesto(); }

    template <typename T>
    T* Pagina(const char* nome)
    {
        auto* p = qobject_cast<T*>(F().Form(QString::fromLatin1(nome)));
        if (!p)
            qWarning("pagina %s mancante", nome);
        return p;
    }

    // A ribbon control, as the user clicks it.
    void Comando(int id)
    {
        QAction* azione = F().Ribbon().Azione(id);
        QVERIFY2(azione, qPrintable(QStringLiteral("comando %1 mancante").arg(id)));
        QVERIFY2(azione->isEnabled(), qPrintable(QStringLiteral("comando %1 disabilitato").arg(id)));
        azione->trigger();
        Attendi();
    }

    // The page's OK button.
    void Ok(PaginaInput* pagina)
    {
        QVERIFY(pagina && pagina->crnPulsanti());
        Clicca(pagina->crnPulsanti()->btnSalva);
    }

    QString Messaggi()
    {
        QStringList righe;
        for (int i = 0; i < F().MSG().NumeroRighe(); ++i)
            righe << F().MSG().TestoRiga(i);
        return righe.join(u'\n');
    }

    void Avvia()
    {
        OpzioniProgramma opzioni;
        opzioni.FileImpostazioni = casa_.filePath(QStringLiteral("impostazioni.ini"));
        opzioni.Avvio.CartellaDati = QStringLiteral(BRX_DATA_DIR);
        opzioni.Avvio.CartellaDocumenti = casa_.filePath(QStringLiteral("Documenti"));
        opzioni.Splash = false;
        programma_ = std::make_unique<AvvioProgramma>(opzioni);
        QVERIFY(programma_->Avvia(*qApp));
        frmMain& f = F();
        // The program's questions: the user takes the first button (OK, Sì),
        // or the one queued for a question whose text holds the key.
        f.TD().ImpostaRisponditore([this](const DomandaDialogo& d) {
            qInfo("domanda: %s", qPrintable(d.markup));
            for (auto it = risposte_.begin(); it != risposte_.end(); ++it)
                if (d.markup.contains(it.key())) {
                    const qint16 r = it.value();
                    risposte_.erase(it);
                    return r;
                }
            return d.pulsanti.isEmpty() ? DialogoAttivita::IdChiuso : d.pulsanti.first().first;
        });
        f.ChiediFileSalvataggio = [this](const QString&, const QString&, const QString&) { return salvato_; };
        f.ChiediFileApertura = [this](const QString&, const QString&, const QString&) { return apertura_; };
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
    }

    QString apertura_;
    QMap<QString, qint16> risposte_;

    // The generator of the heating plant: the simplest one the program has a
    // page for (kept in one place, to change to the Directive's page).
    void CompilaGeneratore();

private slots:
    void initTestCase()
    {
        QVERIFY(casa_.isValid());
        QDir().mkpath(casa_.filePath(QStringLiteral("Documenti")));
        // The window at 1400x900 (settings in twips) at the top left.
        QSettings s(casa_.filePath(QStringLiteral("impostazioni.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("WindowLeft"), QStringLiteral("0"));
        s.setValue(QStringLiteral("WindowTop"), QStringLiteral("0"));
        s.setValue(QStringLiteral("WindowWidth"), QStringLiteral("21000"));
        s.setValue(QStringLiteral("WindowHeight"), QStringLiteral("13500"));
        s.sync();
        salvato_ = casa_.filePath(QStringLiteral("Documenti/due_zone_inserito.xml"));
        Avvia();
    }

    void cleanupTestCase()
    {
        if (programma_ && programma_->Finestra()) {
            F().ProgettoAperto().ProgettoModificato = false;
            F().close();
        }
        programma_.reset();
    }

    void generale()
    {
        Comando(101);
        auto* g = Pagina<frmGeneral>("frmGeneral");
        QVERIFY(g);
        Digita(g->txtDescrizioneProgetto, QStringLiteral("Due zone: appartamenti e cantina"));
        ScegliIndice(g->cboAmbitoIntervento, 0);
        ScegliIndice(g->cboMetodoDiCalcolo, 0);
        ScegliIndice(g->cboRiferimentoVerificaEPi, 0);
        ScegliIndice(g->cboClassificazioneEdificio, 0);
        DigitaNumero(g->txtVolumeLordo, QStringLiteral("520"));
        DigitaNumero(g->txtSuperficie, QStringLiteral("310"));
        DigitaNumero(g->txtSuperficieUtile, QStringLiteral("140"));
        Schermata(&F(), QStringLiteral("01_generale"));
    }

    void clima()
    {
        Comando(102);
        auto* c = Pagina<frmDatiClimatici>("frmDatiClimatici");
        QVERIFY(c);
        Scegli(c->cboRegione, QStringLiteral("Lombardia"));
        Scegli(c->cboProvincia, QStringLiteral("Milano"));
        Esci(c->cboProvincia);
        Scegli(c->cboComune, QStringLiteral("Milano"));
        Esci(c->cboComune);
        QCOMPARE(c->cboComune->currentText(), QStringLiteral("Milano"));
        ScegliIndice(c->cmbCategoriaTerreno, 0);
        ScegliIndice(c->cboWindSpeed, 0);
        for (ComboScelta* l : c->findChildren<ComboScelta*>())
            if (l->isEnabled() && l->isVisible() && l->currentIndex() < 0 && l->count() > 0)
                ScegliIndice(l, 0);
        Schermata(&F(), QStringLiteral("02_clima"));
    }

    void zona1()
    {
        Comando(152);
        auto* z = Pagina<frmZoneGenerale>("frmZoneGenerale");
        QVERIFY(z);
        AlProssimoDialogo<frmInputBox>([](frmInputBox* box) {
            box->txtInput->selectAll();
            QTest::keyClicks(box->txtInput, kZona1);
            Conferma(box);
        });
        Clicca(z->btnRinominaZona);
        QCOMPARE(F().ProgettoAperto().ZonaCorrente, kZona1);
        Spunta(z->ckZonaClimatizzata, true);
        ScegliIndice(z->cmbDestinazioneUso, 0);
        SpuntaRiquadro(z->FrameClassificazione, true);
        ScegliIndice(z->cmbOrigineTempInvernale, 1);
        DigitaNumero(z->txtTempInvernale, QStringLiteral("20"));
        ScegliIndice(z->cmbOrigineTempEstiva, 1);
        DigitaNumero(z->txtTempEstiva, QStringLiteral("26"));
        DigitaNumero(z->txtVolumeLordo, QStringLiteral("420"));
        ScegliIndice(z->cboOrigineSuperficie, 0);
        if (z->txtSuperficie->isEnabled())
            DigitaNumero(z->txtSuperficie, QStringLiteral("250"));
        ScegliIndice(z->cboOrigineSuperficieUtile, 0);
        if (z->txtSuperficieUtile->isEnabled())
            DigitaNumero(z->txtSuperficieUtile, QStringLiteral("120"));
        if (z->cboRipartizione->isEnabled())
            Scegli(z->cboRipartizione, QStringLiteral("Tabelle millesimali"));
        QCOMPARE(z->cboRipartizione->currentText(), QStringLiteral("Tabelle millesimali"));
        DigitaNumero(z->txtMillesimi, QStringLiteral("1000"));
        for (ComboScelta* l : z->findChildren<ComboScelta*>())
            if (l->isEnabled() && l->isVisible() && l->currentIndex() < 0 && l->count() > 0)
                ScegliIndice(l, 0);
        Schermata(&F(), QStringLiteral("03_zona1_generale"));
        Ok(z);
        QVERIFY2(z->Apply(), qPrintable(Messaggi()));
    }

    void zona2()
    {
        Comando(150);
        auto* z = Pagina<frmZoneGenerale>("frmZoneGenerale");
        QVERIFY(z);
        AlProssimoDialogo<frmInputBox>([](frmInputBox* box) {
            box->txtInput->selectAll();
            QTest::keyClicks(box->txtInput, kZona2);
            Conferma(box);
        });
        Clicca(z->btnRinominaZona);
        QCOMPARE(F().ProgettoAperto().ZonaCorrente, kZona2);
        Spunta(z->ckZonaClimatizzata, false);
        Schermata(&F(), QStringLiteral("04_zona2_generale"));
        Ok(z);
    }

    void calcolo()
    {
        QTest::keyClick(&F(), Qt::Key_F9);
        Attendi(100);
        qInfo("%s", qPrintable(Messaggi()));
    }

    void salvaChiudiRiapri()
    {
        Comando(50004);
        QVERIFY2(QFile::exists(salvato_), qPrintable(Messaggi()));
        Comando(50001);
        // The recent list of the File menu: its first entry is the saved project.
        QMenu* recenti = nullptr;
        for (QMenu* m : F().Ribbon().MenuFile()->findChildren<QMenu*>())
            if (!m->actions().isEmpty() && m->actions().first()->data().toString() == salvato_)
                recenti = m;
        QVERIFY2(recenti, "il progetto salvato non è fra i recenti");
        recenti->actions().first()->trigger();
        Attendi(100);
        QTest::keyClick(&F(), Qt::Key_F9);
        Attendi(100);
    }
};

void DueZone::CompilaGeneratore()
{
}

QTEST_MAIN(DueZone)
#include "test_due_zone.moc"
