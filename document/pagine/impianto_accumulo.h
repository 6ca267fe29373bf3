#pragma once
// Page state of the three storage pages (space heating, domestic hot water,
// solar storage): the storage switch, the loss origin, the hourly losses, the
// unheated-room box and the values of the storage-loss control.

#include "document/pagine/impianto_campi.h"

#include <QList>
#include <QStringList>

// The values of the storage-loss control and the page's own choices. The
// first, ninth and tenth fields are the page's; the others the control's.
struct DatiAccumulo {
    // An empty box is no value (not 0): it stays empty in the file.
    int OrigineAccumulo = 0;
    CampoSingolo SuperficieEsterna;     // m2
    CampoSingolo SpessoreIsolante;      // m
    CampoSingolo ConduttivitaIsolante;  // W/(m K)
    CampoSingolo KBoll;                 // W/K
    int OrigineKBoll = 0;               // 0 formula 32, 1 entered, -1 none
    CampoSingolo TMediaAccumulo;        // degrees C
    CampoSingolo TAmbiente;             // degrees C
    int InAmbienteNonRiscaldato = 0;
    float PerditeOrarie = 0.0f;         // Wh

    bool operator==(const DatiAccumulo&) const = default;
};

struct PaginaAccumulo {
    // The solar storage instance is always present, with computed losses in
    // an unheated room.
    enum class Ambito { Riscaldamento, ACS, Solare };

    Ambito Tipo = Ambito::Riscaldamento;
    bool AccumuloPresente = false;      // fraAccumulo
    int OrigineDati = 0;                // cboOrigineDati: 0 computed, 1 hourly losses entered
    CampoNumero Qls;                    // txtQls [Wh]
    bool AmbienteNonRiscaldato = false; // chkAmbienteRisc
    DatiAccumulo Dati;                  // the storage-loss control

    explicit PaginaAccumulo(Ambito tipo = Ambito::Riscaldamento) : Tipo(tipo) { ResetForm(); }

    // Origin 0, the storage-loss control cleared (Ust entered by hand, empty
    // fields), box unticked, no hourly losses, storage switched off; the solar
    // instance is switched on with its fixed choices.
    void ResetForm();
    // Switching the storage off clears the control, the box and the hourly
    // losses; the solar instance cannot be switched off.
    void ImpostaAccumuloPresente(bool presente);
    // Clears the storage-loss control's values.
    void AzzeraDatiAccumulo();

    bool operator==(const PaginaAccumulo&) const = default;
};

// The storage-loss values that are missing for the losses to be computed, as
// the storage page names them: Ust (or, with formula 32, the outer surface,
// the insulation thickness and conductivity) and the mean water temperature.
// A tank without them would be calculated as loss-free. Empty when complete.
QStringList PerditeAccumuloMancanti(const DatiAccumulo& d);

// The range of each number the storage-loss calculation reads, one table for
// the page that refuses a value outside it (in every mode that uses the value)
// and for the data check that names one read from a file. `percorso` is the
// path below "Perdite_Accumulo".
struct IntervalloAccumulo {
    // The mode that reads the value: computed losses (either origin of Ust),
    // computed losses with Ust from formula 32, hourly losses typed.
    enum class Modo { PerditeCalcolate, FormulaUst, PerditeOrarie };
    const char* percorso;
    const char* campo;      // the page's caption
    float minimo;
    bool zeroMancante;      // 0 is a value nobody typed (missing, not out of range)
    float massimo;
    Modo modo;
};
const QList<IntervalloAccumulo>& IntervalliAccumulo();
// The entry of `percorso`; nullptr for a path the table does not hold.
const IntervalloAccumulo* IntervalloAccumuloDi(const char* percorso);
