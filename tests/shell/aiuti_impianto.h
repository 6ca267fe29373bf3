#pragma once
// The rest of a plant for a project that has only heating with its storage:
// a generator dedicated to domestic hot water, the DHW storage, the primary
// circuit and the solar thermal plant with its storage, taken from the full
// plant of the document tests. Every plant page then shows boxes to type into.

#include "xml/xml_node.h"

#include <gtest/gtest.h>

#include <QString>

namespace shell_test {

inline QString ImpiantoCompleto()
{
    return QStringLiteral(BRX_TEST_FIXTURES "/../../document/fixtures/impianto/impianto_completo.xml");
}

// The project at `percorso` given the rest of the plant, saved again.
inline void AggiungiImpiantoCompleto(const QString& percorso)
{
    const XmlNode progetto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(progetto.LoadXmlFile(percorso));
    const XmlNode impianto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(impianto.LoadXmlFile(ImpiantoCompleto()));
    // The section of `padre` named `tag` replaced by the full plant's.
    const auto sostituisci = [](const XmlNode& padre, const XmlNode& da, const QString& tag) {
        const XmlNode nuovo = da.GetChildWithTag(tag);
        ASSERT_TRUE(nuovo) << tag.toStdString();
        padre.RemoveChild(tag);
        padre.AddChildTree(nuovo.Clone());
    };
    // The heating generator stays; the DHW one is dedicated.
    const XmlNode generatore = progetto.GetChildWithTag(QStringLiteral("Generatore"));
    ASSERT_TRUE(generatore);
    generatore.UpdateChildContent(QStringLiteral("Combinato"), QStringLiteral("False"));
    generatore.UpdateChildContent(QStringLiteral("Generatore_Dedicato_Acs"), QStringLiteral("True"));
    sostituisci(generatore, impianto.GetChildWithTag(QStringLiteral("Generatore")),
                QStringLiteral("Acqua_Calda_Sanitaria"));
    const XmlNode acs = progetto.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria"));
    ASSERT_TRUE(acs);
    for (const char* tag : {"Accumulo", "Circuito_Primario"})
        sostituisci(acs, impianto.GetChildWithTag(QStringLiteral("Acqua_Calda_Sanitaria")), QString::fromLatin1(tag));
    sostituisci(progetto, impianto, QStringLiteral("Solare_Termico"));
    ASSERT_TRUE(progetto.SaveXml(percorso));
}

} // namespace shell_test
