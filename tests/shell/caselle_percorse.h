#pragma once
// The number boxes a window walk types into, shared by the walks that give
// every box of every input page a value and read what the page and the file
// make of it.

#include "pagine_percorse.h"

#include "input/ui/casella_numerica.h"
#include "input/ui/verificatore_campi.h"
#include "shell/pagine.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <utility>
#include <vector>

namespace shell_test {

// The input pages: the home, zone and plant tabs.
inline bool DiIngresso(const mPagine::DescrittorePagina& d)
{
    return d.posti.front().gruppo <= 2;
}

// The pages of those that hold no box of the project.
inline const PaginaEsclusa kEscluseDiIngresso[] = {
    {mPagine::Materiali, "l'archivio dei materiali: le sue caselle vanno nell'archivio dell'utente, non nel progetto"},
};

// The number boxes of the page the user can type into now, top to bottom.
inline std::vector<QPointer<CasellaNumerica>> Caselle(const QWidget* pagina)
{
    std::vector<CasellaNumerica*> caselle;
    for (CasellaNumerica* c : pagina->findChildren<CasellaNumerica*>())
        if (c->isVisible() && c->isEnabled() && !c->isReadOnly() && c->window() == pagina->window())
            caselle.push_back(c);
    std::sort(caselle.begin(), caselle.end(), [pagina](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->mapTo(pagina, QPoint(0, 0));
        const QPoint pb = b->mapTo(pagina, QPoint(0, 0));
        return std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
    });
    return {caselle.begin(), caselle.end()};
}

// How the page's checks name a box or list ("" when none knows it).
inline QString Didascalia(const QWidget* pagina, const QWidget* campo)
{
    for (VerificatoreCampi* v : pagina->findChildren<VerificatoreCampi*>())
        if (v->CampiConRegola().contains(const_cast<QWidget*>(campo)))
            return v->DidascaliaDi(campo);
    return {};
}

// A click into the box, everything selected with Ctrl+A and typed over
// (empty: deleted), then Tab.
inline void Scrivi(CasellaNumerica* c, const QString& testo)
{
    QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() - 4, c->height() / 2));
    QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
    if (testo.isEmpty())
        QTest::keyClick(c, Qt::Key_Delete);
    else
        QTest::keyClicks(c, testo);
    QTest::keyClick(c, Qt::Key_Tab);
    QApplication::processEvents();
}

} // namespace shell_test
