#include "document/pagine/prospetti_finestre.h"

namespace ProspettiFinestre {

std::optional<double> LeggiUw(int prospetto, int tipoVetrata, int ug, int uf)
{
    if (uf < 0)
        return std::nullopt;
    if (uf >= NumeroUf || (prospetto != 0 && prospetto != 1))
        return 0.0;
    const double (*tabella)[NumeroUf] = prospetto == 0 ? Dati::F1 : Dati::F2;
    if (tipoVetrata == 0)
        return tabella[NumeroUg][uf];
    if (tipoVetrata == 1 && ug >= 0 && ug < NumeroUg)
        return tabella[ug][uf];
    return 0.0;
}

std::optional<double> GglnVetro(int tipoVetro)
{
    static constexpr double kGgln[6] = {0.85, 0.75, 0.67, 0.70, 0.50, 0.75};
    if (tipoVetro < 0 || tipoVetro >= 6)
        return std::nullopt;
    return kGgln[tipoVetro];
}

std::optional<double> FglshTenda(int tipoTenda, int trasmissione, int posizione)
{
    // Rows: curtain type x transmission; columns: inside, outside curtain.
    static constexpr double kFglsh[4][3][2] = {
        {{0.25, 0.10}, {0.30, 0.15}, {0.45, 0.35}},  // white venetian blinds: 0,05 0,1 0,3
        {{0.65, 0.55}, {0.80, 0.75}, {0.95, 0.95}},  // white curtains: 0,5 0,7 0,9
        {{0.42, 0.17}, {0.57, 0.37}, {0.77, 0.57}},  // coloured textiles: 0,1 0,3 0,5
        {{0.20, 0.08}, {0.20, 0.08}, {0.20, 0.08}},  // aluminium-coated textiles: 0,05 only
    };
    if (tipoTenda < 0 || trasmissione < 0 || posizione < 0)
        return std::nullopt;
    if (tipoTenda > 3 || posizione > 1 || (tipoTenda < 3 && trasmissione > 2))
        return 0.0;
    return kFglsh[tipoTenda][tipoTenda == 3 ? 0 : trasmissione][posizione];
}

} // namespace ProspettiFinestre
