#include "input/ui/celle_sola_lettura.h"
#include "input/ui/filtro_applicazione.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

namespace {

class FiltroCelle : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress || !oggetto->isWidgetType())
            return false;
        auto* tasto = static_cast<QKeyEvent*>(evento);
        auto* widget = static_cast<QWidget*>(oggetto);
        if (mCelleSolaLettura::PerIlTestoDellaCella(widget, tasto))
            return ApriCella(static_cast<QTableView*>(widget), *tasto);
        if (!mCelleSolaLettura::Ignorato(widget, tasto))
            return false;
        tasto->accept();
        return true;
    }

private:
    // The current cell's editor opened, and the key given to it. A cell
    // whose editor does not open, or opens as a list, leaves the key to the
    // grid.
    static bool ApriCella(QTableView* griglia, QKeyEvent& tasto)
    {
        const QModelIndex cella = griglia->currentIndex();
        griglia->edit(cella);
        QWidget* editor = QApplication::focusWidget();
        if (!editor || editor == griglia || !griglia->viewport()->isAncestorOf(editor))
            return false;
        if (!qobject_cast<QLineEdit*>(editor)) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(editor, &esc);
            return false;
        }
        QKeyEvent copia(QEvent::KeyPress, tasto.key(), tasto.modifiers(), tasto.text());
        QCoreApplication::sendEvent(editor, &copia);
        tasto.accept();
        return true;
    }
};

} // namespace

namespace mCelleSolaLettura {

bool Ignorato(const QWidget* widget, const QKeyEvent* tasto)
{
    const auto* griglia = qobject_cast<const QTableView*>(widget);
    // A cell being edited has the keys in its editor, not in the grid.
    if (!griglia || griglia->editTriggers() == QAbstractItemView::NoEditTriggers)
        return false;
    // A character, not a command (AltGr, Ctrl+Alt on some systems, types one).
    const Qt::KeyboardModifiers comando = tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (comando && comando != (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Space ticks a tick cell and selects: it keeps its meaning.
    const QString testo = tasto->text();
    if (testo.isEmpty() || !testo.front().isPrint() || testo.front().isSpace())
        return false;
    const QModelIndex cella = griglia->currentIndex();
    if (!cella.isValid())
        return false;
    const Qt::ItemFlags flag = cella.flags();
    return !(flag & Qt::ItemIsEnabled) || !(flag & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
}

bool PerIlTestoDellaCella(const QWidget* widget, const QKeyEvent* tasto)
{
    const auto* griglia = qobject_cast<const QTableView*>(widget);
    if (!griglia || !(griglia->editTriggers() & QAbstractItemView::AnyKeyPressed))
        return false;
    if ((tasto->key() != Qt::Key_End && tasto->key() != Qt::Key_Home)
        || (tasto->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // The grid holds the keys only while no editor of it is open.
    if (QWidget* fuoco = QApplication::focusWidget(); fuoco != widget)
        return false;
    const QModelIndex cella = griglia->currentIndex();
    return cella.isValid() && (cella.flags() & Qt::ItemIsEnabled) && (cella.flags() & Qt::ItemIsEditable);
}

void Installa()
{
    mFiltroApplicazione::InstallaUnaVolta<FiltroCelle>();
}

} // namespace mCelleSolaLettura
