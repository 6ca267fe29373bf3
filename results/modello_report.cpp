/*
 * Serves the rows of one results grid to a Qt view as finished texts. A fill replaces all rows
 * inside a model reset; from then on the view asks data, which takes the displayed text from Testo
 * and offers the HTML, the raw markup and the emphasis under the grid's own roles.
 */
#include "results/modello_report.h"

#include "app/funzioni_generali.h"
#include "app/liste_generali.h"
#include "results/markup_testo.h"
#include "results/ruoli_griglia.h"

ModelloReport::ModelloReport(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void ModelloReport::ImpostaRighe(std::vector<mReportMensili::RigaReport> righe, int rigaEnfatizzata)
{
    // The change must stay between the two reset calls: they make attached views drop their
    // indexes, which may not fit the new row count.
    beginResetModel();
    righe_ = std::move(righe);
    enfatizzata_ = rigaEnfatizzata;
    endResetModel();
}

void ModelloReport::Svuota()
{
    // The emphasised index is kept through the emptying; with no rows it matches nothing until the
    // next fill sets it.
    ImpostaRighe({}, enfatizzata_);
}

QString ModelloReport::TestoIntestazione(int colonna)
{
    if (colonna == ColonnaTotale)
        return QStringLiteral("Totale");
    if (colonna >= PrimaColonnaMese && colonna < mReportMensili::NumeroColonne) {
        const QStringList& mesi = ModuloA::NomiMesiBrevi();
        // Column 3 gives month 0 and column 14 month 11; a shorter name list yields an empty
        // header instead of a read past its end.
        const int m = colonna - PrimaColonnaMese;
        return m < mesi.size() ? mGlobal::MaiuscolaIniziale(mesi.at(m)) : QString();
    }
    return QString();
}

QString ModelloReport::Testo(int riga, int colonna) const
{
    if (riga < 0 || riga >= rowCount() || colonna < 0 || colonna >= mReportMensili::NumeroColonne)
        return QString();
    const auto& r = righe_[static_cast<size_t>(riga)];
    switch (colonna) {
    case ColonnaDidascalia:
        return r.didascaliaMarkup ? mMarkup::InTestoSemplice(r.didascalia) : r.didascalia;
    case ColonnaUnita:
        return r.unitaMarkup ? mMarkup::InTestoSemplice(r.unita) : r.unita;
    case ColonnaTotale:
        return r.totale;
    default:
        // The range check above leaves only month columns for this branch, so the index stays
        // within the row's months.
        return r.mesi[static_cast<size_t>(colonna - PrimaColonnaMese)];
    }
}

int ModelloReport::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent must answer 0.
    return parent.isValid() ? 0 : static_cast<int>(righe_.size());
}

int ModelloReport::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mReportMensili::NumeroColonne;
}

QVariant ModelloReport::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    const auto& r = righe_[static_cast<size_t>(indice.row())];
    const int c = indice.column();
    switch (ruolo) {
    case Qt::DisplayRole:
        return Testo(indice.row(), c);
    case Qt::ToolTipRole:
        return c == ColonnaDidascalia ? Testo(indice.row(), c) : QVariant();
    case Qt::TextAlignmentRole:
        if (c == ColonnaDidascalia)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    // Only cells flagged as markup give HTML; the invalid value for the others lets the caller
    // tell them apart.
    case mRuoliGriglia::RuoloHtml:
        if (c == ColonnaDidascalia && r.didascaliaMarkup)
            return mMarkup::InHtml(r.didascalia);
        if (c == ColonnaUnita && r.unitaMarkup)
            return mMarkup::InHtml(r.unita);
        return {};
    case mRuoliGriglia::RuoloMarkup:
        return c == ColonnaDidascalia ? r.didascalia : (c == ColonnaUnita ? r.unita : QVariant());
    case mRuoliGriglia::RuoloEnfasi:
        return indice.row() == enfatizzata_;
    default:
        return {};
    }
}

QVariant ModelloReport::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento != Qt::Horizontal)
        return {};
    if (ruolo == Qt::DisplayRole)
        return TestoIntestazione(sezione);
    if (ruolo == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

Qt::ItemFlags ModelloReport::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
