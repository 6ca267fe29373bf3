/*
 * Builds the input page of a heat pump and keeps it in step with its page state. LeggiStato shows
 * the state and ScriviStato stores the fields; a change of energy type or outdoor source may also
 * clear the values that the choice makes meaningless. Which fields are visible or enabled is
 * decided in LeggiStato alone, from the state, so a change to the state needs a reload to be seen.
 * The constructor creates the widgets, fills the lists and registers the rules before its first
 * LeggiStato.
 */
#include "input/ui/generatori/frm_pompa_calore.h"

#include "app/contesto_applicazione.h"
#include "app/testi_numerici.h"
#include "document/pagine/impianto_generatore.h"
#include "document/pagine/impianto_liste.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/campi_generatore.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace CampiGeneratore;

namespace {

// The power and COP limits are themselves accepted, while the reference temperature must stay
// below its own; the comparisons in the rules make the difference.
constexpr float kMassimoPotenza = 9999999.0f;
constexpr float kMassimoCop = 10.0f;
constexpr float kMassimaTref = 100.0f;

// The width is a minimum in characters, given by the caller.
ComboScelta* Lista(QWidget* parent, int caratteri)
{
    auto* c = new ComboScelta(parent);
    c->ImpostaCaratteriMinimi(caratteri);
    return c;
}

} // namespace

frmPompaCalore::frmPompaCalore(ContestoApplicazione& contesto, PaginaPompaCalore& stato, QWidget* parent)
    : PaginaMetodoGeneratore(contesto, parent), stato_(stato)
{
    setObjectName(QStringLiteral("frmPompaCalore"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);

    QGridLayout* g = nullptr;
    FrameDatiGenerali = Gruppo(QStringLiteral(" Dati generali"), this, &g);
    QWidget* c = FrameDatiGenerali->Contenuto();
    txtDescrizione = new QLineEdit(c);
    txtDescrizione->setMaxLength(150);
    txtDescrizione->setMinimumWidth(380);
    Riga(g, QStringLiteral("Descrizione"), txtDescrizione);
    txtPotenzaTermicaResa = Numero(c);
    txtPotenzaTermicaResa->setObjectName(QStringLiteral("txtPotenzaTermicaResa"));
    Riga(g, QStringLiteral("Potenza termica resa nominale [kW]"), txtPotenzaTermicaResa);
    cmbTipoEnergia = Lista(c, 28);
    Riga(g, QStringLiteral("Tipo di energia utilizzata"), cmbTipoEnergia);
    cmbTipoSorgenteEsterna = Lista(c, 28);
    Riga(g, QStringLiteral("Tipo di sorgente esterna"), cmbTipoSorgenteEsterna);
    txtCop = Numero(c);
    Riga(g, QStringLiteral("Coefficiente di effetto utile, COP"), txtCop);
    txtTemperaturaRiferimento = Numero(c);
    Riga(g, QStringLiteral("Temperatura di riferimento della sorgente fredda [°C]"), txtTemperaturaRiferimento);
    l->addWidget(FrameDatiGenerali);

    FrameCombustibile = Gruppo(QStringLiteral(" Combustibile utilizzato"), this, &g);
    c = FrameCombustibile->Contenuto();
    cmbTipoCombustibile = Lista(c, 28);
    Riga(g, QStringLiteral("Tipo di combustibile"), cmbTipoCombustibile);
    txtFattoreEmissioneCO2 = Numero(c);
    btnProspettoGU = PulsanteProspetto(c, QStringLiteral("Fattori di emissione per il calcolo della quantità di CO2eq"));
    lblFattoreEmissione =
        Riga(g, QStringLiteral("Fattore di emissione CO<sub>2</sub>eq [Kg/kWh]"), txtFattoreEmissioneCO2,
             ConPulsante(txtFattoreEmissioneCO2, btnProspettoGU, c));
    lblFattoreEmissione->setTextFormat(Qt::RichText);
    l->addWidget(FrameCombustibile);
    l->addStretch(1);

    // Filled before the reactions are attached, so that filling does not count as a choice, and
    // before LeggiStato checks the indices against count().
    cmbTipoEnergia->Riempi(ListeImpianto::ListaTipiEnergiaPompaCalore());
    cmbTipoSorgenteEsterna->Riempi(ListeImpianto::ListaTipiSorgenteEsterna());
    cmbTipoCombustibile->Riempi(ListeImpianto::ListaCombustibili());
    // Only these two lists react. Choosing a fuel leaves the emission factor as it is; the user
    // types it or uses the table button.
    cmbTipoEnergia->ImpostaReazione([this](int i) { EnergiaCambiata(i); });
    cmbTipoSorgenteEsterna->ImpostaReazione([this](int i) { SorgenteCambiata(i); });

    // The first two arguments are null because this page has just the emission factor's table
    // button.
    CollegaProspetti(nullptr, nullptr, btnProspettoGU, txtFattoreEmissioneCO2);

    // Checks (a number outside its range: standard message 2) and the
    // pattern each number takes when left.
    VerificatoreCampi& v = Verificatore();
    // One mandatory rule for two kinds of widget: a line edit is tested for text, anything else is
    // taken to be a list. Passing another kind of widget would dereference a null pointer.
    const auto obbligatorio = [](QWidget* w) {
        return [w] {
            if (auto* e = qobject_cast<QLineEdit*>(w))
                return e->text().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
            return qobject_cast<QComboBox*>(w)->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
        };
    };
    // fuori returns true when the number is outside its range. It is asked only for a filled box,
    // so a blank one gets message 1 and not 2.
    const auto numero = [](CasellaNumerica* k, auto fuori) {
        return [k, fuori] {
            if (k->text().isEmpty())
                return EsitoCampo::Standard(1);
            return fuori(static_cast<float>(k->RealNumber())) ? EsitoCampo::Standard(2) : EsitoCampo::Ok();
        };
    };
    const auto formato = [](CasellaNumerica* k, const char* f) { return [k, f] { k->Riformatta(f); }; };
    v.Regola(txtDescrizione, obbligatorio(txtDescrizione));
    v.Regola(txtPotenzaTermicaResa, numero(txtPotenzaTermicaResa, [](float x) { return x <= 0.0f || x > kMassimoPotenza; }),
             true, formato(txtPotenzaTermicaResa, "0.00"));
    v.Regola(cmbTipoEnergia, obbligatorio(cmbTipoEnergia));
    v.Regola(cmbTipoSorgenteEsterna, obbligatorio(cmbTipoSorgenteEsterna));
    // Zero is refused and 10 is accepted; 10.001 is out of range.
    v.Regola(txtCop, numero(txtCop, [](float x) { return x <= 0.0f || x > kMassimoCop; }), true,
             formato(txtCop, "0.000"));
    // Both ends are refused here: 0 and 100 fail, 99.99 passes.
    v.Regola(txtTemperaturaRiferimento,
             numero(txtTemperaturaRiferimento, [](float x) { return x <= 0.0f || x >= kMassimaTref; }), true,
             formato(txtTemperaturaRiferimento, "0.00"));
    v.Regola(cmbTipoCombustibile, obbligatorio(cmbTipoCombustibile), false);
    // Both ends are accepted, so a factor of 0 is a valid entry.
    v.Regola(txtFattoreEmissioneCO2, numero(txtFattoreEmissioneCO2, [](float x) { return x < 0.0f || x > 1.0f; }),
             true, formato(txtFattoreEmissioneCO2, "0.0000"));

    LeggiStato();
}

void frmPompaCalore::LeggiStato()
{
    // The flag and the suspended checks must be released together at the end; a return added in
    // between would leave the page without checks.
    caricamento_ = true;
    Verificatore().Sospendi(true);
    // Copied so that signals raised while the widgets are set cannot alter the values still to be
    // shown.
    const PaginaPompaCalore s = stato_;
    txtDescrizione->setText(s.Descrizione);
    // An index outside the list, as -1 for no choice, leaves the list without a selection.
    cmbTipoEnergia->setCurrentIndex(s.TipoEnergia >= 0 && s.TipoEnergia < cmbTipoEnergia->count() ? s.TipoEnergia : -1);
    cmbTipoSorgenteEsterna->setCurrentIndex(
        s.TipoSorgente >= 0 && s.TipoSorgente < cmbTipoSorgenteEsterna->count() ? s.TipoSorgente : -1);
    MostraCasella(s.Pnom, txtPotenzaTermicaResa, "0.00");
    MostraCasella(s.Cop, txtCop, "0.000");
    MostraCasella(s.Tref, txtTemperaturaRiferimento, "0.00");
    cmbTipoCombustibile->setCurrentIndex(
        s.TipoCombustibile >= 0 && s.TipoCombustibile < cmbTipoCombustibile->count() ? s.TipoCombustibile : -1);
    MostraCasella(s.FattoreEmissioneCO2, txtFattoreEmissioneCO2, "0.0000");
    // What the two choices enable, without their clearing (the state holds
    // what was stored).
    const bool chimica = s.TipoEnergia == 1;
    FrameCombustibile->setVisible(chimica);
    // The fields are disabled as well as hidden with their section, so their enabled state also
    // tells whether they apply.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbTipoCombustibile, txtFattoreEmissioneCO2, btnProspettoGU})
        w->setEnabled(chimica);
    // Editable for source 1 only; with no source chosen it stays disabled, though a stored value
    // is still shown.
    txtTemperaturaRiferimento->setEnabled(s.TipoSorgente == 1);
    Verificatore().Sospendi(false);
    caricamento_ = false;
}

void frmPompaCalore::ScriviStato()
{
    PaginaPompaCalore& s = stato_;
    s.Descrizione = txtDescrizione->text();
    // The patterns are those used in LeggiStato and in the rules' formatting, and have to change
    // together with them.
    LeggiCasella(s.Pnom, txtPotenzaTermicaResa, "0.00");
    s.TipoEnergia = cmbTipoEnergia->currentIndex();
    s.TipoSorgente = cmbTipoSorgenteEsterna->currentIndex();
    LeggiCasella(s.Cop, txtCop, "0.000");
    LeggiCasella(s.Tref, txtTemperaturaRiferimento, "0.00");
    s.TipoCombustibile = cmbTipoCombustibile->currentIndex();
    LeggiCasella(s.FattoreEmissioneCO2, txtFattoreEmissioneCO2, "0.0000");
}

void frmPompaCalore::EnergiaCambiata(int indice)
{
    Reagisci([this, indice] {
        // Only a change to index 0 clears the fuel. The clearing is done here and not in
        // LeggiStato, so that opening a page does not alter stored data.
        if (indice == 0) {
            // Electricity: no fuel.
            stato_.TipoCombustibile = -1;
            stato_.FattoreEmissioneCO2.reset();
        }
    });
}

void frmPompaCalore::SorgenteCambiata(int indice)
{
    // The state is changed, not the box; the box is emptied when LeggiStato shows the missing
    // value.
    Reagisci([this, indice] {
        // A constant outdoor temperature needs no reference temperature.
        if (indice == 0)
            stato_.Tref.reset();
    });
}

void frmPompaCalore::ResetForm()
{
    // The fields are not saved first, so the reset starts from the state as last stored and the
    // reload discards what was typed since.
    stato_.ResetForm();
    LeggiStato();
}

bool frmPompaCalore::Apply()
{
    // The fields are named in page order. The fuel fields and the reference temperature are passed
    // even when the current choices disable them.
    return Verificatore().Verifica({txtDescrizione, txtPotenzaTermicaResa, cmbTipoEnergia, cmbTipoSorgenteEsterna,
                                    txtCop, txtTemperaturaRiferimento, cmbTipoCombustibile, txtFattoreEmissioneCO2});
}
