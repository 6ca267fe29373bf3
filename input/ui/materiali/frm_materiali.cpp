/*
 * Lists the materials of the user and base archives and edits one at a time in a panel. The list
 * is a text model behind a filtering and sorting proxy: a "record" is a model row, a "riga" a row
 * as shown. A change of row runs SelezioneCambiata, which stores pending edits through
 * ConfermaUscita before CaricaRiga fills the fields; PBSalva_Click checks them, writes the user
 * archive and refreshes the row. recordMostrato_ is the record in the panel, modificato_ marks its
 * unsaved edits, and interno_ is raised while code changes rows or fields, so that handlers stand
 * aside.
 */
#include "input/ui/materiali/frm_materiali.h"

#include "app/contesto_applicazione.h"
#include "app/liste_impianti.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/domanda_ricerca.h"
#include "input/ui/combo_scelta.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/strutture/dialoghi_strati.h"
#include "input/ui/verificatore_campi.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// These two texts are shown in the first column and also compared to learn which archive a row
// comes from. A blank row for a new material carries neither.
const QString kUtente = QStringLiteral("Utente");
const QString kBase = QStringLiteral("Base");

// One entry for each model column, in the order of the column indexes: building the list and
// creating cells both look the table up by index, so a column moved in one place must move in the
// other.
struct DefinizioneColonna
{
    const char* intestazione;
    bool centrata;   // cells centred
    int larghezza;   // 0: hidden
};

// Headers, cell alignment and widths of the 22 columns.
const DefinizioneColonna kColonne[frmMateriali::NumeroColonne] = {
    {"Archivio", false, 60},
    {"Codice", false, 100},
    {"Descrizione", false, 150},
    {"Provenienza dei dati", false, 0},
    {"Categoria", false, 80},
    {"Colore", true, 0},
    {"INT", true, 0},
    {"INA", false, 0},
    {"ISO", false, 0},
    {"Conduttività di riferimento", true, 0},
    {"Maggiorazione", true, 0},
    {"Conduttività [W/(m·K)]", true, 80},
    {"Conduttanza [W/(m²·K)]", true, 80},
    {"Spessore", true, 0},
    {"Resistenza al vapore", true, 80},
    {"Resistenza vapore 50-95", true, 0},
    {"Perm. vap. [kg/(msPa^12)]", true, 100},
    {"Permeabilità vapore 50-95", true, 0},
    {"Massa volumica [kg/m³]", true, 100},
    {"Capacità term. spec. [J/(kg·K)]", true, 100},
    {"Retino", true, 0},
    {"Disponi", true, 0},
};

double Numero(const XmlNode& e, const char* figlio)
{
    // Archive text is read with LeggiNumero, while the text of the boxes goes through
    // LeggiNumeroLocale. The two are not interchangeable.
    return mGlobalFunctions::LeggiNumero(QStringView(e.GetChildContent(QString::fromLatin1(figlio))));
}

// A number in the list's pattern; when the pattern would drop digits, the
// number as it is (a value loaded and saved again must not lose precision).
QString Mostra(double valore, const char* formato)
{
    // The shown text is read back and compared at float precision. With "0.000", 0.035 comes back
    // unchanged and keeps the pattern; 0.0355 would come back as another number, so it is shown in
    // full.
    const QString testo = mGlobal::FormattaNumeroLocale(valore, formato);
    if (static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(testo)) == static_cast<float>(valore))
        return testo;
    return mGlobal::TestoNumeroLocale(valore);
}

QGridLayout* Griglia(QWidget* contenitore)
{
    auto* g = new QGridLayout(contenitore);
    g->setContentsMargins(8, 4, 8, 4);
    g->setHorizontalSpacing(12);
    g->setColumnStretch(1, 1);
    return g;
}

void Riga(QGridLayout* g, const QString& etichetta, QWidget* campo)
{
    // An empty QGridLayout already counts one row, so the first field lands in row 1 and row 0
    // stays free. The transmittance button and the hatch preview start in that row, in column 2.
    const int r = g->rowCount();
    auto* l = new QLabel(etichetta, g->parentWidget());
    l->setBuddy(campo);
    g->addWidget(l, r, 0);
    g->addWidget(campo, r, 1);
}

CasellaNumerica* Numerica(QWidget* parent, const char* nome, bool decimali)
{
    auto* c = new CasellaNumerica(parent);
    c->setObjectName(QString::fromLatin1(nome));
    c->Init(false, decimali, false, false, true);
    c->setMaxLength(9);
    c->setMaximumWidth(120);
    c->setAlignment(Qt::AlignRight);
    return c;
}

ComboScelta* Scelta(QWidget* parent, const char* nome)
{
    auto* c = new ComboScelta(parent);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

float Valore(const CasellaNumerica* c)
{
    // The limits in the rules are float literals, so the value is narrowed before it is compared.
    // A typed 0,001 becomes the same float as 0.001f and is therefore not below the minimum.
    return static_cast<float>(c->RealNumber());
}

} // namespace

// --- Hatch preview -------------------------------------------------------------------

AnteprimaRetino::AnteprimaRetino(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("vd"));
    setFixedSize(200, 140);   // the 5000 x 3500 proportions
}

void AnteprimaRetino::Imposta(const QString& percorso, int disposizione)
{
    // The former picture goes first, so a path that is empty, missing or unreadable leaves the
    // preview white and not with the hatch of another material.
    figura_ = QImage();
    const QString file = percorso.trimmed();
    if (!file.isEmpty() && QFileInfo(file).isFile())
        figura_ = QImage(file);
    if (figura_.width() <= 0 || figura_.height() <= 0)
        figura_ = QImage();
    disposizione_ = disposizione;
    update();
}

void AnteprimaRetino::Svuota()
{
    // The layout is left as it was: with a null picture DisponiRetino returns before looking at
    // it.
    figura_ = QImage();
    update();
}

// Paints the hatch over the preview, stretched for layout 0 and tiled for the others. Unlike the
// section drawing it never transposes the picture, and its tiles are sized by PiastrellePreview.
void AnteprimaRetino::DisponiRetino(const QImage& figura, int disposizione, QImage& d)
{
    if (figura.isNull() || figura.width() <= 0 || figura.height() <= 0 || d.isNull())
        return;
    QPainter p(&d);
    if (disposizione == 0) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, d.width(), d.height()), figura);
        return;
    }
    const auto g = mArchivioMateriali::PiastrellePreview(figura.width(), figura.height(), d.width(), d.height());
    if (!g.Valida)
        return;
    // The tile is a whole number of pixels, but each position is worked out from the exact size,
    // so rounding does not add up. For a width of 33.6 the tile is 34 and the columns start at 0,
    // 33, 67 and 100; steps of 34 would reach 102. The minimum of 1 avoids a null tile when the
    // size rounds to 0.
    const int tw = std::max(1, static_cast<int>(std::lround(g.LarghezzaTile)));
    const int th = std::max(1, static_cast<int>(std::lround(g.AltezzaTile)));
    // The tile shows the picture at its own size, white beyond it.
    QImage tile(tw, th, QImage::Format_RGB32);
    tile.fill(Qt::white);
    {
        // This painter ends with the block, before the tile serves as a source for the other one.
        QPainter pt(&tile);
        pt.drawImage(0, 0, figura);
    }
    for (int r = 0; r <= g.UltimaRiga; ++r)
        for (int c = 0; c <= g.UltimaColonna; ++c)
            p.drawImage(QRect(static_cast<int>(c * g.LarghezzaTile), static_cast<int>(r * g.AltezzaTile), tw, th), tile);
}

// Composed anew at the widget's current size on each call, so nothing has to be kept in step when
// the hatch or layout changes.
QImage AnteprimaRetino::Immagine() const
{
    QImage d(size(), QImage::Format_RGB32);
    d.fill(Qt::white);
    DisponiRetino(figura_, disposizione_, d);
    return d;
}

void AnteprimaRetino::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, Immagine());
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    // With a thin pen drawRect reaches one pixel past the given width and height. Without the
    // reduction the right and bottom lines would fall outside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// --- Editor ------------------------------------------------------------------------------

frmMateriali::frmMateriali(ContestoApplicazione& contesto, QWidget* parent)
    : PaginaInput(contesto, parent)
{
    setObjectName(mPagine::Materiali);
    // The order counts: the rules refer to fields made by CostruisciCampi, and the list is filled
    // last because selecting its first row writes into those fields.
    CostruisciLista();
    CostruisciCampi();
    ImpostaRegole();

    // The page's record is the material shown (one of the base archive is
    // never stored), or the first one typed into an empty list's panel.
    RecordModificato = [this] {
        // A blank new row has no archive text and so passes the test against the base archive: its
        // edits count. With rows in the list but none shown, the answer is no.
        return modificato_
               && (modello_->rowCount() == 0
                   || (recordMostrato_ >= 0 && recordMostrato_ < modello_->rowCount()
                       && modello_->item(recordMostrato_, cArchivio)->text() != kBase));
    };
    ConfermaRecord = [this] { return ConfermaUscita(); };
    // Kept in a member, so the dialog can be replaced by another source of the value. It writes
    // valore only when the dialog ended with a result; on false the caller leaves the fields
    // alone.
    ConduttivitaDaTrasmittanza = [this](float& valore) {
        frmCalcoloConduttivita dialogo(Contesto(), this);
        dialogo.exec();
        if (!dialogo.okCta)
            return false;
        valore = dialogo.cta;
        return true;
    };

    PulsantiFuoriDalTab(Corpo());
    CompletaCostruzione();
    InizializzaGrigliaMateriali();
}

void frmMateriali::CostruisciLista()
{
    GBoxGriglia = new QGroupBox(this);
    GBoxGriglia->setObjectName(QStringLiteral("GBoxGriglia"));
    auto* l = new QHBoxLayout(GBoxGriglia);
    l->setContentsMargins(6, 6, 6, 6);

    modello_ = new QStandardItemModel(0, NumeroColonne, this);
    for (int c = 0; c < NumeroColonne; ++c)
        modello_->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(kColonne[c].intestazione));
    filtro_ = new QSortFilterProxyModel(this);
    filtro_->setSourceModel(modello_);
    // Column -1 searches the whole row, hidden columns included, because hiding is a matter of the
    // view and not of the model.
    filtro_->setFilterKeyColumn(-1);
    filtro_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Sorting by code respects case while searching does not, so capital letters come before small
    // ones: "ZA" stands before "ab".
    filtro_->setSortCaseSensitivity(Qt::CaseSensitive);

    rptMateriali = new QTableView(GBoxGriglia);
    rptMateriali->setObjectName(QStringLiteral("rptMateriali"));
    rptMateriali->setModel(filtro_);
    rptMateriali->setSelectionBehavior(QAbstractItemView::SelectRows);
    rptMateriali->setSelectionMode(QAbstractItemView::SingleSelection);
    rptMateriali->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The user cannot sort by clicking a header. The order comes from the code alone: by material
    // code, or model order while a new row is being added.
    rptMateriali->setSortingEnabled(false);
    rptMateriali->verticalHeader()->hide();
    rptMateriali->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The table's height below is reckoned with the same 19 pixels, so the two have to change
    // together.
    rptMateriali->verticalHeader()->setDefaultSectionSize(19);
    rptMateriali->horizontalHeader()->setStretchLastSection(false);
    rptMateriali->setStyleSheet(QStringLiteral("QTableView { selection-background-color: rgb(255,255,214);"
                                               " selection-color: rgb(0,0,102); gridline-color: rgb(233,233,233); }"));
    for (int c = 0; c < NumeroColonne; ++c) {
        if (kColonne[c].larghezza == 0 && c != cColore)
            rptMateriali->setColumnHidden(c, true);
        else
            rptMateriali->setColumnWidth(c, c == cColore ? 50 : kColonne[c].larghezza);
    }
    rptMateriali->setColumnHidden(cColore, true);
    rptMateriali->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Eight rows of 19 pixels under the header, whatever the page's size.
    const int altezza = rptMateriali->horizontalHeader()->sizeHint().height() + 8 * 19 + 2 * rptMateriali->frameWidth();
    rptMateriali->setFixedHeight(altezza);
    l->addWidget(rptMateriali, 1);

    btnGrid = new PannelloAttivita(GBoxGriglia);
    btnGrid->ImpostaDettaglio(Corpo());
    btnGrid->setObjectName(QStringLiteral("btnGrid"));
    // These four have no branch in the handler connected below, which knows only adding, deleting
    // and duplicating.
    for (int n : {PannelloAttivita::SpostaSu, PannelloAttivita::SpostaGiu, PannelloAttivita::Azzera,
                  PannelloAttivita::Esporta})
        btnGrid->ImpostaVisibile(n, false);
    l->addWidget(btnGrid, 0, Qt::AlignTop);
    connect(btnGrid, &PannelloAttivita::Attivato, this, [this](int n) {
        if (n == PannelloAttivita::Aggiungi)
            Aggiungi();
        else if (n == PannelloAttivita::Elimina)
            Elimina();
        else if (n == PannelloAttivita::Duplica)
            Duplica();
    });

    // The cast relies on the page's layout being a QVBoxLayout. Position 0 places the list above
    // what the page already holds.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, GBoxGriglia);

    // Connected after setModel, because that call gives the view a new selection model and
    // connections to the former one would be lost.
    connect(rptMateriali->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex&) { SelezioneCambiata(); });
    // The row highlighted is the row whose material the panel shows: a click
    // whose row change was refused gave the current row back, then went on
    // to highlight the row clicked. Looked at once the event is over.
    connect(rptMateriali->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                QItemSelectionModel* sel = rptMateriali->selectionModel();
                const QModelIndex attuale = sel->currentIndex();
                // select() leaves the current index alone, so SelezioneCambiata does not run
                // again. The selectionChanged it raises queues one more check, which finds the row
                // selected and ends.
                if (attuale.isValid() && !sel->isRowSelected(attuale.row(), attuale.parent()))
                    sel->select(attuale, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            },
            Qt::QueuedConnection);
    });
}

// Builds the sections and their fields, then fills the lists, then attaches the reactions and the
// edit marks. The lists are filled before the reactions are attached, because those reach for
// panels and for the preview.
void frmMateriali::CostruisciCampi()
{
    // General data.
    SezioneComprimibile* s = AggiungiSezione(QStringLiteral("  Dati generali"), false);
    s->setObjectName(QStringLiteral("GBoxGenerale"));
    QGridLayout* g = Griglia(s->Contenuto());
    txtCodice = new QLineEdit(s);
    txtCodice->setObjectName(QStringLiteral("txtCodice"));
    txtCodice->setMaxLength(10);
    txtCodice->setMaximumWidth(140);
    txtDescrizione = new QLineEdit(s);
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    txtDescrizione->setMaxLength(65);
    cbocategoria = Scelta(s, "cbocategoria");
    txtOrigineDati = new QLineEdit(s);
    txtOrigineDati->setObjectName(QStringLiteral("txtOrigineDati"));
    txtOrigineDati->setMaxLength(65);
    cbocolore = Scelta(s, "cbocolore");
    Riga(g, QStringLiteral("Codice"), txtCodice);
    Riga(g, QStringLiteral("Descrizione"), txtDescrizione);
    Riga(g, QStringLiteral("Categoria"), cbocategoria);
    Riga(g, QStringLiteral("Provenienza dei dati"), txtOrigineDati);
    Riga(g, QStringLiteral("Colore per l'irradiazione"), cbocolore);
    chkINT = new QCheckBox(QStringLiteral("Intonaco"), s);
    chkINT->setObjectName(QStringLiteral("chkINT"));
    chkINA = new QCheckBox(QStringLiteral("Intercapedine d'aria"), s);
    chkINA->setObjectName(QStringLiteral("chkINA"));
    chkISO = new QCheckBox(QStringLiteral("Isolante"), s);
    chkISO->setObjectName(QStringLiteral("chkISO"));
    for (QCheckBox* c : {chkINT, chkINA, chkISO})
        g->addWidget(c, g->rowCount(), 0, 1, 2);

    // Thermal data: a conductivity, or a conductance with its thickness.
    s = AggiungiSezione(QStringLiteral("  Caratteristiche termiche"), false);
    s->setObjectName(QStringLiteral("GboxTermiche"));
    auto* lt = new QVBoxLayout(s->Contenuto());
    lt->setContentsMargins(0, 0, 0, 0);
    auto* testa = new QWidget(s);
    g = Griglia(testa);
    cboDatiDisponibili = Scelta(testa, "cboDatiDisponibili");
    Riga(g, QStringLiteral("Dati disponibili"), cboDatiDisponibili);
    lt->addWidget(testa);
    // Two panels share this place, and PannelloTermico shows the one that goes with the choice
    // above: entry 0 the conductivity, entry 1 the conductance with its thickness.
    crnConduttivita = new QWidget(s);
    crnConduttivita->setObjectName(QStringLiteral("crnConduttivita"));
    g = Griglia(crnConduttivita);
    txtConduttivitaRif = Numerica(crnConduttivita, "txtConduttivitaRif", true);
    txtMaggiorazione = Numerica(crnConduttivita, "txtMaggiorazione", true);
    txtConduttivitaUtile = Numerica(crnConduttivita, "txtConduttivitaUtile", true);
    Riga(g, QStringLiteral("Conduttività indicativa di riferimento [W/(m·K)]"), txtConduttivitaRif);
    Riga(g, QStringLiteral("Maggiorazione percentuale [%]"), txtMaggiorazione);
    Riga(g, QStringLiteral("Conduttività utile di calcolo [W/(m·K)]"), txtConduttivitaUtile);
    // With a reference conductivity the useful one is computed from it and
    // the increase: it is shown, not typed (a typed value would be replaced).
    const auto utileCalcolata = [this] {
        // The useful conductivity can be typed only while the reference one is 0 or blank, the
        // same condition under which CalcolaConduttivitaUtile leaves it alone.
        const bool calcolata = mGlobalFunctions::LeggiNumeroLocale(txtConduttivitaRif->text()) > 0.0;
        txtConduttivitaUtile->setReadOnly(calcolata);
        txtConduttivitaUtile->setToolTip(calcolata ? QStringLiteral("Calcolata dalla conduttività di riferimento e "
                                                                    "dalla maggiorazione percentuale")
                                                   : QString());
    };
    // textChanged also follows setText, unlike textEdited, so the box is locked or released when a
    // record is loaded or the form is reset, and not just when the user types.
    connect(txtConduttivitaRif, &QLineEdit::textChanged, this, utileCalcolata);
    PbTrasmittanza = new QPushButton(QStringLiteral("Calcolo dalla trasmittanza"), crnConduttivita);
    PbTrasmittanza->setObjectName(QStringLiteral("PbTrasmittanza"));
    PbTrasmittanza->setAutoDefault(false);
    VerificatoreCampi::SenzaConvalida(PbTrasmittanza);
    g->addWidget(PbTrasmittanza, 0, 2);
    lt->addWidget(crnConduttivita);
    crnConduttanza = new QWidget(s);
    crnConduttanza->setObjectName(QStringLiteral("crnConduttanza"));
    g = Griglia(crnConduttanza);
    txtConduttanza = Numerica(crnConduttanza, "txtConduttanza", true);
    txtSpessore = Numerica(crnConduttanza, "txtSpessore", true);
    Riga(g, QStringLiteral("Conduttanza unitaria [W/(m²·K)]"), txtConduttanza);
    Riga(g, QStringLiteral("Spessore [m]"), txtSpessore);
    lt->addWidget(crnConduttanza);

    // Vapour data: a resistance factor or a permeability.
    s = AggiungiSezione(QStringLiteral("  Caratteristiche igrometriche"), false);
    s->setObjectName(QStringLiteral("GBoxIgrometriche"));
    auto* li = new QVBoxLayout(s->Contenuto());
    li->setContentsMargins(0, 0, 0, 0);
    testa = new QWidget(s);
    g = Griglia(testa);
    CboDatiDisponibiliMu = Scelta(testa, "CboDatiDisponibiliMu");
    Riga(g, QStringLiteral("Dati disponibili"), CboDatiDisponibiliMu);
    li->addWidget(testa);
    // As with the thermal data, one of two panels is shown: entry 0 the resistance factor, entry 1
    // the permeability.
    crnMu = new QWidget(s);
    crnMu->setObjectName(QStringLiteral("crnMu"));
    g = Griglia(crnMu);
    txtResVaporeMu = Numerica(crnMu, "txtResVaporeMu", false);
    Riga(g, QStringLiteral("Fattore di resistenza alla diffusione del vapore acqueo, \u03bc"), txtResVaporeMu);
    li->addWidget(crnMu);
    crnPermeabilita = new QWidget(s);
    crnPermeabilita->setObjectName(QStringLiteral("crnPermeabilita"));
    g = Griglia(crnPermeabilita);
    txtPermeabilita0to50 = Numerica(crnPermeabilita, "txtPermeabilita0to50", true);
    Riga(g, QStringLiteral("Permeabilità al vapore (U.R. da 0% a 50%)  [kg/(msPa^12)]"), txtPermeabilita0to50);
    li->addWidget(crnPermeabilita);

    // Physical data.
    s = AggiungiSezione(QStringLiteral("  Caratteristiche fisiche"), false);
    s->setObjectName(QStringLiteral("GboxFisiche"));
    g = Griglia(s->Contenuto());
    txtMassaVol = Numerica(s, "txtMassaVol", true);
    txtCapacitaTermSpec = Numerica(s, "txtCapacitaTermSpec", false);
    Riga(g, QStringLiteral("Massa volumica [kg/m³]"), txtMassaVol);
    Riga(g, QStringLiteral("Capacità termica specifica [J/(kg·K)]"), txtCapacitaTermSpec);

    // Hatch of the material in the section drawings.
    s = AggiungiSezione(QStringLiteral("  Retino"), false);
    s->setObjectName(QStringLiteral("GBoxRetino"));
    g = Griglia(s->Contenuto());
    cboCategoriaRetino = Scelta(s, "cboCategoriaRetino");
    cboDisponiRetino = Scelta(s, "cboDisponiRetino");
    Riga(g, QStringLiteral("Categoria"), cboCategoriaRetino);
    Riga(g, QStringLiteral("Disposizione"), cboDisponiRetino);
    vd = new AnteprimaRetino(s);
    g->addWidget(vd, 0, 2, 3, 1, Qt::AlignRight | Qt::AlignTop);
    g->setRowStretch(2, 1);

    // Lists.
    cboDatiDisponibili->Riempi(mArrayCombo::ListaDatiConduttivita());
    CboDatiDisponibiliMu->Riempi(mArrayCombo::ListaDatiVapore());
    // CaricaRiga picks entries 0, 1 and 2 for the stored letters S, M and C, while DatiDaiCampi
    // stores the first letter of the chosen text. Order and initials both have to match.
    cbocolore->Riempi(mArrayCombo::ListaColoriSuperficie());
    cbocategoria->Riempi(mArchivioMateriali::Descrizioni(Contesto().DocCategorie));
    cboCategoriaRetino->Riempi(mArchivioMateriali::Descrizioni(Contesto().DocRetinoMateriali));
    // The position chosen here is the number stored as Disponi_Retino. Position 0 is the stretched
    // layout; the drawing code tiles the others.
    cboDisponiRetino->Riempi({QStringLiteral("Esteso"), QStringLiteral("Affiancato"), QStringLiteral("Affiancato OR"),
                              QStringLiteral("Affiancato VE")});
    cboDatiDisponibili->ImpostaReazione([this](int i) { PannelloTermico(i); });
    CboDatiDisponibiliMu->ImpostaReazione([this](int i) { PannelloVapore(i); });
    cboCategoriaRetino->ImpostaReazione([this](int) { AggiornaAnteprimaRetino(); });
    cboDisponiRetino->ImpostaReazione([this](int) { AggiornaAnteprimaRetino(); });
    cboDatiDisponibili->setCurrentIndex(0);
    CboDatiDisponibiliMu->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) signals nothing when entry 0 is already current,
    // and both panels would then stay visible.
    PannelloTermico(0);
    PannelloVapore(0);

    // Bar: the search box at the left of OK and Ripristina.
    PBSalva = crnPulsanti()->btnSalva;
    PBRipristina = crnPulsanti()->btnRipristina;
    PBSalva->setText(QStringLiteral("OK"));
    auto* barra = static_cast<QHBoxLayout*>(crnPulsanti()->layout());
    auto* lblCerca = new QLabel(QStringLiteral("Cerca in materiali"), crnPulsanti());
    lblCerca->setObjectName(QStringLiteral("lblCerca"));
    txtCerca = new QLineEdit(crnPulsanti());
    txtCerca->setObjectName(QStringLiteral("txtCerca"));
    txtCerca->setPlaceholderText(QStringLiteral("Cerca"));
    txtCerca->setMinimumWidth(200);
    VerificatoreCampi::SenzaConvalida(txtCerca);
    PbIcs = new QToolButton(crnPulsanti());
    PbIcs->setObjectName(QStringLiteral("PbIcs"));
    PbIcs->setText(QStringLiteral("×"));
    PbIcs->setAutoRaise(true);
    PbIcs->setVisible(false);
    PbIcs->setEnabled(false);
    // The cast above relies on the bar having a QHBoxLayout. Positions 0 to 2 put the label, the
    // box and the × before the buttons already there.
    barra->insertWidget(0, lblCerca);
    barra->insertWidget(1, txtCerca);
    barra->insertWidget(2, PbIcs);
    connect(txtCerca, &QLineEdit::textChanged, this, &frmMateriali::CercaCambiato);
    mDomandaRicerca::ChiediEntrando(txtCerca, [this] { return ConfermaUscita(); });
    connect(txtCerca, &QLineEdit::editingFinished, this, [this] {
        // A search that left no row is dropped when the user leaves the box.
        if (!txtCerca->text().isEmpty() && filtro_->rowCount() == 0)
            SvuotaCerca();
    });
    connect(PbIcs, &QToolButton::clicked, this, [this] {
        SvuotaCerca();
        if (txtCerca->isVisible() && txtCerca->isEnabled())
            txtCerca->setFocus(Qt::OtherFocusReason);
    });
    connect(crnPulsanti(), &BarraPulsanti::Salva, this, &frmMateriali::PBSalva_Click);
    connect(crnPulsanti(), &BarraPulsanti::Ripristina, this, [this] {
        // Lowered before the reload, which reads the record back from the archive and so drops
        // what was typed without storing it.
        modificato_ = false;
        CaricaRiga(RecordCorrente());
    });
    connect(PbTrasmittanza, &QPushButton::clicked, this, &frmMateriali::PbTrasmittanza_Click);

    // Edits by the user mark the shown material modified.
    const auto segna = [this] {
        // Choices that code makes while it fills the panel are not edits.
        if (!interno_)
            modificato_ = true;
    };
    // textEdited, activated and clicked follow the user's own action; setText, setCurrentIndex and
    // setChecked do not raise them. Loading a record therefore leaves the mark alone, and code
    // that changes a field on the user's behalf has to set the mark itself.
    for (QLineEdit* e : {txtCodice, txtDescrizione, txtOrigineDati, static_cast<QLineEdit*>(txtConduttivitaRif),
                         static_cast<QLineEdit*>(txtMaggiorazione), static_cast<QLineEdit*>(txtConduttivitaUtile),
                         static_cast<QLineEdit*>(txtConduttanza), static_cast<QLineEdit*>(txtSpessore),
                         static_cast<QLineEdit*>(txtResVaporeMu), static_cast<QLineEdit*>(txtPermeabilita0to50),
                         static_cast<QLineEdit*>(txtMassaVol), static_cast<QLineEdit*>(txtCapacitaTermSpec)})
        connect(e, &QLineEdit::textEdited, this, segna);
    for (ComboScelta* c : {cbocategoria, cbocolore, cboDatiDisponibili, CboDatiDisponibiliMu, cboCategoriaRetino,
                           cboDisponiRetino})
        connect(c, &QComboBox::activated, this, segna);
    for (QCheckBox* c : {chkINT, chkINA, chkISO})
        connect(c, &QCheckBox::clicked, this, segna);
}

// Gives the verifier one rule for each field. The rules read the fields when they run, so those
// belonging to the thermal or vapour choice not in use pass whatever they hold. Standard(1) is
// returned for a missing or zero value, Standard(2) for one too long or out of bounds.
void frmMateriali::ImpostaRegole()
{
    VerificatoreCampi& v = Verificatore();
    // The inner closure outlives this method, so it holds the field's pointer by value. A
    // reference to the parameter would dangle.
    const auto scelta = [](ComboScelta* c) {
        return [c] { return c->currentIndex() < 0 ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); };
    };
    const auto testo = [](QLineEdit* e) {
        return [e] { return e->text().trimmed().isEmpty() ? EsitoCampo::Standard(1) : EsitoCampo::Ok(); };
    };
    v.Regola(txtCodice, [this] {
        QString codice = txtCodice->text();
        switch (mArchivioMateriali::VerificaCodice(codice)) {
        case mArchivioMateriali::EsitoCodice::Vuoto:
            return EsitoCampo::Standard(1);
        case mArchivioMateriali::EsitoCodice::Riservato:
            return EsitoCampo::Proprio(QStringLiteral(
                "Non è possibile definire un codice materiale contenente la parola riservata \"---\"!"));
        case mArchivioMateriali::EsitoCodice::Cancelletto:
            return EsitoCampo::Proprio(QStringLiteral("Il codice materiale non può iniziare con \"#\"!"));
        case mArchivioMateriali::EsitoCodice::TroppoLungo:
            return EsitoCampo::Standard(2);
        case mArchivioMateriali::EsitoCodice::Valido:
            break;
        }
        // VerificaCodice gets a local copy and may hand it back altered. The box takes that form,
        // which is why PBSalva_Click reads the code only after the checks. Equal text is not
        // written again, so the caret stays where it is.
        if (codice != txtCodice->text())
            txtCodice->setText(codice);
        return EsitoCampo::Ok();
    });
    v.Regola(txtDescrizione, testo(txtDescrizione));
    v.Regola(txtOrigineDati, testo(txtOrigineDati));
    // The colour may stay unchosen, as in the base archive: the absorption
    // factor of a component is then typed in the components editor.
    for (ComboScelta* c : {cbocategoria, cboCategoriaRetino, cboDisponiRetino})
        v.Regola(c, scelta(c));

    // Bounds are inclusive; the useful value is computed again once a box of
    // the three is accepted.
    const auto conduttivita = [this](CasellaNumerica* c, bool zeroVietato, float massimo, bool minimoFisico) {
        return [this, c, zeroVietato, massimo, minimoFisico] {
            if (cboDatiDisponibili->currentIndex() != 0)
                return EsitoCampo::Ok();
            const float x = Valore(c);
            // Zero is looked at before the bounds, so a blank useful conductivity is reported as
            // missing. Where zero is allowed it passes the physical minimum too, which applies to
            // values above 0 only.
            if (zeroVietato && x == 0.0f)
                return EsitoCampo::Standard(1);
            if (x < 0.0f || x > massimo)
                return EsitoCampo::Standard(2);
            // No building material insulates better: the dynamic figures of
            // a component would come out as 0.
            if (minimoFisico && x > 0.0f && x < 0.001f)
                return EsitoCampo::Proprio(Verificatore().DidascaliaDi(c)
                                           + QStringLiteral(": valore non realistico, il minimo ammesso è 0,001 "
                                                            "W/(m·K). Non è possibile proseguire."));
            CalcolaConduttivitaUtile();
            return EsitoCampo::Ok();
        };
    };
    // The reference may be 0, meaning that the useful value is typed by hand; the useful one may
    // not. The increase is a percentage up to 500, so the physical minimum does not apply to it.
    v.Regola(txtConduttivitaRif, conduttivita(txtConduttivitaRif, false, 9999.0f, true));
    v.Regola(txtConduttivitaUtile, conduttivita(txtConduttivitaUtile, true, 99999.0f, true));
    v.Regola(txtMaggiorazione, conduttivita(txtMaggiorazione, false, 500.0f, false));
    v.Regola(txtConduttanza, [this] {
        if (cboDatiDisponibili->currentIndex() != 1)
            return EsitoCampo::Ok();
        const float x = Valore(txtConduttanza);
        if (x == 0.0f)
            return EsitoCampo::Standard(1);
        return x > 999999999.0f ? EsitoCampo::Standard(2) : EsitoCampo::Ok();
    });
    const auto nonZero = [](CasellaNumerica* c, std::function<bool()> quando) {
        return [c, quando] {
            // An empty condition makes the field required in every case, as for density and heat
            // capacity. The others are required only while their own panel is the chosen one.
            if (quando && !quando())
                return EsitoCampo::Ok();
            return Valore(c) == 0.0f ? EsitoCampo::Standard(1) : EsitoCampo::Ok();
        };
    };
    v.Regola(txtSpessore, nonZero(txtSpessore, [this] { return cboDatiDisponibili->currentIndex() == 1; }));
    v.Regola(txtResVaporeMu, nonZero(txtResVaporeMu, [this] { return CboDatiDisponibiliMu->currentIndex() == 0; }));
    v.Regola(txtPermeabilita0to50,
             nonZero(txtPermeabilita0to50, [this] { return CboDatiDisponibiliMu->currentIndex() == 1; }));
    v.Regola(txtMassaVol, nonZero(txtMassaVol, {}));
    v.Regola(txtCapacitaTermSpec, nonZero(txtCapacitaTermSpec, {}));
}

// --- List -------------------------------------------------------------------------------

void frmMateriali::InizializzaGrigliaMateriali()
{
    // Raised while rows go and come, so that the current row moving about in a half-filled list
    // loads nothing and saves nothing.
    interno_ = true;
    modello_->removeRows(0, modello_->rowCount());
    filtro_->setFilterFixedString(QString());
    ShowRecords();
    // No material in either archive: no row, the panel blank and closed.
    filtro_->sort(cCodice, Qt::AscendingOrder);
    interno_ = false;
    // Both are reset before a row is selected. Edits marked for the former list would otherwise be
    // stored on leaving, and the old record number might now belong to another material.
    modificato_ = false;
    recordMostrato_ = -1;
    rptMateriali->setCurrentIndex(filtro_->index(0, cCodice));
    // Called directly for the empty list: the index is then invalid, no row change is signalled,
    // and the panel still has to be blanked and the commands greyed.
    SelezioneCambiata();
}

// Appends the user's materials first and the base ones after them. This model order shows only
// while sorting is off. Each loop starts at the first "Materiali" child and follows its siblings
// without testing the tag again; a missing document gives no rows.
void frmMateriali::ShowRecords()
{
    for (XmlNode m = Contesto().DocMaterialiUtente ? Contesto().DocMaterialiUtente.GetChildWithTag(QStringLiteral("Materiali"))
                                                    : XmlNode();
         m; m = m.NextSibling())
        AggiungiRecord(m, kUtente);
    for (XmlNode m = Contesto().DocMateriali ? Contesto().DocMateriali.GetChildWithTag(QStringLiteral("Materiali")) : XmlNode();
         m; m = m.NextSibling())
        AggiungiRecord(m, kBase);
}

int frmMateriali::AggiungiRecord(const XmlNode& materiale, const QString& archivio)
{
    QList<QStandardItem*> celle;
    // Every column gets its cell here, even on a blank row, because the other methods use
    // modello_->item() without testing for null. The model owns the cells once the row is
    // appended.
    for (int c = 0; c < NumeroColonne; ++c) {
        auto* cella = new QStandardItem;
        cella->setTextAlignment(kColonne[c].centrata ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        celle.append(cella);
    }
    modello_->appendRow(celle);
    const int record = modello_->rowCount() - 1;
    // Without an element the row stays blank, and that is how a new material begins. The number
    // returned counts model rows, not rows as shown.
    if (materiale)
        ScriviRecord(record, materiale, archivio);
    return record;
}

void frmMateriali::ScriviRecord(int record, const XmlNode& m, const QString& archivio)
{
    // Writing a cell can move the row in the sorted view or hide it under a search. The record
    // number stays good through that, because it refers to the model.
    auto imposta = [&](int c, const QString& testo) { modello_->item(record, c)->setText(testo); };
    imposta(cArchivio, archivio);
    imposta(cCodice, m.GetAttrValue(QStringLiteral("id")));
    imposta(cDescrizione, m.GetChildContent(QStringLiteral("Descrizione")));
    imposta(cOrigine, m.GetChildContent(QStringLiteral("Origine_Dei_Dati")));
    // Category and hatch are kept as codes, as in the archive; CaricaRiga looks up the
    // descriptions shown in the panel's lists.
    imposta(cCategoria, m.GetChildContent(QStringLiteral("Categoria")));
    imposta(cColore, m.GetChildContent(QStringLiteral("Colore")));
    imposta(cIntonaco, m.GetChildContent(QStringLiteral("Intonaco")));
    imposta(cIntercapedine, m.GetChildContent(QStringLiteral("Intercapedine")));
    imposta(cIsolante, m.GetChildContent(QStringLiteral("Isolante")));
    // The number cells serve the list only. CaricaRiga takes the figures from the archive element
    // and not from these texts.
    imposta(cConduttivitaRif, Mostra(Numero(m, "ConduttivitaRif"), "0.000"));
    imposta(cMaggiorazione, mGlobal::TestoNumeroLocale(Numero(m, "Maggiorazione")));
    imposta(cConduttivitaCalcolo, Mostra(Numero(m, "ConduttivitaCalcolo"), "0.000"));
    imposta(cConduttanza, Mostra(Numero(m, "Conduttanza"), "0.000"));
    imposta(cSpessore, Mostra(Numero(m, "Spessore"), "0.00000"));
    imposta(cResVapDry, mGlobal::TestoNumeroLocale(Numero(m, "ResVapDry")));
    imposta(cResVapWet, mGlobal::TestoNumeroLocale(Numero(m, "ResVapWet")));
    imposta(cPvaDry, Mostra(Numero(m, "PvaDry"), "0.000"));
    imposta(cPvuWet, Mostra(Numero(m, "PvuWet"), "0.000"));
    imposta(cMassaVolumica, Mostra(Numero(m, "Massa_Volumica"), "0.000"));
    imposta(cCapacita, Mostra(Numero(m, "Capacita_Termica_Specifica"), "0"));
    imposta(cRetino, m.GetChildContent(QStringLiteral("Retino")));
    imposta(cDisponi, m.GetChildContent(QStringLiteral("Disponi_Retino")));
}

// Rewrites the cells of the shown record from the element just stored, so the list shows what the
// archive holds and not what was typed. The code is looked up in upper case; when it is not found,
// the row keeps its old text. An empty code blanks the form instead.
void frmMateriali::AggiornaRigaMateriale(QString codice, const QString& archivio)
{
    if (codice.isEmpty()) {
        ResetForm();
        return;
    }
    codice = codice.toUpper();
    const XmlNode radice = archivio == kUtente ? Contesto().DocMaterialiUtente : Contesto().DocMateriali;
    const XmlNode m = mArchivioMateriali::CercaInArchivio(radice, codice);
    if (!m || recordMostrato_ < 0 || recordMostrato_ >= modello_->rowCount())
        return;
    ScriviRecord(recordMostrato_, m, archivio);
}

int frmMateriali::NumeroRighe() const
{
    return filtro_->rowCount();
}

QString frmMateriali::Cella(int riga, int colonna) const
{
    // riga is a position in the filtered and sorted list, so the same number can mean another
    // material after a search.
    return filtro_->index(riga, colonna).data().toString();
}

int frmMateriali::RigaCorrente() const
{
    const QModelIndex i = rptMateriali->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void frmMateriali::SelezionaRiga(int riga)
{
    rptMateriali->setCurrentIndex(filtro_->index(riga, cCodice));
}

// Translates the current row into a model row, or gives -1 when there is none. If the model holds
// code B as record 0 and code A as record 1, sorting shows A first: RigaCorrente gives 0 for it
// and this method 1.
int frmMateriali::RecordCorrente() const
{
    const QModelIndex i = rptMateriali->currentIndex();
    return i.isValid() ? filtro_->mapToSource(i).row() : -1;
}

void frmMateriali::FocalizzaRecord(int record)
{
    // A record hidden by the search maps to an invalid index and cannot be focused, which is why
    // adding and duplicating clear the search first.
    const QModelIndex i = filtro_->mapFromSource(modello_->index(record, cCodice));
    rptMateriali->setCurrentIndex(i);
}

bool frmMateriali::ConfermaUscita()
{
    if (!RecordModificato())
        return true;
    // Stored through OK, with its checks, never asked about: keys typed on
    // at once would answer the question.
    PBSalva_Click();
    // PBSalva_Click returns nothing, so its outcome is read from the mark: it is still set when a
    // check failed or the code was already taken. Callers that get false have to stay on the
    // material.
    return !modificato_;
}

void frmMateriali::SelezioneCambiata()
{
    if (interno_)
        return;
    const int record = RecordCorrente();
    // The current row has already moved when this runs, while recordMostrato_ and the fields still
    // belong to the material being left. That difference is what allows its edits to be stored
    // first.
    if (record != recordMostrato_ && !ConfermaUscita()) {
        // The user stays on the material with unsaved edits.
        interno_ = true;
        // interno_ is raised because putting the current row back signals another row change,
        // which would ask to store the same refused edits again.
        if (recordMostrato_ >= 0 && recordMostrato_ < modello_->rowCount())
            FocalizzaRecord(recordMostrato_);
        interno_ = false;
        return;
    }
    // Worked out before CaricaRiga, which overwrites recordMostrato_.
    const bool lasciato = record != recordMostrato_ && RecordVuoto(recordMostrato_);
    CaricaRiga(record);
    // A row added and left blank for another was no material: it goes once
    // the click that moved the focus is over.
    if (lasciato)
        QMetaObject::invokeMethod(this, [this] { TogliRigheLasciate(); }, Qt::QueuedConnection);
}

// Goes by the list's cells and not by the fields, so text typed but not yet stored does not count.
// A number out of range, such as -1 for no material, gives false.
bool frmMateriali::RecordVuoto(int record) const
{
    return record >= 0 && record < modello_->rowCount() && modello_->item(record, cCodice)->text().isEmpty()
           && modello_->item(record, cArchivio)->text().isEmpty();
}

void frmMateriali::TogliRigheLasciate()
{
    // The former value is put back at the end because this runs both from the event queue and
    // inside other operations.
    const bool eraInterno = interno_;
    interno_ = true;
    // Goes from the last row up, so that a removal does not shift rows still to be looked at. The
    // shown and the current row stay even when blank: the user may be about to fill them in.
    for (int r = modello_->rowCount() - 1; r >= 0; --r) {
        if (r == recordMostrato_ || r == RecordCorrente() || !RecordVuoto(r))
            continue;
        modello_->removeRow(r);
        // Records below a removed row move up by one: with record 5 shown and blank record 3
        // removed, the shown material becomes record 4.
        if (recordMostrato_ > r)
            --recordMostrato_;
    }
    interno_ = eraInterno;
}

void frmMateriali::CaricaRiga(int record)
{
    // Lowered again on every way out, whatever it was before, so a caller must not count on it
    // being raised after this call.
    interno_ = true;
    // The reset matters because only one thermal and one vapour group is filled below. The other
    // would otherwise keep the figures of the material shown before.
    ResetForm();
    recordMostrato_ = record;
    modificato_ = false;
    // Callers pass -1 for no material. The panel then stays blank, and AbilitaComandi makes the
    // same test to grey the commands.
    if (record < 0 || record >= modello_->rowCount() || filtro_->rowCount() == 0) {
        interno_ = false;
        AbilitaComandi();
        return;
    }
    auto cella = [&](int c) { return modello_->item(record, c)->text(); };
    const QString archivio = cella(cArchivio);
    const QString codice = cella(cCodice);
    // A blank row has no element to read, so the fields keep the defaults of ResetForm.
    if (!codice.isEmpty()) {
        // The fields come from the archive element, so that no digit of a stored
        // value is lost when the material is saved again.
        const XmlNode radice = archivio == kUtente ? Contesto().DocMaterialiUtente : Contesto().DocMateriali;
        const XmlNode m = mArchivioMateriali::CercaInArchivio(radice, codice);
        txtCodice->setText(codice);
        txtDescrizione->setText(cella(cDescrizione));
        txtOrigineDati->setText(cella(cOrigine));
        cbocategoria->ImpostaTesto(mArchivioMateriali::DescrizioneDaCodice(Contesto().DocCategorie, cella(cCategoria)));
        const QString colore = cella(cColore);
        // Any other text, an empty one included, leaves the colour unchosen.
        cbocolore->setCurrentIndex(colore == u"S" ? 0 : colore == u"M" ? 1 : colore == u"C" ? 2 : -1);
        chkINT->setChecked(cella(cIntonaco) == u"True");
        chkINA->setChecked(cella(cIntercapedine) == u"True");
        chkISO->setChecked(cella(cIsolante) == u"True");
        // The archive element is not asked for a mode; the figures decide. A conductance above 0,
        // say 5.5, opens the conductance panel, and 0 or nothing opens the conductivity one.
        if (Numero(m, "Conduttanza") > 0.0) {
            cboDatiDisponibili->setCurrentIndex(1);
            txtConduttanza->setText(Mostra(Numero(m, "Conduttanza"), "0.000"));
            txtSpessore->setText(Mostra(Numero(m, "Spessore"), "0.00000"));
        } else {
            cboDatiDisponibili->setCurrentIndex(0);
            txtConduttivitaRif->setText(Mostra(Numero(m, "ConduttivitaRif"), "0.000"));
            txtMaggiorazione->setText(mGlobal::TestoNumeroLocale(Numero(m, "Maggiorazione")));
            txtConduttivitaUtile->setText(Mostra(Numero(m, "ConduttivitaCalcolo"), "0.000"));
        }
        // Here ResVapDry decides: above 0 the resistance factor is shown, otherwise the
        // permeability.
        if (Numero(m, "ResVapDry") > 0.0) {
            CboDatiDisponibiliMu->setCurrentIndex(0);
            txtResVaporeMu->setText(Mostra(Numero(m, "ResVapWet"), "0"));
        } else {
            CboDatiDisponibiliMu->setCurrentIndex(1);
            txtPermeabilita0to50->setText(Mostra(Numero(m, "PvuWet"), "0.00"));
        }
        txtMassaVol->setText(Mostra(Numero(m, "Massa_Volumica"), "0.000"));
        txtCapacitaTermSpec->setText(Mostra(Numero(m, "Capacita_Termica_Specifica"), "0"));
        const QString retino =
            mArchivioMateriali::DescrizioneDaCodice(Contesto().DocRetinoMateriali, cella(cRetino).toUpper());
        // An unknown hatch code leaves the first entry, set by ResetForm.
        if (!retino.isEmpty())
            cboCategoriaRetino->ImpostaTesto(retino);
        // Blank text counts as 0, and a number beyond the list is ignored, so the layout stays at
        // entry 0.
        const int disponi = cella(cDisponi).trimmed().toInt();
        if (disponi >= 0 && disponi < cboDisponiRetino->count())
            cboDisponiRetino->setCurrentIndex(disponi);
    }
    interno_ = false;
    AbilitaComandi();
}

void frmMateriali::AbilitaComandi()
{
    const int record = recordMostrato_;
    const bool presente = record >= 0 && record < modello_->rowCount() && filtro_->rowCount() > 0;
    const QString archivio = presente ? modello_->item(record, cArchivio)->text() : QString();
    const QString codice = presente ? modello_->item(record, cCodice)->text() : QString();
    const bool base = archivio == kBase;
    // No material shown: the panel takes no keys and the commands on a
    // material are greyed.
    PBSalva->setEnabled(presente && !base);
    PBRipristina->setEnabled(presente && !base);
    btnGrid->ImpostaSenzaElemento(!presente);
    btnGrid->ImpostaAbilitato(PannelloAttivita::Elimina, presente && !base);
    btnGrid->ImpostaAbilitato(PannelloAttivita::Duplica, presente && !codice.isEmpty());
}

void frmMateriali::ResetForm()
{
    // CaricaRiga calls this with interno_ already raised, so the former value is put back and not
    // simply lowered.
    const bool eraInterno = interno_;
    interno_ = true;
    for (QLineEdit* e : {txtCodice, txtDescrizione, txtOrigineDati})
        e->clear();
    cbocategoria->AzzeraSelezione();
    cbocolore->AzzeraSelezione();
    cboDisponiRetino->setCurrentIndex(0);
    for (QCheckBox* c : {chkINT, chkINA, chkISO})
        c->setChecked(false);
    cboDatiDisponibili->setCurrentIndex(0);
    CboDatiDisponibiliMu->setCurrentIndex(0);
    for (CasellaNumerica* c : {txtConduttanza, txtSpessore, txtConduttivitaRif, txtConduttivitaUtile, txtMaggiorazione,
                               txtPermeabilita0to50, txtResVaporeMu, txtMassaVol, txtCapacitaTermSpec})
        c->setText(QStringLiteral("0"));
    vd->Svuota();
    if (cboCategoriaRetino->count() > 0)
        cboCategoriaRetino->setCurrentIndex(0);
    // Called directly because choosing entry 0 signals nothing when it is current already, and the
    // preview has just been emptied.
    AggiornaAnteprimaRetino();
    interno_ = eraInterno;
}

// Unlike Aggiungi it does not raise interno_, so moving to the new row goes through
// SelezioneCambiata, which stores pending edits and loads the panel.
void frmMateriali::AggiungiRiga()
{
    SvuotaCerca();
    filtro_->sort(-1);
    const int record = RecordNuovo();
    if (record > 0)
        FocalizzaRecord(record);
}

// Looks from the end for a blank row to use again and appends one only when there is none. Either
// way the result is a model row.
int frmMateriali::RecordNuovo()
{
    // A blank row added before and left as it was is the new material's:
    // blank rows never pile up.
    for (int r = modello_->rowCount() - 1; r >= 0; --r)
        if (RecordVuoto(r))
            return r;
    return AggiungiRecord(XmlNode(), QString());
}

// --- Commands ------------------------------------------------------------------------------

void frmMateriali::Aggiungi()
{
    if (!ConfermaUscita())
        return;
    modificato_ = false;
    // Clearing the search, undoing the sort and moving the focus would each set off a load of
    // their own. They run silently, and the record is loaded once at the end.
    interno_ = true;
    SvuotaCerca();
    // Column -1 brings back the model's order, so an appended row stands at the bottom; sorted by
    // code, its empty code would put it at the top.
    filtro_->sort(-1);
    const int record = RecordNuovo();
    FocalizzaRecord(record);
    interno_ = false;
    CaricaRiga(record);
    TogliRigheLasciate();
    txtCodice->setFocus(Qt::OtherFocusReason);
}

void frmMateriali::Elimina()
{
    const int record = RecordCorrente();
    if (record < 0)
        return;
    const QString nome = modello_->item(record, cCodice)->text().isEmpty()
                             ? QString()
                             : modello_->item(record, cCodice)->text() + QStringLiteral(" - ")
                                   + modello_->item(record, cDescrizione)->text().trimmed();
    if (ModuloC::MostraMessaggio(Contesto(),
                                 DomandaSullElemento(
                                     QStringLiteral("Attenzione! <LineBreak/>Questa operazione elimina il materiale "
                                                    "selezionato. Continuare?"),
                                     nome),
                                 11, true, 1) != 11)
        return;
    interno_ = true;
    SvuotaCerca();
    // The position is taken after the search is cleared and before the row goes. Earlier it would
    // count filtered rows, later the record would be gone.
    const int riga = filtro_->mapFromSource(modello_->index(record, 0)).row();
    const QString codice = modello_->item(record, cCodice)->text();
    // A blank row was never stored, so only the row itself has to go.
    if (!codice.isEmpty()) {
        // The archive comes first: if the material belongs to the base or cannot be removed there,
        // the row stays, and list and archive still agree.
        if (modello_->item(record, cArchivio)->text() == kBase
            || !mArchivioMateriali::EliminaMateriale(Contesto().DocMaterialiUtente, codice)) {
            interno_ = false;
            return;
        }
        SegnaArchivio();
    }
    modello_->removeRow(record);
    // The last material gone: no row is left, the panel blank and closed.
    recordMostrato_ = -1;
    modificato_ = false;
    interno_ = false;
    // The row above takes the place: deleting row 4 selects row 3, deleting row 0 selects the new
    // row 0. Removing the row may already have moved the current index there, in which case
    // nothing is signalled and the test below loads the record.
    SelezionaRiga(std::max(0, riga - 1));
    // No row left: the panel is emptied for a new material.
    if (RecordCorrente() != recordMostrato_ || RecordCorrente() < 0)
        CaricaRiga(RecordCorrente());
    if (AggiornaStrumentiMateriali)
        AggiornaStrumentiMateriali();
}

void frmMateriali::Duplica()
{
    const int record = RecordCorrente();
    if (record < 0 || filtro_->rowCount() == 0)
        return;
    // Stored before copying, because the copy is made from the archive element and not from the
    // fields.
    if (!ConfermaUscita())
        return;
    // Read after the confirmation, as storing may just have given the material another code.
    const QString codice = modello_->item(record, cCodice)->text();
    if (codice.isEmpty())
        return;
    const ArchiviMateriali archivi{Contesto().DocMateriali, Contesto().DocMaterialiUtente};
    // Comes back empty when no code for a copy is left, and nothing has been changed up to that
    // point.
    const std::optional<QString> nuovo = mArchivioMateriali::CodiceCopia(archivi);
    if (!nuovo) {
        Contesto().Messaggi().Messaggio(
            QStringLiteral("Impossibile duplicare il materiale: tutti i codici delle copie sono già in uso."),
            TipoMessaggio::Errore);
        return;
    }
    const bool utente = modello_->item(record, cArchivio)->text() == kUtente;
    // The source may sit in either archive, but the copy goes to the user's, where it can be
    // edited.
    const XmlNode sorgente =
        mArchivioMateriali::CercaInArchivio(utente ? Contesto().DocMaterialiUtente : Contesto().DocMateriali, codice);
    const XmlNode copia = mArchivioMateriali::DuplicaMateriale(Contesto().DocMaterialiUtente, sorgente, *nuovo);
    if (!copia)
        return;
    SegnaArchivio();
    interno_ = true;
    SvuotaCerca();
    const int nuovoRecord = AggiungiRecord(copia, kUtente);
    // Sorting is switched on again, since adding a material turns it off. nuovoRecord is a model
    // row and is not affected by it.
    filtro_->sort(cCodice, Qt::AscendingOrder);
    FocalizzaRecord(nuovoRecord);
    interno_ = false;
    CaricaRiga(nuovoRecord);
    if (AggiornaStrumentiMateriali)
        AggiornaStrumentiMateriali();
    // As after "Aggiungi": the keys typed on name the copy, in place of its
    // made-up code, wherever the caret was.
    if (txtCodice->isVisible() && txtCodice->isEnabled()) {
        PaginaInput::FuocoSenzaScorrere(txtCodice);
        txtCodice->selectAll();
    }
}

// --- Saving ---------------------------------------------------------------------------------

DatiMateriale frmMateriali::DatiDaiCampi()
{
    // The useful conductivity is brought up to date before its box is read, in case the reference
    // or the increase has changed since.
    if (cboDatiDisponibili->currentIndex() == 0)
        CalcolaConduttivitaUtile();
    DatiMateriale d;
    d.Descrizione = txtDescrizione->text();
    d.OrigineDati = txtOrigineDati->text();
    // The lists show descriptions, while the archive keeps codes; this is the reverse of the
    // lookup in CaricaRiga.
    d.Categoria = mArchivioMateriali::CodiceDaDescrizione(Contesto().DocCategorie, cbocategoria->TestoCorrente());
    d.Colore = cbocolore->TestoCorrente().left(1);
    d.Intonaco = chkINT->isChecked();
    d.Intercapedine = chkINA->isChecked();
    d.Isolante = chkISO->isChecked();
    // The texts of both thermal panels are handed over, the hidden one included, and this mode
    // tells which of them was chosen. ModoVapore does the same for the vapour data.
    d.ModoTermico = cboDatiDisponibili->currentIndex() == 0 ? 0 : 1;
    d.ConduttivitaRif = txtConduttivitaRif->text();
    d.Maggiorazione = txtMaggiorazione->text();
    d.ConduttivitaCalcolo = txtConduttivitaUtile->text();
    d.Conduttanza = txtConduttanza->text();
    d.Spessore = txtSpessore->text();
    d.MassaVolumica = txtMassaVol->text();
    d.CapacitaTermica = txtCapacitaTermSpec->text();
    d.ModoVapore = CboDatiDisponibiliMu->currentIndex() == 0 ? 0 : 1;
    d.ResVapore = txtResVaporeMu->text();
    d.Permeabilita = txtPermeabilita0to50->text();
    d.Retino = mArchivioMateriali::CodiceDaDescrizione(Contesto().DocRetinoMateriali, cboCategoriaRetino->TestoCorrente());
    // No choice is position -1, which is stored as 0, the stretched layout.
    d.DisponiRetino = std::max(0, cboDisponiRetino->currentIndex());
    return d;
}

void frmMateriali::PBSalva_Click()
{
    // The record comes from recordMostrato_ and not from the current row. When this is called on
    // leaving a material, the current row is already the next one, and the fields would be stored
    // over it.
    const int record = recordMostrato_;
    if (record < 0 || record >= modello_->rowCount() || modello_->item(record, cArchivio)->text() == kBase)
        return;
    if (!ValidateForm())
        return;
    // The code in the list is the one the archive still knows, while the box may hold a new one.
    // An empty old code marks a material not stored yet.
    const QString vecchio = modello_->item(record, cCodice)->text();
    const QString nuovo = txtCodice->text();
    const ArchiviMateriali archivi{Contesto().DocMateriali, Contesto().DocMaterialiUtente};
    auto duplicato = [&] {
        // 0 means that the code is free, 1 that the user archive has it; any other result is
        // reported as the base archive.
        const int dove = mArchivioMateriali::CodiceEsistente(archivi, nuovo);
        if (dove == 0)
            return false;
        Contesto().Messaggi().Messaggio(dove == 1 ? QStringLiteral("Codice materiale già esistente nell'archivio utente!")
                                                  : QStringLiteral("Codice materiale già esistente nell'archivio base!"),
                                        TipoMessaggio::Errore);
        if (txtCodice->isVisible() && txtCodice->isEnabled())
            txtCodice->setFocus(Qt::OtherFocusReason);
        return true;
    };
    if (vecchio.isEmpty()) {
        if (duplicato())
            return;
        mArchivioMateriali::InserisciMateriale(Contesto().DocMaterialiUtente, nuovo, DatiDaiCampi());
        SegnaArchivio();
        AggiornaRigaMateriale(nuovo, kUtente);
    } else {
        // An unchanged code is not looked up, because the search would find the material itself
        // and refuse each later change to it.
        if (vecchio != nuovo && duplicato())
            return;
        // Looked up under the old code, since the element carries that one until ModificaMateriale
        // gives it the new one.
        const XmlNode e = mArchivioMateriali::CercaInArchivio(Contesto().DocMaterialiUtente, vecchio);
        if (e) {
            mArchivioMateriali::ModificaMateriale(e, nuovo, DatiDaiCampi());
            SegnaArchivio();
            AggiornaRigaMateriale(nuovo, kUtente);
        }
    }
    // The early returns above skip this line, and the mark left standing tells ConfermaUscita that
    // the edits were not taken.
    modificato_ = false;
    AbilitaComandi();
    if (AggiornaStrumentiMateriali)
        AggiornaStrumentiMateriali();
}

bool frmMateriali::ValidateForm()
{
    // The reference conductivity and the increase are listed before the useful one. Their rules
    // compute it, so in this order its own rule meets the new figure.
    return Verificatore().Verifica({txtCodice, txtDescrizione, txtOrigineDati, cbocategoria, cbocolore,
                                    cboDatiDisponibili, txtConduttanza, txtSpessore, txtConduttivitaRif,
                                    txtMaggiorazione, txtConduttivitaUtile, CboDatiDisponibiliMu,
                                    txtPermeabilita0to50, txtResVaporeMu, txtMassaVol, txtCapacitaTermSpec});
}

void frmMateriali::CalcolaConduttivitaUtile()
{
    const float r = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(txtConduttivitaRif->text()));
    // Written as a negation so that a value that is not a number stops here too. Without a
    // reference the useful value typed by hand is kept.
    if (!(r > 0.0f))
        return;
    const float p = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(txtMaggiorazione->text()));
    const QString testo = mGlobal::FormattaNumeroLocale(mArchivioMateriali::ConduttivitaUtile(r, p), "0.000");
    // Equal text is not set again, because setText would move the caret. The box holds the result
    // in the "0.000" pattern, and that text is what DatiDaiCampi passes on for storing.
    if (testo != txtConduttivitaUtile->text())
        txtConduttivitaUtile->setText(testo);
}

void frmMateriali::PbTrasmittanza_Click()
{
    float valore = 0.0f;
    // With no source attached, or the dialog left without a result, the fields and the mark stay
    // as they are.
    if (!ConduttivitaDaTrasmittanza || !ConduttivitaDaTrasmittanza(valore))
        return;
    txtConduttivitaRif->setText(mGlobal::TestoNumeroLocale(mGlobal::ArrotondaBancario(valore, 4)));
    CalcolaConduttivitaUtile();
    // setText does not count as typing, so the change is marked by hand. Otherwise leaving the
    // material would lose it.
    modificato_ = true;
}

// Called after each insertion, change, copy or deletion in the user archive's document. No file is
// written here: the change is recorded in a member and passed on to ArchivioModificato, if one is
// attached.
void frmMateriali::SegnaArchivio()
{
    ModificatoXMLMateriali = true;
    if (ArchivioModificato)
        ArchivioModificato();
}

// --- Choices and preview ----------------------------------------------------------------------

void frmMateriali::PannelloTermico(int indice)
{
    // No choice keeps the panel that is visible. The fields of the hidden one are not cleared, but
    // their rules let them pass.
    if (indice < 0)
        return;
    crnConduttivita->setVisible(indice == 0);
    crnConduttanza->setVisible(indice == 1);
}

// Follows the same pattern as PannelloTermico, with the resistance factor at 0 and the
// permeability at 1.
void frmMateriali::PannelloVapore(int indice)
{
    if (indice < 0)
        return;
    crnMu->setVisible(indice == 0);
    crnPermeabilita->setVisible(indice == 1);
}

void frmMateriali::AggiornaAnteprimaRetino()
{
    // Goes from the description chosen to the hatch code, and from the code to the picture's path.
    // A gap at the start or the end of that chain empties the preview, so it never shows the hatch
    // of an earlier choice.
    const QString descrizione = cboCategoriaRetino->TestoCorrente();
    if (descrizione.isEmpty()) {
        vd->Svuota();
        return;
    }
    const QString codice = mArchivioMateriali::CodiceDaDescrizione(Contesto().DocRetinoMateriali, descrizione);
    const QString percorso =
        mArchivioMateriali::PercorsoRetino(Contesto().DocRetinoMateriali, Contesto().CartellaImmagini, codice);
    if (percorso.isEmpty()) {
        vd->Svuota();
        return;
    }
    vd->Imposta(percorso, cboDisponiRetino->currentIndex());
}

// --- Search ---------------------------------------------------------------------------------------

void frmMateriali::CercaCambiato(const QString& testo)
{
    // The text dealt with last is remembered, so the same text arriving again neither stores edits
    // nor reloads the panel.
    if (testo == cercaPrecedente_)
        return;
    // Filtering can take the shown material out of the list, so its edits are stored first. While
    // interno_ is raised the calling command has dealt with them already.
    if (!interno_ && !ConfermaUscita()) {
        // The old text goes back without a signal, so the refused search does not come through
        // here a second time.
        const QSignalBlocker blocco(txtCerca);
        txtCerca->setText(cercaPrecedente_);
        return;
    }
    cercaPrecedente_ = testo;
    const bool c = !testo.isEmpty();
    PbIcs->setVisible(c);
    PbIcs->setEnabled(c);
    const bool eraInterno = interno_;
    interno_ = true;
    filtro_->setFilterFixedString(testo);
    // When the filter has removed the current row, the first one found takes its place; a material
    // that still matches stays current.
    if (filtro_->rowCount() > 0 && !rptMateriali->currentIndex().isValid())
        SelezionaRiga(0);
    interno_ = eraInterno;
    if (!eraInterno) {
        modificato_ = false;
        // Loading was held back while the filter changed, so it is done here once. -1 blanks the
        // panel when nothing matches. A command that raised interno_ loads its own record instead.
        CaricaRiga(filtro_->rowCount() > 0 ? RecordCorrente() : -1);
        // A blank row the search left is no material.
        TogliRigheLasciate();
    }
}

void frmMateriali::SvuotaCerca()
{
    if (txtCerca->text().isEmpty())
        return;
    // Clearing signals textChanged, so CercaCambiato has already run and the whole list is back
    // when this call returns. The commands rely on that when they map records to rows straight
    // afterwards.
    txtCerca->clear();
}
