// The certificates gallery as data (marks, names, the subject chosen again
// after a rebuild), the order of the certificate document after the gallery,
// the copy between subjects, the two Law 10/91 reports side by side and the
// Emilia-Romagna use categories.

#include "document/galleria_attestati.h"
#include "document/pagine/elaborati_relazione.h"
#include "document/sezioni/elaborati_relazione.h"
#include "xml/percorsi_xml.h"

#include "app/emilia_romagna.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
// The multiplication sign U+00D7 is the caption the gallery shows on the mark of a marked subject;
// an unmarked one has an empty caption.
const QString X = QString(QChar(0x00D7));

// Flattens the gallery to its captions in order. Each subject takes two neighbouring entries, mark
// then name, so counting from 0 subject k has its mark at 2k and its name at 2k + 1.
QStringList Didascalie(const ModuloC::GalleriaAttestati& g)
{
    QStringList l;
    for (const auto& v : g.Voci)
        l << v.Didascalia;
    return l;
}

// DocZone with the zones named and their stored classification.
XmlNode DocZone(const QList<std::pair<const char*, const char*>>& zone)
{
    const XmlNode doc = XmlNode::NuovoDocumento(S("Progetto"));
    const XmlNode z = doc.NewChild(S("Zone"));
    for (const auto& [nome, classificata] : zone) {
        const XmlNode e = z.NewChild(S("Zona"));
        e.AddAttribute(S("id"), S(nome));
        e.NewChild(S("Descrizione"), S(nome));
        // A null flag leaves out the whole Dati_Generali branch, which is a different case from a
        // stored "False".
        if (classificata)
            e.NewChild(S("Dati_Generali")).NewChild(S("Classificazione"), S(classificata));
    }
    return doc;
}

// A certificate element with one recognisable leaf.
void Salva(const XmlNode& doc, const QString& soggetto, const QString& valore)
{
    XmlNode e;
    if (soggetto == S("Edificio")) {
        // The old building element goes first, so saving again replaces it. Inserting at position
        // 0 keeps Impianto ahead of Zone even when zones were saved earlier.
        doc.RemoveChild(S("Impianto"));
        e = doc.NewChildBefore(0, S("Impianto"));
    } else {
        XmlNode zone = doc.GetChildWithTag(S("Zone"));
        if (!zone)
            zone = doc.NewChild(S("Zone"));
        // Zones are appended in call order with no search for the same id, so a test must save
        // each zone once and can choose the stored order by the order of its calls.
        e = zone.NewChild(S("Zona"));
        e.AddAttribute(S("id"), soggetto);
    }
    e.NewChild(S("Generale")).NewChild(S("Valore"), valore);
}

// Finds the subject through ElementoSoggetto, so a check on the value also checks that the element
// can be found under that name.
QString Valore(const XmlNode& doc, const QString& soggetto)
{
    return mCalcolo::LeggiContenuto(mAttestati::ElementoSoggetto(doc, soggetto), S("Generale"), S("Valore"));
}

// Lists the top-level tags in document order, with the children of Zone inserted right after it as
// "Zona:" plus their id. One comparison then covers both levels, for example Impianto, Zone,
// Zona:A.
QStringList Ordine(const XmlNode& doc)
{
    QStringList l;
    for (XmlNode c = doc.FirstChild(); c; c = c.NextSibling()) {
        l << c.GetTag();
        if (c.TagEquals(S("Zone")))
            for (XmlNode z = c.FirstChild(); z; z = z.NextSibling())
                l << S("Zona:") + z.GetAttrValue(S("id"));
    }
    return l;
}

} // namespace

TEST(GalleriaAttestati, MarcheENomiDelleZone)
{
    // A stored as classified; B not; C's flag missing (not marked); the
    // current zone C takes the zone page's live box.
    const XmlNode doc = DocZone({{"A", "True"}, {"B", "False"}, {"C", nullptr}});
    ModuloC::GalleriaAttestati g;
    // Without a live box value even the current zone A falls back on its stored flag, here "True".
    const auto scelto = ModuloC::AggiornaGalleriaAttestati(g, ModuloC::ZoneGalleria(doc, S("A"), std::nullopt));
    EXPECT_EQ(Didascalie(g), (QStringList{X, S("Edificio"), X, S("A"), S(""), S("B"), S(""), S("C")}));
    // Only the names, at odd indexes, can be chosen; the marks at even indexes are disabled.
    for (int i = 0; i < g.Voci.size(); ++i)
        EXPECT_EQ(g.Voci.at(i).Abilitata, i % 2 == 1) << i;
    EXPECT_EQ(scelto.Soggetto, S("Edificio"));
    EXPECT_TRUE(scelto.Marcato);
    // Selezionata counts entries from 1, so 2 is the name of the building at index 1. That is the
    // choice of a gallery filled for the first time.
    EXPECT_EQ(g.Selezionata, 2);

    // C has no stored flag, so a mark at index 6 (fourth subject, 2 * 3) can only come from the
    // live value.
    const auto live = ModuloC::ZoneGalleria(doc, S("C"), true);
    ModuloC::AggiornaGalleriaAttestati(g, live);
    EXPECT_EQ(g.Voci.at(6).Didascalia, X) << "the current zone follows the zone page's box";
}

TEST(GalleriaAttestati, SoggettoSceltoDopoUnaRicostruzione)
{
    struct Caso {
        const char* nome;
        QList<std::pair<const char*, const char*>> prima, dopo;
        // Entry number counted from 1 over marks and names: 2 is the building, 4 the first zone, 6
        // the second.
        int selezionata;
        const char* atteso;
        bool marcato;
    };
    // The choice survives only if the same name is still at the same entry. In the second case 6
    // is B; with A deleted there are just four entries and B has moved to 4, so the choice returns
    // to the building although B still exists.
    const Caso casi[] = {
        {"a zone added at the end keeps the choice", {{"A", "True"}}, {{"A", "True"}, {"B", "False"}}, 4, "A", true},
        {"an earlier zone deleted: back to the building", {{"A", "True"}, {"B", "True"}}, {{"B", "True"}}, 6,
         "Edificio", true},
        {"the chosen zone renamed: back to the building", {{"A", "True"}}, {{"A2", "True"}}, 4, "Edificio", true},
        {"a chosen zone unmarked keeps the choice, unmarked", {{"A", "True"}}, {{"A", "False"}}, 4, "A", false},
    };
    for (const Caso& c : casi) {
        ModuloC::GalleriaAttestati g;
        ModuloC::AggiornaGalleriaAttestati(g, ModuloC::ZoneGalleria(DocZone(c.prima), S(""), std::nullopt));
        // Set between the two fills, as a user's choice would be, so that the second fill has a
        // previous subject to look for.
        g.Selezionata = c.selezionata;
        const auto scelto =
            ModuloC::AggiornaGalleriaAttestati(g, ModuloC::ZoneGalleria(DocZone(c.dopo), S(""), std::nullopt));
        EXPECT_EQ(scelto.Soggetto, S(c.atteso)) << c.nome;
        EXPECT_EQ(scelto.Marcato, c.marcato) << c.nome;
        // The number left in the gallery must agree with the returned subject; minus 1 turns it
        // into a list index.
        EXPECT_EQ(Didascalie(g).at(g.Selezionata - 1), S(c.atteso)) << c.nome;
    }
}

TEST(GalleriaAttestati, RiordinoDopoLaGalleria)
{
    const XmlNode doc = XmlNode::NuovoDocumento(S("Attestati"));
    EXPECT_FALSE(mAttestati::RiordinaZone(doc, {S("Edificio")})) << "nothing stored: unchanged";
    EXPECT_EQ(doc.GetNumChildren(), 0);

    // Saved as C, B, A, D, then the building (first child); D was deleted.
    for (const char* z : {"C", "B", "A", "D"})
        Salva(doc, S(z), S(z));
    Salva(doc, S("Edificio"), S("E"));
    // The list gives both the order and the zones to keep: C, B, A, D becomes A, B, C, and D is
    // dropped because it is not named.
    ASSERT_TRUE(mAttestati::RiordinaZone(doc, {S("Edificio"), S("A"), S("B"), S("C")}));
    EXPECT_EQ(Ordine(doc), (QStringList{S("Impianto"), S("Zone"), S("Zona:A"), S("Zona:B"), S("Zona:C")}));
    EXPECT_EQ(Valore(doc, S("B")), S("B")) << "an existing zone keeps its data, marked or not";

    // Only the building stored: an empty Zone follows it.
    const XmlNode solo = XmlNode::NuovoDocumento(S("Attestati"));
    Salva(solo, S("Edificio"), S("E"));
    ASSERT_TRUE(mAttestati::RiordinaZone(solo, {S("Edificio")}));
    EXPECT_EQ(Ordine(solo), (QStringList{S("Impianto"), S("Zone")}));
}

TEST(GalleriaAttestati, CopiaTraSoggetti)
{
    const XmlNode doc = XmlNode::NuovoDocumento(S("Attestati"));
    Salva(doc, S("Edificio"), S("edificio"));
    Salva(doc, S("A"), S("zona A"));

    // Building onto A: A gets the building's data as a Zona with its id.
    ASSERT_TRUE(mAttestati::CopiaAttestato(doc, S("Edificio"), S("A")));
    EXPECT_EQ(Valore(doc, S("A")), S("edificio"));
    // A count of 1 shows that the copy replaced A's old element and did not add a second Zona with
    // the same id.
    EXPECT_EQ(doc.GetChildWithTag(S("Zone")).GetNumChildren(), 1);
    // And back, after A changed: the building takes A's data, first child, no id.
    mCalcolo::TrovaNodo(mAttestati::ElementoSoggetto(doc, S("A")), S("Generale"), S("Valore")).SetContent(S("nuovo"));
    ASSERT_TRUE(mAttestati::CopiaAttestato(doc, S("A"), S("Edificio")));
    EXPECT_EQ(doc.FirstChild().GetTag(), S("Impianto"));
    // The building is found by its tag, so the id of the source zone must not come along with the
    // data.
    EXPECT_TRUE(doc.FirstChild().GetAttrValue(S("id")).isEmpty());
    EXPECT_EQ(Valore(doc, S("Edificio")), S("nuovo"));
    EXPECT_EQ(Valore(doc, S("A")), S("nuovo")) << "the source keeps its element";

    // Onto itself: unchanged. A zone without data onto A: A has none.
    ASSERT_TRUE(mAttestati::CopiaAttestato(doc, S("A"), S("A")));
    EXPECT_EQ(Valore(doc, S("A")), S("nuovo"));
    // Copying from a subject with no data still succeeds and removes the target's element. The
    // name holds characters that XML must escape, so the lookup is tried with them too.
    ASSERT_TRUE(mAttestati::CopiaAttestato(doc, S("B & <C>"), S("A")));
    EXPECT_FALSE(mAttestati::ElementoSoggetto(doc, S("A")));
    // Onto a zone while nothing of zones is stored: "Zone" is made.
    const XmlNode nuovo = XmlNode::NuovoDocumento(S("Attestati"));
    Salva(nuovo, S("Edificio"), S("edificio"));
    ASSERT_TRUE(mAttestati::CopiaAttestato(nuovo, S("Edificio"), S("B & <C>")));
    EXPECT_EQ(Valore(nuovo, S("B & <C>")), S("edificio"));
}

TEST(RelazioneL10, LeDueRelazioniNonSiCancellano)
{
    PaginaLex10Generale nazionale;
    nazionale.txtProgettoPer = S("Ampliamento");
    PaginaLex10Emilia emilia;
    emilia.txt1ProgettoPer = S("Nuova costruzione");
    const XmlNode doc = XmlNode::NuovoDocumento(S("Relazione_L10"));
    // Each report is written twice, in turn, so every writer meets its own earlier output and the
    // other's. It must replace the first and leave the second alone.
    ModuloC::ScriviRelazioneL10Emilia(doc, emilia);
    ModuloB::ScriviRelazioneL10(doc, nazionale);
    ModuloC::ScriviRelazioneL10Emilia(doc, emilia);
    ModuloB::ScriviRelazioneL10(doc, nazionale);
    EXPECT_EQ(doc.FirstChild().GetTag(), S("Document_Path"));
    int percorsi = 0, nazionali = 0, generali = 0;
    for (XmlNode c = doc.FirstChild(); c; c = c.NextSibling()) {
        // Each comparison adds 0 or 1. A total of 2 would mean that a second write appended a
        // duplicate, and 0 that one report erased the other's section.
        percorsi += c.TagEquals(S("Document_Path"));
        nazionali += c.TagEquals(S("Legge_10_Informazioni_Generali"));
        generali += c.TagEquals(S("Informazioni_generali"));
    }
    EXPECT_EQ(percorsi, 1);
    EXPECT_EQ(nazionali, 1);
    EXPECT_EQ(generali, 1);
    // Read into fresh pages, so the values checked below can only come from the document.
    PaginaLex10Generale n;
    PaginaLex10Emilia e;
    ASSERT_TRUE(SystemInfo::LeggiRelazioneGenerale(doc, n));
    ASSERT_TRUE(SystemInfo::LeggiRelazioneEmilia(doc, e));
    EXPECT_EQ(n.txtProgettoPer, S("Ampliamento"));
    EXPECT_EQ(e.txt1ProgettoPer, S("Nuova costruzione"));
}

TEST(EmiliaRomagna, DestinazioniUsoEPacs)
{
    const QStringList& l = mEmiliaRomagna::DestinazioniUsoEPacs();
    // Stops the test on a wrong size, so that at(18), the last entry, is in range below.
    ASSERT_EQ(l.size(), 19);
    ASSERT_EQ(l.size(), mEmiliaRomagna::NumeroDestinazioniUsoEPacs);
    EXPECT_EQ(l.indexOf(S("Negozi")), 16);
    EXPECT_EQ(l.at(18), S("Catering e self service"));
    // The position in the list matters, not just the text: without laundry the index equals the
    // stars (1 to 4), and with laundry the entries start again at 5, so 2 stars is at 6.
    EXPECT_EQ(l.at(1), S("Hotel senza lavanderia (E.1.3) 1 stella"));
    EXPECT_EQ(l.at(4), S("Hotel senza lavanderia (E.1.3) 4 stelle"));
    EXPECT_EQ(l.at(5), S("Hotel con lavanderia (E.1.3) 1 stella"));
    EXPECT_EQ(l.at(6), S("Hotel con lavanderia (E.1.3) 2 stelle"));
}
