/*
 * Builds a ribbon from a table of commands and reports what the user does through one signal,
 * Comando(id, parameter). The constructor makes one action per command, then the menus, tab pages
 * and controls, which find their action by id. Actions carry the visible, enabled and checked
 * state and the controls follow them. Lookups go through hashes filled during construction:
 * azioni_ for actions, widget_ for controls, gruppi_ for group frames. Esegui runs a command from
 * code by the same ids and ends in the same signal. The recent files, the gallery items and the
 * folded state can be changed later, and the layout can be saved as text.
 */
#include "shell/ui/barra_multifunzione.h"

#include "shell/ui/stile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {

// Packs tab and group into one hash key, the tab in the high 32 bits and the group in the low
// ones: tab 2, group 3 gives 2 * 4294967296 + 3 = 8589934595. The same group number on two tabs
// therefore gives two keys.
quint64 ChiaveGruppo(int scheda, int gruppo)
{
    // Each number passes through quint32 first, so that a negative group cannot spread its sign
    // bits over the tab's half.
    return (static_cast<quint64>(static_cast<quint32>(scheda)) << 32) | static_cast<quint32>(gruppo);
}

QFrame* Separatore(QWidget* parent)
{
    auto* linea = new QFrame(parent);
    linea->setObjectName(QStringLiteral("separatoreRibbon"));
    linea->setFrameShape(QFrame::VLine);
    linea->setFrameShadow(QFrame::Plain);
    return linea;
}

// Pixels, for the whole stack of pages. The gallery takes its own height from this value: 92 - 24
// = 68.
constexpr int AltezzaPagina = 92;

// A ribbon button a little wider than the text needs: the style sheet's
// border and padding are not in the tool button's own size hint, and the
// caption would otherwise be elided.
class PulsanteRibbon : public QToolButton
{
public:
    using QToolButton::QToolButton;
    QSize sizeHint() const override { return QToolButton::sizeHint() + QSize(2, 0); }
    // The minimum is the full hint, so the layouts do not squeeze a caption and the page's
    // minimumSizeHint, which Adatta compares with the window, counts captions at full width.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// A control of a tab is shown, hidden, enabled and disabled with its action.
void SeguiVisibilita(QAction* azione, QWidget* controllo)
{
    auto segui = [azione, controllo]() {
        controllo->setVisible(azione->isVisible());
        controllo->setEnabled(azione->isEnabled());
    };
    // Run once by hand, because changed() reports only later changes and the control must start in
    // the action's present state.
    segui();
    // The control is the context object, so the connection ends when the control is destroyed and
    // the lambda cannot touch a dead widget.
    QObject::connect(azione, &QAction::changed, controllo, segui);
}
constexpr int RigheColonnaCompatta = 3;

// A tab's page in a horizontal scroll area. When the groups do not fit the
// window, the buttons that have an icon drop their captions (the caption
// stays the action's text and its tooltip); when even that does not fit,
// the page scrolls, so no control is ever squeezed or cut.
class AreaScheda : public QScrollArea
{
public:
    explicit AreaScheda(QWidget* parent)
        : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("areaSchedaRibbon"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        horizontalScrollBar()->setFixedHeight(8);
    }

    // The page, built in viewport(): moved there once built, its whole tree
    // would take the style again.
    void ImpostaPagina(QWidget* pagina)
    {
        // Call it once, with the page complete. The event filter reports the page's layout changes
        // to Adatta.
        pagina_ = pagina;
        setWidget(pagina);
        // Must follow setWidget, which turns automatic background filling on for the widget it
        // receives.
        pagina->setAutoFillBackground(false);
        pagina->installEventFilter(this);
    }

    bool Compressa() const { return compressa_; }

    // Captions shown or dropped after the width at hand.
    void Adatta()
    {
        // Changing button styles alters the layout and can lead back here through resizeEvent or
        // eventFilter; the flag stops that recursion. Before ImpostaPagina there is no page to
        // measure.
        if (adattando_ || !pagina_)
            return;
        adattando_ = true;
        const int disponibile = viewport()->width();
        // The two directions use different widths, so the page does not flicker between states. A
        // page needing 900 with captions drops them in a viewport of 800; if that saves 120 it
        // then needs 780, and the captions return only once the viewport reaches 780 + 120 = 900.
        if (compressa_) {
            if (LarghezzaEstesa() <= disponibile)
                Comprimi(false);
        } else if (pagina_->minimumSizeHint().width() > disponibile) {
            Comprimi(true);
        }
        adattando_ = false;
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QScrollArea::resizeEvent(e);
        Adatta();
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Groups shown or hidden change the width the page needs.
        if (o == pagina_ && e->type() == QEvent::LayoutRequest && isVisible())
            Adatta();
        // The base class filters the same page to keep its scroll range and size up to date, so
        // the event is passed on in either case.
        return QScrollArea::eventFilter(o, e);
    }

private:
    // The buttons that may lose their caption are those CreaControllo marked with the property
    // "stileEsteso"; other tool buttons on the page keep their look.
    QList<QToolButton*> Comprimibili() const
    {
        QList<QToolButton*> pulsanti;
        for (QToolButton* b : pagina_->findChildren<QToolButton*>())
            if (b->property("stileEsteso").isValid())
                pulsanti.append(b);
        return pulsanti;
    }

    // The page's width with every caption shown: the compressed width plus
    // what each visible button saved (an upper bound where buttons share a
    // column, so the page widens again only when it surely fits).
    int LarghezzaEstesa() const
    {
        // Meaningful only while the page is compressed, since the savings are added to a minimum
        // width measured without captions. isVisibleTo(pagina_) leaves out buttons whose command
        // or group is hidden, whether or not the tab itself is on screen.
        int larghezza = pagina_->minimumSizeHint().width();
        for (QToolButton* b : Comprimibili())
            if (b->isVisibleTo(pagina_))
                larghezza += b->property("risparmio").toInt();
        return larghezza;
    }

    // Switches the marked buttons, hidden ones included, between icon alone and their stored
    // style. Each saving is measured here, so a button that becomes visible later already has its
    // figure for LarghezzaEstesa.
    void Comprimi(bool comprimi)
    {
        compressa_ = comprimi;
        for (QToolButton* b : Comprimibili()) {
            const auto esteso = static_cast<Qt::ToolButtonStyle>(b->property("stileEsteso").toInt());
            if (comprimi) {
                // The width must be read before the style changes: a button of 70 that shrinks to
                // 28 stores a saving of 42.
                const int prima = b->sizeHint().width();
                b->setToolButtonStyle(Qt::ToolButtonIconOnly);
                b->setProperty("risparmio", qMax(0, prima - b->sizeHint().width()));
            } else {
                b->setToolButtonStyle(esteso);
            }
        }
        // Tells the enclosing layouts that the page's size hints have changed.
        pagina_->updateGeometry();
    }

    QWidget* pagina_ = nullptr;
    bool compressa_ = false;
    // True while Adatta is running, to refuse nested calls.
    bool adattando_ = false;
};

} // namespace

BarraMultifunzione::BarraMultifunzione(QWidget* parent)
    : BarraMultifunzione(mComandiRibbon::TabellaPrincipale(), parent)
{
}

// Gives an empty string when the table has no such group on that tab.
QString BarraMultifunzione::didascaliaGruppo(int scheda, int gruppo) const
{
    for (const auto& g : tabella_.gruppi)
        if (g.scheda == scheda && g.id == gruppo)
            return g.didascalia;
    return {};
}

BarraMultifunzione::BarraMultifunzione(const TabellaRibbon& tabella, QWidget* parent)
    : QWidget(parent), tabella_(tabella)
{
    setObjectName(QStringLiteral("ribbon"));
    setAttribute(Qt::WA_StyledBackground, true);

    // The actions come first: the menus, quick-access buttons, Help button and tab pages built
    // below all fetch them with Azione(id).
    for (const DefinizioneComando& d : tabella_.comandi)
        CreaAzione(d);

    auto* verticale = new QVBoxLayout(this);
    verticale->setContentsMargins(0, 0, 0, 0);
    verticale->setSpacing(0);

    // Tab row: File, quick access, tabs, Help on the right.
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(4, 3, 4, 0);
    riga->setSpacing(2);
    // The File button, quick access, Help and the key bindings belong to the complete table only.
    // A partial table gives a ribbon with just its tabs, and the fixed ids used in these blocks
    // need not exist in it.
    if (tabella_.completa) {
        auto* file = new QToolButton(this);
        file->setObjectName(QStringLiteral("pulsanteFile"));
        file->setText(QStringLiteral("&File"));
        file->setIcon(mStile::IconaComando(1200));
        file->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        file->setPopupMode(QToolButton::InstantPopup);
        // Has to run before the quick-access loop. It deletes and replaces the actions of split
        // buttons and of the recent list, and a copy connected earlier would be tied to an action
        // that no longer exists.
        CostruisciMenuFile(file);
        riga->addWidget(file);

        for (const auto& copia : mComandiRibbon::AccessoRapido()) {
            auto* pulsante = new QToolButton(this);
            pulsante->setObjectName(QStringLiteral("accessoRapido%1").arg(copia.id));
            pulsante->setIcon(mStile::IconaComando(copia.icona));
            pulsante->setIconSize(QSize(16, 16));
            pulsante->setAutoRaise(true);
            // Each quick-access id must also be in the command table, because the action is used
            // at once for the tooltip and the connection.
            QAction* azione = Azione(copia.id);
            pulsante->setToolTip(mComandiRibbon::SenzaTastoAccesso(azione->text()));
            connect(pulsante, &QToolButton::clicked, azione, &QAction::trigger);
            riga->addWidget(pulsante);
            // The position in this list identifies the copy in CopiaVisibile, MostraCopia and the
            // saved layout text. The customisation arrow below is not added, so a layout cannot
            // hide it.
            copie_.append(pulsante);
        }
        // The customisation entry of the quick-access copies.
        auto* personalizza = new QToolButton(this);
        personalizza->setObjectName(QStringLiteral("personalizzaAccessoRapido"));
        personalizza->setArrowType(Qt::DownArrow);
        personalizza->setAutoRaise(true);
        personalizza->setFixedWidth(14);
        personalizza->setToolTip(QStringLiteral("Personalizza barra di accesso rapido"));
        connect(personalizza, &QToolButton::clicked, this,
                [this]() { emit Comando(mComandiRibbon::IdPersonalizzaAccessoRapido, QVariant()); });
        riga->addWidget(personalizza);
    }
    riga->addSpacing(8);

    schede_ = new QTabBar(this);
    schede_->setDrawBase(false);
    schede_->setExpanding(false);
    // Tabs, stack pages and pagine_ are filled in the same table order, so one position addresses
    // all three. The first addTab already changes the current tab, but currentChanged is connected
    // further down, so construction sends no command.
    for (const auto& s : tabella_.schede)
        schede_->addTab(s.didascalia);
    riga->addWidget(schede_);
    riga->addStretch(1);

    if (tabella_.completa) {
        auto* help = new QToolButton(this);
        help->setObjectName(QStringLiteral("pulsanteHelp"));
        help->setDefaultAction(Azione(1300));
        help->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        help->setPopupMode(QToolButton::InstantPopup);
        CostruisciMenuHelp(help);
        riga->addWidget(help);
    }
    verticale->addLayout(riga);

    pila_ = new QStackedWidget(this);
    pila_->setObjectName(QStringLiteral("ribbonPagine"));
    pila_->setFixedHeight(AltezzaPagina);
    for (const auto& s : tabella_.schede)
        CostruisciScheda(s.indice);
    verticale->addWidget(pila_);

    // The single path for a tab change, by the user or by SelezionaScheda: show the matching page,
    // keep it folded if the ribbon is minimised, then report the new tab.
    connect(schede_, &QTabBar::currentChanged, this, [this](int indice) {
        pila_->setCurrentIndex(indice);
        if (minimizzata_)
            pila_->setVisible(false);
        emit Comando(mComandiRibbon::IdSchedaSelezionata, indice);
    });
    connect(schede_, &QTabBar::tabBarDoubleClicked, this, [this](int) { ImpostaMinimizzata(!minimizzata_); });

    if (tabella_.completa) {
        for (const auto& s : mComandiRibbon::Scorciatoie()) {
            QAction* azione = Azione(s.id);
            // The keys are written in Qt's portable form, so they are read the same way on each
            // platform and in each interface language.
            azione->setShortcut(QKeySequence(s.tasti, QKeySequence::PortableText));
            azione->setShortcutContext(Qt::WindowShortcut);
        }
    }
    // Added to the ribbon so that the key bindings work anywhere in the window.
    for (QAction* azione : std::as_const(azioni_))
        addAction(azione);
}

// Makes the action that stands for one table row and files it under the command id. Ids must be
// unique over the whole table, menus included, since later lookups use the id alone.
QAction* BarraMultifunzione::CreaAzione(const DefinizioneComando& d)
{
    auto* azione = new QAction(this);
    azione->setText(d.didascalia);
    azione->setData(d.id);
    azione->setObjectName(QStringLiteral("comando%1").arg(d.id));
    azione->setProperty("gruppo", didascaliaGruppo(d.scheda, d.gruppo));
    // TrovaControllo compares this value to tell whether an id belongs to the kind of control
    // asked for.
    azione->setProperty("tipo", static_cast<int>(d.tipo));
    azione->setIcon(mStile::IconaComando(d.icona));
    azione->setIconVisibleInMenu(true);
    if (!d.suggerimento.isEmpty())
        azione->setToolTip(d.suggerimento);
    azione->setVisible(d.visibile);
    azione->setEnabled(d.abilitato);
    if (d.tipo == TipoControllo::CasellaControllo)
        azione->setCheckable(true);
    const int id = d.id;
    // A label runs nothing, and the recent list reports through its own entries, which send
    // IdFileRecente with the path. For the rest, triggered() becomes Comando with an invalid
    // QVariant, meaning no parameter.
    if (d.tipo != TipoControllo::Etichetta && d.tipo != TipoControllo::ElencoRecenti)
        connect(azione, &QAction::triggered, this, [this, id]() { emit Comando(id, QVariant()); });
    azioni_.insert(d.id, azione);
    return azione;
}

// Lists the table rows placed in the File menu, in table order. Two kinds of row become submenus,
// and for these the action made by CreaAzione is replaced by the submenu's own action.
void BarraMultifunzione::CostruisciMenuFile(QToolButton* file)
{
    menuFile_ = new QMenu(file);
    menuFile_->setObjectName(QStringLiteral("menuFile"));
    for (const DefinizioneComando& d : tabella_.comandi) {
        if (d.scheda != PosizioneControllo::MenuFile)
            continue;
        // A line is added only after a real entry, so the menu does not open with a separator or
        // show two in a row.
        if (d.separatore || d.tipo == TipoControllo::PulsanteInferiore)
            if (!menuFile_->actions().isEmpty() && !menuFile_->actions().last()->isSeparator())
                menuFile_->addSeparator();
        if (d.tipo == TipoControllo::PulsanteDiviso) {
            // The face runs its own id (no action); the popup holds the imports.
            auto* importa = new QMenu(d.didascalia, menuFile_);
            importa->setIcon(mStile::IconaComando(d.icona));
            auto* intestazione = new QWidgetAction(importa);
            auto* etichetta = new QLabel(mComandiRibbon::SenzaTastoAccesso(d.didascalia));
            etichetta->setMinimumWidth(296);
            etichetta->setStyleSheet(QStringLiteral("font-weight: bold; padding: 4px 8px; background: #e4ecf4;"));
            intestazione->setDefaultWidget(etichetta);
            importa->addAction(intestazione);
            for (const DefinizioneComando& voce : tabella_.comandi)
                if (voce.scheda == PosizioneControllo::MenuImporta)
                    importa->addAction(Azione(voce.id));
            QAction* faccia = importa->menuAction();
            faccia->setData(d.id);
            // The placeholder goes, together with its connection, and the submenu's action takes
            // its id. Azione(id) then returns the entry shown in the menu, and changes of its
            // visible or enabled state act on that entry.
            delete azioni_.take(d.id);
            azioni_.insert(d.id, faccia);
            faccia->setObjectName(QStringLiteral("comando%1").arg(d.id));
            faccia->setProperty("tipo", static_cast<int>(d.tipo));
            // Esegui reaches this through trigger() when it is asked for the split button's own
            // id.
            connect(faccia, &QAction::triggered, this, [this, id = d.id]() { emit Comando(id, QVariant()); });
            menuFile_->addMenu(importa);
            continue;
        }
        if (d.tipo == TipoControllo::ElencoRecenti) {
            menuRecenti_ = new QMenu(d.didascalia, menuFile_);
            menuRecenti_->setObjectName(QStringLiteral("menuRecenti"));
            QAction* voce = menuRecenti_->menuAction();
            // The same exchange as for the split button: from here on the id leads to the
            // submenu's action.
            delete azioni_.take(d.id);
            azioni_.insert(d.id, voce);
            voce->setData(d.id);
            voce->setProperty("tipo", static_cast<int>(d.tipo));
            menuFile_->addMenu(menuRecenti_);
            // The list is normally still empty at this point, so this call leaves the submenu
            // disabled until ImpostaFileRecenti supplies paths.
            AggiornaMenuRecenti();
            continue;
        }
        menuFile_->addAction(Azione(d.id));
    }
    file->setMenu(menuFile_);
}

void BarraMultifunzione::CostruisciMenuHelp(QToolButton* help)
{
    menuHelp_ = new QMenu(help);
    for (const DefinizioneComando& d : tabella_.comandi) {
        // Rows of the drop-down button kind are not listed as entries, only the commands.
        if (d.scheda != PosizioneControllo::MenuHelp || d.tipo == TipoControllo::PulsanteMenu)
            continue;
        if (d.separatore)
            menuHelp_->addSeparator();
        menuHelp_->addAction(Azione(d.id));
    }
    help->setMenu(menuHelp_);
}

// Builds the widget for one row, ties it to the row's action and records it in widget_. Each kind
// sends Comando with its own parameter: text for combos, edit boxes and the hosted list, a 1-based
// position for the gallery, a number for the scroll bar. Check boxes and buttons go through their
// action, which sends none.
QWidget* BarraMultifunzione::CreaControllo(const DefinizioneComando& d, QWidget* parent, bool compatto)
{
    QAction* azione = Azione(d.id);
    QWidget* w = nullptr;
    switch (d.tipo) {
    case TipoControllo::Combo: {
        auto* contenitore = new QWidget(parent);
        auto* h = new QHBoxLayout(contenitore);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        if (d.mostraDidascalia)
            h->addWidget(new QLabel(mComandiRibbon::SenzaTastoAccesso(d.didascalia), contenitore));
        auto* combo = new QComboBox(contenitore);
        // A pick list unless the table allows typed text (font name and size).
        combo->setEditable(d.modificabile);
        combo->addItems(d.voci);
        if (d.modificabile) {
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setEditText(d.testoIniziale);
            // A typed value is applied on Enter and when the box loses the
            // focus, once per edit.
            QLineEdit* riga = combo->lineEdit();
            connect(riga, &QLineEdit::returnPressed, this, [this, id = d.id, combo, riga]() {
                // The flag is cleared before the command is sent. Enter also raises
                // editingFinished, as does a focus loss caused by the command itself, and the
                // handler below then finds the text unmodified and returns.
                riga->setModified(false);
                emit Comando(id, combo->currentText());
            });
            connect(riga, &QLineEdit::editingFinished, this, [this, id = d.id, combo, riga]() {
                if (!riga->isModified())
                    return;
                riga->setModified(false);
                emit Comando(id, combo->currentText());
            });
        }
        combo->setObjectName(QStringLiteral("combo%1").arg(d.id));
        combo->setAccessibleName(mComandiRibbon::SenzaTastoAccesso(d.didascalia));
        if (d.larghezza > 0)
            combo->setFixedWidth(d.larghezza);
        if (d.larghezzaElenco > 0)
            combo->view()->setMinimumWidth(d.larghezzaElenco);
        // activated() reports a choice by the user only. Setting the index from code stays silent,
        // which is why Esegui sends the command itself.
        connect(combo, &QComboBox::activated, this, [this, id = d.id, combo](int) {
            emit Comando(id, combo->currentText());
        });
        h->addWidget(combo);
        w = contenitore;
        // The map holds the box itself, for Combo and Esegui, while the container follows the
        // action, so caption and box appear and vanish together.
        widget_.insert(d.id, combo);
        SeguiVisibilita(azione, contenitore);
        return w;
    }
    case TipoControllo::CasellaControllo: {
        auto* casella = new QCheckBox(d.didascalia, parent);
        casella->setObjectName(QStringLiteral("casella%1").arg(d.id));
        casella->setChecked(azione->isChecked());
        // Covers changes made on the action from elsewhere. setChecked does not raise clicked(),
        // so the two connections cannot loop.
        connect(azione, &QAction::toggled, casella, &QCheckBox::setChecked);
        connect(casella, &QCheckBox::clicked, this, [casella, azione](bool spuntata) {
            // The action owns the tick: its trigger inverts it and runs the command.
            casella->setChecked(!spuntata);
            azione->trigger();
        });
        widget_.insert(d.id, casella);
        SeguiVisibilita(azione, casella);
        return casella;
    }
    case TipoControllo::Galleria: {
        auto* galleria = new QListWidget(parent);
        galleria->setObjectName(QStringLiteral("galleria"));
        galleria->setFlow(QListView::LeftToRight);
        galleria->setWrapping(true);
        galleria->setResizeMode(QListView::Adjust);
        galleria->setSpacing(1);
        galleria->setFixedWidth(d.larghezza > 0 ? d.larghezza : 230);
        galleria->setFixedHeight(AltezzaPagina - 24);
        galleria->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(galleria, &QListWidget::itemClicked, this, [this, galleria, id = d.id](QListWidgetItem* elemento) {
            // Rows without the selectable flag, as set in ImpostaElementiGalleria, send nothing.
            // For the others the parameter counts from 1, so row 0 sends 1.
            if (!(elemento->flags() & Qt::ItemIsSelectable))
                return;
            emit Comando(id, galleria->row(elemento) + 1);
        });
        widget_.insert(d.id, galleria);
        SeguiVisibilita(azione, galleria);
        return galleria;
    }
    case TipoControllo::Etichetta: {
        auto* etichetta = new QLabel(d.testoIniziale.isEmpty() ? d.didascalia : d.testoIniziale, parent);
        etichetta->setObjectName(QStringLiteral("etichetta%1").arg(d.id));
        // Once built, the label takes its text from the action: call setText on the action and the
        // label follows.
        connect(azione, &QAction::changed, etichetta, [azione, etichetta]() { etichetta->setText(azione->text()); });
        widget_.insert(d.id, etichetta);
        SeguiVisibilita(azione, etichetta);
        return etichetta;
    }
    case TipoControllo::CasellaTesto: {
        auto* casella = new QLineEdit(parent);
        casella->setObjectName(QStringLiteral("testo%1").arg(d.id));
        casella->setToolTip(d.suggerimento);
        if (d.larghezza > 0)
            casella->setFixedWidth(d.larghezza);
        connect(casella, &QLineEdit::returnPressed, this, [this, id = d.id, casella]() {
            emit Comando(id, casella->text());
        });
        widget_.insert(d.id, casella);
        SeguiVisibilita(azione, casella);
        return casella;
    }
    case TipoControllo::BarraScorrimento: {
        auto* barra = new QScrollBar(Qt::Horizontal, parent);
        barra->setObjectName(QStringLiteral("barra%1").arg(d.id));
        barra->setToolTip(d.suggerimento);
        // The range goes before the value, since setValue clamps to the range in force: with the
        // default 0 to 99, a value of 150 would become 99. The connection is made afterwards, so
        // this setup runs no command.
        barra->setRange(d.minimo, d.massimo);
        barra->setValue(d.valore);
        if (d.larghezza > 0)
            barra->setFixedWidth(d.larghezza);
        connect(barra, &QScrollBar::valueChanged, this, [this, id = d.id](int valore) { emit Comando(id, valore); });
        widget_.insert(d.id, barra);
        SeguiVisibilita(azione, barra);
        return barra;
    }
    case TipoControllo::Ospite: {
        // 2000 x 950 twips at 15 twips a pixel.
        auto* elenco = new QListWidget(parent);
        elenco->setObjectName(QStringLiteral("ListaZone"));
        elenco->setFixedSize(133, 63);
        elenco->setFrameShape(QFrame::NoFrame);
        connect(elenco, &QListWidget::currentRowChanged, this, [this, id = d.id, elenco](int riga) {
            // The row is -1 when the list loses its current item, for example on clear(), and
            // there is then no item to read. A row set from code does run the command, and Esegui
            // relies on that.
            if (riga >= 0)
                emit Comando(id, elenco->item(riga)->text());
        });
        widget_.insert(d.id, elenco);
        SeguiVisibilita(azione, elenco);
        return elenco;
    }
    // The remaining kinds are buttons and are built below the switch.
    default:
        break;
    }
    auto* pulsante = new PulsanteRibbon(parent);
    pulsante->setDefaultAction(azione);
    pulsante->setObjectName(QStringLiteral("pulsante%1").arg(d.id));
    if (d.grande || !compatto) {
        pulsante->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        pulsante->setIconSize(QSize(32, 32));
        pulsante->setMinimumWidth(52);
        pulsante->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    } else {
        pulsante->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        pulsante->setIconSize(QSize(16, 16));
        pulsante->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    if (d.larghezza > 0)
        pulsante->setFixedWidth(d.larghezza);
    // A button with an icon and a caption may show its icon alone when the
    // tab is short of room.
    if (d.larghezza <= 0 && !d.didascalia.isEmpty() && !azione->icon().isNull())
        pulsante->setProperty("stileEsteso", static_cast<int>(pulsante->toolButtonStyle()));
    if (d.tipo == TipoControllo::PulsanteMenu && d.id == 806) {
        pulsante->setMenu(CreaMenuTabella(pulsante));
        pulsante->setPopupMode(QToolButton::InstantPopup);
    }
    widget_.insert(d.id, pulsante);
    SeguiVisibilita(azione, pulsante);
    return pulsante;
}

// Builds the drop-down of command 806. Submenus are created first and so stand above the commands
// that sit directly in the menu.
QMenu* BarraMultifunzione::CreaMenuTabella(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("menuTabella"));
    QHash<int, QMenu*> sottomenu;
    for (const int s : {::SottomenuTabella::Inserisci, ::SottomenuTabella::Elimina, ::SottomenuTabella::Dividi}) {
        QMenu* m = menu->addMenu(mComandiRibbon::DidascaliaSottomenu(s));
        m->menuAction()->setData(s);
        m->setObjectName(QStringLiteral("sottomenu%1").arg(s));
        sottomenu.insert(s, m);
    }
    for (const DefinizioneComando& d : tabella_.comandi) {
        if (d.scheda != PosizioneControllo::MenuTabella)
            continue;
        // A command whose submenu number is not one of the three finds no entry and goes straight
        // into the main menu.
        if (QMenu* m = sottomenu.value(d.sottomenu))
            m->addAction(Azione(d.id));
        else
            menu->addAction(Azione(d.id));
    }
    menuTabella_ = menu;
    return menu;
}

// Gives the entry that opens a submenu, or null if the menu was not built or has no such submenu.
// The test on a->menu() matters because plain commands carry their id in data() too, and that
// number could equal a submenu's.
QAction* BarraMultifunzione::AzioneSottomenu(int id) const
{
    if (!menuTabella_)
        return nullptr;
    for (QAction* a : menuTabella_->actions())
        if (a->menu() && a->data().toInt() == id)
            return a;
    return nullptr;
}

// Builds one page: a frame for each group of the tab, with its controls above and its caption
// below. The page is filled completely before it is handed to the scroll area.
void BarraMultifunzione::CostruisciScheda(int scheda)
{
    auto* area = new AreaScheda(pila_);
    auto* pagina = new QWidget(area->viewport());
    pagina->setObjectName(QStringLiteral("schedaRibbon%1").arg(scheda));
    auto* riga = new QHBoxLayout(pagina);
    riga->setContentsMargins(2, 2, 2, 0);
    riga->setSpacing(0);
    for (const auto& g : tabella_.gruppi) {
        if (g.scheda != scheda)
            continue;
        // Pointers into the table, used only within this loop; the table must not change
        // meanwhile.
        std::vector<const DefinizioneComando*> controlli;
        for (const DefinizioneComando& d : tabella_.comandi)
            if (d.scheda == scheda && d.gruppo == g.id)
                controlli.push_back(&d);

        auto* gruppo = new QFrame(pagina);
        gruppo->setObjectName(QStringLiteral("gruppoRibbon"));
        auto* v = new QVBoxLayout(gruppo);
        v->setContentsMargins(1, 1, 1, 0);
        v->setSpacing(0);
        auto* contenuto = new QHBoxLayout;
        contenuto->setSpacing(0);
        v->addLayout(contenuto, 1);
        auto* didascalia = new QLabel(g.didascalia, gruppo);
        didascalia->setObjectName(QStringLiteral("didascaliaGruppo"));
        didascalia->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        v->addWidget(didascalia);

        // Few controls: one large button each; more: small ones, three to a
        // column, a separator starting a new column.
        const bool compatto = controlli.size() > 4;
        QVBoxLayout* colonna = nullptr;
        int righe = 0;
        for (const DefinizioneComando* d : controlli) {
            const bool pulsante = d->tipo == TipoControllo::Pulsante;
            const bool grande = d->tipo == TipoControllo::Galleria || (pulsante && (d->grande || !compatto));
            // A separator on the first control of a group draws no line, as there is nothing to
            // its left.
            if (d->separatore && contenuto->count() > 0)
                contenuto->addWidget(Separatore(gruppo));
            if (grande) {
                contenuto->addWidget(CreaControllo(*d, gruppo, compatto));
                // Closes the current column, so a small control that follows starts a new one to
                // the right of the large one instead of joining the column before it.
                colonna = nullptr;
                continue;
            }
            if (!colonna || righe >= RigheColonnaCompatta || d->separatore) {
                colonna = new QVBoxLayout;
                colonna->setSpacing(1);
                colonna->setAlignment(Qt::AlignTop);
                contenuto->addLayout(colonna);
                righe = 0;
            }
            colonna->addWidget(CreaControllo(*d, gruppo, compatto));
            ++righe;
        }
        gruppi_.insert(ChiaveGruppo(scheda, g.id), gruppo);
        riga->addWidget(gruppo);
    }
    riga->addStretch(1);
    area->ImpostaPagina(pagina);
    pila_->addWidget(area);
    // Keeps the inner page, not the scroll area around it, for PaginaScheda.
    pagine_.append(pagina);
}

QAction* BarraMultifunzione::Azione(int id) const
{
    return azioni_.value(id, nullptr);
}

// Gives the action only if the id exists and was created as this kind of control. Combo, Casella
// and Galleria rest on it and return null for the id of another kind.
QAction* BarraMultifunzione::TrovaControllo(TipoControllo tipo, int id) const
{
    QAction* azione = Azione(id);
    if (!azione || azione->property("tipo").toInt() != static_cast<int>(tipo))
        return nullptr;
    return azione;
}

QComboBox* BarraMultifunzione::Combo(int id) const
{
    return TrovaControllo(TipoControllo::Combo, id) ? qobject_cast<QComboBox*>(widget_.value(id)) : nullptr;
}

QCheckBox* BarraMultifunzione::Casella(int id) const
{
    return TrovaControllo(TipoControllo::CasellaControllo, id) ? qobject_cast<QCheckBox*>(widget_.value(id))
                                                                 : nullptr;
}

QListWidget* BarraMultifunzione::Galleria(int id) const
{
    return TrovaControllo(TipoControllo::Galleria, id) ? qobject_cast<QListWidget*>(widget_.value(id)) : nullptr;
}

// Null also for commands that live only in a menu, since they have no widget on a page.
QWidget* BarraMultifunzione::WidgetControllo(int id) const
{
    return widget_.value(id, nullptr);
}

QWidget* BarraMultifunzione::Gruppo(int scheda, int gruppo) const
{
    return gruppi_.value(ChiaveGruppo(scheda, gruppo), nullptr);
}

QWidget* BarraMultifunzione::PaginaScheda(int scheda) const
{
    return scheda >= 0 && scheda < pagine_.size() ? pagine_.at(scheda) : nullptr;
}

int BarraMultifunzione::SchedaSelezionata() const
{
    return schede_->currentIndex();
}

// Ignores a position outside the tabs. The silent form moves tab and page without sending a
// command; the normal form reports the tab even when it is already the current one.
void BarraMultifunzione::SelezionaScheda(int scheda, bool silenziosa)
{
    if (scheda < 0 || scheda >= schede_->count())
        return;
    if (silenziosa) {
        const QSignalBlocker blocco(schede_);
        schede_->setCurrentIndex(scheda);
        // With the tab bar's signals blocked, the handler that turns the page does not run, so the
        // page is turned here.
        pila_->setCurrentIndex(scheda);
        return;
    }
    // The tab bar raises no signal when the tab does not change, so the command is sent directly.
    if (schede_->currentIndex() == scheda)
        emit Comando(mComandiRibbon::IdSchedaSelezionata, scheda);
    else
        schede_->setCurrentIndex(scheda);
}

void BarraMultifunzione::AggiornaMenuRecenti()
{
    if (!menuRecenti_)
        return;
    // The entries are rebuilt from recenti_ on each change, which keeps the numbers consecutive:
    // removing the first path makes the old "&2" entry "&1". clear() also deletes the old entries,
    // which the menu owns, along with their connections.
    menuRecenti_->clear();
    int n = 0;
    for (const QString& percorso : std::as_const(recenti_)) {
        ++n;
        QAction* voce = menuRecenti_->addAction(QStringLiteral("&%1 %2").arg(n).arg(percorso));
        voce->setData(percorso);
        connect(voce, &QAction::triggered, this, [this, percorso]() {
            emit Comando(mComandiRibbon::IdFileRecente, percorso);
        });
    }
    menuRecenti_->setEnabled(!recenti_.isEmpty());
}

void BarraMultifunzione::ImpostaFileRecenti(const QStringList& percorsi)
{
    recenti_ = percorsi;
    AggiornaMenuRecenti();
}

// Compares the whole path exactly, case included, and removes the first match. False means that
// nothing was found and the menu was left alone.
bool BarraMultifunzione::RimuoviFileRecente(const QString& percorso)
{
    const qsizetype i = recenti_.indexOf(percorso);
    if (i < 0)
        return false;
    recenti_.removeAt(i);
    AggiornaMenuRecenti();
    return true;
}

void BarraMultifunzione::ImpostaElementiGalleria(const QList<ElementoGalleria>& elementi)
{
    // Stored before looking for the gallery, so ElementiGalleria returns the list even on a ribbon
    // without one.
    elementiGalleria_ = elementi;
    QListWidget* galleria = Galleria(604);
    if (!galleria)
        return;
    // Read before clear(), which drops the current row.
    const int selezionato = ElementoSelezionatoGalleria();
    galleria->clear();
    for (const ElementoGalleria& e : elementi) {
        auto* voce = new QListWidgetItem(e.didascalia, galleria);
        if (!e.selezionabile) {
            // Enabled but not selectable: the row looks normal, yet the click handler in
            // CreaControllo sends no command for it.
            voce->setFlags(Qt::ItemIsEnabled);
            voce->setSizeHint(QSize(14, 20));
            voce->setTextAlignment(Qt::AlignCenter);
        } else {
            voce->setSizeHint(QSize(180, 20));
        }
    }
    // The old position is kept, not the old item; with nothing selected before, position 2 is
    // taken. If the new list is too short, the call does nothing: position 5 is ignored in a list
    // of 3. Refilling sends no command, since the gallery reports clicks only.
    SelezionaElementoGalleria(selezionato > 0 ? selezionato : 2);
}

QList<ElementoGalleria> BarraMultifunzione::ElementiGalleria() const
{
    return elementiGalleria_;
}

int BarraMultifunzione::ElementoSelezionatoGalleria() const
{
    QListWidget* galleria = Galleria(604);
    // Counts from 1; with no current row, currentRow() is -1 and the result is 0, the same as when
    // there is no gallery.
    return galleria ? galleria->currentRow() + 1 : 0;
}

void BarraMultifunzione::SelezionaElementoGalleria(int idElemento)
{
    QListWidget* galleria = Galleria(604);
    if (!galleria || idElemento < 1 || idElemento > galleria->count())
        return;
    galleria->setCurrentRow(idElemento - 1);
}

// Folds away the pages only; the tab row stays. The flag is kept because the tab-change handler
// and Layout read it.
void BarraMultifunzione::ImpostaMinimizzata(bool minimizzata)
{
    minimizzata_ = minimizzata;
    pila_->setVisible(!minimizzata);
}

bool BarraMultifunzione::CopiaVisibile(int posizione) const
{
    // isHidden() tells whether this button was hidden on purpose. isVisible() would also be false
    // before the window is shown, and Layout would then record each copy as hidden.
    return posizione >= 0 && posizione < copie_.size() && !copie_.at(posizione)->isHidden();
}

void BarraMultifunzione::MostraCopia(int posizione, bool visibile)
{
    if (posizione >= 0 && posizione < copie_.size())
        copie_.at(posizione)->setVisible(visibile);
}

// Writes the state that ApplicaLayout reads back, one digit per quick-access copy in order. With
// the pages shown and the second of three copies hidden, the text is
// "Minimizzata=0;AccessoRapido=101".
QString BarraMultifunzione::Layout() const
{
    QString copie;
    for (int i = 0; i < copie_.size(); ++i)
        copie += CopiaVisibile(i) ? QLatin1Char('1') : QLatin1Char('0');
    return QStringLiteral("Minimizzata=%1;AccessoRapido=%2").arg(minimizzata_ ? 1 : 0).arg(copie);
}

void BarraMultifunzione::ApplicaLayout(const QString& layout)
{
    // A text that is not ours leaves the default layout.
    for (const QString& parte : layout.split(u';', Qt::SkipEmptyParts)) {
        // Parts with an unknown key are skipped, and the folded state accepts only 0 or 1.
        // Quick-access digits are matched by position up to the shorter length: "10" shows the
        // first copy, hides the second and leaves the others as they are.
        const QString chiave = parte.section(u'=', 0, 0);
        const QString valore = parte.section(u'=', 1);
        if (chiave == QLatin1String("Minimizzata") && (valore == u"0" || valore == u"1"))
            ImpostaMinimizzata(valore == u"1");
        else if (chiave == QLatin1String("AccessoRapido"))
            for (int i = 0; i < valore.size() && i < copie_.size(); ++i)
                MostraCopia(i, valore.at(i) != u'0');
    }
}

// Runs a command from code as if the user had used its control. Controls that hold a value take
// the parameter first, then the command is sent with the value they show. An id without an action
// is ignored, apart from the few passed straight on.
void BarraMultifunzione::Esegui(int id, const QVariant& parametro)
{
    if (id == mComandiRibbon::IdFileRecente || id == mComandiRibbon::IdSchedaSelezionata
        || id == mComandiRibbon::IdPersonalizzaAccessoRapido || id == mComandiRibbon::IdEliminaMessaggi) {
        emit Comando(id, parametro);
        return;
    }
    QAction* azione = Azione(id);
    if (!azione)
        return;
    if (QComboBox* combo = Combo(id)) {
        if (parametro.isValid()) {
            // An exact match selects that item; otherwise only an editable box takes the text. A
            // plain pick list keeps its current choice, and the command is sent with that one.
            const int i = combo->findText(parametro.toString(), Qt::MatchExactly);
            if (i >= 0)
                combo->setCurrentIndex(i);
            else if (combo->isEditable())
                combo->setEditText(parametro.toString());
        }
        emit Comando(id, combo->currentText());
        return;
    }
    // Must come before the test for the hosted list, because the gallery is a QListWidget too. The
    // parameter is passed on unchanged and the selection does not move.
    if (Galleria(id)) {
        emit Comando(id, parametro);
        return;
    }
    // The edit box, the scroll bar and the hosted list take the value given.
    if (auto* casella = qobject_cast<QLineEdit*>(WidgetControllo(id))) {
        if (parametro.isValid())
            casella->setText(parametro.toString());
        emit Comando(id, casella->text());
        return;
    }
    if (auto* barra = qobject_cast<QScrollBar*>(WidgetControllo(id))) {
        // Setting a new value raises valueChanged, which sends the command. With the bar at 30, a
        // parameter of 50 goes that way, while 30 would raise nothing and is sent directly in the
        // other branch.
        if (parametro.isValid() && barra->value() != parametro.toInt())
            barra->setValue(parametro.toInt()); // runs the command
        else
            emit Comando(id, barra->value());
        return;
    }
    if (auto* elenco = qobject_cast<QListWidget*>(WidgetControllo(id))) {
        const auto trovati = elenco->findItems(parametro.toString(), Qt::MatchExactly);
        // Works like the scroll bar: a new current item sends the command through
        // currentRowChanged. If the text is not found or is already current, the command is sent
        // here with the current text, empty when no row is chosen.
        if (!trovati.isEmpty() && elenco->currentItem() != trovati.first())
            elenco->setCurrentItem(trovati.first()); // runs the command
        else
            emit Comando(id, elenco->currentItem() ? elenco->currentItem()->text() : QString());
        return;
    }
    // Buttons, check boxes and menu entries. The parameter plays no part here, and a checkable
    // action inverts its tick on each call.
    azione->trigger();
}
