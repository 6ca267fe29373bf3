#pragma once
// The figures of a calculated project that the acceptance run compares.

#include "xml/xml_node.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace e2e {

struct Risultati
{
    QMap<QString, QString> Htradj;  // zone id -> the monthly values, as written
    QMap<QString, QString> Qnd;     // zone id -> the monthly values, as written
    QString EP;                     // the whole EP block, as written
    QMap<QString, QString> Indici;  // path of each EP index -> its value as printed (two decimals)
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

// The performance indices of the EP block (EPi, EPe, EPacs, their limits...)
// as the reports print them: two decimals.
inline void RaccogliIndici(const XmlNode& nodo, const QString& percorso, QMap<QString, QString>& indici)
{
    for (XmlNode f = nodo.FirstChild(); !f.isNull(); f = f.NextSibling()) {
        const QString tag = f.GetTag();
        if (tag.isEmpty())
            continue;
        const QString nome = percorso + u'/' + tag;
        bool numero = false;
        const double v = f.GetContent().toDouble(&numero);
        if (tag.startsWith(QLatin1String("EP")) && numero)
            indici[nome] = QString::number(v, 'f', 2);
        RaccogliIndici(f, nome, indici);
    }
}

inline Risultati LeggiRisultati(const XmlNode& documento)
{
    Risultati r;
    RaccogliZone(documento, r);
    XmlNode ep = documento.GetChildWithTag(QStringLiteral("EP"));
    if (ep.isNull())
        ep = Cerca(documento, QStringLiteral("EP"));
    r.EP = Testo(ep);
    if (!ep.isNull())
        RaccogliIndici(ep, QStringLiteral("EP"), r.Indici);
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

// A text the project readers take as "nothing stated": an element missing
// from a file reads as empty, 0 or False, so either form may stand.
inline bool Vuoto(const QString& v)
{
    bool numero = false;
    const double x = v.toDouble(&numero);
    return v.isEmpty() || v == QLatin1String("False") || (numero && x == 0.0);
}

// Two texts that state the same: equal, or the same number in two forms
// ("1.200" and "1.2"; float digits past the seventh aside).
inline bool Uguali(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    bool na = false, nb = false;
    const double x = a.toDouble(&na), y = b.toDouble(&nb);
    return na && nb && std::abs(x - y) <= 1e-6 * std::max({1.0, std::abs(x), std::abs(y)});
}

// Each path whose text differs, or that only one of the two states.
inline QStringList Differenze(const QMap<QString, QString>& a, const QMap<QString, QString>& b)
{
    QStringList d;
    for (auto it = a.begin(); it != a.end(); ++it) {
        if (!b.contains(it.key())) {
            if (!Vuoto(it.value()))
                d << QStringLiteral("%1: solo nell'inserito (%2)").arg(it.key(), it.value());
        } else if (!Uguali(b.value(it.key()), it.value())) {
            d << QStringLiteral("%1: inserito \"%2\", a mano \"%3\"").arg(it.key(), it.value(), b.value(it.key()));
        }
    }
    for (auto it = b.begin(); it != b.end(); ++it)
        if (!a.contains(it.key()) && !Vuoto(it.value()))
            d << QStringLiteral("%1: solo nel progetto a mano (%2)").arg(it.key(), it.value());
    return d;
}

} // namespace e2e
