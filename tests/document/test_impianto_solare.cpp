// Solar thermal section: element order, the conditions of each group, the
// reflectance series and the storage inside it, and the reading that stops
// where a container is missing.

#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_solare.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/impianto_solare.h"

#include "app/simboli_locale.h"

#include <QFile>

#include "tests/document/aiuti_impianto.h"

#include <gtest/gtest.h>

namespace {

using namespace AiutiImpianto;

// Fills the collector page so that most groups are written at once. The other tests start from it
// and switch off or change single choices.
PaginaSolareTermico Collettori()
{
    // Italian number symbols apply until this function returns. They must be in force before
    // "12,5" is parsed, so that the comma is read as the decimal sign and gives 12.5.
    SimboliLocale::Temporanei italiani(SimboliLocale::Italiani());
    PaginaSolareTermico p;
    p.Utilizzo = 0;
    p.OrigineDati = 1;
    p.TipologiaCollettore = 2;
    p.CalcoloPer = 0;
    p.SuperficieApertura = CampiNumerici::DaTestoUtente(u"12,5");
    p.Inclinazione = 30.0;
    p.Azimut = -15.0;
    p.Nloop = 0;
    p.RendimentoCollettore = 0.78;
    p.CoeffScambio = 15.0;
    p.Uloop = 1;
    p.A1 = 3.5;
    p.A2 = 0.015;
    p.IAM = 1;
    p.IAMValore = 0.94;
    // The series is set for the whole year first and January is then replaced. That leaves
    // February with code 13 and January with code 1, which the test tells apart.
    p.CambiaRiflettanza(13);
    p.RiflettanzaMesi[0] = 1;
    p.ImpostaNumeroOstruzioni(2);
    p.Ostruzioni[0] = {-30.0, 10.0, 15.5};
    p.Ostruzioni[1] = {40.0, 60.0, 5.0};
    p.AccumuloAcqua = true;
    p.Vnom = 300.0;
    p.RiscaldatoreAusiliario = true;
    p.Integrazione = 1;
    p.Vbu = 150.0;
    p.PerditeDistribuzione = 0;
    p.CircolazioneForzata = true;
    p.PotenzaAusiliari = 0;
    p.PotenzaAusiliariValore = 45.0;
    return p;
}

// Built with the same scope as the page that is read back, because the two are compared whole.
PaginaAccumulo AccumuloSolare()
{
    PaginaAccumulo a(PaginaAccumulo::Ambito::Solare);
    a.Dati.OrigineKBoll = 1;
    a.Dati.KBoll = 1.8f;
    a.Dati.TMediaAccumulo = 55.0f;
    a.Dati.TAmbiente = 15.0f;
    return a;
}

} // namespace

TEST(SolareTermico, OrdineEAndataERitorno)
{
    const XmlNode root = XmlNode::NuovoDocumento(S("dataroot"));
    SolareTermico::xml_write_ST(root, Collettori(), AccumuloSolare());
    const XmlNode st = root.GetChildWithTag(S("Solare_Termico"));
    // Both sides go through Normale, so whatever it evens out does not count as a difference.
    EXPECT_EQ(Normale(st.GetXml()), Normale(LeggiFixture("solare_termico.xml")));
    EXPECT_EQ(Contenuto(st, "Dati_Collettore", "Superficie"), S("12.5"));
    const XmlNode r = st.SearchForTag(XmlNode(), S("Riflettanza"));
    // The origin is written one higher than the choice, 13 becoming 14, while the monthly codes
    // are written unchanged.
    EXPECT_EQ(Contenuto(r, "Origine_Dei_Dati", "Codice"), S("14"));
    EXPECT_EQ(r.GetChildWithTag(S("Codice")).GetAttrValue(S("feb")), S("13"));
    // Reflectances keep two decimals, "0.20", unlike the loop efficiency, which is written as
    // "0.8".
    EXPECT_EQ(r.GetChildWithTag(S("Valore")).GetAttrValue(S("feb")), S("0.20"));
    EXPECT_EQ(r.GetChildWithTag(S("Descrizione")).GetAttrValue(S("feb")), S("Pietrisco"));
    EXPECT_EQ(r.GetChildWithTag(S("Valore")).GetAttrValue(S("gen")), S("0.75"));
    EXPECT_EQ(st.LastChild().GetTag(), S("Accumulo"));

    PaginaSolareTermico letta;
    PaginaAccumulo acc(PaginaAccumulo::Ambito::Solare);
    QString messaggio;
    // The tree is turned into text and parsed again before reading, so the values really pass
    // through their written form.
    ASSERT_TRUE(SolareTermico::xml_read_ST(Carica(root.GetXml()), letta, acc, &messaggio)) << messaggio.toStdString();
    EXPECT_EQ(letta, Collettori());
    EXPECT_EQ(acc, AccumuloSolare());
}

TEST(SolareTermico, CondizioniDeiGruppi)
{
    // Not planned: an empty element, read back as "Non previsto".
    PaginaSolareTermico p;
    const XmlNode root = XmlNode::NuovoDocumento(S("dataroot"));
    SolareTermico::xml_write_ST(root, p, AccumuloSolare());
    EXPECT_EQ(root.GetChildWithTag(S("Solare_Termico")).GetNumChildren(), 0);
    PaginaSolareTermico letta;
    // Set away from the default on purpose: with an untouched page the comparison below would pass
    // even if the reader did nothing.
    letta.Utilizzo = 0;
    PaginaAccumulo acc(PaginaAccumulo::Ambito::Solare);
    ASSERT_TRUE(SolareTermico::xml_read_ST(root, letta, acc));
    EXPECT_EQ(letta, PaginaSolareTermico{});

    // A use, no origin, storage ticked: the use and the storage only.
    p.Utilizzo = 1;
    p.AccumuloAcqua = true;
    const XmlNode root2 = XmlNode::NuovoDocumento(S("dataroot"));
    SolareTermico::xml_write_ST(root2, p, AccumuloSolare());
    const XmlNode st2 = root2.GetChildWithTag(S("Solare_Termico"));
    // The count is asserted first because the next lines index both children.
    ASSERT_EQ(st2.GetNumChildren(), 2);
    EXPECT_EQ(st2.GetChild(0).GetTag(), S("Utilizzo"));
    EXPECT_EQ(st2.GetChild(1).GetTag(), S("Accumulo"));

    // Manual origin with empty cells: twelve empty attributes, read back empty.
    p.OrigineDati = 0;
    // The storage is switched off again, so this case is about the monthly series.
    p.AccumuloAcqua = false;
    const XmlNode root3 = XmlNode::NuovoDocumento(S("dataroot"));
    SolareTermico::xml_write_ST(root3, p, AccumuloSolare());
    const XmlNode q = root3.SearchForTag(XmlNode(), S("Qsolout"));
    ASSERT_EQ(q.NumAttributes(), 12);
    EXPECT_EQ(q.GetAttributeValue(4), S(""));
    ASSERT_TRUE(SolareTermico::xml_read_ST(root3, letta, acc));
    // An empty attribute comes back as an empty field, which is not the same as zero.
    EXPECT_EQ(letta.Qsolout[6], CampoNumero());

    // Loop efficiency from prospetto C.2, no IAM origin, percentage basis
    // with the pumps' power shown as "CALC".
    PaginaSolareTermico c = Collettori();
    // Choices are written one higher here too: loop choice 2 becomes code 3, and a missing IAM
    // choice, -1, becomes 0.
    c.Nloop = 2;
    c.IAM = -1;
    c.CalcoloPer = 1;
    c.PercentualeFabbisogno = 60.0;
    // Drops the two obstacles that came with Collettori. The count is still written, as 0, with no
    // obstacle elements after it.
    c.ImpostaNumeroOstruzioni(0);
    c.PotenzaAusiliari = 1;
    c.PotenzaAusiliariCalcolata = true;
    const XmlNode root4 = XmlNode::NuovoDocumento(S("dataroot"));
    SolareTermico::xml_write_ST(root4, c, AccumuloSolare());
    const XmlNode st4 = root4.GetChildWithTag(S("Solare_Termico"));
    EXPECT_EQ(Contenuto(st4, "EtaLoop", "Origine_Dei_Dati", "Codice"), S("3"));
    EXPECT_EQ(Contenuto(st4, "EtaLoop", "Valore"), S("0.8"));
    // The page still holds a collector efficiency of 0.78, but with this loop choice it is left
    // out and the value written is 0.8.
    EXPECT_FALSE(st4.GetChildWithTag(S("EtaLoop")).GetChildWithTag(S("EtaZero")));
    EXPECT_EQ(Contenuto(st4.GetChildWithTag(S("Y")), "IAM", "Origine_Dei_Dati", "Codice"), S("0"));
    EXPECT_EQ(Contenuto(st4, "Dati_Collettore", "Percentuale_Fabbisogno"), S("60"));
    EXPECT_EQ(Contenuto(st4.GetChildWithTag(S("Y")), "Ostruzioni", "Numero_Ostruzioni"), S("0"));
    EXPECT_FALSE(st4.SearchForTag(XmlNode(), S("Ostruzione")));
    // The page still holds 45, yet a power marked as calculated is written as 0.
    EXPECT_EQ(Contenuto(st4, "Fabbisogno_Ausiliari", "Valore"), S("0"));

    // A type but no sizing basis: the collector data hold the type alone,
    // and the storage and circulation data still come back.
    PaginaSolareTermico t = Collettori();
    // Without a sizing basis the loop group is not written, so the choice 0 in t comes back as -1,
    // while the later groups keep their values.
    t.CalcoloPer = -1;
    const XmlNode root5 = XmlNode::NuovoDocumento(S("dataroot"));
    SolareTermico::xml_write_ST(root5, t, AccumuloSolare());
    const XmlNode st5 = root5.GetChildWithTag(S("Solare_Termico"));
    EXPECT_EQ(st5.GetChildWithTag(S("Dati_Collettore")).GetNumChildren(), 1);
    EXPECT_FALSE(st5.GetChildWithTag(S("EtaLoop")));
    PaginaSolareTermico l5;
    ASSERT_TRUE(SolareTermico::xml_read_ST(root5, l5, acc));
    EXPECT_EQ(l5.TipologiaCollettore, 2);
    EXPECT_EQ(l5.Nloop, -1);
    EXPECT_EQ(l5.Vbu, CampoNumero(150.0));
    EXPECT_TRUE(l5.CircolazioneForzata);
    EXPECT_EQ(l5.PotenzaAusiliariValore, CampoNumero(45.0));
}

TEST(SolareTermico, LetturaCheSiFermaEFileMalformati)
{
    // A missing heater container ends the reading there.
    const XmlNode root = Carica(S("<dataroot><Solare_Termico><Utilizzo><Codice>1</Codice></Utilizzo>"
                                  "<Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati>"
                                  "<Accumulo_SiNo>True</Accumulo_SiNo><Accumulo_Solare><Vnom>200</Vnom>"
                                  "<Riscaldatore_Ausiliario_SiNo>True</Riscaldatore_Ausiliario_SiNo></Accumulo_Solare>"
                                  "<Circolazione_Forzata_Acqua>True</Circolazione_Forzata_Acqua>"
                                  "</Solare_Termico></dataroot>"));
    PaginaSolareTermico p;
    PaginaAccumulo acc(PaginaAccumulo::Ambito::Solare);
    // A missing container ends the reading but is no failure: the result is true, and what was
    // read before that point stays.
    ASSERT_TRUE(SolareTermico::xml_read_ST(root, p, acc));
    EXPECT_EQ(p.Vnom, CampoNumero(200.0));
    EXPECT_TRUE(p.RiscaldatoreAusiliario);
    EXPECT_FALSE(p.CircolazioneForzata) << "reading stopped at the missing heater";

    // Counts and codes out of range are clamped and reported.
    const XmlNode rotta = Carica(S("<dataroot><Solare_Termico><Utilizzo><Codice>2</Codice></Utilizzo>"
                                   "<Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati>"
                                   "<Dati_Collettore><Tipologia><Codice>77</Codice></Tipologia></Dati_Collettore>"
                                   "<EtaLoop/><X><ULoop/></X><Y><IAM/><Riflettanza><Codice gen=\"99\"/></Riflettanza>"
                                   "<Ostruzioni><Numero_Ostruzioni>40</Numero_Ostruzioni><Ostruzione><Altezza>3"
                                   "</Altezza></Ostruzione></Ostruzioni></Y></Solare_Termico></dataroot>"));
    QString messaggio;
    // Here the result is false, yet reading goes on past the bad type code, since the obstacles
    // near the end are still filled in.
    EXPECT_FALSE(SolareTermico::xml_read_ST(rotta, p, acc, &messaggio));
    EXPECT_FALSE(messaggio.isEmpty());
    EXPECT_EQ(p.TipologiaCollettore, -1);
    // Code 99 for January is replaced by the default reflectance, not kept.
    EXPECT_EQ(p.RiflettanzaMesi[0], RiflettanzaPredefinita);
    // The 40 obstacles asked for are cut to the maximum. The file describes one, so the first has
    // height 3 and the second stays empty rather than zero.
    EXPECT_EQ(p.Ostruzioni.size(), static_cast<std::size_t>(MaxOstruzioniSolari));
    EXPECT_EQ(p.Ostruzioni[0].Altezza, CampoNumero(3.0));
    EXPECT_FALSE(p.Ostruzioni[1].Altezza.has_value());
}
