// The envelope stages of the project import on the page states: the opaque
// elements toward outside (groups, multipliers, component look-up that stops
// the import, shading grid) and the windows (groups, glazed area, shutters,
// glass, screens, shading); then whole imports that stop on a refused
// component and that run with Italian number symbols.
#include "supporto_import.h"

#include "app/liste_zona.h"
#include "app/simboli_locale.h"
#include "app/testi_numerici.h"
#include "components/elenco_strutture.h"
#include "document/pagine/pagina_involucro_opaco.h"
#include "document/pagine/pagina_involucro_trasparente.h"
#include "document/pagine/prospetti_finestre.h"
#include "import/fasi_involucro_velatrix.h"
#include "import/strutture_velatrix.h"

#include <algorithm>

using namespace import_test;
namespace iv = mImportaVelatrix;

namespace {

// The base project with the envelope of zone Z'02, its components imported
// and the stages standing on Z'02 as the zone loop leaves them.
void ZonaInvolucro(AmbienteImport& a)
{
    QString errore;
    ASSERT_TRUE(CaricaScriptSql(a.db, Fixture("involucro_zona.sql"), &errore)) << errore.toStdString();
    ASSERT_TRUE(iv::ImportaStruttureProgetto(a.p(), a.stato)) << a.messaggi.Testi().join(u'\n').toStdString();
    a.stato.rsZone = a.db.PrimaRiga(QStringLiteral("SELECT mkey,descrizione,categoria,TempInvernale,TempEstiva,"
                                                   "terminale,SRegolazione,TProdotto FROM ZoneTermiche WHERE mkey=?"),
                                    {QStringLiteral("Z'02")});
    ASSERT_TRUE(a.stato.rsZone.has_value());
    a.stato.CoeffVE = mGlobal::TestoNumeroLocale(1.2);
    a.stato.CoeffOR = mGlobal::TestoNumeroLocale(1.1);
    a.stato.Avvisi.clear();
}

template <typename T>
const T* ConDescrizione(const std::vector<T>& elenco, const QString& descrizione)
{
    const auto i = std::find_if(elenco.begin(), elenco.end(),
                                [&](const T& d) { return d.Descrizione == descrizione; });
    return i == elenco.end() ? nullptr : &*i;
}

bool AvvisoCon(const AmbienteImport& a, const QString& parte)
{
    return std::any_of(a.stato.Avvisi.begin(), a.stato.Avvisi.end(),
                       [&](const QString& t) { return t.contains(parte); });
}

// An open project with data of its own, to see it come back after a failure.
void ProgettoEsistente(AmbienteImport& a)
{
    Progetto& p = a.p();
    p.NomeProgetto = QStringLiteral("Esistente");
    ASSERT_TRUE(mZone::RinominaZona(p, p.ZonaCorrente, QStringLiteral("Soggiorno")));
    DatiOpaco& muro = p.Zona.InvolucroOpaco.Elementi.front();
    muro.Descrizione = QStringLiteral("Muro di casa");
    muro.Superficie = 42.0f;
    p.ProgettoModificato = false;
}

} // namespace

TEST(FasiInvolucroVelatrix, ValoriDellOmbreggiamento)
{
    struct Caso
    {
        iv::DatiOmbreggiamento o;
        std::array<float, 9> valori;
    };
    const Caso casi[] = {
        // Distance in column 0, height in column 1.
        {{10, 5, 7, 0, 0, 0, 0, 0, 0}, {10, 5, 7, 0, 0, 0, 0, 0, 0}},
        {{0, 0, 0, 0.5, 1, 1, 0, 0, 0}, {0, 0, 0, 1, 1, 45, 0, 0, 0}},
        {{0, 0, 0, 1, 1, 2, 0, 0, 0}, {0, 0, 0, 2, 1, 26.57f, 0, 0, 0}},
        {{0, 0, 0, 0, 0, 0, 0.2, 0.5, 0.6}, {0, 0, 0, 0, 0, 0, 0.5f, 0.5f, 45}},
    };
    for (const Caso& c : casi) {
        const std::array<float, 9> v = iv::ValoriOmbreggiamento(c.o);
        for (std::size_t i = 0; i < 9; ++i)
            EXPECT_FLOAT_EQ(v[i], c.valori[i]) << i;
    }
}

TEST(FasiInvolucroVelatrix, Moltiplicatori)
{
    // As typed in the user's locale.
    const std::pair<QString, float> casi[] = {
        {mGlobal::TestoNumeroLocale(1.2), 1.2f}, {mGlobal::TestoNumeroLocale(1.5), 1.5f},
        {mGlobal::TestoNumeroLocale(1.51), 1.0f}, {mGlobal::TestoNumeroLocale(0.9), 1.0f},
        {QString(), 1.0f}, {QStringLiteral("x"), 1.0f}};
    for (const auto& [testo, atteso] : casi)
        EXPECT_FLOAT_EQ(iv::Moltiplicatore(testo), atteso) << testo.toStdString();
}

TEST(FasiInvolucroVelatrix, Opachi)
{
    AmbienteImport a;
    ASSERT_NO_FATAL_FAILURE(ZonaInvolucro(a));
    ASSERT_TRUE(iv::ImportaOpachi(a.p(), a.stato)) << a.messaggi.Testi().join(u'\n').toStdString();
    const std::vector<DatiOpaco>& e = a.p().Zona.InvolucroOpaco.Elementi;
    // Lines toward a room, an unheated space, "NC" and the ground, windows and
    // bridges are not here.
    ASSERT_EQ(e.size(), 7u);

    struct Atteso
    {
        std::size_t indice;
        const char* codice;
        float superficie;
        int esposizione;
        int maggiorazione;
    };
    const Atteso attesi[] = {
        {0, "K01", 12.0f, 4, 4},   // VE, 4 + 6 m2 in two rooms, x 1.2; surcharge 10 %
        {1, "K01", 3.6f, 2, 0},    // the room with a surcharge of 12 %: none
        {2, "M01", 5.5f, 1, 4},    // PE facing north: a floor, x 1.1
        {3, "M01", 9.6f, 8, 4},
        {4, "K01", 11.0f, 0, 4},   // PI toward "OR", x 1.1
        {5, "K01", 10.0f, 6, 4},   // PS: no multiplier
        {6, "K03", 22.0f, 0, 4},   // a roof component facing south-west: roof exposure
    };
    for (const Atteso& k : attesi) {
        SCOPED_TRACE(k.indice);
        const DatiOpaco& d = e[k.indice];
        EXPECT_EQ(d.Codice_Struttura, QString::fromLatin1(k.codice));
        EXPECT_EQ(d.Origine_Dei_Dati, 2);
        EXPECT_FLOAT_EQ(d.Superficie, k.superficie);
        EXPECT_EQ(d.Esposizione, k.esposizione);
        EXPECT_EQ(d.Maggiorazione_Ponti_Termici, k.maggiorazione);
        EXPECT_TRUE(d.Riscaldamento && d.Raffrescamento);
    }
    // The component's description, U and absorption, not the group's name.
    EXPECT_EQ(e[0].Descrizione, "Muro noto");
    EXPECT_FLOAT_EQ(e[0].Trasmittanza_Termica, 0.6f);
    EXPECT_FLOAT_EQ(e[0].Fattore_assorbimento_solare, 0.3f);
    EXPECT_FLOAT_EQ(e[0].Fr, 0.5f);
    EXPECT_FLOAT_EQ(e[0].Asol, 0.3f * 0.04f * 0.6f * 12.0f);
    EXPECT_FLOAT_EQ(e[6].Fr, 1.0f);
    EXPECT_FLOAT_EQ(e[2].Fr, 0.0f);

    // S1: obstruction 10 m away, 5 m high; overhang Ao 0.5, Ho 1, Bo 1.
    const DatiOpaco& s1 = e[2];
    EXPECT_FLOAT_EQ(s1.Ostruzioni_Distanza, 10.0f);
    EXPECT_FLOAT_EQ(s1.Ostruzioni_Altezza, 5.0f);
    EXPECT_FLOAT_EQ(s1.Ostruzioni_Angolo, 26.57f);
    EXPECT_FLOAT_EQ(s1.Orizzontale_Distanza, 1.0f);
    EXPECT_FLOAT_EQ(s1.Orizzontale_Profondita, 1.0f);
    EXPECT_FLOAT_EQ(s1.Orizzontale_Angolo, 45.0f);
    EXPECT_FLOAT_EQ(s1.Verticale_Angolo, 0.0f);
    // "S2 " (padded): Ao 1, Ho 2, Bo 1 and a fin.
    const DatiOpaco& s2 = e[3];
    EXPECT_FLOAT_EQ(s2.Orizzontale_Distanza, 2.0f);
    EXPECT_FLOAT_EQ(s2.Orizzontale_Angolo, 26.57f);
    EXPECT_FLOAT_EQ(s2.Verticale_Distanza, 0.5f);
    EXPECT_FLOAT_EQ(s2.Verticale_Angolo, 45.0f);
    // S3: a height without a distance, refused by the page: left out, with a notice.
    EXPECT_FLOAT_EQ(e[1].Ostruzioni_Altezza, 0.0f);
    EXPECT_TRUE(AvvisoCon(a, QStringLiteral("l'ostruzione esterna dell'ombreggiatura \"S3\"")))
        << a.stato.Avvisi.join(u'\n').toStdString();
    // The wall toward "OR" is imported, and named now: the calculation would
    // refuse a vertical component on a horizontal exposure. The roof is not.
    EXPECT_TRUE(AvvisoCon(a, QStringLiteral("Componenti opachi della zona \"Z'02\": l'elemento \"%1\" usa il "
                                            "componente verticale K01 su un'esposizione orizzontale "
                                            "(\"Orizzontale (copertura)\")")
                                 .arg(e[4].Descrizione)))
        << a.stato.Avvisi.join(u'\n').toStdString();
    // A wall in a floor row facing north is horizontal by the row's type, not
    // by "N": the notice says so.
    EXPECT_TRUE(AvvisoCon(a, QStringLiteral("l'elemento \"%1\" usa il componente verticale M01 su un'esposizione "
                                            "orizzontale (\"Orizzontale (pavimento)\", per il tipo di elemento \"PE\")")
                                 .arg(e[2].Descrizione)))
        << a.stato.Avvisi.join(u'\n').toStdString();
    EXPECT_FALSE(AvvisoCon(a, QStringLiteral("(\"N\")"))) << a.stato.Avvisi.join(u'\n').toStdString();
    EXPECT_FALSE(AvvisoCon(a, QStringLiteral("componente verticale K03"))) << a.stato.Avvisi.join(u'\n').toStdString();
    EXPECT_TRUE(a.messaggi.Testi(TipoMessaggio::Errore).isEmpty());
}

// The component look-up: a code that is no project component, or one the
// opaque page does not take, stops the stage at that group with the message;
// the groups before it are stored.
TEST(FasiInvolucroVelatrix, OpacoRifiutatoFermaLaFase)
{
    struct Caso
    {
        const char* codice;
        const char* messaggio;
    };
    const Caso casi[] = {
        {"ZZ9", "Il componente ZZ9 non può essere importato nella videata degli opachi con esposizione SO perchè "
                "incongruente! L'importazione del progetto verrà interrotta!"},
        {"F01", "Il componente F01 non può essere importato nella videata degli opachi con esposizione SO perchè "
                "incongruente! L'importazione del progetto verrà interrotta!"},
        {"P01-OR", "Il componente P01-OR non può essere importato nella videata degli opachi con esposizione SO "
                   "perchè incongruente! L'importazione del progetto verrà interrotta!"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        AmbienteImport a;
        ASSERT_NO_FATAL_FAILURE(ZonaInvolucro(a));
        ASSERT_TRUE(a.db.Esegui(QStringLiteral("UPDATE ISupDispRighe SET Stru=? WHERE Stru='K03'"),
                                {QString::fromLatin1(c.codice)}, nullptr));
        EXPECT_FALSE(iv::ImportaOpachi(a.p(), a.stato));
        EXPECT_TRUE(a.stato.ErroreSegnalato);
        EXPECT_TRUE(a.messaggi.Contiene(QString::fromUtf8(c.messaggio), TipoMessaggio::Errore))
            << a.messaggi.Testi().join(u'\n').toStdString();
        ASSERT_EQ(a.risposte.Richieste.size(), 1);
        EXPECT_FALSE(a.risposte.Richieste.front().conAnnulla);
        EXPECT_EQ(a.risposte.Richieste.front().icona, 2);
        const std::vector<DatiOpaco>& e = a.p().Zona.InvolucroOpaco.Elementi;
        ASSERT_EQ(e.size(), 7u);
        EXPECT_EQ(e[5].Descrizione, "Muro noto");
        // The refused group as it was typed, not stored.
        EXPECT_EQ(e[6].Descrizione, QStringLiteral("%1 - 7").arg(QString::fromLatin1(c.codice)));
        EXPECT_FLOAT_EQ(e[6].Asol, 0.0f);
    }
}

// Groups the page would refuse: a zero area, a component without U.
TEST(FasiInvolucroVelatrix, OpachiCheLaPaginaRifiuterebbe)
{
    AmbienteImport a;
    ASSERT_NO_FATAL_FAILURE(ZonaInvolucro(a));
    ASSERT_TRUE(a.db.EseguiScript(QStringLiteral("UPDATE ISupDispRighe SET AreaV=0 WHERE Stru='K03'")));
    ASSERT_TRUE(iv::ImportaOpachi(a.p(), a.stato));
    // The last group left out: no blank element after the others.
    const std::vector<DatiOpaco>& e = a.p().Zona.InvolucroOpaco.Elementi;
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(ConDescrizione(e, QStringLiteral("Solaio noto")), nullptr);
    EXPECT_TRUE(AvvisoCon(a, QStringLiteral("Componenti opachi della zona \"Z'02\": l'elemento \"Solaio noto\" non è "
                                            "stato importato (superficie nulla o non valida).")))
        << a.stato.Avvisi.join(u'\n').toStdString();
    // A zone without opaque lines: one blank element.
    ASSERT_TRUE(a.db.EseguiScript(QStringLiteral("DELETE FROM ISupDispRighe WHERE TipoStru<>'CF'")));
    ASSERT_TRUE(iv::ImportaOpachi(a.p(), a.stato));
    ASSERT_EQ(a.p().Zona.InvolucroOpaco.Elementi.size(), 1u);
    EXPECT_TRUE(a.p().Zona.InvolucroOpaco.Elementi.front().Descrizione.isEmpty());
}

TEST(FasiInvolucroVelatrix, Trasparenti)
{
    AmbienteImport a;
    ASSERT_NO_FATAL_FAILURE(ZonaInvolucro(a));
    ASSERT_TRUE(iv::ImportaTrasparenti(a.p(), a.stato)) << a.messaggi.Testi().join(u'\n').toStdString();
    const std::vector<DatiTrasparente>& e = a.p().Zona.InvolucroTrasparente.Elementi;
    // F04 has no window record: left out with a notice; its place is taken.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_TRUE(AvvisoCon(a, QStringLiteral("Componenti trasparenti della zona \"Z'02\": l'elemento \"F04 - 2\" non "
                                            "è stato importato (il serramento F04 non ha dati nel progetto "
                                            "Velatrix).")))
        << a.stato.Avvisi.join(u'\n').toStdString();

    // F01 in two rooms, 1 + 2 m2: one window of 3 m2 (multipliers untouched).
    const DatiTrasparente& f1 = e[0];
    EXPECT_EQ(f1.Descrizione, "F01 - 1");
    EXPECT_EQ(f1.Origine_Dei_Dati, 1);
    EXPECT_TRUE(f1.Codice_Struttura.isEmpty());
    EXPECT_EQ(f1.Numero_Serramenti, 1);
    EXPECT_FLOAT_EQ(f1.Superficie_Serramento, 3.0f);
    EXPECT_EQ(f1.Esposizione, 4);
    EXPECT_FLOAT_EQ(f1.Trasmittanza_Termica, 1.8f);
    EXPECT_FLOAT_EQ(f1.Emissivita_Superficie_Esterna, 0.837f);
    // Ag 1.2, Af 0.3: 3 x 1.2 / 1.5.
    EXPECT_FLOAT_EQ(f1.Superficie_Vetro, 2.4f);
    EXPECT_FLOAT_EQ(f1.Frazione_Telaio, 0.2f);
    // Shutter 2, medium permeability: 0.16 typed by hand.
    EXPECT_TRUE(f1.Chiusure_Oscuranti_Stato);
    EXPECT_EQ(f1.Chiusure_Oscuranti_Origine, 1);
    EXPECT_FLOAT_EQ(f1.Resistenza_Termica_Addizionale, 0.16f);
    // Glass 4: low-emissivity double glazing from the table.
    EXPECT_EQ(f1.Trasmittanza_Energia_Solare_Origine, 0);
    EXPECT_EQ(f1.Tipo_Vetro, 2);
    EXPECT_FLOAT_EQ(f1.Ggl, float(*ProspettiFinestre::GglnVetro(2)));
    // T2 inside: white curtains, transmission 1, inside, 0.80.
    EXPECT_TRUE(f1.Schermatura_Permanente_Stato);
    EXPECT_EQ(f1.Schermatura_Permanente_Origine, 0);
    EXPECT_EQ(f1.Tipo_Tenda, 1);
    EXPECT_EQ(f1.Trasmissione_Tenda, 1);
    EXPECT_EQ(f1.Posizione_Tenda, 0);
    EXPECT_FLOAT_EQ(f1.Fglsh, 0.8f);
    EXPECT_FLOAT_EQ(f1.Gglsh, 0.9f * f1.Ggl * 0.8f);
    EXPECT_FLOAT_EQ(f1.Fr, 0.5f);

    // F02, a skylight after F01: glass -1 gives 0.85 by hand, no glass or frame
    // area gives 0.87 of the window, and its unknown screen code does not take
    // F01's screen.
    const DatiTrasparente& f2 = e[1];
    EXPECT_EQ(f2.Descrizione, "F02 - 3");
    EXPECT_EQ(f2.Esposizione, 0);
    EXPECT_FLOAT_EQ(f2.Fr, 1.0f);
    EXPECT_FLOAT_EQ(f2.Superficie_Vetro, 2.61f);
    EXPECT_EQ(f2.Trasmittanza_Energia_Solare_Origine, 1);
    EXPECT_FLOAT_EQ(f2.Ggl, 0.85f);
    EXPECT_EQ(f2.Tipo_Vetro, -1);
    EXPECT_FALSE(f2.Chiusure_Oscuranti_Stato);
    EXPECT_EQ(f2.Chiusure_Oscuranti_Origine, -1);
    EXPECT_FALSE(f2.Schermatura_Permanente_Stato);
    EXPECT_EQ(f2.Schermatura_Permanente_Origine, -1);
    EXPECT_EQ(f2.Tipo_Tenda, -1);
    EXPECT_FLOAT_EQ(f2.Fglsh, 1.0f);
    EXPECT_FLOAT_EQ(f2.Emissivita_Superficie_Esterna, 0.8f);
    EXPECT_TRUE(AvvisoCon(a, QStringLiteral("nell'elemento \"F02 - 3\" la schermatura \"XX\" non è riconosciuta")));

    // F03: glass 0 takes the record's g; shutter 3 of low permeability 0.26;
    // "(n": no screens; shading S1 with distance and height in their columns.
    const DatiTrasparente& f3 = e[2];
    EXPECT_EQ(f3.Descrizione, "F03 - 4");
    EXPECT_EQ(f3.Trasmittanza_Energia_Solare_Origine, 1);
    EXPECT_FLOAT_EQ(f3.Ggl, 0.6f);
    EXPECT_FLOAT_EQ(f3.Superficie_Vetro, 1.5f);
    EXPECT_FLOAT_EQ(f3.Resistenza_Termica_Addizionale, 0.26f);
    EXPECT_FALSE(f3.Schermatura_Permanente_Stato);
    EXPECT_FLOAT_EQ(f3.Ostruzioni_Distanza, 10.0f);
    EXPECT_FLOAT_EQ(f3.Ostruzioni_Altezza, 5.0f);
    EXPECT_FLOAT_EQ(f3.Ostruzioni_Angolo, 26.57f);
    EXPECT_FLOAT_EQ(f3.Orizzontale_Angolo, 45.0f);
    EXPECT_GT(f3.Asol[0], 0.0f);
    EXPECT_TRUE(a.messaggi.Testi(TipoMessaggio::Errore).isEmpty());
}

// The window record's values one at a time, on F03.
TEST(FasiInvolucroVelatrix, TrasparentiDalRecordDelSerramento)
{
    struct Caso
    {
        const char* preparazione;
        const char* avviso;   // nullptr: none expected, the element stored
        float ggl;
        int tipoVetro;
        bool chiusure;
        float dr;
    };
    const Caso casi[] = {
        {"UPDATE tSerramenti SET TipoVetro=-1 WHERE mkey='F03'", nullptr, 0.85f, -1, true, 0.26f},
        {"UPDATE tSerramenti SET TipoVetro=9 WHERE mkey='F03'", nullptr, float(*ProspettiFinestre::GglnVetro(0)), 0,
         true, 0.26f},
        {"UPDATE tSerramenti SET TipoTapp=0 WHERE mkey='F03'", nullptr, 0.6f, -1, false, 0.0f},
        // A shutter the table does not know: unticked, to be typed by the user.
        {"UPDATE tSerramenti SET PermAria='B' WHERE mkey='F03'",
         "la chiusura oscurante (tipo 3, permeabilità \"B\") non è riconosciuta", 0.6f, -1, false, 0.0f},
        {"UPDATE tRigheSerramenti SET Emissivita=0 WHERE mkey='F03'", "l'emissività \"0\" non è valida", 0.6f, -1,
         true, 0.26f},
        {"UPDATE tSerramenti SET TipoSchermo='' WHERE mkey='F03'", nullptr, 0.6f, -1, true, 0.26f},
        {"UPDATE tSerramenti SET TipoSchermo='L=' WHERE mkey='F03'", nullptr, 0.6f, -1, true, 0.26f},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.preparazione);
        AmbienteImport a;
        ASSERT_NO_FATAL_FAILURE(ZonaInvolucro(a));
        ASSERT_TRUE(a.db.EseguiScript(QString::fromLatin1(c.preparazione)));
        ASSERT_TRUE(iv::ImportaTrasparenti(a.p(), a.stato));
        const DatiTrasparente* d = ConDescrizione(a.p().Zona.InvolucroTrasparente.Elementi, QStringLiteral("F03 - 4"));
        ASSERT_NE(d, nullptr);
        EXPECT_FLOAT_EQ(d->Ggl, c.ggl);
        EXPECT_EQ(d->Tipo_Vetro, c.tipoVetro);
        EXPECT_EQ(d->Chiusure_Oscuranti_Stato, c.chiusure);
        EXPECT_FLOAT_EQ(d->Resistenza_Termica_Addizionale, c.dr);
        EXPECT_FALSE(d->Schermatura_Permanente_Stato);
        if (c.avviso)
            EXPECT_TRUE(AvvisoCon(a, QStringLiteral("nell'elemento \"F03 - 4\" ") + QString::fromUtf8(c.avviso)))
                << a.stato.Avvisi.join(u'\n').toStdString();
        else
            EXPECT_FALSE(AvvisoCon(a, QStringLiteral("F03 - 4"))) << a.stato.Avvisi.join(u'\n').toStdString();
    }

    // Values the page refuses: the element stays out, with the reason.
    const std::pair<const char*, const char*> rifiutati[] = {
        {"UPDATE tSerramenti SET g=0 WHERE mkey='F03'", "trasmittanza di energia solare \"0\" non valida"},
        {"UPDATE tRigheSerramenti SET Ag=0 WHERE mkey='F03'", "superficie vetrata nulla"},
        {"UPDATE ISupDispRighe SET kappa=0 WHERE Stru='F03'", "trasmittanza \"0\" non valida"},
    };
    for (auto [preparazione, motivo] : rifiutati) {
        SCOPED_TRACE(preparazione);
        AmbienteImport a;
        ASSERT_NO_FATAL_FAILURE(ZonaInvolucro(a));
        ASSERT_TRUE(a.db.EseguiScript(QString::fromLatin1(preparazione)));
        ASSERT_TRUE(iv::ImportaTrasparenti(a.p(), a.stato));
        EXPECT_EQ(a.p().Zona.InvolucroTrasparente.Elementi.size(), 2u);
        EXPECT_EQ(ConDescrizione(a.p().Zona.InvolucroTrasparente.Elementi, QStringLiteral("F03 - 4")), nullptr);
        EXPECT_TRUE(AvvisoCon(a, QStringLiteral("l'elemento \"F03 - 4\" non è stato importato (%1).")
                                     .arg(QString::fromUtf8(motivo))))
            << a.stato.Avvisi.join(u'\n').toStdString();
    }
}

TEST(FasiInvolucroVelatrix, DatiIllegibiliFermanoLImportazione)
{
    const std::pair<const char*, const char*> casi[] = {
        {"DROP TABLE ISupDisp", "Importazione da Velatrix, componenti opachi della zona \"Z'02\": il progetto non "
                                "può essere letto"},
        {"UPDATE ISchermature SET Ao='x' WHERE mkey='S1'",
         "Importazione da Velatrix, componenti opachi della zona \"Z'02\": il valore di Ao non è un numero"},
        {"DROP TABLE tRigheSerramenti",
         "Importazione da Velatrix, componenti trasparenti della zona \"Z'02\": il progetto non può essere letto"},
    };
    for (auto [preparazione, messaggio] : casi) {
        SCOPED_TRACE(preparazione);
        AmbienteImport a;
        ASSERT_NO_FATAL_FAILURE(ZonaInvolucro(a));
        ASSERT_TRUE(a.db.EseguiScript(QString::fromLatin1(preparazione)));
        EXPECT_FALSE(iv::ImportaOpachi(a.p(), a.stato) && iv::ImportaTrasparenti(a.p(), a.stato));
        EXPECT_TRUE(a.messaggi.Contiene(QString::fromUtf8(messaggio), TipoMessaggio::Errore))
            << a.messaggi.Testi().join(u'\n').toStdString();
    }
}

// The whole import stopped by the opaque stage: the previous project and the
// user's materials come back.
TEST(FasiInvolucroVelatrix, ImportazioneFermataRipristinaIlProgetto)
{
    AmbienteImport a;
    ASSERT_NO_FATAL_FAILURE(ProgettoEsistente(a));
    ASSERT_TRUE(a.db.EseguiScript(
        QStringLiteral("INSERT INTO ISupDisp VALUES ('000002', 2, 'N', -5);"
                       "INSERT INTO ISupDispRighe VALUES ('000002', 2, 'N', 'ZZ9', 'VE', 1, 5, 0, 1, '');")));
    const QString materiali = a.c().DocMaterialiUtente.GetXml();
    InterfacciaImportazioneVelatrix pagine;
    ImportatoreVelatrix imp(a.p(), a.stato, pagine);
    EXPECT_FALSE(imp.Importa());
    EXPECT_TRUE(a.messaggi.Contiene(QStringLiteral("Il componente ZZ9 non può essere importato nella videata degli "
                                                   "opachi con esposizione N perchè incongruente! L'importazione del "
                                                   "progetto verrà interrotta!"),
                                    TipoMessaggio::Errore))
        << a.messaggi.Testi().join(u'\n').toStdString();
    Progetto& p = a.p();
    EXPECT_EQ(p.NomeProgetto, "Esistente");
    EXPECT_EQ(p.ListaZone, QStringList({"Soggiorno"}));
    ASSERT_EQ(p.Zona.InvolucroOpaco.Elementi.size(), 1u);
    EXPECT_EQ(p.Zona.InvolucroOpaco.Elementi.front().Descrizione, "Muro di casa");
    EXPECT_EQ(a.c().DocMaterialiUtente.GetXml(), materiali);
    EXPECT_TRUE(mElencoStrutture::Codici(a.c().DocStruttureProgetto).isEmpty());
}

// A whole import with Italian number symbols (multipliers typed "1,2" and
// "1,1"): every value is bound, the areas come out scaled, each zone keeps
// its envelope through the zone switches.
TEST(FasiInvolucroVelatrix, ImportazioneConLaVirgolaDecimale)
{
    SimboliLocale::Temporanei it(SimboliLocale::Italiani());
    AmbienteImport a;
    QString errore;
    ASSERT_TRUE(CaricaScriptSql(a.db, Fixture("involucro_zona.sql"), &errore)) << errore.toStdString();
    a.stato.CoeffVE = QStringLiteral("1,2");
    a.stato.CoeffOR = QStringLiteral("1,1");
    InterfacciaImportazioneVelatrix pagine;
    ImportatoreVelatrix imp(a.p(), a.stato, pagine);
    ASSERT_TRUE(imp.Importa()) << a.messaggi.Testi().join(u'\n').toStdString();
    Progetto& p = a.p();
    mZone::CambiaZona(p, QStringLiteral("Uffici-Z01"), false);
    const std::vector<DatiOpaco>& o = p.Zona.InvolucroOpaco.Elementi;
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].Codice_Struttura, "M01");
    EXPECT_FLOAT_EQ(o[0].Superficie, 14.4f);   // 12 m2 x 1,2
    const std::vector<DatiTrasparente>& t = p.Zona.InvolucroTrasparente.Elementi;
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Descrizione, "F01 - 1");
    EXPECT_FLOAT_EQ(t[0].Superficie_Vetro, 2.4f);
    EXPECT_FLOAT_EQ(t[0].Orizzontale_Angolo, 45.0f);
    mZone::CambiaZona(p, QStringLiteral("Alloggi-Z'02"), false);
    ASSERT_EQ(p.Zona.InvolucroOpaco.Elementi.size(), 7u);
    EXPECT_FLOAT_EQ(p.Zona.InvolucroOpaco.Elementi[0].Superficie, 12.0f);
    EXPECT_FLOAT_EQ(p.Zona.InvolucroOpaco.Elementi[4].Superficie, 11.0f);
    EXPECT_FLOAT_EQ(p.Zona.InvolucroOpaco.Elementi[5].Superficie, 10.0f);
    EXPECT_EQ(p.Zona.InvolucroTrasparente.Elementi.size(), 3u);
}
