#pragma once
// Page state of the thermal capacity page: the elements counted in the
// current zone's heat capacity.

#include <QString>
#include <QStringList>

#include <vector>

// One thermal-capacity element. A default-constructed record is all zero; the
// page's blank values come from PaginaCapacitaTermica::AzzeraElemento.
struct DatiCapacitaTermica {
    QString Codice_Struttura;
    int Lato = 0;                    // ListaLati
    QString Descrizione;
    float Superficie = 0.0f;
    int Origine_Dei_Dati = 0;        // ListaOriginiCapacitaTermica
    float Capacita = 0.0f;
    int Intonaco = 0;                // ListaIntonaci
    int Isolamento = 0;              // ListaIsolamenti
    int Pareti_Esterne = 0;          // wall list of the plaster (see ListaPareti)
    int Pavimento = 0;               // ListaRivestimentiPavimento
    int Numero_Piani = 0;            // ListaNumeroPianiCapacita
    bool Riscaldamento = false;
    bool Raffrescamento = false;

    bool operator==(const DatiCapacitaTermica&) const = default;
};

struct PaginaCapacitaTermica {
    std::vector<DatiCapacitaTermica> Elementi;

    PaginaCapacitaTermica() { ResetForm(); }
    bool operator==(const PaginaCapacitaTermica&) const = default;

    void ResetForm();
    void AzzeraElemento(int riga);
    static void AzzeraRecord(DatiCapacitaTermica& d);
    bool CompattaZone();
    int AggiungiRiga();
    void EliminaElemento(int riga);
    void ScambiaElementi(int a, int b);
    int DuplicaElemento(int riga);

    // The external-wall choices offered: "Qualsiasi" alone with the internal
    // insulation, else the classes of the plaster (none without a plaster).
    static QStringList ListaPareti(int intonaco, int isolamento);
    // Areal heat capacity of UNI/TS 11300-1 prospetto 16 [kJ/(m2 K)] for the
    // five characteristics; 0 when a choice is missing or outside the table.
    static float CalcolaCapacitaProspetto(int intonaco, int isolamento, int pareti, int pavimento,
                                          int numeroPiani);
};
