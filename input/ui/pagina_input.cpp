#include "input/ui/pagina_input.h"
#include "input/ui/filtro_applicazione.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/celle_rifiutate.h"
#include "input/ui/celle_sola_lettura.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/cursore_maschera.h"
#include "input/ui/guardia_scelte.h"
#include "input/ui/ordine_tab.h"
#include "input/ui/righe_numerate.h"
#include "input/ui/tab_celle.h"
#include "input/ui/rotella_campi.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// A widget whose keys the page's preview sees.
constexpr const char* kTastiOsservati = "brxTastiOsservati";
// A choice list whose keys the page watches: so are those of its open list.
constexpr const char* kElencoOsservato = "brxElencoOsservato";

// Every page alive, so that confirming the pages of a window does not walk
// its thousands of widgets to find the few pages among them.
std::vector<PaginaInput*>& PagineVive()
{
    static std::vector<PaginaInput*> pagine;
    return pagine;
}

// Where an object stands below `radice`: its place among its parent's
// children at each level, from the top. Compared, these paths give the
// order of a depth-first walk (an object before its children).
std::vector<qsizetype> PostoSotto(const QObject* radice, const QObject* oggetto)
{
    std::vector<qsizetype> posto;
    for (const QObject* o = oggetto; o && o != radice; o = o->parent())
        posto.push_back(o->parent() ? o->parent()->children().indexOf(const_cast<QObject*>(o)) : 0);
    std::reverse(posto.begin(), posto.end());
    return posto;
}

bool Discende(const QObject* radice, const QObject* oggetto)
{
    for (const QObject* o = oggetto->parent(); o; o = o->parent())
        if (o == radice)
            return true;
    return false;
}

// Those of `vivi` below `radice`, in the order a walk of its children meets
// them: what findChildren gives, without visiting every widget on the way.
template <typename T>
QList<T*> SottoInOrdine(const QObject* radice, const std::vector<T*>& vivi)
{
    std::vector<std::pair<std::vector<qsizetype>, T*>> poste;
    for (T* oggetto : vivi)
        if (Discende(radice, oggetto))
            poste.emplace_back(std::vector<qsizetype>(), oggetto);
    if (poste.size() > 1) {
        for (auto& [posto, oggetto] : poste)
            posto = PostoSotto(radice, oggetto);
        std::sort(poste.begin(), poste.end());
    }
    QList<T*> trovati;
    trovati.reserve(qsizetype(poste.size()));
    for (const auto& [posto, oggetto] : poste)
        trovati.append(oggetto);
    return trovati;
}

// The reason of the last focus change: QApplication sends the focus events
// before it announces the change.
class MotivoFuoco : public QObject
{
public:
    using QObject::QObject;
    static Qt::FocusReason Ultimo() { return ultimo_; }
    static void Installa()
    {
        mFiltroApplicazione::InstallaUnaVolta<MotivoFuoco>();
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn)
            ultimo_ = static_cast<QFocusEvent*>(evento)->reason();
        return false;
    }

private:
    static inline Qt::FocusReason ultimo_ = Qt::OtherFocusReason;
};

// The page's scrolling area. Tab does not scroll it by itself (a plain
// scrolling area brings the next field into view with a wide margin even
// when the edge only cuts a few pixels of it): the page's focus tracking
// decides, the same way for every focus the keyboard moves.
class AreaPagina : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool avanti) override { return QWidget::focusNextPrevChild(avanti); }
};

bool DentroDi(const QWidget* w, const QWidget* pagina, bool (*tipo)(const QWidget*))
{
    for (const QWidget* p = w; p && p != pagina; p = p->parentWidget())
        if (tipo(p))
            return true;
    return false;
}

// The choice list whose open list holds the widget (none outside one).
const QComboBox* ListaAperta(const QWidget* w)
{
    const QWidget* finestra = w->window();
    return finestra->windowType() == Qt::Popup ? qobject_cast<const QComboBox*>(finestra->parentWidget()) : nullptr;
}

bool InGriglia(const QWidget* w)
{
    return qobject_cast<const QAbstractItemView*>(w) != nullptr;
}

} // namespace

// Space on a box is a character too. Moving, a modifier alone (the Ctrl of
// Ctrl+S, the Alt of Alt+F4 or of a ribbon key) or a function key must not
// leave a just saved project asking to be saved again.
bool TastoCheModifica(const QWidget* w, const QWidget* pagina, const QKeyEvent* tasto)
{
    const auto testoMultiriga = [](const QWidget* p) {
        return qobject_cast<const QTextEdit*>(p) != nullptr || qobject_cast<const QPlainTextEdit*>(p) != nullptr;
    };
    const auto conValore = [](const QWidget* p) {
        return qobject_cast<const QComboBox*>(p) != nullptr || qobject_cast<const QAbstractSpinBox*>(p) != nullptr;
    };
    switch (tasto->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return DentroDi(w, pagina, testoMultiriga);
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return DentroDi(w, pagina, conValore);
    default:
        break;
    }
    if (tasto->matches(QKeySequence::Paste) || tasto->matches(QKeySequence::Cut)
        || tasto->matches(QKeySequence::Undo) || tasto->matches(QKeySequence::Redo))
        return true;
    // Ctrl or Alt alone with a letter is a command or a menu key (Ctrl+C,
    // Alt+F); both together are AltGr on some systems, a character.
    const Qt::KeyboardModifiers comando = tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (comando && comando != (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QString testo = tasto->text();
    return !testo.isEmpty() && testo.front().isPrint();
}

TestoAlCursoreFermo::TestoAlCursoreFermo()
{
    auto* casella = qobject_cast<CasellaNumerica*>(QApplication::focusWidget());
    if (!casella || casella->isReadOnly() || !casella->TestoNumerico())
        return;
    for (QWidget* p = casella->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<PaginaInput*>(p)) {
            casella_ = casella;
            break;
        }
    if (!casella_)
        return;
    testo_ = casella->text();
    valore_ = casella->RealNumber();
    cursore_ = casella->cursorPosition();
    inizioSelezione_ = casella->selectionStart();
    lunghezzaSelezione_ = casella->selectedText().size();
}

TestoAlCursoreFermo::~TestoAlCursoreFermo()
{
    auto* casella = qobject_cast<CasellaNumerica*>(casella_.data());
    if (!casella || !casella->hasFocus())
        return;
    if (casella->text() != testo_) {
        // The same number written in the page's pattern: the text as typed.
        if (!casella->TestoNumerico() || casella->RealNumber() != valore_
            || casella->text().trimmed().isEmpty() != testo_.trimmed().isEmpty())
            return;
        const QSignalBlocker blocco(casella);
        casella->setText(testo_);
    }
    // The caret where it was, nothing selected that was not (the focus given
    // back would select the whole text).
    casella->CursoreFermo();
    if (inizioSelezione_ >= 0 && lunghezzaSelezione_ > 0)
        casella->setSelection(inizioSelezione_, lunghezzaSelezione_);
    else
        casella->setCursorPosition(cursore_);
}

PaginaInput::PaginaInput(ContestoApplicazione& contesto, QWidget* parent) : QWidget(parent), contesto_(contesto)
{
    mRotella::SoloAlFuoco();
    mOrdineTab::Installa();
    mRigheNumerate::Installa();
    mTabCelle::Installa();
    mCelleSolaLettura::Installa();
    mCursoreMaschera::Installa();
    MotivoFuoco::Installa();
    verificatore_ = new VerificatoreCampi(contesto, this);
    verificatore_->PortaAvanti = [this] { SetCurrentTabitem(); };
    PagineVive().push_back(this);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 8, 8, 8);
    vp_ = new AreaPagina(this);
    vp_->setObjectName(QStringLiteral("vp"));
    vp_->setWidgetResizable(true);
    vp_->setFrameShape(QFrame::StyledPanel);
    corpo_ = new QWidget(vp_);
    corpo_->setObjectName(QStringLiteral("corpo"));
    layoutCorpo_ = new QVBoxLayout(corpo_);
    layoutCorpo_->setContentsMargins(8, 8, 8, 8);
    layoutCorpo_->setSpacing(8);
    layoutCorpo_->addStretch(1);
    vp_->setWidget(corpo_);
    l->addWidget(vp_, 1);
    pulsanti_ = new BarraPulsanti(this);
    l->addWidget(pulsanti_);

    // Focus tracking: a field that the keyboard or the program brings the
    // focus to is scrolled into view. A field already in view, or clicked (a
    // cell editor opening under the mouse included), never moves the page:
    // the next click must land where the user sees the next field. Nor does
    // the focus the window gives back when it comes to the front again (after
    // a drag from a pane of its own, a dialog, another program): the click
    // that brought it back lands where the user aimed it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* prima, QWidget* adesso) {
        // A cell editor, made after the page, is a field like the others:
        // a key typed there is an edit of the record.
        if (adesso && corpo_->isAncestorOf(adesso) && DentroDi(adesso->parentWidget(), corpo_, InGriglia)
            && !adesso->property(kTastiOsservati).toBool()) {
            adesso->setProperty(kTastiOsservati, true);
            adesso->installEventFilter(this);
        }
        // So is the open list of a choice the page watches, made when first
        // opened: it has the keys while open.
        if (adesso && !adesso->property(kTastiOsservati).toBool()) {
            const QComboBox* lista = ListaAperta(adesso);
            if (lista && lista->property(kElencoOsservato).toBool() && corpo_->isAncestorOf(lista)) {
                adesso->setProperty(kTastiOsservati, true);
                adesso->installEventFilter(this);
            }
        }
        if (!adesso || !corpo_->isAncestorOf(adesso) || senzaScorrere_)
            return;
        if (QApplication::mouseButtons() != Qt::NoButton)
            return;
        const Qt::FocusReason motivo = MotivoFuoco::Ultimo();
        if (motivo == Qt::MouseFocusReason || motivo == Qt::ActiveWindowFocusReason
            || motivo == Qt::PopupFocusReason || motivo == Qt::MenuBarFocusReason)
            return;
        // A cell editor opened by a key in the grid that had the focus sits
        // on the cell the user is looking at, however near the edge.
        for (QWidget* p = adesso->parentWidget(); p && p != corpo_; p = p->parentWidget())
            if (auto* griglia = qobject_cast<QAbstractItemView*>(p)) {
                if (prima && (prima == griglia || griglia->isAncestorOf(prima)))
                    return;
                break;
            }
        // A field the user can see is left where it is, even when the edge
        // cuts a few pixels of it: moving the page then would send the next
        // click below the field the user aimed at. Seen means at least half
        // of it (of a grid, of its current cell).
        QWidget* vista = vp_->viewport();
        QRect area(adesso->mapTo(vista, QPoint(0, 0)), adesso->size());
        if (auto* griglia = qobject_cast<QAbstractItemView*>(adesso)) {
            const QRect cella = griglia->visualRect(griglia->currentIndex());
            if (cella.isValid())
                area = QRect(griglia->viewport()->mapTo(vista, cella.topLeft()), cella.size())
                           .intersected(QRect(griglia->viewport()->mapTo(vista, QPoint(0, 0)),
                                              griglia->viewport()->size()));
        }
        const QRect visibile = area.intersected(vista->rect());
        if (!area.isEmpty() && visibile.height() * 2 >= area.height() && visibile.width() * 2 >= area.width())
            return;
        vp_->ensureWidgetVisible(adesso, 20, 20);
    });
}

PaginaInput::~PaginaInput()
{
    auto& vive = PagineVive();
    vive.erase(std::remove(vive.begin(), vive.end(), this), vive.end());
    // The page's own part is gone: the fields Qt deletes next still get their
    // last events (the one with the focus loses it and commits its text, a
    // list empties), and nothing may carry them to the page's reactions, which
    // read members already destroyed. A page that keeps a last edit commits it
    // in its own destructor (frmStrutture).
    verificatore_->Sospendi(true);
    // One walk of the page's objects for both steps.
    const QList<QObject*> figli = findChildren<QObject*>();
    for (QObject* figlio : figli)
        QObject::disconnect(figlio, nullptr, this, nullptr);
    for (QObject* figlio : figli)
        if (auto* lista = qobject_cast<ComboScelta*>(figlio))
            lista->LasciaDigitazione();
}

void PaginaInput::Modificato()
{
    if (SegnalaModifica)
        SegnalaModifica();
}

void PaginaInput::ModificaUtente()
{
    // A choice asked about marks the page only once let stand; one refused
    // leaves the page and the project as they were.
    if (GuardiaScelte::SceltaInCorso()) {
        if (!std::exchange(modificaInAttesa_, true))
            GuardiaScelte::DopoLaScelta([p = QPointer<PaginaInput>(this)](bool accettata) {
                if (!p)
                    return;
                p->modificaInAttesa_ = false;
                if (accettata)
                    p->ModificaUtente();
            });
        return;
    }
    if (GuardiaScelte::SceltaRespinta())
        return;
    daConfermare_ = true;
    Modificato();
}

bool PaginaInput::ModificheDaConfermare() const
{
    if (!ConfermaRecord)
        return false;
    return RecordModificato ? RecordModificato() : daConfermare_;
}

void PaginaInput::ChiudiCellaAperta(QWidget* radice)
{
    QWidget* fuoco = QApplication::focusWidget();
    if (!radice || !fuoco || !radice->isAncestorOf(fuoco))
        return;
    QAbstractItemView* griglia = nullptr;
    for (QWidget* p = fuoco->parentWidget(); p && p != radice; p = p->parentWidget())
        if ((griglia = qobject_cast<QAbstractItemView*>(p)))
            break;
    if (!griglia)
        return;
    const QModelIndex cella = griglia->currentIndex();
    QWidget* editor = cella.isValid() ? griglia->indexWidget(cella) : nullptr;
    if (!editor || (editor != fuoco && !editor->isAncestorOf(fuoco)))
        return;
    // The way a click elsewhere closes it, through the grid's own checks (a
    // refused text stays in the cell, marked, for the page's check).
    griglia->setFocus(Qt::OtherFocusReason);
    if (griglia->indexWidget(cella) != editor)
        return;
    // A window not active sends no focus events: the editor is closed by hand.
    if (QAbstractItemDelegate* delegato = griglia->itemDelegateForIndex(cella)) {
        emit delegato->commitData(editor);
        emit delegato->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool PaginaInput::RicontrollaCelleRifiutate()
{
    for (CelleRifiutate* celle : findChildren<CelleRifiutate*>()) {
        auto* griglia = qobject_cast<QAbstractItemView*>(celle->parent());
        int riga = 0;
        int colonna = 0;
        // A grid the page hides or locks is not taken as it stands.
        if (!griglia || !griglia->isEnabled() || !griglia->isVisibleTo(this) || !celle->Prima(riga, colonna))
            continue;
        if (!isVisible())
            SetCurrentTabitem();
        celle->Ripeti(riga, colonna);
        griglia->setCurrentIndex(griglia->model()->index(riga, colonna));
        if (griglia->isVisible())
            griglia->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool PaginaInput::ConfermaModifiche()
{
    ChiudiCellaAperta(this);
    // A key on a list or tick marks the page once it is handled: a command
    // that comes before that moment (Ctrl+S right after the key) takes the
    // mark first, so that what it stores is no edit left over.
    if (std::exchange(marcaDopoTasto_, false))
        ModificaUtente();
    // A refusal still standing stops the command where the page's OK would,
    // also on a page that waits for no OK: a field's, whatever refused it
    // (leaving it, the page's OK, F9), on the page or on a panel of it with
    // checks of its own (a generator's method, a storage's losses); a grid
    // cell the user typed (the open editor just closed included).
    if (!RicontrollaRifiutati() || (daConfermare_ && !RicontrollaCelleRifiutate())) {
        if (!isVisible())
            SetCurrentTabitem();
        return false;
    }
    if (!ModificheDaConfermare())
        return true;
    if (!ConfermaRecord()) {
        // The checker brought a field it refused forward; a refusal told in
        // other words (a code already used) still shows the page it is on.
        if (!isVisible())
            SetCurrentTabitem();
        return false;
    }
    daConfermare_ = false;
    return true;
}

QList<VerificatoreCampi*> PaginaInput::Verificatori() const
{
    // The page's own first; a dialog's are its window's, not the page's.
    QList<VerificatoreCampi*> verificatori{verificatore_};
    for (VerificatoreCampi* v : SottoInOrdine(this, VerificatoreCampi::Vivi())) {
        const auto* pannello = qobject_cast<const QWidget*>(v->parent());
        if (v != verificatore_ && pannello && pannello->window() == window())
            verificatori.append(v);
    }
    return verificatori;
}

bool PaginaInput::RicontrollaRifiutati(const QWidget* salvo)
{
    // No refusal stands anywhere (the usual case): every checker would pass.
    if (!VerificatoreCampi::QualcunoRifiutato())
        return true;
    for (VerificatoreCampi* v : Verificatori())
        if (!v->RicontrollaRifiutati(salvo)) {
            // The panel's checker brings forward what it knows: the page is
            // in front and the caret on the field all the same.
            if (!isVisible())
                SetCurrentTabitem();
            if (QWidget* campo = v->UltimoRifiutato(); campo && campo->isVisible() && !campo->hasFocus())
                campo->setFocus(Qt::OtherFocusReason);
            return false;
        }
    return true;
}

void PaginaInput::DimenticaRifiutati(const QWidget* parte)
{
    // Nothing to forget anywhere (the usual case, at every record shown).
    if (!VerificatoreCampi::QualcunoRifiutato())
        return;
    for (VerificatoreCampi* v : Verificatori())
        v->DimenticaRifiutati(parte);
}

void PaginaInput::DimenticaRifiutatiRipristinati()
{
    // A page that gives back its whole record as last confirmed (its own
    // fields beside a list too) shows no value it refused.
    if (rimetti_) {
        DimenticaRifiutati();
        return;
    }
    bool parti = false;
    for (const auto& [parte, presente] : parti_)
        if (parte) {
            parti = true;
            DimenticaRifiutati(parte);
        }
    if (!parti)
        DimenticaRifiutati();
}

bool PaginaInput::ConfermaPagine(const QWidget* radice)
{
    // A refusal brings its page forward through the window's commands,
    // which must not ask again while the first answer is made.
    static bool inCorso = false;
    if (RegolaSospesa || !radice || inCorso)
        return true;
    const QScopedValueRollback<bool> guardia(inCorso, true);
    // The pages below the window in the order a walk of its children meets
    // them (the order the refusals have always come in).
    QList<PaginaInput*> pagine = PagineSotto(radice);
    // The page in view first: its refusal is the one the user expects.
    std::stable_partition(pagine.begin(), pagine.end(), [](const PaginaInput* p) { return p->isVisible(); });
    for (PaginaInput* pagina : pagine)
        if (!pagina->ConfermaModifiche())
            return false;
    return true;
}

QList<PaginaInput*> PaginaInput::PagineSotto(const QWidget* radice)
{
    return radice ? SottoInOrdine(radice, PagineVive()) : QList<PaginaInput*>();
}

bool PaginaInput::SetCurrentTabitem()
{
    if (PortaAvanti) {
        PortaAvanti(*this);
        return true;
    }
    // Without a main window: the page becomes the current page of its holder.
    QWidget* figlio = this;
    for (QWidget* p = parentWidget(); p; figlio = p, p = p->parentWidget()) {
        if (auto* pila = qobject_cast<QStackedWidget*>(p)) {
            pila->setCurrentWidget(figlio);
            if (auto* schede = qobject_cast<QTabWidget*>(pila->parentWidget()))
                schede->setCurrentWidget(figlio);
        }
    }
    return true;
}

SezioneComprimibile* PaginaInput::AggiungiSezione(const QString& titolo, bool comprimibile)
{
    auto* s = new SezioneComprimibile(titolo, corpo_, comprimibile);
    AggiungiAlCorpo(s);
    return s;
}

void PaginaInput::AggiungiAlCorpo(QWidget* widget)
{
    // Before the final stretch.
    layoutCorpo_->insertWidget(layoutCorpo_->count() - 1, widget);
}

void PaginaInput::ScorriInCima()
{
    vp_->verticalScrollBar()->setValue(0);
}

void PaginaInput::FuocoSenzaScorrere(QWidget* campo)
{
    if (!campo)
        return;
    const bool prima = senzaScorrere_;
    senzaScorrere_ = true;
    campo->setFocus(Qt::OtherFocusReason);
    senzaScorrere_ = prima;
}

void PaginaInput::RidaiFuoco(QWidget* campo)
{
    if (campo)
        campo->setFocus(Qt::PopupFocusReason);
}

void PaginaInput::CompletaCostruzione(QWidget* parte)
{
    const QWidget* radice = parte ? parte : this;
    const auto widgets = radice->findChildren<QWidget*>();
    for (QWidget* w : widgets)
        w->installEventFilter(this);
    // What the user changes with the mouse marks the project as a key does:
    // these signals come from the user's clicks, wheel and keys only, never
    // from the page filling its fields while it loads.
    for (QComboBox* c : radice->findChildren<QComboBox*>()) {
        connect(c, &QComboBox::activated, this, &PaginaInput::ModificaUtente, Qt::UniqueConnection);
        c->setProperty(kElencoOsservato, true);
    }
    // Check boxes and radio buttons; a section's collapse arrow is only the view.
    for (QAbstractButton* b : radice->findChildren<QAbstractButton*>())
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            connect(b, &QAbstractButton::clicked, this, &PaginaInput::ModificaUtente, Qt::UniqueConnection);
    for (QGroupBox* g : radice->findChildren<QGroupBox*>())
        if (g->isCheckable())
            connect(g, &QGroupBox::clicked, this, &PaginaInput::ModificaUtente, Qt::UniqueConnection);
    // Restore shows the stored record again: nothing is left to confirm.
    connect(pulsanti_, &BarraPulsanti::Ripristina, this, &PaginaInput::RecordAllineato, Qt::UniqueConnection);
    // The element lists' tasks and their grids' season ticks are marked by
    // the lists themselves, only when they change the list (a refused
    // delete marks nothing).
    // A choice never drops what the user typed without asking.
    if (!guardia_)
        guardia_ = new GuardiaScelte(
            contesto_, this, [this](const QWidget* campo) { return verificatore_->DidascaliaDi(campo); },
            [this] { return ValoriAltrove ? ValoriAltrove() : QStringList(); },
            [this] {
                if (SvuotaAltrove)
                    SvuotaAltrove();
            });
    guardia_->Sorveglia();
    // Restore shows the stored record again, once the page has read it.
    connect(pulsanti_, &BarraPulsanti::Ripristinato, this, &PaginaInput::RecordRipristinato, Qt::UniqueConnection);
}

void PaginaInput::CompletaParteTardiva(QWidget* parte)
{
    CompletaCostruzione(parte);
    if (guardia_)
        guardia_->RecordMostrato(dalProgetto_ && (!RecordPresente || RecordPresente()), parte, false);
}

QStringList PaginaInput::ValoriMostrati() const
{
    return guardia_ ? guardia_->ValoriMostrati() : QStringList();
}

void PaginaInput::RecordAllineato()
{
    daConfermare_ = false;
    DimenticaRifiutatiRipristinati();
}

void PaginaInput::RecordLetto(bool dalProgetto)
{
    dalProgetto_ = dalProgetto;
    RecordConfermato();
    DimenticaRifiutati();
    RecordAllaGuardia();
}

void PaginaInput::RecordAllaGuardia()
{
    if (!guardia_)
        return;
    guardia_->RecordMostrato(dalProgetto_ && (!RecordPresente || RecordPresente()));
    for (const auto& [parte, presente] : parti_)
        if (parte)
            guardia_->RecordMostrato(presente && presente(), parte);
}

void PaginaInput::RecordRipristinato()
{
    // A record of a new project may hold what the user confirmed: only what
    // the restore changed stops being the page's own there.
    if (!dalProgetto_)
        return;
    DimenticaRifiutatiRipristinati();
    RecordAllaGuardia();
}

void PaginaInput::ParteDelRecord(QWidget* parte, std::function<bool()> presente)
{
    parti_.emplace_back(parte, std::move(presente));
}

void PaginaInput::ParteMostrata(const QWidget* parte, bool presente)
{
    DimenticaRifiutati(parte);
    if (guardia_)
        guardia_->RecordMostrato(presente, parte);
}

void PaginaInput::DiTastoRifiutato(const QWidget* campo, const QString& motivo)
{
    const QString didascalia = verificatore_->DidascaliaDi(campo);
    QString testo = didascalia.isEmpty() ? motivo : didascalia + QStringLiteral(": ") + motivo;
    if (!testo.isEmpty())
        testo[0] = testo[0].toUpper();
    // The same field's next refusal replaces it.
    contesto_.Messaggi().MessaggioConChiave(QStringLiteral("TastoRifiutato/%1").arg(quintptr(campo)), testo,
                                            TipoMessaggio::Avviso);
}

void PaginaInput::PulsantiFuoriDalTab(QWidget* contenitore)
{
    if (!contenitore)
        return;
    for (QAbstractButton* b : contenitore->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b))
            continue;
        const Qt::FocusPolicy politica = b->focusPolicy();
        if (politica & Qt::TabFocus)
            b->setFocusPolicy(politica & Qt::ClickFocus ? Qt::ClickFocus : Qt::NoFocus);
    }
}

void PaginaInput::SegnaSeCambiaConMouse(QAbstractSpinBox* casella)
{
    // The arrows and the wheel step the box while the event is delivered:
    // its text is compared once the event is over.
    QTimer::singleShot(0, this, [this, c = QPointer<QAbstractSpinBox>(casella), prima = casella->text()] {
        if (c && c->text() != prima)
            ModificaUtente();
    });
}

bool PaginaInput::eventFilter(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick || tipo == QEvent::Wheel)
        if (auto* casella = qobject_cast<QAbstractSpinBox*>(oggetto))
            SegnaSeCambiaConMouse(casella);
    if (evento->type() != QEvent::KeyPress || inoltroTab_)
        return QWidget::eventFilter(oggetto, evento);
    auto* w = qobject_cast<QWidget*>(oggetto);
    if (!w || !w->hasFocus())
        return QWidget::eventFilter(oggetto, evento);
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (TastoCheModifica(w, this, tasto)) {
        // A key that picks a list's entry or sets a tick may raise a question:
        // the page is marked once the key is over, unless the choice was refused.
        const bool sceltaOSpunta = [w] {
            if (const auto* c = qobject_cast<const QComboBox*>(w))
                return !c->isEditable();
            if (const auto* b = qobject_cast<const QAbstractButton*>(w))
                return b->isCheckable();
            if (const auto* g = qobject_cast<const QGroupBox*>(w))
                return g->isCheckable();
            return false;
        }();
        if (sceltaOSpunta) {
            marcaDopoTasto_ = true;
            QTimer::singleShot(0, this, [this] {
                if (std::exchange(marcaDopoTasto_, false))
                    ModificaUtente();
            });
        } else
            ModificaUtente();
    }
    const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
    if (!invio || tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QWidget::eventFilter(oggetto, evento);
    // Multi-line texts and grids (and their cell editors) keep their Enter.
    for (QWidget* p = w; p && p != this; p = p->parentWidget())
        if (qobject_cast<QTextEdit*>(p) || qobject_cast<QPlainTextEdit*>(p) || qobject_cast<QAbstractItemView*>(p))
            return QWidget::eventFilter(oggetto, evento);
    // Replaced by a Tab sent to the focused field, then dropped.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    inoltroTab_ = true;
    QApplication::sendEvent(w, &tab);
    inoltroTab_ = false;
    return true;
}
