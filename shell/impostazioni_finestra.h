#pragma once
// The main window's entries in the per-user settings: geometry in twips,
// the pane layout (only from a run of this version) and the ribbon layout.

#include <QString>

class ContestoApplicazione;

namespace mImpostazioniFinestra {

inline constexpr int StatoNormale = 0;
inline constexpr int StatoMassimizzato = 2;

struct GeometriaFinestra {
    int stato = StatoNormale;
    int sinistra = 0;   // twips
    int alto = 0;
    int larghezza = 0;
    int altezza = 0;
    bool operator==(const GeometriaFinestra&) const = default;
};

// "WindowState", "WindowLeft", "WindowTop", "WindowWidth", "WindowHeight":
// an absent value, or one that is not a whole number, takes the default's.
// A state other than 0 and 2 counts as 0.
GeometriaFinestra LeggiGeometria(ContestoApplicazione& contesto, const GeometriaFinestra& predefinita);
// Written at an accepted close of a window that is not minimised; a left or
// top edge that is not positive is stored as 0.
void ScriviGeometria(ContestoApplicazione& contesto, const GeometriaFinestra& geometria);

// The stored pane layout, only when "Version" is exactly "1.35"; "" otherwise.
QString LeggiLayoutPannelli(ContestoApplicazione& contesto);
void ScriviLayoutPannelli(ContestoApplicazione& contesto, const QString& layout);

QString LeggiLayoutRibbon(ContestoApplicazione& contesto);
void ScriviLayoutRibbon(ContestoApplicazione& contesto, const QString& layout);

// Pixels and twips at the given dots per inch (96: 15 twips a pixel).
int PixelInTwip(int pixel, double dpi);
int TwipInPixel(int twip, double dpi);

} // namespace mImpostazioniFinestra
