// The base materials archive as the program meets it: loaded at start-up by
// the archive loader from the installed folder, walked and looked up the way
// the layer grid, the window editor, the floor editor and the hatch drawing
// do, and a wall computed from its values by the component engine.
#include "app/avvio.h"
#include "app/contesto_applicazione.h"
#include "app/numeri.h"
#include "app/simboli_locale.h"
#include "app/testi_numerici.h"
#include "components/calcolo_componente.h"
#include "components/physics/stratigrafia.h"
#include "xml/percorsi_xml.h"
#include "xml/xml_node.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kDati = QStringLiteral(BRX_DATA_DIR);

const QStringList FigliMateriale = {
    "Provenienza_Archivio", "Descrizione", "Origine_Dei_Dati", "Categoria", "Colore", "Intonaco", "Intercapedine",
    "Isolante", "ConduttivitaRif", "Maggiorazione", "ConduttivitaCalcolo", "Conduttanza", "Spessore",
    "Massa_Volumica", "Capacita_Termica_Specifica", "ResVapDry", "ResVapWet", "PvaDry", "PvuWet", "Retino",
    "Disponi_Retino"};

double Numero(const XmlNode& materiale, const char* figlio)
{
    return mGlobalFunctions::LeggiNumero(QStringView(materiale.GetChildContent(QString::fromLatin1(figlio))));
}

class MaterialiInstallati : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        utente = std::make_unique<QTemporaryDir>();
        contesto = std::make_unique<ContestoApplicazione>(utente->filePath("impostazioni.ini"));
        contesto->CartellaTabelleBase = kDati + "/Tabelle";
        contesto->CartellaImmagini = kDati + "/Immagini";
        contesto->CartellaTabelleUtente = utente->path();
        ModuloC::CaricaArchivi(*contesto);
    }
    static void TearDownTestSuite()
    {
        contesto.reset();
        utente.reset();
    }

    // The archive walk of the materials list: the root's first "Materiali",
    // then every following sibling.
    static QList<XmlNode> Materiali()
    {
        QList<XmlNode> l;
        for (XmlNode m = mCalcolo::TrovaNodo(contesto->DocMateriali, QStringLiteral("Materiali")); !m.isNull();
             m = m.NextSibling())
            l << m;
        return l;
    }

    static XmlNode Materiale(const QString& codice)
    {
        return mAllineamentoStrutture::CercaMateriale(codice, {contesto->DocMateriali, contesto->DocMaterialiUtente});
    }

    static std::unique_ptr<QTemporaryDir> utente;
    static std::unique_ptr<ContestoApplicazione> contesto;
};
std::unique_ptr<QTemporaryDir> MaterialiInstallati::utente;
std::unique_ptr<ContestoApplicazione> MaterialiInstallati::contesto;

TEST_F(MaterialiInstallati, LoadedWithoutAnyStartUpMessage)
{
    // With the three installed files in place start-up has nothing to say
    // about them: neither "not installed" nor "damaged".
    EXPECT_EQ(contesto->MessaggiInAttesa().Numero(), 0) << contesto->MessaggiInAttesa().Testi().join('\n').toStdString();
    EXPECT_GE(Materiali().size(), 120);
    EXPECT_GT(contesto->DocCategorie.GetNumChildren(), 10);
    EXPECT_GT(contesto->DocRetinoMateriali.GetNumChildren(), 14);
}

TEST_F(MaterialiInstallati, EveryMaterialHasItsChildrenCodeCategoryAndHatch)
{
    QSet<QString> categorie, retini;
    for (XmlNode c = contesto->DocCategorie.FirstChild(); !c.isNull(); c = c.NextSibling())
        categorie << c.GetChildContent("Codice");
    QHash<QString, QString> immagini;
    for (XmlNode r = mCalcolo::TrovaNodo(contesto->DocRetinoMateriali, QStringLiteral("Retino")); !r.isNull();
         r = r.NextSibling())
        immagini.insert(r.GetChildContent("Codice"), r.GetChildContent("Percorso_Immagine"));
    for (auto it = immagini.cbegin(); it != immagini.cend(); ++it)
        EXPECT_TRUE(QFileInfo(QDir(contesto->CartellaImmagini).filePath(it.value())).isFile()) << it.key().toStdString();

    QSet<QString> codici;
    for (const XmlNode& m : Materiali()) {
        const QString codice = m.GetAttrValue("id");
        SCOPED_TRACE(codice.toStdString());
        ASSERT_EQ(m.GetTag(), "Materiali");
        EXPECT_FALSE(codice.isEmpty());
        EXPECT_EQ(codice, codice.toUpper());
        EXPECT_LE(codice.size(), 10);
        EXPECT_FALSE(codice.startsWith('#') || codice.startsWith("---"));
        EXPECT_FALSE(codici.contains(codice));
        codici << codice;

        QStringList figli;
        for (XmlNode f = m.FirstChild(); !f.isNull(); f = f.NextSibling())
            figli << f.GetTag();
        EXPECT_EQ(figli, FigliMateriale);

        EXPECT_TRUE(categorie.contains(m.GetChildContent("Categoria")));
        EXPECT_TRUE(immagini.contains(m.GetChildContent("Retino")));
        // A layer that adds R = 0 or has no vapour factor is refused.
        EXPECT_TRUE(Numero(m, "ConduttivitaCalcolo") > 0 || Numero(m, "Conduttanza") > 0);
        double mu = Numero(m, "ResVapDry");
        EXPECT_GT(mAllineamentoStrutture::LeggiMuMateriale(m, mu), 0.0f);
        EXPECT_GT(Numero(m, "ResVapWet"), 0.0);
        // Where the vapour factor comes from is part of the origin the user reads.
        EXPECT_TRUE(m.GetChildContent("Origine_Dei_Dati").contains(" mu ")) << m.GetChildContent("Origine_Dei_Dati").toStdString();
        EXPECT_GT(Numero(m, "Massa_Volumica"), 0.0);
        EXPECT_GT(Numero(m, "Capacita_Termica_Specifica"), 0.0);
    }
}

TEST_F(MaterialiInstallati, FamiliesTheEditorsLookFor)
{
    int vetri = 0, isolanti = 0, intonaci = 0, intercapedini = 0;
    QSet<QString> famiglie;
    for (const XmlNode& m : Materiali()) {
        famiglie << m.GetChildContent("Categoria");
        if (m.GetChildContent("Categoria") == "VET") {
            ++vetri;
            EXPECT_GE(Numero(m, "ConduttivitaCalcolo"), 1.0);
        }
        isolanti += m.GetChildContent("Isolante") == "True";
        intonaci += m.GetChildContent("Intonaco") == "True";
        if (m.GetChildContent("Intercapedine") == "True") {
            ++intercapedini;
            EXPECT_GT(Numero(m, "Conduttanza"), 0.0) << m.GetAttrValue("id").toStdString();
            EXPECT_GT(Numero(m, "Spessore"), 0.0) << m.GetAttrValue("id").toStdString();
            EXPECT_EQ(Numero(m, "ConduttivitaCalcolo"), 0.0) << m.GetAttrValue("id").toStdString();
        }
    }
    EXPECT_GE(vetri, 1);
    EXPECT_GE(isolanti, 3);
    EXPECT_GE(intonaci, 3);
    EXPECT_EQ(intercapedini, 24);  // 8 thicknesses x 3 flow directions
    for (const char* f : {"MUR", "BLO", "CLS", "CLL", "INT", "GES", "PIE", "ISO", "LEG", "PAN", "MET", "MEM", "PAV",
                          "TEG", "ARI", "VET"})
        EXPECT_TRUE(famiglie.contains(f)) << f;

    // The window editor's glass, the floor editor's insulation check.
    EXPECT_EQ(Materiale("VETRO").GetChildContent("Categoria"), "VET");
    EXPECT_EQ(Materiale("PUESP").GetChildContent("Isolante"), "True");
    EXPECT_EQ(Materiale("CLS2000").GetChildContent("Isolante"), "False");
    // The printed air-layer resistance comes back as 1/C: 25 mm horizontal 0.18.
    EXPECT_NEAR(1.0 / Numero(Materiale("AR025ORI"), "Conduttanza"), 0.18, 1e-4);
    EXPECT_NEAR(1.0 / Numero(Materiale("AR300DIS"), "Conduttanza"), 0.23, 1e-4);
}

TEST_F(MaterialiInstallati, WallComputedWithTheArchiveValues)
{
    // 1.5 cm lime plaster, 25 cm concrete 1800, 5 cm PU foam, 1.5 cm lime
    // plaster, inside first, as the layer grid copies them from the archive.
    DatiStratigrafia dati;
    dati.Rsi = 0.13f;
    dati.Rse = 0.04f;
    for (const auto& [codice, spessore] : {std::pair{"INTCALCE", 0.015}, {"CLS1800", 0.25}, {"PUESP", 0.05},
                                           {"INTCALCE", 0.015}}) {
        const XmlNode m = Materiale(codice);
        ASSERT_FALSE(m.isNull()) << codice;
        StratoStratigrafia s;
        s.CodiceMateriale = codice;
        s.Spessore = spessore;
        s.Conduttivita = static_cast<float>(Numero(m, "ConduttivitaCalcolo"));
        s.Densita = static_cast<float>(Numero(m, "Massa_Volumica"));
        s.CapacitaTermica = static_cast<float>(Numero(m, "Capacita_Termica_Specifica"));
        s.Intonaco = m.GetChildContent("Intonaco") == "True";
        dati.Strati.push_back(s);
    }
    // Archive values: lime plaster 1600 kg/m3, 0.8 W/mK; concrete 1800, 1.15;
    // PU foam 70, 0.05.
    EXPECT_EQ(dati.Strati[0].Conduttivita, 0.8f);
    EXPECT_EQ(dati.Strati[1].Conduttivita, 1.15f);
    EXPECT_EQ(dati.Strati[2].Conduttivita, 0.05f);
    RisultatiStratigrafia r;
    QString errore;
    ASSERT_TRUE(mAllineamentoStrutture::CalcolaCaratteristicheDinamiche(
        dati, r, {contesto->DocMateriali, contesto->DocMaterialiUtente}, XmlNode::NuovoDocumento(), &errore))
        << errore.toStdString();
    // R = 0.13 + 2 x 0.015/0.8 + 0.25/1.15 + 0.05/0.05 + 0.04 = 1.4249 m2K/W.
    EXPECT_NEAR(r.SommaResistenze, 0.0375 + 0.217391 + 1.0, 1e-4);
    EXPECT_FLOAT_EQ(r.Trasmittanza, 0.702f);
    // Areal mass without the plasters: 0.25 x 1800 + 0.05 x 70.
    EXPECT_NEAR(r.MassaSuperficiale, 453.5, 1e-3);
    EXPECT_NEAR(r.MassaTotale, 453.5 + 2 * 0.015 * 1600, 1e-3);
    EXPECT_NEAR(r.SpessoreTotale, 0.33, 1e-6);
}

TEST_F(MaterialiInstallati, FamiliesOfTheBuildingCodeCatalogue)
{
    // One material of each family a consultant needs for a real wall, with
    // its category, hatch and flags as the editors and the drawing use them.
    struct Caso
    {
        const char *codice, *categoria, *retino;
        bool isolante, intonaco;
        double lambda, densita, mu;
    };
    const Caso casi[] = {
        {"LHT100", "MUR", "LAT", false, false, 0.427, 920, 10},   // hollow brick
        {"LP240H40", "MUR", "LAT", false, false, 0.667, 1220, 10}, // perforated brick
        {"BLA290I", "MUR", "LAT", false, false, 0.295, 910, 10},  // lightened clay block
        {"BCLS200", "BLO", "CLS", false, false, 0.923, 860, 10},  // concrete block
        {"BCLF300", "BLO", "CLS", false, false, 0.454, 1050, 6},  // lightweight-concrete block
        {"CCA500", "CLL", "CLS", false, false, 0.14, 500, 6},     // autoclaved aerated concrete
        {"CLAE600", "CLL", "MAS", false, false, 0.19, 600, 4},    // expanded-clay screed
        {"EPS037", "ISO", "ISO", true, false, 0.0375, 30, 20},
        {"XPSC034", "ISO", "ISO", true, false, 0.034, 37.5, 100},
        {"MW040", "ISO", "ISO", true, false, 0.0405, 40, 1},
        {"PURPP030", "ISO", "ISO", true, false, 0.03, 45, 60},
        {"VETROCELL", "ISO", "ISO", true, false, 0.05, 125, 1000000}, // vapour-tight in the catalogue
        {"SUGHLASTRE", "ISO", "ISO", true, false, 0.065, 450, 20},
        {"MALTA1900", "INT", "INT", false, true, 1.3, 1900, 10},  // cement or lime render
        {"INTGESIS75", "INT", "INT", false, true, 0.3, 750, 6},  // insulating gypsum plaster
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        const XmlNode m = Materiale(QString::fromLatin1(c.codice));
        ASSERT_FALSE(m.isNull());
        EXPECT_EQ(m.GetChildContent("Categoria"), c.categoria);
        EXPECT_EQ(m.GetChildContent("Retino"), c.retino);
        EXPECT_EQ(m.GetChildContent("Isolante") == "True", c.isolante);
        EXPECT_EQ(m.GetChildContent("Intonaco") == "True", c.intonaco);
        EXPECT_DOUBLE_EQ(Numero(m, "ConduttivitaCalcolo"), c.lambda);
        EXPECT_DOUBLE_EQ(Numero(m, "ConduttivitaRif"), c.lambda);
        EXPECT_DOUBLE_EQ(Numero(m, "Massa_Volumica"), c.densita);
        // The catalogue's single factor in the dry-cup child, which the layer
        // grid and the hygrothermal check read, and repeated as the wet one.
        EXPECT_DOUBLE_EQ(Numero(m, "ResVapDry"), c.mu);
        EXPECT_DOUBLE_EQ(Numero(m, "ResVapWet"), c.mu);
        const QString origine = m.GetChildContent("Origine_Dei_Dati");
        EXPECT_TRUE(origine.startsWith("Catalogo di elementi costruttivi CTE (Spagna), ")) << origine.toStdString();
        EXPECT_TRUE(origine.endsWith("; mu unico")) << origine.toStdString();
        EXPECT_FALSE(origine.contains("UNI") || origine.contains("EN ISO")) << origine.toStdString();
    }
}

TEST_F(MaterialiInstallati, MasonryWithAnEquivalentConductivitySaysItsThickness)
{
    // The catalogue's masonry values hold for the whole wall at one thickness:
    // the description says so, and no thickness is stored, since the archive
    // would force it on every layer of the material.
    int murature = 0;
    for (const XmlNode& m : Materiali()) {
        const QString cat = m.GetChildContent("Categoria");
        if (cat != "MUR" && cat != "BLO")
            continue;
        ++murature;
        SCOPED_TRACE(m.GetAttrValue("id").toStdString());
        const QString d = m.GetChildContent("Descrizione");
        EXPECT_TRUE(d.contains("lambda equiv") || d.contains("lambda eq.")) << d.toStdString();
        EXPECT_TRUE(d.contains(QRegularExpression(QStringLiteral("\\d+ mm")))) << d.toStdString();
        EXPECT_EQ(Numero(m, "Spessore"), 0.0);
        EXPECT_EQ(Numero(m, "Conduttanza"), 0.0);
    }
    EXPECT_EQ(murature, 36); // 22 clay, 14 concrete-block rows of the catalogue
    EXPECT_EQ(Materiale("LHD060").GetChildContent("Descrizione"),
              "Laterizio forato doppio sp. 60-90 mm, lambda equiv. a 60 mm");
}

TEST_F(MaterialiInstallati, GenericVapourBarrierKeepsItsEquivalentAirLayer)
{
    // Catalogue barrier: mu 2030 for 1 mm. Stored at its fixed thickness, so
    // the layer grid brings 1 mm and Sd = 2.03 m whatever the user types.
    const XmlNode m = Materiale("BARVAP");
    ASSERT_FALSE(m.isNull());
    EXPECT_EQ(m.GetChildContent("Categoria"), "MEM");
    EXPECT_DOUBLE_EQ(Numero(m, "Spessore"), 0.001);
    EXPECT_NEAR(Numero(m, "Spessore") * Numero(m, "ResVapDry"), 2.03, 1e-9);
    EXPECT_LT(1.0 / Numero(m, "Conduttanza"), 1e-5); // a foil adds no resistance
}

TEST_F(MaterialiInstallati, VapourFactorsTheCatalogueConfirmsSaySo)
{
    const struct
    {
        const char* codice;
        const char* origine;
    } casi[] = {
        // dry = wet in the archive and equal to the catalogue's factor
        {"ASFALTO", "UNI EN 12524:2000 prosp. 1; mu secco e umido confermati da CTE"},
        {"MEMPE", "UNI EN 12524:2000 prosp. 1; mu secco e umido confermati da CTE"},
        // only the wet-cup value equals it: the dry one stays to be checked
        {"CLS1800", "UNI EN 12524:2000 prosp. 1; mu umido = CTE, secco da verificare"},
        {"GESSO900", "UNI EN 12524:2000 prosp. 1; mu umido = CTE, secco da verificare"},
        // the catalogue equals the dry value of another material class: no confirmation
        {"INTCALCE", "UNI EN 12524:2000 prosp. 1; mu ISO 10456 prosp. 3 da verificare"},
        // vapour-tight in both: nothing to confirm
        {"VETRO", "UNI EN 12524:2000 prosp. 1; mu ISO 10456 prosp. 3 da verificare"},
        // no name-confirmed counterpart
        {"LEGNO500", "UNI EN 12524:2000 prosp. 1; mu ISO 10456 prosp. 3 da verificare"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(Materiale(QString::fromLatin1(c.codice)).GetChildContent("Origine_Dei_Dati"), c.origine) << c.codice;
    int confermati = 0;
    for (const XmlNode& m : Materiali())
        confermati += m.GetChildContent("Origine_Dei_Dati").contains(" CTE,") ||
                      m.GetChildContent("Origine_Dei_Dati").endsWith("confermati da CTE");
    EXPECT_EQ(confermati, 70);
}

TEST_F(MaterialiInstallati, PlasterHollowBrickEpsPlasterWallFromTheArchiveAlone)
{
    // The commonest Italian wall, entered in the layer grid with archive codes
    // only (inside first) and computed by the components editor's calculation.
    SimboliLocale::Temporanei inglesi(SimboliLocale::Inglesi());
    const ArchiviMateriali archivi{contesto->DocMateriali, contesto->DocMaterialiUtente};
    const std::pair<const char*, const char*> righe[] = {
        {"INTCALCE", "0.015"}, {"LHT100", "0.1"}, {"EPS037", "0.08"}, {"MALTA1900", "0.015"}};
    QList<StratoMostrato> strati;
    for (const auto& [codice, spessore] : righe) {
        StratoMostrato s;
        s.Spessore = QString::fromLatin1(spessore);
        EXPECT_FALSE(mCalcoloComponente::CaricaMaterialeStrato(s, QString::fromLatin1(codice), archivi)) << codice;
        EXPECT_EQ(s.Spessore, QString::fromLatin1(spessore)) << codice; // the typed thickness stays
        strati << s;
    }
    EXPECT_TRUE(strati[1].Descrizione.startsWith("Laterizio forato"));
    EXPECT_EQ(strati[1].Conduttivita, "0.427");
    EXPECT_EQ(strati[2].Conduttivita, "0.0375"); // the fourth decimal shown, since it is used
    EXPECT_EQ(strati[1].ResVapDry, "10");
    EXPECT_EQ(strati[2].ResVapDry, "20");

    // The alignment of components computes from the archive's own numbers
    // (lime plaster 0.8, hollow brick 0.427 equivalent at 100 mm, EPS 0.0375,
    // cement render 1.3 W/mK). By hand:
    //   0.015/0.8 = 0.01875; 0.1/0.427 = 0.23419; 0.08/0.0375 = 2.13333;
    //   0.015/1.3 = 0.01154; layers 2.39781 m2K/W;
    //   + Rsi 0.13 + Rse 0.04 = 2.56781; U = 1/2.56781 = 0.389 W/m2K,
    // what 8 cm of EPS on a hollow-brick wall is expected to give.
    DatiStratigrafia dati;
    dati.Rsi = 0.13f;
    dati.Rse = 0.04f;
    for (const auto& [codice, spessore] : righe) {
        const XmlNode m = Materiale(QString::fromLatin1(codice));
        StratoStratigrafia s;
        s.CodiceMateriale = QString::fromLatin1(codice);
        s.Spessore = QString::fromLatin1(spessore).toDouble();
        s.Conduttivita = static_cast<float>(Numero(m, "ConduttivitaCalcolo"));
        s.Densita = static_cast<float>(Numero(m, "Massa_Volumica"));
        s.CapacitaTermica = static_cast<float>(Numero(m, "Capacita_Termica_Specifica"));
        s.Intonaco = m.GetChildContent("Intonaco") == "True";
        dati.Strati.push_back(s);
    }
    RisultatiStratigrafia r;
    QString errore;
    ASSERT_TRUE(mAllineamentoStrutture::CalcolaCaratteristicheDinamiche(dati, r, archivi, XmlNode::NuovoDocumento(),
                                                                        &errore))
        << errore.toStdString();
    EXPECT_NEAR(r.SommaResistenze, 2.39781, 1e-4);
    EXPECT_FLOAT_EQ(r.Trasmittanza, 0.389f);
    // Areal mass without the plasters: 0.1 x 920 + 0.08 x 30 = 94.4 kg/m2;
    // with them, + 0.015 x 1600 + 0.015 x 1900 = 146.9.
    EXPECT_NEAR(r.MassaSuperficiale, 94.4, 1e-3);
    EXPECT_NEAR(r.MassaTotale, 146.9, 1e-3);

    // The components editor computes from the grid's texts, where the EPS
    // conductivity shows as 0.0375: the same layers 2.398, total 2.568 and
    // U 0.389 W/m2K as the calculation (not 0.394 from a λ of 0.038).
    const mCalcoloComponente::EsitoOpaco e = mCalcoloComponente::CalcolaOpacoDaStrati(strati, "0.13", "0.04", archivi);
    ASSERT_TRUE(e.Calcolato);
    EXPECT_EQ(e.Risultati[0], "0.21000"); // total thickness
    EXPECT_EQ(e.Risultati[1], "94.400");
    EXPECT_EQ(e.Risultati[3], "2.398");
    EXPECT_EQ(e.Risultati[5], "2.568");
    EXPECT_EQ(e.Risultati[6], "0.389");
}

// The thickness every masonry, block and slab material's equivalent
// conductivity holds at is read from its description (the editor warns when
// a layer is typed at another): every such material has one, and a layer at
// that thickness gets no warning.
TEST_F(MaterialiInstallati, EveryEquivalentConductivityMaterialHasItsThickness)
{
    const ArchiviMateriali archivi{contesto->DocMateriali, contesto->DocMaterialiUtente};
    int equivalenti = 0;
    for (const XmlNode& m : Materiali()) {
        const QString cat = m.GetChildContent("Categoria");
        const QString codice = m.GetAttrValue("id");
        SCOPED_TRACE(codice.toStdString());
        const auto spessore = mCalcoloComponente::SpessoreDiRiferimento(cat, m.GetChildContent("Descrizione"));
        if (cat != "MUR" && cat != "BLO" && cat != "SOL") {
            EXPECT_FALSE(spessore);
            continue;
        }
        ++equivalenti;
        ASSERT_TRUE(spessore) << m.GetChildContent("Descrizione").toStdString();
        EXPECT_GE(*spessore, 0.04);
        EXPECT_LE(*spessore, 0.5);
        StratoMostrato s;
        ASSERT_FALSE(mCalcoloComponente::CaricaMaterialeStrato(s, codice, archivi));
        EXPECT_FALSE(mCalcoloComponente::AvvisoSpessoreEquivalente(s, *spessore));
        EXPECT_TRUE(mCalcoloComponente::AvvisoSpessoreEquivalente(s, *spessore + 0.01));
    }
    EXPECT_EQ(equivalenti, 36 + 63);
    // The thickness the description states, not the first figure of it.
    EXPECT_EQ(mCalcoloComponente::SpessoreDiRiferimento("MUR", Materiale("LP240H40").GetChildContent("Descrizione")), 0.24);
    EXPECT_EQ(mCalcoloComponente::SpessoreDiRiferimento("MUR", Materiale("LHS040").GetChildContent("Descrizione")), 0.04);
    EXPECT_EQ(mCalcoloComponente::SpessoreDiRiferimento("SOL", Materiale("SLL250").GetChildContent("Descrizione")), 0.25);
}

TEST_F(MaterialiInstallati, FloorSlabsOfTheBuildingCodeCatalogue)
{
    // The common Italian slabs: clay-block ("laterocemento") and other joist
    // slabs, waffle and hollow-core slabs, with the catalogue's equivalent λ.
    struct Caso
    {
        const char* codice;
        const char* descrizione;
        const char* retino;
        const char* conduttivita;
        const char* densita;
        const char* mu;
    };
    const Caso casi[] = {
        {"SLL250", "Solaio laterocemento, pignatte laterizio sp. 250 mm, lambda eq.", "SOL", "0.908", "1220", "10"},
        {"SLL350", "Solaio laterocemento, pignatte laterizio sp. 350 mm, lambda eq.", "SOL", "0.995", "1030", "10"},
        {"SLC300", "Solaio a travetti, blocchi calcestruzzo sp. 300 mm, lambda eq.", "SOLT", "1.422", "1240", "80"},
        // Derived by the catalogue from a resistance: stored to the grid's four decimals.
        {"SLEP250", "Solaio a travetti, blocchi EPS sporgenti sp. 250 mm, lambda eq.", "SOLT", "0.1761", "710", "60"},
        {"SREP450", "Piastra nervata, blocchi EPS sporgenti sp. 450 mm, lambda eq.", "SOLTC", "0.4787", "1280", "60"},
        {"SRN350", "Piastra nervata senza blocchi sp. 350 mm, lambda eq.", "SOLTC", "4.651", "2350", "80"},
        {"LAC500", "Lastre alveolari con cappa collaborante sp. 500 mm, lambda eq.", "SOLC", "2.02", "1300", "80"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        const XmlNode m = Materiale(c.codice);
        ASSERT_FALSE(m.isNull());
        EXPECT_EQ(m.GetChildContent("Descrizione"), QString::fromUtf8(c.descrizione));
        EXPECT_EQ(m.GetChildContent("Categoria"), "SOL");
        EXPECT_EQ(m.GetChildContent("Retino"), c.retino);
        EXPECT_EQ(m.GetChildContent("ConduttivitaCalcolo"), c.conduttivita);
        EXPECT_EQ(m.GetChildContent("Massa_Volumica"), c.densita);
        EXPECT_EQ(m.GetChildContent("ResVapDry"), c.mu);
        EXPECT_EQ(m.GetChildContent("Origine_Dei_Dati"), "Catalogo di elementi costruttivi CTE (Spagna), solai; mu unico");
        EXPECT_EQ(Numero(m, "Spessore"), 0.0);
        EXPECT_EQ(m.GetChildContent("Isolante"), "False");
    }
    int solai = 0;
    for (const XmlNode& m : Materiali())
        solai += m.GetChildContent("Categoria") == "SOL";
    EXPECT_EQ(solai, 63);
}

// What the components editor shows for a wall and what the calculation uses
// are one figure: for every installed insulation, masonry, block and slab
// material, a wall of 1.5 cm lime plaster, the material and 1.5 cm plaster
// gets the same U in the editor (from the grid's texts) and in the
// calculation (from the archive's numbers), to the printed decimals.
TEST_F(MaterialiInstallati, EditorAndCalculationGiveOneUForEveryMaterial)
{
    SimboliLocale::Temporanei inglesi(SimboliLocale::Inglesi());
    const ArchiviMateriali archivi{contesto->DocMateriali, contesto->DocMaterialiUtente};
    int confrontati = 0;
    for (const XmlNode& materiale : Materiali()) {
        const QString cat = materiale.GetChildContent("Categoria");
        if (cat != "ISO" && cat != "MUR" && cat != "BLO" && cat != "SOL")
            continue;
        const QString codice = materiale.GetAttrValue("id");
        SCOPED_TRACE(codice.toStdString());
        const double spessore =
            mCalcoloComponente::SpessoreDiRiferimento(cat, materiale.GetChildContent("Descrizione")).value_or(0.08);
        const std::pair<QString, double> righe[] = {{"INTCALCE", 0.015}, {codice, spessore}, {"INTCALCE", 0.015}};

        QList<StratoMostrato> strati;
        DatiStratigrafia dati;
        dati.Rsi = 0.13f;
        dati.Rse = 0.04f;
        for (const auto& [c, d] : righe) {
            StratoMostrato s;
            s.Spessore = QString::number(d, 'f', 3);
            ASSERT_FALSE(mCalcoloComponente::CaricaMaterialeStrato(s, c, archivi));
            // The grid shows the value the calculation reads.
            const XmlNode m = Materiale(c);
            EXPECT_EQ(mGlobalFunctions::LeggiNumero(QStringView(s.Conduttivita)), Numero(m, "ConduttivitaCalcolo"))
                << s.Conduttivita.toStdString();
            strati << s;
            StratoStratigrafia st;
            st.CodiceMateriale = c;
            st.Spessore = d;
            st.Conduttivita = static_cast<float>(Numero(m, "ConduttivitaCalcolo"));
            st.Densita = static_cast<float>(Numero(m, "Massa_Volumica"));
            st.CapacitaTermica = static_cast<float>(Numero(m, "Capacita_Termica_Specifica"));
            st.Intonaco = m.GetChildContent("Intonaco") == "True";
            dati.Strati.push_back(st);
        }
        RisultatiStratigrafia r;
        QString errore;
        ASSERT_TRUE(mAllineamentoStrutture::CalcolaCaratteristicheDinamiche(dati, r, archivi, XmlNode::NuovoDocumento(),
                                                                            &errore))
            << errore.toStdString();
        const mCalcoloComponente::EsitoOpaco e = mCalcoloComponente::CalcolaOpacoDaStrati(strati, "0.13", "0.04", archivi);
        ASSERT_TRUE(e.Calcolato);
        EXPECT_EQ(e.Risultati[6], mGlobal::FormattaNumeroLocale(r.Trasmittanza, "0.000"));
        EXPECT_EQ(e.Risultati[3], mGlobal::FormattaNumeroLocale(r.SommaResistenze, "0.000"));
        ++confrontati;
    }
    EXPECT_EQ(confrontati, 32 + 36 + 63);
}

// The common Italian pitched roof: a clay-block joist slab ("laterocemento")
// with insulation above, entered from the installed archive alone.
TEST_F(MaterialiInstallati, PitchedRoofOnAClayBlockSlab)
{
    SimboliLocale::Temporanei inglesi(SimboliLocale::Inglesi());
    const ArchiviMateriali archivi{contesto->DocMateriali, contesto->DocMaterialiUtente};
    // Inside first: 1.5 cm lime plaster, 25 cm laterocemento slab, 10 cm EPS.
    // Heat flowing upward: Rsi 0.10, Rse 0.04 m2K/W. By hand:
    //   0.015/0.8 = 0.01875; 0.25/0.908 = 0.27533; 0.10/0.0375 = 2.66667;
    //   layers 2.96075; total 3.10075; U = 1/3.10075 = 0.323 W/m2K,
    // the figure expected of a roof with 10 cm of insulation; without it
    //   total 0.43408, U = 2.304 W/m2K, that of an uninsulated slab.
    struct Caso
    {
        const char* nome;
        std::vector<std::pair<const char*, const char*>> righe;
        const char* resistenze;
        const char* trasmittanza;
    };
    const Caso casi[] = {
        {"isolato", {{"INTCALCE", "0.015"}, {"SLL250", "0.25"}, {"EPS037", "0.1"}}, "2.961", "0.323"},
        {"senza isolante", {{"INTCALCE", "0.015"}, {"SLL250", "0.25"}}, "0.294", "2.304"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QList<StratoMostrato> strati;
        for (const auto& [codice, spessore] : c.righe) {
            StratoMostrato s;
            s.Spessore = QString::fromLatin1(spessore);
            ASSERT_FALSE(mCalcoloComponente::CaricaMaterialeStrato(s, QString::fromLatin1(codice), archivi));
            EXPECT_FALSE(mCalcoloComponente::AvvisoSpessoreEquivalente(s, s.Spessore.toDouble())) << codice;
            strati << s;
        }
        EXPECT_TRUE(strati[1].Descrizione.startsWith("Solaio laterocemento"));
        const mCalcoloComponente::EsitoOpaco e = mCalcoloComponente::CalcolaOpacoDaStrati(strati, "0.10", "0.04", archivi);
        ASSERT_TRUE(e.Calcolato);
        EXPECT_EQ(e.Risultati[3], c.resistenze);
        EXPECT_EQ(e.Risultati[6], c.trasmittanza);
    }
    // The same slab typed at 30 cm is told, and kept.
    StratoMostrato s;
    s.Spessore = "0.3";
    ASSERT_FALSE(mCalcoloComponente::CaricaMaterialeStrato(s, "SLL250", archivi));
    const auto avviso = mCalcoloComponente::AvvisoSpessoreEquivalente(s, 0.3);
    ASSERT_TRUE(avviso);
    EXPECT_TRUE(avviso->contains("SLL250")) << avviso->toStdString();
    EXPECT_TRUE(avviso->contains("250 mm")) << avviso->toStdString();
    EXPECT_TRUE(avviso->contains("300.0 mm")) << avviso->toStdString();
    EXPECT_EQ(s.Spessore, "0.3");
}

} // namespace
