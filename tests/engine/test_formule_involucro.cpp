#include "engine/climate/interpolazione_lineare.h"
#include "engine/envelope/formule_involucro.h"

#include "aiuti_motore.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace ModuloB;

TEST(FormuleInvolucro, AngoloOstruzione)
{
    struct Caso
    {
        float d, h, atteso;
    };
    const Caso casi[] = {
        {0.0f, 5.0f, 0.0f},    // no distance: 0, not 90
        {10.0f, 4.0f, 21.8f},  // atan(0.4) = 21.801...
        {5.0f, -5.0f, -45.0f}, // a negative height gives a negative angle
        {3.0f, 3.0f, 45.0f},
    };
    for (const Caso& c : casi)
        EXPECT_FLOAT_EQ(CalcolaAngolo(c.d, c.h), c.atteso) << c.d << " " << c.h;
}

TEST(FormuleInvolucro, TabelleBtrxEChiusure)
{
    const float btrx[] = {0.4f, 0.5f, 0.6f, 0.8f, 0.5f, 0.8f, 1.0f, 0.9f, 0.7f, 0.0f, 1.0f};
    for (std::int16_t i = 0; i <= 10; ++i)
        EXPECT_FLOAT_EQ(TrovaFattoreCorrezioneBtrx(i), btrx[i]) << i;
    EXPECT_EQ(TrovaFattoreCorrezioneBtrx(-1), 0.0f);
    EXPECT_EQ(TrovaFattoreCorrezioneBtrx(11), 0.0f);

    struct Caso
    {
        std::int16_t tipo, permeabilita;
        float atteso;
    };
    const Caso casi[] = {{-1, -1, 0.0f}, {2, 1, 0.19f}, {0, 0, 0.09f}, {3, 2, 0.30f}, {1, -1, 0.0f},
                         {4, 0, 0.0f},   {0, 3, 0.0f}};
    for (const Caso& c : casi)
        EXPECT_FLOAT_EQ(TrovaResistenzaChiusura(c.tipo, c.permeabilita), c.atteso) << c.tipo << " " << c.permeabilita;
}

TEST(FormuleInvolucro, ValoriSingoli)
{
    EXPECT_FLOAT_EQ(CalcolaBtrx(4.0f, 2.0f, 2.0f), 0.75f);
    EXPECT_FLOAT_EQ(CalcolaBtrx(1.0f, 0.0f, 2.0f), 0.33f);  // 0.333 to two decimals
    EXPECT_FLOAT_EQ(CalcolaBtrx(1.0f, 0.0f, 7.0f), 0.13f);  // 0.125 rounds half away from zero
    EXPECT_EQ(CalcolaBtrx(0.0f, 0.0f, 0.0f), 0.0f);         // nothing exchanged: no division
    EXPECT_EQ(CalcolaFrazioneTelaio(1.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(CalcolaFrazioneTelaio(1.1f, 1.5f), 1.0f - 1.1f / 1.5f);
    EXPECT_FLOAT_EQ(CalcolaAreaSolareOpaco(0.6f, 0.4f, 20.0f), 0.6f * 0.04f * 0.4f * 20.0f);
    EXPECT_FLOAT_EQ(CalcolaGgl(0.75f), 0.675f);
    EXPECT_FLOAT_EQ(CalcolaHr(0.9f), 4.5f);
    const std::array<float, 4> x{0, 1, 2, 3};
    const std::array<float, 4> y{0, 4, 5, 6};
    EXPECT_FLOAT_EQ(SommaProdotti(x, y), 4 + 10 + 18);
    EXPECT_EQ(SommaProdotti(std::span<const float>(x.data(), 1), y), 0.0f);
    EXPECT_FLOAT_EQ(SommaProdotti(x, std::span<const float>(y.data(), 2)), 4.0f); // y shorter: missing count 0
}

TEST(FormuleInvolucro, SchermatureMobili)
{
    // North with screens: fsh is 0, factor 1 every month.
    auto nord = CalcolaFattoreSchermature(true, 2, 0.6f, 0.1f);
    ASSERT_TRUE(nord);
    for (int m = 1; m <= 12; ++m)
        EXPECT_FLOAT_EQ((*nord)[m], 1.0f);
    // South-east in June: (0.345 x 0.6 + 0.655 x 0.1) / 0.6.
    auto sudEst = CalcolaFattoreSchermature(true, 5, 0.6f, 0.1f);
    ASSERT_TRUE(sudEst);
    EXPECT_NEAR((*sudEst)[6], 0.4541667, 1e-6);
    // ggl 0: 0 every month; no screens or horizontal: 1.
    EXPECT_EQ((*CalcolaFattoreSchermature(true, 6, 0.0f, 0.1f))[1], 0.0f);
    EXPECT_EQ((*CalcolaFattoreSchermature(false, 6, 0.6f, 0.1f))[7], 1.0f);
    EXPECT_EQ((*CalcolaFattoreSchermature(true, 0, 0.6f, 0.1f))[7], 1.0f);
    // An exposure outside the list is refused.
    EXPECT_FALSE(CalcolaFattoreSchermature(true, 10, 0.6f, 0.1f));
    EXPECT_FALSE(CalcolaFattoreSchermature(true, -1, 0.6f, 0.1f));

    EXPECT_FLOAT_EQ(TrovaFrazioneSchermature(QStringLiteral(" Sud/Ovest "))[2], 0.685f);
    EXPECT_FLOAT_EQ(TrovaFrazioneSchermature(QStringLiteral("ignota"))[6], 0.0f); // north column

    Mensile area{};
    Mensile fsh{};
    fsh.fill(0.5f);
    CalcolaAreaSolareMensile(area, fsh, 0.6f, 0.2f, 1.5f, 2);
    EXPECT_FLOAT_EQ(area[3], 0.6f * 0.5f * 0.8f * 1.5f * 2.0f);
}

TEST(FormuleInvolucro, RicercaComponenti)
{
    const XmlNode strutture = aiuti::daTesto(QStringLiteral(
        "<Strutture>"
        "<Struttura id=\"MUR01\"><Descrizione>Muratura</Descrizione><Tipo_Di_Componente><Codice>1</Codice></Tipo_Di_Componente>"
        "<Dati_Componente><Giacitura><Codice>2</Codice></Giacitura></Dati_Componente></Struttura>"
        "<Struttura id=\"FIN01\"><Descrizione>Finestra</Descrizione><Tipo_Di_Componente><Codice>2</Codice></Tipo_Di_Componente></Struttura>"
        "<Struttura id=\"PAV01\"><Tipo_Di_Componente><Codice>4</Codice></Tipo_Di_Componente><Tipo_Speciale><Codice>1</Codice></Tipo_Speciale></Struttura>"
        "<Struttura id=\"CAS01\"><Tipo_Di_Componente><Codice>4</Codice></Tipo_Di_Componente><Tipo_Speciale><Codice>2</Codice></Tipo_Speciale></Struttura>"
        "</Strutture>"));
    const XmlNode archivio = aiuti::daTesto(QStringLiteral(
        "<Strutture><Struttura id=\"ARC01\"><Descrizione>Da archivio</Descrizione></Struttura></Strutture>"));

    XmlNode nodo;
    EXPECT_TRUE(TrovaStrutturaProgetto(strutture, QStringLiteral("mur01"), nodo)); // codes compared upper-cased
    EXPECT_EQ(nodo.GetAttrValue(QStringLiteral("id")), QStringLiteral("MUR01"));
    EXPECT_FALSE(TrovaStrutturaProgetto(strutture, QStringLiteral("MUR*"), nodo)); // no wildcard
    EXPECT_EQ(LeggiGiacitura(strutture, QStringLiteral("MUR01")), 2);
    EXPECT_EQ(LeggiGiacitura(strutture, QStringLiteral("NONCE")), 0);
    EXPECT_TRUE(VerificaTrasparente(strutture, QStringLiteral("fin01")));
    EXPECT_FALSE(VerificaTrasparente(strutture, QStringLiteral("MUR01")));
    EXPECT_TRUE(VerificaPavimento(strutture, QStringLiteral("PAV01")));
    EXPECT_FALSE(VerificaPavimento(strutture, QStringLiteral("CAS01")));
    EXPECT_TRUE(VerificaCassonetto(strutture, QStringLiteral("CAS01")));
    EXPECT_EQ(LeggiDescrizioneStruttura(archivio, strutture, QStringLiteral("arc01"), 0), QStringLiteral("Da archivio"));
    EXPECT_EQ(LeggiDescrizioneStruttura(archivio, strutture, QStringLiteral("MUR01"), 1), QStringLiteral("Muratura"));
    EXPECT_EQ(LeggiDescrizioneStruttura(archivio, strutture, QStringLiteral("MUR01"), 2), QString());
    EXPECT_EQ(LeggiTipoSpeciale(XmlNode()), 0);

    // Searched level by level: a component below the root's children is found,
    // and one right below the root wins over a deeper one with the same code.
    const XmlNode annidate = aiuti::daTesto(QStringLiteral(
        "<Strutture><Gruppo><Struttura id=\"MUR01\"><Descrizione>Profonda</Descrizione></Struttura>"
        "<Struttura id=\"SOLO\"><Descrizione>Solo profonda</Descrizione></Struttura></Gruppo>"
        "<Struttura id=\"MUR01\"><Descrizione>Prima fila</Descrizione></Struttura></Strutture>"));
    EXPECT_EQ(TrovaStruttura(annidate, QStringLiteral("mur01")).GetChildContent(QStringLiteral("Descrizione")), QStringLiteral("Prima fila"));
    EXPECT_EQ(TrovaStruttura(annidate, QStringLiteral("SOLO")).GetChildContent(QStringLiteral("Descrizione")), QStringLiteral("Solo profonda"));
    EXPECT_TRUE(TrovaStruttura(annidate, QStringLiteral("NONCE")).isNull());
    const XmlNode radice = TrovaStruttura(annidate, QStringLiteral("MUR01")).Clone();
    EXPECT_EQ(TrovaStruttura(radice, QStringLiteral("MUR01")).GetChildContent(QStringLiteral("Descrizione")), QStringLiteral("Prima fila"));
}

TEST(FormuleInvolucro, DatiDiUnPavimento)
{
    const XmlNode strutture = aiuti::daTesto(QStringLiteral(
        "<Strutture>"
        "<Struttura id=\"PAV01\"><Descrizione>Platea</Descrizione><Tipo_Di_Componente><Codice>4</Codice></Tipo_Di_Componente>"
        "<Tipo_Speciale><Codice>1</Codice></Tipo_Speciale><Dati_Componente><Output><Trasmittanza_Termica>0.412</Trasmittanza_Termica>"
        "<Superficie_Disperdente>72.50</Superficie_Disperdente><Hg>31.875</Hg></Output></Dati_Componente></Struttura>"
        "<Struttura id=\"PAV02\"><Descrizione>Senza uscite</Descrizione><Tipo_Di_Componente><Codice>4</Codice></Tipo_Di_Componente>"
        "<Tipo_Speciale><Codice>1</Codice></Tipo_Speciale></Struttura>"
        "<Struttura id=\"CAS01\"><Descrizione>Cassonetto</Descrizione><Tipo_Di_Componente><Codice>4</Codice></Tipo_Di_Componente>"
        "<Tipo_Speciale><Codice>2</Codice></Tipo_Speciale><Dati_Componente><Output><Trasmittanza_Termica>6</Trasmittanza_Termica>"
        "<Superficie_Disperdente>1</Superficie_Disperdente></Output></Dati_Componente></Struttura>"
        "<Struttura id=\"MUR01\"><Descrizione>Muratura</Descrizione><Tipo_Di_Componente><Codice>1</Codice></Tipo_Di_Componente>"
        "<Dati_Componente><Output><Trasmittanza_Termica>0.3</Trasmittanza_Termica></Output></Dati_Componente></Struttura>"
        "</Strutture>"));
    float u = -1.0f, area = -1.0f, hg = -1.0f;
    QString descrizione = QStringLiteral("prima");
    ASSERT_TRUE(CaricaDatiPavimento(strutture, QStringLiteral("pav01"), u, area, hg, descrizione));
    EXPECT_FLOAT_EQ(u, 0.412f);
    EXPECT_FLOAT_EQ(area, 72.5f);
    EXPECT_FLOAT_EQ(hg, 31.875f);
    EXPECT_EQ(descrizione, QStringLiteral("Platea"));
    // Values the component lacks read 0.
    ASSERT_TRUE(CaricaDatiPavimento(strutture, QStringLiteral("PAV02"), u, area, hg, descrizione));
    EXPECT_EQ(u, 0.0f);
    EXPECT_EQ(area, 0.0f);
    EXPECT_EQ(hg, 0.0f);
    // A roller-shutter box, an opaque wall, an unknown code: refused, outputs untouched.
    for (const char* codice : {"CAS01", "MUR01", "NONCE", ""}) {
        u = area = hg = -1.0f;
        descrizione = QStringLiteral("prima");
        EXPECT_FALSE(CaricaDatiPavimento(strutture, QString::fromLatin1(codice), u, area, hg, descrizione)) << codice;
        EXPECT_EQ(u, -1.0f) << codice;
        EXPECT_EQ(area, -1.0f) << codice;
        EXPECT_EQ(hg, -1.0f) << codice;
        EXPECT_EQ(descrizione, QStringLiteral("prima")) << codice;
    }
}

TEST(InterpolazioneLineare, PuntiEdEstremi)
{
    cInterpolazioneLineare t;
    EXPECT_EQ(t.ResValue(5.0), 0.0); // empty
    t.AddItem(10, 100);
    EXPECT_EQ(t.ResValue(5.0), 0.0); // one point only
    t.AddItem(20, 200);
    t.AddItem(40, 300);
    struct Caso
    {
        double x, atteso;
    };
    const Caso casi[] = {{15, 150}, {20, 200}, {30, 250}, {0, 0}, {50, 350}, {10, 100}, {40, 300}};
    for (const Caso& c : casi)
        EXPECT_DOUBLE_EQ(t.ResValue(c.x), c.atteso) << c.x;

    cInterpolazioneLineare doppio;
    doppio.AddItem(10, 1);
    doppio.AddItem(10, 2);
    doppio.AddItem(20, 3);
    EXPECT_DOUBLE_EQ(doppio.ResValue(10), 1); // the first equal point wins
    EXPECT_DOUBLE_EQ(doppio.ResValue(5), 1);  // same x at the start: no division by zero
    t.Clear();
    EXPECT_EQ(t.NumeroPunti(), 0);
}
