#pragma once
// Page state of the windows page: the transparent elements of the current
// zone.

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// One transparent element. List choices are list indices (-1 none). A
// default-constructed record is all zero; the page's blank values come from
// PaginaInvolucroTrasparente::AzzeraElemento.
struct DatiTrasparente {
    QString Codice_Struttura;
    QString Descrizione;
    int Numero_Serramenti = 0;
    float Superficie_Serramento = 0.0f;
    int Esposizione = 0;                         // ListaEsposizioni
    float Trasmittanza_Termica = 0.0f;
    float Emissivita_Superficie_Esterna = 0.0f;
    int Chiusure_Oscuranti_Origine = 0;          // ListaOriginiChiusure
    float Resistenza_Termica_Addizionale = 0.0f;
    int Trasmittanza_Energia_Solare_Origine = 0; // ListaOriginiTrasmittanzaSolare
    float Ggl = 0.0f;                            // g_gl,n
    float Superficie_Vetro = 0.0f;
    int Schermatura_Permanente_Origine = 0;      // ListaOriginiSchermature
    float Fglsh = 0.0f;
    float Ostruzioni_Distanza = 0.0f;
    float Ostruzioni_Altezza = 0.0f;
    float Orizzontale_Distanza = 0.0f;
    float Orizzontale_Profondita = 0.0f;
    float Verticale_Distanza = 0.0f;
    float Verticale_Profondita = 0.0f;
    float Verticale_Angolo = 0.0f;
    float Orizzontale_Angolo = 0.0f;
    float Ostruzioni_Angolo = 0.0f;
    float Gglsh = 0.0f;
    // Page-only values, never stored in the project.
    float Frazione_Telaio = 0.0f;
    std::vector<float> Fattore_Schermatura_Mensile;
    std::array<float, 12> Asol{};                // January first
    float Fr = 0.0f;
    bool Chiusure_Oscuranti_Stato = false;
    bool Schermatura_Permanente_Stato = false;
    bool Schermatura_Mobile_Stato = false;
    bool Raffrescamento = false;
    bool Riscaldamento = false;
    int Tipo_Chiusura = 0;                       // ListaTipiChiusura
    int Permeabilita_Chiusura = 0;               // ListaPermeabilitaChiusura
    int Tipo_Vetro = 0;                          // ListaTipiVetro
    int Tipo_Tenda = 0;                          // ListaTipiTenda
    int Trasmissione_Tenda = 0;                  // transmissions of the curtain type
    int Posizione_Tenda = 0;                     // ListaPosizioniTenda
    int Origine_Dei_Dati = 0;                    // ListaOriginiTrasmittanzaTrasparenti
    int Prospetto_Selezionato = 0;               // ListaProspettiTrasparenti
    int Tipo_Vetrata = 0;                        // ListaTipiVetrata
    int Ug = 0;                                  // ListaValoriUg
    int Uf = 0;                                  // ListaValoriUf

    bool operator==(const DatiTrasparente&) const = default;
};

struct PaginaInvolucroTrasparente {
    std::vector<DatiTrasparente> Elementi;

    PaginaInvolucroTrasparente() { ResetForm(); }
    bool operator==(const PaginaInvolucroTrasparente&) const = default;

    void ResetForm();
    void AzzeraElemento(int riga);
    static void AzzeraRecord(DatiTrasparente& d);
    bool CompattaZone();
    int AggiungiRiga();
    void EliminaElemento(int riga);
    void ScambiaElementi(int a, int b);
    int DuplicaElemento(int riga);

    // The curtain transmissions offered for a curtain type; empty for a type
    // outside the list (never the list of another element).
    static QStringList GetArrayTrasmissioneTenda(int tipoTenda);

    // Derived values of a store: the three angles, Fr fixed by a horizontal
    // exposure, g_gl+sh = 0.9 g_gl,n Fglsh (Fglsh 1 without screens), the
    // frame fraction 1 - Ag/Aw (0 when Aw is 0), the monthly screen factors
    // and the monthly solar area. `frazioneSchermi` holds, month by month, the
    // fraction of time the movable screens are in use for the exposure.
    static void CalcolaValoriDerivati(DatiTrasparente& d, const std::array<float, 12>& frazioneSchermi);
};
