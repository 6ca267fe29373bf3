/*
 * Paints a small icon button by hand and keeps its own hover and press state. Entering or moving
 * the mouse calls EntraInHover, which lights the control and starts a 50 ms timer; on each tick
 * ControllaUscita compares the mouse's screen position with the control and ends the hover once it
 * has left. stato_ picks the border and background in paintEvent, so every change of it is
 * followed by update(). A change of the enabled state resets hover, press and timer together.
 */
#include "input/ui/button_calc.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The gradient spans the 16 rows of the picture; paintEvent stretches it to the control, so the
// picture's size does not limit the button's.
QImage Sfumatura(QColor alto, QColor basso)
{
    QImage immagine(16, 16, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&immagine);
    QLinearGradient g(0, 0, 0, 16);
    g.setColorAt(0, alto);
    g.setColorAt(1, basso);
    p.fillRect(immagine.rect(), g);
    return immagine;
}

// A pocket calculator: dark body, green display, three rows of keys.
QImage Calcolatrice()
{
    QImage immagine(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the body covers only x 2 to 13, so the columns beside
    // it must be cleared.
    immagine.fill(Qt::transparent);
    QPainter p(&immagine);
    p.fillRect(QRect(2, 0, 12, 16), QColor(64, 72, 84));
    p.fillRect(QRect(3, 1, 10, 14), QColor(92, 102, 116));
    p.fillRect(QRect(4, 2, 8, 3), QColor(186, 220, 170));
    p.fillRect(QRect(9, 3, 2, 1), QColor(40, 60, 40));
    for (int riga = 0; riga < 3; ++riga)
        for (int colonna = 0; colonna < 3; ++colonna) {
            // The last key gets its own colour: with column 2 and row 2 it starts at x 4 + 6 = 10,
            // y 6 + 6 = 12.
            const QColor tasto = colonna == 2 && riga == 2 ? QColor(230, 140, 60) : QColor(236, 236, 236);
            p.fillRect(QRect(4 + colonna * 3, 6 + riga * 3, 2, 2), tasto);
        }
    return immagine;
}

} // namespace

ButtonCalc::ButtonCalc(QWidget* parent) : QWidget(parent), immagini_(ImmaginiPredefinite())
{
    // Without tracking, moves arrive only while a button is held. With it, a control enabled under
    // a resting mouse lights up at the next move, although no new enter event comes.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    timerUscita_.setInterval(50);
    connect(&timerUscita_, &QTimer::timeout, this, &ButtonCalc::ControllaUscita);
}

ButtonCalc::~ButtonCalc()
{
    timerUscita_.stop();
}

QColor ButtonCalc::ColoreBordo(Stato stato)
{
    switch (stato) {
    case Sopra:
        return QColor(60, 127, 177);
    case Disabilitato:
        return QColor(177, 177, 177);
    case Normale:
        break;
    }
    return QColor(112, 112, 112);
}

ButtonCalc::Immagini ButtonCalc::ImmaginiPredefinite()
{
    // Drawn at the first call and kept; later instances share the same pictures.
    static const Immagini predefinite{Sfumatura(QColor(252, 252, 252), QColor(222, 222, 222)),
                                      Sfumatura(QColor(234, 244, 252), QColor(190, 222, 246)),
                                      Sfumatura(QColor(240, 240, 240), QColor(240, 240, 240)),
                                      Calcolatrice()};
    return predefinite;
}

void ButtonCalc::ImpostaImmagini(const Immagini& immagini)
{
    immagini_ = immagini;
    update();
}

QSize ButtonCalc::sizeHint() const
{
    // The size the input pages give every instance (315 twips).
    return {21, 21};
}

QPoint ButtonCalc::PosizioneMouse() const
{
    return QCursor::pos();
}

void ButtonCalc::paintEvent(QPaintEvent*)
{
    const int W = width();
    const int H = height();
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));

    p.setPen(QPen(ColoreBordo(stato_), 1));
    const QPoint angoli[] = {{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}, {0, 0}};
    p.drawPolyline(angoli, 5);

    const QImage& sfondo = stato_ == Sopra           ? immagini_.sopra
                           : stato_ == Disabilitato ? immagini_.disabilitato
                                                    : immagini_.normale;
    // At 21 x 21 the background fills 17 x 17 pixels from (2, 2), leaving a one-pixel gap inside
    // the border.
    if (W > 4 && H > 4 && !sfondo.isNull())
        p.drawImage(QRect(2, 2, W - 4, H - 4), sfondo);

    // Centred, halves to the even pixel, never left of or above the edge.
    const QImage& icona = immagini_.calcolatrice;
    // For a width of 21 and a 16-pixel icon, 5 / 2.0 = 2.5 rounds to 2.
    const int x = std::max(0, int(std::nearbyint((W - icona.width()) / 2.0)));
    const int y = std::max(0, int(std::nearbyint((H - icona.height()) / 2.0)));
    p.drawImage(QPoint(x, y), icona);
}

void ButtonCalc::changeEvent(QEvent* evento)
{
    if (evento->type() == QEvent::EnabledChange) {
        timerUscita_.stop();
        hover_ = false;
        // A press begun before the change can no longer end in a Click.
        premuto_ = false;
        stato_ = isEnabled() ? Normale : Disabilitato;
        update();
    }
    QWidget::changeEvent(evento);
}

void ButtonCalc::EntraInHover()
{
    // Returning while already in hover also keeps each mouse move from restarting the timer, which
    // would put off the exit check.
    if (hover_ || !isEnabled())
        return;
    timerUscita_.start();
    hover_ = true;
    stato_ = Sopra;
    update();
}

void ButtonCalc::ControllaUscita()
{
    if (!hover_)
        return;
    // The rectangle on the screen, its last row and column included.
    const QRect r(mapToGlobal(QPoint(0, 0)), size());
    const QPoint mouse = PosizioneMouse();
    if (mouse.x() >= r.left() && mouse.x() <= r.left() + r.width() && mouse.y() >= r.top() &&
        mouse.y() <= r.top() + r.height())
        return;
    timerUscita_.stop();
    hover_ = false;
    stato_ = Normale;
    update();
}

void ButtonCalc::enterEvent(QEnterEvent* evento)
{
    QWidget::enterEvent(evento);
    EntraInHover();
}

void ButtonCalc::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() == Qt::LeftButton)
        premuto_ = true;
    evento->accept();
}

void ButtonCalc::mouseMoveEvent(QMouseEvent* evento)
{
    EntraInHover();
    evento->accept();
}

void ButtonCalc::mouseReleaseEvent(QMouseEvent* evento)
{
    // Qt sends the release to the widget that was pressed even when the mouse has left it, hence
    // the position test below.
    const QPoint pos = evento->position().toPoint();
    evento->accept();
    if (evento->button() != Qt::LeftButton)
        return;
    // A click is a press and a release on the control.
    const bool click = premuto_ && rect().contains(pos);
    premuto_ = false;
    if (click && isEnabled())
        emit Click();
}
