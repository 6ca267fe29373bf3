#pragma once
// Where the windows of the other parts of the program plug into the main
// window: a factory per window name ("frmGeneral", "frmIndicatori", ...).
// The main window makes each registered window once, when its page is first
// shown or first asked for; a name nobody registered shows a placeholder
// page, so every ribbon command has its page from the start. What a window
// does for the main window whether it was made or not (ribbon commands that
// follow the project, hooks of the project's sections) is registered apart,
// as a start step the main window runs once when it is built.
//
// What the main window asks of a hosted window, it asks by name through
// Qt's meta-object system, so the window needs no header of the shell:
//   Q_INVOKABLE void Action(int)               season filter of the element pages
//   Q_INVOKABLE void aggiornaIndicatori()      the results pane after a calculation
//   Q_INVOKABLE void ShowReport(int)           the results viewer
//   Q_INVOKABLE void Aggiorna()                the indicator tree, the certificates
// A window without the method is skipped.

#include <QList>
#include <QString>
#include <QStringList>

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
using AvvioPagina = std::function<void(AmbientePagina& ambiente)>;
// Shows the project's state as it stands in a window made after the project
// was opened or reset (a window made at start is shown it by the reset).
using MostraStatoPagina = std::function<void(QWidget* finestra, AmbientePagina& ambiente)>;

namespace mRegistroPagine {

void Registra(const QString& nomeForm, FabbricaPagina fabbrica, MostraStatoPagina mostra = {});
// Null when nobody registered the name.
FabbricaPagina Fabbrica(const QString& nomeForm);
MostraStatoPagina MostraStato(const QString& nomeForm);
// The start step of a window's name, run by the main window once, before any
// window is made.
void RegistraAvvio(const QString& nomeForm, AvvioPagina avvio);
QList<AvvioPagina> Avvii();
// Windows that talk to each other: asking for one makes them all, in this order.
void RegistraInsieme(const QStringList& nomiForm);
// The windows made with that one (itself included), in order; itself alone
// when it belongs to no set.
QStringList Insieme(const QString& nomeForm);
// Takes back the factory, the start step and the set of the name.
void Rimuovi(const QString& nomeForm);

// Calls the method when the window has it; false otherwise.
bool Invoca(QWidget* finestra, const char* metodo);
bool Invoca(QWidget* finestra, const char* metodo, int argomento);

} // namespace mRegistroPagine
