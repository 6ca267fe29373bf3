#include "components/elenco_strutture.h"

#include <QSet>

namespace {
const QString TagStruttura = QStringLiteral("Struttura");
const QString Id = QStringLiteral("id");
} // namespace

QStringList mElencoStrutture::Codici(const XmlNode& documento)
{
    QStringList c;
    const XmlNode radice = documento.GetRoot();
    for (int i = 0; i < radice.GetNumChildren(); ++i)
        if (radice.GetChild(i).TagEquals(TagStruttura))
            c.append(radice.GetChild(i).GetAttrValue(Id));
    return c;
}

XmlNode mElencoStrutture::Trova(const XmlNode& documento, const QString& codice)
{
    const XmlNode radice = documento.GetRoot();
    for (int i = 0; i < radice.GetNumChildren(); ++i) {
        const XmlNode s = radice.GetChild(i);
        if (s.TagEquals(TagStruttura) && s.GetAttrValue(Id) == codice)
            return s;
    }
    return {};
}

QString mElencoStrutture::CodiceDuplicato(const XmlNode& documento, bool progetto)
{
    const QString prefisso = progetto ? QStringLiteral("===(") : QStringLiteral("---(");
    QSet<int> presi;
    QSet<QString> codici;
    for (const QString& c : Codici(documento)) {
        codici.insert(c);
        if (!c.startsWith(prefisso, Qt::CaseInsensitive))
            continue;
        const int chiusa = c.indexOf(QLatin1Char(')'), prefisso.size());
        bool ok = false;
        const int n = c.mid(prefisso.size(), chiusa < 0 ? -1 : chiusa - prefisso.size()).toInt(&ok);
        if (ok)
            presi.insert(n);
    }
    for (int n = 1; n <= 9999; ++n) {
        if (presi.contains(n))
            continue;
        const QString codice = prefisso + QStringLiteral("%1").arg(n, n <= 999 ? 3 : 4, 10, QLatin1Char('0')) + QLatin1Char(')');
        if (!codici.contains(codice))
            return codice;
    }
    return {};
}

XmlNode mElencoStrutture::DuplicaComponente(const XmlNode& documento, const QString& codice, bool progetto,
                                            QString* nuovoCodice)
{
    const XmlNode sorgente = Trova(documento, codice);
    const QString nuovo = CodiceDuplicato(documento, progetto);
    if (!sorgente || nuovo.isEmpty())
        return {};
    XmlNode copia = sorgente.Clone();
    copia.UpdateAttribute(Id, nuovo);
    const XmlNode radice = documento.GetRoot();
    radice.AddChildTree(copia);
    if (nuovoCodice)
        *nuovoCodice = nuovo;
    return radice.LastChild();
}

bool mElencoStrutture::SpostaComponente(const XmlNode& documento, const QString& codice, bool su)
{
    const XmlNode s = Trova(documento, codice);
    if (!s)
        return false;
    XmlNode vicino = su ? s.PreviousSibling() : s.NextSibling();
    while (vicino && !vicino.TagEquals(TagStruttura))
        vicino = su ? vicino.PreviousSibling() : vicino.NextSibling();
    if (!vicino)
        return false;
    return s.SwapNode(vicino);
}

bool mElencoStrutture::EliminaComponente(const XmlNode& documento, const QString& codice)
{
    const XmlNode s = Trova(documento, codice);
    if (!s)
        return false;
    s.RemoveFromTree();
    return true;
}

void mElencoStrutture::AzzeraDocumento(const XmlNode& documento, bool progetto)
{
    const XmlNode radice = documento.GetRoot();
    radice.RemoveAllChildren();
    radice.RemoveAllAttributes();
    radice.SetTag(QStringLiteral("Strutture"));
    if (!progetto)
        radice.NewChild(QStringLiteral("Versione"), QStringLiteral("1.00"));
}
