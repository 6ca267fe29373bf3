#include "input/ui/ordine_tab.h"
#include "input/ui/filtro_applicazione.h"

#include "app/pagina_ospitata.h"
#include "input/ui/pagina_input.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace mOrdineTab {

namespace {

// Pixels two boxes of one row may stand apart in height (a list box is a
// little taller than a text box beside it).
constexpr int kTolleranza = 2;

// A box whose parts take the focus for it.
bool Composto(const QWidget* w)
{
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractItemView*>(w);
}

// A widget that hands its focus to a part of it (a tab widget to its tab
// bar) is not a box of its own: the part is.
bool Campo(const QWidget* w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
        && (!w->focusProxy() || Composto(w));
}

// Holds a box Tab reaches (not inside a compound box).
bool ConCampi(const QWidget* w)
{
    if (Campo(w))
        return true;
    if (Composto(w) || !w->isVisible())
        return false;
    for (const QObject* o : w->children())
        if (o->isWidgetType() && ConCampi(static_cast<const QWidget*>(o)))
            return true;
    return false;
}

// The children in reading order: rows of boxes that stand side by side,
// top to bottom, each row left to right.
std::vector<QWidget*> InLettura(std::vector<QWidget*> figli)
{
    std::stable_sort(figli.begin(), figli.end(),
                     [](const QWidget* a, const QWidget* b) { return a->geometry().top() < b->geometry().top(); });
    std::vector<QWidget*> ordinati;
    std::size_t inizio = 0;
    while (inizio < figli.size()) {
        const QRect primo = figli[inizio]->geometry();
        std::size_t fine = inizio + 1;
        while (fine < figli.size() && figli[fine]->geometry().top() < primo.bottom() - kTolleranza)
            ++fine;
        std::stable_sort(figli.begin() + std::ptrdiff_t(inizio), figli.begin() + std::ptrdiff_t(fine),
                         [](const QWidget* a, const QWidget* b) { return a->geometry().left() < b->geometry().left(); });
        ordinati.insert(ordinati.end(), figli.begin() + std::ptrdiff_t(inizio), figli.begin() + std::ptrdiff_t(fine));
        inizio = fine;
    }
    return ordinati;
}

void Raccogli(QWidget* nodo, QList<QWidget*>& campi)
{
    std::vector<QWidget*> figli;
    for (QObject* o : nodo->children())
        if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow() && ConCampi(static_cast<QWidget*>(o)))
            figli.push_back(static_cast<QWidget*>(o));
    for (QWidget* figlio : InLettura(std::move(figli))) {
        if (Campo(figlio))
            campi << figlio;
        if (!Composto(figlio))
            Raccogli(figlio, campi);
    }
}

// Marks a dialog that follows the order on screen.
constexpr char kSegue[] = "brxOrdineTabDaSchermo";

// The page that holds the widget: the outermost input page (for a page
// hosted in another), else the page the main window hosts (the results),
// else the dialog that follows the order on screen.
QWidget* PaginaDi(QWidget* w)
{
    QWidget* pagina = nullptr;
    QWidget* p = w;
    for (; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<PaginaInput*>(p) || (!pagina && dynamic_cast<PaginaOspitata*>(p)))
            pagina = p;
    if (!pagina && p && p->property(kSegue).toBool())
        pagina = p;
    return pagina;
}

class FiltroOrdineTab : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress || oggetto != QApplication::focusWidget())
            return false;
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto != Qt::Key_Tab && tasto != Qt::Key_Backtab && tasto != Qt::Key_Return && tasto != Qt::Key_Enter)
            return false;
        if (QWidget* pagina = PaginaDi(static_cast<QWidget*>(oggetto)))
            Riordina(pagina);
        return false;
    }
};

} // namespace

void Installa()
{
    mFiltroApplicazione::InstallaUnaVolta<FiltroOrdineTab>();
}

void Segui(QWidget* dialogo)
{
    Installa();
    if (dialogo)
        dialogo->setProperty(kSegue, true);
}

QList<QWidget*> CampiInOrdine(QWidget* radice)
{
    QList<QWidget*> campi;
    if (radice && radice->isVisible())
        Raccogli(radice, campi);
    return campi;
}

void Riordina(QWidget* radice)
{
    const QList<QWidget*> campi = CampiInOrdine(radice);
    for (qsizetype i = 0; i + 1 < campi.size(); ++i)
        QWidget::setTabOrder(campi[i], campi[i + 1]);
}

} // namespace mOrdineTab
