/*
 * Collects what a generator's water temperatures are based on, either typed flow and return or the
 * data of a regulation type, and exchanges it with the record dati_. The chosen origin and
 * regulation decide which blocks of fields are shown, and origine_ remembers the previous origin
 * so that fields are emptied when manual entry is entered or left. CaricaDatiTemperature takes the
 * controls into dati_ and assegnaValoriUC goes the other way, with the checker suspended while it
 * fills them. Apply checks the fields but stores nothing, so the record follows only after
 * CaricaDatiTemperature.
 */
#include "input/ui/generatori/uc_temp_acqua.h"

#include "app/contesto_applicazione.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/impianto_liste.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/campi_generatore.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace CampiGeneratore;

namespace {

// Upper limit for the flow, return and set point temperatures and for the terminal power in kW;
// the ambient, network and exponent rules have smaller maximums of their own.
constexpr float kMassimo = 999.0f;
// UNI/TS 11300-2 prospetto A.1, by position of the network type.
constexpr double kTemperatureRete[] = {52.0, 46.0, 38.0, 27.0, 70.0};

float Valore(const CasellaNumerica* c)
{
    return static_cast<float>(c->RealNumber());
}

// A block: a grid of rows (caption, field).
QWidget* Blocco(QWidget* parent, QGridLayout** griglia)
{
    auto* w = new QWidget(parent);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setColumnStretch(0, 1);
    *griglia = g;
    return w;
}

ComboScelta* Lista(QWidget* parent)
{
    auto* c = new ComboScelta(parent);
    c->ImpostaCaratteriMinimi(40);
    return c;
}

} // namespace

// Order matters here: blocks first, then lists, reactions, table window and rules, with resetUC
// last because it works on the controls and the checker built before it.
ucTempAcqua::ucTempAcqua(ContestoApplicazione& contesto, QWidget* parent) : QWidget(parent), contesto_(contesto)
{
    setObjectName(QStringLiteral("ucTempAcqua"));
    dati_.Azzera();
    verificatore_ = new VerificatoreCampi(contesto, this);
    verificatore_->PortaAvanti = [this] { emit UcSetCurrentTabItem(); };

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    frameTemperature = new SezioneComprimibile(QStringLiteral("Temperatura dell'acqua (UNI/TS 11300-2 A.3.2)"), this, false);
    l->addWidget(frameTemperature);
    QWidget* c = frameTemperature->Contenuto();
    auto* lc = new QVBoxLayout(c);
    lc->setContentsMargins(8, 4, 8, 4);

    // One pointer serves all blocks: each Blocco call repoints g, so the Riga calls after it fill
    // the newest block. A row moved past the next Blocco would land in the wrong one.
    QGridLayout* g = nullptr;
    crnOrigineTemperature = Blocco(c, &g);
    cmbOrigineTemperatureAcqua = Lista(crnOrigineTemperature);
    Riga(g, QStringLiteral("Origine dei dati"), cmbOrigineTemperatureAcqua);
    crnTipoRegolazione = Blocco(c, &g);
    cmbTipoRegolazione = Lista(crnTipoRegolazione);
    Riga(g, QStringLiteral("Tipo di regolazione"), cmbTipoRegolazione);
    crnInserimentoTemperature = Blocco(c, &g);
    txtTempMandata = Numero(crnInserimentoTemperature);
    Riga(g, QStringLiteral("Temperatura di mandata [°C]"), txtTempMandata);
    txtTempRitorno = Numero(crnInserimentoTemperature);
    Riga(g, QStringLiteral("Temperatura di ritorno [°C]"), txtTempRitorno);
    crnTempProgetto = Blocco(c, &g);
    txtTempMandataProgetto = Numero(crnTempProgetto);
    Riga(g, QStringLiteral("Temperatura di mandata di progetto, &#x0398;f,des [°C]"), txtTempMandataProgetto)
        ->setTextFormat(Qt::RichText);
    txtTempRitornoProgetto = Numero(crnTempProgetto);
    Riga(g, QStringLiteral("Temperatura di ritorno di progetto, &#x0398;r,des [°C]"), txtTempRitornoProgetto)
        ->setTextFormat(Qt::RichText);
    crnEsponente = Blocco(c, &g);
    txtEsponenteCurvaCaratt = Numero(crnEsponente);
    btnEsponente = PulsanteProspetto(crnEsponente, QStringLiteral("Esponente della curva caratteristica"));
    Riga(g, QStringLiteral("Esponente della curva caratteristica del terminale di erogazione"), txtEsponenteCurvaCaratt,
         ConPulsante(txtEsponenteCurvaCaratt, btnEsponente, crnEsponente));
    crnPotUnitaTerminali = Blocco(c, &g);
    txtPotTermicaUnitaTerminali = Numero(crnPotUnitaTerminali);
    Riga(g, QStringLiteral("Potenza termica di progetto delle unità terminali [kW]"), txtPotTermicaUnitaTerminali);
    crnTempAmbiente = Blocco(c, &g);
    txtTempAmbiente = Numero(crnTempAmbiente);
    Riga(g, QStringLiteral("Temperatura ambiente di progetto, &#x0398;a [°C]"), txtTempAmbiente)
        ->setTextFormat(Qt::RichText);
    crnTempSetpoint = Blocco(c, &g);
    txtTempSetPoint = Numero(crnTempSetpoint);
    Riga(g, QStringLiteral("Temperatura di set point [°C]"), txtTempSetPoint);
    cmbOrigineTempReti = Lista(crnTempSetpoint);
    Riga(g, QStringLiteral("Temperatura media stagionale della rete (Origine dato)"), cmbOrigineTempReti);
    cmbTipoReti = Lista(crnTempSetpoint);
    btnProspA1 = PulsanteProspetto(crnTempSetpoint, QStringLiteral("UNI/TS 11300-2:2008 prospetto A.1"));
    // List and button share one field cell, so both move from the block into a small container of
    // their own.
    auto* reti = new QWidget(crnTempSetpoint);
    auto* lr = new QHBoxLayout(reti);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->setSpacing(4);
    cmbTipoReti->setParent(reti);
    btnProspA1->setParent(reti);
    lr->addWidget(cmbTipoReti);
    lr->addWidget(btnProspA1);
    Riga(g, QStringLiteral("Tipo di rete"), cmbTipoReti, reti);
    txtTempMediaStagionaleRete = Numero(crnTempSetpoint);
    Riga(g, QStringLiteral("Temperatura media stagionale della rete [°C]"), txtTempMediaStagionaleRete);
    // Stacking order of the shown blocks.
    for (QWidget* b : {crnOrigineTemperature, crnTipoRegolazione, crnInserimentoTemperature, crnEsponente,
                       crnTempProgetto, crnTempSetpoint, crnPotUnitaTerminali, crnTempAmbiente})
        lc->addWidget(b);

    cmbOrigineTemperatureAcqua->Riempi(ListeImpianto::ListaOriginiTemperatureAcqua());
    cmbTipoRegolazione->Riempi(ListeImpianto::ListaTipiRegolazioneTemperature());
    cmbOrigineTempReti->Riempi(ListeImpianto::ListaOriginiTemperaturaRete());
    cmbTipoReti->Riempi(ListeImpianto::ListaTipiRete());
    cmbOrigineTemperatureAcqua->ImpostaReazione([this](int i) { OrigineCambiata(i); });
    cmbTipoRegolazione->ImpostaReazione([this](int i) { RegolazioneCambiata(i); });
    cmbOrigineTempReti->ImpostaReazione([this](int i) { OrigineReteCambiata(i); });
    cmbTipoReti->ImpostaReazione([this](int i) { TipoReteCambiato(i); });

    // One window serves both tables, which is why each button names its target box before showing
    // it; otherwise the picked value would go to the box named last.
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &ucTempAcqua::Prospetto_RitornaRisultato);
    connect(btnProspA1, &QPushButton::clicked, this, [this] {
        Prospetto->setNomeRisultato(txtTempMediaStagionaleRete);
        mGlobalFunctions::MostraProspetto(contesto_, *Prospetto, QStringLiteral("11300-2_Prospetto_A1.txt"),
                                          QStringLiteral("UNI/TS 11300-2:2008 prospetto A.1: temperature medie "
                                                         "stagionali delle reti"));
    });
    connect(btnEsponente, &QPushButton::clicked, this, [this] {
        Prospetto->setNomeRisultato(txtEsponenteCurvaCaratt);
        mGlobalFunctions::MostraProspetto(contesto_, *Prospetto, QStringLiteral("Esponente_Curva_Caratteristica.txt"),
                                          QStringLiteral(" Esponente della curva caratteristica del terminale di "
                                                         "erogazione"));
    });

    // Checks: a value outside its range gives standard message 2; the two
    // pairs have their own messages.
    VerificatoreCampi& v = *verificatore_;
    const auto scelta = [](ComboScelta* k) {
        return [k] { return k->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); };
    };
    // An empty box gives message 1 and its rule is not run, so the rules below judge entered text,
    // not a missing entry.
    const auto numero = [](CasellaNumerica* k, std::function<EsitoCampo(float)> regola) {
        return [k, regola] { return k->text().isEmpty() ? EsitoCampo::Standard(1) : regola(Valore(k)); };
    };
    const auto esito = [](bool valido) { return valido ? EsitoCampo::Ok() : EsitoCampo::Standard(2); };
    const auto formato = [](CasellaNumerica* k) { return [k] { k->Riformatta("0.00"); }; };
    v.Regola(cmbOrigineTemperatureAcqua, scelta(cmbOrigineTemperatureAcqua));
    v.Regola(cmbTipoRegolazione, scelta(cmbTipoRegolazione));
    v.Regola(txtTempMandata, numero(txtTempMandata, [esito](float x) { return esito(x != 0.0f && x <= kMassimo); }),
             true, formato(txtTempMandata));
    // A return of 45 against a flow of 40 gives the pair's own message, while 40 against 40
    // passes. A flow that is not above 0 leaves nothing to compare with, so the return is then
    // judged by its range alone.
    v.Regola(txtTempRitorno, numero(txtTempRitorno, [this, esito](float x) {
                 if (x == 0.0f || x > kMassimo)
                     return esito(false);
                 const float mandata = Valore(txtTempMandata);
                 if (mandata > 0.0f && mandata < x)
                     return EsitoCampo::Proprio(QStringLiteral("Attenzione! La temperatura di ritorno non può essere "
                                                               "maggiore della temperatura di mandata."));
                 return EsitoCampo::Ok();
             }),
             true, formato(txtTempRitorno));
    v.Regola(txtEsponenteCurvaCaratt,
             numero(txtEsponenteCurvaCaratt, [esito](float x) { return esito(x != 0.0f && x <= 10.0f); }), true,
             formato(txtEsponenteCurvaCaratt));
    // The design pair is tested from the flow side: 50 with a return of 60 gives the pair's
    // message, though both lie within 20 to 999. The return's rule below tests its range alone, so
    // the pair relies on this rule being run too.
    v.Regola(txtTempMandataProgetto, numero(txtTempMandataProgetto, [this, esito](float x) {
                 if (x < 20.0f || x > kMassimo)
                     return esito(false);
                 const float ritorno = Valore(txtTempRitornoProgetto);
                 if (ritorno > 0.0f && ritorno > x)
                     return EsitoCampo::Proprio(QStringLiteral("Attenzione! La temperatura di mandata non può essere "
                                                               "inferiore della temperatura di ritorno."));
                 return EsitoCampo::Ok();
             }),
             true, formato(txtTempMandataProgetto));
    v.Regola(txtTempRitornoProgetto,
             numero(txtTempRitornoProgetto, [esito](float x) { return esito(x >= 20.0f && x <= kMassimo); }), true,
             formato(txtTempRitornoProgetto));
    // The set point must not lie under the network temperature, and the rule of
    // txtTempMediaStagionaleRete tests the same from its side, so the conflict is found whichever
    // box is checked. Set point 50 with network 52 fails in both; equal values pass.
    v.Regola(txtTempSetPoint, numero(txtTempSetPoint, [this, esito](float x) {
                 const float rete = Valore(txtTempMediaStagionaleRete);
                 return esito(x != 0.0f && x <= kMassimo && !(rete > 0.0f && rete > x));
             }),
             true, formato(txtTempSetPoint));
    v.Regola(txtPotTermicaUnitaTerminali,
             numero(txtPotTermicaUnitaTerminali, [esito](float x) { return esito(x != 0.0f && x <= kMassimo); }), true,
             formato(txtPotTermicaUnitaTerminali));
    v.Regola(txtTempAmbiente, numero(txtTempAmbiente, [esito](float x) { return esito(x != 0.0f && x <= 30.0f); }),
             true, formato(txtTempAmbiente));
    // The maximum here is 100, not kMassimo, and the set point counts only when it is above 0.
    v.Regola(txtTempMediaStagionaleRete, numero(txtTempMediaStagionaleRete, [this, esito](float x) {
                 const float setpoint = Valore(txtTempSetPoint);
                 return esito(x != 0.0f && x <= 100.0f && !(setpoint > 0.0f && setpoint < x));
             }),
             true, formato(txtTempMediaStagionaleRete));
    v.Regola(cmbOrigineTempReti, scelta(cmbOrigineTempReti), false);
    v.Regola(cmbTipoReti, scelta(cmbTipoReti), false);

    resetUC();
}

// A new number box has to be listed here too, or SvuotaCampi and resetUC would leave its old text
// standing.
QList<CasellaNumerica*> ucTempAcqua::Numeri() const
{
    return {txtTempMandata,          txtTempRitorno,  txtTempMandataProgetto,      txtTempRitornoProgetto,
            txtEsponenteCurvaCaratt, txtTempSetPoint, txtPotTermicaUnitaTerminali, txtTempAmbiente,
            txtTempMediaStagionaleRete};
}

void ucTempAcqua::MostraBlocchi(const QList<QWidget*>& visibili)
{
    // crnOrigineTemperature is not in this list, so the origin choice stays reachable whatever
    // else is shown. A block not named in visibili is hidden, so callers pass the full set they
    // want; its text is kept.
    for (QWidget* b : {crnTipoRegolazione, crnInserimentoTemperature, crnEsponente, crnTempProgetto, crnTempSetpoint,
                       crnPotUnitaTerminali, crnTempAmbiente}) {
        const bool v = visibili.contains(b);
        // Enabling a block does not enable children that were disabled by themselves, so the
        // network box and its table button keep the state OrigineReteCambiata gave them.
        b->setEnabled(v);
        b->setVisible(v);
    }
}

// The network source and type are not cleared here; assegnaValoriUC and resetUC set those lists
// themselves.
void ucTempAcqua::SvuotaCampi()
{
    for (CasellaNumerica* c : Numeri())
        c->clear();
    cmbTipoRegolazione->AzzeraSelezione();
}

void ucTempAcqua::OrigineCambiata(int indice)
{
    // The regulation and its design data belong to the computed temperatures,
    // the flow and return typed in to manual entry: they go only when the
    // choice passes from one way to the other. Choosing the standard where no
    // origin was chosen keeps what was typed below it.
    const bool manuale = indice == 1;
    // From 1 to 0 the two sides differ and the fields are emptied; from -1 to 0 both are false and
    // they stay. origine_ still holds the previous choice at this point, so it may be updated only
    // afterwards.
    if (manuale != (origine_ == 1))
        SvuotaCampi();
    origine_ = indice;
    MostraPerOrigine();
}

void ucTempAcqua::MostraPerOrigine()
{
    if (origine_ == 1)
        MostraBlocchi({crnInserimentoTemperature});
    else if (cmbTipoRegolazione->currentIndex() >= 0)
        RegolazioneCambiata(cmbTipoRegolazione->currentIndex());
    else
        MostraBlocchi({crnTipoRegolazione});
}

// Each case lists crnTipoRegolazione as well, since MostraBlocchi would otherwise hide the very
// list being used. Fields in the blocks left out keep their text, and CaricaDatiTemperature still
// stores it. No choice (-1) leaves the blocks as they are.
void ucTempAcqua::RegolazioneCambiata(int indice)
{
    switch (indice) {
    case 0:
        MostraBlocchi({crnTipoRegolazione, crnTempProgetto, crnEsponente, crnPotUnitaTerminali, crnTempAmbiente});
        break;
    case 1:
        MostraBlocchi({crnTipoRegolazione, crnTempSetpoint, crnTempAmbiente});
        break;
    case 2:
        MostraBlocchi({crnTipoRegolazione, crnTempProgetto});
        break;
    default:
        break;
    }
}

void ucTempAcqua::OrigineReteCambiata(int indice)
{
    // The temperature shown stays when it passes to manual entry, where the
    // user may correct it; the table's way empties it for the network type
    // to fill.
    const QString temperatura = txtTempMediaStagionaleRete->text();
    // The text is read before this because clearing the type can reach TipoReteCambiato, which
    // rewrites the box.
    cmbTipoReti->AzzeraSelezione();
    if (indice == 0) {
        cmbTipoReti->setEnabled(true);
        btnProspA1->setEnabled(true);
        // In table mode the box is filled by TipoReteCambiato, so typing is blocked.
        txtTempMediaStagionaleRete->setEnabled(false);
        txtTempMediaStagionaleRete->clear();
    } else if (indice == 1) {
        cmbTipoReti->setEnabled(false);
        btnProspA1->setEnabled(false);
        txtTempMediaStagionaleRete->setEnabled(true);
        // After 52.00 from the table the user gets 52.00 to edit; a text that gives no number
        // above 0 leaves the box empty rather than at 0.00.
        const double valore = mGlobalFunctions::LeggiNumeroLocale(temperatura);
        txtTempMediaStagionaleRete->setText(valore > 0.0 ? mGlobal::FormattaNumeroLocale(valore, "0.00") : QString());
    }
}

void ucTempAcqua::TipoReteCambiato(int indice)
{
    // Position 2 gives 38.00, so the entries of ListaTipiRete have to follow the order of
    // kTemperatureRete. Outside the table, as when the choice is cleared, the current text is just
    // read and written back with two decimals.
    if (indice >= 0 && indice < static_cast<int>(std::size(kTemperatureRete)))
        txtTempMediaStagionaleRete->setText(mGlobal::FormattaNumeroLocale(kTemperatureRete[indice], "0.00"));
    else
        txtTempMediaStagionaleRete->setText(mGlobal::FormattaNumeroLocale(
            mGlobalFunctions::LeggiNumeroLocale(txtTempMediaStagionaleRete->text()), "0.00"));
}

bool ucTempAcqua::Apply()
{
    // The walk stops at the first failing field, whose message and focus
    // stand; the thermostatic-valve test runs only when every field passed.
    if (!verificatore_->Verifica({cmbOrigineTemperatureAcqua, txtTempMandata, txtTempRitorno, cmbTipoRegolazione,
                                  txtEsponenteCurvaCaratt, txtTempMandataProgetto, txtTempRitornoProgetto,
                                  txtTempSetPoint, cmbOrigineTempReti, cmbTipoReti, txtTempMediaStagionaleRete,
                                  txtPotTermicaUnitaTerminali, txtTempAmbiente}))
        return false;
    // Network type 4 gives 70, so with a set point of 60 this test fails, while type 0 with 52
    // passes. The mark goes on the source list, since the temperature box is disabled in table
    // mode and could not take the focus.
    if (cmbTipoRegolazione->currentIndex() == 1 && cmbOrigineTempReti->currentIndex() == 0
        && Valore(txtTempMediaStagionaleRete) > Valore(txtTempSetPoint)) {
        verificatore_->Segnala(cmbOrigineTempReti, 2);
        // Has to come before the focus test: isVisible is false while the widget sits on a page
        // that is not shown.
        emit UcSetCurrentTabItem();
        if (cmbOrigineTempReti->isEnabled() && cmbOrigineTempReti->isVisible())
            cmbOrigineTempReti->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void ucTempAcqua::CaricaDatiTemperature()
{
    const auto n = [](const CasellaNumerica* c) { return mGlobalFunctions::LeggiNumeroLocale(c->text()); };
    dati_.Origine = cmbOrigineTemperatureAcqua->currentIndex();
    if (dati_.Origine == 1) {
        // Manual entry has one pair for the whole year, copied to months 1 to 12; element 0 is not
        // written. With another origin the monthly values already in the record stay as they are.
        for (std::size_t m = 1; m <= 12; ++m) {
            dati_.TemperatureMandata[m] = static_cast<float>(n(txtTempMandata));
            dati_.TemperatureRitorno[m] = static_cast<float>(n(txtTempRitorno));
        }
    }
    dati_.TipoRegolazione = cmbTipoRegolazione->currentIndex();
    dati_.EsponenteCurva = n(txtEsponenteCurvaCaratt);
    dati_.TemperaturaMandataProgetto = n(txtTempMandataProgetto);
    dati_.TemperaturaRitornoProgetto = n(txtTempRitornoProgetto);
    dati_.TemperaturaSetpoint = n(txtTempSetPoint);
    dati_.PotenzaTerminali = n(txtPotTermicaUnitaTerminali);
    dati_.TemperaturaAmbienteProgetto = n(txtTempAmbiente);
    dati_.TemperaturaMediaRete = n(txtTempMediaStagionaleRete);
    dati_.TipoRete = cmbTipoReti->currentIndex();
    dati_.OrigineTemperaturaRete = cmbOrigineTempReti->currentIndex();
}

void ucTempAcqua::assegnaValoriUC()
{
    // Checks stay off until the fields agree again, as a half-loaded pair could fail its rule. An
    // early return added below would have to lift the suspension first.
    verificatore_->Sospendi(true);
    const DatiTemperatureAcqua d = dati_;
    const auto indice = [](int i, const ComboScelta* c) { return i >= 0 && i < c->count() ? i : -1; };
    cmbOrigineTemperatureAcqua->setCurrentIndex(indice(d.Origine, cmbOrigineTemperatureAcqua));
    // The record replaces every field, whatever the origin was.
    origine_ = cmbOrigineTemperatureAcqua->currentIndex();
    SvuotaCampi();
    MostraPerOrigine();
    // Like the boxes below: a water temperature of 0 is one nobody typed.
    txtTempMandata->setText(d.TemperatureMandata[1] > 0.0 ? mGlobal::FormattaNumeroLocale(d.TemperatureMandata[1], "0.00")
                                                          : QString());
    // Month 1 stands for the whole year, as CaricaDatiTemperature writes the same pair to all
    // twelve.
    txtTempRitorno->setText(d.TemperatureRitorno[1] > 0.0 ? mGlobal::FormattaNumeroLocale(d.TemperatureRitorno[1], "0.00")
                                                          : QString());
    // Rounded, not cut off, to get a list position: 0.99 would select 1 and not 0.
    cmbTipoRegolazione->setCurrentIndex(indice(static_cast<int>(std::lround(d.TipoRegolazione)), cmbTipoRegolazione));
    // Source before type, since OrigineReteCambiata clears the type.
    cmbOrigineTempReti->setCurrentIndex(indice(d.OrigineTemperaturaRete, cmbOrigineTempReti));
    cmbTipoReti->setCurrentIndex(indice(d.TipoRete, cmbTipoReti));
    // The number boxes come after the choices because OrigineReteCambiata and TipoReteCambiato
    // both write txtTempMediaStagionaleRete; this way the stored temperature has the last word.
    const std::pair<CasellaNumerica*, double> valori[] = {
        {txtEsponenteCurvaCaratt, d.EsponenteCurva},         {txtTempMandataProgetto, d.TemperaturaMandataProgetto},
        {txtTempRitornoProgetto, d.TemperaturaRitornoProgetto}, {txtTempSetPoint, d.TemperaturaSetpoint},
        {txtPotTermicaUnitaTerminali, d.PotenzaTerminali},    {txtTempAmbiente, d.TemperaturaAmbienteProgetto},
        {txtTempMediaStagionaleRete, d.TemperaturaMediaRete},
    };
    for (const auto& [casella, valore] : valori)
        casella->setText(valore > 0.0 ? mGlobal::FormattaNumeroLocale(valore, "0.00") : QString());
    verificatore_->Sospendi(false);
}

// Resets the controls alone: dati_ is not touched here.
void ucTempAcqua::resetUC()
{
    verificatore_->Sospendi(true);
    for (CasellaNumerica* c : Numeri())
        c->clear();
    for (ComboScelta* c : {cmbOrigineTemperatureAcqua, cmbTipoRegolazione, cmbOrigineTempReti, cmbTipoReti})
        c->AzzeraSelezione();
    cmbOrigineTemperatureAcqua->setCurrentIndex(0);
    origine_ = 0;
    MostraBlocchi({crnTipoRegolazione});
    verificatore_->Sospendi(false);
}

void ucTempAcqua::InserimentoTemperaturaSoloManuale(bool soloManuale)
{
    if (soloManuale) {
        // The origin goes first: a change to manual entry is handled by OrigineCambiata, which
        // empties the number boxes and would take 40.00 and 15.00 with it.
        cmbOrigineTemperatureAcqua->setCurrentIndex(1);
        cmbOrigineTemperatureAcqua->setEnabled(false);
        txtTempMandata->setText(mGlobal::FormattaNumeroLocale(40.0, "0.00"));
        txtTempRitorno->setText(mGlobal::FormattaNumeroLocale(15.0, "0.00"));
    } else {
        // Lifting the restriction also selects origin 0, whatever was chosen before.
        cmbOrigineTemperatureAcqua->setCurrentIndex(0);
        cmbOrigineTemperatureAcqua->setEnabled(true);
    }
    // Disabled by themselves and not through their block, so they stay fixed however MostraBlocchi
    // switches the blocks.
    txtTempMandata->setEnabled(!soloManuale);
    txtTempRitorno->setEnabled(!soloManuale);
}

void ucTempAcqua::Prospetto_RitornaRisultato(QObject* destinazione, const QString& valore)
{
    auto* casella = qobject_cast<CasellaNumerica*>(destinazione);
    if (!casella)
        return;
    const double numero = NumeroProspetto(valore);
    casella->setText(mGlobal::FormattaNumeroLocale(numero, "0.00"));
    // For the network temperature, a whole number that is a valid list position also selects the
    // type: 3 selects position 3, for which TipoReteCambiato has 27.00, while 2.5 stays just a
    // number in the box.
    if (!cmbTipoReti->isHidden() && casella == txtTempMediaStagionaleRete) {
        const int posizione = static_cast<int>(numero);
        if (posizione >= 0 && posizione < cmbTipoReti->count() && posizione == numero)
            cmbTipoReti->setCurrentIndex(posizione);
    }
}
