#!/usr/bin/env python3
"""Writes document/pagine/catalogo_ponti_termici_dati.cpp: the 76 cases of the
UNI EN ISO 14683:2008 catalogue with their three default psi values.

The values are transcribed, never typed: the script reads the markdown table
whose header is

    | Code | psi e | psi oi | psi i |

from tools/fonti/uni-en-iso-14683-2008/catalogo_14683.md and writes one C++ row per case, in file order.

    python3 tools/genera_catalogo_ponti_termici.py [CATALOGO] [CPP]

Without arguments it reads tools/fonti/uni-en-iso-14683-2008/catalogo_14683.md and
writes the committed document/pagine/catalogo_ponti_termici_dati.cpp.
"""

import argparse
import re
from pathlib import Path

CARTELLA_REPO = Path(__file__).resolve().parent.parent
CATALOGO = CARTELLA_REPO / "tools" / "fonti" / "uni-en-iso-14683-2008" / "catalogo_14683.md"
CPP = CARTELLA_REPO / "document" / "pagine" / "catalogo_ponti_termici_dati.cpp"

INTESTAZIONE = "| Code | psi e | psi oi | psi i |"
CODICE = re.compile(r"^(R|B|C|IF|IW|P|W|GF)(\d+)$")
# Cases per family in catalogue order; GF counts both ground families.
ATTESI = [("R", 12), ("B", 4), ("C", 8), ("IF", 8), ("IW", 6), ("P", 4), ("W", 18), ("GF", 16)]


def leggi_casi(testo: str):
    righe = testo.splitlines()
    try:
        inizio = righe.index(INTESTAZIONE)
    except ValueError:
        raise SystemExit("tabella non trovata: " + INTESTAZIONE)
    casi = []
    for riga in righe[inizio + 2:]:
        if not riga.startswith("|"):
            break
        celle = [c.strip() for c in riga.strip().strip("|").split("|")]
        if len(celle) != 4 or not CODICE.match(celle[0]):
            raise SystemExit("riga non valida: " + riga)
        valori = []
        for c in celle[1:]:
            float(c)  # a cell that is not a number stops the script
            if not re.fullmatch(r"-?\d+\.\d\d", c):
                raise SystemExit("valore non a due decimali: " + riga)
            valori.append(c)
        casi.append((celle[0], valori))
    attesi = [f"{p}{n}" for p, quanti in ATTESI for n in range(1, quanti + 1)]
    if [c for c, _ in casi] != attesi:
        raise SystemExit("i codici non sono i 76 casi in ordine di catalogo")
    return casi


def scrivi(casi, destinazione: Path):
    righe = [
        "// Written by tools/genera_catalogo_ponti_termici.py from tools/fonti/uni-en-iso-14683-2008/catalogo_14683.md: do not edit.",
        "// Default psi values [W/(m K)] of UNI EN ISO 14683:2008: external, overall internal, internal.",
        "",
        '#include "document/pagine/catalogo_ponti_termici.h"',
        "",
        "namespace CatalogoPontiTermici {",
        "",
        "namespace {",
        f"const CasoPonteTermico kCasi[{len(casi)}] = {{",
    ]
    for codice, (e, oi, i) in casi:
        righe.append(f'    {{"{codice}", {e}, {oi}, {i}}},')
    righe += ["};", "} // namespace", "", "std::span<const CasoPonteTermico> Casi() { return kCasi; }", "",
              "} // namespace CatalogoPontiTermici", ""]
    destinazione.write_text("\n".join(righe), encoding="utf-8")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("catalogo", nargs="?", default=str(CATALOGO),
                    help="trascrizione markdown del catalogo (predefinita: %(default)s)")
    ap.add_argument("cpp", nargs="?", default=str(CPP), help="file C++ da scrivere (predefinito: %(default)s)")
    a = ap.parse_args(argv)
    if not Path(a.catalogo).is_file():
        ap.error("catalogo non trovato: %s" % a.catalogo)
    casi = leggi_casi(Path(a.catalogo).read_text(encoding="utf-8"))
    scrivi(casi, Path(a.cpp))


if __name__ == "__main__":
    main()
