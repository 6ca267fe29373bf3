#pragma once
// Page state of the opaque elements page: the opaque elements of the current
// zone that face the outside.

#include <QString>
#include <QStringList>

#include <vector>

// One opaque element. Members keep the record's names (which are also the
// XML tags). A default-constructed record is all zero; the page's blank
// values come from PaginaInvolucroOpaco::AzzeraElemento.
struct DatiOpaco {
    QString Descrizione;
    float Superficie = 0.0f;
    int Esposizione = 0;                    // ListaEsposizioni
    float Fattore_assorbimento_solare = 0.0f;
    int Maggiorazione_Ponti_Termici = 0;    // ListaMaggiorazioniPontiTermici
    float Trasmittanza_Termica = 0.0f;
    int Origine_Dei_Dati = 0;               // ListaOriginiTrasmittanzaOpachi
    float Ostruzioni_Distanza = 0.0f;
    float Ostruzioni_Altezza = 0.0f;
    float Ostruzioni_Angolo = 0.0f;
    float Orizzontale_Distanza = 0.0f;
    float Orizzontale_Profondita = 0.0f;
    float Orizzontale_Angolo = 0.0f;
    float Verticale_Distanza = 0.0f;
    float Verticale_Profondita = 0.0f;
    float Verticale_Angolo = 0.0f;
    bool Raffrescamento = false;
    bool Riscaldamento = false;
    float Asol = 0.0f;
    float Fr = 0.0f;
    int Prospetto_Selezionato = 0;
    int Tipo_Copertura = 0;
    int Zona_Climatica = 0;
    int Anno_Di_Costruzione = 0;
    int Tipo_Struttura = 0;
    int Tipo_Chiusura_Verticale = 0;
    int Spessore = 0;
    int Tipologia = 0;
    QString Codice_Struttura;

    bool operator==(const DatiOpaco&) const = default;
};

// Obstruction or overhang angle [degrees] from a distance and a height or
// depth: arctan(b / a) to 2 decimals (halves to even), 0 when a is 0.
float CalcolaAngolo(float distanza, float altezza);

struct PaginaInvolucroOpaco {
    std::vector<DatiOpaco> Elementi;

    PaginaInvolucroOpaco() { ResetForm(); }
    bool operator==(const PaginaInvolucroOpaco&) const = default;

    void ResetForm();
    void AzzeraElemento(int riga);
    static void AzzeraRecord(DatiOpaco& d);
    bool CompattaZone();
    int AggiungiRiga();
    void EliminaElemento(int riga);
    void ScambiaElementi(int a, int b);
    int DuplicaElemento(int riga);

    // The Appendix A tables offered for an exposure (the two horizontal
    // exposures 0 and 1 have A.4 and A.7, every other one A.1, A.7 and A.2).
    static QStringList SetArraySelezionaProspetto(int esposizione);
    // The thicknesses offered for an exposure and a table.
    static QStringList SetArraySpessoreChiusuraVerticale(int esposizione, int prospetto);

    // Derived values of a store: the three angles (computed when a distance
    // or a height/depth is given, else the typed angle stays), Fr fixed by a
    // horizontal exposure (1 roof, 0 floor) and Asol = alpha x 0.04 x U x A.
    static void CalcolaValoriDerivati(DatiOpaco& d);
};
