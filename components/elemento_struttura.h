#pragma once
// The stored form of a component: the "Struttura" element of the components
// document, written from what the editor shows and read back into it.
//
// The editor's working copy (ComponenteEditor) holds the general fields; the
// grids and the sub-editors' fields it shows beside them are held here, as
// the texts they show (the locale's symbols). Saving stores inputs as typed
// with every "," turned into "." and results as the grid shows them; loading
// puts the stored texts back, formatted as the editor shows them, and never
// calculates anything.

#include "components/componente_editor.h"
#include "components/composizione_infisso.h"
#include "components/physics/archivi_materiali.h"
#include "components/physics/condensa_13788.h"
#include "xml/xml_node.h"

#include <QString>
#include <QStringList>

#include <array>

// One row of the layer grid (columns 0 to 9) and its resistance from the last
// calculation.
struct StratoMostrato
{
    QString Categoria, Codice, Descrizione, Intonaco, Conduttivita, Spessore, Conduttanza, MassaVolumica,
        CapacitaTermica, ResVapDry;
    float Resistenza = 0.0f;
};

// One row of the glass table of a window editor.
struct VetroMostrato
{
    QString Etichetta;   // "Vetro 1", "Intercapedine 1", ...
    QString Codice, Conduttivita, Emissivita, Spessore, TipoGas;

    bool operator==(const VetroMostrato&) const = default;
};

// The fields of one window editor.
struct FinestraMostrata
{
    int OrigineDimensioni = 0;       // 0 manual, 1 composition
    DatiAutocomposizione Composizione;
    QString Ag, Af, Ap, Lg;
    int NumeroLastre = 1;
    int OrigineTelaio = 0;           // 0 Appendice D, 1 manual
    int TipoTelaio = -1;
    QString CoefficienteD, Distanza, A2, A7, A4, A8, Uf;
    int OriginePannelli = 0;
    QString Up;
    int OrigineVetro = 0;            // 0 computed, 1 manual
    QList<VetroMostrato> Vetri;
    QString Ug;
    int OrigineDistanziatore = 0;
    int TipoTelaioDistanziatore = -1;
    int Trattamento = -1;
    bool Efficienza = false;
    QString PsiG;

    // Defaults of an emptied window editor: one pane, rows for it.
    void Azzera();
    // The glass table for a pane count: new pane rows conductivity "1.000" and
    // emissivity "0.837" (locale symbols).
    void ImpostaLastre(int lastre);

    bool operator==(const FinestraMostrata&) const = default;
};

// The check-results grid: column 2 of rows 0 to 11, and the rows shown.
struct VerificheMostrate
{
    std::array<QString, 12> Valori{};
    bool RigaPeriodicaVisibile = true;   // row 6
    bool RigaMassaVisibile = true;       // row 8
    bool EsisteLimiteVetro = false;
    // Stored limits of the surface-mass and periodic columns ("-" or "n.r."
    // in row 2 of the check grid leave the rows as computed).
    QString LimiteMassa, LimitePeriodica;
    // Whether the outcome is positive: the icon beside it. A check not
    // required has the list's icon for it, never a verdict's; unknown stored
    // texts (neither "Positiva" nor "Negativa") are shown as stored.
    enum class Icona { Nessuna, Ok, Errore, Neutra, NonRichiesta };
    std::array<Icona, 12> Icone{};
};

// The hygrothermal check as the editor shows it and its results.
struct IgrometricaMostrata
{
    // Rows "Te [°C]", "Pe [Pa]", "Ti [°C]", "Pi [Pa]", months 1..12 (index 0..11).
    std::array<std::array<QString, 12>, 4> Contorno{};
    // Rows of the surface grid from row 2: ten columns each (month, 1..9).
    QList<QStringList> Superficiale;
    QString DescrizioneSuperficiale, MeseCritico, EsitoSuperficiale;
    float FRsiMax = 0, FRsi = 0;
    RisultatiCondensaInterstiziale Glaser;   // NumeroStrati = points of the profile
    QString DescrizioneInterstiziale, ElencoInterfacce, EsitoInterstiziale;
};

// Everything the editor shows beside its working record.
struct ElementoMostrato
{
    QList<StratoMostrato> Strati;
    QStringList Risultati;                 // column 2 of the results grid (opaque, floor)
    QList<QStringList> RigheSerramento;    // window rows: columns 1..9
    QStringList TotaliSerramento;          // column 9 of the four total rows
    float MassaFrontale = 0, MassaTotale = 0;
    XmlNode Risultati13786;                // "Output" of the dynamic calculation, taken over at save
    std::array<FinestraMostrata, 2> Finestre{};
    QString AreaPavimento, PerimetroPavimento;
    XmlNode InputPavimento;                // its children: the floor type's input elements
    VerificheMostrate Verifiche;
    IgrometricaMostrata Igrometrica;

    void Azzera();
};

namespace mElementoStruttura {

// Save: status 1 inserts at list row `riga` (after "Versione" in the archive),
// status 2 updates the element of `vecchioCodice` in place (header rewritten,
// "Dati_Componente" replaced, other children kept). When the element of the
// old code is gone, it is inserted instead and `inserito` says so. Returns the
// element.
XmlNode Salvaxml(const XmlNode& documento, const ComponenteEditor& c, ElementoMostrato& m, bool progetto, int stato,
                 const QString& vecchioCodice, int riga, bool* inserito = nullptr);

// Writes the header children and the kind's "Dati_Componente" of a new element.
void ScriviDatiComponente(const XmlNode& struttura, const ComponenteEditor& c, ElementoMostrato& m, bool progetto);

// Loads an element into the record (already emptied, code set by the caller);
// a stored 0 its box's rule refuses comes back empty (SvuotaZeriRifiutati).
// A damaged element (code missing or not a number, window element missing)
// is reported in the returned texts and its rest loaded at reset values.
QStringList CaricaComponente(const XmlNode& struttura, ComponenteEditor& c, ElementoMostrato& m, bool progetto,
                             const ArchiviMateriali& archivi);

// A code typed into an empty component, or picked in the import dialog: the
// user's archive component of that code is loaded into the record. Nothing
// happens for an empty or unknown code, or while the whole-form check runs.
// True when a component was loaded.
bool CaricaDaArchivio(const XmlNode& archivioStrutture, const QString& codice, bool controlloCampiInCorso,
                      ComponenteEditor& c, ElementoMostrato& m, bool progetto, const ArchiviMateriali& archivi,
                      QStringList* problemi = nullptr);

// The hygrothermal section of a project component (kind index from c).
void ScriviVerificaIgrometrica(const XmlNode& dati, const ComponenteEditor& c, const ElementoMostrato& m,
                               const QStringList& codiciStrati);

// A window element (numserr 1 "Serramento", 2 "Serramento_Interno", 3
// "Serramento_Esterno", 4 the outer glass of a coupled window).
void CreaXMLSerramento(const XmlNode& dati, const FinestraMostrata& f, int numserr);
// False when the element is missing (the editor keeps its reset values).
bool LeggiXMLSerramento(const XmlNode& dati, FinestraMostrata& f, int numserr, const ArchiviMateriali& archivi,
                        QStringList* messaggi);

// The window editors' lists.
const QStringList& ListaOriginiTelaio();
const QStringList& ListaTipiTelaio();
const QStringList& ListaOriginiVetro();
const QStringList& ListaOriginiDistanziatore();
const QStringList& ListaTrattamenti();
const QStringList& ListaOriginiDimensioni();

} // namespace mElementoStruttura
