#include "input/ui/celle_sola_lettura.h"
#include "input/ui/filtro_applicazione.h"

#include <QApplication>
#include <QKeyEvent>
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
        if (!mCelleSolaLettura::Ignorato(static_cast<QWidget*>(oggetto), tasto))
            return false;
        tasto->accept();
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

void Installa()
{
    mFiltroApplicazione::InstallaUnaVolta<FiltroCelle>();
}

} // namespace mCelleSolaLettura
