#include "input/ui/tab_celle.h"
#include "input/ui/filtro_applicazione.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTableView>

namespace mTabCelle {

QModelIndex Seguente(const QAbstractItemModel& modello, const QModelIndex& da, bool avanti,
                     const std::function<bool(const QModelIndex&)>& modificabile)
{
    const int righe = modello.rowCount(da.parent());
    const int colonne = modello.columnCount(da.parent());
    if (!da.isValid() || colonne <= 0)
        return {};
    const int passo = avanti ? 1 : -1;
    for (int n = da.row() * colonne + da.column() + passo; n >= 0 && n < righe * colonne; n += passo) {
        const QModelIndex i = modello.index(n / colonne, n % colonne, da.parent());
        if (i.isValid() && (i.flags() & Qt::ItemIsEnabled) && (!modificabile || modificabile(i)))
            return i;
    }
    return {};
}

namespace {

// A table's Tab and Backtab, at its last (first) cell, from the table or
// from a cell editor: a table moves on from its last cell to its first,
// and a cell editor closed by Tab opens the next cell's, round and round.
class FiltroUscitaGriglie : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress || attivo_ || oggetto != QApplication::focusWidget())
            return false;
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        if ((tasto->key() != Qt::Key_Tab && tasto->key() != Qt::Key_Backtab)
            || (tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        auto* w = static_cast<QWidget*>(oggetto);
        auto* griglia = qobject_cast<QTableView*>(w);
        const bool editor = !griglia;
        if (editor) {
            for (QWidget* p = w->parentWidget(); p && !griglia && !p->isWindow(); p = p->parentWidget())
                griglia = qobject_cast<QTableView*>(p);
            if (!griglia || !griglia->viewport()->isAncestorOf(w))
                return false;
        } else if (!griglia->tabKeyNavigation()) {
            return false;
        }
        const QModelIndex corrente = griglia->currentIndex();
        if (!griglia->model() || !corrente.isValid())
            return false;
        const bool avanti = tasto->key() == Qt::Key_Tab;
        // A cell the caret can stand in: shown and selectable (a caption is not).
        const auto mostrata = [griglia](const QModelIndex& i) {
            return (i.flags() & Qt::ItemIsSelectable) && !griglia->visualRect(i).isEmpty();
        };
        if (Seguente(*griglia->model(), corrente, avanti, mostrata).isValid())
            return false;
        const QScopedValueRollback<bool> dentro(attivo_, true);
        // The editor loses the focus to its table: it stores its cell the
        // way it does for a click elsewhere, and closes.
        if (editor)
            griglia->setFocus(avanti ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        if (QApplication::focusWidget() != griglia)
            return true;
        // Then the key again, to the table without its cell navigation: on
        // to the next box, as from any other.
        const bool navigazione = griglia->tabKeyNavigation();
        griglia->setTabKeyNavigation(false);
        QKeyEvent copia(QEvent::KeyPress, tasto->key(), tasto->modifiers(), tasto->text());
        QCoreApplication::sendEvent(griglia, &copia);
        griglia->setTabKeyNavigation(navigazione);
        return true;
    }

private:
    bool attivo_ = false;
};

} // namespace

void Installa()
{
    mFiltroApplicazione::InstallaUnaVolta<FiltroUscitaGriglie>();
}

} // namespace mTabCelle
