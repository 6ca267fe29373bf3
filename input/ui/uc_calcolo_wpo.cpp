/*
 * Lets the user type a pump's electric power or give the flow and head it depends on, and
 * exchanges those values with a DatiWpo record. The type list is the single switch: its reaction
 * shows the rows for the choice, then measures, resizes and announces the new height. The field
 * rules and CaricaDatiWpo read the same index, so once a type is chosen the hidden row is neither
 * checked nor stored. Height changes started here reach the host by signal, those the host starts
 * by return value.
 */
#include "input/ui/uc_calcolo_wpo.h"

#include "app/liste_ponti_termici_impianti.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "input/ui/campi_impianto.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/verificatore_campi.h"

#include <QEvent>
#include <QLayout>
#include <QVBoxLayout>

namespace {

constexpr int kLarghezzaEtichetta = 300;
// Largest value a number box accepts, itself included; float holds this whole number exactly.
constexpr float kMassimo = 9999999.0f;

QWidget* Riga(QWidget* parent, const QString& testo, QWidget* campo)
{
    return CampiImpianto::RigaCampo(parent, testo, campo, kLarghezzaEtichetta);
}

using CampiImpianto::LeggiLocale;
using CampiImpianto::NumeroInRiga;

} // namespace

ucCalcoloWpo::ucCalcoloWpo(ContestoApplicazione& contesto, QWidget* parent) : QWidget(parent)
{
    verificatore_ = new VerificatoreCampi(contesto, this);
    verificatore_->PortaAvanti = [this] { emit SetCurrentTabItemUC(); };

    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    crnCalcoloWpo = new QWidget(this);
    esterno->addWidget(crnCalcoloWpo);
    esterno->addStretch(1);
    auto* l = new QVBoxLayout(crnCalcoloWpo);
    l->setContentsMargins(0, 0, 0, 6);

    cboTipoCalcolo = new ComboScelta(crnCalcoloWpo);
    l->addWidget(Riga(crnCalcoloWpo, QStringLiteral("Origine dei dati"), cboTipoCalcolo));

    crnDatiWpo = new QWidget(crnCalcoloWpo);
    auto* ld = new QVBoxLayout(crnDatiWpo);
    ld->setContentsMargins(0, 0, 0, 0);
    txtPortataH2O = NumeroInRiga(crnDatiWpo);
    txtHidr = NumeroInRiga(crnDatiWpo);
    ld->addWidget(Riga(crnDatiWpo, QStringLiteral("Portata d'acqua  [dm³/h]"), txtPortataH2O));
    ld->addWidget(Riga(crnDatiWpo, QStringLiteral("Prevalenza richiesta [m]"), txtHidr));
    l->addWidget(crnDatiWpo);

    crnWpo = new QWidget(crnCalcoloWpo);
    auto* lw = new QVBoxLayout(crnWpo);
    lw->setContentsMargins(0, 0, 0, 0);
    txtWpo = NumeroInRiga(crnWpo);
    lw->addWidget(Riga(crnWpo, QStringLiteral("Potenza elettrica della pompa [W]"), txtWpo));
    l->addWidget(crnWpo);

    // Installed before index 1 is chosen, so that the first selection already goes through
    // TipoCambiato.
    cboTipoCalcolo->ImpostaReazione([this](int i) { TipoCambiato(i); });
    cboTipoCalcolo->Riempi(mArrayCombo1::ListaOriginiPotenzaPompa());
    crnDatiWpo->hide();
    cboTipoCalcolo->setCurrentIndex(1);

    // Flow and head only with type 0, the power only with type 1; with no
    // type every field is checked (the list stops the walk first).
    auto numero = [this](CasellaNumerica* c, int tipoEscluso) {
        // Captured by value, because the rule runs long after the constructor's locals are gone.
        // With type 0 chosen, a flow of 0 gives code 1 as missing and 10000000 gives code 2, while
        // the power box passes unread.
        return [this, c, tipoEscluso]() {
            if (cboTipoCalcolo->currentIndex() == tipoEscluso)
                return EsitoCampo::Ok();
            const float v = static_cast<float>(c->RealNumber());
            if (v == 0.0f)
                return EsitoCampo::Standard(1);
            if (v > kMassimo)
                return EsitoCampo::Standard(2);
            return EsitoCampo::Ok();
        };
    };
    verificatore_->Regola(cboTipoCalcolo, [this] {
        return cboTipoCalcolo->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    verificatore_->Regola(txtPortataH2O, numero(txtPortataH2O, 1));
    verificatore_->Regola(txtHidr, numero(txtHidr, 1));
    verificatore_->Regola(txtWpo, numero(txtWpo, 0));

    for (QWidget* c : {static_cast<QWidget*>(cboTipoCalcolo), static_cast<QWidget*>(txtPortataH2O),
                       static_cast<QWidget*>(txtHidr), static_cast<QWidget*>(txtWpo)})
        c->installEventFilter(this);
}

bool ucCalcoloWpo::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn)
        emit FocusTrackUc();
    return QWidget::eventFilter(oggetto, evento);
}

void ucCalcoloWpo::TipoCambiato(int indice)
{
    // An index of -1 matches neither branch: the rows stay as they were, and the height is still
    // announced.
    if (indice == 0) {
        crnDatiWpo->show();
        crnWpo->hide();
    } else if (indice > 0) {
        crnDatiWpo->hide();
        crnWpo->show();
    }
    ResizeAltezza();
}

int ucCalcoloWpo::AltezzaContenuto() const
{
    // The row just shown or hidden has invalidated only its container.
    crnCalcoloWpo->updateGeometry();
    crnCalcoloWpo->layout()->invalidate();
    // y() adds the container's offset, so the result is a height of this control, not of the
    // container alone.
    return crnCalcoloWpo->y() + crnCalcoloWpo->sizeHint().height();
}

int ucCalcoloWpo::ResizeAltezza()
{
    const int altezza = AltezzaContenuto();
    // Resized before the signal, so a host that reacts at once finds the control at its new
    // height.
    resize(width(), altezza);
    emit Ridimensiona(altezza);
    return altezza;
}

int ucCalcoloWpo::UCResize(int larghezza, int altezza)
{
    resize(larghezza, altezza);
    // resize() alone can leave the layout pending, above all while the control is hidden;
    // activating it places the container before it is measured.
    layout()->activate();
    const int contenuto = AltezzaContenuto();
    resize(larghezza, contenuto);
    return contenuto;
}

void ucCalcoloWpo::AssegnaDatiWpo(const DatiWpo& dati)
{
    // A stored type outside the list, negative or at least count(), selects nothing, and the field
    // check then refuses the empty choice.
    cboTipoCalcolo->setCurrentIndex(dati.TipoCalcolo >= 0 && dati.TipoCalcolo < cboTipoCalcolo->count()
                                        ? dati.TipoCalcolo
                                        : -1);
    // Each box refuses 0: a 0 is a value nobody typed, shown empty.
    txtHidr->setText(CampiImpianto::NumeroNonNullo(dati.Prevalenza));
    txtPortataH2O->setText(CampiImpianto::NumeroNonNullo(dati.PortataAcqua));
    txtWpo->setText(CampiImpianto::NumeroNonNullo(dati.PotenzaElettrica));
}

DatiWpo ucCalcoloWpo::CaricaDatiWpo() const
{
    DatiWpo d;
    d.TipoCalcolo = cboTipoCalcolo->currentIndex();
    d.Fattore = 1.0f;
    if (d.TipoCalcolo == 0) {
        d.Prevalenza = LeggiLocale(txtHidr);
        d.PortataAcqua = LeggiLocale(txtPortataH2O);
        d.PotenzaElettrica = 0.0f;
    } else {
        // This branch also serves a list with no choice: the type goes out as -1 together with the
        // typed power.
        d.Prevalenza = 0.0f;
        d.PortataAcqua = 0.0f;
        d.PotenzaElettrica = LeggiLocale(txtWpo);
    }
    return d;
}

void ucCalcoloWpo::AzzeraDatiWpo()
{
    txtHidr->clear();
    txtPortataH2O->clear();
    txtWpo->clear();
    cboTipoCalcolo->setCurrentIndex(1);
}

void ucCalcoloWpo::AbilitaDisabilitaControlli(bool abilitato)
{
    for (QWidget* w : findChildren<QWidget*>())
        w->setEnabled(abilitato);
    // The typed values are lost here: enabling again brings back empty boxes with type 1, so the
    // host has to assign the record anew.
    if (!abilitato)
        AzzeraDatiWpo();
}

void ucCalcoloWpo::SetTabStop(bool attivo)
{
    // Without a tab stop the fields leave the Tab chain but still take the focus on a click.
    const Qt::FocusPolicy politica = attivo ? Qt::StrongFocus : Qt::ClickFocus;
    for (QWidget* c : {static_cast<QWidget*>(cboTipoCalcolo), static_cast<QWidget*>(txtPortataH2O),
                       static_cast<QWidget*>(txtHidr), static_cast<QWidget*>(txtWpo)})
        c->setFocusPolicy(politica);
    for (QWidget* c : {crnCalcoloWpo, crnDatiWpo, crnWpo})
        c->setFocusPolicy(Qt::NoFocus);
}

bool ucCalcoloWpo::Valido()
{
    return verificatore_->Verifica({cboTipoCalcolo, txtPortataH2O, txtHidr, txtWpo});
}
