#pragma once
// Fixed option lists of the general and climatic data pages, and the month names that
// label every monthly series.
// Each list is built once, on first use, and never changes. Pages fill their combos in
// list order; the project file stores a choice as Codice = index + 1 (0 for none) and
// Descrizione = the entry's text, so order and texts (odd spellings and double blanks
// included) are part of the file format: never "correct" them.

#include <QStringList>
#include <QStringView>

#include <span>

namespace ModuloA {

// General and climatic data pages (CaricaListeGenerali)
const QStringList& ListaZoneGeografiche();
const QStringList& NomiMesiBrevi();
const QStringList& ListaTipiEdificio();
const QStringList& ListaAmbitiIntervento();
const QStringList& ListaMetodiCalcolo();
const QStringList& ListaOriginiSuperficieDisperdente();
const QStringList& ListaOriginiSuperficieUtile();
const QStringList& ListaOriginiDato();
const QStringList& ListaOriginiConduttivitaTerreno();
const QStringList& ListaCategorieTerreno();
const QStringList& ListaOriginiGradiGiorno();

// Entries of ListaAmbitiIntervento read "code|text": the page shows the text and the project
// stores the code (1 to 7, then 10), which is not index + 1.
struct VoceAmbitoIntervento
{
    int Codice;
    QStringView Testo;
};
std::span<const VoceAmbitoIntervento> TabellaAmbitiIntervento();

} // namespace ModuloA
