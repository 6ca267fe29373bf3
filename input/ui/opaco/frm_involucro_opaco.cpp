#include "input/ui/opaco/frm_involucro_opaco.h"

#include "app/contesto_applicazione.h"
#include "app/liste_zona.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/pagina_involucro_opaco.h"
#include "document/pagine/prospetti_opachi.h"
#include "engine/envelope/formule_involucro.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/campi_impianto.h"
#include "input/ui/campi_involucro.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/elenco_pagina.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/griglia_ostruzioni.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/prospetti.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"
#include "xml/percorsi_xml.h"
#include "xml/xml_node.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kNorma = QStringLiteral("UNI/TS 11300-1:2008 ");
constexpr int kLarghezzaEtichetta = 300;
constexpr int kLarghezzaCombo = 420;
// The detail keeps the width of 9000 twips (600 pixels at 15 twips a pixel);
// a narrower page scrolls sideways.
constexpr int kLarghezzaMinima = 600;

using CampiInvolucro::Casella;
using CampiInvolucro::Formatta;
using CampiInvolucro::MostraBlocco;
using CampiInvolucro::PulsanteProspetto;

const CampiInvolucro::Etichette kEtichette{.Larghezza = kLarghezzaEtichetta, .ACapo = true};

QWidget* Blocco(QWidget* parent, const QString& testo, QWidget* campo, QWidget* dopo = nullptr)
{
    return CampiInvolucro::Riga(parent, testo, campo, kEtichette, {dopo});
}

ComboScelta* Scelta(QWidget* parent, const char* nome, const QStringList& voci)
{
    return CampiInvolucro::Scelta(parent, nome, voci, kLarghezzaCombo);
}

int Indice(const QStringList& parti, int i)
{
    if (i >= parti.size())
        return -2;  // field absent: the combo is left as it is
    bool ok = false;
    const int v = parti.at(i).trimmed().toInt(&ok);
    return ok ? v : -1;
}

// The thermal-bridge increase shown in the grid: the percentage in the choice's brackets.
QString Maggiorazione(int indice)
{
    const auto tabella = ModuloB::TabellaMaggiorazioniPontiTermici();
    if (indice < 0 || indice >= int(tabella.size()))
        return QStringLiteral("0");
    return QString::number(tabella[std::size_t(indice)].Percentuale);
}

// The opaque elements' grid.
DescrizioneElenco<DatiOpaco> Descrizione()
{
    using D = DatiOpaco;
    return {.Nome = QStringLiteral("rptInvolucroOpaco"),
            .Colonne = {{QStringLiteral("Origine dati"), 150,
                         Cella::Voce(&D::Origine_Dei_Dati, ModuloB::ListaOriginiTrasmittanzaOpachi)},
                        {QStringLiteral("Codice del componente"), 150, Cella::Testo(&D::Codice_Struttura)},
                        {QStringLiteral("Descrizione"), 250, [](const D& d) { return d.Descrizione.trimmed(); }},
                        {QStringLiteral("Superficie\n[m²]"), 110, Cella::Numero(&D::Superficie, "0.00")},
                        {QStringLiteral("Esposizione"), 110, Cella::Voce(&D::Esposizione, ModuloB::ListaEsposizioni)},
                        {QStringLiteral("Trasmittanza [W/(m²·K)]"), 110,
                         Cella::Numero(&D::Trasmittanza_Termica, "0.000")},
                        {QStringLiteral("Maggiorazione [%]"), 110,
                         [](const D& d) { return Maggiorazione(d.Maggiorazione_Ponti_Termici); }},
                        {QStringLiteral("Assorbimento solare"), 110,
                         Cella::Numero(&D::Fattore_assorbimento_solare, "0.00")},
                        {QStringLiteral("Angolo ostruzione esterna [°]"), 110,
                         Cella::Numero(&D::Ostruzioni_Angolo, "0.00")},
                        {QStringLiteral("Angolo aggetto orizzontale [°]"), 110,
                         Cella::Numero(&D::Orizzontale_Angolo, "0.00")},
                        {QStringLiteral("Angolo aggetto verticale [°]"), 110,
                         Cella::Numero(&D::Verticale_Angolo, "0.00")}},
            .Chiave = Cella::Testo(&D::Descrizione),
            .CampoChiave = &D::Descrizione,
            .Azzera = &PaginaInvolucroOpaco::AzzeraRecord,
            .Riscaldamento = &D::Riscaldamento,
            .Raffrescamento = &D::Raffrescamento,
            .TestoVuoto = ucReport::TestoVuoto()};
}

} // namespace

frmInvolucroOpaco* CreaPaginaInvolucroOpaco(ContestoApplicazione& contesto, PaginaInvolucroOpaco& stato,
                                            QWidget* parent)
{
    return new frmInvolucroOpaco(contesto, stato, parent);
}

template class PaginaElencoZona<PaginaInvolucroOpaco, DatiOpaco>;

frmInvolucroOpaco::frmInvolucroOpaco(ContestoApplicazione& contesto, PaginaInvolucroOpaco& stato, QWidget* parent)
    : PaginaElencoZona(contesto, {mPagine::InvolucroOpaco, 4}, stato, Descrizione(), parent)
{
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmInvolucroOpaco::Prospetto_RitornaRisultato);

    CostruisciGriglia();
    CostruisciDettaglio();
    ImpostaRegole();

    CollegaElenco({.Pannello = frameDatiElemento, .PrimoCampo = txtCodiceStruttura,
                   .Carica = [this](int r) { CaricaElemento(r); },
                   .Azzera = [this] { PulisciDettaglio(); },
                   .Memorizza = [this](int r) { MemorizzaElemento(r); },
                   .Applica = [this] { return Apply(); },
                   .TestoAzzera = QStringLiteral("Attenzione! <LineBreak/>Questa operazione "
                                                 "elimina tutti gli involucri opachi inseriti. Continuare?")});

    CompletaCostruzione();
    RicaricaZona();
}

frmInvolucroOpaco::~frmInvolucroOpaco() = default;

void frmInvolucroOpaco::CostruisciGriglia()
{
    rptInvolucroOpaco = CostruisciGrigliaElenco(QStringLiteral("Elementi"));
}

void frmInvolucroOpaco::CostruisciDettaglio()
{
    QVBoxLayout* l = nullptr;
    frameDatiElemento = AggiungiDettaglio(l);
    frameDatiElemento->setMinimumWidth(kLarghezzaMinima);
    QWidget* c = frameDatiElemento->Contenuto();

    cmbOrigineTrasmittanza = Scelta(c, "cmbOrigineTrasmittanza", ModuloB::ListaOriginiTrasmittanzaOpachi());
    crnOrigineTrasmittanzaSolare = Blocco(c, QStringLiteral("Origine dati"), cmbOrigineTrasmittanza);

    txtCodiceStruttura = new QLineEdit(c);
    txtCodiceStruttura->setObjectName(QStringLiteral("txtCodiceStruttura"));
    txtCodiceStruttura->setMaxLength(20);
    txtCodiceStruttura->setFixedWidth(200);
    crnCodiceStruttura = Blocco(c, QStringLiteral("Codice del componente"), txtCodiceStruttura);

    crnDescrizione = new QWidget(c);
    auto* ld = new QVBoxLayout(crnDescrizione);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->setSpacing(8);
    txtDescrizione = new QLineEdit(c);
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    txtDescrizione->setMaxLength(64);
    txtDescrizione->setFixedWidth(kLarghezzaCombo);
    cmbEsposizione = Scelta(c, "cmbEsposizione", ModuloB::ListaEsposizioni());
    txtSuperficie = Casella(c, "txtSuperficie");
    ld->addWidget(Blocco(crnDescrizione, QStringLiteral("Descrizione"), txtDescrizione));
    ld->addWidget(Blocco(crnDescrizione, QStringLiteral("Esposizione"), cmbEsposizione));
    ld->addWidget(Blocco(crnDescrizione, QStringLiteral("Superficie [m²]"), txtSuperficie));

    // U: the table block (origin 0) over the value.
    auto* gruppoU = new QGroupBox(QStringLiteral("Trasmittanza termica"), c);
    gruppoU->setObjectName(QStringLiteral("frameTrasmittanzaEnSolare"));
    frameTrasmittanzaEnSolare = gruppoU;
    auto* lu = new QVBoxLayout(gruppoU);
    lu->setSpacing(8);
    crnProspetto = new QWidget(gruppoU);
    crnProspetto->setObjectName(QStringLiteral("crnProspetto"));
    auto* lp = new QHBoxLayout(crnProspetto);
    lp->setContentsMargins(0, 0, 0, 0);
    auto* colonna = new QWidget(crnProspetto);
    auto* lc = new QVBoxLayout(colonna);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(8);
    cmbProspetto = Scelta(colonna, "cmbProspetto", {});
    cmbTipoChiusuraVerticale = Scelta(colonna, "cmbTipoChiusuraVerticale", ModuloB::ListaTipiChiusuraVerticale());
    cmbTipoCopertura = Scelta(colonna, "cmbTipoCopertura", ModuloB::ListaTipiCopertura());
    cmbZonaClimatica = Scelta(colonna, "cmbZonaClimatica", ModuloB::ListaGruppiZoneClimatiche());
    cmbAnnoCostruzione = Scelta(colonna, "cmbAnnoCostruzione", ModuloB::ListaAnniCostruzione());
    cmbTipoStrutturaCoibentata = Scelta(colonna, "cmbTipoStrutturaCoibentata", ModuloB::ListaTipiStruttura());
    cmbSpessore = Scelta(colonna, "cmbSpessore", ModuloB::ListaSpessoriOpachi());
    cmbTipologiaCassonetto = Scelta(colonna, "cmbTipologiaCassonetto", ModuloB::ListaTipologieCassonetto());
    lc->addWidget(Blocco(colonna, QStringLiteral("Prospetto"), cmbProspetto));
    crnTipoChiusuraVerticale = Blocco(colonna, QStringLiteral("Tipo di chiusura verticale"), cmbTipoChiusuraVerticale);
    crnTipoCopertura = Blocco(colonna, QStringLiteral("Tipo di copertura"), cmbTipoCopertura);
    crnZonaClimatica = new QWidget(colonna);
    auto* lz = new QVBoxLayout(crnZonaClimatica);
    lz->setContentsMargins(0, 0, 0, 0);
    lz->setSpacing(8);
    lz->addWidget(Blocco(crnZonaClimatica, QStringLiteral("Zona climatica"), cmbZonaClimatica));
    lz->addWidget(Blocco(crnZonaClimatica, QStringLiteral("Anno di costruzione"), cmbAnnoCostruzione));
    crnTipoStrutturaCoibentata = Blocco(colonna, QStringLiteral("Tipo di struttura"), cmbTipoStrutturaCoibentata);
    crnSpessore = Blocco(colonna, QStringLiteral("Spessore [m]"), cmbSpessore);
    crnTipologiaCassonetto = Blocco(colonna, QStringLiteral("Tipologia di cassonetto"), cmbTipologiaCassonetto);
    // A.2 puts the box type first; the thickness closes every other table.
    for (QWidget* b : {crnTipologiaCassonetto, crnTipoChiusuraVerticale, crnTipoCopertura, crnZonaClimatica,
                       crnTipoStrutturaCoibentata, crnSpessore})
        lc->addWidget(b);
    lp->addWidget(colonna, 1);
    btnProspettoTrasmittanza = PulsanteProspetto(crnProspetto, "btnProspettoTrasmittanza",
                                                 kNorma + QStringLiteral("prospetti appendice A"));
    btnProspettoTrasmittanza->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    lp->addWidget(btnProspettoTrasmittanza);
    lu->addWidget(crnProspetto);
    txtTrasmittanza = Casella(gruppoU, "txtTrasmittanza");
    lu->addWidget(Blocco(gruppoU, QStringLiteral("Trasmittanza termica [W/(m²·K)]"), txtTrasmittanza));

    cmbMaggiorazioniPontiTermici =
        Scelta(c, "cmbMaggiorazioniPontiTermici", ModuloB::ListaMaggiorazioniPontiTermici());
    QWidget* crnMaggiorazione =
        Blocco(c, QStringLiteral("Maggiorazione presenza di ponti termici [%]"), cmbMaggiorazioniPontiTermici);

    auto* gruppoSolare = new QGroupBox(QStringLiteral("Apporti solari"), c);
    gruppoSolare->setObjectName(QStringLiteral("FrameApportiSolari"));
    auto* ls = new QVBoxLayout(gruppoSolare);
    ls->setSpacing(8);
    txtFattoreAssorbimentoSolare = Casella(gruppoSolare, "txtFattoreAssorbimentoSolare");
    btnProspFattoreAssorbimento = PulsanteProspetto(gruppoSolare, "btnProspFattoreAssorbimento",
                                                    kNorma + QStringLiteral("14.2: Fattore assorbimento solare"));
    ls->addWidget(Blocco(gruppoSolare, QStringLiteral("Fattore di assorbimento solare"), txtFattoreAssorbimentoSolare,
                         btnProspFattoreAssorbimento));
    txtFr = Casella(gruppoSolare, "txtFr");
    btnFr = PulsanteProspetto(gruppoSolare, "btnFr", QStringLiteral("Fattore di forma tra componente e volta celeste"));
    ls->addWidget(Blocco(gruppoSolare, QStringLiteral("Fattore di forma tra componente e volta celeste, Fr"), txtFr,
                         btnFr));
    auto* frameOstruzioni = new QGroupBox(QStringLiteral("Ostruzioni e aggetti"), gruppoSolare);
    frameOstruzioni->setObjectName(QStringLiteral("frameOstruzioni"));
    auto* lo = new QVBoxLayout(frameOstruzioni);
    gridOstruzioni = new GrigliaOstruzioni(Contesto(), frameOstruzioni);
    lo->addWidget(gridOstruzioni);
    ls->addWidget(frameOstruzioni);

    for (QWidget* b : {crnOrigineTrasmittanzaSolare, crnCodiceStruttura, crnDescrizione, frameTrasmittanzaEnSolare,
                       crnMaggiorazione, static_cast<QWidget*>(gruppoSolare)})
        l->addWidget(b);

    ucReport1 = new ucReport(Contesto(), this);
    ImpostaSelettori({ucReport1});
    VerificatoreCampi::SenzaConvalida(ucReport1->Lista());
    CampoCodice = new CampoCodiceComponente(
        ucReport1, txtCodiceStruttura, vp(),
        [this] {
            ucReport1->VisualizzaComponenti(1, QStringLiteral("Opaco"), QStringLiteral("Cassonetto"), QString(),
                                            QString(), QString(), 2);
        },
        {QStringLiteral("Opaco"), QStringLiteral("Cassonetto")}, this);
    CampoCodice->AllaScelta = [this](const QString&, const QString& descrizione) {
        CodiceArrivato(descrizione, false);
    };
    CampoCodice->AlRilascio = [this](const QString&, const QString& descrizione) {
        CodiceArrivato(descrizione, true);
    };
    // A dropped component whose position is not toward outside is ignored.
    CampoCodice->AccettaRilascio = [this](const QString& codice) {
        const int giacitura = ModuloB::LeggiGiacitura(Contesto(), codice.toUpper());
        return giacitura <= 0 || ucReport::VerificaGiacitura(2, giacitura);
    };

    cmbMaggiorazioniPontiTermici->ImpostaCancellaConCanc(true);
    // The lists react to the user, not to a record being loaded.
    const auto reazione = [this](void (frmInvolucroOpaco::*cambiato)(int)) {
        return [this, cambiato](int i) {
            if (!caricamento_)
                (this->*cambiato)(i);
        };
    };
    cmbOrigineTrasmittanza->ImpostaReazione(reazione(&frmInvolucroOpaco::ImpostaOrigine));
    cmbEsposizione->ImpostaReazione(reazione(&frmInvolucroOpaco::EsposizioneCambiata));
    cmbProspetto->ImpostaReazione(reazione(&frmInvolucroOpaco::ProspettoCambiato));
    cmbTipoCopertura->ImpostaReazione(reazione(&frmInvolucroOpaco::TipoCoperturaCambiato));
    cmbTipologiaCassonetto->ImpostaReazione(reazione(&frmInvolucroOpaco::TipologiaCassonettoCambiata));
    for (ComboScelta* cella : {cmbSpessore, cmbTipoChiusuraVerticale, cmbZonaClimatica, cmbAnnoCostruzione,
                               cmbTipoStrutturaCoibentata})
        cella->ImpostaReazione([this](int) {
            if (!caricamento_)
                LeggiTrasmittanzaProspetto();
        });
    connect(btnProspettoTrasmittanza, &QToolButton::clicked, this,
            &frmInvolucroOpaco::btnProspettoTrasmittanza_Click);
    connect(btnProspFattoreAssorbimento, &QToolButton::clicked, this,
            &frmInvolucroOpaco::btnProspFattoreAssorbimento_Click);
    connect(btnFr, &QToolButton::clicked, this, &frmInvolucroOpaco::btnFr_Click);

    for (QWidget* b : {crnProspetto, crnTipoCopertura, crnZonaClimatica, crnTipoStrutturaCoibentata,
                       crnTipoChiusuraVerticale, crnSpessore, crnTipologiaCassonetto})
        MostraBlocco(b, false);
    txtTrasmittanza->setEnabled(false);
    btnProspettoTrasmittanza->setEnabled(false);
    btnProspFattoreAssorbimento->setEnabled(true);
}

void frmInvolucroOpaco::ImpostaRegole()
{
    using namespace CampiInvolucro;
    VerificatoreCampi& v = Verificatore();
    v.Regola(cmbOrigineTrasmittanza, RegolaScelta(cmbOrigineTrasmittanza));
    v.Regola(cmbEsposizione, RegolaScelta(cmbEsposizione));
    for (ComboScelta* c : {cmbProspetto, cmbTipoCopertura, cmbZonaClimatica, cmbAnnoCostruzione,
                           cmbTipoStrutturaCoibentata, cmbTipoChiusuraVerticale, cmbSpessore})
        v.Regola(c, RegolaScelta(c), false);
    v.Regola(txtCodiceStruttura, RegolaCodice(txtCodiceStruttura, inApply_, [this](const QString&) {
                 return VerificaCodice() ? EsitoCampo::Ok() : EsitoCampo::Standard(8);
             }));
    v.Regola(txtDescrizione, RegolaDescrizione(txtDescrizione));
    v.Regola(txtSuperficie, RegolaPositivo(txtSuperficie, 9999999.0f), true,
             [this] { txtSuperficie->Riformatta("0.00"); });
    v.Regola(txtTrasmittanza, RegolaPositivo(txtTrasmittanza, 7.0f), true,
             [this] { txtTrasmittanza->Riformatta("0.000"); });
    v.Regola(txtFattoreAssorbimentoSolare, RegolaPositivo(txtFattoreAssorbimentoSolare, 1.0f), true,
             [this] { txtFattoreAssorbimentoSolare->Riformatta("0.00"); });
    v.Regola(txtFr, RegolaPositivo(txtFr, 1.0f), true, [this] { txtFr->Riformatta("0.00"); });
}

// --- Origin, exposure and tables ------------------------------------------------------

void frmInvolucroOpaco::ImpostaOrigine(int origine)
{
    const bool prima = caricamento_;
    caricamento_ = true;  // the combos emptied here run no table rule
    const auto azzeraScelte = [this] {
        for (ComboScelta* c : {cmbProspetto, cmbTipoCopertura, cmbZonaClimatica, cmbAnnoCostruzione,
                               cmbTipoStrutturaCoibentata, cmbTipoChiusuraVerticale, cmbSpessore})
            c->AzzeraSelezione();
    };
    if (origine == 0) {
        MostraBlocco(crnCodiceStruttura, false);
        MostraBlocco(crnProspetto, true);
        txtTrasmittanza->setEnabled(false);
        btnProspettoTrasmittanza->setEnabled(true);
        txtFattoreAssorbimentoSolare->setEnabled(true);
        btnProspFattoreAssorbimento->setEnabled(true);
        txtTrasmittanza->clear();
        txtCodiceStruttura->clear();
        crnProspetto->setEnabled(cmbEsposizione->currentIndex() >= 0);
        txtDescrizione->setEnabled(true);
    } else if (origine == 2) {
        azzeraScelte();
        txtFattoreAssorbimentoSolare->clear();
        MostraBlocco(crnProspetto, false);
        MostraBlocco(crnCodiceStruttura, true);
        txtTrasmittanza->setEnabled(false);
        txtFattoreAssorbimentoSolare->setEnabled(false);
        btnProspFattoreAssorbimento->setEnabled(false);
        txtDescrizione->setEnabled(false);
    } else {
        MostraBlocco(crnCodiceStruttura, false);
        txtFattoreAssorbimentoSolare->setEnabled(true);
        btnProspFattoreAssorbimento->setEnabled(true);
        txtCodiceStruttura->clear();
        txtTrasmittanza->setEnabled(true);
        azzeraScelte();
        btnProspettoTrasmittanza->setEnabled(false);
        for (QWidget* b : {crnProspetto, crnTipoCopertura, crnZonaClimatica, crnTipoStrutturaCoibentata,
                           crnTipoChiusuraVerticale, crnSpessore})
            MostraBlocco(b, false);
        txtDescrizione->setEnabled(true);
    }
    cmbEsposizione->setEnabled(true);
    ucReport1->hide();
    caricamento_ = prima;
}

void frmInvolucroOpaco::EsposizioneCambiata(int esposizione)
{
    CampiInvolucro::ImpostaFrEsposizione(txtFr, btnFr, esposizione);
    if (crnProspetto->isVisible() || cmbOrigineTrasmittanza->currentIndex() == 0)
        crnProspetto->setEnabled(cmbOrigineTrasmittanza->currentIndex() == 0 && esposizione >= 0);
    const int prospetto = cmbProspetto->currentIndex();
    const QStringList prospetti = PaginaInvolucroOpaco::SetArraySelezionaProspetto(esposizione);
    const bool prima = caricamento_;
    caricamento_ = true;
    cmbProspetto->Riempi(prospetti, {}, false);
    cmbProspetto->AzzeraSelezione();
    caricamento_ = prima;
    if (prospetto >= 0 && prospetto < prospetti.size()) {
        cmbProspetto->setCurrentIndex(prospetto);
        if (caricamento_)
            ProspettoCambiato(prospetto);
    } else {
        ProspettoCambiato(-1);
    }
}

void frmInvolucroOpaco::ProspettoCambiato(int prospetto)
{
    const bool prima = caricamento_;
    caricamento_ = true;
    for (ComboScelta* c : {cmbTipoCopertura, cmbZonaClimatica, cmbAnnoCostruzione, cmbTipoStrutturaCoibentata,
                           cmbTipoChiusuraVerticale, cmbSpessore})
        c->AzzeraSelezione();
    caricamento_ = prima;
    const bool origineTabelle = cmbOrigineTrasmittanza->currentIndex() == 0;
    if (origineTabelle) {
        MostraBlocco(crnSpessore, true);
        MostraBlocco(crnTipologiaCassonetto, false);
        const bool orizzontale = ProspettiOpachi::Orizzontale(cmbEsposizione->currentIndex());
        if (prospetto >= 0) {
            MostraBlocco(crnTipoCopertura, orizzontale && prospetto == 0);
            MostraBlocco(crnZonaClimatica, prospetto == 1);
            MostraBlocco(crnTipoStrutturaCoibentata, orizzontale && prospetto == 1);
            MostraBlocco(crnTipoChiusuraVerticale, !orizzontale && prospetto == 0);
            if (!orizzontale && prospetto == 2) {
                MostraBlocco(crnSpessore, false);
                MostraBlocco(crnTipologiaCassonetto, true);
            }
        }
    }
    cmbSpessore->setEnabled(true);
    const int spessore = cmbSpessore->currentIndex();
    const QStringList spessori =
        PaginaInvolucroOpaco::SetArraySpessoreChiusuraVerticale(cmbEsposizione->currentIndex(), prospetto);
    caricamento_ = true;
    cmbSpessore->Riempi(spessori, {}, false);
    cmbSpessore->setCurrentIndex(spessore < spessori.size() ? spessore : -1);
    caricamento_ = prima;
    if (!caricamento_)
        LeggiTrasmittanzaProspetto();
}

void frmInvolucroOpaco::TipoCoperturaCambiato(int indice)
{
    if (indice == 2) {
        const bool prima = caricamento_;
        caricamento_ = true;
        cmbSpessore->AzzeraSelezione();
        caricamento_ = prima;
        cmbSpessore->setEnabled(false);
    } else {
        cmbSpessore->setEnabled(crnSpessore->isEnabled() || !crnSpessore->isVisible());
    }
    LeggiTrasmittanzaProspetto();
}

void frmInvolucroOpaco::TipologiaCassonettoCambiata(int indice)
{
    if (cmbOrigineTrasmittanza->currentIndex() != 0)
        return;
    txtTrasmittanza->setText(Formatta(ProspettiOpachi::TrasmittanzaCassonetto(indice), "0.000"));
}

void frmInvolucroOpaco::LeggiScelteProspetto(DatiOpaco& d) const
{
    d.Esposizione = cmbEsposizione->currentIndex();
    d.Prospetto_Selezionato = cmbProspetto->currentIndex();
    d.Tipo_Copertura = cmbTipoCopertura->currentIndex();
    d.Zona_Climatica = cmbZonaClimatica->currentIndex();
    d.Anno_Di_Costruzione = cmbAnnoCostruzione->currentIndex();
    d.Tipo_Struttura = cmbTipoStrutturaCoibentata->currentIndex();
    d.Tipo_Chiusura_Verticale = cmbTipoChiusuraVerticale->currentIndex();
    d.Spessore = cmbSpessore->currentIndex();
    d.Tipologia = cmbTipologiaCassonetto->currentIndex();
}

DatiOpaco frmInvolucroOpaco::ScelteProspetto() const
{
    DatiOpaco d;
    LeggiScelteProspetto(d);
    return d;
}

void frmInvolucroOpaco::LeggiTrasmittanzaProspetto()
{
    if (cmbOrigineTrasmittanza->currentIndex() != 0)
        return;
    // A table's U is never 0: 0 is a choice still to make, an empty box. Nor
    // does the U of choices no longer made stay: it goes with them, named in
    // their question, not at the next choice of the table.
    const auto u = ProspettiOpachi::LeggiTrasmittanza(ScelteProspetto());
    txtTrasmittanza->setText(u ? CampiImpianto::NumeroNonNullo(*u, "0.000") : QString());
}

void frmInvolucroOpaco::btnProspettoTrasmittanza_Click()
{
    Prospetto->setNomeRisultato(txtTrasmittanza);
    if (ProspettiOpachi::Orizzontale(cmbEsposizione->currentIndex()))
        mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, QStringLiteral("11300-1_Prospetto_A4_A7.txt"),
                                          kNorma + QStringLiteral("prospetti A.4 e A.7 appendice A"));
    else
        mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, QStringLiteral("11300-1_Prospetto_A1_A7.txt"),
                                          kNorma + QStringLiteral("prospetti A.1, A.2 e A.7 appendice A"));
}

void frmInvolucroOpaco::btnProspFattoreAssorbimento_Click()
{
    Prospetto->setNomeRisultato(txtFattoreAssorbimentoSolare);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto,
                                      QStringLiteral("11300-1_Prospetto_FattoreAssorbimento.txt"),
                                      kNorma + QStringLiteral("14.2: Fattore assorbimento solare"));
}

void frmInvolucroOpaco::btnFr_Click()
{
    Prospetto->setNomeRisultato(txtFr);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, QStringLiteral("11300-1_Prospetto_Fr.txt"),
                                      QStringLiteral("Fattore di forma tra componente e volta celeste"));
}

void frmInvolucroOpaco::Prospetto_RitornaRisultato(QObject* destinazione, const QString& testo)
{
    const QStringList parti = testo.split(QStringLiteral("?vlx?"));
    QString valore = testo;
    if (destinazione == txtTrasmittanza) {
        valore = parti.at(0);
        if (parti.size() > 1) {
            cmbProspetto->setCurrentIndex(Indice(parti, 1));
            const bool orizzontale = ProspettiOpachi::Orizzontale(cmbEsposizione->currentIndex());
            QList<ComboScelta*> ordine;
            switch (cmbProspetto->currentIndex()) {
            case 0:
                ordine = orizzontale ? QList<ComboScelta*>{cmbTipoCopertura, cmbSpessore}
                                     : QList<ComboScelta*>{cmbTipoChiusuraVerticale, cmbSpessore};
                break;
            case 1:
                ordine = orizzontale
                             ? QList<ComboScelta*>{cmbZonaClimatica, cmbAnnoCostruzione, cmbTipoStrutturaCoibentata,
                                                   cmbSpessore}
                             : QList<ComboScelta*>{cmbZonaClimatica, cmbAnnoCostruzione, cmbSpessore};
                break;
            case 2:
                if (!orizzontale)
                    ordine = {cmbTipologiaCassonetto};
                break;
            default:
                break;
            }
            for (int i = 0; i < ordine.size(); ++i) {
                const int indice = Indice(parti, i + 2);
                if (indice >= -1)
                    ordine[i]->setCurrentIndex(indice);
            }
        }
    }
    auto* campo = qobject_cast<QLineEdit*>(destinazione);
    if (!campo)
        return;
    valore.replace(u',', u'.');
    campo->setText(Formatta(mGlobalFunctions::LeggiNumero(QStringView(valore)), "0.000"));
}

// --- Components ---------------------------------------------------------------------

bool frmInvolucroOpaco::CaricaDatiStruttura(const QString& codice, float& trasmittanza, float& assorbimento,
                                            QString& descrizione, int& giacitura) const
{
    return ModuloB::CaricaDatiOpaco(Contesto(), codice, trasmittanza, assorbimento, descrizione, giacitura);
}

bool frmInvolucroOpaco::VerificaCodice()
{
    float u = 0.0f;
    float alfa = 0.0f;
    QString descrizione;
    int giacitura = -1;
    if (!CaricaDatiStruttura(txtCodiceStruttura->text(), u, alfa, descrizione, giacitura))
        return false;
    txtDescrizione->setText(descrizione);
    txtTrasmittanza->setText(CampiImpianto::NumeroNonNullo(u, "0.000"));
    txtFattoreAssorbimentoSolare->setText(Formatta(alfa, "0.00"));
    if (giacitura == 2 || giacitura == 3) {
        cmbEsposizione->setCurrentIndex(giacitura == 2 ? 0 : 1);
        cmbEsposizione->setEnabled(false);
    } else {
        cmbEsposizione->setEnabled(true);
    }
    return true;
}

void frmInvolucroOpaco::CodiceArrivato(const QString& descrizione, bool rilascio)
{
    Verificatore().ValidateField(txtCodiceStruttura);
    if (rilascio)
        txtDescrizione->setText(descrizione.left(txtDescrizione->maxLength()));
}

// --- Load, clear, store -------------------------------------------------------------

void frmInvolucroOpaco::CaricaElemento(int r)
{
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    const DatiOpaco d = stato_.Elementi[std::size_t(r)];
    Verificatore().Sospendi(true);
    caricamento_ = true;
    // The state of the stored origin, exposure and table first, whatever the
    // previous element left selected; then the stored values.
    cmbOrigineTrasmittanza->setCurrentIndex(d.Origine_Dei_Dati);
    ImpostaOrigine(d.Origine_Dei_Dati);
    txtCodiceStruttura->setText(d.Codice_Struttura);
    txtDescrizione->setText(d.Descrizione);
    txtSuperficie->setText(CampiImpianto::NumeroNonNullo(d.Superficie, "0.00"));
    txtFr->clear();
    cmbEsposizione->setEnabled(true);
    cmbEsposizione->setCurrentIndex(d.Esposizione);
    cmbProspetto->AzzeraSelezione();
    EsposizioneCambiata(d.Esposizione);
    if (d.Origine_Dei_Dati == 2) {
        const int giacitura = ModuloB::LeggiGiacitura(Contesto(), d.Codice_Struttura);
        if (giacitura == 2 || giacitura == 3)
            cmbEsposizione->setEnabled(false);
    }
    if (d.Origine_Dei_Dati == 0) {
        cmbProspetto->setCurrentIndex(d.Prospetto_Selezionato);
        ProspettoCambiato(d.Prospetto_Selezionato);
        cmbTipoCopertura->setCurrentIndex(d.Tipo_Copertura);
        cmbSpessore->setEnabled(d.Tipo_Copertura != 2);
        cmbZonaClimatica->setCurrentIndex(d.Zona_Climatica);
        cmbAnnoCostruzione->setCurrentIndex(d.Anno_Di_Costruzione);
        cmbTipoStrutturaCoibentata->setCurrentIndex(d.Tipo_Struttura);
        cmbTipoChiusuraVerticale->setCurrentIndex(d.Tipo_Chiusura_Verticale);
        cmbSpessore->setCurrentIndex(d.Spessore);
    }
    cmbTipologiaCassonetto->setCurrentIndex(d.Tipologia);
    // U is never 0: a stored 0 is no U at all, shown empty for the check to name.
    txtTrasmittanza->setText(CampiImpianto::NumeroNonNullo(d.Trasmittanza_Termica, "0.000"));
    cmbMaggiorazioniPontiTermici->setCurrentIndex(d.Maggiorazione_Ponti_Termici);
    txtFattoreAssorbimentoSolare->setText(CampiImpianto::NumeroNonNullo(d.Fattore_assorbimento_solare, "0.00"));
    // The sky factor the exposure fixes (0 facing down) stays as it is.
    txtFr->setText(txtFr->isEnabled() ? CampiImpianto::NumeroNonNullo(d.Fr, "0.00") : Formatta(d.Fr, "0.00"));
    gridOstruzioni->ImpostaValori(ValoriOstruzioni(d));
    if (d.Origine_Dei_Dati == 2)
        txtDescrizione->setText(ModuloB::LeggiDescrizioneStruttura(Contesto(), d.Codice_Struttura, 1));
    caricamento_ = false;
    Verificatore().Sospendi(false);
}

void frmInvolucroOpaco::SvuotaCaselle()
{
    for (QLineEdit* t : {txtCodiceStruttura, txtDescrizione, static_cast<QLineEdit*>(txtSuperficie),
                         static_cast<QLineEdit*>(txtTrasmittanza), static_cast<QLineEdit*>(txtFattoreAssorbimentoSolare),
                         static_cast<QLineEdit*>(txtFr)})
        t->clear();
}

void frmInvolucroOpaco::PulisciDettaglio()
{
    Verificatore().Sospendi(true);
    caricamento_ = true;
    SvuotaCaselle();
    for (ComboScelta* c : {cmbEsposizione, cmbMaggiorazioniPontiTermici, cmbProspetto, cmbTipoCopertura,
                           cmbZonaClimatica, cmbAnnoCostruzione, cmbTipoStrutturaCoibentata, cmbTipoChiusuraVerticale,
                           cmbSpessore})
        c->AzzeraSelezione();
    cmbOrigineTrasmittanza->setCurrentIndex(2);
    ImpostaOrigine(2);
    cmbEsposizione->setEnabled(true);
    txtFr->setEnabled(true);
    btnFr->setEnabled(true);
    gridOstruzioni->Svuota();
    btnProspettoTrasmittanza->setEnabled(false);
    caricamento_ = false;
    Verificatore().Sospendi(false);
}

void frmInvolucroOpaco::MemorizzaElemento(int r)
{
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    DatiOpaco& d = stato_.Elementi[std::size_t(r)];
    const auto numero = [](const QLineEdit* t) {
        return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(t->text()));
    };
    d.Codice_Struttura = txtCodiceStruttura->text();
    d.Descrizione = txtDescrizione->text().trimmed();
    d.Superficie = numero(txtSuperficie);
    d.Origine_Dei_Dati = cmbOrigineTrasmittanza->currentIndex();
    LeggiScelteProspetto(d);
    d.Trasmittanza_Termica = numero(txtTrasmittanza);
    d.Maggiorazione_Ponti_Termici = cmbMaggiorazioniPontiTermici->currentIndex();
    d.Fattore_assorbimento_solare = numero(txtFattoreAssorbimentoSolare);
    ScriviOstruzioni(d, gridOstruzioni->Memorizza());
    d.Fr = numero(txtFr);
    PaginaInvolucroOpaco::CalcolaValoriDerivati(d);
}

// --- Public members -----------------------------------------------------------------

bool frmInvolucroOpaco::Apply()
{
    inApply_ = true;
    bool valido = Verificatore().Verifica({cmbOrigineTrasmittanza, txtCodiceStruttura, txtDescrizione, txtSuperficie,
                                           cmbEsposizione, cmbProspetto, cmbTipoCopertura, cmbZonaClimatica,
                                           cmbAnnoCostruzione, cmbTipoStrutturaCoibentata, cmbTipoChiusuraVerticale,
                                           cmbSpessore});
    inApply_ = false;
    if (!valido)
        return false;
    if (!txtTrasmittanza->isEnabled()) {
        // U from the tables or from a component: an empty or zero U stops the store.
        const QString u = txtTrasmittanza->text().trimmed();
        const int messaggio = u.isEmpty() ? 7 : (mGlobalFunctions::LeggiNumeroLocale(u) == 0.0 ? 2 : 0);
        if (messaggio != 0) {
            mGlobalFunctions::MostraMessaggioStandard(Contesto(), messaggio);
            SetCurrentTabitem();
            if (cmbOrigineTrasmittanza->isVisible())
                cmbOrigineTrasmittanza->setFocus(Qt::OtherFocusReason);
            return false;
        }
    } else if (!Verificatore().Verifica({txtTrasmittanza})) {
        return false;
    }
    if (!Verificatore().Verifica({txtFattoreAssorbimentoSolare, txtFr}))
        return false;
    if (gridOstruzioni->PrimaNonValida() >= 0) {
        SetCurrentTabitem();
        gridOstruzioni->VerificaValori();
        return false;
    }
    if (cmbMaggiorazioniPontiTermici->currentIndex() < 0)
        cmbMaggiorazioniPontiTermici->setCurrentIndex(0);
    return true;
}

void frmInvolucroOpaco::PrimaDelSalvataggio()
{
    CampiInvolucro::FissaFrOrizzontale(txtFr, btnFr, cmbEsposizione->currentIndex());
}

void frmInvolucroOpaco::AzzeraElemento(int riga) { stato_.AzzeraElemento(riga); }

void frmInvolucroOpaco::ResetForm()
{
    Verificatore().Sospendi(true);
    caricamento_ = true;
    SvuotaCaselle();
    for (ComboScelta* c : {cmbOrigineTrasmittanza, cmbEsposizione, cmbMaggiorazioniPontiTermici, cmbProspetto,
                           cmbTipoCopertura, cmbZonaClimatica, cmbAnnoCostruzione, cmbTipoStrutturaCoibentata,
                           cmbTipoChiusuraVerticale, cmbSpessore, cmbTipologiaCassonetto})
        c->AzzeraSelezione();
    gridOstruzioni->Svuota();
    txtTrasmittanza->setEnabled(false);
    btnProspettoTrasmittanza->setEnabled(false);
    ucReport1->hide();
    caricamento_ = false;
    Verificatore().Sospendi(false);
    modifiche_.AzzeraElenco();
}
