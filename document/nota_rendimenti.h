#pragma once
// The note that goes with a seasonal efficiency above 1 wherever it is shown
// or printed: such a figure is a ratio of energies, not a generator's
// efficiency, and would read as a fault without it.

#include "xml/xml_node.h"

#include <QList>
#include <QString>

namespace mNotaRendimenti {

// Whether some zone's heating need of the results `radice` is lowered by the
// hot water's recovered losses.
bool PerditeAcsRecuperate(const XmlNode& radice);

// What raises the building's heating seasonal efficiency in the results
// `radice`, each in kWh over the year (0 when absent): the hot water's
// losses recovered for heating, the condensing generator's recovery (its
// generation losses below zero, the heating share of a combined one's), the
// solar collectors' heat for heating; and whether a heat pump makes the heat.
struct CauseRendimento
{
    double PerditeAcsRecuperate = 0.0;
    double RecuperoCondensazione = 0.0;
    double SolareTermico = 0.0;
    bool PompaDiCalore = false;
    // A fuel counted below its energy (a primary-energy factor between 0 and
    // 1): the factor, and the energy it leaves out of the heating's primary
    // energy over the year.
    double FattoreCombustibile = 1.0;
    double CombustibileNonContato = 0.0;
};
CauseRendimento CauseRendimentoStagionale(const XmlNode& radice);

// The services whose seasonal efficiency is useful heat over primary energy.
enum class Servizio { Riscaldamento, Acs };

// The fuel that the generators of `servizio` burn and that counts 0 in the
// primary energy of the results `radice` (its conversion factor is 0, as the
// choice "Biomasse" sets it): its name as the generator page lists it ("il
// combustibile" when it has none); "" when every fuel counts. The primary
// energy of that service is then its auxiliaries' alone, and its seasonal
// efficiency is not an efficiency. An electric heat pump counts its
// electricity, whatever the factor typed.
QString CombustibileNonContato(const XmlNode& radice, Servizio servizio);

// What a seasonal efficiency of `servizio` prints in its place when its fuel
// counts 0: "non calcolato" with the reason; "" when it is calculated.
QString RendimentoNonCalcolato(const XmlNode& radice, Servizio servizio);

// The figures of the results that the calculation may leave without a
// meaning, each decided here for every output (screen, reports,
// certificates, SICEE record): an output prints the decision, never the raw
// number beside it.
enum class Cifra {
    RendimentoGenerazione,      // heating generation efficiency, Etag
    RendimentoGlobale,          // heating seasonal efficiency, Etagms
    RendimentoGlobaleAcs,       // hot water seasonal efficiency, Etagacs
    CombustibileRiscaldamento,  // fuel burnt for heating, kg or Nm3
    CombustibileAcs,            // fuel burnt for hot water, kg or Nm3
    QuotaRinnovabileRiscaldamento, // renewable energy for heating, the collectors' share
    QuotaRinnovabileAcs,           // renewable energy for hot water, the collectors' share
};

struct VoceCifra {
    Cifra cifra;
    const char* nome; // the figure in words, as a message names it
};
// Every figure of the decision, in order.
const QList<VoceCifra>& RegistroCifre();

// Why `cifra` is not calculated in the results `radice` ("il combustibile
// \"Biomasse\" ha fattore di conversione in energia primaria 0", "manca il
// potere calorifico inferiore del combustibile \"Biomasse\"", "il calcolo
// non conta l'energia rinnovabile della pompa di calore"); "" when it is.
QString MotivoCifraNonCalcolata(const XmlNode& radice, Cifra cifra);

// What an output prints in the place of `cifra`: "non calcolato (why)"; ""
// when it is calculated and the number prints.
QString CifraNonCalcolata(const XmlNode& radice, Cifra cifra);

// The limits of the results, which the calculation leaves empty when it
// cannot find them; each output prints the decision below in their place.
enum class Limite {
    EPi,              // heating index limit, EPilim
    RendimentoGlobale, // heating seasonal efficiency limit, Etagms_limite
    RendimentoGlobalePiemonte, // the Piemonte one, Etagms_limite_Piemonte
    EPacs,            // hot water index limit, EPacslim
    EPe,              // summer index limit, EPelim
    EPgl,             // global index limit, the sum of EPilim and EPacslim
    EPglTorino,       // the Turin global limit, over the Piemonte efficiency limit
};

struct VoceLimite {
    Limite limite;
    const char* nome; // the limit in words
};
// Every limit of the decision, in order.
const QList<VoceLimite>& RegistroLimiti();

// Why `limite` of `soggetto` ("Edificio", "" or a zone's id) is missing in
// the results `radice`, from what the limit needs as the results hold it:
// the site's degree days or climate zone, the building's limits
// classification, the subject's results, a term the procedure does not give
// (the hot water's outside the regions that set one), the generator's power
// for the Piemonte efficiency limit, else the limit tables the region needs,
// which are not installed. "" when the results hold no calculation.
QString MotivoLimiteNonDisponibile(const XmlNode& radice, Limite limite, const QString& soggetto);

// What an output prints in the place of a missing limit: "non disponibile
// (why)"; "" when the results hold no calculation.
QString LimiteNonDisponibile(const XmlNode& radice, Limite limite, const QString& soggetto);

// The fuel that the generators of `servizio` burn without a lower heating
// value in the results `radice` (its name as the generator page lists it);
// "" when the quantity of fuel is known. An electric heat pump burns none.
QString CombustibileSenzaPotereCalorifico(const XmlNode& radice, Servizio servizio);

// The warning of a calculation whose heating or hot water burns a fuel that
// counts 0, one for both, for the user to type the factor the region asks;
// "" when every fuel counts.
QString AvvisoCombustibileNonContato(const XmlNode& radice);

// The note for the building's heating seasonal efficiency of the results
// `radice` (the results document's root), naming the causes present; empty
// when it is not above 1. When the fuel counts 0 the note says why the
// efficiency is not calculated instead.
QString NotaRendimentoStagionale(const XmlNode& radice);

} // namespace mNotaRendimenti
