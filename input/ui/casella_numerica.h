#pragma once
// A line edit bound to the locale-aware number filter: keys are filtered as
// ClsIntnatlNumeric decides, Enter moves on like Tab when the filter says so,
// and the whole text is selected when the box takes the focus.

#include "app/cls_intnatl_numeric.h"

#include <QLineEdit>

class CasellaNumerica : public QLineEdit
{
    Q_OBJECT
public:
    explicit CasellaNumerica(QWidget* parent = nullptr);

    // The five options of the filter: negative sign, decimal separator,
    // thousands separator, Enter as Tab, whole text selected on focus.
    void Init(bool UseNeg, bool UseDec, bool Use1000, bool UseEntTab, bool AutoSelect);

    // The filter's value of the text (the locale's separators; empty: 0).
    double RealNumber() const { return filtro_.RealNumber(text()); }
    const ClsIntnatlNumeric& Filtro() const { return filtro_; }

    // The value written with a pattern ("0.00") in the locale's symbols; an
    // empty box stays empty.
    void ImpostaValore(double valore, const char* formato);
    // The box formatted again with a pattern, when it is not empty.
    void Riformatta(const char* formato);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;

private:
    ClsIntnatlNumeric filtro_;
};
