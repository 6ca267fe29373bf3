// The envelope of the zones: the catalogue of walls and windows, the elements
// that point into it, the surrounding zones, and the links between them.
#include "integrita_cened.h"
#include "supporto_converter.h"

#include "converter/involucro.h"
#include "xml/percorsi_xml.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace mConversione;
using converter_test::Fixture;
using converter_test::IntegritaCened;
using converter_test::LeggiTesto;
using mCalcolo::LeggiContenuto;
using mCalcolo::TrovaNodo;

namespace {

// Finds the zone by the content of its zona_termica tag, steps up to the element that holds it,
// and returns that element's energia_netta child. The tests reach pareti and elementi of one zone
// through it, so they don't depend on the order of zones or sub-units in the document.
XmlNode EnergiaNetta(const XmlNode& dati, const QString& zona)
{
    // Within the sub-units: the associations name the zones too.
    const XmlNode subalterni = dati.GetChildWithTag(QStringLiteral("ace")).GetChildWithTag(QStringLiteral("subalterni"));
    const XmlNode trovata = subalterni.SearchForContent(XmlNode(), QStringLiteral("zona_termica"), zona);
    return trovata.GetParent().GetChildWithTag(QStringLiteral("energia_netta"));
}

// A child's content by position among the children with that tag (0-based).
XmlNode Figlio(const XmlNode& padre, const char* tag, int n = 0)
{
    // Figlio(pareti, "parete_opaca", 1) skips the windows in between and gives catalogue entry 4,
    // whereas pareti.GetChild(1) counts children of every tag. Mixing up the two indexes checks
    // the wrong wall.
    return padre.GetNthChildWithTag(QString::fromLatin1(tag), n);
}

// Reads the content at the end of a path of one to three tags below nodo. The optional tags must
// be filled from the left: a t3 given without t2 would search for an empty second tag.
QString C(const XmlNode& nodo, const char* t1, const char* t2 = nullptr, const char* t3 = nullptr)
{
    // The longest path is tried first, because a call with three tags also has t2 set and would
    // otherwise stop one level too high.
    if (t3)
        return LeggiContenuto(nodo, QString::fromLatin1(t1), QString::fromLatin1(t2), QString::fromLatin1(t3));
    if (t2)
        return LeggiContenuto(nodo, QString::fromLatin1(t1), QString::fromLatin1(t2));
    return LeggiContenuto(nodo, QString::fromLatin1(t1));
}

// The children's tags and contents of a leaf-only element, "tag=value" each.
QStringList Foglie(const XmlNode& e)
{
    // The list keeps document order and shows an empty leaf as "tag=", so comparing it checks
    // presence, order and value together. For elements that also have nested children, callers cut
    // the list with mid(0, n) to the leading leaves and read the nested ones separately.
    QStringList righe;
    for (XmlNode c = e.FirstChild(); c; c = c.NextSibling())
        righe << c.GetTag() + QStringLiteral("=") + c.GetContent();
    return righe;
}

// Writes a copy of a fixture in which da has become a, and returns its path. The file lives in the
// caller's temporary directory, so that directory must outlive the conversion that reads it. The
// name is fixed: a second call with the same directory overwrites the first variant.
QString Variante(const QTemporaryDir& cartella, const QString& fixture, const QString& da, const QString& a)
{
    QString testo = LeggiTesto(Fixture(fixture));
    // Guards against a fixture that has changed: without the searched text the replacement would
    // do nothing, and the test would run on the plain fixture.
    EXPECT_TRUE(testo.contains(da)) << qPrintable(da);
    // Every occurrence is replaced, so da has to be specific enough to hit just the intended
    // record. That is why some callers include the neighbouring tag in the search text.
    testo.replace(da, a);
    const QString percorso = cartella.filePath(QStringLiteral("variante.xml"));
    QFile f(percorso);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(testo.toUtf8());
    // Closed before the next step opens the same path by name; bytes still in the buffer would be
    // absent from the file.
    f.close();
    // Calculated as it is now: the converter takes only current results.
    EXPECT_TRUE(converter_test::SegnaCalcolato(percorso));
    return percorso;
}

} // namespace

// Pins three classes of solar absorptance by samples: 0 to 0.4 gives 1, 0.5 to 0.7 gives 2, 0.8 to
// 1 gives 3. A negative value, here -1, falls into class 1 and is not refused.
TEST(Involucro, GradoFinituraPerAssorbimento)
{
    const std::pair<float, int> casi[] = {{0.0f, 1}, {0.3f, 1}, {0.4f, 1}, {0.5f, 2}, {0.6f, 2},
                                          {0.7f, 2}, {0.8f, 3}, {0.9f, 3}, {1.0f, 3}, {-1.0f, 1}};
    for (const auto& [a, classe] : casi)
        EXPECT_EQ(GradoFinitura(a), classe) << a;
}

// Both functions round to the nearest value of a fixed scale, not to the next one up or down, and
// values beyond the ends take the end class.
TEST(Involucro, ClassiDiIntercapedineEdEmissivita)
{
    // The expected classes are 6, 9, 12, 15 and 50. 33 goes to 50, since 50 - 33 = 17 is less than
    // 33 - 15 = 18, while 20 stays at 15. 10.5 lies midway between 9 and 12 and 7.5 midway between
    // 6 and 9: both ties take the lower class.
    const std::pair<float, float> intercapedini[] = {{12, 12}, {10, 9}, {10.5f, 9}, {14, 15}, {20, 15},
                                                     {33, 50}, {4, 6}, {0, 6}, {7.5f, 6}, {60, 50}, {9, 9}};
    for (const auto& [g, classe] : intercapedini)
        EXPECT_EQ(ClasseIntercapedine(g), classe) << g;
    // Distances to two decimals: 0.15 and 0.3 are ties and take the lower class.
    const std::pair<float, float> emissivita[] = {{0.15f, 0.1f}, {0.3f, 0.2f}, {0.2f, 0.2f}, {0.6f, 0.4f},
                                                  {0.7f, 0.8f}, {0.04f, 0.1f}, {0.837f, 0.8f}, {0.4f, 0.4f},
                                                  {0.16f, 0.2f}};
    // The comparison is exact, so the function must return the very float of the class literal.
    // 0.6 is midway between 0.4 and 0.8 and gives 0.4; 0.16 is 0.04 from 0.2 and 0.06 from 0.1, so
    // it gives 0.2.
    for (const auto& [e, classe] : emissivita)
        EXPECT_EQ(ClasseEmissivita(e), classe) << e;
}

TEST(Involucro, CatalogoDaiComponentiDelProgetto)
{
    // The tests that run a whole conversion make this call first; those that call the export
    // functions directly do without it.
    converter_test::Applicazione();
    const EsitoConversione esito = ConvertiProgetto(Fixture(QStringLiteral("finestre.xml")));
    // A fatal check: all that follows navigates the document, and on a refused project each lookup
    // would fail without showing the real cause.
    ASSERT_TRUE(esito.riuscita);
    const XmlNode pareti = EnergiaNetta(esito.documento, QStringLiteral("Ufficio")).GetChildWithTag(QStringLiteral("pareti"));
    // A, inner and outer window of B, D, E; the thermal bridge C has no entry.
    QStringList voci;
    // Tag, number and description are joined into one string per entry, so one comparison covers
    // the order of the entries, the numbering shared by walls and windows, and the absence of
    // extra entries.
    for (XmlNode p = pareti.FirstChild(); p; p = p.NextSibling())
        voci << p.GetTag() + QStringLiteral(" ") + p.GetChildContent(QStringLiteral("numero")) + QStringLiteral(" ")
                    + p.GetChildContent(QStringLiteral("descrizione_parete"));
    EXPECT_EQ(voci, (QStringList{QStringLiteral("parete_opaca 1 A - Muratura"),
                                 QStringLiteral("parete_trasparente 2 B (parete interna) - Doppia finestra"),
                                 QStringLiteral("parete_trasparente 3 B (parete esterna) - Doppia finestra"),
                                 QStringLiteral("parete_opaca 4 D - Cassonetto"),
                                 QStringLiteral("parete_trasparente 5 E - Finestra accoppiata")}));

    const XmlNode opaca = Figlio(pareti, "parete_opaca");
    EXPECT_EQ(Foglie(opaca).mid(0, 5),
              (QStringList{"numero=1", "descrizione_parete=A - Muratura", "tipologia_componente=Parete Esterna",
                           "tipo_parete=", "grado_finitura=2"}));
    // The whole sheet is compared, empty tags included: a value the project doesn't supply must
    // still appear as an empty element in its place. The code is built on the entry's number, SST1
    // for entry 1 and SST2 for entry 2 further down.
    EXPECT_EQ(Foglie(TrovaNodo(opaca, QStringLiteral("strutture"), QStringLiteral("struttura_da_scheda_tecnica"))),
              (QStringList{"codice=SST1", "tipologia=Parete Esterna", "descrizione=A - Muratura", "trasmittanza=0.33",
                           "conduttanza=", "trasmittanza_vetro=", "trasmittanza_telaio=",
                           "trasmittanza_lineica_distanziatore=", "spessore=0.4", "nome_prodotto=N.D.",
                           "produttore=N.D.", "permeabilita_al_vapore=", "fattore_solare_struttura=",
                           "superficie_serramento_struttura=", "superficie_vetro=", "superficie_telaio=",
                           "perimetro_vetro_struttura="}));
    // The roller-shutter box: outside wall, its own U, thickness 0.
    const XmlNode cassonetto = Figlio(pareti, "parete_opaca", 1);
    // Index 1 among the opaque walls is entry 4, the component D. Its finish class, 1, differs
    // from the 2 of wall A, so a value carried over from the earlier entry would show.
    EXPECT_EQ(C(cassonetto, "grado_finitura"), "1");
    EXPECT_EQ(C(cassonetto, "strutture", "struttura_da_scheda_tecnica", "trasmittanza"), "1.8");
    EXPECT_EQ(C(cassonetto, "strutture", "struttura_da_scheda_tecnica", "spessore"), "0");

    // Windows: the inner one of a double window has solar factor 1; areas summed.
    const XmlNode interna = Figlio(pareti, "parete_trasparente");
    // The entry's own solar factor, area and perimeter stay empty, as do the frame and glass
    // below; the figures of a window stand in its technical sheet, under the tags ending in
    // _struttura.
    EXPECT_EQ(Foglie(interna).mid(0, 9),
              (QStringList{"numero=2", "descrizione_parete=B (parete interna) - Doppia finestra", "distanziatore=",
                           "fattore_solare=", "superficie_serramento=", "perimetro_vetro=", "cassonetto=",
                           "trasmittanza_cassonetto=", "superficie_cassonetto="}));
    EXPECT_EQ(Foglie(interna.GetChildWithTag(QStringLiteral("telaio"))), (QStringList{"tipo=", "ut="}));
    EXPECT_EQ(Foglie(interna.GetChildWithTag(QStringLiteral("vetro"))), (QStringList{"tipo=", "ug="}));
    EXPECT_EQ(Foglie(TrovaNodo(interna, QStringLiteral("strutture"), QStringLiteral("struttura_da_scheda_tecnica"))),
              (QStringList{"codice=SST2", "tipologia=", "descrizione=B (parete interna) - Doppia finestra",
                           "trasmittanza=1.6", "conduttanza=", "trasmittanza_vetro=1.3", "trasmittanza_telaio=",
                           "trasmittanza_lineica_distanziatore=", "spessore=", "nome_prodotto=N.D.", "produttore=N.D.",
                           "permeabilita_al_vapore=", "fattore_solare_struttura=1",
                           "superficie_serramento_struttura=1.5", "superficie_vetro=", "superficie_telaio=",
                           "perimetro_vetro_struttura="}));
    // The outer window of B is an entry of its own, number 3, with its own solar factor, area and
    // glass transmittance. The inner one's factor of 1 must not spread to it.
    const XmlNode esterna = Figlio(pareti, "parete_trasparente", 1);
    EXPECT_EQ(C(esterna, "strutture", "struttura_da_scheda_tecnica", "fattore_solare_struttura"), "0.5");
    EXPECT_EQ(C(esterna, "strutture", "struttura_da_scheda_tecnica", "superficie_serramento_struttura"), "1.75");
    EXPECT_EQ(C(esterna, "strutture", "struttura_da_scheda_tecnica", "trasmittanza_vetro"), "5.7");
    // The coupled window E yields a single entry, unlike the double window B, so its one sheet
    // carries the solar factor and area for the whole window.
    const XmlNode accoppiata = Figlio(pareti, "parete_trasparente", 2);
    EXPECT_EQ(C(accoppiata, "strutture", "struttura_da_scheda_tecnica", "fattore_solare_struttura"), "0.55");
    EXPECT_EQ(C(accoppiata, "strutture", "struttura_da_scheda_tecnica", "superficie_serramento_struttura"), "1.15");
}

// Calls EsportaPareti directly to look at the index it fills beside the catalogue. The index leads
// from a component's id to its entry numbers, and the element exports rely on it to set their
// parete links.
TEST(Involucro, IndiceDeiComponenti)
{
    XmlNode progetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    ASSERT_TRUE(progetto.LoadXmlFile(Fixture(QStringLiteral("finestre.xml"))));
    const XmlNode pareti = XmlNode::NuovoDocumento(QStringLiteral("pareti"));
    const XmlNode indice = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    // A leftover entry is planted so that the test can tell an index that is emptied first from
    // one that is merely appended to.
    indice.NewChild(QStringLiteral("Struttura")).AddAttribute(QStringLiteral("id"), QStringLiteral("VECCHIO"));
    EsportaPareti(progetto, pareti, indice);
    QStringList voci;
    // Each line reads "id: tag=number". A double window has two numbers, B with 2 and 3. The
    // coupled window E keeps 5 as its inner number and 0 as its outer one, because it has no
    // second entry.
    for (XmlNode s = indice.FirstChild(); s; s = s.NextSibling())
        voci << s.GetAttrValue(QStringLiteral("id")) + QStringLiteral(": ") + Foglie(s).join(QStringLiteral(" "));
    // Emptied first: only this project's codes.
    EXPECT_EQ(voci, (QStringList{"A: Parete_Opaca=1",
                                 "B: Parete_Trasparente_Interna=2 Parete_Trasparente_Esterna=3",
                                 "D: Parete_Opaca=4",
                                 "E: Parete_Trasparente_Interna=5 Parete_Trasparente_Esterna=0"}));
    // The id is matched without regard to case: "d" finds the entry stored as "D". An id without a
    // catalogue entry, such as the thermal bridge C, gives a node that tests false.
    EXPECT_EQ(C(VoceIndice(indice, QStringLiteral("d")), "Parete_Opaca"), "4");
    EXPECT_FALSE(VoceIndice(indice, QStringLiteral("C")));
    // Written again for the next zone: numbered from 1 again.
    const XmlNode altre = XmlNode::NuovoDocumento(QStringLiteral("pareti"));
    EsportaPareti(progetto, altre, indice);
    // Still four entries after the second run, not eight: the index describes just the catalogue
    // written last. Elements of a zone must therefore be exported before the catalogue of the next
    // zone is written.
    EXPECT_EQ(indice.GetNumChildren(), 4);
    EXPECT_EQ(C(altre.FirstChild(), "numero"), "1");
}

// Follows the links from opaque elements and floors to their walls. Catalogue entries for project
// components come first; an element with data entered by hand appends its own entry behind them
// and points to that number.
TEST(Involucro, ElementiOpachiEPavimenti)
{
    converter_test::Applicazione();
    const EsitoConversione esito = ConvertiProgetto(Fixture(QStringLiteral("involucro.xml")));
    ASSERT_TRUE(esito.riuscita);
    const XmlNode energia = EnergiaNetta(esito.documento, QStringLiteral("Alloggio"));
    const XmlNode pareti = energia.GetChildWithTag(QStringLiteral("pareti"));
    const XmlNode elementi = energia.GetChildWithTag(QStringLiteral("elementi"));

    // Three catalogued components (A, F, W1): the manual wall is entry 4.
    const XmlNode manuale = pareti.GetChild(3);
    EXPECT_EQ(Foglie(manuale).mid(0, 5),
              (QStringList{"numero=4", "descrizione_parete=Opaco manuale - Parete sud",
                           "tipologia_componente=Parete Esterna", "tipo_parete=1", "grado_finitura=2"}));
    EXPECT_EQ(C(manuale, "strutture", "struttura_da_scheda_tecnica", "trasmittanza"), "0.85");
    EXPECT_EQ(C(manuale, "strutture", "struttura_da_scheda_tecnica", "spessore"), "0");
    // A manual roof: "Copertura", and no thermal-bridge code gives -1.
    const XmlNode copertura = pareti.GetChild(4);
    EXPECT_EQ(Foglie(copertura).mid(0, 5),
              (QStringList{"numero=5", "descrizione_parete=Opaco manuale - Solaio", "tipologia_componente=Copertura",
                           "tipo_parete=-1", "grado_finitura=2"}));

    const XmlNode primo = elementi.GetChild(0);
    // parete=4 is the link to the hand-entered wall checked above. Inclination 3 goes with the
    // vertical exposures such as S, and 1 with the horizontal exposure H of the next element.
    EXPECT_EQ(Foglie(primo).mid(0, 9),
              (QStringList{"numero=1", "quantita=1", "parete=4", "superficie=18.5", "esposizione=S", "inclinazione=3",
                           "ambiente_circostante=AE", "zona_ambiente_circostante=AE", "ponti_termici="}));
    EXPECT_EQ(Foglie(primo.GetChildWithTag(QStringLiteral("ostruzioni"))), (QStringList{"d=10", "h=4.5", "x=12"}));
    EXPECT_EQ(Foglie(primo.GetChildWithTag(QStringLiteral("aggetti_orizzontali"))),
              (QStringList{"d=0.2", "h=0.8", "a=30"}));
    EXPECT_EQ(Foglie(primo.GetChildWithTag(QStringLiteral("aggetti_verticali"))), (QStringList{"d=0.1", "h=0.5", "b=15"}));
    // The lower-case code "a" finds component A; an empty record is skipped.
    const XmlNode secondo = elementi.GetChild(1);
    EXPECT_EQ(Foglie(secondo).mid(0, 6),
              (QStringList{"numero=2", "quantita=1", "parete=1", "superficie=40", "esposizione=H", "inclinazione=1"}));
    // No exposure chosen: empty exposure, vertical tilt; the area as stored.
    const XmlNode quarto = elementi.GetChild(3);
    // The area keeps its decimal comma, "2,5", so the export copies the stored text and does not
    // reformat it as a number.
    EXPECT_EQ(Foglie(quarto).mid(0, 6),
              (QStringList{"numero=4", "quantita=1", "parete=1", "superficie=2,5", "esposizione=", "inclinazione=3"}));

    // Floors after the window: two from component F share its entry 2; the
    // manual one gets an entry of its own.
    const XmlNode pavimento = elementi.GetChild(5);
    // Element numbers run on across the kinds: four opaque elements, the window as 5, then the
    // floors from 6. Inserting an element of an earlier kind shifts the numbers and child indexes
    // expected here.
    EXPECT_EQ(Foglie(pavimento).mid(0, 9),
              (QStringList{"numero=6", "quantita=1", "parete=2", "superficie=50", "esposizione=H", "inclinazione=1",
                           "ambiente_circostante=AE", "zona_ambiente_circostante=AE", "ponti_termici="}));
    // A floor has no obstruction or overhang data, yet the angle is written as 0 while distance
    // and height stay empty. The element for an adjacent building leaves the angle empty as well.
    EXPECT_EQ(Foglie(pavimento.GetChildWithTag(QStringLiteral("ostruzioni"))), (QStringList{"d=", "h=", "x=0"}));
    EXPECT_EQ(Foglie(pavimento.GetChildWithTag(QStringLiteral("aggetti_verticali"))), (QStringList{"d=", "h=", "b=0"}));
    EXPECT_EQ(C(elementi.GetChild(6), "parete"), "2");
    // Entry 6 is the sixth child of pareti, read two lines below at index 5: three components, two
    // hand-entered opaque walls, then this floor.
    EXPECT_EQ(C(elementi.GetChild(7), "parete"), "6");
    EXPECT_EQ(Foglie(pareti.GetChild(5)).mid(0, 5),
              (QStringList{"numero=6", "descrizione_parete=Pavimento - Vespaio",
                           "tipologia_componente=Pavimento verso l'esterno", "tipo_parete=", "grado_finitura=3"}));
    // The floor component: its Dt as thickness.
    EXPECT_EQ(C(pareti.GetChild(1), "strutture", "struttura_da_scheda_tecnica", "spessore"), "0.45");
}

TEST(Involucro, ComponenteMancanteDalCatalogoSegnalato)
{
    converter_test::Applicazione();
    QTemporaryDir cartella;
    // The opaque element that normally finds component A through the lower-case code "a" gets a
    // code that is not among the opaque components.
    const EsitoConversione esito = ConvertiProgetto(Variante(
        cartella, QStringLiteral("involucro.xml"), QStringLiteral("<Codice_Struttura>a</Codice_Struttura>"),
        QStringLiteral("<Codice_Struttura>PT1</Codice_Struttura>")));
    ASSERT_TRUE(esito.riuscita);
    const XmlNode elementi = EnergiaNetta(esito.documento, QStringLiteral("Alloggio")).GetChildWithTag(QStringLiteral("elementi"));
    // The element stays in the document with link 0, which is no entry number since the catalogue
    // starts at 1. The element count and the numbers after it are therefore unchanged.
    EXPECT_EQ(C(elementi.GetChild(1), "parete"), "0");
    // On a string list, contains looks for a whole entry equal to the text, so the complete
    // wording is fixed here. Tests that know just a part of a message join the list first and
    // search the joined text.
    EXPECT_TRUE(esito.avvisi.contains(
        QStringLiteral("Zona 'Alloggio': l'elemento opaco 'Copertura' usa il componente 'PT1', che non è tra i "
                       "componenti opachi del progetto; la struttura dell'elemento va completata in CENED+.")))
        << qPrintable(esito.avvisi.join(u'\n'));
}

// Each surrounding space appears in two places: a numbered zone with monthly temperatures at
// document level, and an element with its own wall inside the heated zone. The numbers that tie
// the two together are what this test follows.
TEST(Involucro, AmbientiNonClimatizzatiEdEdificiAdiacenti)
{
    converter_test::Applicazione();
    const EsitoConversione esito = ConvertiProgetto(Fixture(QStringLiteral("involucro.xml")));
    ASSERT_TRUE(esito.riuscita);
    const XmlNode circostanti = esito.documento.GetChildWithTag(QStringLiteral("zone_ambiente_circostante"));
    // One adjacent building from the first zone and two unheated spaces from the second share one
    // list, so its numbering runs through the whole document, while walls and elements restart in
    // each zone.
    ASSERT_EQ(circostanti.GetNumChildren(), 3);

    // Zone 1's adjacent building: the stored monthly temperatures.
    const XmlNode condominio = circostanti.GetChild(0);
    EXPECT_EQ(Foglie(condominio),
              (QStringList{"numero=1", "t_ambiente_circostante_gen=12.5", "t_ambiente_circostante_feb=13",
                           "t_ambiente_circostante_mar=14", "t_ambiente_circostante_apr=15",
                           "t_ambiente_circostante_mag=16", "t_ambiente_circostante_giu=17",
                           "t_ambiente_circostante_lug=18", "t_ambiente_circostante_ago=19",
                           "t_ambiente_circostante_set=18", "t_ambiente_circostante_ott=16",
                           "t_ambiente_circostante_nov=14", "t_ambiente_circostante_dic=12.25",
                           "descrizione_zona=Condominio"}));
    const XmlNode energia1 = EnergiaNetta(esito.documento, QStringLiteral("Alloggio"));
    const XmlNode adiacente = energia1.GetChildWithTag(QStringLiteral("elementi")).LastChild();
    // Both ambiente fields hold 1, the number of the Condominio entry above, where elements facing
    // outside have AE. Adjacent buildings come after the floors, which makes this the last
    // element, number 9, with the last wall, entry 7.
    EXPECT_EQ(Foglie(adiacente).mid(0, 9),
              (QStringList{"numero=9", "quantita=1", "parete=7", "superficie=25", "esposizione=", "inclinazione=",
                           "ambiente_circostante=1", "zona_ambiente_circostante=1", "ponti_termici="}));
    EXPECT_EQ(Foglie(adiacente.GetChildWithTag(QStringLiteral("ostruzioni"))), (QStringList{"d=", "h=", "x="}));
    EXPECT_EQ(Foglie(adiacente.GetChildWithTag(QStringLiteral("aggetti_orizzontali"))), (QStringList{"d=", "h=", "a="}));
    const XmlNode pareteAdiacente = energia1.GetChildWithTag(QStringLiteral("pareti")).LastChild();
    EXPECT_EQ(Foglie(pareteAdiacente).mid(0, 5),
              (QStringList{"numero=7", "descrizione_parete=Edificio adiacente - Condominio",
                           "tipologia_componente=Parete Interna", "tipo_parete=", "grado_finitura=3"}));
    EXPECT_EQ(C(pareteAdiacente, "strutture", "struttura_da_scheda_tecnica", "trasmittanza"), "0.4");

    // Zone 2's two unheated spaces go on with 2 and 3.
    const XmlNode scala = circostanti.GetChild(1);
    EXPECT_EQ(C(scala, "numero"), "2");
    EXPECT_EQ(C(scala, "t_ambiente_circostante_gen"), "10.515");
    EXPECT_EQ(C(scala, "descrizione_zona"), "Vano scala");
    // The attic's b comes from the results (0.8), not from its stored 0.9.
    const XmlNode sottotetto = circostanti.GetChild(2);
    EXPECT_EQ(C(sottotetto, "numero"), "3");
    // The value fits 20 - b × 18.97 with b at 0.8: 20 - 15.176 = 4.824. The stored 0.9 would give
    // 2.927, so the figure shows which of the two sources was used.
    EXPECT_EQ(C(sottotetto, "t_ambiente_circostante_gen"), "4.824");
    const XmlNode energia2 = EnergiaNetta(esito.documento, QStringLiteral("Mansarda"));
    const XmlNode pareti2 = energia2.GetChildWithTag(QStringLiteral("pareti"));
    const XmlNode elementi2 = energia2.GetChildWithTag(QStringLiteral("elementi"));
    ASSERT_EQ(elementi2.GetNumChildren(), 2);
    // The second zone has its own copy of the three component walls, hence entry 4 for its first
    // space. The surrounding zone is number 2, because the first zone already used 1.
    EXPECT_EQ(Foglie(elementi2.GetChild(0)).mid(0, 9),
              (QStringList{"numero=1", "quantita=1", "parete=4", "superficie=12", "esposizione=", "inclinazione=",
                           "ambiente_circostante=2", "zona_ambiente_circostante=2", "ponti_termici="}));
    EXPECT_EQ(Foglie(elementi2.GetChild(0).GetChildWithTag(QStringLiteral("aggetti_verticali"))),
              (QStringList{"d=", "h=", "b=0"}));
    EXPECT_EQ(C(elementi2.GetChild(1), "zona_ambiente_circostante"), "3");
    EXPECT_EQ(Foglie(pareti2.GetChild(3)).mid(0, 5),
              (QStringList{"numero=4", "descrizione_parete=Ambiente non climatizzato - Vano scala",
                           "tipologia_componente=Parete Interna", "tipo_parete=-1", "grado_finitura=3"}));
    // This transmittance depends on the area of the space: with the area set to 0,
    // SuperficieNullaLasciaLaTrasmittanzaVuotaConAvviso expects the same field to be empty.
    EXPECT_EQ(C(pareti2.GetChild(3), "strutture", "struttura_da_scheda_tecnica", "trasmittanza"), "0.2");
    EXPECT_EQ(C(pareti2.GetChild(4), "strutture", "struttura_da_scheda_tecnica", "trasmittanza"), "0.3");
}

// A b the results do not hold is never made up (as 20 °C beyond the wall):
// the project is refused, naming the unheated zone.
TEST(Involucro, BDaZonaNonClimatizzataAssenteNeiRisultatiRifiutaIlProgetto)
{
    converter_test::Applicazione();
    QTemporaryDir cartella;
    // Renaming the zone in the results leaves the project's unheated space without a matching id,
    // so its b can't be looked up even though a value is stored with the space.
    const EsitoConversione esito = ConvertiProgetto(Variante(cartella, QStringLiteral("involucro.xml"),
                                                             QStringLiteral("<Zona id=\"Soffitta\">"),
                                                             QStringLiteral("<Zona id=\"Altra\">")));
    EXPECT_FALSE(esito.riuscita);
    // A refusal leaves the document without children, so a caller can't mistake a partly filled
    // document for an exported one.
    EXPECT_EQ(esito.documento.GetNumChildren(), 0);
    EXPECT_TRUE(esito.avvisi.join(u'\n').contains(
        QStringLiteral("nei risultati del progetto manca il fattore btr,x della zona non climatizzata 'Soffitta'")))
        << qPrintable(esito.avvisi.join(u'\n'));
}

TEST(Involucro, SuperficieNullaLasciaLaTrasmittanzaVuotaConAvviso)
{
    converter_test::Applicazione();
    QTemporaryDir cartella;
    // The <Hiu> tag in the search text limits the change to areas directly followed by it; an
    // equal area in another kind of record stays as it is.
    const EsitoConversione esito = ConvertiProgetto(Variante(cartella, QStringLiteral("involucro.xml"),
                                                             QStringLiteral("<Superficie>12</Superficie><Hiu>"),
                                                             QStringLiteral("<Superficie>0</Superficie><Hiu>")));
    ASSERT_TRUE(esito.riuscita);
    const XmlNode pareti2 = EnergiaNetta(esito.documento, QStringLiteral("Mansarda")).GetChildWithTag(QStringLiteral("pareti"));
    // Empty, not 0: a zero would read as a real transmittance, while an empty field shows that the
    // value still has to be entered.
    EXPECT_EQ(C(pareti2.GetChild(3), "strutture", "struttura_da_scheda_tecnica", "trasmittanza"), "");
    EXPECT_TRUE(esito.avvisi.contains(
        QStringLiteral("Zona 'Mansarda': l'ambiente non climatizzato 'Vano scala' ha superficie nulla; la "
                       "trasmittanza della sua parete non è stata esportata e va inserita in CENED+.")))
        << qPrintable(esito.avvisi.join(u'\n'));
    // The zero-area note is not what holds back the success message. This fixture also has windows
    // not built on components, and their warning suppresses it.
    EXPECT_FALSE(esito.avvisi.contains(AvvisoSuccesso));
}

// Covers the three outcomes for a window: a single element, a double element with two wall links,
// and no element but a warning when the component can't be used.
TEST(Involucro, ElementiTrasparenti)
{
    converter_test::Applicazione();
    const EsitoConversione uno = ConvertiProgetto(Fixture(QStringLiteral("involucro.xml")));
    ASSERT_TRUE(uno.riuscita);
    // Two windows not from components: one warning for the zone, nothing else.
    EXPECT_EQ(uno.avvisi, QStringList{AvvisoTrasparentiNonDaProgetto(QStringLiteral("Alloggio"))});
    const XmlNode elementi = EnergiaNetta(uno.documento, QStringLiteral("Alloggio")).GetChildWithTag(QStringLiteral("elementi"));
    // The window comes right after the four opaque elements, so index 4 holds number 5. Its link,
    // 3, is the entry of component W1.
    const XmlNode singola = elementi.GetChild(4);
    ASSERT_TRUE(singola.TagEquals(QStringLiteral("elemento_trasparente_singolo")));
    EXPECT_EQ(Foglie(singola).mid(0, 5),
              (QStringList{"numero=5", "quantita=3", "parete=3", "superficie=", "esposizione=N"}));
    EXPECT_EQ(Foglie(singola.GetChildWithTag(QStringLiteral("schermi_solari"))),
              (QStringList{"grado_trasparenza=", "colore=", "tipo_schermo=", "trasm_solare=", "rifl_solare=",
                           "fattore_solare_scherm_diretto=", "fattore_solare_scherm_diffuso="}));
    EXPECT_EQ(Foglie(singola.GetChildWithTag(QStringLiteral("ostruzioni"))), (QStringList{"d=8", "h=3", "x=20"}));
    // A distance stored as 0 is exported as 0, whereas the missing one in the vertical overhangs
    // stays empty; the two cases must not be merged.
    EXPECT_EQ(Foglie(singola.GetChildWithTag(QStringLiteral("aggetti_orizzontali"))), (QStringList{"d=0", "h=1.2", "a=45"}));
    EXPECT_EQ(Foglie(singola.GetChildWithTag(QStringLiteral("aggetti_verticali"))), (QStringList{"d=", "h=", "b=0"}));
    QStringList tag;
    // Foglie would show nested blocks as if they were leaves, so the tags are collected alone. The
    // list is complete: a window has none of the inclination and surrounding-zone fields of an
    // opaque element.
    for (XmlNode c = singola.FirstChild(); c; c = c.NextSibling())
        tag << c.GetTag();
    EXPECT_EQ(tag, (QStringList{"numero", "quantita", "parete", "superficie", "esposizione", "schermi_solari",
                                "ostruzioni", "aggetti_orizzontali", "aggetti_verticali"}));

    const EsitoConversione due = ConvertiProgetto(Fixture(QStringLiteral("finestre.xml")));
    ASSERT_TRUE(due.riuscita);
    const XmlNode el2 = EnergiaNetta(due.documento, QStringLiteral("Ufficio")).GetChildWithTag(QStringLiteral("elementi"));
    // One wall and two windows. The window whose component is missing adds no element and leaves
    // no gap in the numbers, which end at 3.
    ASSERT_EQ(el2.GetNumChildren(), 3);
    // A double window named by its lower-case code; panes 0.837 and 0.04.
    const XmlNode doppia = el2.GetChild(1);
    ASSERT_TRUE(doppia.TagEquals(QStringLiteral("elemento_trasparente_doppio")));
    // The links 2 and 3 are the inner and outer entries of B in the catalogue. One pane counts as
    // treated, and its 0.04 becomes the nearest emissivity class, 0.1.
    EXPECT_EQ(Foglie(doppia).mid(0, 8),
              (QStringList{"numero=2", "quantita=2", "parete_int=2", "parete_ext=3", "spessore_intercapedine=9",
                           "superfici_trattate=1", "emissivita=0.1", "esposizione=H"}));
    const XmlNode accoppiata = el2.GetChild(2);
    EXPECT_EQ(Foglie(accoppiata).mid(0, 5),
              (QStringList{"numero=3", "quantita=1", "parete=5", "superficie=", "esposizione=NO"}));
    // The window whose component is gone is left out and named; the rest of
    // the document is whole, so the success is said too.
    EXPECT_EQ(due.avvisi, (QStringList{QStringLiteral("Zona 'Ufficio': il componente trasparente 'Sparita' usa il "
                                                      "componente 'X9', che non è tra le finestre del progetto; il "
                                                      "componente non è stato esportato e va inserito in CENED+."),
                                       AvvisoSuccesso}));
}

// Builds a minimal project and zone in memory for each set of panes and runs the two export
// functions alone, so the pane rule is tested without a fixture file or the checks of a whole
// conversion.
TEST(Involucro, LastreTrattateDellaFinestraInterna)
{
    struct Caso { std::vector<const char*> lastre; const char* trattate; const char* emissivita; };
    // Where panes are treated, the emissivity matches the class of the last pane: 0.04 gives 0.1,
    // 0.837 gives 0.8, 0.3 gives 0.2. The order of panes therefore matters, as the first two rows
    // show. With no treated pane the field is empty, not 0.8.
    const Caso casi[] = {
        {{"0.837", "0.04"}, "1", "0.1"},
        {{"0.04", "0.837"}, "1", "0.8"},
        {{"0.04", "0.1", "0.3"}, "2", "0.2"},
        {{"0.837", "0.837"}, "0", ""},
        {{}, "0", ""},
    };
    for (const Caso& c : casi) {
        QString vetri;
        // Panes are tagged from 1, hence i + 1. The number fills both places marked %1, opening
        // and closing tag, before the second arg fills %2. With no panes the text stays empty and
        // the Vetro element has no children.
        for (std::size_t i = 0; i < c.lastre.size(); ++i)
            vetri += QStringLiteral("<Vetro_%1><Emissivita_Superficie_Esterna>%2</Emissivita_Superficie_Esterna></Vetro_%1>")
                         .arg(i + 1)
                         .arg(QString::fromLatin1(c.lastre[i]));
        XmlNode progetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
        ASSERT_TRUE(progetto.LoadXml(
            QStringLiteral("<dataroot><Strutture><Struttura id=\"B\" Tipo_Di_Componente=\"Trasparente\"><Dati_Componente>"
                           "<Tipo_Serramento><Codice>2</Codice></Tipo_Serramento>"
                           "<Serramento_Interno><Vetro>%1</Vetro></Serramento_Interno>"
                           "</Dati_Componente></Struttura></Strutture></dataroot>")
                .arg(vetri)));
        XmlNode zona = XmlNode::NuovoDocumento(QStringLiteral("Zona"));
        // Origin code 3 marks a window taken from a project component, which makes the export look
        // up B. With code 1 the window would be left to the zone's warning, as a later test shows.
        ASSERT_TRUE(zona.LoadXml(QStringLiteral(
            "<Zona id=\"Z\"><Involucro><Trasparenti><Trasparente><Origine_Dei_Dati><Codice>3</Codice></Origine_Dei_Dati>"
            "<Codice_Struttura>B</Codice_Struttura></Trasparente></Trasparenti></Involucro></Zona>")));
        const XmlNode pareti = XmlNode::NuovoDocumento(QStringLiteral("pareti"));
        const XmlNode indice = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
        const XmlNode elementi = XmlNode::NuovoDocumento(QStringLiteral("elementi"));
        QStringList avvisi;
        // The order is required: this call fills indice, and the next one looks up component B
        // there. With an empty index the window would count as missing its component.
        EsportaPareti(progetto, pareti, indice);
        EsportaElementiTrasparenti(progetto, elementi, zona, indice, avvisi);
        SCOPED_TRACE(vetri.toStdString());
        const XmlNode doppia = elementi.FirstChild();
        ASSERT_TRUE(doppia.TagEquals(QStringLiteral("elemento_trasparente_doppio")));
        EXPECT_EQ(C(doppia, "superfici_trattate"), c.trattate);
        EXPECT_EQ(C(doppia, "emissivita"), c.emissivita);
        // No gap stored: the smallest class.
        EXPECT_EQ(C(doppia, "spessore_intercapedine"), "6");
        // Unusual panes and an absent gap are normal input here and must not produce a note to the
        // user.
        EXPECT_TRUE(avvisi.isEmpty());
    }
}

TEST(Involucro, CollegamentiIntegriInOgniDocumento)
{
    converter_test::Applicazione();
    // The fixtures are listed from the directory, so a newly added project is checked without
    // touching this test.
    const QStringList progetti = QDir(Fixture(QString())).entryList({QStringLiteral("*.xml")}, QDir::Files);
    int convertiti = 0;
    for (const QString& nome : progetti) {
        SCOPED_TRACE(nome.toStdString());
        const EsitoConversione esito = ConvertiProgetto(Fixture(nome));
        // Some fixtures may be refused by design; a refused project has no links to check.
        if (!esito.riuscita)
            continue;
        ++convertiti;
        EXPECT_EQ(IntegritaCened(esito.documento), QStringList{});
    }
    // Keeps the loop from passing with nothing tested, for example if the directory were not found
    // or every project were refused.
    EXPECT_GE(convertiti, 5);

    // The check itself finds a broken link.
    const EsitoConversione esito = ConvertiProgetto(Fixture(QStringLiteral("involucro.xml")));
    const XmlNode elementi = EnergiaNetta(esito.documento, QStringLiteral("Mansarda")).GetChildWithTag(QStringLiteral("elementi"));
    // Two separate faults in the zone's second element: wall 9 is not in its catalogue, and number
    // 3 breaks the sequence after 1. The check must report both, so exactly two findings are
    // expected.
    elementi.GetChild(1).UpdateChildContent(QStringLiteral("parete"), QStringLiteral("9"));
    elementi.GetChild(1).UpdateChildContent(QStringLiteral("numero"), QStringLiteral("3"));
    EXPECT_EQ(IntegritaCened(esito.documento).size(), 2);
}

// Values copied as stored into a file for a public registry: what is no
// number, or no building's figure, refuses the project and writes nothing.
TEST(Involucro, ValoriIllegibiliOAssurdiRifiutanoIlProgetto)
{
    converter_test::Applicazione();
    struct Caso
    {
        const char* da;
        const char* a;
        const char* avviso;
    };
    const char* const superficie = "<Superficie>18.5</Superficie>";
    // Two kinds of refusal are told apart. 1e308 is a valid double and fails the range, while
    // 1e400 overflows a double and counts as no number. "nan" and "inf" are refused too, although
    // number parsers commonly accept them. Some expected texts are cut short because they are
    // searched for as part of the message.
    const Caso casi[] = {
        {superficie, "<Superficie>nan</Superficie>", "l'elemento opaco 'Parete sud' ha superficie \"nan\", che non è un numero"},
        {superficie, "<Superficie>inf</Superficie>", "l'elemento opaco 'Parete sud' ha superficie \"inf\", che non è un numero"},
        {superficie, "<Superficie>abc</Superficie>", "l'elemento opaco 'Parete sud' ha superficie \"abc\", che non è un numero"},
        {superficie, "<Superficie>1.5.3</Superficie>",
         "l'elemento opaco 'Parete sud' ha superficie \"1.5.3\", che non è un numero"},
        {superficie, "<Superficie>12abc</Superficie>",
         "l'elemento opaco 'Parete sud' ha superficie \"12abc\", che non è un numero"},
        {superficie, "<Superficie>1e308</Superficie>",
         "l'elemento opaco 'Parete sud' ha superficie \"1e308\", che è fuori dall'intervallo ammesso (da 0 a 1000000)"},
        {superficie, "<Superficie>-50</Superficie>",
         "l'elemento opaco 'Parete sud' ha superficie \"-50\", che è fuori dall'intervallo ammesso"},
        {"<Valore>0.85</Valore>", "<Valore>-0.85</Valore>",
         "l'elemento opaco 'Parete sud' ha trasmittanza termica \"-0.85\", che è fuori"},
        {"<Distanza>10</Distanza>", "<Distanza>1e400</Distanza>",
         "l'elemento opaco 'Parete sud' ha distanza dell'ostruzione \"1e400\", che non è un numero"},
        {"<Numero_Serramenti>3</Numero_Serramenti>", "<Numero_Serramenti>-3</Numero_Serramenti>",
         "il componente trasparente 'Finestra' ha numero di serramenti \"-3\""},
        {"<Superficie>50</Superficie>", "<Superficie>NaN</Superficie>", "il pavimento 'Su terreno' ha superficie \"NaN\""},
        {"<Superficie>25</Superficie>", "<Superficie>-25</Superficie>", "l'edificio adiacente 'Condominio' ha superficie \"-25\""},
        {"<Superficie>12</Superficie><Hiu>", "<Superficie>x</Superficie><Hiu>",
         "nella zona 'Mansarda' l'ambiente non climatizzato 'Vano scala' ha superficie \"x\""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.a);
        QTemporaryDir cartella;
        const EsitoConversione esito =
            ConvertiProgetto(Variante(cartella, QStringLiteral("involucro.xml"), QString::fromUtf8(c.da), QString::fromUtf8(c.a)));
        EXPECT_FALSE(esito.riuscita);
        // Exactly one message per refused project, and a fatal check because the next lines read
        // the first entry.
        ASSERT_EQ(esito.avvisi.size(), 1) << qPrintable(esito.avvisi.join(u'\n'));
        EXPECT_TRUE(esito.avvisi[0].startsWith(QStringLiteral("Impossibile esportare: nella zona '")));
        EXPECT_TRUE(esito.avvisi[0].contains(QString::fromUtf8(c.avviso))) << qPrintable(esito.avvisi[0]);
        // Nothing of the document was built.
        EXPECT_EQ(esito.documento.GetNumChildren(), 0);
    }

    // Every plain form a project holds still converts: old decimal comma,
    // blanks around, an exponent, the bounds, an empty value.
    for (const char* valore : {"2,5", " 18.5 ", "1.85e1", "0", "1000000", "", "+7"}) {
        SCOPED_TRACE(valore);
        QTemporaryDir cartella;
        const EsitoConversione esito = ConvertiProgetto(Variante(cartella, QStringLiteral("involucro.xml"),
                                                                 QString::fromUtf8(superficie),
                                                                 QStringLiteral("<Superficie>%1</Superficie>")
                                                                     .arg(QString::fromUtf8(valore))));
        EXPECT_TRUE(esito.riuscita) << qPrintable(esito.avvisi.join(u'\n'));
    }
}

// A note on an element to complete in CENED+ is a real fault of the project,
// but the document is whole: the success is said too. Any other warning
// still stands alone.
TEST(Involucro, NoteDaCompletareNonNascondonoIlSuccesso)
{
    converter_test::Applicazione();
    QTemporaryDir cartella;
    QString testo = LeggiTesto(Fixture(QStringLiteral("finestre.xml")));
    ASSERT_TRUE(testo.contains(QStringLiteral("<Codice_Struttura>X9</Codice_Struttura>")));
    ASSERT_TRUE(testo.contains(QStringLiteral("<Codice_Struttura>A</Codice_Struttura>")));
    // The missing code is first pointed at the existing component B, again through a lower-case
    // id, so that the one note left comes from the wall changed below. Two replacements are
    // needed, hence the file is written here and not by Variante.
    testo.replace(QStringLiteral("<Codice_Struttura>X9</Codice_Struttura>"), QStringLiteral("<Codice_Struttura>b</Codice_Struttura>"));
    const QString percorso = cartella.filePath(QStringLiteral("nota.xml"));
    {
        // The inner block ends the life of the file object, which flushes and closes it before the
        // path is opened again to mark the project as calculated.
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QString(testo).replace(QStringLiteral("<Codice_Struttura>A</Codice_Struttura>"),
                                       QStringLiteral("<Codice_Struttura>ZZ</Codice_Struttura>"))
                    .toUtf8());
    }
    ASSERT_TRUE(converter_test::SegnaCalcolato(percorso));
    const EsitoConversione nota = ConvertiProgetto(percorso);
    ASSERT_TRUE(nota.riuscita);
    // The order counts as well: the note comes first and the success message last.
    EXPECT_EQ(nota.avvisi,
              (QStringList{QStringLiteral("Zona 'Ufficio': l'elemento opaco 'Muro' usa il componente 'ZZ', che non è tra i "
                                          "componenti opachi del progetto; la struttura dell'elemento va completata in "
                                          "CENED+."),
                           AvvisoSuccesso}));

    // A window left out for its missing component is a note as well: the
    // success still shows, after it.
    const EsitoConversione finestra = ConvertiProgetto(Fixture(QStringLiteral("finestre.xml")));
    ASSERT_TRUE(finestra.riuscita);
    ASSERT_EQ(finestra.avvisi.size(), 2);
    // This function is what recognises a note of the kind that lets the success message through,
    // so a change to a note's wording has to keep it recognisable.
    EXPECT_TRUE(NotaDaCompletareInCened(finestra.avvisi[0]));
    EXPECT_EQ(finestra.avvisi.last(), AvvisoSuccesso);
    // The format's own warning on windows not built on a component still
    // stands alone.
    const EsitoConversione origine = ConvertiProgetto(Variante(
        cartella, QStringLiteral("finestre.xml"),
        QStringLiteral("<Descrizione>Accoppiata</Descrizione><Origine_Dei_Dati><Codice>3</Codice>"),
        QStringLiteral("<Descrizione>Accoppiata</Descrizione><Origine_Dei_Dati><Codice>1</Codice>")));
    ASSERT_TRUE(origine.riuscita);
    EXPECT_TRUE(origine.avvisi.contains(AvvisoTrasparentiNonDaProgetto(QStringLiteral("Ufficio"))));
    EXPECT_FALSE(origine.avvisi.contains(AvvisoSuccesso));
    // The zero-area note: success said, once the format's own warning is gone.
    const EsitoConversione area = ConvertiProgetto(Variante(cartella, QStringLiteral("involucro.xml"),
                                                            QStringLiteral("<Superficie>12</Superficie><Hiu>"),
                                                            QStringLiteral("<Superficie>0</Superficie><Hiu>")));
    EXPECT_TRUE(area.avvisi.contains(QStringLiteral(
        "Zona 'Mansarda': l'ambiente non climatizzato 'Vano scala' ha superficie nulla; la trasmittanza della sua "
        "parete non è stata esportata e va inserita in CENED+.")));
    EXPECT_FALSE(area.avvisi.contains(AvvisoSuccesso)); // the transparent-element warning of the fixture stays
}
