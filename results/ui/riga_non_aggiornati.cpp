/*
 * Keeps a list of the living warning lines and refreshes those that belong to a given window. The
 * constructor enters a line and the destructor takes it out, so the list owns nothing;
 * AggiornaTutte starts from the listed lines and climbs their parents towards the root.
 */
#include "results/ui/riga_non_aggiornati.h"

#include "document/risultati_attuali.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<RigaRisultatiNonAggiornati*>& Righe()
{
    static std::vector<RigaRisultatiNonAggiornati*> righe;
    return righe;
}

} // namespace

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
    Righe().push_back(this);
}

RigaRisultatiNonAggiornati::~RigaRisultatiNonAggiornati()
{
    auto& righe = Righe();
    // A pointer left behind here would be followed by the next AggiornaTutte after the line is
    // gone.
    righe.erase(std::remove(righe.begin(), righe.end(), this), righe.end());
}

void RigaRisultatiNonAggiornati::Aggiorna()
{
    setVisible(mRisultatiAttuali::NonAggiornati(contesto_));
}

void RigaRisultatiNonAggiornati::AggiornaTutte(const QWidget* radice)
{
    if (!radice)
        return;
    for (RigaRisultatiNonAggiornati* riga : Righe())
        for (const QObject* o = riga->parent(); o; o = o->parent())
            if (o == radice) {
                riga->Aggiorna();
                // One match settles it: the ancestors above the root need no look.
                break;
            }
}
