#pragma once
// The A4 page every report and print document starts from.

#include "reports/controllo_testo.h"

namespace ModuloB {

// Empties the control and gives it an A4 page (21 x 29.7 cm) with the four
// margins in centimetres; a margin of 0 becomes 2, written back to the caller.
// Arial 10, zoom 100 %, control marks hidden; editable (edit mode 0) when
// `modificabile`, else read-only (2).
void ImpostaPaginaA4(brx::report::TextControl& controllo, float& sinistro, float& destro,
                     float& sopra, float& sotto, bool modificabile);

} // namespace ModuloB
