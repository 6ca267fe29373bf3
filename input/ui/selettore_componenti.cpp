/*
 * Shows a drop-down list of components, materials or subalterni for a code field and hands the
 * chosen code back to it. A fill empties the table and adds the matching rows; FiltraComponenti
 * then hides rows without removing them. A choice by Enter or mouse travels as two signals,
 * UcRitornaValore with the value and then UcClick to close. CampoCodiceComponente joins one line
 * edit to a picker that several fields can share: DestinazioneValore names the field being served,
 * and the others ignore its signals.
 */
#include "input/ui/selettore_componenti.h"

#include "app/contesto_applicazione.h"
#include "app/numeri.h"
#include "app/testi_numerici.h"
#include "document/pagine/pagina_subalterni.h"
#include "engine/envelope/formule_involucro.h"
#include "input/ui/icone_stile.h"
#include "xml/percorsi_xml.h"
#include "xml/xml_node.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A pick by mouse closes the picker on the first release: the second click
// of a double click would land on what lies beneath (another row of the
// host's grid) and move the user there. Clicks inside the picker's place
// are eaten until the double-click interval has passed.
class ClicSoppressi : public QObject
{
public:
    // zona is in global coordinates, so the test holds whichever widget receives the click. The
    // timer has this object as its context: if the parent destroys it first, the timer does
    // nothing.
    ClicSoppressi(const QRect& zona, QObject* parent) : QObject(parent), zona_(zona)
    {
        qApp->installEventFilter(this);
        QTimer::singleShot(QApplication::doubleClickInterval(), this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return zona_.contains(static_cast<QMouseEvent*>(evento)->globalPosition().toPoint());
        default:
            return false;
        }
    }

private:
    QRect zona_;
};

const QString kTrasmittanza = QStringLiteral("Trasmittanza [W/(m²·K)]");
const QString kConduttivita = QStringLiteral("Conduttività [W/(m·K)]");

// The list with its empty-list text.
class ListaSelettore : public QTableWidget
{
public:
    using QTableWidget::QTableWidget;

    QString testoVuoto = ucReport::TestoVuoto();

    // A row hidden by the filter counts as absent, so a filter that matches nothing shows the same
    // text as a list with no rows.
    bool Vuota() const
    {
        for (int r = 0; r < rowCount(); ++r)
            if (!isRowHidden(r))
                return false;
        return true;
    }

protected:
    void paintEvent(QPaintEvent* evento) override
    {
        QTableWidget::paintEvent(evento);
        if (!Vuota())
            return;
        QPainter p(viewport());
        p.setPen(QColor(0, 0, 102));
        p.drawText(viewport()->rect().adjusted(4, 4, -4, -4), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   testoVuoto);
    }
};

QString Formatta3(const QString& testo)
{
    return mGlobal::FormattaNumeroLocale(mGlobalFunctions::LeggiNumero(QStringView(testo)), "0.000");
}

QTableWidgetItem* Voce(const QString& testo, bool centrata = false)
{
    auto* v = new QTableWidgetItem(testo);
    v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (centrata)
        v->setTextAlignment(Qt::AlignCenter);
    return v;
}

} // namespace

QString ucReport::TestoVuoto()
{
    return QStringLiteral("Nessun elemento da visualizzare!");
}

// Tells whether a giacitura fits a class. Classes 1 and 2 take the ranges 4 to 6 and 1 to 3; class
// 4 takes 1, 4 and 7, and class 3 whatever class 4 refuses. A giacitura can therefore fit two
// classes: 5 passes 1 and 3, while 4 passes 1 and 4. Any other class refuses them all.
bool ucReport::VerificaGiacitura(int classe, int giacitura)
{
    switch (classe) {
    case 1:
        return giacitura >= 4 && giacitura <= 6;
    case 2:
        return giacitura >= 1 && giacitura <= 3;
    case 3:
        return giacitura != 1 && giacitura != 4 && giacitura != 7;
    case 4:
        return giacitura == 1 || giacitura == 4 || giacitura == 7;
    default:
        return false;
    }
}

// Build order matters: the third header item must exist before ImpostaDidascalia writes to it, and
// the button before Dimensiona, which reaches AggiornaListaVuota and shows or hides it.
ucReport::ucReport(ContestoApplicazione& contesto, QWidget* parent) : QFrame(parent), contesto_(contesto)
{
    setObjectName(QStringLiteral("ucReport"));
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAutoFillBackground(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(1, 1, 1, 1);
    lista_ = new ListaSelettore(0, 3, this);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setSortingEnabled(false);
    lista_->verticalHeader()->hide();
    lista_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lista_->verticalHeader()->setDefaultSectionSize(AltezzaRiga);
    lista_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lista_->horizontalHeader()->setSectionsClickable(false);
    lista_->horizontalHeader()->setHighlightSections(false);
    lista_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista_->setWordWrap(false);
    lista_->setStyleSheet(QStringLiteral("QTableWidget { selection-background-color: rgb(44,89,226); "
                                         "selection-color: white; gridline-color: rgb(233,233,233); }"));
    lista_->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Codice")));
    lista_->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("Descrizione")));
    lista_->setHorizontalHeaderItem(2, new QTableWidgetItem());
    lista_->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignCenter);
    ImpostaDidascalia(kTrasmittanza);
    lista_->setColumnWidth(0, 120);
    lista_->setColumnWidth(1, 200);
    lista_->setColumnWidth(2, 100);
    lista_->installEventFilter(this);
    lista_->viewport()->installEventFilter(this);
    l->addWidget(lista_);
    pulsanteVuota_ = new QPushButton(lista_->viewport());
    pulsanteVuota_->setObjectName(QStringLiteral("btnListaVuota"));
    pulsanteVuota_->hide();
    // The callback is copied before anything is emitted, so it stays callable if a handler
    // replaces apriVuota_ or if the callback itself destroys the picker.
    connect(pulsanteVuota_, &QPushButton::clicked, this, [this] {
        // The picker goes first: what opens may replace the page.
        const std::function<void()> apri = apriVuota_;
        emit UcClick(DestinazioneValore.data());
        hide();
        if (apri)
            apri();
    });
    Dimensiona(450);
    hide();
}

// An empty testo restores the default text. The button needs both a label and a callback; without
// either one the text stands alone. The settings outlast later fills, until the next call.
void ucReport::ImpostaTestoVuoto(const QString& testo, const QString& pulsante, std::function<void()> apri)
{
    static_cast<ListaSelettore*>(lista_)->testoVuoto = testo.isEmpty() ? TestoVuoto() : testo;
    pulsanteVuota_->setText(pulsante);
    apriVuota_ = std::move(apri);
    AggiornaListaVuota();
}

QString ucReport::TestoListaVuota() const
{
    return static_cast<const ListaSelettore*>(lista_)->testoVuoto;
}

void ucReport::AggiornaListaVuota()
{
    const bool mostra = apriVuota_ && !pulsanteVuota_->text().isEmpty()
                        && static_cast<const ListaSelettore*>(lista_)->Vuota();
    if (mostra) {
        // Under the text, which takes up to four lines of the viewport.
        const QRect area = lista_->viewport()->rect();
        // adjustSize comes first because the centring uses the button's width: in a viewport 448
        // wide a button of 120 gets x = 164. With a font height of 16, y is 4 * 16 + 12 = 76.
        pulsanteVuota_->adjustSize();
        const int riga = lista_->fontMetrics().height();
        pulsanteVuota_->move(std::max(0, (area.width() - pulsanteVuota_->width()) / 2), 4 * riga + 12);
        pulsanteVuota_->raise();
    }
    pulsanteVuota_->setVisible(mostra);
}

// --- Fills -------------------------------------------------------------------------

void ucReport::Svuota()
{
    lista_->clearContents();
    lista_->setRowCount(0);
}

void ucReport::ImpostaDidascalia(const QString& testo)
{
    didascalia_ = testo;
    // The unit wraps under the quantity, as the narrow column needs.
    QString righe = testo;
    const int unita = righe.indexOf(QStringLiteral(" ["));
    if (unita > 0)
        righe.replace(unita, 1, u'\n');
    lista_->horizontalHeaderItem(2)->setText(righe);
}

// Gives all three cells an item, which lets the fills call setText on them without a null check.
// Each new row also becomes the current one, so the fills call FocalizzaPrimaVisibile at the end
// to go back to the top.
void ucReport::AggiungiRiga()
{
    const int r = lista_->rowCount();
    lista_->insertRow(r);
    lista_->setItem(r, 0, Voce(QString()));
    lista_->setItem(r, 1, Voce(QString()));
    lista_->setItem(r, 2, Voce(QString(), true));
    lista_->setCurrentCell(r, 0);
}

// Lists the Struttura nodes that pass three tests in turn: kind, excluded codes, giacitura. With
// no kind given the list stays empty. An Esposizione outside 1 to 4 switches the giacitura test
// off, and a component whose giacitura is 0 passes it for every class.
void ucReport::VisualizzaComponenti(int Archivio, const QString& Componente1, const QString& Componente2,
                                    const QString& Componente3, const QString& Componente4,
                                    const QString& Componente5, int Esposizione)
{
    Svuota();
    lista_->setColumnHidden(1, false);
    lista_->setColumnHidden(2, false);
    lista_->setColumnWidth(1, 200);
    XmlNode documento;
    if (Archivio == 0)
        documento = contesto_.DocArchivioStrutture;
    else if (Archivio == 1)
        documento = contesto_.DocStruttureProgetto;
    // Only the kinds asked for: an omitted kind never matches a component
    // whose kind is missing.
    QStringList tipi;
    for (const QString* t : {&Componente1, &Componente2, &Componente3, &Componente4, &Componente5})
        if (!t->isEmpty())
            tipi << *t;
    XmlNode s = mCalcolo::TrovaNodo(documento, QStringLiteral("Struttura"));
    for (; s; s = s.NextSibling()) {
        if (!s.TagEquals(QStringLiteral("Struttura")))
            continue;
        QString tipo = mCalcolo::LeggiContenuto(s, QStringLiteral("Tipo_Di_Componente"), QStringLiteral("Descrizione"));
        // For a special component the kind compared is the one under Tipo_Speciale, so a caller
        // has to pass that name, not Speciale.
        if (tipo == QLatin1String("Speciale"))
            tipo = mCalcolo::LeggiContenuto(s, QStringLiteral("Tipo_Speciale"), QStringLiteral("Descrizione"));
        if (!tipi.contains(tipo))
            continue;
        const QString codice = s.GetAttrValue(QStringLiteral("id"));
        if (CodiciEsclusi.contains(codice, Qt::CaseInsensitive))
            continue;
        const int giacitura = ModuloB::LeggiGiacitura(contesto_, codice);
        if (giacitura != 0 && Esposizione >= 1 && Esposizione <= 4 && !VerificaGiacitura(Esposizione, giacitura))
            continue;
        QString u;
        if (tipo == QLatin1String("Ponte termico"))
            u = mCalcolo::LeggiContenuto(s, QStringLiteral("Dati_Componente"), QStringLiteral("Trasmittanza_Termica"));
        else if (tipo == QLatin1String("Cassonetto"))
            u = mCalcolo::LeggiContenuto(s, QStringLiteral("Dati_Componente"), QStringLiteral("Trasmittanza_Termica"),
                                         QStringLiteral("Valore"));
        else
            u = mCalcolo::LeggiContenuto(s, QStringLiteral("Dati_Componente"), QStringLiteral("Output"),
                                         QStringLiteral("Trasmittanza_Termica"));
        AggiungiRiga();
        const int r = lista_->rowCount() - 1;
        lista_->item(r, 0)->setText(codice);
        lista_->item(r, 1)->setText(s.GetChildContent(QStringLiteral("Descrizione")));
        lista_->item(r, 2)->setText(Formatta3(u));
    }
    // The caption goes before Dimensiona, which measures the header's height, and the signal after
    // it, so that width() is already the new width.
    ImpostaDidascalia(kTrasmittanza);
    FocalizzaPrimaVisibile();
    Dimensiona(lista_->rowCount() <= 3 ? LarghezzaPochi : LarghezzaMolti);
    emit UcRidimensiona(width());
}

// 0 lists all materials and 1 those whose Isolante reads True in any letter case; another value
// leaves the list empty. The user's archive comes first: a code present in both gives two rows,
// and SelezionaComponente stops at the user's.
void ucReport::VisualizzaMateriali(int visualizza)
{
    Svuota();
    lista_->setColumnHidden(1, false);
    lista_->setColumnHidden(2, false);
    lista_->setColumnWidth(1, 200);
    if (visualizza == 0 || visualizza == 1) {
        for (const XmlNode& archivio : {contesto_.DocMaterialiUtente, contesto_.DocMateriali}) {
            for (XmlNode m = mCalcolo::TrovaNodo(archivio, QStringLiteral("Materiali")); m; m = m.NextSibling()) {
                if (!m.TagEquals(QStringLiteral("Materiali")))
                    continue;
                if (visualizza == 1) {
                    const QString isolante = m.GetChildContent(QStringLiteral("Isolante"));
                    if (isolante.compare(QLatin1String("True"), Qt::CaseInsensitive) != 0)
                        continue;
                }
                AggiungiRiga();
                const int r = lista_->rowCount() - 1;
                lista_->item(r, 0)->setText(m.GetAttrValue(QStringLiteral("id")));
                lista_->item(r, 1)->setText(m.GetChildContent(QStringLiteral("Descrizione")));
                lista_->item(r, 2)->setText(Formatta3(m.GetChildContent(QStringLiteral("ConduttivitaCalcolo"))));
            }
        }
    }
    ImpostaDidascalia(kConduttivita);
    FocalizzaPrimaVisibile();
    Dimensiona(LarghezzaMolti);
    emit UcRidimensiona(width());
}

void ucReport::VisualizzaSubalterni()
{
    Svuota();
    lista_->setColumnHidden(1, false);
    lista_->setColumnWidth(1, 300);
    lista_->setColumnHidden(2, true);
    const std::vector<DatiSubalterno>* subalterni = Subalterni ? Subalterni() : nullptr;
    // No provider, a null vector, an empty one and a single entry without a code all count as
    // nothing to list. The frame then keeps its size and no resize signal goes out.
    if (!subalterni || subalterni->empty() || (subalterni->size() == 1 && subalterni->front().Codice.isEmpty())) {
        lista_->viewport()->update();
        return;
    }
    for (const DatiSubalterno& s : *subalterni) {
        AggiungiRiga();
        const int r = lista_->rowCount() - 1;
        lista_->item(r, 0)->setText(s.Codice);
        lista_->item(r, 1)->setText(s.Descrizione);
    }
    FocalizzaPrimaVisibile();
    Dimensiona(lista_->rowCount() <= 3 ? LarghezzaPochi : LarghezzaMolti);
    emit UcRidimensiona(width());
}

// --- Filter, selection, return ---------------------------------------------------------

void ucReport::FiltraComponenti(const QString& filterText, bool RitornaValori)
{
    // Matches the text anywhere in the code and in any letter case: "m1" keeps "M10" and "PM1",
    // and an empty text brings all rows back. When the filter has hidden the current row, the
    // first visible one takes its place, so Ritorna does not send a code the user no longer sees.
    for (int r = 0; r < lista_->rowCount(); ++r) {
        const QString codice = lista_->item(r, 0) ? lista_->item(r, 0)->text() : QString();
        lista_->setRowHidden(r, !codice.contains(filterText, Qt::CaseInsensitive));
    }
    const int corrente = lista_->currentRow();
    if (corrente < 0 || lista_->isRowHidden(corrente))
        FocalizzaPrimaVisibile();
    AggiornaListaVuota();
    lista_->viewport()->update();
    if (RitornaValori)
        Ritorna();
}

// Unlike the filter, this wants the whole code in the same letter case. Without a match the
// current row stays where it was, after a fill on the first row; with duplicates the first one
// wins.
void ucReport::SelezionaComponente(const QString& codice)
{
    for (int r = 0; r < lista_->rowCount(); ++r)
        if (lista_->item(r, 0) && lista_->item(r, 0)->text() == codice) {
            lista_->setCurrentCell(r, 0);
            lista_->scrollToItem(lista_->item(r, 0));
            return;
        }
}

void ucReport::FocalizzaPrimaVisibile()
{
    for (int r = 0; r < lista_->rowCount(); ++r)
        if (!lista_->isRowHidden(r)) {
            lista_->setCurrentCell(r, 0);
            return;
        }
    lista_->setCurrentCell(-1, -1);
}

// Sends the value without closing the picker. With no visible current row nothing goes out, and
// the UcClick that eventFilter sends next closes the picker with the field unchanged.
void ucReport::Ritorna()
{
    const int r = VoceFocalizzata();
    if (r < 0)
        return;
    emit UcRitornaValore(DestinazioneValore.data(), Codice(r), Descrizione(r));
}

bool ucReport::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == lista_ && evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
            // The value goes before UcClick: the field's handler for UcClick hides the picker, and
            // its handler for UcRitornaValore ignores a picker that is not visible. In the other
            // order the choice would be lost.
            Ritorna();
            emit UcClick(DestinazioneValore.data());
            return true;
        }
        if (tasto->key() == Qt::Key_Escape) {
            emit UcClick(DestinazioneValore.data());
            return true;
        }
    }
    if (oggetto == lista_->viewport() && evento->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        if (mouse->button() == Qt::LeftButton) {
            const int r = lista_->rowAt(mouse->position().toPoint().y());
            if (r >= 0 && !lista_->isRowHidden(r))
                lista_->setCurrentCell(r, 0);
            // Made before the signals, while the picker is still in place, because its rectangle
            // on the screen is the zone to guard.
            new ClicSoppressi(QRect(mapToGlobal(QPoint(0, 0)), size()), this);
            Ritorna();
            emit UcClick(DestinazioneValore.data());
            return true;
        }
    }
    return QFrame::eventFilter(oggetto, evento);
}

// --- Size and place ------------------------------------------------------------------

void ucReport::Dimensiona(int larghezza)
{
    AdattaAltezza();
    setFixedWidth(larghezza);
}

// The height does not depend on the number of rows; a longer list scrolls. The header is measured
// by its size hint, so a caption broken over two lines gets its room if it was set before this
// call.
void ucReport::AdattaAltezza()
{
    const int testata = lista_->horizontalHeader()->sizeHint().height();
    setFixedHeight(testata + RigheVisibili * AltezzaRiga + 2 * frameWidth() + 4);
    AggiornaListaVuota();
}

void ucReport::PosizionaSotto(QWidget* ancora)
{
    QWidget* padre = parentWidget();
    if (!ancora || !padre)
        return;
    const QPoint basso = ancora->mapTo(padre->window(), QPoint(0, ancora->height() + 1));
    QPoint p = padre->mapFrom(padre->window(), basso);
    // Kept inside the anchor's right edge when the anchor is wider.
    const int destra = ancora->mapTo(padre->window(), QPoint(ancora->width(), 0)).x();
    const int destraPadre = padre->mapFrom(padre->window(), QPoint(destra, 0)).x();
    // A picker that passes the anchor's right edge is aligned to it when there is room. Anchor
    // from 100 to 300, picker 250 wide: 350 passes 300, so x becomes 50. A picker 450 wide would
    // need x = -150 and stays at 100.
    if (p.x() + width() > destraPadre && destraPadre - width() >= 0)
        p.setX(std::max(0, destraPadre - width()));
    move(p);
}

void ucReport::PosizionaSuCella(QWidget* vista, const QRect& cella)
{
    QWidget* padre = parentWidget();
    if (!vista || !padre)
        return;
    // cella must be in vista's own coordinates. QRect's bottom is the last pixel inside: a cell at
    // y = 20, 24 high, has its bottom at 43, and the added 1 puts the picker at 44.
    const QPoint basso = vista->mapTo(padre->window(), cella.bottomLeft() + QPoint(0, 1));
    move(padre->mapFrom(padre->window(), basso));
}

void ucReport::Mostra()
{
    show();
    raise();
    lista_->setFocus(Qt::PopupFocusReason);
    // Needed again after show(), when the layout has given the viewport the size in which the
    // button is centred.
    AggiornaListaVuota();
}

// --- Reading ---------------------------------------------------------------------------

int ucReport::NumeroVoci() const
{
    return lista_->rowCount();
}

int ucReport::NumeroRigheVisibili() const
{
    int n = 0;
    for (int r = 0; r < lista_->rowCount(); ++r)
        if (!lista_->isRowHidden(r))
            ++n;
    return n;
}

QString ucReport::Codice(int voce) const
{
    const QTableWidgetItem* v = lista_->item(voce, 0);
    return v ? v->text() : QString();
}

QString ucReport::Descrizione(int voce) const
{
    const QTableWidgetItem* v = lista_->item(voce, 1);
    return v ? v->text() : QString();
}

QString ucReport::Valore(int voce) const
{
    const QTableWidgetItem* v = lista_->item(voce, 2);
    return v ? v->text() : QString();
}

QStringList ucReport::CodiciVisibili() const
{
    QStringList c;
    for (int r = 0; r < lista_->rowCount(); ++r)
        if (!lista_->isRowHidden(r))
            c << Codice(r);
    return c;
}

// Answers -1 also when the current row is hidden by the filter, so a hidden row does not count as
// a choice.
int ucReport::VoceFocalizzata() const
{
    const int r = lista_->currentRow();
    return r >= 0 && r < lista_->rowCount() && !lista_->isRowHidden(r) ? r : -1;
}

QString ucReport::DidascaliaValore() const
{
    return didascalia_;
}

bool ucReport::ColonnaValoreVisibile() const
{
    return !lista_->isColumnHidden(2);
}

// --- The host's code field ---------------------------------------------------------------

CampoCodiceComponente::CampoCodiceComponente(ucReport* picker, QLineEdit* campo, QScrollArea* pannello,
                                             std::function<void()> riempi, QStringList tipiRilascio,
                                             QObject* parent)
    : QObject(parent), picker_(picker), campo_(campo), osservato_(campo), riempi_(std::move(riempi)), tipi_(std::move(tipiRilascio))
{
    pulsante_ =
        campo_->addAction(mIconeStile::Standard(campo_->style(), QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    pulsante_->setObjectName(QStringLiteral("btnUC"));
    pulsante_->setToolTip(QStringLiteral("Elenco dei componenti"));
    connect(pulsante_, &QAction::triggered, this, &CampoCodiceComponente::ApriChiudi);
    campo_->setAcceptDrops(true);
    campo_->installEventFilter(this);

    connect(campo_, &QLineEdit::textEdited, this, [this](const QString& testo) {
        if (picker_ && campo_ && campo_->hasFocus())
            picker_->FiltraComponenti(testo, false);
    });
    connect(picker_, &ucReport::UcRitornaValore, this,
            [this](QObject* destinazione, const QString& codice, const QString& descrizione) {
                // The picker can be shared: a value meant for another field is dropped here, and
                // so is one that arrives with the picker closed.
                if (!campo_ || destinazione != campo_.data() || !picker_->isVisible())
                    return;
                campo_->setText(codice);
                if (AllaScelta)
                    AllaScelta(codice, descrizione);
            });
    connect(picker_, &ucReport::UcClick, this, [this](QObject* destinazione) {
        if (!campo_ || destinazione != campo_.data())
            return;
        picker_->hide();
        if (campo_->isVisible() && campo_->isEnabled())
            campo_->setFocus(Qt::OtherFocusReason);
    });
    connect(picker_, &ucReport::UcRidimensiona, this, [this](int larghezza) {
        if (campo_ && picker_->DestinazioneValore.data() == campo_.data())
            picker_->setFixedWidth(larghezza);
    });
    // The picker is placed once, when it opens, and nothing here moves it afterwards, so scrolling
    // the panel closes it. A null pannello leaves this out.
    if (pannello) {
        const auto nascondi = [this] {
            if (picker_ && campo_ && picker_->DestinazioneValore.data() == campo_.data())
                picker_->hide();
        };
        connect(pannello->verticalScrollBar(), &QScrollBar::valueChanged, this, nascondi);
        connect(pannello->horizontalScrollBar(), &QScrollBar::valueChanged, this, nascondi);
    }
    connect(qApp, &QApplication::focusChanged, this, &CampoCodiceComponente::FocusCambiato);
}

void CampoCodiceComponente::ApriChiudi()
{
    if (!picker_ || !campo_)
        return;
    if (picker_->isVisible()) {
        picker_->hide();
        return;
    }
    // Each step needs the one before: the destination comes first, because the resize signal sent
    // during a fill is matched against it; the selection follows the fill, which resets the
    // current row; the placing uses the width the fill has set.
    picker_->DestinazioneValore = campo_.data();
    if (riempi_)
        riempi_();
    picker_->SelezionaComponente(campo_->text());
    picker_->PosizionaSotto(campo_);
    picker_->Mostra();
}

// Closes the picker when the focus goes to a widget outside both the field and the picker. A null
// dopo means that no widget of the program has the focus, as when the user switches to another
// program; the picker then stays open.
void CampoCodiceComponente::FocusCambiato(QWidget*, QWidget* dopo)
{
    if (!picker_ || !campo_ || !picker_->isVisible() || picker_->DestinazioneValore.data() != campo_.data() || !dopo)
        return;
    if (dopo == campo_.data() || dopo == picker_.data() || picker_->isAncestorOf(dopo))
        return;
    picker_->hide();
}

// Accepts a dragged row of at least five tab-separated texts, with the kind first and the two
// fixed marks last. "Parete", "M01", "Muro", "Strutture", "Utente" passes if tipi holds "Parete".
// The minimum of five keeps positions 1 and 2, read as code and description, apart from the marks.
// An empty result means refused.
QStringList CampoCodiceComponente::CampiRigaBrowser(const QString& testo, const QStringList& tipi)
{
    const QStringList campi = testo.split(u'\t');
    if (campi.size() < 5 || campi.at(campi.size() - 2) != QLatin1String("Strutture")
        || campi.last() != QLatin1String("Utente") || !tipi.contains(campi.at(0)))
        return {};
    return campi;
}

// AccettaRilascio is asked before anything changes, so a refusal leaves the field as it was.
// AlRilascio runs after the text is set and can already read the new code there. Both are
// optional.
bool CampoCodiceComponente::RilasciaTesto(const QString& testo)
{
    if (!campo_)
        return false;
    const QStringList campi = CampiRigaBrowser(testo, tipi_);
    if (campi.isEmpty())
        return false;
    if (AccettaRilascio && !AccettaRilascio(campi.at(1)))
        return false;
    campo_->setText(campi.at(1));
    if (AlRilascio)
        AlRilascio(campi.at(1), campi.at(2));
    return true;
}

bool CampoCodiceComponente::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (!osservato_ || oggetto != osservato_.data())
        return QObject::eventFilter(oggetto, evento);
    switch (evento->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Drag enter and move events both derive from QDropEvent, so one cast serves. The row's
        // shape and kind are checked here, but AccettaRilascio is asked at the drop and can still
        // refuse it.
        auto* d = static_cast<QDropEvent*>(evento);
        if (d->mimeData()->hasText() && !CampiRigaBrowser(d->mimeData()->text(), tipi_).isEmpty())
            d->acceptProposedAction();
        else
            d->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(evento);
        if (d->mimeData()->hasText() && RilasciaTesto(d->mimeData()->text()))
            d->acceptProposedAction();
        else
            d->ignore();
        // Consumed even when refused, so the line edit does not insert the raw tabbed text itself.
        return true;
    }
    case QEvent::FocusOut:
        // setText sends no textEdited, so putting the code in capitals does not filter the list;
        // the break lets the line edit handle the focus change as well.
        campo_->setText(campo_->text().toUpper());
        break;
    default:
        break;
    }
    return QObject::eventFilter(oggetto, evento);
}
