#pragma once
// Qt texts as readable text in the messages of failed expectations, in place
// of GoogleTest's byte dumps. Every test program's every file gets it first
// (`-include`, brx_test_printer() in cmake/BrxOptions.cmake), so that all the
// files of a program print a text the same way. Characters a reader cannot
// tell apart on screen are written as escapes: a locale's non-breaking space
// (U+00A0, U+202F) against a plain one, a control character, a zero-width one.
// A list or set printed whole, longer ones one item a line, so that a failed
// comparison of two long lists shows the items that differ (GoogleTest cuts a
// container after 32 items, and compares line by line the values it prints).

#include <QByteArray>
#include <QChar>
#include <QLatin1StringView>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <cstdio>
#include <iterator>
#include <ostream>
#include <set>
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
template <typename Elenco>
void ScriviElenco(const Elenco& elenco, std::ostream* os)
{
    const std::ptrdiff_t n = std::distance(std::begin(elenco), std::end(elenco));
    if (n <= kElementiInLinea) {
        *os << '{';
        bool primo = true;
        for (const auto& e : elenco) {
            *os << (primo ? " " : ", ") << ::testing::PrintToString(e);
            primo = false;
        }
        *os << (n > 0 ? " }" : "}");
        return;
    }
    *os << n << " elementi {";
    for (const auto& e : elenco)
        *os << "\\n" << ::testing::PrintToString(e);
    *os << "\\n}";
}

} // namespace stampa_testi

template <typename T>
void PrintTo(const QList<T>& elenco, std::ostream* os)
{
    stampa_testi::ScriviElenco(elenco, os);
}

template <typename T>
void PrintTo(const QSet<T>& elenco, std::ostream* os)
{
    stampa_testi::ScriviElenco(elenco, os);
}

template <typename T, typename A>
void PrintTo(const std::vector<T, A>& elenco, std::ostream* os)
{
    stampa_testi::ScriviElenco(elenco, os);
}

template <typename T, typename C, typename A>
void PrintTo(const std::set<T, C, A>& elenco, std::ostream* os)
{
    stampa_testi::ScriviElenco(elenco, os);
}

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
