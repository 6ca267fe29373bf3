#pragma once
// Monthly climate of the project site from the UNI 10349 data of the tables
// document (DocTabelle: "localitariferimento" rows with nome and id,
// "uni10349" rows with id and the data string "dati"), kept in the climate
// values document DocValoriClimatici (root "dataroot"): irradiation on the
// horizontal and on vertical surfaces, external temperature corrected for the
// altitude, the summer design day, vapour pressure, the heating period of the
// climatic zone and the month of maximum insolation.
//
// The climate page rebuilds the document by calling, in this order and
// stopping at the first false: AzzeraParametriClimatici,
// CalcolaIrradiazioneMensile, CalcolaTemperatureEsterne, CalcolaPressioneVapore,
// ScriviDurataDPR412, CalcolaMassimaInsolazione (RicostruisciValoriClimatici
// does the whole sequence).
//
// Missing data are never read as 0. A value the calculation needs that the
// data string lacks (the latitude, the irradiation, the altitude, the monthly
// temperatures) makes the operation fail with the message "Attenzione! Mancano
// i dati climatici! ..." naming the locality and the value; nothing is written
// then. The summer design day and the vapour pressure are left out of the
// document (no "Temperatura_Massima_Estiva", no "Pvapmae") when the data lack
// them, and the operation goes on: what reads them reports the gap. A missing
// vapour pressure is also posted as a warning naming the locality and the
// month, since the hygrothermal checks cannot run without it, unless the site's
// monthly values were typed on the climate page: those are written instead.

#include "engine/stato_calcolo.h"

#include "xml/xml_node.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class SinkMessaggi;
class ContestoApplicazione;

namespace mCalcolo {

// The data string of a reference locality; "" when the locality, its id or
// its uni10349 row is missing. The name is compared as the tables hold it
// (the five XML special characters as hexadecimal character references).
QString LeggiDatiUNI10349(const XmlNode& tabelle, const QString& localita);
// The same on the tables of the application context.
QString LeggiDatiUNI10349(const ContestoApplicazione& contesto, const QString& localita);

} // namespace mCalcolo

namespace mParametriClimatici {

using Mensile = mCalcolo::Mensile;

// Empties the document, encoding "ISO-8859-1", root "dataroot".
void AzzeraParametriClimatici(const XmlNode& doc);

// Hdh, Hbh, Hor and the vertical series Hs, Hsose, Heo, Hnone, Hn of the
// project latitude: one locality as it is, or two interpolated (or extended)
// linearly in latitude.
bool CalcolaIrradiazioneMensile(const XmlNode& tabelle, const QString& localita1, const QString& localita2,
                                float latitudineProgetto, const XmlNode& doc, SinkMessaggi& messaggi);

// Monthly mean daily irradiation on a surface, MJ/m2 (month 1 .. 12, 0 for
// any other month). Nothing when the sun geometry has no solution (a latitude
// at or beyond the polar circle for that month).
std::optional<float> CalcolaIrradiazioneSuperficie(int mese, float hdh, float hbh, const QString& orientamento,
                                                   double latitudine, float riflettanza, float inclinazione);

// Tmae (corrected by the altitude gradient of the geographic zone 1 .. 5; no
// correction for any other zone) and the summer design day; also fills
// `temperatureEsterne` with Tmae when given.
bool CalcolaTemperatureEsterne(const XmlNode& tabelle, const QString& localita, float altitudine,
                               std::int16_t zonaGeografica, const XmlNode& doc, SinkMessaggi& messaggi,
                               Mensile* temperatureEsterne = nullptr);

// Pvapmae from the reference vapour pressures at the site's Tmae (already in
// the document), keeping the reference relative humidity. Where the data lack
// the reference vapour pressure, the site's values typed by the user
// (`digitata`, twelve values in Pa, months 1 .. 12) are written as they are;
// without them: a warning, no Pvapmae, true.
bool CalcolaPressioneVapore(const XmlNode& tabelle, const QString& localita, float altitudine,
                            const XmlNode& doc, SinkMessaggi& messaggi, const Mensile* digitata = nullptr);

// True when the UNI 10349 data of the locality exist and lack a monthly
// vapour pressure (or the temperature it is read with): the site's values
// must then be typed.
bool PressioneVaporeMancante(const XmlNode& tabelle, const QString& localita);

// Saturation pressure of water vapour, Pa.
float CalcolaPressioneSaturazione(float temperatura);

// Zona_Climatica (the text as given) and Durata_DPR412 with the heating
// period of the zone ("" for a zone other than "A" .. "F"). Always true.
bool ScriviDurataDPR412(const QString& zonaClimatica, const XmlNode& doc);

// Massima_insolazione: the month of the largest Hor and that value x 11.57.
bool CalcolaMassimaInsolazione(const XmlNode& doc, SinkMessaggi& messaggi);

// What the climate page passes to the rebuild.
struct DatiSito
{
    QString Localita1;        // first irradiation reference locality
    QString Localita2;        // second irradiation reference locality
    float Latitudine = 0.0f;  // degrees
    QString LocalitaTemperature;
    float Altitudine = 0.0f;  // m
    std::int16_t ZonaGeografica = 0; // 1 .. 5, 0 none
    QString ZonaClimatica;
    // The site's monthly vapour pressure typed where the locality's data
    // lack it [Pa].
    std::optional<Mensile> PressioneVaporeDigitata;
};

// The whole rebuild in the page's order, stopping at the first failure
// (which has posted its message).
bool RicostruisciValoriClimatici(const XmlNode& tabelle, const DatiSito& sito, const XmlNode& doc,
                                 SinkMessaggi& messaggi, Mensile* temperatureEsterne = nullptr);
// On the context's DocTabelle and DocValoriClimatici (created when missing);
// the temperatures also go to the program's run state
// (mCalcolo::StatoCalcoloProgramma().TemperatureEsterneMensili) unless an
// array is given.
bool RicostruisciValoriClimatici(ContestoApplicazione& contesto, const DatiSito& sito,
                                 Mensile* temperatureEsterne = nullptr);

} // namespace mParametriClimatici
