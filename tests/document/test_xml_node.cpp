// The XML object model: handles, searches, edits, copies and text.
#include "xml/xml_node.h"
#include "xml/letture_figli.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QStringList>

namespace {

XmlNode Carica(const QString& xml)
{
    XmlNode doc = XmlNode::NuovoDocumento();
    EXPECT_TRUE(doc.LoadXml(xml)) << xml.toStdString();
    return doc;
}

// The tags of the children, in order, with the value of attribute "id" when present.
QString Figli(const XmlNode& n)
{
    QStringList l;
    for (XmlNode c = n.FirstChild(); !c.isNull(); c = c.NextSibling())
        l << (c.HasAttribute(QStringLiteral("id")) ? c.GetTag() + "=" + c.GetAttrValue("id") : c.GetTag());
    return l.join(u',');
}

TEST(XmlNodeHandle, EditThroughOneHandleIsSeenThroughAnother)
{
    XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    XmlNode a = doc.NewChild(QStringLiteral("Config"));
    XmlNode b = doc.GetChildWithTag(QStringLiteral("Config"));
    ASSERT_TRUE(a == b);
    b.SetContent(QStringLiteral("x"));
    b.AddAttribute(QStringLiteral("id"), QStringLiteral("1"));
    b.NewChild(QStringLiteral("Version"), QStringLiteral("1.35"));
    EXPECT_EQ(a.GetContent(), "x");
    EXPECT_EQ(a.GetAttrValue("id"), "1");
    EXPECT_EQ(doc.GetChild(0).GetChildContent("Version"), "1.35");

    XmlNode copiaHandle = doc; // same document, not a copy of it
    copiaHandle.SetTag(QStringLiteral("altro"));
    EXPECT_EQ(doc.GetTag(), "altro");
}

TEST(XmlNodeHandle, SubtreeStaysAliveAfterLeavingItsTree)
{
    XmlNode doc = Carica("<r><Zona id=\"A\"><Descrizione>A</Descrizione></Zona><Zona id=\"B\"/></r>");
    XmlNode zonaA = doc.GetChild(0);
    XmlNode zonaB = doc.GetChild(1);
    XmlNode descr = zonaA.GetChild(0);

    zonaA.RemoveFromTree();
    EXPECT_EQ(doc.GetNumChildren(), 1);
    EXPECT_TRUE(zonaA.GetParent().isNull());
    EXPECT_EQ(zonaA.GetChildContent("Descrizione"), "A");
    EXPECT_TRUE(descr.GetParent() == zonaA);

    doc.Clear();
    EXPECT_EQ(doc.GetNumChildren(), 0);
    EXPECT_EQ(zonaB.GetAttrValue("id"), "B");
    EXPECT_TRUE(zonaB.GetParent().isNull());

    // Replacing a document by a parse detaches the old children too.
    XmlNode doc2 = Carica("<r><x>1</x></r>");
    XmlNode x = doc2.GetChild(0);
    ASSERT_TRUE(doc2.LoadXml("<s><y/></s>"));
    EXPECT_EQ(x.GetContent(), "1");
    EXPECT_EQ(doc2.GetTag(), "s");
    EXPECT_TRUE(x.GetParent().isNull());
}

TEST(XmlNodeHandle, InnerHandleKeepsItsDocumentAlive)
{
    XmlNode zona;
    {
        XmlNode doc = Carica("<Zone><Zona id=\"1\"/><Zona id=\"2\"/></Zone>");
        zona = doc.FirstChild();
    }
    ASSERT_FALSE(zona.isNull());
    EXPECT_EQ(zona.GetParent().GetTag(), "Zone");
    EXPECT_EQ(zona.NextSibling().GetAttrValue("id"), "2");
}

// Large documents are stored differently from small ones: the same guarantees hold.
TEST(XmlNodeHandle, HandlesIntoALargeParsedDocumentOutliveIt)
{
    QString xml = "<Zone>";
    for (int i = 0; i < 3000; ++i)
        xml += QStringLiteral("<Zona id=\"%1\"><Descrizione>Zona %1</Descrizione></Zona>").arg(i);
    xml += "</Zone>";
    ASSERT_GT(xml.size(), 64 * 1024);

    XmlNode zona;
    XmlNode staccata;
    XmlNode descr;
    {
        XmlNode doc = Carica(xml);
        zona = doc.GetChild(1500);
        staccata = doc.GetChild(10);
        descr = doc.GetChild(20).GetChild(0);
        staccata.RemoveFromTree();
    }
    EXPECT_EQ(zona.GetAttrValue("id"), "1500");
    EXPECT_EQ(zona.NextSibling().GetAttrValue("id"), "1501");
    EXPECT_EQ(zona.GetParent().GetNumChildren(), 2999);
    EXPECT_EQ(staccata.GetChildContent("Descrizione"), "Zona 10");
    zona.GetParent().Clear();
    EXPECT_TRUE(zona.GetParent().isNull());
    // Its own subtree stays; the cleared ancestors are gone.
    EXPECT_EQ(descr.GetContent(), "Zona 20");
    EXPECT_TRUE(descr.GetParent().isNull());
    zona.NewChild("Nuovo", "x");
    EXPECT_EQ(zona.GetChildContent("Nuovo"), "x");

    // A new document parsed after the old one was released.
    XmlNode altro = Carica(xml);
    EXPECT_EQ(altro.GetChild(2999).GetChildContent("Descrizione"), "Zona 2999");
}

TEST(XmlNodeHandle, NoneHandleIsHarmless)
{
    const XmlNode n;
    EXPECT_TRUE(n.isNull());
    EXPECT_EQ(n.GetTag(), "");
    EXPECT_TRUE(n.VistaTag().isEmpty());
    EXPECT_TRUE(n.VistaContenuto().isEmpty());
    EXPECT_EQ(n.GetChildContent("x"), "");
    EXPECT_EQ(n.GetNumChildren(), 0);
    EXPECT_TRUE(n.NewChild("x").isNull());
    EXPECT_TRUE(n.SearchForTag(XmlNode(), "x").isNull());
    EXPECT_FALSE(n.LoadXml("<a/>"));
    EXPECT_FALSE(n.SaveXml("/tmp/never-written.xml"));
    EXPECT_EQ(n.GetXml(), "");
    XmlNode m;
    EXPECT_FALSE(m.FirstChildInPlace());
    EXPECT_TRUE(m.isNull());
}

TEST(XmlNodeNavigation, SiblingsParentAndInPlaceMoves)
{
    XmlNode doc = Carica("<r><a/><b/><c/></r>");
    XmlNode h = doc;
    ASSERT_TRUE(h.FirstChildInPlace());
    EXPECT_EQ(h.GetTag(), "a");
    EXPECT_TRUE(h.PreviousSibling().isNull());
    ASSERT_TRUE(h.NextSiblingInPlace());
    ASSERT_TRUE(h.NextSiblingInPlace());
    EXPECT_EQ(h.GetTag(), "c");
    EXPECT_FALSE(h.NextSiblingInPlace()); // handle unchanged
    EXPECT_EQ(h.GetTag(), "c");
    EXPECT_EQ(h.PreviousSibling().GetTag(), "b");
    EXPECT_TRUE(h.GetParent() == doc);
    EXPECT_EQ(doc.LastChild().GetTag(), "c");
    EXPECT_TRUE(doc.GetParent().isNull());
    EXPECT_TRUE(doc.GetChild(3).isNull());
    EXPECT_TRUE(doc.GetChild(-1).isNull());
    EXPECT_EQ(doc.GetChildContentByIndex(1), "");

    XmlNode vuoto = Carica("<r/>");
    EXPECT_FALSE(vuoto.FirstChildInPlace());
    EXPECT_EQ(vuoto.GetTag(), "r");
}

// The readers' cases: the node itself first, then level by level, each level
// in document order.
TEST(XmlNodeSearch, SearchForTagIsSelfFirstThenLevelByLevel)
{
    XmlNode doc = Carica(
        "<dataroot>"
        "<Edificio><Classificazione_En_Globale_Edificio><Acqua_Calda_Sanitaria>True</Acqua_Calda_Sanitaria>"
        "</Classificazione_En_Globale_Edificio></Edificio>"
        "<Zone><Zona><Acqua_Calda_Sanitaria><Accumulo>zona</Accumulo></Acqua_Calda_Sanitaria></Zona></Zone>"
        "<Distribuzione><Zona><Rendimento_Distribuzione><Circuito_Primario>True</Circuito_Primario>"
        "</Rendimento_Distribuzione></Zona></Distribuzione>"
        "<Accumulo>impianto</Accumulo>"
        "<Acqua_Calda_Sanitaria><Circuito_Primario><Lunghezza>3</Lunghezza></Circuito_Primario>"
        "</Acqua_Calda_Sanitaria>"
        "</dataroot>");

    EXPECT_TRUE(doc.SearchForTag(XmlNode(), "dataroot") == doc);
    EXPECT_TRUE(doc.SearchForTag(doc, "dataroot") == doc);
    EXPECT_EQ(doc.SearchForTag(XmlNode(), "Accumulo").GetContent(), "impianto");
    XmlNode acs = doc.SearchForTag(XmlNode(), "Acqua_Calda_Sanitaria");
    EXPECT_TRUE(acs == doc.GetChildWithTag("Acqua_Calda_Sanitaria"));
    EXPECT_EQ(doc.SearchForTag(XmlNode(), "Circuito_Primario").GetChildContent("Lunghezza"), "3");
    EXPECT_TRUE(doc.SearchForTag(XmlNode(), "Assente").isNull());

    // From an inner element: only its own subtree.
    XmlNode zone = doc.GetChildWithTag("Zone");
    EXPECT_TRUE(zone.SearchForTag(XmlNode(), "Zone") == zone);
    EXPECT_EQ(zone.SearchForTag(XmlNode(), "Accumulo").GetContent(), "zona");
}

TEST(XmlNodeSearch, ContinuationAfterAPreviousMatchFollowsTheSameOrder)
{
    XmlNode doc = Carica("<r><a><x id=\"3\"/></a><x id=\"1\"/><b><x id=\"4\"/></b><x id=\"2\"/></r>");
    QStringList ordine;
    XmlNode dopo;
    for (int guardia = 0; guardia < 10; ++guardia) {
        const XmlNode t = doc.SearchForTag(dopo, "x");
        if (t.isNull())
            break;
        ordine << t.GetAttrValue("id");
        dopo = t;
    }
    EXPECT_EQ(ordine.join(u','), "1,2,3,4");

    // A start element outside the subtree gives nothing.
    XmlNode altro = Carica("<x id=\"9\"/>");
    EXPECT_TRUE(doc.SearchForTag(altro, "x").isNull());
}

TEST(XmlNodeSearch, SearchForAttributeWildcardsAndListing)
{
    XmlNode doc = Carica(
        "<Strutture>"
        "<Struttura id=\"M01\" Tipo=\"Opaco\"/><Struttura id=\"F01\" Tipo=\"Trasparente\"/>"
        "<Gruppo><Struttura id=\"M02\" Tipo=\"Opaco\"/></Gruppo>"
        "<Altro id=\"M03\"/>"
        "</Strutture>");
    EXPECT_EQ(doc.SearchForAttribute(XmlNode(), "Struttura", "id", "F01").GetAttrValue("Tipo"), "Trasparente");
    EXPECT_TRUE(doc.SearchForAttribute(XmlNode(), "Struttura", "id", "f01").isNull()); // exact case
    EXPECT_TRUE(doc.SearchForAttribute(XmlNode(), "Struttura", "id", "M0").isNull());   // whole value
    EXPECT_EQ(doc.SearchForAttribute(doc, "Struttura", "id", "F01").GetAttrValue("id"), "F01");

    struct Caso
    {
        const char* tag;
        const char* valore;
        const char* attesi;
    };
    const Caso casi[] = {
        {"Struttura", "M*", "M01,M02"},
        {"Struttura", "*1", "M01,F01"},
        {"Struttura", "*", "M01,F01,M02"},
        {"*", "M*", "M01,M03,M02"},
        {"Struttura", "M*2", "M02"},
        {"Struttura", "*0*", "M01,F01,M02"},
        {"Struttura", "X*", ""},
    };
    for (const Caso& c : casi) {
        QStringList trovati;
        XmlNode dopo;
        for (int guardia = 0; guardia < 10; ++guardia) {
            const XmlNode t = doc.SearchForAttribute(dopo, c.tag, "id", c.valore);
            if (t.isNull())
                break;
            trovati << t.GetAttrValue("id");
            dopo = t;
        }
        EXPECT_EQ(trovati.join(u','), c.attesi) << c.tag << " " << c.valore;
    }

    XmlNode h = doc;
    EXPECT_TRUE(h.SearchForAttributeInPlace(XmlNode(), "Struttura", "id", "M02"));
    EXPECT_EQ(h.GetParent().GetTag(), "Gruppo");
    EXPECT_FALSE(h.SearchForAttributeInPlace(XmlNode(), "Struttura", "id", "nessuno"));
    EXPECT_EQ(h.GetAttrValue("id"), "M02");
}

TEST(XmlNodeSearch, SearchForContentAndSearchAllForContent)
{
    XmlNode doc = Carica("<r><Zona><Descrizione>Piano terra</Descrizione></Zona>"
                         "<Nome>Piano terra</Nome><Descrizione>Piano primo</Descrizione></r>");
    EXPECT_EQ(doc.SearchForContent(XmlNode(), "Descrizione", "Piano terra").GetParent().GetTag(), "Zona");
    EXPECT_EQ(doc.SearchForContent(XmlNode(), "Descrizione", "Piano p*").GetContent(), "Piano primo");
    EXPECT_EQ(doc.SearchAllForContent(XmlNode(), "Piano terra").GetTag(), "Nome");
    const XmlNode primo = doc.SearchAllForContent(XmlNode(), "Piano terra");
    EXPECT_EQ(doc.SearchAllForContent(primo, "Piano terra").GetTag(), "Descrizione");
    EXPECT_TRUE(doc.SearchForContent(XmlNode(), "Descrizione", "piano terra").isNull());
}

TEST(XmlNodeEdit, UpdateChildContentSetsOrCreates)
{
    XmlNode doc = Carica("<r><a>1</a><b>2</b><a>3</a></r>");
    doc.UpdateChildContent("a", "uno");
    doc.UpdateChildContent("c", "nuovo");
    EXPECT_EQ(doc.GetXml(), "<r>\n  <a>uno</a>\n  <b>2</b>\n  <a>3</a>\n  <c>nuovo</c>\n</r>\n");
}

TEST(XmlNodeEdit, PositionalInserts)
{
    struct Caso
    {
        const char* operazione;
        int indice;
        const char* attesi;
    };
    const Caso casi[] = {
        {"Before", 0, "N,a,b,c"},  {"Before", 1, "a,N,b,c"},  {"Before", 3, "a,b,c,N"},
        {"Before", 99, "a,b,c,N"}, {"Before", -1, "N,a,b,c"}, {"After", 0, "a,N,b,c"},
        {"After", 2, "a,b,c,N"},   {"After", 3, "a,b,c,N"},   {"After", 2147483647, "a,b,c,N"},
        {"After", -1, "N,a,b,c"},  {"TreeBefore", 0, "N,a,b,c"}, {"TreeAfter", 1, "a,b,N,c"},
        {"TreeAfter", 7, "a,b,c,N"},
    };
    const XmlNode albero = Carica("<N><figlio/></N>");
    for (const Caso& c : casi) {
        XmlNode doc = Carica("<r><a/><b/><c/></r>");
        const QString op = c.operazione;
        if (op == "Before")
            EXPECT_EQ(doc.NewChildBefore(c.indice, "N").GetTag(), "N");
        else if (op == "After")
            EXPECT_EQ(doc.NewChildAfter(c.indice, "N", "t").GetContent(), "t");
        else if (op == "TreeBefore")
            EXPECT_TRUE(doc.InsertChildTreeBefore(c.indice, albero));
        else
            EXPECT_TRUE(doc.InsertChildTreeAfter(c.indice, albero));
        // (Figli walks the siblings, so the sibling links are checked too.)
        EXPECT_EQ(Figli(doc), c.attesi) << c.operazione << " " << c.indice;
    }
}

TEST(XmlNodeEdit, AttachedTreesAreIndependentCopies)
{
    XmlNode sorgente = Carica("<Attestati><Impianto a=\"1\">x</Impianto></Attestati>");
    XmlNode progetto = XmlNode::NuovoDocumento("dataroot");
    ASSERT_TRUE(progetto.AddChildTree(sorgente));
    ASSERT_TRUE(progetto.InsertChildTreeBefore(0, sorgente.GetChild(0)));
    ASSERT_TRUE(progetto.InsertChildTreeAfter(0, sorgente));

    sorgente.GetChild(0).SetContent("cambiato");
    sorgente.GetChild(0).UpdateAttribute("a", "2");
    sorgente.Clear();
    sorgente.SetTag("Altro");

    EXPECT_EQ(Figli(progetto), "Impianto,Attestati,Attestati");
    EXPECT_EQ(progetto.GetChild(0).GetContent(), "x");
    EXPECT_EQ(progetto.GetChild(2).GetChild(0).GetAttrValue("a"), "1");
    EXPECT_TRUE(progetto.GetChild(2).GetChild(0).GetParent() == progetto.GetChild(2));

    // GetXml + LoadXml copy a subtree into a separate document.
    XmlNode copia = XmlNode::NuovoDocumento();
    ASSERT_TRUE(copia.LoadXml(progetto.GetChild(1).GetXml()));
    progetto.GetChild(1).GetChild(0).SetContent("y");
    EXPECT_EQ(copia.GetChild(0).GetContent(), "x");

    // A tree attached to itself is a copy taken before the insert.
    XmlNode r = Carica("<r><a/></r>");
    ASSERT_TRUE(r.AddChildTree(r));
    EXPECT_EQ(r.GetXml(), "<r>\n  <a />\n  <r>\n    <a />\n  </r>\n</r>\n");

    XmlNode c = progetto.Clone();
    progetto.Clear();
    EXPECT_EQ(c.GetNumChildren(), 3);
}

// MoveChildTree attaches the element itself: it leaves its former parent,
// every handle sees it in its new place, and a move under itself or under
// one of its descendants is refused.
TEST(XmlNodeEdit, MovedTreeIsTheSameElement)
{
    XmlNode vecchio = Carica("<dataroot><Zone><Zona id=\"A\">x</Zona></Zone><Altro/></dataroot>");
    const XmlNode zone = vecchio.GetChildWithTag("Zone");
    const XmlNode zona = zone.GetChild(0);
    XmlNode nuovo = XmlNode::NuovoDocumento("dataroot");
    nuovo.NewChild("Config");

    ASSERT_TRUE(nuovo.MoveChildTree(zone));
    EXPECT_EQ(Figli(vecchio), "Altro");
    EXPECT_EQ(Figli(nuovo), "Config,Zone");
    EXPECT_TRUE(nuovo.LastChild() == zone);
    EXPECT_TRUE(zone.GetParent() == nuovo);
    zona.SetContent("y");
    EXPECT_EQ(nuovo.LastChild().GetChild(0).GetContent(), "y");

    // Refused: the element itself, an ancestor, a none handle.
    EXPECT_FALSE(zona.MoveChildTree(zone));
    EXPECT_FALSE(zone.MoveChildTree(zone));
    EXPECT_FALSE(nuovo.MoveChildTree(XmlNode()));
    EXPECT_FALSE(XmlNode().MoveChildTree(zone));
    EXPECT_EQ(Figli(nuovo), "Config,Zone");

    // A root moves too, and outlives the document it joined once that is cleared.
    XmlNode radice = XmlNode::NuovoDocumento("Zone");
    radice.NewChild("Zona", "z");
    ASSERT_TRUE(vecchio.MoveChildTree(radice));
    EXPECT_EQ(Figli(vecchio), "Altro,Zone");
    vecchio.Clear();
    EXPECT_TRUE(radice.GetParent().isNull());
    EXPECT_EQ(radice.GetChild(0).GetContent(), "z");
    nuovo = XmlNode();
    EXPECT_EQ(zone.GetChild(0).GetContent(), "y");
}

TEST(XmlNodeEdit, RemoveChildAndRemoveAllChildren)
{
    XmlNode doc = Carica("<r><a>1</a><b/><a>2</a></r>");
    EXPECT_TRUE(doc.RemoveChild("a"));
    EXPECT_EQ(doc.GetChildContent("a"), "2");
    EXPECT_FALSE(doc.RemoveChild("z"));
    doc.RemoveAllChildren();
    EXPECT_EQ(doc.GetNumChildren(), 0);
}

TEST(XmlNodeEdit, SwapNodeExchangesPlacesHandlesStayAtTheirPlace)
{
    XmlNode doc = Carica("<Strutture><Struttura id=\"A\"><x>1</x></Struttura><Altro/>"
                         "<Struttura id=\"B\" k=\"v\">testo</Struttura></Strutture>");
    XmlNode sopra = doc.GetChild(0);
    XmlNode sotto = doc.GetChild(2);
    XmlNode figlioDiA = sopra.GetChild(0);
    ASSERT_TRUE(sopra.SwapNode(sotto));
    EXPECT_EQ(Figli(doc), "Struttura=B,Altro,Struttura=A");
    EXPECT_EQ(sopra.GetAttrValue("id"), "B");
    EXPECT_EQ(sopra.GetContent(), "testo");
    EXPECT_EQ(sopra.GetAttrValue("k"), "v");
    EXPECT_EQ(sotto.GetAttrValue("id"), "A");
    EXPECT_TRUE(figlioDiA.GetParent() == sotto);
    EXPECT_EQ(sotto.GetChildContent("x"), "1");

    // One inside the other: refused, nothing changes.
    EXPECT_FALSE(sotto.SwapNode(figlioDiA));
    EXPECT_FALSE(figlioDiA.SwapNode(doc));
    EXPECT_EQ(sotto.GetChildContent("x"), "1");
}

TEST(XmlNodeEdit, SortByAttributeIsStableBothWays)
{
    XmlNode doc = Carica("<Z><Zona id=\"b\" n=\"1\"/><Zona id=\"a\" n=\"2\"/><Zona n=\"3\"/>"
                         "<Zona id=\"b\" n=\"4\"/><Zona id=\"C\" n=\"5\"/></Z>");
    auto ordine = [&] {
        QStringList l;
        for (int i = 0; i < doc.GetNumChildren(); ++i)
            l << doc.GetChild(i).GetAttrValue("n");
        return l.join(u',');
    };
    doc.SortByAttribute("id", true);
    EXPECT_EQ(ordine(), "3,5,2,1,4");
    doc.SortByAttribute("id", false);
    EXPECT_EQ(ordine(), "1,4,2,5,3");
    EXPECT_EQ(doc.GetChild(1).NextSibling().GetAttrValue("n"), "2");
}

TEST(XmlNodeAttributes, OrderIsKeptAndNamesStayUnique)
{
    const char* mesi[] = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
    XmlNode doc = XmlNode::NuovoDocumento("dataroot");
    XmlNode tmae = doc.NewChild("Tmae");
    for (int m = 0; m < 12; ++m)
        tmae.AddAttribute(mesi[m], QString::number(m + 1) + ".5");
    tmae.AddAttribute("mar", "-3.25"); // already there: updated in place
    ASSERT_EQ(tmae.NumAttributes(), 12);
    XmlNode riletto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(riletto.CaricaDaByte(doc.SalvaInByte()));
    const XmlNode t = riletto.GetChild(0);
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(t.GetAttributeName(m), mesi[m]);
        EXPECT_EQ(t.GetAttributeValue(m), m == 2 ? QString("-3.25") : QString::number(m + 1) + ".5");
    }
    EXPECT_EQ(t.GetAttributeValueInt(2), -3);
    EXPECT_EQ(t.GetAttributeValue(12), "");
    EXPECT_EQ(t.GetAttrValue("xyz"), "");
    EXPECT_TRUE(t.HasAttrWithValue("gen", "1.5"));
    EXPECT_FALSE(t.HasAttrWithValue("gen", "1.50"));
    EXPECT_TRUE(t.RemoveAttribute("feb"));
    EXPECT_EQ(t.GetAttributeName(1), "mar");
    EXPECT_FALSE(t.RemoveAttribute("feb"));
}

// Copies of an element share nothing the caller can see: every attribute edit,
// made on the copy or on its source after the copy, stays on that side, for a
// copy of any kind and an element whose attributes were read from a file.
TEST(XmlNodeAttributes, EditsAfterACopyStayOnTheirSide)
{
    using Modifica = std::function<void(const XmlNode&)>;
    const std::pair<const char*, Modifica> modifiche[] = {
        {"SetAttributeValue", [](const XmlNode& n) { n.SetAttributeValue(1, "9"); }},
        {"UpdateAttribute", [](const XmlNode& n) { n.UpdateAttribute("b", "9"); }},
        {"AddAttribute new", [](const XmlNode& n) { n.AddAttribute("d", "4"); }},
        {"RemoveAttribute", [](const XmlNode& n) { n.RemoveAttribute("a"); }},
        {"RemoveAllAttributes", [](const XmlNode& n) { n.RemoveAllAttributes(); }},
        {"Clear", [](const XmlNode& n) { n.Clear(); }},
    };
    using Copia = std::function<XmlNode(const XmlNode&)>;
    const std::pair<const char*, Copia> copie[] = {
        {"Clone", [](const XmlNode& n) { return n.Clone(); }},
        {"AddChildTree", [](const XmlNode& n) {
             const XmlNode d = XmlNode::NuovoDocumento("d");
             d.AddChildTree(n);
             return d.GetChild(0);
         }},
        {"Clone of the parent", [](const XmlNode& n) { return n.GetParent().Clone().GetChild(0); }},
    };
    const QString atteso = "a=1 b=2 c=3";
    auto attributi = [](const XmlNode& n) {
        QStringList t;
        for (int i = 0; i < n.NumAttributes(); ++i)
            t << n.GetAttributeName(i) + u'=' + n.GetAttributeValue(i);
        return t.join(u' ');
    };
    for (const auto& [nomeCopia, copia] : copie)
        for (const auto& [nomeModifica, modifica] : modifiche)
            for (const bool sullaCopia : {true, false}) {
                SCOPED_TRACE(std::string(nomeCopia) + ", " + nomeModifica + (sullaCopia ? " on the copy" : " on the source"));
                const XmlNode doc = Carica("<r><s a=\"1\" b=\"2\" c=\"3\"/></r>");
                const XmlNode sorgente = doc.GetChild(0);
                const XmlNode c = copia(sorgente);
                ASSERT_EQ(attributi(c), atteso);
                const XmlNode modificato = sullaCopia ? c : sorgente;
                const XmlNode intatto = sullaCopia ? sorgente : c;
                modifica(modificato);
                EXPECT_NE(attributi(modificato), atteso);
                EXPECT_EQ(attributi(intatto), atteso);
                // A copy of a copy, edited again, leaves both as they were.
                const XmlNode seconda = intatto.Clone();
                seconda.SetAttributeValue(0, "7");
                EXPECT_EQ(attributi(intatto), atteso);
            }
}

// Texts reach the elements in every form a QString takes (literals, shared
// blocks, views into a block, raw data, very long ones, null or empty): each
// must read back exactly as given, and an edit made afterwards, to the
// caller's string or to one element, must not show anywhere else.
TEST(XmlNodeText, EveryFormOfTextIsKeptAsGivenAndEditedAlone)
{
    static const char16_t grezzi[] = u"dati grezzi";
    QString daTogliere = QStringLiteral("xxxxvalore tagliato");
    daTogliere.remove(0, 4); // the characters now start inside their block
    QString lungo(70000, u'a');
    lungo[69999] = u'z';
    const QString conNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    struct Caso
    {
        const char* nome;
        QString testo;
    };
    const Caso casi[] = {
        {"nullo", QString()},
        {"vuoto", QStringLiteral("")},
        {"letterale", QStringLiteral("True")},
        {"condiviso", QString::number(3.25)},
        {"da un punto del blocco", daTogliere},
        {"dati grezzi", QString::fromRawData(reinterpret_cast<const QChar*>(grezzi), 11)},
        {"lungo", lungo},
        {"con U+0000", conNul},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("r"));
        QString dato = c.testo; // shares the caller's block
        const XmlNode a = doc.NewChild(QStringLiteral("a"), dato);
        const XmlNode b = doc.NewChild(QStringLiteral("b"), dato);
        a.AddAttribute(QStringLiteral("v"), dato);
        dato.append(u'!'); // the caller's edit stays the caller's
        EXPECT_EQ(a.GetContent(), c.testo);
        EXPECT_EQ(a.GetContent().isNull(), c.testo.isNull());
        EXPECT_EQ(a.VistaContenuto(), QStringView(c.testo)); // in place, in every form of text
        EXPECT_EQ(a.GetAttrValue(QStringLiteral("v")), c.testo);
        EXPECT_TRUE(a.HasAttrWithValue(QStringLiteral("v"), c.testo));

        QString letto = a.GetContent();
        letto.append(u'?'); // nor does an edit of what was read
        b.SetContent(b.GetContent() + u'+'); // nor an edit of the other element
        const XmlNode copia = doc.Clone();
        copia.GetChild(0).SetContent(QStringLiteral("altro"));
        EXPECT_EQ(a.GetContent(), c.testo);
        EXPECT_EQ(b.GetContent(), c.testo + u'+');
        EXPECT_EQ(copia.GetChild(1).GetContent(), c.testo + u'+');
        EXPECT_EQ(copia.GetChild(0).GetAttrValue(QStringLiteral("v")), c.testo);

        // As a tag and an attribute name too (the names a file could not hold aside).
        if (!c.testo.isEmpty() && c.testo.size() < 100) {
            const XmlNode n = doc.NewChild(c.testo);
            n.AddAttribute(c.testo, QStringLiteral("1"));
            EXPECT_EQ(n.GetTag(), c.testo);
            EXPECT_EQ(n.VistaTag(), QStringView(c.testo));
            EXPECT_TRUE(n.TagEquals(c.testo));
            EXPECT_EQ(n.GetAttributeName(0), c.testo);
            EXPECT_EQ(doc.GetChildWithTag(c.testo), n);
        }
    }
}

TEST(XmlNodeText, WholeNumbersOfContentsAndAttributes)
{
    struct Caso
    {
        const char* testo;
        int atteso;
    };
    const Caso casi[] = {{"3", 3},       {" 12abc", 12}, {"-7", -7},  {"+4", 4},    {"", 0},
                         {"abc", 0},     {"2.9", 2},     {"1e3", 1},  {"- 1", 0},   {"99999999999", 2147483647},
                         {"-99999999999", -2147483647 - 1}};
    for (const Caso& c : casi) {
        XmlNode doc = XmlNode::NuovoDocumento("r");
        doc.NewChild("Codice", c.testo);
        doc.SetContent(c.testo);
        EXPECT_EQ(doc.GetChildIntValue("Codice"), c.atteso) << c.testo;
        EXPECT_EQ(doc.GetContentInt(), c.atteso) << c.testo;
    }
    EXPECT_EQ(XmlNode::NuovoDocumento().GetChildIntValue("assente"), 0);
}

TEST(XmlNodeText, DecodeEntities)
{
    EXPECT_EQ(XmlNode::DecodeEntities("a &lt;b&gt; &amp; &quot;c&quot; &apos;d&apos;"), "a <b> & \"c\" 'd'");
    EXPECT_EQ(XmlNode::DecodeEntities("&#232; &#xE0; &#8364; &#x1F600;"), QString::fromUtf8("è à € 😀"));
    EXPECT_EQ(XmlNode::DecodeEntities("&nbsp; &foo; & &#; &#xZZ; &#0; &#xD800;"),
              "&nbsp; &foo; & &#; &#xZZ; &#0; &#xD800;");
}

TEST(XmlNodeText, PackedContentSurvivesAFileAndUnpacksExactly)
{
    const QString testo = QString::fromUtf8("Relazione <b>tecnica</b> — €\r\n  riga 2  ");
    XmlNode doc = XmlNode::NuovoDocumento("r");
    XmlNode n = doc.NewChild("Documento", testo);
    ASSERT_TRUE(n.PackContent());
    EXPECT_NE(n.GetContent(), testo);
    XmlNode riletto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(riletto.CaricaDaByte(doc.SalvaInByte()));
    XmlNode m = riletto.GetChild(0);
    ASSERT_TRUE(m.UnpackContent());
    EXPECT_EQ(m.GetContent(), testo);

    XmlNode vuoto = doc.NewChild("Vuoto");
    ASSERT_TRUE(vuoto.PackContent());
    ASSERT_TRUE(vuoto.UnpackContent());
    EXPECT_EQ(vuoto.GetContent(), "");

    XmlNode nonPacked = doc.NewChild("x", "non compresso!");
    EXPECT_FALSE(nonPacked.UnpackContent());
    EXPECT_EQ(nonPacked.GetContent(), "non compresso!");
    // A header that claims an absurd size is refused without allocating it.
    XmlNode falso = doc.NewChild("y", QString::fromLatin1(QByteArray("\x7F\xFF\xFF\xFFxx").toBase64()));
    EXPECT_FALSE(falso.UnpackContent());
}

// Every character survives GetXml / LoadXml, and the layout is stable.
TEST(XmlNodeText, GetXmlAndLoadXmlKeepEveryCharacter)
{
    const QString strani = QString::fromUtf8("à°²€“”😀 <&> \"'") + QChar(0x85) + QChar(0x1) + QStringLiteral("\t\r\n");
    XmlNode doc = XmlNode::NuovoDocumento("r");
    doc.NewChild("a", strani).AddAttribute("v", strani);
    doc.NewChild("b", "  spazi  ");
    doc.NewChild("c", "\n  riga\n");
    doc.NewChild("d", "   ");
    XmlNode misto = doc.NewChild("e", "testo");
    misto.NewChild("f", "x");
    doc.NewChild("bom", QString(QChar(0xFEFF)) + "x");
    XmlNode bianco = doc.NewChild("g", " \r\n ");
    bianco.NewChild("h");
    bianco.NewChild("i").NewChild("j", "k");

    const QString xml = doc.GetXml();
    XmlNode copia = XmlNode::NuovoDocumento();
    ASSERT_TRUE(copia.LoadXml(xml)) << xml.toStdString();
    EXPECT_EQ(copia.GetChildContent("a"), strani);
    EXPECT_EQ(copia.GetChild(0).GetAttrValue("v"), strani);
    EXPECT_EQ(copia.GetChildContent("b"), "  spazi  ");
    EXPECT_EQ(copia.GetChildContent("c"), "\n  riga\n");
    EXPECT_EQ(copia.GetChildContent("d"), "   ");
    EXPECT_EQ(copia.GetChildContent("e"), "testo");
    EXPECT_EQ(copia.GetChildWithTag("e").GetChildContent("f"), "x");
    EXPECT_EQ(copia.GetChildContent("bom"), QString(QChar(0xFEFF)) + "x");
    EXPECT_EQ(copia.GetChildContent("g"), " \r\n ");
    EXPECT_EQ(copia.GetChildWithTag("g").GetNumChildren(), 2);
    EXPECT_EQ(copia.GetXml(), xml);

    // The layout: two blanks per level, empty elements closed in place.
    XmlNode piccolo = Carica("<r a=\"1\"><x>v</x><y/><z><w/></z></r>");
    EXPECT_EQ(piccolo.GetXml(), "<r a=\"1\">\n  <x>v</x>\n  <y />\n  <z>\n    <w />\n  </z>\n</r>\n");
}

// Found by fuzzing: a name made of U+FEFF (a byte order mark inside the text)
// must survive, or the written text would not parse again.
TEST(XmlNodeText, NameMadeOfAByteOrderMarkRoundTrips)
{
    XmlNode doc = XmlNode::NuovoDocumento();
    ASSERT_TRUE(doc.CaricaDaByte("\xEF\xBB\xBF<a><\xEF\xBB\xBF/></a>"));
    EXPECT_EQ(doc.GetChild(0).GetTag(), QString(QChar(0xFEFF)));
    XmlNode copia = XmlNode::NuovoDocumento();
    ASSERT_TRUE(copia.LoadXml(doc.GetXml()));
    EXPECT_EQ(copia.GetXml(), doc.GetXml());
}

TEST(XmlNodeText, IndentationAndCommentsOfForeignTextAreNotContent)
{
    XmlNode doc = Carica("<?xml version=\"1.0\"?>\n<!-- nota -->\n<r>\n\t<a>1</a>\n\t<!-- c -->\n"
                         "\t<b><![CDATA[<x> & y]]></b>\n\t<?pi dati?>\n</r>\n");
    EXPECT_EQ(doc.GetContent(), "");
    EXPECT_EQ(doc.GetNumChildren(), 2);
    EXPECT_EQ(doc.GetChildContent("b"), "<x> & y");
}

TEST(XmlNodeText, MalformedTextLeavesTheDocumentAsItWas)
{
    const QString casi[] = {
        "",
        "   ",
        "testo",
        "<a>",
        "<a><b></a>",
        "<a></a><b></b>",
        "<a x=1/>",
        "<a>testo</a> coda",
        "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>",
        "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>",
        QStringLiteral("<a>") + QChar(0) + QStringLiteral("</a>"),
    };
    XmlNode doc = Carica("<r><x>1</x></r>");
    const QString prima = doc.GetXml();
    for (const QString& c : casi) {
        EXPECT_FALSE(doc.LoadXml(c)) << c.toStdString();
        EXPECT_EQ(doc.GetXml(), prima);
    }
    // Unknown entities are not expanded: they stay as written.
    ASSERT_TRUE(doc.LoadXml("<a>&nbsp;&amp;</a>"));
    EXPECT_EQ(doc.GetContent(), "&nbsp;&");
}

// Large copies take their elements from a block of their own: they must
// behave as any copy, and a part of one must outlive the rest.
TEST(XmlNodeEdit, LargeCopiesAreIndependentAndTheirPartsOutliveThem)
{
    XmlNode zone = XmlNode::NuovoDocumento("Zone");
    for (int z = 0; z < 300; ++z) {
        const XmlNode zona = zone.NewChild("Zona");
        zona.AddAttribute("id", QString::number(z));
        for (int e = 0; e < 10; ++e)
            zona.NewChild("Opaco").NewChild("Superficie", QString::number(z * 10 + e));
    }
    XmlNode progetto = XmlNode::NuovoDocumento("dataroot");
    ASSERT_TRUE(progetto.AddChildTree(zone));
    XmlNode copia = zone.Clone();
    EXPECT_EQ(progetto.GetChild(0).GetXml(), zone.GetXml());
    EXPECT_EQ(copia.GetXml(), zone.GetXml());

    // Edits on either side stay there.
    zone.GetChild(7).GetChild(3).GetChild(0).SetContent("cambiato");
    copia.GetChild(7).GetChild(3).NewChild("Nuovo", "n");
    EXPECT_EQ(progetto.GetChild(0).GetChild(7).GetChild(3).GetChild(0).GetContent(), "73");
    EXPECT_EQ(copia.GetChild(7).GetChild(3).GetChild(0).GetContent(), "73");
    EXPECT_EQ(zone.GetChild(7).GetChild(3).GetNumChildren(), 1);

    // A handle to an inner element keeps it whole after every other handle,
    // and the document it came from, are gone.
    XmlNode zona = copia.GetChild(250);
    XmlNode staccata = progetto.GetChild(0).GetChild(120);
    staccata.RemoveFromTree();
    copia = XmlNode();
    progetto = XmlNode();
    zone = XmlNode();
    EXPECT_EQ(zona.GetAttrValue("id"), "250");
    EXPECT_EQ(zona.GetNumChildren(), 10);
    EXPECT_EQ(zona.GetChild(9).GetChildContent("Superficie"), "2509");
    EXPECT_EQ(staccata.GetChild(0).GetChildContent("Superficie"), "1200");
    EXPECT_TRUE(staccata.GetParent().isNull());
    zona.GetChild(0).NewChild("Altro", "a");
    EXPECT_EQ(zona.GetChild(0).GetChildContent("Altro"), "a");
}

TEST(XmlNodeText, VeryDeepTreesNeitherOverflowNorExplode)
{
    const int profondita = 100000;
    QString xml;
    xml.reserve(profondita * 8);
    for (int i = 0; i < profondita; ++i)
        xml += "<a>";
    xml += "fondo";
    for (int i = 0; i < profondita; ++i)
        xml += "</a>";
    XmlNode doc = XmlNode::NuovoDocumento();
    ASSERT_TRUE(doc.LoadXml(xml));
    const QString scritto = doc.GetXml();
    EXPECT_LT(scritto.size(), qsizetype(profondita) * 160); // indentation is capped
    XmlNode copia = doc.Clone();
    XmlNode fondo = doc.SearchForContent(XmlNode(), "a", "fondo");
    EXPECT_EQ(fondo.GetContent(), "fondo");
    doc.Clear();
    copia = XmlNode();
}

} // namespace

// Content compared all the way down: a copy (which shares its texts and
// attribute lists) is the same; any one difference, however deep, is seen.
TEST(XmlNodeCopy, StessoContenutoSeesEveryDifference)
{
    const QString base = QStringLiteral(
        "<Zona id=\"1\"><Opaco a=\"1\" b=\"2\"><U>0.4</U><Serie g=\"1\" f=\"2\"/></Opaco><Vuoto/></Zona>");
    const XmlNode originale = Carica(base);
    EXPECT_TRUE(originale.StessoContenuto(originale));
    EXPECT_TRUE(originale.StessoContenuto(originale.Clone()));
    EXPECT_TRUE(originale.StessoContenuto(Carica(base))); // same text, separate characters
    EXPECT_TRUE(XmlNode().StessoContenuto(XmlNode()));
    EXPECT_FALSE(originale.StessoContenuto(XmlNode()));
    EXPECT_FALSE(XmlNode().StessoContenuto(originale));

    const std::vector<std::pair<const char*, std::function<void(const XmlNode&)>>> modifiche{
        {"tag of a deep element", [](const XmlNode& z) { z.FirstChild().FirstChild().SetTag("V"); }},
        {"text of a leaf", [](const XmlNode& z) { z.FirstChild().FirstChild().SetContent("0.41"); }},
        {"text emptied", [](const XmlNode& z) { z.FirstChild().FirstChild().SetContent(""); }},
        {"text of an empty leaf", [](const XmlNode& z) { z.LastChild().SetContent("x"); }},
        {"attribute value", [](const XmlNode& z) { z.FirstChild().LastChild().UpdateAttribute("f", "3"); }},
        {"attribute added", [](const XmlNode& z) { z.LastChild().AddAttribute("c", ""); }},
        {"attribute removed", [](const XmlNode& z) { z.FirstChild().RemoveAttribute("b"); }},
        {"attributes in another order",
         [](const XmlNode& z) {
             z.FirstChild().RemoveAttribute("a");
             z.FirstChild().AddAttribute("a", "1");
         }},
        {"child added", [](const XmlNode& z) { z.LastChild().NewChild("Nuovo"); }},
        {"child removed", [](const XmlNode& z) { z.RemoveChild("Vuoto"); }},
        {"children swapped", [](const XmlNode& z) { z.FirstChild().SwapNode(z.LastChild()); }},
    };
    for (const auto& [caso, modifica] : modifiche) {
        const XmlNode copia = originale.Clone();
        modifica(copia);
        EXPECT_FALSE(originale.StessoContenuto(copia)) << caso;
        EXPECT_FALSE(copia.StessoContenuto(originale)) << caso;
        EXPECT_TRUE(originale.StessoContenuto(Carica(base))) << caso; // the original is untouched
    }
}

// Several fields read in one pass give what one lookup per field gives: the
// first child with each tag (a later one with the same tag ignored), its text
// in place, a missing field empty and marked missing, a child of another tag
// or a grandchild never; the handles are the children themselves.
TEST(XmlNodeLetture, TestiDiPiuFigliInUnaPassata)
{
    XmlNode e = XmlNode::NuovoDocumento(QStringLiteral("Opaco"));
    e.NewChild(QStringLiteral("Superficie"), QStringLiteral("12.5"));
    e.NewChild(QStringLiteral("Gruppo")).NewChild(QStringLiteral("Fr"), QStringLiteral("grandchild"));
    e.NewChild(QStringLiteral("Fr"), QStringLiteral("0.5"));
    e.NewChild(QStringLiteral("Superficie"), QStringLiteral("99"));
    e.NewChild(QStringLiteral("Vuoto"));
    const QStringView tag[] = {u"Fr", u"Superficie", u"Manca", u"Vuoto", u"Superficie"};
    constexpr std::size_t n = std::size(tag);
    QStringView testi[n];
    bool trovati[n];
    XmlNode figli[n];
    LeggiTestiFigli(e, tag, n, testi, trovati, figli);
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(tag[i].toString().toStdString());
        const QString nome = tag[i].toString();
        EXPECT_EQ(trovati[i], e.HasChildWithTag(nome));
        EXPECT_EQ(testi[i].toString(), e.GetChildContent(nome));
        EXPECT_EQ(figli[i], e.GetChildWithTag(nome));
    }
    EXPECT_EQ(testi[1], u"12.5");
    EXPECT_TRUE(trovati[3]);
    EXPECT_TRUE(testi[3].isEmpty());

    // Without handles, and on a none handle: nothing found, whatever was there before.
    LeggiTestiFigli(e, tag, n, testi, trovati);
    EXPECT_EQ(testi[0], u"0.5");
    LeggiTestiFigli(XmlNode(), tag, n, testi, trovati, figli);
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_FALSE(trovati[i]);
        EXPECT_TRUE(testi[i].isEmpty());
        EXPECT_TRUE(figli[i].isNull());
    }
}

// The first attribute values read in one go are those GetAttributeValue reads
// one by one, empty past the last attribute and on a none handle.
TEST(XmlNodeLetture, ValoriDegliAttributiInUnaPassata)
{
    const XmlNode serie = XmlNode::NuovoDocumento("Serie");
    serie.AddAttribute("gen", "1.5");
    serie.AddAttribute("feb", QString());
    serie.AddAttribute("mar", "-3");
    for (const int quanti : {0, 2, 3, 5}) {
        SCOPED_TRACE(quanti);
        std::vector<QStringView> valori(std::size_t(quanti), QStringView(u"x"));
        LeggiValoriAttributi(serie, valori.data(), valori.size());
        for (int i = 0; i < quanti; ++i)
            EXPECT_EQ(valori[std::size_t(i)].toString(), serie.GetAttributeValue(i)) << i;
    }
    QStringView valori[3] = {u"x", u"y", u"z"};
    LeggiValoriAttributi(serie, valori, 3);
    EXPECT_EQ(valori[0], u"1.5");
    EXPECT_TRUE(valori[1].isEmpty());
    EXPECT_EQ(valori[2], u"-3");
    QStringView nessuno[2] = {u"x", u"y"};
    LeggiValoriAttributi(XmlNode(), nessuno, 2);
    EXPECT_TRUE(nessuno[0].isEmpty());
    EXPECT_TRUE(nessuno[1].isEmpty());
}

// The search for the first element below a root with a tag and an attribute
// value finds, for every query, the element a walk of FirstChild,
// NextSibling and GetParent finds: depth first, in document order, the root
// itself left out, the value compared exactly.
TEST(XmlNodeLetture, PrimoDiscendenteConAttributoComeLaVisitaDeiNodi)
{
    XmlNode radice = XmlNode::NuovoDocumento("Limite");
    ASSERT_TRUE(radice.LoadXml(
        "<Limite id=\"1\">"
        "<Riferimento id=\"A\"><Classificazione id=\"V\" n=\"1\"><Riga id=\"x\"/></Classificazione></Riferimento>"
        "<Riferimento id=\"C\" n=\"6\"><Classificazione id=\"S\" n=\"2\"/></Riferimento>"
        "<Classificazione id=\"S\" n=\"3\"/>"
        "<Riferimento altro=\"B\"><Riferimento id=\"B\" n=\"4\"><Classificazione id=\"V\" n=\"5\"/></Riferimento></Riferimento>"
        "<Riferimento id=\"D\"/>"
        "</Limite>"));
    auto visita = [](const XmlNode& r, const QString& tag, const QString& nome, const QString& valore) {
        XmlNode n = r.FirstChild();
        while (n) {
            if (n.TagEquals(tag) && n.HasAttrWithValue(nome, valore))
                return n;
            if (XmlNode figlio = n.FirstChild()) {
                n = figlio;
                continue;
            }
            for (;;) {
                if (XmlNode fratello = n.NextSibling()) {
                    n = fratello;
                    break;
                }
                n = n.GetParent();
                if (!n || n == r)
                    return XmlNode();
            }
        }
        return XmlNode();
    };
    struct Caso
    {
        const char* tag;
        const char* nome;
        const char* valore;
        const char* atteso; // the "n" of the element found, "" for none
    };
    const Caso casi[] = {
        {"Classificazione", "id", "S", "2"}, // a deeper one first in document order
        {"Classificazione", "id", "V", "1"},
        {"Riferimento", "id", "B", "4"},     // below an element of the same tag without it
        {"Riferimento", "id", "C", "6"},
        {"Riferimento", "id", "D", ""},      // found, but without "n"
        {"Limite", "id", "1", ""},           // the root itself is left out
        {"Riga", "id", "x", ""},
        {"Riferimento", "altro", "b", ""},   // exact value
        {"Nessuno", "id", "A", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.nome + "=" + c.valore);
        const XmlNode trovato = PrimoDiscendenteConAttributo(radice, QString::fromUtf8(c.tag), QString::fromUtf8(c.nome),
                                                             QString::fromUtf8(c.valore));
        EXPECT_EQ(trovato, visita(radice, QString::fromUtf8(c.tag), QString::fromUtf8(c.nome), QString::fromUtf8(c.valore)));
        EXPECT_EQ(trovato.GetAttrValue("n"), QString::fromUtf8(c.atteso));
    }
    EXPECT_EQ(PrimoDiscendenteConAttributo(radice, u"Riferimento", u"id", u"D").GetAttrValue("id"), "D");
    EXPECT_EQ(PrimoDiscendenteConAttributo(radice, u"Riga", u"id", u"x").GetParent().GetAttrValue("n"), "1");
    EXPECT_TRUE(PrimoDiscendenteConAttributo(XmlNode(), u"Riga", u"id", u"x").isNull());
    // Below an inner element only its own subtree counts.
    const XmlNode quarto = radice.GetChild(3);
    EXPECT_EQ(PrimoDiscendenteConAttributo(quarto, u"Classificazione", u"id", u"V").GetAttrValue("n"), "5");
    EXPECT_TRUE(PrimoDiscendenteConAttributo(quarto, u"Classificazione", u"id", u"S").isNull());
}

// A child made with its attributes in one go is the same as one grown
// attribute by attribute, and stands last among its siblings.
TEST(XmlNodeEdit, NewChildWithAttributesInOneGo)
{
    const XmlNode padre = XmlNode::NuovoDocumento(QStringLiteral("Padre"));
    padre.NewChild(QStringLiteral("Primo"));
    const QString nomi[] = {QStringLiteral("gen"), QStringLiteral("feb"), QStringLiteral("mar")};
    const QString valori[] = {QStringLiteral("1.5"), QString(), QStringLiteral("-3")};
    const XmlNode e = padre.NewChildWithAttributes(QStringLiteral("Serie"), nomi, valori, 3);
    const XmlNode atteso = XmlNode::NuovoDocumento(QStringLiteral("Serie"));
    for (int i = 0; i < 3; ++i)
        atteso.AddAttribute(nomi[i], valori[i]);
    ASSERT_FALSE(e.isNull());
    EXPECT_TRUE(e.StessoContenuto(atteso));
    EXPECT_EQ(e.GetXml(), atteso.GetXml());
    EXPECT_EQ(padre.LastChild(), e);
    EXPECT_EQ(e.GetParent(), padre);
    EXPECT_EQ(e.PreviousSibling().GetTag(), QStringLiteral("Primo"));
    EXPECT_EQ(padre.NewChildWithAttributes(QStringLiteral("Vuota"), nullptr, nullptr, 0).NumAttributes(), 0);
    EXPECT_TRUE(XmlNode().NewChildWithAttributes(QStringLiteral("Serie"), nomi, valori, 3).isNull());
}

// A document emptied to be written again takes the elements added to it from
// blocks of its own: every way of adding must build what an ordinary document
// builds, and an element kept past the next emptying (held by a handle, moved
// or swapped into another document) must stay whole after it.
TEST(XmlNodeEdit, DocumentoSvuotatoPerRiscrivereSiComportaComeOgniAltro)
{
    // One round of results: each way of adding an element.
    auto scrivi = [](const XmlNode& doc, int giro) {
        const XmlNode zone = doc.NewChild("Zone");
        for (int z = 0; z < 40; ++z) {
            const QString nomi[] = {QStringLiteral("id"), QStringLiteral("giro")};
            const QString valori[] = {QString::number(z), QString::number(giro)};
            const XmlNode zona = zone.NewChildWithAttributes("Zona", nomi, valori, 2);
            zona.NewChild("Qnd", QString::number(z * 3 + giro));
            zona.NewChildBefore(0, "Primo");
            zona.UpdateChildContent("Nota", "n" + QString::number(z));
            XmlNode serie = XmlNode::NuovoDocumento("Serie");
            serie.AddAttribute("gen", QString::number(giro));
            serie.NewChild("Dentro", "d");
            zona.AddChildTree(serie);
            zona.InsertChildTreeAfter(0, serie);
        }
        doc.NewChild("Versione", "1." + QString::number(giro));
    };
    const XmlNode risultati = XmlNode::NuovoDocumento("Output");
    XmlNode tenuto;      // an inner element held by a handle
    XmlNode spostato;    // moved into another document
    XmlNode altroDoc = XmlNode::NuovoDocumento("Altro");
    XmlNode precedenti = XmlNode::NuovoDocumento("Output"); // swapped out, as the previous results are
    for (int giro = 0; giro < 4; ++giro) {
        risultati.SvuotaPerRiscrivere();
        EXPECT_EQ(risultati.GetNumChildren(), 0);
        EXPECT_EQ(risultati.GetTag(), "Output");
        scrivi(risultati, giro);
        const XmlNode atteso = XmlNode::NuovoDocumento("Output");
        scrivi(atteso, giro);
        EXPECT_TRUE(risultati.StessoContenuto(atteso)) << giro;
        EXPECT_EQ(risultati.GetXml(), atteso.GetXml()) << giro;
        if (giro == 1) {
            tenuto = risultati.GetChild(0).GetChild(5);
            spostato = risultati.GetChild(0).GetChild(6);
            ASSERT_TRUE(altroDoc.MoveChildTree(spostato));
        }
        if (giro == 2) {
            const XmlNode copia = risultati.Clone();
            ASSERT_TRUE(precedenti.SwapNode(risultati));
            EXPECT_TRUE(precedenti.StessoContenuto(copia));
            EXPECT_EQ(risultati.GetNumChildren(), 0);
        }
    }
    // Rounds 2 and 3 are gone from the document, their elements kept elsewhere are whole.
    EXPECT_EQ(tenuto.GetAttrValue("id"), "5");
    EXPECT_EQ(tenuto.GetAttrValue("giro"), "1");
    EXPECT_EQ(tenuto.GetChildContent("Qnd"), "16");
    EXPECT_EQ(tenuto.GetChild(1).GetChildContent("Dentro"), "d");
    EXPECT_TRUE(tenuto.GetParent().isNull());
    tenuto.NewChild("Aggiunto", "a");
    EXPECT_EQ(tenuto.LastChild().GetContent(), "a");
    EXPECT_EQ(altroDoc.GetChild(0).GetAttrValue("id"), "6");
    EXPECT_EQ(altroDoc.GetChild(0).GetChildContent("Nota"), "n6");
    EXPECT_EQ(precedenti.GetChild(0).GetNumChildren(), 40);
    EXPECT_EQ(precedenti.GetChild(0).GetChild(39).GetAttrValue("giro"), "2");
    EXPECT_EQ(precedenti.GetChildContent("Versione"), "1.2");
    // Emptied again with handles still inside: the handles keep their elements.
    const XmlNode dentro = risultati.GetChild(0).GetChild(0);
    risultati.SvuotaPerRiscrivere();
    EXPECT_EQ(dentro.GetChildContent("Qnd"), "3");
    risultati.SvuotaPerRiscrivere();
    EXPECT_EQ(risultati.GetXml(), XmlNode::NuovoDocumento("Output").GetXml());
    // An inner element is emptied as by Clear.
    const XmlNode interno = precedenti.GetChild(0).GetChild(0);
    interno.SvuotaPerRiscrivere();
    EXPECT_EQ(interno.GetNumChildren(), 0);
    EXPECT_EQ(interno.NumAttributes(), 0);
    interno.NewChild("X", "x");
    EXPECT_EQ(precedenti.GetChild(0).GetChild(0).GetChildContent("X"), "x");
}

// The lists of a document written whole again (its children, the attributes
// of each element) are carved from its own blocks too: whatever is copied,
// moved or swapped out of it keeps its lists whole after the document has
// been emptied and written again with other figures, a list too long for a
// block included, and an edit of a copy never reaches the document.
TEST(XmlNodeEdit, ListeDelDocumentoRiscrittoRestanoIntereFuoriDaEsso)
{
    constexpr int kFigli = 1000;
    constexpr int kAttributi = 300;
    constexpr int kSerie = 50;
    // Series `s` of round `giro`, month `m`: giro * 1000 + s * 12 + m.
    auto valore = [](int giro, int s, int m) { return QString::number(giro * 1000 + s * 12 + m); };
    auto scrivi = [&](const XmlNode& doc, int giro) {
        const XmlNode lunga = doc.NewChild("Lunga");
        for (int i = 0; i < kFigli; ++i)
            lunga.NewChild("F", QString::number(i + giro));
        const XmlNode attributi = doc.NewChild("Attributi");
        for (int i = 0; i < kAttributi; ++i)
            attributi.AddAttribute("a" + QString::number(i), QString::number(i * giro));
        for (int s = 0; s < kSerie; ++s) {
            QString nomi[12];
            QString valori[12];
            for (int m = 0; m < 12; ++m) {
                nomi[m] = "m" + QString::number(m);
                valori[m] = valore(giro, s, m);
            }
            doc.NewChildWithAttributes("Serie", nomi, valori, 12).NewChild("Dentro", QString::number(giro));
        }
    };
    auto serieIntera = [&](const XmlNode& serie, int giro, int s) {
        ASSERT_EQ(serie.GetTag(), "Serie");
        ASSERT_EQ(serie.NumAttributes(), 12);
        for (int m = 0; m < 12; ++m) {
            EXPECT_EQ(serie.GetAttributeName(m), "m" + QString::number(m));
            EXPECT_EQ(serie.GetAttributeValue(m), valore(giro, s, m)) << s << ' ' << m;
        }
        EXPECT_EQ(serie.GetChildContent("Dentro"), QString::number(giro));
    };

    const XmlNode risultati = XmlNode::NuovoDocumento("Output");
    risultati.SvuotaPerRiscrivere();
    scrivi(risultati, 1);
    const XmlNode sola = risultati.GetChild(2).Clone(); // one series alone
    const XmlNode tutto = risultati.Clone();            // the whole document
    const XmlNode ordinario = XmlNode::NuovoDocumento("Ordinario");
    ASSERT_TRUE(ordinario.AddChildTree(risultati.GetChild(3)));
    ASSERT_TRUE(ordinario.AddChildTree(risultati.GetChild(1)));
    const XmlNode posto = ordinario.NewChild("Posto");
    posto.NewChild("Mio", "m");
    // The long list goes to the ordinary document, the element left there to the results.
    ASSERT_TRUE(posto.SwapNode(risultati.GetChild(0)));
    const XmlNode modificata = risultati.GetChild(4).Clone();
    ASSERT_TRUE(modificata.SetAttributeValue(0, "cambiato"));
    modificata.AddAttribute("nuovo", "n");
    EXPECT_EQ(risultati.GetChild(4).GetAttributeValue(0), valore(1, 2, 0));
    EXPECT_EQ(risultati.GetChild(4).NumAttributes(), 12);

    for (int giro = 2; giro <= 4; ++giro) {
        risultati.SvuotaPerRiscrivere();
        scrivi(risultati, giro);
        const XmlNode atteso = XmlNode::NuovoDocumento("Output");
        scrivi(atteso, giro);
        EXPECT_TRUE(risultati.StessoContenuto(atteso)) << giro;
    }

    serieIntera(sola, 1, 0);
    ASSERT_EQ(tutto.GetNumChildren(), 2 + kSerie);
    ASSERT_EQ(tutto.GetChild(0).GetNumChildren(), kFigli);
    for (int i = 0; i < kFigli; i += 111)
        EXPECT_EQ(tutto.GetChild(0).GetChild(i).GetContent(), QString::number(i + 1));
    ASSERT_EQ(tutto.GetChild(1).NumAttributes(), kAttributi);
    EXPECT_EQ(tutto.GetChild(1).GetAttrValue("a299"), "299");
    for (int s = 0; s < kSerie; ++s)
        serieIntera(tutto.GetChild(2 + s), 1, s);

    ASSERT_EQ(ordinario.GetNumChildren(), 3);
    serieIntera(ordinario.GetChild(0), 1, 1);
    ASSERT_EQ(ordinario.GetChild(1).NumAttributes(), kAttributi);
    EXPECT_EQ(ordinario.GetChild(1).GetAttrValue("a150"), "150");
    const XmlNode lunga = ordinario.GetChild(2);
    EXPECT_EQ(lunga.GetTag(), "Lunga");
    ASSERT_EQ(lunga.GetNumChildren(), kFigli);
    EXPECT_EQ(lunga.GetChild(kFigli - 1).GetContent(), QString::number(kFigli));
    lunga.NewChild("F", "ultimo");
    EXPECT_EQ(lunga.LastChild().GetContent(), "ultimo");

    EXPECT_EQ(modificata.GetAttributeValue(0), "cambiato");
    EXPECT_EQ(modificata.GetAttributeValue(1), valore(1, 2, 1));
    EXPECT_EQ(modificata.GetAttrValue("nuovo"), "n");
    EXPECT_EQ(risultati.GetChild(4).GetAttributeValue(0), valore(4, 2, 0));
}
