#pragma once
// The element grid of the list pages: grid records in list order, each with a
// fixed number of cells; on the zone element pages cell 0 is the season tag
// ("<i>", "<e>", "<i> <e>", never seen: the filter matches it) and cells 1
// and 2 are the heating and cooling check boxes. The rows are the grid records
// that pass the filter text (on the zone element pages a record passes when
// the text occurs in its season tag, elsewhere when it occurs in one of its
// cells; the empty filter passes all). At most one row has the focus.
//
// The filter is applied when the grid is repopulated (Ripopola, and every
// change of the number of records), not when a cell changes, so a row whose
// tag changed stays until the page repopulates.

#include <QAbstractTableModel>
#include <QIcon>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <vector>

class ModelloGrigliaElementi;

class VistaGriglia : public QTableView
{
    Q_OBJECT
public:
    using QTableView::QTableView;
    QString TestoVuoto;

protected:
    void paintEvent(QPaintEvent* evento) override;
};

class GrigliaElementi : public QWidget
{
    Q_OBJECT
public:
    explicit GrigliaElementi(QWidget* parent = nullptr);
    ~GrigliaElementi() override;

    // Empties the grid (records and columns) and adds the blank records;
    // with `stagioni`, cells 1 and 2 are ticked check boxes and the first
    // record's tag is "<i> <e>".
    void InizializzaGriglia(int record, int celle, bool stagioni);
    // A column: its caption (rich text allowed) and width in pixels (0 hides it).
    void AggiungiColonna(int indice, const QString& didascalia, int larghezza, bool ridimensionabile = true,
                         const QString& suggerimento = {});
    // A picture in the header of a column (the season columns show theirs instead of the dot).
    void ImpostaIconaColonna(int indice, const QIcon& icona);
    bool ConStagioni() const;
    int NumeroCelle() const;

    // --- Grid records -------------------------------------------------------
    int NumeroRecord() const;
    // Appends a record of empty cells (season boxes ticked); the grid is repopulated.
    void AggiungiRecord();
    // Records of empty cells appended, or the last ones dropped, until there
    // are `numero`; the grid is repopulated once.
    void ImpostaNumeroRecord(int numero);
    void RimuoviRecord(int record);
    void RimuoviTuttiRecord();
    QString Testo(int record, int cella) const;
    void ImpostaTesto(int record, int cella, const QString& testo);
    bool Spunta(int record, int cella) const;
    void ImpostaSpunta(int record, int cella, bool spuntata);

    // --- Rows ----------------------------------------------------------------
    QString Filtro() const;
    void ImpostaFiltro(const QString& filtro);  // takes effect at Ripopola
    // Which records may be rows at all (none: every one), asked with the
    // filter; a list page leaves out its place holders.
    void ImpostaRecordMostrato(std::function<bool(int record)> mostrato);
    // The filter applied again; the focused record keeps the focus when it is
    // still shown, else the first row takes it (none when no row is shown).
    void Ripopola();
    int NumeroRighe() const;
    int RecordDiRiga(int riga) const;           // -1 out of range
    int RigaDiRecord(int record) const;         // -1 when not shown
    int RigaFocalizzata() const;                // -1 none
    int RecordFocalizzato() const;              // -1 none
    // The record focused before the shown element was held still (a
    // calculation reading the zones again focuses others meanwhile).
    int RecordPrimaDelFermo() const { return recordPrimaDelFermo_; }
    // Its row: a compaction drops only records no row shows, so the row
    // finds the same element where the record's place has moved.
    int RigaPrimaDelFermo() const { return rigaPrimaDelFermo_; }
    void FocalizzaRiga(int riga);               // -1 removes the focus

    VistaGriglia* Vista() const { return vista_; }
    void ImpostaTestoVuoto(const QString& testo);
    // Rows shown without scrolling (the row height is fixed).
    void ImpostaRigheVisibili(int righe);

signals:
    // The focus moved to another record (-1: none), by the user or by code.
    void FocusCambiato(int record);
    // The user clicked a check box: the state it asks for (the page decides).
    void SpuntaRichiesta(int record, int cella, bool spuntata);

private:
    void NotificaFocus();
    ModelloGrigliaElementi* modello_ = nullptr;
    VistaGriglia* vista_ = nullptr;
    int ultimoRecordFocalizzato_ = -1;
    int recordPrimaDelFermo_ = -1;
    int rigaPrimaDelFermo_ = -1;
    bool silenzio_ = false;
};
