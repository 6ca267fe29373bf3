// A value a grid cell refuses never holds the focus, as a refused field does
// not: the cell keeps the text typed, marked, with a message naming it; the
// click into another cell or field, or Tab, goes where the user sent it and
// the next keys land there; the check before a save refuses the cell and
// takes the user back to it. The grids of the dividing elements, the monthly
// temperatures, the obstructions and aggetti, the window editor's glass, the
// solar page's monthly energy and obstructions.

#include "supporto_input.h"

#include "app/testi_numerici.h"

#include "input/ui/adiacenti/frm_edifici_adiacenti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_divisori.h"
#include "input/ui/griglia_ostruzioni.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/solare/frm_st.h"
#include "input/ui/strutture/editor_serramento.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"
#include "xml/xml_node.h"

#include <QComboBox>
#include <QGroupBox>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

using namespace input_test;

namespace {

// A grid in a window with another field below it; the grid in a group box
// whose title names it in the messages.
struct Ospite
{
    std::shared_ptr<void> dati;   // what the window's pages work on, outlives them
    std::unique_ptr<QWidget> finestra;
    QAbstractItemView* griglia = nullptr;
    QLineEdit* campo = nullptr;
    std::function<bool(int, int)> rifiutata;  // row, column of the table
    std::function<bool()> verifica;           // the check before a save
    std::function<void()> mostrata;           // once shown (a page brings the grid into view)
};

QGroupBox* Ospita(Ospite& o, const QString& titolo)
{
    o.finestra = std::make_unique<QWidget>();
    o.finestra->resize(1000, 420);
    auto* l = new QVBoxLayout(o.finestra.get());
    auto* gruppo = new QGroupBox(titolo, o.finestra.get());
    new QVBoxLayout(gruppo);
    l->addWidget(gruppo);
    o.campo = new QLineEdit(o.finestra.get());
    o.campo->setObjectName(QStringLiteral("altroCampo"));
    l->addWidget(o.campo);
    l->addStretch(1);
    return gruppo;
}

struct Caso
{
    const char* nome;
    std::function<Ospite(ContestoProva&)> prepara;
    int riga, colonna;       // the cell given a value it refuses
    QString rifiutato;       // typed
    QString mostrato;        // what the refused cell then shows
    QString nomeCella;       // the cell in the message
    int codice;              // its standard message
    int riga2, colonna2;     // the cell clicked next
    QString valido;          // typed there
    QString atteso;          // what it then shows
    QString rimedio;         // a value the refused cell takes
    QString proprio = {};    // the grid's own message instead of the standard one
};

QPoint Centro(const QAbstractItemView* g, int r, int c)
{
    return g->visualRect(g->model()->index(r, c)).center();
}

void Clic(QAbstractItemView* g, int r, int c)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, Centro(g, r, c));
    QTest::qWait(10);
}

// The keys one by one to whatever has the focus, as the keyboard sends them.
void Tasti(const QString& testo)
{
    for (const QChar ch : testo) {
        QWidget* fuoco = QApplication::focusWidget();
        ASSERT_NE(fuoco, nullptr);
        QTest::keyClicks(fuoco, QString(ch));
        QTest::qWait(5);
    }
}

// The cell painted in the refused colour (a corner, clear of the text).
bool Rosa(QAbstractItemView* g, int r, int c)
{
    const QRect cella = g->visualRect(g->model()->index(r, c));
    return g->viewport()->grab().toImage().pixelColor(cella.topLeft() + QPoint(3, 3))
           == VerificatoreCampi::ColoreNonValido;
}

// The view's complaints about a cell editor it no longer owns (an edit
// committed twice), gathered while alive.
struct AvvisiEditor
{
    static inline QStringList avvisi;
    QtMessageHandler prima;
    AvvisiEditor()
    {
        avvisi.clear();
        prima = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& t) {
            if (t.contains(QStringLiteral("does not belong to this view")))
                avvisi << t;
        });
    }
    ~AvvisiEditor() { qInstallMessageHandler(prima); }
};

QString Testo(const QAbstractItemView* g, int r, int c)
{
    return g->model()->index(r, c).data().toString();
}

// Marked in the refused colour.
bool Segnata(const QAbstractItemView* g, int r, int c)
{
    const QVariant sfondo = g->model()->index(r, c).data(Qt::BackgroundRole);
    return sfondo.canConvert<QBrush>() && sfondo.value<QBrush>().color() == VerificatoreCampi::ColoreNonValido;
}

// The window editor with a double glazing, in the host window; glasses of
// the archive "VETRO".
Ospite Serramento(ContestoProva& c)
{
    XmlNode base = XmlNode::NuovoDocumento(QStringLiteral("Archivio_Materiali"));
    XmlNode m = base.NewChild(QStringLiteral("Materiali"));
    m.AddAttribute(QStringLiteral("id"), QStringLiteral("VETRO"));
    m.NewChild(QStringLiteral("Categoria"), QStringLiteral("VET"));
    m.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Vetro"));
    m.NewChild(QStringLiteral("ConduttivitaCalcolo"), QStringLiteral("1.0"));
    c.contesto->DocMateriali = base;
    c.contesto->DocMaterialiUtente = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Utente"));
    Ospite o;
    QGroupBox* gruppo = Ospita(o, QStringLiteral("Serramento"));
    o.finestra->resize(1000, 1500);
    auto* s = new EditorSerramento(gruppo);
    gruppo->layout()->addWidget(s);
    s->ImpostaContesto(&*c);
    s->LeggiCoefficientiRS = [](float& i, float& e) {
        i = 0.13f;
        e = 0.04f;
    };
    s->cboNumLastre->setCurrentIndex(1);
    o.griglia = s->vsVetri;
    o.rifiutata = [s](int r, int col) { return s->CellaVetriRifiutata(r + 1, col); };
    o.verifica = [s] { return !s->ValidaVetri(); };
    return o;
}

// The solar page with its grid in view.
Ospite Solare(ContestoProva& c, bool energia)
{
    auto stato = std::make_shared<PaginaSolareTermico>();
    Ospite o;
    o.dati = stato;
    QGroupBox* gruppo = Ospita(o, QStringLiteral("Solare"));
    o.finestra->resize(1000, 700);
    auto* p = new frmST(*c, *stato, gruppo);
    gruppo->layout()->addWidget(p);
    p->cboUtilizzo->setCurrentIndex(0);
    p->cboOrigineDati->setCurrentIndex(energia ? 0 : 1);
    if (!energia) {
        // A complete collector, so that the page's check reaches the obstructions.
        const auto n = [](double v) { return mGlobal::TestoNumeroLocale(v); };
        p->cboTipologiaCollettore->setCurrentIndex(2);
        p->cboCalcoloPer->setCurrentIndex(0);
        p->txtSuperficieApertura->setText(n(10));
        p->txtInclinazione->setText(n(30));
        p->txtAzimut->setText(n(0));
        p->cboNloop->setCurrentIndex(0);
        p->txtRendimentoCollettore->setText(n(0.8));
        p->txtCoeffScambio->setText(n(40));
        p->cboUloop->setCurrentIndex(0);
        p->txtA1->setText(n(3.5));
        p->txtA2->setText(n(0.015));
        p->cboIAM->setCurrentIndex(1);
        p->txtOstruzioni->setText(QStringLiteral("2"));
    }
    GrigliaModificabile* g = energia ? p->rptInsManEnergia : p->rptOstruzioni;
    o.griglia = g;
    o.rifiutata = [g](int r, int col) { return Segnata(g, r, col); };
    o.verifica = [p] { return p->VerificaDati(); };
    o.mostrata = [p, g] {
        p->vp()->ensureWidgetVisible(g);
        QApplication::processEvents();
    };
    return o;
}

const std::vector<Caso>& Casi()
{
    static const auto divisori = [](ContestoProva& c) {
        c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
        EXPECT_TRUE(c.contesto->DocStruttureProgetto.LoadXmlFile(Fixture("strutture_divisori.xml")));
        Ospite o;
        QGroupBox* gruppo = Ospita(o, QStringLiteral("Elementi divisori"));
        auto* picker = new ucReport(*c, o.finestra.get());
        auto* g = new GrigliaDivisori(*c, GrigliaDivisori::Famiglia::VersoEdificio, picker, gruppo);
        gruppo->layout()->addWidget(g);
        o.griglia = g;
        o.rifiutata = [g](int r, int col) { return g->CellaRifiutata(r + 1, col); };
        o.verifica = [g] { return g->Verifica(); };
        return o;
    };
    static const std::vector<Caso> casi{
        {"elementi divisori: trasmittanza oltre 7, poi la superficie della riga sotto", divisori, 1, 3,
         QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("Elementi divisori, riga 2, Trasmittanza [W/(m²·K)]"),
         2, 2, 2, QStringLiteral("12"), Locale(12, "0.00"), QStringLiteral("1")},
        {"elementi divisori: codice sconosciuto, poi la superficie", divisori, 0, 0, QStringLiteral("nope"),
         QStringLiteral("NOPE"), QStringLiteral("Elementi divisori, riga 1, Codice del componente"), 8, 1, 2,
         QStringLiteral("7"), Locale(7, "0.00"), QStringLiteral("ab1")},
        {"temperature mensili: gennaio a 150 °C, poi febbraio",
         [](ContestoProva& c) {
             Ospite o;
             QGroupBox* gruppo = Ospita(o, QStringLiteral("Temperatura media mensile"));
             auto* g = new GrigliaTemperatureMensili(*c, gruppo);
             gruppo->layout()->addWidget(g);
             o.griglia = g;
             o.rifiutata = [g](int, int col) { return g->MeseRifiutato(col + 1); };
             o.verifica = [g] { return g->Verifica(); };
             return o;
         },
         0, 0, QStringLiteral("150"), QStringLiteral("150"), QStringLiteral("Temperatura media mensile, Gen"), 2, 0, 1,
         QStringLiteral("18"), Locale(18, "0.00"), QStringLiteral("20")},
        {"ostruzioni: angolo di 95°, poi la profondità dell'aggetto",
         [](ContestoProva& c) {
             Ospite o;
             QGroupBox* gruppo = Ospita(o, QStringLiteral("Ostruzioni e aggetti"));
             auto* g = new GrigliaOstruzioni(*c, gruppo);
             gruppo->layout()->addWidget(g);
             o.griglia = g;
             o.rifiutata = [g](int, int col) { return g->CellaRifiutata(col); };
             o.verifica = [g] { return g->VerificaValori() < 0; };
             return o;
         },
         GrigliaOstruzioni::RigaValori, 2, QStringLiteral("95"), QStringLiteral("95"),
         QStringLiteral("Ostruzioni e aggetti, Ostruzione esterna, Angolo [°]"), 2, GrigliaOstruzioni::RigaValori, 4,
         QStringLiteral("3"), Locale(3, "0.000"), QStringLiteral("30")},
        {"vetri del serramento: spessore 0 della prima lastra, poi l'intercapedine", Serramento, 0, 4,
         QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("Vetro, Vetro 1, Spessore [mm]"), 0, 1, 4,
         QStringLiteral("16"), QStringLiteral("16"), QStringLiteral("4"),
         QStringLiteral("Inserire uno spessore maggiore di zero!")},
        {"vetri del serramento: emissività 1,5 della seconda lastra, poi il suo spessore", Serramento, 2, 3,
         Locale(1.5, "0.0"), Locale(1.5, "0.0"), QStringLiteral("Vetro, Vetro 2, Emissività"), 0, 2, 4,
         QStringLiteral("6"), QStringLiteral("6"), Locale(0.2, "0.0"),
         QStringLiteral("L'emissività del vetro è un numero compreso tra 0 e 1!")},
        {"vetri del serramento: codice di nessun archivio, poi l'emissività", Serramento, 0, 1, QStringLiteral("xyz"),
         QStringLiteral("XYZ"), QStringLiteral("Vetro, Vetro 1, Codice materiale (facoltativo)"), 0, 0, 3,
         Locale(0.1, "0.0"), Locale(0.1, "0.0"), QStringLiteral("vetro"),
         QStringLiteral("Inserire un codice materiale valido!")},
        {"solare: ostruzione con altezza di 95°, poi l'azimut della seconda",
         [](ContestoProva& c) { return Solare(c, false); }, 0, 2, QStringLiteral("95"), QStringLiteral("95"),
         QStringLiteral("Ostruzioni, ostruzione 1, Altezza [°]"), 2, 1, 0, QStringLiteral("-30"), Locale(-30, "0.00"),
         QStringLiteral("20")},
        {"solare: azimut allo scomparire di 200°, poi l'altezza",
         [](ContestoProva& c) { return Solare(c, false); }, 1, 0, QStringLiteral("200"), QStringLiteral("200"),
         QStringLiteral("Ostruzioni, ostruzione 2, Azimut allo scomparire [°]"), 2, 1, 2, QStringLiteral("15"),
         Locale(15, "0.00"), QStringLiteral("-45")},
    };
    return casi;
}

} // namespace

// Click, type a refused value, click another cell, type: each value where it
// was typed. Then a click into another field takes the keys there, Tab leaves
// a refused cell, the check before a save takes the user back to it, and a
// new value takes the mark off.
TEST(FuocoGriglie, ValoreRifiutatoNonTrattieneIlFuoco)
{
    for (const Caso& k : Casi()) {
        SCOPED_TRACE(k.nome);
        ContestoProva c;
        AvvisiEditor avvisi;
        Ospite o = k.prepara(c);
        QAbstractItemView* g = o.griglia;
        MostraAttiva(*o.finestra);
        if (o.mostrata)
            o.mostrata();
        const QString messaggio = k.proprio.isEmpty() ? VerificatoreCampi::TestoConDidascalia(k.nomeCella, k.codice)
                                                      : k.nomeCella + QStringLiteral(": ") + k.proprio;

        Clic(g, k.riga, k.colonna);
        ASSERT_TRUE(g->hasFocus());
        ASSERT_EQ(g->currentIndex(), g->model()->index(k.riga, k.colonna));
        Tasti(k.rifiutato);
        ASSERT_NE(QApplication::focusWidget(), g) << "no cell editor opened";
        const qsizetype messaggi = c.messaggi.Numero();

        // Another cell clicked: the refused one keeps its text, marked, named in the message.
        Clic(g, k.riga2, k.colonna2);
        EXPECT_EQ(Testo(g, k.riga, k.colonna), k.mostrato);
        EXPECT_TRUE(o.rifiutata(k.riga, k.colonna));
        ASSERT_GT(c.messaggi.Numero(), messaggi);
        EXPECT_EQ(c.messaggi.Righe().last().testo, messaggio);
        EXPECT_EQ(g->indexWidget(g->model()->index(k.riga, k.colonna)), nullptr) << "the editor is still open";
        // The focus where the user clicked, the next keys there.
        ASSERT_TRUE(g->hasFocus()) << (QApplication::focusWidget()
                                           ? QApplication::focusWidget()->metaObject()->className()
                                           : "nothing");
        EXPECT_EQ(g->currentIndex(), g->model()->index(k.riga2, k.colonna2));
        Tasti(k.valido);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(10);
        EXPECT_EQ(Testo(g, k.riga2, k.colonna2), k.atteso);
        EXPECT_FALSE(o.rifiutata(k.riga2, k.colonna2));
        EXPECT_EQ(Testo(g, k.riga, k.colonna), k.mostrato);

        // Refused again and left for another field with a click: the keys land there.
        Clic(g, k.riga, k.colonna);
        Tasti(k.rifiutato);
        QTest::mouseClick(o.campo, Qt::LeftButton, Qt::NoModifier, o.campo->rect().center());
        QTest::qWait(10);
        EXPECT_EQ(QApplication::focusWidget(), o.campo);
        Tasti(QStringLiteral("abc"));
        EXPECT_EQ(o.campo->text(), QStringLiteral("abc"));
        EXPECT_EQ(Testo(g, k.riga, k.colonna), k.mostrato);
        EXPECT_TRUE(o.rifiutata(k.riga, k.colonna));
        EXPECT_TRUE(Rosa(g, k.riga, k.colonna)) << "current and selected, still marked";
        EXPECT_EQ(c.messaggi.Righe().last().testo, messaggio);

        // Refused and left with Tab: the editor closes, the focus stays in the grid.
        Clic(g, k.riga, k.colonna);
        Tasti(k.rifiutato);
        QPointer<QWidget> editor = QApplication::focusWidget();
        QTest::keyClick(editor, Qt::Key_Tab);
        QTest::qWait(10);
        EXPECT_NE(QApplication::focusWidget(), editor.data());
        EXPECT_TRUE(g->hasFocus() || g->isAncestorOf(QApplication::focusWidget()));
        EXPECT_TRUE(o.rifiutata(k.riga, k.colonna));
        EXPECT_EQ(Testo(g, k.riga, k.colonna), k.mostrato);

        // The check before a save: refused, the user taken to the cell.
        o.campo->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_FALSE(o.verifica());
        EXPECT_EQ(c.messaggi.Righe().last().testo, messaggio);
        EXPECT_EQ(g->currentIndex(), g->model()->index(k.riga, k.colonna));
        EXPECT_TRUE(g->hasFocus());

        // Mended: the mark goes.
        Tasti(k.rimedio);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(10);
        EXPECT_FALSE(o.rifiutata(k.riga, k.colonna));
        EXPECT_FALSE(Rosa(g, k.riga, k.colonna));
        EXPECT_NE(Testo(g, k.riga, k.colonna), k.mostrato);
        o.finestra->hide();
        EXPECT_TRUE(AvvisiEditor::avvisi.isEmpty()) << AvvisiEditor::avvisi.join(u'|').toStdString();
    }
}

// The glass grid of the window editor: a refused thickness left with a click
// into another cell stays, marked, and the keys land in the cell clicked,
// with no complaint from the view about the cell editor (which the old
// selection of the refused cell while its value was committed gave); no Ug
// or Uw is shown from the refused value, Applica's check refuses it, and the
// value mended brings them back.
TEST(FuocoGriglie, VetriDelSerramentoSeguonoIlClic)
{
    ContestoProva c;
    // Counted before the window exists: closing it still writes to the grid.
    int scritture = 0;
    Ospite o = Serramento(c);
    auto* s = o.finestra->findChild<EditorSerramento*>();
    ASSERT_NE(s, nullptr);
    s->txtAg->setText(Locale(1.2, "0.00"));
    s->txtAf->setText(Locale(0.3, "0.00"));
    s->txtLg->setText(Locale(4.8, "0.0"));
    s->cboTipoTelaio->setCurrentIndex(6);   // a PVC frame: Uf and the spacer from the tables
    s->cboTrattamento->setCurrentIndex(1);
    s->ScriviInGriglia = [&scritture] { ++scritture; };
    for (const auto& [r, col, t] : {std::tuple{1, 4, "4"}, {3, 4, "4"}, {2, 4, "16"}, {2, 5, "Aria"}})
        ASSERT_TRUE(s->ConfermaCellaVetri(r, col, QString::fromLatin1(t)));
    ASSERT_FALSE(s->txtKVetro->text().isEmpty());
    const QString ug = s->txtKVetro->text();
    MostraAttiva(*o.finestra);
    QTableWidget* g = s->vsVetri;

    std::optional<AvvisiEditor> avvisi{std::in_place};
    // The first pane's thickness given 0, then the gap's cell clicked and typed.
    Clic(g, 0, 4);
    ASSERT_TRUE(g->hasFocus());
    Tasti(QStringLiteral("0"));
    ASSERT_NE(QApplication::focusWidget(), g) << "no cell editor opened";
    const int scrittePrima = scritture;
    Clic(g, 1, 4);
    EXPECT_EQ(s->Cella(1, 4), QStringLiteral("0"));
    EXPECT_TRUE(s->CellaVetriRifiutata(1, 4));
    EXPECT_TRUE(g->hasFocus());
    EXPECT_EQ(g->currentIndex(), g->model()->index(1, 4));
    // Neither Ug nor Uw, and the results table told so.
    EXPECT_TRUE(s->txtKVetro->text().isEmpty()) << s->txtKVetro->text().toStdString();
    EXPECT_TRUE(s->lblKw->text().isEmpty()) << s->lblKw->text().toStdString();
    EXPECT_GT(scritture, scrittePrima);
    EXPECT_EQ(s->ValoriGriglia()[8], 0.0f);
    Tasti(QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(10);
    EXPECT_EQ(s->Cella(2, 4), QStringLiteral("12"));
    // Enter went on to the gap's gas, once the value was committed.
    EXPECT_EQ(g->currentIndex(), g->model()->index(1, 5));
    EXPECT_TRUE(s->txtKVetro->text().isEmpty()) << "still a refused pane";
    EXPECT_TRUE(AvvisiEditor::avvisi.isEmpty()) << AvvisiEditor::avvisi.join(u'|').toStdString();
    avvisi.reset();

    // Applica's check: refused, the user led to the cell.
    o.campo->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(s->ValidateForm());
    EXPECT_EQ(g->currentIndex(), g->model()->index(0, 4));
    EXPECT_TRUE(g->hasFocus());
    // Mended: Ug and Uw again, and the check passes.
    Tasti(QStringLiteral("4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(10);
    EXPECT_FALSE(s->CellaVetriRifiutata(1, 4));
    EXPECT_FALSE(s->txtKVetro->text().isEmpty());
    EXPECT_NE(s->txtKVetro->text(), ug) << "a 12 mm gap gives another Ug than 16 mm";
    EXPECT_FALSE(s->lblKw->text().isEmpty());
    EXPECT_GT(s->ValoriGriglia()[8], 0.0f);
    EXPECT_FALSE(s->ValidateForm()) << c.messaggi.Testi().join(u'|').toStdString();
}

// The layer grid of the components editor: a thickness of 0 left with a click
// into another field, or with Tab, stays in its cell, marked, and in the
// layer, and the keys go where the user sent them; the check before the
// calculation refuses it and takes the user back to it.
TEST(FuocoGriglie, StratoRifiutatoNelComponente)
{
    ContestoProva c{true};
    XmlNode base = XmlNode::NuovoDocumento(QStringLiteral("Archivio_Materiali"));
    XmlNode m = base.NewChild(QStringLiteral("Materiali"));
    m.AddAttribute(QStringLiteral("id"), QStringLiteral("LAT"));
    m.NewChild(QStringLiteral("Categoria"), QStringLiteral("MUR"));
    m.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Mattone forato"));
    m.NewChild(QStringLiteral("ConduttivitaCalcolo"), QStringLiteral("0.5"));
    m.NewChild(QStringLiteral("Massa_Volumica"), QStringLiteral("800"));
    m.NewChild(QStringLiteral("Capacita_Termica_Specifica"), QStringLiteral("840"));
    c.contesto->DocMateriali = base;
    c.contesto->DocMaterialiUtente = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Utente"));
    frmStrutture f(*c, true);
    f.resize(1200, 900);
    AggiungiSeVuoto(f);
    f.cboComponente->setCurrentIndex(0);
    f.txtCodice->setText(QStringLiteral("PAR"));
    f.txtDescrizione->setText(QStringLiteral("Parete"));
    f.cboGiacitura->setCurrentIndex(0);
    f.txtFattoreAssorbimentoSolare1->setText(Locale(0.6, "0.00"));
    QTableWidget* g = f.rptComposizione;
    g->item(0, 1)->setText(QStringLiteral("LAT"));
    for (int k = 0; k < 3; ++k)   // no law checks: the layers are what is checked
        f.rc->item(1, k)->setCheckState(Qt::Unchecked);
    f.TabComposizione->ImpostaCompressa(false);
    MostraAttiva(f);
    f.vp()->ensureWidgetVisible(g);
    QApplication::processEvents();
    const auto rosa = [g] { return Rosa(g, 0, 5); };

    // Left with a click into another field: the keys land there.
    Clic(g, 0, 5);
    const qsizetype messaggi = c.messaggi.Numero();
    Tasti(QStringLiteral("0"));
    ASSERT_NE(QApplication::focusWidget(), g) << "no cell editor opened";
    f.vp()->ensureWidgetVisible(f.txtDescrizione);
    QTest::mouseClick(f.txtDescrizione, Qt::LeftButton, Qt::NoModifier, f.txtDescrizione->rect().center());
    QTest::qWait(10);
    EXPECT_GT(c.messaggi.Numero(), messaggi);
    ASSERT_EQ(QApplication::focusWidget(), f.txtDescrizione);
    f.txtDescrizione->end(false);
    Tasti(QStringLiteral("x"));
    EXPECT_EQ(f.txtDescrizione->text(), QStringLiteral("Paretex"));
    EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("0"));
    EXPECT_EQ(f.Elemento().Strati.at(0).Spessore, QStringLiteral("0"));
    f.vp()->ensureWidgetVisible(g);
    QApplication::processEvents();
    EXPECT_TRUE(rosa());

    // Left with Tab: the editor closes, the focus stays in the grid.
    Clic(g, 0, 5);
    Tasti(QStringLiteral("0"));
    QPointer<QWidget> editor = QApplication::focusWidget();
    QTest::keyClick(editor, Qt::Key_Tab);
    QTest::qWait(10);
    EXPECT_NE(QApplication::focusWidget(), editor.data());
    EXPECT_TRUE(g->hasFocus() || g->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("0"));

    // The check before the calculation refuses it and leads back to it.
    f.txtDescrizione->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(f.ControlloVideata());
    EXPECT_EQ(g->currentIndex(), g->model()->index(0, 5)) << c.messaggi.Testi().join(u'|').toStdString();
    EXPECT_TRUE(g->hasFocus());

    // Mended: the mark goes.
    Tasti(Locale(0.25, "0.00"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(10);
    EXPECT_EQ(g->item(0, 5)->text(), Locale(0.25, "0.00"));
    EXPECT_FALSE(rosa());
}

// The solar page's obstructions: an azimuth at which the obstruction
// disappears beyond the one at which it appears is refused and marked; the
// other azimuth mended, Save reads the marked cell again, takes it and goes
// on, and OK stores both.
TEST(FuocoGriglie, OstruzioneSolareRilettaAlSalvataggio)
{
    ContestoProva c;
    AvvisiEditor avvisi;
    Ospite o = Solare(c, false);
    auto* p = o.finestra->findChild<frmST*>();
    ASSERT_NE(p, nullptr);
    QAbstractItemView* g = o.griglia;
    MostraAttiva(*o.finestra);
    o.mostrata();
    const auto digita = [g](int r, int col, const QString& testo) {
        Clic(g, r, col);
        Tasti(testo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(10);
    };

    digita(0, 1, QStringLiteral("10"));
    EXPECT_EQ(Testo(g, 0, 1), Locale(10, "0.00"));
    digita(0, 0, QStringLiteral("30"));
    EXPECT_EQ(Testo(g, 0, 0), QStringLiteral("30"));
    EXPECT_TRUE(Segnata(g, 0, 0));
    EXPECT_EQ(c.messaggi.Righe().last().testo,
              VerificatoreCampi::TestoConDidascalia(QStringLiteral("Ostruzioni, ostruzione 1, Azimut allo scomparire [°]"), 2));
    // Refused while the other azimuth stands: Save leads back to it.
    o.campo->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(p->VerificaDati());
    EXPECT_EQ(g->currentIndex(), g->model()->index(0, 0));
    EXPECT_TRUE(g->hasFocus());

    // The other azimuth mended: the marked cell stands now.
    digita(0, 1, QStringLiteral("40"));
    EXPECT_EQ(Testo(g, 0, 1), Locale(40, "0.00"));
    EXPECT_TRUE(p->Apply()) << c.messaggi.Testi().join(u'|').toStdString();
    EXPECT_FALSE(Segnata(g, 0, 0));
    EXPECT_EQ(Testo(g, 0, 0), Locale(30, "0.00"));
    EXPECT_EQ(Testo(g, 0, 1), Locale(40, "0.00"));
    EXPECT_TRUE(AvvisiEditor::avvisi.isEmpty()) << AvvisiEditor::avvisi.join(u'|').toStdString();
}
