#pragma once
// Page state of the internal gains page: the gain entries of the current zone.

#include "document/pagine/impianto_campi.h"

#include <QString>

#include <vector>

// One internal-gains entry. The origin is kept as the decimal text of its list
// index ("-1" for none), as the entry has always held it.
struct DatiApporto {
    QString OrigineDeiDati;
    QString Descrizione;
    int DestinazioneUso = 0;
    // Gains per m² the user may leave empty: no value, never 0.
    CampoSingolo ApportiGlobali;
    CampoSingolo ApportiOccupanti;
    CampoSingolo ApportiApparecchiature;
    int NumeroUnita = 0;
    float SuperficieUtileDiPavimento = 0.0f;
    float ApportiInterni = 0.0f;
    bool Raffrescamento = false;
    bool Riscaldamento = false;

    bool operator==(const DatiApporto&) const = default;
};

struct PaginaApportiTermici {
    std::vector<DatiApporto> Elementi;

    PaginaApportiTermici() { ResetForm(); }

    void ResetForm();
    void AzzeraZonaApportiTermici(int riga);
    static void AzzeraRecord(DatiApporto& d);
    bool CompattaZone();
    int AggiungiRiga();
    void EliminaRigaGriglia(int riga);
    void ScambiaElementi(int a, int b);
    int DuplicaElemento(int riga);
};
