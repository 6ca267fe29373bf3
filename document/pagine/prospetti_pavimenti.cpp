#include "document/pagine/prospetti_pavimenti.h"

#include "app/numeri.h"

namespace ProspettiPavimenti {

namespace Dati {

const char* const A6[NumeroSpessori][NumeroTipiSolaio] = {
    {"1.75", "2.00"},  // 0,20
    {"1.65", "1.8"},   // 0,25
    {"1.5", "1.65"},   // 0,30
    {"1.3", "1.5"},    // 0,35
};

const char* const A7[NumeroSpessori][NumeroColonneA7] = {
    {"2", "1.33", "1.33", "1"},       // 0,20
    {"1.8", "1.24", "1.24", "0.95"},  // 0,25
    {"1.65", "1.17", "1.17", "0.9"},  // 0,30
    {"1.5", "1.1", "1.1", "0.86"},    // 0,35
};

} // namespace Dati

namespace {
bool Entro(int i, int n) { return i >= 0 && i < n; }
} // namespace

std::optional<QString> CellaProspetto(int prospetto, int spessore, int tipoSolaio, int zonaClimatica, int periodo)
{
    if (prospetto == 0) {
        if (tipoSolaio < 0)
            return std::nullopt;
        if (!Entro(spessore, NumeroSpessori) || !Entro(tipoSolaio, NumeroTipiSolaio))
            return QString();
        return QString::fromLatin1(Dati::A6[spessore][tipoSolaio]);
    }
    if (prospetto == 1) {
        if (periodo < 0)
            return std::nullopt;
        if (!Entro(spessore, NumeroSpessori) || !Entro(zonaClimatica, 2) || !Entro(periodo, 2))
            return QString();
        return QString::fromLatin1(Dati::A7[spessore][zonaClimatica * 2 + periodo]);
    }
    return QString();
}

std::optional<double> TrasmittanzaProspetto(int prospetto, int spessore, int tipoSolaio, int zonaClimatica,
                                            int periodo)
{
    const std::optional<QString> cella = CellaProspetto(prospetto, spessore, tipoSolaio, zonaClimatica, periodo);
    if (!cella)
        return std::nullopt;
    return mGlobalFunctions::LeggiNumero(QStringView(*cella));
}

int PartiPrelievo(int prospetto)
{
    switch (prospetto) {
    case 0:
        return 4;
    case 1:
        return 5;
    default:
        return 0;
    }
}

} // namespace ProspettiPavimenti
