#include "components/physics/archivi_materiali.h"

namespace mAllineamentoStrutture {

XmlNode CercaMateriale(const QString& codice, const ArchiviMateriali& archivi)
{
    // A "*" in a code is a character, not a pattern: the search's wildcard
    // must not make one code match another.
    const bool jolly = codice.contains(u'*');
    for (const XmlNode& archivio : {archivi.Materiali, archivi.MaterialiUtente}) {
        if (archivio.isNull())
            continue;
        if (!jolly) {
            const XmlNode m = archivio.SearchForAttribute(XmlNode(), QStringLiteral("Materiali"),
                                                          QStringLiteral("id"), codice);
            if (!m.isNull())
                return m;
            continue;
        }
        XmlNode m;
        while (!(m = archivio.SearchForAttribute(m, QStringLiteral("Materiali"), QStringLiteral("id"),
                                                 codice))
                    .isNull()) {
            if (m.GetAttrValue(QStringLiteral("id")) == codice)
                return m;
        }
    }
    return {};
}

bool CercaMateriale(XmlNode& materiale, const QString& codice, const ArchiviMateriali& archivi)
{
    materiale = CercaMateriale(codice, archivi);
    return !materiale.isNull();
}

} // namespace mAllineamentoStrutture
