// The page stays still under the user: a field or grid cell clicked near the
// edge of the scrolling area and edited neither scrolls the page nor moves
// (nor do the fields around it), so the next click lands where the user sees
// the next field. With BRX_SCHERMATE naming a folder the pages are also
// pictured while edited (under Xvfb: tests/e2e/con_schermo.sh):
//   BRX_SCHERMATE=/tmp/schermate tests/e2e/con_schermo.sh test_input \
//       --gtest_filter='ScorrimentoStabile.*'

#include "supporto_input.h"

#include "document/pagine/impianto_generatore.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_direttiva.h"
#include "input/ui/strutture/editor_serramento.h"
#include "input/ui/strutture/frm_strutture.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include <functional>

using namespace input_test;

namespace {

QString Cartella()
{
    return qEnvironmentVariable("BRX_SCHERMATE");
}

QScrollArea* AreaDi(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (auto* a = qobject_cast<QScrollArea*>(p))
            return a;
    return nullptr;
}

// The page scrolled so that the widget's top sits a few pixels under the
// top of the visible area (or its bottom just over the bottom edge): where a
// page that brings the focused field into view with a margin would move.
// False when the page cannot scroll that far. The focus leaves the page
// first, so that the click gives it afresh.
bool VicinoAlBordo(QScrollArea* area, QWidget* w, bool sopra)
{
    if (QWidget* fuoco = QApplication::focusWidget())
        fuoco->clearFocus();
    QApplication::processEvents();
    // The outermost area is the one the page scrolls with.
    for (QWidget* p = area->parentWidget(); p; p = p->parentWidget())
        if (auto* a = qobject_cast<QScrollArea*>(p))
            area = a;
    QWidget* contenuto = area->widget();
    const int y = w->mapTo(contenuto, QPoint(0, 0)).y();
    const int alto = area->viewport()->height();
    QScrollBar* barra = area->verticalScrollBar();
    // Below: the widget cut by the bottom edge, its upper part in view (a
    // grid whose last rows are hidden, clicked in a row that shows).
    const int valore = sopra ? y - 4 : y + w->height() - alto + std::min(w->height() / 2, 30);
    if (valore < barra->minimum() || valore > barra->maximum())
        return false;
    barra->setValue(valore);
    QApplication::processEvents();
    return true;
}

struct Posizioni
{
    int scorrimento;
    QList<QPoint> campi;
    bool operator==(const Posizioni&) const = default;
};

// Where the fields are on the window, and how far every scrolling area
// around them is scrolled.
Posizioni Rileva(QScrollArea* area, const QList<QWidget*>& campi)
{
    Posizioni p{0, {}};
    for (QWidget* w = area; w; w = w->parentWidget())
        if (auto* a = qobject_cast<QScrollArea*>(w))
            p.scorrimento = p.scorrimento * 10000 + a->verticalScrollBar()->value();
    for (QWidget* c : campi)
        p.campi << c->mapTo(c->window(), QPoint(0, 0));
    return p;
}

void Fotografa(QWidget& pagina, const QString& nome)
{
    if (Cartella().isEmpty())
        return;
    QDir().mkpath(Cartella());
    EXPECT_TRUE(pagina.grab().save(Cartella() + u'/' + nome + QStringLiteral(".png")));
}

} // namespace

// The generator page: the rated and intermediate powers and efficiencies
// typed one after the other, each clicked near the top or bottom edge.
TEST(ScorrimentoStabile, CampiDelGeneratore)
{
    ContestoProva c;
    StatoGeneratori stato;
    frmGeneratore h(*c, stato, frmGeneratore::RuoloRiscaldamento);
    h.resize(1100, 520);
    MostraAttiva(h);
    h.cmbMetodoCalcolo->setCurrentIndex(1);
    auto* d = qobject_cast<frmGeneratoreDirettiva*>(h.PaginaMetodo(1));
    ASSERT_NE(d, nullptr);
    QTest::qWait(50);
    const QList<QWidget*> campi{d->txtPotenzaTermicaUtile, d->txtPotenzaUtileIntermedia, d->txtRendPotenzaNominale,
                                d->txtRendPotenzaIntermedia, d->txtPerditeCaricoNullo};
    QScrollArea* area = AreaDi(d->txtPotenzaTermicaUtile);
    ASSERT_NE(area, nullptr);
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0) << "the page must scroll for the test to mean anything";
    const char* valori[] = {"24", "20", "93", "95", "120"};
    int provati = 0;
    for (int i = 0; i < campi.size(); ++i) {
        for (const bool sopra : {true, false}) {
            SCOPED_TRACE(campi[i]->objectName().toStdString() + (sopra ? " sopra" : " sotto"));
            if (!VicinoAlBordo(area, campi[i], sopra))
                continue;
            ++provati;
            const Posizioni prima = Rileva(area, campi);
            QTest::mouseClick(campi[i], Qt::LeftButton, Qt::NoModifier, campi[i]->rect().center());
            QTest::qWait(20);
            ASSERT_TRUE(campi[i]->hasFocus());
            EXPECT_EQ(Rileva(area, campi), prima) << "moved when clicked";
            QTest::keyClick(campi[i], Qt::Key_A, Qt::ControlModifier);
            for (const char* k = valori[i]; *k; ++k) {
                QTest::keyClicks(campi[i], QString(QLatin1Char(*k)));
                QTest::qWait(10);
            }
            EXPECT_EQ(Rileva(area, campi), prima) << "moved while typing";
            if (i == 1)
                Fotografa(h, QStringLiteral("generatore_in_modifica"));
            EXPECT_EQ(qobject_cast<QLineEdit*>(campi[i])->text(), QString::fromLatin1(valori[i]));
        }
    }
    // Each field met at least one of the two edges.
    EXPECT_GE(provati, int(campi.size()));
}

// The glass grid of a window component: a cell clicked near the edge, its
// value typed straight in, then Tab.
TEST(ScorrimentoStabile, GrigliaDeiVetri)
{
    ContestoProva c(true);
    c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
    frmStrutture f(*c, true);
    f.resize(1200, 600);
    MostraAttiva(f);
    AggiungiSeVuoto(f);
    f.cboComponente->setCurrentIndex(TipoStruttura::Trasparente);
    auto* s = qobject_cast<EditorSerramento*>(f.frmSerramenti1);
    ASSERT_NE(s, nullptr);
    s->cboNumLastre->setCurrentIndex(1);
    QTest::qWait(50);
    QTableWidget* g = s->vsVetri;
    ASSERT_TRUE(g->isVisible());
    QScrollArea* area = AreaDi(g);
    ASSERT_NE(area, nullptr);
    ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
    struct Cella
    {
        int riga, colonna;
        const char* valore;
    } celle[] = {{0, 4, "4"}, {1, 4, "16"}, {2, 4, "4"}, {0, 3, "1"}};
    int provati = 0;
    for (const Cella& k : celle) {
        for (const bool sopra : {true, false}) {
            SCOPED_TRACE(std::to_string(k.riga) + "," + std::to_string(k.colonna) + (sopra ? " sopra" : " sotto"));
            if (!VicinoAlBordo(area, g, sopra))
                continue;
            ++provati;
            const QRect r = g->visualRect(g->model()->index(k.riga, k.colonna));
            // Only a cell the user can see is clicked.
            QScrollArea* esterna = area;
            for (QWidget* p = area->parentWidget(); p; p = p->parentWidget())
                if (auto* a = qobject_cast<QScrollArea*>(p))
                    esterna = a;
            const QPoint centro = g->viewport()->mapTo(esterna->viewport(), r.center());
            if (!esterna->viewport()->rect().adjusted(0, 0, 0, -r.height() / 2).contains(centro)) {
                --provati;
                continue;
            }
            const QList<QWidget*> vicini{g, s->txtKVetro};
            const Posizioni prima = Rileva(area, vicini);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
            QTest::qWait(20);
            EXPECT_EQ(Rileva(area, vicini), prima) << "moved when clicked";
            for (const char* t = k.valore; *t; ++t) {
                QWidget* fuoco = QApplication::focusWidget();
                ASSERT_NE(fuoco, nullptr);
                QTest::keyClicks(fuoco, QString(QLatin1Char(*t)));
                QTest::qWait(10);
            }
            EXPECT_EQ(Rileva(area, vicini), prima) << "moved while typing";
            if (k.riga == 1)
                Fotografa(f, QStringLiteral("vetri_in_modifica"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::qWait(20);
            EXPECT_EQ(s->Cella(k.riga + 1, k.colonna), QString::fromLatin1(k.valore));
        }
    }
    // Each field or cell met at least one of the two edges.
    EXPECT_GE(provati, int(std::size(celle)));
}
