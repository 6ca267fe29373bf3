#pragma once
// Page states of the generator pages: the two roles (space heating, and the
// generator dedicated to domestic hot water), each with its method choice and
// its four method pages (precalculated efficiencies, Directive 92/42,
// analytic method, heat pump), and the water temperatures of the directive
// and analytic pages.

#include "document/pagine/impianto_campi.h"

#include <QString>

#include <array>

// The generator's water temperatures (the water-temperature control). The
// monthly arrays are indexed 1 .. 12. A default-constructed record is all
// zero; the control's blank values come from Azzera.
struct DatiTemperatureAcqua {
    int Origine = 0;                    // 0 computed, 1 manual, -1 none
    std::array<float, 13> TemperatureMandata{};
    std::array<float, 13> TemperatureRitorno{};
    double TipoRegolazione = 0.0;       // a list position held as a Double, -1 none
    double EsponenteCurva = 0.0;
    double TemperaturaMandataProgetto = 0.0;
    double TemperaturaRitornoProgetto = 0.0;
    double TemperaturaSetpoint = 0.0;
    double PotenzaTerminali = 0.0;      // kW
    double TemperaturaAmbienteProgetto = 0.0;
    double TemperaturaMediaRete = 0.0;
    int OrigineTemperaturaRete = 0;     // -1 none
    int TipoRete = 0;                   // -1 none

    // No origin, regulation or network chosen, every value 0.
    void Azzera();
    // The DHW-only generator's control: manual entry, flow 40 and return 15
    // in every month.
    void ImpostaSoloManuale();

    bool operator==(const DatiTemperatureAcqua&) const = default;
};

// The energy carrier shared by three method pages.
struct VettoreEnergetico {
    int TipoCombustibile = -1;          // position in ListaCombustibili
    CampoNumero FattoreConversioneEP;
    CampoNumero FattoreEmissioneCO2;
    QString UnitaMisura;                // the editable unit box's text
    CampoNumero PCI;                    // kWh per unit

    // A fuel choice puts the fuel's factors, unit and lower heating value;
    // no choice changes nothing.
    void CambiaCombustibile(int indice);

    bool operator==(const VettoreEnergetico&) const = default;
};

struct PaginaGeneratoreRendPrecalcolati {
    QString Descrizione;
    int TipoGeneratore = -1;            // cmbTipoGeneratore
    QString TipologiaGeneratore;        // derived from the class
    QString TipoBruciatore;
    QString FluidoTermovettore;
    CampoNumero PotenzaNominale;
    CampoNumero Rendimento100;
    CampoNumero Rendimento30;
    CampoNumero RendimentoCombustione;
    CampoNumero PotAuxPn;
    int PompaPrimaria = 0;              // check value
    VettoreEnergetico Vettore;
    int RapportoPotenze = -1;           // F1, position in ListaRapportoPotenze(TipoGeneratore)
    int DT = -1;                        // F7
    int TemperaturaRitorno = -1;        // F7
    bool F1Abilitato = false;           // crnF1
    bool F7Abilitato = false;           // crnF7
    bool TemperaturaRitornoAbilitata = false;
    int Antecedente96 = 0;              // check values
    int F2 = 0;
    int F2Accumulo = 0;
    int F3 = 0;
    int F4 = 0;
    int F5 = 0;
    int F6 = 0;

    PaginaGeneratoreRendPrecalcolati() { ResetForm(); }
    void ResetForm();
    // The generator class's reaction: derived texts, the efficiencies it asks
    // for, the correction groups, the F1 items, correction boxes unticked.
    void CambiaTipoGeneratore(int indice);
    // A flue-gas class enables the return-temperature choice.
    void CambiaDT(int indice);

    bool operator==(const PaginaGeneratoreRendPrecalcolati&) const = default;
};

struct PaginaGeneratoreDirettiva {
    QString Descrizione;
    int TipoGeneratore = -1;            // TDBtipoGeneratore
    int TipoBruciatore = -1;            // TDBtipoBruciatore
    int Ubicazione = -1;                // TDBUbicazioneGeneratore
    VettoreEnergetico Vettore;
    DatiTemperatureAcqua TemperatureAcqua;  // the page's water-temperature control
    CampoNumero PotenzaTermicaUtile;
    CampoNumero RendPotenzaNominale;
    CampoNumero PotenzaUtileIntermedia;
    CampoNumero RendPotenzaIntermedia;
    CampoNumero FrazionePerditeCaricoNullo;
    CampoNumero PerditeCaricoNullo;
    CampoNumero PotAuxPn;
    CampoNumero PotAuxPint;
    CampoNumero PotAuxPo;

    PaginaGeneratoreDirettiva() { ResetForm(false); }
    void ResetForm(bool soloACS);

    bool operator==(const PaginaGeneratoreDirettiva&) const = default;
};

struct PaginaGeneratoreAnalitico {
    QString Descrizione;
    CampoNumero PotenzaTermicaFocolare;
    CampoNumero PotenzaTermicaRiferimento;
    int Tipologia = -1;                 // TDBTipologiaGeneratore
    int Ubicazione = -1;
    int CircolazioneAcqua = -1;
    int TipoGeneratore = -1;            // TDBtipoGeneratore: 1 multistage, 2 modular
    VettoreEnergetico Vettore;
    int SistemaModulare = -1;
    CampoNumero NumeroModuli;
    int OrigineDati = -1;               // tdbOrigineDati: 2 UNI/TS table values
    DatiTemperatureAcqua TemperatureAcqua;
    int TipoCaldaia = -1;
    int TipoIsolamento = -1;
    int TipoBruciatore = -1;
    int AltezzaCamino = -1;
    CampoNumero P1chon;
    CampoNumero P1gnenv;
    CampoNumero P1choff;
    CampoNumero TemperaturaAmbienteTest;
    CampoNumero TemperaturaGeneratoreTest;
    int ProspettoB19 = -1;
    int ProspettoB20 = -1;
    int ProspettoB21 = -1;
    CampoNumero PcnMin;
    CampoNumero P1chonmin;
    CampoNumero Wbrmin;
    bool Condensazione = false;         // ckCondensazione
    CampoNumero RendimentoPmin;
    CampoNumero RendimentoPn;
    CampoNumero FumiAcquaPmin;
    CampoNumero FumiAcquaPn;
    int Modulazione = -1;
    CampoNumero O2flDryMin;
    CampoNumero O2flDry;
    CampoNumero Humair;
    CampoNumero Humfl;
    int CombustibileCondensazione = -1;
    CampoNumero PotereCalorificoInferiore;
    CampoNumero VolumeAriaStechiometrica;
    CampoNumero VolumeFumiSecchi;
    CampoNumero ProduzioneVaporAcqua;
    int OrigineDatiEnergiaAusiliaria = -1;
    int TipoApparecchio = -1;
    CampoNumero Wbr;
    CampoNumero Waf;
    bool FattoreCaricoImpostato = false;    // FrameFattoreCarico
    std::array<CampoNumero, 12> FattoriCarico{};  // January first

    PaginaGeneratoreAnalitico() { ResetForm(false); }
    void ResetForm(bool soloACS);
    bool GnMultiStadio() const { return TipoGeneratore == 1; }
    bool GnModulare() const { return TipoGeneratore == 2; }

    bool operator==(const PaginaGeneratoreAnalitico&) const = default;
};

struct PaginaPompaCalore {
    QString Descrizione;
    CampoNumero Pnom;                   // kW
    int TipoEnergia = -1;               // 0 electric, 1 chemical
    int TipoSorgente = -1;              // 0 constant, 1 variable outdoor temperature
    CampoNumero Cop;
    CampoNumero Tref;                   // degrees C
    int TipoCombustibile = -1;
    CampoNumero FattoreEmissioneCO2;

    // Every field empty, no choice (the member defaults).
    void ResetForm() { *this = PaginaPompaCalore{}; }

    bool operator==(const PaginaPompaCalore&) const = default;
};

// One role's page: its method choice and its four method pages.
struct PaginaGeneratore {
    int MetodoCalcolo = -1;             // cmbMetodoCalcolo: 0 .. 3
    PaginaGeneratoreRendPrecalcolati RendPrecalcolati;
    PaginaGeneratoreDirettiva Direttiva;
    PaginaGeneratoreAnalitico Analitico;
    PaginaPompaCalore PompaCalore;

    bool operator==(const PaginaGeneratore&) const = default;
};

struct StatoGeneratori {
    bool Combinato = false;             // ckCombinato of the heating page
    bool GeneratoreACSDedicato = false; // ckACS of the heating page
    PaginaGeneratore Riscaldamento;
    PaginaGeneratore ACS;

    StatoGeneratori() { ResetForm(); }
    // The new-project state: both boxes unticked, every method page reset
    // (the DHW role's water temperatures locked to manual 40/15), both roles
    // on the Directive 92/42 method.
    void ResetForm();
    // A role's generator as a new project has it (the ticks stay).
    void AzzeraGeneratore(PaginaGeneratore& generatore);
    // Ticking "combinato" unticks the dedicated DHW generator.
    void CambiaCombinato(bool combinato);
    // The dedicated DHW generator cannot be ticked while "combinato" is.
    void CambiaGeneratoreACSDedicato(bool dedicato);

    bool operator==(const StatoGeneratori&) const = default;
};
