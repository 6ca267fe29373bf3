#include "input/ui/acs_distribuzione/frm_acs_distribuzione.h"

#include "app/contesto_applicazione.h"
#include "app/liste_impianti.h"
#include "app/liste_ponti_termici_impianti.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/impianto_acs.h"
#include "document/progetto.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/campi_impianto.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/elenco_pagina.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/icone_stile.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/sezione_pagina.h"
#include "input/ui/tubazioni_acs.h"
#include "input/ui/uc_calcolo_wpo.h"
#include "input/ui/verificatore_campi.h"

#include <QCheckBox>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using CampiImpianto::kLarghezzaLista;
using CampiImpianto::kLarghezzaNumero;
using CampiImpianto::IndiceValido;
using CampiImpianto::LeggiLocale;
using CampiImpianto::NuovaLista;
using CampiImpianto::Numero;

const QString kSeparatore = QStringLiteral("?vlx?");
const QString kCalc = QStringLiteral("CALC");
const QString kTrattini = QStringLiteral("--");
constexpr int kLarghezzaEtichetta = 300;

// This page's captions are narrower than the plant pages' usual ones.
QWidget* Riga(QWidget* parent, const QString& etichetta, std::initializer_list<QWidget*> campi)
{
    return CampiImpianto::Riga(parent, etichetta, campi, kLarghezzaEtichetta);
}

// The sections' grid; the pipe values only for a section computed after Appendix A.
DescrizioneElenco<DatiDistribuzioneACS> Descrizione()
{
    using D = DatiDistribuzioneACS;
    const auto tubazioni = [](QString (*valore)(const DatiAppendiceA&)) {
        return [valore](const D& d) { return d.MetodoDiCalcolo == 0 ? valore(d.AppendiceA) : kTrattini; };
    };
    return {.Nome = QStringLiteral("rptZDistribuzione"),
            .Colonne = {{QStringLiteral("Descrizione"), 150, Cella::Testo(&D::Descrizione)},
                        {QStringLiteral("Metodo di calcolo"), 150,
                         [](const D& d) {
                             return d.Ricircolo ? QStringLiteral("Appendice A") : QStringLiteral("Prospetto 30");
                         },
                         false},
                        {QStringLiteral("Trasmittanza [W/(m·K)]"), 100,
                         tubazioni([](const DatiAppendiceA& a) {
                             return a.TrasmittanzaDaCalcolare ? kCalc : Numero(a.Trasmittanza);
                         }),
                         false},
                        {QStringLiteral("Lunghezza [m]"), 100,
                         tubazioni([](const DatiAppendiceA& a) { return Numero(a.Lunghezza); }), false},
                        {QStringLiteral("Posizione tubazioni"), 100,
                         tubazioni([](const DatiAppendiceA& a) {
                             return mRiscaldamento::NomePosizioneTubazioni(a.PosizioneTubazioni);
                         }),
                         false},
                        {QStringLiteral("Temperatura media [°C]"), 100,
                         tubazioni([](const DatiAppendiceA& a) { return CampiImpianto::NumeroNoto(a.TempMediaRiscaldamento); }), false},
                        {QStringLiteral("Wpo [W]"), 100, [](const D& d) { return Numero(d.Wpo.PotenzaElettrica); },
                         false}},
            .Chiave = Cella::Testo(&D::Descrizione),
            .CampoChiave = &D::Descrizione,
            .Azzera = [](D& d) { PaginaACSDistribuzione::AzzeraRecord(d); }};
}

} // namespace

const QString frmACSDistribuzione::TitoloProspetto30 =
    QStringLiteral("UNI/TS 11300-2:2008 - Prospetto 30: Perdite e recuperi della distribuzione, nel caso di assenza "
                   "di ricircolo");

frmACSDistribuzione* CreaPaginaACSDistribuzione(ContestoApplicazione& contesto, PaginaACSDistribuzione& stato,
                                                QWidget* parent)
{
    return new frmACSDistribuzione(contesto, stato, parent);
}

frmACSDistribuzione::frmACSDistribuzione(ContestoApplicazione& contesto, PaginaACSDistribuzione& stato,
                                         QWidget* parent)
    : PaginaInput(contesto, parent), stato_(stato), elenco_(stato.Elementi, Descrizione())
{
    setObjectName(mPagine::ACSDistribuzione);
    SchedaRibbon = 2;
    GruppoSpazioLavoro = 2;
    IndicePagina = 3;
    CostruisciCampi();
    CostruisciGriglia();
    ImpostaRegole();
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmACSDistribuzione::Prospetto_RitornaRisultato);
    CompletaCostruzione();
    PulisciDettaglio();
    ListaCaricata();
}

frmACSDistribuzione::~frmACSDistribuzione() = default;

// --- Construction ----------------------------------------------------------------------

void frmACSDistribuzione::CostruisciCampi()
{
    GBoxDistribuzione = new QWidget(Corpo());
    auto* lp = new QVBoxLayout(GBoxDistribuzione);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->setSpacing(8);

    crnACSDistribuzione = new QWidget(GBoxDistribuzione);
    auto* lg = new QVBoxLayout(crnACSDistribuzione);
    lg->setContentsMargins(8, 2, 8, 2);
    lg->setSpacing(6);
    txtACSDescrizioneD = new QLineEdit;
    txtACSDescrizioneD->setMaxLength(64);
    txtACSDescrizioneD->setMinimumWidth(kLarghezzaLista);
    // The method follows the recirculation box: it is shown, never chosen.
    cboMetodoCalcolo = NuovaLista(mArrayCombo1::ListaMetodiDistribuzioneAcs());
    cboMetodoCalcolo->setEnabled(false);
    chkRicircolo = new QCheckBox(QStringLiteral("Appartenente a un circuito di ricircolo"));
    lg->addWidget(Riga(crnACSDistribuzione, QStringLiteral("Descrizione del tratto"), {txtACSDescrizioneD}));
    lg->addWidget(Riga(crnACSDistribuzione, QStringLiteral("Metodo di calcolo"), {cboMetodoCalcolo}));
    auto* rigaRicircolo = new QWidget(crnACSDistribuzione);
    auto* lr = new QHBoxLayout(rigaRicircolo);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->addWidget(chkRicircolo);
    lr->addStretch(1);
    lg->addWidget(rigaRicircolo);
    lp->addWidget(crnACSDistribuzione);

    // Efficiency: the pipe panel or the coefficients of prospetto 30.
    TabACSDistrRicircolo =
        new SezioneComprimibile(QStringLiteral("Rendimento UNI/TS 11300-2:2008 6.9.2"), GBoxDistribuzione);
    auto* le = new QVBoxLayout(TabACSDistrRicircolo->Contenuto());
    le->setContentsMargins(0, 0, 0, 0);
    TabCalcoloDist = new QWidget(TabACSDistrRicircolo->Contenuto());
    auto* lc = new QVBoxLayout(TabCalcoloDist);
    lc->setContentsMargins(0, 0, 0, 0);
    frmAppAACS = new frmAppendiceA(Contesto(), TabCalcoloDist);
    lc->addWidget(frmAppAACS);
    crnACSDistrSenzaRicircolo = new QWidget(TabCalcoloDist);
    auto* ls = new QVBoxLayout(crnACSDistrSenzaRicircolo);
    ls->setContentsMargins(8, 4, 8, 4);
    ls->setSpacing(6);
    cboTipologiaSistema = NuovaLista(mArrayCombo1::ListaSistemiDistribuzioneAcs());
    // Number boxes: a letter is refused as typed, never taken and then
    // dropped by the save.
    txtACSCoefficientePerdita = CampiImpianto::NuovoNumero();
    btnProspetto30 = new QToolButton;
    btnProspetto30->setIcon(mIconeStile::Standard(style(), QStyle::SP_FileDialogDetailedView));
    btnProspetto30->setToolTip(QStringLiteral("Prospetto 30"));
    txtACSCoefficienteRecupero = CampiImpianto::NuovoNumero();
    ls->addWidget(Riga(crnACSDistrSenzaRicircolo, QStringLiteral("Tipologia del sistema"), {cboTipologiaSistema}));
    ls->addWidget(Riga(crnACSDistrSenzaRicircolo, QStringLiteral("Coefficiente di perdita"),
                       {txtACSCoefficientePerdita, btnProspetto30}));
    ls->addWidget(
        Riga(crnACSDistrSenzaRicircolo, QStringLiteral("Coefficiente di recupero "), {txtACSCoefficienteRecupero}));
    lc->addWidget(crnACSDistrSenzaRicircolo);
    le->addWidget(TabCalcoloDist);
    lp->addWidget(TabACSDistrRicircolo);

    // Auxiliaries: the circulation pumps.
    TabAusiliari = new SezioneComprimibile(QStringLiteral("Ausiliari UNI/TS 11300-2:2008 6.7.3"), GBoxDistribuzione);
    auto* la = new QVBoxLayout(TabAusiliari->Contenuto());
    la->setContentsMargins(0, 0, 0, 0);
    const TubazioniAcs::Ausiliari ausiliari =
        TubazioniAcs::CostruisciAusiliari(Contesto(), TabAusiliari->Contenuto(), [this](QWidget* contenitore) {
            cboFvPompa = NuovaLista(mArrayCombo1::ListaVelocitaPompa());
            return Riga(contenitore, QStringLiteral("Tipo di pompa"), {cboFvPompa});
        });
    crnWpo = ausiliari.Contenitore;
    chkPompe = ausiliari.Presenti;
    TabACSCalcoloWpo = ausiliari.Calcolo;
    ucCalcoloWpoACS = ausiliari.Pompa;
    la->addWidget(crnWpo);
    lp->addWidget(TabAusiliari);
    lp->addStretch(1);
    AggiungiAlCorpo(GBoxDistribuzione);

    for (SezioneComprimibile* s : {TabACSDistrRicircolo, TabAusiliari, TabACSCalcoloWpo})
        s->setToolTip(QStringLiteral("Fare click per attivare/disattivare il contenuto"));

    // The panel for DHW: 80 % recoverable, mean temperature by hand only, the
    // transmittance tab and one mean-temperature tab.
    TubazioniAcs::ImpostaAppendiceA(*frmAppAACS, 80, 1);

    PBApplica = TubazioniAcs::AggiungiApplica(*this);

    chkRicircolo->setObjectName(QStringLiteral("chkRicircolo"));
    const std::pair<QWidget*, const char*> nomi[] = {
        {GBoxDistribuzione, "GBoxDistribuzione"},
        {crnACSDistribuzione, "crnACSDistribuzione"},
        {txtACSDescrizioneD, "txtACSDescrizioneD"},
        {cboMetodoCalcolo, "cboMetodoCalcolo"},
        {TabACSDistrRicircolo, "TabACSDistrRicircolo"},
        {TabCalcoloDist, "TabCalcoloDist"},
        {frmAppAACS, "frmAppAACS"},
        {crnACSDistrSenzaRicircolo, "crnACSDistrSenzaRicircolo"},
        {cboTipologiaSistema, "cboTipologiaSistema"},
        {txtACSCoefficientePerdita, "txtACSCoefficientePerdita"},
        {btnProspetto30, "btnProspetto30"},
        {txtACSCoefficienteRecupero, "txtACSCoefficienteRecupero"},
        {TabAusiliari, "TabAusiliari"},
        {crnWpo, "crnWpo"},
        {chkPompe, "chkPompe"},
        {cboFvPompa, "cboFvPompa"},
        {TabACSCalcoloWpo, "TabACSCalcoloWpo"},
        {ucCalcoloWpoACS, "ucCalcoloWpoACS"},
    };
    for (const auto& [w, nome] : nomi)
        w->setObjectName(QString::fromLatin1(nome));

    chkRicircolo->setFocusPolicy(Qt::StrongFocus);
    connect(chkRicircolo, &QCheckBox::toggled, this, [this](bool ricircolo) {
        TabACSDistrRicircolo->show();
        cboMetodoCalcolo->setCurrentIndex(ricircolo ? 0 : 1);
        Modificato();
    });
    cboMetodoCalcolo->ImpostaReazione([this](int i) { MetodoCambiato(i); });
    cboTipologiaSistema->ImpostaReazione([this](int i) { TipologiaCambiata(i); });
    connect(chkPompe, &QCheckBox::toggled, this, [this](bool presenti) {
        AbilitaAusiliari(presenti);
        Modificato();
    });
    connect(btnProspetto30, &QToolButton::clicked, this, &frmACSDistribuzione::btnProspetto30_Click);
    connect(PBApplica, &QPushButton::clicked, this, [this] { PBApplica_Click(); });
    // A refused field of the panel or of the pump control: its section
    // unfolded and the page forward before the field takes the focus.
    connect(frmAppAACS, &frmAppendiceA::SetCurrentTabItemUC, this,
            TubazioniAcs::ApriSezione(*this, TabACSDistrRicircolo));
    connect(ucCalcoloWpoACS, &ucCalcoloWpo::SetCurrentTabItemUC, this, TubazioniAcs::ApriSezione(*this, TabAusiliari));
}

void frmACSDistribuzione::CostruisciGriglia()
{
    crnGriglia = new QWidget(this);
    crnGriglia->setObjectName(QStringLiteral("crnGriglia"));
    rptZDistribuzione = elenco_.CostruisciGrigliaInCima(*this, crnGriglia);
    btnGrid = elenco_.Attivita();
    gestore_ = elenco_.Collega(
        *this, {.Pannello = GBoxDistribuzione, .PrimoCampo = txtACSDescrizioneD,
                .Carica = [this](int r) { CaricaTratto(r); }, .Azzera = [this] { PulisciDettaglio(); },
                .Memorizza = [this](int r) { SalvaTratto(r); }, .Applica = [this] { return ApplicaTratto(); },
                .TestoElimina = QStringLiteral("Attenzione! <LineBreak/>Questa operazione elimina il tratto di "
                                               "distribuzione selezionato. Continuare?"),
                .TestoAzzera = QStringLiteral("Attenzione! <LineBreak/>Questa operazione azzera tutti i tratti di "
                                              "distribuzione inseriti. Continuare?"),
                .Salva = [this] { PBSalva_Click(); }, .Ripristina = [this] { PBRipristina_Click(); }});
    connect(btnGrid, &PannelloAttivita::Attivato, this, [this](int) { Modificato(); });
}

void frmACSDistribuzione::ImpostaRegole()
{
    VerificatoreCampi& v = Verificatore();
    v.Regola(txtACSDescrizioneD, [this] {
        return txtACSDescrizioneD->text().trimmed().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    v.Regola(cboTipologiaSistema, [this] {
        if (cboMetodoCalcolo->currentIndex() != 1 || cboTipologiaSistema->currentIndex() >= 0)
            return EsitoCampo::Ok();
        if (TabACSDistrRicircolo->Compressa())
            TabACSDistrRicircolo->ImpostaCompressa(false);
        return EsitoCampo::Standard(1);
    });
    v.Regola(cboFvPompa, [this] {
        if (!chkPompe->isChecked() || cboFvPompa->currentIndex() >= 0)
            return EsitoCampo::Ok();
        if (TabAusiliari->Compressa())
            TabAusiliari->ImpostaCompressa(false);
        return EsitoCampo::Standard(1);
    });
    // A coefficient of the table's method left empty is no 0: it is asked for.
    // The recovery coefficient is the share of the losses the heated space
    // regains: from 0 (none) to 1 (all).
    for (CasellaNumerica* c : {txtACSCoefficientePerdita, txtACSCoefficienteRecupero})
        v.Regola(c, [this, c] {
            if (cboMetodoCalcolo->currentIndex() != 1)
                return EsitoCampo::Ok();
            EsitoCampo e;
            if (c->text().trimmed().isEmpty()) {
                e = EsitoCampo::Standard(1);
            } else if (c == txtACSCoefficienteRecupero) {
                const float x = static_cast<float>(c->RealNumber());
                if (!c->TestoNumerico() || !(x >= 0.0f && x <= 1.0f))
                    e = EsitoCampo::Standard(2);
            }
            if (!e.Valido && TabACSDistrRicircolo->Compressa())
                TabACSDistrRicircolo->ImpostaCompressa(false);
            return e;
        });
}

void frmACSDistribuzione::Modificato()
{
    if (!caricamento_ && SegnalaModifica)
        SegnalaModifica();
}

// --- Reactions --------------------------------------------------------------------------

void frmACSDistribuzione::MetodoCambiato(int indice)
{
    TabACSDistrRicircolo->show();
    if (indice == 0) {
        PBApplica->setEnabled(true);
        crnACSDistrSenzaRicircolo->hide();
        TubazioniAcs::ImpostaAppendiceA(*frmAppAACS, 80, 1);
        frmAppAACS->show();
        frmAppAACS->ResizeAltezza();
    } else if (indice == 1) {
        PBApplica->setEnabled(false);
        frmAppAACS->hide();
        crnACSDistrSenzaRicircolo->show();
    }
}

void frmACSDistribuzione::TipologiaCambiata(int indice)
{
    if (indice == 0)
        txtACSCoefficientePerdita->setText(Numero(0.12f));
    else if (indice == 1)
        txtACSCoefficientePerdita->setText(Numero(0.08f));
    if (indice == 0 || indice == 1)
        txtACSCoefficienteRecupero->setText(Numero(0.5f));
    Modificato();
}

void frmACSDistribuzione::AbilitaAusiliari(bool presenti)
{
    cboFvPompa->AzzeraSelezione();
    cboFvPompa->setEnabled(presenti);
    TabACSCalcoloWpo->setEnabled(presenti);
    // Switching off also clears the pump control's fields.
    ucCalcoloWpoACS->AbilitaDisabilitaControlli(presenti);
    chkPompe->setEnabled(true);
}

// --- Checks ------------------------------------------------------------------------------

bool frmACSDistribuzione::VerificaCampo(QWidget* campo)
{
    return Verificatore().ValidateField(campo);
}

bool frmACSDistribuzione::ValidaPagina()
{
    if (!Verificatore().Verifica({txtACSDescrizioneD, cboTipologiaSistema, txtACSCoefficientePerdita,
                                  txtACSCoefficienteRecupero, cboFvPompa}))
        return false;
    if (chkRicircolo->isChecked() && frmAppAACS->ValidateForm())
        return false;
    return ucCalcoloWpoACS->Valido();
}

bool frmACSDistribuzione::ApplicaTratto()
{
    if (!ValidaPagina())
        return false;
    if (cboMetodoCalcolo->currentIndex() != 0)
        return true;
    if (frmAppAACS->ValidateFormXApplica())
        return false;
    DatiAppendiceA d = frmAppAACS->CaricaDatiAppendiceA();
    float u = d.Trasmittanza;
    if (!frmAppAACS->CalcoloTrasmittanza(u))
        return false;
    frmAppAACS->CalcoloTrasmittanzaEq();
    return true;
}

// --- Loading and storing ------------------------------------------------------------------

void frmACSDistribuzione::PulisciDettaglio()
{
    // A blank section is shown like any other.
    DatiDistribuzioneACS vuoto;
    PaginaACSDistribuzione::AzzeraRecord(vuoto);
    Mostra(vuoto);
}

void frmACSDistribuzione::CaricaTratto(int r)
{
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    Mostra(stato_.Elementi[std::size_t(r)]);
}

void frmACSDistribuzione::Mostra(const DatiDistribuzioneACS& d)
{
    const bool prima = caricamento_;
    caricamento_ = true;
    Verificatore().Sospendi(true);
    txtACSDescrizioneD->setText(d.Descrizione);
    chkRicircolo->setChecked(d.Ricircolo);
    // The toggle above runs only on a change: the method is set in any case.
    cboMetodoCalcolo->setCurrentIndex(IndiceValido(d.MetodoDiCalcolo, cboMetodoCalcolo->count())
                                          ? d.MetodoDiCalcolo
                                          : (d.Ricircolo ? 0 : 1));
    // The network's mean temperature is typed in: the panel shows its only
    // origin chosen.
    frmAppAACS->AssegnaDati(d.AppendiceA);
    cboTipologiaSistema->setCurrentIndex(IndiceValido(d.TipoDiSistema, cboTipologiaSistema->count()) ? d.TipoDiSistema
                                                                                                      : -1);
    // After the type's reaction: the stored coefficients win, an empty one
    // shown empty. Before a type is chosen a stored 0 is a coefficient nobody
    // gave.
    const auto coefficiente = [&d](const CampoSingolo& v) {
        return d.TipoDiSistema < 0 ? CampiImpianto::NumeroNonNullo(v.value_or(0.0f)) : CampiImpianto::NumeroNoto(v);
    };
    txtACSCoefficientePerdita->setText(coefficiente(d.CoefficientePerdita));
    txtACSCoefficienteRecupero->setText(coefficiente(d.CoefficienteRecupero));
    if (chkPompe->isChecked() == d.PompePresenti)
        AbilitaAusiliari(d.PompePresenti);
    else
        chkPompe->setChecked(d.PompePresenti);
    cboFvPompa->setCurrentIndex(d.PompePresenti && IndiceValido(d.VelocitaPompa, cboFvPompa->count())
                                    ? d.VelocitaPompa
                                    : -1);
    if (d.PompePresenti)
        ucCalcoloWpoACS->AssegnaDatiWpo(d.Wpo);
    // "Duplica" needs a description that fits a copy.
    btnGrid->ImpostaAbilitato(PannelloAttivita::Duplica, !d.Descrizione.isEmpty() && d.Descrizione.size() < 64);
    Verificatore().Sospendi(false);
    caricamento_ = prima;
}

void frmACSDistribuzione::SalvaTratto(int r)
{
    if (!elenco_->Assicura(r))
        return;
    DatiDistribuzioneACS& d = stato_.Elementi[std::size_t(r)];
    d.Descrizione = txtACSDescrizioneD->text();
    d.Ricircolo = chkRicircolo->isChecked();
    d.MetodoDiCalcolo = cboMetodoCalcolo->currentIndex();
    d.TipoDiSistema = cboTipologiaSistema->currentIndex();
    d.CoefficientePerdita = CampiImpianto::LeggiNoto(txtACSCoefficientePerdita);
    d.CoefficienteRecupero = CampiImpianto::LeggiNoto(txtACSCoefficienteRecupero);
    // The pipe data are kept whatever the method; a computed transmittance
    // is stored even when the panel shows "CALC", once the pipe data changed
    // (left as shown, the record keeps its own).
    d.AppendiceA = frmAppAACS->CaricaDatiAppendiceA();
    float u = d.AppendiceA.Trasmittanza;
    if (!frmAppAACS->Intatta() && frmAppAACS->CalcoloTrasmittanza(u))
        d.AppendiceA.Trasmittanza = u;
    d.PompePresenti = chkPompe->isChecked();
    d.VelocitaPompa = cboFvPompa->currentIndex();
    d.FvPompa = FattoreVelocita(d.VelocitaPompa);
    d.Wpo = ucCalcoloWpoACS->CaricaDatiWpo();
    Modificato();
}

// --- Shared members -----------------------------------------------------------------------

bool frmACSDistribuzione::Apply()
{
    return true;
}

void frmACSDistribuzione::ResetForm()
{
    TabACSDistrRicircolo->ImpostaCompressa(false);
    TabAusiliari->ImpostaCompressa(false);
    PulisciDettaglio();
    gestore_->AzzeraElenco();
}

bool frmACSDistribuzione::CompattaZoneDist()
{
    return gestore_->CompattaZone();
}

void frmACSDistribuzione::VisualizzaGriglia()
{
    gestore_->VisualizzaGriglia();
}

void frmACSDistribuzione::ListaCaricata()
{
    if (stato_.Elementi.empty())
        stato_.ResetForm();
    // The grid rebuilt with one row per section, row 0 loaded.
    elenco_.Ricarica(true);
    if (rptZDistribuzione->RecordFocalizzato() >= 0)
        gestore_->Ripristina();
    else
        PulisciDettaglio();
}

bool frmACSDistribuzione::PBSalva_Click()
{
    return gestore_->Salva();
}

void frmACSDistribuzione::PBRipristina_Click()
{
    gestore_->Ripristina();
}

bool frmACSDistribuzione::PBApplica_Click()
{
    return ApplicaTratto();
}

// --- Prospetto 30 -------------------------------------------------------------------------

void frmACSDistribuzione::btnProspetto30_Click()
{
    Prospetto->setNomeRisultato(txtACSCoefficientePerdita);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, QStringLiteral("11300-2_Prospetto_30.txt"),
                                      TitoloProspetto30);
}

void frmACSDistribuzione::Prospetto_RitornaRisultato(QObject* NomeRisultato, const QString& risultato)
{
    if (NomeRisultato != txtACSCoefficientePerdita) {
        if (auto* casella = qobject_cast<QLineEdit*>(NomeRisultato))
            casella->setText(risultato);
        return;
    }
    const QStringList parti = risultato.split(kSeparatore);
    bool ok = false;
    const int tipo = parti.value(0).trimmed().toInt(&ok);
    // A row outside the list of system types changes nothing.
    if (parti.size() < 3 || !ok || !IndiceValido(tipo, cboTipologiaSistema->count()))
        return;
    const auto valore = [](const QString& testo) {
        return mGlobal::FormattaNumeroLocale(
            mGlobal::ValoreIniziale(QStringView(mGlobalFunctions::ConvertiVirgolaInPunto(testo.trimmed()))), "0.00");
    };
    cboTipologiaSistema->setCurrentIndex(tipo);
    txtACSCoefficientePerdita->setText(valore(parti.value(1)));
    txtACSCoefficienteRecupero->setText(valore(parti.value(2)));
    Modificato();
}

void CollegaACSDistribuzione(Progetto& progetto, frmACSDistribuzione& pagina)
{
    QPointer<frmACSDistribuzione> p(&pagina);
    VoceSezione voce = progetto.Sezioni.Voce(SezioneProgetto::AcquaCaldaSanitaria);
    mSezionePagina::PrimaDiScrivere(voce, pagina, &frmACSDistribuzione::CompattaZoneDist);
    mSezionePagina::DopoLaLettura(voce, pagina, &frmACSDistribuzione::ListaCaricata);
    mSezionePagina::DopoAzzeramento(voce, pagina, &frmACSDistribuzione::ResetForm);
    // The network first, then what the section applied before.
    voce.Applica = [p, prima = voce.Applica] {
        if (p && !p->Apply())
            return false;
        return prima ? prima() : true;
    };
    progetto.Sezioni.Registra(SezioneProgetto::AcquaCaldaSanitaria, voce);
}
