// The editor widget and the print preview on a rich-text document.

#include "reports/avanzamento.h"
#include "reports/pagina_a4.h"
#include "reports/ui/richdoc/attesa_documento.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"
#include "reports/ui/richdoc/vista_pagine.h"

#include "supporto_report.h"
#include "tests/orologio_attese.h"

#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTimer>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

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

// A long text: many pages of lines, laid out over several slices.
void DocumentoLungo(DocumentoTestoRicco& d)
{
    Riempi(d);
    QStringList righe;
    for (int i = 0; i < 1500; ++i)
        righe << QStringLiteral("Riga %1 del documento lungo, con un testo che riempie buona parte della riga.").arg(i);
    d.SetSelectionText(QStringLiteral("\n") + righe.join(QLatin1Char('\n')));
}

// The pages the printer makes of the document.
int PagineStampate(const DocumentoTestoRicco& d)
{
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    ImpostaPaginaDispositivo(d, stampante);
    return Impaginatore(d, &stampante).NumeroPagine();
}

// The preview on screen, its pages asked for as the pane asks.
void Mostra(AnteprimaTestoRicco& a)
{
    a.resize(800, 600);
    a.show();
    QApplication::processEvents();
    a.Aggiorna();
}

// Events let through until the preview has laid every page out.
void AttendiPagine(AnteprimaTestoRicco& a)
{
    for (int i = 0; i < 2000 && !a.Vista()->Completo(); ++i)
        QTest::qWait(1);
}

// The dark pixels (text, lines) of a page where the view shows it.
int ScuriNellaPagina(VistaPagine& v, int pagina)
{
    const QImage img = v.viewport()->grab().toImage();
    const QRect r = v.RiquadroPagina(pagina).adjusted(2, 2, -2, -2) & img.rect();
    int scuri = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++scuri;
    return scuri;
}

// Counts the paintings of a widget.
class ContaDisegni : public QObject
{
public:
    ContaDisegni(QWidget* w, int& n) : n_(n) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++n_;
        return false;
    }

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
    EXPECT_EQ(a.Vista()->NumeroPagine(), 3);
    EXPECT_TRUE(a.ImpaginatoAggiornato());
}

// A long text shows its first page before the rest is laid out; the rest
// is laid out between events, to the same pages the printer makes.
TEST(AnteprimaTestoRicco, MostraLaPrimaPaginaPrimaDiImpaginareIlResto)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    DocumentoLungo(d);
    AnteprimaTestoRicco a(d);
    a.resize(800, 600);
    a.show();
    QApplication::processEvents();
    QSignalSpy completata(a.Vista(), &VistaPagine::Completata);
    a.Aggiorna();
    ASSERT_TRUE(a.Impaginato());
    EXPECT_FALSE(a.Vista()->Completo());
    EXPECT_FALSE(a.ImpaginatoAggiornato());
    EXPECT_GE(a.Vista()->PagineNote(), 1);
    EXPECT_GT(ScuriNellaPagina(*a.Vista(), 1), 50) << "the first page shows its text";

    AttendiPagine(a);
    ASSERT_TRUE(a.Vista()->Completo());
    EXPECT_EQ(completata.count(), 1);
    EXPECT_TRUE(a.ImpaginatoAggiornato());
    EXPECT_EQ(a.Vista()->NumeroPagine(), PagineStampate(d));
    // A change of the document: the pages shown no longer match it.
    d.SetSelectionText(QStringLiteral("Altro."));
    EXPECT_FALSE(a.ImpaginatoAggiornato());
}

// Wheel, page keys, Home and End as a person scrolls: End reaches the real
// last page, laying out what it needs.
TEST(AnteprimaTestoRicco, ScorreFinoAllUltimaPagina)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    DocumentoLungo(d);
    AnteprimaTestoRicco a(d);
    Mostra(a);
    VistaPagine* v = a.Vista();
    v->setFocus();
    QScrollBar* barra = v->verticalScrollBar();
    ASSERT_EQ(barra->value(), 0);
    EXPECT_EQ(v->PaginaCorrente(), 1);

    QWheelEvent rotella(QPointF(100, 100), v->viewport()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v->viewport(), &rotella);
    EXPECT_GT(barra->value(), 0);
    EXPECT_EQ(v->PaginaCorrente(), 2) << "a notch of the wheel is a page";

    QTest::keyClick(v, Qt::Key_PageDown);
    EXPECT_EQ(v->PaginaCorrente(), 3);
    QTest::keyClick(v, Qt::Key_PageUp);
    EXPECT_EQ(v->PaginaCorrente(), 2);

    ASSERT_FALSE(v->Completo());
    QTest::keyClick(v, Qt::Key_End);
    EXPECT_TRUE(v->Completo());
    EXPECT_EQ(barra->value(), barra->maximum());
    EXPECT_EQ(v->PaginaCorrente(), PagineStampate(d));
    EXPECT_GT(ScuriNellaPagina(*v, v->PaginaCorrente()), 20) << "the last page shows its text";

    QTest::keyClick(v, Qt::Key_Home);
    EXPECT_EQ(barra->value(), 0);
    EXPECT_EQ(v->PaginaCorrente(), 1);
}

// A picture wider than the page at the end of a long text: the layout done
// in slices ends, as the whole one does, narrowing what passes the width.
TEST(AnteprimaTestoRicco, ImpaginazioneASpicchiRestringeComeQuellaIntera)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    DocumentoLungo(d);
    QImage figura(40, 20, QImage::Format_RGB32);
    figura.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    figura.save(&b, "PNG");
    d.RegistraImmagine(QStringLiteral("figura.png"), png);
    QTextCursor c(d.DocumentoParte(Parte::Principale));
    c.movePosition(QTextCursor::End);
    c.insertBlock();
    QTextImageFormat larga;
    larga.setName(QStringLiteral("figura.png"));
    larga.setWidth(2000);
    larga.setHeight(100);
    c.insertImage(larga);

    AnteprimaTestoRicco a(d);
    Mostra(a);
    ASSERT_FALSE(a.Vista()->Completo());
    EXPECT_EQ(a.Impaginato()->Restringimenti(), 0);
    int cambi = 0;
    QObject::connect(a.Vista(), &VistaPagine::PagineCambiate, &a, [&] { ++cambi; });
    AttendiPagine(a);
    ASSERT_TRUE(a.Vista()->Completo());
    EXPECT_GT(a.Impaginato()->Restringimenti(), 0);
    EXPECT_GT(cambi, 0);
    const double larghezza = a.Impaginato()->LarghezzaCorpo();
    for (const QRectF& r : a.Impaginato()->Riquadri())
        EXPECT_LE(r.right(), larghezza + 0.5) << "ends at " << r.right() << " of " << larghezza;
    EXPECT_EQ(a.Vista()->NumeroPagine(), PagineStampate(d));
}

// A document being made or exported meanwhile goes first, the rest of the
// pages are laid out after it; a dialog the user reads (a file name asked
// for) leaves them going. Hidden (another tab, another document), the
// preview lays nothing out until it shows again.
TEST(AnteprimaTestoRicco, RimandaIlRestoAUnLavoroEFinoAQuandoNonSiVede)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    DocumentoLungo(d);
    AnteprimaTestoRicco a(d);
    Mostra(a);
    ASSERT_FALSE(a.Vista()->Completo());
    for (int tipo = 0; tipo < 2; ++tipo) {
        std::optional<AttesaDocumento> documento;
        std::optional<AvanzamentoEsportazione> esportazione;
        if (tipo == 0)
            documento.emplace(&a);
        else
            esportazione.emplace(&a, QStringLiteral("Esportazione"));
        QTest::qWait(200);
        EXPECT_FALSE(a.Vista()->Completo()) << tipo;
    }
    a.hide();
    QTest::qWait(200);
    EXPECT_FALSE(a.Vista()->Completo());
    a.show();
    {
        QDialog nome;
        nome.setWindowModality(Qt::ApplicationModal);
        nome.show();
        AttendiPagine(a);
        EXPECT_TRUE(a.Vista()->Completo()) << "laid out while a dialog is read";
    }
}

// The document changes while the rest of its pages are being laid out:
// the new pages replace them.
TEST(AnteprimaTestoRicco, CambioDuranteLImpaginazioneMostraLePagineNuove)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    DocumentoLungo(d);
    AnteprimaTestoRicco a(d);
    Mostra(a);
    const std::weak_ptr<const Impaginatore> vecchie = a.Impaginato();
    ASSERT_FALSE(a.Vista()->Completo());
    QApplication::processEvents();

    d.ClearAll();
    CinquePagine(d);
    a.Aggiorna();
    EXPECT_NE(a.Impaginato(), vecchie.lock());
    EXPECT_TRUE(vecchie.expired()) << "the old pages are let go";
    AttendiPagine(a);
    EXPECT_EQ(a.Vista()->NumeroPagine(), 5);
    EXPECT_TRUE(a.ImpaginatoAggiornato());
}

// The progress window of a long layout (End on a long text) lets the
// windows paint: the view paints the pages being laid out, which stay alive,
// and a new layout asked for meanwhile waits for the end of this one.
TEST(AnteprimaTestoRicco, NonDisegnaLePagineVecchieMentreLeRifa)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    DocumentoLungo(d);
    AnteprimaTestoRicco a(d);
    Mostra(a);
    ASSERT_FALSE(a.Vista()->Completo());
    const std::shared_ptr<const Impaginatore> inCorso = a.Impaginato();
    int dipinti = 0;
    ContaDisegni sonda(a.Vista()->viewport(), dipinti);

    int chiamate = 0, dipintiDurante = 0, altrePagine = 0;
    // As the progress window of the layout does once it shows (the layout's
    // own wait is within this one, which leaves the handler to the test).
    std::optional<AttesaDocumento> attesa(std::in_place, &a);
    const auto prima = ImpostaGestoreAvanzamento([&] {
        ++chiamate;
        // The document changes and the pane asks for the pages again.
        if (chiamate == 1) {
            d.ClearAll();
            CinquePagine(d);
            a.Aggiorna();
        }
        a.Vista()->viewport()->update();
        const int n = dipinti;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        dipintiDurante += dipinti - n;
        if (a.Impaginato() != inCorso)
            ++altrePagine;
    });
    a.Vista()->setFocus();
    {
        // The handler is called at most every 40 ms of the waits' clock,
        // here 10 ms on at each reading: at the first beat, then at every
        // few.
        orologio_attese::Finto orologio(10);
        QTest::keyClick(a.Vista(), Qt::Key_End);
    }
    ImpostaGestoreAvanzamento(prima);
    attesa.reset();
    ASSERT_GT(chiamate, 0);
    EXPECT_GT(dipintiDurante, 0) << "the view paints while the pages are laid out";
    EXPECT_EQ(altrePagine, 0) << "the pages being laid out were replaced";
    EXPECT_TRUE(inCorso->Completo());
    // The new pages come after, and are painted.
    const int dopo = dipinti;
    for (int i = 0; i < 2000 && a.Impaginato() == inCorso; ++i)
        QTest::qWait(1);
    EXPECT_NE(a.Impaginato(), inCorso);
    QApplication::processEvents();
    EXPECT_GT(dipinti, dopo);
    EXPECT_EQ(a.Vista()->NumeroPagine(), 5);
}

// Asked for again by an event let through while its pages are laid out: the
// preview makes them again afterwards, once.
TEST(AnteprimaTestoRicco, RichiestaMentreLePagineSiFannoLeRifaDopo)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    DocumentoLungo(d);
    AnteprimaTestoRicco a(d);
    Mostra(a);
    ASSERT_FALSE(a.Vista()->Completo());
    int fatte = 0;
    QObject::connect(a.Vista(), &VistaPagine::PagineCambiate, &a, [&, ultime = a.Impaginato().get()]() mutable {
        if (a.Impaginato().get() != ultime) {
            ultime = a.Impaginato().get();
            ++fatte;
        }
    });

    int chiamate = 0, fatteDentro = 0;
    // As the progress window of the layout does once it shows (the layout's
    // own wait is within this one, which leaves the handler to the test).
    std::optional<AttesaDocumento> attesa(std::in_place, &a);
    const auto prima = ImpostaGestoreAvanzamento([&] {
        if (chiamate++ < 3) {
            const int n = fatte;
            // Changed: the pages are to be made anew (the same text would
            // be shown from the pages it has).
            if (chiamate == 1) {
                d.SetSelectionStart(-1);
                d.SetSelectionText(QStringLiteral(" Aggiunto."));
            }
            a.Aggiorna();
            fatteDentro += fatte - n;
        }
    });
    a.Vista()->setFocus();
    {
        // The handler is called at most every 40 ms of the waits' clock,
        // here 10 ms on at each reading: at the first beat, then at every
        // few.
        orologio_attese::Finto orologio(10);
        QTest::keyClick(a.Vista(), Qt::Key_End);
    }
    ImpostaGestoreAvanzamento(prima);
    attesa.reset();
    ASSERT_GT(chiamate, 0);
    EXPECT_EQ(fatteDentro, 0) << "no pages made inside the others";
    const int primaDegliEventi = fatte;
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(fatte, primaDegliEventi + 1) << "made again once";
    EXPECT_EQ(a.Vista()->NumeroPagine(), PagineStampate(d));
}

// The background mode: a note, then the pages drawn on another thread.
TEST(AnteprimaTestoRicco, InSottofondoMostraLePagineQuandoPronte)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    CinquePagine(d);
    AnteprimaTestoRicco a(d);
    a.ImpostaInSottofondo(true);
    a.resize(800, 600);
    a.show();
    QSignalSpy pronta(&a, &AnteprimaTestoRicco::AnteprimaPronta);
    a.Aggiorna();
    EXPECT_TRUE(a.InPreparazione());
    ASSERT_TRUE(pronta.wait(10000));
    EXPECT_FALSE(a.InPreparazione());
    EXPECT_FALSE(a.Impaginato()) << "no layout kept for the pages drawn apart";
    EXPECT_EQ(a.Vista()->NumeroPagine(), 5);
    QApplication::processEvents();
    EXPECT_GT(ScuriNellaPagina(*a.Vista(), 1), 20) << "the first page shows its text";
}

// Every word of a PDF with where it stands, page by page.
QString ParolePdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    QStringList righe;
    for (const QString& riga : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (riga.contains(QStringLiteral("<word")) || riga.contains(QStringLiteral("<page")))
            righe << riga.trimmed();
    return righe.join(QLatin1Char('\n'));
}

// The PDF of a document the preview shows is drawn from the preview's own
// pages (laid out to the end first): the same file as from a document
// nobody shows. Once the document changes, those pages are not used: a
// preview on screen makes its new pages for the export.
TEST(AnteprimaTestoRicco, IlPdfDelDocumentoMostratoNeUsaLePagineFinchéCorrispondono)
{
    report_test::Applicazione();
    QTemporaryDir cartella;
    DocumentoTestoRicco d, uguale;
    DocumentoLungo(d);
    DocumentoLungo(uguale);
    AnteprimaTestoRicco a(d);
    a.resize(800, 600);
    a.show();
    a.Aggiorna();
    ASSERT_FALSE(a.Vista()->Completo());
    EXPECT_EQ(d.PagineMostrate(), a.Impaginato());
    EXPECT_FALSE(uguale.PagineMostrate());

    QString errore;
    const QString mostrato = cartella.filePath(QStringLiteral("mostrato.pdf"));
    const QString nonMostrato = cartella.filePath(QStringLiteral("non_mostrato.pdf"));
    ASSERT_TRUE(ScriviPdf(d, mostrato, errore)) << errore.toStdString();
    EXPECT_TRUE(a.Impaginato()->Completo()) << "the export laid the shown pages out to their end";
    ASSERT_TRUE(ScriviPdf(uguale, nonMostrato, errore)) << errore.toStdString();
    const QString parole = ParolePdf(mostrato);
    EXPECT_GT(parole.count(QStringLiteral("<page")), 5);
    EXPECT_EQ(parole, ParolePdf(nonMostrato));

    // Changed after the pages were made: those pages are not drawn. The
    // preview on screen makes its pages of the new text for the export,
    // which lays them out once for both: the preview shows them afterwards.
    const std::shared_ptr<const Impaginatore> prima = a.Impaginato();
    d.SetSelectionStart(-1);
    d.SetSelectionText(QStringLiteral("\nCapoverso aggiunto dopo l'anteprima."));
    EXPECT_FALSE(a.PagineDelDocumento());
    ASSERT_TRUE(ScriviPdf(d, mostrato, errore)) << errore.toStdString();
    EXPECT_TRUE(ParolePdf(mostrato).contains(QStringLiteral(">aggiunto<")));
    EXPECT_NE(a.Impaginato(), prima);
    EXPECT_TRUE(a.ImpaginatoAggiornato()) << "the preview shows the pages the export laid out";
    // A preview out of sight makes none: the export lays out its own.
    a.hide();
    d.SetSelectionText(QStringLiteral(" Ancora."));
    EXPECT_FALSE(d.PagineMostrate());
    ASSERT_TRUE(ScriviPdf(d, mostrato, errore)) << errore.toStdString();
    EXPECT_TRUE(ParolePdf(mostrato).contains(QStringLiteral(">Ancora.<")));
    EXPECT_FALSE(a.PagineDelDocumento());

    // A preview that goes takes its pages off the document.
    {
        AnteprimaTestoRicco altra(uguale);
        altra.Aggiorna();
        EXPECT_TRUE(uguale.PagineMostrate());
    }
    EXPECT_FALSE(uguale.PagineMostrate());
}

// What the pages are made from: the same document made twice is the same;
// any change of what is printed (a figure, a format, a cell, the page, a
// header, a list, a picture's bytes) is another.
TEST(DocumentoTestoRicco, ImprontaUgualeSoloPerLoStessoDocumento)
{
    report_test::Applicazione();
    DocumentoTestoRicco base, rifatto;
    Riempi(base);
    Riempi(rifatto);
    EXPECT_TRUE(base.Impronta() == rifatto.Impronta()) << "the same document made again";

    struct Cambio
    {
        const char* nome;
        std::function<void(DocumentoTestoRicco&)> cambia;
        bool stessoTesto = false;   // the main text and page as they were
    };
    const std::vector<Cambio> cambi = {
        {"a figure of the table", [](DocumentoTestoRicco& d) { d.SetTableCellText(12, 2, 2, QStringLiteral("1235")); }},
        {"a word made bold",
         [](DocumentoTestoRicco& d) {
             d.SetSelectionStart(0);
             d.SetSelectionLength(7);
             d.SetSelectionBold(true);
         }},
        {"a cell's background",
         [](DocumentoTestoRicco& d) { d.SetTableCellAttribute(12, 2, 2, AttributoCella::Sfondo, 0xCCCCCC); }},
        {"a cell's line", [](DocumentoTestoRicco& d) { d.SetTableCellAttribute(12, 3, 3, AttributoCella::LineaSotto, 2); }},
        {"the left margin", [](DocumentoTestoRicco& d) { d.SetPageMarginLeft(d.PageMarginLeft() + 20); }},
        {"the page's height", [](DocumentoTestoRicco& d) { d.SetPageHeight(d.PageHeight() - 20); }},
        {"the header's text",
         [](DocumentoTestoRicco& d) {
             d.SetHeaderFooterSelect(Parte::Intestazione);
             d.SetSelectionStart(-1);
             d.SetSelectionText(QStringLiteral(" bis"));
         },
         true},
        {"the footer's text made bold",
         [](DocumentoTestoRicco& d) {
             d.SetHeaderFooterSelect(Parte::PiePagina);
             d.SetSelectionStart(0);
             d.SetSelectionLength(3);
             d.SetSelectionBold(true);
         },
         true},
        {"the footer left out", [](DocumentoTestoRicco& d) { d.SetHeaderFooter(Parte::Intestazione); }},
        {"a paragraph made a list",
         [](DocumentoTestoRicco& d) {
             d.SetSelectionStart(0);
             d.SetListType(1);
         }},
        {"a page break", [](DocumentoTestoRicco& d) {
             d.SetSelectionStart(0);
             d.SetPageBreakBefore(true);
         }},
        {"a paragraph centred", [](DocumentoTestoRicco& d) {
             d.SetSelectionStart(0);
             d.SetParagraphAlignment(2);
         }},
        {"a word coloured", [](DocumentoTestoRicco& d) {
             d.SetSelectionStart(0);
             d.SetSelectionLength(7);
             d.SetForeColor(0xFF0000);
         }},
    };
    for (const Cambio& c : cambi) {
        SCOPED_TRACE(c.nome);
        DocumentoTestoRicco cambiato;
        Riempi(cambiato);
        c.cambia(cambiato);
        EXPECT_FALSE(cambiato.Impronta() == base.Impronta());
        EXPECT_EQ(cambiato.Impronta().StessoTesto(base.Impronta()), c.stessoTesto);
    }
    EXPECT_TRUE(rifatto.Impronta().StessoTesto(base.Impronta()));

    // Two pictures of the same size and name, one pixel apart.
    QTemporaryDir cartella;
    const auto conFigura = [&](QRgb colore, DocumentoTestoRicco& d) {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.setPixel(3, 3, colore);
        const QString file = cartella.filePath(QStringLiteral("figura%1.png").arg(colore, 0, 16));
        ASSERT_TRUE(img.save(file));
        Riempi(d);
        d.SetSelectionStart(0);
        ASSERT_TRUE(d.InsertPicture(file, AllaPosizione, 100, 100));
    };
    DocumentoTestoRicco nera, rossa, ancoraNera;
    conFigura(qRgb(0, 0, 0), nera);
    conFigura(qRgb(255, 0, 0), rossa);
    conFigura(qRgb(0, 0, 0), ancoraNera);
    EXPECT_TRUE(nera.Impronta() == ancoraNera.Impronta());
    EXPECT_FALSE(nera.Impronta() == rossa.Impronta()) << "a picture's bytes";
    EXPECT_FALSE(nera.Impronta().StessoTesto(rossa.Impronta())) << "a picture's bytes";
}

// A document emptied and made again as it was (a report chosen again and
// made anew from the same figures) is shown and exported from the pages laid
// out before; made with a figure changed, from new pages with the new figure,
// and the pages before come back when the document is as it was again.
TEST(AnteprimaTestoRicco, LoStessoDocumentoRifattoRiprendeLePagineGiaFatte)
{
    report_test::Applicazione();
    QTemporaryDir cartella;
    DocumentoTestoRicco d;
    const auto fai = [&d](const QString& cifra) {
        d.ClearAll();
        CinquePagine(d);
        d.SetTableCellText(12, 2, 2, cifra);
    };
    fai(QStringLiteral("4321"));
    AnteprimaTestoRicco a(d);
    Mostra(a);
    AttendiPagine(a);
    const std::shared_ptr<const Impaginatore> prime = a.Impaginato();
    ASSERT_TRUE(prime && prime->Completo());
    const QString pdf = cartella.filePath(QStringLiteral("documento.pdf"));
    QString errore;
    ASSERT_TRUE(ScriviPdf(d, pdf, errore)) << errore.toStdString();
    const QString paroleprime = ParolePdf(pdf);
    EXPECT_TRUE(paroleprime.contains(QStringLiteral(">4321<")));

    // Made again alike: the same pages, shown and exported at once.
    a.Svuota();
    fai(QStringLiteral("4321"));
    EXPECT_FALSE(a.PagineDelDocumento());
    ASSERT_TRUE(ScriviPdf(d, pdf, errore)) << errore.toStdString();
    EXPECT_EQ(a.Impaginato(), prime) << "the pages laid out before";
    EXPECT_EQ(ParolePdf(pdf), paroleprime);

    // A figure changed: new pages, with the new figure and not the old.
    a.Svuota();
    fai(QStringLiteral("8765"));
    ASSERT_TRUE(ScriviPdf(d, pdf, errore)) << errore.toStdString();
    const std::shared_ptr<const Impaginatore> seconde = a.Impaginato();
    EXPECT_NE(seconde, prime);
    const QString parole = ParolePdf(pdf);
    EXPECT_TRUE(parole.contains(QStringLiteral(">8765<")));
    EXPECT_FALSE(parole.contains(QStringLiteral(">4321<")));
    // As a document nobody showed lays it out.
    DocumentoTestoRicco nuovo;
    CinquePagine(nuovo);
    nuovo.SetTableCellText(12, 2, 2, QStringLiteral("8765"));
    const QString pdfNuovo = cartella.filePath(QStringLiteral("nuovo.pdf"));
    ASSERT_TRUE(ScriviPdf(nuovo, pdfNuovo, errore)) << errore.toStdString();
    EXPECT_EQ(parole, ParolePdf(pdfNuovo));

    // Back as it was: the first pages again, shown by the preview itself.
    a.Svuota();
    fai(QStringLiteral("4321"));
    a.Aggiorna();
    EXPECT_EQ(a.Impaginato(), prime);
    EXPECT_TRUE(a.ImpaginatoAggiornato());
    // Asked for again with nothing changed: the same pages.
    a.Aggiorna();
    EXPECT_EQ(a.Impaginato(), prime);
    // Changed in place after they were shown: new pages again.
    d.SetTableCellText(12, 2, 2, QStringLiteral("4322"));
    ASSERT_TRUE(ScriviPdf(d, pdf, errore)) << errore.toStdString();
    EXPECT_NE(a.Impaginato(), prime);
    EXPECT_TRUE(ParolePdf(pdf).contains(QStringLiteral(">4322<")));
}

// A long document made again with its footer alone changed (the date of a
// new calculation with the same figures): its pages are whole at once, the
// main text's layout taken from the pages before, and they print the new
// footer on every page as the document laid out anew does.
TEST(AnteprimaTestoRicco, SoloIlPiePaginaCambiatoRiprendeIlTestoImpaginato)
{
    report_test::Applicazione();
    QTemporaryDir cartella;
    DocumentoTestoRicco d;
    const auto fai = [](DocumentoTestoRicco& documento, const QString& piede) {
        documento.ClearAll();
        DocumentoLungo(documento);
        documento.SetHeaderFooterSelect(Parte::PiePagina);
        documento.SetSelectionStart(0);
        documento.SetSelectionText(piede);
        documento.SetHeaderFooterSelect(Parte::Principale);
    };
    fai(d, QStringLiteral("Calcolo del 1 marzo "));
    AnteprimaTestoRicco a(d);
    Mostra(a);
    AttendiPagine(a);
    const std::shared_ptr<const Impaginatore> prime = a.Impaginato();
    ASSERT_TRUE(prime && prime->Completo());
    const int pagine = prime->NumeroPagine();
    ASSERT_GT(pagine, 5);

    a.Svuota();
    fai(d, QStringLiteral("Calcolo del 2 aprile "));
    a.Aggiorna();
    const std::shared_ptr<const Impaginatore> seconde = a.Impaginato();
    ASSERT_NE(seconde, prime);
    EXPECT_TRUE(seconde->Completo()) << "the main text laid out again";
    EXPECT_EQ(seconde->NumeroPagine(), pagine);
    const QString pdf = cartella.filePath(QStringLiteral("documento.pdf"));
    QString errore;
    ASSERT_TRUE(ScriviPdf(d, pdf, errore)) << errore.toStdString();
    const QString parole = ParolePdf(pdf);
    EXPECT_EQ(parole.count(QStringLiteral(">aprile<")), pagine);
    EXPECT_FALSE(parole.contains(QStringLiteral(">marzo<")));
    DocumentoTestoRicco nuovo;
    fai(nuovo, QStringLiteral("Calcolo del 2 aprile "));
    const QString pdfNuovo = cartella.filePath(QStringLiteral("nuovo.pdf"));
    ASSERT_TRUE(ScriviPdf(nuovo, pdfNuovo, errore)) << errore.toStdString();
    EXPECT_EQ(parole, ParolePdf(pdfNuovo));
    // The pages before still draw their own footer, from the text they share.
    QBuffer primeInPdf;
    primeInPdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter w(&primeInPdf);
        w.setResolution(int(prime->Risoluzione()));
        ImpostaPaginaDispositivo(d, w);
        QPainter p(&w);
        ASSERT_TRUE(prime->Disegna(p));
    }
    const QString pdfPrime = cartella.filePath(QStringLiteral("prime.pdf"));
    QFile file(pdfPrime);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(primeInPdf.data());
    file.close();
    const QString parolePrime = ParolePdf(pdfPrime);
    EXPECT_EQ(parolePrime.count(QStringLiteral(">marzo<")), pagine);
    EXPECT_FALSE(parolePrime.contains(QStringLiteral(">aprile<")));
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

namespace {

// A two-column table, labels on the left (5 cm) and values on the right
// (12 cm), laid out for a PDF page: the table's height.
double AltezzaTabellaEtichette(const QString& valore)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    EXPECT_TRUE(d.TableInsert(2, 2, AllaPosizione, 5));
    EXPECT_TRUE(d.SetTableCellAttribute(5, 0, 1, AttributoCella::Larghezza, 2835));
    EXPECT_TRUE(d.SetTableCellAttribute(5, 0, 2, AttributoCella::Larghezza, 6800));
    d.SetTableCellText(5, 1, 1, QStringLiteral("Indirizzo dell'edificio"));
    d.SetTableCellText(5, 1, 2, valore);
    d.SetTableCellText(5, 2, 1, QStringLiteral("Comune di ubicazione"));
    d.SetTableCellText(5, 2, 2, QStringLiteral("Novara"));
    QBuffer memoria;
    EXPECT_TRUE(memoria.open(QIODevice::WriteOnly));
    QPdfWriter w(&memoria);
    w.setResolution(600);
    ImpostaPaginaDispositivo(d, w);
    const Impaginatore impaginato(d, &w);
    const QList<QRectF> riquadri = impaginato.Riquadri();
    EXPECT_EQ(riquadri.size(), 1);
    for (const QRectF& r : riquadri)
        EXPECT_LE(r.right(), impaginato.LarghezzaCorpo() + 0.5);
    return riquadri.isEmpty() ? 0.0 : riquadri.front().height() / w.logicalDpiY() * 72.0;
}

} // namespace

TEST(TabelleStampate, UnaParolaSenzaSpaziSiSpezzaELeEtichetteTengonoLaLoroColonna)
{
    // 160 characters with no space (an address typed without them), and the
    // same characters with spaces: the long word breaks in its own column,
    // the labels keep theirs, so the table is no taller than with the spaces.
    QString parola;
    QString spaziata;
    for (int i = 0; i < 16; ++i) {
        const QString pezzo = QStringLiteral("ViaGaribaldi").left(9) + QString::number(i % 10);
        parola += pezzo;
        spaziata += pezzo + (i < 15 ? QStringLiteral(" ") : QString());
    }
    ASSERT_EQ(parola.size(), 160);
    const double conSpazi = AltezzaTabellaEtichette(spaziata);
    const double senzaSpazi = AltezzaTabellaEtichette(parola);
    ASSERT_GT(conSpazi, 0.0);
    // Labels broken letter by letter would make the first row many lines tall.
    EXPECT_LE(senzaSpazi, conSpazi + 2.0) << "with spaces " << conSpazi << " pt, without " << senzaSpazi << " pt";
}

namespace {

// The text of one page of a PDF file.
QString TestoPagina(const QString& pdf, int pagina)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                          QString::number(pagina), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(TabelleStampate, LaRigaDIntestazioneRestaInteraEConLaRigaSeguente)
{
    // Lines of text push a table with a shaded two-line heading row down
    // the first page, a line at a time, across the page's end: wherever it
    // falls, the heading's lines and the first row under them print on one
    // page.
    report_test::Applicazione();
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    int divise = 0;
    for (int righe = 40; righe <= 62; ++righe) {
        SCOPED_TRACE(righe);
        DocumentoTestoRicco d;
        QStringList testo;
        for (int i = 0; i < righe; ++i)
            testo << QStringLiteral("Riga di testo numero %1").arg(i);
        d.SetSelectionText(testo.join(QLatin1Char('\n')) + QStringLiteral("\n"));
        ASSERT_TRUE(d.TableInsert(3, 2, AllaPosizione, 5));
        ASSERT_TRUE(d.SetTableCellAttribute(5, 0, 1, AttributoCella::Larghezza, 1100));
        ASSERT_TRUE(d.SetTableCellAttribute(5, 0, 2, AttributoCella::Larghezza, 6000));
        ASSERT_TRUE(d.SetTableCellAttribute(5, 1, 0, AttributoCella::Sfondo, 0xDDDDDD));
        d.SetTableCellText(5, 1, 1, QStringLiteral("Tempo di ritorno [anni]"));
        d.SetTableCellText(5, 1, 2, QStringLiteral("Intervento"));
        d.SetTableCellText(5, 2, 1, QStringLiteral("Sette"));
        d.SetTableCellText(5, 2, 2, QStringLiteral("Cappotto"));
        d.SetTableCellText(5, 3, 1, QStringLiteral("Nove"));
        d.SetTableCellText(5, 3, 2, QStringLiteral("Serramenti"));
        const QString pdf = cartella.filePath(QStringLiteral("tabella%1.pdf").arg(righe));
        QString errore;
        ASSERT_TRUE(ScriviPdf(d, pdf, errore)) << errore.toStdString();
        const QString prima = TestoPagina(pdf, 1);
        const QString seconda = TestoPagina(pdf, 2);
        const QString& intestazione = prima.contains(QStringLiteral("Tempo")) ? prima : seconda;
        ASSERT_TRUE(intestazione.contains(QStringLiteral("Tempo")));
        EXPECT_TRUE(intestazione.contains(QStringLiteral("[anni]")));
        EXPECT_TRUE(intestazione.contains(QStringLiteral("Cappotto")));
        if (seconda.contains(QStringLiteral("Tempo")))
            ++divise;
    }
    // The table did reach the page's end.
    EXPECT_GT(divise, 0);
}

TEST(TabelleStampate, UnaPaginaNonIniziaConUnaRigaVuota)
{
    // Lines of text push a blank line (the gap between two parts) down the
    // first page across its end: the second page starts with text at the
    // top of its body, never with the blank line.
    report_test::Applicazione();
    int aCapo = 0;
    for (int righe = 40; righe <= 62; ++righe) {
        SCOPED_TRACE(righe);
        DocumentoTestoRicco d;
        QStringList testo;
        for (int i = 0; i < righe; ++i)
            testo << QStringLiteral("Riga di testo numero %1").arg(i);
        d.SetSelectionText(testo.join(QLatin1Char('\n')) + QStringLiteral("\n\nTesto dopo la riga vuota\nUltima riga"));
        QBuffer memoria;
        ASSERT_TRUE(memoria.open(QIODevice::WriteOnly));
        QPdfWriter w(&memoria);
        w.setResolution(72);
        ImpostaPaginaDispositivo(d, w);
        const Impaginatore impaginato(d, &w);
        if (impaginato.NumeroPagine() < 2)
            continue;
        const QSizeF misura = impaginato.MisuraPagina();
        QImage pagina(misura.toSize(), QImage::Format_RGB32);
        pagina.setDotsPerMeterX(int(72 / 0.0254));
        pagina.setDotsPerMeterY(int(72 / 0.0254));
        pagina.fill(Qt::white);
        {
            QPainter p(&pagina);
            impaginato.DisegnaPagina(p, 2);
        }
        int primaScritta = -1;
        for (int y = 0; y < pagina.height() && primaScritta < 0; ++y)
            for (int x = 0; x < pagina.width(); ++x)
                if (qGray(pagina.pixel(x, y)) < 160) {
                    primaScritta = y;
                    break;
                }
        const double corpo = d.ImpostazioniPagina().sopra / 20.0;   // points
        ASSERT_GE(primaScritta, 0);
        // Less than a line below the body's top.
        EXPECT_LT(primaScritta, corpo + 8) << "the first text at " << primaScritta << " pt, the body at " << corpo;
        ++aCapo;
    }
    EXPECT_GT(aCapo, 0);
}

// A command whose work comes in parts, each shorter than the wait before
// the window (the document made, then its pages laid out after the command
// returned): the window shows once the whole has lasted that long, when the
// next part starts soon enough after the last to be the same work. The
// waits' clock is the test's: each step of the work lasts 5 ms on it.
TEST(AttesaDocumento, LaFinestraContaLePartiDiUnoStessoLavoro)
{
    report_test::Applicazione();
    QWidget finestra;
    finestra.show();
    ASSERT_EQ(AttesaDocumento::RitardoMs, 500);
    struct Caso
    {
        int pausa;   // ms between the two parts
        bool mostrata;   // the window shows in the second part
    };
    for (const Caso& caso : {Caso{0, true}, Caso{300, true}, Caso{301, false}}) {
        orologio_attese::Finto orologio;
        const auto parte = [&] {
            AttesaDocumento attesa(&finestra);
            for (int i = 0; i < 70; ++i) {
                orologio.Avanza(5);
                Avanzamento();
            }
        };
        const int prima = AttesaDocumento::VolteMostrata();
        parte();
        QApplication::processEvents();
        EXPECT_EQ(AttesaDocumento::VolteMostrata(), prima) << "not yet: a part alone is short; pause " << caso.pausa;
        orologio.Avanza(caso.pausa);
        parte();
        EXPECT_EQ(AttesaDocumento::VolteMostrata(), prima + (caso.mostrata ? 1 : 0))
            << (caso.mostrata ? "the two parts together are not short" : "a part long after the other is new work")
            << "; pause " << caso.pausa;
    }
}

// The values a progress window's bar shows on screen: its value at each of
// its paints.
struct DipintiBarra : QObject
{
    QList<int> valori;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            if (auto* barra = qobject_cast<QProgressBar*>(o); barra && (valori.isEmpty() || valori.back() != barra->value()))
                valori << barra->value();
        return false;
    }
};

// An export whose window shows only after the wait before it: the step told
// at its start and what the work told within it meanwhile are where its bar
// starts, and the bar moves on screen with the work to its end (it stood
// empty until the work was over). The work's steps are 10 ms apart on the
// waits' clock.
TEST(AvanzamentoEsportazione, LaBarraPartDaDoveIlLavoroEraQuandoSiMostra)
{
    report_test::Applicazione();
    QWidget finestra;
    finestra.show();
    ASSERT_EQ(AvanzamentoEsportazione::RitardoMs, 500);
    orologio_attese::Finto orologio;
    QList<int> valori;
    DipintiBarra dipinti;
    AttesaDocumento::OsservaBarra = [&](const QString&, int valore, int massimo) {
        if (valori.isEmpty())
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("AvanzamentoEsportazione"))
                    if (auto* barra = w->findChild<QProgressBar*>())
                        barra->installEventFilter(&dipinti);
        if (massimo > 0)
            valori << valore;
    };
    const auto ripristina = qScopeGuard([] { AttesaDocumento::OsservaBarra = nullptr; });
    const int prima = AttesaDocumento::VolteMostrata();
    {
        AvanzamentoEsportazione esportazione(&finestra, QStringLiteral("Esportazione"));
        ASSERT_TRUE(esportazione.Passo(0, 1));
        for (int i = 1; i <= 100; ++i) {
            orologio.Avanza(10);
            Avanzamento(i, 100);
        }
        ASSERT_EQ(AttesaDocumento::VolteMostrata(), prima + 1) << "the window did not show";
    }
    ASSERT_FALSE(valori.isEmpty());
    // Shown at the first beat past 500 ms, where the work was.
    EXPECT_GE(valori.front(), 500) << "the bar started empty";
    EXPECT_LE(valori.front(), 600);
    EXPECT_TRUE(std::is_sorted(valori.begin(), valori.end()));
    EXPECT_EQ(valori.back(), 1000);
    // On screen: painted at every percent or so of the way, not once at its end.
    ASSERT_FALSE(dipinti.valori.isEmpty()) << "the bar was never painted";
    EXPECT_GE(dipinti.valori.size(), 20) << "painted " << dipinti.valori.size() << " values";
    EXPECT_TRUE(std::is_sorted(dipinti.valori.begin(), dipinti.valori.end()));
    EXPECT_EQ(dipinti.valori.back(), 1000);
}

// The pages laid out to the end under the progress window: its bar moves
// with the layout, never back, to its end.
TEST(AttesaDocumento, LaBarraSegueLImpaginazione)
{
    report_test::Applicazione();
    DocumentoTestoRicco d;
    DocumentoLungo(d);
    d.SetSelectionText(d.Text());
    AnteprimaTestoRicco a(d);
    Mostra(a);
    ASSERT_FALSE(a.Vista()->Completo());
    AttesaDocumento::RitardoMs = 0;
    // Every value the window's bar takes (a busy bar left out).
    QList<int> valori;
    bool osserva = false;
    AttesaDocumento::OsservaBarra = [&valori, &osserva](const QString&, int valore, int massimo) {
        if (osserva && massimo > 0 && (valori.isEmpty() || valori.back() != valore))
            valori << valore;
    };
    const auto ripristina = qScopeGuard([] { AttesaDocumento::OsservaBarra = nullptr; });
    osserva = true;
    const int pagine = a.Vista()->NumeroPagine();
    osserva = false;
    AttesaDocumento::RitardoMs = 500;
    EXPECT_EQ(pagine, PagineStampate(d));
    ASSERT_GE(valori.size(), 3) << "the bar stood still";
    EXPECT_TRUE(std::is_sorted(valori.begin(), valori.end()));
    EXPECT_GT(valori.back(), 500);

    // A stored document read again (a document shown again): the bar
    // follows the reading.
    for (int i = 0; i < 3; ++i)
        d.SetSelectionText(d.Text());
    QByteArray byte;
    ASSERT_TRUE(d.SaveToBytes(byte, FormatoTesto::NativoSalva));
    valori.clear();
    AttesaDocumento::RitardoMs = 0;
    osserva = true;
    {
        AttesaDocumento attesa(&a);
        DocumentoTestoRicco letto;
        ASSERT_TRUE(letto.LoadFromBytes(byte, FormatoTesto::NativoCarica));
    }
    osserva = false;
    AttesaDocumento::RitardoMs = 500;
    ASSERT_GE(valori.size(), 2) << "the bar stood still while the document was read";
    EXPECT_TRUE(std::is_sorted(valori.begin(), valori.end()));
}

TEST(TabelleStampate, IlTitoloDellaTabellaPassaConLaSuaIntestazione)
{
    // A bold heading line just before the table goes to the next page with
    // the table's heading row, never left alone at the page's foot.
    report_test::Applicazione();
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    int spostate = 0;
    for (int righe = 48; righe <= 60; ++righe) {
        SCOPED_TRACE(righe);
        DocumentoTestoRicco d;
        QStringList testo;
        for (int i = 0; i < righe; ++i)
            testo << QStringLiteral("Riga di testo numero %1").arg(i);
        d.SetSelectionText(testo.join(QLatin1Char('\n')) + QStringLiteral("\n"));
        const int inizio = d.SelectionStart();
        d.SetSelectionText(QStringLiteral("5. RACCOMANDAZIONI\n"));
        d.SetSelectionStart(inizio);
        d.SetSelectionLength(18);
        d.SetSelectionBold(true);
        d.SetSelectionStart(-1);
        ASSERT_TRUE(d.TableInsert(2, 2, AllaPosizione, 5));
        ASSERT_TRUE(d.SetTableCellAttribute(5, 0, 1, AttributoCella::Larghezza, 1100));
        ASSERT_TRUE(d.SetTableCellAttribute(5, 0, 2, AttributoCella::Larghezza, 6000));
        ASSERT_TRUE(d.SetTableCellAttribute(5, 1, 0, AttributoCella::Sfondo, 0xDDDDDD));
        d.SetTableCellText(5, 1, 1, QStringLiteral("Tempo di ritorno [anni]"));
        d.SetTableCellText(5, 1, 2, QStringLiteral("Intervento"));
        d.SetTableCellText(5, 2, 1, QStringLiteral("Sette"));
        d.SetTableCellText(5, 2, 2, QStringLiteral("Cappotto"));
        const QString pdf = cartella.filePath(QStringLiteral("titolo%1.pdf").arg(righe));
        QString errore;
        ASSERT_TRUE(ScriviPdf(d, pdf, errore)) << errore.toStdString();
        const QString prima = TestoPagina(pdf, 1);
        const QString seconda = TestoPagina(pdf, 2);
        const bool tabellaDopo = seconda.contains(QStringLiteral("Tempo"));
        EXPECT_EQ(seconda.contains(QStringLiteral("RACCOMANDAZIONI")), tabellaDopo)
            << "the heading line and the table's heading row print on different pages";
        if (tabellaDopo && !prima.contains(QStringLiteral("RACCOMANDAZIONI")))
            ++spostate;
    }
    EXPECT_GT(spostate, 0);
}

// Text typed beside a merge field, or where an empty field stands (alone in
// a table cell too), is the user's own: the next merge fills the field and
// leaves the text. Typed between two characters of a value it is an edit of
// the value, which the merge gives back.
TEST(EditorTestoRicco, IlTestoScrittoAccantoAUnCampoSopravviveAllUnione)
{
    report_test::Applicazione();
    struct Caso
    {
        const char* nome;
        bool inTabella;
        const char* valore;   // the field's text before the keys ("" empty)
        int scostamento;      // the caret from the field's start
        bool resta;           // the typed text outlives the merge
    };
    const Caso casi[] = {
        {"prima di un campo vuoto", false, "", 0, true},
        {"dopo un campo vuoto", false, "", 1, true},
        {"campo vuoto solo in una cella, dopo", true, "", 1, true},
        {"campo vuoto solo in una cella, prima", true, "", 0, true},
        {"alla fine di un valore", false, "Torino", 6, true},
        {"all'inizio di un valore", false, "Torino", 0, true},
        {"dentro un valore", false, "Torino", 3, false},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        DocumentoTestoRicco d;
        EditorTestoRicco e(d);
        e.resize(900, 600);
        e.show();
        d.SetSelectionText(QStringLiteral("Comune: "));
        if (caso.inTabella) {
            d.SetSelectionText(QStringLiteral("\n"));
            d.TableInsert(1, 2, AllaPosizione, 7);
            d.SetTableCellText(7, 1, 1, QStringLiteral("Comune"));
            // The caret in the second cell, where the field goes.
            QTextTable* tabella = nullptr;
            for (QTextFrame* cornice : e.Vista(Parte::Principale)->document()->rootFrame()->childFrames())
                if (auto* t = qobject_cast<QTextTable*>(cornice))
                    tabella = t;
            ASSERT_NE(tabella, nullptr);
            d.SetSelectionStart(tabella->cellAt(0, 1).firstCursorPosition().position());
        }
        const int id = d.InsertField(QString::fromUtf8(caso.valore));
        ASSERT_GT(id, 0);
        d.SetFieldData(QStringLiteral("MERGEFIELD\tCOMUNE"));
        d.SetFieldEditable(true);
        d.SetCurrentFieldId(id);
        QTextEdit* v = e.Vista(Parte::Principale);
        QTextCursor c(v->document());
        c.setPosition(d.CurrentFieldStart() - 1 + caso.scostamento);   // counted from 1
        v->setTextCursor(c);
        QTest::keyClicks(v, QStringLiteral("abc"));
        ASSERT_TRUE(d.Text().contains(QStringLiteral("abc")) || d.Text().contains(QStringLiteral("Torabcino")));

        // The merge puts the field's value again.
        d.SetCurrentFieldId(id);
        ASSERT_EQ(d.CurrentFieldId(), id);
        ASSERT_TRUE(d.SetCurrentFieldText(QStringLiteral("Asti")));
        EXPECT_EQ(d.Text().contains(QStringLiteral("abc")), caso.resta) << d.Text().toStdString();
        EXPECT_TRUE(d.Text().contains(QStringLiteral("Asti"))) << d.Text().toStdString();
        EXPECT_EQ(d.CurrentFieldText(), QStringLiteral("Asti"));
    }
}
