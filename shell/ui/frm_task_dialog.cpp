#include "shell/ui/frm_task_dialog.h"

#include "shell/cronologia_modifiche.h"
#include "shell/markup_dialogo.h"
#include "shell/ui/pulsante_chiudi.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

frmTaskDialog::frmTaskDialog(const QString& versioneProgramma, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTaskDialog"));
    setWindowTitle(QStringLiteral("BRX4700 ") + versioneProgramma);
    setMinimumWidth(400);
}

bool frmTaskDialog::Prepara(const QStringList& voci)
{
    righe_ = 0;
    if (voci.size() < 2)
        return false;
    auto* v = new QVBoxLayout(this);
    auto* intestazione = new QLabel(QStringLiteral("Cronologia delle modifiche"), this);
    intestazione->setObjectName(QStringLiteral("intestazioneCronologia"));
    intestazione->setStyleSheet(QStringLiteral(
        "background: #999999; color: white; font-weight: bold; padding: 4px 4px 4px 10px;"
        " border: 1px solid #e0e0e0;"));
    v->addWidget(intestazione);

    auto* area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setMaximumHeight(300);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: #eeeeee; border: 2px solid #999999; }"));
    auto* elenco = new QWidget(area);
    auto* righe = new QVBoxLayout(elenco);
    righe->setContentsMargins(0, 0, 0, 0);
    righe->setSpacing(0);
    for (const QString& voce : voci) {
        auto* riga = new QLabel(mMarkup::MarkupInHtml(voce), elenco);
        riga->setTextFormat(Qt::RichText);
        riga->setWordWrap(true);
        riga->setStyleSheet(QStringLiteral(
            "background: #f3f3f3; border: 1px solid #e0e0e0; padding: 4px 4px 4px 10px;"));
        righe->addWidget(riga);
        ++righe_;
    }
    righe->addStretch(1);
    area->setWidget(elenco);
    v->addWidget(area, 1);

    mPulsanteChiudi::Aggiungi(*this, *v, QStringLiteral("pulsante101"));
    return true;
}

bool frmTaskDialog::MostraPannelloAggiornamenti(const QString& percorsoFile)
{
    if (!daHelp || !Prepara(mCronologia::VociCronologiaDaFile(percorsoFile)))
        return false;
    exec();
    return true;
}
