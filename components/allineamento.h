#pragma once
// Structure alignment before every calculation.
//
// Components (walls, roofs, windows, floors, thermal bridges) live once in
// the project's components document and are referenced by code from the
// envelope lists of every zone; the zones keep copies of their results. The
// alignment removes stale copies: it recalculates every component from its
// layers, panes and references and the current materials archives, rewrites
// the law-check verdicts against the limits in force, recalculates the ground
// floors from the components they reference, and rewrites every zone's
// envelope elements from the components. Steps, each only after the earlier
// ones succeeded:
//   1 procedure globals refreshed        4 floors (EN ISO 13370)
//   2 sub-unit check (procedure "2")     5 component list refreshed
//   3 every component recalculated       6 zone copy, then the zones reload
// The first failure posts its error message (naming the component and, in
// the zone copy, the zone) and ends the alignment with false; nothing is
// undone. The calculation does not start after a failed alignment.
//
// The option Calcolo/Esegui_Allineamento of the options document turns the
// alignment off ("True" runs it; an options document without Calcolo runs it).
//
// Everything runs on documents in memory; the window layer plugs in through
// the callbacks of AmbienteAllineamento.

#include "components/physics/archivi_materiali.h"
#include "components/verifiche_legge.h"

#include "xml/xml_node.h"

#include <QString>
#include <QStringList>

#include <functional>

class SinkMessaggi;
class ContestoApplicazione;
class Progetto;

namespace mCalcolo {
struct AgganciCalcolo;
struct AmbienteCalcolo;
} // namespace mCalcolo

namespace mAllineamentoStrutture {

struct AmbienteAllineamento
{
    XmlNode StruttureProgetto;   // DocStruttureProgetto (root "Strutture")
    XmlNode Progetto;            // DocProgetto, rebuilt by the command just before
    XmlNode Opzioni;             // DocOpzioni (root "Opzioni")
    ArchiviMateriali Archivi;    // DocMateriali, DocMaterialiUtente
    // Climate values, limit tables and procedure. Without climate values the
    // project's Dati_Climatici/Valori (their copy in the project) are read.
    TabelleVerifiche Verifiche;
    SinkMessaggi* Messaggi = nullptr;

    // Step 1: brings the procedure globals up to date (the fields of
    // Verifiche); none keeps them as given.
    std::function<void(AmbienteAllineamento&)> ImpostaProcedura;
    // Step 5: the components page shows the recalculated components.
    std::function<void()> CaricaGrigliaStrutture;
    // End of the zone copy: the project's own Zone element becomes the zones
    // document and the current zone is reloaded into the zone pages; false
    // when the pages could not take the zone back whole.
    std::function<bool(const XmlNode& zone)> RicaricaZone;
};

// The documents and procedure of the application context (step 1 reads the
// procedure globals again: the command has applied the general page just
// before); the zones reload makes the project's Zone element the context's
// DocZone.
AmbienteAllineamento AmbienteDelContesto(ContestoApplicazione& contesto);
// The same, with the current zone of the open project reloaded into its zone
// pages after the copy (without storing the pages first), unless the
// alignment left it as the pages wrote it for this run.
AmbienteAllineamento AmbienteDelProgetto(Progetto& progetto);

// Whether the options let the alignment run.
bool AllineamentoAttivo(const XmlNode& opzioni);

// The whole alignment. True when it is disabled or every step succeeded.
bool EseguiAllineamento(AmbienteAllineamento& ambiente);

// Step 2. Procedure "2" only: every conditioned zone's sub-unit code names a
// sub-unit of the project, whose description is copied into the zone.
bool VerificaSubalterniZone(AmbienteAllineamento& ambiente);
// The key of the message that names a zone without a sub-unit (or with one
// the project lacks): it is taken back once the zone has its sub-unit.
QString ChiaveSubalternoZona(const QString& zona);

// Step 3: every component of the project recalculated by kind ("Opaco",
// "Trasparente", "Pavimento"; the others are left as they are), with its law
// checks and hygrometric verification.
bool RicalcolaComponenti(AmbienteAllineamento& ambiente);
// Walls and windows whose element and inputs (materials, limits, climate,
// procedure) are unchanged since the last recalculation of the same
// components document are not recalculated again: they keep what that run
// wrote and post its messages again. This drops what the last run kept.
void DimenticaComponentiRicalcolati();

// Step 4: every floor component refreshed from the components it references
// and recalculated after EN ISO 13370, with its law check.
bool AllineaPavimenti(AmbienteAllineamento& ambiente);

// Step 4 for the floor `codice` and the floors that reference that component
// (as their horizontal, vertical or ground structure or their thermal bridge), as a
// save of that component in the project's editor needs: their rows would
// otherwise show the old U until the next alignment. The codes of the floors
// recalculated; a floor that cannot be recalculated posts its message and is
// left out (the next alignment stops on it).
QStringList AllineaPavimentiCollegati(AmbienteAllineamento& ambiente, const QString& codice);

// The floors of the zones in `zone` (DocZone) but `esclusa` (the current
// zone, which its pages hold) built on one of the floor components named:
// their U and Hg taken again from the components, as step 6 does, so that a
// zone shown later holds them before any calculation. Returns the zones changed.
QStringList AggiornaPavimentiZone(const XmlNode& zone, const XmlNode& struttureProgetto, const QStringList& codici,
                                  const QString& esclusa);

// Step 6: every zone's envelope elements taken from project components
// rewritten from them; on success the zones reload (RicaricaZone) runs.
bool AllineaZone(AmbienteAllineamento& ambiente);

// Whether a component of that position may stand, with that exposure, in a
// list: 1 opaque elements, 2 windows, 3 toward an unheated space, 4 between an
// unheated space and outside, 5 toward an adjacent building, 6 horizontal and
// 7 vertical structure of a floor component.
bool VerificaGiacituraElemento(int esposizione, int giacitura, int tipoLista);

// The kind text of a component: its second attribute, else
// Tipo_Di_Componente/Descrizione, or Tipo_Speciale/Descrizione for "Speciale".
QString TestoTipoComponente(const XmlNode& struttura);

// The design conductivity of an insulating material, to 3 decimals. An empty
// code: false, no message, value unchanged; a code in neither archive: false
// ("Inserire un codice materiale valido!"), value unchanged; a material that
// is not insulating: false, value 0. Messages only when asked.
bool LeggiConduttivitaIsolante(float& conduttivita, const QString& codice, bool mostraMessaggi,
                               const ArchiviMateriali& archivi, SinkMessaggi* messaggi);
// The design conductivity of a glass ("VET") material; false with a message
// when the code is in neither archive or is not a glass (value unchanged), and
// false without one for an empty code.
bool LeggiConduttivitaVetro(const QString& codice, float& conduttivita, const ArchiviMateriali& archivi,
                            SinkMessaggi* messaggi);

// The hygrometric verification of a component of the project as the editor
// stored it: surface condensation from its stored boundary conditions and,
// for components other than windows with layers (outermost first), the Glaser
// check. Its results replace those stored in the component. R (the
// resistance without surface resistances) is rounded in place to 3 decimals.
// A Glaser check that cannot run leaves no earlier result behind: the stored
// interstitial results are cleared and a warning names the component.
void VerificaIgrometrica(AmbienteAllineamento& ambiente, const XmlNode& componente, float& resistenza,
                         const QStringList& strati);

// Data of referenced project components for a floor (Rsi, Rse, resistance of
// the materials, internal areal heat capacity; thickness of a wall); each
// posts its own message and answers false when the component is missing or
// of another kind.
bool LeggiDatiStrutturaOrizzontale(AmbienteAllineamento& ambiente, const QString& codice, float& rsi, float& rse,
                                   float& resistenza, float& capacita);
bool LeggiDatiStrutturaVerticale(AmbienteAllineamento& ambiente, const QString& codice, float& rsi, float& rse,
                                 float& resistenza, float& capacita, double& spessore);
bool LeggiDatiStrutturaTerreno(AmbienteAllineamento& ambiente, const QString& codice, float& rsi, float& rse,
                               float& resistenza);
bool LeggiPonteTermico(AmbienteAllineamento& ambiente, const QString& codice, float& psi);

// The alignment as the calculation command's hook (before the steps). With a
// project, its zone pages are reloaded after the copy; with none, only the
// documents change. A command without an application context reads the
// procedure and the limit set from the project document.
// `caricaGrigliaStrutture` refreshes the components page (none: no page).
void RegistraAllineamento(mCalcolo::AgganciCalcolo& agganci, Progetto* progetto = nullptr,
                          std::function<void()> caricaGrigliaStrutture = {});
// The same into the program's hooks (mCalcolo::AgganciRegistrati()); the
// program calls it once at start-up, after the project object exists.
void RegistraAllineamento(Progetto& progetto, std::function<void()> caricaGrigliaStrutture = {});
// The hook's work on one command's documents.
bool EseguiAllineamento(mCalcolo::AmbienteCalcolo& calcolo, Progetto* progetto,
                        const std::function<void()>& caricaGrigliaStrutture = {});

} // namespace mAllineamentoStrutture
