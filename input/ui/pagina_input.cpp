#include "input/ui/pagina_input.h"

#include "input/ui/barra_pulsanti.h"
#include "input/ui/rotella_campi.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The reason of the last focus change: QApplication sends the focus events
// before it announces the change.
class MotivoFuoco : public QObject
{
public:
    using QObject::QObject;
    static Qt::FocusReason Ultimo() { return ultimo_; }
    static void Installa()
    {
        static QPointer<QObject> filtro;
        if (filtro || !qApp)
            return;
        filtro = new MotivoFuoco(qApp);
        qApp->installEventFilter(filtro);
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn)
            ultimo_ = static_cast<QFocusEvent*>(evento)->reason();
        return false;
    }

private:
    static inline Qt::FocusReason ultimo_ = Qt::OtherFocusReason;
};

} // namespace

PaginaInput::PaginaInput(ContestoApplicazione& contesto, QWidget* parent) : QWidget(parent), contesto_(contesto)
{
    mRotella::SoloAlFuoco();
    MotivoFuoco::Installa();
    verificatore_ = new VerificatoreCampi(contesto, this);
    verificatore_->PortaAvanti = [this] { SetCurrentTabitem(); };

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 8);
    vp_ = new QScrollArea(this);
    vp_->setObjectName(QStringLiteral("vp"));
    vp_->setWidgetResizable(true);
    vp_->setFrameShape(QFrame::StyledPanel);
    corpo_ = new QWidget(vp_);
    corpo_->setObjectName(QStringLiteral("corpo"));
    layoutCorpo_ = new QVBoxLayout(corpo_);
    layoutCorpo_->setContentsMargins(8, 8, 8, 8);
    layoutCorpo_->setSpacing(8);
    layoutCorpo_->addStretch(1);
    vp_->setWidget(corpo_);
    l->addWidget(vp_, 1);
    pulsanti_ = new BarraPulsanti(this);
    l->addWidget(pulsanti_);

    // Focus tracking: a field that the keyboard or the program brings the
    // focus to is scrolled into view. A field already in view, or clicked (a
    // cell editor opening under the mouse included), never moves the page:
    // the next click must land where the user sees the next field. Nor does
    // the focus the window gives back when it comes to the front again (after
    // a drag from a pane of its own, a dialog, another program): the click
    // that brought it back lands where the user aimed it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* prima, QWidget* adesso) {
        if (!adesso || !corpo_->isAncestorOf(adesso))
            return;
        if (QApplication::mouseButtons() != Qt::NoButton)
            return;
        const Qt::FocusReason motivo = MotivoFuoco::Ultimo();
        if (motivo == Qt::MouseFocusReason || motivo == Qt::ActiveWindowFocusReason
            || motivo == Qt::PopupFocusReason || motivo == Qt::MenuBarFocusReason)
            return;
        // A cell editor opened by a key in the grid that had the focus sits
        // on the cell the user is looking at, however near the edge.
        for (QWidget* p = adesso->parentWidget(); p && p != corpo_; p = p->parentWidget())
            if (auto* griglia = qobject_cast<QAbstractItemView*>(p)) {
                if (prima && (prima == griglia || griglia->isAncestorOf(prima)))
                    return;
                break;
            }
        QWidget* vista = vp_->viewport();
        const QRect area(adesso->mapTo(vista, QPoint(0, 0)), adesso->size());
        if (vista->rect().contains(area))
            return;
        vp_->ensureWidgetVisible(adesso, 20, 20);
    });
}

PaginaInput::~PaginaInput() = default;

void PaginaInput::Modificato()
{
    if (SegnalaModifica)
        SegnalaModifica();
}

bool PaginaInput::SetCurrentTabitem()
{
    if (PortaAvanti) {
        PortaAvanti(*this);
        return true;
    }
    // Without a main window: the page becomes the current page of its holder.
    QWidget* figlio = this;
    for (QWidget* p = parentWidget(); p; figlio = p, p = p->parentWidget()) {
        if (auto* pila = qobject_cast<QStackedWidget*>(p)) {
            pila->setCurrentWidget(figlio);
            if (auto* schede = qobject_cast<QTabWidget*>(pila->parentWidget()))
                schede->setCurrentWidget(figlio);
        }
    }
    return true;
}

SezioneComprimibile* PaginaInput::AggiungiSezione(const QString& titolo, bool comprimibile)
{
    auto* s = new SezioneComprimibile(titolo, corpo_, comprimibile);
    AggiungiAlCorpo(s);
    return s;
}

void PaginaInput::AggiungiAlCorpo(QWidget* widget)
{
    // Before the final stretch.
    layoutCorpo_->insertWidget(layoutCorpo_->count() - 1, widget);
}

void PaginaInput::ScorriInCima()
{
    vp_->verticalScrollBar()->setValue(0);
}

void PaginaInput::CompletaCostruzione()
{
    const auto widgets = findChildren<QWidget*>();
    for (QWidget* w : widgets)
        w->installEventFilter(this);
}

bool PaginaInput::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress || inoltroTab_)
        return QWidget::eventFilter(oggetto, evento);
    auto* w = qobject_cast<QWidget*>(oggetto);
    if (!w || !w->hasFocus())
        return QWidget::eventFilter(oggetto, evento);
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (SegnalaModifica)
        SegnalaModifica();
    const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
    if (!invio || tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QWidget::eventFilter(oggetto, evento);
    // Multi-line texts and grids (and their cell editors) keep their Enter.
    for (QWidget* p = w; p && p != this; p = p->parentWidget())
        if (qobject_cast<QTextEdit*>(p) || qobject_cast<QPlainTextEdit*>(p) || qobject_cast<QAbstractItemView*>(p))
            return QWidget::eventFilter(oggetto, evento);
    // Replaced by a Tab sent to the focused field, then dropped.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    inoltroTab_ = true;
    QApplication::sendEvent(w, &tab);
    inoltroTab_ = false;
    return true;
}
