// Values typed cell after cell, each closed with Tab or Enter, land each in
// its own cell: the key that closes a cell editor moves on to the next cell,
// and the keys typed next open that cell's editor. The dividing-element grids
// of the unheated spaces and adjacent buildings pages and the adjacent
// buildings' month row, through the page and its OK; then every other grid
// whose cells are typed, and Tab past each one's last cell leaving it.

#include "griglie_di_prova.h"

#include "input/ui/barra_pulsanti.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using namespace input_test;

namespace {

// What is typed into one cell and what the cell then shows.
struct Digitata
{
    int riga, colonna;
    QString digitato, atteso;
};

QString N(double v, const char* formato)
{
    return Locale(v, formato);
}

// A hand-typed element: description, area, U.
std::vector<Digitata> ElementoDigitato(int riga)
{
    return {{riga, 1, QStringLiteral("Parete di confine"), QStringLiteral("Parete di confine")},
            {riga, 2, QStringLiteral("28"), N(28, "0.00")},
            {riga, 3, N(1.1, "0.0"), N(1.1, "0.000")}};
}

} // namespace

// The consultant's gesture on every dividing-element grid: a double click on
// the first description, then description, area and U each closed with Tab
// (or Enter), a second row the same way, and on the adjacent buildings page
// the twelve months; OK stores each value where it was typed.
TEST(CelleInSequenza, DivisoriEMesiDellePagine)
{
    for (const Qt::Key chiusura : {Qt::Key_Tab, Qt::Key_Return}) {
        for (const PaginaDivisori& k : PagineDivisori()) {
            SCOPED_TRACE(std::string(k.nome) + (chiusura == Qt::Key_Tab ? ", Tab" : ", Invio"));
            ContestoProva c;
            std::shared_ptr<void> tenuta;
            PaginaInput* p = nullptr;
            GrigliaDivisori* g = k.prepara(c, tenuta, p);
            ASSERT_NE(g, nullptr);
            MostraAttiva(*p);
            InVista(p, g);

            // Row 1 from a double click on its description.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, CentroCella(g, 0, 1));
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, CentroCella(g, 0, 1));
            QTest::qWait(10);
            ASSERT_NE(QApplication::focusWidget(), g) << "no cell editor opened " << g->InModifica() << " "
                                                      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "-");
            std::vector<Digitata> celle = ElementoDigitato(0);
            for (const Digitata& x : celle) {
                ASSERT_EQ(g->currentIndex(), g->model()->index(x.riga, x.colonna)) << CellaCorrente(g);
                Digita(x.digitato, chiusura);
            }
            // Row 2: Tab from U of row 1 opens the code of row 2; Enter moves
            // there too (the editor opens with the first key).
            ASSERT_EQ(g->currentIndex(), g->model()->index(1, 0));
            std::vector<Digitata> riga2{{1, 0, QString(), QString()}};
            for (const Digitata& x : ElementoDigitato(1))
                riga2.push_back(x);
            riga2.front() = {1, 0, QString(), QString()};
            // The code left empty: Tab and Enter go past it.
            QWidget* fuoco = QApplication::focusWidget();
            QTest::keyClick(fuoco, chiusura);
            QTest::qWait(10);
            for (std::size_t i = 1; i < riga2.size(); ++i) {
                const Digitata& x = riga2[i];
                ASSERT_EQ(g->currentIndex(), g->model()->index(x.riga, x.colonna)) << CellaCorrente(g);
                Digita(x.digitato, chiusura);
                celle.push_back(x);
            }
            if (chiusura == Qt::Key_Tab) {
                // Row 3 by its code: Tab goes past the description and U that
                // the component gives, to the area.
                ASSERT_EQ(g->currentIndex(), g->model()->index(2, 0));
                Digita(QStringLiteral("ab1"), Qt::Key_Tab);
                ASSERT_EQ(g->currentIndex(), g->model()->index(2, 2));
                Digita(QStringLiteral("12"), Qt::Key_Tab);
                EXPECT_EQ(g->currentIndex(), g->model()->index(3, 0));
                celle.push_back({2, 0, QString(), QStringLiteral("AB1")});
                celle.push_back({2, 1, QString(), QStringLiteral("Parete senza giacitura")});
                celle.push_back({2, 2, QString(), N(12, "0.00")});
                celle.push_back({2, 3, QString(), N(0.5, "0.000")});
            }
            for (const Digitata& x : celle)
                EXPECT_EQ(TestoCella(g, x.riga, x.colonna), x.atteso) << x.riga << "," << x.colonna;

            GrigliaTemperatureMensili* mesi = k.mesi ? k.griglia_mesi(p) : nullptr;
            if (mesi) {
                InVista(p, mesi);
                QTest::mouseClick(mesi->viewport(), Qt::LeftButton, {}, CentroCella(mesi, 0, 0));
                QTest::qWait(10);
                for (int m = 1; m <= 12; ++m) {
                    ASSERT_EQ(mesi->currentColumn(), m - 1);
                    Digita(QString::number(m + 4), chiusura);
                }
                for (int m = 1; m <= 12; ++m)
                    EXPECT_EQ(mesi->Testo(m), N(m + 4, "0.00")) << m;
                if (chiusura == Qt::Key_Tab)
                    EXPECT_FALSE(mesi->hasFocus() || mesi->isAncestorOf(QApplication::focusWidget()))
                        << "Tab on December goes on to the next field";
                else
                    EXPECT_EQ(mesi->currentColumn(), 11);
            }

            // OK stores what the cells show.
            QPushButton* ok = p->crnPulsanti()->btnSalva;
            QTest::mouseClick(ok, Qt::LeftButton);
            QTest::qWait(10);
            const ElencoDivisori d = k.salvati(tenuta);
            EXPECT_EQ(d[0].Descrizione, QStringLiteral("Parete di confine")) << c.messaggi.Testi().join(u'|').toStdString();
            EXPECT_FLOAT_EQ(d[0].Superficie, 28.0f);
            EXPECT_FLOAT_EQ(d[0].Trasmittanza, 1.1f);
            EXPECT_EQ(d[1].Descrizione, QStringLiteral("Parete di confine"));
            EXPECT_FLOAT_EQ(d[1].Superficie, 28.0f);
            EXPECT_FLOAT_EQ(d[1].Trasmittanza, 1.1f);
            if (chiusura == Qt::Key_Tab) {
                EXPECT_EQ(d[2].CodiceStruttura, QStringLiteral("AB1"));
                EXPECT_FLOAT_EQ(d[2].Superficie, 12.0f);
                EXPECT_FLOAT_EQ(d[2].Trasmittanza, 0.5f);
            }
            if (mesi) {
                const std::array<float, 12> t = k.mesi_salvati(tenuta);
                for (int m = 1; m <= 12; ++m)
                    EXPECT_FLOAT_EQ(t[std::size_t(m - 1)], float(m + 4)) << m;
            }
            p->hide();
        }
    }
}

// Backtab goes back a cell, into its editor, past the cells a component fills.
TEST(CelleInSequenza, BacktabTornaIndietro)
{
    ContestoProva c;
    std::shared_ptr<void> tenuta;
    PaginaInput* p = nullptr;
    GrigliaDivisori* g = PagineDivisori().front().prepara(c, tenuta, p);
    MostraAttiva(*p);
    InVista(p, g);
    ASSERT_TRUE(g->ConfermaModifica(1, 0, QStringLiteral("AB1")));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, CentroCella(g, 1, 0));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, CentroCella(g, 1, 0));
    QTest::qWait(10);
    Digita(QString(), Qt::Key_Backtab);
    // From the code of row 2 to the area of row 1 (its U and description come from AB1).
    EXPECT_EQ(g->currentIndex(), g->model()->index(0, 2));
    EXPECT_NE(QApplication::focusWidget(), g) << "the editor of the area is open";
    Digita(QStringLiteral("7"), Qt::Key_Backtab);
    EXPECT_EQ(TestoCella(g, 0, 2), N(7, "0.00"));
    EXPECT_EQ(g->currentIndex(), g->model()->index(0, 0));
}

// --- Every other grid whose cells are typed ----------------------------------------------

namespace {

struct AltraGriglia
{
    const char* nome;
    std::function<GrigliaDiProva(ContestoProva&)> prepara;
    std::vector<Digitata> celle;   // typed in this order, each closed with Tab (nothing typed: only reached)
};

const std::vector<AltraGriglia>& AltreGriglie()
{
    static const std::vector<AltraGriglia> griglie{
        {"ostruzioni e aggetti", [](ContestoProva& c) { return OstruzioniDellElemento(c); },
         {{GrigliaOstruzioni::RigaValori, 0, QStringLiteral("12"), N(12, "0.000")},
          {GrigliaOstruzioni::RigaValori, 1, QStringLiteral("4"), N(4, "0.000")},
          {GrigliaOstruzioni::RigaValori, 2, QStringLiteral("30"), N(30, "0.00")}}},
        {"strati del componente", [](ContestoProva& c) { return StratiDelComponente(c, QStringLiteral("#1")); },
         {{0, 4, N(0.04, "0.00"), N(0.04, "0.000")}, {0, 5, N(0.12, "0.00"), N(0.12, "0.00")}}},
        {"vetri del serramento", [](ContestoProva& c) { return VetriDelSerramento(c, 1); },
         {{0, 3, N(0.1, "0.0"), N(0.1, "0.0")}, {0, 4, QStringLiteral("4"), QStringLiteral("4")}}},
        {"energia mensile del solare", [](ContestoProva& c) { return EnergiaMensileDelSolare(c); },
         {{0, 0, QStringLiteral("10"), N(10, "0.00")},
          {0, 1, QStringLiteral("20"), N(20, "0.00")},
          {0, 2, QStringLiteral("30"), N(30, "0.00")}}},
        {"fattori di carico mensili del generatore", [](ContestoProva& c) { return FattoriDiCaricoDelGeneratore(c); },
         {{0, 3, N(0.75, "0.00"), N(0.75, "0.00")},
          {0, 4, N(0.5, "0.00"), N(0.5, "0.00")},
          {0, 5, N(0.25, "0.00"), N(0.25, "0.00")}}},
        {"strati isolanti delle tubazioni", [](ContestoProva& c) { return StratiIsolantiDelleTubazioni(c); },
         // The next cell is a list: Tab reaches it.
         {{0, 1, QStringLiteral("20"), QStringLiteral("20")}, {0, 2, QString(), QString()}}},
        {"raccomandazioni dell'attestato", [](ContestoProva& c) { return RaccomandazioniDellAttestato(c); },
         {{0, 0, QStringLiteral("Cappotto"), QStringLiteral("Cappotto")},
          {0, 1, QStringLiteral("8"), QStringLiteral("8")}}},
        {"tabelle della relazione tecnica", [](ContestoProva& c) { return TabelleDellaRelazione(c); },
         // Two columns: Tab reaches the next row.
         {{4, 1, QStringLiteral("935"), QStringLiteral("935")}, {5, 0, QString(), QString()}}},
    };
    return griglie;
}

} // namespace

TEST(CelleInSequenza, AltreGriglieConTab)
{
    for (const AltraGriglia& k : AltreGriglie()) {
        SCOPED_TRACE(k.nome);
        ContestoProva c;
        GrigliaDiProva g = k.prepara(c);
        ApriSezioni(g.griglia);
        MostraAttiva(*g.finestra);
        if (g.mostrata)
            g.mostrata();
        QAbstractItemView* v = g.griglia;
        const Digitata& prima = k.celle.front();
        v->scrollTo(v->model()->index(prima.riga, prima.colonna));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, CentroCella(v, prima.riga, prima.colonna));
        QTest::qWait(10);
        for (const Digitata& x : k.celle) {
            ASSERT_EQ(v->currentIndex(), v->model()->index(x.riga, x.colonna)) << CellaCorrente(v);
            Digita(x.digitato, Qt::Key_Tab);
        }
        for (const Digitata& x : k.celle)
            if (!x.digitato.isEmpty())
                EXPECT_EQ(TestoCella(v, x.riga, x.colonna), x.atteso) << x.riga << "," << x.colonna;
        g.finestra->hide();
    }
}

// The same grids, the last value of each table above typed into the grid's
// last row and closed with Tab, then Tab on: the cell keeps the value and
// the caret leaves the grid for the next box once the row's cells end,
// never going back to the grid's first cell (a grid Tab cannot leave holds
// the keyboard for good).
TEST(CelleInSequenza, DallUltimaCellaTabEsceDallaGriglia)
{
    for (const AltraGriglia& k : AltreGriglie()) {
        SCOPED_TRACE(k.nome);
        ContestoProva c;
        GrigliaDiProva g = k.prepara(c);
        // A grid made alone, without its page (the obstructions' grid), has
        // no box to go on to: its cells are walked above; leaving it is not
        // tried here.
        if (g.finestra == g.griglia)
            continue;
        ApriSezioni(g.griglia);
        MostraAttiva(*g.finestra);
        if (g.mostrata)
            g.mostrata();
        QAbstractItemView* v = g.griglia;
        const Digitata* valore = nullptr;
        for (const Digitata& x : k.celle)
            if (!x.digitato.isEmpty())
                valore = &x;
        ASSERT_TRUE(valore);
        const QModelIndex cella = v->model()->index(v->model()->rowCount() - 1, valore->colonna);
        v->scrollTo(cella);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, CentroCella(v, cella.row(), cella.column()));
        QTest::qWait(10);
        ASSERT_EQ(v->currentIndex(), cella) << CellaCorrente(v);
        Digita(valore->digitato, Qt::Key_Tab);
        EXPECT_EQ(TestoCella(v, cella.row(), cella.column()), valore->atteso);
        const auto nellaGriglia = [v] {
            QWidget* fuoco = QApplication::focusWidget();
            return fuoco && (fuoco == v || v->isAncestorOf(fuoco));
        };
        for (int passi = 0; passi <= v->model()->columnCount() && nellaGriglia(); ++passi) {
            EXPECT_EQ(v->currentIndex().row(), cella.row()) << "back to " << CellaCorrente(v);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(5);
        }
        EXPECT_FALSE(nellaGriglia()) << "the caret stays in the grid, at " << CellaCorrente(v);
        EXPECT_EQ(TestoCella(v, cella.row(), cella.column()), valore->atteso);
        g.finestra->hide();
    }
}

// The adjacent buildings' grid after description, Tab, area, Tab, for a look
// under a real display server. Runs only when BRX_SCHERMATE names a folder:
//   BRX_SCHERMATE=/tmp/schermate QT_QPA_PLATFORM=xcb xvfb-run -a test_input --gtest_filter='Schermate.*'
TEST(Schermate, GrigliaEdificiAdiacentiDopoTab)
{
    const QString cartella = qEnvironmentVariable("BRX_SCHERMATE");
    if (cartella.isEmpty())
        GTEST_SKIP() << "BRX_SCHERMATE not set";
    QDir().mkpath(cartella);
    ContestoProva c;
    std::shared_ptr<void> tenuta;
    PaginaInput* p = nullptr;
    GrigliaDivisori* g = PagineDivisori().front().prepara(c, tenuta, p);
    p->resize(1100, 800);
    MostraAttiva(*p);
    InVista(p, g);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, CentroCella(g, 0, 1));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, CentroCella(g, 0, 1));
    QTest::qWait(10);
    Digita(QStringLiteral("Parete di confine"), Qt::Key_Tab);
    Digita(QStringLiteral("28"), Qt::Key_Tab);
    QTest::qWait(50);
    EXPECT_TRUE(p->grab().save(cartella + QStringLiteral("/edifici_adiacenti_tab.png")));
    EXPECT_TRUE(g->grab().save(cartella + QStringLiteral("/griglia_divisori_tab.png")));
}

// The words of the check before OK on the dividing-element grids and the
// month row stand once and go as soon as their cause is mended in the cell:
// a row with its area and no U, a grid with no complete row, an empty month.
TEST(CelleInSequenza, MessaggiDelControlloVannoQuandoRimediati)
{
    for (const PaginaDivisori& k : PagineDivisori()) {
        SCOPED_TRACE(k.nome);
        ContestoProva c;
        PannelloMessaggi pannello;
        c.contesto->ImpostaSinkMessaggi(&pannello);
        std::shared_ptr<void> tenuta;
        PaginaInput* p = nullptr;
        GrigliaDivisori* g = k.prepara(c, tenuta, p);
        MostraAttiva(*p);
        QPushButton* ok = p->crnPulsanti()->btnSalva;
        const auto clic = [&](QAbstractItemView* v, int r, int col, const QString& testo) {
            InVista(p, v);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, CentroCella(v, r, col));
            QTest::qWait(5);
            Digita(testo, Qt::Key_Return);
        };
        const QString nessuno = QStringLiteral("E' richiesto l'inserimento di almeno un elemento divisorio");
        QTest::mouseClick(ok, Qt::LeftButton);
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(pannello.Conta(nessuno), 1) << pannello.Tutti().toStdString();
        // An area without its U: that word replaces the first, and goes with the U.
        clic(g, 0, 2, QStringLiteral("28"));
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(pannello.Conta(nessuno), 0) << pannello.Tutti().toStdString();
        EXPECT_EQ(pannello.Conta(QStringLiteral("riga 1, Trasmittanza")), 1) << pannello.Tutti().toStdString();
        clic(g, 0, 3, N(1.1, "0.0"));
        EXPECT_EQ(pannello.Conta(QStringLiteral("riga 1, Trasmittanza")), 0) << pannello.Tutti().toStdString();
        if (k.mesi) {
            GrigliaTemperatureMensili* mesi = k.griglia_mesi(p);
            QTest::mouseClick(ok, Qt::LeftButton);
            EXPECT_EQ(pannello.Conta(QStringLiteral("Gen: dato obbligatorio")), 1) << pannello.Tutti().toStdString();
            clic(mesi, 0, 0, QStringLiteral("15"));
            EXPECT_EQ(pannello.Conta(QStringLiteral("Gen: dato obbligatorio")), 0) << pannello.Tutti().toStdString();
        }
        p->hide();
        c.contesto->ImpostaSinkMessaggi(nullptr);
    }
}
