#!/usr/bin/env python3
"""Writes the table pickers of the windows page taken from UNI/TS 11300-1:2008:

    python3 tools/genera_prospetti_schermature.py [TRASCRIZIONE] [CARTELLA_PROSPETTI]

Without arguments it reads
tools/fonti/uni-ts-11300-1-2008-prospetti-c4-13-14/prospetti_C4_13_14.md and writes the
committed files in data/Prospetti:

- 11300-1_Prospetto_C4.txt: additional thermal resistance of closed shutters by shutter
  type and air permeability; each link returns "value?vlx?type?vlx?permeability";
- 11300-1_Prospetto_13.txt: total solar energy transmittance ggl,n by glass type; each
  link returns "value?vlx?glass type";
- 11300-1_Prospetto_14.txt: reduction factor of movable screens Fglsh by curtain type,
  solar transmission and position; each link returns
  "value?vlx?curtain type?vlx?transmission?vlx?position".

The indices are the 0-based positions in the page's lists, in the order of the
transcription's rows. The values are the same the program computes with
(ModuloB::TrovaResistenzaChiusura, ProspettiFinestre::GglnVetro,
ProspettiFinestre::FglshTenda); the tests compare them."""
import argparse
from pathlib import Path

CARTELLA_REPO = Path(__file__).resolve().parent.parent
TRASCRIZIONE = (CARTELLA_REPO / "tools" / "fonti" / "uni-ts-11300-1-2008-prospetti-c4-13-14"
                / "prospetti_C4_13_14.md")


def tabelle(testo):
    """The markdown tables of the transcription, keyed by the heading before each ("C.4", "13", "14"):
    the header cells, then the rows of cells."""
    trovate = {}
    chiave = None
    righe = testo.splitlines()
    i = 0
    while i < len(righe):
        riga = righe[i]
        if riga.startswith("## Prospetto "):
            chiave = riga.split()[2]
        if riga.startswith("|") and chiave:
            celle = []
            while i < len(righe) and righe[i].startswith("|"):
                celle.append([c.strip() for c in righe[i].strip().strip("|").split("|")])
                i += 1
            trovate[chiave] = (celle[0], celle[2:])
            chiave = None
            continue
        i += 1
    for k in ("C.4", "13", "14"):
        if k not in trovate:
            raise SystemExit("prospetto %s non trovato nella trascrizione" % k)
    return trovate


def leggi(percorso):
    t = tabelle(Path(percorso).read_text(encoding="utf-8"))
    testa_c4, righe_c4 = t["C.4"]
    dati = {"PERMEABILITA": testa_c4[1:], "TIPI_CHIUSURA": [r[0] for r in righe_c4], "C4": [r[1:] for r in righe_c4]}
    _, righe_13 = t["13"]
    dati["VETRI"] = [r[0] for r in righe_13]
    dati["P13"] = [r[1] for r in righe_13]
    _, righe_14 = t["14"]
    tende, trasmissioni, p14 = [], [], []
    for nome, trasmissione, interna, esterna in righe_14:
        if not tende or tende[-1] != nome:
            tende.append(nome)
            trasmissioni.append([])
            p14.append([])
        trasmissioni[-1].append(trasmissione)
        p14[-1].append((interna, esterna))
    dati.update(TENDE=tende, TRASMISSIONI=trasmissioni, P14=p14)
    return dati


TESTA = ('<table border="1" cellspacing="0" cellpadding="4" style="border-collapse: collapse; '
         'font-family: sans-serif; font-size: 9pt;">')
INTESTAZIONE = '<tr style="background-color: #dde4ee;">'


def cella(valore, *indici):
    testo = valore.replace(".", ",")
    ritorno = "?vlx?".join([testo] + [str(i) for i in indici])
    return '<td align="center"><a href="valore:%s">%s</a></td>' % (ritorno, testo)


def commento(testo):
    return ("<!-- %s\n     Scritto da tools/genera_prospetti_schermature.py. Ogni collegamento \"valore:TESTO\" "
            "restituisce il valore,\n     poi gli indici (da 0) delle scelte della pagina, separati da \"?vlx?\". -->"
            % testo)


def argomenti(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("trascrizione", nargs="?", default=str(TRASCRIZIONE),
                    help="trascrizione markdown dei prospetti (predefinita: %(default)s)")
    ap.add_argument("prospetti", nargs="?", default=str(CARTELLA_REPO / "data" / "Prospetti"),
                    help="cartella dei tre file di scelta (predefinita: %(default)s)")
    a = ap.parse_args(argv)
    if not Path(a.trascrizione).is_file():
        ap.error("trascrizione non trovata: %s" % a.trascrizione)
    if not Path(a.prospetti).is_dir():
        ap.error("cartella dei prospetti non trovata: %s" % a.prospetti)
    return a


def main(argv=None):
    a = argomenti(argv)
    cartella = a.prospetti
    d = leggi(a.trascrizione)
    TIPI_CHIUSURA, PERMEABILITA, C4 = d["TIPI_CHIUSURA"], d["PERMEABILITA"], d["C4"]
    VETRI, P13 = d["VETRI"], d["P13"]
    TENDE, TRASMISSIONI, P14 = d["TENDE"], d["TRASMISSIONI"], d["P14"]
    c4 = [commento("UNI/TS 11300-1:2008, prospetto C.4: resistenza termica addizionale delle chiusure oscuranti "
                   "[m&sup2;K/W]."),
          TESTA,
          INTESTAZIONE + "<th>Tipo di chiusura</th>" + "".join("<th>%s</th>" % p for p in PERMEABILITA) + "</tr>"]
    for t, nome in enumerate(TIPI_CHIUSURA):
        c4.append("<tr><td>%s</td>%s</tr>" % (nome, "".join(cella(v, t, p) for p, v in enumerate(C4[t]))))
    c4.append("</table>")

    p13 = [commento("UNI/TS 11300-1:2008, prospetto 13: trasmittanza di energia solare totale ggl,n di alcuni "
                    "tipi di vetro."),
           TESTA, INTESTAZIONE + "<th>Tipo di vetro</th><th>g<sub>gl,n</sub></th></tr>"]
    for v, nome in enumerate(VETRI):
        p13.append("<tr><td>%s</td>%s</tr>" % (nome, cella(P13[v], v)))
    p13.append("</table>")

    p14 = [commento("UNI/TS 11300-1:2008, prospetto 14: fattori di riduzione Fglsh per alcuni tipi di tenda."),
           TESTA,
           INTESTAZIONE + '<th rowspan="2">Tipo di tenda</th><th rowspan="2">Trasmissione solare</th>'
           '<th colspan="2">Fattore di riduzione</th></tr>',
           INTESTAZIONE + "<th>Tenda interna</th><th>Tenda esterna</th></tr>"]
    for t, nome in enumerate(TENDE):
        for s, trasmissione in enumerate(TRASMISSIONI[t]):
            riga = "<tr>"
            if s == 0:
                riga += '<td rowspan="%d">%s</td>' % (len(TRASMISSIONI[t]), nome)
            riga += '<td align="center">%s</td>' % trasmissione
            riga += cella(P14[t][s][0], t, s, 0) + cella(P14[t][s][1], t, s, 1)
            p14.append(riga + "</tr>")
    p14.append("</table>")

    for nome, righe in (("11300-1_Prospetto_C4.txt", c4), ("11300-1_Prospetto_13.txt", p13),
                        ("11300-1_Prospetto_14.txt", p14)):
        with open(cartella + "/" + nome, "w", encoding="utf-8") as f:
            f.write("\n".join(righe) + "\n")


if __name__ == "__main__":
    main()
