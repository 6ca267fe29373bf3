// The rulers follow their editor: the page margins at the zoom in force,
// and the text under them when the sheet scrolls.

#include "reports/pagina_a4.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/richdoc/righello_testo.h"

#include "supporto_report.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace brx::report;

namespace {

// Where the text of the main view starts, in the ruler's pixels.
QPointF InizioVista(const EditorTestoRicco& e, const QWidget& righello)
{
    QTextEdit* v = e.Vista(Parte::Principale);
    const QPoint o = righello.mapFromGlobal(v->viewport()->mapToGlobal(QPoint(0, 0)));
    const double m = v->document()->documentMargin();
    return {o.x() - v->horizontalScrollBar()->value() + m, o.y() - v->verticalScrollBar()->value() + m};
}

} // namespace

TEST(RighelloTesto, SegueMarginiZoomEScorrimento)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    float a = 0, b = 0, c = 0, e = 0;
    ModuloB::ImpostaPaginaA4(d, a, b, c, e, true);
    QStringList righe;
    for (int i = 0; i < 200; ++i)
        righe << QStringLiteral("Riga %1 del documento").arg(i);
    d.SetSelectionText(righe.join(QLatin1Char('\n')));

    auto* editor = new EditorTestoRicco(d);
    CorniceRighelli cornice(editor);
    cornice.resize(1000, 600);
    cornice.show();
    QTest::qWait(20);
    RighelloTesto* o = cornice.Orizzontale();
    RighelloTesto* v = cornice.Verticale();
    EXPECT_EQ(o->Orientamento(), Qt::Horizontal);
    EXPECT_EQ(v->Editor(), editor);

    // A4 with 2 cm margins at 100 %: 15 twips a pixel.
    EXPECT_NEAR(o->PixelPerCentimetro(), 567.0 / 15.0, 1e-9);
    EXPECT_NEAR(o->FineTesto() - o->InizioTesto(), (11907 - 2 * 1134) / 15.0, 1e-6);
    EXPECT_NEAR(o->InizioTesto() - o->InizioPagina(), 1134 / 15.0, 1e-6);
    EXPECT_NEAR(o->InizioTesto(), InizioVista(*editor, *o).x(), 0.5);
    EXPECT_NEAR(v->InizioTesto(), InizioVista(*editor, *v).y(), 0.5);

    // Zoom and margins.
    d.SetPageMarginLeft(2268);
    d.SetZoomFactor(200);
    editor->AggiornaVista();
    QTest::qWait(20);
    EXPECT_NEAR(o->PixelPerCentimetro(), 2 * 567.0 / 15.0, 1e-9);
    EXPECT_NEAR(o->InizioTesto() - o->InizioPagina(), 2 * 2268 / 15.0, 1e-6);
    EXPECT_NEAR(o->InizioTesto(), InizioVista(*editor, *o).x(), 0.5);

    // Scrolling moves the scale with the text.
    const double primaV = v->InizioTesto();
    QScrollBar* sv = editor->Vista(Parte::Principale)->verticalScrollBar();
    QScrollBar* sa = editor->AreaScorrimento()->verticalScrollBar();
    QScrollBar* barra = sv->maximum() > 0 ? sv : sa;
    ASSERT_GT(barra->maximum(), 100);
    barra->setValue(100);
    QTest::qWait(20);
    EXPECT_NEAR(v->InizioTesto(), primaV - 100, 1.0);
    const double primaO = o->InizioTesto();
    QScrollBar* so = editor->AreaScorrimento()->horizontalScrollBar();
    ASSERT_GT(so->maximum(), 40);   // the sheet at 200 % is wider than the window
    so->setValue(40);
    QTest::qWait(20);
    EXPECT_NEAR(o->InizioTesto(), primaO - 40, 1.0);

    // Hidden with the frame's switch, shown again.
    cornice.MostraRighelli(false);
    EXPECT_FALSE(o->isVisible());
    cornice.MostraRighelli(true);
    EXPECT_TRUE(v->isVisible());
    QImage img = o->grab().toImage();
    EXPECT_FALSE(img.isNull());
}
