/*
 * Edits the heat-capacity elements of a zone: a grid lists the records, a detail panel shows one,
 * and callbacks load, clear, check and store it. The chosen origin decides which blocks are shown
 * and where the capacity comes from: the table lists (0), typing (1) or a project component (2).
 * Blocks not in use are disabled and so pass the checks, which lets one set of rules serve
 * whichever origin is chosen. List reactions also run when code changes a selection, so loading
 * writes the origin first, then code and side, then the figures, then the table lists.
 */
#include "input/ui/capacita/frm_capacita_termica.h"

#include "app/contesto_applicazione.h"
#include "app/liste_zona.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/pagina_capacita_termica.h"
#include "engine/envelope/formule_involucro.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/campi_involucro.h"
#include "input/ui/campi_impianto.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/elenco_pagina.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/prospetti.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"
#include "xml/percorsi_xml.h"
#include "xml/xml_node.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The caption follows the quantity in the box: per square metre for an element with an area, the
// whole element for a floor, whose area is set to 1.00.
const QString kAreica = QStringLiteral("Capacità termica areica [kJ/(m²·K)]");
const QString kTotale = QStringLiteral("Capacità termica [kJ/K]");
const QString kFileProspetto = QStringLiteral("11300-1_Prospetto_16.txt");
const QString kTitoloProspetto = QStringLiteral("UNI/TS 11300-1:2008 prospetto 16");
constexpr int kLarghezzaEtichetta = 250;

using CampiInvolucro::Casella;
using CampiInvolucro::Formatta;
using CampiInvolucro::MostraBlocco;
using CampiInvolucro::Scelta;

// A block of the detail panel: the label on the left, the field after it.
QWidget* Blocco(QWidget* parent, QLabel* etichetta, QWidget* campo)
{
    return CampiInvolucro::Riga(parent, etichetta, campo, {.Larghezza = kLarghezzaEtichetta});
}

// Text that is not a whole number gives -1, which as a list index means nothing chosen: " 2 "
// gives 2, "x" gives -1.
int IndiceParte(const QString& parte)
{
    bool ok = false;
    const int i = parte.trimmed().toInt(&ok);
    return ok ? i : -1;
}

// The elements' grid: origin, code, description, area and areal heat capacity.
DescrizioneElenco<DatiCapacitaTermica> Descrizione()
{
    using D = DatiCapacitaTermica;
    // The description serves as the record's key, given both as a text to read and as the member
    // itself. The formats of the two numeric columns match those CaricaElemento uses for the
    // boxes.
    return {.Nome = QStringLiteral("rptCapacitaTermica"),
            .Colonne = {{QStringLiteral("Origine dati"), 150,
                         Cella::Voce(&D::Origine_Dei_Dati, ModuloB::ListaOriginiCapacitaTermica)},
                        {QStringLiteral("Codice del componente"), 150, Cella::Testo(&D::Codice_Struttura)},
                        {QStringLiteral("Descrizione"), 250, [](const D& d) { return d.Descrizione.trimmed(); }},
                        {QStringLiteral("Superficie\n[m²]"), 110, Cella::Numero(&D::Superficie, "0.00")},
                        {QStringLiteral("Capacità termica\n [kJ/(m²·K)]"), 110, Cella::Numero(&D::Capacita, "0.000")}},
            .Chiave = Cella::Testo(&D::Descrizione),
            .CampoChiave = &D::Descrizione,
            .Azzera = &PaginaCapacitaTermica::AzzeraRecord,
            .Riscaldamento = &D::Riscaldamento,
            .Raffrescamento = &D::Raffrescamento,
            .TestoVuoto = ucReport::TestoVuoto()};
}

} // namespace

frmCapacitaTermica* CreaPaginaCapacitaTermica(ContestoApplicazione& contesto, PaginaCapacitaTermica& stato,
                                              QWidget* parent)
{
    return new frmCapacitaTermica(contesto, stato, parent);
}

// Instantiates the list page template for this state and record, so that its members are compiled
// in this unit.
template class PaginaElencoZona<PaginaCapacitaTermica, DatiCapacitaTermica>;

// The order of the calls matters: the rules and the list callbacks take pointers to the panel's
// fields, so the panel is built before ImpostaRegole and CollegaElenco, and the zone is loaded
// last, when fields, rules and callbacks are in place.
frmCapacitaTermica::frmCapacitaTermica(ContestoApplicazione& contesto, PaginaCapacitaTermica& stato,
                                       QWidget* parent)
    : PaginaElencoZona(contesto, {mPagine::CapacitaTermica, 10}, stato, Descrizione(), parent)
{
    // One table window serves the page's whole life; being a child of the page it is deleted with
    // it, and its result signal is connected just once.
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmCapacitaTermica::Prospetto_RitornaRisultato);

    CostruisciGriglia();
    CostruisciDettaglio();
    ImpostaRegole();

    CollegaElenco({.Pannello = fraDettaglio, .PrimoCampo = txtCodiceStruttura,
                   .Carica = [this](int r) { CaricaElemento(r); },
                   .Azzera = [this] { PulisciDettaglio(); },
                   .Memorizza = [this](int r) { MemorizzaElemento(r); },
                   .Applica = [this] { return Apply(); },
                   .TestoAzzera = QStringLiteral("Attenzione! <LineBreak/>Questa operazione "
                                                 "elimina tutti gli elementi dell'elenco. Continuare?")});

    CompletaCostruzione();
    RicaricaZona();
}

frmCapacitaTermica::~frmCapacitaTermica() = default;

void frmCapacitaTermica::CostruisciGriglia()
{
    rptCapacitaTermica = CostruisciGrigliaElenco(QStringLiteral("Elementi"));
}

void frmCapacitaTermica::CostruisciDettaglio()
{
    QVBoxLayout* l = nullptr;
    fraDettaglio = AggiungiDettaglio(l);
    QWidget* c = fraDettaglio->Contenuto();

    cmbOrigineCapacita = Scelta(c, "cmbOrigineCapacita", ModuloB::ListaOriginiCapacitaTermica(), 280);
    crnOrigine = Blocco(c, new QLabel(QStringLiteral("Origine dati")), cmbOrigineCapacita);

    txtCodiceStruttura = new QLineEdit(c);
    txtCodiceStruttura->setObjectName(QStringLiteral("txtCodiceStruttura"));
    txtCodiceStruttura->setMaxLength(20);
    txtCodiceStruttura->setFixedWidth(280);
    crnCodice = Blocco(c, new QLabel(QStringLiteral("Codice del componente")), txtCodiceStruttura);

    txtDescrizione = new QLineEdit(c);
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    txtDescrizione->setMaxLength(64);
    txtDescrizione->setFixedWidth(280);
    crnDescrizione = Blocco(c, new QLabel(QStringLiteral("Descrizione")), txtDescrizione);

    txtSuperficie = Casella(c, "txtSuperficie");
    crnSuperficie = Blocco(c, new QLabel(QStringLiteral("Superficie di involucro  [m²]")), txtSuperficie);

    cmbLato = Scelta(c, "cmbLato", ModuloB::ListaLati(), 140);
    crnLato = Blocco(c, new QLabel(QStringLiteral("Utilizza il lato")), cmbLato);

    // The five table lists and their button share one container, so that an origin shows or hides
    // them in a single step.
    crnCaratteristiche = new QWidget(c);
    auto* g = new QGridLayout(crnCaratteristiche);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(8);
    cmbIntonaci = Scelta(crnCaratteristiche, "cmbIntonaci", ModuloB::ListaIntonaci(), 240);
    cmbIsolamento = Scelta(crnCaratteristiche, "cmbIsolamento", ModuloB::ListaIsolamenti(), 240);
    cmbParetiEsterne = Scelta(crnCaratteristiche, "cmbParetiEsterne", ModuloB::ListaParetiEsterneGesso(), 240);
    cmbPavimenti = Scelta(crnCaratteristiche, "cmbPavimenti", ModuloB::ListaRivestimentiPavimento(), 240);
    cmbNumeroPiani = Scelta(crnCaratteristiche, "cmbNumeroPiani", ModuloB::ListaNumeroPianiCapacita(), 240);
    const std::pair<const char*, ComboScelta*> righe[] = {
        {"Intonaci", cmbIntonaci},           {"Isolamento", cmbIsolamento}, {"Pareti esterne", cmbParetiEsterne},
        {"Pavimenti", cmbPavimenti},         {"Numero di piani", cmbNumeroPiani},
    };
    int riga = 0;
    for (const auto& [testo, combo] : righe) {
        auto* e = new QLabel(QString::fromUtf8(testo), crnCaratteristiche);
        e->setFixedWidth(kLarghezzaEtichetta);
        g->addWidget(e, riga, 0);
        g->addWidget(combo, riga, 1);
        ++riga;
    }
    btnProspettoCapacita =
        CampiInvolucro::PulsanteProspetto(crnCaratteristiche, "btnProspettoCapacita", kTitoloProspetto);
    // The button stands beside the first list; the empty fourth column takes the spare width and
    // keeps the others to the left.
    g->addWidget(btnProspettoCapacita, 0, 2);
    g->setColumnStretch(3, 1);

    txtCapacitaTermica = Casella(c, "txtCapacitaTermica");
    lblCapacitaTermica = new QLabel(kAreica);
    lblCapacitaTermica->setObjectName(QStringLiteral("lblCapacitaTermica"));
    crnCapacita = Blocco(c, lblCapacitaTermica, txtCapacitaTermica);

    // One fixed order: each origin hides the blocks it does not use.
    for (QWidget* b : {crnOrigine, crnCodice, crnDescrizione, crnSuperficie, crnLato, crnCaratteristiche, crnCapacita})
        l->addWidget(b);

    // The picker draws over the page.
    ucReport1 = new ucReport(Contesto(), this);
    ImpostaSelettori({ucReport1});
    VerificatoreCampi::SenzaConvalida(ucReport1->Lista());
    // The picker is opened on opaque components and floors, the same two kinds that
    // CaricaDatiStruttura accepts.
    CampoCodice = new CampoCodiceComponente(
        ucReport1, txtCodiceStruttura, vp(),
        [this] { ucReport1->VisualizzaComponenti(1, QStringLiteral("Opaco"), QStringLiteral("Pavimento")); },
        {QStringLiteral("Opaco"), QStringLiteral("Pavimento")}, this);
    // Both handlers end in CodiceArrivato; they differ in whether the description that comes with
    // the code is written to the panel.
    CampoCodice->AllaScelta = [this](const QString&, const QString& descrizione) {
        CodiceArrivato(descrizione, false);
    };
    CampoCodice->AlRilascio = [this](const QString&, const QString& descrizione) {
        CodiceArrivato(descrizione, true);
    };

    // Attached after the lists are filled and after the picker exists: the reactions touch fields
    // all over the panel, and OrigineCambiata hides the picker.
    cmbOrigineCapacita->ImpostaReazione([this](int i) { OrigineCambiata(i); });
    cmbIntonaci->ImpostaReazione([this](int i) { IntonacoCambiato(i); });
    cmbIsolamento->ImpostaReazione([this](int i) { IsolamentoCambiato(i); });
    cmbParetiEsterne->ImpostaReazione([this](int) { CalcolaCapacitaProspetto(); });
    cmbPavimenti->ImpostaReazione([this](int) { CalcolaCapacitaProspetto(); });
    cmbNumeroPiani->ImpostaReazione([this](int) { CalcolaCapacitaProspetto(); });
    cmbLato->ImpostaReazione([this](int i) { LatoCambiato(i); });
    connect(btnProspettoCapacita, &QToolButton::clicked, this, &frmCapacitaTermica::btnProspettoCapacita_Click);

    // The state before an origin is chosen: no capacity can be typed, and the table and code
    // blocks are hidden.
    txtCapacitaTermica->setEnabled(false);
    btnProspettoCapacita->setEnabled(false);
    MostraBlocco(crnCaratteristiche, false);
    MostraBlocco(crnCodice, false);
}

void frmCapacitaTermica::ImpostaRegole()
{
    using namespace CampiInvolucro;
    VerificatoreCampi& v = Verificatore();
    v.Regola(cmbOrigineCapacita, RegolaScelta(cmbOrigineCapacita));
    // These lists matter for some origins only. When their block is hidden it is disabled as well,
    // so an empty selection there does not stop a save.
    for (ComboScelta* c : {cmbLato, cmbIntonaci, cmbIsolamento, cmbParetiEsterne, cmbPavimenti, cmbNumeroPiani})
        v.Regola(c, RegolaScelta(c), false);
    // This check also loads the component. The side is preset before the capacity is read, because
    // the capacity of an opaque component depends on it. While Apply runs the side is left alone:
    // presetting it again would undo a side the user chose, say the outer one for an element whose
    // preset is the inner.
    v.Regola(txtCodiceStruttura, RegolaCodice(txtCodiceStruttura, inApply_, [this](const QString& codice) {
        if (!inApply_)
            PresetLato(codice);
        XmlNode nodo;
        QString descrizione;
        // An unknown code, or a component of another kind, gives message 8 and leaves description
        // and capacity as they were.
        if (!CaricaDatiStruttura(codice, nodo, descrizione))
            return EsitoCampo::Standard(8);
        CaricaCapacitaComponente(nodo);
        txtDescrizione->setText(descrizione);
        return EsitoCampo::Ok();
    }));
    v.Regola(txtDescrizione, RegolaDescrizione(txtDescrizione));
    v.Regola(txtSuperficie, RegolaPositivo(txtSuperficie, 9999999.0f), true,
             [this] { txtSuperficie->Riformatta("0.00"); });
    // The check passes over this box while it is disabled, that is for the table and component
    // origins; Apply tests those for an empty capacity on its own.
    v.Regola(txtCapacitaTermica, RegolaPositivo(txtCapacitaTermica, 999.0f), true,
             [this] { txtCapacitaTermica->Riformatta("0.000"); });
}

// --- Origins and blocks -------------------------------------------------------------

void frmCapacitaTermica::OrigineCambiata(int indice)
{
    lblCapacitaTermica->setText(kAreica);
    if (indice == 0) {
        txtCapacitaTermica->setEnabled(false);
        txtCapacitaTermica->clear();
        btnProspettoCapacita->setEnabled(true);
        txtCodiceStruttura->clear();
        // Each list that loses its selection runs its reaction, which works out the table figure
        // again; with no number of storeys chosen the capacity box ends up empty.
        for (ComboScelta* c : {cmbIntonaci, cmbIsolamento, cmbParetiEsterne, cmbPavimenti, cmbNumeroPiani, cmbLato})
            c->AzzeraSelezione();
        MostraBlocco(crnCaratteristiche, true);
        MostraBlocco(crnCodice, false);
        MostraBlocco(crnLato, false);
        MostraBlocco(crnSuperficie, true);
        txtDescrizione->setEnabled(true);
        txtSuperficie->setEnabled(true);
    } else if (indice == 2) {
        MostraBlocco(crnCodice, true);
        MostraBlocco(crnLato, true);
        MostraBlocco(crnCaratteristiche, false);
        txtCapacitaTermica->setEnabled(false);
        // Locked because the check of the code writes the component's own description here.
        txtDescrizione->setEnabled(false);
        btnProspettoCapacita->setEnabled(false);
        // Comes after the side block is shown, since the component decides whether the side can be
        // changed, whether the area is shown and which caption the capacity has.
        MostraComponentePavimento(ModuloB::VerificaPavimento(Contesto(), txtCodiceStruttura->text()));
    } else {
        // Reached for a typed capacity and also for no selection (-1). CaricaElemento and
        // PulisciDettaglio pass through -1 on purpose, so code and side are cleared on the way and
        // have to be written after the origin.
        btnProspettoCapacita->setEnabled(false);
        MostraBlocco(crnCaratteristiche, false);
        MostraBlocco(crnCodice, false);
        MostraBlocco(crnLato, false);
        cmbOrigineCapacita->setEnabled(true);
        txtCapacitaTermica->setEnabled(true);
        txtSuperficie->setEnabled(true);
        txtCodiceStruttura->clear();
        cmbLato->AzzeraSelezione();
        MostraBlocco(crnSuperficie, true);
        txtDescrizione->setEnabled(true);
    }
    ucReport1->hide();
}

// The blocks of a component: a floor has no area of its own (1.00) and is
// read from its inner side.
void frmCapacitaTermica::MostraComponentePavimento(bool pavimento)
{
    if (pavimento) {
        MostraBlocco(crnSuperficie, false);
        cmbLato->setEnabled(false);
        // The box is disabled by itself besides its block, so showing the block again is not
        // enough: the box must be enabled too, as OrigineCambiata does for the other origins.
        txtSuperficie->setEnabled(false);
        lblCapacitaTermica->setText(kTotale);
    } else {
        MostraBlocco(crnSuperficie, true);
        cmbLato->setEnabled(true);
        txtSuperficie->setEnabled(true);
        lblCapacitaTermica->setText(kAreica);
    }
}

// --- The table ----------------------------------------------------------------------

void frmCapacitaTermica::RiempiPareti()
{
    // The wall entries depend on both plaster and isolation, so the list is rebuilt from the two
    // present indexes. With isolation 0 the first entry is chosen at once.
    const int isolamento = cmbIsolamento->currentIndex();
    cmbParetiEsterne->Riempi(PaginaCapacitaTermica::ListaPareti(cmbIntonaci->currentIndex(), isolamento));
    if (isolamento == 0)
        cmbParetiEsterne->setCurrentIndex(0);
}

void frmCapacitaTermica::IntonacoCambiato(int indice)
{
    // With the plaster cleared the walls are still refilled if an isolation is chosen. The figure
    // is worked out in either case, so that it never outlasts the choices it came from.
    if (indice >= 0 || cmbIsolamento->currentIndex() >= 0)
        RiempiPareti();
    CalcolaCapacitaProspetto();
}

void frmCapacitaTermica::IsolamentoCambiato(int indice)
{
    if (indice >= 0)
        RiempiPareti();
    CalcolaCapacitaProspetto();
}

void frmCapacitaTermica::CalcolaCapacitaProspetto()
{
    const int piani = cmbNumeroPiani->currentIndex();
    // Until every choice of the table is made there is no figure: the box stays empty.
    if (piani < 0) {
        txtCapacitaTermica->clear();
        return;
    }
    const float valore = PaginaCapacitaTermica::CalcolaCapacitaProspetto(
        cmbIntonaci->currentIndex(), cmbIsolamento->currentIndex(), cmbParetiEsterne->currentIndex(),
        cmbPavimenti->currentIndex(), piani);
    // A result of 0 shows an empty box instead of 0.000, and Apply then refuses the element.
    txtCapacitaTermica->setText(CampiImpianto::NumeroNonNullo(valore, "0.000"));
}

void frmCapacitaTermica::btnProspettoCapacita_Click()
{
    // The target box is set before the table opens, so that a pick has a place to go.
    Prospetto->setNomeRisultato(txtCapacitaTermica);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, kFileProspetto, kTitoloProspetto);
}

// A pick arrives as six parts: the figure, then the indexes of plaster, isolation, walls, floors
// and storeys. "165,5?vlx?1?vlx?2?vlx?0?vlx?1?vlx?2" writes 165.5 with two decimals and then
// selects 1, 2, 0, 1 and 2. A list that changes runs its reaction, which replaces the figure with
// the one calculated from the selections.
void frmCapacitaTermica::Prospetto_RitornaRisultato(QObject* destinazione, const QString& testo)
{
    const QStringList parti = testo.split(QStringLiteral("?vlx?"));
    // A table text that is not the six parts of a pick leaves the panel as it is.
    if (parti.size() < 6)
        return;
    auto* campo = qobject_cast<CasellaNumerica*>(destinazione);
    // A destination that is not a numeric box falls back to the capacity box.
    if (!campo)
        campo = txtCapacitaTermica;
    QString valore = parti.at(0).trimmed();
    // The figure may carry a decimal comma; LeggiNumero, unlike LeggiNumeroLocale, is given a
    // point whatever the locale.
    valore.replace(u',', u'.');
    campo->setText(Formatta(mGlobalFunctions::LeggiNumero(QStringView(valore)), "0.00"));
    // Plaster and isolation go before the walls, because their reactions refill the wall list and
    // a wall chosen earlier would be lost.
    cmbIntonaci->setCurrentIndex(IndiceParte(parti.at(1)));
    cmbIsolamento->setCurrentIndex(IndiceParte(parti.at(2)));
    cmbParetiEsterne->setCurrentIndex(IndiceParte(parti.at(3)));
    cmbPavimenti->setCurrentIndex(IndiceParte(parti.at(4)));
    cmbNumeroPiani->setCurrentIndex(IndiceParte(parti.at(5)));
}

// --- Components ---------------------------------------------------------------------

bool frmCapacitaTermica::CaricaDatiStruttura(const QString& codice, XmlNode& nodo, QString& descrizione) const
{
    // Succeeds for a component of type 1 or a floor. A code that is not found empties `nodo`, but
    // a component of another kind leaves it filled, so callers must go by the result and not by
    // the node. On failure `descrizione` is not touched.
    const QString c = codice.toUpper();
    if (!ModuloB::TrovaStrutturaProgetto(Contesto(), c, nodo)) {
        nodo = XmlNode();
        return false;
    }
    const double tipo = mGlobalFunctions::LeggiNumero(
        QStringView(mCalcolo::LeggiContenuto(nodo, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Codice"))));
    if (tipo != 1.0 && !ModuloB::VerificaPavimento(Contesto(), c))
        return false;
    descrizione = ModuloB::LeggiDescrizioneStruttura(Contesto(), c, 1);
    return true;
}

// Puts the component's capacity in the box: for type 1 the figure of the chosen side, for type 4
// with special type 1 (a floor) its single figure. The floor case also sets area and side, since
// neither can be chosen there.
void frmCapacitaTermica::CaricaCapacitaComponente(const XmlNode& nodo)
{
    if (!nodo)
        return;
    const double tipo = mGlobalFunctions::LeggiNumero(
        QStringView(mCalcolo::LeggiContenuto(nodo, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Codice"))));
    double valore = 0.0;
    if (tipo == 1.0) {
        const int lato = cmbLato->currentIndex();
        // Without a side there is nothing to pick between the two figures; LatoCambiato calls
        // again once a side is chosen.
        if (lato < 0)
            return;
        valore = mGlobalFunctions::LeggiNumero(QStringView(mCalcolo::LeggiContenuto(
            nodo, QStringLiteral("Dati_Componente"), QStringLiteral("Output"),
            QStringLiteral("Capacita_Termica_Specifica"), lato == 0 ? QStringLiteral("Internal") : QStringLiteral("External"))));
        MostraComponentePavimento(false);
    } else if (tipo == 4.0 && ModuloB::LeggiTipoSpeciale(nodo) == 1) {
        valore = mGlobalFunctions::LeggiNumero(QStringView(mCalcolo::LeggiContenuto(
            nodo, QStringLiteral("Dati_Componente"), QStringLiteral("Output"), QStringLiteral("Capacita_Termica_Specifica"))));
        // The floor's figure is in kJ/K for the whole element, so it goes with an area of 1.00.
        txtSuperficie->setText(Formatta(1.0, "0.00"));
        // The change of side runs LatoCambiato, which without the flag would look the component up
        // and enter this method a second time. The flag is lowered right after, so that later
        // choices by the user are followed.
        if (cmbLato->currentIndex() != 0) {
            caricamento_ = true;  // the side of a floor reads nothing more
            cmbLato->setCurrentIndex(0);
            caricamento_ = false;
        }
        MostraComponentePavimento(true);
    } else {
        MostraComponentePavimento(false);
    }
    txtCapacitaTermica->setText(Formatta(valore, "0.000"));
}

// Proposes the side from the position code of the component: 2 selects the inner side, whereas 5
// clears the list and leaves the choice to the user. A code not found in the project changes
// nothing. Selecting a side also runs LatoCambiato, which reads the capacity.
void frmCapacitaTermica::PresetLato(const QString& codice)
{
    XmlNode nodo;
    if (!ModuloB::TrovaStrutturaProgetto(Contesto(), codice.toUpper(), nodo))
        return;
    const double giacitura = mGlobalFunctions::LeggiNumero(QStringView(mCalcolo::LeggiContenuto(
        nodo, QStringLiteral("Dati_Componente"), QStringLiteral("Giacitura"), QStringLiteral("Codice"))));
    // Elements toward outside or unheated spaces face the zone with their inner side.
    if (giacitura == 1.0 || giacitura == 2.0 || giacitura == 3.0)
        cmbLato->setCurrentIndex(0);
    else
        cmbLato->AzzeraSelezione();
}

void frmCapacitaTermica::LatoCambiato(int indice)
{
    // A cleared list has no figure to read, and a side set by CaricaCapacitaComponente is already
    // being dealt with.
    if (indice < 0 || caricamento_)
        return;
    XmlNode nodo;
    QString descrizione;
    if (CaricaDatiStruttura(txtCodiceStruttura->text(), nodo, descrizione))
        CaricaCapacitaComponente(nodo);
}

// A code set by the picker is put through the same check as a typed one, which loads capacity and
// description. The description that came with the code is written after the check, because the
// check writes one too, and is cut to the box's 64 characters.
void frmCapacitaTermica::CodiceArrivato(const QString& descrizione, bool rilascio)
{
    PresetLato(txtCodiceStruttura->text());
    Verificatore().ValidateField(txtCodiceStruttura);
    if (rilascio)
        txtDescrizione->setText(descrizione.left(txtDescrizione->maxLength()));
}

// --- Load, clear, store -------------------------------------------------------------

void frmCapacitaTermica::CaricaElemento(int r)
{
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    // A copy, so the values written below stay those stored whatever the list reactions do on the
    // way.
    const DatiCapacitaTermica d = stato_.Elementi[std::size_t(r)];
    // The checks are suspended while the panel is half filled; there is no return before the
    // matching call at the end, which has to stay so.
    Verificatore().Sospendi(true);
    lblCapacitaTermica->setText(kAreica);
    // Through "none", so that the origin's layout runs even when it does not change.
    cmbOrigineCapacita->AzzeraSelezione();
    cmbOrigineCapacita->setCurrentIndex(d.Origine_Dei_Dati);
    txtCodiceStruttura->setText(d.Codice_Struttura);
    cmbLato->setCurrentIndex(d.Lato);
    // The reaction to the origin ran before the code was written, so the floor layout is decided
    // again here with the record's own code.
    if (d.Origine_Dei_Dati == 2) {
        const bool pavimento = ModuloB::VerificaPavimento(Contesto(), d.Codice_Struttura);
        MostraComponentePavimento(pavimento);
        MostraBlocco(crnLato, true);
    }
    txtDescrizione->setText(d.Descrizione);
    // An area or a capacity of 0 is refused by the checks: one stored is
    // not known, shown empty for the check to name it.
    txtSuperficie->setText(CampiImpianto::NumeroNonNullo(d.Superficie, "0.00"));
    // Written after the side, whose reaction may have put the component's present figure in the
    // box: the stored one takes its place.
    txtCapacitaTermica->setText(CampiImpianto::NumeroNonNullo(d.Capacita, "0.000"));
    // Plaster and isolation first, as they refill the walls. The reactions work the capacity out
    // from the table again, so for this origin the box ends with the calculated figure.
    if (d.Origine_Dei_Dati == 0) {
        cmbIntonaci->setCurrentIndex(d.Intonaco);
        cmbIsolamento->setCurrentIndex(d.Isolamento);
        cmbParetiEsterne->setCurrentIndex(d.Pareti_Esterne);
        cmbPavimenti->setCurrentIndex(d.Pavimento);
        cmbNumeroPiani->setCurrentIndex(d.Numero_Piani);
    }
    Verificatore().Sospendi(false);
}

// Prepares the panel for a blank element, with the component origin (2) already chosen. Clearing
// the origin first makes its layout run even if it was 2 before.
void frmCapacitaTermica::PulisciDettaglio()
{
    Verificatore().Sospendi(true);
    lblCapacitaTermica->setText(kAreica);
    txtCodiceStruttura->clear();
    txtDescrizione->clear();
    txtSuperficie->clear();
    txtCapacitaTermica->clear();
    cmbLato->AzzeraSelezione();
    cmbLato->setEnabled(true);
    cmbOrigineCapacita->AzzeraSelezione();
    cmbOrigineCapacita->setCurrentIndex(2);
    btnProspettoCapacita->setEnabled(false);
    txtCapacitaTermica->setEnabled(false);
    for (ComboScelta* c : {cmbIntonaci, cmbIsolamento, cmbParetiEsterne, cmbPavimenti, cmbNumeroPiani})
        c->AzzeraSelezione();
    // The lists just cleared recomputed the table value: a blank element has none.
    txtCapacitaTermica->clear();
    // Brings the area back in case the element shown before was a floor, which hides its block and
    // disables its box.
    MostraBlocco(crnSuperficie, true);
    txtSuperficie->setEnabled(true);
    Verificatore().Sospendi(false);
}

// Stores every field whatever the origin. A list without a selection is kept as -1 and an empty
// number as 0, which CaricaElemento turns back into an empty box.
void frmCapacitaTermica::MemorizzaElemento(int r)
{
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    DatiCapacitaTermica& d = stato_.Elementi[std::size_t(r)];
    d.Codice_Struttura = txtCodiceStruttura->text();
    d.Lato = cmbLato->currentIndex();
    d.Descrizione = txtDescrizione->text().trimmed();
    d.Superficie = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(txtSuperficie->text()));
    d.Origine_Dei_Dati = cmbOrigineCapacita->currentIndex();
    d.Capacita = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(txtCapacitaTermica->text()));
    d.Intonaco = cmbIntonaci->currentIndex();
    d.Isolamento = cmbIsolamento->currentIndex();
    d.Pareti_Esterne = cmbParetiEsterne->currentIndex();
    d.Pavimento = cmbPavimenti->currentIndex();
    d.Numero_Piani = cmbNumeroPiani->currentIndex();
}

// --- Public members -----------------------------------------------------------------

bool frmCapacitaTermica::Apply()
{
    // Raised only around the checks: it makes an empty code an error and keeps the code's rule
    // from presetting the side.
    inApply_ = true;
    const bool valido = Verificatore().Verifica({cmbOrigineCapacita, txtCodiceStruttura, txtDescrizione, cmbLato,
                                                 txtSuperficie, cmbIntonaci, cmbIsolamento, cmbParetiEsterne,
                                                 cmbPavimenti, cmbNumeroPiani, txtCapacitaTermica});
    inApply_ = false;
    if (!valido)
        return false;
    // A disabled capacity box passes its rule, so a table or component origin that gave no figure
    // is caught here with message 7. The focus goes to the origin, as the box itself cannot take
    // it.
    if (!txtCapacitaTermica->isEnabled() && txtCapacitaTermica->text().trimmed().isEmpty()) {
        mGlobalFunctions::MostraMessaggioStandard(Contesto(), 7);
        // Comes before the visibility test, because a field on a page that is not shown reports
        // itself as not visible.
        SetCurrentTabitem();
        if (cmbOrigineCapacita->isEnabled() && cmbOrigineCapacita->isVisible())
            cmbOrigineCapacita->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Clears the record in the page's state and leaves the panel's fields alone.
void frmCapacitaTermica::AzzeraElemento(int riga)
{
    stato_.AzzeraElemento(riga);
}

// Empties the panel without choosing an origin, unlike PulisciDettaglio, which selects the
// component one. No record is changed here.
void frmCapacitaTermica::ResetForm()
{
    Verificatore().Sospendi(true);
    // The casts give the braced list a single pointer type, which the loop needs to deduce it.
    for (QLineEdit* t : {txtCodiceStruttura, txtDescrizione, static_cast<QLineEdit*>(txtSuperficie),
                         static_cast<QLineEdit*>(txtCapacitaTermica)})
        t->clear();
    for (ComboScelta* c :
         {cmbOrigineCapacita, cmbLato, cmbIntonaci, cmbIsolamento, cmbParetiEsterne, cmbPavimenti, cmbNumeroPiani})
        c->AzzeraSelezione();
    // Has to follow the clearing of the lists: the reaction to an origin that becomes empty
    // enables the capacity box.
    txtCapacitaTermica->setEnabled(false);
    btnProspettoCapacita->setEnabled(false);
    ucReport1->hide();
    Verificatore().Sospendi(false);
    modifiche_.AzzeraElenco();
}
