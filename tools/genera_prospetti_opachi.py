#!/usr/bin/env python3
"""Writes document/pagine/prospetti_opachi_dati.cpp: the default transmittances of
UNI/TS 11300-1:2008 Appendix A (A.1, A.2, A.4, A.7 for horizontal and for vertical
elements) as constants, read from a markdown transcription of those tables.

    python3 tools/genera_prospetti_opachi.py [TRASCRIZIONE] [CPP] [CARTELLA_PROSPETTI]

Without arguments it reads tools/fonti/uni-ts-11300-1-2008-appendix-a/prospetti_A1_A2_A4_A7.md
and writes the committed files: document/pagine/prospetti_opachi_dati.cpp and, in data/Prospetti,
the two table pickers of the page,
11300-1_Prospetto_A1_A7.txt (vertical elements) and 11300-1_Prospetto_A4_A7.txt
(horizontal elements): each link returns "value?vlx?table?vlx?..." with the list
indices of the page's combos in the order the page selects them.

Every value is copied as written; 0 marks a cell the standard leaves empty (shown
as "-", without a link)."""
import argparse
import re
from pathlib import Path

CARTELLA_REPO = Path(__file__).resolve().parent.parent
TRASCRIZIONE = CARTELLA_REPO / "tools" / "fonti" / "uni-ts-11300-1-2008-appendix-a" / "prospetti_A1_A2_A4_A7.md"


def tabelle(testo):
    """The markdown tables that follow each 'Table A.x ...' paragraph, keyed by its first words."""
    righe = testo.splitlines()
    trovate = {}
    i = 0
    while i < len(righe):
        m = re.match(r"^Table (A\.\d)( for (horizontal|vertical) elements)?", righe[i])
        if m:
            chiave = m.group(1) + ("" if not m.group(3) else " " + m.group(3))
            j = i + 1
            while j < len(righe) and not righe[j].startswith("|"):
                if righe[j].startswith("Table ") or righe[j].startswith("#"):
                    break
                j += 1
            corpo = []
            while j < len(righe) and righe[j].startswith("|"):
                corpo.append([c.strip() for c in righe[j].strip().strip("|").split("|")])
                j += 1
            trovate[chiave] = (righe[i], corpo[2:])
            i = j
        else:
            i += 1
    return trovate


def numeri(celle):
    valori = []
    for c in celle:
        if not re.fullmatch(r"\d+(\.\d+)?", c):
            raise SystemExit("cella non numerica: %r" % c)
        valori.append(c)
    return valori


def argomenti(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("trascrizione", nargs="?", default=str(TRASCRIZIONE),
                    help="trascrizione markdown dei prospetti (predefinita: %(default)s)")
    ap.add_argument("cpp", nargs="?", default=str(CARTELLA_REPO / "document" / "pagine" / "prospetti_opachi_dati.cpp"),
                    help="file C++ da scrivere (predefinito: %(default)s)")
    ap.add_argument("prospetti", nargs="?", default=str(CARTELLA_REPO / "data" / "Prospetti"),
                    help="cartella dei due file di scelta dei prospetti (predefinita: %(default)s)")
    a = ap.parse_args(argv)
    if not Path(a.trascrizione).is_file():
        ap.error("trascrizione non trovata: %s" % a.trascrizione)
    return a


def main(argv=None):
    a = argomenti(argv)
    sorgente, destinazione = a.trascrizione, a.cpp
    with open(sorgente, encoding="utf-8") as f:
        testo = f.read()
    t = tabelle(testo)
    for chiave in ("A.1", "A.4", "A.7 horizontal", "A.7 vertical"):
        if chiave not in t:
            raise SystemExit("%s: tabella %s non trovata" % (sorgente, chiave))
    a1 = [numeri(r[1:]) for r in t["A.1"][1]]
    a4 = [numeri(r[1:]) for r in t["A.4"][1]]
    a7o = [numeri(r[2:]) for r in t["A.7 horizontal"][1]]
    a7v = [numeri(r[1:]) for r in t["A.7 vertical"][1]]
    a2 = re.search(r'Table A\.2 .*?index 0 "Cassonetto non isolato": (\d+(?:\.\d+)?); index 1 "Cassonetto isolato": (\d+(?:\.\d+)?)',
                   testo)
    if a2 is None:
        raise SystemExit("%s: riga del prospetto A.2 non trovata" % sorgente)
    for nome, righe, n, c in (("A.1", a1, 10, 5), ("A.4", a4, 4, 3), ("A.7 horizontal", a7o, 12, 4),
                              ("A.7 vertical", a7v, 4, 4)):
        if len(righe) != n or any(len(r) != c for r in righe):
            raise SystemExit("%s: la tabella %s non ha %d righe di %d valori" % (sorgente, nome, n, c))

    def matrice(nome, righe, colonne):
        out = ["const double %s[%d][%d] = {" % (nome, len(righe), colonne)]
        for r in righe:
            out.append("    {" + ", ".join(r) + "},")
        out.append("};")
        return "\n".join(out)

    with open(destinazione, "w", encoding="utf-8") as f:
        f.write("// Written by tools/genera_prospetti_opachi.py: do not edit.\n")
        f.write("// UNI/TS 11300-1:2008 Appendix A, W/(m2 K); 0 marks a cell the standard leaves empty.\n\n")
        f.write('#include "document/pagine/prospetti_opachi.h"\n\n')
        f.write("namespace ProspettiOpachi::Dati {\n\n")
        f.write("// A.1: rows thickness 0,15 .. 0,60; columns the five wall types.\n")
        f.write(matrice("A1", a1, 5) + "\n\n")
        f.write("// A.2: not insulated, insulated box.\n")
        f.write("const double A2[2] = {%s, %s};\n\n" % (a2.group(1), a2.group(2)))
        f.write("// A.4: rows thickness 0,20 .. 0,35; columns the three roof types.\n")
        f.write(matrice("A4", a4, 3) + "\n\n")
        f.write("// A.7 horizontal: structure x 4 + thickness; columns C o D 1976-1985, C o D 1986-1991,\n")
        f.write("// E o F 1976-1985, E o F 1986-1991.\n")
        f.write(matrice("A7Orizzontale", a7o, 4) + "\n\n")
        f.write("// A.7 vertical: rows thickness 0,25 .. 0,40; columns as above.\n")
        f.write(matrice("A7Verticale", a7v, 4) + "\n\n")
        f.write("} // namespace ProspettiOpachi::Dati\n")
    picker(a.prospetti, a1, [a2.group(1), a2.group(2)], a4, a7o, a7v)


TESTA = ('<table border="1" cellspacing="0" cellpadding="4" style="border-collapse: collapse; '
         'font-family: sans-serif; font-size: 9pt;">')
INTESTAZIONE = '<tr style="background-color: #dde4ee;">'
SPESSORI_A1 = ["0,15", "0,20", "0,25", "0,30", "0,35", "0,40", "0,45", "0,50", "0,55", "0,60"]
SPESSORI_O = ["0,20", "0,25", "0,30", "0,35"]
SPESSORI_V = ["0,25", "0,30", "0,35", "0,40"]
PERIODI = [("C o D", "1976-1985"), ("C o D", "1986-1991"), ("E o F", "1976-1985"), ("E o F", "1986-1991")]


def cella(valore, *indici):
    if float(valore) == 0:
        return '<td align="center">-</td>'
    testo = valore.replace(".", ",")
    ritorno = "?vlx?".join([testo] + [str(i) for i in indici])
    return '<td align="center"><a href="valore:%s">%s</a></td>' % (ritorno, testo)


def titolo(testo, colonne):
    return '<p><b>%s</b></p>' % testo


def a7(righe_dati, spessori, strutture):
    out = []
    out.append(TESTA)
    out.append(INTESTAZIONE + ("<th rowspan=\"2\">Tipo di struttura</th>" if strutture else "")
               + '<th rowspan="2">Spessore [m]</th><th colspan="2">Zona C o D</th><th colspan="2">Zona E o F</th></tr>')
    out.append(INTESTAZIONE + "<th>1976-1985</th><th>1986-1991</th>" * 2 + "</tr>")
    for b, nome in enumerate(strutture or [None]):
        for s, spessore in enumerate(spessori):
            valori = righe_dati[b * len(spessori) + s]
            riga = "<tr>"
            if nome is not None:
                riga += "<td>%s</td>" % nome
            riga += "<td>%s</td>" % spessore
            for c, v in enumerate(valori):
                zona, anno = divmod(c, 2)
                if nome is None:
                    riga += cella(v, 1, zona, anno, s)
                else:
                    riga += cella(v, 1, zona, anno, b, s)
            out.append(riga + "</tr>")
    out.append("</table>")
    return out


def picker(cartella, a1, a2, a4, a7o, a7v):
    commento = ("<!-- UNI/TS 11300-1:2008, appendice A: trasmittanza termica di strutture opache (valori in W/(m&sup2;K)).\n"
                "     Scritto da tools/genera_prospetti_opachi.py. Ogni collegamento \"valore:TESTO\" restituisce il valore,\n"
                "     poi l'indice del prospetto e gli indici (da 0) delle scelte della pagina, separati da \"?vlx?\".\n"
                "     \"-\": casella che la norma lascia vuota. -->")
    tipi = ["Muratura di pietrame intonacata", "Muratura di mattoni pieni intonacati sulle due facce",
            "Muratura di mattoni semipieni o tufo", "Pannello prefabbricato in calcestruzzo non isolato",
            "Parete a cassa vuota con mattoni forati"]
    v = [commento, titolo("Prospetto A.1 - Trasmittanza termica delle chiusure verticali opache", 0), TESTA,
         INTESTAZIONE + "<th>Spessore [m]</th>" + "".join("<th>%s</th>" % t for t in tipi) + "</tr>"]
    for s, spessore in enumerate(SPESSORI_A1):
        v.append("<tr><td>%s</td>%s</tr>" % (spessore, "".join(cella(x, 0, t, s) for t, x in enumerate(a1[s]))))
    v.append("</table>")
    v.append(titolo("Prospetto A.2 - Trasmittanza termica dei cassonetti", 0))
    v.append(TESTA)
    v.append(INTESTAZIONE + "<th>Tipologia di cassonetto</th><th>Trasmittanza [W/(m&sup2;K)]</th></tr>")
    for t, nome in enumerate(["Cassonetto non isolato", "Cassonetto isolato"]):
        v.append("<tr><td>%s</td>%s</tr>" % (nome, cella(a2[t], 2, t)))
    v.append("</table>")
    v.append(titolo("Prospetto A.7 - Trasmittanza termica delle strutture coibentate (chiusure verticali)", 0))
    v += a7(a7v, SPESSORI_V, None)
    coperture = ["Soletta piana in laterocemento", "Tetto a falda in laterizio", "Tetto in legno"]
    o = [commento, titolo("Prospetto A.4 - Trasmittanza termica delle coperture piane e a falde", 0), TESTA,
         INTESTAZIONE + "<th>Spessore [m]</th>" + "".join("<th>%s</th>" % t for t in coperture) + "</tr>"]
    for s, spessore in enumerate(SPESSORI_O):
        riga = "<tr><td>%s</td>" % spessore
        riga += cella(a4[s][0], 0, 0, s) + cella(a4[s][1], 0, 1, s)
        # The wooden roof has one value whatever the thickness: its pick leaves the thickness empty.
        if s == 0:
            riga += cella(a4[0][2], 0, 2).replace("<td ", '<td rowspan="4" ', 1)
        o.append(riga + "</tr>")
    o.append("</table>")
    o.append(titolo("Prospetto A.7 - Trasmittanza termica delle strutture coibentate (coperture e basamenti)", 0))
    o += a7(a7o, SPESSORI_O, ["Coperture piane", "Coperture a falde", "Basamenti su pilotis"])
    for nome, righe in (("11300-1_Prospetto_A1_A7.txt", v), ("11300-1_Prospetto_A4_A7.txt", o)):
        with open(cartella + "/" + nome, "w", encoding="utf-8") as f:
            f.write("\n".join(righe) + "\n")


if __name__ == "__main__":
    main()
