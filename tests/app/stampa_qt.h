#pragma once
// Readable Qt texts in the messages of failed expectations.
#include <QString>
#include <QStringView>

#include <ostream>

static inline void PrintTo(const QString& testo, std::ostream* os)
{
    *os << '"' << testo.toStdString() << '"';
}

static inline void PrintTo(QStringView testo, std::ostream* os)
{
    *os << '"' << testo.toString().toStdString() << '"';
}
