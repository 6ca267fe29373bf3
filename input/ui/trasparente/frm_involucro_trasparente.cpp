#include "input/ui/trasparente/frm_involucro_trasparente.h"

#include "app/contesto_applicazione.h"
#include "app/liste_zona.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/pagina_involucro_trasparente.h"
#include "document/pagine/prospetti_finestre.h"
#include "engine/envelope/formule_involucro.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/button_calc.h"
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

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString kNorma = QStringLiteral("UNI/TS 11300-1:2008 ");
constexpr int kLarghezzaEtichetta = 300;
constexpr int kLarghezzaCombo = 420;
constexpr int kLarghezzaCasella = 110;
// The detail keeps the width of 9000 twips (600 pixels at 15 twips a pixel);
// a narrower page scrolls sideways.
constexpr int kLarghezzaMinima = 600;
constexpr int kMassimoSerramenti = 9999;

using CampiInvolucro::Casella;
using CampiInvolucro::Formatta;
using CampiInvolucro::MostraBlocco;
using CampiInvolucro::PulsanteProspetto;

double Numero(const QLineEdit* campo) { return mGlobalFunctions::LeggiNumeroLocale(campo->text()); }

// The number as its text in a pattern shows it, read back: what the user sees is what is stored.
double Arrotondato(double valore, const char* formato)
{
    return mGlobalFunctions::LeggiNumeroLocale(Formatta(valore, formato));
}

// The count of windows: a half goes to the even neighbour (2.5 → 2, 3.5 → 4),
// both when the box is left and at Save, so one text gives one count.
double ArrotondaConteggio(double valore) { return std::nearbyint(valore); }

QWidget* Riga(QWidget* parent, QLabel* etichetta, QWidget* campo, QWidget* dopo = nullptr, QWidget* dopo2 = nullptr)
{
    return CampiInvolucro::Riga(parent, etichetta, campo,
                                {.Larghezza = kLarghezzaEtichetta, .ACapo = true, .Compagno = true}, {dopo, dopo2});
}

QWidget* Blocco(QWidget* parent, const QString& testo, QWidget* campo, QWidget* dopo = nullptr,
                QWidget* dopo2 = nullptr)
{
    return Riga(parent, new QLabel(testo), campo, dopo, dopo2);
}

// A container of rows, one under the other.
QWidget* Colonna(QWidget* parent, const char* nome, std::initializer_list<QWidget*> righe)
{
    auto* c = new QWidget(parent);
    c->setObjectName(QString::fromLatin1(nome));
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    for (QWidget* r : righe) {
        r->setParent(c);
        l->addWidget(r);
    }
    return c;
}

// A table block: its rows at the left, the picker button at their right.
QWidget* BloccoProspetto(QWidget* parent, const char* nome, std::initializer_list<QWidget*> righe, QToolButton* pulsante)
{
    auto* c = new QWidget(parent);
    c->setObjectName(QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(c);
    l->setContentsMargins(0, 0, 0, 0);
    QWidget* colonna = Colonna(c, "", righe);
    l->addWidget(colonna, 1);
    pulsante->setParent(c);
    pulsante->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    l->addWidget(pulsante);
    return c;
}

ComboScelta* Scelta(QWidget* parent, const char* nome, const QStringList& voci)
{
    return CampiInvolucro::Scelta(parent, nome, voci, kLarghezzaCombo);
}

QLabel* Etichetta(const QString& html)
{
    auto* e = new QLabel(html);
    e->setTextFormat(Qt::RichText);
    return e;
}

// The windows' grid; long captions on two lines, as the narrow numeric columns need.
DescrizioneElenco<DatiTrasparente> Descrizione()
{
    using D = DatiTrasparente;
    const auto numero = [](const char* didascalia, float D::*campo, const char* formato) {
        return ColonnaElenco<D>{QString::fromUtf8(didascalia), 120, Cella::Numero(campo, formato)};
    };
    return {.Nome = QStringLiteral("rptInvolucroTr"),
            .Colonne = {{QStringLiteral("Origine dati"), 150,
                         Cella::Voce(&D::Origine_Dei_Dati, ModuloB::ListaOriginiTrasmittanzaTrasparenti)},
                        {QStringLiteral("Codice del componente"), 150, Cella::Testo(&D::Codice_Struttura)},
                        {QStringLiteral("Descrizione"), 250, [](const D& d) { return d.Descrizione.trimmed(); }},
                        {QStringLiteral("Numero\nserramenti"), 120,
                         [](const D& d) { return QString::number(d.Numero_Serramenti); }},
                        numero("Superficie\nserramento [m²]", &D::Superficie_Serramento, "0.00"),
                        {QStringLiteral("Esposizione"), 120, Cella::Voce(&D::Esposizione, ModuloB::ListaEsposizioni)},
                        numero("Trasmittanza\n[W/(m²·K)]", &D::Trasmittanza_Termica, "0.000"),
                        numero("Resistenza termica\nadd. [m²·K/W]", &D::Resistenza_Termica_Addizionale, "0.00"),
                        numero("Superficie\nvetrata [m²]", &D::Superficie_Vetro, "0.00"),
                        numero("Emissività, ε", &D::Emissivita_Superficie_Esterna, "0.000"),
                        numero("Trasmittanza\nsolare", &D::Ggl, "0.00"),
                        numero("Fatt. riduzione\nschermature mobili", &D::Fglsh, "0.00"),
                        // No value yet reads as no shading: 1.
                        {QStringLiteral("g(gl+sh)"), 120,
                         [](const D& d) { return Formatta(d.Gglsh > 0.0f ? d.Gglsh : 1.0f, "0.00"); }},
                        numero("Angolo ostruzione\nesterna [°]", &D::Ostruzioni_Angolo, "0.00"),
                        numero("Angolo aggetto\norizzontale [°]", &D::Orizzontale_Angolo, "0.00"),
                        numero("Angolo aggetto\nverticale [°]", &D::Verticale_Angolo, "0.00")},
            .Chiave = Cella::Testo(&D::Descrizione),
            .CampoChiave = &D::Descrizione,
            .Azzera = &PaginaInvolucroTrasparente::AzzeraRecord,
            .Riscaldamento = &D::Riscaldamento,
            .Raffrescamento = &D::Raffrescamento,
            .TestoVuoto = ucReport::TestoVuoto()};
}

} // namespace

frmInvolucroTrasparente* CreaPaginaInvolucroTrasparente(ContestoApplicazione& contesto,
                                                        PaginaInvolucroTrasparente& stato, QWidget* parent)
{
    return new frmInvolucroTrasparente(contesto, stato, parent);
}

template class PaginaElencoZona<PaginaInvolucroTrasparente, DatiTrasparente>;

frmInvolucroTrasparente::frmInvolucroTrasparente(ContestoApplicazione& contesto, PaginaInvolucroTrasparente& stato,
                                                 QWidget* parent)
    : PaginaElencoZona(contesto, {mPagine::InvolucroTrasparente, 5}, stato, Descrizione(), parent)
{
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmInvolucroTrasparente::Prospetto_RitornaRisultato);

    CostruisciGriglia();
    CostruisciDettaglio();
    CollegaReazioni();
    ImpostaRegole();

    CollegaElenco({.Pannello = frameDatiElemento, .PrimoCampo = txtCodiceStruttura,
                   .Carica = [this](int r) { CaricaElemento(r); },
                   .Azzera = [this] { PulisciDettaglio(); },
                   .Memorizza = [this](int r) { MemorizzaElemento(r); },
                   .Applica = [this] { return Apply(); },
                   .TestoAzzera = QStringLiteral("Attenzione! <LineBreak/>Questa operazione "
                                                 "elimina tutti gli elementi trasparenti inseriti. Continuare?")});

    CompletaCostruzione();
    RicaricaZona();
}

frmInvolucroTrasparente::~frmInvolucroTrasparente() = default;

// --- Construction ---------------------------------------------------------------------

void frmInvolucroTrasparente::CostruisciGriglia()
{
    rptInvolucroTr = CostruisciGrigliaElenco(QStringLiteral("Elementi"));
}

void frmInvolucroTrasparente::CostruisciDettaglio()
{
    QVBoxLayout* l = nullptr;
    frameDatiElemento = AggiungiDettaglio(l);
    frameDatiElemento->setObjectName(QStringLiteral("frameDatiElemento"));
    frameDatiElemento->setMinimumWidth(kLarghezzaMinima);
    QWidget* c = frameDatiElemento->Contenuto();

    // Identity, count, area and exposure.
    cmbOrigineTrasmittanza =
        Scelta(c, "cmbOrigineTrasmittanza", ModuloB::ListaOriginiTrasmittanzaTrasparenti());
    crnOrigineDatoTerasmittanza = Blocco(c, QStringLiteral("Origine dati"), cmbOrigineTrasmittanza);
    crnOrigineDatoTerasmittanza->setObjectName(QStringLiteral("crnOrigineDatoTerasmittanza"));

    txtCodiceStruttura = new QLineEdit(c);
    txtCodiceStruttura->setObjectName(QStringLiteral("txtCodiceStruttura"));
    txtCodiceStruttura->setMaxLength(20);
    txtCodiceStruttura->setFixedWidth(200);
    crnCodiceStruttura = Blocco(c, QStringLiteral("Codice del componente"), txtCodiceStruttura);
    crnCodiceStruttura->setObjectName(QStringLiteral("crnCodiceStruttura"));

    txtDescrizione = new QLineEdit(c);
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    txtDescrizione->setMaxLength(64);
    txtDescrizione->setFixedWidth(kLarghezzaCombo);
    txtNumeroSerramenti = Casella(c, "txtNumeroSerramenti", false);
    txtNumeroSerramenti->setText(QStringLiteral("1"));
    UpDownSerramentiSu = new QToolButton(c);
    UpDownSerramentiSu->setObjectName(QStringLiteral("UpDownSerramentiSu"));
    UpDownSerramentiSu->setArrowType(Qt::UpArrow);
    UpDownSerramentiGiu = new QToolButton(c);
    UpDownSerramentiGiu->setObjectName(QStringLiteral("UpDownSerramentiGiu"));
    UpDownSerramentiGiu->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {UpDownSerramentiSu, UpDownSerramentiGiu}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        VerificatoreCampi::SenzaConvalida(b);
    }
    txtSuperficieSerramento = Casella(c, "txtSuperficieSerramento");
    cmbEsposizione = Scelta(c, "cmbEsposizione", ModuloB::ListaEsposizioni());
    crnDescrizione = Colonna(c, "crnDescrizione",
                             {Blocco(c, QStringLiteral("Descrizione"), txtDescrizione),
                              Blocco(c, QStringLiteral("Numero serramenti"), txtNumeroSerramenti, UpDownSerramentiGiu,
                                     UpDownSerramentiSu),
                              Blocco(c, QStringLiteral("Superficie serramento [m²]"), txtSuperficieSerramento),
                              Blocco(c, QStringLiteral("Esposizione"), cmbEsposizione)});

    // Uw: the appendix F tables over the value.
    FrameTrasmittanza = new QGroupBox(QStringLiteral("Trasmittanza termica serramento"), c);
    FrameTrasmittanza->setObjectName(QStringLiteral("FrameTrasmittanza"));
    auto* lu = new QVBoxLayout(FrameTrasmittanza);
    lu->setSpacing(8);
    cmbProspettoF1F2 = Scelta(FrameTrasmittanza, "cmbProspettoF1F2", ModuloB::ListaProspettiTrasparenti());
    cmbTipoVetrata = Scelta(FrameTrasmittanza, "cmbTipoVetrata", ModuloB::ListaTipiVetrata());
    cmbUg = Scelta(FrameTrasmittanza, "cmbUg", ModuloB::ListaValoriUg());
    cmbUf = Scelta(FrameTrasmittanza, "cmbUf", ModuloB::ListaValoriUf());
    btnProspF1F2 = PulsanteProspetto(FrameTrasmittanza, "btnProspF1F2",
                                     QStringLiteral("UNI EN ISO 10077-1:2007 prospetti F.1 e F.2 appendice E"));
    crnProspettiF1F2 = BloccoProspetto(FrameTrasmittanza, "crnProspettiF1F2",
                                       {Blocco(c, QStringLiteral("Prospetto"), cmbProspettoF1F2),
                                        Blocco(c, QStringLiteral("Tipo di vetrata"), cmbTipoVetrata),
                                        Blocco(c, QStringLiteral("Ug [W/(m²·K)]"), cmbUg),
                                        Blocco(c, QStringLiteral("Uf [W/(m²·K)]"), cmbUf)},
                                       btnProspF1F2);
    lu->addWidget(crnProspettiF1F2);
    txtTrasmittanza = Casella(FrameTrasmittanza, "txtTrasmittanza");
    crnTrasmittanzaTermica =
        Blocco(FrameTrasmittanza, QStringLiteral("Trasmittanza termica [W/(m²·K)]"), txtTrasmittanza);
    crnTrasmittanzaTermica->setObjectName(QStringLiteral("crnTrasmittanzaTermica"));
    lu->addWidget(crnTrasmittanzaTermica);

    // Shutters.
    frameChiusureOscuranti = new RiquadroSpuntabile(QStringLiteral("Chiusure oscuranti"), c);
    frameChiusureOscuranti->setObjectName(QStringLiteral("frameChiusureOscuranti"));
    frameChiusureOscuranti->setChecked(false);
    auto* lc = new QVBoxLayout(frameChiusureOscuranti);
    lc->setSpacing(8);
    cmbOrigineDR = Scelta(frameChiusureOscuranti, "cmbOrigineDR", ModuloB::ListaOriginiChiusure());
    crnOrigineResistenzaTermica = Blocco(frameChiusureOscuranti,
                                         QStringLiteral("Resistenza termica addizionale (origine dato)"), cmbOrigineDR);
    cmbTipoChiusura = Scelta(frameChiusureOscuranti, "cmbTipoChiusura", ModuloB::ListaTipiChiusura());
    cmbPermeabilita = Scelta(frameChiusureOscuranti, "cmbPermeabilita", ModuloB::ListaPermeabilitaChiusura());
    btnProspC4 = PulsanteProspetto(frameChiusureOscuranti, "btnProspC4",
                                   kNorma + QStringLiteral("prospetto C.4"));
    crnProspettoc4 = BloccoProspetto(frameChiusureOscuranti, "crnProspettoc4",
                                     {Blocco(c, QStringLiteral("Tipo di chiusura"), cmbTipoChiusura),
                                      Blocco(c, QStringLiteral("Permeabilità all'aria"), cmbPermeabilita)},
                                     btnProspC4);
    txtDR = Casella(frameChiusureOscuranti, "txtDR");
    crnResistenzaTermica =
        Blocco(frameChiusureOscuranti, QStringLiteral("Resistenza termica addizionale [m²·K/W]"), txtDR);
    for (QWidget* w : {crnOrigineResistenzaTermica, crnProspettoc4, crnResistenzaTermica})
        lc->addWidget(w);

    // Solar gains: glazed area, Fr and emissivity; ggl,n; movable screens; obstructions.
    FrameApportiSolari = new QGroupBox(QStringLiteral("Apporti solari"), c);
    FrameApportiSolari->setObjectName(QStringLiteral("FrameApportiSolari"));
    auto* ls = new QVBoxLayout(FrameApportiSolari);
    ls->setSpacing(8);
    txtSuperficieVetro = Casella(FrameApportiSolari, "txtSuperficieVetro");
    BtnCalcSuperficieVetrata = new ButtonCalc(FrameApportiSolari);
    BtnCalcSuperficieVetrata->setObjectName(QStringLiteral("BtnCalcSuperficieVetrata"));
    BtnCalcSuperficieVetrata->setToolTipText(QStringLiteral("Superficie vetrata pari all'80% della superficie del serramento"));
    txtFr = Casella(FrameApportiSolari, "txtFr");
    btnFr = PulsanteProspetto(FrameApportiSolari, "btnFr", QStringLiteral("Fattore di forma tra componente e volta celeste"));
    txtEmissivita = Casella(FrameApportiSolari, "txtEmissivita");
    lblEmissivita = Etichetta(QStringLiteral(
        "Emissività della superficie esterna, <span style='font-size:14pt'>&#x03b5;</span>"));
    lblEmissivita->setObjectName(QStringLiteral("lblEmissivita"));
    crnVetro = Colonna(FrameApportiSolari, "crnVetro",
                       {Blocco(c, QStringLiteral("Superficie vetrata [m²]"), txtSuperficieVetro, BtnCalcSuperficieVetrata),
                        Blocco(c, QStringLiteral("Fattore di forma tra componente e volta celeste, Fr"), txtFr, btnFr),
                        Riga(c, lblEmissivita, txtEmissivita)});
    ls->addWidget(crnVetro);

    frameTrasmittanzaEnSolare =
        new QGroupBox(QStringLiteral("Trasmittanza di energia solare totale"), FrameApportiSolari);
    frameTrasmittanzaEnSolare->setObjectName(QStringLiteral("frameTrasmittanzaEnSolare"));
    auto* lg = new QVBoxLayout(frameTrasmittanzaEnSolare);
    lg->setSpacing(8);
    cmbOrigineGgln = Scelta(frameTrasmittanzaEnSolare, "cmbOrigineGgln", ModuloB::ListaOriginiTrasmittanzaSolare());
    Label2 = Etichetta(QStringLiteral("Trasmittanza solare, g<sub>gl,n </sub> (origine dato)"));
    Label2->setObjectName(QStringLiteral("Label2"));
    crnOrigineTrasmittanzaSolare = Riga(frameTrasmittanzaEnSolare, Label2, cmbOrigineGgln);
    cmbTipoVetro = Scelta(frameTrasmittanzaEnSolare, "cmbTipoVetro", ModuloB::ListaTipiVetro());
    btnProsp13 = PulsanteProspetto(frameTrasmittanzaEnSolare, "btnProsp13", kNorma + QStringLiteral("prospetto 13"));
    crnTipoVetro = BloccoProspetto(frameTrasmittanzaEnSolare, "crnTipoVetro",
                                   {Blocco(c, QStringLiteral("Tipo di vetro"), cmbTipoVetro)}, btnProsp13);
    txtggl = Casella(frameTrasmittanzaEnSolare, "txtggl");
    Label7 = Etichetta(QStringLiteral("Trasmittanza solare, g<sub>gl,n </sub>"));
    Label7->setObjectName(QStringLiteral("Label7"));
    crnTrasmittanzaSolare = Riga(frameTrasmittanzaEnSolare, Label7, txtggl);
    for (QWidget* w : {crnOrigineTrasmittanzaSolare, crnTipoVetro, crnTrasmittanzaSolare})
        lg->addWidget(w);
    ls->addWidget(frameTrasmittanzaEnSolare);

    frameSchermaturePermanenti =
        new RiquadroSpuntabile(QStringLiteral("Effetto di schermature mobili"), FrameApportiSolari);
    frameSchermaturePermanenti->setObjectName(QStringLiteral("frameSchermaturePermanenti"));
    frameSchermaturePermanenti->setChecked(false);
    auto* lsc = new QVBoxLayout(frameSchermaturePermanenti);
    lsc->setSpacing(8);
    cmbOrigineRiduzioneSchermatPerm = Scelta(frameSchermaturePermanenti, "cmbOrigineRiduzioneSchermatPerm",
                                             ModuloB::ListaOriginiSchermature());
    crnOrigineDatoFattoreRiduzione = Blocco(frameSchermaturePermanenti,
                                            QStringLiteral("Fattore di riduzione (origine dato)"),
                                            cmbOrigineRiduzioneSchermatPerm);
    cmbTipoTenda = Scelta(frameSchermaturePermanenti, "cmbTipoTenda", ModuloB::ListaTipiTenda());
    cmbTrasmissione = Scelta(frameSchermaturePermanenti, "cmbTrasmissione", ModuloB::ListaTrasmissioneTenda());
    cmbPosizioneTenda = Scelta(frameSchermaturePermanenti, "cmbPosizioneTenda", ModuloB::ListaPosizioniTenda());
    btnProsp14 = PulsanteProspetto(frameSchermaturePermanenti, "btnProsp14", kNorma + QStringLiteral("prospetto 14"));
    crnProspetto14 = BloccoProspetto(frameSchermaturePermanenti, "crnProspetto14",
                                     {Blocco(c, QStringLiteral("Tipo di tenda"), cmbTipoTenda),
                                      Blocco(c, QStringLiteral("Trasmissione"), cmbTrasmissione),
                                      Blocco(c, QStringLiteral("Posizione della tenda"), cmbPosizioneTenda)},
                                     btnProsp14);
    txtRiduzioneSchermatPerm_Fglsh = Casella(frameSchermaturePermanenti, "txtRiduzioneSchermatPerm_Fglsh");
    txtgglsh = new QLineEdit(frameSchermaturePermanenti);
    txtgglsh->setObjectName(QStringLiteral("txtgglsh"));
    txtgglsh->setMaxLength(9);
    txtgglsh->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtgglsh->setFixedWidth(kLarghezzaCasella);
    txtgglsh->setEnabled(false);
    crnFattoreRiduzioneSchermatureMobili = Colonna(
        frameSchermaturePermanenti, "crnFattoreRiduzioneSchermatureMobili",
        {Blocco(c, QStringLiteral("Fattore di riduzione per schermature mobili, (g(gl+sh)/g(gl))"),
                txtRiduzioneSchermatPerm_Fglsh),
         Blocco(c, QStringLiteral("Trasmittanza solare con schermatura, g(gl+sh)"), txtgglsh)});
    for (QWidget* w : {crnOrigineDatoFattoreRiduzione, crnProspetto14, crnFattoreRiduzioneSchermatureMobili})
        lsc->addWidget(w);
    ls->addWidget(frameSchermaturePermanenti);

    frameOstruzioni = new QGroupBox(QStringLiteral("Ostruzioni e aggetti"), FrameApportiSolari);
    frameOstruzioni->setObjectName(QStringLiteral("frameOstruzioni"));
    auto* lo = new QVBoxLayout(frameOstruzioni);
    gridOstruzioni = new GrigliaOstruzioni(Contesto(), frameOstruzioni);
    lo->addWidget(gridOstruzioni);
    ls->addWidget(frameOstruzioni);

    for (QWidget* b : {crnOrigineDatoTerasmittanza, crnCodiceStruttura, crnDescrizione,
                       static_cast<QWidget*>(FrameTrasmittanza), static_cast<QWidget*>(frameChiusureOscuranti),
                       static_cast<QWidget*>(FrameApportiSolari)})
        l->addWidget(b);

    // The component picker under the code field: the project's window components facing outside.
    ucReport1 = new ucReport(Contesto(), this);
    ImpostaSelettori({ucReport1});
    VerificatoreCampi::SenzaConvalida(ucReport1->Lista());
    CampoCodice = new CampoCodiceComponente(
        ucReport1, txtCodiceStruttura, vp(),
        [this] {
            ucReport1->VisualizzaComponenti(1, QStringLiteral("Trasparente"), QString(), QString(), QString(),
                                            QString(), 2);
        },
        {QStringLiteral("Trasparente")}, this);
    CampoCodice->AllaScelta = [this](const QString&, const QString&) {
        Verificatore().ValidateField(txtCodiceStruttura);
    };
    CampoCodice->AlRilascio = [this](const QString& codice, const QString& descrizione) {
        CodiceRilasciato(codice, descrizione);
    };
    // A dropped component whose position is not toward outside is ignored.
    CampoCodice->AccettaRilascio = [this](const QString& codice) {
        return ucReport::VerificaGiacitura(2, ModuloB::LeggiGiacitura(Contesto(), codice.toUpper()));
    };

    // First state: the table blocks hidden, no shutters, ggl,n waiting for its origin.
    for (QWidget* b : {crnProspettiF1F2, crnProspettoc4, crnTipoVetro, crnProspetto14})
        MostraBlocco(b, false);
    txtTrasmittanza->setEnabled(true);
    btnProsp13->setEnabled(false);
    txtggl->setEnabled(false);
}

void frmInvolucroTrasparente::CollegaReazioni()
{
    cmbOrigineTrasmittanza->ImpostaReazione([this](int i) { ImpostaOrigine(i); });
    cmbEsposizione->ImpostaReazione([this](int i) { EsposizioneCambiata(i); });
    cmbTipoVetrata->ImpostaReazione([this](int i) { TipoVetrataCambiato(i); });
    for (ComboScelta* c : {cmbProspettoF1F2, cmbUg, cmbUf})
        c->ImpostaReazione([this](int) { LeggiUwProspetto(); });
    cmbOrigineDR->ImpostaReazione([this](int i) { ImpostaOrigineDR(i); });
    for (ComboScelta* c : {cmbTipoChiusura, cmbPermeabilita})
        c->ImpostaReazione([this](int) { LeggiResistenzaProspetto(); });
    frameChiusureOscuranti->ImpostaReazione([this](bool) { ChiusureSpuntate(); });
    cmbOrigineGgln->ImpostaReazione([this](int i) { ImpostaOrigineGgln(i); });
    cmbTipoVetro->ImpostaReazione([this](int i) {
        if (const auto g = ProspettiFinestre::GglnVetro(i))
            txtggl->setText(Formatta(*g, "0.00"));
    });
    frameSchermaturePermanenti->ImpostaReazione([this](bool spuntato) { SchermatureSpuntate(spuntato); });
    cmbOrigineRiduzioneSchermatPerm->ImpostaReazione([this](int i) { ImpostaOrigineSchermature(i); });
    cmbTipoTenda->ImpostaReazione([this](int i) {
        SetArrayTrasmissioneTenda(i);
        LeggiFglshProspetto();
    });
    for (ComboScelta* c : {cmbTrasmissione, cmbPosizioneTenda})
        c->ImpostaReazione([this](int) { LeggiFglshProspetto(); });

    connect(btnProspF1F2, &QToolButton::clicked, this, &frmInvolucroTrasparente::btnProspF1F2_Click);
    connect(btnProspC4, &QToolButton::clicked, this, &frmInvolucroTrasparente::btnProspC4_Click);
    connect(btnProsp13, &QToolButton::clicked, this, &frmInvolucroTrasparente::btnProsp13_Click);
    connect(btnProsp14, &QToolButton::clicked, this, &frmInvolucroTrasparente::btnProsp14_Click);
    connect(btnFr, &QToolButton::clicked, this, &frmInvolucroTrasparente::btnFr_Click);
    connect(BtnCalcSuperficieVetrata, &ButtonCalc::Click, this,
            &frmInvolucroTrasparente::BtnCalcSuperficieVetrata_Click);
    const auto passo = [this](int delta) {
        const double n = ArrotondaConteggio(Numero(txtNumeroSerramenti)) + delta;
        txtNumeroSerramenti->setText(QString::number(static_cast<int>(std::clamp(n, 1.0, double(kMassimoSerramenti)))));
    };
    connect(UpDownSerramentiSu, &QToolButton::clicked, this, [passo] { passo(1); });
    connect(UpDownSerramentiGiu, &QToolButton::clicked, this, [passo] { passo(-1); });
}

void frmInvolucroTrasparente::ImpostaRegole()
{
    VerificatoreCampi& v = Verificatore();
    using CampiInvolucro::RegolaScelta;
    for (ComboScelta* c : {cmbOrigineTrasmittanza, cmbEsposizione, cmbOrigineDR, cmbOrigineGgln,
                           cmbOrigineRiduzioneSchermatPerm})
        v.Regola(c, RegolaScelta(c));
    for (ComboScelta* c : {cmbProspettoF1F2, cmbTipoVetrata, cmbUg, cmbUf, cmbTipoChiusura, cmbPermeabilita,
                           cmbTipoVetro, cmbTipoTenda, cmbTrasmissione, cmbPosizioneTenda})
        v.Regola(c, RegolaScelta(c), false);
    v.Regola(txtCodiceStruttura, CampiInvolucro::RegolaCodice(txtCodiceStruttura, inApply_, [this](const QString&) {
                 return VerificaCodice() ? EsitoCampo::Ok() : EsitoCampo::Standard(8);
             }));
    v.Regola(txtDescrizione, CampiInvolucro::RegolaDescrizione(txtDescrizione));
    // A number in (0, massimo], compared in single precision as the record keeps it.
    const auto intervallo = [](CasellaNumerica* c, double massimo) {
        return [c, massimo]() -> EsitoCampo {
            if (c->text().isEmpty())
                return EsitoCampo::Standard(1);
            const float valore = static_cast<float>(c->RealNumber());
            if (!(valore > 0.0f) || valore > static_cast<float>(massimo))
                return EsitoCampo::Standard(2);
            return EsitoCampo::Ok();
        };
    };
    // The count: leaving the box rounds it as Save does.
    v.Regola(txtNumeroSerramenti, [this, intervallo] {
        if (!txtNumeroSerramenti->text().trimmed().isEmpty()) {
            if (const auto n = mGlobalFunctions::LeggiNumeroUtente(txtNumeroSerramenti->text()))
                txtNumeroSerramenti->setText(QString::number(ArrotondaConteggio(*n), 'f', 0));
        }
        return intervallo(txtNumeroSerramenti, kMassimoSerramenti)();
    });
    v.Regola(
        txtSuperficieSerramento,
        [this, intervallo]() -> EsitoCampo {
            EsitoCampo e = intervallo(txtSuperficieSerramento, 9999999.0)();
            if (!e.Valido)
                return e;
            const float ag = static_cast<float>(txtSuperficieVetro->RealNumber());
            if (ag > static_cast<float>(txtSuperficieSerramento->RealNumber()) && ag > 0.0f)
                return EsitoCampo::Proprio(QStringLiteral(
                    "La superficie del serramento non può essere inferiore della superficie vetrata."));
            return EsitoCampo::Ok();
        },
        true, [this] { txtSuperficieSerramento->Riformatta("0.00"); });
    v.Regola(
        txtSuperficieVetro,
        [this, intervallo]() -> EsitoCampo {
            EsitoCampo e = intervallo(txtSuperficieVetro, 9999999.0)();
            if (!e.Valido)
                return e;
            const float aw = static_cast<float>(txtSuperficieSerramento->RealNumber());
            if (static_cast<float>(txtSuperficieVetro->RealNumber()) > aw && aw > 0.0f)
                return EsitoCampo::Proprio(QStringLiteral(
                    "La superficie vetrata non può essere maggiore della superficie del serramento."));
            return EsitoCampo::Ok();
        },
        true, [this] { txtSuperficieVetro->Riformatta("0.00"); });
    v.Regola(txtTrasmittanza, intervallo(txtTrasmittanza, 7.0), true, [this] { txtTrasmittanza->Riformatta("0.000"); });
    v.Regola(txtEmissivita, intervallo(txtEmissivita, 0.837), true, [this] { txtEmissivita->Riformatta("0.000"); });
    v.Regola(txtDR, intervallo(txtDR, 99.0), true, [this] { txtDR->Riformatta("0.00"); });
    v.Regola(txtggl, intervallo(txtggl, 1.0), true, [this] {
        txtggl->Riformatta("0.00");
        AggiornaGglsh();
    });
    v.Regola(txtRiduzioneSchermatPerm_Fglsh, intervallo(txtRiduzioneSchermatPerm_Fglsh, 1.0), true, [this] {
        txtRiduzioneSchermatPerm_Fglsh->Riformatta("0.00");
        AggiornaGglsh();
    });
    v.Regola(txtFr, intervallo(txtFr, 1.0), true, [this] { txtFr->Riformatta("0.00"); });
}

// --- Origins, frames and tables ------------------------------------------------------

void frmInvolucroTrasparente::ImpostaOrigine(int origine)
{
    if (origine == 1 || origine < 0) {
        // Manual entry drops the table choices (each change runs its look-up) and the code.
        for (ComboScelta* c : {cmbProspettoF1F2, cmbTipoVetrata, cmbUg, cmbUf})
            c->AzzeraSelezione();
        txtCodiceStruttura->clear();
    }
    const bool progetto = origine == 2;
    MostraBlocco(crnCodiceStruttura, progetto);
    MostraBlocco(crnProspettiF1F2, origine == 0);
    txtTrasmittanza->setEnabled(origine != 0 && !progetto);
    for (QWidget* w : {static_cast<QWidget*>(txtSuperficieSerramento), static_cast<QWidget*>(txtSuperficieVetro),
                       static_cast<QWidget*>(BtnCalcSuperficieVetrata), static_cast<QWidget*>(txtEmissivita),
                       static_cast<QWidget*>(cmbOrigineGgln), static_cast<QWidget*>(cmbTipoVetro),
                       static_cast<QWidget*>(btnProsp13), static_cast<QWidget*>(frameChiusureOscuranti),
                       static_cast<QWidget*>(btnProspC4), static_cast<QWidget*>(cmbOrigineDR),
                       static_cast<QWidget*>(txtDescrizione)})
        w->setEnabled(!progetto);
    if (progetto) {
        txtggl->setEnabled(false);
        txtDR->setEnabled(false);
        crnProspettoc4->setEnabled(false);
    } else {
        crnTipoVetro->setEnabled(crnTipoVetro->isVisibleTo(this));
        crnTrasmittanzaSolare->setEnabled(true);
        txtggl->setEnabled(cmbOrigineGgln->currentIndex() == 1);
        cmbTipoChiusura->setEnabled(true);
        cmbPermeabilita->setEnabled(true);
        const bool drTabella = cmbOrigineDR->currentIndex() == 0;
        txtDR->setEnabled(!drTabella);
        MostraBlocco(crnProspettoc4, drTabella);
    }
    cmbEsposizione->setEnabled(true);
    ucReport1->hide();
}

void frmInvolucroTrasparente::ImpostaOrigineDR(int origine)
{
    if (origine == 0) {
        txtDR->setEnabled(false);
        txtDR->clear();
        MostraBlocco(crnProspettoc4, true);
        for (QWidget* w : {static_cast<QWidget*>(cmbTipoChiusura), static_cast<QWidget*>(cmbPermeabilita),
                           static_cast<QWidget*>(btnProspC4)})
            w->setEnabled(true);
    } else {
        txtDR->setEnabled(true);
        cmbTipoChiusura->AzzeraSelezione();
        cmbPermeabilita->AzzeraSelezione();
        MostraBlocco(crnProspettoc4, false);
    }
    // A window from a project component takes its shutters from the component.
    if (cmbOrigineTrasmittanza->currentIndex() == 2)
        for (QWidget* w : {static_cast<QWidget*>(txtDR), static_cast<QWidget*>(btnProspC4),
                           static_cast<QWidget*>(cmbOrigineDR), static_cast<QWidget*>(cmbTipoChiusura),
                           static_cast<QWidget*>(cmbPermeabilita)})
            w->setEnabled(false);
}

void frmInvolucroTrasparente::ChiusureSpuntate()
{
    btnProspC4->setEnabled(false);
    cmbOrigineDR->AzzeraSelezione();
    txtDR->clear();
}

void frmInvolucroTrasparente::ImpostaOrigineGgln(int origine)
{
    const bool progetto = cmbOrigineTrasmittanza->currentIndex() == 2;
    if (origine == 0) {
        txtggl->setEnabled(false);
        txtggl->clear();
        crnTipoVetro->setVisible(true);
        crnTipoVetro->setEnabled(!progetto);
        btnProsp13->setEnabled(!progetto);
    } else {
        txtggl->setEnabled(!progetto);
        MostraBlocco(crnTipoVetro, false);
        cmbTipoVetro->AzzeraSelezione();
    }
}

void frmInvolucroTrasparente::SchermatureSpuntate(bool spuntato)
{
    cmbOrigineRiduzioneSchermatPerm->AzzeraSelezione();
    btnProsp14->setEnabled(false);
    txtgglsh->setEnabled(false);
    if (spuntato) {
        txtRiduzioneSchermatPerm_Fglsh->clear();
    } else {
        txtRiduzioneSchermatPerm_Fglsh->setText(Formatta(1.0, "0.00"));
        AggiornaGglsh();
    }
}

void frmInvolucroTrasparente::ImpostaOrigineSchermature(int origine)
{
    if (origine == 0) {
        txtRiduzioneSchermatPerm_Fglsh->setEnabled(false);
        txtRiduzioneSchermatPerm_Fglsh->clear();
        btnProsp14->setEnabled(true);
        MostraBlocco(crnProspetto14, true);
    } else {
        txtRiduzioneSchermatPerm_Fglsh->setEnabled(true);
        for (ComboScelta* c : {cmbTipoTenda, cmbTrasmissione, cmbPosizioneTenda})
            c->AzzeraSelezione();
        MostraBlocco(crnProspetto14, false);
    }
}

void frmInvolucroTrasparente::EsposizioneCambiata(int esposizione)
{
    CampiInvolucro::ImpostaFrEsposizione(txtFr, btnFr, esposizione);
}

void frmInvolucroTrasparente::TipoVetrataCambiato(int tipo)
{
    // Single glazing has the one Ug of its row; double or triple glazing (or
    // none) offers the 29 values and drops the Ug chosen before.
    if (tipo == 0) {
        cmbUg->Riempi({QStringLiteral("5,7")}, {}, false);
        cmbUg->setCurrentIndex(0);
    } else {
        cmbUg->Riempi(ModuloB::ListaValoriUg(), {}, false);
    }
    LeggiUwProspetto();
}

void frmInvolucroTrasparente::LeggiUwProspetto()
{
    const auto uw = ProspettiFinestre::LeggiUw(cmbProspettoF1F2->currentIndex(), cmbTipoVetrata->currentIndex(),
                                               cmbUg->currentIndex(), cmbUf->currentIndex());
    // A table's Uw is never 0: 0 is a choice still to make, an empty box.
    if (uw)
        txtTrasmittanza->setText(CampiImpianto::NumeroNonNullo(*uw, "0.000"));
}

void frmInvolucroTrasparente::LeggiResistenzaProspetto()
{
    // Before the closure and its permeability are chosen there is no ΔR.
    txtDR->setText(CampiImpianto::NumeroNonNullo(ModuloB::TrovaResistenzaChiusura(static_cast<std::int16_t>(cmbTipoChiusura->currentIndex()),
                                                       static_cast<std::int16_t>(cmbPermeabilita->currentIndex())),
                      "0.00"));
}

void frmInvolucroTrasparente::LeggiFglshProspetto()
{
    if (const auto f = ProspettiFinestre::FglshTenda(cmbTipoTenda->currentIndex(), cmbTrasmissione->currentIndex(),
                                                     cmbPosizioneTenda->currentIndex()))
    {
        txtRiduzioneSchermatPerm_Fglsh->setText(Formatta(*f, "0.00"));
        // The shaded transmittance shown follows the factor at once.
        AggiornaGglsh();
    }
}

void frmInvolucroTrasparente::AggiornaGglsh()
{
    txtgglsh->setText(Formatta(Numero(txtggl) * 0.9 * Numero(txtRiduzioneSchermatPerm_Fglsh), "0.00"));
}

void frmInvolucroTrasparente::SetArrayTrasmissioneTenda(int tipoTenda)
{
    const QStringList voci = PaginaInvolucroTrasparente::GetArrayTrasmissioneTenda(tipoTenda);
    if (voci.isEmpty()) {
        // Another type keeps the list, emptied of its choice.
        cmbTrasmissione->AzzeraSelezione();
        return;
    }
    cmbTrasmissione->Riempi(voci);
}

void frmInvolucroTrasparente::BtnCalcSuperficieVetrata_Click()
{
    txtSuperficieVetro->setText(Formatta(0.8 * Numero(txtSuperficieSerramento), "0.00"));
}

// --- Pickers --------------------------------------------------------------------------

void frmInvolucroTrasparente::btnProspF1F2_Click()
{
    Prospetto->setNomeRisultato(txtTrasmittanza);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, QStringLiteral("10077-1_Prospetto_F1_F2.txt"),
                                      QStringLiteral("UNI EN ISO 10077-1:2007 prospetti F.1 e F.2 appendice E"));
}

void frmInvolucroTrasparente::btnProspC4_Click()
{
    Prospetto->setNomeRisultato(txtDR);
    mGlobalFunctions::MostraProspetto(
        Contesto(), *Prospetto, QStringLiteral("11300-1_Prospetto_C4.txt"),
        kNorma + QStringLiteral("prospetto C.4: Resistenza termica addizionale per finestre con chiusure oscuranti."));
}

void frmInvolucroTrasparente::btnProsp13_Click()
{
    Prospetto->setNomeRisultato(txtggl);
    mGlobalFunctions::MostraProspetto(
        Contesto(), *Prospetto, QStringLiteral("11300-1_Prospetto_13.txt"),
        kNorma + QStringLiteral("prospetto 13: trasmittanza di energia solare totale di alcuni tipi di vetro."));
}

void frmInvolucroTrasparente::btnProsp14_Click()
{
    Prospetto->setNomeRisultato(txtRiduzioneSchermatPerm_Fglsh);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, QStringLiteral("11300-1_Prospetto_14.txt"),
                                      kNorma + QStringLiteral("prospetto 14: Fattori di riduzione per alcuni tipi di tenda."));
}

void frmInvolucroTrasparente::btnFr_Click()
{
    Prospetto->setNomeRisultato(txtFr);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, QStringLiteral("11300-1_Prospetto_Fr.txt"),
                                      QStringLiteral("Fattore di forma tra componente e volta celeste"));
}

void frmInvolucroTrasparente::SelezionaDaPick(ComboScelta* combo, const QStringList& parti, int i)
{
    // An index part that is missing, not a number or outside the list leaves the combo as it is.
    if (i >= parti.size())
        return;
    bool ok = false;
    const int indice = parti.at(i).trimmed().toInt(&ok);
    if (ok && indice >= 0 && indice < combo->count())
        combo->setCurrentIndex(indice);
}

void frmInvolucroTrasparente::Prospetto_RitornaRisultato(QObject* destinazione, const QString& testo)
{
    const QStringList parti = testo.split(QStringLiteral("?vlx?"));
    QList<ComboScelta*> ordine;
    if (destinazione == txtDR)
        ordine = {cmbTipoChiusura, cmbPermeabilita};
    else if (destinazione == txtggl)
        ordine = {cmbTipoVetro};
    else if (destinazione == txtRiduzioneSchermatPerm_Fglsh)
        ordine = {cmbTipoTenda, cmbTrasmissione, cmbPosizioneTenda};
    else if (destinazione == txtTrasmittanza)
        ordine = {cmbProspettoF1F2, cmbTipoVetrata, cmbUg, cmbUf};
    for (int i = 0; i < ordine.size(); ++i)
        SelezionaDaPick(ordine[i], parti, i + 1);
    auto* campo = qobject_cast<QLineEdit*>(destinazione);
    if (!campo)
        return;
    QString valore = parti.value(0);
    valore.replace(u',', u'.');
    campo->setText(Formatta(mGlobalFunctions::LeggiNumero(QStringView(valore)), "0.00"));
    if (campo == txtRiduzioneSchermatPerm_Fglsh || campo == txtggl)
        AggiornaGglsh();
}

// --- Components -----------------------------------------------------------------------

bool frmInvolucroTrasparente::CaricaDatiStruttura(const QString& codice, XmlNode& struttura,
                                                  QString& descrizione) const
{
    struttura = XmlNode();
    const QString c = codice.toUpper();
    if (!ModuloB::TrovaStrutturaProgetto(Contesto(), c, struttura))
        return false;
    const double tipo = mGlobalFunctions::LeggiNumero(
        QStringView(mCalcolo::LeggiContenuto(struttura, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Codice"))));
    if (std::lround(tipo) != 2)
        return false;
    if (!ucReport::VerificaGiacitura(2, ModuloB::LeggiGiacitura(Contesto(), c)))
        return false;
    descrizione = ModuloB::LeggiDescrizioneStruttura(Contesto(), c, 1);
    return true;
}

void frmInvolucroTrasparente::AggiornaDatiStruttura(const XmlNode& struttura)
{
    const QString dati = QStringLiteral("Dati_Componente");
    const auto numero = [&](const QString& a, const QString& b = {}, const QString& c = {}, const QString& d = {}) {
        const QString testo = mCalcolo::LeggiContenuto(struttura, dati, a, b.isEmpty() ? mCalcolo::TagPercorso{} : b,
                                                       c.isEmpty() ? mCalcolo::TagPercorso{} : c,
                                                       d.isEmpty() ? mCalcolo::TagPercorso{} : d);
        return mGlobalFunctions::LeggiNumero(QStringView(testo));
    };
    const auto indice = [&](const QString& a, const QString& b) {
        return static_cast<int>(std::lround(numero(a, b, QStringLiteral("Codice")))) - 1;
    };
    // 1. Exposure of a horizontal position.
    const int giacitura = static_cast<int>(std::lround(mGlobalFunctions::LeggiNumeroLocale(
        mCalcolo::LeggiContenuto(struttura, dati, QStringLiteral("Giacitura"), QStringLiteral("Codice")))));
    if (giacitura == 2 || giacitura == 3) {
        cmbEsposizione->setCurrentIndex(giacitura == 2 ? 0 : 1);
        cmbEsposizione->setEnabled(false);
    } else {
        cmbEsposizione->setEnabled(true);
    }
    // 2. Areas of the sash of the window type.
    const int tipo = static_cast<int>(std::lround(numero(QStringLiteral("Tipo_Serramento"), QStringLiteral("Codice"))));
    double ag = 0.0;
    double af = 0.0;
    double ap = 0.0;
    if (tipo >= 1 && tipo <= 3) {
        const QString anta = tipo == 1   ? QStringLiteral("Serramento")
                             : tipo == 2 ? QStringLiteral("Serramento_Esterno")
                                         : QStringLiteral("Serramento_Interno");
        ag = numero(QStringLiteral("Output"), anta, QStringLiteral("Ag"));
        af = numero(QStringLiteral("Output"), anta, QStringLiteral("Af"));
        ap = numero(QStringLiteral("Output"), anta, QStringLiteral("Ap"));
    }
    txtSuperficieSerramento->setText(Formatta(ag + af + ap, "0.00"));
    // 3. Uw.
    txtTrasmittanza->setText(
        CampiImpianto::NumeroNonNullo(numero(QStringLiteral("Output"), QStringLiteral("Trasmittanza_Termica")), "0.000"));
    // 4. Shutters: present only for the exact text "True".
    const QString rta = QStringLiteral("Resistenza_Termica_Aggiuntiva");
    const double r = numero(rta, QStringLiteral("Resistenza_Termica_Addizionale"));
    if (mCalcolo::LeggiContenuto(struttura, dati, rta, QStringLiteral("Tapparelle_Presenti")) != QLatin1String("True")) {
        frameChiusureOscuranti->setChecked(false);
        cmbOrigineDR->AzzeraSelezione();
        txtDR->clear();
    } else {
        frameChiusureOscuranti->setChecked(true);
        cmbOrigineDR->setEnabled(false);
        txtDR->setEnabled(false);
        const int origine = indice(rta, QStringLiteral("Origine_Dei_Dati"));
        cmbOrigineDR->setCurrentIndex(origine >= -1 && origine < cmbOrigineDR->count() ? origine : -1);
        if (origine == 0) {
            cmbTipoChiusura->setEnabled(false);
            cmbPermeabilita->setEnabled(false);
            btnProspC4->setEnabled(false);
            const int t = indice(rta, QStringLiteral("Tipo_Chiusura"));
            const int p = indice(rta, QStringLiteral("Permeabilita_Chiusura"));
            cmbTipoChiusura->setCurrentIndex(t < cmbTipoChiusura->count() ? std::max(t, -1) : -1);
            cmbPermeabilita->setCurrentIndex(p < cmbPermeabilita->count() ? std::max(p, -1) : -1);
        }
        txtDR->setText(Formatta(r, "0.00"));
    }
    // 5. Glazed area.
    txtSuperficieVetro->setText(Formatta(ag, "0.00"));
    // 6. Solar gains.
    const QString as = QStringLiteral("Apporti_Solari");
    txtEmissivita->setText(Formatta(numero(as, QStringLiteral("Emissivita_Superficie_Esterna")), "0.000"));
    const int origineGgl = indice(as, QStringLiteral("Origine_Dei_Dati"));
    cmbOrigineGgln->setCurrentIndex(origineGgl >= -1 && origineGgl < cmbOrigineGgln->count() ? origineGgl : -1);
    if (origineGgl == 0) {
        const int v = indice(as, QStringLiteral("Tipo_Vetro"));
        cmbTipoVetro->setCurrentIndex(v < cmbTipoVetro->count() ? std::max(v, -1) : -1);
        btnProsp13->setEnabled(false);
    }
    txtggl->setText(Formatta(numero(as, QStringLiteral("Ggl")), "0.00"));
}

bool frmInvolucroTrasparente::VerificaCodice()
{
    XmlNode struttura;
    QString descrizione;
    if (!CaricaDatiStruttura(txtCodiceStruttura->text(), struttura, descrizione))
        return false;
    txtDescrizione->setText(descrizione);
    AggiornaDatiStruttura(struttura);
    return true;
}

void frmInvolucroTrasparente::CodiceRilasciato(const QString&, const QString& descrizione)
{
    Verificatore().ValidateField(txtCodiceStruttura);
    txtDescrizione->setText(descrizione.left(txtDescrizione->maxLength()));
}

// --- Load, clear, store -------------------------------------------------------------

void frmInvolucroTrasparente::CaricaElemento(int r)
{
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    const DatiTrasparente d = stato_.Elementi[std::size_t(r)];
    Verificatore().Sospendi(true);
    // The element's own origin first: the shutter block below depends on it,
    // whatever the element shown before left selected.
    cmbOrigineTrasmittanza->setCurrentIndex(d.Origine_Dei_Dati);
    ImpostaOrigine(d.Origine_Dei_Dati);
    frameChiusureOscuranti->setChecked(d.Chiusure_Oscuranti_Stato);
    frameSchermaturePermanenti->setChecked(d.Schermatura_Permanente_Stato);
    txtCodiceStruttura->setText(d.Codice_Struttura);
    txtDescrizione->setText(d.Descrizione);
    // What the checks refuse as 0 (counts, areas, emissivity, ΔR, Fr): a
    // stored 0 is not known, shown empty for the check to name it.
    txtNumeroSerramenti->setText(d.Numero_Serramenti == 0 ? QString() : QString::number(d.Numero_Serramenti));
    txtSuperficieSerramento->setText(CampiImpianto::NumeroNonNullo(d.Superficie_Serramento, "0.00"));
    cmbEsposizione->setCurrentIndex(d.Esposizione);
    EsposizioneCambiata(d.Esposizione);
    cmbEsposizione->setEnabled(true);
    if (d.Origine_Dei_Dati == 2) {
        const int giacitura = ModuloB::LeggiGiacitura(Contesto(), d.Codice_Struttura);
        if (giacitura == 2 || giacitura == 3)
            cmbEsposizione->setEnabled(false);
    }
    cmbProspettoF1F2->setCurrentIndex(d.Prospetto_Selezionato);
    cmbTipoVetrata->setCurrentIndex(d.Tipo_Vetrata);
    cmbUg->setCurrentIndex(d.Ug < cmbUg->count() ? d.Ug : -1);
    cmbUf->setCurrentIndex(d.Uf);
    // Uw is never 0: a stored 0 is no Uw at all, shown empty for the check to name.
    txtTrasmittanza->setText(CampiImpianto::NumeroNonNullo(d.Trasmittanza_Termica, "0.000"));
    txtEmissivita->setText(CampiImpianto::NumeroNonNullo(d.Emissivita_Superficie_Esterna, "0.000"));
    cmbOrigineDR->setCurrentIndex(d.Chiusure_Oscuranti_Origine);
    ImpostaOrigineDR(d.Chiusure_Oscuranti_Origine);
    txtDR->setText(CampiImpianto::NumeroNonNullo(d.Resistenza_Termica_Addizionale, "0.00"));
    cmbOrigineGgln->setCurrentIndex(d.Trasmittanza_Energia_Solare_Origine);
    ImpostaOrigineGgln(d.Trasmittanza_Energia_Solare_Origine);
    txtggl->setText(Formatta(d.Ggl, "0.00"));
    txtSuperficieVetro->setText(CampiImpianto::NumeroNonNullo(d.Superficie_Vetro, "0.00"));
    cmbOrigineRiduzioneSchermatPerm->setCurrentIndex(d.Schermatura_Permanente_Origine);
    ImpostaOrigineSchermature(d.Schermatura_Permanente_Origine);
    txtRiduzioneSchermatPerm_Fglsh->setText(Formatta(d.Fglsh, "0.00"));
    gridOstruzioni->ImpostaValori(ValoriOstruzioni(d));
    txtgglsh->setText(Formatta(d.Gglsh, "0.00"));
    txtFr->setText(txtFr->isEnabled() ? CampiImpianto::NumeroNonNullo(d.Fr, "0.00") : Formatta(d.Fr, "0.00"));
    // The table choices of shutters, glass and screens, then the stored values
    // again: the element keeps what it stored even where a table would now
    // give another value.
    cmbTipoChiusura->setCurrentIndex(d.Tipo_Chiusura);
    cmbPermeabilita->setCurrentIndex(d.Permeabilita_Chiusura);
    cmbTipoVetro->setCurrentIndex(d.Tipo_Vetro);
    cmbTipoTenda->setCurrentIndex(d.Tipo_Tenda);
    cmbTrasmissione->setCurrentIndex(d.Trasmissione_Tenda < cmbTrasmissione->count() ? d.Trasmissione_Tenda : -1);
    cmbPosizioneTenda->setCurrentIndex(d.Posizione_Tenda);
    if (d.Chiusure_Oscuranti_Stato)
        txtDR->setText(CampiImpianto::NumeroNonNullo(d.Resistenza_Termica_Addizionale, "0.00"));
    txtggl->setText(Formatta(d.Ggl, "0.00"));
    txtRiduzioneSchermatPerm_Fglsh->setText(Formatta(d.Fglsh, "0.00"));
    txtgglsh->setEnabled(false);
    if (d.Origine_Dei_Dati == 2)
        txtDescrizione->setText(ModuloB::LeggiDescrizioneStruttura(Contesto(), d.Codice_Struttura, 1));
    Verificatore().Sospendi(false);
}

void frmInvolucroTrasparente::PulisciDettaglio()
{
    Verificatore().Sospendi(true);
    txtCodiceStruttura->clear();
    txtDescrizione->clear();
    txtNumeroSerramenti->setText(QStringLiteral("1"));
    txtSuperficieSerramento->clear();
    cmbEsposizione->AzzeraSelezione();
    txtTrasmittanza->clear();
    txtEmissivita->setText(Formatta(0.837, "0.000"));
    cmbOrigineDR->AzzeraSelezione();
    txtDR->clear();
    cmbOrigineGgln->AzzeraSelezione();
    txtggl->clear();
    txtSuperficieVetro->clear();
    cmbOrigineRiduzioneSchermatPerm->AzzeraSelezione();
    txtRiduzioneSchermatPerm_Fglsh->setText(QStringLiteral("1"));
    txtgglsh->setText(QStringLiteral("1"));
    txtFr->clear();
    for (ComboScelta* c : {cmbTipoChiusura, cmbPermeabilita, cmbTipoVetro, cmbTipoTenda, cmbTrasmissione,
                           cmbPosizioneTenda})
        c->AzzeraSelezione();
    cmbOrigineTrasmittanza->setCurrentIndex(2);
    ImpostaOrigine(2);
    for (ComboScelta* c : {cmbProspettoF1F2, cmbTipoVetrata, cmbUg, cmbUf})
        c->AzzeraSelezione();
    gridOstruzioni->Svuota();
    frameChiusureOscuranti->setChecked(false);
    frameSchermaturePermanenti->setChecked(false);
    cmbEsposizione->setEnabled(true);
    Verificatore().Sospendi(false);
}

void frmInvolucroTrasparente::MemorizzaElemento(int r)
{
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    AggiornaGglsh();
    DatiTrasparente& d = stato_.Elementi[std::size_t(r)];
    // A box still showing the stored value as it was loaded (rounded to its
    // decimals) keeps that value: a shutter resistance or glass factor with
    // more decimals than the box shows (a project component's) is not rounded
    // by saving the element for another change.
    // (The box may have been filled from the component's own text, rounded
    // from the exact decimal: "0.175" shows "0.18" where the stored single
    // 0.17499999 would show "0.17".)
    const auto invariato = [](const QLineEdit* campo, float memorizzato, double mezzaCifra) {
        const double mostrato = Numero(campo);
        return std::abs(mostrato - double(memorizzato)) <= mezzaCifra * (1.0 + 1e-4) ? memorizzato
                                                                                     : static_cast<float>(mostrato);
    };
    d.Codice_Struttura = txtCodiceStruttura->text();
    d.Descrizione = txtDescrizione->text().trimmed();
    d.Numero_Serramenti = static_cast<int>(ArrotondaConteggio(Numero(txtNumeroSerramenti)));
    d.Superficie_Serramento = static_cast<float>(Arrotondato(Numero(txtSuperficieSerramento), "0.00"));
    d.Esposizione = cmbEsposizione->currentIndex();
    d.Trasmittanza_Termica = static_cast<float>(Arrotondato(Numero(txtTrasmittanza), "0.000"));
    d.Emissivita_Superficie_Esterna = static_cast<float>(Numero(txtEmissivita));
    d.Chiusure_Oscuranti_Origine = cmbOrigineDR->currentIndex();
    d.Resistenza_Termica_Addizionale = invariato(txtDR, d.Resistenza_Termica_Addizionale, 0.005);
    d.Trasmittanza_Energia_Solare_Origine = cmbOrigineGgln->currentIndex();
    d.Ggl = invariato(txtggl, d.Ggl, 0.005);
    d.Superficie_Vetro = static_cast<float>(Arrotondato(Numero(txtSuperficieVetro), "0.00"));
    d.Schermatura_Permanente_Origine = cmbOrigineRiduzioneSchermatPerm->currentIndex();
    d.Fglsh = static_cast<float>(Numero(txtRiduzioneSchermatPerm_Fglsh));
    ScriviOstruzioni(d, gridOstruzioni->Memorizza());
    d.Fr = static_cast<float>(Numero(txtFr));
    d.Tipo_Chiusura = cmbTipoChiusura->currentIndex();
    d.Permeabilita_Chiusura = cmbPermeabilita->currentIndex();
    d.Tipo_Vetro = cmbTipoVetro->currentIndex();
    d.Tipo_Tenda = cmbTipoTenda->currentIndex();
    d.Trasmissione_Tenda = cmbTrasmissione->currentIndex();
    d.Posizione_Tenda = cmbPosizioneTenda->currentIndex();
    d.Origine_Dei_Dati = cmbOrigineTrasmittanza->currentIndex();
    d.Prospetto_Selezionato = cmbProspettoF1F2->currentIndex();
    d.Tipo_Vetrata = cmbTipoVetrata->currentIndex();
    d.Ug = cmbUg->currentIndex();
    d.Uf = cmbUf->currentIndex();
    d.Chiusure_Oscuranti_Stato = frameChiusureOscuranti->isChecked();
    d.Schermatura_Permanente_Stato = frameSchermaturePermanenti->isChecked();
    CalcolaValoriDerivatiEsposizione(d);
}

// --- Public members -----------------------------------------------------------------

bool frmInvolucroTrasparente::Apply()
{
    // The walk of the panel, stopping at the first failure. A value that a
    // table fills (disabled) but is still empty is a missing table value.
    const auto mancaProspetto = [this](QLineEdit* campo, bool inUso, ComboScelta* origine) {
        if (campo->isEnabled() || !inUso || !campo->text().isEmpty())
            return false;
        mGlobalFunctions::MostraMessaggioStandard(Contesto(), 7);
        SetCurrentTabitem();
        if (origine->isVisible() && origine->isEnabled())
            origine->setFocus(Qt::OtherFocusReason);
        return true;
    };
    VerificatoreCampi& v = Verificatore();
    inApply_ = true;
    const bool testa = v.Verifica({cmbOrigineTrasmittanza, txtCodiceStruttura, txtDescrizione, txtNumeroSerramenti,
                     txtSuperficieSerramento, cmbEsposizione, cmbProspettoF1F2, cmbTipoVetrata, cmbUg, cmbUf,
                     txtTrasmittanza, txtEmissivita, cmbOrigineDR, cmbTipoChiusura, cmbPermeabilita});
    inApply_ = false;
    if (!testa)
        return false;
    if (mancaProspetto(txtDR, frameChiusureOscuranti->isChecked(), cmbOrigineDR) || !v.Verifica({txtDR}))
        return false;
    if (!v.Verifica({txtSuperficieVetro, txtFr, cmbOrigineGgln, cmbTipoVetro}))
        return false;
    if (mancaProspetto(txtggl, true, cmbOrigineGgln) || !v.Verifica({txtggl}))
        return false;
    if (!v.Verifica({cmbOrigineRiduzioneSchermatPerm, cmbTipoTenda, cmbTrasmissione, cmbPosizioneTenda}))
        return false;
    if (mancaProspetto(txtRiduzioneSchermatPerm_Fglsh, frameSchermaturePermanenti->isChecked(),
                       cmbOrigineRiduzioneSchermatPerm)
        || !v.Verifica({txtRiduzioneSchermatPerm_Fglsh}))
        return false;
    if (gridOstruzioni->PrimaNonValida() >= 0) {
        SetCurrentTabitem();
        gridOstruzioni->VerificaValori();
        return false;
    }
    return true;
}

void frmInvolucroTrasparente::PrimaDelSalvataggio()
{
    CampiInvolucro::FissaFrOrizzontale(txtFr, btnFr, cmbEsposizione->currentIndex());
}

void frmInvolucroTrasparente::AzzeraElemento(int riga) { stato_.AzzeraElemento(riga); }

void frmInvolucroTrasparente::ResetForm()
{
    Verificatore().Sospendi(true);
    for (QLineEdit* t : {txtCodiceStruttura, txtDescrizione, static_cast<QLineEdit*>(txtNumeroSerramenti),
                         static_cast<QLineEdit*>(txtSuperficieSerramento), static_cast<QLineEdit*>(txtTrasmittanza),
                         static_cast<QLineEdit*>(txtEmissivita), static_cast<QLineEdit*>(txtDR),
                         static_cast<QLineEdit*>(txtggl), static_cast<QLineEdit*>(txtSuperficieVetro),
                         static_cast<QLineEdit*>(txtFr), static_cast<QLineEdit*>(txtRiduzioneSchermatPerm_Fglsh),
                         txtgglsh})
        t->clear();
    for (ComboScelta* c : {cmbOrigineTrasmittanza, cmbEsposizione, cmbProspettoF1F2, cmbTipoVetrata, cmbUg, cmbUf,
                           cmbOrigineDR, cmbTipoChiusura, cmbPermeabilita, cmbOrigineGgln, cmbTipoVetro,
                           cmbOrigineRiduzioneSchermatPerm, cmbTipoTenda, cmbTrasmissione, cmbPosizioneTenda})
        c->AzzeraSelezione();
    gridOstruzioni->Svuota();
    btnProsp13->setEnabled(false);
    txtggl->setEnabled(false);
    txtgglsh->setEnabled(false);
    ucReport1->hide();
    Verificatore().Sospendi(false);
    modifiche_.AzzeraElenco();
}

void CalcolaValoriDerivatiEsposizione(DatiTrasparente& d)
{
    const ModuloB::Mensile f =
        ModuloB::TrovaFrazioneSchermature(ModuloB::ListaEsposizioni().value(d.Esposizione));
    std::array<float, 12> frazione{};
    for (std::size_t m = 0; m < 12; ++m)
        frazione[m] = f[m + 1];
    PaginaInvolucroTrasparente::CalcolaValoriDerivati(d, frazione);
}
