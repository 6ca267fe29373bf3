#pragma once
// An editable grid of typed tables (monthly data, obstructions, reflectances):
// cells edited one by one; numeric cells take the locale's separators through
// the number filter; rows are 21 pixels high and the grid can be sized to show
// every row without scrolling. With no editable cell it is a display table.

#include <QColor>
#include <QTableView>

#include <functional>
#include <map>

class QPainter;
class QStandardItemModel;

class GrigliaModificabile : public QTableView
{
    Q_OBJECT
public:
    explicit GrigliaModificabile(QWidget* parent = nullptr);

    static constexpr int AltezzaRiga() { return 21; }   // mReportControlEx.AltezzaRiga
    // The header area plus the border (mReportControlEx.AltezzaIntestazione).
    int AltezzaIntestazione() const;
    // Rows x 21 + the header: the grid never scrolls vertically.
    void AdattaAltezza();

    void ImpostaDimensioni(int righe, int colonne);
    int Righe() const;
    int Colonne() const;
    void ImpostaIntestazioni(const QStringList& intestazioni);
    void ImpostaLarghezzaColonna(int colonna, int larghezza);

    QString Testo(int riga, int colonna) const;
    void ImpostaTesto(int riga, int colonna, const QString& testo);
    // A cell shown as rich text ("<sub>", "<sup>"), never editable.
    void ImpostaTestoRicco(int riga, int colonna, const QString& html, Qt::Alignment allineamento = Qt::AlignLeft | Qt::AlignTop);
    void ImpostaAllineamento(int riga, int colonna, Qt::Alignment allineamento);

    // Editable cells (none by default).
    void ImpostaModificabile(int riga, int colonna, bool modificabile);
    bool Modificabile(int riga, int colonna) const;
    // The column's cells are numbers typed with the locale's symbols.
    void ImpostaColonnaNumerica(int colonna, bool negativi, bool decimali);
    bool ColonnaNumerica(int colonna) const;
    // A numeric cell's value (the filter's reading; empty: 0).
    double Valore(int riga, int colonna) const;

    // mReportControlEx.SpostaSuCellaModificabile: from the current cell, the
    // first editable cell at or after it (same column or later, this row or
    // the next ones) takes the focus.
    void SpostaSuCellaModificabile();

    // The frame of the focused cell (mReportControlEx.DisegnaBordoCella):
    // orange while it is edited, cyan otherwise; right and bottom exclusive.
    static QColor ColoreBordoCella(bool inModifica);
    // A cell is being edited.
    bool InModifica() const { return state() == QAbstractItemView::EditingState; }
    static void DisegnaBordoCella(QPainter& p, bool inModifica, int sinistra, int alto, int destra, int basso);

    QStandardItemModel* Modello() const { return modello_; }

    // The page's say on a typed cell, as the edit is committed: it may change
    // the text, or answer false to refuse the edit (the cell keeps its text).
    std::function<bool(int riga, int colonna, QString& testo)> ConvalidaModifica;

signals:
    void CellaModificata(int riga, int colonna);

protected:
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    struct Numerica
    {
        bool negativi = false;
        bool decimali = true;
    };
    QStandardItemModel* modello_;
    std::map<int, Numerica> numeriche_;
    bool riempimento_ = false;
    bool altezzaAdattata_ = false;
    friend class DelegatoNumerico;
};
