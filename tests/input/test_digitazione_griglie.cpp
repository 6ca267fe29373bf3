// Typing straight into the cells of every editable grid, the way a person
// does: the cell is made current in a freshly focused grid (no double-click),
// the keys arrive one at a time with the event loop running between them, and
// Tab leaves the cell. Every typed character must reach the stored value: the
// first key opens the editor and must not be selected away by the next one.

#include "supporto_input.h"

#include "document/pagine/elaborati_attestati.h"
#include "document/pagine/elaborati_relazione.h"
#include "document/pagine/impianto_generatore.h"
#include "input/ui/adiacenti/frm_edifici_adiacenti.h"
#include "input/ui/attestati/frm_emilia_romagna.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_analitico.h"
#include "input/ui/griglia_divisori.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/griglia_ostruzioni.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/relazione/frm_lex10_emilia.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/strutture/editor_serramento.h"
#include "input/ui/strutture/frm_strutture.h"
#include "xml/xml_node.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QStandardItemModel>
#include <QTableWidget>

#include <functional>
#include <memory>

using namespace input_test;

namespace {

// What a case builds: the window that holds the grid (kept alive with the
// page states it needs), the grid, the cell, and how to read the stored text.
struct Bersaglio
{
    std::shared_ptr<void> tenuta;
    QWidget* finestra = nullptr;
    QAbstractItemView* griglia = nullptr;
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

QString Decimale(double v, const char* formato)
{
    return Locale(v, formato);
}

// Materials of a small archive: a glass and a brick for the windows and
// walls typed below.
void MaterialiDiProva(ContestoApplicazione& c)
{
    XmlNode base = XmlNode::NuovoDocumento(QStringLiteral("Archivio_Materiali"));
    const auto materiale = [&base](const char* id, const char* cat, const char* descr, const char* k) {
        XmlNode m = base.NewChild(QStringLiteral("Materiali"));
        m.AddAttribute(QStringLiteral("id"), QString::fromLatin1(id));
        m.NewChild(QStringLiteral("Categoria"), QString::fromLatin1(cat));
        m.NewChild(QStringLiteral("Descrizione"), QString::fromLatin1(descr));
        m.NewChild(QStringLiteral("ConduttivitaCalcolo"), QString::fromLatin1(k));
        m.NewChild(QStringLiteral("Massa_Volumica"), QStringLiteral("800"));
        m.NewChild(QStringLiteral("Capacita_Termica_Specifica"), QStringLiteral("840"));
    };
    materiale("VETRO", "VET", "Vetro", "1.0");
    materiale("LAT", "MUR", "Mattone forato", "0.5");
    c.DocMateriali = base;
    c.DocMaterialiUtente = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Utente"));
}

template <typename T>
std::shared_ptr<T> Tieni(std::shared_ptr<void>& tenuta, std::shared_ptr<T> oggetto)
{
    tenuta = oggetto;
    return oggetto;
}

QString Cella(const QAbstractItemView* g, int r, int c)
{
    return g->model()->index(r, c).data(Qt::DisplayRole).toString();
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
    static const std::vector<Caso> casi{
        {"vetri del serramento: intercapedine", QStringLiteral("16"), QStringLiteral("16"),
         [](ContestoProva& c) {
             MaterialiDiProva(*c);
             Bersaglio b;
             auto s = Tieni(b.tenuta, std::make_shared<EditorSerramento>());
             s->ImpostaContesto(&*c);
             s->LeggiCoefficientiRS = [](float& i, float& e) {
                 i = 0.13f;
                 e = 0.04f;
             };
             s->resize(900, 1200);
             s->cboNumLastre->setCurrentIndex(1);
             b.finestra = s.get();
             b.griglia = s->vsVetri;
             b.riga = 1;
             b.colonna = 4;
             b.valore = [s] { return s->Cella(2, 4); };
             return b;
         }},
        {"vetri del serramento: lastra", QStringLiteral("12"), QStringLiteral("12"),
         [](ContestoProva& c) {
             MaterialiDiProva(*c);
             Bersaglio b;
             auto s = Tieni(b.tenuta, std::make_shared<EditorSerramento>());
             s->ImpostaContesto(&*c);
             s->LeggiCoefficientiRS = [](float& i, float& e) {
                 i = 0.13f;
                 e = 0.04f;
             };
             s->resize(900, 1200);
             s->cboNumLastre->setCurrentIndex(0);
             b.finestra = s.get();
             b.griglia = s->vsVetri;
             b.riga = 0;
             b.colonna = 4;
             b.valore = [s] { return s->Cella(1, 4); };
             return b;
         }},
        {"vetri del serramento: codice del vetro", QStringLiteral("vetro"), QStringLiteral("VETRO"),
         [](ContestoProva& c) {
             MaterialiDiProva(*c);
             Bersaglio b;
             auto s = Tieni(b.tenuta, std::make_shared<EditorSerramento>());
             s->ImpostaContesto(&*c);
             s->LeggiCoefficientiRS = [](float& i, float& e) {
                 i = 0.13f;
                 e = 0.04f;
             };
             s->resize(900, 1200);
             s->cboNumLastre->setCurrentIndex(0);
             b.finestra = s.get();
             b.griglia = s->vsVetri;
             b.riga = 0;
             b.colonna = 1;
             b.valore = [s] { return s->Cella(1, 1); };
             return b;
         }},
        {"strati del componente: codice del materiale", QStringLiteral("lat"), QStringLiteral("LAT"),
         [](ContestoProva& c) {
             MaterialiDiProva(*c);
             Bersaglio b;
             auto f = Tieni(b.tenuta, std::make_shared<frmStrutture>(*c, true));
             f->resize(1200, 900);
             f->cboComponente->setCurrentIndex(0);
             b.finestra = f.get();
             b.griglia = f->rptComposizione;
             b.riga = 0;
             b.colonna = 1;
             b.valore = [f] { return Cella(f->rptComposizione, 0, 1); };
             return b;
         }},
        {"strati del componente: spessore", Decimale(0.25, "0.00"), Decimale(0.25, "0.00"),
         [](ContestoProva& c) {
             MaterialiDiProva(*c);
             Bersaglio b;
             auto f = Tieni(b.tenuta, std::make_shared<frmStrutture>(*c, true));
             f->resize(1200, 900);
             f->cboComponente->setCurrentIndex(0);
             f->rptComposizione->item(0, 1)->setText(QStringLiteral("LAT"));
             b.finestra = f.get();
             b.griglia = f->rptComposizione;
             b.riga = 0;
             b.colonna = 5;
             b.valore = [f] { return Cella(f->rptComposizione, 0, 5); };
             return b;
         }},
        // A typed conductivity is kept to the four decimals a stored layer holds:
        // the editor computes with the value the calculation will read.
        {"strati del componente: conduttività di un materiale locale", Decimale(0.03752, "0.00000"),
         Decimale(0.0375, "0.0000"),
         [](ContestoProva& c) {
             MaterialiDiProva(*c);
             Bersaglio b;
             auto f = Tieni(b.tenuta, std::make_shared<frmStrutture>(*c, true));
             f->resize(1200, 900);
             f->cboComponente->setCurrentIndex(0);
             f->rptComposizione->item(0, 1)->setText(QStringLiteral("#1"));
             b.finestra = f.get();
             b.griglia = f->rptComposizione;
             b.riga = 0;
             b.colonna = 4;
             b.valore = [f] { return Cella(f->rptComposizione, 0, 4); };
             return b;
         }},
        {"ostruzioni dell'elemento: distanza", QStringLiteral("12"), Decimale(12, "0.000"),
         [](ContestoProva& c) {
             Bersaglio b;
             auto g = Tieni(b.tenuta, std::make_shared<GrigliaOstruzioni>(*c));
             g->resize(800, 120);
             b.finestra = g.get();
             b.griglia = g.get();
             b.riga = GrigliaOstruzioni::RigaValori;
             b.colonna = 0;
             b.valore = [g] { return g->Testo(0); };
             return b;
         }},
        {"elementi divisori: codice del componente", QStringLiteral("ab1"), QStringLiteral("AB1"),
         [](ContestoProva& c) {
             c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
             EXPECT_TRUE(c.contesto->DocStruttureProgetto.LoadXmlFile(Fixture("strutture_divisori.xml")));
             Bersaglio b;
             auto finestra = Tieni(b.tenuta, std::make_shared<QWidget>());
             finestra->resize(900, 400);
             auto* picker = new ucReport(*c, finestra.get());
             auto* g = new GrigliaDivisori(*c, GrigliaDivisori::Famiglia::VersoEdificio, picker, finestra.get());
             g->setGeometry(10, 10, 860, g->height());
             b.finestra = finestra.get();
             b.griglia = g;
             b.riga = 0;
             b.colonna = GrigliaDivisori::ColonnaCodice;
             b.valore = [g] { return g->Testo(1, GrigliaDivisori::ColonnaCodice); };
             return b;
         }},
        {"elementi divisori: superficie", QStringLiteral("125"), Decimale(125, "0.00"),
         [](ContestoProva& c) {
             c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
             EXPECT_TRUE(c.contesto->DocStruttureProgetto.LoadXmlFile(Fixture("strutture_divisori.xml")));
             Bersaglio b;
             auto finestra = Tieni(b.tenuta, std::make_shared<QWidget>());
             finestra->resize(900, 400);
             auto* picker = new ucReport(*c, finestra.get());
             auto* g = new GrigliaDivisori(*c, GrigliaDivisori::Famiglia::VersoEdificio, picker, finestra.get());
             g->setGeometry(10, 10, 860, g->height());
             b.finestra = finestra.get();
             b.griglia = g;
             b.riga = 0;
             b.colonna = GrigliaDivisori::ColonnaSuperficie;
             b.valore = [g] { return g->Testo(1, GrigliaDivisori::ColonnaSuperficie); };
             return b;
         }},
        {"temperature mensili dell'edificio adiacente", QStringLiteral("18"), Decimale(18, "0.00"),
         [](ContestoProva& c) {
             Bersaglio b;
             auto g = Tieni(b.tenuta, std::make_shared<GrigliaTemperatureMensili>(*c));
             g->resize(900, 120);
             b.finestra = g.get();
             b.griglia = g.get();
             b.riga = 0;
             b.colonna = 0;
             b.valore = [g] { return g->Testo(1); };
             return b;
         }},
        {"fattori di carico del generatore", Decimale(0.75, "0.00"), Decimale(0.75, "0.00"),
         [](ContestoProva& c) {
             struct Ospite
             {
                 explicit Ospite(ContestoApplicazione& c) : h(c, stato, frmGeneratore::RuoloRiscaldamento) {}
                 StatoGeneratori stato;
                 frmGeneratore h;
             };
             Bersaglio b;
             auto o = Tieni(b.tenuta, std::make_shared<Ospite>(*c));
             o->h.resize(1200, 900);
             o->h.cmbMetodoCalcolo->setCurrentIndex(2);
             auto* a = qobject_cast<frmGeneratoreAnalitico*>(o->h.PaginaMetodo(2));
             a->TDBtipoGeneratore->setCurrentIndex(0);
             a->tdbOrigineDati->setCurrentIndex(1);
             a->FrameFattoreCarico->setChecked(true);
             b.finestra = &o->h;
             b.griglia = a->GridFC;
             b.riga = 0;
             b.colonna = 3;
             b.valore = [a] { return a->GridFC->Testo(0, 3); };
             return b;
         }},
        {"strati isolanti delle tubazioni", QStringLiteral("20"), QStringLiteral("20"),
         [](ContestoProva& c) {
             Bersaglio b;
             auto p = Tieni(b.tenuta, std::make_shared<frmAppendiceA>(*c));
             p->DefaultPercRec(80);
             p->AbilitaComboTMedia(0);
             p->PosizioneCorniciInvEst(0);
             p->AzzeraDatiAppendiceA();
             p->resize(1200, 900);
             p->cboPosTubazioni->setCurrentIndex(0);
             p->cboOrigineDatiTrasmittanza->setCurrentIndex(0);
             p->cboTipoTubazioni->setCurrentIndex(1);
             p->TabTrasmittanza->ImpostaCompressa(false);
             b.finestra = p.get();
             b.griglia = p->rptTrasmittanza;
             b.riga = 0;
             b.colonna = 1;
             b.valore = [p] { return p->rptTrasmittanza->Testo(0, 1); };
             return b;
         }},
        {"raccomandazioni dell'attestato", QStringLiteral("Cappotto"), QStringLiteral("Cappotto"),
         [](ContestoProva& c) {
             struct Ospite
             {
                 explicit Ospite(ContestoApplicazione& c) : f(c, stato, corrente) {}
                 PaginaEmiliaRomagna stato;
                 QString corrente = QStringLiteral("Edificio");
                 frmEmiliaRomagna f;
             };
             Bersaglio b;
             auto o = Tieni(b.tenuta, std::make_shared<Ospite>(*c));
             o->f.GalleryClickAttestati(o->corrente, true);
             o->f.resize(1200, 900);
             b.finestra = &o->f;
             b.griglia = o->f.gridRaccomandazioni;
             b.riga = 0;
             b.colonna = 0;
             b.valore = [o] { return o->f.gridRaccomandazioni->item(0, 0)->text(); };
             return b;
         }},
        {"tabelle della relazione tecnica", QStringLiteral("935"), QStringLiteral("935"),
         [](ContestoProva& c) {
             struct Ospite
             {
                 explicit Ospite(ContestoApplicazione& c) : f(c, stato) {}
                 PaginaLex10Emilia stato;
                 frmLex10Emilia f;
             };
             Bersaglio b;
             auto o = Tieni(b.tenuta, std::make_shared<Ospite>(*c));
             o->f.resize(1200, 900);
             b.finestra = &o->f;
             b.griglia = o->f.vs5bEta100;
             b.riga = 4;
             b.colonna = 1;
             b.valore = [o] { return o->f.vs5bEta100->item(4, 1)->text(); };
             return b;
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
        for (QWidget* w = b.griglia; w; w = w->parentWidget())
            if (auto* s = qobject_cast<SezioneComprimibile*>(w))
                s->ImpostaCompressa(false);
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
    f.resize(1200, 900);
    f.cboComponente->setCurrentIndex(0);
    const char* codici[] = {"LAT", "VETRO", "LAT"};
    for (int i = 0; i < 3; ++i) {
        if (i > 0)
            f.ToolBarComponenti(QStringLiteral("aggiungi"));
        f.rptComposizione->item(i, 1)->setText(QString::fromLatin1(codici[i]));
    }
    for (QWidget* w = f.rptComposizione; w; w = w->parentWidget())
        if (auto* s = qobject_cast<SezioneComprimibile*>(w))
            s->ImpostaCompressa(false);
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
