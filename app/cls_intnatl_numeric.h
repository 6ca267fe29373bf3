#pragma once
// The numeric edit box without the box: the locale's symbols, the box's
// options and the decisions its events take. The widget layer binds an object
// to a line edit and applies the results; tests drive it with plain texts.
#include "app/simboli_locale.h"

#include <QString>
#include <QStringView>

// What the box shows: its text and its selection (the caret stands at
// inizioSelezione + lunghezzaSelezione when nothing is selected, at the end of
// the selection otherwise).
struct StatoCasella
{
    QString testo;
    int inizioSelezione = 0;
    int lunghezzaSelezione = 0;

    friend bool operator==(const StatoCasella&, const StatoCasella&) = default;
};

// The key filter's decision for one typed character.
struct EsitoTasto
{
    enum class Azione {
        Scarta,       // the key is not typed
        Inserisci,    // the box types `carattere` at the caret, replacing the selection
        Sostituisci   // the key is consumed: the box's text becomes `testo`, caret at its end
    };
    Azione azione = Azione::Scarta;
    QChar carattere;               // Inserisci: the character to type (backspace is 8)
    bool selezionaTutto = false;   // Inserisci: select the whole text first
    QString testo;                 // Sostituisci

    friend bool operator==(const EsitoTasto&, const EsitoTasto&) = default;
};

class ClsIntnatlNumeric
{
public:
    // The symbols are taken once, from SimboliLocale, and never change.
    ClsIntnatlNumeric();
    explicit ClsIntnatlNumeric(const SimboliNumerici& simboli);

    // Copies the five options (all false until then).
    void Init(bool UseNeg, bool UseDec, bool Use1000, bool UseEntTab, bool AutoSelect);

    QString Loc1000() const { return QString(simboli_.migliaia); }
    QString LocDecimal() const { return QString(simboli_.decimale); }
    QString LocNegative() const { return QString(simboli_.negativo); }
    const SimboliNumerici& Simboli() const { return simboli_; }

    bool AllowNegative() const { return allowNegative_; }
    bool AllowDecimal() const { return allowDecimal_; }
    bool Allow1000() const { return allow1000_; }
    bool AllowEnterTab() const { return allowEnterTab_; }
    bool AutoSelect() const { return autoSelect_; }

    // Key filter: the decision for the character typed into a box holding
    // `testo`. Only the whole text and its last character count, never the
    // caret or the selection. "." always types the decimal separator; digits
    // pass; the negative sign starts the entry again (the whole text is
    // selected and replaced) or is refused; the decimal separator turns an
    // empty box into "0," (or "-0,"), and is refused after another one or
    // right after a thousands separator; the thousands separator only follows
    // a digit of the integer part; backspace passes; anything else is refused.
    EsitoTasto FiltraTasto(QStringView testo, QChar tasto) const;

    // The box after typing `tasto`: the filter applied as the box applies it.
    StatoCasella ApplicaTasto(const StatoCasella& stato, QChar tasto) const;

    // True when the key (code 13, Enter) is to move the focus on as Tab does.
    bool InvioComeTab(int codiceTasto) const;

    // The box on getting the focus: the whole text selected when AutoSelect.
    StatoCasella AlFuoco(const StatoCasella& stato) const;

    // The box's text as a number: every thousands separator removed, the
    // decimal separator read as ".", then the leading number (empty: 0).
    double RealNumber(QStringView testo) const;

private:
    SimboliNumerici simboli_;
    bool allowNegative_ = false;
    bool allowDecimal_ = false;
    bool allow1000_ = false;
    bool allowEnterTab_ = false;
    bool autoSelect_ = false;
};
