#pragma once
// Every fixed option list with its module and name (the start-up builds them all at once),
// and the one safe way to turn a stored index into its text.

#include "app/liste_generali.h"
#include "app/liste_impianti.h"
#include "app/liste_ponti_termici_impianti.h"
#include "app/liste_zona.h"

#include <QString>
#include <QStringList>

#include <span>

namespace mListe {

struct ListaFissa
{
    const char* Modulo; // namespace that holds the list
    const char* Nome;
    const QStringList& (*Lista)();
};

// All fixed lists, module by module in filling order. Names are unique across modules.
std::span<const ListaFissa> ListeFisse();

// The text of entry indice, empty for no choice (-1) or an index the list does not have, so a
// stored index from an old or damaged file never reads past the list.
QString VoceLista(const QStringList& lista, int indice);

} // namespace mListe
