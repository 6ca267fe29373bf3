// The project file gives back every field of every page state: a project
// generated with a value in every field (every switch on, a record more in
// every list, two zones), saved with the program's own save and opened into
// a fresh project, holds the same states member by member, under every
// procedure.

#include "progetto_generato.h"
#include "test_progetto_supporto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The three page states that change with the current zone, held together so one zone can be
// compared after the project has moved to another.
struct StatiZona {
    StatoZona Zona;
    PaginaACSQhw ACSQhw;
    PaginaEmissioneRegolazione EmissioneRegolazione;
};

// Reads whichever zone is current in p and returns copies, so the result stays as it was when p
// later changes zone.
StatiZona StatiDellaZona(const Progetto& p)
{
    return {p.Zona, p.Impianto.ACSQhw, p.Impianto.EmissioneRegolazione};
}

// Gathers the differences of the three states in one list, each path prefixed with the zone's
// name; an empty list means the zones match.
std::vector<std::string> DifferenzeZona(const StatiZona& a, const StatiZona& b, const std::string& zona)
{
    std::vector<std::string> diverse;
    campi_pagine::Differenze(a.Zona, b.Zona, zona + ".Zona", diverse);
    campi_pagine::Differenze(a.ACSQhw, b.ACSQhw, zona + ".Impianto.ACSQhw", diverse);
    campi_pagine::Differenze(a.EmissioneRegolazione, b.EmissioneRegolazione, zona + ".Impianto.EmissioneRegolazione",
                             diverse);
    return diverse;
}

} // namespace

TEST(Progetto, ProgettoGeneratoTornaDalFileCampoPerCampo)
{
    for (const int procedura : {1, 2, 3, 4}) {
        for (int variante = 0; variante < campi_pagine::NumeroVarianti; ++variante) {
            // Names the failing combination. A failed ASSERT leaves the whole test, so the
            // combinations after it are not run, while a failed EXPECT lets the loop go on.
            SCOPED_TRACE("procedura " + std::to_string(procedura) + ", variante " + std::to_string(variante));
            Ambiente a;
            Progetto& p = a.p();
            a.c().CodiceProcedura = QString::number(procedura);
            campi_pagine::Generazione g{procedura, variante, 0, {}};
            g.Zona = p.ZonaCorrente;
            campi_pagine::GeneraProgetto(p, g);
            const QString zona1 = p.ZonaCorrente;
            // Has to be taken before AggiungiZona, which makes the new zone current: from then on
            // p no longer shows the first zone's states.
            const StatiZona prima = StatiDellaZona(p);
            ASSERT_TRUE(mZone::AggiungiZona(p));
            const QString zona2 = p.ZonaCorrente;
            g.Zona = p.ZonaCorrente;
            campi_pagine::GeneraZona(p, g);
            const StatiZona seconda = StatiDellaZona(p);

            const QString percorso = a.Percorso(QStringLiteral("generato.xml"));
            ASSERT_TRUE(mFileOp::SalvaProgettoConNome(p, percorso));
            // A separate context and project, so nothing left in memory by a can pass for a value
            // read from the file. The file lies in a's temporary folder, which lasts as long as a
            // does.
            Ambiente b;
            ASSERT_TRUE(mFileOp::CaricaProgetto(b.p(), percorso));
            campi_pagine::ScegliAttestato(b.p(), procedura);
            EXPECT_EQ(b.c().CodiceProcedura, a.c().CodiceProcedura);
            ASSERT_EQ(b.p().ListaZone, (QStringList{zona1, zona2}));
            // The comparisons below rely on this: the opened project starts on the first zone,
            // though p was saved while on the second.
            ASSERT_EQ(b.p().ZonaCorrente, zona1);
            const char* mendare = "fields the file gives back other than they were saved: their section "
                                  "(document/sezioni/) does not write them, does not read them or reads them "
                                  "otherwise (a field whose valid values are bound, that lies behind a switch or "
                                  "that is not stored gets its rule, Vincola, in tests/document/progetto_generato.h)";
            // The three per-zone states are left out because b stands on zona1 and p on zona2, so
            // they would differ even after a faithful round trip. They are compared zone by zone
            // below.
            EXPECT_EQ(campi_pagine::DifferenzeProgetto(b.p(), p, {"Zona", "Impianto.ACSQhw",
                                                                 "Impianto.EmissioneRegolazione"}),
                      std::vector<std::string>())
                << mendare;
            EXPECT_EQ(DifferenzeZona(StatiDellaZona(b.p()), prima, zona1.toStdString()), std::vector<std::string>())
                << mendare;
            // Makes the second zone current in b, so that StatiDellaZona reads its states and not
            // the first zone's again.
            ASSERT_TRUE(mZone::CambiaZona(b.p(), zona2, false));
            EXPECT_EQ(DifferenzeZona(StatiDellaZona(b.p()), seconda, zona2.toStdString()), std::vector<std::string>())
                << mendare;
        }
    }
}
