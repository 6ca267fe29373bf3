// The list gestures a user makes without looking twice: "Aggiungi" clicked and
// the new element typed at once, every key landing in its first field or
// cell; the search box entered while the component shown has unsaved edits,
// no key lost to the question; OK clicked under a list scrolled out of view,
// the page left where it was.

#include "supporto_input.h"

#include "components/archivio_materiali.h"
#include "document/pagine/pagina_involucro_opaco.h"
#include "document/pagine/pagina_involucro_trasparente.h"
#include "document/pagine/pagina_ponti_termici.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/materiali/frm_materiali.h"
#include "input/ui/opaco/frm_involucro_opaco.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/ponti_termici/frm_ponti_termici.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/trasparente/frm_involucro_trasparente.h"
#include "xml/xml_node.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace input_test;

namespace {

// The keys one by one to whatever has the focus, as the keyboard sends them.
void Tasti(const QString& testo)
{
    for (const QChar ch : testo) {
        QWidget* fuoco = QApplication::focusWidget();
        ASSERT_NE(fuoco, nullptr);
        QTest::keyClicks(fuoco, QString(ch));
    }
}

void Clic(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QApplication::processEvents();
}

// A field typed over, as the keys bring it.
void Digita(QLineEdit* campo, const QString& testo)
{
    Clic(campo);
    QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
    Tasti(testo);
}

void MaterialiDiProva(ContestoApplicazione& c)
{
    XmlNode base = XmlNode::NuovoDocumento(QStringLiteral("Archivio_Materiali"));
    XmlNode m = base.NewChild(QStringLiteral("Materiali"));
    m.AddAttribute(QStringLiteral("id"), QStringLiteral("LAT"));
    m.NewChild(QStringLiteral("Categoria"), QStringLiteral("MUR"));
    m.NewChild(QStringLiteral("Descrizione"), QStringLiteral("Mattone forato"));
    m.NewChild(QStringLiteral("ConduttivitaCalcolo"), QStringLiteral("0.5"));
    m.NewChild(QStringLiteral("Massa_Volumica"), QStringLiteral("800"));
    m.NewChild(QStringLiteral("Capacita_Termica_Specifica"), QStringLiteral("840"));
    c.DocMateriali = base;
    c.DocMaterialiUtente = XmlNode::NuovoDocumento(QStringLiteral("Materiali_Utente"));
}

// The button of the layer grid's toolbar with that caption.
QWidget* PulsanteStrati(frmStrutture& f, const QString& didascalia)
{
    for (QAction* a : f.lblToolbar->actions())
        if (a->text() == didascalia)
            return f.lblToolbar->widgetForAction(a);
    return nullptr;
}

class Risposta : public InterfacciaDialoghi
{
public:
    explicit Risposta(qint16 id) : id_(id) {}
    qint16 MostraDialogo(const RichiestaDialogo& r) override
    {
        domande << r.testo;
        return id_;
    }
    QStringList domande;

private:
    qint16 id_;
};

struct Componenti
{
    explicit Componenti(ContestoProva& c)
    {
        (*c).DocStruttureProgetto = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
        MaterialiDiProva(*c);
        f = std::make_unique<frmStrutture>(*c, true);
        f->resize(1300, 900);
        MostraAttiva(*f);
        // Its first element, opened as the user does.
        AggiungiSeVuoto(*f);
    }
    std::unique_ptr<frmStrutture> f;
};

} // namespace

// The layer grid of an opaque component: the user was typing the
// description, clicks "Aggiungi" (or "Duplica") on the grid's toolbar and
// types the material's code at once; the code lands in the new layer's code
// cell, the description is untouched.
TEST(TastiDopoAggiungi, StratoDelComponente)
{
    for (const char* comando : {"Aggiungi", "Duplica"}) {
        SCOPED_TRACE(comando);
        ContestoProva c(true);
        Componenti k(c);
        frmStrutture& f = *k.f;
        f.cboComponente->setCurrentIndex(TipoStruttura::Opaco);
        QApplication::processEvents();
        ASSERT_TRUE(f.rptComposizione->isVisible());
        f.rptComposizione->item(0, 1)->setText(QStringLiteral("LAT"));
        Digita(f.txtDescrizione, QStringLiteral("Muro esterno"));
        QWidget* pulsante = PulsanteStrati(f, QString::fromLatin1(comando));
        ASSERT_NE(pulsante, nullptr);
        Clic(pulsante);
        ASSERT_EQ(f.rptComposizione->rowCount(), 2);
        EXPECT_EQ(f.rptComposizione->currentRow(), 1);
        Tasti(QStringLiteral("lat"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(f.rptComposizione->item(1, 1)->text(), QStringLiteral("LAT"));
        EXPECT_EQ(f.txtDescrizione->text(), QStringLiteral("Muro esterno"));
    }
}

// The component list: "Aggiungi" clicked while the user was in the search
// box's neighbourhood (the list itself); the new component's code takes the
// keys at once.
TEST(TastiDopoAggiungi, ComponenteNuovo)
{
    ContestoProva c(true);
    Componenti k(c);
    frmStrutture& f = *k.f;
    f.cboComponente->setCurrentIndex(TipoStruttura::PonteTermico);
    f.txtCodice->setText(QStringLiteral("A"));
    f.txtDescrizione->setText(QStringLiteral("Ponte A"));
    f.cboOrigineDatiPonteTermico->setCurrentIndex(1);
    f.TxtTrasmittanzaPT->setText(Locale(0.1, "0.000"));
    ASSERT_TRUE(f.PBSalva_Click());
    Clic(f.rptStrutture->viewport());
    Clic(f.btnGrid->Voce(PannelloAttivita::Aggiungi));
    EXPECT_EQ(QApplication::focusWidget(), f.txtCodice);
    Tasti(QStringLiteral("B12"));
    EXPECT_EQ(f.txtCodice->text(), QStringLiteral("B12"));
    EXPECT_EQ(f.CodiceRiga(f.RigaCorrente()), QString());
}

// The search box entered with unsaved edits on the component shown: they
// are stored through OK when the box is entered, nothing asked, and every
// key typed then lands in the box and filters the list.
TEST(RicercaComponenti, EntrataConfermaLeModificheNessunTastoPerso)
{
    ContestoProva c(true);
    Componenti comp(c);
    frmStrutture& f = *comp.f;
    for (const char* codice : {"PA", "PB"}) {
        if (!f.CodiceRiga(f.RigaCorrente()).isEmpty())
            f.btnGrid->Clic(PannelloAttivita::Aggiungi);
        f.cboComponente->setCurrentIndex(TipoStruttura::PonteTermico);
        f.txtCodice->setText(QString::fromLatin1(codice));
        f.txtDescrizione->setText(QStringLiteral("Ponte ") + QString::fromLatin1(codice));
        f.cboOrigineDatiPonteTermico->setCurrentIndex(1);
        f.TxtTrasmittanzaPT->setText(Locale(0.1, "0.000"));
        ASSERT_TRUE(f.PBSalva_Click());
    }
    QTest::mouseClick(f.rptStrutture->viewport(), Qt::LeftButton, Qt::NoModifier,
                      f.rptStrutture->visualRect(f.rptStrutture->model()->index(0, 1)).center());
    ASSERT_EQ(f.RigaCorrente(), 0);
    Digita(f.txtDescrizione, QStringLiteral("Ponte rivisto"));
    ASSERT_TRUE(f.ModificheNonSalvate());
    Risposta risposta(ModuloC::IdAnnulla);
    (*c).Dialoghi = &risposta;
    Clic(f.txtCerca);
    EXPECT_TRUE(risposta.domande.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f.txtCerca);
    Tasti(QStringLiteral("PB"));
    EXPECT_EQ(f.txtCerca->text(), QStringLiteral("PB"));
    EXPECT_EQ(f.RigheMostrate(), 1);
    EXPECT_EQ(f.txtCodice->text(), QStringLiteral("PB"));
    EXPECT_TRUE((*c).DocStruttureProgetto.GetXml().contains(QStringLiteral("Ponte rivisto")));
    (*c).Dialoghi = &c.dialoghi;
}

// The same on the materials editor's search, for a user material edited
// and not saved whose check refuses it (the test's material lacks the data
// OK asks for): entering the search stops, the edit stays on screen and
// nothing is stored or asked.
TEST(RicercaComponenti, MaterialeRifiutatoAllEntrataResta)
{
    ContestoProva c(true);
    MaterialiDiProva(*c);
    DatiMateriale d;
    d.Descrizione = QStringLiteral("Isolante");
    d.OrigineDati = QStringLiteral("Scheda");
    mArchivioMateriali::InserisciMateriale((*c).DocMaterialiUtente, QStringLiteral("U1"), d);
    frmMateriali p(*c);
    p.resize(1000, 800);
    MostraAttiva(p);
    int riga = -1;
    for (int r = 0; r < p.NumeroRighe(); ++r)
        if (p.Cella(r, frmMateriali::cCodice) == QLatin1String("U1"))
            riga = r;
    ASSERT_GE(riga, 0);
    p.SelezionaRiga(riga);
    Digita(p.txtDescrizione, QStringLiteral("Isolante rivisto"));
    ASSERT_TRUE(p.FormModificato());
    Risposta risposta(ModuloC::IdAnnulla);
    (*c).Dialoghi = &risposta;
    Clic(p.txtCerca);
    EXPECT_TRUE(risposta.domande.isEmpty());
    EXPECT_TRUE(p.FormModificato());
    EXPECT_NE(QApplication::focusWidget(), p.txtCerca);
    EXPECT_TRUE(p.txtCerca->text().isEmpty());
    EXPECT_EQ(p.txtDescrizione->text(), QStringLiteral("Isolante rivisto"));
    EXPECT_FALSE((*c).DocMaterialiUtente.GetXml().contains(QStringLiteral("Isolante rivisto")));
    (*c).Dialoghi = &c.dialoghi;
}

namespace {

// A zone element page with one valid element, scrolled so that the list's
// row sits above the visible part; what clicking OK does to the scrolling.
struct PaginaElenco
{
    const char* nome;
    std::function<PaginaInput*(ContestoProva&, std::shared_ptr<void>&)> prepara;
    std::function<QWidget*(PaginaInput*)> griglia;
};

} // namespace

TEST(PaginaFerma, OkSottoUnElencoFuoriVista)
{
    const PaginaElenco casi[] = {
        {"trasparente",
         [](ContestoProva& c, std::shared_ptr<void>& tieni) -> PaginaInput* {
             c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
             EXPECT_TRUE(c.contesto->DocStruttureProgetto.LoadXmlFile(Fixture("strutture_progetto.xml")));
             auto stato = std::make_shared<PaginaInvolucroTrasparente>();
             tieni = stato;
             auto* p = new frmInvolucroTrasparente(*c, *stato);
             AggiungiSeVuoto(*p);
             p->cmbOrigineTrasmittanza->setCurrentIndex(1);
             p->txtDescrizione->setText(QStringLiteral("Finestra sud"));
             p->txtNumeroSerramenti->setText(QStringLiteral("2"));
             p->txtSuperficieSerramento->setText(Locale(1.5, "0.00"));
             p->cmbEsposizione->setCurrentIndex(6);
             p->txtTrasmittanza->setText(Locale(2.2, "0.000"));
             p->txtSuperficieVetro->setText(Locale(1.2, "0.00"));
             p->cmbOrigineGgln->setCurrentIndex(1);
             p->txtggl->setText(Locale(0.75, "0.00"));
             return p;
         },
         [](PaginaInput* p) -> QWidget* {
             return static_cast<frmInvolucroTrasparente*>(p)->rptInvolucroTr->Vista();
         }},
        {"ponti termici",
         [](ContestoProva& c, std::shared_ptr<void>& tieni) -> PaginaInput* {
             c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
             c.contesto->CartellaImmagini = QStringLiteral(BRX_DATA_DIR "/Immagini");
             auto stato = std::make_shared<PaginaPontiTermici>();
             tieni = stato;
             auto* p = new frmPontiTermici(*c, *stato);
             AggiungiSeVuoto(*p);
             p->cboOrigineDatiStruttura->setCurrentIndex(1);
             p->txtDescrizione->setText(QStringLiteral("Balcone"));
             p->txtLunghezza->setText(Locale(4, "0.00"));
             p->cboOrigineDati->setCurrentIndex(1);
             p->txtTrasmittanza->setText(Locale(0.5, "0.000"));
             return p;
         },
         [](PaginaInput* p) -> QWidget* { return static_cast<frmPontiTermici*>(p)->rptPontiTermici->Vista(); }},
    };
    for (const PaginaElenco& k : casi) {
        SCOPED_TRACE(k.nome);
        ContestoProva c;
        std::shared_ptr<void> tieni;
        std::unique_ptr<PaginaInput> p(k.prepara(c, tieni));
        p->resize(1100, 300);
        MostraAttiva(*p);
        QWidget* griglia = k.griglia(p.get());
        QScrollBar* barra = p->vp()->verticalScrollBar();
        ASSERT_TRUE(p->vp()->widget()->isAncestorOf(griglia));
        const int y = griglia->mapTo(p->vp()->widget(), QPoint(0, 0)).y();
        // From the row just cut by the top edge to the list out of sight.
        int provati = 0;
        for (const int oltre : {30, 45, griglia->height() + 10}) {
            SCOPED_TRACE(oltre);
            if (y + oltre > barra->maximum())
                continue;
            ++provati;
            // The user was typing in the panel, then clicked OK.
            Clic(p->findChild<QLineEdit*>(QStringLiteral("txtDescrizione")));
            barra->setValue(y + oltre);
            QApplication::processEvents();
            const int prima = barra->value();
            Clic(p->crnPulsanti()->btnSalva);
            EXPECT_EQ(barra->value(), prima);
        }
        EXPECT_GT(provati, 0) << "the page must scroll for the test to mean anything: list at " << y << ", scrolls up to "
                              << barra->maximum();
    }
}

namespace {

// Where a widget is in the page's visible part.
QRect InVista(PaginaInput& p, QWidget* w)
{
    return QRect(w->mapTo(p.vp()->viewport(), QPoint(0, 0)), w->size());
}

} // namespace

// A component code typed, then Tab: the next field is cut by the bottom edge
// by a third of its height, yet seen; the page stays still, so that the next
// click lands where the user sees the fields. A next field wholly under the
// edge is brought into view: the keyboard took the focus out of sight.
TEST(PaginaFerma, TabVersoUnCampoAlBordo)
{
    struct Caso
    {
        const char* nome;
        std::function<PaginaInput*(ContestoProva&, std::shared_ptr<void>&)> prepara;
        const char* campo;
        const char* valore;
    };
    const Caso casi[] = {
        {"opaco, codice",
         [](ContestoProva& c, std::shared_ptr<void>& tieni) -> PaginaInput* {
             auto stato = std::make_shared<PaginaInvolucroOpaco>();
             tieni = stato;
             auto* p = new frmInvolucroOpaco(*c, *stato);
             AggiungiSeVuoto(*p);
             p->cmbOrigineTrasmittanza->setCurrentIndex(2);
             return p;
         },
         "txtCodiceStruttura", "PAR3"},
        {"opaco, superficie",
         [](ContestoProva& c, std::shared_ptr<void>& tieni) -> PaginaInput* {
             auto stato = std::make_shared<PaginaInvolucroOpaco>();
             tieni = stato;
             auto* p = new frmInvolucroOpaco(*c, *stato);
             AggiungiSeVuoto(*p);
             p->cmbOrigineTrasmittanza->setCurrentIndex(1);
             return p;
         },
         "txtSuperficie", "143"},
        {"trasparente, codice",
         [](ContestoProva& c, std::shared_ptr<void>& tieni) -> PaginaInput* {
             auto stato = std::make_shared<PaginaInvolucroTrasparente>();
             tieni = stato;
             auto* p = new frmInvolucroTrasparente(*c, *stato);
             AggiungiSeVuoto(*p);
             p->cmbOrigineTrasmittanza->setCurrentIndex(2);
             return p;
         },
         "txtCodiceStruttura", "FIN1"},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        ContestoProva c;
        c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
        ASSERT_TRUE(c.contesto->DocStruttureProgetto.LoadXmlFile(Fixture("strutture_progetto.xml")));
        std::shared_ptr<void> tieni;
        std::unique_ptr<PaginaInput> p(k.prepara(c, tieni));
        p->resize(1100, 420);
        MostraAttiva(*p);
        auto* campo = p->findChild<QLineEdit*>(QString::fromLatin1(k.campo));
        ASSERT_NE(campo, nullptr);
        QScrollBar* barra = p->vp()->verticalScrollBar();
        // The field Tab leads to, seen from the top of the page.
        barra->setValue(0);
        Clic(campo);
        QTest::keyClick(campo, Qt::Key_Tab);
        QWidget* prossimo = QApplication::focusWidget();
        ASSERT_NE(prossimo, nullptr);
        ASSERT_NE(prossimo, campo);
        const int alto = p->vp()->viewport()->height();
        const int y = prossimo->mapTo(p->vp()->widget(), QPoint(0, 0)).y();
        const int h = prossimo->height();
        struct Posizione
        {
            const char* nome;
            int valore;
            bool ferma;
        };
        // The page's value that puts the next field's bottom `sotto` pixels under the edge.
        const auto taglio = [&](int sotto) -> int { return y + h - alto - sotto; };
        const Posizione posizioni[] = {{"un terzo tagliato", taglio(h / 3), true},
                                       {"un pixel tagliato", taglio(1), true},
                                       {"tutto sotto il bordo", taglio(h + 2), false}};
        int provati = 0;
        for (const Posizione& pos : posizioni) {
            SCOPED_TRACE(pos.nome);
            if (pos.valore < barra->minimum() || pos.valore > barra->maximum())
                continue;
            barra->setValue(pos.valore);
            QApplication::processEvents();
            if (!p->vp()->viewport()->rect().contains(InVista(*p, campo)))
                continue;
            ++provati;
            const int prima = barra->value();
            Digita(campo, QString::fromLatin1(k.valore));
            EXPECT_EQ(barra->value(), prima) << "moved while typing";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), prossimo);
            if (pos.ferma)
                EXPECT_EQ(barra->value(), prima);
            else
                EXPECT_TRUE(p->vp()->viewport()->rect().contains(InVista(*p, prossimo)))
                    << "the field the keyboard went to is out of sight";
        }
        EXPECT_GT(provati, 1) << "the page must scroll for the test to mean anything";
    }
}

// The layer grid: the caret left in a cell of the third layer, the number of
// the first row clicked, then "Elimina": the first layer goes, the others
// stay. A click on a row number makes that row the current one, the editor
// that was open closed with what it held.
TEST(RigaNumerata, ClicSulNumeroPoiElimina)
{
    ContestoProva c(true);
    Componenti k(c);
    frmStrutture& f = *k.f;
    f.cboComponente->setCurrentIndex(TipoStruttura::Opaco);
    QApplication::processEvents();
    QTableWidget* g = f.rptComposizione;
    ASSERT_TRUE(g->isVisible());
    ASSERT_TRUE(g->verticalHeader()->isVisible());
    g->item(0, 1)->setText(QStringLiteral("LAT"));
    for (int i = 0; i < 2; ++i)
        Clic(PulsanteStrati(f, QStringLiteral("Aggiungi")));
    ASSERT_EQ(g->rowCount(), 3);
    const QString spessori[] = {Locale(0.1, "0.00"), Locale(0.2, "0.00"), Locale(0.3, "0.00")};
    for (int r = 0; r < 3; ++r) {
        g->item(r, 1)->setText(QStringLiteral("LAT"));
        g->item(r, 5)->setText(spessori[r]);
    }
    // The caret in the third layer's thickness, its editor open.
    g->setCurrentCell(2, 5);
    g->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(g, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), g) << "the cell editor is open";

    QHeaderView* numeri = g->verticalHeader();
    QTest::mouseClick(numeri->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(numeri->width() / 2, numeri->sectionViewportPosition(0) + numeri->sectionSize(0) / 2));
    QApplication::processEvents();
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_TRUE(g->selectionModel()->isSelected(g->currentIndex()));
    EXPECT_EQ(g->item(2, 5)->text(), spessori[2]) << "the editor closed with what it held";

    c.dialoghi.Si = true;
    Clic(PulsanteStrati(f, QStringLiteral("Elimina")));
    ASSERT_EQ(c.dialoghi.Domande, 1);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 5)->text(), spessori[1]);
    EXPECT_EQ(g->item(1, 5)->text(), spessori[2]);
}
