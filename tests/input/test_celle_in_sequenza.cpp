// Values typed cell after cell, each closed with Tab or Enter, land each in
// its own cell: the key that closes a cell editor moves on to the next cell,
// and the keys typed next open that cell's editor. The dividing-element grids
// of the unheated spaces and adjacent buildings pages and the adjacent
// buildings' month row, through the page and its OK; then every other grid
// whose cells are typed.

#include "supporto_input.h"

#include "document/pagine/pagina_ambienti_non_climatizzati.h"
#include "document/pagine/impianto_solare.h"
#include "document/pagine/elaborati_attestati.h"
#include "document/pagine/elaborati_relazione.h"
#include "document/pagine/impianto_generatore.h"
#include "input/ui/adiacenti/frm_edifici_adiacenti.h"
#include "input/ui/attestati/frm_emilia_romagna.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_analitico.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/relazione/frm_lex10_emilia.h"
#include "input/ui/ambienti/frm_ambienti_non_climatizzati.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_divisori.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/griglia_ostruzioni.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/solare/frm_st.h"
#include "input/ui/strutture/editor_serramento.h"
#include "input/ui/strutture/frm_strutture.h"
#include "xml/xml_node.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>

#include <functional>
#include <memory>

using namespace input_test;

namespace {

// The current cell as "row,column", for the failure messages.
std::string Corrente(const QAbstractItemView* g)
{
    return std::to_string(g->currentIndex().row()) + "," + std::to_string(g->currentIndex().column());
}

QString Testo(const QAbstractItemView* g, int r, int c)
{
    return g->model()->index(r, c).data(Qt::DisplayRole).toString();
}

QPoint Centro(const QAbstractItemView* g, int r, int c)
{
    return g->visualRect(g->model()->index(r, c)).center();
}

// The keys one by one to whatever has the focus, with the event loop running
// between them, then the key that closes the cell.
void Digita(const QString& testo, Qt::Key chiusura)
{
    for (const QChar ch : testo) {
        QWidget* fuoco = QApplication::focusWidget();
        ASSERT_NE(fuoco, nullptr);
        QTest::keyClicks(fuoco, QString(ch));
        QTest::qWait(5);
    }
    QWidget* fuoco = QApplication::focusWidget();
    ASSERT_NE(fuoco, nullptr);
    QTest::keyClick(fuoco, chiusura);
    QTest::qWait(10);
}

void ApriSezioni(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* s = qobject_cast<SezioneComprimibile*>(w))
            s->ImpostaCompressa(false);
}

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

// --- The pages with dividing-element grids --------------------------------------------

struct PaginaDivisori
{
    const char* nome;
    // Makes the page (kept by the case), fills what the save needs besides
    // the grid under test, and gives the grid.
    std::function<GrigliaDivisori*(ContestoProva&, std::shared_ptr<void>&, PaginaInput*&)> prepara;
    // The saved elements of the grid under test.
    std::function<ElencoDivisori(const std::shared_ptr<void>&)> salvati;
    bool mesi = false;
    std::function<GrigliaTemperatureMensili*(PaginaInput*)> griglia_mesi = {};
    std::function<std::array<float, 12>(const std::shared_ptr<void>&)> mesi_salvati = {};
};

struct Adiacenti
{
    PaginaEdificiAdiacenti stato;
    std::unique_ptr<frmEdificiAdiacenti> p;
};

struct Ambienti
{
    PaginaAmbientiNonClimatizzati stato;
    std::unique_ptr<frmAmbientiNonClimatizzati> p;
};

void Strutture(ContestoProva& c)
{
    c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
    EXPECT_TRUE(c.contesto->DocStruttureProgetto.LoadXmlFile(Fixture("strutture_divisori.xml")));
}

GrigliaDivisori* PreparaAmbienti(ContestoProva& c, std::shared_ptr<void>& tenuta, PaginaInput*& pagina, bool esterno)
{
    Strutture(c);
    auto a = std::make_shared<Ambienti>();
    tenuta = a;
    a->p = std::make_unique<frmAmbientiNonClimatizzati>(*c, a->stato);
    a->p->ZoneNonClimatizzate = [] { return QStringList{QString()}; };
    a->p->resize(1100, 900);
    pagina = a->p.get();
    a->p->txtDescrizione->setText(QStringLiteral("Vano scala"));
    a->p->cmbOrigineBtrx->setCurrentIndex(0);
    a->p->txtVolume->setText(N(100, "0.00"));
    a->p->txtTassoRicambio->setText(N(0.5, "0.00"));
    // The other grid holds one element.
    GrigliaDivisori* altra = esterno ? a->p->gridDivisori1 : a->p->gridDivisori2;
    EXPECT_TRUE(altra->ConfermaModifica(1, 1, QStringLiteral("Parete")));
    EXPECT_TRUE(altra->ConfermaModifica(1, 2, N(10, "0.00")));
    EXPECT_TRUE(altra->ConfermaModifica(1, 3, N(0.5, "0.000")));
    return esterno ? a->p->gridDivisori2 : a->p->gridDivisori1;
}

const std::vector<PaginaDivisori>& PagineDivisori()
{
    static const std::vector<PaginaDivisori> pagine{
        {"edifici adiacenti",
         [](ContestoProva& c, std::shared_ptr<void>& tenuta, PaginaInput*& pagina) {
             Strutture(c);
             auto a = std::make_shared<Adiacenti>();
             tenuta = a;
             a->p = std::make_unique<frmEdificiAdiacenti>(*c, a->stato);
             a->p->resize(1100, 900);
             pagina = a->p.get();
             a->p->txtDescrizione->setText(QStringLiteral("Condominio confinante"));
             return a->p->gridDivisori;
         },
         [](const std::shared_ptr<void>& t) { return static_cast<Adiacenti*>(t.get())->stato.Elementi.at(0).Divisori; },
         true, [](PaginaInput* p) { return static_cast<frmEdificiAdiacenti*>(p)->gridTemperature; },
         [](const std::shared_ptr<void>& t) {
             return static_cast<Adiacenti*>(t.get())->stato.Elementi.at(0).TemperatureMensili;
         }},
        {"ambienti non climatizzati, verso la zona",
         [](ContestoProva& c, std::shared_ptr<void>& t, PaginaInput*& p) { return PreparaAmbienti(c, t, p, false); },
         [](const std::shared_ptr<void>& t) {
             return static_cast<Ambienti*>(t.get())->stato.Elementi.at(0).DivisoriVersoZona;
         }},
        {"ambienti non climatizzati, verso l'esterno",
         [](ContestoProva& c, std::shared_ptr<void>& t, PaginaInput*& p) { return PreparaAmbienti(c, t, p, true); },
         [](const std::shared_ptr<void>& t) {
             return static_cast<Ambienti*>(t.get())->stato.Elementi.at(0).DivisoriVersoEsterno;
         }},
    };
    return pagine;
}

void InVista(PaginaInput* p, QWidget* w)
{
    ApriSezioni(w);
    p->vp()->ensureWidgetVisible(w, 10, 10);
    QApplication::processEvents();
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
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, Centro(g, 0, 1));
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, Centro(g, 0, 1));
            QTest::qWait(10);
            ASSERT_NE(QApplication::focusWidget(), g) << "no cell editor opened " << g->InModifica() << " "
                                                      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "-");
            std::vector<Digitata> celle = ElementoDigitato(0);
            for (const Digitata& x : celle) {
                ASSERT_EQ(g->currentIndex(), g->model()->index(x.riga, x.colonna)) << Corrente(g);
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
                ASSERT_EQ(g->currentIndex(), g->model()->index(x.riga, x.colonna)) << Corrente(g);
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
                EXPECT_EQ(Testo(g, x.riga, x.colonna), x.atteso) << x.riga << "," << x.colonna;

            GrigliaTemperatureMensili* mesi = k.mesi ? k.griglia_mesi(p) : nullptr;
            if (mesi) {
                InVista(p, mesi);
                QTest::mouseClick(mesi->viewport(), Qt::LeftButton, {}, Centro(mesi, 0, 0));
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
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, Centro(g, 1, 0));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, Centro(g, 1, 0));
    QTest::qWait(10);
    Digita(QString(), Qt::Key_Backtab);
    // From the code of row 2 to the area of row 1 (its U and description come from AB1).
    EXPECT_EQ(g->currentIndex(), g->model()->index(0, 2));
    EXPECT_NE(QApplication::focusWidget(), g) << "the editor of the area is open";
    Digita(QStringLiteral("7"), Qt::Key_Backtab);
    EXPECT_EQ(Testo(g, 0, 2), N(7, "0.00"));
    EXPECT_EQ(g->currentIndex(), g->model()->index(0, 0));
}

// --- Every other grid whose cells are typed ----------------------------------------------

namespace {

struct Griglia
{
    std::shared_ptr<void> tenuta;
    QWidget* finestra = nullptr;
    QAbstractItemView* griglia = nullptr;
    std::function<void()> mostrata = {};
};

struct AltraGriglia
{
    const char* nome;
    std::function<Griglia(ContestoProva&)> prepara;
    std::vector<Digitata> celle;   // typed in this order, each closed with Tab (nothing typed: only reached)
};

template <typename T>
std::shared_ptr<T> Tieni(std::shared_ptr<void>& tenuta, std::shared_ptr<T> oggetto)
{
    tenuta = oggetto;
    return oggetto;
}

void Materiali(ContestoApplicazione& c)
{
    XmlNode base = XmlNode::NuovoDocumento(QStringLiteral("Archivio_Materiali"));
    const auto materiale = [&base](const char* id, const char* cat, const char* k) {
        XmlNode m = base.NewChild(QStringLiteral("Materiali"));
        m.AddAttribute(QStringLiteral("id"), QString::fromLatin1(id));
        m.NewChild(QStringLiteral("Categoria"), QString::fromLatin1(cat));
        m.NewChild(QStringLiteral("Descrizione"), QString::fromLatin1(id));
        m.NewChild(QStringLiteral("ConduttivitaCalcolo"), QString::fromLatin1(k));
        m.NewChild(QStringLiteral("Massa_Volumica"), QStringLiteral("800"));
        m.NewChild(QStringLiteral("Capacita_Termica_Specifica"), QStringLiteral("840"));
    };
    materiale("VETRO", "VET", "1.0");
    materiale("LAT", "MUR", "0.5");
    c.DocMateriali = base;
    c.DocMaterialiUtente = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Utente"));
}

const std::vector<AltraGriglia>& AltreGriglie()
{
    static const std::vector<AltraGriglia> griglie{
        {"ostruzioni e aggetti",
         [](ContestoProva& c) {
             Griglia g;
             auto o = Tieni(g.tenuta, std::make_shared<GrigliaOstruzioni>(*c));
             o->resize(900, 120);
             g.finestra = o.get();
             g.griglia = o.get();
             return g;
         },
         {{GrigliaOstruzioni::RigaValori, 0, QStringLiteral("12"), N(12, "0.000")},
          {GrigliaOstruzioni::RigaValori, 1, QStringLiteral("4"), N(4, "0.000")},
          {GrigliaOstruzioni::RigaValori, 2, QStringLiteral("30"), N(30, "0.00")}}},
        {"strati del componente",
         [](ContestoProva& c) {
             Materiali(*c);
             Griglia g;
             auto f = Tieni(g.tenuta, std::make_shared<frmStrutture>(*c, true));
             f->resize(1200, 900);
             f->cboComponente->setCurrentIndex(0);
             f->rptComposizione->item(0, 1)->setText(QStringLiteral("#1"));
             g.finestra = f.get();
             g.griglia = f->rptComposizione;
             return g;
         },
         {{0, 4, N(0.04, "0.00"), N(0.04, "0.000")}, {0, 5, N(0.12, "0.00"), N(0.12, "0.00")}}},
        {"vetri del serramento",
         [](ContestoProva& c) {
             Materiali(*c);
             Griglia g;
             auto s = Tieni(g.tenuta, std::make_shared<EditorSerramento>());
             s->ImpostaContesto(&*c);
             s->LeggiCoefficientiRS = [](float& i, float& e) {
                 i = 0.13f;
                 e = 0.04f;
             };
             s->resize(900, 1200);
             s->cboNumLastre->setCurrentIndex(1);
             g.finestra = s.get();
             g.griglia = s->vsVetri;
             return g;
         },
         {{0, 3, N(0.1, "0.0"), N(0.1, "0.0")}, {0, 4, QStringLiteral("4"), QStringLiteral("4")}}},
        {"energia mensile del solare",
         [](ContestoProva& c) {
             struct Ospite
             {
                 PaginaSolareTermico stato;
                 std::unique_ptr<frmST> p;
             };
             Griglia g;
             auto o = Tieni(g.tenuta, std::make_shared<Ospite>());
             o->p = std::make_unique<frmST>(*c, o->stato);
             o->p->resize(1100, 900);
             o->p->cboUtilizzo->setCurrentIndex(0);
             o->p->cboOrigineDati->setCurrentIndex(0);
             g.finestra = o->p.get();
             g.griglia = o->p->rptInsManEnergia;
             frmST* p = o->p.get();
             g.mostrata = [p] {
                 p->vp()->ensureWidgetVisible(p->rptInsManEnergia);
                 QApplication::processEvents();
             };
             return g;
         },
         {{0, 0, QStringLiteral("10"), N(10, "0.00")},
          {0, 1, QStringLiteral("20"), N(20, "0.00")},
          {0, 2, QStringLiteral("30"), N(30, "0.00")}}},
        {"fattori di carico mensili del generatore",
         [](ContestoProva& c) {
             struct Ospite
             {
                 explicit Ospite(ContestoApplicazione& c) : h(c, stato, frmGeneratore::RuoloRiscaldamento) {}
                 StatoGeneratori stato;
                 frmGeneratore h;
             };
             Griglia g;
             auto o = Tieni(g.tenuta, std::make_shared<Ospite>(*c));
             o->h.resize(1200, 900);
             o->h.cmbMetodoCalcolo->setCurrentIndex(2);
             auto* a = qobject_cast<frmGeneratoreAnalitico*>(o->h.PaginaMetodo(2));
             a->TDBtipoGeneratore->setCurrentIndex(0);
             a->tdbOrigineDati->setCurrentIndex(1);
             a->FrameFattoreCarico->setChecked(true);
             g.finestra = &o->h;
             g.griglia = a->GridFC;
             return g;
         },
         {{0, 3, N(0.75, "0.00"), N(0.75, "0.00")},
          {0, 4, N(0.5, "0.00"), N(0.5, "0.00")},
          {0, 5, N(0.25, "0.00"), N(0.25, "0.00")}}},
        {"strati isolanti delle tubazioni",
         [](ContestoProva& c) {
             Griglia g;
             auto p = Tieni(g.tenuta, std::make_shared<frmAppendiceA>(*c));
             p->DefaultPercRec(80);
             p->AbilitaComboTMedia(0);
             p->PosizioneCorniciInvEst(0);
             p->AzzeraDatiAppendiceA();
             p->resize(1200, 900);
             p->cboPosTubazioni->setCurrentIndex(0);
             p->cboOrigineDatiTrasmittanza->setCurrentIndex(0);
             p->cboTipoTubazioni->setCurrentIndex(1);
             p->TabTrasmittanza->ImpostaCompressa(false);
             g.finestra = p.get();
             g.griglia = p->rptTrasmittanza;
             return g;
         },
         // The next cell is a list: Tab reaches it.
         {{0, 1, QStringLiteral("20"), QStringLiteral("20")}, {0, 2, QString(), QString()}}},
        {"raccomandazioni dell'attestato",
         [](ContestoProva& c) {
             struct Ospite
             {
                 explicit Ospite(ContestoApplicazione& c) : f(c, stato, corrente) {}
                 PaginaEmiliaRomagna stato;
                 QString corrente = QStringLiteral("Edificio");
                 frmEmiliaRomagna f;
             };
             Griglia g;
             auto o = Tieni(g.tenuta, std::make_shared<Ospite>(*c));
             o->f.GalleryClickAttestati(o->corrente, true);
             o->f.resize(1200, 900);
             g.finestra = &o->f;
             g.griglia = o->f.gridRaccomandazioni;
             return g;
         },
         {{0, 0, QStringLiteral("Cappotto"), QStringLiteral("Cappotto")},
          {0, 1, QStringLiteral("8"), QStringLiteral("8")}}},
        {"tabelle della relazione tecnica",
         [](ContestoProva& c) {
             struct Ospite
             {
                 explicit Ospite(ContestoApplicazione& c) : f(c, stato) {}
                 PaginaLex10Emilia stato;
                 frmLex10Emilia f;
             };
             Griglia g;
             auto o = Tieni(g.tenuta, std::make_shared<Ospite>(*c));
             o->f.resize(1200, 900);
             g.finestra = &o->f;
             g.griglia = o->f.vs5bEta100;
             return g;
         },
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
        Griglia g = k.prepara(c);
        ApriSezioni(g.griglia);
        MostraAttiva(*g.finestra);
        if (g.mostrata)
            g.mostrata();
        QAbstractItemView* v = g.griglia;
        const Digitata& prima = k.celle.front();
        v->scrollTo(v->model()->index(prima.riga, prima.colonna));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, Centro(v, prima.riga, prima.colonna));
        QTest::qWait(10);
        for (const Digitata& x : k.celle) {
            ASSERT_EQ(v->currentIndex(), v->model()->index(x.riga, x.colonna)) << Corrente(v);
            Digita(x.digitato, Qt::Key_Tab);
        }
        for (const Digitata& x : k.celle)
            if (!x.digitato.isEmpty())
                EXPECT_EQ(Testo(v, x.riga, x.colonna), x.atteso) << x.riga << "," << x.colonna;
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
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, Centro(g, 0, 1));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, Centro(g, 0, 1));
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
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, Centro(v, r, col));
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
