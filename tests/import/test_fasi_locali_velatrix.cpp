// The stages of the project import that fill the spaces around a zone:
// unheated spaces with btr,x from the sibling's temperatures, adjacent spaces
// below 20 °C with one summed element, floors on the ground with a floor
// component per line; then the whole import through the driver.
#include "supporto_import.h"

#include "app/numeri.h"
#include "app/simboli_locale.h"
#include "app/testi_numerici.h"
#include "components/elenco_strutture.h"
#include "document/pagine/pagina_ambienti_non_climatizzati.h"
#include "document/pagine/pagina_pavimenti.h"
#include "engine/envelope/formule_involucro.h"
#include "import/fasi_locali_velatrix.h"
#include "import/strutture_velatrix.h"
#include "xml/percorsi_xml.h"

using namespace import_test;
namespace iv = mImportaVelatrix;

namespace {

void ZonaCorrente(AmbienteImport& a, const char* chiave)
{
    a.stato.rsZone = a.db.PrimaRiga(QStringLiteral("SELECT mkey,descrizione,categoria FROM ZoneTermiche WHERE mkey=?"),
                                    {QString::fromUtf8(chiave)});
    ASSERT_TRUE(a.stato.rsZone.has_value());
}

// The fixture's components, then zone Z01 current.
void Prepara(AmbienteImport& a, const char* zona = "Z01")
{
    ASSERT_TRUE(iv::ImportaStruttureProgetto(a.p(), a.stato)) << a.messaggi.Testi().join(u'\n').toStdString();
    a.stato.Avvisi.clear();
    ZonaCorrente(a, zona);
}

QString Messaggi(AmbienteImport& a) { return a.messaggi.Testi().join(u'\n') + u'\n' + a.stato.Avvisi.join(u'\n'); }

} // namespace

TEST(FasiLocaliVelatrix, FattoreDiCorrezione)
{
    struct Caso
    {
        float ti, tu, te, h, hue, btrx;
    };
    const Caso casi[] = {
        {20, 10, -5, 30, 20, 0.4f},   // (Ti - Tu) / (Ti - Te)
        {20, 5, 5, 30, 0, 1.0f},      // the space at the outdoor temperature
        {20, 10, -5, 0, 0, 0.0f},     // nothing but bridges toward the space
        {20, 20, -5, 30, 0, 0.0f},    // a space as warm as the room
    };
    for (const Caso& c : casi) {
        float hue = -1;
        EXPECT_FLOAT_EQ(iv::CalcolaBtrxAmbiente(c.ti, c.tu, c.te, c.h, &hue), c.btrx) << c.tu << " " << c.te;
        EXPECT_FLOAT_EQ(hue, c.hue);
    }
}

TEST(FasiLocaliVelatrix, CodiciEFamiglieDeiPavimenti)
{
    struct Caso
    {
        const char *stru, *locale, *espo, *elem, *atteso;
    };
    const Caso casi[] = {{"PAV1", "000012", "1", "3", "PAV1-000012-01-03"},
                         // Full numbers: 112 and 12 give two codes.
                         {" PAV1 ", "000012", "112", "3", "PAV1-000012-112-03"},
                         {"PAV1", "000012", "12", "10", "PAV1-000012-12-10"}};
    for (const Caso& c : casi)
        EXPECT_EQ(iv::CodiceComponentePavimento(QString::fromLatin1(c.stru), QString::fromLatin1(c.locale),
                                                QString::fromLatin1(c.espo), QString::fromLatin1(c.elem)),
                  QString::fromLatin1(c.atteso));
    const std::pair<const char*, int> tipi[] = {{"PS", 0}, {"OS", 1}, {"VS", 2}, {"os", 0}, {" VS", 0}, {"", 0}};
    for (auto [codice, indice] : tipi)
        EXPECT_EQ(iv::TipoPavimentoDaCodice(QString::fromLatin1(codice)), indice) << codice;
}

// Zone Z01: the NR space of room 000002 (Ti 20, Tu 10, Te -5, H 30) and the
// unheated room 000007 next to room 000003; the line toward the heated room
// 000006 is left to the adjacent spaces.
TEST(FasiLocaliVelatrix, AmbientiNonClimatizzati)
{
    AmbienteImport a;
    Prepara(a);
    // Te -5; a bridge line on the surface counts neither as a row nor in H.
    ASSERT_TRUE(a.db.EseguiScript(QStringLiteral(
        "UPDATE ParametriClimatici SET TinvEff=-5;"
        "INSERT INTO ISupDispRighe (Mkey, PosEspo, esposizione, Stru, TipoStru, kappa, AreaV, PosElem) "
        "VALUES ('000002', 2, 'NR1', 'PT1', 'PT', 0.2, 4, 0);")));
    ASSERT_TRUE(iv::ImportaAmbientiNonClimatizzati(a.p(), a.stato)) << Messaggi(a).toStdString();
    const auto& e = a.p().Zona.AmbientiNonClimatizzati.Elementi;
    ASSERT_EQ(e.size(), 2u) << Messaggi(a).toStdString();

    const DatiAmbienteNonClimatizzato& nr = e[0];
    EXPECT_EQ(nr.Descrizione, "1 - NR1");
    EXPECT_EQ(nr.OrigineBtrx, 2);
    EXPECT_FLOAT_EQ(nr.Btrx, 0.4f);
    // The internal wall with its code; the window (a wall toward outside by
    // its position) without a code, with the line's area; no bridge row.
    EXPECT_EQ(nr.DivisoriVersoZona[0].CodiceStruttura, "K02");
    EXPECT_EQ(nr.DivisoriVersoZona[0].Descrizione, "Muro interno");
    EXPECT_FLOAT_EQ(nr.DivisoriVersoZona[0].Superficie, 40.0f);
    EXPECT_FLOAT_EQ(nr.DivisoriVersoZona[0].Trasmittanza, 0.6f);
    EXPECT_TRUE(nr.DivisoriVersoZona[1].CodiceStruttura.isEmpty());
    EXPECT_EQ(nr.DivisoriVersoZona[1].Descrizione, "Finestra");
    EXPECT_FLOAT_EQ(nr.DivisoriVersoZona[1].Superficie, 2.0f);
    EXPECT_GT(nr.DivisoriVersoZona[1].Trasmittanza, 0.0f);
    EXPECT_FALSE(nr.DivisoriVersoZona[2].Presente());
    // The page's own values of the store.
    EXPECT_NEAR(nr.Superficie, 42.0f, 1e-4);
    EXPECT_NEAR(nr.Hu, nr.Hiu * 0.4f, 1e-4);

    // Toward an unheated room: Tu is that room's design temperature (12).
    const DatiAmbienteNonClimatizzato& locale = e[1];
    EXPECT_EQ(locale.Descrizione, "2 - 000007");
    EXPECT_FLOAT_EQ(locale.Btrx, (20.0f - 12.0f) / (20.0f + 5.0f));
    EXPECT_FLOAT_EQ(locale.DivisoriVersoZona[0].Superficie, 10.0f);
}

// Ten rows at most; bridges take no row; a wall toward outside is no
// dividing element and stops the import with the page's message.
TEST(FasiLocaliVelatrix, AmbientiNonClimatizzatiLimitiERifiuto)
{
    AmbienteImport a;
    Prepara(a);
    QString script;
    for (int i = 0; i < 12; ++i)
        script += QStringLiteral("INSERT INTO ISupDispRighe (Mkey, PosEspo, esposizione, Stru, TipoStru, kappa, AreaV, "
                                 "PosElem) VALUES ('000003', 3, '000007', 'K02', 'VI', 0.6, %1, %2);")
                      .arg(i + 1)
                      .arg(i + 10);
    ASSERT_TRUE(a.db.EseguiScript(script));
    ASSERT_TRUE(iv::ImportaAmbientiNonClimatizzati(a.p(), a.stato)) << Messaggi(a).toStdString();
    const DatiAmbienteNonClimatizzato& d = a.p().Zona.AmbientiNonClimatizzati.Elementi.at(1);
    for (const ElementoDivisorio& e : d.DivisoriVersoZona)
        EXPECT_TRUE(e.Presente());
    EXPECT_FLOAT_EQ(d.DivisoriVersoZona[9].Superficie, 9.0f);

    AmbienteImport b;
    Prepara(b);
    ASSERT_TRUE(b.db.EseguiScript(QStringLiteral(
        "INSERT INTO ISupDispRighe (Mkey, PosEspo, esposizione, Stru, TipoStru, kappa, AreaV, PosElem) "
        "VALUES ('000003', 3, '000007', 'K01', 'VE', 0.6, 3, 5)")));
    EXPECT_FALSE(iv::ImportaAmbientiNonClimatizzati(b.p(), b.stato));
    const QString atteso = QStringLiteral("Il componente K01 non può essere importato nella videata 'Ambienti non "
                                          "climatizzati' perchè incongruente! L'importazione del progetto verrà "
                                          "interrotta!");
    EXPECT_TRUE(b.messaggi.Testi(TipoMessaggio::Errore).contains(atteso)) << Messaggi(b).toStdString();
    ASSERT_EQ(b.risposte.Richieste.size(), 1);
    EXPECT_TRUE(b.stato.ErroreSegnalato);
}

// A space whose lines are all bridges has nothing the page can store: it is
// left out with a notice, the next space keeps its place.
TEST(FasiLocaliVelatrix, AmbienteDiSoliPontiTermici)
{
    AmbienteImport a;
    Prepara(a);
    ASSERT_TRUE(a.db.EseguiScript(QStringLiteral(
        "INSERT INTO ISupDisp (Mkey, Posizione, Espo, Temp) VALUES ('000002', 1, 'NR2', 5);"
        "INSERT INTO ISupDispRighe (Mkey, PosEspo, esposizione, Stru, TipoStru, kappa, AreaV, PosElem) "
        "VALUES ('000002', 1, 'NR2', 'PT1', 'PT', 0.2, 4, 1);")));
    ASSERT_TRUE(iv::ImportaAmbientiNonClimatizzati(a.p(), a.stato));
    const auto& e = a.p().Zona.AmbientiNonClimatizzati.Elementi;
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Descrizione, "2 - NR1");
    ASSERT_EQ(a.stato.Avvisi.size(), 1);
    EXPECT_TRUE(a.stato.Avvisi.first().contains("\"1 - NR2\" non importato")) << Messaggi(a).toStdString();
}

// The "NC" surface at 15 °C (10 m² U 0.8 and 5 m² U 0.5) and the surface
// toward the heated room 000006 at 18 °C.
TEST(FasiLocaliVelatrix, EdificiAdiacenti)
{
    AmbienteImport a;
    Prepara(a);
    ASSERT_TRUE(iv::ImportaEdificiAdiacenti(a.p(), a.stato)) << Messaggi(a).toStdString();
    const auto& e = a.p().Zona.EdificiAdiacenti.Elementi;
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Descrizione, "1 - 000006 - 000002");
    EXPECT_FLOAT_EQ(e[0].Superficie, 5.0f);
    const DatiEdificioAdiacente& nc = e[1];
    EXPECT_EQ(nc.Descrizione, "2 - NC - 000006");
    EXPECT_EQ(nc.Divisori[0].Descrizione, "Sommatoria elementi divisori");
    EXPECT_TRUE(nc.Divisori[0].CodiceStruttura.isEmpty());
    EXPECT_FLOAT_EQ(nc.Divisori[0].Superficie, 15.0f);
    EXPECT_NEAR(nc.Divisori[0].Trasmittanza, 0.7f, 1e-6);
    EXPECT_FALSE(nc.Divisori[1].Presente());
    EXPECT_FLOAT_EQ(nc.Superficie, 15.0f);
    EXPECT_NEAR(nc.Hia, 10.5f, 1e-5);
    for (float t : nc.TemperatureMensili)
        EXPECT_EQ(mGlobal::FormattaNumero(t, "0.00"), "15.00");
    for (const DatiEdificioAdiacente& d : e) {
        EXPECT_TRUE(d.Riscaldamento);
        EXPECT_FALSE(d.Raffrescamento);
    }
}

// A U or an area no building has, on a line toward an adjacent space, stops
// the stage naming the room, table, column and value: summed as it stands it
// would overflow and the loss toward that space would vanish.
TEST(FasiLocaliVelatrix, EdificiAdiacentiConValoriAssurdi)
{
    const std::pair<const char*, const char*> casi[] = {
        {"UPDATE ISupDispRighe SET kappa=1e308 WHERE esposizione='NC'",
         "edifici adiacenti della zona \"Z01\", locale \"000006\": il valore di kappa nella tabella ISupDispRighe"},
        {"UPDATE ISupDispRighe SET kappa=-0.5 WHERE esposizione='NC'", "il valore di kappa nella tabella ISupDispRighe (\"-0.5\")"},
        {"UPDATE ISupDispRighe SET AreaV=1e308 WHERE esposizione='NC'", "il valore di AreaV nella tabella ISupDispRighe"},
        {"UPDATE ISupDispRighe SET AreaV=-1200 WHERE esposizione='NC'", "il valore di AreaV nella tabella ISupDispRighe (\"-1200\")"},
    };
    for (auto [sql, messaggio] : casi) {
        SCOPED_TRACE(sql);
        AmbienteImport a;
        Prepara(a);
        ASSERT_TRUE(a.db.EseguiScript(QString::fromLatin1(sql)));
        EXPECT_FALSE(iv::ImportaEdificiAdiacenti(a.p(), a.stato));
        EXPECT_TRUE(Messaggi(a).contains(QString::fromUtf8(messaggio))) << Messaggi(a).toStdString();
    }
}

// Floors of zone Z01: a component per line with the full surface and line
// numbers; the line whose structure has no floor data is left out with a
// notice instead of taking the previous line's component.
TEST(FasiLocaliVelatrix, Pavimenti)
{
    AmbienteImport a;
    Prepara(a);
    // After the first floor, a line whose structure has no floor data.
    // A code beyond the 20 characters of the code boxes is left out too.
    ASSERT_TRUE(a.db.EseguiScript(QStringLiteral(
        "INSERT INTO ISupDispRighe (Mkey, PosEspo, esposizione, Stru, TipoStru, kappa, AreaV, Pd, PosElem) "
        "VALUES ('000002', 4, 'T', 'K01', 'PS', 0.6, 8, 4, 4);"
        "INSERT INTO ISupDisp (Mkey, Posizione, Espo, Temp) VALUES ('000003', 1234, 'T', 10);"
        "INSERT INTO ISupDispRighe (Mkey, PosEspo, esposizione, Stru, TipoStru, kappa, AreaV, Pd, PosElem) "
        "VALUES ('000003', 1234, 'T', 'P01', 'PS', 2.13, 8, 4, 56789);")));
    ASSERT_TRUE(iv::ImportaPavimenti(a.p(), a.stato)) << Messaggi(a).toStdString();
    const auto& e = a.p().Zona.Pavimenti.Elementi;
    ASSERT_EQ(e.size(), 2u) << Messaggi(a).toStdString();
    const XmlNode strutture = a.c().DocStruttureProgetto;
    const QString codici[] = {QStringLiteral("P01-000002-04-03"), QStringLiteral("P01-000003-112-01")};
    const float aree[] = {50.0f, 20.0f};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const DatiPavimento& d = e[std::size_t(i)];
        EXPECT_EQ(d.CodiceStruttura, codici[i]);
        EXPECT_EQ(d.OrigineTrasmittanza, 3);
        EXPECT_EQ(d.Descrizione, "Pavimento");
        EXPECT_FLOAT_EQ(d.Superficie, aree[i]);
        float u = 0, area = 0, hg = 0;
        QString descrizione;
        ASSERT_TRUE(ModuloB::CaricaDatiPavimento(strutture, codici[i], u, area, hg, descrizione));
        EXPECT_GT(u, 0.0f);
        EXPECT_EQ(mGlobal::FormattaNumero(d.Trasmittanza, "0.000"), mGlobal::FormattaNumero(u, "0.000"));
        EXPECT_FLOAT_EQ(d.Hg, hg);
        EXPECT_GT(hg, 0.0f);
        // The component: floor on the ground, slab "P01-OR", manual wall,
        // vertical edge insulation with the material's design conductivity.
        const XmlNode c = mElencoStrutture::Trova(strutture, codici[i]);
        ASSERT_TRUE(c);
        const XmlNode dati = c.GetChildWithTag(QStringLiteral("Dati_Componente"));
        EXPECT_EQ(mCalcolo::LeggiContenuto(dati, QStringLiteral("Struttura_OR"), QStringLiteral("Codice")), "P01-OR");
        EXPECT_EQ(mGlobalFunctions::LeggiNumero(QStringView(mCalcolo::LeggiContenuto(dati, QStringLiteral("Area")))),
                  double(aree[i]));
    }
    EXPECT_FALSE(mElencoStrutture::Trova(strutture, QStringLiteral("K01-000002-04-04")));
    ASSERT_EQ(a.stato.Avvisi.size(), 2) << a.stato.Avvisi.join(u'\n').toStdString();
    EXPECT_TRUE(a.stato.Avvisi[0].contains("il pavimento K01 del locale 000002 non è stato importato"))
        << a.stato.Avvisi[0].toStdString();
    EXPECT_TRUE(a.stato.Avvisi[1].contains("P01-000003-1234-56789 più lungo di 20 caratteri"))
        << a.stato.Avvisi[1].toStdString();
}

// Zone Z'02 alone: a suspended floor and a heated basement take their own
// blocks; a line without perimeter gives no component.
TEST(FasiLocaliVelatrix, PavimentiSospesiEInterrati)
{
    AmbienteImport a;
    ASSERT_TRUE(a.db.EseguiScript(QStringLiteral(
        "UPDATE tStrutture SET tipo='OS' WHERE Mkey='P01';"
        "UPDATE tpavimenti SET zp=0.5, ea=0.01, fv=0.05;"
        "INSERT INTO ISupDispRighe (Mkey, PosEspo, esposizione, Stru, TipoStru, kappa, AreaV, Pd, PosElem) "
        "VALUES ('000004', 1, 'T', 'P01', 'OS', 2.13, 5, NULL, 2);")));
    Prepara(a, "Z'02");
    ASSERT_TRUE(iv::ImportaPavimenti(a.p(), a.stato)) << Messaggi(a).toStdString();
    ASSERT_EQ(a.p().Zona.Pavimenti.Elementi.size(), 1u) << Messaggi(a).toStdString();
    const XmlNode c = mElencoStrutture::Trova(a.c().DocStruttureProgetto, QStringLiteral("P01-000004-01-01"));
    ASSERT_TRUE(c);
    const XmlNode dati = c.GetChildWithTag(QStringLiteral("Dati_Componente"));
    EXPECT_EQ(mGlobalFunctions::LeggiNumero(QStringView(
                  mCalcolo::LeggiContenuto(dati, QStringLiteral("Struttura_VE"), QStringLiteral("Altezza_Pareti")))),
              0.5);
    EXPECT_FALSE(mElencoStrutture::Trova(a.c().DocStruttureProgetto, QStringLiteral("P01-000004-01-02")));
    EXPECT_TRUE(a.stato.Avvisi.join(u'\n').contains("perimetro esposto nullo"));
}

// The whole import under Italian symbols: the sibling's temperatures with
// decimals are bound, never written into the SQL text.
TEST(FasiLocaliVelatrix, ImportazioneConSimboliItaliani)
{
    SimboliLocale::Temporanei it(SimboliLocale::Italiani());
    AmbienteImport a;
    ASSERT_TRUE(a.db.EseguiScript(QStringLiteral("UPDATE IDatGenLocale SET Temp=20.5 WHERE Mkey='000002';"
                                                 "UPDATE ISupDisp SET Temp=14.5 WHERE Espo='NC';")));
    InterfacciaImportazioneVelatrix pagine;
    ImportatoreVelatrix imp(a.p(), a.stato, pagine);
    ASSERT_TRUE(imp.Importa()) << Messaggi(a).toStdString();
    Progetto& p = a.p();
    mZone::CambiaZona(p, QStringLiteral("Uffici-Z01"), false);
    const auto& nr = p.Zona.AmbientiNonClimatizzati.Elementi.front();
    // Ti 20,5, Tu 10, Te 5: H found through the room temperature 20,5.
    EXPECT_FLOAT_EQ(nr.Btrx, (20.5f - 10.0f) / (20.5f - 5.0f));
    EXPECT_EQ(mGlobal::FormattaNumero(p.Zona.EdificiAdiacenti.Elementi.at(1).TemperatureMensili[6], "0.00"), "14.50");
    EXPECT_EQ(p.Zona.Pavimenti.Elementi.size(), 2u);
    mZone::CambiaZona(p, QStringLiteral("Alloggi-Z'02"), false);
    ASSERT_EQ(p.Zona.Pavimenti.Elementi.size(), 1u);
    EXPECT_EQ(p.Zona.Pavimenti.Elementi.front().CodiceStruttura, "P01-000004-01-01");
    EXPECT_TRUE(p.Zona.AmbientiNonClimatizzati.Elementi.front().Descrizione.isEmpty());
}
