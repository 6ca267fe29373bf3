// Grid helpers: the frame of the focused cell of an editable grid, the text of
// an empty element grid.
#include "supporto_input.h"

#include "input/ui/griglia_elementi.h"
#include "input/ui/griglia_modificabile.h"

#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>

using namespace input_test;

TEST(GrigliaModificabile, CornicedellaCellaFocalizzataCianoEArancioInModifica)
{
    Applicazione();
    GrigliaModificabile g;
    g.ImpostaDimensioni(2, 3);
    g.ImpostaIntestazioni({"A", "B", "C"});
    g.ImpostaModificabile(1, 2, true);
    g.resize(300, 120);
    MostraAttiva(g);
    g.setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(g.currentIndex(), g.Modello()->index(1, 2));

    const QRect cella = g.visualRect(g.currentIndex());
    auto colore = [&](QPoint p) { return QColor(g.viewport()->grab().toImage().pixel(p)); };
    EXPECT_EQ(colore(cella.topLeft()), QColor(0, 255, 255));
    EXPECT_EQ(colore(cella.bottomRight()), QColor(0, 255, 255));
    // A cell that cannot be edited has no frame.
    const QRect altra = g.visualRect(g.Modello()->index(0, 2));
    EXPECT_NE(colore(altra.topLeft()), QColor(0, 255, 255));

    g.edit(g.currentIndex());
    QCoreApplication::processEvents();
    ASSERT_TRUE(g.InModifica());
    EXPECT_EQ(colore(cella.topLeft()), QColor(255, 189, 105));
    EXPECT_EQ(colore(QPoint(cella.right(), cella.top())), QColor(255, 189, 105));
}

TEST(GrigliaModificabile, DisegnaBordoCellaDaSinistraAltoADestraMenoUno)
{
    QImage i(10, 10, QImage::Format_ARGB32);
    i.fill(Qt::white);
    {
        QPainter p(&i);
        GrigliaModificabile::DisegnaBordoCella(p, true, 2, 2, 8, 7);
    }
    EXPECT_EQ(QColor(i.pixel(2, 2)), QColor(255, 189, 105));
    EXPECT_EQ(QColor(i.pixel(7, 6)), QColor(255, 189, 105));
    EXPECT_EQ(QColor(i.pixel(8, 7)), QColor(Qt::white));
    EXPECT_EQ(QColor(i.pixel(4, 4)), QColor(Qt::white));
}

TEST(GrigliaElementi, GrigliaVuotaDiceCheNonCiSonoElementi)
{
    Applicazione();
    GrigliaElementi g;
    g.InizializzaGriglia(0, 4, true);
    g.AggiungiColonna(3, QStringLiteral("Descrizione"), 250);
    EXPECT_EQ(g.Vista()->TestoVuoto, QStringLiteral("Nessun elemento disponibile in questo impianto!"));
    EXPECT_EQ(g.NumeroRighe(), 0);
}
