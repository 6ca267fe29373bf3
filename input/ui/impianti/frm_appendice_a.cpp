/*
 * Edits one pipe section of a heating network: its position, how its linear transmittance is
 * found, and the mean water temperature for heating and cooling. A host hands a record to
 * AssegnaDati, which fills the boxes; each list's reaction shows, hides or resets the blocks that
 * depend on it. LeggiCampi turns the boxes back into dati_, and CaricaDatiAppendiceA gives back
 * the stored record when nothing was changed. Applica runs the checks, reads the boxes, computes
 * the transmittances and hands over the result, in that order. The flags assegnando_ and
 * grigliaInAggiornamento_ keep the panel's own writes from being taken for the user's edits.
 */
#include "input/ui/impianti/frm_appendice_a.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/progetto.h"
#include "engine/plant/trasmittanza_tubazioni.h"
#include "input/ui/campi_impianto.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/griglia_modificabile.h"
#include "input/ui/icone_stile.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/verificatore_campi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The trailing space is part of the prefix: list entries and titles are joined straight onto it.
const QString kPrefisso = QStringLiteral("UNI/TS 11300-2:2008 ");
// Shown in a transmittance box in place of a number when the value is left to the calculation.
// Applica reads the box back as a number afterwards, so this text ends up in the record as 0.
const QString kCalc = QStringLiteral("CALC");
constexpr int kLarghezzaEtichetta = 330;
constexpr int kLarghezzaNumero = 100;
constexpr int kLarghezzaLista = 380;

// Single precision on purpose of the record: the fields filled from the boxes are floats, so the
// checks compare the same value that will be stored.
float Leggi(const QLineEdit* c)
{
    return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(QStringView(c->text())));
}

// Conversion to a whole number, halves to even.
int Intero(double v)
{
    return mGlobal::ArrotondaIntero16(v);
}

QString Testo(float v)
{
    return mGlobal::TestoNumeroLocale(v);
}

// A value whose box refuses 0 (a length, a diameter, a transmittance): a
// stored 0 is a value nobody typed.
QString Noto(float v)
{
    return CampiImpianto::NumeroNonNullo(v);
}

// The mean water temperature as its box shows it: empty when nobody typed
// it, under Appendix A.4, whose record keeps the page's own 0, and with no
// method chosen yet, whose blank record holds 0 (as files have always
// stored it, kept as stored).
QString TemperaturaMedia(const DatiAppendiceA& d)
{
    const bool appendice = d.OrigineTempMedia == 0 && d.DescrizioneOrigineTempMedia != frmAppendiceA::InserimentoManuale;
    return appendice || d.OrigineTempMedia < 0 ? QString() : CampiImpianto::NumeroNoto(d.TempMediaRiscaldamento);
}

// Rich text is needed for captions with subscripts such as b<sub>tr,x</sub>. The fixed width lines
// up the fields of successive rows, and long captions wrap instead of pushing them right.
QLabel* Etichetta(const QString& testo)
{
    auto* l = new QLabel(testo);
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    l->setFixedWidth(kLarghezzaEtichetta);
    return l;
}

// By default the box takes decimals and refuses negatives; the temperature boxes pass true for
// both. The length counts characters, so a box of 3 holds at most a text like 100. Digits are
// limited to what a float keeps, because Leggi reads the text into one.
CasellaNumerica* Numero(int lunghezza, bool decimali = true, bool negativi = false)
{
    auto* c = new CasellaNumerica;
    c->Init(negativi, decimali, false, false, true);
    c->setMaxLength(lunghezza);
    c->LimitaCifre(CifreSingolaPrecisione);
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setFixedWidth(kLarghezzaNumero);
    return c;
}

// Read-only and out of the focus chain. SetTabStop recognises these boxes by their read-only state
// and leaves their focus policy alone, so they stay out of the Tab order.
QLineEdit* Calcolato()
{
    auto* c = new QLineEdit;
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c->setFixedWidth(kLarghezzaNumero);
    c->setReadOnly(true);
    c->setFocusPolicy(Qt::NoFocus);
    return c;
}

// Returns the row as one widget, so that a caption and its fields can be hidden together, as
// crnBtrx and crnE are. The layout makes the row the parent of the caption and the fields, and the
// final stretch packs them to the left.
QWidget* Riga(QLabel* etichetta, std::initializer_list<QWidget*> campi)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(etichetta);
    for (QWidget* c : campi)
        l->addWidget(c);
    l->addStretch(1);
    return w;
}

// Without a focus policy a click on the button leaves the focus in the field being edited.
QToolButton* Pulsante(QStyle* stile, const QString& suggerimento)
{
    auto* b = new QToolButton;
    b->setIcon(mIconeStile::Standard(stile, QStyle::SP_FileDialogDetailedView));
    b->setToolTip(suggerimento);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Up and down arrows; `passo` receives +1 or -1.
QWidget* Frecce(std::function<void(int)> passo)
{
    // The step function is copied into both connections, so it may be a temporary of the caller.
    // The connections have the returned widget as context and end with it.
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    for (int verso : {1, -1}) {
        auto* b = new QToolButton(w);
        b->setArrowType(verso > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setObjectName(verso > 0 ? QStringLiteral("su") : QStringLiteral("giu"));
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, w, [passo, verso] { passo(verso); });
        l->addWidget(b);
    }
    return w;
}

// The vertical margins are half the horizontal ones: 8 gives 8 at the sides and 4 above and below,
// 0 gives none.
QVBoxLayout* Colonna(QWidget* w, int margine = 0)
{
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(margine, margine / 2, margine, margine / 2);
    l->setSpacing(6);
    return l;
}

// The origin column of the layer grid: the table text or a manual entry.
class DelegatoOrigineStrato : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The editor is made new for each edit, with the same two texts that AggiornaIconaStrato and
    // LeggiCampi look for in the cell.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new ComboScelta(parent);
        // A cell always holds an entry: Delete does not empty it.
        c->ImpostaCancellaConCanc(false);
        c->addItems({frmAppendiceA::OrigineProspettoA2, frmAppendiceA::InserimentoManuale});
        return c;
    }
    // A text that is not one of the two entries, a blank cell included, opens on entry 1, the
    // manual one.
    void setEditorData(QWidget* editor, const QModelIndex& i) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        const int n = c->findText(i.data().toString().trimmed());
        c->setCurrentIndex(n < 0 ? 1 : n);
    }
    // The cell keeps the entry's text, not its index: the rest of the panel decides whether a
    // layer comes from the table by comparing that text.
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override
    {
        m->setData(i, static_cast<QComboBox*>(editor)->currentText());
    }
};

} // namespace

// Compared as a whole with the text of the grid cells, which are trimmed only at the ends. The two
// spaces before Prospetto therefore count: a different spelling would turn table layers into
// manual ones.
const QString frmAppendiceA::OrigineProspettoA2 = QStringLiteral("UNI/TS 11300-2:2008  Prospetto A2");
// TrasmittanzaManuale and MetodoManuale recognise the manual choice by this text, because its
// index differs from list to list: 1 among the transmittance origins, 0 or 1 among the temperature
// methods.
const QString frmAppendiceA::InserimentoManuale = QStringLiteral("Inserimento manuale");
const QString frmAppendiceA::MessaggioRitorno =
    QStringLiteral("Attenzione! La temperatura di ritorno non può essere maggiore della temperatura di mandata.");
const QString frmAppendiceA::PrefissoTitoloTMedia = QStringLiteral("Temperatura media dell'acqua nelle tubazioni ");

// The order matters: the lists, reactions and rules use the field pointers, so the fields are
// built first. The lists are then filled with their reactions already in place, and the final
// reset leaves a blank section.
frmAppendiceA::frmAppendiceA(ContestoApplicazione& contesto, QWidget* parent) : QWidget(parent), contesto_(contesto)
{
    setObjectName(QStringLiteral("frmAppendiceA"));
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmAppendiceA::Prospetto_RitornaRisultato);
    verificatore_ = new VerificatoreCampi(contesto_, this);
    verificatore_->PortaAvanti = [this] { emit SetCurrentTabItemUC(); };
    CostruisciCampi();
    InizializzaCombo();
    ImpostaRegole();
    AzzeraDatiAppendiceA();
}

frmAppendiceA::~frmAppendiceA() = default;

// --- Construction ------------------------------------------------------------------------

void frmAppendiceA::CostruisciCampi()
{
    auto* lp = Colonna(this);
    lp->setContentsMargins(0, 0, 0, 0);

    // Position block.
    crnDati = new QWidget(this);
    auto* ld = Colonna(crnDati, 8);
    txtLunghezze = Numero(9);
    cboPosTubazioni = new ComboScelta;
    cboPosTubazioni->setFixedWidth(kLarghezzaLista);
    txtPercentualeRec = Numero(3, false);
    txtBtrx = Numero(6);
    btnProspetto5 = Pulsante(style(), QStringLiteral("Prospetto 5: fattore di correzione btr,x"));
    ld->addWidget(Riga(Etichetta(QStringLiteral("Lunghezza degli elementi del tratto [m]")), {txtLunghezze}));
    ld->addWidget(Riga(Etichetta(QStringLiteral("Tubazioni")), {cboPosTubazioni}));
    crnPercentualeRec = Riga(Etichetta(QStringLiteral("Perdite recuperabili [%]")),
                             {txtPercentualeRec, Frecce([this](int p) { PassoPercentuale(p); })});
    ld->addWidget(crnPercentualeRec);
    crnBtrx = Riga(Etichetta(QStringLiteral("Fattore di correzione b<sub>tr,x</sub>")), {txtBtrx, btnProspetto5});
    ld->addWidget(crnBtrx);
    lp->addWidget(crnDati);

    // Transmittance section.
    TabTrasmittanza = new SezioneComprimibile(QStringLiteral("Trasmittanza lineica delle tubazioni"), this);
    auto* lt = Colonna(TabTrasmittanza->Contenuto(), 8);
    cboOrigineDatiTrasmittanza = new ComboScelta;
    cboOrigineDatiTrasmittanza->setFixedWidth(kLarghezzaLista);
    lt->addWidget(Riga(Etichetta(QStringLiteral("Origine dei dati")), {cboOrigineDatiTrasmittanza}));

    // Holds the inputs of the Appendix A.5 calculation, so that DisponiOrigineTrasmittanza shows
    // or hides them all with one call.
    crnCalcoloTrasmittanza = new QWidget;
    auto* lc = Colonna(crnCalcoloTrasmittanza);
    cboTipoTubazioni = new ComboScelta;
    cboTipoTubazioni->setFixedWidth(kLarghezzaLista);
    btnFigure = Pulsante(style(), QStringLiteral("Figura"));
    // Replaces the table icon given by Pulsante, so that the button for the figures looks
    // different from those that open a table.
    btnFigure->setIcon(mIconeStile::Standard(style(), QStyle::SP_FileDialogContentsView));
    lc->addWidget(Riga(Etichetta(QStringLiteral("Installazione")), {cboTipoTubazioni, btnFigure}));
    txtDiametroEst = Numero(9);
    lc->addWidget(Riga(Etichetta(QStringLiteral("Diametro esterno della tubazione [mm]")), {txtDiametroEst}));

    auto* cornici = new QWidget;
    auto* lcor = new QHBoxLayout(cornici);
    lcor->setContentsMargins(0, 0, 0, 0);
    GBoxLambdaG = new QGroupBox(QStringLiteral("Conduttività del materiale intorno alla tubazione"));
    auto* lg = Colonna(GBoxLambdaG, 6);
    cboOrigineDatiLambdaG = new ComboScelta;
    txtLambdaG = Numero(6);
    lg->addWidget(cboOrigineDatiLambdaG);
    auto* lblLambdaG = new QLabel(QStringLiteral("λ<sub>G</sub> [W/(m·K)]"));
    lblLambdaG->setObjectName(QStringLiteral("lblLambdaG"));
    lg->addWidget(Riga(lblLambdaG, {txtLambdaG}));
    GBoxZ = new QGroupBox(QStringLiteral("Profondità di incasso riferita all'asse della tubazione"));
    auto* lz = Colonna(GBoxZ, 6);
    cboOrigineDatiZ = new ComboScelta;
    txtZ = Numero(6);
    lz->addWidget(cboOrigineDatiZ);
    lz->addWidget(Riga(new QLabel(QStringLiteral("Profondità [mm]")), {txtZ}));
    lcor->addWidget(GBoxLambdaG, 1);
    lcor->addWidget(GBoxZ, 1);
    lc->addWidget(cornici);

    txtInterasse = Numero(9);
    crnE = Riga(Etichetta(QStringLiteral("Interasse delle tubazioni [mm]")), {txtInterasse});
    lc->addWidget(crnE);

    crnGriglia = new QWidget;
    auto* lgr = Colonna(crnGriglia);
    // The number of layers drives the rows of the grid below. It can be typed, in which case the
    // rows follow when its rule accepts it, or stepped with the arrows, which update the rows at
    // once.
    txtNumStrati = Numero(2, false);
    UpDwStrati = Frecce([this](int p) { PassoStrati(p); });
    lgr->addWidget(Riga(Etichetta(QStringLiteral("Numero  di strati isolanti significativi")), {txtNumStrati, UpDwStrati}));
    rptTrasmittanza = new GrigliaModificabile;
    // The grid starts without rows; AggiornaRigheStrati adds and removes them.
    rptTrasmittanza->ImpostaDimensioni(0, 4);
    rptTrasmittanza->ImpostaIntestazioni({QStringLiteral("Strato"), QStringLiteral("Spessore isolante \n[mm]"),
                                          QStringLiteral("Origine dati Conduttività"),
                                          QStringLiteral("Conduttività\n[W/(m·K)]")});
    rptTrasmittanza->ImpostaColonnaNumerica(0, false, false);
    rptTrasmittanza->ImpostaColonnaNumerica(1, false, true);
    rptTrasmittanza->ImpostaColonnaNumerica(3, false, true);
    // A view does not own its delegate, so the grid is made its parent and destroys it.
    rptTrasmittanza->setItemDelegateForColumn(2, new DelegatoOrigineStrato(rptTrasmittanza));
    rptTrasmittanza->ImpostaLarghezzaColonna(0, 80);
    rptTrasmittanza->ImpostaLarghezzaColonna(1, 110);
    rptTrasmittanza->ImpostaLarghezzaColonna(3, 110);
    rptTrasmittanza->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    rptTrasmittanza->AdattaAltezza();
    lgr->addWidget(rptTrasmittanza);
    lc->addWidget(crnGriglia);
    lt->addWidget(crnCalcoloTrasmittanza);

    txtTrasmittanze = Numero(9);
    crnTrasmittanza =
        Riga(Etichetta(QStringLiteral("Trasmittanza lineica degli elementi del tratto [W/(m· K)]")), {txtTrasmittanze});
    lt->addWidget(crnTrasmittanza);

    GBoxPT = new QGroupBox;
    auto* lpt = Colonna(GBoxPT, 6);
    auto* bandaPT = new QLabel(QStringLiteral("  Ponti termici e singolarità"));
    ImpostaIntestazioneGruppo(bandaPT);
    lpt->addWidget(bandaPT);
    chkStaff = new QCheckBox(QStringLiteral("Staffaggi di linea non isolati"));
    lpt->addWidget(chkStaff);
    txtLunghEqStaffe = Calcolato();
    crnLunghEq = Riga(Etichetta(QStringLiteral("Lunghezza equivalente [m]")), {txtLunghEqStaffe});
    lpt->addWidget(crnLunghEq);
    GBoxCentrale = new QGroupBox;
    auto* lce = Colonna(GBoxCentrale, 6);
    auto* bandaCe = new QLabel(QStringLiteral("   Singolarità in centrale termica"));
    ImpostaIntestazioneGruppo(bandaCe);
    lce->addWidget(bandaCe);
    txtPompe = Numero(4, false);
    txtValvole = Numero(4, false);
    txtFlange = Numero(4, false);
    lce->addWidget(Riga(Etichetta(QStringLiteral("Numero di pompe di circolazione")),
                        {txtPompe, Frecce([this](int p) { PassoContatore(txtPompe, p); })}));
    lce->addWidget(Riga(Etichetta(QStringLiteral("Numero di valvole miscelatrici")),
                        {txtValvole, Frecce([this](int p) { PassoContatore(txtValvole, p); })}));
    lce->addWidget(Riga(Etichetta(QStringLiteral("Numero di flange, bocchettoni")),
                        {txtFlange, Frecce([this](int p) { PassoContatore(txtFlange, p); })}));
    txtLunghEq = Calcolato();
    txtTrasmEq = Calcolato();
    lce->addWidget(Riga(Etichetta(QStringLiteral("Lunghezza equivalente [m]")), {txtLunghEq}));
    lce->addWidget(Riga(Etichetta(QStringLiteral("Trasmittanza equivalente [W/(m·K)]")), {txtTrasmEq}));
    lpt->addWidget(GBoxCentrale);
    lt->addWidget(GBoxPT);
    lp->addWidget(TabTrasmittanza);

    // Heating mean temperature.
    TabTempMedia = new SezioneComprimibile(PrefissoTitoloTMedia, this);
    auto* lm = Colonna(TabTempMedia->Contenuto(), 8);
    cboTipoCalcolo = new ComboScelta;
    cboTipoCalcolo->setFixedWidth(kLarghezzaLista);
    lm->addWidget(Riga(Etichetta(QStringLiteral("Origine dei dati")), {cboTipoCalcolo}));
    crnAppendiceA31 = new QWidget;
    auto* la = Colonna(crnAppendiceA31);
    txtMandata = Numero(9, true, true);
    txtRitorno = Numero(9, true, true);
    txtPotenzaTerminali = Numero(9);
    btnSomma = new QToolButton;
    btnSomma->setText(QStringLiteral("Σ"));
    btnSomma->setToolTip(QStringLiteral("Somma delle potenze dei terminali di tutte le zone"));
    btnSomma->setFocusPolicy(Qt::NoFocus);
    txtEsponenteCurva = Numero(6);
    btnEsponente = Pulsante(style(), QStringLiteral("Esponente della curva caratteristica"));
    la->addWidget(Riga(Etichetta(QStringLiteral("Temperatura di mandata [°C]")), {txtMandata}));
    la->addWidget(Riga(Etichetta(QStringLiteral("Temperatura di ritorno  [°C]")), {txtRitorno}));
    la->addWidget(Riga(Etichetta(QStringLiteral("Potenza termica di progetto delle unità terminali  [kW]")),
                       {txtPotenzaTerminali, btnSomma}));
    la->addWidget(
        Riga(Etichetta(QStringLiteral("Esponente della curva caratteristica dei terminali di erogazione")),
             {txtEsponenteCurva, btnEsponente}));
    lm->addWidget(crnAppendiceA31);
    cboTerminali = new ComboScelta;
    cboTerminali->setFixedWidth(kLarghezzaLista - 30);
    btnProspettoA1 = Pulsante(style(), QStringLiteral("Prospetto A.1"));
    crnProspettoA1 = Riga(Etichetta(QStringLiteral("Tipo di terminali / circuito")), {cboTerminali, btnProspettoA1});
    lm->addWidget(crnProspettoA1);
    TxtTAvg = Numero(6, true, true);
    crnTMedia = Riga(Etichetta(QStringLiteral("Temperatura media dell'acqua nelle tubazioni (°C)")), {TxtTAvg});
    lm->addWidget(crnTMedia);
    lp->addWidget(TabTempMedia);

    // Cooling mean temperature.
    TabTempMediaEst =
        new SezioneComprimibile(QStringLiteral("Temperatura media dell'acqua nelle tubazioni per raffrescamento"), this);
    auto* le = Colonna(TabTempMediaEst->Contenuto(), 8);
    cboOrigineDatiTempMediaEst = new ComboScelta;
    cboOrigineDatiTempMediaEst->setFixedWidth(kLarghezzaLista);
    txtTempMediaEst = Numero(6, true, true);
    le->addWidget(Riga(Etichetta(QStringLiteral("Origine dei dati")), {cboOrigineDatiTempMediaEst}));
    le->addWidget(Riga(Etichetta(QStringLiteral("Temperatura media dell'acqua nelle tubazioni  [°C]")), {txtTempMediaEst}));
    lp->addWidget(TabTempMediaEst);
    lp->addStretch(1);

    // Pairs the widgets with their member names, which become their object names. Look-ups by
    // object name and style sheet selectors go by these strings, so a renamed entry changes what
    // they find.
    const std::pair<QWidget*, const char*> nomi[] = {
        {txtLunghezze, "txtLunghezze"}, {cboPosTubazioni, "cboPosTubazioni"}, {txtPercentualeRec, "txtPercentualeRec"},
        {txtBtrx, "txtBtrx"}, {btnProspetto5, "btnProspetto5"}, {cboOrigineDatiTrasmittanza, "cboOrigineDatiTrasmittanza"},
        {cboTipoTubazioni, "cboTipoTubazioni"}, {btnFigure, "btnFigure"}, {txtDiametroEst, "txtDiametroEst"},
        {GBoxLambdaG, "GBoxLambdaG"}, {cboOrigineDatiLambdaG, "cboOrigineDatiLambdaG"}, {txtLambdaG, "txtLambdaG"},
        {GBoxZ, "GBoxZ"}, {cboOrigineDatiZ, "cboOrigineDatiZ"}, {txtZ, "txtZ"}, {crnE, "crnE"},
        {txtInterasse, "txtInterasse"}, {crnGriglia, "crnGriglia"}, {txtNumStrati, "txtNumStrati"},
        {UpDwStrati, "UpDwStrati"}, {rptTrasmittanza, "rptTrasmittanza"}, {crnTrasmittanza, "crnTrasmittanza"},
        {txtTrasmittanze, "txtTrasmittanze"}, {GBoxPT, "GBoxPT"}, {chkStaff, "chkStaff"}, {crnLunghEq, "crnLunghEq"},
        {txtLunghEqStaffe, "txtLunghEqStaffe"}, {GBoxCentrale, "GBoxCentrale"}, {txtPompe, "txtPompe"},
        {txtValvole, "txtValvole"}, {txtFlange, "txtFlange"}, {txtLunghEq, "txtLunghEq"}, {txtTrasmEq, "txtTrasmEq"},
        {TabTrasmittanza, "TabTrasmittanza"}, {TabTempMedia, "TabTempMedia"}, {TabTempMediaEst, "TabTempMediaEst"},
        {cboTipoCalcolo, "cboTipoCalcolo"}, {crnAppendiceA31, "crnAppendiceA31"}, {txtMandata, "txtMandata"},
        {txtRitorno, "txtRitorno"}, {txtPotenzaTerminali, "txtPotenzaTerminali"}, {btnSomma, "btnSomma"},
        {txtEsponenteCurva, "txtEsponenteCurva"}, {btnEsponente, "btnEsponente"}, {crnProspettoA1, "crnProspettoA1"},
        {cboTerminali, "cboTerminali"}, {btnProspettoA1, "btnProspettoA1"}, {crnTMedia, "crnTMedia"},
        {TxtTAvg, "TxtTAvg"}, {cboOrigineDatiTempMediaEst, "cboOrigineDatiTempMediaEst"},
        {txtTempMediaEst, "txtTempMediaEst"}, {crnDati, "crnDati"}, {crnPercentualeRec, "crnPercentualeRec"},
        {crnBtrx, "crnBtrx"}, {crnCalcoloTrasmittanza, "crnCalcoloTrasmittanza"}, {crnLunghEq, "crnLunghEq"},
    };
    for (const auto& [w, nome] : nomi)
        w->setObjectName(QString::fromLatin1(nome));

    // Focus tracking for the host's scrolling view.
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtLunghezze, cboPosTubazioni, txtPercentualeRec, txtBtrx, cboOrigineDatiTrasmittanza, cboTipoTubazioni,
             txtDiametroEst, cboOrigineDatiLambdaG, txtLambdaG, cboOrigineDatiZ, txtZ, txtInterasse, txtNumStrati,
             rptTrasmittanza, txtTrasmittanze, txtPompe, txtValvole, txtFlange, cboTipoCalcolo, cboTerminali, TxtTAvg,
             txtMandata, txtRitorno, txtPotenzaTerminali, txtEsponenteCurva, cboOrigineDatiTempMediaEst,
             txtTempMediaEst})
        w->installEventFilter(this);

    // Reactions.
    cboPosTubazioni->ImpostaReazione([this](int i) { PosizioneCambiata(i); });
    cboTipoTubazioni->ImpostaReazione([this](int i) { TipoCambiato(i); });
    // On the manual origin the box is emptied before it becomes editable, because it may still
    // show a computed number or CALC. AssegnaDati writes the stored transmittance after setting
    // this list for the same reason.
    cboOrigineDatiTrasmittanza->ImpostaReazione([this](int) {
        if (cboOrigineDatiTrasmittanza->currentIndex() == 1)
            txtTrasmittanze->clear();
        DisponiOrigineTrasmittanza();
        ResizeAltezza();
    });
    // The formula origin locks the box and writes its value, 2.0 for buried pipes (position 4) and
    // 0.7 for the others. The manual origin unlocks it and leaves that number as a starting point;
    // with no choice nothing changes.
    cboOrigineDatiLambdaG->ImpostaReazione([this](int i) {
        if (i == 0) {
            txtLambdaG->setEnabled(false);
            txtLambdaG->setText(Testo(cboPosTubazioni->currentIndex() == 4 ? 2.0f : 0.7f));
        } else if (i == 1) {
            txtLambdaG->setEnabled(true);
        }
    });
    // The formula origin means a depth of 100 mm, which LeggiCampi stores as 0.1 m. Going over to
    // the manual origin keeps the number and unlocks the box.
    cboOrigineDatiZ->ImpostaReazione([this](int i) {
        if (i == 0) {
            txtZ->setEnabled(false);
            txtZ->setText(QStringLiteral("100"));
        } else if (i == 1) {
            txtZ->setEnabled(true);
        }
    });
    cboTipoCalcolo->ImpostaReazione([this](int i) { MetodoCambiato(i); });
    // The temperatures follow the order in which InizializzaCombo fills this list: entry 3, the
    // embedded panels, gives 27 and entry 4, the primary circuits, gives 70. Reordering one
    // without the other would show wrong values. No choice leaves the box as it is.
    cboTerminali->ImpostaReazione([this](int i) {
        static constexpr int temperature[] = {52, 46, 38, 27, 70};
        if (i >= 0 && i < 5)
            TxtTAvg->setText(QString::number(temperature[i]));
    });
    connect(chkStaff, &QCheckBox::toggled, this, &frmAppendiceA::StaffeCambiate);
    // Signals from the grid arrive for the panel's own writes too; CellaCambiata sorts them out
    // with its two flags.
    connect(rptTrasmittanza, &GrigliaModificabile::CellaModificata, this, &frmAppendiceA::CellaCambiata);
    // Presses reach the cells through the viewport: a table-origin
    // conductivity opens its table on the press itself, even when that press
    // also closes another cell's editor (a click signal would then be lost).
    rptTrasmittanza->installEventFilter(this);
    rptTrasmittanza->viewport()->installEventFilter(this);
    connect(btnFigure, &QToolButton::clicked, this, &frmAppendiceA::btnFigure_Click);
    connect(btnProspetto5, &QToolButton::clicked, this, &frmAppendiceA::btnProspetto5_Click);
    connect(btnProspettoA1, &QToolButton::clicked, this, &frmAppendiceA::btnProspettoA1_Click);
    connect(btnEsponente, &QToolButton::clicked, this, &frmAppendiceA::btnEsponente_Click);
    connect(btnSomma, &QToolButton::clicked, this, &frmAppendiceA::btnSomma_Click);
    // Folding or unfolding a section changes the height of the panel, which the host may need to
    // follow.
    for (SezioneComprimibile* s : {TabTrasmittanza, TabTempMedia, TabTempMediaEst})
        connect(s, &SezioneComprimibile::CompressaCambiata, this, [this](bool) { ResizeAltezza(); });
}

// The position of an entry is its meaning: the record stores the index, and the reactions test it
// as a number. New entries can therefore go only at the end, and the tests on the index need
// looking at with them.
void frmAppendiceA::InizializzaCombo()
{
    cboOrigineDatiTrasmittanza->Riempi({kPrefisso + QStringLiteral("Appendice A.5"), InserimentoManuale});
    cboOrigineDatiTrasmittanza->setCurrentIndex(1);
    // One entry until the host calls AbilitaComboTMedia, which can offer the Appendix A methods as
    // well.
    cboTipoCalcolo->Riempi({InserimentoManuale});
    cboTipoCalcolo->setCurrentIndex(0);
    // The index is stored as the position. Elsewhere 0 stands for indoors, 1 for outdoors, 2 for
    // unheated rooms, 3 for the boiler room and 4 for buried pipes.
    cboPosTubazioni->Riempi({QStringLiteral("all'interno o in murature affacciate all'interno"),
                             QStringLiteral("affacciate all'esterno"),
                             QStringLiteral("affacciate su locali non riscaldati"),
                             QStringLiteral("in centrale termica"), QStringLiteral("interrate")});
    // Called directly to bring the blocks into the state of a section with no position: layers,
    // ground data and spacing hidden, and the four types of the positions above ground on offer.
    PosizioneCambiata(-1);
    cboTerminali->Riempi({QStringLiteral("Radiatori alta temperatura"), QStringLiteral("Radiatori bassa temperatura"),
                          QStringLiteral("Ventilconvettori"), QStringLiteral("Pannelli radianti annegati"),
                          QStringLiteral("Circuiti primari a temperatura costante")});
    const QStringList origini{kPrefisso + QStringLiteral("Appendice A - formula A.18"), InserimentoManuale};
    cboOrigineDatiLambdaG->Riempi(origini);
    cboOrigineDatiLambdaG->setCurrentIndex(0);
    cboOrigineDatiZ->Riempi(origini);
    cboOrigineDatiZ->setCurrentIndex(0);
    cboOrigineDatiTempMediaEst->Riempi({InserimentoManuale});
    cboOrigineDatiTempMediaEst->setCurrentIndex(0);
    // With a single entry there is nothing to choose, so the list is locked.
    cboOrigineDatiTempMediaEst->setEnabled(false);
    crnLunghEq->setVisible(false);
}

// --- Choices ----------------------------------------------------------------------------

void frmAppendiceA::PosizioneCambiata(int indice)
{
    // A new position resets what depends on it: the recoverable share, the types on offer and the
    // blocks of the chosen type. Whoever sets the position from a record must write those fields
    // afterwards, as AssegnaDati does.
    crnPercentualeRec->setVisible(true);
    // Hidden first; DisponiOrigineTrasmittanza, called below, shows it again when the
    // transmittance is calculated and the position is the boiler room.
    GBoxCentrale->setVisible(false);
    // Losses are recoverable by default only for pipes indoors: position 0 gets the host's
    // percentage just below, the others 0. The user can still type another value.
    txtPercentualeRec->setText(QStringLiteral("0"));
    crnBtrx->setVisible(indice == 2);
    if (indice == 0)
        txtPercentualeRec->setText(QString::number(percentualeRecuperoDefault_));
    DisponiOrigineTrasmittanza();
    static const QStringList tipiAria{
        QStringLiteral("Tubazioni non isolate correnti in aria"), QStringLiteral("Tubazione isolata corrente in aria"),
        QStringLiteral("Tubazione singola incassata nella muratura"),
        QStringLiteral("Tubazioni in coppia incassate nella muratura")};
    static const QStringList tipiInterrati{QStringLiteral("Tubazioni singole interrate"),
                                           QStringLiteral("Tubazioni in coppia interrate")};
    // The same index means different pipes in the two lists: 1 is an insulated pipe in air, but a
    // buried pair under position 4. The earlier choice cannot be carried over, so the case goes
    // back to 0 and the blocks below are closed until a type is chosen.
    cboTipoTubazioni->Riempi(indice == 4 ? tipiInterrati : tipiAria);
    casoTubazione_ = 0;
    txtNumStrati->setEnabled(false);
    UpDwStrati->setEnabled(false);
    btnFigure->setEnabled(false);
    GBoxLambdaG->setVisible(false);
    GBoxZ->setVisible(false);
    crnE->setVisible(false);
    crnGriglia->setVisible(false);
    // LeggiCampi turns this into the air code, 10 for outdoors and 4 for the rest; only position 1
    // counts as outdoors.
    ambienteTubazioni_ = indice == 1 ? QStringLiteral("Esterno") : QStringLiteral("Interno");
    // The formula's conductivity depends on the position, so it is rewritten here even though its
    // own list did not change. A manual value is left alone.
    if (cboOrigineDatiLambdaG->currentIndex() == 0)
        txtLambdaG->setText(Testo(indice == 4 ? 2.0f : 0.7f));
    ResizeAltezza();
}

// Turns the chosen type into casoTubazione_, the number the rest of the panel goes by, and shows
// the inputs that case needs.
void frmAppendiceA::TipoCambiato(int indice)
{
    DisponiOrigineTrasmittanza();
    // The transmittance shown belonged to the previous type. AssegnaDati sets the type first and
    // writes the stored value later, so loading a record does not lose it.
    txtTrasmittanze->clear();
    const bool interrate = cboPosTubazioni->currentIndex() == 4;
    // The cases are 1 bare in air, 2 insulated in air, 3 single and 4 paired in masonry, 5 single
    // and 6 paired in the ground. A buried pipe with index 1 gives 6, while index 3 above ground
    // gives 4. No choice gives 0.
    if (indice < 0)
        casoTubazione_ = 0;
    else if (interrate)
        casoTubazione_ = indice == 0 ? 5 : 6;
    else
        casoTubazione_ = indice + 1;
    crnE->setVisible(false);
    if (casoTubazione_ >= 2) {
        // From case 2 on there is at least one layer. A count of 0, as the bare pipe leaves it,
        // becomes 1 before the rows are made, otherwise the grid would open empty.
        if (Leggi(txtNumStrati) == 0.0f)
            txtNumStrati->setText(QStringLiteral("1"));
        AggiornaRigheStrati();
        crnGriglia->setVisible(true);
        txtNumStrati->setEnabled(true);
        UpDwStrati->setEnabled(true);
        btnFigure->setEnabled(true);
        const bool terreno = casoTubazione_ >= 3;
        // While a record is being shown its own ground values are on their way, so the defaults
        // are left to AssegnaDati.
        if (terreno && !assegnando_)
            TerrenoPredefinito();
        GBoxLambdaG->setVisible(terreno);
        GBoxZ->setVisible(terreno);
        // The spacing between axes exists only for pipes laid in pairs, cases 4 and 6.
        crnE->setVisible(casoTubazione_ == 4 || casoTubazione_ == 6);
    } else {
        // The count goes to 0 but the rows stay in the hidden grid. Going back to an insulated
        // type sets the count to 1, which removes the rows after the first and keeps what the
        // first held.
        txtNumStrati->setText(QStringLiteral("0"));
        txtNumStrati->setEnabled(false);
        UpDwStrati->setEnabled(false);
        btnFigure->setEnabled(false);
        GBoxLambdaG->setVisible(false);
        GBoxZ->setVisible(false);
        crnGriglia->setVisible(false);
    }
    ResizeAltezza();
}

void frmAppendiceA::TerrenoPredefinito()
{
    // A choice that hid the ground data emptied them ("Sì" to its question):
    // shown again, they are a blank panel's, formula A.18 and its values.
    for (ComboScelta* origine : {cboOrigineDatiLambdaG, cboOrigineDatiZ})
        if (origine->currentIndex() < 0)
            origine->setCurrentIndex(0);
    // A default goes only into a blank box under the formula origin, so a number already there
    // stays. The depth below follows the same rule.
    if (cboOrigineDatiLambdaG->currentIndex() == 0 && txtLambdaG->text().trimmed().isEmpty())
        txtLambdaG->setText(Testo(cboPosTubazioni->currentIndex() == 4 ? 2.0f : 0.7f));
    if (cboOrigineDatiZ->currentIndex() == 0 && txtZ->text().trimmed().isEmpty())
        txtZ->setText(QStringLiteral("100"));
}

// Arranges the blocks for the calculated (0) or the manual (1) origin; with none chosen they stay
// as they are. PosizioneCambiata, TipoCambiato and StaffeCambiate call it as well, because the
// fittings depend on the position and on the tick too.
void frmAppendiceA::DisponiOrigineTrasmittanza()
{
    const int origine = cboOrigineDatiTrasmittanza->currentIndex();
    if (origine == 0) {
        crnCalcoloTrasmittanza->setVisible(true);
        // Locked, since the number is written by CalcoloTrasmittanza.
        txtTrasmittanze->setEnabled(false);
        GBoxPT->setVisible(true);
        crnLunghEq->setVisible(chkStaff->isChecked());
        GBoxCentrale->setVisible(cboPosTubazioni->currentIndex() == 3);
    } else if (origine == 1) {
        crnCalcoloTrasmittanza->setVisible(false);
        txtTrasmittanze->setEnabled(true);
        GBoxPT->setVisible(false);
    }
}

// Shows the inputs of the chosen temperature method: the mean temperature typed by hand, the
// terminals' data, or the type of terminal with the temperature read from it.
void frmAppendiceA::MetodoCambiato(int indice)
{
    const QString testo = cboTipoCalcolo->TestoCorrente();
    // The text is tested before the index, because index 0 is the manual entry in the one-entry
    // list but Appendix A.3.1 in the list of three. With no choice none of the branches runs and
    // only the height is updated.
    if (indice >= 0 && (testo.isEmpty() || testo == InserimentoManuale || indice == 1)) {
        crnAppendiceA31->setVisible(false);
        crnProspettoA1->setVisible(false);
        crnTMedia->setVisible(true);
        TxtTAvg->setEnabled(true);
    } else if (indice == 0) {
        crnAppendiceA31->setVisible(true);
        crnProspettoA1->setVisible(false);
        crnTMedia->setVisible(false);
    } else if (indice == 2) {
        crnAppendiceA31->setVisible(false);
        crnProspettoA1->setVisible(true);
        crnTMedia->setVisible(true);
        // Shown but locked: under Prospetto A.1 the temperature is written by the reaction of the
        // terminals' list.
        TxtTAvg->setEnabled(false);
    }
    ResizeAltezza();
}

// The equivalent length is worked out from the section's length when the tick is set. The rule of
// txtLunghezze calls this again when the length changes, so that the two stay in step. Taking the
// tick away hides the row and leaves its text.
void frmAppendiceA::StaffeCambiate(bool spuntata)
{
    if (spuntata)
        txtLunghEqStaffe->setText(CampiImpianto::NumeroNonNullo(
            CalcoloSottosistemi::LunghezzaEquivalenteStaffe(Leggi(txtLunghezze)), "0.00"));
    crnLunghEq->setVisible(spuntata);
    DisponiOrigineTrasmittanza();
    ResizeAltezza();
}

// --- Layer grid ---------------------------------------------------------------------------

int frmAppendiceA::LayerCount() const
{
    // Drops any decimals and sets no limits, so the box can give a count the grid does not have.
    // Callers bound the result themselves before using it to reach a row.
    return static_cast<int>(Leggi(txtNumStrati));
}

void frmAppendiceA::AggiornaRigheStrati()
{
    // The old value is put back at the end, not false, because these calls nest:
    // AggiornaIconaStrato sets the same flag for each row.
    const bool prima = grigliaInAggiornamento_;
    grigliaInAggiornamento_ = true;
    // The grid holds at most the five layers of the record, whatever the box says.
    const int n = std::clamp(LayerCount(), 0, MaxStratiIsolanti);
    QStandardItemModel* m = rptTrasmittanza->Modello();
    // Rows go from the bottom and are added at the bottom, so the layers that remain keep their
    // values. From 3 rows, a count of 2 drops the third and a count of 5 adds two blank ones.
    while (m->rowCount() > n)
        m->removeRow(m->rowCount() - 1);
    while (m->rowCount() < n) {
        QList<QStandardItem*> riga;
        for (int c = 0; c < 4; ++c) {
            auto* item = new QStandardItem;
            // The layer's number is the panel's own (its row): a number typed
            // there would be written over by the next count of layers.
            item->setFlags(c == 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                  : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            if (c != 2)
                item->setTextAlignment(Qt::AlignCenter);
            riga << item;
        }
        m->appendRow(riga);
    }
    for (int r = 0; r < n; ++r) {
        rptTrasmittanza->ImpostaTesto(r, 0, QString::number(r + 1));
        AggiornaIconaStrato(r);
    }
    rptTrasmittanza->AdattaAltezza();
    grigliaInAggiornamento_ = prima;
}

// Sets up the conductivity cell from the origin beside it. It must run whenever that origin is
// written, or the cell would keep the icon and the lock of the old one.
void frmAppendiceA::AggiornaIconaStrato(int riga)
{
    // The conductivity of a table origin comes only from the table.
    const bool tabella = rptTrasmittanza->Testo(riga, 2).trimmed() == OrigineProspettoA2;
    if (QStandardItem* item = rptTrasmittanza->Modello()->item(riga, 3)) {
        // Changing the icon or the flags of an item signals a change of the cell, which
        // CellaCambiata must not treat as something typed.
        const bool prima = grigliaInAggiornamento_;
        grigliaInAggiornamento_ = true;
        item->setIcon(tabella ? mIconeStile::Standard(style(), QStyle::SP_FileDialogDetailedView) : QIcon());
        rptTrasmittanza->ImpostaModificabile(riga, 3, !tabella);
        grigliaInAggiornamento_ = prima;
    }
}

// The arrows stay within 1 and the most layers a record holds: one more step up at the limit
// changes nothing. Unlike AggiornaRigheStrati, they never reach 0.
void frmAppendiceA::PassoStrati(int passo)
{
    const int n = std::clamp(LayerCount() + passo, 1, MaxStratiIsolanti);
    txtNumStrati->setText(QString::number(n));
    AggiornaRigheStrati();
    ResizeAltezza();
}

// Handles an edit of the grid: tidy the origin, check the value, read the record and, once the
// layers are complete, compute the transmittance.
void frmAppendiceA::CellaCambiata(int riga, int colonna)
{
    // Icons and flags set by the panel are no edits.
    if (grigliaInAggiornamento_)
        return;
    // The origin is trimmed and the icon updated even while a record is being shown; the checks
    // and the calculation below are not run then.
    if (colonna == 2) {
        rptTrasmittanza->ImpostaTesto(riga, 2, rptTrasmittanza->Testo(riga, 2).trimmed());
        AggiornaIconaStrato(riga);
    }
    if (colonna < 1 || assegnando_)
        return;
    // A refused value has already raised its message. The cell is made current again and nothing
    // is read from the page.
    if (ValidateCellaStrato(colonna, rptTrasmittanza->Testo(riga, colonna))) {
        rptTrasmittanza->setCurrentIndex(rptTrasmittanza->Modello()->index(riga, colonna));
        return;
    }
    // The calculation works on dati_, not on the grid, so the new value must be read into it
    // first.
    CaricaDatiAppendiceA();
    // The transmittance follows the grid once every layer is complete (an
    // unfinished row would only raise a refusal at each cell).
    for (int r = 0; r < rptTrasmittanza->Righe(); ++r)
        if (rptTrasmittanza->Valore(r, 1) <= 0.0 || rptTrasmittanza->Valore(r, 3) <= 0.0)
            return;
    // The number itself is not needed here: CalcoloTrasmittanza writes it in its box.
    float u = 0.0f;
    CalcoloTrasmittanza(u);
}

// The cell is made current before the table opens, because Prospetto_RitornaRisultato writes the
// chosen conductivity in the current row.
void frmAppendiceA::MostraProspettoA2(int riga)
{
    rptTrasmittanza->setCurrentIndex(rptTrasmittanza->Modello()->index(riga, 3));
    Prospetto->setNomeRisultato(rptTrasmittanza);
    mGlobalFunctions::MostraProspetto(
        contesto_, *Prospetto, QStringLiteral("11300-2_Prospetto_A2.txt"),
        kPrefisso + QStringLiteral("- Prospetto A.2: Valori indicativi della conduttività di alcuni materiali"));
}

// --- Fittings and counters ----------------------------------------------------------------

void frmAppendiceA::AggiornaLunghezzaSingolarita()
{
    // Pumps, valves and flanges add up to one equivalent length. It is refreshed by the arrows and
    // by the rules of the three boxes.
    const float l = CalcoloSottosistemi::LunghezzaEquivalenteSingolarita(Intero(Leggi(txtPompe)), Intero(Leggi(txtValvole)),
                                                                         Intero(Leggi(txtFlange)));
    txtLunghEq->setText(Testo(l));
}

void frmAppendiceA::PassoContatore(CasellaNumerica* casella, int passo)
{
    // The arrows keep the count within 0 and 100, while the box takes four characters: stepping
    // from a typed 150 lands on 100 in either direction.
    casella->setText(QString::number(std::clamp(Intero(Leggi(casella)) + passo, 0, 100)));
    AggiornaLunghezzaSingolarita();
}

void frmAppendiceA::PassoPercentuale(int passo)
{
    // Each step is 5 points, bounded at the ends: 3 goes up to 8, 98 goes up to 100.
    txtPercentualeRec->setText(QString::number(std::clamp(Intero(Leggi(txtPercentualeRec)) + 5 * passo, 0, 100)));
}

// --- Host settings ------------------------------------------------------------------------

void frmAppendiceA::DefaultPercRec(int percentuale)
{
    // Kept as well as shown, because PosizioneCambiata writes it again when the pipes are set
    // indoors and AzzeraDatiAppendiceA when the section is emptied.
    percentualeRecuperoDefault_ = percentuale;
    txtPercentualeRec->setText(QString::number(percentuale));
}

// The host sets which temperature methods are on offer: 0 gives all three, 1 and 2 the manual
// entry alone, and other values leave the entries as they were. The order of the three matters,
// since MetodoCambiato and LeggiCampi test their indexes.
void frmAppendiceA::AbilitaComboTMedia(int origine)
{
    cboTipoCalcolo->AzzeraSelezione();
    if (origine == 0)
        cboTipoCalcolo->Riempi({kPrefisso + QStringLiteral(" Appendice A.3.1"), InserimentoManuale,
                                kPrefisso + QStringLiteral(" Prospetto A.1 (media stagionale)")});
    else if (origine == 1 || origine == 2)
        cboTipoCalcolo->Riempi({InserimentoManuale});
    // Chosen by text because the manual entry has index 1 in the long list and 0 in the short one.
    cboTipoCalcolo->ImpostaTesto(InserimentoManuale);
}

void frmAppendiceA::CaptionTabTMediaInv(const QString& suffisso)
{
    TabTempMedia->ImpostaTitolo(PrefissoTitoloTMedia + suffisso);
}

void frmAppendiceA::PosizioneCorniciInvEst(int modalita)
{
    // 0 shows both temperature blocks, 1 the heating one, 2 the cooling one. Another value leaves
    // them as they are. InvioNellaGriglia looks at this visibility to decide where the focus goes
    // after the last layer.
    if (modalita >= 0 && modalita <= 2) {
        const bool inverno = modalita != 2, estate = modalita != 1;
        TabTempMedia->setVisible(inverno);
        TabTempMedia->setEnabled(inverno);
        TabTempMediaEst->setVisible(estate);
        TabTempMediaEst->setEnabled(estate);
    }
    ResizeAltezza();
}

// Takes the panel's fields in or out of the Tab order together. The computed boxes are skipped,
// because giving them a focus policy would let Tab stop on boxes that cannot be edited.
void frmAppendiceA::SetTabStop(bool attivo)
{
    const QList<QWidget*> figli = findChildren<QWidget*>();
    for (QWidget* w : figli) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w)
            || qobject_cast<GrigliaModificabile*>(w)) {
            auto* riga = qobject_cast<QLineEdit*>(w);
            if (riga && riga->isReadOnly())
                continue;
            w->setFocusPolicy(attivo ? Qt::StrongFocus : Qt::NoFocus);
        }
    }
}

int frmAppendiceA::AltezzaContenuto() const
{
    // Blocks shown or hidden while the panel is not on screen leave their
    // layouts' cached sizes stale: every layout is measured afresh.
    for (QWidget* w : findChildren<QWidget*>()) {
        w->updateGeometry();
        if (w->layout())
            w->layout()->invalidate();
    }
    // Activating the layout recomputes it at once, so that the size hint read below already counts
    // the blocks just shown or hidden.
    if (layout()) {
        layout()->invalidate();
        layout()->activate();
    }
    return sizeHint().height();
}

void frmAppendiceA::ResizeAltezza()
{
    // Measuring lays out every block of the panel afresh, at each choice and
    // record shown: only for a host that takes the height (one that holds
    // the panel in a scroll area needs nothing).
    if (isSignalConnected(QMetaMethod::fromSignal(&frmAppendiceA::Ridimensiona)))
        emit Ridimensiona(AltezzaContenuto());
}

// Watches three things: focus arriving on a field, which the host is told of, mouse presses on the
// grid's cells, and the Delete and Enter keys on the grid.
bool frmAppendiceA::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn)
        emit FocusTrackUc();
    if (oggetto == rptTrasmittanza->viewport() && evento->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(evento);
        const QModelIndex i = rptTrasmittanza->indexAt(mouse->position().toPoint());
        // Returning true stops the press here, so the grid does not also act on it. Other cells
        // and other mouse buttons take the normal path.
        if (mouse->button() == Qt::LeftButton && ConduttivitaDaTabella(i)) {
            MostraProspettoA2(i.row());
            return true;
        }
    }
    // Keys of an open cell editor go to the editor, not to the grid.
    if (oggetto == rptTrasmittanza && evento->type() == QEvent::KeyPress && !rptTrasmittanza->InModifica()) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        const QModelIndex i = rptTrasmittanza->currentIndex();
        // Clearing the text goes through the model, so it reaches CellaCambiata like a typed
        // change and is checked there.
        if (tasto->key() == Qt::Key_Delete && i.isValid()) {
            rptTrasmittanza->Modello()->itemFromIndex(i)->setText(QString());
            return true;
        }
        if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
            InvioNellaGriglia();
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

// The same test as in AggiornaIconaStrato, on the trimmed text of the origin, so that a press
// opens the table exactly where the icon is shown.
bool frmAppendiceA::ConduttivitaDaTabella(const QModelIndex& cella) const
{
    return cella.isValid() && cella.column() == 3
           && rptTrasmittanza->Testo(cella.row(), 2).trimmed() == OrigineProspettoA2;
}

// Enter walks along a layer, then down to the next one, and finally leaves the grid. With two
// layers it goes from the conductivity of the first to the number of the second, and from the
// conductivity of the second to the temperature block.
void frmAppendiceA::InvioNellaGriglia()
{
    const QModelIndex i = rptTrasmittanza->currentIndex();
    if (!i.isValid())
        return;
    QStandardItemModel* m = rptTrasmittanza->Modello();
    if (i.column() < 3) {
        rptTrasmittanza->setCurrentIndex(m->index(i.row(), i.column() + 1));
        return;
    }
    // From a conductivity: the next layer, or past the last one the mean
    // temperature block.
    if (i.row() + 1 != LayerCount() && i.row() + 1 < rptTrasmittanza->Righe()) {
        rptTrasmittanza->setCurrentIndex(m->index(i.row() + 1, 0));
        return;
    }
    QWidget* prossimo = nullptr;
    // Visibility is asked relative to the panel, so a block hidden by PosizioneCorniciInvEst is
    // passed over even when the panel itself is not on screen. With the heating block hidden the
    // focus goes to the cooling temperature.
    if (cboTipoCalcolo->isVisibleTo(this))
        prossimo = cboTipoCalcolo->isEnabled() ? static_cast<QWidget*>(cboTipoCalcolo) : TxtTAvg;
    else if (txtTempMediaEst->isVisibleTo(this))
        prossimo = txtTempMediaEst;
    if (prossimo)
        prossimo->setFocus(Qt::TabFocusReason);
}

// --- Transfer -----------------------------------------------------------------------------

bool frmAppendiceA::TrasmittanzaManuale() const
{
    return cboOrigineDatiTrasmittanza->TestoCorrente() == InserimentoManuale;
}

bool frmAppendiceA::MetodoManuale() const
{
    // By text, not by index: index 0 is the manual entry in one list of methods and Appendix A.3.1
    // in the other.
    return cboTipoCalcolo->TestoCorrente() == InserimentoManuale;
}

namespace {

// Runs `f` on every field of the record the file keeps (the panel's working
// values aside).
template <typename F>
void OgniCampoScritto(F&& f)
{
    using D = DatiAppendiceA;
    // CaricaDatiAppendiceA uses this list twice, to see whether anything changed and to put the
    // stored values back. A new field of the file must be added here, or an edit to it alone would
    // go unnoticed. The air code, the ambient temperature and the monthly transmittances are
    // working values and are left out.
    f(&D::PosizioneTubazioni), f(&D::FattoreBtrx), f(&D::PercentualeRecupero), f(&D::OrigineTrasmittanza);
    f(&D::TipoTubazioni), f(&D::DiametroEsterno), f(&D::NumeroStrati), f(&D::Interasse), f(&D::Strati);
    f(&D::OrigineLambdaG), f(&D::LambdaG), f(&D::OrigineProfondita), f(&D::Profondita), f(&D::Trasmittanza);
    f(&D::TrasmittanzaDaCalcolare), f(&D::Lunghezza), f(&D::StaffePresenti), f(&D::LunghezzaStaffe);
    f(&D::NumeroPompe), f(&D::NumeroValvole), f(&D::NumeroFlange), f(&D::LunghezzaEquivalente);
    f(&D::TrasmittanzaEquivalente), f(&D::TempMediaRiscaldamento), f(&D::OrigineTempMedia);
    f(&D::DescrizioneOrigineTempMedia), f(&D::TemperaturaMandata), f(&D::TemperaturaRitorno);
    f(&D::PotenzaUnitaTerminali), f(&D::EsponenteCurvaTerminali), f(&D::TerminaleProspettoA1);
    f(&D::OrigineTempMediaRaffrescamento), f(&D::TempMediaRaffrescamento);
}

} // namespace

// Reads the boxes into dati_ and returns esito_, which differs from it only for an untouched
// panel. The reference is to a member and the next call overwrites it, so a caller that keeps the
// record needs a copy.
const DatiAppendiceA& frmAppendiceA::CaricaDatiAppendiceA()
{
    LeggiCampi();
    esito_ = dati_;
    // A panel given back as it was shown gives back the section as its file
    // holds it: the boxes tidy what a laying does not use (the ground data,
    // an origin left unchosen), and a page only looked at must write the
    // file as it was. The layer count stays the panel's, within the five
    // layers a section holds.
    bool intatta = letto_.has_value();
    // The boxes are compared with what they gave right after the record was shown, not with the
    // record. A manual section stored with ground origin 0 reads back as -1 both times, so it
    // counts as untouched and the 0 is returned. With no record read, the test stops before letto_
    // is used.
    OgniCampoScritto([&](auto campo) { intatta = intatta && dati_.*campo == letto_->mostrati.*campo; });
    if (intatta) {
        OgniCampoScritto([&](auto campo) { esito_.*campo = letto_->record.*campo; });
        esito_.NumeroStrati = dati_.NumeroStrati;
    }
    intatta_ = intatta;
    return esito_;
}

// Turns the boxes into the record's units and blanks what the chosen options do not use. A field
// that no branch writes keeps what dati_ held, so the method builds on the record already there.
void frmAppendiceA::LeggiCampi()
{
    DatiAppendiceA& d = dati_;
    d.Lunghezza = Leggi(txtLunghezze);
    d.Trasmittanza = Leggi(txtTrasmittanze);
    d.PosizioneTubazioni = cboPosTubazioni->currentIndex();
    // An emptied box stays empty in the file, never 0.
    d.PercentualeRecupero =
        txtPercentualeRec->text().trimmed().isEmpty() ? kRecuperoVuoto : Intero(Leggi(txtPercentualeRec));
    // There are three outcomes: 0 when the pipes are not in unheated rooms, an empty field when
    // the box is blank, and otherwise the number typed.
    d.FattoreBtrx = d.PosizioneTubazioni != 2                        ? CampoSingolo(0.0f)
                    : txtBtrx->text().trimmed().isEmpty() ? CampoSingolo()
                                                          : CampoSingolo(Leggi(txtBtrx));
    // Fixed ambient temperatures for pipes indoors (20) and in the boiler room (15). The other
    // positions leave the value already in dati_.
    if (d.PosizioneTubazioni == 0)
        d.TemperaturaAmbiente = 20.0f;
    else if (d.PosizioneTubazioni == 3)
        d.TemperaturaAmbiente = 15.0f;

    d.StaffePresenti = chkStaff->isChecked();
    // Without the tick the stored length is left as it was, not set to 0.
    if (d.StaffePresenti)
        d.LunghezzaStaffe = Leggi(txtLunghEqStaffe);
    d.NumeroPompe = Intero(Leggi(txtPompe));
    d.NumeroValvole = Intero(Leggi(txtValvole));
    d.NumeroFlange = Intero(Leggi(txtFlange));
    d.LunghezzaEquivalente = Leggi(txtLunghEq);
    d.TrasmittanzaEquivalente = Leggi(txtTrasmEq);

    const int metodo = cboTipoCalcolo->currentIndex();
    // With no method chosen the temperature fields keep what dati_ held. This happens when the
    // stored description matches no entry of the host's list.
    if (metodo >= 0) {
        d.OrigineTempMedia = metodo;
        d.DescrizioneOrigineTempMedia = cboTipoCalcolo->TestoCorrente();
        // True for Appendix A.3.1 alone: index 0 is the manual entry when the list has one entry,
        // so the text is checked too.
        const bool appendice = !MetodoManuale() && metodo == 0;
        // Another method's boxes are hidden: empty, never 0 °C.
        d.TemperaturaMandata = appendice ? CampiImpianto::LeggiNoto(txtMandata) : CampoSingolo();
        d.TemperaturaRitorno = appendice ? CampiImpianto::LeggiNoto(txtRitorno) : CampoSingolo();
        d.PotenzaUnitaTerminali = appendice ? Leggi(txtPotenzaTerminali) : 0.0f;
        d.EsponenteCurvaTerminali = appendice ? Leggi(txtEsponenteCurva) : 0.0f;
        // Under Appendix A.3.1 the mean temperature is left to the calculation and stored as 0,
        // which TemperaturaMedia shows as an empty box. The other methods store the box, empty if
        // it is blank.
        d.TempMediaRiscaldamento = appendice ? CampoSingolo(0.0f) : CampiImpianto::LeggiNoto(TxtTAvg);
        d.TerminaleProspettoA1 = !MetodoManuale() && metodo == 2 ? cboTerminali->currentIndex() : -1;
    }

    d.OrigineTrasmittanza = cboOrigineDatiTrasmittanza->currentIndex();
    // The ground fields of a laying that does not use them: origin -1, which AssegnaDati also
    // takes as none chosen, and values of 0.
    auto senzaTerreno = [&d] {
        d.OrigineLambdaG = -1.0f;
        d.LambdaG = 0.0f;
        d.OrigineProfondita = -1.0f;
        d.Profondita = 0.0f;
    };
    // Without the calculated origin the data of the calculation are blanked in the record. The
    // hidden boxes keep their text, so going back to the calculation before another record is
    // shown finds them again.
    if (d.OrigineTrasmittanza != 0) {
        d.TipoTubazioni = -1;
        d.DiametroEsterno = 0.0f;
        d.NumeroStrati = 0.0f;
        d.Strati.fill(StratoIsolante{});
        senzaTerreno();
        d.Interasse = 0.0f;
    } else {
        d.TipoTubazioni = cboTipoTubazioni->currentIndex();
        // The boxes are in millimetres and the record in metres: 60 becomes 0.06. Depth, spacing
        // and layer thickness are converted the same way, and AssegnaDati multiplies them back.
        d.DiametroEsterno = Leggi(txtDiametroEst) / 1000.0f;
        d.NumeroStrati = std::clamp(Leggi(txtNumStrati), 0.0f, static_cast<float>(MaxStratiIsolanti));
        d.Interasse = 0.0f;
        const int codiceAria = ambienteTubazioni_ == u"Esterno" ? 10 : 4;
        // The air code is set for pipes in air, cases 1 and 2, and the ground data for cases 3 to
        // 6. With no type chosen, case 0, both stay as dati_ had them.
        switch (casoTubazione_) {
        case 1:
            d.NumeroStrati = 0.0f;
            d.Strati.fill(StratoIsolante{});
            senzaTerreno();
            d.CodiceAria = codiceAria;
            break;
        case 2:
            d.CodiceAria = codiceAria;
            senzaTerreno();
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            // The record keeps the origins as floats, 0 or 1, with -1 for none.
            d.OrigineLambdaG = static_cast<float>(cboOrigineDatiLambdaG->currentIndex());
            d.OrigineProfondita = static_cast<float>(cboOrigineDatiZ->currentIndex());
            d.LambdaG = Leggi(txtLambdaG);
            d.Profondita = Leggi(txtZ) / 1000.0f;
            if (casoTubazione_ == 4 || casoTubazione_ == 6)
                d.Interasse = Leggi(txtInterasse) / 1000.0f;
            break;
        default:
            break;
        }
        // A bare pipe had its layers blanked above, and without a type there is nothing to read.
        if (casoTubazione_ != 1 && d.TipoTubazioni >= 0) {
            // Also bounded by the rows present, because a count just typed may run ahead of the
            // grid. With 4 in the box and 2 rows, two layers are read and the other three are
            // blanked.
            const int n = std::clamp(LayerCount(), 0, std::min(MaxStratiIsolanti, rptTrasmittanza->Righe()));
            for (int j = 0; j < MaxStratiIsolanti; ++j) {
                StratoIsolante& s = d.Strati[static_cast<std::size_t>(j)];
                // Layers past the count are reset, so that a section reduced from three layers to
                // one does not keep the two dropped in its record.
                if (j >= n) {
                    s = StratoIsolante{};
                    continue;
                }
                s.NumeroStrato = Intero(rptTrasmittanza->Valore(j, 0));
                s.SpessoreStrato = static_cast<float>(rptTrasmittanza->Valore(j, 1)) / 1000.0f;
                s.OrigineLambdaStrato = TestoOrigineStrato(rptTrasmittanza->Testo(j, 2));
                s.LambdaStrato = static_cast<float>(rptTrasmittanza->Valore(j, 3));
            }
        }
    }

    d.OrigineTempMediaRaffrescamento = cboOrigineDatiTempMediaEst->currentIndex();
    d.TempMediaRaffrescamento = Leggi(txtTempMediaEst);
    d.TrasmittanzaDaCalcolare = ScrivoTxtCalcolo();
}

// Shows a record. The fields are set in order of dependence, since choosing a position, a type or
// an origin rewrites other boxes: the list comes first, and then the stored value of what it
// rewrites.
void frmAppendiceA::AssegnaDati(const DatiAppendiceA& d)
{
    // Copied before anything changes: LeggiCampi below overwrites dati_, and the record kept in
    // letto_ must stay as it was given even if the caller passed dati_ itself.
    const DatiAppendiceA record = d;
    // Set before the first box is written: from here to the end the reactions, the grid and the
    // rules skip their checks, defaults and calculations.
    assegnando_ = true;
    verificatore_->Sospendi(true);
    dati_ = d;
    txtLunghezze->setText(Noto(d.Lunghezza));
    // The position goes first because its reaction refills the types and resets the recoverable
    // share, both written below. A number outside the five entries shows as no choice.
    cboPosTubazioni->setCurrentIndex(d.PosizioneTubazioni >= 0 && d.PosizioneTubazioni <= 4 ? d.PosizioneTubazioni : -1);
    // Away from unheated rooms the record's btr,x is the page's own 0, typed by nobody.
    txtBtrx->setText(d.FattoreBtrx && d.PosizioneTubazioni == 2 ? Testo(*d.FattoreBtrx) : QString());
    txtPercentualeRec->setText(d.PercentualeRecupero == kRecuperoVuoto ? QString()
                                                                       : QString::number(d.PercentualeRecupero));
    cboOrigineDatiTrasmittanza->setCurrentIndex(d.OrigineTrasmittanza == 0 || d.OrigineTrasmittanza == 1 ? d.OrigineTrasmittanza : -1);
    // Bounded by the list as the position has just filled it: type 3 is a pair in masonry above
    // ground, but under a buried position, with two entries, it shows as no choice.
    cboTipoTubazioni->setCurrentIndex(d.TipoTubazioni < cboTipoTubazioni->count() ? std::max(d.TipoTubazioni, -1) : -1);
    txtDiametroEst->setText(Noto(d.DiametroEsterno * 1000.0f));
    // A count out of 1..5 (from a file) never reaches past the five layers.
    const int strati = std::clamp(static_cast<int>(std::lround(d.NumeroStrati)), 1, MaxStratiIsolanti);
    // The rows must exist before the layers are written further down. Buried pipes have layers for
    // both types, the others from type 1 on. A stored count of 0 is shown as 1 and one of 7 as 5.
    if (d.PosizioneTubazioni == 4 || d.TipoTubazioni > 0) {
        txtNumStrati->setText(QString::number(strati));
        AggiornaRigheStrati();
    }
    if (TerrenoInUso(d)) {
        txtLambdaG->setText(Testo(d.LambdaG));
        txtZ->setText(Testo(d.Profondita * 1000.0f));
        // The origins are floats in the record: exactly 0 and 1 are entries, anything else shows
        // as no choice.
        const auto indiceOrigine = [](float v) { return v == 0.0f || v == 1.0f ? static_cast<int>(v) : -1; };
        cboOrigineDatiLambdaG->setCurrentIndex(indiceOrigine(d.OrigineLambdaG));
        cboOrigineDatiZ->setCurrentIndex(indiceOrigine(d.OrigineProfondita));
        // The origin reactions write their defaults; the stored values win,
        // but for one stored empty: the formula's, or nothing typed.
        txtLambdaG->setText(Noto(d.LambdaG));
        txtZ->setText(Noto(d.Profondita * 1000.0f));
        TerrenoPredefinito();
    } else {
        // A laying that takes no ground data has them stored empty: the
        // hidden boxes hold a blank panel's, for a laying that takes them.
        cboOrigineDatiLambdaG->setCurrentIndex(0);
        cboOrigineDatiZ->setCurrentIndex(0);
        txtLambdaG->setText(Testo(d.PosizioneTubazioni == 4 ? 2.0f : 0.7f));
        txtZ->setText(QStringLiteral("100"));
        // Locked here directly, since both origins are the formula's in a blank panel.
        txtLambdaG->setEnabled(false);
        txtZ->setEnabled(false);
    }
    txtInterasse->setText(Noto(d.Interasse * 1000.0f));
    // The layers are written once the type has set casoTubazione_ and the rows are there; the loop
    // is bounded by both the count and the rows. With case 1 or no type the grid is hidden and its
    // cells are not touched.
    if (casoTubazione_ > 1) {
        const int n = std::min(LayerCount(), rptTrasmittanza->Righe());
        for (int j = 0; j < n; ++j) {
            const StratoIsolante& s = d.Strati[static_cast<std::size_t>(j)];
            rptTrasmittanza->ImpostaTesto(j, 0, QString::number(s.NumeroStrato));
            rptTrasmittanza->ImpostaTesto(j, 1, Testo(s.SpessoreStrato * 1000.0f));
            rptTrasmittanza->ImpostaTesto(j, 2, s.OrigineLambdaStrato.trimmed());
            rptTrasmittanza->ImpostaTesto(j, 3, Testo(s.LambdaStrato));
            AggiornaIconaStrato(j);
        }
    }
    // Written after the origin and the type, whose reactions empty this box.
    txtTrasmittanze->setText(d.TrasmittanzaDaCalcolare ? kCalc : Noto(d.Trasmittanza));
    // Setting the tick works the equivalent length out from the section's length; the stored
    // length written just after takes its place.
    chkStaff->setChecked(d.StaffePresenti);
    if (d.StaffePresenti)
        txtLunghEqStaffe->setText(CampiImpianto::NumeroNonNullo(d.LunghezzaStaffe, "0.00"));
    txtPompe->setText(QString::number(d.NumeroPompe));
    txtValvole->setText(QString::number(d.NumeroValvole));
    txtFlange->setText(QString::number(d.NumeroFlange));
    txtLunghEq->setText(mGlobal::FormattaNumeroLocale(d.LunghezzaEquivalente, "0.00"));
    txtTrasmEq->setText(mGlobal::FormattaNumeroLocale(d.TrasmittanzaEquivalente, "0.0000"));
    txtMandata->setText(CampiImpianto::NumeroNoto(d.TemperaturaMandata));
    txtRitorno->setText(CampiImpianto::NumeroNoto(d.TemperaturaRitorno));
    txtPotenzaTerminali->setText(Testo(d.PotenzaUnitaTerminali));
    txtEsponenteCurva->setText(Testo(d.EsponenteCurvaTerminali));
    // By description rather than by index, because the same index names different methods
    // depending on which entries the host offers.
    cboTipoCalcolo->ImpostaTesto(d.DescrizioneOrigineTempMedia);
    TxtTAvg->setText(TemperaturaMedia(d));
    // Choosing a terminal writes its table temperature in TxtTAvg, so the stored temperature is
    // written once more below when the record names a terminal.
    cboTerminali->setCurrentIndex(d.TerminaleProspettoA1 >= 0 && d.TerminaleProspettoA1 <= 4 ? d.TerminaleProspettoA1 : -1);
    if (d.TerminaleProspettoA1 >= 0)
        TxtTAvg->setText(TemperaturaMedia(d));
    cboOrigineDatiTempMediaEst->setCurrentIndex(d.OrigineTempMediaRaffrescamento == 0 ? 0 : -1);
    txtTempMediaEst->setText(Testo(d.TempMediaRaffrescamento));
    // A host that offers the manual entry alone shows it chosen.
    if (cboTipoCalcolo->count() == 1 && cboTipoCalcolo->currentIndex() < 0)
        cboTipoCalcolo->setCurrentIndex(0);
    // What the boxes give back as shown, against the record itself.
    letto_.reset();
    // LeggiCampi writes into dati_, so the working record is set aside and put back. Without this,
    // merely showing a record would replace its values with the tidied ones of the boxes.
    const DatiAppendiceA lavoro = dati_;
    LeggiCampi();
    // The record as given beside the same record as the boxes return it: CaricaDatiAppendiceA
    // compares with the second and gives back the first.
    letto_ = Letto{record, dati_};
    dati_ = lavoro;
    verificatore_->Sospendi(false);
    assegnando_ = false;
    ResizeAltezza();
}

// Empties the panel for a new section, with the manual origin for the transmittance and the manual
// temperature method chosen.
void frmAppendiceA::AzzeraDatiAppendiceA()
{
    assegnando_ = true;
    // A new section: no record of its own to keep.
    letto_.reset();
    txtZ->setText(QStringLiteral("100"));
    txtLambdaG->setText(Testo(0.7f));
    txtDiametroEst->clear();
    txtInterasse->clear();
    // A count of 0 removes the rows and whatever they held; the box then shows 1, but no row is
    // made until a type with layers is chosen.
    txtNumStrati->setText(QStringLiteral("0"));
    AggiornaRigheStrati();
    txtNumStrati->setText(QStringLiteral("1"));
    casoTubazione_ = 0;
    cboOrigineDatiTrasmittanza->setCurrentIndex(1);
    cboTipoTubazioni->AzzeraSelezione();
    cboOrigineDatiZ->setCurrentIndex(0);
    cboOrigineDatiLambdaG->setCurrentIndex(0);
    txtLunghezze->clear();
    txtTrasmittanze->clear();
    cboPosTubazioni->AzzeraSelezione();
    for (QLineEdit* c : {static_cast<QLineEdit*>(txtMandata), static_cast<QLineEdit*>(txtRitorno),
                         static_cast<QLineEdit*>(txtPotenzaTerminali), static_cast<QLineEdit*>(txtEsponenteCurva),
                         static_cast<QLineEdit*>(TxtTAvg), static_cast<QLineEdit*>(txtTempMediaEst)})
        c->clear();
    cboTipoCalcolo->ImpostaTesto(InserimentoManuale);
    cboTerminali->AzzeraSelezione();
    cboOrigineDatiTempMediaEst->setCurrentIndex(0);
    // Written after the position is cleared, because a change of position sets the share to 0.
    txtPercentualeRec->setText(QString::number(percentualeRecuperoDefault_));
    chkStaff->setChecked(false);
    for (QLineEdit* c : {static_cast<QLineEdit*>(txtPompe), static_cast<QLineEdit*>(txtValvole),
                         static_cast<QLineEdit*>(txtFlange), txtLunghEq, txtTrasmEq, txtLunghEqStaffe,
                         static_cast<QLineEdit*>(txtBtrx)})
        c->clear();
    assegnando_ = false;
    ResizeAltezza();
}

// --- Transmittance ------------------------------------------------------------------------

bool frmAppendiceA::ScrivoTxtCalcolo() const
{
    // The answer depends on the lists alone, not on the numbers typed. It decides between CALC and
    // a number in CalcoloTrasmittanza, and is stored in the record so that AssegnaDati can show
    // CALC again.
    return CalcoloSottosistemi::TrasmittanzaDaCalcolare(TrasmittanzaManuale(), cboPosTubazioni->currentIndex(),
                                                        cboTipoTubazioni->currentIndex(), MetodoManuale(),
                                                        cboTipoCalcolo->currentIndex());
}

// Returns false when the transmittance cannot be worked out. A true result does not mean that u
// was set: a manual transmittance and the cases left to the calculation return before that. dati_
// must be up to date, because the formula reads it.
bool frmAppendiceA::CalcoloTrasmittanza(float& u)
{
    if (TrasmittanzaManuale())
        return true;
    const int posizione = cboPosTubazioni->currentIndex();
    const int tipo = cboTipoTubazioni->currentIndex();
    // A bare pipe above ground is the case that can depend on temperatures not known here: in
    // unheated rooms, or with the mean temperature from Appendix A.3.1, the box shows CALC. With a
    // manual or Prospetto A.1 temperature it goes on to the formula.
    if (posizione != 4 && tipo == 0) {
        if (posizione < 0)
            return false;
        if (posizione == 2) {
            txtTrasmittanze->setText(kCalc);
            return true;
        }
        if (posizione > 4)
            return true;
        if (!MetodoManuale()) {
            const int metodo = cboTipoCalcolo->currentIndex();
            if (metodo == 0) {
                txtTrasmittanze->setText(kCalc);
                return true;
            }
            if (metodo != 2)
                return true;
        }
    }
    // The reason for a failure goes to the messages passed in, and the box keeps what it showed.
    if (!CalcoloSottosistemi::CalcolaTrasmittanzaTubazione(dati_, tipo, posizione == 4, u, contesto_.Messaggi()))
        return false;
    // Even with a number at hand the box shows CALC when the lists say that the value is left to
    // the calculation.
    txtTrasmittanze->setText(ScrivoTxtCalcolo() ? kCalc : Testo(u));
    return true;
}

// Works out the transmittance of the fittings, which exist only in the boiler room, position 3.
// With Appendix A.3.1 the mean temperature is not known yet, so the box shows CALC; with no method
// chosen it stays as it is.
void frmAppendiceA::CalcoloTrasmittanzaEq()
{
    if (cboPosTubazioni->currentIndex() != 3)
        return;
    if (!MetodoManuale()) {
        const int metodo = cboTipoCalcolo->currentIndex();
        if (metodo == 0) {
            txtTrasmEq->setText(kCalc);
            return;
        }
        if (metodo != 2)
            return;
    }
    // The formula takes the diameter in metres and the mean temperature as its box shows it,
    // whether typed or set by the terminals' list.
    const float ueq = CalcoloSottosistemi::TrasmittanzaEquivalenteRaccordi(Leggi(txtDiametroEst) / 1000.0f, Leggi(TxtTAvg));
    txtTrasmEq->setText(mGlobal::FormattaNumeroLocale(ueq, "0.0000"));
}

// Gives the host the finished record and returns true. On a refusal or a failed calculation it
// returns false and does not touch esito.
bool frmAppendiceA::Applica(DatiAppendiceA& esito, bool perApplica)
{
    // The checks return true when they refuse. Applying runs the shorter list of
    // ValidateFormXApplica, confirming the full one.
    if (perApplica ? ValidateFormXApplica() : ValidateForm())
        return false;
    // Must come before the calculation, which takes its data from dati_.
    CaricaDatiAppendiceA();
    float u = dati_.Trasmittanza;
    if (!CalcoloTrasmittanza(u))
        return false;
    CalcoloTrasmittanzaEq();
    // The values just shown go with the record (CALC reads as 0).
    dati_.Trasmittanza = Leggi(txtTrasmittanze);
    dati_.TrasmittanzaEquivalente = Leggi(txtTrasmEq);
    esito = dati_;
    return true;
}

// --- Pickers ------------------------------------------------------------------------------

void frmAppendiceA::Prospetto_RitornaRisultato(QObject* NomeRisultato, const QString& risultato)
{
    // The tables may give numbers with a comma or a point; both are read once commas are turned
    // into points.
    const auto numero = [](const QString& t) {
        return mGlobalFunctions::LeggiNumero(QStringView(QString(t).replace(u',', u'.')));
    };
    // For the terminals the result is the index of an entry, not a temperature; choosing it makes
    // the list's reaction write the temperature.
    if (NomeRisultato == cboTerminali) {
        cboTerminali->setCurrentIndex(static_cast<int>(numero(risultato)));
    } else if (NomeRisultato == rptTrasmittanza) {
        // Goes to the current row, which MostraProspettoA2 set before opening the table. Writing
        // the cell then leads to the same check and calculation as an edit.
        const QModelIndex i = rptTrasmittanza->currentIndex();
        if (i.isValid()) {
            rptTrasmittanza->Modello()->item(i.row(), 3)->setText(
                mGlobal::FormattaNumeroLocale(numero(risultato), "0.000"));
        }
    } else if (NomeRisultato == txtEsponenteCurva) {
        txtEsponenteCurva->setText(mGlobal::FormattaNumeroLocale(numero(risultato), "0.00"));
    } else if (NomeRisultato == txtBtrx) {
        // The result may hold several parts divided by this separator, and the first is the
        // factor: a result made of 0,5, the separator and more text gives 0.5, shown with two
        // decimals.
        txtBtrx->setText(mGlobal::FormattaNumeroLocale(numero(risultato.split(QStringLiteral("?vlx?")).value(0)), "0.00"));
    } else if (auto* riga = qobject_cast<QLineEdit*>(NomeRisultato)) {
        riga->setText(risultato);
    }
}

// Picks the figure from the type, the position and the number of layers. A bare pipe in air, or no
// type, has no figure, and nothing opens.
void frmAppendiceA::btnFigure_Click()
{
    const int tipo = cboTipoTubazioni->currentIndex();
    const bool interrate = cboPosTubazioni->currentIndex() == 4;
    QString file, titolo;
    if (tipo == 0 && interrate) {
        file = QStringLiteral("Figura_A4.txt");
        titolo = QStringLiteral("- Figura A.4 Tubazione singola incassata nel terreno");
    } else if (tipo == 1 && interrate) {
        file = QStringLiteral("Figura_A5.txt");
        titolo = QStringLiteral("- Figura A.5 tubazioni in coppia incassate nel terreno");
    } else if (tipo == 1) {
        // An insulated pipe in air has two figures, one for a single layer and one for several.
        const bool uno = Leggi(txtNumStrati) <= 1.0f;
        file = uno ? QStringLiteral("Figura_A2.txt") : QStringLiteral("Figura_A3.txt");
        titolo = uno ? QStringLiteral("- Figura A.2 Tubazione isolata corrente in aria")
                     : QStringLiteral("- Figura A.3 Tubazione isolata corrente in aria (diversi strati di materiale isolante");
    } else if (tipo == 2) {
        file = QStringLiteral("Figura_A4.txt");
        titolo = QStringLiteral("- Figura A.4 Tubazione singola incassata nella muratura");
    } else if (tipo == 3) {
        file = QStringLiteral("Figura_A5.txt");
        titolo = QStringLiteral("- Figura A.5 tubazioni in coppia incassate nella muratura");
    }
    if (file.isEmpty())
        return;
    mGlobalFunctions::MostraProspetto(contesto_, *Prospetto, QStringLiteral("11300-2_") + file, kPrefisso + titolo);
}

void frmAppendiceA::btnProspetto5_Click()
{
    // Names the box that will receive the chosen value; Prospetto_RitornaRisultato compares it to
    // know how to read the result. The pickers share one window, so this must be set before it
    // opens.
    Prospetto->setNomeRisultato(txtBtrx);
    mGlobalFunctions::MostraProspetto(contesto_, *Prospetto, QStringLiteral("11300-1_Prospetto_5.txt"),
                                      QStringLiteral("UNI/TS 11300-1:2008 - Prospetto 5: Fattore di correzione btr,x"));
}

void frmAppendiceA::btnProspettoA1_Click()
{
    Prospetto->setNomeRisultato(cboTerminali);
    mGlobalFunctions::MostraProspetto(
        contesto_, *Prospetto, QStringLiteral("11300-2_Prospetto_A1.txt"),
        QStringLiteral("UNI/TS 11300-2:2008 - Prospetto A1: Temperature medie stagionali delle reti"));
}

void frmAppendiceA::btnEsponente_Click()
{
    Prospetto->setNomeRisultato(txtEsponenteCurva);
    mGlobalFunctions::MostraProspetto(contesto_, *Prospetto, QStringLiteral("Esponente_Curva_Caratteristica.txt"),
                                      QStringLiteral(" Esponente della curva caratteristica del terminale di erogazione."));
}

void frmAppendiceA::btnSomma_Click()
{
    // Stands in for the current zone's terminals when no project is set, so that the sum covers
    // the zones of the document alone. It is static because the call takes a reference.
    static const std::vector<DatiSottosistemaER> nessuno;
    const double somma = CalcoloSottosistemi::SommaPotenzaTerminali(
        contesto_.DocZone, progetto_ ? progetto_->ZonaCorrente : QString(),
        progetto_ ? progetto_->Impianto.EmissioneRegolazione.Elementi : nessuno);
    txtPotenzaTerminali->setText(mGlobal::TestoNumeroLocale(somma));
}

// --- Checks -------------------------------------------------------------------------------

void frmAppendiceA::ApriSezioneDi(QWidget* campo)
{
    // A field inside a folded section cannot be seen or take the focus, so the section that holds
    // it is unfolded; the others stay as they are.
    for (SezioneComprimibile* s : {TabTrasmittanza, TabTempMedia, TabTempMediaEst})
        if (s->isAncestorOf(campo) && s->Compressa())
            s->ImpostaCompressa(false);
}

// Gives each field its check and, for some, what to do once it is accepted. A field that the
// current choices do not use is accepted whatever it holds, so a hidden box cannot block the page.
void frmAppendiceA::ImpostaRegole()
{
    // A rule that refuses opens the field's section first (then the checker
    // brings the host forward and focuses the field).
    const auto regola = [this](QWidget* campo, std::function<EsitoCampo()> corpo, std::function<void()> accettato = {}) {
        // The follow-up runs only on an accepted value and not while a record is being shown, when
        // half of the boxes still hold the previous section's data.
        verificatore_->Regola(campo, [this, campo, corpo, accettato] {
            EsitoCampo e = corpo();
            if (!e.Valido)
                ApriSezioneDi(campo);
            else if (accettato && !assegnando_)
                accettato();
            return e;
        });
    };
    // A list passes when something is chosen; no choice gives message 1.
    const auto scelta = [](ComboScelta* c) {
        return [c] { return c->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); };
    };
    // `minimo` itself: message 1; below `minimo2` or above `massimo`:
    // message 2 (a negative value, only possible from a file, is refused too).
    const auto intervallo = [](QLineEdit* c, float minimo, float massimo, float minimo2 = 0.0f) {
        // The first test amounts to equality with the minimum. For the diameter, with limits 0,
        // 9999999 and 1, a 0 gives message 1, 0.5 gives message 2 and 50 passes.
        return [c, minimo, massimo, minimo2] {
            const float v = Leggi(c);
            if (v <= minimo && v >= minimo)
                return EsitoCampo::Standard(1);
            if (v < minimo2 || v > massimo)
                return EsitoCampo::Standard(2);
            return EsitoCampo::Ok();
        };
    };
    const auto calcolata = [this] { return cboOrigineDatiTrasmittanza->currentIndex() == 0; };
    const auto carica = [this] { CaricaDatiAppendiceA(); };

    regola(cboOrigineDatiTrasmittanza, scelta(cboOrigineDatiTrasmittanza));
    regola(cboTipoTubazioni, [=, this] { return calcolata() ? scelta(cboTipoTubazioni)() : EsitoCampo::Ok(); }, carica);
    regola(txtDiametroEst, [=, this] { return calcolata() ? intervallo(txtDiametroEst, 0, 9999999, 1)() : EsitoCampo::Ok(); },
           carica);
    regola(txtNumStrati, [=, this] { return calcolata() ? intervallo(txtNumStrati, 0, 5)() : EsitoCampo::Ok(); },
           [this] {
               // The rows come first: LeggiCampi reads no more layers than the grid has, so
               // reading before would miss the ones just added.
               AggiornaRigheStrati();
               CaricaDatiAppendiceA();
               ResizeAltezza();
           });
    // The ground data count from case 3 on, for pipes in masonry as well as in the ground, and
    // only with a calculated transmittance.
    const auto terreno = [=, this] { return calcolata() && casoTubazione_ >= 3; };
    regola(cboOrigineDatiLambdaG, [=, this] { return terreno() ? scelta(cboOrigineDatiLambdaG)() : EsitoCampo::Ok(); },
           [this] { dati_.OrigineLambdaG = static_cast<float>(cboOrigineDatiLambdaG->currentIndex()); });
    regola(cboOrigineDatiZ, [=, this] { return terreno() ? scelta(cboOrigineDatiZ)() : EsitoCampo::Ok(); }, carica);
    regola(txtZ, [=, this] { return terreno() ? intervallo(txtZ, 0, 999999)() : EsitoCampo::Ok(); }, carica);
    regola(txtLambdaG, [=, this] { return terreno() ? intervallo(txtLambdaG, 0, 999)() : EsitoCampo::Ok(); }, carica);
    regola(txtInterasse,
           [=, this] {
               return calcolata() && (casoTubazione_ == 4 || casoTubazione_ == 6) ? intervallo(txtInterasse, 0, 999999)()
                                                                                  : EsitoCampo::Ok();
           },
           carica);
    regola(txtTrasmittanze,
           [=, this] {
               return cboOrigineDatiTrasmittanza->currentIndex() == 1 ? intervallo(txtTrasmittanze, 0, 99)()
                                                                     : EsitoCampo::Ok();
           },
           [this] {
               // A manual value fills the whole monthly array, after which element 0 is set to 0
               // whichever the origin: with 0.35 typed, the elements from 1 on hold 0.35.
               if (cboOrigineDatiTrasmittanza->currentIndex() == 1)
                   dati_.TrasmittanzaMensile.fill(Leggi(txtTrasmittanze));
               dati_.TrasmittanzaMensile[0] = 0.0f;
           });
    regola(txtLunghezze, intervallo(txtLunghezze, 0, 999999), [this] {
        dati_.Lunghezza = Leggi(txtLunghezze);
        // The equivalent length of the brackets comes from the section's length, so a new length
        // updates both the box and the record.
        if (chkStaff->isChecked()) {
            StaffeCambiate(true);
            dati_.LunghezzaStaffe = Leggi(txtLunghEqStaffe);
        }
    });
    regola(cboPosTubazioni, scelta(cboPosTubazioni));
    // The factor is asked for in unheated rooms alone, and both 0 and 1 are allowed. A negative
    // gives message 1, a value above 1 message 2.
    regola(txtBtrx, [this] {
        if (cboPosTubazioni->currentIndex() != 2)
            return EsitoCampo::Ok();
        const float v = Leggi(txtBtrx);
        return v < 0.0f ? EsitoCampo::Standard(1) : v > 1.0f ? EsitoCampo::Standard(2) : EsitoCampo::Ok();
    });
    regola(txtPercentualeRec, [this] {
        const float v = Leggi(txtPercentualeRec);
        return v < 0.0f || v > 100.0f ? EsitoCampo::Standard(2) : EsitoCampo::Ok();
    });
    // The index of the method, with the manual entry turned into -1 in either list, so that 0 here
    // means Appendix A.3.1.
    const auto metodo = [this] { return MetodoManuale() ? -1 : cboTipoCalcolo->currentIndex(); };
    regola(cboTipoCalcolo, scelta(cboTipoCalcolo));
    regola(cboTerminali, [=, this] { return cboTipoCalcolo->currentIndex() == 2 ? scelta(cboTerminali)() : EsitoCampo::Ok(); });
    // The lower limit itself is refused: with a minimum of -10, a -10 gives message 1 and -9.5
    // passes. The upper limit is allowed.
    const auto temperatura = [](QLineEdit* c, float minimo, float massimo) {
        const float v = Leggi(c);
        return v <= minimo ? EsitoCampo::Standard(1) : v > massimo ? EsitoCampo::Standard(2) : EsitoCampo::Ok();
    };
    // An emptied temperature is stored empty, never as 0 °C: the page's
    // check refuses it, while leaving the box does not (Enter walks through
    // it). A typed 0 °C is a temperature and comes back as 0.
    regola(TxtTAvg,
           [=, this] {
               if (metodo() == 0)
                   return EsitoCampo::Ok();
               if (controlloPagina_ && TxtTAvg->text().trimmed().isEmpty())
                   return EsitoCampo::Standard(1);
               return temperatura(TxtTAvg, -10.0f, 9999.0f);
           },
           [this] {
               // Rewrites the number as the panel shows it. A blank box is skipped, or it would
               // turn into a number nobody typed.
               if (!TxtTAvg->text().trimmed().isEmpty())
                   TxtTAvg->setText(Testo(Leggi(TxtTAvg)));
           });
    const auto a31 = [=, this] { return metodo() == 0 && cboTipoCalcolo->count() > 1; };
    // The terminals' temperatures likewise: emptied, refused by the page's
    // check; a 0 °C typed is a temperature.
    const auto vuota = [this](const QLineEdit* c) { return controlloPagina_ && c->text().trimmed().isEmpty(); };
    regola(txtMandata, [=, this] {
        if (!a31())
            return EsitoCampo::Ok();
        return vuota(txtMandata) ? EsitoCampo::Standard(1) : temperatura(txtMandata, -10.0f, 999.0f);
    });
    regola(txtRitorno, [=, this] {
        if (!a31())
            return EsitoCampo::Ok();
        if (vuota(txtRitorno))
            return EsitoCampo::Standard(1);
        EsitoCampo e = temperatura(txtRitorno, -10.0f, 999.0f);
        const float mandata = Leggi(txtMandata);
        // The return is compared only when it is valid in itself and the supply is above 0. A
        // supply of 70 with a return of 75 is refused with its own message; two equal temperatures
        // pass.
        if (e.Valido && mandata > 0.0f && mandata < Leggi(txtRitorno))
            e = EsitoCampo::Proprio(MessaggioRitorno);
        return e;
    });
    regola(txtPotenzaTerminali, [=, this] { return a31() ? intervallo(txtPotenzaTerminali, 0, 9999999)() : EsitoCampo::Ok(); });
    regola(txtEsponenteCurva, [=, this] { return a31() ? intervallo(txtEsponenteCurva, 0, 10)() : EsitoCampo::Ok(); });
    regola(txtTempMediaEst, [=, this] {
        return cboOrigineDatiTempMediaEst->currentIndex() == 0 ? temperatura(txtTempMediaEst, -5.0f, 99.0f)
                                                               : EsitoCampo::Ok();
    });
    // One rule for the three counters: they matter with a calculated transmittance and pipes that
    // are not buried. An accepted count updates the equivalent length.
    for (CasellaNumerica* c : {txtPompe, txtValvole, txtFlange})
        regola(c,
               [=, this] {
                   if (!calcolata() || cboPosTubazioni->currentIndex() == 4)
                       return EsitoCampo::Ok();
                   return Leggi(c) < 0.0f ? EsitoCampo::Standard(2) : EsitoCampo::Ok();
               },
               [this] { AggiornaLunghezzaSingolarita(); });
}

bool frmAppendiceA::ValidateField(QWidget* campo)
{
    return verificatore_->ValidateField(campo);
}

// Returns true when the cell is refused, after showing the message. CellaCambiata uses it for one
// cell and ValidaGriglia for the whole grid.
bool frmAppendiceA::ValidateCellaStrato(int colonna, const QString& testo)
{
    const float v = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(QStringView(testo)));
    int codice = 0;
    // Message 1 stands for a missing value and 2 for one out of range. A thickness of 0 gives 1,
    // 0.5 mm gives 2 and 30 passes; a conductivity of 0 or less gives 1 and one above 999 gives 2.
    if (colonna == 1)
        codice = v == 0.0f ? 1 : (v < 1.0f || v > 999999.0f) ? 2 : 0;
    else if (colonna == 2)
        codice = testo.trimmed().isEmpty() ? 1 : 0;
    else if (colonna == 3)
        codice = v <= 0.0f ? 1 : v > 999.0f ? 2 : 0;
    if (codice == 0)
        return false;
    mGlobalFunctions::MostraMessaggioStandard(contesto_, codice);
    return true;
}

// Stops at the first refused cell, row by row, so that one message is shown at a time. Column 0 is
// skipped, since the panel numbers the layers itself.
bool frmAppendiceA::ValidaGriglia()
{
    for (int r = 0; r < rptTrasmittanza->Righe(); ++r)
        for (int c = 1; c <= 3; ++c)
            if (ValidateCellaStrato(c, rptTrasmittanza->Testo(r, c))) {
                // The section is unfolded and the host brought forward before the focus is set,
                // because a grid that is not visible cannot take it.
                ApriSezioneDi(rptTrasmittanza);
                emit SetCurrentTabItemUC();
                rptTrasmittanza->setCurrentIndex(rptTrasmittanza->Modello()->index(r, c));
                if (rptTrasmittanza->isVisible())
                    rptTrasmittanza->setFocus(Qt::OtherFocusReason);
                return true;
            }
    return false;
}

// Returns true when the page is refused, the opposite of the checker's own answer; ValidateForm,
// ValidateFormXApplica and Applica rely on this sense.
bool frmAppendiceA::Verifica(const QList<QWidget*>& campi)
{
    // Raised for the length of this check only: with it on, blank temperatures are refused, while
    // leaving a blank box during typing is not.
    controlloPagina_ = true;
    const bool valida = verificatore_->Verifica(campi);
    controlloPagina_ = false;
    if (!valida)
        return true;
    // The layers are checked last, and only for a calculated transmittance of a type that has
    // them, case 2 or above.
    if (cboOrigineDatiTrasmittanza->currentIndex() != 0 || casoTubazione_ <= 1)
        return false;
    return ValidaGriglia();
}

// The full check. Fields that the current choices do not use may stay in the list, because their
// rules accept them.
bool frmAppendiceA::ValidateForm()
{
    return Verifica({txtLunghezze,     cboPosTubazioni,     txtBtrx,           txtPercentualeRec,
                     cboOrigineDatiTrasmittanza, cboTipoTubazioni, txtDiametroEst, txtNumStrati,
                     cboOrigineDatiLambdaG, txtLambdaG,     cboOrigineDatiZ,   txtZ,
                     txtInterasse,     txtTrasmittanze,     txtPompe,          txtValvole,
                     txtFlange,        cboTipoCalcolo,      cboTerminali,      TxtTAvg,
                     txtMandata,       txtRitorno,          txtPotenzaTerminali, txtEsponenteCurva,
                     txtTempMediaEst});
}

bool frmAppendiceA::ValidateFormXApplica()
{
    // The shorter check leaves out the length, btr,x, the recoverable share, the Appendix A.3.1
    // data and the cooling temperature. What the transmittance of the section needs is still
    // checked.
    return Verifica({cboPosTubazioni, cboOrigineDatiTrasmittanza, cboTipoTubazioni, txtDiametroEst, txtNumStrati,
                     cboOrigineDatiLambdaG, txtLambdaG, cboOrigineDatiZ, txtZ, txtInterasse, txtTrasmittanze,
                     cboTipoCalcolo, cboTerminali, TxtTAvg, txtPompe, txtValvole, txtFlange});
}
