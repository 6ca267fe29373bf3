#pragma once
// A line edit bound to the locale-aware number filter: keys are filtered as
// ClsIntnatlNumeric decides, Enter moves on like Tab when the filter says so,
// and the whole text is selected when the box takes the focus.
//
// What is typed is what the box holds:
//  - the whole text selected as the box took the focus from the keyboard or
//    the program stays selected through the first click into it, and a click
//    that gave the focus is no drag while the mouse stays within the drag
//    distance, so the first key replaces the text;
//  - a zero the program put in the box (a default the user never typed) is
//    replaced by the first key typed with the caret in its integer part;
//  - a decimal separator typed over a selection is filtered against the text
//    without the selection (it replaces a selected separator);
//  - in a box a page's checker looks after (TestoNonNumericoAmmesso), a
//    second decimal separator is typed as the user typed it: the text is then
//    no number, and the checker refuses and marks it, instead of the key
//    being dropped and the rest of the digits making another number.
//
// A key the box refuses is refused visibly, never dropped without a word: a
// tip under the box says why ("-" in a box of positive values, a letter, a
// digit past the limit), and the input page that holds the box names the
// field in the messages.
//
// Text that arrives otherwise (pasted from the menu or with Shift+Ins, dropped,
// committed by an input method) passes the same filter, as if typed character
// by character: when one of its characters would have been refused, the whole
// text is refused and the box stays as it was. The characters of the
// clipboard shortcuts Ctrl+C, Ctrl+V and Ctrl+X are keys the filter discards.

#include "app/cls_intnatl_numeric.h"

#include <QLineEdit>
#include <QPoint>

class QMenu;

// The significant digits a single-precision value keeps in the project file.
inline constexpr int CifreSingolaPrecisione = 7;

class CasellaNumerica : public QLineEdit
{
    Q_OBJECT
public:
    explicit CasellaNumerica(QWidget* parent = nullptr);

    // The editor of a grid cell that holds a number: the boxes' rule for every
    // key (decimals allowed, thousands not, Enter left to the grid), no frame,
    // at most `lunghezza` characters, the text selected as it opens.
    static CasellaNumerica* EditorCella(QWidget* parent, bool negativi, int lunghezza = 9);

    // The five options of the filter: negative sign, decimal separator,
    // thousands separator, Enter as Tab, whole text selected on focus.
    void Init(bool UseNeg, bool UseDec, bool Use1000, bool UseEntTab, bool AutoSelect);

    // At most `cifre` significant digits (leading and trailing zeros not
    // counted): a key, paste or drop that would make more is refused like a
    // character past the length limit. For values kept in single precision,
    // which the project file writes with seven digits. 0: no limit.
    void LimitaCifre(int cifre) { cifre_ = cifre; }
    // The significant digits of a text, as LimitaCifre counts them.
    static int CifreSignificative(const QString& testo);
    // At most `decimali` digits after the decimal separator, refused like
    // LimitaCifre: for values the project file's reader rounds to a pattern
    // ("0.00"), so that what is typed is what comes back. -1: no limit.
    void LimitaDecimali(int decimali) { decimali_ = decimali; }

    // A second decimal separator typed goes into the text (the field's
    // checker refuses the text); without it the key is dropped.
    void AmmettiTestoNonNumerico(bool ammesso) { testoNonNumerico_ = ammesso; }
    bool TestoNonNumericoAmmesso() const { return testoNonNumerico_; }
    // False when the text holds more than one decimal separator.
    bool TestoNumerico() const;
    // The focus the program has just given back selects nothing: the caret
    // stays where it is (a command run with the caret in the box).
    void CursoreFermo() { selezioneInAttesa_ = false; }
    // True when the text was put there by the program (loaded, a default, a
    // value formatted again) and the user has not typed in it since.
    bool TestoDelProgramma() const { return !digitato_; }

    // The filter's value of the text (the locale's separators; empty: 0).
    double RealNumber() const { return filtro_.RealNumber(text()); }
    const ClsIntnatlNumeric& Filtro() const { return filtro_; }

    // The value written with a pattern ("0.00") in the locale's symbols; an
    // empty box stays empty.
    void ImpostaValore(double valore, const char* formato);
    // The box formatted again with a pattern, when it is not empty.
    void Riformatta(const char* formato);

    // Inserts the text at the caret (replacing the selection) as if typed;
    // False, box unchanged, when the filter would refuse one of its
    // characters. Blanks and line ends around the text are ignored.
    bool InserisciTesto(const QString& testo);
    // The clipboard's text through InserisciTesto.
    bool Incolla();
    // The standard menu of the box, its Paste through the filter (the
    // caller owns it).
    QMenu* MenuContestuale();

    // Why typing `carattere` into the box as it stands is refused, or empty
    // when the key is taken ("la casella non ammette valori negativi").
    QString MotivoRifiuto(QChar carattere) const;

signals:
    // A key was refused: `motivo` as MotivoRifiuto says it, with the key.
    void TastoRifiutato(const QString& motivo);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dragMoveEvent(QDragMoveEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;

private:
    StatoCasella StatoCorrente() const;
    // The result of typing the text from `stato`; false when refused.
    bool Filtra(StatoCasella stato, const QString& testo, StatoCasella& risultato) const;
    // True when the new text goes past the length or the digit limit (a text
    // that only loses characters is never refused).
    bool OltreLimiti(const QString& prima, const QString& dopo) const;
    void Applica(const StatoCasella& nuovo);
    // The box after typing the character, as the rules above decide.
    StatoCasella Digita(const StatoCasella& stato, QChar carattere) const;
    // The program's zero, to be replaced by the first key at that caret.
    bool ZeroDaSostituire(const StatoCasella& stato) const;
    QString Motivo(const StatoCasella& stato, QChar carattere) const;
    // The refusal shown under the box and told.
    void Rifiuta(const QString& motivo);

    ClsIntnatlNumeric filtro_;
    int cifre_ = 0;
    int decimali_ = -1;
    // The whole-text selection promised by the focus, still to be made: a key
    // typed before it is made (the first key of a grid cell opens its editor
    // and lands at once) cancels it, so the keys after it add to that text.
    bool selezioneInAttesa_ = false;
    // The whole text selected as the focus came from the keyboard or the
    // program: the next plain click keeps it.
    bool selezioneDelFuoco_ = false;
    // The focus came with the mouse press being handled.
    bool fuocoDalMouse_ = false;
    // The press being handled: kept the selection, or gave the focus; its
    // moves within the drag distance change nothing.
    bool pressioneTenuta_ = false;
    bool pressioneDelFuoco_ = false;
    QPoint puntoPressione_;
    // The user has typed in the box since the program last set its text.
    bool digitato_ = false;
    QString ultimoDigitato_;
    bool testoNonNumerico_ = false;
};
