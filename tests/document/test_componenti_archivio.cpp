// Transmittance of archive components by kind, and the thermal-bridge data of a project
// component.
#include "document/componenti_archivio.h"
#include "document/pagine/pagina_ponti_termici.h"

#include <gtest/gtest.h>

namespace {

// Checks how a component's XML becomes a transmittance and how a project's thermal bridge fills a
// caller's record. Documento and Componente build small in-memory documents, and the transmittance
// test runs a table of kinds and contents through them. The record tests share the kStrutture
// project: each starts from a record already holding values, calls LeggiDatiPonteTermico, and
// compares the fields written as well as those that must stay. The last test covers the look-up by
// id on its own.
XmlNode Documento(const QString& xml)
{
    XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    // A function that returns a value cannot use ASSERT_TRUE, so a parse failure is reported here
    // and the test goes on with the node as it is.
    EXPECT_TRUE(doc.LoadXml(xml)) << xml.toStdString();
    return doc;
}

XmlNode Componente(const QString& datiComponente)
{
    // The kind is not written in the XML: the tests pass it as an argument, so the same data can
    // be tried under several kinds.
    return Documento(QStringLiteral("<Struttura id=\"X1\"><Dati_Componente>") + datiComponente
                     + QStringLiteral("</Dati_Componente></Struttura>"));
}

TEST(TrasmittanzaComponente, PercorsoSecondoIlTipoATreDecimali)
{
    struct Caso
    {
        const char* tipo;
        QString dati;
        double attesa;
    };
    // Two different values at two paths show which one was read: Opaco must give 0.346 from
    // Output, Ponte termico 9 from the direct child.
    const QString opaco = QStringLiteral("<Output><Trasmittanza_Termica>0.34567</Trasmittanza_Termica></Output>"
                                         "<Trasmittanza_Termica>9</Trasmittanza_Termica>");
    // The window rows follow the fallback: with no Trasmittanza_Totale, 0.34567 under Output gives
    // 0.346; with a total of 0.000 and an empty U, Kw gives 1.6; with Kg alone nothing is usable
    // and the result is 0.
    const Caso casi[] = {
        {"Opaco", opaco, 0.346},
        {"Pavimento", opaco, 0.346},
        {"Trasparente", QStringLiteral("<Output><Trasmittanza_Totale>1.8</Trasmittanza_Totale></Output>"), 1.8},
        {"Ponte termico", opaco, 9.0},
        {"Cassonetto", QStringLiteral("<Trasmittanza_Termica><Valore>1.2344</Valore></Trasmittanza_Termica>"), 1.234},
        // kinds compare exactly
        {"Speciale", opaco, 0.0},
        {"opaco", opaco, 0.0},
        {"", opaco, 0.0},
        // a window not yet aligned: the U it stores, else its frame's Uw
        {"Trasparente", opaco, 0.346},
        {"Trasparente",
         QStringLiteral("<Output><Trasmittanza_Totale>0.000</Trasmittanza_Totale><Trasmittanza_Termica/>"
                        "<Serramento><Kw>1.6</Kw></Serramento></Output>"),
         1.6},
        // missing element or text that is no number
        {"Trasparente", QStringLiteral("<Output><Serramento><Kg>1.1</Kg></Serramento></Output>"), 0.0},
        {"Opaco", QStringLiteral("<Output><Trasmittanza_Termica>abc</Trasmittanza_Termica></Output>"), 0.0},
        // the format's rounding: halves away from zero on the written decimals
        {"Ponte termico", QStringLiteral("<Trasmittanza_Termica>2.0005</Trasmittanza_Termica>"), 2.001},
        {"Ponte termico", QStringLiteral("<Trasmittanza_Termica>0.0005</Trasmittanza_Termica>"), 0.001},
        {"Ponte termico", QStringLiteral("<Trasmittanza_Termica>0.00049</Trasmittanza_Termica>"), 0.0},
        {"Ponte termico", QStringLiteral("<Trasmittanza_Termica>-0.0725</Trasmittanza_Termica>"), -0.073},
        {"Ponte termico", QStringLiteral("<Trasmittanza_Termica>0.9999</Trasmittanza_Termica>"), 1.0},
        {"Ponte termico", QStringLiteral("<Trasmittanza_Termica>1234.5</Trasmittanza_Termica>"), 1234.5},
        // an old file with the decimal comma
        {"Ponte termico", QStringLiteral("<Trasmittanza_Termica>0,1236</Trasmittanza_Termica>"), 0.124},
    };
    for (const Caso& caso : casi) {
        const XmlNode componente = Componente(caso.dati);
        // EXPECT_EQ compares doubles exactly, so the result must be the very double the literal
        // denotes, with no residue left by the rounding.
        EXPECT_EQ(ModuloC::TrasmittanzaComponente(componente, QString::fromUtf8(caso.tipo)), caso.attesa)
            << caso.tipo << " " << caso.dati.toStdString();
    }
    // A null node gives 0 like a missing element, even with a valid kind.
    EXPECT_EQ(ModuloC::TrasmittanzaComponente(XmlNode(), QStringLiteral("Opaco")), 0.0);
}

// A record shaped like the thermal-bridges page's record.
struct Record
{
    qint16 OrigineDatiStruttura = 0;
    QString CodiceStruttura;
    QString Descrizione;
    float Lunghezza = 0.0f;
    qint16 OrigineDati = 0;
    // List choices are held as indices from 0, with -1 for none, while the XML stores codes from
    // 1.
    qint16 TipoPonteTermico = -1;
    qint16 ImmaginePonteTermico = 0;
    qint16 DimensioniPonteTermico = -1;
    float Trasmittanza = 0.0f;
    bool Riscaldamento = true;
    bool Raffrescamento = true;
    bool PonteTermicoCondiviso = false;
    float ValoreEffettivo = 0.0f;

    // Comparing every field lets one EXPECT_EQ on the whole record also catch a write to a field
    // the reader should leave alone. A field added to the record joins the check by itself.
    bool operator==(const Record&) const = default;
};

// Supplies a record already in use, so the tests can tell a kept field from a written one: a
// family still at 4 or an image still at 7 was not touched, whereas a default could hide a reset.
Record RecordDelChiamante()
{
    Record r;
    r.OrigineDatiStruttura = 0;
    r.CodiceStruttura = QStringLiteral("PT01");
    r.Descrizione = QStringLiteral("vecchia");
    r.Lunghezza = 12.5f;
    r.OrigineDati = 1;
    r.TipoPonteTermico = 4;
    r.ImmaginePonteTermico = 7;
    r.DimensioniPonteTermico = 2;
    r.Trasmittanza = 0.5f;
    r.Riscaldamento = false;
    r.Raffrescamento = true;
    r.PonteTermicoCondiviso = true;
    r.ValoreEffettivo = 0.25f;
    return r;
}

// Each component serves a case: OP01 is not a bridge, PT01 sits inside Gruppo so the search must
// go below the root's children, PT02 has a typed value beside a family and image that must be
// ignored, PT03 has no Dati_Componente, and A* has an id that looks like a pattern.
const QString kStrutture = QStringLiteral(
    "<Strutture>"
    "<Struttura id=\"OP01\"><Descrizione>Muro</Descrizione>"
    "<Tipo_Di_Componente><Codice>1</Codice></Tipo_Di_Componente></Struttura>"
    "<Gruppo>"
    "<Struttura id=\"PT01\"><Descrizione>Balcone</Descrizione>"
    "<Tipo_Di_Componente><Codice>3</Codice><Descrizione>Ponte termico</Descrizione></Tipo_Di_Componente>"
    "<Dati_Componente>"
    "<Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati>"
    "<Tipo_Di_Ponte_Termico><Codice>2</Codice></Tipo_Di_Ponte_Termico>"
    "<Immagine_Ponte_Termico>5</Immagine_Ponte_Termico>"
    "<Dimensioni_Ponte_Termico><Codice>3</Codice></Dimensioni_Ponte_Termico>"
    "<Trasmittanza_Termica>0.12345</Trasmittanza_Termica>"
    "</Dati_Componente></Struttura>"
    "</Gruppo>"
    "<Struttura id=\"PT02\"><Descrizione>Manuale</Descrizione>"
    "<Tipo_Di_Componente><Codice>3</Codice></Tipo_Di_Componente>"
    "<Dati_Componente>"
    "<Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati>"
    "<Tipo_Di_Ponte_Termico><Codice>8</Codice></Tipo_Di_Ponte_Termico>"
    "<Immagine_Ponte_Termico>9</Immagine_Ponte_Termico>"
    "<Trasmittanza_Termica>0.4</Trasmittanza_Termica>"
    "</Dati_Componente></Struttura>"
    "<Struttura id=\"PT03\"><Tipo_Di_Componente><Codice>3</Codice></Tipo_Di_Componente></Struttura>"
    "<Struttura id=\"A*\"><Descrizione>Asterisco</Descrizione>"
    "<Tipo_Di_Componente><Codice>3</Codice></Tipo_Di_Componente></Struttura>"
    "</Strutture>");

TEST(LeggiDatiPonteTermico, PonteDaCatalogoRiempieIlRecord)
{
    const XmlNode doc = Documento(kStrutture);
    Record r = RecordDelChiamante();
    ASSERT_TRUE(ModuloC::LeggiDatiPonteTermico(doc, QStringLiteral("pt01"), r)); // lower-case code
    // The expectation starts from the caller's record, so length, flags and the code as the caller
    // wrote it must survive; only the fields set below may change.
    Record atteso = RecordDelChiamante();
    atteso.Descrizione = QStringLiteral("Balcone");
    // Codes become indices by subtracting one: origin 1 gives 0, family 2 gives 1, dimensions 3
    // give 2. The image number 5 is taken as it is.
    atteso.OrigineDati = 0;
    atteso.TipoPonteTermico = 1;
    atteso.ImmaginePonteTermico = 5;
    atteso.DimensioniPonteTermico = 2;
    // The stored 0.12345 is rounded to three decimals before it reaches the float field.
    atteso.Trasmittanza = 0.123f;
    EXPECT_EQ(r, atteso);
}

TEST(LeggiDatiPonteTermico, PsiManualeLasciaFamigliaImmagineEDimensioni)
{
    const XmlNode doc = Documento(kStrutture);
    Record r = RecordDelChiamante();
    ASSERT_TRUE(ModuloC::LeggiDatiPonteTermico(doc, QStringLiteral("PT02"), r));
    Record atteso = RecordDelChiamante();
    atteso.Descrizione = QStringLiteral("Manuale");
    // Origin code 2 gives index 1, which is not the catalogue, so the stored family 8 and image 9
    // are passed over and the caller's 4, 7 and 2 remain.
    atteso.OrigineDati = 1;
    atteso.Trasmittanza = 0.4f;
    EXPECT_EQ(r, atteso);
}

TEST(LeggiDatiPonteTermico, ElementiMancantiDannoIndiciMenoUno)
{
    const XmlNode doc = Documento(kStrutture);
    Record r = RecordDelChiamante();
    ASSERT_TRUE(ModuloC::LeggiDatiPonteTermico(doc, QStringLiteral("PT03"), r));
    // A missing description clears the caller's text instead of leaving "vecchia" beside the new
    // code.
    EXPECT_EQ(r.Descrizione, QString());
    EXPECT_EQ(r.OrigineDati, -1);
    // origin -1 is not the catalogue: the three catalogue fields stay the caller's
    EXPECT_EQ(r.TipoPonteTermico, 4);
    EXPECT_EQ(r.ImmaginePonteTermico, 7);
    EXPECT_EQ(r.DimensioniPonteTermico, 2);
    // Unlike the catalogue fields, the transmittance is written whatever the origin: with no
    // element the caller's 0.5 becomes 0.
    EXPECT_EQ(r.Trasmittanza, 0.0f);
}

TEST(LeggiDatiPonteTermico, ComponenteMancanteOAltroTipoLasciaIlRecord)
{
    const XmlNode doc = Documento(kStrutture);
    // OP01 exists but is of another kind, and NESSUNO is not there. The last three would match
    // something if the code were read as a pattern: "A?" would find A* and "PT0*" would find PT01.
    for (const char* codice : {"OP01", "NESSUNO", "", "  ", "*", "A?", "PT0*"}) {
        // A fresh record for each code keeps a wrong write in one pass from showing up in the
        // next.
        Record r = RecordDelChiamante();
        EXPECT_FALSE(ModuloC::LeggiDatiPonteTermico(doc, QString::fromUtf8(codice), r)) << codice;
        EXPECT_EQ(r, RecordDelChiamante()) << codice;
    }
    // One record goes through both calls, on a null node and on a document with only its root, and
    // the single comparison at the end covers both.
    Record r = RecordDelChiamante();
    EXPECT_FALSE(ModuloC::LeggiDatiPonteTermico(XmlNode(), QStringLiteral("PT01"), r));
    EXPECT_FALSE(ModuloC::LeggiDatiPonteTermico(XmlNode::NuovoDocumento(QStringLiteral("Strutture")),
                                                QStringLiteral("PT01"), r));
    EXPECT_EQ(r, RecordDelChiamante());
}

TEST(LeggiDatiPonteTermico, RiempieIlRecordDellaPagina)
{
    const XmlNode doc = Documento(kStrutture);
    // The same function must also accept the page's own type, so its field names have to keep
    // matching those the reader fills.
    DatiPonteTermico d;
    d.CodiceStruttura = QStringLiteral("PT01");
    d.Lunghezza = 3.0f;
    // The code passed is a field of the very record being filled.
    ASSERT_TRUE(ModuloC::LeggiDatiPonteTermico(doc, d.CodiceStruttura, d));
    EXPECT_EQ(d.Descrizione, QStringLiteral("Balcone"));
    EXPECT_EQ(d.OrigineDati, 0);
    EXPECT_EQ(d.TipoPonteTermico, 1);
    EXPECT_EQ(d.ImmaginePonteTermico, 5);
    EXPECT_EQ(d.DimensioniPonteTermico, 2);
    EXPECT_EQ(d.Trasmittanza, 0.123f);
    EXPECT_EQ(d.Lunghezza, 3.0f);
}

TEST(LeggiDatiPonteTermico, IdConAsteriscoTrovatoSoloPerIntero)
{
    const XmlNode doc = Documento(kStrutture);
    // Letter case is ignored, but the asterisk counts as an ordinary character: "a*" finds A* and
    // not some other id that begins with A.
    EXPECT_EQ(ModuloC::TrovaStruttura(doc, QStringLiteral("a*")).GetAttrValue(QStringLiteral("id")), QStringLiteral("A*"));
    // Read as a pattern, "*" would return the first component; as an id it belongs to none, so the
    // node is null.
    EXPECT_TRUE(ModuloC::TrovaStruttura(doc, QStringLiteral("*")).isNull());
    EXPECT_EQ(ModuloC::TrovaStruttura(doc, QStringLiteral("pt02")).GetAttrValue(QStringLiteral("id")), QStringLiteral("PT02"));
}

} // namespace
