#pragma once
// The links inside a CENED+ document: every element names an entry of its
// own zone's catalogue, every surrounding zone it names exists, and every
// numbered list counts 1, 2, 3 ... without gaps. Gives the faults found, empty
// when the document holds together.

#include "xml/percorsi_xml.h"
#include "xml/xml_node.h"

#include <QSet>
#include <QStringList>

namespace converter_test {

// The numbers of a list's children, checked to be 1..n in order.
inline void NumeriDensi(const XmlNode& lista, const QString& dove, QStringList& errori)
{
    int atteso = 0;
    for (XmlNode c = lista.FirstChild(); c; c = c.NextSibling()) {
        ++atteso;
        const QString numero = c.GetChildContent(QStringLiteral("numero"));
        if (numero != QString::number(atteso))
            errori << QStringLiteral("%1: %2 numero '%3', atteso %4").arg(dove, c.GetTag(), numero).arg(atteso);
    }
}

inline QStringList IntegritaCened(const XmlNode& dati)
{
    QStringList errori;
    const XmlNode circostanti = dati.GetChildWithTag(QStringLiteral("zone_ambiente_circostante"));
    NumeriDensi(circostanti, QStringLiteral("zone_ambiente_circostante"), errori);
    const int numCircostanti = circostanti.GetNumChildren();
    QSet<QString> circostantiUsate;

    for (XmlNode z = dati.SearchForTag(XmlNode(), QStringLiteral("dati_zona_termica")); z;
         z = dati.SearchForTag(z, QStringLiteral("dati_zona_termica"))) {
        const QString zona = z.GetChildContent(QStringLiteral("zona_termica"));
        const XmlNode energia = z.GetChildWithTag(QStringLiteral("energia_netta"));
        const XmlNode pareti = energia.GetChildWithTag(QStringLiteral("pareti"));
        const XmlNode elementi = energia.GetChildWithTag(QStringLiteral("elementi"));
        NumeriDensi(pareti, zona + QStringLiteral("/pareti"), errori);
        NumeriDensi(elementi, zona + QStringLiteral("/elementi"), errori);
        const int numPareti = pareti.GetNumChildren();
        for (XmlNode p = pareti.FirstChild(); p; p = p.NextSibling()) {
            const QString codice = mCalcolo::LeggiContenuto(p, QStringLiteral("strutture"),
                                                            QStringLiteral("struttura_da_scheda_tecnica"),
                                                            QStringLiteral("codice"));
            if (codice != QStringLiteral("SST") + p.GetChildContent(QStringLiteral("numero")))
                errori << zona + QStringLiteral(": codice ") + codice;
        }
        for (XmlNode e = elementi.FirstChild(); e; e = e.NextSibling()) {
            const QString numero = e.GetChildContent(QStringLiteral("numero"));
            for (const char* tag : {"parete", "parete_int", "parete_ext"}) {
                const XmlNode p = e.GetChildWithTag(QString::fromLatin1(tag));
                if (!p)
                    continue;
                const int n = p.GetContent().toInt();
                if (n < 1 || n > numPareti || p.GetContent() != QString::number(n))
                    errori << QStringLiteral("%1: elemento %2 %3 '%4' fuori dal catalogo")
                                  .arg(zona, numero, QString::fromLatin1(tag), p.GetContent());
            }
            // Windows face outside; opaque elements name "AE" or a surrounding zone.
            if (!e.TagEquals(QStringLiteral("elemento_opaco")))
                continue;
            const QString ambiente = e.GetChildContent(QStringLiteral("ambiente_circostante"));
            if (ambiente != e.GetChildContent(QStringLiteral("zona_ambiente_circostante")))
                errori << zona + QStringLiteral(": elemento ") + numero + QStringLiteral(" ambienti diversi");
            if (ambiente == u"AE")
                continue;
            const int k = ambiente.toInt();
            if (k < 1 || k > numCircostanti)
                errori << zona + QStringLiteral(": elemento ") + numero + QStringLiteral(" ambiente ") + ambiente;
            if (circostantiUsate.contains(ambiente))
                errori << QStringLiteral("zona_ambiente_circostante %1 usata due volte").arg(ambiente);
            circostantiUsate.insert(ambiente);
        }
    }
    if (circostantiUsate.size() != numCircostanti)
        errori << QStringLiteral("zone_ambiente_circostante senza elemento");
    return errori;
}

} // namespace converter_test
