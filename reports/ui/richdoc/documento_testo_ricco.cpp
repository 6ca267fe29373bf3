/*
 * Keeps a print document as three text documents (main text, header, footer), each with its own
 * caret and current field, and carries out text, field, table, picture, file and print commands on
 * them. Editing calls act on the addressed part. Fields and tables are marked by ids stored in the
 * formats of the text itself; fields are found through an index of cursors that the documents'
 * change signals keep honest. Steps that build tables or replace a text first leave any open group
 * of edits. A refused call usually returns through fallisce, which keeps the message for the
 * caller.
 */
#include "reports/ui/richdoc/documento_testo_ricco.h"

#include "app/copia_completa.h"
#include "reports/ui/richdoc/formati_esterni.h"
#include "xml/file_atomico.h"
#include "xml/file_regolare.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QTextObjectInterface>
#include <QLocale>
#include <QMutex>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <limits>

namespace brx::report {

namespace {

// Gives 0 for text outside a field, because a missing property reads as 0. Ids start at 1, so
// callers test for values above 0.
int idCampo(const QTextCharFormat& f) { return f.intProperty(ProprietaCampo::Id); }

// Every table of a frame and of the frames inside it, in document order.
void raccogliTabelle(QTextFrame* frame, QList<QTextTable*>& tabelle)
{
    // A table is added before the tables inside its cells, so the list runs from the outer table
    // inwards.
    for (QTextFrame* figlio : frame->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(figlio))
            tabelle.push_back(t);
        raccogliTabelle(figlio, tabelle);
    }
}

// 0x0000FF gives pure red and 0xFF0000 pure blue. The top byte is ignored and the colour is
// opaque.
QColor coloreDaRgb(std::uint32_t rgb)
{
    // 0xBBGGRR, as RGB(r, g, b) gives it.
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// The inverse of coloreDaRgb: pure blue gives 0xFF0000. Transparency is lost.
std::uint32_t rgbDaColore(const QColor& c)
{
    return std::uint32_t(c.red()) | (std::uint32_t(c.green()) << 8) | (std::uint32_t(c.blue()) << 16);
}

// A picture decoded from its bytes, shared with the documents that decoded
// the same bytes last: a copy reads each picture twice (the trial and the
// copy) and every part of a document takes each picture, and decoding is
// most of reading a picture. QImage copies share the pixels read-only.
QImage ImmagineDaByte(const QByteArray& byte)
{
    // What the shared pictures may hold beyond those of open documents.
    constexpr qsizetype massimo = 64 * 1024 * 1024;
    static QMutex guardia;
    // Most recently used first. The list belongs to the whole program, not to one document, hence
    // the mutex beside it.
    static QList<std::pair<QByteArray, QImage>> recenti;
    {
        // The lock covers only the search. Decoding runs without it, so a large picture does not
        // hold up other threads; two threads with the same new bytes may both decode them.
        const QMutexLocker blocco(&guardia);
        for (qsizetype i = 0; i < recenti.size(); ++i)
            if (recenti[i].first == byte) {
                // A picture found again goes to the front, away from the end where the list is
                // cut.
                recenti.move(i, 0);
                return recenti.front().second;
            }
    }
    // Bytes that are no picture give a null image, which is remembered like the others: the next
    // request for them is not decoded again.
    const QImage img = QImage::fromData(byte);
    const QMutexLocker blocco(&guardia);
    recenti.prepend({byte, img});
    qsizetype totale = 0;
    // Sizes add up from the newest entry, and the one that passes the limit is dropped with all
    // older ones. Entries of 30, 30 and 10 MB reach 70 at the third, so two remain. The test on i
    // keeps the newest even when it alone is beyond 64 MB.
    for (qsizetype i = 0; i < recenti.size(); ++i) {
        totale += recenti[i].first.size() + recenti[i].second.sizeInBytes();
        if (i > 0 && totale > massimo) {
            recenti.resize(i);
            break;
        }
    }
    return img;
}

// Resources are only what the document registered (its own pictures); the
// default look-up would read a picture's name as a file or a URL.
class DocumentoChiuso : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// Pictures laid out and painted from the document's resources alone: Qt's
// own handler falls back to loading the picture's name from disk.
class ImmaginiInterne : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;

    // Takes a picture registered as an image, a pixmap or encoded bytes. An unknown name gives a
    // null image, which the two methods below accept: it has no size of its own and is not
    // painted.
    static QImage Immagine(QTextDocument* doc, const QTextImageFormat& f)
    {
        const QVariant v = doc->resource(QTextDocument::ImageResource, QUrl(f.name()));
        switch (v.userType()) {
        case QMetaType::QImage: return v.value<QImage>();
        case QMetaType::QPixmap: return v.value<QPixmap>().toImage();
        case QMetaType::QByteArray: return QImage::fromData(v.toByteArray());
        default: return {};
        }
    }

    // The size Qt's handler gives: the format's width and height, the
    // picture's where one is missing, scaled to the device's resolution.
    QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& formato) override
    {
        const QTextImageFormat f = formato.toImageFormat();
        const bool conLarghezza = f.hasProperty(QTextFormat::ImageWidth);
        const bool conAltezza = f.hasProperty(QTextFormat::ImageHeight);
        // A side missing from the format reads as 0 here and is filled in below.
        QSize misura(qRound(f.width()), qRound(f.height()));
        const QImage img = Immagine(doc, f);
        // A single missing side follows the picture's proportions: a 400 by 100 picture with only
        // a width of 200 gets a height of 50. With both missing the picture's own size is taken.
        // The tests on h and w avoid a division by zero for a null picture.
        if (!conLarghezza || !conAltezza) {
            const int w = img.width(), h = img.height();
            if (!conLarghezza)
                misura.setWidth(!conAltezza ? w : (h > 0 ? qRound(misura.height() * (w / qreal(h))) : 0));
            if (!conAltezza)
                misura.setHeight(!conLarghezza ? h : (w > 0 ? qRound(misura.width() * (h / qreal(w))) : 0));
        }
        // Sizes are pixels of 96 to the inch: on a 600 dpi printer 96 of them become 600, still
        // one inch. With no paint device, or no picture, the size stays unscaled.
        qreal scala = 1.0;
        if (QPaintDevice* pd = doc->documentLayout()->paintDevice(); pd && !img.isNull())
            scala = qreal(pd->logicalDpiY()) / 96.0;
        return QSizeF(misura) * scala;
    }

    void drawObject(QPainter* pittore, const QRectF& rettangolo, QTextDocument* doc, int,
                    const QTextFormat& formato) override
    {
        const QImage img = Immagine(doc, formato.toImageFormat());
        if (!img.isNull())
            pittore->drawImage(rettangolo, img);
    }
};

// The text format of a field whose run may hold a picture: the picture's own
// properties go, the field's stay.
QTextCharFormat FormatoTestoCampo(QTextCharFormat f)
{
    // Text inserted with these left in its format would still be marked as an inline picture. The
    // id and the other field properties are not in the list, so the text remains part of the
    // field.
    for (int p : {int(QTextFormat::ObjectType), int(QTextFormat::ImageName), int(QTextFormat::ImageWidth),
                  int(QTextFormat::ImageHeight), int(QTextFormat::ImageQuality), int(QTextFormat::ObjectIndex)})
        f.clearProperty(p);
    return f;
}

} // namespace

// Asking for documentLayout() creates a layout when the document has none. CopiaVuota therefore
// calls this only when its caller wants one.
void ChiudiImmagini(QTextDocument& d)
{
    // One handler without state serves all documents. It is never destroyed, so a document that
    // lives to the end of the program still finds it.
    static auto* gestore = new ImmaginiInterne;
    d.documentLayout()->registerHandler(QTextFormat::ImageObject, gestore);
}

std::unique_ptr<QTextDocument> NuovoDocumentoChiuso() { return std::make_unique<DocumentoChiuso>(); }

namespace {

// An empty document with what a clone copies of a part besides its text,
// as closed as the original (a clone is a plain text document, which loads
// unknown names from disk).
std::unique_ptr<QTextDocument> CopiaVuota(const QTextDocument& parte, const QStringList& immagini, bool conLayout,
                                          const QSizeF& pagina)
{
    auto c = NuovoDocumentoChiuso();
    if (conLayout)
        ChiudiImmagini(*c);
    c->setDefaultFont(parte.defaultFont());
    c->setDefaultTextOption(parte.defaultTextOption());
    c->setIndentWidth(parte.indentWidth());
    c->setPageSize(pagina);
    c->setDefaultStyleSheet(parte.defaultStyleSheet());
    for (const QString& nome : immagini) {
        const QUrl url(nome);
        c->addResource(QTextDocument::ImageResource, url, parte.resource(QTextDocument::ImageResource, url));
    }
    return c;
}

} // namespace

// The copy has its own text and formats, so it can be laid out for another device while the
// original stays on screen. With conLayout false no layout is made here and the picture handler is
// not registered.
std::unique_ptr<QTextDocument> CopiaChiusa(const QTextDocument& parte, const QStringList& immagini, bool conLayout)
{
    auto c = CopiaVuota(parte, immagini, conLayout, parte.pageSize());
    // An empty part has no content for a fragment to bring, so the formats of its only paragraph
    // are set directly. They decide, among other things, the height of that empty line.
    if (parte.isEmpty()) {
        // A cursor needs a document it could change; this one only reads.
        const QTextCursor sorgente(const_cast<QTextDocument*>(&parte));
        QTextCursor(c.get()).setBlockFormat(sorgente.blockFormat());
        QTextCursor(c.get()).setBlockCharFormat(sorgente.blockCharFormat());
    } else {
        QTextCursor(c.get()).insertFragment(QTextDocumentFragment(&parte));
    }
    // The root frame's format is not among what a fragment brings, so it is copied separately.
    c->rootFrame()->setFrameFormat(parte.rootFrame()->frameFormat());
    return c;
}

// Copies the characters from inizio up to, but not including, fine. When fine is not beyond inizio
// the copy is one empty paragraph with the formats of the paragraph at inizio.
std::unique_ptr<QTextDocument> CopiaTratto(const QTextDocument& parte, int inizio, int fine,
                                           const QStringList& immagini)
{
    // No page yet: its layout, once made, waits for the page it is laid out on.
    auto c = CopiaVuota(parte, immagini, false, QSizeF(0, 0));
    if (fine > inizio) {
        QTextCursor selezione(const_cast<QTextDocument*>(&parte));
        selezione.setPosition(inizio);
        selezione.setPosition(fine, QTextCursor::KeepAnchor);
        QTextCursor(c.get()).insertFragment(QTextDocumentFragment(selezione));
    }
    // A fragment brings the formats of the blocks after its first: the
    // first takes its own here.
    const QTextBlock primo = parte.findBlock(inizio);
    QTextBlockFormat formato = primo.blockFormat();
    // A break before the first paragraph would ask for a new page ahead of the stretch's own first
    // line. Only that flag is cleared; a break after the paragraph stays.
    formato.setPageBreakPolicy(formato.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor testa(c.get());
    testa.setBlockFormat(formato);
    testa.setBlockCharFormat(primo.charFormat());
    c->rootFrame()->setFrameFormat(parte.rootFrame()->frameFormat());
    return c;
}

// A step that makes tables or a new text, outside the changes being wrapped up together.
class FuoriModifiche
{
public:
    // Inside another such step the edits are already ended.
    explicit FuoriModifiche(DocumentoTestoRicco& d)
        : d_(d), aperte_(d.modifiche_ > 0 && !d.cursoriModifiche_[0].isNull())
    {
        // The counter modifiche_ is left alone, so the matching FineModifiche still closes the
        // right group once the edits are open again.
        if (aperte_)
            d_.chiudiModifiche();
    }
    ~FuoriModifiche()
    {
        // Only the object that ended the edits starts them again. One created inside it found the
        // cursors null and does nothing here, so the edits stay ended until the outermost step is
        // over.
        if (aperte_)
            d_.apriModifiche();
    }
    FuoriModifiche(const FuoriModifiche&) = delete;
    FuoriModifiche& operator=(const FuoriModifiche&) = delete;

private:
    DocumentoTestoRicco& d_;
    bool aperte_;
};

// Calls nest: the first opens an edit block and the FineModifiche that brings the count back to 0
// closes it. Until then the documents hold back their change signals, so the field index can lag
// behind the text; trovaCampo allows for that.
void DocumentoTestoRicco::IniziaModifiche()
{
    if (modifiche_++ == 0)
        apriModifiche();
}

void DocumentoTestoRicco::FineModifiche()
{
    // A call without a group open is ignored, and the count does not go below 0.
    if (modifiche_ > 0 && --modifiche_ == 0)
        chiudiModifiche();
}

void DocumentoTestoRicco::apriModifiche()
{
    // Each of the three parts gets a block, because the addressed part may change before the group
    // ends.
    for (int i = 0; i < 3; ++i) {
        cursoriModifiche_[i] = QTextCursor(documenti_[i].get());
        cursoriModifiche_[i].beginEditBlock();
    }
}

void DocumentoTestoRicco::chiudiModifiche()
{
    // A null cursor is the sign that no block is open, which FuoriModifiche reads. Ending a block
    // on a null cursor does nothing, so a second call here has no effect.
    for (QTextCursor& c : cursoriModifiche_) {
        c.endEditBlock();
        c = QTextCursor();
    }
}

DocumentoTestoRicco::DocumentoTestoRicco(QObject* genitore) : QObject(genitore)
{
    for (int i = 0; i < 3; ++i)
        nuovoDocumento(i);
}

DocumentoTestoRicco::~DocumentoTestoRicco() = default;

// Index 0 is the main text, 1 the header and 2 the footer. The connections are made here once;
// svuota keeps the same object and with it these connections.
void DocumentoTestoRicco::nuovoDocumento(int i)
{
    documenti_[i] = NuovoDocumentoChiuso();
    QTextDocument* d = documenti_[i].get();
    QFont f(fontNome_);
    f.setPointSize(fontPunti_);
    d->setDefaultFont(f);
    // A text document has a margin of its own by default, which would add to the margins of the
    // page.
    d->setDocumentMargin(0);
    for (auto it = immagini_.cbegin(); it != immagini_.cend(); ++it)
        d->addResource(QTextDocument::ImageResource, QUrl(it.key()), ImmagineDaByte(it.value()));
    cursori_[i] = QTextCursor(d);
    campoCorrente_[i] = 0;
    posizioneCampo_[i] = QTextCursor(d);
    indici_[i] = {};
    connect(d, &QTextDocument::contentsChanged, this, &DocumentoTestoRicco::TestoCambiato);
    connect(d, &QTextDocument::contentsChange, this,
            [this, i](int posizione, int, int aggiunti) { testoCambiato(i, posizione, aggiunti); });
}

void DocumentoTestoRicco::svuota(int i)
{
    // The same document object, emptied: views keep showing it.
    QTextDocument* d = documenti_[i].get();
    d->clear();
    QFont f(fontNome_);
    f.setPointSize(fontPunti_);
    d->setDefaultFont(f);
    d->setDocumentMargin(0);
    for (auto it = immagini_.cbegin(); it != immagini_.cend(); ++it)
        d->addResource(QTextDocument::ImageResource, QUrl(it.key()), ImmagineDaByte(it.value()));
    // Emptying a part is no step to undo: the history starts again from the empty text.
    d->clearUndoRedoStacks();
    cursori_[i] = QTextCursor(d);
    campoCorrente_[i] = 0;
    posizioneCampo_[i] = QTextCursor(d);
    // The index's cursors marked fields of the text just removed; a fresh index is built at the
    // next lookup.
    indici_[i] = {};
}

// Null for anything but one of the three parts, such as header and footer bits together. A header
// or footer that is switched off still has its document, so a result here does not mean that the
// part is present.
QTextDocument* DocumentoTestoRicco::DocumentoParte(int parte) const
{
    if (parte != Parte::Principale && parte != Parte::Intestazione && parte != Parte::PiePagina)
        return nullptr;
    return documenti_[indice(parte)].get();
}

// Returns false so that a method can store its message and refuse in one statement.
bool DocumentoTestoRicco::fallisce(const QString& messaggio)
{
    errore_ = messaggio;
    return false;
}

QString DocumentoTestoRicco::ProblemaPagina(const Pagina& p)
{
    // Twips: 1440 an inch, about 567 a centimetre.
    constexpr int centimetro = 567;
    // In twips the sides may run from 567 to 72009. An A4 page, about 11906 by 16838, lies well
    // within.
    constexpr int minimo = centimetro;          // a side of the page
    constexpr int massimo = 127 * centimetro;   // beyond the largest paper (A0, 119 cm)
    const auto cm = [](int twips) { return QLocale().toString(twips * 2.54 / 1440.0, 'f', 1); };
    if (p.larghezza < minimo || p.larghezza > massimo || p.altezza < minimo || p.altezza > massimo)
        return QStringLiteral("la pagina misura %1 × %2 cm: ogni lato deve misurare da 1 a 127 cm.")
            .arg(cm(p.larghezza), cm(p.altezza));
    for (int m : {p.sinistro, p.sopra, p.destro, p.sotto})
        if (m < 0)
            return QStringLiteral("un margine della pagina è negativo (%1 cm).").arg(cm(m));
    // What is left for the text: at least a centimetre each way.
    if (qint64(p.sinistro) + p.destro > p.larghezza - centimetro)
        return QStringLiteral("i margini sinistro e destro (%1 e %2 cm) non lasciano spazio al testo su una pagina "
                              "larga %3 cm.")
            .arg(cm(p.sinistro), cm(p.destro), cm(p.larghezza));
    // Added in 64 bits, since two very large margins could pass the range of int. On a page 16838
    // high the two may come to 16271 at most, which leaves 567 for the text.
    if (qint64(p.sopra) + p.sotto > p.altezza - centimetro)
        return QStringLiteral("i margini superiore e inferiore (%1 e %2 cm) non lasciano spazio al testo su una "
                              "pagina alta %3 cm.")
            .arg(cm(p.sopra), cm(p.sotto), cm(p.altezza));
    return {};
}

// Takes over the caret of a view. A cursor on any other document is ignored, because later edits
// go through the stored cursor and would land in that other text. This emits CursoreSpostato,
// while caret moves made by the commands below end in cursoreImpostato.
void DocumentoTestoRicco::ImpostaCursore(int parte, const QTextCursor& cursore)
{
    if (!DocumentoParte(parte) || cursore.document() != DocumentoParte(parte))
        return;
    cursori_[indice(parte)] = cursore;
    emit CursoreSpostato();
}

// The bytes are kept even when they cannot be decoded: the result only says whether there is a
// picture to show. All three parts get it, so its name resolves wherever it is used, and
// nuovoDocumento and svuota register it again from immagini_.
bool DocumentoTestoRicco::RegistraImmagine(const QString& nome, const QByteArray& byte)
{
    immagini_.insert(nome, byte);
    const QImage img = ImmagineDaByte(byte);
    for (auto& d : documenti_)
        d->addResource(QTextDocument::ImageResource, QUrl(nome), img);
    return !img.isNull();
}

// With an empty programma each save as Word looks for an installed converter through
// TrovaConvertitoreDoc.
void DocumentoTestoRicco::ImpostaConvertitoreDoc(const QString& programma, int secondi)
{
    convertitore_ = programma;
    secondiConvertitore_ = secondi;
}

// --- Files and bytes -------------------------------------------------------------------------

bool DocumentoTestoRicco::Load(const QString& percorso, FormatoTesto formato, bool inserisci)
{
    FuoriModifiche fuori(*this);
    const QString nome = QFileInfo(percorso).fileName();
    // Both native values open the same kind of file. RTF is refused here, although LoadFromBytes
    // takes it.
    if (formato != FormatoTesto::NativoCarica && formato != FormatoTesto::NativoSalva)
        return fallisce(QStringLiteral("Il formato del file \"%1\" non si può aprire: "
                                       "sono leggibili solo i documenti del programma (.txw).")
                            .arg(nome));
    QFile f(percorso);
    mFileRegolare::Tipo tipo = mFileRegolare::Tipo::Regolare;
    if (!mFileRegolare::ApriInLettura(f, &tipo)) {
        // Links that lead round in a loop (or nowhere) are told as such:
        // the file behind them is not unreadable, it is not reached.
        QString causa = mFileRegolare::MotivoIrrisolvibile(percorso);
        if (causa.isEmpty())
            causa = tipo != mFileRegolare::Tipo::Regolare ? mFileRegolare::Motivo(tipo)
                    : !QFileInfo(percorso).isReadable()   ? QStringLiteral("permesso negato")
                                                          : QStringLiteral("errore di lettura del disco");
        return fallisce(QStringLiteral("Impossibile aprire il file \"%1\": %2.").arg(percorso, causa));
    }
    // The size is known before anything is read: a file far beyond any
    // document is refused at once.
    if (f.size() > MassimaDimensioneFileTesto)
        return fallisce(QStringLiteral("Il documento \"%1\" non è leggibile: il file occupa %2 MB, più di quanto "
                                       "possa occuparne un documento (al massimo %3 MB).")
                            .arg(nome)
                            .arg(QLocale().toString(double(f.size()) / (1 << 20), 'f', 1))
                            .arg(MassimaDimensioneFileTesto >> 20));
    // An ordinary file of a size within the limit: read whole.
    const QByteArray byte = f.readAll();
    // readAll returns what it got before a failure, so a short read shows only in error(). Without
    // this test a cut file would be reported as a damaged document.
    if (f.error() != QFileDevice::NoError)
        return fallisce(QStringLiteral("Impossibile leggere il file \"%1\": errore di lettura del disco.").arg(percorso));
    if (LoadFromBytes(byte, formato, inserisci))
        return true;
    // The reader says what is wrong with "the document": here it has a name.
    const QString generico = QStringLiteral("Il documento non è leggibile: ");
    // Only a message that opens with the reader's general phrase is reworded, and the cause after
    // it is kept. Other messages stay as they are.
    if (errore_.startsWith(generico))
        errore_ = QStringLiteral("Il documento \"%1\" non è leggibile: %2").arg(nome, errore_.mid(generico.size()));
    // A save killed while it rewrote the file left the whole document beside it.
    if (const QString copia = mFileAtomico::CopiaDaRecuperare(percorso); !copia.isEmpty())
        errore_ += mCopiaCompleta::FraseCopiaAccanto(copia);
    return false;
}

bool DocumentoTestoRicco::Save(const QString& percorso, FormatoTesto formato)
{
    return SalvaConAvanzamento(percorso, formato, {});
}

// passo gets the steps done and the steps in all, and stops the save by returning false. It may be
// empty, as Save passes it. A stopped save returns false with a message, like any failure.
bool DocumentoTestoRicco::SalvaConAvanzamento(const QString& percorso, FormatoTesto formato,
                                              const std::function<bool(int, int)>& passo)
{
    FuoriModifiche fuori(*this);
    // Only the PDF lays the pages out, the long part of an export; the other
    // writers are told the start and the end, and stop before the file is
    // replaced when the user asked so.
    if (formato == FormatoTesto::Pdf) {
        QString errore;
        if (!ScriviPdf(*this, percorso, errore, passo))
            return fallisce(errore);
        return riesce();
    }
    // True when the save must stop. fallisce stores the message and returns false, and the
    // comparison turns that into true. Without a passo the result is false at once.
    const auto interrotto = [&](int fatti) {
        return passo && !passo(fatti, 2)
               && fallisce(QStringLiteral("Esportazione di \"%1\" annullata: il file non è stato scritto.")
                               .arg(QDir::toNativeSeparators(percorso)))
                      == false;
    };
    if (interrotto(0))
        return false;
    if (formato == FormatoTesto::Doc) {
        // A converter set with ImpostaConvertitoreDoc comes before one found on the PATH. The
        // question after the RTF is made is the last chance to stop: the conversion then runs to
        // its end or to its time limit.
        const QString programma = convertitore_.isEmpty() ? TrovaConvertitoreDoc() : convertitore_;
        const QByteArray rtf = ScriviRtf(*this);
        if (interrotto(1))
            return false;
        QString errore;
        if (!ConvertiInDoc(rtf, percorso, programma, secondiConvertitore_, errore))
            return fallisce(errore);
        return riesce();
    }
    QByteArray byte;
    if (formato == FormatoTesto::Rtf)
        byte = ScriviRtf(*this);
    else if (!SaveToBytes(byte, formato))
        return false;
    if (interrotto(1))
        return false;
    QString causa;
    if (!mFileAtomico::Scrivi(percorso, byte, &causa))
        return fallisce(QStringLiteral("Impossibile scrivere il file \"%1\": %2. Il file precedente non è stato "
                                       "modificato.")
                            .arg(QDir::toNativeSeparators(percorso), causa));
    return riesce();
}

// The native formats and RTF go through one reader, LeggiTxw. Without inserisci the bytes become
// the whole document. With it they are read into a document of their own first, so bytes that
// cannot be read leave this one unchanged.
bool DocumentoTestoRicco::LoadFromBytes(const QByteArray& byte, FormatoTesto formato, bool inserisci)
{
    FuoriModifiche fuori(*this);
    if (formato != FormatoTesto::NativoCarica && formato != FormatoTesto::NativoSalva
        && formato != FormatoTesto::Rtf)
        return fallisce(QStringLiteral("Formato di documento non leggibile."));
    QString errore;
    QStringList avvisi;
    if (!inserisci) {
        if (!LeggiTxw(*this, byte, errore, &avvisi))
            return fallisce(errore);
        // Repeated ids are separated before anything looks up a field or table. avvisi_ is
        // replaced only after a successful read; a failed one keeps the earlier warnings.
        separaIdRipetuti();
        avvisi_ = avvisi;
        return riesce();
    }
    // Inserting: the other document's main text goes in at the caret.
    DocumentoTestoRicco altro;
    if (!LeggiTxw(altro, byte, errore, &avvisi))
        return fallisce(errore);
    // This must come before rendiUniciId, which maps each old id to a single new one: two fields
    // that shared an id would still share it afterwards.
    altro.separaIdRipetuti();
    avvisi_ = avvisi;
    for (auto it = altro.immagini_.cbegin(); it != altro.immagini_.cend(); ++it)
        if (!immagini_.contains(it.key()))
            RegistraImmagine(it.key(), it.value());
    rendiUniciId(altro);
    QTextCursor sorgente(altro.DocumentoParte(Parte::Principale));
    sorgente.select(QTextCursor::Document);
    // The fragment goes to the caret of the addressed part, in place of any selection there.
    Cursore().insertFragment(sorgente.selection());
    return riesce();
}

// Works only between two different objects of this class. Any other source, and the object itself,
// gives false with errore_ as it was, so the caller learns the refusal from the result alone.
bool DocumentoTestoRicco::CopiaDa(TextControl& sorgente)
{
    FuoriModifiche fuori(*this);
    auto* altro = dynamic_cast<DocumentoTestoRicco*>(&sorgente);
    if (altro == nullptr || altro == this)
        return false;
    QStringList avvisi;
    if (!CopiaTxw(*altro, *this, &avvisi))
        return false;
    // One id per field and table, as a load of the source's bytes gives.
    separaIdRipetuti();
    // As the save of the source and the load here leave them.
    altro->errore_.clear();
    avvisi_ = avvisi;
    return riesce();
}

void DocumentoTestoRicco::rendiUniciId(DocumentoTestoRicco& altro) const
{
    // Two documents number their fields and tables each from 1: inserted as
    // they are, a field or table would share its id with one already here,
    // and a walk of the fields or a lookup of a table would reach the wrong
    // one (a merge would skip fields and fill the wrong table). The inserted
    // ones that clash take new ids; the others keep theirs.
    QTextDocument* la = altro.DocumentoParte(Parte::Principale);
    // The ids of all three parts count, since the inserted text may go into any of them and new
    // ids are chosen across all parts.
    QSet<int> campiUsati;
    for (const auto& d : documenti_)
        for (int id : CampiInOrdine(d.get()))
            campiUsati.insert(id);
    // A new id is free in both documents: one free only here may be an id
    // the inserted text keeps, and the walk of the fields would meet it twice
    // and stop there (a block with more fields than the text it is appended
    // to, as the components document appends each component's pages).
    int prossimo = std::max(prossimoIdCampo(), altro.prossimoIdCampo());
    // Old id to new id, for clashing fields only. With 1, 2, 3 here and 2, 3, 7 in the inserted
    // text, prossimo starts at 8: 2 becomes 8, 3 becomes 9 and 7 stays.
    QHash<int, int> nuoviCampi;
    for (int id : CampiInOrdine(la))
        if (campiUsati.contains(id) && !nuoviCampi.contains(id))
            nuoviCampi.insert(id, prossimo++);
    if (!nuoviCampi.isEmpty()) {
        // Collected before anything is changed, because a new format can split or join fragments
        // while the loop is walking them.
        QList<QPair<int, int>> tratti;   // start, end of each fragment to renumber
        for (QTextBlock b = la->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (nuoviCampi.contains(idCampo(it.fragment().charFormat())))
                    tratti.append({it.fragment().position(), it.fragment().position() + it.fragment().length()});
        for (const auto& [inizio, fine] : tratti) {
            QTextCursor c(la);
            c.setPosition(inizio);
            c.setPosition(fine, QTextCursor::KeepAnchor);
            QTextCharFormat f;
            // A cursor reports the format of the character before it, here the last of the
            // stretch, and so the old id. Only the id is in the merged format; font, data and the
            // other field properties stay.
            f.setProperty(ProprietaCampo::Id, nuoviCampi.value(idCampo(c.charFormat()), idCampo(c.charFormat())));
            c.mergeCharFormat(f);
        }
    }
    QSet<int> tabelleUsate;
    int massimo = 0;
    for (const auto& d : documenti_) {
        QList<QTextTable*> tabelle;
        raccogliTabelle(d->rootFrame(), tabelle);
        for (QTextTable* t : tabelle) {
            const int id = t->format().intProperty(ProprietaIdTabella);
            tabelleUsate.insert(id);
            massimo = std::max(massimo, id);
        }
    }
    QList<QTextTable*> inserite;
    raccogliTabelle(la->rootFrame(), inserite);
    for (QTextTable* t : inserite)
        massimo = std::max(massimo, t->format().intProperty(ProprietaIdTabella));
    // A new id lies above the highest of both documents: with tables 10 and 11 here and 11 and 20
    // inserted, 11 becomes 21 and 20 stays.
    for (QTextTable* t : inserite) {
        QTextTableFormat f = t->format();
        if (!tabelleUsate.contains(f.intProperty(ProprietaIdTabella)))
            continue;
        f.setProperty(ProprietaIdTabella, ++massimo);
        t->setFormat(f);
    }
}

namespace {

// Ids for fields or tables that need one: above every id in use, and only
// once the largest int is taken the lowest free one.
class IdLiberi
{
public:
    // The set is copied, because Prendi adds to it each id it hands out.
    explicit IdLiberi(const QSet<int>& usati) : usati_(usati)
    {
        for (int id : usati_)
            ultimo_ = std::max(ultimo_, id);
    }
    // With 3 and 8 in use it gives 9, then 10. After the largest int it goes on from 1 and skips
    // the ids in use, so the step up never overflows.
    int Prendi()
    {
        do
            ultimo_ = ultimo_ < std::numeric_limits<int>::max() ? ultimo_ + 1 : 1;
        while (usati_.contains(ultimo_));
        usati_.insert(ultimo_);
        return ultimo_;
    }

private:
    QSet<int> usati_;
    int ultimo_ = 0;
};

} // namespace

// True when at least one id was changed. The work takes two passes: the first gathers the ids of
// all parts, the second renumbers part by part.
bool DocumentoTestoRicco::separaIdRipetuti()
{
    // Text inserted by older builds kept its ids even where the document
    // already used them, and such documents were saved: two separate fields
    // of a part under one id stop the walk of the fields at the second one
    // and send a lookup to the first (a merge skips a field or fills the
    // wrong one), two tables under one id send every lookup to the first.
    // A field is a run of fragments of one id within a paragraph; each later
    // run of an id already met in its part takes a new id, and so does each
    // later table. The first keeps its id: a document without repeats is
    // left untouched.
    QSet<int> campiUsati, tabelleUsate;
    std::array<QList<QTextTable*>, 3> tabelle;
    // All parts are read before any id is handed out, so a new id cannot equal one that stands
    // further on or in another part.
    for (std::size_t i = 0; i < documenti_.size(); ++i) {
        const QTextDocument* doc = documenti_[i].get();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (const int id = idCampo(it.fragment().charFormat()); id > 0)
                    campiUsati.insert(id);
        raccogliTabelle(doc->rootFrame(), tabelle[i]);
        for (const QTextTable* t : tabelle[i])
            tabelleUsate.insert(t->format().intProperty(ProprietaIdTabella));
    }
    IdLiberi nuoviCampi(campiUsati), nuoveTabelle(tabelleUsate);
    bool cambiato = false;
    for (std::size_t i = 0; i < documenti_.size(); ++i) {
        QTextDocument* doc = documenti_[i].get();
        struct Tratto
        {
            int inizio, fine, id;
        };
        QList<Tratto> tratti;
        // Kept for each part on its own: the same id in the text and in the footer is no repeat,
        // because lookups stay within one part.
        QSet<int> visti;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            // Both start again with each paragraph, since a field does not cross one. The same id
            // at the start of the next paragraph is therefore a new run, and a repeat.
            int precedente = 0, nuovo = 0;
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const int id = idCampo(f.charFormat());
                // A run begins where the id differs from the fragment before. For fragments with
                // the ids 5, 5, none, 5 the first two are one run and keep 5, while the last
                // begins a second run and takes a new id. Later fragments of that run get the same
                // new id through nuovo.
                if (id > 0 && id != precedente) {
                    nuovo = visti.contains(id) ? nuoviCampi.Prendi() : 0;
                    visti.insert(id);
                }
                if (id > 0 && nuovo > 0)
                    tratti.append({f.position(), f.position() + f.length(), nuovo});
                precedente = id;
            }
        }
        for (const Tratto& t : tratti) {
            QTextCursor c(doc);
            c.setPosition(t.inizio);
            c.setPosition(t.fine, QTextCursor::KeepAnchor);
            QTextCharFormat f;
            f.setProperty(ProprietaCampo::Id, t.id);
            c.mergeCharFormat(f);
        }
        QSet<int> tabelleViste;
        bool tabellaCambiata = false;
        for (QTextTable* t : tabelle[i]) {
            QTextTableFormat f = t->format();
            const int id = f.intProperty(ProprietaIdTabella);
            // An id of 0 or less names no table: nothing looks it up.
            if (id <= 0 || !tabelleViste.contains(id)) {
                tabelleViste.insert(id);
                continue;
            }
            f.setProperty(ProprietaIdTabella, nuoveTabelle.Prendi());
            t->setFormat(f);
            tabellaCambiata = true;
        }
        if (!tratti.isEmpty() || tabellaCambiata) {
            // Read as the document is: the new ids are no step to undo.
            doc->clearUndoRedoStacks();
            // The index may still list the old ids and their repeats, so it is built again at the
            // next lookup.
            indici_[i].valido = false;
            cambiato = true;
        }
    }
    return cambiato;
}

// The RTF value gives the same bytes as the native ones, the form LoadFromBytes reads back,
// whereas a save to an RTF file uses ScriviRtf. Word is not offered, since its conversion works on
// files.
bool DocumentoTestoRicco::SaveToBytes(QByteArray& byte, FormatoTesto formato)
{
    FuoriModifiche fuori(*this);
    switch (formato) {
    case FormatoTesto::NativoCarica:
    case FormatoTesto::NativoSalva:
    case FormatoTesto::Rtf: {
        QString errore;
        if (!ScriviTxw(*this, byte, errore))
            return fallisce(errore);
        return riesce();
    }
    case FormatoTesto::Pdf: {
        QString errore;
        // The PDF is written aside and handed over only when it is complete, so byte keeps its old
        // content after a failure. The inner block ends the buffer before its bytes are taken.
        QByteArray dati;
        {
            QBuffer buffer(&dati);
            buffer.open(QIODevice::WriteOnly);
            if (!ScriviPdf(*this, buffer, errore))
                return fallisce(errore);
        }
        byte = dati;
        return riesce();
    }
    default:
        return fallisce(QStringLiteral("Formato di documento non disponibile."));
    }
}

// --- Whole text ---------------------------------------------------------------------------------

void DocumentoTestoRicco::ClearAll()
{
    FuoriModifiche fuori(*this);
    // This must come before svuota, which registers the pictures still listed in immagini_ with
    // each part.
    immagini_.clear();
    avvisi_.clear();
    for (int i = 0; i < 3; ++i)
        svuota(i);
    // With header and footer gone, the addressed and the edited part both have to return to the
    // main text.
    partiPresenti_ = 0;
    parteIndirizzata_ = Parte::Principale;
    parteInModifica_ = Parte::ModificaPrincipale;
    errore_.clear();
    emit VistaCambiata();
}

QString DocumentoTestoRicco::Text() const
{
    QString t = DocumentoIndirizzato()->toPlainText();
    t.remove(QChar(SegnapostoCampo));
    return t;
}

void DocumentoTestoRicco::SetText(const QString& testo)
{
    FuoriModifiche fuori(*this);
    QTextDocument* d = DocumentoIndirizzato();
    QTextCursor c(d);
    c.select(QTextCursor::Document);
    c.insertText(testo);
    // The caret ends after the new text. The current field went with the old text, so it is
    // forgotten rather than left to point at an id that may come back later.
    Cursore() = c;
    campoCorrente_[indice(parteIndirizzata_)] = 0;
    cursoreImpostato();
}

// Changes only text without a font of its own. The name and size are kept because svuota sets them
// again and the selection getters fall back on them.
void DocumentoTestoRicco::SetDefaultFont(const QString& nome, int punti)
{
    fontNome_ = nome;
    fontPunti_ = punti;
    QFont f(nome);
    f.setPointSize(punti);
    for (auto& d : documenti_)
        d->setDefaultFont(f);
}

// --- Caret and selection -------------------------------------------------------------------------

int DocumentoTestoRicco::SelectionStart() const { return Cursore().selectionStart(); }

void DocumentoTestoRicco::SetSelectionStart(int posizione)
{
    QTextCursor& c = Cursore();
    // characterCount includes the mark that ends the last paragraph, so the last caret position is
    // one less. For the text abc the count is 4: a request for -1 or 9 gives 3, the end.
    const int ultimo = DocumentoIndirizzato()->characterCount() - 1;
    c.setPosition(posizione < 0 || posizione > ultimo ? ultimo : posizione);
    cursoreImpostato();
}

int DocumentoTestoRicco::SelectionLength() const
{
    return Cursore().selectionEnd() - Cursore().selectionStart();
}

// Measures from the lower end of the selection and puts the caret at the upper one. A negative
// length counts as 0 and one too long stops at the end. Set the start first: SetSelectionStart
// drops any selection.
void DocumentoTestoRicco::SetSelectionLength(int caratteri)
{
    QTextCursor& c = Cursore();
    const int inizio = c.selectionStart();
    const int ultimo = DocumentoIndirizzato()->characterCount() - 1;
    c.setPosition(inizio);
    c.setPosition(std::clamp(inizio + std::max(caratteri, 0), 0, ultimo), QTextCursor::KeepAnchor);
    cursoreImpostato();
}

QString DocumentoTestoRicco::SelectionText() const
{
    QString t = Cursore().selectedText();
    t.remove(QChar(SegnapostoCampo));
    t.replace(QChar::ParagraphSeparator, u'\n');
    return t;
}

void DocumentoTestoRicco::SetSelectionText(const QString& testo)
{
    QTextCursor& c = Cursore();
    QString t = testo;
    // The pair goes first: with the single carriage return replaced first, one line end would
    // become two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    // Text typed next to a field does not join it.
    QTextCharFormat f = c.charFormat();
    // One step of undo per call.
    c.beginEditBlock();
    // Replacing selected text of a field keeps the new text in the field. With only a caret, the
    // six field properties are removed from the format, so the typed text does not take the
    // field's id.
    if (f.hasProperty(ProprietaCampo::Id) && c.selectionStart() != c.selectionEnd()) {
        c.insertText(t);
    } else if (f.hasProperty(ProprietaCampo::Id)) {
        for (int p : {ProprietaCampo::Id, ProprietaCampo::Dati, ProprietaCampo::Tipo,
                      ProprietaCampo::Modificabile, ProprietaCampo::Cancellabile, ProprietaCampo::Attributo})
            f.clearProperty(p);
        c.insertText(t, f);
    } else {
        c.insertText(t);
    }
    c.endEditBlock();
    cursoreImpostato();
}

// --- Fields ------------------------------------------------------------------------------------

DocumentoTestoRicco::Estensione DocumentoTestoRicco::TrovaCampo(const QTextDocument* doc, int id)
{
    // Gives the first run of the id: neighbouring fragments that differ in font but share the id
    // are joined, and the run ends at other text or at the end of the paragraph. fine is the
    // position after the last character, so two characters from 10 give 10 and 12. A field not
    // found gives an invalid range.
    Estensione e;
    if (id <= 0)
        return e;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (idCampo(f.charFormat()) != id) {
                if (e.valida())
                    return e;
                continue;
            }
            if (!e.valida())
                e.inizio = f.position();
            e.fine = f.position() + f.length();
        }
        if (e.valida())
            return e;
    }
    return e;
}

namespace {

// The run of field id that holds the character at posizione, within its paragraph.
DocumentoTestoRicco::Estensione CampoIn(const QTextDocument* doc, int posizione, int id)
{
    DocumentoTestoRicco::Estensione e;
    if (posizione < 0)
        return e;
    const QTextBlock b = doc->findBlock(posizione);
    if (!b.isValid())
        return e;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        // A run that ends at or before posizione is dropped. With runs of one id at 0 to 3 and 6
        // to 9 and posizione 7, the first is dropped at the text between them and the second is
        // returned.
        if (idCampo(f.charFormat()) != id) {
            if (e.valida() && e.fine > posizione)
                return e;
            e = {};
            continue;
        }
        if (!e.valida())
            e.inizio = f.position();
        e.fine = f.position() + f.length();
    }
    return e.valida() && e.fine > posizione ? e : DocumentoTestoRicco::Estensione{};
}

} // namespace

// Each field is looked up through a cursor kept at its first run. Cursors move with the text, so
// edits elsewhere do not spoil the index and a lookup reads one paragraph rather than the whole
// part. The index is built only when a lookup needs it and valido is false.
DocumentoTestoRicco::Estensione DocumentoTestoRicco::trovaCampo(int i, int id) const
{
    if (id <= 0)
        return {};
    const QTextDocument* doc = documenti_[i].get();
    IndiceCampi& indice = indici_[i];
    if (!indice.valido) {
        // Each field where it is first found, as the walk of the whole text finds it.
        indice.inizi.clear();
        indice.doppi.clear();
        int precedente = 0;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const int campo = idCampo(f.charFormat());
                // An id that begins a second run goes to doppi. For those the whole text is walked
                // at each lookup, so that the first run is found even after edits have changed
                // which one comes first.
                if (campo > 0 && campo != precedente) {
                    if (indice.inizi.contains(campo)) {
                        indice.doppi.insert(campo);
                    } else {
                        QTextCursor c(const_cast<QTextDocument*>(doc));
                        c.setPosition(f.position());
                        indice.inizi.insert(campo, c);
                    }
                }
                precedente = campo;
            }
            // A paragraph ends a run, as in TrovaCampo.
            precedente = 0;
        }
        indice.valido = true;
    }
    if (indice.doppi.contains(id))
        return TrovaCampo(doc, id);
    const auto it = indice.inizi.constFind(id);
    if (it == indice.inizi.cend()) {
        // A field that came in within an edit not yet told of.
        const Estensione e = TrovaCampo(doc, id);
        if (e.valida())
            indice.valido = false;
        return e;
    }
    // The cursor stood at the field's start: a new text of the field leaves
    // it at the end.
    const int p = it->position();
    Estensione e = CampoIn(doc, p, id);
    // The first try fits a field that merely moved. The second fits one just rewritten: a field at
    // 10 to 13 replaced by five characters now ends at 15, where the cursor stands, so the field
    // is found through the character at 14.
    if (!e.valida())
        e = CampoIn(doc, p - 1, id);
    if (e.valida())
        return e;
    // The field is gone, or moved: the whole text tells.
    indice.valido = false;
    return TrovaCampo(doc, id);
}

DocumentoTestoRicco::Estensione DocumentoTestoRicco::campoCorrente(int i) const
{
    return trovaCampo(i, campoCorrente_[i]);
}

// Called with the range of characters that came in. Text outside fields leaves the index valid, so
// typing costs little. Removed fields are not looked for here, since trovaCampo notices them when
// it no longer finds the field at its cursor.
void DocumentoTestoRicco::testoCambiato(int i, int posizione, int aggiunti)
{
    IndiceCampi& indice = indici_[i];
    if (!indice.valido)
        return;
    // A field's text that comes in is the field the index knows (a new text
    // of the field, a change of its format) or the index is out of date.
    const QTextDocument* doc = documenti_[i].get();
    const int fine = posizione + aggiunti;
    for (QTextBlock b = doc->findBlock(posizione); b.isValid() && b.position() <= fine; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Skips fragments of these paragraphs that lie wholly before or after the change.
            if (f.position() + f.length() <= posizione || f.position() >= fine)
                continue;
            const int id = idCampo(f.charFormat());
            if (id <= 0 || indice.doppi.contains(id))
                continue;
            const auto noto = indice.inizi.constFind(id);
            const Estensione e = CampoIn(doc, f.position(), id);
            // Either end of the run is accepted for the cursor, because rewriting a field leaves
            // it at the end. A cursor further away means that the id now also stands elsewhere, by
            // a paste for example.
            if (noto == indice.inizi.cend() || noto->position() < e.inizio || noto->position() > e.fine) {
                indice.valido = false;
                // The cursors go at once, not at the next build: a document updates each living
                // cursor at each edit.
                indice.inizi.clear();
                return;
            }
        }
}

// Repeats are dropped only against the id listed last, and ordinary text between does not count.
// Fragments 3, 3, text, 3, 5, 3 give 3, 5, 3.
QList<int> DocumentoTestoRicco::CampiInOrdine(const QTextDocument* doc)
{
    QList<int> ids;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const int id = idCampo(it.fragment().charFormat());
            if (id > 0 && (ids.isEmpty() || ids.back() != id))
                ids.push_back(id);
        }
    return ids;
}

// One above the highest id of the three parts, so a new field is unique in the whole document.
// Once the field with the highest id is deleted, its number can be given again.
int DocumentoTestoRicco::prossimoIdCampo() const
{
    int massimo = 0;
    for (const auto& d : documenti_)
        for (int id : CampiInOrdine(d.get()))
            massimo = std::max(massimo, id);
    return massimo + 1;
}

// Walks the fields: 0 gives the first, each id gives the next, and the result 0 ends the walk.
int DocumentoTestoRicco::NextField(int dopoId) const
{
    const QTextDocument* d = DocumentoIndirizzato();
    if (dopoId <= 0) {
        const QList<int> ids = CampiInOrdine(d);
        return ids.isEmpty() ? 0 : ids.front();
    }
    const Estensione e = trovaCampo(indice(parteIndirizzata_), dopoId);
    // A field deleted during the walk: the first one from where it stood.
    const int da = e.valida() ? e.fine : posizioneCampo_[indice(parteIndirizzata_)].position();
    // The walk starts with the whole paragraph that holds da, so fragments before da are skipped
    // by position. The test on dopoId passes over further fragments of the field just visited.
    for (QTextBlock b = d->findBlock(da); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int id = idCampo(f.charFormat());
            if (id > 0 && id != dopoId && f.position() >= da)
                return id;
        }
    return 0;
}

// Gives 0 once the field's text is gone, even if its id is still stored.
int DocumentoTestoRicco::CurrentFieldId() const
{
    const int id = campoCorrente_[indice(parteIndirizzata_)];
    return trovaCampo(indice(parteIndirizzata_), id).valida() ? id : 0;
}

void DocumentoTestoRicco::SetCurrentFieldId(int id)
{
    const int i = indice(parteIndirizzata_);
    const Estensione e = trovaCampo(i, id);
    // An unknown id leaves no current field and sets no error; CurrentFieldId then gives 0.
    if (!e.valida()) {
        campoCorrente_[i] = 0;
        return;
    }
    campoCorrente_[i] = id;
    // The start is kept as a cursor of its own, so that NextField can go on from there after the
    // field has been deleted.
    posizioneCampo_[i] = QTextCursor(DocumentoIndirizzato());
    posizioneCampo_[i].setPosition(e.inizio);
}

int DocumentoTestoRicco::FieldAtCaret() const
{
    const QTextCursor& c = Cursore();
    const QTextDocument* d = DocumentoIndirizzato();
    // The character after the caret, else the one before it.
    for (int p : {c.position(), c.position() - 1}) {
        if (p < 0)
            continue;
        QTextCursor k(const_cast<QTextDocument*>(d));
        k.setPosition(p);
        // At the end of a paragraph the next character would be the paragraph mark, which belongs
        // to no field.
        if (k.atBlockEnd())
            continue;
        // A cursor reports the format of the character before it, so it has to step over the
        // character in question first.
        k.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        const int id = idCampo(k.charFormat());
        if (id > 0)
            return id;
    }
    return 0;
}

QString DocumentoTestoRicco::CurrentFieldText() const
{
    const Estensione e = campoCorrente(indice(parteIndirizzata_));
    if (!e.valida())
        return {};
    QTextCursor c(DocumentoIndirizzato());
    c.setPosition(e.inizio);
    c.setPosition(e.fine, QTextCursor::KeepAnchor);
    QString t = c.selectedText();
    // Neither the stand-in of an empty field nor the picture of a picture
    // field is text of the field.
    t.remove(QChar(SegnapostoCampo));
    t.remove(QChar::ObjectReplacementCharacter);
    return t;
}

// Replaces the whole run of the current field in one edit. The caret of the part is not set here:
// a cursor of its own does the work.
bool DocumentoTestoRicco::SetCurrentFieldText(const QString& testo)
{
    const Estensione e = campoCorrente(indice(parteIndirizzata_));
    if (!e.valida())
        return fallisce(QStringLiteral("Nessun campo corrente."));
    QTextCursor c(DocumentoIndirizzato());
    c.setPosition(e.inizio);
    // The format of the first character carries the id and the data of the field. The whole new
    // text takes it, which also gives the text one single look.
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    // A field that shows a picture gets text again, not a picture.
    const QTextCharFormat formato = FormatoTestoCampo(c.charFormat());
    c.setPosition(e.inizio);
    c.setPosition(e.fine, QTextCursor::KeepAnchor);
    QString t = testo;
    t.remove(u'\r');
    // A newline would start a new paragraph, and a field is searched only within one: the rest of
    // its text would count as a second field. A line separator breaks the line inside the
    // paragraph.
    t.replace(u'\n', QChar::LineSeparator);
    c.beginEditBlock();
    c.insertText(t.isEmpty() ? QString(QChar(SegnapostoCampo)) : t, formato);
    c.endEditBlock();
    return riesce();
}

// Reads the first character only, which suffices because impostaProprietaCampo writes to the whole
// run. An invalid value when there is no current field turns into an empty string, 0 or false in
// the getters below.
QVariant DocumentoTestoRicco::proprietaCampo(int proprieta) const
{
    const Estensione e = campoCorrente(indice(parteIndirizzata_));
    if (!e.valida())
        return {};
    QTextCursor c(DocumentoIndirizzato());
    c.setPosition(e.inizio);
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return c.charFormat().property(proprieta);
}

// Only the one property is merged, so fragments of different fonts in the field keep their look.
bool DocumentoTestoRicco::impostaProprietaCampo(int proprieta, const QVariant& valore)
{
    const Estensione e = campoCorrente(indice(parteIndirizzata_));
    if (!e.valida())
        return fallisce(QStringLiteral("Nessun campo corrente."));
    QTextCursor c(DocumentoIndirizzato());
    c.setPosition(e.inizio);
    c.setPosition(e.fine, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setProperty(proprieta, valore);
    c.mergeCharFormat(f);
    return riesce();
}

QString DocumentoTestoRicco::FieldData() const { return proprietaCampo(ProprietaCampo::Dati).toString(); }
bool DocumentoTestoRicco::SetFieldData(const QString& dati) { return impostaProprietaCampo(ProprietaCampo::Dati, dati); }

// Callers count from 1 and include the last character: a field at the internal range 10 to 13 is
// told as 11 to 13. 0 means that there is no current field.
int DocumentoTestoRicco::CurrentFieldStart() const
{
    const Estensione e = campoCorrente(indice(parteIndirizzata_));
    return e.valida() ? e.inizio + 1 : 0;
}

int DocumentoTestoRicco::CurrentFieldEnd() const
{
    const Estensione e = campoCorrente(indice(parteIndirizzata_));
    return e.valida() ? e.fine : 0;
}

bool DocumentoTestoRicco::FieldEditable() const { return proprietaCampo(ProprietaCampo::Modificabile).toBool(); }
bool DocumentoTestoRicco::SetFieldEditable(bool si) { return impostaProprietaCampo(ProprietaCampo::Modificabile, si); }
bool DocumentoTestoRicco::FieldDeleteable() const { return proprietaCampo(ProprietaCampo::Cancellabile).toBool(); }
bool DocumentoTestoRicco::SetFieldDeleteable(bool si) { return impostaProprietaCampo(ProprietaCampo::Cancellabile, si); }
int DocumentoTestoRicco::FieldAttribute() const { return proprietaCampo(ProprietaCampo::Attributo).toInt(); }
bool DocumentoTestoRicco::SetFieldAttribute(int valore) { return impostaProprietaCampo(ProprietaCampo::Attributo, valore); }
int DocumentoTestoRicco::FieldKind() const { return proprietaCampo(ProprietaCampo::Tipo).toInt(); }
bool DocumentoTestoRicco::SetFieldKind(int tipo) { return impostaProprietaCampo(ProprietaCampo::Tipo, tipo); }

// A field is ordinary text whose format carries an id and five more properties. It takes the look
// of the text at the caret, replaces any selection, becomes the current field and starts with
// empty data, editable and deletable. The result is its id.
int DocumentoTestoRicco::InsertField(const QString& testo)
{
    QTextCursor& c = Cursore();
    const int id = prossimoIdCampo();
    QTextCharFormat f = c.charFormat();
    f.setProperty(ProprietaCampo::Id, id);
    f.setProperty(ProprietaCampo::Dati, QString());
    f.setProperty(ProprietaCampo::Tipo, TipoCampo::Unione);
    f.setProperty(ProprietaCampo::Modificabile, true);
    f.setProperty(ProprietaCampo::Cancellabile, true);
    f.setProperty(ProprietaCampo::Attributo, 0);
    QString t = testo;
    t.remove(u'\r');
    t.replace(u'\n', QChar::LineSeparator);
    c.insertText(t.isEmpty() ? QString(QChar(SegnapostoCampo)) : t, f);
    // The caret after the field takes no field format.
    QTextCharFormat normale = f;
    for (int p : {ProprietaCampo::Id, ProprietaCampo::Dati, ProprietaCampo::Tipo, ProprietaCampo::Modificabile,
                  ProprietaCampo::Cancellabile, ProprietaCampo::Attributo})
        normale.clearProperty(p);
    // Without a selection this sets only the format of what is inserted next; the field just
    // written is not changed.
    c.setCharFormat(normale);
    // The field is looked up in the text, so this has to follow the insertion.
    SetCurrentFieldId(id);
    cursoreImpostato();
    errore_.clear();
    return id;
}

bool DocumentoTestoRicco::DeleteCurrentField()
{
    FuoriModifiche fuori(*this);
    const int i = indice(parteIndirizzata_);
    const Estensione e = campoCorrente(indice(parteIndirizzata_));
    if (!e.valida())
        return fallisce(QStringLiteral("Nessun campo corrente."));
    QTextCursor c(DocumentoIndirizzato());
    c.setPosition(e.inizio);
    c.setPosition(e.fine, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    // posizioneCampo_ is left as it is: its cursor now stands where the field was, and a walk with
    // NextField continues from there.
    campoCorrente_[i] = 0;
    Cursore().setPosition(e.inizio);
    cursoreImpostato();
    return riesce();
}

// --- Parts ---------------------------------------------------------------------------------

void DocumentoTestoRicco::SetHeaderFooter(int parti)
{
    // Other bits are ignored. A part that is switched off loses its text and comes back empty when
    // switched on again; a part that stays on keeps its text.
    parti &= (Parte::Intestazione | Parte::PiePagina);
    if (!(parti & Parte::Intestazione) && (partiPresenti_ & Parte::Intestazione))
        svuota(1);
    if (!(parti & Parte::PiePagina) && (partiPresenti_ & Parte::PiePagina))
        svuota(2);
    partiPresenti_ = parti;
    // An addressed or edited part that no longer exists gives way to the main text, so later calls
    // do not write into a part that is switched off.
    if (parteIndirizzata_ != Parte::Principale && !(parti & parteIndirizzata_))
        parteIndirizzata_ = Parte::Principale;
    if (parteInModifica_ != Parte::ModificaPrincipale && !(parti & parteInModifica_))
        parteInModifica_ = Parte::ModificaPrincipale;
    emit VistaCambiata();
}

// Chooses the one part that the text, field and table calls act on; a header or footer must be
// present. The part the user edits is separate and is set with SetHeaderFooterActive.
bool DocumentoTestoRicco::SetHeaderFooterSelect(int parte)
{
    if (parte != Parte::Principale && !((parte == Parte::Intestazione || parte == Parte::PiePagina)
                                        && (partiPresenti_ & parte)))
        return fallisce(QStringLiteral("La parte del documento non esiste."));
    parteIndirizzata_ = parte;
    return riesce();
}

bool DocumentoTestoRicco::SetHeaderFooterActive(int parte)
{
    // The main text is accepted under both its values, and ModificaPrincipale is the one kept.
    if (parte == Parte::Principale)
        parte = Parte::ModificaPrincipale;
    if (parte != Parte::ModificaPrincipale && !((parte == Parte::Intestazione || parte == Parte::PiePagina)
                                                && (partiPresenti_ & parte)))
        return fallisce(QStringLiteral("La parte del documento non esiste."));
    parteInModifica_ = parte;
    emit VistaCambiata();
    return riesce();
}

// --- Tables --------------------------------------------------------------------------------

QTextTable* DocumentoTestoRicco::TrovaTabella(const QTextDocument* doc, int id)
{
    if (id <= 0 || !doc)
        return nullptr;
    // A report addresses its tables by id tens of thousands of times: the
    // table found last for an id is tried first, and taken while it still
    // lives in that document under that id (ids are kept unique).
    thread_local QHash<int, QPointer<QTextTable>> ultime;
    // The pointer is null once the table object is destroyed. The other tests turn away a table of
    // another document, one taken out of the text and one whose id has changed. In these cases the
    // walk below searches the text and replaces the entry.
    if (const QPointer<QTextTable> t = ultime.value(id); t && t->document() == doc && t->parentFrame()
        && t->format().intProperty(ProprietaIdTabella) == id)
        return t.data();
    QList<QTextTable*> tabelle;
    raccogliTabelle(doc->rootFrame(), tabelle);
    for (QTextTable* t : tabelle)
        if (t->format().intProperty(ProprietaIdTabella) == id) {
            ultime.insert(id, t);
            return t;
        }
    return nullptr;
}

// In document order, an outer table before those inside it. A table without an id is listed as 0.
QList<int> DocumentoTestoRicco::TableIds() const
{
    QList<QTextTable*> tabelle;
    raccogliTabelle(DocumentoIndirizzato()->rootFrame(), tabelle);
    QList<int> ids;
    for (QTextTable* t : tabelle)
        ids.push_back(t->format().intProperty(ProprietaIdTabella));
    return ids;
}

// Rows and columns count from 1 here and from 0 in the text document. A null table is accepted, so
// the result of a lookup can be passed straight in.
bool DocumentoTestoRicco::cellaValida(QTextTable* t, int riga, int colonna) const
{
    return t && riga >= 1 && colonna >= 1 && riga <= t->rows() && colonna <= t->columns();
}

bool DocumentoTestoRicco::TableInsert(int righe, int colonne, int posizione, int id)
{
    FuoriModifiche fuori(*this);
    if (righe < 1 || colonne < 1 || righe > 32767 || colonne > 63)
        return fallisce(QStringLiteral("Dimensioni della tabella non valide."));
    if (id <= 0 || tabella(id))
        return fallisce(QStringLiteral("Identificativo di tabella %1 non valido o già in uso.").arg(id));
    QTextCursor& c = Cursore();
    // A negative posizione leaves the caret where it is; one beyond the text goes to its end.
    if (posizione >= 0)
        c.setPosition(std::min(posizione, DocumentoIndirizzato()->characterCount() - 1));
    int livelli = 1;
    // Counts the new table and each table around the caret: inside a table that lies in a cell of
    // another, livelli becomes 3.
    for (QTextFrame* fr = c.currentFrame(); fr; fr = fr->parentFrame())
        if (qobject_cast<QTextTable*>(fr))
            ++livelli;
    if (livelli > LivelliTabelleAnnidate)
        return fallisce(QStringLiteral("Non si può inserire qui una tabella: le tabelle una dentro l'altra "
                                       "possono essere al massimo %1.")
                            .arg(LivelliTabelleAnnidate));
    QTextTableFormat f;
    f.setProperty(ProprietaIdTabella, id);
    f.setBorder(0);
    f.setBorderCollapse(true);
    f.setCellSpacing(0);
    f.setCellPadding(0);
    // The table fills the line until a column gets a width of its own; aggiornaLarghezzeColonne
    // then takes this width away.
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QTextTable* t = c.insertTable(righe, colonne, f);
    // Thin grid lines and a small gap beside the text by default, as a new
    // table in a word processor has: one change of each cell, whose format
    // is the one that the lines and the two gaps set one after the other
    // would leave (QTextTableCell::setFormat's own steps done in between).
    for (int r = 0; r < righe; ++r)
        for (int k = 0; k < colonne; ++k) {
            QTextTableCell cella = t->cellAt(r, k);
            QTextTableCellFormat cf = cella.format().toTableCellFormat();
            cf.setBorder(1);
            cf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            cf.setBorderBrush(QBrush(Qt::black));
            cf.clearProperty(QTextFormat::ObjectIndex);
            cf.setObjectType(QTextFormat::TableCellObject);
            cf.setTableCellRowSpan(cella.rowSpan());
            cf.setTableCellColumnSpan(cella.columnSpan());
            // 30 twips are about half a millimetre. The value is also stored as the cell's
            // attribute, so TableCellAttribute reads 30 back.
            attributoNelFormato(cf, AttributoCella::DistanzaSinistra, 30);
            attributoNelFormato(cf, AttributoCella::DistanzaDestra, 30);
            cella.setFormat(cf);
        }
    cursoreImpostato();
    return riesce();
}

bool DocumentoTestoRicco::TableDelete(int id)
{
    FuoriModifiche fuori(*this);
    QTextTable* t = tabella(id);
    if (!t)
        return fallisce(QStringLiteral("Tabella %1 non trovata.").arg(id));
    // A text table cannot be without rows: removing all of them removes the table itself.
    t->removeRows(0, t->rows());
    cursoreImpostato();
    return riesce();
}

// The innermost table is meant when tables are nested. Outside a table this and the two methods
// below give 0, which is no valid id, row or column.
int DocumentoTestoRicco::TableAtCaret() const
{
    QTextTable* t = Cursore().currentTable();
    return t ? t->format().intProperty(ProprietaIdTabella) : 0;
}

int DocumentoTestoRicco::TableRowAtCaret() const
{
    QTextTable* t = Cursore().currentTable();
    return t ? t->cellAt(Cursore()).row() + 1 : 0;
}

int DocumentoTestoRicco::TableColumnAtCaret() const
{
    QTextTable* t = Cursore().currentTable();
    return t ? t->cellAt(Cursore()).column() + 1 : 0;
}

int DocumentoTestoRicco::TableRowCount(int id) const
{
    QTextTable* t = tabella(id);
    return t ? t->rows() : 0;
}

int DocumentoTestoRicco::TableColumnCount(int id) const
{
    QTextTable* t = tabella(id);
    return t ? t->columns() : 0;
}

QString DocumentoTestoRicco::TableCellText(int id, int riga, int colonna) const
{
    QTextTable* t = tabella(id);
    if (!cellaValida(t, riga, colonna))
        return {};
    const QTextTableCell cella = t->cellAt(riga - 1, colonna - 1);
    QTextCursor c = cella.firstCursorPosition();
    c.setPosition(cella.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    QString s = c.selectedText();
    s.remove(QChar(SegnapostoCampo));
    s.replace(QChar::ParagraphSeparator, u'\n');
    return s;
}

bool DocumentoTestoRicco::SetTableCellText(int id, int riga, int colonna, const QString& testo)
{
    QTextTable* t = tabella(id);
    if (!cellaValida(t, riga, colonna))
        return fallisce(QStringLiteral("Cella %1, %2 della tabella %3 non trovata.").arg(riga).arg(colonna).arg(id));
    const QTextTableCell cella = t->cellAt(riga - 1, colonna - 1);
    // The whole content of the cell is selected, so the insertion replaces it, fields included. A
    // newline in the new text starts a new paragraph in the cell.
    QTextCursor c = cella.firstCursorPosition();
    c.setPosition(cella.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    QString s = testo;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    c.insertText(s);
    return riesce();
}

int DocumentoTestoRicco::TableCellStart(int id, int riga, int colonna) const
{
    QTextTable* t = tabella(id);
    if (!cellaValida(t, riga, colonna))
        return 0;
    // Counted from 1: a cell whose text starts at document position 40 gives 41, which leaves 0
    // free to mean that there is no such cell.
    return t->cellAt(riga - 1, colonna - 1).firstPosition() + 1;
}

int DocumentoTestoRicco::TableCellLength(int id, int riga, int colonna) const
{
    QTextTable* t = tabella(id);
    if (!cellaValida(t, riga, colonna))
        return 0;
    const QTextTableCell cella = t->cellAt(riga - 1, colonna - 1);
    return cella.lastPosition() - cella.firstPosition();
}

int DocumentoTestoRicco::TableCellAttribute(int id, int riga, int colonna, int attributo) const
{
    QTextTable* t = tabella(id);
    if (!t)
        return 0;
    // Row 0 / column 0 read the first cell they stand for.
    const int r = riga == 0 ? 1 : riga;
    const int k = colonna == 0 ? 1 : colonna;
    if (!cellaValida(t, r, k))
        return 0;
    // Read from the stored attribute, not from the look of the cell, so the value comes back in
    // the unit it was given in. An attribute not set on the cell reads as 0.
    return t->cellAt(r - 1, k - 1).format().intProperty(ProprietaAttributoCella + attributo);
}

void DocumentoTestoRicco::applicaAttributoCella(QTextTable* t, int riga, int colonna, int attributo, int valore)
{
    // Row and column count from 1 and must already be checked by the caller. The cell's format is
    // read, changed and set whole, so its other attributes stay.
    QTextTableCell cella = t->cellAt(riga - 1, colonna - 1);
    QTextTableCellFormat f = cella.format().toTableCellFormat();
    attributoNelFormato(f, attributo, valore);
    cella.setFormat(f);
}

void DocumentoTestoRicco::attributoNelFormato(QTextTableCellFormat& f, int attributo, int valore)
{
    // The raw value is stored next to the property that draws it. The getter and the column widths
    // read the raw one, which would not come back exactly from pixels.
    f.setProperty(ProprietaAttributoCella + attributo, valore);
    switch (attributo) {
    case AttributoCella::Sfondo:
        f.setBackground(coloreDaRgb(std::uint32_t(valore)));
        break;
    // A width of 0 takes the line off: the style becomes none for this side alone, over the grid
    // line that TableInsert gave all four.
    case AttributoCella::LineaSopra:
        f.setTopBorder(valore);
        f.setTopBorderStyle(valore > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
        f.setTopBorderBrush(QBrush(Qt::black));
        break;
    case AttributoCella::LineaSotto:
        f.setBottomBorder(valore);
        f.setBottomBorderStyle(valore > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
        f.setBottomBorderBrush(QBrush(Qt::black));
        break;
    case AttributoCella::DistanzaSinistra: f.setLeftPadding(TwipsInPixel(valore)); break;
    case AttributoCella::DistanzaSopra: f.setTopPadding(TwipsInPixel(valore)); break;
    case AttributoCella::DistanzaDestra: f.setRightPadding(TwipsInPixel(valore)); break;
    case AttributoCella::DistanzaSotto: f.setBottomPadding(TwipsInPixel(valore)); break;
    // 1 is the middle and 2 the bottom; any other value means the top.
    case AttributoCella::AllineamentoVerticale:
        f.setVerticalAlignment(valore == 1   ? QTextCharFormat::AlignMiddle
                               : valore == 2 ? QTextCharFormat::AlignBottom
                                             : QTextCharFormat::AlignTop);
        break;
    default:
        break;   // width: by column below; 15 and others: kept, no effect
    }
}

void DocumentoTestoRicco::aggiornaLarghezzeColonne(QTextTable* t)
{
    // A column takes the width set on its cells (the widest where rows differ);
    // columns without one share what is left.
    QList<QTextLength> larghezze;
    bool qualcuna = false;
    // With 1000 twips in one row and 1500 in another, the column takes 1500. Cells without a width
    // count as 0.
    for (int k = 0; k < t->columns(); ++k) {
        int massima = 0;
        for (int r = 0; r < t->rows(); ++r)
            massima = std::max(massima, t->cellAt(r, k).format().intProperty(ProprietaAttributoCella
                                                                              + AttributoCella::Larghezza));
        qualcuna = qualcuna || massima > 0;
        larghezze.push_back(massima > 0 ? QTextLength(QTextLength::FixedLength, TwipsInPixel(massima))
                                        : QTextLength(QTextLength::VariableLength, 0));
    }
    QTextTableFormat f = t->format();
    // If no cell has a width, the table keeps the one it had. Otherwise the columns decide, and
    // the table gives up its fixed share of the line.
    if (qualcuna) {
        f.setColumnWidthConstraints(larghezze);
        f.setWidth(QTextLength(QTextLength::VariableLength, 0));
    }
    t->setFormat(f);
}

bool DocumentoTestoRicco::SetTableCellAttribute(int id, int riga, int colonna, int attributo, int valore)
{
    QTextTable* t = tabella(id);
    if (!t || riga < 0 || colonna < 0 || riga > t->rows() || colonna > t->columns())
        return fallisce(QStringLiteral("Cella %1, %2 della tabella %3 non trovata.").arg(riga).arg(colonna).arg(id));
    // Row 0 stands for all rows and column 0 for all columns: row 0 with column 2 sets the second
    // column from top to bottom, and 0 with 0 the whole table.
    const int r0 = riga == 0 ? 1 : riga, r1 = riga == 0 ? t->rows() : riga;
    const int k0 = colonna == 0 ? 1 : colonna, k1 = colonna == 0 ? t->columns() : colonna;
    QTextCursor c(DocumentoIndirizzato());
    c.beginEditBlock();
    for (int r = r0; r <= r1; ++r)
        for (int k = k0; k <= k1; ++k)
            applicaAttributoCella(t, r, k, attributo, valore);
    // Widths belong to the table's format, not to the cells, so they are worked out once after all
    // the cells have the new value.
    if (attributo == AttributoCella::Larghezza)
        aggiornaLarghezzeColonne(t);
    c.endEditBlock();
    return riesce();
}

// dove is 1 to insert above the caret's row and 2 to insert below it.
bool DocumentoTestoRicco::InsertTableRows(int dove, int quante)
{
    QTextTable* t = Cursore().currentTable();
    if (!t || quante < 1 || (dove != 1 && dove != 2))
        return fallisce(QStringLiteral("Il cursore non è in una tabella."));
    const int riga = t->cellAt(Cursore()).row();
    const int prima = dove == 1 ? riga : riga + 1;
    QTextCursor k(DocumentoIndirizzato());
    k.beginEditBlock();
    t->insertRows(prima, quante);
    // The new rows look like the caret's row (lines, ground, gaps).
    const int modello = dove == 1 ? riga + quante : riga;
    // modello is where the caret's row stands after the insertion. For two rows above the row with
    // index 2, the new ones are 2 and 3 and the model has moved to 4; for rows below, it is still
    // 2.
    for (int r = prima; r < prima + quante; ++r)
        for (int c = 0; c < t->columns(); ++c) {
            QTextTableCell cella = t->cellAt(r, c);
            // In a merged cell that reaches down from a row above, row() gives the row where it
            // begins. Such a cell is not new and keeps its format.
            if (cella.row() == r)
                cella.setFormat(t->cellAt(modello, c).format());
        }
    k.endEditBlock();
    return riesce();
}

bool DocumentoTestoRicco::InsertTableColumns(int dove, int quante)
{
    QTextTable* t = Cursore().currentTable();
    if (!t || quante < 1 || (dove != 1 && dove != 2))
        return fallisce(QStringLiteral("Il cursore non è in una tabella."));
    const int colonna = t->cellAt(Cursore()).column();
    const int prima = dove == 1 ? colonna : colonna + 1;
    QTextCursor k(DocumentoIndirizzato());
    k.beginEditBlock();
    t->insertColumns(prima, quante);
    // Columns inserted before the caret's push it right by quante, so the model is read at its new
    // place.
    const int modello = dove == 1 ? colonna + quante : colonna;
    for (int r = 0; r < t->rows(); ++r)
        for (int c = prima; c < prima + quante; ++c) {
            QTextTableCell cella = t->cellAt(r, c);
            if (cella.column() == c) {
                // The caret column's look, but not its width.
                QTextCharFormat f = t->cellAt(r, modello).format();
                f.clearProperty(ProprietaAttributoCella + AttributoCella::Larghezza);
                cella.setFormat(f);
            }
        }
    // The table holds one width for each column, so the list has to be made again for the new
    // number of columns.
    aggiornaLarghezzeColonne(t);
    k.endEditBlock();
    return riesce();
}

bool DocumentoTestoRicco::DeleteTableRows()
{
    FuoriModifiche fuori(*this);
    QTextCursor& c = Cursore();
    QTextTable* t = c.currentTable();
    if (!t)
        return fallisce(QStringLiteral("Il cursore non è in una tabella."));
    int riga = 0, righe = 0, colonna = 0, colonne = 0;
    c.selectedTableCells(&riga, &righe, &colonna, &colonne);
    if (righe <= 0) {
        // A selection inside one cell, or the caret: its row.
        riga = t->cellAt(c.selectionStart()).row();
        righe = std::max(1, t->cellAt(c.selectionEnd()).row() - riga + 1);
    }
    // When the selection covers all rows, the table goes with them.
    t->removeRows(riga, righe);
    cursoreImpostato();
    return riesce();
}

bool DocumentoTestoRicco::DeleteTableColumns()
{
    FuoriModifiche fuori(*this);
    QTextCursor& c = Cursore();
    QTextTable* t = c.currentTable();
    if (!t)
        return fallisce(QStringLiteral("Il cursore non è in una tabella."));
    int riga = 0, righe = 0, colonna = 0, colonne = 0;
    c.selectedTableCells(&riga, &righe, &colonna, &colonne);
    if (colonne <= 0) {
        colonna = t->cellAt(c.selectionStart()).column();
        colonne = std::max(1, t->cellAt(c.selectionEnd()).column() - colonna + 1);
    }
    if (colonne >= t->columns()) {
        t->removeRows(0, t->rows());   // the last columns: the table goes
    } else {
        t->removeColumns(colonna, colonne);
        // The list of widths still has the old number of columns and is rebuilt from the cells
        // that remain.
        aggiornaLarghezzeColonne(t);
    }
    cursoreImpostato();
    return riesce();
}

// Splits the addressed part's table at the caret: dove 1 moves the caret's row and those below it
// into a new table, 2 only the rows below. The new table takes nuovoId and the old one keeps its
// id.
bool DocumentoTestoRicco::TableSplit(int dove, int nuovoId)
{
    FuoriModifiche fuori(*this);
    QTextCursor& c = Cursore();
    QTextTable* t = c.currentTable();
    if (!t || (dove != 1 && dove != 2))
        return fallisce(QStringLiteral("Il cursore non è in una tabella."));
    if (nuovoId <= 0 || tabella(nuovoId))
        return fallisce(QStringLiteral("Identificativo di tabella %1 non valido o già in uso.").arg(nuovoId));
    const int primaSpostata = t->cellAt(c).row() + (dove == 2 ? 1 : 0);
    // Both tables must keep at least one row. In a table of 5 rows with the caret in the first,
    // dove 1 is refused and dove 2 moves 4 rows.
    if (primaSpostata <= 0 || primaSpostata >= t->rows())
        return fallisce(QStringLiteral("La tabella non si può dividere in quel punto."));
    const int righe = t->rows() - primaSpostata, colonne = t->columns();
    QTextDocument* d = DocumentoIndirizzato();
    QTextCursor k(d);
    k.beginEditBlock();
    // The moved rows' contents, as fragments, with their cell formats.
    QList<QTextDocumentFragment> contenuti;
    QList<QTextTableCellFormat> formati;
    for (int r = primaSpostata; r < t->rows(); ++r)
        for (int col = 0; col < colonne; ++col) {
            const QTextTableCell cella = t->cellAt(r, col);
            QTextCursor s = cella.firstCursorPosition();
            s.setPosition(cella.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            contenuti.push_back(s.selection());
            formati.push_back(cella.format().toTableCellFormat());
        }
    // The new table goes into a paragraph of its own right after the old one.
    k.setPosition(t->lastPosition() + 1);
    // The paragraph after the table is split at its start, and the cursor steps back into the
    // empty half. The new table goes there, and the text that followed the old table stays below.
    const QTextBlockFormat bf = k.blockFormat();
    k.insertBlock();
    k.movePosition(QTextCursor::PreviousBlock);
    k.setBlockFormat(bf);
    QTextTableFormat tf = t->format();
    // The copied format brings the column widths and the other settings of the old table; the id
    // must differ, or lookups would reach only the first of the two.
    tf.setProperty(ProprietaIdTabella, nuovoId);
    QTextTable* nuova = k.insertTable(righe, colonne, tf);
    // i runs through both lists in the order they were filled, row by row, so each cell gets its
    // own content and format back.
    int i = 0;
    for (int r = 0; r < righe; ++r)
        for (int col = 0; col < colonne; ++col, ++i) {
            QTextTableCell cella = nuova->cellAt(r, col);
            cella.setFormat(formati[i]);
            QTextCursor s = cella.firstCursorPosition();
            s.insertFragment(contenuti[i]);
        }
    // The old rows go last, once their contents stand in the new table.
    t->removeRows(primaSpostata, righe);
    k.endEditBlock();
    c = nuova->cellAt(0, 0).firstCursorPosition();
    cursoreImpostato();
    return riesce();
}

// --- Formatting ---------------------------------------------------------------------------------

void DocumentoTestoRicco::mergeCarattere(const QTextCharFormat& formato)
{
    // Only the properties set in formato change, so making a selection bold keeps its various
    // fonts. Without a selection the change applies to the text inserted next.
    QTextCursor& c = Cursore();
    c.mergeCharFormat(formato);
    cursoreImpostato();
}

// Text without a font of its own gives the document's default name.
QString DocumentoTestoRicco::SelectionFontName() const
{
    const QStringList famiglie = Cursore().charFormat().fontFamilies().toStringList();
    return famiglie.isEmpty() ? fontNome_ : famiglie.front();
}

void DocumentoTestoRicco::SetSelectionFontName(const QString& nome)
{
    QTextCharFormat f;
    f.setFontFamilies({nome});
    mergeCarattere(f);
}

int DocumentoTestoRicco::SelectionFontSize() const
{
    // A fractional size is rounded, 10.5 to 11. Text without a size gives the default one.
    const double p = Cursore().charFormat().fontPointSize();
    return p > 0 ? int(std::lround(p)) : fontPunti_;
}

void DocumentoTestoRicco::SetSelectionFontSize(int punti)
{
    if (punti <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(punti);
    mergeCarattere(f);
}

bool DocumentoTestoRicco::SelectionBold() const { return Cursore().charFormat().fontWeight() >= QFont::Bold; }
void DocumentoTestoRicco::SetSelectionBold(bool si)
{
    QTextCharFormat f;
    f.setFontWeight(si ? QFont::Bold : QFont::Normal);
    mergeCarattere(f);
}
bool DocumentoTestoRicco::SelectionItalic() const { return Cursore().charFormat().fontItalic(); }
void DocumentoTestoRicco::SetSelectionItalic(bool si)
{
    QTextCharFormat f;
    f.setFontItalic(si);
    mergeCarattere(f);
}
bool DocumentoTestoRicco::SelectionUnderline() const { return Cursore().charFormat().fontUnderline(); }
void DocumentoTestoRicco::SetSelectionUnderline(bool si)
{
    QTextCharFormat f;
    f.setFontUnderline(si);
    mergeCarattere(f);
}

// 0 is left, 1 right, 2 centre and 3 justified, the codes that SetParagraphAlignment takes. Any
// other alignment reads as 0.
int DocumentoTestoRicco::ParagraphAlignment() const
{
    const Qt::Alignment a = Cursore().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignRight)
        return 1;
    if (a & Qt::AlignHCenter)
        return 2;
    if (a & Qt::AlignJustify)
        return 3;
    return 0;
}

void DocumentoTestoRicco::SetParagraphAlignment(int allineamento)
{
    QTextBlockFormat f;
    f.setAlignment(allineamento == 1   ? Qt::AlignRight
                   : allineamento == 2 ? Qt::AlignHCenter
                   : allineamento == 3 ? Qt::AlignJustify
                                       : Qt::AlignLeft);
    Cursore().mergeBlockFormat(f);
}

int DocumentoTestoRicco::BaseLine() const { return Cursore().charFormat().intProperty(ProprietaCampo::LineaBase); }

// Only the sign changes the look: above 0 is superscript, below 0 subscript. The exact number is
// stored beside it so that BaseLine can give it back.
void DocumentoTestoRicco::SetBaseLine(int scostamento)
{
    QTextCharFormat f;
    f.setVerticalAlignment(scostamento > 0   ? QTextCharFormat::AlignSuperScript
                           : scostamento < 0 ? QTextCharFormat::AlignSubScript
                                             : QTextCharFormat::AlignNormal);
    f.setProperty(ProprietaCampo::LineaBase, scostamento);
    mergeCarattere(f);
}

// 1 means no list, 2 bullets and 4 numbers. A list of any other style is told as 2.
int DocumentoTestoRicco::ListType() const
{
    QTextList* l = Cursore().currentList();
    if (!l)
        return 1;
    return l->format().style() == QTextListFormat::ListDecimal ? 4 : 2;
}

void DocumentoTestoRicco::SetListType(int tipo)
{
    QTextCursor& c = Cursore();
    if (tipo == 2 || tipo == 4) {
        QTextListFormat f;
        f.setStyle(tipo == 4 ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
        // Inside a list the whole list changes its style, not only the selected items. Outside
        // one, the selected paragraphs form a new list.
        if (QTextList* l = c.currentList())
            l->setFormat(f);
        else
            c.createList(f);
        return;
    }
    // No list: every paragraph of the selection leaves its list.
    QTextBlock b = DocumentoIndirizzato()->findBlock(c.selectionStart());
    const QTextBlock fine = DocumentoIndirizzato()->findBlock(c.selectionEnd());
    while (b.isValid()) {
        if (QTextList* l = b.textList())
            l->remove(b);
        QTextCursor k(b);
        QTextBlockFormat bf = k.blockFormat();
        // The paragraph goes back to the margin, whatever indent it had.
        bf.setIndent(0);
        k.setBlockFormat(bf);
        // The test comes after the work so that the last paragraph of the selection is included;
        // with only a caret, first and last are the same.
        if (b == fine)
            break;
        b = b.next();
    }
}

std::uint32_t DocumentoTestoRicco::ForeColor() const
{
    const QTextCharFormat f = Cursore().charFormat();
    // Text without a colour of its own gives 0, black. The number has red in the lowest byte, as
    // SetForeColor takes it.
    return f.hasProperty(QTextFormat::ForegroundBrush) ? rgbDaColore(f.foreground().color()) : 0;
}

void DocumentoTestoRicco::SetForeColor(std::uint32_t rgb)
{
    QTextCharFormat f;
    f.setForeground(coloreDaRgb(rgb));
    mergeCarattere(f);
}

bool DocumentoTestoRicco::PageBreakBefore() const
{
    return Cursore().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
}

void DocumentoTestoRicco::SetPageBreakBefore(bool si)
{
    QTextBlockFormat f = Cursore().blockFormat();
    f.setPageBreakPolicy(si ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
    Cursore().setBlockFormat(f);
}

// --- Pictures ------------------------------------------------------------------------------------

bool DocumentoTestoRicco::InsertPicture(const QString& file, int posizione, int scalaX, int scalaY)
{
    QFile f(file);
    mFileRegolare::Tipo tipo = mFileRegolare::Tipo::Regolare;
    if (!mFileRegolare::ApriInLettura(f, &tipo))
        return fallisce(tipo == mFileRegolare::Tipo::Regolare
                            ? QStringLiteral("Impossibile aprire l'immagine \"%1\".").arg(file)
                            : QStringLiteral("Impossibile aprire l'immagine \"%1\": %2.").arg(file, mFileRegolare::Motivo(tipo)));
    const QByteArray byte = f.readAll();
    const QImage img = QImage::fromData(byte);
    if (img.isNull())
        return fallisce(QStringLiteral("Il file \"%1\" non è un'immagine leggibile.").arg(file));
    // The same bytes share one resource.
    QString nome;
    for (auto it = immagini_.cbegin(); it != immagini_.cend(); ++it)
        if (it.value() == byte)
            nome = it.key();
    if (nome.isEmpty()) {
        // Numbering starts above the count and goes up to a free name: with brx-img:1 and
        // brx-img:3 registered it starts at 3, which is taken, and uses 4.
        int n = int(immagini_.size()) + 1;
        while (immagini_.contains(QStringLiteral("brx-img:%1").arg(n)))
            ++n;
        nome = QStringLiteral("brx-img:%1").arg(n);
        RegistraImmagine(nome, byte);
    }
    QTextImageFormat fi;
    QTextCursor& c = Cursore();
    if (posizione >= 0)
        c.setPosition(std::min(posizione, DocumentoIndirizzato()->characterCount() - 1));
    // At an emptied editable field (the caret at its start, as the picture
    // fields leave it) the picture takes the field's place and becomes its
    // content: the field stays, and the next merge replaces the picture
    // instead of adding another beside it.
    const Estensione campo = campoCorrente(indice(parteIndirizzata_));
    if (campo.valida() && !c.hasSelection() && c.position() >= campo.inizio && c.position() <= campo.fine
        && CurrentFieldText().isEmpty() && FieldEditable()) {
        // The format of the field's first character goes into the picture, id included, and then
        // the whole field is selected so that the picture replaces it. The picture's name and size
        // are set after this merge.
        c.setPosition(campo.inizio);
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        fi.merge(FormatoTestoCampo(c.charFormat()));
        c.setPosition(campo.inizio);
        c.setPosition(campo.fine, QTextCursor::KeepAnchor);
    }
    fi.setName(nome);
    // The scales are percentages and count as at least 1: a picture 800 pixels wide at 50 becomes
    // 400 wide.
    fi.setWidth(img.width() * std::max(scalaX, 1) / 100.0);
    fi.setHeight(img.height() * std::max(scalaY, 1) / 100.0);
    c.insertImage(fi);
    cursoreImpostato();
    return riesce();
}

QString DocumentoTestoRicco::PictureFilter() const
{
    return QStringLiteral("Immagini (*.png *.jpg *.jpeg *.bmp *.gif)");
}

// --- Display and editing -------------------------------------------------------------------------

void DocumentoTestoRicco::SetEditMode(int modo)
{
    // Only 0 and 2 are kept and any other value becomes 0, the mode in which the formatting bar
    // edits.
    modoModifica_ = modo == 2 ? 2 : 0;
    emit VistaCambiata();
}

void DocumentoTestoRicco::SetControlChars(bool si)
{
    segniControllo_ = si;
    for (auto& d : documenti_) {
        // The options are read first so that only the flags change; tab stops and wrapping stay.
        QTextOption o = d->defaultTextOption();
        o.setFlags(si ? (QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators)
                      : QTextOption::Flags());
        d->setDefaultTextOption(o);
    }
    emit VistaCambiata();
}

void DocumentoTestoRicco::SetZoomFactor(int percento)
{
    // Limited to 10 to 400 percent; values outside are brought to the nearer limit.
    zoom_ = std::clamp(percento, 10, 400);
    emit VistaCambiata();
}

// Switching the recording off also empties the undo history, so earlier steps do not come back
// when it is switched on again.
void DocumentoTestoRicco::RegistraAnnullamenti(bool si)
{
    for (auto& d : documenti_)
        d->setUndoRedoEnabled(si);
}

bool DocumentoTestoRicco::CanUndo() const { return DocumentoIndirizzato()->isUndoAvailable(); }
bool DocumentoTestoRicco::CanRedo() const { return DocumentoIndirizzato()->isRedoAvailable(); }

void DocumentoTestoRicco::Undo()
{
    FuoriModifiche fuori(*this);
    // Takes back the last step of the addressed part only, since each part has its own history.
    // The caret moves to where the change was.
    DocumentoIndirizzato()->undo(&Cursore());
    cursoreImpostato();
}

void DocumentoTestoRicco::Redo()
{
    FuoriModifiche fuori(*this);
    DocumentoIndirizzato()->redo(&Cursore());
    cursoreImpostato();
}

// Returns where the match starts and selects it, or gives -1 with the caret unchanged. A negative
// inizio continues from the selection: from its end when going forward, from its start when going
// back, so repeated calls step from match to match. Upper and lower case are not told apart.
int DocumentoTestoRicco::Find(const QString& testo, int inizio, bool avanti)
{
    if (testo.isEmpty())
        return -1;
    QTextCursor& c = Cursore();
    int da = inizio;
    if (da < 0)
        da = avanti ? c.selectionEnd() : c.selectionStart();
    const QTextCursor trovato = DocumentoIndirizzato()->find(
        testo, da, avanti ? QTextDocument::FindFlags() : QTextDocument::FindBackward);
    if (trovato.isNull())
        return -1;
    c = trovato;
    cursoreImpostato();
    return trovato.selectionStart();
}

namespace {

// What of a part's text reaches its pages, as its copy for a device takes it
// (the formats apart: they are compared whole). Plain bytes, kept and
// compared whole: a digest of them would cost more than the comparison.
QByteArray ImprontaTesto(const QTextDocument& d)
{
    QByteArray dati;
    {
        QDataStream s(&dati, QIODevice::WriteOnly);
        s << d.defaultFont() << d.indentWidth() << d.documentMargin() << d.defaultStyleSheet() << d.isEmpty();
        const QTextOption o = d.defaultTextOption();
        s << int(o.alignment()) << int(o.wrapMode()) << int(o.flags()) << int(o.textDirection())
          << o.tabStopDistance();
        for (const QTextOption::Tab& t : o.tabs())
            s << t.position << int(t.type) << t.delimiter;
    }
    const auto scrivi = [&dati](qint32 valore) { dati.append(reinterpret_cast<const char*>(&valore), sizeof valore); };
    // Every character, the marks of frames and cells included.
    const QString grezzo = d.toRawText();
    // The length goes before the characters, so that the numbers which follow cannot be taken for
    // text.
    scrivi(qint32(grezzo.size()));
    dati.append(reinterpret_cast<const char*>(grezzo.constData()), grezzo.size() * qsizetype(sizeof(QChar)));
    // Positions run on: each block and fragment starts where the one before
    // it ends. A text without lists is not asked for each block's.
    const QList<QTextFormat> formati = d.allFormats();
    const bool liste =
        std::any_of(formati.cbegin(), formati.cend(), [](const QTextFormat& f) { return f.isListFormat(); });
    int inizioBlocco = 0;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        const int lunghezza = b.length();
        scrivi(inizioBlocco);
        scrivi(lunghezza);
        // An index means something only together with the document's list of formats. Impronta
        // stores that list beside these bytes, so a format changed under the same index still
        // makes a difference.
        scrivi(b.blockFormatIndex());
        scrivi(b.charFormatIndex());
        scrivi(b.isVisible());
        const QTextList* lista = liste ? b.textList() : nullptr;
        scrivi(lista ? lista->objectIndex() : -1);
        scrivi(lista ? lista->formatIndex() : -1);
        int inizioPezzo = inizioBlocco;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int lunghezzaPezzo = f.length();
            scrivi(inizioPezzo);
            scrivi(lunghezzaPezzo);
            scrivi(f.charFormatIndex());
            inizioPezzo += lunghezzaPezzo;
        }
        // Where a block's fragments end.
        scrivi(-1);
        inizioBlocco += lunghezza;
    }
    // The frames and tables, one within the other.
    const std::function<void(const QTextFrame*)> cornice = [&](const QTextFrame* f) {
        const auto* t = qobject_cast<const QTextTable*>(f);
        scrivi(f->formatIndex());
        scrivi(f->firstPosition());
        scrivi(f->lastPosition());
        scrivi(t ? t->rows() : -1);
        scrivi(t ? t->columns() : -1);
        const QList<QTextFrame*> figli = f->childFrames();
        // The number of children tells apart structures with the same frames: two tables side by
        // side and one inside the other give different counts.
        scrivi(qint32(figli.size()));
        for (const QTextFrame* figlio : figli)
            cornice(figlio);
    };
    cornice(d.rootFrame());
    return dati;
}

} // namespace

// Two equal fingerprints mean the same pages to lay out. The page, the parts present and the
// pictures go into one hash, so the picture bytes are not kept; the texts are stored whole.
DocumentoTestoRicco::ImprontaPagine DocumentoTestoRicco::Impronta() const
{
    ImprontaPagine impronta;
    {
        QByteArray dati;
        QDataStream s(&dati, QIODevice::WriteOnly);
        s << pagina_.larghezza << pagina_.altezza << pagina_.sinistro << pagina_.sopra << pagina_.destro
          << pagina_.sotto << partiPresenti_;
        for (auto it = immagini_.cbegin(); it != immagini_.cend(); ++it)
            s << it.key() << it.value();
        impronta.pagina = QCryptographicHash::hash(dati, QCryptographicHash::Sha256);
    }
    for (int parte : {Parte::Principale, Parte::Intestazione, Parte::PiePagina}) {
        // An absent header or footer leaves its entry empty. Its absence also shows in the page
        // hash, which includes partiPresenti_.
        if (parte != Parte::Principale && !(partiPresenti_ & parte))
            continue;
        const QTextDocument* d = DocumentoParte(parte);
        ImprontaParte& p = parte == Parte::Principale      ? impronta.testo
                           : parte == Parte::Intestazione ? impronta.intestazione
                                                          : impronta.piede;
        p.struttura = ImprontaTesto(*d);
        p.formati = d->allFormats();
    }
    return impronta;
}

// vista is stored only to be compared: it says who gave the function. A later call replaces the
// earlier one.
void DocumentoTestoRicco::ImpostaPagineMostrate(
    const QObject* vista, std::function<std::shared_ptr<const Impaginatore>(const PassoCopia&)> pagine)
{
    vistaPagine_ = vista;
    pagineMostrate_ = std::move(pagine);
}

void DocumentoTestoRicco::TogliPagineMostrate(const QObject* vista)
{
    // A view that was replaced by another does not take away the pages of its successor.
    if (vistaPagine_ != vista)
        return;
    vistaPagine_ = nullptr;
    pagineMostrate_ = {};
}

// Null when no view offers its pages; the caller then has to lay them out itself.
std::shared_ptr<const Impaginatore> DocumentoTestoRicco::PagineMostrate(const PassoCopia& passo) const
{
    return pagineMostrate_ ? pagineMostrate_(passo) : nullptr;
}

// Lays the whole document out to count its pages, so each call costs a full layout. The printer
// only gives measures: nothing is painted on it and no file is written.
int DocumentoTestoRicco::CurrentPages() const
{
    QPrinter nulla(QPrinter::ScreenResolution);
    nulla.setOutputFormat(QPrinter::PdfFormat);
    ImpostaPaginaDispositivo(*this, nulla);
    return Impaginatore(*this, &nulla).NumeroPagine();
}

bool DocumentoTestoRicco::Print(const QString& stampante, int da, int a, int copie)
{
    FuoriModifiche fuori(*this);
    QPrinterInfo info = stampante.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(stampante);
    if (info.isNull())
        return fallisce(stampante.isEmpty() ? QStringLiteral("Nessuna stampante disponibile.")
                                            : QStringLiteral("Stampante \"%1\" non trovata.").arg(stampante));
    QPrinter p(info, QPrinter::HighResolution);
    // A number of copies below 1 counts as one.
    p.setCopyCount(std::max(copie, 1));
    return StampaSu(p, da, a);
}

bool DocumentoTestoRicco::StampaSu(QPrinter& p, int da, int a)
{
    FuoriModifiche fuori(*this);
    // Checked before the printer is touched: a page without room for text is refused with the
    // reason, and no print job starts.
    const QString problema = ProblemaPagina(pagina_);
    if (!problema.isEmpty())
        return fallisce(QStringLiteral("Impossibile stampare il documento: %1").arg(problema));
    ImpostaPaginaDispositivo(*this, p);
    // The printer's range starts at 1 and does not end before it starts: da 0 with a 3 gives 1 to
    // 3. With both at 0 no range is set.
    if (da > 0 || a > 0)
        p.setFromTo(std::max(da, 1), std::max(a, std::max(da, 1)));
    QPainter pittore;
    if (!pittore.begin(&p)) {
        // A printer that writes to a file is named by that file in the message.
        const QString nome = p.outputFileName().isEmpty() ? p.printerName() : p.outputFileName();
        return fallisce(QStringLiteral("Impossibile avviare la stampa su \"%1\".").arg(nome));
    }
    // The layout is made for this printer after the page has been set on it, because line and page
    // breaks follow the device's measures.
    Impaginatore(*this, &p).Disegna(pittore, da, a);
    pittore.end();
    return riesce();
}

} // namespace brx::report

#include "documento_testo_ricco.moc"
