#pragma once
// Page state of the floors page: the floors of the current zone.

#include <QString>

#include <vector>

// One floor. A default-constructed record is all zero; the page's blank
// values come from PaginaPavimenti::AzzeraElemento.
struct DatiPavimento {
    QString CodiceStruttura;
    QString Descrizione;
    float Superficie = 0.0f;
    int OrigineTrasmittanza = 0;     // ListaOriginiTrasmittanzaPavimenti (3 "Da progetto")
    float Trasmittanza = 0.0f;
    int AmbienteConfinante = 0;      // ListaAmbientiConfinantiPavimenti
    float Btrg = 0.0f;
    float Hg = 0.0f;
    bool Riscaldamento = false;
    bool Raffrescamento = false;
    int ProspettoSelezionato = 0;    // ListaProspettiPavimenti
    int SpessoreSolaio = 0;          // ListaSpessoriSolai
    int TipoSolaio = 0;              // ListaTipiSolaio
    int ZonaClimatica = 0;           // ListaGruppiZoneClimatiche
    int AnnoDiCostruzione = 0;       // ListaAnniCostruzione

    bool operator==(const DatiPavimento&) const = default;
};

// btr,g of the environment next to a floor: 0.45 on the ground (floor or
// wall), 0.8 over a ventilated crawl space, 1 for none.
float FattoreBtrg(int ambienteConfinante);

struct PaginaPavimenti {
    std::vector<DatiPavimento> Elementi;

    PaginaPavimenti() { ResetForm(); }

    void ResetForm();
    // Blank values; the component code is left as it was.
    void AzzeraElemento(int riga);
    static void AzzeraRecord(DatiPavimento& d);
    bool CompattaZone();
    int AggiungiRiga();
    void EliminaElemento(int riga);
    void ScambiaElementi(int a, int b);
    int DuplicaElemento(int riga);

    // Derived values of a store: btr,g from the environment and Hg = A U btr,g,
    // or the component's Hg for a floor taken from the project components.
    static void CalcolaValoriDerivati(DatiPavimento& d, float hgComponente = 0.0f);
};
