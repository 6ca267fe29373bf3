#pragma once
// Glazing and window transmittances: gas-filled gaps after EN 673, the
// glazing U (Ug), the window U from its areas (Uw, EN ISO 10077-1) and two
// windows or two glazings in series (double and coupled windows).
//
// Gas indices: 0 air ("ARIA"), 1 argon ("ARGON"), 2 SF6 ("SF6"), 3 krypton
// ("CRIPTO"), 4 xenon ("XENO"). Orientation indices: 0 vertical glazing,
// 1 horizontal, 2 inclined at 45 degrees.
//
// Arrays are 0-based: pane k at [k]; gap j lies between panes j and j + 1
// and uses their emissivities.

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace CalcoloRs {

// Properties of a fill gas at a mean temperature of 10 C.
struct ProprietaGas
{
    float Densita;          // kg/m3
    float Viscosita;        // dynamic viscosity, kg/(m s)
    float Conduttivita;     // W/(m K)
    float CaloreSpecifico;  // J/(kg K)
};

// The gas of an index; none outside 0 .. 4.
std::optional<ProprietaGas> Gas(int indice);

// Resistance of one gap (width in m) between faces of the given emissivities
// with the given temperature difference across it. Fails only for a gas index
// outside the table or emissivities that give no radiative exchange factor.
std::optional<float> CalcolaResistenzaGas(float spessore, float emissivita1, float emissivita2,
                                          float deltaT, int gas, int orientamento,
                                          QString* errore = nullptr);

// Total resistance of the gaps of a glazing (widths in mm). One gap takes the
// whole 15 K; with more, the 15 K are shared in proportion to the gap
// resistances, repeating until the total changes by less than 0.001 m2K/W.
// Fails when a gap cannot be computed, when every gap has resistance 0, or
// when the sharing does not settle within `passiMassimi` passes. No gaps: 0.
std::optional<float> CalcolaResistenzaIntercapedini(std::span<const float> spessori,
                                                    std::span<const float> emissivita, int numeroIntercapedini,
                                                    std::span<const int> gas, int orientamento,
                                                    QString* errore = nullptr, int passiMassimi = 100);

} // namespace CalcoloRs

// One sash of a window.
struct DatiSerramento
{
    std::vector<float> ConduttivitaLastre;  // W/(m K), per pane
    std::vector<float> SpessoriLastre;      // mm, per pane
    std::vector<float> SpessoriIntercapedini;  // mm, per gap (panes - 1)
    std::vector<float> EmissivitaLastre;    // per pane
    std::vector<int> GasIntercapedini;      // gas index, per gap
    std::int16_t NumeroLastre = 0;
    float Ag = 0.0f;   // glass area, m2
    float Af = 0.0f;   // frame area, m2
    float Ap = 0.0f;   // opaque panel area, m2
    float Lg = 0.0f;   // visible glass perimeter, m
    float Ug = 0.0f;
    float Up = 0.0f;
    float Uf = 0.0f;
    float Psi = 0.0f;  // spacer linear transmittance, W/(m K)
    float Uw = 0.0f;   // written by CalcolaUw
    float ResistenzaAggiuntiva = 0.0f;  // shutter, m2K/W (not read here)
    float FrazioneChiusura = 0.0f;      // time fraction with the shutter closed (not read here)
};

namespace mAllineamentoStrutture {

// Glazing U: the panes' resistances (panes of conductivity 0 add nothing), the
// gaps (vertical glazing) and the two surface resistances. A glazing whose
// total resistance is not positive has U 0. Fails when the gaps cannot be
// computed.
std::optional<float> CalcolaUg(float rsi, float rse, int numeroLastre, std::span<const float> conduttivita,
                               std::span<const float> spessori, std::span<const float> spessoriIntercapedini,
                               std::span<const float> emissivita, std::span<const int> gas,
                               QString* errore = nullptr);

// Window U from its areas, to 3 decimals (0 without area or when not
// positive); also stored in the record.
float CalcolaUw(DatiSerramento& serramento);

// Two glazings in one frame with an air gap of the given width (mm); an
// emissivity of 0 becomes 0.837 (in the caller's variable too). 0 when both
// U are 0.
std::optional<float> CalcolaDoppioSerramentoEmissivita(float u1, float u2, float rsi, float rse, float distanza,
                                                       float& emissivita, QString* errore = nullptr);

// Two windows with an air gap of the given width (mm) between the frames.
std::optional<float> CalcolaDoppioSerramento(float rsi, float rse, float u1, float u2, float distanza,
                                             QString* errore = nullptr);

// The transmittance of a window whose shutters are closed for the fraction f
// of the time: (1 - f) U + f U', U' = 1 / (1/U + dR) the transmittance with the
// shutter closed; U itself when U is not positive or 1/U + dR is not positive.
// Not rounded.
float TrasmittanzaConChiusure(float u, float frazione, float deltaR);

// The gas index of a name; the name is turned to upper case in place. Unknown
// names (empty included) are air.
std::int16_t TrovaIndiceGas(QString& nome);

} // namespace mAllineamentoStrutture
