// The floor tables A.6 and A.7 held by the program, the arrangement of the
// floors panel by origin and table, and the stored btr,g and Hg of a floor.

#include "document/pagine/pagina_pavimenti.h"
#include "document/pagine/prospetti_pavimenti.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Tables are passed as zero-based positions, so A6 is 0 and A7 is 1, and -1 stands for a choice
// not made, both for the table itself and for the other indices.
constexpr int A6 = 0;
constexpr int A7 = 1;
constexpr int Nessuno = -1;

} // namespace

TEST(ProspettiPavimenti, CelleELeScelteMancanti)
{
    // atteso keeps two outcomes apart: 0.0 is a value the look-up returns, while nullopt means it
    // returns none, so a test on zero alone could not replace the optional.
    struct Caso
    {
        const char* nome;
        int prospetto, spessore, tipo, zona, periodo;
        std::optional<double> atteso;
    };
    // The indices are positions in the lists, not values: thickness 0 to 3 is 0,20, 0,25, 0,30 and
    // 0,35, zone 0 is "C o D" and 1 "E o F", period 0 is 1976-1985 and 1 is 1986-1991. So A7, 3,
    // Nessuno, 1, 1 reads 0,35, "E o F", 1986-1991 and expects 0.86.
    const Caso casi[] = {
        // "0,25" "Basamento in calcestruzzo su terreno"
        {"A.6 0,25 basamento", A6, 1, 1, Nessuno, Nessuno, 1.8},
        {"A.6 0,20 soletta", A6, 0, 0, Nessuno, Nessuno, 1.75},
        {"A.6 0,35 basamento", A6, 3, 1, Nessuno, Nessuno, 1.5},
        // "0,35" "E o F" "1986-1991" and "0,20" "C o D" "1976-1985"
        {"A.7 0,35 E o F 1986-1991", A7, 3, Nessuno, 1, 1, 0.86},
        {"A.7 0,20 C o D 1976-1985", A7, 0, Nessuno, 0, 0, 2.0},
        {"A.7 0,25 C o D 1986-1991", A7, 1, Nessuno, 0, 1, 1.24},
        {"A.7 0,30 E o F 1976-1985", A7, 2, Nessuno, 1, 0, 1.17},
        // A period without the zone group, a floor type without the thickness: 0.
        {"A.7 senza zona", A7, 3, Nessuno, Nessuno, 1, 0.0},
        {"A.7 senza spessore", A7, Nessuno, Nessuno, 1, 1, 0.0},
        {"A.6 senza spessore", A6, Nessuno, 1, Nessuno, Nessuno, 0.0},
        // A thickness without the floor type, or A.7 without the period: U stays.
        {"A.6 senza tipo", A6, 1, Nessuno, Nessuno, Nessuno, std::nullopt},
        {"A.7 senza periodo", A7, 1, Nessuno, 1, Nessuno, std::nullopt},
        // No table, or indices the lists do not hold.
        {"nessun prospetto", Nessuno, 1, 1, 1, 1, 0.0},
        {"spessore oltre", A6, 4, 0, Nessuno, Nessuno, 0.0},
        {"tipo oltre", A6, 0, 2, Nessuno, Nessuno, 0.0},
        {"periodo oltre", A7, 0, Nessuno, 0, 2, 0.0},
    };
    for (const Caso& c : casi) {
        const std::optional<double> u =
            ProspettiPavimenti::TrasmittanzaProspetto(c.prospetto, c.spessore, c.tipo, c.zona, c.periodo);
        // This has to be an ASSERT: it leaves the test on a mismatch, so the dereference of
        // c.atteso below cannot meet an empty optional. The cases after a mismatch are then not
        // run.
        ASSERT_EQ(u.has_value(), c.atteso.has_value()) << c.nome;
        if (u)
            EXPECT_DOUBLE_EQ(*u, *c.atteso) << c.nome;
    }
    // The values as the standard prints them.
    EXPECT_EQ(ProspettiPavimenti::CellaProspetto(A6, 0, 1, Nessuno, Nessuno), QStringLiteral("2.00"));
    // Cells are compared as text because their decimals differ: "2.00" above, a bare "1" here.
    EXPECT_EQ(ProspettiPavimenti::CellaProspetto(A7, 0, Nessuno, 1, 1), QStringLiteral("1"));
    EXPECT_EQ(ProspettiPavimenti::PartiPrelievo(A6), 4);
    EXPECT_EQ(ProspettiPavimenti::PartiPrelievo(A7), 5);
    // An index that is neither table gives 0 parts.
    EXPECT_EQ(ProspettiPavimenti::PartiPrelievo(2), 0);
}

TEST(ProspettiPavimenti, AssettoPerOrigine)
{
    const QString stazionaria = QStringLiteral("Trasmittanza termica stazionaria (UNI EN ISO 13370) [W/(m²·K)]");
    const QString generica = QStringLiteral("Trasmittanza termica [W/(m²·K)]");
    struct Caso
    {
        int origine;
        bool prospetto, codice, trasmittanza, svuota, ambiente, descrizione;
        QString etichetta;
    };
    // Origin -1 expects the same arrangement as origin 0. Origin 3 expects the code alone, with
    // the U field and the description off and an empty label.
    const Caso casi[] = {
        {0, false, false, true, false, false, true, stazionaria},
        {1, true, false, false, true, true, true, generica},
        {2, false, false, true, false, true, true, generica},
        {3, false, true, false, false, false, false, QString()},
        {Nessuno, false, false, true, false, false, true, stazionaria},
    };
    for (const Caso& c : casi) {
        const AssettoOriginePavimento a = PaginaPavimenti::AssettoOrigine(c.origine);
        // EXPECT lets one run report each wrong field of an origin, with the origin number naming
        // the case.
        EXPECT_EQ(a.Prospetto, c.prospetto) << c.origine;
        EXPECT_EQ(a.Codice, c.codice) << c.origine;
        EXPECT_EQ(a.Trasmittanza, c.trasmittanza) << c.origine;
        EXPECT_EQ(a.SvuotaTrasmittanza, c.svuota) << c.origine;
        EXPECT_EQ(a.Ambiente, c.ambiente) << c.origine;
        EXPECT_EQ(a.Descrizione, c.descrizione) << c.origine;
        EXPECT_EQ(a.EtichettaTrasmittanza, c.etichetta) << c.origine;
    }
    // The two tables exclude each other's field: A.6 takes the floor type, A.7 the climatic zone,
    // and with no table neither is asked for.
    EXPECT_TRUE(PaginaPavimenti::AssettoProspetto(A6).TipoSolaio);
    EXPECT_FALSE(PaginaPavimenti::AssettoProspetto(A6).ZonaClimatica);
    EXPECT_TRUE(PaginaPavimenti::AssettoProspetto(A7).ZonaClimatica);
    EXPECT_FALSE(PaginaPavimenti::AssettoProspetto(A7).TipoSolaio);
    EXPECT_FALSE(PaginaPavimenti::AssettoProspetto(Nessuno).TipoSolaio);
    EXPECT_FALSE(PaginaPavimenti::AssettoProspetto(Nessuno).ZonaClimatica);
}

TEST(ProspettiPavimenti, Btrg_E_HgMemorizzati)
{
    struct Caso
    {
        const char* nome;
        int origine, ambiente;
        float area, u, hgComponente;
        float btrg, hg;
    };
    // Btrg follows the adjoining space: 0.8 for 2, 0.45 for 0 and 1, and 1.0 when none is chosen.
    // Hg is then area by U by Btrg, as in 50 × 1.65 × 0.45 = 37.125. With origin 3 Hg is
    // hgComponente as given: 30, not 80 × 0.9 = 72, and still 30 with no area.
    const Caso casi[] = {
        {"manuale su vespaio", 2, 2, 12.5f, 0.8f, 0.0f, 0.8f, 8.0f},
        {"prospetti su vespaio", 1, 2, 50.0f, 1.65f, 0.0f, 0.8f, 66.0f},
        {"prospetti controterra", 1, 0, 50.0f, 1.65f, 0.0f, 0.45f, 37.125f},
        {"parete controterra", 2, 1, 20.0f, 1.0f, 0.0f, 0.45f, 9.0f},
        {"manuale senza ambiente", 0, Nessuno, 50.0f, 0.5f, 0.0f, 1.0f, 25.0f},
        {"da progetto", 3, Nessuno, 80.0f, 0.9f, 30.0f, 1.0f, 30.0f},
        {"da progetto senza area", 3, Nessuno, 0.0f, 0.0f, 30.0f, 1.0f, 30.0f},
    };
    for (const Caso& c : casi) {
        DatiPavimento d;
        // The record is reset before the inputs are set, and the derived values come last because
        // they are worked out from those inputs.
        PaginaPavimenti::AzzeraRecord(d);
        d.OrigineTrasmittanza = c.origine;
        d.AmbienteConfinante = c.ambiente;
        d.Superficie = c.area;
        d.Trasmittanza = c.u;
        PaginaPavimenti::CalcolaValoriDerivati(d, c.hgComponente);
        // The float comparison allows for rounding, since factors such as 0.8f have no exact
        // binary form.
        EXPECT_FLOAT_EQ(d.Btrg, c.btrg) << c.nome;
        EXPECT_FLOAT_EQ(d.Hg, c.hg) << c.nome;
    }
}
