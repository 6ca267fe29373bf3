#pragma once
// The calculation procedure in force (national, or regional: "2" Lombardy
// with CENED+, "3" Emilia-Romagna, "4" Piemonte with SICEE) and what it
// changes: the procedure globals of the application context, the summer
// irradiance threshold, the ribbon, the "Elaborati" pages, the XML export
// item, and the zones document.
//
// Two procedures restrict the zones: "2" allows one entry per zone in four
// lists and one heating distribution entry, "4" no classification by zone.
// The zones are changed only once, when the user confirms the change of
// procedure (ModoAdattamento::Applica). Opening a project, a new project
// and a calculation only check the zones (ModoAdattamento::Verifica) and
// report what does not fit, zone by zone and list by list: nothing is
// deleted without the user's consent.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class ContestoApplicazione;
class XmlNode;

// The choice of the general data page, as its page fills it.
struct SceltaProcedura
{
    QString CodiceProcedura;   // procedure id of the chosen entry, as text
    QString ProceduraLimitiU;  // id of the chosen set of transmittance limits
    QString AnnoLimitiU;       // reference year of the limits, as shown
    bool EdificioPubblico = false;
};

// The forms the two pages of the "Elaborati" tab group can host.
enum class FormElaborato { Attestati, EmiliaRomagna, Piemonte, Lex10Generale, Lex10Emilia };

// What the procedure changes in the main window; the window layer implements
// it, tests record the calls.
class InterfacciaShellProcedura
{
public:
    static constexpr int ControlloAttestati = 602;     // "&Attestati"
    static constexpr int ControlloRelazioneL10 = 606;  // "&Relazione L.10/91"
    static constexpr int ControlloSubalterni = 105;    // "&Subalterni"
    static constexpr int ComandoEsportaXml = 50016;    // File menu, sixth item
    static constexpr int ImmagineEsportaSicee = 40001;
    static constexpr int ImmagineEsportaCened = 40002;

    virtual ~InterfacciaShellProcedura() = default;
    // Shows or hides a ribbon control (602, 606, 105).
    virtual void MostraControllo(int idControllo, bool visibile) = 0;
    // The first group of the "Elaborati" tab (the certificates gallery).
    virtual void AbilitaGalleriaAttestati(bool disponibile) = 0;
    // Page 0 (certificate) or 1 (Law 10 report) of the "Elaborati" tab group
    // hosts the form; a page that already hosts it is left alone.
    virtual void OspitaFormElaborato(int pagina, FormElaborato form) = 0;
    // The File menu's export item: shown with that caption and picture, or
    // hidden (caption and picture then empty and 0, to be ignored).
    virtual void ImpostaEsportaXml(bool visibile, const QString& didascalia, int immagine) = 0;
    // Items "Aggiungi" and "Duplica" of the task panels of the internal gains,
    // emission and regulation, ventilation, DHW needs and heating distribution pages.
    virtual void AbilitaAggiungiDuplica(bool disponibili) = 0;
    // The cadastral sub-unit field of the zone general page.
    virtual void MostraSubalterni(bool visibile) = 0;
    // The first two groups of the "Stampe" tab and the "Anteprima" and
    // "Origine" tabs of the custom print page.
    virtual void AbilitaStampe(bool disponibili) = 0;
    // True when the custom print page or one of the two Law 10 report pages is visible.
    virtual bool StampeORelazioneVisibili() = 0;
    // Turns the "Elaborati" tab group to page 0 or 1.
    virtual void SelezionaPaginaElaborati(int pagina) = 0;
};

// The zone pages of the current zone and the heating distribution page; the
// zone manager implements it, tests fake it.
class InterfacciaGestioneZone
{
public:
    virtual ~InterfacciaGestioneZone() = default;
    // Writes the current zone's pages into its "Zona" of DocZone.
    virtual void SalvaZonaCorrente() = 0;
    // Selects the first zone of the zone selector and loads it into the pages
    // without storing the current one; nothing when there is no zone.
    virtual void CaricaPrimaZona() = 0;
    // Rows of the building's heating distribution list.
    virtual int RigheDistribuzioneRiscaldamento() = 0;
    // Removes every row of that list but the first.
    virtual void RiduciDistribuzioneRiscaldamento() = 0;
};

enum class ModoAdattamento {
    Verifica, // report what does not fit the procedure, change nothing
    Applica   // the user confirmed the change: cut the lists / clear the classification
};

namespace ModuloC {

constexpr qint16 IdOkCambioProcedura = 15;

// The reference years of the limits a verification offers (`ramo`:
// "EPi" or "Trasmittanza_Termica" of the limits document; `codice`: the
// procedure, or the transmittance verification, they belong to), the active
// ones in their order; `predefinita` gets the default one (the last marked so,
// else the last), -1 for none. `trovato`: false when the limits document
// holds no such verification (nothing to tell a reference by).
QStringList RiferimentiLimiti(const XmlNode& verifiche, const QString& ramo, int codice, int* predefinita = nullptr,
                              bool* trovato = nullptr);

// Asks before a change to procedure "2" or "4" (the answer decides whether
// the new procedure is applied). No question when the procedure chosen is the
// one already in force or any other procedure: then True at once.
bool ConfermaCambioProcedura(ContestoApplicazione& contesto, const SceltaProcedura& scelta);

// The procedure globals from the choice, the irradiance threshold, the window
// effects, then AdattaZoneAllaProcedura in the given mode.
void ImpostaProcedura(ContestoApplicazione& contesto, const SceltaProcedura& scelta,
                      ModoAdattamento modo = ModoAdattamento::Verifica);

// The general page's "Salva": confirms a change of procedure and applies it
// (Applica only for an actual change); False when the user declined, and
// then nothing changed.
bool ApplicaSceltaProcedura(ContestoApplicazione& contesto, const SceltaProcedura& scelta);

// The summer irradiance threshold of the procedure in force, from
// DocVerifiche Limiti/Raffrescamento/Procedura[@id_proc]/Irradianza: 0 when
// there is no such Procedura; unchanged when the branch is missing.
void LeggiIrradianzaLimite(ContestoApplicazione& contesto);

void AdattaZoneAllaProcedura(ContestoApplicazione& contesto,
                             ModoAdattamento modo = ModoAdattamento::Verifica);
// Procedure "2": one entry per zone in the internal gains, emission and
// regulation, ventilation and DHW needs lists, one heating distribution entry.
void AdattaElenchiZone(ContestoApplicazione& contesto,
                       ModoAdattamento modo = ModoAdattamento::Verifica);
// Procedure "4": no zone classified.
void AzzeraClassificazioneZone(ContestoApplicazione& contesto,
                               ModoAdattamento modo = ModoAdattamento::Verifica);

// Procedure "2" alone ties zones to cadastral sub-units: under any other
// procedure no zone of the zones document keeps Dati_Generali/Subalterno.
void TogliSubalterniZone(const XmlNode& zone);

// Custom prints need results of this program version: without them the
// print commands are unavailable and the user is told to calculate.
void VerificaVersioneRisultati(ContestoApplicazione& contesto);

} // namespace ModuloC

namespace ModuloB {

// The Law 10 report only for the whole building ("Edificio").
void AggiornaStatoElaborati(ContestoApplicazione& contesto, const QString& AttestatoCorrente);

} // namespace ModuloB
