#pragma once
// Condensation checks of a component after EN ISO 13788: surface condensation
// (at design conditions for light structures, month by month otherwise) and
// interstitial condensation by the Glaser method, with the verdicts the
// component's stored checks show.

#include "components/physics/archivi_materiali.h"
#include "components/physics/condizioni_contorno.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

struct RisultatiCondensaSuperficiale
{
    SerieMensile TemperaturaEsterna{};
    SerieMensile PressioneEsterna{};
    SerieMensile ParametroMetodo{};       // air change rate, or phi + 0.05 (monthly check)
    SerieMensile DeltaP{};                // internal vapour-pressure excess
    SerieMensile PressioneInterna{};
    SerieMensile PressioneSaturazione{};  // minimum saturation pressure admitted at the surface
    SerieMensile TsiMin{};                // minimum internal surface temperature
    SerieMensile TemperaturaInterna{};
    SerieMensile fRsi{};                  // minimum temperature factor of the month
    SerieMensile Tsi{};                   // actual surface temperature (VerificaCondensaSuperficiale)
    float fRsiMax = 0.0f;
    std::int16_t MeseCritico = 0;         // 1 .. 12; 0 when no month has a factor above 0
};

// One layer handed to the interstitial check, external side first.
struct StratoCondensa
{
    QString Codice;
    QString Descrizione;
    float Spessore = 0.0f;      // m
    double Mu = 0.0;            // vapour resistance factor
    float Conduttanza = 0.0f;   // W/(m2 K)
    float Conduttivita = 0.0f;  // W/(m K)
};

// A layer of the Glaser table: 1 is the external surface, the last the
// internal surface.
struct StratoGlaser
{
    QString Codice;        // 6 characters, upper case
    QString Descrizione;   // 64 characters
    float Spessore = 0.0f;
    float Conduttanza = 0.0f;
    float Conduttivita = 0.0f;
    float Resistenza = 0.0f;
    double Mu = 0.0;
    double Sd = 0.0;       // equivalent air thickness, m
};

// The plane on the internal side of a layer of the table: the first is the
// external surface, the last but one the internal surface, the last the
// internal air.
struct InterfacciaGlaser
{
    SerieMensile Temperatura{};
    SerieMensile PressioneSaturazione{};
    SerieMensile PressioneVapore{};
    std::array<bool, 13> Condensa{};
    std::array<double, 13> Gc{};   // condensed (+) or evaporated (-) in the month, kg/m2
    std::array<double, 13> Ma{};   // accumulated at the end of the month, kg/m2
    double SdCumulato = 0.0;       // from the external side up to this plane
};

struct RisultatiCondensaInterstiziale
{
    SerieMensile TemperaturaEsterna{};
    SerieMensile PressioneEsterna{};
    SerieMensile TemperaturaInterna{};
    SerieMensile PressioneInterna{};
    std::int16_t NumeroStrati = 0;   // surface layers included
    std::int16_t MeseInizio = 0;     // start of the condensation cycle; 0 when none
    // Per month (element 1 = January): the values of interfaces 1 .. n joined
    // by "|", in the user's number form ("True"/"False" for the flags).
    std::array<QString, 13> ListaPressioneSaturazione;
    std::array<QString, 13> ListaPressioneVapore;
    std::array<QString, 13> ListaGc;
    std::array<QString, 13> ListaCondensa;
    std::array<QString, 13> ListaTemperatura;
    std::array<QString, 13> ListaMa;
    QString ListaSpessori;
    QString ListaSd;
    float SpessoreTotale = 0.0f;
    float SdTotale = 0.0f;
    QStringList Strati;
    // 1 no condensation; 2 condensation that evaporates within the year;
    // 3 condensation that does not; 0 not computed.
    std::int16_t Esito = 0;
    QString TestoInterfacce;          // "i-1 TAB code - code TAB gc CR LF" per condensing interface
    std::int16_t MeseMassimaCondensa = 0;
    // The working tables the texts were made from.
    std::vector<StratoGlaser> TabellaStrati;
    std::vector<InterfacciaGlaser> Interfacce;
};

class UNI13788
{
public:
    // Design conditions (light structures): month 1 of the results only; sets
    // TemperaturaInternaProgetto to 20.
    static bool CalcolaCondensaSuperficialeProgetto(DatiCondizioniContorno& dati,
                                                    RisultatiCondensaSuperficiale& risultati);
    // Month by month; rewrites the record's PressioneInterna (except with
    // method 5).
    static bool CalcolaCondensaSuperficialeMensile(DatiCondizioniContorno& dati,
                                                   RisultatiCondensaSuperficiale& risultati);

    // Glaser check of the layers (external side first). The result record is
    // cleared first, so a check that cannot run never leaves the results of an
    // earlier one. False, with *errore, when there are no layers, a layer has
    // no vapour resistance (mu 0) or no equivalent air thickness, or the
    // component has no thermal resistance.
    static bool CalcolaCondensaInterstiziale(const DatiCondizioniContorno& dati, const std::vector<StratoCondensa>& strati,
                                             RisultatiCondensaInterstiziale& risultati, const ArchiviMateriali& archivi,
                                             QString* errore = nullptr);
    // The same from the layer texts of ElencoStrati (code, description,
    // thickness, mu, conductance, conductivity joined by CR LF; mu with "."
    // as decimal separator, the rest in the user's number form).
    static bool CalcolaCondensaInterstiziale(const DatiCondizioniContorno& dati, const QStringList& strati,
                                             RisultatiCondensaInterstiziale& risultati, const ArchiviMateriali& archivi,
                                             QString* errore = nullptr);
    static StratoCondensa LeggiTestoStrato(const QString& testo);

    // True when the material of the code is an air gap ("Intercapedine" "True").
    static bool VerificaIntercapedine(const QString& codice, const ArchiviMateriali& archivi);

    // Saturation pressure over water (0 C and above) or ice, Pa.
    static float CalcolaPressioneSaturazione(float temperatura);
    static void CalcolaPressioneSaturazione(float temperatura, float& pressione)
    {
        pressione = CalcolaPressioneSaturazione(temperatura);
    }
    // Dew point of a vapour pressure, to 2 decimals; 0 for a pressure not above 0.
    static float TemperaturaRugiada(float pressione);
};

// Texts of the interstitial verdict as the component stores them.
struct TestiCondensaInterstiziale
{
    QString Verifica;      // "Positiva", "Negativa", or empty for a check not computed
    QString Descrizione;
    QStringList Interfacce;  // "Interfaccia i (code - code): 0.01230 kg/m²"
};

namespace mAllineamentoStrutture {

// "Gennaio" ... "Dicembre"; "" outside 1 .. 12.
QString TrovaNomeMese(int mese);

// Runs the surface check that fits the record (design conditions for a light
// structure, monthly otherwise), works out the component's temperature factor
// fRsi = 1 - Rsi / (R + Rse + Rsi) (Rsi 0.13 for a window, kind 1, else 0.25;
// Rse 0.04; fRsi left as given when R is 0), the verdict "Positiva" when it
// is strictly above the largest required factor, "Negativa" otherwise, and
// the actual surface temperature Tsi of every month the check filled.
void VerificaCondensaSuperficiale(float resistenza, DatiCondizioniContorno& dati, std::int16_t tipo,
                                  QString& verdetto, RisultatiCondensaSuperficiale& superficie, float& fRsi);

// The description that goes with a surface verdict.
QString DescrizioneCondensaSuperficiale(const QString& verdetto);

// The verdict, description and interface list of an interstitial check.
TestiCondensaInterstiziale DescriviCondensaInterstiziale(const RisultatiCondensaInterstiziale& risultati);

} // namespace mAllineamentoStrutture
