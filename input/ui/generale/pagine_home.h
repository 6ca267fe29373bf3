#pragma once
// The first two pages of the "Home" group, as the main window creates and
// hosts them:
//
//   frmGeneral* g = CreaPaginaGenerale(contesto, progetto.Generale);
//   frmDatiClimatici* c = CreaPaginaDatiClimatici(contesto, progetto.DatiClimatici, g);
//   CollegaPagineHome(progetto, *g, *c);      // sections, reset, modified flag
//   workspace "Home": page 0 = g ("Generale"), page 1 = c ("Dati Climatici")
//   g->PortaAvanti = c->PortaAvanti = [](PaginaInput& p) { /* select ribbon tab p.SchedaRibbon,
//       workspace group p.GruppoSpazioLavoro, page p.IndicePagina; general page: pane 6 */ };
//   calculation: PagineCalcolo::ApplicaGenerale -> g->Apply(),
//                PagineCalcolo::ApplicaDatiClimatici -> c->Apply().

#include <QWidget>

class ContestoApplicazione;
class Progetto;
class frmDatiClimatici;
class frmGeneral;
struct PaginaDatiClimatici;
struct PaginaGenerale;

// The general data page on its page state.
frmGeneral* CreaPaginaGenerale(ContestoApplicazione& contesto, PaginaGenerale& stato, QWidget* parent = nullptr);

// The climate page on its page state; its region check reads the procedure
// chosen on the general page (the procedure in force without it).
frmDatiClimatici* CreaPaginaDatiClimatici(ContestoApplicazione& contesto, PaginaDatiClimatici& stato,
                                          frmGeneral* generale = nullptr, QWidget* parent = nullptr);

// Ties the pages to the project: before the "Edificio" and "Dati_Climatici"
// sections are written the pages store their fields, after they are read the
// pages show them, a new project resets them, their Apply is the section's
// check before a calculation, and a key pressed on them marks the project
// modified. The project must outlive the pages' use of it.
void CollegaPagineHome(Progetto& progetto, frmGeneral& generale, frmDatiClimatici& climatici);
