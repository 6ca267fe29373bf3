#pragma once
// The pages of the program, each declared once: its name (the hosted window's
// objectName), its places in the workspace with their captions, the ribbon
// commands that bring it forward, its help page and whether it is told of the
// season filter. The command map, the workspace build, the season filter and
// the removal of the registered pages read this table; the factories of the
// pages (shell/ui/pagine_programma.cpp) are keyed by the same names.
//
// Adding a page: a name in app/nomi_pagine.h, a descriptor in pagine.cpp, a factory in
// shell/ui/pagine_programma.cpp and the page itself.

#include "app/nomi_pagine.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace mPagine {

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
    // Made before a calculation, if not made yet: the page wraps its
    // section's Applica, the check F9 runs, only once it exists.
    bool primaDelCalcolo = false;
};

// Every page, in the order they are declared.
const std::vector<DescrittorePagina>& Pagine();
// Null for a name nobody declared.
const DescrittorePagina* Pagina(const QString& nome);
// The pages made before a calculation, in the order they are declared.
QStringList PagineDelCalcolo();

} // namespace mPagine
