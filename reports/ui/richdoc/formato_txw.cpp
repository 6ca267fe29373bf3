// The native ".txw" bytes: an XML text of our own. Formats are written with
// every property they carry, so fields, cell attributes and table ids come
// back exactly; a save is read back and written again before it is handed
// out, and fails with a message when the two differ.

#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/formati_esterni.h"

#include "reports/avanzamento.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace brx::report {

namespace {

const QString Radice = QStringLiteral("txw");
constexpr int Versione = 1;

// Bounds on what a file may ask of the reader and of the layout. A real
// document or model stays far below each; a file beyond one cannot be a
// document, and building it would take minutes and gigabytes.
// Tables inside tables: the layout time grows steeply with each level.
constexpr int MassimaProfondita = LivelliTabelleAnnidate;
// Cells of all the tables of a document together.
constexpr qint64 MassimoCelle = 200000;
// Elements of the file (paragraphs, runs, cells, formats...).
constexpr qint64 MassimiElementi = 500000;
// Bytes of the file besides its pictures, and of the pictures.
constexpr qint64 MassimoTesto = qint64(32) << 20;
constexpr qint64 MassimeImmagini = qint64(256) << 20;
// Sizes and lengths inside formats (pixels, points, per cent).
constexpr double MassimoValoreFormato = 1e6;

// --- Writing ----------------------------------------------------------------------------------

// Text that the XML writer and reader give back exactly as it was: no
// control characters (bar the tab, and the line feed outside attributes), no
// non-characters, surrogates only in pairs.
bool TestoSicuro(QStringView t, bool attributo)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < 0x20) {
            if (c == u'\t' || (c == u'\n' && !attributo))
                continue;
            return false;
        }
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= t.size() || !QChar::isLowSurrogate(t[i + 1].unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

// The text of a run that the reader puts back as one run of the same text:
// nothing that a cursor takes for the end of a paragraph or of a frame.
bool CorsaSicura(QStringView t)
{
    for (QChar c : t)
        if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1))
            return false;
    return TestoSicuro(t, false);
}

struct Scrittore
{
    // Null in the first pass, which only numbers the formats and lists.
    QXmlStreamWriter* xp = nullptr;
    QString errore;
    // Formats by their written form, in order of first use.
    QHash<QString, int> indici;
    QList<QPair<int, QList<QPair<int, QPair<QString, QStringList>>>>> formati; // type, props
    QHash<const QTextList*, int> liste;
    QList<QTextListFormat> formatiListe;

    // What the walk finds out for a copy straight into another document
    // (CopiaTxw): whether the reader, given these bytes, would rebuild the
    // text just as the walk sees it and accept it, and bounds on what the
    // bytes of the text would hold.
    enum Stato { Inizio, DopoBlocco, DopoTabella };
    bool copiaEsatta = true;
    Stato stato = Inizio;
    int profondita = 0;
    qint64 celle = 0;
    qint64 elementi = 0;   // '<' at most
    qint64 caratteri = 0;  // bytes at most
    QSet<int> formatiTabella;
    // Per element and per character of text, more than the writer can
    // take (tags, attributes, indentation; escapes and UTF-8).
    static constexpr int ByteElemento = 200;
    static constexpr int BytePerCarattere = 6;

    // One property as (kind, values); false when it cannot be written.
    bool valore(const QVariant& v, QString& tipo, QStringList& valori)
    {
        switch (v.typeId()) {
        case QMetaType::Bool: tipo = QStringLiteral("b"); valori = {v.toBool() ? u"1"_qs : u"0"_qs}; return true;
        case QMetaType::Int: tipo = QStringLiteral("i"); valori = {QString::number(v.toInt())}; return true;
        case QMetaType::Double:
            tipo = QStringLiteral("d");
            valori = {QString::number(v.toDouble(), 'g', 17)};
            return true;
        case QMetaType::QString: tipo = QStringLiteral("s"); valori = {v.toString()}; return true;
        case QMetaType::QStringList: tipo = QStringLiteral("l"); valori = v.toStringList(); return true;
        case QMetaType::QColor:
            tipo = QStringLiteral("c");
            valori = {v.value<QColor>().isValid() ? v.value<QColor>().name(QColor::HexArgb) : QString()};
            return true;
        case QMetaType::QBrush: {
            const QBrush b = v.value<QBrush>();
            if (b.style() != Qt::SolidPattern && b.style() != Qt::NoBrush)
                return false;
            tipo = QStringLiteral("br");
            valori = {QString::number(int(b.style())), b.color().name(QColor::HexArgb)};
            return true;
        }
        default:
            break;
        }
        if (v.typeId() == qMetaTypeId<QTextLength>()) {
            const QTextLength l = v.value<QTextLength>();
            tipo = QStringLiteral("tl");
            valori = {QString::number(int(l.type())), QString::number(l.rawValue(), 'g', 17)};
            return true;
        }
        if (v.typeId() == QMetaType::QVariantList) {
            // The column widths of a table: a list of lengths.
            tipo = QStringLiteral("tls");
            valori.clear();
            for (const QVariant& e : v.toList()) {
                if (e.typeId() != qMetaTypeId<QTextLength>())
                    return false;
                const QTextLength l = e.value<QTextLength>();
                valori << QString::number(int(l.type())) << QString::number(l.rawValue(), 'g', 17);
            }
            return true;
        }
        return false;
    }

    // The index of a format, written later in the format table; -1 on failure.
    int formato(const QTextFormat& f)
    {
        QList<QPair<int, QPair<QString, QStringList>>> proprieta;
        QString chiave = QString::number(f.type());
        const QMap<int, QVariant> mappa = f.properties();
        for (auto it = mappa.cbegin(); it != mappa.cend(); ++it) {
            if (it.key() == QTextFormat::ObjectIndex)
                continue;   // the document's own numbering, rebuilt on load
            QString tipo;
            QStringList valori;
            if (!valore(it.value(), tipo, valori)) {
                errore = QStringLiteral("Una proprietà di formato (%1, tipo %2) non si può salvare.")
                             .arg(it.key())
                             .arg(QString::fromLatin1(it.value().typeName()));
                return -1;
            }
            proprieta.push_back({it.key(), {tipo, valori}});
            chiave += u'\x1e' + QString::number(it.key()) + u'\x1f' + tipo + u'\x1f' + valori.join(u'\x1f');
        }
        const auto trovato = indici.constFind(chiave);
        if (trovato != indici.cend())
            return *trovato;
        const int n = int(formati.size());
        formati.push_back({f.type(), proprieta});
        indici.insert(chiave, n);
        return n;
    }

    // The same, looked up by the document's own number of the format: a
    // document uses few formats many times, and each is written out once.
    QHash<QPair<const QTextDocument*, int>, int> perIndice;
    template<typename Formato>
    int formatoDi(const QTextDocument* d, int indice, Formato&& leggi)
    {
        const QPair<const QTextDocument*, int> chiave{d, indice};
        const auto trovato = perIndice.constFind(chiave);
        if (trovato != perIndice.cend())
            return *trovato;
        const int n = formato(leggi());
        if (n >= 0)
            perIndice.insert(chiave, n);
        return n;
    }

    bool blocco(const QTextBlock& b)
    {
        const QTextDocument* d = b.document();
        // How far the walk is: the block's place in its part.
        Avanzamento(b.position(), std::max(1, d->characterCount()));
        const int fb = formatoDi(d, b.blockFormatIndex(), [&] { return QTextFormat(b.blockFormat()); });
        const int fc = formatoDi(d, b.charFormatIndex(), [&] { return QTextFormat(b.charFormat()); });
        if (fb < 0 || fc < 0)
            return false;
        elementi += 2;
        caratteri += ByteElemento;
        stato = DopoBlocco;
        if (xp) {
            xp->writeStartElement(QStringLiteral("b"));
            xp->writeAttribute(QStringLiteral("f"), QString::number(fb));
            xp->writeAttribute(QStringLiteral("c"), QString::number(fc));
        }
        if (const QTextList* l = b.textList()) {
            auto it = liste.constFind(l);
            if (it == liste.cend()) {
                it = liste.insert(l, int(formatiListe.size()));
                formatiListe.push_back(l->format());
            }
            if (xp)
                xp->writeAttribute(QStringLiteral("lista"), QString::number(*it));
        }
        int precedente = -1;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const int f = formatoDi(d, fr.charFormatIndex(), [&] { return QTextFormat(fr.charFormat()); });
            if (f < 0)
                return false;
            const QString testo = fr.text();
            // Two runs of formats that are written alike would be read back as one.
            if (f == precedente || !CorsaSicura(testo))
                copiaEsatta = false;
            precedente = f;
            elementi += 2;
            caratteri += ByteElemento + BytePerCarattere * testo.size();
            if (xp) {
                xp->writeStartElement(QStringLiteral("r"));
                xp->writeAttribute(QStringLiteral("f"), QString::number(f));
                xp->writeCharacters(testo);
                xp->writeEndElement();
            }
        }
        if (xp)
            xp->writeEndElement();
        return true;
    }

    // The elements of a frame (the main text, a cell), as the reader wants them.
    template<typename Elemento>
    bool cornice(QTextFrame::iterator it, Elemento&& elemento)
    {
        const Stato fuori = stato;
        stato = Inizio;
        for (; !it.atEnd(); ++it)
            if (!elemento(it))
                return false;
        if (stato == Inizio)
            copiaEsatta = false;
        stato = fuori;
        return true;
    }

    bool tabella(QTextTable* t)
    {
        const int f = formatoDi(t->document(), t->formatIndex(), [&] { return QTextFormat(t->format()); });
        if (f < 0)
            return false;
        // The reader's own limits and order.
        ++profondita;
        if (stato != DopoBlocco || profondita > MassimaProfondita || t->rows() < 1 || t->columns() < 1
            || t->rows() > 100000 || t->columns() > 1000)
            copiaEsatta = false;
        celle += qint64(t->rows()) * t->columns();
        if (celle > MassimoCelle)
            copiaEsatta = false;
        formatiTabella.insert(f);
        elementi += 2;
        caratteri += ByteElemento;
        if (xp) {
            xp->writeStartElement(QStringLiteral("tabella"));
            xp->writeAttribute(QStringLiteral("f"), QString::number(f));
            xp->writeAttribute(QStringLiteral("righe"), QString::number(t->rows()));
            xp->writeAttribute(QStringLiteral("colonne"), QString::number(t->columns()));
        }
        for (int r = 0; r < t->rows(); ++r)
            for (int k = 0; k < t->columns(); ++k) {
                const QTextTableCell c = t->cellAt(r, k);
                if (c.row() != r || c.column() != k)
                    continue;   // covered by a merged cell
                const int fc =
                    formatoDi(t->document(), c.tableCellFormatIndex(), [&] { return QTextFormat(c.format()); });
                if (fc < 0)
                    return false;
                elementi += 2;
                caratteri += ByteElemento;
                if (xp) {
                    QXmlStreamWriter& x = *xp;
                    x.writeStartElement(QStringLiteral("cella"));
                    x.writeAttribute(QStringLiteral("riga"), QString::number(r));
                    x.writeAttribute(QStringLiteral("colonna"), QString::number(k));
                    if (c.rowSpan() > 1)
                        x.writeAttribute(QStringLiteral("righeUnite"), QString::number(c.rowSpan()));
                    if (c.columnSpan() > 1)
                        x.writeAttribute(QStringLiteral("colonneUnite"), QString::number(c.columnSpan()));
                    x.writeAttribute(QStringLiteral("f"), QString::number(fc));
                }
                if (!cornice(c.begin(), [this](const QTextFrame::iterator& it) { return elemento(it); }))
                    return false;
                if (xp)
                    xp->writeEndElement();
            }
        if (xp)
            xp->writeEndElement();
        --profondita;
        stato = DopoTabella;
        return true;
    }

    bool elemento(const QTextFrame::iterator& it)
    {
        if (QTextFrame* fr = it.currentFrame()) {
            auto* t = qobject_cast<QTextTable*>(fr);
            if (!t) {
                errore = QStringLiteral("Il documento contiene una cornice che non si può salvare.");
                return false;
            }
            return tabella(t);
        }
        return blocco(it.currentBlock());
    }
};

void scriviFormato(QXmlStreamWriter& x, int n, int tipo, const QList<QPair<int, QPair<QString, QStringList>>>& pp)
{
    x.writeStartElement(QStringLiteral("formato"));
    x.writeAttribute(QStringLiteral("n"), QString::number(n));
    x.writeAttribute(QStringLiteral("tipo"), QString::number(tipo));
    for (const auto& p : pp) {
        x.writeStartElement(QStringLiteral("p"));
        x.writeAttribute(QStringLiteral("k"), QString::number(p.first));
        x.writeAttribute(QStringLiteral("t"), p.second.first);
        if (p.second.first == u"s") {
            x.writeCharacters(p.second.second.value(0));
        } else {
            for (const QString& v : p.second.second)
                x.writeTextElement(QStringLiteral("v"), v);
        }
        x.writeEndElement();
    }
    x.writeEndElement();
}

// The picture names every part of the document shows.
QSet<QString> ImmaginiUsate(const DocumentoTestoRicco& d)
{
    QSet<QString> nomi;
    for (int parte : {Parte::Principale, Parte::Intestazione, Parte::PiePagina}) {
        if (parte != Parte::Principale && !(d.HeaderFooter() & parte))
            continue;
        const QTextDocument* doc = d.DocumentoParte(parte);
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    nomi.insert(it.fragment().charFormat().toImageFormat().name());
    }
    return nomi;
}

bool scriviParti(const DocumentoTestoRicco& d, Scrittore& s)
{
    QXmlStreamWriter* x = s.xp;
    s.elementi += 2;
    if (x)
        x->writeStartElement(QStringLiteral("parti"));
    for (int parte : {Parte::Principale, Parte::Intestazione, Parte::PiePagina}) {
        if (parte != Parte::Principale && !(d.HeaderFooter() & parte))
            continue;
        s.elementi += 2;
        s.caratteri += Scrittore::ByteElemento;
        if (x) {
            x->writeStartElement(QStringLiteral("parte"));
            x->writeAttribute(QStringLiteral("numero"), QString::number(parte));
        }
        if (!s.cornice(d.DocumentoParte(parte)->rootFrame()->begin(),
                       [&s](const QTextFrame::iterator& it) { return s.elemento(it); }))
            return false;
        if (x)
            x->writeEndElement();
    }
    if (x)
        x->writeEndElement();
    return true;
}

// The bytes of the document; without `conParti`, all but its text (the
// formats, lists and pictures the text uses included), and `s` keeps what
// the walk of the text found.
bool scriviGrezzo(const DocumentoTestoRicco& d, QByteArray& byte, QString& errore, Scrittore& s, bool conParti)
{
    // A first pass numbers the formats and lists, which are written before
    // the parts; the second pass finds them under the same numbers. Each
    // walk its share of the progress: the second, told in a share the first
    // had filled, would leave the bar standing while it writes.
    s.xp = nullptr;
    std::optional<TrattoAvanzamento> tratto;
    if (conParti)
        tratto.emplace(0, 400);
    if (!scriviParti(d, s)) {
        errore = s.errore;
        return false;
    }
    if (conParti)
        tratto.emplace(400, 1000);

    byte.clear();
    QXmlStreamWriter x(&byte);
    x.setAutoFormatting(true);
    x.setAutoFormattingIndent(1);
    x.writeStartDocument();
    x.writeStartElement(Radice);
    x.writeAttribute(QStringLiteral("versione"), QString::number(Versione));
    const auto& p = d.ImpostazioniPagina();
    x.writeEmptyElement(QStringLiteral("pagina"));
    x.writeAttribute(QStringLiteral("larghezza"), QString::number(p.larghezza));
    x.writeAttribute(QStringLiteral("altezza"), QString::number(p.altezza));
    x.writeAttribute(QStringLiteral("sinistro"), QString::number(p.sinistro));
    x.writeAttribute(QStringLiteral("sopra"), QString::number(p.sopra));
    x.writeAttribute(QStringLiteral("destro"), QString::number(p.destro));
    x.writeAttribute(QStringLiteral("sotto"), QString::number(p.sotto));
    x.writeAttribute(QStringLiteral("font"), d.FontPredefinito());
    x.writeAttribute(QStringLiteral("punti"), QString::number(d.PuntiPredefiniti()));
    x.writeAttribute(QStringLiteral("parti"), QString::number(d.HeaderFooter()));
    for (auto it = d.TutteLeProprieta().cbegin(); it != d.TutteLeProprieta().cend(); ++it) {
        x.writeStartElement(QStringLiteral("proprieta"));
        x.writeAttribute(QStringLiteral("numero"), QString::number(it.key()));
        x.writeCharacters(it.value());
        x.writeEndElement();
    }
    x.writeStartElement(QStringLiteral("formati"));
    for (int i = 0; i < s.formati.size(); ++i)
        scriviFormato(x, i, s.formati[i].first, s.formati[i].second);
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("liste"));
    for (int i = 0; i < s.formatiListe.size(); ++i) {
        Scrittore sl;
        sl.xp = &x;
        if (sl.formato(s.formatiListe[i]) < 0) {
            errore = sl.errore;
            return false;
        }
        x.writeStartElement(QStringLiteral("lista"));
        x.writeAttribute(QStringLiteral("n"), QString::number(i));
        scriviFormato(x, 0, sl.formati[0].first, sl.formati[0].second);
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("immagini"));
    // Only the pictures the text shows: one that was replaced (a merged
    // picture field merged again, a deleted picture) is not carried along.
    const QSet<QString> usate = ImmaginiUsate(d);
    for (auto it = d.Immagini().cbegin(); it != d.Immagini().cend(); ++it) {
        if (!usate.contains(it.key()))
            continue;
        x.writeStartElement(QStringLiteral("immagine"));
        x.writeAttribute(QStringLiteral("nome"), it.key());
        x.writeCharacters(QString::fromLatin1(it.value().toBase64()));
        x.writeEndElement();
    }
    x.writeEndElement();
    if (conParti) {
        s.xp = &x;
        s.liste.clear();
        s.formatiListe.clear();
        if (!scriviParti(d, s)) {
            errore = s.errore;
            return false;
        }
    }
    x.writeEndElement();
    x.writeEndDocument();
    return true;
}

bool scriviGrezzo(const DocumentoTestoRicco& d, QByteArray& byte, QString& errore)
{
    Scrittore s;
    return scriviGrezzo(d, byte, errore, s, true);
}

// --- Reading ----------------------------------------------------------------------------------

struct Lettore
{
    QXmlStreamReader& x;
    QString errore;
    QList<QTextFormat> formati;
    QList<QTextListFormat> formatiListe;
    QHash<int, QTextList*> liste;   // per part
    qint64 celle = 0;
    qint64 byteTotali = 0;   // of the text read, for the progress told

    bool fallisce(const QString& e)
    {
        if (errore.isEmpty())
            errore = e;
        return false;
    }

    static bool misuraAmmessa(double d) { return std::isfinite(d) && std::fabs(d) <= MassimoValoreFormato; }

    bool leggiValore(const QString& tipo, const QStringList& v, QVariant& esito)
    {
        bool ok = true;
        if (tipo == u"b")
            esito = v.value(0) == u"1";
        else if (tipo == u"i")
            esito = v.value(0).toInt(&ok);
        else if (tipo == u"d") {
            const double d = v.value(0).toDouble(&ok);
            ok = ok && misuraAmmessa(d);
            esito = d;
        }
        else if (tipo == u"s")
            esito = v.value(0);
        else if (tipo == u"l")
            esito = v;
        else if (tipo == u"c")
            esito = v.value(0).isEmpty() ? QColor() : QColor::fromString(v.value(0));
        else if (tipo == u"br") {
            QBrush b(QColor::fromString(v.value(1)), Qt::BrushStyle(v.value(0).toInt(&ok)));
            esito = b;
        } else if (tipo == u"tl") {
            const double d = v.value(1).toDouble(&ok);
            ok = ok && misuraAmmessa(d);
            esito = QVariant::fromValue(QTextLength(QTextLength::Type(v.value(0).toInt()), d));
        } else if (tipo == u"tls") {
            QVariantList l;
            for (int i = 0; ok && i + 1 < v.size(); i += 2) {
                const double d = v[i + 1].toDouble(&ok);
                ok = ok && misuraAmmessa(d);
                l.push_back(QVariant::fromValue(QTextLength(QTextLength::Type(v[i].toInt()), d)));
            }
            esito = l;
        } else
            ok = false;
        return ok;
    }

    // At <formato>: reads it up to its end tag.
    bool leggiFormato(QTextFormat& f)
    {
        f = QTextFormat(x.attributes().value(QLatin1String("tipo")).toInt());
        while (x.readNextStartElement()) {
            if (x.name() != u"p")
                return fallisce(QStringLiteral("Elemento inatteso nei formati."));
            const int k = x.attributes().value(QLatin1String("k")).toInt();
            const QString tipo = x.attributes().value(QLatin1String("t")).toString();
            QStringList valori;
            if (tipo == u"s") {
                valori << x.readElementText();
            } else {
                while (x.readNextStartElement()) {
                    if (x.name() != u"v")
                        return fallisce(QStringLiteral("Elemento inatteso nei formati."));
                    valori << x.readElementText();
                }
            }
            QVariant v;
            if (!leggiValore(tipo, valori, v))
                return fallisce(QStringLiteral("Valore di formato non valido."));
            f.setProperty(k, v);
        }
        return !x.hasError();
    }

    bool indice(const QString& nome, int& n)
    {
        bool ok = false;
        n = x.attributes().value(nome).toInt(&ok);
        if (!ok || n < 0 || n >= formati.size())
            return fallisce(QStringLiteral("Riferimento a un formato inesistente."));
        return true;
    }

    // Blocks and tables of a frame, from the cursor at its first block.
    bool contenuto(QTextCursor& c, QTextDocument* doc, int profondita)
    {
        enum { Inizio, DopoBlocco, DopoTabella } stato = Inizio;
        while (x.readNextStartElement()) {
            Avanzamento(int(std::min<qint64>(x.characterOffset(), byteTotali) * 1000 / std::max<qint64>(1, byteTotali)),
                        1000);
            if (x.name() == u"b") {
                int fb = 0, fc = 0;
                if (!indice(QStringLiteral("f"), fb) || !indice(QStringLiteral("c"), fc))
                    return false;
                const QTextBlockFormat bf = formati[fb].toBlockFormat();
                const QTextCharFormat cf = formati[fc].toCharFormat();
                if (stato == DopoBlocco) {
                    c.insertBlock(bf, cf);
                } else {
                    c.setBlockFormat(bf);
                    c.setBlockCharFormat(cf);
                }
                if (x.attributes().hasAttribute(QLatin1String("lista"))) {
                    const int n = x.attributes().value(QLatin1String("lista")).toInt();
                    if (n < 0 || n >= formatiListe.size())
                        return fallisce(QStringLiteral("Riferimento a un elenco inesistente."));
                    if (QTextList* l = liste.value(n))
                        l->add(c.block());
                    else
                        liste.insert(n, c.createList(formatiListe[n]));
                }
                while (x.readNextStartElement()) {
                    int f = 0;
                    if (x.name() != u"r" || !indice(QStringLiteral("f"), f))
                        return fallisce(QStringLiteral("Elemento inatteso in un paragrafo."));
                    const QString testo = x.readElementText();
                    if (testo.contains(QChar::ParagraphSeparator) || testo.contains(u'\n'))
                        return fallisce(QStringLiteral("Testo di paragrafo non valido."));
                    c.insertText(testo, formati[f].toCharFormat());
                }
                stato = DopoBlocco;
            } else if (x.name() == u"tabella") {
                if (stato != DopoBlocco)
                    return fallisce(QStringLiteral("Tabella fuori posto."));
                // `profondita` counts the tables around this text.
                if (profondita + 1 > MassimaProfondita)
                    return fallisce(QStringLiteral("ci sono tabelle una dentro l'altra su più di %1 livelli, "
                                                   "più di quanti se ne possano impaginare.")
                                        .arg(MassimaProfondita));
                int f = 0;
                if (!indice(QStringLiteral("f"), f))
                    return false;
                const int righe = x.attributes().value(QLatin1String("righe")).toInt();
                const int colonne = x.attributes().value(QLatin1String("colonne")).toInt();
                if (righe < 1 || colonne < 1 || righe > 100000 || colonne > 1000)
                    return fallisce(QStringLiteral("Dimensioni di tabella non valide (%1 righe, %2 colonne).")
                                        .arg(righe)
                                        .arg(colonne));
                celle += qint64(righe) * colonne;
                if (celle > MassimoCelle)
                    return fallisce(QStringLiteral("le tabelle hanno in tutto più di %1 celle, più di quante "
                                                   "ne possa avere un documento.")
                                        .arg(MassimoCelle));
                // A table needs a frame format; the document makes it a table's.
                QTextTableFormat formatoTabella = formati[f].toTableFormat();
                if (!formatoTabella.isFrameFormat())
                    return fallisce(QStringLiteral("Formato di tabella non valido."));
                formatoTabella.setObjectType(QTextFormat::TableObject);
                QTextTable* t = c.insertTable(righe, colonne, formatoTabella);
                if (!t)
                    return fallisce(QStringLiteral("Tabella non valida."));
                while (x.readNextStartElement()) {
                    if (x.name() != u"cella")
                        return fallisce(QStringLiteral("Elemento inatteso in una tabella."));
                    const auto a = x.attributes();
                    const int r = a.value(QLatin1String("riga")).toInt(), k = a.value(QLatin1String("colonna")).toInt();
                    const int ru = a.hasAttribute(QLatin1String("righeUnite")) ? a.value(QLatin1String("righeUnite")).toInt() : 1;
                    const int cu = a.hasAttribute(QLatin1String("colonneUnite")) ? a.value(QLatin1String("colonneUnite")).toInt() : 1;
                    int fc = 0;
                    if (r < 0 || k < 0 || r >= righe || k >= colonne || ru < 1 || cu < 1 || r + ru > righe
                        || k + cu > colonne || !indice(QStringLiteral("f"), fc))
                        return fallisce(QStringLiteral("Cella di tabella non valida."));
                    if (ru > 1 || cu > 1)
                        t->mergeCells(r, k, ru, cu);
                    QTextTableCell cella = t->cellAt(r, k);
                    cella.setFormat(formati[fc].toCharFormat());
                    QTextCursor cc = cella.firstCursorPosition();
                    if (!contenuto(cc, doc, profondita + 1))
                        return false;
                }
                c.setPosition(t->lastPosition() + 1);
                stato = DopoTabella;
            } else {
                return fallisce(QStringLiteral("Elemento inatteso nel testo."));
            }
        }
        if (stato == Inizio)
            return fallisce(QStringLiteral("Parte di documento senza paragrafi."));
        return !x.hasError();
    }
};

// Line and column (1-based) of a byte offset.
void posizione(const QByteArray& byte, qsizetype offset, qint64& riga, qint64& colonna)
{
    riga = 1;
    colonna = 1;
    const qsizetype fine = std::min(offset, byte.size());
    for (qsizetype i = 0; i < fine; ++i) {
        const auto c = static_cast<unsigned char>(byte[i]);
        if (c == '\n') {
            ++riga;
            colonna = 1;
        } else if ((c & 0xC0) != 0x80) {
            ++colonna;
        }
    }
}

// The offset of the first byte that is not part of a valid UTF-8 sequence; -1 when none.
qsizetype primoByteNonUtf8(const QByteArray& byte)
{
    const auto* p = reinterpret_cast<const unsigned char*>(byte.constData());
    const qsizetype n = byte.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int seguito = 0;
        unsigned char minimo = 0x80, massimo = 0xBF;   // range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            seguito = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            seguito = 2;
            if (c == 0xE0)
                minimo = 0xA0;
            else if (c == 0xED)
                massimo = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            seguito = 3;
            if (c == 0xF0)
                minimo = 0x90;
            else if (c == 0xF4)
                massimo = 0x8F;
        } else {
            return i;
        }
        if (i + seguito >= n || p[i + 1] < minimo || p[i + 1] > massimo)
            return i;
        for (int k = 2; k <= seguito; ++k)
            if ((p[i + k] & 0xC0) != 0x80)
                return i;
        i += seguito + 1;
    }
    return -1;
}

// The bytes of the pictures, of the rest, and the '<' of the file.
void misure(const QByteArray& byte, qint64& immagini, qint64& testo, qint64& elementi)
{
    immagini = 0;
    for (qsizetype da = byte.indexOf("<immagine"); da >= 0; da = byte.indexOf("<immagine", da)) {
        const qsizetype a = byte.indexOf("</immagine>", da);
        if (a < 0)
            break;
        immagini += a - da;
        da = a;
    }
    testo = byte.size() - immagini;
    elementi = std::count(byte.cbegin(), byte.cend(), '<');
}

// What the file asks of memory and time, before anything is built.
bool misureAmmesse(const QByteArray& byte, QString& motivo)
{
    const auto mb = [](qint64 b) { return QLocale().toString(double(b) / (1 << 20), 'f', 1); };
    qint64 immagini = 0, testo = 0, elementi = 0;
    misure(byte, immagini, testo, elementi);
    if (testo > MassimoTesto) {
        motivo = QStringLiteral("il testo del documento occupa %1 MB, più di quanto possa occuparne un documento "
                                "(al massimo %2 MB, immagini escluse).")
                     .arg(mb(testo), mb(MassimoTesto));
        return false;
    }
    if (immagini > MassimeImmagini) {
        motivo = QStringLiteral("le immagini del documento occupano %1 MB, più di quanto possano occuparne "
                                "in un documento (al massimo %2 MB).")
                     .arg(mb(immagini), mb(MassimeImmagini));
        return false;
    }
    if (elementi > MassimiElementi) {
        motivo = QStringLiteral("il documento è fatto di %1 elementi (paragrafi, celle, formati), più di quanti "
                                "ne possa avere un documento (al massimo %2).")
                     .arg(elementi)
                     .arg(MassimiElementi);
        return false;
    }
    return true;
}

// Why the XML reader stopped, in words, with the place.
QString erroreXml(const QXmlStreamReader& x, const QByteArray& byte)
{
    if (x.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return QStringLiteral("il file finisce a metà del documento (riga %1): è troncato o danneggiato.")
            .arg(x.lineNumber());
    const QString dichiarata = [&] {
        const QByteArray testa = byte.left(200);
        const qsizetype fine = testa.indexOf("?>");
        if (!testa.startsWith("<?xml") || fine < 0)
            return QString();
        const QByteArray d = testa.left(fine);
        const qsizetype k = d.indexOf("encoding=");
        if (k < 0 || k + 10 > d.size())
            return QString();
        const QByteArray valore = d.mid(k + 10);
        return QString::fromLatin1(valore.left(valore.indexOf(d.at(k + 9)))).toLower();
    }();
    if (dichiarata.isEmpty() || dichiarata == u"utf-8") {
        const qsizetype i = primoByteNonUtf8(byte);
        if (i >= 0) {
            qint64 riga = 0, colonna = 0;
            posizione(byte, i, riga, colonna);
            return QStringLiteral("alla riga %1, colonna %2 c'è un byte (0x%3) che non appartiene al testo "
                                  "UTF-8 con cui il programma scrive i documenti: il file è stato modificato "
                                  "con un altro programma o è danneggiato.")
                .arg(riga)
                .arg(colonna)
                .arg(QString::number(static_cast<unsigned char>(byte[i]), 16).toUpper());
        }
    }
    // An entity the file uses but never defines: its text would be missing
    // from the document, so the entity is named.
    static const QRegularExpression entita(QStringLiteral("^Entity '([^']{1,80})' not declared"));
    if (const QRegularExpressionMatch m = entita.match(x.errorString()); m.hasMatch())
        return QStringLiteral("alla riga %1, colonna %2 il testo usa l'entità \"&%3;\", che non è definita: il "
                              "documento non è stato letto, perché ne mancherebbe il testo.")
            .arg(x.lineNumber())
            .arg(x.columnNumber())
            .arg(m.captured(1));
    // The reader's own detail is English: the place is what the user can use.
    return QStringLiteral("il testo XML non è valido alla riga %1, colonna %2 (marcatori non ben formati o "
                          "non chiusi).")
        .arg(x.lineNumber())
        .arg(x.columnNumber());
}

// Pictures that name anything but one of the document's own: dropped, each
// named once in `avvisi`. Nothing is ever looked up on disk or on the network.
// A part of the document as the user knows it.
QString NomeParte(int parte)
{
    switch (parte) {
    case Parte::Intestazione: return QStringLiteral("l'intestazione");
    case Parte::PiePagina: return QStringLiteral("il piè di pagina");
    default: return QStringLiteral("il testo principale");
    }
}

void togliImmaginiEsterne(DocumentoTestoRicco& d, QStringList* avvisi)
{
    QStringList nomi;
    for (int parte : {Parte::Principale, Parte::Intestazione, Parte::PiePagina}) {
        QTextDocument* doc = d.DocumentoParte(parte);
        QList<QPair<int, int>> da;
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (!f.charFormat().isImageFormat())
                    continue;
                const QString nome = f.charFormat().toImageFormat().name();
                if (d.Immagini().contains(nome))
                    continue;
                da.push_back({f.position(), f.length()});
                if (!nomi.contains(nome))
                    nomi << nome;
            }
        for (auto it = da.crbegin(); it != da.crend(); ++it) {
            QTextCursor c(doc);
            c.setPosition(it->first);
            c.setPosition(it->first + it->second, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
        doc->clearUndoRedoStacks();
    }
    if (avvisi)
        for (const QString& nome : nomi)
            *avvisi << QStringLiteral("L'immagine \"%1\" non è contenuta nel documento ed è stata tolta: "
                                      "un documento mostra e stampa solo le immagini che contiene.")
                           .arg(nome.left(200));
}

// Keeps every part of a document inside one edit while it lives; the parts'
// layouts (the views') hear of the change once, when it ends.
class BloccoModifica
{
public:
    explicit BloccoModifica(DocumentoTestoRicco& d) : d_(d)
    {
        emit d_.Ricostruzione(true);
        for (int parte : {Parte::Principale, Parte::Intestazione, Parte::PiePagina}) {
            cursori_[n_] = QTextCursor(d.DocumentoParte(parte));
            cursori_[n_++].beginEditBlock();
        }
    }
    ~BloccoModifica()
    {
        while (n_ > 0)
            cursori_[--n_].endEditBlock();
        emit d_.Ricostruzione(false);
    }
    BloccoModifica(const BloccoModifica&) = delete;
    BloccoModifica& operator=(const BloccoModifica&) = delete;

private:
    DocumentoTestoRicco& d_;
    QTextCursor cursori_[3];
    int n_ = 0;
};

// Reads the bytes into the document; `parti`, when given, fills the parts
// after the rest is read (bytes without the text: a copy), with the formats
// and lists read.
bool leggiGrezzo(DocumentoTestoRicco& d, const QByteArray& byte, QString& errore, QStringList* avvisi,
                 const std::function<bool(Lettore&)>& riempiParti = {})
{
    auto errato = [&](const QString& e) {
        errore = QStringLiteral("Il documento non è leggibile: %1").arg(e);
        return false;
    };
    QString motivo;
    if (!misureAmmesse(byte, motivo))
        return errato(motivo);
    QXmlStreamReader x(byte);
    Lettore l{x, {}, {}, {}, {}};
    l.byteTotali = byte.size();
    // The reader's own error first: a broken file is told as such, not as
    // some other kind of file.
    auto perdita = [&](const QString& e) { return errato(x.hasError() ? erroreXml(x, byte) : e); };
    if (byte.trimmed().isEmpty())
        return errato(QStringLiteral("il file è vuoto."));
    {
        // The program's documents have no DOCTYPE: the entities one declares
        // would be dropped (external) or expanded (internal) without a word.
        QXmlStreamReader prima(byte);
        while (!prima.atEnd() && !prima.hasError()) {
            const QXmlStreamReader::TokenType t = prima.readNext();
            if (t == QXmlStreamReader::DTD)
                return errato(QStringLiteral("il file contiene una dichiarazione di tipo (<!DOCTYPE …>), che i "
                                             "documenti del programma non hanno: le entità che dichiara non "
                                             "verrebbero lette, e il documento non è stato letto."));
            if (t == QXmlStreamReader::StartElement)
                break;
        }
    }
    if (!x.readNextStartElement())
        return perdita(QStringLiteral("non è un documento di testo del programma."));
    if (x.name() != Radice)
        return errato(QStringLiteral("non è un documento di testo del programma (il testo XML comincia con "
                                     "\"%1\" invece di \"%2\").")
                          .arg(x.name().left(40).toString(), Radice));
    if (x.attributes().value(QLatin1String("versione")).toInt() > Versione)
        return errato(QStringLiteral("è stato scritto da una versione più recente del programma."));
    d.ClearAll();
    d.SvuotaProprieta();   // a loaded document brings its own
    int parti = 0;
    QSet<int> partiLette;
    while (x.readNextStartElement()) {
        const auto nome = x.name();
        const auto a = x.attributes();
        if (nome == u"pagina") {
            DocumentoTestoRicco::Pagina p;
            p.larghezza = a.value(QLatin1String("larghezza")).toInt();
            p.altezza = a.value(QLatin1String("altezza")).toInt();
            p.sinistro = a.value(QLatin1String("sinistro")).toInt();
            p.sopra = a.value(QLatin1String("sopra")).toInt();
            p.destro = a.value(QLatin1String("destro")).toInt();
            p.sotto = a.value(QLatin1String("sotto")).toInt();
            const QString problema = DocumentoTestoRicco::ProblemaPagina(p);
            if (!problema.isEmpty())
                return errato(problema);
            const int punti = a.value(QLatin1String("punti")).toInt();
            if (punti < 1 || punti > MassimiPuntiCarattere)
                return errato(QStringLiteral("la dimensione del carattere (%1 punti) non è valida: deve essere "
                                             "da 1 a %2 punti.")
                                  .arg(a.value(QLatin1String("punti")).left(20).toString())
                                  .arg(MassimiPuntiCarattere));
            d.SetPageWidth(p.larghezza);
            d.SetPageHeight(p.altezza);
            d.SetPageMarginLeft(p.sinistro);
            d.SetPageMarginTop(p.sopra);
            d.SetPageMarginRight(p.destro);
            d.SetPageMarginBottom(p.sotto);
            d.SetDefaultFont(a.value(QLatin1String("font")).toString(), punti);
            parti = a.value(QLatin1String("parti")).toInt();
            d.SetHeaderFooter(parti);
            x.skipCurrentElement();
        } else if (nome == u"proprieta") {
            const int n = a.value(QLatin1String("numero")).toInt();
            d.SetProperty(n, x.readElementText());
        } else if (nome == u"formati") {
            while (x.readNextStartElement()) {
                QTextFormat f;
                if (x.name() != u"formato" || x.attributes().value(QLatin1String("n")).toInt() != l.formati.size()
                    || !l.leggiFormato(f))
                    return perdita(l.errore.isEmpty() ? QStringLiteral("formati non validi.") : l.errore);
                l.formati.push_back(f);
            }
        } else if (nome == u"liste") {
            while (x.readNextStartElement()) {
                QTextFormat f;
                if (x.name() != u"lista" || !x.readNextStartElement() || x.name() != u"formato"
                    || !l.leggiFormato(f))
                    return perdita(QStringLiteral("elenchi non validi."));
                l.formatiListe.push_back(f.toListFormat());
                x.skipCurrentElement();
            }
        } else if (nome == u"immagini") {
            while (x.readNextStartElement()) {
                if (x.name() != u"immagine")
                    return perdita(QStringLiteral("immagini non valide."));
                const QString nomeImg = x.attributes().value(QLatin1String("nome")).toString();
                const auto dec = QByteArray::fromBase64Encoding(x.readElementText().toLatin1(),
                                                                QByteArray::AbortOnBase64DecodingErrors);
                if (x.hasError())
                    return perdita(QString());
                if (!dec || nomeImg.isEmpty())
                    return errato(QStringLiteral("immagine \"%1\" non valida.").arg(nomeImg.left(200)));
                // Kept as it is (a save writes it back), but a picture Qt
                // cannot decode (too large, damaged) is neither shown nor
                // printed: the user hears of it.
                if (!d.RegistraImmagine(nomeImg, dec.decoded) && avvisi)
                    *avvisi << QStringLiteral("L'immagine \"%1\" non può essere mostrata né stampata (è troppo "
                                              "grande o danneggiata): resta nel documento, ma al suo posto la "
                                              "pagina è vuota.")
                                   .arg(nomeImg.left(200));
                // A picture decoded is a long step of the read: the bar moves
                // past its bytes.
                Avanzamento(int(std::min<qint64>(x.characterOffset(), l.byteTotali) * 1000
                                / std::max<qint64>(1, l.byteTotali)),
                            1000);
            }
        } else if (nome == u"parti") {
            while (x.readNextStartElement()) {
                const int numero = x.attributes().value(QLatin1String("numero")).toInt();
                QTextDocument* doc = d.DocumentoParte(numero);
                if (x.name() != u"parte" || !doc || (numero != Parte::Principale && !(parti & numero)))
                    return errato(QStringLiteral("parte del documento non valida."));
                // A part given twice would be read into the same text and
                // printed twice: the first copy is kept, the user told.
                if (partiLette.contains(numero)) {
                    if (avvisi)
                        *avvisi << QStringLiteral("Il documento contiene due volte %1: è stata letta solo la prima "
                                                  "copia, la seconda è stata ignorata. Salvando il documento resterà "
                                                  "una copia sola.")
                                       .arg(NomeParte(numero));
                    x.skipCurrentElement();
                    continue;
                }
                partiLette.insert(numero);
                l.liste.clear();
                QTextCursor c(doc);
                if (!l.contenuto(c, doc, 0))
                    return perdita(l.errore.isEmpty() ? QStringLiteral("testo del documento non valido.") : l.errore);
                doc->clearUndoRedoStacks();
            }
        } else {
            // A section of a later version: not read, and gone at the next save.
            if (avvisi)
                *avvisi << QStringLiteral("Il documento contiene la sezione \"%1\", che questa versione del "
                                          "programma non conosce: è stata ignorata e non sarà salvata con il "
                                          "documento.")
                               .arg(nome.left(80).toString());
            x.skipCurrentElement();
        }
    }
    if (x.hasError())
        return errato(erroreXml(x, byte));
    // After the document's end only what XML allows there, as every reader
    // takes it: blanks, comments and processing instructions. Anything else
    // (the old tail a save stopped before the cut leaves after the new text)
    // makes the file a damaged one, never a document read in part.
    const auto continua = [&] {
        return errato(QStringLiteral("dopo la fine del documento, alla riga %1, colonna %2, il file continua: "
                                     "è danneggiato o è stato scritto a metà.")
                          .arg(x.lineNumber())
                          .arg(x.columnNumber()));
    };
    while (!x.atEnd()) {
        const QXmlStreamReader::TokenType t = x.readNext();
        if (x.hasError()
            || (t != QXmlStreamReader::Comment && t != QXmlStreamReader::ProcessingInstruction
                && t != QXmlStreamReader::EndDocument && !x.isWhitespace()))
            return continua();
    }
    if (riempiParti && !riempiParti(l))
        return errato(l.errore.isEmpty() ? QStringLiteral("testo del documento non valido.") : l.errore);
    togliImmaginiEsterne(d, avvisi);
    for (int parte : {Parte::Principale, Parte::Intestazione, Parte::PiePagina})
        d.ImpostaCursore(parte, QTextCursor(d.DocumentoParte(parte)));
    return true;
}

// Builds the text of a document into another with the very steps the reader
// takes for the bytes of it: the source is walked in the writer's order, the
// formats are the ones read back from the bytes written for them.
struct Copiatore
{
    const Scrittore& s;   // the first pass: the writer's numbers of the source's formats
    Lettore& l;
    QHash<const QTextList*, int> liste;   // numbered as the writer does
    QHash<int, QTextList*> lette;         // as the reader makes them, per part

    const QTextFormat& formato(const QTextDocument* d, int indice) const
    {
        return l.formati[s.perIndice.value({d, indice})];
    }

    void cornice(QTextCursor& c, QTextFrame::iterator it)
    {
        bool dopoBlocco = false;
        for (; !it.atEnd(); ++it) {
            if (QTextFrame* fr = it.currentFrame()) {
                // How far the copy is: the place in the source's part.
                Avanzamento(fr->firstPosition(), std::max(1, fr->document()->characterCount()));
                // The first pass made sure that it is a table, after a paragraph.
                tabella(c, static_cast<QTextTable*>(fr));
                dopoBlocco = false;
            } else {
                Avanzamento(it.currentBlock().position(), std::max(1, it.currentBlock().document()->characterCount()));
                blocco(c, it.currentBlock(), dopoBlocco);
                dopoBlocco = true;
            }
        }
    }

    void blocco(QTextCursor& c, const QTextBlock& b, bool dopoBlocco)
    {
        const QTextDocument* d = b.document();
        const QTextBlockFormat bf = formato(d, b.blockFormatIndex()).toBlockFormat();
        const QTextCharFormat cf = formato(d, b.charFormatIndex()).toCharFormat();
        if (dopoBlocco) {
            c.insertBlock(bf, cf);
        } else {
            c.setBlockFormat(bf);
            c.setBlockCharFormat(cf);
        }
        if (const QTextList* lista = b.textList()) {
            auto it = liste.constFind(lista);
            if (it == liste.cend())
                it = liste.insert(lista, int(liste.size()));
            if (QTextList* letta = lette.value(*it))
                letta->add(c.block());
            else
                lette.insert(*it, c.createList(l.formatiListe[*it]));
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            c.insertText(fr.text(), formato(d, fr.charFormatIndex()).toCharFormat());
        }
    }

    void tabella(QTextCursor& c, QTextTable* t)
    {
        const QTextDocument* d = t->document();
        QTextTableFormat ft = formato(d, t->formatIndex()).toTableFormat();
        ft.setObjectType(QTextFormat::TableObject);
        QTextTable* nuova = c.insertTable(t->rows(), t->columns(), ft);
        for (int r = 0; r < t->rows(); ++r)
            for (int k = 0; k < t->columns(); ++k) {
                const QTextTableCell cella = t->cellAt(r, k);
                if (cella.row() != r || cella.column() != k)
                    continue;
                if (cella.rowSpan() > 1 || cella.columnSpan() > 1)
                    nuova->mergeCells(r, k, cella.rowSpan(), cella.columnSpan());
                QTextTableCell copia = nuova->cellAt(r, k);
                copia.setFormat(formato(d, cella.tableCellFormatIndex()).toCharFormat());
                QTextCursor cc = copia.firstCursorPosition();
                cornice(cc, cella.begin());
            }
        c.setPosition(nuova->lastPosition() + 1);
    }
};

// The format as the writer keys it: equal keys, equal bytes.
QPair<int, QList<QPair<int, QPair<QString, QStringList>>>> chiaveFormato(const QTextFormat& f, bool& ok)
{
    Scrittore s;
    ok = s.formato(f) == 0;
    return ok ? s.formati[0] : decltype(s.formati)::value_type{};
}

// The bytes of the last save, which were read back whole before they were
// handed out (shared, not copied: a change to them makes them other bytes).
QByteArray& UltimiVerificati()
{
    thread_local QByteArray byte;
    return byte;
}

} // namespace

bool ScriviTxw(const DocumentoTestoRicco& documento, QByteArray& byte, QString& errore)
{
    // The writing, the trial read and the second writing: each its share of
    // the progress, or the last two would pass with the bar full.
    std::optional<TrattoAvanzamento> tratto(std::in_place, 0, 450);
    QByteArray primo;
    if (!scriviGrezzo(documento, primo, errore))
        return false;
    // What is handed out must read back into the same document.
    DocumentoTestoRicco prova;
    QByteArray secondo;
    QString e;
    tratto.emplace(450, 700);
    const bool letto = leggiGrezzo(prova, primo, e, nullptr);
    tratto.emplace(700, 1000);
    if (!letto || !scriviGrezzo(prova, secondo, e) || secondo != primo) {
        errore = QStringLiteral("Il documento non si può salvare senza perdere parte del contenuto.")
                 + (e.isEmpty() ? QString() : u' ' + e);
        return false;
    }
    byte = primo;
    UltimiVerificati() = primo;
    return true;
}

namespace {

// The first bytes of a file, as a device of their own: what a reader takes
// from it ends where those bytes end.
class PrimiByte : public QIODevice
{
public:
    PrimiByte(QIODevice& file, qint64 limite) : file_(file), resto_(std::max<qint64>(0, limite))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* dati, qint64 massimo) override
    {
        if (resto_ == 0)
            return -1;
        const qint64 letti = file_.read(dati, std::min(massimo, resto_));
        if (letti <= 0)
            return -1;
        resto_ -= letti;
        return letti;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QIODevice& file_;
    qint64 resto_;
};

bool leggiProprieta(QXmlStreamReader& x, int numero, QString& valore);

} // namespace

bool LeggiProprietaTxw(const QByteArray& byte, int numero, QString& valore)
{
    QXmlStreamReader x(byte);
    return leggiProprieta(x, numero, valore);
}

bool LeggiProprietaTxw(QIODevice& file, qint64 limite, int numero, QString& valore)
{
    PrimiByte primi(file, limite);
    QXmlStreamReader x(&primi);
    return leggiProprieta(x, numero, valore);
}

namespace {

bool leggiProprieta(QXmlStreamReader& x, int numero, QString& valore)
{
    // The properties come before the text: the reading stops at the text.
    if (!x.readNextStartElement() || x.name() != Radice)
        return false;
    while (x.readNextStartElement()) {
        if (x.name() == u"parti")
            break;
        if (x.name() == u"proprieta" && x.attributes().value(QLatin1String("numero")).toInt() == numero) {
            valore = x.readElementText();
            return !x.hasError();
        }
        x.skipCurrentElement();
    }
    valore.clear();
    return !x.hasError();
}

} // namespace

bool CopiaTxw(const DocumentoTestoRicco& sorgente, DocumentoTestoRicco& destinazione, QStringList* avvisi)
{
    // The bytes of everything but the text; the walk of the text that wrote
    // its formats tells whether the reader would take the text back as it is.
    Scrittore s;
    QByteArray testa;
    QString errore;
    // The walk of the source, the trial read, the copy: each its share of
    // the progress.
    std::optional<TrattoAvanzamento> tratto(std::in_place, 0, 350);
    if (!scriviGrezzo(sorgente, testa, errore, s, false) || !s.copiaEsatta)
        return false;
    tratto.emplace(350, 400);
    // The reader's limits on the whole bytes, with the text's bounds.
    qint64 immagini = 0, testo = 0, elementi = 0;
    misure(testa, immagini, testo, elementi);
    if (immagini > MassimeImmagini || testo + s.caratteri + 100 > MassimoTesto
        || elementi + s.elementi + 10 > MassimiElementi)
        return false;
    // What is written as text outside the formats comes back as it was.
    if (!TestoSicuro(sorgente.FontPredefinito(), true))
        return false;
    for (const QString& valore : sorgente.TutteLeProprieta())
        if (!TestoSicuro(valore, false))
            return false;
    for (auto it = sorgente.Immagini().cbegin(); it != sorgente.Immagini().cend(); ++it)
        if (!TestoSicuro(it.key(), true))
            return false;
    // Read on a scratch document first (a document it cannot be leaves the
    // destination as it was); the formats read must be written as before,
    // or a save of the copy would not give the same bytes.
    const auto stabili = [&s](Lettore& l) {
        if (l.formati.size() != s.formati.size() || l.formatiListe.size() != s.formatiListe.size())
            return false;
        bool letto = true, scritto = true;
        for (int n = 0; n < l.formati.size(); ++n)
            if (chiaveFormato(l.formati[n], letto) != s.formati[n] || !letto)
                return false;
        for (int n = 0; n < l.formatiListe.size(); ++n)
            if (chiaveFormato(l.formatiListe[n], letto) != chiaveFormato(s.formatiListe[n], scritto) || !letto
                || !scritto)
                return false;
        for (int n : s.formatiTabella)
            if (!l.formati[n].isFrameFormat())
                return false;
        return true;
    };
    {
        DocumentoTestoRicco prova;
        if (!leggiGrezzo(prova, testa, errore, nullptr, stabili))
            return false;
    }
    const auto costruisci = [&](Lettore& l) {
        Copiatore copia{s, l, {}, {}};
        for (int parte : {Parte::Principale, Parte::Intestazione, Parte::PiePagina}) {
            if (parte != Parte::Principale && !(sorgente.HeaderFooter() & parte))
                continue;
            QTextDocument* doc = destinazione.DocumentoParte(parte);
            copia.lette.clear();
            QTextCursor c(doc);
            copia.cornice(c, sorgente.DocumentoParte(parte)->rootFrame()->begin());
            doc->clearUndoRedoStacks();
        }
        return true;
    };
    tratto.emplace(400, 1000);
    BloccoModifica blocco(destinazione);
    return leggiGrezzo(destinazione, testa, errore, avvisi, costruisci);
}

bool LeggiTxw(DocumentoTestoRicco& documento, const QByteArray& byte, QString& errore, QStringList* avvisi)
{
    // Tried on a scratch document first: a broken file leaves this one as it
    // was. The very bytes a save has just read back (a copy between two
    // documents) need no second trial.
    const QByteArray& verificati = UltimiVerificati();
    const bool giaLetti = !byte.isEmpty() && byte.constData() == verificati.constData() && byte.size() == verificati.size();
    // The trial and the reading each their share of the progress.
    std::optional<TrattoAvanzamento> tratto;
    if (!giaLetti) {
        tratto.emplace(0, 400);
        DocumentoTestoRicco prova;
        if (!leggiGrezzo(prova, byte, errore, nullptr))
            return false;
        tratto.emplace(400, 1000);
    }
    // One edit of each part: a view showing the document lays it out once
    // at the end, not again for every paragraph and cell read.
    BloccoModifica blocco(documento);
    return leggiGrezzo(documento, byte, errore, avvisi);
}

} // namespace brx::report
