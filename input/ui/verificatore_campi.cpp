#include "input/ui/verificatore_campi.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
const char* const kSenzaConvalida = "brxSenzaConvalida";
}

VerificatoreCampi::VerificatoreCampi(ContestoApplicazione& contesto, QObject* parent)
    : QObject(parent), contesto_(contesto)
{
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
        connect(campo, &QObject::destroyed, this, [this](QObject* o) { regole_.erase(o); });
    }
}

bool VerificatoreCampi::Controlla(QWidget* campo, bool daUscita, bool ancheDisabilitato)
{
    ultimoFuoco_ = campo;
    if (!campo || (!campo->isEnabled() && !ancheDisabilitato))
        return false;
    const auto it = regole_.find(campo);
    if (it == regole_.end() || !it->second.regola)
        return false;
    const RegolaCampo regola = it->second.regola; // a rule may add rules
    const EsitoCampo esito = regola();
    if (esito.Valido)
        return false;
    if (esito.Codice != 0) {
        const QStringList& v = esito.Valori;
        mGlobalFunctions::MostraMessaggioStandard(contesto_, esito.Codice, v.value(0), v.value(1), v.value(2),
                                                  v.value(3));
    } else if (!esito.Testo.isEmpty()) {
        contesto_.Messaggi().Messaggio(esito.Testo, TipoMessaggio::Errore);
    }
    QWidget* fuoco = esito.Fuoco ? esito.Fuoco : campo;
    ultimoFuoco_ = esito.PortaAvanti ? fuoco : nullptr;
    if (esito.PortaAvanti) {
        if (PortaAvanti)
            PortaAvanti();
        if (!daUscita && fuoco->isVisible())
            fuoco->setFocus(Qt::OtherFocusReason);
    }
    return true;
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

bool VerificatoreCampi::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() != QEvent::FocusOut || sospeso_ || ripristino_)
        return QObject::eventFilter(oggetto, evento);
    auto* campo = qobject_cast<QWidget*>(oggetto);
    const auto it = regole_.find(oggetto);
    if (!campo || it == regole_.end() || !it->second.allaUscita)
        return QObject::eventFilter(oggetto, evento);
    const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
    // A popup of the field itself, another window taking over: the user has
    // not left the field.
    if (motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason)
        return QObject::eventFilter(oggetto, evento);
    QWidget* verso = QApplication::focusWidget();
    if (verso && verso->property(kSenzaConvalida).toBool())
        return QObject::eventFilter(oggetto, evento);

    const std::function<void()> dopo = it->second.dopoUscita;
    const bool invalido = Controlla(campo, true);
    QWidget* fuoco = ultimoFuoco_;
    if (dopo)
        dopo();
    if (invalido && fuoco && fuoco->isVisible()) {
        // The focus has already moved: take it back once the change is over,
        // without checking the field it leaves on the way.
        QPointer<QWidget> p(fuoco);
        QTimer::singleShot(0, this, [this, p] {
            if (!p || !p->isVisible())
                return;
            ripristino_ = true;
            p->setFocus(Qt::OtherFocusReason);
            ripristino_ = false;
        });
    }
    return QObject::eventFilter(oggetto, evento);
}
