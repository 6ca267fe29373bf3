#include "input/ui/rotella_campi.h"
#include "input/ui/filtro_applicazione.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

namespace {

// The box the widget belongs to (itself, or the line edit inside a spin box
// or an editable list), within its window.
QWidget* Casella(const QWidget* widget)
{
    for (auto* w = const_cast<QWidget*>(widget); w; w = w->parentWidget()) {
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Lists and spin boxes take the focus from the wheel by default, and then the
// wheel itself: a box the pointer passes over while the page scrolls would
// grab the focus before any filter sees the wheel. They take it from a click
// or Tab only.
void SenzaFuocoDaRotella(QWidget* widget)
{
    const int politica = widget->focusPolicy();
    if ((politica & Qt::WheelFocus) == Qt::WheelFocus && Casella(widget))
        widget->setFocusPolicy(Qt::StrongFocus);
}

// The number box the user clicked into, while the pointer stays on it and
// it keeps the focus.
QPointer<QWidget> cliccata;
// The last wheel event that scrolled something other than that box: the
// notches of one gesture follow each other closer than this.
QElapsedTimer rotellaAltrove;
constexpr qint64 kPausaGestoMs = 500;

bool GestoInCorso()
{
    return rotellaAltrove.isValid() && rotellaAltrove.elapsed() < kPausaGestoMs;
}

class FiltroRotella : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (!oggetto->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(oggetto);
        switch (evento->type()) {
        case QEvent::Polish:
            SenzaFuocoDaRotella(widget);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // A click starts anew: into a number box, it is the user's to turn.
            // A press the box left to what holds it is still in the box.
            QWidget* casella = Casella(widget);
            const QPointF punto = static_cast<QMouseEvent*>(evento)->globalPosition();
            if (qobject_cast<QAbstractSpinBox*>(casella))
                cliccata = casella;
            else if (cliccata && !cliccata->rect().contains(cliccata->mapFromGlobal(punto).toPoint()))
                cliccata = nullptr;
            rotellaAltrove.invalidate();
            return false;
        }
        case QEvent::Leave:
        case QEvent::Hide:
            if (widget == cliccata)
                cliccata = nullptr;
            return false;
        case QEvent::FocusOut:
            if (cliccata && (widget == cliccata || cliccata->isAncestorOf(widget)))
                cliccata = nullptr;
            return false;
        case QEvent::Wheel:
            break;
        default:
            return false;
        }
        if (!Casella(widget)) {
            // The page (or anything else) scrolls: the gesture goes on there.
            rotellaAltrove.start();
            return false;
        }
        if (!mRotella::PassaOltre(widget))
            return false;
        rotellaAltrove.start();
        // Refused here and left unaccepted: the application hands a wheel
        // the widget did not take to the widget that holds it, up to the
        // scrolling page.
        evento->ignore();
        return true;
    }
};

} // namespace

namespace mRotella {

bool PassaOltre(const QWidget* widget)
{
    const QWidget* casella = Casella(widget);
    if (!casella)
        return false;
    // A list with its list closed: the wheel is the page's. Open, the list
    // is a window of its own and takes the wheel itself.
    if (qobject_cast<const QComboBox*>(casella))
        return true;
    // A number box clicked into, the pointer still on it, the focus in it
    // (or in its line edit), and no page scrolling under the pointer.
    const QWidget* fuoco = QApplication::focusWidget();
    const bool colFuoco = fuoco && (fuoco == casella || casella->isAncestorOf(fuoco));
    return !(casella == cliccata && colFuoco && !GestoInCorso());
}

void SoloAlFuoco()
{
    if (!mFiltroApplicazione::InstallaUnaVolta<FiltroRotella>())
        return;
    // The boxes made before.
    for (QWidget* w : QApplication::allWidgets())
        SenzaFuocoDaRotella(w);
}

} // namespace mRotella
