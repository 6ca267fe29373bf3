#!/usr/bin/env python3
"""Writes document/pagine/tabella_uni10339.cpp: the outdoor-air and extraction
values by building use and room type (UNI 10339 prospetti III and VIII) that
the ventilation page looks up.

The values are transcribed, never typed: the script reads the markdown table
whose header is

    | Cat. | Room (index, text) | Kind | Qop | ns | Qos | Extraction |

from the transcription given as first argument and writes one C++ row per (use, room).
A row for several uses ("0, 1") becomes one row per use. Empty cells stay
absent (0 in the table with the kind telling what is meaningful).

    python3 tools/genera_tabella_uni10339.py [TRASCRIZIONE] [CPP]

Without arguments it reads tools/fonti/uni-10339-1995-prospetti-iii-viii/prospetti_III_VIII.md
and writes the committed document/pagine/tabella_uni10339.cpp.
"""

import argparse
import re
from pathlib import Path

CARTELLA_REPO = Path(__file__).resolve().parent.parent
TRASCRIZIONE = CARTELLA_REPO / "tools" / "fonti" / "uni-10339-1995-prospetti-iii-viii" / "prospetti_III_VIII.md"

INTESTAZIONE = "| Cat. | Room (index, text) | Kind | Qop | ns | Qos | Extraction |"
TIPI = {
    "person": "TipoVoceUni10339::Persone",
    "crowded": "TipoVoceUni10339::Affollato",
    "area": "TipoVoceUni10339::Superficie",
    "extraction": "TipoVoceUni10339::Estrazione",
    "not available": "TipoVoceUni10339::NonDisponibile",
}
RIGA_AMBIENTE = re.compile(r'^(\d+) "(.*)"$')


def numero(cella: str) -> str:
    cella = cella.strip()
    if not cella:
        return "0.0f"
    float(cella)  # a cell that is not a number stops the script
    return (cella if "." in cella else cella + ".0") + "f"


def leggi_righe(testo: str):
    righe = testo.splitlines()
    try:
        inizio = righe.index(INTESTAZIONE)
    except ValueError:
        raise SystemExit("tabella non trovata: " + INTESTAZIONE)
    voci = []
    for riga in righe[inizio + 2:]:
        if not riga.startswith("|"):
            break
        celle = [c.strip() for c in riga.strip().strip("|").split("|")]
        if len(celle) != 7:
            raise SystemExit("riga con %d celle: %s" % (len(celle), riga))
        usi = [int(u) for u in celle[0].split(",")]
        m = RIGA_AMBIENTE.match(celle[1])
        if not m:
            raise SystemExit("ambiente illeggibile: " + celle[1])
        tipo = TIPI.get(celle[2])
        if tipo is None:
            raise SystemExit("tipo sconosciuto: " + celle[2])
        for uso in usi:
            voci.append((uso, int(m.group(1)), m.group(2), tipo, numero(celle[3]), numero(celle[4]),
                         numero(celle[5]), numero(celle[6])))
    if not voci:
        raise SystemExit("tabella vuota")
    return voci


def cpp_testo(s: str) -> str:
    return 'u"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def scrivi(voci, uscita: Path):
    linee = [
        "// Generato da tools/genera_tabella_uni10339.py: non modificare a mano.",
        "// Outdoor air and extraction by use and room type (UNI 10339 prospetti III e VIII).",
        "// Qop [l/s per persona], ns [persone/m2], Qos [l/s per m2], estrazione [vol/h].",
        "",
        '#include "document/pagine/tabella_uni10339.h"',
        "",
        "std::span<const VoceUni10339> TabellaUni10339()",
        "{",
        "    static const VoceUni10339 tabella[] = {",
    ]
    for uso, amb, testo, tipo, qop, ns, qos, est in voci:
        linee.append("        {%d, %d, %s, %s, %s, %s, %s, %s}," % (uso, amb, cpp_testo(testo), tipo, qop, ns, qos, est))
    linee += ["    };", "    return tabella;", "}", ""]
    uscita.write_text("\n".join(linee), encoding="utf-8")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("trascrizione", nargs="?", default=str(TRASCRIZIONE),
                    help="trascrizione markdown dei prospetti (predefinita: %(default)s)")
    ap.add_argument("cpp", nargs="?", default=str(CARTELLA_REPO / "document" / "pagine" / "tabella_uni10339.cpp"),
                    help="file C++ da scrivere (predefinito: %(default)s)")
    ap.add_argument("-q", "--silenzioso", action="store_true", help="non stampare il riepilogo")
    a = ap.parse_args(argv)
    if not Path(a.trascrizione).is_file():
        ap.error("trascrizione non trovata: %s" % a.trascrizione)
    voci = leggi_righe(Path(a.trascrizione).read_text(encoding="utf-8"))
    scrivi(voci, Path(a.cpp))
    if not a.silenzioso:
        print("%d righe scritte in %s" % (len(voci), a.cpp))


if __name__ == "__main__":
    main()
