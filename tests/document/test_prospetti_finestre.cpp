// The window tables held by the program: Uw of the appendix F tables by the
// element's choices (missing choices included), a spot check of cells, the
// installed picker that returns the same cells, and the glass and curtain
// values of prospetti 13 and 14.

#include "document/pagine/prospetti_finestre.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using ProspettiFinestre::LeggiUw;

TEST(ProspettiFinestre, UwDelleScelte)
{
    struct Caso
    {
        const char* nome;
        int prospetto, vetrata, ug, uf;
        std::optional<double> uw;
    };
    const Caso casi[] = {
        {"F.1 doppia Ug 3,3 Uf 0,8", 0, 1, 0, 0, 2.7},
        {"F.2 doppia Ug 0,5 Uf 7,0", 1, 1, 28, 12, 1.9},
        {"F.2 doppia Ug 2,6 Uf 2,6 (la colonna che scende)", 1, 1, 7, 8, 2.6},
        {"F.1 doppia Ug 2,6 Uf 2,6 (la colonna che scende)", 0, 1, 7, 8, 2.6},
        {"F.1 singola Uf 2,0", 0, 0, 0, 6, 4.6},
        {"F.2 singola Uf 7,0", 1, 0, 0, 12, 6.0},
        {"singola: la riga 5,7 qualunque Ug", 0, 0, 17, 0, 4.2},
        {"doppia senza Ug", 0, 1, -1, 3, 0.0},
        {"senza prospetto", -1, 1, 3, 3, 0.0},
        {"senza tipo di vetrata", 1, -1, 3, 3, 0.0},
        {"Ug fuori elenco", 1, 1, 29, 3, 0.0},
        {"senza Uf: valore invariato", 0, 1, 0, -1, std::nullopt},
        {"senza nulla: valore invariato", -1, -1, -1, -1, std::nullopt},
    };
    for (const Caso& c : casi) {
        const auto uw = LeggiUw(c.prospetto, c.vetrata, c.ug, c.uf);
        ASSERT_EQ(uw.has_value(), c.uw.has_value()) << c.nome;
        if (uw)
            EXPECT_DOUBLE_EQ(*uw, *c.uw) << c.nome;
    }
}

// Twenty cells drawn at random from the printed tables.
TEST(ProspettiFinestre, CelleACaso)
{
    struct Cella
    {
        int prospetto, vetrata, ug, uf;
        double uw;
    };
    const Cella celle[] = {
        {0, 1, 11, 1, 2.0},  // F.1 Ug 2.2 Uf 1.0
        {1, 1, 9, 12, 3.4},  // F.2 Ug 2.4 Uf 7.0
        {1, 1, 25, 12, 2.2}, // F.2 Ug 0.8 Uf 7.0
        {0, 1, 2, 8, 3.1},   // F.1 Ug 3.1 Uf 2.6
        {0, 1, 26, 3, 1.1},  // F.1 Ug 0.7 Uf 1.4
        {0, 1, 10, 7, 2.5},  // F.1 Ug 2.3 Uf 2.2
        {0, 1, 15, 8, 2.3},  // F.1 Ug 1.8 Uf 2.6
        {1, 1, 25, 11, 1.7}, // F.2 Ug 0.8 Uf 3.8
        {1, 1, 27, 8, 1.3},  // F.2 Ug 0.6 Uf 2.6
        {1, 1, 25, 0, 1.0},  // F.2 Ug 0.8 Uf 0.8
        {0, 1, 2, 0, 2.6},   // F.1 Ug 3.1 Uf 0.8
        {1, 1, 20, 2, 1.5},  // F.2 Ug 1.3 Uf 1.2
        {1, 1, 4, 3, 2.8},   // F.2 Ug 2.9 Uf 1.4
        {0, 1, 21, 10, 2.1}, // F.1 Ug 1.2 Uf 3.4
        {1, 1, 16, 4, 1.9},  // F.2 Ug 1.7 Uf 1.6
        {0, 1, 9, 4, 2.3},   // F.1 Ug 2.4 Uf 1.6
        {0, 0, 0, 6, 4.6},   // F.1 Ug 5.7 Uf 2.0
        {1, 1, 15, 7, 2.2},  // F.2 Ug 1.8 Uf 2.2
        {0, 1, 7, 4, 2.4},   // F.1 Ug 2.6 Uf 1.6
        {1, 1, 25, 3, 1.1},  // F.2 Ug 0.8 Uf 1.4
    };
    for (const Cella& c : celle)
        EXPECT_DOUBLE_EQ(LeggiUw(c.prospetto, c.vetrata, c.ug, c.uf).value_or(-1), c.uw)
            << c.prospetto << " " << c.vetrata << " " << c.ug << " " << c.uf;
}

// Every link of the installed picker hands back the value of the cell its
// four indices name, and every cell has exactly one link.
TEST(ProspettiFinestre, PickerInstallatoComeLeCostanti)
{
    QFile file(QStringLiteral(BRX_DATA_DIR "/Prospetti/10077-1_Prospetto_F1_F2.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(file.readAll());
    static const QRegularExpression link(
        QStringLiteral(R"re(href="valore:(\d),(\d)\?vlx\?(\d)\?vlx\?(\d)\?vlx\?(\d+)\?vlx\?(\d+)")re"));
    int n = 0;
    bool visti[2][2][29][13] = {};
    for (auto it = link.globalMatch(testo); it.hasNext(); ++n) {
        const auto m = it.next();
        const double valore = m.captured(1).toInt() + m.captured(2).toInt() / 10.0;
        const int t = m.captured(3).toInt(), g = m.captured(4).toInt(), r = m.captured(5).toInt(),
                  c = m.captured(6).toInt();
        ASSERT_TRUE(t <= 1 && g <= 1 && r < 29 && c < 13) << m.captured(0).toStdString();
        EXPECT_FALSE(visti[t][g][r][c]) << m.captured(0).toStdString();
        visti[t][g][r][c] = true;
        EXPECT_NEAR(valore, LeggiUw(t, g, r, c).value_or(-1), 1e-9) << m.captured(0).toStdString();
    }
    EXPECT_EQ(n, 2 * 30 * 13);
}

TEST(ProspettiFinestre, VetriETende)
{
    EXPECT_DOUBLE_EQ(ProspettiFinestre::GglnVetro(3).value_or(-1), 0.70);  // "Triplo vetro normale"
    EXPECT_DOUBLE_EQ(ProspettiFinestre::GglnVetro(5).value_or(-1), 0.75);  // "Doppia finestra"
    EXPECT_FALSE(ProspettiFinestre::GglnVetro(-1));
    EXPECT_FALSE(ProspettiFinestre::GglnVetro(6));
    // Aluminium-coated textiles: one row whatever the transmission index.
    EXPECT_DOUBLE_EQ(ProspettiFinestre::FglshTenda(3, 0, 1).value_or(-1), 0.08);
    EXPECT_DOUBLE_EQ(ProspettiFinestre::FglshTenda(3, 0, 0).value_or(-1), 0.20);
    EXPECT_DOUBLE_EQ(ProspettiFinestre::FglshTenda(1, 2, 0).value_or(-1), 0.95);
    EXPECT_DOUBLE_EQ(ProspettiFinestre::FglshTenda(1, 2, 1).value_or(-1), 0.95);
    EXPECT_DOUBLE_EQ(ProspettiFinestre::FglshTenda(2, 0, 1).value_or(-1), 0.17);
    EXPECT_FALSE(ProspettiFinestre::FglshTenda(0, -1, 0));
    EXPECT_FALSE(ProspettiFinestre::FglshTenda(0, 0, -1));
    EXPECT_DOUBLE_EQ(ProspettiFinestre::FglshTenda(0, 3, 0).value_or(-1), 0.0);
}
