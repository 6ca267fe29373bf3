#pragma once
// Qt texts as readable text in the messages of failed expectations, in place
// of GoogleTest's byte dumps. Every test program's every file gets it first
// (`-include`, brx_test_printer() in cmake/BrxOptions.cmake), so that all the
// files of a program print a text the same way. Characters a reader cannot
// tell apart on screen are written as escapes: a locale's non-breaking space
// (U+00A0, U+202F) against a plain one, a control character, a zero-width one.
// A list, set or map printed whole, longer ones one item a line, so that a
// failed comparison of two long lists shows the items that differ (GoogleTest
// cuts a container after 32 items, and compares line by line the values it
// prints); the items of a set or map kept in hash order are printed sorted, so
// that one item more is one line more and not a new order of them all. The
// standard containers are printed so whatever their items (a vector of
// numbers finds no printer of ours by its type's namespace): through
// GoogleTest's printer of the type, which it picks before any PrintTo.

#include <QByteArray>
#include <QChar>
#include <QLatin1StringView>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdio>
#include <deque>
#include <iterator>
#include <list>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace stampa_testi {

inline bool Invisibile(char32_t c)
{
    if (c == U' ')
        return false;
    // Controls, and the object replacement that stands for a picture.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFC)
        return true;
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
    case QChar::Other_Surrogate:
        return true;
    default:
        return false;
    }
}

inline void Scrivi(QStringView testo, std::ostream* os)
{
    *os << '"';
    for (const char32_t c : testo.toUcs4()) {
        char escape[16] = {};
        if (c == U'"' || c == U'\\') {
            *os << '\\' << static_cast<char>(c);
        } else if (c == U'\n') {
            *os << "\\n";
        } else if (c == U'\t') {
            *os << "\\t";
        } else if (c == U'\r') {
            *os << "\\r";
        } else if (Invisibile(c)) {
            std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(c));
            *os << escape;
        } else {
            *os << QString::fromUcs4(&c, 1).toStdString();
        }
    }
    *os << '"';
}

// Up to this many items a list prints on one line, as GoogleTest prints it.
inline constexpr std::ptrdiff_t kElementiInLinea = 32;

// A longer one prints its count, then each item after an escaped line break:
// GoogleTest splits the two values of a failed comparison there and shows
// the lines that differ, with their place.
inline void ScriviVoci(const std::vector<std::string>& voci, std::ostream* os)
{
    const auto n = static_cast<std::ptrdiff_t>(voci.size());
    if (n <= kElementiInLinea) {
        *os << '{';
        bool primo = true;
        for (const std::string& v : voci) {
            *os << (primo ? " " : ", ") << v;
            primo = false;
        }
        *os << (n > 0 ? " }" : "}");
        return;
    }
    *os << n << " elementi {";
    for (const std::string& v : voci)
        *os << "\\n" << v;
    *os << "\\n}";
}

template <typename T>
concept Ordinabile = requires(const T& a, const T& b) {
    { a < b } -> std::convertible_to<bool>;
};

// The items in the container's order, or sorted (a set in hash order).
template <typename Elenco>
void ScriviElenco(const Elenco& elenco, std::ostream* os, bool ordina = false)
{
    using Voce = std::remove_cvref_t<decltype(*std::begin(elenco))>;
    std::vector<const Voce*> voci;
    for (const auto& e : elenco)
        voci.push_back(&e);
    if constexpr (Ordinabile<Voce>) {
        if (ordina)
            std::stable_sort(voci.begin(), voci.end(), [](const Voce* a, const Voce* b) { return *a < *b; });
    }
    std::vector<std::string> testi;
    for (const Voce* v : voci)
        testi.push_back(::testing::PrintToString(*v));
    ScriviVoci(testi, os);
}

// Each entry "key: value", in key order (a map in hash order sorted).
template <typename Chiave, typename Valore, typename Coppie>
void ScriviMappa(const Coppie& coppie, std::ostream* os)
{
    std::vector<std::pair<const Chiave*, const Valore*>> voci;
    for (const auto& [k, v] : coppie)
        voci.emplace_back(&k, &v);
    if constexpr (Ordinabile<Chiave>)
        std::stable_sort(voci.begin(), voci.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
    std::vector<std::string> testi;
    for (const auto& [k, v] : voci)
        testi.push_back(::testing::PrintToString(*k) + ": " + ::testing::PrintToString(*v));
    ScriviVoci(testi, os);
}

// What GoogleTest's printer of a standard container calls.
template <typename Contenitore, bool Ordina = false>
struct StampaElenco {
    static void Print(const Contenitore& elenco, std::ostream* os) { ScriviElenco(elenco, os, Ordina); }
};
template <typename Contenitore>
struct StampaMappa {
    static void Print(const Contenitore& mappa, std::ostream* os)
    {
        ScriviMappa<typename Contenitore::key_type, typename Contenitore::mapped_type>(mappa, os);
    }
};

} // namespace stampa_testi

template <typename T>
void PrintTo(const QList<T>& elenco, std::ostream* os)
{
    stampa_testi::ScriviElenco(elenco, os);
}

template <typename T>
void PrintTo(const QSet<T>& elenco, std::ostream* os)
{
    stampa_testi::ScriviElenco(elenco, os, true);
}

template <typename K, typename V>
void PrintTo(const QMap<K, V>& mappa, std::ostream* os)
{
    stampa_testi::ScriviMappa<K, V>(mappa.asKeyValueRange(), os);
}

template <typename K, typename V>
void PrintTo(const QHash<K, V>& mappa, std::ostream* os)
{
    stampa_testi::ScriviMappa<K, V>(mappa.asKeyValueRange(), os);
}

namespace testing::internal {

template <typename T, typename A>
class UniversalPrinter<std::vector<T, A>> : public stampa_testi::StampaElenco<std::vector<T, A>> {};
template <typename T, std::size_t N>
class UniversalPrinter<std::array<T, N>> : public stampa_testi::StampaElenco<std::array<T, N>> {};
template <typename T, typename A>
class UniversalPrinter<std::deque<T, A>> : public stampa_testi::StampaElenco<std::deque<T, A>> {};
template <typename T, typename A>
class UniversalPrinter<std::list<T, A>> : public stampa_testi::StampaElenco<std::list<T, A>> {};
template <typename T, typename C, typename A>
class UniversalPrinter<std::set<T, C, A>> : public stampa_testi::StampaElenco<std::set<T, C, A>> {};
template <typename T, typename C, typename A>
class UniversalPrinter<std::multiset<T, C, A>> : public stampa_testi::StampaElenco<std::multiset<T, C, A>> {};
template <typename T, typename H, typename E, typename A>
class UniversalPrinter<std::unordered_set<T, H, E, A>>
    : public stampa_testi::StampaElenco<std::unordered_set<T, H, E, A>, true> {};
template <typename K, typename V, typename C, typename A>
class UniversalPrinter<std::map<K, V, C, A>> : public stampa_testi::StampaMappa<std::map<K, V, C, A>> {};
template <typename K, typename V, typename H, typename E, typename A>
class UniversalPrinter<std::unordered_map<K, V, H, E, A>>
    : public stampa_testi::StampaMappa<std::unordered_map<K, V, H, E, A>> {};

} // namespace testing::internal

inline void PrintTo(const QString& testo, std::ostream* os)
{
    stampa_testi::Scrivi(testo, os);
}

inline void PrintTo(QStringView testo, std::ostream* os)
{
    stampa_testi::Scrivi(testo, os);
}

inline void PrintTo(QLatin1StringView testo, std::ostream* os)
{
    stampa_testi::Scrivi(QString(testo), os);
}

inline void PrintTo(QChar c, std::ostream* os)
{
    stampa_testi::Scrivi(QStringView(&c, 1), os);
}

// Bytes read as UTF-8 (the files and the texts the tests compare are), with
// the length, since a byte that is no UTF-8 shows as U+FFFD; a whole file
// is cut after its first few thousand bytes.
inline void PrintTo(const QByteArray& byte, std::ostream* os)
{
    constexpr qsizetype kMassimo = 4000;
    stampa_testi::Scrivi(QString::fromUtf8(byte.left(kMassimo)), os);
    if (byte.size() > kMassimo)
        *os << "...";
    *os << " (" << byte.size() << " byte)";
}
