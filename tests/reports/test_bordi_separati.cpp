// Tables printed with separate borders: the text stands exactly where the
// collapsed borders put it, on the same pages, and the lines are drawn in
// the same places.

#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"

#include "supporto_report.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace brx::report;

namespace {

// The id given to the table at insertion, by which the later calls find it. The table nested in a
// cell takes the next number, 8.
constexpr int kTabella = 7;

// Rows and columns count from 1 here, while Qt's own cellAt and mergeCells count from 0. It
// returns nothing because ASSERT requires it.
void Riempi(DocumentoTestoRicco& d, int righe, int colonne, const QString& prefisso = QStringLiteral("v"))
{
    // Each cell gets its own text, such as "v 2,3", so a failed comparison tells which cell moved.
    for (int r = 1; r <= righe; ++r)
        for (int k = 1; k <= colonne; ++k)
            ASSERT_TRUE(d.SetTableCellText(kTabella, r, k, QStringLiteral("%1 %2,%3").arg(prefisso).arg(r).arg(k)));
}

// One table to build and what is expected of it. `nome` also ends the test's name, so it must be
// unique and made only of letters, digits and underscores.
struct Caso
{
    const char* nome;
    std::function<void(DocumentoTestoRicco&)> costruisci;
    bool separata;   // false: the table keeps collapsed borders
    double altezzaPagina = 0.0;   // device pixels; 0: one page
};

// The tables under a frame, each one before those nested in it. Copies of one document give the
// same order, so their tables can be compared by index.
QList<QTextTable*> Tabelle(QTextFrame* f)
{
    QList<QTextTable*> tabelle;
    // The root frame is no table and adds nothing itself; the cast picks out only the frames that
    // are.
    if (auto* t = qobject_cast<QTextTable*>(f))
        tabelle << t;
    for (QTextFrame* figlio : f->childFrames())
        tabelle << Tabelle(figlio);
    return tabelle;
}

const QList<Caso>& Casi()
{
    static const QList<Caso> casi = {
        {"griglia", [](DocumentoTestoRicco& d) {
             ASSERT_TRUE(d.TableInsert(3, 4, AllaPosizione, kTabella));
             Riempi(d, 3, 4);
         }, true},
        {"colonne_fisse_e_intestazione_grigia", [](DocumentoTestoRicco& d) {
             ASSERT_TRUE(d.TableInsert(4, 3, AllaPosizione, kTabella));
             Riempi(d, 4, 3);
             // A 0 for the row or the column takes them all: this sets the width of the whole
             // first column, and the grey below covers the whole first row.
             ASSERT_TRUE(d.SetTableCellAttribute(kTabella, 0, 1, AttributoCella::Larghezza, 1500));
             ASSERT_TRUE(d.SetTableCellAttribute(kTabella, 0, 2, AttributoCella::Larghezza, 2600));
             ASSERT_TRUE(d.SetTableCellAttribute(kTabella, 0, 3, AttributoCella::Larghezza, 900));
             ASSERT_TRUE(d.SetTableCellAttribute(kTabella, 1, 0, AttributoCella::Sfondo, 0xDDDDDD));
             ASSERT_TRUE(d.SetTableCellAttribute(kTabella, 2, 0, AttributoCella::AllineamentoVerticale, 1));
         }, true},
        {"linee_spesse_e_assenti", [](DocumentoTestoRicco& d) {
             ASSERT_TRUE(d.TableInsert(4, 3, AllaPosizione, kTabella));
             Riempi(d, 4, 3);
             ASSERT_TRUE(d.SetTableCellAttribute(kTabella, 1, 0, AttributoCella::LineaSotto, 3));
             ASSERT_TRUE(d.SetTableCellAttribute(kTabella, 3, 2, AttributoCella::LineaSopra, 0));
             ASSERT_TRUE(d.SetTableCellAttribute(kTabella, 4, 0, AttributoCella::LineaSotto, 2));
             ASSERT_TRUE(d.SetTableCellAttribute(kTabella, 0, 0, AttributoCella::DistanzaSopra, 45));
         }, true},
        {"celle_unite", [](DocumentoTestoRicco& d) {
             ASSERT_TRUE(d.TableInsert(4, 4, AllaPosizione, kTabella));
             Riempi(d, 4, 4);
             QTextTable* t = DocumentoTestoRicco::TrovaTabella(d.DocumentoParte(Parte::Principale), kTabella);
             // Counted from 0, as row, column, rows, columns: this joins columns 2 to 4 of the
             // first row. The next joins rows 2 to 4 of the first column, and the last the four
             // cells at the lower right. The texts of joined cells end up together in one cell.
             t->mergeCells(0, 1, 1, 3);
             t->mergeCells(1, 0, 3, 1);
             t->mergeCells(2, 2, 2, 2);
             // Counted from 1 again: a cell left single, with merged cells above it, to its left
             // and diagonally below.
             ASSERT_TRUE(d.SetTableCellAttribute(kTabella, 2, 2, AttributoCella::LineaSotto, 2));
         }, true},
        {"tabella_in_una_cella", [](DocumentoTestoRicco& d) {
             ASSERT_TRUE(d.TableInsert(2, 2, AllaPosizione, kTabella));
             Riempi(d, 2, 2);
             QTextTable* t = DocumentoTestoRicco::TrovaTabella(d.DocumentoParte(Parte::Principale), kTabella);
             // cellAt(1, 1) is the last of the four cells. The inner table goes in at its start,
             // and its own cells stay empty.
             ASSERT_TRUE(d.TableInsert(2, 3, t->cellAt(1, 1).firstPosition(), kTabella + 1));
         }, true},
        // Long enough for several pages: rows carried over, lines of a
        // cell split by a page's end.
        {"su_piu_pagine", [](DocumentoTestoRicco& d) {
             ASSERT_TRUE(d.TableInsert(60, 3, AllaPosizione, kTabella));
             Riempi(d, 60, 3, QStringLiteral("testo lungo abbastanza da andare a capo in una colonna stretta"));
             ASSERT_TRUE(d.SetTableCellAttribute(kTabella, 0, 1, AttributoCella::Larghezza, 1200));
             ASSERT_TRUE(d.SetTableCellAttribute(kTabella, 0, 2, AttributoCella::Larghezza, 3000));
             ASSERT_TRUE(d.SetTableCellAttribute(kTabella, 0, 3, AttributoCella::Larghezza, 1800));
         }, true, 3000.0},
        // Lines that two halves would not draw the same stay as they were.
        {"linea_tratteggiata", [](DocumentoTestoRicco& d) {
             ASSERT_TRUE(d.TableInsert(2, 2, AllaPosizione, kTabella));
             Riempi(d, 2, 2);
             QTextTable* t = DocumentoTestoRicco::TrovaTabella(d.DocumentoParte(Parte::Principale), kTabella);
             QTextTableCell c = t->cellAt(0, 0);
             QTextTableCellFormat f = c.format().toTableCellFormat();
             // One dashed side of one cell is enough: the whole table is expected to stay
             // collapsed.
             f.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Dashed);
             c.setFormat(f);
         }, false},
        {"righe_di_intestazione", [](DocumentoTestoRicco& d) {
             ASSERT_TRUE(d.TableInsert(3, 2, AllaPosizione, kTabella));
             Riempi(d, 3, 2);
             QTextTable* t = DocumentoTestoRicco::TrovaTabella(d.DocumentoParte(Parte::Principale), kTabella);
             QTextTableFormat f = t->format();
             // A header row is repeated by Qt at the top of each page the table reaches. Such a
             // table is expected to be left collapsed.
             f.setHeaderRowCount(1);
             t->setFormat(f);
         }, false},
    };
    return casi;
}

// A copy of the document's text laid out for the device, as the pages are.
std::unique_ptr<QTextDocument> Copia(const DocumentoTestoRicco& d, QPaintDevice* dispositivo, double altezza,
                                     bool separati)
{
    // A clone, so that both variants start from the same text and the document itself is not
    // changed.
    std::unique_ptr<QTextDocument> c(d.DocumentoParte(Parte::Principale)->clone());
    c->setDocumentMargin(0);
    // Done before the copy is laid out, so the layout below works with the converted formats from
    // the start.
    if (separati)
        BordiSeparati(c.get(), dispositivo);
    // Makes the layout measure fonts and lengths at the device's resolution; its size in pixels
    // then gives the page width.
    c->documentLayout()->setPaintDevice(dispositivo);
    // With no height given the page is a million pixels tall, so the text stays on one page.
    c->setPageSize(QSizeF(dispositivo->width(), altezza > 0 ? altezza : 1e6));
    // The value is not used: asking for the size makes Qt finish the layout, which it otherwise
    // does only as far as needed.
    c->documentLayout()->documentSize();
    return c;
}

class BordiSeparatiTest : public ::testing::TestWithParam<Caso>
{
protected:
    void SetUp() override { report_test::Applicazione(); }
};

TEST_P(BordiSeparatiTest, IlTestoRestaDovEraSulleStessePagine)
{
    const Caso& caso = GetParam();
    DocumentoTestoRicco d;
    caso.costruisci(d);
    // A failed ASSERT in `costruisci` leaves only that function, so the test has to stop by itself
    // before it compares a half-built table.
    if (HasFatalFailure())
        return;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    // Set before the copies are made, since Copia takes the page width from the device. At 1200
    // per inch a page of 3000 pixels is 2.5 inches tall. Nothing is painted: the writer only
    // serves for measuring.
    pdf.setResolution(1200);
    const auto collassati = Copia(d, &pdf, caso.altezzaPagina, false);
    const auto separati = Copia(d, &pdf, caso.altezzaPagina, true);

    // Nested tables are checked too. Where `separata` is false both copies stay collapsed, and the
    // comparisons below must still hold.
    for (QTextTable* t : Tabelle(separati->rootFrame()))
        EXPECT_EQ(t->format().borderCollapse(), !caso.separata) << caso.nome;
    EXPECT_EQ(separati->pageCount(), collassati->pageCount());
    // Guards the case itself: if the rows fitted on one page, nothing about page ends would be
    // tested.
    if (caso.altezzaPagina > 0)
        EXPECT_GT(collassati->pageCount(), 2) << "the case is meant to pass page ends";
    QTextBlock a = collassati->begin(), b = separati->begin();
    // The two texts are walked in step, cell after cell. The loop ends with the shorter one, so
    // the check after it is what catches a block too many.
    for (; a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
        ASSERT_EQ(a.text(), b.text());
        const QRectF ra = collassati->documentLayout()->blockBoundingRect(a);
        const QRectF rb = separati->documentLayout()->blockBoundingRect(b);
        // Qt lays text out in steps of 1/64 of a pixel, so this tolerance lets through rounding in
        // the comparison but no real shift.
        EXPECT_NEAR(ra.x(), rb.x(), 1e-6) << caso.nome << " " << a.text().toStdString();
        EXPECT_NEAR(ra.y(), rb.y(), 1e-6) << caso.nome << " " << a.text().toStdString();
        EXPECT_NEAR(ra.width(), rb.width(), 1e-6) << caso.nome << " " << a.text().toStdString();
        // The same number of lines means the text wraps alike, and it lets lineAt(i) below be
        // asked of both.
        ASSERT_EQ(a.layout()->lineCount(), b.layout()->lineCount()) << caso.nome << " " << a.text().toStdString();
        for (int i = 0; i < a.layout()->lineCount(); ++i)
            EXPECT_NEAR(a.layout()->lineAt(i).y(), b.layout()->lineAt(i).y(), 1e-6);
    }
    EXPECT_FALSE(a.isValid() || b.isValid());
    const QList<QTextTable*> ta = Tabelle(collassati->rootFrame()), tb = Tabelle(separati->rootFrame());
    ASSERT_EQ(ta.size(), tb.size());
    for (qsizetype i = 0; i < ta.size(); ++i) {
        const QRectF fa = collassati->documentLayout()->frameBoundingRect(ta[i]);
        const QRectF fb = separati->documentLayout()->frameBoundingRect(tb[i]);
        EXPECT_NEAR(fa.width(), fb.width(), 1e-6) << caso.nome;
        EXPECT_NEAR(fa.height(), fb.height(), 1e-6) << caso.nome;
    }
}

// The dark pixels of the text drawn on a white page.
QImage Disegno(QTextDocument* d, const QSize& misura)
{
    QImage immagine(misura, QImage::Format_Grayscale8);
    // A new QImage holds undefined pixels, which could count as dark if left.
    immagine.fill(Qt::white);
    QPainter p(&immagine);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // Set explicitly, so that the ink does not depend on the palette of the platform the test runs
    // on.
    ctx.palette.setColor(QPalette::Text, Qt::black);
    d->documentLayout()->draw(&p, ctx);
    return immagine;
}

// Looks in a square around the point: with `raggio` 3 that is 7 x 7 pixels. Parts of the square
// outside the image are skipped, so points on the edge can be asked as well.
bool ScuroVicino(const QImage& immagine, int x, int y, int raggio)
{
    for (int dy = -raggio; dy <= raggio; ++dy)
        for (int dx = -raggio; dx <= raggio; ++dx) {
            const int xx = x + dx, yy = y + dy;
            if (xx >= 0 && yy >= 0 && xx < immagine.width() && yy < immagine.height()
                && qGray(immagine.pixel(xx, yy)) < 128)
                return true;
        }
    return false;
}

TEST_P(BordiSeparatiTest, LeLineeStannoDoveStavano)
{
    const Caso& caso = GetParam();
    if (caso.altezzaPagina > 0)
        GTEST_SKIP() << "one page drawn";
    DocumentoTestoRicco d;
    caso.costruisci(d);
    if (HasFatalFailure())
        return;
    // 300 per inch: a line of one pixel at 96 is about three pixels wide.
    QImage modello(QSize(900, 700), QImage::Format_Grayscale8);
    // 11811 dots per metre x 0.0254 = 300 per inch, and 300 / 96 is about 3.1 pixels for a line of
    // one. It must be set before the copies are laid out, because they take their measures from
    // this image, which is never drawn on.
    modello.setDotsPerMeterX(11811);
    modello.setDotsPerMeterY(11811);
    const auto collassati = Copia(d, &modello, 0, false);
    const auto separati = Copia(d, &modello, 0, true);
    const QImage a = Disegno(collassati.get(), modello.size());
    const QImage b = Disegno(separati.get(), modello.size());
    // Every dark pixel of one has one of the other within a few pixels (the
    // halves of a line round on their own, an outer line stands within the
    // table's outer border), and about as many are dark: no line left out,
    // none drawn twice as wide (two halves of a pixel and a half each darken
    // a pixel more than one line of three).
    qint64 scuriA = 0, scuriB = 0, soliA = 0, soliB = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (qGray(a.pixel(x, y)) < 128) {
                ++scuriA;
                // Adds 1 when the other drawing has no ink within 3 pixels, about the width of one
                // line: a line may shift by its own width but not go missing.
                soliA += !ScuroVicino(b, x, y, 3);
            }
            if (qGray(b.pixel(x, y)) < 128) {
                ++scuriB;
                soliB += !ScuroVicino(a, x, y, 3);
            }
        }
    // Two blank drawings would pass the checks below with zeros everywhere.
    EXPECT_GT(scuriA, 0);
    EXPECT_EQ(soliA, 0) << caso.nome;
    EXPECT_EQ(soliB, 0) << caso.nome;
    // The neighbour search cannot see a line that grew thicker in place; the amount of ink can.
    // With 10000 dark pixels in one drawing, the other may have from 6500 to 13500.
    EXPECT_NEAR(double(scuriB), double(scuriA), 0.35 * scuriA) << caso.nome;
}

// The list is read when the tests are registered, before any SetUp has made the application. That
// works because the cases only hold functions, and a document is built only when a test calls
// them.
INSTANTIATE_TEST_SUITE_P(Tabelle, BordiSeparatiTest, ::testing::ValuesIn(Casi()),
                         [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

} // namespace
