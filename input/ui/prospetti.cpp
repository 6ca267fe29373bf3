/*
 * Shows HTML reference sheets in a tool window fitted to their content and turns a click on a link
 * or picture area into a signal. The functions at the end read a sheet from the CartellaProspetti
 * folder, hand its text to a window, which lays it out and sizes itself, and then show it. A click
 * that yields a value closes the window first and emits the signal afterwards, while Escape or a
 * click outside closes it with no signal. The closing paths share staChiudendo_, which keeps the
 * loss of focus during a close from starting another one and is reset at the next showing.
 */
#include "input/ui/prospetti.h"

#include "app/contesto_applicazione.h"
#include "app/funzioni_generali.h"
#include "app/messaggi.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
const QString kValore = QStringLiteral("valore");
const QString kClic = QStringLiteral("clic");

// The text after "scheme:" of a link, decoded.
std::optional<QString> Resto(const QUrl& url, const QString& schema)
{
    if (url.scheme().compare(schema, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString tutto = url.toString(QUrl::FullyDecoded);
    // The extra 1 skips the colon: for "valore:0,45" the scheme has 6 letters, so the text from
    // position 7, "0,45", is returned.
    return tutto.mid(schema.size() + 1);
}
} // namespace

// Nothing is returned for a link of another scheme; "valore:" with no text after it still counts
// as a value, an empty one.
std::optional<QString> ValoreCollegamento(const QUrl& url)
{
    return Resto(url, kValore);
}

std::optional<int> NumeroCollegamento(const QUrl& url)
{
    const auto resto = Resto(url, kClic);
    if (!resto)
        return std::nullopt;
    bool ok = false;
    const int n = resto->trimmed().toInt(&ok);
    // Only whole numbers of the signed 16-bit range pass: "clic:12" gives 12, while "clic:40000"
    // and "clic:abc" give nothing.
    if (!ok || n < -32768 || n > 32767)
        return std::nullopt;
    return n;
}

FinestraProspetto::FinestraProspetto(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    // Closing only hides the window, so it can be shown again and the click handlers can still use
    // their members after close().
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    // The browser must not navigate by itself; it still emits anchorClicked, on which the derived
    // windows rely.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    browser_->setFrameShape(QFrame::NoFrame);
    QPalette p = browser_->palette();
    p.setColor(QPalette::Base, Qt::white);
    browser_->setPalette(p);
    l->addWidget(browser_);
}

void FinestraProspetto::AdattaAlContenuto()
{
    QTextDocument* d = browser_->document();
    const QScreen* s = screen();
    const QSize massimo = s ? s->availableSize() * 0.9 : QSize(1600, 1000);
    // Laid out in the widest room the window may take, then measured where
    // its text and pictures end: the ideal width of a document counts a table
    // by its narrowest layout, which left a list beside a picture a column
    // one letter wide.
    d->setTextWidth(massimo.width());
    // The ideal width is only the starting value: the loop below can widen it, never narrow it.
    qreal destra = d->idealWidth();
    QAbstractTextDocumentLayout* impaginazione = d->documentLayout();
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* righe = b.layout();
        if (!righe)
            continue;
        const qreal sinistra = impaginazione->blockBoundingRect(b).left();
        for (int i = 0; i < righe->lineCount(); ++i) {
            const QTextLine riga = righe->lineAt(i);
            // The right end of a line in document coordinates: a block at 40, a line offset of 5
            // and 300 of text give 345.
            destra = std::max(destra, sinistra + riga.x() + riga.naturalTextWidth());
        }
    }
    const qreal larghezza = std::min<qreal>(destra + 2 * d->documentMargin() + 8, massimo.width());
    // Laid out again at the final width, because the height read below depends on where the lines
    // wrap.
    d->setTextWidth(larghezza);
    const int bordi = 2 * browser_->frameWidth() + 4;
    QSize dim(int(std::ceil(larghezza)) + bordi, int(std::ceil(d->size().height())) + bordi);
    // Taller than the screen: room for the vertical scroll bar.
    if (dim.height() > massimo.height())
        dim.rwidth() += browser_->verticalScrollBar()->sizeHint().width();
    // The limit comes after the scroll bar's width is added, so the sum still fits the screen; the
    // minimum below keeps an empty sheet visible.
    dim = dim.boundedTo(massimo);
    resize(dim.expandedTo(QSize(120, 60)));
}

void FinestraProspetto::Mostra(QWidget* proprietario)
{
    // A null owner leaves the present parent. Reparenting resets the window flags and hides the
    // window, so Qt::Tool is passed again and show() has to follow.
    if (proprietario && parentWidget() != proprietario)
        setParent(proprietario, Qt::Tool);
    // The last close may have left the flag set; without this reset a click outside would no
    // longer close the window.
    staChiudendo_ = false;
    show();
    raise();
    activateWindow();
}

void FinestraProspetto::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

bool FinestraProspetto::event(QEvent* evento)
{
    // A click anywhere outside closes the picker without a result.
    if (evento->type() == QEvent::WindowDeactivate && isVisible() && !staChiudendo_) {
        // Set before close(), since hiding the window can deactivate it again and bring control
        // back here.
        staChiudendo_ = true;
        close();
    }
    return QWidget::event(evento);
}

frmMarkup::frmMarkup(QWidget* parent) : FinestraProspetto(parent)
{
    browser_->setObjectName(QStringLiteral("lm31"));
    // Mouse events reach the viewport rather than the browser itself, and without tracking the
    // moves would arrive only with a button held.
    browser_->viewport()->installEventFilter(this);
    browser_->viewport()->setMouseTracking(true);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (const auto valore = ValoreCollegamento(url))
            HyperClick(*valore);
    });
}

// Maps are first collected by name, then tied to the pictures that use them and stored under the
// picture's src, the key ValoreInPunto looks up. Two pictures with the same src therefore share
// one list, that of the later tag.
void frmMarkup::setTestoMarkup(const QString& testo)
{
    // Qt's rich text drops image maps: their areas are read from the text.
    aree_.clear();
    QHash<QString, QList<Area>> mappe;
    static const QRegularExpression mappa(QStringLiteral("<map\\s[^>]*name\\s*=\\s*\"([^\"]*)\"[^>]*>(.*?)</map>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression area(QStringLiteral("<area\\s[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    // Only attributes in double quotes are recognised; their names are lowered on insertion so
    // that COORDS and coords read alike.
    static const QRegularExpression attributo(QStringLiteral("(\\w+)\\s*=\\s*\"([^\"]*)\""));
    const auto attributi = [](const QString& tag) {
        QHash<QString, QString> a;
        for (auto i = attributo.globalMatch(tag); i.hasNext();) {
            const auto m = i.next();
            a.insert(m.captured(1).toLower(), m.captured(2));
        }
        return a;
    };
    for (auto i = mappa.globalMatch(testo); i.hasNext();) {
        const auto m = i.next();
        QList<Area>& elenco = mappe[m.captured(1)];
        for (auto j = area.globalMatch(m.captured(2)); j.hasNext();) {
            const auto a = attributi(j.next().captured(0));
            const QStringList c = a.value(QStringLiteral("coords")).split(u',');
            const auto valore = ValoreCollegamento(QUrl(a.value(QStringLiteral("href"))));
            // An area without a shape counts as a rectangle; other shapes, a wrong number of
            // coordinates or a link that is not a value are skipped.
            if (a.value(QStringLiteral("shape"), QStringLiteral("rect")).compare(u"rect", Qt::CaseInsensitive) != 0
                || c.size() != 4 || !valore)
                continue;
            // QRect includes both corner points, hence the 1 taken off: "10,20,50,40" covers x 10
            // to 49 and y 20 to 39, 40 by 20 pixels.
            const QRect r(QPoint(c[0].trimmed().toInt(), c[1].trimmed().toInt()),
                          QPoint(c[2].trimmed().toInt() - 1, c[3].trimmed().toInt() - 1));
            elenco.append({r, *valore});
        }
    }
    static const QRegularExpression immagine(QStringLiteral("<img\\s[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    for (auto i = immagine.globalMatch(testo); i.hasNext();) {
        const auto a = attributi(i.next().captured(0));
        const QString uso = a.value(QStringLiteral("usemap"));
        if (uso.startsWith(u'#') && mappe.contains(uso.mid(1)))
            aree_.insert(a.value(QStringLiteral("src")), mappe.value(uso.mid(1)));
    }
    browser_->setHtml(testo);
    AdattaAlContenuto();
}

// Takes a point in viewport coordinates and returns the value of the first area that contains it,
// or nothing.
std::optional<QString> frmMarkup::ValoreInPunto(const QPoint& punto) const
{
    if (aree_.isEmpty())
        return std::nullopt;
    QTextDocument* d = browser_->document();
    QAbstractTextDocumentLayout* layout = d->documentLayout();
    // The scroll offset is added: a click at y 50 with the bar at 200 is at 250 in the document.
    const QPoint nelDocumento = punto + QPoint(browser_->horizontalScrollBar()->value(),
                                               browser_->verticalScrollBar()->value());
    // Every picture with a map: its place in the laid-out document.
    for (QTextBlock b = d->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || !f.charFormat().isImageFormat())
                continue;
            const QTextImageFormat formato = f.charFormat().toImageFormat();
            const auto trovate = aree_.constFind(formato.name());
            if (trovate == aree_.constEnd() || !b.layout())
                continue;
            // The line is looked up by a position relative to the block, while the fragment's
            // position counts from the start of the document.
            const QTextLine riga = b.layout()->lineForTextPosition(f.position() - b.position());
            if (!riga.isValid())
                continue;
            const QRectF blocco = layout->blockBoundingRect(b);
            const qreal altezza = formato.height() > 0 ? formato.height() : 0.0;
            const qreal x = blocco.left() + riga.cursorToX(f.position() - b.position());
            // A picture stands on the line's baseline, or is centred on it.
            qreal alto = formato.verticalAlignment() == QTextCharFormat::AlignMiddle
                ? riga.ascent() - altezza / 2.0
                : riga.ascent() - altezza;
            if (formato.verticalAlignment() == QTextCharFormat::AlignTop)
                alto = 0.0;
            // Within its line whatever the alignment.
            alto = std::clamp<qreal>(alto, 0.0, std::max<qreal>(0.0, riga.height() - altezza));
            // With a line ascent of 100, a picture 80 high on the baseline starts 20 below the
            // line's top; in a block at 300 whose line is at 0, y is 320.
            const qreal y = blocco.top() + riga.y() + alto;
            const QPointF relativo = QPointF(nelDocumento) - QPointF(x, y);
            for (const Area& a : trovate.value())
                if (a.rettangolo.contains(relativo.toPoint()))
                    return a.valore;
        }
    }
    return std::nullopt;
}

bool frmMarkup::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == browser_->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        if (mouse->button() == Qt::LeftButton)
            if (const auto valore = ValoreInPunto(mouse->position().toPoint())) {
                HyperClick(*valore);
                // The release stops here, so the browser cannot also treat it as a click on a link
                // after the window has closed.
                return true;
            }
    }
    if (oggetto == browser_->viewport() && evento->type() == QEvent::MouseMove && !aree_.isEmpty()) {
        // The hand over an area, as over a link (the browser sets its own there).
        const QPoint punto = static_cast<QMouseEvent*>(evento)->position().toPoint();
        // Moves are not consumed: the browser still handles them, and the cursor is reset only
        // where no link lies under the pointer.
        if (ValoreInPunto(punto))
            browser_->viewport()->setCursor(Qt::PointingHandCursor);
        else if (browser_->anchorAt(punto).isEmpty())
            browser_->viewport()->unsetCursor();
    }
    return FinestraProspetto::eventFilter(oggetto, evento);
}

// This is the HTML that Qt writes back from the document, not the string given to setTestoMarkup.
QString frmMarkup::TestoMarkup() const
{
    return browser_->toHtml();
}

void frmMarkup::setCaptionForm(const QString& caption)
{
    setWindowTitle(caption);
}

// Links and picture areas both end here. The signal goes last, so its receivers find risultato
// already set and the window closed.
void frmMarkup::HyperClick(const QString& valore)
{
    risultato = valore;
    staChiudendo_ = true;
    close();
    emit RitornaRisultato(NomeRis.data(), risultato);
}

frmProspettoHTML::frmProspettoHTML(QWidget* parent) : FinestraProspetto(parent)
{
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (const auto n = NumeroCollegamento(url))
            ClickAction(*n);
    });
}

// The old sheet and title are cleared first, so a file that is missing or cannot be opened leaves
// a blank window rather than the previous sheet.
void frmProspettoHTML::Carica()
{
    browser_->clear();
    setWindowTitle(QString());
    if (!filename.isEmpty() && mGlobalFunctions::EsisteFile(filename)) {
        QFile f(filename);
        if (f.open(QIODevice::ReadOnly)) {
            // The search path has to be set before the text, so that relative picture names are
            // found beside the sheet.
            browser_->setSearchPaths({QFileInfo(filename).absolutePath()});
            browser_->setHtml(QString::fromUtf8(f.readAll()));
            setWindowTitle(browser_->documentTitle());
        }
    }
    AdattaAlContenuto();
}

void frmProspettoHTML::ClickAction(int valore)
{
    staChiudendo_ = true;
    close();
    emit OnClick(valore);
}

namespace mGlobalFunctions {

namespace {
// On failure the user gets a message and the window keeps its earlier text and caption.
bool PreparaProspetto(ContestoApplicazione& contesto, frmMarkup& prospetto, const QString& nome,
                      const QString& caption)
{
    const QString percorso = contesto.CartellaProspetti + u'/' + nome;
    QFile f(percorso);
    if (!EsisteFile(percorso) || !f.open(QIODevice::ReadOnly)) {
        contesto.Messaggi().Messaggio(QStringLiteral("Impossibile visualizzare prospetto mancante!"),
                                      TipoMessaggio::Informazione);
        return false;
    }
    QString testo = QString::fromUtf8(f.readAll());
    // An absolute URL: a relative folder would read as the URL's host.
    testo.replace(QStringLiteral("file://"),
                  QUrl::fromLocalFile(QDir(contesto.CartellaProspetti).absolutePath() + u'/').toString());
    prospetto.setTestoMarkup(testo);
    prospetto.setCaptionForm(caption);
    return true;
}
} // namespace

// True means that the sheet was shown, not that a value was picked; the choice arrives later
// through RitornaRisultato.
bool MostraProspetto(ContestoApplicazione& contesto, frmMarkup& prospetto, const QString& nome,
                     const QString& caption)
{
    if (!PreparaProspetto(contesto, prospetto, nome, caption))
        return false;
    prospetto.Mostra();
    return true;
}

// Unlike MostraProspetto it gives no message for a missing file: the window opens blank. The owner
// becomes the top-level window of the given widget.
void MostraProspettoHTML(ContestoApplicazione& contesto, frmProspettoHTML& prospetto, const QString& nome,
                         QWidget* proprietario)
{
    prospetto.filename = contesto.CartellaProspetti + u'/' + nome;
    prospetto.Carica();
    prospetto.Mostra(proprietario ? proprietario->window() : nullptr);
}

} // namespace mGlobalFunctions
