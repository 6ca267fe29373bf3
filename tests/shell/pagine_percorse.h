#pragma once
// The pages a window test walks, taken from the table of the pages
// (mPagine::Pagine(), shell/pagine.cpp) rather than written again in the
// test: a page added to the table is walked by every such test, and fails it
// naming itself when the walk does not hold for it. A page a test leaves out
// on purpose is named in the test's one list of exclusions, with its reason.

#include "input/ui/gestore_elenco.h"
#include "input/ui/griglia_elementi.h"
#include "shell/pagine.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace shell_test {

// A list of the page whose panel shows none of its elements: its first row
// clicked, as a user does to work on it (the panel's boxes are then walked).
inline void ApriPrimoElemento(QWidget& pagina)
{
    for (GestoreElenco* g : pagina.findChildren<GestoreElenco*>()) {
        GrigliaElementi* griglia = g->Griglia();
        if (g->ElementoNelPannello() || !griglia || !griglia->isVisible() || griglia->NumeroRighe() == 0
            || g->Elenco().Segnaposto(griglia->RecordDiRiga(0)))
            continue;
        QTableView* vista = griglia->Vista();
        for (int c = 0; c < vista->model()->columnCount(); ++c) {
            if (vista->isColumnHidden(c) || vista->columnWidth(c) <= 0)
                continue;
            const QModelIndex cella = vista->model()->index(0, c);
            vista->scrollTo(cella);
            QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(cella).center());
            QApplication::processEvents();
            break;
        }
    }
}

// A page a walk leaves out, and why.
struct PaginaEsclusa {
    QLatin1StringView nome; // mPagine::…
    const char* motivo;
};

// A page of the walk, by its first command (the ribbon button that brings it forward).
struct PaginaPercorsa {
    QString nome;
    int comando = 0;
};

// The workspace pages of the table (a place and a command) that `scelta`
// takes, in the order they are declared, less the excluded ones.
inline std::vector<PaginaPercorsa> PagineDaPercorrere(
    const std::function<bool(const mPagine::DescrittorePagina&)>& scelta, std::span<const PaginaEsclusa> escluse)
{
    std::vector<PaginaPercorsa> pagine;
    for (const mPagine::DescrittorePagina& d : mPagine::Pagine()) {
        if (d.posti.empty() || d.comandi.empty() || !scelta(d))
            continue;
        bool esclusa = false;
        for (const PaginaEsclusa& e : escluse)
            esclusa = esclusa || d.nome == e.nome;
        if (!esclusa)
            pagine.push_back({d.nome, d.comandi.front()});
    }
    return pagine;
}

// Every exclusion names a page the walk would take: one renamed, removed or
// moved out of the walk's pages is told, so the list holds no stale name.
inline ::testing::AssertionResult EscluseDelRegistro(
    const std::function<bool(const mPagine::DescrittorePagina&)>& scelta, std::span<const PaginaEsclusa> escluse,
    const std::string& dove)
{
    auto risultato = ::testing::AssertionSuccess();
    bool buone = true;
    for (const PaginaEsclusa& e : escluse) {
        const mPagine::DescrittorePagina* d = mPagine::Pagina(QString(e.nome));
        if (d && !d->posti.empty() && !d->comandi.empty() && scelta(*d))
            continue;
        if (buone)
            risultato = ::testing::AssertionFailure();
        buone = false;
        risultato << "\n  \"" << QString(e.nome).toStdString() << "\" è tra le pagine escluse di " << dove
                  << " ma non è una pagina che quel test percorrerebbe: toglila dalle escluse";
    }
    return risultato;
}

// The trace of a page in a walk: on a failure, the page and what to do when
// it cannot be walked.
inline std::string TracciaPagina(const PaginaPercorsa& p, const std::string& dove)
{
    return "pagina \"" + p.nome.toStdString() + "\" (comando " + std::to_string(p.comando)
           + "): se non si può percorrere, aggiungila alle pagine escluse di " + dove + " col motivo";
}

} // namespace shell_test
