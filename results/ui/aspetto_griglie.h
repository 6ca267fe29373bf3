#pragma once
// The look shared by the results grids, and the cell delegate that draws the
// rich-text captions (lowered, raised and Greek runs) and the bold
// emphasised row.

#include <QStyledItemDelegate>

class QAbstractItemView;
class QWidget;

class DelegatoMarkup : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& indice) const override;
};

class QLabel;

namespace mAspettoGriglie {

// Grid lines RGB(208,215,229), the selected row RGB(234,236,245) with text
// RGB(0,0,102) with or without the focus, headers shaded from RGB(249,252,253)
// to RGB(211,219,233), every second row on RGB(244,244,244) when asked; the
// interface font when one is set.
void Applica(QAbstractItemView* vista, const QString& fontInterfaccia, bool righeAlternate);

// The header band above a results page: the bold title on the left (it does
// not size itself to its text), the date of the calculation on the right, 90
// twips (6 pixels) from either edge.
QWidget* CreaBanda(QWidget* parent, QLabel*& titolo, QLabel*& data);

} // namespace mAspettoGriglie
