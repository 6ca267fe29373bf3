#pragma once
// The table model of one results grid: fifteen columns (caption, unit, total,
// the twelve months) and the rows of the last fill. The grid does no
// arithmetic: every cell is a text made by the report engine.

#include "results/report_mensili.h"

#include <QAbstractTableModel>

#include <vector>

class ModelloReport : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModelloReport(QObject* parent = nullptr);

    enum Colonna { ColonnaDidascalia = 0, ColonnaUnita = 1, ColonnaTotale = 2, PrimaColonnaMese = 3 };

    // Replaces every row (a fresh fill); the emphasised row is an index, -1 for none.
    void ImpostaRighe(std::vector<mReportMensili::RigaReport> righe, int rigaEnfatizzata);
    void Svuota();
    const std::vector<mReportMensili::RigaReport>& Righe() const { return righe_; }
    int RigaEnfatizzata() const { return enfatizzata_; }

    // The text of a cell as shown (captions without their markup).
    QString Testo(int riga, int colonna) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    // Header texts: "" for the caption and unit, "Totale", then "Gen" ... "Dic".
    static QString TestoIntestazione(int colonna);

private:
    std::vector<mReportMensili::RigaReport> righe_;
    int enfatizzata_ = -1;
};
