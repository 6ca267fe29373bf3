// The sibling's materials and structures into this program's archives and
// project components: the look-ups, the material rules, each structure kind,
// the project stage and the archive import with its overwrite question.
#include "supporto_import.h"

#include "components/elenco_strutture.h"
#include "document/componenti_archivio.h"
#include "app/numeri.h"
#include "document/pagine/catalogo_ponti_termici.h"
#include "import/strutture_velatrix.h"

#include <QFile>

using namespace import_test;
namespace iv = mImportaVelatrix;

namespace {

// A missing row is recorded as a non-fatal failure, with the SQL and the database's last error,
// and an empty row is returned, so the optional is not dereferenced when it holds nothing. ASSERT
// cannot be used here because the function returns a value.
RigaSibling Riga(DatabaseSibling& db, const QString& sql, const QVariantList& p = {})
{
    const std::optional<RigaSibling> r = db.PrimaRiga(sql, p);
    EXPECT_TRUE(r.has_value()) << sql.toStdString() << " " << db.UltimoErrore().toStdString();
    return r.value_or(RigaSibling{});
}

// Reads from a.tabelle even in tests whose structures come from a.db. The code is bound as a
// parameter and must match mkey as the table stores it.
RigaSibling Materiale(AmbienteImport& a, const char* codice)
{
    return Riga(a.tabelle, QStringLiteral("SELECT * FROM TMateriali WHERE mkey=?"), {QString::fromLatin1(codice)});
}

// The id is the plain code, without the "#" that a layer's code may carry. Callers test isNull()
// on the result to tell whether the material was written to the user's archive.
XmlNode MaterialeUtente(AmbienteImport& a, const QString& codice)
{
    return a.c().DocMaterialiUtente.GetRoot().SearchForAttribute(XmlNode(), QStringLiteral("Materiali"),
                                                                  QStringLiteral("id"), codice);
}

// Answers the questions in turn; records them.
class RisposteInSequenza : public InterfacciaDialoghi
{
public:
    QList<qint16> Risposte;
    QList<RichiestaDialogo> Richieste;
    // The request is stored before the answer is chosen, so Richieste also shows questions nobody
    // planned for. Once the queue is empty the answer is the request's own idOk: a surplus
    // question does not block the test, and it shows up in the count of requests.
    qint16 MostraDialogo(const RichiestaDialogo& r) override
    {
        Richieste << r;
        return Risposte.isEmpty() ? r.idOk : Risposte.takeFirst();
    }
};

} // namespace

// --- Look-ups -------------------------------------------------------------------------

TEST(StruttureVelatrix, CategorieERetini)
{
    struct Caso
    {
        const char* codice;
        const char* categoria;
        int retino;
    };
    // The category ignores case and the hatch index does not: "mattf1c" and "MattF1C" both give
    // MUR, but the hatch is 0 for the first and 18 for the second. A code with no known category
    // gives itself in capitals with hatch 0, as "Bianco" gives BIANCO, and an empty code stays
    // empty.
    const Caso casi[] = {
        {"mattf1c", "MUR", 0}, {"MattF1C", "MUR", 18}, {"BvaC", "ASF", 4},  {"PanS", "LEG", 0},
        {"Mp", "MPL", 34},     {"MATTL1", "MATTL1", 0}, {"VetS", "VET", 57}, {"Bianco", "BIANCO", 0},
        {"", "", 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        EXPECT_EQ(iv::CategoriaMateriale(QString::fromLatin1(c.codice)), QString::fromLatin1(c.categoria));
        EXPECT_EQ(iv::IndiceRetino(QString::fromLatin1(c.codice)), c.retino);
    }
}

TEST(StruttureVelatrix, ResistenzeGiacitureImmagini)
{
    struct Caso
    {
        const char* tipo;
        float rsi, rse;
        int giacitura;
    };
    // The resistances accept a kind in lower case or with spaces around it, while the position
    // needs the exact two letters: "ve" and " VE " get 0.13 and 0.04 but position -1. "CF" has
    // resistances and no position. "XX" and the empty kind expect 0.5 and 0.6, the starting values
    // below, which shows that an unknown kind leaves both arguments as they were.
    const Caso casi[] = {
        {"VE", 0.13f, 0.04f, 0}, {"ve", 0.13f, 0.04f, -1}, {" VE ", 0.13f, 0.04f, -1}, {"PE", 0.17f, 0.0f, 2},
        {"PI", 0.17f, 0.17f, 5}, {"SI", 0.10f, 0.10f, 4},  {"VI", 0.13f, 0.13f, 3},    {"SE", 0.10f, 0.04f, 1},
        {"PS", 0.17f, 0.0f, 7},  {"OS", 0.17f, 0.0f, 7},   {"VS", 0.13f, 0.04f, 7},    {"PO", 0.13f, 0.04f, 0},
        {"CF", 0.13f, 0.04f, -1}, {"XX", 0.5f, 0.6f, -1},  {"", 0.5f, 0.6f, -1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        // Set again for each case, because the call writes through references and values left from
        // the previous kind would hide an unknown one.
        float rsi = 0.5f, rse = 0.6f;
        iv::ResistenzeSuperficiali(QString::fromLatin1(c.tipo), rsi, rse);
        EXPECT_FLOAT_EQ(rsi, c.rsi);
        EXPECT_FLOAT_EQ(rse, c.rse);
        EXPECT_EQ(iv::GiacituraDaTipo(QString::fromLatin1(c.tipo)), c.giacitura);
    }
    // The number is read from the digits after the letters, with outer spaces ignored: " IF12 "
    // gives 12, not 1 or 2. Without digits the result is 0.
    EXPECT_EQ(iv::NumeroImmaginePonte(QStringLiteral("GF4")), 4);
    EXPECT_EQ(iv::NumeroImmaginePonte(QStringLiteral(" IF12 ")), 12);
    EXPECT_EQ(iv::NumeroImmaginePonte(QStringLiteral("C3")), 3);
    EXPECT_EQ(iv::NumeroImmaginePonte(QStringLiteral("W")), 0);
    // The code is trimmed first and the suffix added afterwards, so padding never ends up before
    // "-OR". The kind is compared without regard to case here: "ps" gets the suffix, "VS" too,
    // "VE" does not.
    EXPECT_EQ(iv::CodiceStruttura(QStringLiteral(" P1 "), QStringLiteral("ps")), QStringLiteral("P1-OR"));
    EXPECT_EQ(iv::CodiceStruttura(QStringLiteral("P1    "), QStringLiteral("VS")), QStringLiteral("P1-OR"));
    EXPECT_EQ(iv::CodiceStruttura(QStringLiteral(" P1 "), QStringLiteral("VE")), QStringLiteral("P1"));
    // The colour letter is case-sensitive: "c" and "C" are two different colours, 0.6 and 0.3.
    // Folding the case before the look-up would merge them.
    EXPECT_DOUBLE_EQ(iv::FattoreAssorbimentoDaColore(QStringLiteral("c")), 0.6);
    EXPECT_DOUBLE_EQ(iv::FattoreAssorbimentoDaColore(QStringLiteral("C")), 0.3);
    EXPECT_DOUBLE_EQ(iv::FattoreAssorbimentoDaColore(QStringLiteral("S")), 0.9);
}

// --- Materials ------------------------------------------------------------------------------

TEST(StruttureVelatrix, MaterialiNellArchivioUtente)
{
    AmbienteImport a;
    // One importer serves all the cases, so MaterialiModificati and ErroreSegnalato gather over
    // the whole loop. The last argument selects how a failure is reported: true asks through a
    // dialog, false writes to the messages, as the refusal test below shows.
    ImportatoreStruttureVelatrix imp(a.c(), &a.tabelle, &a.tabelle, true);
    struct Caso
    {
        const char* codice;
        double spessore;
        const char* codiceStrato;
        // Tag and expected text of the archive entry. An empty list has its own meaning: the
        // material must not be in the user's archive at all.
        std::vector<std::pair<const char*, const char*>> elementi;
    };
    // XINT01 holds the letters INT inside its code and still must not be marked as plaster. For
    // ISO01 the increase gives 0.036 * 1.10 = 0.0396, which is stored as 0.04. MAT01 states its
    // vapour behaviour by permeability, so 187.52 is filled in and the resistance stays 0; INT001
    // is the reverse, with 10 and 0.
    const Caso casi[] = {
        {"INT001", 0.015, "INT001",
         {{"Intonaco", "True"}, {"Intercapedine", "False"}, {"Isolante", "False"}, {"Categoria", "INT"},
          {"Retino", "Int"}, {"Descrizione", "Intonaco interno"}, {"Origine_Dei_Dati", "Archivio Velatrix"},
          {"Provenienza_Archivio", "Utente"}, {"ResVapDry", "10"}, {"ResVapWet", "10"}, {"PvaDry", "0"}}},
        {"XINT01", 0.1, "XINT01",
         {{"Intonaco", "False"}, {"Intercapedine", "False"}, {"Isolante", "False"}, {"Categoria", "LEG"}}},
        {"MAT01", 0.3, "MAT01",
         {{"Capacita_Termica_Specifica", "840"}, {"Categoria", "MUR"}, {"Retino", "mattf1c"}, {"Disponi_Retino", "0"},
          {"Colore", "S"}, {"PvaDry", "187.52"}, {"PvuWet", "187.52"}, {"ResVapDry", "0"},
          {"ConduttivitaCalcolo", "0.4"}, {"Conduttanza", "0"}, {"Spessore", "0"}}},
        // The useful conductivity is the reference one with its increase.
        {"ISO01", 0.08, "ISO01",
         {{"Isolante", "True"}, {"ConduttivitaRif", "0.036"}, {"Maggiorazione", "10"},
          {"ConduttivitaCalcolo", "0.04"}}},
        // Given by its conductance: the layer's thickness is kept.
        {"INA01", 0.05, "INA01",
         {{"Intercapedine", "True"}, {"Conduttanza", "5"}, {"Spessore", "0.05000"}, {"ConduttivitaCalcolo", "0"},
          {"ConduttivitaRif", "0"}}},
        // Held by the base archive: nothing written.
        {"CLS01", 0.2, "#CLS01", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        QString codice;
        // The thickness is that of the layer using the material, and INA01 needs it to be
        // accepted. The code handed back is the one to put in the layer: the plain id for a
        // material in the user's archive, or the id with "#" in front for CLS01.
        ASSERT_TRUE(imp.ImportaMateriale(Materiale(a, c.codice), &codice, c.spessore));
        EXPECT_EQ(codice, QString::fromLatin1(c.codiceStrato));
        const XmlNode e = MaterialeUtente(a, QString::fromLatin1(c.codice));
        // Checks absence as well as presence: with an empty list the node must be null, otherwise
        // it must exist before its tags are compared.
        EXPECT_EQ(e.isNull(), c.elementi.empty());
        for (const auto& [tag, valore] : c.elementi)
            EXPECT_EQ(e.GetChildContent(QString::fromLatin1(tag)), QString::fromLatin1(valore)) << tag;
    }
    EXPECT_TRUE(imp.MaterialiModificati);
    EXPECT_TRUE(a.messaggi.Testi(TipoMessaggio::Errore).isEmpty());

    // Used again: found, written once; rewritten only with the overwrite tick.
    MaterialeUtente(a, QStringLiteral("MAT01")).UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("Mio"));
    // "Mio" acts as a marker. If it survives the next import the existing entry was reused, and if
    // "Laterizio" comes back the entry was written again from the table.
    QString codice;
    ASSERT_TRUE(imp.ImportaMateriale(Materiale(a, "MAT01"), &codice, 0.3));
    EXPECT_EQ(MaterialeUtente(a, QStringLiteral("MAT01")).GetChildContent(QStringLiteral("Descrizione")), "Mio");
    // Set on the same importer, so the change in behaviour comes from this flag and not from a new
    // archive or a new run.
    imp.Sovrascrivi = true;
    ASSERT_TRUE(imp.ImportaMateriale(Materiale(a, "MAT01"), &codice, 0.3));
    EXPECT_EQ(MaterialeUtente(a, QStringLiteral("MAT01")).GetChildContent(QStringLiteral("Descrizione")), "Laterizio");
    // Overwriting must replace the entry. A second node with the same id would not be noticed by
    // the look-up above, which returns a single node, so the entries are counted by hand.
    int n = 0;
    for (XmlNode m = a.c().DocMaterialiUtente.GetRoot().FirstChild(); m; m = m.NextSibling())
        n += m.GetAttrValue(QStringLiteral("id")) == QLatin1String("MAT01");
    EXPECT_EQ(n, 1);
}

TEST(StruttureVelatrix, MaterialiRifiutatiConIlMotivo)
{
    struct Caso
    {
        const char* codice;
        double spessore;
        const char* motivo;
    };
    // Each reason begins with a space because it is joined straight after the "!" of the main
    // sentence. The same texts are expected in both ways of reporting.
    const Caso casi[] = {
        {"ZBAD1", 0.1, " Controllare massa e capacità termica!"},
        {"ZBAD2", 0.1, " Controllare fattore di resistenza al vapore acqueo o valore di permeabilità all'aria!"},
        // On its own (no layer) a material given by its conductance is refused.
        {"INA01", -1.0, " E' stato definito con la conduttanza!"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        {
            // Reporting to the messages: the failure is one error row, and the import of other
            // materials could go on.
            AmbienteImport a;
            ImportatoreStruttureVelatrix imp(a.c(), &a.tabelle, &a.tabelle, false);
            // A starting value that no material has, to show that a refused material leaves the
            // caller's code untouched.
            QString codice = QStringLiteral("invariato");
            EXPECT_FALSE(imp.ImportaMateriale(Materiale(a, c.codice), &codice, c.spessore));
            EXPECT_EQ(codice, "invariato");
            EXPECT_TRUE(imp.ErroreSegnalato);
            EXPECT_EQ(a.messaggi.Testi(TipoMessaggio::Errore),
                      QStringList{QStringLiteral("Il materiale %1 non è stato importato!%2")
                                      .arg(QString::fromLatin1(c.codice), QString::fromUtf8(c.motivo))});
            EXPECT_TRUE(MaterialeUtente(a, QString::fromLatin1(c.codice)).isNull());
        }
        {
            // Reporting through a dialog: the text is different and announces that the whole
            // import stops. The closing sentence follows the reason with no space between them,
            // and the comparison is exact.
            AmbienteImport a;
            ImportatoreStruttureVelatrix imp(a.c(), &a.tabelle, &a.tabelle, true);
            QString codice;
            EXPECT_FALSE(imp.ImportaMateriale(Materiale(a, c.codice), &codice, c.spessore));
            // Fatal on purpose, because front() on an empty list is undefined.
            ASSERT_EQ(a.risposte.Richieste.size(), 1);
            EXPECT_EQ(a.risposte.Richieste.front().testo,
                      QStringLiteral("Impossibile importare! Il materiale %1 non è correttamente definito!%2"
                                     "L'importazione del progetto verrà interrotta!")
                          .arg(QString::fromLatin1(c.codice), QString::fromUtf8(c.motivo)));
            // A second failure of the same run shows no new question.
            EXPECT_FALSE(imp.ImportaMateriale(Materiale(a, c.codice), &codice, c.spessore));
            EXPECT_EQ(a.risposte.Richieste.size(), 1);
        }
    }
}

TEST(StruttureVelatrix, MaterialeConUnValoreNulloRifiutato)
{
    AmbienteImport a;
    // The values are given by position, so this row depends on the column order of TMateriali. Its
    // single NULL is the one the message must name, by column: peSpec.
    ASSERT_TRUE(a.tabelle.EseguiScript(QStringLiteral(
        "INSERT INTO TMateriali VALUES ('ZNUL', 'Met', 'Nullo', 'M', 1, 0, 0, 0, NULL, 0.5, 10, 0);")));
    ImportatoreStruttureVelatrix imp(a.c(), &a.tabelle, &a.tabelle, false);
    QString codice;
    EXPECT_FALSE(imp.ImportaMateriale(Materiale(a, "ZNUL"), &codice, 0.1));
    EXPECT_TRUE(a.messaggi.Contiene(QStringLiteral("Il materiale ZNUL non è stato importato! Il valore di peSpec manca"),
                                    TipoMessaggio::Errore));
}

// --- Structure kinds --------------------------------------------------------------------------

TEST(StruttureVelatrix, StrutturaAStrati)
{
    AmbienteImport a;
    // Structures and layers are read from the project's database, while the materials come from
    // the sibling's tables. The archive tests pass a.tabelle for both.
    ImportatoreStruttureVelatrix imp(a.c(), &a.db, &a.tabelle, true);
    ComponenteEditor c;
    ElementoMostrato m;
    bool saltata = false;
    ASSERT_TRUE(imp.CompilaStruttura(Riga(a.db, QStringLiteral("SELECT * FROM tStrutture WHERE mkey='M01   '")), c,
                                     m, &saltata));
    // The key in the table is padded to "M01   " and the component's code comes out trimmed. The
    // padded form is still what the query needs.
    EXPECT_EQ(c.Codice, "M01");
    EXPECT_EQ(c.Descrizione, "Muro esterno");
    EXPECT_EQ(c.Descrizione1, "cappotto");
    EXPECT_EQ(c.TipoComponente, TipoStruttura::Opaco);
    EXPECT_EQ(c.Giacitura, 0);
    // The editor's fields hold text in the local number format, so they are read back as numbers
    // before comparing. Comparing the strings would tie the test to a decimal separator.
    EXPECT_DOUBLE_EQ(mGlobalFunctions::LeggiNumeroLocale(c.FattoreAssorbimento), 0.9);
    EXPECT_DOUBLE_EQ(mGlobalFunctions::LeggiNumeroLocale(c.Rsi), 0.13);
    EXPECT_DOUBLE_EQ(mGlobalFunctions::LeggiNumeroLocale(c.Rse), 0.04);
    // Fatal, since the indices 0 to 2 are used right after it.
    ASSERT_EQ(m.Strati.size(), 3);
    // From the inside: the highest position first.
    EXPECT_EQ(m.Strati[0].Codice, "INT001");
    EXPECT_EQ(m.Strati[0].Intonaco, "True");
    // The layer carries "Int" as the table writes it, whereas the archive entry of the same
    // material has its category in capitals, INT.
    EXPECT_EQ(m.Strati[0].Categoria, "Int");
    EXPECT_EQ(m.Strati[1].Codice, "MAT01");
    // The layer shows a resistance worked out from the permeability, while the archive entry of
    // MAT01 keeps ResVapDry at 0 and the permeability itself.
    EXPECT_EQ(m.Strati[1].ResVapDry, "1");   // from the permeability 187.52
    EXPECT_EQ(m.Strati[1].CapacitaTermica, "840");
    EXPECT_EQ(m.Strati[2].Codice, "ISO01");
    EXPECT_EQ(m.Strati[2].Intonaco, "False");
    // Hygrothermal conditions: humidity classes, internal temperature typed.
    EXPECT_TRUE(c.VerificaCondensa);
    EXPECT_EQ(c.Verso, 0);
    EXPECT_EQ(c.OrigineDatiPressInt, 0);
    EXPECT_EQ(c.ClasseUm, 1);
    EXPECT_EQ(c.OrigineTempInt, 1);
    EXPECT_EQ(mGlobalFunctions::LeggiNumeroLocale(m.Igrometrica.Contorno[2][11]), 20.0);
    EXPECT_EQ(mGlobalFunctions::LeggiNumeroLocale(c.MediaTemp), -5.0);
    EXPECT_EQ(mGlobalFunctions::LeggiNumeroLocale(c.UmCritica), 80.0);

    // Materials option off: every layer stays out of the archives.
    AmbienteImport b;
    // A second environment is needed because the first one already has the materials in its user
    // archive. c and m are reused on purpose or not at no cost: a layer left over from the first
    // run would have no "#" and fail the loop below.
    ImportatoreStruttureVelatrix senza(b.c(), &b.db, &b.tabelle, true);
    senza.ImportaMaterialiAttivo = false;
    ASSERT_TRUE(senza.CompilaStruttura(Riga(b.db, QStringLiteral("SELECT * FROM tStrutture WHERE mkey='M01   '")), c,
                                       m, &saltata));
    for (const StratoMostrato& s : m.Strati) {
        // With the option off the "#" marks all the layers, not just those of the base archive.
        // INT001, plaster in the first run, is no longer marked as plaster here.
        EXPECT_TRUE(s.Codice.startsWith(u'#')) << s.Codice.toStdString();
        EXPECT_EQ(s.Intonaco, "False");
    }
    EXPECT_FALSE(senza.MaterialiModificati);
    EXPECT_TRUE(MaterialeUtente(b, QStringLiteral("MAT01")).isNull());
}

TEST(StruttureVelatrix, PavimentoSuTerrenoEStrutturaNota)
{
    AmbienteImport a;
    ImportatoreStruttureVelatrix imp(a.c(), &a.db, &a.tabelle, true);
    ComponenteEditor c;
    ElementoMostrato m;
    bool saltata = false;
    ASSERT_TRUE(imp.CompilaStruttura(Riga(a.db, QStringLiteral("SELECT * FROM tStrutture WHERE mkey='P01'")), c, m,
                                     &saltata));
    // The component's code differs from the table's key: the row is P01 and the kind adds "-OR".
    // Later look-ups in the project must use the long form.
    EXPECT_EQ(c.Codice, "P01-OR");
    EXPECT_EQ(c.Giacitura, 7);
    EXPECT_EQ(c.Verso, 2);
    // Second letter "S": the hygrothermal, mass and time-shift checks off.
    EXPECT_FALSE(c.VerificaCondensa);
    EXPECT_FALSE(c.VerificaMassa);
    EXPECT_FALSE(c.VerificaTrasmPeriodica);
    ASSERT_EQ(m.Strati.size(), 2);
    // The base archive's material keeps its "#" inside a structure too, next to INA01, which goes
    // to the user's archive under its plain code.
    EXPECT_EQ(m.Strati[0].Codice, "#CLS01");
    EXPECT_EQ(m.Strati[1].Codice, "INA01");
    // A layer is described by its conductance or by its conductivity. INA01 has the first, 5, so
    // the second must be 0.
    EXPECT_EQ(mGlobalFunctions::LeggiNumeroLocale(m.Strati[1].Conduttanza), 5.0);
    EXPECT_EQ(mGlobalFunctions::LeggiNumeroLocale(m.Strati[1].Conduttivita), 0.0);

    // K01 is compiled into the same c and m that held the layers of P01, so the switch from one
    // kind of structure to another is tried without clearing them here.
    ASSERT_TRUE(imp.CompilaStruttura(Riga(a.db, QStringLiteral("SELECT * FROM tStrutture WHERE mkey='K01'")), c, m,
                                     &saltata));
    EXPECT_EQ(c.OrigineDatiOpaco, 1);
    EXPECT_DOUBLE_EQ(mGlobalFunctions::LeggiNumeroLocale(c.FattoreAssorbimento), 0.3);
    // Fatal, because the loop reads nine entries by index.
    ASSERT_GE(m.Risultati.size(), 9);
    // Entries 2 to 5 are the resistances and their sum: 0.13 + 1.5 + 0.04 = 1.67. The 0.6 after
    // them is the stored transmittance and not a recalculated one: 1 / 1.67 = 0.5988, which the
    // tolerance of 1e-6 would refuse.
    const double attesi[] = {0.3, 250, 0.13, 1.5, 0.04, 1.67, 0.6, 60, 60};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(mGlobalFunctions::LeggiNumeroLocale(m.Risultati[i]), attesi[i], 1e-6) << i;
}

TEST(StruttureVelatrix, StrutturaNotaSenzaCapacitaRifiutata)
{
    AmbienteImport a;
    // The same K01 that is accepted above, with one column set to zero, so the refusal can come
    // from nothing else.
    ASSERT_TRUE(a.db.EseguiScript(QStringLiteral("UPDATE tStrutture SET cta=0 WHERE mkey='K01'")));
    ImportatoreStruttureVelatrix imp(a.c(), &a.db, &a.tabelle, true);
    ComponenteEditor c;
    ElementoMostrato m;
    EXPECT_FALSE(imp.ImportaStrutturaManuale(Riga(a.db, QStringLiteral("SELECT * FROM tStrutture WHERE mkey='K01'")),
                                             c, m));
}

TEST(StruttureVelatrix, PontiTermici)
{
    AmbienteImport a;
    ImportatoreStruttureVelatrix imp(a.c(), &a.tabelle, &a.tabelle, false);
    struct Caso
    {
        const char* preparazione;
        int origine, famiglia, immagine, dimensioni;
        double psi;
    };
    // C01: GF4 of the ground floors, external dimensions; the catalogue's psi.
    const std::optional<CasoPonteTermico> gf4 = CatalogoPontiTermici::Caso(7, 4);
    // Must stop the test here: the table of cases dereferences the optional to get its psi.
    ASSERT_TRUE(gf4);
    // The first case keeps the catalogue: family 7, picture 4, and the psi of column 2, the same
    // index as the dimensions. The others fall back to a typed value: origin 1, family and
    // dimensions -1, picture 0, psi 0.3. The statements run one after another on the same
    // database, so their order matters: scelta is still 3 when the later rows are reached, and the
    // deletion has to come last.
    const Caso casi[] = {
        {"", 0, 7, 4, 2, *CatalogoPontiTermici::Valore(*gf4, 2)},
        {"UPDATE PontiTermici SET scelta=3", 1, -1, 0, -1, 0.3},
        {"UPDATE PontiTermici SET tipoPT=-1", 1, -1, 0, -1, 0.3},
        {"UPDATE PontiTermici SET codpt=''", 1, -1, 0, -1, 0.3},
        {"DELETE FROM PontiTermici", 1, -1, 0, -1, 0.3},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.preparazione);
        if (*k.preparazione)
            ASSERT_TRUE(a.tabelle.EseguiScript(QString::fromLatin1(k.preparazione)));
        // A new editor for each case, so that nothing from the catalogue case is left when the
        // typed value is expected.
        ComponenteEditor c;
        imp.ImportaPonteTermico(Riga(a.tabelle, QStringLiteral("SELECT * FROM tstrutture WHERE mkey='C01'")), c);
        EXPECT_EQ(c.TipoComponente, TipoStruttura::PonteTermico);
        EXPECT_EQ(c.OrigineDatiPonteTermico, k.origine);
        EXPECT_EQ(c.TipoPonteTermico, k.famiglia);
        EXPECT_EQ(c.ImmaginePonteTermico, k.immagine);
        EXPECT_EQ(c.Dimensioni, k.dimensioni);
        EXPECT_NEAR(mGlobalFunctions::LeggiNumeroLocale(c.TrasmittanzaPT), k.psi, 1e-6);
    }
}

TEST(StruttureVelatrix, Serramenti)
{
    AmbienteImport a;
    ImportatoreStruttureVelatrix imp(a.c(), &a.tabelle, &a.tabelle, false);
    const auto num = [](const QString& t) { return mGlobalFunctions::LeggiNumeroLocale(t); };

    // Double window: the inner one (position 2) analytic in the first editor,
    // the outer one (position 1) manual in results row 3.
    ComponenteEditor c;
    ElementoMostrato m;
    // ImportaSerramento is called directly, without CompilaStruttura around it, so the test clears
    // both objects and types the code and description. The code B01 is what the saved component is
    // looked up by further down.
    c.AzzeraVideata();
    m.Azzera();
    c.Codice = QStringLiteral("B01");
    c.Descrizione = QStringLiteral("Finestra doppia");
    imp.ImportaSerramento(Riga(a.tabelle, QStringLiteral("SELECT * FROM tstrutture WHERE mkey='B01'")), c, m);
    EXPECT_EQ(c.TipoComponente, TipoStruttura::Trasparente);
    EXPECT_EQ(c.TipoSerramento, 1);
    EXPECT_EQ(c.OrigineDatiFinestrati, 0);
    EXPECT_EQ(num(c.DistanzaTelai), 60.0);
    EXPECT_EQ(num(c.Rsi), 0.13);
    EXPECT_EQ(num(c.Rse), 0.04);
    EXPECT_EQ(c.Giacitura, 0);
    const FinestraMostrata& f = m.Finestre[0];
    EXPECT_EQ(f.NumeroLastre, 2);
    // Two panes make three rows, pane, gap, pane, so the gap is row 1 and the second pane row 2.
    ASSERT_EQ(f.Vetri.size(), 3);
    EXPECT_EQ(f.Vetri[1].Etichetta, "Intercapedine 1");
    EXPECT_EQ(f.Vetri[1].TipoGas, "Argon");
    EXPECT_EQ(num(f.Vetri[1].Spessore), 16.0);
    EXPECT_EQ(num(f.Vetri[2].Emissivita), 0.837);
    EXPECT_EQ(f.OrigineTelaio, 0);
    EXPECT_EQ(f.TipoTelaio, 1);
    EXPECT_EQ(num(f.CoefficienteD), 68.0);
    EXPECT_EQ(f.OrigineDistanziatore, 0);
    EXPECT_EQ(f.TipoTelaioDistanziatore, 1);
    EXPECT_EQ(f.Trattamento, 1);
    // The second editor is the outer window. Its frame and glass both have origin 1, which means
    // that Uf and Ug are taken as typed instead of being calculated.
    const FinestraMostrata& esterna = m.Finestre[1];
    EXPECT_EQ(esterna.NumeroLastre, 1);
    EXPECT_EQ(esterna.OrigineTelaio, 1);
    EXPECT_EQ(num(esterna.Uf), 2.0);
    EXPECT_EQ(esterna.OrigineVetro, 1);
    EXPECT_EQ(num(esterna.Ug), 5.8);
    EXPECT_TRUE(m.RigheSerramento.isEmpty());
    EXPECT_FALSE(c.Tapparelle);
    EXPECT_EQ(c.TipoVetro, 1);   // -1: double glazing
    EXPECT_EQ(num(c.Emissivita), 0.837);
    // Stored: both windows calculated, the double window's U in the totals.
    ASSERT_TRUE(imp.ValidaCalcolaSalva(a.c().DocArchivioStrutture, c, m, 1))
        << a.messaggi.Testi().join(u'\n').toStdString();
    const XmlNode s = mElencoStrutture::Trova(a.c().DocArchivioStrutture, QStringLiteral("B01"));
    ASSERT_FALSE(s.isNull());
    // A loose lower bound: it shows that a transmittance was calculated and stored, without fixing
    // its value.
    EXPECT_GT(ModuloC::TrasmittanzaComponente(s, QStringLiteral("Trasparente")), 0.5);

    // Single window with a frame type and a shutter type the editor does not
    // know: left out with a notice naming the structure.
    c.AzzeraVideata();
    m.Azzera();
    // The code is not typed again before this call, so the "B02" in the notices has to come from
    // the row itself.
    imp.ImportaSerramento(Riga(a.tabelle, QStringLiteral("SELECT * FROM tstrutture WHERE mkey='B02'")), c, m);
    EXPECT_EQ(c.TipoSerramento, 0);
    // For a frame type the editor lacks, the selection is -1 and the origin becomes the typed
    // value, which keeps the sibling's Uf of 2.2. The shutters follow the same idea: they stay on
    // with their resistance 0.3 and no type selected.
    EXPECT_EQ(m.Finestre[0].OrigineTelaio, 1);
    EXPECT_EQ(m.Finestre[0].TipoTelaio, -1);
    EXPECT_EQ(num(m.Finestre[0].Uf), 2.2);
    EXPECT_TRUE(c.Tapparelle);
    EXPECT_EQ(c.TipoTapparella, -1);
    EXPECT_EQ(num(c.DR), 0.3);
    EXPECT_EQ(c.TipoVetro, 2);
    // The importer is the one used for B01 and its notices add up, so a count of 2 also says that
    // B01 produced none.
    ASSERT_EQ(imp.Avvisi.size(), 2);
    EXPECT_TRUE(imp.Avvisi[0].startsWith(QStringLiteral("Struttura B02: tipo di telaio 9")));
    EXPECT_TRUE(imp.Avvisi[1].startsWith(QStringLiteral("Struttura B02: tipo di chiusura oscurante 7")));

    // Manual window of the project with shutters of type 2 and medium permeability.
    c.AzzeraVideata();
    m.Azzera();
    // F01 belongs to the project, so it needs an importer that reads a.db; the first one reads the
    // archive tables.
    ImportatoreStruttureVelatrix prj(a.c(), &a.db, &a.tabelle, true);
    prj.ImportaSerramento(Riga(a.db, QStringLiteral("SELECT * FROM tStrutture WHERE mkey='F01'")), c, m);
    EXPECT_EQ(c.OrigineDatiFinestrati, 1);
    // A manual window fills a results row, while the analytic B01 left this list empty.
    ASSERT_EQ(m.RigheSerramento.size(), 1);
    EXPECT_EQ(num(m.RigheSerramento[0][0]), 1.2);
    EXPECT_EQ(num(m.RigheSerramento[0][8]), 1.8);
    EXPECT_TRUE(c.Tapparelle);
    EXPECT_EQ(c.OrigineTapparelle, 0);
    // The table's type 2 is entry 1 in the editor, whose list counts from zero with -1 for no
    // selection.
    EXPECT_EQ(c.TipoTapparella, 1);
    EXPECT_EQ(c.Permeabilita, 1);
    EXPECT_EQ(num(c.FShut), 0.6);
    EXPECT_EQ(c.TipoVetro, 2);   // 4: low-emissivity double glazing
    EXPECT_GT(num(c.Ggl), 0.0);
}

// --- Project stage --------------------------------------------------------------------------

TEST(StruttureVelatrix, FaseStruttureDelProgetto)
{
    AmbienteImport a;
    ASSERT_TRUE(iv::ImportaStruttureProgetto(a.p(), a.stato)) << a.messaggi.Testi().join(u'\n').toStdString();
    const XmlNode doc = a.c().DocStruttureProgetto;
    // Fixes the order as well as the content: the components follow the sequence of the
    // structures, and P01 appears under its code with the suffix.
    EXPECT_EQ(mElencoStrutture::Codici(doc), QStringList({"M01", "P01-OR", "F01", "PT1", "K01", "K02"}));
    // Each component calculates to the U the sibling stored.
    struct Caso
    {
        const char* codice;
        const char* tipo;
        double u;
    };
    // The tolerance of 0.01 is needed because U is recalculated: K01 gives 1 / 1.67 = 0.599
    // against the stored 0.6.
    const Caso casi[] = {{"M01", "Opaco", 0.34}, {"P01-OR", "Opaco", 2.13}, {"K01", "Opaco", 0.6}};
    // The window: its Uw (the sibling's U has no shutters).
    EXPECT_EQ(mElencoStrutture::Trova(doc, QStringLiteral("F01"))
                  .GetChildWithTag(QStringLiteral("Dati_Componente"))
                  .GetChildWithTag(QStringLiteral("Output"))
                  .GetChildWithTag(QStringLiteral("Serramento"))
                  .GetChildContent(QStringLiteral("Kw")),
              "1.8");
    for (const Caso& k : casi)
        EXPECT_NEAR(ModuloC::TrasmittanzaComponente(mElencoStrutture::Trova(doc, QString::fromLatin1(k.codice)),
                                                    QString::fromLatin1(k.tipo)),
                    k.u, 0.01)
            << k.codice;
    const std::optional<ModuloC::ComponentePonteTermico> pt =
        ModuloC::LeggiComponentePonteTermico(doc, QStringLiteral("PT1"));
    // The optional is dereferenced below. The values then say that PT1 was tied to the catalogue:
    // origin 0, with a family, a picture and dimensions that are not the -1 of the typed case.
    ASSERT_TRUE(pt);
    EXPECT_EQ(pt->OrigineDati, 0);
    EXPECT_EQ(pt->TipoPonteTermico, 2);
    EXPECT_EQ(pt->ImmaginePonteTermico, 3);
    EXPECT_EQ(pt->DimensioniPonteTermico, 0);
    // The materials of the layers are in the user's archive; the base one is not.
    for (const char* m : {"INT001", "MAT01", "ISO01", "INA01"})
        EXPECT_FALSE(MaterialeUtente(a, QString::fromLatin1(m)).isNull()) << m;
    // CLS01 is used by P01 as "#CLS01", so it is looked up by its plain code to prove that no copy
    // was made.
    EXPECT_TRUE(MaterialeUtente(a, QStringLiteral("CLS01")).isNull());
    EXPECT_TRUE(a.messaggi.Testi(TipoMessaggio::Errore).isEmpty()) << a.messaggi.Testi().join(u'\n').toStdString();
}

TEST(StruttureVelatrix, FaseStruttureSiFermaConIlMessaggio)
{
    struct Caso
    {
        const char* preparazione;
        const char* messaggio;
    };
    // The key is printed as the table holds it, so "M01" is followed by four spaces: three of
    // padding and one of the sentence. A material that is badly defined is named itself (ZBAD1),
    // while one that does not exist is blamed on the structure using it (NONCE). The dropped table
    // has no full text here, and just the start of its message is compared.
    const Caso casi[] = {
        {"UPDATE tRigheStruttura SET idMat='ZBAD1' WHERE idMat='MAT01'",
         "Impossibile importare! Il materiale ZBAD1 non è correttamente definito! Controllare massa e capacità "
         "termica!L'importazione del progetto verrà interrotta!"},
        {"UPDATE tRigheStruttura SET idMat='NONCE' WHERE idMat='MAT01'",
         "Impossibile importare! La struttura M01    non è correttamente definita! L'importazione del progetto verrà "
         "interrotta!"},
        {"UPDATE tStrutture SET kappa=NULL WHERE mkey='K01'",
         "Impossibile importare! La struttura K01 non è correttamente definita! L'importazione del progetto verrà "
         "interrotta!"},
        {"UPDATE tStrutture SET flagUmidita='x' WHERE mkey='M01   '",
         "Impossibile importare! La struttura M01    non è correttamente definita! L'importazione del progetto verrà "
         "interrotta!"},
        {"UPDATE tStrutture SET descstru='' WHERE mkey='K01'",
         "Impossibile importare! La struttura K01 non è correttamente definita! L'importazione del progetto verrà "
         "interrotta!"},
        {"DROP TABLE tStrutture", nullptr},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.preparazione);
        // A new environment for each case, because the statement damages the database and
        // ErroreSegnalato stays set after a failure.
        AmbienteImport a;
        ASSERT_TRUE(a.db.EseguiScript(QString::fromLatin1(k.preparazione)));
        EXPECT_FALSE(iv::ImportaStruttureProgetto(a.p(), a.stato));
        EXPECT_TRUE(a.stato.ErroreSegnalato);
        // One question even when two levels fail: a refused material also makes its structure
        // fail, and the user must not be asked twice.
        ASSERT_EQ(a.risposte.Richieste.size(), 1);
        if (k.messaggio)
            EXPECT_EQ(a.risposte.Richieste.front().testo, QString::fromUtf8(k.messaggio));
        else
            EXPECT_TRUE(a.risposte.Richieste.front().testo.startsWith(
                QStringLiteral("Importazione da Velatrix, strutture: il progetto non può essere letto")));
    }
}

TEST(StruttureVelatrix, ImportazioneFallitaRipristinaIMateriali)
{
    AmbienteImport a;
    // P01 comes after M01 in the project, so the failure happens when part of the work is already
    // done, which is the state the restore has to undo.
    ASSERT_TRUE(a.db.EseguiScript(QStringLiteral("UPDATE tRigheStruttura SET idMat='ZBAD1' WHERE mkey='P01'")));
    // Taken as text before the import, so the comparison at the end covers the whole document and
    // not just the presence of some materials.
    const QString materiali = a.c().DocMaterialiUtente.GetXml();
    InterfacciaImportazioneVelatrix pagine;
    ImportatoreVelatrix imp(a.p(), a.stato, pagine);
    // Runs the complete importer: restoring the documents is checked at this level, not in the
    // structures stage alone.
    EXPECT_FALSE(imp.Importa());
    // M01 had appended its materials before P01 failed: all gone again.
    EXPECT_EQ(a.c().DocMaterialiUtente.GetXml(), materiali);
    EXPECT_TRUE(mElencoStrutture::Codici(a.c().DocStruttureProgetto).isEmpty());
}

// --- Archive import ------------------------------------------------------------------------

TEST(StruttureVelatrix, ImportazioneArchivi)
{
    AmbienteImport a;
    RisposteInSequenza risposte;
    // The dialogs now point to a local object that is destroyed before the environment, so the
    // environment's own one is put back at the end of the test.
    a.c().Dialoghi = &risposte;
    iv::OpzioniImportaArchivi o;
    o.Materiali = true;
    o.Strutture = true;
    o.InizioS = QStringLiteral("A");
    // The limits compare as text: "C01" and "C02" come before "C9", so both fall in the range.
    o.FineS = QStringLiteral("C9");
    const iv::EsitoImportaArchivi e = iv::ImportaArchivi(a.c(), a.tabelle, o);
    const XmlNode archivio = a.c().DocArchivioStrutture;
    // C02 has a kind without a position: the editor's check refuses it.
    EXPECT_EQ(mElencoStrutture::Codici(archivio), QStringList({"A01", "B01", "B02", "C01"}));
    EXPECT_TRUE(risposte.Richieste.isEmpty());
    EXPECT_TRUE(e.StruttureModificate);
    EXPECT_TRUE(e.MaterialiModificati);
    // Two incomplete materials and the conductance-only one have their rows;
    // every other material of the range is in.
    EXPECT_EQ(e.MaterialiImportati, 5);   // the base archive's CLS01 is accepted, not written
    const QStringList errori = a.messaggi.Testi(TipoMessaggio::Errore);
    // INA01 is refused in this pass because it is imported on its own, without a layer to give its
    // thickness. The size of 1 asks for one row per material, neither missing nor repeated.
    for (const char* m : {"INA01", "ZBAD1", "ZBAD2"})
        EXPECT_TRUE(errori.filter(QStringLiteral("Il materiale %1 non è stato importato!").arg(QString::fromLatin1(m))).size() == 1) << m;
    // C02: the editor's own message; the component row is not repeated after
    // the materials' failures of the same run.
    EXPECT_FALSE(errori.filter(QStringLiteral("Dato obbligatorio")).isEmpty());
    EXPECT_TRUE(errori.filter(QStringLiteral("Il componente")).isEmpty());
    EXPECT_FALSE(MaterialeUtente(a, QStringLiteral("XINT01")).isNull());
    // The known-U structure of unknown kind: Rsi and Rse 0, total = ResUni.
    ComponenteEditor c;
    ElementoMostrato m;
    // C02 was refused by the archive import and has no stored component to look at, so its row is
    // compiled directly with a separate importer.
    ImportatoreStruttureVelatrix imp(a.c(), &a.tabelle, &a.tabelle, false);
    ASSERT_TRUE(imp.ImportaStrutturaManuale(Riga(a.tabelle, QStringLiteral("SELECT * FROM tstrutture WHERE mkey='C02'")), c, m));
    EXPECT_EQ(c.Giacitura, -1);
    // Entries 2 to 5 are Rsi, the structure's resistance, Rse and the total: 0 + 1 + 0 = 1.
    EXPECT_EQ(m.Risultati.mid(2, 4), QStringList({"0", "1", "0", "1"}));
    EXPECT_NEAR(ModuloC::TrasmittanzaComponente(mElencoStrutture::Trova(archivio, QStringLiteral("A01")),
                                                QStringLiteral("Opaco")),
                0.34, 0.01);

    // Existing components: the answers decide.
    const auto segna = [&] {
        for (const char* k : {"A01", "B01", "B02"})
            mElencoStrutture::Trova(archivio, QString::fromLatin1(k))
                .UpdateChildContent(QStringLiteral("Descrizione"), QStringLiteral("mia"));
    };
    const auto descrizioni = [&] {
        QStringList d;
        for (const char* k : {"A01", "B01", "B02"})
            d << mElencoStrutture::Trova(archivio, QString::fromLatin1(k)).GetChildContent(QStringLiteral("Descrizione"));
        return d;
    };
    o.Materiali = false;
    // The range now stops before C01, which leaves three existing components and therefore three
    // questions at most.
    o.FineS = QStringLiteral("B99");
    struct Caso
    {
        QList<qint16> risposte;
        int domande;
        QStringList dopo;
    };
    // The answers are 17 yes, 18 yes to all, 19 no, 20 no to all. With {17, 20} A01 is
    // overwritten, the second question keeps B01 and settles B02 as well, so two questions are
    // shown. With {19, 18} A01 is kept and the second answer overwrites B01 and B02 without a
    // third question.
    const Caso casi[] = {
        {{18}, 1, {"Muro archivio", "Finestra doppia", "Finestra singola"}},
        {{19, 19, 19}, 3, {"mia", "mia", "mia"}},
        {{17, 20}, 2, {"Muro archivio", "mia", "mia"}},
        {{20}, 1, {"mia", "mia", "mia"}},
        {{19, 18}, 2, {"mia", "Finestra doppia", "Finestra singola"}},
    };
    for (const Caso& k : casi) {
        segna();
        // Cleared so that the count, and the request examined after the loop, belong to one case
        // alone.
        risposte.Richieste.clear();
        risposte.Risposte = k.risposte;
        iv::ImportaArchivi(a.c(), a.tabelle, o);
        EXPECT_EQ(risposte.Richieste.size(), k.domande);
        EXPECT_EQ(descrizioni(), k.dopo);
        // Still four components whatever the answers: an overwritten one is replaced and not added
        // again, and C01 outside the range stays.
        EXPECT_EQ(mElencoStrutture::Codici(archivio).size(), 4);
    }
    ASSERT_FALSE(risposte.Richieste.isEmpty());
    // The first request of the last case, which concerns A01. The buttons are checked by position,
    // so their order counts as well as their ids and labels.
    const RichiestaDialogo& d = risposte.Richieste.front();
    EXPECT_EQ(d.titolo, "BRX 4700");
    EXPECT_EQ(d.testo, iv::DomandaSovrascriviComponente(QStringLiteral("A01")));
    ASSERT_EQ(d.pulsanti.size(), 4);
    EXPECT_EQ(d.pulsanti[1], qMakePair(qint16(18), QStringLiteral("Si a tutti")));
    EXPECT_EQ(d.pulsanti[3], qMakePair(qint16(20), QStringLiteral("No a tutti")));

    // The archives are saved as the main window saves them.
    ASSERT_TRUE(a.c().SalvaArchivioUtente(ArchivioUtente::Strutture));
    ASSERT_TRUE(a.c().SalvaArchivioUtente(ArchivioUtente::MaterialiUtente));
    // The files are read into new documents, so the checks below see what reached the disk and not
    // what is still in memory.
    XmlNode letto = XmlNode::NuovoDocumento();
    ASSERT_TRUE(letto.LoadXmlFile(a.c().PercorsoArchivio(ArchivioUtente::Strutture)));
    EXPECT_EQ(mElencoStrutture::Codici(letto).size(), 4);
    XmlNode materiali = XmlNode::NuovoDocumento();
    ASSERT_TRUE(materiali.LoadXmlFile(a.c().PercorsoArchivio(ArchivioUtente::MaterialiUtente)));
    EXPECT_FALSE(materiali.GetRoot()
                     .SearchForAttribute(XmlNode(), QStringLiteral("Materiali"), QStringLiteral("id"),
                                         QStringLiteral("MAT01"))
                     .isNull());
    a.c().Dialoghi = &a.risposte;
}

TEST(StruttureVelatrix, ArchiviMalformati)
{
    AmbienteImport a;
    // Takes away the materials and the layers but leaves the structures, so each of the two parts
    // meets its own unreadable table.
    ASSERT_TRUE(a.tabelle.EseguiScript(QStringLiteral("DROP TABLE tRigheStruttura; DROP TABLE TMateriali;")));
    // No limits are set for the structures, and the default range must take in both A01 and C01
    // for the checks below to hold.
    iv::OpzioniImportaArchivi o;
    o.Materiali = true;
    o.Strutture = true;
    const iv::EsitoImportaArchivi e = iv::ImportaArchivi(a.c(), a.tabelle, o);
    // The flag must stay down when nothing could be read, even though importing the materials was
    // asked for.
    EXPECT_FALSE(e.MaterialiModificati);
    EXPECT_TRUE(a.messaggi.Contiene(QStringLiteral("I materiali di Velatrix non possono essere letti"),
                                    TipoMessaggio::Errore));
    EXPECT_TRUE(a.messaggi.Contiene(QStringLiteral("Gli strati della struttura A01 non possono essere letti"),
                                    TipoMessaggio::Errore));
    // The rest of the archive still comes in.
    EXPECT_FALSE(mElencoStrutture::Trova(a.c().DocArchivioStrutture, QStringLiteral("C01")).isNull());
}
