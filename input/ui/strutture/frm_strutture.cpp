/*
 * Edits one building component: the page builds its panels, shows the component's record in them
 * and checks it before it is stored. Typed text goes straight into componente_, while a choice or
 * tick normally passes through ApplicaScelta, which changes the record, drops calculated figures
 * that no longer fit and redraws with MostraValori and ImpostaVideataComponente. While
 * aggiornando_ is set, signals come from a redraw and are not edits; InCaricamento marks a
 * component being loaded or reset. elemento_ holds the layers, windows and results. The panels
 * must exist before fields, rules and sub-editors are connected to them.
 */
#include "input/ui/strutture/frm_strutture.h"

#include "app/contesto_applicazione.h"
#include "app/liste_ponti_termici_impianti.h"
#include "app/liste_strutture.h"
#include "app/liste_zona.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "engine/indices/verifica_limiti.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/guardia_scelte.h"
#include "input/ui/icone_stile.h"
#include "input/ui/prospetti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/strutture/dialoghi_strati.h"
#include "input/ui/strutture/frm_stru_pavimenti.h"
#include "input/ui/strutture/scheda_igrometrica.h"
#include "input/ui/strutture/selettore_pavimento.h"
#include "input/ui/strutture/sotto_editori.h"
#include "input/ui/verificatore_campi.h"

#include <QAction>
#include <algorithm>
#include <array>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QDropEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using namespace TipoStruttura;

const QString kSuggerimentoSezione = QStringLiteral("Fare click per attivare/disattivare il contenuto");
const QString kNorma113001 = QStringLiteral("UNI/TS 11300-1:2008 ");

// A line of the editor: caption, field and what stands beside it.
QWidget* Riga(QWidget* genitore, const QString& didascalia, QWidget* campo, QWidget* accanto = nullptr,
              const QString& nome = {})
{
    // The row owns the caption, the field and the side widget, so a caller that keeps the returned
    // pointer can hide or show the three together. An empty nome leaves the row unnamed.
    auto* riga = new QWidget(genitore);
    if (!nome.isEmpty())
        riga->setObjectName(nome);
    auto* l = new QHBoxLayout(riga);
    l->setContentsMargins(0, 0, 0, 0);
    auto* etichetta = new QLabel(didascalia, riga);
    // A shared minimum width lines the fields up below each other. A caption wider than 260 pixels
    // pushes its own field further right.
    etichetta->setMinimumWidth(260);
    etichetta->setBuddy(campo);
    l->addWidget(etichetta);
    // Moved into the line: shown with it (a move hides a widget).
    campo->setParent(riga);
    campo->show();
    l->addWidget(campo, 1);
    // The side widget was made with another parent, so it is moved and shown in the same way as
    // the field. With a null accanto the field simply fills the rest of the row.
    if (accanto) {
        accanto->setParent(riga);
        accanto->show();
        l->addWidget(accanto);
    }
    return riga;
}

// Makes the button without saying what it opens: CollegaCampi ties each one to its click method,
// which picks the table file and the box that gets the answer.
QToolButton* PulsanteProspetto(QWidget* genitore, const QString& nome)
{
    auto* b = new QToolButton(genitore);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Prospetto"));
    return b;
}

// Makes a number box that holds its value as text; lunghezza counts characters, not a numeric
// range. The lineic transmittance and the outdoor mean temperature pass true for negativo, as both
// can lie below zero; the other boxes made here pass false.
CasellaNumerica* Casella(QWidget* genitore, const QString& nome, bool negativo, int lunghezza)
{
    auto* c = new CasellaNumerica(genitore);
    c->setObjectName(nome);
    c->Init(negativo, true, false, false, true);
    c->setMaxLength(lunghezza);
    c->setMaximumWidth(110);
    return c;
}

// The list is filled here, before CollegaCampi gives it a reaction, so filling it cannot run an
// edit of the record.
ComboScelta* Combo(QWidget* genitore, const QString& nome, const QStringList& voci)
{
    auto* c = new ComboScelta(genitore);
    c->setObjectName(nome);
    c->Riempi(voci);
    return c;
}

QGroupBox* Gruppo(QWidget* genitore, const QString& titolo, const QString& nome)
{
    auto* g = new QGroupBox(titolo, genitore);
    g->setObjectName(nome);
    return g;
}

// Writing the same text again would still move the caret to the end of the box. As MostraValori
// runs after each rule and choice, the comparison keeps the caret where the user left it.
void ImpostaSeDiverso(QLineEdit* casella, const QString& testo)
{
    if (casella->text() != testo)
        casella->setText(testo);
}

// An index beyond the list selects nothing instead of a wrong entry: with 4 entries, index 6
// becomes -1 and index 3 is kept. A stored -1 also means no choice.
void ImpostaIndice(ComboScelta* combo, int indice)
{
    if (combo->currentIndex() != indice)
        combo->setCurrentIndex(indice < combo->count() ? indice : -1);
}

// Compares the entries as texts, in order, and refills on a difference alone. A refill disturbs
// the current choice, so MostraValori calls this before it sets the index of the same list.
void RiempiSeDiverso(ComboScelta* combo, const QStringList& voci)
{
    QStringList attuali;
    for (int i = 0; i < combo->count(); ++i)
        attuali << combo->itemText(i);
    if (attuali != voci)
        combo->Riempi(voci, {}, false);
}

} // namespace

// Gives callers the page without the choice of its class: progetto true makes the project's
// editor, false the archive's. The caller's parent widget owns the result.
frmStrutture* CreaPaginaStrutture(ContestoApplicazione& contesto, bool progetto, QWidget* parent)
{
    return new frmStrutture(contesto, progetto, parent);
}

frmStrutture::frmStrutture(ContestoApplicazione& contesto, bool progetto, QWidget* parent)
    : PaginaInput(contesto, parent), Strutture_Progetto(progetto)
{
    // Kept true until the page is filled, so that signals from the building steps do not clear
    // results, ask questions or replace values as a user's choice would.
    InCaricamento = true;
    setObjectName(progetto ? mPagine::StruttureProgetto : mPagine::StruttureArchivio);
    SchedaRibbon = 0;
    GruppoSpazioLavoro = 0;
    IndicePagina = progetto ? 6 : 5;

    // One table window serves the whole page. ApriProspetto sets the box that waits for a value,
    // and the window hands that box back with the answer.
    Prospetto = new frmMarkup(this);
    connect(Prospetto, &frmMarkup::RitornaRisultato, this, &frmStrutture::Prospetto_RitornaRisultato);
    // The sub-editors are made before the panels because CostruisciSerramenti puts them into its
    // tabs and into the floor section. Their controls may be made later, which is why Prepara and
    // QuandoFatto are used below.
    frmSerramenti1 = mSottoEditoriStrutture::NuovoSerramenti(this);
    frmSerramenti1->setObjectName(QStringLiteral("frmSerramenti1"));
    frmSerramenti2 = mSottoEditoriStrutture::NuovoSerramenti(this);
    frmSerramenti2->setObjectName(QStringLiteral("frmSerramenti2"));
    frmStruPav = mSottoEditoriStrutture::NuovoStruPavimenti(this);
    frmStruPav->setObjectName(QStringLiteral("frmStruPav"));
    elemento_.Azzera();
    // The user's archive is looked up in both editors; the stored element is
    // shown as it is, without its reactions.
    CaricaDaArchivio = [this](const QString& codice) {
        // The import writes into componente_ and elemento_ directly. When it fails, the lambda
        // returns before any redraw and reports no problem texts, so the boxes go on showing what
        // they did.
        ContestoApplicazione& ctx = Contesto();
        QStringList problemi;
        if (!mElementoStruttura::CaricaDaArchivio(ctx.DocArchivioStrutture, codice, ValidazioneInCorso, componente_,
                                                  elemento_, Strutture_Progetto,
                                                  ArchiviMateriali{ctx.DocMateriali, ctx.DocMaterialiUtente}, &problemi))
            return;
        // A code already typed stays (the import fills an empty code only).
        if (componente_.Codice.isEmpty())
            componente_.Codice = codice;
        // Shown in this order, component first and element second, and before the warnings, so
        // that a message about a material refers to layers already on the screen.
        MostraComponente();
        MostraElemento();
        for (const QString& p : problemi)
            ctx.Messaggi().Messaggio(p, TipoMessaggio::Avviso);
    };

    // The component list sits above the panels, outside the scrolling area.
    GBoxGriglia = Gruppo(this, QString(), QStringLiteral("GBoxGriglia"));
    auto* lg = new QVBoxLayout(GBoxGriglia);
    auto* vuota = new QLabel(QStringLiteral("Nessuna struttura disponibile!"), GBoxGriglia);
    vuota->setObjectName(QStringLiteral("lblNessunaStruttura"));
    lg->addWidget(vuota);
    // The unchecked cast relies on the page's own layout being a QVBoxLayout. Position 0 puts the
    // list above the widgets already in it.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, GBoxGriglia);

    // The calculated figures are written from the record, not from a box: a
    // choice that empties them names them as values held elsewhere.
    ValoriAltrove = [this] { return RisultatiNominati(); };

    // The builders add their panels to the body one after the other, so the order of these calls
    // is the order on the screen. CollegaCampi and ImpostaRegole use the widgets' pointers and
    // must come after them.
    CostruisciGenerale();
    CostruisciOpaco();
    CostruisciPonteTermico();
    CostruisciSerramenti();
    CostruisciIgrometrica();
    CostruisciRisultati();
    CollegaCampi();
    CostruisciCalcolo();
    CollegaSottoEditori();
    ImpostaRegole();
    // The hygrothermal part belongs to the project's editor alone. In the archive Igrometria stays
    // without an object, which is why later code tests it before use.
    if (Strutture_Progetto) {
        Igrometria = new SchedaIgrometrica(*this);
        CalcolaCondizioniAlContorno = [this] { Igrometria->CalcolaCondizioniAlContorno(); };
        EseguiVerificaIgrometrica = [this] { return Igrometria->EseguiVerificaIgrometrica(); };
    }

    // The search box of the bar (the list's search plugs in here).
    txtCerca = new QLineEdit(crnPulsanti());
    txtCerca->setObjectName(QStringLiteral("txtCerca"));
    txtCerca->setPlaceholderText(QStringLiteral("Cerca"));
    QFont corsivo = txtCerca->font();
    corsivo.setItalic(true);
    txtCerca->setFont(corsivo);
    txtCerca->setMaximumWidth(220);
    if (auto* lb = qobject_cast<QHBoxLayout*>(crnPulsanti()->layout()))
        lb->insertWidget(0, txtCerca);

    // The commands below are kept as replaceable functions. The bar's signals look them up at the
    // moment of the click, so a function set later takes effect without a new connection, and an
    // empty one does nothing.
    CostruisciElenco();
    // Save stores the component in the document; Restore shows the stored
    // one again.
    SalvaComponente = [this] { PBSalva_Click(); };
    // The page's record is the component shown.
    RecordModificato = [this] { return modificato_; };
    // Leaving the shown component goes through ConfermaUscitaComponente, while RecordModificato
    // reports modificato_, the flag that AzzeraVideata and the end of this constructor clear.
    ConfermaRecord = [this] { return ConfermaUscitaComponente(); };
    RipristinaComponente = [this] { SelezioneCambiata(); };
    connect(crnPulsanti(), &BarraPulsanti::Salva, this, [this] {
        if (SalvaComponente)
            SalvaComponente();
    });
    connect(crnPulsanti(), &BarraPulsanti::Ripristina, this, [this] {
        if (RipristinaComponente)
            RipristinaComponente();
    });

    PulsantiFuoriDalTab(Corpo());
    CompletaCostruzione();
    // A sub-editor whose controls are made when first needed gets then what
    // the page's own controls got here.
    const auto completa = [this](QWidget* parte) {
        PulsantiFuoriDalTab(parte);
        CompletaCostruzione(parte);
        CollegaModifiche();
    };
    // Registered before AzzeraVideata and ImpostaVideataComponente, since the latter may call
    // Prepara and so make the controls. Each callback receives its own editor and treats just that
    // part, then CollegaModifiche looks for the new controls.
    frmSerramenti1->QuandoFatto([completa, s = frmSerramenti1] { completa(s); });
    frmSerramenti2->QuandoFatto([completa, s = frmSerramenti2] { completa(s); });
    frmStruPav->QuandoFatto([completa, s = frmStruPav] { completa(s); });
    // Gives record and boxes their empty state while InCaricamento is still true. The method
    // restores the flag it found, so it has to be cleared separately on the next line.
    AzzeraVideata();
    InCaricamento = false;
    ImpostaVideataComponente();
    CaricaGrigliaStrutture();
    CollegaModifiche();
    // Cleared as the last step: filling the list and arranging the panels changes boxes, and a
    // page just opened must not count as edited.
    modificato_ = false;
}

frmStrutture::~frmStrutture()
{
    // A cell editor still open commits its text when it loses the focus, and
    // that runs the editor's reactions: let it happen now, while the editor's
    // records are still alive, not while the window's children are deleted.
    if (QWidget* fuoco = QApplication::focusWidget(); fuoco && isAncestorOf(fuoco))
        fuoco->clearFocus();
    // The hygrothermal sheets filter the boundary grid's events and read this
    // editor: they go before the grid gets its last events from ~QWidget.
    delete Igrometria;
    // Set to null because the base class destructors still send events to this page's widgets, and
    // code that tests Igrometria must find no object then.
    Igrometria = nullptr;
}

// --- Building the editor ------------------------------------------------------------

void frmStrutture::CostruisciGenerale()
{
    // Holds the data shared by the kinds of component: code, description, kind, origin, position,
    // surface resistances and legal checks. Rows kept in a crn... member are switched by
    // ImpostaVideataComponente; the others stay in view with the panel.
    GBoxGenerale = Gruppo(Corpo(), QString(), QStringLiteral("GBoxGenerale"));
    auto* l = new QVBoxLayout(GBoxGenerale);

    txtCodice = new QLineEdit(GBoxGenerale);
    txtCodice->setObjectName(QStringLiteral("txtCodice"));
    txtCodice->setMaxLength(20);
    txtCodice->setMaximumWidth(200);
    btnImporta = new QPushButton(QStringLiteral("Importa da archivio"), GBoxGenerale);
    btnImporta->setObjectName(QStringLiteral("btnImporta"));
    btnImporta->setEnabled(false); // the import plugs in with the component list
    l->addWidget(Riga(GBoxGenerale, QStringLiteral("Codice"), txtCodice, btnImporta));
    // The archive cannot import from itself, so the button exists there but stays hidden. It is
    // made in both cases so that code using the pointer needs no test.
    btnImporta->setVisible(Strutture_Progetto);
    txtDescrizione = new QLineEdit(GBoxGenerale);
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    txtDescrizione->setMaxLength(64);
    l->addWidget(Riga(GBoxGenerale, QStringLiteral("Descrizione"), txtDescrizione));
    txtDescrizione1 = new QLineEdit(GBoxGenerale);
    txtDescrizione1->setObjectName(QStringLiteral("txtDescrizione1"));
    txtDescrizione1->setMaxLength(64);
    l->addWidget(Riga(GBoxGenerale, QStringLiteral("Descrizione aggiuntiva"), txtDescrizione1));
    // The entries offered differ between project and archive, yet the list index is used directly
    // as TipoComponente. The order of the entries must therefore match the constants of
    // TipoStruttura.
    cboComponente = Combo(GBoxGenerale, QStringLiteral("cboComponente"),
                          mListeStrutture::TipiComponenteOfferti(Strutture_Progetto));
    l->addWidget(Riga(GBoxGenerale, QStringLiteral("Tipo di componente"), cboComponente));

    cboSpeciali = Combo(GBoxGenerale, QStringLiteral("cboSpeciali"), mListeStrutture::ListaTipiSpeciale());
    crnSpeciali = Riga(GBoxGenerale, QStringLiteral("Tipo di componente speciale"), cboSpeciali, nullptr,
                       QStringLiteral("crnSpeciali"));
    l->addWidget(crnSpeciali);

    crnSerramentoDoppio = new QWidget(GBoxGenerale);
    crnSerramentoDoppio->setObjectName(QStringLiteral("crnSerramentoDoppio"));
    auto* ls = new QVBoxLayout(crnSerramentoDoppio);
    ls->setContentsMargins(0, 0, 0, 0);
    cboTipoSerramento = Combo(crnSerramentoDoppio, QStringLiteral("cboTipoSerramento"),
                              mListeStrutture::ListaTipiSerramento());
    ls->addWidget(Riga(crnSerramentoDoppio, QStringLiteral("Tipo di serramento"), cboTipoSerramento));
    txtDistanzaTelai = Casella(crnSerramentoDoppio, QStringLiteral("txtDistanzaTelai"), false, 9);
    crnDistanzaTelai = Riga(crnSerramentoDoppio, QStringLiteral("Distanza tra i due telai [mm]"), txtDistanzaTelai,
                            nullptr, QStringLiteral("crnDistanzaTelai"));
    // Fetches the caption that Riga made inside the row. ImpostaVideataComponente rewrites it when
    // the arrangement supplies a text, so this row must keep its caption as the first label found.
    lblDistanza = crnDistanzaTelai->findChild<QLabel*>();
    lblDistanza->setObjectName(QStringLiteral("lblDistanza"));
    ls->addWidget(crnDistanzaTelai);
    cboOrigineDatiFinestrati = Combo(crnSerramentoDoppio, QStringLiteral("cboOrigineDatiFinestrati"),
                                     mListeStrutture::ListaOriginiDatiFinestrati());
    ls->addWidget(Riga(crnSerramentoDoppio, QStringLiteral("Origine dati"), cboOrigineDatiFinestrati, nullptr,
                       QStringLiteral("crnOriginedatiFinestrati")));
    l->addWidget(crnSerramentoDoppio);

    cboOrigineDatiOpaco =
        Combo(GBoxGenerale, QStringLiteral("cboOrigineDatiOpaco"), mListeStrutture::ListaOriginiDatiOpaco());
    crnOriginedatiOpaco = Riga(GBoxGenerale, QStringLiteral("Origine dati"), cboOrigineDatiOpaco, nullptr,
                               QStringLiteral("crnOriginedatiOpaco"));
    l->addWidget(crnOriginedatiOpaco);
    cboTipoPavimento = Combo(GBoxGenerale, QStringLiteral("cboTipoPavimento"), mListeStrutture::ListaTipiPavimento());
    crnTipoPavimento = Riga(GBoxGenerale, QStringLiteral("Tipo di pavimento"), cboTipoPavimento, nullptr,
                            QStringLiteral("crnTipoPavimento"));
    l->addWidget(crnTipoPavimento);
    cboGiacitura = Combo(GBoxGenerale, QStringLiteral("cboGiacitura"), mListeStrutture::ListaGiaciture());
    crnGiacitura =
        Riga(GBoxGenerale, QStringLiteral("Giacitura"), cboGiacitura, nullptr, QStringLiteral("crnGiacitura"));
    l->addWidget(crnGiacitura);

    GBoxRs = Gruppo(GBoxGenerale, QStringLiteral("Resistenze superficiali"), QStringLiteral("GBoxRs"));
    auto* lr = new QHBoxLayout(GBoxRs);
    txtRsi = Casella(GBoxRs, QStringLiteral("txtRsi"), false, 5);
    btnRSi = PulsanteProspetto(GBoxRs, QStringLiteral("btnRSi"));
    lr->addWidget(Riga(GBoxRs, QStringLiteral("Resistenza superficiale interna Rsi [m²K/W]"), txtRsi, btnRSi,
                       QStringLiteral("crnRsi")));
    txtRse = Casella(GBoxRs, QStringLiteral("txtRse"), false, 5);
    btnRse = PulsanteProspetto(GBoxRs, QStringLiteral("btnRse"));
    lr->addWidget(Riga(GBoxRs, QStringLiteral("Resistenza superficiale esterna Rse [m²K/W]"), txtRse, btnRse,
                       QStringLiteral("crnRse")));
    l->addWidget(GBoxRs);

    GBoxVerifiche = Gruppo(GBoxGenerale, QStringLiteral("Verifiche di legge"), QStringLiteral("GBoxVerifiche"));
    auto* lv = new QVBoxLayout(GBoxVerifiche);
    // Three rows by five columns: row 0 holds titles, row 1 the ticks and the position, row 2 the
    // limits. LeggiVerifiche, MostraValori and AzzeraVideata address cells by these numbers and
    // take the items as present.
    rc = new QTableWidget(3, 5, GBoxVerifiche);
    rc->setObjectName(QStringLiteral("rc"));
    rc->horizontalHeader()->hide();
    rc->verticalHeader()->hide();
    const QStringList titoli{QStringLiteral("Trasmittanza"), QStringLiteral("Trasmittanza periodica"),
                             QStringLiteral("Massa superficiale"), QStringLiteral("Condensa"),
                             QStringLiteral("Giacitura")};
    for (int c = 0; c < 5; ++c) {
        auto* t = new QTableWidgetItem(titoli[c]);
        t->setFlags(Qt::ItemIsEnabled);
        rc->setItem(0, c, t);
        auto* v = new QTableWidgetItem;
        // Columns 0 to 3 can be ticked but not typed in, since the editable flag is left out.
        // Column 4 keeps the default flags of a table item, so the position can be edited.
        if (c < 4) {
            v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            v->setCheckState(Qt::Unchecked);
        }
        rc->setItem(1, c, v);
        // The limit cells are read-only: AggiornaLimiti is called when a tick or the position
        // changes, and a reset empties them.
        auto* limite = new QTableWidgetItem;
        limite->setFlags(Qt::ItemIsEnabled);
        rc->setItem(2, c, limite);
        rc->setColumnWidth(c, c < 4 ? 100 : 267);
    }
    rc->horizontalHeader()->setStretchLastSection(true);
    // The grid is fixed at exactly three rows plus 4 pixels for its frame, so it needs no vertical
    // scroll bar: with rows of 30 pixels the height is 94.
    rc->setFixedHeight(rc->rowHeight(0) * 3 + 4);
    lv->addWidget(rc);
    l->addWidget(GBoxVerifiche);
    // The checks grid is built for the archive too, because MostraValori writes its cells in both
    // editors; there it is merely not shown.
    GBoxVerifiche->setVisible(Strutture_Progetto);

    AggiungiAlCorpo(GBoxGenerale);
}

void frmStrutture::CostruisciOpaco()
{
    // Groups what depends on a layered or opaque component: the layers, the solar absorption and
    // the roller-shutter box. The three parts are switched separately inside this one container.
    crnOpaco = new QWidget(Corpo());
    crnOpaco->setObjectName(QStringLiteral("crnOpaco"));
    auto* l = new QVBoxLayout(crnOpaco);
    l->setContentsMargins(0, 0, 0, 0);

    TabComposizione = new SezioneComprimibile(QStringLiteral("Stratigrafia dall'interno verso l'esterno"), crnOpaco);
    TabComposizione->setObjectName(QStringLiteral("TabComposizione"));
    TabComposizione->Intestazione()->setToolTip(kSuggerimentoSezione);
    auto* lc = new QVBoxLayout(TabComposizione->Contenuto());
    lblToolbar = new QToolBar(TabComposizione->Contenuto());
    lblToolbar->setObjectName(QStringLiteral("lblToolbar"));
    lblToolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    struct Pulsante
    {
        const char* tag;
        QStyle::StandardPixmap icona; // stand-ins for the icons 601-604, 606 and 5
    };
    // The tag is at once the button's text, its tooltip and the command. "Sposta giù" holds a
    // non-ASCII letter, so the tags are read as UTF-8.
    const Pulsante pulsanti[] = {{"Aggiungi", QStyle::SP_FileDialogNewFolder},
                                 {"Elimina", QStyle::SP_TrashIcon},
                                 {"Sposta su", QStyle::SP_ArrowUp},
                                 {"Sposta giù", QStyle::SP_ArrowDown},
                                 {"Duplica", QStyle::SP_FileDialogDetailedView},
                                 {"Azzera", QStyle::SP_DialogResetButton}};
    for (const Pulsante& p : pulsanti) {
        const QString tag = QString::fromUtf8(p.tag);
        QAction* a = lblToolbar->addAction(mIconeStile::Standard(style(), p.icona), tag);
        a->setToolTip(tag);
        a->setData(tag);
        // The command is sent in lower case, so "Aggiungi" arrives in ToolBarComponenti as
        // "aggiungi". A handler must compare with the lower-case form.
        connect(a, &QAction::triggered, this, [this, tag] { ToolBarComponenti(tag.toLower()); });
    }
    lc->addWidget(lblToolbar);
    // Ten columns, of which column 0 is hidden below. Cell numbers used elsewhere, as in
    // NomeStrato, count the hidden column, so the code is column 1 and the thickness column 5.
    rptComposizione = new QTableWidget(1, 10, TabComposizione->Contenuto());
    rptComposizione->setObjectName(QStringLiteral("rptComposizione"));
    rptComposizione->setHorizontalHeaderLabels(
        {QStringLiteral("Categoria"), QStringLiteral("Codice"), QStringLiteral("Descrizione"),
         QStringLiteral("Intonaco"), QStringLiteral("Conduttività\n[W/(m·K)]"), QStringLiteral("Spessore\n[m]"),
         QStringLiteral("Conduttanza\n[W/(m²·K)]"), QStringLiteral("Massa volumica\n[kg/m³]"),
         QStringLiteral("Capacità termica \nspecifica [J/(kg·K)]"), QStringLiteral("µ")});
    // The widths are divided by 15 in whole numbers to get pixels: 1300 gives 86, 2000 gives 133
    // and 900 gives 60. The first entry is unused because the loop starts at column 1.
    const int larghezze[] = {0, 1300, 2000, 900, 1200, 1200, 1200, 1500, 1800, 1200};
    for (int c = 1; c < 10; ++c)
        rptComposizione->setColumnWidth(c, larghezze[c] / 15);
    rptComposizione->setColumnHidden(0, true);
    rptComposizione->setMinimumHeight(6 * 26);
    lc->addWidget(rptComposizione);
    PBLimitaTrasm = new QPushButton(QStringLiteral("Limita trasmittanza"), TabComposizione->Contenuto());
    PBLimitaTrasm->setObjectName(QStringLiteral("PBLimitaTrasm"));
    // The fitting dialog sizes one layer against the limit shown in the checks.
    ApriLimitaTrasmittanza = [this](const DatiLimitaTrasmittanza& d, int& riga, double& spessore) {
        // The dialog returns a float while this hook hands out a double, hence the local variable.
        // On refusal the caller's thickness is left untouched; the leading :: picks the free
        // function rather than the member of the same name.
        float nuovo = 0.0f;
        if (!::ApriLimitaTrasmittanza(Contesto(), StratiPerLimite(elemento_.Strati), d.Limite, d.Rsi, d.Rse, this, riga,
                                      nuovo))
            return false;
        spessore = nuovo;
        return true;
    };
    lc->addWidget(PBLimitaTrasm, 0, Qt::AlignRight);
    l->addWidget(TabComposizione);

    GBoxFattoreSolare = Gruppo(crnOpaco, QStringLiteral("Fattore di assorbimento solare"),
                               QStringLiteral("GBoxFattoreSolare"));
    auto* lf = new QVBoxLayout(GBoxFattoreSolare);
    txtFattoreAssorbimentoSolare1 = Casella(GBoxFattoreSolare, QStringLiteral("txtFattoreAssorbimentoSolare1"), false, 9);
    btnProspFattoreAssorbimento = PulsanteProspetto(GBoxFattoreSolare, QStringLiteral("btnProspFattoreAssorbimento"));
    lf->addWidget(Riga(GBoxFattoreSolare, QStringLiteral("Fattore di assorbimento solare della superficie esterna"),
                       txtFattoreAssorbimentoSolare1, btnProspFattoreAssorbimento));
    l->addWidget(GBoxFattoreSolare);

    GBoxTrasmittanzaCass = Gruppo(crnOpaco, QStringLiteral("Trasmittanza termica del cassonetto"),
                                  QStringLiteral("GBoxTrasmittanzaCass"));
    auto* lt = new QVBoxLayout(GBoxTrasmittanzaCass);
    cboOriginecassonetti = Combo(GBoxTrasmittanzaCass, QStringLiteral("cboOriginecassonetti"),
                                 mListeStrutture::ListaOriginiCassonetti());
    lt->addWidget(Riga(GBoxTrasmittanzaCass, QStringLiteral("Origine dati"), cboOriginecassonetti));
    txtTrasmittanzaCass = Casella(GBoxTrasmittanzaCass, QStringLiteral("txtTrasmittanzaCass"), false, 9);
    btnProspettoA2 = PulsanteProspetto(GBoxTrasmittanzaCass, QStringLiteral("btnProspettoA2"));
    lt->addWidget(Riga(GBoxTrasmittanzaCass, QStringLiteral("Trasmittanza termica [W/(m²K)]"), txtTrasmittanzaCass,
                       btnProspettoA2));
    l->addWidget(GBoxTrasmittanzaCass);
    AggiungiAlCorpo(crnOpaco);
}

void frmStrutture::CostruisciPonteTermico()
{
    // The rows between origin and value belong to crnUNIPT, which is hidden as one block when the
    // psi value does not come from the standard's types. The value itself stands outside that
    // block and stays in view with the panel.
    fraPT = Gruppo(Corpo(), QStringLiteral("Ponte termico"), QStringLiteral("fraPT"));
    auto* l = new QVBoxLayout(fraPT);
    cboOrigineDatiPonteTermico = Combo(fraPT, QStringLiteral("cboOrigineDatiPonteTermico"),
                                       mArrayCombo1::ListaOriginiPsiPonteTermico());
    l->addWidget(Riga(fraPT, QStringLiteral("Origine dati"), cboOrigineDatiPonteTermico));
    crnUNIPT = new QWidget(fraPT);
    crnUNIPT->setObjectName(QStringLiteral("crnUNIPT"));
    auto* lu = new QVBoxLayout(crnUNIPT);
    lu->setContentsMargins(0, 0, 0, 0);
    cboTipoPonteTermico =
        Combo(crnUNIPT, QStringLiteral("cboTipoPonteTermico"), mArrayCombo1::ListaTipiPonteTermico());
    btnProspettoTrasmittanza = PulsanteProspetto(crnUNIPT, QStringLiteral("btnProspettoTrasmittanza"));
    lu->addWidget(Riga(crnUNIPT, QStringLiteral("Tipo di ponte termico"), cboTipoPonteTermico, btnProspettoTrasmittanza));
    cboDimensioni = Combo(crnUNIPT, QStringLiteral("cboDimensioni"), mArrayCombo1::ListaDimensioniPonteTermico());
    lu->addWidget(Riga(crnUNIPT, QStringLiteral("Sistema di dimensioni"), cboDimensioni));
    auto* valori = new QWidget(crnUNIPT);
    auto* lg = new QGridLayout(valori);
    lg->setContentsMargins(0, 0, 0, 0);
    const QStringList titoli{QStringLiteral("Codice"), QStringLiteral("Interne"), QStringLiteral("Totali interne"),
                             QStringLiteral("Esterne")};
    // Pairs each member pointer with its object name by position, so one loop can create the four
    // labels. titoli, etichette and nomi must keep the same order: index 2 is the total internal
    // dimension in all three.
    QLabel** etichette[] = {&lblCodice, &lblInt, &LblTotInt, &lblEst};
    const char* nomi[] = {"lblCodice", "lblInt", "LblTotInt", "lblEst"};
    for (int i = 0; i < 4; ++i) {
        lg->addWidget(new QLabel(titoli[i], valori), 0, i);
        *etichette[i] = new QLabel(QStringLiteral("---"), valori);
        (*etichette[i])->setObjectName(QString::fromLatin1(nomi[i]));
        lg->addWidget(*etichette[i], 1, i);
    }
    lu->addWidget(valori);
    l->addWidget(crnUNIPT);
    // Negative input is allowed here because a lineic transmittance can be below zero, for example
    // at an outer corner measured with external dimensions.
    TxtTrasmittanzaPT = Casella(fraPT, QStringLiteral("TxtTrasmittanzaPT"), true, 9);
    l->addWidget(Riga(fraPT, QStringLiteral("Trasmittanza termica lineica [W/(mK)]"), TxtTrasmittanzaPT, nullptr,
                      QStringLiteral("crnTrasmittanzaPT")));
    AggiungiAlCorpo(fraPT);
}

void frmStrutture::CostruisciSerramenti()
{
    // Both window editors sit in the tabs from the start. ImpostaVideataComponente hides the
    // second tab and sets the titles, so the texts given here are placeholders.
    TabSerramenti = new QTabWidget(Corpo());
    TabSerramenti->setObjectName(QStringLiteral("TabSerramenti"));
    TabSerramenti->addTab(frmSerramenti1, QStringLiteral("Dati serramento"));
    TabSerramenti->addTab(frmSerramenti2, QStringLiteral("Dati serramento"));
    AggiungiAlCorpo(TabSerramenti);

    TabResTapparelle = new SezioneComprimibile(
        QStringLiteral("Resistenza termica aggiuntiva (per finestre dotate di tapparelle abbassate) "), Corpo());
    TabResTapparelle->setObjectName(QStringLiteral("TabResTapparelle"));
    TabResTapparelle->Intestazione()->setToolTip(kSuggerimentoSezione);
    auto* lt = new QVBoxLayout(TabResTapparelle->Contenuto());
    // The whole group hangs on the tick of this box, whose reaction is ScegliTapparelle. Unlike
    // the lists, it stores a yes or no in the record.
    fpTapparelle = new RiquadroSpuntabile(QStringLiteral("Chiusure oscuranti"), TabResTapparelle->Contenuto());
    fpTapparelle->setObjectName(QStringLiteral("fpTapparelle"));
    auto* lf = new QVBoxLayout(fpTapparelle);
    cboOrigineDatiTapparelle = Combo(fpTapparelle, QStringLiteral("cboOrigineDatiTapparelle"),
                                     mListeStrutture::ListaOriginiDatiTapparelle());
    lf->addWidget(Riga(fpTapparelle, QStringLiteral("Origine dati"), cboOrigineDatiTapparelle, nullptr,
                       QStringLiteral("crnOriginedatiTapparelle")));
    crnTipoTapparella = new QWidget(fpTapparelle);
    crnTipoTapparella->setObjectName(QStringLiteral("crnTipoTapparella"));
    auto* ltt = new QVBoxLayout(crnTipoTapparella);
    ltt->setContentsMargins(0, 0, 0, 0);
    cboTipotapparella =
        Combo(crnTipoTapparella, QStringLiteral("cboTipotapparella"), mListeStrutture::ListaTipiTapparella());
    ltt->addWidget(Riga(crnTipoTapparella, QStringLiteral("Tipo di chiusura"), cboTipotapparella));
    cboPermeabilita = Combo(crnTipoTapparella, QStringLiteral("cboPermeabilita"),
                            mListeStrutture::ListaPermeabilitaTapparella());
    ltt->addWidget(Riga(crnTipoTapparella, QStringLiteral("Permeabilità all'aria"), cboPermeabilita));
    lf->addWidget(crnTipoTapparella);
    auto* crnResTapp = new QWidget(fpTapparelle);
    crnResTapp->setObjectName(QStringLiteral("crnResTapp"));
    auto* lr = new QVBoxLayout(crnResTapp);
    lr->setContentsMargins(0, 0, 0, 0);
    txtFShut = Casella(crnResTapp, QStringLiteral("txtFShut"), false, 9);
    lr->addWidget(Riga(crnResTapp,
                       QStringLiteral("Coefficiente di utilizzo della chiusura derivante dal profilo orario, "
                                      "f<sub>shut</sub>"),
                       txtFShut));
    // This box is not connected through the common binding of CollegaCampi: besides the record it
    // also updates a cell of the results grid. It may be locked, depending on the origin and the
    // kind of shutter.
    txtDR = Casella(crnResTapp, QStringLiteral("txtDR"), false, 9);
    btnProspettoC4 = PulsanteProspetto(crnResTapp, QStringLiteral("btnProspettoC4"));
    lr->addWidget(Riga(crnResTapp, QStringLiteral("Resistenza termica aggiuntiva ΔR [m²K/W]"), txtDR, btnProspettoC4));
    lf->addWidget(crnResTapp);
    lt->addWidget(fpTapparelle);
    AggiungiAlCorpo(TabResTapparelle);

    TabApportiSolari = new SezioneComprimibile(QStringLiteral("Apporti solari"), Corpo());
    TabApportiSolari->setObjectName(QStringLiteral("TabApportiSolari"));
    TabApportiSolari->Intestazione()->setToolTip(kSuggerimentoSezione);
    auto* la = new QVBoxLayout(TabApportiSolari->Contenuto());
    txtEmissivita = Casella(TabApportiSolari->Contenuto(), QStringLiteral("txtEmissivita"), false, 9);
    la->addWidget(Riga(TabApportiSolari->Contenuto(), QStringLiteral("Emissività della superficie esterna (ε)"),
                       txtEmissivita));
    auto* gbox = Gruppo(TabApportiSolari->Contenuto(), QStringLiteral("Trasmittanza di energia solare"),
                        QStringLiteral("GBoxApportiSolari"));
    auto* lgb = new QVBoxLayout(gbox);
    cmbOrigineGgln = Combo(gbox, QStringLiteral("cmbOrigineGgln"), ModuloB::ListaOriginiTrasmittanzaSolare());
    lgb->addWidget(Riga(gbox, QStringLiteral("Origine dati"), cmbOrigineGgln));
    cboTipoVetro = Combo(gbox, QStringLiteral("cboTipoVetro"), ModuloB::ListaTipiVetro());
    crnTipoVetro = Riga(gbox, QStringLiteral("Tipo di vetro"), cboTipoVetro, nullptr, QStringLiteral("crnTipoVetro"));
    lgb->addWidget(crnTipoVetro);
    // The solar transmittance can be typed or come from the glass type. MostraValori enables
    // either this box or the table button beside it, never both, from GglModificabile.
    txtggl = Casella(gbox, QStringLiteral("txtggl"), false, 5);
    btnProsp13 = PulsanteProspetto(gbox, QStringLiteral("btnProsp13"));
    lgb->addWidget(Riga(gbox, QStringLiteral("Trasmittanza solare, g<sub>gl,n</sub>"), txtggl, btnProsp13,
                        QStringLiteral("crnggln")));
    la->addWidget(gbox);
    AggiungiAlCorpo(TabApportiSolari);

    TabPavimenti = new SezioneComprimibile(
        QStringLiteral("Dati per il calcolo della trasmittanza termica stazionaria (UNI EN ISO 13370)"), Corpo());
    TabPavimenti->setObjectName(QStringLiteral("TabPavimenti"));
    TabPavimenti->Intestazione()->setToolTip(kSuggerimentoSezione);
    auto* lp = new QVBoxLayout(TabPavimenti->Contenuto());
    // The floor editor was made with the page as parent. Moving it into the section hides it, so
    // it must be shown again before the section can display it.
    frmStruPav->setParent(TabPavimenti->Contenuto());
    frmStruPav->show();
    lp->addWidget(frmStruPav);
    AggiungiAlCorpo(TabPavimenti);
}

void frmStrutture::CostruisciIgrometrica()
{
    // Builds the boundary conditions and, in the project, three empty result pages. The method
    // ends early for the archive, so that editor's tab widget has no pages and code that needs
    // them must look at count().
    TabVerificaIgrometrica = new SezioneComprimibile(QStringLiteral("Verifica termoigrometrica"), Corpo());
    TabVerificaIgrometrica->setObjectName(QStringLiteral("TabVerificaIgrometrica"));
    TabVerificaIgrometrica->Intestazione()->setToolTip(kSuggerimentoSezione);
    auto* l = new QVBoxLayout(TabVerificaIgrometrica->Contenuto());
    TabSchedeVerificaIgrometrica = new QTabWidget(TabVerificaIgrometrica->Contenuto());
    TabSchedeVerificaIgrometrica->setObjectName(QStringLiteral("TabSchedeVerificaIgrometrica"));
    l->addWidget(TabSchedeVerificaIgrometrica);

    // The boundary conditions: built in both editors (the rules read them),
    // shown only in the project's.
    auto* crnContorno = new QWidget(TabSchedeVerificaIgrometrica);
    // The page of inputs has the tab widget as parent but becomes a tab only through addTab
    // further down. In the archive it stays outside the tabs and hidden.
    crnContorno->setObjectName(QStringLiteral("crnContorno"));
    auto* lc = new QVBoxLayout(crnContorno);
    chkStrutturaLeggera = new QCheckBox(QStringLiteral("Struttura leggera"), crnContorno);
    chkStrutturaLeggera->setObjectName(QStringLiteral("chkStrutturaLeggera"));
    lc->addWidget(chkStrutturaLeggera);

    auto* interno = Gruppo(crnContorno, QStringLiteral("Interno"), QStringLiteral("GboxInterno"));
    auto* li = new QVBoxLayout(interno);
    auto* tempInt = Gruppo(interno, QStringLiteral("Temperatura interna"), QStringLiteral("GboxTempInterna"));
    auto* lti = new QVBoxLayout(tempInt);
    cboOriginedatiTempInt = Combo(tempInt, QStringLiteral("cboOriginedatiTempInt"),
                                  mListeStrutture::ListaOriginiTemperaturaInterna());
    lti->addWidget(Riga(tempInt, QStringLiteral("Origine dati"), cboOriginedatiTempInt));
    li->addWidget(tempInt);
    auto* pressInt = Gruppo(interno, QStringLiteral("Pressione interna"), QStringLiteral("GboxPressioneInt"));
    auto* lpi = new QVBoxLayout(pressInt);
    cboOrigineDatiPressInt = Combo(pressInt, QStringLiteral("cboOrigineDatiPressInt"),
                                   mListeStrutture::ListaOriginiPressioneInterna());
    lpi->addWidget(Riga(pressInt, QStringLiteral("Metodo"), cboOrigineDatiPressInt));
    cboClasseUm = Combo(pressInt, QStringLiteral("cboClasseUm"), mListeStrutture::ListaClassiUmidita());
    crnClasseUm = Riga(pressInt, QStringLiteral("Classe di umidità"), cboClasseUm, nullptr, QStringLiteral("crnClasseUm"));
    lpi->addWidget(crnClasseUm);
    txtUmRel = Casella(pressInt, QStringLiteral("txtUmRel"), false, 5);
    crnUmRel = Riga(pressInt, QStringLiteral("Umidità relativa interna [%]"), txtUmRel, nullptr, QStringLiteral("crnUmRel"));
    lpi->addWidget(crnUmRel);
    txtRicambioCost = Casella(pressInt, QStringLiteral("txtRicambioCost"), false, 5);
    crnRicambioCost = Riga(pressInt, QStringLiteral("Ricambio d'aria [1/h]"), txtRicambioCost, nullptr,
                           QStringLiteral("crnRicambioCost"));
    lpi->addWidget(crnRicambioCost);
    // Both boxes are made together, but each gets its own row: the vapour production can be
    // switched through crnG, while the volume's row is kept in no member and stays with the group.
    txtG = Casella(pressInt, QStringLiteral("txtG"), false, 7);
    txtV = Casella(pressInt, QStringLiteral("txtV"), false, 7);
    crnG = Riga(pressInt, QStringLiteral("Produzione di vapore interna [kg/h]"), txtG, nullptr, QStringLiteral("crnG"));
    lpi->addWidget(crnG);
    lpi->addWidget(Riga(pressInt, QStringLiteral("Volume dell'ambiente [m³]"), txtV));
    txtRic1 = Casella(pressInt, QStringLiteral("txtRic1"), false, 9);
    txtRic2 = Casella(pressInt, QStringLiteral("txtRic2"), false, 9);
    crnRic12 = Riga(pressInt, QStringLiteral("Ricambio d'aria variabile n = "), txtRic1, nullptr,
                    QStringLiteral("crnRic12"));
    // Riga takes a single field, so the plus sign and the second box are appended to its layout by
    // hand. The row then reads n = first box + second box. The cast relies on Riga making a
    // QHBoxLayout.
    static_cast<QHBoxLayout*>(crnRic12->layout())->addWidget(new QLabel(QStringLiteral("+"), crnRic12));
    txtRic2->setParent(crnRic12);
    txtRic2->show();
    static_cast<QHBoxLayout*>(crnRic12->layout())->addWidget(txtRic2);
    lpi->addWidget(crnRic12);
    li->addWidget(pressInt);
    txtUmCritica = Casella(interno, QStringLiteral("txtUmCritica"), false, 5);
    crnUmCritica = Riga(interno, QStringLiteral("Umidità relativa critica [%]"), txtUmCritica, nullptr,
                        QStringLiteral("crnUmCritica"));
    li->addWidget(crnUmCritica);
    lc->addWidget(interno);

    auto* esterno = Gruppo(crnContorno, QStringLiteral("Esterno"), QStringLiteral("GBoxEsterno"));
    auto* le = new QVBoxLayout(esterno);
    cboVerso = Combo(esterno, QStringLiteral("cboVerso"), mListeStrutture::ListaVersi());
    le->addWidget(Riga(esterno, QStringLiteral("Lato esterno del componente"), cboVerso));
    txtMediaTemp = Casella(esterno, QStringLiteral("txtMediaTemp"), true, 7);
    crnMediaTemp = Riga(esterno, QStringLiteral("Media delle temperature esterne minime annuali [°C]"), txtMediaTemp,
                        nullptr, QStringLiteral("crnMediaTemp"));
    le->addWidget(crnMediaTemp);
    lc->addWidget(esterno);

    // One title row and four quantities, by one caption column and twelve months. Values therefore
    // start at row 1, column 1: the indoor temperature of March is row 3, column 3.
    vscontorno = new QTableWidget(5, 13, crnContorno);
    vscontorno->setObjectName(QStringLiteral("vscontorno"));
    vscontorno->horizontalHeader()->hide();
    vscontorno->verticalHeader()->hide();
    const QStringList mesi{QStringLiteral("Gen"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
                           QStringLiteral("Mag"), QStringLiteral("Giu"), QStringLiteral("Lug"), QStringLiteral("Ago"),
                           QStringLiteral("Set"), QStringLiteral("Ott"), QStringLiteral("Nov"), QStringLiteral("Dic")};
    const QStringList grandezze{QString(), QStringLiteral("Te [°C]"), QStringLiteral("Pe [Pa]"),
                                QStringLiteral("Ti [°C]"), QStringLiteral("Pi [Pa]")};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 13; ++c) {
            // Row 0 takes the months shifted by one, column 0 the quantities, and the other cells
            // start empty: cell (0,1) is "Gen", cell (2,0) is "Pe [Pa]". The corner gets the empty
            // first quantity.
            auto* item = new QTableWidgetItem(r == 0 && c > 0 ? mesi[c - 1] : (c == 0 ? grandezze[r] : QString()));
            item->setTextAlignment(Qt::AlignCenter);
            if (r == 0 || c == 0)
                item->setFlags(Qt::ItemIsEnabled);
            vscontorno->setItem(r, c, item);
        }
    vscontorno->setColumnWidth(0, 100);
    for (int c = 1; c < 13; ++c)
        vscontorno->setColumnWidth(c, 67);
    // Five equal rows plus 4 pixels for the frame: at 30 pixels a row this gives 154, so the whole
    // year's table shows without vertical scrolling.
    vscontorno->setFixedHeight(vscontorno->rowHeight(0) * 5 + 4);
    lc->addWidget(vscontorno);
    if (!Strutture_Progetto) {
        // The archive has no hygrothermal check: its inputs exist, hidden, for the rules.
        crnContorno->hide();
        AggiungiAlCorpo(TabVerificaIgrometrica);
        TabVerificaIgrometrica->setVisible(false);
        return;
    }
    // This must be the first tab added: AzzeraVideata and the field rules return to index 0 to
    // show the inputs, and indices 2 and 3 are hidden for components that are not opaque.
    TabSchedeVerificaIgrometrica->addTab(crnContorno, QStringLiteral("Condizioni al contorno"));

    {
        // The check's result pages; the check fills them.
        const char* pagine[][2] = {{"crnSuperficiale", "Condensa superficiale"},
                                   {"crnInterstiziale", "Condensa interstiziale"},
                                   {"crnGraficiIgro", "Grafici"}};
        for (const auto& p : pagine) {
            // Only the object names and titles are set here. Later code finds the pages by name or
            // position, so adding or reordering entries changes the test on four tabs in
            // ImpostaVideataComponente as well.
            auto* w = new QWidget(TabSchedeVerificaIgrometrica);
            w->setObjectName(QString::fromLatin1(p[0]));
            TabSchedeVerificaIgrometrica->addTab(w, QString::fromUtf8(p[1]));
        }
    }
    AggiungiAlCorpo(TabVerificaIgrometrica);
    TabVerificaIgrometrica->setVisible(false);
}

void frmStrutture::CostruisciRisultati()
{
    // The two grids are created without rows or columns. ImpostaRisultati is called when the key
    // built in ImpostaVideataComponente changes, and until then their cells must not be taken as
    // present.
    GBoxRisultati = Gruppo(Corpo(), QStringLiteral(" Risultati e verifiche"), QStringLiteral("GBoxRisultati"));
    auto* l = new QVBoxLayout(GBoxRisultati);
    // The calculation lays these grids out for each kind.
    vsRisultati = new QTableWidget(GBoxRisultati);
    vsRisultati->setObjectName(QStringLiteral("vsRisultati"));
    vsRisultati->setMinimumHeight(120);
    l->addWidget(vsRisultati);
    vsVerifiche = new QTableWidget(GBoxRisultati);
    vsVerifiche->setObjectName(QStringLiteral("vsVerifiche"));
    vsVerifiche->setMinimumHeight(80);
    l->addWidget(vsVerifiche);
    AggiungiAlCorpo(GBoxRisultati);
}

// --- Binding the record -------------------------------------------------------------

void frmStrutture::ApplicaScelta(const std::function<void()>& azione)
{
    // MostraValori sets lists and ticks, and their signals arrive here again. Without this test
    // each redraw would run the choice once more and start another redraw from inside itself.
    if (aggiornando_)
        return;
    // The four numbers that decide which figures the results hold. They are read before and after
    // the action, because an action such as ScegliTipoComponente may change more than the field
    // the user touched.
    const auto forma = [this] {
        const ComponenteEditor& c = componente_;
        return std::array<int, 4>{c.TipoComponente, c.TipoSpeciale, c.TipoPavimento, c.TipoSerramento};
    };
    const std::array<int, 4> prima = forma();
    // Typed figures are dropped when the origin goes from 1 to 0, that is from typed to
    // calculated. The opposite step, 0 to 1, keeps the shown figures as a starting point for
    // typing.
    const bool opacoManuale = componente_.OrigineDatiOpaco == 1;
    const bool serramentoManuale = componente_.OrigineDatiFinestrati == 1;
    azione();
    // Another kind (or a calculation in place of typed figures): the figures
    // shown were not given by these data, so none is shown until "Applica".
    if (!InCaricamento
        && (forma() != prima || (opacoManuale && componente_.OrigineDatiOpaco == 0)
            || (serramentoManuale && componente_.OrigineDatiFinestrati == 0)))
        AzzeraRisultati();
    // The values go first and the panels second: the boxes then already hold the new record when
    // they come into view. Results cleared above stay empty until a calculation or typed figures
    // fill them.
    MostraValori();
    ImpostaVideataComponente();
}

void frmStrutture::AzzeraRisultati()
{
    // Emptied by a choice the user is asked about (the question names the
    // figures): on "No" they come back with the choice taken back.
    RisultatiPerLaScelta();
    // Only calculated data is emptied: the layers, the window inputs and the ticks of the checks
    // stay. The copy for a refused choice must be taken before this point, or there would be
    // nothing left to give back.
    elemento_.Risultati.clear();
    elemento_.RigheSerramento.clear();
    elemento_.TotaliSerramento.clear();
    elemento_.MassaFrontale = 0;
    elemento_.MassaTotale = 0;
    elemento_.Risultati13786 = XmlNode();
    elemento_.Verifiche.Valori = {};
    elemento_.Verifiche.Icone = {};
    // The plain key and the keys beginning with "risultati|" are withdrawn separately, because the
    // prefix with the bar does not match the shorter key "risultati".
    RitiraSegnalazione(QStringLiteral("risultati"));
    RitiraSegnalazioni(QStringLiteral("risultati|"));
    MostraRisultati();
}

void frmStrutture::RisultatiPerLaScelta()
{
    // A copy is taken once for each question and only if there are figures to lose. If a choice
    // first rewrites the window's rows and then clears the results, the second call finds the flag
    // set and the older figures remain the ones to restore.
    if (GuardiaScelte::SceltaInCorso() && !risultatiTrattenuti_
        && (!elemento_.Risultati.isEmpty() || !elemento_.RigheSerramento.isEmpty()
            || !elemento_.TotaliSerramento.isEmpty())) {
        risultatiTrattenuti_ = true;
        // The copy e travels by value inside the function, so it outlives this call. QPointer
        // covers a page closed before the answer: the function then returns without touching it.
        GuardiaScelte::DopoLaScelta([p = QPointer<frmStrutture>(this), e = elemento_](bool accettata) {
            if (!p)
                return;
            p->risultatiTrattenuti_ = false;
            if (accettata)
                return;
            // Only the fields that AzzeraRisultati empties are put back, one by one. Restoring the
            // whole element would also undo layers and window inputs, and would put older ticks or
            // other data over the present ones.
            ElementoMostrato& m = p->elemento_;
            m.Risultati = e.Risultati;
            m.RigheSerramento = e.RigheSerramento;
            m.TotaliSerramento = e.TotaliSerramento;
            m.MassaFrontale = e.MassaFrontale;
            m.MassaTotale = e.MassaTotale;
            m.Risultati13786 = e.Risultati13786;
            m.Verifiche.Valori = e.Verifiche.Valori;
            m.Verifiche.Icone = e.Verifiche.Icone;
            p->MostraRisultati();
        });
    }
}

void frmStrutture::CollegaCampi()
{
    // Binds a box to a text field of the record through a pointer to member, so one lambda serves
    // them all. Text is stored raw at each keystroke; the rules judge it later. Changes made by
    // MostraValori are skipped, since they come from the record already.
    const auto lega = [this](QLineEdit* casella, QString ComponenteEditor::*campo) {
        connect(casella, &QLineEdit::textChanged, this, [this, campo](const QString& t) {
            if (!aggiornando_)
                componente_.*campo = t;
        });
    };
    lega(txtCodice, &ComponenteEditor::Codice);
    lega(txtDescrizione, &ComponenteEditor::Descrizione);
    lega(txtDescrizione1, &ComponenteEditor::Descrizione1);
    lega(txtDistanzaTelai, &ComponenteEditor::DistanzaTelai);
    lega(txtRsi, &ComponenteEditor::Rsi);
    lega(txtRse, &ComponenteEditor::Rse);
    lega(txtFattoreAssorbimentoSolare1, &ComponenteEditor::FattoreAssorbimento);
    lega(txtTrasmittanzaCass, &ComponenteEditor::TrasmittanzaCassonetto);
    lega(TxtTrasmittanzaPT, &ComponenteEditor::TrasmittanzaPT);
    lega(txtFShut, &ComponenteEditor::FShut);
    lega(txtEmissivita, &ComponenteEditor::Emissivita);
    lega(txtggl, &ComponenteEditor::Ggl);
    lega(txtUmRel, &ComponenteEditor::UmRel);
    lega(txtRicambioCost, &ComponenteEditor::RicambioCost);
    lega(txtG, &ComponenteEditor::G);
    lega(txtV, &ComponenteEditor::V);
    lega(txtRic1, &ComponenteEditor::Ric1);
    lega(txtRic2, &ComponenteEditor::Ric2);
    lega(txtUmCritica, &ComponenteEditor::UmCritica);
    lega(txtMediaTemp, &ComponenteEditor::MediaTemp);
    // The shutters' resistance typed: at once into the window's results.
    connect(txtDR, &QLineEdit::textChanged, this, [this](const QString& t) {
        // A redraw must not write the results grid: the record may be half shown at that moment,
        // and the grid is drawn by its own methods.
        if (aggiornando_)
            return;
        componente_.DR = t;
        if (componente_.TipoComponente == Trasparente && vsRisultati->rowCount() >= 2 &&
            vsRisultati->columnCount() > 9) {
            // The cell lies in the last row but one, column 9: with 4 rows it is row 2. The test
            // above guarantees both indices exist, so a grid not yet laid out is left alone.
            const int riga = vsRisultati->rowCount() - 2;
            if (!vsRisultati->item(riga, 9))
                vsRisultati->setItem(riga, 9, new QTableWidgetItem);
            // The text is parsed and written again, so the grid shows a number even while the box
            // holds unfinished typing.
            vsRisultati->item(riga, 9)->setText(mGlobal::TestoNumeroLocale(mGlobalFunctions::LeggiNumeroLocale(t)));
        }
    });

    cboComponente->ImpostaReazione([this](int i) {
        // Layers are kept by opaque components only: leaving that kind with
        // layers entered asks first, and "Annulla" keeps the kind.
        if (!aggiornando_ && !InCaricamento && componente_.TipoComponente == Opaco && i != Opaco
            && std::any_of(elemento_.Strati.cbegin(), elemento_.Strati.cend(),
                           [](const StratoMostrato& s) { return !s.Codice.trimmed().isEmpty(); })) {
            // The question comes before anything is changed. Layers whose code is blank do not
            // count, so an untouched empty row raises no question.
            const QString testo = QStringLiteral(
                "Attenzione! <LineBreak/>Il componente ha una stratigrafia: cambiando il tipo di componente gli strati "
                "inseriti saranno eliminati. Continuare?");
            // Any answer other than 11 takes the choice back. The list alone has moved so far, so
            // resetting its index under aggiornando_ is enough; without the flag the reset would
            // come back here as a new choice.
            if (ModuloC::MostraMessaggio(Contesto(), testo, 11, true, 1) != 11) {
                aggiornando_ = true;
                cboComponente->setCurrentIndex(Opaco);
                aggiornando_ = false;
                return;
            }
            GuardiaScelte::ChiestaDallaPagina();
        }
        // The record decides what a new kind implies, and ApplicaScelta compares the result with
        // the old kind to clear the figures. A valid kind also withdraws the message that
        // ValidateForm leaves when none is chosen.
        ApplicaScelta([this, i] { componente_.ScegliTipoComponente(i, Strutture_Progetto); });
        if (i >= 0)
            RitiraSegnalazione(QStringLiteral("tipo"));
        if (!aggiornando_ && !InCaricamento)
            ImpostaVerificaIrradianza();
    });
    cboSpeciali->ImpostaReazione([this](int i) { ApplicaScelta([this, i] { componente_.TipoSpeciale = i; }); });
    cboOrigineDatiOpaco->ImpostaReazione(
        [this](int i) { ApplicaScelta([this, i] { componente_.OrigineDatiOpaco = i; }); });
    cboGiacitura->ImpostaReazione([this](int i) {
        if (aggiornando_)
            return;
        // While loading, the index is stored without ScegliGiacitura, because that call may
        // replace resistances that belong to the stored component.
        if (InCaricamento) {
            // A stored component keeps its own resistances.
            componente_.Giacitura = i;
            return;
        }
        // The old text and the old position must both be read before the choice is applied.
        // derivata is true when the text equals what the old position would give; afterwards that
        // comparison would use the new position.
        const QString prima = componente_.GiacituraVerifiche;
        // A check position that came from the old position (a wall turned
        // into a roof) follows the new one; one chosen by hand stays.
        const bool derivata = !prima.isEmpty() && prima == TestoGiacituraVerifiche(componente_.Giacitura);
        // The order matters: the new position is stored, a derived text is emptied, then
        // ImpostaGiacituraVerifiche fills it from the new position. That method leaves a non-empty
        // text alone, which is how a text chosen by hand survives.
        ApplicaScelta([this, i, derivata] {
            componente_.ScegliGiacitura(i);
            if (derivata)
                componente_.GiacituraVerifiche.clear();
            ImpostaGiacituraVerifiche();
        });
        // The limits depend on the check position, so they are looked up again only when its text
        // really changed.
        if (prima != componente_.GiacituraVerifiche)
            AggiornaLimiti();
    });
    cboTipoSerramento->ImpostaReazione([this](int i) {
        // The record is changed first, since the steps below use panels that ApplicaScelta has
        // just arranged, such as the second tab.
        ApplicaScelta([this, i] { componente_.TipoSerramento = i; });
        if (aggiornando_)
            return;
        // Types 1 and 2 both use the second editor, and the argument tells it which of them
        // applies: type 1 passes true, type 2 false. Type 0 goes back to the first tab, as the
        // second is not used.
        if (i == 1 || i == 2)
            frmSerramenti2->DoppiaFinestra(i == 1);
        if (i == 0)
            TabSerramenti->setCurrentIndex(0);
        if (i >= 0 && TabSerramenti->currentIndex() == 0)
            frmSerramenti1->ResizeAltezza();
    });
    cboOrigineDatiFinestrati->ImpostaReazione([this](int i) {
        ApplicaScelta([this, i] { componente_.OrigineDatiFinestrati = i; });
        // Coming back to calculated data shows the window editor again, so it is asked to report
        // its height; for other kinds of component its tab is not shown and the step is skipped.
        if (!aggiornando_ && i == 0 && componente_.TipoComponente == Trasparente)
            frmSerramenti1->ResizeAltezza();
    });
    cboTipoPavimento->ImpostaReazione([this](int i) {
        ApplicaScelta([this, i] { componente_.TipoPavimento = i; });
        if (aggiornando_)
            return;
        // Called after ApplicaScelta, when the record holds the new floor type and the floor
        // editor has been prepared if its section is shown. The editor asks this page for the type
        // through RecuperaTipoPavimento.
        frmStruPav->TipoPavimento();
        frmStruPav->SistemaVideata();
    });
    cboOriginecassonetti->ImpostaReazione(
        [this](int i) { ApplicaScelta([this, i] { componente_.ScegliOrigineCassonetti(i); }); });
    fpTapparelle->ImpostaReazione(
        [this](bool spuntato) { ApplicaScelta([this, spuntato] { componente_.ScegliTapparelle(spuntato); }); });
    cboOrigineDatiTapparelle->ImpostaReazione(
        [this](int i) { ApplicaScelta([this, i] { componente_.OrigineTapparelle = i; }); });
    cboTipotapparella->ImpostaReazione([this](int i) {
        // The resistance depends on both the closure type and its permeability, so either list
        // recomputes it. This happens inside the action, before MostraValori, so the DR box shows
        // the new value in the same redraw.
        ApplicaScelta([this, i] {
            componente_.TipoTapparella = i;
            componente_.AggiornaResistenzaTapparelle();
        });
    });
    cboPermeabilita->ImpostaReazione([this](int i) {
        ApplicaScelta([this, i] {
            componente_.Permeabilita = i;
            componente_.AggiornaResistenzaTapparelle();
        });
    });
    cmbOrigineGgln->ImpostaReazione([this](int i) { ApplicaScelta([this, i] { componente_.ScegliOrigineGgln(i); }); });
    cboTipoVetro->ImpostaReazione([this](int i) { ApplicaScelta([this, i] { componente_.ScegliTipoVetro(i); }); });
    cboOrigineDatiPonteTermico->ImpostaReazione(
        [this](int i) { ApplicaScelta([this, i] { componente_.OrigineDatiPonteTermico = i; }); });
    connect(chkStrutturaLeggera, &QCheckBox::toggled, this, [this](bool spuntato) {
        ApplicaScelta([this, spuntato] {
            componente_.StrutturaLeggera = spuntato;
            // Taking the tick away gives the list of sides its full set of entries again.
            // MostraValori then refills cboVerso if its entries differ, before setting its index.
            if (!spuntato)
                componente_.VociVerso = mListeStrutture::ListaVersi();
        });
    });
    cboVerso->ImpostaReazione([this](int i) { ApplicaScelta([this, i] { componente_.Verso = i; }); });
    cboOriginedatiTempInt->ImpostaReazione(
        [this](int i) { ApplicaScelta([this, i] { componente_.OrigineTempInt = i; }); });
    cboOrigineDatiPressInt->ImpostaReazione(
        [this](int i) { ApplicaScelta([this, i] { componente_.OrigineDatiPressInt = i; }); });
    cboClasseUm->ImpostaReazione([this](int i) { ApplicaScelta([this, i] { componente_.ClasseUm = i; }); });
    // Reacts to row 1 of the checks grid; titles and limits end at the row test. The message about
    // the position is judged before the redraw test, so a position written by MostraValori
    // withdraws it too, unless the text is the very one that was refused.
    connect(rc, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        // A position chosen for the checks: what was said of it is past.
        if (i->row() == 1 && i->column() == 4 && !i->text().isEmpty()
            && segnalazioni_.count(QStringLiteral("giacitura")) > 0
            && segnalazioni_[QStringLiteral("giacitura")] != i->text())
            RitiraSegnalazione(QStringLiteral("giacitura"));
        if (aggiornando_ || i->row() != 1)
            return;
        // A check ticked or a position chosen is an edit of the component as
        // a box's is: stored by Applica, OK and every command, never dropped
        // by another row (a tick comes through no cell editor).
        SegnaModifica();
        // A check ticked with no position yet: the one the component's own
        // position gives, as when the position is picked.
        const bool spunta = i->column() != 4;
        // The grid is read into the record first, because ApplicaScelta redraws the ticks from the
        // record and would otherwise undo the user's click. A tick may then supply a missing
        // position; clearing the position does not refill it.
        ApplicaScelta([this, spunta] {
            LeggiVerifiche();
            if (spunta && !InCaricamento && GiacituraRichiesta(componente_))
                ImpostaGiacituraVerifiche();
        });
        // A tick or a position changed: the limits follow, at once.
        if (!InCaricamento && (i->column() != 4 || !i->text().isEmpty()))
            AggiornaLimiti();
    });

    // The click methods are called through lambdas, which drop the checked argument of the clicked
    // signal.
    connect(btnRSi, &QToolButton::clicked, this, [this] { btnRSi_Click(); });
    connect(btnRse, &QToolButton::clicked, this, [this] { btnRse_Click(); });
    connect(btnProspFattoreAssorbimento, &QToolButton::clicked, this, [this] { btnProspFattoreAssorbimento_Click(); });
    connect(btnProspettoA2, &QToolButton::clicked, this, [this] { btnProspettoA2_Click(); });
    connect(btnProsp13, &QToolButton::clicked, this, [this] { btnProsp13_Click(); });
    connect(btnProspettoC4, &QToolButton::clicked, this, [this] { btnProspettoC4_Click(); });
    connect(btnProspettoTrasmittanza, &QToolButton::clicked, this, [this] { btnProspettoTrasmittanza_Click(); });
}

void frmStrutture::LeggiVerifiche()
{
    // A missing cell counts as not ticked, so reading an incomplete grid is harmless. MostraValori
    // writes the ticks back, so both methods must use the same column for the same field.
    const auto spuntata = [this](int c) { return rc->item(1, c) && rc->item(1, c)->checkState() == Qt::Checked; };
    componente_.VerificaTrasmittanza = spuntata(0);
    componente_.VerificaMassa = spuntata(1);
    componente_.VerificaTrasmPeriodica = spuntata(2);
    componente_.VerificaCondensa = spuntata(3);
    componente_.GiacituraVerifiche = rc->item(1, 4) ? rc->item(1, 4)->text() : QString();
}

void frmStrutture::MostraValori()
{
    // The old state is kept and put back at the end rather than set to false, so a call made
    // during another redraw does not let the rest of that redraw pass for user edits.
    const bool prima = aggiornando_;
    aggiornando_ = true;
    const ComponenteEditor& c = componente_;
    ImpostaSeDiverso(txtCodice, c.Codice);
    ImpostaSeDiverso(txtDescrizione, c.Descrizione);
    ImpostaSeDiverso(txtDescrizione1, c.Descrizione1);
    ImpostaSeDiverso(txtDistanzaTelai, c.DistanzaTelai);
    ImpostaSeDiverso(txtRsi, c.Rsi);
    ImpostaSeDiverso(txtRse, c.Rse);
    ImpostaSeDiverso(txtFattoreAssorbimentoSolare1, c.FattoreAssorbimento);
    ImpostaSeDiverso(txtTrasmittanzaCass, c.TrasmittanzaCassonetto);
    ImpostaSeDiverso(TxtTrasmittanzaPT, c.TrasmittanzaPT);
    ImpostaSeDiverso(txtFShut, c.FShut);
    ImpostaSeDiverso(txtDR, c.DR);
    ImpostaSeDiverso(txtEmissivita, c.Emissivita);
    ImpostaSeDiverso(txtggl, c.Ggl);
    ImpostaSeDiverso(txtUmRel, c.UmRel);
    ImpostaSeDiverso(txtRicambioCost, c.RicambioCost);
    ImpostaSeDiverso(txtG, c.G);
    ImpostaSeDiverso(txtV, c.V);
    ImpostaSeDiverso(txtRic1, c.Ric1);
    ImpostaSeDiverso(txtRic2, c.Ric2);
    ImpostaSeDiverso(txtUmCritica, c.UmCritica);
    ImpostaSeDiverso(txtMediaTemp, c.MediaTemp);

    // These two lists change their entries with the component, so the entries go first and the
    // indices after. Setting an index on the old entries could select another meaning or nothing.
    RiempiSeDiverso(cboGiacitura, c.VociGiacitura);
    RiempiSeDiverso(cboVerso, c.VociVerso);
    ImpostaIndice(cboComponente, c.TipoComponente);
    ImpostaIndice(cboSpeciali, c.TipoSpeciale);
    ImpostaIndice(cboOrigineDatiOpaco, c.OrigineDatiOpaco);
    ImpostaIndice(cboGiacitura, c.Giacitura);
    ImpostaIndice(cboTipoSerramento, c.TipoSerramento);
    ImpostaIndice(cboOrigineDatiFinestrati, c.OrigineDatiFinestrati);
    ImpostaIndice(cboTipoPavimento, c.TipoPavimento);
    ImpostaIndice(cboOriginecassonetti, c.OrigineCassonetti);
    ImpostaIndice(cboOrigineDatiTapparelle, c.OrigineTapparelle);
    ImpostaIndice(cboTipotapparella, c.TipoTapparella);
    ImpostaIndice(cboPermeabilita, c.Permeabilita);
    ImpostaIndice(cmbOrigineGgln, c.OrigineGgln);
    ImpostaIndice(cboTipoVetro, c.TipoVetro);
    ImpostaIndice(cboOrigineDatiPonteTermico, c.OrigineDatiPonteTermico);
    ImpostaIndice(cboTipoPonteTermico, c.TipoPonteTermico);
    ImpostaIndice(cboDimensioni, c.Dimensioni);
    ImpostaIndice(cboVerso, c.Verso);
    ImpostaIndice(cboOriginedatiTempInt, c.OrigineTempInt);
    ImpostaIndice(cboOrigineDatiPressInt, c.OrigineDatiPressInt);
    ImpostaIndice(cboClasseUm, c.ClasseUm);
    if (fpTapparelle->isChecked() != c.Tapparelle)
        fpTapparelle->setChecked(c.Tapparelle);
    if (chkStrutturaLeggera->isChecked() != c.StrutturaLeggera)
        chkStrutturaLeggera->setChecked(c.StrutturaLeggera);

    const bool spunte[] = {c.VerificaTrasmittanza, c.VerificaMassa, c.VerificaTrasmPeriodica, c.VerificaCondensa};
    for (int col = 0; col < 4; ++col) {
        const Qt::CheckState stato = spunte[col] ? Qt::Checked : Qt::Unchecked;
        // Setting a tick or a text fires itemChanged, so each cell is written only if it differs.
        // aggiornando_ keeps the remaining signals from storing anything.
        if (rc->item(1, col)->checkState() != stato)
            rc->item(1, col)->setCheckState(stato);
    }
    if (rc->item(1, 4)->text() != c.GiacituraVerifiche)
        rc->item(1, 4)->setText(c.GiacituraVerifiche);

    // What the origins lock.
    txtTrasmittanzaCass->setEnabled(c.CassonettoModificabile());
    // Box and table button are opposites for the roller-shutter, DR and g values: where typing is
    // allowed the table is not offered, and the other way round.
    btnProspettoA2->setEnabled(!c.CassonettoModificabile());
    txtDR->setEnabled(c.DRModificabile());
    btnProspettoC4->setEnabled(!c.DRModificabile());
    txtggl->setEnabled(c.GglModificabile());
    btnProsp13->setEnabled(!c.GglModificabile());
    TxtTrasmittanzaPT->setEnabled(c.PsiModificabile());
    txtEmissivita->setEnabled(!emissivitaBloccata_);
    chkStrutturaLeggera->setEnabled(!(Strutture_Progetto && c.TipoComponente == Trasparente));
    // Gives back the caller's state; from here on, signals count as edits again if they did before
    // the call.
    aggiornando_ = prima;
}

void frmStrutture::MostraComponente()
{
    // The full redraw for a component just loaded: boxes, layers, panels, then results. The panels
    // come before MostraRisultati because a changed key makes them lay out the grids that it
    // fills.
    MostraValori();
    MostraStrati();
    ImpostaVideataComponente();
    MostraRisultati();
    if (componente_.TipoComponente == PonteTermico && componente_.OrigineDatiPonteTermico == 0) {
        // Family, stored picture, dimensions; the stored value shown last.
        const QString psi = componente_.TrasmittanzaPT;
        // Choosing the family and moving the picture both work out a psi value and would leave it
        // in the record. The stored psi is therefore saved above and written back at the end: a
        // stored value edited to suit its project is shown unchanged.
        ImpostaFamigliaPT();
        if (componente_.ImmaginePonteTermico >= 1)
            Scroll->setValue(componente_.ImmaginePonteTermico);
        componente_.TrasmittanzaPT = psi;
        TxtTrasmittanzaPT->setText(psi);
    }
}

void frmStrutture::ImpostaVideataComponente()
{
    // The decision what to show is made entirely by DisponiPannelli from the record; this method
    // only applies it. A new panel therefore needs its flag there and its line here, and calling
    // this twice with the same record gives the same screen.
    const DisposizioneStruttura d =
        DisponiPannelli(componente_, Strutture_Progetto, static_cast<double>(Contesto().IrradianzaLimite));
    crnSpeciali->setVisible(d.crnSpeciali);
    crnSerramentoDoppio->setVisible(d.crnSerramentoDoppio);
    crnDistanzaTelai->setVisible(d.crnDistanzaTelai);
    // An empty text leaves the caption as it was, which matters little because the row can be
    // hidden at the same time.
    if (!d.EtichettaDistanza.isEmpty())
        lblDistanza->setText(d.EtichettaDistanza);
    crnOriginedatiOpaco->setVisible(d.crnOriginedatiOpaco);
    crnTipoPavimento->setVisible(d.crnTipoPavimento);
    crnGiacitura->setVisible(d.crnGiacitura);
    GBoxRs->setVisible(d.GBoxRs);
    GBoxVerifiche->setVisible(d.GBoxVerifiche);
    crnOpaco->setVisible(d.crnOpaco);
    TabComposizione->setVisible(d.TabComposizione);
    GBoxFattoreSolare->setVisible(d.GBoxFattoreSolare);
    GBoxTrasmittanzaCass->setVisible(d.GBoxTrasmittanzaCass);
    fraPT->setVisible(d.fraPT);
    crnUNIPT->setVisible(d.crnUNIPT);
    // The window editors make their controls before they are first shown.
    if (d.TabSerramenti) {
        frmSerramenti1->Prepara();
        frmSerramenti2->Prepara();
    }
    TabSerramenti->setVisible(d.TabSerramenti);
    // The second tab is hidden rather than removed, so indices 0 and 1 keep their meaning. If it
    // goes away while selected, the first is brought forward.
    TabSerramenti->setTabVisible(1, d.SecondaScheda);
    TabSerramenti->setTabText(0, d.TitoloScheda0);
    TabSerramenti->setTabText(1, d.TitoloScheda1);
    if (!d.SecondaScheda)
        TabSerramenti->setCurrentIndex(0);
    TabResTapparelle->setVisible(d.TabResTapparelle);
    crnTipoTapparella->setVisible(d.crnTipoTapparella);
    TabApportiSolari->setVisible(d.TabApportiSolari);
    crnTipoVetro->setVisible(d.crnTipoVetro);
    // The floor editor's controls must exist before the section appears. Prepara also carries out
    // what the page asked of the editor before that moment.
    if (d.TabPavimenti)
        frmStruPav->Prepara();
    TabPavimenti->setVisible(d.TabPavimenti);
    TabVerificaIgrometrica->setVisible(d.TabVerificaIgrometrica);
    GBoxRisultati->setVisible(d.GBoxRisultati);
    GBoxRisultati->setTitle(d.TitoloRisultati);
    vsVerifiche->setVisible(d.vsVerifiche);
    // No editing on a click of the selected cell: Qt would open that editor
    // only after the double-click interval and drop the keys typed meanwhile.
    const QAbstractItemView::EditTriggers modifica = QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
                                                     | QAbstractItemView::EditKeyPressed
                                                     | QAbstractItemView::AnyKeyPressed;
    vsRisultati->setEditTriggers(d.RisultatiModificabili ? modifica
                                                         : QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
    rc->setColumnHidden(1, !d.Colonna1);
    rc->setColumnHidden(2, !d.Colonna2);
    rc->setColumnHidden(3, !d.Colonna3);
    // The results grids follow the kind, the origin, the window kind and the floor type.
    const QString chiave = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                               .arg(componente_.TipoComponente)
                               .arg(componente_.TipoSpeciale)
                               .arg(componente_.OrigineDatiOpaco)
                               .arg(componente_.TipoSerramento)
                               .arg(componente_.OrigineDatiFinestrati)
                               .arg(componente_.TipoPavimento)
                               .arg(Strutture_Progetto);
    // The grids are laid out again only when one of the seven numbers changes. With key
    // "0|0|1|0|0|0|1", switching the opaque origin to 0 gives another key and a new layout;
    // editing a description gives the same key, so typed figures stay and just the check rows are
    // refreshed.
    if (chiave != chiaveRisultati_) {
        chiaveRisultati_ = chiave;
        ImpostaRisultati();
    } else {
        MostraRigheVerifiche();
    }
    // Four tabs exist in the project after CostruisciIgrometrica is done. The count keeps indices
    // 2 and 3 from being used on a tab widget that lacks them.
    if (Strutture_Progetto && TabSchedeVerificaIgrometrica->count() == 4) {
        // Interstitial condensation and its charts are for opaque components only.
        const bool opaco = componente_.TipoComponente == Opaco;
        TabSchedeVerificaIgrometrica->setTabVisible(2, opaco);
        TabSchedeVerificaIgrometrica->setTabVisible(3, opaco);
    }
    // Called last, so the hygrothermal sheet arranges its own rows on top of the panel state just
    // set. It does not exist in the archive or during the first part of the constructor.
    if (Igrometria)
        Igrometria->ImpostaVideataIgrometrica();
}

QString frmStrutture::TestoGiacituraVerifiche(int giacitura) const
{
    // Looks up, for the component's check type, the position text that matches the index. The
    // result may be empty, so callers test it before using it.
    return mVerificaLimiti::GiacituraVerificheAutomatica(mVerificaLimiti::InsiemeDelContesto(Contesto()),
                                                         componente_.TestoTipoVerifiche(), giacitura);
}

void frmStrutture::ImpostaGiacituraVerifiche()
{
    // Fills the record's check position and nothing on the screen; the redraw of the surrounding
    // ApplicaScelta shows it. Only opaque and glazed components and floors have such a position,
    // and a text already there is kept.
    const ComponenteEditor& c = componente_;
    const bool conPosizione = c.TipoComponente == Opaco || c.TipoComponente == Trasparente
                              || (c.TipoComponente == Speciale && c.TipoSpeciale == Pavimento);
    if (!conPosizione || !c.GiacituraVerifiche.isEmpty())
        return;
    const QString testo = TestoGiacituraVerifiche(c.Giacitura);
    if (!testo.isEmpty())
        componente_.GiacituraVerifiche = testo;
}

// --- Reset --------------------------------------------------------------------------

void frmStrutture::AzzeraVideata()
{
    // Saved and restored rather than cleared, because the constructor and ResetForm call this with
    // the flag already set and go on loading afterwards.
    const bool prima = InCaricamento;
    InCaricamento = true;
    // The records are emptied first and the boxes follow from them. Emptying only boxes would
    // leave old layers or results to be stored with the next component.
    componente_.AzzeraVideata();
    elemento_.Azzera();
    // Another component (or none) is shown: what was said of this one goes.
    RitiraSegnalazioni();
    emissivitaBloccata_ = false;
    MostraStrati();
    rptComposizione->setCurrentCell(0, 0);
    for (int c = 0; c < 3; ++c)
        rc->item(2, c)->setText(QString());
    // The sub-editors keep inputs of their own and must be reset separately. A floor editor not
    // yet built keeps the command and carries it out when its controls are made.
    frmSerramenti1->AzzeraVideata();
    frmSerramenti2->AzzeraVideata();
    frmStruPav->AzzeraVideata();
    for (QLabel* l : {lblCodice, LblTotInt, lblEst, lblInt})
        l->setText(QStringLiteral("---"));
    // The result pages are closed off until a new check, and the first tab with the inputs comes
    // forward before the others are disabled. In the archive there are no tabs, so the loop does
    // nothing.
    TabSchedeVerificaIgrometrica->setCurrentIndex(0);
    for (int i = 1; i < TabSchedeVerificaIgrometrica->count(); ++i)
        TabSchedeVerificaIgrometrica->setTabEnabled(i, false);
    // Row 0 and column 0 hold months and captions, so clearing starts at 1 in both directions.
    for (int r = 1; r < vscontorno->rowCount(); ++r)
        for (int c = 1; c < vscontorno->columnCount(); ++c)
            if (vscontorno->item(r, c))
                vscontorno->item(r, c)->setText(QString());
    for (int c = 0; c < 4; ++c)
        rc->item(2, c)->setText(QString());
    // Shown while InCaricamento is still true, so the emptied lists cannot trigger the reactions
    // meant for a user's choice. The panels and results follow once the earlier state is back.
    MostraValori();
    InCaricamento = prima;
    ImpostaVideataComponente();
    MostraRisultati();
    // Controls the panels made meanwhile (layer rows, grids) count too.
    CollegaModifiche();
    // Must follow everything that writes to boxes or grids; otherwise an empty component would ask
    // to be stored when left.
    modificato_ = false;
}

void frmStrutture::ResetForm()
{
    // The component is cleared first, then the flag is released and the list emptied, so that no
    // part of the old document stays on the page. Strumenti and panels are refreshed afterwards
    // from the empty record.
    InCaricamento = true;
    AzzeraVideata();
    InCaricamento = false;
    // The list of the emptied document, and the browser's tab of it.
    AzzeraGriglia();
    if (AggiornaStrumentiStrutture)
        AggiornaStrumentiStrutture();
    ImpostaVideataComponente();
    ScorriInCima();
}

// --- Field rules and the whole check -------------------------------------------------

QWidget* frmStrutture::ControlloDi(CampoStruttura campo) const
{
    // Searches the widget-to-field table backwards, from field to widget. That is linear but the
    // table is short; a field without a widget gives null, which ValidateForm skips.
    for (auto it = campi_.cbegin(); it != campi_.cend(); ++it)
        if (it.value() == campo)
            return const_cast<QWidget*>(it.key());
    return nullptr;
}

void frmStrutture::ImpostaRegole()
{
    using C = CampoStruttura;
    // Joins each box to the name its rule knows. A box missing here has no rule: ValidateField
    // lets it pass, and ValidateForm skips its field even if CampiDaVerificare lists it.
    const std::pair<QWidget*, C> coppie[] = {
        {txtCodice, C::txtCodice},
        {txtDescrizione, C::txtDescrizione},
        {cboComponente, C::cboComponente},
        {cboSpeciali, C::cboSpeciali},
        {cboGiacitura, C::cboGiacitura},
        {txtRsi, C::txtRsi},
        {txtRse, C::txtRse},
        {txtFattoreAssorbimentoSolare1, C::txtFattoreAssorbimentoSolare1},
        {txtTrasmittanzaCass, C::txtTrasmittanzaCass},
        {cboClasseUm, C::cboClasseUm},
        {txtUmRel, C::txtUmRel},
        {txtRicambioCost, C::txtRicambioCost},
        {txtG, C::txtG},
        {txtV, C::txtV},
        {txtRic1, C::txtRic1},
        {txtRic2, C::txtRic2},
        {txtUmCritica, C::txtUmCritica},
        {txtMediaTemp, C::txtMediaTemp},
        {cboTipoPonteTermico, C::cboTipoPonteTermico},
        {cboDimensioni, C::cboDimensioni},
        {TxtTrasmittanzaPT, C::TxtTrasmittanzaPT},
        {txtDR, C::txtDR},
        {txtEmissivita, C::txtEmissivita},
        {cboTipotapparella, C::cboTipotapparella},
        {cboPermeabilita, C::cboPermeabilita},
        {txtFShut, C::txtFShut},
        {txtggl, C::txtggl},
        {cboTipoVetro, C::cboTipoVetro},
    };
    for (const auto& [controllo, campo] : coppie) {
        campi_.insert(controllo, campo);
        // The rule runs on componente_, not on the widget, because typing has already stored the
        // text there. The capture campo = campo makes a real copy: a structured binding cannot be
        // captured directly in C++17.
        Verificatore().Regola(controllo, [this, campo = campo] {
            AmbienteRegole ambiente;
            ambiente.ValidazioneInCorso = ValidazioneInCorso;
            ambiente.FattoreDaColore = CalcolaFattoreAssorbimento;
            const EsitoRegolaStruttura e = ValidaCampoStruttura(componente_, campo, ambiente);
            // Redrawn before the result is looked at, since a rule may also correct or fill values
            // in the record. The archive import follows, so it starts from a screen that agrees
            // with the record.
            MostraValori();
            if (e.CaricaDaArchivio && CaricaDaArchivio)
                CaricaDaArchivio(componente_.Codice);
            if (!e.Rifiutato)
                return EsitoCampo::Ok();
            // A refused box inside a closed section could not show the caret, so its section is
            // opened first. For the hygrothermal inputs the first tab is selected too.
            if (e.ApriIgrometrica) {
                TabVerificaIgrometrica->ImpostaCompressa(false);
                TabSchedeVerificaIgrometrica->setCurrentIndex(0);
            }
            if (e.ApriApportiSolari)
                TabApportiSolari->ImpostaCompressa(false);
            EsitoCampo r = EsitoCampo::Standard(e.Codice);
            // Normally the refused box itself gets the focus; here the rule sends it to the origin
            // list instead.
            if (e.FuocoOrigineCassonetti)
                r.Fuoco = cboOriginecassonetti;
            return r;
        });
    }
}

bool frmStrutture::ValidateField(QWidget* controllo)
{
    // True means refused, the opposite of ValidateForm. Null or a widget without a rule gives
    // false, so the caller goes on.
    if (!controllo || !campi_.contains(controllo))
        return false;
    return Verificatore().ValidateField(controllo, true);
}

bool frmStrutture::ValidateForm()
{
    // Returns true when the component may be stored. It checks the kind, the fields, the position
    // for the legal checks, then the floor, the windows or the layers, and stops at the first
    // refusal, so the user sees one fault at a time with the caret on it.
    if (componente_.TipoComponente < 0) {
        // Nothing of a component is stored without its kind: the refusal is
        // told and the caret put on the list, never a silent no.
        Segnala(QStringLiteral("tipo"), VerificatoreCampi::TestoConDidascalia(QStringLiteral("Tipo di componente"), 1),
                TipoMessaggio::Errore);
        if (cboComponente->isVisible() && cboComponente->isEnabled())
            cboComponente->setFocus(Qt::OtherFocusReason);
        return false;
    }
    bool valido = true;
    ValidazioneInCorso = true;
    // The loop ends with break rather than return, so ValidazioneInCorso is cleared on the way out
    // of both cases. The rules and the archive import read that flag to tell a whole check from a
    // single box being left.
    for (CampoStruttura campo : CampiDaVerificare(componente_, Strutture_Progetto)) {
        QWidget* w = ControlloDi(campo);
        if (w && Verificatore().ValidateField(w, true)) {
            valido = false;
            break;
        }
    }
    ValidazioneInCorso = false;
    if (!valido)
        return false;

    if (GiacituraRichiesta(componente_)) {
        // Takes the cells as they stand now, in case the record and the grid differ. The position
        // must be present and must have a limit for this type of component.
        LeggiVerifiche();
        const QString giacitura = componente_.GiacituraVerifiche;
        bool manca = false;
        if (giacitura.isEmpty()) {
            Segnala(QStringLiteral("giacitura"),
                    VerificatoreCampi::TestoConDidascalia(QStringLiteral("Giacitura per le verifiche di legge"), 1),
                    TipoMessaggio::Errore);
            manca = true;
        } else if (!mVerificaLimiti::EsisteLimite(Contesto(), componente_.TestoTipoVerifiche(), giacitura)) {
            // The refused text is kept with the message. The grid's reaction compares it with a
            // new text, so writing the same position again leaves the message standing while
            // another one withdraws it.
            Segnala(QStringLiteral("giacitura"), QStringLiteral("Verificare la giacitura per le verifiche di legge!"),
                    TipoMessaggio::Errore, giacitura);
            manca = true;
        }
        if (!manca)
            RitiraSegnalazione(QStringLiteral("giacitura"));
        if (manca) {
            SetCurrentTabitem();
            // Row 1, column 4 is the cell of the position. Focus is set only if the grid is
            // visible, but the cell is selected in any case.
            rc->setCurrentCell(1, 4);
            if (rc->isVisible())
                rc->setFocus();
            return false;
        }
    }

    if (componente_.TipoComponente == Speciale && componente_.TipoSpeciale == Pavimento) {
        // The floor editor returns true for a refusal, the reverse of this method. The section is
        // opened after the check whatever the result, so a refused box can be seen.
        const bool rifiutato = frmStruPav->ValidateForm();
        if (TabPavimenti->Compressa())
            TabPavimenti->ImpostaCompressa(false);
        if (rifiutato)
            return false;
    }

    if (componente_.TipoComponente == Trasparente) {
        if (componente_.OrigineDatiFinestrati == 0) {
            if (frmSerramenti1->ValidateForm())
                return false;
            // The sub-editor's true means refused here as well. The second window is checked for
            // types other than 0, and only after the first has passed.
            if (componente_.TipoSerramento != 0 && frmSerramenti2->ValidateForm())
                return false;
        } else {
            // Typed window figures are read from the grid through a function, so the rule needs no
            // knowledge of the widget. A cell without an item counts as empty text. A negative row
            // in the answer means nothing was found wrong.
            const EsitoSerramentoManuale e =
                VerificaSerramentoManuale(componente_.TipoSerramento, [this](int r, int c) {
                    const QTableWidgetItem* item = vsRisultati->item(r, c);
                    return item ? item->text() : QString();
                });
            if (e.Riga >= 0) {
                // The row is remembered so that a later edit can tell whether it concerns this
                // message. RitiraSegnalazioni with an empty prefix sets it back to -1.
                rigaRisultatoSegnalato_ = e.Riga;
                Segnala(QStringLiteral("risultati"), e.Messaggio, TipoMessaggio::Errore);
                SetCurrentTabitem();
                if (e.Riga < vsRisultati->rowCount() && e.Colonna < vsRisultati->columnCount())
                    vsRisultati->setCurrentCell(e.Riga, e.Colonna);
                if (vsRisultati->isVisible() && vsRisultati->isEnabled())
                    vsRisultati->setFocus();
                return false;
            }
        }
    }
    if (componente_.TipoComponente == Opaco && componente_.OrigineDatiOpaco == 0) {
        // Every layer checked; the first faulty cell is shown.
        mCalcoloComponente::EliminaStratiVuoti(elemento_.Strati);
        // The layers are looked up in both the common and the user's material archive. The
        // interstitial check's tick is passed too, since it changes what a layer must provide.
        const ArchiviMateriali archivi{Contesto().DocMateriali, Contesto().DocMaterialiUtente};
        const mCalcoloComponente::EsitoStratigrafia e =
            mCalcoloComponente::VerificaStratigrafia(elemento_.Strati, archivi, componente_.VerificaCondensa);
        // The list may have become shorter just before, so the grid is drawn again before a cell
        // is selected. Otherwise row e.Riga of the list and of the grid could be two different
        // layers.
        MostraStrati();
        if (e.Riga >= 0) {
            // The message names the layer and the column, for instance row 2 and column 5 of a
            // layer with code M1 read "Strato 3 (M1), Spessore [m]: ...".
            const QString testo = NomeStrato(e.Riga, e.Colonna) + QStringLiteral(": ") + e.Messaggio;
            const QString cella = QStringLiteral("cella|%1|%2").arg(e.Riga).arg(e.Colonna);
            // A refusal at the cell itself is filed under its position, as "cella|2|5" for row 2,
            // column 5. If that key is found, the message is issued again under it with its old
            // cause, and the general key "strati" is not used.
            if (const auto it = segnalazioni_.find(cella); it != segnalazioni_.end()) {
                // The cell refused as typed: its own message comes forward, no second one.
                Segnala(cella, testo, TipoMessaggio::Errore, it->second);
            } else {
                rigaStratoSegnalato_ = e.Riga;
                Segnala(QStringLiteral("strati"), testo, TipoMessaggio::Errore);
            }
            SetCurrentTabitem();
            TabComposizione->ImpostaCompressa(false);
            rptComposizione->setCurrentCell(e.Riga, e.Colonna);
            if (rptComposizione->isVisible())
                rptComposizione->setFocus();
            return false;
        }
    } else if (componente_.TipoComponente == Opaco) {
        // With typed figures the results are checked instead of the layers, which need not exist.
        // The row returned is a row of the results grid, and its first column supplies the name
        // for the message.
        const mCalcoloComponente::EsitoRisultatiManuali e = mCalcoloComponente::VerificaOpacoManuale(elemento_.Risultati);
        if (e.Riga >= 0) {
            // Named after the grid's row ("Trasmittanza termica totale: ...").
            const QTableWidgetItem* riga = vsRisultati->item(e.Riga, 0);
            rigaRisultatoSegnalato_ = e.Riga;
            Segnala(QStringLiteral("risultati"),
                    VerificatoreCampi::TestoConDidascalia(riga ? riga->text().trimmed() : QString(), e.Codice),
                    TipoMessaggio::Errore);
            SetCurrentTabitem();
            if (e.Riga < vsRisultati->rowCount())
                vsRisultati->setCurrentCell(e.Riga, e.Colonna);
            if (vsRisultati->isVisible())
                vsRisultati->setFocus();
            return false;
        }
    }
    // Whatever was said about the layers or the typed results is mended.
    RitiraSegnalazione(QStringLiteral("strati"));
    RitiraSegnalazione(QStringLiteral("risultati"));
    return true;
}

// --- The editor's standing messages --------------------------------------------------

QString frmStrutture::ChiaveSegnalazione(const QString& chiave) const
{
    // The two editors share the pane: each keeps to its own rows.
    return (Strutture_Progetto ? QString(mPagine::StruttureProgetto) : QString(mPagine::StruttureArchivio))
           + QLatin1Char('|') + chiave;
}

void frmStrutture::Segnala(const QString& chiave, const QString& testo, qint16 tipo, const QString& causa)
{
    // The same key replaces the earlier row in the message pane instead of adding one. The map
    // keeps the short key with the cause, so a later edit can decide whether the reason has gone.
    Contesto().Messaggi().MessaggioConChiave(ChiaveSegnalazione(chiave), testo, tipo);
    segnalazioni_[chiave] = causa;
}

void frmStrutture::RitiraSegnalazione(const QString& chiave)
{
    // Only a message this editor has recorded is withdrawn, so calling it for a key not in use
    // costs nothing and touches no row of others.
    if (segnalazioni_.erase(chiave) > 0)
        Contesto().Messaggi().RitiraChiave(ChiaveSegnalazione(chiave));
}

void frmStrutture::RitiraSegnalazioni(const QString& prefisso)
{
    // Keys are sorted, so those with a common beginning stand together: for "risultati|" the loop
    // starts at the first such key and ends at the first that differs. An empty prefix matches
    // every key and empties the map.
    for (auto it = segnalazioni_.lower_bound(prefisso); it != segnalazioni_.end() && it->first.startsWith(prefisso);) {
        Contesto().Messaggi().RitiraChiave(ChiaveSegnalazione(it->first));
        // erase returns the next element, so the loop has no step of its own; stepping on from an
        // erased iterator would be undefined. The message is withdrawn first, as it needs the key.
        it = segnalazioni_.erase(it);
    }
    if (prefisso.isEmpty()) {
        rigaStratoSegnalato_ = -1;
        rigaRisultatoSegnalato_ = -1;
    }
}

QString frmStrutture::NomeStrato(int riga, int colonna) const
{
    // Rows count from 0 but are named from 1. The code is added when the row exists and has one,
    // the column when colonna is not negative. simplified turns the line break of a header into a
    // space.
    QString nome = QStringLiteral("Strato %1").arg(riga + 1);
    if (riga >= 0 && riga < elemento_.Strati.size() && !elemento_.Strati[riga].Codice.trimmed().isEmpty())
        nome += QStringLiteral(" (") + elemento_.Strati[riga].Codice.trimmed() + QLatin1Char(')');
    if (const QTableWidgetItem* t = colonna >= 0 ? rptComposizione->horizontalHeaderItem(colonna) : nullptr)
        nome += QStringLiteral(", ") + t->text().simplified();
    return nome;
}

// --- Standard tables ----------------------------------------------------------------

void frmStrutture::ApriProspetto(QWidget* destinazione, const QString& file, const QString& titolo)
{
    // The destination is set before the window opens, because the answer comes later by signal and
    // carries just this widget and the chosen text.
    Prospetto->setNomeRisultato(destinazione);
    mGlobalFunctions::MostraProspetto(Contesto(), *Prospetto, file, titolo);
}

void frmStrutture::btnRSi_Click()
{
    // The table follows the kind of component: one for opaque walls, another for windows. For the
    // remaining kinds the click opens nothing.
    if (componente_.TipoComponente == Opaco)
        ApriProspetto(txtRsi, QStringLiteral("6946_Tabella_1.txt"),
                      QStringLiteral("UNI EN ISO 6946:2007 Tabella 1: Valori convenzionali di resistenza superficiale."));
    else if (componente_.TipoComponente == Trasparente)
        ApriProspetto(txtRsi, QStringLiteral("10077-1_Tabella_A1.txt"),
                      QStringLiteral("UNI EN ISO 10077-1:2007 Tabella A1: Resistenze termiche superficiali."));
}

void frmStrutture::btnRse_Click()
{
    if (componente_.TipoComponente == Opaco)
        ApriProspetto(txtRse, QStringLiteral("6946_Tabella_1.txt"),
                      QStringLiteral("UNI EN ISO 6946:2007 Tabella 1: Valori convenzionali di resistenza superficiale."));
    else if (componente_.TipoComponente == Trasparente)
        ApriProspetto(txtRse, QStringLiteral("10077-1_Tabella_A1.txt"),
                      QStringLiteral("UNI EN ISO 10077-1:2007 Tabella A1: Resistenze termiche superficiali."));
}

void frmStrutture::btnProspFattoreAssorbimento_Click()
{
    ApriProspetto(txtFattoreAssorbimentoSolare1, QStringLiteral("11300-1_Prospetto_FattoreAssorbimento.txt"),
                  kNorma113001 + QStringLiteral("14.2: Fattore assorbimento solare"));
}

void frmStrutture::btnProspettoA2_Click()
{
    ApriProspetto(txtTrasmittanzaCass, QStringLiteral("11300-1_Prospetto_A2.txt"),
                  kNorma113001 +
                      QStringLiteral("prospetto A.2: trasmittanza termica dei cassonetti [W/(m²·K)]."));
}

void frmStrutture::btnProsp13_Click()
{
    ApriProspetto(txtggl, QStringLiteral("11300-1_Prospetto_13.txt"),
                  kNorma113001 +
                      QStringLiteral("prospetto 13: trasmittanza di energia solare totale di alcuni tipi di vetro."));
}

void frmStrutture::btnProspettoC4_Click()
{
    ApriProspetto(txtDR, QStringLiteral("11300-1_Prospetto_C4.txt"),
                  QStringLiteral("UNI/TS 11300-1:2008 prospetto C.4: Resistenza termica addizionale per finestre "
                                 "con chiusure oscuranti."));
}

void frmStrutture::btnProspettoTrasmittanza_Click()
{
    // The destination here is a list, not a number box, so the answer is a type of thermal bridge;
    // RispostaProspetto treats it separately from the numeric ones.
    ApriProspetto(cboTipoPonteTermico, QStringLiteral("14683_Figura_1.txt"),
                  QStringLiteral("UNI EN ISO 14683:2008 Figura 1: Edificio che mostra le posizione e le tipologie di "
                                 "ponti termici"));
}

void frmStrutture::Prospetto_RitornaRisultato(QObject* destinazione, const QString& risultato)
{
    SegnaModifica();
    using D = DestinazioneProspetto;
    // Translates the widget that waits into the name the record's rule knows. d has no starting
    // value, so each branch must set it or return; a new table needs its own branch here.
    D d;
    if (destinazione == txtDR)
        d = D::txtDR;
    else if (destinazione == txtggl)
        d = D::txtggl;
    else if (destinazione == cboTipoPonteTermico)
        d = D::cboTipoPonteTermico;
    else if (destinazione == txtRsi)
        d = D::txtRsi;
    else if (destinazione == txtRse)
        d = D::txtRse;
    else if (destinazione == txtTrasmittanzaCass)
        d = D::txtTrasmittanzaCass;
    else if (destinazione == txtFattoreAssorbimentoSolare1)
        d = D::Altro;
    else
        return;
    // The answer goes into the record, not into the box, and the redraw shows it. A false result
    // means the record was not changed, so neither the redraw nor the notice follows.
    if (RispostaProspetto(componente_, d, risultato)) {
        MostraValori();
        ImpostaVideataComponente();
        if (SegnalaModifica)
            SegnalaModifica();
    }
}

// --- Layers toolbar -------------------------------------------------------------------

void frmStrutture::ToolBarComponenti(const QString& tag)
{
    SegnaModifica();
    // A layer command that has been plugged in takes over completely; the lines below then do not
    // run. The tag arrives in lower case from the toolbar.
    if (ComandoStrati) {
        ComandoStrati(tag);
        return;
    }
    // Until the layer editing plugs in: add and clear rows only.
    if (tag == QStringLiteral("aggiungi")) {
        // With 3 rows the new one has index 3 and becomes current in column 1, the first visible
        // column, as column 0 is hidden.
        rptComposizione->setRowCount(rptComposizione->rowCount() + 1);
        rptComposizione->setCurrentCell(rptComposizione->rowCount() - 1, 1);
    } else if (tag == QStringLiteral("azzera")) {
        // The headers stay, since clearContents removes items only, and one empty row remains to
        // type in.
        rptComposizione->clearContents();
        rptComposizione->setRowCount(1);
    }
}

// --- Sub-editors ----------------------------------------------------------------------

void frmStrutture::CollegaSottoEditori()
{
    // Each editor writes straight into its own window record of elemento_. The pointers stay good
    // because elemento_ is a member of this page, which also owns the editors; the record must not
    // be moved elsewhere.
    frmSerramenti1->Collega(&elemento_.Finestre[0]);
    frmSerramenti2->Collega(&elemento_.Finestre[1]);
    for (frmSerramenti* s : {frmSerramenti1, frmSerramenti2}) {
        s->ImpostaContesto(&Contesto());
        s->FocusTrackUc = [] {};
        // The window calculation asks for the surface resistances when it needs them, so it gets
        // the values shown at that time and not those of the moment of connection.
        s->LeggiCoefficientiRS = [this](float& interno, float& esterno) {
            frmSerramenti_LeggiCoefficientiRS(interno, esterno);
        };
        s->ridimensiona = [this](int altezza) { DimensionaSchedaSerramenti(altezza); };
        s->ScriviInGriglia = [this] { frmSerramenti_ScriviInGriglia(); };
    }
    // The two editors have separate functions because only one of them decides the emissivity: the
    // first for a single window, the second for the other types.
    frmSerramenti1->RecuperaEmissivita = [this](float e) { frmSerramenti1_RecuperaEmissivita(e); };
    frmSerramenti2->RecuperaEmissivita = [this](float e) { frmSerramenti2_RecuperaEmissivita(e); };
    frmSerramenti1->TabSelectedSerramenti = [this] { TabSerramenti->setCurrentIndex(0); };
    frmSerramenti2->TabSelectedSerramenti = [this] { TabSerramenti->setCurrentIndex(1); };

    frmStruPav->FocusTrackUc = [] {};
    frmStruPav->RecuperaTipoPavimento = [this](int& tipo) { frmStruPav_RecuperaTipoPavimento(tipo); };
    frmStruPav->ridimensiona = [this](int altezza) { frmStruPav_ridimensiona(altezza); };
    // The hook is tested at each call, since the results part may supply it or not. Without it the
    // floor's calculation changes nothing in the grid.
    frmStruPav->ScriviInGriglia = [this] {
        if (ScriviRisultatiPavimento)
            ScriviRisultatiPavimento();
    };
    frmStruPav->PosizionaRC = [this](QLineEdit* casella, int cosa, int sinistra, int alto) {
        frmStruPav_PosizionaRC(casella, cosa, sinistra, alto);
    };
    frmStruPav->TxtChangeRC = [this](QLineEdit* casella) { mSelettorePavimento::Filtra(*this, casella); };
}

void frmStrutture::frmSerramenti_ScriviInGriglia()
{
    // A window's figures rewritten by a choice being asked about (a pane
    // more gives a spacer's psi): "No" shows the old ones again.
    RisultatiPerLaScelta();
    // With the results grid connected, that function does the writing and the method ends. The
    // rest is the substitute that keeps elemento_ in step without a grid.
    if (ScriviRisultatiSerramento) {
        ScriviRisultatiSerramento();
        return;
    }
    // Without the results grid the stored window rows take the editors'
    // values, so a save stores what they show.
    const auto riga = [](const frmSerramenti* s) {
        // Nine figures per window, written with three decimals in the local format. They are
        // stored as text, so rounding happens here and not at saving.
        const std::array<float, 9> v = s->ValoriGriglia();
        QStringList celle;
        for (float x : v)
            celle << mGlobal::FormattaNumeroLocale(x, "0.000");
        return celle;
    };
    // The old rows are replaced, not extended. A second row is added for type 1 alone; type 2 uses
    // the second editor too but stores a single row here.
    elemento_.RigheSerramento = {riga(frmSerramenti1)};
    if (componente_.TipoSerramento == 1)
        elemento_.RigheSerramento << riga(frmSerramenti2);
}

void frmStrutture::frmSerramenti_LeggiCoefficientiRS(float& interno, float& esterno) const
{
    // Read from the boxes, which hold local number texts, and narrowed to float because the window
    // editors calculate in float.
    interno = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(txtRsi->text()));
    esterno = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(txtRse->text()));
}

void frmStrutture::frmSerramenti1_RecuperaEmissivita(float emissivita)
{
    // For a double window the outer pane belongs to the second editor, so the first must not
    // overwrite the emissivity. The second method has the opposite test and also ignores a missing
    // type, -1.
    if (componente_.TipoSerramento != 0)
        return;
    // A negative value means that no emissivity is given: the box then takes 0.837. For example -1
    // shows 0.837, while 0.2 shows 0.2.
    componente_.Emissivita =
        emissivita < 0.0f ? mGlobal::TestoNumeroLocale(0.837) : mGlobal::TestoNumeroLocale(emissivita);
    // A pane holding 0 gives no emissivity: the box shows none, for its
    // check to name it.
    SvuotaZeroRifiutato(componente_, CampoStruttura::txtEmissivita);
    emissivitaBloccata_ = emissivita >= 0.0f;
    MostraValori();
}

void frmStrutture::frmSerramenti2_RecuperaEmissivita(float emissivita)
{
    if (componente_.TipoSerramento <= 0)
        return;
    // The same substitute of 0.837 for a negative value as with the first editor, written into the
    // same field of the record.
    componente_.Emissivita =
        emissivita < 0.0f ? mGlobal::TestoNumeroLocale(0.837) : mGlobal::TestoNumeroLocale(emissivita);
    SvuotaZeroRifiutato(componente_, CampoStruttura::txtEmissivita);
    MostraValori();
}

void frmStrutture::DimensionaSchedaSerramenti(int altezza)
{
    // The tab widget needs the height of its contents plus that of the tab bar, with 8 pixels of
    // margin.
    const int barra = TabSerramenti->tabBar()->sizeHint().height() + 8;
    if (TabSerramenti->isTabVisible(1)) {
        const int altra = TabSerramenti->currentIndex() == 0 ? frmSerramenti2->sizeHint().height()
                                                             : frmSerramenti1->sizeHint().height();
        // With two tabs the taller editor decides, so switching does not change the page's height:
        // 300 asked for, 420 for the other and a bar of 38 give 458. With a single tab the height
        // asked for is enough.
        TabSerramenti->setMinimumHeight(std::max(altezza, altra) + barra);
    } else {
        TabSerramenti->setMinimumHeight(altezza + barra);
    }
}

void frmStrutture::frmStruPav_RecuperaTipoPavimento(int& tipo) const
{
    // Read from the list, not from the record: the value is therefore the one on the screen, and
    // -1 when no type is chosen.
    tipo = cboTipoPavimento->currentIndex();
}

void frmStrutture::frmStruPav_ridimensiona(int altezza)
{
    // A closed section would hide the part whose height is being set, so a request for a new
    // height also opens it.
    if (TabPavimenti->Compressa())
        TabPavimenti->ImpostaCompressa(false);
    frmStruPav->setMinimumHeight(altezza);
}

void frmStrutture::frmStruPav_PosizionaRC(QLineEdit* casella, int cosaVisualizzo, int, int)
{
    // A function plugged in replaces the built-in selector. The two position arguments are not
    // used, since neither way of opening needs them.
    if (ApriSelettorePavimento) {
        ApriSelettorePavimento(casella, cosaVisualizzo);
        return;
    }
    // The selector needs the full floor editor, so the cast decides whether it opens; another kind
    // of sub-editor gives null and nothing happens. Both the code of the current list row and the
    // typed one are passed, as they differ once the code has been edited.
    if (auto* editor = dynamic_cast<frmStruPavimentiEditor*>(frmStruPav))
        mSelettorePavimento::ApriChiudi(*this, Contesto(), *editor, casella,
                                        {CodiceRiga(RigaCorrente()), txtCodice->text().trimmed()});
}

bool frmStrutture::FiltroEventiCalcolo(QObject* oggetto, QEvent* evento)
{
    // True means the event is used up and the widget does not see it. For a key in the results
    // grid TastoRisultati decides that.
    if (oggetto == vsRisultati && evento->type() == QEvent::KeyPress)
        return TastoRisultati(static_cast<QKeyEvent*>(evento));
    // Materials dropped from the browser on the layer grid.
    if (oggetto == rptComposizione->viewport()) {
        if (evento->type() == QEvent::DragEnter || evento->type() == QEvent::DragMove) {
            // Drag enter and drag move events derive from QDropEvent, so this cast serves all
            // three kinds. Only data with text is accepted; otherwise the grid gets the event as
            // usual.
            auto* e = static_cast<QDropEvent*>(evento);
            if (e->mimeData()->hasText()) {
                e->acceptProposedAction();
                return true;
            }
        } else if (evento->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(evento);
            // The drop is marked as accepted only if the material was taken, but the event ends
            // here in either case, so the table's own drop handling cannot insert the text into a
            // cell as well.
            if (e->mimeData()->hasText() && RilasciaMateriale(e->mimeData()->text()))
                e->acceptProposedAction();
            return true;
        }
    }
    // The summer columns tell why their checks are or are not required.
    if (oggetto == rc->viewport() && evento->type() == QEvent::MouseMove) {
        // The event's position is relative to the viewport, which is what columnAt expects.
        // Outside columns 1 and 2 the tooltip is emptied; with a limit of 0 it is left as it was.
        // The event is passed on, so hovering works as before.
        const int colonna = rc->columnAt(static_cast<QMouseEvent*>(evento)->position().toPoint().x());
        if (colonna == 1 || colonna == 2) {
            if (Contesto().IrradianzaLimite != 0.0f)
                rc->setToolTip(TestoIrradianza);
        } else {
            rc->setToolTip(QString());
        }
    }
    return false;
}
