/*
 * Lets the user compose a window from its hole, sashes, sections, transom and bottom panel, and
 * shows the resulting areas and glass length. Three things are kept in step: the boxes, the
 * composition in modello_ and the drawing, where the map c holds one ucAnta per model element.
 * Sash edits enter the model at once and SincronizzaElementi brings the drawing after it; hole,
 * transom and bottom panel stay in their boxes until CopiaCampiNelModello. CalcolaAree fills the
 * results, and Conferma hands them back only when the checks pass and no warning is showing.
 */
#include "input/ui/strutture/frm_infissi.h"


#include "app/contesto_applicazione.h"
#include "app/impostazioni_utente.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/pagina_input.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/strutture/uc_anta.h"
#include "input/ui/guardia_scelte.h"
#include "input/ui/verificatore_campi.h"
#include "input/ui/ordine_tab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString kAvviso = QStringLiteral("I dati inseriti non sono corretti!");
const QString kDimFinestre = QStringLiteral("DimFinestre");

// Reads a box in the user's number format; Mostra is the counterpart that writes one.
float Num(const QLineEdit* campo) { return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(campo->text())); }

QString Mostra(float v) { return mGlobal::TestoNumeroLocale(v); }

QLabel* Didascalia(QWidget* genitore, const QString& testo, QWidget* campo)
{
    auto* e = new QLabel(testo, genitore);
    e->setBuddy(campo);
    return e;
}

QLabel* Unita(QWidget* genitore, const QString& testo)
{
    auto* e = new QLabel(testo, genitore);
    e->setMinimumWidth(24);
    return e;
}

QLabel* Intestazione(QWidget* genitore, const QString& testo)
{
    auto* e = new QLabel(testo, genitore);
    ImpostaIntestazioneGruppo(e);
    return e;
}

// A small padlock shown while the four widths are locked together.
QPixmap Lucchetto()
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(90, 90, 90), 1.6));
    // Qt counts arc angles in sixteenths of a degree from three o'clock, anticlockwise: 0 and 180
    // * 16 draw the upper half, the shackle of the padlock.
    g.drawArc(QRectF(4, 1.5, 8, 9), 0, 180 * 16);
    g.drawLine(QPointF(4, 6), QPointF(4, 8));
    g.drawLine(QPointF(12, 6), QPointF(12, 8));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(200, 160, 40));
    g.drawRoundedRect(QRectF(2, 7.5, 12, 8), 1.5, 1.5);
    return p;
}

// Twips (1440 per inch) and pixels at a resolution.
int DaTwips(double twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }
// At 96 dpi a pixel is 15 twips: 800 pixels give 12000, and DaTwips turns 12000 back into 800.
double InTwips(int pixel, double dpi) { return std::round(pixel * 1440.0 / dpi); }

} // namespace

FrecceCampo::FrecceCampo(QWidget* parent) : QWidget(parent)
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    Su = new QToolButton(this);
    Giu = new QToolButton(this);
    Su->setArrowType(Qt::UpArrow);
    Giu->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {Su, Giu}) {
        b->setFixedSize(18, 12);
        // The arrows take no focus, so pressing one leaves the cursor in its box and does not
        // count as leaving the field. With auto-repeat, holding one down sends a row of clicks,
        // each a step of its own.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        l->addWidget(b);
    }
}

frmInfissi::frmInfissi(ContestoApplicazione& contesto, const DatiAutocomposizione& dati, QWidget* parent)
    : QDialog(parent), contesto_(contesto), dati_(dati)
{
    setObjectName(QStringLiteral("frmInfissi"));
    setWindowTitle(QStringLiteral("Composizione finestra"));
    setModal(true);
    setMinimumSize(800, 600);
    resize(800, 600);
    // The order matters: reactions and rules need the controls to exist, and the filter pass below
    // needs the children made. Loading comes last, because it writes over the initial state.
    Costruisci();
    CollegaReazioni();
    RegistraRegole();
    // Keys go to the focused child and not first to the dialog, hence a filter on each child made
    // so far. Elements created later get theirs in SincronizzaElementi.
    for (QWidget* w : findChildren<QWidget*>())
        Filtra(w);
    Filtra(this);
    ApplicaDimensioni();
    // The initial state, then the composition.
    for (CasellaNumerica* t : {txtTDown, txtTSu, txtTDx, txtTSx, txtTUp, TxtTDw})
        t->setText(QStringLiteral("5"));
    c1->setDimensioneTelaio(5);
    c2->setDimensioneTelaio(5);
    // These two calls also put 0 back in the transom and bottom panel frame boxes, which received
    // a 5 just above; the sash widths keep it.
    Sopraluce(false);
    Sottoluce(false);
    // A tick that would drop stored or typed sizes asks first, as on the
    // pages; the initial state above is the dialog's own.
    (new GuardiaScelte(contesto_, this, [this](const QWidget* campo) { return verificatore_->DidascaliaDi(campo); }))
        ->Sorveglia();
    CaricaComposizione();
}

frmInfissi::~frmInfissi() = default;

void frmInfissi::Filtra(QWidget* w)
{
    w->installEventFilter(this);
}

// --- Building the dialog --------------------------------------------------------------------

void frmInfissi::Costruisci()
{
    const auto casella = [this](QWidget* genitore, const QString& nome, bool decimali) {
        auto* t = new CasellaNumerica(genitore);
        t->setObjectName(nome);
        // No sign, no grouping; Enter is turned into Tab by the dialog.
        t->Init(false, decimali, false, false, true);
        t->setFixedWidth(62);
        t->setAlignment(Qt::AlignRight);
        (void)this;
        return t;
    };
    const auto frecce = [](QWidget* genitore, const QString& nome) {
        auto* f = new FrecceCampo(genitore);
        f->setObjectName(nome);
        return f;
    };

    auto* radice = new QVBoxLayout(this);
    auto* alto = new QHBoxLayout;
    radice->addLayout(alto, 1);

    sfondoVetri = new QWidget(this);
    sfondoVetri->setObjectName(QStringLiteral("sfondoVetri"));
    sfondoVetri->setAutoFillBackground(true);
    QPalette pal = sfondoVetri->palette();
    pal.setColor(QPalette::Window, QColor(236, 240, 244));
    sfondoVetri->setPalette(pal);
    sfondoVetri->setMinimumSize(360, 360);
    alto->addWidget(sfondoVetri, 1);
    c1 = new ucAnta(sfondoVetri);
    c1->setObjectName(QStringLiteral("c1"));
    c2 = new ucAnta(sfondoVetri);
    c2->setObjectName(QStringLiteral("c2"));

    auto* destra = new QVBoxLayout;
    alto->addLayout(destra);

    // Window.
    auto* gFinestra = new QGroupBox(this);
    gFinestra->setFixedWidth(400);
    auto* lf = new QGridLayout(gFinestra);
    lf->addWidget(Intestazione(gFinestra, QStringLiteral(" Finestra")), 0, 0, 1, 4);
    txtNumAnte = casella(gFinestra, QStringLiteral("txtNumAnte"), false);
    UpDown1 = frecce(gFinestra, QStringLiteral("UpDown1"));
    lf->addWidget(Didascalia(gFinestra, QStringLiteral("Numero ante"), txtNumAnte), 1, 0);
    lf->addWidget(txtNumAnte, 1, 1);
    lf->addWidget(UpDown1, 1, 2);
    lf->setColumnStretch(0, 1);
    destra->addWidget(gFinestra);

    // Hole, transom and bottom panel.
    auto* gForo = new QGroupBox(this);
    gForo->setFixedWidth(400);
    auto* lo = new QGridLayout(gForo);
    lo->addWidget(Intestazione(gForo, QStringLiteral(" Dimensioni foro")), 0, 0, 1, 4);
    txtL = casella(gForo, QStringLiteral("txtL"), true);
    txtH = casella(gForo, QStringLiteral("txtH"), true);
    lo->addWidget(Didascalia(gForo, QStringLiteral("Larghezza"), txtL), 1, 0);
    lo->addWidget(txtL, 1, 1);
    lo->addWidget(Unita(gForo, QStringLiteral("m")), 1, 3);
    lo->addWidget(Didascalia(gForo, QStringLiteral("Altezza"), txtH), 2, 0);
    lo->addWidget(txtH, 2, 1);
    lo->addWidget(Unita(gForo, QStringLiteral("m")), 2, 3);
    // Builds the controls of one light and stores them in the members passed by reference. It
    // fills grid rows riga and riga + 1, the tick and then its panel, so the calls with 3 and 5 do
    // not overlap. Heights are in metres, frame widths in centimetres.
    const auto luce = [&](int riga, const QString& testo, const QString& nomeChk, QCheckBox*& presente,
                          const QString& nomePannello, QWidget*& pannello, CasellaNumerica*& altezza,
                          const QString& nomeAltezza, CasellaNumerica*& telaio, const QString& nomeTelaio,
                          FrecceCampo*& frecceTelaio, const QString& nomeFrecce, QCheckBox*& opaco,
                          const QString& nomeOpaco) {
        presente = new QCheckBox(testo, gForo);
        presente->setObjectName(nomeChk);
        lo->addWidget(presente, riga, 0, 1, 4);
        pannello = new QWidget(gForo);
        pannello->setObjectName(nomePannello);
        auto* lp = new QHBoxLayout(pannello);
        lp->setContentsMargins(22, 0, 0, 0);
        altezza = casella(pannello, nomeAltezza, true);
        telaio = casella(pannello, nomeTelaio, true);
        frecceTelaio = frecce(pannello, nomeFrecce);
        altezza->setFixedWidth(52);
        telaio->setFixedWidth(52);
        opaco = new QCheckBox(QStringLiteral("Pannello"), pannello);
        opaco->setObjectName(nomeOpaco);
        lp->setSpacing(4);
        lp->addWidget(Didascalia(pannello, QStringLiteral("Altezza"), altezza));
        lp->addWidget(altezza);
        lp->addWidget(Unita(pannello, QStringLiteral("m")));
        lp->addWidget(Didascalia(pannello, QStringLiteral("Telaio"), telaio));
        lp->addWidget(telaio);
        lp->addWidget(frecceTelaio);
        lp->addWidget(Unita(pannello, QStringLiteral("cm")));
        lp->addStretch(1);
        lp->addWidget(opaco);
        lo->addWidget(pannello, riga + 1, 0, 1, 4);
    };
    luce(3, QStringLiteral("Sopraluce"), QStringLiteral("chkSopra"), chkSopra, QStringLiteral("crnSopraLuce"),
         crnSopraLuce, txtHUp, QStringLiteral("txtHUp"), txtTUp, QStringLiteral("txtTUp"), UpDown4,
         QStringLiteral("UpDown4"), ChkUp, QStringLiteral("ChkUp"));
    luce(5, QStringLiteral("Sottoluce"), QStringLiteral("chkSotto"), chkSotto, QStringLiteral("crnSottoLuce"),
         crnSottoLuce, TxtHDw, QStringLiteral("TxtHDw"), TxtTDw, QStringLiteral("TxtTDw"), UpDown5,
         QStringLiteral("UpDown5"), ChkDw, QStringLiteral("ChkDw"));
    lo->setColumnStretch(0, 1);
    destra->addWidget(gForo);

    // The selected sash.
    GBoxAnta = new QGroupBox(this);
    GBoxAnta->setObjectName(QStringLiteral("GBoxAnta"));
    GBoxAnta->setFixedWidth(400);
    auto* la = new QGridLayout(GBoxAnta);
    lblAnta = Intestazione(GBoxAnta, QStringLiteral(" Caratteristiche anta"));
    lblAnta->setObjectName(QStringLiteral("lblAnta"));
    la->addWidget(lblAnta, 0, 0, 1, 7);
    txtNumSez = casella(GBoxAnta, QStringLiteral("txtNumSez"), false);
    UpDown2 = frecce(GBoxAnta, QStringLiteral("UpDown2"));
    la->addWidget(Didascalia(GBoxAnta, QStringLiteral("Numero sezioni"), txtNumSez), 1, 0);
    la->addWidget(txtNumSez, 1, 1);
    la->addWidget(UpDown2, 1, 2);
    chk = new QCheckBox(QStringLiteral("Pannello"), GBoxAnta);
    chk->setObjectName(QStringLiteral("chk"));
    la->addWidget(chk, 1, 4, 1, 3);
    la->addWidget(Intestazione(GBoxAnta, QStringLiteral(" Dimensioni telaio [cm]")), 2, 0, 1, 7);
    // Left and right on one line, top and bottom on the next.
    const auto lato = [&](int riga, int colonna, const QString& testo, CasellaNumerica*& campo, const QString& nome,
                          FrecceCampo*& f, const QString& nomeFrecce) {
        campo = casella(GBoxAnta, nome, true);
        f = frecce(GBoxAnta, nomeFrecce);
        la->addWidget(Didascalia(GBoxAnta, testo, campo), riga, colonna);
        la->addWidget(campo, riga, colonna + 1);
        la->addWidget(f, riga, colonna + 2);
    };
    lato(3, 0, QStringLiteral("Sx"), txtTSx, QStringLiteral("txtTSx"), UDSx, QStringLiteral("UDSx"));
    lato(3, 4, QStringLiteral("Dx"), txtTDx, QStringLiteral("txtTDx"), UDDx, QStringLiteral("UDDx"));
    lato(4, 0, QStringLiteral("Sopra"), txtTSu, QStringLiteral("txtTSu"), UDUp, QStringLiteral("UDUp"));
    lato(4, 4, QStringLiteral("Sotto"), txtTDown, QStringLiteral("txtTDown"), UdDw, QStringLiteral("UdDw"));
    chkBlocca = new QCheckBox(QStringLiteral("Vincola proporzioni"), GBoxAnta);
    chkBlocca->setObjectName(QStringLiteral("chkBlocca"));
    imgVincolo = new QLabel(GBoxAnta);
    imgVincolo->setObjectName(QStringLiteral("imgVincolo"));
    imgVincolo->setPixmap(Lucchetto());
    imgVincolo->setVisible(false);
    auto* rigaVincolo = new QHBoxLayout;
    rigaVincolo->addWidget(chkBlocca);
    rigaVincolo->addWidget(imgVincolo);
    rigaVincolo->addStretch(1);
    la->addLayout(rigaVincolo, 5, 0, 1, 7);
    la->setColumnMinimumWidth(3, 16);
    la->setColumnStretch(3, 1);
    destra->addWidget(GBoxAnta);
    destra->addStretch(1);

    // Results.
    auto* gRisultati = new QGroupBox(this);
    gRisultati->setObjectName(QStringLiteral("GBoxRisultati"));
    auto* lr = new QGridLayout(gRisultati);
    lr->addWidget(Intestazione(gRisultati, QStringLiteral(" Risultati")), 0, 0, 1, 9);
    // Results are ordinary numeric boxes made read-only and left out of the Tab order. Conferma
    // and SalvaComposizione read them back with Num, so what they show is also what is handed on.
    const auto risultato = [&](int riga, int colonna, const QString& testo, const QString& unita,
                               const QString& nome) {
        auto* t = casella(gRisultati, nome, true);
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        lr->addWidget(Didascalia(gRisultati, testo, t), riga, colonna);
        lr->addWidget(t, riga, colonna + 1);
        lr->addWidget(Unita(gRisultati, unita), riga, colonna + 2);
        return t;
    };
    txtA = risultato(1, 0, QStringLiteral("Area del foro"), QStringLiteral("m²"), QStringLiteral("txtA"));
    txtAf = risultato(2, 0, QStringLiteral("Area del telaio, Af"), QStringLiteral("m²"), QStringLiteral("txtAf"));
    txtAg = risultato(3, 0, QStringLiteral("Area del vetro, Ag"), QStringLiteral("m²"), QStringLiteral("txtAg"));
    txtLg = risultato(2, 3, QStringLiteral("Lungh. vetro, Lg"), QStringLiteral("m"), QStringLiteral("txtLg"));
    txtAp = risultato(3, 3, QStringLiteral("Area pannelli, Ap"), QStringLiteral("m²"), QStringLiteral("txtAp"));
    lblAttenzione = new QLabel(kAvviso, gRisultati);
    lblAttenzione->setObjectName(QStringLiteral("lblAttenzione"));
    lblAttenzione->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); font-weight: bold;"));
    lblAttenzione->setVisible(false);
    lr->addWidget(lblAttenzione, 1, 3, 1, 3);
    PBCalc = new QPushButton(QStringLiteral("Calcola"), gRisultati);
    PBCalc->setObjectName(QStringLiteral("PBCalc"));
    vbtnOk = new QPushButton(QStringLiteral("OK"), gRisultati);
    vbtnOk->setObjectName(QStringLiteral("vbtnOk"));
    vbtnAnnulla = new QPushButton(QStringLiteral("Annulla"), gRisultati);
    vbtnAnnulla->setObjectName(QStringLiteral("vbtnAnnulla"));
    for (QPushButton* b : {PBCalc, vbtnOk, vbtnAnnulla}) {
        // No button may take Enter as its own, since the event filter turns that key into Tab.
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
    }
    lr->setColumnStretch(6, 1);
    lr->addWidget(PBCalc, 1, 7, 1, 2);
    lr->addWidget(vbtnOk, 3, 7);
    lr->addWidget(vbtnAnnulla, 3, 8);
    radice->addWidget(gRisultati);

    // Tab follows the boxes as they stand: the window, the hole, the sash,
    // the results' buttons.
    mOrdineTab::Segui(this);
}

void frmInfissi::CollegaReazioni()
{
    connect(PBCalc, &QPushButton::clicked, this, [this] { CalcolaAree(); });
    connect(vbtnOk, &QPushButton::clicked, this, [this] { Conferma(); });
    connect(vbtnAnnulla, &QPushButton::clicked, this, [this] { Annulla(); });
    // clicked is sent for the user's own clicks and not for setChecked, so CaricaComposizione has
    // to call Sopraluce and Sottoluce itself after setting the ticks.
    connect(chkSopra, &QCheckBox::clicked, this, [this](bool v) { Sopraluce(v); });
    connect(chkSotto, &QCheckBox::clicked, this, [this](bool v) { Sottoluce(v); });
    // toggled also follows setChecked, so the drawn light changes too when Sopraluce clears this
    // tick or a composition is loaded.
    connect(ChkUp, &QCheckBox::toggled, this, [this](bool v) { c1->setTipoVetro(v ? 1 : 0); });
    connect(ChkDw, &QCheckBox::toggled, this, [this](bool v) { c2->setTipoVetro(v ? 1 : 0); });
    // With clicked, SelezionaAnta can show another element's tick without writing anything to the
    // model.
    connect(chk, &QCheckBox::clicked, this, [this](bool v) {
        if (!modello_.Esiste(selezionato_))
            return;
        modello_.Elemento(selezionato_).Pannello = v;
        SincronizzaElementi();
    });
    connect(chkBlocca, &QCheckBox::toggled, this, [this](bool v) {
        imgVincolo->setVisible(v);
        if (!modello_.Esiste(selezionato_))
            return;
        modello_.Elemento(selezionato_).Vincola = v;
        // Locking levels the four widths to the left one. While SelezionaAnta is loading an
        // element, the left box still shows the previous one, and caricamento_ keeps that width
        // out of the new element.
        if (v && !caricamento_)
            ImpostaTelaioUguale(Num(txtTSx));
        SincronizzaElementi();
    });
    // While these are typed only the drawing follows; the model gets the values in
    // CopiaCampiNelModello.
    for (CasellaNumerica* t : {txtL, txtH, txtHUp, TxtHDw})
        connect(t, &QLineEdit::textChanged, this, [this] { Disponi(); });
    const QList<QPair<FrecceCampo*, CasellaNumerica*>> frecce{
        {UpDown1, txtNumAnte}, {UpDown2, txtNumSez}, {UDSx, txtTSx}, {UDDx, txtTDx},
        {UDUp, txtTSu},        {UdDw, txtTDown},    {UpDown4, txtTUp}, {UpDown5, TxtTDw}};
    for (const auto& [f, campo] : frecce) {
        // The init capture copies the structured binding under its own name, since C++17 does not
        // let a lambda capture one directly.
        connect(f->Su, &QToolButton::clicked, this, [this, campo = campo] { Freccia(campo, true); });
        connect(f->Giu, &QToolButton::clicked, this, [this, campo = campo] { Freccia(campo, false); });
    }
}

void frmInfissi::RegistraRegole()
{
    verificatore_ = new VerificatoreCampi(contesto_, this);
    // ValidateField answers true for a refusal, which is translated here into the outcome the
    // checker expects.
    const auto regola = [this](QWidget* campo) {
        verificatore_->Regola(campo, [this, campo] {
            return ValidateField(campo) ? EsitoCampo::Standard(2) : EsitoCampo::Ok();
        });
    };
    for (QWidget* w : std::initializer_list<QWidget*>{txtHUp, txtTUp, txtNumAnte, txtNumSez, txtTDown, txtTSu, txtTDx,
                                                      txtTSx, TxtHDw, TxtTDw, txtH, txtL})
        regola(w);
}

// --- Field checks ---------------------------------------------------------------------------

bool frmInfissi::ValidateField(QWidget* campo)
{
    // True means refused. An accepted value is also applied here, to the model or to the drawing,
    // so the checks are the way typed widths and counts take effect. ValidateForm runs them all
    // again: checking an unchanged box must leave the composition as it is.
    auto* t = qobject_cast<CasellaNumerica*>(campo);
    if (!t)
        return false;
    const float v = Num(t);
    if (t == txtH || t == txtL) {
        // A hole size is not refused here, not even 0; Disponi then draws its own default
        // proportions.
        Disponi();
        return false;
    }
    if (t == txtHUp || t == TxtHDw)
        return v < 0 || v > 100;
    if (t == txtTUp || t == TxtTDw) {
        if (v < 0 || v > 100)
            return true;
        (t == txtTUp ? c1 : c2)->setDimensioneTelaio(t->text());
        return false;
    }
    if (t == txtTSx || t == txtTSu || t == txtTDx || t == txtTDown) {
        // A sash frame may be wider than the transom's: up to 2 m.
        if (v < 0 || v > 200)
            return true;
        // Sides are numbered left 0, top 1, right 2, bottom 3; the array in ApplicaLato has to
        // keep the same order.
        ApplicaLato(t == txtTSx ? 0 : t == txtTSu ? 1 : t == txtTDx ? 2 : 3, t->text());
        return false;
    }
    if (t == txtNumAnte) {
        // The target is fixed before the loops because AggiungiAnta and RimuoviAnta rewrite the
        // box with the running count: going from 1 sash to 3, it shows 2 and then 3.
        const int n = mGlobal::ArrotondaIntero(v);
        // A count out of range is corrected in the box and still refused. The sashes stay as they
        // are until the corrected number is checked in its turn; a typed 0, for instance, becomes
        // 1 and needs another check.
        if (n > ComposizioneFinestra::MaxAnte) {
            t->setText(QString::number(ComposizioneFinestra::MaxAnte));
            return true;
        }
        if (n <= 0) {
            t->setText(QStringLiteral("1"));
            return true;
        }
        while (modello_.NumeroAnte() < n && modello_.NumeroAnte() < ComposizioneFinestra::MaxAnte)
            AggiungiAnta();
        while (modello_.NumeroAnte() > n)
            RimuoviAnta();
        return false;
    }
    if (t == txtNumSez) {
        const int n = mGlobal::ArrotondaIntero(v);
        // Unlike the sash count, a wrong number of sections is refused with the text left as
        // typed.
        if (n <= 0 || n > ComposizioneFinestra::MaxSezioni)
            return true;
        // The sash is fixed before the loops, since removing the selected section moves the
        // selection.
        const int anta = AntaSelezionata();
        while (modello_.Sezioni(anta) < n && modello_.Sezioni(anta) < ComposizioneFinestra::MaxSezioni)
            AggiungiSezione(anta);
        while (modello_.Sezioni(anta) > n)
            RimuoviSezione(anta);
        return false;
    }
    return false;
}

bool frmInfissi::ValidateForm()
{
    // The result is negated to keep the sense of ValidateField: true means a box was refused, and
    // Conferma stops on it.
    return !verificatore_->Verifica({txtHUp, txtTUp, txtNumAnte, txtNumSez, txtTDown, txtTSu, txtTDx, txtTSx, TxtHDw,
                                     TxtTDw, txtH, txtL});
}

// --- The arrows -----------------------------------------------------------------------------

void frmInfissi::Freccia(CasellaNumerica* campo, bool su)
{
    // The two counts go straight to the model, which may refuse the step; the methods called here
    // rewrite the box from the model, so it is not touched in this one.
    if (campo == txtNumAnte) {
        if (su)
            AggiungiAnta();
        else
            RimuoviAnta();
        return;
    }
    if (campo == txtNumSez) {
        if (su)
            AggiungiSezione(AntaSelezionata());
        else
            RimuoviSezione(AntaSelezionata());
        return;
    }
    // Stepping up from an empty box starts at 0 and so gives 1.
    if (campo->text().trimmed().isEmpty() && su)
        campo->setText(QStringLiteral("0"));
    const float v = Num(campo);
    // The arrows step by one between 0 and 100; a wider frame typed by hand
    // is not pulled back by the up arrow.
    const auto scrivi = [campo](float nuovo) { campo->setText(Mostra(nuovo)); };
    if (campo == txtTUp || campo == TxtTDw) {
        ucAnta* luce = campo == txtTUp ? c1 : c2;
        if (su) {
            if (campo == txtTUp && v == 100)
                return;
            if (v < 100)
                scrivi(std::min(100.0f, v + 1));
        } else {
            if (v == 0)
                return;
            // Stepping down also brings a light's frame back within 100: a typed 150 becomes 100
            // and 0.5 becomes 0.
            scrivi(std::max(0.0f, std::min(100.0f, v - 1)));
        }
        luce->setDimensioneTelaio(campo->text());
        return;
    }
    const int lato = campo == txtTSx ? 0 : campo == txtTSu ? 1 : campo == txtTDx ? 2 : 3;
    if (su) {
        if (v < 100)
            scrivi(std::min(100.0f, v + 1));
    } else {
        if (v == 0)
            return;
        // A sash side may stand above 100, so down takes off just one: 150 becomes 149, while 0.5
        // stops at 0.
        scrivi(std::max(0.0f, v - 1));
    }
    // The width boxes have no reaction to textChanged, so writing the text would leave the model
    // behind: the step is applied here.
    ApplicaLato(lato, campo->text());
}

void frmInfissi::ApplicaLato(int lato, const QString& testo)
{
    const float v = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(testo));
    // With the lock on it no longer matters which side was edited, as its width goes to all four.
    if (chkBlocca->isChecked()) {
        ImpostaTelaioUguale(v);
        return;
    }
    if (!modello_.Esiste(selezionato_))
        return;
    TelaioElemento& t = modello_.Elemento(selezionato_).Telaio;
    // Pointers in the order of the side index, so lato 2 writes the right side and leaves the
    // other three alone.
    float* lati[] = {&t.Sx, &t.Su, &t.Dx, &t.Giu};
    *lati[lato] = v;
    SincronizzaElementi();
}

void frmInfissi::ImpostaTelaioUguale(float larghezza)
{
    // The boxes are levelled even when no element is selected; the model changes only if there is
    // one. Setting these texts does not call back into ApplicaLato.
    for (CasellaNumerica* t : {txtTDx, txtTSx, txtTSu, txtTDown})
        t->setText(Mostra(larghezza));
    if (!modello_.Esiste(selezionato_))
        return;
    modello_.Elemento(selezionato_).Telaio = {larghezza, larghezza, larghezza, larghezza};
    SincronizzaElementi();
}

TelaioElemento frmInfissi::TelaioMostrato() const
{
    // A new sash or section starts with the widths now in the boxes, given as left, top, right,
    // bottom.
    return {Num(txtTSx), Num(txtTSu), Num(txtTDx), Num(txtTDown)};
}

// --- Transom and bottom panel ---------------------------------------------------------------

void frmInfissi::Sopraluce(bool presente)
{
    // The tick must already have its new state when this runs, because Disponi at the end reads
    // chkSopra and not this parameter. A user's click and CaricaComposizione both see to that.
    c1->setVisible(presente);
    crnSopraLuce->setVisible(presente);
    if (!presente) {
        // An absent transom is held as zeros without a panel, so no old size reaches the model.
        // Ticking it again therefore starts from height 0.
        txtHUp->setText(QStringLiteral("0"));
        txtTUp->setText(QStringLiteral("0"));
        ChkUp->setChecked(false);
    } else {
        // A new transom takes the left frame width of the sash element on show: 7 cm there gives 7
        // cm here. Its height is left to the user.
        c1->setDimensioneTelaio(Num(txtTSx));
        txtTUp->setText(txtTSx->text());
    }
    Disponi();
}

void frmInfissi::Sottoluce(bool presente)
{
    // The counterpart of Sopraluce for the bottom panel, with c2 and its own boxes; a change to
    // the rules of one concerns the other as well.
    c2->setVisible(presente);
    crnSottoLuce->setVisible(presente);
    if (!presente) {
        TxtHDw->setText(QStringLiteral("0"));
        TxtTDw->setText(QStringLiteral("0"));
        ChkDw->setChecked(false);
    } else {
        c2->setDimensioneTelaio(Num(txtTSx));
        TxtTDw->setText(txtTSx->text());
    }
    Disponi();
}

// --- Loading and saving the composition ----------------------------------------------------

void frmInfissi::CaricaComposizione()
{
    const DatiAutocomposizione& d = dati_;
    chkSopra->setChecked(d.SopralucePresente);
    Sopraluce(d.SopralucePresente);
    if (d.SopralucePresente) {
        // Sopraluce has just copied a sash width into the frame box, so the stored values have to
        // be written after it.
        txtTUp->setText(Mostra(d.TelaioSopraluce));
        c1->setDimensioneTelaio(d.TelaioSopraluce);
        txtHUp->setText(Mostra(d.AltezzaSopraluce));
        ChkUp->setChecked(d.PannelloSopraluce);
    }
    // A stored count of 0 opens as one sash and others are brought between 1 and MaxAnte. The text
    // is provisional: after Carica the box is rewritten from the model's own count.
    const int ante = d.NumeroAnte == 0 ? 1 : std::clamp(d.NumeroAnte, 1, ComposizioneFinestra::MaxAnte);
    txtNumAnte->setText(QString::number(ante));
    chkSotto->setChecked(d.SottolucePresente);
    Sottoluce(d.SottolucePresente);
    TxtHDw->setText(Mostra(d.AltezzaSottoluce));
    TxtTDw->setText(Mostra(d.TelaioSottoluce));
    if (d.SottolucePresente)
        c2->setDimensioneTelaio(d.TelaioSottoluce);
    ChkDw->setChecked(d.PannelloSottoluce);
    txtH->setText(Mostra(d.AltezzaForo));
    txtL->setText(Mostra(d.LarghezzaForo));
    txtA->setText(Mostra(d.AreaForo));
    modello_.Carica(d);
    txtNumAnte->setText(QString::number(modello_.NumeroAnte()));
    // The drawn elements must be in c before SelezionaAnta, further down, can highlight the first
    // one.
    SincronizzaElementi();
    CalcolaAree();
    // Stored data that do not add up show zeros; the warning waits for the
    // next calculation.
    lblAttenzione->setVisible(false);
    SelezionaAnta(1);
}

void frmInfissi::CopiaCampiNelModello()
{
    // Sash widths, panels and locks are already in the model, but these values live only in their
    // boxes. CalcolaAree and SalvaComposizione therefore call this before using the model.
    modello_.Altezza = Num(txtH);
    modello_.Larghezza = Num(txtL);
    modello_.Sopraluce = {chkSopra->isChecked(), Num(txtHUp), Num(txtTUp), ChkUp->isChecked()};
    modello_.Sottoluce = {chkSotto->isChecked(), Num(TxtHDw), Num(TxtTDw), ChkDw->isChecked()};
}

void frmInfissi::SalvaComposizione()
{
    CopiaCampiNelModello();
    modello_.Salva(dati_);
    // The hole's area is taken from its box, where CalcolaAree wrote it with two decimals: a
    // computed 1.596 is stored as 1.6. The calculation has to come before the saving.
    dati_.AreaForo = Num(txtA);
}

void frmInfissi::CalcolaAree()
{
    lblAttenzione->setVisible(false);
    // When the sash count rounds to 0 nothing is computed and the boxes keep the figures they had.
    if (mGlobal::ArrotondaIntero(Num(txtNumAnte)) == 0)
        return;
    CopiaCampiNelModello();
    const RisultatiComposizione r = modello_.CalcolaAree();
    const auto due = [](float v) { return mGlobal::FormattaNumeroLocale(v, "0.00"); };
    txtA->setText(due(r.A));
    if (!r.Valido)
        lblAttenzione->setVisible(true);
    // Written even when the result is not valid, as the model returned them; what holds back a
    // confirmation is the warning, not the figures.
    txtAg->setText(due(r.Ag));
    txtAf->setText(due(r.Af));
    txtLg->setText(due(r.Lg));
    txtAp->setText(due(r.Ap));
    Disponi();
}

bool frmInfissi::AvvisoVisibile() const
{
    // isVisible would be false for as long as the dialog itself is not on screen; isHidden tells
    // whether the label was hidden on purpose.
    return !lblAttenzione->isHidden();
}

// --- Sashes and sections -------------------------------------------------------------------

void frmInfissi::AggiungiAnta()
{
    // When the model refuses, box and drawing stay untouched. Otherwise the count is read back
    // from it and not added up here.
    if (!modello_.AggiungiAnta(TelaioMostrato()))
        return;
    txtNumAnte->setText(QString::number(modello_.NumeroAnte()));
    SincronizzaElementi();
}

void frmInfissi::RimuoviAnta()
{
    if (!modello_.RimuoviAnta())
        return;
    txtNumAnte->setText(QString::number(modello_.NumeroAnte()));
    SincronizzaElementi();
    // The selected element may have gone with its sash, so the selection returns to the first,
    // after the drawing has dropped what was removed.
    SelezionaAnta(1);
}

void frmInfissi::AggiungiSezione(int anta)
{
    if (!modello_.AggiungiSezione(anta, TelaioMostrato()))
        return;
    // txtNumSez belongs to the selected sash, so a change to another one must not show in it.
    if (anta == AntaSelezionata())
        txtNumSez->setText(QString::number(modello_.Sezioni(anta)));
    SincronizzaElementi();
}

void frmInfissi::RimuoviSezione(int anta)
{
    if (!modello_.RimuoviSezione(anta))
        return;
    if (anta == AntaSelezionata())
        txtNumSez->setText(QString::number(modello_.Sezioni(anta)));
    // The removed section was selected: its sash's first section takes over.
    if (!modello_.Esiste(selezionato_))
        SelezionaAnta(anta);
    SincronizzaElementi();
}

void frmInfissi::SelezionaAnta(int indice)
{
    // An index with no element behind it falls back to the first element.
    if (!modello_.Esiste(indice))
        indice = 1;
    // Set before any control is filled: the reaction of chkBlocca writes the lock into the element
    // selezionato_ points to, and would otherwise change the one being left.
    selezionato_ = indice;
    const int anta = AntaSelezionata();
    txtNumSez->setText(QString::number(modello_.Sezioni(anta)));
    lblAnta->setText(QStringLiteral("Caratteristiche anta n° ") + QString::number(anta));
    // A copy, so the values shown below do not depend on what the reactions do to the model
    // meanwhile.
    const ElementoComposizione e = modello_.Elemento(indice);
    chk->setChecked(e.Pannello);
    // Going from an element 5 cm wide on the left to a locked one of 7, the tick comes on while
    // the left box still reads 5. Without this flag its reaction would write 5 on all four sides
    // of the new element.
    caricamento_ = true;
    chkBlocca->setChecked(e.Vincola);
    imgVincolo->setVisible(e.Vincola);
    caricamento_ = false;
    txtTDown->setText(Mostra(e.Telaio.Giu));
    txtTDx->setText(Mostra(e.Telaio.Dx));
    txtTSu->setText(Mostra(e.Telaio.Su));
    txtTSx->setText(Mostra(e.Telaio.Sx));
    // Every drawn element is set, so one pass lights the new selection and puts out the former.
    for (auto it = c.begin(); it != c.end(); ++it)
        it.value()->setColoreSelezione(it.key() == indice ? 1 : 0);
}

void frmInfissi::ClickElemento(int indice)
{
    // Deseleziona disables the sash group and SelezionaAnta does not enable it, so a double click
    // on an element has to.
    GBoxAnta->setEnabled(true);
    SelezionaAnta(indice);
}

void frmInfissi::Deseleziona()
{
    for (ucAnta* e : std::as_const(c))
        e->setColoreSelezione(0);
    // selezionato_ keeps its value: the group can no longer be edited, yet the methods that need
    // the selected sash still find one.
    GBoxAnta->setEnabled(false);
}

void frmInfissi::SincronizzaElementi()
{
    // Brings the drawing in line with the model in two passes: elements the model no longer has
    // are dropped, then missing ones are created and all are refreshed. It can be called after any
    // model change, as it looks at the state and not at what changed.
    const QList<int> elementi = modello_.Elementi();
    for (auto it = c.begin(); it != c.end();) {
        if (!elementi.contains(it.key())) {
            // Hiding takes the element off the drawing at once, while deleteLater leaves the
            // object alive until control is back in the event loop.
            it.value()->hide();
            it.value()->deleteLater();
            it = c.erase(it);
        } else {
            ++it;
        }
    }
    for (int i : elementi) {
        ucAnta* a = c.value(i);
        if (!a) {
            // A new element: glazed, unlocked, not highlighted.
            a = new ucAnta(sfondoVetri);
            // The index is padded to three digits: element 7 is named "c007".
            a->setObjectName(QStringLiteral("c%1").arg(i, 3, 10, QLatin1Char('0')));
            Filtra(a);
            // The reaction keeps the index and not the widget, so it selects whatever the model
            // holds under that number.
            connect(a, &ucAnta::DblClick, this, [this, i] { ClickElemento(i); });
            c.insert(i, a);
            // A child added to a parent already on screen stays hidden until it is shown
            // explicitly.
            a->show();
        }
        const ElementoComposizione e = modello_.Elemento(i);
        if (ucAnta::Numero(a->DimensioneTelaioSx()) != e.Telaio.Sx)
            a->setDimensioneTelaioSx(e.Telaio.Sx);
        if (ucAnta::Numero(a->DimensioneTelaioUp()) != e.Telaio.Su)
            a->setDimensioneTelaioUp(e.Telaio.Su);
        if (ucAnta::Numero(a->DimensioneTelaioDx()) != e.Telaio.Dx)
            a->setDimensioneTelaioDx(e.Telaio.Dx);
        if (ucAnta::Numero(a->DimensioneTelaioDw()) != e.Telaio.Giu)
            a->setDimensioneTelaioDw(e.Telaio.Giu);
        a->setTipoVetro(e.Pannello ? 1 : 0);
        a->setVincola(e.Vincola ? 1 : 0);
    }
    Disponi();
}

void frmInfissi::Disponi()
{
    if (!sfondoVetri || !c1)
        return;
    // The window to scale inside the drawing area (a hole not given yet is
    // drawn 1 × 1.25); transom and bottom panel at their share of the height.
    const QRectF area = QRectF(sfondoVetri->rect()).adjusted(16, 16, -16, -16);
    float L = Num(txtL), H = Num(txtH);
    if (L <= 0 || H <= 0) {
        L = 1.0f;
        H = 1.25f;
    }
    // The smaller ratio keeps the whole window inside the area with its proportions. In 600 × 450
    // pixels a hole of 1.2 × 1.5 m allows 500 or 300 pixels a metre; 300 is taken and the window
    // is drawn 360 × 450, centred.
    const double scala = std::min(area.width() / L, area.height() / H);
    const QRectF foro(area.center().x() - L * scala / 2, area.center().y() - H * scala / 2, L * scala, H * scala);
    const auto quota = [&](bool presente, const QLineEdit* campo) {
        if (!presente)
            return 0.0;
        return std::clamp(Num(campo) * scala, 14.0, foro.height() * 0.35);
    };
    const double su = quota(chkSopra->isChecked(), txtHUp);
    const double giu = quota(chkSotto->isChecked(), TxtHDw);
    // QRect counts its lower right corner as part of the rectangle, hence the - 1: from 10 to 20
    // it covers pixels 10 to 19, and a neighbour starting at 20 neither overlaps nor leaves a gap.
    const auto rett = [](double x0, double y0, double x1, double y1) {
        return QRect(QPoint(static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0))),
                     QPoint(static_cast<int>(std::lround(x1)) - 1, static_cast<int>(std::lround(y1)) - 1));
    };
    c1->setGeometry(rett(foro.left(), foro.top(), foro.right(), foro.top() + su));
    c2->setGeometry(rett(foro.left(), foro.bottom() - giu, foro.right(), foro.bottom()));
    // What is left of the hole between transom and bottom panel belongs to the sashes.
    const QRectF ante(foro.left(), foro.top() + su, foro.width(), foro.height() - su - giu);
    for (auto it = c.begin(); it != c.end(); ++it) {
        // The position is a fraction of the sash area: with 360 pixels of width, a left of 0.5
        // places the element 180 pixels in. The model thus needs to know nothing of the drawing's
        // size.
        const QRectF p = modello_.Posizione(it.key());
        it.value()->setGeometry(rett(ante.left() + p.left() * ante.width(), ante.top() + p.top() * ante.height(),
                                     ante.left() + p.right() * ante.width(), ante.top() + p.bottom() * ante.height()));
    }
}

// --- Buttons -----------------------------------------------------------------------------------

void frmInfissi::Conferma()
{
    // The checks come first, as they also apply what is typed in the boxes; the areas are then
    // computed on the final data.
    if (ValidateForm())
        return;
    CalcolaAree();
    // Areas that do not add up are not handed back: the warning stays in
    // view and the user corrects the data or cancels.
    if (AvvisoVisibile())
        return;
    // Saved only past the warning, so a refused confirmation leaves dati_ as it was.
    SalvaComposizione();
    Ok = true;
    // The figures handed back are those on screen, with two decimals: an area computed as 1.234
    // leaves as 1.23.
    Ag = Num(txtAg);
    Af = Num(txtAf);
    Lg = Num(txtLg);
    Ap = Num(txtAp);
    accept();
}

void frmInfissi::Annulla()
{
    Ok = false;
    reject();
}

// --- Keys, clicks, size --------------------------------------------------------------------

bool frmInfissi::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        // Reported before Enter and Escape are dealt with, because both of those branches return.
        if (SegnalaModifica && TastoCheModifica(qobject_cast<QWidget*>(oggetto), this, tasto))
            SegnalaModifica();
        // Enter moves on like Tab and is consumed here, even on a focused button, so it cannot
        // confirm the dialog.
        if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        // Escape goes the same way as the Annulla button, which also clears Ok.
        if (tasto->key() == Qt::Key_Escape) {
            Annulla();
            return true;
        }
    } else if (oggetto == sfondoVetri) {
        // The filter sees the drawing area's own events: a new size lays the elements out again,
        // and a press on its free surface drops the selection.
        if (evento->type() == QEvent::Resize)
            Disponi();
        else if (evento->type() == QEvent::MouseButtonPress)
            Deseleziona();
    }
    return QDialog::eventFilter(oggetto, evento);
}

void frmInfissi::mousePressEvent(QMouseEvent* evento)
{
    // The free surface of the dialog, not a label or a group passing it on.
    if (!childAt(evento->position().toPoint()))
        Deseleziona();
    QDialog::mousePressEvent(evento);
}

void frmInfissi::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // By the first showing the layout has given the drawing area its real size; the placing done
    // in the constructor worked on a provisional one.
    Disponi();
}

// "DimFinestre" holds top, left, width and height in twips, "." decimals,
// as the dialog has always stored them; empty after a maximised close.
void frmInfissi::ApplicaDimensioni()
{
    // At 96 dpi "1500;3000;12000;9000" means top 100, left 200, width 800 and height 600 pixels.
    // An empty value or one without exactly four parts leaves the size set in the constructor.
    const QString valore = contesto_.Impostazioni().value(kDimFinestre).toString().trimmed();
    if (valore.isEmpty())
        return;
    const QStringList parti = valore.split(QLatin1Char(';'));
    if (parti.size() != 4)
        return;
    double v[4];
    // Either decimal mark is accepted, since a comma is turned into a point before reading.
    for (int i = 0; i < 4; ++i)
        v[i] = mGlobalFunctions::LeggiNumero(QString(parti[i]).replace(QLatin1Char(','), QLatin1Char('.')));
    QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!schermo)
        return;
    const double dpiX = schermo->logicalDotsPerInchX(), dpiY = schermo->logicalDotsPerInchY();
    // The stored order is top then left, while QRect wants left first, so v[1] comes before v[0].
    QRect r(DaTwips(v[1], dpiX), DaTwips(v[0], dpiY), DaTwips(v[2], dpiX), DaTwips(v[3], dpiY));
    // A size saved on another monitor must still fit the one in use.
    if (QScreen* dove = QGuiApplication::screenAt(r.center()))
        schermo = dove;
    // If the saved centre lies on no monitor, for instance one since unplugged, the limits are
    // those of the screen found above.
    const QRect disponibile = schermo->availableGeometry();
    // The upper limit is never below the minimum, as std::clamp requires: on a screen 700 pixels
    // wide it is 800, and the dialog keeps its minimum width.
    r.setWidth(std::clamp(r.width(), minimumWidth(), std::max(minimumWidth(), disponibile.width())));
    r.setHeight(std::clamp(r.height(), minimumHeight(), std::max(minimumHeight(), disponibile.height())));
    // Position follows size, because its limit depends on the final width. On a screen 1920 wide
    // starting at 0, right() is 1919, so a dialog of 800 can start at 1120 at most.
    r.moveLeft(std::clamp(r.left(), disponibile.left(), std::max(disponibile.left(), disponibile.right() + 1 - r.width())));
    r.moveTop(std::clamp(r.top(), disponibile.top(), std::max(disponibile.top(), disponibile.bottom() + 1 - r.height())));
    resize(r.size());
    move(r.topLeft());
}

void frmInfissi::SalvaDimensioni()
{
    QString valore;
    // Maximised, minimised or full screen, the current geometry is not one to restore: the value
    // stays empty and the next opening uses the default size.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
        const double dpiX = schermo ? schermo->logicalDotsPerInchX() : 96.0;
        const double dpiY = schermo ? schermo->logicalDotsPerInchY() : 96.0;
        // Same order as ApplicaDimensioni reads: top, left, width, height. pos() pairs with move()
        // and width() and height() with resize(), so the window frame does not make the dialog
        // creep or grow from one opening to the next.
        const QStringList parti{mGlobal::TestoNumero(InTwips(pos().y(), dpiY)), mGlobal::TestoNumero(InTwips(pos().x(), dpiX)),
                                mGlobal::TestoNumero(InTwips(width(), dpiX)), mGlobal::TestoNumero(InTwips(height(), dpiY))};
        valore = mGlobalFunctions::ConvertiVirgolaInPunto(parti.join(QLatin1Char(';')));
    }
    contesto_.Impostazioni().setValue(kDimFinestre, valore);
}

void frmInfissi::done(int esito)
{
    // accept() and reject() both end here, so the geometry is kept whichever way the dialog
    // closes. It is read before the base class hides the window.
    SalvaDimensioni();
    QDialog::done(esito);
}

bool ApriComposizioneFinestra(ContestoApplicazione& contesto, DatiAutocomposizione& dati, QWidget* parent,
                              RisultatiComposizione& risultati, const std::function<void()>& segnalaModifica)
{
    // The dialog works on its own copy of the composition, so the caller's record stays untouched
    // while the user edits.
    frmInfissi dialogo(contesto, dati, parent);
    dialogo.SegnalaModifica = segnalaModifica;
    dialogo.exec();
    // On a cancel both dati and risultati remain as the caller passed them.
    if (!dialogo.Ok)
        return false;
    dati = dialogo.Dati();
    // Starts from defaults, so nothing of an earlier result survives in the fields not filled
    // below.
    risultati = RisultatiComposizione{};
    risultati.A = dati.AreaForo;
    risultati.Ag = dialogo.Ag;
    risultati.Af = dialogo.Af;
    risultati.Ap = dialogo.Ap;
    risultati.Lg = dialogo.Lg;
    return true;
}
