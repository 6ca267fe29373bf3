#include "input/ui/combo_scelta.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QDateTime>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Sets a flag for the span of a user's gesture.
class Gesto
{
public:
    explicit Gesto(bool& flag) : flag_(flag), prima_(flag) { flag_ = true; }
    ~Gesto() { flag_ = prima_; }
    Gesto(const Gesto&) = delete;
    Gesto& operator=(const Gesto&) = delete;

private:
    bool& flag_;
    bool prima_;
};

} // namespace

ComboScelta::ComboScelta(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::currentIndexChanged, this, &ComboScelta::Notifica);
}

ComboScelta* ComboScelta::LargaComeLeVoci(QWidget* parent)
{
    auto* lista = new ComboScelta(parent);
    lista->ImpostaCaratteriMinimi(ComeLeVoci);
    // A dialog's choice is needed to go on: Delete does not empty it.
    lista->ImpostaCancellaConCanc(false);
    return lista;
}

void ComboScelta::Notifica(int indice)
{
    // A change the program makes while typed letters wait: theirs is dropped.
    if (sospeso_ && !tasto_)
        FermaAttesa();
    // The list may announce a selection it already had (after a refill).
    if (indice == ultimo_)
        return;
    const int vecchio = ultimo_;
    ultimo_ = indice;
    if (!reazione_)
        return;
    if (SceltaUtente && CambioDellUtente()) {
        // The wrapper runs the reaction once and may undo the change: what it
        // does to the list is the program's, not the user's.
        daElenco_ = false;
        const bool tasto = tasto_;
        tasto_ = false;
        SceltaUtente(indice, vecchio, [this, indice] { reazione_(indice); });
        tasto_ = tasto;
        return;
    }
    reazione_(indice);
}

void ComboScelta::ImpostaCaratteriMinimi(int caratteri)
{
    if (caratteri == caratteri_)
        return;
    caratteri_ = caratteri;
    misura_ = QSize();
    updateGeometry();
}

// Qt's own rule for a list as wide as its minimum length with room for an
// icon, kept until what Qt keeps its own for changes (the smallest size
// outlives a change of font, as in Qt); asking Qt for that rule makes the
// open list's window at once.
QSize ComboScelta::Misura(QSize& memoria) const
{
    if (!memoria.isValid()) {
        const QFontMetrics fm = fontMetrics();
        const QSize icona = iconSize();
        const int altezza = std::max(static_cast<int>(std::ceil(QFontMetricsF(fm).height())), 14) + 2;
        const QSize testo(caratteri_ * fm.horizontalAdvance(QLatin1Char('X')) + icona.width() + 4,
                          std::max(altezza, icona.height() + 2));
        QStyleOptionComboBox opzioni;
        initStyleOption(&opzioni);
        memoria = style()->sizeFromContents(QStyle::CT_ComboBox, &opzioni, testo, this);
    }
    return memoria;
}

QSize ComboScelta::sizeHint() const
{
    return caratteri_ == ComeLeVoci ? QComboBox::sizeHint() : Misura(misura_);
}

QSize ComboScelta::minimumSizeHint() const
{
    return caratteri_ == ComeLeVoci ? QComboBox::minimumSizeHint() : Misura(misuraMinima_);
}

void ComboScelta::changeEvent(QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::StyleChange:
        misuraMinima_ = QSize();
        misura_ = QSize();
        break;
    case QEvent::FontChange:
        misura_ = QSize();
        break;
    default:
        break;
    }
    QComboBox::changeEvent(evento);
}

void ComboScelta::hidePopup()
{
    // The list announces the entry picked in it right after it closes. A
    // list hidden with its group comes here too, with nothing open: what the
    // program then sets in it is not the user's.
    // No open list before its window was made (view() would make it).
    if (findChild<QAbstractItemView*>() && view()->isVisible()) {
        daElenco_ = true;
        QTimer::singleShot(0, this, [self = QPointer<ComboScelta>(this)] {
            if (self)
                self->daElenco_ = false;
        });
    }
    QComboBox::hidePopup();
}

void ComboScelta::wheelEvent(QWheelEvent* evento)
{
    const Gesto gesto(tasto_);
    QComboBox::wheelEvent(evento);
}

void ComboScelta::ImpostaReazione(std::function<void(int)> reazione)
{
    reazione_ = std::move(reazione);
}

void ComboScelta::Riempi(const QStringList& voci)
{
    Riempi(voci, {});
}

void ComboScelta::Riempi(const QStringList& voci, const QList<QVariant>& dati, bool notifica)
{
    {
        // Adding to an empty list selects its first entry: the fill is one change.
        const QSignalBlocker blocco(this);
        clear();
        for (int i = 0; i < voci.size(); ++i)
            addItem(voci.at(i), i < dati.size() ? dati.at(i) : QVariant());
        setCurrentIndex(-1);
    }
    if (notifica)
        Notifica(-1);
    else
        ultimo_ = -1;
}

void ComboScelta::Svuota()
{
    Riempi(QStringList());
}

int ComboScelta::ImpostaTesto(const QString& testo)
{
    int trovato = -1;
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).compare(testo, Qt::CaseInsensitive) == 0) {
            trovato = i;
            break;
        }
    }
    setCurrentIndex(trovato);
    return trovato;
}

bool ComboScelta::SelezionaItemData(int dato)
{
    for (int i = 0; i < count(); ++i) {
        bool ok = false;
        if (itemData(i).toInt(&ok) == dato && ok) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

int ComboScelta::ItemDataCorrente(int altrimenti) const
{
    if (currentIndex() < 0)
        return altrimenti;
    bool ok = false;
    const int v = currentData().toInt(&ok);
    return ok ? v : altrimenti;
}

QString ComboScelta::TestoCorrente() const
{
    return currentIndex() < 0 ? QString() : itemText(currentIndex());
}

void ComboScelta::keyPressEvent(QKeyEvent* evento)
{
    const Gesto gesto(tasto_);
    if (evento->key() == Qt::Key_Delete && cancellaConCanc_ && !isEditable()
        && evento->modifiers() == Qt::NoModifier) {
        if (AlTastoCanc)
            AlTastoCanc();
        else
            AzzeraSelezione();
        evento->accept();
        return;
    }
    if (Lettera(*evento) && !isEditable() && SceltaUtente && reazione_) {
        // Each letter shows the entry it spells; the one the typing settles
        // on is announced once (its question asked once, its "No" giving
        // back the entry before the letters).
        const int scelto = CercaDigitando(evento->text(), currentIndex());
        if (scelto != currentIndex()) {
            const QSignalBlocker blocco(this);
            setCurrentIndex(scelto);
        }
        if (!sospeso_) {
            sospeso_ = true;
            qApp->installEventFilter(this);
        }
        if (!attesa_) {
            attesa_ = new QTimer(this);
            attesa_->setSingleShot(true);
            connect(attesa_, &QTimer::timeout, this, &ComboScelta::ConcludiDigitazione);
        }
        attesa_->start(QApplication::keyboardInputInterval());
        evento->accept();
        return;
    }
    if (Lettera(*evento) && !isEditable()) {
        const int scelto = CercaDigitando(evento->text(), currentIndex());
        if (scelto != currentIndex()) {
            setCurrentIndex(scelto);
            if (scelto >= 0) {
                emit activated(scelto);
                emit textActivated(itemText(scelto));
            }
        }
        evento->accept();
        return;
    }
    QComboBox::keyPressEvent(evento);
}

bool ComboScelta::Lettera(const QKeyEvent& evento)
{
    const QString testo = evento.text();
    return !testo.isEmpty() && testo.at(0).isPrint()
           && !(evento.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool ComboScelta::Modificatore(const QKeyEvent& evento)
{
    // Shift for a capital, AltGr for an accented letter: part of the word.
    switch (evento.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

QString ComboScelta::FormaConfrontabile(const QString& testo)
{
    // Letter case aside, a dash, a slash, an underscore or a space (one or
    // more) all part two words alike: "nord est" and "Nord-Est" are
    // "Nord/Est". Spaces around an entry are not part of it.
    QString forma;
    forma.reserve(testo.size());
    bool separatore = false;
    for (const QChar c : testo) {
        if (c.isSpace() || c == u'-' || c == u'/' || c == u'_') {
            separatore = true;
            continue;
        }
        if (separatore && !forma.isEmpty())
            forma += u' ';
        separatore = false;
        forma += c.toCaseFolded();
    }
    // A separator typed last waits for the next word: "Nord-" starts "Nord/Est".
    if (separatore && !forma.isEmpty())
        forma += u' ';
    return forma;
}

int ComboScelta::VoceDigitata(const QStringList& voci, const QString& digitato)
{
    const QString cercato = FormaConfrontabile(digitato);
    if (cercato.isEmpty())
        return -1;
    // An entry spelt to the letter comes first: "A-B" is not the "A/B" above it.
    for (int i = 0; i < voci.size(); ++i)
        if (voci.at(i).trimmed().compare(digitato.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    int primaCheComincia = -1;
    for (int i = 0; i < voci.size(); ++i) {
        const QString voce = FormaConfrontabile(voci.at(i));
        if (voce == cercato)
            return i;
        if (primaCheComincia < 0 && voce.startsWith(cercato))
            primaCheComincia = i;
    }
    return primaCheComincia;
}

QStringList ComboScelta::Voci() const
{
    QStringList voci;
    voci.reserve(count());
    for (int i = 0; i < count(); ++i)
        voci << itemText(i);
    return voci;
}

int ComboScelta::CercaDigitando(const QString& testo, int corrente, std::optional<int> tenuto)
{
    const qint64 adesso = QDateTime::currentMSecsSinceEpoch();
    if (digitato_.isEmpty() || adesso - ultimoTasto_ > QApplication::keyboardInputInterval()) {
        digitato_.clear();
        primaDiDigitare_ = tenuto.value_or(corrente);
    }
    ultimoTasto_ = adesso;
    digitato_ += testo;
    const QStringList voci = Voci();
    int trovato = VoceDigitata(voci, digitato_);
    // The same letter again and again, no entry spelt so: the entries that
    // start with it, in turn from the one shown.
    if (trovato < 0 && digitato_.count(digitato_.at(0)) == digitato_.size()) {
        const QString lettera = FormaConfrontabile(QString(digitato_.at(0)));
        for (int k = 1; k <= voci.size() && trovato < 0 && !lettera.isEmpty(); ++k) {
            const int i = (std::max(corrente, 0) + k) % voci.size();
            if (FormaConfrontabile(voci.at(i)).startsWith(lettera))
                trovato = i;
        }
    }
    if (trovato < 0)
        QToolTip::showText(mapToGlobal(QPoint(0, height())),
                           QStringLiteral("Nessuna voce dell'elenco comincia con \"%1\".").arg(digitato_), this);
    return trovato >= 0 ? trovato : primaDiDigitare_;
}

void ComboScelta::ConcludiDigitazione()
{
    if (!sospeso_)
        return;
    FermaAttesa();
    const int scelto = currentIndex();
    // Back on the entry announced last: nothing changed.
    if (scelto == ultimo_)
        return;
    const Gesto gesto(tasto_);
    const QPointer<ComboScelta> self(this);
    emit currentIndexChanged(scelto);
    if (!self)
        return;
    emit currentTextChanged(currentText());
    if (self && scelto >= 0 && currentIndex() == scelto) {
        emit activated(scelto);
        emit textActivated(itemText(scelto));
    }
}

void ComboScelta::LasciaDigitazione()
{
    FermaAttesa();
    digitato_.clear();
}

void ComboScelta::FermaAttesa()
{
    sospeso_ = false;
    if (attesa_)
        attesa_->stop();
    qApp->removeEventFilter(this);
}

bool ComboScelta::event(QEvent* evento)
{
    // Any key but a letter (Tab comes here before keyPressEvent, a
    // shortcut as an override) ends the word: what the letters showed is
    // announced first, and the next letter starts a word of its own.
    if ((evento->type() == QEvent::KeyPress || evento->type() == QEvent::ShortcutOverride)
        && !Lettera(*static_cast<QKeyEvent*>(evento)) && !Modificatore(*static_cast<QKeyEvent*>(evento))) {
        ConcludiDigitazione();
        digitato_.clear();
    }
    return QComboBox::event(evento);
}

void ComboScelta::focusOutEvent(QFocusEvent* evento)
{
    ConcludiDigitazione();
    digitato_.clear();
    QComboBox::focusOutEvent(evento);
}

void ComboScelta::hideEvent(QHideEvent* evento)
{
    ConcludiDigitazione();
    QComboBox::hideEvent(evento);
}

void ComboScelta::showPopup()
{
    ConcludiDigitazione();
    // Letters typed into the open list follow the same rule as in the closed
    // one: they move the highlight, Return or Tab takes it.
    digitato_.clear();
    QComboBox::showPopup();
    view()->removeEventFilter(this);
    view()->installEventFilter(this);
}

bool ComboScelta::eventFilter(QObject* oggetto, QEvent* evento)
{
    // While typed letters wait, a click anywhere (a button that takes no
    // focus, the ribbon) comes after their announcement.
    if (sospeso_ && (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick)
        && oggetto->isWidgetType() && oggetto != this) {
        ConcludiDigitazione();
        return false;
    }
    if (evento->type() != QEvent::KeyPress || !findChild<QAbstractItemView*>() || oggetto != view()
        || !view()->isVisible())
        return QComboBox::eventFilter(oggetto, evento);
    auto* tasto = static_cast<QKeyEvent*>(evento);
    QAbstractItemView* vista = view();
    const int evidenziata = vista->currentIndex().isValid() ? vista->currentIndex().row() : -1;
    if (Lettera(*tasto)) {
        // A word no entry starts with leaves the list as it holds: its own
        // entry highlighted, or none in an empty list (whatever the opening
        // highlighted), so that Return and Tab take nothing else.
        const int scelto = CercaDigitando(tasto->text(), evidenziata, currentIndex());
        vista->setCurrentIndex(scelto >= 0 ? model()->index(scelto, modelColumn(), rootModelIndex()) : QModelIndex());
        return true;
    }
    if ((tasto->key() == Qt::Key_Tab || tasto->key() == Qt::Key_Backtab)
        && !(tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Tab takes the highlighted entry, as Return does, and goes on to the
        // next field.
        hidePopup();
        if (evidenziata >= 0 && evidenziata != currentIndex()) {
            const Gesto gesto(tasto_);
            setCurrentIndex(evidenziata);
            if (currentIndex() == evidenziata) {
                emit activated(evidenziata);
                emit textActivated(itemText(evidenziata));
            }
        }
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, tasto->key(), tasto->modifiers()));
        return true;
    }
    return QComboBox::eventFilter(oggetto, evento);
}
