// The sibling codes turned into list positions, and the window's text rules.
#include "app/simboli_locale.h"
#include "import/conversioni_velatrix.h"

#include <QVariant>

#include <gtest/gtest.h>

using namespace mImportaVelatrix;

// Feeds literal codes and texts to the conversion functions and compares the results, with no
// database or project set up. Where a test loops over a table of inputs and expected values, it
// streams the input or its index into the failure message, so the failing row can be found. The
// tests share no variables, but the calls in the screen test build on each other through the same
// output arguments.
TEST(Conversioni, Terminale)
{
    // The mapping is no plain shift: 1 gives 3 and 5 gives 0. The two ends differ too: 0 and -3
    // fall back to position 0, while 10 and 32000 give -1.
    const std::pair<int, int> casi[] = {{1, 3}, {2, 2}, {3, 4}, {4, 1}, {5, 0}, {6, 5},
                                        {7, 6}, {9, 8}, {0, 0}, {-3, 0}, {10, -1}, {32000, -1}};
    for (auto [codice, atteso] : casi)
        EXPECT_EQ(ConvertiTerminale(std::int16_t(codice)), atteso) << codice;
}

TEST(Conversioni, CaratteristicheRegolazioneETipoVetro)
{
    for (auto [codice, atteso] : {std::pair{1, 0}, {2, 3}, {3, 4}, {0, 0}, {7, 0}})
        EXPECT_EQ(ConvertiCaratteristicheRegolazione(std::int16_t(codice)), atteso) << codice;
    // Several codes share a position: 4 and 5 both give 2, 7 and 8 both give 4. Codes outside the
    // table, 9 and -1, give 0, the same as code 1.
    for (auto [codice, atteso] : {std::pair{1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 4}, {8, 4}, {9, 0}, {-1, 0}})
        EXPECT_EQ(ConvertiTipoVetro(std::int16_t(codice)), float(atteso)) << codice;
}

TEST(Conversioni, ResistenzaChiusuraOscurante)
{
    EXPECT_FLOAT_EQ(ResistenzaChiusuraOscurante(2, "m"), 0.16f);
    EXPECT_FLOAT_EQ(ResistenzaChiusuraOscurante(1, "a"), 0.09f);
    EXPECT_FLOAT_EQ(ResistenzaChiusuraOscurante(4, "b"), 0.30f);
    // The permeability letter is case-sensitive: "m" gives 0.16 for this type, "M" gives 0.
    EXPECT_EQ(ResistenzaChiusuraOscurante(2, "M"), 0.0f);
    EXPECT_EQ(ResistenzaChiusuraOscurante(5, "a"), 0.0f);
    EXPECT_EQ(ResistenzaChiusuraOscurante(0, "m"), 0.0f);
}

TEST(Conversioni, MaggiorazionePontiTermiciEdEsposizione)
{
    // Only exact percentages match: 12.5 gives 0, not the entry for 10 or 15.
    for (auto [p, atteso] : {std::pair{5.0f, 1}, {10.0f, 4}, {15.0f, 2}, {20.0f, 6}, {30.0f, 7}, {0.0f, 0}, {12.5f, 0}})
        EXPECT_EQ(ConvertiMaggiorazionePontiTermici(p), atteso) << p;
    // Outer spaces are trimmed but case counts, so " NE " gives 3 and "ne" gives 0. An unknown
    // text gives the same 0 as "OR", so the result alone cannot tell them apart.
    const std::pair<const char*, int> esposizioni[] = {{"OR", 0}, {"N", 2}, {" NE ", 3}, {"E", 4}, {"SE", 5}, {"S", 6},
                                                       {"SO", 7}, {"O", 8},  {"NO", 9},  {"ne", 0}, {"", 0}, {"X", 0}};
    for (auto [t, atteso] : esposizioni)
        EXPECT_EQ(ConvertiEsposizione(QString::fromLatin1(t)), atteso) << t;
}

TEST(Conversioni, Schermatura)
{
    // No expected result is -9, so each match below proves that the call wrote the output.
    std::int16_t tipo = -9, trasmissione = -9, posizione = -9;
    float fattore = -9.0f;
    ASSERT_TRUE(ConvertiSchermatura(tipo, trasmissione, posizione, "C3", "E", fattore));
    EXPECT_EQ(tipo, 2);
    EXPECT_EQ(trasmissione, 2);
    EXPECT_EQ(posizione, 1);
    EXPECT_FLOAT_EQ(fattore, 0.57f);
    ASSERT_TRUE(ConvertiSchermatura(tipo, trasmissione, posizione, "V1", "I", fattore));
    EXPECT_EQ(posizione, 0);
    EXPECT_FLOAT_EQ(fattore, 0.25f);
    // A lower-case "i" gives position 1, unlike the "I" above.
    ASSERT_TRUE(ConvertiSchermatura(tipo, trasmissione, posizione, "L1", "i", fattore));
    EXPECT_EQ(posizione, 1);
    EXPECT_FLOAT_EQ(fattore, 0.08f);
    // An unknown code writes nothing.
    EXPECT_FALSE(ConvertiSchermatura(tipo, trasmissione, posizione, "Z9", "I", fattore));
    // Still the values left by the "L1" call.
    EXPECT_EQ(tipo, 3);
    EXPECT_FLOAT_EQ(fattore, 0.08f);
}

TEST(Conversioni, CategoriaZona)
{
    // Outer spaces are dropped, inner ones are not: " E.8 " gives 13 but "E.1 (2)" gives 0.
    const std::pair<const char*, int> casi[] = {
        {"E.1(2)", 1}, {"E.4", 5}, {"E.6", 9},  {"E.1 (2)", 0}, {"E.1", 0},  {"E.2", 3},
        {" E.8 ", 13}, {"e.2", 0}, {"", 0},      {"E.6(3)", 11}, {"E.4(3)", 7}, {"X", 0},
    };
    for (auto [codice, atteso] : casi)
        EXPECT_EQ(CategoriaZona(QString::fromLatin1(codice)), atteso) << codice;
}

TEST(Conversioni, VociImpianto)
{
    const QString voce = VoceImpianto("R01", "Centrale termica");
    EXPECT_EQ(voce, "R01 :: Centrale termica");
    EXPECT_EQ(CodiceDaVoceImpianto(voce), "R01");
    // The code ends at the first separator, so a description may contain " :: " itself.
    EXPECT_EQ(CodiceDaVoceImpianto("R'1 :: Caldaia :: due"), "R'1");
    EXPECT_EQ(CodiceDaVoceImpianto("senza separatore"), "");
    // tipo 0, 1, 2, Null: heating 0, 2, Null; DHW 1, 2.
    const QVariant tipi[] = {QVariant(0), QVariant(1), QVariant(2), QVariant()};
    const bool riscaldamento[] = {true, false, true, true};
    const bool acs[] = {false, true, true, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ImpiantoRiscaldamento(tipi[i]), riscaldamento[i]) << i;
        EXPECT_EQ(ImpiantoACS(tipi[i]), acs[i]) << i;
    }
}

TEST(Conversioni, MoltiplicatoriConVirgola)
{
    // Must precede the calls: the expected texts rely on the comma as decimal symbol.
    SimboliLocale::Temporanei it(SimboliLocale::Italiani());
    // Values from 1 to 1,5 come back as typed, so "1" stays "1"; anything else becomes "1,00".
    const std::pair<const char*, const char*> casi[] = {
        {"1,25", "1,25"}, {"1.25", "1,00"}, {"1,51", "1,00"}, {"0,99", "1,00"}, {"", "1,00"},
        {"1,5", "1,5"},   {"1", "1"},       {"2", "1,00"},    {"abc", "1,00"},
    };
    for (auto [testo, atteso] : casi)
        EXPECT_EQ(ControllaMoltiplicatore(QString::fromLatin1(testo)), QString::fromLatin1(atteso)) << testo;
}

TEST(Conversioni, NomeZonaEZonaGeografica)
{
    // Both parts are trimmed before joining, since keys can arrive padded with spaces.
    EXPECT_EQ(NomeZonaImportata(" Uffici ", "Z01   "), "Uffici-Z01");
    EXPECT_EQ(IndiceZonaGeografica(1), 0);
    EXPECT_EQ(IndiceZonaGeografica(5), 4);
    // Outside 1 to 5 the result is -1, not the nearest position.
    EXPECT_EQ(IndiceZonaGeografica(0), -1);
    EXPECT_EQ(IndiceZonaGeografica(6), -1);
}
