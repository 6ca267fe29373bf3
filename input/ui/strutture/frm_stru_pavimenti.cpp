/*
 * Lets the user enter the data of a floor for the ISO 13370 ground heat loss calculation, checks
 * it, runs the calculation and carries it to and from XML. The boxes hold the data: Campi copies
 * them into a CampiPavimento, the mCampiPavimento functions read or change that copy, and
 * MostraCampi puts it back. The floor type tipo_, 0 to 3, decides which rows show and which fields
 * are checked. Construction can be put off, so methods that need the boxes first build them
 * through Prepara or leave their call waiting for it. Calculation data and results sit in two
 * objects shared by the editors.
 */
#include "input/ui/strutture/frm_stru_pavimenti.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/pagina_dati_climatici.h"
#include "input/ui/button_calc.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <utility>

using C = CampoPavimento;
using S = SezionePavimento;

namespace {

const QString kTabella6946 = QStringLiteral("6946_Tabella_1.txt");
const QString kTitolo6946 =
    QStringLiteral("UNI EN ISO 6946:2007 Tabella 1: Valori convenzionali di resistenza superficiale.");
const QString kTabella13370 = QStringLiteral("13370_Tabella2.txt");
const QString kTitolo13370 = QStringLiteral("UNI EN ISO 13370:2008 Tabella 2: Coefficiente di protezione dal vento.");
const QString kSuggerimento = QStringLiteral("Fare click per attivare/disattivare il contenuto");

// The layout is installed on the widget by its constructor, so the widget owns it and must not
// have another one. Callers that nest a column in another set the margins back to zero.
QVBoxLayout* Colonna(QWidget* w)
{
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(6, 4, 6, 4);
    l->setSpacing(4);
    return l;
}

// Index 0 is chosen before any signal is connected, so creating the combo triggers nothing.
// SistemaOrigini reads index 1 as values typed by hand and any other index as values tied to a
// component code.
ComboScelta* ComboOrigine(QWidget* genitore, const char* nome)
{
    auto* c = new ComboScelta(genitore);
    c->setObjectName(QString::fromLatin1(nome));
    c->Riempi(mCampiPavimento::ListaOrigini());
    c->setCurrentIndex(0);
    return c;
}

// The label has the same minimum width of 420 as the labels made by Riga, which keeps the two
// kinds of row in line.
QWidget* RigaCombo(QWidget* genitore, const QString& didascalia, QWidget* campo)
{
    auto* riga = new QWidget(genitore);
    auto* l = new QHBoxLayout(riga);
    l->setContentsMargins(0, 0, 0, 0);
    auto* e = new QLabel(didascalia, riga);
    e->setMinimumWidth(420);
    l->addWidget(e);
    campo->setParent(riga);
    l->addWidget(campo, 1);
    return riga;
}

} // namespace

// A function-local static gives one object for the whole program, created at the first call. Each
// editor that calculates writes to this same object, so its content belongs to the latest
// calculation, whichever editor asked for it.
DatiCalcolo13370& frmStruPavimentiEditor::DatiPavimentoCorrente()
{
    static DatiCalcolo13370 dati;
    return dati;
}

// Shared in the same way as the input data above. Whether this editor may show the figures is kept
// apart, in calcolato_.
RisultatiCalcolo13370& frmStruPavimentiEditor::RisultatiPavimentoCorrente()
{
    static RisultatiCalcolo13370 risultati;
    return risultati;
}

// With differito set, only the helpers are created here and the boxes wait for the first call that
// needs them. The construction helper must exist before Prepara, which asks it for leave to start.
frmStruPavimentiEditor::frmStruPavimentiEditor(ContestoApplicazione& contesto, QWidget* parent, bool differito)
    : frmStruPavimenti(parent), contesto_(contesto)
{
    tipo_ = 0;
    // A command kept runs with the floor type it was given with.
    costruzione_ = new CostruzioneDifferita(this, [this] { Prepara(); }, [this](std::function<void()> comando) {
        // The type is copied when the command is wrapped. If the host asks for type 1 and then
        // sets type 3 before the boxes exist, the first command still runs as type 1; Prepara sets
        // the latest type again at the end.
        return std::function<void()>([this, tipo = tipo_, comando = std::move(comando)] {
            tipo_ = tipo;
            comando();
        });
    });
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmStruPavimentiEditor::Prospetto_RitornaRisultato);
    if (!differito)
        Prepara();
}

void frmStruPavimentiEditor::Prepara()
{
    // Many methods call Prepara as their first step, so this test has to let the construction
    // through only once. A second pass would make a second set of boxes and overwrite the entries
    // of the first.
    if (!costruzione_->Inizia())
        return;
    // Made as the constructor made it: the first floor type, the host's
    // requests not yet set; the host hears only what it told the editor since.
    const int tipo = std::exchange(tipo_, 0);
    // With the callbacks emptied, the calls to ResizeAltezza made during construction find no one
    // to tell. They would otherwise send the host heights of a first floor type it may never have
    // asked for.
    auto richieste = std::make_tuple(std::exchange(FocusTrackUc, nullptr), std::exchange(PosizionaRC, nullptr),
                                     std::exchange(RecuperaTipoPavimento, nullptr), std::exchange(ridimensiona, nullptr),
                                     std::exchange(ScriviInGriglia, nullptr), std::exchange(TxtChangeRC, nullptr));
    // The order matters: the two methods that follow look up boxes, combos and rows that exist
    // only after Costruisci.
    Costruisci();
    SistemaOrigini();
    SistemaVideata();
    // The callbacks return before the waiting commands run, so the effects of those commands do
    // reach the host.
    std::tie(FocusTrackUc, PosizionaRC, RecuperaTipoPavimento, ridimensiona, ScriviInGriglia, TxtChangeRC) =
        std::move(richieste);
    costruzione_->EseguiAttesi();
    // The commands just run may have left their own type in tipo_. The type the host set last
    // takes its place again.
    tipo_ = tipo;
    // Made while already on screen: the boxes are shown now, not later.
    if (isVisible())
        for (QWidget* figlio : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!figlio->isWindow() && !figlio->testAttribute(Qt::WA_WState_ExplicitShowHide))
                figlio->show();
}

// Registers the new box twice: by field number in caselle_, for code that knows the field, and by
// object in campi_, for events and results that know only the widget. It must run before Riga,
// which takes the box from caselle_.
QLineEdit* frmStruPavimentiEditor::NuovaCasella(QWidget* genitore, CampoPavimento campo, const char* nome)
{
    QLineEdit* e = nullptr;
    if (mCampiPavimento::CampoNumerico(campo)) {
        auto* n = new CasellaNumerica(genitore);
        n->Init(false, true, false, false, true);
        e = n;
    } else {
        e = new QLineEdit(genitore);
        e->setAcceptDrops(true);
        // The focus test keeps back changes made by code in a box the user is not in, such as
        // those of loading or clearing. Only text boxes are connected here, not the numeric ones.
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            if (TxtChangeRC && e->hasFocus())
                TxtChangeRC(e);
        });
    }
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(mCampiPavimento::LunghezzaMassima(campo));
    e->setMaximumWidth(mCampiPavimento::CampoNumerico(campo) ? 110 : 160);
    // The filter feeds the focus and drag handling in eventFilter, which finds the field through
    // campi_.
    e->installEventFilter(this);
    caselle_[static_cast<int>(campo)] = e;
    campi_.insert(e, campo);
    return e;
}

// Builds label, box and optional button as one widget, so that a single call to Mostra hides the
// three together. The box already exists under another parent and is moved into the row here.
QWidget* frmStruPavimentiEditor::Riga(QWidget* genitore, CampoPavimento campo, const QString& didascalia,
                                      QWidget* accanto)
{
    auto* riga = new QWidget(genitore);
    auto* l = new QHBoxLayout(riga);
    l->setContentsMargins(0, 0, 0, 0);
    auto* e = new QLabel(didascalia, riga);
    QString semplice = didascalia;
    // Messages need the caption as plain text. Tags are removed and runs of spaces reduced to one,
    // so "[h<sup>-1</sup>]" becomes "[h-1]" and the double space before "[m]" becomes a single
    // one.
    didascalie_.insert(static_cast<int>(campo), semplice.remove(QRegularExpression(QStringLiteral("<[^>]*>"))).simplified());
    e->setMinimumWidth(420);
    e->setTextFormat(Qt::RichText);
    l->addWidget(e, 1);
    QLineEdit* casella = caselle_[static_cast<int>(campo)];
    casella->setParent(riga);
    e->setBuddy(casella);
    l->addWidget(casella);
    if (accanto) {
        accanto->setParent(riga);
        l->addWidget(accanto);
    } else {
        // The boxes line up with those that have a button beside them.
        l->addSpacing(22 + std::max(0, l->spacing()));
    }
    righe_.insert(static_cast<int>(campo), riga);
    return riga;
}

// The button does not write to the box itself. It names the box as the destination of the table
// window, and the chosen value comes back through Prospetto_RitornaRisultato.
QToolButton* frmStruPavimentiEditor::PulsanteTabella(QWidget* genitore, const char* nome, CampoPavimento destinazione,
                                                     bool vento)
{
    auto* b = new QToolButton(genitore);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Prospetto"));
    b->setFixedWidth(22);
    connect(b, &QToolButton::clicked, this, [this, destinazione, vento] {
        // One table window serves all these buttons, so the destination has to be set at each
        // click, before the window opens.
        Prospetto->setNomeRisultato(Casella(destinazione));
        mGlobalFunctions::MostraProspetto(contesto_, *Prospetto, vento ? kTabella13370 : kTabella6946,
                                          vento ? kTitolo13370 : kTitolo6946);
    });
    return b;
}

// Leaves the choice of a code to the host: the callback gets the box, the number cosa unchanged
// and the point where a list can open. Without a callback the click does nothing.
QToolButton* frmStruPavimentiEditor::PulsanteCodice(QWidget* genitore, const char* nome, CampoPavimento codice, int cosa)
{
    auto* b = new QToolButton(genitore);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setFixedWidth(22);
    connect(b, &QToolButton::clicked, this, [this, codice, cosa] {
        QLineEdit* e = Casella(codice);
        // This is the lower left corner of the box in the editor's own coordinates. For a box 24
        // pixels high, the point (0, 24) of the box is translated through the rows and sections
        // around it.
        const QPoint sotto = e->mapTo(this, QPoint(0, e->height()));
        if (PosizionaRC)
            PosizionaRC(e, cosa, sotto.x(), sotto.y());
    });
    return b;
}

// Creates the boxes first and then the rows that take them over, section by section. It sets no
// visibility for a floor type; Prepara calls SistemaOrigini and SistemaVideata for that.
void frmStruPavimentiEditor::Costruisci()
{
    // Each field of CampoPavimento needs an entry here. Campi and MostraCampi go through caselle_
    // from 0 to NumeroCampiPavimento and use each pointer without testing it, so a new field left
    // out of this table would crash them.
    static const struct { C campo; const char* nome; } nomi[] = {
        {C::AreaPav, "txtAreaPav"}, {C::PerimetroPav, "txtPerimetroPav"}, {C::RsiOR, "txtRsiOR"},
        {C::RseOR, "txtRseOR"}, {C::CapTermicaOR, "txtCapTermicaOR"}, {C::ResPavimento, "txtResPavimento"},
        {C::RsiTerr, "txtRsiTerr"}, {C::RseTerr, "txtRseTerr"}, {C::ResPavimentoTerr, "txtResPavimentoTerr"},
        {C::SpessoreMuroVE, "txtSpessoreMuroVE"}, {C::ResParete, "txtResParete"}, {C::RsiVE, "txtRsiVE"},
        {C::RseVE, "txtRseVE"}, {C::CapTermicaVE, "txtCapTermicaVE"}, {C::HPav, "txtHPav"},
        {C::AreaAperture, "txtAreaAperture"}, {C::CoeffVento, "txtCoeffVento"}, {C::Z, "txtZ"},
        {C::LunghezzaVE, "txtLunghezzaVE"}, {C::KPt, "txtKPt"}, {C::LarghezzaIsoOr, "txtLarghezzaIsoOr"},
        {C::SpessoreIsoOR, "txtSpessoreIsoOR"}, {C::ConduttivitaIsoOR, "txtConduttivitaIsoOR"},
        {C::LarghezzaIsoVe, "txtLarghezzaIsoVe"}, {C::SpessoreIsoVE, "txtSpessoreIsoVE"},
        {C::ConduttivitaIsoVE, "txtConduttivitaIsoVE"}, {C::Ricambi, "txtRicambi"},
        {C::CodicePavimento, "txtCodicePavimento"}, {C::CodiceMuroVe, "txtCodiceMuroVe"},
        {C::CodicePavimentoTerr, "txtCodicePavimentoTerr"}, {C::CodicePT, "txtCodicePT"},
        {C::CodIsoOR, "txtCodIsoOR"}, {C::CodIsoVE, "txtCodIsoVE"}};
    for (const auto& n : nomi)
        NuovaCasella(this, n.campo, n.nome);

    const QString rsi = QStringLiteral("Resistenza superficiale interna, Rsi [m²·K/W]");
    const QString rse = QStringLiteral("Resistenza superficiale esterna, Rse [m²·K/W]");
    const QString capacita = QStringLiteral("Capacità termica [kJ/(m²·K)]");

    auto* l = Colonna(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Riga(this, C::AreaPav, QStringLiteral("Area del pavimento [m²]")));
    l->addWidget(Riga(this, C::PerimetroPav, QStringLiteral("Perimetro disperdente del pavimento  [m]")));

    // Sections are added to the column as they are made, so the order of the calls below is the
    // order on screen. Folding or unfolding one changes the total height, which is passed on to
    // the host.
    auto sezione = [&](const QString& titolo, const char* nome) {
        auto* s = new SezioneComprimibile(titolo, this);
        s->setObjectName(QString::fromLatin1(nome));
        s->Intestazione()->setToolTip(kSuggerimento);
        connect(s, &SezioneComprimibile::CompressaCambiata, this, [this] { ResizeAltezza(); });
        l->addWidget(s);
        return s;
    };

    // Floor structure.
    TabStrutturaOR = sezione(mCampiPavimento::TitoloStrutturaOR(0), "TabStrutturaOR");
    {
        QWidget* c = TabStrutturaOR->Contenuto();
        auto* lc = Colonna(c);
        cboOrigineDatiOR = ComboOrigine(c, "cboOrigineDatiOR");
        lc->addWidget(RigaCombo(c, QStringLiteral("Origine dei dati "), cboOrigineDatiOR));
        lc->addWidget(Riga(c, C::CodicePavimento, QStringLiteral("Codice del componente "),
                           PulsanteCodice(c, "btnUcOr", C::CodicePavimento, 1)));
        lc->addWidget(Riga(c, C::RsiOR, rsi, PulsanteTabella(c, "btnRsiOR", C::RsiOR, false)));
        lc->addWidget(Riga(c, C::RseOR, rse, PulsanteTabella(c, "btnRseOR", C::RseOR, false)));
        lc->addWidget(Riga(c, C::CapTermicaOR, capacita));
        lc->addWidget(Riga(c, C::ResPavimento, QStringLiteral("Resistenza termica  [m²·K/W]")));
    }
    // Wall.
    TabStrutturaVE = sezione(QStringLiteral("Dati del componente verticale (parete)"), "TabStrutturaVE");
    {
        QWidget* c = TabStrutturaVE->Contenuto();
        auto* lc = Colonna(c);
        cboOrigineDatiVE = ComboOrigine(c, "cboOrigineDatiVE");
        lc->addWidget(RigaCombo(c, QStringLiteral("Origine dei dati"), cboOrigineDatiVE));
        lc->addWidget(Riga(c, C::CodiceMuroVe, QStringLiteral("Codice del componente"),
                           PulsanteCodice(c, "btnUCVe", C::CodiceMuroVe, 1)));
        lc->addWidget(Riga(c, C::SpessoreMuroVE, QStringLiteral("Spessore delle pareti perimetrali esterne  [m]")));
        lc->addWidget(Riga(c, C::ResParete, QStringLiteral("Resistenza termica [m²K/W]")));
        // These three rows have a container of their own because they disappear together for type
        // 0. The heat capacity row inside it is also hidden by itself for types 1 and 3.
        crnRsiVE = new QWidget(c);
        crnRsiVE->setObjectName(QStringLiteral("crnRsiVE"));
        auto* lr = Colonna(crnRsiVE);
        lr->setContentsMargins(0, 0, 0, 0);
        lr->addWidget(Riga(crnRsiVE, C::RsiVE, rsi, PulsanteTabella(crnRsiVE, "btnRsiVE", C::RsiVE, false)));
        lr->addWidget(Riga(crnRsiVE, C::RseVE, rse, PulsanteTabella(crnRsiVE, "btnRseVE", C::RseVE, false)));
        lr->addWidget(Riga(crnRsiVE, C::CapTermicaVE, capacita));
        lc->addWidget(crnRsiVE);
        // This group shows for types 1 and 3. Type 3 needs only the height above ground, so
        // SistemaVideata hides the openings and wind rows inside it separately.
        crnTrasmittSpazioA = new QWidget(c);
        crnTrasmittSpazioA->setObjectName(QStringLiteral("crnTrasmittSpazioA"));
        auto* lt = Colonna(crnTrasmittSpazioA);
        lt->setContentsMargins(0, 0, 0, 0);
        lt->addWidget(Riga(crnTrasmittSpazioA, C::HPav,
                           QStringLiteral("Altezza del pavimento sopra il livello del terreno [m]")));
        lt->addWidget(Riga(crnTrasmittSpazioA, C::AreaAperture,
                           QStringLiteral("Area delle aperture di ventilazione per unità di perimetro [m²/m]")));
        btnVento = PulsanteTabella(crnTrasmittSpazioA, "btnVento", C::CoeffVento, true);
        lt->addWidget(Riga(crnTrasmittSpazioA, C::CoeffVento, QStringLiteral("Coefficiente di protezione dal vento"),
                           btnVento));
        lc->addWidget(crnTrasmittSpazioA);
        lc->addWidget(Riga(c, C::Z,
                           QStringLiteral("Profondità del componente al di sotto del livello del terreno esterno [m]")));
        lc->addWidget(Riga(c, C::LunghezzaVE, QStringLiteral("Lunghezza della base disperdente (m)")));
    }
    // Floor on the ground below a crawl space or an unheated basement.
    TabStrutturaORTerr = sezione(QStringLiteral("Dati del componente orizzontale su terreno"), "TabStrutturaORTerr");
    {
        QWidget* c = TabStrutturaORTerr->Contenuto();
        auto* lc = Colonna(c);
        cboOrigineDatiORTerr = ComboOrigine(c, "cboOrigineDatiORTerr");
        lc->addWidget(RigaCombo(c, QStringLiteral("Origine dei dati "), cboOrigineDatiORTerr));
        lc->addWidget(Riga(c, C::CodicePavimentoTerr, QStringLiteral("Codice del componente"),
                           PulsanteCodice(c, "btnUcTerr", C::CodicePavimentoTerr, 1)));
        lc->addWidget(Riga(c, C::RsiTerr, rsi, PulsanteTabella(c, "btnRsiTerr", C::RsiTerr, false)));
        lc->addWidget(Riga(c, C::RseTerr, rse, PulsanteTabella(c, "btnRseTerr", C::RseTerr, false)));
        lc->addWidget(Riga(c, C::ResPavimentoTerr, QStringLiteral("Resistenza termica  [m²·K/W]")));
    }
    // Perimeter wall/floor thermal bridge.
    TabPTMuroPav = sezione(QStringLiteral("Ponte termico perimetrale parete/pavimento"), "TabPTMuroPav");
    {
        QWidget* c = TabPTMuroPav->Contenuto();
        auto* lc = Colonna(c);
        fpMuroPav = new RiquadroSpuntabile(QStringLiteral("E' presente un ponte termico perimetrale muro/pavimento"), c);
        fpMuroPav->setObjectName(QStringLiteral("fpMuroPav"));
        auto* lf = Colonna(fpMuroPav);
        cboOrigineDatiPT = ComboOrigine(fpMuroPav, "cboOrigineDatiPT");
        lf->addWidget(RigaCombo(fpMuroPav, QStringLiteral("Origine dei dati "), cboOrigineDatiPT));
        lf->addWidget(Riga(fpMuroPav, C::CodicePT, QStringLiteral("Codice ponte termico"),
                           PulsanteCodice(fpMuroPav, "btnUcPT", C::CodicePT, 1)));
        lf->addWidget(Riga(fpMuroPav, C::KPt, QStringLiteral("Trasmittanza termica lineica [ W/(m·K) ]")));
        lc->addWidget(fpMuroPav);
    }
    // Edge insulation.
    TabIsoPavimenti = sezione(QStringLiteral("Fattore di correzione relativo al tipo di isolamento di bordo"),
                              "TabIsoPavimenti");
    {
        QWidget* c = TabIsoPavimenti->Contenuto();
        auto* lc = Colonna(c);
        // Both edge insulation frames have the same four rows and differ only in their fields, so
        // one function builds them. The field passed as codice serves both the code row and its
        // button.
        auto riquadro = [&](const QString& titolo, const char* nome, const char* pulsante, C codice, C larghezza,
                            C spessore, C conduttivita) {
            auto* f = new RiquadroSpuntabile(titolo, c);
            f->setObjectName(QString::fromLatin1(nome));
            auto* lf = Colonna(f);
            lf->addWidget(Riga(f, codice, QStringLiteral("Codice dell'isolante"), PulsanteCodice(f, pulsante, codice, 1)));
            lf->addWidget(Riga(f, larghezza, QStringLiteral("Larghezza dell'isolamento di bordo [m]")));
            lf->addWidget(Riga(f, spessore, QStringLiteral("Spessore dello strato perimetrale dell'isolante [m]")));
            lf->addWidget(Riga(f, conduttivita, QStringLiteral("Conduttività termica dell'isolante [W/(m·K)]")));
            lc->addWidget(f);
            return f;
        };
        fpIsoOR = riquadro(QStringLiteral("E' presente un isolamento perimetrale o di bordo orizzontale"), "fpIsoOR",
                           "btnUcISOOr", C::CodIsoOR, C::LarghezzaIsoOr, C::SpessoreIsoOR, C::ConduttivitaIsoOR);
        fpIsoVE = riquadro(QStringLiteral("E' presente un isolamento perimetrale o di bordo verticale"), "fpIsoVE",
                           "btnUcISOVE", C::CodIsoVE, C::LarghezzaIsoVe, C::SpessoreIsoVE, C::ConduttivitaIsoVE);
    }
    // Air changes of the unheated basement.
    auto* calc = new ButtonCalc(this);
    calc->setObjectName(QStringLiteral("btnRicambi"));
    calc->setFixedSize(22, 22);
    btnRicambi = calc;
    connect(calc, &ButtonCalc::Click, this, [this] {
        // A click replaces whatever the box holds with 0.3 air changes per hour. The text is set
        // without a check; that comes when the user leaves the box or the form is validated.
        Casella(C::Ricambi)->setText(mGlobal::TestoNumeroLocale(0.3));
    });
    // This row stands directly in the editor, outside any foldable section, so a message about it
    // can have no section title in front.
    crnRicambi = Riga(this, C::Ricambi, QStringLiteral("Ricambi d'aria del locale non riscaldato [h<sup>-1</sup>]"), calc);
    crnRicambi->setObjectName(QStringLiteral("crnRicambi"));
    l->addWidget(crnRicambi);
    // The stretch takes up spare height, so the sections stay together at the top when the host
    // gives more room than needed.
    l->addStretch(1);

    // Unticking a frame empties it.
    for (RiquadroSpuntabile* f : {fpMuroPav, fpIsoOR, fpIsoVE}) {
        // The tick is cleared before the reaction is set, so this first change empties nothing.
        f->setChecked(false);
        // The aggiornando_ test separates the user's click from MostraCampi setting the tick.
        // Without it, showing data with an unticked frame would run this reaction in the middle of
        // the update and write back a half-updated copy.
        f->ImpostaReazione([this, f](bool acceso) {
            if (acceso || aggiornando_)
                return;
            CampiPavimento c = Campi();
            // The last argument picks the frame within the insulation section. Unticking fpIsoVE
            // passes Isolamento and true, fpIsoOR passes Isolamento and false, and fpMuroPav
            // passes PonteTermico and false.
            mCampiPavimento::SvuotaRiquadro(c, f == fpMuroPav ? S::PonteTermico : S::Isolamento, f == fpIsoVE);
            MostraCampi(c);
        });
    }
    // This reaction does not look at aggiornando_, so an origin changed by MostraCampi also
    // updates the rows at once.
    for (ComboScelta* o : {cboOrigineDatiOR, cboOrigineDatiVE, cboOrigineDatiORTerr, cboOrigineDatiPT})
        connect(o, &QComboBox::currentIndexChanged, this, [this] { SistemaOrigini(); });
}

// A row hidden here keeps its explicit flag. The loop at the end of Prepara relies on that flag to
// leave hidden sections alone when it shows the others.
void frmStruPavimentiEditor::Mostra(QWidget* riga, bool visibile)
{
    // Hidden explicitly, shown by clearing the flag: rows of a collapsed or
    // not yet shown section stay as their section says.
    riga->setVisible(visibile);
    if (visibile)
        riga->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
}

// For each of the four origins, index 1 hides the code row and opens the value boxes, while any
// other index shows the code row and locks them. The lock matters beyond the screen, because
// ValidateForm skips disabled boxes.
void frmStruPavimentiEditor::SistemaOrigini()
{
    auto riga = [this](C c) { return righe_.value(static_cast<int>(c)); };
    auto abilita = [this](std::initializer_list<C> caselle, bool si) {
        for (C c : caselle)
            Casella(c)->setEnabled(si);
    };
    const bool orManuale = cboOrigineDatiOR->currentIndex() == 1;
    Mostra(riga(C::CodicePavimento), cboOrigineDatiOR->currentIndex() != 1);
    abilita({C::RsiOR, C::RseOR, C::ResPavimento, C::CapTermicaOR}, orManuale);
    // The buttons are found by object name and used without a null test, so these names must match
    // those given in Costruisci.
    for (const char* b : {"btnRsiOR", "btnRseOR"})
        findChild<QToolButton*>(QString::fromLatin1(b))->setEnabled(orManuale);

    const bool veManuale = cboOrigineDatiVE->currentIndex() == 1;
    Mostra(riga(C::CodiceMuroVe), cboOrigineDatiVE->currentIndex() != 1);
    abilita({C::RsiVE, C::RseVE, C::ResParete, C::CapTermicaVE, C::SpessoreMuroVE}, veManuale);

    const bool terrManuale = cboOrigineDatiORTerr->currentIndex() == 1;
    Mostra(riga(C::CodicePavimentoTerr), cboOrigineDatiORTerr->currentIndex() != 1);
    abilita({C::RsiTerr, C::RseTerr, C::ResPavimentoTerr}, terrManuale);
    for (const char* b : {"btnRsiTerr", "btnRseTerr"})
        findChild<QToolButton*>(QString::fromLatin1(b))->setEnabled(terrManuale);

    Mostra(riga(C::CodicePT), cboOrigineDatiPT->currentIndex() != 1);
    abilita({C::KPt}, cboOrigineDatiPT->currentIndex() == 1);
    ResizeAltezza();
}

// Shows the rows the floor type needs. For type 3, an unheated basement, that means the ground
// floor section, the air changes, the wall resistances without heat capacity, the height above
// ground without openings or wind, the depth and the base length; the edge insulation is hidden. A
// type outside 0 to 3 leaves the rows as they are.
void frmStruPavimentiEditor::SistemaVideata()
{
    // Before the boxes exist the call is kept, and it runs again from Prepara with the type in
    // force now.
    if (Differisci([this] { SistemaVideata(); }))
        return;
    const int tipo = tipo_;
    if (tipo < 0 || tipo > 3)
        return;
    auto riga = [this](C c) { return righe_.value(static_cast<int>(c)); };
    TabStrutturaOR->ImpostaTitolo(mCampiPavimento::TitoloStrutturaOR(tipo));
    Mostra(TabIsoPavimenti, tipo == 0);
    Mostra(TabStrutturaORTerr, tipo == 1 || tipo == 3);
    Mostra(crnRicambi, tipo == 3);
    Mostra(riga(C::ResParete), tipo != 0);
    Mostra(crnRsiVE, tipo != 0);
    Mostra(riga(C::CapTermicaVE), tipo == 2);
    Mostra(crnTrasmittSpazioA, tipo == 1 || tipo == 3);
    Mostra(riga(C::AreaAperture), tipo == 1);
    Mostra(riga(C::CoeffVento), tipo == 1);
    Mostra(riga(C::Z), tipo != 0);
    Mostra(riga(C::LunghezzaVE), tipo == 2 || tipo == 3);
    ResizeAltezza();
}

// Tells the host how much height the editor needs, or 0 when the type is outside 0 to 3 and there
// is nothing to show.
void frmStruPavimentiEditor::ResizeAltezza()
{
    // Rows just shown or hidden count in sizeHint only after the layout has been worked out again,
    // so it is forced here.
    if (layout())
        layout()->activate();
    const int altezza = tipo_ < 0 || tipo_ > 3 ? 0 : sizeHint().height();
    // Stored before the callback runs. If the host resizes the editor in response and a new layout
    // request follows, event finds the same height and does not report it again.
    altezzaRiferita_ = altezza;
    if (ridimensiona)
        ridimensiona(altezza);
}

// The base class handles the event first, so the height is read after the layout has run. Types
// outside 0 to 3 are left out because ResizeAltezza records 0 for them, which would differ from
// the size hint at each request and cause a report each time.
bool frmStruPavimentiEditor::event(QEvent* evento)
{
    const bool esito = frmStruPavimenti::event(evento);
    // Rows shown or hidden while the page was not on screen are measured
    // only when the layout runs: the host hears the height it really has.
    if (evento->type() == QEvent::LayoutRequest && costruzione_ && costruzione_->Pronta() && tipo_ >= 0 && tipo_ <= 3 && sizeHint().height() != altezzaRiferita_)
        ResizeAltezza();
    return esito;
}

// Empties the boxes, sets the four origins back to index 0 and withdraws this editor's messages,
// which spoke of values no longer there.
void frmStruPavimentiEditor::AzzeraVideata()
{
    if (Differisci([this] { AzzeraVideata(); }))
        return;
    RitiraMessaggi();
    aggiornando_ = true;
    for (QLineEdit* e : caselle_)
        e->clear();
    // These two boxes follow the insulant code and not an origin combo, so SistemaOrigini does not
    // touch them. With the codes now empty, the conductivity can be typed again.
    Casella(C::ConduttivitaIsoOR)->setEnabled(true);
    Casella(C::ConduttivitaIsoVE)->setEnabled(true);
    for (ComboScelta* o : {cboOrigineDatiORTerr, cboOrigineDatiVE, cboOrigineDatiOR, cboOrigineDatiPT})
        o->setCurrentIndex(0);
    aggiornando_ = false;
    // A combo already at index 0 sends no change signal, so the rows are brought into line by a
    // direct call.
    SistemaOrigini();
}

// Returns a copy of texts, origins and ticks. Changes made to it have no effect on screen until it
// is handed to MostraCampi, so a caller can drop the copy to abandon them. Although const, it may
// have to build the boxes first.
CampiPavimento frmStruPavimentiEditor::Campi() const
{
    PreparaPerLettura();
    CampiPavimento c;
    for (int i = 0; i < NumeroCampiPavimento; ++i)
        c.Testi[i] = caselle_[i]->text();
    c.OrigineOR = cboOrigineDatiOR->currentIndex();
    c.OrigineVE = cboOrigineDatiVE->currentIndex();
    c.OrigineTerr = cboOrigineDatiORTerr->currentIndex();
    c.OriginePT = cboOrigineDatiPT->currentIndex();
    c.PonteTermico = fpMuroPav->isChecked();
    c.IsolanteOR = fpIsoOR->isChecked();
    c.IsolanteVE = fpIsoVE->isChecked();
    return c;
}

// Writes a whole copy back to the screen without checking it. It needs valid entries for each
// field, which is why callers start from Campi and change only what they mean to.
void frmStruPavimentiEditor::MostraCampi(const CampiPavimento& c)
{
    Prepara();
    // The earlier value is restored at the end instead of false, so a call made inside another
    // update does not end the protection of the outer one.
    const bool prima = aggiornando_;
    aggiornando_ = true;
    // Setting a text moves the cursor and clears the undo history, even when the text is the same.
    // Boxes that already match are therefore left alone.
    for (int i = 0; i < NumeroCampiPavimento; ++i)
        if (caselle_[i]->text() != c.Testi[i])
            caselle_[i]->setText(c.Testi[i]);
    cboOrigineDatiOR->setCurrentIndex(c.OrigineOR);
    cboOrigineDatiVE->setCurrentIndex(c.OrigineVE);
    cboOrigineDatiORTerr->setCurrentIndex(c.OrigineTerr);
    cboOrigineDatiPT->setCurrentIndex(c.OriginePT);
    fpMuroPav->setChecked(c.PonteTermico);
    fpIsoOR->setChecked(c.IsolanteOR);
    fpIsoVE->setChecked(c.IsolanteVE);
    aggiornando_ = prima;
}

// Fields that stand outside the foldable sections give null, so callers test the result before
// using it.
SezioneComprimibile* frmStruPavimentiEditor::Sezione(SezionePavimento s) const
{
    PreparaPerLettura();
    switch (s) {
    case S::StrutturaOR: return TabStrutturaOR;
    case S::StrutturaVE: return TabStrutturaVE;
    case S::StrutturaTerr: return TabStrutturaORTerr;
    case S::PonteTermico: return TabPTMuroPav;
    case S::Isolamento: return TabIsoPavimenti;
    case S::Nessuna: break;
    }
    return nullptr;
}

// The cause comes last, so an empty cause gives the prefix common to the keys of this editor. The
// bar after the address keeps the prefixes apart: "12|" does not match a key that begins with
// "123|".
QString frmStruPavimentiEditor::ChiaveMessaggio(const QString& causa) const
{
    // The project's and the archive's editors each keep to their own rows.
    return QStringLiteral("pavimento|%1|").arg(reinterpret_cast<quintptr>(this)) + causa;
}

// The bare prefix covers the messages of single fields as well as the one about the calculation.
void frmStruPavimentiEditor::RitiraMessaggi()
{
    contesto_.Messaggi().RitiraChiavi(ChiaveMessaggio(QString()));
}

// Keeps one message per field. The key holds the field number, so a later outcome for the same
// field finds the earlier message, and an accepted value withdraws it.
void frmStruPavimentiEditor::Segnala(CampoPavimento campo, EsitoCampoPavimento esito)
{
    const QString chiave = ChiaveMessaggio(QString::number(static_cast<int>(campo)));
    if (esito == EsitoCampoPavimento::Accettato) {
        contesto_.Messaggi().RitiraChiave(chiave);
        return;
    }
    QString testo = mCampiPavimento::TestoEsito(esito);
    QString nome = didascalie_.value(static_cast<int>(campo));
    // The section title comes first because a caption alone can be ambiguous: the internal surface
    // resistance has the same caption in three sections. The finished text reads section, caption,
    // then outcome.
    if (const SezioneComprimibile* s = Sezione(mCampiPavimento::SezioneDi(campo)); s && !s->Titolo().trimmed().isEmpty())
        nome = s->Titolo().simplified() + QStringLiteral(", ") + nome;
    if (!nome.isEmpty())
        testo = nome + QStringLiteral(": ") + testo;
    contesto_.Messaggi().MessaggioConChiave(chiave, testo, TipoMessaggio::Errore);
}

// Checks one box and returns true when the value is refused, false when it is accepted, not asked
// of this floor type or the widget is not one of the boxes. The check works on a copy, so a code
// can fill in related values, which are then shown together.
bool frmStruPavimentiEditor::ValidateField(QWidget* controllo)
{
    Prepara();
    const auto trovato = campi_.constFind(controllo);
    if (trovato == campi_.constEnd())
        return false;
    const C campo = *trovato;
    CampiPavimento c = Campi();
    if (!mCampiPavimento::CampoVerificato(campo, c, tipo_)) {
        // Not asked of this floor: nothing said about it stands.
        Segnala(campo, EsitoCampoPavimento::Accettato);
        return false;
    }
    EsitoCampoPavimento esito = EsitoCampoPavimento::Accettato;
    if (campo == C::CodIsoOR || campo == C::CodIsoVE) {
        bool abilitata = false;
        // Besides the outcome, the check reports whether the conductivity may still be typed, and
        // the matching box is opened or locked accordingly.
        esito = mCampiPavimento::ControllaCodiceIsolante(
            campo, c, ArchiviMateriali{contesto_.DocMateriali, contesto_.DocMaterialiUtente}, &abilitata);
        Casella(campo == C::CodIsoOR ? C::ConduttivitaIsoOR : C::ConduttivitaIsoVE)->setEnabled(abilitata);
    } else if (!mCampiPavimento::CampoNumerico(campo)) {
        // Codes always name the project's components, also in the archive's editor.
        esito = mCampiPavimento::ControllaCodiceComponente(campo, c, contesto_.DocStruttureProgetto);
    } else {
        esito = mCampiPavimento::ControllaNumero(campo, static_cast<float>(c.Numero(campo)));
    }
    // Shown even when the value is refused, so the screen matches whatever the check left in the
    // copy.
    MostraCampi(c);
    Segnala(campo, esito);
    if (esito == EsitoCampoPavimento::Accettato)
        return false;
    // A box in a folded section is not visible and would fail the test below, so the section is
    // opened first.
    if (SezioneComprimibile* s = Sezione(mCampiPavimento::SezioneDi(campo)); s && s->Compressa())
        s->ImpostaCompressa(false);
    QLineEdit* e = Casella(campo);
    // The focus reason matters: eventFilter judges only tab and mouse moves. Pulling the focus
    // back with another reason does not make the box that loses it be checked in turn, which could
    // send the focus back and forth.
    if (e->isVisible() && e->isEnabled())
        e->setFocus(Qt::OtherFocusReason);
    return true;
}

// Stops at the first refused field and returns true, with the focus moved to that box if it can
// take it. False means nothing was refused. Disabled boxes are passed over because the user cannot
// correct them.
bool frmStruPavimentiEditor::ValidateForm()
{
    Prepara();
    for (C campo : mCampiPavimento::CampiDaVerificare(tipo_)) {
        QLineEdit* e = Casella(campo);
        if (!e->isEnabled())
            continue;
        if (ValidateField(e))
            return true;
    }
    return false;
}

// Calculates from the current boxes and leaves data and results in the shared objects. It does not
// call ValidateForm, so a caller that wants the fields checked has to do so first.
void frmStruPavimentiEditor::CalcoloPavimenti()
{
    Prepara();
    static const PaginaDatiClimatici vuota;
    // Both a missing callback and a null page lead to the empty climate page, so the calculation
    // gets a valid object in either case.
    const PaginaDatiClimatici* clima = Clima ? Clima() : nullptr;
    QString errore;
    calcolato_ = mCampiPavimento::CalcoloPavimenti(Campi(), tipo_, clima ? *clima : vuota, DatiPavimentoCorrente(),
                                                   RisultatiPavimentoCorrente(), &errore);
    if (!calcolato_ && !errore.isEmpty())
        contesto_.Messaggi().MessaggioConChiave(ChiaveMessaggio(QStringLiteral("calcolo")), errore, TipoMessaggio::Errore);
    else if (calcolato_)
        contesto_.Messaggi().RitiraChiave(ChiaveMessaggio(QStringLiteral("calcolo")));
    // The host is told after a failure too. RigheRisultati then returns an empty list, so a grid
    // that rereads it drops the figures of an earlier calculation.
    if (ScriviInGriglia)
        ScriviInGriglia();
}

// Reads what the last calculation left in the shared objects and not the boxes, so edits made
// since then do not show until CalcoloPavimenti runs again.
std::optional<QStringList> frmStruPavimentiEditor::RigheRisultati(int tipo) const
{
    // A refused calculation shows no figures rather than zeros.
    if (!calcolato_)
        return QStringList();
    return mCampiPavimento::RigheRisultati(tipo, DatiPavimentoCorrente(), RisultatiPavimentoCorrente());
}

void frmStruPavimentiEditor::Salvaxml(const XmlNode& datiComponente) const
{
    PreparaPerLettura();
    mCampiPavimento::Salvaxml(datiComponente, Campi(), tipo_);
}

// Reads into a copy of the present boxes, so whatever the reader does not set keeps its current
// content. Old messages go first, since they concern the previous component.
void frmStruPavimentiEditor::LeggiXML(const XmlNode& datiComponente)
{
    Prepara();
    RitiraMessaggi();
    CampiPavimento c = Campi();
    mCampiPavimento::LeggiXML(datiComponente, c, tipo_);
    mCampiPavimento::SvuotaZeriRifiutati(c, tipo_);
    MostraCampi(c);
    if (tipo_ == 0) {
        // The conductivity is typed by hand only when there is no insulant code. This is the same
        // pair of boxes that ValidateField opens or locks when a code changes.
        Casella(C::ConduttivitaIsoOR)->setEnabled(c[C::CodIsoOR].isEmpty());
        Casella(C::ConduttivitaIsoVE)->setEnabled(c[C::CodIsoVE].isEmpty());
    }
    // Called directly because loading the same origins as before sends no change signal.
    SistemaOrigini();
    // A heated basement takes its bridge's current psi.
    if (tipo_ == 2 && c.PonteTermico && c.OriginePT == 0)
        ValidateField(Casella(C::CodicePT));
}

// Receives the value picked in the table window together with the box named by PulsanteTabella. A
// destination that is not one of the boxes is ignored, and a result that cannot be applied leaves
// the screen unchanged because the copy is dropped.
void frmStruPavimentiEditor::Prospetto_RitornaRisultato(QObject* destinazione, const QString& risultato)
{
    Prepara();
    const auto trovato = campi_.constFind(destinazione);
    if (trovato == campi_.constEnd())
        return;
    CampiPavimento c = Campi();
    if (*trovato == C::CoeffVento)
        c[C::CoeffVento] = mCampiPavimento::TestoCoefficienteVento(risultato);
    else if (!mCampiPavimento::ApplicaResistenzeSuperficiali(*trovato, risultato, c))
        return;
    MostraCampi(c);
}

// Watches the registered boxes for focus and drag events. Focus events are passed on so the box
// still handles them itself; drags and drops of text on code boxes are taken over here.
bool frmStruPavimentiEditor::eventFilter(QObject* oggetto, QEvent* evento)
{
    const auto trovato = campi_.constFind(oggetto);
    if (trovato != campi_.constEnd()) {
        const C campo = *trovato;
        // The cast holds because campi_ contains only boxes made by NuovaCasella.
        auto* e = static_cast<QLineEdit*>(oggetto);
        switch (evento->type()) {
        case QEvent::FocusIn:
            if (FocusTrackUc)
                FocusTrackUc();
            break;
        case QEvent::FocusOut: {
            const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
            // Only the user's moves are judged; a component code box left
            // empty waits for the whole-form check.
            if (motivo != Qt::TabFocusReason && motivo != Qt::BacktabFocusReason && motivo != Qt::MouseFocusReason)
                break;
            // The two insulant codes are left out on purpose: leaving one of them empty still runs
            // the check, which decides whether its conductivity box can be typed in.
            const bool codiceComponente = !mCampiPavimento::CampoNumerico(campo) && campo != C::CodIsoOR
                                          && campo != C::CodIsoVE;
            if (codiceComponente && e->text().isEmpty())
                break;
            ValidateField(e);
            break;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
            if (!mCampiPavimento::CampoNumerico(campo)) {
                // Drag enter and drag move events both derive from QDropEvent, so one cast serves
                // the two cases. Numeric boxes keep their own drag handling.
                auto* d = static_cast<QDropEvent*>(evento);
                if (d->mimeData()->hasText()) {
                    d->acceptProposedAction();
                    return true;
                }
            }
            break;
        case QEvent::Drop:
            if (!mCampiPavimento::CampoNumerico(campo)) {
                auto* d = static_cast<QDropEvent*>(evento);
                if (d->mimeData()->hasText()) {
                    // The dragged text is not used as it comes: a code is first drawn from it for
                    // this field. An empty result leaves the box as it was.
                    const QString codice = mCampiPavimento::CodiceTrascinato(
                        campo, d->mimeData()->text(),
                        ArchiviMateriali{contesto_.DocMateriali, contesto_.DocMaterialiUtente});
                    if (!codice.isEmpty()) {
                        e->setText(codice);
                        // A drop brings no focus change that would start the check, so it is run
                        // here.
                        ValidateField(e);
                    }
                    d->acceptProposedAction();
                }
                // Returned even when the drop has no text, so the line edit does not insert the
                // raw content at the cursor.
                return true;
            }
            break;
        default:
            break;
        }
    }
    return frmStruPavimenti::eventFilter(oggetto, evento);
}

// Loads a component whose area and perimeter are kept apart from its other inputs. It joins the
// three into one document and passes that to the overload that reads a single node.
void frmStruPavimentiEditor::LeggiXML(const XmlNode& ingressi, const QString& area, const QString& perimetro)
{
    // A deferred call may run after the host has changed or released its node, so the command
    // holds its own clone, or an empty node if there was none.
    if (Differisci([this, copia = ingressi ? ingressi.Clone() : XmlNode(), area, perimetro] {
            LeggiXML(copia, area, perimetro);
        }))
        return;
    // A component that is no floor (or a floor without a type) stores no
    // inputs: the reset boxes and origins stay as they are.
    if (!ingressi || ingressi.GetNumChildren() == 0) {
        // The copy serves only to apply the rule on refused zeros to the two new values. Just
        // those two boxes are then written, and the rest of the copy is dropped.
        CampiPavimento c = Campi();
        c[C::AreaPav] = area;
        c[C::PerimetroPav] = perimetro;
        mCampiPavimento::SvuotaZeriRifiutati(c, tipo_);
        Casella(C::AreaPav)->setText(c[C::AreaPav]);
        Casella(C::PerimetroPav)->setText(c[C::PerimetroPav]);
        return;
    }
    const XmlNode dati = XmlNode::NuovoDocumento(QStringLiteral("Dati_Componente"));
    dati.NewChild(QStringLiteral("Area"), mGlobalFunctions::ConvertiVirgolaInPunto(area));
    dati.NewChild(QStringLiteral("Perimetro"), mGlobalFunctions::ConvertiVirgolaInPunto(perimetro));
    // The children are cloned because the originals belong to the host's document, which must stay
    // as it is.
    if (ingressi)
        for (int i = 0; i < ingressi.GetNumChildren(); ++i)
            dati.AddChildTree(ingressi.GetChild(i).Clone());
    LeggiXML(dati);
}

// The reverse of the three-part load: saves everything to a temporary document, then hands back
// area and perimeter as the box texts and the other entries as inputs.
void frmStruPavimentiEditor::Salvaxml(XmlNode& ingressi, QString& area, QString& perimetro) const
{
    PreparaPerLettura();
    const XmlNode dati = XmlNode::NuovoDocumento(QStringLiteral("Dati_Componente"));
    Salvaxml(dati);
    area = Casella(C::AreaPav)->text();
    perimetro = Casella(C::PerimetroPav)->text();
    ingressi = XmlNode::NuovoDocumento(QStringLiteral("Dati_Componente"));
    for (int i = 0; i < dati.GetNumChildren(); ++i) {
        const XmlNode figlio = dati.GetChild(i);
        // Area and perimeter are left out of the inputs because loading adds them again from their
        // own arguments. If they stayed, the document rebuilt by LeggiXML would hold each of them
        // twice.
        if (!figlio.TagEquals(QStringLiteral("Area")) && !figlio.TagEquals(QStringLiteral("Perimetro")))
            ingressi.AddChildTree(figlio.Clone());
    }
}
