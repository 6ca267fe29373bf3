#include "input/ui/generatori/frm_generatore.h"
#include "input/ui/guardia_scelte.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "document/pagine/impianto_generatore.h"
#include "document/pagine/impianto_liste.h"
#include "document/sezioni/impianto_generatore.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/generatori/frm_generatore_analitico.h"
#include "input/ui/generatori/frm_generatore_rend_precalcolati.h"
// Directive 92/42 method page.
#include "input/ui/generatori/frm_generatore_direttiva.h"
#include "input/ui/generatori/frm_pompa_calore.h"
#include "input/ui/generatori/pagina_metodo_generatore.h"
#include "input/ui/verificatore_campi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

// Only the shown page counts for the height of the method area.
void ImpostaCorrente(QWidget* pagina, bool corrente)
{
    pagina->setSizePolicy(corrente ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                          corrente ? QSizePolicy::Preferred : QSizePolicy::Ignored);
}

} // namespace

frmGeneratore::frmGeneratore(ContestoApplicazione& contesto, StatoGeneratori& stato, int ruolo, QWidget* parent)
    : PaginaInput(contesto, parent), gFunzionamentoGeneratore(ruolo), stato_(stato)
{
    SchedaRibbon = 2;
    GruppoSpazioLavoro = 2;
    IndicePagina = ruolo == RuoloACS ? 8 : 6;
    setObjectName(ruolo == RuoloACS ? mPagine::GeneratoreACS : mPagine::GeneratoreRiscaldamento);

    crnACS = new QWidget(Corpo());
    crnACS->setObjectName(QStringLiteral("crnACS"));
    auto* la = new QVBoxLayout(crnACS);
    la->setContentsMargins(0, 0, 0, 0);
    ckCombinato = new QCheckBox(QStringLiteral("Il generatore produce anche acs (combinato)"), crnACS);
    ckACS = new QCheckBox(QStringLiteral("E' presente un generatore dedicato alla produzione di acs"), crnACS);
    la->addWidget(ckCombinato);
    la->addWidget(ckACS);
    AggiungiAlCorpo(crnACS);
    // Only the heating page says how domestic hot water is produced.
    crnACS->setVisible(ruolo == RuoloRiscaldamento);

    crnMetodoCalcolo = new QWidget(Corpo());
    crnMetodoCalcolo->setObjectName(QStringLiteral("crnMetodoCalcolo"));
    auto* lm = new QHBoxLayout(crnMetodoCalcolo);
    lm->setContentsMargins(0, 0, 0, 0);
    Label2 = new QLabel(QStringLiteral("Perdite di generazione calcolate secondo:"), crnMetodoCalcolo);
    cmbMetodoCalcolo = new ComboScelta(crnMetodoCalcolo);
    cmbMetodoCalcolo->setObjectName(QStringLiteral("cmbMetodoCalcolo"));
    Label2->setBuddy(cmbMetodoCalcolo);
    lm->addWidget(Label2);
    lm->addWidget(cmbMetodoCalcolo, 1);
    AggiungiAlCorpo(crnMetodoCalcolo);

    TabGeneratore = new QStackedWidget(Corpo());
    TabGeneratore->setObjectName(QStringLiteral("TabGeneratore"));
    // The section writes the chosen method's page alone: another method
    // names what the one left holds before the save drops it.
    GuardiaScelte::SoloPaginaMostrata(TabGeneratore);
    nessuna_ = new QWidget(TabGeneratore);
    TabGeneratore->addWidget(nessuna_);
    for (int i = 0; i < NumeroMetodi; ++i) {
        vuote_[static_cast<std::size_t>(i)] = new QWidget(TabGeneratore);
        TabGeneratore->addWidget(vuote_[static_cast<std::size_t>(i)]);
        ImpostaCorrente(vuote_[static_cast<std::size_t>(i)], false);
    }
    AggiungiAlCorpo(TabGeneratore);

    PaginaGeneratore& r = Ruolo();
    ContestoApplicazione* c = &contesto;
    fabbriche_[0] = [this, c, &r] { return new frmGeneratoreRendPrecalcolati(*c, r.RendPrecalcolati, TabGeneratore); };
    fabbriche_[3] = [this, c, &r] { return new frmPompaCalore(*c, r.PompaCalore, TabGeneratore); };
    // Directive 92/42 method page (the method of every new project).
    fabbriche_[1] = [this, c, &r] { return new frmGeneratoreDirettiva(*c, r.Direttiva, TabGeneratore); };
    // The analytic method (UNI/TS 11300-2 Appendix B.3).
    fabbriche_[2] = [this, c, &r] { return new frmGeneratoreAnalitico(*c, r.Analitico, TabGeneratore); };
    if (MetodiFattiSubito)
        for (int i : {0, 3, 1, 2})
            FaiPaginaMetodo(i);

    cmbMetodoCalcolo->ImpostaReazione([this](int i) { MetodoCambiato(i); });
    cmbMetodoCalcolo->Riempi(ListeImpianto::ListaMetodiGenerazione());
    connect(ckCombinato, &QCheckBox::toggled, this, [this](bool v) {
        if (!caricamento_)
            CombinatoCambiato(v);
    });
    connect(ckACS, &QCheckBox::toggled, this, [this](bool v) {
        if (!caricamento_)
            ACSCambiato(v);
    });

    crnPulsanti()->btnSalva->setText(QStringLiteral("OK"));
    crnPulsanti()->btnRipristina->setText(QStringLiteral("Ripristina"));
    crnPulsanti()->btnRipristina->setFocusPolicy(Qt::ClickFocus);
    connect(crnPulsanti(), &BarraPulsanti::Salva, this, &frmGeneratore::btnSalva_Click);
    connect(crnPulsanti(), &BarraPulsanti::Ripristina, this, &frmGeneratore::btnRipristina_Click);
    CompletaCostruzione();
    // The page of a method the user picks is made before the choice guard
    // looks at the page: what the change then writes there (the description
    // brought along) is the change's, as on a page made with the host.
    if (auto guardia = cmbMetodoCalcolo->SceltaUtente)
        cmbMetodoCalcolo->SceltaUtente = [this, guardia](int nuovo, int vecchio, const std::function<void()>& reazione) {
            PaginaMetodo(nuovo);
            guardia(nuovo, vecchio, reazione);
        };
    costruito_ = true;
    LeggiStato();
    TieniConfermato(stato_);
}

frmGeneratore::~frmGeneratore() = default;

PaginaGeneratore& frmGeneratore::Ruolo() const
{
    return gFunzionamentoGeneratore == RuoloACS ? stato_.ACS : stato_.Riscaldamento;
}

PaginaMetodoGeneratore* frmGeneratore::PaginaMetodo(int indice) const
{
    if (indice < 0 || indice >= NumeroMetodi)
        return nullptr;
    if (PaginaMetodoGeneratore* p = pagine_[static_cast<std::size_t>(indice)])
        return p;
    // Making the page changes nothing it shows: the page state is the same.
    return const_cast<frmGeneratore*>(this)->FaiPaginaMetodo(indice);
}

bool frmGeneratore::PaginaMetodoFatta(int indice) const
{
    return indice >= 0 && indice < NumeroMetodi && pagine_[static_cast<std::size_t>(indice)];
}

PaginaMetodoGeneratore* frmGeneratore::FaiPaginaMetodo(int indice)
{
    const auto i = static_cast<std::size_t>(indice);
    if (!fabbriche_[i])
        return nullptr;
    const auto fabbrica = std::exchange(fabbriche_[i], nullptr);
    PaginaMetodoGeneratore* pagina = fabbrica();
    InstallaPaginaMetodo(indice, pagina);
    // Read again with its host known, as the host's first reading did.
    if (costruito_) {
        Verificatore().Sospendi(true);
        pagina->LeggiStato();
        Verificatore().Sospendi(false);
    }
    if (std::exchange(temperatureAzzerate_[i], false))
        pagina->AzzeraDatiTemperature();
    if (costruito_)
        CompletaParteTardiva(pagina);
    return pagina;
}

void frmGeneratore::InstallaPaginaMetodo(int indice, PaginaMetodoGeneratore* pagina)
{
    if (indice < 0 || indice >= NumeroMetodi || !pagina)
        return;
    const auto i = static_cast<std::size_t>(indice);
    if (PaginaMetodoGeneratore* vecchia = pagine_[i]) {
        TabGeneratore->removeWidget(vecchia);
        vecchia->deleteLater();
    }
    pagine_[i] = pagina;
    fabbriche_[i] = nullptr;
    pagina->setPadre(this);
    TabGeneratore->addWidget(pagina);
    // Enter as Tab and the modified flag reach the page's fields too.
    pagina->installEventFilter(this);
    for (QWidget* w : pagina->findChildren<QWidget*>())
        w->installEventFilter(this);
    const bool corrente = Ruolo().MetodoCalcolo == indice && cmbMetodoCalcolo->currentIndex() == indice;
    pagina->setEnabled(corrente);
    ImpostaCorrente(pagina, corrente);
    if (corrente) {
        figlio_ = pagina;
        MostraPagina(pagina);
    }
}

void frmGeneratore::MostraPagina(QWidget* pagina)
{
    for (int i = 0; i < TabGeneratore->count(); ++i)
        ImpostaCorrente(TabGeneratore->widget(i), TabGeneratore->widget(i) == pagina);
    TabGeneratore->setCurrentWidget(pagina);
    TabGeneratore->updateGeometry();
}

void frmGeneratore::MetodoCambiato(int indice)
{
    PaginaMetodoGeneratore* prima = figlio_;
    TabGeneratore->setVisible(true);
    for (PaginaMetodoGeneratore* p : pagine_)
        if (p)
            p->setEnabled(false);
    // The water temperatures held for the calculation: analytic page first,
    // then the Directive page.
    for (int i : {2, 1}) {
        if (PaginaMetodoGeneratore* p = pagine_[static_cast<std::size_t>(i)])
            p->AzzeraDatiTemperature();
        else
            temperatureAzzerate_[static_cast<std::size_t>(i)] = true;
    }
    if (indice < 0 || indice >= NumeroMetodi) {
        // No method: the page shown so far stays the current one, out of view.
        MostraPagina(nessuna_);
        if (!caricamento_) {
            Ruolo().MetodoCalcolo = -1;
            if (prima)
                prima->RitiraMessaggi();
        }
        return;
    }
    if (!caricamento_)
        Ruolo().MetodoCalcolo = indice;
    PaginaMetodoGeneratore* pagina = PaginaMetodo(indice);
    if (!pagina) {
        // A method whose page this build does not have yet: an empty area.
        figlio_ = nullptr;
        MostraPagina(vuote_[static_cast<std::size_t>(indice)]);
        return;
    }
    pagina->setEnabled(true);
    figlio_ = pagina;
    MostraPagina(pagina);
    if (!caricamento_ && prima && prima != pagina)
        PassaAlMetodo(*prima, *pagina);
}

void frmGeneratore::PassaAlMetodo(PaginaMetodoGeneratore& prima, PaginaMetodoGeneratore& dopo)
{
    // The old method's checks no longer stand.
    prima.RitiraMessaggi();
    // The description names the generator, whatever its method: one typed
    // just before the change goes along to a method that has none yet.
    QLineEdit* da = prima.CampoDescrizione();
    QLineEdit* a = dopo.CampoDescrizione();
    if (da && a && a->text().trimmed().isEmpty() && !da->text().trimmed().isEmpty())
        a->setText(da->text());
}

void frmGeneratore::CombinatoCambiato(bool combinato)
{
    stato_.CambiaCombinato(combinato);
    MostraCaselle();
    if (SegnalaModifica)
        SegnalaModifica();
}

void frmGeneratore::ACSCambiato(bool dedicato)
{
    stato_.CambiaGeneratoreACSDedicato(dedicato);
    MostraCaselle();
    if (SegnalaModifica)
        SegnalaModifica();
}

void frmGeneratore::MostraCaselle()
{
    caricamento_ = true;
    ckCombinato->setChecked(stato_.Combinato);
    ckACS->setChecked(stato_.GeneratoreACSDedicato);
    ckACS->setEnabled(!stato_.Combinato);
    caricamento_ = false;
    if (gFunzionamentoGeneratore == RuoloRiscaldamento && AbilitaComandoACS)
        AbilitaComandoACS(stato_.GeneratoreACSDedicato);
}

void frmGeneratore::LeggiStato()
{
    Verificatore().Sospendi(true);
    for (PaginaMetodoGeneratore* p : pagine_)
        if (p)
            p->LeggiStato();
    MostraCaselle();
    const int metodo = Ruolo().MetodoCalcolo;
    caricamento_ = true;
    if (cmbMetodoCalcolo->currentIndex() == metodo)
        MetodoCambiato(metodo);  // shows the page again (a slot may have been filled since)
    else
        cmbMetodoCalcolo->setCurrentIndex(metodo >= 0 && metodo < NumeroMetodi ? metodo : -1);
    caricamento_ = false;
    Verificatore().Sospendi(false);
}

void frmGeneratore::ScriviStato()
{
    // Every method's page writes what it shows, as when made with the host.
    for (int i = 0; i < NumeroMetodi; ++i)
        PaginaMetodo(i);
    Ruolo().MetodoCalcolo = cmbMetodoCalcolo->currentIndex();
    if (gFunzionamentoGeneratore == RuoloRiscaldamento) {
        stato_.CambiaCombinato(ckCombinato->isChecked());
        stato_.CambiaGeneratoreACSDedicato(ckACS->isChecked());
    }
    for (PaginaMetodoGeneratore* p : pagine_)
        if (p)
            p->ScriviStato();
}

bool frmGeneratore::Apply()
{
    // Only the chosen method's checks stand once the page is saved.
    for (PaginaMetodoGeneratore* p : pagine_)
        if (p && (p != figlio_ || cmbMetodoCalcolo->currentIndex() < 0))
            p->RitiraMessaggi();
    if (!figlio_ || cmbMetodoCalcolo->currentIndex() < 0)
        return true;
    if (!figlio_->Apply())
        return false;
    figlio_->ScriviStato();
    return true;
}

void frmGeneratore::btnSalva_Click()
{
    if (!Apply())
        return;
    ScriviStato();
    RecordConfermato();
}

void frmGeneratore::TieniAltraPagina(const StatoGeneratori& tenuto)
{
    if (gFunzionamentoGeneratore == RuoloACS) {
        stato_.Riscaldamento = tenuto.Riscaldamento;
        stato_.Combinato = tenuto.Combinato;
        stato_.GeneratoreACSDedicato = tenuto.GeneratoreACSDedicato;
    } else {
        stato_.ACS = tenuto.ACS;
    }
}

void frmGeneratore::btnRipristina_Click()
{
    // The other method pages keep what they show.
    for (PaginaMetodoGeneratore* p : pagine_)
        if (p && p != figlio_)
            p->ScriviStato();
    if (figlio_ && cmbMetodoCalcolo->currentIndex() >= 0)
        figlio_->ResetForm();
    // The page's generator as last confirmed. The state holds the other
    // page's generator too (and, for the DHW page, the heating page's
    // boxes): that page keeps what it holds, confirmed since or not.
    emit GeneratoriDaRileggere();
    const StatoGeneratori tenuto = stato_;
    RimettiConfermato();
    TieniAltraPagina(tenuto);
    emit GeneratoriRiletti();
    LeggiStato();
}
