#include "input/ui/icone_stile.h"

#include <QApplication>
#include <QHash>
#include <QPair>

#include <algorithm>
#include <utility>
#include <vector>

namespace mIconeStile {

namespace {

using Chiave = QPair<const QStyle*, int>;

QHash<Chiave, QIcon>& Icone()
{
    static QHash<Chiave, QIcon> icone;
    return icone;
}

void SvuotaIcone()
{
    Icone().clear();
}

std::vector<void (*)()>& DaSvuotare()
{
    static std::vector<void (*)()> elenco;
    return elenco;
}

void SvuotaTutte()
{
    for (auto* svuota : std::exchange(DaSvuotare(), {}))
        svuota();
}

// A widget under a style sheet of its own (a page's, a panel's) has a style
// of its own made over the application's: with no widget to match the sheet's
// rules against, its icons are those of the application's style, and the
// pages made again and again share them.
const QStyle* StileDelleIcone(const QStyle* stile)
{
    if (qApp && stile->inherits("QStyleSheetStyle"))
        return QApplication::style();
    return stile;
}

} // namespace

QIcon Standard(const QStyle* stile, QStyle::StandardPixmap quale)
{
    if (!stile)
        return QIcon();
    stile = StileDelleIcone(stile);
    auto& icone = Icone();
    const Chiave chiave(stile, int(quale));
    const auto trovata = icone.constFind(chiave);
    if (trovata != icone.constEnd())
        return *trovata;
    if (!qApp)
        return stile->standardIcon(quale);
    SvuotaAllaFine(SvuotaIcone);
    bool stileNuovo = true;
    for (auto it = icone.constBegin(); it != icone.constEnd() && stileNuovo; ++it)
        stileNuovo = it.key().first != stile;
    // A style that goes takes its icons with it: another one may later be
    // made at its address.
    if (stileNuovo)
        QObject::connect(stile, &QObject::destroyed, qApp, [stile] {
            Icone().removeIf([stile](const auto& voce) { return voce.key().first == stile; });
        });
    const QIcon icona = stile->standardIcon(quale);
    icone.insert(chiave, icona);
    return icona;
}

void SvuotaAllaFine(void (*svuota)())
{
    auto& elenco = DaSvuotare();
    if (std::find(elenco.begin(), elenco.end(), svuota) != elenco.end())
        return;
    if (elenco.empty())
        qAddPostRoutine(SvuotaTutte);
    elenco.push_back(svuota);
}

} // namespace mIconeStile
