#pragma once
// State of a calculation run: the values that one step leaves for the later
// steps (climate of the run, shading tables, seasons, building totals) and the
// documents of the run. One object instead of module globals, so a test (or a
// second program) can run on a fresh one; StatoCalcoloProgramma() is the one
// the program's Check/Calculate command uses.
//
// Monthly arrays are indexed by month 1 .. 12 (element 0 is never used).

#include "xml/xml_node.h"

#include <QString>

#include <array>
#include <cstdint>

namespace mCalcolo {

using Mensile = std::array<float, 13>;    // single-precision monthly series
using Mensile64 = std::array<double, 13>; // double-precision monthly series

// Latitude of the theoretical Turin location (degrees), at which the second
// run of procedure 4 is calculated: its climate, from the verification data,
// carries none of its own.
inline constexpr double LatitudineTorino = 45.4;

// Shading tables of the run: [month 1-12][angle column][orientation group 1-5]
// (groups S, E-O, N, NE-NO, SE-SO; Fhor columns 0, 10, 20, 30, 40 degrees,
// Fov and Ffin columns 0, 30, 45, 60 degrees). NaN marks a value the installed
// tables lack at the latitude of the run.
using TabellaFhor = std::array<std::array<std::array<float, 6>, 6>, 13>;
using TabellaFovFfin = std::array<std::array<std::array<float, 6>, 5>, 13>;

struct StatoCalcolo
{
    // --- Set by the driver before the step sequence ---------------------------
    std::int32_t IdProceduraCalcolo = 1;
    QString RiferimentoLimiti;
    QString ZonaClimaticaCalcolo;          // one character ("" none)
    float LatitudineCalcolo = 0.0f;
    std::int16_t GiornoAccensione = 0;
    std::int16_t MeseAccensione = 0;
    std::int16_t GiornoSpegnimento = 0;
    std::int16_t MeseSpegnimento = 0;

    // --- Monthly climate of the run (step 1) --------------------------------------
    Mensile IrradiazioneMensileHdh{}, IrradiazioneMensileHbh{}, IrradiazioneMensileHor{},
        IrradiazioneMensileHs{}, IrradiazioneMensileHsose{}, IrradiazioneMensileHeo{},
        IrradiazioneMensileHnone{}, IrradiazioneMensileHn{};
    Mensile IrradiazioneStagioneHdh{}, IrradiazioneStagioneHbh{}, IrradiazioneStagioneHor{},
        IrradiazioneStagioneHs{}, IrradiazioneStagioneHsose{}, IrradiazioneStagioneHeo{},
        IrradiazioneStagioneHnone{}, IrradiazioneStagioneHn{};
    Mensile TemperatureEsterneMensili{};
    Mensile TemperatureEsterneStagione{};

    // --- Shading factors at the latitude of the run (step 2) ---------------------
    TabellaFhor FattoriFhor{};
    TabellaFovFfin FattoriFov{};
    TabellaFovFfin FattoriFfin{};

    // --- Seasons (step 5; dates set to 0 by step 4) -----------------------------------
    std::int16_t GiornoInizioRiscaldamento = 0, MeseInizioRiscaldamento = 0;
    std::int16_t GiornoFineRiscaldamento = 0, MeseFineRiscaldamento = 0;
    std::int16_t GiorniRiscaldamento = 0;
    std::int16_t GiornoInizioRaffrescamento = 0, MeseInizioRaffrescamento = 0;
    std::int16_t GiornoFineRaffrescamento = 0, MeseFineRaffrescamento = 0;
    std::int16_t GiorniRaffrescamento = 0;

    // --- Building totals of the cooling balance (step 4, read by step 5) ------------
    Mensile64 HtradjEdificioRaffrescamento{}, HveadjEdificioRaffrescamento{};
    Mensile64 QintEdificioRaffrescamento{}, QsolEdificioRaffrescamento{};
    Mensile64 HaEdificioRaffrescamento{}; // the adjacent buildings' share of Htradj

    // --- Totals of the plant steps: cleared by step 4, summed by the later steps -------
    Mensile64 QhEdificio{}, Q1hEdificio{}, QhrEdificio{}, QcEdificio{};
    float PotenzaTerminaliEdificio = 0.0f;   // kW
    Mensile FattoreCaricoEmissione{};
    Mensile64 QauxeEdificio{};               // cleared by the step sequence
    Mensile64 QgnoutAcsEdificio{};           // DHW step
    std::array<bool, 13> MesiRiscaldamentoAttivo{}; // generation step

    // --- Set by the step sequence for the primary-energy step --------------------------
    bool GeneratoreCombinato = false;
    double FpelCalcolo = 0.187;
    double FemCO2Calcolo = 0.4332;

    // --- Documents of the run -------------------------------------------------------
    XmlNode DocRisultatiInCorso;   // root of the results being built (first or Turin run)
    XmlNode DocRisultatiTorino;    // results of the theoretical Turin location (procedure 4)
    XmlNode DocDatiDimensionali;   // "Dati_Dimensionali" of the run (step 4)

    // Heating days of a month in the heating season of the last run (1 .. 12;
    // 0 for any other month).
    std::int16_t CalcolaGiorniRiscaldamento(int mese) const;
};

// The state the program's Check/Calculate command works on.
StatoCalcolo& StatoCalcoloProgramma();

// Heating days of a month of the program's last run (the form the plant
// steps call).
std::int16_t CalcolaGiorniRiscaldamento(int mese);

} // namespace mCalcolo
