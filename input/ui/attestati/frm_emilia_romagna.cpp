/*
 * Builds the page on which the Emilia-Romagna certificate's texts and recommended interventions
 * are edited, and moves them between the widgets, the page state and the XML document. The
 * constructor lays out collapsible sections one below the other and records, for each text box,
 * the member of the state it shows. LeggiStato and ScriviStato walk that list and the
 * interventions grid in opposite directions: loading goes from XML to state to widgets, saving
 * from widgets to state to XML. The state is held by reference and must outlive the page; an edit
 * stays in its widget until ScriviStato runs.
 */
#include "input/ui/attestati/frm_emilia_romagna.h"

#include "app/nomi_pagine.h"
#include "document/pagine/elaborati_attestati.h"
#include "document/sezioni/elaborati_attestati.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/sezione_comprimibile.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The grid shows one row fewer than the state's table holds, because the state's row 0 is never
// shown: grid row r stands for state row r + 1.
constexpr int kRigheDati = PaginaEmiliaRomagna::RigheRaccomandazioni - 1;

// Gives a section's content widget the two-column form layout. The shared minimum width of column
// 0 lines the fields up from one section to the next, and column 1 takes the remaining width. The
// layout belongs to the widget passed in, which must not have one yet.
QGridLayout* Griglia(QWidget* contenitore)
{
    auto* g = new QGridLayout(contenitore);
    g->setContentsMargins(8, 6, 8, 8);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    g->setColumnMinimumWidth(0, 320);
    g->setColumnStretch(1, 1);
    return g;
}

// The recommendations' figures (years, energy, emissions) are numbers: their
// cells take the number boxes' rule; the description is free text.
class DelegatoRaccomandazioni : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Chooses the editor by column, so moving or inserting a grid column means changing this test
    // too. Only the creation is overridden: the base delegate still carries the text from the cell
    // to the editor and back.
    QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzione, const QModelIndex& indice) const override
    {
        if (indice.column() == 0)
            return QStyledItemDelegate::createEditor(genitore, opzione, indice);
        auto* e = CasellaNumerica::EditorCella(genitore, false, 12);
        e->setAlignment(Qt::AlignCenter);
        return e;
    }
};

} // namespace

// Creates the widgets from top to bottom in the order the sections appear. area_ has to exist
// before the first section, since the helper lambdas below hang the sections on it.
frmEmiliaRomagna::frmEmiliaRomagna(ContestoApplicazione& contesto, PaginaEmiliaRomagna& stato,
                                   QString& attestatoCorrente, QWidget* parent)
    : PaginaAttestato(contesto, attestatoCorrente, parent), stato_(stato)
{
    setObjectName(mPagine::EmiliaRomagna);
    area_ = new QWidget(Corpo());
    area_->setObjectName(QStringLiteral("vpDati"));
    auto* la = new QVBoxLayout(area_);
    la->setContentsMargins(0, 0, 0, 0);
    la->setSpacing(8);
    AggiungiAlCorpo(area_);

    const auto gruppo = [this, la](const QString& titolo, const char* nome) {
        auto* g = new SezioneComprimibile(titolo, area_, false);
        g->setObjectName(QString::fromLatin1(nome));
        la->addWidget(g);
        return g;
    };
    // Wide fields: label on the left, field stretched; short (numbers): a
    // narrow right-aligned box.
    const auto testo = [this](QGridLayout* g, QWidget* c, int riga, const QString& etichetta, const char* nome,
                              QString PaginaEmiliaRomagna::*campo, bool corto = false, int lunghezza = 64) {
        // The object name is the key by which Casella finds the box, so it must stay unique within
        // the data area.
        auto* t = new QLineEdit(c);
        t->setObjectName(QString::fromLatin1(nome));
        // The limit holds for text set by the program as well as for typing, so it also bounds
        // what LeggiStato can show.
        t->setMaxLength(lunghezza);
        auto* l = new QLabel(etichetta, c);
        l->setWordWrap(true);
        g->addWidget(l, riga, 0);
        // The fixed width alone would leave the box at the left of the stretched column; the
        // alignment passed to addWidget moves it to the right edge.
        if (corto) {
            t->setFixedWidth(120);
            t->setAlignment(Qt::AlignRight);
            g->addWidget(t, riga, 1, Qt::AlignRight);
        } else {
            g->addWidget(t, riga, 1);
        }
        // This pair is the only link between box and state. Both copy loops run over the list, so
        // a field added through this lambda is loaded and saved with no further code, while a box
        // created without it would be left out of both.
        testi_.emplace_back(campo, t);
        return t;
    };
    using P = PaginaEmiliaRomagna;

    // From here on c and g are reused for one section after another: c is the content widget being
    // filled, g its grid. They must be set again before the first field of a new section.
    GboxEdificio = gruppo(QStringLiteral("Dati dell'immobile"), "GboxEdificio");
    QWidget* c = GboxEdificio->Contenuto();
    QGridLayout* g = Griglia(c);
    testo(g, c, 0, QStringLiteral("Indirizzo"), "TxtIndirizzo", &P::TxtIndirizzo);
    testo(g, c, 1, QStringLiteral("Piano-Interno"), "txtPianoInterno", &P::txtPianoInterno);
    testo(g, c, 2, QStringLiteral("Foglio-Particella-Sub"), "txtFoglioParticellaSub", &P::txtFoglioParticellaSub);
    testo(g, c, 3, QStringLiteral("Proprietario"), "txtProprieta", &P::txtProprieta);
    testo(g, c, 4, QStringLiteral("Destinazione d'uso"), "txtDestUso", &P::txtDestUso);
    testo(g, c, 5, QStringLiteral("Origine dati di progetto"), "txtOrigineDatiPrj", &P::txtOrigineDatiPrj);

    GboxInterventi =
        gruppo(QStringLiteral("Eventuali interventi migliorativi del sistema edificio/impianti"), "GboxInterventi");
    c = GboxInterventi->Contenuto();
    auto* lg = new QVBoxLayout(c);
    lg->setContentsMargins(8, 6, 8, 8);
    // The table starts without cell items. LeggiStato creates them on its first run, which is why
    // other code that asks for an item has to allow for null.
    gridRaccomandazioni = new QTableWidget(kRigheDati, 4, c);
    gridRaccomandazioni->setObjectName(QStringLiteral("gridRaccomandazioni"));
    gridRaccomandazioni->setHorizontalHeaderLabels(
        {QStringLiteral("Tipo interventi"), QStringLiteral("Sistema ritorno\ninvestimento\n[anni]"),
         QStringLiteral("Energia primaria\nrisparmiata\n[kWh/m²/anno]"),
         QStringLiteral("Emissioni CO2\nrisparmiate\n[kg/anno]")});
    // The labels are written out by hand for five rows and have to be changed together with
    // kRigheDati.
    gridRaccomandazioni->setVerticalHeaderLabels({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                                  QStringLiteral("4"), QStringLiteral("5")});
    // The description column takes whatever width the three fixed figure columns leave.
    gridRaccomandazioni->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int k = 1; k < 4; ++k) {
        gridRaccomandazioni->horizontalHeader()->setSectionResizeMode(k, QHeaderView::Fixed);
        gridRaccomandazioni->setColumnWidth(k, 130);
    }
    // No editing on a click of the selected cell: Qt opens that editor again
    // after the double-click interval, which selects the text typed
    // meanwhile, so the next key replaced it ("3", a pause, ".37" gave 0.37).
    gridRaccomandazioni->setEditTriggers(QAbstractItemView::EditTriggers(QAbstractItemView::AllEditTriggers)
                                         & ~QAbstractItemView::EditTriggers(QAbstractItemView::SelectedClicked));
    // A view does not take ownership of its delegate, so the grid is also given as parent and
    // deletes it.
    gridRaccomandazioni->setItemDelegate(new DelegatoRaccomandazioni(gridRaccomandazioni));
    // Leaves room for the header, the data rows and a few pixels of frame, so the rows fit without
    // scrolling. With a 60 pixel header and 30 pixel rows, five rows give 60 + 150 + 4 = 214. The
    // header labels must be set before this, as their three lines decide the header's height.
    gridRaccomandazioni->setMinimumHeight(gridRaccomandazioni->horizontalHeader()->sizeHint().height()
                                          + kRigheDati * gridRaccomandazioni->verticalHeader()->defaultSectionSize()
                                          + 4);
    gridRaccomandazioni->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The filter sees the keys sent to the grid itself; an open cell editor is a widget of its own
    // and gets its keys first.
    gridRaccomandazioni->installEventFilter(this);
    lg->addWidget(gridRaccomandazioni);

    GboxCaratteristiche =
        gruppo(QStringLiteral("Caratteristiche specifiche del sistema edificio/impianti"), "GboxCaratteristiche");
    c = GboxCaratteristiche->Contenuto();
    g = Griglia(c);
    testo(g, c, 0, QStringLiteral("Caratteristiche del sistema di clim. invernale"),
          "txtCaratteristicheSistemaInvernale", &P::txtCaratteristicheSistemaInvernale);
    testo(g, c, 1, QStringLiteral("Caratteristiche del sistema di clim. estiva"), "txtCaratteristicheSistemaEstivo",
          &P::txtCaratteristicheSistemaEstivo);
    testo(g, c, 2, QStringLiteral("Caratteristiche impianti ACS"), "txtCaratteristicheImpiantiACS",
          &P::txtCaratteristicheImpiantiACS);
    testo(g, c, 3, QStringLiteral("Tipologia edilizia"), "txtTipologiaEdilizia", &P::txtTipologiaEdilizia);
    testo(g, c, 4, QStringLiteral("Sistema di controllo e regolazione (BACS)"), "txtBACS", &P::txtBACS);
    testo(g, c, 5, QStringLiteral("Altri dispositivi e usi energetici"), "txtAltriDispositivi",
          &P::txtAltriDispositivi);
    // A section nested in the previous one. It takes a whole row across both columns and has its
    // own grid, whose rows count from 0 again.
    auto* fer = new SezioneComprimibile(QStringLiteral("Impianti alimentati da FER"), c, false);
    fer->setObjectName(QStringLiteral("GroupBox1"));
    g->addWidget(fer, 6, 0, 1, 2);
    QWidget* cf = fer->Contenuto();
    QGridLayout* gf = Griglia(cf);
    testo(gf, cf, 0, QStringLiteral("Tipo"), "txtTipoImpiantoFER", &P::txtTipoImpiantoFER);
    testo(gf, cf, 1, QStringLiteral("Descrizione"), "txtDescrizioneImpiantoFER", &P::txtDescrizioneImpiantoFER);
    // Short boxes change only width, alignment and length. No validator is set on them here, so
    // the figure is handled as plain text like the other fields.
    testo(gf, cf, 2, QStringLiteral("Energia prodotta [kWh/anno]"), "txtEnergiaProdottaImpiantoFER",
          &P::txtEnergiaProdottaImpiantoFER, true, 9);

    GboxProgettista = gruppo(QStringLiteral("Descrizione del progetto e caratteristiche"), "GboxProgettista");
    c = GboxProgettista->Contenuto();
    g = Griglia(c);
    testo(g, c, 0, QStringLiteral("Progetto architettonico"), "txtProgettistaArch", &P::txtProgettistaArch);
    testo(g, c, 1, QStringLiteral("Progetto impianti meccanici"), "txtProgettistaImp", &P::txtProgettistaImp);
    testo(g, c, 2, QStringLiteral("Direttore/i lavori"), "txtDirettLavori", &P::txtDirettLavori);
    testo(g, c, 3, QStringLiteral("Costruttore"), "txtCostruttore", &P::txtCostruttore);
    testo(g, c, 4, QStringLiteral("Tipo intervento"), "txtTipoIntervento", &P::txtTipoIntervento);

    GBoxCert = gruppo(QStringLiteral("Ulteriori dati per la certificazione"), "GBoxCert");
    c = GBoxCert->Contenuto();
    g = Griglia(c);
    testo(g, c, 0, QStringLiteral("Caratteristiche involucro edilizio"), "txtCaratteristicheInvolucroEdilizio",
          &P::txtCaratteristicheInvolucroEdilizio);
    testo(g, c, 1, QStringLiteral("Trasmittanza media pareti opache  [W/(m²K)]"), "txtTOp", &P::txtTOp, true, 9);
    testo(g, c, 2, QStringLiteral("Trasmittanza media basamento [W/(m²K)]"), "TxtTBas", &P::TxtTBas, true, 9);
    testo(g, c, 3, QStringLiteral("Trasmittanza media copertura  [W/(m²K)]"), "txtTCop", &P::txtTCop, true, 9);
    testo(g, c, 4, QStringLiteral("Trasmittanza media infissi   [W/(m²K)]"), "txtTInf", &P::txtTInf, true, 9);

    GBoxQual = gruppo(QStringLiteral("Ulteriori dati per la qualificazione"), "GBoxQual");
    c = GBoxQual->Contenuto();
    g = Griglia(c);
    testo(g, c, 0, QStringLiteral("Combustibile utilizzato"), "txtcombustibile", &P::txtcombustibile);
    testo(g, c, 1, QStringLiteral("Temperatura minima invernale (°C)"), "txtTempMinInv", &P::txtTempMinInv, true, 9);
    testo(g, c, 2, QStringLiteral("Temperatura massima estiva (°C)"), "txtTempMaxEst", &P::txtTempMaxEst, true, 9);
    testo(g, c, 3, QStringLiteral("Umidità relativa"), "txtUmRel", &P::txtUmRel, true, 9);
    QLineEdit* data =
        testo(g, c, 4, QStringLiteral("Data di emissione dell'AQE"), "txtDataAQE", &P::txtDataAQE, true, 20);
    // The short form brings the narrow width but also right alignment, which is undone here for
    // the date's text; the box itself stays at the right edge.
    data->setAlignment(Qt::AlignLeft);
    auto* ventilazione = new SezioneComprimibile(QStringLiteral("Ventilazione"), c, false);
    ventilazione->setObjectName(QStringLiteral("GBox6_4"));
    g->addWidget(ventilazione, 5, 0, 1, 2);
    QWidget* cv = ventilazione->Contenuto();
    QGridLayout* gv = Griglia(cv);
    testo(gv, cv, 0,
          QStringLiteral("Numeri di ricambi d'aria (media nelle 24 ore) (specificare per le diverse zone)"),
          "txt6_4Nricambi", &P::txt6_4Nricambi, false, 9);
    testo(gv, cv, 1,
          QStringLiteral("Portata d'aria di ricambio (G) solo nei casi di ventilazione meccanica controllata"),
          "txt6_4portataAriaRic", &P::txt6_4portataAriaRic, true, 9);
    testo(gv, cv, 2,
          QStringLiteral("Portata dell'aria circolante attraverso apparecchiature di recupero del calore disperso "
                         "(solo se previste dal progetto)"),
          "txt6_4portataAriaRec", &P::txt6_4portataAriaRec, true, 9);
    testo(gv, cv, 3,
          QStringLiteral("Rendimento termico delle apparecchiature di recupero del calore disperso (solo se "
                         "previste dal progetto)"),
          "txt6_4EtaRec", &P::txt6_4EtaRec, true, 64);

    // Called last, when the sections, the grid and the list of boxes are complete. From this
    // constructor body, unlike from the base class's constructor, virtual calls reach this class's
    // overrides.
    CompletaPaginaAttestato();
}

// The widgets are deleted through their Qt parents. Nothing is copied into the state here, so
// ScriviStato must have run before if the last edits are to be kept.
frmEmiliaRomagna::~frmEmiliaRomagna() = default;

// Hands the base class the widget that holds the sections. The page keeps ownership.
QWidget* frmEmiliaRomagna::AreaDati() const
{
    return area_;
}

// Searches the data area at any depth, so boxes in nested sections are found too. Upper and lower
// case count: "TxtTBas" is found, "txtTBas" is not. An unknown name gives null.
QLineEdit* frmEmiliaRomagna::Casella(const QString& nome) const
{
    return area_->findChild<QLineEdit*>(nome);
}

// Resets the state first and then shows it. Clearing only the widgets would leave the old values
// in the state.
void frmEmiliaRomagna::AzzeraCampi()
{
    stato_.AzzeraDati();
    LeggiStato();
}

// Reads into a fresh page and then replaces the whole state, so a field the reader does not set
// gets its initial value and not the one of the subject shown before. Edits not yet taken over by
// ScriviStato are overwritten.
void frmEmiliaRomagna::LeggiCampi(const XmlNode& doc, const QString& tipo, const QString& nome)
{
    PaginaEmiliaRomagna letta;
    ModuloB::LeggiAttestatoEmilia(doc, tipo, nome, letta);
    stato_ = letta;
    LeggiStato();
}

// Takes the widgets' contents into the state before writing; without that step the document would
// receive the values of the last load or save.
void frmEmiliaRomagna::ScriviCampi(const XmlNode& target, const QString& tipo, const QString& nome)
{
    ScriviStato();
    ModuloB::ScriviAttestatoEmilia(target, tipo, nome, stato_);
}

// Compares the current subject with the fixed text "Edificio" and hides the section for any other.
// Hiding does not empty its boxes: they stay in testi_ and are still loaded and saved.
void frmEmiliaRomagna::SoggettoMostrato()
{
    // The qualification certificate is the building's only.
    GBoxQual->setVisible(AttestatoCorrente() == QLatin1String("Edificio"));
}

// Shows the state in the boxes and the grid, replacing what they contain. It may be called
// repeatedly.
void frmEmiliaRomagna::LeggiStato()
{
    for (const auto& [campo, casella] : testi_)
        casella->setText(stato_.*campo);
    for (int r = 0; r < kRigheDati; ++r)
        for (int k = 0; k < 4; ++k) {
            // Grid row 0 shows state row 1, and grid row 4 shows state row 5.
            const QString& testo = stato_.gridRaccomandazioni[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(k)];
            QTableWidgetItem* cella = gridRaccomandazioni->item(r, k);
            // The item is created and aligned once and reused on later calls. The grid owns it
            // after setItem.
            if (!cella) {
                cella = new QTableWidgetItem;
                cella->setTextAlignment(k == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment(Qt::AlignCenter));
                gridRaccomandazioni->setItem(r, k, cella);
            }
            cella->setText(testo);
        }
}

// The reverse of LeggiStato, with the same shift of one row. State row 0 is left untouched.
void frmEmiliaRomagna::ScriviStato()
{
    for (const auto& [campo, casella] : testi_)
        stato_.*campo = casella->text();
    for (int r = 0; r < kRigheDati; ++r)
        for (int k = 0; k < 4; ++k) {
            // A cell without an item is stored as empty text, so an old value cannot survive in
            // the state. Text in an open cell editor counts only once the editor has committed it
            // to the item.
            const QTableWidgetItem* cella = gridRaccomandazioni->item(r, k);
            stato_.gridRaccomandazioni[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(k)] =
                cella ? cella->text() : QString();
        }
}

bool frmEmiliaRomagna::eventFilter(QObject* oggetto, QEvent* evento)
{
    // In the grid, Enter moves one cell on (row by row) and Delete empties the cell.
    if (oggetto == gridRaccomandazioni && evento->type() == QEvent::KeyPress) {
        // The test of the event type above is what makes this cast valid.
        auto* tasto = static_cast<QKeyEvent*>(evento);
        const int r = gridRaccomandazioni->currentRow();
        const int k = gridRaccomandazioni->currentColumn();
        if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
            // From row 0, column 3 the next cell is row 1, column 0. In the last cell neither
            // branch applies and the selection stays where it is.
            if (k < 3)
                gridRaccomandazioni->setCurrentCell(r, k + 1);
            else if (r < kRigheDati - 1)
                gridRaccomandazioni->setCurrentCell(r + 1, 0);
            // The event is consumed even when the selection did not move, so the grid does not
            // handle Enter itself.
            return true;
        }
        // Row and column are -1 when there is no current cell; the key is then left to the base
        // class. Only the current cell is emptied, even if more are selected.
        if (tasto->key() == Qt::Key_Delete && r >= 0 && k >= 0) {
            if (QTableWidgetItem* cella = gridRaccomandazioni->item(r, k))
                cella->setText(QString());
            SegnaModificata();
            return true;
        }
    }
    // Whatever is not handled above, including events of other objects, goes on to the base class
    // so that its own filtering keeps working.
    return PaginaAttestato::eventFilter(oggetto, evento);
}
