#pragma once
// The building's per-mille index shared among its zones: the rows of the
// zones that take part (conditioned and classified), read from the project
// document right after a calculation, the new shares by one of five
// criteria, and their writing into the zones document. Window-free; the
// dialog only shows it.

#include "xml/xml_node.h"

#include <QString>

#include <utility>
#include <vector>

namespace mQuoteMillesimali {

// The criteria, in the order of the dialog's option buttons.
enum class Criterio {
    RiscaldamentoAcs = 0,   // Qhr + (Qh,W + Ql,W,er)
    Riscaldamento = 1,      // Qhr
    AcquaCalda = 2,         // Qh,W + Ql,W,er
    SuperficieUtile = 3,    // Suh
    RapportoForma = 4,      // S/V
};

struct RigaQuota {
    QString Zona;
    double QuotaAttuale = 0;   // stored share [per mille]
    double Superficie = 0;     // Suh [m2]
    double RapportoSV = 0;     // [1/m]
    double Qhr = 0;            // yearly sum [Wh]
    double QhwQlWer = 0;       // yearly sums [Wh]
    double NuovaQuota = 0;     // [per mille], 2 decimals
};

struct TabellaQuote {
    // False when the project document lacks the zones or a part of the
    // results: no rows then, and nothing is ever written.
    bool Valida = false;
    std::vector<RigaQuota> Righe;
    double TotaleQuoteAttuali = 0;
    double TotaleSuperficie = 0;
    double TotaleRapportoSV = 0;
    double TotaleQhr = 0;
    double TotaleQhwQlWer = 0;
    double TotaleNuoveQuote = 0;
};

// The rows from the zones of the project document ("dataroot" with "Zone")
// and from a results document ("Output_11300"), in zone order; zones whose
// Zona_Climatizzata or Classificazione is "False" have no row. Values not
// found count as 0. The calculation rebuilds the project document before it
// runs, so the "Output_11300" copy inside it is the run before: the dialog
// passes the results of the run it has just made.
TabellaQuote LeggiTabella(const XmlNode& docProgetto, const XmlNode& risultati);
// The same with the results the project document holds (a saved file).
TabellaQuote LeggiTabella(const XmlNode& docProgetto);

// New shares = value / total x 1000, to 2 decimals, halves to even; all 0
// when the total is not positive or the criterion is unknown.
void CalcolaNuoveQuote(TabellaQuote& tabella, int criterio);

// Writes every positive new share into Dati_Generali/Indice_Prestazione_
// Energetica/Quota_Millesimale of its Zona in the zones document ("." as the
// decimal point). A zero share, a zone DocZone lacks or one without
// Indice_Prestazione_Energetica is skipped. Returns how many were written.
int ScriviNuoveQuote(const XmlNode& docZone, const TabellaQuote& tabella);

// A stored share as text: "100", "83.5", "83.33".
QString TestoQuota(double quota);

// The zones whose part of the building's index is their per-mille share
// (conditioned, classified, "Modalita" code 2), in zone order, with their
// shares and the sum. Complete is false when the sum is not 1000 within what
// rounding each share to two decimals can take away or add (n x 0.005).
struct SommaQuote {
    std::vector<std::pair<QString, double>> Zone;
    double Totale = 0;
    bool Completa = true;
};

// From a "Zone" element or from the project document holding one.
SommaQuote SommaQuoteZone(const XmlNode& zoneOProgetto);

// The warning naming the sum and the zones, "" when the shares add up to
// 1000 or no zone shares by per mille.
QString AvvisoSommaQuote(const SommaQuote& somma);

} // namespace mQuoteMillesimali
