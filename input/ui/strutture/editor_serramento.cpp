/*
 * Builds and runs the form that describes one window: its areas, frame, panels, glazing grid and
 * spacer, from which Uf, Ug, psi and the window's Uw are worked out. Input arrives through list
 * reactions, field rules and glass cells confirmed by the grid's delegate; Scrivi then refreshes
 * Uw and tells the host, while Sincronizza copies the controls into the attached record. The
 * controls may be made later than the object, so calls that come first are kept by Differisci or
 * force the construction through Prepara. mostrando_ and azzeramento_ hold back figures and
 * notices during a load or a reset. The methods here count glass rows from 1, odd rows being panes
 * and even rows gaps, whereas the table and rifiutate_ count from 0.
 */
#include "input/ui/strutture/editor_serramento.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "components/allineamento.h"
#include "components/physics/vetri_en673.h"
#include "components/tabelle_serramenti.h"
#include "input/ui/campi_impianto.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/celle_rifiutate.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/pagina_input.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/strutture/frm_infissi.h"
#include "input/ui/verificatore_campi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Background of the glass cells that a pane or a gap does not use.
const QColor kGrigio(240, 240, 240);
// The texts offered in the gas column. The chosen text itself is kept in the cell, and CalcoloUg
// turns it into an index through TrovaIndiceGas, so a name changed here must still be found there.
const QStringList kGas{QStringLiteral("Aria"), QStringLiteral("Argon"), QStringLiteral("SF6"),
                       QStringLiteral("Cripto"), QStringLiteral("Xeno")};
// Shown by Giudica when the glass area is missing or too large although the dimensions come from
// the composition dialog.
const QString kAutocomposizione =
    QStringLiteral("Autocomposizione dimensioni non corretta. Non è possibile proseguire.");

// Puts a label and a field on one line, the label taking the spare width. The field moves under
// the new row, whatever parent it was made with. etichetta may be null when the caller has no
// later use for the label.
QWidget* Riga(QWidget* genitore, QLabel** etichetta, const QString& testo, QWidget* campo)
{
    auto* riga = new QWidget(genitore);
    auto* l = new QHBoxLayout(riga);
    l->setContentsMargins(0, 0, 0, 0);
    auto* e = new QLabel(testo, riga);
    e->setBuddy(campo);
    e->setWordWrap(true);
    l->addWidget(e, 1);
    campo->setParent(riga);
    l->addWidget(campo);
    if (etichetta)
        *etichetta = e;
    return riga;
}

// decimali also sets the length: nine characters with decimals, three without, so a whole number
// cannot be typed above 999, the same limit Giudica applies to the wood coefficient and the metal
// distance.
CasellaNumerica* Casella(QWidget* genitore, const QString& nome, bool decimali)
{
    auto* c = new CasellaNumerica(genitore);
    c->setObjectName(nome);
    // Enter moves on like Tab in every field of the window editor.
    c->Init(false, decimali, false, true, true);
    c->setMaxLength(decimali ? 9 : 3);
    c->setFixedWidth(110);
    return c;
}

// A larghezza of 0 leaves the minimum width to the list itself.
ComboScelta* Combo(QWidget* genitore, const QString& nome, const QStringList& voci, int larghezza = 0)
{
    auto* c = new ComboScelta(genitore);
    c->setObjectName(nome);
    c->Riempi(voci);
    if (larghezza > 0)
        c->setMinimumWidth(larghezza);
    return c;
}

// The vertical layout given here is what Aggiungi counts on.
QWidget* Pannello(QWidget* genitore, const QString& nome)
{
    auto* p = new QWidget(genitore);
    p->setObjectName(nome);
    auto* l = new QVBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    return p;
}

// The cast is unchecked: pannello must have a QVBoxLayout, as those made by Pannello and the
// section contents prepared in Costruisci do.
void Aggiungi(QWidget* pannello, QWidget* w)
{
    static_cast<QVBoxLayout*>(pannello->layout())->addWidget(w);
}

// Unlike Calcolato3, writes a zero out as a figure.
QString Formato3(double v)
{
    return mGlobal::FormattaNumeroLocale(v, "0.000");
}

// A figure the tables give only once its choices are made (the spacer's ψ
// before its frame is chosen, a Uw without them): 0 is none and shows empty.
QString Calcolato3(float v)
{
    return CampiImpianto::NumeroNonNullo(v, "0.000");
}

} // namespace

// --- Construction ------------------------------------------------------------------------

EditorSerramento::EditorSerramento(QWidget* parent, bool differito) : frmSerramenti(parent)
{
    // A command kept takes the host's record as it stands after it.
    costruzione_ = new CostruzioneDifferita(this, [this] { Prepara(); }, [this](std::function<void()> comando) {
        // Prepara later compares this copy with the record itself: a difference means that the
        // host wrote to it after the last command was kept.
        if (recordOspite_)
            istantanea_ = *recordOspite_;
        return comando;
    });
    if (!differito)
        Prepara();
}

// Makes the controls and then runs the commands kept until now. Many methods call it first, so it
// must cost nothing once the work is done: a false from Inizia ends it at once.
void EditorSerramento::Prepara()
{
    if (!costruzione_->Inizia())
        return;
    // Made as the constructor made it, before the host had set its requests:
    // the host hears only what it told the editor since.
    auto richieste = std::make_tuple(std::exchange(FocusTrackUc, nullptr), std::exchange(LeggiCoefficientiRS, nullptr),
                                     std::exchange(RecuperaEmissivita, nullptr), std::exchange(ridimensiona, nullptr),
                                     std::exchange(ScriviInGriglia, nullptr),
                                     std::exchange(TabSelectedSerramenti, nullptr),
                                     std::exchange(SegnalaModifica, nullptr));
    // The order matters: the lists are filled before any reaction is connected, and the reset
    // comes after the connections because it relies on the reactions to show the right panels and
    // enable the right boxes.
    Costruisci();
    CollegaReazioni();
    AzzeraVideata();
    // Given back before the kept commands run, so that a kept MostraFinestra, for example, still
    // reports the outer emissivity to the host.
    std::tie(FocusTrackUc, LeggiCoefficientiRS, RecuperaEmissivita, ridimensiona, ScriviInGriglia, TabSelectedSerramenti,
             SegnalaModifica) = std::move(richieste);
    // What the commands kept write into the host's record was written there
    // before the host's own later writes, which therefore stand.
    const bool scrittoDallOspite = recordOspite_ && !(*recordOspite_ == istantanea_);
    // Copied before the commands run: a kept Collega makes Sincronizza write the form over the
    // host's record, and the host's later writes would be lost.
    const FinestraMostrata ospite = recordOspite_ ? *recordOspite_ : FinestraMostrata{};
    costruzione_->EseguiAttesi();
    if (scrittoDallOspite)
        *recordOspite_ = ospite;
    // Made while already on screen: the controls are shown now, not later.
    if (isVisible())
        crnSerramenti->show();
}

EditorSerramento::~EditorSerramento()
{
    // A glass cell still being edited commits its text when it loses the focus,
    // and its delegate confirms it here: let that happen while this editor is
    // whole, not from ~QWidget, when it is only a QWidget (a host that clears
    // the focus first, as the components editor does, leaves nothing to do).
    if (QWidget* fuoco = QApplication::focusWidget(); fuoco && isAncestorOf(fuoco))
        fuoco->clearFocus();
}

// Only makes the widgets and their layout. CollegaReazioni connects them and AzzeraVideata gives
// them their starting state; Prepara runs the three in that order.
void EditorSerramento::Costruisci()
{
    auto* radice = new QVBoxLayout(this);
    radice->setContentsMargins(0, 0, 0, 0);
    crnSerramenti = new QWidget(this);
    crnSerramenti->setObjectName(QStringLiteral("crnSerramenti"));
    radice->addWidget(crnSerramenti);
    // Takes the spare height, so that the form stays at the top when sections are folded.
    radice->addStretch(1);
    auto* l = new QVBoxLayout(crnSerramenti);
    l->setContentsMargins(8, 4, 8, 4);

    // Dimensions.
    GboxDimensioniSerr = new QGroupBox(crnSerramenti);
    GboxDimensioniSerr->setObjectName(QStringLiteral("GboxDimensioniSerr"));
    auto* ld = new QVBoxLayout(GboxDimensioniSerr);
    lblDimensioni = new QLabel(QStringLiteral("  Dimensioni"), GboxDimensioniSerr);
    lblDimensioni->setObjectName(QStringLiteral("lblDimensioni"));
    ImpostaIntestazioneGruppo(lblDimensioni);
    ld->addWidget(lblDimensioni);
    // Index 0 leaves the four dimensions to the user, index 1 has them filled through PBAuto.
    // OrigineDimensioni and Giudica go by these positions.
    cboorigineDatiDimensioni =
        Combo(GboxDimensioniSerr, QStringLiteral("cboorigineDatiDimensioni"), mElementoStruttura::ListaOriginiDimensioni(), 220);
    PBAuto = new QPushButton(QStringLiteral("Autocomposizione dimensioni"), GboxDimensioniSerr);
    PBAuto->setObjectName(QStringLiteral("PBAuto"));
    {
        auto* riga = new QWidget(GboxDimensioniSerr);
        auto* lr = new QHBoxLayout(riga);
        lr->setContentsMargins(0, 0, 0, 0);
        auto* e = new QLabel(QStringLiteral("Origine dimensioni"), riga);
        e->setBuddy(cboorigineDatiDimensioni);
        lr->addWidget(e);
        cboorigineDatiDimensioni->setParent(riga);
        lr->addWidget(cboorigineDatiDimensioni, 1);
        PBAuto->setParent(riga);
        lr->addWidget(PBAuto);
        ld->addWidget(riga);
    }
    txtAg = Casella(GboxDimensioniSerr, QStringLiteral("txtAg"), true);
    ld->addWidget(Riga(GboxDimensioniSerr, &lblAg, QStringLiteral("Area del vetro, Ag  [m²]"), txtAg));
    txtAf = Casella(GboxDimensioniSerr, QStringLiteral("txtAf"), true);
    ld->addWidget(Riga(GboxDimensioniSerr, &lblAf, QStringLiteral("Area del telaio, Af  [m²]"), txtAf));
    txtAp = Casella(GboxDimensioniSerr, QStringLiteral("txtAp"), true);
    ld->addWidget(Riga(GboxDimensioniSerr, &lblAp, QStringLiteral("Area dei pannelli, Ap  [m²]"), txtAp));
    // Lastre reads the text of the entry as a number, while NumeroLastre and LeggiFinestraIn use
    // the index plus 1. The entries must therefore stay 1, 2, 3 in this order.
    cboNumLastre = Combo(GboxDimensioniSerr, QStringLiteral("cboNumLastre"),
                         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    cboNumLastre->setFixedWidth(110);
    ld->addWidget(Riga(GboxDimensioniSerr, nullptr,
                       QStringLiteral("Numero di lastre costituenti il componente trasparente  (1 - 3)"), cboNumLastre));
    txtLg = Casella(GboxDimensioniSerr, QStringLiteral("txtLg"), true);
    ld->addWidget(Riga(GboxDimensioniSerr, &lblLg,
                       QStringLiteral("Lunghezza o perimetro visibile della superficie vetrata, Lg  [m]"), txtLg));
    l->addWidget(GboxDimensioniSerr);

    const QString suggerimento = QStringLiteral("Fare click per attivare/disattivare il contenuto");
    // Each section's content gets the vertical layout that Aggiungi needs, and the section is
    // appended to the form in the order of the calls.
    const auto sezione = [&](const QString& titolo, const QString& nome) {
        auto* s = new SezioneComprimibile(titolo, crnSerramenti);
        s->setObjectName(nome);
        s->Intestazione()->setToolTip(suggerimento);
        auto* lc = new QVBoxLayout(s->Contenuto());
        lc->setContentsMargins(4, 4, 4, 4);
        l->addWidget(s);
        return s;
    };

    // Frame.
    TabKTelaio = sezione(QStringLiteral("Telaio"), QStringLiteral("TabKTelaio"));
    QWidget* ct = TabKTelaio->Contenuto();
    // In the frame, glass and spacer origin lists, index 0 means a figure worked out from the
    // choices below it and index 1 one typed by hand.
    cboOrigineDatiTelaio = Combo(ct, QStringLiteral("cboOrigineDatiTelaio"), mElementoStruttura::ListaOriginiTelaio(), 300);
    Aggiungi(ct, Riga(ct, nullptr, QStringLiteral("Origine dei dati"), cboOrigineDatiTelaio));
    // Holds everything that serves to work out Uf, so that OrigineTelaio can hide it in one step
    // when Uf is typed.
    crnKTelaioUNI = Pannello(ct, QStringLiteral("crnKTelaioUNI"));
    cboTipoTelaio = Combo(crnKTelaioUNI, QStringLiteral("cboTipoTelaio"), mElementoStruttura::ListaTipiTelaio(), 300);
    Aggiungi(crnKTelaioUNI, Riga(crnKTelaioUNI, nullptr, QStringLiteral("Tipo e materiale del telaio"), cboTipoTelaio));
    crnTelaioLegno = Pannello(crnKTelaioUNI, QStringLiteral("crnTelaioLegno"));
    txtCoeffD = Casella(crnTelaioLegno, QStringLiteral("txtCoeffD"), false);
    Aggiungi(crnTelaioLegno, Riga(crnTelaioLegno, nullptr,
                                  QStringLiteral("Coefficiente d per telaio in legno  =(d1+...+dn)/n  [mm]"), txtCoeffD));
    Aggiungi(crnKTelaioUNI, crnTelaioLegno);
    crnTelaioMetallo = Pannello(crnKTelaioUNI, QStringLiteral("crnTelaioMetallo"));
    txtDistanzaMet = Casella(crnTelaioMetallo, QStringLiteral("txtDistanzaMet"), false);
    Aggiungi(crnTelaioMetallo,
             Riga(crnTelaioMetallo, nullptr,
                  QStringLiteral("Minima distanza tra sezioni di metallo (con taglio termico)   [mm]"), txtDistanzaMet));
    Aggiungi(crnKTelaioUNI, crnTelaioMetallo);
    crnSpessoriTelaio = Pannello(crnKTelaioUNI, QStringLiteral("crnSpessoriTelaio"));
    txtA2 = Casella(crnSpessoriTelaio, QStringLiteral("txtA2"), true);
    Aggiungi(crnSpessoriTelaio,
             Riga(crnSpessoriTelaio, nullptr, QStringLiteral("Spessore del telaio interno verso il muro,A2  [mm]"), txtA2));
    txtA7 = Casella(crnSpessoriTelaio, QStringLiteral("txtA7"), true);
    Aggiungi(crnSpessoriTelaio,
             Riga(crnSpessoriTelaio, nullptr, QStringLiteral("Spessore del telaio esterno verso il muro,A7  [mm]"), txtA7));
    txtA4 = Casella(crnSpessoriTelaio, QStringLiteral("txtA4"), true);
    Aggiungi(crnSpessoriTelaio,
             Riga(crnSpessoriTelaio, nullptr, QStringLiteral("Spessore del telaio interno verso il vetro,A4  [mm]"), txtA4));
    txtA8 = Casella(crnSpessoriTelaio, QStringLiteral("txtA8"), true);
    Aggiungi(crnSpessoriTelaio,
             Riga(crnSpessoriTelaio, nullptr, QStringLiteral("Spessore del telaio esterno verso il vetro,A8  [mm]"), txtA8));
    Aggiungi(crnKTelaioUNI, crnSpessoriTelaio);
    Aggiungi(ct, crnKTelaioUNI);
    crntrasmittanzaTelaio = Pannello(ct, QStringLiteral("crntrasmittanzaTelaio"));
    txtKTelaio = Casella(crntrasmittanzaTelaio, QStringLiteral("txtKTelaio"), true);
    Aggiungi(crntrasmittanzaTelaio, Riga(crntrasmittanzaTelaio, nullptr,
                                         QStringLiteral("Trasmittanza termica del telaio, Uf  [W/(m²·K)]"), txtKTelaio));
    Aggiungi(ct, crntrasmittanzaTelaio);

    // Panels.
    TabKPannelli = sezione(QStringLiteral("Pannelli"), QStringLiteral("TabKPannelli"));
    QWidget* cp = TabKPannelli->Contenuto();
    cboOrigineDatiPannelli =
        Combo(cp, QStringLiteral("cboOrigineDatiPannelli"), {QStringLiteral("Inserimento manuale")}, 300);
    Aggiungi(cp, Riga(cp, nullptr, QStringLiteral("Origine dei dati"), cboOrigineDatiPannelli));
    txtTrasmittanzaPannelli = Casella(cp, QStringLiteral("txtTrasmittanzaPannelli"), true);
    Aggiungi(cp, Riga(cp, nullptr, QStringLiteral("Trasmittanza termica dei pannelli, Up  [W/(m²·K)]"),
                      txtTrasmittanzaPannelli));

    // Glazing.
    TabKVetro = sezione(QStringLiteral("Vetro"), QStringLiteral("TabKVetro"));
    QWidget* cv = TabKVetro->Contenuto();
    cboOrigineDatiVetro = Combo(cv, QStringLiteral("cboOrigineDatiVetro"), mElementoStruttura::ListaOriginiVetro(), 300);
    Aggiungi(cv, Riga(cv, nullptr, QStringLiteral("Origine dei dati"), cboOrigineDatiVetro));
    // Columns: 0 label, 1 glass code, 2 conductivity, 3 emissivity, 4 thickness or gap width, 5
    // gas. The checks and the calculation address them by these numbers. The rows are made by
    // NumeroLastre.
    vsVetri = new QTableWidget(0, 6, cv);
    vsVetri->setObjectName(QStringLiteral("vsVetri"));
    vsVetri->setHorizontalHeaderLabels({QStringLiteral("Dall'esterno verso \nl'interno"),
                                        QStringLiteral("Codice \nmateriale \n(facoltativo)"),
                                        QStringLiteral("Conduttività \ndel vetro [W/(m·K)]"),
                                        QStringLiteral("Emissività"), QStringLiteral("Spessore\n[mm]"),
                                        QStringLiteral("Gas")});
    vsVetri->verticalHeader()->hide();
    vsVetri->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    vsVetri->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    vsVetri->setColumnWidth(0, 130);
    // No scroll bars are needed because AltezzaVetri makes the grid as tall as its rows.
    vsVetri->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vsVetri->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vsVetri->setSelectionMode(QAbstractItemView::SingleSelection);
    // No editing on a click of the selected cell: Qt opens that editor only
    // after the double-click interval and drops the keys typed meanwhile, so a
    // value typed at once after the click was lost. Typing opens the editor
    // with its first key; a double click or F2 edits the text in place.
    vsVetri->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // The table does not take ownership of a delegate; the editor, its parent, deletes it.
    vsVetri->setItemDelegate(new DelegatoVetri(this));
    // eventFilter handles Delete, Enter and the loss of focus for the grid.
    vsVetri->installEventFilter(this);
    // A cell the pane or gap does not use, or a conductivity its glass code
    // gives, is not typed: nothing to judge.
    new RegolaCelle(vsVetri, [this](int r, int c, const QString& testo) {
        // True means nothing to refuse. Rows come from 0 here, hence r + 1. A glass code is left
        // out because it is judged elsewhere, by looking it up in the archives.
        return c == 1 || !CellaModificabile(r + 1, c) || RifiutoCellaVetri(c, testo).isEmpty();
    });
    Aggiungi(cv, vsVetri);
    crnTrasmittanzaVetro = Pannello(cv, QStringLiteral("crnTrasmittanzaVetro"));
    txtKVetro = Casella(crnTrasmittanzaVetro, QStringLiteral("txtKVetro"), true);
    Aggiungi(crnTrasmittanzaVetro, Riga(crnTrasmittanzaVetro, nullptr,
                                        QStringLiteral("Trasmittanza termica del vetro, Ug  [W/(m²·K)]"), txtKVetro));
    Aggiungi(cv, crnTrasmittanzaVetro);

    // Spacer.
    TabKDistanziatore = sezione(QStringLiteral("Distanziatore"), QStringLiteral("TabKDistanziatore"));
    QWidget* cd = TabKDistanziatore->Contenuto();
    cboOrigineDatiDistanziatore =
        Combo(cd, QStringLiteral("cboOrigineDatiDistanziatore"), mElementoStruttura::ListaOriginiDistanziatore(), 300);
    Aggiungi(cd, Riga(cd, nullptr, QStringLiteral("Origine dei dati"), cboOrigineDatiDistanziatore));
    crnKDistanziatoreUNI = Pannello(cd, QStringLiteral("crnKDistanziatoreUNI"));
    // Filled from the same list as cboTipoTelaio, so that an index copied from one to the other
    // means the same frame kind.
    cbpTipoTelaioDist =
        Combo(crnKDistanziatoreUNI, QStringLiteral("cbpTipoTelaioDist"), mElementoStruttura::ListaTipiTelaio(), 300);
    Aggiungi(crnKDistanziatoreUNI,
             Riga(crnKDistanziatoreUNI, nullptr, QStringLiteral("Tipo e materiale del telaio"), cbpTipoTelaioDist));
    cboTrattamento =
        Combo(crnKDistanziatoreUNI, QStringLiteral("cboTrattamento"), mElementoStruttura::ListaTrattamenti(), 300);
    Aggiungi(crnKDistanziatoreUNI, Riga(crnKDistanziatoreUNI, nullptr, QStringLiteral("Trattamento"), cboTrattamento));
    chkefficienza = new QCheckBox(QStringLiteral("Distanziatori ad alta efficienza"), crnKDistanziatoreUNI);
    chkefficienza->setObjectName(QStringLiteral("chkefficienza"));
    Aggiungi(crnKDistanziatoreUNI, chkefficienza);
    Aggiungi(cd, crnKDistanziatoreUNI);
    crnTrasmittanzaDistanziatore = Pannello(cd, QStringLiteral("crnTrasmittanzaDistanziatore"));
    txtTrasmittanzaDistanziatore = Casella(crnTrasmittanzaDistanziatore, QStringLiteral("txtTrasmittanzaDistanziatore"), true);
    Aggiungi(crnTrasmittanzaDistanziatore,
             Riga(crnTrasmittanzaDistanziatore, &lblKl,
                  QString::fromUtf8("Trasmittanza termica del distanziatore, \u03c8g [W/(m·K)] "),
                  txtTrasmittanzaDistanziatore));
    lblKl->setObjectName(QStringLiteral("lblKl"));
    lblKl->setStyleSheet(QStringLiteral("background-color: #FFFFFF;"));
    Aggiungi(cd, crnTrasmittanzaDistanziatore);

    // The window's U.
    auto* rigaUw = new QWidget(crnSerramenti);
    auto* lu = new QHBoxLayout(rigaUw);
    lu->setContentsMargins(4, 4, 4, 4);
    auto* eUw = new QLabel(QStringLiteral("Trasmittanza termica del serramento, Uw  [W/(m²·K)]"), rigaUw);
    QFont grassetto = eUw->font();
    grassetto.setBold(true);
    eUw->setFont(grassetto);
    lu->addWidget(eUw, 1);
    // A label, since Uw is a result and not an input. CalcoloTrasmittanzaSerramenti reads its text
    // back as the figure to return.
    lblKw = new QLabel(rigaUw);
    lblKw->setObjectName(QStringLiteral("lblKw"));
    lblKw->setFont(grassetto);
    lblKw->setMinimumWidth(110);
    lu->addWidget(lblKw);
    l->addWidget(rigaUw);

    // Enter moves on in the lists and the check box as in the boxes.
    for (QWidget* w : std::initializer_list<QWidget*>{cboorigineDatiDimensioni, cboNumLastre, cboOrigineDatiTelaio,
                                                      cboTipoTelaio, cboOrigineDatiPannelli, cboOrigineDatiVetro,
                                                      cboOrigineDatiDistanziatore, cbpTipoTelaioDist, cboTrattamento,
                                                      chkefficienza})
        w->installEventFilter(this);
}

// List reactions change the layout and the figures; text and cell changes merely copy the form
// into the attached record.
void EditorSerramento::CollegaReazioni()
{
    cboorigineDatiDimensioni->ImpostaReazione([this](int i) { OrigineDimensioni(i); });
    cboNumLastre->ImpostaReazione([this](int i) { NumeroLastre(i); });
    cboOrigineDatiTelaio->ImpostaReazione([this](int i) { OrigineTelaio(i); });
    cboTipoTelaio->ImpostaReazione([this](int i) { TipoTelaio(i); });
    cboOrigineDatiVetro->ImpostaReazione([this](int i) { OrigineVetro(i); });
    cboOrigineDatiDistanziatore->ImpostaReazione([this](int i) { OrigineDistanziatore(i); });
    cboOrigineDatiPannelli->ImpostaReazione([this](int) { Sincronizza(); });
    cboTrattamento->ImpostaReazione([this](int) {
        // Psi is worked out again on the user's choice, not while a record is shown, whose stored
        // psi must stand. A single pane has no spacer to work out.
        if (!mostrando_ && Lastre() > 1)
            AggiornaPsi();
        Sincronizza();
    });
    cbpTipoTelaioDist->ImpostaReazione([this](int) {
        // The origin is tested too, because TipoTelaio moves this list along with the frame kind
        // even when psi is typed by hand, and a typed psi must not be overwritten.
        if (!mostrando_ && Lastre() > 1 && cboOrigineDatiDistanziatore->currentIndex() == 0)
            AggiornaPsi();
        Sincronizza();
    });
    // clicked comes from the user alone, toggled from setChecked as well. Showing a record or
    // resetting thus updates the attached record without working out psi again.
    connect(chkefficienza, &QCheckBox::clicked, this, [this] {
        AggiornaPsi();
        Sincronizza();
    });
    connect(chkefficienza, &QCheckBox::toggled, this, [this] { Sincronizza(); });
    // textChanged is also raised by setText, so figures written by the calculations reach the
    // record just as typed ones do.
    for (QLineEdit* c : {static_cast<QLineEdit*>(txtAg), static_cast<QLineEdit*>(txtAf), static_cast<QLineEdit*>(txtAp),
                         static_cast<QLineEdit*>(txtLg), static_cast<QLineEdit*>(txtCoeffD),
                         static_cast<QLineEdit*>(txtDistanzaMet), static_cast<QLineEdit*>(txtA2),
                         static_cast<QLineEdit*>(txtA7), static_cast<QLineEdit*>(txtA4), static_cast<QLineEdit*>(txtA8),
                         static_cast<QLineEdit*>(txtKTelaio), static_cast<QLineEdit*>(txtTrasmittanzaPannelli),
                         static_cast<QLineEdit*>(txtKVetro), static_cast<QLineEdit*>(txtTrasmittanzaDistanziatore)})
        connect(c, &QLineEdit::textChanged, this, [this] { Sincronizza(); });
    // NumeroLastre and MostraFinestra block this signal while they fill the grid and call
    // Sincronizza themselves at the end.
    connect(vsVetri, &QTableWidget::itemChanged, this, [this] { Sincronizza(); });
    for (SezioneComprimibile* s : {TabKTelaio, TabKPannelli, TabKVetro, TabKDistanziatore})
        connect(s, &SezioneComprimibile::CompressaCambiata, this, [this] { ResizeAltezza(); });
    connect(PBAuto, &QPushButton::clicked, this, [this] { Autocomposizione(); });
}

void EditorSerramento::ImpostaContesto(ContestoApplicazione* contesto)
{
    // Before the controls exist the call is kept with its arguments and made again when Prepara
    // runs the kept commands. The other methods that begin with Differisci work the same way.
    if (Differisci([this, contesto] { ImpostaContesto(contesto); }))
        return;
    frmSerramenti::ImpostaContesto(contesto);
    // The checker and the marks on refused cells are made once, with the first context that is not
    // null. Until then both pointers are null, which is why most users of them test first.
    if (!contesto || verificatore_)
        return;
    verificatore_ = new VerificatoreCampi(*contesto, this);
    // The host's request is looked up when the checker calls, so the host may set or change it
    // after this point.
    verificatore_->PortaAvanti = [this] {
        if (TabSelectedSerramenti)
            TabSelectedSerramenti();
    };
    RegistraRegole();
    // The marks count rows from 0, NomeCellaVetri from 1.
    rifiutate_ = new CelleRifiutate(*contesto, vsVetri, [this](int r, int c) { return NomeCellaVetri(r + 1, c); });
}

QString EditorSerramento::NomeCellaVetri(int riga, int colonna) const
{
    // "Vetro, Intercapedine 1, Spessore [mm]", after the caption of the
    // host's tab ("Dati serramento esterno") when the editor is one.
    QStringList parti;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* schede = qobject_cast<QTabWidget*>(w)) {
            // indexOf finds the editor only when it is itself the page of the tab. Nested deeper
            // in a page it gives -1, and the name goes without a caption. The climb ends at the
            // first tab widget either way.
            if (const int i = schede->indexOf(this); i >= 0 && !schede->tabText(i).trimmed().isEmpty())
                parti << schede->tabText(i).trimmed();
            break;
        }
        if (w->isWindow())
            break;
    }
    if (const QString griglia = CelleRifiutate::NomeGriglia(vsVetri); !griglia.isEmpty())
        parti << griglia;
    parti << Cella(riga, 0);
    // simplified turns the line breaks of the header into single blanks: "Spessore\n[mm]" becomes
    // "Spessore [mm]".
    if (const QTableWidgetItem* h = vsVetri->horizontalHeaderItem(colonna))
        parti << h->text().simplified();
    return parti.join(QStringLiteral(", "));
}

// The mark outlasts this call: while any is left, CalcoloUg gives no Ug. Accetta lifts the mark of
// one cell, Azzera those of the grid.
void EditorSerramento::RifiutaCellaVetri(int riga, int colonna, const QString& testo, const QString& messaggio)
{
    if (rifiutate_)
        rifiutate_->Rifiuta(riga - 1, colonna, testo, messaggio);
    else
        Segnala(messaggio);
}

bool EditorSerramento::CellaVetriRifiutata(int riga, int colonna) const
{
    PreparaPerLettura();
    return rifiutate_ && rifiutate_->NonValida(riga - 1, colonna);
}

// SvuotaZeriRifiutati goes through the fields registered here, so a box without a rule also keeps
// its stored zeros.
void EditorSerramento::RegistraRegole()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtAg, txtAf, txtAp, txtLg, txtCoeffD, txtDistanzaMet, txtA2, txtA7, txtA4, txtA8, txtKTelaio, txtKVetro,
             txtTrasmittanzaPannelli, txtTrasmittanzaDistanziatore, cboTipoTelaio}) {
        verificatore_->Regola(w, [this, w] { return Regola(w); });
    }
    // Checked only by the whole-form walk.
    for (QWidget* w : std::initializer_list<QWidget*>{cboNumLastre, cbpTipoTelaioDist, cboTrattamento})
        verificatore_->Regola(w, [this, w] { return Regola(w); }, false);
}

// --- Helpers -----------------------------------------------------------------------------

float EditorSerramento::Numero(const QLineEdit* casella) const
{
    // An empty box reads as 0. Whoever must tell the two apart looks at the text, as ValoriCalcolo
    // does.
    return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(casella->text()));
}

// The entry for callers that cannot know whether the controls exist; Lastre below reads the list
// directly and needs it made.
int EditorSerramento::LastreVetro() const
{
    PreparaPerLettura();
    return Lastre();
}

// Gives 0 when no entry is chosen, whereas the stored record counts at least one pane. CalcoloUg
// tests for that 0.
int EditorSerramento::Lastre() const
{
    return mGlobal::ArrotondaIntero(mGlobalFunctions::LeggiNumeroLocale(cboNumLastre->currentText()));
}

ArchiviMateriali EditorSerramento::Archivi() const
{
    if (!contesto_)
        return {};
    return ArchiviMateriali{contesto_->DocMateriali, contesto_->DocMaterialiUtente};
}

void EditorSerramento::Segnala(const QString& testo)
{
    if (contesto_)
        contesto_->Messaggi().Messaggio(testo, 16);
}

// The one way figures reach the host's results table. During a load or a reset it does nothing,
// since the host would receive a form half old and half new.
void EditorSerramento::Scrivi()
{
    if (mostrando_ || azzeramento_)
        return;
    // The Uw line reads the figures the results table is given, never
    // older ones.
    AggiornaUwSemplice();
    if (ScriviInGriglia)
        ScriviInGriglia();
}

// Has the host refresh rsi and rse just before they are used. With no request set they keep the
// values they have.
void EditorSerramento::RichiediCoefficientiRS()
{
    if (LeggiCoefficientiRS)
        LeggiCoefficientiRS(rsi, rse);
}

void EditorSerramento::ApriSezione(SezioneComprimibile* sezione)
{
    if (sezione && sezione->Compressa())
        sezione->ImpostaCompressa(false);
}

// Copies the whole form, not just the field that changed. It stays still while a record is shown:
// the host may be showing the very record that is attached, and a copy made halfway would
// overwrite the fields not yet displayed.
void EditorSerramento::Sincronizza()
{
    if (record_ && !mostrando_)
        LeggiFinestraIn(*record_);
}

// A cell without an item, or a row outside the grid, reads as empty text. Row 1 here is row 0 of
// the table.
QString EditorSerramento::Cella(int riga, int colonna) const
{
    PreparaPerLettura();
    const QTableWidgetItem* it = vsVetri->item(riga - 1, colonna);
    return it ? it->text() : QString();
}

// Makes the item on first use; the table then owns it. The row must already exist.
void EditorSerramento::ImpostaCella(int riga, int colonna, const QString& testo)
{
    Prepara();
    QTableWidgetItem* it = vsVetri->item(riga - 1, colonna);
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment(colonna == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        vsVetri->setItem(riga - 1, colonna, it);
    }
    if (it->text() != testo)
        it->setText(testo);
}

int EditorSerramento::RigheVetri() const
{
    PreparaPerLettura();
    return vsVetri->rowCount();
}

// Adds header, frame and rows, since without scroll bars a row that does not fit could not be
// reached. To be called again whenever the number of rows changes.
void EditorSerramento::AltezzaVetri()
{
    vsVetri->resizeRowsToContents();
    int h = vsVetri->horizontalHeader()->sizeHint().height() + 2 * vsVetri->frameWidth() + 2;
    for (int r = 0; r < vsVetri->rowCount(); ++r)
        h += vsVetri->rowHeight(r);
    vsVetri->setFixedHeight(h);
}

float EditorSerramento::wResistenza(float hInt, float kappa, float hEst)
{
    return mTabelleSerramenti::wResistenza(hInt, kappa, hEst);
}

// --- Reset and layout ----------------------------------------------------------------------

void EditorSerramento::AzzeraVideata()
{
    if (Differisci([this] { AzzeraVideata(); }))
        return;
    // Holds back Scrivi, the Uf that TipoTelaio would work out and the emissivity that
    // OrigineVetro would report, while the controls are emptied one by one.
    azzeramento_ = true;
    if (rifiutate_)
        rifiutate_->Azzera();
    for (QLineEdit* c : {static_cast<QLineEdit*>(txtAg), static_cast<QLineEdit*>(txtAf), static_cast<QLineEdit*>(txtAp),
                         static_cast<QLineEdit*>(txtLg), static_cast<QLineEdit*>(txtDistanzaMet),
                         static_cast<QLineEdit*>(txtCoeffD), static_cast<QLineEdit*>(txtA2),
                         static_cast<QLineEdit*>(txtA7), static_cast<QLineEdit*>(txtA4), static_cast<QLineEdit*>(txtA8),
                         static_cast<QLineEdit*>(txtKTelaio), static_cast<QLineEdit*>(txtTrasmittanzaDistanziatore),
                         static_cast<QLineEdit*>(txtKVetro), static_cast<QLineEdit*>(txtTrasmittanzaPannelli)})
        c->clear();
    // On the first reset the grid has no rows. They are laid out directly, for one pane, without
    // counting on a reaction from a list that may have nothing to clear.
    if (vsVetri->rowCount() == 0)
        NumeroLastre(-1);
    // Cleared before the treatment and the spacer's frame kind: their reactions work out psi only
    // with more than one pane, so they find nothing to do and leave the psi box empty.
    cboNumLastre->AzzeraSelezione();
    cboTrattamento->AzzeraSelezione();
    cbpTipoTelaioDist->AzzeraSelezione();
    cboTipoTelaio->AzzeraSelezione();
    chkefficienza->setChecked(false);
    // Index 0 everywhere; the reactions run even when it was already chosen.
    for (ComboScelta* c : {cboorigineDatiDimensioni, cboOrigineDatiTelaio, cboOrigineDatiPannelli, cboOrigineDatiVetro,
                           cboOrigineDatiDistanziatore}) {
        if (c->currentIndex() == 0)
            c->setCurrentIndex(-1);
        c->setCurrentIndex(0);
    }
    // A new composition; the dialog's own two fields keep their values.
    DatiAutocomposizione nuova;
    nuova.codice = Composizione.codice;
    nuova.posizione = Composizione.posizione;
    nuova.NumeroAnte = 1;
    nuova.TelaioSopraluce = 5;
    nuova.TelaioSottoluce = 5;
    Composizione = nuova;
    lblKw->clear();
    azzeramento_ = false;
    Sincronizza();
}

void EditorSerramento::ResizeAltezza()
{
    if (Differisci([this] { ResizeAltezza(); }))
        return;
    // Must come before the size hint is read: activating the layout makes the hint count the
    // sections just shown, hidden or folded.
    CrnSerramentiHeight();
    if (ridimensiona)
        ridimensiona(crnSerramenti->sizeHint().height());
}

void EditorSerramento::CrnSerramentiHeight()
{
    Prepara();
    if (crnSerramenti->layout())
        crnSerramenti->layout()->activate();
    crnSerramenti->updateGeometry();
}

// With visibili false the window is reduced to its glass: the frame, panel and spacer sections
// disappear, and their areas and length are emptied, so that DatiUw reads them as 0.
void EditorSerramento::DoppiaFinestra(bool visibili)
{
    Prepara();
    frmSerramenti::DoppiaFinestra(visibili);
    for (QLabel* e : {lblAf, lblAp, lblLg})
        e->setEnabled(visibili);
    lblAg->setEnabled(true);
    if (!visibili) {
        txtAf->clear();
        txtAp->clear();
        txtLg->clear();
    }
    if (cboorigineDatiDimensioni->currentIndex() == 0)
        txtAg->setEnabled(true);
    txtAf->setEnabled(visibili);
    txtAp->setEnabled(visibili);
    txtLg->setEnabled(visibili);
    TabKTelaio->setVisible(visibili);
    TabKPannelli->setVisible(visibili);
    // The spacer also needs at least two panes, that is index 1 or higher.
    TabKDistanziatore->setVisible(visibili && cboNumLastre->currentIndex() > 0);
    ResizeAltezza();
}

// --- Reactions of the lists ----------------------------------------------------------------

void EditorSerramento::OrigineDimensioni(int indice)
{
    // A change of origin by the user drops the old dimensions, so that typed figures do not pass
    // for composed ones or the reverse. A record being shown brings its own texts.
    if (!mostrando_) {
        txtAg->clear();
        txtAp->clear();
        txtLg->clear();
        txtAf->clear();
    }
    if (indice == 0) {
        PBAuto->setEnabled(false);
        txtAg->setEnabled(true);
        // With the glass alone, Ag is the one dimension that may be typed.
        if (!SoloVetro()) {
            txtAp->setEnabled(true);
            // A single pane has no spacer, so its length stays closed.
            if (cboNumLastre->currentIndex() > 0)
                txtLg->setEnabled(true);
            txtAf->setEnabled(true);
        }
    } else if (indice == 1) {
        // The four boxes are filled by the composition dialog.
        PBAuto->setEnabled(true);
        for (QLineEdit* c : {static_cast<QLineEdit*>(txtAg), static_cast<QLineEdit*>(txtAp),
                             static_cast<QLineEdit*>(txtLg), static_cast<QLineEdit*>(txtAf)})
            c->setEnabled(false);
    }
    Sincronizza();
}

void EditorSerramento::Autocomposizione()
{
    Prepara();
    if (!contesto_)
        return;
    // The dialog works on a copy: cancelled, the window keeps its composition.
    // Keys typed in the dialog mark the project modified, as on the page.
    std::function<void()> segnala = SegnalaModifica;
    // The editor's own request comes first; failing that, the nearest input page above it is
    // notified. The page's request is read at each call, since it may be set later.
    for (QWidget* w = parentWidget(); w && !segnala; w = w->parentWidget()) {
        if (auto* pagina = qobject_cast<PaginaInput*>(w))
            segnala = [pagina] {
                if (pagina->SegnalaModifica)
                    pagina->SegnalaModifica();
            };
    }
    RisultatiComposizione r;
    if (!ApriComposizioneFinestra(*contesto_, Composizione, this, r, segnala))
        return;
    txtAg->setText(mGlobal::TestoNumeroLocale(r.Ag));
    // With the glass alone the other three results are dropped, as their boxes are closed.
    if (!SoloVetro()) {
        txtAf->setText(mGlobal::TestoNumeroLocale(r.Af));
        txtAp->setText(mGlobal::TestoNumeroLocale(r.Ap));
        txtLg->setText(mGlobal::TestoNumeroLocale(r.Lg));
    }
    AggiornaUwSemplice();
    // Composizione changes without any signal. This call brings it into the record even when the
    // dimensions come out as they were and no text changes.
    Sincronizza();
    Scrivi();
}

// Lays the grid out again for the number of panes and adapts the spacer and its length. The rows
// alternate pane and gap, so a row kept from before remains of the same kind.
void EditorSerramento::NumeroLastre(int indice)
{
    // No choice (-1) counts as one pane, like index 0. Index 1 gives 2 panes and 2 * 2 - 1 = 3
    // rows: Vetro 1, Intercapedine 1, Vetro 2. Index 2 gives 3 panes and 5 rows.
    const int lastre = indice <= 0 ? 1 : indice + 1;
    // The rows are laid out anew, the panes preset: no mark stands for a
    // text any more (the check before a save reads every cell again).
    if (rifiutate_)
        rifiutate_->Azzera();
    // The earlier state is put back at the end, so that a caller which had blocked the signals
    // does not find them open.
    const bool bloccato = vsVetri->signalsBlocked();
    vsVetri->blockSignals(true);
    vsVetri->setRowCount(2 * lastre - 1);
    for (int r = 1; r <= 2 * lastre - 1; ++r) {
        const bool lastra = r % 2 == 1;
        ImpostaCella(r, 0, lastra ? QStringLiteral("Vetro %1").arg((r + 1) / 2) : QStringLiteral("Intercapedine %1").arg(r / 2));
        for (int c = 1; c <= 5; ++c) {
            // Cells already there are left alone, so that thicknesses and gases survive when a
            // pane is added.
            if (!vsVetri->item(r - 1, c))
                ImpostaCella(r, c, QString());
            // A pane has no gas; a gap has no code, conductivity or emissivity. CellaModificabile
            // follows the same split.
            const bool nonUsata = lastra ? c == 5 : c <= 3;
            vsVetri->item(r - 1, c)->setBackground(nonUsata ? QBrush(kGrigio) : QBrush());
        }
        // Enabled but neither selectable nor editable: MostraFinestra finds the rows by these
        // labels.
        vsVetri->item(r - 1, 0)->setFlags(Qt::ItemIsEnabled);
        if (lastra) {
            // Each pane gets the preset conductivity of 1 and emissivity of 0.837, also when the
            // row was there before.
            ImpostaCella(r, 2, Formato3(1.0));
            ImpostaCella(r, 3, Formato3(0.837));
        }
    }
    vsVetri->blockSignals(bloccato);
    AltezzaVetri();
    if (indice <= 0) {
        TabKDistanziatore->setVisible(false);
        txtLg->setEnabled(false);
        // A typed length is dropped with the spacer. A composed one stays, and so does that of a
        // record being shown.
        if (cboorigineDatiDimensioni->currentIndex() == 0 && !mostrando_)
            txtLg->clear();
    } else if (!SoloVetro()) {
        TabKDistanziatore->setVisible(true);
        // Composed dimensions are not typed, so their box stays closed whatever the number of
        // panes.
        if (cboorigineDatiDimensioni->currentIndex() == 0)
            txtLg->setEnabled(true);
        // A single pane stores no spacer: the one now shown takes the frame
        // kind, as its list does whenever the frame is from the tables.
        if (!mostrando_ && cboOrigineDatiTelaio->currentIndex() == 0 && cboOrigineDatiDistanziatore->currentIndex() == 0
            && cbpTipoTelaioDist->currentIndex() != cboTipoTelaio->currentIndex())
            cbpTipoTelaioDist->setCurrentIndex(cboTipoTelaio->currentIndex());
    }
    ResizeAltezza();
    Sincronizza();
}

void EditorSerramento::OrigineTelaio(int indice)
{
    if (indice == 0) {
        crnKTelaioUNI->setVisible(true);
        // While Uf was typed the spacer had a frame kind of its own choosing. On the return to the
        // tables the frame takes that kind over; from then on TipoTelaio leads and the spacer
        // follows.
        if (cboNumLastre->currentIndex() > 0 && cboOrigineDatiDistanziatore->currentIndex() == 0 &&
            cbpTipoTelaioDist->currentIndex() >= 0 && cboTipoTelaio->currentIndex() != cbpTipoTelaioDist->currentIndex())
            cboTipoTelaio->setCurrentIndex(cbpTipoTelaioDist->currentIndex());
        // Closed because the list now mirrors cboTipoTelaio. OrigineTelaio opens it again when Uf
        // is typed.
        cbpTipoTelaioDist->setEnabled(false);
        txtKTelaio->setEnabled(false);
    } else if (indice == 1) {
        crnKTelaioUNI->setVisible(false);
        cbpTipoTelaioDist->setEnabled(true);
        txtKTelaio->setEnabled(true);
    }
    ResizeAltezza();
    Sincronizza();
}

void EditorSerramento::TipoTelaio(int indice)
{
    // Indexes 0 and 1 use the wood coefficient, 2 the metal distance, 2 and 3 the four
    // thicknesses. Giudica decides by the same grouping whether a field changes Uf, so the two
    // must be altered together.
    crnTelaioLegno->setVisible(indice == 0 || indice == 1);
    crnTelaioMetallo->setVisible(indice == 2);
    crnSpessoriTelaio->setVisible(indice == 2 || indice == 3);
    // Done before Uf is worked out: if psi comes from the table, the spacer list's own reaction
    // renews it, and the Scrivi below then sends both new figures.
    if (cbpTipoTelaioDist->currentIndex() != indice)
        cbpTipoTelaioDist->setCurrentIndex(indice);
    // A stored Uf stands while its record is shown; it is worked out again when the user picks
    // another kind.
    if (!mostrando_ && !azzeramento_) {
        txtKTelaio->setText(Calcolato3(CalcolaUfAppendiceD()));
        Scrivi();
    }
    ResizeAltezza();
    Sincronizza();
}

void EditorSerramento::OrigineVetro(int indice)
{
    if (indice == 0) {
        vsVetri->setVisible(true);
        txtKVetro->setEnabled(false);
        // The host follows the emissivity of the first pane, row 1 column 3.
        if (RecuperaEmissivita && !mostrando_ && !azzeramento_)
            RecuperaEmissivita(static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(Cella(1, 3))));
    } else if (indice == 1) {
        // With a typed Ug the panes do not count. The value sent is -1 because 0 is an emissivity
        // the checks accept and could not mean none.
        if (RecuperaEmissivita && !mostrando_ && !azzeramento_)
            RecuperaEmissivita(-1.0f);
        vsVetri->setVisible(false);
        txtKVetro->setEnabled(true);
    }
    ResizeAltezza();
    Sincronizza();
}

void EditorSerramento::OrigineDistanziatore(int indice)
{
    if (indice == 0) {
        crnKDistanziatoreUNI->setVisible(true);
        // With the frame from the tables the spacer takes its kind from the frame. With a typed Uf
        // it keeps its own choice.
        if (cboOrigineDatiTelaio->currentIndex() == 0 && cbpTipoTelaioDist->currentIndex() != cboTipoTelaio->currentIndex())
            cbpTipoTelaioDist->setCurrentIndex(cboTipoTelaio->currentIndex());
        txtTrasmittanzaDistanziatore->setEnabled(false);
    } else if (indice == 1) {
        crnKDistanziatoreUNI->setVisible(false);
        txtTrasmittanzaDistanziatore->setEnabled(true);
    }
    ResizeAltezza();
    Sincronizza();
}

void EditorSerramento::AggiornaPsi()
{
    txtTrasmittanzaDistanziatore->setText(Calcolato3(CalcolaPsiAppendiceE()));
    Scrivi();
}

// --- Calculations ----------------------------------------------------------------------------

float EditorSerramento::CalcolaUfAppendiceD()
{
    // The figures are matched by position and go in the order A2, A4, A7, A8, while the form shows
    // A2, A7, A4, A8.
    const mTabelleSerramenti::DimensioniTelaio d{Numero(txtA2), Numero(txtA4), Numero(txtA7), Numero(txtA8),
                                                 Numero(txtAf)};
    // The tables count frame kinds from 1: index 2 is passed as 3, and no choice as 0.
    return mTabelleSerramenti::CalcolaUfTelaio(
        cboTipoTelaio->currentIndex() + 1, mTabelleSerramenti::MillimetriInteri(Numero(txtCoeffD)),
        mTabelleSerramenti::MillimetriInteri(Numero(txtDistanzaMet)), d, [this](float& interno, float& esterno) {
            // Runs only if the table calculation asks for these values, so the host is not
            // troubled otherwise.
            RichiediCoefficientiRS();
            interno = rsi;
            esterno = rse;
        });
}

float EditorSerramento::CalcolaPsiAppendiceE() const
{
    // The frame kind is passed from 1 but the treatment from 0, so no choice arrives as 0 for the
    // first and -1 for the second.
    return mTabelleSerramenti::CalcolaPsiDistanziatore(cbpTipoTelaioDist->currentIndex() + 1,
                                                      cboTrattamento->currentIndex(), Lastre(),
                                                      chkefficienza->isChecked());
}

// Fills the Ug box from the grid, or empties it when the panes cannot give a figure. A Ug typed by
// hand is left as it is. The callers read the result from the box through DatiUw.
void EditorSerramento::CalcoloUg()
{
    if (cboOrigineDatiVetro->currentIndex() != 0)
        return;
    const int n = Lastre();
    if (n <= 0)
        return;
    // A refused text still in a cell: no figure worked out from it.
    if (rifiutate_ && !rifiutate_->Vuoto()) {
        txtKVetro->clear();
        return;
    }
    // k, s and e hold conductivity, thickness and emissivity of the panes, d and g width and gas
    // of the gaps, from the outside inwards. With two panes, rows 1 and 3 give two entries to the
    // first three and row 2 gives one to the others.
    std::vector<float> k, s, e, d;
    std::vector<int> g;
    const auto num = [this](int r, int c) { return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(Cella(r, c))); };
    for (int r = 1; r <= RigheVetri(); r += 2) {
        k.push_back(num(r, 2));
        s.push_back(num(r, 4));
        e.push_back(num(r, 3));
    }
    if (n > 1) {
        for (int r = 2; r <= RigheVetri() - 1; r += 2) {
            d.push_back(num(r, 4));
            QString gas = Cella(r, 5);
            g.push_back(mAllineamentoStrutture::TrovaIndiceGas(gas));
        }
    }
    // A gap not yet given a width would count as radiation alone (a low-e
    // gap of 0 mm gives several m²K/W): no figure until every gap has one.
    for (std::size_t j = 0; j + 1 < static_cast<std::size_t>(n) && j < d.size(); ++j)
        if (!(d[j] > 0.0f)) {
            txtKVetro->clear();
            return;
        }
    RichiediCoefficientiRS();
    QString errore;
    const std::optional<float> ug = mAllineamentoStrutture::CalcolaUg(rsi, rse, n, k, s, d, e, g, &errore);
    if (ug) {
        txtKVetro->setText(Formato3(*ug));
    } else {
        // No stale Ug stays beside panes that give none.
        txtKVetro->clear();
        // The two earlier exits empty the box without a word, since there the input is incomplete
        // or already marked. Here the panes looked complete, and the user is told why they give
        // nothing.
        Segnala(errore.isEmpty() ? QStringLiteral("Impossibile calcolare la trasmittanza del vetro.") : errore);
    }
}

// Gives the Ug whether worked out or typed, and 0 when there is none, because an empty box reads
// as 0.
float EditorSerramento::CalcoloUgAccoppiata()
{
    Prepara();
    if (cboOrigineDatiVetro->currentIndex() == 0 && Lastre() <= 0)
        return 0.0f;
    CalcoloUg();
    return Numero(txtKVetro);
}

// Takes the boxes as they stand and reads an empty one as 0. That is why callers ask SenzaUw
// before they use a Uw made from it.
DatiSerramento EditorSerramento::DatiUw() const
{
    DatiSerramento d;
    d.NumeroLastre = static_cast<std::int16_t>(Lastre());
    d.Ag = Numero(txtAg);
    d.Af = Numero(txtAf);
    d.Ap = Numero(txtAp);
    d.Lg = Numero(txtLg);
    d.Ug = Numero(txtKVetro);
    d.Up = Numero(txtTrasmittanzaPannelli);
    d.Uf = Numero(txtKTelaio);
    d.Psi = Numero(txtTrasmittanzaDistanziatore);
    return d;
}

bool EditorSerramento::SenzaUg() const
{
    // Worked out from the panes or typed by hand, an empty Ug is one not
    // given yet (and a 0 typed by hand is refused), never 0.
    return Lastre() > 0 && Numero(txtAg) > 0.0f && Numero(txtKVetro) == 0.0f;
}

bool EditorSerramento::SenzaPsi() const
{
    // From the table or typed by hand alike (where 0 is refused).
    return Lastre() > 1 && !SoloVetro() && Numero(txtLg) > 0.0f && Numero(txtTrasmittanzaDistanziatore) == 0.0f;
}

// Works out Uw from the figures already in the boxes, without renewing Uf, Ug or psi.
// CalcoloTrasmittanzaSerramenti renews them first.
void EditorSerramento::AggiornaUwSemplice()
{
    // A glass still without a Ug or a spacer without a psi gives no Uw
    // either (not one worked out with 0 for it).
    if (SenzaUw()) {
        lblKw->clear();
        return;
    }
    DatiSerramento d = DatiUw();
    const float uw = mAllineamentoStrutture::CalcolaUw(d);
    lblKw->setText(uw == 0.0f ? QString() : mGlobal::TestoNumeroLocale(uw));
}

float EditorSerramento::CalcoloTrasmittanzaSerramenti()
{
    Prepara();
    // The figures that come from tables or panes are renewed before DatiUw reads the boxes; in the
    // other order Uw would rest on the previous ones.
    if (cboOrigineDatiTelaio->currentIndex() == 0)
        txtKTelaio->setText(Calcolato3(CalcolaUfAppendiceD()));
    CalcoloUg();
    // A single pane has no spacer, so psi is emptied whatever its origin.
    if (Lastre() <= 1)
        txtTrasmittanzaDistanziatore->clear();
    else if (cboOrigineDatiDistanziatore->currentIndex() == 0)
        txtTrasmittanzaDistanziatore->setText(Calcolato3(CalcolaPsiAppendiceE()));
    DatiSerramento d = DatiUw();
    if (SenzaUw()) {
        lblKw->clear();
        return 0.0f;
    }
    const float uw = mAllineamentoStrutture::CalcolaUw(d);
    lblKw->setText(Calcolato3(uw));
    // Read back from the label, so that the host gets the number on screen: a Uw of 1.23456 is
    // shown with three decimals and returned as 1.235.
    return static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(lblKw->text()));
}

// The order of the nine figures is fixed: ValoriCalcolo takes them by position and MostraFinestra
// reads Uw at index 8. Uf comes before Up here.
std::array<float, 9> EditorSerramento::ValoriGriglia() const
{
    PreparaPerLettura();
    DatiSerramento d = DatiUw();
    // Without a Ug from the panes (a gap without width, a refused cell) or a
    // psi from the spacer's table the window has no Uw either, not one
    // worked out with 0 for it.
    const float uw = SenzaUw() ? 0.0f : mAllineamentoStrutture::CalcolaUw(d);
    return {d.Ag, d.Af, d.Ap, d.Lg, d.Ug, d.Uf, d.Up, d.Psi, uw};
}

mCalcoloComponente::ValoriFinestra EditorSerramento::ValoriCalcolo() const
{
    PreparaPerLettura();
    const std::array<float, 9> v = ValoriGriglia();
    mCalcoloComponente::ValoriFinestra f;
    f.Ag = v[0];
    f.Af = v[1];
    f.Ap = v[2];
    f.Lg = v[3];
    f.Ug = v[4];
    f.Uf = v[5];
    f.Up = v[6];
    f.Psi = v[7];
    f.Uw = v[8];
    // A box left empty is a value still to give, not 0.
    const QLineEdit* caselle[8] = {txtAg, txtAf, txtAp, txtLg, txtKVetro, txtKTelaio, txtTrasmittanzaPannelli,
                                   txtTrasmittanzaDistanziatore};
    // caselle follows the order of the first eight figures, so Ignoti[k] speaks of v[k]. An empty
    // Ug box sets Ignoti[4], while f.Ug reads 0.
    for (std::size_t k = 0; k < 8; ++k)
        f.Ignoti[k] = caselle[k]->text().trimmed().isEmpty();
    f.Lastre = Lastre();
    f.EmissivitaUltimaLastra = EmissivitaUltimaLastra();
    f.UgAccoppiata = v[4];
    return f;
}

float EditorSerramento::EmissivitaUltimaLastra() const
{
    PreparaPerLettura();
    // Panes are on odd rows, so with 5 rows the last is row 5. An even count steps back by one,
    // and an empty grid gives -1 and so an emissivity of 0.
    const int ultima = RigheVetri() % 2 == 1 ? RigheVetri() : RigheVetri() - 1;
    return ultima >= 1 ? static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(Cella(ultima, 3))) : 0.0f;
}

// --- Field checks ----------------------------------------------------------------------------

EsitoCampo EditorSerramento::Giudica(QWidget* campo, SezioneComprimibile*& sezione, bool& ricalcolaUf,
                                     bool& nessunSeguito) const
{
    // Judges one field without changing the form, so that SvuotaZeriRifiutati can ask as well as
    // Regola. The last three parameters tell Regola what follows: the section to open on a
    // refusal, whether Uf depends on the field, and whether nothing at all is to be done.
    const int telaio = cboOrigineDatiTelaio->currentIndex();
    EsitoCampo esito;
    sezione = nullptr;
    ricalcolaUf = false;
    nessunSeguito = false;
    // obbligatorio says whether the matching area or length is given. A Uf of 0 is refused with an
    // Af of 1.2 but passes with Af empty; 7.5 is refused in both cases, and exactly 7 passes.
    const auto limite = [&](float valore, bool obbligatorio, SezioneComprimibile* s) {
        if (obbligatorio && valore == 0.0f)
            esito = EsitoCampo::Standard(1);
        else if (valore > 7.0f)
            esito = EsitoCampo::Standard(2);
        sezione = s;
    };
    if (campo == txtAg) {
        // In double: as a single, 999999999 and 1000000000 are the same number.
        const double v = mGlobalFunctions::LeggiNumeroLocale(txtAg->text());
        if (v == 0.0 || v > 999999999.0) {
            // Ag is required in every window. When it is composed the message speaks of the
            // composition instead of the box.
            const bool composte = cboorigineDatiDimensioni->currentIndex() == 1;
            esito = composte ? EsitoCampo::Proprio(kAutocomposizione) : EsitoCampo::Standard(v == 0.0 ? 1 : 2);
            // The composed areas are not typed: the user is taken to the
            // button that composes them.
            if (composte)
                esito.Fuoco = PBAuto;
        }
    } else if (campo == cboNumLastre) {
        if (cboNumLastre->currentIndex() < 0)
            esito = EsitoCampo::Standard(1);
    } else if (campo == cboTipoTelaio) {
        if (telaio == 0) {
            // A frame without area needs no kind.
            if (Numero(txtAf) > 0.0f && cboTipoTelaio->currentIndex() < 0)
                esito = EsitoCampo::Standard(1);
            ricalcolaUf = true;
            sezione = TabKTelaio;
        }
    } else if (campo == txtCoeffD || campo == txtDistanzaMet) {
        if (telaio == 0) {
            if (Numero(static_cast<QLineEdit*>(campo)) > 999.0f)
                esito = EsitoCampo::Standard(2);
            const int tipo = cboTipoTelaio->currentIndex();
            // Uf is worked out again only if the chosen kind uses this figure: the coefficient for
            // 0 and 1, the distance for 2.
            ricalcolaUf = campo == txtCoeffD ? (tipo == 0 || tipo == 1) : tipo == 2;
            sezione = TabKTelaio;
        }
    } else if (campo == txtA2 || campo == txtA4 || campo == txtA7 || campo == txtA8) {
        const int tipo = cboTipoTelaio->currentIndex();
        // The thicknesses are not refused here; they merely cause Uf to be worked out again for
        // the kinds that show them.
        ricalcolaUf = telaio == 0 && (tipo == 2 || tipo == 3);
    } else if (campo == txtKTelaio) {
        if (telaio == 1)
            limite(Numero(txtKTelaio), Numero(txtAf) > 0.0f, TabKTelaio);
    } else if (campo == txtKVetro) {
        if (cboOrigineDatiVetro->currentIndex() == 1)
            limite(Numero(txtKVetro), Numero(txtAg) > 0.0f, TabKVetro);
    } else if (campo == txtTrasmittanzaPannelli) {
        // Up is checked with the frame from the standard's tables only.
        if (telaio == 0)
            limite(Numero(txtTrasmittanzaPannelli), Numero(txtAp) > 0.0f, TabKPannelli);
    } else if (campo == txtTrasmittanzaDistanziatore) {
        // A single pane has no spacer (its section is hidden, psi counts 0):
        // nothing of it is asked for, whatever length an older file holds.
        if (Lastre() >= 2 && cboOrigineDatiDistanziatore->currentIndex() == 1)
            limite(Numero(txtTrasmittanzaDistanziatore), Numero(txtLg) > 0.0f, TabKDistanziatore);
    } else if (campo == cbpTipoTelaioDist) {
        if (Lastre() >= 2 && cboOrigineDatiDistanziatore->currentIndex() == 0) {
            if (Numero(txtLg) > 0.0f && cbpTipoTelaioDist->currentIndex() < 0) {
                esito = EsitoCampo::Standard(1);
                // With the frame from the tables the spacer's list follows
                // the frame kind (and takes no choice of its own).
                if (telaio == 0)
                    esito.Fuoco = cboTipoTelaio;
            }
            // Opens the section that holds the list to be corrected. With the frame from the
            // tables that is the frame's, where the focus is sent.
            sezione = telaio == 0 && !esito.Valido ? TabKTelaio : TabKDistanziatore;
        }
    } else if (campo == cboTrattamento) {
        if (cboOrigineDatiDistanziatore->currentIndex() == 0) {
            if (Lastre() < 2) {
                // One pane has no treatment to judge, so Regola neither refreshes Uw nor writes to
                // the host.
                nessunSeguito = true;
            } else {
                if (Numero(txtLg) > 0.0f && cboTrattamento->currentIndex() < 0)
                    esito = EsitoCampo::Standard(1);
                sezione = TabKDistanziatore;
            }
        }
    }
    return esito;
}

// A stored zero that its rule refuses is shown as an empty box, a value still to give. A zero that
// the rule accepts stays, such as an Up of 0 in a window without panel area. The checker must
// exist by now, so ImpostaContesto comes before MostraFinestra.
void EditorSerramento::SvuotaZeriRifiutati()
{
    // The checks read the other boxes as numbers, and an empty box reads 0
    // as well: the order of the boxes does not matter.
    for (QWidget* w : verificatore_->CampiConRegola()) {
        auto* casella = qobject_cast<QLineEdit*>(w);
        if (!casella)
            continue;
        // Only a text that reads as the number 0 goes on. An empty box or another number is left
        // as it is.
        const std::optional<double> v = mGlobalFunctions::LeggiNumeroUtente(casella->text().trimmed());
        if (!v || *v != 0.0)
            continue;
        SezioneComprimibile* sezione = nullptr;
        bool ricalcolaUf = false, nessunSeguito = false;
        if (!Giudica(casella, sezione, ricalcolaUf, nessunSeguito).Valido)
            casella->clear();
    }
}

// The rule the checker runs for each field, with its consequences: Uf first, then Uw, which
// depends on it, and last the host's table.
EsitoCampo EditorSerramento::Regola(QWidget* campo)
{
    SezioneComprimibile* sezione = nullptr;
    bool ricalcolaUf = false;
    bool nessunSeguito = false;
    const EsitoCampo esito = Giudica(campo, sezione, ricalcolaUf, nessunSeguito);
    if (nessunSeguito)
        return EsitoCampo::Ok();
    if (esito.Valido && ricalcolaUf)
        txtKTelaio->setText(Calcolato3(CalcolaUfAppendiceD()));
    // A field in a folded section could not be shown to the user.
    if (!esito.Valido)
        ApriSezione(sezione);
    AggiornaUwSemplice();
    // A refused value is not sent: the results table keeps what it last received.
    if (esito.Valido)
        Scrivi();
    return esito;
}

// True means refused, here as in ValidateForm and ValidaVetri.
bool EditorSerramento::ValidaCampo(QWidget* campo)
{
    Prepara();
    if (!verificatore_)
        return false;
    return verificatore_->ValidateField(campo, true);
}

// Stops at the first refused field, so that the user meets one message at a time and lands on the
// field it concerns.
bool EditorSerramento::ValidateForm()
{
    Prepara();
    for (QWidget* w : std::initializer_list<QWidget*>{txtAg, cboNumLastre, cboTipoTelaio, txtKTelaio,
                                                      txtTrasmittanzaPannelli, txtKVetro, txtTrasmittanzaDistanziatore,
                                                      cbpTipoTelaioDist, cboTrattamento})
        if (ValidaCampo(w))
            return true;
    // The panes matter only when Ug is worked out from them. A typed Ug has been checked in the
    // loop above.
    if (cboOrigineDatiVetro->currentIndex() == 0)
        return ValidaVetri();
    return false;
}

// Goes through the grid from the outer pane inwards and stops at the first fault. Cells already
// marked come before the rest.
bool EditorSerramento::ValidaVetri()
{
    Prepara();
    // The focus comes last: the grid cannot take it until its section is open and the host has
    // brought the tab forward.
    const auto rifiuta = [this](int r, int c) {
        vsVetri->setCurrentCell(r - 1, c);
        ApriSezione(TabKVetro);
        if (TabSelectedSerramenti)
            TabSelectedSerramenti();
        if (vsVetri->isVisible() && vsVetri->isEnabled())
            vsVetri->setFocus(Qt::OtherFocusReason);
        return true;
    };
    // A cell left with a refused text: its message again, and the user taken to it.
    if (int r = 0, c = 0; rifiutate_ && rifiutate_->Prima(r, c)) {
        // Prima gives the row from 0, rifiuta expects it from 1.
        rifiutate_->Ripeti(r, c);
        return rifiuta(r + 1, c);
    }
    // The mark is set before CalcoloUg, which then empties Ug, and Scrivi passes the missing
    // figure on to the host.
    const auto segna = [this, &rifiuta](int r, int c, const QString& messaggio) {
        RifiutaCellaVetri(r, c, Cella(r, c), messaggio);
        CalcoloUg();
        Scrivi();
        return rifiuta(r, c);
    };
    const auto num = [this](int r, int c) { return mGlobalFunctions::LeggiNumeroLocale(Cella(r, c)); };
    const ArchiviMateriali archivi = Archivi();
    for (int r = 1; r <= RigheVetri(); ++r) {
        if (r % 2 == 1) {
            const QString codice = Cella(r, 1);
            if (!codice.isEmpty()) {
                float k = 0.0f;
                RegistroMessaggi motivo;
                if (!mAllineamentoStrutture::LeggiConduttivitaVetro(codice, k, archivi, &motivo))
                    return segna(r, 1, motivo.Righe().isEmpty() ? QString() : motivo.Righe().last().testo);
                // Taken from the archive at each check, so that the conductivity agrees with the
                // code before it is tested below.
                ImpostaCella(r, 2, Formato3(k));
            }
            if (num(r, 2) <= 0.0)
                return segna(r, 2, QStringLiteral("Inserire una conduttività del vetro maggiore di zero!"));
            // Both ends are accepted: 0 and 1 pass.
            const double e = num(r, 3);
            if (e < 0.0 || e > 1.0)
                return segna(r, 3, QStringLiteral("L'emissività del vetro è un numero compreso tra 0 e 1!"));
        }
        // Column 4 is the thickness of a pane or the width of a gap, so this test covers both
        // kinds of row.
        if (num(r, 4) <= 0.0)
            return segna(r, 4, QStringLiteral("Inserire uno spessore maggiore di zero!"));
        if (r % 2 == 0 && Cella(r, 5).isEmpty())
            return segna(r, 5, QStringLiteral("Inserire il gas dell'intercapedine!"));
    }
    return false;
}

// --- Glass grid ------------------------------------------------------------------------------

bool EditorSerramento::CellaModificabile(int riga, int colonna) const
{
    PreparaPerLettura();
    if (riga < 1 || riga > RigheVetri())
        return false;
    // The conductivity may be typed only without a glass code; with one it is the archive's
    // figure.
    if (riga % 2 == 1)
        return colonna == 1 || colonna == 3 || colonna == 4 || (colonna == 2 && Cella(riga, 1).isEmpty());
    return colonna == 4 || colonna == 5;
}

QList<QPair<QString, QString>> EditorSerramento::ListaVetri() const
{
    QList<QPair<QString, QString>> l;
    const ArchiviMateriali a = Archivi();
    // The shared archive comes first, then the user's. Entries are not compared, so a code present
    // in both is listed twice.
    for (const XmlNode& doc : {a.Materiali, a.MaterialiUtente}) {
        if (!doc)
            continue;
        for (XmlNode m = doc.GetChildWithTag(QStringLiteral("Materiali")); m; m = m.NextSibling())
            if (m.GetChildContent(QStringLiteral("Categoria")) == QLatin1String("VET"))
                l.append({m.GetAttrValue(QStringLiteral("id")), m.GetChildContent(QStringLiteral("Descrizione"))});
    }
    return l;
}

// Called at each key in the first pane's emissivity cell, so the host follows a text not yet
// checked. ConfermaCellaVetri sends the earlier value again if the text is refused.
void EditorSerramento::EmissivitaInDigitazione(const QString& testo)
{
    Prepara();
    if (RecuperaEmissivita)
        RecuperaEmissivita(static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(testo)));
}

// An empty answer means accepted. Empty text reads as 0, so it is refused as a conductivity or a
// thickness but passes as an emissivity. The same test serves the grid's cell rule and
// ConfermaCellaVetri.
QString EditorSerramento::RifiutoCellaVetri(int colonna, const QString& testo)
{
    const double v = mGlobalFunctions::LeggiNumeroLocale(testo);
    switch (colonna) {
    case 2:
        if (v <= 0.0)
            return QStringLiteral("Inserire una conduttività del vetro maggiore di zero!");
        break;
    case 3:
        if (v < 0.0 || v > 1.0)
            return QStringLiteral("L'emissività del vetro è un numero compreso tra 0 e 1!");
        break;
    case 4:
        if (v <= 0.0)
            return QStringLiteral("Inserire uno spessore maggiore di zero!");
        break;
    case 5:
        if (testo.isEmpty())
            return QStringLiteral("Inserire il gas dell'intercapedine!");
        break;
    default: break;
    }
    return {};
}

// The delegate hands every finished edit to this method, which writes the cell itself. It first
// decides, then stores the text as accepted or marked, then renews Ug and tells the host. True
// means accepted.
bool EditorSerramento::ConfermaCellaVetri(int riga, int colonna, const QString& testo)
{
    Prepara();
    // Checked at once, without letting other events run: a click elsewhere
    // cannot reload the component while the value is being confirmed.
    const double v = mGlobalFunctions::LeggiNumeroLocale(testo);
    QString rifiuto;        // the message of a refusal
    QString resta = testo;  // the text a refused cell keeps
    switch (colonna) {
    case 1: {
        const QString codice = testo.trimmed().toUpper();
        if (codice.isEmpty()) {
            // Without a code the conductivity keeps its figure and becomes editable again.
            ImpostaCella(riga, 1, QString());
            break;
        }
        float k = 0.0f;
        RegistroMessaggi motivo;
        if (!mAllineamentoStrutture::LeggiConduttivitaVetro(codice, k, Archivi(), &motivo)) {
            rifiuto = motivo.Righe().isEmpty() ? QStringLiteral("Inserire un codice materiale valido!")
                                               : motivo.Righe().last().testo;
            // The refused cell keeps the code trimmed and in capitals, the form in which it was
            // looked up.
            resta = codice;
            break;
        }
        ImpostaCella(riga, 1, codice);
        // The code decides the conductivity, replacing whatever was typed there.
        ImpostaCella(riga, 2, Formato3(k));
        break;
    }
    case 2:
    case 4:
    case 5:
        rifiuto = RifiutoCellaVetri(colonna, testo);
        break;
    case 3:
        // Nothing has been written to the cell yet, so Cella(1, 3) below still gives the value
        // from before this edit.
        rifiuto = RifiutoCellaVetri(colonna, testo);
        // The host shows the outer pane's last accepted emissivity again.
        if (!rifiuto.isEmpty() && riga == 1)
            EmissivitaInDigitazione(Cella(1, 3));
        break;
    // The label column is not confirmed, and nothing is worked out again for it.
    default:
        return false;
    }
    if (!rifiuto.isEmpty()) {
        // The text stays where it was typed, marked, and the focus goes where
        // the user sent it; Ug, Uw and the results table show no figure
        // until it is corrected, and Applica and OK refuse it.
        RifiutaCellaVetri(riga, colonna, resta, rifiuto);
    } else {
        // Numbers are written back in the program's own notation, so the cell may differ from what
        // was typed though the value is the same.
        if (colonna >= 2 && colonna <= 4)
            ImpostaCella(riga, colonna, mGlobal::TestoNumeroLocale(v));
        else if (colonna == 5)
            ImpostaCella(riga, colonna, testo);
        if (rifiutate_)
            rifiutate_->Accetta(riga - 1, colonna);
    }
    // After the mark has been set or lifted: a single refused text left anywhere in the grid keeps
    // Ug empty.
    CalcoloUg();
    Scrivi();
    return rifiuto.isEmpty();
}

// Serves the grid, the lists and the check box. Returning true consumes the key; other events go
// on to the base class.
bool EditorSerramento::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
        if (oggetto == vsVetri) {
            const int r = vsVetri->currentRow() + 1;
            const int c = vsVetri->currentColumn();
            // The emptied cell reaches the record through itemChanged, but Ug waits until the grid
            // loses the focus.
            if (tasto->key() == Qt::Key_Delete && r >= 1) {
                // The conductivity came with the code, so it goes back to 1 along with it.
                if (c == 1) {
                    ImpostaCella(r, 1, QString());
                    ImpostaCella(r, 2, QStringLiteral("1"));
                } else if (c != 2 || Cella(r, 1).isEmpty()) {
                    if (c >= 1)
                        ImpostaCella(r, c, QString());
                }
                return true;
            }
            if (invio && r >= 1) {
                // r and c are copies of the position at the time of the key, since the move may
                // run later.
                const auto avanza = [this, r, c] {
                    // The grid may have fewer rows by the time a delayed move runs.
                    if (r > RigheVetri())
                        return;
                    if (c == 5) {
                        // r counts from 1, so as a table row it is already the next one. From pane
                        // row 1 the move goes to column 4 of the gap; from gap row 2 to column 1,
                        // the code of the second pane.
                        if (r < RigheVetri())
                            vsVetri->setCurrentCell(r, r % 2 == 1 ? 4 : 1);
                        else if (txtKVetro->isEnabled())
                            txtKVetro->setFocus(Qt::TabFocusReason);
                    } else {
                        vsVetri->setCurrentCell(r - 1, c + 1);
                    }
                };
                // Enter in a cell editor: the delegate commits and closes it
                // once the editor has seen the key; the move waits for that,
                // or it would commit and close the editor a second time.
                if (vsVetri->indexWidget(vsVetri->currentIndex()))
                    QMetaObject::invokeMethod(this, avanza, Qt::QueuedConnection);
                else
                    avanza();
                return true;
            }
        } else if (invio && oggetto != vsVetri) {
            auto* w = qobject_cast<QWidget*>(oggetto);
            // An open list keeps Enter for itself, to choose the highlighted entry.
            if (w && !(qobject_cast<QComboBox*>(w) && static_cast<QComboBox*>(w)->view()->isVisible())) {
                focusNextChild();
                return true;
            }
        }
    } else if (evento->type() == QEvent::FocusIn) {
        if (FocusTrackUc)
            FocusTrackUc();
    } else if (evento->type() == QEvent::FocusOut && oggetto == vsVetri) {
        auto* fuoco = QApplication::focusWidget();
        // A cell editor is a child of the grid: when it takes the focus the user is still inside,
        // and nothing is worked out yet.
        if (!fuoco || !vsVetri->isAncestorOf(fuoco)) {
            CalcoloUg();
            Scrivi();
        }
    }
    return frmSerramenti::eventFilter(oggetto, evento);
}

// --- The stored record --------------------------------------------------------------------

void EditorSerramento::Collega(FinestraMostrata* record)
{
    // Noted before Differisci, because keeping the command at once takes a copy of this record.
    // Prepara uses both to save what the host writes to it in the meantime.
    if (!costruzione_->Pronta())
        recordOspite_ = record;
    if (Differisci([this, record] { Collega(record); }))
        return;
    // The editor keeps the pointer and does not own the record, which must outlive the link; null
    // ends it. Linking a record immediately writes the form's present state over it.
    record_ = record;
    Sincronizza();
}

FinestraMostrata EditorSerramento::LeggiFinestra() const
{
    PreparaPerLettura();
    FinestraMostrata f;
    LeggiFinestraIn(f);
    return f;
}

// Stores the boxes as texts, so that an empty one remains distinct from 0 when the record is shown
// again.
void EditorSerramento::LeggiFinestraIn(FinestraMostrata& f) const
{
    // No choice is stored as origin 0, and the pane count as at least 1. The other lists keep -1
    // for no choice.
    f.OrigineDimensioni = std::max(0, cboorigineDatiDimensioni->currentIndex());
    f.Composizione = Composizione;
    f.Ag = txtAg->text();
    f.Af = txtAf->text();
    f.Ap = txtAp->text();
    f.Lg = txtLg->text();
    f.NumeroLastre = std::max(1, cboNumLastre->currentIndex() + 1);
    f.OrigineTelaio = cboOrigineDatiTelaio->currentIndex();
    f.TipoTelaio = cboTipoTelaio->currentIndex();
    f.CoefficienteD = txtCoeffD->text();
    f.Distanza = txtDistanzaMet->text();
    f.A2 = txtA2->text();
    f.A7 = txtA7->text();
    f.A4 = txtA4->text();
    f.A8 = txtA8->text();
    f.Uf = txtKTelaio->text();
    f.OriginePannelli = cboOrigineDatiPannelli->currentIndex();
    f.Up = txtTrasmittanzaPannelli->text();
    f.OrigineVetro = cboOrigineDatiVetro->currentIndex();
    f.Vetri.clear();
    for (int r = 1; r <= RigheVetri(); ++r)
        f.Vetri.append(VetroMostrato{Cella(r, 0), Cella(r, 1), Cella(r, 2), Cella(r, 3), Cella(r, 4), Cella(r, 5)});
    f.Ug = txtKVetro->text();
    f.OrigineDistanziatore = cboOrigineDatiDistanziatore->currentIndex();
    f.TipoTelaioDistanziatore = cbpTipoTelaioDist->currentIndex();
    f.Trattamento = cboTrattamento->currentIndex();
    f.Efficienza = chkefficienza->isChecked();
    f.PsiG = txtTrasmittanzaDistanziatore->text();
}

// Lists come first, then boxes, then panes: the list reactions lay out the grid rows and move
// other lists, and the stored texts must have the last word.
void EditorSerramento::MostraFinestra(const FinestraMostrata& f)
{
    if (Differisci([this, f] { MostraFinestra(f); }))
        return;
    mostrando_ = true;
    if (rifiutate_)
        rifiutate_->Azzera();
    // An index past the end of the list becomes no choice.
    const auto indice = [](ComboScelta* c, int i) {
        if (i >= c->count())
            i = -1;
        if (c->currentIndex() != i)
            c->setCurrentIndex(i);
    };
    indice(cboorigineDatiDimensioni, f.OrigineDimensioni);
    Composizione = f.Composizione;
    // A stored count outside 1 to 3 is brought to the nearest end: 0 gives index 0, 5 gives index
    // 2.
    indice(cboNumLastre, std::clamp(f.NumeroLastre, 1, 3) - 1);
    indice(cboOrigineDatiTelaio, f.OrigineTelaio);
    indice(cboTipoTelaio, f.TipoTelaio);
    indice(cboOrigineDatiPannelli, f.OriginePannelli);
    indice(cboOrigineDatiVetro, f.OrigineVetro);
    indice(cboOrigineDatiDistanziatore, f.OrigineDistanziatore);
    // After the frame kind and the spacer's origin, whose reactions may move this list, so that
    // the stored kind stands.
    indice(cbpTipoTelaioDist, f.TipoTelaioDistanziatore);
    indice(cboTrattamento, f.Trattamento);
    chkefficienza->setChecked(f.Efficienza);
    txtAg->setText(f.Ag);
    txtAf->setText(f.Af);
    txtAp->setText(f.Ap);
    txtLg->setText(f.Lg);
    txtCoeffD->setText(f.CoefficienteD);
    txtDistanzaMet->setText(f.Distanza);
    txtA2->setText(f.A2);
    txtA7->setText(f.A7);
    txtA4->setText(f.A4);
    txtA8->setText(f.A8);
    txtKTelaio->setText(f.Uf);
    txtTrasmittanzaPannelli->setText(f.Up);
    txtKVetro->setText(f.Ug);
    txtTrasmittanzaDistanziatore->setText(f.PsiG);
    // Waits until every box is filled, because the rules read one another's boxes: a Ug of 0 is
    // refused only if Ag is above 0.
    SvuotaZeriRifiutati();
    vsVetri->blockSignals(true);
    for (const VetroMostrato& v : f.Vetri) {
        for (int r = 1; r <= RigheVetri(); ++r) {
            // Panes are matched by label, not by position. One whose label is not in the grid,
            // such as a third pane in a window stored with two, is left out.
            if (Cella(r, 0) != v.Etichetta)
                continue;
            ImpostaCella(r, 1, v.Codice);
            ImpostaCella(r, 2, v.Conduttivita);
            ImpostaCella(r, 3, v.Emissivita);
            ImpostaCella(r, 4, v.Spessore);
            ImpostaCella(r, 5, v.TipoGas);
        }
    }
    // The zeros in the cells are treated like those in the boxes above.
    if (const RegolaCelle* regola = RegolaCelle::Di(vsVetri))
        regola->SvuotaZeriRifiutati();
    vsVetri->blockSignals(false);
    // Lowered before the closing steps, since Sincronizza copies nothing while it is set.
    mostrando_ = false;
    AggiornaUwSemplice();
    // Replaces the figure just written by AggiornaUwSemplice with one of three decimals, and shows
    // none when both the glass and the frame area are empty.
    if (!SenzaUw() && (!txtAg->text().isEmpty() || !txtAf->text().isEmpty()))
        lblKw->setText(Formato3(ValoriGriglia()[8]));
    else
        lblKw->clear();
    // The host's outer emissivity follows the glazing shown.
    if (RecuperaEmissivita)
        RecuperaEmissivita(cboOrigineDatiVetro->currentIndex() == 0
                               ? static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(Cella(1, 3)))
                               : -1.0f);
    Sincronizza();
    ResizeAltezza();
}

void EditorSerramento::CreaXML(const XmlNode& xn1, int numserr)
{
    Prepara();
    // A number outside 1 to 4 is ignored without a message, in LeggiXML too.
    if (numserr < 1 || numserr > 4)
        return;
    const FinestraMostrata f = LeggiFinestra();
    mElementoStruttura::CreaXMLSerramento(xn1, f, numserr);
}

void EditorSerramento::LeggiXML(const XmlNode& xn1, int numserr)
{
    Prepara();
    if (numserr < 1 || numserr > 4)
        return;
    // The reading starts from the form's present state. If it fails, the form is left as it was
    // and the messages gathered are not shown.
    FinestraMostrata f = LeggiFinestra();
    QStringList messaggi;
    if (!mElementoStruttura::LeggiXMLSerramento(xn1, f, numserr, Archivi(), &messaggi))
        return;
    for (const QString& m : messaggi)
        Segnala(m);
    MostraFinestra(f);
}

// --- Cell editors ------------------------------------------------------------------------------

DelegatoVetri::DelegatoVetri(EditorSerramento* editor) : QStyledItemDelegate(editor), serramento_(editor) {}

QWidget* DelegatoVetri::createEditor(QWidget* genitore, const QStyleOptionViewItem&, const QModelIndex& indice) const
{
    const int riga = indice.row() + 1;
    const int colonna = indice.column();
    // A null editor tells Qt that the cell cannot be edited, which covers grey cells and a
    // conductivity given by its code.
    if (!serramento_->CellaModificabile(riga, colonna))
        return nullptr;
    if (colonna == 1) {
        auto* c = new ComboScelta(genitore);
        // A code may be typed as well as picked; NoInsert keeps typed texts from becoming entries
        // of the list.
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->lineEdit()->setMaxLength(9);
        // The code is also stored as the entry's data, so that setModelData can take it without
        // cutting up the text.
        for (const auto& [codice, descrizione] : serramento_->ListaVetri())
            c->addItem(codice + QStringLiteral("  ") + descrizione, codice);
        return c;
    }
    if (colonna == 5) {
        auto* c = new ComboScelta(genitore);
        // A cell always holds an entry: Delete does not empty it.
        c->ImpostaCancellaConCanc(false);
        c->addItems(kGas);
        return c;
    }
    auto* e = new CasellaNumerica(genitore);
    e->Init(true, true, false, false, true);
    e->setMaxLength(9);
    // Just the first pane's emissivity is followed key by key, the one OrigineVetro reports to the
    // host.
    if (riga == 1 && colonna == 3)
        QObject::connect(e, &QLineEdit::textEdited, serramento_,
                         [s = serramento_](const QString& t) { s->EmissivitaInDigitazione(t); });
    return e;
}

void DelegatoVetri::initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opzione, indice);
    // After the standard options, which would otherwise overwrite the colour of a refused cell.
    CelleRifiutate::Colora(opzione, indice);
}

void DelegatoVetri::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    const QString testo = indice.data().toString();
    if (auto* c = qobject_cast<QComboBox*>(editor)) {
        if (c->isEditable()) {
            // Choosing no entry empties the edit text, so it must come before the cell's text is
            // put in.
            c->setCurrentIndex(-1);
            c->setEditText(testo);
            // As in the number cells, the keys typed replace the code shown.
            c->lineEdit()->selectAll();
        } else {
            // The match ignores letter case. A text not in the list, an empty one included, opens
            // on the first entry, so confirming it gives "Aria".
            const int i = c->findText(testo, Qt::MatchFixedString);
            c->setCurrentIndex(std::max(0, i));
        }
        return;
    }
    if (auto* e = qobject_cast<QLineEdit*>(editor))
        e->setText(testo);
}

// Writes nothing to the model itself: ConfermaCellaVetri stores the text, accepted or marked, and
// starts the calculations.
void DelegatoVetri::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& indice) const
{
    QString testo;
    if (auto* c = qobject_cast<QComboBox*>(editor)) {
        testo = c->currentText();
        if (c->isEditable()) {
            // The list completes a typed code with its description ("VET01  Vetro
            // float"), in whatever letter case the code was typed: the code is
            // what precedes the two blanks.
            const int i = c->findText(testo, Qt::MatchFixedString);
            // A full entry gives its code from the data. A text that matches none, such as "VET01
            // Ve", is cut at the two blanks and gives "VET01"; a plain "VET01" passes unchanged.
            if (i >= 0)
                testo = c->itemData(i).toString();
            else if (const qsizetype separa = testo.indexOf(QStringLiteral("  ")); separa > 0)
                testo = testo.left(separa);
        }
    } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
        testo = e->text();
    }
    serramento_->ConfermaCellaVetri(indice.row() + 1, indice.column(), testo);
}
