// A tick set or taken away never drops what the user typed below it without a
// word: where its reaction empties or replaces typed values the page asks
// ("Sì" / "No"), "No" gives back the tick and every value, "Sì" lets the tick
// do what it does; a tick that only hides fields keeps their values and asks
// nothing. Values are typed with the keys, ticks clicked with the mouse, the
// page saved with its OK button.

#include "supporto_input.h"

#include "../tastiera.h"

#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "components/composizione_infisso.h"
#include "document/file_progetto.h"
#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_acs.h"
#include "document/pagine/impianto_distribuzione.h"
#include "document/pagine/impianto_solare.h"
#include "document/pagine/pagina_ventilazione.h"
#include "document/progetto.h"
#include "input/ui/accumulo/frm_accumulo.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/circuito_primario/frm_acs_circuito_primario.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/distribuzione/frm_distr_riscaldamento.h"
#include "input/ui/fabbisogno_acs/frm_acs_qhw.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/solare/frm_st.h"
#include "input/ui/strutture/frm_infissi.h"
#include "input/ui/strutture/frm_strutture.h"
#include "input/ui/uc_calcolo_wpo.h"
#include "input/ui/ventilazione/frm_ventilazione.h"
#include "input/ui/zone/frm_zone_generale.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <functional>
#include <memory>
#include <optional>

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

double V(const QLineEdit* c)
{
    return mGlobalFunctions::LeggiNumeroLocale(c->text());
}

bool Spuntata(const QWidget* w)
{
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return g->isChecked();
    return qobject_cast<const QAbstractButton*>(w)->isChecked();
}

QString Didascalia(const QWidget* w)
{
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title().simplified();
    return qobject_cast<const QAbstractButton*>(w)->text().simplified();
}

void Ok(PaginaInput& pagina)
{
    QPushButton* ok = pagina.crnPulsanti()->btnSalva;
    if (ok->isEnabled() && ok->isVisible())
        QTest::mouseClick(ok, Qt::LeftButton);
    QApplication::processEvents();
}

// One page with its values typed, seen through what the test checks.
struct Banco
{
    std::shared_ptr<void> tiene;          // the page and its state
    QWidget* spunta = nullptr;            // the tick the user clicks
    std::function<bool()> intatti;        // the typed values (and the choices around them) as typed
    std::function<bool()> lasciati;       // the values as the tick leaves them when let go
    // The page saved as the user saves it (OK; where the tick switched OK
    // off, the copy the project's save makes): the typed value as stored,
    // none when the page stores it no more. Not set where saving would need
    // a whole panel the tick has nothing to do with.
    std::function<std::optional<double>()> salvato;
};

struct Caso
{
    const char* nome;
    std::function<Banco(ContestoProva&)> prepara;
    double digitato;      // the value typed, as the question shows it and the page stores it
    const char* campo;    // the field the question names; nullptr for a tick that only hides
    bool tabelleInstallate = false;  // the page needs the installed tables
};

// --- The pages ----------------------------------------------------------------------------

struct Accumulo
{
    PaginaAccumulo stato{PaginaAccumulo::Ambito::ACS};
    std::unique_ptr<frmAccumulo> p;
};

Banco AccumuloConPerdite(ContestoProva& c)
{
    auto t = std::make_shared<Accumulo>();
    t->p = std::make_unique<frmAccumulo>(*c, t->stato);
    t->p->resize(1200, 900);
    MostraAttiva(*t->p);
    AggiungiSeVuoto(*t->p);
    frmAccumulo& p = *t->p;
    Clicca(p.fraAccumulo);
    Scegli(p.cboOrigineDati, 1);
    Digita(p.txtQls, N(120));
    return {t, p.fraAccumulo, [&p] { return V(p.txtQls) == 120.0 && p.cboOrigineDati->currentIndex() == 1; },
            [&p] { return p.txtQls->text().isEmpty(); },
            [t]() -> std::optional<double> {
                Ok(*t->p);
                if (!t->p->crnPulsanti()->btnSalva->isEnabled())
                    t->p->ScriviStato();
                if (!t->stato.AccumuloPresente)
                    return std::nullopt;
                return t->stato.Dati.PerditeOrarie;
            }};
}

struct Circuito
{
    PaginaACSCircuitoPrimario stato;
    std::unique_ptr<frmACSCircuitoPrimario> p;
};

// The circuit, its connection and a pump of 40 W typed in.
std::shared_ptr<Circuito> CircuitoConPompa(ContestoProva& c)
{
    auto t = std::make_shared<Circuito>();
    t->p = std::make_unique<frmACSCircuitoPrimario>(*c, t->stato);
    t->p->resize(1300, 900);
    MostraAttiva(*t->p);
    AggiungiSeVuoto(*t->p);
    frmACSCircuitoPrimario& p = *t->p;
    Clicca(p.fraCP);
    Scegli(p.cboDistanzaSerbGenCP, 0);
    Clicca(p.chkPompe);
    Scegli(p.cboFvPompa, 0);
    Scegli(p.ucCalcoloWpoACS->cboTipoCalcolo, 1);
    Digita(p.ucCalcoloWpoACS->txtWpo, N(40));
    return t;
}

Banco PompaDelCircuito(const std::shared_ptr<Circuito>& t, QWidget* spunta)
{
    frmACSCircuitoPrimario& p = *t->p;
    return {t, spunta,
            [&p] {
                return p.fraCP->isChecked() && p.chkPompe->isChecked() && p.cboFvPompa->currentIndex() == 0
                       && V(p.ucCalcoloWpoACS->txtWpo) == 40.0;
            },
            [&p] { return !p.chkPompe->isChecked() && V(p.ucCalcoloWpoACS->txtWpo) == 0.0; },
            [t]() -> std::optional<double> {
                Ok(*t->p);
                if (!t->p->crnPulsanti()->btnSalva->isEnabled())
                    t->p->ScriviStato();
                if (!t->stato.Presente || !t->stato.PompePresenti)
                    return std::nullopt;
                return t->stato.Wpo.PotenzaElettrica;
            }};
}

struct FabbisognoAcs
{
    PaginaACSQhw stato;
    std::unique_ptr<frmACSQhw> p;
};

// A water heater with its efficiency typed in.
Banco ScaldaacquaConRendimento(ContestoProva& c)
{
    auto t = std::make_shared<FabbisognoAcs>();
    t->p = std::make_unique<frmACSQhw>(*c, t->stato);
    t->p->resize(1300, 900);
    MostraAttiva(*t->p);
    AggiungiSeVuoto(*t->p);
    frmACSQhw& p = *t->p;
    Clicca(p.chkGeneratore);
    Scegli(p.cboOrigineDatiGn, 1);
    Digita(p.txtACSEtaGn, N(0.85));
    return {t, p.chkGeneratore,
            [&p] { return p.cboOrigineDatiGn->currentIndex() == 1 && V(p.txtACSEtaGn) == 0.85; },
            [&p] { return p.txtACSEtaGn->text().isEmpty(); },
            [t]() -> std::optional<double> {
                // The sub-systems are stored by the page's Apply, as the
                // project's save and the calculation run it.
                t->p->Apply();
                return t->stato.Generatore ? t->stato.EtaGn : std::nullopt;
            }};
}

struct Distribuzione
{
    PaginaDistrRiscaldamento stato;
    std::unique_ptr<frmDistrRiscaldamento> p;
};

// A section of fan coils typed in, its fans' power typed in.
Banco VentilatoriConPotenza(ContestoProva& c)
{
    auto t = std::make_shared<Distribuzione>();
    t->p = std::make_unique<frmDistrRiscaldamento>(*c, t->stato);
    t->p->ZonaClimatizzata = [] { return true; };
    t->p->resize(1300, 900);
    MostraAttiva(*t->p);
    AggiungiSeVuoto(*t->p);
    frmDistrRiscaldamento& p = *t->p;
    Digita(p.txtDescrizioneZonaDist, QStringLiteral("Ventilconvettori"));
    Scegli(p.cboInvEst, 0);
    Scegli(p.cboMetodoCalcolo, QString::fromLatin1(MetodoDistribuzioneManuale));
    Digita(p.TxtEtaD, N(0.95));
    Digita(p.txtEtadE, N(0.97));
    Clicca(p.chkVent);
    Scegli(p.cboFunzionamentoElettroventilatore, 0);
    Scegli(p.cboFvVentilatore, 0);
    Scegli(p.cboOrigineDatiWvn, 1);
    Digita(p.TxtWvn, N(35));
    return {t, p.chkVent,
            [&p] {
                return p.cboFunzionamentoElettroventilatore->currentIndex() == 0
                       && p.cboFvVentilatore->currentIndex() == 0 && p.cboOrigineDatiWvn->currentIndex() == 1
                       && V(p.TxtWvn) == 35.0;
            },
            [&p] { return p.TxtWvn->text().isEmpty() && !p.TxtWvn->isEnabled(); },
            [t]() -> std::optional<double> {
                Ok(*t->p);
                if (t->stato.Elementi.empty() || !t->stato.Elementi[0].VentilatoriPresenti)
                    return std::nullopt;
                return t->stato.Elementi[0].PotenzaElettricaVentilatore;
            }};
}

// A pipe section by Appendix A, its mean water temperature typed in.
Banco TubazioniConTemperatura(ContestoProva& c)
{
    auto t = std::make_shared<Distribuzione>();
    t->p = std::make_unique<frmDistrRiscaldamento>(*c, t->stato);
    t->p->ZonaClimatizzata = [] { return true; };
    t->p->resize(1300, 900);
    MostraAttiva(*t->p);
    AggiungiSeVuoto(*t->p);
    frmDistrRiscaldamento& p = *t->p;
    Digita(p.txtDescrizioneZonaDist, QStringLiteral("Centrale termica"));
    Scegli(p.cboInvEst, 1);
    Scegli(p.cboMetodoCalcolo, QString::fromLatin1(MetodoDistribuzioneAppendiceA));
    frmAppendiceA& a = *p.frmAppA;
    Scegli(a.cboTipoCalcolo, frmAppendiceA::InserimentoManuale);
    Digita(a.TxtTAvg, N(60));
    return {t, p.chkCP, [&a] { return V(a.TxtTAvg) == 60.0 && a.TxtTAvg->isEnabled(); }, nullptr, nullptr};
}

struct Ventilazione
{
    PaginaVentilazione stato;
    std::unique_ptr<frmVentilazione> p;
};

// Double flow with a heat recovery unit, its efficiency typed in.
Banco RecuperatoreConRendimento(ContestoProva& c)
{
    auto t = std::make_shared<Ventilazione>();
    t->p = std::make_unique<frmVentilazione>(*c, t->stato);
    t->p->ZonaClimatizzata = [] { return true; };
    t->p->resize(1200, 900);
    MostraAttiva(*t->p);
    AggiungiSeVuoto(*t->p);
    frmVentilazione& p = *t->p;
    Scegli(p.cmbTipoVentilazione, 2);
    Clicca(p.FrameRecuperatore);
    Digita(p.txtRendimentoRecuperatore, N(0.6));
    return {t, p.FrameRecuperatore, [&p] { return V(p.txtRendimentoRecuperatore) == 0.6; },
            [&p] { return V(p.txtRendimentoRecuperatore) == 0.0 && !p.txtRendimentoRecuperatore->isEnabled(); },
            nullptr};
}

struct Infisso
{
    DatiAutocomposizione dati;
    std::unique_ptr<frmInfissi> d;
};

// The window composition dialog: a transom 0,30 m high typed in.
Banco InfissoConSopraluce(ContestoProva& c)
{
    auto t = std::make_shared<Infisso>();
    t->d = std::make_unique<frmInfissi>(*c, t->dati);
    MostraAttiva(*t->d);
    frmInfissi& d = *t->d;
    Digita(d.txtL, N(1.2));
    Digita(d.txtH, N(1.5));
    Clicca(d.chkSopra);
    Digita(d.txtHUp, N(0.3));
    return {t, d.chkSopra, [&d] { return V(d.txtHUp) == 0.3; }, [&d] { return V(d.txtHUp) == 0.0; },
            [t]() -> std::optional<double> {
                t->d->SalvaComposizione();
                if (!t->d->Dati().SopralucePresente)
                    return std::nullopt;
                return t->d->Dati().AltezzaSopraluce;
            }};
}

// The project's components editor: a window with shutters, their added
// resistance typed in.
Banco ChiusureConResistenza(ContestoProva& c)
{
    auto p = std::make_shared<frmStrutture>(*c, true);
    p->resize(1300, 900);
    MostraAttiva(*p);
    AggiungiSeVuoto(*p);
    frmStrutture& f = *p;
    Scegli(f.cboComponente, 1);
    Clicca(f.fpTapparelle);
    Scegli(f.cboOrigineDatiTapparelle, 1);
    Digita(f.txtDR, N(0.15));
    return {p, f.fpTapparelle,
            [&f] { return f.cboOrigineDatiTapparelle->currentIndex() == 1 && V(f.txtDR) == 0.15; },
            [&f] { return f.txtDR->text().isEmpty(); }, nullptr};
}

class ShellProva : public InterfacciaShellProgetto
{
public:
    frmZoneGenerale* Pagina = nullptr;
    void ZonaCaricata() override
    {
        if (Pagina)
            Pagina->ZonaCaricata();
    }
};

struct Zona
{
    explicit Zona(ContestoProva& c) : progetto(*c) {}
    Progetto progetto;
    ShellProva shell;
    std::unique_ptr<frmZoneGenerale> p;
};

// A conditioned zone classified as non-residential, its sizes typed.
Banco ZonaClassificata(ContestoProva& c)
{
    auto t = std::make_shared<Zona>(c);
    t->progetto.Shell = &t->shell;
    t->p = std::make_unique<frmZoneGenerale>(t->progetto);
    t->shell.Pagina = t->p.get();
    mFileOp::NuovoProgetto(t->progetto);
    t->p->resize(1200, 900);
    MostraAttiva(*t->p);
    AggiungiSeVuoto(*t->p);
    frmZoneGenerale& p = *t->p;
    Scegli(p.cmbOrigineTempInvernale, 0);
    Scegli(p.cmbOrigineTempEstiva, 0);
    Scegli(p.cmbDestinazioneUso, 2);
    Clicca(p.FrameClassificazione);
    Scegli(p.cboTipoVerifica, 1);
    Digita(p.txtAltezzaLocale, N(3));
    Digita(p.txtVolumeLordo, N(800));
    Scegli(p.cboOrigineSuperficie, 0);
    Digita(p.txtSuperficie, N(400));
    Scegli(p.cboOrigineSuperficieUtile, 0);
    Digita(p.txtSuperficieUtile, N(250));
    Digita(p.txtMillesimi, N(500));
    return {t, p.FrameClassificazione,
            [&p] {
                return V(p.txtVolumeLordo) == 800.0 && V(p.txtSuperficie) == 400.0
                       && V(p.txtSuperficieUtile) == 250.0 && V(p.txtMillesimi) == 500.0
                       && p.cboTipoVerifica->currentIndex() == 1;
            },
            [&p] { return p.txtVolumeLordo->text().isEmpty() && p.txtSuperficieUtile->text().isEmpty(); },
            [t]() -> std::optional<double> {
                Ok(*t->p);
                const DatiGeneraliZona& d = t->progetto.Zona.ZoneGenerale.Dati;
                if (!d.Classificazione)
                    return std::nullopt;
                return d.VolumeLordo;
            }};
}

struct Solare
{
    PaginaSolareTermico stato;
    std::unique_ptr<frmST> p;
};

// Forced circulation with the circulators' power typed in.
Banco SolareConCircolatori(ContestoProva& c)
{
    auto t = std::make_shared<Solare>();
    t->p = std::make_unique<frmST>(*c, t->stato);
    t->p->resize(1200, 900);
    MostraAttiva(*t->p);
    AggiungiSeVuoto(*t->p);
    frmST& p = *t->p;
    Scegli(p.cboUtilizzo, 0);
    Scegli(p.cboOrigineDati, 1);
    Scegli(p.cboTipologiaCollettore, 2);
    Clicca(p.chkCircolazioneForzata);
    Scegli(p.cboPotenzaNominaleAusiliari, 0);
    Digita(p.txtPotenzaNominaleAusiliariValore, N(45));
    return {t, p.chkCircolazioneForzata, [&p] { return V(p.txtPotenzaNominaleAusiliariValore) == 45.0; },
            [&p] { return p.txtPotenzaNominaleAusiliariValore->text().trimmed().isEmpty(); },
            [t]() -> std::optional<double> {
                t->p->ScriviStato();
                if (!t->stato.CircolazioneForzata)
                    return std::nullopt;
                return t->stato.PotenzaAusiliariValore;
            }};
}

} // namespace

// Every tick whose reaction empties or replaces typed values: the question
// names the tick, the field and the value; "No" keeps the tick and every
// value, which OK then stores; "Sì" lets the tick empty them, and OK stores
// the page without them.
TEST(SpuntaCustodita, OgniSpuntaCheCancellaChiedePrima)
{
    const Caso casi[] = {
        {"accumulo: il riquadro tolto svuota le perdite orarie", AccumuloConPerdite, 120, "Perdite di accumulo orarie"},
        {"circuito primario: il riquadro tolto spegne le pompe",
         [](ContestoProva& c) {
             auto t = CircuitoConPompa(c);
             return PompaDelCircuito(t, t->p->fraCP);
         },
         40, "Potenza elettrica"},
        {"circuito primario: le pompe tolte",
         [](ContestoProva& c) {
             auto t = CircuitoConPompa(c);
             return PompaDelCircuito(t, t->p->chkPompe);
         },
         40, "Potenza elettrica"},
        {"fabbisogno ACS: lo scaldaacqua tolto svuota il rendimento", ScaldaacquaConRendimento, 0.85,
         "Rendimento di generazione"},
        {"zona: la classificazione tolta svuota volume e superfici", ZonaClassificata, 800, "Volume lordo"},
        {"distribuzione: i ventilatori tolti", VentilatoriConPotenza, 35, "ventilatore"},
        {"ventilazione: il recuperatore tolto azzera il rendimento", RecuperatoreConRendimento, 0.6, "Rendimento"},
        // The section writes no circulators' figures without the tick.
        {"solare: la circolazione forzata tolta svuota gli ausiliari", SolareConCircolatori, 45, "Valore"},
        {"composizione finestra: il sopraluce tolto azzera la sua altezza", InfissoConSopraluce, 0.3, "Altezza"},
        {"componenti: le chiusure oscuranti tolte svuotano la resistenza", ChiusureConResistenza, 0.15, "Resistenza",
         true},
    };
    for (const Caso& k : casi) {
        for (const bool si : {false, true}) {
            SCOPED_TRACE(std::string(k.nome) + (si ? " / Sì" : " / No"));
            ContestoProva c(k.tabelleInstallate);
            Banco b = k.prepara(c);
            ASSERT_TRUE(b.intatti()) << "values not typed as meant";
            ASSERT_EQ(c.dialoghi.Domande, 0) << "asked while typing";
            const bool prima = Spuntata(b.spunta);
            c.dialoghi.Si = si;
            Clicca(b.spunta);
            EXPECT_EQ(c.dialoghi.Domande, 1) << "nothing asked";
            if (c.dialoghi.Richieste.isEmpty())
                continue;
            const RichiestaDialogo& r = c.dialoghi.Richieste.first();
            ASSERT_EQ(r.pulsanti.size(), 2);
            EXPECT_EQ(r.pulsanti[0].second, QStringLiteral("Sì"));
            EXPECT_EQ(r.pulsanti[1].second, QStringLiteral("No"));
            EXPECT_TRUE(r.testo.contains(QStringLiteral("\"%1\"").arg(Didascalia(b.spunta)))) << r.testo.toStdString();
            EXPECT_TRUE(r.testo.contains(QString::fromUtf8(k.campo))) << r.testo.toStdString();
            EXPECT_TRUE(r.testo.contains(N(k.digitato))) << r.testo.toStdString();
            if (si) {
                EXPECT_NE(Spuntata(b.spunta), prima);
                EXPECT_TRUE(b.lasciati());
                if (b.salvato)
                    EXPECT_EQ(b.salvato(), std::nullopt);
            } else {
                EXPECT_EQ(Spuntata(b.spunta), prima);
                EXPECT_TRUE(b.intatti()) << r.testo.toStdString();
                if (!b.salvato)
                    continue;
                const std::optional<double> s = b.salvato();
                ASSERT_TRUE(s.has_value());
                EXPECT_NEAR(*s, k.digitato, 1e-6);
            }
            EXPECT_EQ(c.dialoghi.Domande, 1);
        }
    }
}

// A tick that only hides fields keeps their values: no question, the values
// there again when it is ticked back, and stored.
TEST(SpuntaCustodita, SpuntaCheNascondeSoltantoNonChiede)
{
    const Caso casi[] = {
        {"distribuzione: circuito primario messo e tolto", TubazioniConTemperatura, 60, nullptr},
    };
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.nome);
        ContestoProva c;
        Banco b = k.prepara(c);
        ASSERT_TRUE(b.intatti()) << "values not typed as meant";
        c.dialoghi.Si = false;
        const bool prima = Spuntata(b.spunta);
        Clicca(b.spunta);
        EXPECT_NE(Spuntata(b.spunta), prima);
        EXPECT_TRUE(b.intatti());
        Clicca(b.spunta);
        EXPECT_EQ(Spuntata(b.spunta), prima);
        EXPECT_TRUE(b.intatti());
        EXPECT_EQ(c.dialoghi.Domande, 0);
        if (!b.salvato)
            continue;
        const std::optional<double> s = b.salvato();
        ASSERT_TRUE(s.has_value());
        EXPECT_NEAR(*s, k.digitato, 1e-6);
    }
}

// Ticks the program sets (the page shown again, a reset) ask nothing, even
// when they empty typed values.
TEST(SpuntaCustodita, SpunteDelProgrammaNonChiedono)
{
    ContestoProva c;
    Banco b = AccumuloConPerdite(c);
    auto& p = *static_cast<Accumulo*>(b.tiene.get())->p;
    p.ResetForm();
    EXPECT_FALSE(p.fraAccumulo->isChecked());
    EXPECT_TRUE(p.txtQls->text().isEmpty());
    EXPECT_EQ(c.dialoghi.Domande, 0);
}

// The space bar on a focused tick asks as the click does, for a check box and
// for a frame's check.
TEST(SpuntaCustodita, BarraSpaziatriceComeIlClic)
{
    for (const bool riquadro : {false, true}) {
        SCOPED_TRACE(riquadro ? "riquadro" : "casella");
        ContestoProva c;
        auto t = CircuitoConPompa(c);
        Banco b = PompaDelCircuito(t, riquadro ? static_cast<QWidget*>(t->p->fraCP) : t->p->chkPompe);
        ASSERT_TRUE(b.intatti());
        c.dialoghi.Si = false;
        b.spunta->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(b.spunta->hasFocus());
        QTest::keyClick(b.spunta, Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_EQ(c.dialoghi.Domande, 1);
        EXPECT_TRUE(Spuntata(b.spunta));
        EXPECT_TRUE(b.intatti());
    }
}
