// The hot-water systems and their network sections, the distribution branches
// and the zone associations.
#include "supporto_converter.h"
#include "integrita_cened.h"

#include "converter/acqua_sanitaria.h"
#include "xml/percorsi_xml.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace mConversione;
using converter_test::Fixture;
using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;

namespace {

// The direct children as "tag=text", in document order. Comparing the whole list checks names,
// order and values at once, and a field written empty shows as "tag=", distinct from a field that
// is absent.
QStringList Foglie(const XmlNode& e)
{
    QStringList righe;
    for (XmlNode c = e.FirstChild(); c; c = c.NextSibling())
        righe << c.GetTag() + QStringLiteral("=") + c.GetContent();
    return righe;
}

// One child's text of every item of a list, in order.
QStringList Colonna(const XmlNode& lista, const QString& tag)
{
    QStringList r;
    for (XmlNode c = lista.FirstChild(); c; c = c.NextSibling())
        r << c.GetChildContent(tag);
    return r;
}

// Each association as "number zone branch/system/plant".
QStringList Associazioni(const XmlNode& dati)
{
    // One line per association lets a test compare all the cross-references together. "4 Soggiorno
    // 4/4/2" is association 4, for zone Soggiorno, through branch 4 and system 4 from plant 2.
    QStringList r;
    const XmlNode lista = TrovaNodo(dati, QStringLiteral("ace"), QStringLiteral("associazioni_zone_termiche"));
    for (XmlNode a = lista.FirstChild(); a; a = a.NextSibling())
        r << QStringLiteral("%1 %2 %3/%4/%5")
                 .arg(a.GetChildContent(QStringLiteral("associazione_zona_termica")),
                      a.GetChildContent(QStringLiteral("zona_termica")), a.GetChildContent(QStringLiteral("ramificazione")),
                      a.GetChildContent(QStringLiteral("sistema_impiantistico")),
                      a.GetChildContent(QStringLiteral("centrale_termica")));
    return r;
}

XmlNode Lista(const XmlNode& dati, const char* tag)
{
    // The plant lists all sit directly under "ace", so the tag alone is enough to reach one.
    return TrovaNodo(dati, QStringLiteral("ace"), QString::fromLatin1(tag));
}

XmlNode Documento(const QString& xml)
{
    XmlNode d = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. After a parse failure the test is marked failed but goes on with the document as it
    // is.
    EXPECT_TRUE(d.LoadXml(xml));
    return d;
}

} // namespace

TEST(AcquaSanitaria, TemperatureIntornoAlleTubazioni)
{
    std::array<float, 12> esterne = TemperatureEsterneStandard;
    // January alone is changed; February keeps the standard 3.43, so each case covers one altered
    // and one standard month.
    esterne[0] = 5.2f;
    struct Caso { double codice; float btrx; const char* gennaio; const char* febbraio; const char* ubicazione; };
    // Code 3 moves from 20 towards the outside temperature by the factor btr,x: 20 - 0.5 × (20 -
    // 5.2) = 12.6 and 20 - 0.5 × (20 - 3.43) = 11.715. A factor of 0 therefore leaves 20. Code 4
    // is fixed at 15 and code 1 at 20, while 2 and 5 take the outside temperature as it is. Codes
    // 3 and 4 share a position text although their temperatures differ.
    const Caso casi[] = {
        {3, 0.5f, "12.6", "11.715", "In ambiente non riscaldato"},
        {3, 0.0f, "20", "20", "In ambiente non riscaldato"}, // no btr,x stored
        {4, 0.5f, "15", "15", "In ambiente non riscaldato"},
        {1, 0.5f, "20", "20", "In ambiente a temperatura controllata"},
        {2, 0.5f, "5.2", "3.43", "Ambiente esterno"},
        {5, 0.5f, "5.2", "3.43", "Ambiente esterno"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        const auto mesi = TemperatureTratto(c.codice, c.btrx, esterne);
        // Checked before the months are read, since a code without a position gives an empty
        // result.
        ASSERT_TRUE(mesi);
        EXPECT_EQ((*mesi)[0], c.gennaio);
        EXPECT_EQ((*mesi)[1], c.febbraio);
        EXPECT_EQ(UbicazioneTubazioni(c.codice), c.ubicazione);
    }
    EXPECT_EQ((*TemperatureTratto(2, 0, TemperatureEsterneStandard))[0], "1.03");
    // No position chosen, or a code between two: no month and no position text.
    for (double codice : {0.0, 2.5, 6.0}) {
        EXPECT_FALSE(TemperatureTratto(codice, 0.5f, esterne));
        EXPECT_EQ(UbicazioneTubazioni(codice), "");
    }
}

TEST(AcquaSanitaria, PotenzeEFunzionamentoPompe)
{
    // The power goes in as watts for the whole pump and comes out as kilowatts for one branch: 60
    // / 2 / 1000 = 0.03.
    EXPECT_EQ(PotenzaPompaRamo(60, 2), "0.03");
    EXPECT_EQ(PotenzaPompaRamo(60, 1), "0.06");
    EXPECT_EQ(PotenzaPompaRamo(0, 3), "0");
    EXPECT_EQ(FunzionamentoPompa(QStringLiteral("1")), "Asservito alla produzione di calore");
    EXPECT_EQ(FunzionamentoPompa(QStringLiteral("2")), "Continuo");
    EXPECT_EQ(FunzionamentoPompa(QStringLiteral("0")), "");
    // The code is matched as text, so "2.0" is not taken for "2" and gives the empty string, like
    // an unknown code.
    EXPECT_EQ(FunzionamentoPompa(QStringLiteral("2.0")), "");
}

TEST(AcquaSanitaria, CopiaDellaDistribuzioneOrdinataPerRicircolo)
{
    // Builds one zone entry of the hot-water distribution; the flag is passed as text so that
    // "false" in lower case and an empty value can be tried too.
    const auto voce = [](const char* nome, const char* ricircolo) {
        return QStringLiteral("<Zona><Descrizione_Zona>%1</Descrizione_Zona><Rendimento_Distribuzione_ACS>"
                              "<Distribuzione_Con_Ricircolo>%2</Distribuzione_Con_Ricircolo></Rendimento_Distribuzione_ACS></Zona>")
            .arg(QString::fromLatin1(nome), QString::fromLatin1(ricircolo));
    };
    struct Caso { QString voci; const char* ordine; int misto; };
    // Entries with recirculation move to the front and each group keeps its project order: a, b,
    // c, d with b and d true becomes b, d, a, c. The second output is non-zero when both kinds are
    // present and 0 when they agree. Lower-case "false" and an empty flag are both written as
    // "False".
    const Caso casi[] = {
        {voce("a", "False") + voce("b", "True") + voce("c", "False") + voce("d", "True"), "b:True d:True a:False c:False", 2},
        {voce("a", "True") + voce("b", "True"), "a:True b:True", 0},
        {voce("a", "False") + voce("b", "false") + voce("c", ""), "a:False b:False c:False", 0},
        // An empty first entry (the program's empty list) marks nothing.
        {QStringLiteral("<Zona/>") + voce("b", "True"), ": b:", 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.ordine);
        const XmlNode progetto = Documento(QStringLiteral("<dataroot><Acqua_Calda_Sanitaria><Distribuzione>") + c.voci
                                           + QStringLiteral("</Distribuzione></Acqua_Calda_Sanitaria></dataroot>"));
        // Taken before the call, so that the final comparison shows whether sorting or marking
        // reached the project instead of the copy.
        const QString prima = progetto.GetXml();
        XmlNode copia;
        int misto = 0;
        PreparaDistribuzioneAcs(progetto, copia, misto);
        QStringList ordine;
        // The flag is read from the attribute put on the copied entry, not from the project's
        // child element. An entry that was not marked therefore ends in a bare colon, as in ":
        // b:".
        for (XmlNode z = copia.FirstChild(); z; z = z.NextSibling())
            ordine << z.GetChildContent(QStringLiteral("Descrizione_Zona")) + QStringLiteral(":")
                          + z.GetAttrValue(QStringLiteral("Distribuzione_Con_Ricircolo"));
        EXPECT_EQ(ordine.join(u' '), c.ordine);
        EXPECT_EQ(misto, c.misto);
        EXPECT_EQ(progetto.GetXml(), prima); // the project is never touched
    }
    // A project without hot-water distribution: an empty copy.
    XmlNode copia;
    int misto = 0;
    PreparaDistribuzioneAcs(Documento(QStringLiteral("<dataroot/>")), copia, misto);
    EXPECT_EQ(copia.GetNumChildren(), 0);
    EXPECT_EQ(misto, 0);
}

TEST(AcquaSanitaria, GeneratoreDedicatoConRicircoloMisto)
{
    // Creates the application on the first call and returns the same one afterwards. Qt allows one
    // per process, so the converting tests share it in whatever order they run.
    converter_test::Applicazione();
    Conversione stato;
    // This overload leaves the whole conversion state open to inspection; the pump power and the
    // recirculation value checked below are read from there, not from the document.
    ASSERT_TRUE(ConvertiProgetto(Fixture(QStringLiteral("acs_dedicato_misto.xml")), stato));
    const XmlNode& dati = stato.DocCened;
    const XmlNode sistemi = Lista(dati, "sistemi_impiantistici");
    EXPECT_EQ(Colonna(sistemi, QStringLiteral("descrizione")),
              (QStringList{"s1 - Soggiorno", "s2 - Mansarda", "s3 - Taverna", "s4 - acs dedicato",
                           "s5 - acs dedicato senza ricircolo", "s6 - scaldaacqua - Mansarda"}));
    // GetChild counts from 0 while the document counts from 1: child 3 is system s4.
    const XmlNode dedicato = sistemi.GetChild(3);
    EXPECT_EQ(Foglie(dedicato.GetChildWithTag(QStringLiteral("emissione"))),
              (QStringList{"tipologia=", "rendimento=0.9500", "descrizione_acs=Erogazione"}));
    EXPECT_EQ(Foglie(dedicato.GetChildWithTag(QStringLiteral("distribuzione"))),
              (QStringList{"tipologia=Con ricircolo", "isolamento=", "tipo_impianto=", "rendimento=",
                           "impianto_temp_variabile=0", "anno_installazione_acs=", "circuito_primario=Presente"}));
    // The primary circuit first, then the loops with recirculation in project order.
    const XmlNode tratti = dedicato.GetChildWithTag(QStringLiteral("tratti_rete"));
    EXPECT_EQ(Colonna(tratti, QStringLiteral("codice_tratto")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(Colonna(tratti, QStringLiteral("descrizione")), (QStringList{"circuito primario", "Anello nord", "Anello sud"}));
    // The expected primary section in full: eight fields, then twelve months. An unheated position
    // with 15 in each month matches position code 4 in the temperature test above.
    QStringList cp{"codice_tratto=1", "descrizione=circuito primario", "tipologia=CP", "lunghezza=12.5", "trasmittanza=0",
                   "ubicazione=In ambiente non riscaldato", "temperatura_media_circuito_primario=70.0",
                   "temperatura_fluido_termovettore="};
    for (const char* m : {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"})
        cp << QStringLiteral("temp_") + QString::fromLatin1(m) + QStringLiteral("=15");
    EXPECT_EQ(Foglie(tratti.FirstChild()), cp);
    const XmlNode nord = tratti.GetChild(1);
    EXPECT_EQ(nord.GetChildContent(QStringLiteral("tipologia")), "LS");
    EXPECT_EQ(nord.GetChildContent(QStringLiteral("lunghezza")), "20");
    // The mean temperature belongs to the primary circuit, 70.0 there; a loop section still writes
    // the field, but empty.
    EXPECT_EQ(nord.GetChildContent(QStringLiteral("temperatura_media_circuito_primario")), "");
    EXPECT_EQ(nord.GetChildContent(QStringLiteral("temp_mar")), "12.6"); // 5.2 outside, btr,x 0.5
    // The south loop takes the standard January outside temperature unreduced, 1.03.
    EXPECT_EQ(tratti.GetChild(2).GetChildContent(QStringLiteral("temp_gen")), "1.03");
    // Primary pump 25 W and the north loop's 20 W; the south loop has none.
    EXPECT_FLOAT_EQ(stato.Acs.PotenzaPompeAcs, 45.0f);
    EXPECT_EQ(stato.Acs.RicircoloMisto, 2);

    // Without recirculation: built from the first such entry (prospetto 30 code 1).
    const XmlNode senza = sistemi.GetChild(4);
    EXPECT_EQ(LeggiContenuto(senza, QStringLiteral("distribuzione"), QStringLiteral("anno_installazione_acs")),
              "Prima della 373/76");
    EXPECT_EQ(LeggiContenuto(senza, QStringLiteral("distribuzione"), QStringLiteral("tipologia")), "Senza ricircolo");
    EXPECT_EQ(senza.GetChildWithTag(QStringLiteral("tratti_rete")).GetNumChildren(), 0);

    const XmlNode rami = Lista(dati, "ramificazioni");
    // One branch for each system, in the same order, so here branch and system numbers coincide.
    EXPECT_EQ(Colonna(rami, QStringLiteral("codice_sistema")), (QStringList{"1", "2", "3", "4", "5", "6"}));
    // The trailing space after "dedicato" is part of the text written, and the comparison is
    // exact.
    EXPECT_EQ(Colonna(rami, QStringLiteral("descrizione")),
              (QStringList{"ramo riscaldamento - Soggiorno", "ramo riscaldamento - Mansarda", "ramo riscaldamento - Taverna",
                           "ramo acs - dedicato ", "ramo acs dedicato senza ricircolo", "ramo acs - Mansarda"}));
    // Fans only where the zone has them; the heating pump shared by three.
    EXPECT_EQ(Foglie(rami.FirstChild().GetChildWithTag(QStringLiteral("emissione"))),
              (QStringList{"numero_terminali=1", "tipo_funzionamento=Ventilatore sempre acceso", "potenza_elettrica=0.1505",
                           "potenza_termica=8.50"}));
    EXPECT_EQ(Foglie(rami.GetChild(1).GetChildWithTag(QStringLiteral("emissione"))),
              (QStringList{"numero_terminali=1", "tipo_funzionamento=", "potenza_elettrica=", "potenza_termica=8.50"}));
    // 0.02 kW on each of three heating branches adds up to a pump of 0.06 kW.
    EXPECT_EQ(Foglie(rami.FirstChild().GetChildWithTag(QStringLiteral("distribuzione"))),
              (QStringList{"tipo_funzionamento=Continuo", QString::fromUtf8("elettropompa=Pompa a velocità variabile"),
                           "potenza_elettrica=0.02"}));
    // The hot-water pumps are not divided: the 45 W total found in the state appears whole, as
    // 0.045 kW, on the dedicated branch.
    EXPECT_EQ(Foglie(rami.GetChild(3).GetChildWithTag(QStringLiteral("distribuzione"))),
              (QStringList{"tipo_funzionamento=Continuo", QString::fromUtf8("elettropompa=Pompa a velocità variabile"),
                           "potenza_elettrica=0.045"}));
    // The branch without recirculation has no pump to describe. Its texts are empty but the power
    // is written as 0, unlike the attic heater's emission below, where the numbers are left empty
    // too.
    EXPECT_EQ(Foglie(rami.GetChild(4).GetChildWithTag(QStringLiteral("distribuzione"))),
              (QStringList{"tipo_funzionamento=", "elettropompa=", "potenza_elettrica=0"}));
    EXPECT_EQ(Foglie(rami.GetChild(5).GetChildWithTag(QStringLiteral("emissione"))),
              (QStringList{"numero_terminali=", "tipo_funzionamento=", "potenza_elettrica=", "potenza_termica="}));

    // Central hot water from the dedicated plant 2 through system 4; the
    // attic's own heater is system 6, plant 3.
    EXPECT_EQ(Associazioni(dati), (QStringList{"1 Soggiorno 1/1/1", "2 Mansarda 2/2/1", "3 Taverna 3/3/1",
                                               "4 Soggiorno 4/4/2", "5 Taverna 4/4/2", "6 Mansarda 6/6/3"}));
    EXPECT_EQ(LeggiContenuto(Lista(dati, "associazioni_zone_termiche"), QStringLiteral("dati_associazione_zone_termiche"),
                             QStringLiteral("subalterno")),
              "1 - Casa");
    // System 5 has a branch but no association, and the check accepts that: it asks for one branch
    // per system, not for a zone on each.
    EXPECT_EQ(converter_test::IntegritaCened(dati), QStringList{});
}

TEST(AcquaSanitaria, ScaldaacquaInDueZone)
{
    converter_test::Applicazione();
    // The overload without a state returns the outcome flag and the document together, which is
    // enough when no intermediate values are examined.
    const EsitoConversione esito = ConvertiProgetto(Fixture(QStringLiteral("scaldaacqua_due_zone.xml")));
    ASSERT_TRUE(esito.riuscita);
    const XmlNode sistemi = Lista(esito.documento, "sistemi_impiantistici");
    // Zone names are cut to ten characters in the descriptions, so "Appartamento 12" and
    // "Appartamento 14" look alike here. The systems are told apart by their number.
    EXPECT_EQ(Colonna(sistemi, QStringLiteral("descrizione")),
              (QStringList{"s1 - Appartamen", "s2 - Appartamen", "s3 - scaldaacqua - Appartamen",
                           "s4 - scaldaacqua - Appartamen"}));
    // Prospetto 30 origin with code 1 in the first zone; the second has none.
    EXPECT_EQ(LeggiContenuto(sistemi.GetChild(2), QStringLiteral("distribuzione"), QStringLiteral("anno_installazione_acs")),
              "Prima della 373/76");
    EXPECT_EQ(LeggiContenuto(sistemi.GetChild(3), QStringLiteral("distribuzione"), QStringLiteral("anno_installazione_acs")),
              "");
    EXPECT_EQ(Colonna(Lista(esito.documento, "ramificazioni"), QStringLiteral("descrizione")),
              (QStringList{"ramo riscaldamento - Appartamen", "ramo riscaldamento - Appartamen", "ramo acs - Appartamen",
                           "ramo acs - Appartamen"}));
    // Associations keep the full zone name, which the integrity check needs in order to match them
    // to the zones. Both zones share plant 1 for heating, while their water heaters are plants 2
    // and 3.
    EXPECT_EQ(Associazioni(esito.documento),
              (QStringList{"1 Appartamento 12 1/1/1", "2 Appartamento 14 2/2/1", "3 Appartamento 12 3/3/2",
                           "4 Appartamento 14 4/4/3"}));
}

// Three zones served by a combined plant. Counted as the regional layout's
// own rules count them, the hot-water associations would read 4, 5, 5 and the
// second would name system 5, which does not exist: every association here has
// its own number and names the dedicated system 4.
TEST(AcquaSanitaria, CentraleCombinataTreZoneNumeriUnivoci)
{
    converter_test::Applicazione();
    Conversione stato;
    ASSERT_TRUE(ConvertiProgetto(Fixture(QStringLiteral("combinato_tre_zone.xml")), stato));
    const QStringList scritte = Associazioni(stato.DocCened);
    // Heating associations come first, then hot water. The three hot-water ones share branch 4 and
    // system 4, and name plant 1 again because the combined plant gives both services.
    EXPECT_EQ(scritte, (QStringList{"1 Primo piano 1/1/1", "2 Secondo piano 2/2/1",
                                    "3 Terzo piano 3/3/1", "4 Primo piano 4/4/1", "5 Secondo piano 4/4/1",
                                    "6 Terzo piano 4/4/1"}));
    // The numbering that must not appear: 5 is used twice and points to a branch and a system
    // beyond the four that exist.
    const QStringList letterali{"1 Primo piano 1/1/1", "2 Secondo piano 2/2/1", "3 Terzo piano 3/3/1",
                                "4 Primo piano 4/4/1", "5 Secondo piano 5/5/1", "5 Terzo piano 5/5/1"};
    EXPECT_NE(scritte, letterali);
    // Three heating systems and one hot-water system shared by the zones; a system per zone would
    // make six.
    EXPECT_EQ(Lista(stato.DocCened, "sistemi_impiantistici").GetNumChildren(), 4);

    // Connection code 1: no primary section; the loops start at 1, the one
    // without a chosen position gets no position text and no months.
    const XmlNode tratti = TrovaNodo(Lista(stato.DocCened, "sistemi_impiantistici").GetChild(3), QStringLiteral("tratti_rete"));
    EXPECT_EQ(Colonna(tratti, QStringLiteral("codice_tratto")), (QStringList{"1", "2"}));
    // The list ends at the fluid temperature: the twelve month fields are left out altogether,
    // while the position is written but empty.
    EXPECT_EQ(Foglie(tratti.GetChild(1)),
              (QStringList{"codice_tratto=2", "descrizione=Colonna 2", "tipologia=LS", "lunghezza=3", "trasmittanza=0.2",
                           "ubicazione=", "temperatura_media_circuito_primario=", "temperatura_fluido_termovettore="}));
    // Combined: the dedicated branch carries the hot-water pumps, 45 W.
    const XmlNode rami = Lista(stato.DocCened, "ramificazioni");
    // Fatal, because the lines below read the fourth branch.
    ASSERT_EQ(rami.GetNumChildren(), 4);
    EXPECT_EQ(LeggiContenuto(rami.GetChild(3), QStringLiteral("distribuzione"), QStringLiteral("potenza_elettrica")), "0.045");
    EXPECT_EQ(LeggiContenuto(rami.GetChild(0), QStringLiteral("distribuzione"), QStringLiteral("potenza_elettrica")), "0.02");
    // Must come before the edit below, which changes this same document.
    EXPECT_EQ(converter_test::IntegritaCened(stato.DocCened), QStringList{});

    // The check finds an association that names a missing system.
    const XmlNode ultima = Lista(stato.DocCened, "associazioni_zone_termiche").GetChild(5);
    ultima.UpdateChildContent(QStringLiteral("sistema_impiantistico"), QStringLiteral("5"));
    // System 5 does not exist among four. The messages are not compared, just that at least one is
    // reported.
    EXPECT_FALSE(converter_test::IntegritaCened(stato.DocCened).isEmpty());
}

// Without any heating distribution entry the dedicated branch's distribution
// has no children; the heating branches write their pump fields empty.
TEST(AcquaSanitaria, RamoDedicatoSenzaDistribuzioneDiRiscaldamento)
{
    converter_test::Applicazione();
    // Holds the altered project and is deleted with its contents when the test ends, so the
    // fixture itself stays as it was.
    QTemporaryDir cartella;
    QString testo = converter_test::LeggiTesto(Fixture(QStringLiteral("pompa_calore.xml")));
    const qsizetype inizio = testo.indexOf(QStringLiteral("<Distribuzione>"));
    const qsizetype fine = testo.indexOf(QStringLiteral("</Distribuzione>"));
    // indexOf gives -1 when the text is not found. Stopping here keeps a changed fixture from
    // being cut in the wrong place.
    ASSERT_TRUE(inizio > 0 && fine > inizio);
    // 16 is the length of "</Distribuzione>", so the closing tag goes too and the remaining XML
    // stays well formed.
    testo.remove(inizio, fine + 16 - inizio);
    const QString percorso = cartella.filePath(QStringLiteral("senza_distribuzione.xml"));
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo.toLatin1());
    // Closing writes out what is still buffered; the next step opens the same file by its path.
    f.close();
    // Has to follow the cut: the fingerprint is computed from the project's data, so a mark made
    // earlier would describe the data before the removal.
    ASSERT_TRUE(converter_test::SegnaCalcolato(percorso));
    const EsitoConversione esito = ConvertiProgetto(percorso);
    ASSERT_TRUE(esito.riuscita);
    const XmlNode rami = Lista(esito.documento, "ramificazioni");
    // The order is heating branches by zone, then the dedicated one, then the zones' own hot-water
    // branches. Child 2 below is therefore the dedicated branch.
    EXPECT_EQ(Colonna(rami, QStringLiteral("descrizione")),
              (QStringList{"ramo riscaldamento - Zona 3", "ramo riscaldamento - Zona 4", "ramo acs - dedicato ",
                           "ramo acs - Zona 3", "ramo acs - Zona 4"}));
    // The two kinds of branch differ when the source entry is absent: this one has no fields at
    // all, while a heating branch still lists its three fields without values.
    EXPECT_EQ(rami.GetChild(2).GetChildWithTag(QStringLiteral("distribuzione")).GetNumChildren(), 0);
    EXPECT_EQ(Foglie(rami.GetChild(0).GetChildWithTag(QStringLiteral("distribuzione"))),
              (QStringList{"tipo_funzionamento=", "elettropompa=", "potenza_elettrica="}));
    // Empty pump data is not a broken reference, so the links must still hold together.
    EXPECT_EQ(converter_test::IntegritaCened(esito.documento), QStringList{});
}
