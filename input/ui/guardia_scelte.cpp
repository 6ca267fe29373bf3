#include "input/ui/guardia_scelte.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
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

void GuardiaScelte::Scelta(ComboScelta* lista, int nuovo, int vecchio, const std::function<void()>& reazione)
{
    if (occupata_) {
        reazione();
        return;
    }
    // What the page holds before the choice.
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
    };
    std::vector<Testo> testi;
    std::vector<Lista> liste;
    std::vector<Spunta> spunte;
    QList<QLineEdit*> digitate;
    for (QLineEdit* c : pagina_->findChildren<QLineEdit*>()) {
        testi.push_back({c, c->text()});
        if (Digitato(c))
            digitate << c;
    }
    for (ComboScelta* l : pagina_->findChildren<ComboScelta*>()) {
        if (l == lista)
            continue;
        liste.push_back({l, l->currentIndex()});
    }
    if (digitate.isEmpty()) {
        reazione();
        return;
    }
    for (QAbstractButton* b : pagina_->findChildren<QAbstractButton*>())
        if (b->isCheckable())
            spunte.push_back({b, nullptr, b->isChecked()});
    for (QGroupBox* g : pagina_->findChildren<QGroupBox*>())
        if (g->isCheckable())
            spunte.push_back({nullptr, g, g->isChecked()});

    occupata_ = true;
    reazione();
    QStringList persi;
    QList<const QLineEdit*> cambiate;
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
    if (persi.isEmpty()) {
        occupata_ = false;
        return;
    }
    const QString nomeLista = didascalia_ ? didascalia_(lista) : QString();
    if (ModuloC::ChiediSiNo(contesto_, Domanda(nomeLista, lista->itemText(nuovo), persi))) {
        // The user let them go: they are no longer the user's.
        for (const QLineEdit* c : cambiate)
            digitati_.remove(c);
        occupata_ = false;
        return;
    }
    // "No": the previous entry, whose reaction arranges the page again, then
    // every list, tick and text as it was.
    lista->setCurrentIndex(vecchio);
    for (const Lista& l : liste)
        if (l.lista && l.lista->currentIndex() != l.indice)
            l.lista->setCurrentIndex(l.indice);
    for (const Spunta& s : spunte) {
        if (s.pulsante && s.pulsante->isChecked() != s.spuntato)
            s.pulsante->setChecked(s.spuntato);
        if (s.riquadro && s.riquadro->isChecked() != s.spuntato)
            s.riquadro->setChecked(s.spuntato);
    }
    for (const Testo& t : testi) {
        if (!t.casella || t.casella->text() == t.testo)
            continue;
        const QSignalBlocker blocco(t.casella);
        t.casella->setText(t.testo);
    }
    occupata_ = false;
}
