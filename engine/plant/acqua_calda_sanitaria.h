#pragma once
// Steps 6 and 7 of the calculation: the domestic hot water of every
// conditioned zone (need, emission, distribution, storage and generation
// losses of a zone with its own water heater; need and emission losses added
// to the building's central plant otherwise), the central plant's network,
// tank and primary circuit ("Acqua_Calda_Sanitaria"), and the hot water
// losses recovered as heat inside each zone ("Recupero_Da_Perdite_ACS").
//
// Step 6 leaves in stato.QgnoutAcsEdificio the monthly heat the central
// generation must deliver.

#include "engine/stato_calcolo.h"

#include "xml/xml_node.h"

#include <QString>

class SinkMessaggi;

namespace mCalcolo {

// Need of a daily volume (litres per day) in Wh per month: Vw x 1.162 x 25 x D(m).
void CalcolaFabbisognoAcs(float vw, Mensile64& q);

// Losses of a distribution by the prospetto 30 coefficients: QlWd = Qhw /
// eta_er x fl (kept where eta_er is 0), QrhWd = fr x QlWd x g / D, both rounded.
void CalcolaPerditeProspetto30(const StatoCalcolo& stato, Mensile64& qlwd, Mensile64& qrhwd, const Mensile64& qhw,
                               float etaEr, float fl, float fr);

// A circulation pump running 24 hours a day.
void CalcolaAusiliariPompaAcs(const StatoCalcolo& stato, float potenza, float fv, Mensile64& qaux, Mensile64& qauxlrh);

// Step 6: fills the "Acqua_Calda_Sanitaria" section handed by the sequence.
bool CalcolaAcquaCaldaSanitaria(StatoCalcolo& stato, const XmlNode& progetto, const XmlNode& sezione, QString& errore);

// Dwellings (uses E.1 (1) and E.1 (2)) whose hot water is produced, by a
// water heater of their own or by the building's central plant, but that have
// no DHW need: UNI/TS 11300-2 makes that need mandatory for dwellings, so
// their DHW index and class would mean nothing. Each is told as a warning and
// noted as "Avviso" in its zone of the step 6 section; the count is returned.
int SegnalaAbitazioniSenzaFabbisognoAcs(const XmlNode& progetto, const XmlNode& sezione, SinkMessaggi& messaggi);

// Step 7: appends "Recupero_Da_Perdite_ACS" to the results root from the
// section of step 6 (none: an empty section).
bool CalcolaRecuperoPerditeAcs(const XmlNode& sezioneAcs, const XmlNode& radice);

} // namespace mCalcolo
