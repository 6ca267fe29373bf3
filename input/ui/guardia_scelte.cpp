#include "input/ui/guardia_scelte.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

GuardiaScelte::GuardiaScelte(ContestoApplicazione& contesto, QWidget* pagina,
                             std::function<QString(const QWidget*)> didascalia)
    : QObject(pagina), contesto_(contesto), pagina_(pagina), didascalia_(std::move(didascalia))
{
}

void GuardiaScelte::Sorveglia()
{
    for (QLineEdit* casella : pagina_->findChildren<QLineEdit*>()) {
        if (osservati_.contains(casella))
            continue;
        osservati_.insert(casella, true);
        connect(casella, &QLineEdit::textEdited, this, [this, casella](const QString& testo) {
            digitati_.insert(casella, testo);
        });
        connect(casella, &QObject::destroyed, this, [this, casella] {
            digitati_.remove(casella);
            osservati_.remove(casella);
        });
    }
    for (ComboScelta* lista : pagina_->findChildren<ComboScelta*>()) {
        if (osservati_.contains(lista) || lista->SceltaUtente)
            continue;
        osservati_.insert(lista, true);
        connect(lista, &QObject::destroyed, this, [this, lista] { osservati_.remove(lista); });
        lista->SceltaUtente = [this, lista](int nuovo, int vecchio, const std::function<void()>& reazione) {
            Scelta(lista, nuovo, vecchio, reazione);
        };
    }
    // Ticks: check boxes, radio buttons and frames with a check (a section's
    // fold arrow is only the view).
    QList<QWidget*> spunte;
    for (QAbstractButton* b : pagina_->findChildren<QAbstractButton*>())
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            spunte << b;
    for (QGroupBox* g : pagina_->findChildren<QGroupBox*>())
        if (g->isCheckable())
            spunte << g;
    for (QWidget* s : spunte) {
        if (osservati_.contains(s))
            continue;
        osservati_.insert(s, true);
        connect(s, &QObject::destroyed, this, [this, s] { osservati_.remove(s); });
        s->installEventFilter(this);
    }
}

bool GuardiaScelte::StessoValore(const QLineEdit* casella, const QString& prima, const QString& ora)
{
    if (prima == ora)
        return true;
    if (!qobject_cast<const CasellaNumerica*>(casella) || ora.trimmed().isEmpty())
        return false;
    const std::optional<double> x = mGlobalFunctions::LeggiNumeroUtente(prima);
    const std::optional<double> y = mGlobalFunctions::LeggiNumeroUtente(ora);
    // The page writes a typed number again in its pattern ("1,3" as "1,30").
    return x && y && std::abs(*x - *y) <= 1e-9 * std::max(1.0, std::abs(*x));
}

bool GuardiaScelte::Digitato(const QLineEdit* casella) const
{
    const auto it = digitati_.constFind(casella);
    return it != digitati_.constEnd() && !it->trimmed().isEmpty() && StessoValore(casella, *it, casella->text());
}

QString GuardiaScelte::Domanda(const QString& lista, const QString& scelta, const QStringList& campi)
{
    QString testo = lista.isEmpty() ? QStringLiteral("La scelta ") : QStringLiteral("La scelta di \"%1\" ").arg(lista);
    testo += scelta.trimmed().isEmpty() ? QStringLiteral("(nessuna voce)")
                                        : QStringLiteral("\"%1\"").arg(scelta.trimmed());
    testo += QStringLiteral(" cancella o sostituisce i valori inseriti in: ") + campi.join(QStringLiteral("; "))
             + QStringLiteral(".\nProcedere con la nuova scelta?");
    return testo;
}

struct GuardiaScelte::Fotografia {
    struct Testo {
        QPointer<QLineEdit> casella;
        QString testo;
    };
    struct Lista {
        QPointer<ComboScelta> lista;
        int indice;
    };
    struct Spunta {
        QPointer<QAbstractButton> pulsante;
        QPointer<QGroupBox> riquadro;
        bool spuntato;
        bool Spuntato() const { return pulsante ? pulsante->isChecked() : riquadro && riquadro->isChecked(); }
        const QObject* Oggetto() const
        {
            return pulsante ? static_cast<const QObject*>(pulsante.data()) : riquadro.data();
        }
        void Imposta() const
        {
            if (pulsante && pulsante->isChecked() != spuntato)
                pulsante->setChecked(spuntato);
            if (riquadro && riquadro->isChecked() != spuntato)
                riquadro->setChecked(spuntato);
        }
    };
    std::vector<Testo> testi;
    std::vector<Lista> liste;
    std::vector<Spunta> spunte;
};

GuardiaScelte::Fotografia GuardiaScelte::Scatta() const
{
    Fotografia f;
    for (QLineEdit* c : pagina_->findChildren<QLineEdit*>())
        f.testi.push_back({c, c->text()});
    for (ComboScelta* l : pagina_->findChildren<ComboScelta*>())
        f.liste.push_back({l, l->currentIndex()});
    for (QAbstractButton* b : pagina_->findChildren<QAbstractButton*>())
        if (b->isCheckable())
            f.spunte.push_back({b, nullptr, b->isChecked()});
    for (QGroupBox* g : pagina_->findChildren<QGroupBox*>())
        if (g->isCheckable())
            f.spunte.push_back({nullptr, g, g->isChecked()});
    return f;
}

void GuardiaScelte::Ripristina(const Fotografia& f, const QObject* primo)
{
    for (const Fotografia::Lista& l : f.liste)
        if (l.lista && l.lista == primo && l.lista->currentIndex() != l.indice)
            l.lista->setCurrentIndex(l.indice);
    for (const Fotografia::Spunta& s : f.spunte)
        if (s.Oggetto() == primo)
            s.Imposta();
    // A tick's reaction may empty a list and a list's may set a tick: again
    // until all stand as they were (a few rounds at most).
    for (int giro = 0; giro < 4; ++giro) {
        bool cambiato = false;
        for (const Fotografia::Lista& l : f.liste)
            if (l.lista && l.lista->currentIndex() != l.indice) {
                l.lista->setCurrentIndex(l.indice);
                cambiato = true;
            }
        // Ticks set first, so that a radio button set back clears its neighbour.
        for (const bool spuntato : {true, false})
            for (const Fotografia::Spunta& s : f.spunte)
                if (s.spuntato == spuntato && s.Oggetto() && s.Spuntato() != spuntato) {
                    s.Imposta();
                    cambiato = true;
                }
        if (!cambiato)
            break;
    }
    // Texts with their signals, so that a page that follows a box in its
    // state follows it back; then, silently, any a neighbour's reaction
    // rewrote meanwhile.
    for (const Fotografia::Testo& t : f.testi)
        if (t.casella && t.casella->text() != t.testo)
            t.casella->setText(t.testo);
    for (const Fotografia::Testo& t : f.testi) {
        if (!t.casella || t.casella->text() == t.testo)
            continue;
        const QSignalBlocker blocco(t.casella);
        t.casella->setText(t.testo);
    }
}

QList<QLineEdit*> GuardiaScelte::Digitate() const
{
    QList<QLineEdit*> digitate;
    for (auto it = digitati_.constBegin(); it != digitati_.constEnd(); ++it) {
        // Only watched boxes are in the table, and a destroyed one leaves it.
        auto* c = const_cast<QLineEdit*>(it.key());
        if (Digitato(c))
            digitate << c;
    }
    return digitate;
}

QStringList GuardiaScelte::Persi(const QList<QLineEdit*>& digitate, QList<const QLineEdit*>& cambiate) const
{
    QStringList persi;
    for (QLineEdit* c : digitate) {
        if (!c || StessoValore(c, digitati_.value(c), c->text()))
            continue;
        cambiate << c;
        QString nome = didascalia_ ? didascalia_(c) : QString();
        if (nome.isEmpty())
            nome = c->accessibleName();
        persi << (nome.isEmpty() ? QStringLiteral("\"%1\"").arg(digitati_.value(c))
                                 : QStringLiteral("%1 (%2)").arg(nome, digitati_.value(c)));
    }
    return persi;
}

bool GuardiaScelte::Conferma(const QString& nome, const QString& scelta, const QStringList& persi,
                             const QList<const QLineEdit*>& cambiate)
{
    if (!ModuloC::ChiediSiNo(contesto_, Domanda(nome, scelta, persi)))
        return false;
    // The user let them go: they are no longer the user's.
    for (const QLineEdit* c : cambiate)
        digitati_.remove(c);
    return true;
}

void GuardiaScelte::Scelta(ComboScelta* lista, int nuovo, int vecchio, const std::function<void()>& reazione)
{
    if (occupata_) {
        reazione();
        return;
    }
    const QList<QLineEdit*> digitate = Digitate();
    if (digitate.isEmpty()) {
        reazione();
        return;
    }
    // What the page holds before the choice; the list itself had the
    // previous entry.
    Fotografia prima = Scatta();
    for (Fotografia::Lista& l : prima.liste)
        if (l.lista == lista)
            l.indice = vecchio;

    occupata_ = true;
    reazione();
    QList<const QLineEdit*> cambiate;
    const QStringList persi = Persi(digitate, cambiate);
    if (!persi.isEmpty() && !Conferma(didascalia_ ? didascalia_(lista) : QString(), lista->itemText(nuovo), persi,
                                      cambiate))
        // "No": the previous entry, whose reaction arranges the page again,
        // then every list, tick and text as it was.
        Ripristina(prima, lista);
    occupata_ = false;
}

bool GuardiaScelte::eventFilter(QObject* oggetto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonRelease: // a click ticks on release
        if (static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton)
            return false;
        break;
    case QEvent::KeyRelease: { // so does the space bar
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto != Qt::Key_Space && tasto != Qt::Key_Select)
            return false;
        break;
    }
    case QEvent::Shortcut:
        break;
    case QEvent::KeyPress: // the arrows pick the next radio button
        if (!qobject_cast<QRadioButton*>(oggetto))
            return false;
        break;
    case QEvent::Timer: // a button's shortcut clicks a moment later
        if (!qobject_cast<QAbstractButton*>(oggetto))
            return false;
        break;
    default:
        return false;
    }
    if (oggetto == inoltro_ || occupata_ || !oggetto->isWidgetType())
        return false;
    const QList<QLineEdit*> digitate = Digitate();
    if (digitate.isEmpty())
        return false;
    Spunta(static_cast<QWidget*>(oggetto), evento, digitate);
    return true;
}

void GuardiaScelte::Spunta(QWidget* spunta, QEvent* evento, const QList<QLineEdit*>& digitate)
{
    const Fotografia prima = Scatta();
    const QPointer<QWidget> vivo(spunta);
    occupata_ = true;
    inoltro_ = spunta;
    // The event reaches the tick as it would have, through every filter; the
    // tick's reactions run in it, whichever signal they hang on.
    QCoreApplication::instance()->notify(spunta, evento);
    inoltro_ = nullptr;
    // Delivered: the parents have had it already where it went on to them.
    evento->accept();
    QList<const QLineEdit*> cambiate;
    const QStringList persi = vivo ? Persi(digitate, cambiate) : QStringList();
    const auto cambiata = std::find_if(prima.spunte.begin(), prima.spunte.end(), [](const Fotografia::Spunta& s) {
        return s.Oggetto() && s.Spuntato() != s.spuntato;
    });
    if (persi.isEmpty() || cambiata == prima.spunte.end()) {
        occupata_ = false;
        return;
    }
    // Named after the tick clicked; when that one stayed (the arrows move
    // among radio buttons) after the one now set among those that changed.
    const Fotografia::Spunta* nominata = &*cambiata;
    for (const Fotografia::Spunta& s : prima.spunte)
        if (s.Oggetto() && s.Spuntato() != s.spuntato && s.Spuntato())
            nominata = &s;
    for (const Fotografia::Spunta& s : prima.spunte)
        if (s.Oggetto() == spunta && s.Spuntato() != s.spuntato)
            nominata = &s;
    QString nome = nominata->pulsante ? nominata->pulsante->text() : nominata->riquadro->title();
    nome.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    nome = nome.simplified();
    const auto* w = nominata->pulsante ? static_cast<const QWidget*>(nominata->pulsante.data())
                                       : static_cast<const QWidget*>(nominata->riquadro.data());
    if (nome.isEmpty() && didascalia_)
        nome = didascalia_(w);
    if (nome.isEmpty())
        nome = w->accessibleName();
    const QString stato = nominata->Spuntato() ? (qobject_cast<const QRadioButton*>(w) ? QStringLiteral("selezionata")
                                                                                          : QStringLiteral("spuntata"))
                                               : QStringLiteral("non spuntata");
    if (!Conferma(nome, stato, persi, cambiate))
        // "No": the tick as it was, whose reaction arranges the page again,
        // then every list, tick and text.
        Ripristina(prima, vivo.data());
    occupata_ = false;
}
