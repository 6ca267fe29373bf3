// Paths of tags through a document: TrovaNodo, SeguiPercorso, LeggiContenuto, CopiaNodo, PosizioneNodo.
#include "xml/percorsi_xml.h"

#include <gtest/gtest.h>

namespace {

using mCalcolo::CopiaNodo;
using mCalcolo::LeggiContenuto;
using mCalcolo::PosizioneNodo;
using mCalcolo::TrovaNodo;

// The returned node stands for the root element, so paths start at its children, such as "Config".
// "Accumulo" occurs twice: first deep inside Zone with 200, then directly under the root with 500.
// A search that went below the direct children would give 200, and several cases depend on that.
XmlNode Progetto()
{
    XmlNode doc = XmlNode::NuovoDocumento();
    EXPECT_TRUE(doc.LoadXml(
        "<dataroot>"
        "<Config><Version>1.35</Version><Tipo>Invernale</Tipo></Config>"
        "<Zone><Zona id=\"A\"><Acqua_Calda_Sanitaria><Accumulo><Volume>200</Volume></Accumulo>"
        "</Acqua_Calda_Sanitaria></Zona></Zone>"
        "<Accumulo><Volume>500</Volume></Accumulo>"
        "<a><b><c><d><e>cinque</e></d></c></b></a>"
        "</dataroot>"));
    return doc;
}

TEST(LeggiContenuto, FollowsThePathOfDirectChildren)
{
    const XmlNode doc = Progetto();
    // An omitted tag, as opposed to an empty one: the path ends at the first of these and the tags
    // after it are not looked at.
    const std::optional<QString> no;
    struct Caso
    {
        const char* descrizione;
        QString atteso;
        QString ottenuto;
    };
    // Absence never raises an error: a missing step, a tag in other case, a null node or a step
    // below a leaf each give an empty text, so callers cannot tell a missing element from an empty
    // one.
    const Caso casi[] = {
        {"Config/Version", "1.35", LeggiContenuto(doc, "Config", "Version")},
        {"ultimo tag assente", "", LeggiContenuto(doc, "Config", "Versione")},
        {"primo tag assente", "", LeggiContenuto(doc, "Configurazione", "Version")},
        {"un tag = GetChildContent", doc.GetChildContent("Config"), LeggiContenuto(doc, "Config")},
        {"cinque livelli", "cinque", LeggiContenuto(doc.GetChildWithTag("a"), "b", "c", "d", "e")},
        {"maiuscole diverse", "", LeggiContenuto(doc, "config", "version")},
        {"nessun tag", "", LeggiContenuto(doc)},
        {"percorso finisce al primo omesso", "1.35", LeggiContenuto(doc, "Config", "Version", no, "x", "y")},
        {"omesso in testa", "", LeggiContenuto(doc, no, "Config", "Version")},
        {"mai piu in profondita", "500", LeggiContenuto(doc, "Accumulo", "Volume")},
        {"nodo none", "", LeggiContenuto(XmlNode(), "Config", "Version")},
        {"passo su foglia", "", LeggiContenuto(doc, "Config", "Version", "Sotto")},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(c.ottenuto, c.atteso) << c.descrizione;
}

TEST(TrovaNodo, ReturnsTheElementItselfNeverADeeperOne)
{
    const XmlNode doc = Progetto();
    XmlNode config = TrovaNodo(doc, "Config");
    ASSERT_FALSE(config.isNull());
    // The node returned refers to the element in the document and is no copy, so a change made
    // through it is visible from doc, even though doc is const.
    config.UpdateChildContent("Version", "2.00");
    EXPECT_EQ(LeggiContenuto(doc, "Config", "Version"), "2.00");
    // Setting the text leaves the child elements in place: the last check of this test still reads
    // "2.00" from Config/Version.
    config.SetContent("testo");
    EXPECT_EQ(doc.GetChildContent("Config"), "testo");

    // "Accumulo" is a direct child of the root, even though a deeper one comes first.
    const XmlNode acc = TrovaNodo(doc, "Accumulo");
    EXPECT_TRUE(acc.GetParent() == doc);
    EXPECT_EQ(acc.GetChildContent("Volume"), "500");
    // Both tags exist further down, but not directly under the root, so the answer is a null node.
    EXPECT_TRUE(TrovaNodo(doc, "Zona").isNull());
    EXPECT_TRUE(TrovaNodo(doc, "Volume").isNull());

    EXPECT_EQ(TrovaNodo(doc, "Zone", "Zona", "Acqua_Calda_Sanitaria", "Accumulo", "Volume").GetContent(), "200");
    EXPECT_TRUE(TrovaNodo(doc).isNull());
    EXPECT_TRUE(TrovaNodo(doc, "Zone", "Manca", "Acqua_Calda_Sanitaria").isNull());
    EXPECT_TRUE(TrovaNodo(XmlNode(), "Config").isNull());
    // The path ends at the omitted tag, so the result is Config and the "Version" after it is
    // ignored.
    EXPECT_TRUE(TrovaNodo(doc, "Config", std::nullopt, "Version") == TrovaNodo(doc, "Config"));
    EXPECT_TRUE(TrovaNodo(doc, QStringLiteral("Config"), QString("Version")).GetContent() == "2.00");
}

// The walk over tags written in place, against TrovaNodo where both apply;
// unlike TrovaNodo, no tag gives the node itself.
TEST(SeguiPercorso, LoStessoPassoDiTrovaNodoPerOgniLunghezza)
{
    const XmlNode doc = Progetto();
    struct Caso
    {
        const char* descrizione;
        XmlNode ottenuto;
        XmlNode atteso;
    };
    // Start of a shorter path: the five-level case walks from the root, and the four remaining
    // tags from here must reach the same element.
    const XmlNode a = doc.GetChildWithTag("a");
    const Caso casi[] = {
        {"nessun tag", mCalcolo::SeguiPercorso(doc, {}), doc},
        {"un livello", mCalcolo::SeguiPercorso(doc, {"Accumulo"}), TrovaNodo(doc, "Accumulo")},
        {"cinque livelli", mCalcolo::SeguiPercorso(doc, {"Zone", "Zona", "Acqua_Calda_Sanitaria", "Accumulo", "Volume"}),
         TrovaNodo(doc, "Zone", "Zona", "Acqua_Calda_Sanitaria", "Accumulo", "Volume")},
        {"a/b/c/d/e", mCalcolo::SeguiPercorso(doc, {"a", "b", "c", "d", "e"}),
         TrovaNodo(a, "b", "c", "d", "e")},
        {"passo mancante in mezzo", mCalcolo::SeguiPercorso(doc, {"Zone", "Manca", "Acqua_Calda_Sanitaria"}), XmlNode()},
        {"mai piu in profondita", mCalcolo::SeguiPercorso(doc, {"Volume"}), XmlNode()},
        {"passo su foglia", mCalcolo::SeguiPercorso(doc, {"Config", "Version", "Sotto"}), XmlNode()},
        {"nodo none", mCalcolo::SeguiPercorso(XmlNode(), {"Config"}), XmlNode()},
        {"nodo none senza tag", mCalcolo::SeguiPercorso(XmlNode(), {}), XmlNode()},
    };
    for (const Caso& c : casi) {
        // Nullness is compared first, so a failure shows whether an element was missing or a
        // different one was found.
        EXPECT_EQ(c.ottenuto.isNull(), c.atteso.isNull()) << c.descrizione;
        EXPECT_TRUE(c.ottenuto == c.atteso) << c.descrizione;
    }
    // The table mostly compares two functions with each other; this fixed value would catch both
    // of them going wrong in the same way.
    EXPECT_EQ(mCalcolo::SeguiPercorso(doc, {"a", "b", "c", "d", "e"}).GetContent(), "cinque");
}

TEST(CopiaNodo, AppendsAnIndependentCopy)
{
    const XmlNode doc = Progetto();
    XmlNode sorgente = TrovaNodo(doc, "Config");
    XmlNode destinazione = XmlNode::NuovoDocumento("Copia");
    // An existing child, so that an appended copy must land at index 1; a copy that replaced the
    // content or went in front would show.
    destinazione.NewChild("Primo");
    ASSERT_TRUE(CopiaNodo(sorgente, destinazione));
    ASSERT_EQ(destinazione.GetNumChildren(), 2);
    EXPECT_EQ(destinazione.GetChild(1).GetTag(), "Config");
    // The source is changed and then emptied after the copy. The copy still reads 1.35, so it
    // shares no elements with the source, and its own children came with it.
    sorgente.UpdateChildContent("Version", "9.99");
    sorgente.Clear();
    EXPECT_EQ(LeggiContenuto(destinazione, "Config", "Version"), "1.35");

    // A null node on either side is refused with false, and the child count below confirms that
    // nothing was added.
    EXPECT_FALSE(CopiaNodo(XmlNode(), destinazione));
    EXPECT_FALSE(CopiaNodo(doc, XmlNode()));
    EXPECT_EQ(destinazione.GetNumChildren(), 2);
}

// The node passed in only serves to reach its parent: the search runs over the siblings from the
// first one, and the passed node's own tag plays no part.
TEST(PosizioneNodo, OneBasedPositionOfTheFirstChildWithTheTag)
{
    XmlNode doc = XmlNode::NuovoDocumento();
    ASSERT_TRUE(doc.LoadXml("<Output><A/><B/><Verifica/><C/><Verifica/></Output>"));
    // GetChild counts from 0 and PosizioneNodo from 1, so the element at index 2 is at position 3.
    const XmlNode terzo = doc.GetChild(2);
    EXPECT_EQ(PosizioneNodo("Verifica", terzo), 3);
    EXPECT_EQ(PosizioneNodo("Verifica", doc.GetChild(4)), 3); // the first one with the tag
    EXPECT_EQ(PosizioneNodo("A", terzo), 1);
    EXPECT_EQ(PosizioneNodo("Assente", terzo), 5);            // no match: number of children
    EXPECT_EQ(PosizioneNodo("Verifica", doc), 0);             // a root has no parent
    EXPECT_EQ(PosizioneNodo("Verifica", XmlNode()), 0);

    // The callers insert right after the found child.
    ASSERT_TRUE(doc.NewChildAfter(PosizioneNodo("Verifica", terzo) - 1, "Verifica_Vetri").GetTag() == "Verifica_Vetri");
    // Position 3 minus 1 is index 2, the found child, so the new element takes index 3 and comes
    // before C.
    EXPECT_EQ(doc.GetChild(3).GetTag(), "Verifica_Vetri");
}

} // namespace
