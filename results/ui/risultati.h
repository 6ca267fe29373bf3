#pragma once
// The results pages as the main window hosts them. Each window answers the
// shell by name through Qt's meta-object system:
//   "frmRisultati"  the results viewer      Q_INVOKABLE void ShowReport(int)
//   "frmTotali"     the indicator tree      Q_INVOKABLE void Aggiorna()
//   "frmIndicatori" the indicators pane     Q_INVOKABLE void aggiornaIndicatori()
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
