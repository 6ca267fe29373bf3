// The component list of the components editor, its commands, Save and the
// binding of the grids and sub-editors to the record they show.
//
// The list is a view of the instance's document: every row is built from the
// element whose "id" is the row's code, rows follow document order. The only
// blank row is the one "Aggiungi" made for a component not yet saved: left
// blank for another row it goes, and an empty list shows no row at all, its
// panel blank and closed until "Aggiungi" makes the first component.

#include "input/ui/strutture/frm_strutture.h"

#include "input/ui/guardia_scelte.h"
#include "input/ui/icone_stile.h"
#include "input/ui/strutture/scheda_igrometrica.h"

#include "app/contesto_applicazione.h"
#include "app/messaggi.h"
#include "components/elenco_strutture.h"
#include "input/ui/barra_pulsanti.h"
#include "input/ui/domanda_ricerca.h"
#include "input/ui/pannello_attivita.h"
#include "input/ui/prospetti.h"
#include "input/ui/strutture/sotto_editori.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int NumeroColonne = 10;

// "Contains", without regard to case, over the cells the list shows.
class FiltroStrutture : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    QTableView* Vista = nullptr;
    QString Testo;

    void ImpostaTesto(const QString& testo)
    {
        Testo = testo;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int riga, const QModelIndex& genitore) const override
    {
        if (Testo.isEmpty())
            return true;
        for (int c = 0; c < NumeroColonne; ++c) {
            if (Vista && Vista->isColumnHidden(c))
                continue;
            const QString t = sourceModel()->index(riga, c, genitore).data().toString();
            if (t.contains(Testo, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }
};

QIcon IconaVerifica(const QWidget* w, mElencoStrutture::RigaElencoStrutture::Icona icona)
{
    using Icona = mElencoStrutture::RigaElencoStrutture::Icona;
    switch (icona) {
    case Icona::Positiva: return mIconeStile::Standard(w->style(), QStyle::SP_DialogApplyButton);
    case Icona::Negativa: return mIconeStile::Standard(w->style(), QStyle::SP_MessageBoxCritical);
    case Icona::NonRichiesta: return mIconeStile::Standard(w->style(), QStyle::SP_MessageBoxInformation);
    default: return {};
    }
}

QString Cella(const QTableWidget* g, int r, int c)
{
    const QTableWidgetItem* i = g->item(r, c);
    return i ? i->text() : QString();
}


} // namespace

// --- Building the list ----------------------------------------------------------------

void frmStrutture::CostruisciElenco()
{
    // The list replaces the placeholder left in its group.
    if (auto* segnaposto = GBoxGriglia->findChild<QLabel*>(QStringLiteral("lblNessunaStruttura")))
        delete segnaposto;
    auto* lg = static_cast<QVBoxLayout*>(GBoxGriglia->layout());
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(0, 0, 0, 0);

    modelloStrutture_ = new QStandardItemModel(0, NumeroColonne, this);
    const QStringList titoli = {QStringLiteral("Codice"),
                                QStringLiteral("Descrizione"),
                                QStringLiteral("Descrizione aggiuntiva"),
                                QStringLiteral("Tipo di componente"),
                                QStringLiteral("Trasmittanza [W/(m²·K)]"),
                                QStringLiteral("Verifica \ntrasmittanza"),
                                QStringLiteral("Verifica \nmassa"),
                                QStringLiteral("Verifica \nsfasamento"),
                                QStringLiteral("Condensa\nsuperficiale"),
                                QStringLiteral("Condensa\ninterstiziale")};
    modelloStrutture_->setHorizontalHeaderLabels(titoli);
    for (int c = 0; c < NumeroColonne; ++c)
        if (QStandardItem* h = modelloStrutture_->horizontalHeaderItem(c))
            h->setTextAlignment(c >= 4 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);

    rptStrutture = new QTableView(GBoxGriglia);
    rptStrutture->setObjectName(QStringLiteral("rptStrutture"));
    auto* filtro = new FiltroStrutture(this);
    filtro->Vista = rptStrutture;
    filtro->setSourceModel(modelloStrutture_);
    filtroStrutture_ = filtro;
    rptStrutture->setModel(filtroStrutture_);
    rptStrutture->setSelectionBehavior(QAbstractItemView::SelectRows);
    rptStrutture->setSelectionMode(QAbstractItemView::SingleSelection);
    rptStrutture->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rptStrutture->verticalHeader()->hide();
    rptStrutture->verticalHeader()->setDefaultSectionSize(25);
    rptStrutture->horizontalHeader()->setMinimumHeight(36);
    rptStrutture->setAlternatingRowColors(true);
    rptStrutture->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: rgb(255,255,214); "
                                               "selection-background-color: rgb(0,0,102); }"));
    // Wider than the original twips where a caption would be cut.
    const int larghezze[NumeroColonne] = {100, 250, 100, 110, 150, 90, 80, 90, 90, 90};
    for (int c = 0; c < NumeroColonne; ++c)
        rptStrutture->setColumnWidth(c, larghezze[c]);
    rptStrutture->setColumnHidden(2, true);
    for (int c = 5; c < NumeroColonne; ++c)
        rptStrutture->setColumnHidden(c, !Strutture_Progetto);
    rptStrutture->setFixedHeight(175);
    rptStrutture->installEventFilter(this);
    connect(rptStrutture->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& nuovo, const QModelIndex& vecchio) {
                RigaCorrenteCambiata(nuovo.isValid() ? nuovo.row() : -1, vecchio.isValid() ? vecchio.row() : -1);
            });
    // The row highlighted is the row whose component the panel shows. A click
    // whose row change was refused gave the current row back to the component
    // shown, then went on to highlight the row clicked: Elimina deleted the
    // component shown, not the one highlighted, and the panel, still showing
    // it, was stored over the next one. Looked at once the event is over: a
    // selection and its current row change one after the other.
    connect(rptStrutture->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                QItemSelectionModel* sel = rptStrutture->selectionModel();
                const QModelIndex attuale = sel->currentIndex();
                if (attuale.isValid() && !sel->isRowSelected(attuale.row(), attuale.parent()))
                    sel->select(attuale, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            },
            Qt::QueuedConnection);
    });
    riga->addWidget(rptStrutture, 1);

    // No row shown (an empty search): the list says so.
    auto* vuota = new QLabel(QStringLiteral("Nessun elemento da visualizzare!"), rptStrutture->viewport());
    vuota->setObjectName(QStringLiteral("lblNessunElemento"));
    vuota->setAlignment(Qt::AlignCenter);
    vuota->setGeometry(0, 30, 600, 30);
    vuota->hide();

    btnGrid = new PannelloAttivita(GBoxGriglia);
    btnGrid->ImpostaDettaglio(Corpo());
    btnGrid->setObjectName(QStringLiteral("btnGrid"));
    btnGrid->setFixedWidth(110);
    btnGrid->setFixedHeight(175);
    btnGrid->ImpostaVisibile(PannelloAttivita::Esporta, Strutture_Progetto);
    connect(btnGrid, &PannelloAttivita::Attivato, this, &frmStrutture::ComandoElenco);
    riga->addWidget(btnGrid);
    lg->addLayout(riga);

    // The search: the italic "Cerca" is its resting state; the clear button
    // shows while a search is typed.
    PbIcs = new QToolButton(crnPulsanti());
    PbIcs->setObjectName(QStringLiteral("PbIcs"));
    PbIcs->setIcon(mIconeStile::Standard(style(), QStyle::SP_LineEditClearButton));
    PbIcs->setToolTip(QStringLiteral("Annulla la ricerca"));
    PbIcs->hide();
    PbIcs->setEnabled(false);
    if (auto* lb = qobject_cast<QHBoxLayout*>(crnPulsanti()->layout()))
        lb->insertWidget(lb->indexOf(txtCerca) + 1, PbIcs);
    txtCerca->setPlaceholderText(QString());
    txtCerca->setText(QStringLiteral("Cerca"));
    txtCerca->installEventFilter(this);
    connect(txtCerca, &QLineEdit::textChanged, this, [this] { RicercaCambiata(); });
    mDomandaRicerca::ChiediEntrando(txtCerca, [this] { return ConfermaUscitaComponente(); },
                                    [this] { return modificato_; });
    connect(PbIcs, &QToolButton::clicked, this, [this] {
        txtCerca->clear();
        PbIcs->hide();
        PbIcs->setEnabled(false);
        QFont f = txtCerca->font();
        f.setItalic(true);
        txtCerca->setFont(f);
        txtCerca->setText(QStringLiteral("Cerca"));
        rptStrutture->setFocus();
    });

    // A row of the components browser dropped on the code.
    txtCodice->setAcceptDrops(true);
    txtCodice->installEventFilter(this);
    btnImporta->setEnabled(true);
    connect(btnImporta, &QPushButton::clicked, this, &frmStrutture::btnImporta_Click);
}

XmlNode frmStrutture::Documento() const
{
    ContestoApplicazione& c = Contesto();
    return Strutture_Progetto ? c.DocStruttureProgetto : c.DocArchivioStrutture;
}

int frmStrutture::RigheMostrate() const
{
    return filtroStrutture_ ? filtroStrutture_->rowCount() : 0;
}

int frmStrutture::RigaCorrente() const
{
    const QModelIndex i = rptStrutture ? rptStrutture->currentIndex() : QModelIndex();
    return i.isValid() ? i.row() : -1;
}

QString frmStrutture::CodiceRiga(int riga) const
{
    if (riga < 0 || riga >= RigheMostrate())
        return {};
    return filtroStrutture_->index(riga, 0).data().toString();
}

void frmStrutture::FocalizzaRiga(int riga)
{
    if (riga < 0 || riga >= RigheMostrate())
        return;
    rptStrutture->setCurrentIndex(filtroStrutture_->index(riga, 0));
    rptStrutture->selectRow(riga);
}

void frmStrutture::AccodaRigaVuota()
{
    QList<QStandardItem*> celle;
    for (int c = 0; c < NumeroColonne; ++c) {
        auto* i = new QStandardItem;
        i->setTextAlignment(c >= 4 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        celle.append(i);
    }
    modelloStrutture_->appendRow(celle);
}

void frmStrutture::RiempiRiga(int riga, const XmlNode& struttura)
{
    const mElencoStrutture::RigaElencoStrutture r = mElencoStrutture::RigaDi(struttura, Strutture_Progetto);
    for (int c = 0; c < NumeroColonne; ++c) {
        QStandardItem* i = modelloStrutture_->item(riga, c);
        if (!i)
            continue;
        i->setText(r.Testi[std::size_t(c)]);
        i->setToolTip(r.Suggerimenti[std::size_t(c)]);
        i->setIcon(IconaVerifica(this, r.Icone[std::size_t(c)]));
    }
}

void frmStrutture::CaricaGrigliaStrutture(const QString& codiceMostrato)
{
    CaricamentoGriglia = true;
    modelloStrutture_->removeRows(0, modelloStrutture_->rowCount());
    const XmlNode radice = Documento().GetRoot();
    grigliaDi_ = radice.Clone();
    for (XmlNode s = radice.GetChildWithTag(QStringLiteral("Struttura")); s; s = s.NextSibling()) {
        if (!s.TagEquals(QStringLiteral("Struttura")))
            continue;
        AccodaRigaVuota();
        RiempiRiga(modelloStrutture_->rowCount() - 1, s);
    }
    CaricamentoGriglia = false;
    rptStrutture->setCurrentIndex(QModelIndex());
    int riga = 0;
    if (!codiceMostrato.isEmpty())
        for (int r = 0; r < RigheMostrate(); ++r)
            if (CodiceRiga(r) == codiceMostrato) {
                riga = r;
                break;
            }
    if (RigheMostrate() > 0)
        FocalizzaRiga(riga);
    else
        SelezioneCambiata();
}

void frmStrutture::AggiornaDopoAllineamento()
{
    if (grigliaDi_ && grigliaDi_.StessoContenuto(Documento().GetRoot()))
        return;
    // The calculation wrote the components' figures again: the one shown
    // stays shown, the list does not go back to its first row.
    CaricaGrigliaStrutture(CodiceRiga(RigaCorrente()));
}

void frmStrutture::AzzeraGriglia()
{
    CaricamentoGriglia = true;
    modelloStrutture_->removeRows(0, modelloStrutture_->rowCount());
    CaricamentoGriglia = false;
    rptStrutture->setCurrentIndex(QModelIndex());
    SelezioneCambiata();
}

void frmStrutture::AggiungiRiga()
{
    if (!UltimaRigaVuota())
        AccodaRigaVuota();
    AzzeraVideata();
    if (!ValidazioneInCorso)
        FocalizzaRiga(RigheMostrate() - 1);
}

void frmStrutture::AggiornaGriglia(const QString& codice)
{
    if (codice.isEmpty()) {
        AzzeraVideata();
        return;
    }
    const XmlNode s = mElencoStrutture::Trova(Documento(), codice);
    const int riga = RigaCorrente();
    if (!s || riga < 0)
        return;
    const int sorgente = filtroStrutture_->mapToSource(filtroStrutture_->index(riga, 0)).row();
    RiempiRiga(sorgente, s);
}

// --- Unsaved edits ------------------------------------------------------------------------

void frmStrutture::SegnaModifica()
{
    if (InCaricamento || CaricamentoGriglia || confermaInCorso_ || mostrandoRisultati_ || mostrandoStrati_)
        return;
    // A choice asked about is an edit once let stand; refused, none.
    if (GuardiaScelte::SceltaInCorso()) {
        GuardiaScelte::DopoLaScelta([p = QPointer<frmStrutture>(this)](bool accettata) {
            if (p && accettata)
                p->SegnaModifica();
        });
        return;
    }
    if (GuardiaScelte::SceltaRespinta())
        return;
    modificato_ = true;
}

void frmStrutture::CollegaModifiche()
{
    // The list, its search box and the bar's buttons leave the component as it is.
    const auto fuori = [this](const QWidget* w) {
        return GBoxGriglia->isAncestorOf(w) || crnPulsanti()->isAncestorOf(w) || w == txtCerca;
    };
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!fuori(e))
            connect(e, &QLineEdit::textEdited, this, &frmStrutture::SegnaModifica, Qt::UniqueConnection);
    for (QComboBox* c : findChildren<QComboBox*>())
        if (!fuori(c))
            connect(c, &QComboBox::activated, this, &frmStrutture::SegnaModifica, Qt::UniqueConnection);
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (b->isCheckable() && !fuori(b))
            connect(b, &QAbstractButton::clicked, this, &frmStrutture::SegnaModifica, Qt::UniqueConnection);
    for (QGroupBox* g : findChildren<QGroupBox*>())
        if (g->isCheckable() && !fuori(g))
            connect(g, &QGroupBox::clicked, this, &frmStrutture::SegnaModifica, Qt::UniqueConnection);
    for (QAbstractItemView* v : findChildren<QAbstractItemView*>())
        if (!fuori(v) && v->itemDelegate())
            connect(v->itemDelegate(), &QAbstractItemDelegate::commitData, this, &frmStrutture::SegnaModifica,
                    Qt::UniqueConnection);
}

bool frmStrutture::ConfermaUscitaComponente()
{
    if (!modificato_ || PaginaInput::RegolaSospesa)
        return true;
    // The edits are stored through OK, with its checks, never asked about:
    // keys typed on at once would answer the question. A refusal keeps the
    // component shown, the refused field named.
    return PBSalva_Click();
}

void frmStrutture::RigaCorrenteCambiata(int nuova, int vecchia)
{
    if (confermaInCorso_)
        return;
    if (modificato_ && !Dasposta && !CaricamentoGriglia && vecchia >= 0 && vecchia < RigheMostrate()
        && nuova != vecchia) {
        // The edited component stays the current row while the user answers
        // and while it is saved, so that it is stored in its own row.
        confermaInCorso_ = true;
        FocalizzaRiga(vecchia);
        confermaInCorso_ = false;
        if (!ConfermaUscitaComponente())
            return;
        confermaInCorso_ = true;
        FocalizzaRiga(std::min(nuova, RigheMostrate() - 1));
        confermaInCorso_ = false;
    }
    SelezioneCambiata();
    // A row added and left blank for another was no component: it goes once
    // the click that moved the focus is over.
    if (nuova != vecchia && !Dasposta && !CaricamentoGriglia)
        QMetaObject::invokeMethod(this, [this] { TogliRigheLasciate(); }, Qt::QueuedConnection);
}

bool frmStrutture::UltimaRigaVuota() const
{
    const int ultima = modelloStrutture_ ? modelloStrutture_->rowCount() - 1 : -1;
    const QStandardItem* voce = ultima >= 0 ? modelloStrutture_->item(ultima, 0) : nullptr;
    return voce && voce->text().isEmpty();
}

void frmStrutture::TogliRigheLasciate()
{
    const QModelIndex corrente = rptStrutture->currentIndex();
    const int mostrata = corrente.isValid() ? filtroStrutture_->mapToSource(corrente).row() : -1;
    // The blank row shown stays while it is edited or it is the panel's.
    bool tolte = false;
    CaricamentoGriglia = true;
    for (int r = modelloStrutture_->rowCount() - 1; r >= 0; --r) {
        const QStandardItem* voce = modelloStrutture_->item(r, 0);
        if (r == mostrata || !voce || !voce->text().isEmpty())
            continue;
        modelloStrutture_->removeRow(r);
        tolte = true;
    }
    CaricamentoGriglia = false;
    if (tolte && RigaCorrente() < 0 && RigheMostrate() == 0) {
        // An empty list: the panel is blank and closed.
        SelezioneCambiata();
    }
}

// --- Selecting a row --------------------------------------------------------------------

void frmStrutture::SelezioneCambiata()
{
    if (Dasposta || CaricamentoGriglia)
        return;
    AzzeraVideata();
    const int mostrate = RigheMostrate();
    // The search found nothing (an empty list simply shows no row).
    if (auto* vuota = rptStrutture->viewport()->findChild<QLabel*>(QStringLiteral("lblNessunElemento")))
        vuota->setVisible(mostrate == 0 && modelloStrutture_->rowCount() > 0);
    const int riga = RigaCorrente();
    if (mostrate == 0 || riga < 0) {
        btnGrid->ImpostaAbilitato(PannelloAttivita::Esporta, false);
        btnGrid->ImpostaAbilitato(PannelloAttivita::Duplica, false);
        // No component shown: the panel takes no keys and the commands on a
        // component are greyed.
        btnGrid->ImpostaSenzaElemento(true);
        CollegaModifiche();
        modificato_ = false;
        return;
    }
    btnGrid->ImpostaSenzaElemento(false);
    const QString codice = CodiceRiga(riga);
    btnGrid->ImpostaAbilitato(PannelloAttivita::Duplica, !codice.isEmpty());
    btnGrid->ImpostaAbilitato(PannelloAttivita::Esporta, Strutture_Progetto && !codice.isEmpty());
    if (codice.isEmpty())
        return;
    componente_.Codice = codice;
    const XmlNode s = mElencoStrutture::Trova(Documento(), codice);
    if (!s) {
        MostraComponente();
        return;
    }
    CaricaComponente(s);
    modificato_ = false;
}

void frmStrutture::CaricaComponente(const XmlNode& struttura)
{
    ContestoApplicazione& ctx = Contesto();
    const bool prima = InCaricamento;
    InCaricamento = true;
    const QStringList problemi =
        mElementoStruttura::CaricaComponente(struttura, componente_, elemento_, Strutture_Progetto,
                                             ArchiviMateriali{ctx.DocMateriali, ctx.DocMaterialiUtente});
    InCaricamento = prima;
    MostraComponente();
    MostraElemento();
    // The check grid's limits as the stored calculation left them, beside
    // the outcomes shown from it.
    if (Strutture_Progetto) {
        const VerificheMostrate& v = elemento_.Verifiche;
        const bool spunte[3] = {componente_.VerificaTrasmittanza, componente_.VerificaMassa,
                                componente_.VerificaTrasmPeriodica};
        const QString limiti[3] = {v.Valori[0], v.LimiteMassa, v.LimitePeriodica};
        for (int k = 0; k < 3; ++k)
            if (QTableWidgetItem* cella = rc->item(2, k))
                cella->setText(spunte[k] ? limiti[k] : QString());
    }
    // The stored hygrothermal check shown as it was, nothing recalculated.
    if (Igrometria)
        Igrometria->LeggiVerificaIgrometrica(struttura.GetChildWithTag(QStringLiteral("Dati_Componente")));
    if (Strutture_Progetto && componente_.TipoComponente == TipoStruttura::Speciale)
        btnGrid->ImpostaAbilitato(PannelloAttivita::Esporta, false);
    for (const QString& p : problemi)
        ctx.Messaggi().Messaggio(p, TipoMessaggio::Avviso);
}

// --- The search ---------------------------------------------------------------------------

bool frmStrutture::InSegnaposto() const
{
    return txtCerca->font().italic();
}

void frmStrutture::RicercaCambiata()
{
    if (!filtroStrutture_)
        return;
    const bool segnaposto = InSegnaposto();
    PbIcs->setVisible(!segnaposto);
    PbIcs->setEnabled(!segnaposto);
    auto* filtro = static_cast<FiltroStrutture*>(filtroStrutture_);
    // A search that changes the rows shown leaves the component shown: its
    // edits are saved or dropped first; "Annulla" takes the search back.
    const QString cercato = segnaposto ? QString() : txtCerca->text();
    if (cercato != filtro->Testo && !ConfermaUscitaComponente()) {
        const QSignalBlocker blocco(txtCerca);
        if (filtro->Testo.isEmpty() && !segnaposto)
            txtCerca->clear();
        else if (!filtro->Testo.isEmpty())
            txtCerca->setText(filtro->Testo);
        return;
    }
    if (segnaposto) {
        if (!filtro->Testo.isEmpty()) {
            filtro->ImpostaTesto(QString());
            FocalizzaRiga(0);
        }
        return;
    }
    // The same rows as before (the placeholder just cleared by a click):
    // the component shown, and its edits, stay.
    const bool stesseRighe = cercato == filtro->Testo;
    filtro->ImpostaTesto(txtCerca->text());
    if (RigheMostrate() > 0 && RigaCorrente() < 0)
        FocalizzaRiga(0);
    else if (!stesseRighe)
        SelezioneCambiata();
    const bool righe = RigheMostrate() > 0;
    crnPulsanti()->btnSalva->setEnabled(righe);
    crnPulsanti()->btnRipristina->setEnabled(righe);
    if (auto* applica = findChild<QPushButton*>(QStringLiteral("PBApplica")))
        applica->setEnabled(righe);
}

void frmStrutture::SvuotaRicerca()
{
    if (!InSegnaposto() && !txtCerca->text().isEmpty())
        txtCerca->clear();
}

bool frmStrutture::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (FiltroEventiCalcolo(oggetto, evento))
        return true;
    if (oggetto == txtCerca) {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The click that the question about unsaved edits turned away.
            if (!txtCerca->hasFocus())
                return true;
            if (InSegnaposto()) {
                QFont f = txtCerca->font();
                f.setItalic(false);
                txtCerca->setFont(f);
                txtCerca->clear();
            }
            break;
        case QEvent::KeyPress:
            PbIcs->show();
            PbIcs->setEnabled(true);
            break;
        case QEvent::FocusOut:
            if (RigheMostrate() == 0) {
                txtCerca->clear();
                crnPulsanti()->btnSalva->setEnabled(true);
                crnPulsanti()->btnRipristina->setEnabled(true);
            }
            if (txtCerca->text().isEmpty())
                PbIcs->hide();
            if (PbIcs->isHidden() && !InSegnaposto()) {
                QFont f = txtCerca->font();
                f.setItalic(true);
                txtCerca->setFont(f);
                txtCerca->setText(QStringLiteral("Cerca"));
            }
            break;
        default: break;
        }
    } else if (oggetto == rptStrutture && evento->type() == QEvent::FocusIn) {
        if (txtCerca->text().isEmpty() || InSegnaposto())
            PbIcs->hide();
    } else if (oggetto == txtCodice) {
        if (evento->type() == QEvent::DragEnter || evento->type() == QEvent::DragMove) {
            auto* e = static_cast<QDropEvent*>(evento);
            if (e->mimeData()->hasText()) {
                e->acceptProposedAction();
                return true;
            }
        } else if (evento->type() == QEvent::Drop) {
            auto* e = static_cast<QDropEvent*>(evento);
            if (e->mimeData()->hasText())
                RilasciaSuCodice(e->mimeData()->text());
            e->acceptProposedAction();
            return true;
        }
    }
    return PaginaInput::eventFilter(oggetto, evento);
}

bool frmStrutture::RilasciaSuCodice(const QString& testo)
{
    const QStringList campi = testo.split(QLatin1Char('\t'));
    if (campi.size() < 3 || campi.last() != QLatin1String("Base") || campi.at(campi.size() - 2) != QLatin1String("Strutture"))
        return false;
    txtCodice->setText(campi.at(1));
    ValidateField(txtCodice);
    return true;
}

// --- Commands -----------------------------------------------------------------------------

void frmStrutture::DopoModificaDocumento()
{
    if (Strutture_Progetto)
        Modificato();
    else if (ArchivioModificato)
        ArchivioModificato();
    if (AggiornaStrumentiStrutture)
        AggiornaStrumentiStrutture();
}

void frmStrutture::ComandoElenco(int numero)
{
    ContestoApplicazione& ctx = Contesto();
    const XmlNode doc = Documento();
    // Adding, moving and duplicating leave the component shown: its edits are
    // saved or dropped first, as the user says.
    if ((numero == PannelloAttivita::Aggiungi || numero == PannelloAttivita::SpostaSu
         || numero == PannelloAttivita::SpostaGiu || numero == PannelloAttivita::Duplica)
        && !ConfermaUscitaComponente())
        return;
    switch (numero) {
    case PannelloAttivita::Aggiungi:
        SvuotaRicerca();
        // The blank row the list ends with (added before and left as it
        // was) is the new component's: blank rows never pile up.
        if (!UltimaRigaVuota())
            AccodaRigaVuota();
        AzzeraVideata();
        FocalizzaRiga(RigheMostrate() - 1);
        ImpostaVideataComponente();
        // The new component's code takes the keys typed at once.
        if (txtCodice->isVisible() && txtCodice->isEnabled())
            txtCodice->setFocus(Qt::OtherFocusReason);
        break;
    case PannelloAttivita::Elimina: {
        const int riga = RigaCorrente();
        if (riga < 0)
            return;
        QString testo = QStringLiteral("Attenzione! <LineBreak/>Questa operazione elimina il componenete selezionato. Continuare?");
        // The component deleted is named: the one shown, its row highlighted.
        const QString descrizione = filtroStrutture_->index(riga, 1).data().toString().trimmed();
        const QString nome = CodiceRiga(riga).isEmpty() || descrizione.isEmpty()
                                 ? CodiceRiga(riga)
                                 : CodiceRiga(riga) + QStringLiteral(" - ") + descrizione;
        if (Strutture_Progetto && RiferimentiComponente) {
            const QStringList dove = RiferimentiComponente(CodiceRiga(riga));
            if (!dove.isEmpty())
                testo = QStringLiteral("Attenzione! <LineBreak/>Il componente è ancora usato in: ")
                        + mElencoStrutture::ProteggiMarkup(dove.join(QStringLiteral(", ")))
                        + QStringLiteral(". <LineBreak/>Questa operazione elimina il componenete selezionato. Continuare?");
        }
        if (ModuloC::MostraMessaggio(ctx, DomandaSullElemento(testo, nome), 11, true, 1) != 11)
            return;
        SvuotaRicerca();
        EliminaRiga();
        break;
    }
    case PannelloAttivita::SpostaSu:
    case PannelloAttivita::SpostaGiu: {
        Dasposta = true;
        SvuotaRicerca();
        const bool su = numero == PannelloAttivita::SpostaSu;
        const int riga = RigaCorrente();
        const int vicina = su ? riga - 1 : riga + 1;
        if (riga < 0 || vicina < 0 || vicina >= RigheMostrate()) {
            Dasposta = false;
            return;
        }
        const int a = filtroStrutture_->mapToSource(filtroStrutture_->index(riga, 0)).row();
        const int b = filtroStrutture_->mapToSource(filtroStrutture_->index(vicina, 0)).row();
        const QString codiceA = CodiceRiga(riga), codiceB = CodiceRiga(vicina);
        const XmlNode ea = codiceA.isEmpty() ? XmlNode() : mElencoStrutture::Trova(doc, codiceA);
        const XmlNode eb = codiceB.isEmpty() ? XmlNode() : mElencoStrutture::Trova(doc, codiceB);
        if (ea && eb) {
            ea.SwapNode(eb);
            DopoModificaDocumento();
        }
        // The rows change places with the elements (a blank row moves alone).
        const QList<QStandardItem*> riga1 = modelloStrutture_->takeRow(std::max(a, b));
        const QList<QStandardItem*> riga0 = modelloStrutture_->takeRow(std::min(a, b));
        modelloStrutture_->insertRow(std::min(a, b), riga1);
        modelloStrutture_->insertRow(std::max(a, b), riga0);
        FocalizzaRiga(vicina);
        Dasposta = false;
        if (codiceA.isEmpty())
            AzzeraVideata();
        break;
    }
    case PannelloAttivita::Duplica: {
        if (RigheMostrate() == 0)
            return;
        SvuotaRicerca();
        const int riga = RigaCorrente();
        if (riga < 0)
            return;
        QString nuovo;
        const XmlNode copia = mElencoStrutture::DuplicaComponente(doc, CodiceRiga(riga), Strutture_Progetto, &nuovo);
        if (!copia) {
            if (!CodiceRiga(riga).isEmpty() && nuovo.isEmpty()
                && mElencoStrutture::CodiceDuplicato(doc, Strutture_Progetto).isEmpty())
                ctx.Messaggi().Messaggio(QStringLiteral("Impossibile duplicare il componente: non ci sono più codici liberi."),
                                         TipoMessaggio::Errore);
            return;
        }
        DopoModificaDocumento();
        AccodaRigaVuota();
        RiempiRiga(modelloStrutture_->rowCount() - 1, copia);
        FocalizzaRiga(RigheMostrate() - 1);
        // As after "Aggiungi": the keys typed on name the copy, in place of
        // its made-up code, wherever the caret was (the list took them, and
        // Tab then led to OK); the page stays still.
        if (txtCodice->isVisible() && txtCodice->isEnabled()) {
            PaginaInput::FuocoSenzaScorrere(txtCodice);
            txtCodice->selectAll();
        }
        break;
    }
    case PannelloAttivita::Azzera: {
        QString testo = QStringLiteral("Attenzione! <LineBreak/>Questa operazione elimina tutti i componenti inseriti. Continuare?");
        if (Strutture_Progetto && RiferimentiComponente) {
            QStringList usati;
            for (const QString& c : mElencoStrutture::Codici(doc))
                if (!RiferimentiComponente(c).isEmpty())
                    usati.append(c);
            if (!usati.isEmpty())
                testo = QStringLiteral("Attenzione! <LineBreak/>Le zone usano ancora i componenti: ")
                        + mElencoStrutture::ProteggiMarkup(usati.join(QStringLiteral(", ")))
                        + QStringLiteral(". <LineBreak/>Questa operazione elimina tutti i componenti inseriti. Continuare?");
        }
        if (ModuloC::MostraMessaggio(ctx, testo, 12, true, 1) != 12)
            return;
        mElencoStrutture::AzzeraDocumento(doc, Strutture_Progetto);
        AzzeraGriglia();
        DopoModificaDocumento();
        break;
    }
    case PannelloAttivita::Esporta: {
        if (!Strutture_Progetto || !ScegliCodiceArchivio)
            return;
        const QString nuovo = ScegliCodiceArchivio(true);
        if (nuovo.isEmpty() || RigheMostrate() == 0)
            return;
        const int riga = RigaCorrente();
        if (riga < 0)
            return;
        const XmlNode copia = mElencoStrutture::EsportaComponente(ctx.DocStruttureProgetto, ctx.DocArchivioStrutture,
                                                                  CodiceRiga(riga), nuovo);
        if (!copia)
            return;
        frmStrutture* archivio = EditorArchivio ? EditorArchivio() : nullptr;
        if (archivio) {
            archivio->SvuotaRicerca();
            // What the archive's editor shows unsaved is stored first; refused,
            // it stays shown with its edits and the new row is only listed.
            const bool lascia = archivio->ConfermaUscitaComponente();
            archivio->CaricamentoGriglia = true;
            const QModelIndex corrente = archivio->rptStrutture->currentIndex();
            const int mostrata = corrente.isValid() ? archivio->filtroStrutture_->mapToSource(corrente).row() : -1;
            // A blank row left as it was is the one the component takes.
            const int ultima = archivio->modelloStrutture_->rowCount() - 1;
            const bool prendeUltima = archivio->UltimaRigaVuota() && (ultima != mostrata || lascia);
            if (!prendeUltima)
                archivio->AccodaRigaVuota();
            archivio->RiempiRiga(archivio->modelloStrutture_->rowCount() - 1, copia);
            archivio->CaricamentoGriglia = false;
            if (lascia) {
                archivio->rptStrutture->setCurrentIndex(QModelIndex());
                archivio->FocalizzaRiga(archivio->RigheMostrate() - 1);
            }
            archivio->DopoModificaDocumento();
        } else if (ArchivioModificato) {
            ArchivioModificato();
        }
        ModuloC::MostraMessaggio(ctx,
                                 QStringLiteral("Il componente è stato esportato nell'archivio base con codice: ")
                                     + mElencoStrutture::ProteggiMarkup(nuovo),
                                 1, false, 2);
        break;
    }
    default: break;
    }
}

void frmStrutture::EliminaRiga()
{
    const int riga = RigaCorrente();
    if (riga < 0)
        return;
    const QString codice = CodiceRiga(riga);
    if (!codice.isEmpty()) {
        if (!mElencoStrutture::EliminaComponente(Documento(), codice))
            return;
        DopoModificaDocumento();
    }
    // What the panel held unsaved was the deleted component's: it goes with
    // it, and is never stored into the row shown next.
    modificato_ = false;
    const int sorgente = filtroStrutture_->mapToSource(filtroStrutture_->index(riga, 0)).row();
    CaricamentoGriglia = true;
    modelloStrutture_->removeRow(sorgente);
    CaricamentoGriglia = false;
    if (RigheMostrate() == 0) {
        // No component left: no row either, the panel blank and closed.
        rptStrutture->setCurrentIndex(QModelIndex());
        SelezioneCambiata();
        return;
    }
    rptStrutture->setCurrentIndex(QModelIndex());
    FocalizzaRiga(std::max(0, riga - 1));
}

void frmStrutture::btnImporta_Click()
{
    if (!ScegliCodiceArchivio)
        return;
    const QString codice = ScegliCodiceArchivio(false);
    const QString prima = componente_.Codice;
    if (CaricaDaArchivio)
        CaricaDaArchivio(codice);
    const bool importato = !codice.isEmpty() && mElencoStrutture::Trova(Contesto().DocArchivioStrutture, codice);
    if (importato && (txtCodice->text().isEmpty() || prima.isEmpty())) {
        componente_.Codice = codice;
        MostraValori();
    }
    // What was imported is shown, not stored: leaving it asks like any edit.
    if (importato)
        modificato_ = true;
}

void frmStrutture::HyperClick()
{
    ApriProspetto(nullptr, QStringLiteral("13788_ProspettoNA_1_5.txt"),
                  QStringLiteral("UNI EN ISO 13788:2003 NA.1.5: Quantità limite di condensa ammissibile alla fine del "
                                 "periodo di condensazione."));
}

// --- Save ---------------------------------------------------------------------------------

bool frmStrutture::PBSalva_Click()
{
    ContestoApplicazione& ctx = Contesto();
    // No row current (an empty list, a search that found nothing): the
    // panel shows no component and holds nothing to store.
    const int riga = RigaCorrente();
    if (riga < 0)
        return true;
    LeggiElemento();
    if (ApplicaCalcolo ? !ApplicaCalcolo() : !ValidateForm())
        return false;
    LeggiElemento();
    const QString vecchio = CodiceRiga(riga);
    const QString nuovo = txtCodice->text();
    componente_.Codice = nuovo;
    const bool esiste = static_cast<bool>(mElencoStrutture::Trova(Documento(), nuovo));
    if ((vecchio.isEmpty() && esiste) || (!vecchio.isEmpty() && vecchio != nuovo && esiste)) {
        ctx.Messaggi().Messaggio(QStringLiteral("Codice componente già esistente!"), TipoMessaggio::Errore);
        txtCodice->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (Strutture_Progetto && !vecchio.isEmpty() && vecchio != nuovo && RiferimentiComponente) {
        const QStringList dove = RiferimentiComponente(vecchio);
        if (!dove.isEmpty()) {
            const QString testo = QStringLiteral("Attenzione! <LineBreak/>Il codice ")
                                  + mElencoStrutture::ProteggiMarkup(vecchio)
                                  + QStringLiteral(" è ancora usato in: ")
                                  + mElencoStrutture::ProteggiMarkup(dove.join(QStringLiteral(", ")))
                                  + QStringLiteral(". <LineBreak/>Dopo la modifica quegli elementi non troveranno più il "
                                                   "componente. Continuare?");
            if (ModuloC::MostraMessaggio(ctx, testo, 11, true, 1) != 11)
                return false;
        }
    }
    const bool aggiornato = Salvaxml(vecchio.isEmpty() ? 1 : 2, vecchio);
    if (!aggiornato) {
        // The row's element had gone: the component was stored as a new one.
        ctx.Messaggi().Messaggio(QStringLiteral("Il componente ") + vecchio
                                     + QStringLiteral(" non era più presente: è stato salvato come nuovo componente ")
                                     + nuovo + QStringLiteral("."),
                                 TipoMessaggio::Avviso);
        CaricaGrigliaStrutture();
        const QStringList codici = mElencoStrutture::Codici(Documento());
        FocalizzaRiga(int(codici.indexOf(nuovo)));
    } else {
        AggiornaGriglia(nuovo);
    }
    // A floor's U follows the components it is built on: their rows show the new U at once.
    if (Strutture_Progetto && RicalcolaPavimentiCollegati) {
        const QStringList pavimenti = RicalcolaPavimentiCollegati(nuovo);
        for (int r = 0; r < modelloStrutture_->rowCount(); ++r) {
            const QStandardItem* voce = modelloStrutture_->item(r, 0);
            if (voce && pavimenti.contains(voce->text(), Qt::CaseInsensitive))
                RiempiRiga(r, mElencoStrutture::Trova(Documento(), voce->text()));
        }
    }
    btnGrid->ImpostaSenzaElemento(RigaCorrente() < 0);
    btnGrid->ImpostaAbilitato(PannelloAttivita::Duplica, !CodiceRiga(RigaCorrente()).isEmpty());
    btnGrid->ImpostaAbilitato(PannelloAttivita::Esporta,
                              Strutture_Progetto && componente_.TipoComponente != TipoStruttura::Speciale);
    DopoModificaDocumento();
    modificato_ = false;
    return true;
}

bool frmStrutture::Salvaxml(int stato, const QString& vecchioCodice)
{
    const int riga = RigaCorrente();
    const int sorgente = riga < 0 ? modelloStrutture_->rowCount()
                                  : filtroStrutture_->mapToSource(filtroStrutture_->index(riga, 0)).row();
    bool inserito = false;
    mElementoStruttura::Salvaxml(Documento(), componente_, elemento_, Strutture_Progetto, stato, vecchioCodice,
                                 sorgente, &inserito);
    return !inserito;
}

// --- The grids and sub-editors bound to the record ---------------------------------------

void frmStrutture::MostraElemento()
{
    const ElementoMostrato& m = elemento_;
    // Layers, results and checks are shown from the record as they stand
    // (the grids write every edit back into it).
    MostraStrati();
    // Boundary conditions of the hygrothermal check.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 12; ++c)
            if (vscontorno->item(r + 1, c + 1))
                vscontorno->item(r + 1, c + 1)->setText(m.Igrometrica.Contorno[std::size_t(r)][std::size_t(c)]);
    MostraRisultati();
    SvuotaZeriRifiutatiGriglie();
    frmSerramenti1->MostraFinestra(m.Finestre[0]);
    frmSerramenti2->MostraFinestra(m.Finestre[1]);
    // The floor editor reads the stored inputs of its own floor type: the
    // type shown was set without its reaction, so it is passed on here.
    frmStruPav->TipoPavimento();
    frmStruPav->SistemaVideata();
    frmStruPav->LeggiXML(m.InputPavimento, m.AreaPavimento, m.PerimetroPavimento);
}

void frmStrutture::LeggiElemento()
{
    ElementoMostrato& m = elemento_;
    // The layer grid and the results grids already keep the record up to date.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 12; ++c)
            m.Igrometrica.Contorno[std::size_t(r)][std::size_t(c)] = Cella(vscontorno, r + 1, c + 1);
    m.Finestre[0] = frmSerramenti1->LeggiFinestra();
    m.Finestre[1] = frmSerramenti2->LeggiFinestra();
    frmStruPav->Salvaxml(m.InputPavimento, m.AreaPavimento, m.PerimetroPavimento);
}
