// A new user on a new project, in the program's window, with the keys and
// the mouse: the dividing-element grids and the month row filled cell after
// cell, every date box clicked in its middle and typed, a refused OK on the
// general page followed by Ctrl+S, a new thermal bridge after a saved one,
// a name typed in the model chooser, a distribution efficiency left
// untouched, an overhang set back to nothing, and a component's code and
// description typed one after the other.

#include "aiuti_pagine.h"
#include "aiuti_shell.h"

#include "app/procedura.h"
#include "document/pagine/impianto_distribuzione.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/distribuzione/frm_distr_riscaldamento.h"
#include "input/ui/griglia_ostruzioni.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/ponti_termici/frm_ponti_termici.h"
#include "reports/stampe_personalizzate.h"
#include "reports/ui/stampe/frm_modelli.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"
#include "input/ui/adiacenti/frm_edifici_adiacenti.h"
#include "input/ui/ambienti/frm_ambienti_non_climatizzati.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generale/frm_general.h"
#include "input/ui/griglia_divisori.h"
#include "input/ui/pagina_input.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/sezione_comprimibile.h"
#include "shell/ui/area_lavoro.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_msg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

QString S(const char* t)
{
    return QString::fromUtf8(t);
}

QString N(double v, const char* formato)
{
    return mGlobal::FormattaNumeroLocale(v, QAnyStringView(formato));
}

class GestiNuovoProgetto : public shell_test::AmbienteShell
{
protected:
    frmMain& Nuovo()
    {
        frmMain& f = Avvia();
        f.showNormal();
        f.resize(1400, 900);
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        QTest::qWait(20);
        return f;
    }

    QString Messaggi()
    {
        QStringList righe;
        for (int i = 0; i < F().MSG().NumeroRighe(); ++i)
            righe << F().MSG().TestoRiga(i);
        return righe.join(u'\n');
    }

    PaginaInput* PaginaInVista()
    {
        for (PaginaInput* p : F().findChildren<PaginaInput*>())
            if (p->isVisible())
                return p;
        return nullptr;
    }

    // "Aggiungi" of the page in view, clicked.
    void Aggiungi(PaginaInput& pagina)
    {
        PannelloAttivita* attivita = nullptr;
        for (PannelloAttivita* a : pagina.findChildren<PannelloAttivita*>())
            if (a->isVisible())
                attivita = a;
        ASSERT_NE(attivita, nullptr);
        QToolButton* aggiungi = attivita->Voce(PannelloAttivita::Aggiungi);
        QTest::mouseClick(aggiungi, Qt::LeftButton, Qt::NoModifier, aggiungi->rect().center());
        QTest::qWait(10);
    }
};

void InVista(PaginaInput& p, QWidget* w)
{
    for (QWidget* x = w; x; x = x->parentWidget())
        if (auto* s = qobject_cast<SezioneComprimibile*>(x))
            s->ImpostaCompressa(false);
    p.vp()->ensureWidgetVisible(w, 10, 10);
    QApplication::processEvents();
}

QPoint Centro(const QAbstractItemView* g, int r, int c)
{
    return g->visualRect(g->model()->index(r, c)).center();
}

QString TestoCella(const QAbstractItemView* g, int r, int c)
{
    return g->model()->index(r, c).data(Qt::DisplayRole).toString();
}

// The entry at that place, reached with the arrow keys from the top; the
// list is left with Tab.
void Scegli(QComboBox* lista, int indice)
{
    lista->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(lista, Qt::Key_Home);
    for (int passi = 0; passi < 100 && lista->currentIndex() < indice; ++passi)
        QTest::keyClick(lista, Qt::Key_Down);
    ASSERT_EQ(lista->currentIndex(), indice) << lista->objectName().toStdString();
    QTest::keyClick(lista, Qt::Key_Tab);
    QApplication::processEvents();
}

void Scegli(QComboBox* lista, const QString& voce)
{
    const int indice = lista->findText(voce);
    ASSERT_GE(indice, 0) << voce.toStdString();
    Scegli(lista, indice);
}

// A box given the focus as Tab does, typed, left with Tab.
void Scrivi(QLineEdit* casella, const QString& testo)
{
    casella->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(casella, testo);
    QTest::keyClick(casella, Qt::Key_Tab);
    QApplication::processEvents();
}

// Each key to whatever has the focus, then the key that closes the cell.
void Digita(const QString& testo, Qt::Key chiusura)
{
    for (const QChar ch : testo) {
        QWidget* fuoco = QApplication::focusWidget();
        ASSERT_NE(fuoco, nullptr);
        QTest::keyClicks(fuoco, QString(ch));
        QTest::qWait(2);
    }
    QWidget* fuoco = QApplication::focusWidget();
    ASSERT_NE(fuoco, nullptr);
    QTest::keyClick(fuoco, chiusura);
    QTest::qWait(5);
}

} // namespace

// Unheated spaces and adjacent buildings of the new project's zone: Aggiungi,
// the element's description typed, then in its dividing-element grid a double
// click on the first description and description, area, U each closed with
// Tab (or Enter), and on the adjacent buildings page the twelve months; each
// value stands in its own cell.
TEST_F(GestiNuovoProgetto, DivisoriEMesiDigitatiNellaFinestra)
{
    struct Caso
    {
        int comando;
        const char* griglia;
        bool mesi;
        int origine;   // the origin of the correction factor chosen first (-1 none)
    };
    const Caso casi[] = {
        {160, "gridDivisori1", false, -1}, {160, "gridDivisori2", false, 0}, {161, "gridDivisori", true, -1}};
    for (const Qt::Key chiusura : {Qt::Key_Tab, Qt::Key_Return}) {
        for (const Caso& k : casi) {
            SCOPED_TRACE(std::string(k.griglia) + (chiusura == Qt::Key_Tab ? ", Tab" : ", Invio"));
            frmMain& f = Nuovo();
            f.EseguiComando(k.comando);
            QTest::qWait(10);
            PaginaInput* p = PaginaInVista();
            ASSERT_NE(p, nullptr);
            ASSERT_NO_FATAL_FAILURE(Aggiungi(*p));
            QTest::keyClicks(QApplication::focusWidget(), S("Vano scala"));
            if (k.origine >= 0) {
                // The origin whose calculation uses the grid, chosen with the keys.
                auto* origine = p->findChild<QComboBox*>(S("cmbOrigineBtrx"));
                ASSERT_NE(origine, nullptr);
                origine->setFocus(Qt::TabFocusReason);
                QTest::keyClick(origine, Qt::Key_Home);
                for (int i = 0; i < 20 && origine->currentIndex() < k.origine; ++i)
                    QTest::keyClick(origine, Qt::Key_Down);
                ASSERT_EQ(origine->currentIndex(), k.origine);
                QTest::keyClick(origine, Qt::Key_Tab);
            }
            auto* g = p->findChild<GrigliaDivisori*>(S(k.griglia));
            ASSERT_NE(g, nullptr);
            InVista(*p, g);
            ASSERT_TRUE(g->isVisible() && g->isEnabled());

            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, Centro(g, 0, 1));
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, Centro(g, 0, 1));
            QTest::qWait(10);
            ASSERT_NE(QApplication::focusWidget(), g) << "no cell editor opened";
            Digita(S("Parete di confine"), chiusura);
            Digita(S("28"), chiusura);
            Digita(N(1.1, "0.0"), chiusura);
            EXPECT_EQ(TestoCella(g, 0, 1), S("Parete di confine"));
            EXPECT_EQ(TestoCella(g, 0, 2), N(28, "0.00"));
            EXPECT_EQ(TestoCella(g, 0, 3), N(1.1, "0.000"));
            EXPECT_EQ(g->currentIndex(), g->model()->index(1, 0));
            if (k.mesi) {
                auto* mesi = p->findChild<GrigliaTemperatureMensili*>();
                ASSERT_NE(mesi, nullptr);
                InVista(*p, mesi);
                QTest::mouseClick(mesi->viewport(), Qt::LeftButton, {}, Centro(mesi, 0, 0));
                QTest::qWait(5);
                for (int m = 1; m <= 12; ++m)
                    Digita(QString::number(m + 4), chiusura);
                for (int m = 1; m <= 12; ++m)
                    EXPECT_EQ(mesi->Testo(m), N(m + 4, "0.00")) << m;
            }
            ChiudiSenzaDomande();
        }
    }
}

// Every masked date box of the Elaborati pages, under each procedure that
// shows one: an empty box clicked in its middle, the date typed as digits,
// Tab: the whole date stands and no date is refused.
TEST_F(GestiNuovoProgetto, CaselleDataCliccateNelMezzo)
{
    int caselle = 0;
    for (const int procedura : {1, 2, 3, 4}) {
        SCOPED_TRACE(procedura);
        frmMain& f = Nuovo();
        auto* generale = qobject_cast<frmGeneral*>(f.Form(S("frmGeneral")));
        ASSERT_TRUE(generale);
        if (procedura != 1) {
            ASSERT_TRUE(generale->cboProcedura->SelezionaItemData(procedura));
            generale->ScriviStato();
            Risposte.push_back(ModuloC::IdOkCambioProcedura);
            ASSERT_TRUE(ModuloC::ApplicaSceltaProcedura(C(), generale->Scelta())) << Messaggi().toStdString();
            Risposte.clear();
        }
        f.Ribbon().SelezionaScheda(4);
        QTabWidget* elaborati = f.Area().Gruppo(4);
        ASSERT_TRUE(elaborati);
        for (int scheda = 0; scheda < elaborati->count(); ++scheda) {
            if (!elaborati->isTabVisible(scheda) || !elaborati->isTabEnabled(scheda))
                continue;
            SCOPED_TRACE(elaborati->tabText(scheda).toStdString());
            f.Area().SelezionaGruppo(4);
            elaborati->setCurrentIndex(scheda);
            QTest::qWait(10);
            PaginaInput* p = PaginaInVista();
            if (!p)
                continue;
            for (QLineEdit* d : p->findChildren<QLineEdit*>()) {
                const bool maschera = d->inputMask().contains(u'/');
                const bool data = maschera || d->objectName().contains(S("Data")) || d->objectName() == S("DTP");
                if (!data || !d->isEnabled() || d->isReadOnly())
                    continue;
                for (QWidget* x = d; x; x = x->parentWidget())
                    if (auto* s = qobject_cast<SezioneComprimibile*>(x))
                        s->ImpostaCompressa(false);
                QApplication::processEvents();
                if (!d->isVisible())
                    continue;
                SCOPED_TRACE(d->objectName().toStdString());
                ++caselle;
                InVista(*p, d);
                f.MSG().ClearReportlist();
                QTest::mouseClick(d, Qt::LeftButton, {}, d->rect().center());
                // A masked box puts the separators itself.
                for (const QChar ch : maschera ? S("10122026") : S("10/12/2026"))
                    QTest::keyClicks(QApplication::focusWidget(), QString(ch));
                EXPECT_EQ(d->text(), S("10/12/2026"));
                QTest::keyClick(d, Qt::Key_Tab);
                QApplication::processEvents();
                EXPECT_EQ(d->text(), S("10/12/2026"));
                EXPECT_FALSE(Messaggi().contains(S("data"), Qt::CaseInsensitive)) << Messaggi().toStdString();
            }
        }
        ChiudiSenzaDomande();
    }
    EXPECT_GE(caselle, 7) << "the date boxes of the Elaborati pages";
}

// File › Nuovo, the Lombardy procedure chosen with the mouse on the general
// page, OK with the volume empty: refused as a missing value; Ctrl+S then
// stops on the volume as the OK did, nothing saved; the volume typed, Ctrl+S
// saves, and the window shows what the file holds.
TEST_F(GestiNuovoProgetto, OkRifiutatoPoiCtrlS)
{
    frmMain& f = Nuovo();
    f.EseguiComando(101);
    auto* generale = qobject_cast<frmGeneral*>(f.Form(S("frmGeneral")));
    ASSERT_TRUE(generale);
    generale->txtDescrizioneProgetto->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(generale->txtDescrizioneProgetto, S("Bifamiliare Brescia"));
    const int indice = generale->cboProcedura->findData(2);
    ASSERT_GE(indice, 0);
    generale->cboProcedura->setFocus(Qt::TabFocusReason);
    QTest::keyClick(generale->cboProcedura, Qt::Key_Home);
    while (generale->cboProcedura->currentIndex() < indice)
        QTest::keyClick(generale->cboProcedura, Qt::Key_Down);
    f.MSG().ClearReportlist();
    QTest::mouseClick(generale->crnPulsanti()->btnSalva, Qt::LeftButton);
    QTest::qWait(10);
    EXPECT_TRUE(Messaggi().contains(S("Volume lordo riscaldato: dato obbligatorio"))) << Messaggi().toStdString();
    EXPECT_FALSE(Messaggi().contains(S("Volume lordo riscaldato: e' stato inserito"))) << Messaggi().toStdString();

    const QString percorso = Documenti() + S("/Bifamiliare_Brescia.xml");
    FileScelto = percorso;
    f.MSG().ClearReportlist();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&f), Qt::Key_S,
                    Qt::ControlModifier);
    QTest::qWait(10);
    EXPECT_FALSE(QFileInfo::exists(percorso)) << "a page its own OK refuses is not saved";
    EXPECT_TRUE(Messaggi().contains(S("Volume lordo riscaldato: dato obbligatorio"))) << Messaggi().toStdString();
    ASSERT_EQ(QApplication::focusWidget(), generale->txtVolumeLordo);
    QTest::keyClicks(generale->txtVolumeLordo, S("450"));
    QTest::keyClick(generale->txtVolumeLordo, Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(10);
    ASSERT_TRUE(QFileInfo::exists(percorso)) << Messaggi().toStdString();
    const XmlNode salvato = XmlNode::NuovoDocumento();
    ASSERT_TRUE(salvato.LoadXmlFile(percorso));
    const QString codice = salvato.GetChildWithTag(S("Edificio"))
                               .GetChildWithTag(S("Calcolo_Prestazione_Energetica"))
                               .GetChildContent(S("Codice"));
    EXPECT_EQ(C().CodiceProcedura, codice);
    QTabWidget* home = f.Area().Gruppo(0);
    EXPECT_EQ(codice, S("2"));
    EXPECT_TRUE(home->isTabVisible(3)) << "Subalterni";
}

// Ponti termici of the new project's zone: a catalogue bridge chosen with
// the keys and saved, then "Aggiungi": the new bridge's panel shows no case,
// family or dimensions of the bridge before, and the code has the focus.
TEST_F(GestiNuovoProgetto, NuovoPonteTermicoColPannelloVuoto)
{
    frmMain& f = Nuovo();
    f.EseguiComando(159);
    QTest::qWait(10);
    auto* p = qobject_cast<frmPontiTermici*>(PaginaInVista());
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(Aggiungi(*p));
    ASSERT_NO_FATAL_FAILURE(Scegli(p->cboOrigineDatiStruttura, 1));
    ASSERT_NO_FATAL_FAILURE(Scrivi(p->txtDescrizione, S("Balcone")));
    ASSERT_NO_FATAL_FAILURE(Scrivi(p->txtLunghezza, N(4, "0.00")));
    ASSERT_NO_FATAL_FAILURE(Scegli(p->cboOrigineDati, 0));
    ASSERT_NO_FATAL_FAILURE(Scegli(p->cboTipoPonteTermico, 6));
    InVista(*p, p->Scroll);
    p->Scroll->setFocus(Qt::TabFocusReason);
    // The cases of the family run from 1: the second one.
    QTest::keyClick(p->Scroll, Qt::Key_Home);
    QTest::keyClick(p->Scroll, Qt::Key_Down);
    ASSERT_EQ(p->Scroll->value(), 2);
    ASSERT_NO_FATAL_FAILURE(Scegli(p->cboDimensioni, 0));
    QTest::mouseClick(p->crnPulsanti()->btnSalva, Qt::LeftButton);
    QTest::qWait(10);
    ASSERT_EQ(p->lblCodice->text(), S("W2")) << Messaggi().toStdString();
    ASSERT_NO_FATAL_FAILURE(Aggiungi(*p));
    EXPECT_EQ(QApplication::focusWidget(), p->txtCodiceStruttura);
    EXPECT_EQ(p->cboTipoPonteTermico->currentIndex(), -1);
    EXPECT_EQ(p->cboDimensioni->currentIndex(), -1);
    for (QLabel* e : {p->lblCodice, p->lblInt, p->LblTotInt, p->lblEst})
        EXPECT_EQ(e->text(), S("---")) << e->objectName().toStdString();
}

// Stampe › "+" under the Emilia-Romagna procedure: a utility document clicked
// in the chooser, a click into its greyed name box and a name typed, OK: the
// utility document is made, never another model picked by the typed letters.
TEST_F(GestiNuovoProgetto, NomeDigitatoNelloSceglitoreNonCambiaModello)
{
    for (const QString& utilita : {brx::report::Stampe::UtilRisultati, brx::report::Stampe::UtilIndicatori}) {
        SCOPED_TRACE(utilita.toStdString());
        frmMain& f = Nuovo();
        auto* generale = qobject_cast<frmGeneral*>(f.Form(S("frmGeneral")));
        ASSERT_TRUE(generale);
        ASSERT_TRUE(generale->cboProcedura->SelezionaItemData(3));
        generale->ScriviStato();
        Risposte.push_back(ModuloC::IdOkCambioProcedura);
        ASSERT_TRUE(ModuloC::ApplicaSceltaProcedura(C(), generale->Scelta()));
        Risposte.clear();
        f.Ribbon().SelezionaScheda(5);
        QString scelto;
        bool guidato = false;
        QTimer::singleShot(0, [&] {
            auto* scelta = qobject_cast<brx::report::frmModelli*>(QApplication::activeModalWidget());
            if (!scelta) {
                if (QWidget* altro = QApplication::activeModalWidget())
                    altro->close();
                return;
            }
            QListWidget* lista = scelta->ListaBase();
            const QList<QListWidgetItem*> voci = lista->findItems(utilita, Qt::MatchExactly);
            if (voci.isEmpty()) {
                scelta->reject();
                return;
            }
            lista->scrollToItem(voci.front());
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(voci.front()).center());
            QTest::mouseClick(scelta->NomeModello(), Qt::LeftButton, {}, scelta->NomeModello()->rect().center());
            for (const QChar ch : S("Risultati_Palestra"))
                if (QWidget* fuoco = QApplication::focusWidget())
                    QTest::keyClicks(fuoco, QString(ch));
            scelto = lista->currentItem() ? lista->currentItem()->text() : QString();
            QTest::mouseClick(scelta->PulsanteOk(), Qt::LeftButton);
            guidato = scelta->result() == QDialog::Accepted;
            if (!guidato)
                scelta->reject();
        });
        f.EseguiComando(701);
        ASSERT_TRUE(guidato);
        EXPECT_EQ(scelto, utilita);
        auto* stampe = qobject_cast<brx::report::frmStampePersonalizzate*>(f.Form(S("frmStampePersonalizzate")));
        ASSERT_TRUE(stampe);
        QComboBox* selettore = f.Ribbon().Combo(700);
        QStringList documenti;
        for (int i = 0; i < selettore->count(); ++i)
            documenti << selettore->itemText(i);
        EXPECT_EQ(documenti, QStringList{stampe->GetNomeStampaCorrente()});
        EXPECT_FALSE(stampe->TC_Origine().Text().contains(S("ATTESTATO"), Qt::CaseInsensitive));
        EXPECT_EQ(stampe->GetNomeStampaCorrente(), utilita);
        ChiudiSenzaDomande();
    }
}

// Tubazioni of the new project: a distribution typed by hand for one season,
// OK; the other season's efficiency, never touched, stays empty after OK and
// once both seasons show.
TEST_F(GestiNuovoProgetto, RendimentoDiDistribuzioneNonToccatoRestaVuoto)
{
    struct Caso
    {
        const char* nome;
        int modalita;   // 1 heating only, 2 cooling only
        bool invernale;
    };
    for (const Caso& k : {Caso{"solo riscaldamento", 1, true}, Caso{"solo raffrescamento", 2, false}}) {
        SCOPED_TRACE(k.nome);
        frmMain& f = Nuovo();
        f.EseguiComando(201);
        QTest::qWait(10);
        auto* p = qobject_cast<frmDistrRiscaldamento*>(PaginaInVista());
        ASSERT_NE(p, nullptr);
        ASSERT_NO_FATAL_FAILURE(Aggiungi(*p));
        QTest::keyClicks(QApplication::focusWidget(), S("Tratto"));
        ASSERT_NO_FATAL_FAILURE(Scegli(p->cboInvEst, k.modalita));
        ASSERT_NO_FATAL_FAILURE(Scegli(p->cboMetodoCalcolo, S(MetodoDistribuzioneManuale)));
        CasellaNumerica* digitato = k.invernale ? p->TxtEtaD : p->txtEtadE;
        CasellaNumerica* intatto = k.invernale ? p->txtEtadE : p->TxtEtaD;
        InVista(*p, digitato);
        ASSERT_NO_FATAL_FAILURE(Scrivi(digitato, N(0.95, "0.00")));
        f.MSG().ClearReportlist();
        QTest::mouseClick(p->crnPulsanti()->btnSalva, Qt::LeftButton);
        QTest::qWait(10);
        EXPECT_EQ(intatto->text(), QString()) << "after OK " << Messaggi().toStdString();
        ASSERT_NO_FATAL_FAILURE(Scegli(p->cboInvEst, 0));
        EXPECT_EQ(intatto->text(), QString());
        EXPECT_EQ(digitato->text(), N(0.95, "0.00"));
        ChiudiSenzaDomande();
    }
}

// The overhang of a new element on the opaque and the window pages, typed in
// the obstruction grid: its angle follows depth and distance, and falls to 0
// when both are set back to 0.
TEST_F(GestiNuovoProgetto, AngoloDellAggettoSegueLeLunghezze)
{
    for (const int comando : {156, 157}) {
        SCOPED_TRACE(comando);
        frmMain& f = Nuovo();
        f.EseguiComando(comando);
        QTest::qWait(10);
        PaginaInput* p = PaginaInVista();
        ASSERT_NE(p, nullptr);
        ASSERT_NO_FATAL_FAILURE(Aggiungi(*p));
        auto* g = p->findChild<GrigliaOstruzioni*>(S("gridOstruzioni"));
        ASSERT_NE(g, nullptr);
        InVista(*p, g);
        const auto digita = [g](int colonna, const QString& testo) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, Centro(g, GrigliaOstruzioni::RigaValori, colonna));
            QTest::qWait(5);
            Digita(testo, Qt::Key_Tab);
        };
        digita(3, S("1"));
        digita(4, S("3"));
        EXPECT_EQ(g->Testo(5), N(71.57, "0.00"));
        digita(3, S("0"));
        digita(4, S("0"));
        EXPECT_EQ(g->Testo(3), N(0, "0.000"));
        EXPECT_EQ(g->Testo(5), N(0, "0.00"));
        ChiudiSenzaDomande();
    }
}

// Strutture progetto: Aggiungi, the code typed, Tab, the description typed
// with its spaces: it lands in the description, no button pressed.
TEST_F(GestiNuovoProgetto, CodiceTabDescrizioneNeiComponentiDiProgetto)
{
    frmMain& f = Nuovo();
    f.EseguiComando(104);
    QTest::qWait(10);
    auto* p = qobject_cast<frmStrutture*>(PaginaInVista());
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(Aggiungi(*p));
    ASSERT_EQ(QApplication::focusWidget(), p->txtCodice);
    for (const QChar ch : S("MURO1"))
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), p->txtDescrizione);
    for (const QChar ch : S(" Muro esterno in laterizio"))
        QTest::keyClicks(QApplication::focusWidget(), QString(ch));
    QTest::qWait(10);
    EXPECT_EQ(p->txtCodice->text(), S("MURO1"));
    EXPECT_EQ(p->txtDescrizione->text(), S(" Muro esterno in laterizio"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a window opened on the keys";
}

// A component whose position is external, typed by its code in the first
// row of every dividing-element grid that wants an internal one: refused with
// the reason; an internal one typed over it fills the row, and the words of
// the refusal go.
TEST_F(GestiNuovoProgetto, ComponenteEsternoRifiutatoConIlMotivo)
{
    struct Caso
    {
        int comando;
        const char* griglia;
    };
    for (const Caso& k : {Caso{160, "gridDivisori1"}, Caso{161, "gridDivisori"}}) {
        SCOPED_TRACE(k.griglia);
        frmMain& f = Nuovo();
        // The project's components: an external and an internal floor among them.
        C().DocStruttureProgetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(C().DocStruttureProgetto.LoadXmlFile(
            QStringLiteral(BRX_TEST_FIXTURES "/../../input/fixtures/strutture_divisori.xml")));
        f.EseguiComando(k.comando);
        QTest::qWait(10);
        PaginaInput* p = PaginaInVista();
        ASSERT_NE(p, nullptr);
        auto* g = p->findChild<GrigliaDivisori*>(S(k.griglia));
        ASSERT_NE(g, nullptr);
        shell_test::AggiungiSeVuoto(*p);
        InVista(*p, g);
        const auto codice = [g](const QString& testo) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, Centro(g, 0, GrigliaDivisori::ColonnaCodice));
            QTest::qWait(5);
            Digita(testo, Qt::Key_Tab);
        };
        f.MSG().ClearReportlist();
        codice(S("se2"));
        EXPECT_TRUE(Messaggi().contains(S("codice componente non valido! Un elemento divisorio richiede un componente "
                                          "con giacitura interna")))
            << Messaggi().toStdString();
        EXPECT_TRUE(Messaggi().contains(S("\"SE2\" ha giacitura"))) << Messaggi().toStdString();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, Centro(g, 0, GrigliaDivisori::ColonnaCodice));
        QTest::qWait(5);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        Digita(S("si5"), Qt::Key_Tab);
        EXPECT_EQ(g->Testo(1, GrigliaDivisori::ColonnaCodice), S("SI5"));
        EXPECT_EQ(g->Testo(1, GrigliaDivisori::ColonnaDescrizione), S("Solaio interno"));
        EXPECT_FALSE(Messaggi().contains(S("SE2"))) << Messaggi().toStdString();
        ChiudiSenzaDomande();
    }
}
