/*
 * Runs the page where the heating distribution sections of a zone are entered: a grid of sections
 * on top and, below it, a detail panel with the efficiency, the pumps and the fans of the section
 * in focus. MostraRecord copies a record into the controls and SalvaTratto copies the controls
 * back; between them the OK path runs ValidaPagina and PreparaAppendiceA, and a failure of either
 * stops the storing. The efficiency comes from tables, from the Appendix A pipe panel or from
 * typed values, and the chosen method decides which panel shows, which rules apply and which
 * fields are stored. Controls must be built before the grid, the reactions and the rules, since
 * those hold pointers to them.
 */
#include "input/ui/distribuzione/frm_distr_riscaldamento.h"

#include "app/contesto_applicazione.h"
#include "app/liste_impianti.h"
#include "app/liste_ponti_termici_impianti.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/progetto.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/campi_impianto.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/elenco_pagina.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/impianti/frm_appendice_a.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/sezione_pagina.h"
#include "input/ui/uc_calcolo_wpo.h"
#include "input/ui/verificatore_campi.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using CampiImpianto::kLarghezzaEtichetta;
using CampiImpianto::kLarghezzaLista;
using CampiImpianto::kLarghezzaNumero;
using CampiImpianto::Colonna;
using CampiImpianto::Etichetta;
using CampiImpianto::Gruppo;
using CampiImpianto::LeggiLocale;
using CampiImpianto::NuovaLista;
using CampiImpianto::NuovoNumero;
using CampiImpianto::Numero;
using CampiImpianto::NumeroNonNullo;
using CampiImpianto::PulsanteProspetto;
using CampiImpianto::Riga;

// Parts the positions in the text a table picker sends back; Prospetto_RitornaRisultato splits on
// it, so it has to match what the prospetto files contain.
const QString kSeparatore = QStringLiteral("?vlx?");
// The three method names serve at once as entries picked in cboMetodoCalcolo, as the value stored
// in MetodoDiCalcolo and as the terms of each comparison below. A text that differs by one
// character counts as no method.
const QString kMetodoProspetti = QString::fromLatin1(MetodoDistribuzioneProspetti);
const QString kMetodoAppendiceA = QString::fromLatin1(MetodoDistribuzioneAppendiceA);
const QString kMetodoManuale = QString::fromLatin1(MetodoDistribuzioneManuale);
const QString kPrefisso2 = QStringLiteral("UNI/TS 11300-2:2008 ");
const QString kTrattini = QStringLiteral("--");
// Upper limit of the fan quantities typed in; a larger number is refused with the same answer as
// an efficiency over 1.
constexpr float kMassimo = 9999999.0f;

// Selects a position read from a record or a picker, which may not fit the list as it is filled
// now. Anything outside 0 to count - 1 becomes -1, no selection: in a list of 5 entries position 4
// is taken, 5 and -3 both clear it.
void Scegli(ComboScelta* c, int indice)
{
    c->setCurrentIndex(indice >= 0 && indice < c->count() ? indice : -1);
}

// A list position read whole from a picked text; -1 when it is none.
int Posizione(const QString& testo)
{
    // The toInt call also gives 0 for a text that is no number, and 0 is a valid position; the ok
    // flag is what tells the two apart.
    bool ok = false;
    const int v = testo.trimmed().toInt(&ok);
    return ok ? v : -1;
}

// Prospetto 21 of UNI/TS 11300-2:2008 (rows: floors class, columns: insulation).
constexpr double kAutonomi[4] = {0.990, 0.980, 0.969, 0.958};
// First index the floors entry of plant type 1 (0 or 1), second the insulation. The second row
// repeats the values of kAutonomi.
constexpr double kOrizzontale[2][4] = {{0.980, 0.969, 0.958, 0.947}, {0.990, 0.980, 0.969, 0.958}};
// Distribution 0 of plant type 2. It has values for insulation 0 alone, so the one index is the
// floors entry.
constexpr double kMontanti0[5] = {0.936, 0.947, 0.958, 0.969, 0.980};
// Distribution 1 of plant type 2: first index the floors entry (0 to 4), second the insulation (0
// to 3).
constexpr double kMontanti1[5][4] = {{0.908, 0.880, 0.868, 0.856},
                                     {0.925, 0.913, 0.901, 0.889},
                                     {0.939, 0.927, 0.917, 0.904},
                                     {0.949, 0.938, 0.927, 0.915},
                                     {0.955, 0.943, 0.934, 0.922}};
// Distribution 2 of plant type 2, indexed like kMontanti1.
constexpr double kMontanti2[5][4] = {{0.901, 0.876, 0.851, 0.824},
                                     {0.913, 0.925, 0.901, 0.876},
                                     {0.925, 0.936, 0.913, 0.889},
                                     {0.936, 0.936, 0.913, 0.901},
                                     {0.947, 0.947, 0.925, 0.913}};
// Prospetto 22: the share of the losses left by the plant typology.
constexpr double kCorrezione22[4] = {1.0, 0.85, 0.6, 0.25};

// The table value, or a negative number for a combination the table lacks.
double ValoreProspetto21(int tipo, int distribuzione, int isolamento, int piani)
{
    // Checked once for all tables, as each case below either indexes by insulation or compares it.
    // It also catches -1, the position of a list with nothing selected.
    if (isolamento < 0 || isolamento > 3)
        return -1.0;
    // The plant type picks the table and with it the arguments that count: type 0 looks at the
    // insulation, type 1 adds the floors, type 2 adds the distribution too. The arguments a type
    // does not use may be -1.
    switch (tipo) {
    case 0:
        return kAutonomi[isolamento];
    // Example: floors 0 and insulation 2 give 0.958. Floors 2, valid for plant type 2, is outside
    // this table and gives -1.
    case 1:
        return piani >= 0 && piani <= 1 ? kOrizzontale[piani][isolamento] : -1.0;
    case 2:
        if (piani < 0 || piani > 4)
            return -1.0;
        // Example: floors 2 gives 0.958 with insulation 0 and -1 with insulation 1. The rule of
        // cboTipoDistribuzione refuses that second combination, so the user is told instead of
        // getting an efficiency of 0.
        if (distribuzione == 0)
            return isolamento == 0 ? kMontanti0[piani] : -1.0;
        if (distribuzione == 1)
            return kMontanti1[piani][isolamento];
        if (distribuzione == 2)
            return kMontanti2[piani][isolamento];
        return -1.0;
    // Reached when no plant type is selected (-1) as well as for a number the list does not have.
    default:
        return -1.0;
    }
}

// The sections' grid; the pipe values only for a section computed after Appendix A.
DescrizioneElenco<DatiDistribuzioneZona> Descrizione()
{
    using D = DatiDistribuzioneZona;
    // Wraps a function that reads one pipe value into a cell function for the whole record. The
    // parameter is a plain function pointer, so the lambdas passed below must not capture anything
    // or they would no longer convert to it.
    const auto tubazioni = [](QString (*valore)(const DatiAppendiceA&)) {
        // The pointer is captured by value: this inner function is kept by the column and called
        // long after tubazioni has returned.
        return [valore](const D& d) {
            if (d.MetodoDiCalcolo == kMetodoAppendiceA)
                return valore(d.AppendiceA);
            // Dashes mean that the method has no pipe data; an empty cell means that the section
            // has no recognised method yet, as in a row nobody has filled.
            return d.MetodoDiCalcolo == kMetodoProspetti || d.MetodoDiCalcolo == kMetodoManuale ? kTrattini
                                                                                                 : QString();
        };
    };
    // The members are named in the order the struct declares them, which the language requires of
    // designated initializers. The description is both the first column and the key of a row, and
    // Azzera blanks a record with the same function PulisciDettaglio uses.
    return {.Nome = QStringLiteral("rptZDistribuzione"),
            .Colonne = {{QStringLiteral("Descrizione"), 150, Cella::Testo(&D::Descrizione)},
                        {QStringLiteral("Metodo di calcolo"), 150,
                         [](const D& d) {
                             // The grid words the first two methods in its own way, so a cell text
                             // cannot be compared with MetodoDiCalcolo; the manual method shows
                             // the stored text itself.
                             if (d.MetodoDiCalcolo == kMetodoProspetti)
                                 return QStringLiteral("Valori da prospetto");
                             if (d.MetodoDiCalcolo == kMetodoAppendiceA)
                                 return QStringLiteral("Appendice A");
                             return d.MetodoDiCalcolo == kMetodoManuale ? kMetodoManuale : QString();
                         },
                         false},
                        {QStringLiteral("Trasmittanza [W/(m·K)]"), 150,
                         tubazioni([](const DatiAppendiceA& a) {
                             // With the flag set the transmittance is left to the calculation, so
                             // the cell shows the word instead of whatever number the field holds.
                             return a.TrasmittanzaDaCalcolare ? QStringLiteral("CALC") : Numero(a.Trasmittanza);
                         }),
                         false},
                        {QStringLiteral("Lunghezza [m]"), 100,
                         tubazioni([](const DatiAppendiceA& a) { return Numero(a.Lunghezza); }), false},
                        {QStringLiteral("Posizione tubazioni"), 260,
                         tubazioni([](const DatiAppendiceA& a) {
                             return mRiscaldamento::NomePosizioneTubazioni(a.PosizioneTubazioni);
                         }),
                         false},
                        // Powers the calculation works out show 0.
                        {QStringLiteral("Wpo [W]"), 100,
                         [](const D& d) { return Numero(d.Wpo.TipoCalcolo == 0 ? 0.0f : d.Wpo.PotenzaElettrica); },
                         false},
                        {QStringLiteral("Wvn [W]"), 80,
                         [](const D& d) { return Numero(d.OrigineWvn == 0 ? 0.0f : d.PotenzaElettricaVentilatore); },
                         false}},
            .Chiave = Cella::Testo(&D::Descrizione),
            .CampoChiave = &D::Descrizione,
            .Azzera = [](D& d) { PaginaDistrRiscaldamento::AzzeraRecord(d); }};
}

} // namespace

const QString frmDistrRiscaldamento::MessaggioNessunTratto =
    QStringLiteral("Non è presente alcun tratto  per il riscaldamento!");
// Shown by btnProspetto21_Click, because without a plant type there is no telling which part of
// prospetto 21 to open.
const QString frmDistrRiscaldamento::MessaggioTipoImpianto = QStringLiteral("Selezionare il tipo di impianto!");

frmDistrRiscaldamento* CreaPaginaDistrRiscaldamento(ContestoApplicazione& contesto, PaginaDistrRiscaldamento& stato,
                                                    QWidget* parent)
{
    return new frmDistrRiscaldamento(contesto, stato, parent);
}

// The order of the calls matters. CostruisciGriglia hands the panel and the first field to the
// list manager, so the fields come first; AbilitaAggiungiDuplica needs btnGrid from
// CostruisciGriglia; ElencoCaricato fills the page and so comes last, when the reactions and rules
// it sets off or suspends are in place.
frmDistrRiscaldamento::frmDistrRiscaldamento(ContestoApplicazione& contesto, PaginaDistrRiscaldamento& stato,
                                             QWidget* parent)
    : PaginaInput(contesto, parent), stato_(stato), elenco_(stato.Elementi, Descrizione())
{
    setObjectName(mPagine::DistrRiscaldamento);
    SchedaRibbon = 2;
    GruppoSpazioLavoro = 2;
    IndicePagina = 0;
    CostruisciCampi();
    CostruisciGriglia();
    ImpostaReazioni();
    ImpostaRegole();
    // One picker window serves all three table buttons. Each button first tells it which list is
    // being filled, and that list comes back with the result.
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmDistrRiscaldamento::Prospetto_RitornaRisultato);
    // In procedure "2" both adding and duplicating are off. AggiornaDuplica tests the same code,
    // or loading a section would switch Duplica on again.
    AbilitaAggiungiDuplica(contesto.CodiceProcedura != QLatin1String("2"));
    CompletaCostruzione();
    ElencoCaricato();
}

frmDistrRiscaldamento::~frmDistrRiscaldamento() = default;

// --- Construction ----------------------------------------------------------------------

void frmDistrRiscaldamento::CostruisciCampi()
{
    // The panel's column layout must exist before CostruisciEfficienza and CostruisciAusiliari
    // run, as both append their section through corpo->layout().
    GBoxDistribuzione = new QWidget(Corpo());
    auto* lp = Colonna(GBoxDistribuzione);
    lp->setSpacing(8);

    crnGeneraleDist = new QWidget(GBoxDistribuzione);
    auto* lg = Colonna(crnGeneraleDist);
    lg->setContentsMargins(8, 2, 8, 2);
    txtDescrizioneZonaDist = new QLineEdit;
    // The same limit appears in AggiornaDuplica, which decides from it whether a copy can still be
    // named; the two have to change together.
    txtDescrizioneZonaDist->setMaxLength(64);
    txtDescrizioneZonaDist->setMinimumWidth(kLarghezzaLista);
    cboInvEst = NuovaLista(mArrayCombo1::ListaModalitaFunzionamento());
    cboMetodoCalcolo = NuovaLista(mArrayCombo1::ListaMetodiDistribuzione());
    chkCP = new QCheckBox(QStringLiteral("Circuito primario"));
    lg->addWidget(Riga(crnGeneraleDist, QStringLiteral("Descrizione"), {txtDescrizioneZonaDist}));
    lg->addWidget(Riga(crnGeneraleDist, QStringLiteral("Modalità di funzionamento"), {cboInvEst}));
    lg->addWidget(Riga(crnGeneraleDist, QStringLiteral("Origine dei dati del rendimento"), {cboMetodoCalcolo}));
    auto* rigaCP = new QWidget(crnGeneraleDist);
    auto* lcp = new QHBoxLayout(rigaCP);
    // The check box has no label beside it, so the left margin takes the place of the label column
    // and keeps the box in line with the fields above.
    lcp->setContentsMargins(kLarghezzaEtichetta + 4, 0, 0, 0);
    lcp->addWidget(chkCP);
    lg->addWidget(rigaCP);
    lp->addWidget(crnGeneraleDist);

    CostruisciEfficienza(GBoxDistribuzione);
    CostruisciAusiliari(GBoxDistribuzione);
    // Added after the two sections so that the spare height gathers at the bottom and the sections
    // stay together at the top when some are collapsed.
    lp->addStretch(1);
    AggiungiAlCorpo(GBoxDistribuzione);

    for (SezioneComprimibile* s : {TabDistribuzione, TabAusiliari, TabWpo, TabWvn})
        s->setToolTip(QStringLiteral("Fare click per attivare/disattivare il contenuto"));

    PBApplica = new QPushButton(QStringLiteral("Applica"), crnPulsanti());
    VerificatoreCampi::SenzaConvalida(PBApplica);
    // The button already belongs to the button bar through its parent; the cast only finds the
    // place to lay it out, and yields null if the bar's layout is not a box layout.
    if (auto* lb = qobject_cast<QBoxLayout*>(crnPulsanti()->layout()))
        lb->addWidget(PBApplica);
    crnPulsanti()->btnSalva->setText(QStringLiteral("OK"));
    crnPulsanti()->btnRipristina->setText(QStringLiteral("Ripristina"));

    // Each control gets its member name as object name. The loop below follows every pointer in
    // the table, so this has to stay after all the building calls: an entry for a control not yet
    // created would crash the page as it opens.
    const std::pair<QWidget*, const char*> nomi[] = {
        {GBoxDistribuzione, "GBoxDistribuzione"},
        {crnGeneraleDist, "crnGeneraleDist"},
        {txtDescrizioneZonaDist, "txtDescrizioneZonaDist"},
        {cboInvEst, "cboInvEst"},
        {cboMetodoCalcolo, "cboMetodoCalcolo"},
        {chkCP, "chkCP"},
        {TabDistribuzione, "TabDistribuzione"},
        {TabCalcoloDist, "TabCalcoloDist"},
        {crnProspetto21, "crnProspetto21"},
        {GBoxP21, "GBoxP21"},
        {cboTipoImp, "cboTipoImp"},
        {cboTipoIsolamento, "cboTipoIsolamento"},
        {cboNumPiani, "cboNumPiani"},
        {cboTipoDistribuzione, "cboTipoDistribuzione"},
        {cboTipologiaimp, "cboTipologiaimp"},
        {TxtEtaD21, "TxtEtaD21"},
        {btnProspetto21, "btnProspetto21"},
        {btnProspetto22, "btnProspetto22"},
        {GBoxPA9, "GBoxPA9"},
        {cboNumPianiE, "cboNumPianiE"},
        {cboTipoDistribuzioneE, "cboTipoDistribuzioneE"},
        {btnProspettoA9, "btnProspettoA9"},
        {frmAppA, "frmAppA"},
        {crnEtaD, "crnEtaD"},
        {GBoxEtaDRisc, "GBoxEtaDRisc"},
        {TxtEtaD, "TxtEtaD"},
        {GBoxEtaDRaff, "GBoxEtaDRaff"},
        {txtEtadE, "txtEtadE"},
        {TabAusiliari, "TabAusiliari"},
        {TabWpo, "TabWpo"},
        {crnWpo, "crnWpo"},
        {chkPompe, "chkPompe"},
        {cboFunzionamentoPompa, "cboFunzionamentoPompa"},
        {cboFvPompa, "cboFvPompa"},
        {TabCalcoloWpo, "TabCalcoloWpo"},
        {ucCalcoloWpoDist, "ucCalcoloWpoDist"},
        {TabWvn, "TabWvn"},
        {crnWvnBase, "crnWvnBase"},
        {chkVent, "chkVent"},
        {cboFunzionamentoElettroventilatore, "cboFunzionamentoElettroventilatore"},
        {cboFvVentilatore, "cboFvVentilatore"},
        {TabCalcoloWvn, "TabCalcoloWvn"},
        {GBoxWvn, "GBoxWvn"},
        {cboOrigineDatiWvn, "cboOrigineDatiWvn"},
        {crnCalcoloWvn, "crnCalcoloWvn"},
        {cboTipoCalcoloWvn, "cboTipoCalcoloWvn"},
        {crnWvnConRendimento, "crnWvnConRendimento"},
        {txtPortataAria, "txtPortataAria"},
        {txtPressioneTotale, "txtPressioneTotale"},
        {txtRendimentoElettroventilatore, "txtRendimentoElettroventilatore"},
        {crnWvnSenzaRendimento, "crnWvnSenzaRendimento"},
        {cboTipoVentilatore, "cboTipoVentilatore"},
        {txtCorrenteAss, "txtCorrenteAss"},
        {txtTensione, "txtTensione"},
        {txtCosFi, "txtCosFi"},
        {crnWvn, "crnWvn"},
        {TxtWvn, "TxtWvn"},
        {PBApplica, "PBApplica"},
    };
    for (const auto& [w, nome] : nomi)
        w->setObjectName(QString::fromLatin1(nome));
}

// Builds one panel for each method and stacks the three in the same column. MetodoCambiato then
// shows one and hides the other two, so they appear to take each other's place. The boxes of a
// hidden panel keep their contents.
void frmDistrRiscaldamento::CostruisciEfficienza(QWidget* corpo)
{
    TabDistribuzione = new SezioneComprimibile(QStringLiteral("Rendimento UNI/TS 11300-2:2008 6.6.3"), corpo);
    auto* le = Colonna(TabDistribuzione->Contenuto());
    TabCalcoloDist = new QWidget(TabDistribuzione->Contenuto());
    auto* lc = Colonna(TabCalcoloDist);
    lc->setSpacing(8);

    // Tables method: prospetti 21 and 22 for heating, A.9 for cooling.
    crnProspetto21 = new QWidget(TabCalcoloDist);
    auto* l21 = Colonna(crnProspetto21);
    l21->setSpacing(8);
    QVBoxLayout* lr = nullptr;
    GBoxP21 = Gruppo(crnProspetto21, QStringLiteral(" Riscaldamento:") + kPrefisso2 + QStringLiteral("Prospetto 21"),
                     lblProspetto21, lr);
    // Gruppo returns the group box and hands back, through its last argument, the layout to fill.
    // The rows need the widget that layout sits on as their parent, which is not necessarily the
    // group box itself.
    QWidget* c21 = lr->parentWidget();
    cboTipoImp = NuovaLista(mArrayCombo1::ListaTipiImpianto());
    cboTipoIsolamento = NuovaLista(mArrayCombo1::ListaIsolamentoDistribuzione());
    // Starts with the entries for plant type 2; TipoImpiantoCambiato fills the list again when
    // type 1 or 2 is chosen, since the two types have different floor classes.
    cboNumPiani = NuovaLista(*mArrayCombo::VociNumeroPiani(2));
    cboTipoDistribuzione = NuovaLista(mArrayCombo1::ListaTipiDistribuzione());
    cboTipologiaimp = NuovaLista(mArrayCombo1::ListaCorrezioniDistribuzione());
    btnProspetto21 = PulsanteProspetto(this);
    btnProspetto22 = PulsanteProspetto(this);
    TxtEtaD21 = new QLineEdit;
    // A result, not an input: AggiornaEtaD21 writes it and SalvaTratto reads it back. Read-only
    // and out of the focus chain, it cannot be typed over or reached with Tab.
    TxtEtaD21->setReadOnly(true);
    TxtEtaD21->setFocusPolicy(Qt::NoFocus);
    TxtEtaD21->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TxtEtaD21->setFixedWidth(kLarghezzaNumero);
    lr->addWidget(Riga(c21, QStringLiteral("Tipo di impianto"), {cboTipoImp}));
    lr->addWidget(Riga(c21, QStringLiteral("Tipo di isolamento"), {cboTipoIsolamento, btnProspetto21}));
    lr->addWidget(Riga(c21, QStringLiteral("Numero di piani"), {cboNumPiani}));
    lr->addWidget(Riga(c21, QStringLiteral("Tipo di distribuzione"), {cboTipoDistribuzione}));
    lr->addWidget(Riga(c21, QStringLiteral("Fattore di correzione"), {cboTipologiaimp, btnProspetto22}));
    lr->addWidget(Riga(c21, QStringLiteral("Rendimento di distribuzione al netto del recupero"), {TxtEtaD21}));
    l21->addWidget(GBoxP21);
    QVBoxLayout* la9 = nullptr;
    // The heating group above and this cooling group share the tables panel; DisponiRiquadriInvEst
    // shows one or both according to the operating mode.
    GBoxPA9 = Gruppo(crnProspetto21, QStringLiteral(" Raffrescamento: UNI/TS 11300-3:2009 Prospetto A.9"),
                     lblProspettoA9, la9);
    QWidget* cA9 = la9->parentWidget();
    cboNumPianiE = NuovaLista(mArrayCombo1::ListaNumeroPianiRaffrescamento());
    cboTipoDistribuzioneE = NuovaLista(mArrayCombo1::ListaTipiDistribuzioneRaffrescamento());
    btnProspettoA9 = PulsanteProspetto(this);
    la9->addWidget(Riga(cA9, QStringLiteral("Numero di piani"), {cboNumPianiE, btnProspettoA9}));
    la9->addWidget(Riga(cA9, QStringLiteral("Tipo di distribuzione"), {cboTipoDistribuzioneE}));
    l21->addWidget(GBoxPA9);
    lc->addWidget(crnProspetto21);

    // Appendix A method: the pipe panel, set up for heating distribution.
    frmAppA = new frmAppendiceA(Contesto(), TabCalcoloDist);
    // Matches chkCP, which starts unticked. The toggled reaction switches this setting between 0
    // and 2 later, but it does not run for the initial state.
    frmAppA->AbilitaComboTMedia(0);
    frmAppA->DefaultPercRec(80);
    frmAppA->CaptionTabTMediaInv(QStringLiteral("per riscaldamento"));
    lc->addWidget(frmAppA);

    // Manual method.
    crnEtaD = new QWidget(TabCalcoloDist);
    auto* lm = Colonna(crnEtaD);
    lm->setSpacing(8);
    // Takes the heading label that Gruppo hands back. Both manual groups write into it and nobody
    // reads it, unlike lblProspetto21 and lblProspettoA9, which are kept as members.
    QLabel* banda = nullptr;
    QVBoxLayout* lrisc = nullptr;
    GBoxEtaDRisc = Gruppo(crnEtaD, QStringLiteral(" Riscaldamento"), banda, lrisc);
    TxtEtaD = NuovoNumero();
    lrisc->addWidget(
        Riga(lrisc->parentWidget(), QStringLiteral("Rendimento di distribuzione al netto del recupero"), {TxtEtaD}));
    lm->addWidget(GBoxEtaDRisc);
    QVBoxLayout* lraff = nullptr;
    GBoxEtaDRaff = Gruppo(crnEtaD, QStringLiteral(" Raffrescamento"), banda, lraff);
    txtEtadE = NuovoNumero();
    lraff->addWidget(Riga(lraff->parentWidget(), QStringLiteral("Rendimento di distribuzione "), {txtEtadE}));
    lm->addWidget(GBoxEtaDRaff);
    lc->addWidget(crnEtaD);

    le->addWidget(TabCalcoloDist);
    corpo->layout()->addWidget(TabDistribuzione);
}

// Builds the pump and the fan blocks, each with a check box that says whether such auxiliaries
// exist. The check box enables or disables its block through AbilitaPompe or AbilitaVentilatori,
// and the rules of the block ask for data while it is ticked.
void frmDistrRiscaldamento::CostruisciAusiliari(QWidget* corpo)
{
    TabAusiliari = new SezioneComprimibile(QStringLiteral("Ausiliari UNI/TS 11300-2:2008 6.7.3"), corpo);
    auto* la = Colonna(TabAusiliari->Contenuto());
    la->setContentsMargins(12, 4, 0, 4);
    la->setSpacing(8);

    // Pumps.
    TabWpo = new SezioneComprimibile(
        QStringLiteral("Fabbisogno di energia elettrica per la distribuzione con elettropompe"),
        TabAusiliari->Contenuto());
    auto* lw = Colonna(TabWpo->Contenuto());
    crnWpo = new QWidget(TabWpo->Contenuto());
    auto* lpo = Colonna(crnWpo, 0);
    lpo->setContentsMargins(8, 2, 8, 6);
    chkPompe = new QCheckBox(QStringLiteral("Sono presenti ausiliari di questo tipo"), crnWpo);
    cboFunzionamentoPompa = NuovaLista(mArrayCombo1::ListaFunzionamentoPompa());
    cboFvPompa = NuovaLista(mArrayCombo1::ListaVelocitaPompa());
    lpo->addWidget(chkPompe);
    lpo->addWidget(Riga(crnWpo, QStringLiteral("Tempo di attivazione"), {cboFunzionamentoPompa}));
    lpo->addWidget(Riga(crnWpo, QStringLiteral("Tipo di pompa"), {cboFvPompa}));
    TabCalcoloWpo = new QTabWidget(crnWpo);
    // The pump power has a control of its own, with its own fields and checks. This page passes it
    // a whole Wpo record and takes a whole one back, and adds only the activation time and the
    // pump type.
    ucCalcoloWpoDist = new ucCalcoloWpo(Contesto(), TabCalcoloWpo);
    TabCalcoloWpo->addTab(ucCalcoloWpoDist, QStringLiteral("Calcolo potenza elettrica della pompa"));
    lpo->addWidget(TabCalcoloWpo);
    lw->addWidget(crnWpo);
    la->addWidget(TabWpo);

    // Fans.
    TabWvn = new SezioneComprimibile(
        QStringLiteral("Fabbisogno di energia elettrica per la distribuzione con elettroventilatori"),
        TabAusiliari->Contenuto());
    auto* lv = Colonna(TabWvn->Contenuto());
    crnWvnBase = new QWidget(TabWvn->Contenuto());
    auto* lb = Colonna(crnWvnBase);
    lb->setContentsMargins(8, 2, 8, 6);
    chkVent = new QCheckBox(QStringLiteral("Sono presenti ausiliari di questo tipo"), crnWvnBase);
    cboFunzionamentoElettroventilatore = NuovaLista(mArrayCombo1::ListaFunzionamentoVentilatoreDistribuzione());
    cboFvVentilatore = NuovaLista(mArrayCombo1::ListaVelocitaVentilatore());
    lb->addWidget(chkVent);
    lb->addWidget(Riga(crnWvnBase, QStringLiteral("Tempo di attivazione"), {cboFunzionamentoElettroventilatore}));
    lb->addWidget(Riga(crnWvnBase, QStringLiteral("Tipo di elettroventilatore"), {cboFvVentilatore}));
    TabCalcoloWvn = new QTabWidget(crnWvnBase);
    // Created without a parent because addTab below makes the tab widget its owner.
    GBoxWvn = new QWidget;
    auto* lg = Colonna(GBoxWvn, 6);
    cboOrigineDatiWvn = NuovaLista(mArrayCombo1::ListaOriginiPotenzaVentilatore());
    lg->addWidget(Riga(GBoxWvn, QStringLiteral("Origine dei dati"), {cboOrigineDatiWvn}));
    // crnCalcoloWvn and the crnWvn built further down are alternatives: the first computes the fan
    // power from other data, the second has it typed in. OrigineWvnCambiata swaps them.
    crnCalcoloWvn = new QWidget(GBoxWvn);
    auto* lc = Colonna(crnCalcoloWvn);
    cboTipoCalcoloWvn = NuovaLista(mArrayCombo1::ListaRendimentoVentilatoreNoto());
    lc->addWidget(Riga(crnCalcoloWvn, QStringLiteral("Tipo di calcolo"), {cboTipoCalcoloWvn}));
    // Inside the computed case there are again two alternatives, with the fan efficiency known or
    // from the electrical data of the motor; TipoCalcoloWvnCambiato swaps them.
    crnWvnConRendimento = new QWidget(crnCalcoloWvn);
    auto* lcon = Colonna(crnWvnConRendimento);
    txtPortataAria = NuovoNumero();
    txtPressioneTotale = NuovoNumero();
    txtRendimentoElettroventilatore = NuovoNumero();
    lcon->addWidget(Riga(crnWvnConRendimento, QStringLiteral("Portata d'aria [m³/s]"), {txtPortataAria}));
    lcon->addWidget(
        Riga(crnWvnConRendimento, QStringLiteral("Pressione totale da ottenere [Pa]"), {txtPressioneTotale}));
    lcon->addWidget(Riga(crnWvnConRendimento, QStringLiteral("Rendimento dell'elettroventilatore"),
                         {txtRendimentoElettroventilatore}));
    lc->addWidget(crnWvnConRendimento);
    crnWvnSenzaRendimento = new QWidget(crnCalcoloWvn);
    auto* lsenza = Colonna(crnWvnSenzaRendimento);
    cboTipoVentilatore = NuovaLista(mArrayCombo1::ListaTipiVentilatore());
    txtCorrenteAss = NuovoNumero();
    txtTensione = NuovoNumero();
    txtCosFi = NuovoNumero();
    lsenza->addWidget(Riga(crnWvnSenzaRendimento, QStringLiteral("Motore ventilatore"), {cboTipoVentilatore}));
    lsenza->addWidget(Riga(crnWvnSenzaRendimento, QStringLiteral("Corrente assorbita [A]"), {txtCorrenteAss}));
    lsenza->addWidget(Riga(crnWvnSenzaRendimento, QStringLiteral("Tensione [V]"), {txtTensione}));
    lsenza->addWidget(Riga(crnWvnSenzaRendimento, QStringLiteral("Fattore di potenza"), {txtCosFi}));
    lc->addWidget(crnWvnSenzaRendimento);
    lg->addWidget(crnCalcoloWvn);
    crnWvn = new QWidget(GBoxWvn);
    auto* lman = Colonna(crnWvn);
    TxtWvn = NuovoNumero();
    lman->addWidget(Riga(crnWvn, QStringLiteral("Potenza elettrica del ventilatore  [W]"), {TxtWvn}));
    lg->addWidget(crnWvn);
    TabCalcoloWvn->addTab(GBoxWvn, QStringLiteral("Calcolo potenza elettrica del ventilatore"));
    lb->addWidget(TabCalcoloWvn);
    lv->addWidget(crnWvnBase);
    la->addWidget(TabWvn);

    // The call to setStyleSheet replaces the whole sheet, so the new background is appended to the
    // present text to keep the header's other styling.
    for (SezioneComprimibile* s : {TabWpo, TabWvn})
        s->Intestazione()->setStyleSheet(s->Intestazione()->styleSheet()
                                         + QStringLiteral("background-color: rgb(233,233,233);"));
    corpo->layout()->addWidget(TabAusiliari);
}

void frmDistrRiscaldamento::CostruisciGriglia()
{
    crnGriglia = new QWidget(this);
    crnGriglia->setObjectName(QStringLiteral("crnGriglia"));
    // The grid comes first: the activity strip and the list manager fetched next are taken from
    // the same elenco_ and stored in members that the rest of the page uses without a null check.
    rptZDistribuzione = elenco_.CostruisciGrigliaInCima(*this, crnGriglia);
    btnGrid = elenco_.Attivita();
    // Hands the list manager the page's side of each command. Moving to a row reaches
    // CaricaTratto, a blank detail PulisciDettaglio, and an accepted OK SalvaTratto. The manager
    // keeps the functions, which capture this page, so they must not be called once the page is
    // gone.
    gestore_ = elenco_.Collega(
        *this, {.Pannello = GBoxDistribuzione, .PrimoCampo = txtDescrizioneZonaDist,
                .Carica = [this](int r) { CaricaTratto(r); }, .Azzera = [this] { PulisciDettaglio(); },
                .Memorizza = [this](int r) { SalvaTratto(r); },
                // The pipe data are computed before anything is stored: a refused
                // computation stores nothing, a computed one is stored whole.
                .Applica = [this] { return ValidaPagina() && PreparaAppendiceA(); },
                .TestoElimina = QStringLiteral("Attenzione! <LineBreak/>Questa operazione elimina il tratto "
                                               "selezionato. Continuare?"),
                .TestoAzzera = QStringLiteral("Attenzione! <LineBreak/>Questa operazione azzera tutti i tratti di "
                                              "distribuzione inseriti. Continuare?"),
                .Salva = [this] { PBSalva_Click(); }, .Ripristina = [this] { PBRipristina_Click(); }});
    connect(btnGrid, &PannelloAttivita::Attivato, this, [this](int) { Modificato(); });
}

// --- Reactions --------------------------------------------------------------------------

QString frmDistrRiscaldamento::Metodo() const
{
    // The text rather than the position, so the result can be compared with the method names and
    // stored as it is. With nothing selected it is empty and matches none of them.
    return cboMetodoCalcolo->currentText();
}

// Connects the controls whose change alters other controls. It runs after everything is built, so
// filling the lists during construction sets nothing off.
void frmDistrRiscaldamento::ImpostaReazioni()
{
    cboMetodoCalcolo->ImpostaReazione([this](int) { MetodoCambiato(); });
    cboInvEst->ImpostaReazione([this](int) { DisponiRiquadriInvEst(); });
    cboTipoImp->ImpostaReazione([this](int t) { TipoImpiantoCambiato(t); });
    connect(chkCP, &QCheckBox::toggled, this, [this](bool spuntato) {
        // A primary circuit's mean water temperature is typed in.
        frmAppA->AbilitaComboTMedia(spuntato ? 2 : 0);
    });
    // The toggled signal comes only when the tick really changes. MostraRecord therefore also
    // calls the two functions itself, for a record with the same tick as the one before.
    connect(chkPompe, &QCheckBox::toggled, this, &frmDistrRiscaldamento::AbilitaPompe);
    connect(chkVent, &QCheckBox::toggled, this, &frmDistrRiscaldamento::AbilitaVentilatori);
    cboOrigineDatiWvn->ImpostaReazione([this](int o) { OrigineWvnCambiata(o); });
    cboTipoCalcoloWvn->ImpostaReazione([this](int t) { TipoCalcoloWvnCambiato(t); });
    connect(btnProspetto21, &QToolButton::clicked, this, &frmDistrRiscaldamento::btnProspetto21_Click);
    connect(btnProspetto22, &QToolButton::clicked, this, &frmDistrRiscaldamento::btnProspetto22_Click);
    connect(btnProspettoA9, &QToolButton::clicked, this, &frmDistrRiscaldamento::btnProspettoA9_Click);
    connect(PBApplica, &QPushButton::clicked, this, [this] { PBApplica_Click(); });

    // The embedded controls: a refused field opens its sections and brings
    // the page forward before it takes the focus.
    connect(frmAppA, &frmAppendiceA::SetCurrentTabItemUC, this, [this] {
        TabDistribuzione->ImpostaCompressa(false);
        SetCurrentTabitem();
    });
    connect(ucCalcoloWpoDist, &ucCalcoloWpo::SetCurrentTabItemUC, this, [this] {
        TabAusiliari->ImpostaCompressa(false);
        TabWpo->ImpostaCompressa(false);
        SetCurrentTabitem();
    });
}

// Shows the panel of the chosen method. The Applica button is set before the early return, so it
// is off also when no method is selected, while the panels then stay as they were.
void frmDistrRiscaldamento::MetodoCambiato()
{
    const QString m = Metodo();
    const bool prospetti = m == kMetodoProspetti, appendice = m == kMetodoAppendiceA, manuale = m == kMetodoManuale;
    PBApplica->setEnabled(appendice);
    if (!prospetti && !appendice && !manuale)
        return;
    crnProspetto21->setVisible(prospetti);
    frmAppA->setVisible(appendice);
    crnEtaD->setVisible(manuale);
    chkCP->setVisible(appendice);
    // The season boxes inside the panels depend on the operating mode, not on the method, so they
    // are arranged again for the panel that has just appeared.
    DisponiRiquadriInvEst();
}

// Mode 0 is heating and cooling, 1 heating alone, 2 cooling alone. With no mode selected the boxes
// stay as they are.
void frmDistrRiscaldamento::DisponiRiquadriInvEst()
{
    const int modo = cboInvEst->currentIndex();
    if (modo < 0 || modo > 2)
        return;
    // Mode 0 makes both true, mode 1 leaves estate false and mode 2 leaves inverno false.
    const bool inverno = modo != 2, estate = modo != 1;
    // The boxes of all three methods are set, whichever is on show. Making a child visible inside
    // a hidden panel has no effect on screen until the panel itself is shown, so this reveals
    // nothing by accident.
    GBoxP21->setVisible(inverno);
    GBoxPA9->setVisible(estate);
    GBoxEtaDRisc->setVisible(inverno);
    GBoxEtaDRaff->setVisible(estate);
    frmAppA->PosizioneCorniciInvEst(modo);
}

void frmDistrRiscaldamento::TipoImpiantoCambiato(int tipo)
{
    // MostraRecord can set this off while it has the flag raised itself. Putting back the earlier
    // value, rather than false, keeps the outer loading marked until it ends.
    const bool prima = caricamento_;
    caricamento_ = true;
    // For plant type 0 prospetto 21 depends on the insulation alone, so the other two choices are
    // emptied and locked; the rules of both accept an empty choice for this type.
    if (tipo == 0) {
        cboNumPiani->AzzeraSelezione();
        cboNumPiani->setEnabled(false);
        cboTipoDistribuzione->AzzeraSelezione();
        cboTipoDistribuzione->setEnabled(false);
    } else if (tipo == 1 || tipo == 2) {
        // Type 1 keeps the distribution choice in a disabled list.
        cboTipoDistribuzione->setEnabled(tipo == 2);
        cboNumPiani->setEnabled(true);
        // The table has two floor classes for type 1 and five for type 2, hence separate entries.
        // Anyone selecting a number of floors from code must set the plant type first, or the
        // position refers to the wrong list.
        cboNumPiani->Riempi(*mArrayCombo::VociNumeroPiani(static_cast<qint16>(tipo)));
    } else {
        // No plant type selected: both lists are open for input and keep the entries they had.
        cboNumPiani->setEnabled(true);
        cboTipoDistribuzione->setEnabled(true);
    }
    caricamento_ = prima;
}

// Empties the choices both when the box is ticked and when it is unticked, so unticking and
// ticking again does not bring back the earlier ones. Code that loads values has to call this
// before it sets them.
void frmDistrRiscaldamento::AbilitaPompe(bool attive)
{
    for (ComboScelta* c : {cboFunzionamentoPompa, cboFvPompa}) {
        c->AzzeraSelezione();
        c->setEnabled(attive);
    }
    ucCalcoloWpoDist->AbilitaDisabilitaControlli(attive);
}

// Works like AbilitaPompe for the fan block, with the typed numbers cleared too. It touches the
// boxes of both origins and both calculation types, including the ones hidden at the moment.
void frmDistrRiscaldamento::AbilitaVentilatori(bool attivi)
{
    for (ComboScelta* c : {cboFunzionamentoElettroventilatore, cboFvVentilatore, cboOrigineDatiWvn,
                           cboTipoCalcoloWvn, cboTipoVentilatore}) {
        c->AzzeraSelezione();
        c->setEnabled(attivi);
    }
    for (CasellaNumerica* c : {txtPortataAria, txtPressioneTotale, txtRendimentoElettroventilatore, txtCorrenteAss,
                               txtTensione, txtCosFi, TxtWvn}) {
        c->clear();
        c->setEnabled(attivi);
    }
    // Position 1 is the power typed in directly, the default for a block just emptied. Since the
    // loop above left the list at -1, this is a real change and brings the page to the matching
    // box.
    cboOrigineDatiWvn->setCurrentIndex(1);
}

// Origin 0 shows the data for the computation, 1 the box for a typed power. An emptied list (-1)
// changes nothing, so one of the two stays on show.
void frmDistrRiscaldamento::OrigineWvnCambiata(int origine)
{
    if (origine == 0) {
        crnWvn->hide();
        crnCalcoloWvn->show();
    } else if (origine == 1) {
        crnWvn->show();
        crnCalcoloWvn->hide();
    }
}

// Type 0 asks for air flow, pressure and efficiency, type 1 for the motor data. As with the
// origin, -1 leaves the display alone.
void frmDistrRiscaldamento::TipoCalcoloWvnCambiato(int tipo)
{
    if (tipo == 0) {
        crnWvnConRendimento->show();
        crnWvnSenzaRendimento->hide();
    } else if (tipo == 1) {
        crnWvnConRendimento->hide();
        crnWvnSenzaRendimento->show();
    }
}

// --- Prospetto 21 ---------------------------------------------------------------------------

float frmDistrRiscaldamento::CalcolaEtaDProspetto21(int tipoImpianto, int tipoDistribuzione, int isolamento,
                                                    int numeroPiani, int tipologia)
{
    const double eta = ValoreProspetto21(tipoImpianto, tipoDistribuzione, isolamento, numeroPiani);
    // A combination the table lacks has no efficiency: no correction may
    // turn it into one.
    if (eta < 0.0)
        return 0.0f;
    // Typologies 1 to 3 reduce the losses. Entry 0 and no selection both mean no correction, which
    // is why the typology may stay empty without an error.
    const double fattore = tipologia >= 1 && tipologia <= 3 ? kCorrezione22[tipologia] : 1.0;
    // The correction acts on the losses, not on the efficiency. Example: 0.958 from the table
    // leaves losses of 0.042; typology 2 keeps 0.6 of them, 0.0252, and the result is 0.9748.
    return static_cast<float>(1.0 - (1.0 - eta) * fattore);
}

// The order is type, distribution, insulation, floors, typology, the parameter order of
// CalcolaEtaDProspetto21. AggiornaEtaD21 passes the elements on by position, and as all are
// integers a swap would compile and silently read the wrong table cell.
std::array<int, 5> frmDistrRiscaldamento::Scelte21() const
{
    return {cboTipoImp->currentIndex(), cboTipoDistribuzione->currentIndex(), cboTipoIsolamento->currentIndex(),
            cboNumPiani->currentIndex(), cboTipologiaimp->currentIndex()};
}

void frmDistrRiscaldamento::AggiornaEtaD21()
{
    // The page's check runs this at every OK: a section whose choices nobody
    // changed keeps the efficiency its file holds.
    const std::array<int, 5> s = Scelte21();
    // Example: a file holds 0.95 for choices the table puts at 0.958. The box shows 0.95 as long
    // as the five choices are those that were loaded, 0.958 style recomputation starts with the
    // first different choice, and going back to the loaded choices brings 0.95 back.
    TxtEtaD21->setText(Numero(s == scelte21Mostrate_ ? valore21Mostrato_
                                                     : CalcolaEtaDProspetto21(s[0], s[1], s[2], s[3], s[4])));
}

// --- Table pickers ----------------------------------------------------------------------------

void frmDistrRiscaldamento::btnProspetto21_Click()
{
    // The insulation list stands for the whole of prospetto 21: it is the mark by which
    // Prospetto_RitornaRisultato knows that the result may also carry distribution and floors.
    Prospetto->setNomeRisultato(cboTipoIsolamento);
    cboNumPiani->AzzeraSelezione();
    cboTipoDistribuzione->AzzeraSelezione();
    const int tipo = cboTipoImp->currentIndex();
    if (tipo < 0) {
        Contesto().Messaggi().Messaggio(MessaggioTipoImpianto, TipoMessaggio::Errore);
        return;
    }
    // Plant type 0 opens part a, type 1 part b, the rest parts c, d and e together. These files
    // return one, two and three positions, the cases told apart in Prospetto_RitornaRisultato.
    // With the prefix added below, type 1 opens 11300-2_Prospetto_21b.txt.
    const char* file = tipo == 0 ? "Prospetto_21a.txt" : tipo == 1 ? "Prospetto_21b.txt" : "Prospetto_21cde.txt";
    const QString titolo = tipo == 0   ? QStringLiteral("- Prospetto 21a: Rendimento di distribuzione")
                           : tipo == 1 ? QStringLiteral("- Prospetto 21b: Rendimento di distribuzione")
                                       : QStringLiteral("- Prospetto 21c,d,e: Rendimento di distribuzione");
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, QStringLiteral("11300-2_") + QString::fromLatin1(file),
                                      kPrefisso2 + titolo);
}

void frmDistrRiscaldamento::btnProspetto22_Click()
{
    // The result of this table is a single position, for this same list.
    Prospetto->setNomeRisultato(cboTipologiaimp);
    mGlobalFunctions::MostraProspetto(
        Contesto(), *Prospetto, QStringLiteral("11300-2_Prospetto_22.txt"),
        kPrefisso2
            + QStringLiteral("- Prospetto 22: Rendimento di distribuzione in funzione della temperatura di mandata e "
                             "di ritorno di progetto."));
}

void frmDistrRiscaldamento::btnProspettoA9_Click()
{
    // The floors list marks a result of prospetto A.9, which can carry the cooling distribution as
    // a second position.
    Prospetto->setNomeRisultato(cboNumPianiE);
    mGlobalFunctions::MostraProspetto(
        Contesto(), *Prospetto, QStringLiteral("11300-3_Prospetto_A9.txt"),
        QStringLiteral("UNI/TS 11300-3:2009 - Prospetto A.9: rendimenti di reti distribuzione per unità terminali ad "
                       "acqua."));
}

// Receives the choice made in the picker. NomeRisultato is the list that the button's handler
// registered, and it decides how the text is read and which lists are filled.
void frmDistrRiscaldamento::Prospetto_RitornaRisultato(QObject* NomeRisultato, const QString& risultato)
{
    // A text without the separator gives a list with one element, the text itself, and so falls
    // into the single-position case.
    const QStringList parti = risultato.split(kSeparatore);
    if (NomeRisultato == cboTipoIsolamento) {
        if (parti.size() == 3) {
            // Three positions are insulation, distribution, floors. Example: with plant type 2,
            // "1?vlx?2?vlx?3" selects insulation 1, distribution 2 and floors 3, which is
            // kMontanti2[3][1], 0.936, before any correction.
            Scegli(cboTipoIsolamento, Posizione(parti[0]));
            Scegli(cboTipoDistribuzione, Posizione(parti[1]));
            Scegli(cboNumPiani, Posizione(parti[2]));
        } else if (parti.size() == 2) {
            // Two positions are insulation and floors: the second one is the floors here, not the
            // distribution as in the case above.
            Scegli(cboTipoIsolamento, Posizione(parti[0]));
            Scegli(cboNumPiani, Posizione(parti[1]));
        } else if (parti.size() == 1) {
            Scegli(cboTipoIsolamento, Posizione(parti[0]));
        }
        // Setting the lists does not compute anything by itself, so the efficiency is brought up
        // to date once all the positions are in.
        AggiornaEtaD21();
    } else if (NomeRisultato == cboNumPianiE) {
        // The value call gives an empty text if the element does not exist, which Posizione turns
        // into -1 and Scegli into no selection.
        Scegli(cboNumPianiE, Posizione(parti.value(0)));
        if (parti.size() > 1)
            Scegli(cboTipoDistribuzioneE, Posizione(parti[1]));
    } else if (NomeRisultato == cboTipologiaimp) {
        // Unlike the lists above, a text that is no valid position leaves the typology as it was
        // instead of clearing it.
        const int t = Posizione(risultato);
        if (t >= 0 && t < cboTipologiaimp->count())
            cboTipologiaimp->setCurrentIndex(t);
        AggiornaEtaD21();
    } else {
        // A result for any other control fills nothing, so it leaves before the page is marked as
        // changed.
        return;
    }
    Modificato();
}

// --- Field checks ----------------------------------------------------------------------

void frmDistrRiscaldamento::ImpostaRegole()
{
    // Registers one rule for each field; ValidaPagina runs them at OK and ValidateField runs a
    // single one. A rule answers Ok when the method, the mode or a check box makes its field
    // irrelevant, so hidden or disabled boxes do not block the page. Standard(1) is used for a
    // missing value and Standard(2) for one that is out of range or does not fit.
    VerificatoreCampi& v = Verificatore();
    // A refused field opens its sections, outer first, before it takes the focus.
    const auto inSezioni = [](std::initializer_list<SezioneComprimibile*> sezioni, RegolaCampo regola) {
        // The sections are copied into a vector because an initializer_list only points to a
        // temporary array, gone by the time the rule runs. The pointers themselves must already be
        // set when the rules are registered.
        return [s = std::vector<SezioneComprimibile*>(sezioni), regola = std::move(regola)] {
            EsitoCampo e = regola();
            if (!e.Valido)
                for (SezioneComprimibile* x : s)
                    if (x->Compressa())
                        x->ImpostaCompressa(false);
            return e;
        };
    };
    const auto scelto = [](ComboScelta* c) { return c->currentIndex() >= 0; };
    // True for heating, for both seasons and also with no mode selected, so the heating data are
    // then asked for.
    const auto nonRaffrescamento = [this] { return cboInvEst->currentIndex() != 2; };
    // The cooling data count only where the zone is cooled and the section serves cooling.
    const auto nonRiscaldamento = [this] {
        // ZonaRaffrescata is optional: with no function assigned the zone counts as cooled and the
        // cooling data are required.
        return cboInvEst->currentIndex() != 1 && (!ZonaRaffrescata || ZonaRaffrescata());
    };
    // These conditions are functions rather than values because they must read the controls at
    // each check, not at the moment the rules are registered.
    const auto prospetti = [this] { return Metodo() == kMetodoProspetti; };
    const auto manuale = [this] { return Metodo() == kMetodoManuale; };
    // A typed efficiency in (0, 1], rounded to three decimals (halves to even).
    const auto rendimento = [](CasellaNumerica* c) {
        const float x = static_cast<float>(c->RealNumber());
        // Zero is answered as a missing value, not as a wrong number: no valid efficiency is zero.
        if (x == 0.0f)
            return EsitoCampo::Standard(1);
        if (x < 0.0f || x > 1.0f)
            return EsitoCampo::Standard(2);
        // The rounded number is written back into the box, and SalvaTratto reads the box after the
        // check, so what is stored is what the user sees. Example: 0.8125 becomes 0.812 and 0.9375
        // becomes 0.938.
        c->setText(Numero(mGlobal::ArrotondaBancario(x, 3)));
        return EsitoCampo::Ok();
    };
    // Used for the fan quantities, with the limit passed in: kMassimo for most, 1 for the power
    // factor.
    const auto positivo = [](CasellaNumerica* c, float massimo) {
        const float x = static_cast<float>(c->RealNumber());
        if (x == 0.0f)
            return EsitoCampo::Standard(1);
        return x > massimo ? EsitoCampo::Standard(2) : EsitoCampo::Ok();
    };

    v.Regola(txtDescrizioneZonaDist, [this] {
        // A description made of blanks counts as empty. The trimming serves the test alone;
        // SalvaTratto stores the text as typed.
        return txtDescrizioneZonaDist->text().trimmed().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
    });
    v.Regola(cboInvEst, [this, scelto] { return scelto(cboInvEst) ? EsitoCampo::Ok() : EsitoCampo::Standard(1); });
    v.Regola(cboMetodoCalcolo, [this, scelto] {
        return scelto(cboMetodoCalcolo) ? EsitoCampo::Ok() : EsitoCampo::Standard(1);
    }, false);

    // Prospetto 21: each accepted choice brings the efficiency up to date.
    const auto regola21 = [this, nonRaffrescamento, prospetti](std::function<bool()> manca) {
        return [this, nonRaffrescamento, prospetti, manca = std::move(manca)] {
            if (!nonRaffrescamento() || !prospetti())
                return EsitoCampo::Ok();
            if (manca())
                return EsitoCampo::Standard(1);
            // Computed after each accepted list, so by the end of a successful page check the box
            // reflects all the choices, whichever was changed last.
            AggiornaEtaD21();
            return EsitoCampo::Ok();
        };
    };
    v.Regola(cboTipoImp, inSezioni({TabDistribuzione}, regola21([this] { return cboTipoImp->currentIndex() < 0; })));
    v.Regola(cboTipoIsolamento,
             inSezioni({TabDistribuzione}, regola21([this] { return cboTipoIsolamento->currentIndex() < 0; })));
    v.Regola(cboNumPiani, inSezioni({TabDistribuzione}, regola21([this] {
                                        // Plant type 0 has no floors to choose:
                                        // TipoImpiantoCambiato empties and locks the list, and
                                        // requiring a choice would make the page impossible to
                                        // confirm.
                                        return cboNumPiani->currentIndex() < 0 && cboTipoImp->currentIndex() != 0;
                                    })));
    v.Regola(cboTipoDistribuzione,
             inSezioni({TabDistribuzione}, [this, nonRaffrescamento, prospetti] {
                 if (!nonRaffrescamento() || !prospetti())
                     return EsitoCampo::Ok();
                 const int tipo = cboTipoImp->currentIndex();
                 // Types 0 and 1 do not use the distribution in the table, and their list is
                 // disabled, so it may stay empty. Type 2 needs it to pick one of three tables.
                 if (cboTipoDistribuzione->currentIndex() < 0 && tipo != 0 && tipo != 1)
                     return EsitoCampo::Standard(1);
                 // Risers without insulation data: prospetto 21 has no value.
                 if (tipo == 2 && cboTipoDistribuzione->currentIndex() == 0 && cboTipoIsolamento->currentIndex() > 0)
                     return EsitoCampo::Standard(2);
                 AggiornaEtaD21();
                 return EsitoCampo::Ok();
             }));
    // Has no missing case, as no typology means no correction. It runs for every method, but the
    // efficiency it refreshes is stored with the tables method alone.
    v.Regola(cboTipologiaimp, [this] {
        AggiornaEtaD21();
        return EsitoCampo::Ok();
    });
    // Each rule captures its own list by value; a reference to the loop variable would be dangling
    // when the rule runs.
    for (ComboScelta* c : {cboNumPianiE, cboTipoDistribuzioneE})
        v.Regola(c, inSezioni({TabDistribuzione}, [c, nonRiscaldamento, prospetti] {
                     if (!nonRiscaldamento() || !prospetti())
                         return EsitoCampo::Ok();
                     return c->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
                 }));
    // The typed heating efficiency is checked, and rounded, when the manual method and heating
    // apply together.
    v.Regola(TxtEtaD, inSezioni({TabDistribuzione}, [this, nonRaffrescamento, manuale, rendimento] {
                 return nonRaffrescamento() && manuale() ? rendimento(TxtEtaD) : EsitoCampo::Ok();
             }));
    v.Regola(txtEtadE, inSezioni({TabDistribuzione}, [this, nonRiscaldamento, manuale, rendimento] {
                 return nonRiscaldamento() && manuale() ? rendimento(txtEtadE) : EsitoCampo::Ok();
             }));

    // Pumps and fans.
    for (ComboScelta* c : {cboFunzionamentoPompa, cboFvPompa})
        v.Regola(c, inSezioni({TabAusiliari, TabWpo}, [this, c] {
                     if (!chkPompe->isChecked())
                         return EsitoCampo::Ok();
                     return c->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
                 }));
    // The fan rules below are built from this condition and the next ones: first whether there are
    // fans, then where their power comes from, then whether the efficiency is known.
    const auto ventilatori = [this] { return chkVent->isChecked(); };
    // True for the computed origin and for no origin at all; the second case is refused by the
    // origin list's own rule.
    const auto formula = [this] { return cboOrigineDatiWvn->currentIndex() != 1; };
    for (ComboScelta* c : {cboFunzionamentoElettroventilatore, cboFvVentilatore, cboOrigineDatiWvn})
        v.Regola(c, inSezioni({TabAusiliari, TabWvn}, [c, ventilatori] {
                     if (!ventilatori())
                         return EsitoCampo::Ok();
                     return c->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
                 }));
    v.Regola(cboTipoCalcoloWvn, inSezioni({TabAusiliari, TabWvn}, [this, ventilatori, formula] {
                 if (!ventilatori() || !formula())
                     return EsitoCampo::Ok();
                 return cboTipoCalcoloWvn->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
             }));
    // Together with conRendimento this selects the data to ask for. Calculation type 0 asks for
    // flow, pressure and efficiency, type 1 for the motor data. With no type selected both
    // conditions are true, a state that the rule of cboTipoCalcoloWvn refuses.
    const auto senzaRendimento = [this, ventilatori, formula] {
        return ventilatori() && formula() && cboTipoCalcoloWvn->currentIndex() != 0;
    };
    const auto conRendimento = [this, ventilatori, formula] {
        return ventilatori() && formula() && cboTipoCalcoloWvn->currentIndex() != 1;
    };
    v.Regola(cboTipoVentilatore, inSezioni({TabAusiliari, TabWvn}, [this, senzaRendimento] {
                 if (!senzaRendimento())
                     return EsitoCampo::Ok();
                 return cboTipoVentilatore->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
             }));
    for (CasellaNumerica* c : {txtCorrenteAss, txtTensione})
        v.Regola(c, inSezioni({TabAusiliari, TabWvn}, [c, senzaRendimento, positivo] {
                     return senzaRendimento() ? positivo(c, kMassimo) : EsitoCampo::Ok();
                 }));
    // A power factor cannot exceed 1, so the limit differs from that of current and voltage.
    v.Regola(txtCosFi, inSezioni({TabAusiliari, TabWvn}, [this, senzaRendimento, positivo] {
                 return senzaRendimento() ? positivo(txtCosFi, 1.0f) : EsitoCampo::Ok();
             }));
    for (CasellaNumerica* c : {txtPortataAria, txtPressioneTotale})
        v.Regola(c, inSezioni({TabAusiliari, TabWvn}, [c, conRendimento, positivo] {
                     return conRendimento() ? positivo(c, kMassimo) : EsitoCampo::Ok();
                 }));
    v.Regola(txtRendimentoElettroventilatore, inSezioni({TabAusiliari, TabWvn}, [this, conRendimento, rendimento] {
                 return conRendimento() ? rendimento(txtRendimentoElettroventilatore) : EsitoCampo::Ok();
             }));
    v.Regola(TxtWvn, inSezioni({TabAusiliari, TabWvn}, [this, ventilatori, positivo] {
                 // The opposite of the formula condition: with origin 0 the power is computed and
                 // its hidden box may be empty.
                 if (!ventilatori() || cboOrigineDatiWvn->currentIndex() == 0)
                     return EsitoCampo::Ok();
                 return positivo(TxtWvn, kMassimo);
             }));
}

bool frmDistrRiscaldamento::ValidateField(QWidget* campo)
{
    return Verificatore().ValidateField(campo);
}

bool frmDistrRiscaldamento::ValidaPagina()
{
    // Lists fields of every method and of both auxiliaries without looking at what is on show;
    // each rule decides for itself whether it applies. A new field needs both a rule in
    // ImpostaRegole and a place in this list to be checked at OK.
    const QList<QWidget*> ordine{txtDescrizioneZonaDist,
                                 cboMetodoCalcolo,
                                 cboTipoImp,
                                 cboTipoIsolamento,
                                 cboNumPiani,
                                 cboTipoDistribuzione,
                                 cboTipologiaimp,
                                 cboNumPianiE,
                                 cboTipoDistribuzioneE,
                                 TxtEtaD,
                                 txtEtadE,
                                 cboFunzionamentoPompa,
                                 cboFvPompa,
                                 cboFunzionamentoElettroventilatore,
                                 cboFvVentilatore,
                                 cboOrigineDatiWvn,
                                 cboTipoCalcoloWvn,
                                 cboTipoVentilatore,
                                 txtCorrenteAss,
                                 txtTensione,
                                 txtCosFi,
                                 txtPortataAria,
                                 txtPressioneTotale,
                                 txtRendimentoElettroventilatore,
                                 TxtWvn};
    if (!Verificatore().Verifica(ordine))
        return false;
    // The embedded controls open their sections themselves (SetCurrentTabItemUC).
    if (Metodo() == kMetodoAppendiceA && frmAppA->ValidateForm())
        return false;
    // Mind the opposite meanings: ValidateForm above answers true when it refuses, Valido answers
    // true when all is well. The pump data are checked while the pump box is ticked.
    if (chkPompe->isChecked() && !ucCalcoloWpoDist->Valido())
        return false;
    return true;
}

// --- Loading and storing ------------------------------------------------------------------

void frmDistrRiscaldamento::MostraRecord(const DatiDistribuzioneZona& d)
{
    // Filling the controls sets off their reactions and could set off checks on half-loaded data.
    // The flag marks the loading and the checks are suspended; the flag goes back to its earlier
    // value at the end, so that calls can nest.
    const bool prima = caricamento_;
    caricamento_ = true;
    Verificatore().Sospendi(true);
    txtDescrizioneZonaDist->setText(d.Descrizione);
    cboMetodoCalcolo->ImpostaTesto(d.MetodoDiCalcolo);
    // Set before the Appendix A data: a change of this tick switches the mean temperature setting
    // of that panel, which should be settled when the record's own data arrive.
    chkCP->setChecked(d.CircuitoPrimario);
    frmAppA->AssegnaDati(d.AppendiceA);
    Scegli(cboInvEst, d.ModalitaFunzionamento);
    // The plant type goes before floors and distribution, because its reaction refills or empties
    // those lists. In the opposite order the values just loaded could be lost.
    Scegli(cboTipoImp, d.TipoImpianto);
    Scegli(cboTipoIsolamento, d.TipoIsolamento);
    Scegli(cboNumPiani, d.NumeroPiani);
    Scegli(cboTipoDistribuzione, d.TipoDistribuzione);
    Scegli(cboTipologiaimp, d.TipologiaImpianto);
    // The stored efficiency is shown as it is, not computed again from the choices.
    TxtEtaD21->setText(Numero(d.ValoreProspetto));
    // Remembered from the lists, not from the record: a position the list does not have has become
    // -1 by now, and comparing with the record would look like a change made by the user. It must
    // stay after all five selections.
    scelte21Mostrate_ = Scelte21();
    valore21Mostrato_ = d.ValoreProspetto;
    Scegli(cboNumPianiE, d.NumeroPianiRaffrescamento);
    Scegli(cboTipoDistribuzioneE, d.TipoDistribuzioneRaffrescamento);
    // The boxes first: ticking or unticking empties their blocks.
    chkPompe->setChecked(d.PompePresenti);
    // Called directly as well, since setChecked sends no signal when the tick stays the same;
    // moving between two sections with pumps would otherwise skip it.
    AbilitaPompe(d.PompePresenti);
    Scegli(cboFunzionamentoPompa, d.FunzionamentoPompa);
    Scegli(cboFvPompa, d.VelocitaPompa);
    ucCalcoloWpoDist->AssegnaDatiWpo(d.Wpo);
    chkVent->setChecked(d.VentilatoriPresenti);
    AbilitaVentilatori(d.VentilatoriPresenti);
    // Has to follow AbilitaVentilatori, which sets the origin to 1 and clears every box filled
    // from here on.
    Scegli(cboOrigineDatiWvn, d.OrigineWvn);
    Scegli(cboFunzionamentoElettroventilatore, d.FunzionamentoVentilatore);
    Scegli(cboFvVentilatore, d.VelocitaVentilatore);
    Scegli(cboTipoCalcoloWvn, d.ConoscoRendimento);
    txtPortataAria->setText(Numero(d.PortataAria));
    txtPressioneTotale->setText(Numero(d.PressioneTotale));
    txtRendimentoElettroventilatore->setText(Numero(d.RendimentoElettroventilatore));
    Scegli(cboTipoVentilatore, d.TipoVentilatore);
    txtCorrenteAss->setText(Numero(d.CorrenteAssorbita));
    txtTensione->setText(Numero(d.Tensione));
    txtCosFi->setText(Numero(d.CosFi));
    TxtWvn->setText(NumeroNonNullo(d.PotenzaElettricaVentilatore));
    // An efficiency of 0 is none (the check refuses it): an untouched box
    // stays empty rather than showing "0".
    for (auto [casella, valore] : {std::pair{TxtEtaD, d.RendimentoRiscaldamento},
                                   std::pair{txtEtadE, d.RendimentoRaffrescamento}})
        casella->setText(valore != 0.0f ? Numero(valore) : QString());
    Verificatore().Sospendi(false);
    caricamento_ = prima;
    // Two sections with the same method cause no change in the list and so no reaction; the
    // explicit call makes the panels and the Applica button match the record in any case.
    MetodoCambiato();
}

void frmDistrRiscaldamento::CaricaTratto(int r)
{
    // A negative row, such as the answer for no focused record, or one past the end leaves the
    // panel as it is.
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    MostraRecord(stato_.Elementi[std::size_t(r)]);
    AggiornaDuplica(stato_.Elementi[std::size_t(r)].Descrizione);
}

// Switches the Duplica command for the section on show. A description of 63 characters still
// allows it, one of 64 does not, and neither does an empty one. In procedure "2" nothing is
// switched on.
void frmDistrRiscaldamento::AggiornaDuplica(const QString& descrizione)
{
    // A copy's name must still fit the 64 characters; the procedure that
    // allows one section keeps the item off.
    if (descrizione.isEmpty() || descrizione.size() >= 64)
        btnGrid->ImpostaAbilitato(PannelloAttivita::Duplica, false);
    else if (Contesto().CodiceProcedura != QLatin1String("2"))
        btnGrid->ImpostaAbilitato(PannelloAttivita::Duplica, true);
}

void frmDistrRiscaldamento::PulisciDettaglio()
{
    // The blank record gets its defaults from AzzeraRecord and goes through MostraRecord like any
    // other, so lists, panels and remembered choices are reset along the usual path.
    DatiDistribuzioneZona vuoto{};
    PaginaDistrRiscaldamento::AzzeraRecord(vuoto);
    MostraRecord(vuoto);
    AggiornaDuplica(QString());
    // These come after MostraRecord, which has just put the blank record's data into both embedded
    // controls; called earlier, their effect would be overwritten.
    frmAppA->AzzeraDatiAppendiceA();
    ucCalcoloWpoDist->AzzeraDatiWpo();
    // A new section shows empty boxes rather than zeros.
    for (QLineEdit* c : {static_cast<QLineEdit*>(TxtEtaD), static_cast<QLineEdit*>(txtEtadE), TxtEtaD21})
        c->clear();
}

// Runs the pipe calculation at OK, after ValidaPagina and before SalvaTratto. Methods other than
// Appendix A have nothing to prepare and pass.
bool frmDistrRiscaldamento::PreparaAppendiceA()
{
    if (Metodo() != kMetodoAppendiceA)
        return true;
    // The result goes into a local record first, so a refused calculation leaves appA_ as it was.
    DatiAppendiceA esito{};
    if (!frmAppA->Applica(esito)) {
        TabDistribuzione->ImpostaCompressa(false);
        return false;
    }
    // Kept for SalvaTratto, which runs next and copies it into the section.
    appA_ = esito;
    return true;
}

void frmDistrRiscaldamento::SalvaTratto(int r)
{
    // The row must exist before the list is indexed below; if it cannot be had, nothing is stored.
    if (!elenco_->Assicura(r))
        return;
    // A section nothing was stored in yet takes every derived figure from
    // the page, the speed factors too.
    const bool nuovo = elenco_->Segnaposto(r);
    // Refers to the record inside the list, so each assignment below changes the section at once.
    // The list must not grow or shrink while this reference is in use.
    DatiDistribuzioneZona& d = stato_.Elementi[std::size_t(r)];
    const QString m = Metodo();
    const bool prospetti = m == kMetodoProspetti, appendice = m == kMetodoAppendiceA, manuale = m == kMetodoManuale;
    // Without a recognised method the description, the mode and the efficiency data keep their
    // values; the pump and fan data further down are stored all the same.
    if (prospetti || appendice || manuale) {
        d.Descrizione = txtDescrizioneZonaDist->text();
        d.ModalitaFunzionamento = cboInvEst->currentIndex();
        d.MetodoDiCalcolo = m;
        d.CircuitoPrimario = chkCP->isChecked();
        if (prospetti) {
            d.TipoImpianto = cboTipoImp->currentIndex();
            d.TipoIsolamento = cboTipoIsolamento->currentIndex();
            d.NumeroPiani = cboNumPiani->currentIndex();
            d.TipoDistribuzione = cboTipoDistribuzione->currentIndex();
            d.TipologiaImpianto = cboTipologiaimp->currentIndex();
            // Read from the box rather than computed, so an efficiency that came with the file and
            // was kept by AggiornaEtaD21 is stored again instead of being replaced by the table's.
            d.ValoreProspetto = LeggiLocale(TxtEtaD21);
            d.NumeroPianiRaffrescamento = cboNumPianiE->currentIndex();
            d.TipoDistribuzioneRaffrescamento = cboTipoDistribuzioneE->currentIndex();
        }
        // The data of a method not chosen stay as the section holds them
        // (as the file held them, or as the user left them before choosing
        // another method): hidden, they are no one's to blank.
        if (appendice) {
            // Computed by PreparaAppendiceA just before: transmittance and
            // fittings of this very OK.
            d.AppendiceA = appA_;
        }
        d.RendimentoRiscaldamento = LeggiLocale(TxtEtaD);
        if (manuale)
            d.RendimentoRaffrescamento = LeggiLocale(txtEtadE);
    }
    d.PompePresenti = chkPompe->isChecked();
    d.FunzionamentoPompa = cboFunzionamentoPompa->currentIndex();
    // A speed factor follows the speed chosen; with the speed as it was the
    // section keeps its own.
    if (const int velocita = cboFvPompa->currentIndex(); nuovo || velocita != d.VelocitaPompa) {
        d.VelocitaPompa = velocita;
        d.FvPompa = FattoreVelocita(velocita);
    }
    // The whole pump record is replaced by what the embedded control holds.
    d.Wpo = ucCalcoloWpoDist->CaricaDatiWpo();
    d.VentilatoriPresenti = chkVent->isChecked();
    d.OrigineWvn = cboOrigineDatiWvn->currentIndex();
    d.FunzionamentoVentilatore = cboFunzionamentoElettroventilatore->currentIndex();
    // Same rule as for the pump: a factor that came with the file survives an OK that leaves the
    // speed alone. The comparison must come before VelocitaVentilatore is overwritten.
    if (const int velocita = cboFvVentilatore->currentIndex(); nuovo || velocita != d.VelocitaVentilatore) {
        d.VelocitaVentilatore = velocita;
        d.FvVentilatore = FattoreVelocita(velocita);
    }
    d.ConoscoRendimento = cboTipoCalcoloWvn->currentIndex();
    d.PortataAria = LeggiLocale(txtPortataAria);
    d.PressioneTotale = LeggiLocale(txtPressioneTotale);
    d.RendimentoElettroventilatore = LeggiLocale(txtRendimentoElettroventilatore);
    d.TipoVentilatore = cboTipoVentilatore->currentIndex();
    d.CorrenteAssorbita = LeggiLocale(txtCorrenteAss);
    d.Tensione = LeggiLocale(txtTensione);
    d.CosFi = LeggiLocale(txtCosFi);
    d.PotenzaElettricaVentilatore = LeggiLocale(TxtWvn);
    Modificato();
}

// --- Page commands ---------------------------------------------------------------------------

bool frmDistrRiscaldamento::Apply()
{
    // With no function assigned the zone counts as climatised, so the notice can still appear.
    const bool climatizzata = ZonaClimatizzata ? ZonaClimatizzata() : true;
    // One row that is still a placeholder means that no section was entered. The user gets a
    // notice, but the answer stays true and nothing is held back.
    if (climatizzata && stato_.Elementi.size() == 1 && elenco_->Segnaposto(0))
        Contesto().Messaggi().Messaggio(MessaggioNessunTratto, TipoMessaggio::Avviso);
    return true;
}

void frmDistrRiscaldamento::ResetForm()
{
    for (SezioneComprimibile* s : {TabDistribuzione, TabAusiliari, TabWpo, TabWvn})
        s->ImpostaCompressa(false);
    // The list is emptied before the detail, so the blank panel is the last thing written and no
    // longer belongs to a removed section.
    gestore_->AzzeraElenco();
    PulisciDettaglio();
}

bool frmDistrRiscaldamento::PBSalva_Click()
{
    return gestore_->Salva();
}

void frmDistrRiscaldamento::PBRipristina_Click()
{
    gestore_->Ripristina();
}

bool frmDistrRiscaldamento::PBApplica_Click()
{
    if (!ValidaPagina())
        return false;
    if (Metodo() != kMetodoAppendiceA)
        return true;
    // A trial run: the panel computes and shows its outcome, while the result is dropped at the
    // end and the section is left untouched. Storing is left to OK, which computes again through
    // PreparaAppendiceA.
    DatiAppendiceA prova{};
    return frmAppA->Applica(prova);
}

bool frmDistrRiscaldamento::CompattaZoneD()
{
    return gestore_->CompattaZone();
}

void frmDistrRiscaldamento::EliminaRigaGriglia(int riga)
{
    // The manager takes a range of rows; the same number twice means this single one.
    gestore_->EliminaRigaGriglia(riga, riga);
}

void frmDistrRiscaldamento::VisualizzaGriglia()
{
    gestore_->VisualizzaGriglia();
}

void frmDistrRiscaldamento::ElencoCaricato()
{
    // An empty list goes through the state's own reset before the grid is reloaded, so the grid
    // shows what that reset leaves.
    if (stato_.Elementi.empty())
        stato_.ResetForm();
    elenco_.Ricarica();
    const int r = rptZDistribuzione->RecordFocalizzato();
    // A placeholder holds no section yet, so it gets the blank detail, with empty boxes instead of
    // zeros; the same goes for no focused row.
    if (r >= 0 && !elenco_->Segnaposto(r))
        CaricaTratto(r);
    else
        PulisciDettaglio();
}

// Sets the two commands together, once at construction; from then on AggiornaDuplica adjusts
// Duplica for each section shown.
void frmDistrRiscaldamento::AbilitaAggiungiDuplica(bool disponibili)
{
    btnGrid->ImpostaAbilitato(PannelloAttivita::Aggiungi, disponibili);
    btnGrid->ImpostaAbilitato(PannelloAttivita::Duplica, disponibili);
}

// --- The project's section ------------------------------------------------------------------

void CollegaDistribuzione(Progetto& progetto, frmDistrRiscaldamento& pagina)
{
    // This is a local copy of the project's entry. The calls below add to it what the page does
    // around reading, writing and clearing, and the entry has no effect until it is registered
    // again at the end.
    VoceSezione voce = progetto.Sezioni.Voce(SezioneProgetto::Distribuzione);
    // Runs CompattaZoneD before the section is written, so the list is compacted by the time it
    // goes to the file.
    mSezionePagina::PrimaDiScrivere(voce, pagina, &frmDistrRiscaldamento::CompattaZoneD);
    // After a read the list has new contents, so the grid and the detail are loaded again; without
    // this the page would go on showing the earlier project.
    mSezionePagina::DopoLaLettura(voce, pagina, &frmDistrRiscaldamento::ElencoCaricato);
    mSezionePagina::DopoAzzeramento(voce, pagina, &frmDistrRiscaldamento::ResetForm);
    mSezionePagina::ApplicaDopo(voce, pagina);
    // Puts the completed copy back under the same key; without this line the three hooks would be
    // lost with the local variable.
    progetto.Sezioni.Registra(SezioneProgetto::Distribuzione, voce);
}
