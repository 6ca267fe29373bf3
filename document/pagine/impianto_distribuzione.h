#pragma once
// Page state of the heating distribution page: the building's distribution
// sections (one list for the whole building).

#include "document/pagine/impianto_appendice_a.h"

#include <QString>

#include <vector>

// The three efficiency methods, as the section stores them (by text).
inline constexpr const char* MetodoDistribuzioneProspetti = "UNI/TS 11300-2-3 Valori da prospetto";
inline constexpr const char* MetodoDistribuzioneAppendiceA = "UNI/TS 11300-2:2008 Appendice A";
inline constexpr const char* MetodoDistribuzioneManuale = "Inserimento manuale";

// One distribution section. List choices are list positions (-1 none). A
// default-constructed record is all zero; the page's blank values come from
// PaginaDistrRiscaldamento::AzzeraRecord.
struct DatiDistribuzioneZona {
    QString Descrizione;
    int ModalitaFunzionamento = 0;        // 0 both seasons, 1 heating, 2 cooling
    QString MetodoDiCalcolo;              // one of the three method texts
    bool CircuitoPrimario = false;
    int TipoImpianto = 0;
    int TipoIsolamento = 0;
    int NumeroPiani = 0;                  // position in the floors list of TipoImpianto
    int TipoDistribuzione = 0;
    int TipologiaImpianto = 0;
    float ValoreProspetto = 0.0f;         // efficiency from the tables
    int NumeroPianiRaffrescamento = 0;
    int TipoDistribuzioneRaffrescamento = 0;
    DatiAppendiceA AppendiceA;
    bool PompePresenti = false;
    int FunzionamentoPompa = 0;
    float FvPompa = 0.0f;
    int VelocitaPompa = 0;
    DatiWpo Wpo;
    bool VentilatoriPresenti = false;
    int FunzionamentoVentilatore = 0;
    int VelocitaVentilatore = 0;
    float FvVentilatore = 0.0f;
    int OrigineWvn = 0;
    int ConoscoRendimento = 0;            // 0 fan efficiency known, 1 not known
    float PortataAria = 0.0f;
    float PressioneTotale = 0.0f;
    float RendimentoElettroventilatore = 0.0f;
    int TipoVentilatore = 0;
    float CorrenteAssorbita = 0.0f;
    float Tensione = 0.0f;
    float CosFi = 0.0f;
    float PotenzaElettricaVentilatore = 0.0f;
    float RendimentoRiscaldamento = 0.0f;
    float RendimentoRaffrescamento = 0.0f;

    bool operator==(const DatiDistribuzioneZona&) const = default;
};

struct PaginaDistrRiscaldamento {
    std::vector<DatiDistribuzioneZona> Elementi;

    PaginaDistrRiscaldamento() { ResetForm(); }

    void ResetForm();
    void AzzeraZonaDist(int riga);
    static void AzzeraRecord(DatiDistribuzioneZona& d);
    // Drops the sections whose description is blank; always true.
    bool CompattaZoneD();
    int AggiungiRiga();
    void EliminaRigaGriglia(int riga);
    void ScambiaElementi(int a, int b);
    int DuplicaElemento(int riga);
};
