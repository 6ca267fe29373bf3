// Sub-units section: written whatever the procedure, the first form of the
// record-array reader, codes kept as texts.

#include "document/pagine/pagina_subalterni.h"
#include "document/sezioni/impianto_subalterni.h"

#include "tests/document/aiuti_impianto.h"

#include <gtest/gtest.h>

namespace {

using namespace AiutiImpianto;
} // namespace

TEST(Subalterni, VuotiInMezzoEInFondo)
{
    PaginaSubalterni p;
    p.Elementi = {{S("001"), S("Appartamento")}, {S(""), S("solo descrizione")}, {S("002"), S("")}, {S(""), S("")}};
    const XmlNode root = XmlNode::NuovoDocumento(S("dataroot"));
    SystemInfo::ScriviSubalterni(root, p);
    const XmlNode sezione = root.GetChildWithTag(S("Subalterni"));
    ASSERT_EQ(sezione.GetNumChildren(), 4);
    EXPECT_EQ(sezione.GetChild(1).GetNumChildren(), 0);
    EXPECT_EQ(sezione.GetChild(2).GetChildContent(S("Descrizione")), S(""));

    PaginaSubalterni letta;
    ASSERT_TRUE(SystemInfo::LeggiSubalterni(root, letta));
    ASSERT_EQ(letta.Elementi.size(), 3u);
    EXPECT_EQ(letta.Elementi[0].Codice, S("001"));
    EXPECT_EQ(letta.Elementi[1], DatiSubalterno{});
    EXPECT_EQ(letta.Elementi[2].Codice, S("002"));

    // A section without any sub-unit gives one blank record; no section
    // leaves the list as it is.
    const XmlNode vuota = XmlNode::NuovoDocumento(S("dataroot"));
    vuota.NewChild(S("Subalterni"));
    ASSERT_TRUE(SystemInfo::LeggiSubalterni(vuota, letta));
    EXPECT_EQ(letta.Elementi.size(), 1u);
    letta.Elementi = {{S("X"), S("")}, {S("Y"), S("")}};
    ASSERT_TRUE(SystemInfo::LeggiSubalterni(XmlNode::NuovoDocumento(S("dataroot")), letta));
    EXPECT_EQ(letta.Elementi.size(), 2u);
}
