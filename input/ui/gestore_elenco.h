#pragma once
// The list part of the list pages: a record array kept in step with the
// element grid, the six commands of the task panel, the detail panel that
// edits the focused element, Save and Restore, compaction and the season
// filter. The page supplies its records through InterfacciaElenco (for a
// std::vector of records, ElencoVettore) and its panel through the callbacks.
//
// Grid record i always mirrors array record i. On the zone element pages cell
// 0 is the season tag, cells 1 and 2 the season boxes, and the page's cells
// follow; an element always counts for at least one season.
//
// A place holder is no element (a new list's blank record, a row added and
// left blank): the grid shows no row for it. A record with data and a blank
// key (a file written by hand or by another tool) is an element and shows. With no row
// (an empty list, or the season filter hides them all) the panel is blank
// and disabled and the commands on an element are greyed: "Aggiungi" makes
// the element that opens it. The one row shown blank is the record
// "Aggiungi" made, until the user leaves it blank for another row.

#include "document/pagine/elenco_elementi.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class ContestoApplicazione;
class GrigliaElementi;
class PannelloAttivita;
class QWidget;

// The records of a list page.
class InterfacciaElenco
{
public:
    virtual ~InterfacciaElenco() = default;
    virtual int Numero() const = 0;
    // A blank record at the end.
    virtual void Aggiungi() = 0;
    // Record r removed (later records move up; a single record is blanked).
    virtual void Rimuovi(int r) = 0;
    virtual void Scambia(int a, int b) = 0;
    // A copy of record r appended; its index.
    virtual int Duplica(int r) = 0;
    // One blank record.
    virtual void Svuota() = 0;
    // Record r given the blank values again.
    virtual void AzzeraRecord(int r) = 0;
    // Blank records dropped (one blank record when none is left).
    virtual void Compatta() = 0;
    // Makes sure record r exists (a store beyond the end grows the list).
    virtual bool Assicura(int r) = 0;
    // The key text (description or code).
    virtual QString Chiave(int r) const = 0;
    // Record r is no element: a place holder (ElencoElementi::Segnaposto), or a blank key where the key alone decides.
    virtual bool Segnaposto(int r) const = 0;
    // The season flags (pages without seasons keep the defaults).
    virtual bool Riscaldamento(int r) const { return true; }
    virtual bool Raffrescamento(int r) const { return true; }
    virtual void ImpostaStagioni(int r, bool riscaldamento, bool raffrescamento) {}
    // The page's own cells of record r (after the season cells), formatted.
    virtual QStringList Celle(int r) const = 0;
};

// A std::vector of records with the page's blank values and cells.
template <typename T>
class ElencoVettore : public InterfacciaElenco
{
public:
    ElencoVettore(std::vector<T>& elenco, std::function<void(T&)> azzera, std::function<QString(const T&)> chiave,
                  std::function<QStringList(const T&)> celle, bool T::*riscaldamento = nullptr,
                  bool T::*raffrescamento = nullptr, QString T::*campoChiave = nullptr)
        : v_(elenco), azzera_(std::move(azzera)), chiave_(std::move(chiave)), celle_(std::move(celle)),
          risc_(riscaldamento), raff_(raffrescamento), campoChiave_(campoChiave)
    {
        if (v_.empty())
            ElencoElementi::Svuota(v_, azzera_);
    }

    int Numero() const override { return int(v_.size()); }
    void Aggiungi() override { ElencoElementi::Aggiungi(v_, azzera_); }
    void Rimuovi(int r) override { ElencoElementi::Rimuovi(v_, r, azzera_); }
    void Scambia(int a, int b) override { ElencoElementi::Scambia(v_, a, b); }
    int Duplica(int r) override { return ElencoElementi::Duplica(v_, r); }
    void Svuota() override { ElencoElementi::Svuota(v_, azzera_); }
    void AzzeraRecord(int r) override
    {
        if (!Valido(r))
            return;
        v_[std::size_t(r)] = T{};
        azzera_(v_[std::size_t(r)]);
    }
    void Compatta() override
    {
        ElencoElementi::Compatta(
            v_, [this](const T& x) { return Vuoto(x); }, azzera_);
    }
    bool Assicura(int r) override
    {
        const int prima = Numero();
        if (!ElencoElementi::AssicuraRiga(v_, r))
            return false;
        for (int i = prima; i < Numero(); ++i)
            azzera_(v_[std::size_t(i)]);
        return true;
    }
    QString Chiave(int r) const override { return Valido(r) ? chiave_(v_[std::size_t(r)]) : QString(); }
    bool Segnaposto(int r) const override { return Valido(r) && Vuoto(v_[std::size_t(r)]); }
    bool Riscaldamento(int r) const override { return !risc_ || !Valido(r) || v_[std::size_t(r)].*risc_; }
    bool Raffrescamento(int r) const override { return !raff_ || !Valido(r) || v_[std::size_t(r)].*raff_; }
    void ImpostaStagioni(int r, bool riscaldamento, bool raffrescamento) override
    {
        if (!Valido(r))
            return;
        if (risc_)
            v_[std::size_t(r)].*risc_ = riscaldamento;
        if (raff_)
            v_[std::size_t(r)].*raff_ = raffrescamento;
    }
    QStringList Celle(int r) const override { return Valido(r) ? celle_(v_[std::size_t(r)]) : QStringList(); }

private:
    bool Valido(int r) const { return r >= 0 && r < Numero(); }
    bool Vuoto(const T& x) const
    {
        if (campoChiave_)
            return ElencoElementi::Segnaposto(x, campoChiave_, azzera_);
        // Without the key's field the key alone decides: a list whose key is
        // what makes an element (a sub-unit without a code is none, and its
        // file holds an empty record for it).
        return ElencoElementi::TestoVuoto(chiave_(x));
    }
    std::vector<T>& v_;
    std::function<void(T&)> azzera_;
    std::function<QString(const T&)> chiave_;
    std::function<QStringList(const T&)> celle_;
    bool T::*risc_;
    bool T::*raff_;
    QString T::*campoChiave_;
};

// The season tag of two flags: "<i> <e>", "<i>", "<e>", "" for neither.
QString TagStagione(bool riscaldamento, bool raffrescamento);

class GestoreElenco : public QObject
{
    Q_OBJECT
public:
    // `stagioni`: the zone element pages (tag and season boxes, season filter).
    GestoreElenco(ContestoApplicazione& contesto, InterfacciaElenco& elenco, GrigliaElementi* griglia,
                  PannelloAttivita* pannello, QWidget* dettaglio, bool stagioni, QObject* parent = nullptr);

    // --- The page's part -----------------------------------------------------
    // Copies record r into the detail panel (the page's load routine).
    std::function<void(int r)> CaricaElemento;
    // Clears the detail panel (AzzeraDettaglio).
    std::function<void()> AzzeraDettaglio;
    // Copies the detail panel into record r (Save, after Applica passed).
    std::function<void(int r)> MemorizzaElemento;
    // Checks the detail panel (the page's Apply); empty: always valid.
    std::function<bool()> Applica;
    // The field focused after add and delete: the one an element is known
    // by (its component code, else its first typed field). When it is hidden
    // or locked, the panel's first text box that takes keys; never a list box.
    QWidget* PrimoCampo = nullptr;
    // The field FocusPrimoCampo gives the focus to now (null: none).
    QWidget* CampoDiIngresso() const;
    // Confirmation texts (markup; "<LineBreak/>" breaks the line).
    QString TestoElimina = QStringLiteral(
        "Attenzione! <LineBreak/>Questa operazione elimina l'elemento selezionato. Continuare?");
    QString TestoAzzera = QStringLiteral(
        "Attenzione! <LineBreak/>Questa operazione elimina tutte le zone selezionate. Continuare?");
    // A page may refuse the delete of record r (it shows its own message).
    std::function<bool(int r)> ConsentiEliminazione;
    // The page's own Save (its button's handler); none: Salva. Asked for when
    // the user chooses to save the panel's edits before leaving the element.
    std::function<void()> SalvaPagina;

    // The panel shows a record: an element of the list (true), or a blank one.
    std::function<void(bool elemento)> RecordCaricato;
    // The panel shows an element of the list (not a blank record).
    bool ElementoNelPannello() const;
    // The record the panel shows (-1 none).
    int RecordNelPannello() const { return recordCaricato_; }

    // The panel holds edits the user made since the element was loaded or saved.
    bool ModificheDettaglio() const { return modificato_; }
    // Before leaving the element shown: unsaved panel edits are stored
    // through the page's Save, with its checks; false when a check refused
    // (the element stays shown, the caret on the refused field).
    bool ConfermaUscitaElemento();

    // --- The list operations --------------------------------------------------
    // Task item 1: a blank element appended (or the list's blank place holder
    // at its end taken) and focused.
    void AggiungiRiga();
    // The records read again (another zone, a file): no row added is pending,
    // the grid shows them (`daCapo`: its records made again), row 0 focused;
    // with no row the panel is cleared.
    void Ricarica(bool daCapo = false);
    // Deletes record r; f is the focused row (the row before it takes the focus).
    void EliminaRigaGriglia(int r, int f);
    // Task items: with their confirmations and the focus moves.
    void Elimina();
    void SpostaSu();
    void SpostaGiu();
    void Duplica();
    void Azzera();
    // The list reset to one blank element (ResetForm, "Azzera").
    void AzzeraElenco();
    // Every grid record rewritten from the records, then repopulated.
    void VisualizzaGriglia();
    // The same, the panel left as it is (records changed from outside while
    // the user edits the element shown).
    void RiscriviRighe();
    // Id 0: the season filter ("<i> <e>" shows all); other ids do nothing.
    void Action(int id, const QString& filtroElementi);
    // The same with the page's filter source; without one every element shows.
    void Action(int id, const std::function<QString()>& filtroElementi);
    // Blank records dropped; the grid rebuilt; row 0 focused. True.
    bool CompattaZone();
    // Save: Applica, then the panel stored into the focused record (with no
    // row nothing: the panel shows no element).
    bool Salva();
    // Restore: the focused record loaded into the panel again.
    void Ripristina();
    // The user's click on a season box (the grid's request).
    void SpuntaRichiesta(int record, int cella, bool spuntata);

    // Runs a task-panel item (1 to 6).
    void EseguiAttivita(int numero);

signals:
    // The user changed the element shown (a box, a choice, a tick, a cell of
    // one of its grids): the project holds an edit.
    void ElementoModificato();

public:

    InterfacciaElenco& Elenco() { return elenco_; }
    GrigliaElementi* Griglia() const { return griglia_; }
    PannelloAttivita* Pannello() const { return pannello_; }
    QWidget* Dettaglio() const { return dettaglio_; }

private:
    void RiscriviRecordGriglia(int r);
    void RiscriviGriglia();
    void CaricaFocalizzato();
    void AbilitaDettaglio(bool abilitato);
    void FocusPrimoCampo(bool nuovo, bool senzaScorrere = false);
    void AggiornaDuplica(int r);
    // False, with a message naming the limit, when the list is full.
    bool SpazioPerUnAltro();
    bool Conferma(const QString& testo, qint16 idOk);
    void SegnaModifica();
    // A cell editor of a grid of the panel took the caret.
    void CellaInModifica(QWidget* editor);
    void CollegaModifiche();
    void FocusCambiato(int record);
    // A record the grid shows: an element, or the row just added.
    bool Mostrato(int r) const;
    // No row shown: the panel cleared and disabled, the commands on an
    // element greyed.
    void NessunaRiga();
    // Record r, added and left blank for another row, leaves the list.
    void TogliLasciato(int r);

    ContestoApplicazione& contesto_;
    InterfacciaElenco& elenco_;
    GrigliaElementi* griglia_;
    PannelloAttivita* pannello_;
    QWidget* dettaglio_;
    bool stagioni_;
    int celleSpeciali_;
    bool inOperazione_ = false;
    bool modificato_ = false;
    bool inConferma_ = false;
    bool caricando_ = false;   // the panel being filled with a record or cleared
    int recordCaricato_ = -1;  // the record the panel shows
    QPointer<QWidget> ultimoCampo_; // the panel's field the caret was last in
    int nuovo_ = -1;           // the record "Aggiungi" made, shown while still blank
    bool senzaRighe_ = false;  // the panel disabled: the season filter hides every row
    bool riscrivendo_ = false; // the grid's records being made again
};

// While one lives (a calculation that reads the zone again), a list shown
// again keeps the element it showed under the caret rather than its first:
// the one it showed as the guard began, even when the run read other zones
// into the list on the way.
class ElementoMostratoFermo
{
public:
    ElementoMostratoFermo() { ++attivi_; }
    ~ElementoMostratoFermo() { --attivi_; }
    ElementoMostratoFermo(const ElementoMostratoFermo&) = delete;
    ElementoMostratoFermo& operator=(const ElementoMostratoFermo&) = delete;
    static bool Attivo() { return attivi_ > 0; }

private:
    static inline int attivi_ = 0;
};

class PaginaInput;

// Before the project is written: an element edited in the page's panel and
// not stored is stored as leaving the element does; false when a check
// refused (the page brought forward), and the save does not go on. Without it the compaction before the save showed the
// stored record again and the typed values were lost without a word.
bool ConfermaElementoPrimaDelSalvataggio(PaginaInput& pagina, GestoreElenco& gestore);
