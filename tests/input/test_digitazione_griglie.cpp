// Typing straight into the cells of every editable grid, the way a person
// does: the cell is made current in a freshly focused grid (no double-click),
// the keys arrive one at a time with the event loop running between them, and
// Tab leaves the cell. Every typed character must reach the stored value: the
// first key opens the editor and must not be selected away by the next one.

#include "griglie_di_prova.h"

#include <QLineEdit>
#include <QTableWidget>

#include <functional>

using namespace input_test;

namespace {

// A grid of the shared set-ups, the cell typed into and how to read the
// stored text.
struct Bersaglio : GrigliaDiProva
{
    int riga = 0;
    int colonna = 0;
    std::function<QString()> valore;
};

struct Caso
{
    const char* nome;
    // Typed as the keys come (digits, letters and the locale's decimal sign).
    QString digitato;
    QString atteso;
    std::function<Bersaglio(ContestoProva&)> prepara;
};

// The cell of a grid of the shared set-ups, read as the test says.
Bersaglio In(GrigliaDiProva g, int riga, int colonna, std::function<QString(const GrigliaDiProva&)> lettura)
{
    Bersaglio b;
    static_cast<GrigliaDiProva&>(b) = std::move(g);
    b.riga = riga;
    b.colonna = colonna;
    const GrigliaDiProva copia = b;
    b.valore = [copia, lettura] { return lettura(copia); };
    return b;
}

// The text a cell shows.
std::function<QString(const GrigliaDiProva&)> Mostrato(int riga, int colonna)
{
    return [riga, colonna](const GrigliaDiProva& g) { return TestoCella(g.griglia, riga, colonna); };
}

// A freshly focused grid, the cell made current, the keys one by one with
// the event loop (and its zero timers) running between them, then Tab.
void DigitaInCella(const Bersaglio& b, const QString& testo)
{
    MostraAttiva(*b.finestra);
    const QModelIndex i = b.griglia->model()->index(b.riga, b.colonna);
    ASSERT_TRUE(i.isValid());
    b.griglia->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    b.griglia->setCurrentIndex(i);
    b.griglia->scrollTo(i);
    QApplication::processEvents();
    ASSERT_EQ(b.griglia->currentIndex(), i);
    for (const QChar ch : testo) {
        QWidget* fuoco = QApplication::focusWidget();
        ASSERT_NE(fuoco, nullptr);
        QTest::keyClicks(fuoco, QString(ch));
        QTest::qWait(20);
    }
    QWidget* fuoco = QApplication::focusWidget();
    ASSERT_NE(fuoco, nullptr);
    ASSERT_NE(fuoco, b.griglia) << "no cell editor opened";
    QTest::keyClick(fuoco, Qt::Key_Tab);
    QTest::qWait(20);
}

const std::vector<Caso>& Casi()
{
    const auto vetro = [](int riga, int colonna) {
        return [riga, colonna](const GrigliaDiProva& g) {
            return static_cast<EditorSerramento*>(g.finestra)->Cella(riga, colonna);
        };
    };
    const auto modificabile = [](int riga, int colonna) {
        return [riga, colonna](const GrigliaDiProva& g) {
            return static_cast<GrigliaModificabile*>(g.griglia)->Testo(riga, colonna);
        };
    };
    const auto divisore = [](int colonna) {
        return [colonna](const GrigliaDiProva& g) { return static_cast<GrigliaDivisori*>(g.griglia)->Testo(1, colonna); };
    };
    static const std::vector<Caso> casi{
        {"vetri del serramento: intercapedine", QStringLiteral("16"), QStringLiteral("16"),
         [=](ContestoProva& c) { return In(VetriDelSerramento(c, 1), 1, 4, vetro(2, 4)); }},
        {"vetri del serramento: lastra", QStringLiteral("12"), QStringLiteral("12"),
         [=](ContestoProva& c) { return In(VetriDelSerramento(c, 0), 0, 4, vetro(1, 4)); }},
        {"vetri del serramento: codice del vetro", QStringLiteral("vetro"), QStringLiteral("VETRO"),
         [=](ContestoProva& c) { return In(VetriDelSerramento(c, 0), 0, 1, vetro(1, 1)); }},
        {"strati del componente: codice del materiale", QStringLiteral("lat"), QStringLiteral("LAT"),
         [](ContestoProva& c) { return In(StratiDelComponente(c), 0, 1, Mostrato(0, 1)); }},
        {"strati del componente: spessore", Locale(0.25, "0.00"), Locale(0.25, "0.00"),
         [](ContestoProva& c) { return In(StratiDelComponente(c, QStringLiteral("LAT")), 0, 5, Mostrato(0, 5)); }},
        // A typed conductivity is kept to the four decimals a stored layer holds:
        // the editor computes with the value the calculation will read.
        {"strati del componente: conduttività di un materiale locale", Locale(0.03752, "0.00000"),
         Locale(0.0375, "0.0000"),
         [](ContestoProva& c) { return In(StratiDelComponente(c, QStringLiteral("#1")), 0, 4, Mostrato(0, 4)); }},
        {"ostruzioni dell'elemento: distanza", QStringLiteral("12"), Locale(12, "0.000"),
         [](ContestoProva& c) {
             return In(OstruzioniDellElemento(c), GrigliaOstruzioni::RigaValori, 0,
                       [](const GrigliaDiProva& g) { return static_cast<GrigliaOstruzioni*>(g.griglia)->Testo(0); });
         }},
        {"elementi divisori: codice del componente", QStringLiteral("ab1"), QStringLiteral("AB1"),
         [=](ContestoProva& c) {
             return In(DivisoriDaSoli(c), 0, GrigliaDivisori::ColonnaCodice, divisore(GrigliaDivisori::ColonnaCodice));
         }},
        {"elementi divisori: superficie", QStringLiteral("125"), Locale(125, "0.00"),
         [=](ContestoProva& c) {
             return In(DivisoriDaSoli(c), 0, GrigliaDivisori::ColonnaSuperficie,
                       divisore(GrigliaDivisori::ColonnaSuperficie));
         }},
        {"temperature mensili dell'edificio adiacente", QStringLiteral("18"), Locale(18, "0.00"),
         [](ContestoProva& c) {
             return In(TemperatureDellEdificioAdiacente(c), 0, 0, [](const GrigliaDiProva& g) {
                 return static_cast<GrigliaTemperatureMensili*>(g.griglia)->Testo(1);
             });
         }},
        {"fattori di carico del generatore", Locale(0.75, "0.00"), Locale(0.75, "0.00"),
         [=](ContestoProva& c) { return In(FattoriDiCaricoDelGeneratore(c), 0, 3, modificabile(0, 3)); }},
        {"strati isolanti delle tubazioni", QStringLiteral("20"), QStringLiteral("20"),
         [=](ContestoProva& c) { return In(StratiIsolantiDelleTubazioni(c), 0, 1, modificabile(0, 1)); }},
        {"raccomandazioni dell'attestato", QStringLiteral("Cappotto"), QStringLiteral("Cappotto"),
         [](ContestoProva& c) {
             return In(RaccomandazioniDellAttestato(c), 0, 0, [](const GrigliaDiProva& g) {
                 return static_cast<QTableWidget*>(g.griglia)->item(0, 0)->text();
             });
         }},
        {"tabelle della relazione tecnica", QStringLiteral("935"), QStringLiteral("935"),
         [](ContestoProva& c) {
             return In(TabelleDellaRelazione(c), 4, 1, [](const GrigliaDiProva& g) {
                 return static_cast<QTableWidget*>(g.griglia)->item(4, 1)->text();
             });
         }},
    };
    return casi;
}

} // namespace

TEST(DigitazioneGriglie, OgniCarattereDigitatoArrivaAllaCella)
{
    for (const Caso& k : Casi()) {
        SCOPED_TRACE(k.nome);
        ContestoProva c;
        Bersaglio b = k.prepara(c);
        ASSERT_NE(b.griglia, nullptr);
        // The section or panel that holds the grid is open.
        ApriSezioni(b.griglia);
        DigitaInCella(b, k.digitato);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(b.valore(), k.atteso) << c.messaggi.Testi().join(u'|').toStdString();
        b.finestra->hide();
    }
}

// Keys typed on the conductivity of a layer whose material comes from the
// archive (a read-only cell) change nothing and leave the current cell where
// it was: the grid used to take them as a search and jump to the layer whose
// conductivity begins so, and the next keys and Tab went to that row.
TEST(DigitazioneGriglie, TastiSuUnaCellaDellArchivioNonSpostanoLaCella)
{
    ContestoProva c;
    MaterialiDiProva(*c);
    frmStrutture f(*c, true);
    AggiungiSeVuoto(f);
    f.resize(1200, 900);
    f.cboComponente->setCurrentIndex(0);
    const char* codici[] = {"LAT", "VETRO", "LAT"};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            f.ToolBarComponenti(QStringLiteral("aggiungi"));
        f.rptComposizione->item(i, 1)->setText(QString::fromLatin1(codici[i]));
    }
    ApriSezioni(f.rptComposizione);
    MostraAttiva(f);
    QTableWidget* g = f.rptComposizione;
    const auto testo = [g](int r, int k) { return g->model()->index(r, k).data(Qt::DisplayRole).toString(); };
    const QModelIndex lambda = g->model()->index(0, 4);
    ASSERT_FALSE(lambda.flags() & Qt::ItemIsEditable) << "the archive's conductivity is not typed";
    const QString altra = testo(1, 4);
    ASSERT_FALSE(altra.isEmpty());
    ASSERT_NE(altra.left(1), testo(0, 4).left(1));
    QStringList prima;
    for (int r = 0; r < g->rowCount(); ++r)
        for (int k = 0; k < g->columnCount(); ++k)
            prima << testo(r, k);
    g->scrollTo(lambda);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(lambda).center());
    QApplication::processEvents();
    ASSERT_EQ(g->currentIndex(), lambda);
    // The beginning of the next layer's conductivity, then "0".
    for (const QChar ch : QString(altra.left(3) + u'0')) {
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        QApplication::processEvents();
    }
    EXPECT_EQ(g->currentIndex(), lambda);
    QStringList dopo;
    for (int r = 0; r < g->rowCount(); ++r)
        for (int k = 0; k < g->columnCount(); ++k)
            dopo << testo(r, k);
    EXPECT_EQ(dopo, prima);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(g->currentRow(), 0) << "Tab left the layer's row";
}

// On every dividing-element grid, a row with a component code: its
// description and U come from the component and are read-only. A click on
// such a cell, then letters, digits and Backspace: no cell changes
// and the current cell stays (the grid used to take the keys as a search and
// jump to the row below whose text begins so). Tab then moves on as from any
// other cell, and the next value typed lands there.
TEST(DigitazioneGriglie, TastiSuUnaCellaDelComponenteNonSpostanoLaCella)
{
    struct Cella
    {
        const char* nome;
        int colonna;
        QString digitato;
        // Where Tab goes from it, and what is typed there.
        int rigaDopo, colonnaDopo;
        QString digitatoDopo, attesoDopo;
    };
    const Cella celle[] = {
        {"descrizione", GrigliaDivisori::ColonnaDescrizione, QStringLiteral("Pa08"), 0,
         GrigliaDivisori::ColonnaSuperficie, QStringLiteral("7"), Locale(7, "0.00")},
        {"trasmittanza", GrigliaDivisori::ColonnaTrasmittanza, QStringLiteral("08Pa"), 1,
         GrigliaDivisori::ColonnaCodice, QStringLiteral("si5"), QStringLiteral("SI5")},
    };
    for (const PaginaDivisori& pagina : PagineDivisori()) {
        for (const Cella& k : celle) {
            SCOPED_TRACE(std::string(pagina.nome) + ", " + k.nome);
            ContestoProva c;
            std::shared_ptr<void> tenuta;
            PaginaInput* p = nullptr;
            GrigliaDivisori* g = pagina.prepara(c, tenuta, p);
            ASSERT_NE(g, nullptr);
            MostraAttiva(*p);
            InVista(p, g);
            // Row 1 by its code, as the user types it; row 2 by hand, its
            // description and U beginning as the keys typed below.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, CentroCella(g, 0, GrigliaDivisori::ColonnaCodice));
            QTest::qWait(5);
            Digita(QStringLiteral("ab1"), Qt::Key_Tab);
            ASSERT_EQ(g->Testo(1, GrigliaDivisori::ColonnaCodice), QStringLiteral("AB1"));
            ASSERT_TRUE(g->ConfermaModifica(2, GrigliaDivisori::ColonnaDescrizione, QStringLiteral("Parete di confine")));
            ASSERT_TRUE(g->ConfermaModifica(2, GrigliaDivisori::ColonnaSuperficie, Locale(28, "0.00")));
            ASSERT_TRUE(g->ConfermaModifica(2, GrigliaDivisori::ColonnaTrasmittanza, Locale(0.8, "0.000")));
            ASSERT_FALSE(g->CellaModificabile(1, k.colonna));
            QStringList prima;
            for (int r = 0; r < g->rowCount(); ++r)
                for (int col = 0; col < g->columnCount(); ++col)
                    prima << TestoCella(g, r, col);

            const QModelIndex cella = g->model()->index(0, k.colonna);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, CentroCella(g, 0, k.colonna));
            QTest::qWait(5);
            ASSERT_EQ(g->currentIndex(), cella) << CellaCorrente(g);
            for (const QChar ch : k.digitato) {
                QTest::keyClicks(QApplication::focusWidget(), QString(ch));
                QTest::qWait(5);
                EXPECT_EQ(g->currentIndex(), cella) << "after '" << QString(ch).toStdString() << "' " << CellaCorrente(g);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            QTest::qWait(5);
            EXPECT_EQ(g->currentIndex(), cella) << CellaCorrente(g);
            EXPECT_EQ(QApplication::focusWidget(), g) << "no cell editor opens on a read-only cell";
            QStringList dopo;
            for (int r = 0; r < g->rowCount(); ++r)
                for (int col = 0; col < g->columnCount(); ++col)
                    dopo << TestoCella(g, r, col);
            EXPECT_EQ(dopo, prima);

            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(5);
            ASSERT_EQ(g->currentIndex(), g->model()->index(k.rigaDopo, k.colonnaDopo)) << CellaCorrente(g);
            Digita(k.digitatoDopo, Qt::Key_Tab);
            EXPECT_EQ(TestoCella(g, k.rigaDopo, k.colonnaDopo), k.attesoDopo);
            p->hide();
        }
    }
}
