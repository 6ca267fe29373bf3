#pragma once
// Page states of the domestic hot water pages: the zone's need page (its
// need entries and the zone's emission, generation, distribution and storage
// values), the building's DHW distribution page and the DHW primary circuit.

#include "document/pagine/impianto_appendice_a.h"
#include "document/pagine/impianto_campi.h"

#include <QString>
#include <QStringList>

#include <vector>

// --- Zone DHW need page ------------------------------------------------------------

// One need entry. A default-constructed record is all zero; the page's blank
// values come from PaginaACSQhw::AzzeraRecord.
struct DatiFabbisognoACS {
    QString Descrizione;
    int CalcoloPer = 0;                 // 0 dwellings, 1 other uses, 2 manual
    float SuperficieUtile = 0.0f;       // m2
    int NumeroUnita = 0;
    int TipoAttivita = 0;               // -1 none
    float NumeroLetti = 0.0f;
    float Vw = 0.0f;                    // l/day

    bool operator==(const DatiFabbisognoACS&) const = default;
};

struct PaginaACSQhw {
    std::vector<DatiFabbisognoACS> Elementi;

    // Emission
    int OrigineEtaEr = 0;               // cboACSOrigineDatiEtaEr
    CampoNumero EtaErog;                // txtACSEtaErog
    // Generation (autonomous water heaters)
    bool Generatore = false;            // chkGeneratore
    int OrigineGn = 1;                  // cboOrigineDatiGn
    int TipoApparecchio = -1;           // cboTipoApparecchio
    int Versione = -1;                  // cboVersione
    CampoNumero EtaGn;                  // txtACSEtaGn
    // Distribution
    int OrigineDistribuzione = 1;       // cboACSOrigineDatiDistribuzione
    CampoNumero EtaD;                   // TxtEtaD
    int TipologiaSistema = -1;          // cboTipologiaSistema
    CampoNumero CoefficientePerdita;    // txtACSCoefficientePerdita
    CampoNumero CoefficienteRecupero;   // txtACSCoefficienteRecupero
    // Storage
    bool Accumulo = false;              // chkAccumulo
    int OrigineAccumulo = 0;            // cboACSOrigineDatiAccumulo
    bool AmbienteNonRiscaldato = false; // chkAmbienteRisc
    CampoNumero QAcc;                   // txtACSQAcc

    PaginaACSQhw() { ResetForm(); }

    // The reset zone: emission efficiency 0.95 from the standard, no
    // autonomous heaters, manual origins with empty fields, one blank entry.
    void ResetForm();
    void AzzeraZonaVw(int riga);
    static void AzzeraRecord(DatiFabbisognoACS& d);
    // Drops the entries whose description is blank; always true.
    bool CompattaZoneVw();
    int AggiungiRiga();
    void EliminaRigaGriglia(int riga);
    void ScambiaElementi(int a, int b);
    int DuplicaElemento(int riga);

    // Reactions of the page's choices (the zone reader relies on them).
    // Emission origin 0 puts the standard's 0.95.
    void CambiaOrigineEtaEr(int indice);
    // Ticking or unticking the autonomous heaters; unticking sets the manual
    // origin and clears type, version and efficiency.
    void CambiaGeneratore(bool presente);
    // Origin 0 (prospetto 31) empties the efficiency; origin 1 clears type and
    // version.
    void CambiaOrigineGn(int indice);
    // A new appliance type clears the version.
    void CambiaTipoApparecchio(int indice);
    // A system type puts its prospetto 30 coefficients (0.12 or 0.08, 0.5).
    void CambiaTipologiaSistema(int indice);
    // The versions offered for the appliance type (empty when none).
    QStringList VersioniApparecchio() const;
};

// --- Building DHW distribution page ----------------------------------------------

// One DHW distribution section. A default-constructed record is all zero;
// the page's blank values come from PaginaACSDistribuzione::AzzeraRecord.
struct DatiDistribuzioneACS {
    QString Descrizione;
    bool Ricircolo = false;
    int MetodoDiCalcolo = 0;            // 0 Appendix A, 1 prospetto 30
    int TipoDiSistema = 0;              // -1 none
    // Empty: nothing typed (0 is a coefficient the user may give).
    CampoSingolo CoefficientePerdita = 0.0f;
    CampoSingolo CoefficienteRecupero = 0.0f;
    DatiAppendiceA AppendiceA;
    bool PompePresenti = false;
    float FvPompa = 0.0f;
    int VelocitaPompa = 0;
    DatiWpo Wpo;

    bool operator==(const DatiDistribuzioneACS&) const = default;
};

struct PaginaACSDistribuzione {
    std::vector<DatiDistribuzioneACS> Elementi;

    PaginaACSDistribuzione() { ResetForm(); }

    void ResetForm();
    void AzzeraZonaDist(int riga);
    static void AzzeraRecord(DatiDistribuzioneACS& d);
    // Drops the sections whose description is blank; always true.
    bool CompattaZoneDist();
    int AggiungiRiga();
    void EliminaRigaGriglia(int riga);
    void ScambiaElementi(int a, int b);
    int DuplicaElemento(int riga);
};

// --- DHW primary circuit page ------------------------------------------------------

struct PaginaACSCircuitoPrimario {
    bool Presente = false;              // fraCP
    int Collegamento = -1;              // cboDistanzaSerbGenCP
    DatiAppendiceA AppendiceA;          // the pipe panel's data
    bool PompePresenti = false;         // chkPompe
    int VelocitaPompa = -1;             // cboFvPompa
    DatiWpo Wpo;                        // the pump control's data

    PaginaACSCircuitoPrimario() { ResetForm(); }

    void ResetForm();
    // Unticking the frame clears the connection choice.
    void ImpostaPresente(bool presente);
    // The pipe data are used (shown, read back) for connections 1 and 2.
    bool UsaAppendiceA() const { return Collegamento == 1 || Collegamento == 2; }

    bool operator==(const PaginaACSCircuitoPrimario&) const = default;
};
