/*
 * Builds and runs the page for a combustion generator described by the Directive's efficiencies:
 * general data, energy carrier, water temperatures, generator data and auxiliaries. Values travel
 * from the page state to the fields in LeggiStato and back in ScriviStato; in between, the fields
 * hold what the user typed. List and power changes decide which calculator buttons are live, and
 * each button writes a default computed from the nominal power and the list choices. Apply walks
 * the field checks registered in the constructor, with the water-temperature control's own check
 * in the middle. Loading raises caricamento_ so that list reactions cannot overwrite stored values
 * or set buttons halfway.
 */
#include "input/ui/generatori/frm_generatore_direttiva.h"

#include "app/contesto_applicazione.h"
#include "app/liste_zona.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/impianto_generatore.h"
#include "document/pagine/impianto_liste.h"
#include "input/ui/button_calc.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/campi_generatore.h"
#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/generatori/uc_temp_acqua.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace CampiGeneratore;

namespace {

// One upper bound serves fields in different units: the useful powers in kW, the zero-load losses
// and the auxiliaries in W.
constexpr float kMassimoPotenza = 99999.0f;
// Efficiencies above 100 % must pass, since condensing generators can exceed it when referred to
// the net calorific value.
constexpr float kMassimoRendimento = 200.0f;
constexpr float kMassimaFrazione = 100.0f;
// The default efficiencies and zero-load losses of the Directive are given
// up to 400 kW: a larger generator takes the 400 kW values.
constexpr float kPotenzaLimite = 400.0f;

// List positions.
constexpr int kStandard = 0;
constexpr int kBassaTemperatura = 1;
constexpr int kCondensazione = 2;
// Burner positions, to be kept in step with ModuloB::ListaTipiBruciatore: a reordered list would
// pick other coefficients without any error.
constexpr int kAtmosferico = 0;
constexpr int kAriaSoffiata = 1;
// Fuel positions within ListeImpianto::ListaCombustibili. They matter to the auxiliaries alone;
// the efficiencies and losses do not look at the fuel.
constexpr int kGasNaturale = 0;
constexpr int kGPL = 1;
constexpr int kGasolio = 2;

// The Directive's efficiency a + b log10(P) [%], one line per kind of
// generator in list order (standard, low temperature, condensing).
struct Retta {
    float a;
    float b;
};
// At nominal power: a standard generator of 100 kW gives 84 + 2 x log10(100) = 88 %.
constexpr Retta kRendimentoNominale[] = {{84.0f, 2.0f}, {87.5f, 1.5f}, {91.0f, 1.0f}};
// At intermediate load: a condensing generator of 100 kW gives 97 + 1 x 2 = 99 %. Low temperature
// has the same line here as at nominal power.
constexpr Retta kRendimentoIntermedio[] = {{80.0f, 3.0f}, {87.5f, 1.5f}, {97.0f, 1.0f}};

// 0 without a kind.
float Rendimento(int tipo, float p, const Retta (&rette)[3])
{
    // The position also indexes the three-entry table, so -1 (no choice) or a position past the
    // condensing one must stop here.
    if (tipo < kStandard || tipo > kCondensazione)
        return 0.0f;
    const Retta& r = rette[tipo];
    // p is in kW and must be above zero, as the logarithm has no finite value at 0. The calculator
    // buttons are enabled with a positive power for this reason.
    return r.a + r.b * std::log10(p);
}

const QString kIntermediaMaggiore = QStringLiteral(
    "La potenza termica utile intermedia non può essere maggiore della potenza termica utile nominale.");

// Takes the number from the control, whereas Locale parses the text on display. Both narrow to
// float, the type of the limits they are compared with.
float Valore(const CasellaNumerica* c)
{
    return static_cast<float>(c->RealNumber());
}

float Locale(const QLineEdit* c)
{
    return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(c->text()));
}

ComboScelta* Lista(QWidget* parent)
{
    auto* c = new ComboScelta(parent);
    c->ImpostaCaratteriMinimi(30);
    return c;
}

// The caption of a row with Greek letters or a subscript.
QLabel* RigaRicca(QGridLayout* g, const QString& testo, QWidget* campo, QWidget* cella = nullptr)
{
    QLabel* e = Riga(g, testo, campo, cella);
    e->setTextFormat(Qt::RichText);
    return e;
}

// Buttons are born disabled; AggiornaPulsanti and the change handlers enable them once the inputs
// of their formula are present.
ButtonCalc* Calcolatrice(QWidget* parent, const QString& suggerimento)
{
    auto* b = new ButtonCalc(parent);
    b->setToolTipText(suggerimento);
    b->setEnabled(false);
    return b;
}

// Mandatory, then refused at or below `minimo` (below it with
// `minimoAmmesso`) or above `massimo`.
RegolaCampo RegolaNumero(const CasellaNumerica* c, float minimo, float massimo, bool minimoAmmesso)
{
    // The rule keeps the pointer and reads the field when the check runs, not when it is
    // registered, so the field must live as long as the rule.
    return [c, minimo, massimo, minimoAmmesso] {
        // Emptiness is tested first, so that a blank field is reported with code 1 and not as a
        // number out of range, code 2.
        if (c->text().isEmpty())
            return EsitoCampo::Standard(1);
        const float v = Valore(c);
        // With minimo 0, a typed 0 is refused when minimoAmmesso is false and accepted when it is
        // true. The upper limit itself is accepted in both cases.
        const bool sotto = minimoAmmesso ? v < minimo : v <= minimo;
        if (sotto || v > massimo)
            return EsitoCampo::Standard(2);
        return EsitoCampo::Ok();
    };
}

RegolaCampo RegolaScelta(const QComboBox* c)
{
    return [c] { return c->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); };
}

// A stored position outside the list, for instance 7 in a list of 3, becomes -1 and shows no
// choice, which RegolaScelta then reports as missing.
int Indice(int i, const QComboBox* c)
{
    return i >= 0 && i < c->count() ? i : -1;
}

} // namespace

// The order of the steps counts: controls first, then the list contents, the reactions and the
// checks, and the state last, since LeggiStato touches all of them.
frmGeneratoreDirettiva::frmGeneratoreDirettiva(ContestoApplicazione& contesto, PaginaGeneratoreDirettiva& stato,
                                               QWidget* parent)
    : PaginaGeneratoreCombustione(contesto, parent), stato_(stato)
{
    setObjectName(QStringLiteral("frmGeneratoreDirettiva"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);

    // General data.
    QGridLayout* g = nullptr;
    // Gruppo hands back the grid of the new block through g. The variable is reused, so rows must
    // be added before the next Gruppo call redirects it.
    frameDatiGeneratore = Gruppo(QStringLiteral(" Dati generali"), this, &g);
    QWidget* c = frameDatiGeneratore->Contenuto();
    txtDescrizione = new QLineEdit(c);
    txtDescrizione->setMaxLength(150);
    txtDescrizione->setMinimumWidth(380);
    Riga(g, QStringLiteral("Descrizione"), txtDescrizione);
    TDBtipoGeneratore = Lista(c);
    Riga(g, QStringLiteral("Tipo generatore"), TDBtipoGeneratore);
    TDBUbicazioneGeneratore = Lista(c);
    Riga(g, QStringLiteral("Ubicazione generatore"), TDBUbicazioneGeneratore);
    TDBtipoBruciatore = Lista(c);
    Riga(g, QStringLiteral("Tipo bruciatore"), TDBtipoBruciatore);
    l->addWidget(frameDatiGeneratore);

    // Energy carrier.
    FrameCombustibile = CostruisciVettore(QStringLiteral("Fattore di emissione CO<sub>2</sub>eq [Kg/kWh]"));
    l->addWidget(FrameCombustibile);

    // Water temperatures.
    TempAcqua = new ucTempAcqua(contesto, this);
    l->addWidget(TempAcqua);

    // Generator data.
    frameDatiIngressoGeneratore = Gruppo(QStringLiteral(" Dati generatore"), this, &g);
    c = frameDatiIngressoGeneratore->Contenuto();
    txtPotenzaTermicaUtile = Numero(c);
    RigaRicca(g, QStringLiteral("Potenza termica utile nominale,  &#x03a6;Pn [kW]"), txtPotenzaTermicaUtile);
    txtPotenzaUtileIntermedia = Numero(c);
    RigaRicca(g, QStringLiteral("Potenza termica utile intermedia,  &#x03a6;Pint [kW]"), txtPotenzaUtileIntermedia);
    txtRendPotenzaNominale = Numero(c);
    btnCalcRendPotenzaNominale =
        Calcolatrice(c, QStringLiteral("Calcola il rendimento a potenza nominale (Direttiva 92/42/CEE)"));
    RigaRicca(g, QStringLiteral("Rendimento a potenza nominale,  &#x03b7;gn,Pn [%]"), txtRendPotenzaNominale,
              ConPulsante(txtRendPotenzaNominale, btnCalcRendPotenzaNominale, c));
    txtRendPotenzaIntermedia = Numero(c);
    btnCalcRendPotenzaIntermedia =
        Calcolatrice(c, QStringLiteral("Calcola il rendimento alla potenza intermedia (Direttiva 92/42/CEE)"));
    RigaRicca(g, QStringLiteral("Rendimento alla potenza intermedia,  &#x03b7;gn,Pint [%]"), txtRendPotenzaIntermedia,
              ConPulsante(txtRendPotenzaIntermedia, btnCalcRendPotenzaIntermedia, c));
    txtPerditeCaricoNullo = Numero(c);
    btnCalcPerditeCaricoNullo = Calcolatrice(c, QStringLiteral("Calcola le perdite a carico nullo (UNI/TS 11300-2)"));
    RigaRicca(g, QStringLiteral("Perdite a carico nullo,  &#x03a6;gn,l,Po [W]"), txtPerditeCaricoNullo,
              ConPulsante(txtPerditeCaricoNullo, btnCalcPerditeCaricoNullo, c));
    txtFrazionePerditeCaricoNullo = Numero(c);
    btnCalcFrazionePerditeCaricoNullo =
        Calcolatrice(c, QStringLiteral("Frazione delle perdite attribuite al mantello (UNI/TS 11300-2)"));
    Riga(g,
         QStringLiteral("Frazione delle perdite a carico (potenza erogata) nullo attribuite al mantello, Pgn,env"),
         txtFrazionePerditeCaricoNullo,
         ConPulsante(txtFrazionePerditeCaricoNullo, btnCalcFrazionePerditeCaricoNullo, c));
    l->addWidget(frameDatiIngressoGeneratore);

    // Auxiliaries: one button, as tall as the three rows, serves the three
    // fields.
    frameAusiliari = Gruppo(QStringLiteral(" Ausiliari"), this, &g);
    c = frameAusiliari->Contenuto();
    auto* colonna = new QWidget(c);
    auto* lc = new QGridLayout(colonna);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setHorizontalSpacing(4);
    btnCalcPotAux = Calcolatrice(colonna, QStringLiteral("Calcola la potenza degli ausiliari (UNI/TS 11300-2)"));
    // The button has to stretch over three rows: the policy lets it grow, the minimum keeps its
    // natural height and the maximum is lifted to Qt's limit.
    btnCalcPotAux->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    btnCalcPotAux->setMinimumHeight(btnCalcPotAux->sizeHint().height());
    btnCalcPotAux->setMaximumHeight(QWIDGETSIZE_MAX);
    txtPotAuxPn = Numero(colonna);
    txtPotAuxPint = Numero(colonna);
    txtPotAuxPo = Numero(colonna);
    // Field, gap and button together take the width of one ordinary number box, which keeps the
    // right edge aligned with the other blocks. The 4 is the horizontal spacing set above: a 120
    // pixel box beside a 24 pixel button would shrink to 92.
    const int larghezza = txtPotAuxPn->width() - btnCalcPotAux->sizeHint().width() - 4;
    // Same order as the fields in the loop below, which pairs caption and field through riga.
    const QString didascalie[] = {
        QStringLiteral("Potenza elettrica degli ausiliari a pieno carico (potenza erogata), Waux,Pn [W]"),
        QStringLiteral("Potenza elettrica degli ausiliari a carico (potenza erogata) intermedio, Waux,Pint [W]"),
        QStringLiteral("Potenza elettrica degli ausiliari a carico (potenza erogata) nullo, Waux,Po [W]"),
    };
    int riga = 0;
    for (CasellaNumerica* k : {txtPotAuxPn, txtPotAuxPint, txtPotAuxPo}) {
        k->setFixedWidth(larghezza);
        lc->addWidget(k, riga, 0);
        auto* e = new QLabel(didascalie[riga], c);
        e->setWordWrap(true);
        e->setBuddy(k);
        // Each caption row as tall as its field row.
        e->setMinimumHeight(k->sizeHint().height());
        g->addWidget(e, riga, 0);
        ++riga;
    }
    lc->addWidget(btnCalcPotAux, 0, 1, 3, 1);
    // The fields sit in their own nested grid, spanning the three caption rows of the outer one;
    // this is why the loop matches the row heights by hand.
    g->addWidget(colonna, 0, 1, 3, 1, Qt::AlignRight);
    l->addWidget(frameAusiliari);
    l->addStretch(1);

    // Lists.
    TDBtipoGeneratore->Riempi(ModuloB::ListaTipiGeneratore());
    TDBtipoBruciatore->Riempi(ModuloB::ListaTipiBruciatore());
    TDBUbicazioneGeneratore->Riempi(ModuloB::ListaUbicazioniGeneratore());
    TDBtipoCombustibile->Riempi(ListeImpianto::ListaCombustibili());
    // Reactions are attached after the lists are filled, so filling them cannot trigger a handler.
    TDBtipoGeneratore->ImpostaReazione([this](int i) { TipoCambiato(i); });
    TDBtipoBruciatore->ImpostaReazione([this](int i) { BruciatoreCambiato(i); });
    TDBtipoCombustibile->ImpostaReazione([this](int i) { CombustibileCambiato(i); });
    // textChanged fires at each keystroke and also when code sets the text, so the buttons follow
    // the power before the user leaves the field.
    connect(txtPotenzaTermicaUtile, &QLineEdit::textChanged, this, [this] { PotenzaCambiata(); });

    connect(btnCalcRendPotenzaNominale, &ButtonCalc::Click, this, &frmGeneratoreDirettiva::CalcolaRendPotenzaNominale);
    connect(btnCalcRendPotenzaIntermedia, &ButtonCalc::Click, this,
            &frmGeneratoreDirettiva::CalcolaRendPotenzaIntermedia);
    connect(btnCalcPerditeCaricoNullo, &ButtonCalc::Click, this, &frmGeneratoreDirettiva::CalcolaPerditeCaricoNullo);
    connect(btnCalcFrazionePerditeCaricoNullo, &ButtonCalc::Click, this,
            &frmGeneratoreDirettiva::CalcolaFrazionePerditeCaricoNullo);
    connect(btnCalcPotAux, &ButtonCalc::Click, this, &frmGeneratoreDirettiva::CalcolaPotenzaAusiliari);

    CollegaProspettiVettore();
    // A failing water temperature brings this page forward.
    connect(TempAcqua, &ucTempAcqua::UcSetCurrentTabItem, this, [this] { SetCurrentTabitem(); });

    // Checks, and the pattern each number takes when left.
    VerificatoreCampi& v = Verificatore();
    v.Regola(txtDescrizione, [this] {
        return txtDescrizione->text().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    for (ComboScelta* k : {TDBtipoGeneratore, TDBtipoBruciatore, TDBUbicazioneGeneratore, TDBtipoCombustibile})
        v.Regola(k, RegolaScelta(k));
    // Builds the action that rewrites a number with its pattern. Only the pointer to the pattern
    // is kept, so pass string literals, which live for the whole program.
    const auto formato = [](CasellaNumerica* k, const char* f) { return [k, f] { k->Riformatta(f); }; };
    // Both factors must lie between 0 and 1, ends included.
    for (CasellaNumerica* k : {txtFattoreConversioneEP, txtFattoreEmissioneCO2})
        v.Regola(k, RegolaNumero(k, 0.0f, 1.0f, true), true, formato(k, "0.0000"));
    v.Regola(txtPotenzaTermicaUtile, RegolaNumero(txtPotenzaTermicaUtile, 0.0f, kMassimoPotenza, false), true,
             formato(txtPotenzaTermicaUtile, "0.00"));
    const RegolaCampo intervallo = RegolaNumero(txtPotenzaUtileIntermedia, 0.0f, kMassimoPotenza, false);
    // The range check runs first and its result wins; the comparison with the nominal power is
    // made on a value already known to be valid.
    v.Regola(txtPotenzaUtileIntermedia, [this, intervallo] {
        EsitoCampo e = intervallo();
        if (!e.Valido)
            return e;
        // An empty or invalid nominal power does not hide a valid intermediate one.
        const float nominale = Locale(txtPotenzaTermicaUtile);
        // With 24 kW nominal, an intermediate 30 is refused with its own message, while 24 passes
        // because equality is allowed.
        if (nominale > 0.0f && Valore(txtPotenzaUtileIntermedia) > nominale)
            return EsitoCampo::Proprio(kIntermediaMaggiore);
        return EsitoCampo::Ok();
    },
             true, formato(txtPotenzaUtileIntermedia, "0.00"));
    for (CasellaNumerica* k : {txtRendPotenzaNominale, txtRendPotenzaIntermedia})
        v.Regola(k, RegolaNumero(k, 0.0f, kMassimoRendimento, false), true, formato(k, "0.00"));
    v.Regola(txtFrazionePerditeCaricoNullo,
             RegolaNumero(txtFrazionePerditeCaricoNullo, 0.0f, kMassimaFrazione, false), true,
             formato(txtFrazionePerditeCaricoNullo, "0.00"));
    // Zero is refused here, unlike for the auxiliaries below.
    v.Regola(txtPerditeCaricoNullo, RegolaNumero(txtPerditeCaricoNullo, 0.0f, kMassimoPotenza, false), true,
             formato(txtPerditeCaricoNullo, "0.00"));
    // Zero must be accepted: CalcolaPotenzaAusiliari writes 0 when no set of coefficients fits the
    // choices.
    for (CasellaNumerica* k : {txtPotAuxPn, txtPotAuxPint, txtPotAuxPo})
        v.Regola(k, RegolaNumero(k, 0.0f, kMassimoPotenza, true), true, formato(k, "0.00"));

    LeggiStato();
}

// --- Page state -----------------------------------------------------------------------

bool frmGeneratoreDirettiva::SoloACS() const
{
    // Without a host page the answer is false and the water temperatures stay unlocked. The role
    // is read at each call, so a later change is seen at the next load or reset.
    return getPadre() && getPadre()->gFunzionamentoGeneratore == frmGeneratore::RuoloACS;
}

void frmGeneratoreDirettiva::LeggiStato()
{
    // While this is set, the list handlers return at once. Otherwise selecting the stored fuel
    // would run CombustibileCambiato and replace the stored factors with the fuel's defaults.
    caricamento_ = true;
    // Keeps the checks quiet while the fields pass through half-filled combinations.
    Verificatore().Sospendi(true);
    // A copy, so that nothing set off by filling the fields can alter values still waiting to be
    // shown.
    const PaginaGeneratoreDirettiva s = stato_;
    txtDescrizione->setText(s.Descrizione);
    TDBtipoGeneratore->setCurrentIndex(Indice(s.TipoGeneratore, TDBtipoGeneratore));
    TDBtipoBruciatore->setCurrentIndex(Indice(s.TipoBruciatore, TDBtipoBruciatore));
    TDBUbicazioneGeneratore->setCurrentIndex(Indice(s.Ubicazione, TDBUbicazioneGeneratore));
    // The stored factors, not the fuel's defaults.
    MostraVettore(s.Vettore);
    MostraCasella(s.PotenzaTermicaUtile, txtPotenzaTermicaUtile, "0.00");
    MostraCasella(s.PotenzaUtileIntermedia, txtPotenzaUtileIntermedia, "0.00");
    MostraCasella(s.RendPotenzaNominale, txtRendPotenzaNominale, "0.00");
    MostraCasella(s.RendPotenzaIntermedia, txtRendPotenzaIntermedia, "0.00");
    MostraCasella(s.PerditeCaricoNullo, txtPerditeCaricoNullo, "0.00");
    MostraCasella(s.FrazionePerditeCaricoNullo, txtFrazionePerditeCaricoNullo, "0.00");
    MostraCasella(s.PotAuxPn, txtPotAuxPn, "0.00");
    MostraCasella(s.PotAuxPint, txtPotAuxPint, "0.00");
    MostraCasella(s.PotAuxPo, txtPotAuxPo, "0.00");

    if (s.TemperatureAcqua.Origine < 0) {
        // A blank record (new project): the control's own blank look, with
        // the computed origin proposed.
        TempAcqua->resetUC();
        // Assigned after resetUC, so that the control's record ends up equal to the stored blank
        // one whatever the reset put there.
        TempAcqua->Dati() = s.TemperatureAcqua;
    } else {
        // The record goes in before assegnaValoriUC, which shows it in the control's fields.
        TempAcqua->Dati() = s.TemperatureAcqua;
        TempAcqua->assegnaValoriUC();
    }
    if (SoloACS()) {
        // The DHW generator's water temperatures are typed in, at 40 / 15
        // unless the project stores others, and cannot be changed here.
        const bool manuale = s.TemperatureAcqua.Origine == 1;
        // Both texts are read before the lock is applied, because locking proposes the default
        // temperatures. They are put back only when the stored origin is 1, typed in; for other
        // origins the defaults stay.
        const QString mandata = TempAcqua->txtTempMandata->text();
        const QString ritorno = TempAcqua->txtTempRitorno->text();
        TempAcqua->InserimentoTemperaturaSoloManuale(true);
        if (manuale) {
            TempAcqua->txtTempMandata->setText(mandata);
            TempAcqua->txtTempRitorno->setText(ritorno);
        }
    }
    // The list handlers were silent during the load, so the state of the buttons is worked out
    // here from the finished fields.
    AggiornaPulsanti();
    Verificatore().Sospendi(false);
    caricamento_ = false;
}

// Copies the fields as they stand, without checking them; validation belongs to Apply.
void frmGeneratoreDirettiva::ScriviStato()
{
    PaginaGeneratoreDirettiva& s = stato_;
    s.Descrizione = txtDescrizione->text();
    s.TipoGeneratore = TDBtipoGeneratore->currentIndex();
    s.TipoBruciatore = TDBtipoBruciatore->currentIndex();
    s.Ubicazione = TDBUbicazioneGeneratore->currentIndex();
    LeggiVettore(s.Vettore);
    // The control must first gather its fields into its record, or the copy on the next line would
    // take old temperatures.
    TempAcqua->CaricaDatiTemperature();
    s.TemperatureAcqua = TempAcqua->Dati();
    LeggiCasella(s.PotenzaTermicaUtile, txtPotenzaTermicaUtile, "0.00");
    LeggiCasella(s.PotenzaUtileIntermedia, txtPotenzaUtileIntermedia, "0.00");
    LeggiCasella(s.RendPotenzaNominale, txtRendPotenzaNominale, "0.00");
    LeggiCasella(s.RendPotenzaIntermedia, txtRendPotenzaIntermedia, "0.00");
    LeggiCasella(s.PerditeCaricoNullo, txtPerditeCaricoNullo, "0.00");
    LeggiCasella(s.FrazionePerditeCaricoNullo, txtFrazionePerditeCaricoNullo, "0.00");
    LeggiCasella(s.PotAuxPn, txtPotAuxPn, "0.00");
    LeggiCasella(s.PotAuxPint, txtPotAuxPint, "0.00");
    LeggiCasella(s.PotAuxPo, txtPotAuxPo, "0.00");
}

void frmGeneratoreDirettiva::ResetForm()
{
    // The state is emptied first and then shown through the normal load, so a reset page and a
    // freshly loaded blank one follow the same path.
    stato_.ResetForm(SoloACS());
    LeggiStato();
}

void frmGeneratoreDirettiva::AzzeraDatiTemperature()
{
    TempAcqua->AzzeraDatiTemperature();
}

// --- Check ------------------------------------------------------------------------------

bool frmGeneratoreDirettiva::Apply()
{
    // The fuel comes before the water temperatures; a failing water
    // temperature posts the control's own message and ends the walk.
    if (!Verificatore().Verifica(
            {txtDescrizione, TDBtipoGeneratore, TDBtipoBruciatore, TDBUbicazioneGeneratore, TDBtipoCombustibile}))
        return false;
    // The control checks its own fields with its own verifier, so it cannot be part of the lists
    // given to Verifica and splits the walk in two.
    if (!TempAcqua->Apply())
        return false;
    // The fields are checked in the order given here. The envelope fraction precedes the zero-load
    // losses, the reverse of their order on the page.
    return Verificatore().Verifica({txtFattoreConversioneEP, txtFattoreEmissioneCO2, txtPotenzaTermicaUtile,
                                    txtPotenzaUtileIntermedia, txtRendPotenzaNominale, txtRendPotenzaIntermedia,
                                    txtFrazionePerditeCaricoNullo, txtPerditeCaricoNullo, txtPotAuxPn, txtPotAuxPint,
                                    txtPotAuxPo});
}

// --- Button rules -----------------------------------------------------------------------

float frmGeneratoreDirettiva::Potenza() const
{
    return Locale(txtPotenzaTermicaUtile);
}

// Not guarded by caricamento_: it also runs while the state loads, harmlessly, since
// AggiornaPulsanti sets the same buttons again at the end. The fraction button is left out because
// it depends on the burner alone.
void frmGeneratoreDirettiva::PotenzaCambiata()
{
    const bool tipo = TDBtipoGeneratore->currentIndex() >= 0;
    const bool attivi = Potenza() > 0.0f && tipo;
    for (ButtonCalc* b : {btnCalcRendPotenzaNominale, btnCalcRendPotenzaIntermedia, btnCalcPerditeCaricoNullo})
        b->setEnabled(attivi);
    btnCalcPotAux->setEnabled(attivi && TDBtipoCombustibile->currentIndex() >= 0
                              && TDBtipoBruciatore->currentIndex() >= 0);
}

void frmGeneratoreDirettiva::TipoCambiato(int indice)
{
    // Without a positive power there is nothing to enable: PotenzaCambiata has already switched
    // these buttons off. Written as a negated comparison, the test also stops a NaN.
    if (caricamento_ || !(Potenza() > 0.0f))
        return;
    for (ButtonCalc* b : {btnCalcRendPotenzaNominale, btnCalcRendPotenzaIntermedia, btnCalcPerditeCaricoNullo})
        b->setEnabled(indice >= 0);
    if (indice >= 0)
        btnCalcPotAux->setEnabled(TDBtipoCombustibile->currentIndex() >= 0 && TDBtipoBruciatore->currentIndex() >= 0);
}

void frmGeneratoreDirettiva::BruciatoreCambiato(int indice)
{
    if (caricamento_)
        return;
    if (indice < 0) {
        btnCalcFrazionePerditeCaricoNullo->setEnabled(false);
        btnCalcPotAux->setEnabled(false);
        return;
    }
    // The envelope fraction needs the burner and nothing else, not even the power; the auxiliaries
    // also need power, fuel and kind of generator.
    btnCalcFrazionePerditeCaricoNullo->setEnabled(true);
    if (Potenza() > 0.0f && TDBtipoCombustibile->currentIndex() >= 0 && TDBtipoGeneratore->currentIndex() >= 0)
        btnCalcPotAux->setEnabled(true);
}

void frmGeneratoreDirettiva::CombustibileCambiato(int indice)
{
    if (caricamento_)
        return;
    if (Potenza() > 0.0f)
        btnCalcPotAux->setEnabled(indice >= 0 && TDBtipoBruciatore->currentIndex() >= 0
                                  && TDBtipoGeneratore->currentIndex() >= 0);
    // Clearing the fuel leaves the factors, unit and heating value as they are.
    if (indice < 0)
        return;
    // The fuel's factors, unit and heating value replace what the fields held.
    VettoreEnergetico v;
    // A temporary record works out the fuel's defaults. They go to the fields only; the page state
    // receives them with the next ScriviStato.
    v.CambiaCombustibile(indice);
    MostraCasella(v.FattoreConversioneEP, txtFattoreConversioneEP, "0.0000");
    MostraCasella(v.FattoreEmissioneCO2, txtFattoreEmissioneCO2, "0.0000");
    cboUnitaMisuraCombustibile->setEditText(v.UnitaMisura);
    MostraCasella(v.PCI, txtPCI, nullptr);
}

// Recomputes all five buttons from the current fields, whereas each change handler updates only
// those its own input affects.
void frmGeneratoreDirettiva::AggiornaPulsanti()
{
    const bool potenza = Potenza() > 0.0f;
    const bool tipo = TDBtipoGeneratore->currentIndex() >= 0;
    const bool bruciatore = TDBtipoBruciatore->currentIndex() >= 0;
    const bool combustibile = TDBtipoCombustibile->currentIndex() >= 0;
    for (ButtonCalc* b : {btnCalcRendPotenzaNominale, btnCalcRendPotenzaIntermedia, btnCalcPerditeCaricoNullo})
        b->setEnabled(potenza && tipo);
    btnCalcFrazionePerditeCaricoNullo->setEnabled(bruciatore);
    btnCalcPotAux->setEnabled(potenza && tipo && bruciatore && combustibile);
}

// --- Calculator buttons -----------------------------------------------------------------

void frmGeneratoreDirettiva::Scrivi(CasellaNumerica* casella, float valore, bool fuoco)
{
    // The result is rounded to two decimals in the field, and that text is what ScriviStato later
    // reads: 89.2041 is kept as 89.20.
    casella->setText(mGlobal::FormattaNumeroLocale(valore, "0.00"));
    // A page that is not on screen receives the value but does not ask for the focus.
    if (fuoco && casella->isVisible())
        casella->setFocus(Qt::OtherFocusReason);
}

void frmGeneratoreDirettiva::CalcolaRendPotenzaNominale()
{
    // A standard generator of 500 kW is computed at 400 kW: 84 + 2 x log10(400) = 89.20 %.
    Scrivi(txtRendPotenzaNominale, Rendimento(TDBtipoGeneratore->currentIndex(), std::min(Potenza(), kPotenzaLimite),
                                              kRendimentoNominale));
}

void frmGeneratoreDirettiva::CalcolaRendPotenzaIntermedia()
{
    // The formula takes the nominal power here too; the intermediate power field is not read. A
    // condensing generator of 24 kW gives 97 + log10(24) = 98.38 %.
    Scrivi(txtRendPotenzaIntermedia, Rendimento(TDBtipoGeneratore->currentIndex(),
                                                std::min(Potenza(), kPotenzaLimite), kRendimentoIntermedio));
}

void frmGeneratoreDirettiva::CalcolaPerditeCaricoNullo()
{
    // The exponents below are negative, so the loss share falls as the power grows, down to its
    // value at the 400 kW limit.
    const float p = std::min(Potenza(), kPotenzaLimite);
    float coefficiente = 0.0f;
    float esponente = 0.0f;
    switch (TDBtipoGeneratore->currentIndex()) {
    case kStandard:
        coefficiente = 8.5f;
        esponente = -0.4f;
        break;
    case kBassaTemperatura:
        // The only kind of generator whose losses depend on the burner.
        coefficiente = TDBtipoBruciatore->currentIndex() == kAtmosferico ? 6.5f : 5.0f;
        esponente = -0.35f;
        break;
    case kCondensazione:
        coefficiente = 4.8f;
        esponente = -0.35f;
        break;
    // With no known kind the coefficient stays 0 and so does the result, which the field's check
    // refuses.
    default: break;
    }
    // The coefficient is a percentage and p is in kW, hence the division by 100 and the factor
    // 1000 to reach W. The power term keeps p in kW. Standard at 100 kW: 0.085 x 100000 x
    // 100^-0.4, about 1347 W.
    const float perdite = coefficiente / 100.0f * (p * 1000.0f) * std::pow(p, esponente);
    Scrivi(txtPerditeCaricoNullo, perdite);
}

void frmGeneratoreDirettiva::CalcolaFrazionePerditeCaricoNullo()
{
    float f = 0.0f;
    switch (TDBtipoBruciatore->currentIndex()) {
    case kAtmosferico: f = 0.5f; break;
    case kAriaSoffiata: f = 0.75f; break;
    // Any other position, including no choice, writes 0, which the field's check refuses.
    default: break;
    }
    Scrivi(txtFrazionePerditeCaricoNullo, f);
}

void frmGeneratoreDirettiva::CalcolaPotenzaAusiliari()
{
    // Each power is G + H x Pn^n, in W with Pn in kW. An atmospheric burner at 100 kW takes 40 +
    // 0.148 x 100 = 54.80 W at both full and intermediate load; at zero load H is 0, so the 15 W
    // do not depend on the power.
    struct Coefficienti {
        int G;
        float H;
        float n;
    };
    // Waux,Pn, Waux,Pint, Waux,Po.
    static constexpr Coefficienti atmosferico[] = {{40, 0.148f, 1.0f}, {40, 0.148f, 1.0f}, {15, 0.0f, 0.0f}};
    // At 100 kW: 45 x 100^0.48, about 410 W at full load, 15 x 100^0.48, about 137 W at
    // intermediate load, and a fixed 15 W at zero load.
    static constexpr Coefficienti ariaSoffiata[] = {{0, 45.0f, 0.48f}, {0, 15.0f, 0.48f}, {15, 0.0f, 0.0f}};
    const int tipo = TDBtipoGeneratore->currentIndex();
    const int combustibile = TDBtipoCombustibile->currentIndex();
    const int bruciatore = TDBtipoBruciatore->currentIndex();
    // Wider than its name: gas oil counts as well as natural gas and LPG.
    const bool gas = combustibile == kGasNaturale || combustibile == kGPL || combustibile == kGasolio;
    // Stays null when no set covers the combination of generator, burner and fuel; the loop then
    // writes 0 in the three fields.
    const Coefficienti* insieme = nullptr;
    if (tipo == kStandard || tipo == kBassaTemperatura) {
        if (bruciatore == kAtmosferico && (combustibile == kGasNaturale || combustibile == kGasolio))
            insieme = atmosferico;
        else if (bruciatore == kAriaSoffiata && gas)
            insieme = ariaSoffiata;
    } else if (tipo == kCondensazione && gas && bruciatore >= 0) {
        // Condensing generators take the forced-air set whichever burner is chosen, provided one
        // is chosen.
        insieme = ariaSoffiata;
    }
    // The auxiliaries follow the nominal power as typed, beyond 400 kW too.
    const float pn = Potenza();
    // Same order as the entries of the coefficient sets, since one index walks both.
    CasellaNumerica* const caselle[] = {txtPotAuxPn, txtPotAuxPint, txtPotAuxPo};
    for (int i = 0; i < 3; ++i) {
        float w = 0.0f;
        if (insieme) {
            const Coefficienti& k = insieme[i];
            w = static_cast<float>(k.G) + k.H * std::pow(pn, k.n);
        }
        // Focus is withheld for the single fields so that it does not jump through them; it goes
        // once, after the loop, to the last one.
        Scrivi(caselle[i], w, false);
    }
    if (txtPotAuxPo->isVisible())
        txtPotAuxPo->setFocus(Qt::OtherFocusReason);
}

void frmGeneratoreDirettiva::RitiraMessaggi()
{
    // The base call covers this page's own messages; the water-temperature control has a separate
    // verifier, whose messages would otherwise stay up.
    PaginaMetodoGeneratore::RitiraMessaggi();
    TempAcqua->Verificatore().RitiraTutti();
}
