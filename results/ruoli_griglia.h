#pragma once
// Data roles shared by the results models and the grids' cell delegate.

#include <Qt>

namespace mRuoliGriglia {

// Rich text to draw instead of the display text (empty: draw the text).
constexpr int RuoloHtml = Qt::UserRole + 1;
// True for the cells of a report's emphasised row (drawn bold).
constexpr int RuoloEnfasi = Qt::UserRole + 2;
// The caption's markup as the report gives it.
constexpr int RuoloMarkup = Qt::UserRole + 3;
// Section code of a row of the indicator tree (section rows only).
constexpr int RuoloSezione = Qt::UserRole + 4;

} // namespace mRuoliGriglia
