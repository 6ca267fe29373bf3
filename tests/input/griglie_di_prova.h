#pragma once
// The grids whose cells are typed into, each built as its page or editor
// holds it, for the typing tests: the window that holds the grid (kept alive
// with the page states it needs) and the grid; the dividing-element pages
// with their grids, ready to be saved; the keys typed as a person does.

#include "supporto_input.h"

#include "document/pagine/elaborati_attestati.h"
#include "document/pagine/elaborati_relazione.h"
#include "document/pagine/impianto_generatore.h"
#include "document/pagine/impianto_solare.h"
#include "document/pagine/pagina_ambienti_non_climatizzati.h"
#include "input/ui/adiacenti/frm_edifici_adiacenti.h"
#include "input/ui/ambienti/frm_ambienti_non_climatizzati.h"
#include "input/ui/attestati/frm_emilia_romagna.h"
#include "input/ui/casella_numerica.h"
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
#include "input/ui/solare/frm_st.h"
#include "input/ui/strutture/editor_serramento.h"
#include "input/ui/strutture/frm_strutture.h"
#include "xml/xml_node.h"

#include <QAbstractItemView>
#include <QScrollArea>
#include <QTableWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace input_test {

template <typename T>
std::shared_ptr<T> Tieni(std::shared_ptr<void>& tenuta, std::shared_ptr<T> oggetto)
{
    tenuta = oggetto;
    return oggetto;
}

// What a cell shows.
inline QString TestoCella(const QAbstractItemView* g, int r, int c)
{
    return g->model()->index(r, c).data(Qt::DisplayRole).toString();
}

inline QPoint CentroCella(const QAbstractItemView* g, int r, int c)
{
    return g->visualRect(g->model()->index(r, c)).center();
}

// The current cell as "row,column", for the failure messages.
inline std::string CellaCorrente(const QAbstractItemView* g)
{
    return std::to_string(g->currentIndex().row()) + "," + std::to_string(g->currentIndex().column());
}

// The collapsible sections that hold the widget are open.
inline void ApriSezioni(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* s = qobject_cast<SezioneComprimibile*>(w))
            s->ImpostaCompressa(false);
}

// The keys one by one to whatever has the focus, with the event loop running
// between them, then the key that closes the cell.
inline void Digita(const QString& testo, Qt::Key chiusura)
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

// Materials of a small archive: a glass and a brick for the windows and
// walls typed into the grids.
inline void MaterialiDiProva(ContestoApplicazione& c)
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

// The project components the dividing-element grids look codes up in.
inline void StruttureDivisori(ContestoProva& c)
{
    c.contesto->DocStruttureProgetto = XmlNode::NuovoDocumento();
    EXPECT_TRUE(c.contesto->DocStruttureProgetto.LoadXmlFile(Fixture("strutture_divisori.xml")));
}

// --- Single grids ---------------------------------------------------------------------------

struct GrigliaDiProva
{
    std::shared_ptr<void> tenuta;
    QWidget* finestra = nullptr;
    QAbstractItemView* griglia = nullptr;
    // Brings the grid into view once the window shows (nothing when it is).
    std::function<void()> mostrata = {};
};

// The panes of a window's glazing: the list index of the pane count.
inline GrigliaDiProva VetriDelSerramento(ContestoProva& c, int numeroLastre)
{
    MaterialiDiProva(*c);
    GrigliaDiProva g;
    auto s = Tieni(g.tenuta, std::make_shared<EditorSerramento>());
    s->ImpostaContesto(&*c);
    s->LeggiCoefficientiRS = [](float& i, float& e) {
        i = 0.13f;
        e = 0.04f;
    };
    s->resize(900, 1200);
    s->cboNumLastre->setCurrentIndex(numeroLastre);
    g.finestra = s.get();
    g.griglia = s->vsVetri;
    return g;
}

// The layers of an opaque component, the first one's material code given
// ("#1" a local material, empty none).
inline GrigliaDiProva StratiDelComponente(ContestoProva& c, const QString& primoMateriale = {})
{
    MaterialiDiProva(*c);
    GrigliaDiProva g;
    auto f = Tieni(g.tenuta, std::make_shared<frmStrutture>(*c, true));
    f->resize(1200, 900);
    AggiungiSeVuoto(*f);
    f->cboComponente->setCurrentIndex(0);
    if (!primoMateriale.isEmpty())
        f->rptComposizione->item(0, 1)->setText(primoMateriale);
    g.finestra = f.get();
    g.griglia = f->rptComposizione;
    return g;
}

inline GrigliaDiProva OstruzioniDellElemento(ContestoProva& c)
{
    GrigliaDiProva g;
    auto o = Tieni(g.tenuta, std::make_shared<GrigliaOstruzioni>(*c));
    o->resize(900, 120);
    g.finestra = o.get();
    g.griglia = o.get();
    return g;
}

// A dividing-element grid alone, with its component picker, in a window.
inline GrigliaDiProva DivisoriDaSoli(ContestoProva& c)
{
    StruttureDivisori(c);
    GrigliaDiProva g;
    auto finestra = Tieni(g.tenuta, std::make_shared<QWidget>());
    finestra->resize(900, 400);
    auto* picker = new ucReport(*c, finestra.get());
    auto* d = new GrigliaDivisori(*c, GrigliaDivisori::Famiglia::VersoEdificio, picker, finestra.get());
    d->setGeometry(10, 10, 860, d->height());
    g.finestra = finestra.get();
    g.griglia = d;
    return g;
}

inline GrigliaDiProva TemperatureDellEdificioAdiacente(ContestoProva& c)
{
    GrigliaDiProva g;
    auto m = Tieni(g.tenuta, std::make_shared<GrigliaTemperatureMensili>(*c));
    m->resize(900, 120);
    g.finestra = m.get();
    g.griglia = m.get();
    return g;
}

// The monthly load factors of an analytic heating generator.
inline GrigliaDiProva FattoriDiCaricoDelGeneratore(ContestoProva& c)
{
    struct Ospite
    {
        explicit Ospite(ContestoApplicazione& c) : h(c, stato, frmGeneratore::RuoloRiscaldamento) {}
        StatoGeneratori stato;
        frmGeneratore h;
    };
    GrigliaDiProva g;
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
}

// The insulating layers of the pipes.
inline GrigliaDiProva StratiIsolantiDelleTubazioni(ContestoProva& c)
{
    GrigliaDiProva g;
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
}

inline GrigliaDiProva RaccomandazioniDellAttestato(ContestoProva& c)
{
    struct Ospite
    {
        explicit Ospite(ContestoApplicazione& c) : f(c, stato, corrente) {}
        PaginaEmiliaRomagna stato;
        QString corrente = QStringLiteral("Edificio");
        frmEmiliaRomagna f;
    };
    GrigliaDiProva g;
    auto o = Tieni(g.tenuta, std::make_shared<Ospite>(*c));
    o->f.GalleryClickAttestati(o->corrente, true);
    o->f.resize(1200, 900);
    g.finestra = &o->f;
    g.griglia = o->f.gridRaccomandazioni;
    return g;
}

inline GrigliaDiProva TabelleDellaRelazione(ContestoProva& c)
{
    struct Ospite
    {
        explicit Ospite(ContestoApplicazione& c) : f(c, stato) {}
        PaginaLex10Emilia stato;
        frmLex10Emilia f;
    };
    GrigliaDiProva g;
    auto o = Tieni(g.tenuta, std::make_shared<Ospite>(*c));
    o->f.resize(1200, 900);
    g.finestra = &o->f;
    g.griglia = o->f.vs5bEta100;
    return g;
}

// The monthly energy typed on the solar thermal page.
inline GrigliaDiProva EnergiaMensileDelSolare(ContestoProva& c)
{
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
    o->p->cboOrigineDati->setCurrentIndex(0);
    g.finestra = o->p.get();
    g.griglia = o->p->rptInsManEnergia;
    frmST* p = o->p.get();
    g.mostrata = [p] {
        p->vp()->ensureWidgetVisible(p->rptInsManEnergia);
        QApplication::processEvents();
    };
    return g;
}

// --- The pages with dividing-element grids ---------------------------------------------------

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

struct PaginaAdiacenti
{
    PaginaEdificiAdiacenti stato;
    std::unique_ptr<frmEdificiAdiacenti> p;
};

struct PaginaAmbienti
{
    PaginaAmbientiNonClimatizzati stato;
    std::unique_ptr<frmAmbientiNonClimatizzati> p;
};

inline GrigliaDivisori* PreparaAmbienti(ContestoProva& c, std::shared_ptr<void>& tenuta, PaginaInput*& pagina,
                                        bool esterno)
{
    StruttureDivisori(c);
    auto a = std::make_shared<PaginaAmbienti>();
    tenuta = a;
    a->p = std::make_unique<frmAmbientiNonClimatizzati>(*c, a->stato);
    a->p->ZoneNonClimatizzate = [] { return QStringList{QString()}; };
    a->p->resize(1100, 900);
    pagina = a->p.get();
    AggiungiSeVuoto(*a->p);
    a->p->txtDescrizione->setText(QStringLiteral("Vano scala"));
    a->p->cmbOrigineBtrx->setCurrentIndex(0);
    a->p->txtVolume->setText(Locale(100, "0.00"));
    a->p->txtTassoRicambio->setText(Locale(0.5, "0.00"));
    // The other grid holds one element.
    GrigliaDivisori* altra = esterno ? a->p->gridDivisori1 : a->p->gridDivisori2;
    EXPECT_TRUE(altra->ConfermaModifica(1, 1, QStringLiteral("Parete")));
    EXPECT_TRUE(altra->ConfermaModifica(1, 2, Locale(10, "0.00")));
    EXPECT_TRUE(altra->ConfermaModifica(1, 3, Locale(0.5, "0.000")));
    return esterno ? a->p->gridDivisori2 : a->p->gridDivisori1;
}

// Every dividing-element grid of the program: the adjacent buildings page
// (with its month row) and both grids of the unheated spaces page.
inline const std::vector<PaginaDivisori>& PagineDivisori()
{
    static const std::vector<PaginaDivisori> pagine{
        {"edifici adiacenti",
         [](ContestoProva& c, std::shared_ptr<void>& tenuta, PaginaInput*& pagina) {
             StruttureDivisori(c);
             auto a = std::make_shared<PaginaAdiacenti>();
             tenuta = a;
             a->p = std::make_unique<frmEdificiAdiacenti>(*c, a->stato);
             a->p->resize(1100, 900);
             pagina = a->p.get();
             AggiungiSeVuoto(*a->p);
             a->p->txtDescrizione->setText(QStringLiteral("Condominio confinante"));
             return a->p->gridDivisori;
         },
         [](const std::shared_ptr<void>& t) {
             return static_cast<PaginaAdiacenti*>(t.get())->stato.Elementi.at(0).Divisori;
         },
         true, [](PaginaInput* p) { return static_cast<frmEdificiAdiacenti*>(p)->gridTemperature; },
         [](const std::shared_ptr<void>& t) {
             return static_cast<PaginaAdiacenti*>(t.get())->stato.Elementi.at(0).TemperatureMensili;
         }},
        {"ambienti non climatizzati, verso la zona",
         [](ContestoProva& c, std::shared_ptr<void>& t, PaginaInput*& p) { return PreparaAmbienti(c, t, p, false); },
         [](const std::shared_ptr<void>& t) {
             return static_cast<PaginaAmbienti*>(t.get())->stato.Elementi.at(0).DivisoriVersoZona;
         }},
        {"ambienti non climatizzati, verso l'esterno",
         [](ContestoProva& c, std::shared_ptr<void>& t, PaginaInput*& p) { return PreparaAmbienti(c, t, p, true); },
         [](const std::shared_ptr<void>& t) {
             return static_cast<PaginaAmbienti*>(t.get())->stato.Elementi.at(0).DivisoriVersoEsterno;
         }},
    };
    return pagine;
}

// The widget brought into view on its page, its sections open.
inline void InVista(PaginaInput* p, QWidget* w)
{
    ApriSezioni(w);
    p->vp()->ensureWidgetVisible(w, 10, 10);
    QApplication::processEvents();
}

} // namespace input_test
