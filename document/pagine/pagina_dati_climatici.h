#pragma once
// Page state of the climate page: the site, its climate data and the wind
// and ground groups. Names of places are the texts shown by the lists;
// option choices are list indices (-1 none); numbers are the field values.

#include "document/pagine/impianto_campi.h"

#include <QString>
#include <QStringList>

#include <array>

struct PaginaDatiClimatici {
    QString Regione;
    QString Provincia;
    QString Comune;
    int OrigineAltezzaLivelloMare = 1;     // ListaOriginiDato
    CampoNumero Hslm;                  // empty: not known (0 m is a real altitude)
    double Latitudine = 0.0;
    QString Lrif1;
    QString Lrif2;
    QString Lrif;
    int OrigineGradiGiorno = 1;            // ListaOriginiDato
    double GradiGiorno = 0.0;
    QString ZonaClimatica;
    int ZonaGeografica = -1;               // ListaZoneGeografiche
    int OrigineConduttivitaTerreno = 0;    // ListaOriginiConduttivitaTerreno
    int CategoriaTerreno = -1;             // ListaCategorieTerreno
    double ConduttivitaTerreno = 0.0;
    int OrigineVelocitaVento = 1;          // ListaOriginiGradiGiorno (wind-speed origin)
    QString ZonaVento;
    int DirezionePrevalenteVento = -1;     // DirezioniVento
    double VelocitaVento = 0.0;
    // Hidden data of the temperature reference locality, kept with the wind boxes.
    QString ZonaVentoRiferimento;
    QString VelocitaVentoRiferimento;
    // The site's monthly mean vapour pressure [Pa], January first, typed where
    // the installed data of the temperature reference locality lack it; 0 for
    // a month not typed. Stored as the project's "Pvapmae" series, from which
    // the page takes them back (only the page knows whether the locality's
    // data lack them).
    std::array<float, 12> PressioneVaporeSito{};
    // The page offers the twelve boxes (the locality's data lack the series):
    // all of them empty then means no series, not "the series as stored".
    // Set by the page, never stored.
    bool PressioneVaporeRichiesta = false;

    PaginaDatiClimatici() { ResetForm(); }

    // New-project state of the fields (the location lists are the page's).
    void ResetForm();
    // The table origin locks the conductivity to the category; manual entry
    // or no origin clears the category and keeps the typed value.
    void CambiaOrigineConduttivitaTerreno(int indice);

    bool operator==(const PaginaDatiClimatici&) const = default;
};

// Conductivity of a ground category [W/(m K)], 0 for none.
double ConduttivitaCategoriaTerreno(int indiceCategoria);

// The prevailing-wind directions, "N" to "NW".
const QStringList& DirezioniVento();
