#include "input/ui/circuito_primario/frm_acs_circuito_primario.h"

#include "app/contesto_applicazione.h"
#include "app/liste_ponti_termici_impianti.h"
#include "app/nomi_pagine.h"
#include "document/pagine/impianto_acs.h"
#include "document/progetto.h"
#include "document/sezioni/impianto_acs.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/campi_impianto.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/sezione_pagina.h"
#include "input/ui/tubazioni_acs.h"
#include "input/ui/uc_calcolo_wpo.h"
#include "input/ui/verificatore_campi.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kLarghezzaEtichetta = 300;
constexpr int kLarghezzaLista = 520;

QWidget* Riga(QWidget* parent, const QString& testo, QWidget* campo)
{
    return CampiImpianto::RigaCampo(parent, testo, campo, kLarghezzaEtichetta, /*allarga=*/false);
}

int Indice(int i, int numero)
{
    return i >= 0 && i < numero ? i : -1;
}

} // namespace

frmACSCircuitoPrimario* CreaPaginaACSCircuitoPrimario(ContestoApplicazione& contesto,
                                                      PaginaACSCircuitoPrimario& stato, QWidget* parent)
{
    return new frmACSCircuitoPrimario(contesto, stato, parent);
}

frmACSCircuitoPrimario::frmACSCircuitoPrimario(ContestoApplicazione& contesto, PaginaACSCircuitoPrimario& stato,
                                               QWidget* parent)
    : PaginaInput(contesto, parent), stato_(stato)
{
    setObjectName(mPagine::ACSCircuitoPrimario);
    SchedaRibbon = 2;
    GruppoSpazioLavoro = 2;
    IndicePagina = 5;

    fraCP = new RiquadroSpuntabile(QStringLiteral(" Circuito primario UNI/TS 11300-2:2008 6.9.3 "), Corpo());
    auto* lf = new QVBoxLayout(fraCP);
    lf->setSpacing(8);

    crnACSDistribuzioneCP = new QWidget(fraCP);
    auto* lc = new QVBoxLayout(crnACSDistribuzioneCP);
    lc->setContentsMargins(0, 0, 0, 0);
    cboDistanzaSerbGenCP = new ComboScelta;
    cboDistanzaSerbGenCP->setMinimumWidth(kLarghezzaLista);
    lc->addWidget(Riga(crnACSDistribuzioneCP, QStringLiteral("Collegamento"), cboDistanzaSerbGenCP));
    lf->addWidget(crnACSDistribuzioneCP);

    TabACSDistribuzioneCP = new SezioneComprimibile(QStringLiteral("Rendimento UNI/TS 11300-2:2008 6.9.4"), fraCP);
    auto* la = new QVBoxLayout(TabACSDistribuzioneCP->Contenuto());
    la->setContentsMargins(0, 0, 0, 0);
    frmAppACP = new frmAppendiceA(contesto, TabACSDistribuzioneCP->Contenuto());
    la->addWidget(frmAppACP);
    lf->addWidget(TabACSDistribuzioneCP);

    TabAusiliariCP = new SezioneComprimibile(QStringLiteral("Ausiliari UNI/TS 11300-2:2008 6.7.3"), fraCP);
    auto* lx = new QVBoxLayout(TabAusiliariCP->Contenuto());
    lx->setContentsMargins(0, 0, 0, 0);
    const TubazioniAcs::Ausiliari ausiliari =
        TubazioniAcs::CostruisciAusiliari(contesto, TabAusiliariCP->Contenuto(), [this](QWidget* contenitore) {
            cboFvPompa = new ComboScelta;
            cboFvPompa->setMinimumWidth(kLarghezzaLista);
            return Riga(contenitore, QStringLiteral("Tipo di funzionamento"), cboFvPompa);
        });
    crnWpo = ausiliari.Contenitore;
    chkPompe = ausiliari.Presenti;
    TabACSCalcoloWpo = ausiliari.Calcolo;
    ucCalcoloWpoACS = ausiliari.Pompa;
    lx->addWidget(crnWpo);
    lf->addWidget(TabAusiliariCP);
    lf->addStretch(1);
    AggiungiAlCorpo(fraCP);

    for (SezioneComprimibile* s : {TabACSDistribuzioneCP, TabAusiliariCP, TabACSCalcoloWpo})
        s->setToolTip(QStringLiteral("Fare click per attivare/disattivare il contenuto"));

    // The panel for the primary circuit: half recoverable, mean temperature
    // by hand only, the transmittance tab and one mean-temperature tab.
    TubazioniAcs::ImpostaAppendiceA(*frmAppACP, 50, 2);

    PBApplica = TubazioniAcs::AggiungiApplica(*this);

    const std::pair<QWidget*, const char*> nomi[] = {
        {fraCP, "fraCP"},
        {crnACSDistribuzioneCP, "crnACSDistribuzioneCP"},
        {cboDistanzaSerbGenCP, "cboDistanzaSerbGenCP"},
        {TabACSDistribuzioneCP, "TabACSDistribuzioneCP"},
        {frmAppACP, "frmAppACP"},
        {TabAusiliariCP, "TabAusiliariCP"},
        {crnWpo, "crnWpo"},
        {chkPompe, "chkPompe"},
        {cboFvPompa, "cboFvPompa"},
        {TabACSCalcoloWpo, "TabACSCalcoloWpo"},
        {ucCalcoloWpoACS, "ucCalcoloWpoACS"},
    };
    for (const auto& [w, nome] : nomi)
        w->setObjectName(QString::fromLatin1(nome));

    cboDistanzaSerbGenCP->ImpostaReazione([this](int i) { CollegamentoCambiato(i); });
    cboDistanzaSerbGenCP->Riempi(mArrayCombo1::ListaCollegamentiCircuitoPrimario());
    cboFvPompa->Riempi(mArrayCombo1::ListaVelocitaPompa());
    fraCP->ImpostaReazione([this](bool presente) {
        AbilitaForm(presente);
        if (!presente) {
            cboDistanzaSerbGenCP->AzzeraSelezione();
            if (!caricamento_)
                SvuotaCircuito();
        } else if (!caricamento_) {
            if (svuotato_)
                MostraCircuitoNuovo();
            if (cboDistanzaSerbGenCP->isVisible())
                cboDistanzaSerbGenCP->setFocus(Qt::OtherFocusReason);
        }
        Modificato();
    });
    connect(chkPompe, &QCheckBox::toggled, this, [this](bool presenti) {
        AbilitaPompe(presenti);
        Modificato();
    });

    VerificatoreCampi& v = Verificatore();
    v.Regola(cboDistanzaSerbGenCP, [this] {
        return cboDistanzaSerbGenCP->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    v.Regola(cboFvPompa, [this] {
        if (!chkPompe->isChecked() || cboFvPompa->currentIndex() >= 0)
            return EsitoCampo::Ok();
        if (TabAusiliariCP->Compressa())
            TabAusiliariCP->ImpostaCompressa(false);
        return EsitoCampo::Standard(1);
    });
    // A refused field of the panel or of the pump control: its section
    // unfolded and the page forward before the field takes the focus.
    connect(frmAppACP, &frmAppendiceA::SetCurrentTabItemUC, this,
            TubazioniAcs::ApriSezione(*this, TabACSDistribuzioneCP));
    connect(ucCalcoloWpoACS, &ucCalcoloWpo::SetCurrentTabItemUC, this,
            TubazioniAcs::ApriSezione(*this, TabAusiliariCP));

    connect(crnPulsanti(), &BarraPulsanti::Salva, this, [this] { ApplicaDati(); });
    connect(PBApplica, &QPushButton::clicked, this, [this] { ApplicaDati(true); });
    connect(crnPulsanti(), &BarraPulsanti::Ripristina, this, &frmACSCircuitoPrimario::PBRipristina_Click);
    // No circuit stored: the panel's and the pump's boxes hold the page's own values.
    RecordPresente = [this] { return stato_.Presente; };
    CompletaCostruzione();
    LeggiStato();
    TieniConfermato(stato_);
}

void frmACSCircuitoPrimario::Modificato()
{
    if (!caricamento_ && SegnalaModifica)
        SegnalaModifica();
}

// --- Reactions --------------------------------------------------------------------------

void frmACSCircuitoPrimario::AbilitaForm(bool abilitato)
{
    // The frame's box disables its content; the box itself stays usable.
    crnACSDistribuzioneCP->setEnabled(abilitato);
    TabACSDistribuzioneCP->setEnabled(abilitato);
    TabAusiliariCP->setEnabled(abilitato);
    crnPulsanti()->btnSalva->setEnabled(abilitato);
    const int collegamento = cboDistanzaSerbGenCP->currentIndex();
    PBApplica->setEnabled(abilitato && (collegamento == 1 || collegamento == 2));
    crnPulsanti()->btnRipristina->setEnabled(true);
    chkPompe->setEnabled(abilitato);
    if (!abilitato)
        chkPompe->setChecked(false);
    AbilitaPompe(chkPompe->isChecked());
}

void frmACSCircuitoPrimario::AbilitaPompe(bool abilitato)
{
    // Switching the block, on or off, clears the operation choice.
    cboFvPompa->AzzeraSelezione();
    cboFvPompa->setEnabled(abilitato);
    TabACSCalcoloWpo->setEnabled(abilitato);
    ucCalcoloWpoACS->AbilitaDisabilitaControlli(abilitato);
    chkPompe->setEnabled(fraCP->isChecked());
}

void frmACSCircuitoPrimario::SvuotaCircuito()
{
    // No circuit is written with none of its data: the page shows them gone,
    // so that the question before the tick names each (the pipe panel's too,
    // hidden with the connection), and a tick set again gives them back.
    for (ComboScelta* l : frmAppACP->findChildren<ComboScelta*>())
        l->AzzeraSelezione();
    frmAppACP->chkStaff->setChecked(false);
    GrigliaModificabile* strati = frmAppACP->rptTrasmittanza;
    for (int r = 0; r < strati->Righe(); ++r)
        for (int c = 0; c < strati->Colonne(); ++c)
            strati->ImpostaTesto(r, c, QString());
    for (QLineEdit* c : frmAppACP->findChildren<QLineEdit*>())
        c->clear();
    ucCalcoloWpoACS->cboTipoCalcolo->AzzeraSelezione();
    for (QLineEdit* c : ucCalcoloWpoACS->findChildren<QLineEdit*>())
        c->clear();
    svuotato_ = true;
}

void frmACSCircuitoPrimario::MostraCircuitoNuovo()
{
    // A circuit set again after it was taken away starts as a new one; the
    // values the tick took away come back over it.
    const PaginaACSCircuitoPrimario nuovo;
    frmAppACP->AssegnaDati(nuovo.AppendiceA);
    frmAppACP->cboTipoCalcolo->ImpostaTesto(frmAppendiceA::InserimentoManuale);
    ucCalcoloWpoACS->AssegnaDatiWpo(nuovo.Wpo);
    svuotato_ = false;
}

void frmACSCircuitoPrimario::CollegamentoCambiato(int indice)
{
    const bool appendice = indice == 1 || indice == 2;
    PBApplica->setEnabled(appendice && fraCP->isChecked());
    TabACSDistribuzioneCP->setVisible(appendice);
    if (!appendice && !caricamento_ && chkPompe->isVisible() && chkPompe->isEnabled())
        chkPompe->setFocus(Qt::OtherFocusReason);
    Modificato();
}

// --- Checks and Apply ---------------------------------------------------------------------

bool frmACSCircuitoPrimario::ValidaForm()
{
    if (!Verificatore().Verifica({cboDistanzaSerbGenCP, chkPompe, cboFvPompa}))
        return false;
    const int collegamento = cboDistanzaSerbGenCP->currentIndex();
    if ((collegamento == 1 || collegamento == 2) && frmAppACP->ValidateForm())
        return false;
    return ucCalcoloWpoACS->Valido();
}

bool frmACSCircuitoPrimario::Apply()
{
    if (!fraCP->isChecked())
        return true;
    // Checked first: a refused field leaves the state as it was, and the
    // transmittance is never worked out from refused data.
    if (!ValidaForm())
        return false;
    ScriviStato();
    // The transmittance worked out again only for pipe data changed: left
    // as shown, the record keeps its own.
    frmAppACP->CaricaDatiAppendiceA();
    float u = stato_.AppendiceA.Trasmittanza;
    if (!frmAppACP->Intatta() && frmAppACP->CalcoloTrasmittanza(u))
        stato_.AppendiceA.Trasmittanza = u;
    return true;
}

bool frmACSCircuitoPrimario::ApplicaDati(bool chiesto)
{
    if (!Apply())
        return false;
    // The state holds what the boxes show: the record Ripristina gives back.
    RecordConfermato();
    const int collegamento = cboDistanzaSerbGenCP->currentIndex();
    if (collegamento != 1 && collegamento != 2)
        return true;
    if (frmAppACP->ValidateFormXApplica())
        return false;
    DatiAppendiceA d = frmAppACP->CaricaDatiAppendiceA();
    float u = d.Trasmittanza;
    if ((chiesto || !frmAppACP->Intatta()) && frmAppACP->CalcoloTrasmittanza(u))
        frmAppACP->CalcoloTrasmittanzaEq();
    return true;
}

// --- State ------------------------------------------------------------------------------------

PaginaACSCircuitoPrimario frmACSCircuitoPrimario::DaiCampi()
{
    PaginaACSCircuitoPrimario d = stato_;
    d.ImpostaPresente(fraCP->isChecked());
    d.Collegamento = cboDistanzaSerbGenCP->currentIndex();
    d.AppendiceA = frmAppACP->CaricaDatiAppendiceA();
    d.PompePresenti = chkPompe->isChecked();
    d.VelocitaPompa = cboFvPompa->currentIndex();
    d.Wpo = ucCalcoloWpoACS->CaricaDatiWpo();
    return d;
}

void frmACSCircuitoPrimario::ScriviStato()
{
    // The boxes give a stored record back tidied (the pipe data a laying
    // does not use zeroed, say): a part the user left as it was shown keeps
    // the record's own values, so that a page only looked at changes nothing.
    const PaginaACSCircuitoPrimario ora = DaiCampi();
    if (ora == mostrato_)
        return;
    stato_.ImpostaPresente(ora.Presente);
    stato_.Collegamento = ora.Collegamento;
    if (!(ora.AppendiceA == mostrato_.AppendiceA))
        stato_.AppendiceA = ora.AppendiceA;
    stato_.PompePresenti = ora.PompePresenti;
    stato_.VelocitaPompa = ora.VelocitaPompa;
    if (!(ora.Wpo == mostrato_.Wpo))
        stato_.Wpo = ora.Wpo;
    // The record now holds what the boxes show: a value changed back to what
    // was shown before is a change of this record, written next time.
    mostrato_ = ora;
}

void frmACSCircuitoPrimario::LeggiStato()
{
    caricamento_ = true;
    Verificatore().Sospendi(true);
    const PaginaACSCircuitoPrimario s = stato_;
    if (fraCP->isChecked() == s.Presente)
        AbilitaForm(s.Presente);
    else
        fraCP->setChecked(s.Presente);
    cboDistanzaSerbGenCP->setCurrentIndex(s.Presente ? Indice(s.Collegamento, cboDistanzaSerbGenCP->count()) : -1);
    CollegamentoCambiato(cboDistanzaSerbGenCP->currentIndex());
    // The circuit's mean temperature is typed in: the panel shows its only
    // origin chosen.
    frmAppACP->AssegnaDati(s.AppendiceA);
    const bool pompe = s.Presente && s.PompePresenti;
    if (chkPompe->isChecked() == pompe)
        AbilitaPompe(pompe);
    else
        chkPompe->setChecked(pompe);
    if (pompe) {
        cboFvPompa->setCurrentIndex(Indice(s.VelocitaPompa, cboFvPompa->count()));
        ucCalcoloWpoACS->AssegnaDatiWpo(s.Wpo);
    }
    mostrato_ = DaiCampi();
    svuotato_ = false;
    Verificatore().Sospendi(false);
    caricamento_ = false;
}

void frmACSCircuitoPrimario::ResetForm()
{
    stato_.ResetForm();
    LeggiStato();
}

void frmACSCircuitoPrimario::PBRipristina_Click()
{
    RimettiConfermato();
    LeggiStato();
}

void CollegaACSCircuitoPrimario(Progetto& progetto, frmACSCircuitoPrimario& pagina)
{
    VoceSezione voce = progetto.Sezioni.Voce(SezioneProgetto::AcquaCaldaSanitaria);
    mSezionePagina::PrimaDiScrivere(voce, pagina, &frmACSCircuitoPrimario::ScriviStato);
    mSezionePagina::DopoLaLettura(voce, pagina, &frmACSCircuitoPrimario::LeggiStato);
    mSezionePagina::DopoAzzeramento(voce, pagina, &frmACSCircuitoPrimario::ResetForm);
    // The primary circuit last, after the network and the storage.
    mSezionePagina::ApplicaDopo(voce, pagina);
    progetto.Sezioni.Registra(SezioneProgetto::AcquaCaldaSanitaria, voce);
}
