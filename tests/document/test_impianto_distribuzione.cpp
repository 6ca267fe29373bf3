// Plant sections of the heating side and of domestic hot water: the Appendix A
// pipe data, emission and regulation, heating distribution, the storages and
// the DHW sections of a zone and of the building. Round trips on the page
// states, element order against golden fragments, the two reader forms, the
// look-ups that must take the root's own element, and malformed files.

#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_acs.h"
#include "document/pagine/impianto_distribuzione.h"
#include "document/pagine/impianto_emissione_regolazione.h"
#include "document/pagine/pagina_zone_generale.h"
#include "xml/percorsi_xml.h"
#include "document/sezioni/impianto_accumulo.h"
#include "document/sezioni/impianto_acs.h"
#include "document/sezioni/impianto_appendice_a.h"
#include "document/sezioni/impianto_comuni.h"
#include "document/sezioni/impianto_distribuzione.h"
#include "document/sezioni/impianto_emissione_regolazione.h"

#include "app/liste_impianti.h"
#include "app/simboli_locale.h"

#include <QFile>

#include <functional>

#include "tests/document/aiuti_impianto.h"

#include <gtest/gtest.h>

namespace {

using namespace AiutiImpianto;

// The pipe data as read back: a laying that takes no ground data has their
// blank 0.7 and 0.1 written empty, read as 0.
DatiAppendiceA SenzaTerreno(DatiAppendiceA a)
{
    // The record comes in by value, so the caller's copy keeps its ground data. The tests apply
    // this to the expected record, never to the one read, wherever the whole record is compared
    // after a round trip.
    a.LambdaG = 0.0f;
    a.Profondita = 0.0f;
    return a;
}

// The pipe data written under a root of their own.
XmlNode Scritta(const DatiAppendiceA& a)
{
    // XmlNode works as a handle on a shared tree: a const node can still be written under, and
    // what a writer adds below r is seen through r afterwards. The pipe data land in a child
    // Appendice_A of this root.
    const XmlNode r = XmlNode::NuovoDocumento(S("R"));
    SystemInfo::ScriviAppendiceA(r, a);
    return r;
}

// The sample pipe record most of these tests start from. It must match the golden fragment
// appendice_a.xml, so a value changed here needs the same change there. Tests that need a variant
// alter their own copy, since it is returned by value.
DatiAppendiceA TubiInCentrale()
{
    DatiAppendiceA a;
    // The reset comes first so that fields not set below hold the page's blank values and not
    // plain zeros. The ground data, for example, are then 0.7 and 0.1, which is what SenzaTerreno
    // later has to undo.
    AzzeraAppendiceA(a);
    // Position 3 matters for the round trips: with it the pump, valve and flange counts set below
    // come back from the file. With position 1 the reader leaves them alone, as
    // StaffeEPezziSpecialiSecondoLaPosizione shows.
    a.PosizioneTubazioni = 3;
    a.FattoreBtrx = 0.0f;
    a.PercentualeRecupero = 80;
    a.OrigineTrasmittanza = 0;
    a.TipoTubazioni = 1;
    a.DiametroEsterno = 0.0337f;
    // The layer count is stored as a float and must agree with the filled entries of Strati, here
    // 0 and 1. The reader uses the count to decide how many layers to take.
    a.NumeroStrati = 2.0f;
    a.Strati[0] = {1, 0.02f, TestoOrigineStrato(S("UNI/TS 11300-2:2008  Prospetto A2")), 0.04f};
    a.Strati[1] = {2, 0.01f, TestoOrigineStrato(S("Inserimento manuale")), 0.035f};
    a.Trasmittanza = 0.25f;
    a.Lunghezza = 12.5f;
    // The bracket length below is read back only while this flag is true, so a round trip that
    // compares the whole record needs it set.
    a.StaffePresenti = true;
    a.LunghezzaStaffe = 0.5f;
    a.NumeroPompe = 2;
    a.NumeroValvole = 1;
    a.NumeroFlange = 4;
    a.LunghezzaEquivalente = 3.2f;
    a.TrasmittanzaEquivalente = 0.3f;
    // Index and text must name the same entry. The writer turns index 0 into code 1, and when the
    // origin is read or the transmittance flag derived, the text counts too, because index 0 means
    // a different entry in the one-entry list.
    a.OrigineTempMedia = 0;
    a.DescrizioneOrigineTempMedia = S("UNI/TS 11300-2:2008  Appendice A.3.1");
    a.TemperaturaMandata = 70.0f;
    a.TemperaturaRitorno = 55.0f;
    a.PotenzaUnitaTerminali = 24.0f;
    a.EsponenteCurvaTerminali = 1.3f;
    a.TerminaleProspettoA1 = 0;
    a.TempMediaRiscaldamento = 62.5f;
    // The cooling origin and its 12 °C are taken by readers asked for them through
    // TemperaturaRaffrescamento. The DHW sections do not read them, so their test resets both in
    // the expected record.
    a.OrigineTempMediaRaffrescamento = 0;
    a.TempMediaRaffrescamento = 12.0f;
    return a;
}

// One heating distribution section by the Appendix A method, with pumps and fans both present, so
// that a round trip goes through the pipe data and both groups of auxiliaries. It also stands in
// as the heating section that the building DHW reader must not mistake for its own.
DatiDistribuzioneZona SezioneAppendiceA()
{
    DatiDistribuzioneZona d;
    PaginaDistrRiscaldamento::AzzeraRecord(d);
    d.Descrizione = S("Montanti");
    d.ModalitaFunzionamento = 0;
    // The method is held as text and not as an index. The writer looks the text up for the code,
    // which is 2 for this one, and a text that is not in the list is still kept, with code 0.
    d.MetodoDiCalcolo = S(MetodoDistribuzioneAppendiceA);
    d.CircuitoPrimario = true;
    d.AppendiceA = TubiInCentrale();
    d.PompePresenti = true;
    d.FunzionamentoPompa = 1;
    d.VelocitaPompa = 1;
    d.FvPompa = 0.6f;
    d.Wpo = {0, 1.0f, 1500.0f, 3.5f, 0.0f};
    d.VentilatoriPresenti = true;
    d.FunzionamentoVentilatore = 0;
    d.VelocitaVentilatore = 0;
    d.FvVentilatore = 1.0f;
    d.OrigineWvn = 0;
    // Value 1 means the fan efficiency is not known, so the current, voltage and power factor
    // below apply instead. The air flow, pressure and efficiency stay at the blank values
    // AzzeraRecord gave them.
    d.ConoscoRendimento = 1;
    d.TipoVentilatore = 1;
    d.CorrenteAssorbita = 1.2f;
    d.Tensione = 400.0f;
    d.CosFi = 0.85f;
    // The figure is close to the three-phase product, square root of 3 × 400 × 1.2 × 0.85, about
    // 706.7. The tests here do not calculate it; they need it only to come back unchanged.
    d.PotenzaElettricaVentilatore = 706.6f;
    return d;
}

// A complete emission and regulation subsystem, with only the description chosen by the caller.
// With "Radiatori piano terra" it must reproduce the golden fragment emissione_regolazione.xml, so
// values changed here have to be changed there too.
DatiSottosistemaER Sottosistema(const char* descrizione)
{
    DatiSottosistemaER d;
    PaginaEmissioneRegolazione::AzzeraRecord(d);
    d.Descrizione = S(descrizione);
    d.Raffrescamento = false;
    d.Volume = 350.0f;
    d.AltezzaLocale = 2.7f;
    d.PotenzaTotaleTerminali = 12.5f;
    d.OrigineEmissione = 1;
    // An index into a list of terminals that depends on the room height above. With 2.7 m it
    // refers to the list for low rooms; a test that changes the height changes what this number
    // means.
    d.Terminali = 2;
    d.PerPareteRiflettente = 1;
    // Choices are zero-based indices and -1 means nothing chosen. In the file a choice becomes
    // index plus 1, so -1 is written as code 0 and index 3 as code 4.
    d.TipoPannelli = -1;
    d.OrigineCaricoTermico = 0;
    d.RendimentoEmissione = 0.93f;
    d.AusiliariPresenti = true;
    d.OrigineAusiliari = 1;
    d.FabbisogniElettrici = 45.0f;
    d.FunzionamentoVentilatore = 1;
    d.OrigineRegolazione = 0;
    d.TipoRegolazione = 3;
    d.CaratteristicheRegolazione = 4;
    d.RendimentoRegolazione = 0.97f;
    return d;
}

} // namespace

// --- Appendix A ---------------------------------------------------------------------------

// The record of an owner whose method leaves it unused, with one value no
// reader takes: named once, the other values taken as the file holds them
// (the save then changes only that one).
TEST(AppendiceA, NascostaConUnValoreIlleggibileLoNominaEPrendeGliAltri)
{
    // Each case carries a function that spoils one value in an otherwise valid tree, and the text
    // the message must then contain. The function gets the Appendice_A element itself, not the
    // root.
    struct Caso
    {
        const char* nome;
        std::function<void(const XmlNode&)> guasta;
        const char* nominato;
    };
    const Caso casi[] = {
        {"numero", [](const XmlNode& a) { a.UpdateChildContent(S("Lunghezza_Elementi"), S("abc")); }, "abc"},
        {"codice di nessuna voce",
         [](const XmlNode& a) {
             // Both the code and the description are spoiled. Changing the code alone would leave
             // a description that still names a valid entry, and the case is about a choice that
             // matches no entry either way.
             const XmlNode t = mCalcolo::TrovaNodo(a, S("Trasmittanza_Tubazioni_Dati_Calcolo"), S("Tipo_Tubazioni"));
             t.UpdateChildContent(S("Codice"), S("99"));
             t.UpdateChildContent(S("Descrizione"), S("Sud-Sud"));
         },
         "\"99\""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const XmlNode r = XmlNode::NuovoDocumento(S("Rendimento_Distribuzione"));
        SystemInfo::ScriviAppendiceA(r, TubiInCentrale());
        // The tree is serialized and parsed again before it is spoiled, so the reader works on
        // what a file would hold. The spoiling goes through the same handle that is read below.
        const XmlNode letta = Carica(r.GetXml());
        c.guasta(letta.GetChildWithTag(S("Appendice_A")));
        DatiAppendiceA d;
        AzzeraAppendiceA(d);
        Sezioni::EsitoLettura esito(S("Distribuzione"));
        SystemInfo::OpzioniAppendiceA opzioni;
        opzioni.TemperaturaRaffrescamento = true;
        // The reader for unused pipe data names a bad value but still reports success. The
        // ordinary LeggiAppendiceA, given a layer count out of range, reports failure instead.
        SystemInfo::LeggiAppendiceANascosta(letta, d, opzioni, esito);
        // Told without stopping the read.
        EXPECT_TRUE(esito.Riuscita());
        // A count of exactly 1 catches both a value that is never named and one named twice. The
        // second case looks for 99 together with its quotes, so the digits elsewhere in the
        // message would not count.
        EXPECT_EQ(esito.Messaggio().count(QString::fromUtf8(c.nominato)), 1) << esito.Messaggio().toStdString();
        EXPECT_FALSE(Sezioni::ValoriNonPresi(esito.Messaggio())) << esito.Messaggio().toStdString();
        const DatiAppendiceA scritta = TubiInCentrale();
        // The fields compared here lie around the spoiled ones, to show that the read went on past
        // them. The spoiled fields themselves, the length in one case and the pipe type in the
        // other, are left out because the test fixes no value for them.
        EXPECT_EQ(d.Trasmittanza, scritta.Trasmittanza);
        EXPECT_EQ(d.NumeroStrati, scritta.NumeroStrati);
        EXPECT_EQ(d.Strati[1].LambdaStrato, scritta.Strati[1].LambdaStrato);
        EXPECT_EQ(d.TemperaturaMandata, scritta.TemperaturaMandata);
        EXPECT_EQ(d.PercentualeRecupero, scritta.PercentualeRecupero);
    }
}

// Two checks on the same tree: the written element against the golden fragment, which fixes the
// order of the elements, then the parsed text against the record. The first catches a change that
// writer and reader make together, which a round trip alone would let through.
TEST(AppendiceA, OrdineDegliElementiEAndataERitorno)
{
    const XmlNode r = XmlNode::NuovoDocumento(S("Rendimento_Distribuzione"));
    SystemInfo::ScriviAppendiceA(r, TubiInCentrale());
    EXPECT_EQ(Normale(r.GetChildWithTag(S("Appendice_A")).GetXml()), Normale(LeggiFixture("appendice_a.xml")));

    DatiAppendiceA letto;
    AzzeraAppendiceA(letto);
    Sezioni::EsitoLettura esito(S("Appendice_A"));
    SystemInfo::OpzioniAppendiceA opzioni;
    // Without this option the reader would not be asked for the cooling temperature, and the
    // comparison of the whole record below expects the sample's 12 °C.
    opzioni.TemperaturaRaffrescamento = true;
    SystemInfo::LeggiAppendiceA(Carica(r.GetXml()), letto, opzioni, esito);
    EXPECT_TRUE(esito.Riuscita()) << esito.Messaggio().toStdString();
    DatiAppendiceA atteso = SenzaTerreno(TubiInCentrale());  // insulated pipes in air
    // The flag is worked out from the other fields, and the record read back already carries it.
    // The expected record needs the same step or the two would differ in a field nobody typed.
    SystemInfo::DerivaTrasmittanzaDaCalcolare(atteso);
    EXPECT_EQ(letto, atteso);
}

// Checks the code and text written for each choice. The code is index plus 1, while the
// description of the pipe type depends on the position as well, so it is empty when either of the
// two is missing.
TEST(AppendiceA, TestiDelleScelteECodici)
{
    struct Caso {
        int posizione, tipo;
        const char* codice;
        const char* descrizione;
    };
    // Traced: position 4 with type 1 gives code 2 and the text for buried pairs. Position -1 with
    // the same type still gives code 2 but no text, and type -1 gives code 0 and no text even
    // though position 2 is set.
    for (const Caso& c : {Caso{4, 1, "2", "Tubazioni in coppia interrate"},
                          Caso{0, 2, "3", "Tubazione singola incassata nella muratura"}, Caso{-1, 1, "2", ""},
                          Caso{2, -1, "0", ""}}) {
        DatiAppendiceA a;
        AzzeraAppendiceA(a);
        a.PosizioneTubazioni = c.posizione;
        a.TipoTubazioni = c.tipo;
        const XmlNode r = XmlNode::NuovoDocumento(S("R"));
        SystemInfo::ScriviAppendiceA(r, a);
        EXPECT_EQ(Contenuto(r, "Appendice_A", "Trasmittanza_Tubazioni_Dati_Calcolo", "Tipo_Tubazioni", "Codice"),
                  S(c.codice));
        EXPECT_EQ(Contenuto(r, "Appendice_A", "Trasmittanza_Tubazioni_Dati_Calcolo", "Tipo_Tubazioni", "Descrizione"),
                  S(c.descrizione));
    }

    DatiAppendiceA a;
    AzzeraAppendiceA(a);
    // These two origins are floats used as indices. -1 gives code 0 and an empty text; 0 gives
    // code 1 and the text of the first entry, formula A.18 for the depth.
    a.OrigineLambdaG = -1.0f;
    a.OrigineProfondita = 0.0f;
    // The index and the text disagree on purpose: no method is chosen but an old text is still in
    // the record. The index wins, so heating is written with code 0 and an empty text, and the
    // stale text does not reach the file.
    a.OrigineTempMedia = -1;
    a.DescrizioneOrigineTempMedia = S("Inserimento manuale");
    const XmlNode r = XmlNode::NuovoDocumento(S("R"));
    SystemInfo::ScriviAppendiceA(r, a);
    // SearchForTag, started with an empty node, looks at any depth below r, while GetChildWithTag
    // sees direct children only. The deep search suits a small tree like this one; in a whole
    // project it can meet an element of the same name elsewhere.
    const XmlNode t = r.SearchForTag(XmlNode(), S("Trasmittanza_Tubazioni_Dati_Calcolo"));
    EXPECT_EQ(Contenuto(t, "Conduttivita_Materiale_Intorno_Tubo", "Origine_Dei_Dati", "Codice"), S("0"));
    EXPECT_EQ(Contenuto(t, "Conduttivita_Materiale_Intorno_Tubo", "Origine_Dei_Dati", "Descrizione"), S(""));
    EXPECT_EQ(Contenuto(t, "Profondita_Incasso_z", "Origine_Dei_Dati", "Codice"), S("1"));
    EXPECT_EQ(Contenuto(t, "Profondita_Incasso_z", "Origine_Dei_Dati", "Descrizione"),
              S("UNI/TS 11300-2:2008 Appendice A - formula A.18"));
    EXPECT_EQ(Contenuto(t, "Numero_Strati_Isolanti"), S("")) << "no layers: the box empty, never 0";
    EXPECT_FALSE(t.GetChildWithTag(S("Strato")));
    const XmlNode tm = r.SearchForTag(XmlNode(), S("Dati_Temperatura_Media"));
    EXPECT_EQ(Contenuto(tm, "Riscaldamento", "Origine_Dei_Dati", "Codice"), S("0"));
    EXPECT_EQ(Contenuto(tm, "Riscaldamento", "Origine_Dei_Dati", "Descrizione"), S(""));
    // The cooling origin was never set here, so this is the choice AzzeraAppendiceA leaves. Code 1
    // is the manual entry for cooling, while for the heating networks the manual entry has code 2.
    EXPECT_EQ(Contenuto(tm, "Raffrescamento", "Origine_Dei_Dati", "Codice"), S("1"));
    EXPECT_EQ(Contenuto(tm, "Raffrescamento", "Origine_Dei_Dati", "Descrizione"), S("Inserimento manuale"));
}

// The mean water temperature's origin as each host stores it: a host that
// offers the manual entry alone (hot water networks, a primary circuit)
// stores it as code 1 of its one-entry list, the heating networks by the
// full list. Each reads back as the entry written, with no notice; the full
// list's code for the manual entry, or another method by its text, is read
// by the full list in any host.
TEST(AppendiceA, OrigineDellaTemperaturaMediaSecondoLaPagina)
{
    const QString manuale = S("Inserimento manuale");
    const QString a31 = S("UNI/TS 11300-2:2008  Appendice A.3.1");
    const struct
    {
        const char* nome;
        bool soloManuale;
        int indice;            // the page's entry, index in the list it shows
        QString testo;
        const char* codice;    // as written
        bool avviso = false;   // a notice at the read
    } casi[] = {
        {"rete ACS, manuale", true, 0, manuale, "1"},
        {"riscaldamento, manuale", false, 1, manuale, "2"},
        {"riscaldamento, A.3.1", false, 0, a31, "1"},
        {"riscaldamento, prospetto A.1", false, 2, S("UNI/TS 11300-2:2008  Prospetto A.1 (media stagionale)"), "3"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        DatiAppendiceA a = TubiInCentrale();
        // Index and text are set together because the index alone is ambiguous. The first and
        // third cases both hold index 0 and are written with code 1, yet one is the manual entry
        // and the other A.3.1; the description, and the list the host offers, tell them apart.
        a.OrigineTempMedia = c.indice;
        a.DescrizioneOrigineTempMedia = c.testo;
        const XmlNode r = Scritta(a);
        const XmlNode tm = r.SearchForTag(XmlNode(), S("Dati_Temperatura_Media"));
        EXPECT_EQ(Contenuto(tm, "Riscaldamento", "Origine_Dei_Dati", "Codice"), S(c.codice));
        DatiAppendiceA letto;
        AzzeraAppendiceA(letto);
        Sezioni::EsitoLettura esito(S("Appendice_A"));
        SystemInfo::OpzioniAppendiceA opzioni;
        opzioni.SoloTemperaturaManuale = c.soloManuale;
        SystemInfo::LeggiAppendiceA(Carica(r.GetXml()), letto, opzioni, esito);
        EXPECT_TRUE(esito.Riuscita()) << esito.Messaggio().toStdString();
        // Success is not enough, since a notice does not make the read fail. The message must be
        // empty too, so that opening a file written by this same program tells the user nothing.
        EXPECT_EQ(esito.Messaggio(), QString());
        EXPECT_EQ(letto.OrigineTempMedia, c.indice);
        EXPECT_EQ(letto.DescrizioneOrigineTempMedia, c.testo);
    }

    // Stored otherwise (by hand, by another program): each names its entry.
    const struct
    {
        const char* nome;
        bool soloManuale;
        const char* codice;
        QString testo;
        QString voce;         // the entry read
        bool avviso;
    } altri[] = {
        {"rete ACS, codice della lista intera", true, "2", manuale, manuale, false},
        {"rete ACS, A.3.1 per testo", true, "1", a31, a31, false},
        {"riscaldamento, codice 1 e testo manuale", false, "1", manuale, a31, true},
    };
    // How the three cases resolve: code 2 in a manual-only host is the manual entry of the full
    // list; code 1 with the A.3.1 text follows the text in such a host, with no notice; in a
    // heating network code 1 with the manual text follows the code, so A.3.1 is read and a notice
    // is given.
    for (const auto& c : altri) {
        SCOPED_TRACE(c.nome);
        const XmlNode r = XmlNode::NuovoDocumento(S("R"));
        SystemInfo::ScriviAppendiceA(r, TubiInCentrale());
        // The path goes down through Riscaldamento because its sibling Raffrescamento has an
        // Origine_Dei_Dati of its own. Code and description are then overwritten in place in the
        // tree, before it is serialized for the reader.
        const XmlNode o = r.SearchForTag(XmlNode(), S("Dati_Temperatura_Media"))
                              .GetChildWithTag(S("Riscaldamento"))
                              .GetChildWithTag(S("Origine_Dei_Dati"));
        o.UpdateChildContent(S("Codice"), S(c.codice));
        o.UpdateChildContent(S("Descrizione"), c.testo);
        DatiAppendiceA letto;
        AzzeraAppendiceA(letto);
        Sezioni::EsitoLettura esito(S("Appendice_A"));
        SystemInfo::OpzioniAppendiceA opzioni;
        opzioni.SoloTemperaturaManuale = c.soloManuale;
        SystemInfo::LeggiAppendiceA(Carica(r.GetXml()), letto, opzioni, esito);
        EXPECT_EQ(esito.Messaggio().contains(S("vale il codice")), c.avviso) << esito.Messaggio().toStdString();
        // The index read back refers to the list the reader used, and that is the one-entry list
        // only for a manual-only host with code 1. For code 2 it is the full list, where the
        // manual entry has index 1. The QByteArray compares the characters of the code; a bare ==
        // would compare pointers.
        const QStringList& voci = c.soloManuale && c.voce == manuale && QByteArray(c.codice) == "1"
                                      ? mArrayCombo::ListaMetodiTemperaturaMediaManuale()
                                      : mArrayCombo::ListaMetodiTemperaturaMedia();
        // value() returns an empty string for an index outside the list, so an origin left at -1
        // shows up as a failed comparison and not as an access out of bounds.
        EXPECT_EQ(voci.value(letto.OrigineTempMedia), c.voce);
    }
}

// The layer count in the file is not to be believed: the record has room for five layers, and the
// file may declare more than it contains. The test drives the count past both ends, 7 and then -3.
TEST(AppendiceA, StratiOltreCinqueVengonoLimitati)
{
    // Seven layers declared, two present, followed by other elements: the
    // record keeps at most five layers and the walk stops where they end.
    DatiAppendiceA a = TubiInCentrale();
    const XmlNode r = XmlNode::NuovoDocumento(S("R"));
    SystemInfo::ScriviAppendiceA(r, a);
    const XmlNode t = r.SearchForTag(XmlNode(), S("Trasmittanza_Tubazioni_Dati_Calcolo"));
    // Only the count changes; the tree still holds the two Strato elements the writer made,
    // followed by the other elements of the section. A reader that trusted the count would run on
    // into those.
    t.GetChildWithTag(S("Numero_Strati_Isolanti")).SetContent(S("7"));

    DatiAppendiceA letto;
    AzzeraAppendiceA(letto);
    // A marker in the fifth slot. The count is limited to 5 but two elements exist, so slots 2 to
    // 4 have nothing to be read from, and the marker shows that such a slot is left as it was.
    letto.Strati[4] = {9, 0.5f, TestoOrigineStrato(S("x")), 9.0f};
    Sezioni::EsitoLettura esito(S("Appendice_A"));
    SystemInfo::LeggiAppendiceA(r, letto, SystemInfo::OpzioniAppendiceA{}, esito);
    // Limiting the count is reported as a failure, although the layers and the values after them
    // are still taken. The caller thus gets a usable record and knows it differs from the file.
    EXPECT_FALSE(esito.Riuscita());
    EXPECT_EQ(letto.NumeroStrati, 5.0f);
    EXPECT_EQ(letto.Strati[0], a.Strati[0]);
    EXPECT_EQ(letto.Strati[1], a.Strati[1]);
    EXPECT_EQ(letto.Strati[4].NumeroStrato, 9) << "a layer past the elements keeps its value";
    EXPECT_EQ(letto.Trasmittanza, a.Trasmittanza) << "reading goes on after the layers";

    // The same tree and the same record are used again, now with a negative count. It is raised to
    // 0 and reported, and a fresh EsitoLettura is needed because the first one already holds a
    // failure.
    t.GetChildWithTag(S("Numero_Strati_Isolanti")).SetContent(S("-3"));
    Sezioni::EsitoLettura esito2(S("Appendice_A"));
    SystemInfo::LeggiAppendiceA(r, letto, SystemInfo::OpzioniAppendiceA{}, esito2);
    EXPECT_EQ(letto.NumeroStrati, 0.0f);
    EXPECT_FALSE(esito2.Riuscita());
}

// Two groups of values that the reader takes only under a condition: the bracket length when
// brackets are present, and the fittings when the position is the boiler room. Here neither
// condition holds.
TEST(AppendiceA, StaffeEPezziSpecialiSecondoLaPosizione)
{
    DatiAppendiceA a = TubiInCentrale();
    a.StaffePresenti = false;
    a.LunghezzaStaffe = 0.5f;
    a.PosizioneTubazioni = 1;
    const XmlNode r = XmlNode::NuovoDocumento(S("R"));
    SystemInfo::ScriviAppendiceA(r, a);
    // The length is written although the brackets are switched off: the writer keeps the typed
    // value in the file, and it is the reader that passes over it.
    EXPECT_EQ(Contenuto(r.SearchForTag(XmlNode(), S("Singolarita")), "Lunghezza_Equivalente"), S("0.5"));

    DatiAppendiceA letto;
    AzzeraAppendiceA(letto);
    // A value the file does not contain. The file holds 0.5, so finding 7 afterwards proves the
    // reader left the field alone; a field blank beforehand could not show the difference from a
    // reset.
    letto.LunghezzaStaffe = 7.0f;
    Sezioni::EsitoLettura esito(S("Appendice_A"));
    SystemInfo::LeggiAppendiceA(r, letto, SystemInfo::OpzioniAppendiceA{}, esito);
    EXPECT_FALSE(letto.StaffePresenti);
    EXPECT_EQ(letto.LunghezzaStaffe, 7.0f);
    EXPECT_EQ(letto.NumeroPompe, 0) << "fittings are read only in the boiler room";
}

// The mean water temperature typed as 0 °C is a temperature and comes back
// as 0; one nobody typed is written empty and read empty. An earlier file
// that wrote a section with no method yet holds 0 there: kept as stored.
TEST(AppendiceA, TemperaturaMediaZeroDigitatoEVuotaDistinte)
{
    struct Caso {
        const char* nome;
        int origine;
        // The field is an optional float: nullopt is an empty box and 0.0f a typed zero, and the
        // two never compare equal. That lets the checks below tell one from the other without a
        // separate flag.
        CampoSingolo temperatura;
        const char* nelFile;
        CampoSingolo riletta;
    };
    const Caso casi[] = {
        {"0 typed, manual entry", 1, 0.0f, "0", 0.0f},
        {"nothing typed, manual entry", 1, std::nullopt, "", std::nullopt},
        {"-5 typed", 1, -5.0f, "-5", -5.0f},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DatiAppendiceA a = TubiInCentrale();
        a.OrigineTempMedia = c.origine;
        a.DescrizioneOrigineTempMedia = c.origine < 0 ? QString() : S("Inserimento manuale");
        a.TempMediaRiscaldamento = c.temperatura;
        const XmlNode r = XmlNode::NuovoDocumento(S("R"));
        SystemInfo::ScriviAppendiceA(r, a);
        const XmlNode riscaldamento =
            mCalcolo::TrovaNodo(r, S("Appendice_A"), S("Dati_Temperatura_Media"), S("Riscaldamento"));
        EXPECT_EQ(riscaldamento.GetChildContent(S("Temp_Media")), S(c.nelFile));

        DatiAppendiceA letto;
        AzzeraAppendiceA(letto);
        // 99 is in none of the cases, so it shows whether the read touched the field at all. For
        // the empty box the result must be nullopt: an empty element clears the field and does not
        // leave the old number standing.
        letto.TempMediaRiscaldamento = 99.0f;
        Sezioni::EsitoLettura esito(S("Appendice_A"));
        SystemInfo::LeggiAppendiceA(r, letto, SystemInfo::OpzioniAppendiceA{}, esito);
        EXPECT_TRUE(esito.Riuscita()) << esito.Messaggio().toStdString();
        EXPECT_EQ(letto.TempMediaRiscaldamento, c.riletta);
    }

    // A file of an earlier version: a section with no method, 0 written.
    DatiAppendiceA a = TubiInCentrale();
    a.OrigineTempMedia = -1;
    a.DescrizioneOrigineTempMedia.clear();
    a.TempMediaRiscaldamento = 0.0f;
    const XmlNode r = XmlNode::NuovoDocumento(S("R"));
    SystemInfo::ScriviAppendiceA(r, a);
    DatiAppendiceA letto;
    AzzeraAppendiceA(letto);
    Sezioni::EsitoLettura esito(S("Appendice_A"));
    SystemInfo::LeggiAppendiceA(r, letto, SystemInfo::OpzioniAppendiceA{}, esito);
    // An empty optional is different from 0.0f, so this fails if the reader turns the stored 0
    // into an empty box because no method is chosen.
    EXPECT_EQ(letto.TempMediaRiscaldamento, 0.0f);
}

// The terminals' supply and return temperatures (Appendix A.3.1): a box
// emptied, by the user or by another method, is written empty and read back
// empty; 0 °C is a temperature, written and read as 0.
TEST(AppendiceA, TemperatureDeiTerminaliVuoteOZero)
{
    struct Caso
    {
        const char* nome;
        CampoSingolo mandata, ritorno;
        // The expected text for each box is given separately because the two boxes are
        // independent. In the last case the supply is written as 45 while the return beside it
        // stays empty.
        const char *mandataNelFile, *ritornoNelFile;
    };
    const Caso casi[] = {
        {"typed", 70.0f, 55.0f, "70", "55"},
        {"0 °C typed", 0.0f, 0.0f, "0", "0"},
        {"emptied", std::nullopt, std::nullopt, "", ""},
        {"one emptied", 45.0f, std::nullopt, "45", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DatiAppendiceA a = TubiInCentrale();
        a.TemperaturaMandata = c.mandata;
        a.TemperaturaRitorno = c.ritorno;
        const XmlNode r = Scritta(a);
        const XmlNode a4 = mCalcolo::TrovaNodo(r, S("Appendice_A"), S("Dati_Temperatura_Media"), S("Riscaldamento"),
                                               S("Appendice_A4"));
        EXPECT_EQ(a4.GetChildContent(S("Temperatura_Mandata")), S(c.mandataNelFile));
        EXPECT_EQ(a4.GetChildContent(S("Temperatura_Ritorno")), S(c.ritornoNelFile));

        DatiAppendiceA letto;
        AzzeraAppendiceA(letto);
        // Both fields start from a number found in no case, so the emptied boxes have to be
        // cleared by the read itself. Left at their blank values, they could pass without being
        // read.
        letto.TemperaturaMandata = letto.TemperaturaRitorno = 99.0f;
        Sezioni::EsitoLettura esito(S("Appendice_A"));
        SystemInfo::LeggiAppendiceA(r, letto, SystemInfo::OpzioniAppendiceA{}, esito);
        EXPECT_TRUE(esito.Riuscita()) << esito.Messaggio().toStdString();
        EXPECT_EQ(letto.TemperaturaMandata, c.mandata);
        EXPECT_EQ(letto.TemperaturaRitorno, c.ritorno);
    }
}

// Fixes when the flag that the transmittance is still to be calculated goes up. It is tested on
// the derivation alone, with no file involved, because the readers rely on the same function.
TEST(AppendiceA, TrasmittanzaDaCalcolare)
{
    struct Caso {
        int origine, tipo, posizione, origineTemp;
        const char* descrizione;
        bool atteso;
    };
    // In these cases an origin or type other than 0 gives false whatever the rest. With both at 0
    // the position decides: 1 and 2 give true whatever the temperature origin, 3 and 4 give false,
    // and position 0 depends on the text, false for the manual entry and true for another one.
    for (const Caso& c : {Caso{0, 0, 2, -1, "", true}, Caso{0, 0, 1, 2, "", true}, Caso{1, 0, 2, 0, "", false},
                          Caso{0, 1, 2, 0, "", false}, Caso{0, 0, 4, 0, "", false},
                          Caso{0, 0, 0, 0, "Inserimento manuale", false}, Caso{0, 0, 0, 0, "x", true},
                          Caso{0, 0, 3, 2, "x", false}}) {
        DatiAppendiceA a;
        a.OrigineTrasmittanza = c.origine;
        a.TipoTubazioni = c.tipo;
        a.PosizioneTubazioni = c.posizione;
        a.OrigineTempMedia = c.origineTemp;
        a.DescrizioneOrigineTempMedia = S(c.descrizione);
        SystemInfo::DerivaTrasmittanzaDaCalcolare(a);
        EXPECT_EQ(a.TrasmittanzaDaCalcolare, c.atteso) << c.posizione << " " << c.origineTemp;
    }
}

// --- Emission and regulation ----------------------------------------------------------------

TEST(EmissioneRegolazione, OrdineEAndataERitorno)
{
    PaginaEmissioneRegolazione p;
    p.Elementi = {Sottosistema("Radiatori piano terra")};
    const XmlNode zona = XmlNode::NuovoDocumento(S("Zona"));
    SystemInfo::ScriviEmissioneRegolazione(zona, p);
    EXPECT_EQ(Normale(zona.GetChildWithTag(S("Emissione_Regolazione")).GetXml()),
              Normale(LeggiFixture("emissione_regolazione.xml")));

    PaginaEmissioneRegolazione letta;
    QString messaggio;
    EXPECT_TRUE(SystemInfo::LeggiEmissioneRegolazione(Carica(zona.GetXml()), letta, &messaggio))
        << messaggio.toStdString();
    EXPECT_EQ(letta.Elementi, p.Elementi);
}

// Empty entries are written as empty elements so that the positions of the others survive. On
// reading, one in the middle is kept and one at the end is dropped: four entries are written and
// three come back.
TEST(EmissioneRegolazione, ElencoConVuotoInMezzoEInFondo)
{
    PaginaEmissioneRegolazione p;
    DatiSottosistemaER vuoto;
    PaginaEmissioneRegolazione::AzzeraRecord(vuoto);
    p.Elementi = {Sottosistema("A"), vuoto, Sottosistema("B"), vuoto};
    const XmlNode zona = XmlNode::NuovoDocumento(S("Zona"));
    SystemInfo::ScriviEmissioneRegolazione(zona, p);
    const XmlNode sezione = zona.GetChildWithTag(S("Emissione_Regolazione"));
    ASSERT_EQ(sezione.GetNumChildren(), 4);
    EXPECT_EQ(sezione.GetChild(1).GetNumChildren(), 0);

    PaginaEmissioneRegolazione letta;
    // The page is given extra rows before the read. The reader must replace what is there,
    // otherwise rows of the zone shown earlier would stay mixed in with the new ones.
    letta.AggiungiRiga();
    letta.AggiungiRiga();
    letta.AggiungiRiga();
    letta.AggiungiRiga();
    ASSERT_TRUE(SystemInfo::LeggiEmissioneRegolazione(zona, letta));
    ASSERT_EQ(letta.Elementi.size(), 3u) << "the trailing blank adds nothing";
    EXPECT_EQ(letta.Elementi[0].Descrizione, S("A"));
    // The expected value is the default record, all zeros, and not the blank that AzzeraRecord
    // prepares. The two differ, and the section without entries at the end of this test gives the
    // AzzeraRecord form instead.
    EXPECT_EQ(letta.Elementi[1], DatiSottosistemaER{}) << "an empty element in the middle keeps its place, all zero";
    EXPECT_EQ(letta.Elementi[2].Descrizione, S("B"));

    // A section without any entry leaves one blank entry.
    const XmlNode vuota = XmlNode::NuovoDocumento(S("Zona"));
    vuota.NewChild(S("Emissione_Regolazione"));
    // The page still holds the three entries of the previous read, so this also checks that an
    // empty section reduces the list to one entry.
    ASSERT_TRUE(SystemInfo::LeggiEmissioneRegolazione(vuota, letta));
    ASSERT_EQ(letta.Elementi.size(), 1u);
    EXPECT_EQ(letta.Elementi[0], vuoto);
}

// Terminal index 0 is written with two different texts, because the list it points into is chosen
// by room height. At 4.5 m it is the warm air generator, while at 4.0 m it is still the radiator
// list, so 4.0 itself counts as low.
TEST(EmissioneRegolazione, AusiliariAssentiETerminaliPerAltezza)
{
    PaginaEmissioneRegolazione p;
    DatiSottosistemaER d = Sottosistema("Alto");
    d.AusiliariPresenti = false;
    d.AltezzaLocale = 4.5f;
    d.Terminali = 0;
    DatiSottosistemaER e = Sottosistema("Basso");
    e.AltezzaLocale = 4.0f;
    e.Terminali = 0;
    p.Elementi = {d, e};
    const XmlNode zona = XmlNode::NuovoDocumento(S("Zona"));
    SystemInfo::ScriviEmissioneRegolazione(zona, p);
    const XmlNode s0 = zona.SearchForTag(XmlNode(), S("Sottosistema"));
    EXPECT_EQ(Contenuto(s0, "Emissione", "Terminali", "Descrizione"),
              S("Generatore d'aria calda singolo a basamento o pensile"));
    EXPECT_EQ(Contenuto(s0.NextSibling(), "Emissione", "Terminali", "Descrizione"),
              S("Radiatori su parete esterna isolata"));
    // The auxiliaries of this entry are switched off, and their 45 is written all the same. The
    // read below depends on that to give the values back behind the unticked box.
    EXPECT_EQ(Contenuto(s0, "Emissione", "Ausiliari", "Fabbisogni_Elettrici"), S("45"));

    PaginaEmissioneRegolazione letta;
    ASSERT_TRUE(SystemInfo::LeggiEmissioneRegolazione(zona, letta));
    // Out of view, the auxiliaries keep their stored values.
    EXPECT_FALSE(letta.Elementi[0].AusiliariPresenti);
    EXPECT_EQ(letta.Elementi[0].OrigineAusiliari, 1);
    EXPECT_EQ(letta.Elementi[0].FabbisogniElettrici, 45.0f);
    EXPECT_EQ(letta.Elementi[0].FunzionamentoVentilatore, 1);
    EXPECT_EQ(letta.Elementi[1].FabbisogniElettrici, 45.0f);
}

// The file has a word where a code belongs, a code beyond the list, and no regulation data at all.
// The read must return false with a message, yet keep what it could understand, here the
// description X.
TEST(EmissioneRegolazione, FileMalformatoNonFaDanni)
{
    const XmlNode zona = Carica(S("<Zona><Emissione_Regolazione><Sottosistema><Descrizione>X</Descrizione>"
                                  "<Emissione><Origine_Dei_Dati><Codice>abc</Codice></Origine_Dei_Dati>"
                                  "<Terminali><Codice>99</Codice></Terminali></Emissione>"
                                  "</Sottosistema></Emissione_Regolazione></Zona>"));
    PaginaEmissioneRegolazione letta;
    QString messaggio;
    EXPECT_FALSE(SystemInfo::LeggiEmissioneRegolazione(zona, letta, &messaggio));
    EXPECT_FALSE(messaggio.isEmpty());
    ASSERT_EQ(letta.Elementi.size(), 1u);
    EXPECT_EQ(letta.Elementi[0].Descrizione, S("X"));
    // Code 99 would be index 98 by the usual rule. It becomes -1, nothing chosen, so the page is
    // not handed an index outside its list; the unreadable code of the origin ends the same way.
    EXPECT_EQ(letta.Elementi[0].Terminali, -1);
    EXPECT_EQ(letta.Elementi[0].OrigineEmissione, -1);
}

// --- Heating distribution ------------------------------------------------------------------

TEST(Distribuzione, AndataERitornoConAppendiceA)
{
    PaginaDistrRiscaldamento p;
    p.Elementi = {SezioneAppendiceA()};
    const XmlNode root = XmlNode::NuovoDocumento(S("dataroot"));
    SystemInfo::ScriviDistribuzione(root, p);
    EXPECT_EQ(Contenuto(root, "Distribuzione", "Zona", "Rendimento_Distribuzione", "Metodo_Di_Calcolo", "Codice"), S("2"));

    PaginaDistrRiscaldamento letta;
    QString messaggio;
    ASSERT_TRUE(SystemInfo::LeggiDistribuzione(Carica(root.GetXml()), letta, &messaggio)) << messaggio.toStdString();
    ASSERT_EQ(letta.Elementi.size(), 1u);
    // The expected record starts as a copy of what was written, and is then corrected only where
    // the file does not bring a value back. A new field that is not stored would make the
    // comparison fail until it is dealt with here.
    DatiDistribuzioneZona atteso = p.Elementi[0];
    atteso.AppendiceA = SenzaTerreno(atteso.AppendiceA);
    SystemInfo::DerivaTrasmittanzaDaCalcolare(atteso.AppendiceA);
    // The pump factor is not stored; the section is fan-only without
    // known efficiency, so the air data keep their blank values.
    atteso.Wpo.Fattore = 0.0f;
    EXPECT_EQ(letta.Elementi[0], atteso);
}

// What a page keeps behind an unticked box or another choice is written, and
// read back as written: open and save change nothing, and the user who ticks
// "Sono presenti ausiliari" later finds the values typed before.
TEST(Distribuzione, ValoriNascostiRestanoDopoApriESalva)
{
    // This record has both auxiliary boxes unticked but real values behind them. The values differ
    // from plain zeros, so that a reader or writer dropping hidden data would be noticed.
    DatiDistribuzioneZona d;
    PaginaDistrRiscaldamento::AzzeraRecord(d);
    d.Descrizione = S("Senza ausiliari");
    d.RendimentoRiscaldamento = 0.93f;
    d.PompePresenti = false;
    d.FunzionamentoPompa = 1;
    d.VelocitaPompa = 1;
    d.FvPompa = 0.6f;
    d.Wpo.TipoCalcolo = 1;
    d.Wpo.PortataAcqua = 1.5f;
    d.Wpo.Prevalenza = 20.0f;
    d.Wpo.PotenzaElettrica = 60.0f;
    d.VentilatoriPresenti = false;
    d.FunzionamentoVentilatore = 1;
    d.VelocitaVentilatore = 1;
    d.FvVentilatore = 0.6f;
    d.OrigineWvn = 1;
    d.ConoscoRendimento = 0;
    d.PortataAria = 800.0f;
    d.PressioneTotale = 120.0f;
    d.RendimentoElettroventilatore = 0.55f;
    d.TipoVentilatore = 1;
    d.CorrenteAssorbita = 1.2f;
    d.Tensione = 230.0f;
    d.CosFi = 0.9f;
    // The second record hides its values in another way: the fans are present, but the efficiency
    // is marked as not known, which puts the air flow, pressure and efficiency out of use while
    // they remain filled in.
    DatiDistribuzioneZona conVentilatori = d;
    conVentilatori.Descrizione = S("Ventilatori senza rendimento noto");
    conVentilatori.VentilatoriPresenti = true;
    conVentilatori.ConoscoRendimento = 1;

    PaginaDistrRiscaldamento p;
    p.Elementi = {d, conVentilatori};
    const XmlNode primo = XmlNode::NuovoDocumento(S("dataroot"));
    SystemInfo::ScriviDistribuzione(primo, p);
    PaginaDistrRiscaldamento letta;
    QString messaggio;
    ASSERT_TRUE(SystemInfo::LeggiDistribuzione(Carica(primo.GetXml()), letta, &messaggio)) << messaggio.toStdString();
    ASSERT_EQ(letta.Elementi.size(), 2u);
    // The copy changed only the description and the choices, so both entries must show the same
    // stored values and one set of checks serves for the two.
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const DatiDistribuzioneZona& l = letta.Elementi[i];
        EXPECT_EQ(l.FvPompa, 0.6f);
        EXPECT_EQ(l.FvVentilatore, 0.6f);
        EXPECT_EQ(l.Wpo.PotenzaElettrica, 60.0f);
        EXPECT_EQ(l.FunzionamentoPompa, 1);
        EXPECT_EQ(l.PortataAria, 800.0f);
        EXPECT_EQ(l.RendimentoElettroventilatore, 0.55f);
        EXPECT_EQ(l.Tensione, 230.0f);
        EXPECT_EQ(l.CosFi, 0.9f);
        EXPECT_EQ(l.TipoVentilatore, 1);
    }
    // Written again: the same document.
    const XmlNode secondo = XmlNode::NuovoDocumento(S("dataroot"));
    SystemInfo::ScriviDistribuzione(secondo, letta);
    // Comparing the whole text also covers the fields not listed above. A value lost or altered on
    // reading would normally surface here as a difference between the two documents.
    EXPECT_EQ(secondo.GetXml(), primo.GetXml());
}

// Three sections side by side, one for each way the method can be stored: the manual entry, the
// tables, and a text the program does not know. Each keeps its own figures, whichever method is in
// use.
TEST(Distribuzione, MetodiERendimenti)
{
    // No method is set on this record, so it has the one AzzeraRecord gives, which is the manual
    // entry. It is written with code 3, as checked below.
    DatiDistribuzioneZona manuale;
    PaginaDistrRiscaldamento::AzzeraRecord(manuale);
    manuale.Descrizione = S("Manuale");
    manuale.RendimentoRiscaldamento = 0.93f;
    manuale.RendimentoRaffrescamento = 0.97f;

    DatiDistribuzioneZona prospetto;
    PaginaDistrRiscaldamento::AzzeraRecord(prospetto);
    prospetto.Descrizione = S("Prospetto");
    prospetto.MetodoDiCalcolo = S(MetodoDistribuzioneProspetti);
    // Heating only. The cooling floor count set below is therefore out of use, and is there to
    // show that it survives the round trip.
    prospetto.ModalitaFunzionamento = 1;
    prospetto.TipoImpianto = 0;
    prospetto.TipoIsolamento = 2;
    prospetto.TipoDistribuzione = 1;
    prospetto.ValoreProspetto = 0.925f;
    prospetto.NumeroPianiRaffrescamento = 3;
    prospetto.RendimentoRiscaldamento = 0.9f;

    DatiDistribuzioneZona ignoto;
    PaginaDistrRiscaldamento::AzzeraRecord(ignoto);
    ignoto.Descrizione = S("Ignoto");
    ignoto.MetodoDiCalcolo = S("Metodo sconosciuto");
    ignoto.RendimentoRiscaldamento = 0.8f;

    PaginaDistrRiscaldamento p;
    p.Elementi = {manuale, prospetto, ignoto};
    const XmlNode root = XmlNode::NuovoDocumento(S("dataroot"));
    SystemInfo::ScriviDistribuzione(root, p);
    const XmlNode z0 = root.SearchForTag(XmlNode(), S("Zona"));
    EXPECT_EQ(Contenuto(z0, "Rendimento_Distribuzione", "Metodo_Di_Calcolo", "Codice"), S("3"));
    EXPECT_EQ(Contenuto(z0, "Rendimento_Distribuzione", "Inserimento_Manuale", "Riscaldamento"), S("0.93"));
    EXPECT_EQ(Contenuto(z0, "Rendimento_Distribuzione", "Valori_Da_Prospetti", "Riscaldamento", "Numero_Piani", "Codice"),
              S("0"));
    // A method the list does not know is written with code 0, never as the
    // first method.
    EXPECT_EQ(Contenuto(z0.NextSibling().NextSibling(), "Rendimento_Distribuzione", "Metodo_Di_Calcolo", "Codice"), S("0"));

    PaginaDistrRiscaldamento letta;
    ASSERT_TRUE(SystemInfo::LeggiDistribuzione(root, letta));
    ASSERT_EQ(letta.Elementi.size(), 3u);
    EXPECT_EQ(letta.Elementi[0].RendimentoRiscaldamento, 0.93f);
    EXPECT_EQ(letta.Elementi[0].RendimentoRaffrescamento, 0.97f);
    const DatiDistribuzioneZona& lp = letta.Elementi[1];
    EXPECT_EQ(lp.ValoreProspetto, 0.925f);
    EXPECT_EQ(lp.TipoIsolamento, 2);
    EXPECT_EQ(lp.RendimentoRiscaldamento, 0.9f) << "the typed efficiency, out of view, is kept as stored";
    EXPECT_EQ(lp.NumeroPianiRaffrescamento, 3) << "heating only: the cooling choice is kept as stored all the same";
    // The code in the file is 0 and says nothing, so the text must have come from the description.
    // The user's method would be lost on opening and saving if the reader went by the code alone.
    EXPECT_EQ(letta.Elementi[2].MetodoDiCalcolo, S("Metodo sconosciuto"));
    EXPECT_EQ(letta.Elementi[2].RendimentoRiscaldamento, 0.8f);
}

// Covers the forms in which a heating distribution can arrive without usable sections: a single
// empty Zona, or no Distribuzione element at all. Both must leave exactly one record of zeros, so
// the page has a row to show.
TEST(Distribuzione, SecondaFormaDelLettore)
{
    // One blank section: one empty Zona, read back as one record of zeros.
    PaginaDistrRiscaldamento p;
    const XmlNode root = XmlNode::NuovoDocumento(S("dataroot"));
    SystemInfo::ScriviDistribuzione(root, p);
    ASSERT_EQ(root.GetChildWithTag(S("Distribuzione")).GetNumChildren(), 1);
    PaginaDistrRiscaldamento letta;
    // An extra row, so the page holds more than the file does. The size check after the read then
    // shows that the old rows were replaced and not merely added to.
    letta.AggiungiRiga();
    ASSERT_TRUE(SystemInfo::LeggiDistribuzione(root, letta));
    ASSERT_EQ(letta.Elementi.size(), 1u);
    EXPECT_EQ(letta.Elementi[0], DatiDistribuzioneZona{});

    // No section at all: the same.
    letta.AggiungiRiga();
    ASSERT_TRUE(SystemInfo::LeggiDistribuzione(XmlNode::NuovoDocumento(S("dataroot")), letta));
    ASSERT_EQ(letta.Elementi.size(), 1u);
    EXPECT_EQ(letta.Elementi[0], DatiDistribuzioneZona{});

    // Blank sections are compacted away before writing.
    DatiDistribuzioneZona vuoto;
    PaginaDistrRiscaldamento::AzzeraRecord(vuoto);
    // A description made of blanks only still counts as an empty section, so this entry is
    // expected to disappear along with truly empty ones.
    vuoto.Descrizione = S("   ");
    p.Elementi = {SezioneAppendiceA(), vuoto, SezioneAppendiceA()};
    const XmlNode root2 = XmlNode::NuovoDocumento(S("dataroot"));
    SystemInfo::ScriviDistribuzione(root2, p);
    EXPECT_EQ(root2.GetChildWithTag(S("Distribuzione")).GetNumChildren(), 2);
    // Writing changes the page itself: the empty section is removed from p and not just left out
    // of the file. Row indices taken before a save may no longer fit afterwards. The emission
    // section differs, since its empty entries are written.
    EXPECT_EQ(p.Elementi.size(), 2u);
}

// --- Storages -------------------------------------------------------------------------------

TEST(Accumulo, PerditeOrarieDigitateConLaVirgola)
{
    // The Italian symbols must be in force before the text is converted below, since the same
    // characters mean something else in another locale: with the English symbols "1,234" is 1234.
    SimboliLocale::Temporanei italiani(SimboliLocale::Italiani());
    PaginaAccumulo p;
    p.ImpostaAccumuloPresente(true);
    // Origin 1 is the entered hourly loss. The KBoll given below belongs to the calculation, so it
    // is expected to be written empty and not as 3.
    p.OrigineDati = 1;
    p.Qls = CampiNumerici::DaTestoUtente(u"12,5");
    p.Dati.KBoll = 3.0f;
    p.AmbienteNonRiscaldato = true;
    const XmlNode root = XmlNode::NuovoDocumento(S("dataroot"));
    SystemInfo::ScriviAccumuloRiscaldamento(root, p);
    const XmlNode pa = root.SearchForTag(XmlNode(), S("Perdite_Accumulo"));
    EXPECT_EQ(Contenuto(pa, "Perdite_Orarie_Accumulo"), S("12.5"));
    // The code is the one for index 0, but the text beside it is empty because the whole
    // calculation is out of use. A check on the code alone would suggest that a method had been
    // chosen.
    EXPECT_EQ(Contenuto(pa, "Calcolo_KBoll", "Origine_Dei_Dati", "Codice"), S("1"));
    EXPECT_EQ(Contenuto(pa, "Calcolo_KBoll", "Origine_Dei_Dati", "Descrizione"), S(""));
    EXPECT_EQ(Contenuto(pa, "Calcolo_KBoll", "KBoll"), S("")) << "hidden by the origin: empty, never 0";
    EXPECT_EQ(Contenuto(pa, "Origine_Dei_Dati", "Descrizione"), S("Inserimento manuale"));

    PaginaAccumulo letta;
    ASSERT_TRUE(SystemInfo::LeggiAccumuloRiscaldamento(root, letta));
    EXPECT_TRUE(letta.AccumuloPresente);
    EXPECT_EQ(letta.OrigineDati, 1);
    EXPECT_EQ(letta.Qls, CampoNumero(12.5));
    EXPECT_TRUE(letta.AmbienteNonRiscaldato);
}

// The opposite of the test above: the losses are calculated, but the transmittance that goes into
// them is entered. The tank surface is then not needed and is written empty, while KBoll and the
// temperatures are stored.
TEST(Accumulo, PerditeCalcolateConUstManuale)
{
    PaginaAccumulo p;
    p.ImpostaAccumuloPresente(true);
    p.OrigineDati = 0;
    p.Dati.OrigineKBoll = 1;
    p.Dati.SuperficieEsterna = 4.0f;
    p.Dati.KBoll = 2.25f;
    p.Dati.TMediaAccumulo = 60.0f;
    p.Dati.TAmbiente = 15.0f;
    const XmlNode root = XmlNode::NuovoDocumento(S("dataroot"));
    SystemInfo::ScriviAccumulo(root, p);
    const XmlNode k = root.SearchForTag(XmlNode(), S("Calcolo_KBoll"));
    EXPECT_EQ(Contenuto(k, "Origine_Dei_Dati", "Codice"), S("2"));
    EXPECT_EQ(Contenuto(k, "Origine_Dei_Dati", "Descrizione"), S("Inserimento manuale"));
    EXPECT_EQ(Contenuto(k, "Superficie_Esterna"), S("")) << "hidden by the entered Ust: empty, never 0";
    EXPECT_EQ(Contenuto(k, "KBoll"), S("2.25"));

    PaginaAccumulo letta;
    // The page already has a surface and the file has an empty element for it. The read must leave
    // the 9, unlike the mean water temperature of the pipes, where an empty element clears the
    // box.
    letta.Dati.SuperficieEsterna = 9.0f;
    ASSERT_TRUE(SystemInfo::LeggiAccumulo(root, letta));
    EXPECT_EQ(letta.Dati.SuperficieEsterna, 9.0f) << "the tank values stay with an entered Ust";
    EXPECT_EQ(letta.Dati.KBoll, 2.25f);
    EXPECT_EQ(letta.Dati.TMediaAccumulo, 60.0f);
}

TEST(Accumulo, RiscaldamentoSpentoNonPrendeGliAltriAccumuli)
{
    // The heating storage is off (empty root Accumulo) while the zone's DHW
    // storage and the building's DHW storage come earlier or deeper in the
    // file: the heating page must stay as its reset left it.
    PaginaAccumulo riscaldamento;
    PaginaAccumulo acs(PaginaAccumulo::Ambito::ACS);
    acs.ImpostaAccumuloPresente(true);
    acs.OrigineDati = 1;
    acs.Qls = 40.0;
    PaginaACSDistribuzione dist;
    PaginaACSCircuitoPrimario circuito;

    const XmlNode root = XmlNode::NuovoDocumento(S("dataroot"));
    const XmlNode zona = root.NewChild(S("Zone")).NewChild(S("Zona"));
    PaginaACSQhw qhw;
    // Without a generator the zone's Accumulo element is written with no content. The generator
    // has to be switched on for the zone's storage to hold the 7 that the heating page might
    // wrongly pick up.
    qhw.CambiaGeneratore(true);
    qhw.Accumulo = true;
    qhw.QAcc = 7.0;
    PaginaZoneGenerale generale;
    // The order of these three writes sets the order in the file: the zone's storage first, then
    // the empty heating one, then the building's. A search by name from the root would meet the
    // zone's first.
    SystemInfo::ScriviACSZona(zona, qhw, generale);
    SystemInfo::ScriviAccumuloRiscaldamento(root, riscaldamento);
    SystemInfo::ScriviACSImpianto(root, dist, acs, circuito);
    ASSERT_TRUE(root.SearchForTag(XmlNode(), S("Accumulo")));

    const XmlNode riletto = Carica(root.GetXml());
    PaginaAccumulo r;
    ASSERT_TRUE(SystemInfo::LeggiAccumuloRiscaldamento(riletto, r));
    // Comparing with a fresh page covers each field at once. The flag, the 7 of the zone or the 40
    // of the building DHW, taken by mistake, would make the two differ.
    EXPECT_EQ(r, PaginaAccumulo{});

    PaginaAccumulo a(PaginaAccumulo::Ambito::ACS);
    PaginaACSDistribuzione d2;
    PaginaACSCircuitoPrimario c2;
    ASSERT_TRUE(SystemInfo::LeggiACSImpianto(riletto, d2, a, c2));
    EXPECT_TRUE(a.AccumuloPresente);
    EXPECT_EQ(a.Qls, CampoNumero(40.0));

    // Without a heating storage element at all, nothing deeper is taken.
    const XmlNode senza = Carica(riletto.GetXml());
    senza.RemoveChild(S("Accumulo"));
    PaginaAccumulo r2;
    ASSERT_TRUE(SystemInfo::LeggiAccumuloRiscaldamento(senza, r2));
    EXPECT_EQ(r2, PaginaAccumulo{});
}

// --- Zone DHW -------------------------------------------------------------------------------

TEST(ACSZona, AndataERitornoConCostantiECoefficienti)
{
    SimboliLocale::Temporanei italiani(SimboliLocale::Italiani());
    PaginaACSQhw p;
    DatiFabbisognoACS f;
    PaginaACSQhw::AzzeraRecord(f);
    f.Descrizione = S("Alloggi");
    f.CalcoloPer = 0;
    f.SuperficieUtile = 95.5f;
    f.NumeroUnita = 3;
    f.Vw = 412.3f;
    p.Elementi = {f};
    // The choice is made before the value is typed. The same order is kept in the rest of this
    // set-up, because changing a choice can refill the fields that depend on it, as the system
    // type does with its coefficients.
    p.CambiaOrigineEtaEr(1);
    p.EtaErog = CampiNumerici::DaTestoUtente(u"0,95");
    p.CambiaGeneratore(true);
    p.CambiaOrigineGn(1);
    p.CambiaTipoApparecchio(3);
    p.Versione = 1;
    p.EtaGn = 0.9;
    p.OrigineDistribuzione = 0;
    // Choosing the system type loads the table's coefficients, 0.08 for the loss. The values typed
    // below must come after it or they would be overwritten, and reading them back as 0.1 and 0.45
    // shows that the reader does not reload the table over them.
    p.CambiaTipologiaSistema(1);
    p.CoefficientePerdita = 0.1;     // typed over the table's 0.08
    p.CoefficienteRecupero = 0.45;
    p.Accumulo = true;
    p.OrigineAccumulo = 0;
    p.AmbienteNonRiscaldato = true;
    p.QAcc = 60.0;
    PaginaZoneGenerale generale;
    // The water constants belong to the general page of the zone but are stored in the DHW
    // section, so writer and reader both take the two pages together. The specific heat is left at
    // its default of 1.162.
    generale.ACSMassaH2O = 998.0;
    generale.ACSTempErogazione = 45.0;

    const XmlNode zona = XmlNode::NuovoDocumento(S("Zona"));
    SystemInfo::ScriviACSZona(zona, p, generale);
    EXPECT_EQ(Normale(zona.GetChildWithTag(S("Acqua_Calda_Sanitaria")).GetXml()), Normale(LeggiFixture("acs_zona.xml")));

    // Another zone's values are on the pages when this zone is loaded.
    PaginaACSQhw letta;
    PaginaZoneGenerale g2;
    g2.ACSMassaH2O = 1.0;
    g2.ACSCaloreSpecH2O = 2.0;
    QString messaggio;
    ASSERT_TRUE(SystemInfo::LeggiACSZona(Carica(zona.GetXml()), letta, g2, &messaggio)) << messaggio.toStdString();
    EXPECT_EQ(g2.ACSMassaH2O, 998.0);
    // Nobody typed this value for the zone. It is written as the default and must still replace
    // the 2.0 left by the other zone, otherwise constants would leak from one zone to the next.
    EXPECT_EQ(g2.ACSCaloreSpecH2O, 1.162);
    EXPECT_EQ(g2.ACSTempErogazione, 45.0);
    EXPECT_EQ(letta.Elementi, p.Elementi);
    EXPECT_EQ(letta.EtaErog, CampoNumero(0.95));
    EXPECT_EQ(letta.Versione, 1);
    EXPECT_EQ(letta.EtaGn, CampoNumero(0.9));
    EXPECT_EQ(letta.TipologiaSistema, 1);
    EXPECT_EQ(letta.CoefficientePerdita, CampoNumero(0.1));
    EXPECT_EQ(letta.CoefficienteRecupero, CampoNumero(0.45));
    EXPECT_TRUE(letta.Accumulo);
    EXPECT_EQ(letta.QAcc, CampoNumero(60.0));
}

// A page with no generator writes just one child under Generatore_ACS and an empty storage, even
// with the storage ticked, while the default constants and emission efficiency are still written
// out in full.
TEST(ACSZona, GeneratoreAssenteEVersioni)
{
    PaginaACSQhw p;
    p.Accumulo = true;
    const XmlNode zona = XmlNode::NuovoDocumento(S("Zona"));
    SystemInfo::ScriviACSZona(zona, p, PaginaZoneGenerale{});
    const XmlNode acs = zona.GetChildWithTag(S("Acqua_Calda_Sanitaria"));
    EXPECT_EQ(acs.GetChildWithTag(S("Generatore_ACS")).GetNumChildren(), 1);
    EXPECT_EQ(acs.GetChildWithTag(S("Accumulo")).GetNumChildren(), 0);
    EXPECT_EQ(Contenuto(acs, "Dati_Generali_ACS", "Calore_Specifico"), S("1.162"));
    EXPECT_EQ(Contenuto(acs, "Erogazione", "Rendimento_Erogazione"), S("0.95"));
    EXPECT_EQ(Contenuto(acs, "Distribuzione", "Inserimento_Manuale", "Rendimento_Distribuzione"), S(""));

    struct Caso {
        int tipo, versione;
        const char* testo;
    };
    // The version's text depends on the type of appliance: index 1 is "A condensazione" for type
    // 3, while type 2 offers "-" at index 0. The type is set before the version in the loop, so
    // that the index refers to the right list.
    for (const Caso& c : {Caso{2, 0, "-"}, Caso{3, 1, "A condensazione"}, Caso{0, 2, "Tipo C senza pilota"}}) {
        PaginaACSQhw q;
        q.CambiaGeneratore(true);
        q.CambiaTipoApparecchio(c.tipo);
        q.Versione = c.versione;
        const XmlNode z = XmlNode::NuovoDocumento(S("Zona"));
        SystemInfo::ScriviACSZona(z, q, PaginaZoneGenerale{});
        EXPECT_EQ(Contenuto(z, "Acqua_Calda_Sanitaria", "Generatore_ACS", "Versione_Generatore", "Descrizione"),
                  S(c.testo));
    }

    // Writing twice replaces the element.
    SystemInfo::ScriviACSZona(zona, p, PaginaZoneGenerale{});
    EXPECT_EQ(zona.NumChildrenHavingTag(S("Acqua_Calda_Sanitaria")), 1);
}

// The name Acqua_Calda_Sanitaria is used twice in a zone: for a True flag deep inside the general
// data, and for the section itself. The flag comes first in the file, so the reader has to look at
// the zone's direct children.
TEST(ACSZona, TrovaIlPropriElementoDopoIlFlagDeiDatiGenerali)
{
    PaginaACSQhw p;
    p.CambiaOrigineEtaEr(1);
    p.EtaErog = 0.8;
    const XmlNode zona = XmlNode::NuovoDocumento(S("Zona"));
    zona.NewChild(S("Dati_Generali"))
        .NewChild(S("Classificazione_En_Globale_Edificio"))
        .NewChild(S("Acqua_Calda_Sanitaria"), S("True"));
    SystemInfo::ScriviACSZona(zona, p, PaginaZoneGenerale{});
    PaginaACSQhw letta;
    PaginaZoneGenerale generale;
    ASSERT_TRUE(SystemInfo::LeggiACSZona(zona, letta, generale));
    // 0.8 is not the default of 0.95, so the value can only have come from the section. A reader
    // that stopped at the flag would leave the default.
    EXPECT_EQ(letta.EtaErog, CampoNumero(0.8));
    EXPECT_EQ(letta.OrigineEtaEr, 1);
}

// The hot water needs follow the same rule as the emission subsystems: an empty entry in the
// middle returns as a record of zeros and keeps its place, one at the end is dropped.
TEST(ACSZona, FabbisogniConVuotoInMezzo)
{
    PaginaACSQhw p;
    DatiFabbisognoACS a, vuoto, b;
    PaginaACSQhw::AzzeraRecord(a);
    PaginaACSQhw::AzzeraRecord(vuoto);
    PaginaACSQhw::AzzeraRecord(b);
    a.Descrizione = S("A");
    b.Descrizione = S("B");
    p.Elementi = {a, vuoto, b};
    const XmlNode zona = XmlNode::NuovoDocumento(S("Zona"));
    SystemInfo::ScriviACSZona(zona, p, PaginaZoneGenerale{});
    PaginaACSQhw letta;
    PaginaZoneGenerale g;
    ASSERT_TRUE(SystemInfo::LeggiACSZona(zona, letta, g));
    ASSERT_EQ(letta.Elementi.size(), 3u);
    EXPECT_EQ(letta.Elementi[1], DatiFabbisognoACS{});

    p.Elementi = {a, vuoto};
    const XmlNode zona2 = XmlNode::NuovoDocumento(S("Zona"));
    SystemInfo::ScriviACSZona(zona2, p, PaginaZoneGenerale{});
    // The page still holds the three entries of the first read, so a result of one entry shows
    // both that the list is replaced and that the trailing blank is not kept.
    ASSERT_TRUE(SystemInfo::LeggiACSZona(zona2, letta, g));
    ASSERT_EQ(letta.Elementi.size(), 1u);
    EXPECT_EQ(letta.Elementi[0].Descrizione, S("A"));
}

// --- Building DHW ---------------------------------------------------------------------------

// The DHW need's figures the page takes only above 0 are written empty when
// emptied and read back as 0 without a fault; the distribution's table
// coefficients keep an empty box apart from a 0 typed.
TEST(ACSImpianto, FigureSvuotateScritteVuote)
{
    struct Caso
    {
        const char* nome;
        float figura;      // area, beds and Vw alike
        int unita;
        CampoSingolo coefficiente;
        const char* testoFigura;
        const char* testoUnita;
        const char* testoCoefficiente;
    };
    const Caso casi[] = {
        {"svuotate", 0.0f, 0, std::nullopt, "", "", ""},
        {"date, coefficiente 0", 95.5f, 3, 0.0f, "95.5", "3", "0"},
        {"date", 12.0f, 1, 0.08f, "12", "1", "0.08"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        PaginaACSQhw fabbisogno;
        // The record is filled in place inside the page through this reference, and the same
        // reference is the expected value after the read. It holds only while no row is added to
        // the page.
        DatiFabbisognoACS& d = fabbisogno.Elementi.front();
        d.Descrizione = S("Bagni");
        d.CalcoloPer = 0;
        d.SuperficieUtile = d.NumeroLetti = d.Vw = k.figura;
        d.NumeroUnita = k.unita;
        const XmlNode zona = XmlNode::NuovoDocumento(S("Zona"));
        SystemInfo::ScriviACSZona(zona, fabbisogno, PaginaZoneGenerale());
        const XmlNode voce = zona.SearchForTag(XmlNode(), S("Fabbisogno_ACS")).FirstChild();
        for (const char* tag : {"Superficie_Utile", "Numero_Di_Letti", "Vw"})
            EXPECT_EQ(Contenuto(voce, tag), S(k.testoFigura)) << tag;
        EXPECT_EQ(Contenuto(voce, "Numero_Unita"), S(k.testoUnita));
        PaginaACSQhw letto;
        PaginaZoneGenerale generale;
        QString messaggio;
        ASSERT_TRUE(SystemInfo::LeggiACSZona(zona, letto, generale, &messaggio)) << messaggio.toStdString();
        // With the first case the three figures are 0 in the record, empty in the file and 0 again
        // here: for them an empty box and a zero are one and the same.
        EXPECT_EQ(letto.Elementi.front(), d);

        PaginaACSDistribuzione rete;
        DatiDistribuzioneACS& r = rete.Elementi.front();
        r.Descrizione = S("Prospetto");
        r.MetodoDiCalcolo = 1;
        r.TipoDiSistema = 1;
        // For the coefficients the two are kept apart: nullopt gives an empty element, while 0 in
        // the second case is written as 0. Reading must give each back as it was.
        r.CoefficientePerdita = r.CoefficienteRecupero = k.coefficiente;
        const XmlNode root = XmlNode::NuovoDocumento(S("dataroot"));
        SystemInfo::ScriviACSImpianto(root, rete, PaginaAccumulo(PaginaAccumulo::Ambito::ACS), PaginaACSCircuitoPrimario());
        const XmlNode p30 = root.SearchForTag(XmlNode(), S("Dati_Da_Prospetto_30"));
        EXPECT_EQ(Contenuto(p30, "Coefficiente_Perdita"), S(k.testoCoefficiente));
        EXPECT_EQ(Contenuto(p30, "Coefficiente_Recupero"), S(k.testoCoefficiente));
        PaginaACSDistribuzione letta;
        PaginaAccumulo accumulo(PaginaAccumulo::Ambito::ACS);
        PaginaACSCircuitoPrimario circuito;
        ASSERT_TRUE(SystemInfo::LeggiACSImpianto(root, letta, accumulo, circuito, &messaggio)) << messaggio.toStdString();
        EXPECT_EQ(letta.Elementi.front().CoefficientePerdita, k.coefficiente);
        EXPECT_EQ(letta.Elementi.front().CoefficienteRecupero, k.coefficiente);
    }
}

// A whole building section is written into a root where the same names already occur elsewhere,
// then read back. It covers a section by Appendix A, one by the table, and the primary circuit
// together.
TEST(ACSImpianto, SezioneDellaRadiceDopoGliOmonimi)
{
    PaginaACSDistribuzione dist;
    DatiDistribuzioneACS d;
    PaginaACSDistribuzione::AzzeraRecord(d);
    d.Descrizione = S("Ricircolo");
    d.Ricircolo = true;
    d.MetodoDiCalcolo = 0;
    d.AppendiceA = TubiInCentrale();
    d.PompePresenti = true;
    d.VelocitaPompa = 1;
    d.FvPompa = 0.6f;
    d.Wpo = {1, 0.0f, 0.0f, 0.0f, 35.0f};
    DatiDistribuzioneACS e;
    // No method is set here, so the record has the one AzzeraRecord gives, prospetto 30. Its pipe
    // data are left blank, and the comparison below expects them to be blank after the read too.
    PaginaACSDistribuzione::AzzeraRecord(e);
    e.Descrizione = S("Prospetto");
    e.TipoDiSistema = 0;
    e.CoefficientePerdita = 0.12f;
    e.CoefficienteRecupero = 0.5f;
    dist.Elementi = {d, e};
    PaginaAccumulo acc(PaginaAccumulo::Ambito::ACS);
    PaginaACSCircuitoPrimario cp;
    cp.ImpostaPresente(true);
    cp.Collegamento = 2;
    cp.AppendiceA = TubiInCentrale();
    cp.PompePresenti = true;
    cp.VelocitaPompa = 1;
    cp.Wpo = {0, 1.0f, 800.0f, 2.0f, 0.0f};

    // The file order of a project: the building's DHW flag, the heating
    // distribution with its primary-circuit flag, the generator's DHW role,
    // then the section.
    const XmlNode root = XmlNode::NuovoDocumento(S("dataroot"));
    root.NewChild(S("Edificio")).NewChild(S("Classificazione_En_Globale_Edificio")).NewChild(S("Acqua_Calda_Sanitaria"), S("True"));
    PaginaDistrRiscaldamento risc;
    risc.Elementi = {SezioneAppendiceA()};
    SystemInfo::ScriviDistribuzione(root, risc);
    root.NewChild(S("Generatore")).NewChild(S("Acqua_Calda_Sanitaria"));
    SystemInfo::ScriviACSImpianto(root, dist, acc, cp);
    // The second write is intentional: it must replace the section of the first one and leave the
    // other elements of the root alone. The count below would be 2 if the writer only appended.
    SystemInfo::ScriviACSImpianto(root, dist, acc, cp);
    EXPECT_EQ(root.NumChildrenHavingTag(S("Acqua_Calda_Sanitaria")), 1);
    // The search starts inside the root's own section, found as a direct child. Started from the
    // root it would go through the heating distribution first, which is written earlier in the
    // file.
    const XmlNode p0 = root.GetChildWithTag(S("Acqua_Calda_Sanitaria")).SearchForTag(XmlNode(), S("Ad_Acqua"));
    EXPECT_EQ(Contenuto(p0, "Fattore_Variazione_Velocita_Pompa_FV"), S("0.6"));

    PaginaACSDistribuzione ld;
    PaginaAccumulo la(PaginaAccumulo::Ambito::ACS);
    PaginaACSCircuitoPrimario lc;
    QString messaggio;
    ASSERT_TRUE(SystemInfo::LeggiACSImpianto(Carica(root.GetXml()), ld, la, lc, &messaggio)) << messaggio.toStdString();
    ASSERT_EQ(ld.Elementi.size(), 2u);
    DatiDistribuzioneACS attesoD = d;
    // For a section by Appendix A the table's choice is not in use, so it is expected as -1,
    // nothing chosen, with the coefficients empty and not zero.
    attesoD.TipoDiSistema = -1;
    attesoD.CoefficientePerdita.reset();  // the table's boxes, never typed
    attesoD.CoefficienteRecupero.reset();
    attesoD.AppendiceA.OrigineTempMediaRaffrescamento = 0;  // cooling data are not read for DHW
    attesoD.AppendiceA.TempMediaRaffrescamento = 0.0f;
    attesoD.AppendiceA = SenzaTerreno(attesoD.AppendiceA);
    SystemInfo::DerivaTrasmittanzaDaCalcolare(attesoD.AppendiceA);
    EXPECT_EQ(ld.Elementi[0], attesoD);
    EXPECT_EQ(ld.Elementi[1], e) << "prospetto 30 keeps the blank pipe data";

    EXPECT_TRUE(lc.Presente);
    EXPECT_EQ(lc.Collegamento, 2);
    // The primary circuit is compared by single fields and not as a whole: the record read back
    // also has the ground and cooling data in the form the reader leaves them, which is not what
    // was written.
    EXPECT_EQ(lc.AppendiceA.Lunghezza, cp.AppendiceA.Lunghezza);
    EXPECT_EQ(lc.AppendiceA.TemperaturaMandata, cp.AppendiceA.TemperaturaMandata);
    EXPECT_EQ(lc.Wpo.PortataAcqua, 800.0f);
    EXPECT_EQ(lc.VelocitaPompa, 1);
}

// Goes through the states of the primary circuit: the pump's speed choice, connection 0 with pipe
// data still in the file, and the circuit switched off.
TEST(ACSImpianto, CircuitoPrimario)
{
    struct Caso {
        int velocita;
        const char* fv;
        const char* codice;
    };
    // Speed 0 writes the factor as 1, while 1 and no choice at all both write 0.6. The codes
    // follow index plus 1, so no choice becomes 0. The pump data are written even though the pumps
    // are not marked as present.
    for (const Caso& c : {Caso{0, "1", "1"}, Caso{1, "0.6", "2"}, Caso{-1, "0.6", "0"}}) {
        PaginaACSCircuitoPrimario cp;
        cp.ImpostaPresente(true);
        cp.Collegamento = 0;
        cp.VelocitaPompa = c.velocita;
        const XmlNode acs = XmlNode::NuovoDocumento(S("Acqua_Calda_Sanitaria"));
        SystemInfo::ScriviCircuitoPrimario(acs, cp);
        const XmlNode p = acs.SearchForTag(XmlNode(), S("Ad_Acqua"));
        EXPECT_EQ(Contenuto(p, "Fattore_Variazione_Velocita_Pompa_FV"), S(c.fv));
        EXPECT_EQ(Contenuto(p, "Variazione_Velocita_Pompa", "Codice"), S(c.codice));
        EXPECT_EQ(Contenuto(p, "Ausiliari_Presenti"), S("False"));
    }

    // Connection 0: the pipe data in the file are kept, hidden; pump off
    // keeps the page's pump data.
    PaginaACSCircuitoPrimario cp;
    cp.ImpostaPresente(true);
    cp.Collegamento = 0;
    cp.AppendiceA.Lunghezza = 99.0f;
    const XmlNode acs = XmlNode::NuovoDocumento(S("Acqua_Calda_Sanitaria"));
    SystemInfo::ScriviCircuitoPrimario(acs, cp);
    PaginaACSCircuitoPrimario letta;
    // These three values are on the page before the read. The length must give way to the 99 of
    // the file, while the pump's speed and power must stay: with the pumps off this reader does
    // not take their data, unlike the heating distribution, which reads them back.
    letta.AppendiceA.Lunghezza = 5.0f;
    letta.VelocitaPompa = 1;
    letta.Wpo.PotenzaElettrica = 12.0f;
    ASSERT_TRUE(SystemInfo::LeggiCircuitoPrimario(acs, letta));
    EXPECT_EQ(letta.Collegamento, 0);
    EXPECT_EQ(letta.AppendiceA.Lunghezza, 99.0f);
    EXPECT_EQ(letta.VelocitaPompa, 1);
    EXPECT_EQ(letta.Wpo.PotenzaElettrica, 12.0f);

    // Circuit off: only the flag; reading it unchecks and clears the connection.
    PaginaACSCircuitoPrimario spento;
    const XmlNode acs2 = XmlNode::NuovoDocumento(S("Acqua_Calda_Sanitaria"));
    SystemInfo::ScriviCircuitoPrimario(acs2, spento);
    EXPECT_EQ(acs2.GetChildWithTag(S("Circuito_Primario")).GetNumChildren(), 1);
    // The same page is read into again, with the circuit still present and connection 0 from
    // before. The lone flag in the file must switch it off and clear the connection to -1.
    ASSERT_TRUE(SystemInfo::LeggiCircuitoPrimario(acs2, letta));
    EXPECT_FALSE(letta.Presente);
    EXPECT_EQ(letta.Collegamento, -1);
}

// An empty section counts as nothing to read: the call succeeds and the page is not touched. A
// section with content that cannot be understood fails, but still loads what it can.
TEST(ACSImpianto, RadiceSenzaFigliNonLeggeNulla)
{
    const XmlNode root = Carica(S("<dataroot><Acqua_Calda_Sanitaria/></dataroot>"));
    PaginaACSDistribuzione d;
    d.AggiungiRiga();
    PaginaAccumulo a(PaginaAccumulo::Ambito::ACS);
    PaginaACSCircuitoPrimario c;
    ASSERT_TRUE(SystemInfo::LeggiACSImpianto(root, d, a, c));
    // A new page has one row and AggiungiRiga added another. Both are still there, so the reader
    // returned before clearing the list, whereas the malformed section below replaces them with
    // its single zone.
    EXPECT_EQ(d.Elementi.size(), 2u);

    // A malformed section is reported, never a crash.
    const XmlNode rotta = Carica(S("<dataroot><Acqua_Calda_Sanitaria><Distribuzione><Zona><Descrizione_Zona>X"
                                   "</Descrizione_Zona></Zona></Distribuzione><Circuito_Primario>"
                                   "<Circuito_Primario_Presente>forse</Circuito_Primario_Presente>"
                                   "</Circuito_Primario></Acqua_Calda_Sanitaria></dataroot>"));
    QString messaggio;
    EXPECT_FALSE(SystemInfo::LeggiACSImpianto(rotta, d, a, c, &messaggio));
    EXPECT_FALSE(messaggio.isEmpty());
    ASSERT_EQ(d.Elementi.size(), 1u);
    EXPECT_EQ(d.Elementi[0].Descrizione, S("X"));
}

// Numbers typed in the locale are stored in their canonical "." form: a
// thousands separator is never taken for a decimal point.
TEST(NumeriDigitati, FormaCanonicaInOgniLocale)
{
    struct Caso {
        SimboliNumerici simboli;
        const char* testo;
        const char* file;
    };
    // Traced: with Italian symbols "1.234,5" loses the point and its comma becomes the decimal
    // point, 1234.5. Text that is not a plain number is still kept: "-5 circa" stays as typed, and
    // in "20,5 °C" the comma is converted while the unit remains.
    for (const Caso& c : {Caso{SimboliLocale::Italiani(), "0,95", "0.95"}, Caso{SimboliLocale::Italiani(), "1.234,5", "1234.5"},
                          Caso{SimboliLocale::Inglesi(), "1,234", "1234"}, Caso{SimboliLocale::Inglesi(), "0.95", "0.95"},
                          Caso{SimboliLocale::Italiani(), "", ""}, Caso{SimboliLocale::Italiani(), "-5 circa", "-5 circa"},
                          Caso{SimboliLocale::Italiani(), "20,5 °C", "20.5 °C"}}) {
        // Created anew for each case, so the symbols match the case while its text is converted
        // and its field is read.
        SimboliLocale::Temporanei simboli(c.simboli);
        EXPECT_EQ(SezioniImpianto::TestoNumericoInFile(S(c.testo)), S(c.file)) << c.testo;
        const CampoNumero campo = CampiNumerici::DaTestoUtente(S(c.testo));
        // Whether a field should hold a number is worked out from the expected text: it must be
        // non-empty and made of digits, minus and point only. The test on the first character is
        // needed for the empty string, where nothing is found outside the set; "20.5 °C" fails
        // because of the blank.
        const bool numero = std::string(c.file).find_first_not_of("-0123456789.") == std::string::npos && *c.file;
        EXPECT_EQ(campo.has_value(), numero) << c.testo;
        // Only a field with a value can be written back as a number. For those the canonical text
        // must be the same as the one obtained straight from the typed text, so the two ways into
        // the file agree.
        if (campo)
            EXPECT_EQ(SezioniImpianto::TestoCampo(campo), S(c.file));
    }
}
