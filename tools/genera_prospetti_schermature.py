#!/usr/bin/env python3
"""Writes the table pickers of the windows page taken from UNI/TS 11300-1:2008:

    python3 tools/genera_prospetti_schermature.py data/Prospetti

- 11300-1_Prospetto_C4.txt: additional thermal resistance of closed shutters by shutter
  type and air permeability; each link returns "value?vlx?type?vlx?permeability";
- 11300-1_Prospetto_13.txt: total solar energy transmittance ggl,n by glass type; each
  link returns "value?vlx?glass type";
- 11300-1_Prospetto_14.txt: reduction factor of movable screens Fglsh by curtain type,
  solar transmission and position; each link returns
  "value?vlx?curtain type?vlx?transmission?vlx?position".

The indices are the 0-based positions in the page's lists. The values are the same the
program computes with (ModuloB::TrovaResistenzaChiusura, ProspettiFinestre::GglnVetro,
ProspettiFinestre::FglshTenda); the tests compare them."""
import sys

TIPI_CHIUSURA = ["Chiusure avvolgibili in alluminio",
                 "Chiusure avvolgibili in legno e plastica senza riempimento in schiuma",
                 "Chiusure avvolgibili in plastica con riempimento in schiuma",
                 "Chiusure in legno da 25 mm a 30 mm di spessore"]
PERMEABILITA = ["Alta permeabilità all'aria", "Media permeabilità all'aria", "Bassa permeabilità all'aria"]
C4 = [["0.09", "0.12", "0.15"], ["0.12", "0.16", "0.22"], ["0.13", "0.19", "0.26"], ["0.14", "0.22", "0.30"]]

VETRI = ["Vetro singolo", "Doppio vetro normale", "Doppio vetro con rivestimento basso-emissivo",
         "Triplo vetro normale", "Triplo vetro con doppio rivestimento basso-emissivo", "Doppia finestra"]
P13 = ["0.85", "0.75", "0.67", "0.70", "0.50", "0.75"]

TENDE = ["Veneziane bianche", "Tende bianche", "Tessuti colorati", "Tessuti rivestiti di alluminio"]
TRASMISSIONI = [["0,05", "0,1", "0,3"], ["0,5", "0,7", "0,9"], ["0,1", "0,3", "0,5"], ["0,05"]]
P14 = [[("0.25", "0.10"), ("0.30", "0.15"), ("0.45", "0.35")],
       [("0.65", "0.55"), ("0.80", "0.75"), ("0.95", "0.95")],
       [("0.42", "0.17"), ("0.57", "0.37"), ("0.77", "0.57")],
       [("0.20", "0.08")]]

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


def main():
    cartella = sys.argv[1]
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
