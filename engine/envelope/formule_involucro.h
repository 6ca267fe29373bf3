#pragma once
// Small envelope formulas after UNI/TS 11300-1 shared by the envelope pages,
// the components editor, the component alignment, the project upgrade and the
// import, so that every place computes them the same way: obstruction angle,
// btr,x of an unheated space, the added resistance of a closed shutter, the
// effective solar collecting areas with the monthly shading of movable screens,
// and the look-ups of a building component by its code.
// No state, no messages.
//
// Monthly arrays are indexed by month 1 .. 12 (element 0 is not used).

#include "engine/stato_calcolo.h"

#include "xml/xml_node.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

class ContestoApplicazione;

namespace ModuloB {

using Mensile = mCalcolo::Mensile;

// --- Component look-ups -----------------------------------------------------
// `strutture` is the root "Strutture" of a components document (the project's
// DocStruttureProgetto or the user's DocArchivioStrutture); a component is the
// "Struttura" whose attribute id equals the code in upper case (the code is
// compared as it is: "*" is no wildcard).

// The project component with that code; none when there is none.
XmlNode TrovaStruttura(const XmlNode& strutture, const QString& codice);
bool TrovaStrutturaProgetto(const XmlNode& struttureProgetto, const QString& codice, XmlNode& nodo);
// Position code (Dati_Componente/Giacitura/Codice); 0 when the component is missing.
std::int16_t LeggiGiacitura(const XmlNode& struttureProgetto, const QString& codice);
// Special component of kind 1 (floor) / 2 (roller-shutter box).
bool VerificaPavimento(const XmlNode& struttureProgetto, const QString& codice);
bool VerificaCassonetto(const XmlNode& struttureProgetto, const QString& codice);
// Transparent component (Tipo_Di_Componente/Codice 2).
bool VerificaTrasparente(const XmlNode& struttureProgetto, const QString& codice);
// Description of the component: archive 0 the user's archive, 1 the project's
// components; "" when not found or for any other archive value.
QString LeggiDescrizioneStruttura(const XmlNode& archivioUtente, const XmlNode& struttureProgetto,
                                  const QString& codice, std::int32_t archivio);

// The same on the documents of the application context.
bool TrovaStrutturaProgetto(const ContestoApplicazione& contesto, const QString& codice, XmlNode& nodo);
std::int16_t LeggiGiacitura(const ContestoApplicazione& contesto, const QString& codice);
bool VerificaPavimento(const ContestoApplicazione& contesto, const QString& codice);
bool VerificaCassonetto(const ContestoApplicazione& contesto, const QString& codice);
bool VerificaTrasparente(const ContestoApplicazione& contesto, const QString& codice);
QString LeggiDescrizioneStruttura(const ContestoApplicazione& contesto, const QString& codice,
                                  std::int32_t archivio);

// The number of a component's Tipo_Speciale/Codice; 0 without one.
std::int16_t LeggiTipoSpeciale(const XmlNode& struttura);

// A floor component of the project (kind 4, special kind 1) for the floors
// page and the alignment: U, heat-loss area and Hg from Dati_Componente/Output
// (0 for an absent value) and its description. Any other code, a roller-shutter
// box included, gives False and leaves the outputs as they were: a box taken
// as a floor would bring a wrong U and Hg into the zone.
bool CaricaDatiPavimento(const XmlNode& struttureProgetto, const QString& codice, float& trasmittanza,
                         float& superficie, float& hg, QString& descrizione);
bool CaricaDatiPavimento(const ContestoApplicazione& contesto, const QString& codice, float& trasmittanza,
                         float& superficie, float& hg, QString& descrizione);

// A component the opaque elements page takes: an opaque component of position
// 1 to 3 (facing outside; `giacitura` receives its position code) or a
// roller-shutter box (`giacitura` untouched). U, solar absorption factor and
// description from the component; False, the outputs as they were, for any
// other component or an unknown code.
bool CaricaDatiOpaco(const XmlNode& struttureProgetto, const QString& codice, float& trasmittanza,
                     float& assorbimento, QString& descrizione, int& giacitura);
bool CaricaDatiOpaco(const ContestoApplicazione& contesto, const QString& codice, float& trasmittanza,
                     float& assorbimento, QString& descrizione, int& giacitura);

// --- Single values ------------------------------------------------------------

// Angle of an obstruction seen at distance d with height h, in degrees,
// rounded to 2 decimals (halves to even); 0 when d is 0.
float CalcolaAngolo(float distanza, float altezza);
// btr,x = (a + b) / (a + b + c) to 2 decimals (halves away from zero): a, b
// the space's coefficients toward outside by transmission and ventilation, c
// toward the zone. 0 when a + b + c is 0 (a space that exchanges nothing).
float CalcolaBtrx(float a, float b, float c);
// Sum of x(i) x y(i) for i = 1 .. last index of x, in single precision; 0
// without elements. Elements missing from y count 0.
float SommaProdotti(std::span<const float> x, std::span<const float> y);
// Frame fraction 1 - Ag / Aw; 0 when Aw is 0.
float CalcolaFrazioneTelaio(float areaVetro, float areaFinestra);
// Effective solar collecting area of an opaque element: alpha x 0.04 x U x A.
float CalcolaAreaSolareOpaco(float alfa, float trasmittanza, float area);
float CalcolaProdotto(float a, float b);
// ggl = 0.9 x ggl,n.
float CalcolaGgl(float ggln);
// hr = 5 x emissivity.
float CalcolaHr(float emissivita);
// btr,x of a type of unheated space (UNI/TS 11300-1 prospetto 5); 0 outside 0 .. 10.
float TrovaFattoreCorrezioneBtrx(std::int16_t tipo);
// Added resistance of a closed shutter (type 0 .. 3, air permeability 0 .. 2),
// m2K/W; 0 without a choice or outside the table.
float TrovaResistenzaChiusura(std::int16_t tipoChiusura, std::int16_t permeabilita);

// --- Monthly values --------------------------------------------------------------

// Fraction of time with movable screens in use for an exposure name (ListaEsposizioni);
// an unknown name takes the north column (0 every month).
Mensile TrovaFrazioneSchermature(const QString& esposizione);
// Monthly reduction factor of movable screens: 1 every month without screens
// or for a horizontal exposure (index 0, 1); 0 every month when ggl is 0;
// otherwise ((1 - fsh) x ggl + fsh x ggl+sh) / ggl. Nothing for an exposure
// index outside 0 .. 9.
std::optional<Mensile> CalcolaFattoreSchermature(bool schermaturePresenti, std::int16_t esposizione,
                                                float ggl, float gglsh);
// As(m) = ggl x Fsh(m) x (1 - FF) x Aw x n.
void CalcolaAreaSolareMensile(Mensile& areaSolare, const Mensile& fsh, float ggl, float frazioneTelaio,
                              float areaFinestra, std::int16_t numero);

} // namespace ModuloB
