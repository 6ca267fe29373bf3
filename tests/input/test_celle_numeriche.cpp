// The grid cells that hold numbers take the number boxes' rule, in every grid
// of the components editor and in the other grids built without a number
// column of the kit: a second decimal separator is refused (and said), a zero
// the program wrote is replaced by the first key even after a click into the
// cell, whatever was typed goes into the cell as one number. The cells are
// opened and typed into as a user does: current cell, editor, click, keys,
// Enter.

#include "supporto_input.h"

#include "app/numeri.h"
#include "app/simboli_locale.h"
#include "components/elemento_struttura.h"
#include "components/physics/archivi_materiali.h"
#include "document/pagine/elaborati_attestati.h"
#include "input/ui/attestati/frm_emilia_romagna.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/strutture/editor_serramento.h"
#include "input/ui/strutture/frm_strutture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>

using namespace input_test;

namespace {

QString T(const QTableWidget* g, int r, int c)
{
    const QTableWidgetItem* i = g->item(r, c);
    return i ? i->text() : QString();
}

// The cell's editor, opened as F2 or a double click opens it.
QLineEdit* ApriCella(QTableWidget* g, int r, int c)
{
    const QModelIndex cella = g->model()->index(r, c);
    g->scrollTo(cella);
    g->setFocus(Qt::OtherFocusReason);
    g->setCurrentIndex(cella);
    if (!qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        g->edit(cella);
    QCoreApplication::processEvents();
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// A page that holds a grid of numbers, and the cell tried.
struct Griglia {
    std::unique_ptr<QWidget> pagina;
    QTableWidget* griglia = nullptr;
    int riga = 0;
    int colonna = 0;
};

struct CasoGriglia {
    const char* nome;
    std::function<Griglia(ContestoApplicazione&, PaginaEmiliaRomagna&, QString&)> prepara;
};

void Materiale(XmlNode& doc, const char* id, const char* conduttivita)
{
    XmlNode m = doc.NewChild(QStringLiteral("Materiali"));
    m.AddAttribute(QStringLiteral("id"), QString::fromLatin1(id));
    m.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Mattone forato"));
    m.NewChild(QStringLiteral("Categoria"), QStringLiteral("MUR"));
    m.NewChild(QStringLiteral("ConduttivitaCalcolo"), QString::fromLatin1(conduttivita));
    m.NewChild(QStringLiteral("Massa_Volumica"), QStringLiteral("800"));
    m.NewChild(QStringLiteral("Capacita_Termica_Specifica"), QStringLiteral("840"));
    m.NewChild(QStringLiteral("ResVapDry"), QStringLiteral("10"));
}

frmStrutture* Editor(ContestoApplicazione& c, Griglia& g)
{
    auto* p = new frmStrutture(c, true);
    g.pagina.reset(p);
    p->resize(1200, 900);
    MostraAttiva(*p);
    return p;
}

std::vector<CasoGriglia> Griglie()
{
    return {
        {"spessore di uno strato",
         [](ContestoApplicazione& c, PaginaEmiliaRomagna&, QString&) {
             Griglia g;
             frmStrutture* p = Editor(c, g);
             p->cboComponente->setCurrentIndex(0);
             p->rptComposizione->item(0, 1)->setText(QStringLiteral("LAT"));
             g.griglia = p->rptComposizione;
             g.colonna = 5;
             return g;
         }},
        {"resistenza superficiale interna di un opaco a dati inseriti",
         [](ContestoApplicazione& c, PaginaEmiliaRomagna&, QString&) {
             Griglia g;
             frmStrutture* p = Editor(c, g);
             p->cboComponente->setCurrentIndex(0);
             p->cboOrigineDatiOpaco->setCurrentIndex(1);
             g.griglia = p->vsRisultati;
             g.riga = 2;
             g.colonna = 2;
             return g;
         }},
        {"area del vetro di un serramento a dati inseriti",
         [](ContestoApplicazione& c, PaginaEmiliaRomagna&, QString&) {
             Griglia g;
             frmStrutture* p = Editor(c, g);
             p->cboComponente->setCurrentIndex(1);
             p->cboOrigineDatiFinestrati->setCurrentIndex(1);
             g.griglia = p->vsRisultati;
             g.riga = 2;
             g.colonna = 2;
             return g;
         }},
        {"temperatura interna della verifica igrometrica",
         [](ContestoApplicazione& c, PaginaEmiliaRomagna&, QString&) {
             Griglia g;
             frmStrutture* p = Editor(c, g);
             p->cboComponente->setCurrentIndex(0);
             p->rptComposizione->item(0, 1)->setText(QStringLiteral("LAT"));
             p->rptComposizione->item(0, 5)->setText(QStringLiteral("0") + SimboliLocale::Correnti().decimale
                                                     + QStringLiteral("3"));
             p->rc->item(1, 3)->setCheckState(Qt::Checked);
             p->TabVerificaIgrometrica->ImpostaCompressa(false);
             p->cboOriginedatiTempInt->setCurrentIndex(1);
             g.griglia = p->vscontorno;
             g.riga = 3;
             g.colonna = 1;
             return g;
         }},
        {"energia primaria risparmiata di una raccomandazione",
         [](ContestoApplicazione& c, PaginaEmiliaRomagna& stato, QString& attestato) {
             Griglia g;
             attestato = QStringLiteral("Edificio");
             auto* p = new frmEmiliaRomagna(c, stato, attestato);
             g.pagina.reset(p);
             p->resize(1000, 900);
             // The certificate chosen: its data can be edited.
             p->GalleryClickAttestati(attestato, true);
             MostraAttiva(*p);
             g.griglia = p->gridRaccomandazioni;
             g.colonna = 2;
             return g;
         }},
    };
}

class CelleNumeriche : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XmlNode base = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Base"));
        Materiale(base, "LAT", "0.5");
        (*contesto).DocMateriali = base;
        (*contesto).DocMaterialiUtente = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Utente"));
    }

    ContestoProva contesto{true};
    PaginaEmiliaRomagna emilia;
    QString attestato;
};

} // namespace

// Every number cell: "1,2,5" typed keeps one separator, the second key
// refused and said; the cell holds the number typed without it.
TEST_F(CelleNumeriche, UnSecondoSeparatoreERifiutatoInOgniGriglia)
{
    const QChar d = SimboliLocale::Correnti().decimale;
    for (const CasoGriglia& k : Griglie()) {
        SCOPED_TRACE(k.nome);
        Griglia g = k.prepara(*contesto, emilia, attestato);
        ASSERT_NE(g.griglia, nullptr);
        ASSERT_TRUE(g.griglia->isVisible());
        QLineEdit* editor = ApriCella(g.griglia, g.riga, g.colonna);
        ASSERT_NE(qobject_cast<CasellaNumerica*>(editor), nullptr) << "the cell's editor is no number box";
        contesto.messaggi.ClearReportlist();
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("1") + d + QStringLiteral("2") + d + QStringLiteral("5"));
        EXPECT_EQ(editor->text(), QStringLiteral("1") + d + QStringLiteral("25"));
        // The refused key is named in the messages.
        bool detto = false;
        for (const auto& r : contesto.messaggi.Righe())
            detto = detto || r.testo.contains(QStringLiteral("separatore decimale"));
        EXPECT_TRUE(detto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        const QString cella = T(g.griglia, g.riga, g.colonna);
        EXPECT_LE(cella.count(d), 1) << qPrintable(cella);
        EXPECT_TRUE(mGlobalFunctions::LeggiNumeroUtente(cella).has_value()) << qPrintable(cella);
    }
}

// A zero the program shows in a cell is replaced by what is typed, also
// after a click into the open cell (the caret then stands after its decimals).
TEST_F(CelleNumeriche, UnoZeroMostratoESostituitoDopoUnClic)
{
    const QChar d = SimboliLocale::Correnti().decimale;
    for (const CasoGriglia& k : Griglie()) {
        SCOPED_TRACE(k.nome);
        Griglia g = k.prepara(*contesto, emilia, attestato);
        ASSERT_NE(g.griglia, nullptr);
        QTableWidgetItem* i = g.griglia->item(g.riga, g.colonna);
        ASSERT_NE(i, nullptr);
        i->setText((QStringLiteral("0") + d + QStringLiteral("000")));
        QLineEdit* editor = ApriCella(g.griglia, g.riga, g.colonna);
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->text(), (QStringLiteral("0") + d + QStringLiteral("000")));
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->width() - 3, editor->height() / 2));
        QTest::keyClicks(editor, QStringLiteral("28"));
        EXPECT_EQ(editor->text(), QStringLiteral("28"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(T(g.griglia, g.riga, g.colonna), QStringLiteral("28"));
    }
}

// What the component does not hold (surface resistances, a panel's Up, a
// layer's thickness left empty) comes back empty when the component is
// shown again, never as 0 that a check would refuse or a verdict judge.
TEST_F(CelleNumeriche, UnValoreSconosciutoTornaVuoto)
{
    const ArchiviMateriali archivi{(*contesto).DocMateriali, (*contesto).DocMaterialiUtente};
    struct Caso
    {
        const char* nome;
        std::function<void(frmStrutture&)> compila;
        std::function<QStringList(frmStrutture&)> campi;
    };
    const Caso casi[] = {
        {"parete senza resistenze superficiali né spessore",
         [](frmStrutture& p) {
             p.cboComponente->setCurrentIndex(0);
             p.txtCodice->setText(QStringLiteral("M1"));
             p.cboGiacitura->setCurrentIndex(0);
             p.rptComposizione->item(0, 1)->setText(QStringLiteral("LAT"));
             p.txtRsi->clear();
             p.txtRse->clear();
         },
         [](frmStrutture& p) { return QStringList{p.txtRsi->text(), p.txtRse->text(), T(p.rptComposizione, 0, 5)}; }},
        {"finestra senza Up",
         [](frmStrutture& p) {
             p.cboComponente->setCurrentIndex(1);
             p.txtCodice->setText(QStringLiteral("F1"));
             p.cboGiacitura->setCurrentIndex(0);
             auto* e = qobject_cast<EditorSerramento*>(p.frmSerramenti1);
             ASSERT_NE(e, nullptr);
             e->txtAg->setText(QStringLiteral("1"));
             e->txtTrasmittanzaPannelli->clear();
         },
         [](frmStrutture& p) {
             auto* e = qobject_cast<EditorSerramento*>(p.frmSerramenti1);
             return QStringList{e ? e->txtTrasmittanzaPannelli->text() : QStringLiteral("?")};
         }},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        frmStrutture p(*contesto, true);
        k.compila(p);
        ASSERT_FALSE(HasFatalFailure());
        for (const QString& t : k.campi(p))
            ASSERT_TRUE(t.isEmpty()) << "not empty before saving: " << t.toStdString();
        XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
        const XmlNode s = mElementoStruttura::Salvaxml(doc, p.Componente(), p.Elemento(), true, 1, QString(), -1);
        ASSERT_TRUE(s);
        frmStrutture q(*contesto, true);
        q.InCaricamento = true;
        q.Componente().Codice = p.Componente().Codice;
        mElementoStruttura::CaricaComponente(s, q.Componente(), q.Elemento(), true, archivi);
        q.InCaricamento = false;
        q.MostraComponente();
        for (const QString& t : k.campi(q))
            EXPECT_TRUE(t.isEmpty()) << "shown as " << t.toStdString();
    }
}
