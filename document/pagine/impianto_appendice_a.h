#pragma once
// Records shared by the plant pages: the pipe data of UNI/TS 11300-2
// Appendix A (one copy per heating distribution section, per DHW distribution
// section and for the DHW primary circuit) and the data of a circulation pump.

#include "document/pagine/impianto_campi.h"

#include <QString>

#include <array>

// One insulation layer of a pipe.
struct StratoIsolante {
    int NumeroStrato = 0;
    float SpessoreStrato = 0.0f;        // m
    // The origin of the conductivity as the layer grid shows it, always
    // padded with blanks to 50 characters.
    QString OrigineLambdaStrato;
    float LambdaStrato = 0.0f;          // W/(m K)

    bool operator==(const StratoIsolante&) const = default;
};

inline constexpr int MaxStratiIsolanti = 5;
inline constexpr int LunghezzaOrigineStrato = 50;

// The text of a layer origin cut or padded to its fixed 50 characters.
QString TestoOrigineStrato(const QString& testo);

// The Appendix A data of one pipe network. Indices are list positions (-1
// none); the two origins held as Singles are list positions too. A
// default-constructed record is all zero; the owners' blank values come from
// AzzeraAppendiceA.
struct DatiAppendiceA {
    int PosizioneTubazioni = 0;
    // Empty: a box the user emptied (0 is a real factor, 0 % a real share).
    CampoSingolo FattoreBtrx = 0.0f;
    int PercentualeRecupero = 0;        // kRecuperoVuoto: the box emptied
    int OrigineTrasmittanza = 0;
    int TipoTubazioni = 0;
    float DiametroEsterno = 0.0f;       // m
    float NumeroStrati = 0.0f;          // a whole number 0 to 5
    int CodiceAria = 0;                 // working value of the panel, not stored
    float Interasse = 0.0f;             // m
    std::array<StratoIsolante, MaxStratiIsolanti> Strati{};
    float OrigineLambdaG = 0.0f;
    float LambdaG = 0.0f;
    float OrigineProfondita = 0.0f;
    float Profondita = 0.0f;            // m
    std::array<float, 13> TrasmittanzaMensile{};  // 1 .. 12; working value, not stored
    float Trasmittanza = 0.0f;          // W/(m K); 0: left to the calculation
    bool TrasmittanzaDaCalcolare = false;
    float Lunghezza = 0.0f;             // m
    bool StaffePresenti = false;
    float LunghezzaStaffe = 0.0f;
    int NumeroPompe = 0;
    int NumeroValvole = 0;
    int NumeroFlange = 0;
    float LunghezzaEquivalente = 0.0f;
    float TrasmittanzaEquivalente = 0.0f;
    float TemperaturaAmbiente = 0.0f;   // working value, not stored
    // Empty: nothing typed (0 °C is a temperature the user may type).
    CampoSingolo TempMediaRiscaldamento = 0.0f;
    int OrigineTempMedia = 0;
    QString DescrizioneOrigineTempMedia;
    // Per terminal (Appendix A.3.1); empty: nothing typed, or another method
    // (0 °C is a temperature the user may type).
    CampoSingolo TemperaturaMandata = 0.0f;
    CampoSingolo TemperaturaRitorno = 0.0f;
    float PotenzaUnitaTerminali = 0.0f;
    float EsponenteCurvaTerminali = 0.0f;
    int TerminaleProspettoA1 = 0;
    int OrigineTempMediaRaffrescamento = 0;
    float TempMediaRaffrescamento = 0.0f;

    bool operator==(const DatiAppendiceA&) const = default;
};

// The blank pipe data of a new distribution section (heating or DHW): no
// position or pipe type, transmittance entered by hand, 100 % recoverable,
// lambda_g 0.7 and depth 0.1 m by formula A.18, every layer emptied, no
// mean-temperature origin, cooling origin "Inserimento manuale". The fields
// the blank does not name are left as they are.
void AzzeraAppendiceA(DatiAppendiceA& d);

// True when the record's pipes take the ground's conductivity and the depth:
// a transmittance worked out (Appendix A.5) for pipes in a wall or buried.
// Any other laying leaves the two figures out of the calculation, and the
// file holds them empty (the blank record's 0.7 and 0.1 included).
bool TerrenoInUso(const DatiAppendiceA& d);

// The data of one circulation pump: calculation type (0 flow and head given,
// 1 power entered, -1 none), a factor the pump control keeps (never stored),
// water flow [dm3/h], head [m] and electric power [W].
struct DatiWpo {
    int TipoCalcolo = 0;
    float Fattore = 0.0f;
    float PortataAcqua = 0.0f;
    float Prevalenza = 0.0f;
    float PotenzaElettrica = 0.0f;

    bool operator==(const DatiWpo&) const = default;
};

// The share of regained losses of a box left empty (a share is never negative).
constexpr int kRecuperoVuoto = -1;

// Blank pump data: power entered, every value 0.
void AzzeraDatiWpo(DatiWpo& d);

// The speed factor FV of a pump or a fan: 1 at constant speed (index 0),
// 0.6 otherwise, also with no choice.
inline float FattoreVelocita(int indiceVelocita) { return indiceVelocita == 0 ? 1.0f : 0.6f; }
