/*
 * Edits the losses of a storage tank for heating, hot water or solar, with one class serving the
 * three variants through stato_.Tipo. The losses are either computed by the embedded control or
 * typed in as an hourly figure, and the origin combo decides which of the two is shown and
 * checked. LeggiStato copies stato_ into the fields and ScriviStato copies them back, so edits
 * reach the state only through the latter. OK validates, writes and then confirms the record,
 * while Ripristina goes back to the confirmed one and reads the fields again.
 */
#include "input/ui/accumulo/frm_accumulo.h"

#include "app/contesto_applicazione.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "document/pagine/impianto_accumulo.h"
#include "document/pagine/impianto_liste.h"
#include "document/sezioni/impianto_accumulo.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/campi_impianto.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/uc_calcolo_accumulo.h"
#include "input/ui/verificatore_campi.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kLarghezzaEtichetta = 420;

QWidget* Riga(QWidget* parent, const QString& testo, QWidget* campo)
{
    return CampiImpianto::RigaCampo(parent, testo, campo, kLarghezzaEtichetta);
}

bool Solare(const PaginaAccumulo& p)
{
    return p.Tipo == PaginaAccumulo::Ambito::Solare;
}

// The cleared control: Ust typed in and every value 0.
bool ControlloVuoto(const DatiAccumulo& d)
{
    // A value that was never filled in counts as 0, so an empty record and one full of zeros are
    // both treated as cleared. A single value such as 0.5 in KBoll is enough to make the record
    // count as filled.
    const auto vuoto = [](const CampoSingolo& v) { return v.value_or(0.0f) == 0.0f; };
    return d.OrigineKBoll == 1 && vuoto(d.SuperficieEsterna) && vuoto(d.SpessoreIsolante)
           && vuoto(d.ConduttivitaIsolante) && vuoto(d.KBoll) && vuoto(d.TMediaAccumulo) && vuoto(d.TAmbiente);
}

} // namespace

frmAccumulo::frmAccumulo(ContestoApplicazione& contesto, PaginaAccumulo& stato, QWidget* parent)
    : PaginaInput(contesto, parent), stato_(stato)
{
    SchedaRibbon = 2;
    GruppoSpazioLavoro = 2;
    // The variant fixes the object name and the page index, so each of the three pages has its own
    // identity although they share this class.
    switch (stato_.Tipo) {
    case PaginaAccumulo::Ambito::Riscaldamento:
        setObjectName(mPagine::RiscAccumulo);
        IndicePagina = 2;
        break;
    case PaginaAccumulo::Ambito::ACS:
        setObjectName(mPagine::ACSAccumulo);
        IndicePagina = 4;
        break;
    case PaginaAccumulo::Ambito::Solare:
        setObjectName(mPagine::RiscAccumuloSolare);
        IndicePagina = 10;
        break;
    }

    fraAccumulo = new RiquadroSpuntabile(
        Solare(stato_) ? QStringLiteral("Accumulo dedicato sia alla funzione inerziale per il solare sia al back up")
                       : QStringLiteral(" Perdite per accumulo (Serbatoio all'esterno del generatore di calore) "),
        Corpo());
    auto* lf = new QVBoxLayout(fraAccumulo);

    cboOrigineDati = new ComboScelta(fraAccumulo);
    lf->addWidget(Riga(fraAccumulo, QStringLiteral("Origine dei dati"), cboOrigineDati));

    TabAccumulo = new QTabWidget(fraAccumulo);
    UcCalcoloAccumulo = new ucCalcoloAccumulo(contesto, TabAccumulo);
    TabAccumulo->addTab(UcCalcoloAccumulo, QStringLiteral("Calcolo perdite di accumulo"));
    lf->addWidget(TabAccumulo);

    crnQls = new QWidget(fraAccumulo);
    auto* lq = new QVBoxLayout(crnQls);
    lq->setContentsMargins(6, 0, 0, 0);
    chkAmbienteRisc = new QCheckBox(QStringLiteral("Accumulatore installato in ambiente non riscaldato"), crnQls);
    lq->addWidget(chkAmbienteRisc);
    txtQls = new CasellaNumerica(crnQls);
    txtQls->setObjectName(QStringLiteral("txtQls"));
    txtQls->Init(false, true, false, false, true);
    txtQls->setMaxLength(9);
    txtQls->LimitaCifre(CifreSingolaPrecisione);
    txtQls->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    crnRigaQls = Riga(crnQls, QStringLiteral("Perdite di accumulo orarie [Wh]"), txtQls);
    lq->addWidget(crnRigaQls);
    lf->addWidget(crnQls);
    lf->addStretch(1);
    AggiungiAlCorpo(fraAccumulo);

    cboOrigineDati->ImpostaReazione([this](int i) { OrigineCambiata(i); });
    cboOrigineDati->Riempi(ListeImpianto::ListaOriginiPerditeAccumulo());
    fraAccumulo->ImpostaReazione([this](bool v) { AccumuloSpuntato(v); });

    VerificatoreCampi& v = Verificatore();
    v.Regola(cboOrigineDati, [this] {
        return cboOrigineDati->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    // The typed losses are checked only when origin 0, the computed one, is not chosen, because
    // their row is hidden there. A 0 or an empty box gives message 1 and a value above the maximum
    // message 2; the maximum itself is accepted.
    v.Regola(txtQls, [this] {
        if (cboOrigineDati->currentIndex() == 0)
            return EsitoCampo::Ok();
        const float q = static_cast<float>(txtQls->RealNumber());
        if (q == 0.0f)
            return EsitoCampo::Standard(1);
        if (q > IntervalloAccumuloDi("Perdite_Orarie_Accumulo")->massimo)
            return EsitoCampo::Standard(2);
        return EsitoCampo::Ok();
    });
    // The control's failures bring this page forward too.
    connect(UcCalcoloAccumulo, &ucCalcoloAccumulo::SetCurrentTabItemUC, this, [this] { SetCurrentTabitem(); });
    // The tab is as tall as the control's content: the rows the control shows
    // decide where the unheated-room box and Qls come.
    margineTab_ = TabAccumulo->sizeHint().height() - UcCalcoloAccumulo->AltezzaContenuto();
    connect(UcCalcoloAccumulo, &ucCalcoloAccumulo::Ridimensiona, this, &frmAccumulo::Ridimensiona);
    // The connection catches later changes only, so the first height is set by hand.
    Ridimensiona(UcCalcoloAccumulo->AltezzaContenuto());

    crnPulsanti()->btnSalva->setText(QStringLiteral("OK"));
    crnPulsanti()->btnRipristina->setText(QStringLiteral("Ripristina"));
    connect(crnPulsanti(), &BarraPulsanti::Salva, this, [this] { btnSalva_Click(); });
    connect(crnPulsanti(), &BarraPulsanti::Ripristina, this, &frmAccumulo::btnRipristina_Click);
    CompletaCostruzione();

    if (Solare(stato_)) {
        // Always present, computed losses, in an unheated room: nothing to switch.
        fraAccumulo->setCheckable(false);
        cboOrigineDati->setEnabled(false);
        chkAmbienteRisc->setEnabled(false);
    }
    // The fields are filled from the state before the record is kept as the confirmed one.
    LeggiStato();
    TieniConfermato(stato_);
}

// Origin 0 shows the computing control and a higher one the hourly row. With no selection (-1)
// neither branch runs, so clearing the combo leaves the layout as it was.
void frmAccumulo::OrigineCambiata(int indice)
{
    if (indice == 0) {
        TabAccumulo->show();
        crnRigaQls->hide();
    } else if (indice > 0) {
        TabAccumulo->hide();
        crnRigaQls->show();
    }
}

// margineTab_ is what the tab widget needs beyond its content. If the size hint was 240 for a
// content of 200, the margin is 40, and a content of 150 later gives a fixed height of 190.
// Nothing is set when the height is already right, which avoids a needless new layout.
void frmAccumulo::Ridimensiona(int altezza)
{
    const int h = altezza + margineTab_;
    if (TabAccumulo->minimumHeight() != h || TabAccumulo->maximumHeight() != h)
        TabAccumulo->setFixedHeight(h);
}

// Serves both the user's tick and LeggiStato. Ripristina stays enabled when the tick is removed,
// so the confirmed values can still be brought back, while OK is enabled only with the storage
// present.
void frmAccumulo::AccumuloSpuntato(bool presente)
{
    UcCalcoloAccumulo->AbilitaDisabilitaControlliAccumulo(presente);
    crnPulsanti()->btnRipristina->setEnabled(true);
    crnPulsanti()->btnSalva->setEnabled(presente);
    if (presente) {
        // Focus moves only on the user's own tick; loading the state must not pull it away from
        // where the user is.
        if (!caricamento_)
            cboOrigineDati->setFocus(Qt::OtherFocusReason);
        return;
    }
    // No storage: the file keeps nothing of it, so the page keeps nothing
    // either (the choice guard names each value, and gives them back if the
    // tick is set again before OK): origin, control, box and hourly losses.
    cboOrigineDati->AzzeraSelezione();
    UcCalcoloAccumulo->AzzeraDatiAccumulo();
    chkAmbienteRisc->setChecked(false);
    txtQls->clear();
}

void frmAccumulo::ResetForm()
{
    stato_.ResetForm();
    LeggiStato();
}

// The solar variant has no tick to ask, so it counts as present whatever the box or the state
// says.
bool frmAccumulo::Presente() const
{
    return Solare(stato_) || fraAccumulo->isChecked();
}

void frmAccumulo::LeggiStato()
{
    caricamento_ = true;
    // The checks are suspended while the fields are only partly filled. They and caricamento_ are
    // restored at the end, so an early return added in between would leave the page without
    // checks.
    Verificatore().Sospendi(true);
    // The values are read from a copy, so reactions that run while the fields change cannot
    // disturb what is still to be loaded.
    const PaginaAccumulo s = stato_;
    const bool presente = Solare(s) || s.AccumuloPresente;
    // The call to AccumuloSpuntato below is still needed: setting a tick to the value it already
    // has triggers no reaction, and the solar box has no tick.
    if (fraAccumulo->isCheckable())
        fraAccumulo->setChecked(presente);
    // Unticking (above) clears the fields: they are filled afterwards.
    AccumuloSpuntato(presente);
    // An origin outside the list becomes no selection: with two entries, 0 and 1 are kept, while 2
    // or -1 gives -1.
    const int origine = s.OrigineDati >= 0 && s.OrigineDati < cboOrigineDati->count() ? s.OrigineDati : -1;
    cboOrigineDati->setCurrentIndex(origine);
    if (ControlloVuoto(s.Dati))
        UcCalcoloAccumulo->AzzeraDatiAccumulo();
    else
        UcCalcoloAccumulo->AssegnaDatiAccumulo(s.Dati);
    chkAmbienteRisc->setChecked(s.AmbienteNonRiscaldato);
    txtQls->setText(CampiNumerici::TestoVisualizzato(s.Qls));
    Verificatore().Sospendi(false);
    caricamento_ = false;
}

DatiAccumulo frmAccumulo::CampiPagina() const
{
    DatiAccumulo d = UcCalcoloAccumulo->CaricaDatiAccumulo(stato_.Dati);
    d.OrigineAccumulo = cboOrigineDati->currentIndex();
    d.InAmbienteNonRiscaldato = chkAmbienteRisc->isChecked() ? 1 : 0;
    // With the computed origin the hourly losses stay as the control returned them. Otherwise the
    // typed figure replaces them, rounded to a whole number: 123.4 becomes 123 here, while
    // stato_.Qls is taken from the text unrounded.
    if (d.OrigineAccumulo != 0)
        d.PerditeOrarie = static_cast<float>(mGlobal::ArrotondaIntero(txtQls->RealNumber()));
    return d;
}

void frmAccumulo::ScriviStato()
{
    stato_.AccumuloPresente = Presente();
    stato_.OrigineDati = cboOrigineDati->currentIndex();
    stato_.AmbienteNonRiscaldato = chkAmbienteRisc->isChecked();
    stato_.Qls = CampiNumerici::DaTestoUtente(txtQls->text());
    stato_.Dati = CampiPagina();
    // Comes last, so that what it does to the state is not overwritten by the copies above.
    if (!stato_.AccumuloPresente)
        stato_.ImpostaAccumuloPresente(false);
}

bool frmAccumulo::ValidateForm()
{
    if (!Verificatore().Verifica({cboOrigineDati, chkAmbienteRisc, txtQls}))
        return false;
    // The control is checked only for the computed origin, after the page's own fields have
    // passed; for a typed figure its contents do not matter.
    if (cboOrigineDati->currentIndex() == 0)
        return UcCalcoloAccumulo->Valido();
    return true;
}

// Writes the state like OK but does not call RecordConfermato. A failed check returns false before
// anything is written.
bool frmAccumulo::Apply()
{
    if (!Presente())
        return true;
    if (!ValidateForm())
        return false;
    ScriviStato();
    return true;
}

bool frmAccumulo::btnSalva_Click()
{
    if (Solare(stato_)) {
        // Origin and box are fixed: only the control is checked.
        if (!UcCalcoloAccumulo->Valido())
            return false;
    } else if (!ValidateForm()) {
        return false;
    }
    // Reached only after the checks passed, and the state has to be written before the record is
    // confirmed.
    ScriviStato();
    RecordConfermato();
    return true;
}

void frmAccumulo::btnRipristina_Click()
{
    // The confirmed record has to be put back first, since LeggiStato fills the fields from
    // stato_.
    RimettiConfermato();
    LeggiStato();
}

frmAccumulo* CreaPaginaAccumulo(ContestoApplicazione& contesto, PaginaAccumulo& stato, QWidget* parent)
{
    return new frmAccumulo(contesto, stato, parent);
}
