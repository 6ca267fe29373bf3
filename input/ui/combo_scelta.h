#pragma once
// A choice list: the user picks an entry and cannot type. The list's reaction
// runs whenever its selection changes, whether the user or the program changed
// it (by index, by name, by refilling), never when it stays the same. Every
// list of the input pages, their dialogs and their grids' cells is one, so
// that letters typed pick the same entry in all of them, closed or open.

#include <QComboBox>

class QTimer;

#include <functional>
#include <optional>

class ComboScelta : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboScelta(QWidget* parent = nullptr);
    // A dialog's list, as wide as its longest entry (`ComeLeVoci`), that
    // Delete does not empty.
    static ComboScelta* LargaComeLeVoci(QWidget* parent);

    // The reaction to a change of selection (index, -1 for none).
    void ImpostaReazione(std::function<void(int)> reazione);

    // Empties the list and fills it, nothing selected; the reaction runs once
    // when an entry was selected before (not at all with `notifica` false).
    void Riempi(const QStringList& voci);
    // The same with item data.
    void Riempi(const QStringList& voci, const QList<QVariant>& dati, bool notifica = true);
    // Empties the list (the reaction runs when something was selected).
    void Svuota();

    // Selects the entry of that name, letter case ignored; none when no entry
    // has it. Returns the new index.
    int ImpostaTesto(const QString& testo);
    // Selects the entry whose item data is the number; unchanged when none is
    // (ModuloA.SelezionaItemData).
    bool SelezionaItemData(int dato);
    // No selection (mCommonForm.AzzeraSelezione).
    void AzzeraSelezione() { setCurrentIndex(-1); }
    // The item data of the selected entry as a number; `altrimenti` when none.
    int ItemDataCorrente(int altrimenti = 0) const;
    // The text of the selected entry ("" for none).
    QString TestoCorrente() const;

    // The Delete key clears the selection (on by default; an editable list's
    // Delete is its text's).
    void ImpostaCancellaConCanc(bool attivo) { cancellaConCanc_ = attivo; }
    // Called instead of clearing the selection when set (pages whose Delete
    // clears several lists).
    std::function<void()> AlTastoCanc;

    // When set, a change the user made (an entry picked in the open list, a
    // key, the wheel) has its reaction run through this wrapper, given the new
    // and the previous entry and the reaction to run; a change the program
    // makes runs the reaction as it is. The wrapper may give the previous entry
    // back (with `setCurrentIndex`).
    std::function<void(int nuovo, int vecchio, const std::function<void()>& reazione)> SceltaUtente;
    // True while a change of the user's is being announced.
    bool CambioDellUtente() const { return tasto_ || daElenco_; }
    // Letters typed into the closed list of a list with `SceltaUtente` show
    // the entry they spell at once, and announce it (one question at most)
    // once the typing settles: the interval between two keys passed, another
    // key (Return, Tab, an arrow, a shortcut), a click, the focus gone or the
    // list hidden. True while an entry so shown waits.
    bool DigitazioneInSospeso() const { return sospeso_; }
    // Announces at once the entry the letters typed so far show.
    void ConcludiDigitazione();
    // The list goes away with its page: the letters typed are dropped, never
    // announced to reactions of a page half destroyed.
    void LasciaDigitazione();

    void showPopup() override;
    void hidePopup() override;

    // As wide as this many letters "X" plus an icon, whatever the entries
    // (8 unless set); `ComeLeVoci` sizes it to its longest entry, as a plain
    // Qt list (the dialogs' lists).
    static constexpr int ComeLeVoci = -1;
    void ImpostaCaratteriMinimi(int caratteri);
    int CaratteriMinimi() const { return caratteri_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // What the keys typed in a row have spelt so far (the start of an entry's
    // name); "" once the interval between two keys has passed.
    QString TestoDigitato() const { return digitato_; }

    // The entry that a word typed picks among `voci`: the one it spells
    // whole (to the letter before one that differs in a separator), else the
    // first from the top that starts with it; -1 for none. Letter case
    // aside, a dash, a slash, an underscore and spaces between words count
    // alike ("nord est" spells "Nord/Est").
    static int VoceDigitata(const QStringList& voci, const QString& digitato);

protected:
    void changeEvent(QEvent* evento) override;
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;

private:
    // No letters wait any more: the timer stopped, the click filter gone.
    void FermaAttesa();
    void Notifica(int indice);
    // Letters typed in a row pick the entry they spell (`VoceDigitata`),
    // whichever entry `corrente` is; when none does, the entry chosen before
    // the typing comes back (never a neighbour that starts with the first
    // letters alone) and a tip says so. The same letter typed again goes on
    // to the next entry with it. Gives the entry to show. `tenuto`: the
    // entry the list holds, which a word no entry begins with gives back
    // (-1: none, the list stays empty); by default `corrente`.
    int CercaDigitando(const QString& testo, int corrente, std::optional<int> tenuto = std::nullopt);
    static bool Lettera(const QKeyEvent& evento);
    static bool Modificatore(const QKeyEvent& evento);
    static QString FormaConfrontabile(const QString& testo);
    QStringList Voci() const;
    QString digitato_;
    qint64 ultimoTasto_ = 0;     // when the last letter came (ms)
    int primaDiDigitare_ = -1;   // the entry chosen before the letters
    std::function<void(int)> reazione_;
    int ultimo_ = -1;  // the selection last announced
    bool cancellaConCanc_ = true;
    bool tasto_ = false;    // a key or the wheel is being handled
    int caratteri_ = 8;
    QSize Misura(QSize& memoria) const;
    mutable QSize misura_;        // the size hint
    mutable QSize misuraMinima_;  // the smallest size
    bool daElenco_ = false; // the open list has just been closed (its pick follows)
    bool sospeso_ = false;  // an entry typed is shown, not yet announced
    QTimer* attesa_ = nullptr;
};
