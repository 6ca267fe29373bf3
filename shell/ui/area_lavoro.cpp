/*
 * Keeps one QTabWidget per group inside a QStackedWidget, and puts every tab's window behind a
 * plain holder widget, so windows can be made late, swapped or moved between tabs without touching
 * the tabs. The holder's dynamic properties "finestra" (the window, once there is one) and
 * "nomeFinestra" (its name) are the whole record of what a page hosts. Group and tab changes both
 * run through AssicuraOspite, which makes or brings back the window, then
 * AggiornaTitoloAreaLavoro. A page hosted by name can only be made once CreaFinestra is set.
 */
#include "shell/ui/area_lavoro.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The page of a group: a holder whose only child is the hosted window.
QWidget* CreaContenitore(QWidget* parent)
{
    auto* contenitore = new QWidget(parent);
    auto* layout = new QVBoxLayout(contenitore);
    layout->setContentsMargins(0, 0, 0, 0);
    return contenitore;
}

QWidget* Ospitata(QWidget* contenitore)
{
    return contenitore ? contenitore->property("finestra").value<QWidget*>() : nullptr;
}

QString NomeOspitata(QWidget* contenitore)
{
    return contenitore ? contenitore->property("nomeFinestra").toString() : QString();
}

// Whether the holder shows the window: a window built in its page waits
// there, hidden and out of the layout, until the page hosts it.
bool Mostrata(QWidget* contenitore, QWidget* finestra)
{
    // Parentage alone is not enough: a window built as a child of the holder has the right parent
    // before it is in the layout, where indexOf still gives -1.
    return finestra && finestra->parentWidget() == contenitore && contenitore->layout()->indexOf(finestra) >= 0;
}

// The pointer is recorded even when the window is already in place. Adding it to the layout takes
// it from any other holder, whose "finestra" still points to it; that is how a window shared by
// two pages comes back when the other page is shown.
void Ospita(QWidget* contenitore, QWidget* finestra)
{
    contenitore->setProperty("finestra", QVariant::fromValue(finestra));
    if (finestra && !Mostrata(contenitore, finestra)) {
        contenitore->layout()->addWidget(finestra);
        // Changing a widget's parent hides it, so it has to be shown again.
        finestra->show();
    }
}

} // namespace

AreaLavoro::AreaLavoro(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WSC"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    titolo_ = new QLabel(this);
    titolo_->setObjectName(QStringLiteral("titoloAreaLavoro"));
    titolo_->setText(QStringLiteral("Generale"));
    v->addWidget(titolo_);
    tabWS_ = new QStackedWidget(this);
    tabWS_->setObjectName(QStringLiteral("tabWS"));
    v->addWidget(tabWS_, 1);
    for (int g = 0; g < mMappaComandi::NumeroGruppiAreaLavoro; ++g) {
        auto* gruppo = new QTabWidget(tabWS_);
        gruppo->setObjectName(QStringLiteral("gruppoSchede"));
        gruppo->setProperty("indiceGruppo", g);
        gruppo->setDocumentMode(false);
        gruppo->setUsesScrollButtons(true);
        tabGroup_[static_cast<size_t>(g)] = gruppo;
        // Mouse presses on the tabs go to the tab bar, not to this widget, hence the filter.
        gruppo->tabBar()->installEventFilter(this);
        tabWS_->addWidget(gruppo);
        didascalie_.append(QString());
        // A change in a group that is not on screen may lay out a window already made, but neither
        // touches the title nor emits PaginaCambiata. The index is -1 when the last tab goes, and
        // no signal is sent for it.
        connect(gruppo, &QTabWidget::currentChanged, this, [this, g](int pagina) {
            AssicuraOspite(g);
            if (g == GruppoSelezionato()) {
                AggiornaTitoloAreaLavoro(g);
                if (pagina >= 0)
                    emit PaginaCambiata(g, pagina);
            }
        });
    }
    // Connected after the loop because adding the first group already changes the stack's current
    // index, when the other groups do not exist yet.
    connect(tabWS_, &QStackedWidget::currentChanged, this, [this](int g) {
        AssicuraOspite(g);
        AggiornaTitoloAreaLavoro(g);
    });
}

// Returning true swallows the press, so the tab bar never changes page. PrimaDiLasciarePagina is
// tested last and so is asked only for a real move: not for the current tab, a disabled one or the
// empty part of the bar, where tabAt gives -1. Pages selected from code do not pass here.
bool AreaLavoro::eventFilter(QObject* oggetto, QEvent* evento)
{
    // A click on another tab leaves the page in view only once the page
    // let its record go; the click is dropped otherwise.
    if (evento->type() == QEvent::MouseButtonPress && PrimaDiLasciarePagina)
        if (auto* barra = qobject_cast<QTabBar*>(oggetto)) {
            const int scheda = barra->tabAt(static_cast<QMouseEvent*>(evento)->position().toPoint());
            // A tab that is not available takes no click: nothing to leave.
            if (scheda >= 0 && scheda != barra->currentIndex() && barra->isTabEnabled(scheda)
                && !PrimaDiLasciarePagina())
                return true;
        }
    return QWidget::eventFilter(oggetto, evento);
}

QTabWidget* AreaLavoro::Gruppo(int gruppo) const
{
    return gruppo >= 0 && gruppo < mMappaComandi::NumeroGruppiAreaLavoro ? tabGroup_[static_cast<size_t>(gruppo)]
                                                                          : nullptr;
}

void AreaLavoro::InserisciPagina(int gruppo, int posizione, const QString& didascalia, QWidget* finestra)
{
    QTabWidget* tab = Gruppo(gruppo);
    if (!tab)
        return;
    QWidget* contenitore = CreaContenitore(tab);
    const int i = tab->insertTab(posizione, contenitore, didascalia);
    Q_UNUSED(i);
    Ospita(contenitore, finestra);
}

void AreaLavoro::InserisciPagina(int gruppo, int posizione, const QString& didascalia, const QString& nomeFinestra)
{
    QTabWidget* tab = Gruppo(gruppo);
    if (!tab)
        return;
    QWidget* contenitore = CreaContenitore(tab);
    // Set before insertTab: the first tab of an empty group becomes current during that call, and
    // AssicuraOspite may need the name at once.
    contenitore->setProperty("nomeFinestra", nomeFinestra);
    tab->insertTab(posizione, contenitore, didascalia);
}

void AreaLavoro::SostituisciFinestra(int gruppo, int pagina, const QString& nomeFinestra)
{
    QTabWidget* tab = Gruppo(gruppo);
    if (!tab || pagina < 0 || pagina >= tab->count())
        return;
    QWidget* contenitore = tab->widget(pagina);
    if (NomeOspitata(contenitore) == nomeFinestra && Ospitata(contenitore))
        return;
    QWidget* vecchia = Ospitata(contenitore);
    // A shared window that has moved to another page's holder is left there. Otherwise it is
    // hidden and kept alive under the workspace, not deleted, so it can be hosted again.
    if (vecchia && vecchia->parentWidget() == contenitore) {
        contenitore->layout()->removeWidget(vecchia);
        vecchia->hide();
        vecchia->setParent(this);
    }
    // Ospite returns a recorded window before it looks at the name, so a pointer left here would
    // keep the new name from ever being made.
    contenitore->setProperty("finestra", QVariant::fromValue<QWidget*>(nullptr));
    contenitore->setProperty("nomeFinestra", nomeFinestra);
    if (gruppo == GruppoSelezionato() && tab->currentIndex() == pagina)
        AssicuraOspite(gruppo);
}

void AreaLavoro::SostituisciFinestra(int gruppo, int pagina, QWidget* finestra)
{
    QTabWidget* tab = Gruppo(gruppo);
    if (!tab || pagina < 0 || pagina >= tab->count())
        return;
    QWidget* contenitore = tab->widget(pagina);
    QWidget* vecchia = Ospitata(contenitore);
    if (vecchia == finestra)
        return;
    if (vecchia && vecchia->parentWidget() == contenitore) {
        contenitore->layout()->removeWidget(vecchia);
        vecchia->hide();
        vecchia->setParent(this);
    }
    // Unlike the overload by name, this lays the window out at once even if the page is not on
    // screen.
    Ospita(contenitore, finestra);
}

// Returns the recorded window or makes it from the name, without adding it to the layout; the
// callers do that through Ospita. A null result is not recorded, so the next request tries again.
QWidget* AreaLavoro::Ospite(QWidget* contenitore) const
{
    if (!contenitore)
        return nullptr;
    if (QWidget* finestra = Ospitata(contenitore))
        return finestra;
    const QString nome = NomeOspitata(contenitore);
    QWidget* finestra = !nome.isEmpty() && CreaFinestra ? CreaFinestra(nome, contenitore) : nullptr;
    if (finestra) {
        contenitore->setProperty("finestra", QVariant::fromValue(finestra));
        // A window made for a page not on screen waits, hidden, for its page.
        QWidget* padre = finestra->parentWidget();
        // Without a parent the window would stand on its own, and as a child of the main window it
        // would lie over the others. One whose parent is another widget is left alone, since it
        // may be on view there.
        if (!padre || padre == window() || (padre == contenitore && !Mostrata(contenitore, finestra)))
            finestra->hide();
    }
    return finestra;
}

// An explicit request makes the window even while creation is suspended; only AssicuraOspite heeds
// that flag.
QWidget* AreaLavoro::Finestra(int gruppo, int pagina) const
{
    QTabWidget* tab = Gruppo(gruppo);
    if (!tab || pagina < 0 || pagina >= tab->count())
        return nullptr;
    QWidget* contenitore = tab->widget(pagina);
    QWidget* finestra = Ospite(contenitore);
    // The page on screen shows it at once.
    if (finestra && gruppo == GruppoSelezionato() && tab->currentIndex() == pagina && !Mostrata(contenitore, finestra))
        Ospita(contenitore, finestra);
    return finestra;
}

QWidget* AreaLavoro::FinestraCreata(int gruppo, int pagina) const
{
    QTabWidget* tab = Gruppo(gruppo);
    return tab ? Ospitata(tab->widget(pagina)) : nullptr;
}

QString AreaLavoro::NomeFinestra(int gruppo, int pagina) const
{
    QTabWidget* tab = Gruppo(gruppo);
    return tab ? NomeOspitata(tab->widget(pagina)) : QString();
}

QWidget* AreaLavoro::Contenitore(const QString& nomeFinestra) const
{
    for (QTabWidget* tab : tabGroup_)
        for (int p = 0; p < tab->count(); ++p)
            if (NomeOspitata(tab->widget(p)) == nomeFinestra)
                return tab->widget(p);
    return nullptr;
}

bool AreaLavoro::OspitaFinestra(const QString& nomeFinestra) const
{
    for (QTabWidget* tab : tabGroup_)
        for (int p = 0; p < tab->count(); ++p)
            if (NomeOspitata(tab->widget(p)) == nomeFinestra)
                return true;
    return false;
}

// A window already made is laid out in whichever group it is, but a missing one is made only for
// the selected group and while creation is not suspended. Lifting the suspension makes nothing by
// itself: the page stays empty until it is next selected or asked for.
void AreaLavoro::AssicuraOspite(int gruppo)
{
    QTabWidget* tab = Gruppo(gruppo);
    if (!tab || tab->currentIndex() < 0)
        return;
    QWidget* contenitore = tab->currentWidget();
    // Only the page on screen makes its window.
    QWidget* finestra = Ospitata(contenitore);
    if (!finestra && !creazioneSospesa_ && gruppo == GruppoSelezionato())
        finestra = Ospite(contenitore);
    if (finestra && !Mostrata(contenitore, finestra))
        Ospita(contenitore, finestra);
}

int AreaLavoro::GruppoSelezionato() const
{
    return tabWS_->currentIndex();
}

void AreaLavoro::SelezionaGruppo(int gruppo)
{
    if (Gruppo(gruppo))
        tabWS_->setCurrentIndex(gruppo);
}

int AreaLavoro::PaginaSelezionata(int gruppo) const
{
    QTabWidget* tab = Gruppo(gruppo);
    return tab ? tab->currentIndex() : -1;
}

void AreaLavoro::SelezionaPagina(int gruppo, int pagina)
{
    QTabWidget* tab = Gruppo(gruppo);
    if (!tab || pagina < 0 || pagina >= tab->count())
        return;
    tab->setCurrentIndex(pagina);
    // Needed when the page was already current: setCurrentIndex then emits nothing, and a window
    // not yet made or moved elsewhere would stay missing.
    AssicuraOspite(gruppo);
}

void AreaLavoro::Mostra(const mMappaComandi::IndirizzoPagina& indirizzo)
{
    // The group goes first so that the page change happens in the selected group and emits
    // PaginaCambiata; the other way round it would pass silently. The group's previous page comes
    // on screen in between, and its window may be made.
    SelezionaGruppo(indirizzo.gruppo);
    SelezionaPagina(indirizzo.gruppo, indirizzo.pagina);
}

int AreaLavoro::NumeroPagine(int gruppo) const
{
    QTabWidget* tab = Gruppo(gruppo);
    return tab ? tab->count() : 0;
}

QString AreaLavoro::Titolo() const
{
    return titolo_->text();
}

// The title is stored for the selected group and its current page, replacing any earlier one, and
// TitoloCambiato is emitted even if the text is the same.
void AreaLavoro::ImpostaTitolo(const QString& titolo)
{
    titolo_->setText(titolo);
    const int g = GruppoSelezionato();
    if (g >= 0 && g < didascalie_.size()) {
        didascalie_[g] = titolo;
        if (PaginaSelezionata(g) >= 0)
            titoliPagine_.insert({g, PaginaSelezionata(g)}, titolo);
    }
    emit TitoloCambiato(titolo);
}

QString AreaLavoro::DidascaliaGruppo(int gruppo) const
{
    return gruppo >= 0 && gruppo < didascalie_.size() ? didascalie_.at(gruppo) : QString();
}

void AreaLavoro::AggiornaTitoloAreaLavoro(int gruppo)
{
    // A group without pages leaves the title as it is.
    if (NumeroPagine(gruppo) < 1)
        return;
    const int pagina = PaginaSelezionata(gruppo);
    // Titles are keyed by group and page position, not by window, so replacing a page's window
    // keeps its title. For page 1 of group 2 with nothing stored, TitoloPagina is asked, then the
    // tab caption is used if that gives an empty text; the result is stored under {2, 1} and
    // TitoloPagina is not asked again while it is not empty.
    QString titolo = titoliPagine_.value({gruppo, pagina});
    if (titolo.isEmpty()) {
        titolo = TitoloPagina ? TitoloPagina(gruppo, pagina) : QString();
        if (titolo.isEmpty())
            titolo = Gruppo(gruppo)->tabText(pagina);
        titoliPagine_.insert({gruppo, pagina}, titolo);
    }
    didascalie_[gruppo] = titolo;
    // The group's caption is updated before this exit, so it is right even when the label already
    // shows the same text and no signal is due.
    if (titolo_->text() == titolo)
        return;
    titolo_->setText(titolo);
    emit TitoloCambiato(titolo);
}
