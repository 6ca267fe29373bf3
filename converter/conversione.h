#pragma once
// The converter: turns a saved project of the Lombardy procedure into the
// import document of the regional CENED+ software.
//
// One conversion is one synchronous call. Warnings go into a plain list of
// Italian texts, in the order in which they arise; a conversion is refused
// (result false) when the project cannot be read, is not of the Lombardy
// procedure, holds no results of its present data, names no sub-unit for a
// conditioned zone, or exports no zone.

#include "xml/xml_node.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace mConversione {

// Monthly mean outdoor temperatures (°C, January first) used when the project
// stores none.
inline constexpr std::array<float, 12> TemperatureEsterneStandard{
    1.03f, 3.43f, 8.73f, 13.63f, 17.93f, 22.63f, 24.63f, 23.53f, 19.73f, 13.53f, 7.43f, 2.63f};

// Texts listed by the conversion.
inline const QString AvvisoProceduraNonCened =
    QStringLiteral("Impossibile esportare: il progetto non è stato creato con procedura CENED!");
inline const QString AvvisoRegioneNonLombardia =
    QStringLiteral("Impossibile esportare: i dati climatici non si riferiscono alla regione Lombardia!");
inline const QString AvvisoNessunaZona =
    QStringLiteral("Non è stato possibile esportare alcuna zona termica.");
inline const QString AvvisoSuccesso = QStringLiteral("Conversione avvenuta con successo!");

// The numbers of the plant sections: every section that names a plant or a
// system reads them here, so the cross-references agree.
struct NumerazioneImpianti
{
    int NumeroCentraliTermiche = 0;       // last thermal plant written
    int NumeroSistemiImpiantistici = 0;   // last plant system written (heating, then hot water)
    int NumeroSistemiRiscaldamento = 0;   // heating systems written (one per conditioned zone)
    XmlNode SistemiImpiantistici;         // "sistemi_impiantistici", open for the hot-water systems
    int SistemaAcsDedicato = 0;           // the dedicated hot-water system, 0 when not written
    int SistemaAcsSenzaRicircolo = 0;     // the hot-water system without recirculation, 0 when not written
    // Per conditioned zone with its own water heater, in zone order: its plant
    // and its system (0 while not written).
    std::vector<int> CentraliScaldaacqua;
    std::vector<int> SistemiScaldaacqua;
};

// The building's hot-water distribution as the hot-water sections read it.
struct DistribuzioneAcs
{
    XmlNode DocDistribuzioneAcs;          // working copy of the project's entries, recirculation first
    int RicircoloMisto = 0;               // 2 when the entries differ in recirculation
    QString TipologiaDistribuzioneAcs;    // "Con ricircolo" / "Senza ricircolo"
    int NumeroTratti = 0;                 // last network section written
    float PotenzaPompeAcs = 0.0f;         // W: primary circuit and recirculation pumps
    QString FunzionamentoPompaSenzaRicircolo;
    QString ElettropompaSenzaRicircolo;
    float PotenzaPompaSenzaRicircolo = 0.0f; // W
};

// State of one conversion; a new conversion starts from a clean one.
struct Conversione
{
    XmlNode DocSorgente;                 // the loaded project ("dataroot")
    XmlNode DocCened;                    // the document being built ("dati")
    XmlNode DocZonePreparate;            // copy of the project's "Zone", prepared and sorted
    XmlNode DocIndicePareti;             // component code -> catalogue numbers of the zone being written
    std::array<float, 12> TemperatureEsterne = TemperatureEsterneStandard;
    bool CentraleCombinata = false;
    bool GeneratoreDedicatoAcs = false;
    int MetodoPerditeGeneratore = 0;
    QString DescrizioneGeneratore;
    bool ZonaEsportata = false;
    NumerazioneImpianti Numerazione;
    DistribuzioneAcs Acs;
    QStringList ElencoAvvisi;
};

// What a conversion gives back.
struct EsitoConversione
{
    XmlNode documento;     // the CENED+ document (root "dati"); complete only when riuscita
    QStringList avvisi;    // refusals, warnings, or the success message
    bool riuscita = false; // at least one thermal zone exported
};

// Converts the project file at `percorso`.
EsitoConversione ConvertiProgetto(const QString& percorso);

// The same on a state the caller keeps (its temperatures and documents are
// reset first); true when at least one zone was exported.
bool ConvertiProgetto(const QString& percorso, Conversione& stato);

// Writes the document to the file, all or nothing; false with the reason in
// `errore` when the file could not be written.
bool SalvaDocumento(const XmlNode& documento, const QString& percorso, QString* errore = nullptr);

// --- Builders (used by the driver, public for their tests) -------------------

// The general building data: the first thirty children of "dati".
void EsportaDatiGenerali(const XmlNode& progetto, const XmlNode& dati);

// The `tipo_ace` code of an intervention scope code of the project.
int TipoAce(const QString& codiceAmbito);

// Checks that every conditioned zone names its sub-unit, marks every zone with
// the attributes Subalterno, CLIMATIZZATA and Acqua_Calda_Sanitaria, and sorts
// the zones by sub-unit (as text, byte by byte, stable). False, with the
// refusal in the list, at the first conditioned zone without sub-unit.
bool PreparaZone(const XmlNode& zone, QStringList& avvisi);
// False, with the warning, when the sub-unit of a prepared conditioned zone is
// described otherwise in the project's sub-unit list, or is no longer in it:
// the project changed after its last calculation, which copies the text.
bool VerificaSubalterniAggiornati(const XmlNode& progetto, const XmlNode& zone, QStringList& avvisi);

// False, with the refusal, unless the project holds the results of a
// calculation run on its present data: results the program marked with the
// fingerprint of exactly the data saved beside them. A project never
// calculated, calculated by an earlier version (no mark), or changed after
// its last calculation is refused: the document would carry figures that are
// not the project's.
bool VerificaRisultatiAggiornati(const XmlNode& progetto, QStringList& avvisi);

// True when the project's structures hold a floor (special component of
// special type 1) with that code; `struttura` then receives it.
bool VerificaStrutturaSpeciale(const XmlNode& progetto, const QString& codice, XmlNode* struttura = nullptr);

// Appends the zone's thermal capacity to its `energia_netta`; nothing when the
// zone has no capacity list.
void EsportaCapacitaTermica(const XmlNode& progetto, const XmlNode& zona, const XmlNode& energiaNetta);

// A number computed by the converter as the document writes it: general
// single-precision form, "." as decimal separator.
QString TestoNumeroCened(float valore);

} // namespace mConversione
