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
#include "document/impronta_dati.h"
#include "document/progetto.h"
#include "input/ui/ambienti/frm_ambienti_non_climatizzati.h"
#include "input/ui/apporti/frm_apporti_termici.h"
#include "input/ui/capacita/frm_capacita_termica.h"
#include "input/ui/griglia_divisori.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/opaco/frm_involucro_opaco.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/pavimenti/frm_pavimenti.h"
#include "input/ui/ponti_termici/frm_ponti_termici.h"
#include "input/ui/trasparente/frm_involucro_trasparente.h"
#include "input/ui/ventilazione/frm_ventilazione.h"
#include "input/ui/acs_distribuzione/frm_acs_distribuzione.h"
#include "input/ui/distribuzione/frm_distr_riscaldamento.h"
#include "input/ui/emissione/frm_emissione_regolazione.h"
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_rend_precalcolati.h"
#include "document/pagine/impianto_distribuzione.h"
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
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace e2e;

namespace {

// Both names are typed in the rename boxes, picked again from lists and compared with ListaZone in
// this order, so the zones in fixtures/due_zone.xml must bear the same names in the same order.
const QString kZona1 = QStringLiteral("Appartamenti");
const QString kZona2 = QStringLiteral("Cantina");

} // namespace

// One window and one project serve the whole run. Qt Test calls the private slots in the order
// they are declared, with initTestCase() first and cleanupTestCase() last, and each slot builds on
// what the earlier ones typed: the pages are filled, calcolo() stores the reference figures, and
// the later slots save, reopen and compare. Moving or dropping a slot changes what the following
// ones find, such as the current zone or the number of rows in a list.
class DueZone : public QObject
{
    Q_OBJECT

private:
    // Declared before programma_, so it is destroyed after it: the folder with the settings and
    // the documents is removed only when the program is gone.
    QTemporaryDir casa_;
    std::unique_ptr<AvvioProgramma> programma_;
    // Also the answer given to the program whenever it asks where to save. Slots that save
    // elsewhere change it for that save and then put it back.
    QString salvato_;  // the entered project, saved with Save As
    // Filled by calcolo() and taken as the reference by salvaChiudiRiapri() and progettoAMano().
    Risultati inserito_;
    Risultati aMano_;

    // Valid only between Avvia() and the reset in cleanupTestCase(), because the pointer is
    // followed without a test.
    frmMain& F() { return *programma_->Finestra(); }
    ContestoApplicazione& C() { return programma_->Contesto(); }

    // Gives null both when no form has that name and when the form is not a T, so the callers
    // check the pointer themselves. The name is the form's key and may differ from the class:
    // frmGeneratore is asked for as "frmGeneratoreRiscaldamento". Callers run the page's ribbon
    // command first.
    template <typename T>
    T* Pagina(const char* nome)
    {
        auto* p = qobject_cast<T*>(F().Form(QString::fromLatin1(nome)));
        if (!p)
            qWarning("pagina %s mancante", nome);
        else
            ApriElencoVuoto(*p);
        return p;
    }

    // An empty list's panel takes no keys: "Aggiungi" opens its first
    // element, as the user does before typing it.
    void ApriElencoVuoto(QWidget& pagina)
    {
        // Clicks only where the list has no element and its detail panel is visible but disabled.
        // A list that already holds elements gets no extra one, and this is why the slots call
        // Nuovo() from the second element on and not for the first.
        for (PannelloAttivita* a : pagina.findChildren<PannelloAttivita*>())
            if (a->SenzaElemento() && a->Dettaglio() && !a->Dettaglio()->isEnabled() && a->isVisible())
                Clicca(a->Voce(PannelloAttivita::Aggiungi));
    }

    // A ribbon control, as the user clicks it.
    void Comando(int id)
    {
        // The control is found by its numeric id and triggered as an action, with no mouse click
        // on the ribbon.
        QAction* azione = F().Ribbon().Azione(id);
        QVERIFY2(azione, qPrintable(QStringLiteral("comando %1 mancante").arg(id)));
        // Triggering a disabled action does nothing and reports nothing, so the state is checked
        // here to fail at the command itself and not at some later page.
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


    // A new element on a list page: the panel's "Aggiungi", clicked.
    void Nuovo(PannelloAttivita* pannello)
    {
        // Needed from the second element of a list onwards; Pagina() has already opened the first
        // one when the list was empty.
        QVERIFY(pannello);
        Clicca(pannello->Voce(PannelloAttivita::Aggiungi));
    }

    // The zone picked in the ribbon's zone list.
    void VaiAZona(const QString& nome)
    {
        QComboBox* zone = F().Ribbon().Combo(149);
        QVERIFY(zone);
        Scegli(zone, nome);
        Attendi();
        // The zone pages that follow write into the current zone, so a pick that did not take
        // effect must stop here, before data is typed into the wrong one.
        QCOMPARE(F().ProgettoAperto().ZonaCorrente, nome);
    }

    // The page's OK, checked: the element went into the list.
    void Salva(PaginaInput* pagina, GrigliaElementi* griglia, int righe)
    {
        // Emptied first so that the text shown on a failure holds only the messages raised by this
        // OK.
        F().MSG().ClearReportlist();
        Ok(pagina);
        // The count is the total in the list after the save, not the number added: the three walls
        // in opachi() expect 1, 2 and 3 in turn. When it does not match, the program's own
        // messages become the failure text.
        QVERIFY2(griglia->NumeroRighe() == righe, qPrintable(Messaggi()));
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
        // The same path that initTestCase() has just written the window geometry to. With the
        // documents folder also under casa_, the run keeps apart from the settings and files of
        // whoever launches it.
        opzioni.FileImpostazioni = casa_.filePath(QStringLiteral("impostazioni.ini"));
        opzioni.Avvio.CartellaDati = QStringLiteral(BRX_DATA_DIR);
        opzioni.Avvio.CartellaDocumenti = casa_.filePath(QStringLiteral("Documenti"));
        opzioni.Splash = false;
        programma_ = std::make_unique<AvvioProgramma>(opzioni);
        // Must succeed before F() is used below, since the hooks are installed on the window that
        // this call brings up.
        QVERIFY(programma_->Avvia(*qApp));
        frmMain& f = F();
        // The program's questions: the user takes the first button (OK, Sì),
        // or the one queued for a question whose text holds the key.
        f.TD().ImpostaRisponditore([this](const DomandaDialogo& d) {
            // Each question is logged, so one that was not foreseen can be read in the test output
            // even though it is answered on its own.
            qInfo("domanda: %s", qPrintable(d.markup));
            // The map is walked in key order: if the text holds two of the keys, the one that
            // sorts first gives the answer and the other stays queued.
            for (auto it = risposte_.begin(); it != risposte_.end(); ++it)
                if (d.markup.contains(it.key())) {
                    // Copied before the erase, which invalidates the iterator. An entry therefore
                    // answers one question only, and a second question with the same text falls
                    // back to the first button.
                    const qint16 r = it.value();
                    risposte_.erase(it);
                    return r;
                }
            // A question without buttons has no first one to take, and first() on an empty list is
            // not allowed, so it is answered as closed.
            return d.pulsanti.isEmpty() ? DialogoAttivita::IdChiuso : d.pulsanti.first().first;
        });
        // The lambda reads salvato_ when the program asks, not when it is installed, so setting
        // the field just before the save command is enough to choose the file. Opening works the
        // same way through apertura_.
        f.ChiediFileSalvataggio = [this](const QString&, const QString&, const QString&) { return salvato_; };
        f.ChiediFileApertura = [this](const QString&, const QString&, const QString&) { return apertura_; };
        f.show();
        f.activateWindow();
        // Clicks and keys are sent to real widgets, so the run waits until the window is actually
        // on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
    }

    // F9 is a window shortcut: on a loaded machine the window may not be the
    // active one yet when the key is sent, and the key would go nowhere.
    void PremiF9()
    {
        // Activation is asked for in two ways, through the window and through the application, and
        // then awaited for up to ten seconds. The key is sent only once the window is active.
        F().activateWindow();
        QApplication::setActiveWindow(&F());
        QVERIFY(QTest::qWaitForWindowActive(&F(), 10000));
        QTest::keyClick(&F(), Qt::Key_F9);
    }

    // Path handed to the program when it asks which file to open; set it before triggering command
    // 50002.
    QString apertura_;
    // Maps a piece of a question's text to the id of the button to press. While it is empty, each
    // question gets its first button.
    QMap<QString, qint16> risposte_;

    // The generator of the heating plant: the simplest one the program has a
    // page for (kept in one place, to change to the Directive's page).
    void CompilaGeneratore();

private slots:
    // The order matters: the folder and the settings must exist before Avvia() starts the program
    // on them, and the components can be put in the context only after the program is there.
    void initTestCase()
    {
        QVERIFY(casa_.isValid());
        QDir().mkpath(casa_.filePath(QStringLiteral("Documenti")));
        // The window at 1400x900 (settings in twips) at the top left.
        QSettings s(casa_.filePath(QStringLiteral("impostazioni.ini")), QSettings::IniFormat);
        s.setValue(QStringLiteral("WindowLeft"), QStringLiteral("0"));
        s.setValue(QStringLiteral("WindowTop"), QStringLiteral("0"));
        // At 96 dpi a pixel is 15 twips (1440 per inch), so 21000 / 15 = 1400 wide and 13500 / 15
        // = 900 high below.
        s.setValue(QStringLiteral("WindowWidth"), QStringLiteral("21000"));
        s.setValue(QStringLiteral("WindowHeight"), QStringLiteral("13500"));
        // Writes the file now, while the object is still alive, so the values are on disk when
        // Avvia() starts the program.
        s.sync();
        salvato_ = casa_.filePath(QStringLiteral("Documenti/due_zone_inserito.xml"));
        // With this variable set, the saved projects go to that folder and outlive the temporary
        // one. The folder is not created here, so it has to exist already. The other saved files
        // follow, because their paths are derived from this one.
        if (!qEnvironmentVariableIsEmpty("BRX_E2E_SCHERMATE"))
            salvato_ = qEnvironmentVariable("BRX_E2E_SCHERMATE") + QStringLiteral("/due_zone_inserito.xml");
        Avvia();
        // The project's components, as the components editor would have
        // left them (the editor is not part of the run).
        const XmlNode archivio = XmlNode::NuovoDocumento();
        QVERIFY(archivio.LoadXmlFile(QStringLiteral(BRX_TEST_FIXTURES "/componenti.xml")));
        // The fixture may hold the components under a "Strutture" element or be that content
        // itself, and either form is accepted. The codes typed later (muro1, COP1, fin1, pav1,
        // ptp1) must be found among them.
        C().DocStruttureProgetto = archivio.GetChildWithTag(QStringLiteral("Strutture")).isNull()
                                       ? archivio
                                       : archivio.GetChildWithTag(QStringLiteral("Strutture")).Clone();
    }

    void cleanupTestCase()
    {
        // This runs even when the start failed, so both the program and its window may be missing.
        if (programma_ && programma_->Finestra()) {
            // The run leaves edits behind; clearing the mark lets the window close as for a
            // project with nothing left to save.
            F().ProgettoAperto().ProgettoModificato = false;
            F().close();
        }
        // Ends the program here, while its temporary folder still exists.
        programma_.reset();
    }

    // What is typed from this slot on must match fixtures/due_zone.xml, because progettoAMano()
    // compares the two saved projects path by path. A value changed here has to be changed there
    // too. No OK is clicked on this page or on the climate one.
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
        // Checks that the municipality is still in place after its field has been left; the lists
        // are worked through from region to province to municipality.
        QCOMPARE(c->cboComune->currentText(), QStringLiteral("Milano"));
        ScegliIndice(c->cmbCategoriaTerreno, 0);
        // The wind typed by hand: Milan's mean daily speed.
        ScegliIndice(c->cboWindSpeed, 0);
        DigitaNumero(c->txtVelocitaVento, QStringLiteral("1.7"));
        // Gives the first entry to the lists still without a choice. Lists already set, disabled,
        // hidden or empty are left alone. The state is tested as each list is reached, so one that
        // an earlier pick enables is still served if it comes later in the sequence.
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
        // Set up before the click on the rename button, because that click is what opens the box.
        AlProssimoDialogo<frmInputBox>([](frmInputBox* box) {
            // Selecting the whole text makes the typed name replace the proposed one instead of
            // being added to it.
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
        // The origin picked just above decides whether the area can be typed; when the field is
        // closed, the page's own value stands. The useful area below is treated alike.
        if (z->txtSuperficie->isEnabled())
            DigitaNumero(z->txtSuperficie, QStringLiteral("250"));
        ScegliIndice(z->cboOrigineSuperficieUtile, 0);
        if (z->txtSuperficieUtile->isEnabled())
            DigitaNumero(z->txtSuperficieUtile, QStringLiteral("120"));
        if (z->cboRipartizione->isEnabled())
            Scegli(z->cboRipartizione, QStringLiteral("Tabelle millesimali"));
        // Covers both cases: the list was open and the entry was picked, or it was closed and must
        // already show this entry.
        QCOMPARE(z->cboRipartizione->currentText(), QStringLiteral("Tabelle millesimali"));
        DigitaNumero(z->txtMillesimi, QStringLiteral("1000"));
        for (ComboScelta* l : z->findChildren<ComboScelta*>())
            if (l->isEnabled() && l->isVisible() && l->currentIndex() < 0 && l->count() > 0)
                ScegliIndice(l, 0);
        Schermata(&F(), QStringLiteral("03_zona1_generale"));
        Ok(z);
        // A click returns no outcome, so the page is applied once more by a direct call whose
        // result can be tested.
        QVERIFY2(z->Apply(), qPrintable(Messaggi()));
    }

    // Leaves the cellar as the current zone, which cantina() relies on, and as a zone without
    // heating, which ambienteNonClimatizzato() later picks as the space below the flats.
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


    // Does not pick a zone: it works in the cellar that zona2() left current.
    void cantina()
    {
        // The cellar's walls towards the ground outside, typed.
        Comando(156);
        auto* o = Pagina<frmInvolucroOpaco>("frmInvolucroOpaco");
        QVERIFY(o);
        Scegli(o->cmbOrigineTrasmittanza, QStringLiteral("Inserimento manuale"));
        Digita(o->txtDescrizione, QStringLiteral("Muro cantina"));
        Scegli(o->cmbEsposizione, QStringLiteral("Nord"));
        DigitaNumero(o->txtSuperficie, QStringLiteral("30"));
        DigitaNumero(o->txtTrasmittanza, QStringLiteral("1.2"));
        DigitaNumero(o->txtFattoreAssorbimentoSolare, QStringLiteral("0.6"));
        // Lists belong to a zone: the cellar has one wall here, and opachi() starts again from 1
        // for the flats.
        Salva(o, o->rptInvolucroOpaco, 1);
        Schermata(&F(), QStringLiteral("05_zona2_opachi"));
        // Its air change, typed.
        Comando(153);
        auto* v = Pagina<frmVentilazione>("frmVentilazione");
        QVERIFY(v);
        Digita(v->txtDescrizione, QStringLiteral("Cantina"));
        ScegliIndice(v->cmbDestinazioneUso, 0);
        ScegliIndice(v->cmbTipoVentilazione, 0);
        DigitaNumero(v->txtVolume, QStringLiteral("150"));
        // With this origin the air change is typed in the next line; the flats use index 0 and
        // type no rate.
        ScegliIndice(v->cmbOrigineDatoQve, 1);
        DigitaNumero(v->txtTassoRicambio, QStringLiteral("0.5"));
        Salva(v, v->rptZonaVentilazione, 1);
        Schermata(&F(), QStringLiteral("06_zona2_ventilazione"));
    }

    void ventilazioneEApporti()
    {
        // Back from the cellar to the flats. The zone pages of the following slots, up to the hot
        // water demand, count on this zone staying current.
        VaiAZona(kZona1);
        Comando(153);
        auto* v = Pagina<frmVentilazione>("frmVentilazione");
        QVERIFY(v);
        Digita(v->txtDescrizione, QStringLiteral("Alloggi"));
        ScegliIndice(v->cmbDestinazioneUso, 0);
        ScegliIndice(v->cmbTipoVentilazione, 0);
        DigitaNumero(v->txtVolume, QStringLiteral("300"));
        ScegliIndice(v->cmbOrigineDatoQve, 0);
        Salva(v, v->rptZonaVentilazione, 1);
        Schermata(&F(), QStringLiteral("07_zona1_ventilazione"));

        Comando(154);
        auto* a = Pagina<frmApportiTermici>("frmApportiTermici");
        QVERIFY(a);
        Digita(a->txtDescrizione, QStringLiteral("Alloggi"));
        ScegliIndice(a->cmbOrigineDati, 0);
        ScegliIndice(a->cmbDestinazioneUso, 0);
        DigitaNumero(a->txtArea, QStringLiteral("120"));
        Salva(a, a->rptApportiTermici, 1);
        Schermata(&F(), QStringLiteral("08_zona1_apporti"));
    }

    void opachi()
    {
        Comando(156);
        auto* o = Pagina<frmInvolucroOpaco>("frmInvolucroOpaco");
        QVERIFY(o);
        // A south wall from Appendix A: solid bricks, 0.30 m.
        ScegliIndice(o->cmbOrigineTrasmittanza, 0);
        Digita(o->txtDescrizione, QStringLiteral("Parete sud"));
        Scegli(o->cmbEsposizione, QStringLiteral("Sud"));
        DigitaNumero(o->txtSuperficie, QStringLiteral("40"));
        ScegliIndice(o->cmbProspetto, 0);
        ScegliIndice(o->cmbTipoChiusuraVerticale, 1);
        ScegliValore(o->cmbSpessore, QStringLiteral("0.30"));
        DigitaNumero(o->txtFattoreAssorbimentoSolare, QStringLiteral("0.6"));
        Salva(o, o->rptInvolucroOpaco, 1);
        // The transmittance was never typed: it must come out of the table from the wall type and
        // the 0.30 thickness. The f suffix matters, since QCOMPARE wants both sides of the same
        // type and 1.77 as a double would not compile against a float.
        QCOMPARE(F().ProgettoAperto().Zona.InvolucroOpaco.Elementi.at(0).Trasmittanza_Termica, 1.77f);
        // The north wall and the roof from the project's components.
        Nuovo(o->btnGrid);
        // A new element is expected to start on the component origin by itself. The code is typed
        // straight after, with no pick of the origin, so a different default must stop the slot
        // here.
        QCOMPARE(o->cmbOrigineTrasmittanza->currentIndex(), 2);
        Digita(o->txtCodiceStruttura, QStringLiteral("muro1"));
        // The description was not typed: its presence shows that the code was found among the
        // components loaded in initTestCase().
        QCOMPARE(o->txtDescrizione->text(), QStringLiteral("Muro a cassa vuota isolato"));
        Scegli(o->cmbEsposizione, QStringLiteral("Nord"));
        DigitaNumero(o->txtSuperficie, QStringLiteral("35"));
        Salva(o, o->rptInvolucroOpaco, 2);
        Nuovo(o->btnGrid);
        Digita(o->txtCodiceStruttura, QStringLiteral("COP1"));
        // A horizontal component: the page sets the roof's exposure itself.
        QVERIFY(!o->cmbEsposizione->isEnabled());
        QCOMPARE(o->cmbEsposizione->currentIndex(), 0);
        DigitaNumero(o->txtSuperficie, QStringLiteral("60"));
        Salva(o, o->rptInvolucroOpaco, 3);
        Schermata(&F(), QStringLiteral("09_zona1_opachi"));
    }

    void finestre()
    {
        Comando(157);
        auto* t = Pagina<frmInvolucroTrasparente>("frmInvolucroTrasparente");
        QVERIFY(t);
        // Two windows by the F.1/F.2 tables, with roller shutters and curtains.
        ScegliIndice(t->cmbOrigineTrasmittanza, 0);
        Digita(t->txtDescrizione, QStringLiteral("Finestre soggiorno"));
        DigitaNumero(t->txtNumeroSerramenti, QStringLiteral("2"));
        DigitaNumero(t->txtSuperficieSerramento, QStringLiteral("1.5"));
        Scegli(t->cmbEsposizione, QStringLiteral("Sud"));
        ScegliIndice(t->cmbProspettoF1F2, 0);
        ScegliIndice(t->cmbTipoVetrata, 1);
        ScegliValore(t->cmbUg, QStringLiteral("1.4"));
        ScegliValore(t->cmbUf, QStringLiteral("1.6"));
        DigitaNumero(t->txtSuperficieVetro, QStringLiteral("1.2"));
        // The frame is ticked before the lists that belong to it are chosen; the curtains frame
        // below follows the same order.
        SpuntaRiquadro(t->frameChiusureOscuranti, true);
        ScegliIndice(t->cmbOrigineDR, 0);
        ScegliIndice(t->cmbTipoChiusura, 3);
        ScegliIndice(t->cmbPermeabilita, 1);
        ScegliIndice(t->cmbOrigineGgln, 0);
        ScegliIndice(t->cmbTipoVetro, 1);
        SpuntaRiquadro(t->frameSchermaturePermanenti, true);
        ScegliIndice(t->cmbOrigineRiduzioneSchermatPerm, 0);
        ScegliIndice(t->cmbTipoTenda, 2);
        ScegliIndice(t->cmbTrasmissione, 1);
        ScegliIndice(t->cmbPosizioneTenda, 1);
        Salva(t, t->rptInvolucroTr, 1);
        Schermata(&F(), QStringLiteral("10_zona1_finestre_f1f2"));
        // A window from the project's component.
        Nuovo(t->btnGrid);
        // As for the walls, the new window must already stand on the component origin; after the
        // code only its exposure is given, and no area is typed.
        QCOMPARE(t->cmbOrigineTrasmittanza->currentIndex(), 2);
        Digita(t->txtCodiceStruttura, QStringLiteral("fin1"));
        Scegli(t->cmbEsposizione, QStringLiteral("Est"));
        Salva(t, t->rptInvolucroTr, 2);
        Schermata(&F(), QStringLiteral("11_zona1_finestre"));
    }

    void capacita()
    {
        Comando(163);
        auto* c = Pagina<frmCapacitaTermica>("frmCapacitaTermica");
        QVERIFY(c);
        // The capacity itself is not typed: this origin takes it from the choices below on
        // plaster, insulation, outer walls, floors and storeys.
        ScegliIndice(c->cmbOrigineCapacita, 0);
        ScegliIndice(c->cmbIntonaci, 0);
        ScegliIndice(c->cmbIsolamento, 1);
        ScegliIndice(c->cmbParetiEsterne, 1);
        ScegliIndice(c->cmbPavimenti, 0);
        ScegliIndice(c->cmbNumeroPiani, 0);
        Digita(c->txtDescrizione, QStringLiteral("Alloggi"));
        DigitaNumero(c->txtSuperficie, QStringLiteral("120"));
        Salva(c, c->rptCapacitaTermica, 1);
        Schermata(&F(), QStringLiteral("12_zona1_capacita"));
    }

    void ambienteNonClimatizzato()
    {
        Comando(160);
        auto* u = Pagina<frmAmbientiNonClimatizzati>("frmAmbientiNonClimatizzati");
        QVERIFY(u);
        Digita(u->txtDescrizione, QStringLiteral("Cantina sottostante"));
        // The floor over the cellar, in the dividing-element grid.
        QVERIFY(u->gridDivisori1->ConfermaModifica(1, 1, QStringLiteral("Solaio su cantina")));
        // The cells are filled through the grid's own confirm call, which tells whether the value
        // was accepted, and not through the keyboard. Numbers go through Numero() first, while the
        // description in column 1 is passed as it is.
        QVERIFY(u->gridDivisori1->ConfermaModifica(1, 2, Numero(QStringLiteral("60"))));
        QVERIFY(u->gridDivisori1->ConfermaModifica(1, 3, Numero(QStringLiteral("0.8"))));
        // The origin comes before the zone, because index 3 is the choice that ties this space to
        // another zone of the project. That zone must already exist, so zona2() has to run
        // earlier.
        ScegliIndice(u->cmbOrigineBtrx, 3);
        Scegli(u->cmbZonaNonClimatizzata, kZona2);
        Salva(u, u->rptAmbienteNonClimatizzato, 1);
        Schermata(&F(), QStringLiteral("13_zona1_ambienti"));
    }

    void pavimenti()
    {
        Comando(162);
        auto* p = Pagina<frmPavimenti>("frmPavimenti");
        QVERIFY(p);
        // Picked only if the page does not already stand on this origin. The code typed next is
        // all that is entered for the floor.
        if (p->cmbOrigineTrasmittanza->currentIndex() != 3)
            ScegliIndice(p->cmbOrigineTrasmittanza, 3);
        Digita(p->txtCodiceStruttura, QStringLiteral("pav1"));
        Salva(p, p->rptPavimenti, 1);
        Schermata(&F(), QStringLiteral("14_zona1_pavimenti"));
    }

    void pontiTermici()
    {
        Comando(159);
        auto* p = Pagina<frmPontiTermici>("frmPontiTermici");
        QVERIFY(p);
        // Fills in a catalogue bridge but does not save it: each call is followed by Salva() with
        // the new row count. The second use needs Nuovo() first, while the first one works on the
        // element that Pagina() opened.
        const auto catalogo = [&](const QString& descrizione, const char* lunghezza, int famiglia, int caso,
                                  int dimensioni, bool condiviso) {
            ScegliIndice(p->cboOrigineDatiStruttura, 1);
            Digita(p->txtDescrizione, descrizione);
            DigitaNumero(p->txtLunghezza, QString::fromLatin1(lunghezza));
            ScegliIndice(p->cboOrigineDati, 0);
            ScegliIndice(p->cboTipoPonteTermico, famiglia);
            Fuoco(p->Scroll);
            const bool orizzontale = p->Scroll->orientation() == Qt::Horizontal;
            // The case is reached with the arrow keys, as a user would: with a step of 1, going
            // from 0 to case 2 takes two forward keys. The limit of 50 keys ends the loop when the
            // case lies outside the bar's range, and the check below then fails instead of the run
            // hanging.
            for (int passi = 0; p->Scroll->value() != caso && passi < 50; ++passi)
                QTest::keyClick(p->Scroll, p->Scroll->value() < caso ? (orizzontale ? Qt::Key_Right : Qt::Key_Down)
                                                                     : (orizzontale ? Qt::Key_Left : Qt::Key_Up));
            QCOMPARE(p->Scroll->value(), caso);
            ScegliIndice(p->cboDimensioni, dimensioni);
            Spunta(p->chkPtCondiviso, condiviso);
        };
        // From the catalogue: the window reveals on external dimensions.
        catalogo(QStringLiteral("Spalle finestre soggiorno"), "6.4", 6, 2, 2, false);
        Salva(p, p->rptPontiTermici, 1);
        // A balcony shared with the flat next door.
        Nuovo(p->btnGrid);
        catalogo(QStringLiteral("Balcone condiviso"), "4", 1, 1, 0, true);
        Salva(p, p->rptPontiTermici, 2);
        // The project's bridge component.
        Nuovo(p->btnGrid);
        if (p->cboOrigineDatiStruttura->currentIndex() != 0)
            ScegliIndice(p->cboOrigineDatiStruttura, 0);
        Digita(p->txtCodiceStruttura, QStringLiteral("ptp1"));
        QCOMPARE(p->txtDescrizione->text(), QStringLiteral("Pilastro d'angolo"));
        DigitaNumero(p->txtLunghezza, QStringLiteral("10"));
        Salva(p, p->rptPontiTermici, 3);
        Schermata(&F(), QStringLiteral("15_zona1_ponti"));
    }


    void emissione()
    {
        Comando(155);
        auto* e = Pagina<frmEmissioneRegolazione>("frmEmissioneRegolazione");
        QVERIFY(e);
        Digita(e->txtDescrizioneZ, QStringLiteral("Radiatori alloggi"));
        // The same gross volume that zona1() typed for the flats; keep the two in step.
        DigitaNumero(e->txtVolumeLordo, QStringLiteral("420"));
        DigitaNumero(e->txtAltezzaLocale, QStringLiteral("2.7"));
        DigitaNumero(e->txtPotenzaTotaleTerminali, QStringLiteral("12"));
        ScegliIndice(e->cboOrigineDatiCaricoTermico, 0);
        ScegliIndice(e->cboTipoTerminali, 1);
        ScegliIndice(e->cboTipoRegolazione, 2);
        ScegliIndice(e->cboCaratteristicheReg, 1);
        Salva(e, e->rptZEmissReg, 1);
        Schermata(&F(), QStringLiteral("16_zona1_emissione"));
    }

    void fabbisognoAcs()
    {
        Comando(164);
        auto* q = Pagina<frmACSQhw>("frmACSQhw");
        QVERIFY(q);
        Digita(q->txtDescrizioneZVw, QStringLiteral("Appartamenti"));
        ScegliIndice(q->cboACSCalcoloPer, 0);
        DigitaNumero(q->TxtACSSu, QStringLiteral("120"));
        DigitaNumero(q->txtNumUnita, QStringLiteral("2"));
        Salva(q, q->rptZVolumeW, 1);
        Schermata(&F(), QStringLiteral("17_zona1_fabbisogno_acs"));
    }

    void distribuzione()
    {
        Comando(201);
        auto* d = Pagina<frmDistrRiscaldamento>("frmDistrRiscaldamento");
        QVERIFY(d);
        Digita(d->txtDescrizioneZonaDist, QStringLiteral("Rete alloggi"));
        ScegliIndice(d->cboInvEst, 1);
        // The entry is taken from the program's own constant, so the test follows a change of its
        // wording. The efficiency typed next belongs to this manual method.
        Scegli(d->cboMetodoCalcolo, QString::fromLatin1(MetodoDistribuzioneManuale));
        DigitaNumero(d->TxtEtaD, QStringLiteral("0.9"));
        Spunta(d->chkPompe, false);
        Salva(d, d->rptZDistribuzione, 1);
        Schermata(&F(), QStringLiteral("18_distribuzione"));

        Comando(250);
        auto* a = Pagina<frmACSDistribuzione>("frmACSDistribuzione");
        QVERIFY(a);
        Digita(a->txtACSDescrizioneD, QStringLiteral("Rete ACS"));
        Spunta(a->chkRicircolo, false);
        ScegliIndice(a->cboTipologiaSistema, 1);
        Salva(a, a->rptZDistribuzione, 1);
        Schermata(&F(), QStringLiteral("19_distribuzione_acs"));
    }

    void generatore() { CompilaGeneratore(); }

    void calcolo()
    {
        // Emptied so that a failed calculation shows only its own messages below.
        F().MSG().ClearReportlist();
        PremiF9();
        Attendi(100);
        inserito_ = LeggiRisultati(C().DocRisultati);
        // Testo() returns an empty string when the results hold no EP block, so this is how a
        // calculation that produced nothing is noticed.
        QVERIFY2(!inserito_.EP.isEmpty(), qPrintable(Messaggi()));
        if (!qEnvironmentVariableIsEmpty("BRX_E2E_SCHERMATE"))
            C().DocRisultati.SaveXml(qEnvironmentVariable("BRX_E2E_SCHERMATE") + QStringLiteral("/risultati_inserito.xml"));
        // The zone heating report of the flats (zone list of the results tab
        // refreshed, the zone picked) and the primary-energy report.
        F().Ribbon().SelezionaScheda(3);
        // Has to come before the zone is picked, since it refreshes the list used in the next
        // line. The two reports are only opened and captured; their content is not compared.
        Comando(504);
        Scegli(F().Ribbon().Combo(522), kZona1);
        Comando(506);
        Schermata(&F(), QStringLiteral("21_report_riscaldamento"));
        Comando(512);
        Schermata(&F(), QStringLiteral("22_report_energia_primaria"));
    }

    void salvaChiudiRiapri()
    {
        // The path is not given here: the program asks for it and receives salvato_.
        Comando(50004);
        QVERIFY2(QFile::exists(salvato_), qPrintable(Messaggi()));
        Comando(50001);
        // The recent list of the File menu: its first entry is the saved project.
        QMenu* recenti = nullptr;
        // The menu is recognised by its content and not by its name: the one whose first action
        // carries the saved path as its data.
        for (QMenu* m : F().Ribbon().MenuFile()->findChildren<QMenu*>())
            if (!m->actions().isEmpty() && m->actions().first()->data().toString() == salvato_)
                recenti = m;
        QVERIFY2(recenti, "il progetto salvato non è fra i recenti");
        recenti->actions().first()->trigger();
        Attendi(100);
        // Compared as an ordered list, so the file must give back the zones in the order in which
        // they were entered.
        QCOMPARE(F().ProgettoAperto().ListaZone, (QStringList{kZona1, kZona2}));
        F().MSG().ClearReportlist();
        PremiF9();
        Attendi(100);
        // The project read back calculates to the same figures.
        const Risultati riletto = LeggiRisultati(C().DocRisultati);
        QVERIFY2(!riletto.EP.isEmpty(), qPrintable(Messaggi()));
        // The texts must be identical, digit for digit: the same data read back leaves no room for
        // rounding. The EP block is compared whole here, while progettoAMano() compares only its
        // indices at two decimals.
        QCOMPARE(riletto.Htradj, inserito_.Htradj);
        QCOMPARE(riletto.Qnd, inserito_.Qnd);
        QCOMPARE(riletto.EP, inserito_.EP);
    }

    // The same project written by hand: opened with the Open command,
    // calculated, saved; its figures and its input against the entered one's.
    void progettoAMano()
    {
        const QString copia = casa_.filePath(QStringLiteral("Documenti/due_zone.xml"));
        // QFile::copy() refuses to overwrite, so an earlier copy is removed first. Working on a
        // copy keeps the fixture itself out of reach of the program.
        QFile::remove(copia);
        QVERIFY(QFile::copy(QStringLiteral(BRX_TEST_FIXTURES "/due_zone.xml"), copia));
        // The copy takes over the permissions of its source, so a read-only source tree would give
        // a file that cannot be written.
        QFile(copia).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        apertura_ = copia;
        Comando(50002);
        QCOMPARE(F().ProgettoAperto().ListaZone, (QStringList{kZona1, kZona2}));
        F().MSG().ClearReportlist();
        PremiF9();
        Attendi(100);
        aMano_ = LeggiRisultati(C().DocRisultati);
        if (!qEnvironmentVariableIsEmpty("BRX_E2E_SCHERMATE"))
            C().DocRisultati.SaveXml(qEnvironmentVariable("BRX_E2E_SCHERMATE") + QStringLiteral("/risultati_a_mano.xml"));
        QVERIFY2(!aMano_.EP.isEmpty(), qPrintable(Messaggi()));
        const QString salvatoAMano = QFileInfo(salvato_).absolutePath() + QStringLiteral("/due_zone_a_mano.xml");
        const QString inserito = salvato_;
        // Swapped for this one save and put back right after it, before any check can leave the
        // slot: the next slot starts from the entered project.
        salvato_ = salvatoAMano;
        Comando(50004);
        salvato_ = inserito;
        QVERIFY(QFile::exists(salvatoAMano));
        Schermata(&F(), QStringLiteral("30_a_mano_calcolato"));

        // The input sections of the two saved files, element by element.
        const QStringList differenze = Differenze(Ingressi(inserito), Ingressi(salvatoAMano));
        // All differences and figures are printed before the first comparison, because a failed
        // check ends the slot and would hide the rest.
        for (const QString& d : differenze)
            qWarning("%s", qPrintable(d));
        // The figures: H_tr,adj and Qnd of each zone, EP as printed.
        for (const QString& zona : inserito_.Htradj.keys()) {
            qInfo("%s H_tr,adj inserito %s | a mano %s", qPrintable(zona), qPrintable(inserito_.Htradj.value(zona)),
                  qPrintable(aMano_.Htradj.value(zona)));
            qInfo("%s Qnd inserito %s | a mano %s", qPrintable(zona), qPrintable(inserito_.Qnd.value(zona)),
                  qPrintable(aMano_.Qnd.value(zona)));
        }
        for (auto it = inserito_.Indici.begin(); it != inserito_.Indici.end(); ++it)
            qInfo("%s inserito %s | a mano %s", qPrintable(it.key()), qPrintable(it.value()),
                  qPrintable(aMano_.Indici.value(it.key())));
        // The maps are equal only with the same zones and the same texts, so a zone present on one
        // side alone fails too.
        QCOMPARE(aMano_.Htradj, inserito_.Htradj);
        QCOMPARE(aMano_.Qnd, inserito_.Qnd);
        // Two empty maps would compare equal, so without this check a run that found no index at
        // all would pass.
        QVERIFY(!inserito_.Indici.isEmpty());
        // Compared as printed, so 45.678 and 45.681 both read "45.68" and count as equal.
        QCOMPARE(aMano_.Indici, inserito_.Indici);
        // Forms that state the same do not count: "1.200" equals "1.2", and a 0 or False written
        // in only one of the files is skipped. 1.2 against 1.21 does count, being far beyond the
        // relative tolerance of 1e-6.
        QVERIFY2(differenze.isEmpty(), qPrintable(QStringLiteral("%1 differenze fra i due progetti salvati").arg(differenze.size())));
    }

    // The entered project, calculated and saved, opened and saved twice with
    // no edit: every value stays, and its results stay those of its data.
    void apriSalvaSenzaModifiche()
    {
        QVERIFY(QFile::exists(salvato_));
        const QString cartella = QFileInfo(salvato_).absolutePath();
        const QString inserito = salvato_;
        // Moves along the chain: the entered project is saved as the first copy, and that copy as
        // the second. Each copy is compared with the file it came from, so a value that changes
        // only at the second passage is caught as well.
        QString precedente = inserito;
        for (const char* nome : {"/due_zone_riaperto_1.xml", "/due_zone_riaperto_2.xml"}) {
            apertura_ = precedente;
            Comando(50002);
            // Makes sure that the project now open is the requested one; otherwise the save below
            // would write the previous project and the comparison would prove nothing.
            QCOMPARE(F().ProgettoAperto().PercorsoProgetto, precedente);
            salvato_ = cartella + QString::fromLatin1(nome);
            Comando(50004);
            QVERIFY2(QFile::exists(salvato_), qPrintable(Messaggi()));
            const QStringList differenze = Differenze(Ingressi(precedente), Ingressi(salvato_));
            for (const QString& d : differenze)
                qWarning("%s", qPrintable(d));
            QVERIFY2(differenze.isEmpty(), qPrintable(QStringLiteral("%1 valori cambiati").arg(differenze.size())));
            const XmlNode doc = XmlNode::NuovoDocumento();
            QVERIFY(doc.LoadXmlFile(salvato_));
            // The mark is stored in the results section, which Ingressi() leaves out, so the
            // comparison above cannot see it and it is checked on its own.
            const QString marchio = mImprontaDati::Letta(doc.GetChildWithTag(QStringLiteral("Output_11300")));
            // Tested before the comparison, so that a missing mark is reported as such.
            QVERIFY(!marchio.isEmpty());
            QCOMPARE(marchio, mImprontaDati::Calcola(doc));
            precedente = salvato_;
        }
        // Puts back the path of the entered project, for whatever slot may be added after this
        // one.
        salvato_ = inserito;
    }
};

// The simplest plant with a page of its own: a wall boiler by the
// precalculated efficiencies, serving the DHW too.
void DueZone::CompilaGeneratore()
{
    Comando(204);
    auto* h = Pagina<frmGeneratore>("frmGeneratoreRiscaldamento");
    QVERIFY(h);
    ScegliIndice(h->cmbMetodoCalcolo, 0);
    // The page is taken by the same index 0 chosen in the method list above, and its class must be
    // the one of that method. To move to another method, change the index, the page number and the
    // type together.
    auto* g = qobject_cast<frmGeneratoreRendPrecalcolati*>(h->PaginaMetodo(0));
    QVERIFY(g);
    Digita(g->txtDescrizione, QStringLiteral("Caldaia murale"));
    ScegliIndice(g->cmbTipoGeneratore, 1);
    DigitaNumero(g->txtPotenzaNominale, QStringLiteral("24"));
    DigitaNumero(g->txtRendimento100, QStringLiteral("90.5"));
    DigitaNumero(g->txtRendimento30, QStringLiteral("92"));
    ScegliIndice(g->TDBtipoCombustibile, 0);
    DigitaNumero(g->txtPotAuxPn, QStringLiteral("50"));
    ScegliIndice(g->cmbRapportoPotenze, 1);
    Spunta(g->ckF3, true);
    // One boiler for both services: combined, no dedicated DHW generator.
    Spunta(h->ckCombinato, true);
    // The combined tick belongs to the outer page, and it must leave the separate hot water option
    // off.
    QVERIFY(!h->ckACS->isChecked());
    Schermata(&F(), QStringLiteral("20_generatore"));
    // The OK is that of the outer page, not of the method's page inside it. No row count is
    // checked here, so a refused generator shows up only when calcolo() runs.
    Ok(h);
}

// Creates the application object and runs the slots. The moc file is included below because the
// Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(DueZone)
#include "test_due_zone.moc"
