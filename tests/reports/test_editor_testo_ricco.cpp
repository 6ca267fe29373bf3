// The editor widget and the print preview on a rich-text document.

#include "reports/avanzamento.h"
#include "reports/pagina_a4.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"

#include "supporto_report.h"

#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPixmapCache>
#include <QPrintPreviewWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace brx::report;

namespace {

// A document with a header, a merge field and a table, on an A4 page.
void Riempi(DocumentoTestoRicco& d)
{
    float a = 0, b = 0, c = 0, e = 0;
    ModuloB::ImpostaPaginaA4(d, a, b, c, e, true);
    d.SetHeaderFooter(Parte::Intestazione | Parte::PiePagina);
    d.SetHeaderFooterSelect(Parte::Intestazione);
    d.SetSelectionBold(true);
    d.SetSelectionText(QStringLiteral("Attestato - Relazione tecnica"));
    d.SetHeaderFooterSelect(Parte::PiePagina);
    d.SetParagraphAlignment(1);
    d.SetSelectionText(QStringLiteral("Pagina "));
    d.InsertField(QStringLiteral("1"));
    d.SetFieldKind(TipoCampo::NumeroPagina);
    d.SetHeaderFooterSelect(Parte::Principale);
    d.SetSelectionFontSize(14);
    d.SetSelectionText(QStringLiteral("Edificio in comune di "));
    d.InsertField(QStringLiteral("\u00abCOMUNE\u00bb"));
    d.SetFieldData(QStringLiteral("MERGEFIELD\tCOMUNE"));
    d.SetSelectionFontSize(10);
    d.SetSelectionText(QStringLiteral("\n"));
    d.TableInsert(3, 3, AllaPosizione, 12);
    const char* testi[3][3] = {{"Mese", "Q,h [kWh]", "Q,c [kWh]"}, {"Gennaio", "1234", "0"}, {"Febbraio", "987", "0"}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
            d.SetTableCellText(12, r + 1, k + 1, QString::fromUtf8(testi[r][k]));
    d.SetTableCellAttribute(12, 1, 0, AttributoCella::Sfondo, 0xDDDDDD);
    d.SetTableCellAttribute(12, 0, 0, AttributoCella::DistanzaSopra, 60);
    d.SetTableCellAttribute(12, 0, 0, AttributoCella::DistanzaSotto, 60);
    d.SetTableCellAttribute(12, 0, 0, AttributoCella::AllineamentoVerticale, 1);
    d.SetSelectionStart(-1);
    d.SetSelectionText(QStringLiteral("Fine della tabella."));
}

// The document of Riempi over five pages.
void CinquePagine(DocumentoTestoRicco& d)
{
    Riempi(d);
    for (int i = 0; i < 4; ++i) {
        d.SetSelectionText(QStringLiteral("\n"));
        d.SetPageBreakBefore(true);
        d.SetSelectionText(QStringLiteral("Pagina nuova"));
    }
}

// A small item put on a view's scene: counts the times the view paints it.
class SondaDisegno : public QGraphicsItem
{
public:
    explicit SondaDisegno(int& n) : n_(n) { setZValue(1000); }
    QRectF boundingRect() const override { return {0, 0, 20, 20}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { ++n_; }

private:
    int& n_;
};

} // namespace

TEST(EditorTestoRicco, MostraLePartiESegueIlDocumento)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    EditorTestoRicco e(d);
    e.resize(1000, 700);
    e.show();
    EXPECT_FALSE(e.Vista(Parte::Intestazione)->isVisible());
    Riempi(d);
    EXPECT_TRUE(e.Vista(Parte::Intestazione)->isVisible());
    EXPECT_TRUE(e.Vista(Parte::PiePagina)->isVisible());
    EXPECT_EQ(e.Vista(Parte::Intestazione)->toPlainText(), QStringLiteral("Attestato - Relazione tecnica"));

    // The caret set by the control shows in the view, and the user's caret
    // reaches the control.
    d.SetSelectionStart(3);
    EXPECT_EQ(e.Vista(Parte::Principale)->textCursor().position(), 3);
    QTextCursor c = e.Vista(Parte::Principale)->textCursor();
    c.setPosition(7);
    e.Vista(Parte::Principale)->setTextCursor(c);
    EXPECT_EQ(d.SelectionStart(), 7);

    // Read-only mode and the part being edited.
    d.SetEditMode(2);
    EXPECT_TRUE(e.Vista(Parte::Principale)->isReadOnly());
    d.SetEditMode(0);
    EXPECT_FALSE(e.Vista(Parte::Principale)->isReadOnly());

    // Keys and clicks: the key, the mouse button, the field under the click.
    QSignalSpy tasti(&d, &DocumentoTestoRicco::TastoPremuto);
    QSignalSpy campi(&d, &DocumentoTestoRicco::CampoCliccato);
    QSignalSpy cambi(&d, &DocumentoTestoRicco::TestoCambiato);
    QTextEdit* v = e.Vista(Parte::Principale);
    d.SetSelectionStart(0);
    QTest::keyClick(v, Qt::Key_X);
    EXPECT_EQ(tasti.count(), 1);
    EXPECT_GE(cambi.count(), 1);
    EXPECT_TRUE(d.Text().startsWith(u'x'));
    d.SetCurrentFieldId(d.NextField(0));
    QTextCursor k(v->document());
    k.setPosition(d.CurrentFieldStart() + 1);
    const QRect r = v->cursorRect(k);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_EQ(campi.count(), 1);
    EXPECT_EQ(campi.front().front().toInt(), d.NextField(0));

    // A field in code mode (not editable) refuses the keys that would change it.
    ASSERT_TRUE(d.SetFieldEditable(false));
    const QString prima = d.Text();
    QTextCursor dentro(v->document());
    dentro.setPosition(d.CurrentFieldStart() + 1);
    v->setTextCursor(dentro);
    QTest::keyClick(v, Qt::Key_Z);
    QTest::keyClick(v, Qt::Key_Backspace);
    QTest::keyClick(v, Qt::Key_Delete);
    EXPECT_EQ(d.Text(), prima);
    ASSERT_TRUE(d.SetFieldEditable(true));
    QTest::keyClick(v, Qt::Key_Z);
    EXPECT_NE(d.Text(), prima);

    // Dropping the header hides its view.
    d.SetHeaderFooter(Parte::PiePagina);
    EXPECT_FALSE(e.Vista(Parte::Intestazione)->isVisible());

    // Screenshots on request (run under Xvfb): the editor and the PDF.
    const QString cartella = qEnvironmentVariable("BRX_IMMAGINI_REPORT");
    if (!cartella.isEmpty()) {
        DocumentoTestoRicco s;
        EditorTestoRicco es(s);
        es.resize(1400, 900);
        es.show();
        Riempi(s);
        QTest::qWait(200);
        es.grab().save(QDir(cartella).filePath(QStringLiteral("editor_testo_ricco.png")));
        QString errore;
        ScriviPdf(s, QDir(cartella).filePath(QStringLiteral("documento.pdf")), errore);
    }
}

TEST(EditorTestoRicco, SospesoDietroLAnteprimaRiprendeIlDocumento)
{
    // Suspended (the preview in its place), the editor shows nothing of the
    // document and ignores the carets the control sets; the document is
    // changed meanwhile. Resumed, it shows the document as it is now, with
    // its parts, its fields marked and the control's caret, and the keys go
    // into the document again.
    report_test::Applicazione();
    DocumentoTestoRicco d;
    EditorTestoRicco e(d);
    e.resize(1000, 700);
    e.show();
    Riempi(d);
    d.SetSelectionStart(4);
    QTextEdit* v = e.Vista(Parte::Principale);
    EXPECT_EQ(v->textCursor().position(), 4);

    e.Sospendi(true);
    EXPECT_TRUE(e.Sospeso());
    EXPECT_NE(v->document(), d.DocumentoParte(Parte::Principale));
    EXPECT_TRUE(v->toPlainText().isEmpty());
    // The control's caret is the document's own: the empty view does not take it.
    EXPECT_EQ(d.SelectionStart(), 4);
    d.ClearAll();
    Riempi(d);
    d.SetHeaderFooter(Parte::PiePagina);
    d.SetSelectionStart(0);
    d.SetSelectionText(QStringLiteral("Nuovo. "));
    d.SetSelectionStart(3);
    EXPECT_TRUE(v->toPlainText().isEmpty());

    e.Sospendi(false);
    EXPECT_FALSE(e.Sospeso());
    ASSERT_EQ(v->document(), d.DocumentoParte(Parte::Principale));
    EXPECT_EQ(v->toPlainText(), d.DocumentoParte(Parte::Principale)->toPlainText());
    EXPECT_TRUE(v->toPlainText().startsWith(QStringLiteral("Nuovo. Edificio")));
    EXPECT_FALSE(e.Vista(Parte::Intestazione)->isVisible());
    EXPECT_TRUE(e.Vista(Parte::PiePagina)->isVisible());
    EXPECT_EQ(e.Vista(Parte::PiePagina)->document(), d.DocumentoParte(Parte::PiePagina));
    EXPECT_EQ(v->textCursor().position(), 3);
    EXPECT_EQ(d.SelectionStart(), 3);
    EXPECT_FALSE(v->extraSelections().isEmpty());   // the field on its grey ground
    QTest::keyClick(v, Qt::Key_X);
    EXPECT_TRUE(d.Text().startsWith(QStringLiteral("Nuoxvo. ")));
    // The user's caret reaches the control again.
    QTextCursor c = v->textCursor();
    c.setPosition(9);
    v->setTextCursor(c);
    EXPECT_EQ(d.SelectionStart(), 9);
    // A change of the document shows at once, as before the suspension.
    d.SetSelectionStart(0);
    d.SetSelectionText(QStringLiteral("Ancora. "));
    EXPECT_TRUE(v->toPlainText().startsWith(QStringLiteral("Ancora. Nuoxvo.")));
}

TEST(AnteprimaTestoRicco, PagineDelDocumento)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    Riempi(d);
    for (int i = 0; i < 2; ++i) {
        d.SetSelectionText(QStringLiteral("\n"));
        d.SetPageBreakBefore(true);
        d.SetSelectionText(QStringLiteral("Pagina nuova"));
    }
    AnteprimaTestoRicco a(d);
    a.resize(800, 600);
    a.show();
    a.Aggiorna();
    EXPECT_EQ(d.CurrentPages(), 3);
    EXPECT_EQ(a.Anteprima()->pageCount(), 3);
}

// The progress window of a long command lets the windows paint while the
// pages are laid out again. The preview's old pages are gone from the moment
// the new ones are begun: the preview must not paint them meanwhile, and it
// shows the new ones once they are made.
TEST(AnteprimaTestoRicco, NonDisegnaLePagineVecchieMentreLeRifa)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    CinquePagine(d);
    AnteprimaTestoRicco a(d);
    a.resize(800, 600);
    a.show();
    a.Aggiorna();
    QApplication::processEvents();
    ASSERT_EQ(a.Anteprima()->pageCount(), 5);

    const auto viste = a.Anteprima()->findChildren<QGraphicsView*>();
    ASSERT_FALSE(viste.isEmpty());
    QWidget* superficie = viste.front()->viewport();
    int dipinti = 0;
    // Where the first page is, on top of it.
    viste.front()->scene()->addItem(new SondaDisegno(dipinti));
    QApplication::processEvents();
    ASSERT_GT(dipinti, 0) << "the view paints the scene";

    // As the progress window does: the view is marked for painting and the
    // events are let through while the pages are made. The pictures of the
    // pages shown are gone from the shared cache (other windows use it), so
    // a painting would draw the pages themselves.
    int chiamate = 0, dipintiDurante = 0;
    const auto prima = ImpostaGestoreAvanzamento([&] {
        ++chiamate;
        QPixmapCache::clear();
        superficie->update();
        const int n = dipinti;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        dipintiDurante += dipinti - n;
    });
    // The handler is called at most every few tens of milliseconds.
    for (int i = 0; i < 200 && chiamate == 0; ++i)
        a.Aggiorna();
    ImpostaGestoreAvanzamento(prima);
    ASSERT_GT(chiamate, 0);
    EXPECT_EQ(dipintiDurante, 0) << "the old pages were painted while the new ones were made";
    EXPECT_EQ(a.Anteprima()->pageCount(), 5);
    // The new pages are painted once made.
    const int dopo = dipinti;
    QApplication::processEvents();
    EXPECT_GT(dipinti, dopo);
}

// Asked for again by an event let through while its pages are made (the
// printer is busy with them): the preview makes them again afterwards.
TEST(AnteprimaTestoRicco, RichiestaMentreLePagineSiFannoLeRifaDopo)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    CinquePagine(d);
    AnteprimaTestoRicco a(d);
    a.resize(800, 600);
    a.show();
    a.Aggiorna();
    QApplication::processEvents();
    int fatte = 0;
    QObject::connect(a.Anteprima(), &QPrintPreviewWidget::paintRequested, &a, [&] { ++fatte; });

    int chiamate = 0, fatteDentro = 0;
    const auto prima = ImpostaGestoreAvanzamento([&] {
        if (chiamate++ == 0) {
            const int n = fatte;
            a.Aggiorna();
            fatteDentro = fatte - n;
        }
    });
    for (int i = 0; i < 200 && chiamate == 0; ++i)
        a.Aggiorna();
    ImpostaGestoreAvanzamento(prima);
    ASSERT_GT(chiamate, 0);
    EXPECT_EQ(fatteDentro, 0) << "no pages made inside the others";
    const int primaDegliEventi = fatte;
    QApplication::processEvents();
    EXPECT_EQ(fatte, primaDegliEventi + 1) << "made again once";
    EXPECT_EQ(a.Anteprima()->pageCount(), 5);
}

TEST(DocumentoTestoRicco, InserireUnAltroDocumentoAlCursore)
{
    report_test::Applicazione();
    DocumentoTestoRicco blocco;
    blocco.SetSelectionText(QStringLiteral("Comune di "));
    blocco.InsertField(QStringLiteral("\u00abCOMUNE\u00bb"));
    blocco.SetFieldData(QStringLiteral("MERGEFIELD\tCOMUNE"));
    QByteArray b;
    ASSERT_TRUE(blocco.SaveToBytes(b, FormatoTesto::Rtf));

    DocumentoTestoRicco d;
    d.SetSelectionText(QStringLiteral("Inizio. Fine."));
    d.SetSelectionStart(8);
    ASSERT_TRUE(d.LoadFromBytes(b, FormatoTesto::Rtf, true));
    EXPECT_EQ(d.Text(), QStringLiteral("Inizio. Comune di \u00abCOMUNE\u00bbFine."));
    d.SetCurrentFieldId(d.NextField(0));
    EXPECT_EQ(d.FieldData(), QStringLiteral("MERGEFIELD\tCOMUNE"));

    EXPECT_FALSE(d.Load(QStringLiteral("/non/esiste.doc"), FormatoTesto::Doc));
    EXPECT_TRUE(d.UltimoErrore().contains(QStringLiteral(".txw")));
}
