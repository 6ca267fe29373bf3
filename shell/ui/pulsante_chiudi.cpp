#include "shell/ui/pulsante_chiudi.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace mPulsanteChiudi {

QPushButton* Aggiungi(QDialog& dialogo, QBoxLayout& colonna, const QString& nome, Posto posto)
{
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), &dialogo);
    chiudi->setObjectName(nome);
    QObject::connect(chiudi, &QPushButton::clicked, &dialogo, &QDialog::accept);
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(chiudi);
    if (posto == Posto::Centro)
        riga->addStretch(1);
    colonna.addLayout(riga);
    return chiudi;
}

} // namespace mPulsanteChiudi
