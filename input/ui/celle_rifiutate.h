#pragma once
// The refused cells of a grid, treated as the field checker treats a refused
// field: the cell keeps the text typed and is marked in the refused colour
// (VerificatoreCampi::ColoreNonValido), its message, named after the cell,
// stands in the "Messaggi" pane until the cell takes another value or is
// loaded again, and the focus goes wherever the user sends it: the click or
// Tab that left the cell, and the keys typed next, land there. The page's
// check before a save (OK, F9, "Salva") refuses a marked cell first and takes
// the user to it.

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <utility>
#include <vector>

class ContestoApplicazione;
class QAbstractItemView;
class QModelIndex;
class QStyleOptionViewItem;
class QWidget;

class CelleRifiutate : public QObject
{
    Q_OBJECT
public:
    // `nomeCella` names the cell (row, column from 0) in the messages. Any
    // grid whose model keeps the text and background set on a cell (a
    // QTableWidget, a view of a QStandardItemModel).
    CelleRifiutate(ContestoApplicazione& contesto, QAbstractItemView* griglia,
                   std::function<QString(int riga, int colonna)> nomeCella);

    // The text written in the cell and marked; the standard message `codice`
    // posted after the cell's name, the cell's earlier messages withdrawn.
    void Rifiuta(int riga, int colonna, const QString& testo, qint32 codice);
    // The same with the grid's own message, posted after the cell's name.
    void Rifiuta(int riga, int colonna, const QString& testo, const QString& messaggio);
    // The cell's message posted again (the check before a save).
    void Ripeti(int riga, int colonna);
    // The mark taken off, the cell's messages withdrawn.
    void Accetta(int riga, int colonna);
    // Every mark taken off (the grid loaded again).
    void Azzera();

    bool NonValida(int riga, int colonna) const;
    // The first marked cell, row by row; false when none.
    bool Prima(int& riga, int& colonna) const;
    bool Vuoto() const { return celle_.empty(); }
    QString Nome(int riga, int colonna) const;

    // The caption of a grid in messages: its accessible name, else the title
    // of the section or group box that holds it.
    static QString NomeGriglia(const QWidget* griglia);
    // For the grid's delegate (initStyleOption): a marked cell keeps its
    // colour while selected.
    static void Colora(QStyleOptionViewItem* opzione, const QModelIndex& indice);

private:
    struct Voce
    {
        QString testo;
        qint32 codice = 0;
        QString messaggio;   // the grid's own text, else the standard one of `codice`
        QVariant sfondo;
        std::vector<qint64> messaggi;
    };
    void Ritira(Voce& v);
    void Posta(int riga, int colonna, Voce& v);
    void Segna(int riga, int colonna, const QString& testo, qint32 codice, const QString& messaggio);
    void Cambiate(const QModelIndex& da, const QModelIndex& a);
    void RigheTolte(int prima, int ultima);

    ContestoApplicazione& contesto_;
    QAbstractItemView* griglia_;
    std::function<QString(int, int)> nomeCella_;
    std::map<std::pair<int, int>, Voce> celle_;
    bool scrivendo_ = false;
};

// The own check of a grid's cells, given once per grid (a child of the grid):
// what the check says of a cell's text, without its reactions (no mark, no
// message). The same check the grid runs when a cell is typed, so that a
// loaded 0 is judged as a typed one would be.
class RegolaCelle : public QObject
{
    Q_OBJECT
public:
    // row, column (from 0), text -> accepted
    using Giudizio = std::function<bool(int riga, int colonna, const QString& testo)>;
    RegolaCelle(QAbstractItemView* griglia, Giudizio accetta);

    // The grid's rule; none for a grid whose cells have no check of their own.
    static const RegolaCelle* Di(const QAbstractItemView* griglia);
    bool Accetta(int riga, int colonna, const QString& testo) const;
    // A cell the user can type into (enabled, editable).
    static bool Digitabile(const QModelIndex& cella);

    // A stored 0 that a cell's own check refuses is a value nobody typed:
    // every such cell of the grid the user can type into is shown empty, so
    // that the check before a save and F9 name it as missing. A 0 the check
    // takes stays. The model is written as it stands: a grid that tells its
    // record of each change writes it while it is being shown; the cells
    // emptied (row, column) are returned for a grid that keeps its record
    // apart.
    std::vector<std::pair<int, int>> SvuotaZeriRifiutati() const;

private:
    QAbstractItemView* griglia_;
    Giudizio accetta_;
};
