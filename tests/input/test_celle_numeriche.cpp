// The grid cells that hold numbers take the number boxes' rule, in every grid
// of the components editor and in the other grids built without a number
// column of the kit: a second decimal separator is refused (and said), a zero
// the program wrote is replaced by the first key even after a click into the
// cell, whatever was typed goes into the cell as one number, and the keys
// that move the caret or delete (End, Home, Backspace, Delete) act on the
// text being typed, never on the grid. The cells are opened and typed into as
// a user does: current cell, editor, click, keys, Enter.

#include "griglie_di_prova.h"
#include "supporto_input.h"

#include "app/numeri.h"
#include "app/simboli_locale.h"
#include "components/elemento_struttura.h"
#include "components/physics/archivi_materiali.h"
#include "document/pagine/elaborati_attestati.h"
#include "input/ui/attestati/frm_emilia_romagna.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/celle_sola_lettura.h"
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
#include <iostream>
#include <map>
#include <optional>
#include <set>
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
    AggiungiSeVuoto(*p);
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
        // The program's filter of grid keys, installed by its first page: the
        // window editor's grids are tried here on their own.
        mCelleSolaLettura::Installa();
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
        AggiungiSeVuoto(p);
        k.compila(p);
        ASSERT_FALSE(HasFatalFailure());
        for (const QString& t : k.campi(p))
            ASSERT_TRUE(t.isEmpty()) << "not empty before saving: " << t.toStdString();
        XmlNode doc = XmlNode::NuovoDocumento(QStringLiteral("Strutture"));
        const XmlNode s = mElementoStruttura::Salvaxml(doc, p.Componente(), p.Elemento(), true, 1, QString(), -1);
        ASSERT_TRUE(s);
        frmStrutture q(*contesto, true);
        AggiungiSeVuoto(q);
        q.InCaricamento = true;
        q.Componente().Codice = p.Componente().Codice;
        mElementoStruttura::CaricaComponente(s, q.Componente(), q.Elemento(), true, archivi);
        q.InCaricamento = false;
        q.MostraComponente();
        for (const QString& t : k.campi(q))
            EXPECT_TRUE(t.isEmpty()) << "shown as " << t.toStdString();
    }
}

namespace {

// Every grid of the pages and dialogs that has cells holding numbers, built
// as its page or editor holds it.
struct GrigliaNumerica
{
    const char* nome;
    std::function<GrigliaDiProva(ContestoProva&)> prepara;
};

GrigliaDiProva NelComponente(ContestoProva& c, const std::function<QTableWidget*(frmStrutture&)>& prepara)
{
    MaterialiDiProva(*c);
    GrigliaDiProva g;
    auto f = Tieni(g.tenuta, std::make_shared<frmStrutture>(*c, true));
    AggiungiSeVuoto(*f);
    f->resize(1200, 900);
    g.finestra = f.get();
    g.griglia = prepara(*f);
    return g;
}

GrigliaDiProva DivisoriNellaPagina(ContestoProva& c, const PaginaDivisori& pagina, bool mesi)
{
    GrigliaDiProva g;
    PaginaInput* p = nullptr;
    GrigliaDivisori* d = pagina.prepara(c, g.tenuta, p);
    g.finestra = p;
    g.griglia = mesi ? static_cast<QAbstractItemView*>(pagina.griglia_mesi(p)) : d;
    QAbstractItemView* v = g.griglia;
    g.mostrata = [p, v] { InVista(p, v); };
    return g;
}

const std::vector<GrigliaNumerica>& GriglieNumeriche()
{
    static const std::vector<GrigliaNumerica> griglie{
        {"vetri del serramento", [](ContestoProva& c) { return VetriDelSerramento(c, 1); }},
        {"strati del componente, materiale d'archivio",
         [](ContestoProva& c) { return StratiDelComponente(c, QStringLiteral("LAT")); }},
        {"strati del componente, materiale locale",
         [](ContestoProva& c) { return StratiDelComponente(c, QStringLiteral("#1")); }},
        {"risultati di un opaco a dati inseriti",
         [](ContestoProva& c) {
             return NelComponente(c, [](frmStrutture& f) {
                 f.cboComponente->setCurrentIndex(0);
                 f.cboOrigineDatiOpaco->setCurrentIndex(1);
                 return f.vsRisultati;
             });
         }},
        {"risultati di un serramento a dati inseriti",
         [](ContestoProva& c) {
             return NelComponente(c, [](frmStrutture& f) {
                 f.cboComponente->setCurrentIndex(1);
                 f.cboOrigineDatiFinestrati->setCurrentIndex(1);
                 return f.vsRisultati;
             });
         }},
        {"condizioni al contorno della verifica igrometrica",
         [](ContestoProva& c) {
             return NelComponente(c, [](frmStrutture& f) {
                 f.cboComponente->setCurrentIndex(0);
                 f.rptComposizione->item(0, 1)->setText(QStringLiteral("LAT"));
                 f.rptComposizione->item(0, 5)->setText(QStringLiteral("0") + SimboliLocale::Correnti().decimale
                                                        + QStringLiteral("3"));
                 f.rc->item(1, 3)->setCheckState(Qt::Checked);
                 f.TabVerificaIgrometrica->ImpostaCompressa(false);
                 f.cboOriginedatiTempInt->setCurrentIndex(1);
                 return f.vscontorno;
             });
         }},
        {"ostruzioni dell'elemento", [](ContestoProva& c) { return OstruzioniDellElemento(c); }},
        {"elementi divisori", [](ContestoProva& c) { return DivisoriDaSoli(c); }},
        {"temperature mensili di un edificio adiacente", [](ContestoProva& c) { return TemperatureDellEdificioAdiacente(c); }},
        {"edifici adiacenti: elementi divisori",
         [](ContestoProva& c) { return DivisoriNellaPagina(c, PagineDivisori().at(0), false); }},
        {"edifici adiacenti: temperature mensili",
         [](ContestoProva& c) { return DivisoriNellaPagina(c, PagineDivisori().at(0), true); }},
        {"ambienti non climatizzati: divisori verso la zona",
         [](ContestoProva& c) { return DivisoriNellaPagina(c, PagineDivisori().at(1), false); }},
        {"ambienti non climatizzati: divisori verso l'esterno",
         [](ContestoProva& c) { return DivisoriNellaPagina(c, PagineDivisori().at(2), false); }},
        {"fattori di carico del generatore", [](ContestoProva& c) { return FattoriDiCaricoDelGeneratore(c); }},
        {"strati isolanti delle tubazioni", [](ContestoProva& c) { return StratiIsolantiDelleTubazioni(c); }},
        {"raccomandazioni dell'attestato", [](ContestoProva& c) { return RaccomandazioniDellAttestato(c); }},
        {"energia mensile del solare", [](ContestoProva& c) { return EnergiaMensileDelSolare(c); }},
        {"ostruzioni del solare termico",
         [](ContestoProva& c) {
             struct Ospite
             {
                 PaginaSolareTermico stato;
                 std::unique_ptr<frmST> p;
             };
             GrigliaDiProva g;
             auto o = Tieni(g.tenuta, std::make_shared<Ospite>());
             o->p = std::make_unique<frmST>(*c, o->stato);
             o->p->resize(1100, 900);
             o->p->cboUtilizzo->setCurrentIndex(0);
             o->p->cboOrigineDati->setCurrentIndex(1);
             o->p->cboTipologiaCollettore->setCurrentIndex(2);
             o->p->udOstruzioni_Su();
             g.finestra = o->p.get();
             g.griglia = o->p->rptOstruzioni;
             frmST* p = o->p.get();
             g.mostrata = [p] {
                 p->vp()->ensureWidgetVisible(p->rptOstruzioni);
                 QApplication::processEvents();
             };
             return g;
         }},
    };
    return griglie;
}

// The editor of a cell, opened as a user opens it: the cell clicked, then
// F2 (a double click where F2 does not open it).
QLineEdit* ApriConTasti(QAbstractItemView* g, int r, int c)
{
    const QModelIndex cella = g->model()->index(r, c);
    g->scrollTo(cella);
    QApplication::processEvents();
    const QPoint centro = g->visualRect(cella).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro);
    QApplication::processEvents();
    if (!qobject_cast<QLineEdit*>(QApplication::focusWidget()) && g->currentIndex() == cella) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : g, Qt::Key_F2);
        QApplication::processEvents();
    }
    if (!qobject_cast<QLineEdit*>(QApplication::focusWidget()) && g->currentIndex() == cella) {
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, centro);
        QApplication::processEvents();
    }
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return e && g->isAncestorOf(e) ? e : nullptr;
}

// What the grid shows of each cell: its text, its flags, whether it is shown.
struct CellaMostrata
{
    QString testo;
    int flags = 0;
    bool nascosta = false;
};
using StatoGriglia = std::map<std::pair<int, int>, CellaMostrata>;

StatoGriglia Stato(const QAbstractItemView* g)
{
    const QAbstractItemModel* m = g->model();
    StatoGriglia stato;
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            stato[{r, c}] = {i.data().toString(), int(i.flags()), g->visualRect(i).isEmpty()};
        }
    return stato;
}

// The grid shows what it showed as made, the texts of the cells typed into
// aside, and no cell's editor is open.
bool ComeFatta(const QAbstractItemView* g, const StatoGriglia& fatta, const std::set<std::pair<int, int>>& scritte)
{
    const QWidget* fuoco = QApplication::focusWidget();
    if (fuoco && fuoco != g && g->isAncestorOf(fuoco))
        return false;
    const StatoGriglia ora = Stato(g);
    return std::equal(ora.begin(), ora.end(), fatta.begin(), fatta.end(), [&scritte](const auto& a, const auto& b) {
        return a.first == b.first && a.second.flags == b.second.flags && a.second.nascosta == b.second.nascosta
               && (a.second.testo == b.second.testo || scritte.count(a.first));
    });
}

// Each cell of each grid whose editor is a number box, the case run in it
// with the grid as made; the cells tried are counted per grid, and a grid
// where none opened fails.
void InOgniCellaNumerica(ContestoProva& contesto,
                         const std::function<void(QAbstractItemView*, CasellaNumerica*, int, int)>& prova)
{
    for (const GrigliaNumerica& k : GriglieNumeriche()) {
        SCOPED_TRACE(k.nome);
        int provate = 0;
        GrigliaDiProva g = k.prepara(contesto);
        ASSERT_NE(g.griglia, nullptr);
        // The grid as made, and the cells typed into since: the grid just
        // made serves the first cell tried.
        StatoGriglia fatta = Stato(g.griglia);
        std::set<std::pair<int, int>> scritte;
        bool comeNuova = true;
        const int righe = g.griglia->model()->rowCount();
        const int colonne = g.griglia->model()->columnCount();
        for (int r = 0; r < righe; ++r) {
            for (int c = 0; c < colonne; ++c) {
                const QModelIndex i = g.griglia->model()->index(r, c);
                if (!(i.flags() & Qt::ItemIsEditable) || !(i.flags() & Qt::ItemIsEnabled))
                    continue;
                // A grid as made for each cell: what one cell takes (a
                // thickness, a conductance) must not close another. One the
                // cases before left as made (the texts they typed aside, no
                // editor open) serves the next cell; any other is made
                // afresh. A new grid for each cell cost most of the table.
                if (!comeNuova) {
                    g = k.prepara(contesto);
                    fatta = Stato(g.griglia);
                    scritte.clear();
                }
                comeNuova = false;
                MostraAttiva(*g.finestra);
                if (g.mostrata)
                    g.mostrata();
                if (g.griglia->visualRect(g.griglia->model()->index(r, c)).isEmpty()) {
                    comeNuova = ComeFatta(g.griglia, fatta, scritte);
                    continue;
                }
                QLineEdit* e = ApriConTasti(g.griglia, r, c);
                auto* numero = qobject_cast<CasellaNumerica*>(e);
                if (!numero) {
                    if (e)
                        QTest::keyClick(e, Qt::Key_Escape);
                    comeNuova = ComeFatta(g.griglia, fatta, scritte);
                    continue;
                }
                SCOPED_TRACE(QStringLiteral("cella %1,%2").arg(r).arg(c).toStdString());
                prova(g.griglia, numero, r, c);
                ++provate;
                if (::testing::Test::HasFatalFailure())
                    return;
                scritte.insert({r, c});
                comeNuova = ComeFatta(g.griglia, fatta, scritte);
            }
        }
        std::cout << k.nome << ": " << provate << " celle numeriche\n";
        EXPECT_GT(provate, 0) << "no number cell opened";
    }
}

} // namespace

// In every number cell: a value typed, then End and Backspace, Home and
// Delete, each acting on the typed text; the caret stays in the cell, the
// current cell stays where it was, and Enter stores the corrected number.
// Then the cell current with its editor closed: End and Home open it with
// the caret at the end and at the start of its text.
TEST_F(CelleNumeriche, FineInizioECancellazioniRestanoNelTestoDellaCella)
{
    const QChar d = SimboliLocale::Correnti().decimale;
    InOgniCellaNumerica(contesto, [d](QAbstractItemView* g, CasellaNumerica* e, int r, int c) {
        const QModelIndex cella = g->model()->index(r, c);
        ASSERT_NE(e, nullptr);
        const bool decimali = e->Filtro().AllowDecimal();
        // "0,25" (or 205 in a cell of whole numbers), corrected with the keys
        // into "0,2" (20).
        const QString digitato = decimali ? QStringLiteral("0") + d + QStringLiteral("25") : QStringLiteral("205");
        const QString dopoFine = digitato.chopped(1);
        const QString dopoInizio = dopoFine.mid(1);
        const QString corretto = (decimali ? QStringLiteral("0") : QStringLiteral("2")) + dopoInizio;
        // The editor F2 opened is left, and the value typed at once into
        // the current cell, as a user corrects a cell: its first key opens
        // the editor.
        QTest::keyClick(e, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(g->currentIndex(), cella);
        for (const QChar ch : digitato) {
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
            QApplication::processEvents();
        }
        e = qobject_cast<CasellaNumerica*>(QApplication::focusWidget());
        ASSERT_NE(e, nullptr) << "typing opened no number editor";
        ASSERT_EQ(e->text(), digitato);
        const struct
        {
            Qt::Key tasto;
            QString atteso;
        } passi[] = {{Qt::Key_End, digitato},
                     {Qt::Key_Backspace, dopoFine},
                     {Qt::Key_Home, dopoFine},
                     {Qt::Key_Delete, dopoInizio}};
        for (const auto& passo : passi) {
            QTest::keyClick(QApplication::focusWidget(), passo.tasto);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), e) << "key " << passo.tasto << " left the cell's editor";
            EXPECT_EQ(g->currentIndex(), cella) << "key " << passo.tasto << " moved to " << CellaCorrente(g);
            if (QApplication::focusWidget() != e)
                return;
            EXPECT_EQ(e->text(), passo.atteso) << "key " << passo.tasto;
        }
        QTest::keyClicks(e, corretto.left(1));
        EXPECT_EQ(e->text(), corretto);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        const QString mostrato = TestoCella(g, r, c);
        const std::optional<double> valore = mGlobalFunctions::LeggiNumeroUtente(mostrato);
        ASSERT_TRUE(valore.has_value()) << mostrato.toStdString();
        EXPECT_NEAR(*valore, decimali ? 0.2 : 20.0, 1e-9) << mostrato.toStdString();

        // The cell current again, its editor closed: End and Home are for
        // its text too, never a move to the row's last or first cell.
        const QPoint centro = g->visualRect(cella).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro);
        QApplication::processEvents();
        if (auto* aperto = qobject_cast<QLineEdit*>(QApplication::focusWidget()); aperto && g->isAncestorOf(aperto)) {
            QTest::keyClick(aperto, Qt::Key_Escape);
            QApplication::processEvents();
        }
        if (QApplication::focusWidget() != g || g->currentIndex() != cella)
            return;
        for (const Qt::Key tasto : {Qt::Key_End, Qt::Key_Home}) {
            QTest::keyClick(g, tasto);
            QApplication::processEvents();
            EXPECT_EQ(g->currentIndex(), cella) << "key " << tasto << " moved to " << CellaCorrente(g);
            auto* cellaAperta = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(cellaAperta && g->isAncestorOf(cellaAperta)) << "key " << tasto << " opened no editor";
            const QString testo = cellaAperta->text();
            ASSERT_FALSE(testo.isEmpty());
            if (tasto == Qt::Key_End) {
                EXPECT_EQ(cellaAperta->cursorPosition(), testo.size());
                QTest::keyClick(cellaAperta, Qt::Key_Backspace);
                EXPECT_EQ(cellaAperta->text(), testo.chopped(1));
            } else {
                EXPECT_EQ(cellaAperta->cursorPosition(), 0);
                QTest::keyClick(cellaAperta, Qt::Key_Delete);
                EXPECT_EQ(cellaAperta->text(), testo.mid(1));
            }
            EXPECT_EQ(QApplication::focusWidget(), cellaAperta);
            // Escape gives the cell its text back.
            QTest::keyClick(cellaAperta, Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_EQ(TestoCella(g, r, c), mostrato);
            if (QApplication::focusWidget() != g)
                g->setFocus(Qt::OtherFocusReason);
        }
    });
}

// In every number cell with decimals: "0,2,5" keeps one separator, the
// second refused and said, and the cell stores 0,25.
TEST_F(CelleNumeriche, UnSecondoSeparatoreERifiutatoInOgniCellaNumerica)
{
    const QChar d = SimboliLocale::Correnti().decimale;
    InOgniCellaNumerica(contesto, [d](QAbstractItemView* g, CasellaNumerica* e, int r, int c) {
        if (!e->Filtro().AllowDecimal())
            return;
        QStringList rifiuti;
        QObject::connect(e, &CasellaNumerica::TastoRifiutato, e, [&rifiuti](const QString& m) { rifiuti << m; });
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("0") + d + QStringLiteral("2") + d + QStringLiteral("5"));
        EXPECT_EQ(e->text(), QStringLiteral("0") + d + QStringLiteral("25"));
        EXPECT_EQ(rifiuti.size(), 1) << rifiuti.join(u'|').toStdString();
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        const QString mostrato = TestoCella(g, r, c);
        EXPECT_LE(mostrato.count(d), 1) << mostrato.toStdString();
        const std::optional<double> valore = mGlobalFunctions::LeggiNumeroUtente(mostrato);
        ASSERT_TRUE(valore.has_value()) << mostrato.toStdString();
        EXPECT_NEAR(*valore, 0.25, 1e-9) << mostrato.toStdString();
    });
}
