#pragma once
// The results pages as the main window hosts them. Each window answers the
// shell through its PaginaOspitata call (app/pagina_ospitata.h):
//   the results viewer      ShowReport(int)
//   the indicator tree      Aggiorna()
//   the indicators pane     aggiornaIndicatori()
// The viewer finds the ribbon's zone selectors (149, 522) in its window by
// the names "combo149" and "combo522" unless they are handed to it.

class ContestoApplicazione;
class FileTemporaneiStampa;
class QWidget;
class frmCruscotto;

// The results viewer page (workspace group 3, page 0).
QWidget* CreaPaginaRisultati(ContestoApplicazione& contesto, QWidget* parent = nullptr);

// The indicator tree page (workspace group 3, page 1); refreshed once when made.
QWidget* CreaPaginaTotali(ContestoApplicazione& contesto, QWidget* parent = nullptr);

// The indicators pane (the "Risultati" dock pane). The gauge holder may be
// shared with the print pictures; null gives the pane its own.
QWidget* CreaPannelloIndicatori(ContestoApplicazione& contesto, frmCruscotto* cruscotto = nullptr,
                                QWidget* parent = nullptr);
