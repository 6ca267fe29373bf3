// A new user on a new project, in the program's window, with the keys and
// the mouse: the dividing-element grids and the month row filled cell after
// cell, every masked date box clicked in its middle and typed, and a refused
// OK on the general page followed by Ctrl+S.

#include "aiuti_pagine.h"
#include "aiuti_shell.h"

#include "app/procedura.h"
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
#include <QLineEdit>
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
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(&f), Qt::Key_S,
                    Qt::ControlModifier);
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
