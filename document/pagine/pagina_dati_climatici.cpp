/*
 * Resets the climate page's state and keeps ground category and conductivity consistent when the
 * origin of the conductivity changes. It also supplies the conductivity of each category and the
 * wind direction list.
 */
#include "document/pagine/pagina_dati_climatici.h"

double ConduttivitaCategoriaTerreno(int indiceCategoria)
{
    switch (indiceCategoria) {
    case 0:
        return 1.5;
    case 1:
        return 2.0;
    case 2:
        return 3.5;
    default:
        return 0.0;
    }
}

const QStringList& DirezioniVento()
{
    // Built once on first use, so the returned reference stays valid between calls. Index 4, for
    // example, is S.
    static const QStringList lista = QStringLiteral("N,NE,E,SE,S,SW,W,NW").split(QLatin1Char(','));
    return lista;
}

void PaginaDatiClimatici::ResetForm()
{
    Regione.clear();
    Provincia.clear();
    Comune.clear();
    Lrif1.clear();
    Lrif2.clear();
    Lrif.clear();
    ZonaGeografica = -1;
    OrigineGradiGiorno = 1;
    GradiGiorno = 0.0;
    ZonaClimatica.clear();
    OrigineAltezzaLivelloMare = 1;
    Hslm.reset();
    Latitudine = 0.0;
    CambiaOrigineConduttivitaTerreno(0);
    // Needed after the call above, which still reads the old category: with category 1 it would
    // leave 2.0 behind.
    CategoriaTerreno = -1;
    ConduttivitaTerreno = 0.0;
    OrigineVelocitaVento = 1;
    VelocitaVento = 0.0;
    ZonaVento.clear();
    DirezionePrevalenteVento = -1;
    ZonaVentoRiferimento.clear();
    VelocitaVentoRiferimento.clear();
    PressioneVaporeSito.fill(0.0f);
    PressioneVaporeRichiesta = false;
}

void PaginaDatiClimatici::CambiaOrigineConduttivitaTerreno(int indice)
{
    OrigineConduttivitaTerreno = indice;
    // Leaving origin 0 drops the category, so coming back to it gives 0.0 until a category is
    // chosen again.
    if (indice == 0)
        ConduttivitaTerreno = ConduttivitaCategoriaTerreno(CategoriaTerreno);
    else
        CategoriaTerreno = -1;
}
