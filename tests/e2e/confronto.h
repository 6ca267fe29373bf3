#pragma once
// The figures of a calculated project that the acceptance run compares.

#include "xml/xml_node.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace e2e {

struct Risultati
{
    QMap<QString, QStringList> Htradj;  // zone id -> twelve monthly values
    QMap<QString, QStringList> Qnd;     // zone id -> twelve monthly values
    QString EP;
};

} // namespace e2e
