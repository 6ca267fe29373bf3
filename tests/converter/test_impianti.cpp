// The zone's use, dimensions, ventilation and hot-water need, the thermal
// plants and the heating systems.
#include "supporto_converter.h"

#include "converter/impianti.h"
#include "converter/zona_termica.h"
#include "app/testi_numerici.h"
#include "xml/percorsi_xml.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace mConversione;
using converter_test::Fixture;
using converter_test::LeggiTesto;
using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;

namespace {

// Finds a zone's output by its name: the search returns the zona_termica element whose content is
// the name, and the energia_netta wanted by the caller is a sibling of it, hence the step up to
// the parent and down again.
XmlNode EnergiaNetta(const XmlNode& dati, const QString& zona)
{
    // Within the sub-units: the associations name the zones too.
    const XmlNode subalterni = dati.GetChildWithTag(QStringLiteral("ace")).GetChildWithTag(QStringLiteral("subalterni"));
    const XmlNode trovata = subalterni.SearchForContent(XmlNode(), QStringLiteral("zona_termica"), zona);
    return trovata.GetParent().GetChildWithTag(QStringLiteral("energia_netta"));
}

// Turns the direct children into "tag=content" strings in document order, so one list comparison
// checks names, order and values together. A child without content becomes "tag=", which tells an
// element that is present but empty from one that is absent.
QStringList Foglie(const XmlNode& e)
{
    QStringList righe;
    for (XmlNode c = e.FirstChild(); c; c = c.NextSibling())
        righe << c.GetTag() + QStringLiteral("=") + c.GetContent();
    return righe;
}

// The system's storage with all 21 children empty.
QStringList AccumuloSistemaVuoto()
{
    // The order of the names is part of the expectation, since the callers compare whole lists:
    // four general fields, the twelve monthly temperatures, then five fields of the tank, 4 + 12 +
    // 5 = 21.
    QStringList vuoti;
    for (const char* t : {"anno_installazione", "dispersione_termica", "temperatura_media", "ubicazione", "temp_gen",
                          "temp_feb", "temp_mar", "temp_apr", "temp_mag", "temp_giu", "temp_lug", "temp_ago",
                          "temp_set", "temp_ott", "temp_nov", "temp_dic", "superficie_serbatoio", "spessore_isolante",
                          "conduttivita_isolante", "volume", "coefficiente_perdita"})
        vuoti << QString::fromLatin1(t) + QStringLiteral("=");
    return vuoti;
}

// Builds the twelve monthly entries from January to December. Mensili("temp_", "20") gives
// "temp_gen=20" up to "temp_dic=20"; with a null value the entries end at the equals sign, and a
// caller can append a different number to each.
QStringList Mensili(const QString& prefisso, const QString& valore)
{
    QStringList r;
    for (const char* m : {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"})
        r << prefisso + QString::fromLatin1(m) + QStringLiteral("=") + valore;
    return r;
}

// Parses a zone written inline in a test. EXPECT is used because the ASSERT macros need a function
// returning void: a parse error marks the test as failed, but the node is still returned and the
// test goes on.
XmlNode Zona(const QString& xml)
{
    XmlNode z = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
    EXPECT_TRUE(z.LoadXml(xml));
    return z;
}

// Writes a changed copy of a fixture into the caller's folder and returns its path. The file name
// is fixed, so a second call with the same folder replaces the first variant, and the
// QTemporaryDir must stay alive for as long as the path is used, because its destructor deletes
// the folder.
QString Variante(const QTemporaryDir& cartella, const QString& fixture, const QString& da, const QString& a)
{
    QString testo = LeggiTesto(Fixture(fixture));
    // If the fixture no longer held this text, the replacement would do nothing and the test would
    // run on the unchanged project; this check makes that visible and prints the text looked for.
    EXPECT_TRUE(testo.contains(da)) << qPrintable(da);
    // QString::replace changes every occurrence, so the text to replace must be long enough to
    // match just the places meant.
    testo.replace(da, a);
    const QString percorso = cartella.filePath(QStringLiteral("variante.xml"));
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo.toUtf8());
    // Closing flushes the buffered bytes to disk; SegnaCalcolato works on the file through its
    // path and has to find the whole text there.
    f.close();
    // Calculated as it is now: the converter takes only current results.
    EXPECT_TRUE(converter_test::SegnaCalcolato(percorso));
    return percorso;
}

} // namespace

// The expected code is the part before " - " without its inner blank: "E.1 (1) - Abitazioni..."
// gives "E.1(1)". A key with no description, "E.4 (2)", is still reduced to "E.4(2)", and an empty
// key gives an empty code.
TEST(ZonaTermica, DestinazioneUsoDallaChiave)
{
    const std::pair<const char*, const char*> casi[] = {
        {"E.1 (1) - Abitazioni civili e rurali, collegi, conventi, case di pena, caserme", "E.1(1)"},
        {"E.2 - Edifici adibiti a uffici e assimilabili", "E.2"},
        {"E.8 - Edifici adibiti ad attività industriali ed artigianali e assimilabili", "E.8"},
        {"E.6 (3) - Servizi di supporto alle attività sportive", "E.6(3)"},
        {"", ""},
        {"E.4 (2)", "E.4(2)"},
    };
    for (const auto& [testo, codice] : casi)
        EXPECT_EQ(DestinazioneUso(QString::fromUtf8(testo)), QString::fromLatin1(codice)) << testo;
}

// Each row gives the content of Fabbisogno_ACS and the four leaves expected in the output. Origins
// 1 and 2 give produzione "0"; missing data gives "1".
TEST(ZonaTermica, FabbisognoAcsPerAttivita)
{
    struct Caso { const char* fabbisogno; QStringList atteso; };
    // With origin 2 the activity code is translated: 6 becomes type 2, 2 becomes type 1 and 15
    // becomes type 8 without stars. Code 19 has no type, yet its 5 beds are still written. The
    // last row has two Zona entries with origins 3 and 1: the expected "1" differs from the "0"
    // that origin 1 gives alone in the second row, so the second entry does not decide.
    const Caso casi[] = {
        {"", {"produzione=1", "tipo_attivita=", "stelle=", "nu="}},
        {"<Zona><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati></Zona>",
         {"produzione=0", "tipo_attivita=", "stelle=", "nu="}},
        // Code 6 keeps its trailing blank.
        {"<Zona><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati><Tipo_Attivita><Codice>6</Codice></Tipo_Attivita>"
         "<Numero_Di_Letti>40</Numero_Di_Letti></Zona>",
         {"produzione=0", "tipo_attivita=2", "stelle=2 stelle ", "nu=40"}},
        {"<Zona><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati><Tipo_Attivita><Codice>2</Codice></Tipo_Attivita>"
         "<Numero_Di_Letti>10</Numero_Di_Letti></Zona>",
         {"produzione=0", "tipo_attivita=1", "stelle=2 stelle", "nu=10"}},
        {"<Zona><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati><Tipo_Attivita><Codice>15</Codice></Tipo_Attivita>"
         "<Numero_Di_Letti/></Zona>",
         {"produzione=0", "tipo_attivita=8", "stelle=", "nu="}},
        {"<Zona><Origine_Dei_Dati><Codice>2</Codice></Origine_Dei_Dati><Tipo_Attivita><Codice>19</Codice></Tipo_Attivita>"
         "<Numero_Di_Letti>5</Numero_Di_Letti></Zona>",
         {"produzione=0", "tipo_attivita=", "stelle=", "nu=5"}},
        {"<Zona><Origine_Dei_Dati><Codice>3</Codice></Origine_Dei_Dati></Zona>"
         "<Zona><Origine_Dei_Dati><Codice>1</Codice></Origine_Dei_Dati></Zona>",
         {"produzione=1", "tipo_attivita=", "stelle=", "nu="}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.fabbisogno);
        // An empty string in the table means a zone without any Acqua_Calda_Sanitaria element, not
        // one with an empty Fabbisogno_ACS inside it.
        const QString dentro = *c.fabbisogno ? QStringLiteral("<Acqua_Calda_Sanitaria><Fabbisogno_ACS>%1</Fabbisogno_ACS>"
                                                              "</Acqua_Calda_Sanitaria>")
                                                   .arg(QString::fromLatin1(c.fabbisogno))
                                             : QString();
        const XmlNode zona = Zona(QStringLiteral("<Zona id=\"Z\">%1</Zona>").arg(dentro));
        const XmlNode acs = XmlNode::NuovoDocumento(QStringLiteral("acs"));
        // The function fills the node it is given, so each row starts from a fresh "acs" element;
        // a reused one would still hold the leaves of the row before.
        EsportaFabbisognoAcs(acs, zona);
        EXPECT_EQ(Foglie(acs), c.atteso);
    }
}

// Converts a whole project with three differing zones: one complete, one with two ventilation
// sub-zones, one with mechanical ventilation and no results. The last two each add a warning, but
// the conversion still succeeds.
TEST(ZonaTermica, ElementoDellaZonaConVentilazione)
{
    converter_test::Applicazione();
    const EsitoConversione esito = ConvertiProgetto(Fixture(QStringLiteral("impianto_combinato.xml")));
    ASSERT_TRUE(esito.riuscita);
    // The whole list is compared, so the warnings must come in this order, Albergo before
    // Officina, and no other message may join them, not even the success notice.
    EXPECT_EQ(esito.avvisi,
              (QStringList{QStringLiteral("Impossibile esportare i dati relativi alla ventilazione della zona 'Albergo'. "
                                          "Inserire un'unica 'sottozona' di ventilazione."),
                           QStringLiteral("Impossibile esportare i dati relativi alla ventilazione meccanica della zona "
                                          "'Officina'.")}));
    const XmlNode uno = EnergiaNetta(esito.documento, QStringLiteral("Appartamento 1"));
    // Here just the tags are collected, since several of these children are containers with checks
    // of their own further down. Their order is checked too.
    QStringList tag;
    for (XmlNode c = uno.FirstChild(); c; c = c.NextSibling())
        tag << c.GetTag();
    EXPECT_EQ(tag, (QStringList{"destinazione_uso", "pubblico", "altezza_media_netta", "ambienti_riscaldati",
                                "ambienti_raffrescati", "fattore_di_occupazione", "valore_globale_apporti_interni",
                                "ventilazione", "pareti", "elementi", "serra_solare", "vapore_acqua", "acs",
                                "ambienti_illuminazione", "sistemi_controllo", "congruenza_dest_catasto_stato_fatto"}));
    EXPECT_EQ(uno.GetChildContent(QStringLiteral("destinazione_uso")), "E.1(1)");
    // Compared as text, so the trailing zero counts: "2.7" would fail. The volumes below are
    // written without padding, as in "320.5" and "240".
    EXPECT_EQ(uno.GetChildContent(QStringLiteral("altezza_media_netta")), "2.70");
    // The gross area is "0" beside a known useful area; in Officina, which has no results, both
    // areas are empty instead.
    EXPECT_EQ(Foglie(uno.GetChildWithTag(QStringLiteral("ambienti_riscaldati"))),
              (QStringList{"superficie_utile=88.25", "superficie_lorda=0", "volume_netto=240", "volume_lordo=320.5"}));
    EXPECT_EQ(Foglie(uno.GetChildWithTag(QStringLiteral("ventilazione"))),
              (QStringList{"tipo=Aerazione - Ventilazione naturale", "sottotipo=", "controllo_umidita=",
                           "temperatura_di_immissione=", "alimentazione_batteria=", "perc_portata_aria_esterna=",
                           "ricambi_orari=0.3", "portata_di_rinnovo=", "efficienza_recuperatore=", "tipo_recuperatore=",
                           "temp_acqua_atomizzatore="}));

    // Two sub-zones: the empty element, the volume of the first.
    const XmlNode albergo = EnergiaNetta(esito.documento, QStringLiteral("Albergo"));
    EXPECT_EQ(albergo.GetChildContent(QStringLiteral("destinazione_uso")), "E.2");
    EXPECT_EQ(Foglie(albergo.GetChildWithTag(QStringLiteral("ambienti_riscaldati"))),
              (QStringList{"superficie_utile=55.5", "superficie_lorda=0", "volume_netto=100", "volume_lordo="}));
    // The empty element keeps the same 11 children as the filled one of Appartamento 1, so the
    // count alone cannot tell them apart; the empty "tipo" on the next line does.
    EXPECT_EQ(albergo.GetChildWithTag(QStringLiteral("ventilazione")).GetNumChildren(), 11);
    EXPECT_EQ(LeggiContenuto(albergo, QStringLiteral("ventilazione"), QStringLiteral("tipo")), "");
    // The same four leaves as in the row with activity code 6 of FabbisognoAcsPerAttivita, reached
    // this time through the full conversion.
    EXPECT_EQ(Foglie(albergo.GetChildWithTag(QStringLiteral("acs"))),
              (QStringList{"produzione=0", "tipo_attivita=2", "stelle=2 stelle ", "nu=40"}));

    // No results for this zone: no useful area; mechanical ventilation empty.
    const XmlNode officina = EnergiaNetta(esito.documento, QStringLiteral("Officina"));
    EXPECT_EQ(Foglie(officina.GetChildWithTag(QStringLiteral("ambienti_riscaldati"))),
              (QStringList{"superficie_utile=", "superficie_lorda=", "volume_netto=80", "volume_lordo="}));
    EXPECT_EQ(LeggiContenuto(officina, QStringLiteral("ventilazione"), QStringLiteral("ricambi_orari")), "");
}

// Three zones that look alike must give three results: no Ventilazione adds nothing and stays
// silent, one blank Zona_Ventilazione gives the empty element without a warning, and a
// Ventilazione with no sub-zone gives a warning.
TEST(ZonaTermica, VentilazioneAssenteOVuota)
{
    const XmlNode senza = Zona(QStringLiteral("<Zona id=\"Z\"/>"));
    const XmlNode vuota = Zona(QStringLiteral("<Zona id=\"Z\"><Ventilazione><Zona_Ventilazione/></Ventilazione></Zona>"));
    const XmlNode nessuna = Zona(QStringLiteral("<Zona id=\"Z\"><Ventilazione/></Zona>"));
    // One list is shared by the three calls and only grows, so the emptiness check after the
    // second call covers the first two, and the size of 1 at the end belongs to the third.
    QStringList avvisi;
    const XmlNode e1 = XmlNode::NuovoDocumento(QStringLiteral("energia_netta"));
    EsportaVentilazione(senza, e1, avvisi);
    EXPECT_EQ(e1.GetNumChildren(), 0);
    const XmlNode e2 = XmlNode::NuovoDocumento(QStringLiteral("energia_netta"));
    EsportaVentilazione(vuota, e2, avvisi);
    EXPECT_EQ(e2.GetChildWithTag(QStringLiteral("ventilazione")).GetNumChildren(), 11);
    EXPECT_TRUE(avvisi.isEmpty());
    const XmlNode e3 = XmlNode::NuovoDocumento(QStringLiteral("energia_netta"));
    EsportaVentilazione(nessuna, e3, avvisi);
    EXPECT_EQ(avvisi.size(), 1);
}

// The output texts are compared character by character, with their odd blanks and wording. A
// tidier spelling in the mapping would break these checks and change the exported document.
TEST(Impianti, MappeDeiTesti)
{
    // The zone name is cut to its first ten characters, "Appartamento 1" to "Appartamen". A
    // shorter name stays whole, and a missing one leaves the prefix with its final blank.
    EXPECT_EQ(DescrizioneSistema(1, QStringLiteral("Appartamento 1")), "s1 - Appartamen");
    EXPECT_EQ(DescrizioneSistema(12, QStringLiteral("Zona 3")), "s12 - Zona 3");
    EXPECT_EQ(DescrizioneSistema(2, QString()), "s2 - ");
    EXPECT_EQ(TipologiaTerminali(QStringLiteral("Pannelli a pavimento (isolati)")), "Pannelli isolati annegati a pavimento");
    EXPECT_EQ(TipologiaTerminali(QStringLiteral("Radiatori su parete interna")), "Radiatori su parete interna");
    // Three blanks come out as two, which is what a single pass over pairs of blanks gives: the
    // first pair becomes one blank and the third blank stays. Blanks are therefore not reduced
    // fully to one.
    EXPECT_EQ(TipologiaTerminali(QStringLiteral("Radiatori   su")), "Radiatori  su");
    EXPECT_EQ(TipologiaTerminali(QString::fromUtf8("Ventilconvettori, valori riferiti a Tmedia acqua=45°C")),
              "Ventilconvettori (valori riferiti a tmedia acqua=45 Gradi)");
    EXPECT_EQ(TipoRegolazione(QStringLiteral("Climatica + ambiente con regolatore")), "Climatica+ambiente con regolatore");
    // Manual regulation is a known text that maps to an empty string, whereas "Solo ambiente con
    // regolatore" below passes through unchanged.
    EXPECT_EQ(TipoRegolazione(QStringLiteral("Regolazione manuale (termostato di caldaia)")), "");
    // Both the change from "Solo" to "Sola" and the two blanks before the bracket belong to the
    // expected text; the conversion test further down expects the same string.
    EXPECT_EQ(TipoRegolazione(QStringLiteral("Solo climatica (compensazione con sonda esterna)")),
              "Sola climatica  (compensazione con sonda esterna)");
    EXPECT_EQ(TipoRegolazione(QStringLiteral("Solo ambiente con regolatore")), "Solo ambiente con regolatore");
    // The two blanks before the 2 in the input become one in the output. The next line shows that
    // the decimal comma of "0,5" is kept and not turned into a point.
    EXPECT_EQ(CaratteristicheRegolazione(QString::fromUtf8("Proporzionale banda  2°C")), "P banda prop. 2 Gradi C");
    EXPECT_EQ(CaratteristicheRegolazione(QString::fromUtf8("Proporzionale banda 0,5°C")), "P banda prop. 0,5 Gradi C");
    EXPECT_EQ(CaratteristicheRegolazione(QStringLiteral("On off")), "On off");
}

// The figures agree with 3 * (1.03 + 20) / (7 + 20) * (7 + 80) / (1.03 + 80) = 2.508824. With both
// temperatures equal the factors cancel and the nominal 3 comes back. A second argument of -20 or
// a first of -80 would make a divisor zero, and there no value is expected.
TEST(Impianti, CopMensile)
{
    EXPECT_EQ(mGlobal::TestoNumero(*CopMensile(1.03f, 7.0f, 3.0f)), "2.508824");
    EXPECT_EQ(mGlobal::TestoNumero(*CopMensile(7.0f, 7.0f, 3.0f)), "3");
    EXPECT_FALSE(CopMensile(1.03f, -20.0f, 3.0f));
    EXPECT_FALSE(CopMensile(-80.0f, 7.0f, 3.0f));
}

// Follows one combined plant through the output: a single plant that also makes hot water, its
// storage, and then the emission, control, distribution and storage of the systems it feeds.
TEST(Impianti, CentraleCombinataConAccumuloESistemi)
{
    converter_test::Applicazione();
    const EsitoConversione esito = ConvertiProgetto(Fixture(QStringLiteral("impianto_combinato.xml")));
    ASSERT_TRUE(esito.riuscita);
    const XmlNode centrali = TrovaNodo(esito.documento, QStringLiteral("ace"), QStringLiteral("centrali_termiche"));
    // Combined: plant 1 only, though a zone has its own water heater.
    ASSERT_EQ(centrali.GetNumChildren(), 1);
    const XmlNode uno = centrali.FirstChild();
    EXPECT_EQ(uno.GetChildContent(QStringLiteral("descrizione")), "Caldaia a condensazione");
    EXPECT_EQ(uno.GetChildContent(QStringLiteral("acqua_calda_sanitaria")), "1");
    EXPECT_EQ(uno.GetChildContent(QStringLiteral("tipo_funzionamento_generatori")),
              "Circolazione permanente di acqua in caldaia");
    EXPECT_EQ(uno.GetChildContent(QStringLiteral("funzionamento_parallelo")), QString::fromUtf8("con priorità"));
    EXPECT_EQ(uno.GetChildWithTag(QStringLiteral("generatori")).GetNumChildren(), 0);
    QStringList accumulo{"anno_installazione=Dopo il 20 Luglio 2007", "dispersione_termica=1.5", "temperatura_media=60",
                         "ubicazione=In ambiente non riscaldato"};
    // The plant's storage has two leaves more than the system's, resistenza_back_up and
    // potenza_elettrica, so AccumuloSistemaVuoto cannot serve as the base here.
    accumulo << Mensili(QStringLiteral("temp_"), QStringLiteral("20"))
             << QStringList{"superficie_serbatoio=", "spessore_isolante=", "conduttivita_isolante=", "volume=",
                            "coefficiente_perdita=", "resistenza_back_up=", "potenza_elettrica="};
    EXPECT_EQ(Foglie(uno.GetChildWithTag(QStringLiteral("accumulo"))), accumulo);

    const XmlNode sistemi = TrovaNodo(esito.documento, QStringLiteral("ace"), QStringLiteral("sistemi_impiantistici"));
    // Three heating systems, then the dedicated hot-water system.
    ASSERT_EQ(sistemi.GetNumChildren(), 4);
    // Children are counted from 0, so index 3 is the fourth system. Its "s4" shows that the
    // hot-water system continues the numbering of the heating systems and does not start again
    // from 1.
    EXPECT_EQ(sistemi.GetChild(3).GetChildContent(QStringLiteral("descrizione")), "s4 - acs dedicato");
    const XmlNode s1 = sistemi.FirstChild();
    // Only the first three leaves are compared here; the container elements of the system are
    // checked one at a time below.
    EXPECT_EQ(Foglie(s1).mid(0, 3), (QStringList{"sistema_impiantistico=1", "descrizione=s1 - Appartamen", "servizio=1"}));
    // The last leaf carries the number of the system: "emissione1" here, "emissione2" in the
    // second one.
    EXPECT_EQ(Foglie(s1.GetChildWithTag(QStringLiteral("emissione"))),
              (QStringList{"tipologia=Ventilconvettori (valori riferiti a tmedia acqua=45 Gradi)", "rendimento=0.95",
                           "descrizione_acs=emissione1"}));
    EXPECT_EQ(Foglie(s1.GetChildWithTag(QStringLiteral("controllo"))),
              (QStringList{"tipo_regolazione=Climatica+ambiente con regolatore",
                           "caratteristiche=P banda prop. 1 Gradi C", "rendimento="}));
    const QStringList distribuzione{
        "tipologia=VERTICALE. Montanti in traccia nei paramenti interni o nell'intercapedine. Isolamento leggero. "
        "Tubazioni realizzate tra 1993-1977.",
        "isolamento=Insufficiente. Prima del 1961", "tipo_impianto=Impianto centralizzato", "rendimento=0.908",
        "impianto_temp_variabile=0", "anno_installazione_acs=", "circuito_primario="};
    // Heating storage of origin 2: zeros, in system 1 only.
    QStringList accumuloRisc{"anno_installazione=Dopo il 20 Luglio 2007", "dispersione_termica=0", "temperatura_media=0",
                             "ubicazione=In ambiente a temperatura controllata"};
    // The zeros of origin 2 reach the monthly temperatures too, while the five tank fields stay
    // empty. An exporter must not treat "0" and empty as the same thing.
    accumuloRisc << Mensili(QStringLiteral("temp_"), QStringLiteral("0"))
                 << QStringList{"superficie_serbatoio=", "spessore_isolante=", "conduttivita_isolante=", "volume=",
                                "coefficiente_perdita="};
    EXPECT_EQ(Foglie(s1.GetChildWithTag(QStringLiteral("accumulo"))), accumuloRisc);
    // The three heating systems share the same distribution data, so one expected list serves them
    // all; the hot-water system at index 3 is left out.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Foglie(sistemi.GetChild(i).GetChildWithTag(QStringLiteral("distribuzione"))), distribuzione);
    const XmlNode s2 = s1.NextSibling();
    EXPECT_EQ(s2.GetChildContent(QStringLiteral("descrizione")), "s2 - Albergo");
    // The two blanks after "su" are expected, in line with the partial reduction of blanks checked
    // in MappeDeiTesti.
    EXPECT_EQ(Foglie(s2.GetChildWithTag(QStringLiteral("emissione"))),
              (QStringList{"tipologia=Radiatori su  parete interna", "rendimento=0.93", "descrizione_acs=emissione2"}));
    EXPECT_EQ(Foglie(s2.GetChildWithTag(QStringLiteral("controllo"))),
              (QStringList{"tipo_regolazione=Sola climatica  (compensazione con sonda esterna)", "caratteristiche=On off",
                           "rendimento=0.97"}));
    // The second system has the storage element with its 21 leaves, but no values: the zeros are
    // not repeated from the first.
    EXPECT_EQ(Foglie(s2.GetChildWithTag(QStringLiteral("accumulo"))), AccumuloSistemaVuoto());
    EXPECT_EQ(s2.GetChildWithTag(QStringLiteral("tratti_rete")).GetNumChildren(), 0);
}

// Uses the overload that fills a Conversione, because the counters in Numerazione are checked as
// well as the document.
TEST(Impianti, PompaDiCaloreEScaldaacquaDiZona)
{
    converter_test::Applicazione();
    Conversione stato;
    ASSERT_TRUE(ConvertiProgetto(Fixture(QStringLiteral("pompa_calore.xml")), stato));
    const XmlNode centrali = TrovaNodo(stato.DocCened, QStringLiteral("ace"), QStringLiteral("centrali_termiche"));
    // The heat pump, the dedicated generator, then the conditioned zones'
    // water heaters; the unconditioned cellar's heater is no plant.
    QStringList descrizioni;
    // Number and description are joined in one string, so a plant in the wrong place or with the
    // wrong number shows up in a single comparison.
    for (XmlNode c = centrali.FirstChild(); c; c = c.NextSibling())
        descrizioni << c.GetChildContent(QStringLiteral("centrale_termica")) + QStringLiteral(" ")
                           + c.GetChildContent(QStringLiteral("descrizione"));
    EXPECT_EQ(descrizioni, (QStringList{"1 Pompa aria-acqua", "2 generatore dedicato acs",
                                        "3 generatore acs con scaldaacqua 3", "4 generatore acs con scaldaacqua 4"}));
    // One heat pump, one dedicated generator and two water heaters make 4 plants. The systems are
    // 2 + 1 + 2 = 5, of which just the first two count as heating systems.
    EXPECT_EQ(stato.Numerazione.NumeroCentraliTermiche, 4);
    // Two heating systems, the dedicated hot-water system, two water heaters.
    EXPECT_EQ(stato.Numerazione.NumeroSistemiImpiantistici, 5);
    EXPECT_EQ(stato.Numerazione.NumeroSistemiRiscaldamento, 2);

    const XmlNode uno = centrali.FirstChild();
    // The heat pump does not make hot water in this project: its flag is "0" and its storage
    // empty, while the dedicated generator below has the flag "1" and the storage.
    EXPECT_EQ(uno.GetChildContent(QStringLiteral("acqua_calda_sanitaria")), "0");
    EXPECT_EQ(LeggiContenuto(uno, QStringLiteral("accumulo"), QStringLiteral("anno_installazione")), "");
    QStringList pompa{"codice_generatore=1", "indice=1", "descrizione=Pompa aria-acqua", "combustibile=3",
                      "tipo_scambio=Aria - Aria", "temperatura_nominale_evaporatore=7"};
    // The null value leaves "cop_gen=" to "cop_dic=" open, to be completed with the monthly
    // figures below.
    pompa << Mensili(QStringLiteral("cop_"), QString());
    // The January figure is the one the CopMensile test gets from 1.03, 7 and 3, which ties the
    // exported document to the bare formula.
    const char* cop[] = {"2.508824", "2.714731", "3.129982", "3", "3.744069", "4.015297",
                         "4.123323", "4.064426", "3.850964", "3.465448", "3.032788", "2.647424"};
    // Six leaves come before the monthly ones, so January is at index 6 and December at 6 + 11 =
    // 17. A leaf added to or removed from the head of the list must change this offset.
    for (int m = 0; m < 12; ++m)
        pompa[6 + m] += QString::fromLatin1(cop[m]);
    pompa << QStringList{"potenza_elettrica=", "potenza_termica_nominale=12.5"};
    EXPECT_EQ(Foglie(TrovaNodo(uno, QStringLiteral("generatori"), QStringLiteral("pompa_calore"))), pompa);

    // The dedicated generator carries the storage (origin 2: zeros).
    const XmlNode due = uno.NextSibling();
    // These nine leaves are the number, the description and the seven service flags; hot water is
    // the one service set to "1".
    EXPECT_EQ(Foglie(due).mid(0, 9),
              (QStringList{"centrale_termica=2", "descrizione=generatore dedicato acs", "riscaldamento=0",
                           "climatizzazione_invernale=0", "climatizzazione_estiva=0", "ventilazione_pre_riscaldamento=0",
                           "raffrescamento=0", "ventilazione_pre_raffrescamento=0", "acqua_calda_sanitaria=1"}));
    EXPECT_EQ(LeggiContenuto(due, QStringLiteral("accumulo"), QStringLiteral("dispersione_termica")), "0");
    EXPECT_EQ(LeggiContenuto(due, QStringLiteral("accumulo"), QStringLiteral("ubicazione")),
              "In ambiente a temperatura controllata");
    const XmlNode tre = due.NextSibling();
    // A zone's water heater has no storage data, unlike the dedicated generator just before it.
    EXPECT_EQ(LeggiContenuto(tre, QStringLiteral("accumulo"), QStringLiteral("anno_installazione")), "");
    EXPECT_EQ(tre.GetChildContent(QStringLiteral("funzionamento_parallelo")), "");

    // Distribution not from the tables: empty texts and "0".
    const XmlNode sistema = TrovaNodo(stato.DocCened, QStringLiteral("ace"), QStringLiteral("sistemi_impiantistici"),
                                      QStringLiteral("dati_sistema_impiantistico"));
    EXPECT_EQ(sistema.GetChildContent(QStringLiteral("descrizione")), "s1 - Zona 3");
    EXPECT_EQ(Foglie(sistema.GetChildWithTag(QStringLiteral("distribuzione"))).mid(0, 4),
              (QStringList{"tipologia=", "isolamento=", "tipo_impianto=", "rendimento=0"}));
    // A conversion with nothing to report leaves the success notice as its single message.
    EXPECT_EQ(stato.ElencoAvvisi, QStringList{AvvisoSuccesso});
}

// Changing the reference temperature from 7 to -20 gives the case in which CopMensile returns no
// value. The reference serves the whole year, so January and December are both empty, yet the
// conversion succeeds.
TEST(Impianti, CopNonCalcolabileLasciaVuotoConAvviso)
{
    converter_test::Applicazione();
    QTemporaryDir cartella;
    const EsitoConversione esito = ConvertiProgetto(
        Variante(cartella, QStringLiteral("pompa_calore.xml"), QStringLiteral("<Tref>7</Tref>"), QStringLiteral("<Tref>-20</Tref>")));
    ASSERT_TRUE(esito.riuscita);
    const XmlNode pompa = esito.documento.SearchForTag(XmlNode(), QStringLiteral("pompa_calore"));
    EXPECT_EQ(pompa.GetChildContent(QStringLiteral("cop_gen")), "");
    EXPECT_EQ(pompa.GetChildContent(QStringLiteral("cop_dic")), "");
    // One warning is expected for the heat pump, not one for each month, and the success notice is
    // not added beside it.
    EXPECT_EQ(esito.avvisi, QStringList{AvvisoCopNonCalcolabile()});
}
