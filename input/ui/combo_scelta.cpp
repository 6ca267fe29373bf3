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

void ComboScelta::Notifica(int indice)
{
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
    return Misura(misura_);
}

QSize ComboScelta::minimumSizeHint() const
{
    return Misura(misuraMinima_);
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
    if (evento->key() == Qt::Key_Delete && cancellaConCanc_ && evento->modifiers() == Qt::NoModifier) {
        if (AlTastoCanc)
            AlTastoCanc();
        else
            AzzeraSelezione();
        evento->accept();
        return;
    }
    const QString testo = evento->text();
    const bool lettera = !testo.isEmpty() && testo.at(0).isPrint()
                         && !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (lettera && !isEditable()) {
        CercaDigitando(testo);
        evento->accept();
        return;
    }
    QComboBox::keyPressEvent(evento);
}

void ComboScelta::CercaDigitando(const QString& testo)
{
    const qint64 adesso = QDateTime::currentMSecsSinceEpoch();
    if (digitato_.isEmpty() || adesso - ultimoTasto_ > QApplication::keyboardInputInterval()) {
        digitato_.clear();
        primaDiDigitare_ = currentIndex();
    }
    ultimoTasto_ = adesso;
    digitato_ += testo;
    const auto cerca = [this](const QString& inizio, int partenza) {
        for (int k = 0; k < count(); ++k) {
            const int i = (partenza + k) % count();
            if (itemText(i).startsWith(inizio, Qt::CaseInsensitive))
                return i;
        }
        return -1;
    };
    // A first letter starts from the entry after the current one, as a list
    // does; a word that grows keeps the entry while it still matches.
    const int dopo = std::max(currentIndex() + 1, 0);
    int trovato = cerca(digitato_, digitato_.size() == 1 ? dopo : std::max(currentIndex(), 0));
    // The same letter again and again, no entry spelt so: the entries that
    // start with it, in turn.
    if (trovato < 0 && digitato_.count(digitato_.at(0)) == digitato_.size())
        trovato = cerca(QString(digitato_.at(0)), dopo);
    // An entry spelt whole comes before a longer one that starts with it:
    // "Sud" is south, never the "Sud/Est" listed before it.
    for (int i = 0; i < count(); ++i)
        if (itemText(i).compare(digitato_, Qt::CaseInsensitive) == 0) {
            trovato = i;
            break;
        }
    const int scelto = trovato >= 0 ? trovato : primaDiDigitare_;
    if (trovato < 0)
        QToolTip::showText(mapToGlobal(QPoint(0, height())),
                           QStringLiteral("Nessuna voce dell'elenco comincia con \"%1\".").arg(digitato_), this);
    if (scelto != currentIndex()) {
        setCurrentIndex(scelto);
        if (scelto >= 0) {
            emit activated(scelto);
            emit textActivated(itemText(scelto));
        }
    }
}
