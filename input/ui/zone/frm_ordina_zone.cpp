#include "input/ui/zone/frm_ordina_zone.h"

#include "app/contesto_applicazione.h"
#include "document/progetto.h"
#include "document/zone.h"
#include "input/ui/icone_stile.h"
#include "input/ui/ordine_tab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

frmOrdinaZone::frmOrdinaZone(Progetto& progetto, QWidget* parent) : QDialog(parent), progetto_(progetto)
{
    setObjectName(QStringLiteral("frmOrdinaZone"));
    mOrdineTab::Segui(this);
    setWindowTitle(QStringLiteral("Ordinamento zone"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* principale = new QVBoxLayout(this);

    gbLista = new QGroupBox(QStringLiteral("Zone"), this);
    auto* lista = new QHBoxLayout(gbLista);
    // The arrows stand in a column of their own beside the list, so that Tab
    // reaches both before the list.
    auto* frecce = new QWidget(gbLista);
    auto* pannello = new QVBoxLayout(frecce);
    pannello->setContentsMargins(0, 0, 0, 0);
    pannello->setSpacing(2);
    btnSu = new QToolButton(frecce);
    btnSu->setIcon(mIconeStile::Standard(style(), QStyle::SP_ArrowUp));
    btnSu->setToolTip(QStringLiteral("Sposta su"));
    btnGiu = new QToolButton(frecce);
    btnGiu->setIcon(mIconeStile::Standard(style(), QStyle::SP_ArrowDown));
    btnGiu->setToolTip(QStringLiteral("Sposta giù"));
    for (QToolButton* b : {btnSu, btnGiu}) {
        b->setAutoRaise(true);
        b->setFixedSize(26, 26);
        pannello->addWidget(b);
    }
    pannello->addStretch(1);
    lista->addWidget(frecce);
    ListaZone = new QListWidget(gbLista);
    ListaZone->setMinimumSize(260, 220);
    lista->addWidget(ListaZone, 1);
    principale->addWidget(gbLista, 1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    btnChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    btnChiudi->setAutoDefault(false);
    pulsanti->addWidget(btnChiudi);
    principale->addLayout(pulsanti);

    connect(btnSu, &QToolButton::clicked, this, [this] { btnGrid_ItemClick(VoceSu); });
    connect(btnGiu, &QToolButton::clicked, this, [this] { btnGrid_ItemClick(VoceGiu); });
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::accept);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    RiempiLista();
}

bool frmOrdinaZone::eventFilter(QObject* oggetto, QEvent* evento)
{
    // Enter moves to the next control; Esc closes (the dialog's own handling).
    if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void frmOrdinaZone::RiempiLista()
{
    const XmlNode& zone = progetto_.Contesto().DocZone;
    if (zone.GetChildWithTag(QStringLiteral("Zona")).isNull())
        return;
    ListaZone->clear();
    ids_.clear();
    for (XmlNode z = zone.GetChildWithTag(QStringLiteral("Zona")); !z.isNull(); z = z.NextSibling())
        if (z.TagEquals(QStringLiteral("Zona")))
            ids_ << z.GetAttrValue(QStringLiteral("id"));
    ListaZone->addItems(ids_);
    if (!ids_.isEmpty())
        ListaZone->setCurrentRow(0);
}

void frmOrdinaZone::btnGrid_ItemClick(int voce)
{
    int r = ListaZone->currentRow();
    if (r < 0 || r >= ids_.size())
        return;
    int direzione = 0;
    if (voce == VoceSu && r > 0)
        direzione = -1;
    else if (voce == VoceGiu && r < ids_.size() - 1)
        direzione = +1;
    if (direzione == 0)
        return;
    // The zone selector follows at every move; the project is marked changed.
    if (mZone::SpostaZona(progetto_, ids_.at(r), direzione))
        r += direzione;
    RiempiLista();
    ListaZone->setCurrentRow(r);
}
