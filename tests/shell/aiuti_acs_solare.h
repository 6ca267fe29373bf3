#pragma once
// The complete project with a generator dedicated to hot water and a solar
// plant with its storage and its circulators, taken from the fixture that
// holds every section: the file keeps the hot water generator's and the
// solar storage's pages only with them (their commands are available only
// then), so a walk of the pages takes them this way.

#include "xml/xml_node.h"

#include <QString>

#include <gtest/gtest.h>

namespace shell_test {

inline void ConGeneratoreACSESolare(const QString& percorso)
{
    const XmlNode pieno = XmlNode::NuovoDocumento();
    ASSERT_TRUE(pieno.LoadXmlFile(QStringLiteral(BRX_TEST_FIXTURES "/../../document/fixtures/progetto/pieno.xml")));
    const XmlNode progetto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(progetto.LoadXmlFile(percorso));
    for (const QString& tag : {QStringLiteral("Generatore"), QStringLiteral("Solare_Termico")}) {
        const XmlNode da = pieno.GetChildWithTag(tag);
        const XmlNode a = progetto.GetChildWithTag(tag);
        ASSERT_TRUE(da && a) << tag.toStdString();
        ASSERT_TRUE(a.LoadXml(da.GetXml()));
    }
    ASSERT_TRUE(progetto.SaveXml(percorso));
}

} // namespace shell_test
