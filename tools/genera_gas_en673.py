#!/usr/bin/env python3
"""Writes components/physics/vetri_en673_dati.h: the EN 673 gas properties at 10 C and
the Nusselt constants the glazing-gap calculation uses, read from their transcriptions.

    python3 tools/genera_gas_en673.py [CARTELLA_FONTI] [FILE_H]

Without arguments it reads tools/fonti/climate/en673-gases/en673_gas_properties_10C.csv
and en673_nusselt_constants.csv and writes the committed
components/physics/vetri_en673_dati.h. The rows follow the program's indices (gas: air,
argon, SF6, krypton, xenon; orientation: vertical, horizontal, 45 degrees), not the order
of the files; every value is copied as written, as a float literal."""
import argparse
import csv
from pathlib import Path

CARTELLA_REPO = Path(__file__).resolve().parent.parent
FONTI = CARTELLA_REPO / "tools" / "fonti" / "climate" / "en673-gases"
USCITA = CARTELLA_REPO / "components" / "physics" / "vetri_en673_dati.h"

# The program's gas index -> the gas of the file, with the name the row comment gives.
GAS = [("air", "air"), ("argon", "argon"), ("sf6", "SF6"), ("krypton", "krypton"), ("xenon", "xenon")]
COLONNE_GAS = ["density_kg_m3", "dyn_viscosity_kg_m_s", "thermal_conductivity_W_m_K", "specific_heat_J_kg_K"]
# The program's orientation index -> the orientation of the file.
ORIENTAMENTI = [("vertical", "vertical"), ("horizontal", "horizontal"), ("45deg", "inclined at 45 degrees")]


def letterale(testo, dove):
    testo = testo.strip()
    try:
        float(testo)
    except ValueError:
        raise SystemExit("%s: valore non numerico %r" % (dove, testo))
    if not any(c in testo for c in ".eE"):
        testo += ".0"
    return testo + "f"


def righe(percorso, chiave):
    with open(percorso, encoding="utf-8", newline="") as f:
        return {r[chiave]: r for r in csv.DictReader(f)}


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("fonti", nargs="?", default=str(FONTI),
                    help="cartella delle due tabelle CSV (predefinita: %(default)s)")
    ap.add_argument("uscita", nargs="?", default=str(USCITA), help="file da scrivere (predefinito: %(default)s)")
    a = ap.parse_args(argv)
    fonti = Path(a.fonti)
    gas_csv, nu_csv = fonti / "en673_gas_properties_10C.csv", fonti / "en673_nusselt_constants.csv"
    for p in (gas_csv, nu_csv):
        if not p.is_file():
            ap.error("tabella non trovata: %s" % p)
    gas, nusselt = righe(gas_csv, "gas"), righe(nu_csv, "orientation")
    testo = [
        "// Written by tools/genera_gas_en673.py from tools/fonti/climate/en673-gases/: do not edit.",
        "// EN 673:1997, Table 1: gas properties at a mean temperature of 10 C, by the",
        "// program's gas index; the Nusselt constants Nu = A (Gr Pr)^n by orientation index.",
        "#pragma once",
        "",
        '#include "components/physics/vetri_en673.h"',
        "",
        "namespace CalcoloRs::DatiEn673 {",
        "",
        "inline constexpr ProprietaGas TabellaGas[] = {",
    ]
    for indice, (chiave, nome) in enumerate(GAS):
        if chiave not in gas:
            raise SystemExit("%s: manca il gas %s" % (gas_csv, chiave))
        valori = [letterale(gas[chiave][c], "%s, %s, %s" % (gas_csv.name, chiave, c)) for c in COLONNE_GAS]
        testo.append("    {%s}, // %d %s" % (", ".join(valori), indice, nome))
    testo += ["};", "", "struct CostantiNusselt", "{", "    float A;", "    float n;", "};",
              "inline constexpr CostantiNusselt TabellaNusselt[] = {"]
    for indice, (chiave, nome) in enumerate(ORIENTAMENTI):
        if chiave not in nusselt:
            raise SystemExit("%s: manca l'orientamento %s" % (nu_csv, chiave))
        r = nusselt[chiave]
        testo.append("    {%s, %s}, // %d %s" % (letterale(r["A"], nu_csv.name), letterale(r["n"], nu_csv.name),
                                                 indice, nome))
    testo += ["};", "", "} // namespace CalcoloRs::DatiEn673", ""]
    Path(a.uscita).write_text("\n".join(testo), encoding="utf-8")


if __name__ == "__main__":
    main()
