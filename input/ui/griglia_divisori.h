#pragma once
// The dividing-element grid of the unheated spaces page (toward the zone,
// toward outside) and of the adjacent buildings page: a caption row over ten
// data rows of code, description, area [m²] and U [W/(m²·K)]. A row names a
// project component by its code (description, U and, for windows, floors and
// other special components, the area come from the component) or is typed by
// hand. The code cell of the current row shows a drop-down arrow that opens
// the grid's own component picker; typing in the code editor filters it, and
// a row of the project components dragged from the browser lands on the row
// under the pointer.
//
// Rows are numbered 1 to 10 as the record's entries 0 to 9; columns 0 code,
// 1 description, 2 area, 3 U. The grid never adds, drops or reorders rows.

#include "document/pagine/pagina_ambienti_non_climatizzati.h"

#include <QPointer>
#include <QString>
#include <QTableWidget>

class CelleRifiutate;
class ContestoApplicazione;
class QLineEdit;
class ucReport;

class GrigliaDivisori : public QTableWidget
{
    Q_OBJECT
public:
    // Which elements the grid holds: each family lists, accepts and locks
    // other component kinds.
    enum class Famiglia
    {
        VersoZona,       // zone - unheated space: internal positions, no floors or boxes
        VersoEsterno,    // unheated space - outside: external positions, every kind
        VersoEdificio,   // zone - adjacent building: as toward the zone
    };

    static constexpr int RigheDati = MaxElementiDivisori;
    static constexpr int ColonnaCodice = 0;
    static constexpr int ColonnaDescrizione = 1;
    static constexpr int ColonnaSuperficie = 2;
    static constexpr int ColonnaTrasmittanza = 3;
    static constexpr double SuperficieMassima = 9999.0;
    static constexpr double TrasmittanzaMassima = 7.0;

    // `picker` is the page's picker for this grid (a child of the page).
    GrigliaDivisori(ContestoApplicazione& contesto, Famiglia famiglia, ucReport* picker, QWidget* parent = nullptr);

    Famiglia Tipo() const { return famiglia_; }
    ucReport* Picker() const;
    ContestoApplicazione& Contesto() const { return contesto_; }

    // --- The component look-up -----------------------------------------------------
    struct DatiComponente
    {
        float Trasmittanza = 0.0f;
        float Superficie = 0.0f;
        QString Descrizione;
    };
    // CaricaDatiStruttura of the host page: true when the code names a
    // project component the page accepts, with its U, area (0 when the
    // component has none of its own) and description. The unheated spaces
    // page accepts every component here (its grids apply their own rules);
    // the adjacent buildings page refuses floors, roller-shutter boxes and
    // positions other than internal ones. A window whose window type is not
    // 1, 2 or 3 is refused: its area would be read from no part.
    static bool CaricaDatiStruttura(const ContestoApplicazione& contesto, bool edificioAdiacente,
                                    const QString& codice, DatiComponente& dati);
    // The row look-up (CaricaRigaDivisore): the component's description,
    // area (when it has one) and U written into the row; false after
    // message 8 when the code is refused. The code cell is not written.
    bool CaricaRigaDivisore(int riga, const QString& codice);
    // The code accepted by this grid's kind and position rules (no message).
    bool CodiceAccettato(const QString& codice) const;
    // Why this grid refuses a code of a project component: the kind or the
    // position the grid needs and the one the component has (a divider
    // needs an internal component, the outside grid an external one). Empty
    // when the code names no component or the grid has no rule against it.
    QString MotivoRifiuto(const QString& codice) const;

    // --- Cells ------------------------------------------------------------------------
    QString Testo(int riga, int colonna) const;
    void ImpostaTesto(int riga, int colonna, const QString& testo);
    // A number read from a cell with the locale's symbols (empty: 0).
    float Numero(int riga, int colonna) const;
    // The record's ten elements shown (a row without area is emptied). The
    // same element shown again (after a command) keeps the current cell.
    void Carica(const ElencoDivisori& divisori, bool stessoElemento = false);
    // The ten rows as elements (code and description as they stand).
    ElencoDivisori Leggi() const;
    // Every cell emptied.
    void Svuota();
    // Sum of area x U of the rows, in single precision.
    float SommaProdotti() const;

    // A cell editor is open.
    bool InModifica() const { return state() == EditingState; }
    int RigaCorrente() const { return currentRow() + 1; }
    int ColonnaCorrente() const { return currentColumn(); }
    void ImpostaCellaCorrente(int riga, int colonna);

    // The check before a save: a cell still holding a refused value, every
    // code looked up again (an unknown one is marked), a row with area and no
    // U (or the reverse) refused at the missing cell with message 1, and at
    // least one complete row ("E' richiesto l'inserimento di almeno un
    // elemento divisorio"). False after the first message, named after the
    // cell; the cell is made current and the grid takes the focus when it can.
    bool Verifica();
    // The cell holds a value refused as it was typed (marked).
    bool CellaRifiutata(int riga, int colonna) const;

    // --- Editing ---------------------------------------------------------------------
    // A cell may be edited: the code always; description and U only without
    // a code; the area without a code or when the code names no window (and,
    // toward outside, no floor).
    bool CellaModificabile(int riga, int colonna) const;
    // The commit of an edited text. Area 0 to 9999, U 0 to 7; a code is
    // upper-cased and looked up; an empty code is accepted and leaves the row
    // alone. False when refused (message 2, or 8 for a code, named after the
    // cell): the text stays in the cell, marked, until it is replaced.
    bool ConfermaModifica(int riga, int colonna, const QString& testo);
    // The standard message that refuses the text in that cell, 0 when none.
    int CodiceRifiuto(int riga, int colonna, const QString& testo) const;

    // --- Picker and drop --------------------------------------------------------------
    // The drop-down arrow: opens the picker under the current code cell, or
    // hides it when it is open.
    void ApriChiudiPicker();
    // The code cell showing the arrow (-1: none).
    int RigaFreccia() const;
    // A browser row dropped on data row `riga` (1 to 10); false when ignored.
    bool RilasciaTesto(const QString& testo, int riga);

    // Hides the picker and the arrow: the focus went to another control.
    void PerdiFuoco();
    // A cell editor closed by a key (its text committed): Enter moves on as
    // it does outside the editor; Tab and Backtab open the next (previous)
    // cell that may be edited, and past the last (first) one the focus goes
    // on to the next (previous) field.
    void DopoChiusura(int tasto);

    static constexpr int LarghezzaFreccia = 16;

signals:
    // The user changed a row through the grid (a cell typed and closed, a
    // pick, a drop, Delete); what the page writes, ConfermaModifica
    // included, tells nothing.
    void Modificata();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void currentChanged(const QModelIndex& attuale, const QModelIndex& precedente) override;
    void focusInEvent(QFocusEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dragMoveEvent(QDragMoveEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool edit(const QModelIndex& indice, EditTrigger trigger, QEvent* evento) override;
    // Nothing: a key that opens no editor (a read-only cell) is no search.
    void keyboardSearch(const QString& testo) override;

private:
    // Enter: the next column, or the first cell of the next row.
    void Invio();
    // The code cell marked with message 8 and, when there is one, its reason.
    void RifiutaCodice(int riga, const QString& codice);
    // The message key of a cause the check found in this grid (a row's
    // number, or "vuota" for no complete row).
    QString Chiave(const QString& causa) const;
    // After an accepted edit of the row: the check's words it mends go.
    void RitiraRimediati(int riga);
    void Riempi();
    // The look-up's description, area and U written into the row; false,
    // without a message, when the code is refused.
    bool RiempiRiga(int riga, const QString& codice);
    QStringList CampiRilascio(const QString& testo) const;
    void CodiceScelto(QObject* destinazione, const QString& codice);
    friend class DelegatoDivisori;

    ContestoApplicazione& contesto_;
    Famiglia famiglia_;
    QPointer<ucReport> picker_;
    CelleRifiutate* rifiutate_ = nullptr;
    bool frecciaNascosta_ = false;
};
