/*
 * Makes a left click on the row number of a single-cell grid move the current cell to that row.
 * Installa puts one filter on the application; the filter finds the header under the press, then
 * its grid, works out the row and a visible column, and moves the focus and the current cell
 * there. It never consumes the event, so the header still gets the press.
 */
#include "input/ui/righe_numerate.h"
#include "input/ui/filtro_applicazione.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>

namespace mRigheNumerate {

namespace {

class FiltroRigheNumerate : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::MouseButtonPress)
            return false;
        auto* intestazione = qobject_cast<QHeaderView*>(oggetto);
        if (!intestazione) {
            // The press reaches the header's viewport first.
            if (auto* w = qobject_cast<QWidget*>(oggetto))
                intestazione = qobject_cast<QHeaderView*>(w->parentWidget());
            if (!intestazione || oggetto != intestazione->viewport())
                return false;
        }
        auto* tasto = static_cast<QMouseEvent*>(evento);
        if (tasto->button() != Qt::LeftButton || intestazione->orientation() != Qt::Vertical)
            return false;
        auto* griglia = qobject_cast<QTableView*>(intestazione->parentWidget());
        if (!griglia || !griglia->model() || !griglia->isEnabled())
            return false;
        // Grids that select rows, or several cells, take the click themselves.
        if (griglia->selectionMode() != QAbstractItemView::SingleSelection
            || griglia->selectionBehavior() != QAbstractItemView::SelectItems)
            return false;
        // The press may carry header or viewport coordinates, while logicalIndexAt counts from the
        // viewport, so the point is converted first.
        const QPoint punto = intestazione->viewport()->mapFrom(static_cast<QWidget*>(oggetto), tasto->position().toPoint());
        const int riga = intestazione->logicalIndexAt(punto.y());
        if (riga < 0)
            return false;
        // The column the caret was in, else the first one shown.
        int colonna = griglia->currentIndex().isValid() ? griglia->currentIndex().column() : -1;
        const QHeaderView* colonne = griglia->horizontalHeader();
        if (colonna < 0 || griglia->isColumnHidden(colonna)) {
            colonna = -1;
            // Walks visual positions, so after columns have been moved the first one shown is
            // taken, not the lowest model index.
            for (int v = 0; v < colonne->count() && colonna < 0; ++v)
                if (!griglia->isColumnHidden(colonne->logicalIndex(v)))
                    colonna = colonne->logicalIndex(v);
        }
        if (colonna < 0)
            return false;
        const QModelIndex indice = griglia->model()->index(riga, colonna, griglia->rootIndex());
        if (!indice.isValid())
            return false;
        // An editor still open loses the focus here, which makes a standard delegate commit its
        // text before the current cell changes.
        griglia->setFocus(Qt::MouseFocusReason);
        griglia->setCurrentIndex(indice);
        griglia->scrollTo(indice);
        return false;
    }
};

} // namespace

void Installa()
{
    mFiltroApplicazione::InstallaUnaVolta<FiltroRigheNumerate>();
}

} // namespace mRigheNumerate
