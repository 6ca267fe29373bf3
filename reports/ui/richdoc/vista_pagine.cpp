/*
 * Shows pages one below another in a scroll area, drawn from a shared page layout or from a list
 * of ready pictures; setting one source drops the other. Positions come from one chain: page size,
 * margin, scale and page step, less the scroll bar's value. The layout grows when painting or a
 * jump needs more pages, when a timer runs short slices, and when the total or the End key asks
 * for all of it. The bar's range follows the pages known so far, so it is renewed before scrolling
 * to a new place. A counter marks a running layout and keeps the timer out of it.
 */
#include "reports/ui/richdoc/vista_pagine.h"

#include "reports/ui/richdoc/attesa_documento.h"
#include "reports/ui/richdoc/formati_esterni.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace brx::report {

namespace {

// How long a slice of the layout lasts: the window answers between slices.
constexpr int kFettaMs = 30;

} // namespace

VistaPagine::VistaPagine(QWidget* genitore) : QAbstractScrollArea(genitore)
{
    setObjectName(QStringLiteral("VistaPagine"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::OpenHandCursor);
    // With interval 0 the timer fires whenever the event loop has handled what was pending, so
    // input and painting come between two slices.
    continua_.setInterval(0);
    connect(&continua_, &QTimer::timeout, this, &VistaPagine::avanza);
}

VistaPagine::~VistaPagine() = default;

void VistaPagine::Mostra(std::shared_ptr<const Impaginatore> pagine)
{
    const int posizione = verticalScrollBar()->value();
    pagine_ = std::move(pagine);
    immagini_.clear();
    misura_ = pagine_ ? pagine_->MisuraPagina() : QSizeF();
    restringimenti_ = pagine_ ? pagine_->Restringimenti() : 0;
    // The place shown stays where it was, laid out as far as it needs.
    verticalScrollBar()->setValue(posizione);
    // The order matters: the pages in sight are laid out first, since their number sets the bar's
    // range, and only then can the position be set against that range. A position past the new end
    // is clamped by the bar.
    impaginaVisibili();
    aggiornaBarre();
    verticalScrollBar()->setValue(posizione);
    viewport()->update();
    // Started even if the view is hidden: avanza then stops it at the first tick and showEvent
    // starts it again.
    if (pagine_ && !pagine_->Completo())
        continua_.start();
    else
        continua_.stop();
    emit PagineCambiate();
}

void VistaPagine::MostraImmagini(const QList<QImage>& immagini, const QSizeF& misura)
{
    continua_.stop();
    // With no layout held, numero, Completo and paintEvent turn to the pictures.
    pagine_.reset();
    immagini_ = immagini;
    misura_ = misura;
    aggiornaBarre();
    viewport()->update();
    emit PagineCambiate();
}

// The count behind the bar's range and the painting. With a layout it is only what is known so far
// and may grow between two calls.
int VistaPagine::numero() const
{
    if (pagine_)
        return pagine_->PagineNote();
    return int(immagini_.size());
}

int VistaPagine::PagineNote() const { return numero(); }

bool VistaPagine::Completo() const { return !pagine_ || pagine_->Completo(); }

int VistaPagine::NumeroPagine()
{
    if (!pagine_)
        return int(immagini_.size());
    if (!pagine_->Completo()) {
        finisci();
    }
    return pagine_->PagineNote();
}

// Lays out all the pages in one call. While it runs occupata_ is above zero, so a timer tick let
// through by the progress window leaves avanza at once instead of starting a second layout inside
// the first.
void VistaPagine::finisci()
{
    // A long text shows the progress window; the pages are kept alive here
    // whatever the events let through meanwhile ask for.
    const std::shared_ptr<const Impaginatore> pagine = pagine_;
    {
        AttesaDocumento attesa(this);
        ++occupata_;
        // The window's bar follows the layout.
        pagine->Impagina([](int fatti, int totali) {
            AttesaDocumento::Progresso(fatti, totali);
            return true;
        });
        pagine->NumeroPagine();
        --occupata_;
    }
    // Pages replaced during the layout are left to their own timer. Otherwise one more avanza, now
    // that the counter is back down, brings bar, timer and signals up to date if the view is
    // visible.
    if (pagine == pagine_)
        avanza();
}

void VistaPagine::ImpostaAdattaLarghezza(bool si)
{
    // The scale depends on this flag, so the bar's range and steps have to be worked out again
    // with it.
    adattaLarghezza_ = si;
    aggiornaBarre();
    viewport()->update();
}

double VistaPagine::margine() const
{
    // A twenty-fifth of the page's longer side, as printing previews have it.
    return std::max(misura_.width(), misura_.height()) / 25;
}

// Screen pixels for one device pixel. For a page of 2100 x 2970 the margin is 118.8, so the sheet
// is 2337.6 x 3207.6; in a view of 800 x 600 the whole page gives min(796 / 2337.6, 596 / 3207.6),
// about 0.186, and the fit to the width 800 / 2337.6, about 0.342.
double VistaPagine::scala() const
{
    const double larga = misura_.width() + 2 * margine();
    const double alta = misura_.height() + 2 * margine();
    // An unset QSizeF is -1 by -1, which makes both sums negative; 1.0 avoids dividing by them.
    if (larga <= 0.0 || alta <= 0.0)
        return 1.0;
    const QSize v = viewport()->size();
    if (adattaLarghezza_)
        return std::max(1, v.width()) / larga;
    // A little inside the view, as a page fitted in it always was.
    return std::max(1e-3, std::min((v.width() - 4) / larga, (v.height() - 4) / alta));
}

// Centres the sheet with its margins, then adds the left margin to reach the paper. With the 800 x
// 600 view above, the sheet is about 434 wide: 183 to centre it plus 22 of margin gives 205. A
// sheet wider than the view starts at 0.
double VistaPagine::sinistra() const
{
    const double s = scala();
    return std::max(0.0, (viewport()->width() - (misura_.width() + 2 * margine()) * s) / 2) + margine() * s;
}

// Half of the height left over, and 0 once the pages fill the view: one page with a step of 596 in
// a view of 600 stands 2 pixels down.
double VistaPagine::sopra() const
{
    const double tutte = numero() * passoPagina();
    return std::max(0.0, (viewport()->height() - tutte) / 2);
}

// Can be zero or negative when the page size is unset, which is why callers that divide by it
// first raise it to 1e-6.
double VistaPagine::passoPagina() const { return (misura_.height() + 2 * margine()) * scala(); }

QRectF VistaPagine::carta(int pagina) const
{
    const double s = scala();
    return QRectF(sinistra(), sopra() + (pagina - 1) * passoPagina() + margine() * s - verticalScrollBar()->value(),
                  misura_.width() * s, misura_.height() * s);
}

QRect VistaPagine::RiquadroPagina(int pagina) const
{
    // Rounded outwards to whole pixels, so the rectangle covers the paper entirely.
    return carta(pagina).toAlignedRect();
}

// Takes the pages touched by the top and bottom edges of the view and keeps the one with the
// greatest visible height. With a step of 596, a view of 600 and the bar at 400, pages 1 and 2 are
// compared: about 174 pixels against 382, so the answer is 2. On a tie the earlier page stays,
// because the comparison is strict.
int VistaPagine::PaginaCorrente() const
{
    const int n = numero();
    if (n <= 0)
        return 0;
    const double passo = std::max(1e-6, passoPagina());
    const int y = verticalScrollBar()->value();
    const int primo = std::clamp(int(y / passo) + 1, 1, n);
    const int ultimo = std::clamp(int((y + viewport()->height()) / passo) + 1, 1, n);
    int migliore = primo, area = -1;
    for (int i = primo; i <= ultimo; ++i) {
        const QRect visibile = RiquadroPagina(i) & viewport()->rect();
        const int a = visibile.isEmpty() ? 0 : visibile.height();
        if (a > area) {
            area = a;
            migliore = i;
        }
    }
    return migliore;
}

// The layout must reach the page and the bar's range must include it before the scroll, or the bar
// would stop short. A number outside the known pages goes to the first or the last one.
void VistaPagine::VaiAPagina(int pagina)
{
    if (pagine_)
        pagine_->ImpaginaFinoA(pagina);
    aggiornaBarre();
    const int n = numero();
    if (n <= 0)
        return;
    pagina = std::clamp(pagina, 1, n);
    verticalScrollBar()->setValue(int(std::lround((pagina - 1) * passoPagina())));
}

void VistaPagine::aggiornaBarre()
{
    // Rounded up so that the last fraction of a pixel can be reached. Three pages with a step of
    // 596 make 1788, and a view of 600 leaves a range of 0 to 1188.
    const int altezza = int(std::ceil(numero() * passoPagina()));
    QScrollBar* barra = verticalScrollBar();
    const int h = viewport()->height();
    barra->setRange(0, std::max(0, altezza - h));
    if (adattaLarghezza_) {
        barra->setPageStep(h);
        barra->setSingleStep(std::max(1, h / 20));
    } else {
        // A whole page in view: a step is a page.
        const int pagina = std::max(1, int(std::lround(passoPagina())));
        barra->setPageStep(pagina);
        barra->setSingleStep(pagina);
    }
}

// Lays out as far as the page under the bottom edge of the view: with a step of 596, the bar at
// 400 and a height of 600, int(1000 / 596) + 1 gives page 2. Nothing is done for pictures or a
// finished layout.
void VistaPagine::impaginaVisibili()
{
    if (!pagine_ || pagine_->Completo())
        return;
    const double passo = std::max(1e-6, passoPagina());
    const int ultima = int((verticalScrollBar()->value() + viewport()->height()) / passo) + 1;
    const int prima = pagine_->PagineNote();
    pagine_->ImpaginaFinoA(ultima);
    if (pagine_->PagineNote() != prima)
        // Not from within the painting that asked for the pages.
        QMetaObject::invokeMethod(this, &VistaPagine::aggiornaBarre, Qt::QueuedConnection);
}

// One tick of the timer: the checks come first, then a slice of at most about kFettaMs is asked
// for, then bar and signals follow what changed. finisci also calls it to close its own layout.
void VistaPagine::avanza()
{
    if (!pagine_) {
        continua_.stop();
        return;
    }
    // Inside a layout that lets events through: it finishes the pages itself.
    if (occupata_ > 0)
        return;
    // Nobody sees the pages: the rest waits until the view shows again.
    if (!isVisible()) {
        continua_.stop();
        return;
    }
    // A document being made or exported goes first, the pages are laid
    // out after it. A dialog the user is reading (the export's file name)
    // leaves them going: the export then finds them ready.
    if (AttesaDocumento::LavoroInCorso()) {
        // Looks again every 50 ms rather than spinning at interval 0 while the other work lasts;
        // the next slice that runs sets 0 again.
        continua_.setInterval(50);
        return;
    }
    continua_.setInterval(0);
    // This copy keeps the layout alive through the slice, even if pagine_ is given another one
    // meanwhile.
    const std::shared_ptr<const Impaginatore> pagine = pagine_;
    const int note = pagine->PagineNote();
    ++occupata_;
    const bool completo = pagine->Avanza(kFettaMs);
    --occupata_;
    // The results belong to pages no longer shown, so they must not touch the bar or the signals
    // of the new ones.
    if (pagine != pagine_)
        return;
    // The count is compared with the last one seen, because a narrowing can change the pages
    // without changing their number.
    const bool ristretto = pagine->Restringimenti() != restringimenti_;
    restringimenti_ = pagine->Restringimenti();
    if (pagine->PagineNote() != note || completo)
        aggiornaBarre();
    // Narrowed, the pages shown were laid out again.
    if (ristretto)
        viewport()->update();
    if (pagine->PagineNote() != note || ristretto)
        emit PagineCambiate();
    if (completo) {
        continua_.stop();
        emit Completata();
    }
}

void VistaPagine::paintEvent(QPaintEvent* evento)
{
    QPainter p(viewport());
    p.fillRect(evento->rect(), Qt::gray);
    const int n = numero();
    if (n <= 0 || misura_.isEmpty())
        return;
    impaginaVisibili();
    const double passo = std::max(1e-6, passoPagina());
    const int y = verticalScrollBar()->value();
    const int primo = std::clamp(int(y / passo) + 1, 1, n);
    const int ultimo = std::clamp(int((y + viewport()->height()) / passo) + 1, 1, n);
    const double s = scala();
    // Kept alive while painted, whatever replaces them meanwhile.
    const std::shared_ptr<const Impaginatore> pagine = pagine_;
    for (int i = primo; i <= ultimo; ++i) {
        const QRectF carta = this->carta(i);
        // The paper is widened by its shadow, a hundredth of its width, so that a repaint touching
        // only the shadow still draws it.
        if (!carta.adjusted(0, 0, carta.width() / 100, carta.width() / 100).intersects(QRectF(evento->rect())))
            continue;
        // A shadow on the right and at the bottom, as on a sheet of paper.
        const double ombra = carta.width() / 100;
        const QRectF destra(carta.topRight() + QPointF(0, ombra), carta.bottomRight() + QPointF(ombra, 0));
        QLinearGradient gradD(destra.topLeft(), destra.topRight());
        gradD.setColorAt(0.0, QColor(0, 0, 0, 255));
        gradD.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.fillRect(destra, gradD);
        const QRectF sotto(carta.bottomLeft() + QPointF(ombra, 0), carta.bottomRight() + QPointF(0, ombra));
        QLinearGradient gradS(sotto.topLeft(), sotto.bottomLeft());
        gradS.setColorAt(0.0, QColor(0, 0, 0, 255));
        gradS.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.fillRect(sotto, gradS);
        const QRectF angolo(carta.bottomRight(), carta.bottomRight() + QPointF(ombra, ombra));
        QRadialGradient gradA(angolo.topLeft(), ombra, angolo.topLeft());
        gradA.setColorAt(0.0, QColor(0, 0, 0, 255));
        gradA.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.fillRect(angolo, gradA);

        p.fillRect(carta, Qt::white);
        // Clip, scale and hints hold for one page only; restore drops them before the border and
        // the next page.
        p.save();
        p.setClipRect(carta);
        p.setRenderHint(QPainter::TextAntialiasing);
        if (pagine) {
            // The printer's pages, scaled from its pixels to the screen.
            p.translate(carta.topLeft());
            // The scale follows the translation, so the page's corner stays in screen pixels and
            // only the content shrinks.
            p.scale(s, s);
            pagine->DisegnaPagina(p, i);
        } else if (i <= immagini_.size()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(carta, immagini_.at(i - 1));
        }
        p.restore();
        p.setPen(QColor(96, 96, 96));
        p.setBrush(Qt::NoBrush);
        p.drawRect(carta);
    }
}

void VistaPagine::showEvent(QShowEvent* evento)
{
    QAbstractScrollArea::showEvent(evento);
    // Takes up the slices that avanza stopped while the view was hidden.
    if (pagine_ && !pagine_->Completo())
        continua_.start();
}

void VistaPagine::resizeEvent(QResizeEvent* evento)
{
    // Fitted to the width: the place shown keeps its share of the sheet.
    const double prima = std::max(1.0, double(verticalScrollBar()->maximum() + viewport()->height()));
    // Taken before aggiornaBarre changes the range. If only the width grows, with a height of 600
    // and a maximum going from 1188 to 2976, a bar at 894 is half of 1788 and moves to half of
    // 3576, that is 1788.
    const double quota = verticalScrollBar()->value() / prima;
    QAbstractScrollArea::resizeEvent(evento);
    aggiornaBarre();
    verticalScrollBar()->setValue(int(std::lround(quota * (verticalScrollBar()->maximum() + viewport()->height()))));
}

void VistaPagine::scrollContentsBy(int, int)
{
    // Pages are painted from the bar's value, so a scroll needs only a repaint; no child widgets
    // are moved.
    viewport()->update();
}

void VistaPagine::keyPressEvent(QKeyEvent* evento)
{
    QScrollBar* barra = verticalScrollBar();
    switch (evento->key()) {
    case Qt::Key_Home:
        barra->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
    case Qt::Key_End:
        // The real last page: the layout is finished first.
        if (pagine_ && !pagine_->Completo())
            finisci();
        // The maximum must count the pages just laid out, or the jump would end at the old last
        // page.
        aggiornaBarre();
        barra->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(evento);
}

void VistaPagine::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton) {
        trascinando_ = true;
        trascina_ = evento->position().toPoint();
        viewport()->setCursor(Qt::ClosedHandCursor);
        return;
    }
    QAbstractScrollArea::mousePressEvent(evento);
}

void VistaPagine::mouseMoveEvent(QMouseEvent* evento)
{
    if (!trascinando_)
        return QAbstractScrollArea::mouseMoveEvent(evento);
    const QPoint qui = evento->position().toPoint();
    // The paper follows the hand: from y 100 to 110 the bar goes from 300 to 290. The point is
    // renewed at each move, so only the last stretch is added.
    verticalScrollBar()->setValue(verticalScrollBar()->value() - (qui.y() - trascina_.y()));
    trascina_ = qui;
}

void VistaPagine::mouseReleaseEvent(QMouseEvent* evento)
{
    if (trascinando_ && evento->button() == Qt::LeftButton) {
        trascinando_ = false;
        viewport()->setCursor(Qt::OpenHandCursor);
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(evento);
}

} // namespace brx::report
