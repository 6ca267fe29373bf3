#include "input/ui/rotella_campi.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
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
        if (evento->type() == QEvent::Polish) {
            SenzaFuocoDaRotella(widget);
            return false;
        }
        if (evento->type() != QEvent::Wheel || !mRotella::PassaOltre(widget))
            return false;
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
    // The focus in the box or in its line edit: the user is working in it.
    const QWidget* fuoco = QApplication::focusWidget();
    return !(fuoco && (fuoco == casella || casella->isAncestorOf(fuoco)));
}

void SoloAlFuoco()
{
    static QPointer<QObject> filtro;
    if (filtro || !qApp)
        return;
    filtro = new FiltroRotella(qApp);
    qApp->installEventFilter(filtro);
    // The boxes made before.
    for (QWidget* w : QApplication::allWidgets())
        SenzaFuocoDaRotella(w);
}

} // namespace mRotella
