/*
 * Builds and runs an input page that edits a list of emission and regulation sub-systems: a grid
 * of records with its task panel on top, and one detail panel for the record in hand. Records live
 * in the document state; CaricaSottosistema copies one into the fields and SalvaSottosistema
 * writes it back, both called through the list kit's hooks. Reactions on the choice lists show,
 * lock and recalculate dependent fields, and the field rules refuse values and refresh the table
 * efficiency as they run. The flag caricamento_ separates filling by code from edits by the user.
 * Table pickers hand their choice back through one common slot.
 */
#include "input/ui/emissione/frm_emissione_regolazione.h"

#include "app/contesto_applicazione.h"
#include "app/liste_impianti.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/impianto_emissione_regolazione.h"
#include "engine/plant/tabelle_emissione_regolazione.h"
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

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using CampiImpianto::kLarghezzaEtichetta;
using CampiImpianto::kLarghezzaLista;
using CampiImpianto::Etichetta;
using CampiImpianto::Gruppo;
using CampiImpianto::IndiceValido;
using CampiImpianto::LeggiLocale;
using CampiImpianto::NuovaLista;
using CampiImpianto::NuovoNumero;
using CampiImpianto::LeggiNoto;
using CampiImpianto::Numero;
using CampiImpianto::NumeroNoto;
using CampiImpianto::PulsanteProspetto;
using CampiImpianto::Riga;

// Stands in an efficiency box or cell where no number is shown. The regulation origin's reaction
// compares the box with this exact text to clear it, so writer and reader must share the constant.
const QString kCalc = QStringLiteral("CALC");
// Parts the fields of a picker's result. For example "3?vlx?1" splits into position 3 and position
// 1.
const QString kSeparatore = QStringLiteral("?vlx?");

// An efficiency as the grid and the boxes show it; "CALC" for 0.
QString Rendimento(float v)
{
    // An exact comparison is enough, because SalvaSottosistema stores a literal 0 for the emission
    // efficiency when its origin is not the typed one.
    return v == 0.0f ? kCalc : Numero(v);
}

// The subsystems' grid; the terminals' names depend on the room height.
DescrizioneElenco<DatiSottosistemaER> Descrizione()
{
    using D = DatiSottosistemaER;
    // Both season fields are set below, so the grid gets three special columns before these eight:
    // 11 in all, with the description at grid column 3. The initialisers must keep the order in
    // which the struct declares its members, or the code does not compile.
    return {.Nome = QStringLiteral("rptZEmissReg"),
            .Colonne = {{QStringLiteral("Descrizione"), 150, Cella::Testo(&D::Descrizione)},
                        {QStringLiteral("Altezza\nlocale [m]"), 80, [](const D& d) { return NumeroNoto(d.AltezzaLocale); },
                         false},
                        {QStringLiteral("Volume\nlordo [m³]"), 80, [](const D& d) { return NumeroNoto(d.Volume); }, false},
                        {QStringLiteral("Tipo terminali"), 150,
                         [](const D& d) {
                             // The stored position means something only beside the list for that
                             // record's height, so the list is picked record by record. An unknown
                             // height reads as 0, as it does when the panel is filled, and a
                             // position outside the list gives a blank cell.
                             return mArrayCombo::VociTerminaliEmissione(d.AltezzaLocale.value_or(0.0f)).value(d.Terminali);
                         },
                         false},
                        {QStringLiteral("Tipo regolazione"), 150,
                         Cella::Voce(&D::TipoRegolazione, mArrayCombo::ListaTipiRegolazione), false},
                        {QStringLiteral("Caratteristiche"), 150,
                         Cella::Voce(&D::CaratteristicheRegolazione, mArrayCombo::ListaCaratteristicheRegolazione),
                         false},
                        {QStringLiteral("Rendimento\nemissione"), 100,
                         [](const D& d) { return Rendimento(d.RendimentoEmissione); }, false},
                        {QStringLiteral("Rendimento\nregolazione"), 100,
                         [](const D& d) { return Rendimento(d.RendimentoRegolazione); }, false}},
            .Chiave = Cella::Testo(&D::Descrizione),
            .CampoChiave = &D::Descrizione,
            .Azzera = [](D& d) { PaginaEmissioneRegolazione::AzzeraRecord(d); },
            .Riscaldamento = &D::Riscaldamento,
            .Raffrescamento = &D::Raffrescamento};
}

} // namespace

const QString frmEmissioneRegolazione::MessaggioNessunSottosistema =
    QStringLiteral("Non è presente alcun sottosistema di emissione/regolazione");

// The page keeps a reference to the records in `stato`, so the state must outlive the page. With a
// parent given, Qt deletes the page along with it.
frmEmissioneRegolazione* CreaPaginaEmissioneRegolazione(ContestoApplicazione& contesto,
                                                        PaginaEmissioneRegolazione& stato, QWidget* parent)
{
    return new frmEmissioneRegolazione(contesto, stato, parent);
}

// The order of the steps matters. The fields come first because the grid's wiring takes the detail
// panel and the description box; that wiring in turn sets btnGrid and gestore_, which
// AbilitaAggiungiDuplica and ZonaCaricata use. Reactions are attached after the fields exist, and
// ZonaCaricata comes last because it fills the finished panel from the records.
frmEmissioneRegolazione::frmEmissioneRegolazione(ContestoApplicazione& contesto, PaginaEmissioneRegolazione& stato,
                                                 QWidget* parent)
    : PaginaInput(contesto, parent), stato_(stato), elenco_(stato.Elementi, Descrizione())
{
    setObjectName(mPagine::EmissioneRegolazione);
    SchedaRibbon = 1;
    GruppoSpazioLavoro = 1;
    IndicePagina = 3;
    CostruisciCampi();
    CostruisciGriglia();
    ImpostaReazioni();
    ImpostaRegole();
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmEmissioneRegolazione::Prospetto_RitornaRisultato);
    AbilitaAggiungiDuplica(contesto.CodiceProcedura != QLatin1String("2"));
    CompletaCostruzione();
    PulisciDettaglio();
    MostraAusiliari(false);
    ZonaCaricata();
}

frmEmissioneRegolazione::~frmEmissioneRegolazione() = default;

void frmEmissioneRegolazione::AbilitaAggiungiDuplica(bool disponibili)
{
    btnGrid->ImpostaAbilitato(PannelloAttivita::Aggiungi, disponibili);
    btnGrid->ImpostaAbilitato(PannelloAttivita::Duplica, disponibili);
}

// --- Construction ----------------------------------------------------------------------

void frmEmissioneRegolazione::CostruisciCampi()
{
    // Root of the detail panel: all that describes one sub-system hangs below it, and
    // CostruisciGriglia gives it to the kit as the panel to drive.
    GBoxEmissReg = new QWidget(Corpo());
    auto* lp = new QVBoxLayout(GBoxEmissReg);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->setSpacing(8);

    // General data of the sub-system.
    auto* generale = new QWidget(GBoxEmissReg);
    auto* lg = new QVBoxLayout(generale);
    lg->setContentsMargins(8, 2, 8, 2);
    lg->setSpacing(6);
    txtDescrizioneZ = new QLineEdit;
    txtDescrizioneZ->setMaxLength(64);
    txtDescrizioneZ->setMinimumWidth(kLarghezzaLista);
    txtVolumeLordo = NuovoNumero();
    txtAltezzaLocale = NuovoNumero();
    txtPotenzaTotaleTerminali = NuovoNumero();
    cboOrigineDatiCaricoTermico = NuovaLista(mArrayCombo::ListaOriginiCaricoTermico());
    lg->addWidget(Riga(generale, QStringLiteral("Descrizione del sottosistema"), {txtDescrizioneZ}));
    lg->addWidget(Riga(generale, QStringLiteral("Volume lordo riscaldato [m³]"), {txtVolumeLordo}));
    lg->addWidget(Riga(generale, QStringLiteral("Altezza del locale [m]"), {txtAltezzaLocale}));
    lg->addWidget(Riga(generale, QStringLiteral("Potenza termica complessiva dei terminali di emissione [kW]"),
                       {txtPotenzaTotaleTerminali}));
    lg->addWidget(Riga(generale, QStringLiteral("Carico termico annuo"), {cboOrigineDatiCaricoTermico}));
    lp->addWidget(generale);

    // Emission section: the efficiency group and the electric needs.
    TabEtaEmissione =
        new SezioneComprimibile(QStringLiteral("Sottosistema di emissione (UNI/TS 11300-2:2008 6.6.1)"), GBoxEmissReg);
    auto* le = new QVBoxLayout(TabEtaEmissione->Contenuto());
    le->setContentsMargins(0, 0, 0, 0);
    le->setSpacing(8);
    // Gruppo returns the group box and hands back its inner layout through this reference. The
    // layout's parentWidget is then the right parent for the rows put in the group.
    QVBoxLayout* lEta = nullptr;
    GBoxEtaE = Gruppo(TabEtaEmissione->Contenuto(), QStringLiteral(" Rendimento "), lEta);
    QWidget* cEta = lEta->parentWidget();
    cboTipoCalcoloEmissione = NuovaLista(mArrayCombo::ListaOriginiRendimentoEmissione());
    lEta->addWidget(Riga(cEta, QStringLiteral("Origine dei dati"), {cboTipoCalcoloEmissione}));
    crnCalcoloEtaE = new QWidget(cEta);
    auto* lc = new QVBoxLayout(crnCalcoloEtaE);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(6);
    // Left empty here: its entries depend on the room height and come from CaricaTerminali at the
    // end of this method.
    cboTipoTerminali = NuovaLista();
    btnProspetto17 = PulsanteProspetto(this);
    lc->addWidget(Riga(crnCalcoloEtaE, QStringLiteral("Terminali di erogazione"), {cboTipoTerminali, btnProspetto17}));
    cboTipoPannelli = NuovaLista(mArrayCombo::ListaTipiPannelli());
    // The row is kept as a member, so that DisponiBloccoCalcolo hides the caption together with
    // the list.
    crnTipoPannelli = Riga(crnCalcoloEtaE, QStringLiteral("Tipo di pannelli"), {cboTipoPannelli});
    lc->addWidget(crnTipoPannelli);
    GBoxCorrezioni = new QWidget(crnCalcoloEtaE);
    auto* lcorr = new QVBoxLayout(GBoxCorrezioni);
    lcorr->setContentsMargins(kLarghezzaEtichetta + 4, 0, 0, 0);
    lcorr->setSpacing(2);
    const QString correzioni[3] = {QStringLiteral("Parete riflettente"),
                                   QStringLiteral("Parete esterna non isolata  [U > 0,8 W/(m²·K)]"),
                                   QStringLiteral("Temperatura di mandata dell'acqua <=65  [°C]")};
    // The position ties each box to a field of the record: 0 is PerPareteRiflettente, 1
    // PerPareteEsternaNonIso, 2 PerTemperaturaMandata. Reordering the captions means changing
    // CaricaSottosistema and SalvaSottosistema too.
    for (int i = 0; i < 3; ++i) {
        chkCorrezioni[i] = new QCheckBox(correzioni[i], GBoxCorrezioni);
        chkCorrezioni[i]->setObjectName(QStringLiteral("chkCorrezioni%1").arg(i));
        lcorr->addWidget(chkCorrezioni[i]);
    }
    lc->addWidget(GBoxCorrezioni);
    lEta->addWidget(crnCalcoloEtaE);
    txtEtaE = NuovoNumero();
    crnEtaE = Riga(cEta, QStringLiteral("Rendimento di emissione"), {txtEtaE});
    lEta->addWidget(crnEtaE);
    le->addWidget(GBoxEtaE);

    QVBoxLayout* lAux = nullptr;
    GBoxQAUXE = Gruppo(TabEtaEmissione->Contenuto(), QStringLiteral(" Fabbisogno di energia elettrica"), lAux);
    QWidget* cAux = lAux->parentWidget();
    CboTipoCalcoloQauxE = NuovaLista(mArrayCombo::ListaOriginiAusiliariEmissione());
    lAux->addWidget(Riga(cAux, QStringLiteral("Origine dei dati"), {CboTipoCalcoloQauxE}));
    txtWvnE = NuovoNumero();
    btnProspetto25 = PulsanteProspetto(this);
    lAux->addWidget(Riga(cAux, QStringLiteral("Fabbisogni elettrici dei terminali di erogazione del calore [W]"),
                         {txtWvnE, btnProspetto25}));
    cboFunzVentilatore = NuovaLista(mArrayCombo::ListaFunzionamentoVentilatore());
    lAux->addWidget(Riga(cAux, QStringLiteral("Funzionamento ventilatore"), {cboFunzVentilatore}));
    le->addWidget(GBoxQAUXE);
    lp->addWidget(TabEtaEmissione);

    // Regulation section.
    TabEtaRegolazione =
        new SezioneComprimibile(QStringLiteral("Sottosistema di regolazione (UNI/TS 11300-2:2008 6.6.2)"), GBoxEmissReg);
    auto* lr = new QVBoxLayout(TabEtaRegolazione->Contenuto());
    lr->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* lRg = nullptr;
    GBoxEtaRg = Gruppo(TabEtaRegolazione->Contenuto(), QStringLiteral(" Rendimento "), lRg);
    QWidget* cRg = lRg->parentWidget();
    cboTipoCalcoloRegolazione = NuovaLista(mArrayCombo::ListaOriginiRendimentoRegolazione());
    cboTipoRegolazione = NuovaLista(mArrayCombo::ListaTipiRegolazione());
    btnProspetto20 = PulsanteProspetto(this);
    cboCaratteristicheReg = NuovaLista(mArrayCombo::ListaCaratteristicheRegolazione());
    txtEtaRg = NuovoNumero();
    lRg->addWidget(Riga(cRg, QStringLiteral("Origine dei dati"), {cboTipoCalcoloRegolazione}));
    lRg->addWidget(Riga(cRg, QStringLiteral("Tipo di regolazione"), {cboTipoRegolazione, btnProspetto20}));
    lRg->addWidget(Riga(cRg, QStringLiteral("Caratteristiche"), {cboCaratteristicheReg}));
    lRg->addWidget(Riga(cRg, QStringLiteral("Rendimento di regolazione"), {txtEtaRg}));
    lr->addWidget(GBoxEtaRg);
    lp->addWidget(TabEtaRegolazione);
    AggiungiAlCorpo(GBoxEmissReg);

    for (SezioneComprimibile* s : {TabEtaEmissione, TabEtaRegolazione})
        s->setToolTip(QStringLiteral("Fare click per attivare/disattivare il contenuto"));

    connect(btnProspetto17, &QToolButton::clicked, this, &frmEmissioneRegolazione::btnProspetto17_Click);
    connect(btnProspetto20, &QToolButton::clicked, this, &frmEmissioneRegolazione::btnProspetto20_Click);
    connect(btnProspetto25, &QToolButton::clicked, this, &frmEmissioneRegolazione::btnProspetto25_Click);
    // toggled also fires when code sets the box. Loading and clearing do that with caricamento_
    // set, so they do not mark the project as modified.
    for (QCheckBox* c : chkCorrezioni)
        connect(c, &QCheckBox::toggled, this, [this] {
            if (!caricamento_)
                Modificato();
        });

    crnPulsanti()->btnSalva->setText(QStringLiteral("OK"));
    crnPulsanti()->btnRipristina->setText(QStringLiteral("Ripristina"));

    // The table copies the pointers as it is made, so it has to follow the creation of every
    // widget it lists.
    const std::pair<QWidget*, const char*> nomi[] = {
        {GBoxEmissReg, "GBoxEmissReg"},
        {txtDescrizioneZ, "txtDescrizioneZ"},
        {txtVolumeLordo, "txtVolumeLordo"},
        {txtAltezzaLocale, "txtAltezzaLocale"},
        {txtPotenzaTotaleTerminali, "txtPotenzaTotaleTerminali"},
        {cboOrigineDatiCaricoTermico, "cboOrigineDatiCaricoTermico"},
        {TabEtaEmissione, "TabEtaEmissione"},
        {GBoxEtaE, "GBoxEtaE"},
        {cboTipoCalcoloEmissione, "cboTipoCalcoloEmissione"},
        {crnCalcoloEtaE, "crnCalcoloEtaE"},
        {cboTipoTerminali, "cboTipoTerminali"},
        {btnProspetto17, "btnProspetto17"},
        {crnTipoPannelli, "crnTipoPannelli"},
        {cboTipoPannelli, "cboTipoPannelli"},
        {GBoxCorrezioni, "GBoxCorrezioni"},
        {crnEtaE, "crnEtaE"},
        {txtEtaE, "txtEtaE"},
        {GBoxQAUXE, "GBoxQAUXE"},
        {CboTipoCalcoloQauxE, "CboTipoCalcoloQauxE"},
        {txtWvnE, "txtWvnE"},
        {btnProspetto25, "btnProspetto25"},
        {cboFunzVentilatore, "cboFunzVentilatore"},
        {TabEtaRegolazione, "TabEtaRegolazione"},
        {GBoxEtaRg, "GBoxEtaRg"},
        {cboTipoCalcoloRegolazione, "cboTipoCalcoloRegolazione"},
        {cboTipoRegolazione, "cboTipoRegolazione"},
        {btnProspetto20, "btnProspetto20"},
        {cboCaratteristicheReg, "cboCaratteristicheReg"},
        {txtEtaRg, "txtEtaRg"},
    };
    for (const auto& [w, nome] : nomi)
        w->setObjectName(QString::fromLatin1(nome));
    // Has to come after the widgets are built: it ends in DisponiBloccoCalcolo, which reads the
    // height, the emission origin and the terminal, and sets rows and a button of the emission
    // group.
    CaricaTerminali(0.0f);
}

// Builds the grid in a strip above the page's scrolling body, then gives the kit the page's part
// of the work. CostruisciGrigliaInCima must precede Collega, which passes on the grid and task
// panel made there. The hooks capture `this`; the kit object is a child of the page.
void frmEmissioneRegolazione::CostruisciGriglia()
{
    crnGriglia = new QWidget(this);
    crnGriglia->setObjectName(QStringLiteral("crnGriglia"));
    rptZEmissReg = elenco_.CostruisciGrigliaInCima(*this, crnGriglia);
    btnGrid = elenco_.Attivita();
    gestore_ = elenco_.Collega(
        *this, {.Pannello = GBoxEmissReg, .PrimoCampo = txtDescrizioneZ,
                .Carica = [this](int r) { CaricaSottosistema(r); }, .Azzera = [this] { PulisciDettaglio(); },
                .Memorizza = [this](int r) { SalvaSottosistema(r); }, .Applica = [this] { return ValidaDettaglio(); },
                .TestoElimina = QStringLiteral("Attenzione! <LineBreak/>Questa operazione elimina l'elemento "
                                               "selezionato. Continuare?"),
                .TestoAzzera = QStringLiteral("Attenzione! <LineBreak/>Questa operazione azzera tutte le zone "
                                              "inserite. Continuare?"),
                .Salva = [this] { PBSalva_Click(); }, .Ripristina = [this] { PBRipristina_Click(); }});
    // The kit has its own listener on the task panel. This second one marks the project as
    // modified whatever item was activated, and the next does the same for a tick asked for in the
    // grid.
    connect(btnGrid, &PannelloAttivita::Attivato, this, [this](int) { Modificato(); });
    connect(rptZEmissReg, &GrigliaElementi::SpuntaRichiesta, this, [this](int, int, bool) { Modificato(); });
}

// --- Reactions --------------------------------------------------------------------------

bool frmEmissioneRegolazione::Alto() const
{
    // Reads the box, not the stored record, so it follows the height while it is typed. The limit
    // itself belongs to the low list: 4 is low, 4.1 is high.
    return LeggiLocale(txtAltezzaLocale) > 4.0f;
}

// Fills the terminals list for a height and leaves nothing chosen. It also forgets the remembered
// terminals, so a caller that wants to keep them must save terminaleLasciato_ first and put it
// back, as the height's reaction does.
void frmEmissioneRegolazione::CaricaTerminali(float altezza)
{
    // The earlier value is put back rather than false: CaricaSottosistema and PulisciDettaglio
    // call this in the middle of their own filling, and the rest of it must still count as
    // loading.
    const bool prima = caricamento_;
    caricamento_ = true;
    cboTipoTerminali->Riempi(mArrayCombo::VociTerminaliEmissione(altezza));
    cboTipoTerminali->AzzeraSelezione();
    caricamento_ = prima;
    // Slot 0 keeps the position left in the low list, slot 1 the one left in the high list; -1
    // means none.
    terminaleLasciato_ = {-1, -1};
    DisponiBloccoCalcolo();
}

void frmEmissioneRegolazione::MostraAusiliari(bool mostra)
{
    GBoxQAUXE->setVisible(mostra);
    // The applies-marker: the group's three fields are checked only while set.
    GBoxQAUXE->setProperty("applica", mostra);
}

// Single place that decides which parts of the emission efficiency block show. The terminals list
// stays in view with a typed efficiency too, because it also governs the electric needs and enters
// the regulation table.
void frmEmissioneRegolazione::DisponiBloccoCalcolo()
{
    const int t = cboTipoTerminali->currentIndex();
    const bool alto = Alto();
    const bool tabelle = cboTipoCalcoloEmissione->currentIndex() == 0;
    // Positions of the panel terminals in the list for the current height. Position 7 is a panel
    // in the low list but not in the high one. A change of the entries in VociTerminaliEmissione
    // must be carried here and into the terminals' reaction below.
    const bool pannelli = alto ? (t == 5 || t == 6) : (t >= 5 && t <= 8);
    // The three corrections apply to one case: low room, first terminal, efficiency taken from the
    // tables.
    GBoxCorrezioni->setVisible(!alto && t == 0 && tabelle);
    crnTipoPannelli->setVisible(pannelli);
    crnEtaE->setVisible(cboTipoCalcoloEmissione->currentIndex() == 1);
    btnProspetto17->setEnabled(tabelle);
}

// Ties the fields to one another. Reactions may run while a record is being loaded, so those that
// recalculate the regulation efficiency first check caricamento_; otherwise the stored value would
// be overwritten during loading.
void frmEmissioneRegolazione::ImpostaReazioni()
{
    // textChanged fires for text set by code as well, hence the guard: CaricaSottosistema fills
    // the terminals itself after setting the height.
    connect(txtAltezzaLocale, &QLineEdit::textChanged, this, [this] {
        if (caricamento_)
            return;
        // Only a height that changes the list (across 4 m) changes the
        // terminals offered: a chosen terminal survives every other edit of
        // the height, its formatting on leaving included.
        const QStringList voci = mArrayCombo::VociTerminaliEmissione(LeggiLocale(txtAltezzaLocale));
        // Compares the entries themselves, count first and then text by text up to the first
        // difference, so the 4 m limit is not repeated here.
        bool stesseVoci = voci.size() == cboTipoTerminali->count();
        for (int i = 0; stesseVoci && i < voci.size(); ++i)
            stesseVoci = cboTipoTerminali->itemText(i) == voci.at(i);
        if (stesseVoci)
            return;
        // Example: terminal 3 is chosen at height 3 and the user types 35. `alto` is 1, so
        // memoria[0] keeps 3; memoria[1] is -1 and nothing is chosen. When the 5 is deleted,
        // `alto` is 0, memoria[0] gives 3 back and the terminal is selected again.
        const int alto = Alto() ? 1 : 0;
        const int lasciato = cboTipoTerminali->currentIndex();
        // Copied before the list is refilled, because CaricaTerminali resets the member.
        std::array<int, 2> memoria = terminaleLasciato_;
        memoria[1 - alto] = lasciato;
        CaricaTerminali(LeggiLocale(txtAltezzaLocale));
        terminaleLasciato_ = memoria;
        // Back in the list the user chose from: the same terminal.
        const int ripreso = memoria[alto];
        // The list was left without a choice, so this is a real change of index. The early return
        // leaves the electric needs group to the terminals list's own reaction.
        if (ripreso >= 0 && ripreso < cboTipoTerminali->count()) {
            cboTipoTerminali->setCurrentIndex(ripreso);
            return;
        }
        // The terminal is chosen afresh: the groups it governs follow.
        ausiliariPresenti_ = false;
        MostraAusiliari(false);
        DisponiBloccoCalcolo();
    });
    // Left with a height its check takes, the height is settled: a later trip
    // through the other list is a new choice. One the check refused (emptied,
    // 0, past 99 m) is still being mended, and the chosen terminal waits for
    // it. The checker runs as the focus leaves, before this.
    connect(txtAltezzaLocale, &QLineEdit::editingFinished, this, [this] {
        if (!VerificatoreCampi::NonValido(txtAltezzaLocale))
            terminaleLasciato_ = {-1, -1};
    });
    cboTipoCalcoloEmissione->ImpostaReazione([this](int) { DisponiBloccoCalcolo(); });
    // The terminal decides whether the electric needs apply: positions 0 to 2 in a high room,
    // position 2 alone in a low one. ausiliariPresenti_ holds the answer for SalvaSottosistema,
    // apart from what is visible.
    cboTipoTerminali->ImpostaReazione([this](int t) {
        const bool alto = Alto();
        const bool aux = alto ? (t >= 0 && t <= 2) : t == 2;
        ausiliariPresenti_ = aux;
        MostraAusiliari(aux);
        DisponiBloccoCalcolo();
        // Origin 0 takes the efficiency from the table, and the terminal is one of its inputs.
        // With a typed efficiency the box must be left as it is.
        if (!caricamento_ && cboTipoCalcoloRegolazione->currentIndex() == 0)
            AggiornaRendimentoRegolazione();
    });
    cboTipoPannelli->ImpostaReazione([this](int) {
        if (!caricamento_ && cboTipoCalcoloRegolazione->currentIndex() == 0)
            AggiornaRendimentoRegolazione();
    });
    // Origin 0 locks the power box and opens the picker that fills it; origin 1 does the reverse.
    // With no origin chosen, both keep their state.
    CboTipoCalcoloQauxE->ImpostaReazione([this](int o) {
        if (o == 0) {
            txtWvnE->setEnabled(false);
            btnProspetto25->setEnabled(true);
        } else if (o == 1) {
            txtWvnE->setEnabled(true);
            btnProspetto25->setEnabled(false);
        }
    });
    // The origin first sets whether the efficiency box can be typed in, and the lines after it
    // derive everything else from that state. Moving them above the two branches would make them
    // act on the previous origin.
    cboTipoCalcoloRegolazione->ImpostaReazione([this](int o) {
        if (o == 0) {
            txtEtaRg->setEnabled(false);
        } else if (o == 1) {
            txtEtaRg->setEnabled(true);
            cboTipoRegolazione->AzzeraSelezione();
            cboCaratteristicheReg->AzzeraSelezione();
        }
        const bool tabella = !txtEtaRg->isEnabled();
        cboTipoRegolazione->setEnabled(tabella);
        const int tipo = cboTipoRegolazione->currentIndex();
        // Types 0 and 1 have no characteristics, so the list opens for the other types, and also
        // while no type is chosen.
        cboCaratteristicheReg->setEnabled(tabella && tipo != 0 && tipo != 1);
        btnProspetto20->setEnabled(tabella);
        // "CALC" may be left from the table origin; in a box now open for typing it has to make
        // way for a number.
        if (txtEtaRg->isEnabled() && txtEtaRg->text() == kCalc)
            txtEtaRg->clear();
    });
    // Drops the characteristic for types 0 and 1, so that none is stored beside them. For the
    // other types the list follows the type list's own state, which keeps it locked while the
    // efficiency is typed.
    cboTipoRegolazione->ImpostaReazione([this](int tipo) {
        if (tipo == 0 || tipo == 1) {
            cboCaratteristicheReg->AzzeraSelezione();
            cboCaratteristicheReg->setEnabled(false);
        } else {
            cboCaratteristicheReg->setEnabled(cboTipoRegolazione->isEnabled());
        }
        if (!caricamento_ && cboTipoCalcoloRegolazione->currentIndex() == 0)
            AggiornaRendimentoRegolazione();
    });
    cboCaratteristicheReg->ImpostaReazione([this](int) {
        if (!caricamento_ && cboTipoCalcoloRegolazione->currentIndex() == 0)
            AggiornaRendimentoRegolazione();
    });
}

// Turns list positions into the codes of the calculation: the terminal at position 2 is passed as
// 3, and no choice (-1) as 0. The caller treats a result that is not above 0 as no efficiency
// found.
float frmEmissioneRegolazione::CalcoloRendimentoRegolazione(float altezza, int terminale, int pannelli,
                                                           int regolazione, int caratteristica)
{
    // The calculation's table, read with its stored codes (position + 1).
    return mCalcolo::RendimentoRegolazioneProspetto20(altezza, static_cast<std::int16_t>(terminale + 1),
                                                      static_cast<std::int16_t>(pannelli + 1),
                                                      static_cast<std::int16_t>(regolazione + 1),
                                                      static_cast<std::int16_t>(caratteristica + 1));
}

// Rewrites the regulation efficiency box from the current choices. No type leaves the box alone,
// types 0 and 1 show "CALC", and from type 2 on the table is read. It does not look at the origin,
// so callers make sure the table is the source.
void frmEmissioneRegolazione::AggiornaRendimentoRegolazione()
{
    const int tipo = cboTipoRegolazione->currentIndex();
    if (tipo < 0)
        return;
    if (tipo <= 1) {
        txtEtaRg->setText(kCalc);
        return;
    }
    // The table gives no efficiency while what it needs is unknown: the box
    // stays empty, never 0.
    const float eta = CalcoloRendimentoRegolazione(LeggiLocale(txtAltezzaLocale), cboTipoTerminali->currentIndex(),
                                                   cboTipoPannelli->currentIndex(), tipo,
                                                   cboCaratteristicheReg->currentIndex());
    txtEtaRg->setText(eta > 0.0f ? Numero(eta) : QString());
}

// --- Field checks ----------------------------------------------------------------------

void frmEmissioneRegolazione::ImpostaRegole()
{
    // Registers one rule for each checked field. Some rules also act: they round a typed
    // efficiency in its box or recalculate the regulation efficiency, so running the checks can
    // change what the panel shows.
    VerificatoreCampi& v = Verificatore();
    // A rejected field of a folded section unfolds it first, so the focus can reach it.
    const auto inSezione = [](SezioneComprimibile* s, RegolaCampo regola) {
        // Wraps a rule without altering its outcome. The section is opened on a refusal alone, so
        // a passing check does not disturb what the user folded.
        return [s, regola = std::move(regola)] {
            EsitoCampo e = regola();
            if (!e.Valido && s->Compressa())
                s->ImpostaCompressa(false);
            return e;
        };
    };
    const auto obbligatorio = [](ComboScelta* c) {
        return [c] { return c->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); };
    };
    const auto positivo = [](CasellaNumerica* c) {
        return [c] { return static_cast<float>(c->RealNumber()) > 0.0f ? EsitoCampo::Ok() : EsitoCampo::Standard(1); };
    };
    // A typed efficiency passes rounded to three decimals, halves to even.
    const auto arrotonda3 = [](CasellaNumerica* c) {
        c->setText(Numero(mGlobal::ArrotondaBancario(static_cast<float>(c->RealNumber()), 3)));
    };

    // Three lists share the caption "Origine dei dati": messages name the group too.
    v.Didascalia(cboTipoCalcoloEmissione, QStringLiteral("Origine dei dati del rendimento di emissione"));
    v.Didascalia(CboTipoCalcoloQauxE,
                 QStringLiteral("Origine dei dati del fabbisogno di energia elettrica dei terminali"));
    v.Didascalia(cboTipoCalcoloRegolazione, QStringLiteral("Origine dei dati del rendimento di regolazione"));

    // A description made of blanks counts as empty.
    v.Regola(txtDescrizioneZ, [this] {
        return txtDescrizioneZ->text().trimmed().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    v.Regola(txtVolumeLordo, positivo(txtVolumeLordo));
    v.Regola(txtAltezzaLocale, [this] {
        const float h = static_cast<float>(txtAltezzaLocale->RealNumber());
        // Written as a negation so that a value that is not a number is refused as well. A height
        // of 0 gets message 1, 99 passes and 99.5 gets message 2.
        if (!(h > 0.0f))
            return EsitoCampo::Standard(1);
        return h <= 99.0f ? EsitoCampo::Ok() : EsitoCampo::Standard(2);
    });
    v.Regola(txtPotenzaTotaleTerminali, positivo(txtPotenzaTotaleTerminali));
    v.Regola(cboOrigineDatiCaricoTermico, obbligatorio(cboOrigineDatiCaricoTermico));

    // A height edit that leaves the terminals list unchanged does not recalculate the efficiency
    // by itself. The rules calling this bring the box up to date with it before the panel is
    // accepted.
    const auto aggiornaRegolazione = [this] {
        if (cboTipoCalcoloRegolazione->currentIndex() == 0)
            AggiornaRendimentoRegolazione();
    };
    v.Regola(cboTipoTerminali, inSezione(TabEtaEmissione, [this, obbligatorio, aggiornaRegolazione] {
                 EsitoCampo e = obbligatorio(cboTipoTerminali)();
                 if (e.Valido)
                     aggiornaRegolazione();
                 return e;
             }));
    v.Regola(cboTipoPannelli, inSezione(TabEtaEmissione, [this, aggiornaRegolazione] {
                 const bool pannelli =
                     cboTipoTerminali->currentText().startsWith(QStringLiteral("pannelli"), Qt::CaseInsensitive);
                 if (pannelli && cboTipoPannelli->currentIndex() < 0)
                     return EsitoCampo::Standard(1);
                 aggiornaRegolazione();
                 return EsitoCampo::Ok();
             }));
    v.Regola(txtEtaE, inSezione(TabEtaEmissione, [this, arrotonda3] {
                 // The box counts only with a typed efficiency. There 0 is taken as missing
                 // (message 1), while a negative value or one above 1 is out of range (message 2).
                 if (cboTipoCalcoloEmissione->currentIndex() != 1)
                     return EsitoCampo::Ok();
                 const float x = static_cast<float>(txtEtaE->RealNumber());
                 if (x == 0.0f)
                     return EsitoCampo::Standard(1);
                 if (x < 0.0f || x > 1.0f)
                     return EsitoCampo::Standard(2);
                 arrotonda3(txtEtaE);
                 return EsitoCampo::Ok();
             }));
    v.Regola(CboTipoCalcoloQauxE, inSezione(TabEtaEmissione, [this] {
                 // Applies during the whole-panel check alone, when ValidaDettaglio has set the
                 // flag: a user who has just chosen the table must be able to move on to the
                 // picker before any power is there.
                 if (!verificaCompleta_ || CboTipoCalcoloQauxE->currentIndex() != 0)
                     return EsitoCampo::Ok();
                 if (txtWvnE->RealNumber() != 0.0)
                     return EsitoCampo::Ok();
                 if (ProspettoAusiliariInstallato())
                     return EsitoCampo::Standard(7);
                 // No table to pick from: the user is told where the value can come from.
                 QString testo =
                     VerificatoreCampi::TestoConDidascalia(Verificatore().DidascaliaDi(CboTipoCalcoloQauxE), 7);
                 if (!testo.endsWith(u'.'))
                     testo += u'.';
                 // Quotes the second origin from the list itself, so the advice keeps matching the
                 // entry the user sees.
                 return EsitoCampo::Proprio(
                     testo + QStringLiteral(" Il prospetto 25 della UNI/TS 11300-2 non è installato: scegliere \"")
                     + mArrayCombo::ListaOriginiAusiliariEmissione().value(1)
                     + QStringLiteral("\" e inserire i fabbisogni elettrici dei terminali."));
             }),
             true, [this] { verificaCompleta_ = false; });
    // The terminals' electric power is read by the calculation whichever
    // origin filled it: its range holds in both; a 0 is the table's to name
    // (the origin's check) when it comes from the table.
    v.Regola(txtWvnE, inSezione(TabEtaEmissione, [this] {
                 const float x = static_cast<float>(txtWvnE->RealNumber());
                 if (x == 0.0f)
                     return CboTipoCalcoloQauxE->currentIndex() == 1 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
                 return x > 0.0f && x <= kMassimoFabbisogniElettriciEmissione ? EsitoCampo::Ok() : EsitoCampo::Standard(2);
             }));
    v.Regola(cboFunzVentilatore, inSezione(TabEtaEmissione, [this] {
                 // Reads the marker set by MostraAusiliari, which does not depend on whether the
                 // page is on screen.
                 if (!GBoxQAUXE->property("applica").toBool())
                     return EsitoCampo::Ok();
                 return cboFunzVentilatore->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
             }));
    for (ComboScelta* c : {cboTipoRegolazione, cboCaratteristicheReg})
        v.Regola(c, inSezione(TabEtaRegolazione, [this, c, aggiornaRegolazione] {
                     // With a typed efficiency the origin's reaction has emptied both lists, so a
                     // missing choice is no error then.
                     if (cboTipoCalcoloRegolazione->currentIndex() != 0)
                         return EsitoCampo::Ok();
                     if (c->currentIndex() < 0)
                         return EsitoCampo::Standard(1);
                     aggiornaRegolazione();
                     return EsitoCampo::Ok();
                 }));
    v.Regola(txtEtaRg, inSezione(TabEtaRegolazione, [this, arrotonda3] {
                 // From the table the box may hold "CALC" or nothing, and passes without being
                 // read as a number.
                 if (cboTipoCalcoloRegolazione->currentIndex() == 0)
                     return EsitoCampo::Ok();
                 const float x = static_cast<float>(txtEtaRg->RealNumber());
                 if (x == 0.0f)
                     return EsitoCampo::Standard(1);
                 if (x > 1.0f)
                     return EsitoCampo::Standard(2);
                 arrotonda3(txtEtaRg);
                 return EsitoCampo::Ok();
             }));
}

bool frmEmissioneRegolazione::ValidaCampo(QWidget* campo)
{
    // True means that the field was refused: ValidaDettaglio negates the answer of this same call.
    return Verificatore().ValidateField(campo);
}

// Checks the whole panel before its record is accepted; the kit reaches it through the Applica
// hook, after the refused fields outside the panel have been checked again. The list sets the
// order of the checks, and the terminal precedes the fields that depend on it. There is no early
// return, so verificaCompleta_ is lowered again before leaving.
bool frmEmissioneRegolazione::ValidaDettaglio()
{
    verificaCompleta_ = true;
    QList<QWidget*> ordine{txtDescrizioneZ,          txtVolumeLordo,   txtAltezzaLocale, txtPotenzaTotaleTerminali,
                           cboOrigineDatiCaricoTermico, cboTipoTerminali, cboTipoPannelli,  txtEtaE};
    // isVisibleTo asks whether the group would show once the page does, so the answer holds for a
    // page not on screen.
    if (GBoxQAUXE->isVisibleTo(this))
        ordine << CboTipoCalcoloQauxE << txtWvnE << cboFunzVentilatore;
    ordine << cboTipoRegolazione << cboCaratteristicheReg << txtEtaRg;
    bool ok = Verificatore().Verifica(ordine);
    // From the table the box is locked, yet the calculation reads the power
    // it holds (one read from a file included): its range is checked too.
    if (ok && GBoxQAUXE->isVisibleTo(this) && !txtWvnE->isEnabled())
        ok = !Verificatore().ValidateField(txtWvnE, true);
    verificaCompleta_ = false;
    return ok;
}

// --- Loading and storing ------------------------------------------------------------------

void frmEmissioneRegolazione::PulisciDettaglio()
{
    // Saved and put back, so that a caller already filling the panel stays in the loading state.
    // The checker is suspended too, since a blank record would fail several rules.
    const bool prima = caricamento_;
    caricamento_ = true;
    Verificatore().Sospendi(true);
    txtDescrizioneZ->clear();
    // A blank sub-system: nothing typed, every box empty (never 0).
    for (CasellaNumerica* c : {txtVolumeLordo, txtAltezzaLocale, txtPotenzaTotaleTerminali, txtEtaE, txtWvnE, txtEtaRg})
        c->clear();
    // Follows the clearing of the height, because the block it lays out is arranged by the height
    // in the box.
    CaricaTerminali(0.0f);
    cboTipoCalcoloEmissione->setCurrentIndex(0);
    CboTipoCalcoloQauxE->setCurrentIndex(0);
    cboTipoCalcoloRegolazione->setCurrentIndex(0);
    cboOrigineDatiCaricoTermico->setCurrentIndex(1);
    for (ComboScelta* c : {cboTipoTerminali, cboTipoPannelli, cboFunzVentilatore, cboTipoRegolazione,
                           cboCaratteristicheReg})
        c->AzzeraSelezione();
    for (QCheckBox* c : chkCorrezioni)
        c->setChecked(false);
    Verificatore().Sospendi(false);
    caricamento_ = prima;
    DisponiBloccoCalcolo();
}

// Fills the panel from record r; a position outside the list leaves the panel as it is. Several
// fields set off reactions, so the order below counts: what a reaction may clear or switch is set
// after the field that triggers it.
void frmEmissioneRegolazione::CaricaSottosistema(int r)
{
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    // A copy, not a reference: the panel is filled from one fixed state even if something touches
    // the list meanwhile.
    const DatiSottosistemaER d = stato_.Elementi[std::size_t(r)];
    caricamento_ = true;
    Verificatore().Sospendi(true);
    txtDescrizioneZ->setText(d.Descrizione);
    // A volume, height or power of 0 is refused by the checks: one stored
    // is not known, shown empty for the check to name it.
    txtVolumeLordo->setText(CampiImpianto::NumeroNonNullo(d.Volume.value_or(0.0f)));
    txtAltezzaLocale->setText(CampiImpianto::NumeroNonNullo(d.AltezzaLocale.value_or(0.0f)));
    // Placed between height and terminal on purpose. The layout reads the height box, and the
    // stored terminal is checked against the number of entries of the list filled here.
    CaricaTerminali(d.AltezzaLocale.value_or(0.0f));
    txtPotenzaTotaleTerminali->setText(CampiImpianto::NumeroNonNullo(d.PotenzaTotaleTerminali.value_or(0.0f)));
    // A stored position outside the list shows as no choice, so the checks on compulsory lists can
    // ask for it.
    const auto scegli = [](ComboScelta* c, int i) { c->setCurrentIndex(IndiceValido(i, c->count()) ? i : -1); };
    scegli(cboOrigineDatiCaricoTermico, d.OrigineCaricoTermico);
    scegli(cboTipoCalcoloEmissione, d.OrigineEmissione);
    scegli(cboTipoTerminali, d.Terminali);
    txtEtaE->setText(d.OrigineEmissione == 1 ? Numero(d.RendimentoEmissione) : QString());
    scegli(cboTipoPannelli, d.TipoPannelli);
    chkCorrezioni[0]->setChecked(d.PerPareteRiflettente != 0);
    chkCorrezioni[1]->setChecked(d.PerPareteEsternaNonIso != 0);
    chkCorrezioni[2]->setChecked(d.PerTemperaturaMandata != 0);
    // Set after the terminal, whose reaction works the same flag out from the position: the value
    // stored in the record prevails.
    ausiliariPresenti_ = d.AusiliariPresenti;
    MostraAusiliari(d.AusiliariPresenti);
    scegli(CboTipoCalcoloQauxE, d.OrigineAusiliari);
    scegli(cboFunzVentilatore, d.FunzionamentoVentilatore);
    txtWvnE->setText(CampiImpianto::NumeroNonNullo(d.FabbisogniElettrici));
    // Origin, type, characteristic, in this order: a typed origin clears the other two, and types
    // 0 and 1 clear the characteristic. Set the other way round, stored choices could be lost.
    scegli(cboTipoCalcoloRegolazione, d.OrigineRegolazione);
    scegli(cboTipoRegolazione, d.TipoRegolazione);
    scegli(cboCaratteristicheReg, d.CaratteristicheRegolazione);
    // Comes last, as the origin's reaction may empty the box. A typed efficiency of 0 shows empty;
    // from the table, no type shows empty, a stored 0 shows "CALC" and any other value shows as a
    // number.
    if (d.OrigineRegolazione == 1)
        txtEtaRg->setText(d.RendimentoRegolazione > 0.0f ? Numero(d.RendimentoRegolazione) : QString());
    else if (cboTipoRegolazione->currentIndex() < 0)
        txtEtaRg->clear();
    else
        txtEtaRg->setText(Rendimento(d.RendimentoRegolazione));
    Verificatore().Sospendi(false);
    caricamento_ = false;
    DisponiBloccoCalcolo();
}

// Writes the panel into record r and marks the project as modified. It does not check the values:
// that is ValidaDettaglio's part.
void frmEmissioneRegolazione::SalvaSottosistema(int r)
{
    // Comes before the reference is taken, since the access below does not check r again. On a
    // refusal nothing is written.
    if (!elenco_->Assicura(r))
        return;
    DatiSottosistemaER& d = stato_.Elementi[std::size_t(r)];
    d.Descrizione = txtDescrizioneZ->text();
    d.Volume = LeggiNoto(txtVolumeLordo);
    d.AltezzaLocale = LeggiNoto(txtAltezzaLocale);
    d.PotenzaTotaleTerminali = LeggiNoto(txtPotenzaTotaleTerminali);
    // List positions are stored as they are, -1 for no choice included; CaricaSottosistema reads
    // that back as an empty selection.
    d.OrigineCaricoTermico = cboOrigineDatiCaricoTermico->currentIndex();
    d.OrigineEmissione = cboTipoCalcoloEmissione->currentIndex();
    d.Terminali = cboTipoTerminali->currentIndex();
    d.TipoPannelli = cboTipoPannelli->currentIndex();
    d.PerPareteRiflettente = chkCorrezioni[0]->isChecked() ? 1 : 0;
    d.PerPareteEsternaNonIso = chkCorrezioni[1]->isChecked() ? 1 : 0;
    d.PerTemperaturaMandata = chkCorrezioni[2]->isChecked() ? 1 : 0;
    // With the tables the calculation works the efficiency out: an earlier
    // typed value must not stay in the file beside the origin "tables".
    d.RendimentoEmissione = d.OrigineEmissione == 1 ? LeggiLocale(txtEtaE) : 0.0f;
    // The flag is stored, not the group's visibility, which also depends on whether the widgets
    // around it are shown.
    d.AusiliariPresenti = ausiliariPresenti_;
    d.OrigineAusiliari = CboTipoCalcoloQauxE->currentIndex();
    d.FabbisogniElettrici = LeggiLocale(txtWvnE);
    d.FunzionamentoVentilatore = cboFunzVentilatore->currentIndex();
    d.OrigineRegolazione = cboTipoCalcoloRegolazione->currentIndex();
    d.CaratteristicheRegolazione = cboCaratteristicheReg->currentIndex();
    d.TipoRegolazione = cboTipoRegolazione->currentIndex();
    d.RendimentoRegolazione = LeggiLocale(txtEtaRg);
    Modificato();
}

// --- List commands ---------------------------------------------------------------------------

bool frmEmissioneRegolazione::Apply()
{
    // Without a callback the zone counts as climatised, so the notice is given. It concerns a list
    // whose one record is a place holder; a record with data but no description is not one, since
    // CampoChiave is set. The notice does not block: the result is true in either case.
    const bool climatizzata = ZonaClimatizzata ? ZonaClimatizzata() : true;
    if (climatizzata && stato_.Elementi.size() == 1 && elenco_->Segnaposto(0))
        Contesto().Messaggi().Messaggio(MessaggioNessunSottosistema, TipoMessaggio::Avviso);
    return true;
}

// Empties the panel first and the list last, through the kit, and unfolds both sections.
void frmEmissioneRegolazione::ResetForm()
{
    PulisciDettaglio();
    txtDescrizioneZ->clear();
    for (CasellaNumerica* c : {txtVolumeLordo, txtAltezzaLocale, txtPotenzaTotaleTerminali, txtEtaE, txtWvnE, txtEtaRg})
        c->clear();
    MostraAusiliari(false);
    // MostraAusiliari changes only what is seen; the flag that SalvaSottosistema stores has to be
    // lowered separately.
    ausiliariPresenti_ = false;
    TabEtaEmissione->ImpostaCompressa(false);
    TabEtaRegolazione->ImpostaCompressa(false);
    gestore_->AzzeraElenco();
}

bool frmEmissioneRegolazione::PBSalva_Click()
{
    // The result tells a direct caller whether the save went through; the Save button's hook drops
    // it.
    return gestore_->Salva();
}

void frmEmissioneRegolazione::PBRipristina_Click()
{
    gestore_->Ripristina();
}

bool frmEmissioneRegolazione::CompattaZoneER()
{
    return gestore_->CompattaZone();
}

void frmEmissioneRegolazione::EliminaRigaGriglia(int riga, int rigaFocalizzata)
{
    gestore_->EliminaRigaGriglia(riga, rigaFocalizzata);
}

void frmEmissioneRegolazione::VisualizzaGriglia()
{
    gestore_->VisualizzaGriglia();
}

void frmEmissioneRegolazione::AzzeraZonaER(int riga)
{
    // Acts on the document's record alone: neither the grid nor the panel is refreshed here.
    stato_.AzzeraZonaER(riga);
}

void frmEmissioneRegolazione::Action(int id)
{
    gestore_->Action(id, FiltroElementi);
}

// Brings the page in line with records that were replaced from outside, such as those of another
// zone. The grid is reloaded before the focused row is asked for, and the panel is then filled
// from that row, or cleared when there is none. It needs the kit, so it cannot run before
// CostruisciGriglia.
void frmEmissioneRegolazione::ZonaCaricata()
{
    if (stato_.Elementi.empty())
        stato_.ResetForm();
    elenco_.Ricarica();
    const int r = rptZEmissReg->RecordFocalizzato();
    if (r >= 0)
        CaricaSottosistema(r);
    else
        PulisciDettaglio();
    Action(0);
}

// --- Table pickers ----------------------------------------------------------------------------

void frmEmissioneRegolazione::btnProspetto17_Click()
{
    // Names the field the choice is for; the picker gives it back with the result, and
    // Prospetto_RitornaRisultato decides by it. The table follows the list on show: prospetto 18
    // above 4 m, 17 up to and including 4 m. Its result is used as a position in that list.
    Prospetto->setNomeRisultato(cboTipoTerminali);
    if (Alto())
        mGlobalFunctions::MostraProspetto(
            Contesto(), *Prospetto, QStringLiteral("11300-2_Prospetto_18.txt"),
            QStringLiteral("UNI/TS 11300-2:2008 - Prospetto 18: Rendimenti di emissione in locali di altezza maggiore "
                           "di 4 m"));
    else
        mGlobalFunctions::MostraProspetto(
            Contesto(), *Prospetto, QStringLiteral("11300-2_Prospetto_17.txt"),
            QStringLiteral("UNI/TS 11300-2:2008 - Prospetto 17: Rendimenti di emissione in locali di altezza minore "
                           "di 4 m"));
}

void frmEmissioneRegolazione::btnProspetto20_Click()
{
    Prospetto->setNomeRisultato(cboTipoRegolazione);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, QStringLiteral("11300-2_Prospetto_20.txt"),
                                      QStringLiteral("UNI/TS 11300-2:2008 - Prospetto 20: Rendimenti di regolazione"));
}

bool frmEmissioneRegolazione::ProspettoAusiliariInstallato() const
{
    // Looked up on disk at each call, so a table added while the program runs is found at the next
    // check.
    return QFileInfo::exists(Contesto().CartellaProspetti + QStringLiteral("/11300-2_Prospetto_25.txt"));
}

void frmEmissioneRegolazione::btnProspetto25_Click()
{
    Prospetto->setNomeRisultato(txtWvnE);
    mGlobalFunctions::MostraProspetto(
        Contesto(), *Prospetto, QStringLiteral("11300-2_Prospetto_25.txt"),
        QStringLiteral("UNI/TS 11300-2:2008 - Prospetto 25: Fabbisogni elettrici dei terminali di erogazione del "
                       "calore"));
}

// Applies a picker's choice to the field it was opened for. A result is checked in full before any
// field changes, and the paths that reject it return before the project is marked as modified.
void frmEmissioneRegolazione::Prospetto_RitornaRisultato(QObject* NomeRisultato, const QString& risultato)
{
    // A position is read whole: "2x" or an empty text is no position.
    const auto posizione = [](const QString& testo, bool& ok) {
        ok = false;
        const int v = testo.trimmed().toInt(&ok);
        return ok ? v : -1;
    };
    if (NomeRisultato == cboTipoRegolazione) {
        const QStringList parti = risultato.split(kSeparatore);
        bool okTipo = false, okCar = false;
        const int tipo = posizione(parti.value(0), okTipo);
        // The second field is optional: "3" alone gives type 3 and no characteristic, while
        // "3?vlx?1" gives type 3 and characteristic 1. A second field that is present but not a
        // number rejects the whole result.
        const int car = parti.size() > 1 ? posizione(parti.value(1), okCar) : -1;
        // A picker row outside the lists changes nothing.
        if (!okTipo || !IndiceValido(tipo, cboTipoRegolazione->count()) || (parti.size() > 1 && !okCar)
            || car < -1 || car >= cboCaratteristicheReg->count())
            return;
        // The type goes first, because its reaction may clear and lock the characteristics. For
        // types 0 and 1 a characteristic sent by the picker is dropped: "0?vlx?1" selects type 0
        // and none.
        cboTipoRegolazione->setCurrentIndex(tipo);
        cboCaratteristicheReg->setCurrentIndex(tipo <= 1 ? -1 : car);
        // Called outright, so the box is refreshed even when the user picks again what was already
        // selected and no list changes.
        AggiornaRendimentoRegolazione();
    } else if (NomeRisultato == cboTipoTerminali) {
        bool ok = false;
        const int t = posizione(risultato.section(kSeparatore, 0, 0), ok);
        if (!ok || !IndiceValido(t, cboTipoTerminali->count()))
            return;
        cboTipoTerminali->setCurrentIndex(t);
    } else if (auto* casella = qobject_cast<QLineEdit*>(NomeRisultato)) {
        // Takes the first field alone and reads it with a decimal point, then writes it back in
        // the locale's form, which the box expects. The power box is the target that arrives here.
        const QString valore = mGlobalFunctions::ConvertiVirgolaInPunto(risultato.section(kSeparatore, 0, 0));
        casella->setText(mGlobal::FormattaNumeroLocale(mGlobal::ValoreIniziale(QStringView(valore)), "0"));
    } else {
        // An unknown or null target changes nothing and does not mark the project.
        return;
    }
    Modificato();
}
