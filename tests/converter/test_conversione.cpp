// The conversion: refusals, the general data, sub-units, capacity, and the
// whole documents of small projects compared with their golden prints.
#include "supporto_converter.h"

#include "converter/testi_conversione.h"
#include "xml/percorsi_xml.h"
#include "tests/file_speciali.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include <utility>
#include <vector>

using namespace mConversione;
using converter_test::Canonico;
using converter_test::Fixture;
using converter_test::LeggiTesto;
using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;

namespace {

// The project with one text replaced, written to a temporary file.
QString Variante(const QTemporaryDir& cartella, const QString& fixture, const QString& da, const QString& a)
{
    // Builds a one-off project from a fixture: loads the text, swaps one fragment, saves it under
    // a fixed name and has it marked as calculated. The checks are EXPECT rather than ASSERT
    // because ASSERT works only in functions that return void, and this one returns the path.
    QString testo = LeggiTesto(Fixture(fixture));
    // Without this check a fixture whose wording had changed would pass through the replacement
    // untouched, and the caller would be testing the plain project without knowing it.
    EXPECT_TRUE(testo.contains(da)) << qPrintable(da);
    // Replaces each occurrence of the fragment, so the text given must be specific enough to hit
    // only what the caller means.
    testo.replace(da, a);
    // The name is the same at each call: a second variant in the same folder overwrites the first,
    // so a path returned earlier then leads to the newer text.
    const QString percorso = cartella.filePath(QStringLiteral("variante.xml"));
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo.toUtf8());
    // Closing flushes the text to disk; the marking below works on the file through its path and
    // would otherwise find it incomplete.
    f.close();
    // Calculated as it is now: the converter takes only current results.
    EXPECT_TRUE(converter_test::SegnaCalcolato(percorso));
    return percorso;
}

// Condenses the sub-units of a converted document into one line each, such as "701 - Piano terra:
// A C", so that a test can compare grouping and order in a single assertion.
QStringList Subalterni(const XmlNode& dati)
{
    QStringList elenco;
    const XmlNode subalterni = TrovaNodo(dati, QStringLiteral("ace"), QStringLiteral("subalterni"));
    for (XmlNode d = subalterni.FirstChild(); d; d = d.NextSibling()) {
        // The colon is added before the zones are visited, so a sub-unit without zones still gives
        // a line: content "701 - " becomes "701 - :", which the test without conditioned zones
        // expects.
        QString riga = d.GetChildContent(QStringLiteral("subalterno")) + QStringLiteral(":");
        const XmlNode zone = d.GetChildWithTag(QStringLiteral("zone_termiche"));
        for (XmlNode z = zone.FirstChild(); z; z = z.NextSibling())
            riga += QStringLiteral(" ") + z.GetChildContent(QStringLiteral("zona_termica"));
        elenco << riga;
    }
    return elenco;
}

// Finds a zone by the text of its zona_termica element and returns the energia_netta element
// beside it.
XmlNode EnergiaNetta(const XmlNode& dati, const QString& zona)
{
    // Within the sub-units: the associations name the zones too.
    const XmlNode subalterni = dati.GetChildWithTag(QStringLiteral("ace")).GetChildWithTag(QStringLiteral("subalterni"));
    // The match is the name element itself; the figures are its siblings, hence the step up to the
    // parent before looking for energia_netta.
    const XmlNode trovata = subalterni.SearchForContent(XmlNode(), QStringLiteral("zona_termica"), zona);
    return trovata.GetParent().GetChildWithTag(QStringLiteral("energia_netta"));
}

} // namespace

TEST(Conversione, RifiutiConIlSoloMessaggioEDocumentoVuoto)
{
    struct Caso { const char* fixture; QString avviso; };
    // The comparison of the region is case-sensitive: the second fixture holds "lombardia" and is
    // refused, while the test without conditioned zones corrects it to "Lombardia" and gets past
    // this point.
    const Caso casi[] = {
        // National procedure: the region is not even looked at.
        {"nazionale.xml", AvvisoProceduraNonCened},
        {"regione_minuscola.xml", AvvisoRegioneNonLombardia},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.fixture);
        const EsitoConversione esito = ConvertiProgetto(Fixture(QString::fromLatin1(c.fixture)));
        EXPECT_FALSE(esito.riuscita);
        // Comparing the whole list, not just looking for the text in it, also proves that no
        // second message was added to the refusal.
        EXPECT_EQ(esito.avvisi, QStringList{c.avviso});
        EXPECT_EQ(esito.documento.GetNumChildren(), 0);
    }
}

// Each way of failing to read a project must be told apart by its message, and none may leave a
// partial document behind.
TEST(Conversione, FileMancanteODanneggiatoHaUnMessaggioProprio)
{
    QTemporaryDir cartella;
    // Nothing creates this path, which is what makes it the missing file.
    const QString mancante = cartella.filePath(QStringLiteral("manca.xml"));
    const QString danneggiato = cartella.filePath(QStringLiteral("rotto.xml"));
    const QString estraneo = cartella.filePath(QStringLiteral("altro.xml"));
    const QString dichiarazione = cartella.filePath(QStringLiteral("doctype.xml"));
    {
        // The inner blocks matter: the QFile objects are destroyed at their closing brace, which
        // flushes and closes the files before the conversions below read them.
        QFile d(dichiarazione);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // The declaration stands on the second line of the text, after the first newline; this is
        // the "riga 2" that the expected message names.
        d.write("<?xml version=\"1.0\"?>\n<!DOCTYPE dataroot [<!ENTITY e \"x\">]>\n<dataroot><Config/></dataroot>\n");
    }
    {
        QFile f(danneggiato);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The three elements are never closed, so the XML is not well formed.
        f.write("<dataroot><Edificio><Calcolo_Prestazione_Energetica>");
        QFile g(estraneo);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        // This one is well-formed XML, but its root is "dati" instead of "dataroot": it must be
        // called a foreign file, not a damaged one.
        g.write("<dati><Edificio/></dati>");
    }
    struct Caso { QString percorso; QString contiene; };
    const Caso casi[] = {
        {mancante, QStringLiteral("non esiste")},
        {danneggiato, QStringLiteral("è danneggiato")},
        {estraneo, QStringLiteral("non è un progetto BRX4700")},
        // A declaration is refused unread, as the main program says; the
        // file is not called damaged.
        {dichiarazione, QStringLiteral("\"doctype.xml\" contiene una dichiarazione DOCTYPE (riga 2), che per "
                                       "sicurezza non viene elaborata: un progetto non ne contiene.")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(qPrintable(c.percorso));
        const EsitoConversione esito = ConvertiProgetto(c.percorso);
        EXPECT_FALSE(esito.riuscita);
        // ASSERT, because the lines below index the first message and would read past the end of
        // an empty list.
        ASSERT_EQ(esito.avvisi.size(), 1);
        EXPECT_TRUE(esito.avvisi[0].contains(c.contiene)) << qPrintable(esito.avvisi[0]);
        if (c.percorso == dichiarazione)
            EXPECT_FALSE(esito.avvisi[0].contains(QStringLiteral("danneggiato"))) << qPrintable(esito.avvisi[0]);
        // A file that cannot be read as a project must not be reported as a project calculated
        // with another procedure.
        EXPECT_NE(esito.avvisi[0], AvvisoProceduraNonCened);
        EXPECT_EQ(esito.documento.GetNumChildren(), 0);
    }
}

TEST(Conversione, ZonaClimatizzataSenzaSubalternoRifiutaLaPrima)
{
    // Equality with a one-element list shows that the conversion stops at the first offending zone
    // instead of gathering a message for each.
    const EsitoConversione esito = ConvertiProgetto(Fixture(QStringLiteral("zona_senza_subalterno.xml")));
    EXPECT_FALSE(esito.riuscita);
    // The unconditioned zone without sub-unit is accepted; only the first
    // conditioned one is reported.
    EXPECT_EQ(esito.avvisi, QStringList{QStringLiteral(
                                "Impossibile esportare: per la zona Alloggio non è stato definito il subalterno di "
                                "appartenenza!")});
}

TEST(Conversione, ZoneRaggruppatePerSubalterno)
{
    const EsitoConversione esito = ConvertiProgetto(Fixture(QStringLiteral("subalterni.xml")));
    ASSERT_TRUE(esito.riuscita);
    EXPECT_EQ(esito.avvisi, QStringList{AvvisoSuccesso});
    // A(701), B(702), C(701): the zones of a sub-unit keep their order; the
    // unconditioned zone without sub-unit is not exported.
    EXPECT_EQ(Subalterni(esito.documento),
              (QStringList{QStringLiteral("701 - Piano terra: A C"), QStringLiteral("702 - Primo piano: B")}));
}

// The zone carries the description its sub-unit had at the last
// calculation: a project whose sub-unit list says otherwise changed since,
// and is refused with that cause instead of exporting the old text.
TEST(Conversione, SubalternoCambiatoDopoIlCalcolo)
{
    QTemporaryDir dir;
    struct Caso {
        const char* nome;
        // The code and the description of each entry, in list order.
        std::vector<std::pair<const char*, const char*>> elenco;   // the project's sub-units
        const char* avviso;   // "" when it converts
    };
    // The first case has a second role: its list is also the state "at the calculation" that the
    // loop writes for each case before marking the project. It must stay first and agree with the
    // zones, or the other cases would no longer show a change made afterwards.
    const Caso casi[] = {
        {"come al calcolo", {{"701", "Piano terra"}, {"702", "Primo piano"}}, ""},
        {"descrizione cambiata", {{"701", "Piano rialzato"}, {"702", "Primo piano"}},
         "Impossibile esportare: il progetto è stato modificato dopo l'ultimo calcolo (il subalterno 701 si chiama "
         "ora \"Piano rialzato\", la zona A riporta ancora \"Piano terra\"). Eseguire il calcolo (F9), salvare il "
         "progetto e ripetere la conversione."},
        {"subalterno tolto", {{"701", "Piano terra"}},
         "Impossibile esportare: il progetto è stato modificato dopo l'ultimo calcolo (il subalterno 702 della zona B "
         "non è più nell'elenco dei subalterni). Eseguire il calcolo (F9), salvare il progetto e ripetere la "
         "conversione."},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        // The project is loaded anew for each case, since the loop edits its zones and its
        // sub-unit list.
        XmlNode progetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(progetto.LoadXmlFile(Fixture(QStringLiteral("subalterni.xml"))));
        // As a calculation leaves it: every zone of 701 with the list's text.
        for (XmlNode z = progetto.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); z; z = z.NextSibling())
            if (z.GetAttrValue(QStringLiteral("id")) == QLatin1String("C"))
                z.GetChildWithTag(QStringLiteral("Dati_Generali"))
                    .GetChildWithTag(QStringLiteral("Subalterno"))
                    .UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Piano terra"));
        // This handle is kept and used again after the marking, to empty the same element and fill
        // it with the list of the case.
        XmlNode elenco = progetto.NewChild(QStringLiteral("Subalterni"));
        for (const auto& [codice, descrizione] : casi[0].elenco) {
            const XmlNode voce = elenco.NewChild(QStringLiteral("Subalterno"));
            voce.NewChild(QStringLiteral("Codice"), QString::fromUtf8(codice));
            voce.NewChild(QStringLiteral("Descrizione"), QString::fromUtf8(descrizione));
        }
        // The order is the point of the test: the project is marked while list and zones agree,
        // and only then is the list replaced. Marking after the replacement would no longer
        // describe a change made since the calculation.
        converter_test::SegnaCalcolato(progetto);
        // Then the list as the user left it before saving.
        elenco.RemoveAllChildren();
        // In the second case 701 comes back as "Piano rialzato" while zone A still says "Piano
        // terra"; in the third 702 is gone while zone B still refers to it.
        for (const auto& [codice, descrizione] : k.elenco) {
            const XmlNode voce = elenco.NewChild(QStringLiteral("Subalterno"));
            voce.NewChild(QStringLiteral("Codice"), QString::fromUtf8(codice));
            voce.NewChild(QStringLiteral("Descrizione"), QString::fromUtf8(descrizione));
        }
        const QString percorso = dir.filePath(QStringLiteral("progetto.xml"));
        ASSERT_TRUE(progetto.SaveXml(percorso));
        const EsitoConversione esito = ConvertiProgetto(percorso);
        // An empty expected message means that the project must convert; its first character is
        // then the terminating zero.
        if (*k.avviso == 0) {
            EXPECT_TRUE(esito.riuscita);
            EXPECT_EQ(esito.avvisi, QStringList{AvvisoSuccesso});
            continue;
        }
        EXPECT_FALSE(esito.riuscita);
        EXPECT_EQ(esito.avvisi, QStringList{QString::fromUtf8(k.avviso)});
    }
}

// Codes are compared as text, character by character: '1' comes before '7' and '7' before '9', so
// "10" precedes "700" and "700" precedes "9". A numeric comparison would give 9, 10, 700.
TEST(Conversione, SubalterniOrdinatiComeTesto)
{
    const EsitoConversione esito = ConvertiProgetto(Fixture(QStringLiteral("ordinamento_testo.xml")));
    ASSERT_TRUE(esito.riuscita);
    // "10" before "700" before "9"; the first zone opens its sub-unit even
    // when unconditioned (a Zona_Climatizzata that is missing counts as not).
    EXPECT_EQ(Subalterni(esito.documento),
              (QStringList{QStringLiteral("10 - Dieci: Dieci"), QStringLiteral("9 - Nove: Nove")}));

    // The second half calls the preparation directly on a hand-made list, so that a duplicate and
    // an empty code can be tried without a fixture.
    XmlNode zone = XmlNode::NuovoDocumento(QStringLiteral("Zone"));
    // The two "10" entries check that equal codes keep their original order, and the empty one
    // that a zone without a code sorts first.
    for (const char* codice : {"9", "10", "", "700", "10"}) {
        const XmlNode z = zone.NewChild(QStringLiteral("Zona"));
        // The new zone is already counted here, so the ids run from 1 in order of insertion: 1 has
        // code 9, 2 has 10, 3 has none, 4 has 700 and 5 has 10.
        z.AddAttribute(QStringLiteral("id"), QString::number(zone.GetNumChildren()));
        z.NewChild(QStringLiteral("Dati_Generali")).NewChild(QStringLiteral("Subalterno"))
            .NewChild(QStringLiteral("Codice"), QString::fromLatin1(codice));
    }
    QStringList avvisi;
    // The zones are reordered in place and the code is copied into an attribute, which is why the
    // loop below reads the same node that was passed in.
    ASSERT_TRUE(PreparaZone(zone, avvisi));
    QStringList ordine;
    for (XmlNode z = zone.FirstChild(); z; z = z.NextSibling())
        ordine << z.GetAttrValue(QStringLiteral("id")) + QStringLiteral("=") + z.GetAttrValue(QStringLiteral("Subalterno"));
    // Zone 2 before zone 5 is the stable part of the order: both have code 10, and 2 was inserted
    // first.
    EXPECT_EQ(ordine, (QStringList{"3=", "2=10", "5=10", "4=700", "1=9"}));
    EXPECT_TRUE(avvisi.isEmpty());
}

TEST(Conversione, AttributiDelleZonePreparate)
{
    // The overload that takes the state is used so that the prepared working copy can be inspected
    // after the conversion; the result structure exposes only the document and the messages.
    Conversione stato;
    ASSERT_TRUE(ConvertiProgetto(Fixture(QStringLiteral("subalterni.xml")), stato));
    QStringList visti;
    // Each line reads id, sub-unit code, conditioned, domestic hot water. Sottotetto has no code
    // and therefore sorts first; it stays in the working copy although it is not exported.
    for (XmlNode z = stato.DocZonePreparate.FirstChild(); z; z = z.NextSibling())
        visti << QStringList{z.GetAttrValue("id"), z.GetAttrValue("Subalterno"), z.GetAttrValue("CLIMATIZZATA"),
                             z.GetAttrValue("Acqua_Calda_Sanitaria")}.join(u',');
    EXPECT_EQ(visti, (QStringList{"Sottotetto,,False,False", "A,701,True,False", "C,701,True,False",
                                  "B,702,True,True"}));
    // The attributes stay in the working copy, never in the document.
    EXPECT_FALSE(stato.DocCened.GetXml().contains(QStringLiteral("CLIMATIZZATA")));
    EXPECT_TRUE(stato.CentraleCombinata);
    EXPECT_FALSE(stato.GeneratoreDedicatoAcs);
    EXPECT_EQ(stato.MetodoPerditeGeneratore, 2);
    EXPECT_EQ(stato.DescrizioneGeneratore, QStringLiteral("Caldaia a condensazione"));
}

TEST(Conversione, TipoAceDalCodiceDiAmbito)
{
    // Codes 2 and 3 are crossed on purpose in the table: 2 gives 3 and 3 gives 2. The last entries
    // show that the code is matched as exact text: " 2" and "02" give 0, where reading them as
    // numbers would have given 3, and an unknown or empty code gives 0 too.
    const std::pair<const char*, int> casi[] = {{"1", 1},  {"2", 3},  {"3", 2}, {"4", 4},   {"5", 14}, {"6", 6},
                                                {"7", 11}, {"10", 12}, {"8", 0}, {"", 0}, {" 2", 0}, {"02", 0}};
    for (const auto& [codice, tipo] : casi)
        EXPECT_EQ(TipoAce(QString::fromLatin1(codice)), tipo) << codice;

    // Through the whole conversion, as the document writes it.
    QTemporaryDir cartella;
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // others may then be bare braces.
    for (const auto& [codice, atteso] : {std::pair{"2", "3"}, {"3", "2"}, {"10", "12"}, {"8", "0"}}) {
        // The fixture already has code 10, so the case "10" replaces the fragment with itself and
        // still passes the presence check in Variante.
        const QString progetto = Variante(cartella, QStringLiteral("subalterni.xml"),
                                          QStringLiteral("<Ambito_Intervento><Codice>10</Codice>"),
                                          QStringLiteral("<Ambito_Intervento><Codice>%1</Codice>").arg(codice));
        const EsitoConversione esito = ConvertiProgetto(progetto);
        EXPECT_EQ(esito.documento.GetChildContent(QStringLiteral("tipo_ace")), QString::fromLatin1(atteso)) << codice;
    }
}

TEST(Conversione, ProgettistiDagliAttestati)
{
    // The order matches the names in the second half of the test, where both arrays are read with
    // the same index; they must be changed together.
    const char* persone[] = {"progettista_architettonico", "progettista_impianto_climatizzazione", "direttore_lavori",
                             "costruttore"};
    // Without certificate data: "N.D." and the year -1930.
    const EsitoConversione senza = ConvertiProgetto(Fixture(QStringLiteral("subalterni.xml")));
    for (const char* p : persone)
        EXPECT_EQ(senza.documento.GetChildContent(QString::fromLatin1(p)), QStringLiteral("N.D.")) << p;
    EXPECT_EQ(senza.documento.GetChildContent(QStringLiteral("anno_di_costruzione")), QStringLiteral("-1930"));

    // With them, and no construction year: an empty year, not -1930.
    const EsitoConversione con = ConvertiProgetto(Fixture(QStringLiteral("ordinamento_testo.xml")));
    const char* nomi[] = {"Arch. Rossi", "Ing. Bianchi", "Geom. Verdi", "Edil Srl"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(con.documento.GetChildContent(QString::fromLatin1(persone[i])), QString::fromUtf8(nomi[i]));
    // The presence of the element is asserted first, so that the empty content compared below is
    // that of an empty year and not of a missing element.
    ASSERT_TRUE(con.documento.HasChildWithTag(QStringLiteral("anno_di_costruzione")));
    EXPECT_EQ(con.documento.GetChildContent(QStringLiteral("anno_di_costruzione")), QString());
}

TEST(Conversione, CapacitaTermicaDellaZona)
{
    const EsitoConversione esito = ConvertiProgetto(Fixture(QStringLiteral("capacita.xml")));
    ASSERT_TRUE(esito.riuscita);
    struct Caso { const char* zona; const char* c; const char* a; };
    // For the basement, the special structure gives 100 + 40 x 2.5 = 200 of area, and the ordinary
    // wall brings the remaining 45 to reach 245. "Vuota" has a list with nothing in it and writes
    // zeros, unlike "Senza" further down, which has no list at all.
    const Caso casi[] = {
        {"Ordinaria", "3500.5", "75"},
        // Heated basement: slab 120 + walls 80, area 100 + 40 x 2.5, never the
        // element's own figures; plus an ordinary wall.
        {"Seminterrato", "2200", "245"},
        // Another floor type: the slab only; a special component that is not a
        // floor counts as an ordinary element.
        {"Vespaio", "130", "102"},
        {"Vuota", "0", "0"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.zona);
        // Looks the zone up inside the sub-units; the ASSERT that follows keeps a missing zone
        // from showing up as a puzzling difference in the figures.
        const XmlNode energia = EnergiaNetta(esito.documento, QString::fromLatin1(c.zona));
        ASSERT_TRUE(energia);
        EXPECT_EQ(energia.GetChildContent(QStringLiteral("capacita_termica_areica")), QString::fromLatin1(c.c));
        EXPECT_EQ(energia.GetChildContent(QStringLiteral("area_totale")), QString::fromLatin1(c.a));
        // The position is checked too: the optional group of elements starts at index 3. For a
        // zone without the list the same index holds ambienti_riscaldati, so the group is inserted
        // before that element and shifts it.
        EXPECT_EQ(energia.GetChild(3).GetTag(), QStringLiteral("intonaco"));
    }
    // No capacity list: none of the six elements.
    const XmlNode senza = EnergiaNetta(esito.documento, QStringLiteral("Senza"));
    EXPECT_FALSE(senza.HasChildWithTag(QStringLiteral("intonaco")));
    EXPECT_EQ(senza.GetChild(3).GetTag(), QStringLiteral("ambienti_riscaldati"));
}

TEST(Conversione, StrutturaSpecialeCercataInMaiuscolo)
{
    // Left without a document on purpose; the last check passes it to show that a null node gives
    // false.
    XmlNode progetto;
    Conversione stato;
    // Only the source document kept in the state is needed here, so the outcome of the conversion
    // is not looked at.
    ConvertiProgetto(Fixture(QStringLiteral("capacita.xml")), stato);
    // The lower-case code must find its structure as well: the case of the code passed in does not
    // matter.
    EXPECT_TRUE(VerificaStrutturaSpeciale(stato.DocSorgente, QStringLiteral("pav01")));
    EXPECT_TRUE(VerificaStrutturaSpeciale(stato.DocSorgente, QStringLiteral("PAV02")));
    EXPECT_FALSE(VerificaStrutturaSpeciale(stato.DocSorgente, QStringLiteral("CAS01")));  // special type 2
    EXPECT_FALSE(VerificaStrutturaSpeciale(stato.DocSorgente, QStringLiteral("M02")));    // ordinary
    EXPECT_FALSE(VerificaStrutturaSpeciale(stato.DocSorgente, QStringLiteral("PAV*")));   // a code, not a pattern
    EXPECT_FALSE(VerificaStrutturaSpeciale(progetto, QStringLiteral("PAV01")));
}

TEST(Conversione, TemperatureEsterneAzzerateAdOgniConversione)
{
    // One state serves two conversions in a row, which is what the test is about: anything not
    // reset at the start of the second would carry over from the first.
    Conversione stato;
    ASSERT_TRUE(ConvertiProgetto(Fixture(QStringLiteral("subalterni.xml")), stato));
    // The values are single-precision, so they are compared with the tolerance of a few units in
    // the last place that EXPECT_FLOAT_EQ allows.
    EXPECT_FLOAT_EQ(stato.TemperatureEsterne[0], -1.5f);
    EXPECT_FLOAT_EQ(stato.TemperatureEsterne[11], 0.1f);
    // The next project stores none: the defaults, not the previous project's.
    ASSERT_TRUE(ConvertiProgetto(Fixture(QStringLiteral("capacita.xml")), stato));
    EXPECT_EQ(stato.TemperatureEsterne, TemperatureEsterneStandard);
    // The message list is reset as well: one success message after two conversions, not two.
    EXPECT_EQ(stato.ElencoAvvisi, QStringList{AvvisoSuccesso});
}

TEST(Conversione, NessunaZonaClimatizzata)
{
    QTemporaryDir cartella;
    // The region is corrected first; with "lombardia" the conversion would stop at the region and
    // never get as far as the zones.
    const QString progetto = Variante(cartella, QStringLiteral("regione_minuscola.xml"),
                                      QStringLiteral("<Regione>lombardia</Regione>"),
                                      QStringLiteral("<Regione>Lombardia</Regione>"));
    QString testo = LeggiTesto(progetto);
    testo.replace(QStringLiteral("<Zona_Climatizzata>True"), QStringLiteral("<Zona_Climatizzata>False"));
    {
        // The block closes the file before it is marked again and converted.
        QFile f(progetto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo.toUtf8());
    }
    // Variante marked the project before its zones were switched to unconditioned. Without a new
    // mark the edit would count as a change after the calculation, and that refusal would hide the
    // one tested here.
    ASSERT_TRUE(converter_test::SegnaCalcolato(progetto));
    const EsitoConversione esito = ConvertiProgetto(progetto);
    // A failed outcome does not imply an empty document: here the conversion fails and still
    // leaves a whole one, unlike the refusals tested above.
    EXPECT_FALSE(esito.riuscita);
    EXPECT_EQ(esito.avvisi, QStringList{AvvisoNessunaZona});
    // The document is complete: one sub-unit opened by the first zone, empty.
    EXPECT_EQ(Subalterni(esito.documento), QStringList{QStringLiteral("701 - :")});
    EXPECT_TRUE(TrovaNodo(esito.documento, QStringLiteral("ace"), QStringLiteral("interventi_migliorativi")));
}

// The whole documents, printed the same way, against the committed prints.
// BRX_AGGIORNA_ATTESI=1 rewrites them (then read the difference before committing).
TEST(Conversione, DocumentiCompletiComeAttesi)
{
    for (const char* nome : {"subalterni", "capacita", "ordinamento_testo", "involucro", "finestre",
                             "impianto_combinato", "pompa_calore", "acs_dedicato_misto", "scaldaacqua_due_zone",
                             "combinato_tre_zone"}) {
        SCOPED_TRACE(nome);
        const QString base = QString::fromLatin1(nome);
        const EsitoConversione esito = ConvertiProgetto(Fixture(base + QStringLiteral(".xml")));
        // ASSERT leaves the whole test, so a project that does not convert also stops the
        // comparison of those after it; a mere difference in the print, checked with EXPECT below,
        // lets the loop go on.
        ASSERT_TRUE(esito.riuscita);
        const QString atteso = Fixture(QStringLiteral("attesi/") + base + QStringLiteral("_cened.xml"));
        const QString ottenuto = Canonico(esito.documento);
        // In this mode the print just made becomes the expected one. The inner block ends before
        // the comparison, so the file is flushed and closed when it is read back.
        if (qEnvironmentVariableIntValue("BRX_AGGIORNA_ATTESI") == 1) {
            // mkpath also succeeds when the folder already exists, so no check is needed
            // beforehand.
            QDir().mkpath(Fixture(QStringLiteral("attesi")));
            QFile f(atteso);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(ottenuto.toUtf8());
        }
        EXPECT_EQ(ottenuto, LeggiTesto(atteso));
    }
}

TEST(Conversione, SalvataggioFallitoSegnalato)
{
    const EsitoConversione esito = ConvertiProgetto(Fixture(QStringLiteral("subalterni.xml")));
    QTemporaryDir cartella;
    QString errore;
    // The folder "manca" was never created, and saving does not create it: the call fails and must
    // fill in the reason.
    EXPECT_FALSE(SalvaDocumento(esito.documento, cartella.filePath(QStringLiteral("manca/uscita.xml")), &errore));
    EXPECT_FALSE(errore.isEmpty());
    const QString uscita = cartella.filePath(QStringLiteral("uscita.xml"));
    ASSERT_TRUE(SalvaDocumento(esito.documento, uscita, &errore)) << qPrintable(errore);
    // The lambda is called on the spot, so the file is closed again before the document is
    // reloaded from the same path.
    const QByteArray byte = [&] { QFile f(uscita); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    EXPECT_TRUE(byte.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")) << byte.left(60).constData();
    XmlNode riletto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(riletto.LoadXmlFile(uscita));
    // Reading the file back and comparing canonical prints shows that nothing of the document was
    // lost or altered on the way through the ISO-8859-1 file.
    EXPECT_EQ(Canonico(riletto), Canonico(esito.documento));
}

// The reasons of a failed save, in Italian: the system's own texts are not.
TEST(Conversione, MotiviDelSalvataggioFallitoInItaliano)
{
    const EsitoConversione esito = ConvertiProgetto(Fixture(QStringLiteral("subalterni.xml")));
    QTemporaryDir cartella;
    // A folder with the name of an output file: the target exists but cannot be written as a file.
    ASSERT_TRUE(QDir(cartella.path()).mkdir(QStringLiteral("cartella.xml")));
    struct Caso
    {
        QString percorso;
        QString motivo;
    };
    // The message shows the folder in the notation of the platform, so the expected text is
    // converted with toNativeSeparators as well; otherwise the comparison would fail where the
    // separator is not a slash.
    const Caso casi[] = {
        {cartella.filePath(QStringLiteral("manca/uscita.xml")),
         QStringLiteral("la cartella \"%1\" non esiste").arg(QDir::toNativeSeparators(cartella.filePath(QStringLiteral("manca"))))},
        {cartella.filePath(QStringLiteral("cartella.xml")), QStringLiteral("esiste già una cartella con questo nome")},
        {QString(), QStringLiteral("nessun documento da salvare")},
    };
    for (const Caso& c : casi) {
        QString errore;
        EXPECT_FALSE(SalvaDocumento(esito.documento, c.percorso, &errore));
        // The whole text is compared, so a system message appended to the Italian reason would be
        // noticed.
        EXPECT_EQ(errore, c.motivo);
    }
}

// The converted document saved onto a device, a FIFO, a socket or a folder,
// or a link to one, is refused naming what the target is; the node stays.
TEST(Conversione, SalvataggioSuUnFileNonOrdinarioRifiutato)
{
    const EsitoConversione esito = ConvertiProgetto(Fixture(QStringLiteral("subalterni.xml")));
    QTemporaryDir cartella;
    const auto bersagli = file_speciali::CreaBersagli(cartella.path(), QStringLiteral(".xml"));
    // Creating such targets depends on the rights and the file system of the machine; where none
    // can be made the test is skipped instead of failing.
    if (bersagli.empty())
        GTEST_SKIP() << "no device node may be made in a temporary folder here";
    for (const auto& b : bersagli) {
        SCOPED_TRACE(b.tipo);
        QString errore;
        // Starts as true so that the check below fails if the callback never runs, instead of
        // passing without any save having been tried.
        bool salvato = true;
        // The save goes to percorso, while the node that is watched is nodo; the two differ when
        // the target is reached through a link.
        EXPECT_TRUE(file_speciali::Leggi({{b.tipo, b.nodo, {}}},
                                         [&] { salvato = SalvaDocumento(esito.documento, b.percorso, &errore); }));
        EXPECT_FALSE(salvato);
        EXPECT_TRUE(errore.contains(b.causa)) << errore.toStdString();
        // The kind of the node is read again after the refusal: a save that replaced the device or
        // the FIFO with an ordinary file would be caught here.
        EXPECT_EQ(file_speciali::GenereNodo(b.nodo), b.genere);
    }
}

// Single-precision values are written as the program writes numbers: seven
// significant digits at most, never the float's binary remainder.
TEST(Conversione, NumeriInSingolaPrecisioneSenzaRumore)
{
    struct Caso
    {
        float valore;
        const char* testo;
    };
    // The last two rows cover the exponent form, written with a capital E, a sign and at least two
    // digits. 12345678 has eight digits and a float holds it exactly, so the rounding to seven,
    // 1.234568E+07, comes from the formatting alone.
    const Caso casi[] = {
        {0.1f + 0.05f, "0.15"},          // 0.150000006 as a float
        {0.15000001f, "0.15"},
        {1.1f * 1.1f, "1.21"},
        {0.7f * 3.0f, "2.1"},
        {20.0f - 13.896f, "6.104"},
        {1.0e-5f, "1E-05"},
        {12345678.0f, "1.234568E+07"},
    };
    for (const Caso& c : casi) {
        // Two functions write such numbers, and both must give the same text for the same value.
        EXPECT_EQ(TestoNumeroCened(c.valore), QString::fromLatin1(c.testo)) << c.testo;
        EXPECT_EQ(mConversione::testi::TestoSingolo(c.valore), QString::fromLatin1(c.testo)) << c.testo;
    }
}

// Only results of the data saved beside them are converted: a project never
// calculated, calculated before its results were marked, or changed after
// its last calculation is refused (no document, the way to mend it said);
// what is no input of the calculation, and the file's layout, do not count.
TEST(Conversione, RisultatiDeiDatiAttualiSoltanto)
{
    // Common ending of the three refusals; it begins with the space that separates it from the
    // sentence before.
    const QString daRicalcolare =
        QStringLiteral(" Eseguire il calcolo (F9), salvare il progetto e ripetere la conversione.");
    const QString modificato = QStringLiteral("Impossibile esportare: il progetto è stato modificato dopo l'ultimo "
                                              "calcolo e i risultati salvati non corrispondono più ai dati.")
                               + daRicalcolare;
    const QString senzaRisultati =
        QStringLiteral("Impossibile esportare: il progetto non contiene i risultati del calcolo.") + daRicalcolare;
    const QString senzaMarchio =
        QStringLiteral("Impossibile esportare: non è possibile verificare che i risultati del calcolo salvati nel "
                       "progetto derivino dai dati attuali (il calcolo non è stato completato o è stato eseguito con "
                       "una versione precedente del programma).")
        + daRicalcolare;
    struct Caso
    {
        const char* nome;
        // The parameter is const and yet the cases edit the project through it: an XmlNode is a
        // handle on the tree, and const applies to the handle, not to the nodes it refers to.
        std::function<void(const XmlNode&)> cambia; // on the calculated project, before it is saved
        QString avviso;                             // "" when it converts
    };
    // These two helpers are captured by reference in the table below, so they must be declared
    // before it and live as long as it does.
    const auto zona = [](const XmlNode& p) { return p.GetChildWithTag(QStringLiteral("Zone")).FirstChild(); };
    const auto risultati = [](const XmlNode& p) { return p.GetChildWithTag(QStringLiteral("Output_11300")); };
    const Caso casi[] = {
        {"come calcolato", [](const XmlNode&) {}, QString()},
        {"superficie utile dei risultati diversa",
         [&](const XmlNode& p) {
             // An edit inside the results themselves still converts: the mark covers the input
             // data, not the figures calculated from them.
             TrovaNodo(risultati(p), QStringLiteral("Dati_Dimensionali")).FirstChild().UpdateChildContent(
                 QStringLiteral("Suh"), QStringLiteral("61"));
         },
         QString()},
        {"dati del certificato e del progettista",
         [](const XmlNode& p) {
             // Certificate and designer data are not inputs of the calculation, so adding them
             // leaves the results current.
             p.NewChild(QStringLiteral("Attestati")).NewChild(QStringLiteral("Note"), QStringLiteral("x"));
             p.NewChild(QStringLiteral("Dati_Progettista")).NewChild(QStringLiteral("Nome"), QStringLiteral("y"));
         },
         QString()},
        {"altezza di una zona",
         [&](const XmlNode& p) {
             // The height of a room is an input: changing only this value is enough for the
             // results to be refused as out of date.
             TrovaNodo(zona(p), QStringLiteral("Emissione_Regolazione"), QStringLiteral("Sottosistema"))
                 .UpdateChildContent(QStringLiteral("Altezza_Locale"), QStringLiteral("3.1"));
         },
         modificato},
        {"zona tolta", [&](const XmlNode& p) { zona(p).RemoveFromTree(); }, modificato},
        {"attributo di una zona",
         [&](const XmlNode& p) { zona(p).AddOrUpdateAttribute(QStringLiteral("id"), QStringLiteral("Altra")); },
         modificato},
        {"mai calcolato", [&](const XmlNode& p) { risultati(p).RemoveFromTree(); }, senzaRisultati},
        {"risultati vuoti", [&](const XmlNode& p) { risultati(p).RemoveAllChildren(); }, senzaRisultati},
        {"risultati senza marchio",
         [&](const XmlNode& p) { risultati(p).RemoveAttribute(mImprontaDati::AttributoImpronta); }, senzaMarchio},
    };
    QTemporaryDir cartella;
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        // Loaded again for each case, because the edits would otherwise pile up from one case to
        // the next.
        XmlNode progetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(progetto.LoadXmlFile(Fixture(QStringLiteral("impianto_combinato.xml"))));
        // The fixture carries its own mark, and the project is not marked again after the edit;
        // that is how a change made since the last calculation is simulated.
        k.cambia(progetto);
        const QString percorso = cartella.filePath(QStringLiteral("progetto.xml"));
        ASSERT_TRUE(progetto.SaveXml(percorso));
        const EsitoConversione esito = ConvertiProgetto(percorso);
        if (k.avviso.isEmpty()) {
            // On failure the messages are printed, since they say which refusal was met
            // unexpectedly.
            EXPECT_TRUE(esito.riuscita) << qPrintable(esito.avvisi.join(u'\n'));
            continue;
        }
        EXPECT_FALSE(esito.riuscita);
        EXPECT_EQ(esito.avvisi, QStringList{k.avviso});
        EXPECT_FALSE(esito.documento.FirstChild());
    }
}

// The mark does not depend on the layout of the file: blanks between
// elements, the order of attributes, a project read and written again.
TEST(Conversione, ImprontaIndipendenteDallaForma)
{
    const QString testo = LeggiTesto(Fixture(QStringLiteral("involucro.xml")));
    XmlNode originale = XmlNode::NuovoDocumento();
    ASSERT_TRUE(originale.LoadXml(testo));
    const QString impronta = mImprontaDati::Calcola(originale);
    // ASSERT on the length, because two empty marks would be equal and the comparisons below would
    // then prove nothing.
    ASSERT_EQ(impronta.size(), 64);

    XmlNode compatto = XmlNode::NuovoDocumento();
    QString senzaSpazi = testo;
    // Only blanks between one tag and the next are removed; those beside a text value stay, since
    // they belong to the value, as the last check of this test requires.
    senzaSpazi.replace(QRegularExpression(QStringLiteral(">\\s+<")), QStringLiteral("><"));
    ASSERT_TRUE(compatto.LoadXml(senzaSpazi));
    EXPECT_EQ(mImprontaDati::Calcola(compatto), impronta);

    XmlNode riletto = XmlNode::NuovoDocumento();
    // The text comes from the program's own writer, so this covers a project that is opened and
    // saved without changes.
    ASSERT_TRUE(riletto.LoadXml(originale.GetXml()));
    EXPECT_EQ(mImprontaDati::Calcola(riletto), impronta);

    // A value with a blank more is another value.
    XmlNode cambiato = XmlNode::NuovoDocumento();
    // The replacement works on a copy, since replace changes the string it is called on. "18.5 "
    // is the same number as "18.5", yet the mark differs: it is taken from the text, not from the
    // numeric value.
    ASSERT_TRUE(cambiato.LoadXml(QString(testo).replace(QStringLiteral("<Superficie>18.5</Superficie>"),
                                                        QStringLiteral("<Superficie>18.5 </Superficie>"))));
    EXPECT_NE(mImprontaDati::Calcola(cambiato), impronta);
}

// From the command line: refused, nothing written, exit 1.
TEST(Conversione, RisultatiVecchiNonScrivonoNulla)
{
    QTemporaryDir cartella;
    // A thermal capacity typed after the last calculation.
    QString testo = LeggiTesto(Fixture(QStringLiteral("capacita.xml")));
    // Makes sure that the replacement below has something to act on; an unchanged project would
    // still be current and would convert.
    ASSERT_TRUE(testo.contains(QStringLiteral("<Capacita>1500.5</Capacita>")));
    testo.replace(QStringLiteral("<Capacita>1500.5</Capacita>"), QStringLiteral("<Capacita>1800</Capacita>"));
    const QString progetto = cartella.filePath(QStringLiteral("progetto.xml"));
    {
        // Written directly and not through Variante, which would mark the project as calculated
        // again and so remove the very condition under test.
        QFile f(progetto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo.toUtf8());
    }
    const QString uscita = cartella.filePath(QStringLiteral("uscita.xml"));
    QProcess p;
    // Runs the real program in a process of its own, with the output path after --out and the
    // project last.
    p.start(QStringLiteral(BRX_SELVAPORT), {QStringLiteral("--out"), uscita, progetto});
    // Waits for up to a minute. The exit code means something only once the process has ended, and
    // a program that could not be started fails here as well.
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    // The refusal is expected on standard output, not on the error stream.
    const QString uscitaTesto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(uscitaTesto.contains(QStringLiteral("modificato dopo l'ultimo calcolo"))) << qPrintable(uscitaTesto);
    EXPECT_FALSE(uscitaTesto.contains(AvvisoSuccesso));
    // The output path was fresh in the temporary folder, so a file found there now could only come
    // from the refused conversion.
    EXPECT_FALSE(QFileInfo::exists(uscita));
}
