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

// The input of a saved project flattened to "path = text" lines: every
// element and attribute of the input sections, each element named by its tag,
// its id and its position among the brothers of the same tag.
inline void Appiattisci(const XmlNode& nodo, const QString& percorso, QMap<QString, QString>& righe)
{
    QMap<QString, int> contatori;
    for (XmlNode f = nodo.FirstChild(); !f.isNull(); f = f.NextSibling()) {
        const QString tag = f.GetTag();
        if (tag.isEmpty())
            continue;
        const int n = ++contatori[tag];
        QString nome = percorso + u'/' + tag;
        const QString id = f.GetAttrValue(QStringLiteral("id"));
        nome += id.isEmpty() ? QStringLiteral("[%1]").arg(n) : QStringLiteral("[@id=%1]").arg(id);
        bool foglia = true;
        for (XmlNode g = f.FirstChild(); !g.isNull() && foglia; g = g.NextSibling())
            foglia = g.GetTag().isEmpty();
        if (foglia)
            righe[nome] = f.GetContent();
        for (int a = 0; a < f.NumAttributes(); ++a)
            righe[nome + QStringLiteral("/@") + f.GetAttributeName(a)] = f.GetAttributeValue(a);
        Appiattisci(f, nome, righe);
    }
}

// The sections the user enters (results, certificates and prints left out).
inline QMap<QString, QString> Ingressi(const QString& file)
{
    QMap<QString, QString> righe;
    const XmlNode doc = XmlNode::NuovoDocumento();
    if (!doc.LoadXmlFile(file))
        return righe;
    static const QStringList esclusi = {QStringLiteral("Output_11300"), QStringLiteral("Attestati"),
                                        QStringLiteral("Relazione_L10"), QStringLiteral("Stampe_Personalizzate")};
    for (XmlNode s = doc.FirstChild(); !s.isNull(); s = s.NextSibling()) {
        if (s.GetTag().isEmpty() || esclusi.contains(s.GetTag()))
            continue;
        QMap<QString, QString> sezione;
        Appiattisci(s, QStringLiteral("/") + s.GetTag(), sezione);
        righe.insert(sezione);
    }
    return righe;
}

// Each path whose text differs, or that only one of the two has.
inline QStringList Differenze(const QMap<QString, QString>& a, const QMap<QString, QString>& b)
{
    QStringList d;
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (!b.contains(it.key()))
            d << QStringLiteral("%1: solo nell'inserito (%2)").arg(it.key(), it.value());
        else if (b.value(it.key()) != it.value())
            d << QStringLiteral("%1: inserito \"%2\", a mano \"%3\"").arg(it.key(), it.value(), b.value(it.key()));
    }
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key()))
            d << QStringLiteral("%1: solo nel progetto a mano (%2)").arg(it.key(), it.value());
    return d;
}

} // namespace e2e
