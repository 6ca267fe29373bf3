// RTF of a rich-text document, written by hand: fields go out as their
// text (the page number as a PAGE field), tables as RTF rows with their cell
// colours, lines, paddings and widths, pictures as PNG or JPEG blips.

#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <cmath>

namespace brx::report {

namespace {

// Holds the state of one export. Fonts and colours are collected in font and colori while the text
// is appended to out, and scrivi() puts the tables in front at the end. out is not emptied
// afterwards, so one object serves one call of scrivi().
struct ScrittoreRtf
{
    const DocumentoTestoRicco& d;
    QStringList font;
    QList<QColor> colori;
    QByteArray out;

    // Returns the number used after \f, adding the font on first use. Entries must keep their
    // place, because text already written refers to them by index.
    int indiceFont(const QString& nome)
    {
        const QString n = nome.isEmpty() ? d.FontPredefinito() : nome;
        int i = int(font.indexOf(n));
        if (i < 0) {
            font << n;
            i = int(font.size()) - 1;
        }
        return i;
    }

    // Colour table entries count from 1 (0 is "automatic").
    int indiceColore(const QColor& c)
    {
        const QColor k = c.toRgb();
        // rgb() leaves out the alpha, so colours that differ only in transparency share one entry.
        for (int i = 0; i < colori.size(); ++i)
            if (colori[i].rgb() == k.rgb())
                return i + 1;
        colori << k;
        return int(colori.size());
    }

    // Escapes text for RTF as pure ASCII. Control characters other than the tab are dropped.
    static QByteArray testo(const QString& s)
    {
        QByteArray b;
        for (QChar c : s) {
            const char16_t u = c.unicode();
            if (u == u'\\' || u == u'{' || u == u'}') {
                b += '\\';
                b += char(u);
            } else if (u == u'\t') {
                // The space ends the control word and is swallowed by the reader. Without it, a
                // tab before "le" would read as \table.
                b += "\\tab ";
            } else if (u == 0x2028) {
                b += "\\line ";
            } else if (u == SegnapostoCampo || u == 0xFFFC) {
                continue;
            } else if (u >= 0x20 && u < 0x80) {
                b += char(u);
            } else if (u >= 0x20) {
                b += "\\u" + QByteArray::number(qint16(u)) + '?';
            }
        }
        return b;
    }

    // Writes nothing when the picture's name has no bytes or they cannot be decoded, so the rest
    // of the document still goes out.
    void immagine(const QTextImageFormat& fi)
    {
        QByteArray byte = d.Immagini().value(fi.name());
        if (byte.isEmpty())
            return;
        QImage img = QImage::fromData(byte);
        if (img.isNull())
            return;
        QByteArray tipo = "\\pngblip";
        // PNG and JPEG bytes are passed on unchanged, which avoids a second compression; other
        // formats are converted to PNG from the image decoded above.
        if (byte.startsWith("\xFF\xD8")) {
            tipo = "\\jpegblip";
        } else if (!byte.startsWith("\x89PNG")) {
            QBuffer b(&byte);
            byte.clear();
            b.open(QIODevice::WriteOnly);
            img.save(&b, "PNG");
        }
        // A format without a size falls back to the picture's own pixels. \picw and \pich carry
        // the source size, the goal values the displayed size in twips: 200 pixels become 3000.
        const double w = fi.width() > 0 ? fi.width() : img.width();
        const double h = fi.height() > 0 ? fi.height() : img.height();
        out += "{\\pict" + tipo + "\\picw" + QByteArray::number(img.width()) + "\\pich"
               + QByteArray::number(img.height()) + "\\picwgoal" + QByteArray::number(qRound(w * 15))
               + "\\pichgoal" + QByteArray::number(qRound(h * 15)) + "\n";
        const QByteArray hex = byte.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + "\n";
        out += "}";
    }

    // Each fragment is a group of its own, so its character formatting ends at the closing brace
    // and cannot leak into the next one.
    void frammento(const QTextFragment& f)
    {
        const QTextCharFormat cf = f.charFormat();
        if (cf.isImageFormat()) {
            immagine(cf.toImageFormat());
            return;
        }
        QByteArray s = "{";
        const QStringList famiglie = cf.fontFamilies().toStringList();
        // value(0) of an empty list is an empty name, which indiceFont turns into the default
        // font.
        s += "\\f" + QByteArray::number(indiceFont(famiglie.value(0)));
        const double punti = cf.fontPointSize() > 0 ? cf.fontPointSize() : d.PuntiPredefiniti();
        // \fs counts half points, so 10.5 points become 21.
        s += "\\fs" + QByteArray::number(qRound(punti * 2));
        if (cf.fontWeight() >= QFont::Bold)
            s += "\\b";
        if (cf.fontItalic())
            s += "\\i";
        if (cf.fontUnderline())
            s += "\\ul";
        if (cf.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            s += "\\super";
        else if (cf.verticalAlignment() == QTextCharFormat::AlignSubScript)
            s += "\\sub";
        if (cf.hasProperty(QTextFormat::ForegroundBrush))
            s += "\\cf" + QByteArray::number(indiceColore(cf.foreground().color()));
        // Ends the last control word. Without it, text starting with 5 after \fs20 would read as
        // \fs205.
        s += ' ';
        // The current text is stored as the field's result, which a reader shows until it works
        // out the page number itself.
        if (cf.intProperty(ProprietaCampo::Tipo) == TipoCampo::NumeroPagina)
            s += "{\\field{\\*\\fldinst PAGE}{\\fldrslt " + testo(f.text()) + "}}";
        else
            s += testo(f.text());
        s += '}';
        out += s;
    }

    // RTF paragraph and character settings carry over, so \pard\plain clears them first. The last
    // paragraph of a cell ends with \cell in place of \par, as both would leave an empty line at
    // the bottom of the cell.
    void paragrafo(const QTextBlock& b, bool inTabella, bool ultimoDellaCella)
    {
        const QTextBlockFormat bf = b.blockFormat();
        out += "\\pard\\plain";
        if (inTabella)
            out += "\\intbl";
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        out += (a & Qt::AlignRight) ? "\\qr" : (a & Qt::AlignHCenter) ? "\\qc" : (a & Qt::AlignJustify) ? "\\qj" : "\\ql";
        if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            out += "\\pagebb";
        out += ' ';
        if (QTextList* l = b.textList()) {
            // The negative first-line indent puts the marker at the margin and the tab brings the
            // text to 360 twips. Markers are written as plain text, and list styles other than
            // decimal get a bullet.
            out += "\\li360\\fi-360 ";
            if (l->format().style() == QTextListFormat::ListDecimal)
                out += QByteArray::number(l->itemNumber(b) + 1) + ".\\tab ";
            else
                out += "\\bullet\\tab ";
        }
        for (auto it = b.begin(); !it.atEnd(); ++it)
            frammento(it.fragment());
        out += ultimoDellaCella ? "\\cell\n" : "\\par\n";
    }

    // Blocks of a cell; a table inside a cell goes out as its paragraphs.
    void contenutoCella(const QTextTableCell& c)
    {
        QList<QTextBlock> blocchi;
        for (int p = c.firstPosition(); p <= c.lastPosition();) {
            const QTextBlock b = c.firstCursorPosition().document()->findBlock(p);
            if (!b.isValid())
                break;
            blocchi << b;
            // A block's length includes its separator, so this is the start of the next block.
            // With blocks at 10 and 14, both 4 long, and a last position of 17, p runs 10, 14, 18
            // and the loop ends with two blocks.
            p = b.position() + b.length();
        }
        // Each cell position must produce exactly one \cell, or the following contents would shift
        // against the \cellx definitions of the row.
        if (blocchi.isEmpty()) {
            out += "\\pard\\intbl\\cell\n";
            return;
        }
        for (int i = 0; i < blocchi.size(); ++i)
            paragrafo(blocchi[i], true, i == blocchi.size() - 1);
    }

    // Column widths are settled first, in twips; then each row writes its cell definitions
    // followed by its contents, the order RTF asks for.
    void tabella(QTextTable* t)
    {
        const auto& pg = d.ImpostazioniPagina();
        const double larghezzaUtile = pg.larghezza - pg.sinistro - pg.destro;
        const QList<QTextLength> vincoli = t->format().columnWidthConstraints();
        QList<double> larghezze;
        double fisse = 0;
        int libere = 0;
        for (int k = 0; k < t->columns(); ++k) {
            // A column without a constraint yields a default QTextLength, which is variable and so
            // counts as free.
            const QTextLength l = vincoli.value(k);
            if (l.type() == QTextLength::FixedLength) {
                larghezze << l.rawValue() * 15;
                fisse += l.rawValue() * 15;
            } else if (l.type() == QTextLength::PercentageLength) {
                larghezze << larghezzaUtile * l.rawValue() / 100;
                fisse += larghezzaUtile * l.rawValue() / 100;
            } else {
                larghezze << -1;
                ++libere;
            }
        }
        // Free columns share what the others leave: 9638 usable twips less 3000 fixed gives two of
        // them 3319 each. The floor of 300 keeps them visible when nothing is left.
        for (double& w : larghezze)
            if (w < 0)
                w = std::max(300.0, (larghezzaUtile - fisse) / std::max(libere, 1));
        for (int r = 0; r < t->rows(); ++r) {
            out += "\\trowd\\trgaph0";
            double x = 0;
            for (int k = 0; k < t->columns(); ++k) {
                const QTextTableCellFormat f = t->cellAt(r, k).format().toTableCellFormat();
                if (f.verticalAlignment() == QTextCharFormat::AlignMiddle)
                    out += "\\clvertalc";
                else if (f.verticalAlignment() == QTextCharFormat::AlignBottom)
                    out += "\\clvertalb";
                auto bordo = [&](const char* lato, double w, QTextFrameFormat::BorderStyle stile) {
                    if (w > 0 && stile != QTextFrameFormat::BorderStyle_None)
                        out += QByteArray("\\clbrdr") + lato + "\\brdrs\\brdrw" + QByteArray::number(qRound(w * 15));
                };
                bordo("t", f.topBorder(), f.topBorderStyle());
                bordo("b", f.bottomBorder(), f.bottomBorderStyle());
                bordo("l", f.leftBorder(), f.leftBorderStyle());
                bordo("r", f.rightBorder(), f.rightBorderStyle());
                if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
                    out += "\\clcbpat" + QByteArray::number(indiceColore(f.background().color()));
                // Written only when the attribute is set on the cell. The closing 3 declares the
                // value to be in twips.
                auto distanza = [&](const char* lato, int attributo) {
                    if (f.hasProperty(ProprietaAttributoCella + attributo))
                        out += QByteArray("\\clpad") + lato
                               + QByteArray::number(f.intProperty(ProprietaAttributoCella + attributo))
                               + "\\clpadf" + lato + "3";
                };
                distanza("t", AttributoCella::DistanzaSopra);
                distanza("b", AttributoCella::DistanzaSotto);
                distanza("l", AttributoCella::DistanzaSinistra);
                distanza("r", AttributoCella::DistanzaDestra);
                x += larghezze[k];
                // \cellx closes the definition of a cell, so its borders, colour and padding must
                // come before it. It takes the right edge and not the width: 3000, 3319 and 3319
                // give 3000, 6319 and 9638.
                out += "\\cellx" + QByteArray::number(qRound(x));
            }
            out += "\n";
            for (int k = 0; k < t->columns(); ++k) {
                const QTextTableCell c = t->cellAt(r, k);
                // cellAt returns the merged cell for every position it covers, so its contents are
                // written just at its top-left position and the others stay empty.
                if (c.row() != r || c.column() != k)
                    out += "\\pard\\intbl\\cell\n";   // covered by a merged cell
                else
                    contenutoCella(c);
            }
            out += "\\row\n";
        }
    }

    void frame(QTextFrame* radice)
    {
        for (auto it = radice->begin(); !it.atEnd(); ++it) {
            // A table is also a QTextFrame, so it has to be tested first. Other frames are
            // flattened into their paragraphs.
            if (auto* t = qobject_cast<QTextTable*>(it.currentFrame()))
                tabella(t);
            else if (QTextFrame* f = it.currentFrame())
                frame(f);
            else
                paragrafo(it.currentBlock(), false, false);
        }
    }

    // The font and colour tables must stand before the text but are known only once it is written.
    // The text is therefore produced first, set aside in corpo and appended after the header.
    QByteArray scrivi()
    {
        // Registered before anything else so that the default font gets index 0, which \deff0
        // names.
        indiceFont(d.FontPredefinito());
        const auto& pg = d.ImpostazioniPagina();
        QByteArray corpo;
        for (int parte : {Parte::Intestazione, Parte::PiePagina}) {
            if (!(d.HeaderFooter() & parte))
                continue;
            out += parte == Parte::Intestazione ? "{\\header\n" : "{\\footer\n";
            frame(d.DocumentoParte(parte)->rootFrame());
            out += "}\n";
        }
        frame(d.DocumentoParte(Parte::Principale)->rootFrame());
        // corpo is still empty here, so the swap also clears out for the header.
        corpo.swap(out);

        out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (int i = 0; i < font.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fnil " + testo(font[i]) + ";}";
        // The lone semicolon is entry 0, the automatic colour, which is why indiceColore counts
        // from 1.
        out += "}\n{\\colortbl;";
        for (const QColor& c : colori)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
                   + QByteArray::number(c.blue()) + ";";
        out += "}\n";
        // Page sizes are already in twips, the unit RTF expects, and need no conversion.
        out += "\\paperw" + QByteArray::number(pg.larghezza) + "\\paperh" + QByteArray::number(pg.altezza)
               + "\\margl" + QByteArray::number(pg.sinistro) + "\\margr" + QByteArray::number(pg.destro)
               + "\\margt" + QByteArray::number(pg.sopra) + "\\margb" + QByteArray::number(pg.sotto)
               + "\\deff0\\fs" + QByteArray::number(d.PuntiPredefiniti() * 2) + "\n";
        out += corpo;
        out += "}\n";
        return out;
    }
};

} // namespace

QByteArray ScriviRtf(const DocumentoTestoRicco& documento)
{
    // The writer keeps a reference to the document and starts with empty tables on each call.
    ScrittoreRtf s{documento, {}, {}, {}};
    return s.scrivi();
}

} // namespace brx::report
