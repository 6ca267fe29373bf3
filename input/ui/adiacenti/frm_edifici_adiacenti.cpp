/*
 * Edits a zone's adjacent buildings: a list above a detail panel with the description, the
 * dividing elements and twelve monthly temperatures. The callbacks given to CollegaElenco move
 * data between stato_.Elementi and the widgets: loading writes numbers as "0.00" text, storing
 * parses that text back. Storing does no checking of its own, so it relies on Apply having passed.
 * A month typed by the user goes through the cell delegate to ConfermaModifica, which applies the
 * narrow typing range, while loads and the two fill buttons write through ImpostaTesto without
 * that check. PrimoMeseNonValido later tests all months against the wider constant range and also
 * stops on typed values still marked as refused.
 */
#include "input/ui/adiacenti/frm_edifici_adiacenti.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "app/nomi_pagine.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/pagina_ambienti_non_climatizzati.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/button_calc.h"
#include "input/ui/campi_involucro.h"
#include "input/ui/casella_numerica.h"
#include "input/ui/celle_rifiutate.h"
#include "input/ui/elenco_pagina.h"
#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_divisori.h"
#include "input/ui/griglia_elementi.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/selettore_componenti.h"
#include "input/ui/sezione_comprimibile.h"
#include "input/ui/tab_celle.h"
#include "input/ui/verificatore_campi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Shared by the labels of the description and of the constant temperature, so that both are
// equally wide.
constexpr int kLarghezzaEtichetta = 280;
// Also enters the fixed height of the monthly grid, which has a single row and no scroll bars.
constexpr int kAltezzaRiga = 21;

using CampiInvolucro::Formatta;

// Indexed 0 to 11 like the grid's columns, while the grid's methods take months 1 to 12. Supplies
// both the headers and the month names used in messages.
const QString kMesi[12] = {QStringLiteral("Gen"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
                           QStringLiteral("Mag"), QStringLiteral("Giu"), QStringLiteral("Lug"), QStringLiteral("Ago"),
                           QStringLiteral("Set"), QStringLiteral("Ott"), QStringLiteral("Nov"), QStringLiteral("Dic")};

// The adjacent buildings' grid: description, area and Hia.
DescrizioneElenco<DatiEdificioAdiacente> Descrizione()
{
    using D = DatiEdificioAdiacente;
    // Designated initialisers must follow the order in which DescrizioneElenco declares its
    // members; a swapped pair does not compile.
    return {.Nome = QStringLiteral("rptEdificiAdiacenti"),
            .Colonne = {{QStringLiteral("Descrizione"), 250, [](const D& d) { return d.Descrizione.trimmed(); }},
                        {QStringLiteral("Superficie\n[m²]"), 90, Cella::Numero(&D::Superficie, "0.00")},
                        {QStringLiteral("Hia\n[W/K]"), 90, Cella::Numero(&D::Hia, "0.00")}},
            .Chiave = Cella::Testo(&D::Descrizione),
            .CampoChiave = &D::Descrizione,
            .Azzera = &PaginaEdificiAdiacenti::AzzeraRecord,
            .Riscaldamento = &D::Riscaldamento,
            .Raffrescamento = &D::Raffrescamento,
            .TestoVuoto = QStringLiteral("Nessun elemento da visualizzare!")};
}

} // namespace

// --- The monthly grid ---------------------------------------------------------------------

// The month editor: the number filter; a refused value stays in its cell, marked.
class DelegatoTemperature : public QStyledItemDelegate
{
public:
    // The grid is also the QObject parent, so it destroys the delegate with itself and griglia_
    // stays valid for the delegate's life.
    explicit DelegatoTemperature(GrigliaTemperatureMensili* griglia) : QStyledItemDelegate(griglia), griglia_(griglia) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new CasellaNumerica(parent);
        c->Init(true, true, false, false, true);
        c->setMaxLength(9);
        // The record keeps a month in single precision, so digits beyond it would be lost on
        // storing.
        c->LimitaCifre(CifreSingolaPrecisione);
        c->setAlignment(Qt::AlignCenter);
        c->setFrame(false);
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override
    {
        // The editor starts from the text shown in the cell, so a refused value can be corrected
        // instead of typed again.
        static_cast<QLineEdit*>(editor)->setText(i.data().toString());
    }

    void initStyleOption(QStyleOptionViewItem* opzione, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opzione, indice);
        // Must follow the base call, which fills the option from the model and could overwrite
        // colours set before it.
        CelleRifiutate::Colora(opzione, indice);
    }
    // Reached when Qt commits the editor by itself. The model argument is ignored because
    // ConfermaModifica checks the text and writes the cell; the column, 0 to 11, becomes month 1
    // to 12.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& i) const override
    {
        // While eventFilter commits and closes the editor, Qt may ask for another commit of the
        // same text. The flag drops that second request, so a refusal is not reported twice.
        if (attivo_)
            return;
        attivo_ = true;
        griglia_->ConfermaModifica(i.column() + 1, static_cast<QLineEdit*>(editor)->text());
        attivo_ = false;
    }

protected:
    // Takes over how an editor closes: Enter, Tab, Backtab and loss of focus commit through the
    // grid. Other keys go to Qt's own filter, so Escape still closes without committing.
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        auto* editor = qobject_cast<QLineEdit*>(oggetto);
        if (!editor)
            return QStyledItemDelegate::eventFilter(oggetto, evento);
        bool chiusura = false;
        int tasto = 0;
        if (evento->type() == QEvent::KeyPress) {
            tasto = static_cast<QKeyEvent*>(evento)->key();
            chiusura = tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Tab
                       || tasto == Qt::Key_Backtab;
        } else if (evento->type() == QEvent::FocusOut) {
            // Focus moving to a child of the editor does not close it. When no widget of the
            // application has the focus, focusWidget() is null, isAncestorOf gives false and the
            // text is committed.
            chiusura = !editor->isAncestorOf(QApplication::focusWidget());
        }
        if (!chiusura || attivo_)
            return QStyledItemDelegate::eventFilter(oggetto, evento);
        // Accepted or refused, the editor closes: a refused text stays in the
        // cell, marked, and the focus goes where the user sent it.
        attivo_ = true;
        // The filter receives no model index, so the month is taken from the current column:
        // column 0 is month 1.
        griglia_->ConfermaModifica(griglia_->currentColumn() + 1, editor->text());
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        attivo_ = false;
        // Only a key moves on to another cell; after a focus loss tasto is 0 and the focus is left
        // alone. The call comes after attivo_ is cleared because it may open the next month's
        // editor.
        if (chiusura && tasto != 0)
            griglia_->DopoChiusura(tasto);
        // A closing key is consumed here, otherwise it would also act on the view. FocusOut is
        // passed on because the editor must still handle losing the focus.
        return evento->type() != QEvent::FocusOut;
    }

private:
    GrigliaTemperatureMensili* griglia_;
    mutable bool attivo_ = false;
};

GrigliaTemperatureMensili::GrigliaTemperatureMensili(ContestoApplicazione& contesto, QWidget* parent)
    : QTableWidget(1, 12, parent), contesto_(contesto)
{
    setObjectName(QStringLiteral("gridTemperature"));
    QStringList mesi;
    for (const QString& m : kMesi)
        mesi << m;
    setHorizontalHeaderLabels(mesi);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kAltezzaRiga);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // No editing on a click of the selected cell: Qt opens that editor only
    // after the double-click interval and drops the keys typed meanwhile, so a
    // month typed at once after the click was lost.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setItemDelegate(new DelegatoTemperature(this));
    // Names a cell in messages: the month alone, such as "Gen", or the grid's name, a comma and
    // the month when the grid has a name.
    rifiutate_ = new CelleRifiutate(contesto_, this, [this](int, int c) {
        const QString griglia = CelleRifiutate::NomeGriglia(this);
        return griglia.isEmpty() ? kMesi[c] : griglia + QStringLiteral(", ") + kMesi[c];
    });
    // An empty month is named by the grid's check before a save, not refused as typed.
    new RegolaCelle(this, [](int, int, const QString& testo) {
        // Typing uses the narrow range: -20 passes, while -20.5 and 100 are refused.
        return testo.trimmed().isEmpty() || TemperaturaValida(mGlobalFunctions::LeggiNumeroLocale(testo));
    });
    // Each cell gets its item now because ImpostaTesto creates none: without an item the month's
    // text would be dropped and Testo would return an empty string.
    for (int c = 0; c < 12; ++c) {
        auto* item = new QTableWidgetItem();
        item->setTextAlignment(Qt::AlignCenter);
        setItem(0, c, item);
    }
    // Header, one row, both frame edges and 2 pixels to spare. With the scroll bars off, anything
    // taller than this would be unreachable.
    setFixedHeight(horizontalHeader()->sizeHint().height() + kAltezzaRiga + 2 * frameWidth() + 2);
    // At least 55 pixels a month, 660 in all; the stretched columns share any extra width.
    setMinimumWidth(12 * 55);
    setCurrentCell(0, 0);
}

QString GrigliaTemperatureMensili::Testo(int mese) const
{
    // Month 1 is column 0. A month outside 1 to 12 finds no item and gives an empty string.
    const QTableWidgetItem* i = item(0, mese - 1);
    return i ? i->text() : QString();
}

// Writes the text as given, with no range check. This lets a constant of -30 reach the months
// although typing -30 into a cell is refused.
void GrigliaTemperatureMensili::ImpostaTesto(int mese, const QString& testo)
{
    if (QTableWidgetItem* i = item(0, mese - 1))
        i->setText(testo);
    // The check's word about an empty month goes once the month has a value
    // (typed, from the constant or the calculator, or loaded).
    if (!testo.trimmed().isEmpty())
        contesto_.Messaggi().RitiraChiave(Chiave(mese));
}

// The range is checked on the typed text, before rounding: -20.004 is refused although it would be
// shown as -20.00. An accepted 7.5 in month 1 goes to column 0 with two decimals.
bool GrigliaTemperatureMensili::ConfermaModifica(int mese, const QString& testo)
{
    if (mese < 1 || mese > 12)
        return false;
    if (testo.trimmed().isEmpty()) {
        ImpostaTesto(mese, QString());
        return true;
    }
    if (!RegolaCelle::Di(this)->Accetta(0, mese - 1, testo)) {
        rifiutate_->Rifiuta(0, mese - 1, testo, 2);
        return false;
    }
    // Passing through float first makes the shown text match what a reload of the stored
    // single-precision value gives.
    const float t = static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(testo));
    ImpostaTesto(mese, Formatta(t, "0.00"));
    return true;
}

// A typed -30 fails because its cell is marked, though it lies within the constant's range; -30
// copied from the constant has no such mark and passes the range test. Months are tried from
// January, so the earliest failure is returned.
int GrigliaTemperatureMensili::PrimoMeseNonValido() const
{
    for (int m = 1; m <= 12; ++m) {
        const QString t = Testo(m);
        if (t.trimmed().isEmpty() || rifiutate_->NonValida(0, m - 1)
            || !TemperaturaCostanteValida(static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(t))))
            return m;
    }
    return 0;
}

bool GrigliaTemperatureMensili::Verifica()
{
    const int mese = PrimoMeseNonValido();
    if (mese == 0)
        return true;
    // A marked month already has its own refusal, which is repeated. Only an unmarked one gets a
    // new message here, number 1 when empty and 2 when out of range.
    if (rifiutate_->NonValida(0, mese - 1)) {
        rifiutate_->Ripeti(0, mese - 1);
    } else {
        const bool vuoto = Testo(mese).trimmed().isEmpty();
        contesto_.Messaggi().MessaggioConChiave(
            Chiave(mese), VerificatoreCampi::TestoConDidascalia(rifiutate_->Nome(0, mese - 1), vuoto ? 1 : 2),
            TipoMessaggio::Errore);
    }
    // The month is made current even while the grid is hidden, so it is the selected cell when the
    // page is brought forward.
    setCurrentCell(0, mese - 1);
    if (isVisible() && isEnabled())
        setFocus(Qt::OtherFocusReason);
    return false;
}

// The grid's address keeps the keys of several grids apart. Svuota builds the same text up to the
// last bar to withdraw all twelve months, so both formats must change together.
QString GrigliaTemperatureMensili::Chiave(int mese) const
{
    return QStringLiteral("temperature|%1|%2").arg(quintptr(this), 0, 16).arg(mese);
}

bool GrigliaTemperatureMensili::MeseRifiutato(int mese) const
{
    return rifiutate_->NonValida(0, mese - 1);
}

// Messages are withdrawn explicitly because ImpostaTesto keeps them when the new text is empty.
// The current cell returns to January, so a caller that wants to keep the month must read it
// first.
void GrigliaTemperatureMensili::Svuota()
{
    rifiutate_->Azzera();
    contesto_.Messaggi().RitiraChiavi(QStringLiteral("temperature|%1|").arg(quintptr(this), 0, 16));
    for (int m = 1; m <= 12; ++m)
        ImpostaTesto(m, QString());
    setCurrentCell(0, 0);
}

// Enter selects the next month without opening it and stays put on December; Tab and Backtab open
// the cell they reach.
void GrigliaTemperatureMensili::DopoChiusura(int tasto)
{
    // Taken back from the closed editor first, so that leaving past either end of the year starts
    // from the grid.
    setFocus(Qt::OtherFocusReason);
    const int c = currentColumn();
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
        if (c >= 0 && c < 11)
            setCurrentCell(0, c + 1);
        return;
    }
    // eventFilter passes on only Enter, Return, Tab and Backtab, so whatever is not Tab at this
    // point is Backtab.
    const bool avanti = tasto == Qt::Key_Tab;
    const QModelIndex i = mTabCelle::Seguente(*model(), currentIndex(), avanti, {});
    // No valid index means no cell is left in that direction. QWidget's version is called by name
    // because the item view's override may turn Tab into a move between cells.
    if (!i.isValid()) {
        // Past December (before January): on to the next (previous) field.
        QWidget::focusNextPrevChild(avanti);
        return;
    }
    setCurrentIndex(i);
    edit(i);
}

void GrigliaTemperatureMensili::keyPressEvent(QKeyEvent* evento)
{
    // During editing the keys belong to the editor and its filter. Otherwise Enter is consumed
    // here, on December too, so that it only moves the selection.
    if (state() != EditingState) {
        const int c = currentColumn();
        if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
            if (c >= 0 && c < 11)
                setCurrentCell(0, c + 1);
            return;
        }
        // "." starts a new value in an emptied cell.
        if (evento->text() == QLatin1String(".") && c >= 0)
            ImpostaTesto(c + 1, QString());
    }
    // The base class opens the editor for a typed key, and setEditorData then loads the cell's
    // text. Emptying the cell for "." must therefore come before this call.
    QTableWidget::keyPressEvent(evento);
}

// --- The page ---------------------------------------------------------------------------------

frmEdificiAdiacenti* CreaPaginaEdificiAdiacenti(ContestoApplicazione& contesto, PaginaEdificiAdiacenti& stato,
                                                QWidget* parent)
{
    return new frmEdificiAdiacenti(contesto, stato, parent);
}

// The header declares this instantiation extern, so its members are generated here; without this
// line the program would not link.
template class PaginaElencoZona<PaginaEdificiAdiacenti, DatiEdificioAdiacente>;

frmEdificiAdiacenti::frmEdificiAdiacenti(ContestoApplicazione& contesto, PaginaEdificiAdiacenti& stato, QWidget* parent)
    : PaginaElencoZona(contesto, {mPagine::EdificiAdiacenti, 8}, stato, Descrizione(), parent)
{
    // Created before the detail panel because CostruisciDettaglio hands it to the dividing
    // elements' section.
    ucReport1 = new ucReport(contesto, this);
    ucReport1->setObjectName(QStringLiteral("ucReport"));
    ucReport1->hide();
    ImpostaSelettori({ucReport1});

    CostruisciGriglia();
    CostruisciDettaglio();
    ImpostaRegole();

    // CollegaElenco receives the widget pointers by value, so the panel and the description field
    // must already exist; before CostruisciDettaglio they are still null.
    CollegaElenco({.Pannello = frameDatiElemento, .PrimoCampo = txtDescrizione,
                   .Carica = [this](int r) { CaricaElemento(r); },
                   .Azzera = [this] { PulisciPannello(); },
                   .Memorizza = [this](int r) { MemorizzaEdificio(r); },
                   .Applica = [this] { return Apply(); },
                   .TestoAzzera = QStringLiteral("Attenzione! <LineBreak/>Questa operazione elimina tutti gli "
                                                 "edifici adiacenti della zona. Continuare?")});
    CampiInvolucro::CollegaDivisori(*this, {{gridDivisori, ucReport1}});

    CompletaCostruzione();
    // Comes last, once the widgets, the rules and the load and clear callbacks are all in place.
    RicaricaZona();
}

frmEdificiAdiacenti::~frmEdificiAdiacenti() = default;

void frmEdificiAdiacenti::CostruisciGriglia()
{
    rptEdificiAdiacenti = CostruisciGrigliaElenco(QStringLiteral("Edifici adiacenti"));
}

void frmEdificiAdiacenti::CostruisciDettaglio()
{
    QVBoxLayout* l = nullptr;
    // Sets l to the layout of the panel's content, to which the rows below are added.
    frameDatiElemento = AggiungiDettaglio(l);
    QWidget* c = frameDatiElemento->Contenuto();

    auto* riga = new QWidget(c);
    auto* lr = new QHBoxLayout(riga);
    lr->setContentsMargins(0, 0, 0, 0);
    auto* etichetta = new QLabel(QStringLiteral("Descrizione"), riga);
    etichetta->setFixedWidth(kLarghezzaEtichetta);
    txtDescrizione = new QLineEdit(riga);
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    txtDescrizione->setMaxLength(64);
    txtDescrizione->setFixedWidth(320);
    etichetta->setBuddy(txtDescrizione);
    lr->addWidget(etichetta);
    lr->addWidget(txtDescrizione);
    lr->addStretch(1);
    l->addWidget(riga);

    // Also sets gridDivisori, which is null until this call; CollegaDivisori and the load, store
    // and check methods depend on it.
    l->addWidget(CampiInvolucro::SezioneDivisori(*this, c, QStringLiteral("Elementi divisori verso edificio adiacente"),
                                                 "FrameDivisori1", gridDivisori,
                                                 GrigliaDivisori::Famiglia::VersoEdificio, ucReport1, "gridDivisori"));

    auto* fraTemperature =
        new SezioneComprimibile(QStringLiteral("Temperatura media mensile dell'edificio adiacente"), c, false);
    fraTemperature->setObjectName(QStringLiteral("frameTemperature"));
    auto* lt = new QVBoxLayout(fraTemperature->Contenuto());
    lt->setContentsMargins(6, 6, 6, 6);
    auto* rigaMesi = new QWidget(fraTemperature->Contenuto());
    auto* lm = new QHBoxLayout(rigaMesi);
    lm->setContentsMargins(0, 0, 0, 0);
    gridTemperature = new GrigliaTemperatureMensili(Contesto(), rigaMesi);
    btnCalcTemperature = new ButtonCalc(rigaMesi);
    btnCalcTemperature->setObjectName(QStringLiteral("btnCalcTemperature"));
    btnCalcTemperature->setToolTipText(QStringLiteral("Temperatura interna invernale della zona"));
    lm->addWidget(gridTemperature, 1);
    lm->addWidget(btnCalcTemperature, 0, Qt::AlignTop);
    lt->addWidget(rigaMesi);
    auto* rigaCostante = new QWidget(fraTemperature->Contenuto());
    auto* lc = new QHBoxLayout(rigaCostante);
    lc->setContentsMargins(0, 0, 0, 0);
    auto* etichettaCostante = new QLabel(QStringLiteral("Temperatura costante per tutti i mesi [°C]"), rigaCostante);
    etichettaCostante->setFixedWidth(kLarghezzaEtichetta);
    txtTemperaturaCostante = CampiInvolucro::Casella(rigaCostante, "txtTemperaturaCostante", true, true);
    etichettaCostante->setBuddy(txtTemperaturaCostante);
    btnOk = new QPushButton(QStringLiteral("Ok"), rigaCostante);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    lc->addWidget(etichettaCostante);
    lc->addWidget(txtTemperaturaCostante);
    lc->addWidget(btnOk);
    lc->addStretch(1);
    lt->addWidget(rigaCostante);
    l->addWidget(fraTemperature);

    // Both buttons change only the month cells. The record in stato_ changes when
    // MemorizzaEdificio runs.
    connect(btnOk, &QPushButton::clicked, this, &frmEdificiAdiacenti::btnOk_Click);
    connect(btnCalcTemperature, &ButtonCalc::Click, this, &frmEdificiAdiacenti::btnCalcTemperature_Click);
}

void frmEdificiAdiacenti::ImpostaRegole()
{
    VerificatoreCampi& v = Verificatore();
    v.PortaAvanti = [this] { SetCurrentTabitem(); };
    v.Regola(txtDescrizione, CampiInvolucro::RegolaDescrizione(txtDescrizione));
    // No lower bound but absolute zero: an adjacent cold store may be kept
    // well below -20 °C all year.
    v.Regola(
        txtTemperaturaCostante,
        [this] {
            if (txtTemperaturaCostante->text().trimmed().isEmpty())
                return EsitoCampo::Ok();
            // Reports standard message 2 outside the range: -30 passes, 100 does not. An empty box
            // has already passed above, since the constant is optional.
            return GrigliaTemperatureMensili::TemperaturaCostanteValida(
                       static_cast<float>(txtTemperaturaCostante->RealNumber()))
                       ? EsitoCampo::Ok()
                       : EsitoCampo::Standard(2);
        },
        true,
        [this] {
            if (!txtTemperaturaCostante->text().trimmed().isEmpty())
                txtTemperaturaCostante->Riformatta("0.00");
        });
}

// --- Load, clear, store -----------------------------------------------------------------

void frmEdificiAdiacenti::CaricaElemento(int r)
{
    // An index outside the list leaves the panel as it was, without clearing it.
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    ucReport1->hide();
    const DatiEdificioAdiacente d = stato_.Elementi[std::size_t(r)];
    // Field checks stay off while the code fills the widgets. The matching Sospendi(false) is at
    // the end, so a return added in between would leave them off.
    Verificatore().Sospendi(true);
    txtDescrizione->setText(d.Descrizione);
    // The box only fills the months: left empty it stays empty, never 0.
    txtTemperaturaCostante->setText(d.TemperaturaCostante ? Formatta(*d.TemperaturaCostante, "0.00") : QString());
    // The same building shown again (after F9 or Ctrl+S) keeps the grids'
    // current cells: the caret stays in the month or divider the user was in.
    const bool stesso = r == rigaMostrata_ && d.Descrizione == descrizioneMostrata_;
    // Updated only after stesso has been worked out; done earlier, the comparison would match
    // every time.
    rigaMostrata_ = r;
    descrizioneMostrata_ = d.Descrizione;
    // Read before Svuota, which moves the current cell back to January.
    const int mese = gridTemperature->currentColumn();
    gridTemperature->Svuota();
    for (int m = 1; m <= 12; ++m)
        gridTemperature->ImpostaTesto(m, Formatta(d.TemperatureMensili[std::size_t(m - 1)], "0.00"));
    if (stesso && mese >= 0)
        gridTemperature->setCurrentCell(0, mese);
    gridDivisori->Carica(d.Divisori, stesso);
    Verificatore().Sospendi(false);
}

void frmEdificiAdiacenti::PulisciPannello()
{
    ucReport1->hide();
    Verificatore().Sospendi(true);
    txtDescrizione->clear();
    txtTemperaturaCostante->clear();
    gridDivisori->Svuota();
    gridTemperature->Svuota();
    // No row matches -1, so the next element loaded counts as a new one even if its row and
    // description equal the last ones shown.
    rigaMostrata_ = -1;
    Verificatore().Sospendi(false);
}

// Overwrites record r with what the panel shows, parsing the numbers without checking them. An
// index outside the list stores nothing.
void frmEdificiAdiacenti::MemorizzaEdificio(int r)
{
    if (r < 0 || r >= int(stato_.Elementi.size()))
        return;
    DatiEdificioAdiacente& d = stato_.Elementi[std::size_t(r)];
    d.Descrizione = txtDescrizione->text().trimmed();
    // An empty box is stored as an empty CampoSingolo, distinct from 0, so a later load shows it
    // empty again.
    d.TemperaturaCostante = txtTemperaturaCostante->text().trimmed().isEmpty()
                                ? CampoSingolo()
                                : CampoSingolo(static_cast<float>(
                                      mGlobalFunctions::LeggiNumeroLocale(txtTemperaturaCostante->text())));
    d.Divisori = gridDivisori->Leggi();
    for (int m = 1; m <= 12; ++m)
        d.TemperatureMensili[std::size_t(m - 1)] =
            static_cast<float>(mGlobalFunctions::LeggiNumeroLocale(gridTemperature->Testo(m)));
    // Runs on the record after the dividing elements and months are in it; called earlier it would
    // work from the previous values.
    PaginaEdificiAdiacenti::AggiornaDatiEdificio(d);
    // The panel now shows record r (a new building too): shown again after
    // the command, it is the same element.
    rigaMostrata_ = r;
    descrizioneMostrata_ = d.Descrizione;
}

// --- Public members -----------------------------------------------------------------------

bool frmEdificiAdiacenti::CaricaDatiStruttura(const QString& codice, float& trasmittanza, float& superficie,
                                              QString& descrizione) const
{
    GrigliaDivisori::DatiComponente d;
    // When the look-up fails the three output arguments keep the caller's values, so they may be
    // used only after a true result.
    if (!GrigliaDivisori::CaricaDatiStruttura(Contesto(), true, codice, d))
        return false;
    trasmittanza = d.Trasmittanza;
    superficie = d.Superficie;
    descrizione = d.Descrizione;
    return true;
}

bool frmEdificiAdiacenti::CaricaRigaDivisore(int riga, const QString& codice)
{
    return gridDivisori->CaricaRigaDivisore(riga, codice);
}

// Checks in order the description, the dividing elements, the months and the constant, and stops
// at the first failure, so the user is sent to one field at a time.
bool frmEdificiAdiacenti::Apply()
{
    if (!Verificatore().Verifica({txtDescrizione}))
        return false;
    if (!gridDivisori->Verifica()) {
        // The page is brought forward before visibility is tested, because a grid on a hidden page
        // could not take the focus.
        SetCurrentTabitem();
        if (gridDivisori->isVisible())
            gridDivisori->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Twelve months in range: an empty month would be stored as 0 °C.
    if (!gridTemperature->Verifica()) {
        // Verifica gives the grid the focus only if it is already visible, so the attempt is
        // repeated once the page is in front.
        SetCurrentTabitem();
        if (gridTemperature->isVisible())
            gridTemperature->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return Verificatore().Verifica({txtTemperaturaCostante});
}

void frmEdificiAdiacenti::AzzeraElemento(int riga)
{
    stato_.AzzeraElemento(riga);
}

void frmEdificiAdiacenti::ResetForm()
{
    PulisciPannello();
    modifiche_.AzzeraElenco();
}

void frmEdificiAdiacenti::btnOk_Click()
{
    // ValidateField returns true when the field is refused; the months then keep their values.
    if (Verificatore().ValidateField(txtTemperaturaCostante))
        return;
    const double t = mGlobalFunctions::LeggiNumeroLocale(txtTemperaturaCostante->text());
    // Writes the same text to all twelve months, replacing what was typed: 15 gives 15.00 from
    // January to December.
    for (int m = 1; m <= 12; ++m)
        gridTemperature->ImpostaTesto(m, Formatta(static_cast<float>(t), "0.00"));
}

void frmEdificiAdiacenti::btnCalcTemperature_Click()
{
    // The zone's temperature comes from a function set from outside; when none is set, 0.0 is
    // used. The value is not range-checked here but by the grid's Verifica in Apply.
    const double t = TemperaturaInvernaleZona ? TemperaturaInvernaleZona() : 0.0;
    for (int m = 1; m <= 12; ++m)
        gridTemperature->ImpostaTesto(m, Formatta(static_cast<float>(t), "0.00"));
}
