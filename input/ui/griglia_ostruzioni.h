#pragma once
// The obstructions and overhangs grid of the envelope pages (opaque elements
// and windows): one external obstruction, one horizontal and one vertical
// overhang, each with a distance, a height or depth and the angle that the
// shading calculation reads. Rows 0 and 1 are captions (row 0 merged per
// group), row 2 holds the element's nine values:
//   0 obstruction distance, 1 height, 2 angle,
//   3 horizontal overhang distance, 4 depth, 5 angle,
//   6 vertical overhang distance, 7 depth, 8 angle.
// Lengths 0 to 999 m ("0.000"), angles 0 to 90 degrees ("0.00"). Starting to
// edit an angle shows atan(height / distance) when a length is given; a value
// out of range is refused with message 2, named after the cell, and stays in
// its cell, marked, until it is replaced; the focus goes where the user sent
// it. Leaving the grid marks a height or depth without its distance. An
// edited length writes its angle again: computed from a distance, 0 once
// both lengths are 0 again.

#include <QTableWidget>

#include <array>

class CelleRifiutate;
class ContestoApplicazione;

class GrigliaOstruzioni : public QTableWidget
{
    Q_OBJECT
public:
    static constexpr int RigaValori = 2;
    static constexpr int NumeroColonne = 9;
    using Valori = std::array<float, NumeroColonne>;

    explicit GrigliaOstruzioni(ContestoApplicazione& contesto, QWidget* parent = nullptr);

    static bool ColonnaAngolo(int colonna) { return colonna == 2 || colonna == 5 || colonna == 8; }
    // A typed text is valid when its number (empty or not a number: 0) is not
    // negative and at most 90 in an angle column, 999 in the others.
    static bool TestoValido(int colonna, const QString& testo);

    QString Testo(int colonna) const;
    QString Testo(int riga, int colonna) const;
    void ImpostaTesto(int colonna, const QString& testo);
    // The load of an element: lengths "0.000", angles "0.00".
    void ImpostaValori(const Valori& valori);
    // The nine cells of row 2 emptied.
    void Svuota();
    // The store: lengths read from row 2; each angle computed from its two
    // lengths when either is not 0, else the typed angle; the angles written
    // back "0.00". Call VerificaValori first.
    Valori Memorizza();
    // The first invalid cell of row 2 (marked, its message posted, the cell
    // made current and the grid focused when it can), -1 when all pass.
    // Distance 0 with a height or depth above 0 is refused too: it would store
    // an unshaded angle for an obstruction that touches the element.
    int VerificaValori();
    // The cell VerificaValori would refuse (no message), -1 when none.
    int PrimaNonValida() const;
    // Row 2's cell holds a refused value (marked).
    bool CellaRifiutata(int colonna) const;
    // The pair refused by VerificaValori: a length of 0 with the other above 0.
    static bool CoppiaSenzaDistanza(float distanza, float altezza);

    // A cell editor is open.
    bool InModifica() const { return state() == EditingState; }

    ContestoApplicazione& Contesto() const { return contesto_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    // Tab and Backtab walk the values' row only: the captions above are no
    // cells to go to.
    QModelIndex moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    // The text written in the cell of row 2, marked, message 2 named after it.
    void Rifiuta(int colonna, const QString& testo);
    // The first invalid cell marked (and the marks no longer deserved taken off).
    int Segna();
    void AggiornaSuggerimento(QTableWidgetItem* item);
    // The group of `colonna` has a length other than 0.
    bool ConLati(int colonna) const;
    // A length of `colonna` was edited (`primaConLati`: the group had a
    // length before): its angle written again from the lengths.
    void LatoCambiato(int colonna, bool primaConLati);
    friend class DelegatoOstruzioni;

    ContestoApplicazione& contesto_;
    CelleRifiutate* rifiutate_ = nullptr;
};

// The nine values of an element record (DatiOpaco, DatiTrasparente: the same
// member names) and back.
template <typename T>
GrigliaOstruzioni::Valori ValoriOstruzioni(const T& d)
{
    return {d.Ostruzioni_Distanza,  d.Ostruzioni_Altezza,     d.Ostruzioni_Angolo,
            d.Orizzontale_Distanza, d.Orizzontale_Profondita, d.Orizzontale_Angolo,
            d.Verticale_Distanza,   d.Verticale_Profondita,   d.Verticale_Angolo};
}

template <typename T>
void ScriviOstruzioni(T& d, const GrigliaOstruzioni::Valori& v)
{
    d.Ostruzioni_Distanza = v[0];
    d.Ostruzioni_Altezza = v[1];
    d.Ostruzioni_Angolo = v[2];
    d.Orizzontale_Distanza = v[3];
    d.Orizzontale_Profondita = v[4];
    d.Orizzontale_Angolo = v[5];
    d.Verticale_Distanza = v[6];
    d.Verticale_Profondita = v[7];
    d.Verticale_Angolo = v[8];
}
