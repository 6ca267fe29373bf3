#!/usr/bin/env python3
"""The base materials archive shipped with brx4700: Tabelle/Materiali.xml,
Tabelle/Categorie.xml, Tabelle/RetinoMateriali.xml and the hatch pictures
Immagini/retino_*.svg. Called by tools/genera_dati.py (the same run writes
SOURCES.md); it can also run alone:

    python3 tools/genera_materiali.py [SORGENTI] [--uscita CARTELLA]

Numbers come from two tables, one row per material:
- the transcribed design values of the sources in tools/fonti/ (materials/en12524-iso6946/materials_en12524_iso6946.csv:
  density, conductivity, specific heat, air-layer resistance), each row with
  its standard, table and row, read as they are;
- the rows of the Spanish CTE catalogue of building elements
  (materials/cte/materials_cte_*.csv: density, conductivity, specific heat
  and one vapour resistance factor), named CTE-<line> after the line of the
  catalogue file they were read from;
- tools/materiali_base.csv, kept beside this script: which source row each
  archive material is, its code, description, category, hatch and flags, and
  its water-vapour resistance factor with the source of that factor.
A material whose source row lacks a figure the archive needs is not written
(SOURCES.md lists it). Nothing is estimated or interpolated.

Deterministic: the same sources give byte-identical files. Standard library only.
"""

from __future__ import annotations

import argparse
import csv
import re
import sys
from pathlib import Path

QUI = Path(__file__).resolve().parent
CARTELLA_REPO = QUI.parent
TABELLA_MATERIALI = QUI / "materiali_base.csv"

# The archive has no symbol for the "practically vapour-tight" of the standard
# (glass, metals, glazed tiles): such a layer is written with this factor, so
# that 1 mm of it is 1000 m of equivalent air. Documented in SOURCES.md.
MU_INFINITO = "1000000"

INTESTAZIONE = "Generato da tools/genera_materiali.py: non modificare a mano. Fonti e lacune in SOURCES.md."

CATEGORIE = [
    ("MUR", "Murature e blocchi in laterizio"),
    ("BLO", "Murature in blocchi di calcestruzzo"),
    ("CLS", "Calcestruzzi"),
    ("CLL", "Calcestruzzi leggeri, cellulari e massetti"),
    ("INT", "Intonaci e malte"),
    ("GES", "Gesso e lastre di gesso"),
    ("PIE", "Pietre naturali e artificiali"),
    ("ISO", "Materiali isolanti"),
    ("LEG", "Legno massiccio"),
    ("PAN", "Pannelli a base di legno"),
    ("MET", "Metalli"),
    ("MEM", "Membrane e barriere al vapore"),
    ("BIT", "Asfalti e bitumi"),
    ("PAV", "Pavimenti e rivestimenti"),
    ("TEG", "Tegole e coppi"),
    ("PLA", "Materie plastiche compatte"),
    ("GOM", "Gomme"),
    ("SIG", "Sigillanti e guarnizioni"),
    ("SOL", "Solai (conduttività equivalente)"),
    ("ARI", "Intercapedini d'aria non ventilate"),
    ("VET", "Vetri"),
]

# Hatch patterns: code, description, picture (relative to the images folder).
RETINI = [
    ("LAT", "Laterizio", "retino_laterizio.svg"),
    ("CLS", "Calcestruzzo", "retino_calcestruzzo.svg"),
    ("ISO", "Isolante", "retino_isolante.svg"),
    ("LEG", "Legno", "retino_legno.svg"),
    ("INT", "Intonaco", "retino_intonaco.svg"),
    ("PIE", "Pietra", "retino_pietra.svg"),
    ("MAS", "Massetto", "retino_massetto.svg"),
    ("MET", "Metallo", "retino_metallo.svg"),
    ("MEM", "Membrana", "retino_membrana.svg"),
    ("ARIA", "Aria", "retino_aria.svg"),
    ("VET", "Vetro", "retino_vetro.svg"),
    ("PAV", "Piastrelle e pavimenti", "retino_pavimento.svg"),
    ("PLA", "Materie plastiche e gomme", "retino_plastica.svg"),
    ("SOL", "Solaio in laterocemento", "retino_solaio.svg"),
    ("SOLC", "Solaio in laterocemento con cappa", "retino_solaio_cappa.svg"),
    ("SOLT", "Solaio a travetti", "retino_solaio_travetti.svg"),
    ("SOLTC", "Solaio a travetti con cappa", "retino_solaio_travetti_cappa.svg"),
]

# Where the numbers were read; the codes are those of the sources' SOURCES.md,
# K1 is this archive's own (see fonti_dati.md).
ORIGINE = {
    "HT1": "UNI EN 12524:2000 prosp. 1",
    "A1": "UNI EN ISO 6946:2017 prosp. 8",
}
# The vapour factors of K1 were not read from a written copy of the table:
# the archive says so in every material's origin, where the user sees it.
FONTE_MU = {"K1": "mu ISO 10456 prosp. 3 da verificare"}
# K1 factors that the CTE catalogue confirms (cross-check of the sources):
# both columns where the standard's pair is equal, the wet one otherwise.
FONTE_MU_CONFERMATO = {"dry and wet": "mu secco e umido confermati da CTE",
                       "wet only": "mu umido = CTE, secco da verificare"}

# The CTE catalogue: its family files read by the archive (the other generic
# rows are not read: they serve only to cross-check it), with the family named
# in the origin.
CARTELLA_CTE = "materials/cte"
FILE_CTE = {
    "materials_cte_masonry_clay.csv": "laterizi",
    "materials_cte_masonry_concrete_blocks.csv": "blocchi",
    "materials_cte_concretes.csv": "cls",
    "materials_cte_plasters_mortars.csv": "intonaci",
    "materials_cte_insulation.csv": "isolanti",
    "materials_cte_membranes.csv": "membrane",
    "materials_cte_floor_slabs.csv": "solai",
}
FILE_CONFRONTO_CTE = "mu_crosscheck_installed_vs_cte.csv"
# The catalogue gives one vapour factor: it is stored as the dry-cup factor,
# the one the hygrothermal check reads, and repeated as the wet one.
ORIGINE_CTE = "Catalogo di elementi costruttivi CTE (Spagna), {famiglia}; mu unico"
# Catalogue rows of the files read that the archive leaves out, and why.
CTE_NON_USATE = {
    "normal": "normal-weight concrete: the archive keeps the EN 12524 classes CLS1800 to CLSARM2",
    "board": "gypsum board: the archive has CARTONGES (EN 12524), which this row matches but for the density",
    "foil": "8 micrometre aluminium foil: thinner than the 0.01 mm the layer grid shows, so its Sd could not be kept",
}

FLUSSI = {"upward": ("ASC", "flusso ascendente"), "horizontal": ("ORI", "flusso orizzontale"),
          "downward": ("DIS", "flusso discendente")}


# ---------------------------------------------------------------------------


def leggi_csv(percorso: Path) -> list[dict]:
    with percorso.open(encoding="utf-8-sig", newline="") as f:
        return [{k: (v or "").strip() for k, v in r.items()} for r in csv.DictReader(f)]


# The transcribed design-value tables, in the order they are applied: a later
# file replaces a row of an earlier one (same id) cell by cell, so a table that
# corrects another must come after it. One table today.
FILE_VALORI_DI_PROGETTO = ["materials/en12524-iso6946/materials_en12524_iso6946.csv"]


def file_sorgente(sorgenti: Path) -> list[Path]:
    """The design-value tables present in the sources, in the order of
    FILE_VALORI_DI_PROGETTO."""
    return [sorgenti / f for f in FILE_VALORI_DI_PROGETTO if (sorgenti / f).is_file()]


def carica_righe_fonte(sorgenti: Path) -> tuple[dict, list[Path]]:
    """Source rows by id; a later file replaces a row of an earlier one cell
    by cell, an empty cell never replacing a value."""
    righe: dict[str, dict] = {}
    file = file_sorgente(sorgenti)
    for p in file:
        for r in leggi_csv(p):
            vecchia = righe.setdefault(r["id"], {})
            for k, v in r.items():
                if v or k not in vecchia:
                    vecchia[k] = v
            vecchia["_file"] = str(p.relative_to(sorgenti))
    return righe, file


def carica_righe_cte(sorgenti: Path) -> tuple[dict, list[Path]]:
    """The CTE catalogue rows by id (CTE-<line of the catalogue file>)."""
    righe: dict[str, dict] = {}
    file = []
    for nome, famiglia in FILE_CTE.items():
        p = sorgenti / CARTELLA_CTE / nome
        if not p.is_file():
            continue
        file.append(p)
        for r in leggi_csv(p):
            m = re.search(r"MaterialesDB\.ini @ [0-9a-f]+, line (\d+)$", r["source"])
            if not m:
                raise SystemExit(f"{nome}: riga senza riferimento alla fonte: {r['name_source']}")
            id_ = f"CTE-{m.group(1)}"
            if id_ in righe:
                raise SystemExit(f"{nome}: riga di fonte {id_} ripetuta")
            r.update(id=id_, name=r["name_source"], famiglia_cte=famiglia, _file=str(p.relative_to(sorgenti)))
            righe[id_] = r
    return righe, file


def confronto_cte(sorgenti: Path) -> tuple[dict[str, tuple[str, str, str]], dict[str, list[str]]]:
    """The cross-check of the installed archive with the CTE catalogue. Only
    name-confirmed candidates count (numeric coincidences between different
    materials do not). Returns the installed materials whose vapour factor
    the catalogue confirms, code -> (relation, archive dry, archive wet), and
    the catalogue rows that are installed materials, id -> codes."""
    p = sorgenti / CARTELLA_CTE / FILE_CONFRONTO_CTE
    conferme: dict[str, tuple[str, str, str]] = {}
    installate: dict[str, list[str]] = {}
    if not p.is_file():
        return conferme, installate
    for r in leggi_csv(p):
        if r["name_agrees"] != "yes":
            continue
        m = re.search(r"line (\d+)$", r["cte_source"])
        if m:
            installate.setdefault(f"CTE-{m.group(1)}", []).append(r["code"])
        relazione = r["mu_relation"].removeprefix("equals archive ")
        if relazione in FONTE_MU_CONFERMATO:
            conferme[r["code"]] = (relazione, r["archive_mu_dry_K1"], r["archive_mu_wet_K1"])
    return conferme, installate


def numero(testo: str) -> str:
    """The number as the source prints it, without a trailing ".0"."""
    float(testo)  # refuses what is not a number
    if "." in testo:
        testo = testo.rstrip("0").rstrip(".")
    return testo or "0"


def testo_mu(valore: str) -> str:
    # The CTE catalogue writes 1e+30 for vapour-tight.
    if valore == "INF" or float(valore) >= 1e30:
        return MU_INFINITO
    return numero(valore)


class Materiale:
    __slots__ = ("codice", "descrizione", "origine", "categoria", "intonaco", "intercapedine", "isolante",
                 "conduttivita", "conduttanza", "spessore", "densita", "capacita", "mu_secco", "mu_umido",
                 "retino", "disponi", "fonte")

    def figli(self) -> list[tuple[str, str]]:
        conduttanza = self.conduttanza is not None
        return [
            ("Provenienza_Archivio", "Base"),
            ("Descrizione", self.descrizione),
            ("Origine_Dei_Dati", self.origine),
            ("Categoria", self.categoria),
            ("Colore", ""),
            ("Intonaco", self.intonaco),
            ("Intercapedine", self.intercapedine),
            ("Isolante", self.isolante),
            ("ConduttivitaRif", "0" if conduttanza else self.conduttivita),
            ("Maggiorazione", "0"),
            ("ConduttivitaCalcolo", "0" if conduttanza else self.conduttivita),
            ("Conduttanza", self.conduttanza if conduttanza else "0"),
            ("Spessore", self.spessore if conduttanza else "0"),
            ("Massa_Volumica", self.densita),
            ("Capacita_Termica_Specifica", self.capacita),
            ("ResVapDry", self.mu_secco),
            ("ResVapWet", self.mu_umido),
            ("PvaDry", "0"),
            ("PvuWet", "0"),
            ("Retino", self.retino),
            ("Disponi_Retino", self.disponi),
        ]


def materiali(sorgenti: Path) -> tuple[list[Materiale], list[str], list[Path]]:
    """The archive's materials in the order of materiali_base.csv (the air
    layers last, by flow direction and thickness), and the source rows left
    out with the reason."""
    fonte, file = carica_righe_fonte(sorgenti)
    cte, file_cte = carica_righe_cte(sorgenti)
    fonte.update(cte)
    file += file_cte
    conferme, installate = confronto_cte(sorgenti)
    for id_, s in cte.items():
        if id_ in installate:
            s["_gia_in_archivio"] = ", ".join(sorted(installate[id_]))
    elenco: list[Materiale] = []
    esclusi: list[str] = []
    usate: set[str] = set()
    for r in leggi_csv(TABELLA_MATERIALI):
        s = fonte.get(r["id_fonte"])
        if s is None:
            raise SystemExit(f"materiali_base.csv: riga di fonte {r['id_fonte']} inesistente")
        if s.get("status") == "doubt":
            raise SystemExit(f"materiali_base.csv: la riga di fonte {r['id_fonte']} è dubbia")
        if r["fonte_mu"] == "CTE":
            usate.add(r["id_fonte"])
            elenco.append(materiale_cte(r, s))
            continue
        mancano = [c for c in ("density_kg_m3", "lambda_W_mK", "c_J_kgK") if not s.get(c)]
        if mancano or not r["mu_secco"]:
            esclusi.append(f"{r['id_fonte']} {s['name']}: {', '.join(mancano) or 'mu'} missing in the sources")
            continue
        usate.add(r["id_fonte"])
        m = Materiale()
        m.codice, m.descrizione, m.categoria, m.retino, m.disponi = (
            r["codice"], r["descrizione"], r["categoria"], r["retino"], r["disponi"])
        m.intonaco, m.intercapedine, m.isolante = r["intonaco"], "False", r["isolante"]
        m.conduttivita, m.conduttanza, m.spessore = numero(s["lambda_W_mK"]), None, None
        m.densita, m.capacita = numero(s["density_kg_m3"]), numero(s["c_J_kgK"])
        m.mu_secco, m.mu_umido = testo_mu(r["mu_secco"]), testo_mu(r["mu_umido"] or r["mu_secco"])
        fonte_mu = FONTE_MU[r["fonte_mu"]]
        conferma = conferme.get(m.codice)
        # Confirmed only while the archive still holds the pair that was compared.
        if conferma and (conferma[1], conferma[2]) == (m.mu_secco, m.mu_umido):
            fonte_mu = FONTE_MU_CONFERMATO[conferma[0]]
        m.origine = f"{ORIGINE[s['source']]}; {fonte_mu}"
        m.fonte = (r["id_fonte"], s, r)
        elenco.append(m)

    # Unventilated air layers of high-emissivity faces, as conductance
    # materials (C = 1/R at the printed thickness); air's own density and
    # specific heat, and mu 1, as for the gas.
    aria = fonte.get("EN12524-019")
    strati = [s for s in fonte.values() if s.get("family") == "air layer"]
    ordine = list(FLUSSI)
    strati.sort(key=lambda s: (ordine.index(s["heat_flow"]), float(s["thickness_mm"])))
    for s in strati:
        usate.add(s["id"])
        if not s.get("R_m2K_W") or float(s["R_m2K_W"]) <= 0:
            esclusi.append(f"{s['id']} {s['name']}: R = {s.get('R_m2K_W') or 'empty'} gives no conductance")
            continue
        spessore_mm = int(float(s["thickness_mm"]))
        sigla, flusso = FLUSSI[s["heat_flow"]]
        m = Materiale()
        m.codice = f"AR{spessore_mm:03d}{sigla}"
        m.descrizione = f"Intercapedine d'aria non ventilata {spessore_mm} mm, {flusso}"
        m.categoria, m.retino, m.disponi = "ARI", "ARIA", "0"
        m.intonaco, m.intercapedine, m.isolante = "False", "True", "False"
        # Still air has mu = 1 by the definition of the factor itself.
        m.origine = f"{ORIGINE[s['source']]}; mu 1 (aria in quiete)"
        m.conduttivita = None
        m.conduttanza = numero(f"{1.0 / float(s['R_m2K_W']):.4f}")
        m.spessore = numero(f"{spessore_mm / 1000:.3f}")
        m.densita, m.capacita = numero(aria["density_kg_m3"]), numero(aria["c_J_kgK"])
        m.mu_secco = m.mu_umido = "1"
        m.fonte = (s["id"], s, None)
        elenco.append(m)

    for id_, s in sorted(fonte.items()):
        if id_ not in usate:
            esclusi.append(f"{id_} {s['name']}: {motivo_esclusione(s)}")
    return elenco, esclusi, file


def materiale_cte(r: dict, s: dict) -> Materiale:
    """A material of the CTE catalogue, its numbers as the catalogue prints them."""
    mancano = [c for c in ("density_kg_m3", "lambda_W_mK", "c_J_kgK", "mu") if not s.get(c)]
    if mancano:
        raise SystemExit(f"{r['id_fonte']} {s['name']}: mancano {', '.join(mancano)}")
    m = Materiale()
    m.codice, m.descrizione, m.categoria, m.retino, m.disponi = (
        r["codice"], r["descrizione"], r["categoria"], r["retino"], r["disponi"])
    m.intonaco, m.intercapedine, m.isolante = r["intonaco"], "False", r["isolante"]
    m.origine = ORIGINE_CTE.format(famiglia=s["famiglia_cte"])
    m.densita, m.capacita = numero(s["density_kg_m3"]), numero(s["c_J_kgK"])
    m.mu_secco = m.mu_umido = testo_mu(s["mu"])
    if s["group_source"] == "B_VAPOR":
        # A generic barrier: the catalogue's conductivity, density and heat are
        # placeholders and its factor belongs to the printed thickness, so the
        # material is a conductance one at that thickness (its Sd stays right).
        spessore = float(s["thickness_m"])
        m.conduttivita = None
        m.conduttanza = numero(f"{float(s['lambda_W_mK']) / spessore:.4f}")
        m.spessore = numero(s["thickness_m"])
    else:
        # Masonry rows carry the equivalent conductivity of the whole wall at
        # the thickness their description states. It stays a conductivity
        # material: a thickness in the archive would be forced on every layer.
        m.conduttivita, m.conduttanza, m.spessore = conduttivita_cte(s["lambda_W_mK"]), None, None
    m.fonte = (r["id_fonte"], s, r)
    return m


# The layer grid shows a conductivity to four decimals at most, and the
# editor, the stored resistance and the calculation all use the same value.
DECIMALI_CONDUTTIVITA = 4


def conduttivita_cte(testo: str) -> str:
    """The catalogue's conductivity; the few it derives from a resistance
    (printed with twelve digits) to the grid's four decimals."""
    testo = numero(testo)
    if "." in testo and len(testo.split(".")[1]) > DECIMALI_CONDUTTIVITA:
        testo = numero(f"{float(testo):.{DECIMALI_CONDUTTIVITA}f}")
    return testo


def motivo_esclusione(s: dict) -> str:
    if s.get("status") == "doubt":
        return "doubtful transcription (" + (s.get("note") or "see the sources") + ")"
    if s.get("famiglia_cte"):
        return motivo_esclusione_cte(s)
    famiglia = s.get("family", "")
    if famiglia in ("gas", "water/ice/snow"):
        return "not a building layer"
    return s.get("note") or "not a building layer"


def motivo_esclusione_cte(s: dict) -> str:
    confrontate = s.get("_gia_in_archivio")
    if confrontate:
        return f"already in the archive as {confrontate} (same numbers, name-confirmed in the cross-check)"
    nome = s["name"]
    if nome.startswith(("Hormigón armado", "Hormigón en masa", "Hormigón convencional")):
        return CTE_NON_USATE["normal"]
    if nome.startswith("Plac"):
        return CTE_NON_USATE["board"]
    if s["group_source"] == "B_VAPOR":
        return CTE_NON_USATE["foil"]
    return "not among the families added to the archive"


# ---------------------------------------------------------------------------
# Writing
# ---------------------------------------------------------------------------


def esc(testo: str) -> str:
    return testo.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def scrivi(percorso: Path, righe: list[str]):
    testo = "\n".join(['<?xml version="1.0" encoding="ISO-8859-1"?>', f"<!-- {INTESTAZIONE} -->"] + righe) + "\n"
    percorso.parent.mkdir(parents=True, exist_ok=True)
    percorso.write_bytes(testo.encode("iso-8859-1", errors="xmlcharrefreplace"))


def xml_materiali(elenco: list[Materiale]) -> list[str]:
    righe = ["<Archivio_Materiali>"]
    for m in elenco:
        righe.append(f'  <Materiali id="{esc(m.codice)}">')
        for tag, testo in m.figli():
            righe.append(f"    <{tag}>{esc(testo)}</{tag}>" if testo else f"    <{tag}/>")
        righe.append("  </Materiali>")
    righe.append("</Archivio_Materiali>")
    return righe


def xml_categorie() -> list[str]:
    righe = ["<Categorie>"]
    for codice, descrizione in CATEGORIE:
        righe += ["  <Categoria>", f"    <Codice>{esc(codice)}</Codice>",
                  f"    <Descrizione>{esc(descrizione)}</Descrizione>", "  </Categoria>"]
    righe.append("</Categorie>")
    return righe


def xml_retini() -> list[str]:
    righe = ["<Retini>"]
    for codice, descrizione, file in RETINI:
        righe += ["  <Retino>", f"    <Codice>{esc(codice)}</Codice>",
                  f"    <Descrizione>{esc(descrizione)}</Descrizione>",
                  f"    <Percorso_Immagine>{esc(file)}</Percorso_Immagine>", "  </Retino>"]
    righe.append("</Retini>")
    return righe


# --- Hatch pictures: our own drawings in the usual section conventions -------

TRATTO = 'stroke="#000000" stroke-width="1.5" fill="none"'


def svg(larghezza: int, altezza: int, corpo: list[str]) -> str:
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{larghezza}" height="{altezza}" '
        f'viewBox="0 0 {larghezza} {altezza}">',
        f'  <rect x="0" y="0" width="{larghezza}" height="{altezza}" fill="#ffffff"/>',
    ] + [f"  {r}" for r in corpo] + ["</svg>", ""])


def diagonali(lato: int, passo: int, verso: int = 1) -> list[str]:
    righe = []
    for k in range(-lato, lato + 1, passo):
        if verso > 0:
            righe.append(f'<line x1="{k}" y1="{lato}" x2="{k + lato}" y2="0" {TRATTO}/>')
        else:
            righe.append(f'<line x1="{k}" y1="0" x2="{k + lato}" y2="{lato}" {TRATTO}/>')
    return righe


def disegni() -> dict[str, str]:
    d: dict[str, str] = {}
    # Brick: 45° hatch (masonry of clay units).
    d["retino_laterizio.svg"] = svg(100, 100, diagonali(100, 10))
    # Concrete: scattered aggregate triangles and dots.
    corpo = []
    for x, y in ((12, 15), (55, 10), (80, 40), (30, 45), (65, 70), (15, 80), (45, 90), (88, 85)):
        corpo.append(f'<polygon points="{x},{y} {x + 8},{y + 3} {x + 2},{y + 8}" {TRATTO}/>')
    for x, y in ((35, 20), (70, 25), (50, 55), (10, 55), (85, 60), (30, 70), (60, 92), (90, 12)):
        corpo.append(f'<circle cx="{x}" cy="{y}" r="1.5" fill="#000000"/>')
    d["retino_calcestruzzo.svg"] = svg(100, 100, corpo)
    # Insulation: the usual soft zig-zag (loops) across the layer.
    punti = " ".join(f"{x},{10 if (x // 10) % 2 == 0 else 90}" for x in range(0, 101, 10))
    d["retino_isolante.svg"] = svg(100, 100, [f'<polyline points="{punti}" {TRATTO}/>'])
    # Wood: end grain rings.
    d["retino_legno.svg"] = svg(100, 100, [f'<circle cx="50" cy="50" r="{r}" {TRATTO}/>' for r in (10, 22, 34, 46)])
    # Plaster: fine dots.
    d["retino_intonaco.svg"] = svg(100, 100, [f'<circle cx="{x}" cy="{y}" r="1" fill="#000000"/>'
                                              for y in range(5, 100, 15) for x in range(5 + (y // 15 % 2) * 7, 100, 15)])
    # Stone: irregular blocks.
    d["retino_pietra.svg"] = svg(100, 100, [
        f'<polyline points="0,30 40,25 55,0" {TRATTO}/>', f'<polyline points="40,25 50,60 100,55" {TRATTO}/>',
        f'<polyline points="0,70 50,60 60,100" {TRATTO}/>', f'<polyline points="75,0 80,56" {TRATTO}/>',
        f'<polyline points="20,70 15,100" {TRATTO}/>'])
    # Screed: dots and short dashes.
    corpo = [f'<line x1="{x}" y1="{y}" x2="{x + 6}" y2="{y}" {TRATTO}/>' for y in range(10, 100, 20)
             for x in range(5 + (y // 20 % 2) * 10, 100, 20)]
    corpo += [f'<circle cx="{x}" cy="{y}" r="1" fill="#000000"/>' for y in range(20, 100, 20) for x in range(10, 100, 20)]
    d["retino_massetto.svg"] = svg(100, 100, corpo)
    # Metal: close double 45° hatch.
    d["retino_metallo.svg"] = svg(100, 100, diagonali(100, 5))
    # Membrane: heavy dash-dot line.
    d["retino_membrana.svg"] = svg(100, 100, [
        '<line x1="50" y1="0" x2="50" y2="100" stroke="#000000" stroke-width="4" stroke-dasharray="14,4,3,4"/>'])
    # Air: empty layer with a light outline dash.
    d["retino_aria.svg"] = svg(100, 100, [
        '<line x1="50" y1="0" x2="50" y2="100" stroke="#808080" stroke-width="1" stroke-dasharray="4,8"/>'])
    # Glass: two thin parallel lines and a reflection stroke.
    d["retino_vetro.svg"] = svg(100, 100, [
        f'<line x1="45" y1="0" x2="45" y2="100" {TRATTO}/>', f'<line x1="55" y1="0" x2="55" y2="100" {TRATTO}/>',
        f'<line x1="30" y1="40" x2="70" y2="20" {TRATTO}/>'])
    # Tiles and finishes: a grid of joints.
    d["retino_pavimento.svg"] = svg(100, 100, [f'<line x1="0" y1="{y}" x2="100" y2="{y}" {TRATTO}/>' for y in (0, 50, 100)]
                                    + [f'<line x1="{x}" y1="0" x2="{x}" y2="100" {TRATTO}/>' for x in (0, 50, 100)])
    # Plastics and rubbers: crossed hatch.
    d["retino_plastica.svg"] = svg(100, 100, diagonali(100, 20) + diagonali(100, 20, -1))
    # Floor slabs, drawn for horizontal bands (not transposed): hollow blocks
    # between joists, with and without the concrete topping.
    def solaio(cappa: bool, travetti: bool) -> str:
        corpo = []
        base = 20 if cappa else 0
        if cappa:
            corpo.append(f'<line x1="0" y1="20" x2="400" y2="20" {TRATTO}/>')
            corpo += [f'<circle cx="{x}" cy="10" r="1.5" fill="#000000"/>' for x in range(15, 400, 30)]
        for x0 in (0, 200):
            if travetti:
                corpo.append(f'<rect x="{x0}" y="{base}" width="30" height="{100 - base}" {TRATTO}/>')
                corpo.append(f'<rect x="{x0 + 35}" y="{base + 10}" width="160" height="{80 - base}" {TRATTO}/>')
            else:
                corpo.append(f'<rect x="{x0 + 5}" y="{base + 5}" width="190" height="{90 - base}" {TRATTO}/>')
            for k in range(3):
                cx = x0 + (60 if travetti else 40) + k * (45 if travetti else 60)
                corpo.append(f'<rect x="{cx}" y="{base + 20}" width="30" height="{max(10, 55 - base)}" {TRATTO}/>')
        return svg(400, 100, corpo)
    d["retino_solaio.svg"] = solaio(False, False)
    d["retino_solaio_cappa.svg"] = solaio(True, False)
    d["retino_solaio_travetti.svg"] = solaio(False, True)
    d["retino_solaio_travetti_cappa.svg"] = solaio(True, True)
    return d


def genera(sorgenti: Path, uscita: Path) -> dict:
    """Writes the three documents and the pictures; returns the context of
    SOURCES.md (placeholders MATERIALI_*)."""
    elenco, esclusi, file = materiali(sorgenti)
    codici = [m.codice for m in elenco]
    doppi = sorted({c for c in codici if codici.count(c) > 1})
    if doppi:
        raise SystemExit(f"codici di materiale ripetuti: {doppi}")
    scrivi(uscita / "Tabelle" / "Materiali.xml", xml_materiali(elenco))
    scrivi(uscita / "Tabelle" / "Categorie.xml", xml_categorie())
    scrivi(uscita / "Tabelle" / "RetinoMateriali.xml", xml_retini())
    for nome, testo in disegni().items():
        (uscita / "Immagini").mkdir(parents=True, exist_ok=True)
        (uscita / "Immagini" / nome).write_bytes(testo.encode("utf-8"))
    return contesto(elenco, esclusi, file, sorgenti)


def parte_cte(s: dict) -> str:
    return "slab" if s.get("famiglia_cte") == "solai" else "wall"


def spessore_cte(s: dict) -> str:
    """The thickness a catalogue row's equivalent conductivity holds at: its
    column, or the depth its name states (a few slab rows leave the column
    empty)."""
    if s.get("thickness_m"):
        return numero(s["thickness_m"])
    m = re.search(r"Canto (\d+) mm", s["name"])
    if not m:
        raise SystemExit(f"{s['id']} {s['name']}: spessore sconosciuto")
    return numero(f"{int(m.group(1)) / 1000:.3f}")


def contesto(elenco, esclusi, file, sorgenti) -> dict:
    ctx = {}
    ctx["MATERIALI_FILE"] = ", ".join(f"`{p.relative_to(sorgenti)}`" for p in file) or "none"
    ctx["N_MATERIALI"] = str(len(elenco))
    per_cat = {}
    for m in elenco:
        per_cat[m.categoria] = per_cat.get(m.categoria, 0) + 1
    ctx["MATERIALI_CATEGORIE"] = "\n".join(
        f"| {c} | {d} | {per_cat.get(c, 0)} |" for c, d in CATEGORIE)
    infiniti = sorted(m.codice for m in elenco if m.mu_secco == MU_INFINITO)
    ctx["MU_INFINITO"] = MU_INFINITO
    ctx["MATERIALI_MU_INFINITO"] = ", ".join(infiniti) or "none"
    ctx["MATERIALI_ESCLUSI"] = "\n".join(f"- {e}" for e in esclusi) or "- none"
    righe = []
    for m in elenco:
        id_, s, r = m.fonte
        valori = (f"C {m.conduttanza} W/m²K, d {m.spessore} m" if m.conduttanza
                  else f"λ {m.conduttivita}")
        nota = (r or {}).get("nota", "") if r else ""
        if s.get("famiglia_cte") and s.get("note", "").startswith("equivalent conductivity"):
            nota = nota or f"equivalent conductivity of the whole {parte_cte(s)} at {spessore_cte(s)} m"
        provenienza = "CTE" if s.get("famiglia_cte") else s["source"]
        righe.append(f"| {m.codice} | {id_} ({provenienza}, {s['status']}) | {valori} | "
                     f"{m.mu_secco}/{m.mu_umido} | {nota} |")
    ctx["MATERIALI_TABELLA"] = "\n".join(righe)
    return ctx


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("sorgenti", nargs="?", default=str(CARTELLA_REPO / "tools" / "fonti"))
    ap.add_argument("--uscita", default=str(CARTELLA_REPO / "data"))
    a = ap.parse_args(argv)
    ctx = genera(Path(a.sorgenti), Path(a.uscita))
    print(f"materiali {ctx['N_MATERIALI']}")
    return 0


if __name__ == "__main__":
    sys.dont_write_bytecode = True
    sys.exit(main())
