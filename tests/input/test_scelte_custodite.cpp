// A choice made in a list never drops what the user typed below it without a
// word: where the values still apply they stay, elsewhere the page asks
// ("Sì" / "No") and "No" gives back the previous choice with every value. The
// fields are filled and the lists chosen with the keyboard, as a user does.

#include "supporto_input.h"

#include "../tastiera.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/impianto_generatore.h"
#include "document/pagine/pagina_capacita_termica.h"
#include "document/pagine/impianto_solare.h"
#include "input/ui/capacita/frm_capacita_termica.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/frm_generatore_analitico.h"
#include "input/ui/generatori/frm_generatore_direttiva.h"
#include "input/ui/generatori/frm_generatore_rend_precalcolati.h"
#include "input/ui/generatori/uc_temp_acqua.h"
#include "input/ui/guardia_scelte.h"
#include "input/ui/pagina_input.h"
#include "input/ui/verificatore_campi.h"
#include "input/ui/solare/frm_st.h"
#include "document/pagine/pagina_pavimenti.h"
#include "input/ui/pavimenti/frm_pavimenti.h"
#include "document/pagine/pagina_ventilazione.h"
#include "input/ui/ventilazione/frm_ventilazione.h"
#include "input/ui/sezione_comprimibile.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include <functional>
#include <memory>

using namespace input_test;
using tastiera::Digita;
using tastiera::Scegli;
using tastiera::Clicca;
using tastiera::ScegliDallElenco;

namespace {

QString N(double v)
{
    return mGlobal::TestoNumeroLocale(v);
}

double V(const QString& testo)
{
    return mGlobalFunctions::LeggiNumeroLocale(testo);
}

void Mostra(QWidget& w)
{
    w.resize(1200, 900);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // A list page's first element, opened as the user does.
    AggiungiSeVuoto(w);
}

// The Delete key on a list: no entry, as the user clears it.
void Svuota(ComboScelta* lista)
{
    lista->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClick(lista, Qt::Key_Delete);
    QApplication::processEvents();
}

// The heating generator page on a method.
struct Generatore
{
    ContestoProva c;
    StatoGeneratori stato;
    std::unique_ptr<frmGeneratore> f;
    explicit Generatore(int metodo)
    {
        f = std::make_unique<frmGeneratore>(*c, stato, frmGeneratore::RuoloRiscaldamento);
        Mostra(*f);
        Scegli(f->cmbMetodoCalcolo, metodo);
    }
    frmGeneratoreAnalitico& Analitico() { return *qobject_cast<frmGeneratoreAnalitico*>(f->PaginaMetodo(2)); }
    frmGeneratoreDirettiva& Direttiva() { return *qobject_cast<frmGeneratoreDirettiva*>(f->PaginaMetodo(1)); }
    ucTempAcqua& Acqua() { return *Analitico().ucTempAcqua; }
    // Regulation by outdoor temperature and its five design values, typed.
    void Climatica()
    {
        ucTempAcqua& u = Acqua();
        Scegli(u.cmbTipoRegolazione, 0);
        Digita(u.txtEsponenteCurvaCaratt, N(1.3));
        Digita(u.txtTempMandataProgetto, N(55));
        Digita(u.txtTempRitornoProgetto, N(45));
        Digita(u.txtPotTermicaUnitaTerminali, N(17));
        Digita(u.txtTempAmbiente, N(20));
    }
    bool ClimaticaIntatta()
    {
        ucTempAcqua& u = Acqua();
        const auto v = [](const CasellaNumerica* c) { return V(c->text()); };
        return u.cmbTipoRegolazione->currentIndex() == 0 && v(u.txtEsponenteCurvaCaratt) == 1.3
               && v(u.txtTempMandataProgetto) == 55.0 && v(u.txtTempRitornoProgetto) == 45.0
               && v(u.txtPotTermicaUnitaTerminali) == 17.0 && v(u.txtTempAmbiente) == 20.0
               && u.txtTempMandataProgetto->isVisibleTo(f.get());
    }
};

// A page whose list shapes a table of floors: "Per piano" keeps its rows,
// "Nessuno" takes them away, "Valori azzerati" empties their values and
// "Valori tipici" writes the page's own.
class PaginaPiani : public PaginaInput
{
public:
    explicit PaginaPiani(ContestoApplicazione& contesto) : PaginaInput(contesto)
    {
        lista = new ComboScelta(Corpo());
        lista->Riempi({QStringLiteral("Per piano"), QStringLiteral("Nessuno"), QStringLiteral("Valori azzerati"),
                       QStringLiteral("Valori tipici")});
        lista->setCurrentIndex(0);
        modello = new QStandardItemModel(0, 2, this);
        modello->setHorizontalHeaderLabels({QStringLiteral("Piano"), QStringLiteral("Superficie [m²]")});
        Righe();
        vista = new QTableView(Corpo());
        vista->setModel(modello);
        AggiungiAlCorpo(lista);
        AggiungiAlCorpo(vista);
        Verificatore().Didascalia(lista, QStringLiteral("Suddivisione"));
        Verificatore().Didascalia(vista, QStringLiteral("Piani"));
        lista->ImpostaReazione([this](int i) {
            if (i == 1)
                modello->setRowCount(0);
            else if (modello->rowCount() == 0)
                Righe();
            for (int r = 0; r < modello->rowCount(); ++r)
                if (i == 2 || i == 3)
                    modello->item(r, 1)->setText(i == 3 ? QStringLiteral("100") : QString());
        });
        CompletaCostruzione();
    }
    // The cell of a floor's area typed as a user does: F2, the keys, Return.
    void Digita(int riga, const QString& testo)
    {
        vista->setFocus(Qt::TabFocusReason);
        vista->setCurrentIndex(modello->index(riga, 1));
        QTest::keyClick(vista, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, testo);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    QString Area(int riga) const
    {
        return riga < modello->rowCount() ? modello->item(riga, 1)->text() : QString();
    }

    ComboScelta* lista = nullptr;
    QStandardItemModel* modello = nullptr;
    QTableView* vista = nullptr;

private:
    void Righe()
    {
        for (const QString& piano : {QStringLiteral("Terra"), QStringLiteral("Primo")}) {
            auto* nome = new QStandardItem(piano);
            nome->setEditable(false);
            modello->appendRow({nome, new QStandardItem});
        }
    }
};

} // namespace

// A choice that empties a table's cells or takes its rows away names each
// value typed there by the table, its row and its column; "No" gives back the
// choice and every cell, "Sì" lets them go. Values the page itself wrote at
// an earlier choice go without a question.
TEST(SceltaCustodita, CelleDellaTabellaNominate)
{
    for (const int voce : {1, 2}) {
        for (const bool si : {false, true}) {
            SCOPED_TRACE(std::to_string(voce) + (si ? " / Sì" : " / No"));
            ContestoProva c;
            PaginaPiani p(*c);
            Mostra(p);
            p.Digita(0, QStringLiteral("120"));
            ASSERT_EQ(p.Area(0), QStringLiteral("120"));
            c.dialoghi.Si = si;
            ScegliDallElenco(p.lista, voce);
            ASSERT_EQ(c.dialoghi.Domande, 1) << "nothing asked";
            const QString testo = c.dialoghi.Richieste.first().testo;
            EXPECT_TRUE(testo.contains(QStringLiteral("Piani, Terra, Superficie [m²] (120)"))) << testo.toStdString();
            EXPECT_FALSE(testo.contains(QStringLiteral("Primo"))) << testo.toStdString();
            if (si) {
                EXPECT_EQ(p.lista->currentIndex(), voce);
                EXPECT_TRUE(p.Area(0).isEmpty());
            } else {
                EXPECT_EQ(p.lista->currentIndex(), 0);
                EXPECT_EQ(p.Area(0), QStringLiteral("120"));
                EXPECT_EQ(p.modello->rowCount(), 2);
            }
        }
    }
    // The page's own values, written at the previous choice: no question.
    ContestoProva c;
    PaginaPiani p(*c);
    Mostra(p);
    ScegliDallElenco(p.lista, 3);
    ASSERT_EQ(p.Area(1), QStringLiteral("100"));
    ScegliDallElenco(p.lista, 2);
    EXPECT_EQ(c.dialoghi.Domande, 0);
    EXPECT_TRUE(p.Area(1).isEmpty());
}

// The water temperatures: the regulation and its five values typed while no
// origin is chosen stay when the standard is chosen, with no question; they
// are stored with it.
TEST(SceltaCustodita, OrigineDelleTemperatureDopoLaRegolazione)
{
    Generatore g(2);
    ucTempAcqua& u = g.Acqua();
    Svuota(u.cmbOrigineTemperatureAcqua);
    ASSERT_EQ(u.cmbOrigineTemperatureAcqua->currentIndex(), -1);
    g.Climatica();
    ScegliDallElenco(u.cmbOrigineTemperatureAcqua, 0);
    EXPECT_EQ(g.c.dialoghi.Domande, 0);
    EXPECT_EQ(u.cmbOrigineTemperatureAcqua->currentIndex(), 0);
    EXPECT_TRUE(g.ClimaticaIntatta());
    u.CaricaDatiTemperature();
    EXPECT_EQ(u.Dati().Origine, 0);
    EXPECT_EQ(u.Dati().TipoRegolazione, 0);
    EXPECT_DOUBLE_EQ(u.Dati().EsponenteCurva, 1.3);
    EXPECT_DOUBLE_EQ(u.Dati().TemperaturaMandataProgetto, 55.0);
    EXPECT_DOUBLE_EQ(u.Dati().TemperaturaRitornoProgetto, 45.0);
    EXPECT_DOUBLE_EQ(u.Dati().PotenzaTerminali, 17.0);
    EXPECT_DOUBLE_EQ(u.Dati().TemperaturaAmbienteProgetto, 20.0);
}

// On every page where a choice empties or replaces values typed below it: the
// question names them; "No" keeps the previous choice and every value, "Sì"
// lets the choice do what it does.
TEST(SceltaCustodita, OgniSceltaCheCancellaChiedePrima)
{
    struct Caso
    {
        const char* nome;
        // Builds the page, types the values; returns the page.
        std::function<QWidget*(ContestoProva&, std::shared_ptr<void>&)> prepara;
        // The list and the entry that drops the values.
        std::function<std::pair<ComboScelta*, int>(QWidget*)> scelta;
        // True when the typed values and the previous choice are all there.
        std::function<bool(QWidget*)> intatti;
        const char* nominato;  // a caption the question names
    };
    const Caso casi[] = {
        {"temperature dell'acqua: da calcolate a inserite",
         [](ContestoProva&, std::shared_ptr<void>& tiene) -> QWidget* {
             auto g = std::make_shared<Generatore>(2);
             tiene = g;
             Scegli(g->Acqua().cmbOrigineTemperatureAcqua, 0);
             g->Climatica();
             return g->f.get();
         },
         [](QWidget* w) {
             auto* f = static_cast<frmGeneratore*>(w);
             return std::pair{qobject_cast<frmGeneratoreAnalitico*>(f->PaginaMetodo(2))->ucTempAcqua->cmbOrigineTemperatureAcqua,
                              1};
         },
         [](QWidget* w) -> bool {
             auto* f = static_cast<frmGeneratore*>(w);
             ucTempAcqua& u = *qobject_cast<frmGeneratoreAnalitico*>(f->PaginaMetodo(2))->ucTempAcqua;
             return u.cmbOrigineTemperatureAcqua->currentIndex() == 0 && u.cmbTipoRegolazione->currentIndex() == 0
                    && V(u.txtTempMandataProgetto->text()) == 55.0
                    && V(u.txtEsponenteCurvaCaratt->text()) == 1.3
                    && u.txtTempAmbiente->isVisibleTo(f);
         },
         "Esponente della curva"},
        {"direttiva: il combustibile sostituisce il fattore digitato",
         [](ContestoProva&, std::shared_ptr<void>& tiene) -> QWidget* {
             auto g = std::make_shared<Generatore>(1);
             tiene = g;
             Digita(g->Direttiva().txtFattoreConversioneEP, N(2.5));
             return g->f.get();
         },
         [](QWidget* w) {
             auto* f = static_cast<frmGeneratore*>(w);
             return std::pair{qobject_cast<frmGeneratoreDirettiva*>(f->PaginaMetodo(1))->TDBtipoCombustibile, 0};
         },
         [](QWidget* w) -> bool {
             auto* f = static_cast<frmGeneratore*>(w);
             auto* d = qobject_cast<frmGeneratoreDirettiva*>(f->PaginaMetodo(1));
             return d->TDBtipoCombustibile->currentIndex() == -1
                    && V(d->txtFattoreConversioneEP->text()) == 2.5;
         },
         nullptr},
        {"capacità termica: da inserita a prospetto",
         [](ContestoProva& c, std::shared_ptr<void>& tiene) -> QWidget* {
             auto stato = std::make_shared<PaginaCapacitaTermica>();
             auto* p = new frmCapacitaTermica(*c, *stato);
             tiene = stato;
             Mostra(*p);
             Scegli(p->cmbOrigineCapacita, 1);
             Digita(p->txtCapacitaTermica, N(165));
             return p;
         },
         [](QWidget* w) { return std::pair{static_cast<frmCapacitaTermica*>(w)->cmbOrigineCapacita, 0}; },
         [](QWidget* w) -> bool {
             auto* p = static_cast<frmCapacitaTermica*>(w);
             return p->cmbOrigineCapacita->currentIndex() == 1 && p->txtCapacitaTermica->isEnabled()
                    && V(p->txtCapacitaTermica->text()) == 165.0;
         },
         nullptr},
        {"pavimenti: da trasmittanza inserita a prospetto",
         [](ContestoProva& c, std::shared_ptr<void>& tiene) -> QWidget* {
             auto stato = std::make_shared<PaginaPavimenti>();
             auto* p = new frmPavimenti(*c, *stato);
             tiene = stato;
             Mostra(*p);
             Scegli(p->cmbOrigineTrasmittanza, 2);
             Digita(p->txtTrasmittanza, N(0.8));
             return p;
         },
         [](QWidget* w) { return std::pair{static_cast<frmPavimenti*>(w)->cmbOrigineTrasmittanza, 1}; },
         [](QWidget* w) -> bool {
             auto* p = static_cast<frmPavimenti*>(w);
             return p->cmbOrigineTrasmittanza->currentIndex() == 2 && p->txtTrasmittanza->isEnabled()
                    && V(p->txtTrasmittanza->text()) == 0.8;
         },
         nullptr},
        {"solare: il rendimento digitato e la tabella",
         [](ContestoProva& c, std::shared_ptr<void>& tiene) -> QWidget* {
             auto stato = std::make_shared<PaginaSolareTermico>();
             auto* p = new frmST(*c, *stato);
             tiene = stato;
             Mostra(*p);
             Scegli(p->cboUtilizzo, 0);
             Scegli(p->cboOrigineDati, 1);
             Scegli(p->cboTipologiaCollettore, 0);
             Scegli(p->cboNloop, 0);
             Digita(p->txtRendimentoCollettore, N(0.77));
             return p;
         },
         [](QWidget* w) { return std::pair{static_cast<frmST*>(w)->cboNloop, 1}; },
         [](QWidget* w) -> bool {
             auto* p = static_cast<frmST*>(w);
             return p->cboNloop->currentIndex() == 0 && p->txtRendimentoCollettore->isEnabled()
                    && V(p->txtRendimentoCollettore->text()) == 0.77;
         },
         nullptr},
    };
    for (const Caso& k : casi) {
        for (const bool si : {false, true}) {
            SCOPED_TRACE(std::string(k.nome) + (si ? " / Sì" : " / No"));
            ContestoProva c;
            std::shared_ptr<void> tiene;
            QWidget* pagina = k.prepara(c, tiene);
            std::unique_ptr<QWidget> possesso;
            if (!dynamic_cast<frmGeneratore*>(pagina))
                possesso.reset(pagina);
            Generatore* g = dynamic_cast<frmGeneratore*>(pagina) ? static_cast<Generatore*>(tiene.get()) : nullptr;
            DialoghiFinti& dialoghi = g ? g->c.dialoghi : c.dialoghi;
            ASSERT_TRUE(k.intatti(pagina)) << "values not typed as meant";
            dialoghi.Si = si;
            dialoghi.Domande = 0;
            dialoghi.Richieste.clear();
            const auto [lista, voce] = k.scelta(pagina);
            ScegliDallElenco(lista, voce);
            ASSERT_GE(dialoghi.Domande, 1) << "nothing asked";
            const RichiestaDialogo& r = dialoghi.Richieste.first();
            ASSERT_EQ(r.pulsanti.size(), 2);
            EXPECT_EQ(r.pulsanti[0].second, QStringLiteral("Sì"));
            EXPECT_EQ(r.pulsanti[1].second, QStringLiteral("No"));
            if (k.nominato)
                EXPECT_TRUE(r.testo.contains(QString::fromUtf8(k.nominato))) << r.testo.toStdString();
            if (si)
                EXPECT_FALSE(k.intatti(pagina));
            else
                EXPECT_TRUE(k.intatti(pagina)) << r.testo.toStdString();
        }
    }
}

// A choice that drops nothing typed asks nothing: a list walked before any
// value is typed, and the program's own choices while it fills the page.
TEST(SceltaCustodita, NienteDaPerdereNessunaDomanda)
{
    Generatore g(2);
    ucTempAcqua& u = g.Acqua();
    for (int origine : {1, 0, 1, 0})
        Scegli(u.cmbOrigineTemperatureAcqua, origine);
    Scegli(u.cmbTipoRegolazione, 2);
    EXPECT_EQ(g.c.dialoghi.Domande, 0);
    g.Climatica();
    // The page shows its state again: no question.
    g.f->LeggiStato();
    u.resetUC();
    EXPECT_EQ(g.c.dialoghi.Domande, 0);
}

// Changing the generator's method: the description typed just before goes
// along to the new method, and the old method's messages leave the pane when
// the method changes and when the page is saved.
TEST(SceltaCustodita, CambioDiMetodoDelGeneratore)
{
    Generatore g(0);
    PannelloMessaggi pannello;
    g.c.contesto->ImpostaSinkMessaggi(&pannello);
    auto* pre = qobject_cast<frmGeneratoreRendPrecalcolati*>(g.f->PaginaMetodo(0));
    ASSERT_NE(pre, nullptr);
    EXPECT_FALSE(g.f->Apply());
    const QString manca = VerificatoreCampi::TestoConDidascalia(pre->Verificatore().DidascaliaDi(pre->txtDescrizione), 1);
    ASSERT_EQ(pannello.Conta(manca), 1) << pannello.Tutti().toStdString();
    pre->txtDescrizione->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(pre->txtDescrizione, QStringLiteral("Caldaia murale"));
    Scegli(g.f->cmbMetodoCalcolo, 2);
    EXPECT_EQ(g.Analitico().txtDescrizione->text(), QStringLiteral("Caldaia murale"));
    EXPECT_EQ(pannello.Conta(manca), 0) << pannello.Tutti().toStdString();
    // Back to the first method, refused, then to the analytic one and saved.
    Scegli(g.f->cmbMetodoCalcolo, 0);
    pre->txtDescrizione->clear();
    EXPECT_FALSE(g.f->Apply());
    EXPECT_EQ(pannello.Conta(manca), 1);
    Scegli(g.f->cmbMetodoCalcolo, 2);
    g.f->Apply();
    EXPECT_EQ(pannello.Conta(manca), 0) << pannello.Tutti().toStdString();
    // A description the new method already has stays its own.
    g.Analitico().txtDescrizione->setText(QStringLiteral("Analitica"));
    pre->txtDescrizione->setText(QStringLiteral("Precalcolata"));
    Scegli(g.f->cmbMetodoCalcolo, 0);
    Scegli(g.f->cmbMetodoCalcolo, 2);
    EXPECT_EQ(g.Analitico().txtDescrizione->text(), QStringLiteral("Analitica"));
    g.c.contesto->ImpostaSinkMessaggi(&g.c.messaggi);
}

// The question names the list, the entry and each value it would drop.
TEST(SceltaCustodita, TestoDellaDomanda)
{
    const QString t = GuardiaScelte::Domanda(QStringLiteral("Origine dei dati"), QStringLiteral("Inserimento manuale"),
                                             {QStringLiteral("Tipo di regolazione (Regolazione in base alla temperatura esterna)"),
                                              QStringLiteral("Temperatura ambiente di progetto (20,00)")});
    EXPECT_EQ(t, QStringLiteral("La scelta di \"Origine dei dati\" \"Inserimento manuale\" cancella o sostituisce i "
                                "valori inseriti in: Tipo di regolazione (Regolazione in base alla temperatura "
                                "esterna); Temperatura ambiente di progetto (20,00).\nProcedere con la nuova scelta?"));
}

// A choice that hides fields holding values of the user's names them too:
// out of sight they would stay in the record (or leave the file) without a
// word. "No" gives back the choice and every value, and the page is not
// marked edited; "Sì" empties what was hidden.
TEST(SceltaCustodita, ValoriNascostiNominatiESvuotati)
{
    struct Caso
    {
        const char* nome;
        // Builds the page and types the values; the page to show.
        std::function<QWidget*(ContestoProva&, std::shared_ptr<void>&, bool& segnata)> prepara;
        // The list and the entry that hides the values.
        std::function<std::pair<ComboScelta*, int>(QWidget*)> scelta;
        // The values as typed, each as the question names it ("(value)").
        std::function<QStringList(QWidget*)> valori;
        // True when the hidden values are still there.
        std::function<bool(QWidget*)> intatti;
    };
    const auto precalcolati = [](QWidget* w) {
        return qobject_cast<frmGeneratoreRendPrecalcolati*>(static_cast<frmGeneratore*>(w)->PaginaMetodo(0));
    };
    const Caso casi[] = {
        {"generatore: da caldaia a condensazione ad altra classe",
         [](ContestoProva&, std::shared_ptr<void>& tiene, bool& segnata) -> QWidget* {
             auto g = std::make_shared<Generatore>(0);
             tiene = g;
             g->f->SegnalaModifica = [&segnata] { segnata = true; };
             auto* pre = qobject_cast<frmGeneratoreRendPrecalcolati*>(g->f->PaginaMetodo(0));
             Scegli(pre->cmbTipoGeneratore, 5);
             Scegli(pre->cmbDT, 1);
             Scegli(pre->cmbTemperaturaRitorno, 0);
             return g->f.get();
         },
         [precalcolati](QWidget* w) { return std::pair{precalcolati(w)->cmbTipoGeneratore, 3}; },
         [precalcolati](QWidget* w) {
             frmGeneratoreRendPrecalcolati* p = precalcolati(w);
             return QStringList{QStringLiteral("(%1)").arg(p->cmbDT->currentText()),
                                QStringLiteral("(%1)").arg(p->cmbTemperaturaRitorno->currentText())};
         },
         [precalcolati](QWidget* w) {
             frmGeneratoreRendPrecalcolati* p = precalcolati(w);
             return p->cmbTipoGeneratore->currentIndex() == 5 && p->cmbDT->currentIndex() == 1
                    && p->cmbTemperaturaRitorno->currentIndex() == 0 && p->crnF7->isVisibleTo(w);
         }},
        {"ventilazione: da doppio flusso con recuperatore a naturale",
         [](ContestoProva& c, std::shared_ptr<void>& tiene, bool& segnata) -> QWidget* {
             auto stato = std::make_shared<PaginaVentilazione>();
             tiene = stato;
             auto* p = new frmVentilazione(*c, *stato);
             p->ZonaClimatizzata = [] { return true; };
             p->SegnalaModifica = [&segnata] { segnata = true; };
             Mostra(*p);
             Digita(p->txtDescrizione, QStringLiteral("Alloggio"));
             Scegli(p->cmbTipoVentilazione, 2);
             if (!p->FrameRecuperatore->isChecked())
                 Clicca(p->FrameRecuperatore);
             Digita(p->txtRendimentoRecuperatore, N(0.8));
             return p;
         },
         [](QWidget* w) { return std::pair{static_cast<frmVentilazione*>(w)->cmbTipoVentilazione, 0}; },
         [](QWidget* w) {
             auto* p = static_cast<frmVentilazione*>(w);
             return QStringList{QStringLiteral("(%1)").arg(p->txtRendimentoRecuperatore->text()),
                                QStringLiteral("Recuperatore di calore (spuntata)")};
         },
         [](QWidget* w) {
             auto* p = static_cast<frmVentilazione*>(w);
             return p->cmbTipoVentilazione->currentIndex() == 2 && p->FrameRecuperatore->isChecked()
                    && V(p->txtRendimentoRecuperatore->text()) == 0.8 && p->FrameRecuperatore->isVisibleTo(p);
         }},
    };
    for (const Caso& k : casi) {
        for (const bool si : {false, true}) {
            SCOPED_TRACE(std::string(k.nome) + (si ? " / Sì" : " / No"));
            ContestoProva c;
            std::shared_ptr<void> tiene;
            bool segnata = false;
            QWidget* pagina = k.prepara(c, tiene, segnata);
            std::unique_ptr<QWidget> possesso;
            if (!dynamic_cast<frmGeneratore*>(pagina))
                possesso.reset(pagina);
            Generatore* g = dynamic_cast<frmGeneratore*>(pagina) ? static_cast<Generatore*>(tiene.get()) : nullptr;
            DialoghiFinti& dialoghi = g ? g->c.dialoghi : c.dialoghi;
            ASSERT_TRUE(k.intatti(pagina)) << "values not typed as meant";
            const QStringList valori = k.valori(pagina);
            dialoghi.Si = si;
            dialoghi.Domande = 0;
            dialoghi.Richieste.clear();
            segnata = false;
            const auto [lista, voce] = k.scelta(pagina);
            ScegliDallElenco(lista, voce);
            ASSERT_EQ(dialoghi.Domande, 1) << "nothing asked";
            const QString testo = dialoghi.Richieste.first().testo;
            for (const QString& v : valori)
                EXPECT_TRUE(testo.contains(v)) << v.toStdString() << " not in: " << testo.toStdString();
            if (si) {
                EXPECT_EQ(lista->currentIndex(), voce);
                EXPECT_FALSE(k.intatti(pagina));
                EXPECT_TRUE(segnata);
            } else {
                EXPECT_TRUE(k.intatti(pagina)) << testo.toStdString();
                QApplication::processEvents();
                EXPECT_FALSE(segnata) << "a refused choice marked the project";
            }
        }
    }
}
