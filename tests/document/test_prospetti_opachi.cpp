// The Appendix A look-up of the opaque elements: cells by the element's
// choices, the missing column choice that gives no U, the empty cells of
// the standard, and the table and thickness lists by exposure.

#include "document/pagine/pagina_involucro_opaco.h"
#include "document/pagine/prospetti_opachi.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

DatiOpaco Scelte(int esposizione, int prospetto, int spessore)
{
    DatiOpaco d;
    PaginaInvolucroOpaco::AzzeraRecord(d);
    d.Esposizione = esposizione;
    d.Prospetto_Selezionato = prospetto;
    d.Spessore = spessore;
    return d;
}

} // namespace

TEST(ProspettiOpachi, CelleDeiProspetti)
{
    struct Caso
    {
        const char* nome;
        DatiOpaco d;
        std::optional<double> atteso;
    };
    std::vector<Caso> casi;
    const QStringList a1Spessori = PaginaInvolucroOpaco::SetArraySpessoreChiusuraVerticale(2, 0);
    // A.1 "Muratura di mattoni pieni intonacati sulle due facce" "0,15" and the empty stone cell.
    DatiOpaco d = Scelte(2, 0, int(a1Spessori.indexOf(QStringLiteral("0,15"))));
    d.Tipo_Chiusura_Verticale = 1;
    casi.push_back({"A.1 mattoni pieni 0,15", d, 2.59});
    d.Tipo_Chiusura_Verticale = 0;
    casi.push_back({"A.1 pietrame 0,15 vuota", d, 0.0});
    d.Spessore = 9;
    casi.push_back({"A.1 pietrame 0,60", d, 2.0});
    d.Tipo_Chiusura_Verticale = -1;
    casi.push_back({"A.1 senza tipo", d, std::nullopt});
    // A.4 wooden roof without thickness; a slab without thickness is 0.
    d = Scelte(0, 0, -1);
    d.Tipo_Copertura = 2;
    casi.push_back({"A.4 tetto in legno", d, 1.8});
    d.Tipo_Copertura = 0;
    casi.push_back({"A.4 soletta senza spessore", d, 0.0});
    d.Spessore = 3;
    casi.push_back({"A.4 soletta 0,35", d, 1.35});
    // A.7 horizontal "Coperture a falde" "0,30" "E o F" "1986-1991".
    d = Scelte(0, 1, 2);
    d.Tipo_Struttura = 1;
    d.Zona_Climatica = 1;
    d.Anno_Di_Costruzione = 1;
    casi.push_back({"A.7 orizzontale falde", d, 0.74});
    d.Anno_Di_Costruzione = -1;
    casi.push_back({"A.7 senza periodo", d, std::nullopt});
    // A.7 vertical "0,40" "C o D" "1976-1985".
    d = Scelte(5, 1, 3);
    d.Zona_Climatica = 0;
    d.Anno_Di_Costruzione = 0;
    casi.push_back({"A.7 verticale 0,40", d, 1.1});
    d.Zona_Climatica = -1;
    casi.push_back({"A.7 senza zona", d, 0.0});
    casi.push_back({"nessun prospetto", Scelte(2, -1, 0), 0.0});
    casi.push_back({"A.2", Scelte(2, 2, -1), 0.0});
    d = Scelte(2, 2, -1);
    d.Tipologia = 0;
    casi.push_back({"A.2 cassonetto scelto", d, 6.0});
    d.Esposizione = 0;
    casi.push_back({"A.2 orizzontale", d, 0.0});
    for (const Caso& c : casi) {
        const auto u = ProspettiOpachi::LeggiTrasmittanza(c.d);
        ASSERT_EQ(u.has_value(), c.atteso.has_value()) << c.nome;
        if (u)
            EXPECT_DOUBLE_EQ(*u, *c.atteso) << c.nome;
    }
    EXPECT_EQ(ProspettiOpachi::TrasmittanzaCassonetto(0), 6.0);
    EXPECT_EQ(ProspettiOpachi::TrasmittanzaCassonetto(1), 1.0);
    EXPECT_EQ(ProspettiOpachi::TrasmittanzaCassonetto(-1), 1.0);
}

TEST(ProspettiOpachi, EsposizioneNessunaContaComeVerticale)
{
    EXPECT_TRUE(ProspettiOpachi::Orizzontale(0));
    EXPECT_TRUE(ProspettiOpachi::Orizzontale(1));
    EXPECT_FALSE(ProspettiOpachi::Orizzontale(-1));
    EXPECT_FALSE(ProspettiOpachi::Orizzontale(9));
    EXPECT_EQ(PaginaInvolucroOpaco::SetArraySelezionaProspetto(-1).size(), 3);
}
