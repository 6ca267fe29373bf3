#pragma once
// The A4 page every report and print document starts from.

#include "reports/controllo_testo.h"

#include <cstdint>

namespace ModuloB {

// Centimetres to twips, the unit of the page's sizes: the value is read as its
// 7-digit text, as a typed value would be, times 567, rounded to the nearest
// integer, halves to even (21 -> 11907, 29.7 -> 16840).
std::int32_t CentimetriInTwips(float centimetri);

// Empties the control and gives it an A4 page (21 x 29.7 cm) with the four
// margins in centimetres; a margin of 0 becomes 2, written back to the caller.
// Arial 10, zoom 100 %, control marks hidden; editable (edit mode 0) when
// `modificabile`, else read-only (2).
void ImpostaPaginaA4(brx::report::TextControl& controllo, float& sinistro, float& destro,
                     float& sopra, float& sotto, bool modificabile);

} // namespace ModuloB
