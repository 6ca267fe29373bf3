#include "input/ui/griglia_ostruzioni.h"

#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "engine/envelope/formule_involucro.h"
#include "input/ui/casella_numerica.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

constexpr int kAltezzaRiga = 21;

const char* Formato(int colonna) { return GrigliaOstruzioni::ColonnaAngolo(colonna) ? "0.00" : "0.000"; }

float Numero(const QString& testo) { return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(testo)); }

QString Formatta(int colonna, const QString& testo)
{
    if (testo.trimmed().isEmpty())
        return QString();
    return mGlobal::FormattaNumeroLocale(static_cast<double>(Numero(testo)), QAnyStringView(Formato(colonna)));
}

} // namespace

// The cell editor of row 2: the number filter, the computed angle on opening,
// and a refused value keeps the editor open.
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

    void setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const override
    {
        const QString testo = static_cast<QLineEdit*>(editor)->text();
        if (!GrigliaOstruzioni::TestoValido(indice.column(), testo))
            return;
        modello->setData(indice, Formatta(indice.column(), testo));
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        auto* editor = qobject_cast<QLineEdit*>(oggetto);
        if (!editor)
            return QStyledItemDelegate::eventFilter(oggetto, evento);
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
            if (!rifiuto_) {
                rifiuto_ = true;
                griglia_->Messaggio();
                rifiuto_ = false;
            }
            if (evento->type() == QEvent::FocusOut)
                QTimer::singleShot(0, editor, [editor] { editor->setFocus(Qt::OtherFocusReason); });
            return true;
        }
        if (invio) {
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
    setFixedHeight(4 * kAltezzaRiga + 2 * frameWidth() + 2);
    setMinimumWidth(NumeroColonne * 80);
    setCurrentCell(RigaValori, 0);
    connect(this, &QTableWidget::itemChanged, this, &GrigliaOstruzioni::AggiornaSuggerimento);
}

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
    const QTableWidgetItem* i = item(RigaValori, colonna);
    return i ? i->text() : QString();
}

void GrigliaOstruzioni::ImpostaTesto(int colonna, const QString& testo)
{
    if (QTableWidgetItem* i = item(RigaValori, colonna))
        i->setText(testo);
}

void GrigliaOstruzioni::ImpostaValori(const Valori& valori)
{
    for (int c = 0; c < NumeroColonne; ++c)
        ImpostaTesto(c, mGlobal::FormattaNumeroLocale(static_cast<double>(valori[std::size_t(c)]),
                                                      QAnyStringView(Formato(c))));
}

void GrigliaOstruzioni::Svuota()
{
    for (int c = 0; c < NumeroColonne; ++c)
        ImpostaTesto(c, QString());
}

GrigliaOstruzioni::Valori GrigliaOstruzioni::Memorizza()
{
    Valori v{};
    for (int a : {2, 5, 8}) {
        const float distanza = Numero(Testo(a - 2));
        const float altezza = Numero(Testo(a - 1));
        const float angolo = (distanza != 0.0f || altezza != 0.0f) ? ModuloB::CalcolaAngolo(distanza, altezza)
                                                                   : Numero(Testo(a));
        v[std::size_t(a - 2)] = distanza;
        v[std::size_t(a - 1)] = altezza;
        v[std::size_t(a)] = angolo;
        ImpostaTesto(a, mGlobal::FormattaNumeroLocale(static_cast<double>(angolo), QAnyStringView("0.00")));
    }
    return v;
}

int GrigliaOstruzioni::VerificaValori()
{
    for (int c = 0; c < NumeroColonne; ++c) {
        bool valido = TestoValido(c, Testo(c));
        // A height or depth (column after a distance) without its distance.
        if (valido && (c % 3) == 1)
            valido = !CoppiaSenzaDistanza(Numero(Testo(c - 1)), Numero(Testo(c)));
        if (!valido) {
            const int cella = (c % 3) == 1 && TestoValido(c, Testo(c)) ? c - 1 : c;
            Messaggio();
            setCurrentCell(RigaValori, cella);
            return cella;
        }
    }
    return -1;
}

void GrigliaOstruzioni::Messaggio() { mGlobalFunctions::MostraMessaggioStandard(contesto_, 2); }

void GrigliaOstruzioni::AggiornaSuggerimento(QTableWidgetItem* i)
{
    if (i && i->toolTip() != i->text())
        i->setToolTip(i->text());
}

void GrigliaOstruzioni::keyPressEvent(QKeyEvent* evento)
{
    if (state() != QAbstractItemView::EditingState) {
        if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
            if (currentColumn() < NumeroColonne - 1)
                setCurrentCell(RigaValori, currentColumn() + 1);
            evento->accept();
            return;
        }
        if (evento->key() == Qt::Key_Delete) {
            if (currentRow() == RigaValori && currentColumn() >= 0)
                ImpostaTesto(currentColumn(), QString());
            evento->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(evento);
}

void GrigliaOstruzioni::focusOutEvent(QFocusEvent* evento)
{
    QTableWidget::focusOutEvent(evento);
    QWidget* verso = QApplication::focusWidget();
    // The cell editor and message windows are no leaving.
    if (!verso || isAncestorOf(verso) || verso->window() != window() || state() == EditingState)
        return;
    if (VerificaValori() >= 0)
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}
