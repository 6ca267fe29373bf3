#!/usr/bin/env python3
"""Generate the installed tables of brx4700 from the public facts kept in the
repository's source folder tools/fonti/.

    python3 tools/genera_dati.py [SORGENTI] [--uscita CARTELLA] [--torino-exe PROGRAMMA]

SORGENTI defaults to the repository's tools/fonti/ (sources, never installed);
the output folder defaults to the repository's data/ folder. Written files:

    db/brx4700.tabe   regions, provinces, municipalities, UNI 10349 reference
                      localities with their data strings, UNI/TS 11300-1
                      Appendix D shading factors
    db/verifiche.xml  procedures, legal limits, summer thresholds, the
                      climate of the theoretical Turin location
    Tabelle/Materiali.xml, Tabelle/Categorie.xml, Tabelle/RetinoMateriali.xml
    Immagini/retino_*.svg
                      the base materials archive, its categories and hatch
                      patterns (written by tools/genera_materiali.py)
    SOURCES.md        where every table comes from, and what is missing

Every source folder (climate/, comuni/, limits/) is read first, then the
sub-folders listed for it in SOTTOCARTELLE, in that order: a later folder
complements or corrects an earlier one cell by cell. An empty cell never overrides a value,
and a value recalled from memory ("recall") never overrides a value read from
a written source. Nothing is estimated: a figure that no source gives stays
out of the files (empty field or absent element), and SOURCES.md lists it.

The climate of the theoretical Turin location (Dati_Climatici_Torino) is not
typed here: it is what the program's own site-climate routine computes for
Torino from the tables just written, and the generator takes it from the
output of the program tools/genera_torino (built with the project, path given
with --torino-exe). Without that program the element already in the existing
verifiche.xml (the output folder's, else the repository's) is kept as it is.

The output is deterministic: the same sources give byte-identical files.
Python 3 standard library only.
"""

from __future__ import annotations

import argparse
import csv
import re
import subprocess
import sys
import unicodedata
import xml.etree.ElementTree as ET
from collections import OrderedDict
from pathlib import Path

CARTELLA_REPO = Path(__file__).resolve().parent.parent
sys.dont_write_bytecode = True  # keep tools/ free of caches
sys.path.insert(0, str(Path(__file__).resolve().parent))
import genera_materiali  # noqa: E402
SORGENTI_PREDEFINITE = CARTELLA_REPO / "tools" / "fonti"
MODELLO_FONTI = Path(__file__).resolve().parent / "fonti_dati.md"

# ---------------------------------------------------------------------------
# Reading the sources
# ---------------------------------------------------------------------------


# The sub-folders read after each subject's own folder, in the order they are
# applied. Order matters: where two files give the same cell with the same
# confidence, the later file's value is kept, so each list runs from the
# first written sources to the passes that complete or correct them, and the
# values recalled from the acts come last (they still lose to any written
# value, see PRIORITA_STATO). A sub-folder not listed here (reference tables
# such as limits/regional-class-scales/) is never read.
SOTTOCARTELLE = {
    "climate": ["en673-gases", "shading-model", "shading-diagnostics"],
    "comuni": [],
    "limits": ["dlgs192-written", "dlgs192-recalled"],
}


def cartelle_lette(base: Path) -> list[Path]:
    """The folder itself, then its listed sub-folders in the order of
    SOTTOCARTELLE (those missing from a partial source tree are skipped)."""
    return [base] + [base / s for s in SOTTOCARTELLE.get(base.name, []) if (base / s).is_dir()]


def leggi_csv(percorso: Path) -> list[dict]:
    with percorso.open(encoding="utf-8-sig", newline="") as f:
        return [{k: (v or "").strip() for k, v in r.items()} for r in csv.DictReader(f)]


def file_per_schema(base: Path, schema: str, escludi: tuple[str, ...] = ()) -> list[tuple[int, Path]]:
    """(position, file) for every file matching the glob in the folder and
    its listed sub-folders, in the order they are applied; 1 is the folder itself."""
    risultato = []
    for n, cartella in enumerate(cartelle_lette(base), start=1):
        for p in sorted(cartella.glob(schema)):
            if p.is_file() and not any(e in p.name for e in escludi):
                risultato.append((n, p))
    return risultato


# Confidence of a value by its status column. A value read from a written
# source beats one recalled from memory; a gap carries no value at all.
PRIORITA_STATO = {
    "cross_checked": 5,
    "single_source": 4,
    "corroborated_other_act": 4,
    "": 4,  # files without a status column (registries, station tables)
    "recall": 3,
    "derived": 2,
    "low_confidence": 1,
    "gap": 0,
}


class Valore:
    __slots__ = ("testo", "stato", "ordine", "file")

    def __init__(self, testo, stato, ordine, file):
        self.testo, self.stato, self.ordine, self.file = testo, stato, ordine, file


def unisci_celle(voci, chiave, campi, stato=lambda r: r.get("status", "")):
    """Merge rows from several source folders cell by cell.

    voci: iterable of (position, file, row). Returns {key: {field: Valore}} with
    key insertion order of first appearance, plus a list of disagreements
    between non-empty values (kept for SOURCES.md)."""
    tabella: "OrderedDict[tuple, dict]" = OrderedDict()
    conflitti = []
    for ordine, file, riga in voci:
        k = chiave(riga)
        if k is None:
            continue
        celle = tabella.setdefault(k, {})
        st = stato(riga)
        for campo in campi:
            testo = riga.get(campo, "")
            if campo not in celle:
                celle[campo] = Valore(testo, st if testo else "gap", ordine, file)
                continue
            att = celle[campo]
            if not testo:
                continue
            if (att.testo and att.stato != "gap" and st != "gap" and att.testo != testo
                    and not _numeri_uguali(att.testo, testo)):
                conflitti.append((k, campo, att, Valore(testo, st, ordine, file)))
            if not att.testo or PRIORITA_STATO.get(st, 4) >= PRIORITA_STATO.get(att.stato, 4):
                celle[campo] = Valore(testo, st, ordine, file)
    return tabella, conflitti


def _numeri_uguali(a: str, b: str) -> bool:
    try:
        return float(a) == float(b)
    except ValueError:
        return False


# ---------------------------------------------------------------------------
# XML writing (ISO-8859-1, characters beyond Latin-1 as references)
# ---------------------------------------------------------------------------


class Elemento:
    __slots__ = ("tag", "attributi", "figli", "testo", "commento")

    def __init__(self, tag, attributi=None, testo=None, commento=None):
        self.tag = tag
        self.attributi = list(attributi or [])
        self.figli = []
        self.testo = testo
        self.commento = commento

    def figlio(self, tag, attributi=None, testo=None):
        e = Elemento(tag, attributi, testo)
        self.figli.append(e)
        return e


def _esc(s: str, attributo: bool) -> str:
    s = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    if attributo:
        s = s.replace('"', "&quot;").replace("\t", "&#9;").replace("\n", "&#10;").replace("\r", "&#13;")
    return s


def _serializza(e: Elemento, livello: int, righe: list):
    rientro = "  " * livello
    if e.commento:
        righe.append(f"{rientro}<!-- {e.commento} -->")
    attr = "".join(f' {n}="{_esc(v, True)}"' for n, v in e.attributi)
    if e.figli:
        righe.append(f"{rientro}<{e.tag}{attr}>")
        for f in e.figli:
            _serializza(f, livello + 1, righe)
        righe.append(f"{rientro}</{e.tag}>")
    elif e.testo:
        righe.append(f"{rientro}<{e.tag}{attr}>{_esc(e.testo, False)}</{e.tag}>")
    else:
        righe.append(f"{rientro}<{e.tag}{attr}/>")


def scrivi_xml(radice: Elemento, percorso: Path, intestazione: str):
    righe = ['<?xml version="1.0" encoding="ISO-8859-1"?>', f"<!-- {intestazione} -->"]
    _serializza(radice, 0, righe)
    testo = "\n".join(righe) + "\n"
    percorso.parent.mkdir(parents=True, exist_ok=True)
    percorso.write_bytes(testo.encode("iso-8859-1", errors="xmlcharrefreplace"))


def codifica_entita_xml(testo: str) -> str:
    """The stored form of a name: the five XML special characters as
    upper-case hexadecimal character references (what the program's
    look-ups compare with)."""
    mappa = {'"': "&#x22;", "&": "&#x26;", "'": "&#x27;", "<": "&#x3C;", ">": "&#x3E;"}
    return "".join(mappa.get(c, c) for c in testo)


def chiave_ordinamento(nome: str):
    senza_accenti = "".join(c for c in unicodedata.normalize("NFKD", nome) if not unicodedata.combining(c))
    return (senza_accenti.casefold(), nome)


# ---------------------------------------------------------------------------
# Municipalities, provinces, regions
# ---------------------------------------------------------------------------

ZONE_DPR412 = [(600, "A"), (900, "B"), (1400, "C"), (2100, "D"), (3000, "E")]


def zona_da_gradi_giorno(gg: int) -> str:
    for limite, zona in ZONE_DPR412:
        if gg <= limite:
            return zona
    return "F"


def carica_territorio(sorgenti: Path):
    base = sorgenti / "comuni"

    def unisci(schema, chiave, campi):
        voci = [(n, p, r) for n, p in file_per_schema(base, schema) for r in leggi_csv(p)]
        tab, conflitti = unisci_celle(voci, chiave, campi)
        return {k: {c: v.testo for c, v in celle.items()} for k, celle in tab.items()}, conflitti

    regioni, c1 = unisci("regions*.csv", lambda r: r.get("region_code") or None, ["region_code", "name"])
    province, c2 = unisci("provinces*.csv", lambda r: r.get("province_code") or None,
                          ["province_code", "abbr", "name", "region_code", "capital"])
    campi_comuni = ["istat_code", "name", "province_code", "province_abbr", "province_name", "region_code",
                    "region_name", "altitude_m", "latitude_deg", "longitude_deg", "degree_days", "climate_zone"]
    comuni, c3 = unisci("comuni.csv", lambda r: r.get("istat_code") or None, campi_comuni)
    return regioni, province, comuni, c1 + c2 + c3


# ---------------------------------------------------------------------------
# Climate: UNI 10349 reference localities
# ---------------------------------------------------------------------------

MESI = range(1, 13)
DIREZIONI_VENTO = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"}
NUMERO_CAMPI_UNI10349 = 75


def carica_clima(sorgenti: Path):
    base = sorgenti / "climate"
    campi = (["prov", "station", "alt_m", "lat_deg", "lat_min", "lat_dec", "lon_dec", "wind_speed", "wind_zone",
              "wind_dir"]
             + [f"t{m:02d}" for m in MESI] + [f"hdh{m:02d}" for m in MESI] + [f"hbh{m:02d}" for m in MESI]
             + [f"pv{m:02d}" for m in MESI])
    voci = [(n, p, r) for n, p in file_per_schema(base, "uni10349_1_2016_stations*.csv") for r in leggi_csv(p)]
    stazioni, conf_st = unisci_celle(voci, lambda r: r.get("prov") or None, campi)
    # The 1994 capitals (the tables the standard had before 2016) win over the
    # 2016 stations for the province they cover; a later source folder may fill them.
    campi94 = campi[:1] + ["name"] + campi[2:] + ["tsummer_max", "tsummer_range"]
    voci94 = [(n, p, r) for n, p in file_per_schema(base, "uni10349_1994_capoluoghi*.csv") for r in leggi_csv(p)]
    capoluoghi94, conf94 = unisci_celle(voci94, lambda r: r.get("prov") or None, campi94)
    ombre = carica_ombreggiamento(base)
    file_letti = sorted({str(p.relative_to(sorgenti)) for _, p, _ in voci + voci94}
                        | {str(p.relative_to(sorgenti)) for p in ombre[2]})
    return ({k: {c: v.testo for c, v in r.items()} for k, r in stazioni.items()},
            {k: {c: v.testo for c, v in r.items()} for k, r in capoluoghi94.items()},
            ombre, conf_st + conf94, file_letti)


def ha_clima(r: dict) -> bool:
    return all(r.get(f"t{m:02d}") and r.get(f"hdh{m:02d}") and r.get(f"hbh{m:02d}") for m in MESI)


def stringa_dati_uni10349(r: dict, nome_stazione: str) -> str:
    """The comma-separated data string of one reference locality. Fields
    counted from 0; see data/LAYOUT.md. Empty field = value not available."""
    f = [""] * NUMERO_CAMPI_UNI10349
    f[0] = nome_stazione.replace(",", " ")
    f[1] = r.get("prov", "")
    f[2] = r.get("alt_m", "")
    f[3] = r.get("lat_dec", "")
    f[4] = r.get("lon_dec", "")
    f[6] = r.get("wind_zone", "")
    f[7] = r.get("wind_speed", "")
    direzione = r.get("wind_dir", "")
    f[8] = direzione if direzione in DIREZIONI_VENTO else ""  # "ND" = not determined
    f[10] = r.get("lat_deg", "")
    f[11] = r.get("lat_min", "")
    for m in MESI:
        f[15 + m] = r.get(f"t{m:02d}", "")
        f[29 + 2 * (m - 1)] = r.get(f"hdh{m:02d}", "")
        f[30 + 2 * (m - 1)] = r.get(f"hbh{m:02d}", "")
        f[59 + m] = r.get(f"pv{m:02d}", "")
    f[73] = r.get("tsummer_max", "")
    f[74] = r.get("tsummer_range", "")
    return ",".join(f)


def localita_riferimento(stazioni, capoluoghi94, province):
    """One reference locality per province with climate data, named like the
    province in capitals (the climate page looks the default up that way);
    stations of former provinces keep their own town name in capitals."""
    per_sigla = {p["abbr"]: p for p in province.values()}
    localita = {}
    origine = {}
    for sigla, r in stazioni.items():
        r94 = capoluoghi94.get(sigla)
        if r94 and ha_clima(r94):
            r, fonte, stazione = r94, "UNI 10349:1994", r94.get("name", "")
        elif ha_clima(r):
            fonte, stazione = "UNI 10349-1:2016", r.get("station", "")
        else:
            continue
        if sigla in per_sigla:
            nome = per_sigla[sigla]["name"].upper()
        else:
            nome = re.split(r"[-,(]", stazione)[0].strip().upper()
        if nome in localita:
            raise SystemExit(f"località di riferimento duplicata: {nome}")
        localita[nome] = stringa_dati_uni10349(r, stazione)
        origine[nome] = (sigla, stazione, fonte, sigla in per_sigla)
    for sigla, r94 in capoluoghi94.items():
        if sigla not in stazioni and ha_clima(r94) and sigla in per_sigla:
            nome = per_sigla[sigla]["name"].upper()
            localita[nome] = stringa_dati_uni10349(r94, r94.get("name", ""))
            origine[nome] = (sigla, r94.get("name", ""), "UNI 10349:1994", True)
    return localita, origine


# ---------------------------------------------------------------------------
# Shading factors, UNI/TS 11300-1 Appendix D
# ---------------------------------------------------------------------------

LATITUDINI = ["36", "38", "40", "42", "44", "46"]
ORIENTAMENTI = ["S", "E/W", "N"]
ANGOLI = {"Fhor": ["0", "10", "20", "30", "40"], "Fov": ["0", "30", "45", "60"], "Ffin": ["0", "30", "45", "60"]}


def carica_ombreggiamento(base: Path):
    # Tables filled by a model are not the standard's values: never shipped.
    file = file_per_schema(base, "uni_ts_11300_1_shading_factors*.csv", escludi=("filled",))
    voci = [(n, p, r) for n, p in file for r in leggi_csv(p)]
    tab, conflitti = unisci_celle(
        voci, lambda r: (r["factor"], r["lat_deg"], int(r["month"]), r["angle_deg"], r["orientation"]), ["value"])
    valori = {k: v["value"].testo for k, v in tab.items() if v["value"].testo}
    return valori, conflitti, [p for _, p in file]


def tabella_ombreggiamento(valori) -> Elemento:
    app = Elemento("uni11300-1_app_d")
    for fattore in ("Fhor", "Fov", "Ffin"):
        el = app.figlio(fattore.lower())
        for mese in MESI:
            em = el.figlio("mese", [("n", str(mese))])
            for angolo in ANGOLI[fattore]:
                parti = []
                for lat in LATITUDINI:
                    parti.append(",".join(valori.get((fattore, lat, mese, angolo, o), "") for o in ORIENTAMENTI))
                em.figlio("angolo", [("gradi", angolo), ("dati", "|".join(parti))])
    return app


MESI_INGLESI = ["January", "February", "March", "April", "May", "June", "July", "August", "September",
                "October", "November", "December"]


def intervalli_mesi(mesi) -> str:
    """Months 1..12 as runs: "January–September, December"."""
    corse, mesi = [], sorted(mesi)
    for m in mesi:
        if corse and corse[-1][1] == m - 1:
            corse[-1][1] = m
        else:
            corse.append([m, m])
    return ", ".join(MESI_INGLESI[a - 1] if a == b else f"{MESI_INGLESI[a - 1]}–{MESI_INGLESI[b - 1]}" for a, b in corse)


def testo_ombre_mancanti(valori) -> str:
    """The table of SOURCES.md with the missing shading factors: by factor and latitude, the months
    without any value and the months with some angle columns missing (the 0° column is not counted:
    the program takes it as 1)."""
    righe = ["| factor | latitude | months missing | months partly missing |", "|---|---|---|---|"]
    for fattore in ("Fhor", "Fov", "Ffin"):
        angoli = ANGOLI[fattore][1:]
        for lat in LATITUDINI:
            assenti, parziali = [], []
            for mese in MESI:
                mancano = [a for a in angoli
                           if any(not valori.get((fattore, lat, mese, a, o)) for o in ORIENTAMENTI)]
                if len(mancano) == len(angoli):
                    assenti.append(mese)
                elif mancano:
                    parziali.append(f"{MESI_INGLESI[mese - 1]} at {', '.join(a + '°' for a in mancano)}")
            if assenti or parziali:
                righe.append(f"| {fattore} | {lat}° N | {intervalli_mesi(assenti) or '–'} | {'; '.join(parziali) or '–'} |")
    if len(righe) == 2:
        return "No value is missing."
    return "\n".join(righe)


# ---------------------------------------------------------------------------
# Legal limits
# ---------------------------------------------------------------------------

ANNI = {"2006-01-01": "2006", "2008-01-01": "2008", "2010-01-01": "2010", "2010-07-01": "2010"}
PUNTI_GG = [("<=", "600"), ("=", "601"), ("=", "900"), ("=", "901"), ("=", "1400"), ("=", "1401"),
            ("=", "2100"), ("=", "2101"), ("=", "3000"), (">", "3000")]
RAPPORTI_SV = ["0.2", "0.9"]

GIAC_VERTICALE = "Verticale verso l'esterno o verso locali non riscaldati"
GIAC_COPERTURA = "Copertura"
GIAC_PAVIMENTO = "Pavimento verso l'esterno o verso locali non riscaldati"
GIAC_CHIUSURE = "Chiusure apribili ed assimilabili"
GIAC_TRASPARENTE = "Verso l'esterno o verso locali non riscaldati"

# (element of the sources) -> the component entries of the limit table
COMPONENTI_U = [
    ("wall", "Opaco", GIAC_VERTICALE),
    ("roof", "Opaco", GIAC_COPERTURA),
    ("floor", "Opaco", GIAC_PAVIMENTO),
    ("window", "Opaco", GIAC_CHIUSURE),
    ("window", "Trasparente", GIAC_TRASPARENTE),
    ("floor", "Pavimento", GIAC_PAVIMENTO),
    ("glass", "Vetro", None),
]
ZONE = ["A", "B", "C", "D", "E", "F"]

PROCEDURE = [
    ("1", "Nazionale - D.Lgs. 192/2005 e s.m.i., DPR 59/2009"),
    ("2", "Regione Lombardia - DGR VIII/5018 e s.m.i."),
    ("3", "Regione Emilia-Romagna - DAL 156/2008"),
    ("4", "Regione Piemonte - DGR 43-11965/2009"),
]


def categoria_edificio(testo: str) -> str:
    return "res" if testo.startswith("E.1") or testo.startswith("residential") else "altri"


def carica_limiti(sorgenti: Path):
    base = sorgenti / "limits"
    conflitti = []

    voci = [(n, p, r) for n, p in file_per_schema(base, "u_limits*.csv") for r in leggi_csv(p)]
    u, c = unisci_celle(voci, lambda r: (r["element"], r["zone"], ANNI.get(r["valid_from"], r["valid_from"])),
                        ["u_limit_w_m2k", "valid_from"],
                        stato=lambda r: r.get("status", ""))
    conflitti += c

    voci = [(n, p, r) for n, p in file_per_schema(base, "epi_*.csv") for r in leggi_csv(p)]
    epi, c = unisci_celle(
        voci, lambda r: (categoria_edificio(r["building_category"]), ANNI.get(r["valid_from"], r["valid_from"]),
                         r["sv_ratio"], r["gg_relation"], r["gg_bound"]),
        ["epi_limit"])
    conflitti += c

    estate = {}
    for n, p in file_per_schema(base, "summer*.csv"):
        for r in leggi_csv(p):
            par = r.get("parameter", "")
            if "historical" in par or "superseded" in par:
                continue
            dove = (r.get("element", "") + " " + r.get("zones", "")).lower()
            if par.startswith("Im,s threshold"):
                k = ("irradianza",)
            elif par.startswith("surface mass"):
                k = ("massa",)
            elif par.startswith("periodic thermal transmittance"):
                k = ("yie", "copertura" if "horizontal" in dove else "verticale")
            elif par.startswith("EPe,invol"):
                zone = (r.get("zones") or r.get("zone_scope", "")).replace("zones", "")
                zone = ",".join(z.strip() for z in zone.split(","))
                k = ("epeinvol", categoria_edificio(r.get("building_category", "")), zone)
            elif par.startswith("reduction of limits for public"):
                k = ("pubblico",)
            else:
                continue
            estate.setdefault(k, []).append((n, p, r))
    estate_unito = {}
    for k, voci_k in estate.items():
        tab, c = unisci_celle(voci_k, lambda r: "v", ["value"])
        conflitti += [(k,) + x[1:] for x in c]
        estate_unito[k] = tab["v"]["value"]

    voci = [(n, p, r) for n, p in file_per_schema(base, "regional*.csv") for r in leggi_csv(p)]
    reg, c = unisci_celle(voci, lambda r: (r["region"], r["item"], r["zone"], r["condition"], r["building_category"]),
                          ["value"])
    conflitti += c

    file_letti = sorted({str(p.relative_to(sorgenti)) for sch in ("u_limits*.csv", "epi_*.csv", "summer*.csv",
                                                                    "regional*.csv")
                         for _, p in file_per_schema(base, sch)})
    return u, epi, estate_unito, reg, conflitti, file_letti


def tabella_epi(epi, note) -> Elemento:
    el = Elemento("EPi")
    limite = el.figlio("Limite", [("id_proc", "1")])
    anni = sorted({k[1] for k in epi})
    for anno in anni:
        rif = limite.figlio("Riferimento", [("id", anno), ("Active", "True"),
                                            ("Default", "True" if anno == anni[-1] else "False")])
        for cat, id_cl, unita in (("res", "Edifici residenziali", "kWh/m2 anno"),
                                  ("altri", "Edifici non residenziali", "kWh/m3 anno")):
            righe = []
            stati = set()
            completa = True
            for sv in RAPPORTI_SV:
                punti = []
                for rel, gg in PUNTI_GG:
                    v = epi.get((cat, anno, sv, rel, gg), {}).get("epi_limit")
                    if v is None or not v.testo:
                        completa = False
                        continue
                    stati.add(v.stato)
                    # "oltre 3000 GG" (zone F) is the point just above 3000, so the
                    # limit stays flat beyond it instead of extending the E slope.
                    punti.append(("3001" if rel == ">" else gg, v.testo))
                righe.append((sv, punti))
            if not any(p for _, p in righe):
                note.append(f"EPi limits {anno}, {id_cl}: no value in the sources (element left out)")
                continue
            tag = "Classificazione" if completa else "Classificazione_Incompleta"
            if not completa:
                note.append(f"EPi limits {anno}, {id_cl}: incomplete table, written as Classificazione_Incompleta (not read by the look-ups)")
            cl = rif.figlio(tag, [("id", id_cl), ("Unita", unita), ("Stato", "+".join(sorted(stati)))])
            for sv, punti in righe:
                r = cl.figlio("Rapporto_SV", [("Value", sv)])
                for gg, v in punti:
                    r.figlio("Gradi_Giorno", [("Value", gg), ("EP", v)])
    return el


def tabella_trasmittanza(u, reg, note) -> Elemento:
    el = Elemento("Trasmittanza_Termica")
    naz = el.figlio("Limite", [("id_proc", "1")])
    anni = sorted({k[2] for k in u})
    for anno in anni:
        a = naz.figlio("Anno", [("id", anno), ("Active", "True"), ("Default", "True" if anno == anni[-1] else "False")])
        for elemento, tipo, giacitura in COMPONENTI_U:
            attr = [("Tipo", tipo)] + ([("Giacitura", giacitura)] if giacitura is not None else [])
            zone = []
            dal = set()
            for z in ZONE:
                v = u.get((elemento, z, anno))
                if v and v["u_limit_w_m2k"].testo:
                    zone.append((z, v["u_limit_w_m2k"].testo))
                    dal.add(v["valid_from"].testo)
                else:
                    note.append(f"U limit {anno}, {tipo} {giacitura or '(no position)'}, zone {z}: missing")
            if not zone:
                continue
            if dal and dal != {f"{anno}-01-01"}:
                attr.append(("Valido_Dal", ",".join(sorted(dal))))
            a.figlio("Componente", attr).figlio("Zona_Climatica", zone)

    # Lombardy: limits of DGR VIII/8745 by kind of intervention.
    voce_di = {"wall": "UMAX wall", "roof": "UMAX roof", "floor": "UMAX floor", "window": "UMAX windows and doors"}
    anni_lomb = [("major renovation", "DGR VIII/8745"), ("minor interventions", "DGR VIII/8745 - interventi minori")]
    lomb = [(k, v) for k, v in reg.items() if k[0] == "Lombardia" and k[1] in voce_di.values()]
    if lomb:
        lim = el.figlio("Limite", [("id_proc", "2")])
        for prefisso, id_anno in anni_lomb:
            a = lim.figlio("Anno", [("id", id_anno), ("Active", "True"),
                                    ("Default", "True" if prefisso == "major renovation" else "False")])
            for elemento, tipo, giacitura in COMPONENTI_U:
                voce = voce_di.get(elemento)
                zone = []
                for z in ZONE:
                    v = [c["value"].testo for k, c in lomb if k[1] == voce and k[2] == z and k[3].startswith(prefisso)]
                    if v and v[0]:
                        zone.append((z, v[0]))
                    elif v:
                        nota = f"Lombardia {id_anno}, {voce}, zone {z}: missing (zone attribute left out)"
                        if nota not in note:
                            note.append(nota)
                if zone:
                    a.figlio("Componente", [("Tipo", tipo), ("Giacitura", giacitura)]).figlio("Zona_Climatica", zone)
    return el


def tabella_raffrescamento(estate, note) -> Elemento:
    el = Elemento("Raffrescamento")
    proc = el.figlio("Procedura", [("id_proc", "1")])
    v = estate.get(("irradianza",))
    if v and v.testo:
        proc.figlio("Irradianza", testo=v.testo)
    else:
        note.append("summer irradiance threshold: missing")
    massa = proc.figlio("Massa_Superficiale")
    v = estate.get(("massa",))
    if v and v.testo:
        # DPR 59/2009 keeps the surface mass as the requirement of vertical walls.
        massa.figlio("Componente", [("Giacitura", GIAC_VERTICALE)], v.testo)
    per = proc.figlio("Trasmittanza_Periodica")
    for chiave, giacitura in ((("yie", "verticale"), GIAC_VERTICALE), (("yie", "copertura"), GIAC_COPERTURA)):
        v = estate.get(chiave)
        if v and v.testo:
            per.figlio("Componente", [("Giacitura", giacitura)], v.testo)
        else:
            note.append(f"periodic transmittance limit, {giacitura}: missing")
    epe = [(k, v) for k, v in sorted(estate.items()) if k[0] == "epeinvol"]
    if epe:
        e = proc.figlio("Epeinvol")
        for zone in sorted({k[2] for k, _ in epe}):
            zc = e.figlio("Zona_Climatica", [("id", zone)])
            for cat, codice in (("res", "1"), ("altri", "2")):
                v = estate.get(("epeinvol", cat, zone))
                if v and v.testo:
                    zc.figlio("Classificazione", [("id", codice)]).figlio("Limite", [("Value", v.testo)])
                else:
                    note.append(f"EPe,invol limit, zones {zone}, building type {codice}: missing")
    return el


# ---------------------------------------------------------------------------
# Climate of the theoretical Turin location (procedure 4)
# ---------------------------------------------------------------------------

TAG_TORINO = "Dati_Climatici_Torino"
NOTA_TORINO = ("Calcolato da tools/genera_torino con la routine climatica del programma "
               "(località TORINO, comune di Torino): non modificare a mano.")
# Children the routine writes, in its order; the vapour pressure and the
# summer design day are there only when the data string has them.
FIGLI_TORINO = ["Hdh", "Hbh", "Hor", "Hs", "Hsose", "Heo", "Hnone", "Hn", "Tmae", "Temperatura_Massima_Estiva",
                "Pvapmae", "Zona_Climatica", "Durata_DPR412", "Massima_insolazione"]


def da_etree(e: ET.Element) -> Elemento:
    testo = (e.text or "").strip() or None
    el = Elemento(e.tag, list(e.attrib.items()), testo)
    for f in e:
        el.figli.append(da_etree(f))
    return el


def controlla_torino(e: ET.Element, origine: str) -> Elemento:
    figli = [f.tag for f in e]
    if e.tag != TAG_TORINO or not figli or figli != [t for t in FIGLI_TORINO if t in figli] \
            or len(set(figli)) != len(figli):
        raise SystemExit(f"{origine}: {TAG_TORINO} non valido (figli {figli})")
    return da_etree(e)


def torino_calcolato(programma: Path, tabelle: Path) -> Elemento:
    """Run the program's climate routine on the tables just written."""
    try:
        r = subprocess.run([str(programma), str(tabelle)], capture_output=True, timeout=120)
    except (OSError, subprocess.TimeoutExpired) as err:
        raise SystemExit(f"{programma}: {err}")
    if r.returncode != 0:
        raise SystemExit(f"{programma} fallito ({r.returncode}):\n{r.stderr.decode('utf-8', 'replace')}")
    try:
        radice = ET.fromstring(r.stdout)
    except ET.ParseError as err:
        raise SystemExit(f"{programma}: uscita non XML ({err})")
    return controlla_torino(radice, str(programma))


def torino_esistente(percorsi: list[Path]) -> Elemento | None:
    """The element of the first existing verifiche.xml, as it is there."""
    for p in percorsi:
        if p.is_file():
            try:
                radice = ET.fromstring(p.read_bytes())
            except ET.ParseError as err:
                raise SystemExit(f"{p}: {err}")
            e = radice.find(f"Prestazione_Energetica/Procedura[@id='4']/{TAG_TORINO}")
            return controlla_torino(e, str(p)) if e is not None else None
    return None


def documento_verifiche(u, epi, estate, reg, note, torino=None) -> Elemento:
    radice = Elemento("Verifiche")
    procs = radice.figlio("Procedure")
    for id_, descr in PROCEDURE:
        procs.figlio("Procedura", [("id", id_), ("Descrizione", descr), ("Active", "True"), ("List", "True"),
                                   ("Default", "True" if id_ == "1" else "False")])
    limiti = radice.figlio("Limiti")
    limiti.figli.append(tabella_epi(epi, note))
    limiti.figli.append(tabella_trasmittanza(u, reg, note))
    limiti.figli.append(tabella_raffrescamento(estate, note))
    # Class tables have no source yet: the look-ups find nothing rather than a
    # wrong value. Procedure 4 holds only the Turin climate, when there is one.
    prestazione = radice.figlio("Prestazione_Energetica")
    if torino is not None:
        torino.commento = NOTA_TORINO
        prestazione.figlio("Procedura", [("id", "4"), ("Riferimento", "2010")]).figli.append(torino)
    return radice


# ---------------------------------------------------------------------------
# Tables document
# ---------------------------------------------------------------------------


def documento_tabelle(regioni, province, comuni, localita, ombre_valori) -> Elemento:
    radice = Elemento("Tabelle")
    er = radice.figlio("regioni")
    for r in sorted(regioni.values(), key=lambda r: chiave_ordinamento(r["name"])):
        er.figlio("regione", [("nome", codifica_entita_xml(r["name"])), ("id_reg", str(int(r["region_code"])))])
    ep = radice.figlio("province")
    for p in sorted(province.values(), key=lambda p: chiave_ordinamento(p["name"])):
        ep.figlio("provincia", [("nome", codifica_entita_xml(p["name"])), ("id_reg", str(int(p["region_code"]))),
                                ("id_prov", str(int(p["province_code"]))), ("sigla", p["abbr"])])
    ec = radice.figlio("comuni")
    for c in sorted(comuni.values(), key=lambda c: chiave_ordinamento(c["name"]) + (c["istat_code"],)):
        attr = [("nome", codifica_entita_xml(c["name"])), ("id_prov", str(int(c["province_code"])))]
        # A figure the sources lack is left out, never written as 0.
        if c["altitude_m"]:
            attr.append(("hslm_com", c["altitude_m"]))
        if c["latitude_deg"]:
            attr.append(("latitudine", c["latitude_deg"]))
        if c["degree_days"]:
            attr.append(("gradi_giorno", c["degree_days"]))
        if c["climate_zone"]:
            attr.append(("zona_climatica", c["climate_zone"]))
        attr.append(("codice_istat", c["istat_code"]))
        if c["longitude_deg"]:
            attr.append(("longitudine", c["longitude_deg"]))
        ec.figlio("comune", attr)
    el = radice.figlio("localitariferimento")
    eu = radice.figlio("uni10349")
    for i, nome in enumerate(sorted(localita, key=chiave_ordinamento), start=1):
        el.figlio("riga", [("nome", codifica_entita_xml(nome)), ("id", str(i))])
        eu.figlio("riga", [("id", str(i)), ("dati", localita[nome])])
    radice.figli.append(tabella_ombreggiamento(ombre_valori))
    return radice


# ---------------------------------------------------------------------------
# SOURCES.md
# ---------------------------------------------------------------------------


def elenco(voci, vuoto="none"):
    return "\n".join(f"- {v}" for v in voci) if voci else f"- {vuoto}"


def scrivi_fonti(uscita: Path, sorgenti: Path, ctx: dict):
    modello = MODELLO_FONTI.read_text(encoding="utf-8")
    for k, v in ctx.items():
        modello = modello.replace("{{" + k + "}}", v)
    resti = re.findall(r"\{\{[A-Z_]+\}\}", modello)
    if resti:
        raise SystemExit(f"segnaposto non sostituiti in {MODELLO_FONTI.name}: {resti}")
    (uscita / "SOURCES.md").write_text(modello, encoding="utf-8")


def contesto_fonti(sorgenti, regioni, province, comuni, localita, origine, stazioni, ombre, u, epi, estate, reg,
                   note_verifiche, conflitti, file_letti):
    ctx = {}
    ctx["CARTELLE"] = elenco([str(p.relative_to(sorgenti)) + "/" for sub in ("climate", "comuni", "limits")
                              for p in cartelle_lette(sorgenti / sub)])
    ctx["FILE_LETTI"] = elenco(file_letti)
    ctx["N_REGIONI"] = str(len(regioni))
    ctx["N_PROVINCE"] = str(len(province))
    ctx["N_COMUNI"] = str(len(comuni))
    senza_gg = sorted((c for c in comuni.values() if not c["degree_days"]), key=lambda c: c["istat_code"])
    senza_alt = [c for c in comuni.values() if not c["altitude_m"]]
    senza_lat = [c for c in comuni.values() if not c["latitude_deg"]]
    ctx["N_COMUNI_SENZA_GG"] = str(len(senza_gg))
    ctx["N_COMUNI_SENZA_ALT"] = str(len(senza_alt))
    ctx["N_COMUNI_SENZA_LAT"] = str(len(senza_lat))
    ctx["COMUNI_SENZA_GG"] = ", ".join(f"{c['name']} ({c['province_abbr']}, {c['istat_code']})" for c in senza_gg)
    diverse = []
    for c in sorted(comuni.values(), key=lambda c: c["istat_code"]):
        if c["degree_days"] and c["climate_zone"]:
            z = zona_da_gradi_giorno(int(c["degree_days"]))
            if z != c["climate_zone"]:
                diverse.append(f"{c['name']} ({c['province_abbr']}, {c['istat_code']}): {c['degree_days']} degree days "
                               f"give zone {z}, the legal table prints zone {c['climate_zone']}")
    ctx["ZONE_DIVERSE"] = elenco(diverse)
    ctx["N_LOCALITA"] = str(len(localita))
    righe = []
    for nome in sorted(localita, key=chiave_ordinamento):
        sigla, stazione, fonte, provincia = origine[nome]
        campi = localita[nome].split(",")
        pv = "yes" if all(campi[59 + m] for m in MESI) else "no"
        vento = "yes" if campi[6] else "no"
        nota = "" if provincia else " (former province)"
        righe.append(f"| {nome} | {sigla}{nota} | {stazione} | {fonte} | {pv} | {vento} |")
    ctx["TABELLA_LOCALITA"] = "\n".join(righe)
    sigle_loc = {o[0] for o in origine.values()}
    senza = sorted(f"{p['name']} ({p['abbr']})" for p in province.values() if p["abbr"] not in sigle_loc)
    ctx["PROVINCE_SENZA_CLIMA"] = elenco(senza)
    con_pv = sorted(n for n in localita if all(localita[n].split(",")[59 + m] for m in MESI))
    ctx["N_LOCALITA_PV"] = str(len(con_pv))
    ctx["LOCALITA_PV"] = ", ".join(con_pv) if con_pv else "none"
    con_estate = [n for n in localita if localita[n].split(",")[73]]
    ctx["N_LOCALITA_ESTATE"] = str(len(con_estate))
    valori, _, _ = ombre
    totale = len(LATITUDINI) * 12 * len(ORIENTAMENTI) * (5 + 4 + 4)
    ctx["N_OMBRE"] = str(len(valori))
    ctx["N_OMBRE_TOTALE"] = str(totale)
    copertura = []
    for lat in LATITUDINI:
        n = sum(1 for k in valori if k[1] == lat)
        tot = 12 * len(ORIENTAMENTI) * 13
        copertura.append(f"| {lat}° N | {n} | {tot} |")
    ctx["TABELLA_OMBRE"] = "\n".join(copertura)
    ctx["OMBRE_MANCANTI"] = testo_ombre_mancanti(valori)
    ctx["NOTE_VERIFICHE"] = elenco(note_verifiche)
    gruppi: "OrderedDict[str, list]" = OrderedDict()
    n_richiamati = 0
    for k, celle in sorted(u.items(), key=lambda kv: (kv[0][2], kv[0][0], kv[0][1])):
        if celle["u_limit_w_m2k"].stato == "recall":
            gruppi.setdefault(f"transmittance limits {k[2]}, {k[0]}: zones", []).append(k[1])
            n_richiamati += 1
    for k, celle in epi.items():
        if celle["epi_limit"].stato == "recall":
            cat = "residential" if k[0] == "res" else "other buildings"
            gruppi.setdefault(f"EPi limits {k[1]}, {cat}: values", []).append("x")
            n_richiamati += 1
    for k, v in sorted(estate.items()):
        if v.stato == "recall":
            nome = {"epeinvol": "EPe,invol limit", "yie": "periodic transmittance limit"}.get(k[0], k[0])
            gruppi.setdefault(f"{nome}: ", []).append(" ".join({"res": "residential", "altri": "other buildings"}.get(x, x) for x in k[1:]))
            n_richiamati += 1
    righe = []
    for titolo, voci in gruppi.items():
        if titolo.endswith("values"):
            righe.append(f"{titolo[:-len(': values')]} ({len(voci)} values)")
        else:
            righe.append(f"{titolo} {', '.join(voci)}".replace(":  ", ": "))
    ctx["N_RICHIAMATI"] = str(n_richiamati)
    ctx["RICHIAMATI"] = elenco(righe)
    conf = []
    for k, campo, a, b in conflitti:
        conf.append(f"{k} {campo}: {a.testo} ({a.file.name}, {a.stato}) / {b.testo} ({b.file.name}, {b.stato})")
    ctx["CONFLITTI"] = elenco(conf)
    return ctx


def testo_torino(torino: Elemento | None, localita: dict, comuni: dict) -> tuple[str, str]:
    """The lines of SOURCES.md about the Turin climate: (section 3, gaps)."""
    if torino is None:
        return ("empty (see gaps).",
                "- `Dati_Climatici_Torino` (the climate of the theoretical Turin location of procedure 4) is not in\n"
                "  `verifiche.xml`: regenerate with `--torino-exe build/tools/genera_torino` (the program's own\n"
                "  site-climate routine). Until then procedure 4 makes no second run.")
    figli = [f.tag for f in torino.figli]
    zona = next((f.testo for f in torino.figli if f.tag == "Zona_Climatica"), "") or "(none)"
    campi = localita.get("TORINO", "").split(",")
    stazione = f"station {campi[0]}, {campi[2]} m" if len(campi) > 2 else "station unknown"
    comune = next((c for c in comuni.values() if c["istat_code"] == "001272"), None)
    sito = (f"latitude {comune['latitude_deg']}, altitude {comune['altitude_m']} m, {comune['degree_days']} degree days"
            if comune else "municipality not found")
    assenti = [descr for tag, descr in (("Pvapmae", "`Pvapmae` (monthly vapour pressure, fields 60–71)"),
                                        ("Temperatura_Massima_Estiva",
                                         "`Temperatura_Massima_Estiva` (summer design day, fields 73 and 74)"))
               if tag not in figli]
    mancano = ("  Missing from it because the data string of TORINO lacks them, and left out rather than written as 0:\n"
               + "".join(f"  - {d}\n" for d in assenti)
               + "  The routine warns that the vapour pressure is missing; what reads these values must report them\n"
                 "  as missing.\n") if assenti else ""
    return ("`Procedura id=\"4\" Riferimento=\"2010\"` holds only `Dati_Climatici_Torino`, the climate of the\n"
            "  theoretical Turin location (no class table has a source yet: see gaps).",
            "- `Dati_Climatici_Torino` (procedure 4) is computed, not typed: `tools/genera_torino` runs the program's\n"
            "  own site-climate routine (`mParametriClimatici::RicostruisciValoriClimatici`) on the tables just\n"
            "  written, as the climate page runs it for the municipality of Torino, which is itself a reference\n"
            "  locality: irradiation, temperatures and vapour pressure of the locality TORINO with no altitude\n"
            "  correction (the page applies none when the site is the reference locality), climatic zone from the\n"
            "  degree days.\n"
            f"  - site: {sito}\n"
            f"  - locality: TORINO, {stazione}\n"
            f"  - zone: {zona}\n"
            f"  - children: {', '.join(figli)}\n"
            + mancano +
            "  Regenerate with `--torino-exe build/tools/genera_torino` whenever the TORINO data string changes;\n"
            "  without it the element of the existing file is kept as it is (test_data checks that it equals what\n"
            "  the routine computes from the installed tables).")


# ---------------------------------------------------------------------------


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("sorgenti", nargs="?", default=str(SORGENTI_PREDEFINITE),
                    help="cartella dei dati pubblici (predefinita: %(default)s)")
    ap.add_argument("--uscita", default=str(CARTELLA_REPO / "data"),
                    help="cartella dei dati installati (predefinita: %(default)s)")
    ap.add_argument("--torino-exe", metavar="PROGRAMMA",
                    help="programma genera_torino compilato: calcola Dati_Climatici_Torino dalle nuove tabelle "
                         "(senza: resta quello del verifiche.xml esistente)")
    ap.add_argument("-q", "--silenzioso", action="store_true", help="nessun riepilogo")
    a = ap.parse_args(argv)
    sorgenti, uscita = Path(a.sorgenti), Path(a.uscita)
    for sub in ("climate", "comuni", "limits"):
        if not (sorgenti / sub).is_dir():
            print(f"manca la cartella {sorgenti / sub}", file=sys.stderr)
            return 1
    if a.torino_exe and not Path(a.torino_exe).is_file():
        print(f"manca il programma {a.torino_exe}", file=sys.stderr)
        return 1
    # Read before anything is overwritten.
    torino = None if a.torino_exe else torino_esistente(
        [uscita / "db" / "verifiche.xml", CARTELLA_REPO / "data" / "db" / "verifiche.xml"])

    regioni, province, comuni, conf_terr = carica_territorio(sorgenti)
    stazioni, capoluoghi94, ombre, conf_clima, file_clima = carica_clima(sorgenti)
    u, epi, estate, reg, conf_lim, file_lim = carica_limiti(sorgenti)
    localita, origine = localita_riferimento(stazioni, capoluoghi94, province)
    file_terr = sorted(str(p.relative_to(sorgenti)) for sch in ("regions*.csv", "provinces*.csv", "comuni.csv")
                       for _, p in file_per_schema(sorgenti / "comuni", sch))

    # Every municipality must resolve to a province and a region.
    for c in comuni.values():
        if c["province_code"] not in province:
            raise SystemExit(f"comune {c['istat_code']}: provincia {c['province_code']} sconosciuta")
    for p in province.values():
        if p["region_code"] not in regioni:
            raise SystemExit(f"provincia {p['abbr']}: regione {p['region_code']} sconosciuta")

    note_verifiche: list[str] = []
    tabelle = documento_tabelle(regioni, province, comuni, localita, ombre[0])
    intestazione = "Generato da tools/genera_dati.py: non modificare a mano. Fonti e lacune in SOURCES.md."
    scrivi_xml(tabelle, uscita / "db" / "brx4700.tabe", intestazione)
    if a.torino_exe:
        torino = torino_calcolato(Path(a.torino_exe).resolve(), uscita / "db" / "brx4700.tabe")
    verifiche = documento_verifiche(u, epi, estate, reg, note_verifiche, torino)
    scrivi_xml(verifiche, uscita / "db" / "verifiche.xml", intestazione)
    ctx = contesto_fonti(sorgenti, regioni, province, comuni, localita, origine, stazioni, ombre, u, epi, estate, reg,
                         note_verifiche, conf_terr + conf_clima + ombre[1] + conf_lim,
                         file_terr + file_clima + file_lim)
    ctx["PRESTAZIONE"], ctx["TORINO"] = testo_torino(torino, localita, comuni)
    ctx.update(genera_materiali.genera(sorgenti, uscita))
    scrivi_fonti(uscita, sorgenti, ctx)

    if not a.silenzioso:
        print(f"regioni {len(regioni)}, province {len(province)}, comuni {len(comuni)}, "
              f"località di riferimento {len(localita)}, fattori di ombreggiamento {len(ombre[0])}")
        for nome in ("brx4700.tabe", "verifiche.xml"):
            print(f"{uscita / 'db' / nome}: {(uscita / 'db' / nome).stat().st_size} byte")
    return 0


if __name__ == "__main__":
    sys.exit(main())
