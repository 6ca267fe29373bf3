/*
 * Lays the two buttons out at the right of the bar and turns their clicks into signals, leaving
 * the checking, storing and reloading to the page that connects to them.
 */
#include "input/ui/barra_pulsanti.h"

#include "input/ui/icone_stile.h"
#include "input/ui/verificatore_campi.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

BarraPulsanti::BarraPulsanti(QWidget* parent, const QString& testoSalva, const QString& testoRipristina)
    : QWidget(parent)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 4, 0, 0);
    l->addStretch(1);
    btnSalva = new QPushButton(mIconeStile::Standard(style(), QStyle::SP_DialogSaveButton), testoSalva, this);
    btnRipristina = new QPushButton(mIconeStile::Standard(style(), QStyle::SP_BrowserReload), testoRipristina, this);
    btnSalva->setObjectName(QStringLiteral("btnSalva"));
    btnRipristina->setObjectName(QStringLiteral("btnRipristina"));
    btnSalva->setAutoDefault(false);
    btnRipristina->setAutoDefault(false);
    VerificatoreCampi::SenzaConvalida(btnSalva);
    VerificatoreCampi::SenzaConvalida(btnRipristina);
    l->addWidget(btnSalva);
    l->addWidget(btnRipristina);
    connect(btnSalva, &QPushButton::clicked, this, &BarraPulsanti::Salva);
    // Directly connected handlers run inside emit, so Ripristinato goes out only after they have
    // reloaded the record. Swapping the two lines would announce the stored record too early.
    connect(btnRipristina, &QPushButton::clicked, this, [this] {
        emit Ripristina();
        emit Ripristinato();
    });
}
