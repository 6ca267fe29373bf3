#pragma once
// Where the windows of the other parts of the program plug into the main
// window: a factory per window name ("frmGeneral", "frmIndicatori", ...).
// The main window makes each registered window once, when it builds the
// workspace and the panes; a name nobody registered shows a placeholder
// page, so every ribbon command has its page from the start.
//
// What the main window asks of a hosted window, it asks by name through
// Qt's meta-object system, so the window needs no header of the shell:
//   Q_INVOKABLE void Action(int)               season filter of the element pages
//   Q_INVOKABLE void aggiornaIndicatori()      the results pane after a calculation
//   Q_INVOKABLE void ShowReport(int)           the results viewer
//   Q_INVOKABLE void Aggiorna()                the indicator tree, the certificates
// A window without the method is skipped.

#include <QString>

#include <functional>

class ContestoApplicazione;
class Progetto;
class QWidget;

struct AmbientePagina {
    ContestoApplicazione& Contesto;
    Progetto& ProgettoAperto;
    QWidget* Finestra; // the main window
};

using FabbricaPagina = std::function<QWidget*(AmbientePagina& ambiente)>;

namespace mRegistroPagine {

void Registra(const QString& nomeForm, FabbricaPagina fabbrica);
// Null when nobody registered the name.
FabbricaPagina Fabbrica(const QString& nomeForm);
void Rimuovi(const QString& nomeForm);

// Calls the method when the window has it; false otherwise.
bool Invoca(QWidget* finestra, const char* metodo);
bool Invoca(QWidget* finestra, const char* metodo, int argomento);

} // namespace mRegistroPagine
