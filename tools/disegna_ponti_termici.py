#!/usr/bin/env python3
"""Draws the pictures of the thermal-bridges page: one schematic section (or
plan) of each junction case of the UNI EN ISO 14683:2008 catalogue, the five
legend symbols, the figure of the bridge families for the table picker and a
contact sheet for review.

Every drawing is our own: each case is built from the short description of its
junction in CASI below (which wall, where the insulation layer lies, what
crosses it), using only the five legend symbols on a tinted background that
marks the heated side ("INT") and the outside ("EST"). No picture of the
standard was scanned, traced or consulted for shapes.

The pipeline has two steps, both deterministic:
  1. the case descriptions become SVG files (the vector sources, committed);
  2. the SVG files are rendered to PNG by the small rasteriser below, which
     understands only the subset the first step writes (rect, polygon, text)
     and draws without anti-aliasing, so the same sources always give the
     same bytes.

    python3 tools/disegna_ponti_termici.py            # sources and pictures
    python3 tools/disegna_ponti_termici.py --verifica # renders again into a
        temporary folder and compares byte by byte with the committed files;
        a file of the pictures' folders it does not write fails too
    python3 tools/disegna_ponti_termici.py --provino FILE.png  # contact sheet
    python3 tools/disegna_ponti_termici.py --sorgenti  # the table of tools/fonti_dati.md

Outputs (under data/):
  Immagini/PontiTermici/svg/<code>.svg   vector sources of the 76 cases
  Immagini/PontiTermici/<code>.png       221 x 221 pictures
  Immagini/PontiTermici/legenda_30N.png  legend symbols 301-305
  Prospetti/14683_Figura_1.png + .txt    the families figure of the picker
"""

import re
import struct
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib
from pathlib import Path

RADICE = Path(__file__).resolve().parent.parent
CATALOGO = RADICE / "tools" / "fonti" / "uni-en-iso-14683-2008" / "catalogo_14683.md"
CARTELLA = RADICE / "data" / "Immagini" / "PontiTermici"
PROSPETTI = RADICE / "data" / "Prospetti"
LATO = 221

# --- Colours and fills -------------------------------------------------------

NERO = (0, 0, 0)
ESTERNO = (226, 240, 252)   # outside air
INTERNO = (255, 228, 214)   # heated side
TERRENO = (214, 196, 168)   # ground
AERATO = (250, 250, 250)    # ventilated crawl space


def riempimento(classe):
    """The pixel colour function of a fill class (x, y in canvas pixels)."""
    if classe == "parete":          # masonry: brick red with 45 degree hatch
        return lambda x, y: (150, 70, 45) if (x + y) % 6 == 0 else (232, 180, 150)
    if classe == "leggera":         # light wall: pale wood with a grid of dots
        return lambda x, y: (150, 115, 60) if (x % 4 == 0 and y % 4 == 0) else (244, 228, 190)
    if classe == "isolante":        # insulation: yellow with a zigzag
        return lambda x, y: (190, 150, 0) if (x + abs(y % 8 - 4)) % 8 == 0 else (255, 238, 120)
    if classe == "soletta":         # concrete slab / pillar: grey with scattered grains
        return lambda x, y: (90, 90, 90) if (x * 7 + y * 13) % 23 == 0 or (x * 11 + y * 5) % 31 == 0 \
            else (196, 196, 196)
    if classe == "telaio":          # window frame: dark grey
        return lambda x, y: (70, 75, 90)
    if classe == "vetro":           # glazing line
        return lambda x, y: (120, 190, 235)
    if classe == "interno":
        return lambda x, y: INTERNO
    if classe == "esterno":
        return lambda x, y: ESTERNO
    if classe == "terreno":
        return lambda x, y: TERRENO
    if classe == "aerato":
        return lambda x, y: AERATO
    if classe == "bianco":
        return lambda x, y: (255, 255, 255)
    raise ValueError("classe sconosciuta: " + classe)


# Fills with an outline; background areas have none.
CONTORNATE = {"parete", "leggera", "isolante", "soletta", "telaio"}

# The SVG patterns that show the same fills in a browser.
DEFS_SVG = """<defs>
<pattern id="parete" width="6" height="6" patternUnits="userSpaceOnUse"><rect width="6" height="6" fill="#e8b496"/><path d="M0,6 L6,0" stroke="#96462d" stroke-width="1"/></pattern>
<pattern id="leggera" width="4" height="4" patternUnits="userSpaceOnUse"><rect width="4" height="4" fill="#f4e4be"/><rect width="1" height="1" fill="#96733c"/></pattern>
<pattern id="isolante" width="8" height="8" patternUnits="userSpaceOnUse"><rect width="8" height="8" fill="#ffee78"/><path d="M0,4 L4,0 L8,4 L4,8 Z" fill="none" stroke="#be9600" stroke-width="1"/></pattern>
<pattern id="soletta" width="8" height="8" patternUnits="userSpaceOnUse"><rect width="8" height="8" fill="#c4c4c4"/><rect x="2" y="3" width="1" height="1" fill="#5a5a5a"/><rect x="6" y="6" width="1" height="1" fill="#5a5a5a"/></pattern>
</defs>"""

COLORI_SVG = {
    "telaio": "#464b5a", "vetro": "#78beeb", "interno": "#ffe4d6", "esterno": "#e2f0fc",
    "terreno": "#d6c4a8", "aerato": "#fafafa", "bianco": "#ffffff",
}


def fill_svg(classe):
    return f"url(#{classe})" if classe in ("parete", "leggera", "isolante", "soletta") else COLORI_SVG[classe]


# --- A drawing: the list of primitives written to SVG ------------------------

class Disegno:
    def __init__(self, larghezza=LATO, altezza=LATO):
        self.larghezza = larghezza
        self.altezza = altezza
        self.elementi = []

    def rett(self, x, y, w, h, classe):
        if w > 0 and h > 0:
            self.elementi.append(("rect", classe, (int(x), int(y), int(w), int(h))))

    def poligono(self, punti, classe):
        self.elementi.append(("polygon", classe, [(int(a), int(b)) for a, b in punti]))

    def testo(self, x, y, stringa, scala=1):
        self.elementi.append(("text", "testo", (int(x), int(y), stringa, scala)))

    def svg(self, titolo):
        righe = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.larghezza}" height="{self.altezza}" '
                 f'viewBox="0 0 {self.larghezza} {self.altezza}">',
                 f"<title>{titolo}</title>", DEFS_SVG]
        for tipo, classe, dati in self.elementi:
            contorno = ' stroke="#000000" stroke-width="1"' if classe in CONTORNATE else ""
            if tipo == "rect":
                x, y, w, h = dati
                righe.append(f'<rect class="{classe}" x="{x}" y="{y}" width="{w}" height="{h}" '
                             f'fill="{fill_svg(classe)}"{contorno}/>')
            elif tipo == "polygon":
                punti = " ".join(f"{a},{b}" for a, b in dati)
                righe.append(f'<polygon class="{classe}" points="{punti}" fill="{fill_svg(classe)}"{contorno}/>')
            else:
                x, y, stringa, scala = dati
                righe.append(f'<text x="{x}" y="{y}" font-family="monospace" font-size="{8 * scala}" '
                             f'data-scala="{scala}">{stringa}</text>')
        righe.append("</svg>")
        return "\n".join(righe) + "\n"


# --- The rasteriser of that SVG subset ---------------------------------------

# 5 x 7 glyphs of the few characters the drawings use.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    "/": ["00001", "00010", "00010", "00100", "01000", "01000", "10000"],
    "(": ["00010", "00100", "01000", "01000", "01000", "00100", "00010"],
    ")": ["01000", "00100", "00010", "00010", "00010", "00100", "01000"],
    " ": ["00000"] * 7,
}


class Tela:
    def __init__(self, larghezza, altezza, sfondo=(255, 255, 255)):
        self.w = larghezza
        self.h = altezza
        self.pixel = [list(sfondo) * larghezza for _ in range(altezza)]

    def punto(self, x, y, colore):
        if 0 <= x < self.w and 0 <= y < self.h:
            riga = self.pixel[y]
            riga[3 * x:3 * x + 3] = colore

    def rett(self, x, y, w, h, colore_di, contorno):
        for yy in range(max(0, y), min(self.h, y + h)):
            for xx in range(max(0, x), min(self.w, x + w)):
                self.punto(xx, yy, colore_di(xx, yy))
        if contorno:
            for xx in range(x, x + w):
                self.punto(xx, y, NERO)
                self.punto(xx, y + h - 1, NERO)
            for yy in range(y, y + h):
                self.punto(x, yy, NERO)
                self.punto(x + w - 1, yy, NERO)

    def poligono(self, punti, colore_di, contorno):
        ys = [p[1] for p in punti]
        n = len(punti)
        for yy in range(max(0, min(ys)), min(self.h, max(ys) + 1)):
            cy = yy + 0.5
            incroci = []
            for i in range(n):
                (x1, y1), (x2, y2) = punti[i], punti[(i + 1) % n]
                if (y1 <= cy < y2) or (y2 <= cy < y1):
                    incroci.append(x1 + (cy - y1) * (x2 - x1) / (y2 - y1))
            incroci.sort()
            for a, b in zip(incroci[0::2], incroci[1::2]):
                for xx in range(max(0, int(a + 0.5)), min(self.w, int(b + 0.5))):
                    self.punto(xx, yy, colore_di(xx, yy))
        if contorno:
            for i in range(n):
                self.linea(punti[i], punti[(i + 1) % n])

    def linea(self, a, b):
        (x0, y0), (x1, y1) = a, b
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.punto(x0, y0, NERO)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def testo(self, x, y, stringa, scala=1, colore=NERO):
        """Text whose baseline is y (as in SVG): glyphs are 7 rows high."""
        alto = y - 7 * scala
        for k, c in enumerate(stringa.upper()):
            glifo = FONT.get(c, FONT[" "])
            for r, riga in enumerate(glifo):
                for q, bit in enumerate(riga):
                    if bit == "1":
                        for a in range(scala):
                            for b in range(scala):
                                self.punto(x + k * 6 * scala + q * scala + a, alto + r * scala + b, colore)

    def incolla(self, altra, x0, y0):
        for y in range(altra.h):
            if 0 <= y0 + y < self.h:
                riga = altra.pixel[y]
                self.pixel[y0 + y][3 * x0:3 * (x0 + altra.w)] = riga[:3 * max(0, min(altra.w, self.w - x0))]

    def png(self):
        grezzo = b"".join(b"\x00" + bytes(riga) for riga in self.pixel)

        def blocco(tipo, dati):
            return struct.pack(">I", len(dati)) + tipo + dati + struct.pack(">I", zlib.crc32(tipo + dati))

        return (b"\x89PNG\r\n\x1a\n" + blocco(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0))
                + blocco(b"IDAT", zlib.compress(grezzo, 9)) + blocco(b"IEND", b""))


def rasterizza_svg(testo_svg):
    """Renders one SVG written by Disegno.svg."""
    radice = ET.fromstring(testo_svg)
    ns = "{http://www.w3.org/2000/svg}"
    tela = Tela(int(radice.get("width")), int(radice.get("height")))
    for e in radice:
        tag = e.tag.replace(ns, "")
        if tag == "rect":
            classe = e.get("class")
            tela.rett(int(e.get("x")), int(e.get("y")), int(e.get("width")), int(e.get("height")),
                      riempimento(classe), classe in CONTORNATE)
        elif tag == "polygon":
            classe = e.get("class")
            punti = [tuple(int(v) for v in p.split(",")) for p in e.get("points").split()]
            tela.poligono(punti, riempimento(classe), classe in CONTORNATE)
        elif tag == "text":
            tela.testo(int(e.get("x")), int(e.get("y")), e.text or "", int(e.get("data-scala", "1")))
    return tela


# --- Walls: the layers from the outside in ------------------------------------

STRATI = {
    "est": [("isolante", 16), ("parete", 40)],                     # insulation outside
    "cav": [("parete", 18), ("isolante", 14), ("parete", 24)],     # insulation in the cavity
    "int": [("parete", 40), ("isolante", 16)],                     # insulation inside
    "leg": [("leggera", 12), ("isolante", 28), ("leggera", 12)],   # light (timber-frame) wall
}
SPESSORE = 56
NOMI_PARETE = {"est": "isolamento esterno", "cav": "isolamento in intercapedine",
               "int": "isolamento interno", "leg": "parete leggera isolata"}


def strati_da(tipo, rovescia=False):
    strati = STRATI[tipo]
    return list(reversed(strati)) if rovescia else list(strati)


def parete_v(d, x0, y0, y1, tipo):
    """A vertical wall section from x0 rightwards, outside at the left."""
    x = x0
    for classe, s in strati_da(tipo):
        d.rett(x, y0, s, y1 - y0, classe)
        x += s
    return x


def parete_h(d, y0, x0, x1, tipo, esterno_sopra=True):
    """A horizontal wall band from y0 downwards, outside above (or below)."""
    y = y0
    for classe, s in strati_da(tipo, not esterno_sopra):
        d.rett(x0, y, x1 - x0, s, classe)
        y += s
    return y


def posizione_strato(tipo, classe_cercata="isolante"):
    """Offset and thickness of the first layer of that class, from the outside."""
    o = 0
    for classe, s in STRATI[tipo]:
        if classe == classe_cercata:
            return o, s
        o += s
    return 0, 0


def etichette(d, est, inn):
    d.testo(est[0], est[1], "EST")
    d.testo(inn[0], inn[1], "INT")


# --- The junction cases -------------------------------------------------------

X0 = 46              # outer face of the vertical walls
XI = X0 + SPESSORE   # inner face


def copertura(d, tipo, variante):
    """R: a flat roof slab meeting an external wall."""
    d.rett(0, 0, LATO, LATO, "esterno")
    d.rett(XI, 110, LATO - XI, LATO - 110, "interno")
    if variante == "parapetto":
        parete_v(d, X0, 24, LATO, tipo)
        inizio = {"est": 16, "cav": 32, "int": 6, "leg": 12}[tipo]
        d.rett(X0 + inizio, 90, LATO - X0 - inizio, 20, "soletta")
        d.rett(XI, 74, LATO - XI, 16, "isolante")
        etichette(d, (6, 14), (150, 200))
    elif variante == "sporgente":
        parete_v(d, X0, 110, LATO, tipo)
        d.rett(8, 90, LATO - 8, 20, "soletta")
        d.rett(8, 74, LATO - 8, 16, "isolante")
        etichette(d, (6, 60), (150, 200))
    else:  # insulation continuous from the wall to the roof
        if tipo == "int":
            parete_v(d, X0, 90, LATO, tipo)
            d.rett(X0, 90, LATO - X0, 20, "soletta")
            d.rett(XI - 16, 110, LATO - XI + 16, 16, "isolante")
            d.rett(XI, 126, LATO - XI, LATO - 126, "interno")
            d.rett(XI - 16, 110, 16, LATO - 110, "isolante")
        else:
            parete_v(d, X0, 90, LATO, tipo)
            o, s = posizione_strato(tipo)
            d.rett(X0 + o, 74, s, 16, "isolante")
            d.rett(X0 + o + s, 90, LATO - X0 - o - s, 20, "soletta")
            d.rett(X0 + o, 74, LATO - X0 - o, 16, "isolante")
        etichette(d, (6, 60), (150, 200))


def balcone(d, tipo):
    """B: a balcony slab running through the wall."""
    d.rett(0, 0, LATO, LATO, "esterno")
    d.rett(XI, 0, LATO - XI, LATO, "interno")
    parete_v(d, X0, 0, LATO, tipo)
    d.rett(6, 100, LATO - 6, 20, "soletta")
    etichette(d, (6, 60), (150, 60))


def solaio_intermedio(d, tipo, modo):
    """IF: an intermediate floor meeting the external wall."""
    d.rett(0, 0, LATO, LATO, "esterno")
    d.rett(XI, 0, LATO - XI, LATO, "interno")
    parete_v(d, X0, 0, LATO, tipo)
    if modo == "appoggio":        # the slab stops behind the insulation layer
        o, s = posizione_strato(tipo)
        d.rett(X0 + o + s, 100, LATO - X0 - o - s, 20, "soletta")
    elif modo == "attraversa":    # the slab crosses the insulation layer
        o, s = posizione_strato(tipo)
        inizio = o if tipo != "int" else 10
        d.rett(X0 + inizio, 100, LATO - X0 - inizio, 20, "soletta")
    else:                         # slab to the outer face, edge covered by a thin strip
        d.rett(X0 + 6, 100, LATO - X0 - 6, 20, "soletta")
        d.rett(X0, 98, 6, 24, "isolante")
    etichette(d, (6, 60), (150, 60))


def parete_interna(d, tipo, interna):
    """IW: an internal wall meeting the external wall (plan)."""
    d.rett(0, 0, LATO, LATO, "esterno")
    y_in = 40 + SPESSORE
    d.rett(0, y_in, LATO, LATO - y_in, "interno")
    parete_h(d, 40, 0, LATO, tipo)
    if interna == "parete_attraversa":   # crosses the layers to the outer leaf / face
        o, s = posizione_strato(tipo)
        y0 = 40 + o if tipo != "int" else 50
        d.rett(92, y0, 36, LATO - y0, "parete")
    else:
        classe = "leggera" if interna == "leggera" else "parete"
        d.rett(92, y_in, 36, LATO - y_in, classe)
    etichette(d, (6, 24), (30, 180))


def angolo(d, tipo, sporgente):
    """C: a corner of two external walls (plan). Salient: heated side inside the L."""
    c = 40
    if sporgente:
        d.rett(0, 0, LATO, LATO, "esterno")
        d.rett(c + SPESSORE, c + SPESSORE, LATO, LATO, "interno")
        strati = strati_da(tipo)
        etichette(d, (6, 24), (150, 180))
    else:
        d.rett(0, 0, LATO, LATO, "interno")
        d.rett(c + SPESSORE, c + SPESSORE, LATO, LATO, "esterno")
        strati = strati_da(tipo, True)
        etichette(d, (150, 180), (6, 24))
    o = 0
    for classe, s in strati:
        d.rett(c + o, c + o, LATO, s, classe)            # horizontal leg
        d.rett(c + o, c + o, s, LATO, classe)            # vertical leg
        o += s


def pilastro(d, tipo):
    """P: a concrete pillar in the external wall (plan), the insulation layer broken by it."""
    d.rett(0, 0, LATO, LATO, "esterno")
    d.rett(0, 60 + SPESSORE, LATO, LATO, "interno")
    parete_h(d, 60, 0, LATO, tipo)
    d.rett(84, 60, 54, SPESSORE + 10, "soletta")
    etichette(d, (6, 40), (30, 190))


FRAME_W = 12


def serramento(d, tipo, posizione):
    """W1-W12: a window frame at the jamb of the opening (plan), by its depth in the wall."""
    d.rett(0, 0, LATO, LATO, "esterno")
    y0 = 60
    d.rett(0, y0 + SPESSORE, LATO, LATO, "interno")
    parete_h(d, y0, 0, 110, tipo)
    o, s = posizione_strato(tipo)
    y = {"esterna": y0 + 2, "mezzo": y0 + SPESSORE // 2 - FRAME_W // 2, "interna": y0 + SPESSORE - FRAME_W - 2,
         "isolante": y0 + o + s // 2 - FRAME_W // 2}[posizione]
    d.rett(98, y, 36, FRAME_W, "telaio")
    d.rett(134, y + FRAME_W // 2 - 2, LATO - 134, 4, "vetro")
    etichette(d, (6, 40), (30, 190))


def architrave(d, tipo, posizione):
    """W13-W18: the head of the opening (section), frame under a concrete lintel."""
    d.rett(0, 0, LATO, LATO, "esterno")
    d.rett(XI, 0, LATO - XI, LATO, "interno")
    parete_v(d, X0, 0, 110, tipo)
    o, s = posizione_strato(tipo)
    # The lintel sits in the innermost load-bearing layer.
    ol, sl, oo = 0, 0, 0
    for classe, ss in STRATI[tipo]:
        if classe != "isolante":
            ol, sl = oo, ss
        oo += ss
    d.rett(X0 + ol, 86, sl, 24, "soletta")
    x = {"esterna": X0 + 2, "mezzo": X0 + SPESSORE // 2 - FRAME_W // 2, "interna": XI - FRAME_W - 2,
         "isolante": X0 + o + s // 2 - FRAME_W // 2}[posizione]
    d.rett(x, 110, FRAME_W, 36, "telaio")
    d.rett(x + FRAME_W // 2 - 2, 146, 4, LATO - 146, "vetro")
    etichette(d, (6, 40), (150, 60))


def pavimento(d, tipo, isolamento, aerato):
    """GF: a ground floor meeting the external wall, on the ground or over a ventilated space."""
    d.rett(0, 0, LATO, LATO, "esterno")
    y_suolo = 120
    d.rett(0, y_suolo, X0, LATO - y_suolo, "terreno")
    y_sol = 130    # top of the slab
    if isolamento == "sopra":
        d.rett(XI, 0, LATO - XI, y_sol - 16, "interno")
    else:
        d.rett(XI, 0, LATO - XI, y_sol, "interno")
    if aerato:
        d.rett(XI, y_sol + 20, LATO - XI, 40, "aerato")
        d.rett(XI, y_sol + 60, LATO - XI, LATO, "terreno")
    else:
        d.rett(XI, y_sol + 20, LATO - XI, LATO, "terreno")
    parete_v(d, X0, 0, y_sol, tipo)
    # Foundation wall below the floor: masonry, continuous with the wall.
    d.rett(X0 + (16 if tipo == "est" else 0), y_sol, 40, LATO - y_sol, "parete")
    if isolamento == "sopra":
        d.rett(XI, y_sol - 16, LATO - XI, 16, "isolante")
        d.rett(X0 + 40 + (16 if tipo == "est" else 0), y_sol, LATO, 20, "soletta")
    elif isolamento == "sotto":
        d.rett(X0 + 40 + (16 if tipo == "est" else 0), y_sol, LATO, 20, "soletta")
        d.rett(XI, y_sol + 20, LATO - XI, 14, "isolante")
    else:  # perimeter: the wall's insulation continues down the foundation
        d.rett(X0 + 40 + (16 if tipo == "est" else 0), y_sol, LATO, 20, "soletta")
        o, s = posizione_strato(tipo)
        d.rett(X0 + o - (0 if tipo == "est" else 0), y_sol, s, LATO - y_sol, "isolante")
        d.rett(XI, y_sol + 20, LATO - XI, 14, "isolante")
    d.testo(6, 60, "EST")
    d.testo(150, 60, "INT")


# Each case: its junction in words (written into SOURCES and the SVG title) and
# the call that draws it. Families cycle through the four kinds of wall.
PARETI = ["est", "cav", "int", "leg"]
CASI = {}
for i, t in enumerate(PARETI):
    CASI[f"R{i + 1}"] = (f"copertura piana con parapetto, {NOMI_PARETE[t]}, isolante sopra la soletta",
                         lambda d, t=t: copertura(d, t, "parapetto"))
    CASI[f"R{i + 5}"] = (f"copertura piana con soletta sporgente (gronda), {NOMI_PARETE[t]}",
                         lambda d, t=t: copertura(d, t, "sporgente"))
    CASI[f"R{i + 9}"] = (f"copertura piana, isolante continuo tra parete e copertura, {NOMI_PARETE[t]}",
                         lambda d, t=t: copertura(d, t, "continuo"))
    CASI[f"B{i + 1}"] = (f"balcone: soletta a sbalzo che attraversa la parete, {NOMI_PARETE[t]}",
                         lambda d, t=t: balcone(d, t))
    CASI[f"C{i + 1}"] = (f"angolo sporgente tra pareti esterne (pianta), {NOMI_PARETE[t]}",
                         lambda d, t=t: angolo(d, t, True))
    CASI[f"C{i + 5}"] = (f"angolo rientrante tra pareti esterne (pianta), {NOMI_PARETE[t]}",
                         lambda d, t=t: angolo(d, t, False))
    CASI[f"P{i + 1}"] = (f"pilastro in calcestruzzo nella parete esterna che interrompe l'isolante (pianta), "
                         f"{NOMI_PARETE[t]}", lambda d, t=t: pilastro(d, t))
CASI["IF1"] = ("solaio intermedio appoggiato dietro l'isolante continuo, isolamento esterno",
               lambda d: solaio_intermedio(d, "est", "appoggio"))
for i, t in enumerate(["cav", "int", "leg"]):
    CASI[f"IF{i + 2}"] = (f"solaio intermedio che attraversa lo strato isolante, {NOMI_PARETE[t]}",
                          lambda d, t=t: solaio_intermedio(d, t, "attraversa"))
for i, t in enumerate(PARETI):
    CASI[f"IF{i + 5}"] = (f"solaio intermedio fino alla faccia esterna, testa di solaio con isolante sottile, "
                          f"{NOMI_PARETE[t]}", lambda d, t=t: solaio_intermedio(d, t, "testa"))
CASI["IW1"] = ("parete interna in muratura contro la parete esterna, isolamento esterno continuo (pianta)",
               lambda d: parete_interna(d, "est", "parete"))
CASI["IW2"] = ("parete interna in muratura che attraversa l'intercapedine isolata (pianta)",
               lambda d: parete_interna(d, "cav", "parete_attraversa"))
CASI["IW3"] = ("parete interna in muratura che interrompe l'isolamento interno (pianta)",
               lambda d: parete_interna(d, "int", "parete_attraversa"))
CASI["IW4"] = ("parete interna in muratura contro una parete leggera isolata (pianta)",
               lambda d: parete_interna(d, "leg", "parete"))
CASI["IW5"] = ("parete interna leggera contro la parete esterna, isolamento esterno (pianta)",
               lambda d: parete_interna(d, "est", "leggera"))
CASI["IW6"] = ("parete interna leggera contro una parete leggera isolata (pianta)",
               lambda d: parete_interna(d, "leg", "leggera"))
POSIZIONI_W = {
    1: ("est", "isolante"), 2: ("est", "interna"), 3: ("est", "mezzo"),
    4: ("cav", "isolante"), 5: ("cav", "interna"), 6: ("cav", "esterna"),
    7: ("int", "interna"), 8: ("int", "esterna"), 9: ("int", "mezzo"),
    10: ("leg", "esterna"), 11: ("leg", "isolante"), 12: ("leg", "interna"),
}
NOMI_POSIZIONE = {"isolante": "nel piano dell'isolante", "interna": "a filo interno",
                  "esterna": "a filo esterno", "mezzo": "a metà muratura"}
for n, (t, p) in POSIZIONI_W.items():
    CASI[f"W{n}"] = (f"serramento in spalla (pianta), telaio {NOMI_POSIZIONE[p]}, {NOMI_PARETE[t]}",
                     lambda d, t=t, p=p: serramento(d, t, p))
POSIZIONI_ARCHITRAVE = {13: ("est", "mezzo"), 14: ("est", "interna"), 15: ("est", "isolante"),
                        16: ("cav", "isolante"), 17: ("cav", "interna"), 18: ("cav", "esterna")}
for n, (t, p) in POSIZIONI_ARCHITRAVE.items():
    CASI[f"W{n}"] = (f"serramento sotto l'architrave (sezione), telaio {NOMI_POSIZIONE[p]}, {NOMI_PARETE[t]}",
                     lambda d, t=t, p=p: architrave(d, t, p))
SCHEMA_GF = [("est", "sopra"), ("cav", "sopra"), ("int", "sopra"), ("leg", "sopra"),
             ("est", "sotto"), ("int", "sotto"), ("est", "perimetrale"), ("cav", "perimetrale")]
NOMI_GF = {"sopra": "isolante sopra la soletta", "sotto": "isolante sotto la soletta",
           "perimetrale": "isolante della parete continuo lungo la fondazione e sotto la soletta"}
for i, (t, isol) in enumerate(SCHEMA_GF):
    CASI[f"GF{i + 1}"] = (f"pavimento su terreno, {NOMI_GF[isol]}, {NOMI_PARETE[t]}",
                          lambda d, t=t, isol=isol: pavimento(d, t, isol, False))
    CASI[f"GF{i + 9}"] = (f"pavimento su spazio aerato, {NOMI_GF[isol]}, {NOMI_PARETE[t]}",
                          lambda d, t=t, isol=isol: pavimento(d, t, isol, True))


def leggi_catalogo():
    righe = CATALOGO.read_text(encoding="utf-8").splitlines()
    inizio = righe.index("| Code | psi e | psi oi | psi i |")
    casi = []
    for riga in righe[inizio + 2:]:
        if not riga.startswith("|"):
            break
        celle = [c.strip() for c in riga.strip().strip("|").split("|")]
        casi.append((celle[0], celle[1], celle[2], celle[3]))
    return casi


# --- Legend symbols, families figure, contact sheet ---------------------------

SIMBOLI = [(301, "soletta", 23), (302, "parete", 23), (303, "isolante", 23), (304, "leggera", 23),
           (305, "telaio", 17)]


def disegno_simbolo(classe, lato):
    d = Disegno(lato, lato)
    d.rett(0, 0, lato, lato, "bianco")
    if classe == "telaio":
        d.rett(1, 1, lato - 2, lato - 2, "telaio")
        d.rett(lato // 2 - 1, 4, 3, lato - 8, "vetro")
    else:
        d.rett(1, 1, lato - 2, lato - 2, classe)
    return d


FAMIGLIE = ["Coperture (R)", "Balconi, poggioli (B)", "Angoli (C)", "Pavimenti ai piani intermedi (IF)",
            "Pareti interne (IW)", "Pilastri (P)", "Serramenti di porte e finestre (W)",
            "Pavimenti su terreno (GF)", "Pavimenti su spazio aerato (GF)"]


def disegno_figura():
    """A simplified building section with the nine families marked by number."""
    d = Disegno(420, 300)
    d.rett(0, 0, 420, 300, "esterno")
    d.rett(0, 250, 210, 50, "terreno")
    d.rett(210, 262, 210, 38, "terreno")
    # left half on the ground, right half over a ventilated space
    d.rett(40, 54, 340, 186, "interno")
    d.rett(24, 50, 16, 210, "isolante")        # external walls
    d.rett(380, 50, 16, 222, "isolante")
    d.rett(20, 40, 380, 14, "soletta")          # roof slab with parapets
    d.rett(20, 26, 380, 14, "isolante")
    d.rett(10, 20, 14, 40, "parete")
    d.rett(396, 20, 14, 40, "parete")
    d.rett(24, 140, 372, 12, "soletta")         # intermediate floor
    d.rett(396, 130, 30, 10, "soletta")         # balcony
    d.rett(200, 54, 12, 86, "parete")           # internal wall
    d.rett(120, 152, 16, 90, "soletta")         # pillar
    d.rett(24, 90, 16, 26, "telaio")            # window
    d.rett(24, 240, 186, 14, "soletta")         # floor on the ground
    d.rett(210, 240, 186, 12, "soletta")        # floor over the crawl space
    d.rett(210, 252, 186, 10, "aerato")
    for numero, (x, y) in enumerate([(60, 22), (404, 124), (6, 80), (60, 134), (216, 100),
                                     (140, 200), (46, 108), (60, 232), (260, 232)], start=1):
        d.rett(x - 2, y - 10, 12, 12, "bianco")
        d.testo(x, y, str(numero))
    return d


def provino(casi, immagini):
    """All cases in catalogue order with code and values under each picture."""
    colonne = 8
    cella_w, cella_h = LATO + 12, LATO + 48
    righe = (len(casi) + colonne - 1) // colonne
    tela = Tela(colonne * cella_w + 12, righe * cella_h + 12)
    for k, (codice, e, oi, i) in enumerate(casi):
        x = 12 + (k % colonne) * cella_w
        y = 12 + (k // colonne) * cella_h
        tela.incolla(immagini[codice], x, y)
        tela.testo(x, y + LATO + 18, codice, 2)
        tela.testo(x, y + LATO + 36, f"E {e} OI {oi} I {i}", 1)
    return tela


# --- Main ---------------------------------------------------------------------

def scrivi_se_diverso(percorso, dati):
    percorso.parent.mkdir(parents=True, exist_ok=True)
    if not percorso.exists() or percorso.read_bytes() != dati:
        percorso.write_bytes(dati)


# The clickable area of each family on the figure (x1, y1, x2, y2 in pixels,
# the first match wins): the junction drawn in disegno_figura and its number.
AREE_FIGURA = [
    (6, (20, 86, 60, 120)),      # 7 window
    (2, (0, 16, 24, 86)),        # 3 corner (left parapet)
    (2, (396, 16, 420, 62)),     # 3 corner (right parapet)
    (0, (24, 12, 396, 54)),      # 1 roof
    (1, (396, 112, 420, 142)),   # 2 balcony
    (4, (196, 54, 232, 124)),    # 5 internal wall
    (3, (24, 124, 396, 156)),    # 4 intermediate floor
    (5, (116, 156, 156, 240)),   # 6 pillar
    (7, (24, 222, 210, 262)),    # 8 floor on the ground
    (8, (210, 222, 400, 264)),   # 9 floor over the crawl space
]


def figura_txt():
    righe = ["<!-- Figura disegnata per il programma: sezione schematica di un edificio con le famiglie di "
             "ponti termici numerate; non riproduce la figura della norma. -->",
             '<p style="font-family: sans-serif; font-size: 9pt;"><b>Edificio con le posizioni e le tipologie '
             "di ponti termici</b><br/>Fare clic sulla tipologia.</p>",
             '<table cellspacing="6"><tr><td valign="top"><img src="file://14683_Figura_1.png" width="420" '
             # the list's cell has its own width: a nested table gets only its
             # narrowest one in the rich-text layout
             'height="300" usemap="#famiglie"/></td><td valign="top" width="230"><table cellspacing="2" '
             'style="font-family: sans-serif; font-size: 9pt;">']
    for indice, nome in enumerate(FAMIGLIE):
        righe.append(f'<tr><td align="right"><b>{indice + 1}</b></td><td><a href="valore:{indice}">{nome}</a>'
                     "</td></tr>")
    righe.append("</table></td></tr></table>")
    righe.append('<map name="famiglie">')
    for indice, (x1, y1, x2, y2) in AREE_FIGURA:
        righe.append(f'<area shape="rect" coords="{x1},{y1},{x2},{y2}" href="valore:{indice}"/>')
    righe.append("</map>")
    return ("\n".join(righe) + "\n").encode("utf-8")


def genera(cartella, prospetti, solo_png=False):
    """Writes every output; with solo_png the SVG sources are read, not written."""
    casi = leggi_catalogo()
    codici = [c[0] for c in casi]
    if sorted(codici) != sorted(CASI) or len(codici) != 76:
        raise SystemExit("i casi disegnati non sono quelli del catalogo")
    immagini = {}
    for codice in codici:
        sorgente = CARTELLA / "svg" / f"{codice}.svg"
        if not solo_png:
            descrizione, disegna = CASI[codice]
            d = Disegno()
            disegna(d)
            scrivi_se_diverso(sorgente, d.svg(f"{codice}: {descrizione}").encode("utf-8"))
        tela = rasterizza_svg(sorgente.read_text(encoding="utf-8"))
        immagini[codice] = tela
        scrivi_se_diverso(cartella / f"{codice}.png", tela.png())
    for numero, classe, lato in SIMBOLI:
        tela = rasterizza_svg(disegno_simbolo(classe, lato).svg(str(numero)))
        scrivi_se_diverso(cartella / f"legenda_{numero}.png", tela.png())
    figura = rasterizza_svg(disegno_figura().svg("Famiglie di ponti termici"))
    scrivi_se_diverso(prospetti / "14683_Figura_1.png", figura.png())
    scrivi_se_diverso(prospetti / "14683_Figura_1.txt", figura_txt())
    return casi, immagini


def tabella_sorgenti():
    """The lines of SOURCES about each case: code, values, what the drawing shows."""
    righe = ["| case | psi e / oi / i | junction drawn (own schematic drawing) |", "|---|---|---|"]
    for codice, e, oi, i in leggi_catalogo():
        righe.append(f"| {codice} | {e} / {oi} / {i} | {CASI[codice][0]} |")
    return "\n".join(righe)


def main(argv):
    if "--sorgenti" in argv:
        print(tabella_sorgenti())
        return 0
    if "--verifica" in argv:
        with tempfile.TemporaryDirectory() as tmp:
            cartella, prospetti = Path(tmp) / "pt", Path(tmp) / "prospetti"
            genera(cartella, prospetti, solo_png=True)
            diversi = []
            for nuovo in sorted(cartella.iterdir()):
                if nuovo.read_bytes() != (CARTELLA / nuovo.name).read_bytes():
                    diversi.append(nuovo.name)
            for nuovo in sorted(prospetti.iterdir()):
                if nuovo.read_bytes() != (PROSPETTI / nuovo.name).read_bytes():
                    diversi.append(nuovo.name)
            # A picture or a source put in the folders by hand is installed as
            # well, drawn by no case.
            scritti = {p.name for p in cartella.iterdir()}
            sorgenti = {f"{codice}.svg" for codice in CASI}
            estranei = [f"PontiTermici/{p.name}" for p in sorted(CARTELLA.iterdir())
                        if p.is_file() and p.name not in scritti]
            estranei += [f"PontiTermici/svg/{p.name}" for p in sorted((CARTELLA / "svg").iterdir())
                         if p.name not in sorgenti]
            if diversi:
                print("immagini diverse dai sorgenti: " + ", ".join(diversi))
            for e in estranei:
                print(f"data/Immagini/{e}: non lo scrive tools/disegna_ponti_termici.py: disegna il caso in CASI "
                      "(o il simbolo in SIMBOLI) e rigenera, o toglilo")
            if diversi or estranei:
                return 1
            print("immagini identiche ai sorgenti")
            return 0
    casi, immagini = genera(CARTELLA, PROSPETTI)
    if "--provino" in argv:
        destinazione = Path(argv[argv.index("--provino") + 1])
        destinazione.write_bytes(provino(casi, immagini).png())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
