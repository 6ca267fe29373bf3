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

// How the detail panel stands for an origin of U (ListaOriginiTrasmittanzaPavimenti):
// the reaction of the origin list, run also when the page loads a floor. Every
// origin first empties the code, unselects the five table lists and the
// environment; then:
//  0 "Inserimento manuale" (and no origin): U typed, no environment (btr,g 1);
//  1 tables A.6/A.7: the table block, U written by the table, environment chosen;
//  2 "Assenza dati attendibili (inserimento manuale)": U typed, environment chosen;
//  3 "Da progetto": the component code; description and U come from the
//    component, no environment (btr,g 1).
struct AssettoOriginePavimento {
    bool Prospetto = false;            // table block and its picker button
    bool Codice = false;               // component code block
    bool Trasmittanza = false;         // U field enabled
    bool SvuotaTrasmittanza = false;   // U emptied
    bool Ambiente = false;             // environment list enabled
    bool Descrizione = true;           // description field enabled
    QString EtichettaTrasmittanza;     // the U label; "" keeps the one shown
};

// The blocks of the table chosen in the table block (ListaProspettiPavimenti):
// A.6 asks for the floor type, A.7 for the zone group and the period; the
// thickness belongs to both. The list of the other table is unselected.
struct AssettoProspettoPavimento {
    bool TipoSolaio = false;
    bool ZonaClimatica = false;
};

struct PaginaPavimenti {
    std::vector<DatiPavimento> Elementi;

    PaginaPavimenti() { ResetForm(); }
    bool operator==(const PaginaPavimenti&) const = default;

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

    static AssettoOriginePavimento AssettoOrigine(int origine);
    static AssettoProspettoPavimento AssettoProspetto(int prospetto);
};
