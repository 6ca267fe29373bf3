#pragma once
// Page state of the emission and regulation page: the emission and
// regulation sub-systems of the current zone.

#include "document/pagine/impianto_campi.h"

#include <QString>

#include <vector>

// The largest electric power of a sub-system's terminals [W], the page's
// and the data check's: the calculation reads the value whichever origin
// filled it.
inline constexpr float kMassimoFabbisogniElettriciEmissione = 9999999.0f;

// One sub-system. List choices are list positions (-1 none); the terminal is
// a position in the terminal list of the entry's own room height. A
// default-constructed record is all zero; the page's blank values come from
// PaginaEmissioneRegolazione::AzzeraRecord.
struct DatiSottosistemaER {
    int OrigineEmissione = 0;
    QString Descrizione;
    CampoSingolo AltezzaLocale;         // empty: not typed
    int OrigineCaricoTermico = 0;
    CampoSingolo Volume;
    CampoSingolo PotenzaTotaleTerminali;
    int Terminali = 0;
    int PerPareteRiflettente = 0;       // check values, 0 or 1
    int PerPareteEsternaNonIso = 0;
    int PerTemperaturaMandata = 0;
    int TipoPannelli = 0;
    int OrigineRegolazione = 0;
    int TipoRegolazione = 0;
    int CaratteristicheRegolazione = 0;
    bool AusiliariPresenti = false;
    int OrigineAusiliari = 0;
    float FabbisogniElettrici = 0.0f;
    int FunzionamentoVentilatore = 0;
    bool Riscaldamento = false;
    bool Raffrescamento = false;
    float RendimentoEmissione = 0.0f;
    float RendimentoRegolazione = 0.0f;

    bool operator==(const DatiSottosistemaER&) const = default;
};

struct PaginaEmissioneRegolazione {
    std::vector<DatiSottosistemaER> Elementi;

    PaginaEmissioneRegolazione() { ResetForm(); }

    // One blank sub-system.
    void ResetForm();
    // Blank values of record riga (the list grows to reach it).
    void AzzeraZonaER(int riga);
    static void AzzeraRecord(DatiSottosistemaER& d);
    // Drops the sub-systems whose description is blank; always true.
    bool CompattaZoneER();
    int AggiungiRiga();
    void EliminaRigaGriglia(int riga);
    void ScambiaElementi(int a, int b);
    int DuplicaElemento(int riga);
};
