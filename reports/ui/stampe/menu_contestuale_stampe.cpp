/*
 * Builds the context menu of the print pane and sets its entries to match the document's state
 * before it opens. Each command entry carries its numeric id as action data: triggering it passes
 * that id to the callback, and the preparation step uses the same id to decide what is enabled or
 * visible. The two functions also share the object names of the top-level entries, so ids and
 * names must change together in both.
 */
#include "reports/ui/stampe/menu_contestuale_stampe.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace brx::report {

QMenu* CreaMenuContestuale(QWidget* genitore, std::function<void(int)> esegui)
{
    auto* menu = new QMenu(genitore);
    menu->setObjectName(QStringLiteral("Context Menu"));
    const auto voce = [esegui](QMenu* m, int id, const QString& testo) {
        QAction* a = m->addAction(testo);
        a->setData(id);
        // The menu is the connection's context object, and the callback is held by copy, so the
        // caller's function object need not outlive this call.
        QObject::connect(a, &QAction::triggered, m, [esegui, id] { esegui(id); });
        return a;
    };
    voce(menu, 800, QStringLiteral("Taglia"));
    voce(menu, 801, QStringLiteral("Copia"));
    voce(menu, 802, QStringLiteral("Incolla"));
    QMenu* campi = menu->addMenu(QStringLiteral("&Campi"));
    // The name goes on the submenu's action because a walk over actions() meets actions, not QMenu
    // objects.
    campi->menuAction()->setObjectName(QStringLiteral("menuCampi"));
    voce(campi, 755, QStringLiteral("Inserisci"));
    voce(campi, 756, QStringLiteral("Elimina"));
    voce(campi, 757, QStringLiteral("Sostituisci"));
    QAction* separatore = menu->addSeparator();
    separatore->setObjectName(QStringLiteral("separatoreTabella"));
    QMenu* tabella = menu->addMenu(QStringLiteral("&Tabella"));
    tabella->menuAction()->setObjectName(QStringLiteral("menuTabella"));
    QMenu* inserisci = tabella->addMenu(QStringLiteral("Inserisci"));
    voce(inserisci, 807, QStringLiteral("Tabella..."));
    voce(inserisci, 811, QStringLiteral("Colonna a sinistra"));
    voce(inserisci, 812, QStringLiteral("Colonna a destra"));
    voce(inserisci, 809, QStringLiteral("Riga sopra"));
    voce(inserisci, 810, QStringLiteral("Riga sotto"));
    QMenu* elimina = tabella->addMenu(QStringLiteral("Elimina"));
    elimina->menuAction()->setData(1);
    voce(elimina, 815, QStringLiteral("Tabella"));
    voce(elimina, 813, QStringLiteral("Colonna"));
    voce(elimina, 814, QStringLiteral("Riga"));
    QMenu* dividi = tabella->addMenu(QStringLiteral("Dividi"));
    dividi->menuAction()->setData(821);
    voce(dividi, 822, QStringLiteral("Prima"));
    voce(dividi, 823, QStringLiteral("Dopo"));
    voce(tabella, 808, QStringLiteral("Proprietà tabella..."));
    return menu;
}

// Needs a menu built by CreaMenuContestuale: the three named entries are dereferenced without a
// null check.
void PreparaMenuContestuale(QMenu* menu, const StatoDocumentoStampe& s, bool campiVisibili)
{
    QAction* campi = nullptr;
    QAction* separatore = nullptr;
    QMenu* tabella = nullptr;
    for (QAction* a : menu->actions()) {
        if (a->objectName() == QLatin1String("menuCampi"))
            campi = a;
        else if (a->objectName() == QLatin1String("separatoreTabella"))
            separatore = a;
        else if (a->objectName() == QLatin1String("menuTabella"))
            tabella = a->menu();
        else if (a->data().toInt() == 800 || a->data().toInt() == 801)
            a->setEnabled(s.testoSelezionato);
        else if (a->data().toInt() == 802)
            a->setEnabled(s.appuntiConTesto);
    }
    campi->setVisible(campiVisibili);
    separatore->setVisible(!campiVisibili);
    for (QAction* a : campi->menu()->actions()) {
        const int id = a->data().toInt();
        // With the caret in a field, 755 is disabled while 756 and 757 are enabled; outside a
        // field it is the reverse.
        a->setEnabled(id == 755 ? !s.inCampo : s.inCampo);
    }
    const std::function<void(QMenu*)> applica = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            const int id = a->data().toInt();
            // A submenu without data reads as id 0 and is descended into. Those with 1 and 821 get
            // a rule themselves, and their entries are not visited.
            if (a->menu() && id != 1 && id != 821) {
                applica(a->menu());
                continue;
            }
            const StatoControlloStampe r = StatoComandoStampe(id, s);
            // An unset value leaves the action as it was, including what an earlier preparation of
            // the same menu set.
            if (r.abilitato)
                a->setEnabled(*r.abilitato);
            if (r.visibile)
                a->setVisible(*r.visibile);
        }
    };
    applica(tabella);
}

} // namespace brx::report
