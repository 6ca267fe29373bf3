// The "Stampe" tab's field commands reach the picker on the pane's editor:
// "Inserisci" puts a field of the catalogue at the caret, "Sostituisci"
// replaces the field the user clicked; the rulers frame the text in
// "Modifica" and "Origine" and go with the preview.

#include "aiuti_pagine.h"
#include "aiuti_shell.h"

#include "reports/stampe_personalizzate.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/richdoc/righello_testo.h"
#include "reports/ui/stampe/frm_campi.h"
#include "reports/ui/stampe/frm_stampe_personalizzate.h"
#include "shell/ui/barra_multifunzione.h"
#include "shell/ui/frm_modelli_editor.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

using namespace brx::report;

class CampiStampe : public shell_test::AmbienteShell
{
};

// The popup a right click on the text opens (closed again at once).
QWidget* MenuDelClicDestro(QTextEdit* vista)
{
    QWidget* aperto = nullptr;
    QTimer::singleShot(0, [&aperto] {
        aperto = QApplication::activePopupWidget();
        if (aperto)
            aperto->close();
    });
    const QPoint punto = vista->viewport()->rect().center();
    QContextMenuEvent evento(QContextMenuEvent::Mouse, punto, vista->viewport()->mapToGlobal(punto));
    QApplication::sendEvent(vista->viewport(), &evento);
    QApplication::processEvents();
    return aperto;
}

} // namespace

TEST_F(CampiStampe, PickerDalNastroERighelliDelPannello)
{
    frmMain& f = Avvia();
    auto* p = qobject_cast<frmStampePersonalizzate*>(f.Form(QStringLiteral("frmStampePersonalizzate")));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(f.Contesto().DocCampiProgetto.LoadXml(QStringLiteral(
        "<Campi_Progetto><Sezione_Principale id=\"Generale\"><Sezione id=\"Progetto\">"
        "<Campo id=\"COMUNE\"><Obsoleto>False</Obsoleto><Descrizione>Comune</Descrizione></Campo>"
        "<Campo id=\"PROVINCIA\"><Obsoleto>False</Obsoleto><Descrizione>Provincia</Descrizione></Campo>"
        "</Sezione></Sezione_Principale></Campi_Progetto>")));
    p->ApriSceltaModelli = nullptr;   // the chooser is modal: name the document here
    p->ScegliNuovoDocumento = [](QString& nome, QString& modello) {
        nome = QStringLiteral("Relazione");
        modello = Stampe::DocumentoVuoto;
        return true;
    };
    f.Ribbon().SelezionaScheda(5);
    f.EseguiComando(701);
    ASSERT_EQ(p->TC_Origine().EditMode(), 0);

    // Rulers in "Modifica", gone with the preview, back in "Origine".
    EXPECT_TRUE(p->TXRulerOModifica()->isVisible());
    EXPECT_TRUE(p->TXRulerVModifica()->isVisible());
    EXPECT_EQ(p->TXRulerOModifica()->Editor(), p->Editor());
    p->Schede()->setCurrentIndex(1);
    EXPECT_FALSE(p->TXRulerOModifica()->isVisible());
    p->Schede()->setCurrentIndex(2);
    EXPECT_TRUE(p->TXRulerVModifica()->isVisible());

    DocumentoTestoRicco& tc = p->TC_Origine();
    tc.SetSelectionText(QStringLiteral("Comune di "));
    f.EseguiComando(704);
    auto* campi = f.findChild<frmCampi*>(QStringLiteral("frmCampi"));
    ASSERT_NE(campi, nullptr);
    ASSERT_TRUE(campi->isVisible());
    EXPECT_EQ(campi->Destinazione(), p->Editor());
    campi->Cerca(QStringLiteral("comune"));
    QTest::mouseClick(campi->PulsanteOk(), Qt::LeftButton);
    EXPECT_EQ(tc.Text(), QStringLiteral("Comune di \u00abCOMUNE\u00bb "));
    EXPECT_TRUE(f.ProgettoAperto().ProgettoModificato);
    // The keyboard is back in the text: what the user types goes there, and
    // a space is no second press of OK.
    QApplication::processEvents();
    QTextEdit* testo = p->Editor()->Vista(Parte::Principale);
    EXPECT_EQ(QApplication::focusWidget(), testo);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("(TO) "));
    EXPECT_EQ(tc.Text(), QStringLiteral("Comune di \u00abCOMUNE\u00bb (TO) ")) << tc.Text().toStdString();
    tc.SetSelectionStart(int(tc.Text().indexOf(QStringLiteral("(TO) "))));
    tc.SetSelectionLength(5);
    tc.SetSelectionText(QString());
    tc.SetSelectionStart(-1);
    ASSERT_EQ(tc.Text(), QStringLiteral("Comune di \u00abCOMUNE\u00bb ")) << tc.Text().toStdString();

    // The user clicks the field: "Sostituisci" is on, and the picker
    // replaces it.
    campi->close();
    QTextEdit* vista = p->Editor()->Vista(Parte::Principale);
    QTextCursor c(vista->document());
    c.setPosition(12);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->cursorRect(c).center() + QPoint(2, 0));
    ASSERT_NE(p->Editor()->CampoSelezionato(), 0);
    p->AggiornaStatoComandi();
    EXPECT_TRUE(f.Ribbon().Azione(706)->isEnabled());
    f.EseguiComando(706);
    ASSERT_TRUE(campi->isVisible());
    campi->Cerca(QStringLiteral("provincia"));
    QTest::mouseClick(campi->PulsanteOk(), Qt::LeftButton);
    EXPECT_EQ(tc.Text(), QStringLiteral("Comune di \u00abPROVINCIA\u00bb  "));
    // The right click opens the print menu, not the text box's own.
    EXPECT_EQ(MenuDelClicDestro(vista), p->MenuContestuale());
    // One picker for the window, reused.
    EXPECT_EQ(f.findChildren<frmCampi*>(QStringLiteral("frmCampi"), Qt::FindDirectChildrenOnly).size(), 1);
    campi->close();
}

// The model editor opened in the program has its two rulers and reaches the
// window's one picker on its own text.
TEST_F(CampiStampe, EditorDeiModelliConRighelliEPicker)
{
    frmMain& f = Avvia();
    ASSERT_TRUE(f.Contesto().DocCampiProgetto.LoadXml(QStringLiteral(
        "<Campi_Progetto><Sezione_Principale id=\"Generale\"><Sezione id=\"Progetto\">"
        "<Campo id=\"COMUNE\"><Obsoleto>False</Obsoleto><Descrizione>Comune</Descrizione></Campo>"
        "</Sezione></Sezione_Principale></Campi_Progetto>")));
    auto* editor = qobject_cast<frmModelliEditor*>(f.CreaForm(QStringLiteral("frmModelliEditor")));
    ASSERT_NE(editor, nullptr);
    auto* orizzontale = editor->findChild<RighelloTesto*>(QStringLiteral("TXRulerOModelli"));
    auto* verticale = editor->findChild<RighelloTesto*>(QStringLiteral("TXRulerVModelli"));
    ASSERT_NE(orizzontale, nullptr);
    ASSERT_NE(verticale, nullptr);
    EXPECT_EQ(orizzontale->Editor(), editor->Editor());
    EXPECT_EQ(verticale->Orientamento(), Qt::Vertical);

    // As after a model is loaded (with none the text is read-only).
    editor->Testo().SetEditMode(0);
    editor->Testo().SetSelectionText(QStringLiteral("Comune di "));
    editor->EseguiComandoModelli(755);
    auto* campi = f.findChild<frmCampi*>(QStringLiteral("frmCampi"));
    ASSERT_NE(campi, nullptr);
    EXPECT_EQ(campi->Destinazione(), editor->Editor());
    campi->Cerca(QStringLiteral("comune"));
    QTest::mouseClick(campi->PulsanteOk(), Qt::LeftButton);
    EXPECT_EQ(editor->Testo().Text(), QStringLiteral("Comune di \u00abCOMUNE\u00bb "));
    campi->close();
    QMenu* menu = editor->MenuContestuale();
    EXPECT_EQ(MenuDelClicDestro(editor->Editor()->Vista(Parte::Principale)), menu);
    // The field sub-menu is there, with "Inserisci" on (the caret is past the field).
    const QList<QAction*> voci = menu->actions();
    const auto campiMenu =
        std::find_if(voci.begin(), voci.end(), [](QAction* a) { return a->objectName() == "menuCampi"; });
    ASSERT_NE(campiMenu, voci.end());
    EXPECT_TRUE((*campiMenu)->isVisible());
    EXPECT_TRUE((*campiMenu)->menu()->actions().at(0)->isEnabled());
    editor->ChiediSalvataggio = [] { return int(QMessageBox::No); };
    editor->close();
}
