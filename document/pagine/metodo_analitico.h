#pragma once
// The analytic method of UNI/TS 11300-2 Appendix B.3: the default values the
// standard gives from the heat input at the burner, and the reactions of the
// analytic generator page's choices on its page state (what each choice
// fills, clears or presets), with the arrangement of the page's blocks that
// the choices make. The option lists are those of ListeImpianto.
//
// Powers are in kW, losses in per cent. Each formula works in single
// precision with double intermediate arithmetic; "rounded to n decimals" is
// the value written with n fixed decimals and read back.

#include "document/pagine/impianto_campi.h"

#include <cstdint>

struct PaginaGeneratoreAnalitico;

namespace metodoAnalitico {

// Waf = (2 Φcn + 100) / 1000, 3 decimals; 0.100 for no heat input.
float CalcolaPotenzaWaf(float potenza);
// Wbr by the appliance (0 atmospheric: (40 + 0.148 Φcn) / 1000; 1 forced
// draught: 45 Φcn^0.48 / 1000), 3 decimals; 0 for another type or Φcn <= 0.
float CalcolaPotenzaWbr(std::int16_t tipo, float potenza);
// P'gn,env = a - b log10 Φcn by the insulation class, floored at 0, 2
// decimals; 0 for another class or Φcn <= 0.
float CalcolaPerditeMantello(std::int16_t classe, float potenza);
// Φcn,min by the burner fuel of prospetto B.19 (0 gas: 0.3 Φcn; 1 liquid:
// 0.5 Φcn), unrounded. No fuel (-1) clears the fan type and sets Wbr,min to
// 0 (result 0); a fuel with a fan type chosen writes Wbr,min from the result;
// any other type touches neither and gives 0.
float CalcolaPotenzaMinimaFocolare(std::int16_t tipo, float potenza, int& tipoVentilatore, CampoNumero& wbrMin);
// Wbr,min = k Φcn,min by the fan of prospetto B.21 (0.002, 0.003, 0.004,
// 0.02), 2 decimals; 0 for another type.
float CalcolaPotenzaAusiliariMinima(std::int16_t tipo, float potenzaMinima);

// A single-precision result as the page writes it into a field: its plain
// text with 7 significant digits (so 0.01f is 0.01, not 0.00999999977).
double Numero(float valore);

// --- Reactions of the page's choices (the page state changes; what the page
// shows follows from Disposizione) ---------------------------------------------

// Test-data origin: 0 declared, 1 measured on site, 2 UNI/TS 11300-2 default values.
void CambiaOrigineDati(PaginaGeneratoreAnalitico& p, int indice);
// Generator kind: 0 single-stage, 1 multi-stage or modulating, 2 modular.
void CambiaTipoGeneratore(PaginaGeneratoreAnalitico& p, int indice);
// The condensing box.
void CambiaCondensazione(PaginaGeneratoreAnalitico& p, bool condensazione);
// Fuel of the condensing data: Hi, Vair,st,dry, Vfl,st,dry, MH2O,st.
void CambiaCombustibileCondensazione(PaginaGeneratoreAnalitico& p, int indice);
// Boiler kind: P'ch,on.
void CambiaTipoCaldaia(PaginaGeneratoreAnalitico& p, int indice);
// Burner and chimney height: P'ch,off.
void CambiaTipoBruciatore(PaginaGeneratoreAnalitico& p, int indice);
void CambiaAltezzaCamino(PaginaGeneratoreAnalitico& p, int indice);
// Casing insulation: P'gn,env, only with the UNI/TS default-values origin.
void CambiaIsolamento(PaginaGeneratoreAnalitico& p, int indice);
// Modulation: O2,fl,dry,min.
void CambiaModulazione(PaginaGeneratoreAnalitico& p, int indice);
// Prospetti B.19 (Φcn,min), B.20 (P'ch,on,min, Θgn,test; a condensing boiler
// ticks condensing operation) and B.21 (Wbr,min).
void CambiaProspettoB19(PaginaGeneratoreAnalitico& p, int indice);
void CambiaProspettoB20(PaginaGeneratoreAnalitico& p, int indice);
void CambiaProspettoB21(PaginaGeneratoreAnalitico& p, int indice);
// Auxiliaries' origin: declared or measured Wbr and Waf start empty; the
// UNI/TS defaults compute Waf.
void CambiaOrigineEnergiaAusiliaria(PaginaGeneratoreAnalitico& p, int indice);
// Appliance kind: Wbr.
void CambiaTipoApparecchio(PaginaGeneratoreAnalitico& p, int indice);
// Leaving the heat input: with a positive value, the reference power when it
// is still 0, then the values the origins take from the standard (Waf, Wbr,
// P'gn,env, Φcn,min and Wbr,min).
void EsciDaPotenzaFocolare(PaginaGeneratoreAnalitico& p);
// The values derived from the heat input alone, as leaving it computes them
// (the reference power apart).
void DerivaDaPotenzaFocolare(PaginaGeneratoreAnalitico& p);

// The flue-gas to return-water temperature differences from the two
// efficiencies [%]: 0 when either is 0.
float DifferenzaFumiAcquaPmin(float rendimentoPmin, float rendimentoPn);
float DifferenzaFumiAcquaPn(float rendimentoPmin, float rendimentoPn);

// Which blocks and fields the choices show and enable.
struct Disposizione {
    bool OrigineDatiAbilitata = false;      // tdbOrigineDati: a kind is chosen
    bool CondizioniDiProva = false;         // FrameCondizioniDiProva
    bool TipoCaldaia = false;               // crnTipoCaldaia (the four lists)
    bool ValoriProvaDigitati = false;       // the five test values typed
    bool AltezzaCaminoAbilitata = false;
    bool DatiAggiuntivi = false;            // FrameDatiAggiuntivi
    bool ComboAggiuntivi = false;           // crnComboAggiuntivi (B.19 .. B.21)
    bool VentilatoreAbilitato = false;      // TDBProspettoB21
    bool DatiAggiuntiviDigitati = false;    // Φcn,min, P'ch,on,min, Wbr,min
    bool Modulare = false;                  // crnModulare
    bool CasellaCondensazione = false;      // ckCondensazione
    bool Condensazione = false;             // frameCondensazione
    bool ModulazioneAbilitata = false;
    bool OssigenoUmiditaDigitati = false;   // O2 and humidity fields
    bool FattoreCarico = false;             // FrameFattoreCarico
    bool ApparecchioAbilitato = false;      // TDBTipoApparecchio
    bool AusiliariDigitati = false;         // txtWbr, txtWaf

    bool operator==(const Disposizione&) const = default;
};
Disposizione DisposizioneDi(const PaginaGeneratoreAnalitico& p);

} // namespace metodoAnalitico
