// The table of the pages: every place, command and name declared once, and
// every page the program registers declared there, so that the removal and
// the command map reach it.

#include "shell/comandi_ribbon.h"
#include "shell/mappa_comandi.h"
#include "shell/pagine.h"
#include "shell/ui/pagine_programma.h"
#include "shell/ui/registro_pagine.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace {

TEST(TabellaPagine, NomiPostiEComandiDichiaratiUnaVolta)
{
    std::set<QString> nomi;
    std::set<std::pair<int, int>> posti;
    std::set<int> comandi;
    std::map<int, int> paginePerGruppo;
    for (const mPagine::DescrittorePagina& d : mPagine::Pagine()) {
        EXPECT_TRUE(nomi.insert(d.nome).second) << d.nome.toStdString();
        EXPECT_EQ(mPagine::Pagina(d.nome), &d);
        for (const mPagine::PostoPagina& p : d.posti) {
            EXPECT_TRUE(posti.insert({p.gruppo, p.pagina}).second) << d.nome.toStdString();
            EXPECT_FALSE(p.didascalia.isEmpty()) << d.nome.toStdString();
            ++paginePerGruppo[p.gruppo];
        }
        // A command needs a place to bring the page to.
        if (!d.comandi.empty())
            EXPECT_FALSE(d.posti.empty()) << d.nome.toStdString();
        for (int id : d.comandi) {
            EXPECT_TRUE(comandi.insert(id).second) << id;
            const mMappaComandi::ComandoPagina* c = mMappaComandi::PaginaDelComando(id);
            ASSERT_NE(c, nullptr) << id;
            EXPECT_EQ(c->indirizzo, (mMappaComandi::IndirizzoPagina{d.posti.front().gruppo, d.posti.front().pagina}));
            EXPECT_EQ(c->guida, d.guida);
        }
    }
    EXPECT_EQ(mPagine::Pagina(QStringLiteral("frmNessuna")), nullptr);
    // The pages of a group are numbered from 0 without a gap.
    for (const auto& [gruppo, n] : paginePerGruppo) {
        EXPECT_EQ(mMappaComandi::NumeroPagine(gruppo), n);
        for (int p = 0; p < n; ++p)
            EXPECT_TRUE(posti.count({gruppo, p})) << gruppo << "," << p;
    }
}

TEST(TabellaPagine, OgniPaginaRegistrataEDichiarataERimossa)
{
    mPagineProgramma::Registra();
    const QStringList registrate = mRegistroPagine::Nomi();
    EXPECT_FALSE(registrate.isEmpty());
    for (const QString& nome : registrate)
        EXPECT_NE(mPagine::Pagina(nome), nullptr) << nome.toStdString() << " has no descriptor";
    mPagineProgramma::Rimuovi();
    EXPECT_EQ(mRegistroPagine::Nomi(), QStringList());
    mPagineProgramma::Registra();
}

// A command of the page table brings its page forward only from a control
// that bears its id: a page command without one is out of the user's reach.
TEST(TabellaPagine, OgniComandoDiPaginaHaIlSuoPulsante)
{
    for (const mPagine::DescrittorePagina& d : mPagine::Pagine())
        for (int id : d.comandi)
            EXPECT_NE(mComandiRibbon::TrovaComando(id), nullptr)
                << "page " << d.nome.toStdString() << ": command " << id
                << " has no control; add it to shell/comandi_ribbon.cpp (and its picture)";
}

} // namespace
