#pragma once
// Law checks of the project's components: the transmittance of opaque
// components, windows and floors against the limit of their position and
// climatic zone, the glazing limit of windows, and the two summer
// requirements of opaque components (minimum surface mass, maximum periodic
// thermal transmittance), which apply only where the site's irradiance in the
// month of maximum insolation exceeds the procedure's threshold.
//
// Verdicts are the texts "Positiva", "Negativa" and "Non richiesta"; whether
// a summer requirement applies is "Si" or "No". The checks write limits and
// verdicts under the component's Dati_Componente/Output.

#include "engine/indices/verifica_limiti.h"

#include "xml/xml_node.h"

#include <QString>

class SinkMessaggi;
class ContestoApplicazione;

namespace mAllineamentoStrutture {

// What the checks read besides the component.
struct TabelleVerifiche
{
    XmlNode ValoriClimatici;             // DocValoriClimatici: Zona_Climatica, Massima_insolazione
    mVerificaLimiti::InsiemeLimiti Limiti; // transmittance limits (its Verifiche is DocVerifiche)
    QString CodiceProcedura;             // selects Limiti/Raffrescamento/Procedura
    float IrradianzaLimite = 0.0f;       // summer threshold of the procedure, W/m2
    SinkMessaggi* Messaggi = nullptr;    // none: messages are dropped
};

// The tables and the procedure in force in the application context.
TabelleVerifiche TabelleDelContesto(ContestoApplicazione& contesto);

// a >= b in single precision: a limit that is not below the value.
bool VerificaLimite(float a, float b);
// The summer requirement as the results and the editor show it.
QString RichiestaEstiva(bool richiesta);

// Summer surface-mass check for a position code. False only when the climate
// data lack the maximum irradiance (after message 11; no output set).
bool VerificaMassaSuperficiale(const TabelleVerifiche& tabelle, float& irradianza, QString& richiesta,
                               const QString& giacitura, float& limite, QString& verdetto, float massa,
                               const QString& zona);
// Summer periodic-transmittance check; note the order of value and verdict.
bool VerificaTrasmittanzaPeriodica(const TabelleVerifiche& tabelle, float& irradianza, QString& richiesta,
                                   const QString& giacitura, float& limite, float trasmittanzaPeriodica,
                                   QString& verdetto, const QString& zona);

// Values of one opaque component handed to its checks (never another's).
struct ValoriVerificaOpaco
{
    int Origine = 0;                   // 1 from layers, 2 entered by hand
    float Trasmittanza = 0.0f;         // U (stored U to 3 decimals when entered by hand)
    float MassaSuperficiale = 0.0f;
    float TrasmittanzaPeriodica = 0.0f;
};

// The checks of an opaque component ("Opaco"). False, after an error message,
// when its position has no limit in the procedure or a check that needs the
// climatic zone finds none; the verdicts written before stay.
bool VerificheLeggeOpaco(const TabelleVerifiche& tabelle, const XmlNode& struttura, const QString& codice,
                         const QString& tipo, const ValoriVerificaOpaco& valori);
// The checks of a window ("Trasparente"), with its total transmittance and
// its window kind (1 single, 2 double, 3 coupled).
bool VerificheLeggeSerramento(const TabelleVerifiche& tabelle, const XmlNode& struttura, const QString& codice,
                              const QString& tipo, float trasmittanzaTotale, int tipoSerramento);
// The transmittance check of a floor, when its Verifiche ask for it.
bool VerificaLeggePavimento(const TabelleVerifiche& tabelle, const XmlNode& struttura, const QString& codice,
                            const QString& tipo, float trasmittanza);

} // namespace mAllineamentoStrutture
