#pragma once
// The frame every input page is built on: a scrolling view port holding the
// groups (one under the other), the Save/Restore bar under it, the field
// checker, the keyboard preview (a key that can edit a field marks the
// project modified, as does a choice, a tick or a step made with the mouse;
// Enter moves to the next field like Tab) and the focus tracking that scrolls the
// focused field into view.
//
// The main window hosts a page in its workspace and tells it how to bring
// itself forward (PortaAvanti) and how to mark the project modified
// (SegnalaModifica). Without them the page makes itself the current page of
// the tab or stack widget that holds it.

#include "app/pagina_ospitata.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class BarraPulsanti;
class GuardiaScelte;
class QAbstractSpinBox;
class QKeyEvent;
class ContestoApplicazione;
class QScrollArea;
class QVBoxLayout;
class SezioneComprimibile;
class VerificatoreCampi;

// True for a key pressed in `campo` (inside `contenitore`, which may be null)
// that can change what a field holds: a character, Backspace or Delete, a
// paste, cut, undo or redo, Enter in a multi-line text, and in a list or a
// spin box the keys that step its value. The keys that only move, a
// modifier alone and the function keys are not edits.
bool TastoCheModifica(const QWidget* campo, const QWidget* contenitore, const QKeyEvent* tasto);

class QLineEdit;

// A command run from the window (a calculation, a save) leaves the number box
// holding the caret as the user typed it: a page that stores the value and
// shows it again in its pattern ("33" as "33,00") has its text given back
// when the value is the same, the caret where it was, so that the next digit
// typed lands where the user expects it. A value the command changed shows.
class TestoAlCursoreFermo
{
public:
    TestoAlCursoreFermo();
    ~TestoAlCursoreFermo();
    TestoAlCursoreFermo(const TestoAlCursoreFermo&) = delete;
    TestoAlCursoreFermo& operator=(const TestoAlCursoreFermo&) = delete;

private:
    QPointer<QLineEdit> casella_;
    QString testo_;
    double valore_ = 0.0;
    int cursore_ = 0;
    int inizioSelezione_ = -1;
    int lunghezzaSelezione_ = 0;
};

class PaginaInput : public QWidget, public PaginaOspitata
{
    Q_OBJECT
public:
    explicit PaginaInput(ContestoApplicazione& contesto, QWidget* parent = nullptr);
    ~PaginaInput() override;

    ContestoApplicazione& Contesto() const { return contesto_; }

    // Where the page sits in the main window: ribbon tab, workspace group,
    // page index in the group (frmGeneral 0, 0, 0; frmDatiClimatici 0, 0, 1).
    int SchedaRibbon = 0;
    int GruppoSpazioLavoro = 0;
    int IndicePagina = 0;

    // Set by the main window.
    std::function<void(PaginaInput&)> PortaAvanti;
    std::function<void()> SegnalaModifica;

    // Marks the project modified (when the main window listens).
    void Modificato();

    // --- The record the page shows ------------------------------------------------
    // What the boxes show is kept or the user is told: before anything reads,
    // writes or leaves the record (a calculation, a save, another zone, page or
    // row, a new element), edits not yet confirmed with the page's OK go
    // through that OK, with its checks. A refusal stops the command: the
    // checker names the field and the cause and puts the caret there.
    //
    // The edits not yet confirmed. Unset: the page's own tracking (a key that
    // edits a field, a choice, a tick since the record was shown or confirmed).
    std::function<bool()> RecordModificato;
    // The page's OK for the shown record; true when it stored it. Unset: the
    // page's section takes what the boxes show whenever it is written (the
    // project's and the plant's own pages), nothing waits for an OK.
    std::function<bool()> ConfermaRecord;
    bool ModificheDaConfermare() const;
    // The shown record's edits confirmed (nothing to do: true). On a refusal
    // the page is brought forward with the caret on the refused field. A
    // grid cell being typed into is part of the record: its text goes into
    // the cell first, as a click elsewhere would take it. A field the page
    // refused and not passed since stops the command too, on every page,
    // whether or not it waits for an OK: nothing the page refuses is read or
    // written.
    bool ConfermaModifiche();
    // The boxes show the record as stored (after it was shown again).
    void RecordAllineato();
    // Every page under `radice`, in the order a walk of its children meets
    // them, found among the pages alive (the window's thousands of widgets
    // are not visited).
    static QList<PaginaInput*> PagineSotto(const QWidget* radice);
    // The page's checker, then those of its panels (in this window), in the
    // order a walk of the page's children meets them.
    QList<VerificatoreCampi*> Verificatori() const;
    // Every page under `radice` with edits to confirm, the page in view first;
    // false at the first refusal (the command must not go on).
    static bool ConfermaPagine(const QWidget* radice);
    // While set (the rule switched off) no command confirms a shown record,
    // nor does a list leaving its element: for tests that show what is lost.
    static inline bool RegolaSospesa = false;

    // --- Whose the values shown are ------------------------------------------------
    // A choice names what it empties of the record read from the project, also
    // where a value equals what the page shows for a new record; what the page
    // itself fills for a new or blank record is its own and is not named.
    //
    // The page shows its record as the project holds it now: read from the
    // project (`dalProgetto`: an open, another zone, a page made on an open
    // project) or the page's blank one (a new project or zone). Restore shows
    // a record read from the project again the same way.
    void RecordLetto(bool dalProgetto);
    // Restore ("Ripristina") shows the page's record as last confirmed: as
    // read or reset with the project, as the page's OK took it, as a
    // calculation's check or a save took it from the boxes; never the
    // project as last written, which would drop what an OK confirmed since.
    // The page names the state its boxes show and write (held by the
    // project, which the section writes); its OK calls RecordConfermato once
    // the state holds what it took, and its Restore RimettiConfermato before
    // it shows the state again. Reads, resets, saves and checks of the
    // section confirm it through the section's steps (mSezionePagina).
    // `tenute`: the members the page's Restore leaves as they stand (a list
    // page's elements, which its list's own Restore shows from the records
    // as OK and the list's commands left them: an element added, duplicated
    // or deleted since the last OK stays), while the page's own fields
    // beside the list come back as last confirmed. Restore gives back the
    // whole record, so no refusal of the page stands after it.
    template <typename Stato, typename... Membri>
    void TieniConfermato(Stato& stato, Membri Stato::*... tenute)
    {
        auto copia = std::make_shared<Stato>(stato);
        fotografa_ = [s = &stato, copia] { *copia = *s; };
        rimetti_ = [s = &stato, copia, tenute...] {
            Stato ora = std::move(*s);
            *s = *copia;
            ((s->*tenute = std::move(ora.*tenute)), ...);
        };
    }
    // The state as it stands is the record confirmed.
    void RecordConfermato()
    {
        if (fotografa_)
            fotografa_();
    }
    // The state given back as last confirmed.
    void RimettiConfermato()
    {
        if (rimetti_)
            rimetti_();
    }

    // Whether the record shown is in the project at all (a part of the plant
    // the project does not have shows the page's own values). Unset: it is.
    std::function<bool()> RecordPresente;
    // A part of the page showing a record of its own (a list's element
    // panel): `presente` tells whether that record is an element of the
    // project. RecordLetto asks it for the part.
    void ParteDelRecord(QWidget* parte, std::function<bool()> presente);
    // The part now shows another of its records (a row of the list chosen,
    // added, duplicated, restored).
    void ParteMostrata(const QWidget* parte, bool presente);

    // The values of the record another page holds that the save writes only
    // as this page stands (the solar storage's, under the solar page's
    // tick), as a question names them. Unset: none. A choice on this page
    // after which they are gone asks first, naming them.
    std::function<QStringList()> ValoriAltrove;
    // Empties them, on that page and in the project's state at once, when
    // the user lets such a choice stand: the choice taken back finds them
    // empty, and no save writes them again. Unset: nothing to empty.
    std::function<void()> SvuotaAltrove;
    // Every value the page shows (fixed ones too, not a zero nobody typed),
    // named as a choice's question names it.
    QStringList ValoriMostrati() const;

    // Brings the page forward; True.
    bool SetCurrentTabitem();

    VerificatoreCampi& Verificatore() const { return *verificatore_; }
    QScrollArea* vp() const { return vp_; }
    QWidget* Corpo() const { return corpo_; }
    BarraPulsanti* crnPulsanti() const { return pulsanti_; }

    // A new group appended to the body.
    SezioneComprimibile* AggiungiSezione(const QString& titolo, bool comprimibile = true);
    // Any widget appended to the body.
    void AggiungiAlCorpo(QWidget* widget);
    // Scrolls back to the top.
    void ScorriInCima();
    // Gives `campo` the focus without scrolling its page: the focus the
    // program hands back to a list after Save or Restore, clicked below it,
    // must not move the panel the user is looking at.
    static void FuocoSenzaScorrere(QWidget* campo);
    // Gives the caret back to `campo`, which the program took it from (a
    // page's Save run by a command): where it was in the text, nothing
    // selected, the page not moved, as when a popup closes.
    static void RidaiFuoco(QWidget* campo);
    // The cell editor holding the caret in a grid under `radice`, closed
    // with its text taken by the cell as when the user clicks elsewhere (the
    // grid's own checks run); the caret stays on the cell.
    static void ChiudiCellaAperta(QWidget* radice);
    // A grid cell under the page that the user typed and its grid refused
    // (`CelleRifiutate`: it keeps the text, marked) stops a command as a
    // refused field does: its message posted again, the caret on it. True
    // when no shown grid holds one.
    bool RicontrollaCelleRifiutate();
    // The fields refused on the page or on a panel of it with checks of its
    // own and not passed since, checked again: false at the first one still
    // refused (named, the page in front, the caret on it).
    // With `salvo`, the fields under that part are left out (a list's
    // panel, which the list's own check takes).
    bool RicontrollaRifiutati(const QWidget* salvo = nullptr);

    // The push and tool buttons inside `contenitore` (table pickers, imports)
    // taken out of the Tab chain, still pressed with the mouse: Tab (and
    // Enter) goes from a field to the next field, and a space typed after
    // it never presses a button the user did not choose.
    static void PulsantiFuoriDalTab(QWidget* contenitore);

    // A key a field refused (a number box's minus, say), told in the
    // messages named after the field.
    void DiTastoRifiutato(const QWidget* campo, const QString& motivo);

protected:
    // Run by a page at the end of its construction: the keyboard preview
    // reaches every field built so far. With `parte`, only the fields of a
    // part made later (a sub-editor's controls made when first needed).
    void CompletaCostruzione(QWidget* parte = nullptr);
    // A part made when first needed, after the page showed its record: it
    // gets what CompletaCostruzione gives, and the choice guard takes its
    // values as it took the record's (the project's, or the page's own).
    void CompletaParteTardiva(QWidget* parte);
    // The user edited a box (a key, a choice, a tick) since the record was
    // shown or confirmed.
    bool ModificatoDallUtente() const { return daConfermare_; }
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // Marks the project when the box's value is another once the mouse
    // event being delivered is over.
    void SegnaSeCambiaConMouse(QAbstractSpinBox* casella);
    // An edit of the user's: the record holds edits to confirm, the project is modified.
    void ModificaUtente();
    // Restore done: the record shown again is as whose it was.
    void RecordRipristinato();
    // A record shown anew: no refusal of the one before stands, on any panel.
    // With `parte`, only that part of the record was shown anew: a field
    // outside it (a box of the page's own beside an element list) still
    // holds what it refused, and its refusal stands.
    void DimenticaRifiutati(const QWidget* parte = nullptr);
    // The refusals of what Restore shows again: the parts of the record
    // when the page has some, else the whole page.
    void DimenticaRifiutatiRipristinati();
    // The choice guard takes the values shown as the record's (the project's
    // when read from it).
    void RecordAllaGuardia();

    ContestoApplicazione& contesto_;
    VerificatoreCampi* verificatore_ = nullptr;
    GuardiaScelte* guardia_ = nullptr;
    QScrollArea* vp_ = nullptr;
    QWidget* corpo_ = nullptr;
    QVBoxLayout* layoutCorpo_ = nullptr;
    BarraPulsanti* pulsanti_ = nullptr;
    bool inoltroTab_ = false;
    bool daConfermare_ = false;
    // An edit made while a choice is asked about, marked once it is let stand.
    bool modificaInAttesa_ = false;
    bool marcaDopoTasto_ = false;   // a key on a list or tick, not marked yet
    bool dalProgetto_ = false;  // the record shown was read from the project
    std::vector<std::pair<QPointer<QWidget>, std::function<bool()>>> parti_;
    // The page's state copied as last confirmed, and put back (TieniConfermato).
    std::function<void()> fotografa_;
    std::function<void()> rimetti_;
    static inline bool senzaScorrere_ = false;
};
