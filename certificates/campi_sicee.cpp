#include "certificates/campi_sicee.h"

namespace mPiemonte {

QList<VoceSicee> VociSicee(const XmlNode& docCampiSicee, const QString& elenco)
{
    QList<VoceSicee> voci;
    if (!docCampiSicee)
        return voci;
    const XmlNode radice = docCampiSicee.GetRoot();
    const XmlNode lista = radice.GetChildWithTag(elenco);
    for (XmlNode v = lista.FirstChild(); v; v = v.NextSibling()) {
        bool ok = false;
        const int id = v.GetAttrValue(QStringLiteral("id")).trimmed().toInt(&ok);
        if (!ok)
            continue;
        voci.append({id, v.GetAttrValue(QStringLiteral("descr")), v.GetAttrValue(QStringLiteral("sigla")),
                     v.GetAttrValue(QStringLiteral("flg_risc"))});
    }
    return voci;
}

QList<VoceSicee> CombustibiliRiscaldamento(const XmlNode& docCampiSicee)
{
    QList<VoceSicee> voci;
    for (const VoceSicee& v : VociSicee(docCampiSicee, QStringLiteral("combustibile")))
        if (v.FlgRisc == QLatin1String("S"))
            voci.append(v);
    return voci;
}

std::optional<int> PrimaClasseEfficienza(const XmlNode& docCampiSicee)
{
    const QList<VoceSicee> classi = VociSicee(docCampiSicee, QStringLiteral("classe_efficienza"));
    if (classi.isEmpty())
        return std::nullopt;
    return classi.first().Id;
}

} // namespace mPiemonte
