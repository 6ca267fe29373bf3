#pragma once
// The working copy of the component shown in the components editor, and the
// editor's reactions on it: the position that sets the surface resistances,
// the kind that trims the position list, the glazing type that gives g, the
// shutter kind and permeability that give the added resistance, the origins
// that lock or clear their boxes, the field rules, the panel arrangement of
// each kind and the answers of the standard tables. The editor window binds
// its controls to this record and calls these functions; tests call them
// headless.
//
// Numbers are held as the texts the boxes show (the locale's symbols) and
// read as the boxes read them: an empty or non-numeric text is 0. A choice is
// the list index, -1 for none.

#include <QString>
#include <QStringList>

#include <functional>

// The editor's fields, by the names of its controls.
enum class CampoStruttura {
    txtCodice,
    txtDescrizione,
    txtDescrizione1,
    cboComponente,
    cboSpeciali,
    cboGiacitura,
    txtRsi,
    txtRse,
    txtFattoreAssorbimentoSolare1,
    txtTrasmittanzaCass,
    cboClasseUm,
    txtUmRel,
    txtRicambioCost,
    txtG,
    txtV,
    txtRic1,
    txtRic2,
    txtUmCritica,
    txtMediaTemp,
    cboTipoPonteTermico,
    cboDimensioni,
    TxtTrasmittanzaPT,
    txtDR,
    txtEmissivita,
    cboTipotapparella,
    cboPermeabilita,
    txtFShut,
    txtggl,
    cboTipoVetro,
    txtDistanzaTelai,
};

// Kinds and sub-kinds by list index.
namespace TipoStruttura {
constexpr int Nessuno = -1;
constexpr int Opaco = 0;
constexpr int Trasparente = 1;
constexpr int PonteTermico = 2;
constexpr int Speciale = 3;
constexpr int Pavimento = 0;   // sub-kind of Speciale
constexpr int Cassonetto = 1;  // sub-kind of Speciale
} // namespace TipoStruttura

struct ComponenteEditor
{
    // General data
    QString Codice, Descrizione, Descrizione1;
    int TipoComponente = -1;
    int TipoSpeciale = -1;
    int OrigineDatiOpaco = 0;       // 0 "Da stratigrafia", 1 "Inserimento manuale"
    int Giacitura = -1;
    QStringList VociGiacitura;      // the position list as offered (8 entries; 6 for a window)
    QString Rsi, Rse;
    int TipoSerramento = 0;         // 0 single, 1 double, 2 coupled
    int OrigineDatiFinestrati = 0;  // 0 analytic, 1 manual
    QString DistanzaTelai;
    int TipoPavimento = 0;

    // Opaque panel and roller-shutter box
    QString FattoreAssorbimento;
    int OrigineCassonetti = 1;      // 0 prospetto A.2, 1 manual
    QString TrasmittanzaCassonetto;

    // Shutters
    bool Tapparelle = false;
    int OrigineTapparelle = 1;      // 0 prospetto C.4, 1 manual
    int TipoTapparella = -1;
    int Permeabilita = -1;
    QString FShut, DR;

    // Solar gains
    QString Emissivita;
    int OrigineGgln = 0;            // 0 prospetto 13, 1 manual
    int TipoVetro = -1;
    QString Ggl;

    // Thermal bridge
    int OrigineDatiPonteTermico = 0; // 0 UNI EN ISO 14683:2008, 1 manual
    int TipoPonteTermico = -1;
    int Dimensioni = -1;
    int ImmaginePonteTermico = 0;   // the catalogue picture of the family
    QString TrasmittanzaPT;

    // Hygrothermal check
    bool StrutturaLeggera = false;
    QStringList VociVerso;
    int Verso = 0;
    int OrigineTempInt = 0;
    int OrigineDatiPressInt = 0;    // 0 classes ... 4 manual
    int ClasseUm = -1;
    QString UmRel, RicambioCost, G, V, Ric1, Ric2, UmCritica, MediaTemp;

    // Law checks (row 1 of the check grid) and the position text they use
    bool VerificaTrasmittanza = false;
    bool VerificaTrasmPeriodica = false;
    bool VerificaMassa = false;
    bool VerificaCondensa = false;
    QString GiacituraVerifiche;

    ComponenteEditor();

    // Every field back to its default (AzzeraVideata): texts empty, the
    // critical humidity 80, the shutter use factor 0.6, the emissivity
    // 0.837; window single, shutter and box origins manual, every other
    // origin its first entry; kind, sub-kind, position and the catalogue
    // choices none; law checks unticked.
    void AzzeraVideata();

    // The kind chosen: windows offer the six positions without ground, the
    // other kinds keep or get back all eight; the position text of the law
    // checks is cleared; the outer-side list is refilled. In the project's
    // editor a window is always a light structure for the hygrothermal check.
    void ScegliTipoComponente(int tipo, bool progetto);
    // Rsi and Rse of the position (0.13/0.04, 0.10/0.04, 0.17/0.04,
    // 0.13/0.13, empty for the two internal floors, 0.13/0, 0.17/0), "0.00".
    void ScegliGiacitura(int giacitura);
    // The outer sides of the kind: "Esterno", "Interno" for a window, else
    // "Esterno", "Interno", "Terreno"; the first selected.
    void CaricaListaVerso(int tipo);
    // The box U origin: the table empties and locks the box; manual keeps it.
    void ScegliOrigineCassonetti(int origine);
    // The shutters ticked or not: unticking resets the five shutter fields.
    void ScegliTapparelle(bool presenti);
    // Shutter kind or permeability changed: the added resistance of
    // prospetto C.4 ("0.00"; 0 without a permeability).
    void AggiornaResistenzaTapparelle();
    // g of prospetto 13 for the glazing type ("0.00"); nothing without one.
    void ScegliTipoVetro(int tipo);
    // The g origin: manual clears the glazing type and the g box.
    void ScegliOrigineGgln(int origine);

    // Which boxes are editable under the current origins.
    bool CassonettoModificabile() const { return OrigineCassonetti != 0; }
    bool DRModificabile() const { return OrigineTapparelle != 0; }
    bool GglModificabile() const { return OrigineGgln != 0; }
    bool PsiModificabile() const { return OrigineDatiPonteTermico != 0; }

    // The hygrothermal inputs take part in the checks.
    bool CancelloIgrometrico() const;
    // The kind text the law limits are looked up by ("Opaco", "Trasparente",
    // "Pavimento", ...).
    QString TestoTipoVerifiche() const;
};

// g of UNI/TS 11300-1 prospetto 13 for a glazing type; 0 outside the list.
double GVetro(int tipoVetro);

// --- Field rules ---------------------------------------------------------------------

struct EsitoRegolaStruttura
{
    bool Rifiutato = false;
    int Codice = 0;                  // standard message 1, 2 or 7; 0 with no message
    bool FuocoOrigineCassonetti = false; // the focus goes to the box origin list
    bool ApriIgrometrica = false;    // open the hygrothermal section, first sheet
    bool ApriApportiSolari = false;  // open the solar-gains section
    bool CaricaDaArchivio = false;   // look the code up in the archive
};

struct AmbienteRegole
{
    bool ValidazioneInCorso = false;
    // The absorption factor from the colour of the outermost layer (0: none).
    std::function<double()> FattoreDaColore;
};

// The one rule of a field, applied to the record: the value is read, tested,
// and rewritten where the rule says so (formats, defaults written after a
// refusal). Fields without a rule are accepted.
EsitoRegolaStruttura ValidaCampoStruttura(ComponenteEditor& c, CampoStruttura campo,
                                          const AmbienteRegole& ambiente = {});

// The text a number box of the editor shows, held in the record; none for
// the lists and for the code and descriptions.
QString* TestoNumero(ComponenteEditor& c, CampoStruttura campo);
// A stored 0 that a box's own rule refuses (a surface resistance, an
// emissivity, a box's U) is a value nobody typed: the box shows it empty, so
// that the rule and the calculation name it as missing. A 0 the rule accepts
// stays as it is.
void SvuotaZeriRifiutati(ComponenteEditor& c);
// The same for one box (a value another editor gives it).
void SvuotaZeroRifiutato(ComponenteEditor& c, CampoStruttura campo);

// The fields the whole-component check runs the rules over, in order.
QList<CampoStruttura> CampiDaVerificare(const ComponenteEditor& c, bool progetto);
// The law checks need a position.
bool GiacituraRichiesta(const ComponenteEditor& c);

// A manual window: the glass area and Uw of each window row must be above 0.
// Returns the row (2 or 3) and column (1 or 9) that fails, with its message,
// or row -1 when both rows pass.
struct EsitoSerramentoManuale
{
    int Riga = -1;
    int Colonna = -1;
    QString Messaggio;
};
EsitoSerramentoManuale VerificaSerramentoManuale(int tipoSerramento, const std::function<QString(int, int)>& cella);

// --- Panel arrangement ---------------------------------------------------------------

struct DisposizioneStruttura
{
    // rows of the general box
    bool crnSpeciali = false, crnSerramentoDoppio = false, crnDistanzaTelai = false, crnOriginedatiOpaco = false,
         crnTipoPavimento = false, crnGiacitura = false, GBoxRs = false, GBoxVerifiche = false;
    // panels under it, in this order
    bool crnOpaco = false, TabComposizione = false, GBoxFattoreSolare = false, GBoxTrasmittanzaCass = false,
         fraPT = false, TabSerramenti = false, SecondaScheda = false, TabResTapparelle = false,
         TabApportiSolari = false, TabPavimenti = false, TabVerificaIgrometrica = false, GBoxRisultati = false,
         vsVerifiche = false;
    // shutters rows, solar-gains rows, thermal-bridge rows
    bool crnTipoTapparella = false, crnTipoVetro = false, crnUNIPT = false;
    // law-check columns 1 to 3
    bool Colonna1 = false, Colonna2 = false, Colonna3 = false;
    // the results grid takes typed values
    bool RisultatiModificabili = false;
    QString TitoloRisultati;
    QString TitoloScheda0, TitoloScheda1, EtichettaDistanza;
};

// What the editor shows for the record, in the project's editor or the
// archive's; `limiteIrradianza` is the summer threshold of the procedure.
DisposizioneStruttura DisponiPannelli(const ComponenteEditor& c, bool progetto, double limiteIrradianza = 1.0);

// --- Standard-table answers ----------------------------------------------------------

enum class DestinazioneProspetto { txtDR, txtggl, cboTipoPonteTermico, txtRsi, txtRse, txtTrasmittanzaCass, Altro };

// Writes a picked value text ("?vlx?"-separated fields) into the record; the
// default target is the absorption factor. A text with too few fields or a
// list index that is not a number of the list is ignored whole. False when
// nothing was written.
bool RispostaProspetto(ComponenteEditor& c, DestinazioneProspetto destinazione, const QString& testo);
