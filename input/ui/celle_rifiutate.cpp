/*
 * Keeps a map from (row, column) to the refused text, the cell's former background and the ids of
 * its posted messages, and keeps it in step with the grid's model. Segna fills an entry, writes
 * text and colour to the model and lets Posta put up the message; Accetta undoes this. The model's
 * signals drive the rest: a changed text leads to Accetta, removed rows shift the keys, a reset
 * drops everything. A flag shared by Segna and Accetta tells their own writes from outside ones.
 * RegolaCelle is separate: it holds a yes/no check, found through the grid, and uses it to empty
 * refused zeros.
 */
#include "input/ui/celle_rifiutate.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QBrush>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <optional>

// The grid must already have its model here, since the signals are connected to that model object.
// The grid is also the parent and deletes this object.
CelleRifiutate::CelleRifiutate(ContestoApplicazione& contesto, QAbstractItemView* griglia,
                               std::function<QString(int, int)> nomeCella)
    : QObject(griglia), contesto_(contesto), griglia_(griglia), nomeCella_(std::move(nomeCella))
{
    QAbstractItemModel* m = griglia_->model();
    // Any other text in a marked cell, typed or loaded, is no longer the
    // refused one.
    connect(m, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& da, const QModelIndex& a) { Cambiate(da, a); });
    // A row taken away takes its marks and messages; the rows below move up.
    connect(m, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int prima, int ultima) { RigheTolte(prima, ultima); });
    // The grid built anew: no cell is the refused one any longer.
    connect(m, &QAbstractItemModel::modelReset, this, [this] {
        // Only the messages are withdrawn: after a reset the old positions no longer stand for the
        // marked cells, so no background is put back.
        for (auto& [cella, v] : celle_)
            Ritira(v);
        celle_.clear();
    });
}

void CelleRifiutate::Cambiate(const QModelIndex& da, const QModelIndex& a)
{
    // setData in Segna and Accetta comes back here through dataChanged before it returns; those
    // writes are not a new value of the cell.
    if (scrivendo_ || celle_.empty())
        return;
    // Collected first, because Accetta erases from celle_ and would invalidate the iterator of the
    // loop below.
    std::vector<std::pair<int, int>> accettate;
    for (const auto& [cella, v] : celle_) {
        const auto [riga, colonna] = cella;
        if (riga < da.row() || riga > a.row() || colonna < da.column() || colonna > a.column())
            continue;
        // Only the text counts: a change of background alone, or the same refused text written
        // again, leaves the mark.
        if (griglia_->model()->index(riga, colonna).data().toString() != v.testo)
            accettate.push_back(cella);
    }
    for (const auto& [riga, colonna] : accettate)
        Accetta(riga, colonna);
}

void CelleRifiutate::RigheTolte(int prima, int ultima)
{
    // Built as a new map because the keys change. With rows 2 to 3 removed, an entry at row 5
    // moves to 5 - (3 - 2 + 1) = 3, and one at row 1 stays.
    std::map<std::pair<int, int>, Voce> restano;
    for (auto& [cella, v] : celle_) {
        if (cella.first < prima)
            restano.emplace(cella, std::move(v));
        else if (cella.first > ultima)
            restano.emplace(std::make_pair(cella.first - (ultima - prima + 1), cella.second), std::move(v));
        else
            Ritira(v);
    }
    celle_ = std::move(restano);
}

QString CelleRifiutate::NomeGriglia(const QWidget* griglia)
{
    if (!griglia)
        return {};
    if (!griglia->accessibleName().isEmpty())
        return griglia->accessibleName();
    // The nearest titled ancestor wins; the window itself is still looked at before the climb
    // stops.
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
    // The mark is recognised by its colour in the model, so a delegate needs no CelleRifiutate
    // object to ask.
    if (sfondo.canConvert<QBrush>() && sfondo.value<QBrush>().color() == VerificatoreCampi::ColoreNonValido) {
        opzione->backgroundBrush = sfondo.value<QBrush>();
        // Without the selected state the style paints the background brush instead of the
        // selection highlight.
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
    // Withdrawn before posting, so that Rifiuta or Ripeti on the same cell replaces its message
    // instead of adding a second.
    Ritira(v);
    QString testo;
    if (v.messaggio.isEmpty()) {
        testo = VerificatoreCampi::TestoConDidascalia(Nome(riga, colonna), v.codice);
    } else {
        const QString nome = Nome(riga, colonna);
        testo = nome.isEmpty() ? v.messaggio : nome + QStringLiteral(": ") + v.messaggio;
    }
    if (!testo.isEmpty())
        v.messaggi.push_back(contesto_.Messaggi().MessaggioRitirabile(testo, TipoMessaggio::Errore));
}

void CelleRifiutate::Rifiuta(int riga, int colonna, const QString& testo, qint32 codice)
{
    Segna(riga, colonna, testo, codice, QString());
}

void CelleRifiutate::Rifiuta(int riga, int colonna, const QString& testo, const QString& messaggio)
{
    // The code 0 is used only if `messaggio` is empty, as Posta then turns to the standard text.
    Segna(riga, colonna, testo, 0, messaggio);
}

void CelleRifiutate::Segna(int riga, int colonna, const QString& testo, qint32 codice, const QString& messaggio)
{
    QAbstractItemModel* m = griglia_->model();
    const QModelIndex indice = m->index(riga, colonna);
    if (!indice.isValid())
        return;
    scrivendo_ = true;
    // A cell refused again keeps its entry, and its background is saved only the first time; a
    // second save would take the refused colour for the original one.
    auto [it, nuova] = celle_.try_emplace({riga, colonna});
    Voce& v = it->second;
    if (nuova)
        v.sfondo = indice.data(Qt::BackgroundRole);
    v.testo = testo;
    v.codice = codice;
    v.messaggio = messaggio;
    m->setData(indice, testo, Qt::EditRole);
    m->setData(indice, QBrush(VerificatoreCampi::ColoreNonValido), Qt::BackgroundRole);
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
    // The entry leaves the map before the model is written, so that code reacting to the write
    // already finds the cell valid.
    Voce v = std::move(it->second);
    celle_.erase(it);
    Ritira(v);
    QAbstractItemModel* m = griglia_->model();
    if (const QModelIndex indice = m->index(riga, colonna); indice.isValid()) {
        scrivendo_ = true;
        // The text stays as it is; only the background saved at the first refusal returns.
        m->setData(indice, v.sfondo, Qt::BackgroundRole);
        scrivendo_ = false;
    }
}

void CelleRifiutate::Azzera()
{
    // Accetta erases the entry it is given even when its index is no longer valid, so the loop
    // ends.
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
    // The map orders its keys by row, then column: (1, 4) comes before (2, 0). With no marks the
    // arguments are left untouched.
    riga = celle_.begin()->first.first;
    colonna = celle_.begin()->first.second;
    return true;
}

RegolaCelle::RegolaCelle(QAbstractItemView* griglia, Giudizio accetta)
    : QObject(griglia), griglia_(griglia), accetta_(std::move(accetta))
{
}

const RegolaCelle* RegolaCelle::Di(const QAbstractItemView* griglia)
{
    // Direct children only, so a rule belonging to a grid nested deeper is not taken for this
    // one's.
    return griglia ? griglia->findChild<RegolaCelle*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool RegolaCelle::Accetta(int riga, int colonna, const QString& testo) const
{
    // A rule built without a function accepts every text.
    return !accetta_ || accetta_(riga, colonna, testo);
}

bool RegolaCelle::Digitabile(const QModelIndex& cella)
{
    return cella.isValid() && (cella.flags() & Qt::ItemIsEnabled) && (cella.flags() & Qt::ItemIsEditable);
}

std::vector<std::pair<int, int>> RegolaCelle::SvuotaZeriRifiutati() const
{
    std::vector<std::pair<int, int>> svuotate;
    QAbstractItemModel* m = griglia_->model();
    if (!m)
        return svuotate;
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex cella = m->index(r, c);
            if (!Digitabile(cella))
                continue;
            const QString testo = cella.data().toString().trimmed();
            const std::optional<double> v = mGlobalFunctions::LeggiNumeroUtente(testo);
            // Only a number equal to zero reaches the check: a 5 it would refuse stays as it is.
            if (!v || *v != 0.0 || Accetta(r, c, testo))
                continue;
            // The write emits dataChanged, so a CelleRifiutate on the same model takes off the
            // mark of a cell whose refused text was this zero.
            m->setData(cella, QString(), Qt::EditRole);
            svuotate.emplace_back(r, c);
        }
    return svuotate;
}
