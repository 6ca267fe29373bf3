#!/usr/bin/env python3
"""Writes document/pagine/prospetti_finestre_dati.cpp: the window transmittances Uw of
UNI EN ISO 10077-1:2007 appendix F, prospetti F.1 (frame 30 % of the window area) and
F.2 (frame 20 %), as constants, read from a markdown transcription of those tables.

    python3 tools/genera_prospetti_finestre.py [TRASCRIZIONE] [CPP] [CARTELLA_PROSPETTI]

Without arguments it reads tools/fonti/uni-en-iso-10077-1-2007-appendix-f/prospetti_F1_F2.md
and writes the committed files document/pagine/prospetti_finestre_dati.cpp and
data/Prospetti/10077-1_Prospetto_F1_F2.txt.

Each table is the markdown table that follows a paragraph starting "Table F.1" or
"Table F.2": a header row "Ug \\ Uf | 0.8 | ... | 7.0", 29 rows Ug 3.3 .. 0.5 (double or
triple glazing) and the single-glazing row 5.7. Every value is copied as written.

The table picker 10077-1_Prospetto_F1_F2.txt is written into the third argument's folder:
each cell's link returns "Uw?vlx?table?vlx?glazing type?vlx?Ug?vlx?Uf", the 0-based list
indices of the page's four combos (the single-glazing row: glazing type 0, Ug 0)."""
import argparse
import re
from pathlib import Path

CARTELLA_REPO = Path(__file__).resolve().parent.parent
TRASCRIZIONE = CARTELLA_REPO / "tools" / "fonti" / "uni-en-iso-10077-1-2007-appendix-f" / "prospetti_F1_F2.md"

UF = ["0.8", "1.0", "1.2", "1.4", "1.6", "1.8", "2.0", "2.2", "2.6", "3.0", "3.4", "3.8", "7.0"]
UG = ["%.1f" % (3.3 - 0.1 * r) for r in range(29)]


def tabella(testo, nome):
    """Rows (Ug text, 13 value texts) of the markdown table that follows 'Table <nome> ('."""
    righe = testo.splitlines()
    for i, riga in enumerate(righe):
        if re.match(r"^Table %s \(" % re.escape(nome), riga):
            j = i + 1
            while j < len(righe) and not righe[j].startswith("|"):
                j += 1
            corpo = []
            while j < len(righe) and righe[j].startswith("|"):
                corpo.append([c.strip() for c in righe[j].strip().strip("|").split("|")])
                j += 1
            intestazione, dati = corpo[0], corpo[2:]
            if intestazione[1:] != UF:
                raise SystemExit("%s: colonne Uf inattese %r" % (nome, intestazione))
            if [r[0] for r in dati] != UG + ["5.7"]:
                raise SystemExit("%s: righe Ug inattese" % nome)
            for r in dati:
                if len(r) != 14 or not all(re.fullmatch(r"\d\.\d", c) for c in r[1:]):
                    raise SystemExit("%s: riga non valida %r" % (nome, r))
            return [r[1:] for r in dati]
    raise SystemExit("tabella %s non trovata" % nome)


def matrice(nome, righe):
    out = ["const double %s[30][13] = {" % nome]
    for n, r in enumerate(righe):
        etichetta = "Ug %s" % (UG[n] if n < 29 else "5.7, single glazing")
        out.append("    {%s}, // %s" % (", ".join(r), etichetta))
    out.append("};")
    return "\n".join(out)


TESTA = ('<table border="1" cellspacing="0" cellpadding="3" style="border-collapse: collapse; '
         'font-family: sans-serif; font-size: 8pt;">')
INTESTAZIONE = '<tr style="background-color: #dde4ee;">'
TITOLI = ["Prospetto F.1 - Finestre con area del telaio pari al 30% dell'area dell'intera finestra",
          "Prospetto F.2 - Finestre con area del telaio pari al 20% dell'area dell'intera finestra"]


def picker(percorso, tabelle):
    v = ["<!-- UNI EN ISO 10077-1:2007, appendice F: trasmittanza termica Uw delle finestre in W/(m&sup2;K).",
         "     Scritto da tools/genera_prospetti_finestre.py. Ogni collegamento \"valore:TESTO\" restituisce Uw,",
         "     poi gli indici (da 0) del prospetto, del tipo di vetrata, di Ug e di Uf, separati da \"?vlx?\". -->"]
    for t, righe in enumerate(tabelle):
        v.append("<p><b>%s</b></p>" % TITOLI[t])
        v.append(TESTA)
        v.append(INTESTAZIONE + '<th rowspan="2">Tipo di vetrata</th><th rowspan="2">Ug [W/(m&sup2;K)]</th>'
                 '<th colspan="13">Uf [W/(m&sup2;K)]</th></tr>')
        v.append(INTESTAZIONE + "".join("<th>%s</th>" % u.replace(".", ",") for u in UF) + "</tr>")
        # The single-glazing row first, in the order of the glazing types.
        riga = "<tr><td>Singola</td><td>5,7</td>"
        for c, valore in enumerate(righe[29]):
            testo = valore.replace(".", ",")
            riga += '<td align="center"><a href="valore:%s?vlx?%d?vlx?0?vlx?0?vlx?%d">%s</a></td>' % (testo, t, c, testo)
        v.append(riga + "</tr>")
        for n in range(29):
            riga = "<tr>"
            if n == 0:
                riga += '<td rowspan="29">Doppia o tripla</td>'
            riga += "<td>%s</td>" % UG[n].replace(".", ",")
            for c, valore in enumerate(righe[n]):
                testo = valore.replace(".", ",")
                riga += ('<td align="center"><a href="valore:%s?vlx?%d?vlx?1?vlx?%d?vlx?%d">%s</a></td>'
                         % (testo, t, n, c, testo))
            v.append(riga + "</tr>")
        v.append("</table>")
    with open(percorso, "w", encoding="utf-8") as f:
        f.write("\n".join(v) + "\n")


def argomenti(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("trascrizione", nargs="?", default=str(TRASCRIZIONE),
                    help="trascrizione markdown dei prospetti (predefinita: %(default)s)")
    ap.add_argument("cpp", nargs="?", default=str(CARTELLA_REPO / "document" / "pagine" / "prospetti_finestre_dati.cpp"),
                    help="file C++ da scrivere (predefinito: %(default)s)")
    ap.add_argument("prospetti", nargs="?", default=str(CARTELLA_REPO / "data" / "Prospetti"),
                    help="cartella del file di scelta dei prospetti (predefinita: %(default)s)")
    a = ap.parse_args(argv)
    if not Path(a.trascrizione).is_file():
        ap.error("trascrizione non trovata: %s" % a.trascrizione)
    return a


def main(argv=None):
    a = argomenti(argv)
    sorgente, destinazione = a.trascrizione, a.cpp
    with open(sorgente, encoding="utf-8") as f:
        testo = f.read()
    f1, f2 = tabella(testo, "F.1"), tabella(testo, "F.2")
    with open(destinazione, "w", encoding="utf-8") as f:
        f.write("// Written by tools/genera_prospetti_finestre.py: do not edit.\n")
        f.write("// UNI EN ISO 10077-1:2007 appendix F, Uw in W/(m2 K): rows Ug 3.3 .. 0.5 (double or triple\n")
        f.write("// glazing), then the single-glazing row (Ug 5.7); columns Uf 0.8 1.0 1.2 1.4 1.6 1.8 2.0 2.2\n")
        f.write("// 2.6 3.0 3.4 3.8 7.0. The Uf 2.6 column is lower than its neighbours for Ug 2.6 .. 2.1 in\n")
        f.write("// both tables: copied as the standard gives it.\n\n")
        f.write('#include "document/pagine/prospetti_finestre.h"\n\n')
        f.write("namespace ProspettiFinestre::Dati {\n\n")
        f.write("// F.1: frame 30 % of the window area.\n")
        f.write(matrice("F1", f1) + "\n\n")
        f.write("// F.2: frame 20 % of the window area.\n")
        f.write(matrice("F2", f2) + "\n\n")
        f.write("} // namespace ProspettiFinestre::Dati\n")
    picker(a.prospetti + "/10077-1_Prospetto_F1_F2.txt", [f1, f2])


if __name__ == "__main__":
    main()
