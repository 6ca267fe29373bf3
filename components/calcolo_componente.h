#pragma once
// The calculation of the component shown in the components editor, without
// the window: the layers turned into the results column of an opaque
// component, the layer grid's rules and commands, the totals of a window, the
// check of typed results, and the law checks with the texts the check grids
// show. The editor window reads its grids into these records, calls these
// functions and shows what they return; tests call them headless.
//
// Every formula lives in the component physics (components/physics) and in
// the law-check services; this file only maps the editor's texts to them.
// Texts are the grids' texts (the locale's symbols): an empty or non-numeric
// text reads 0.

#include "components/elemento_struttura.h"
#include "components/physics/archivi_materiali.h"
#include "components/verifiche_legge.h"
#include "xml/xml_node.h"

#include <QList>
#include <QString>

#include <bitset>
#include <QStringList>

#include <array>
#include <optional>

namespace mCalcoloComponente {

// --- Opaque component from its layers -----------------------------------------------

struct EsitoOpaco
{
    bool Calcolato = false;         // false: no layer, nothing written
    XmlNode Risultati13786;         // "Output" of the dynamic calculation (none when it failed)
    QStringList Risultati;          // column 2 of the results grid, rows 0..11
    float MassaFrontale = 0.0f;     // rounded to 3 decimals
    float MassaTotale = 0.0f;
    QString ErroreDinamico;         // why the EN ISO 13786 figures are 0, when they are
};

// The layers (internal side first) handed to the layer physics with the
// surface resistances; each layer's resistance is written into its row and an
// empty plaster cell becomes "0". A layer given by its conductance enters with
// conductivity = conductance x thickness, while its row keeps what it shows.
// `doc13786` is the exchange document of the dynamic calculation (none: a
// scratch one is used).
EsitoOpaco CalcolaOpacoDaStrati(QList<StratoMostrato>& strati, const QString& rsi, const QString& rse,
                                const ArchiviMateriali& archivi, const XmlNode& doc13786 = XmlNode());

// --- Layer grid ----------------------------------------------------------------------

// Fills the row from the material of the code (upper case expected). An empty
// code empties the row; a "#" code leaves it as it is. True when the code is an
// archive code that neither archive holds (the row is left as it was).
bool CaricaMaterialeStrato(StratoMostrato& strato, const QString& codice, const ArchiviMateriali& archivi);

// The number format of a conductivity in the layer grid and in a stored layer:
// three decimals, four when the value has a fourth (EPS 0.0375), so that the
// grid shows the value the editor, the stored resistance and the engine use.
const char* FormatoConduttivita(double conduttivita);
QString TestoConduttivita(double conduttivita);

// The thickness [m] at which the equivalent conductivity of a masonry, block
// or slab material (categories MUR, BLO, SOL) holds, as its description
// states it ("lambda equiv. a 40 mm", "sp. 250 mm"); none for other materials
// or a description without one.
std::optional<double> SpessoreDiRiferimento(const QString& categoria, const QString& descrizione);
// The warning for a layer of such a material typed at another thickness
// (the typed one is kept: the material may be meant for it); none otherwise.
std::optional<QString> AvvisoSpessoreEquivalente(const StratoMostrato& strato, double spessore);

// The thickness rule; the message when the thickness is refused.
std::optional<QString> VerificaSpessoreStrato(const StratoMostrato& strato, double spessore);
// A typed conductivity: above 0 and not below the physical minimum.
std::optional<QString> VerificaConduttivitaStrato(double conduttivita);

// Rows without a code removed, the others in their order.
void EliminaStratiVuoti(QList<StratoMostrato>& strati);

struct EsitoStratigrafia
{
    int Riga = -1;                  // index in the list; -1 when every row passes
    int Colonna = 0;                // grid column of the faulty cell
    QString Messaggio;
};

// The check of every layer before a calculation: an empty list gets one
// empty row first; "#" rows given by a conductance get their equivalent
// conductivity written. A layer whose conductivity and conductance are both
// not above 0 is refused, an archive layer too (it would add no resistance).
EsitoStratigrafia VerificaStratigrafia(QList<StratoMostrato>& strati, const ArchiviMateriali& archivi,
                                       bool verificaCondensa);

// The layer commands; `corrente` is the current row (-1 none) and is moved
// with the row. "elimina" and "azzera" act only when `confermato` (the user
// answered OK); the caller asks. False and a message for "duplica" without a
// current row.
enum class ComandoStrato { Aggiungi, Elimina, SpostaSu, SpostaGiu, Duplica, Azzera, Nessuno };
ComandoStrato ComandoDaTag(const QString& tag);
bool EseguiComandoStrati(QList<StratoMostrato>& strati, ComandoStrato comando, int& corrente, bool confermato,
                         QString* messaggio = nullptr);

// The row of a material dropped from the materials browser: fields 0..9 in
// the grid's column order, field 10 the vapour permeability, the last field
// "Materiali". Nothing for any other text.
std::optional<StratoMostrato> StratoDaTestoTrascinato(const QString& testo);

// The solar absorption factor of the outermost layer from its material's
// colour: "S" 0.9, "M" 0.6, "C" 0.3; 0 for a "#" layer, an unknown material
// or colour.
float FattoreAssorbimento(const QList<StratoMostrato>& strati, const ArchiviMateriali& archivi);

// --- Windows -------------------------------------------------------------------------

// Column 9 of the four total rows (resistance, U, added resistance, U with the
// shutters), "0.000". A window whose U is 0 shows 0 in every row, so no stale
// figure survives.
QStringList TotaliSerramento(float u, const QString& fShut, const QString& deltaR);

// The figures of one window editor, as its boxes read.
struct ValoriFinestra
{
    float Ag = 0, Af = 0, Ap = 0, Lg = 0, Ug = 0, Uf = 0, Up = 0, Psi = 0, Uw = 0;
    // The values nobody gave yet (their box empty), in the row's order: the
    // row shows them empty, not as 0.
    std::bitset<9> Ignoti;
    int Lastre = 1;
    float EmissivitaUltimaLastra = 0;  // the outer glass of a coupled window
    float UgAccoppiata = 0;            // its glazing U
};

// The row of a window in the results grid, columns 1..9, "0.000"; a value
// not given and a Uw not worked out (0) are empty cells.
QStringList RigaFinestra(const ValoriFinestra& f);

struct EsitoSerramento
{
    QList<QStringList> Righe;       // window rows (one, or two for a double window)
    float U = 0.0f;                 // without shutters
    QString Errore;
};

// The window kinds: 0 single, 1 double, 2 coupled. `interna` and `esterna`
// carry each editor's Uw; the coupled window's Ug and Uw are computed here.
EsitoSerramento CalcolaSerramento(int tipoSerramento, float rsi, float rse, float distanza,
                                  const ValoriFinestra& interna, const ValoriFinestra& esterna);

// --- Typed results -------------------------------------------------------------------

struct EsitoRisultatiManuali
{
    int Riga = -1;                  // -1: accepted
    int Colonna = 2;
    int Codice = 0;                 // standard message 1 or 2
};

// The results an opaque component's user typed (column 2, rows 0..11).
EsitoRisultatiManuali VerificaOpacoManuale(const QStringList& valori);

// --- Law checks ----------------------------------------------------------------------

// Whether the summer checks are required at the site.
struct StatoIrradianza
{
    bool Massa = false, Periodica = false;  // ticks of the two summer columns
    bool TestoCambiato = false;
    QString Testo;                           // tool tip of the summer columns
};
StatoIrradianza ImpostaVerificaIrradianza(const XmlNode& valoriClimatici, float limiteIrradianza);

// The position text the law checks start from for an opaque component's
// position index; empty when none.
QString GiacituraVerificheDaIndice(int giacitura, const QString& proceduraLimitiU);

struct IngressoVerifiche
{
    QString Tipo;                   // "Opaco", "Trasparente", "Pavimento", ...
    QString Giacitura;              // the position of the check grid
    bool Trasmittanza = false, Massa = false, Periodica = false, Condensa = false;
    int TipoSerramento = 0;         // 0 single, 1 double, 2 coupled
    float U = 0, Ug = 0, M = 0, Y = 0;  // the checked values, as the results grid shows them
    // Whether the results grid holds each value: a value not calculated
    // (a required field missing) gives a limit but no verdict.
    bool UNota = true, UgNota = true, MNota = true, YNota = true;
    // The limit cells of the check grid as the previous refresh left them.
    QString CellaLimiteMassa, CellaLimitePeriodica;
    QString CondensaSuperficiale, CondensaInterstiziale;
};

struct EsitoVerifiche
{
    bool Riuscito = true;           // false: climate data missing (message posted)
    // Row 2 of the check grid, columns 0..2.
    std::array<QString, 3> Limiti{};
    VerificheMostrate Griglia;      // rows 0..11 of the check-results grid
};

// The limit of a summer check for the check grid: "n.r." when not required,
// "-" without a limit.
QString TestoLimiteEstivo(const QString& richiesta, float limite);

// The checks ticked, run after a calculation (or to refresh the limits): the
// transmittance against its limit (and the glass one for a single or coupled
// window), the two summer checks, the condensation verdicts.
EsitoVerifiche EseguiVerificheLegge(const mAllineamentoStrutture::TabelleVerifiche& tabelle,
                                    const IngressoVerifiche& ingresso);

// The rows of the check-results grid shown for the ticks.
std::array<bool, 12> RigheVerificheVisibili(const IngressoVerifiche& ingresso, bool esisteLimiteVetro);

} // namespace mCalcoloComponente
