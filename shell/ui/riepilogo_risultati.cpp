#include "shell/ui/riepilogo_risultati.h"

#include "app/contesto_applicazione.h"
#include "app/nomi_pagine.h"

#include <QLabel>
#include <QVBoxLayout>

RiepilogoRisultati::RiepilogoRisultati(ContestoApplicazione& contesto, QWidget* parent)
    : QWidget(parent)
    , contesto_(contesto)
{
    setObjectName(mPagine::Indicatori);
    auto* v = new QVBoxLayout(this);
    testo_ = new QLabel(this);
    testo_->setObjectName(QStringLiteral("testoRiepilogo"));
    testo_->setWordWrap(true);
    testo_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    v->addWidget(testo_);
    v->addStretch(1);
    aggiornaIndicatori();
}

void RiepilogoRisultati::aggiornaIndicatori()
{
    const XmlNode& risultati = contesto_.DocRisultati;
    const QString data = risultati.isNull() ? QString() : risultati.GetChildContent(QStringLiteral("Data_Elaborazione"));
    if (data.isEmpty())
        testo_->setText(QStringLiteral("Nessun risultato di calcolo disponibile.\nEseguire la funzione "
                                       "Controllo/Calcolo (F9)."));
    else
        testo_->setText(QStringLiteral("Risultati del calcolo del %1.").arg(data));
}

QString RiepilogoRisultati::Testo() const
{
    return testo_->text();
}
