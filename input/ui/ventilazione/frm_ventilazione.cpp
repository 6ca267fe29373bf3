/*
 * Edits the ventilation entries of a zone: a grid lists the records of stato_, and a panel shows
 * one of them. The reactions of the main lists clear what no longer applies and call
 * ApplicaDisposizione, which sets what is shown and enabled from the use, the kind and the
 * origins. The air change is typed or comes from the room table. To store an entry,
 * ApplicaElemento checks the fields and works out the design flow, and SalvaVentilazione copies
 * the panel into the record. Loading runs the other way with the checks suspended, in an order
 * that lets stored values overwrite what the reactions write.
 */
#include "input/ui/ventilazione/frm_ventilazione.h"

#include "app/contesto_applicazione.h"
#include "app/liste_zona.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/pagina_ventilazione.h"
#include "document/pagine/ventilazione_calcoli.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/campi_impianto.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/elenco_pagina.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/icone_stile.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Marks a figure the table does not give. It is a text on purpose: the box is no longer empty, yet
// Apply does not accept it as an air change.
const QString kTrattini = QStringLiteral("---");
const QString kEstrazioni = QStringLiteral("Estrazioni");
constexpr int kLarghezzaEtichetta = 330;
constexpr int kLarghezzaNumero = 100;

QString Formato2(double v)
{
    return mGlobal::FormattaNumeroLocale(v, "0.00");
}

// Every number of the page refuses 0: a stored 0 is a value nobody typed
// (a new zone, an unticked recovery) and shows an empty box.
QString Noto2(float v)
{
    return CampiImpianto::NumeroNonNullo(v, "0.00");
}

// A number rounded as the "0.00" format shows it, read back.
float Arrotondato2(float v)
{
    // Writing and reading both use the functions without the locale, so the text reads back as it
    // was written: 12.346 becomes 12.35.
    return static_cast<float>(mGlobalFunctions::LeggiNumero(QStringView(mGlobal::FormattaNumero(v, "0.00"))));
}

float LeggiLocale(const QLineEdit* c)
{
    return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(QStringView(c->text())));
}

// A table text shown as the page shows numbers: "0.00" when it is a number,
// unchanged otherwise ("---", "Estrazioni").
QString TestoTabella(const QString& testo)
{
    // The result is optional: a text that is no number comes back empty here and is passed through
    // as it stands.
    const auto v = mGlobalFunctions::LeggiNumeroUtente(QStringView(testo));
    return v ? Formato2(*v) : testo;
}

QLabel* Etichetta(const QString& testo, QWidget* parent)
{
    auto* l = new QLabel(testo, parent);
    // Rich text, since several captions carry sub and sup tags. Equal minimum and maximum widths
    // keep the fields of all lines in one column, and a long caption wraps instead of pushing its
    // field.
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    l->setMinimumWidth(kLarghezzaEtichetta);
    l->setMaximumWidth(kLarghezzaEtichetta);
    return l;
}

CasellaNumerica* Numero(QWidget* parent)
{
    auto* c = new CasellaNumerica(parent);
    c->Init(false, true, false, false, true);
    // Nine characters and the digits of single precision: the page keeps its numbers as float, and
    // more digits would be lost when stored.
    c->setMaxLength(9);
    c->LimitaCifre(CifreSingolaPrecisione);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setFixedWidth(kLarghezzaNumero);
    return c;
}

QLineEdit* SolaLettura(QWidget* parent)
{
    // Display only: no length limit, since "Estrazioni" is longer than the typed numbers.
    auto* c = new QLineEdit(parent);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setFixedWidth(kLarghezzaNumero);
    // Disabled, so the user cannot type here or reach the box with Tab; the look-up and the loader
    // fill it from code.
    c->setEnabled(false);
    return c;
}

// One line of the panel: caption on the left, the field (and its extras) after it.
QWidget* Riga(QWidget* parent, QLabel* etichetta, std::initializer_list<QWidget*> campi)
{
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    // Callers build captions and fields without a parent; this line becomes their owner, so they
    // are destroyed with it. The stretch at the end keeps them to the left when the panel is
    // wider.
    etichetta->setParent(w);
    l->addWidget(etichetta);
    for (QWidget* c : campi) {
        c->setParent(w);
        l->addWidget(c);
    }
    l->addStretch(1);
    return w;
}

// The up and down arrows beside a fraction box.
QWidget* Frecce(QWidget* parent, QToolButton*& su, QToolButton*& giu)
{
    // Hands the two buttons back through the reference parameters, because the caller has to
    // connect their clicks, and returns the container, which is what gets placed and enabled as a
    // whole.
    auto* w = new QWidget(parent);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    su = new QToolButton(w);
    su->setArrowType(Qt::UpArrow);
    su->setObjectName(QStringLiteral("su"));
    giu = new QToolButton(w);
    giu->setArrowType(Qt::DownArrow);
    giu->setObjectName(QStringLiteral("giu"));
    for (QToolButton* b : {su, giu}) {
        b->setFixedSize(16, 11);
        // Without focus of their own, the arrows leave the focus where it is when clicked.
        b->setFocusPolicy(Qt::NoFocus);
        l->addWidget(b);
    }
    return w;
}

QWidget* Blocco(QWidget* parent, const QString& titolo, QVBoxLayout*& contenuto)
{
    auto* w = new QWidget(parent);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    auto* banda = new QLabel(titolo, w);
    ImpostaIntestazioneGruppo(banda);
    l->addWidget(banda);
    auto* corpo = new QWidget(w);
    // The caller receives the body's layout and gets the body itself from parentWidget(), so rows
    // are created as children of the body and not of the titled frame.
    contenuto = new QVBoxLayout(corpo);
    contenuto->setContentsMargins(8, 2, 8, 6);
    contenuto->setSpacing(6);
    l->addWidget(corpo);
    return w;
}

// The entries' grid; a volume or an air change rate not given yet reads blank.
DescrizioneElenco<DatiZonaVentilazione> Descrizione()
{
    using D = DatiZonaVentilazione;
    // Columns name record members by pointer, so the grid reads the records directly and keeps no
    // copy of the texts. The description serves as the key of an entry.
    return {.Nome = QStringLiteral("rptZonaVentilazione"),
            .Colonne = {{QStringLiteral("Descrizione"), 250, Cella::Testo(&D::Descrizione)},
                        {QStringLiteral("Destinazione d'uso"), 250,
                         Cella::Voce(&D::DestinazioneUso, ModuloB::ListaDestinazioniUso)},
                        {QStringLiteral("Volume [m³]"), 90, Cella::NumeroNonNullo(&D::Volume, "0.00")},
                        {QStringLiteral("Ricambio\nd'aria [h⁻¹]"), 90,
                         Cella::NumeroNonNullo(&D::TassoRicambioAria, "0.00")},
                        {QStringLiteral("Tipo ventilazione"), 250,
                         Cella::Voce(&D::TipoVentilazione, ModuloB::ListaTipiVentilazione)}},
            .Chiave = Cella::Testo(&D::Descrizione),
            .CampoChiave = &D::Descrizione,
            .Azzera = [](D& d) { PaginaVentilazione::AzzeraRecord(d); },
            .Riscaldamento = &D::Riscaldamento,
            .Raffrescamento = &D::Raffrescamento,
            .LarghezzaStagioni = 24,
            .RigheVisibili = 6};
}

} // namespace

const QString frmVentilazione::DidascaliaRicambio = QStringLiteral("Ricambio d'aria [h<sup>-1</sup>]");
const QString frmVentilazione::DidascaliaRicambioNaturale =
    QStringLiteral("Ricambio d'aria (affollamento pari al 60%) [h<sup>-1</sup>]");
const QString frmVentilazione::DidascaliaQop = QStringLiteral("Portata aria esterna, Qop [m³/h per persona]");
const QString frmVentilazione::DidascaliaQope =
    QStringLiteral(" Portata aria esterna effettiva, Qope [m³/h per persona]");
// Used in two places: ApplicaElemento posts it when it refuses an entry, ControllaStagioni when it
// takes back a heating tick.
const QString frmVentilazione::MessaggioNotturnaRiscaldamento = QStringLiteral(
    "La ventilazione notturna (free-cooling) vale solo per il raffrescamento: togliere la spunta del "
    "riscaldamento dalla voce, oppure togliere la ventilazione notturna. Dati non salvati.");

// The page keeps a reference to `stato` and works on its records in place, so the state must
// outlive the page.
frmVentilazione* CreaPaginaVentilazione(ContestoApplicazione& contesto, PaginaVentilazione& stato, QWidget* parent)
{
    return new frmVentilazione(contesto, stato, parent);
}

frmVentilazione::frmVentilazione(ContestoApplicazione& contesto, PaginaVentilazione& stato, QWidget* parent)
    : PaginaInput(contesto, parent), stato_(stato), elenco_(stato.Elementi, Descrizione())
{
    setObjectName(mPagine::Ventilazione);
    SchedaRibbon = 1;
    GruppoSpazioLavoro = 1;
    IndicePagina = 1;
    // The order matters: the grid is linked to the panel and its first field, so the fields come
    // first. The lists are filled there too, before ImpostaReazioni, and filling them therefore
    // sets off none of the page's reactions.
    CostruisciCampi();
    CostruisciGriglia();
    ImpostaReazioni();
    ImpostaRegole();
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmVentilazione::Prospetto_RitornaRisultato);
    CompletaCostruzione();
    AzzeraDettaglio();
    // Comes last because it may load a record, which needs the fields, the grid, the reactions and
    // the rules all in place.
    ZonaCaricata();
}

frmVentilazione::~frmVentilazione() = default;

// --- Construction ----------------------------------------------------------------------

void frmVentilazione::CostruisciCampi()
{
    FrameDatiElemento = new QWidget(Corpo());
    FrameDatiElemento->setObjectName(QStringLiteral("FrameDatiElemento"));
    auto* lp = new QVBoxLayout(FrameDatiElemento);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->setSpacing(6);
    lblZonaVentilazione = new QLabel(QStringLiteral("Ventilazione  UNI/TS 11300-1:2008 12"), FrameDatiElemento);
    ImpostaIntestazioneGruppo(lblZonaVentilazione);
    lp->addWidget(lblZonaVentilazione);

    // First group: description, use, kind, volume, bve.
    auto* crnDestinazioneUso = new QWidget(FrameDatiElemento);
    auto* lg = new QVBoxLayout(crnDestinazioneUso);
    lg->setContentsMargins(8, 2, 8, 2);
    lg->setSpacing(6);
    txtDescrizione = new QLineEdit;
    txtDescrizione->setMaxLength(64);
    txtDescrizione->setMinimumWidth(360);
    cmbDestinazioneUso = new ComboScelta;
    cmbTipoVentilazione = new ComboScelta;
    for (ComboScelta* c : {cmbDestinazioneUso, cmbTipoVentilazione})
        c->setMinimumWidth(360);
    txtVolume = Numero(nullptr);
    txtBve = Numero(nullptr);
    QToolButton *bveSu, *bveGiu;
    // The buttons are only locals, kept long enough to be connected further down; the member is
    // their container, which ApplicaDisposizione enables together with the box.
    UpDownBve = Frecce(nullptr, bveSu, bveGiu);
    lg->addWidget(Riga(crnDestinazioneUso, Etichetta(QStringLiteral("Descrizione"), nullptr), {txtDescrizione}));
    lg->addWidget(
        Riga(crnDestinazioneUso, Etichetta(QStringLiteral("Destinazione d'uso"), nullptr), {cmbDestinazioneUso}));
    lg->addWidget(
        Riga(crnDestinazioneUso, Etichetta(QStringLiteral("Tipo ventilazione"), nullptr), {cmbTipoVentilazione}));
    lg->addWidget(Riga(crnDestinazioneUso, Etichetta(QStringLiteral("Volume netto, V [m³]"), nullptr), {txtVolume}));
    lg->addWidget(Riga(crnDestinazioneUso,
                       Etichetta(QStringLiteral("Fattore di correzione della temperatura, b<sub>ve,k</sub>"), nullptr),
                       {txtBve, UpDownBve}));
    lp->addWidget(crnDestinazioneUso);

    // Air change.
    QVBoxLayout* lr = nullptr;
    FrameRicambioAria = Blocco(FrameDatiElemento, QStringLiteral(" Tasso di ricambio d'aria"), lr);
    // The body widget Blocco made, parent for the rows below.
    QWidget* cr = lr->parentWidget();
    cmbOrigineDatoQve = new ComboScelta;
    cmbOrigineDatoQve->setMinimumWidth(360);
    lr->addWidget(Riga(cr, Etichetta(QStringLiteral("Origine del dato"), nullptr), {cmbOrigineDatoQve}));
    cmbAmbiente = new ComboScelta;
    cmbAmbiente->setMinimumWidth(360);
    cmbAmbiente->setMaximumWidth(520);
    crnAmbiente = Riga(cr, Etichetta(QStringLiteral("Ambiente "), nullptr), {cmbAmbiente});
    lr->addWidget(crnAmbiente);
    txtArea = Numero(nullptr);
    crnArea = Riga(cr, Etichetta(QStringLiteral("Superficie [m²]"), nullptr), {txtArea});
    lr->addWidget(crnArea);
    crnCalcoloEnergia = new QWidget(cr);
    auto* lc = new QVBoxLayout(crnCalcoloEnergia);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(6);
    txtQop = SolaLettura(nullptr);
    txtQos = SolaLettura(nullptr);
    txtIndiceAffollamento = SolaLettura(nullptr);
    lblPortataAriaEsterna = Etichetta(DidascaliaQop, nullptr);
    lc->addWidget(Riga(crnCalcoloEnergia, lblPortataAriaEsterna, {txtQop}));
    lc->addWidget(Riga(crnCalcoloEnergia,
                       Etichetta(QStringLiteral(" Portata aria di estrazione, Qos [m³/h m²]"), nullptr), {txtQos}));
    lc->addWidget(Riga(crnCalcoloEnergia,
                       Etichetta(QStringLiteral("Indice di affollamento, n<sub>s</sub> [persone/m²]"), nullptr),
                       {txtIndiceAffollamento}));
    lr->addWidget(crnCalcoloEnergia);
    txtTassoRicambio = Numero(nullptr);
    btnRicambioAria13789 = new QToolButton;
    btnRicambioAria13789->setIcon(mIconeStile::Standard(style(), QStyle::SP_FileDialogDetailedView));
    btnRicambioAria13789->setToolTip(QStringLiteral("Prospetto"));
    lblRicambioAria = Etichetta(DidascaliaRicambio, nullptr);
    crnTassoRicambio = Riga(cr, lblRicambioAria, {txtTassoRicambio, btnRicambioAria13789});
    lr->addWidget(crnTassoRicambio);
    lp->addWidget(FrameRicambioAria);

    // Simultaneity of the extraction vents (mechanical kinds).
    QVBoxLayout* ls = nullptr;
    FrameSempliceFlusso = Blocco(
        FrameDatiElemento, QStringLiteral(" Coefficiente di contemporaneità di utilizzo delle bocchette aspiranti"), ls);
    QWidget* cs = ls->parentWidget();
    cmbOrigineDatoK = new ComboScelta;
    cmbSistemaVentilazione = new ComboScelta;
    for (ComboScelta* c : {cmbOrigineDatoK, cmbSistemaVentilazione})
        c->setMinimumWidth(360);
    txtK = Numero(nullptr);
    QToolButton *kSu, *kGiu;
    UpDownK = Frecce(nullptr, kSu, kGiu);
    ls->addWidget(Riga(cs, Etichetta(QStringLiteral("Origine del dato"), nullptr), {cmbOrigineDatoK}));
    ls->addWidget(Riga(cs, Etichetta(QStringLiteral("Sistema ventilazione"), nullptr), {cmbSistemaVentilazione}));
    ls->addWidget(
        Riga(cs, Etichetta(QStringLiteral("Coefficiente di contemporaneità, k"), nullptr), {txtK, UpDownK}));
    lp->addWidget(FrameSempliceFlusso);

    // Heat recovery (double flow).
    FrameRecuperatore = new RiquadroSpuntabile(QStringLiteral("Recuperatore di calore"), FrameDatiElemento);
    auto* lrec = new QVBoxLayout(FrameRecuperatore);
    txtRendimentoRecuperatore = Numero(nullptr);
    QToolButton *etaSu, *etaGiu;
    UpDownRendRecuperatore = Frecce(nullptr, etaSu, etaGiu);
    lrec->addWidget(Riga(FrameRecuperatore,
                         Etichetta(QStringLiteral("Rendimento recuperatore di calore, η<sub>ve</sub>"), nullptr),
                         {txtRendimentoRecuperatore, UpDownRendRecuperatore}));
    lp->addWidget(FrameRecuperatore);

    // Night ventilation (free cooling).
    FrameVentilazioneNotturna =
        new RiquadroSpuntabile(QStringLiteral("Ventilazione notturna (free-cooling)"), FrameDatiElemento);
    auto* lnot = new QVBoxLayout(FrameVentilazioneNotturna);
    txtRicambioAriaExtra = Numero(nullptr);
    lnot->addWidget(Riga(FrameVentilazioneNotturna, Etichetta(DidascaliaRicambio, nullptr), {txtRicambioAriaExtra}));
    lp->addWidget(FrameVentilazioneNotturna);
    AggiungiAlCorpo(FrameDatiElemento);

    // Each pair of arrows works on one fraction box through Freccia, which does nothing while the
    // box is disabled.
    connect(bveSu, &QToolButton::clicked, this, [this] { Freccia(txtBve, true); });
    connect(bveGiu, &QToolButton::clicked, this, [this] { Freccia(txtBve, false); });
    connect(kSu, &QToolButton::clicked, this, [this] { Freccia(txtK, true); });
    connect(kGiu, &QToolButton::clicked, this, [this] { Freccia(txtK, false); });
    connect(etaSu, &QToolButton::clicked, this, [this] { Freccia(txtRendimentoRecuperatore, true); });
    connect(etaGiu, &QToolButton::clicked, this, [this] { Freccia(txtRendimentoRecuperatore, false); });
    connect(btnRicambioAria13789, &QToolButton::clicked, this, &frmVentilazione::btnRicambioAria13789_Click);

    crnPulsanti()->btnSalva->setText(QStringLiteral("OK"));
    crnPulsanti()->btnRipristina->setText(QStringLiteral("Ripristina"));

    // The buttons of the three arrow pairs share the names "su" and "giu", so it is the
    // container's name listed here that tells one pair from another.
    const std::pair<QWidget*, const char*> nomi[] = {
        {txtDescrizione, "txtDescrizione"},
        {cmbDestinazioneUso, "cmbDestinazioneUso"},
        {cmbTipoVentilazione, "cmbTipoVentilazione"},
        {txtVolume, "txtVolume"},
        {txtBve, "txtBve"},
        {UpDownBve, "UpDownBve"},
        {FrameRicambioAria, "FrameRicambioAria"},
        {cmbOrigineDatoQve, "cmbOrigineDatoQve"},
        {crnAmbiente, "crnAmbiente"},
        {cmbAmbiente, "cmbAmbiente"},
        {crnArea, "crnArea"},
        {txtArea, "txtArea"},
        {crnCalcoloEnergia, "crnCalcoloEnergia"},
        {txtQop, "txtQop"},
        {txtQos, "txtQos"},
        {txtIndiceAffollamento, "txtIndiceAffollamento"},
        {crnTassoRicambio, "crnTassoRicambio"},
        {txtTassoRicambio, "txtTassoRicambio"},
        {btnRicambioAria13789, "btnRicambioAria13789"},
        {FrameSempliceFlusso, "FrameSempliceFlusso"},
        {cmbOrigineDatoK, "cmbOrigineDatoK"},
        {cmbSistemaVentilazione, "cmbSistemaVentilazione"},
        {txtK, "txtK"},
        {UpDownK, "UpDownK"},
        {FrameRecuperatore, "FrameRecuperatore"},
        {txtRendimentoRecuperatore, "txtRendimentoRecuperatore"},
        {UpDownRendRecuperatore, "UpDownRendRecuperatore"},
        {FrameVentilazioneNotturna, "FrameVentilazioneNotturna"},
        {txtRicambioAriaExtra, "txtRicambioAriaExtra"},
    };
    for (const auto& [w, nome] : nomi)
        w->setObjectName(QString::fromLatin1(nome));

    cmbDestinazioneUso->Riempi(ModuloB::ListaDestinazioniUso());
    cmbTipoVentilazione->Riempi(ModuloB::ListaTipiVentilazione());
    cmbOrigineDatoK->Riempi(ModuloB::ListaOriginiCoefficienteK());
    cmbSistemaVentilazione->Riempi(ModuloB::ListaSistemiVentilazione());
    // A starting list only: ApplicaDisposizione replaces it with the one for the chosen use and
    // kind.
    cmbOrigineDatoQve->Riempi(ModuloB::ListaOriginiTassoRicambio());
}

void frmVentilazione::CostruisciGriglia()
{
    FrameGriglia = new QWidget(this);
    FrameGriglia->setObjectName(QStringLiteral("FrameGriglia"));
    // Above the panel's view port.
    rptZonaVentilazione = elenco_.CostruisciGrigliaInCima(*this, FrameGriglia);
    btnGrid = elenco_.Attivita();
    // The list manager reaches the panel through these functions alone: load a record, empty the
    // panel, store it, and check it before storing. Save and Restore come back to the page's own
    // handlers, so that the page can mark the project as changed.
    gestore_ = elenco_.Collega(*this, {.Pannello = FrameDatiElemento, .PrimoCampo = txtDescrizione,
                                       .Carica = [this](int r) { CaricaElemento(r); },
                                       .Azzera = [this] { AzzeraDettaglio(); },
                                       .Memorizza = [this](int r) { SalvaVentilazione(r); },
                                       .Applica = [this] { return ApplicaElemento(); },
                                       .Salva = [this] { btnSalva_Click(); },
                                       .Ripristina = [this] { btnRipristina_Click(); }});
    // List commands and season ticks change the project.
    connect(btnGrid, &PannelloAttivita::Attivato, this, [this](int) { Modificato(); });
    // ControllaStagioni looks at the seasons held in the record, not at the values the signal
    // carries.
    connect(rptZonaVentilazione, &GrigliaElementi::SpuntaRichiesta, this, [this](int record, int, bool) {
        Modificato();
        ControllaStagioni(record);
    });
}

// The gate an entry passes before it is stored, ending at the first refusal: the field checks, the
// clash of night ventilation with heating, the design flow. The flow is last because it needs
// checked figures, and it settles the PortataProgetto that SalvaVentilazione then passes to
// CalcolaPortate.
bool frmVentilazione::ApplicaElemento()
{
    if (!Apply())
        return false;
    // Night ventilation is free cooling: its flow must not reach the
    // heating balance, which adds the stored Hveadj of every entry ticked
    // for heating.
    const int r = RecordCorrente();
    if (VentilazioneNotturnaAttiva() && elenco_->Riscaldamento(r)) {
        Contesto().Messaggi().Messaggio(MessaggioNotturnaRiscaldamento, TipoMessaggio::Errore);
        // Focus is asked for only when the frame can be seen; the entry is refused either way.
        if (FrameVentilazioneNotturna->isVisible())
            FrameVentilazioneNotturna->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return CalcolaPortataProgetto();
}

void frmVentilazione::ControllaStagioni(int record)
{
    // The record number comes from a grid signal and is checked before it is used as an index.
    if (record < 0 || record >= int(stato_.Elementi.size()))
        return;
    const DatiZonaVentilazione& d = stato_.Elementi[std::size_t(record)];
    // Acts only when night ventilation and both seasons are set, where dropping heating still
    // leaves cooling. With heating alone nothing is changed here, and ApplicaElemento refuses the
    // entry when it is applied.
    if (!d.VentilazioneNotturna || !d.Riscaldamento || !d.Raffrescamento)
        return;
    // An entry with night ventilation counts for cooling alone.
    elenco_->ImpostaStagioni(record, false, true);
    Contesto().Messaggi().Messaggio(MessaggioNotturnaRiscaldamento, TipoMessaggio::Errore);
    // The tick was changed in the record, so the grid is drawn again to show it.
    gestore_->VisualizzaGriglia();
}

// --- Reactions --------------------------------------------------------------------------

void frmVentilazione::ImpostaReazioni()
{
    cmbDestinazioneUso->ImpostaReazione([this](int uso) {
        const QStringList nessuno;
        // A room index means something only within the list of its use, so a new use replaces the
        // whole list. No use, or the use without rooms, leaves the list empty.
        cmbAmbiente->Riempi(uso < 0 || uso == mVentilazione::UsoSenzaAmbienti ? nessuno
                                                                              : ModuloB::ListaAmbientiDestinazione(uso));
        PulisciValoriProspetto();
        ApplicaDisposizione();
    });
    cmbTipoVentilazione->ImpostaReazione([this](int tipo) {
        const int uso = cmbDestinazioneUso->currentIndex();
        // The frames still show the layout of the previous kind, because ApplicaDisposizione runs
        // further down; asking them here tells whether the entry was mechanical until now.
        // isVisibleTo gives the right answer even while the page itself is hidden.
        const bool primaMeccanica = FrameSempliceFlusso->isVisibleTo(this) || FrameRecuperatore->isVisibleTo(this);
        const int origine = cmbOrigineDatoQve->currentIndex();
        if ((uso == 0 || uso == 1) && origine == 0 && tipo > 0 && !primaMeccanica) {
            // From natural to mechanical: the room and the table values are chosen afresh.
            cmbAmbiente->AzzeraSelezione();
            for (QLineEdit* c : {static_cast<QLineEdit*>(txtTassoRicambio), txtQop, txtQos, txtIndiceAffollamento})
                c->clear();
        }
        // Natural ventilation has no extraction vents, so their coefficient and its source go, and
        // the temperature factor returns to 1.00. Kind 2 drops the vents as well but keeps the
        // factor; kind 1 keeps both.
        if (tipo == 0) {
            txtBve->setText(Formato2(1.0));
            cmbOrigineDatoK->AzzeraSelezione();
            cmbSistemaVentilazione->AzzeraSelezione();
            txtK->clear();
        } else if (tipo == 2) {
            cmbOrigineDatoK->AzzeraSelezione();
            cmbSistemaVentilazione->AzzeraSelezione();
            txtK->clear();
        }
        // Run before the origin is read: it may swap the origin list or force the manual origin,
        // and the effects below must start from the index that results.
        ApplicaDisposizione();
        // The origin is selected again on the kind's list: its effects run.
        EffettiOrigine(cmbOrigineDatoQve->currentIndex());
        ApplicaDisposizione();
    });
    cmbOrigineDatoQve->ImpostaReazione([this](int origine) {
        // While ApplicaDisposizione swaps the list, the index passes through values nobody chose;
        // their effects would wipe the room and the table figures.
        if (sostituzioneOrigini_)
            return;
        EffettiOrigine(origine);
        ApplicaDisposizione();
    });
    cmbAmbiente->ImpostaReazione([this](int ambiente) {
        PulisciValoriProspetto();
        if (ambiente < 0)
            return;
        // The air change belonged to the previous room. Left empty, it makes Apply run the look-up
        // if the area or volume is not known yet.
        txtTassoRicambio->clear();
        // With the manual origin the room gives no figure, so the look-up is skipped.
        if (cmbOrigineDatoQve->currentIndex() == 1)
            return;
        // In a crowded room the outdoor flow depends on area and volume too, and the caption says
        // that the figure is the effective one.
        lblPortataAriaEsterna->setText(
            mVentilazione::AmbienteAffollato(cmbDestinazioneUso->currentIndex(), ambiente) ? DidascaliaQope
                                                                                            : DidascaliaQop);
        // The loader writes the boxes itself.
        if (!caricamento_ && LeggiLocale(txtArea) > 0.0f && LeggiLocale(txtVolume) > 0.0f)
            CalcolaRicambioAria(cmbTipoVentilazione->currentIndex() == 0 ? 60 : 100);
        ApplicaDisposizione();
    });
    cmbOrigineDatoK->ImpostaReazione([this](int origineK) {
        // The coefficient has one source at a time. Origin 0 takes it from the ventilation system,
        // so the typed figure goes; otherwise the system's choice goes and the figure stays.
        if (origineK == 0)
            txtK->clear();
        else
            cmbSistemaVentilazione->AzzeraSelezione();
        ApplicaDisposizione();
    });
    cmbSistemaVentilazione->ImpostaReazione([this](int sistema) {
        // Clearing the choice leaves the coefficient alone, so a typed one survives when the
        // origin reaction clears the system.
        if (sistema >= 0)
            txtK->setText(Formato2(mVentilazione::CoefficienteKSistema(sistema)));
    });
    FrameRecuperatore->ImpostaReazione([this](bool attivo) {
        // Unticking empties the box, and an empty box is stored as 0; on loading, a value above 0
        // is what sets the tick again.
        if (!attivo)
            txtRendimentoRecuperatore->clear();
        txtRendimentoRecuperatore->setEnabled(attivo);
        UpDownRendRecuperatore->setEnabled(attivo);
    });
    FrameVentilazioneNotturna->ImpostaReazione([this](bool attivo) {
        // As with the recovery, no tick means an empty box and a stored 0, from which
        // CaricaElemento leaves the frame unticked.
        if (!attivo)
            txtRicambioAriaExtra->clear();
        txtRicambioAriaExtra->setEnabled(attivo);
    });
}

// What choosing an origin does to the values: none clears the table figures, 0 (standard) writes
// the conventional air change for natural ventilation in residential uses, and the manual one
// drops the room and keeps the current air change as a starting point.
void frmVentilazione::EffettiOrigine(int origine)
{
    const int uso = cmbDestinazioneUso->currentIndex();
    const int tipo = cmbTipoVentilazione->currentIndex();
    if (origine < 0) {
        PulisciValoriProspetto();
    } else if (origine == 0) {
        if (mVentilazione::UsoResidenziale(uso) && tipo == 0)
            txtTassoRicambio->setText(Formato2(mVentilazione::RicambioConvenzionale));
    } else {
        // The room goes first: its reaction clears the table figures but returns before touching
        // the air change, which the next step still has to read.
        cmbAmbiente->AzzeraSelezione();
        // A typed air change starts from what the box holds ("---" gives an empty box).
        txtTassoRicambio->setText(Noto2(LeggiLocale(txtTassoRicambio)));
        PulisciValoriProspetto();
    }
}

void frmVentilazione::ApplicaDisposizione()
{
    // Forcing the origin further down runs its reaction, which calls this method again; the flag
    // turns that inner call away, while the origin's own effects still take place.
    if (disponendo_)
        return;
    disponendo_ = true;
    const int uso = cmbDestinazioneUso->currentIndex();
    const int tipo = cmbTipoVentilazione->currentIndex();

    // The origin list of the use and kind, the source the entry is worked
    // out with, as the project stores it; the index is kept (both lists: 0
    // standard, 1 manual).
    const QStringList& origini = mVentilazione::OriginiTassoRicambio(uso, tipo);
    QStringList attuali;
    for (int i = 0; i < cmbOrigineDatoQve->count(); ++i)
        attuali << cmbOrigineDatoQve->itemText(i);
    // Refilled only when the texts differ, because refilling resets the selection and this method
    // runs after nearly every choice.
    if (attuali != origini) {
        const int g = cmbOrigineDatoQve->currentIndex();
        sostituzioneOrigini_ = true;
        cmbOrigineDatoQve->Riempi(origini);
        // An index past the end of the new list drops by one: 2 in a list of two entries becomes
        // 1. No selection, -1, stays as it is.
        cmbOrigineDatoQve->setCurrentIndex(g >= int(origini.size()) ? g - 1 : g);
        sostituzioneOrigini_ = false;
    }

    mVentilazione::DisposizioneVentilazione d =
        mVentilazione::Disposizione(uso, tipo, cmbOrigineDatoQve->currentIndex(), cmbOrigineDatoK->currentIndex());
    // Some uses and kinds allow only the manual origin. The layout was worked out for the old
    // origin, so it is asked for again after the switch.
    if (d.OrigineBloccata && cmbOrigineDatoQve->currentIndex() != 1) {
        cmbOrigineDatoQve->setCurrentIndex(1); // its effects run (room cleared, n typed)
        d = mVentilazione::Disposizione(uso, tipo, 1, cmbOrigineDatoK->currentIndex());
    }
    cmbOrigineDatoQve->setEnabled(!d.OrigineBloccata);
    crnAmbiente->setVisible(d.AmbienteVisibile);
    // Disabled as well as hidden: a widget inside a disabled row reports isEnabled() false, and
    // that is how SalvaVentilazione knows to store no room.
    crnAmbiente->setEnabled(d.AmbienteVisibile);
    cmbAmbiente->setEnabled(uso >= 0 && uso != mVentilazione::UsoSenzaAmbienti);
    crnArea->setVisible(d.AreaVisibile);
    // The look-up and the volume rule test txtArea->isEnabled() to learn whether the area counts,
    // so hiding the row alone would not be enough.
    crnArea->setEnabled(d.AreaVisibile);
    crnCalcoloEnergia->setVisible(d.TabellaVisibile);
    txtTassoRicambio->setEnabled(d.RicambioAbilitato);
    lblRicambioAria->setText(d.DidascaliaNaturale ? DidascaliaRicambioNaturale : DidascaliaRicambio);
    txtBve->setEnabled(d.BveAbilitato);
    UpDownBve->setEnabled(d.BveAbilitato);
    FrameSempliceFlusso->setVisible(d.SempliceFlusso);
    FrameSempliceFlusso->setEnabled(d.SempliceFlusso);
    cmbSistemaVentilazione->setEnabled(d.SistemaAbilitato);
    txtK->setEnabled(d.KAbilitato);
    UpDownK->setEnabled(d.KAbilitato);
    FrameRecuperatore->setVisible(d.Recuperatore);
    FrameRecuperatore->setEnabled(d.Recuperatore);
    FrameVentilazioneNotturna->setVisible(d.VentilazioneNotturna);
    FrameVentilazioneNotturna->setEnabled(d.VentilazioneNotturna);
    disponendo_ = false;
    AggiornaPulsante13789();
}

void frmVentilazione::AggiornaPulsante13789()
{
    // With no function set by the host the zone counts as conditioned, which keeps the button off:
    // the table is for unconditioned spaces.
    const bool climatizzata = ZonaClimatizzata ? ZonaClimatizzata() : true;
    const mVentilazione::DisposizioneVentilazione d =
        mVentilazione::Disposizione(cmbDestinazioneUso->currentIndex(), cmbTipoVentilazione->currentIndex(),
                                    cmbOrigineDatoQve->currentIndex(), cmbOrigineDatoK->currentIndex());
    btnRicambioAria13789->setEnabled(d.PulsanteTabella13789 && !climatizzata);
}

void frmVentilazione::showEvent(QShowEvent* evento)
{
    PaginaInput::showEvent(evento);
    // Whether the zone is conditioned is decided outside this page, so the button is worked out
    // again each time the page appears.
    AggiornaPulsante13789();
}

// Clears the three display boxes only; the air change is left to the caller, since some of them
// still need it.
void frmVentilazione::PulisciValoriProspetto()
{
    txtQop->clear();
    txtQos->clear();
    txtIndiceAffollamento->clear();
}

// --- Field checks ----------------------------------------------------------------------

void frmVentilazione::ImpostaRegole()
{
    VerificatoreCampi& v = Verificatore();
    // A description of blanks alone counts as empty, in line with the trimmed text that is stored.
    v.Regola(txtDescrizione, [this] {
        return txtDescrizione->text().trimmed().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    for (ComboScelta* c : {cmbDestinazioneUso, cmbTipoVentilazione, cmbOrigineDatoQve, cmbAmbiente, cmbOrigineDatoK,
                           cmbSistemaVentilazione})
        v.Regola(c, [c] { return c->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); });

    // Each number box: empty is code 1, out of range code 2; the box is
    // shown with two decimals after the check, whatever its result.
    const auto intervallo = [](CasellaNumerica* c, float massimo, bool zeroValido) {
        // The limit itself is accepted. For a fraction with limit 1, 0.85 and 1 pass, 0 and 1.01
        // give code 2, and an empty box gives code 1.
        return [c, massimo, zeroValido] {
            if (c->text().isEmpty())
                return EsitoCampo::Standard(1);
            const float x = static_cast<float>(c->RealNumber());
            const bool ok = (zeroValido ? x >= 0.0f : x > 0.0f) && x <= massimo;
            return ok ? EsitoCampo::Ok() : EsitoCampo::Standard(2);
        };
    };
    const auto riformatta = [](CasellaNumerica* c) { return [c] { c->Riformatta("0.00"); }; };
    for (CasellaNumerica* c : {txtTassoRicambio, txtRicambioAriaExtra})
        v.Regola(c, intervallo(c, 9999999.0f, false), true, riformatta(c));
    for (CasellaNumerica* c : {txtK, txtBve, txtRendimentoRecuperatore})
        v.Regola(c, intervallo(c, 1.0f, false), true, riformatta(c));

    v.Regola(txtVolume, intervallo(txtVolume, 9999999.0f, false), true, [this, intervallo] {
        // This step runs whatever the check said and is not told the result, so it tests the range
        // again before using the volume.
        const bool valido = intervallo(txtVolume, 9999999.0f, false)().Valido;
        // With the standard origin a new volume changes the air change at once, provided the area
        // is known and in use. The figure comes from the box as typed, before it is cut to two
        // decimals.
        if (valido && LeggiLocale(txtArea) > 0.0f && cmbOrigineDatoQve->currentIndex() == 0 && txtArea->isEnabled())
            CalcolaRicambioAria(cmbTipoVentilazione->currentIndex() == 0 ? 60 : 100);
        txtVolume->Riformatta("0.00");
    });
    v.Regola(txtArea, intervallo(txtArea, 9999999.0f, false), true, [this, intervallo] {
        const bool valido = intervallo(txtArea, 9999999.0f, false)().Valido;
        // With the manual origin the air change is the user's own, and a new area must not
        // overwrite it.
        if (valido && cmbOrigineDatoQve->currentIndex() == 0) {
            if (!(LeggiLocale(txtVolume) > 0.0f)) {
                // The volume comes first: the area stays as typed, the
                // message names the volume, and the focus goes where the
                // user sent it.
                Verificatore().Segnala(txtVolume, 1);
                return;
            }
            CalcolaRicambioAria(cmbTipoVentilazione->currentIndex() == 0 ? 60 : 100);
        }
        txtArea->Riformatta("0.00");
    });
}

QList<QWidget*> frmVentilazione::CampiApply() const
{
    // The order is the order of the checks: use and kind come before the fields that depend on
    // them.
    return {txtDescrizione,   cmbDestinazioneUso, cmbTipoVentilazione,   txtVolume,
            txtBve,           cmbOrigineDatoQve,  cmbAmbiente,           txtArea,
            txtTassoRicambio, cmbOrigineDatoK,    cmbSistemaVentilazione, txtK,
            txtRendimentoRecuperatore, txtRicambioAriaExtra};
}

bool frmVentilazione::Apply()
{
    if (!Verificatore().Verifica(CampiApply()))
        return false;
    // The standard origin may leave the air change still to be worked out, for instance right
    // after a room was chosen; this is the last chance to fill it.
    if (txtTassoRicambio->text().isEmpty()) {
        // Only -1, no figure available, ends here, its message already shown. A 0 means that
        // nothing was worked out, and the test further down refuses the box that is still empty.
        if (CalcolaRicambioAria(60) == -1.0f) {
            if (cmbOrigineDatoQve->isEnabled() && cmbOrigineDatoQve->isVisible())
                cmbOrigineDatoQve->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    // An air change that the table did not fill ("---", or still empty) is
    // never stored as a value.
    if (!(LeggiLocale(txtTassoRicambio) > 0.0f)) {
        mGlobalFunctions::MostraMessaggioStandard(Contesto(), 7);
        // When the box is filled by the table and cannot be typed in, the focus goes to the origin
        // list, where the manual origin can be chosen.
        QWidget* fuoco = txtTassoRicambio->isEnabled() ? static_cast<QWidget*>(txtTassoRicambio) : cmbOrigineDatoQve;
        if (fuoco->isEnabled() && fuoco->isVisible())
            fuoco->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// --- The UNI 10339 look-up ------------------------------------------------------------------

float frmVentilazione::PortataAriaEffettiva(float q, float ns)
{
    // A disabled area box means that the area plays no part in this layout, so there is no
    // effective flow and no focus to move.
    if (!txtArea->isEnabled())
        return 0.0f;
    const float a = LeggiLocale(txtArea);
    const float v = LeggiLocale(txtVolume);
    // The first missing figure gets the focus, area before volume. CalcolaRicambioAria also calls
    // this method with zeros purely for that effect.
    if (a == 0.0f) {
        if (txtArea->isVisible())
            txtArea->setFocus(Qt::OtherFocusReason);
        return 0.0f;
    }
    if (v == 0.0f) {
        if (txtVolume->isVisible())
            txtVolume->setFocus(Qt::OtherFocusReason);
        return 0.0f;
    }
    return mVentilazione::PortataAriaEffettiva(q, ns, a, v);
}

// Reads the panel, asks the table and writes the answer back into the panel. The result is the
// flow found, 0 when nothing could be worked out, and -1 when the table has no figure and the
// message has been posted; callers rely on telling the last two apart.
float frmVentilazione::CalcolaRicambioAria(int percentuale)
{
    const int uso = cmbDestinazioneUso->currentIndex();
    const int ambiente = cmbAmbiente->currentIndex();
    const bool tabella = cmbOrigineDatoQve->currentIndex() == 0;
    float area = LeggiLocale(txtArea);
    const float volume = LeggiLocale(txtVolume);
    if (mVentilazione::AmbienteAffollato(uso, ambiente) && !txtArea->isEnabled())
        area = 0.0f; // a crowded room needs the area box
    const mVentilazione::RicambioTabella r =
        mVentilazione::CalcolaRicambioAria(uso, ambiente, tabella, percentuale, area, volume);
    using E = mVentilazione::RicambioTabella::Esito;
    switch (r.esito) {
    // Nothing is written in this case, so the boxes keep what they held.
    case E::Nessuno:
        if (mVentilazione::AmbienteAffollato(uso, ambiente))
            PortataAriaEffettiva(0.0f, 0.0f); // focus on the missing area or volume
        return 0.0f;
    case E::NonDisponibile:
        Contesto().Messaggi().Messaggio(
            QStringLiteral("Tasso di ricambio d'aria non disponibile. Inserire il valore manualmente."),
            TipoMessaggio::Errore);
        // All four boxes take the marker, so no figure of an earlier room stays beside the
        // message. The air change is then no longer empty, and a later Apply refuses it by its
        // value instead of asking the table again.
        for (QLineEdit* c : {txtQop, txtQos, txtIndiceAffollamento, static_cast<QLineEdit*>(txtTassoRicambio)})
            c->setText(kTrattini);
        // The manual origin is the way out here, so the focus goes to the list that offers it.
        if (cmbOrigineDatoQve->isEnabled() && cmbOrigineDatoQve->isVisible())
            cmbOrigineDatoQve->setFocus(Qt::OtherFocusReason);
        return -1.0f;
    // The room is served by extraction: the air change is known, but no flow per person or per
    // area exists, and the boxes say so in words.
    case E::Estrazione:
        txtTassoRicambio->setText(Formato2(r.Ricambio));
        txtQop->setText(kEstrazioni);
        txtQos->setText(kEstrazioni);
        txtIndiceAffollamento->setText(kTrattini);
        break;
    // The figure rests on people, so the flow per person and the crowding index are shown and the
    // extraction flow is marked as absent.
    case E::Persone:
        txtTassoRicambio->setText(Formato2(r.Ricambio));
        txtQop->setText(Formato2(r.QopOraria));
        txtIndiceAffollamento->setText(Formato2(r.Ns));
        txtQos->setText(kTrattini);
        break;
    // The figure rests on floor area, the mirror of the case above: only the extraction flow has a
    // number.
    case E::Superficie:
        txtTassoRicambio->setText(Formato2(r.Ricambio));
        txtQos->setText(Formato2(r.QosOraria));
        txtQop->setText(kTrattini);
        txtIndiceAffollamento->setText(kTrattini);
        break;
    }
    return r.Portata;
}

bool frmVentilazione::CalcolaPortataProgetto()
{
    // Remembers what the look-up returned inside the calculation, which calls it back with a
    // percentage of its own. Still 0 afterwards means that no message has been shown yet, and the
    // standard one follows.
    float risultatoTabella = 0.0f;
    const mVentilazione::EsitoPortata esito = mVentilazione::CalcolaPortataProgetto(
        cmbDestinazioneUso->currentIndex(), cmbOrigineDatoQve->currentIndex(), cmbTipoVentilazione->currentIndex(),
        LeggiLocale(txtVolume), LeggiLocale(txtTassoRicambio), LeggiLocale(txtK), LeggiLocale(txtRendimentoRecuperatore),
        [this, &risultatoTabella](int p) { return risultatoTabella = CalcolaRicambioAria(p); }, stato_.PortataProgetto);
    // Any other result lets the entry be stored; only a table figure that was needed and not found
    // stops it.
    if (esito != mVentilazione::EsitoPortata::TabellaNonDisponibile)
        return true;
    // -1: the look-up has posted its own message.
    if (risultatoTabella != -1.0f)
        mGlobalFunctions::MostraMessaggioStandard(Contesto(), 7);
    return false;
}

float frmVentilazione::PortataProgetto() const
{
    return stato_.PortataProgetto;
}

bool frmVentilazione::VentilazioneNotturnaAttiva() const
{
    return FrameVentilazioneNotturna->isChecked();
}

// --- Loading and storing ------------------------------------------------------------------

void frmVentilazione::AzzeraDettaglio()
{
    // The earlier value is put back at the end rather than false, so a call made during a load
    // would not end that load's protection.
    const bool prima = caricamento_;
    caricamento_ = true;
    // Emptying the fields passes through states the checks would refuse, so they are held back
    // until the panel is consistent.
    Verificatore().Sospendi(true);
    // The search covers the whole page, so boxes outside the entry panel are left out by the
    // ancestor test.
    for (QLineEdit* c : findChildren<QLineEdit*>())
        if (FrameDatiElemento->isAncestorOf(c))
            c->clear();
    cmbDestinazioneUso->AzzeraSelezione();
    cmbTipoVentilazione->AzzeraSelezione();
    cmbOrigineDatoQve->AzzeraSelezione();
    cmbAmbiente->AzzeraSelezione();
    cmbOrigineDatoK->AzzeraSelezione();
    cmbSistemaVentilazione->AzzeraSelezione();
    FrameRecuperatore->setChecked(false);
    FrameVentilazioneNotturna->setChecked(false);
    txtRendimentoRecuperatore->clear();
    txtRicambioAriaExtra->clear();
    lblPortataAriaEsterna->setText(DidascaliaQop);
    Verificatore().Sospendi(false);
    caricamento_ = prima;
    // With every list cleared the layout is that of an entry without use or kind. It runs after
    // the flags are restored, as the closing step.
    ApplicaDisposizione();
}

void frmVentilazione::CaricaElemento(int r)
{
    // A number outside the list leaves the panel exactly as it was, without emptying it.
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    // A copy, so nothing the reactions do during the load can change the values still to be
    // written.
    const DatiZonaVentilazione d = stato_.Elementi[std::size_t(r)];
    // Starting from an empty panel, every stored choice is a real change of selection, and nothing
    // of the previous entry shines through.
    AzzeraDettaglio();
    caricamento_ = true;
    Verificatore().Sospendi(true);
    txtDescrizione->setText(d.Descrizione);
    // Use and kind go first because their reactions fill the room list and the origin list; the
    // indices written later have a meaning only in those lists. An index past the end of a list
    // selects nothing.
    cmbDestinazioneUso->setCurrentIndex(d.DestinazioneUso < cmbDestinazioneUso->count() ? d.DestinazioneUso : -1);
    cmbTipoVentilazione->setCurrentIndex(d.TipoVentilazione < cmbTipoVentilazione->count() ? d.TipoVentilazione : -1);
    txtVolume->setText(Noto2(d.Volume));
    // After the kind, whose reaction writes 1.00 for natural ventilation; the stored factor must
    // win.
    txtBve->setText(Noto2(d.Bve));
    // A disabled list means that use and kind have already forced the manual origin, so the stored
    // one is ignored.
    if (cmbOrigineDatoQve->isEnabled())
        cmbOrigineDatoQve->setCurrentIndex(d.OrigineTassoRicambio < cmbOrigineDatoQve->count() ? d.OrigineTassoRicambio
                                                                                              : -1);
    // After the origin, since the manual one clears the room, and before the figures below, since
    // choosing a room clears them.
    cmbAmbiente->setCurrentIndex(d.Ambiente < cmbAmbiente->count() ? d.Ambiente : -1);
    txtArea->setText(Noto2(d.Area));
    // Written after origin and room, whose reactions clear it or, for a residential use with
    // natural ventilation, fill in the conventional value.
    txtTassoRicambio->setText(Noto2(d.TassoRicambioAria));
    txtQop->setText(TestoTabella(d.Qop));
    txtQos->setText(TestoTabella(d.Qos));
    txtIndiceAffollamento->setText(TestoTabella(d.Ns));
    // The system's reaction writes its own coefficient, and the origin's then clears either that
    // coefficient or the system. The stored coefficient comes after both, so the box shows what
    // was saved.
    cmbSistemaVentilazione->setCurrentIndex(d.SistemaVentilazione < cmbSistemaVentilazione->count()
                                                ? d.SistemaVentilazione
                                                : -1);
    cmbOrigineDatoK->setCurrentIndex(d.OrigineK < cmbOrigineDatoK->count() ? d.OrigineK : -1);
    txtK->setText(Noto2(d.CoefficienteK));
    txtRendimentoRecuperatore->setText(Noto2(d.RendimentoRecuperatore));
    FrameRecuperatore->setChecked(d.RendimentoRecuperatore > 0.0f);
    // Set directly too, because a frame that was already unticked may run no reaction. The
    // efficiency is refused at 0, so a value above 0 is enough to tell that the entry has a
    // recovery unit.
    txtRendimentoRecuperatore->setEnabled(d.RendimentoRecuperatore > 0.0f);
    txtRicambioAriaExtra->setText(Noto2(d.TassoRicambioNotturno));
    FrameVentilazioneNotturna->setChecked(d.TassoRicambioNotturno > 0.0f);
    txtRicambioAriaExtra->setEnabled(d.TassoRicambioNotturno > 0.0f);
    Verificatore().Sospendi(false);
    caricamento_ = false;
    ApplicaDisposizione();
}

void frmVentilazione::SalvaVentilazione(int riga)
{
    // Makes sure that the row has a record; without one nothing is stored. The reference below is
    // taken only afterwards, since a vector that grows would leave an earlier one dangling.
    if (!elenco_->Assicura(riga))
        return;
    DatiZonaVentilazione& d = stato_.Elementi[std::size_t(riga)];
    d.Descrizione = txtDescrizione->text().trimmed();
    d.DestinazioneUso = cmbDestinazioneUso->currentIndex();
    d.OrigineTassoRicambio = cmbOrigineDatoQve->currentIndex();
    d.TipoVentilazione = cmbTipoVentilazione->currentIndex();
    d.OrigineK = cmbOrigineDatoK->currentIndex();
    d.SistemaVentilazione = cmbSistemaVentilazione->currentIndex();
    // A room list that is disabled, or sits in a disabled row, may still hold an index; -1 is
    // stored so that it is not taken for a choice.
    d.Ambiente = cmbAmbiente->isEnabled() ? cmbAmbiente->currentIndex() : -1;
    // Volume, area, air change and recovery efficiency are stored with the two decimals the page
    // shows; the coefficient, the temperature factor and the night air change are stored as read.
    d.Volume = Arrotondato2(LeggiLocale(txtVolume));
    d.Area = Arrotondato2(LeggiLocale(txtArea));
    d.TassoRicambioAria = Arrotondato2(LeggiLocale(txtTassoRicambio));
    d.RendimentoRecuperatore = Arrotondato2(LeggiLocale(txtRendimentoRecuperatore));
    d.CoefficienteK = LeggiLocale(txtK);
    d.Bve = LeggiLocale(txtBve);
    d.TassoRicambioNotturno = LeggiLocale(txtRicambioAriaExtra);
    // Kept as texts because the boxes can hold words or dashes; TestoTabella turns the numeric
    // ones back into figures on loading.
    d.Qop = txtQop->text();
    d.Qos = txtQos->text();
    d.Ns = txtIndiceAffollamento->text();
    d.VentilazioneNotturna = VentilazioneNotturnaAttiva();
    // Last, because it works from the record: all the fields above must already hold the new
    // values, and the design flow must be the one ApplicaElemento has just worked out.
    PaginaVentilazione::CalcolaPortate(d, stato_.PortataProgetto);
}

int frmVentilazione::RecordCorrente() const
{
    const int f = rptZonaVentilazione->RigaFocalizzata();
    // A row of the grid is not necessarily the record of the same number, hence the conversion.
    // With no focused row the first record stands in.
    return f < 0 ? 0 : rptZonaVentilazione->RecordDiRiga(f);
}

// --- List commands ---------------------------------------------------------------------------

void frmVentilazione::AggiungiRiga()
{
    gestore_->AggiungiRiga();
    Modificato();
}

void frmVentilazione::Action(int id)
{
    gestore_->Action(id, FiltroElementi);
}

bool frmVentilazione::btnSalva_Click()
{
    const bool ok = gestore_->Salva();
    // A refused save leaves the project unmarked, since nothing counts as changed by it.
    if (ok)
        Modificato();
    return ok;
}

void frmVentilazione::btnRipristina_Click()
{
    gestore_->Ripristina();
}

void frmVentilazione::EliminaRigaGriglia(int riga, int rigaFocalizzata)
{
    gestore_->EliminaRigaGriglia(riga, rigaFocalizzata);
    Modificato();
}

void frmVentilazione::AzzeraZonaVentilazione(int riga)
{
    // Works on the state alone: neither the grid nor the panel is refreshed here.
    stato_.AzzeraZonaVentilazione(riga);
}

void frmVentilazione::VisualizzaGriglia()
{
    gestore_->VisualizzaGriglia();
}

bool frmVentilazione::CompattaZone()
{
    return gestore_->CompattaZone();
}

void frmVentilazione::ResetForm()
{
    // The panel is emptied before the list, and the messages go as well, since they speak of
    // entries that are gone.
    AzzeraDettaglio();
    gestore_->AzzeraElenco();
    Contesto().Messaggi().ClearReportlist();
}

void frmVentilazione::ZonaCaricata()
{
    // A zone without entries goes through the state's own reset before the grid is rebuilt from
    // it.
    if (stato_.Elementi.empty())
        stato_.ResetForm();
    elenco_.Ricarica();
    const int r = rptZonaVentilazione->RecordFocalizzato();
    // A placeholder row has no entry behind it yet, so the panel is shown empty rather than filled
    // from it.
    if (r >= 0 && !elenco_->Segnaposto(r))
        CaricaElemento(r);
    else
        AzzeraDettaglio();
    Action(0);
}

// --- Table picker and arrows ------------------------------------------------------------------

void frmVentilazione::btnRicambioAria13789_Click()
{
    // The target box travels with the dialog and comes back in its signal, so it has to be set
    // before the table is shown.
    Prospetto->setNomeRisultato(txtTassoRicambio);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, QStringLiteral("13789_Tabella2.txt"),
                                      QStringLiteral("ISO 13789-Tabella 2: Valori convenzionali di cambio d'aria tra "
                                                     "ambiente non climatizzato ed esterno"));
}

void frmVentilazione::Prospetto_RitornaRisultato(QObject* NomeRisultato, const QString& risultato)
{
    // A target that is missing or is no text box makes the cast null, and the answer is dropped
    // without marking a change.
    auto* casella = qobject_cast<QLineEdit*>(NomeRisultato);
    if (!casella)
        return;
    // The value before any "?vlx?" field; a text that is not a number gives 0.00.
    const QString valore = risultato.section(QStringLiteral("?vlx?"), 0, 0);
    // A comma is turned into a point before reading, so a value of "0,5" in the table gives 0.50
    // in the box.
    casella->setText(Formato2(mGlobal::ValoreIniziale(QStringView(mGlobalFunctions::ConvertiVirgolaInPunto(valore)))));
    Modificato();
}

void frmVentilazione::Freccia(CasellaNumerica* casella, bool su)
{
    if (!casella || !casella->isEnabled())
        return;
    // Steps by 0.1 from the value in the box. Up from 0.95 gives 1.05, which the range check then
    // refuses; up from 1 and down from 0 do nothing and do not mark the project as changed.
    const double v = mGlobalFunctions::LeggiNumeroLocale(QStringView(casella->text()));
    // The test looks at the value before the step; the field check judges the result.
    if (su && v < 1.0)
        casella->setText(mGlobal::TestoNumeroLocale(static_cast<float>(v + 0.1)));
    else if (!su && v > 0.0)
        casella->setText(mGlobal::TestoNumeroLocale(static_cast<float>(v - 0.1)));
    else
        return;
    Modificato();
}
