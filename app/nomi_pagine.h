#pragma once
// The names of the program's pages: the objectName of each hosted window and
// the key the main window, the page registry and the other parts of the
// program ask a page by. Here, below every part that names a page (the shell,
// the input, import, results and print windows), so that each name is written
// once; the places, commands and help of the pages are declared with the
// shell (shell/pagine.h).

#include <QLatin1StringView>

namespace mPagine {

// The names the main window asks its pages by.
inline constexpr QLatin1StringView General{"frmGeneral"};
inline constexpr QLatin1StringView DatiClimatici{"frmDatiClimatici"};
inline constexpr QLatin1StringView DatiProgettista{"frmDatiProgettista"};
inline constexpr QLatin1StringView Subalterni{"frmSubalterni"};
inline constexpr QLatin1StringView Materiali{"frmMateriali"};
inline constexpr QLatin1StringView StruttureArchivio{"frmStruttureArchivio"};
inline constexpr QLatin1StringView StruttureProgetto{"frmStruttureProgetto"};
inline constexpr QLatin1StringView ZoneGenerale{"frmZoneGenerale"};
inline constexpr QLatin1StringView Ventilazione{"frmVentilazione"};
inline constexpr QLatin1StringView ApportiTermici{"frmApportiTermici"};
inline constexpr QLatin1StringView EmissioneRegolazione{"frmEmissioneRegolazione"};
inline constexpr QLatin1StringView InvolucroOpaco{"frmInvolucroOpaco"};
inline constexpr QLatin1StringView InvolucroTrasparente{"frmInvolucroTrasparente"};
inline constexpr QLatin1StringView PontiTermici{"frmPontiTermici"};
inline constexpr QLatin1StringView AmbientiNonClimatizzati{"frmAmbientiNonClimatizzati"};
inline constexpr QLatin1StringView EdificiAdiacenti{"frmEdificiAdiacenti"};
inline constexpr QLatin1StringView Pavimenti{"frmPavimenti"};
inline constexpr QLatin1StringView CapacitaTermica{"frmCapacitaTermica"};
inline constexpr QLatin1StringView ACSQhw{"frmACSQhw"};
inline constexpr QLatin1StringView DistrRiscaldamento{"frmDistrRiscaldamento"};
inline constexpr QLatin1StringView NormaND{"frmNormaND"};
inline constexpr QLatin1StringView RiscAccumulo{"frmRiscAccumulo"};
inline constexpr QLatin1StringView ACSDistribuzione{"frmACSDistribuzione"};
inline constexpr QLatin1StringView ACSAccumulo{"frmACSAccumulo"};
inline constexpr QLatin1StringView ACSCircuitoPrimario{"frmACSCircuitoPrimario"};
inline constexpr QLatin1StringView GeneratoreRiscaldamento{"frmGeneratoreRiscaldamento"};
inline constexpr QLatin1StringView GeneratoreACS{"frmGeneratoreACS"};
inline constexpr QLatin1StringView ST{"frmST"};
inline constexpr QLatin1StringView RiscAccumuloSolare{"frmRiscAccumuloSolare"};
inline constexpr QLatin1StringView Risultati{"frmRisultati"};
inline constexpr QLatin1StringView Totali{"frmTotali"};
inline constexpr QLatin1StringView Attestati{"frmAttestati"};
inline constexpr QLatin1StringView Lex10Generale{"frmLex10Generale"};
inline constexpr QLatin1StringView StampePersonalizzate{"frmStampePersonalizzate"};
// Outside the workspace: panes, dialogs and the pages of other procedures.
inline constexpr QLatin1StringView Indicatori{"frmIndicatori"};
inline constexpr QLatin1StringView QuoteMillesimali{"frmQuoteMillesimali"};
inline constexpr QLatin1StringView Velatrix{"frmVelatrix"};
inline constexpr QLatin1StringView EmiliaRomagna{"frmEmiliaRomagna"};
inline constexpr QLatin1StringView Piemonte{"frmPiemonte"};
inline constexpr QLatin1StringView Lex10Emilia{"frmLex10Emilia"};
inline constexpr QLatin1StringView StrumentiMateriali{"frmStrumentiMateriali"};
inline constexpr QLatin1StringView StrumentiStrutture{"frmStrumentiStrutture"};
inline constexpr QLatin1StringView ModelliEditor{"frmModelliEditor"};

} // namespace mPagine
