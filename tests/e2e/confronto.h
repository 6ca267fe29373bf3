#pragma once
// The figures of a calculated project that the acceptance run compares.

#include "xml/xml_node.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace e2e {

struct Risultati
{
    QMap<QString, QString> Htradj;  // zone id -> the monthly values, as written
    QMap<QString, QString> Qnd;     // zone id -> the monthly values, as written
    QString EP;
};

// The first descendant with that tag (depth first), none when there is none.
inline XmlNode Cerca(const XmlNode& nodo, const QString& tag)
{
    for (XmlNode f = nodo.FirstChild(); !f.isNull(); f = f.NextSibling()) {
        if (f.TagEquals(tag))
            return f;
        const XmlNode n = Cerca(f, tag);
        if (!n.isNull())
            return n;
    }
    return {};
}

inline QString Testo(const XmlNode& nodo)
{
    return nodo.isNull() ? QString() : nodo.GetXml();
}

inline void RaccogliZone(const XmlNode& nodo, Risultati& r)
{
    for (XmlNode f = nodo.FirstChild(); !f.isNull(); f = f.NextSibling()) {
        const XmlNode risc = f.GetChildWithTag(QStringLiteral("Riscaldamento"));
        if (f.TagEquals(QStringLiteral("Zona")) && !risc.isNull() && !risc.GetChildWithTag(QStringLiteral("Htradj")).isNull()) {
            const QString id = f.GetAttrValue(QStringLiteral("id"));
            r.Htradj[id] = Testo(risc.GetChildWithTag(QStringLiteral("Htradj")));
            r.Qnd[id] = Testo(risc.GetChildWithTag(QStringLiteral("Qnd")));
        } else {
            RaccogliZone(f, r);
        }
    }
}

inline Risultati LeggiRisultati(const XmlNode& documento)
{
    Risultati r;
    RaccogliZone(documento, r);
    r.EP = Testo(documento.GetChildWithTag(QStringLiteral("EP")));
    if (r.EP.isEmpty())
        r.EP = Testo(Cerca(documento, QStringLiteral("EP")));
    return r;
}

} // namespace e2e
