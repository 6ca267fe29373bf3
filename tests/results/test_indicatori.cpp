// The viewer's report rules and header, the indicator tree and the figures
// of the indicators pane, from the fixture results.

#include "results/albero_indicatori.h"
#include "results/riepilogo_indicatori.h"
#include "results/stato_visualizzatore.h"
#include "supporto_risultati.h"

#include "xml/percorsi_xml.h"

using namespace risultati_test;

namespace {

// Checks how results XML becomes what the user reads: report ids and headers, the indicator tree's
// sections and rows, and the pane's ten values. Tests take a fixture document, sometimes edit its
// codes in place, run the loader or calculation and compare the formatted strings. Sezione finds a
// section by code and Riga a row by exact caption. Both return pointers into the loaded vector, so
// it must outlive them, and a missing section passes through Riga as null.
const mIndicatori::SezioneIndicatori* Sezione(const std::vector<mIndicatori::SezioneIndicatori>& s, int codice)
{
    for (const auto& x : s)
        if (x.codice == codice)
            return &x;
    return nullptr;
}

const mIndicatori::RigaIndicatore* Riga(const mIndicatori::SezioneIndicatori* s, const QString& didascalia)
{
    if (!s)
        return nullptr;
    for (const auto& r : s->righe)
        if (r.didascalia == didascalia)
            return &r;
    return nullptr;
}

// Edits the document in place through its node handles, so the next load or calculation on `doc`
// sees the new code. Only the section is created when missing; EP itself has to exist already.
void ImpostaCodice(XmlNode& doc, const char* sezione, const char* codice)
{
    const XmlNode ep = doc.GetChildWithTag(QStringLiteral("EP"));
    XmlNode s = ep.GetChildWithTag(QString::fromLatin1(sezione));
    if (s.isNull())
        s = ep.NewChild(QString::fromLatin1(sezione));
    s.UpdateChildContent(QStringLiteral("Codice"), QString::fromLatin1(codice));
}

} // namespace

TEST(Visualizzatore, RegoleDelReport)
{
    using mVisualizzatoreRisultati::RisolviReport;
    struct
    {
        // `tipo` is the id asked for and `ultimo` the last report shown, 0 for none. A negative id
        // repeats the last report: -5 after 509 gives 509, while -1 after 0 falls back to 512. Id
        // 0 gives 512 even after 507.
        qint16 tipo, ultimo, atteso;
        // `zone` is expected for 504 alone, which also turns into 506. `ridisponi` goes with 522
        // and 600, which keep the last report, or 512 when there is none.
        bool zone, ridisponi;
    } casi[] = {
        {504, 0, 506, true, false},   {505, 0, 505, false, false}, {512, 509, 512, false, false},
        {-1, 0, 512, false, false},   {-5, 509, 509, false, false}, {0, 507, 512, false, false},
        {522, 0, 512, false, true},   {522, 508, 508, false, true}, {600, 511, 511, false, true},
        {300, 506, 300, false, false},
    };
    for (const auto& c : casi) {
        const auto p = RisolviReport(c.tipo, c.ultimo);
        EXPECT_EQ(p.report, c.atteso) << c.tipo << " after " << c.ultimo;
        EXPECT_EQ(p.aggiornaZone, c.zone) << c.tipo;
        EXPECT_EQ(p.ridisponi, c.ridisponi) << c.tipo;
    }
    // Ids outside the 16-bit range are clamped to its ends. A plain narrowing would wrap 70000 to
    // 4464, which could pass for another id.
    EXPECT_EQ(mVisualizzatoreRisultati::IdReport(70000), 32767);
    EXPECT_EQ(mVisualizzatoreRisultati::IdReport(-70000), -32768);
}

TEST(Visualizzatore, Intestazione)
{
    const auto conDati = mVisualizzatoreRisultati::IntestazioneReport(Risultati(), 509, QString());
    EXPECT_EQ(conDati.titolo, QStringLiteral("Fabbisogno di energia termica dell'impianto di riscaldamento"));
    EXPECT_EQ(conDati.suggerimento, conDati.titolo);
    EXPECT_EQ(conDati.data, QStringLiteral("Data elaborazione: 12/03/2024 10:15:42"));
    EXPECT_TRUE(conDati.dataVisibile);

    // With no results the title gives way to the message, so the tooltip is where the report's own
    // name is still found.
    const auto vuoto = mVisualizzatoreRisultati::IntestazioneReport(RisultatiVuoti(), 505, QString());
    EXPECT_EQ(vuoto.titolo, QStringLiteral("Nessun dato disponibile per la visualizzazione"));
    EXPECT_EQ(vuoto.suggerimento,
              QStringLiteral("Fabbisogno di energia termica della zona per la produzione di acqua calda sanitaria"));
    EXPECT_FALSE(vuoto.dataVisibile);

    // An id without a report keeps the title it is given.
    EXPECT_EQ(mVisualizzatoreRisultati::IntestazioneReport(Risultati(), 300, QStringLiteral("Solare termico")).titolo,
              QStringLiteral("Solare termico"));
}

TEST(AlberoIndicatori, SezioniDalleRisultanze)
{
    // The figures are formatted during the load, so this comes first. With true they have a
    // decimal comma (1250,50), with false a point (1250.50), as the next test expects.
    Simboli simboli(true);
    const auto sezioni = mIndicatori::CaricaIndicatori(Risultati());
    // Fatal on purpose: the loop and `sezioni[0]` below index the vector without further checks.
    ASSERT_EQ(sezioni.size(), 5u);
    const char* didascalie[] = {"Dati generali", "Raffrescamento", "Acqua calda sanitaria", "Riscaldamento", "Globale"};
    // Row counts run parallel to the captions above. A row added to or dropped from a section for
    // the fixture changes its number here.
    const size_t righe[] = {6, 8, 4, 18, 8};
    for (int i = 0; i < 5; ++i) {
        // Codes start at 1 and follow the order shown, so code 2 is `sezioni[1]`.
        EXPECT_EQ(sezioni[i].codice, i + 1);
        EXPECT_EQ(sezioni[i].didascalia, QString::fromUtf8(didascalie[i]));
        EXPECT_EQ(sezioni[i].righe.size(), righe[i]) << didascalie[i];
    }
    const auto* generali = &sezioni[0];
    EXPECT_EQ(Riga(generali, QStringLiteral("Procedura"))->valore, QStringLiteral("Nazionale"));
    EXPECT_EQ(Riga(generali, QStringLiteral("Gradi giorno"))->valore, QStringLiteral("2404"));
    {
        // A project without a site is calculated with 0 degree days: shown
        // empty, never as a figure.
        const XmlNode senzaSito = Risultati();
        senzaSito.GetRoot().GetChildWithTag(QStringLiteral("EP")).UpdateChildContent(QStringLiteral("Gradi_Giorno"),
                                                                                      QStringLiteral("0"));
        const auto senza = mIndicatori::CaricaIndicatori(senzaSito);
        ASSERT_FALSE(senza.empty());
        // The row has to remain with an empty value; dropping it would be a different result from
        // blanking it.
        ASSERT_NE(Riga(&senza[0], QStringLiteral("Gradi giorno")), nullptr);
        EXPECT_EQ(Riga(&senza[0], QStringLiteral("Gradi giorno"))->valore, QString());
    }
    EXPECT_EQ(Riga(generali, QStringLiteral("Volume lordo"))->valore, QStringLiteral("1250,50"));
    EXPECT_EQ(Riga(generali, QStringLiteral("Volume lordo"))->unita, QStringLiteral("m<sup>3</sup>"));
    EXPECT_EQ(Riga(generali, QStringLiteral("Verifica limiti")), nullptr);

    const auto* raff = Sezione(sezioni, 2);
    EXPECT_EQ(Riga(raff, QStringLiteral("Durata stagione (UNI/TS 11300-1:2008 10.2)"))->valore, QStringLiteral("01/06 - 31/08"));
    // Energy has three decimals and no thousands separator.
    EXPECT_EQ(Riga(raff, QStringLiteral("Fabbisogno di energia termica per il raffrescamento dell'edificio"))->valore,
              QStringLiteral("4000,001"));
    EXPECT_EQ(Riga(raff, QStringLiteral("Fabbisogno di energia termica per il raffrescamento dell'edificio"))->unita,
              QStringLiteral("kWh"));
    // A plain "kWh" holds no tags, so it is not flagged as markup, unlike the units with <sup>.
    EXPECT_FALSE(Riga(raff, QStringLiteral("Fabbisogno di energia termica per il raffrescamento dell'edificio"))->unitaMarkup);
    EXPECT_EQ(Riga(raff, QStringLiteral("EPe,invol limite"))->unita, QStringLiteral("kWh/(m<sup>2</sup>·anno)"));
    EXPECT_EQ(Riga(raff, QStringLiteral("Verifica EPe"))->valore, QStringLiteral("Positiva"));

    const auto* acs = Sezione(sezioni, 3);
    // The hot water section shows one size row, chosen by the unit base: floor area here, gross
    // volume when the base is the volume.
    EXPECT_NE(Riga(acs, QStringLiteral("Superficie calpestabile")), nullptr);
    EXPECT_EQ(Riga(acs, QStringLiteral("Volume lordo")), nullptr);
    EXPECT_EQ(Riga(acs, QStringLiteral("EPacs"))->valore, QStringLiteral("17,200"));

    const auto* risc = Sezione(sezioni, 4);
    EXPECT_EQ(Riga(risc, QStringLiteral("Rapporto S/V"))->valore, QStringLiteral("0,416"));
    // Captions are matched with their tags included, so a change of markup alone makes Riga return
    // null. Efficiencies have four decimals, against three for the ratio above.
    EXPECT_EQ(Riga(risc, QStringLiteral("Rendimento di distribuzione, <symbol>h</symbol><sub>d</sub>"))->valore,
              QStringLiteral("0,9123"));
    EXPECT_TRUE(Riga(risc, QStringLiteral("Rendimento di distribuzione, <symbol>h</symbol><sub>d</sub>"))->didascaliaMarkup);
    EXPECT_EQ(Riga(risc, QStringLiteral("Indice di prestazione energetica normalizzato (FEN)")), nullptr);
    EXPECT_EQ(Riga(risc, QStringLiteral("Classe energetica"))->valore, QStringLiteral("D"));

    const auto* globale = Sezione(sezioni, 5);
    // The tree gives a lower-case letter here, while the pane is expected to show "C" from the
    // same fixture.
    EXPECT_EQ(Riga(globale, QStringLiteral("Classe energetica"))->valore, QStringLiteral("c"));
    EXPECT_EQ(Riga(globale, QStringLiteral("Emissioni di CO<sub>2</sub>"))->unita,
              QStringLiteral("kgCO<sub>2</sub>/(m<sup>2</sup>·anno)"));
}

TEST(AlberoIndicatori, BaseDelleUnita)
{
    Simboli simboli(false);
    {
        // Per volume: the per-volume units, and the volume row in the hot water section.
        XmlNode doc = Risultati();
        ImpostaCodice(doc, "Classificazione", "2");
        const auto s = mIndicatori::CaricaIndicatori(doc);
        EXPECT_EQ(Riga(Sezione(s, 2), QStringLiteral("EPe,invol limite"))->unita, QStringLiteral("kWh/(m<sup>3</sup>·anno)"));
        // Only the limit follows the base: the computed EPe,invol stays per square metre, as does
        // EPi,invol below.
        EXPECT_EQ(Riga(Sezione(s, 2), QStringLiteral("EPe,invol"))->unita, QStringLiteral("kWh/(m<sup>2</sup>·anno)"));
        EXPECT_EQ(Riga(Sezione(s, 4), QStringLiteral("EPi"))->unita, QStringLiteral("kWh/m<sup>3</sup>anno"));
        EXPECT_EQ(Riga(Sezione(s, 4), QStringLiteral("EPi,invol"))->unita, QStringLiteral("kWh/(m<sup>2</sup>·anno)"));
        EXPECT_EQ(Riga(Sezione(s, 5), QStringLiteral("EPgl valore di riferimento (fra classi C e D)"))->unita,
                  QStringLiteral("kWh/(m<sup>3</sup>·anno)"));
        EXPECT_EQ(Riga(Sezione(s, 3), QStringLiteral("Superficie calpestabile")), nullptr);
        EXPECT_EQ(Riga(Sezione(s, 3), QStringLiteral("Volume lordo"))->valore, QStringLiteral("1250.50"));
        // The limits' code wins.
        ImpostaCodice(doc, "Limiti", "1");
        // The loaded vector is a temporary that lives to the end of the full expression, so the
        // row pointer is still valid when its unit is read.
        EXPECT_EQ(Riga(Sezione(mIndicatori::CaricaIndicatori(doc), 5), QStringLiteral("EPgl"))->unita,
                  QStringLiteral("kWh/(m<sup>2</sup>·anno)"));
        // Any other code: no unit, neither surface nor volume.
        ImpostaCodice(doc, "Limiti", "3");
        const auto altro = mIndicatori::CaricaIndicatori(doc);
        EXPECT_EQ(Riga(Sezione(altro, 5), QStringLiteral("EPgl"))->unita, QString());
        // One row fewer than the fixture's four, because neither floor area nor volume is listed.
        EXPECT_EQ(Sezione(altro, 3)->righe.size(), 3u);
    }
    {
        // A newly built fixture: the codes set in the block above do not carry over.
        XmlNode doc = Risultati();
        const XmlNode ep = doc.GetChildWithTag(QStringLiteral("EP"));
        ep.RemoveChild(QStringLiteral("Classificazione"));
        // With no code to read, the base falls back to 1, the surface.
        EXPECT_EQ(mIndicatori::CodiceBaseUnita(ep), 1);
        // Without the building only the general data show, without the volume.
        ep.RemoveChild(QStringLiteral("Edificio"));
        doc.RemoveChild(QStringLiteral("Durata_Stagione"));
        const auto s = mIndicatori::CaricaIndicatori(doc);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(Riga(&s[0], QStringLiteral("Volume lordo")), nullptr);
    }
    {
        // Season dates missing.
        XmlNode doc = Risultati();
        doc.RemoveChild(QStringLiteral("Durata_Stagione"));
        // The row stays and only the separator is left of the usual "start - end" text.
        EXPECT_EQ(Riga(Sezione(mIndicatori::CaricaIndicatori(doc), 4), QStringLiteral("Durata stagione (D.P.R. 412/1993)"))->valore,
                  QStringLiteral(" - "));
    }
    EXPECT_TRUE(mIndicatori::CaricaIndicatori(RisultatiVuoti()).empty());
    const auto c = mIndicatori::Colore(4);
    EXPECT_EQ(c.r, 235);
    // No section has code 9. Its red is the 191 that the page test expects for the Globale
    // section.
    EXPECT_EQ(mIndicatori::Colore(9).r, 191);
}

TEST(RiepilogoIndicatori, ValoriDelPannello)
{
    Simboli simboli(true);
    const auto d = mRiepilogoIndicatori::Calcola(Risultati());
    EXPECT_EQ(d.procedura, 1);
    EXPECT_TRUE(d.cruscottoVisibile);
    // The gauge takes the figure rounded to two decimals, 123.456 to 123.46, while the text row
    // keeps three.
    EXPECT_FLOAT_EQ(d.valoreCruscotto, 123.46f);
    // The pane's unit uses the ² character, where the tree's units use <sup> tags.
    EXPECT_EQ(d.unita, QStringLiteral("kWh/(m²·anno)"));
    const char* attesi[] = {"22,192", "69,348", "86,500", "95,123", "Positiva", "17,200", "123,456", "C", "0,7812"};
    // `valori` counts from 0 but the pane's rows from 1, hence the +1 in the message: `valori[6]`
    // is row 7, EPgl.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(d.valori[i], QString::fromUtf8(attesi[i])) << "row " << i + 1;
    EXPECT_EQ(d.valori[9], QStringLiteral("I dati si riferiscono all'ultima elaborazione del: 12/03/2024 10:15:42"));

    const auto vuoto = mRiepilogoIndicatori::Calcola(RisultatiVuoti());
    EXPECT_EQ(vuoto.procedura, 1);
    EXPECT_TRUE(vuoto.cruscottoVisibile);
    // Empty results still count as procedure 1, so the gauge stays visible and reads 0.
    EXPECT_EQ(vuoto.valoreCruscotto, 0.0f);
    EXPECT_EQ(vuoto.valori[0], QStringLiteral("0,000"));
    EXPECT_EQ(vuoto.valori[8], QStringLiteral("0,0000"));
    // Missing figures become a formatted zero, but the check and the class are words and stay
    // empty.
    EXPECT_EQ(vuoto.valori[4], QString());
    EXPECT_EQ(vuoto.valori[7], QString());
    EXPECT_TRUE(vuoto.valori[9].endsWith(QStringLiteral("(mai)")));
}

TEST(RiepilogoIndicatori, ProceduraEClassificazione)
{
    Simboli simboli(false);
    XmlNode doc = Risultati();
    for (const char* codice : {"2", "3", "4"}) {
        ImpostaCodice(doc, "Calcolo_Prestazione_Energetica", codice);
        const auto d = mRiepilogoIndicatori::Calcola(doc);
        EXPECT_FALSE(d.cruscottoVisibile) << codice;
        // Hiding the gauge does not blank the rows: EPgl is still filled in.
        EXPECT_EQ(d.valori[6], QStringLiteral("123.456"));
    }
    for (const char* codice : {"0", "-2"}) {
        ImpostaCodice(doc, "Calcolo_Prestazione_Energetica", codice);
        // Codes below 1 are read as procedure 1.
        EXPECT_EQ(mRiepilogoIndicatori::Calcola(doc).procedura, 1) << codice;
    }
    ImpostaCodice(doc, "Classificazione", "2");
    EXPECT_EQ(mRiepilogoIndicatori::Calcola(doc).unita, QStringLiteral("kWh/(m³·anno)"));
    // No classification code: the limits' code is read instead.
    ImpostaCodice(doc, "Classificazione", "0");
    ImpostaCodice(doc, "Limiti", "2");
    // The order differs from the tree, where a limits' code takes precedence over the
    // classification's.
    EXPECT_EQ(mRiepilogoIndicatori::Calcola(doc).unita, QStringLiteral("kWh/(m³·anno)"));

    XmlNode progetto = XmlNode::NuovoDocumento(QStringLiteral("dataroot"));
    // A project without results starts from the surface unit.
    EXPECT_EQ(mRiepilogoIndicatori::UnitaIniziale(progetto), QStringLiteral("kWh/(m²·anno)"));
    // NewChild returns the node it made, so the chain builds Output_11300/EP/Limiti/Codice. The
    // results sit inside the project here, not at the document's root.
    progetto.NewChild(QStringLiteral("Output_11300")).NewChild(QStringLiteral("EP")).NewChild(QStringLiteral("Limiti"))
        .NewChild(QStringLiteral("Codice"), QStringLiteral("2"));
    EXPECT_EQ(mRiepilogoIndicatori::UnitaIniziale(progetto), QStringLiteral("kWh/(m³·anno)"));
}
