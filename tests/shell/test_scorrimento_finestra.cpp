// The pages stay still under the user inside the real window: on the
// generator pages and in the glass grid of a window component, a field or
// cell is clicked, typed into key by key and left by clicking the next one;
// neither the scrolling of the work area nor the place of the next field
// moves meanwhile, whether the value is taken (derived values fill, groups
// follow) or refused (a message goes to the "Messaggi" pane). At the usual
// 1400x900 and at a low 1024x700. With BRX_SCHERMATE naming a folder, the
// window is pictured before and after a key (under Xvfb:
// tests/e2e/con_schermo.sh). The results after a calculation fit their
// cells at both sizes.

#include "aiuti_progetto_completo.h"

#include "app/simboli_locale.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/pagina_metodo_generatore.h"
#include "input/ui/strutture/editor_serramento.h"
#include "input/ui/strutture/frm_strutture.h"
#include "results/ui/frm_risultati.h"

#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

QString Cartella()
{
    return qEnvironmentVariable("BRX_SCHERMATE");
}

void Fotografa(QWidget& finestra, const QString& nome)
{
    if (Cartella().isEmpty())
        return;
    QDir().mkpath(Cartella());
    EXPECT_TRUE(finestra.grab().save(Cartella() + u'/' + nome + QStringLiteral(".png")));
}

// Where a spot of the window is, and how far every scrolling area around it
// is scrolled: what the user aims at with the next click.
struct Posizione
{
    QList<int> scorrimenti;
    QPoint punto;
    bool operator==(const Posizione&) const = default;
};

std::string Testo(const Posizione& p)
{
    std::string s = "(" + std::to_string(p.punto.x()) + "," + std::to_string(p.punto.y()) + ") scroll";
    for (int v : p.scorrimenti)
        s += " " + std::to_string(v);
    return s;
}

Posizione Rileva(const QWidget* w, QPoint locale)
{
    Posizione p;
    for (const QWidget* a = w; a; a = a->parentWidget())
        if (auto* area = qobject_cast<const QScrollArea*>(a))
            p.scorrimenti << area->verticalScrollBar()->value() << area->horizontalScrollBar()->value();
    p.punto = w->mapTo(w->window(), locale);
    return p;
}

// Where every widget of the window stands and how far each scrolling area
// is scrolled.
QList<QRect> Disposizione(const QWidget* finestra)
{
    QList<QRect> d;
    for (const QWidget* w : finestra->findChildren<QWidget*>())
        if (w->isVisible())
            d << QRect(w->mapTo(finestra, QPoint()), w->size());
    for (const QScrollArea* a : finestra->findChildren<QScrollArea*>())
        d << QRect(a->horizontalScrollBar()->value(), a->verticalScrollBar()->value(), 0, 0);
    return d;
}

// The window after a gesture, before the user looks where to aim the next:
// events handled until its layout stands still. A change of the pane count
// lays the window sections out again over a few passes (one shrinks, then
// its neighbour grows back); on a busy machine a fixed wait ends among them,
// and a place taken then is not where the page comes to rest.
void Assestata(const QWidget* w)
{
    const QWidget* finestra = w->window();
    QList<QRect> prima = Disposizione(finestra);
    for (int ferme = 0, passi = 0; ferme < 3 && passi < 200; ++passi) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QRect> ora = Disposizione(finestra);
        ferme = ora == prima ? ferme + 1 : 0;
        prima = std::move(ora);
    }
}

// The outermost scrolling area brings the widget into view, as the user
// scrolls to it before clicking.
void PortaInVista(QWidget* w)
{
    Assestata(w);
    QScrollArea* esterna = nullptr;
    for (QWidget* a = w->parentWidget(); a; a = a->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(a))
            esterna = area;
    if (esterna)
        esterna->ensureWidgetVisible(w, 20, 60);
    Assestata(w);
}

// The outermost scrolling area scrolled so that the widget's lower part is
// cut by the bottom edge: the user clicks the part that shows. False when
// the area cannot scroll that far.
bool PortaAlBordo(QWidget* w)
{
    Assestata(w);
    QScrollArea* esterna = nullptr;
    for (QWidget* a = w->parentWidget(); a; a = a->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(a))
            esterna = area;
    if (!esterna)
        return false;
    const int y = w->mapTo(esterna->widget(), QPoint(0, 0)).y();
    const int valore = y + w->height() - esterna->viewport()->height() + w->height() / 3;
    QScrollBar* barra = esterna->verticalScrollBar();
    if (valore < barra->minimum() || valore > barra->maximum())
        return false;
    barra->setValue(valore);
    Assestata(w);
    return true;
}

// The box's name, or its caption when it has none.
QString Didascalia(const QWidget* casella)
{
    if (!casella->objectName().isEmpty())
        return casella->objectName();
    for (const QLabel* l : casella->window()->findChildren<QLabel*>())
        if (l->buddy() && (l->buddy() == casella || l->buddy()->isAncestorOf(casella)))
            return l->text();
    return QStringLiteral("?");
}

// The number boxes a user can type into, top to bottom, left to right.
QList<CasellaNumerica*> Caselle(QWidget* pagina)
{
    QList<CasellaNumerica*> caselle;
    for (CasellaNumerica* c : pagina->findChildren<CasellaNumerica*>())
        if (c->isVisible() && c->isEnabled() && !c->isReadOnly())
            caselle << c;
    std::sort(caselle.begin(), caselle.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->mapTo(a->window(), QPoint()), pb = b->mapTo(b->window(), QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return caselle;
}

class ScorrimentoNellaFinestra : public shell_test::AmbienteShell
{
protected:
    frmMain& Apri(const QSize& dimensione)
    {
        const QString percorso = Documenti() + QStringLiteral("/Alloggio.xml");
        shell_test::CopiaProgettoCompleto(percorso);
        frmMain& f = Avvia();
        f.showNormal();
        f.resize(dimensione);
        f.EseguiComando(35003, percorso);
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        (void)QTest::qWaitForWindowActive(&f, 1000);
        QTest::qWait(50);
        return f;
    }

    static QString Nome(const QSize& d) { return QString::number(d.width()) + u'x' + QString::number(d.height()); }
};

const QSize Dimensioni[] = {{1400, 900}, {1024, 700}};

} // namespace

// Each number box of the directive and analytic generator pages: clicked,
// typed key by key, left with a click on the next box. Each value once
// taken and once refused (zero, which every one of these boxes refuses or
// takes as "no value").
TEST_F(ScorrimentoNellaFinestra, CampiDelGeneratore)
{
    // Boxes met at the bottom edge and taken (the low window has some).
    int alBordo = 0;
    for (const QSize& dimensione : Dimensioni) {
        SCOPED_TRACE(Nome(dimensione).toStdString());
        frmMain& f = Apri(dimensione);
        f.EseguiComando(204);
        QTest::qWait(50);
        auto* h = qobject_cast<frmGeneratore*>(f.Form(QStringLiteral("frmGeneratoreRiscaldamento")));
        ASSERT_NE(h, nullptr);
        ASSERT_TRUE(h->isVisible());
        struct Metodo
        {
            int indice;
            const char* nome;
        };
        for (const Metodo m : {Metodo{1, "direttiva"}, Metodo{2, "analitico"}}) {
            SCOPED_TRACE(m.nome);
            h->cmbMetodoCalcolo->setCurrentIndex(m.indice);
            QTest::qWait(50);
            QWidget* pagina = h->PaginaMetodo(m.indice);
            ASSERT_NE(pagina, nullptr);
            const QList<CasellaNumerica*> caselle = Caselle(pagina);
            ASSERT_GE(caselle.size(), 4);
            bool fotografato = false;
            for (const char* valore : {"12", "0"}) {
                for (qsizetype i = 0; i + 1 < caselle.size(); ++i) {
                    CasellaNumerica* campo = caselle[i];
                    CasellaNumerica* prossimo = caselle[i + 1];
                    if (!campo->isVisible() || !campo->isEnabled() || !prossimo->isVisible())
                        continue;
                    SCOPED_TRACE(Didascalia(campo).toStdString() + " \"" + valore + "\"");
                    PortaInVista(campo);
                    const Posizione prima = Rileva(prossimo, prossimo->rect().center());
                    QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, campo->rect().center());
                    QTest::qWait(10);
                    EXPECT_EQ(Rileva(prossimo, prossimo->rect().center()), prima) << Testo(prima) << " clicked";
                    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
                    for (const char* k = valore; *k; ++k) {
                        if (!fotografato && m.indice == 1 && i == 1) {
                            Fotografa(f, QStringLiteral("finestra_generatore_%1_prima").arg(Nome(dimensione)));
                        }
                        QTest::keyClicks(campo, QString(QLatin1Char(*k)));
                        QTest::qWait(10);
                        if (!fotografato && m.indice == 1 && i == 1) {
                            Fotografa(f, QStringLiteral("finestra_generatore_%1_dopo").arg(Nome(dimensione)));
                            fotografato = true;
                        }
                        const Posizione ora = Rileva(prossimo, prossimo->rect().center());
                        EXPECT_EQ(ora, prima) << Testo(prima) << " -> " << Testo(ora) << " typing";
                    }
                    // The next click: the field is left, checked, derived
                    // values fill or a message comes; the next box has not moved.
                    const Posizione ora = Rileva(prossimo, prossimo->rect().center());
                    EXPECT_EQ(ora, prima) << Testo(prima) << " -> " << Testo(ora) << " before the next click";
                    QTest::mouseClick(prossimo, Qt::LeftButton, Qt::NoModifier, prossimo->rect().center());
                    QTest::qWait(20);
                    const Posizione dopo = Rileva(prossimo, prossimo->rect().center());
                    EXPECT_EQ(dopo, prima) << Testo(prima) << " -> " << Testo(dopo) << " left";
                    // A refused value keeps the focus: put the field back.
                    if (QApplication::focusWidget() == campo) {
                        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
                        QTest::keyClick(campo, Qt::Key_Backspace);
                        QTest::keyClicks(campo, QStringLiteral("1"));
                    }
                }
            }
            // A box cut by the bottom edge, clicked where it shows, typed
            // into, then the box above it clicked.
            for (qsizetype i = 1; i < caselle.size(); ++i) {
                CasellaNumerica* campo = caselle[i];
                CasellaNumerica* sopra = caselle[i - 1];
                if (!campo->isVisible() || !campo->isEnabled() || !PortaAlBordo(campo))
                    continue;
                if (sopra->mapTo(f.window(), QPoint()).y() >= campo->mapTo(f.window(), QPoint()).y())
                    continue;
                SCOPED_TRACE(Didascalia(campo).toStdString() + " al bordo");
                const QPoint visibile(campo->width() / 2, 2);
                const Posizione prima = Rileva(campo, visibile);
                const Posizione primaSopra = Rileva(sopra, sopra->rect().center());
                const QString originale = campo->text();
                QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, visibile);
                QTest::qWait(10);
                EXPECT_EQ(Rileva(campo, visibile), prima) << Testo(prima) << " clicked";
                QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
                for (const char* k = "12"; *k; ++k) {
                    QTest::keyClicks(campo, QString(QLatin1Char(*k)));
                    QTest::qWait(10);
                    EXPECT_EQ(Rileva(campo, visibile), prima) << Testo(prima) << " typing";
                }
                QTest::mouseClick(sopra, Qt::LeftButton, Qt::NoModifier, sopra->rect().center());
                QTest::qWait(20);
                if (QApplication::focusWidget() == campo) {
                    // Refused: the field keeps the focus and is brought into
                    // view with its message. It gets its value back.
                    campo->setText(originale);
                    QTest::mouseClick(sopra, Qt::LeftButton, Qt::NoModifier, sopra->rect().center());
                    QTest::qWait(20);
                    continue;
                }
                ++alBordo;
                const Posizione dopo = Rileva(sopra, sopra->rect().center());
                EXPECT_EQ(dopo, primaSopra) << Testo(primaSopra) << " -> " << Testo(dopo) << " left";
            }
        }
        ChiudiSenzaDomande();
    }
    EXPECT_GT(alBordo, 0);
}

// The glass grid of a project window component: a cell clicked, its value
// typed straight in, the next cell clicked.
TEST_F(ScorrimentoNellaFinestra, GrigliaDeiVetri)
{
    for (const QSize& dimensione : Dimensioni) {
        SCOPED_TRACE(Nome(dimensione).toStdString());
        frmMain& f = Apri(dimensione);
        f.EseguiComando(104);
        Assestata(&f);
        auto* strutture = qobject_cast<frmStrutture*>(f.Form(QStringLiteral("frmStruttureProgetto")));
        ASSERT_NE(strutture, nullptr);
        shell_test::AggiungiSeVuoto(*strutture);
        strutture->cboComponente->setCurrentIndex(TipoStruttura::Trasparente);
        Assestata(&f);
        auto* s = qobject_cast<EditorSerramento*>(strutture->frmSerramenti1);
        ASSERT_NE(s, nullptr);
        s->cboNumLastre->setCurrentIndex(2);
        Assestata(&f);
        QTableWidget* g = s->vsVetri;
        ASSERT_TRUE(g->isVisible());
        const QString virgola = SimboliLocale::Correnti().decimale;
        struct Cella
        {
            int riga, colonna;
            QString valore;
        };
        const Cella celle[] = {{0, 4, QStringLiteral("4")},  {1, 4, QStringLiteral("16")}, {2, 4, QStringLiteral("4")},
                               {3, 4, QStringLiteral("0")},  {3, 4, QStringLiteral("12")}, {4, 4, QStringLiteral("4")},
                               {0, 3, QStringLiteral("0") + virgola + QStringLiteral("04")},
                               {4, 3, QStringLiteral("2")}, {4, 3, QStringLiteral("0") + virgola + QStringLiteral("84")}};
        bool fotografato = false;
        for (std::size_t i = 0; i < std::size(celle); ++i) {
            const Cella& k = celle[i];
            const Cella& prossima = celle[(i + 1) % std::size(celle)];
            SCOPED_TRACE(std::to_string(k.riga) + "," + std::to_string(k.colonna) + " \"" + k.valore.toStdString() + "\"");
            PortaInVista(g);
            const QModelIndex indice = g->model()->index(k.riga, k.colonna);
            const QModelIndex indiceProssima = g->model()->index(prossima.riga, prossima.colonna);
            g->scrollTo(indice);
            Assestata(g);
            const auto centro = [g](const QModelIndex& x) { return g->visualRect(x).center(); };
            const Posizione prima = Rileva(g->viewport(), centro(indiceProssima));
            const Posizione primaUg = Rileva(s->txtKVetro, QPoint());
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, centro(indice));
            QTest::qWait(10);
            for (const QChar ch : k.valore) {
                QWidget* fuoco = QApplication::focusWidget();
                ASSERT_NE(fuoco, nullptr);
                if (!fotografato && k.riga == 1) {
                    Fotografa(f, QStringLiteral("finestra_vetri_%1_prima").arg(Nome(dimensione)));
                }
                QTest::keyClicks(fuoco, QString(ch));
                QTest::qWait(10);
                if (!fotografato && k.riga == 1) {
                    Fotografa(f, QStringLiteral("finestra_vetri_%1_dopo").arg(Nome(dimensione)));
                    fotografato = true;
                }
                const Posizione ora = Rileva(g->viewport(), centro(indiceProssima));
                EXPECT_EQ(ora, prima) << Testo(prima) << " -> " << Testo(ora) << " typing";
            }
            const Posizione ora = Rileva(g->viewport(), centro(indiceProssima));
            EXPECT_EQ(ora, prima) << Testo(prima) << " -> " << Testo(ora) << " before the next click";
            QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, centro(indiceProssima));
            QTest::qWait(20);
            const Posizione dopo = Rileva(g->viewport(), centro(indiceProssima));
            EXPECT_EQ(dopo, prima) << Testo(prima) << " -> " << Testo(dopo) << " left";
            EXPECT_EQ(Rileva(s->txtKVetro, QPoint()), primaUg) << "the Ug box moved";
            // What was typed reached the cell, unless it was refused.
            if (k.valore != QLatin1String("0") && k.valore != QLatin1String("2"))
                EXPECT_EQ(s->Cella(k.riga + 1, k.colonna), k.valore);
        }
        ChiudiSenzaDomande();
    }
}

// Every report of the results at 1024x700 and 1400x900, after a calculation:
// no unit and no figure is cut in its cell (the table scrolls sideways
// instead); the status bar lies inside the window.
TEST_F(ScorrimentoNellaFinestra, RisultatiNonTagliati)
{
    for (const QSize& dimensione : Dimensioni) {
        SCOPED_TRACE(Nome(dimensione).toStdString());
        frmMain& f = Apri(dimensione);
        ASSERT_NO_FATAL_FAILURE(shell_test::CompilaPagineGenerali(f));
        shell_test::SenzaAllineamento(f);
        f.Ribbon().Azione(50008)->trigger();
        QCoreApplication::processEvents();
        for (const int report : {505, 507, 508, 509, 510, 511, 512}) {
            SCOPED_TRACE(report);
            f.EseguiComando(report);
            QTest::qWait(20);
            auto* risultati = qobject_cast<frmRisultati*>(f.FormCreata(QStringLiteral("frmRisultati")));
            ASSERT_NE(risultati, nullptr);
            QTableView* g = risultati->GrigliaInPrimoPiano();
            ASSERT_TRUE(g && g->isVisible());
            if (report == 505)
                Fotografa(f, QStringLiteral("finestra_risultati_%1").arg(Nome(dimensione)));
            const QAbstractItemModel* m = g->model();
            // The title, beside the date, shows whole (on two lines if need be).
            QLabel* titolo = risultati->Titolo();
            EXPECT_LE(titolo->heightForWidth(titolo->width()), titolo->height()) << titolo->text().toStdString();
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QModelIndex cella = m->index(r, c);
                    if (cella.data().toString().isEmpty())
                        continue;
                    // The room the cell's text needs, as the table draws it.
                    const int serve = g->sizeHintForIndex(cella).width();
                    EXPECT_LE(serve, g->columnWidth(c)) << "row " << r << " column " << c << " \""
                                                        << cella.data().toString().toStdString() << "\" is cut: " << serve
                                                        << " > " << g->columnWidth(c);
                }
        }
        QStatusBar* barra = f.statusBar();
        ASSERT_TRUE(barra->isVisible());
        EXPECT_TRUE(f.rect().contains(QRect(barra->mapTo(&f, QPoint()), barra->size())));
        EXPECT_LE(f.height(), dimensione.height());
        Fotografa(f, QStringLiteral("finestra_%1").arg(Nome(dimensione)));
        ChiudiSenzaDomande();
    }
}
