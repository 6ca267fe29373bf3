#pragma once
// Two small tools of the component and material editors: the thickness one
// layer must have for a component to reach a transmittance limit, and the
// conductivity of a material from the measured transmittance of a single
// layer. Both in single precision, as the editors show them.

#include <QList>
#include <QString>

// One layer as the layer grid gives it: conductivity (0 when it is given by
// its conductance), conductance (0 when given by its conductivity), thickness.
struct StratoLimite
{
    QString Codice, Descrizione;
    float Conduttivita = 0.0f;
    float Conduttanza = 0.0f;
    float Spessore = 0.0f;
};

namespace mStrumentiStrati {

// The layer offered first: the first whose conductivity is at most 0.05
// W/(m K) (an insulation; a layer given by its conductance reads 0); the
// first layer when none qualifies. -1 for no layers.
int StratoPreselezionato(const QList<StratoLimite>& strati);

// The first layer whose resistance is undefined (conductance and
// conductivity both 0), -1 when every layer has one. The fitting refuses
// such a component before it opens.
int StratoSenzaResistenza(const QList<StratoLimite>& strati);

struct EsitoSpessore
{
    float R = 0.0f;      // 1/U - Ai - Ae
    float S = 0.0f;      // resistance of the other layers
    float Rn = 0.0f;     // resistance the chosen layer must supply
    float t = 0.0f;      // thickness before rounding, m
    float Spessore = 0.0f;  // raised to whole centimetres; 0 when refused
    QString Errore;      // empty when accepted
};

// The thickness of layer `scelto` (0-based) for the limit U. A layer whose
// resistance is undefined contributes nothing rather than dividing by zero
// (the dialog is never opened on such a component).
EsitoSpessore CalcolaSpessore(const QList<StratoLimite>& strati, int scelto, float limite, float ai, float ae);

// A thickness raised to whole centimetres, an excess below 0.0001 m dropped:
// floor(100 t + 0.99) / 100. Negative and zero thicknesses give their message.
EsitoSpessore VerificaSpessore(float t);

// The resistance of the single layer: 1/U (U above 0), less Ae and Ai when
// above 0; never negative.
float DetResistenza(float trasmittanza, float ae, float ai);

// Conductivity from U, thickness and surface resistances; false (with
// "Dato non corretto. Non è possibile proseguire.") when there is no layer
// resistance left (U 0, or Rsi + Rse at least 1/U): a 0 conductivity must
// not reach a material.
bool ConduttivitaDaTrasmittanza(float trasmittanza, float spessore, float rsi, float rse, float& conduttivita,
                                float* resistenza = nullptr);

// The messages of the two tools.
QString MessaggioSpessoreNegativo();
QString MessaggioTrasmittanzaAlta();
QString MessaggioDatoNonCorretto();

} // namespace mStrumentiStrati
