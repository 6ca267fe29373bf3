#pragma once
// The pages of the program, each declared once: its name (the hosted window's
// objectName), its places in the workspace with their captions, the ribbon
// commands that bring it forward, its help page and whether it is told of the
// season filter. The command map, the workspace build, the season filter and
// the removal of the registered pages read this table; the factories of the
// pages (shell/ui/pagine_programma.cpp) are keyed by the same names.
//
// Adding a page: a name below, a descriptor in pagine.cpp, a factory in
// shell/ui/pagine_programma.cpp and the page itself.

#include <QLatin1StringView>
#include <QString>

#include <vector>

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

// A place of the workspace: tab group g, page p of that group, with the tab's caption.
struct PostoPagina {
    int gruppo = 0;
    int pagina = 0;
    QString didascalia;
};

struct DescrittorePagina {
    QString nome;
    // Where it shows in the workspace (none for panes and dialogs); a page
    // shared by two places is one window moved between them.
    std::vector<PostoPagina> posti;
    // The ribbon commands that bring it forward to its first place.
    std::vector<int> comandi;
    // The help page those commands show ("" none).
    QString guida;
    // Told of a change of the season filter (Action(0)).
    bool filtroStagioni = false;
};

// Every page, in the order they are declared.
const std::vector<DescrittorePagina>& Pagine();
// Null for a name nobody declared.
const DescrittorePagina* Pagina(const QString& nome);

} // namespace mPagine
