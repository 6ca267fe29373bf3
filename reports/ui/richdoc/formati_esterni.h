#pragma once
// The writers and readers of the rich-text document, and its pages.

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QIODevice;
class QPaintDevice;
class QPainter;
class QPagedPaintDevice;
class QTextDocument;

namespace brx::report {

class DocumentoTestoRicco;

// --- Native ".txw" bytes -------------------------------------------------------------
// Every part, format, field, table, picture and property; false with the
// reason when something of the document cannot be written exactly.
bool ScriviTxw(const DocumentoTestoRicco& documento, QByteArray& byte, QString& errore);
// Replaces the document by the bytes; on failure the document is unchanged.
// What was dropped on the way (pictures that are not the document's own) is
// told in `avvisi`.
bool LeggiTxw(DocumentoTestoRicco& documento, const QByteArray& byte, QString& errore,
              QStringList* avvisi = nullptr);

// --- Pictures ---------------------------------------------------------------------------
// A text document that shows only the pictures added to it as resources: a
// picture name never leads to a file on disk or to the network, whatever the
// text holds.
std::unique_ptr<QTextDocument> NuovoDocumentoChiuso();
// The document's layout draws pictures from its resources alone (Qt's own
// handler loads a picture's name from disk). It makes the layout: called
// where a document is laid out (views, copies for the page), not while it
// is being filled, which a layout would slow down at every insertion.
void ChiudiImmagini(QTextDocument& documento);
// A copy of a part for layout, as closed as the original: it has the part's
// pictures named in `immagini` and nothing else. Without `conLayout` the copy
// has no layout yet, so that changes to it lay nothing out: the caller gives
// it one with ChiudiImmagini when it is ready (a picture that is not among
// `immagini` must have lost its name by then: the layout's first step would
// read it from disk).
std::unique_ptr<QTextDocument> CopiaChiusa(const QTextDocument& parte, const QStringList& immagini,
                                           bool conLayout = true);
// A copy, made as CopiaChiusa makes one without layout, of the blocks of a
// part from the one starting at `inizio` to the end of the one ending at
// `fine` (tables between them whole): the first block keeps its formats but
// no page break before it, the copy starting at a page's top anyway.
std::unique_ptr<QTextDocument> CopiaTratto(const QTextDocument& parte, int inizio, int fine,
                                           const QStringList& immagini);
// Makes `destinazione` what reading the bytes of `sorgente` would make it,
// without the bytes (the source's text is rebuilt with the reader's own
// steps and formats); false, with `destinazione` unchanged, where only the
// bytes can tell the outcome (a save that would fail, text the bytes would
// change).
bool CopiaTxw(const DocumentoTestoRicco& sorgente, DocumentoTestoRicco& destinazione, QStringList* avvisi);
// One property of the native bytes without reading the text ("" when the
// document has none); false when the bytes are not a native document.
bool LeggiProprietaTxw(const QByteArray& byte, int numero, QString& valore);
// The same from the first `limite` bytes of a file, read only as far as the
// property (a list of models reads the header of each, not the whole file).
bool LeggiProprietaTxw(QIODevice& file, qint64 limite, int numero, QString& valore);

// --- RTF --------------------------------------------------------------------------------
// Fields as their text, tables, pictures, header and footer, page set-up.
QByteArray ScriviRtf(const DocumentoTestoRicco& documento);

// --- DOC through the office converter ---------------------------------------------------------
// The office suite's program on the PATH ("" when absent).
QString TrovaConvertitoreDoc();
// Converts the RTF into a Word 97-2003 file at `destinazione`; nothing is
// left there on failure.
bool ConvertiInDoc(const QByteArray& rtf, const QString& destinazione, const QString& programma,
                   int secondi, QString& errore);

// --- Pages ------------------------------------------------------------------------------
// Lays the main text out on the document's pages for one paint device and
// paints them with header and footer; the page-number fields of header and
// footer show the number of the page.
// How a long piece of work is going: steps done of the steps in all; false
// stops it.
using PassoLavoro = std::function<bool(int fatti, int totali)>;

class Impaginatore
{
public:
    // The document is copied at once (text, header, footer, pictures, page
    // set-up): its later changes do not reach the pages. The device must
    // outlive the pages; with the second form they keep it. `passo` hears
    // how the copy goes.
    // The main text is laid out in parts, each from a paragraph that
    // starts a page to the next: a part made alike (same text, formats,
    // page and device) in complete `precedenti` shares their layout.
    Impaginatore(const DocumentoTestoRicco& documento, QPagedPaintDevice* dispositivo,
                 const PassoLavoro& passo = {}, const QList<const Impaginatore*>& precedenti = {});
    Impaginatore(const DocumentoTestoRicco& documento, std::shared_ptr<QPagedPaintDevice> dispositivo,
                 const PassoLavoro& passo = {}, const QList<const Impaginatore*>& precedenti = {});
    // The pages of a document whose main text and page are those of
    // `stesse`, complete: that text's layout is shared, header and footer
    // are copied from the document (the same device, kept alike).
    Impaginatore(const DocumentoTestoRicco& documento, const Impaginatore& stesse);
    ~Impaginatore();
    // Lays the whole text out a piece at a time, telling `passo` how far it
    // is (steps done of a fixed number, never going back, all of them once
    // complete); false when `passo` stopped it (what is left is laid out
    // when the pages are asked for).
    bool Impagina(const PassoLavoro& passo) const;
    // All the pages, the text laid out to its end (and narrowed) first.
    int NumeroPagine() const;

    // The layout a little at a time, for a view that shows some pages while
    // the rest is laid out. Complete means laid out to the end and its
    // tables narrowed where they pass the width: narrowing lays the text out
    // again from its start, so the count and the pages shown
    // before may change then (Restringimenti counts the narrowings that did).
    // Lays out until page `pagina` is whole or the text ends; false when
    // the text has fewer pages.
    bool ImpaginaFinoA(int pagina) const;
    // Lays out further for about that long; true once complete.
    bool Avanza(int millisecondi) const;
    bool Completo() const;
    // The pages laid out so far (all of them once complete).
    int PagineNote() const;
    int Restringimenti() const;
    // The parts the main text is laid out in, and how many of them took the
    // layout of pages made before.
    int Parti() const;
    int PartiRiprese() const;
    // A whole page, device pixels.
    QSizeF MisuraPagina() const;
    // Device pixels per inch across the page.
    double Risoluzione() const;

    // The width of the main text on the device, and where its tables (their
    // borders and margins included) and pictures lie once laid out there.
    double LarghezzaCorpo() const;
    QList<QRectF> Riquadri() const;
    // Paints page `pagina` (from 1) into the painter, whose origin is the page's corner.
    void DisegnaPagina(QPainter& pittore, int pagina) const;
    // Pages da..a (from 1; 0 = first/last), a new page between them; after
    // each page `passo` (pages painted, pages to paint) may stop it: false then.
    bool Disegna(QPainter& pittore, int da = 0, int a = 0, const PassoLavoro& passo = {}) const;

private:
    struct Dati;
    std::unique_ptr<Dati> d_;
};

// Narrows the columns of the text's tables whose set widths, with their
// borders and spacing, pass the width given (pixels at 96 per inch): a
// printed table never runs past the right margin.
void AdattaTabelle(QTextDocument* documento, double larghezza);
// Lets the words wider than any column could be (or than the line, outside
// tables) break anywhere, so that the columns beside them keep their width.
void SpezzaParoleLunghe(QTextDocument* documento, double larghezza);
// Laid out (whole) in pages of that height (device pixels), keeps each
// table's heading rows whole and with the row after them, and leaves out an
// empty paragraph standing at a page's top; true when something changed
// (the text is then laid out again from its start, as it is asked for).
bool SistemaSaltiPagina(QTextDocument* documento, double altezzaPagina);
// Laid out (whole) for its paint device, narrows each table still passing
// the text width given (device pixels), with the pictures of its cells;
// true when something was narrowed (the text is then laid out again: from
// its start, a slice at a time as it is asked for, after a table changed).
bool RestringiSulDispositivo(QTextDocument* documento, double larghezza);
// Before the text is laid out for a paint device: each table with collapsed
// borders laid out instead with separate ones, each cell drawing its half of
// the lines it shares, so that the text and the lines stand where they did
// (a table whose lines could not be drawn the same keeps collapsed borders).
// Drawn so, a table takes a small part of the time.
void BordiSeparati(QTextDocument* documento, const QPaintDevice* dispositivo);
// Where the tables of the text and all its pictures lie once laid out.
QList<QRectF> RiquadriTabelleEImmagini(QTextDocument* documento);

// The page size in points for a paged device (A4 when the twips say A4).
void ImpostaPaginaDispositivo(const DocumentoTestoRicco& documento, QPagedPaintDevice& dispositivo);

// A PDF of the document, written atomically. `passo` hears how the work goes
// (per mille: the copy of the text for the device, the layout, then the
// pages) and may stop it: the file is then left as it was, and `errore`
// says the export was stopped.
bool ScriviPdf(const DocumentoTestoRicco& documento, const QString& percorso, QString& errore,
               const PassoLavoro& passo = {});
bool ScriviPdf(const DocumentoTestoRicco& documento, QIODevice& uscita, QString& errore,
               const PassoLavoro& passo = {});
// The reason ScriviPdf gives when its `passo` stopped it.
QString EsportazioneInterrotta();

} // namespace brx::report
