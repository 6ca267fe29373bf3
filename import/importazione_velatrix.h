#pragma once
// The project import from the sibling program: the open project is replaced
// by a new one filled stage by stage from the sibling project database
// (general data, climate, components, zones, DHW zone, pipes). The stages
// work on the page states and the zone operations, as the pages themselves
// do; a failing stage gives back the project and the user materials archive
// exactly as they were before the import.

#include "import/database_sibling.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class Progetto;
class XmlNode;

// The state that the import window and the stages share.
struct StatoImportazioneVelatrix {
    DatabaseSibling* ConnessioneProgetto = nullptr;
    // The sibling's tables database (materials, thermal-bridge catalogue);
    // null when it is not available.
    DatabaseSibling* ConnessioneTabelle = nullptr;
    QString CodiceImpiantoRisc;
    QString CodiceImpiantoACS;
    // The two surface multipliers as typed (already held in 1..1.5).
    QString CoeffVE;
    QString CoeffOR;
    bool ImportaMateriali = true;
    bool SovrascriviMateriali = false;
    // The zone being imported (a row of ZoneTermiche).
    std::optional<RigaSibling> rsZone;
    std::int16_t DestinazioneUsoPrimaZona = 0;
    float VolumeLocali = 0.0f;
    float VolumeLordoZona = 0.0f;
    float SuperficieZona = 0.0f;
    bool ErroreSegnalato = false;
    // Values that could not be used (out-of-range codes), one line each.
    QStringList Avvisi;
    // After a successful import: the pages the user must still fill before
    // the calculation, one line each.
    QStringList DaCompletare;
};

// The site read from ParametriClimatici, as the climate page receives it.
struct SitoImportato {
    QString Regione;          // from the tables document; empty when not found
    QString Provincia;        // locRP trimmed
    QString Comune;           // LOCEP trimmed
    QString Lrif;             // LocRif3 (or the province)
    QString Lrif1;            // LocRif1 (or the province)
    QString Lrif2;            // LocRif2 (or the province)
    int ZonaGeografica = -1;  // list index, -1 unset
    double ConduttivitaTerreno = 0.0;
    int DirezioneVento = -1;  // list index, -1 unset
    double VelocitaVento = 0.0;
};

// The pages with widgets and the stages that other parts of the import
// provide. Every member has a default that needs no widget.
class InterfacciaImportazioneVelatrix
{
public:
    virtual ~InterfacciaImportazioneVelatrix() = default;
    // The climate page filled with the site and applied (its Apply2). The
    // default sets the page state and checks the municipality against the
    // tables document, without computing the monthly climate.
    virtual bool ApplicaClima(Progetto& progetto, const SitoImportato& sito);
    // The project's components (and the materials they need). The default
    // runs the structures stage on the component services without widgets.
    virtual bool ImportaStrutture(Progetto& progetto, StatoImportazioneVelatrix& stato);
    // The per-zone stages after the zone general data (ventilation, gains,
    // emission, envelope), the zone row in stato.rsZone. False stops the
    // import (the stage has shown its message).
    // The default fills ventilation, gains and emission on the page states.
    virtual bool ImportaFasiZona(Progetto& progetto, StatoImportazioneVelatrix& stato);
    // The zone "Zona ACS" (the default on the page states).
    virtual bool ImportaZonaACS(Progetto& progetto, StatoImportazioneVelatrix& stato);
    // The heating pipes (the default on the page state).
    virtual bool ImportaTubazioni(Progetto& progetto, StatoImportazioneVelatrix& stato);
    // The archive import changed the user's archives: they are marked for the
    // main window's archive save and shown again.
    virtual void ArchiviAggiornati(bool materiali, bool strutture) {}
    // The materials archive changed: show it again.
    virtual void MaterialiAggiornati(Progetto& progetto) {}
    // The pages now hold the imported project (or the restored one): show them.
    virtual void PagineAggiornate(Progetto& progetto) {}
};

class ImportatoreVelatrix
{
public:
    ImportatoreVelatrix(Progetto& progetto, StatoImportazioneVelatrix& stato,
                        InterfacciaImportazioneVelatrix& pagine);

    // The Import button: asks first when the open project has unsaved
    // changes; then a new project is filled. On failure the previous project
    // and the materials archive come back. True when the import went through.
    bool Importa();

    // The stages, public for the tests.
    void NewDocumentVLX();
    bool ImportaProgetto();
    bool ImportaDatiGenerali();
    bool ImportaDatiClimatici();
    bool ImportaZone();
    bool ImportaDatiGeneraliZona(const RigaSibling& zona, std::int16_t destinazioneUso);

private:
    // A database failure of a stage: the message names the stage and the reason.
    bool ErroreDatabase(const QString& fase);
    // A number the stage cannot do without; a Null or a text stops the import
    // with a message naming the stage, the table and the column.
    bool NumeroRichiesto(const RigaSibling& riga, const QString& colonna, const QString& tabella,
                         const QString& fase, double* valore);
    void Errore(const QString& testo);

    Progetto& progetto_;
    StatoImportazioneVelatrix& stato_;
    InterfacciaImportazioneVelatrix& pagine_;
};

namespace mImportaVelatrix {

// The heading and the eleven notes shown after a successful import.
const QStringList& AvvisiImportazione();

// The pages an imported project leaves to the user (the import brings no
// generation plant): one line per page, naming it as the ribbon does.
QStringList PagineDaCompletare(const Progetto& progetto);
// The region whose province is named (ignoring case, entities decoded) in
// the tables document; empty when none.
QString RegioneDaProvincia(const XmlNode& docTabelle, const QString& provincia);
// The message of a climate that could not be imported.
QString MessaggioDatiClimatici();
// Asked before the open project is replaced when it has unsaved changes.
QString DomandaModificheNonSalvate();

} // namespace mImportaVelatrix
