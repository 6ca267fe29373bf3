#pragma once
// List operations shared by the page states that hold an element list.
// Every list is a 0-based vector that never becomes empty: when nothing is
// left it holds one blank record.

#include <QString>

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <utility>
#include <vector>

namespace ElencoElementi {

// Elements one list of a project may hold: the pages refuse one more, the
// reader of a file leaves out (and tells) those beyond it. Chosen from what a
// zone with such a list costs (bench/elenchi, one core): at 5000 opaque
// elements the file is 13 MB, saving takes about 0.5 s, opening 0.35 s, the
// rebuild before a calculation 0.2 s, the memory peak 95 MB; at 10000 saving
// passes 1 s and the page's grid takes seconds to fill.
inline constexpr int MassimoElementi = 5000;

// True when the key text, trimmed, is empty.
inline bool TestoVuoto(const QString& testo) { return testo.trimmed().isEmpty(); }

// The record types of the lists that count an element for the heating or
// the cooling season, or both.
template <typename T>
concept ConStagioni = std::same_as<decltype(T::Riscaldamento), bool>
                      && std::same_as<decltype(T::Raffrescamento), bool>;

// True when `resto` (a record whose key is blank, or cleared) holds the
// page's blank values (`azzera`) or the all-zero values a list grows by. The
// season flags are not looked at: the list sets them by itself (a tick on a
// row added and left blank, a season rule of the page), and they are no data
// of an element.
template <typename T, typename Azzera>
bool ValoriVuoti(const T& resto, Azzera azzera)
{
    T zero{};
    T vuoto{};
    azzera(vuoto);
    if constexpr (ConStagioni<T>) {
        zero.Riscaldamento = vuoto.Riscaldamento = resto.Riscaldamento;
        zero.Raffrescamento = vuoto.Raffrescamento = resto.Raffrescamento;
    }
    return resto == zero || resto == vuoto;
}

// A place holder: a record whose key (field `chiave`) is blank and that
// holds nothing else the user or a file set (ValoriVuoti). A record with data
// and no key (a file written by hand or by another tool) is an element like
// any other: the page shows it, a save keeps it, and the calculation, which
// never looks at keys, counts it.
template <typename T, typename Azzera>
bool Segnaposto(const T& d, QString T::*chiave, Azzera azzera)
{
    if (!TestoVuoto(d.*chiave))
        return false;
    T resto = d;
    (resto.*chiave).clear();
    return ValoriVuoti(resto, [&](T& v) {
        azzera(v);
        (v.*chiave).clear();
    });
}

// Makes the list one fresh record with the page's blank values.
template <typename T, typename Azzera>
void Svuota(std::vector<T>& elenco, Azzera azzera)
{
    elenco.assign(1, T{});
    azzera(elenco[0]);
}

// Appends one record with the page's blank values; returns its index.
template <typename T, typename Azzera>
int Aggiungi(std::vector<T>& elenco, Azzera azzera)
{
    elenco.emplace_back();
    azzera(elenco.back());
    return static_cast<int>(elenco.size()) - 1;
}

// Removes record r: later records move up one place. A single record stays,
// blanked. An index outside the list changes nothing.
template <typename T, typename Azzera>
void Rimuovi(std::vector<T>& elenco, int r, Azzera azzera)
{
    if (r < 0 || static_cast<std::size_t>(r) >= elenco.size())
        return;
    if (elenco.size() == 1) {
        elenco[0] = T{};
        azzera(elenco[0]);
        return;
    }
    elenco.erase(elenco.begin() + r);
}

// Exchanges two whole records; indices outside the list change nothing.
template <typename T>
void Scambia(std::vector<T>& elenco, int a, int b)
{
    const auto n = static_cast<int>(elenco.size());
    if (a < 0 || b < 0 || a >= n || b >= n || a == b)
        return;
    std::swap(elenco[static_cast<std::size_t>(a)], elenco[static_cast<std::size_t>(b)]);
}

// Appends a copy of record r (description included); returns the new index,
// -1 when r is outside the list.
template <typename T>
int Duplica(std::vector<T>& elenco, int r)
{
    if (r < 0 || static_cast<std::size_t>(r) >= elenco.size())
        return -1;
    T copia = elenco[static_cast<std::size_t>(r)];
    elenco.push_back(std::move(copia));
    return static_cast<int>(elenco.size()) - 1;
}

// Drops the blank records, keeping the order of the others; an empty result
// becomes one blank record.
template <typename T, typename Vuoto, typename Azzera>
void Compatta(std::vector<T>& elenco, Vuoto vuoto, Azzera azzera)
{
    elenco.erase(std::remove_if(elenco.begin(), elenco.end(), vuoto), elenco.end());
    if (elenco.empty())
        Svuota(elenco, azzera);
}

// Makes sure index riga exists (new records all zero), so that a store into
// a row beyond the end grows the list as the pages do. Negative rows and rows
// beyond the given bound are refused.
template <typename T>
bool AssicuraRiga(std::vector<T>& elenco, int riga, int massimo = MassimoElementi)
{
    if (riga < 0 || riga >= massimo)
        return false;
    if (static_cast<std::size_t>(riga) >= elenco.size())
        elenco.resize(static_cast<std::size_t>(riga) + 1);
    return true;
}

} // namespace ElencoElementi
