// The per-zone stages of the project import on the page states: ventilation
// grouped by room, one gains entry, one emission entry with the power of
// every margin group, the heating pipes; then the whole import end to end.
#include "supporto_import.h"

#include "document/pagine/impianto_acs.h"
#include "document/pagine/impianto_distribuzione.h"
#include "document/pagine/impianto_emissione_regolazione.h"
#include "document/pagine/pagina_apporti_termici.h"
#include "document/pagine/pagina_ponti_termici.h"
#include "import/strutture_velatrix.h"
#include "document/pagine/pagina_ventilazione.h"
#include "components/elenco_strutture.h"
#include "import/fasi_zona_velatrix.h"

using namespace import_test;
namespace iv = mImportaVelatrix;

namespace {

// The stages' state for a zone of the fixture, as the zone loop leaves it.
void ImpostaZonaCorrente(AmbienteImport& a, const char* chiave, float superficie, float volume)
{
    // The key is bound, not pasted into the text, so the quote in "Z'02" needs no escaping here.
    // The row must carry the temperature, terminal and regulation columns because the stages are
    // run without the zone loop.
    a.stato.rsZone = a.db.PrimaRiga(QStringLiteral("SELECT mkey,descrizione,categoria,TempInvernale,TempEstiva,"
                                                   "terminale,SRegolazione,TProdotto FROM ZoneTermiche WHERE mkey=?"),
                                    {QString::fromUtf8(chiave)});
    // A fatal assertion needs a function returning void and leaves just this helper: the calling
    // test goes on with its next statement.
    ASSERT_TRUE(a.stato.rsZone.has_value());
    // These two stand in the state, not in the row: the area becomes the floor area of the gains
    // entry, the gross volume the volume of the emission entry.
    a.stato.SuperficieZona = superficie;
    a.stato.VolumeLordoZona = volume;
}

} // namespace

TEST(FasiZonaVelatrix, PotenzaDiTuttiIGruppiDiMargine)
{
    struct Caso
    {
        QList<iv::PerditeGruppo> gruppi;
        float potenza;
    };
    // The sixth number is a margin in percent that raises the first and third; the second and
    // fifth are added plain and the fourth is taken off. First group: (1800 + 100) * 1.10 + 500 =
    // 2590. Second: 500 * 1.20 + 100 - 50 = 650, so the pair gives 3240. With margin 0 the last
    // case is 100 + 20 = 120, and no groups at all give 0.
    const Caso casi[] = {
        {{}, 0.0f},
        {{{1800, 500, 100, 0, 0, 10}}, 2590.0f},
        {{{1800, 500, 100, 0, 0, 10}, {500, 100, 0, 50, 0, 20}}, 3240.0f},
        {{{100, 0, 0, 0, 20, 0}}, 120.0f},
    };
    for (const Caso& c : casi)
        EXPECT_FLOAT_EQ(iv::PotenzaTerminali(c.gruppi), c.potenza);
}

TEST(FasiZonaVelatrix, VentilazioneApportiEmissione)
{
    AmbienteImport a;
    // The envelope stages need the project's components.
    ASSERT_TRUE(iv::ImportaStruttureProgetto(a.p(), a.stato));
    // The area and volume are handed in by the test, so the values expected below for gains and
    // emission can be followed back to this call.
    ImpostaZonaCorrente(a, "Z01", 150.5f, 720.0f);
    ASSERT_TRUE(iv::ImportaFasiZonaImpianto(a.p(), a.stato)) << a.messaggi.Testi().join(u'\n').toStdString();

    // Rooms are merged by their rates, not listed one by one, and the entries are numbered in the
    // order of the sort. The indexes below depend on that order.
    const std::vector<DatiZonaVentilazione>& v = a.p().Zona.Ventilazione.Elementi;
    ASSERT_EQ(v.size(), 2u);
    // The forced-air room first (natural rate 0 sorts first): double flow, recovery 65 % -> 0.65.
    EXPECT_EQ(v[0].Descrizione, "Ventilazione 1");
    EXPECT_EQ(v[0].TipoVentilazione, 2);
    EXPECT_FLOAT_EQ(v[0].TassoRicambioAria, 2.0f);
    EXPECT_FLOAT_EQ(v[0].Volume, 80.0f);
    EXPECT_FLOAT_EQ(v[0].RendimentoRecuperatore, 0.65f);
    EXPECT_EQ(v[0].OrigineTassoRicambio, 1);
    // Two rooms of equal rates: one entry with their volumes summed.
    EXPECT_EQ(v[1].Descrizione, "Ventilazione 2");
    EXPECT_EQ(v[1].TipoVentilazione, 0);
    EXPECT_FLOAT_EQ(v[1].TassoRicambioAria, 0.5f);
    // The total belongs to the merged rooms; the 80 of the forced-air room must stay out of it, or
    // its air would be counted at the wrong rate.
    EXPECT_FLOAT_EQ(v[1].Volume, 500.0f);
    EXPECT_FLOAT_EQ(v[1].Bve, 1.0f);
    // The flow is worked out by the page, not read from the database, so the test asks just for a
    // positive result.
    EXPECT_GT(v[1].Qve, 0.0f);
    // The building use is the same in both entries, although their rates and ventilation types
    // differ.
    EXPECT_EQ(v[0].DestinazioneUso, v[1].DestinazioneUso);

    const std::vector<DatiApporto>& g = a.p().Zona.ApportiTermici.Elementi;
    // Gains are not split by room as ventilation is: the zone gets a single entry over its whole
    // floor area.
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].Descrizione, "Apporti termici");
    EXPECT_EQ(g[0].OrigineDeiDati, "0");
    EXPECT_EQ(g[0].NumeroUnita, 1);
    EXPECT_FLOAT_EQ(g[0].SuperficieUtileDiPavimento, 150.5f);
    EXPECT_GT(g[0].ApportiInterni, 0.0f);

    const std::vector<DatiSottosistemaER>& e = a.p().Impianto.EmissioneRegolazione.Elementi;
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Descrizione, "Emissione/Regolazione 1");
    // Both margin groups: 2590 W + 650 W.
    EXPECT_FLOAT_EQ(e[0].PotenzaTotaleTerminali.value_or(0.0f), 3.24f);
    // The page's numbers are optional; value_or(0) turns a missing one into a failed comparison
    // instead of reading an empty optional.
    EXPECT_FLOAT_EQ(e[0].AltezzaLocale.value_or(0.0f), 3.0f);
    EXPECT_FLOAT_EQ(e[0].Volume.value_or(0.0f), 720.0f);
    EXPECT_EQ(e[0].Terminali, 3);
    EXPECT_EQ(e[0].TipoRegolazione, 0);
    EXPECT_EQ(e[0].CaratteristicheRegolazione, 0);   // TProdotto 1: "On off"
    EXPECT_FALSE(e[0].AusiliariPresenti);
}

TEST(FasiZonaVelatrix, TerminaliEZoneSenzaDati)
{
    AmbienteImport a;
    // Inside the SQL text the quote of the key has to be doubled. The second zone gets a valid
    // terminal code on purpose: further down it must still produce no emission entry, since its
    // room has no losses.
    ASSERT_TRUE(a.db.EseguiScript(QStringLiteral("UPDATE ZoneTermiche SET terminale=7, TProdotto=2, SRegolazione=3 "
                                                 "WHERE mkey='Z01'; UPDATE ZoneTermiche SET terminale=2 WHERE mkey='Z''02'")));
    ImpostaZonaCorrente(a, "Z01", 150.5f, 720.0f);
    ASSERT_TRUE(iv::ImportaEmissioneRegolazione(a.p(), a.stato));
    // This refers into the project's list, which the second import below fills again, so the
    // checks on it come before that import.
    const DatiSottosistemaER& e = a.p().Impianto.EmissioneRegolazione.Elementi.front();
    // The database counts terminals from 1 and the page from 0: code 7 becomes index 6.
    EXPECT_EQ(e.Terminali, 6);
    EXPECT_EQ(e.TipoPannelli, 0);
    // The product type is looked up, not shifted: 1 gives 0 in the test above, 2 gives 3 here.
    EXPECT_EQ(e.CaratteristicheRegolazione, 3);
    // Regulation codes are shifted by one like the terminals: 3 becomes 2.
    EXPECT_EQ(e.TipoRegolazione, 2);
    EXPECT_GT(e.RendimentoRegolazione, 0.0f);

    // Z'02: its one room has no air change and no losses; no area: no gains.
    ImpostaZonaCorrente(a, "Z'02", 0.0f, 400.0f);
    // A zone with nothing to import is no error: the stages succeed and leave the pages blank.
    ASSERT_TRUE(iv::ImportaFasiZonaImpianto(a.p(), a.stato));
    // A blank entry may remain in a page's list, so an empty description, not an empty list, is
    // what marks the absence of data.
    for (const auto& d : a.p().Zona.Ventilazione.Elementi)
        EXPECT_TRUE(d.Descrizione.isEmpty());
    for (const auto& d : a.p().Zona.ApportiTermici.Elementi)
        EXPECT_TRUE(d.Descrizione.isEmpty());
    // The list held the entry of Z01 a moment ago; it must not survive as if it belonged to this
    // zone.
    for (const auto& d : a.p().Impianto.EmissioneRegolazione.Elementi)
        EXPECT_TRUE(d.Descrizione.isEmpty());
}

TEST(FasiZonaVelatrix, Tubazioni)
{
    AmbienteImport a;
    // No current zone is set: the pipes are read for the building, and this stage works without a
    // zone row.
    ASSERT_TRUE(iv::ImportaTubazioni(a.p(), a.stato));
    const DatiDistribuzioneZona& d = a.p().Impianto.DistrRiscaldamento.Elementi.front();
    EXPECT_EQ(d.Descrizione, "Tubazione impianto - R01");
    EXPECT_EQ(d.ModalitaFunzionamento, 1);
    EXPECT_EQ(d.MetodoDiCalcolo, "Inserimento manuale");
    EXPECT_FLOAT_EQ(d.RendimentoRiscaldamento, 0.93f);
    // The second run works on the same project, so it also shows that the stage clears the entry
    // written by the first. No rows still counts as success.
    ASSERT_TRUE(a.db.EseguiScript(QStringLiteral("DELETE FROM FEN")));
    ASSERT_TRUE(iv::ImportaTubazioni(a.p(), a.stato));
    EXPECT_TRUE(a.p().Impianto.DistrRiscaldamento.Elementi.front().Descrizione.isEmpty());
}

TEST(FasiZonaVelatrix, DatiMalformatiFermanoLImportazione)
{
    struct Caso
    {
        const char* preparazione;
        const char* messaggio;
    };
    // The first case removes a whole table, the others put text in a numeric column. The last one
    // lets ventilation pass and fails in emission, so the message has to name the stage that
    // stopped.
    const Caso casi[] = {
        {"DROP TABLE IDatGenLocale", "Importazione da Velatrix, ventilazione della zona \"Z01\": il progetto non può"},
        {"UPDATE IDatGenLocale SET VentNaturale='x' WHERE mkey='000002'",
         "Importazione da Velatrix, ventilazione della zona \"Z01\": il valore di VentNaturale non è un numero"},
        {"UPDATE IDatGenLocale SET Margine='y' WHERE mkey='000006'",
         "Importazione da Velatrix, emissione della zona \"Z01\": il valore di Margine non è un numero"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.preparazione);
        // A fresh environment for each case keeps the damage of one script away from the next.
        AmbienteImport a;
        ASSERT_TRUE(a.db.EseguiScript(QString::fromLatin1(c.preparazione)));
        ImpostaZonaCorrente(a, "Z01", 150.5f, 720.0f);
        EXPECT_FALSE(iv::ImportaFasiZonaImpianto(a.p(), a.stato));
        EXPECT_TRUE(a.messaggi.Contiene(QString::fromUtf8(c.messaggio), TipoMessaggio::Errore))
            << a.messaggi.Testi().join(u'\n').toStdString();
    }
}

TEST(FasiZonaVelatrix, VolumiDeiLocaliAssurdiFermanoLImportazione)
{
    // A negative volume gave a negative air flow, 1e308 an infinite one that
    // emptied the ventilation fields: both name the room, table and value.
    struct Caso
    {
        const char* volume;
        const char* valore;
    };
    // The last value is the first whole number above the upper limit.
    const Caso casi[] = {{"-300", "\"-300\""}, {"1e308", "\"1e308\""}, {"1000001", "\"1000001\""}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.volume);
        AmbienteImport a;
        // The value is written as quoted text because the message must show it as it was given:
        // "1e308", not a number written out in full.
        ASSERT_TRUE(a.db.EseguiScript(QStringLiteral("UPDATE DatGenLocale SET Voll='%1' WHERE mkey='000003'")
                                          .arg(QString::fromLatin1(c.volume))));
        ImpostaZonaCorrente(a, "Z01", 150.5f, 720.0f);
        EXPECT_FALSE(iv::ImportaFasiZonaImpianto(a.p(), a.stato));
        // The argument brings its own quotation marks, so the text ends up reading Voll = "-300".
        const QString atteso = QStringLiteral("Importazione da Velatrix, ventilazione della zona \"Z01\": il volume del "
                                              "locale \"000003\" nella tabella DatGenLocale (Voll = %1) non è ammesso")
                                   .arg(QString::fromLatin1(c.valore));
        EXPECT_TRUE(a.messaggi.Contiene(atteso, TipoMessaggio::Errore)) << a.messaggi.Testi().join(u'\n').toStdString();
    }
    // The bounds themselves import.
    for (const char* volume : {"0", "1000000"}) {
        AmbienteImport a;
        ASSERT_TRUE(a.db.EseguiScript(QStringLiteral("UPDATE DatGenLocale SET Voll=%1 WHERE mkey='000003'")
                                          .arg(QString::fromLatin1(volume))));
        ImpostaZonaCorrente(a, "Z01", 150.5f, 720.0f);
        // Just the ventilation stage is run, as it is the one that checks the volume. The check is
        // not fatal, so both limits, 0 and 1000000, are tried even if one fails.
        EXPECT_TRUE(iv::ImportaVentilazione(a.p(), a.stato)) << volume;
    }
}

TEST(FasiZonaVelatrix, CodiciSconosciutiImportatiConAvviso)
{
    struct Caso
    {
        const char* preparazione;
        const char* avviso;
    };
    // 4294967299 is 2^32 + 3: cut to 32 bits it would pass for the valid code 3. A terminal of 2.5
    // must not be rounded to a neighbouring code either. Such values have to be compared before
    // they are narrowed to an integer.
    const Caso casi[] = {
        // 2^31 wrapped onto 0, the first terminal, without a word.
        {"UPDATE ZoneTermiche SET terminale=2147483648 WHERE mkey='Z01'",
         "Emissione della zona \"Z01\": terminale \"2147483648\" non previsto, da scegliere a mano."},
        {"UPDATE ZoneTermiche SET terminale=2.5 WHERE mkey='Z01'",
         "Emissione della zona \"Z01\": terminale \"2.5\" non previsto, da scegliere a mano."},
        {"UPDATE ZoneTermiche SET SRegolazione=4294967299 WHERE mkey='Z01'",
         "Emissione della zona \"Z01\": tipo di regolazione \"4294967299\" non previsto, da scegliere a mano."},
        // An unknown room category became E.1 (1) silently.
        {"UPDATE DatGenLocale SET CatL='E.9' WHERE Zona='Z01'",
         "Ventilazione della zona \"Z01\": categoria \"E.9\" dei locali (tabella DatGenLocale, colonna CatL) non "
         "prevista, importata come E.1 (1) nella voce \"Ventilazione 1\"; da controllare."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.preparazione);
        AmbienteImport a;
        ASSERT_TRUE(a.db.EseguiScript(QString::fromLatin1(c.preparazione)));
        ASSERT_TRUE(iv::ImportaStruttureProgetto(a.p(), a.stato));
        ImpostaZonaCorrente(a, "Z01", 150.5f, 720.0f);
        // An unknown code does not stop the import, unlike a malformed number: the stages succeed
        // and leave a notice for the user.
        ASSERT_TRUE(iv::ImportaFasiZonaImpianto(a.p(), a.stato)) << a.messaggi.Testi().join(u'\n').toStdString();
        // On a list of strings contains() looks for an equal element, so the notice has to match
        // in full, not in part.
        EXPECT_TRUE(a.stato.Avvisi.contains(QString::fromUtf8(c.avviso))) << a.stato.Avvisi.join(u'\n').toStdString();
    }
    AmbienteImport a;
    ASSERT_TRUE(a.db.EseguiScript(QStringLiteral("UPDATE ZoneTermiche SET terminale=2147483648 WHERE mkey='Z01'")));
    ImpostaZonaCorrente(a, "Z01", 150.5f, 720.0f);
    ASSERT_TRUE(iv::ImportaEmissioneRegolazione(a.p(), a.stato));
    // The notice asks for a choice by hand, and -1 is the index that leaves the terminal unchosen.
    EXPECT_EQ(a.p().Impianto.EmissioneRegolazione.Elementi.front().Terminali, -1);
}

// The whole import with the stages on the page states: each zone keeps its
// entries through the zone switches, the pipes are the building's.
TEST(FasiZonaVelatrix, ImportazioneCompleta)
{
    AmbienteImport a;
    InterfacciaImportazioneVelatrix pagine;
    ImportatoreVelatrix imp(a.p(), a.stato, pagine);
    ASSERT_TRUE(imp.Importa()) << a.messaggi.Testi().join(u'\n').toStdString();
    Progetto& p = a.p();
    // No DHW plant code is set in the state here, so the list holds just the two zones of the
    // database.
    ASSERT_EQ(p.ListaZone, QStringList({"Uffici-Z01", "Alloggi-Z'02"}));
    // The project shows one zone at a time: the entries of a zone can be read after switching to
    // it, and references taken earlier should not be kept across the switch.
    mZone::CambiaZona(p, QStringLiteral("Uffici-Z01"), false);
    ASSERT_EQ(p.Zona.Ventilazione.Elementi.size(), 2u);
    EXPECT_EQ(p.Zona.Ventilazione.Elementi[1].Descrizione, "Ventilazione 2");
    EXPECT_EQ(p.Zona.ApportiTermici.Elementi.front().Descrizione, "Apporti termici");
    EXPECT_FLOAT_EQ(p.Impianto.EmissioneRegolazione.Elementi.front().PotenzaTotaleTerminali.value_or(0.0f), 3.24f);
    mZone::CambiaZona(p, QStringLiteral("Alloggi-Z'02"), false);
    // Here the driver supplies the area, so this zone has gains; with an area of 0, as in the test
    // above, it has none.
    EXPECT_EQ(p.Zona.ApportiTermici.Elementi.front().Descrizione, "Apporti termici");
    EXPECT_TRUE(p.Impianto.EmissioneRegolazione.Elementi.front().Descrizione.isEmpty());
    EXPECT_EQ(p.Impianto.DistrRiscaldamento.Elementi.front().Descrizione, "Tubazione impianto - R01");
    EXPECT_FALSE(mElencoStrutture::Codici(p.Contesto().DocStruttureProgetto).isEmpty());
}

TEST(FasiZonaVelatrix, ZonaACS)
{
    struct Caso
    {
        const char* impianto;
        int calcolo;
        int attivita;
        float letti, vw, eta;
    };
    // R02 describes the need by activity and beds, R03 by a volume. The fields of the other method
    // stay at 0, and the activity at -1.
    const Caso casi[] = {{"R02", 1, 2, 12.0f, 0.0f, 0.95f}, {"R03", 2, -1, 0.0f, 300.0f, 0.9f}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.impianto);
        AmbienteImport a;
        // The code has to be in the state before the import starts: it is what makes the driver
        // add the zone "Zona ACS" after the others.
        a.stato.CodiceImpiantoACS = QString::fromLatin1(c.impianto);
        InterfacciaImportazioneVelatrix pagine;
        ImportatoreVelatrix imp(a.p(), a.stato, pagine);
        ASSERT_TRUE(imp.Importa()) << a.messaggi.Testi().join(u'\n').toStdString();
        Progetto& p = a.p();
        ASSERT_EQ(p.ListaZone, QStringList({"Uffici-Z01", "Alloggi-Z'02", "Zona ACS"}));
        // Back on the first zone; the DHW zone kept its need.
        EXPECT_EQ(p.ZonaCorrente, "Uffici-Z01");
        // Copied by value, because the switch on the next line replaces the contents of p.Zona.
        const std::int16_t primaZona = p.Zona.ZoneGenerale.Dati.IndiceDestinazioneUso;
        mZone::CambiaZona(p, QStringLiteral("Zona ACS"), false);
        // An empty building use: the first zone's.
        EXPECT_EQ(p.Zona.ZoneGenerale.Dati.IndiceDestinazioneUso, primaZona);
        const DatiFabbisognoACS& d = p.Impianto.ACSQhw.Elementi.front();
        EXPECT_EQ(d.Descrizione, "Zona 1");
        EXPECT_EQ(d.CalcoloPer, c.calcolo);
        EXPECT_EQ(d.TipoAttivita, c.attivita);
        EXPECT_FLOAT_EQ(d.NumeroLetti, c.letti);
        EXPECT_FLOAT_EQ(d.Vw, c.vw);
        EXPECT_EQ(p.Impianto.ACSQhw.OrigineEtaEr, 1);
        // The efficiency is optional and is dereferenced just below, so its absence has to end the
        // test here.
        ASSERT_TRUE(p.Impianto.ACSQhw.EtaErog.has_value());
        EXPECT_FLOAT_EQ(float(*p.Impianto.ACSQhw.EtaErog), c.eta);
    }
}

TEST(FasiZonaVelatrix, PontiTermici)
{
    AmbienteImport a;
    ASSERT_TRUE(iv::ImportaStruttureProgetto(a.p(), a.stato));
    ImpostaZonaCorrente(a, "Z01", 150.5f, 720.0f);
    // The project's components must already be imported: the bridge takes its description, type
    // and picture from component PT1.
    ASSERT_TRUE(iv::ImportaPontiTermiciZona(a.p(), a.stato)) << a.messaggi.Testi().join(u'\n').toStdString();
    const std::vector<DatiPonteTermico>& b = a.p().Zona.PontiTermici.Elementi;
    // Lines are grouped by component and psi, so lengths are summed across rooms just where both
    // agree.
    ASSERT_EQ(b.size(), 2u);
    // Two rooms, 3.456 m and 2.1 m: one bridge of 5.56 m with the component's data.
    const auto conLunghezza = [&](float l) {
        // The stored length is rounded to two decimals, 3.456 + 2.1 = 5.556 giving 5.56, which is
        // why an exact comparison of floats works. Searching by length keeps the test free of the
        // order of the bridges.
        return std::find_if(b.begin(), b.end(), [l](const DatiPonteTermico& d) { return d.Lunghezza == l; });
    };
    const auto somma = conLunghezza(5.56f);
    ASSERT_NE(somma, b.end());
    EXPECT_EQ(somma->CodiceStruttura, "PT1");
    EXPECT_EQ(somma->Descrizione, "Angolo");
    EXPECT_EQ(somma->OrigineDati, 0);
    EXPECT_EQ(somma->TipoPonteTermico, 2);
    EXPECT_EQ(somma->ImmaginePonteTermico, 3);
    // Another sibling psi: a second bridge of the same component.
    const auto altro = conLunghezza(1.0f);
    ASSERT_NE(altro, b.end());
    EXPECT_EQ(altro->CodiceStruttura, "PT1");
    // The database psi just separates the two bridges; the value stored on both is the
    // component's, hence equal.
    EXPECT_EQ(altro->Trasmittanza, somma->Trasmittanza);
}
