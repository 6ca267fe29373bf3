#pragma once
// The Appendix A pipe data ("Appendice_A") that the heating distribution
// sections, the DHW distribution sections and the DHW primary circuit each
// write below their own element.

#include "document/sezioni/sezioni_comuni.h"
#include "xml/xml_node.h"

struct DatiAppendiceA;

namespace SystemInfo {

// Appends "Appendice_A" as the last child of the parent. Every element is
// written whatever the origin, type or position.
void ScriviAppendiceA(const XmlNode& padre, const DatiAppendiceA& d);

// How an owner reads its copy back.
struct OpzioniAppendiceA {
    // The heating mean-temperature data ("Riscaldamento" of
    // "Dati_Temperatura_Media") and the cooling ones.
    bool TemperaturaRiscaldamento = true;
    bool TemperaturaRaffrescamento = false;
    // Missing container elements are reported (the distribution lists) or
    // read as empty ones (the primary circuit).
    bool Rigorosa = true;
    // Works out TrasmittanzaDaCalcolare from what was read.
    bool DerivaTrasmittanzaDaCalcolare = true;
    // The host offers the manual mean water temperature alone (the hot water
    // networks, a primary circuit): its page stores that choice as the first
    // entry of its one-entry list, code 1.
    bool SoloTemperaturaManuale = false;
};

// Fills d from the first "Appendice_A" below the owner's element; nothing
// when there is none (reported when the reading is strict). The insulation
// layers are at most five: a larger count is clamped and reported, and the
// walk stops at the first element that is not a "Strato".
void LeggiAppendiceA(const XmlNode& proprietario, DatiAppendiceA& d, const OpzioniAppendiceA& opzioni,
                     Sezioni::EsitoLettura& esito);

// The same for an owner whose method or tick leaves the record unused
// (hidden): taken whole when it is stored, reads without a fault and is
// written back as the file holds it, so that the next save keeps it; it
// never stops a read. A value in it that is no number or no entry of its
// list is named in `esito` and left out; the others are taken.
void LeggiAppendiceANascosta(const XmlNode& proprietario, DatiAppendiceA& d, const OpzioniAppendiceA& opzioni,
                             Sezioni::EsitoLettura& esito);

// The rule that tells whether the transmittance depends on the water
// temperature (the grids show "CALC").
void DerivaTrasmittanzaDaCalcolare(DatiAppendiceA& d);

} // namespace SystemInfo
