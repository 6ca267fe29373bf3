#pragma once
// Qt texts as readable text in the messages of failed expectations, in place
// of GoogleTest's byte dumps. Every test program's every file gets it first
// (`-include`, brx_test_printer() in cmake/BrxOptions.cmake), so that all the
// files of a program print a text the same way. Characters a reader cannot
// tell apart on screen are written as escapes: a locale's non-breaking space
// (U+00A0, U+202F) against a plain one, a control character, a zero-width one.

#include <QByteArray>
#include <QChar>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstdio>
#include <ostream>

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

} // namespace stampa_testi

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
