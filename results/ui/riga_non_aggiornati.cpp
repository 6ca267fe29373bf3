#include "results/ui/riga_non_aggiornati.h"

#include "document/risultati_attuali.h"

RigaRisultatiNonAggiornati::RigaRisultatiNonAggiornati(const ContestoApplicazione& contesto, QWidget* parent)
    : QLabel(mRisultatiAttuali::RigaNonAggiornati, parent), contesto_(contesto)
{
    setObjectName(QStringLiteral("rigaRisultatiNonAggiornati"));
    setWordWrap(true);
    setMargin(6);
    // Dark red on pale yellow, bold: it must be seen before the figures.
    setStyleSheet(QStringLiteral("QLabel { background: rgb(255, 244, 206); color: rgb(153, 0, 0); "
                                 "font-weight: bold; border-bottom: 1px solid rgb(204, 153, 0); }"));
    setVisible(mRisultatiAttuali::NonAggiornati(contesto_));
}

void RigaRisultatiNonAggiornati::Aggiorna()
{
    setVisible(mRisultatiAttuali::NonAggiornati(contesto_));
}

void RigaRisultatiNonAggiornati::AggiornaTutte(const QWidget* radice)
{
    if (!radice)
        return;
    for (RigaRisultatiNonAggiornati* riga : radice->findChildren<RigaRisultatiNonAggiornati*>())
        riga->Aggiorna();
}
