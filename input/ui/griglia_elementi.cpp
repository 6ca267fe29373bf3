/*
 * Shows a list of records as a filtered table and keeps one of them in focus. The model holds the
 * records and, apart from them, the list of record numbers that are rows now, so a row must be
 * turned into a record before its cells are read. A change in the number of records or in the
 * filter makes that list stale; Ripopola rebuilds it, puts the focus back and reports it once
 * through NotificaFocus. A click on a check box only raises SpuntaRichiesta, and the box changes
 * when ImpostaSpunta is called. Call InizializzaGriglia first, then add the columns, then
 * repopulate.
 */
#include "input/ui/griglia_elementi.h"
#include "input/ui/gestore_elenco.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {
const QString kTagEntrambe = QStringLiteral("<i> <e>");
constexpr int kAltezzaRiga = 19;

// The circle starts at 1,1 and is 10 wide in a 12 pixel picture; the margin keeps the smoothed
// outline from being cut at the edges.
QIcon IconaStagione(const QColor& colore)
{
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(colore);
    g.setPen(colore.darker());
    g.drawEllipse(1, 1, 10, 10);
    return QIcon(p);
}
} // namespace

// Serves the view from the records by way of righe. A change of shape goes through Reset, a change
// of content through CellaCambiata.
class ModelloGrigliaElementi : public QAbstractTableModel
{
public:
    struct Colonna
    {
        QString didascalia;
        QString suggerimento;
        QIcon icona;  // the page's own header picture (none: the season dot)
    };
    struct Record
    {
        QStringList celle;
        // Both boxes start ticked, so an appended record is on for both seasons until
        // ImpostaSpunta changes it.
        bool risc = true;
        bool raff = true;
    };

    explicit ModelloGrigliaElementi(GrigliaElementi* griglia) : QAbstractTableModel(griglia), griglia_(griglia) {}

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(righe.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(colonne.size()); }

    // Without stagioni, columns 1 and 2 are plain text; data, flags and setData all rely on this
    // test.
    bool CellaSpunta(int c) const { return stagioni && (c == 1 || c == 2); }

    QVariant data(const QModelIndex& i, int ruolo) const override
    {
        if (!i.isValid() || i.row() >= int(righe.size()))
            return {};
        // The row picks an entry of righe and that entry picks the record: with righe {0, 2, 4},
        // row 1 shows record 2.
        const Record& r = record[std::size_t(righe[std::size_t(i.row())])];
        const int c = i.column();
        if (CellaSpunta(c)) {
            if (ruolo == Qt::CheckStateRole)
                return (c == 1 ? r.risc : r.raff) ? Qt::Checked : Qt::Unchecked;
            return {};
        }
        // value(c) gives an empty string past the last cell, so a grid may have more columns than
        // cells.
        if (ruolo == Qt::DisplayRole || ruolo == Qt::ToolTipRole)
            return r.celle.value(c);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (CellaSpunta(i.column()))
            f |= Qt::ItemIsUserCheckable;
        return f;
    }

    bool setData(const QModelIndex& i, const QVariant& v, int ruolo) override
    {
        if (ruolo != Qt::CheckStateRole || !CellaSpunta(i.column()) || i.row() >= int(righe.size()))
            return false;
        const int rec = righe[std::size_t(i.row())];
        const bool spuntata = v.toInt() == Qt::Checked;
        // The record is not written here. The request carries the record number, not the row, and
        // the box keeps its old state until ImpostaSpunta is called.
        emit griglia_->SpuntaRichiesta(rec, i.column(), spuntata);
        return true;
    }

    QVariant headerData(int s, Qt::Orientation o, int ruolo) const override
    {
        if (o != Qt::Horizontal || s < 0 || s >= int(colonne.size()))
            return {};
        if (ruolo == Qt::DisplayRole)
            return colonne[std::size_t(s)].didascalia;
        if (ruolo == Qt::ToolTipRole && !colonne[std::size_t(s)].suggerimento.isEmpty())
            return colonne[std::size_t(s)].suggerimento;
        // The page's picture is tested before the season dot, so it wins; setting a null icon
        // brings the dot back.
        if (ruolo == Qt::DecorationRole && !colonne[std::size_t(s)].icona.isNull())
            return colonne[std::size_t(s)].icona;
        if (ruolo == Qt::DecorationRole && stagioni && (s == 1 || s == 2))
            return IconaStagione(s == 1 ? QColor(200, 40, 40) : QColor(40, 90, 200));
        return {};
    }

    // The match is case sensitive and finds the text anywhere: the filter "<i>" passes the tags
    // "<i>" and "<i> <e>", but not "<e>" or an empty tag.
    bool Passa(const Record& r) const
    {
        if (filtro.isEmpty())
            return true;
        // The season filter looks at the tag alone: a description or any other
        // cell holding "<i>" or "<e>" must not let a row through.
        if (stagioni)
            return r.celle.value(0).contains(filtro);
        for (const QString& t : r.celle)
            if (t.contains(filtro))
                return true;
        return false;
    }

    // Walks the records in order, so righe is ascending and holds a record at most once. A record
    // that mostrato turns down stays out even when the filter is empty. Call it inside Reset,
    // because it changes the row count the view relies on.
    void Ricalcola()
    {
        righe.clear();
        for (int i = 0; i < int(record.size()); ++i)
            if ((!mostrato || mostrato(i)) && Passa(record[std::size_t(i)]))
                righe.push_back(i);
    }

    void CellaCambiata(int rec)
    {
        // A record that has no row sends nothing. The filter is not tested again here.
        for (int riga = 0; riga < int(righe.size()); ++riga)
            if (righe[std::size_t(riga)] == rec)
                emit dataChanged(index(riga, 0), index(riga, columnCount() - 1));
    }

    // The view must be told before and after the change, so f does its work between the two calls.
    // A reset also drops the current index and the selection, which is why Ripopola sets the focus
    // again.
    void Reset(const std::function<void()>& f)
    {
        beginResetModel();
        f();
        endResetModel();
    }

    GrigliaElementi* griglia_;
    std::vector<Colonna> colonne;
    std::vector<Record> record;
    std::vector<int> righe;
    QString filtro;
    std::function<bool(int)> mostrato;
    // Cells in each record, independent of the number of columns. ImpostaTesto checks against it
    // before indexing, so a new record must be built with exactly this many.
    int celle = 0;
    bool stagioni = false;
};

void VistaGriglia::paintEvent(QPaintEvent* evento)
{
    // The base class paints first so that the message lies on top; the painter opens on the
    // viewport because that is where an item view draws.
    QTableView::paintEvent(evento);
    if (model() && model()->rowCount() == 0 && !TestoVuoto.isEmpty()) {
        QPainter g(viewport());
        g.setPen(palette().color(QPalette::PlaceholderText));
        g.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   TestoVuoto);
    }
}

GrigliaElementi::GrigliaElementi(QWidget* parent) : QWidget(parent)
{
    modello_ = new ModelloGrigliaElementi(this);
    vista_ = new VistaGriglia(this);
    vista_->setModel(modello_);
    vista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista_->setSelectionMode(QAbstractItemView::SingleSelection);
    // No cell opens an editor, yet the check boxes still work: the delegate toggles them by
    // calling setData directly.
    vista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista_->verticalHeader()->setVisible(false);
    vista_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vista_->verticalHeader()->setDefaultSectionSize(kAltezzaRiga);
    vista_->horizontalHeader()->setStretchLastSection(true);
    vista_->horizontalHeader()->setHighlightSections(false);
    vista_->setAlternatingRowColors(true);
    vista_->setStyleSheet(QStringLiteral("QTableView { selection-background-color: rgb(255,255,214); "
                                         "selection-color: rgb(0,0,102); alternate-background-color: rgb(233,233,233); }"));
    vista_->TestoVuoto = QStringLiteral("Nessun elemento disponibile in questo impianto!");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(vista_);
    // Fires when the current row changes, not on a move within one row. A model reset does not
    // fire it, so InizializzaGriglia and Ripopola call NotificaFocus themselves.
    connect(vista_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex&) { NotificaFocus(); });
    // The row highlighted is the row whose element the panel shows. A click
    // whose row change the page refused gave the focus back to the element
    // shown, then went on to highlight the row clicked: the two disagreed,
    // and Elimina deleted the one not highlighted.
    // Looked at once the event that changed it is over: a selection and its
    // current row change one after the other.
    connect(vista_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                QItemSelectionModel* sel = vista_->selectionModel();
                const QModelIndex attuale = sel->currentIndex();
                // Selecting the row raises selectionChanged again, but the next pass finds it
                // selected and stops there.
                if (attuale.isValid() && !sel->isRowSelected(attuale.row(), attuale.parent()))
                    sel->select(attuale, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            },
            Qt::QueuedConnection);
    });
    ImpostaRigheVisibili(8);
}

GrigliaElementi::~GrigliaElementi() = default;

void GrigliaElementi::ImpostaTestoVuoto(const QString& testo)
{
    vista_->TestoVuoto = testo;
    vista_->viewport()->update();
}

void GrigliaElementi::ImpostaRigheVisibili(int righe)
{
    // For 8 rows the body takes 8 * 19 = 152 pixels, plus the header and both frame edges. The
    // header height is read only at this call.
    const int h = righe * kAltezzaRiga + vista_->horizontalHeader()->sizeHint().height() + 2 * vista_->frameWidth();
    vista_->setMinimumHeight(h);
    vista_->setMaximumHeight(h);
}

void GrigliaElementi::NotificaFocus()
{
    if (silenzio_)
        return;
    const int r = RecordFocalizzato();
    // Done before the equality test below: a filter can move the same record from row 4 to row 1,
    // and the saved row must follow although the record number is the same.
    if (!ElementoMostratoFermo::Attivo()) {
        recordPrimaDelFermo_ = r;
        rigaPrimaDelFermo_ = RigaFocalizzata();
    }
    // One move can arrive here twice, from currentRowChanged and from FocalizzaRiga; comparing
    // record numbers makes it one signal.
    if (r == ultimoRecordFocalizzato_)
        return;
    ultimoRecordFocalizzato_ = r;
    emit FocusCambiato(r);
}

void GrigliaElementi::InizializzaGriglia(int record, int celle, bool stagioni)
{
    silenzio_ = true;
    modello_->Reset([&] {
        modello_->colonne.clear();
        modello_->record.clear();
        modello_->celle = celle;
        modello_->stagioni = stagioni;
        for (int i = 0; i < record; ++i) {
            ModelloGrigliaElementi::Record r;
            for (int c = 0; c < celle; ++c)
                r.celle << QString();
            modello_->record.push_back(r);
        }
        // The other records start with an empty tag, so under the filter "<i>" three blank records
        // give at most one row, record 0. The filter and mostrato set earlier stay in force.
        if (stagioni && record > 0 && celle > 0)
            modello_->record[0].celle[0] = kTagEntrambe;
        modello_->Ricalcola();
    });
    silenzio_ = false;
    NotificaFocus();
}

void GrigliaElementi::ImpostaIconaColonna(int indice, const QIcon& icona)
{
    if (indice < 0 || indice >= int(modello_->colonne.size()))
        return;
    modello_->colonne[std::size_t(indice)].icona = icona;
    emit modello_->headerDataChanged(Qt::Horizontal, indice, indice);
}

void GrigliaElementi::AggiungiColonna(int indice, const QString& didascalia, int larghezza, bool ridimensionabile,
                                      const QString& suggerimento)
{
    // An index out of range is pulled in: with 3 columns, 7 appends at 3 and -1 inserts at 0.
    const int pos = std::clamp(indice, 0, int(modello_->colonne.size()));
    modello_->Reset([&] {
        modello_->colonne.insert(modello_->colonne.begin() + pos, {didascalia, suggerimento, QIcon()});
    });
    // Hiding, width and resize mode act on a header section, which exists only once the reset has
    // made the column known to the view.
    vista_->setColumnHidden(pos, larghezza <= 0);
    if (larghezza > 0)
        vista_->setColumnWidth(pos, larghezza);
    vista_->horizontalHeader()->setSectionResizeMode(pos, ridimensionabile ? QHeaderView::Interactive
                                                                           : QHeaderView::Fixed);
}

bool GrigliaElementi::ConStagioni() const
{
    return modello_->stagioni;
}

int GrigliaElementi::NumeroCelle() const
{
    return modello_->celle;
}

int GrigliaElementi::NumeroRecord() const
{
    return int(modello_->record.size());
}

void GrigliaElementi::AggiungiRecord()
{
    ImpostaNumeroRecord(NumeroRecord() + 1);
}

void GrigliaElementi::ImpostaNumeroRecord(int numero)
{
    numero = std::max(0, numero);
    // Returns without repopulating, so a filter set just before is not applied when the number is
    // already right.
    if (numero == NumeroRecord())
        return;
    if (numero < NumeroRecord()) {
        modello_->record.erase(modello_->record.begin() + numero, modello_->record.end());
    } else {
        ModelloGrigliaElementi::Record r;
        for (int c = 0; c < modello_->celle; ++c)
            r.celle << QString();
        modello_->record.resize(std::size_t(numero), r);
    }
    Ripopola();
}

void GrigliaElementi::RimuoviRecord(int record)
{
    if (record < 0 || record >= NumeroRecord())
        return;
    // Later records move down by one: when record 2 goes, record 5 becomes 4. righe keeps the old
    // numbers until Ripopola has run, so nothing may read the rows in between.
    modello_->record.erase(modello_->record.begin() + record);
    Ripopola();
}

void GrigliaElementi::RimuoviTuttiRecord()
{
    modello_->record.clear();
    Ripopola();
}

QString GrigliaElementi::Testo(int record, int cella) const
{
    if (record < 0 || record >= NumeroRecord())
        return {};
    return modello_->record[std::size_t(record)].celle.value(cella);
}

void GrigliaElementi::ImpostaTesto(int record, int cella, const QString& testo)
{
    if (record < 0 || record >= NumeroRecord() || cella < 0 || cella >= modello_->celle)
        return;
    modello_->record[std::size_t(record)].celle[cella] = testo;
    modello_->CellaCambiata(record);
}

bool GrigliaElementi::Spunta(int record, int cella) const
{
    if (record < 0 || record >= NumeroRecord() || !modello_->CellaSpunta(cella))
        return false;
    const auto& r = modello_->record[std::size_t(record)];
    return cella == 1 ? r.risc : r.raff;
}

// Raises no SpuntaRichiesta, so a receiver of that signal can call it without looping.
void GrigliaElementi::ImpostaSpunta(int record, int cella, bool spuntata)
{
    if (record < 0 || record >= NumeroRecord() || !modello_->CellaSpunta(cella))
        return;
    auto& r = modello_->record[std::size_t(record)];
    (cella == 1 ? r.risc : r.raff) = spuntata;
    modello_->CellaCambiata(record);
}

QString GrigliaElementi::Filtro() const
{
    return modello_->filtro;
}

void GrigliaElementi::ImpostaFiltro(const QString& filtro)
{
    modello_->filtro = filtro;
}

void GrigliaElementi::ImpostaRecordMostrato(std::function<bool(int record)> mostrato)
{
    modello_->mostrato = std::move(mostrato);
}

void GrigliaElementi::Ripopola()
{
    // A record number, not an identity: after RimuoviRecord(2) with record 2 focused, it stands
    // for the record that moved into place 2.
    const int focalizzato = ultimoRecordFocalizzato_;
    silenzio_ = true;
    modello_->Reset([&] { modello_->Ricalcola(); });
    int riga = -1;
    if (focalizzato >= 0 && focalizzato < NumeroRecord())
        riga = RigaDiRecord(focalizzato);
    if (riga < 0 && NumeroRighe() > 0)
        riga = 0;
    // Still muted here, so neither the focus lost in the reset nor the new one is reported; the
    // last line sends at most one FocusCambiato, for the final state.
    FocalizzaRiga(riga);
    silenzio_ = false;
    NotificaFocus();
}

int GrigliaElementi::NumeroRighe() const
{
    return int(modello_->righe.size());
}

int GrigliaElementi::RecordDiRiga(int riga) const
{
    if (riga < 0 || riga >= NumeroRighe())
        return -1;
    return modello_->righe[std::size_t(riga)];
}

int GrigliaElementi::RigaDiRecord(int record) const
{
    // With righe {0, 2, 4}, record 4 is found at row 2 and record 3 gives -1.
    for (int i = 0; i < NumeroRighe(); ++i)
        if (modello_->righe[std::size_t(i)] == record)
            return i;
    return -1;
}

int GrigliaElementi::RigaFocalizzata() const
{
    const QModelIndex i = vista_->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

int GrigliaElementi::RecordFocalizzato() const
{
    return RecordDiRiga(RigaFocalizzata());
}

void GrigliaElementi::FocalizzaRiga(int riga)
{
    auto* sel = vista_->selectionModel();
    if (riga < 0 || riga >= NumeroRighe()) {
        sel->clear();
        NotificaFocus();
        return;
    }
    int colonna = 0;
    // The current cell goes to the first shown column. If all are hidden the last one is taken;
    // with no columns the index is invalid and no row gets the focus.
    while (colonna < modello_->columnCount() && vista_->isColumnHidden(colonna))
        ++colonna;
    const QModelIndex i = modello_->index(riga, std::min(colonna, modello_->columnCount() - 1));
    sel->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    vista_->scrollTo(i);
    NotificaFocus();
}
