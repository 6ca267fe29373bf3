// The fingerprint of the input data is stored in every calculated project and
// compared by the converter: its value for the same data must never change.
// The figures below were taken from the program as it wrote them; a faster
// way to take the fingerprint has to give them back exactly, on real projects
// and on the texts where a byte stream is easy to get wrong.

#include "document/impronta_dati.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// A document of sections whose texts go beyond plain ASCII, with attributes
// out of order, blanks around children and empty values.
XmlNode TestiParticolari()
{
    const XmlNode radice = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    const XmlNode edificio = radice.NewChild(QStringLiteral("Edificio"));
    edificio.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Caffè «Ré» € 10 m²"));
    edificio.NewChild(QStringLiteral("Nota"), QString::fromUtf16(u"chiave \U0001F511 e fine"));
    // A lone half of a surrogate pair, as a damaged file may hold.
    edificio.NewChild(QStringLiteral("Spezzato"), QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b"));
    edificio.NewChild(QStringLiteral("Vuoto"), QString());
    edificio.NewChild(QStringLiteral("Spazi"), QStringLiteral("  7.5 \t"));
    const XmlNode serie = edificio.NewChild(QStringLiteral("Serie"));
    serie.AddOrUpdateAttribute(QStringLiteral("m2"), QStringLiteral("2,5"));
    serie.AddOrUpdateAttribute(QStringLiteral("m10"), QStringLiteral("10"));
    serie.AddOrUpdateAttribute(QStringLiteral("m1"), QStringLiteral("1"));
    serie.AddOrUpdateAttribute(QStringLiteral("Ä"), QStringLiteral("ä"));
    const XmlNode contenitore = edificio.NewChild(QStringLiteral("Contenitore"), QStringLiteral("\n   testo  \n"));
    contenitore.NewChild(QStringLiteral("Figlio"), QStringLiteral("1"));
    // Sections left out: the results and the file settings.
    radice.NewChild(QStringLiteral("Config")).NewChild(QStringLiteral("Versione"), QStringLiteral("9"));
    radice.NewChild(QStringLiteral("Output_11300")).NewChild(QStringLiteral("EP"), QStringLiteral("1"));
    // A long text (its length takes five digits) and many siblings.
    const XmlNode zone = radice.NewChild(QStringLiteral("Zone"));
    zone.NewChild(QStringLiteral("Lungo"), QString(12345, u'x'));
    for (int i = 0; i < 300; ++i)
        zone.NewChild(QStringLiteral("Zona")).AddOrUpdateAttribute(QStringLiteral("id"), QString::number(i));
    return radice;
}

XmlNode Caricato(const char* file)
{
    const XmlNode doc = XmlNode::NuovoDocumento();
    EXPECT_TRUE(doc.LoadXmlFile(QString::fromUtf8(file))) << file;
    return doc;
}

} // namespace

TEST(ImprontaDati, ValoreInvariatoSuiProgettiDiProva)
{
    struct Caso
    {
        const char* nome;
        std::function<XmlNode()> documento;
        const char* atteso;
    };
    const Caso casi[] = {
        {"testi particolari", TestiParticolari,
         "013a606c02be196a93560af70edc2fa55905c11d11508fa5e0b4434133bba83b"},
        {"documento vuoto", [] { return XmlNode::NuovoDocumento(QStringLiteral("dataroot")); },
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"due zone calcolate",
         [] { return Caricato(BRX_TEST_FIXTURES "/../../e2e/fixtures/due_zone.xml"); },
         "d4bf9073f2bbbd895d37e342ab4664c962284f323cb40d330148efbc45655036"},
        {"progetto del motore",
         [] { return Caricato(BRX_TEST_FIXTURES "/../../engine/fixtures/progetto_due_zone.xml"); },
         "31d4240e7f097c4797cbacb71db04e3eb8b626f2e20b58c5d7a507702264053f"},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        const XmlNode doc = caso.documento();
        EXPECT_EQ(mImprontaDati::Calcola(doc), QString::fromLatin1(caso.atteso));
        // Section by section, the same.
        mImprontaDati::Calcolatore calcolo;
        for (XmlNode s = doc.FirstChild(); s; s = s.NextSibling())
            calcolo.Aggiungi(s);
        EXPECT_EQ(calcolo.Risultato(), QString::fromLatin1(caso.atteso));
    }
}

TEST(ImprontaDati, UnCambioDopoLaPrimaImprontaSiVede)
{
    // The same document taken again, changed in one character of one value
    // deep inside, then changed back.
    const XmlNode doc = TestiParticolari();
    const QString prima = mImprontaDati::Calcola(doc);
    ASSERT_EQ(mImprontaDati::Calcola(doc), prima);
    const XmlNode zona = doc.GetChildWithTag(QStringLiteral("Zone")).GetChild(150);
    zona.AddOrUpdateAttribute(QStringLiteral("id"), QStringLiteral("148"));
    const QString cambiata = mImprontaDati::Calcola(doc);
    EXPECT_NE(cambiata, prima);
    zona.AddOrUpdateAttribute(QStringLiteral("id"), QStringLiteral("149"));
    EXPECT_EQ(mImprontaDati::Calcola(doc), prima);
    EXPECT_NE(mImprontaDati::Calcola(doc), cambiata);
}
