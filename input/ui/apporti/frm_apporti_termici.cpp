/*
 * Edits the internal heat gains of a zone through a grid of records and a detail panel. Most
 * changes make the same round: LeggiCampi copies the controls into campi_, a function of
 * mApportiInterni works on the texts and flags there, and ScriviCampi puts them back on the
 * controls. The list manager set up in the constructor calls CaricaElemento, AzzeraDettaglio,
 * Apply and SalvaApporto for the records of stato_. prima_ keeps a copy of the records from before
 * a grid command, so that a real change marks the project as modified. CollegaApportiTermici ties
 * the page to the project's reading, clearing and compacting of the section.
 */
#include "input/ui/apporti/frm_apporti_termici.h"

#include "app/contesto_applicazione.h"
#include "app/liste_zona.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/pagina_apporti_termici.h"
#include "document/progetto.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/campi_impianto.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/elenco_pagina.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLarghezzaEtichetta = 290;
constexpr int kLarghezzaNumero = 110;
constexpr int kLarghezzaTesto = 560;

// Just an exact zero takes the short form. A value such as 0.004 goes through the two-decimal
// format and shows as a zero with decimals.
QString CellaNumero(float valore)
{
    // A zero shows as a plain 0, as the entry of a file may hold it.
    return valore == 0.0f ? QStringLiteral("0") : mGlobal::FormattaNumeroLocale(valore, "0.00");
}

QString TestoUso(int uso)
{
    const QStringList& usi = ModuloB::ListaDestinazioniUso();
    // An index outside the list, such as -1 for a record without a use, gives an empty cell
    // instead of an access out of bounds.
    return uso >= 0 && uso < usi.size() ? usi.at(uso) : QString();
}

// The gains' grid; two-line captions, as the narrow columns need.
DescrizioneElenco<DatiApporto> Descrizione()
{
    using D = DatiApporto;
    return {.Nome = QStringLiteral("rptApportiTermici"),
            .Colonne = {{QStringLiteral("Descrizione"), 250, [](const D& d) { return d.Descrizione.trimmed(); }},
                        {QStringLiteral("Destinazione d'uso"), 250,
                         [](const D& d) { return TestoUso(d.DestinazioneUso); }, false},
                        {QStringLiteral("Superficie\n[m²]"), 100,
                         [](const D& d) { return CellaNumero(d.SuperficieUtileDiPavimento); }, false},
                        {QStringLiteral("Apporti interni\n[W]"), 100,
                         [](const D& d) { return CellaNumero(d.ApportiInterni); }, false}},
            .Chiave = Cella::Testo(&D::Descrizione),
            .CampoChiave = &D::Descrizione,
            .Azzera = &PaginaApportiTermici::AzzeraRecord,
            .Riscaldamento = &D::Riscaldamento,
            .Raffrescamento = &D::Raffrescamento,
            .LarghezzaStagioni = 22,
            .TestoVuoto = QStringLiteral("Nessun elemento da visualizzare!")};
}

// A row of the panel: caption at the left, then the controls.
QWidget* Riga(QWidget* parent, const QString& didascalia, std::initializer_list<QWidget*> controlli,
              QLabel** etichetta = nullptr)
{
    auto* riga = new QWidget(parent);
    auto* l = new QHBoxLayout(riga);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    auto* e = new QLabel(didascalia, riga);
    e->setTextFormat(Qt::RichText);
    e->setFixedWidth(kLarghezzaEtichetta);
    e->setWordWrap(true);
    l->addWidget(e);
    for (QWidget* c : controlli) {
        // The controls arrive without a parent. Here they become children of the row, which from
        // then on deletes them and hides or disables them with itself.
        c->setParent(riga);
        l->addWidget(c);
    }
    l->addStretch(1);
    // The label is handed back on request, for a caller that needs to name it or reach it later.
    if (etichetta)
        *etichetta = e;
    return riga;
}

// With decimali false and a length of 4, as for the number of units, the box takes whole numbers
// up to 9999, the same limit its check applies.
CasellaNumerica* Numero(bool decimali, int lunghezza)
{
    auto* c = new CasellaNumerica;
    // No sign, no thousands separators; the page turns Enter into Tab.
    c->Init(false, decimali, false, false, true);
    c->setMaxLength(lunghezza);
    // The records store area and total as float, so more digits than single precision holds would
    // be lost on saving.
    c->LimitaCifre(CifreSingolaPrecisione);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setFixedWidth(kLarghezzaNumero);
    return c;
}

QToolButton* PulsanteProspetto(const QString& nome)
{
    auto* b = new QToolButton;
    b->setObjectName(nome);
    b->setToolTip(QStringLiteral("Prospetto"));
    b->setText(QStringLiteral("..."));
    return b;
}

void ImpostaTesto(QLineEdit* campo, const QString& testo)
{
    // In Qt setText moves the cursor to the end and drops selection and undo history even when the
    // text is the same. ScriviCampi rewrites all the boxes after each rule, so an unchanged one is
    // left alone.
    if (campo->text() != testo)
        campo->setText(testo);
}

} // namespace

// Order matters here: grid and panel first, then the list manager that receives their pointers,
// then the rules, and ResetForm last because it uses the manager.
frmApportiTermici::frmApportiTermici(ContestoApplicazione& contesto, PaginaApportiTermici& stato, QWidget* parent)
    : PaginaInput(contesto, parent), stato_(stato), elenco_(stato.Elementi, Descrizione())
{
    setObjectName(mPagine::ApportiTermici);
    SchedaRibbon = 1;
    GruppoSpazioLavoro = 1;
    IndicePagina = 2;

    CostruisciGriglia();
    CostruisciDettaglio();

    // Before the list manager's own handling: the records as they were.
    connect(btnGrid, &PannelloAttivita::Attivato, this, [this](int) { prima_ = stato_.Elementi; });
    connect(rptApportiTermici, &GrigliaElementi::SpuntaRichiesta, this,
            [this](int, int, bool) { prima_ = stato_.Elementi; });
    // Qt runs the slots of a signal in the order they were connected. Collega therefore has to
    // stay between the two pairs of connections: if it came first, the copy in prima_ would
    // already hold the change and the comparison would find nothing.
    gestore_ = elenco_.Collega(*this, {.Pannello = FrameApportiTermici, .PrimoCampo = txtDescrizione,
                                       .Carica = [this](int r) { CaricaElemento(r); },
                                       .Azzera = [this] { AzzeraDettaglio(); },
                                       .Memorizza = [this](int r) { SalvaApporto(r); },
                                       .Applica = [this] { return Apply(); },
                                       .Salva = [this] { btnSalva_Click(); },
                                       .Ripristina = [this] { btnRipristina_Click(); }});
    // After it: a command that changed the records marks the project modified.
    const auto dopo = [this] {
        // Compares the contents, so a command that was cancelled or changed nothing does not mark
        // the project. Saving with the button takes another way, through btnSalva_Click.
        if (prima_ != stato_.Elementi)
            Modificato();
    };
    connect(btnGrid, &PannelloAttivita::Attivato, this, dopo);
    connect(rptApportiTermici, &GrigliaElementi::SpuntaRichiesta, this, dopo);

    ImpostaRegole();

    // Under procedure code 2 the commands to add and to duplicate a record are switched off.
    AbilitaAggiungiDuplica(contesto.CodiceProcedura != QLatin1String("2"));
    CompletaCostruzione();
    // After the keyboard preview: keys in the picker window change nothing.
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmApportiTermici::Prospetto_RitornaRisultato);
    ResetForm();
}

frmApportiTermici::~frmApportiTermici() = default;

void frmApportiTermici::CostruisciGriglia()
{
    FrameGriglia = new QWidget(this);
    FrameGriglia->setObjectName(QStringLiteral("FrameGriglia"));
    // The list above the scrolling detail panel.
    rptApportiTermici = elenco_.CostruisciGrigliaInCima(*this, FrameGriglia);
    btnGrid = elenco_.Attivita();
}

void frmApportiTermici::CostruisciDettaglio()
{
    FrameApportiTermici = AggiungiSezione(QStringLiteral(" Apporti termici interni"), false);
    FrameApportiTermici->setObjectName(QStringLiteral("FrameApportiTermici"));
    QWidget* c = FrameApportiTermici->Contenuto();
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(8, 6, 8, 8);
    l->setSpacing(6);

    txtDescrizione = new QLineEdit;
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    txtDescrizione->setMaxLength(64);
    txtDescrizione->setFixedWidth(kLarghezzaTesto);
    cmbOrigineDati = new ComboScelta;
    cmbOrigineDati->setObjectName(QStringLiteral("cmbOrigineDati"));
    cmbOrigineDati->setFixedWidth(kLarghezzaTesto);
    cmbDestinazioneUso = new ComboScelta;
    cmbDestinazioneUso->setObjectName(QStringLiteral("cmbDestinazioneUso"));
    cmbDestinazioneUso->setFixedWidth(kLarghezzaTesto);
    l->addWidget(Riga(c, QStringLiteral("Descrizione"), {txtDescrizione}));
    l->addWidget(Riga(c, QStringLiteral("Origine dei dati"), {cmbOrigineDati}));
    l->addWidget(Riga(c, QStringLiteral("Destinazione d'uso"), {cmbDestinazioneUso}));

    // The gains block: the global row, then the occupant and appliance rows.
    crnApporti = new QWidget(c);
    // Each of the three rows inside is also kept in a member of its own, because ScriviCampi
    // switches the global row and the two detailed rows by different flags.
    crnApporti->setObjectName(QStringLiteral("crnApporti"));
    auto* la = new QVBoxLayout(crnApporti);
    la->setContentsMargins(0, 0, 0, 0);
    la->setSpacing(6);
    txtApportiGlobali = Numero(true, 9);
    txtApportiGlobali->setObjectName(QStringLiteral("txtApportiGlobali"));
    btnProspettoGlobali = PulsanteProspetto(QStringLiteral("btnProspettoGlobali"));
    CrnApportiGlobali =
        Riga(crnApporti, QStringLiteral("Apporti globali [W/m²]"), {txtApportiGlobali, btnProspettoGlobali});
    CrnApportiGlobali->setObjectName(QStringLiteral("CrnApportiGlobali"));
    txtApportiOccupanti = Numero(true, 9);
    txtApportiOccupanti->setObjectName(QStringLiteral("txtApportiOccupanti"));
    btnProspettoOccupanti = PulsanteProspetto(QStringLiteral("btnProspettoOccupanti"));
    CrnApportiOccupanti = Riga(crnApporti, QStringLiteral("Apporti medi dagli occupanti [W/m²]"),
                               {txtApportiOccupanti, btnProspettoOccupanti});
    CrnApportiOccupanti->setObjectName(QStringLiteral("CrnApportiOccupanti"));
    txtApportiApparecchiature = Numero(true, 9);
    txtApportiApparecchiature->setObjectName(QStringLiteral("txtApportiApparecchiature"));
    btnProspettoApparechiature = PulsanteProspetto(QStringLiteral("btnProspettoApparechiature"));
    crnApportiApparecchiature = Riga(crnApporti, QStringLiteral("Apporti medi dalle apparecchiature [W/m²]"),
                                     {txtApportiApparecchiature, btnProspettoApparechiature});
    crnApportiApparecchiature->setObjectName(QStringLiteral("crnApportiApparecchiature"));
    la->addWidget(CrnApportiGlobali);
    la->addWidget(CrnApportiOccupanti);
    la->addWidget(crnApportiApparecchiature);
    l->addWidget(crnApporti);

    // Number of units with its spin button.
    txtNumUnita = Numero(false, 4);
    txtNumUnita->setObjectName(QStringLiteral("txtNumUnita"));
    UD1 = new QWidget;
    UD1->setObjectName(QStringLiteral("UD1"));
    auto* lu = new QVBoxLayout(UD1);
    lu->setContentsMargins(0, 0, 0, 0);
    lu->setSpacing(0);
    UD1Su = new QToolButton(UD1);
    UD1Su->setArrowType(Qt::UpArrow);
    UD1Giu = new QToolButton(UD1);
    UD1Giu->setArrowType(Qt::DownArrow);
    // Holding a button down repeats the step. Without a focus policy the buttons stay out of the
    // Tab order and a click leaves the caret where it was.
    for (QToolButton* b : {UD1Su, UD1Giu}) {
        b->setFixedSize(18, 12);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        lu->addWidget(b);
    }
    l->addWidget(Riga(c, QStringLiteral("Numero di unità immobiliari"), {txtNumUnita, UD1}));
    txtArea = Numero(true, 9);
    txtArea->setObjectName(QStringLiteral("txtArea"));
    l->addWidget(Riga(c, QStringLiteral("Superficie utile di pavimento, Af [m²]"), {txtArea}));
    txtApportiInterni = new QLineEdit;
    txtApportiInterni->setObjectName(QStringLiteral("txtApportiInterni"));
    txtApportiInterni->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtApportiInterni->setFixedWidth(kLarghezzaNumero);
    // Computed, never typed.
    txtApportiInterni->setEnabled(false);
    l->addWidget(Riga(c, QStringLiteral("Apporti interni, &#x03a6;int [W]"), {txtApportiInterni}, &lblApportiInterni));
    lblApportiInterni->setObjectName(QStringLiteral("lblApportiInterni"));

    // The lists are filled before ImpostaRegole attaches their reactions, so filling them starts
    // no calculation.
    cmbDestinazioneUso->Riempi(ModuloB::ListaDestinazioniUso());
    cmbOrigineDati->Riempi(ModuloB::ListaOriginiApporti());
    // Brings the controls in line with the starting flags of campi_, such as which rows are
    // hidden, before a record is shown.
    ScriviCampi();
}

void frmApportiTermici::ImpostaRegole()
{
    // The boxes are read first because ScriviCampi writes all the texts back: without that step a
    // value just typed would be replaced by the older text in campi_. The reaction of the use
    // below follows the same pattern.
    cmbOrigineDati->ImpostaReazione([this](int i) {
        LeggiCampi();
        campi_.Origine = i;
        mApportiInterni::CambiaOrigine(campi_);
        ScriviCampi();
    });
    cmbDestinazioneUso->ImpostaReazione([this](int i) {
        LeggiCampi();
        campi_.Uso = i;
        mApportiInterni::ApplicaDestinazioneUso(campi_);
        ScriviCampi();
    });
    connect(btnProspettoGlobali, &QToolButton::clicked, this, &frmApportiTermici::btnProspettoGlobali_Click);
    connect(btnProspettoOccupanti, &QToolButton::clicked, this, &frmApportiTermici::btnProspettoOccupanti_Click);
    connect(btnProspettoApparechiature, &QToolButton::clicked, this,
            &frmApportiTermici::btnProspettoApparechiature_Click);
    connect(UD1Su, &QToolButton::clicked, this, [this] { PassoUD1(1); });
    connect(UD1Giu, &QToolButton::clicked, this, [this] { PassoUD1(-1); });

    VerificatoreCampi& v = Verificatore();
    // In these rules result 1 stands for a missing entry and 2 for a number out of range.
    v.Regola(txtDescrizione, [this] {
        return txtDescrizione->text().trimmed().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    for (ComboScelta* lista : {cmbOrigineDati, cmbDestinazioneUso})
        v.Regola(lista, [lista] { return lista->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); });
    // The gains per m² may stay empty; 9999999 and above are refused.
    for (CasellaNumerica* g : {txtApportiGlobali, txtApportiOccupanti, txtApportiApparecchiature})
        v.Regola(
            g, [g] { return g->RealNumber() >= 9999999.0 ? EsitoCampo::Standard(2) : EsitoCampo::Ok(); }, true,
            [this, g] {
                // A refused value starts no calculation, so the total shown stays that of the last
                // accepted entry.
                if (g->RealNumber() < 9999999.0)
                    CalcolaApportiInterni();
                g->Riformatta("0.00");
            });
    v.Regola(
        txtNumUnita,
        [this] {
            if (txtNumUnita->text().trimmed().isEmpty())
                return EsitoCampo::Standard(1);
            const double n = txtNumUnita->RealNumber();
            if (n > 0.0 && n <= 9999.0)
                return EsitoCampo::Ok();
            // A count out of range is replaced by 1 and still reported. Typing 0 fails n > 0, so
            // the box changes to 1 and the result is 2: the error appears although the box now
            // holds a valid count.
            txtNumUnita->setText(QStringLiteral("1"));
            return EsitoCampo::Standard(2);
        },
        true,
        [this] {
            const double n = txtNumUnita->RealNumber();
            // Tested again because this step reads the box for itself; a count outside 1 to 9999
            // must not reach the total.
            if (n > 0.0 && n <= 9999.0)
                CalcolaApportiInterni();
        });
    v.Regola(
        txtArea,
        [this] {
            if (txtArea->text().trimmed().isEmpty())
                return EsitoCampo::Standard(1);
            const double a = txtArea->RealNumber();
            // Here 9999999 itself is accepted, while the check on the gains refuses it. An area of
            // 0 is refused as well, whereas a gain of 0 passes.
            return a > 0.0 && a <= 9999999.0 ? EsitoCampo::Ok() : EsitoCampo::Standard(2);
        },
        true,
        [this] {
            const double a = txtArea->RealNumber();
            if (a > 0.0 && a <= 9999999.0)
                CalcolaApportiInterni();
            txtArea->Riformatta("0.00");
        });
}

// --- The panel and the rules -------------------------------------------------------

void frmApportiTermici::LeggiCampi()
{
    // Takes selections and texts but not the flags. Those belong to the rules and stay in campi_
    // from one round to the next, so reading the controls does not disturb them.
    campi_.Origine = cmbOrigineDati->currentIndex();
    campi_.Uso = cmbDestinazioneUso->currentIndex();
    campi_.Globali = txtApportiGlobali->text();
    campi_.Occupanti = txtApportiOccupanti->text();
    campi_.Apparecchiature = txtApportiApparecchiature->text();
    campi_.NumeroUnita = txtNumUnita->text();
    campi_.Area = txtArea->text();
    campi_.ApportiInterni = txtApportiInterni->text();
}

void frmApportiTermici::ScriviCampi()
{
    // The two selections are read by LeggiCampi but not written back here, so this method starts
    // no list reaction and cannot call itself through one.
    ImpostaTesto(txtApportiGlobali, campi_.Globali);
    ImpostaTesto(txtApportiOccupanti, campi_.Occupanti);
    ImpostaTesto(txtApportiApparecchiature, campi_.Apparecchiature);
    ImpostaTesto(txtNumUnita, campi_.NumeroUnita);
    ImpostaTesto(txtArea, campi_.Area);
    ImpostaTesto(txtApportiInterni, campi_.ApportiInterni);
    cmbDestinazioneUso->setEnabled(campi_.UsoAbilitato);
    // A disabled row disables its children too, so the global box accepts typing just when both
    // this flag and its own are true.
    CrnApportiGlobali->setEnabled(campi_.RigaGlobaliAbilitata);
    txtApportiGlobali->setEnabled(campi_.GlobaliAbilitato);
    // The button has separate flags for visible and enabled, so it can be shown greyed out as well
    // as be absent.
    btnProspettoGlobali->setHidden(!campi_.PickerGlobaliVisibile);
    btnProspettoGlobali->setEnabled(campi_.PickerGlobaliAbilitato);
    // One flag governs both rows: the gains of occupants and of appliances are entered together or
    // not at all.
    for (QWidget* riga : {CrnApportiOccupanti, crnApportiApparecchiature}) {
        riga->setHidden(!campi_.RigheUtenza);
        riga->setEnabled(campi_.RigheUtenza);
    }
    btnProspettoOccupanti->setEnabled(campi_.PickerOccupantiAbilitato);
    btnProspettoApparechiature->setEnabled(campi_.PickerApparecchiatureAbilitato);
}

// Recalculates from what the controls show now. The checks call it after an accepted entry and
// Apply calls it when there is no total yet.
void frmApportiTermici::CalcolaApportiInterni()
{
    LeggiCampi();
    mApportiInterni::CalcolaApportiInterni(campi_);
    ScriviCampi();
}

void frmApportiTermici::ApplicaDestinazioneUso()
{
    LeggiCampi();
    mApportiInterni::ApplicaDestinazioneUso(campi_);
    ScriviCampi();
}

void frmApportiTermici::PassoUD1(int passo)
{
    const int n = static_cast<int>(txtNumUnita->RealNumber()) + passo;
    // Stops at the ends of the accepted range: from 1 a step down gives 0, which becomes 1, and
    // from 9999 a step up stays at 9999.
    txtNumUnita->setText(QString::number(std::clamp(n, 1, 9999)));
}

// --- Records and panel ---------------------------------------------------------------

void frmApportiTermici::CaricaElemento(int r)
{
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    // A copy, so the record's values stay fixed while the list reactions below run. The origin is
    // stored as text, and toInt gives 0 for an empty or unreadable one, which selects the first
    // entry.
    const DatiApporto d = stato_.Elementi[std::size_t(r)];
    VerificatoreCampi& v = Verificatore();
    // The checks are held back because the boxes hold a mixture of two records until the last one
    // is written.
    v.Sospendi(true);
    txtDescrizione->setText(d.Descrizione);
    // The lists' reactions run first; the record's values then prevail.
    cmbOrigineDati->setCurrentIndex(d.OrigineDeiDati.trimmed().toInt());
    // A stored use that the list does not have is shown as no selection, so that the check on this
    // list asks for one instead of another use being shown.
    cmbDestinazioneUso->setCurrentIndex(d.DestinazioneUso >= 0 && d.DestinazioneUso < cmbDestinazioneUso->count()
                                            ? d.DestinazioneUso
                                            : -1);
    // A gain left empty shows empty; a 0 typed (or stored) shows 0.
    const auto guadagno = [](const CampoSingolo& g) {
        // The gains are optional values. One that is unset, infinite or not a number gives an
        // empty box, which SalvaApporto later reads as empty again.
        return g && std::isfinite(*g) ? mGlobal::FormattaNumeroLocale(*g, "0.00") : QString();
    };
    txtApportiGlobali->setText(guadagno(d.ApportiGlobali));
    txtApportiOccupanti->setText(guadagno(d.ApportiOccupanti));
    txtApportiApparecchiature->setText(guadagno(d.ApportiApparecchiature));
    // A count or an area of 0 is refused by the checks: one stored is not
    // known, shown empty for the check to name it.
    txtNumUnita->setText(d.NumeroUnita == 0 ? QString() : QString::number(d.NumeroUnita));
    txtArea->setText(CampiImpianto::NumeroNonNullo(d.SuperficieUtileDiPavimento, "0.00"));
    // Comes after the lists, whose reactions may have worked on a half-loaded panel: the total
    // shown is the one stored in the record.
    txtApportiInterni->setText(mGlobal::FormattaNumeroLocale(d.ApportiInterni, "0.00"));
    v.Sospendi(false);
}

void frmApportiTermici::AzzeraDettaglio()
{
    VerificatoreCampi& v = Verificatore();
    v.Sospendi(true);
    cmbOrigineDati->AzzeraSelezione();
    cmbDestinazioneUso->AzzeraSelezione();
    for (QLineEdit* t : {static_cast<QLineEdit*>(txtDescrizione), static_cast<QLineEdit*>(txtApportiGlobali),
                         static_cast<QLineEdit*>(txtApportiOccupanti),
                         static_cast<QLineEdit*>(txtApportiApparecchiature), static_cast<QLineEdit*>(txtArea),
                         txtApportiInterni})
        t->clear();
    // A new record starts with one unit, the smallest count the check accepts, while the other
    // boxes start empty.
    txtNumUnita->setText(QStringLiteral("1"));
    v.Sospendi(false);
}

void frmApportiTermici::SalvaApporto(int r)
{
    // The gains worked out from what the boxes show (a value picked or typed
    // and not left yet); boxes that give none (no area, no gains per m²)
    // leave the gains the record holds.
    LeggiCampi();
    // Kept before the calculation because that may empty the text. With 250 shown and no area
    // entered the result is empty, and 250 is put back and stored.
    const QString mostrati = campi_.ApportiInterni;
    mApportiInterni::CalcolaApportiInterni(campi_);
    if (campi_.ApportiInterni.isEmpty())
        campi_.ApportiInterni = mostrati;
    // The record is filled from the controls, not from campi_, so the new total has to reach its
    // box before the lines below read it.
    ScriviCampi();
    // Tested after the calculation: for a row outside the list the panel is still brought up to
    // date but nothing is stored.
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    DatiApporto& d = stato_.Elementi[std::size_t(r)];
    const auto numero = [](const QLineEdit* t) { return mGlobalFunctions::LeggiNumeroLocale(t->text()); };
    d.Descrizione = txtDescrizione->text().trimmed();
    d.DestinazioneUso = cmbDestinazioneUso->currentIndex();
    d.NumeroUnita = mGlobal::ArrotondaIntero16(numero(txtNumUnita));
    d.SuperficieUtileDiPavimento = static_cast<float>(numero(txtArea));
    // Written as the index in text form, the form that CaricaElemento turns back into a number.
    d.OrigineDeiDati = QString::number(cmbOrigineDati->currentIndex());
    d.ApportiInterni = static_cast<float>(numero(txtApportiInterni));
    // These three keep an empty box apart from a typed 0, a difference CaricaElemento shows again.
    // The plain numbers above have no such state.
    d.ApportiGlobali = CampiImpianto::LeggiNoto(txtApportiGlobali);
    d.ApportiOccupanti = CampiImpianto::LeggiNoto(txtApportiOccupanti);
    d.ApportiApparecchiature = CampiImpianto::LeggiNoto(txtApportiApparecchiature);
}

QList<QWidget*> frmApportiTermici::CampiVerifica() const
{
    // The total is left out: it is computed, its box is disabled, and Apply tests it separately.
    return {txtDescrizione,      cmbOrigineDati,           cmbDestinazioneUso, txtApportiGlobali,
            txtApportiOccupanti, txtApportiApparecchiature, txtNumUnita,        txtArea};
}

bool frmApportiTermici::Apply()
{
    if (!Verificatore().Verifica(CampiVerifica()))
        return false;
    // A total other than 0 is enough here. SalvaApporto works it out again before storing, so a
    // value changed in the meantime still counts.
    if (mGlobalFunctions::LeggiNumeroLocale(txtApportiInterni->text()) != 0.0)
        return true;
    // A value may have been picked or typed without leaving its box yet, so the total is
    // calculated once more before the record is refused.
    CalcolaApportiInterni();
    if (mGlobalFunctions::LeggiNumeroLocale(txtApportiInterni->text()) != 0.0)
        return true;
    // No gains: the use (or the gains it leaves to type) is what is missing.
    Verificatore().Segnala(cmbDestinazioneUso, 1);
    if (cmbDestinazioneUso->isEnabled() && cmbDestinazioneUso->isVisible())
        cmbDestinazioneUso->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmApportiTermici::btnSalva_Click()
{
    if (!gestore_->Salva())
        return false;
    // Reached when the manager has stored the record; a save that was refused leaves the project
    // unmarked.
    Modificato();
    return true;
}

void frmApportiTermici::btnRipristina_Click()
{
    gestore_->Ripristina();
}

void frmApportiTermici::ResetForm()
{
    VerificatoreCampi& v = Verificatore();
    v.Sospendi(true);
    cmbOrigineDati->AzzeraSelezione();
    cmbDestinazioneUso->AzzeraSelezione();
    // The search goes through the whole tree under the page, so it also clears the disabled total.
    // The number of units becomes empty here, while AzzeraDettaglio sets it to 1.
    for (QLineEdit* t : findChildren<QLineEdit*>())
        t->clear();
    // campi_ has to be read again after the clearing, or ScriviCampi would put the old texts back
    // into the boxes.
    LeggiCampi();
    mApportiInterni::NascondiRigheUtenza(campi_);
    ScriviCampi();
    // The list is emptied while the checks are still held back, so no blank field is reported on
    // the way.
    gestore_->AzzeraElenco();
    v.Sospendi(false);
}

void frmApportiTermici::VisualizzaGriglia()
{
    // Shown again through the kit: a calculation that reads the zone again
    // keeps the element under the caret.
    gestore_->Ricarica(true);
}

void frmApportiTermici::EliminaRigaGriglia(int record, int riga)
{
    gestore_->EliminaRigaGriglia(record, riga);
}

void frmApportiTermici::AzzeraZonaApportiTermici(int riga)
{
    // Clears the record in the stored state alone; the grid is not drawn again here.
    stato_.AzzeraZonaApportiTermici(riga);
}

bool frmApportiTermici::CompattaZone()
{
    return gestore_->CompattaZone();
}

void frmApportiTermici::Action(int id)
{
    gestore_->Action(id, FiltroElementi);
}

void frmApportiTermici::AbilitaAggiungiDuplica(bool disponibili)
{
    btnGrid->ImpostaAbilitato(PannelloAttivita::Aggiungi, disponibili);
    btnGrid->ImpostaAbilitato(PannelloAttivita::Duplica, disponibili);
}

// --- Standard tables ---------------------------------------------------------------------

void frmApportiTermici::btnProspettoGlobali_Click()
{
    // This table depends on the selected use. A use without a table gives an empty file name, and
    // then the window does not open.
    const mApportiInterni::Prospetto p = mApportiInterni::ProspettoGlobali(cmbDestinazioneUso->currentIndex());
    if (p.File.isEmpty())
        return;
    Prospetto->setNomeRisultato(txtApportiGlobali);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, p.File, p.Didascalia);
}

void frmApportiTermici::btnProspettoOccupanti_Click()
{
    const mApportiInterni::Prospetto p = mApportiInterni::ProspettoOccupanti();
    // One fixed table, whatever the use, so there is no empty case to test as in
    // btnProspettoGlobali_Click.
    Prospetto->setNomeRisultato(txtApportiOccupanti);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, p.File, p.Didascalia);
}

void frmApportiTermici::btnProspettoApparechiature_Click()
{
    const mApportiInterni::Prospetto p = mApportiInterni::ProspettoApparecchiature();
    // Naming the box comes before showing the table, because the result is delivered to whatever
    // box was named last.
    Prospetto->setNomeRisultato(txtApportiApparecchiature);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, p.File, p.Didascalia);
}

void frmApportiTermici::Prospetto_RitornaRisultato(QObject* destinazione, const QString& valore)
{
    // Only the page's own gains fields take a picked value.
    auto* campo = qobject_cast<QLineEdit*>(destinazione);
    // The cast gives null for a null target or one that is not a line edit, so both are refused
    // together with the page's other boxes, such as the area.
    if (!campo || !(campo == txtApportiGlobali || campo == txtApportiOccupanti || campo == txtApportiApparecchiature))
        return;
    // The total does not follow at once: SalvaApporto works it out from the boxes before storing.
    campo->setText(mApportiInterni::ValoreDaProspetto(valore));
}

// --- Hosting -------------------------------------------------------------------------------

void CollegaApportiTermici(Progetto& progetto, frmApportiTermici& pagina)
{
    // The functions registered below stay with the project and may be called after the page is
    // gone. QPointer turns null when the page is deleted, and then just the section's own step
    // runs.
    QPointer<frmApportiTermici> p(&pagina);
    // The entry as registered so far. Its functions are kept and called inside the new ones, and
    // the parts not replaced below pass on unchanged through the copy.
    const VoceSezioneZona prima = progetto.Sezioni.Voce(SezioneZona::ApportiTermiciInterni);
    VoceSezioneZona voce = prima;
    voce.Leggi = [p, leggi = prima.Leggi](const XmlNode& zona, QString* messaggio) {
        // A section without a reading function counts as read. The grid is refreshed even after a
        // failure, so it shows whatever the records hold at that point.
        const bool ok = leggi ? leggi(zona, messaggio) : true;
        if (p)
            p->VisualizzaGriglia();
        return ok;
    };
    voce.Azzera = [p, azzera = prima.Azzera] {
        // The records are cleared before the page, which then resets its panel and list over the
        // emptied data.
        if (azzera)
            azzera();
        if (p)
            p->ResetForm();
    };
    voce.Compatta = [p, compatta = prima.Compatta] {
        // Comes before the section is compacted, so that an element still open in the panel is
        // dealt with first. If this is refused, the step fails with the records as they were.
        if (p && !ConfermaElementoPrimaDelSalvataggio(*p, p->Gestore()))
            return false;
        const bool ok = compatta ? compatta() : true;
        // The page compacts just after the section's own step has succeeded; after a failure it
        // leaves its list alone.
        if (p && ok)
            p->CompattaZone();
        return ok;
    };
    // Puts the wrapped entry in place of the earlier one. Calling this function again for the same
    // page would wrap the wrappers, and the page would then do its part twice.
    progetto.Sezioni.Registra(SezioneZona::ApportiTermiciInterni, voce);

    // A plain pointer, captured by the functions given to the page, so the project has to outlive
    // the page's use of them.
    Progetto* pr = &progetto;
    // A notification that is already set is left in place, so it can be chosen before this call.
    if (!pagina.SegnalaModifica)
        pagina.SegnalaModifica = [pr] { pr->ProgettoModificato = true; };
    // The filter is read from the project at each call instead of being copied, so a change made
    // later takes effect at the next command.
    pagina.FiltroElementi = [pr] { return pr->FiltroElementi; };
}
