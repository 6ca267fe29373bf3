#pragma once
// The solar thermal plant (monthly method of UNI/TS 11300-4, draft
// E02019984): the share of each month's load for space heating and hot
// water, the useful solar heat delivered to each use (entered month by
// month or computed by the f-chart type correlation), the pump electricity
// of the solar loop, the mean daily irradiation on the collector plane, and
// the storage and distribution losses the solar plant adds to the loads.

#include "engine/stato_calcolo.h"

#include "xml/xml_node.h"

#include <QString>

#include <optional>
#include <vector>

namespace mSolareTermico {

using mCalcolo::Mensile64;

enum class EsitoSolare {
    NonPrevisto, // no usable solar plant: the loads stay as they are
    Calcolato,   // the outputs hold the solar contribution (kWh)
    Errore,      // the plant's data cannot give a contribution: `errore` says why
};

struct RisultatoSolare
{
    Mensile64 QsolOutH{}, QsolOutW{}, QsolAuxH{}, QsolAuxW{}, PH{}, PW{};
};

// The solar contribution for the monthly heating and hot water loads in kWh.
// The project's "Solare_Termico" and the climate of the results being built
// ("Dati_Climatici" below `risultati`) are read.
EsitoSolare CalcolaSolareTermico(const mCalcolo::StatoCalcolo& stato, const XmlNode& progetto, const XmlNode& risultati,
                                 const Mensile64& fabbisognoH, const Mensile64& fabbisognoW, RisultatoSolare& r,
                                 QString& errore);

// The months (1 .. 12) of a plant whose monthly output is entered by hand
// ("Qsolout") that hold no number: every month is typed, 0 included, since an
// empty cell is no output known to be nil. None for a plant that is not in use
// or whose output is computed. `TestoProduzioneManualeMancante` says which, for
// the data check before the run and for the step itself.
std::vector<int> MesiProduzioneManualeMancanti(const XmlNode& solare);
QString TestoProduzioneManualeMancante(const std::vector<int>& mesi);

// Mean daily irradiation on the collector plane (MJ/m2) of month m from the
// month's diffuse and beam irradiation on the horizontal (MJ/m2), the
// azimuth from south, the latitude, the ground reflectance and the tilt
// (degrees), with the obstructions of `ostruzioni` ("Solare_Termico"/"Y"/
// "Ostruzioni", none for no obstructions). None when the obstruction list
// holds no obstruction although its count is positive.
std::optional<float> CalcolaIrradiazioneCollettore(int mese, double hdh, double hbh, double azimut, double latitudine,
                                                   double riflettanza, double inclinazione, const XmlNode& ostruzioni);

struct PerditeSolare
{
    Mensile64 QHsolstls{}, QWsolstls{}, QHbustls{}, QWbustls{}, QHbudisls{}, QWbudisls{};
};

// Storage and distribution losses (Wh) for the loads and the solar outputs
// in Wh.
void CalcolaPerditeSolare(const mCalcolo::StatoCalcolo& stato, const XmlNode& solare, const Mensile64& fabbisognoH,
                          const Mensile64& fabbisognoW, const Mensile64& qsolOutH, const Mensile64& qsolOutW,
                          PerditeSolare& p);

} // namespace mSolareTermico
