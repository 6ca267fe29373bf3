// An empty box stays empty through the file: a project generated with a
// value in every field (every switch on, a record more in every list), then
// every field that may be empty emptied, saved with the program's own save
// and opened into a fresh project, gives every such field back empty, never
// as 0, under every procedure.

#include "progetto_generato.h"
#include "test_progetto_supporto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every field that may hold no value left without one, through every state,
// record and list; a field holding what a new page holds (a default the
// generated project left, as its rules do for what is not stored) keeps it.
template <typename T>
void Svuota(T& v, const T& nuovo)
{
    using namespace campi_pagine;
    if constexpr (ConCampi<T>) {
        auto a = CampiDi<T>::Membri(v);
        auto b = CampiDi<T>::Membri(nuovo);
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (Svuota(std::get<I>(a), std::get<I>(b)), ...);
        }(std::make_index_sequence<std::tuple_size_v<decltype(a)>>{});
    } else if constexpr (Opzionale<T>::value) {
        if (!nuovo || v != nuovo)
            v.reset();
    } else if constexpr (Serie<T>::value) {
        for (std::size_t i = 0; i < v.size(); ++i)
            Svuota(v[i], nuovo[i]);
    } else if constexpr (Vettore<T>::value) {
        const typename T::value_type vuoto{};
        for (auto& e : v)
            Svuota(e, vuoto);
    }
}

} // namespace

TEST(Progetto, CampiVuotiTornanoVuotiDalFile)
{
    for (const int procedura : {1, 2, 3, 4}) {
        for (int variante = 0; variante < campi_pagine::NumeroVarianti; ++variante) {
            SCOPED_TRACE("procedura " + std::to_string(procedura) + ", variante " + std::to_string(variante));
            Ambiente a;
            Progetto& p = a.p();
            a.c().CodiceProcedura = QString::number(procedura);
            campi_pagine::Generazione g{procedura, variante, 0, {}};
            g.Zona = p.ZonaCorrente;
            campi_pagine::GeneraProgetto(p, g);
            {
                Ambiente fresco;
                auto nuovi = campi_pagine::StatiPagine(fresco.p());
                auto stati = campi_pagine::StatiPagine(p);
                [&]<std::size_t... I>(std::index_sequence<I...>) {
                    (Svuota(std::get<I>(stati), std::get<I>(nuovi)), ...);
                }(std::make_index_sequence<std::tuple_size_v<decltype(stati)>>{});
            }
            // The obstruction count is the number of the grid's rows, bound to them.
            PaginaSolareTermico& solare = p.ImpiantoElaborati.SolareTermico;
            if (!solare.Ostruzioni.empty())
                solare.NumeroOstruzioni = static_cast<double>(solare.Ostruzioni.size());
            const QString percorso = a.Percorso(QStringLiteral("vuoti.xml"));
            ASSERT_TRUE(mFileOp::SalvaProgettoConNome(p, percorso));
            Ambiente b;
            ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
            campi_pagine::ScegliAttestato(b.p(), procedura);
            EXPECT_EQ(campi_pagine::DifferenzeProgetto(b.p(), p), std::vector<std::string>())
                << "fields emptied that the file gives back with a value: their section writes an empty box "
                   "as a number (document/sezioni/)";
        }
    }
}
