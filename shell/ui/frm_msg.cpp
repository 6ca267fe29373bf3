/*
 * Keeps posted messages as rows of a two-column tree, icon on the left and text on the right, with
 * the newest row on top. A post passes through Messaggio, which adds the row and beeps for the
 * types that call for it; Ripristina goes straight to AggiungiRiga and stays silent. Per-row facts
 * such as type, icon code and withdrawal id sit in item data roles, so the tree itself is the only
 * store of the messages.
 */
#include "shell/ui/frm_msg.h"

#include "input/ui/icone_stile.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QIcon IconaTipo(int icona)
{
    QStyle* stile = QApplication::style();
    switch (icona) {
    case 0: return mIconeStile::Standard(stile, QStyle::SP_MessageBoxCritical);
    case 1: return mIconeStile::Standard(stile, QStyle::SP_MessageBoxWarning);
    default: return mIconeStile::Standard(stile, QStyle::SP_MessageBoxInformation);
    }
}

constexpr int RuoloIcona = Qt::UserRole + 1;
constexpr int RuoloTipo = Qt::UserRole + 2;
constexpr int RuoloRitiro = Qt::UserRole + 3;

} // namespace

frmMSG::frmMSG(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMSG"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    elenco_ = new QTreeWidget(this);
    elenco_->setObjectName(QStringLiteral("elencoMessaggi"));
    elenco_->setColumnCount(2);
    elenco_->setHeaderHidden(true);
    elenco_->setRootIsDecorated(false);
    elenco_->setUniformRowHeights(true);
    elenco_->setSelectionMode(QAbstractItemView::SingleSelection);
    elenco_->setWordWrap(false);
    elenco_->setIconSize(QSize(16, 16));
    elenco_->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    elenco_->header()->resizeSection(0, 30);
    elenco_->header()->setStretchLastSection(true);
    elenco_->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(elenco_);

    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("PopupMsg"));
    QAction* elimina = menu_->addAction(QStringLiteral("Elimina messaggi"));
    elimina->setData(401);
    connect(elimina, &QAction::triggered, this, &frmMSG::EliminaMessaggiRichiesto);
    connect(elenco_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punto) { menu_->popup(elenco_->viewport()->mapToGlobal(punto)); });
}

// Index 0 of the tree is the newest row. MessaggioRitirabile relies on this to find the row it has
// just posted.
void frmMSG::AggiungiRiga(const QString& testo, qint16 tipo)
{
    const int icona = IconaMessaggio(tipo);
    auto* riga = new QTreeWidgetItem;
    riga->setIcon(0, IconaTipo(icona));
    riga->setData(0, RuoloIcona, icona);
    riga->setData(0, RuoloTipo, tipo);
    riga->setText(1, testo);
    riga->setToolTip(1, testo);
    // The serial number grows with each row and starts again from 1 after ClearReportlist.
    riga->setData(1, Qt::UserRole, ++progressivo_);
    elenco_->insertTopLevelItem(0, riga);
    elenco_->clearSelection();
    elenco_->scrollToItem(riga, QAbstractItemView::PositionAtTop);
}

// Walks from the last item up to the first, because the tree holds the newest on top. After posts
// A, B, C the tree reads C, B, A and the list returned is A, B, C, the order that Ripristina needs
// to rebuild the same view.
QList<RigaMessaggio> frmMSG::Righe() const
{
    QList<RigaMessaggio> righe;
    for (int i = elenco_->topLevelItemCount() - 1; i >= 0; --i) {
        const QTreeWidgetItem* r = elenco_->topLevelItem(i);
        righe.append({r->text(1), static_cast<qint16>(r->data(0, RuoloTipo).toInt())});
    }
    return righe;
}

void frmMSG::Ripristina(const QList<RigaMessaggio>& righe)
{
    for (const RigaMessaggio& r : righe)
        AggiungiRiga(r.testo, r.tipo);
}

void frmMSG::Messaggio(const QString& testo, qint16 tipo)
{
    AggiungiRiga(testo, tipo);
    if (MessaggioConSegnale(tipo)) {
        ++segnali_;
        QApplication::beep();
    }
}

qint64 frmMSG::MessaggioRitirabile(const QString& testo, qint16 tipo)
{
    Messaggio(testo, tipo);
    const qint64 id = ++ritirabili_;
    // Messaggio has just inserted its row at index 0, so the id lands on that row. Nothing may add
    // a row between the two calls.
    elenco_->topLevelItem(0)->setData(0, RuoloRitiro, id);
    return id;
}

void frmMSG::Ritira(qint64 id)
{
    // Ordinary rows carry no withdrawal id and read as 0, so an id of 0 let through here would
    // delete the first ordinary row.
    if (id <= 0)
        return;
    for (int i = 0; i < elenco_->topLevelItemCount(); ++i)
        if (elenco_->topLevelItem(i)->data(0, RuoloRitiro).toLongLong() == id) {
            // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
            delete elenco_->takeTopLevelItem(i);
            return;
        }
}

void frmMSG::ClearReportlist()
{
    elenco_->clear();
    progressivo_ = 0;
}

int frmMSG::NumeroRighe() const
{
    return elenco_->topLevelItemCount();
}

QString frmMSG::TestoRiga(int riga) const
{
    const QTreeWidgetItem* r = elenco_->topLevelItem(riga);
    return r ? r->text(1) : QString();
}

// Gives -1 for a row out of range, since 0 is already the code of an error.
int frmMSG::IconaRiga(int riga) const
{
    const QTreeWidgetItem* r = elenco_->topLevelItem(riga);
    return r ? r->data(0, RuoloIcona).toInt() : -1;
}
