// The window composition dialog through its controls: the counts and frame
// widths and their limits, the lock of proportions, transom and bottom panel,
// the arrows, the keys, OK and Annulla, the size kept between showings; the
// sash drawing; and a composition made from the window editor, stored with
// the component in the project file and shown again after reopening it.

#include "supporto_input.h"

#include "app/impostazioni_utente.h"
#include "app/numeri.h"
#include "document/file_progetto.h"
#include "document/progetto.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/strutture/editor_serramento.h"
#include "input/ui/strutture/frm_infissi.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/strutture/uc_anta.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <cmath>

using namespace input_test;

namespace {

// The areas and lengths of the dialog are shown with two decimals in the user's locale.
QString Due(double v) { return Locale(v, "0.00"); }

// The captions are written as UTF-8 literals in the tests, hence the conversion before the message
// is composed.
QString Messaggio(const char* didascalia, int codice)
{
    return VerificatoreCampi::TestoConDidascalia(QString::fromUtf8(didascalia), codice);
}

// Pixels of a frame band: 40 twips per cm at the screen's resolution.
int Pixel(double cm, const QWidget& w) { return static_cast<int>(std::lround(cm * 40.0 * w.logicalDpiX() / 1440.0)); }

// Holds one dialog at a time together with the context it works in. The context is declared before
// the dialog, so the dialog is destroyed first and does not outlive what it was built on.
class Composizione : public ::testing::Test
{
protected:
    // Opening again destroys the previous dialog. A reference taken before the call is then
    // invalid, which is why the tests that open twice go on through the pointer.
    void Apri(const DatiAutocomposizione& d = {})
    {
        dialogo = std::make_unique<frmInfissi>(*contesto, d);
        MostraAttiva(*dialogo);
    }
    // Gives an empty text when nothing has been reported, so a missing message fails a comparison
    // and does not read past an empty list.
    QString UltimoMessaggio() const
    {
        const auto& righe = contesto.messaggi.Righe();
        return righe.isEmpty() ? QString() : righe.last().testo;
    }
    int Messaggi() const { return contesto.messaggi.Righe().size(); }
    // Typed by the user, then left with Tab.
    void Digita(QLineEdit* campo, const QString& testo)
    {
        campo->setFocus(Qt::TabFocusReason);
        campo->selectAll();
        // Sending the keys of an empty text would send nothing and leave the old content, so the
        // selected text is removed with Delete.
        if (testo.isEmpty())
            QTest::keyClick(campo, Qt::Key_Delete);
        else
            QTest::keyClicks(campo, testo);
        // Tab makes the dialog check and take over the value; text that is set but not left can
        // still be waiting for that.
        QTest::keyClick(campo, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // The composition of the pictures: hole 1.20 × 1.50, two sashes, a
    // glazed transom 0.30 high and an opaque bottom panel 0.40 high.
    void DueAnteSopraESotto(frmInfissi& d)
    {
        d.txtL->setText(Locale(1.2, "0.00"));
        d.txtH->setText(Locale(1.5, "0.00"));
        d.txtNumAnte->setText(QStringLiteral("2"));
        // Setting the text does not create the sashes. The explicit check takes the count over,
        // and false means that it was accepted.
        EXPECT_FALSE(d.ValidateField(d.txtNumAnte));
        d.chkSopra->click();
        d.txtHUp->setText(Locale(0.3, "0.00"));
        d.chkSotto->click();
        d.TxtHDw->setText(Locale(0.4, "0.00"));
        d.ChkDw->click();
        // Computed last, when the hole, the sashes and both extra parts are in.
        d.CalcolaAree();
    }

    ContestoProva contesto;
    std::unique_ptr<frmInfissi> dialogo;
};

TEST_F(Composizione, ApertaSenzaComposizione)
{
    Apri();
    frmInfissi& d = *dialogo;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Composizione finestra"));
    EXPECT_GE(d.minimumWidth(), 800);
    EXPECT_GE(d.minimumHeight(), 600);
    EXPECT_EQ(d.txtNumAnte->text(), QStringLiteral("1"));
    EXPECT_EQ(d.txtNumSez->text(), QStringLiteral("1"));
    // The elements are kept by number. The first section of a sash carries the number of the sash,
    // so a new dialog has just element 1.
    ASSERT_EQ(d.c.keys(), QList<int>{1});
    for (QLineEdit* t : {d.txtTSx, d.txtTDx, d.txtTSu, d.txtTDown})
        EXPECT_EQ(t->text(), QStringLiteral("5"));
    EXPECT_EQ(d.c[1]->Banda(0), Pixel(5, *d.c[1]));
    // The first element is already the selected one: 1 stands for highlighted, 0 for not.
    EXPECT_EQ(ucAnta::Numero(d.c[1]->ColoreSelezione()), 1.0);
    EXPECT_FALSE(d.chkSopra->isChecked());
    EXPECT_TRUE(d.crnSopraLuce->isHidden());
    EXPECT_TRUE(d.c1->isHidden());
    EXPECT_TRUE(d.c2->isHidden());
    EXPECT_FALSE(d.chk->isChecked());
    EXPECT_FALSE(d.chkBlocca->isChecked());
    EXPECT_TRUE(d.imgVincolo->isHidden());
    EXPECT_EQ(d.lblAnta->text(), QStringLiteral("Caratteristiche anta n° 1"));
    // A 0 × 0 hole leaves no glass: the results are zero, without warning
    // until the user computes.
    EXPECT_EQ(d.txtAg->text(), Due(0));
    EXPECT_FALSE(d.AvvisoVisibile());
    d.PBCalc->click();
    EXPECT_TRUE(d.AvvisoVisibile());
    EXPECT_EQ(d.lblAttenzione->text(), QStringLiteral("I dati inseriti non sono corretti!"));
}

TEST_F(Composizione, NumeroDiAnteESezioni)
{
    Apri();
    frmInfissi& d = *dialogo;
    // A count that is too high is refused and the text is set to the limit, but the drawing keeps
    // its single sash. The 10 now shown is taken over when the field is left a second time.
    Digita(d.txtNumAnte, QStringLiteral("12"));
    EXPECT_EQ(UltimoMessaggio(), Messaggio("Numero ante", 2));
    EXPECT_EQ(d.txtNumAnte->text(), QStringLiteral("10"));
    EXPECT_NE(QApplication::focusWidget(), d.txtNumAnte);
    EXPECT_TRUE(VerificatoreCampi::NonValido(d.txtNumAnte));
    EXPECT_EQ(d.c.size(), 1);
    // Back in it and left again: the value it shows is taken.
    d.txtNumAnte->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.txtNumAnte, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.Modello().NumeroAnte(), 10);
    EXPECT_EQ(d.c.size(), 10);
    // The same happens at the lower end: 0 is refused, the text becomes 1, and the ten sashes
    // remain until the field is left again.
    Digita(d.txtNumAnte, QStringLiteral("0"));
    EXPECT_EQ(d.txtNumAnte->text(), QStringLiteral("1"));
    EXPECT_NE(QApplication::focusWidget(), d.txtNumAnte);
    d.txtNumAnte->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.txtNumAnte, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.c.keys(), QList<int>{1});

    const int prima = Messaggi();
    Digita(d.txtNumSez, QStringLiteral("4"));
    EXPECT_EQ(Messaggi(), prima + 1);
    EXPECT_EQ(UltimoMessaggio(), Messaggio("Numero sezioni", 2));
    // Unlike the number of sashes, a refused number of sections is left as typed and is not moved
    // to the limit.
    EXPECT_EQ(d.txtNumSez->text(), QStringLiteral("4"));
    EXPECT_NE(QApplication::focusWidget(), d.txtNumSez);
    EXPECT_TRUE(VerificatoreCampi::NonValido(d.txtNumSez));
    Digita(d.txtNumSez, QStringLiteral("3"));
    // Further sections are numbered from ten times the sash: 11 and 12 are the second and third
    // section of sash 1. Element 21, used further down, is the second section of sash 2.
    EXPECT_EQ(d.c.keys(), (QList<int>{1, 11, 12}));
    // New sections take the widths shown, glazed and unlocked.
    EXPECT_EQ(d.Modello().Elemento(12).Telaio, TelaioElemento{});
    EXPECT_FALSE(d.Modello().Elemento(12).Pannello);
    // Lowering the count removes the section added last, so 12 goes and 11 stays.
    Digita(d.txtNumSez, QStringLiteral("2"));
    EXPECT_EQ(d.c.keys(), (QList<int>{1, 11}));
}

TEST_F(Composizione, LarghezzeDelTelaio)
{
    Apri();
    frmInfissi& d = *dialogo;
    // A sash frame may be 150 cm; the transom's and the bottom panel's not.
    const int prima = Messaggi();
    Digita(d.txtTSx, QStringLiteral("150"));
    EXPECT_EQ(Messaggi(), prima);
    EXPECT_FLOAT_EQ(d.Modello().Elemento(1).Telaio.Sx, 150.0f);
    EXPECT_EQ(d.c[1]->Banda(0), Pixel(150, *d.c[1]));
    // A refused width stays in the field, marked, while the model keeps the last accepted one,
    // 150.
    Digita(d.txtTSx, QStringLiteral("201"));
    EXPECT_EQ(UltimoMessaggio(), Messaggio("Sx", 2));
    EXPECT_TRUE(VerificatoreCampi::NonValido(d.txtTSx));
    EXPECT_FLOAT_EQ(d.Modello().Elemento(1).Telaio.Sx, 150.0f);
    // Brings the sash back to 5, so that the parts switched on next do not start from a very wide
    // frame.
    Digita(d.txtTSx, QStringLiteral("5"));

    d.chkSopra->click();
    d.chkSotto->click();
    Digita(d.txtTUp, QStringLiteral("150"));
    EXPECT_EQ(UltimoMessaggio(), Messaggio("Telaio", 2));
    EXPECT_TRUE(VerificatoreCampi::NonValido(d.txtTUp));
    // A valid value follows the refused one directly: the mark does not block the field, and the
    // drawn bands follow the accepted width.
    Digita(d.txtTUp, QStringLiteral("8"));
    EXPECT_EQ(d.c1->Banda(1), Pixel(8, *d.c1));
    Digita(d.TxtTDw, QStringLiteral("150"));
    EXPECT_TRUE(VerificatoreCampi::NonValido(d.TxtTDw));
    Digita(d.TxtHDw, QStringLiteral("101"));
    EXPECT_TRUE(VerificatoreCampi::NonValido(d.TxtHDw));
}

TEST_F(Composizione, VincolaProporzioni)
{
    Apri();
    frmInfissi& d = *dialogo;
    // Makes one side differ from the other three, so the lock has something to level out.
    Digita(d.txtTSx, QStringLiteral("6"));
    // Locking copies the left width to the other sides: 6, 5, 5, 5 becomes 6 on the four sides.
    d.chkBlocca->click();
    EXPECT_TRUE(d.imgVincolo->isVisible());
    for (QLineEdit* t : {d.txtTSx, d.txtTDx, d.txtTSu, d.txtTDown})
        EXPECT_EQ(t->text(), QStringLiteral("6"));
    // While the lock is on, an edit of one side spreads to the rest, here starting from the bottom
    // one.
    Digita(d.txtTDown, QStringLiteral("7"));
    for (QLineEdit* t : {d.txtTSx, d.txtTDx, d.txtTSu, d.txtTDown})
        EXPECT_EQ(t->text(), QStringLiteral("7"));
    for (int lato = 0; lato < 4; ++lato)
        EXPECT_EQ(d.c[1]->Banda(lato), Pixel(7, *d.c[1])) << lato;
    EXPECT_TRUE(d.Modello().Elemento(1).Vincola);
    // An emptied width counts as 0. With the lock on, the four bands vanish and the glass covers
    // the whole element.
    Digita(d.txtTDown, QString());
    EXPECT_EQ(d.Modello().Elemento(1).Telaio, (TelaioElemento{0, 0, 0, 0}));
    EXPECT_EQ(d.c[1]->RettangoloVetro(), d.c[1]->rect());
    d.chkBlocca->click();
    EXPECT_TRUE(d.imgVincolo->isHidden());
    EXPECT_FALSE(d.Modello().Elemento(1).Vincola);
}

TEST_F(Composizione, SopraluceESottoluce)
{
    Apri();
    frmInfissi& d = *dialogo;
    // A width with a fraction, different from the default 5, so the transom can be seen to take
    // its first frame width from the selected sash.
    Digita(d.txtTSx, Locale(6.5, "0.0"));
    d.chkSopra->click();
    EXPECT_TRUE(d.c1->isVisible());
    EXPECT_TRUE(d.crnSopraLuce->isVisible());
    EXPECT_EQ(d.txtTUp->text(), Locale(6.5, "0.0"));
    EXPECT_EQ(d.c1->Banda(0), Pixel(6.5, *d.c1));
    d.txtHUp->setText(Locale(0.3, "0.00"));
    d.ChkUp->click();
    EXPECT_EQ(d.c1->ColoreInterno(), ucAnta::ColoreTelaioNormale);
    // Switching the transom off also clears its height, frame width and panel flag, so nothing old
    // returns when it is switched on again.
    d.chkSopra->click();
    EXPECT_TRUE(d.c1->isHidden());
    EXPECT_EQ(d.txtHUp->text(), QStringLiteral("0"));
    EXPECT_EQ(d.txtTUp->text(), QStringLiteral("0"));
    EXPECT_FALSE(d.ChkUp->isChecked());
    EXPECT_EQ(d.c1->ColoreInterno(), ucAnta::ColoreVetro);

    // The case of the pictures, worked by hand in the geometry tests.
    Digita(d.txtTSx, QStringLiteral("5"));
    DueAnteSopraESotto(d);
    // Worked out with 5 cm frames: the hole is 1.20 · 1.50 = 1.80. Glass is 1.10 · 0.20 = 0.22 in
    // the transom and 2 · 0.50 · 0.70 = 0.70 in the sashes, together 0.92. The panel is 1.10 ·
    // 0.30 = 0.33, which leaves 0.55 for the frame. The glass edges are 2.60 + 2 · 2.40 = 7.40.
    EXPECT_EQ(d.txtA->text(), Due(1.8));
    EXPECT_EQ(d.txtAg->text(), Due(0.92));
    EXPECT_EQ(d.txtAf->text(), Due(0.55));
    EXPECT_EQ(d.txtAp->text(), Due(0.33));
    EXPECT_EQ(d.txtLg->text(), Due(7.4));
    // Drawn to scale: the transom above the sashes, the bottom panel below.
    EXPECT_LT(d.c1->geometry().bottom(), d.c[1]->geometry().top() + 1);
    EXPECT_GT(d.c2->geometry().top(), d.c[1]->geometry().bottom() - 1);
    // Sashes stand side by side, so they share the upper edge and follow each other from left to
    // right.
    EXPECT_EQ(d.c[1]->geometry().top(), d.c[2]->geometry().top());
    EXPECT_LT(d.c[1]->geometry().right(), d.c[2]->geometry().left() + 1);
}

TEST_F(Composizione, FrecceSuEGiu)
{
    Apri();
    frmInfissi& d = *dialogo;
    // An arrow acts at once: the second sash exists without the field having been left.
    d.UpDown1->Su->click();
    EXPECT_EQ(d.txtNumAnte->text(), QStringLiteral("2"));
    EXPECT_EQ(d.c.size(), 2);
    // Pressed twice from 2: the first press gives 1 and the second changes nothing, since 1 is the
    // lowest count.
    d.UpDown1->Giu->click();
    d.UpDown1->Giu->click();
    EXPECT_EQ(d.c.size(), 1);
    EXPECT_EQ(d.txtNumAnte->text(), QStringLiteral("1"));
    d.UpDown2->Su->click();
    EXPECT_EQ(d.txtNumSez->text(), QStringLiteral("2"));
    d.UDSx->Su->click();
    EXPECT_EQ(d.txtTSx->text(), QStringLiteral("6"));
    EXPECT_FLOAT_EQ(d.Modello().Elemento(1).Telaio.Sx, 6.0f);
    // An empty field counts as 0 for the arrows, so one step up gives 1.
    d.txtTSu->clear();
    d.UDUp->Su->click();
    EXPECT_EQ(d.txtTSu->text(), QStringLiteral("1"));
    // Zero is the lower end of a frame width; the down arrow must not produce a negative one.
    d.txtTDown->setText(QStringLiteral("0"));
    d.UdDw->Giu->click();
    EXPECT_EQ(d.txtTDown->text(), QStringLiteral("0"));

    // At 100 the transom's up arrow leaves its bands; the bottom panel's
    // sets them again.
    d.chkSopra->click();
    d.chkSotto->click();
    // Set as text without leaving the field, so the bands still show the earlier width when the
    // arrow is pressed at the upper limit.
    d.txtTUp->setText(QStringLiteral("100"));
    d.UpDown4->Su->click();
    EXPECT_NE(d.c1->Banda(0), Pixel(100, *d.c1));
    d.TxtTDw->setText(QStringLiteral("100"));
    d.UpDown5->Su->click();
    EXPECT_EQ(d.c2->Banda(0), Pixel(100, *d.c2));
    EXPECT_EQ(d.TxtTDw->text(), QStringLiteral("100"));
    // One step down from the limit is an ordinary change again: the text becomes 99 and the bands
    // follow.
    d.UpDown4->Giu->click();
    EXPECT_EQ(d.txtTUp->text(), QStringLiteral("99"));
    EXPECT_EQ(d.c1->Banda(0), Pixel(99, *d.c1));
}

TEST_F(Composizione, ClicSugliElementi)
{
    DatiAutocomposizione dati;
    dati.NumeroAnte = 2;
    // One number for each sash: the first has one section, the second two. The lists below then
    // hold three entries, in the order of elements 1, 2 and 21, so the width 7 and the opaque
    // panel belong to element 21.
    dati.NumeroSezioni = QStringLiteral("1;2");
    dati.TelaioElementi = QStringLiteral("5-5-5-5;6-6-6-6;7-7-7-7");
    dati.PannelliElementi = QStringLiteral("0;0;1");
    dati.LarghezzaForo = 1.2f;
    dati.AltezzaForo = 1.5f;
    Apri(dati);
    frmInfissi& d = *dialogo;
    ucAnta* sezione = d.c.value(21);
    ASSERT_NE(sezione, nullptr);
    // The click is aimed at the centre of the glass because the frame around it does not react.
    QTest::mouseClick(sezione, Qt::LeftButton, {}, sezione->RettangoloVetro().center());
    EXPECT_EQ(d.ElementoSelezionato(), 21);
    // The caption shows the number of the sash, 2, although the selected element is its section
    // 21. The panel flag and the widths are those of the section.
    EXPECT_EQ(d.lblAnta->text(), QStringLiteral("Caratteristiche anta n° 2"));
    EXPECT_EQ(d.txtNumSez->text(), QStringLiteral("2"));
    EXPECT_TRUE(d.chk->isChecked());
    EXPECT_EQ(d.txtTSx->text(), QStringLiteral("7"));
    EXPECT_EQ(ucAnta::Numero(sezione->ColoreSelezione()), 1.0);
    EXPECT_EQ(ucAnta::Numero(d.c[1]->ColoreSelezione()), 0.0);
    // A click on the frame band selects nothing.
    QTest::mouseClick(d.c[1], Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(d.ElementoSelezionato(), 21);
    // The free surface: nothing highlighted, the sash group off until the
    // next click on an element.
    QTest::mouseClick(d.sfondoVetri, Qt::LeftButton, {}, QPoint(2, 2));
    // The selection and the group are separate: the group is off and nothing is highlighted, but
    // the sash frames stay in the model for the next click.
    EXPECT_FALSE(d.GBoxAnta->isEnabled());
    EXPECT_EQ(ucAnta::Numero(sezione->ColoreSelezione()), 0.0);
    QTest::mouseClick(d.c[1], Qt::LeftButton, {}, d.c[1]->RettangoloVetro().center());
    EXPECT_TRUE(d.GBoxAnta->isEnabled());
    EXPECT_EQ(d.ElementoSelezionato(), 1);
    // Removing the selected section hands the selection to its sash.
    QTest::mouseClick(sezione, Qt::LeftButton, {}, sezione->RettangoloVetro().center());
    // The selected section is the one that disappears. The selection has to move to an element
    // that still exists, its sash 2.
    d.UpDown2->Giu->click();
    EXPECT_EQ(d.ElementoSelezionato(), 2);
    EXPECT_FALSE(d.c.contains(21));
}

TEST_F(Composizione, OkAnnullaETasti)
{
    DatiAutocomposizione dati;
    dati.codice = QStringLiteral("F1");
    dati.LarghezzaForo = 1.0f;
    // More decimals than the dialog shows, to tell rounded figures from exact ones. With frames of
    // 0 the glass is 1.0 · 1.2345, shown as 1.23.
    dati.AltezzaForo = 1.2345f;
    dati.TelaioElementi = QStringLiteral("0-0-0-0");
    Apri(dati);
    frmInfissi& d = *dialogo;
    int modifiche = 0;
    // Counts the edits reported to the outside. The lambda refers to the local counter, so the
    // dialog must not report once this test has ended.
    d.SegnalaModifica = [&] { ++modifiche; };
    EXPECT_EQ(d.txtAg->text(), Due(1.23));
    // Enter moves on and confirms nothing; a key that only moves is no edit,
    // a character typed is.
    d.txtL->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.txtL, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d.txtH);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(modifiche, 0);
    QTest::keyClick(d.txtH, Qt::Key_End);
    EXPECT_EQ(modifiche, 0);
    QTest::keyClick(d.txtH, Qt::Key_0);
    EXPECT_GT(modifiche, 0);

    // Escape cancels: the record is the one given, whatever was changed.
    d.UpDown1->Su->click();
    // By now a digit was typed and a second sash added. The record must equal the one passed in,
    // which shows that the dialog works on its own copy until OK.
    QTest::keyClick(d.txtH, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.Ok);
    EXPECT_EQ(d.Dati(), dati);

    // OK hands back the areas as shown.
    Apri(dati);
    dialogo->vbtnOk->click();
    EXPECT_TRUE(dialogo->Ok);
    EXPECT_FLOAT_EQ(dialogo->Ag, 1.23f);
    EXPECT_FLOAT_EQ(dialogo->Af, 0.0f);
    // 2 · (1.0 + 1.2345) = 4.469, rounded to 4.47. From a height rounded to 1.23 it would be 4.46,
    // so the rounding is done on the result and not on the input.
    EXPECT_FLOAT_EQ(dialogo->Lg, 4.47f);
    EXPECT_EQ(dialogo->Dati().codice, QStringLiteral("F1"));
    EXPECT_EQ(dialogo->Dati().NumeroAnte, 1);
    EXPECT_EQ(dialogo->Dati().TelaioElementi, QStringLiteral("0-0-0-0"));
    // The section counts are written for ten sashes, the highest number allowed, even with one
    // sash in use. The frame widths are written for the existing elements alone.
    EXPECT_EQ(dialogo->Dati().NumeroSezioni, QStringLiteral("1;1;1;1;1;1;1;1;1;1"));
    EXPECT_FLOAT_EQ(dialogo->Dati().AreaForo, 1.23f);
}

TEST_F(Composizione, OkConDatiNonValidiRestaAperto)
{
    DatiAutocomposizione dati;
    dati.LarghezzaForo = 1.2f;
    dati.AltezzaForo = 1.5f;
    Apri(dati);
    frmInfissi& d = *dialogo;
    d.chkSopra->click();
    // A transom of 1.60 does not fit into a hole 1.50 high, so no geometry is possible.
    d.txtHUp->setText(Locale(1.6, "0.00"));
    d.vbtnOk->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.Ok);
    EXPECT_TRUE(d.AvvisoVisibile());
    // The area of the hole does not depend on the division and is still shown; the four figures
    // that do depend on it are set to zero.
    EXPECT_EQ(d.txtA->text(), Due(1.8));
    for (QLineEdit* t : {d.txtAg, d.txtAf, d.txtAp, d.txtLg})
        EXPECT_EQ(t->text(), Due(0));
    EXPECT_EQ(d.Dati(), dati);
    // Corrected, it goes through.
    d.txtHUp->setText(Locale(0.3, "0.00"));
    d.vbtnOk->click();
    EXPECT_TRUE(d.Ok);
    // The transom gives 1.10 · 0.20 = 0.22 and the single sash below it 1.10 · 1.10 = 1.21,
    // together 1.43.
    EXPECT_FLOAT_EQ(d.Ag, 1.43f);

    // A refused field keeps the dialog open with the field focused.
    Apri(dati);
    // The field is not left before OK, so the refusal has to come from the check that OK itself
    // makes. It returns the focus to the field, whereas leaving a refused field with Tab lets the
    // focus go on.
    dialogo->txtNumSez->setText(QStringLiteral("5"));
    dialogo->vbtnOk->click();
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_FALSE(dialogo->Ok);
    EXPECT_EQ(QApplication::focusWidget(), dialogo->txtNumSez);
}

TEST_F(Composizione, DimensioniTenuteTraLeAperture)
{
    ImpostazioniUtente& s = contesto.contesto->Impostazioni();
    Apri();
    const double dpiX = dialogo->screen()->logicalDotsPerInchX();
    const double dpiY = dialogo->screen()->logicalDotsPerInchY();
    // 1440 twips make an inch: at 96 dots per inch 12000 twips are 800 pixels and 9000 are 600.
    const auto px = [](double twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); };
    dialogo->close();
    // Closing stores four numbers separated by semicolons. A decimal comma must not appear in
    // them, since the text has to read the same under another locale.
    const QStringList scritto = s.value(QStringLiteral("DimFinestre")).toString().split(QLatin1Char(';'));
    ASSERT_EQ(scritto.size(), 4);
    for (const QString& n : scritto)
        EXPECT_FALSE(n.contains(QLatin1Char(','))) << n.toStdString();

    // The order is top, left, width, height: 100 is the vertical position and 200 the horizontal
    // one.
    s.setValue(QStringLiteral("DimFinestre"), QStringLiteral("100;200;12000;9000"));
    Apri();
    const QSize dimensione(px(12000, dpiX), px(9000, dpiY));
    EXPECT_EQ(dialogo->size(), dimensione);
    // Where the screen is too small for it, it is moved back onto it.
    const QRect disponibile = dialogo->screen()->availableGeometry();
    // The right edge of a QRect is its last pixel, so 1 is added before the width is subtracted to
    // get the largest left position that still fits. The same holds for the height.
    EXPECT_EQ(dialogo->pos(), QPoint(std::min(px(200, dpiX), disponibile.right() + 1 - dimensione.width()),
                                     std::min(px(100, dpiY), disponibile.bottom() + 1 - dimensione.height())));

    // Saved on a wider monitor: brought back onto the screen in use.
    s.setValue(QStringLiteral("DimFinestre"), QStringLiteral("90000;150000;12000;9000"));
    // At 96 dots per inch the stored position would be 10000 pixels across and 6000 down, far
    // outside a usual screen.
    Apri();
    const QRect schermo = dialogo->screen()->availableGeometry();
    EXPECT_TRUE(schermo.contains(QRect(dialogo->pos(), dialogo->size()))) << dialogo->pos().x();

    // Closed maximised: "" and the designed size next time.
    dialogo->showMaximized();
    dialogo->close();
    EXPECT_EQ(s.value(QStringLiteral("DimFinestre")).toString(), QString());
    // Three numbers instead of four cannot be a stored size, so the dialog falls back to its
    // designed 800 × 600.
    s.setValue(QStringLiteral("DimFinestre"), QStringLiteral("1;2;3"));
    Apri();
    EXPECT_EQ(dialogo->size(), QSize(800, 600));
}

TEST(DisegnoAnta, BandeColoriEClic)
{
    // No context is created in this test, so the application object that widgets need is requested
    // directly.
    Applicazione();
    ucAnta a;
    a.resize(200, 300);
    EXPECT_EQ(ucAnta::Numero(a.TipoVetro()), 0.0);
    a.setDimensioneTelaioSx(5);
    // The bands are addressed by number: 0 is the left one and 2 the right one.
    EXPECT_EQ(a.Banda(0), Pixel(5, a));
    EXPECT_EQ(a.Banda(2), 0);
    // Zero on a side: the glass reaches the edge.
    EXPECT_EQ(a.RettangoloVetro().right(), a.rect().right());
    a.setDimensioneTelaio(8);
    for (int lato = 0; lato < 4; ++lato)
        EXPECT_EQ(a.Banda(lato), Pixel(8, a)) << lato;
    // The common width changes the four bands but not the value kept for a single side, which
    // still reads 5.
    EXPECT_EQ(a.DimensioneTelaioSx(), QVariant(5));
    // A field's text is read in the user's locale.
    a.setDimensioneTelaioDx(Locale(5.5, "0.0"));
    EXPECT_EQ(a.Banda(2), Pixel(5.5, a));
    // The value comes back just as it was given, here as text, although the band was computed from
    // the number in it.
    EXPECT_EQ(a.DimensioneTelaioDx(), QVariant(Locale(5.5, "0.0")));

    a.setTipoVetro(QStringLiteral("1"));
    EXPECT_EQ(a.ColoreInterno(), QColor(251, 249, 250));
    // Just the value 1 makes the inside opaque. Other numbers, and the text "0", give the colour
    // of glass.
    for (const QVariant& v : {QVariant(QStringLiteral("0")), QVariant(0), QVariant(2)}) {
        a.setTipoVetro(v);
        EXPECT_EQ(a.ColoreInterno(), QColor(179, 226, 255));
    }
    a.setColoreSelezione(1);
    EXPECT_EQ(a.ColoreTelaio(), QColor(255, 255, 214));
    a.setColoreSelezione(0);
    EXPECT_EQ(a.ColoreTelaio(), QColor(251, 249, 250));

    QSignalSpy clic(&a, &ucAnta::DblClick);
    // With a band of 8 cm, about 21 pixels at 96 dots per inch, x = 2 lies on the frame and x =
    // 100 in the glass. A single click in the glass is enough for the signal.
    QTest::mouseClick(&a, Qt::LeftButton, {}, QPoint(2, 150));
    EXPECT_EQ(clic.count(), 0);
    QTest::mouseClick(&a, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(clic.count(), 1);
    // Bands wider than the control leave no glass and no click.
    a.setDimensioneTelaio(500);
    EXPECT_TRUE(a.RettangoloVetro().isEmpty());
}

// The window editor: its button opens the dialog on the window's own
// composition; OK fills the four boxes and Uw, Annulla changes nothing; the
// composition goes into the component and the project file and comes back.
TEST(ComposizioneNelComponente, DallEditorAlFileDiProgettoEIndietro)
{
    ContestoProva ctx{true};
    Progetto progetto(*ctx);
    mFileOp::NuovoProgetto(progetto);
    frmStrutture f(*ctx, true);
    AggiungiSeVuoto(f);
    auto* e = qobject_cast<EditorSerramento*>(f.frmSerramenti1);
    ASSERT_NE(e, nullptr);
    f.cboComponente->setCurrentIndex(TipoStruttura::Trasparente);
    f.cboTipoSerramento->setCurrentIndex(0);
    f.txtCodice->setText(QStringLiteral("F01"));
    // The code is set both in the field and in the component, since the component is what gets
    // stored further down.
    f.Componente().Codice = QStringLiteral("F01");
    f.txtRsi->setText(Locale(0.13, "0.00"));
    f.txtRse->setText(Locale(0.04, "0.00"));
    f.Componente().Rsi = f.txtRsi->text();
    f.Componente().Rse = f.txtRse->text();
    e->cboNumLastre->setCurrentIndex(1);
    e->cboOrigineDatiTelaio->setCurrentIndex(1);
    // The U values typed here, 1.4, 1.1, 0.5 and 0.06, enter the check of Uw: (1.012 + 0.77 +
    // 0.165 + 0.444) / 1.8 = 1.328.
    e->txtKTelaio->setText(Locale(1.4, "0.0"));
    e->cboOrigineDatiVetro->setCurrentIndex(1);
    e->txtKVetro->setText(Locale(1.1, "0.0"));
    e->cboOrigineDatiPannelli->setCurrentIndex(1);
    e->txtTrasmittanzaPannelli->setText(Locale(0.5, "0.0"));
    e->cboOrigineDatiDistanziatore->setCurrentIndex(1);
    e->txtTrasmittanzaDistanziatore->setText(Locale(0.06, "0.00"));
    // The button for the composition stays off until the origin of the dimensions is switched to
    // index 1.
    EXPECT_FALSE(e->PBAuto->isEnabled());
    e->cboorigineDatiDimensioni->setCurrentIndex(1);
    ASSERT_TRUE(e->PBAuto->isEnabled());

    // Composed and confirmed.
    bool aperto = false;
    // Queued before the button is pressed, because the press does not return while the modal
    // dialog is open. The timer fires in the dialog's own event loop and fills it from there.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmInfissi*>(QApplication::activeModalWidget());
        if (!d)
            return;
        aperto = true;
        d->txtL->setText(Locale(1.2, "0.00"));
        d->txtH->setText(Locale(1.5, "0.00"));
        d->txtNumAnte->setText(QStringLiteral("2"));
        // The text alone does not take the new count over; this call creates the second sash
        // before the parts are added.
        d->ValidateField(d->txtNumAnte);
        d->chkSopra->click();
        d->txtHUp->setText(Locale(0.3, "0.00"));
        d->chkSotto->click();
        d->TxtHDw->setText(Locale(0.4, "0.00"));
        d->ChkDw->click();
        d->vbtnOk->click();
    });
    e->PBAuto->click();
    // Without this flag a dialog that did not appear would leave the steps in the timer unexecuted
    // and unnoticed.
    ASSERT_TRUE(aperto);
    EXPECT_EQ(e->txtAg->text(), mGlobal::TestoNumeroLocale(0.92f));
    EXPECT_EQ(e->txtAf->text(), mGlobal::TestoNumeroLocale(0.55f));
    EXPECT_EQ(e->txtAp->text(), mGlobal::TestoNumeroLocale(0.33f));
    EXPECT_EQ(e->txtLg->text(), mGlobal::TestoNumeroLocale(7.4f));
    // Uw from the composed areas: (0.92·1.1 + 0.55·1.4 + 0.33·0.5 + 7.4·0.06) / 1.8.
    EXPECT_NEAR(mGlobalFunctions::LeggiNumeroLocale(e->lblKw->text()),
                (0.92 * 1.1 + 0.55 * 1.4 + 0.33 * 0.5 + 7.4 * 0.06) / 1.8, 2e-3);
    // A copy and not a reference: it is compared again after the cancelled change, the reset of
    // the editor and the reload.
    const DatiAutocomposizione composta = e->Composizione;
    EXPECT_EQ(composta.NumeroAnte, 2);
    EXPECT_EQ(composta.TelaioElementi, QStringLiteral("5-5-5-5;5-5-5-5"));
    EXPECT_TRUE(composta.PannelloSottoluce);
    EXPECT_EQ(f.Elemento().Finestre[0].Composizione, composta);

    // Cancelled after changes: boxes and record as they were; the keys
    // typed still mark the project modified.
    int modifiche = 0;
    f.SegnalaModifica = [&] { ++modifiche; };
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<frmInfissi*>(QApplication::activeModalWidget())) {
            // End puts the cursor behind the text, so the digit typed next is added to the width
            // and counts as a real edit.
            QTest::keyClick(d->txtL, Qt::Key_End);
            QTest::keyClick(d->txtL, Qt::Key_0);
            d->UpDown1->Su->click();
            d->chkSopra->click();
            d->vbtnAnnulla->click();
        }
    });
    e->PBAuto->click();
    EXPECT_GT(modifiche, 0);
    EXPECT_EQ(e->Composizione, composta);
    EXPECT_EQ(e->txtAg->text(), mGlobal::TestoNumeroLocale(0.92f));

    // Into the project's components, the project file, and back.
    const XmlNode el = mElementoStruttura::Salvaxml(ctx.contesto->DocStruttureProgetto, f.Componente(), f.Elemento(),
                                                    true, 1, QString(), -1);
    ASSERT_TRUE(el);
    const QString percorso = ctx.cartella.filePath(QStringLiteral("composizione.xml"));
    ASSERT_TRUE(mFileOp::SalvaProgettoConNome(progetto, percorso));
    // Empties the components in memory, so what is found after loading can come from the file
    // alone.
    mFileOp::NuovoProgetto(progetto);
    EXPECT_FALSE(ctx.contesto->DocStruttureProgetto.GetChildWithTag(QStringLiteral("Struttura")));
    ASSERT_TRUE(mFileOp::CaricaProgetto(progetto, percorso));
    const XmlNode riletto = ctx.contesto->DocStruttureProgetto.GetChildWithTag(QStringLiteral("Struttura"));
    ASSERT_TRUE(riletto);
    // The reset brings the editor back to a single sash. Without it the comparison after loading
    // would pass on the values left from before.
    f.AzzeraVideata();
    EXPECT_EQ(e->Composizione.NumeroAnte, 1);
    f.CaricaComponente(riletto);
    EXPECT_EQ(e->cboorigineDatiDimensioni->currentIndex(), 1);
    EXPECT_EQ(e->Composizione, composta);

    // The dialog shows the same drawing and areas.
    aperto = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frmInfissi*>(QApplication::activeModalWidget());
        if (!d)
            return;
        aperto = true;
        EXPECT_EQ(d->c.keys(), (QList<int>{1, 2}));
        EXPECT_TRUE(d->c1->isVisibleTo(d));
        EXPECT_TRUE(d->c2->isVisibleTo(d));
        EXPECT_TRUE(d->ChkDw->isChecked());
        EXPECT_FALSE(d->ChkUp->isChecked());
        EXPECT_EQ(d->txtHUp->text(), mGlobal::TestoNumeroLocale(0.3f));
        EXPECT_EQ(d->txtAg->text(), Due(0.92));
        EXPECT_EQ(d->txtAf->text(), Due(0.55));
        EXPECT_EQ(d->txtAp->text(), Due(0.33));
        EXPECT_EQ(d->txtLg->text(), Due(7.4));
        EXPECT_EQ(d->txtA->text(), Due(1.8));
        // The dialog has to be closed here, otherwise the press of the button that opened it would
        // not return.
        d->vbtnAnnulla->click();
    });
    e->PBAuto->click();
    EXPECT_TRUE(aperto);
}

} // namespace

// A picture of the dialog with two sashes, a glazed transom and an opaque
// bottom panel, for a look under a real display server:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -s "-screen 0 1400x900x24"
//       test_input --gtest_filter='SchermateComposizione.*'
TEST(SchermateComposizione, DueAnteConSopraluceESottoluce)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    // An ordinary test run has no folder set and skips this test, since it produces a picture to
    // look at and checks nothing about its content.
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    ContestoProva ctx;
    DatiAutocomposizione dati;
    dati.LarghezzaForo = 1.2f;
    dati.AltezzaForo = 1.5f;
    dati.NumeroAnte = 2;
    // One group of four widths for each sash; the 6 sets them apart from the 5 of the transom and
    // the bottom panel.
    dati.TelaioElementi = QStringLiteral("6-6-6-6;6-6-6-6");
    dati.SopralucePresente = true;
    dati.AltezzaSopraluce = 0.3f;
    dati.TelaioSopraluce = 5;
    dati.SottolucePresente = true;
    dati.AltezzaSottoluce = 0.4f;
    dati.TelaioSottoluce = 5;
    dati.PannelloSottoluce = true;
    frmInfissi d(*ctx, dati);
    MostraAttiva(d);
    // Selects the second sash, so the picture also shows the highlight on an element other than
    // the first.
    QTest::mouseClick(d.c[2], Qt::LeftButton, {}, d.c[2]->RettangoloVetro().center());
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.grab().save(cartella + QStringLiteral("/composizione_finestra.png")));
}
