/*
 * Lets a table be edited cell by cell and reports the changes. Each cell is an item with its own
 * editable flag, off until ImpostaModificabile turns it on. A typed text goes from the editor to
 * the delegate, through ConvalidaModifica when one is set, then into the model, whose itemChanged
 * becomes CellaModificata. The flag riempimento_ mutes that last step while ImpostaDimensioni and
 * ImpostaTesto write. Set the dimensions first, because doing so discards the texts, flags and
 * headings set before.
 */
#include "input/ui/griglia_modificabile.h"

#include "app/cls_intnatl_numeric.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/celle_rifiutate.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

// Chooses the editor for a cell, commits its text and draws the frame of the current cell. It is a
// friend of the grid because it reads numeriche_.
class DelegatoNumerico : public QStyledItemDelegate
{
public:
    explicit DelegatoNumerico(GrigliaModificabile* griglia) : QStyledItemDelegate(griglia), griglia_(griglia) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& opzioni, const QModelIndex& i) const override
    {
        // The lookup is by column alone, so the editable cells of a numeric column share the same
        // settings; other columns get Qt's own editor.
        const auto it = griglia_->numeriche_.find(i.column());
        if (it == griglia_->numeriche_.end())
            return QStyledItemDelegate::createEditor(parent, opzioni, i);
        auto* c = new CasellaNumerica(parent);
        c->Init(it->second.negativi, it->second.decimali, false, false, true);
        c->setFrame(false);
        return c;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opzioni, const QModelIndex& i) const override
    {
        // The cell is painted first, so the frame lies on top of its background and text.
        QStyledItemDelegate::paint(p, opzioni, i);
        // The current cell, when it can be edited, carries the frame: orange
        // while it is being edited, cyan otherwise.
        if (i != griglia_->currentIndex() || !griglia_->Modificabile(i.row(), i.column()))
            return;
        // During an edit the keyboard focus is in the editor and the grid's hasFocus() is false,
        // so the editing state must be tested too or the orange frame would vanish.
        const bool inModifica = griglia_->InModifica();
        if (!inModifica && !griglia_->hasFocus())
            return;
        const QRect r = opzioni.rect;
        GrigliaModificabile::DisegnaBordoCella(*p, inModifica, r.left(), r.top(), r.left() + r.width(),
                                               r.top() + r.height());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& i) const override
    {
        auto* casella = qobject_cast<QLineEdit*>(editor);
        // Without a validator, or with an editor that is not a QLineEdit, Qt commits the value in
        // its usual way.
        if (!griglia_->ConvalidaModifica || !casella) {
            QStyledItemDelegate::setModelData(editor, modello, i);
            return;
        }
        QString testo = casella->text();
        // testo is passed by reference, so the text stored is the one the validator leaves in it.
        // On false nothing is written, and CellaModificata is not raised.
        if (griglia_->ConvalidaModifica(i.row(), i.column(), testo))
            modello->setData(i, testo, Qt::EditRole);
    }

    void initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& i) const override
    {
        // Qt fills the option first, so that it does not overwrite what Colora sets.
        QStyledItemDelegate::initStyleOption(opzione, i);
        CelleRifiutate::Colora(opzione, i);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& opzioni, const QModelIndex&) const override
    {
        // Inside the frame, so the frame stays visible while editing.
        editor->setGeometry(opzioni.rect.adjusted(1, 1, -1, -1));
    }

private:
    GrigliaModificabile* griglia_;
};

GrigliaModificabile::GrigliaModificabile(QWidget* parent) : QTableView(parent)
{
    modello_ = new QStandardItemModel(this);
    setModel(modello_);
    setItemDelegate(new DelegatoNumerico(this));
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(AltezzaRiga());
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // No editing on a click of the selected cell: Qt opens that editor only
    // after the double-click interval and drops the keys typed meanwhile, so a
    // value typed at once after the click was lost. Typing opens the editor
    // with its first key; a double click or F2 edits the text in place.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setStyleSheet(QStringLiteral("QTableView { selection-background-color: rgb(234,236,245); "
                                 "selection-color: rgb(0,0,102); gridline-color: rgb(211,219,233); }"));
    connect(modello_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (!riempimento_)
            emit CellaModificata(item->row(), item->column());
    });
}

QColor GrigliaModificabile::ColoreBordoCella(bool inModifica)
{
    return inModifica ? QColor(255, 189, 105) : QColor(0, 255, 255);
}

// Right and bottom are exclusive, and drawRect with a one-pixel pen covers one pixel more than the
// rectangle's size. A cell 80 by 21 at 0,0 gives QRect(0, 0, 79, 20), which paints columns 0 to 79
// and rows 0 to 20.
void GrigliaModificabile::DisegnaBordoCella(QPainter& p, bool inModifica, int sinistra, int alto, int destra, int basso)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ColoreBordoCella(inModifica), 1, Qt::SolidLine));
    // A one-pixel rectangle from (left, top) to (right - 1, bottom - 1).
    p.drawRect(QRect(sinistra, alto, destra - sinistra - 1, basso - alto - 1));
    p.restore();
}

int GrigliaModificabile::AltezzaIntestazione() const
{
    // A header is not visible while its grid is not on screen, and then counts as 0; showEvent
    // therefore measures again.
    const int h = horizontalHeader()->isVisible() ? horizontalHeader()->sizeHint().height() : 0;
    return h + 2 * frameWidth();
}

// With 12 rows the body takes 12 * 21 = 252 pixels. The height does not follow later changes in
// the number of rows: call it again after ImpostaDimensioni.
void GrigliaModificabile::AdattaAltezza()
{
    altezzaAdattata_ = true;
    const int h = Righe() * AltezzaRiga() + AltezzaIntestazione();
    setMinimumHeight(h);
    setMaximumHeight(h);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void GrigliaModificabile::ImpostaDimensioni(int righe, int colonne)
{
    riempimento_ = true;
    // clear() also removes the header items, so the headings must be set after this. numeriche_ is
    // not touched: numeric columns stay numeric.
    modello_->clear();
    modello_->setRowCount(righe);
    modello_->setColumnCount(colonne);
    for (int r = 0; r < righe; ++r)
        for (int c = 0; c < colonne; ++c) {
            auto* item = new QStandardItem();
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            modello_->setItem(r, c, item);
        }
    riempimento_ = false;
}

int GrigliaModificabile::Righe() const
{
    return modello_->rowCount();
}

int GrigliaModificabile::Colonne() const
{
    return modello_->columnCount();
}

void GrigliaModificabile::ImpostaIntestazioni(const QStringList& intestazioni)
{
    // More labels than columns make the model wider, and the added columns have no items; the cell
    // methods test for a null item.
    modello_->setHorizontalHeaderLabels(intestazioni);
}

void GrigliaModificabile::ImpostaLarghezzaColonna(int colonna, int larghezza)
{
    setColumnWidth(colonna, larghezza);
}

QString GrigliaModificabile::Testo(int riga, int colonna) const
{
    const QStandardItem* item = modello_->item(riga, colonna);
    return item ? item->text() : QString();
}

void GrigliaModificabile::ImpostaTesto(int riga, int colonna, const QString& testo)
{
    QStandardItem* item = modello_->item(riga, colonna);
    if (!item)
        return;
    // Keeps a text set by code from being reported as CellaModificata.
    riempimento_ = true;
    item->setText(testo);
    riempimento_ = false;
}

void GrigliaModificabile::ImpostaTestoRicco(int riga, int colonna, const QString& html, Qt::Alignment allineamento)
{
    const QModelIndex i = modello_->index(riga, colonna);
    if (!i.isValid())
        return;
    // A second call on the same cell reuses its label. The html goes to the label alone, so Testo
    // still returns the item's own text.
    auto* etichetta = qobject_cast<QLabel*>(indexWidget(i));
    if (!etichetta) {
        etichetta = new QLabel;
        etichetta->setTextFormat(Qt::RichText);
        etichetta->setContentsMargins(3, 0, 3, 0);
        // Clicks pass through the label to the cell beneath, which can still become the current
        // one.
        etichetta->setAttribute(Qt::WA_TransparentForMouseEvents);
        setIndexWidget(i, etichetta);
    }
    etichetta->setAlignment(allineamento);
    etichetta->setText(html);
    ImpostaModificabile(riga, colonna, false);
}

void GrigliaModificabile::ImpostaAllineamento(int riga, int colonna, Qt::Alignment allineamento)
{
    if (QStandardItem* item = modello_->item(riga, colonna))
        item->setTextAlignment(allineamento);
}

void GrigliaModificabile::ImpostaModificabile(int riga, int colonna, bool modificabile)
{
    QStandardItem* item = modello_->item(riga, colonna);
    if (!item)
        return;
    // The flags are built anew each time, so a flag set on the item by other means is lost here.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (modificabile)
        f |= Qt::ItemIsEditable;
    item->setFlags(f);
}

bool GrigliaModificabile::Modificabile(int riga, int colonna) const
{
    const QStandardItem* item = modello_->item(riga, colonna);
    return item && (item->flags() & Qt::ItemIsEditable);
}

void GrigliaModificabile::ImpostaColonnaNumerica(int colonna, bool negativi, bool decimali)
{
    numeriche_[colonna] = Numerica{negativi, decimali};
}

bool GrigliaModificabile::ColonnaNumerica(int colonna) const
{
    return numeriche_.count(colonna) > 0;
}

double GrigliaModificabile::Valore(int riga, int colonna) const
{
    // A cell that does not exist is read as empty text, as Testo returns it.
    return ClsIntnatlNumeric().RealNumber(Testo(riga, colonna));
}

void GrigliaModificabile::SpostaSuCellaModificabile()
{
    const QModelIndex corrente = currentIndex();
    int r = corrente.isValid() ? corrente.row() : 0;
    int c = corrente.isValid() ? corrente.column() : 0;
    // While a cell is being edited there is no search, so the current cell stays where it is.
    if (state() != QAbstractItemView::EditingState) {
        bool trovata = false;
        for (int riga = r; riga < Righe() && !trovata; ++riga)
            for (int col = c; col < Colonne(); ++col)
                if (Modificabile(riga, col)) {
                    r = riga;
                    c = col;
                    trovata = true;
                    break;
                }
    }
    const QModelIndex destinazione = modello_->index(r, c);
    // In an empty grid the index (0, 0) is invalid and nothing becomes current.
    if (destinazione.isValid() && (modello_->flags(destinazione) & Qt::ItemIsEnabled))
        setCurrentIndex(destinazione);
}

void GrigliaModificabile::showEvent(QShowEvent* evento)
{
    QTableView::showEvent(evento);
    // The header knows its height once the style and font are in place.
    if (altezzaAdattata_)
        AdattaAltezza();
}

void GrigliaModificabile::focusInEvent(QFocusEvent* evento)
{
    QTableView::focusInEvent(evento);
    SpostaSuCellaModificabile();
    // The frame drawn by the delegate depends on the focus, so the cells are repainted when it
    // comes and, below, when it goes.
    viewport()->update();
}

void GrigliaModificabile::focusOutEvent(QFocusEvent* evento)
{
    QTableView::focusOutEvent(evento);
    viewport()->update();
}
