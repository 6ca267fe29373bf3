#pragma once
// A line edit bound to the locale-aware number filter: keys are filtered as
// ClsIntnatlNumeric decides, Enter moves on like Tab when the filter says so,
// and the whole text is selected when the box takes the focus.
//
// Text that arrives otherwise (pasted from the menu or with Shift+Ins, dropped,
// committed by an input method) passes the same filter, as if typed character
// by character: when one of its characters would have been refused, the whole
// text is refused and the box stays as it was. The characters of the
// clipboard shortcuts Ctrl+C, Ctrl+V and Ctrl+X are keys the filter discards.

#include "app/cls_intnatl_numeric.h"

#include <QLineEdit>

class QMenu;

// The significant digits a single-precision value keeps in the project file.
inline constexpr int CifreSingolaPrecisione = 7;

class CasellaNumerica : public QLineEdit
{
    Q_OBJECT
public:
    explicit CasellaNumerica(QWidget* parent = nullptr);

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

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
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

    ClsIntnatlNumeric filtro_;
    int cifre_ = 0;
    int decimali_ = -1;
    // The whole-text selection promised by the focus, still to be made: a key
    // typed before it is made (the first key of a grid cell opens its editor
    // and lands at once) cancels it, so the keys after it add to that text.
    bool selezioneInAttesa_ = false;
};
