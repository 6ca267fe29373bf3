/*
 * Shows and edits nine numbers in three groups of distance, height or depth, and angle, keeping
 * the angles in step with the lengths. The texts in row 2 are the working state and are parsed
 * again whenever a number is needed, while rifiutate_ holds the marks of refused cells. An edit
 * goes through the delegate, which writes a valid text and has the angle of its group recomputed,
 * or hands a bad one to Rifiuta. Texts set by ImpostaValori, Svuota or ImpostaTesto skip that
 * path, so no angle is derived from them. Memorizza checks nothing itself: VerificaValori must
 * pass first.
 */
#include "input/ui/griglia_ostruzioni.h"

#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "engine/envelope/formule_involucro.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/celle_rifiutate.h"
#include "input/ui/verificatore_campi.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace {

constexpr int kAltezzaRiga = 21;

const char* Formato(int colonna) { return GrigliaOstruzioni::ColonnaAngolo(colonna) ? "0.00" : "0.000"; }

float Numero(const QString& testo) { return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(testo)); }

// A blank text stays blank instead of becoming a formatted zero, so an emptied cell can be told
// from one where 0 was typed, though both count as 0 in the calculations.
QString Formatta(int colonna, const QString& testo)
{
    if (testo.trimmed().isEmpty())
        return QString();
    return mGlobal::FormattaNumeroLocale(static_cast<double>(Numero(testo)), QAnyStringView(Formato(colonna)));
}

} // namespace

// The cell editor of row 2: the number filter, the computed angle on opening;
// a refused value stays in its cell, marked.
class DelegatoOstruzioni : public QStyledItemDelegate
{
public:
    explicit DelegatoOstruzioni(GrigliaOstruzioni* griglia) : QStyledItemDelegate(griglia), griglia_(griglia) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new CasellaNumerica(parent);
        e->Init(true, true, false, false, true);
        e->setMaxLength(9);
        e->setAlignment(Qt::AlignCenter);
        return e;
    }

    // Opening an angle offers the value derived from its group: column 5 reads distance in 3 and
    // height in 4. Only the editor's text is set here; the cell changes when the edit is
    // committed.
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override
    {
        const int c = indice.column();
        QString testo = indice.data().toString();
        if (GrigliaOstruzioni::ColonnaAngolo(c)) {
            const float distanza = Numero(griglia_->Testo(c - 2));
            const float altezza = Numero(griglia_->Testo(c - 1));
            if (distanza > 0.0f || altezza > 0.0f)
                testo = mGlobal::FormattaNumeroLocale(
                    static_cast<double>(ModuloB::CalcolaAngolo(distanza, altezza)), QAnyStringView("0.00"));
        }
        static_cast<QLineEdit*>(editor)->setText(testo);
    }

    void initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& indice) const override
    {
        // The base call comes first because it fills the option from the model and could overwrite
        // colours set before it.
        QStyledItemDelegate::initStyleOption(opzione, indice);
        CelleRifiutate::Colora(opzione, indice);
    }

    // A text out of range is dropped here without a mark, since marking is done by eventFilter. An
    // accepted one is rewritten in its column's pattern before the angle is brought up to date.
    void setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const override
    {
        const QString testo = static_cast<QLineEdit*>(editor)->text();
        if (!GrigliaOstruzioni::TestoValido(indice.column(), testo))
            return;
        const int c = indice.column();
        // Read before setData, as the old lengths are gone afterwards. With distance 2 and height
        // 0, typing distance 0 must still report that the group had a length, or LatoCambiato
        // would leave the old angle standing.
        const bool conLati = griglia_->ConLati(c);
        modello->setData(indice, Formatta(c, testo));
        griglia_->LatoCambiato(c, conLati);
    }

protected:
    // Handles refused texts on any closing key or loss of focus, and Enter on valid ones. Tab or a
    // loss of focus with a valid text goes on to the base class, which commits and closes.
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        auto* editor = qobject_cast<QLineEdit*>(oggetto);
        if (!editor)
            return QStyledItemDelegate::eventFilter(oggetto, evento);
        // The event carries no index, so the column comes from the current cell. It is kept in a
        // local because the moves below change the current cell.
        const int c = griglia_->currentColumn();
        bool chiusura = false;
        bool invio = false;
        if (evento->type() == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent*>(evento)->key();
            invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
            chiusura = invio || tasto == Qt::Key_Tab || tasto == Qt::Key_Backtab;
        } else if (evento->type() == QEvent::FocusOut) {
            // A message box or the picker taking the focus is not the end of the edit.
            chiusura = !editor->isAncestorOf(QApplication::focusWidget());
        }
        if (chiusura && !GrigliaOstruzioni::TestoValido(c, editor->text())) {
            // Refused: the text stays in the cell, marked, the editor closes
            // and the focus goes where the user sent it (Tab and Enter: the
            // next cell).
            if (rifiuto_)
                return true;
            // Closing the editor can take its focus away and bring a FocusOut back into this
            // filter with the same bad text. The flag swallows that second pass, so one refusal is
            // not handled twice.
            rifiuto_ = true;
            // Written straight to the cell rather than through commitData, because setModelData
            // returns without storing an invalid text.
            griglia_->Rifiuta(c, editor->text());
            QAbstractItemDelegate::EndEditHint dopo = QAbstractItemDelegate::NoHint;
            // Tab and Backtab leave the move to the view, which asks moveCursor for the neighbour
            // and opens its editor. Enter keeps NoHint and moves the current cell itself below,
            // without opening an editor.
            if (evento->type() == QEvent::KeyPress && !invio)
                dopo = static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Backtab
                           ? QAbstractItemDelegate::EditPreviousItem
                           : QAbstractItemDelegate::EditNextItem;
            emit closeEditor(editor, dopo);
            rifiuto_ = false;
            if (invio && c < GrigliaOstruzioni::NumeroColonne - 1)
                griglia_->setCurrentCell(GrigliaOstruzioni::RigaValori, c + 1);
            // A key is consumed here, but a FocusOut must still reach the line edit so that it can
            // finish losing the focus.
            return evento->type() != QEvent::FocusOut;
        }
        if (invio) {
            // Commit before close: closing alone discards the typed text.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (c < GrigliaOstruzioni::NumeroColonne - 1)
                griglia_->setCurrentCell(GrigliaOstruzioni::RigaValori, c + 1);
            return true;
        }
        return QStyledItemDelegate::eventFilter(oggetto, evento);
    }

private:
    GrigliaOstruzioni* griglia_;
    // True only while a refused editor is being closed.
    mutable bool rifiuto_ = false;
};

GrigliaOstruzioni::GrigliaOstruzioni(ContestoApplicazione& contesto, QWidget* parent)
    : QTableWidget(3, NumeroColonne, parent), contesto_(contesto)
{
    setObjectName(QStringLiteral("gridOstruzioni"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setMinimumSectionSize(40);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // No editing on a click of the selected cell: Qt opens that editor only
    // after the double-click interval and drops the keys typed meanwhile, so a
    // value typed at once after the click was lost. Typing opens the editor
    // with its first key; a double click or F2 edits the text in place.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setItemDelegate(new DelegatoOstruzioni(this));
    // "Ostruzioni e aggetti, Aggetto orizzontale, Profondità [m]".
    rifiutate_ = new CelleRifiutate(contesto_, this, [this](int, int c) {
        QStringList parti;
        if (const QString griglia = CelleRifiutate::NomeGriglia(this); !griglia.isEmpty())
            parti << griglia;
        // The group caption is taken from the first column of the group: for column 4, 4 / 3 * 3
        // gives 3. The cell's own caption is in row 1.
        parti << Testo(0, c / 3 * 3) << Testo(1, c);
        return parti.join(QStringLiteral(", "));
    });
    // Caption rows pass whatever they hold; only row 2 is held to the ranges.
    new RegolaCelle(this, [](int r, int c, const QString& testo) { return r != RigaValori || TestoValido(c, testo); });

    const QString gruppi[] = {QStringLiteral("Ostruzione esterna"), QStringLiteral("Aggetto orizzontale"),
                              QStringLiteral("Aggetto verticale")};
    const QString unita[] = {QStringLiteral("Distanza [m]"),    QStringLiteral("Altezza [m]"),
                             QStringLiteral("Angolo [°]"),      QStringLiteral("Distanza [m]"),
                             QStringLiteral("Profondità [m]"), QStringLiteral("Angolo [°]"),
                             QStringLiteral("Distanza [m]"),    QStringLiteral("Profondità [m]"),
                             QStringLiteral("Angolo [°]")};
    QFont grassetto = font();
    grassetto.setBold(true);
    for (int c = 0; c < NumeroColonne; ++c) {
        for (int r = 0; r < 3; ++r) {
            auto* item = new QTableWidgetItem(r == 0 ? gruppi[c / 3] : r == 1 ? unita[c] : QString());
            item->setTextAlignment(Qt::AlignCenter);
            if (r < RigaValori) {
                // Captions are enabled only, so they can be neither selected nor edited.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().window());
                if (r == 0)
                    item->setFont(grassetto);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            }
            item->setToolTip(item->text());
            setItem(r, c, item);
        }
    }
    for (int g = 0; g < 3; ++g)
        setSpan(0, g * 3, 1, 3);
    setRowHeight(0, 2 * kAltezzaRiga);
    setRowHeight(1, kAltezzaRiga);
    setRowHeight(2, kAltezzaRiga);
    // Row 0 is two units high and the others one, hence four units: 84 pixels, plus the frame on
    // both sides and 2 more. With a frame of 1 that makes 88.
    setFixedHeight(4 * kAltezzaRiga + 2 * frameWidth() + 2);
    setMinimumWidth(NumeroColonne * 80);
    setCurrentCell(RigaValori, 0);
    // Connected after the cells are filled, so building the captions does not run these handlers.
    connect(this, &QTableWidget::itemChanged, this, &GrigliaOstruzioni::AggiornaSuggerimento);
    // A mended pair takes the mark off the distance refused with it.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        // The whole row is looked at, not just the changed cell, because a mark may sit on a
        // neighbour. Distance 0 with height 2 marks column 0; emptying column 1 mends the pair,
        // and the mark on column 0 goes.
        if (!i || i->row() != RigaValori || rifiutate_->Vuoto())
            return;
        for (int c = 0; c < NumeroColonne; ++c)
            if (rifiutate_->NonValida(RigaValori, c) && TestoValido(c, Testo(c))
                && !((c % 3) == 0 && CoppiaSenzaDistanza(Numero(Testo(c)), Numero(Testo(c + 1)))))
                rifiutate_->Accetta(RigaValori, c);
    });
}

// Both limits are inclusive: 90 passes in column 2 and 90.5 does not, while 90.5 is fine in column
// 1.
bool GrigliaOstruzioni::TestoValido(int colonna, const QString& testo)
{
    const double valore = mGlobalFunctions::LeggiNumeroLocale(testo);
    if (valore < 0.0)
        return false;
    return valore <= (ColonnaAngolo(colonna) ? 90.0 : 999.0);
}

bool GrigliaOstruzioni::CoppiaSenzaDistanza(float distanza, float altezza)
{
    return distanza == 0.0f && altezza > 0.0f;
}

QString GrigliaOstruzioni::Testo(int colonna) const
{
    return Testo(RigaValori, colonna);
}

// A cell without an item reads as empty text, which the callers then treat as 0.
QString GrigliaOstruzioni::Testo(int riga, int colonna) const
{
    const QTableWidgetItem* i = item(riga, colonna);
    return i ? i->text() : QString();
}

void GrigliaOstruzioni::ImpostaTesto(int colonna, const QString& testo)
{
    if (QTableWidgetItem* i = item(RigaValori, colonna))
        i->setText(testo);
}

// The old marks go first, as they concern the texts being replaced. Angles are shown as given,
// even when they differ from what the lengths would yield, until Memorizza or an edited length
// recomputes them.
void GrigliaOstruzioni::ImpostaValori(const Valori& valori)
{
    rifiutate_->Azzera();
    for (int c = 0; c < NumeroColonne; ++c)
        ImpostaTesto(c, mGlobal::FormattaNumeroLocale(static_cast<double>(valori[std::size_t(c)]),
                                                      QAnyStringView(Formato(c))));
}

void GrigliaOstruzioni::Svuota()
{
    rifiutate_->Azzera();
    for (int c = 0; c < NumeroColonne; ++c)
        ImpostaTesto(c, QString());
}

GrigliaOstruzioni::Valori GrigliaOstruzioni::Memorizza()
{
    Valori v{};
    // Each step takes one group by its angle column, with the distance two columns before and the
    // height one before.
    for (int a : {2, 5, 8}) {
        const float distanza = Numero(Testo(a - 2));
        const float altezza = Numero(Testo(a - 1));
        // Lengths win over a typed angle: distance 2 and height 2 store 45 whatever the cell said.
        // With both at 0 a typed 30 is kept. The stored angle is not rounded, only its text is:
        // 18.4349 is shown with two decimals.
        const float angolo = (distanza != 0.0f || altezza != 0.0f) ? ModuloB::CalcolaAngolo(distanza, altezza)
                                                                   : Numero(Testo(a));
        v[std::size_t(a - 2)] = distanza;
        v[std::size_t(a - 1)] = altezza;
        v[std::size_t(a)] = angolo;
        ImpostaTesto(a, mGlobal::FormattaNumeroLocale(static_cast<double>(angolo), QAnyStringView("0.00")));
    }
    return v;
}

int GrigliaOstruzioni::PrimaNonValida() const
{
    for (int c = 0; c < NumeroColonne; ++c) {
        bool valido = TestoValido(c, Testo(c));
        // A height or depth (column after a distance) without its distance.
        if (valido && (c % 3) == 1)
            valido = !CoppiaSenzaDistanza(Numero(Testo(c - 1)), Numero(Testo(c)));
        // For a broken pair the distance is reported, since that is the value to supply: an empty
        // column 0 with 2 in column 1 returns 0. A height out of range by itself, such as 1200,
        // returns its own column 1.
        if (!valido)
            return (c % 3) == 1 && TestoValido(c, Testo(c)) ? c - 1 : c;
    }
    return -1;
}

int GrigliaOstruzioni::Segna()
{
    // A mark no longer deserved (its pair was mended) goes.
    const int cella = PrimaNonValida();
    for (int c = 0; c < NumeroColonne; ++c)
        if (c != cella && rifiutate_->NonValida(RigaValori, c))
            rifiutate_->Accetta(RigaValori, c);
    // For a broken pair this is the distance's own text, which may be empty.
    if (cella >= 0)
        Rifiuta(cella, Testo(cella));
    return cella;
}

int GrigliaOstruzioni::VerificaValori()
{
    const int cella = Segna();
    if (cella < 0)
        return -1;
    setCurrentCell(RigaValori, cella);
    if (isVisible() && isEnabled())
        setFocus(Qt::OtherFocusReason);
    return cella;
}

void GrigliaOstruzioni::Rifiuta(int colonna, const QString& testo)
{
    rifiutate_->Rifiuta(RigaValori, colonna, testo, 2);
}

bool GrigliaOstruzioni::ConLati(int colonna) const
{
    // Angle column of the group, from any of its three columns: 3, 4 and 5 all give 5.
    const int a = colonna - colonna % 3 + 2;
    return Numero(Testo(a - 2)) != 0.0f || Numero(Testo(a - 1)) != 0.0f;
}

// Must run after the new length is in the cell, with primaConLati taken before it. Distance 4 and
// height 4 write 45; both back to 0 write 0; distance 0 with height 3 changes nothing. When the
// group had no length before and has none now, a typed angle survives.
void GrigliaOstruzioni::LatoCambiato(int colonna, bool primaConLati)
{
    if (ColonnaAngolo(colonna))
        return;
    // The angle follows the lengths it is derived from: computed while the
    // distance is given, none once both are set back to 0 (an overhang no
    // longer there has no angle, and the calculation asks for no factor).
    const int a = colonna - colonna % 3 + 2;
    const float distanza = Numero(Testo(a - 2));
    const float altezza = Numero(Testo(a - 1));
    float angolo = 0.0f;
    if (distanza > 0.0f)
        angolo = ModuloB::CalcolaAngolo(distanza, altezza);
    else if (altezza != 0.0f || !primaConLati)
        return;  // a pair still refused, or an angle typed without lengths
    if (rifiutate_->NonValida(RigaValori, a))
        return;  // a refused angle stays for the user to replace
    ImpostaTesto(a, mGlobal::FormattaNumeroLocale(static_cast<double>(angolo), QAnyStringView("0.00")));
}

bool GrigliaOstruzioni::CellaRifiutata(int colonna) const
{
    return rifiutate_->NonValida(RigaValori, colonna);
}

void GrigliaOstruzioni::AggiornaSuggerimento(QTableWidgetItem* i)
{
    // Setting the tooltip changes the item and so raises itemChanged again; the comparison ends
    // that loop on the second call.
    if (i && i->toolTip() != i->text())
        i->setToolTip(i->text());
}

void GrigliaOstruzioni::keyPressEvent(QKeyEvent* evento)
{
    // While an editor is open its keys belong to the delegate's filter. Otherwise Enter steps
    // right, stopping at the last column, and Delete empties the value.
    if (state() != QAbstractItemView::EditingState) {
        if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
            if (currentColumn() < NumeroColonne - 1)
                setCurrentCell(RigaValori, currentColumn() + 1);
            evento->accept();
            return;
        }
        if (evento->key() == Qt::Key_Delete) {
            if (currentRow() == RigaValori && currentColumn() >= 0) {
                const int c = currentColumn();
                // Same order as in setModelData: the old state of the group is read before the
                // text goes.
                const bool conLati = ConLati(c);
                ImpostaTesto(c, QString());
                LatoCambiato(c, conLati);
            }
            evento->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(evento);
}

QModelIndex GrigliaOstruzioni::moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori)
{
    if ((azione == MoveNext || azione == MovePrevious) && currentRow() == RigaValori) {
        const int colonna = currentColumn() + (azione == MoveNext ? 1 : -1);
        // At either end the current cell is returned, so the walk stops at columns 0 and 8 instead
        // of wrapping into another row.
        return colonna >= 0 && colonna < NumeroColonne ? model()->index(RigaValori, colonna) : currentIndex();
    }
    return QTableWidget::moveCursor(azione, modificatori);
}

// A cell already marked is not refused again here, so leaving the grid repeatedly does not repeat
// its message.
void GrigliaOstruzioni::focusOutEvent(QFocusEvent* evento)
{
    QTableWidget::focusOutEvent(evento);
    // Null when no widget of the application has the focus, as when the user switches to another
    // program; that does not count as leaving either.
    QWidget* verso = QApplication::focusWidget();
    // The cell editor and message windows are no leaving.
    if (!verso || isAncestorOf(verso) || verso->window() != window() || state() == EditingState)
        return;
    // Left by the user: a pair without its distance is marked with its
    // message, and the focus stays where the user sent it.
    if (const int cella = PrimaNonValida(); cella >= 0 && !rifiutate_->NonValida(RigaValori, cella))
        Segna();
}
