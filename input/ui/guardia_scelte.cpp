#include "input/ui/guardia_scelte.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QMap>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The roles a grid keeps of its own with a cell (Qt::UserRole on).
QMap<int, QVariant> RuoliPropri(const QMap<int, QVariant>& tutti)
{
    QMap<int, QVariant> propri;
    for (auto r = tutti.constBegin(); r != tutti.constEnd(); ++r)
        if (r.key() >= Qt::UserRole)
            propri.insert(r.key(), r.value());
    return propri;
}

// A grid larger than this is an element list, whose rows no choice on the
// page empties: comparing it cell by cell would only slow every choice.
constexpr int MassimoCelle = 4000;

// What a widget is to a photograph of the page. The class alone tells it:
// the casts are made once for each class, not for each widget of every
// photograph (a page shown, a record read, a choice made takes one).
enum class Genere
{
    Altro,
    Casella,
    Lista,
    Pulsante,
    Riquadro,
    Griglia
};

Genere GenereDi(const QWidget* w)
{
    static QHash<const QMetaObject*, Genere> generi;
    const QMetaObject* classe = w->metaObject();
    const auto it = generi.constFind(classe);
    if (it != generi.constEnd())
        return *it;
    Genere g = Genere::Altro;
    if (qobject_cast<const QLineEdit*>(w))
        g = Genere::Casella;
    else if (qobject_cast<const QComboBox*>(w))
        g = Genere::Lista;
    else if (qobject_cast<const QAbstractButton*>(w))
        g = Genere::Pulsante;
    else if (qobject_cast<const QGroupBox*>(w))
        g = Genere::Riquadro;
    else if (qobject_cast<const QAbstractItemView*>(w))
        g = Genere::Griglia;
    generi.insert(classe, g);
    return g;
}

// The widgets below `o` in findChildren's order, told from the other
// objects by isWidgetType() rather than by a cast through the meta-object.
void WidgetsSotto(const QObject* o, QList<QWidget*>& widgets)
{
    for (QObject* figlio : o->children()) {
        if (figlio->isWidgetType())
            widgets.push_back(static_cast<QWidget*>(figlio));
        WidgetsSotto(figlio, widgets);
    }
}

// Inside a grid (a cell editor) or a list (its open view): part of that widget.
bool DentroAltro(const QWidget* w, const QWidget* pagina)
{
    for (const QWidget* p = w->parentWidget(); p && p != pagina; p = p->parentWidget()) {
        const Genere g = GenereDi(p);
        if (g == Genere::Griglia || g == Genere::Lista)
            return true;
    }
    return false;
}

QString SenzaAcceleratore(QString testo)
{
    testo.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    return testo.simplified();
}

// Two texts of the same number ("1,3" and "1,30"); false when either is no number.
bool StessoNumero(const QString& prima, const QString& ora)
{
    if (ora.trimmed().isEmpty())
        return false;
    const std::optional<double> x = mGlobalFunctions::LeggiNumeroUtente(prima);
    const std::optional<double> y = mGlobalFunctions::LeggiNumeroUtente(ora);
    return x && y && std::abs(*x - *y) <= 1e-9 * std::max(1.0, std::abs(*x));
}

// A grid row as the question names it: the caption its first cell holds
// when that is no value of its own, else the row's header or number.
QString DidascaliaRiga(const QAbstractItemModel* m, int riga, int colonna)
{
    QString r;
    if (colonna > 0) {
        const QModelIndex prima = m->index(riga, 0);
        if (!(m->flags(prima) & Qt::ItemIsEditable))
            r = prima.data(Qt::DisplayRole).toString().simplified();
    }
    if (r.isEmpty()) {
        const QString intestazione = m->headerData(riga, Qt::Vertical, Qt::DisplayRole).toString().simplified();
        bool numero = false;
        (void)intestazione.toInt(&numero);
        r = intestazione.isEmpty() || numero ? QStringLiteral("riga %1").arg(riga + 1) : intestazione;
    }
    return r;
}

// A grid cell as the question names it: the grid, its row and its column.
QString NomeCella(const QAbstractItemModel* m, const QString& riga, int colonna, const QString& griglia)
{
    const QString r = riga;
    QString c = m->headerData(colonna, Qt::Horizontal, Qt::DisplayRole).toString();
    c.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    c = c.simplified();
    QStringList parti;
    if (!griglia.isEmpty())
        parti << griglia;
    parti << r;
    if (!c.isEmpty())
        parti << c;
    return parti.join(QStringLiteral(", "));
}

// A stack whose section writes only the page it shows.
constexpr const char* kSoloPaginaMostrata = "brxSoloPaginaMostrata";
// A tick whose section drops the fields it hides.
constexpr const char* kNascondeNonScritti = "brxNascondeNonScritti";

// Shown on the page. A folded section's fields count as shown (folding is
// only the view), and so do those of a stack's or tab's other pages (each
// alternative keeps its own values), but for a stack whose other pages are
// not written.
bool Mostrato(const QWidget* w, const QWidget* pagina)
{
    for (const QWidget* p = w; p && p != pagina; p = p->parentWidget()) {
        const QWidget* sopra = p->parentWidget();
        const auto* pila = qobject_cast<const QStackedWidget*>(sopra);
        if (p->isHidden() && !qobject_cast<const SezioneComprimibile*>(sopra)
            && !(pila && !pila->property(kSoloPaginaMostrata).toBool()))
            return false;
    }
    return true;
}

// A box or list the user can change as the page stands.
bool DellUtente(const QWidget* w)
{
    if (!w->isEnabled())
        return false;
    if (const auto* c = qobject_cast<const QLineEdit*>(w))
        return !c->isReadOnly();
    return true;
}

} // namespace

struct GuardiaScelte::Fotografia {
    struct Testo {
        QPointer<QLineEdit> casella;
        QString testo;
        bool utente;
        bool visibile = true;
    };
    struct Lista {
        QPointer<QComboBox> lista;
        int indice;
        QString voce;
        bool utente;
        bool visibile = true;
        // The entry it had, found by its text in a list filled again.
        int Obiettivo() const
        {
            const int i = indice >= 0 && lista ? lista->findText(voce, Qt::MatchExactly) : -1;
            return i >= 0 ? i : indice;
        }
    };
    struct Spunta {
        QPointer<QAbstractButton> pulsante;
        QPointer<QGroupBox> riquadro;
        bool spuntato;
        bool utente;
        bool visibile = true;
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
    struct Cella {
        QPointer<QAbstractItemView> vista;
        QPersistentModelIndex indice;
        QVariant valore;
        QString testo;
        // What the grid keeps with the text (a surface's code): the roles
        // of its own, from Qt::UserRole on.
        QMap<int, QVariant> propri;
        // Where it was, for a grid whose rows the reaction made again or
        // took away, and the row's caption then.
        QPointer<QAbstractItemModel> modello;
        int riga = -1;
        int colonna = -1;
        QString didascaliaRiga;
        bool visibile = true;
        QModelIndex Ora() const
        {
            if (indice.isValid())
                return indice;
            return modello ? modello->index(riga, colonna) : QModelIndex();
        }
    };
    std::vector<Testo> testi;
    std::vector<Lista> liste;
    std::vector<Spunta> spunte;
    std::vector<Cella> celle;
    // Which parts of the page were hidden or disabled: a reaction taken back
    // leaves the page as the user saw it (a group shown by a list the
    // choice did not change stays shown).
    struct Aspetto {
        QPointer<QWidget> parte;
        bool nascosto;
        bool disabilitato;
    };
    std::vector<Aspetto> aspetto;
    // For a memory: the ticks of the choice and the state each had before it.
    QHash<const QObject*, bool> spunteScelta;
    bool Vuota() const { return testi.empty() && liste.empty() && spunte.empty() && celle.empty(); }
};

struct GuardiaScelte::Perdita {
    QStringList nomi;
    Fotografia valori;  // only the values lost, as they were
    // Values the choice hid while they stand: a hidden field is no part of
    // the record the user sees, so on "Sì" they are emptied as named.
    Fotografia nascosti;
    // Values held on another page that the choice drops (PersiAltrove).
    bool altrove = false;
};

GuardiaScelte::GuardiaScelte(ContestoApplicazione& contesto, QWidget* pagina,
                             std::function<QString(const QWidget*)> didascalia,
                             std::function<QStringList()> altrove, std::function<void()> svuotaAltrove)
    : QObject(pagina), contesto_(contesto), pagina_(pagina), didascalia_(std::move(didascalia)),
      altrove_(std::move(altrove)), svuotaAltrove_(std::move(svuotaAltrove))
{
}

GuardiaScelte::~GuardiaScelte() = default;

void GuardiaScelte::Sorveglia()
{
    // A change made neither in a choice the guard follows nor by the user in
    // the widget itself is the program filling the page.
    const auto segui = [this](QObject* w) {
        connect(w, &QObject::destroyed, this, [this, w] {
            osservati_.remove(w);
            derivati_.remove(w);
            memoria_.remove(w);
            digitati_.remove(w);
            listeProprie_.remove(w);
        });
    };
    for (QLineEdit* casella : pagina_->findChildren<QLineEdit*>()) {
        if (osservati_.contains(casella) || DentroAltro(casella, pagina_))
            continue;
        osservati_.insert(casella, true);
        segui(casella);
        // What the page holds as it is built is the program's, until the
        // project or the user writes there.
        if (!casella->text().trimmed().isEmpty())
            derivati_.insert(casella, casella->text());
        connect(casella, &QLineEdit::textChanged, this, [this, casella] { CambioFuori(casella); });
        connect(casella, &QLineEdit::textEdited, this, [this, casella] { digitati_.insert(casella); });
    }
    for (QComboBox* lista : pagina_->findChildren<QComboBox*>()) {
        if (osservati_.contains(lista) || lista->isEditable() || DentroAltro(lista, pagina_))
            continue;
        osservati_.insert(lista, true);
        segui(lista);
        if (lista->currentIndex() >= 0)
            derivati_.insert(lista, lista->currentText());
        connect(lista, &QComboBox::currentIndexChanged, this, [this, lista] { CambioFuori(lista); });
        auto* scelta = qobject_cast<ComboScelta*>(lista);
        if (!scelta || scelta->SceltaUtente)
            continue;
        scelta->SceltaUtente = [this, scelta](int nuovo, int vecchio, const std::function<void()>& reazione) {
            Scelta(scelta, nuovo, vecchio, reazione);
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
        if (osservati_.contains(s) || DentroAltro(s, pagina_))
            continue;
        osservati_.insert(s, true);
        segui(s);
        if (auto* b = qobject_cast<QAbstractButton*>(s))
            connect(b, &QAbstractButton::toggled, this, [this, s] { CambioFuori(s); });
        else
            connect(static_cast<QGroupBox*>(s), &QGroupBox::toggled, this, [this, s] { CambioFuori(s); });
        s->installEventFilter(this);
    }
    // Grids whose cells the user edits: what they hold as the page is built
    // is the program's; a cell written outside a choice holds the project's
    // or the user's value.
    for (QAbstractItemView* v : pagina_->findChildren<QAbstractItemView*>()) {
        QAbstractItemModel* m = v->model();
        if (!m || DentroAltro(v, pagina_) || v->editTriggers() == QAbstractItemView::NoEditTriggers
            || osservati_.contains(m))
            continue;
        osservati_.insert(m, true);
        connect(m, &QObject::destroyed, this, [this, m] {
            osservati_.remove(m);
            celleDerivate_.removeIf([m](const auto& it) { return it.key().first == m; });
            celleDaScelta_.removeIf([m](const CellaChiave& k) { return k.first == m; });
            celleDigitate_.removeIf([m](const CellaChiave& k) { return k.first == m; });
        });
        if (static_cast<qint64>(m->rowCount()) * m->columnCount() <= MassimoCelle)
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QModelIndex i = m->index(r, c);
                    const QString t = i.data(Qt::DisplayRole).toString();
                    if (!t.trimmed().isEmpty())
                        celleDerivate_.insert(Chiave(i), t);
                }
        const QPointer<QAbstractItemView> vista(v);
        connect(m, &QAbstractItemModel::dataChanged, this,
                [this, m, vista](const QModelIndex& da, const QModelIndex& a) { CelleCambiate(m, vista, da, a); });
        connect(m, &QAbstractItemModel::modelReset, this, [this, m] { CelleCambiate(m, nullptr, {}, {}); });
        connect(m, &QAbstractItemModel::rowsInserted, this, [this, m] { CelleCambiate(m, nullptr, {}, {}); });
        connect(m, &QAbstractItemModel::rowsRemoved, this, [this, m] { CelleCambiate(m, nullptr, {}, {}); });
    }
    // The page confirmed or its edits thrown away.
    for (BarraPulsanti* barra : pagina_->findChildren<BarraPulsanti*>()) {
        if (osservati_.contains(barra))
            continue;
        osservati_.insert(barra, true);
        segui(barra);
        connect(barra, &BarraPulsanti::Salva, this, &GuardiaScelte::Dimentica);
        connect(barra, &BarraPulsanti::Ripristina, this, &GuardiaScelte::Dimentica);
    }
}

GuardiaScelte::CellaChiave GuardiaScelte::Chiave(const QModelIndex& i)
{
    return {i.model(), (quint64(quint32(i.row())) << 32) | quint32(i.column())};
}

void GuardiaScelte::CelleCambiate(const QAbstractItemModel* modello, const QAbstractItemView* vista,
                                  const QModelIndex& da, const QModelIndex& a)
{
    if (occupata_)
        return;
    if (!da.isValid() || !a.isValid()) {
        // Rows made again: every cell is the project's now.
        celleDerivate_.removeIf([modello](const auto& it) { return it.key().first == modello; });
        celleDaScelta_.removeIf([modello](const CellaChiave& k) { return k.first == modello; });
        celleDigitate_.removeIf([modello](const CellaChiave& k) { return k.first == modello; });
        return;
    }
    const QWidget* fuoco = QApplication::focusWidget();
    const bool utente = vista && fuoco && (fuoco == vista || vista->isAncestorOf(fuoco));
    for (int r = da.row(); r <= a.row(); ++r)
        for (int c = da.column(); c <= a.column(); ++c) {
            const CellaChiave k = Chiave(modello->index(r, c));
            celleDerivate_.remove(k);
            celleDaScelta_.remove(k);
            if (utente)
                celleDigitate_.insert(k);
            else
                celleDigitate_.remove(k);
        }
}

void GuardiaScelte::Dimentica()
{
    memoria_.clear();
}

void GuardiaScelte::RecordMostrato(bool delRecord, const QWidget* parte, bool dimentica)
{
    // Only the widgets of `parte` (a list's element panel) when given.
    const auto dentro = [parte](const QObject* w) {
        if (!parte)
            return true;
        const auto* widget = qobject_cast<const QWidget*>(w);
        return widget && (widget == parte || parte->isAncestorOf(widget));
    };
    const auto vistaDentro = [&dentro](const QAbstractItemModel* m, const Fotografia& f) {
        for (const Fotografia::Cella& c : f.celle)
            if (c.modello == m)
                return c.vista && dentro(c.vista);
        return false;
    };
    const Fotografia f = Scatta();
    derivati_.removeIf([&dentro](const auto& it) { return dentro(it.key()); });
    celleDerivate_.removeIf([&](const auto& it) { return !parte || vistaDentro(it.key().first, f); });
    celleDaScelta_.removeIf([&](const CellaChiave& k) { return !parte || vistaDentro(k.first, f); });
    if (dimentica)
        Dimentica();
    for (const Fotografia::Lista& l : f.liste)
        if (l.lista && dentro(l.lista)) {
            if (delRecord && l.indice >= 0)
                listeProprie_.insert(l.lista, l.voce);
            else
                listeProprie_.remove(l.lista);
        }
    for (const Fotografia::Testo& t : f.testi)
        if (t.casella && dentro(t.casella)) {
            if (delRecord && !t.testo.trimmed().isEmpty())
                listeProprie_.insert(t.casella, t.testo);
            else
                listeProprie_.remove(t.casella);
        }
    if (delRecord)
        return;
    for (const Fotografia::Testo& t : f.testi)
        if (t.casella && osservati_.contains(t.casella) && dentro(t.casella) && !t.testo.trimmed().isEmpty())
            derivati_.insert(t.casella, t.testo);
    for (const Fotografia::Lista& l : f.liste)
        if (l.lista && osservati_.contains(l.lista) && dentro(l.lista) && l.indice >= 0)
            derivati_.insert(l.lista, l.voce);
    for (const Fotografia::Cella& c : f.celle)
        if (dentro(c.vista) && !c.testo.trimmed().isEmpty())
            celleDerivate_.insert(Chiave(c.Ora()), c.testo);
}

void GuardiaScelte::CambioFuori(QObject* w)
{
    if (occupata_)
        return;
    derivati_.remove(w);
    auto* widget = static_cast<QWidget*>(w);
    const auto* scelta = qobject_cast<const ComboScelta*>(w);
    const QWidget* fuoco = QApplication::focusWidget();
    const bool utente = (scelta && scelta->CambioDellUtente()) || (fuoco && (fuoco == widget || widget->isAncestorOf(fuoco)));
    const auto* casella = qobject_cast<const QLineEdit*>(w);
    const auto* lista = qobject_cast<const QComboBox*>(w);
    const QString ora = casella ? casella->text() : lista ? lista->currentText() : QString();
    const auto proprio = listeProprie_.constFind(w);
    // The same value signalled again (a list announces the user's choice
    // once more when it is over) stays the user's.
    const bool stesso = proprio != listeProprie_.constEnd() && (casella ? StessoNumero(*proprio, ora) : *proprio == ora);
    if (utente || stesso)
        listeProprie_.insert(w, ora);
    else
        listeProprie_.remove(w);
    if (!utente) {
        digitati_.remove(w);
        // The page shown again (another record, the project reopened): what
        // the ticks emptied belonged to the record that was there.
        Dimentica();
        return;
    }
    // The user's own value now: a tick set again leaves it.
    for (auto& m : memoria_) {
        std::erase_if(m->testi, [w](const Fotografia::Testo& t) { return t.casella == w; });
        std::erase_if(m->liste, [w](const Fotografia::Lista& l) { return l.lista == w; });
        std::erase_if(m->spunte, [w](const Fotografia::Spunta& s) { return s.Oggetto() == w; });
    }
}

bool GuardiaScelte::StessoValore(const QLineEdit* casella, const QString& prima, const QString& ora)
{
    if (prima == ora)
        return true;
    // The page writes a number again in its pattern ("1,3" as "1,30").
    return qobject_cast<const CasellaNumerica*>(casella) && StessoNumero(prima, ora);
}

void GuardiaScelte::SoloPaginaMostrata(QWidget* pila)
{
    if (pila)
        pila->setProperty(kSoloPaginaMostrata, true);
}

void GuardiaScelte::NascondeNonScritti(QWidget* spunta)
{
    if (spunta)
        spunta->setProperty(kNascondeNonScritti, true);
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

GuardiaScelte::Fotografia GuardiaScelte::Scatta() const
{
    Fotografia f;
    // One walk of the page's widgets for every kind: each kind is met in the
    // order its own walk would meet it (a frame's tick after the buttons').
    QList<QWidget*> widgets;
    WidgetsSotto(pagina_, widgets);
    std::vector<QGroupBox*> riquadri;
    std::vector<QAbstractItemView*> griglie;
    for (QWidget* w : widgets) {
        switch (GenereDi(w)) {
        case Genere::Casella: {
            auto* c = static_cast<QLineEdit*>(w);
            if (!DentroAltro(c, pagina_))
                f.testi.push_back({c, c->text(), DellUtente(c), Mostrato(c, pagina_)});
            break;
        }
        case Genere::Lista: {
            auto* l = static_cast<QComboBox*>(w);
            if (!l->isEditable() && !DentroAltro(l, pagina_))
                f.liste.push_back({l, l->currentIndex(), l->currentText(), DellUtente(l), Mostrato(l, pagina_)});
            break;
        }
        case Genere::Pulsante: {
            auto* b = static_cast<QAbstractButton*>(w);
            if (b->isCheckable() && !DentroAltro(b, pagina_))
                f.spunte.push_back({b, nullptr, b->isChecked(), b->isEnabled(), Mostrato(b, pagina_)});
            break;
        }
        case Genere::Riquadro:
            riquadri.push_back(static_cast<QGroupBox*>(w));
            break;
        case Genere::Griglia:
            griglie.push_back(static_cast<QAbstractItemView*>(w));
            break;
        case Genere::Altro:
            break;
        }
    }
    for (QGroupBox* g : riquadri)
        if (g->isCheckable())
            f.spunte.push_back({nullptr, g, g->isChecked(), g->isEnabled(), Mostrato(g, pagina_)});
    for (QAbstractItemView* v : griglie) {
        QAbstractItemModel* m = v->model();
        if (!m || DentroAltro(v, pagina_) || !v->isEnabled()
            || !(v->editTriggers() != QAbstractItemView::NoEditTriggers)
            || static_cast<qint64>(m->rowCount()) * m->columnCount() > MassimoCelle)
            continue;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) {
                const QModelIndex i = m->index(r, c);
                if (m->flags(i) & Qt::ItemIsEditable)
                    f.celle.push_back({v, QPersistentModelIndex(i), i.data(Qt::EditRole),
                                       i.data(Qt::DisplayRole).toString(), RuoliPropri(m->itemData(i)), m, r, c,
                                       DidascaliaRiga(m, r, c), Mostrato(v, pagina_)});
            }
    }
    for (QWidget* w : widgets)
        if (!w->isWindow() && !DentroAltro(w, pagina_))
            f.aspetto.push_back({w, w->isHidden(), w->testAttribute(Qt::WA_ForceDisabled)});
    return f;
}

void GuardiaScelte::Ripristina(const Fotografia& f, const QObject* primo)
{
    for (const Fotografia::Lista& l : f.liste)
        if (l.lista && l.lista == primo && l.lista->currentIndex() != l.indice)
            l.lista->setCurrentIndex(l.Obiettivo());
    for (const Fotografia::Spunta& s : f.spunte)
        if (s.Oggetto() == primo)
            s.Imposta();
    // A tick's reaction may empty a list and a list's may set a tick: again
    // until all stand as they were (a few rounds at most).
    for (int giro = 0; giro < 4; ++giro) {
        bool cambiato = false;
        for (const Fotografia::Lista& l : f.liste)
            if (l.lista && l.lista->currentIndex() != l.Obiettivo()) {
                l.lista->setCurrentIndex(l.Obiettivo());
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
    for (const Fotografia::Cella& c : f.celle) {
        const QModelIndex i = c.Ora();
        if (!c.vista || !i.isValid())
            continue;
        auto* m = const_cast<QAbstractItemModel*>(i.model());
        // What the cell keeps with its text first, silently: a page that
        // follows its cells (the list set from the months) reads the codes,
        // and must read those of before the choice once the text comes back.
        const QMap<int, QVariant> ora = RuoliPropri(m->itemData(i));
        if (ora != c.propri) {
            const QSignalBlocker blocco(m);
            for (auto r = ora.constBegin(); r != ora.constEnd(); ++r)
                if (!c.propri.contains(r.key()))
                    m->setData(i, QVariant(), r.key());
            for (auto r = c.propri.constBegin(); r != c.propri.constEnd(); ++r)
                if (ora.value(r.key()) != r.value())
                    m->setData(i, r.value(), r.key());
        }
        if (i.data(Qt::DisplayRole).toString() != c.testo)
            m->setData(i, c.valore, Qt::EditRole);
        else if (ora != c.propri)
            c.vista->viewport()->update();
    }
    for (const Fotografia::Aspetto& a : f.aspetto) {
        if (!a.parte)
            continue;
        if (a.parte->isHidden() != a.nascosto)
            a.parte->setVisible(!a.nascosto);
        if (a.parte->testAttribute(Qt::WA_ForceDisabled) != a.disabilitato)
            a.parte->setEnabled(!a.disabilitato);
    }
}

bool GuardiaScelte::ZeroDelProgramma(const QLineEdit* casella, const QString& testo) const
{
    if (!qobject_cast<const CasellaNumerica*>(casella) || digitati_.contains(casella))
        return false;
    const std::optional<double> x = mGlobalFunctions::LeggiNumeroUtente(testo);
    return x && *x == 0.0;
}

bool GuardiaScelte::Derivato(const QObject* w, const QVariant& v) const
{
    const auto it = derivati_.constFind(w);
    return it != derivati_.constEnd() && *it == v;
}

QString GuardiaScelte::NomeCampo(const QWidget* w) const
{
    // A spin box's text is named after the box.
    if (const auto* sb = qobject_cast<const QAbstractSpinBox*>(w->parentWidget()))
        w = sb;
    QString n = didascalia_ ? didascalia_(w) : QString();
    if (n.isEmpty())
        n = w->accessibleName();
    return SenzaAcceleratore(n);
}

QString GuardiaScelte::ConValore(const QString& nome, const QString& valore)
{
    return nome.isEmpty() ? QStringLiteral("\"%1\"").arg(valore) : QStringLiteral("%1 (%2)").arg(nome, valore);
}

QString GuardiaScelte::NomeDelValore(const QString& valore)
{
    // As ConValore writes it: "name (value)", or the value alone in quotes;
    // the value may hold brackets of its own ("Legno duro (densità ...)").
    if (!valore.endsWith(u')'))
        return QString();
    int livello = 0;
    for (qsizetype i = valore.size() - 1; i > 0; --i) {
        if (valore[i] == u')')
            ++livello;
        else if (valore[i] == u'(' && --livello == 0)
            return valore[i - 1] == u' ' ? valore.left(i - 1) : QString();
    }
    return QString();
}

QStringList GuardiaScelte::ValoriMostrati() const
{
    QStringList valori;
    const Fotografia f = Scatta();
    // What the page filled for a new or blank record is its own.
    const auto derivato = [this](const QObject* w, const QVariant& v) { return Derivato(w, v); };
    for (const Fotografia::Testo& t : f.testi)
        if (t.casella && t.visibile && !t.testo.trimmed().isEmpty() && !ZeroDelProgramma(t.casella, t.testo)
            && !derivato(t.casella, t.testo))
            valori << ConValore(NomeCampo(t.casella), t.testo.trimmed());
    for (const Fotografia::Lista& l : f.liste)
        if (l.lista && l.visibile && l.indice >= 0 && !derivato(l.lista, l.voce))
            valori << ConValore(NomeCampo(l.lista), l.voce);
    // Fixed lists and boxes too (the page's record goes whole); check boxes
    // and frames with a check the user can change (a fixed tick is the
    // page's own, a radio button one of a list).
    for (const Fotografia::Spunta& s : f.spunte) {
        const QWidget* w = s.pulsante ? static_cast<const QWidget*>(s.pulsante.data()) : s.riquadro.data();
        if (!w || (s.pulsante && !qobject_cast<const QCheckBox*>(w)) || !s.utente || !s.visibile || !s.spuntato
            || derivato(s.Oggetto(), s.spuntato))
            continue;
        QString n = SenzaAcceleratore(s.pulsante ? s.pulsante->text() : s.riquadro->title());
        valori << ConValore(n.isEmpty() ? NomeCampo(w) : n, QStringLiteral("spuntata"));
    }
    return valori;
}

void GuardiaScelte::PersiAltrove(const QStringList& prima, Perdita& persi) const
{
    if (!altrove_ || prima.isEmpty())
        return;
    QStringList ora = altrove_();
    // A figure the page worked out again holds the same name with another
    // value: the program's own, replaced, not a value anyone typed that the
    // choice drops. Only one whose name is gone is lost.
    QSet<QString> nomiOra;
    for (const QString& v : std::as_const(ora))
        if (const QString n = NomeDelValore(v); !n.isEmpty())
            nomiOra.insert(n);
    for (const QString& v : prima) {
        if (ora.removeOne(v))
            continue;
        if (const QString n = NomeDelValore(v); n.isEmpty() || !nomiOra.contains(n)) {
            persi.nomi << v;
            persi.altrove = true;
        }
    }
}

GuardiaScelte::Perdita GuardiaScelte::Persi(const Fotografia& prima, const QList<const QObject*>& esclusi,
                                            bool nascosti) const
{
    Perdita p;
    const auto nome = [this](const QWidget* w) { return NomeCampo(w); };
    const auto valore = &GuardiaScelte::ConValore;
    const auto derivato = [this](const QObject* w, const QVariant& v) { return Derivato(w, v); };
    // A box or list the user cannot change holds a value of the program's,
    // which a choice may replace; but one the record held and the choice
    // empties leaves the file as well (a table's figure when the origin
    // becomes a value typed).
    const auto delRecordSvuotato = [this](const QObject* w, bool vuoto) { return vuoto && listeProprie_.contains(w); };
    // A figure replaced by a mark that holds none ("---", "Estrazioni": the
    // table gives nothing for the new choice) is emptied too: the save writes
    // no figure there.
    const auto svuotato = [](const QString& prima, const QString& ora) {
        return ora.trimmed().isEmpty()
               || (mGlobalFunctions::LeggiNumeroUtente(prima) && !mGlobalFunctions::LeggiNumeroUtente(ora));
    };
    // A figure the choice empties is named whoever wrote it: typed, read
    // from the record, or worked out by the page (the circulators' power
    // from the collector's area) - once empty, it is gone from the file.
    const auto figuraSvuotata = [](const QString& prima, const QString& ora) {
        const std::optional<double> x = mGlobalFunctions::LeggiNumeroUtente(prima);
        return x && *x != 0.0 && ora.trimmed().isEmpty();
    };
    for (const Fotografia::Testo& t : prima.testi) {
        if (!t.casella || t.testo.trimmed().isEmpty() || esclusi.contains(t.casella.data())
            || StessoValore(t.casella, t.testo, t.casella->text()) || ZeroDelProgramma(t.casella, t.testo))
            continue;
        if (!figuraSvuotata(t.testo, t.casella->text())
            && ((!t.utente && !delRecordSvuotato(t.casella, svuotato(t.testo, t.casella->text())))
                || derivato(t.casella, t.testo)))
            continue;
        p.nomi << valore(nome(t.casella), t.testo.trimmed());
        p.valori.testi.push_back(t);
    }
    for (const Fotografia::Lista& l : prima.liste) {
        if (!l.lista || (!l.utente && !delRecordSvuotato(l.lista, l.lista->currentIndex() < 0)) || l.indice < 0
            || esclusi.contains(l.lista.data())
            || l.lista->currentText() == l.voce || derivato(l.lista, l.voce))
            continue;
        p.nomi << valore(nome(l.lista), l.voce);
        p.valori.liste.push_back(l);
    }
    // A radio button is taken away by its neighbour's choice: that is the choice.
    const auto vicino = [&esclusi](const QAbstractButton* b) {
        if (!b || !b->autoExclusive())
            return false;
        for (const QObject* e : esclusi)
            if (const auto* r = qobject_cast<const QAbstractButton*>(e); r && r->autoExclusive() && r->parent() == b->parent())
                return true;
        return false;
    };
    for (const Fotografia::Spunta& s : prima.spunte) {
        if (!s.Oggetto() || !s.utente || !s.spuntato || s.Spuntato() || esclusi.contains(s.Oggetto())
            || vicino(s.pulsante) || derivato(s.Oggetto(), s.spuntato))
            continue;
        const QWidget* w = s.pulsante ? static_cast<const QWidget*>(s.pulsante.data()) : s.riquadro.data();
        QString n = SenzaAcceleratore(s.pulsante ? s.pulsante->text() : s.riquadro->title());
        if (n.isEmpty())
            n = nome(w);
        p.nomi << valore(n, qobject_cast<const QRadioButton*>(w) ? QStringLiteral("selezionata")
                                                                   : QStringLiteral("spuntata"));
        p.valori.spunte.push_back(s);
    }
    // Grid cells: named by their row and column. Those the page wrote in
    // reaction to an earlier choice (a new element's dividing elements) and
    // a zero nobody typed are the program's, as for the boxes.
    const auto cellaDelProgramma = [this](const Fotografia::Cella& c) {
        const CellaChiave k{c.modello.data(), (quint64(quint32(c.riga)) << 32) | quint32(c.colonna)};
        if (const auto d = celleDerivate_.constFind(k); d != celleDerivate_.constEnd() && *d == c.testo)
            return true;
        if (celleDigitate_.contains(k))
            return false;
        const std::optional<double> x = mGlobalFunctions::LeggiNumeroUtente(c.testo);
        return x && *x == 0.0;
    };
    for (const Fotografia::Cella& c : prima.celle) {
        if (!c.vista || !c.modello || c.testo.trimmed().isEmpty())
            continue;
        const QModelIndex i = c.Ora();
        const QString ora = i.isValid() ? i.data(Qt::DisplayRole).toString() : QString();
        if (ora == c.testo || StessoNumero(c.testo, ora))
            continue;
        if (cellaDelProgramma(c))
            continue;
        p.nomi << valore(NomeCella(c.modello, c.didascaliaRiga, c.colonna, nome(c.vista)), c.testo.trimmed());
        p.valori.celle.push_back(c);
    }
    // What a list's choice hid and still holds a value of the record's or
    // the user's: out of sight it would be kept (or dropped by the page's
    // writer) without a word, so it is named as cleared (one the user cannot
    // change too, when the record held it). Only a value the page showed
    // before the choice; a zero or a value the program wrote is its own.
    // (A tick that hides fields keeps them for when it is set again.)
    if (!nascosti)
        return p;
    for (const Fotografia::Testo& t : prima.testi) {
        if (!t.casella || !t.visibile || !listeProprie_.contains(t.casella.data())
            || Mostrato(t.casella, pagina_) || t.testo.trimmed().isEmpty()
            || esclusi.contains(t.casella.data()) || t.casella->text() != t.testo || derivato(t.casella, t.testo)
            || ZeroDelProgramma(t.casella, t.testo) || PortatoIn(prima, t.casella, t.testo))
            continue;
        p.nomi << valore(nome(t.casella), t.testo.trimmed());
        p.valori.testi.push_back(t);
        // A box the user cannot change holds the program's figure, which
        // the page does not write again: named, left as it is.
        if (t.utente)
            p.nascosti.testi.push_back(t);
    }
    for (const Fotografia::Lista& l : prima.liste) {
        if (!l.lista || !l.visibile || !listeProprie_.contains(l.lista.data()) || Mostrato(l.lista, pagina_)
            || l.indice < 0
            || esclusi.contains(l.lista.data()) || l.lista->currentIndex() != l.indice || derivato(l.lista, l.voce))
            continue;
        p.nomi << valore(nome(l.lista), l.voce);
        p.valori.liste.push_back(l);
        if (l.utente)
            p.nascosti.liste.push_back(l);
    }
    // A grid the choice hid: its cells go with it, named and emptied on
    // "Sì" as the boxes are (the section does not write it hidden, and the
    // choice taken back must not show them again).
    for (const Fotografia::Cella& c : prima.celle) {
        if (!c.vista || !c.modello || !c.visibile || Mostrato(c.vista, pagina_) || c.testo.trimmed().isEmpty())
            continue;
        const QModelIndex i = c.Ora();
        if (!i.isValid() || i.data(Qt::DisplayRole).toString() != c.testo)
            continue;
        // What the page wrote there in reaction to a choice of the user's
        // (the months of a surface chosen) goes with what the choice hid.
        const CellaChiave k{c.modello.data(), (quint64(quint32(c.riga)) << 32) | quint32(c.colonna)};
        const std::optional<double> x = mGlobalFunctions::LeggiNumeroUtente(c.testo);
        if (cellaDelProgramma(c) && !(celleDaScelta_.contains(k) && !(x && *x == 0.0)))
            continue;
        p.nomi << valore(NomeCella(c.modello, c.didascaliaRiga, c.colonna, nome(c.vista)), c.testo.trimmed());
        p.valori.celle.push_back(c);
        p.nascosti.celle.push_back(c);
    }
    // Check boxes and frames with a check: radio buttons always hold one of
    // their group, and a section's fold arrow is only the view.
    for (const Fotografia::Spunta& s : prima.spunte) {
        const QWidget* w = s.pulsante ? static_cast<const QWidget*>(s.pulsante.data()) : s.riquadro.data();
        if (!w || (s.pulsante && !qobject_cast<const QCheckBox*>(w)) || !s.utente || !s.visibile || Mostrato(w, pagina_)
            || !s.spuntato || !s.Spuntato() || esclusi.contains(s.Oggetto()) || derivato(s.Oggetto(), s.spuntato))
            continue;
        QString n = SenzaAcceleratore(s.pulsante ? s.pulsante->text() : s.riquadro->title());
        if (n.isEmpty())
            n = nome(w);
        p.nomi << valore(n, QStringLiteral("spuntata"));
        p.valori.spunte.push_back(s);
        p.nascosti.spunte.push_back(s);
    }
    return p;
}

void GuardiaScelte::SvuotaNascosti(const Fotografia& nascosti)
{
    // Ticks first: a frame taken away writes its own fields.
    for (const Fotografia::Spunta& s : nascosti.spunte) {
        if (s.pulsante)
            s.pulsante->setChecked(false);
        if (s.riquadro)
            s.riquadro->setChecked(false);
    }
    for (const Fotografia::Lista& l : nascosti.liste)
        if (l.lista)
            l.lista->setCurrentIndex(-1);
    for (const Fotografia::Testo& t : nascosti.testi)
        if (t.casella)
            t.casella->clear();
    // A cell loses its value and whatever the grid keeps with it (a
    // surface's code), not its look. Silently: a page that follows its
    // cells (a list set from the months) would read them half emptied.
    for (const Fotografia::Cella& c : nascosti.celle) {
        const QModelIndex i = c.Ora();
        if (!c.vista || !i.isValid())
            continue;
        auto* m = const_cast<QAbstractItemModel*>(i.model());
        const QSignalBlocker blocco(m);
        const QMap<int, QVariant> ruoli = m->itemData(i);
        for (auto r = ruoli.constBegin(); r != ruoli.constEnd(); ++r)
            if (r.key() == Qt::DisplayRole || r.key() == Qt::EditRole || r.key() == Qt::ToolTipRole
                || r.key() >= Qt::UserRole)
                m->setData(i, QVariant(), r.key());
        c.vista->viewport()->update();
    }
}

void GuardiaScelte::Svuota(const Perdita& persi)
{
    SvuotaNascosti(persi.nascosti);
    if (persi.altrove && svuotaAltrove_)
        svuotaAltrove_();
}

void GuardiaScelte::DopoLaScelta(std::function<void(bool)> dopo)
{
    dopo_.push_back(std::move(dopo));
}

bool GuardiaScelte::Inizia()
{
    respinta_ = false;
    const bool esterna = !std::exchange(inCorso_, true);
    if (esterna)
        progettoModificatoPrima_ = LeggiProgettoModificato && LeggiProgettoModificato();
    return esterna;
}

void GuardiaScelte::Decisa(bool esterna, bool accettata)
{
    if (!esterna)
        return;
    inCorso_ = false;
    if (!accettata) {
        // The page's reactions may have marked the project while the choice
        // was tried and taken back: it is as it was.
        if (ImpostaProgettoModificato)
            ImpostaProgettoModificato(progettoModificatoPrima_);
        // What the list or tick signals once the choice is over is no edit:
        // the page is as it was.
        respinta_ = true;
        QTimer::singleShot(0, [] { respinta_ = false; });
    }
    for (const auto& dopo : std::exchange(dopo_, {}))
        dopo(accettata);
}

bool GuardiaScelte::Conferma(const QString& nome, const QString& scelta, const Perdita& persi)
{
    return ModuloC::ChiediSiNo(contesto_, Domanda(nome, scelta, persi.nomi));
}

const QLineEdit* GuardiaScelte::PortatoIn(const Fotografia& prima, const QLineEdit* nascosto, const QString& testo) const
{
    // A text (a name, a description), not a figure: a page may well write
    // the same figure afresh.
    if (!nascosto || testo.trimmed().isEmpty() || Mostrato(nascosto, pagina_)
        || qobject_cast<const CasellaNumerica*>(nascosto))
        return nullptr;
    for (const Fotografia::Testo& t : prima.testi)
        if (t.casella && t.casella != nascosto && t.testo.trimmed().isEmpty() && t.casella->text() == testo
            && Mostrato(t.casella, pagina_))
            return t.casella;
    return nullptr;
}

void GuardiaScelte::Derivati(const Fotografia& prima)
{
    // A value the choice carried from a field it hid into one in sight
    // (a method's description) stays the user's there: a later choice that
    // hides it names it.
    QSet<const QLineEdit*> portati;
    for (const Fotografia::Testo& t : prima.testi)
        if (const QLineEdit* in = PortatoIn(prima, t.casella, t.testo)) {
            portati.insert(in);
            listeProprie_.insert(in, in->text());
        }
    for (const Fotografia::Testo& t : prima.testi)
        if (t.casella && t.casella->text() != t.testo && !t.casella->text().trimmed().isEmpty()
            && !portati.contains(t.casella.data()))
            derivati_.insert(t.casella, t.casella->text());
    for (const Fotografia::Lista& l : prima.liste)
        if (l.lista && l.lista->currentText() != l.voce && l.lista->currentIndex() >= 0)
            derivati_.insert(l.lista, l.lista->currentText());
    for (const Fotografia::Spunta& s : prima.spunte)
        if (s.Oggetto() && s.Spuntato() != s.spuntato)
            derivati_.insert(s.Oggetto(), s.Spuntato());
    QSet<CellaChiave> viste;
    QSet<QAbstractItemModel*> modelli;
    for (const Fotografia::Cella& c : prima.celle) {
        const QModelIndex i = c.Ora();
        if (!c.vista || !i.isValid())
            continue;
        viste.insert(Chiave(i));
        modelli.insert(c.modello.data());
        const QString ora = i.data(Qt::DisplayRole).toString();
        if (ora != c.testo && !ora.trimmed().isEmpty()) {
            celleDerivate_.insert(Chiave(i), ora);
            celleDaScelta_.insert(Chiave(i));
        }
    }
    // Cells of rows the reaction added (a pane more in a glass grid, with
    // its defaults): what they hold is the page's too.
    for (QAbstractItemModel* m : std::as_const(modelli))
        for (int r = 0; r < m->rowCount(); ++r)
            for (int k = 0; k < m->columnCount(); ++k) {
                const QModelIndex i = m->index(r, k);
                const QString testo = i.data(Qt::DisplayRole).toString();
                if ((m->flags(i) & Qt::ItemIsEditable) && !viste.contains(Chiave(i)) && !testo.trimmed().isEmpty())
                    celleDerivate_.insert(Chiave(i), testo);
            }
}

void GuardiaScelte::Scelta(ComboScelta* lista, int nuovo, int vecchio, const std::function<void()>& reazione)
{
    if (occupata_) {
        reazione();
        return;
    }
    // What the page holds before the choice; the list itself had the
    // previous entry.
    Fotografia prima = Scatta();
    for (Fotografia::Lista& l : prima.liste)
        if (l.lista == lista) {
            l.indice = vecchio;
            l.voce = lista->itemText(vecchio);
        }

    const QStringList altrovePrima = altrove_ ? altrove_() : QStringList();
    occupata_ = true;
    const bool esterna = Inizia();
    chiestaDallaPagina_ = false;
    reazione();
    Perdita persi = Persi(prima, {lista}, true);
    PersiAltrove(altrovePrima, persi);
    const bool accettata = persi.nomi.isEmpty() || std::exchange(chiestaDallaPagina_, false)
                           || Conferma(didascalia_ ? didascalia_(lista) : QString(), lista->itemText(nuovo), persi);
    if (!accettata) {
        // "No": the previous entry, whose reaction arranges the page again,
        // then every list, tick and text as it was.
        Ripristina(prima, lista);
    } else {
        Svuota(persi);
        Derivati(prima);
    }
    derivati_.remove(lista);
    if (accettata)
        listeProprie_.insert(lista, lista->currentText());
    occupata_ = false;
    Decisa(esterna, accettata);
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
    Spunta(static_cast<QWidget*>(oggetto), evento);
    return true;
}

std::shared_ptr<GuardiaScelte::Fotografia> GuardiaScelte::Restituisci(const QObject* spunta)
{
    const auto it = memoria_.constFind(spunta);
    if (it == memoria_.constEnd())
        return {};
    const std::shared_ptr<Fotografia> m = *it;
    // Back only when every tick of that choice stands as it did before it.
    for (auto s = m->spunteScelta.constBegin(); s != m->spunteScelta.constEnd(); ++s) {
        const auto* b = qobject_cast<const QAbstractButton*>(s.key());
        const auto* g = qobject_cast<const QGroupBox*>(s.key());
        if ((b ? b->isChecked() : g && g->isChecked()) != s.value())
            return {};
    }
    for (auto s = m->spunteScelta.constBegin(); s != m->spunteScelta.constEnd(); ++s)
        memoria_.remove(s.key());
    Ripristina(*m, nullptr);
    return m;
}

void GuardiaScelte::Spunta(QWidget* spunta, QEvent* evento)
{
    const Fotografia prima = Scatta();
    const QStringList altrovePrima = altrove_ ? altrove_() : QStringList();
    const QHash<const QObject*, std::shared_ptr<Fotografia>> memoriaPrima = memoria_;
    const QPointer<QWidget> vivo(spunta);
    occupata_ = true;
    const bool esterna = Inizia();
    inoltro_ = spunta;
    // The event reaches the tick as it would have, through every filter; the
    // tick's reactions run in it, whichever signal they hang on.
    QCoreApplication::instance()->notify(spunta, evento);
    inoltro_ = nullptr;
    // Delivered: the parents have had it already where it went on to them.
    evento->accept();
    // The ticks the user changed: the one clicked and, for a radio button,
    // its neighbours; any other that changed did so in the reaction.
    const auto* radio = qobject_cast<const QRadioButton*>(spunta);
    QList<const QObject*> cambiate;
    for (const Fotografia::Spunta& s : prima.spunte)
        if (s.Oggetto() && s.Spuntato() != s.spuntato
            && (s.Oggetto() == spunta
                || (radio && radio->autoExclusive() && s.pulsante && s.pulsante->autoExclusive()
                    && qobject_cast<const QRadioButton*>(s.pulsante) && s.pulsante->parent() == radio->parent())))
            cambiate << s.Oggetto();
    if (!vivo || cambiate.isEmpty()) {
        occupata_ = false;
        // A tick that stands as it was (the page's own question took it back,
        // "Annulla") changed nothing: what its reactions marked is no edit.
        Decisa(esterna, !vivo);
        return;
    }
    // A tick set again: what taking it away emptied comes back, as the
    // values they were (named again when a choice takes them), not as values
    // the page wrote.
    std::vector<std::shared_ptr<Fotografia>> resi;
    for (const QObject* s : cambiate)
        if (auto m = Restituisci(s))
            resi.push_back(std::move(m));
    // A tick whose section drops what it hides names that too once taken away.
    const bool nascosti = spunta->property(kNascondeNonScritti).toBool() && !vivo->property("checked").toBool();
    Perdita persi = Persi(prima, {spunta}, nascosti);
    PersiAltrove(altrovePrima, persi);
    if (persi.nomi.isEmpty()) {
        Derivati(prima);
        for (const QObject* s : cambiate)
            derivati_.remove(s);
        for (const auto& m : resi) {
            for (const Fotografia::Testo& t : m->testi)
                derivati_.remove(t.casella.data());
            for (const Fotografia::Lista& l : m->liste)
                derivati_.remove(l.lista.data());
            for (const Fotografia::Spunta& t : m->spunte)
                derivati_.remove(t.Oggetto());
        }
        occupata_ = false;
        Decisa(esterna, true);
        return;
    }
    // Named after the tick clicked; when that one stayed (the arrows move
    // among radio buttons) after the one now set among those that changed.
    const Fotografia::Spunta* nominata = nullptr;
    for (const Fotografia::Spunta& s : prima.spunte)
        if (cambiate.contains(s.Oggetto()) && (!nominata || s.Spuntato()))
            nominata = &s;
    for (const Fotografia::Spunta& s : prima.spunte)
        if (s.Oggetto() == spunta && cambiate.contains(spunta))
            nominata = &s;
    const auto* w = nominata->pulsante ? static_cast<const QWidget*>(nominata->pulsante.data())
                                       : static_cast<const QWidget*>(nominata->riquadro.data());
    QString nome = SenzaAcceleratore(nominata->pulsante ? nominata->pulsante->text() : nominata->riquadro->title());
    if (nome.isEmpty() && didascalia_)
        nome = didascalia_(w);
    if (nome.isEmpty())
        nome = w->accessibleName();
    const QString stato = nominata->Spuntato() ? (qobject_cast<const QRadioButton*>(w) ? QStringLiteral("selezionata")
                                                                                          : QStringLiteral("spuntata"))
                                               : QStringLiteral("non spuntata");
    const bool accettata = Conferma(nome, stato, persi);
    if (!accettata) {
        // "No": the tick as it was, whose reaction arranges the page again,
        // then every list, tick and text; what was kept for it stays kept.
        Ripristina(prima, vivo.data());
        memoria_ = memoriaPrima;
    } else {
        Svuota(persi);
        Derivati(prima);
        for (const QObject* s : cambiate)
            derivati_.remove(s);
        // Kept for when the ticks stand again as they did.
        auto m = std::make_shared<Fotografia>(std::move(persi.valori));
        m->celle.clear();
        for (const Fotografia::Spunta& s : prima.spunte)
            if (cambiate.contains(s.Oggetto()))
                m->spunteScelta.insert(s.Oggetto(), s.spuntato);
        if (!m->Vuota())
            for (const QObject* s : cambiate)
                memoria_.insert(s, m);
    }
    occupata_ = false;
    Decisa(esterna, accettata);
}
