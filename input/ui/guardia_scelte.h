#pragma once
// What a page holds is not lost to a choice made on it without a word. A
// choice in one of the page's lists, or a tick set or taken away (check box,
// radio button, frame with a check), is compared with the page before it:
// every value the page held (a box, a list, a tick), whether it came from
// the project's file or was typed, that the choice's reaction empties or
// replaces is named in a question ("Sì" / "No"; a grid cell by its row and
// column), and so is a value a list's choice hides, emptied on "Sì" (no part
// of the record stays out of sight); on "No" the list or tick
// goes back to what it was and every field, list, tick and grid cell of the
// page to what it held before the choice. What a tick taken away emptied
// comes back when the tick is set again, until the page is confirmed or shown
// again. A choice the program makes (a page filling its fields, a reset) is
// not asked about; a tick that only hides or disables fields whose values
// stay is not either, nor a value the program itself wrote in reaction to an earlier
// choice. The question is plain text. While the choice is asked and after a
// "No" the page is not marked edited (PaginaInput follows SceltaDecisa).

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <memory>
#include <vector>

class ComboScelta;
class QAbstractItemModel;
class QAbstractItemView;
class QModelIndex;
class ContestoApplicazione;
class QEvent;
class QLineEdit;
class QWidget;

class GuardiaScelte : public QObject
{
    Q_OBJECT
public:
    // `didascalia` names a field in the question (the page's caption look-up).
    // `altrove`: the values of the record another page holds that the save
    // writes only as this page stands (unset: none), as the question names
    // them; a choice after which they are no longer there names them too.
    // `svuotaAltrove` empties them where they are held (that page and the
    // project) once such a choice is let stand: what "Sì" drops from the
    // file is dropped from every page too.
    GuardiaScelte(ContestoApplicazione& contesto, QWidget* pagina,
                  std::function<QString(const QWidget*)> didascalia,
                  std::function<QStringList()> altrove = {}, std::function<void()> svuotaAltrove = {});
    ~GuardiaScelte() override;

    // Watches the page's text boxes, lists, ticks and grids as they are now
    // (call once the page is built; a page that builds more later calls it
    // again).
    void Sorveglia();

    // The page was confirmed or shown again: what ticks taken away emptied
    // is no longer kept for them.
    void Dimentica();

    // The page shows its record now, read from the project: every value it
    // holds is the record's, also where it equals what the page held as it
    // was built, and a choice that empties it names it. With `delRecord`
    // false the record holds none (a new project or zone, an element not
    // there): what the page shows is its own, as when it was built. With
    // `parte`, only the widgets inside it (a list's element panel). With
    // `dimentica` false what the guard keeps for the ticks stays (a part
    // made late joins a record already shown).
    void RecordMostrato(bool delRecord, const QWidget* parte = nullptr, bool dimentica = true);

    // A choice of the user's is being asked about (on any page, pages inside
    // pages included): what it marks waits for the answer, DopoLaScelta.
    static bool SceltaInCorso() { return inCorso_; }
    // Runs `dopo` once the choice in course is decided, with the answer.
    static void DopoLaScelta(std::function<void(bool accettata)> dopo);
    // The user's last choice was refused ("No") and the page stands as it
    // was: what the list or tick signals right after it is no edit.
    static bool SceltaRespinta() { return respinta_; }
    // The list's reaction asked about the choice in its own words and the
    // user accepted: the guard asks nothing more about it.
    static void ChiestaDallaPagina() { chiestaDallaPagina_ = true; }
    // The project's "modified" mark, so that a refused choice leaves it as it
    // was whatever the page's reactions marked meanwhile (set by the main
    // window; unset: nothing to restore).
    static inline std::function<bool()> LeggiProgettoModificato;
    static inline std::function<void(bool)> ImpostaProgettoModificato;

    // A stack whose section writes only the page it shows (the generator's
    // methods): a choice that turns it to another page names what the page
    // left holds of the record or of the user's, as hidden values, and
    // empties it on "Sì". The other stacks' pages are alternatives kept.
    static void SoloPaginaMostrata(QWidget* pila);
    // A tick whose section does not write the fields it hides once taken
    // away (the solar storage's): taking it away names what they hold of
    // the record or of the user's, as a list's choice does, and empties them
    // on "Sì"; set again before the page is shown anew, it gives them back.
    static void NascondeNonScritti(QWidget* spunta);

    // Every value the page shows (a box, a list, fixed ones too, a tick the
    // user can change; not a zero nobody typed nor what the page filled for
    // a new or blank record), named as a question names it: what a choice on
    // another page makes the save drop when it takes this page's part.
    QStringList ValoriMostrati() const;

    // The question asked before a choice drops values: the list's caption,
    // the chosen entry and the fields with the values they hold.
    static QString Domanda(const QString& lista, const QString& scelta, const QStringList& campi);

protected:
    // A click or key on a tick is delivered inside the guard, which compares
    // the page before and after it.
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // Every field, list, tick and grid cell of the page as it is.
    struct Fotografia;
    // The values a choice took: what each widget held and its name.
    struct Perdita;
    Fotografia Scatta() const;
    // Puts back `primo` first (its reaction arranges the page again), then
    // every list, tick, text and cell.
    static void Ripristina(const Fotografia& f, const QObject* primo);
    // The values held in `prima` that the page no longer holds, but those of
    // the widgets in `esclusi` (the choice itself).
    // `nascosti`: also the values the choice hid (a list's choice).
    Perdita Persi(const Fotografia& prima, const QList<const QObject*>& esclusi, bool nascosti) const;
    // The values held elsewhere (`altrove` before the choice) that the page
    // no longer takes, added to `persi` (which then empties them on "Sì").
    void PersiAltrove(const QStringList& prima, Perdita& persi) const;
    // A field as the question names it, and with its value.
    QString NomeCampo(const QWidget* w) const;
    static QString ConValore(const QString& nome, const QString& valore);
    // The name of a value as ConValore writes it; empty for a value alone.
    static QString NomeDelValore(const QString& valore);
    // Asks about the values lost; true when the user lets them go.
    bool Conferma(const QString& nome, const QString& scelta, const Perdita& persi);
    // After a choice let stand: what the reaction wrote is the program's.
    void Derivati(const Fotografia& prima);
    // The box in sight, empty before the choice, that now shows the text a
    // box the choice hid held: the value went along, it is not lost.
    const QLineEdit* PortatoIn(const Fotografia& prima, const QLineEdit* nascosto, const QString& testo) const;
    // Empties the values the choice hid (named in its question).
    static void SvuotaNascosti(const Fotografia& nascosti);
    // "Sì": what the question names as cleared is emptied on the page, and
    // elsewhere what the page no longer takes.
    void Svuota(const Perdita& persi);
    // The choice begins: marks wait for its answer.
    bool Inizia();
    // The choice decided (`esterna`: what Inizia returned): the marks that waited.
    static void Decisa(bool esterna, bool accettata);
    // A tick set again: what taking it away emptied comes back (what came
    // back; none when nothing was kept for it).
    std::shared_ptr<Fotografia> Restituisci(const QObject* spunta);
    void Spunta(QWidget* spunta, QEvent* evento);
    void Scelta(ComboScelta* lista, int nuovo, int vecchio, const std::function<void()>& reazione);
    // A watched widget changed outside a choice of the user's.
    void CambioFuori(QObject* w);
    // A number box holding the zero a new record starts with, not typed:
    // nothing to lose.
    bool ZeroDelProgramma(const QLineEdit* casella, const QString& testo) const;
    // The value the page itself wrote there in reaction to an earlier choice.
    bool Derivato(const QObject* w, const QVariant& v) const;
    // The value as written, or the number for a number box.
    static bool StessoValore(const QLineEdit* casella, const QString& prima, const QString& ora);

    ContestoApplicazione& contesto_;
    QWidget* pagina_;
    std::function<QString(const QWidget*)> didascalia_;
    std::function<QStringList()> altrove_;
    std::function<void()> svuotaAltrove_;
    QHash<const QObject*, bool> osservati_;
    // Values the program wrote reacting to a choice of the user's: not asked about.
    QHash<const QObject*, QVariant> derivati_;
    // Boxes the user typed in since the program last wrote them.
    QSet<const QObject*> digitati_;
    // Boxes and lists whose value the user typed or chose, or the record
    // read holds (not one the page filled in by itself): a choice that hides
    // them names them.
    // (with the value, so that a number written again in its pattern stays theirs)
    QHash<const QObject*, QString> listeProprie_;
    // A grid cell: its model, row and column.
    using CellaChiave = std::pair<const QAbstractItemModel*, quint64>;
    static CellaChiave Chiave(const QModelIndex& i);
    // The same for grid cells: what the program wrote in reaction to a
    // choice (text shown), and the cells the user typed into.
    QHash<CellaChiave, QString> celleDerivate_;
    QSet<CellaChiave> celleDigitate_;
    // Those of celleDerivate_ the page wrote over a cell reacting to a
    // choice of the user's (not those a blank record holds, nor the
    // defaults of a row it added): hidden by a later choice, they go with it.
    QSet<CellaChiave> celleDaScelta_;
    // A grid's model changed outside a choice: the values there are the
    // project's or the user's now.
    void CelleCambiate(const QAbstractItemModel* modello, const QAbstractItemView* vista, const QModelIndex& da,
                       const QModelIndex& a);
    // For each tick taken away, what it emptied (given back when it is set again).
    QHash<const QObject*, std::shared_ptr<Fotografia>> memoria_;
    bool occupata_ = false;
    static inline bool inCorso_ = false;
    static inline bool chiestaDallaPagina_ = false;
    static inline bool respinta_ = false;
    static inline bool progettoModificatoPrima_ = false;
    static inline std::vector<std::function<void(bool)>> dopo_;
    const QObject* inoltro_ = nullptr;  // the tick whose event the guard is delivering
};
