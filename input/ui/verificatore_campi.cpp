#include "input/ui/verificatore_campi.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "input/ui/casella_numerica.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QBoxLayout>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {
const char* const kSenzaConvalida = "brxSenzaConvalida";
const char* const kNonValido = "brxNonValido";

// The label's text as a name: plain text, no mnemonic marker, no closing colon.
QString TestoEtichetta(const QLabel* etichetta)
{
    // A rich label shows its character references ("&#x03a6;") as the
    // letters themselves: the name in a message must read the same.
    static const QRegularExpression riferimento(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z][a-zA-Z0-9]*);"));
    const bool ricco = etichetta->textFormat() == Qt::RichText
        || (etichetta->textFormat() == Qt::AutoText && Qt::mightBeRichText(etichetta->text()))
        || (etichetta->textFormat() != Qt::PlainText && etichetta->text().contains(riferimento));
    QString testo = ricco ? QTextDocumentFragment::fromHtml(etichetta->text()).toPlainText() : etichetta->text();
    if (ricco)
        testo.replace(u'&', QStringLiteral("&&")); // no mnemonic in rich text: keep a literal "&"

    testo.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    testo.remove(u'&');
    testo.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    testo = testo.simplified();
    while (testo.endsWith(u':'))
        testo.chop(1);
    return testo.trimmed();
}

bool Contiene(QLayoutItem* item, const QWidget* campo)
{
    if (!item)
        return false;
    if (item->widget())
        return item->widget() == campo || item->widget()->isAncestorOf(campo);
    if (QLayout* l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (Contiene(l->itemAt(i), campo))
                return true;
    return false;
}

const QLabel* EtichettaDi(QLayoutItem* item)
{
    if (!item)
        return nullptr;
    const auto* e = qobject_cast<const QLabel*>(item->widget());
    return e && !e->text().trimmed().isEmpty() && e->pixmap().isNull() ? e : nullptr;
}

// The label laid out just before the field, on its line: the nearest earlier
// cell of its grid row, or the nearest earlier item of its row of widgets.
const QLabel* EtichettaAccanto(const QLayout* layout, const QWidget* campo)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (!Contiene(item, campo))
            continue;
        if (item->layout() && item->widget() == nullptr) {
            if (const QLabel* e = EtichettaAccanto(item->layout(), campo))
                return e;
        }
        if (const auto* griglia = qobject_cast<const QGridLayout*>(layout)) {
            int riga = 0, colonna = 0, righe = 0, colonne = 0;
            griglia->getItemPosition(i, &riga, &colonna, &righe, &colonne);
            for (int c = colonna - 1; c >= 0; --c)
                if (const QLabel* e = EtichettaDi(griglia->itemAtPosition(riga, c)))
                    return e;
            return nullptr;
        }
        if (const auto* fila = qobject_cast<const QBoxLayout*>(layout)) {
            const bool orizzontale =
                fila->direction() == QBoxLayout::LeftToRight || fila->direction() == QBoxLayout::RightToLeft;
            if (orizzontale)
                for (int j = i - 1; j >= 0; --j)
                    if (const QLabel* e = EtichettaDi(layout->itemAt(j)))
                        return e;
        }
        return nullptr;
    }
    return nullptr;
}

} // namespace

namespace {

std::vector<VerificatoreCampi*>& VerificatoriVivi()
{
    static std::vector<VerificatoreCampi*> vivi;
    return vivi;
}

} // namespace

VerificatoreCampi::VerificatoreCampi(ContestoApplicazione& contesto, QObject* parent)
    : QObject(parent), contesto_(contesto)
{
    VerificatoriVivi().push_back(this);
}

VerificatoreCampi::~VerificatoreCampi()
{
    std::erase(VerificatoriVivi(), this);
}

const std::vector<VerificatoreCampi*>& VerificatoreCampi::Vivi()
{
    return VerificatoriVivi();
}

bool VerificatoreCampi::QualcunoRifiutato()
{
    for (const VerificatoreCampi* v : VerificatoriVivi())
        if (!v->rifiutati_.empty())
            return true;
    return false;
}

void VerificatoreCampi::SenzaConvalida(QWidget* widget)
{
    if (widget)
        widget->setProperty(kSenzaConvalida, true);
}

void VerificatoreCampi::Regola(QWidget* campo, RegolaCampo regola, bool allaUscita,
                               std::function<void()> dopoUscita)
{
    if (!campo)
        return;
    const bool nuovo = regole_.find(campo) == regole_.end();
    regole_[campo] = Voce{std::move(regola), allaUscita, std::move(dopoUscita)};
    if (nuovo) {
        campo->installEventFilter(this);
        connect(campo, &QObject::destroyed, this, [this](QObject* o) {
            regole_.erase(o);
            didascalie_.erase(o);
            toccati_.erase(o);
            messaggi_.erase(o);
            std::erase(rifiutati_, o);
        });
        // A number box the checker looks after shows a second decimal
        // separator as typed, and the check refuses it.
        if (auto* numero = qobject_cast<CasellaNumerica*>(campo))
            numero->AmmettiTestoNonNumerico(true);
        // A change made by the user makes the field the user's.
        if (auto* testo = qobject_cast<QLineEdit*>(campo))
            connect(testo, &QLineEdit::textEdited, this, [this, campo] { SegnaToccato(campo); });
        else if (auto* lista = qobject_cast<QComboBox*>(campo))
            connect(lista, &QComboBox::activated, this, [this, campo] { SegnaToccato(campo); });
        else if (auto* pulsante = qobject_cast<QAbstractButton*>(campo))
            connect(pulsante, &QAbstractButton::clicked, this, [this, campo] { SegnaToccato(campo); });
    }
}

void VerificatoreCampi::Didascalia(QWidget* campo, const QString& testo)
{
    if (campo)
        didascalie_[campo] = testo;
}

QString VerificatoreCampi::DidascaliaDi(const QWidget* campo) const
{
    if (!campo)
        return {};
    const auto it = didascalie_.find(campo);
    if (it != didascalie_.end())
        return it->second;
    const auto* pagina = qobject_cast<const QWidget*>(parent());
    const QWidget* radice = pagina ? pagina : campo->window();
    for (const QLabel* etichetta : radice->findChildren<QLabel*>())
        if (etichetta->buddy() == campo)
            return TestoEtichetta(etichetta);
    if (!campo->accessibleName().isEmpty())
        return campo->accessibleName();
    // The label beside it, in the layout of any widget that holds it.
    for (const QWidget* w = campo; w && w != radice; w = w->parentWidget()) {
        const QWidget* contenitore = w->parentWidget();
        if (!contenitore)
            break;
        if (const QLabel* e = EtichettaAccanto(contenitore->layout(), w))
            return TestoEtichetta(e);
        if (w != campo && contenitore->layout())
            break;
    }
    return {};
}

void VerificatoreCampi::Segnala(const QWidget* campo, qint32 codice, const QStringList& valori)
{
    const QString testo = TestoConDidascalia(DidascaliaDi(campo), codice, valori);
    if (!testo.isEmpty())
        contesto_.Messaggi().Messaggio(testo, TipoMessaggio::Errore);
}

QString VerificatoreCampi::TestoConDidascalia(const QString& didascalia, qint32 codice, const QStringList& valori)
{
    QString testo = mGlobalFunctions::TestoMessaggioStandard(codice, valori);
    if (didascalia.isEmpty() || testo.isEmpty())
        return testo;
    // "Regione: dato obbligatorio. ..." - the standard text goes on after the name.
    testo[0] = testo[0].toLower();
    return didascalia + QStringLiteral(": ") + testo;
}

bool VerificatoreCampi::Controlla(QWidget* campo, bool daUscita, bool ancheDisabilitato)
{
    ultimoFuoco_ = campo;
    if (!campo || (!campo->isEnabled() && !ancheDisabilitato))
        return false;
    const auto it = regole_.find(campo);
    const auto* numero = qobject_cast<const CasellaNumerica*>(campo);
    const bool nonNumero = numero && !numero->TestoNumerico();
    if (!nonNumero && (it == regole_.end() || !it->second.regola))
        return false;
    EsitoCampo esito;
    if (nonNumero) {
        // Read as a number, the text would give another value than the one typed.
        const QString didascalia = DidascaliaDi(campo);
        esito = EsitoCampo::Proprio(
            (didascalia.isEmpty() ? QStringLiteral("Il valore") : didascalia + QStringLiteral(": il valore"))
            + QStringLiteral(" \"%1\" non è un numero (ha più di un separatore decimale). Scrivere di nuovo il valore.")
                  .arg(numero->text()));
    } else {
        const RegolaCampo regola = it->second.regola; // a rule may add rules
        esito = regola();
    }
    if (esito.Valido) {
        std::erase(rifiutati_, campo);
        Segna(campo, false);
        // Mended: its message no longer stands in the pane.
        RitiraMessaggio(campo);
        return false;
    }
    // Named after the field the user has to mend.
    const QString testo = esito.Codice != 0
        ? TestoConDidascalia(DidascaliaDi(esito.Fuoco ? esito.Fuoco : campo), esito.Codice, esito.Valori)
        : esito.Testo;
    if (std::find(rifiutati_.begin(), rifiutati_.end(), campo) == rifiutati_.end())
        rifiutati_.push_back(campo);
    // Refused again: the field's message stands once, the newest in view.
    RitiraMessaggio(campo);
    if (!testo.isEmpty())
        messaggi_[campo].push_back(contesto_.Messaggi().MessaggioRitirabile(testo, TipoMessaggio::Errore));
    QWidget* fuoco = esito.Fuoco ? esito.Fuoco : campo;
    ultimoFuoco_ = esito.PortaAvanti ? fuoco : nullptr;
    Segna(fuoco, true);
    // The user has been told about it: leaving it again checks it again.
    if (esito.PortaAvanti)
        SegnaToccato(fuoco);
    // Left by the user for another field of the page: the page is in front
    // already, and bringing it forward again would take the focus from where
    // the user sent it.
    if (esito.PortaAvanti && !daUscita) {
        if (PortaAvanti)
            PortaAvanti();
        if (fuoco->isVisible())
            fuoco->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void VerificatoreCampi::RitiraMessaggio(const QObject* campo)
{
    const auto it = messaggi_.find(campo);
    if (it == messaggi_.end())
        return;
    const std::vector<qint64> righe = std::move(it->second);
    messaggi_.erase(it);
    for (const qint64 id : righe)
        contesto_.Messaggi().Ritira(id);
}

void VerificatoreCampi::RitiraTutti()
{
    std::vector<const QObject*> campi;
    for (const auto& voce : messaggi_)
        campi.push_back(voce.first);
    for (const QObject* campo : campi)
        RitiraMessaggio(campo);
    for (const auto& voce : regole_)
        if (auto* w = qobject_cast<QWidget*>(const_cast<QObject*>(voce.first)))
            Segna(w, false);
    rifiutati_.clear();
}

void VerificatoreCampi::Ritira(QWidget* campo)
{
    RitiraMessaggio(campo);
    Segna(campo, false);
}

bool VerificatoreCampi::NonValido(const QWidget* campo)
{
    return campo && campo->property(kNonValido).toBool();
}

void VerificatoreCampi::Segna(QWidget* campo, bool nonValido)
{
    if (!campo || NonValido(campo) == nonValido)
        return;
    if (nonValido) {
        palette_.emplace(campo, campo->testAttribute(Qt::WA_SetPalette) ? std::optional<QPalette>(campo->palette())
                                                                      : std::nullopt);
        QPalette tavolozza = campo->palette();
        for (const QPalette::ColorGroup gruppo : {QPalette::Active, QPalette::Inactive}) {
            tavolozza.setColor(gruppo, QPalette::Base, ColoreNonValido);
            tavolozza.setColor(gruppo, QPalette::Button, ColoreNonValido);
        }
        campo->setPalette(tavolozza);
        campo->setProperty(kNonValido, true);
        if (osservati_.insert(campo).second) {
            // Any new content, typed or loaded by the page, is no longer the
            // refused one: it is checked again on leaving or by Apply.
            const auto cambiato = [this, campo] { Segna(campo, false); };
            if (auto* testo = qobject_cast<QLineEdit*>(campo))
                connect(testo, &QLineEdit::textChanged, this, cambiato);
            else if (auto* lista = qobject_cast<QComboBox*>(campo)) {
                connect(lista, &QComboBox::currentIndexChanged, this, cambiato);
                connect(lista, &QComboBox::currentTextChanged, this, cambiato);
            }
            connect(campo, &QObject::destroyed, this, [this](QObject* o) {
                osservati_.erase(o);
                palette_.erase(o);
            });
        }
        return;
    }
    campo->setProperty(kNonValido, false);
    const auto it = palette_.find(campo);
    if (it != palette_.end()) {
        campo->setPalette(it->second ? *it->second : QPalette());
        palette_.erase(it);
    }
}

void VerificatoreCampi::DimenticaRifiutati(const QWidget* parte)
{
    if (!parte) {
        rifiutati_.clear();
        return;
    }
    std::erase_if(rifiutati_, [parte](const QObject* o) {
        const auto* campo = qobject_cast<const QWidget*>(o);
        return !campo || campo == parte || parte->isAncestorOf(campo);
    });
}

bool VerificatoreCampi::RicontrollaRifiutati(const QWidget* salvo)
{
    const std::vector<const QObject*> campi = rifiutati_;
    for (const QObject* o : campi) {
        auto* campo = qobject_cast<QWidget*>(const_cast<QObject*>(o));
        if (!campo || !campo->isEnabled()) {
            std::erase(rifiutati_, o);
            continue;
        }
        if (salvo && (campo == salvo || salvo->isAncestorOf(campo)))
            continue;
        if (Controlla(campo, false))
            return false;
        std::erase(rifiutati_, o);
    }
    return true;
}

QList<QWidget*> VerificatoreCampi::CampiConRegola() const
{
    QList<QWidget*> campi;
    for (const auto& voce : regole_)
        if (auto* w = qobject_cast<QWidget*>(const_cast<QObject*>(voce.first)); w && voce.second.regola)
            campi.append(w);
    return campi;
}

bool VerificatoreCampi::ValidateField(QWidget* campo, bool ancheDisabilitato)
{
    return Controlla(campo, false, ancheDisabilitato);
}

bool VerificatoreCampi::Verifica(const QList<QWidget*>& ordine)
{
    for (QWidget* campo : ordine) {
        if (!campo || !campo->isEnabled())
            continue;
        if (Controlla(campo, false))
            return false;
    }
    return true;
}

bool VerificatoreCampi::UscitaVersoLaPagina(QWidget* campo, const QFocusEvent& evento) const
{
    // Only the user leaves a field: with the mouse, Tab, Shift+Tab or a
    // shortcut. A popup of the field itself, a menu, another window taking
    // over, or the program moving the focus is no leaving.
    const Qt::FocusReason motivo = evento.reason();
    if (motivo != Qt::MouseFocusReason && motivo != Qt::TabFocusReason && motivo != Qt::BacktabFocusReason
        && motivo != Qt::ShortcutFocusReason)
        return false;
    if (QApplication::activePopupWidget())
        return false;
    QWidget* verso = QApplication::focusWidget();
    if (!verso || verso == campo || campo->isAncestorOf(verso))
        return false;
    // A dialog, a completer, another window.
    if (verso->window() != campo->window() || !verso->isActiveWindow())
        return false;
    // Tab and Shift+Tab always leave the field on purpose, also out of the
    // page's or a panel's last field, wherever the focus chain goes next.
    if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason)
        return true;
    // Outside the page (the main window's panes and bars).
    const auto* pagina = qobject_cast<const QWidget*>(parent());
    if (pagina && pagina->isAncestorOf(campo) && !pagina->isAncestorOf(verso))
        return false;
    return !verso->property(kSenzaConvalida).toBool();
}

bool VerificatoreCampi::eventFilter(QObject* oggetto, QEvent* evento)
{
    const auto it = regole_.find(oggetto);
    if (it == regole_.end())
        return QObject::eventFilter(oggetto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn: {
        const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
        // Walked into with the keyboard: the user is working in it.
        if (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason || motivo == Qt::ShortcutFocusReason)
            SegnaToccato(oggetto);
        return QObject::eventFilter(oggetto, evento);
    }
    case QEvent::KeyPress: {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        const bool cambia = tasto->key() == Qt::Key_Delete || tasto->key() == Qt::Key_Backspace
            || (!tasto->text().isEmpty() && tasto->text().at(0).isPrint());
        if (cambia)
            SegnaToccato(oggetto);
        return QObject::eventFilter(oggetto, evento);
    }
    case QEvent::FocusOut:
        break;
    default:
        return QObject::eventFilter(oggetto, evento);
    }
    auto* campo = qobject_cast<QWidget*>(oggetto);
    if (sospeso_ || !campo || !it->second.allaUscita)
        return QObject::eventFilter(oggetto, evento);
    if (!toccati_.count(oggetto) || !UscitaVersoLaPagina(campo, *static_cast<QFocusEvent*>(evento)))
        return QObject::eventFilter(oggetto, evento);

    const std::function<void()> dopo = it->second.dopoUscita;
    // A text that is no number stays as typed: formatted again, it would
    // show another number.
    const auto* numero = qobject_cast<const CasellaNumerica*>(campo);
    const bool nonNumero = numero && !numero->TestoNumerico();
    // Refused or not, the focus goes where the user sent it: the field stays
    // marked, and Apply (OK, F9) refuses it and takes the user back to it.
    const bool invalido = Controlla(campo, true);
    if (!invalido)
        toccati_.erase(oggetto);
    if (dopo && !nonNumero)
        dopo();
    // Formatted again by the page: still the refused value.
    if (invalido && ultimoFuoco_)
        Segna(ultimoFuoco_, true);
    return QObject::eventFilter(oggetto, evento);
}
