#include "input/ui/celle_rifiutate.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QBrush>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>

CelleRifiutate::CelleRifiutate(ContestoApplicazione& contesto, QTableWidget* griglia,
                               std::function<QString(int, int)> nomeCella)
    : QObject(griglia), contesto_(contesto), griglia_(griglia), nomeCella_(std::move(nomeCella))
{
    // Any other text in a marked cell, typed or loaded, is no longer the
    // refused one.
    connect(griglia_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (scrivendo_ || !item)
            return;
        const auto it = celle_.find({item->row(), item->column()});
        if (it != celle_.end() && item->text() != it->second.testo)
            Accetta(item->row(), item->column());
    });
}

QString CelleRifiutate::NomeGriglia(const QWidget* griglia)
{
    if (!griglia)
        return {};
    if (!griglia->accessibleName().isEmpty())
        return griglia->accessibleName();
    for (const QWidget* w = griglia->parentWidget(); w; w = w->parentWidget()) {
        if (const auto* s = qobject_cast<const SezioneComprimibile*>(w); s && !s->Titolo().trimmed().isEmpty())
            return s->Titolo().trimmed();
        if (const auto* g = qobject_cast<const QGroupBox*>(w); g && !g->title().trimmed().isEmpty())
            return g->title().trimmed();
        if (w->isWindow())
            break;
    }
    return {};
}

void CelleRifiutate::Colora(QStyleOptionViewItem* opzione, const QModelIndex& indice)
{
    const QVariant sfondo = indice.data(Qt::BackgroundRole);
    if (sfondo.canConvert<QBrush>() && sfondo.value<QBrush>().color() == VerificatoreCampi::ColoreNonValido) {
        opzione->backgroundBrush = sfondo.value<QBrush>();
        opzione->state &= ~QStyle::State_Selected;
    }
}

QString CelleRifiutate::Nome(int riga, int colonna) const
{
    return nomeCella_ ? nomeCella_(riga, colonna) : QString();
}

void CelleRifiutate::Ritira(Voce& v)
{
    for (const qint64 id : v.messaggi)
        contesto_.Messaggi().Ritira(id);
    v.messaggi.clear();
}

void CelleRifiutate::Posta(int riga, int colonna, Voce& v)
{
    Ritira(v);
    const QString testo = VerificatoreCampi::TestoConDidascalia(Nome(riga, colonna), v.codice);
    if (!testo.isEmpty())
        v.messaggi.push_back(contesto_.Messaggi().MessaggioRitirabile(testo, TipoMessaggio::Errore));
}

void CelleRifiutate::Rifiuta(int riga, int colonna, const QString& testo, qint32 codice)
{
    QTableWidgetItem* item = griglia_->item(riga, colonna);
    if (!item)
        return;
    scrivendo_ = true;
    auto [it, nuova] = celle_.try_emplace({riga, colonna});
    Voce& v = it->second;
    if (nuova)
        v.sfondo = item->data(Qt::BackgroundRole);
    v.testo = testo;
    v.codice = codice;
    item->setText(testo);
    item->setBackground(QBrush(VerificatoreCampi::ColoreNonValido));
    scrivendo_ = false;
    Posta(riga, colonna, v);
}

void CelleRifiutate::Ripeti(int riga, int colonna)
{
    const auto it = celle_.find({riga, colonna});
    if (it != celle_.end())
        Posta(riga, colonna, it->second);
}

void CelleRifiutate::Accetta(int riga, int colonna)
{
    const auto it = celle_.find({riga, colonna});
    if (it == celle_.end())
        return;
    Voce v = std::move(it->second);
    celle_.erase(it);
    Ritira(v);
    if (QTableWidgetItem* item = griglia_->item(riga, colonna)) {
        scrivendo_ = true;
        item->setData(Qt::BackgroundRole, v.sfondo);
        scrivendo_ = false;
    }
}

void CelleRifiutate::Azzera()
{
    while (!celle_.empty()) {
        const auto [riga, colonna] = celle_.begin()->first;
        Accetta(riga, colonna);
    }
}

bool CelleRifiutate::NonValida(int riga, int colonna) const
{
    return celle_.count({riga, colonna}) > 0;
}

bool CelleRifiutate::Prima(int& riga, int& colonna) const
{
    if (celle_.empty())
        return false;
    riga = celle_.begin()->first.first;
    colonna = celle_.begin()->first.second;
    return true;
}
