#include "input/ui/tab_celle.h"

#include <QAbstractItemModel>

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

} // namespace mTabCelle
