#pragma once
// Where the windows of the other parts of the program plug into the main
// window: a factory per window name (mPagine::General, mPagine::Indicatori, ...).
// The main window makes each registered window once, when its page is first
// shown or first asked for; a name nobody registered shows a placeholder
// page, so every ribbon command has its page from the start. What a window
// does for the main window whether it was made or not (ribbon commands that
// follow the project, hooks of the project's sections) is registered apart,
// as a start step the main window runs once when it is built.
//
// What the main window asks of a hosted window, it asks through the
// PaginaOspitata calls the window implements (app/pagina_ospitata.h); a
// window that is no PaginaOspitata answers none of them. The names of the
// pages are in app/nomi_pagine.h, their places in shell/pagine.h.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ContestoApplicazione;
class PaginaOspitata;
class Progetto;
class QWidget;

struct AmbientePagina {
    ContestoApplicazione& Contesto;
    Progetto& ProgettoAperto;
    QWidget* Finestra; // the main window
    // The parent a factory builds its window under: the holder of its page
    // when the workspace hosts it, else the main window. Built where it stays,
    // a page takes the style sheet once; moved there, its whole tree would be
    // styled again.
    QWidget* Genitore;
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
// The names with a factory or a start step, in no given order.
QStringList Nomi();
// Takes back the factory, the start step and the set of the name.
void Rimuovi(const QString& nomeForm);

// The window's calls for the main window; for a null window or one that
// implements none, calls that do nothing.
PaginaOspitata& Ospitata(QWidget* finestra);

} // namespace mRegistroPagine
