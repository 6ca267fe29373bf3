#include "reports/avanzamento.h"
#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"
#include "xml/file_atomico.h"

#include <QAbstractTextDocumentLayout>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

// The screen resolution the text layout takes for 96 per inch when it
// scales lengths to a device (a symbol of the library, not in its headers).
Q_GUI_EXPORT int qt_defaultDpi();

namespace brx::report {

namespace {

// Collapsed borders, as the text layout weighs them: each edge of a cell
// is a line as wide as the widest of its own edge and the edge facing it
// (and, where the cells do not line up, the cell beyond); of two equally
// wide, the explicit one, then the bottom or right one. The layout asks this
// again for every edge of every cell it draws, a dozen neighbours each time:
// on a long report most of the time of its PDF. `BordiSeparati` lays each
// table out instead with separate borders, each cell drawing half of every
// line it shares, in the same places.
namespace bordi {

// The edges in the layout's own order (top, right, bottom, left).
enum Lato { Sopra, Destra, Sotto, Sinistra, Lati };

enum Classe { Inesistente, Nessuna, Esplicita };

struct Bordo
{
    double larghezza = 0.0;
    int classe = Inesistente;
    int lato = Lati;
    int riga = -1, colonna = -1;   // the cell whose format draws it

    bool operator<(const Bordo& altro) const
    {
        if (larghezza != altro.larghezza)
            return larghezza < altro.larghezza;
        if (classe != altro.classe)
            return classe < altro.classe;
        return (lato == Sopra && altro.lato == Sotto) || (lato == Sinistra && altro.lato == Destra);
    }
};

Bordo piuLargo(const Bordo& a, const Bordo& b) { return a < b ? b : a; }

Lato opposto(int lato) { return Lato((lato + 2) % Lati); }

constexpr QTextFormat::Property kLarghezza[Lati] = {QTextFormat::TableCellTopBorder, QTextFormat::TableCellRightBorder,
                                                    QTextFormat::TableCellBottomBorder, QTextFormat::TableCellLeftBorder};
constexpr QTextFormat::Property kStile[Lati] = {QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellRightBorderStyle,
                                                QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellLeftBorderStyle};
constexpr QTextFormat::Property kPennello[Lati] = {QTextFormat::TableCellTopBorderBrush, QTextFormat::TableCellRightBorderBrush,
                                                   QTextFormat::TableCellBottomBorderBrush, QTextFormat::TableCellLeftBorderBrush};

// The cells of a table read once: their place, spans and formats.
class Griglia
{
public:
    explicit Griglia(QTextTable* t) : righe_(t->rows()), colonne_(t->columns())
    {
        celle_.resize(qsizetype(righe_) * colonne_);
        for (int r = 0; r < righe_; ++r)
            for (int k = 0; k < colonne_; ++k) {
                Cella& c = celle_[qsizetype(r) * colonne_ + k];
                const QTextTableCell cella = t->cellAt(r, k);
                c.riga = cella.row();
                c.colonna = cella.column();
                c.righe = cella.rowSpan();
                c.colonne = cella.columnSpan();
                if (c.riga == r && c.colonna == k)
                    c.formato = cella.format().toTableCellFormat();
            }
    }

    struct Cella
    {
        int riga = -1, colonna = -1, righe = 1, colonne = 1;
        QTextTableCellFormat formato;   // on the cell's first place only
    };

    int righe() const { return righe_; }
    int colonne() const { return colonne_; }
    const Cella& cella(int r, int k) const { return celle_[qsizetype(r) * colonne_ + k]; }
    const QTextTableCellFormat& formato(const Cella& c) const { return cella(c.riga, c.colonna).formato; }

    // The edge a cell sets for itself.
    Bordo proprio(const Cella* c, int lato) const
    {
        if (!c)
            return {};
        const QTextTableCellFormat& f = formato(*c);
        Bordo b;
        b.lato = lato;
        b.riga = c->riga;
        b.colonna = c->colonna;
        if (f.hasProperty(kStile[lato])) {
            b.larghezza = f.hasProperty(kLarghezza[lato]) ? f.property(kLarghezza[lato]).toDouble() : 3.0;
            b.classe = Esplicita;
        } else {
            b.classe = Nessuna;
        }
        return b;
    }

    // The cell beside, past the edge (from the cell's first place).
    const Cella* accanto(const Cella& c, int lato) const
    {
        int r = c.riga, k = c.colonna;
        switch (lato) {
        case Sinistra: --k; break;
        case Destra: k += c.colonne; break;
        case Sopra: --r; break;
        default: r += c.righe; break;
        }
        if (r < 0 || k < 0 || r >= righe_ || k >= colonne_)
            return nullptr;
        return &cella(r, k);
    }

    // The line drawn on a cell's edge with collapsed borders.
    Bordo collassato(const Cella& c, int lato) const
    {
        Bordo risultato = proprio(&c, lato);
        const Cella* vicina = accanto(c, lato);
        risultato = piuLargo(risultato, proprio(vicina, opposto(lato)));
        if (!vicina)
            return risultato;
        // Cells that do not line up: the one beyond counts too.
        const bool orizzontale = lato == Sopra || lato == Sotto;
        const bool terza = orizzontale ? c.colonna != vicina->colonna : c.riga != vicina->riga;
        if (terza)
            risultato = piuLargo(risultato, proprio(accanto(*vicina, opposto(lato)), lato));
        return risultato;
    }

private:
    int righe_, colonne_;
    QList<Cella> celle_;
};

// A length of the layout on the device, rounded as it rounds a table's
// outer border: to 1/64, then to a whole pixel.
double PixelInteri(double valore)
{
    const qint64 sessantaquattresimi = qRound64(valore * 64.0);
    return double((sessantaquattresimi + 32) & ~qint64(63)) / 64.0;
}

// One table (not those within it) made to draw separate borders; false, and
// the table as it was, where that could not draw the same lines.
bool Separa(QTextTable* t, double scala)
{
    QTextTableFormat ft = t->format();
    if (!ft.borderCollapse() || ft.border() != 0.0 || ft.headerRowCount() > 0 || t->rows() < 1 || t->columns() < 1)
        return false;
    const Griglia g(t);
    // The lines each cell draws, from the collapsed rules; only solid ones:
    // a dashed or dotted line in two halves would not look the same.
    struct Nuova
    {
        const Griglia::Cella* cella;
        Bordo linee[Lati];
    };
    QList<Nuova> nuove;
    for (int r = 0; r < g.righe(); ++r)
        for (int k = 0; k < g.colonne(); ++k) {
            const Griglia::Cella& c = g.cella(r, k);
            if (c.riga != r || c.colonna != k)
                continue;
            Nuova n{&c, {}};
            for (int lato = 0; lato < Lati; ++lato) {
                n.linee[lato] = g.collassato(c, lato);
                const Bordo& b = n.linee[lato];
                if (b.larghezza > 0.0 && b.classe == Esplicita) {
                    const auto stile = QTextFrameFormat::BorderStyle(
                        g.formato(g.cella(b.riga, b.colonna)).intProperty(kStile[b.lato]));
                    if (stile != QTextFrameFormat::BorderStyle_None && stile != QTextFrameFormat::BorderStyle_Solid)
                        return false;
                }
            }
            nuove.push_back(n);
        }
    // The table's outer border: half the widest outer edge of its cells,
    // in whole device pixels.
    double esterni[Lati] = {0, 0, 0, 0};
    for (int r = 0; r < g.righe(); ++r) {
        for (int k = 0; k < g.colonne(); ++k) {
            if (r == 0)
                esterni[Sopra] = std::max(esterni[Sopra], g.proprio(&g.cella(r, k), Sopra).larghezza);
            if (r == g.righe() - 1)
                esterni[Sotto] = std::max(esterni[Sotto], g.proprio(&g.cella(r, k), Sotto).larghezza);
        }
        esterni[Sinistra] = std::max(esterni[Sinistra], g.proprio(&g.cella(r, 0), Sinistra).larghezza);
        esterni[Destra] = std::max(esterni[Destra], g.proprio(&g.cella(r, g.colonne() - 1), Destra).larghezza);
    }
    double fuori[Lati];
    for (int lato = 0; lato < Lati; ++lato)
        fuori[lato] = PixelInteri(scala * esterni[lato] / 2.0) / scala;

    for (const Nuova& n : std::as_const(nuove)) {
        const Griglia::Cella& c = *n.cella;
        QTextTableCellFormat f = c.formato;
        const bool esterno[Lati] = {c.riga == 0, c.colonna + c.colonne == g.colonne(), c.riga + c.righe == g.righe(),
                                    c.colonna == 0};
        for (int lato = 0; lato < Lati; ++lato) {
            const Bordo& b = n.linee[lato];
            // Half of a shared line; an outer one also takes the table's
            // outer border, above and below in the cell's height, at the
            // sides from its padding (the table's margin keeps the width).
            double larghezza = b.larghezza / 2.0;
            if (esterno[lato])
                larghezza += fuori[lato];
            f.clearProperty(kLarghezza[lato]);
            f.clearProperty(kStile[lato]);
            f.clearProperty(kPennello[lato]);
            QTextFrameFormat::BorderStyle stile = QTextFrameFormat::BorderStyle_None;
            if (b.larghezza > 0.0 && b.classe == Esplicita) {
                const QTextTableCellFormat& da = g.formato(g.cella(b.riga, b.colonna));
                stile = QTextFrameFormat::BorderStyle(da.intProperty(kStile[b.lato]));
                // (Black is what the layout takes for a line without a brush.)
                if (da.hasProperty(kPennello[b.lato]) && da.brushProperty(kPennello[b.lato]) != QBrush(Qt::black))
                    f.setProperty(kPennello[lato], da.property(kPennello[b.lato]));
            }
            if (larghezza > 0.0) {
                f.setProperty(kLarghezza[lato], larghezza);
                f.setProperty(kStile[lato], int(stile));
            }
            if (esterno[lato] && (lato == Sinistra || lato == Destra) && fuori[lato] > 0.0) {
                const QTextFormat::Property spazio =
                    lato == Sinistra ? QTextFormat::TableCellLeftPadding : QTextFormat::TableCellRightPadding;
                const double prima = c.formato.hasProperty(spazio) ? c.formato.doubleProperty(spazio) : ft.cellPadding();
                f.setProperty(spazio, prima - fuori[lato]);
            }
        }
        // The layout copies a cell's whole format each time it reads it, a
        // score of times for each cell it draws: the cell attributes as the
        // user set them, which it never reads, are left out of this copy.
        const auto proprieta = f.properties();
        for (auto it = proprieta.cbegin(); it != proprieta.cend(); ++it)
            if (it.key() >= ProprietaAttributoCella && it.key() < ProprietaAttributoCella + 1000)
                f.clearProperty(it.key());
        t->cellAt(c.riga, c.colonna).setFormat(f);
    }
    ft.setBorderCollapse(false);
    ft.setCellSpacing(0);
    ft.setLeftMargin(ft.leftMargin() + fuori[Sinistra]);
    ft.setRightMargin(ft.rightMargin() + fuori[Destra]);
    // Collapsed, a table paints no background of its own.
    ft.clearBackground();
    ft.setProperty(ProprietaBordiSeparati, QList<QVariant>{fuori[Sinistra], fuori[Destra]});
    t->setFormat(ft);
    return true;
}

void RaccogliTabelle(QTextFrame* f, QList<QTextTable*>& tabelle)
{
    if (auto* t = qobject_cast<QTextTable*>(f))
        tabelle.push_back(t);
    for (QTextFrame* figlio : f->childFrames())
        RaccogliTabelle(figlio, tabelle);
}

} // namespace bordi

} // namespace

void BordiSeparati(QTextDocument* d, const QPaintDevice* dispositivo)
{
    // The layout's own scale from its 96 per inch to the device.
    const double scala = dispositivo ? double(dispositivo->logicalDpiY()) / qt_defaultDpi() : 1.0;
    QList<QTextTable*> tabelle;
    bordi::RaccogliTabelle(d->rootFrame(), tabelle);
    QTextCursor blocco(d);
    blocco.beginEditBlock();
    for (QTextTable* t : std::as_const(tabelle))
        bordi::Separa(t, scala);
    blocco.endEditBlock();
}

namespace {


// A picture that is not the document's own loses its name (it paints
// nothing anyway): the layout's first step, made as the layout is created,
// would otherwise read that name from disk.
void SenzaImmaginiEsterne(QTextDocument* d, const QMap<QString, QByteArray>& proprie)
{
    struct Estranea
    {
        int inizio, fine;
        QTextImageFormat formato;
    };
    QList<Estranea> estranee;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat() && !proprie.contains(f.toImageFormat().name()))
                estranee.push_back({it.fragment().position(), it.fragment().position() + it.fragment().length(),
                                    f.toImageFormat()});
        }
    for (Estranea& e : estranee) {
        e.formato.setName(QString());
        QTextCursor c(d);
        c.setPosition(e.inizio);
        c.setPosition(e.fine, QTextCursor::KeepAnchor);
        c.setCharFormat(e.formato);
    }
}

} // namespace

// The text's layout goes on by itself on a timer of its own, in steps that
// grow to whole chapters. For a view that lays the pages out a few at a time
// it is held back until the text is laid out to its end, so that the layout
// goes by the slices asked for and the window stays responsive between them.
// (A whole layout, as for a PDF, leaves it be: its steps are quicker.)
class FermaLayoutDaSolo : public QObject
{
public:
    bool attivo = true;
    bool installato = false;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        return attivo && evento->type() == QEvent::Timer ? true : QObject::eventFilter(oggetto, evento);
    }
};

// While it lives, changes to a text laid out in pages do not lay it out
// again at once: done at once, a change lays out the whole text after it
// before returning, on a long document a second or more in which no step is
// told. At its end the text is laid out again from its start, a slice at a
// time as it is asked for.
class ImpaginazioneRimandata
{
public:
    explicit ImpaginazioneRimandata(QTextDocument* d) : d_(d), pagina_(d->pageSize())
    {
        if (pagina_.height() > 0)
            d_->setPageSize(QSizeF(0, 0));
    }
    ~ImpaginazioneRimandata()
    {
        if (pagina_.height() > 0)
            d_->setPageSize(pagina_);
    }
    ImpaginazioneRimandata(const ImpaginazioneRimandata&) = delete;
    ImpaginazioneRimandata& operator=(const ImpaginazioneRimandata&) = delete;

private:
    QTextDocument* d_;
    QSizeF pagina_;
};

// The most narrowing rounds of a text: each lays it out again.
constexpr int kGiriRestringimento = 6;
// The steps the layout's progress is told in.
constexpr int kPassiImpaginazione = 1000;

namespace {

// The page height the text's layout goes by: its own lengths are in 64ths
// of a pixel, the page's too.
double AltezzaLayout(double altezza) { return std::round(altezza * 64.0) / 64.0; }

// A part of the main text, from a paragraph that starts a page to the next
// one (the first from the text's start). Each starts at the top of a page
// and nothing before it reaches into it, so it lays out alone exactly as
// in the whole text: laid out one after another, the parts are the whole
// text's pages, and a part made alike in pages laid out before (a report
// made again after one zone's figures changed) takes their layout.
struct Tratto
{
    QByteArray chiave;   // what its pages are made from
    std::shared_ptr<QTextDocument> testo;
    int caratteri = 1;
    bool iniziato = false;
    // Laid out a slice at a time up to its end, then narrowed where it
    // passes the width (which lays it out again), a few rounds at most:
    // then it is complete, and never changes again.
    bool ristretto = false;
    int giro = 0;
    int posizione = 0;      // where this round's layout has come (characters)
    double altezza = 0.0;   // how far down this round has laid the text out
    int pagineNote = 1;
    int restringimenti = 0;
    double baseGiro = 0.0;  // of this part's layout, what the rounds before took

    int pagine() const { return std::max(1, testo->pageCount()); }
};

// Where a part of the text begins and ends (the end of its last block).
struct Confini
{
    int inizio, fine;
};

// The parts of a text: it is cut before each paragraph of its own (not of
// a table) that starts a new page, where nothing joins it to what is
// before it: no space above it or below what precedes it, no list going on
// across it.
QList<Confini> Tratti(const QTextDocument& d)
{
    QList<int> tagli;
    for (auto it = d.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock b = it.currentBlock();
        if (!b.isValid() || b.position() == 0)
            continue;
        const QTextBlockFormat f = b.blockFormat();
        if (!(f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) || f.topMargin() != 0.0)
            continue;
        const QTextBlock prima = b.previous();
        if (!prima.isValid() || prima.blockFormat().bottomMargin() != 0.0)
            continue;
        // A table just before: nothing below it either.
        if (QTextFrame* cornice = QTextCursor(prima).currentFrame(); cornice != d.rootFrame()) {
            auto* t = qobject_cast<QTextTable*>(cornice);
            while (cornice && cornice->parentFrame() != d.rootFrame())
                cornice = cornice->parentFrame();
            if (!t || !cornice || cornice->frameFormat().bottomMargin() != 0.0
                || cornice->lastPosition() + 1 != b.position())
                continue;
        }
        tagli << b.position();
    }
    if (!tagli.isEmpty()) {
        QHash<const QTextList*, std::pair<int, int>> liste;
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
            if (const QTextList* l = b.textList()) {
                auto it = liste.find(l);
                if (it == liste.end())
                    liste.insert(l, {b.position(), b.position()});
                else
                    it->second = b.position();
            }
        tagli.removeIf([&liste](int taglio) {
            for (const auto& [primo, ultimo] : std::as_const(liste))
                if (primo < taglio && taglio <= ultimo)
                    return true;
            return false;
        });
    }
    QList<Confini> tratti;
    int inizio = 0;
    for (int taglio : std::as_const(tagli)) {
        tratti.push_back({inizio, taglio - 1});
        inizio = taglio;
    }
    tratti.push_back({inizio, std::max(inizio, d.characterCount() - 1)});
    return tratti;
}

// What the pages of each part are made from: a digest of what all parts
// share (page, pictures, the text's defaults), then the part's own text
// with the whole of each format it uses, its tables and frames.
class ChiaviTratti
{
public:
    ChiaviTratti(const QTextDocument& d, const QMap<QString, QByteArray>& immagini, const QSizeF& corpo,
                 double risoluzione)
        : d_(d), tutti_(d.allFormats()), grezzo_(d.toRawText()), formati_(tutti_.size()), turno_(tutti_.size(), -1),
          ordine_(tutti_.size(), 0)
    {
        QDataStream s(&comune_, QIODevice::WriteOnly);
        s << corpo << risoluzione << d.defaultFont() << d.defaultTextOption().alignment()
          << int(d.defaultTextOption().wrapMode()) << int(d.defaultTextOption().flags())
          << d.defaultTextOption().tabStopDistance() << d.indentWidth() << d.pageSize() << d.defaultStyleSheet()
          << d.useDesignMetrics() << QTextFormat(d.rootFrame()->frameFormat());
        for (auto it = immagini.cbegin(); it != immagini.cend(); ++it)
            s << it.key() << it.value();
        comune_ = QCryptographicHash::hash(comune_, QCryptographicHash::Sha256);
        liste_ = std::any_of(tutti_.cbegin(), tutti_.cend(), [](const QTextFormat& f) { return f.isListFormat(); });
        // Where the tables and frames of the text lie, read once for all parts.
        for (QTextFrame* f : d.rootFrame()->childFrames())
            cornici_.push_back({f->firstPosition(), f->lastPosition(), f});
    }

    QByteArray operator()(const Confini& c)
    {
        // Plain bytes appended: the part's characters as the text holds them
        // (the marks of blocks, frames and cells included), then how its
        // blocks and fragments cut them and with which formats (a list's
        // own included). A format is written whole where the part first uses
        // it, then by its order of first use.
        QByteArray dati;
        const auto scrivi = [&dati](auto valore) { dati.append(reinterpret_cast<const char*>(&valore), sizeof valore); };
        const qsizetype fine = std::min<qsizetype>(c.fine + 1, grezzo_.size());
        const qsizetype quanti = std::max<qsizetype>(0, fine - c.inizio);
        scrivi(qint64(quanti));
        dati.append(reinterpret_cast<const char*>(grezzo_.constData() + c.inizio), quanti * qsizetype(sizeof(QChar)));
        ++parte_;
        qint32 usati = 0;
        const auto formatoUsato = [&](int indice) {
            if (indice < 0 || indice >= tutti_.size()) {
                scrivi(qint32(-2));
                return;
            }
            if (turno_[indice] != parte_) {
                turno_[indice] = parte_;
                ordine_[indice] = usati++;
                scrivi(qint32(-1));
                dati.append(formato(indice));
            }
            scrivi(ordine_[indice]);
        };
        // Positions run on from the part's first block: each block and
        // fragment starts where the one before it ends.
        QTextBlock b = d_.findBlock(c.inizio);
        int inizioBlocco = b.isValid() ? b.position() : 0;
        for (; b.isValid() && inizioBlocco <= c.fine; b = b.next()) {
            const int lunghezza = b.length();
            scrivi(qint32(inizioBlocco - c.inizio));
            scrivi(qint32(lunghezza));
            scrivi(qint8(b.isVisible()));
            formatoUsato(b.blockFormatIndex());
            formatoUsato(b.charFormatIndex());
            if (const QTextList* lista = liste_ ? b.textList() : nullptr)
                formatoUsato(lista->formatIndex());
            int inizioPezzo = inizioBlocco;
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const int lunghezzaPezzo = f.length();
                scrivi(qint32(inizioPezzo - c.inizio));
                scrivi(qint32(lunghezzaPezzo));
                formatoUsato(f.charFormatIndex());
                inizioPezzo += lunghezzaPezzo;
            }
            scrivi(qint32(-1));
            inizioBlocco += lunghezza;
        }
        {
            QDataStream s(&dati, QIODevice::Append);
            const std::function<void(const QTextFrame*, int, int)> cornice = [&](const QTextFrame* f, int primo,
                                                                                int ultimo) {
                const auto* t = qobject_cast<const QTextTable*>(f);
                s << formato(f->formatIndex()) << primo - c.inizio << ultimo - c.inizio << (t ? t->rows() : -1)
                  << (t ? t->columns() : -1);
                const QList<QTextFrame*> figli = f->childFrames();
                s << qint32(figli.size());
                for (const QTextFrame* figlio : figli)
                    cornice(figlio, figlio->firstPosition(), figlio->lastPosition());
            };
            auto it = std::lower_bound(cornici_.cbegin(), cornici_.cend(), c.inizio,
                                       [](const Cornice& f, int inizio) { return f.primo <= inizio; });
            for (; it != cornici_.cend() && it->primo < c.fine; ++it)
                if (it->ultimo < c.fine)
                    cornice(it->cornice, it->primo, it->ultimo);
        }
        // Kept and compared whole, never as a digest: cheaper than hashing
        // it, and no two parts ever pass for alike.
        return comune_ + dati;
    }

private:
    // A format whole, written once for all the parts.
    const QByteArray& formato(int indice)
    {
        if (indice < 0 || indice >= tutti_.size())
            return nessuno_;
        QByteArray& dati = formati_[indice];
        if (dati.isEmpty()) {
            QDataStream s(&dati, QIODevice::WriteOnly);
            s << tutti_.at(indice);
        }
        return dati;
    }

    struct Cornice
    {
        int primo, ultimo;
        const QTextFrame* cornice;
    };

    const QTextDocument& d_;
    const QList<QTextFormat> tutti_;
    const QString grezzo_;
    QByteArray comune_;
    const QByteArray nessuno_;
    QList<QByteArray> formati_;
    // Of each format, the last part that used it and its order there.
    QList<int> turno_;
    QList<qint32> ordine_;
    int parte_ = 0;
    bool liste_ = false;
    QList<Cornice> cornici_;   // the text's own, in their order
};

} // namespace

struct Impaginatore::Dati
{
    // What is drawn is copied when the pages are made: later changes of the
    // document do not reach them.
    DocumentoTestoRicco::Pagina pagina;
    int parti = 0;
    std::shared_ptr<QPagedPaintDevice> proprio;   // the device, when the pages keep it
    QPagedPaintDevice* dispositivo = nullptr;
    double pxPerTwipX = 1.0;
    double pxPerTwipY = 1.0;
    QRectF corpo;   // where the main text goes on a page, device pixels
    mutable FermaLayoutDaSolo fermo;
    // The main text's parts, each complete one shared with other pages of
    // the same parts.
    QList<std::shared_ptr<Tratto>> tratti;
    int caratteri = 1;
    int riprese = 0;   // parts taken from pages laid out before
    // Header and footer, copied at once and laid out when first drawn; each
    // page sets its number.
    mutable std::unique_ptr<QTextDocument> intestazione, piede;
    mutable bool margineIntestazione = false, marginePiede = false;

    double larghezzaCopia() const { return corpo.width() * 96.0 / dispositivo->logicalDpiX(); }

    // A copy of a part for the device, its tables fitted to the page. It is
    // given its margin and fitted before it has a page size, which starts its
    // layout: each change to a laid-out copy would lay it out again.
    // On a long document each step of the copy is a good fraction of a
    // second: `fatto` hears of each (1 to 4).
    std::unique_ptr<QTextDocument> prepara(std::unique_ptr<QTextDocument> c, const QMap<QString, QByteArray>& immagini,
                                           const std::function<void(int)>& fatto) const
    {
        c->setDocumentMargin(0);
        fatto(1);
        SpezzaParoleLunghe(c.get(), larghezzaCopia());
        fatto(2);
        AdattaTabelle(c.get(), larghezzaCopia());
        fatto(3);
        SenzaImmaginiEsterne(c.get(), immagini);
        BordiSeparati(c.get(), dispositivo);
        fatto(4);
        // The layout made last: made before, it would hear of every cell
        // changed above, and mark its blocks to lay out again each time.
        ChiudiImmagini(*c);
        c->documentLayout()->setPaintDevice(dispositivo);
        return c;
    }

    std::unique_ptr<QTextDocument> copia(const DocumentoTestoRicco& documento, int parte) const
    {
        return prepara(CopiaChiusa(*documento.DocumentoParte(parte), documento.Immagini().keys(), false),
                       documento.Immagini(), [](int) {});
    }

    // The main text, part by part: a part alike in `precedenti` (laid out
    // for the same device and page) is taken from there; the others are
    // copied. `passo` hears of each step of each copy.
    void testo(const DocumentoTestoRicco& documento, const PassoLavoro& passo,
               const QList<const Dati*>& precedenti)
    {
        const QTextDocument& d = *documento.DocumentoParte(Parte::Principale);
        const QList<Confini> confini = Tratti(d);
        QHash<QByteArray, std::shared_ptr<Tratto>> fatti;
        for (const Dati* altre : precedenti)
            if (altre && altre->dispositivo == dispositivo && altre->corpo == corpo && altre->pxPerTwipX == pxPerTwipX
                && altre->pxPerTwipY == pxPerTwipY)
                for (const std::shared_ptr<Tratto>& t : altre->tratti)
                    if (t->ristretto && !t->chiave.isEmpty())
                        fatti.insert(t->chiave, t);
        // One part alone is the whole text: copied whole, nothing to compare.
        const bool solo = confini.size() == 1;
        ChiaviTratti chiave(d, documento.Immagini(), corpo.size(), pxPerTwipX);
        for (const Confini& c : confini) {
            auto t = std::make_shared<Tratto>();
            if (!solo) {
                t->chiave = chiave(c);
                if (const auto uguale = fatti.value(t->chiave)) {
                    tratti.push_back(uguale);
                    ++riprese;
                    continue;
                }
            }
            t->caratteri = c.fine - c.inizio + 1;
            tratti.push_back(std::move(t));
        }
        int nuovi = 0;
        for (const auto& t : std::as_const(tratti))
            nuovi += t->testo ? 0 : 1;
        // Told no more once it said stop: the caller sees that and stops.
        bool fermata = false;
        int copiati = 0;
        for (qsizetype i = 0; i < tratti.size(); ++i) {
            Tratto& t = *tratti[i];
            if (t.testo)
                continue;
            const auto fatto = [&](int passi) {
                if (passo && !fermata)
                    fermata = !passo(copiati * 4 + passi, nuovi * 4);
            };
            t.testo = prepara(solo ? CopiaChiusa(d, documento.Immagini().keys(), false)
                                   : CopiaTratto(d, confini[i].inizio, confini[i].fine, documento.Immagini().keys()),
                              documento.Immagini(), fatto);
            t.caratteri = std::max(1, t.testo->characterCount());
            ++copiati;
        }
        caratteri = 0;
        for (const auto& t : std::as_const(tratti))
            caratteri += t->caratteri;
        caratteri = std::max(1, caratteri);
        if (passo && !fermata && nuovi == 0)
            passo(1, 1);
        avanti();
    }

    // Laid out with the device's fonts, a table or picture can still pass
    // the text's width: narrowed until each fits, a few rounds at most.
    static void Restringi(QTextDocument* d, double larghezza)
    {
        for (int giro = 0; giro < kGiriRestringimento && RestringiSulDispositivo(d, larghezza); ++giro) {
        }
    }

    // The parts are laid out in their order: the first not complete, and
    // the pages of those before it.
    mutable bool ristretto = false;
    mutable qsizetype corrente = 0;
    mutable int paginePrima = 0;

    // Goes past the complete parts; the one it stops at starts its layout.
    Tratto* avanti() const
    {
        while (corrente < tratti.size() && tratti[corrente]->ristretto)
            paginePrima += tratti[corrente++]->pagine();
        if (corrente >= tratti.size()) {
            ristretto = true;
            fermo.attivo = false;
            return nullptr;
        }
        Tratto* t = tratti[corrente].get();
        if (!t->iniziato) {
            t->iniziato = true;
            // The slices alone lay the text out, not its own timer.
            t->testo->documentLayout()->installEventFilter(&fermo);
            t->testo->setPageSize(corpo.size());
        }
        return t;
    }

    // One slice of the layout; true when this round of the current part
    // reached its end.
    bool fetta(int caratteriFetta) const
    {
        Tratto& tr = *avanti();
        QTextDocument* t = tr.testo.get();
        const int caratteri = std::max(1, t->characterCount());
        tr.posizione = std::min(tr.posizione + caratteriFetta, caratteri);
        // Asking where a block lies lays the text out up to it and no further.
        const QTextBlock b = t->findBlock(std::min(tr.posizione, caratteri - 1));
        if (b.isValid()) {
            tr.altezza = std::max(tr.altezza, t->documentLayout()->blockBoundingRect(b).bottom());
            tr.pagineNote = std::max(tr.pagineNote, int(std::ceil(tr.altezza / corpo.height() - 1e-6)));
        }
        if (tr.posizione >= caratteri)
            return true;
        // A long block (a large table's cell, a long paragraph) counts whole.
        if (b.isValid())
            tr.posizione = std::max(tr.posizione, b.position() + b.length() - caratteriFetta);
        return false;
    }

    // How far the layout is, of kPassiImpaginazione: the parts complete,
    // and of the current one, the first round takes it most of the way,
    // each further one (a table narrowed, a page break moved) most of what
    // is left; it never goes back.
    int fatti() const
    {
        double fatto = 0.0;
        for (qsizetype i = 0; i < tratti.size(); ++i) {
            const Tratto& t = *tratti[i];
            if (t.ristretto)
                fatto += t.caratteri;
            else if (i == corrente && t.iniziato) {
                const int n = std::max(1, t.testo->characterCount());
                fatto += t.caratteri * (t.baseGiro + (1.0 - t.baseGiro) * 0.9 * double(std::min(t.posizione, n)) / n);
            }
        }
        return std::min(kPassiImpaginazione, int(fatto / caratteri * kPassiImpaginazione));
    }

    // The end of a round of the current part: what passes the width shows
    // on its whole layout.
    void fineGiro() const
    {
        Tratto& t = *tratti[corrente];
        const int n = std::max(1, t.testo->characterCount());
        t.baseGiro = t.baseGiro + (1.0 - t.baseGiro) * 0.9 * double(std::min(t.posizione, n)) / n;
        if (t.giro + 1 >= kGiriRestringimento
            || !(RestringiSulDispositivo(t.testo.get(), corpo.width())
                 || SistemaSaltiPagina(t.testo.get(), corpo.height()))) {
            t.ristretto = true;
            t.testo->documentLayout()->removeEventFilter(&fermo);
            avanti();
            return;
        }
        ++t.giro;
        ++t.restringimenti;
        t.posizione = 0;
        t.altezza = 0.0;
    }

    // The pages known so far.
    int pagineNote() const
    {
        if (ristretto) {
            int n = 0;
            for (const auto& t : tratti)
                n += t->pagine();
            return std::max(1, n);
        }
        return paginePrima + (tratti[corrente]->iniziato ? tratti[corrente]->pagineNote : 1);
    }

    // How far down the text's layout has come (device pixels, as if one text).
    double altezzaNota() const
    {
        return paginePrima * corpo.height() + (tratti[corrente]->iniziato ? tratti[corrente]->altezza : 0.0);
    }

    // The part page `pagina` (from 1) is in, and the pages before that part;
    // null when not laid out that far.
    const Tratto* trattoDi(int pagina, int& prima) const
    {
        prima = 0;
        for (qsizetype i = 0; i < tratti.size(); ++i) {
            const Tratto& t = *tratti[i];
            if (!t.ristretto)
                return i == corrente && t.iniziato ? &t : nullptr;
            if (pagina <= prima + t.pagine())
                return &t;
            prima += t.pagine();
        }
        return nullptr;
    }

    QTextDocument* margine(int parte) const
    {
        QTextDocument* c = (parte == Parte::Intestazione ? intestazione : piede).get();
        bool& pronto = parte == Parte::Intestazione ? margineIntestazione : marginePiede;
        if (c && !pronto) {
            pronto = true;
            c->setTextWidth(corpo.width());
            Restringi(c, corpo.width());
        }
        return c;
    }
};

namespace {

// The page-number fields of a header or footer show the page.
void NumeraPagina(QTextDocument* d, int pagina)
{
    QList<QPair<int, int>> estensioni;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().intProperty(ProprietaCampo::Tipo) == TipoCampo::NumeroPagina) {
                if (!estensioni.isEmpty() && estensioni.back().second == f.position())
                    estensioni.back().second = f.position() + f.length();
                else
                    estensioni.push_back({f.position(), f.position() + f.length()});
            }
        }
    // From the last, so earlier positions stay valid.
    for (auto it = estensioni.crbegin(); it != estensioni.crend(); ++it) {
        QTextCursor c(d);
        c.setPosition(it->first);
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        const QTextCharFormat formato = c.charFormat();
        c.setPosition(it->first);
        c.setPosition(it->second, QTextCursor::KeepAnchor);
        c.insertText(QString::number(pagina), formato);
    }
}

void DisegnaDocumento(QPainter& p, QTextDocument* d, const QRectF& vista)
{
    QAbstractTextDocumentLayout::PaintContext ctx;
    // The layout draws every line that touches the clip: a line moved to the
    // top of the next page touches this page's bottom edge, and would be
    // written (unseen, but in the PDF's text) on both pages.
    ctx.clip = vista.adjusted(0, 0.5, 0, -0.5);
    ctx.palette.setColor(QPalette::Text, Qt::black);
    p.setClipRect(vista);
    d->documentLayout()->draw(&p, ctx);
}

// The widest word of a column (pixels at 96 per inch), with the cell's
// padding and borders: narrower, a number breaks over two lines.
double LarghezzaMinima(QTextTable* t, int colonna)
{
    const QTextTableFormat ft = t->format();
    // Compiled once: made again for each piece of text, it was most of the
    // time of fitting a long document's tables.
    static const QRegularExpression spazi(QStringLiteral("[\\s\\x{200B}]+"));
    double massima = 0.0;
    for (int r = 0; r < t->rows(); ++r) {
        const QTextTableCell cella = t->cellAt(r, colonna);
        if (cella.column() != colonna || cella.columnSpan() != 1)
            continue;
        const QTextTableCellFormat fc = cella.format().toTableCellFormat();
        const double margini = (fc.hasProperty(QTextFormat::TableCellLeftPadding) ? fc.leftPadding() : ft.cellPadding())
                               + (fc.hasProperty(QTextFormat::TableCellRightPadding) ? fc.rightPadding() : ft.cellPadding());
        for (QTextFrame::iterator it = cella.begin(); !it.atEnd(); ++it) {
            const QTextBlock b = it.currentBlock();
            if (!b.isValid())
                continue;   // a nested table: it gives way itself
            for (auto f = b.begin(); !f.atEnd(); ++f) {
                // The text's own font, over the document's.
                const QFontMetricsF m(f.fragment().charFormat().font().resolve(t->document()->defaultFont()));
                for (const QString& parola : f.fragment().text().split(spazi, Qt::SkipEmptyParts))
                    massima = std::max(massima, m.horizontalAdvance(parola) + margini);
            }
        }
    }
    // A little more than measured on screen: the printer's glyphs differ slightly.
    return massima > 0.0 ? massima * 1.05 + 3.0 : 0.0;
}

// Half the widest left border of the first column's cells and half the
// widest right border of the last column's.
double BordiEsterniCollassati(QTextTable* t)
{
    double sinistro = 0.0, destro = 0.0;
    const int ultima = t->columns() - 1;
    for (int r = 0; r < t->rows(); ++r) {
        const QTextTableCell primo = t->cellAt(r, 0);
        sinistro = std::max(sinistro, primo.format().toTableCellFormat().leftBorder());
        const QTextTableCell fine = t->cellAt(r, ultima);
        destro = std::max(destro, fine.format().toTableCellFormat().rightBorder());
    }
    return (sinistro + destro) / 2.0;
}

// The width a cell gives its content (device pixels): its set columns less
// its padding; the page width for text outside tables.
double LarghezzaCella(QTextTable* t, int posizione, double larghezza, double scala)
{
    if (!t)
        return larghezza;
    const QTextTableCell cella = t->cellAt(posizione);
    if (!cella.isValid())
        return larghezza;
    const QTextTableFormat ft = t->format();
    const QList<QTextLength> vincoli = ft.columnWidthConstraints();
    double colonne = 0.0;
    for (int k = cella.column(); k < cella.column() + cella.columnSpan(); ++k) {
        if (k >= vincoli.size() || vincoli[k].type() != QTextLength::FixedLength) {
            colonne = -1.0;
            break;
        }
        colonne += vincoli[k].rawValue() * scala;
    }
    if (colonne < 0.0)
        colonne = larghezza * cella.columnSpan() / std::max(1, t->columns());
    const QTextTableCellFormat fc = cella.format().toTableCellFormat();
    double margini = (fc.hasProperty(QTextFormat::TableCellLeftPadding) ? fc.leftPadding() : ft.cellPadding())
                     + (fc.hasProperty(QTextFormat::TableCellRightPadding) ? fc.rightPadding() : ft.cellPadding());
    // Drawn with separate borders, an outer cell's padding gave the table's
    // outer border to its line: the cell's room is what it was.
    if (const QList<QVariant> fuori = ft.property(ProprietaBordiSeparati).toList(); fuori.size() == 2) {
        if (cella.column() == 0)
            margini += fuori[0].toDouble();
        if (cella.column() + cella.columnSpan() == t->columns())
            margini += fuori[1].toDouble();
    }
    return colonne - margini * scala;
}

// Where a table of the text lies. The layout reports a table's frame from
// where its first cell's text starts (past that cell's border and padding);
// the table itself starts at the text's left edge, or where its alignment
// puts it. Its width is right.
QRectF RiquadroTabella(QTextDocument* d, QTextTable* t)
{
    QRectF r = d->documentLayout()->frameBoundingRect(t);
    const QTextFrameFormat radice = d->rootFrame()->frameFormat();
    const double bordo = radice.border() + radice.padding();
    const double sinistra = radice.leftMargin() + bordo;
    const double disponibile = d->textWidth() - sinistra - radice.rightMargin() - bordo;
    double x = sinistra;
    const Qt::Alignment allineamento = t->format().alignment();
    if (allineamento & Qt::AlignHCenter)
        x += std::max(0.0, (disponibile - r.width()) / 2);
    else if (allineamento & Qt::AlignRight)
        x += std::max(0.0, disponibile - r.width());
    r.moveLeft(x);
    return r;
}

} // namespace

QList<QRectF> RiquadriTabelleEImmagini(QTextDocument* d)
{
    QList<QRectF> riquadri;
    QAbstractTextDocumentLayout* layout = d->documentLayout();
    for (QTextFrame* figlio : d->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(figlio))
            riquadri << RiquadroTabella(d, t);
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* righe = b.layout();
        if (!righe)
            continue;
        const QRectF blocco = layout->blockBoundingRect(b);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isImageFormat())
                continue;
            const QTextImageFormat immagine = f.charFormat().toImageFormat();
            const int pos = f.position() - b.position();
            const QTextLine riga = righe->lineForTextPosition(pos);
            if (!riga.isValid())
                continue;
            const double x = blocco.left() + riga.cursorToX(pos);
            // The set size is in pixels at 96 per inch, as the layout scales it.
            const QPaintDevice* dispositivo = layout->paintDevice();
            const double scala = dispositivo ? dispositivo->logicalDpiX() / 96.0 : 1.0;
            riquadri << QRectF(x, blocco.top() + riga.y(), immagine.width() * scala, immagine.height() * scala);
        }
    }
    return riquadri;
}

bool RestringiSulDispositivo(QTextDocument* d, double larghezza)
{
    // Laid out with the device's own fonts, a table can still pass the
    // width by its border, and a picture can be wider than its column or
    // the page: the pictures come down to their line, then the tables'
    // columns. Measured on the whole layout.
    QAbstractTextDocumentLayout* layout = d->documentLayout();
    layout->documentSize();
    const QPaintDevice* dispositivo = layout->paintDevice();
    const double scala = dispositivo ? dispositivo->logicalDpiX() / 96.0 : 1.0;
    QList<QPair<int, QTextImageFormat>> immagini;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* righe = b.layout();
        if (!righe)
            continue;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isImageFormat())
                continue;
            QTextImageFormat immagine = f.charFormat().toImageFormat();
            const int pos = f.position() - b.position();
            const QTextLine riga = righe->lineForTextPosition(pos);
            if (!riga.isValid() || immagine.width() <= 0.0)
                continue;
            // A picture widens its line: what its cell or the page gives is
            // the measure, less what stands before it on the line.
            const double cella = LarghezzaCella(QTextCursor(b).currentTable(), b.position(), larghezza, scala);
            const double disponibile = std::min(cella, larghezza) - (riga.cursorToX(pos) - riga.x()) - 1.0;
            const double larga = immagine.width() * scala;
            if (disponibile <= 0.0 || larga <= disponibile)
                continue;
            const double fattore = disponibile / larga;
            immagine.setWidth(immagine.width() * fattore);
            if (immagine.height() > 0.0)
                immagine.setHeight(immagine.height() * fattore);
            immagini.append({f.position(), immagine});
        }
    }
    // Each round's changes are one edit: the text is laid out again once
    // for all of them, not once for each picture or table.
    // (Laid out again at once: the tables are measured on that layout.)
    if (!immagini.isEmpty()) {
        QTextCursor blocco(d);
        blocco.beginEditBlock();
        for (const auto& [pos, immagine] : std::as_const(immagini)) {
            QTextCursor c(d);
            c.setPosition(pos);
            c.setPosition(pos + 1, QTextCursor::KeepAnchor);
            c.setCharFormat(immagine);
        }
        blocco.endEditBlock();
    }
    bool cambiato = !immagini.isEmpty();
    // A table's width does not depend on the tables around it: all of
    // them are measured on this layout before any is narrowed.
    QList<QPair<QTextTable*, QTextTableFormat>> tabelle;
    for (QTextFrame* figlio : d->rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(figlio);
        if (!t)
            continue;
        const QRectF r = RiquadroTabella(d, t);
        const double fuori = r.right() - larghezza;
        // Half a device pixel is the rounding of a width given in percent.
        if (fuori <= 0.5 || r.width() <= 0.0)
            continue;
        // Narrowed before and no narrower for it: its words hold it wide.
        const QVariant prima = t->format().property(ProprietaLarghezzaPrimaDiRestringere);
        if (prima.isValid() && r.width() >= prima.toDouble() - 0.5)
            continue;
        // A little more than the overflow: the next layout rounds.
        const double fattore = std::clamp((r.width() - fuori - 2.0) / r.width(), 0.5, 0.995);
        QTextTableFormat f = t->format();
        QList<QTextLength> vincoli = f.columnWidthConstraints();
        bool fisse = false;
        for (QTextLength& l : vincoli)
            if (l.type() == QTextLength::FixedLength) {
                l = QTextLength(QTextLength::FixedLength, std::max(1.0, l.rawValue() * fattore));
                fisse = true;
            }
        f.setProperty(ProprietaLarghezzaPrimaDiRestringere, r.width());
        if (fisse)
            f.setColumnWidthConstraints(vincoli);
        else
            // A table as wide as the line: as wide as what is left of it.
            f.setWidth(QTextLength(QTextLength::FixedLength, (r.width() - fuori - 2.0) / scala));
        tabelle.append({t, f});
    }
    if (!tabelle.isEmpty()) {
        const ImpaginazioneRimandata rimandata(d);
        QTextCursor blocco(d);
        blocco.beginEditBlock();
        for (const auto& [t, f] : std::as_const(tabelle))
            t->setFormat(f);
        blocco.endEditBlock();
        cambiato = true;
    }
    return cambiato;
}

void SpezzaParoleLunghe(QTextDocument* d, double larghezza)
{
    // A word that no column could hold (a long address or code with no
    // space) would hold its column as wide as itself, and the columns beside
    // it would be squeezed until their words break letter by letter: it may
    // break anywhere instead, where a line ends.
    const QChar spazioZero(0x200B);
    static const QRegularExpression parole(QStringLiteral("[^\\s\\x{200B}]+"));
    QList<int> tagli;
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        QTextTable* t = QTextCursor(b).currentTable();
        const double cella = LarghezzaCella(t, b.position(), larghezza, 1.0);
        // What a column may grow to for its words before the others give way.
        const double limite = t ? std::max(cella, larghezza / 2) : larghezza;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isImageFormat())
                continue;
            const QFontMetricsF m(f.charFormat().font().resolve(d->defaultFont()));
            const QString testo = f.text();
            for (auto p = parole.globalMatch(testo); p.hasNext();) {
                const QRegularExpressionMatch parola = p.next();
                // Most words are short enough not to be measured.
                if (parola.capturedLength() * m.maxWidth() <= limite
                    || m.horizontalAdvance(parola.captured()) <= limite)
                    continue;
                for (int k = parola.capturedStart() + 1; k < parola.capturedEnd(); ++k)
                    if (!testo.at(k).isLowSurrogate() && !testo.at(k).isMark())
                        tagli.append(f.position() + k);
            }
        }
    }
    if (tagli.isEmpty())
        return;
    QTextCursor c(d);
    c.beginEditBlock();
    // From the last, so earlier positions stay valid.
    for (auto it = tagli.crbegin(); it != tagli.crend(); ++it) {
        c.setPosition(*it);
        c.insertText(QString(spazioZero));
    }
    c.endEditBlock();
}

namespace {

// A heading row: every cell of it shaded.
bool RigaIntestazione(QTextTable* t, int riga)
{
    for (int k = 0; k < t->columns(); ++k)
        if (t->cellAt(riga, k).format().background().style() == Qt::NoBrush)
            return false;
    return t->columns() > 0;
}

// The bottom of the first line of a row's tallest first line, laid out.
double FineprimaRiga(QTextDocument* d, QTextTable* t, int riga)
{
    double fine = 0.0;
    for (int k = 0; k < t->columns(); ++k) {
        const QTextBlock b = t->cellAt(riga, k).firstCursorPosition().block();
        const QTextLayout* righe = b.layout();
        if (!b.isValid() || !righe || righe->lineCount() == 0)
            continue;
        const QRectF r = d->documentLayout()->blockBoundingRect(b);
        fine = std::max(fine, r.top() + righe->lineAt(0).rect().bottom());
    }
    return fine;
}

// Where a row's text starts, laid out (a line the page's end moved down
// starts on the next page).
double InizioRiga(QTextDocument* d, QTextTable* t, int riga)
{
    double inizio = std::numeric_limits<double>::max();
    for (int k = 0; k < t->columns(); ++k) {
        const QTextBlock b = t->cellAt(riga, k).firstCursorPosition().block();
        const QTextLayout* righe = b.layout();
        if (!b.isValid() || !righe || righe->lineCount() == 0)
            continue;
        inizio = std::min(inizio, d->documentLayout()->blockBoundingRect(b).top() + righe->lineAt(0).y());
    }
    return inizio == std::numeric_limits<double>::max() ? d->documentLayout()->frameBoundingRect(t).top() : inizio;
}

// The bottom of a whole row, laid out.
double FineRiga(QTextDocument* d, QTextTable* t, int riga)
{
    double fine = 0.0;
    for (int k = 0; k < t->columns(); ++k) {
        const QTextTableCell cella = t->cellAt(riga, k);
        const QTextBlock b = t->document()->findBlock(cella.lastPosition());
        if (b.isValid())
            fine = std::max(fine, d->documentLayout()->blockBoundingRect(b).bottom());
    }
    return fine;
}

} // namespace

bool SistemaSaltiPagina(QTextDocument* d, double altezzaPagina)
{
    if (altezzaPagina <= 0.0)
        return false;
    QAbstractTextDocumentLayout* layout = d->documentLayout();
    layout->documentSize();
    // The pages as the layout cuts them (its own page height): a page's
    // top is where its text starts however far down the text it is.
    altezzaPagina = AltezzaLayout(altezzaPagina);
    const auto pagina = [altezzaPagina](double y) { return int(std::floor(y / altezzaPagina + 1e-6)); };
    bool cambiato = false;
    QTextCursor modifica(d);
    modifica.beginEditBlock();
    // A table's heading rows split by the page's end, or left at its foot
    // without the row after them, go over to the next page with the table
    // (and with the heading line just before it).
    for (QTextFrame* figlio : d->rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(figlio);
        if (!t || t->rows() == 0 || !RigaIntestazione(t, 0))
            continue;
        int intestazioni = 1;
        while (intestazioni < t->rows() && RigaIntestazione(t, intestazioni))
            ++intestazioni;
        const double inizio = layout->frameBoundingRect(t).top();
        const double fine = intestazioni < t->rows() ? FineprimaRiga(d, t, intestazioni)
                                                     : FineRiga(d, t, intestazioni - 1);
        const bool divisa = pagina(inizio + 1.0) != pagina(fine - 0.5) && fine - inizio < altezzaPagina;
        // A bold line just before the table is its title: it goes with it.
        // (An empty paragraph may stand between them, where the table was put.)
        QTextBlock prima = QTextCursor(t->firstCursorPosition()).block().previous();
        if (prima.isValid() && prima.length() <= 1 && !QTextCursor(prima).currentTable())
            prima = prima.previous();
        const bool titolo = prima.isValid() && !QTextCursor(prima).currentTable() && prima.layout()
                            && prima.layout()->lineCount() == 1 && !prima.text().trimmed().isEmpty()
                            && !prima.begin().atEnd()
                            && prima.begin().fragment().charFormat().fontWeight() >= QFont::Bold;
        const bool titoloSolo =
            titolo
            && pagina(layout->blockBoundingRect(prima).top() + prima.layout()->lineAt(0).y() + 1.0)
                   != pagina(InizioRiga(d, t, 0) + 1.0);
        if (!divisa && !titoloSolo)
            continue;
        if (titolo) {
            QTextBlockFormat f = prima.blockFormat();
            // (A title at the text's start is at a page's top already.)
            if ((f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) || prima.position() == 0)
                continue;
            f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(prima).setBlockFormat(f);
        } else {
            QTextTableFormat f = t->format();
            if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            f.setPageBreakPolicy(f.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            t->setFormat(f);
        }
        cambiato = true;
    }
    // An empty paragraph that a page break put at a page's top (a blank line
    // between two parts) would open the page with a blank row: it is left out.
    for (QTextBlock b = d->rootFrame()->firstCursorPosition().block(); b.isValid(); b = b.next()) {
        if (!b.isVisible() || b.length() > 1 || QTextCursor(b).currentFrame() != d->rootFrame()
            || (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            continue;
        // A line that passed the page's end stands at the next page's top,
        // its block still starting on the page before.
        const QTextLayout* righe = b.layout();
        if (!righe || righe->lineCount() == 0)
            continue;
        const double sopra = layout->blockBoundingRect(b).top() + righe->lineAt(0).y();
        // (The layout rounds positions: within a pixel is at the top.)
        const int p = pagina(sopra + 1.0);
        if (p == 0 || std::abs(sopra - p * altezzaPagina) > 1.0)
            continue;
        b.setVisible(false);
        d->markContentsDirty(b.position(), b.length());
        cambiato = true;
    }
    std::optional<ImpaginazioneRimandata> rimandata;
    if (cambiato)
        rimandata.emplace(d);
    modifica.endEditBlock();
    return cambiato;
}

void AdattaTabelle(QTextDocument* d, double larghezza)
{
    // Only the tables of the text itself: a nested table lives within the
    // column that holds it, which is fitted here.
    for (QTextFrame* figlio : d->rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(figlio);
        if (!t)
            continue;
        QTextTableFormat f = t->format();
        QList<QTextLength> vincoli = f.columnWidthConstraints();
        const int colonne = t->columns();
        if (vincoli.size() != colonne)
            continue;
        double fisse = 0.0;
        int libere = 0;
        for (const QTextLength& l : vincoli) {
            if (l.type() == QTextLength::FixedLength)
                fisse += l.rawValue();
            else
                ++libere;
        }
        if (fisse <= 0.0)
            continue;
        // What the table takes besides its columns: borders, spacing, margins.
        double contorno = f.border() * (2.0 * colonne + 2.0) + f.cellSpacing() * (colonne + 1.0)
                          + f.leftMargin() + f.rightMargin() + 2.0 * f.padding();
        // Collapsed, the cells' outer borders stand half outside the columns.
        if (f.borderCollapse())
            contorno += BordiEsterniCollassati(t);
        // Columns without a width keep a share of the line.
        const double riservata = libere > 0 ? std::min((larghezza - contorno) * 0.3, libere * 40.0) : 0.0;
        const double disponibile = larghezza - contorno - riservata;
        if (disponibile <= 0.0)
            continue;
        // Each set column keeps room for its widest word where it can: the
        // columns with room to spare give it, the wide ones first.
        QList<double> minimi(colonne, 0.0);
        double mancante = 0.0, margine = 0.0;
        for (int k = 0; k < colonne; ++k) {
            if (vincoli[k].type() != QTextLength::FixedLength)
                continue;
            minimi[k] = LarghezzaMinima(t, k);
            mancante += std::max(0.0, minimi[k] - vincoli[k].rawValue());
            margine += std::max(0.0, vincoli[k].rawValue() - minimi[k]);
        }
        const double eccesso = std::max(0.0, fisse - disponibile);
        if (eccesso <= 0.01 && mancante <= 0.01)
            continue;
        const double daTogliere = eccesso + mancante;
        for (int k = 0; k < colonne; ++k) {
            if (vincoli[k].type() != QTextLength::FixedLength)
                continue;
            const double w = vincoli[k].rawValue();
            double nuova;
            if (daTogliere <= margine) {
                // The room comes from what the columns have above their words.
                const double sopra = std::max(0.0, w - minimi[k]);
                nuova = std::max(w, minimi[k]) - (margine > 0.0 ? sopra * daTogliere / margine : 0.0);
            } else {
                // Not room enough for every word: the columns come down to
                // their words, then all of them in proportion.
                double minimiTotali = 0.0;
                for (int j = 0; j < colonne; ++j)
                    if (vincoli[j].type() == QTextLength::FixedLength)
                        minimiTotali += std::max(minimi[j], 1.0);
                nuova = std::max(minimi[k], 1.0) * std::min(1.0, disponibile / minimiTotali);
            }
            vincoli[k] = QTextLength(QTextLength::FixedLength, std::max(1.0, nuova));
        }
        f.setColumnWidthConstraints(vincoli);
        t->setFormat(f);
    }
}

void ImpostaPaginaDispositivo(const DocumentoTestoRicco& documento, QPagedPaintDevice& dispositivo)
{
    const auto& pg = documento.ImpostazioniPagina();
    // Points are twentieths of twips; a size within a point of A4 is A4.
    const QPageSize misura(QSizeF(pg.larghezza / 20.0, pg.altezza / 20.0), QPageSize::Point, QString(),
                           QPageSize::FuzzyMatch);
    dispositivo.setPageSize(misura);
    dispositivo.setPageOrientation(QPageLayout::Portrait);
    dispositivo.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

Impaginatore::Impaginatore(const DocumentoTestoRicco& documento, QPagedPaintDevice* dispositivo,
                           const PassoLavoro& passo, const QList<const Impaginatore*>& precedenti)
    : d_(std::make_unique<Dati>())
{
    d_->pagina = documento.ImpostazioniPagina();
    d_->parti = documento.HeaderFooter();
    d_->dispositivo = dispositivo;
    const auto& pg = d_->pagina;
    d_->pxPerTwipX = dispositivo->logicalDpiX() / 1440.0;
    d_->pxPerTwipY = dispositivo->logicalDpiY() / 1440.0;
    const QRectF pagina(0, 0, pg.larghezza * d_->pxPerTwipX, pg.altezza * d_->pxPerTwipY);
    d_->corpo = QRectF(pg.sinistro * d_->pxPerTwipX, pg.sopra * d_->pxPerTwipY,
                       std::max(1.0, pagina.width() - (pg.sinistro + pg.destro) * d_->pxPerTwipX),
                       std::max(1.0, pagina.height() - (pg.sopra + pg.sotto) * d_->pxPerTwipY));
    if (d_->parti & Parte::Intestazione)
        d_->intestazione = d_->copia(documento, Parte::Intestazione);
    if (d_->parti & Parte::PiePagina)
        d_->piede = d_->copia(documento, Parte::PiePagina);
    QList<const Dati*> altre;
    for (const Impaginatore* p : precedenti)
        if (p)
            altre << p->d_.get();
    d_->testo(documento, passo, altre);
}

Impaginatore::Impaginatore(const DocumentoTestoRicco& documento, std::shared_ptr<QPagedPaintDevice> dispositivo,
                           const PassoLavoro& passo, const QList<const Impaginatore*>& precedenti)
    : Impaginatore(documento, dispositivo.get(), passo, precedenti)
{
    d_->proprio = std::move(dispositivo);
}

Impaginatore::Impaginatore(const DocumentoTestoRicco& documento, const Impaginatore& stesse)
    : d_(std::make_unique<Dati>())
{
    const Dati& altre = *stesse.d_;
    Q_ASSERT(altre.ristretto);
    d_->pagina = documento.ImpostazioniPagina();
    d_->parti = documento.HeaderFooter();
    d_->proprio = altre.proprio;
    d_->dispositivo = altre.dispositivo;
    d_->pxPerTwipX = altre.pxPerTwipX;
    d_->pxPerTwipY = altre.pxPerTwipY;
    d_->corpo = altre.corpo;
    if (d_->parti & Parte::Intestazione)
        d_->intestazione = d_->copia(documento, Parte::Intestazione);
    if (d_->parti & Parte::PiePagina)
        d_->piede = d_->copia(documento, Parte::PiePagina);
    // Complete: laid out, narrowed, its page breaks set; only drawn from now on.
    d_->tratti = altre.tratti;
    d_->caratteri = altre.caratteri;
    d_->riprese = int(d_->tratti.size());
    d_->avanti();
}

Impaginatore::~Impaginatore()
{
    // The parts still being laid out hear the filter: they go first (they
    // are this pages' own; complete ones no longer hear it).
    if (d_)
        d_->tratti.clear();
}

bool Impaginatore::Impagina(const PassoLavoro& passo) const
{
    // A slice at a time: between slices the caller may show how far it is
    // and stop; stopped, the layout goes on from there when asked again.
    // The state is whole at each call of Avanzamento, where the windows may
    // paint these pages (and lay out what they show).
    constexpr int kFetta = 4000;
    while (!d_->ristretto) {
        if (d_->fetta(kFetta))
            d_->fineGiro();
        Avanzamento();
        if (passo && !passo(d_->ristretto ? kPassiImpaginazione : d_->fatti(), kPassiImpaginazione))
            return false;
    }
    return true;
}

// Slices small enough that the window answers between them.
constexpr int kFettaVista = 1000;

bool Impaginatore::ImpaginaFinoA(int pagina) const
{
    const double fondo = std::max(1, pagina) * d_->corpo.height();
    // Without Avanzamento: a few pages are quick, and this is called while
    // the view paints.
    while (!d_->ristretto && d_->altezzaNota() < fondo)
        if (d_->fetta(kFettaVista))
            d_->fineGiro();
    return pagina <= PagineNote();
}

bool Impaginatore::Avanza(int millisecondi) const
{
    QElapsedTimer tempo;
    tempo.start();
    while (!d_->ristretto) {
        if (d_->fetta(kFettaVista))
            d_->fineGiro();
        if (tempo.elapsed() >= millisecondi)
            break;
    }
    return d_->ristretto;
}

bool Impaginatore::Completo() const { return d_->ristretto; }

int Impaginatore::PagineNote() const { return d_->pagineNote(); }

double Impaginatore::Risoluzione() const { return d_->pxPerTwipX * 1440.0; }

int Impaginatore::Restringimenti() const
{
    int n = 0;
    for (const auto& t : d_->tratti)
        n += t->restringimenti;
    return n;
}

int Impaginatore::Parti() const { return int(d_->tratti.size()); }

int Impaginatore::PartiRiprese() const { return d_->riprese; }

QSizeF Impaginatore::MisuraPagina() const
{
    return QSizeF(d_->pagina.larghezza * d_->pxPerTwipX, d_->pagina.altezza * d_->pxPerTwipY);
}

int Impaginatore::NumeroPagine() const
{
    if (!d_->ristretto)
        Impagina({});
    return d_->pagineNote();
}

double Impaginatore::LarghezzaCorpo() const { return d_->corpo.width(); }

QList<QRectF> Impaginatore::Riquadri() const
{
    NumeroPagine();
    // As if the parts were one text: each lower by the pages before it.
    QList<QRectF> riquadri;
    const double pagina = AltezzaLayout(d_->corpo.height());
    int prima = 0;
    for (const auto& t : d_->tratti) {
        for (const QRectF& r : RiquadriTabelleEImmagini(t->testo.get()))
            riquadri << r.translated(0, prima * pagina);
        prima += t->pagine();
    }
    return riquadri;
}

void Impaginatore::DisegnaPagina(QPainter& p, int pagina) const
{
    const auto& pg = d_->pagina;
    const QRectF& corpo = d_->corpo;
    int prima = 0;
    if (const Tratto* t = d_->trattoDi(pagina, prima)) {
        // Where the page is drawn from in one text laid out whole, less the
        // pages of the parts before this one, as that text's layout measures them.
        const double su = prima * AltezzaLayout(corpo.height());
        p.save();
        p.translate(corpo.left(), corpo.top() - (pagina - 1) * corpo.height() + su);
        DisegnaDocumento(p, t->testo.get(),
                         QRectF(0, (pagina - 1) * corpo.height() - su, corpo.width(), corpo.height()));
        p.restore();
    }

    for (int parte : {Parte::Intestazione, Parte::PiePagina}) {
        QTextDocument* c = d_->margine(parte);
        if (!c)
            continue;
        NumeraPagina(c, pagina);
        const double h = c->size().height();
        double y;
        if (parte == Parte::Intestazione) {
            const double margine = pg.sopra * d_->pxPerTwipY;
            y = std::max(0.0, (margine - h) / 2);
        } else {
            const double margine = pg.sotto * d_->pxPerTwipY;
            y = corpo.bottom() + std::max(0.0, (margine - h) / 2);
        }
        p.save();
        p.translate(corpo.left(), y);
        DisegnaDocumento(p, c, QRectF(0, 0, corpo.width(), h));
        p.restore();
    }
}

bool Impaginatore::Disegna(QPainter& p, int da, int a, const PassoLavoro& passo) const
{
    const int n = NumeroPagine();
    const int primo = std::clamp(da <= 0 ? 1 : da, 1, n);
    const int ultimo = std::clamp(a <= 0 ? n : a, primo, n);
    // The pages go to the painter's device, which may not be the one they
    // were laid out for (a preview's pages written to a PDF).
    auto* pagine = dynamic_cast<QPagedPaintDevice*>(p.device());
    for (int i = primo; i <= ultimo; ++i) {
        if (i > primo && pagine)
            pagine->newPage();
        DisegnaPagina(p, i);
        Avanzamento();
        if (passo && !passo(i - primo + 1, ultimo - primo + 1))
            return false;
    }
    return true;
}

QString EsportazioneInterrotta()
{
    return QStringLiteral("esportazione annullata dall'utente.");
}

bool ScriviPdf(const DocumentoTestoRicco& documento, QIODevice& uscita, QString& errore, const PassoLavoro& passo)
{
    const QString problema = DocumentoTestoRicco::ProblemaPagina(documento.ImpostazioniPagina());
    if (!problema.isEmpty()) {
        errore = QStringLiteral("Impossibile creare il documento PDF: %1").arg(problema);
        return false;
    }
    QPdfWriter w(&uscita);
    w.setCreator(QStringLiteral("brx4700"));
    // The preview's resolution: the pages written are the pages shown.
    w.setResolution(1200);
    ImpostaPaginaDispositivo(documento, w);
    QPainter p;
    if (!p.begin(&w)) {
        errore = QStringLiteral("Impossibile creare il documento PDF.");
        return false;
    }
    // Per mille: the copy of the text for the device, then the layout and
    // the pages half each of what is left.
    const auto tratto = [&passo](int dal, int al) {
        return passo ? PassoLavoro([&passo, dal, al](int fatti, int totali) {
            return passo(dal + int(qint64(fatti) * (al - dal) / std::max(totali, 1)), 1000);
        })
                     : PassoLavoro();
    };
    constexpr int copia = 100;
    constexpr int pagine = copia + (1000 - copia) / 2;
    bool fermata = false;
    const PassoLavoro passoCopia = tratto(0, copia);
    const PassoLavoro copiaFermabile = passoCopia ? PassoLavoro([&](int fatti, int totali) {
        fermata = !passoCopia(fatti, totali);
        return !fermata;
    })
                                                  : PassoLavoro();
    // The pages a preview shows of this very document, laid out for a device
    // like this one, are drawn as they are (what is left of their layout
    // made now): the file is what was seen, and the text is not laid out
    // twice. A preview on screen about to lay the document out makes its
    // pages now (the copy of the text told as this one's), and shows them
    // afterwards. (The page is set alike from the same settings: the
    // device's resolution is what may differ.)
    std::shared_ptr<const Impaginatore> mostrate = documento.PagineMostrate(copiaFermabile);
    if (mostrate && std::abs(mostrate->Risoluzione() - w.logicalDpiX()) > 0.5)
        mostrate.reset();
    std::optional<Impaginatore> proprio;
    const Impaginatore& impaginatore = mostrate ? *mostrate : proprio.emplace(documento, &w, copiaFermabile);
    if (fermata || !impaginatore.Impagina(tratto(copia, pagine))
        || !impaginatore.Disegna(p, 0, 0, tratto(pagine, 1000))) {
        p.end();
        errore = EsportazioneInterrotta();
        return false;
    }
    if (!p.end()) {
        errore = QStringLiteral("Impossibile completare il documento PDF.");
        return false;
    }
    return true;
}

bool ScriviPdf(const DocumentoTestoRicco& documento, const QString& percorso, QString& errore,
               const PassoLavoro& passo)
{
    // The PDF goes straight into the save file: the target is replaced only
    // by a complete document.
    QString proprio;
    QString causa;
    const bool ok = mFileAtomico::Scrivi(
        percorso,
        [&](QIODevice& uscita, QString& e) {
            if (ScriviPdf(documento, uscita, proprio, passo))
                return true;
            e = proprio;
            return false;
        },
        &causa);
    if (ok)
        return true;
    const QString file = QDir::toNativeSeparators(percorso);
    if (proprio == EsportazioneInterrotta()) {
        errore = QStringLiteral("Esportazione di \"%1\" annullata: il file non è stato scritto%2.")
                     .arg(file, QFileInfo::exists(percorso) ? QStringLiteral(", quello che c'era è rimasto com'era")
                                                            : QString());
        return false;
    }
    errore = !proprio.isEmpty() && causa == proprio
                 ? QStringLiteral("Impossibile scrivere il file \"%1\". %2").arg(file, proprio)
                 : QStringLiteral("Impossibile scrivere il file \"%1\": %2. Il file precedente non è stato "
                                  "modificato.")
                       .arg(file, causa);
    return false;
}

} // namespace brx::report
