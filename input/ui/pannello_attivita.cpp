/*
 * A column of seven command buttons that answers a click with one signal carrying the button's
 * number, and a helper that puts an element's name into a question. What the page asked for is
 * kept apart from what shows: Applica combines the page's setting with the absence of an element,
 * and both setters go through it, so their order does not matter. Beside the panel, an event
 * filter drops mouse clicks landing on its greyed buttons. Item numbers run from 1, the arrays
 * from 0.
 */
#include "input/ui/pannello_attivita.h"
#include "input/ui/filtro_applicazione.h"
#include "input/ui/icone_stile.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// A click on a greyed command. Qt gives the focus to the first widget under
// the pointer that takes it, the command's holders included: the keys typed
// next went to the element list (moving its row, unticking a season). The
// click is dropped at the window, before any widget sees it.
class FiltroComandiSpenti : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        if ((tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonRelease
             && tipo != QEvent::MouseButtonDblClick)
            || !oggetto->isWindowType())
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        const QWidget* sotto = nullptr;
        // A QWindow has no child widgets, so the top-level widget owning that handle is looked up
        // first. With no match sotto stays null and the click goes through.
        for (QWidget* finestra : QApplication::topLevelWidgets())
            if (finestra->windowHandle() == oggetto) {
                sotto = finestra->childAt(mouse->position().toPoint());
                break;
            }
        // True swallows the event. The parent test limits this to the panel's own buttons; greyed
        // tool buttons elsewhere keep Qt's handling.
        return sotto && qobject_cast<const QToolButton*>(sotto) && !sotto->isEnabled()
               && qobject_cast<const PannelloAttivita*>(sotto->parentWidget());
    }
};

} // namespace

PannelloAttivita::PannelloAttivita(QWidget* parent) : QWidget(parent)
{
    mFiltroApplicazione::InstallaUnaVolta<FiltroComandiSpenti>();
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(2);
    const QStyle::StandardPixmap icone[7] = {
        QStyle::SP_FileDialogNewFolder, QStyle::SP_DialogDiscardButton,    QStyle::SP_ArrowUp,
        QStyle::SP_ArrowDown,           QStyle::SP_FileDialogContentsView, QStyle::SP_DialogResetButton,
        QStyle::SP_DialogSaveButton,
    };
    for (int n = 1; n <= 7; ++n) {
        auto* b = new QToolButton(this);
        b->setText(Didascalia(n));
        b->setIcon(mIconeStile::Standard(style(), icone[n - 1]));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // A click must leave the caret in the field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, n] { emit Attivato(n); });
        voci_[std::size_t(n - 1)] = b;
        l->addWidget(b);
    }
    voci_[6]->hide();
    l->addStretch(1);
    setMinimumSize(110, 152);
    // A QWidget subclass needs this attribute to paint a style sheet background; the object name
    // in the rule keeps the border off the buttons.
    setAttribute(Qt::WA_StyledBackground, true);
    setObjectName(QStringLiteral("PannelloAttivita"));
    setStyleSheet(QStringLiteral("#PannelloAttivita { background: #eef2f8; border: 1px solid #b8c3d4; }"));
}

QString PannelloAttivita::Didascalia(int numero)
{
    switch (numero) {
    case 1: return QStringLiteral("Aggiungi");
    case 2: return QStringLiteral("Elimina");
    case 3: return QStringLiteral("Sposta su");
    case 4: return QStringLiteral("Sposta giù");
    case 5: return QStringLiteral("Duplica");
    case 6: return QStringLiteral("Azzera");
    case 7: return QStringLiteral("Esporta");
    default: return {};
    }
}

QToolButton* PannelloAttivita::Voce(int numero) const
{
    return numero >= 1 && numero <= 7 ? voci_[std::size_t(numero - 1)] : nullptr;
}

void PannelloAttivita::ImpostaVisibile(int numero, bool visibile)
{
    if (auto* b = Voce(numero))
        b->setVisible(visibile);
}

bool PannelloAttivita::Visibile(int numero) const
{
    auto* b = Voce(numero);
    // isHidden rather than isVisible: an item still counts as shown while its page is not on
    // screen.
    return b && !b->isHidden();
}

void PannelloAttivita::ImpostaAbilitato(int numero, bool abilitato)
{
    if (!Voce(numero))
        return;
    // Stored even while no element shows, so that Applica can bring the setting back later.
    abilitati_[std::size_t(numero - 1)] = abilitato;
    Applica(numero);
}

bool PannelloAttivita::SulElemento(int numero)
{
    return numero == Elimina || numero == SpostaSu || numero == SpostaGiu || numero == Duplica || numero == Esporta;
}

void PannelloAttivita::Applica(int numero)
{
    // With no element, Elimina set to true is still greyed, while Aggiungi set to true stays
    // enabled.
    if (auto* b = Voce(numero))
        b->setEnabled(abilitati_[std::size_t(numero - 1)] && !(senzaElemento_ && SulElemento(numero)));
}

void PannelloAttivita::ImpostaDettaglio(QWidget* dettaglio)
{
    dettaglio_ = dettaglio;
    if (dettaglio_ && senzaElemento_)
        dettaglio_->setEnabled(false);
}

void PannelloAttivita::ImpostaSenzaElemento(bool senza)
{
    senzaElemento_ = senza;
    for (int n = 1; n <= 7; ++n)
        Applica(n);
    if (dettaglio_)
        dettaglio_->setEnabled(!senza);
}

bool PannelloAttivita::Abilitato(int numero) const
{
    auto* b = Voce(numero);
    return b && b->isEnabled();
}

void PannelloAttivita::Clic(int numero)
{
    auto* b = Voce(numero);
    // The signal is emitted directly, so the tests a real click would meet are made here.
    if (b && !b->isHidden() && b->isEnabled())
        emit Attivato(numero);
}

QString DomandaSullElemento(const QString& domanda, const QString& elemento)
{
    // Runs of white space become one space, so a name of blanks counts as nameless.
    const QString nome = elemento.simplified();
    if (nome.isEmpty())
        return domanda;
    QString protetto;
    for (const QChar c : nome) {
        switch (c.unicode()) {
        case '<': protetto += QStringLiteral("&#x003c;"); break;
        case '>': protetto += QStringLiteral("&#x003e;"); break;
        case '&': protetto += QStringLiteral("&#x0026;"); break;
        default: protetto += c;
        }
    }
    const QString chiusa = QStringLiteral(". Continuare?");
    const QString citato = QStringLiteral(": «") + protetto + QStringLiteral("»");
    // "Eliminare il pavimento. Continuare?" with Solaio becomes "Eliminare il pavimento: «Solaio».
    // Continuare?".
    if (domanda.endsWith(chiusa))
        return domanda.left(domanda.size() - chiusa.size()) + citato + chiusa;
    // mid(2) drops the colon and space, as the name starts a line of its own here.
    return domanda + QStringLiteral(" <LineBreak/>") + citato.mid(2);
}
