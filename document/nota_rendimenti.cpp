#include "document/nota_rendimenti.h"

#include "app/numeri.h"

#include <QStringList>

namespace mNotaRendimenti {

namespace {

XmlNode Figlio(const XmlNode& n, const char* tag)
{
    return n ? n.GetChildWithTag(QString::fromLatin1(tag)) : XmlNode();
}

} // namespace

bool PerditeAcsRecuperate(const XmlNode& radice)
{
    const XmlNode utile = Figlio(radice, "Energia_Termica_Utile_Effettiva");
    for (XmlNode z = utile ? utile.FirstChild() : XmlNode(); z; z = z.NextSibling()) {
        const XmlNode serie = Figlio(Figlio(z, "Riscaldamento"), "Qwlrh");
        for (int i = 0; serie && i < serie.NumAttributes(); ++i)
            if (mGlobalFunctions::LeggiNumero(serie.GetAttributeValue(i)) > 0.0)
                return true;
    }
    return false;
}

QString NotaRendimentoStagionale(const XmlNode& radice)
{
    const XmlNode risc = Figlio(Figlio(Figlio(radice, "EP"), "Edificio"), "Riscaldamento");
    const double etagms = mGlobalFunctions::LeggiNumero(risc ? risc.GetChildContent(QStringLiteral("Etagms")) : QString());
    if (!(etagms > 1.0))
        return QString();
    // Why it is above: the heat the hot water's losses give back, a heat
    // pump's electricity counting less than the heat it delivers, or both.
    QStringList cause;
    if (PerditeAcsRecuperate(radice))
        cause << QStringLiteral("il calore chiesto al generatore è ridotto dalle perdite dell'acqua calda sanitaria "
                                "recuperate per il riscaldamento");
    const XmlNode metodo = Figlio(Figlio(Figlio(radice, "Gruppo_Termico"), "Riscaldamento"), "Metodo_calcolo_perdite");
    if (cause.isEmpty() || (metodo && metodo.GetChildContent(QStringLiteral("Codice")).trimmed() == u"4"))
        cause << QStringLiteral("l'energia primaria è minore del fabbisogno di energia utile (pompa di calore o fonti "
                                "rinnovabili)");
    const QString causa = cause.join(QStringLiteral(" e "));
    return QStringLiteral("Nota: il rendimento globale medio stagionale supera il 100 % perché %1; è il rapporto fra il "
                          "fabbisogno di energia utile e l'energia primaria per il riscaldamento, non il rendimento di un "
                          "generatore.")
        .arg(causa);
}

} // namespace mNotaRendimenti
