#pragma once
// Page state of the solar thermal page. The solar storage is a page of its
// own (the storage page's solar instance, impianto_accumulo.h).

#include "document/pagine/impianto_campi.h"

#include <array>
#include <vector>

// One obstruction of the horizon: the three cells of its grid row.
struct OstruzioneSolare {
    CampoNumero AzimutScomparire;
    CampoNumero AzimutApparire;
    CampoNumero Altezza;

    bool operator==(const OstruzioneSolare&) const = default;
};

inline constexpr int MaxOstruzioniSolari = 9;
// The ground surface every month holds after a reset ("0,20 - Pietrisco").
inline constexpr int RiflettanzaPredefinita = 13;

struct PaginaSolareTermico {
    int Utilizzo = 3;                   // cboUtilizzo; 3 "Non previsto"
    int OrigineDati = -1;               // 0 manual, 1 UNI/TS 11300-4 Appendix C
    std::array<CampoNumero, 12> Qsolout{};  // kWh, January first
    int TipologiaCollettore = -1;
    int CalcoloPer = 0;                 // 0 area, 1 share of the need
    CampoNumero SuperficieApertura;     // m2
    CampoNumero PercentualeFabbisogno;  // %
    CampoNumero Inclinazione;           // degrees
    CampoNumero Azimut;                 // degrees
    int Nloop = -1;
    CampoNumero RendimentoCollettore;   // eta0
    CampoNumero CoeffScambio;           // (Ust)hx, W/K
    CampoNumero NloopDefinito = 0.8;    // the fixed loop efficiency
    int Uloop = -1;
    CampoNumero A1;
    CampoNumero A2;
    int IAM = -1;
    CampoNumero IAMValore;
    int Riflettanza = RiflettanzaPredefinita;      // position in the list (0 manual)
    std::array<int, 12> RiflettanzaMesi{};         // ground type 1 .. 15 of each month
    CampoNumero NumeroOstruzioni;       // the count field (empty after a reset)
    std::vector<OstruzioneSolare> Ostruzioni;      // one per grid row
    bool AccumuloAcqua = false;
    CampoNumero Vnom;                   // l
    bool RiscaldatoreAusiliario = false;
    int Integrazione = -1;
    CampoNumero Vbu;                    // l
    int PerditeDistribuzione = -1;
    bool CircolazioneForzata = false;
    int PotenzaAusiliari = -1;          // origin of the pumps' power
    CampoNumero PotenzaAusiliariValore; // W
    bool PotenzaAusiliariCalcolata = false;  // the field shows "CALC"

    PaginaSolareTermico() { ResetForm(); }

    void ResetForm();
    // The reflectance choice: a ground type puts it into every month.
    void CambiaRiflettanza(int indice);
    // The obstruction count (0 .. 9) sets the number of grid rows; rows kept
    // keep their cells.
    void ImpostaNumeroOstruzioni(int numero);
    // The plant has a solar storage: a use and its box ticked. The file keeps
    // the storage's values (the solar storage page) only then.
    bool AccumuloPresente() const { return Utilizzo != 3 && AccumuloAcqua; }

    bool operator==(const PaginaSolareTermico&) const = default;
};
