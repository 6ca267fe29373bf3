/*
 * Draws centimetre rulers along a rich-text editor and lays two of them out around it in a frame
 * widget. Signals and filtered events from the editor only ask for a repaint. paintEvent then
 * works out each position afresh from the editor's scroll offsets, zoom and page settings, so no
 * geometry is cached. InizioTesto is the base of that work: the page edge and the two ends are
 * reached from it by adding or subtracting twips multiplied by scala(). A ruler may have no
 * editor, or outlive it, and then paints just its background.
 */
#include "reports/ui/richdoc/righello_testo.h"

#include "reports/ui/richdoc/documento_testo_ricco.h"
#include "reports/ui/richdoc/editor_testo_ricco.h"

#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

namespace brx::report {

namespace {

// A twip is 1/1440 inch, so a centimetre is 1440 / 2.54 = 566.9 twips, rounded here.
constexpr double TwipsPerCentimetro = 567.0;

const QColor ColoreMargine(200, 200, 200);
const QColor ColoreTesto(255, 255, 255);
const QColor ColoreFondo(170, 170, 170);
const QColor ColoreSegni(60, 60, 60);

} // namespace

RighelloTesto::RighelloTesto(Qt::Orientation orientamento, EditorTestoRicco* editor, QWidget* genitore)
    : QWidget(genitore), orientamento_(orientamento), editor_(editor)
{
    setObjectName(orientamento == Qt::Horizontal ? QStringLiteral("RighelloOrizzontale")
                                                 : QStringLiteral("RighelloVerticale"));
    if (orientamento == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    QFont f = font();
    f.setPixelSize(9);
    setFont(f);
    collega();
}

// Runs once, from the constructor, so the scroll bars, viewport and sheet widget are those the
// editor has at that moment. Moves and resizes are caught with an event filter, which needs no
// change in the watched widgets.
void RighelloTesto::collega()
{
    if (!editor_)
        return;
    // Whatever moves the text under the ruler: scrolling, a new size or
    // place of the sheet, the document's zoom and page.
    const auto ridisegna = [this] { update(); };
    connect(&editor_->Documento(), &DocumentoTestoRicco::VistaCambiata, this, ridisegna);
    QScrollArea* area = editor_->AreaScorrimento();
    QTextEdit* corpo = editor_->Vista(Parte::Principale);
    for (QScrollBar* b : {area->horizontalScrollBar(), area->verticalScrollBar(), corpo->horizontalScrollBar(),
                          corpo->verticalScrollBar()})
        connect(b, &QScrollBar::valueChanged, this, ridisegna);
    for (QObject* o : {static_cast<QObject*>(editor_.data()), static_cast<QObject*>(corpo),
                       static_cast<QObject*>(corpo->viewport()), static_cast<QObject*>(area->widget())})
        o->installEventFilter(this);
}

bool RighelloTesto::eventFilter(QObject* oggetto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::LayoutRequest:
        update();
        break;
    default:
        break;
    }
    // The base class returns false, so the watched widgets still receive their events.
    return QWidget::eventFilter(oggetto, evento);
}

double RighelloTesto::scala() const
{
    // Without an editor the scale is that of 96 pixels per inch: 1440 / 96 = 15 twips to a pixel.
    if (!editor_)
        return 1.0 / 15.0;
    return TwipsInPixel(1.0) * editor_->Documento().ZoomFactor() / 100.0;
}

double RighelloTesto::PixelPerCentimetro() const
{
    return TwipsPerCentimetro * scala();
}

double RighelloTesto::InizioTesto() const
{
    if (!editor_)
        return 0;
    QTextEdit* corpo = editor_->Vista(Parte::Principale);
    // Going through global coordinates works wherever ruler and editor sit in the widget tree. It
    // also takes in the outer scroll area, which moves the viewport itself; the text view's own
    // scrolling does not, so it is subtracted below. The result turns negative once the text start
    // has scrolled past the ruler's beginning.
    const QPoint origine = mapFromGlobal(corpo->viewport()->mapToGlobal(QPoint(0, 0)));
    const double margine = corpo->document()->documentMargin();
    if (orientamento_ == Qt::Horizontal)
        return origine.x() - corpo->horizontalScrollBar()->value() + margine;
    return origine.y() - corpo->verticalScrollBar()->value() + margine;
}

double RighelloTesto::InizioPagina() const
{
    if (!editor_)
        return 0;
    const auto& p = editor_->Documento().ImpostazioniPagina();
    return InizioTesto() - (orientamento_ == Qt::Horizontal ? p.sinistro : p.sopra) * scala();
}

double RighelloTesto::FineTesto() const
{
    if (!editor_)
        return 0;
    const auto& p = editor_->Documento().ImpostazioniPagina();
    // At 15 twips to a pixel, a page 11906 wide with margins of 1134 leaves 9638 twips, which ends
    // the text about 642.5 pixels after its start.
    if (orientamento_ == Qt::Horizontal)
        return InizioTesto() + (p.larghezza - p.sinistro - p.destro) * scala();
    return InizioTesto() + (p.altezza - p.sopra - p.sotto) * scala();
}

double RighelloTesto::FinePagina() const
{
    if (!editor_)
        return 0;
    const auto& p = editor_->Documento().ImpostazioniPagina();
    return InizioPagina() + (orientamento_ == Qt::Horizontal ? p.larghezza : p.altezza) * scala();
}

QSize RighelloTesto::sizeHint() const
{
    return orientamento_ == Qt::Horizontal ? QSize(200, Spessore) : QSize(Spessore, 200);
}

void RighelloTesto::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool oriz = orientamento_ == Qt::Horizontal;
    const int lunghezza = oriz ? width() : height();
    p.fillRect(rect(), ColoreFondo);
    if (!editor_)
        return;
    // A band along the ruler from a to b (ruler pixels).
    const auto banda = [&](double a, double b, const QColor& colore) {
        // Clipped to the ruler, since a scrolled or zoomed page can reach far beyond both ends.
        a = std::max(a, 0.0);
        b = std::min(b, double(lunghezza));
        if (b <= a)
            return;
        const QRectF r = oriz ? QRectF(a, 3, b - a, Spessore - 6) : QRectF(3, a, Spessore - 6, b - a);
        p.fillRect(r, colore);
    };
    const double pagina = InizioPagina();
    const double testo = InizioTesto();
    const double fine = FineTesto();
    const double finePagina = FinePagina();
    banda(pagina, finePagina, ColoreMargine);
    // Painted over the grey page band, so the order matters. The vertical ruler stays white to its
    // end and does not use the text end.
    banda(testo, oriz ? fine : double(lunghezza), ColoreTesto);

    // Marks every quarter of a centimetre from the text start both ways;
    // whole centimetres carry their number.
    const double passo = PixelPerCentimetro() / 4.0;
    // Marks closer than this would run together. Leaving here also skips the edge lines below and
    // keeps the divisions by passo away from zero.
    if (passo < 1.5)
        return;
    p.setPen(ColoreSegni);
    const double da = oriz ? pagina : std::min(pagina, 0.0);
    const double a = oriz ? finePagina : double(lunghezza);
    // Index of the first visible mark, counted in quarters from the text start and negative in the
    // margin. With the page at 10, the text at 84 and a step of 9.45, -74 / 9.45 = -7.83 gives -7,
    // drawn at 17.85.
    const int primo = int(std::ceil((std::max(da, 0.0) - testo) / passo));
    const int ultimo = int(std::floor((std::min(a, double(lunghezza)) - testo) / passo));
    for (int i = primo; i <= ultimo; ++i) {
        const double pos = testo + i * passo;
        // In C++ % keeps the sign, so it is brought back to 0..3: for i = -7, -3 becomes 1, a
        // quarter mark.
        const int resto = ((i % 4) + 4) % 4;
        if (resto == 0) {
            if (i == 0)
                continue;
            // Numbers grow in both directions from the text start: i = -8 and i = 8 both show 2.
            const QString numero = QString::number(std::abs(i / 4));
            const QRectF riquadro = oriz ? QRectF(pos - 10, 0, 20, Spessore) : QRectF(0, pos - 8, Spessore, 16);
            p.drawText(riquadro, Qt::AlignCenter, numero);
        } else {
            const double l = resto == 2 ? 6 : 3;
            const double centro = Spessore / 2.0;
            if (oriz)
                p.drawLine(QPointF(pos, centro - l / 2), QPointF(pos, centro + l / 2));
            else
                p.drawLine(QPointF(centro - l / 2, pos), QPointF(centro + l / 2, pos));
        }
    }
    // The margin edges, where the text starts and ends.
    p.setPen(QPen(ColoreSegni, 1));
    for (double bordo : oriz ? std::initializer_list<double>{testo, fine} : std::initializer_list<double>{testo})
        if (bordo >= 0 && bordo <= lunghezza) {
            if (oriz)
                p.drawLine(QPointF(bordo, 3), QPointF(bordo, Spessore - 3));
            else
                p.drawLine(QPointF(3, bordo), QPointF(Spessore - 3, bordo));
        }
    p.setPen(QColor(120, 120, 120));
    if (oriz)
        p.drawLine(0, height() - 1, width(), height() - 1);
    else
        p.drawLine(width() - 1, 0, width() - 1, height());
}

// The editor must not be null here, although a ruler alone accepts that. It becomes a child of the
// frame and is destroyed with it.
CorniceRighelli::CorniceRighelli(EditorTestoRicco* editor, QWidget* genitore)
    : QWidget(genitore), editor_(editor)
{
    auto* griglia = new QGridLayout(this);
    griglia->setContentsMargins(0, 0, 0, 0);
    griglia->setSpacing(0);
    angolo_ = new QWidget(this);
    angolo_->setFixedSize(RighelloTesto::Spessore, RighelloTesto::Spessore);
    // A plain child widget does not paint its palette background unless this is set.
    angolo_->setAutoFillBackground(true);
    QPalette pal = angolo_->palette();
    pal.setColor(QPalette::Window, ColoreFondo);
    angolo_->setPalette(pal);
    orizzontale_ = new RighelloTesto(Qt::Horizontal, editor, this);
    verticale_ = new RighelloTesto(Qt::Vertical, editor, this);
    griglia->addWidget(angolo_, 0, 0);
    griglia->addWidget(orizzontale_, 0, 1);
    griglia->addWidget(verticale_, 1, 0);
    editor->setParent(this);
    griglia->addWidget(editor, 1, 1);
    griglia->setRowStretch(1, 1);
    griglia->setColumnStretch(1, 1);
}

void CorniceRighelli::MostraRighelli(bool si)
{
    orizzontale_->setVisible(si);
    verticale_->setVisible(si);
    // The corner has a fixed size, so leaving it visible would keep the first row and column open.
    angolo_->setVisible(si);
}

} // namespace brx::report
