#include "results/ui/aspetto_griglie.h"

#include "results/ruoli_griglia.h"

#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace {

void PreparaDocumento(QTextDocument& doc, const QStyleOptionViewItem& opzione, const QString& html)
{
    doc.setDocumentMargin(0);
    doc.setDefaultFont(opzione.font);
    doc.setHtml(opzione.font.bold() ? QStringLiteral("<b>") + html + QStringLiteral("</b>") : html);
    doc.setTextWidth(-1);
}

} // namespace

void DelegatoMarkup::initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opzione, indice);
    if (indice.data(mRuoliGriglia::RuoloEnfasi).toBool())
        opzione->font.setBold(true);
}

void DelegatoMarkup::paint(QPainter* painter, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const
{
    const QString html = indice.data(mRuoliGriglia::RuoloHtml).toString();
    if (html.isEmpty()) {
        QStyledItemDelegate::paint(painter, opzione, indice);
        return;
    }
    QStyleOptionViewItem opt(opzione);
    initStyleOption(&opt, indice);
    const Qt::Alignment allineamento = opt.displayAlignment;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* stile = widget ? widget->style() : QApplication::style();
    stile->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    QTextDocument doc;
    PreparaDocumento(doc, opt, html);
    // The same inner margin as the plain texts of the grid.
    const int margine = stile->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = stile->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(margine, 0, -margine, 0);
    const QSizeF dimensione(doc.idealWidth(), doc.size().height());
    double x = area.left();
    if (allineamento & Qt::AlignHCenter)
        x += (area.width() - dimensione.width()) / 2;
    else if (allineamento & Qt::AlignRight)
        x += area.width() - dimensione.width();
    double y = area.top();
    if (allineamento & Qt::AlignVCenter)
        y += (area.height() - dimensione.height()) / 2;

    QAbstractTextDocumentLayout::PaintContext contesto;
    QColor colore = opt.palette.color(QPalette::Text);
    const QVariant primoPiano = indice.data(Qt::ForegroundRole);
    if (primoPiano.isValid())
        colore = primoPiano.value<QBrush>().color();
    if (opt.state & QStyle::State_Selected)
        colore = opt.palette.color(QPalette::Active, QPalette::HighlightedText);
    contesto.palette.setColor(QPalette::Text, colore);

    painter->save();
    painter->setClipRect(area);
    painter->translate(x, y);
    doc.documentLayout()->draw(painter, contesto);
    painter->restore();
}

QSize DelegatoMarkup::sizeHint(const QStyleOptionViewItem& opzione, const QModelIndex& indice) const
{
    const QString html = indice.data(mRuoliGriglia::RuoloHtml).toString();
    if (html.isEmpty())
        return QStyledItemDelegate::sizeHint(opzione, indice);
    QStyleOptionViewItem opt(opzione);
    initStyleOption(&opt, indice);
    QTextDocument doc;
    PreparaDocumento(doc, opt, html);
    const QSize base = QStyledItemDelegate::sizeHint(opzione, indice);
    return QSize(static_cast<int>(std::ceil(doc.idealWidth())) + 8,
                 std::max(base.height(), static_cast<int>(std::ceil(doc.size().height())) + 2));
}

namespace mAspettoGriglie {

void Applica(QAbstractItemView* vista, const QString& fontInterfaccia, bool righeAlternate)
{
    if (!vista)
        return;
    vista->setStyleSheet(QStringLiteral(
        "QAbstractItemView { gridline-color: rgb(208,215,229); background: white;"
        " alternate-background-color: rgb(244,244,244);"
        " selection-background-color: rgb(234,236,245); selection-color: rgb(0,0,102); }"
        "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 rgb(249,252,253), stop:1 rgb(211,219,233));"
        " border: 0px; border-right: 1px solid rgb(208,215,229);"
        " border-bottom: 1px solid rgb(208,215,229); padding: 2px; }"));
    QPalette tavolozza = vista->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        tavolozza.setColor(g, QPalette::Highlight, QColor(234, 236, 245));
        tavolozza.setColor(g, QPalette::HighlightedText, QColor(0, 0, 102));
    }
    vista->setPalette(tavolozza);
    vista->setAlternatingRowColors(righeAlternate);
    if (!fontInterfaccia.isEmpty()) {
        QFont font = vista->font();
        font.setFamily(fontInterfaccia);
        vista->setFont(font);
    }
    vista->setItemDelegate(new DelegatoMarkup(vista));
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->setSelectionMode(QAbstractItemView::SingleSelection);
}

QWidget* CreaBanda(QWidget* parent, QLabel*& titolo, QLabel*& data)
{
    auto* banda = new QFrame(parent);
    banda->setObjectName(QStringLiteral("header"));
    banda->setFrameShape(QFrame::NoFrame);
    banda->setFocusPolicy(Qt::NoFocus);
    auto* disposizione = new QHBoxLayout(banda);
    disposizione->setContentsMargins(6, 4, 6, 4);
    disposizione->setSpacing(6);
    titolo = new QLabel(banda);
    titolo->setObjectName(QStringLiteral("Titolo"));
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    // The title does not size itself to its text: the date keeps its room,
    // and a title longer than the room left goes on a second line.
    titolo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titolo->setMinimumWidth(0);
    titolo->setWordWrap(true);
    data = new QLabel(banda);
    data->setObjectName(QStringLiteral("DataElaborazione"));
    data->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    disposizione->addWidget(titolo, 1);
    disposizione->addWidget(data, 0, Qt::AlignRight | Qt::AlignVCenter);
    return banda;
}

} // namespace mAspettoGriglie
