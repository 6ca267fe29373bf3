#!/usr/bin/env python3
"""Checks that every name the code map quotes is in the code.

Usage: controlla_mappa.py [SORGENTI]
  SORGENTI  the project root (default: the folder above this script)

The map (ARCHITECTURE.md) names the code between backticks: a name gone from
the code, or one the map never took from it, sends a maintainer looking for
what does not exist. Every span between backticks, a span broken over two
lines included, is read: each path (a name with "/", or a file's name with its
extension) must be a file or folder of the repository (a `*` or a
`<placeholder>` stands for any part; a path under a build folder is what the
build makes and is read as names), each other name must be a word of the code
(the sources, scripts, CMake files and installed data: not the .md files); a
file's name without its folder may also be one the code names (a file the
build writes). A
text in quotes, a `<placeholder>`, a name cut by "…" and a word in capitals
standing for a folder (OLD/bench/...) are no names. Every span found wrong is
printed as ARCHITECTURE.md:line with the names to mend; exit status 1 when
any is found, 2 when the reading fails its own cases. No line of the map may
be longer than LUNGHEZZA_MASSIMA characters either (a table row too: write
it as a list).
"""

import fnmatch
import os
import re
import subprocess
import sys

from lettura_sorgenti import esegui

MAPPA = "ARCHITECTURE.md"
LUNGHEZZA_MASSIMA = 120
# The files whose words are the code's: every tracked file but these.
NON_CODICE = re.compile(r"\.(?:md|png|svg|ico|jpg|jpeg|gif|pdf|rtf|txw|docx?|qch|qhc|ttf|otf|gz|zip|csv|html?)$",
                        re.IGNORECASE)
PAROLA = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
# The extensions of the repository's files (a test's name, Suite.Caso, has none of these).
ESTENSIONI = "h|cpp|py|sh|md|txt|xml|xsd|xsl|json|tsv|csv|cmake|in|png|svg|ico|qhcp|qhp|qch|ini|pdf|rtf|txw|ui|qrc|supp|log|html"
ESTENSIONE = re.compile(r"\.(?:" + ESTENSIONI + r")$")


def campate(testo):
    """(line, text) of each span between backticks, out of fenced blocks; a
    span runs over a line's end but not over a blank line."""
    trovate = []
    senza_blocchi = re.sub(r"^```.*?^```", lambda m: "\n" * m.group(0).count("\n"), testo, flags=re.S | re.M)
    for m in re.finditer(r"`([^`]+)`", senza_blocchi):
        if "\n\n" in m.group(1) or re.search(r"\n\s*\n", m.group(1)):
            continue
        trovate.append((senza_blocchi.count("\n", 0, m.start()) + 1, " ".join(m.group(1).split())))
    return trovate


def come_modello(nome):
    """A name with placeholders (<...>, *, a word in capitals as a path's part) as a glob."""
    nome = re.sub(r"<[^<>]*>", "*", nome)
    return "/".join("*" if re.fullmatch(r"[A-Z]{2,}", parte) else parte for parte in nome.split("/"))


def nomi(campata):
    """(kind, name) of each name the span quotes: ("percorso", path) or ("parola", word or glob)."""
    testo = re.sub(r"\"[^\"]*\"|'[^']*'|«[^»]*»", " ", campata)
    uscita = []
    percorso = re.compile(r"(?<![\w/.<>*-])(?:[\w.*<>-]+/)+[\w.*<>-]*|(?<![\w/.<>*-])[\w*<>.-]+\.(?:" + ESTENSIONI
                          + r")(?![\w(])")
    for m in percorso.finditer(testo):
        p = m.group(0).rstrip(".")
        if re.match(r"(?:\.\.?/)", p) or p.startswith("-"):
            continue
        if "/" not in p and not ESTENSIONE.search(p):
            continue
        if re.match(r"build[\w-]*/", p) or not (ESTENSIONE.search(p) or p.endswith("/")):
            # What the build makes, or a program's path: its names.
            uscita += [("parola", w) for w in PAROLA.findall(re.sub(r"<[^<>]*>", " ", p))
                       if not re.fullmatch(r"[A-Z]{2,}|build\w*", w)]
        else:
            uscita.append(("percorso", p))
        testo = testo[:m.start()] + " " * (m.end() - m.start()) + testo[m.end():]
    for m in re.finditer(r"(?<![\w…<-])(?:[A-Za-z_]\w*|<[^<>]*>)(?:<[^<>\s]*>\w*|\w)*(?![\w…])", testo):
        parola = re.sub(r"(?<=\w)<[^<>]*>$", "", m.group(0))  # a template's arguments: the template alone
        if parola.startswith("<") and ">" in parola and not re.search(r">\w", parola):
            continue
        uscita.append(("parola", parola))
    return uscita


def leggi_codice(radice):
    """(words of the code, tracked paths with their folders) of the repository at radice."""
    try:
        elenco = subprocess.run(["git", "-C", radice, "ls-files"], capture_output=True, text=True,
                                check=True).stdout.split("\n")
    except (OSError, subprocess.CalledProcessError):
        # Not a clone: every file but the build folders'.
        elenco = []
        for cartella, sotto, file in os.walk(radice):
            sotto[:] = [d for d in sotto if d != ".git" and not d.startswith("build")]
            elenco += [os.path.relpath(os.path.join(cartella, f), radice).replace(os.sep, "/") for f in file]
    parole, percorsi = set(), set()
    nome_file = re.compile(r"[\w.-]+\.(?:" + ESTENSIONI + r")\b")
    for f in filter(None, elenco):
        percorsi.add(f)
        parti = f.split("/")
        percorsi.update("/".join(parti[:k]) + "/" for k in range(1, len(parti)))
        if NON_CODICE.search(f):
            continue
        try:
            with open(os.path.join(radice, f), "rb") as h:
                dati = h.read()
        except OSError:
            continue
        if b"\0" in dati[:4096]:
            continue
        testo = dati.decode("utf-8", "replace")
        parole.update(PAROLA.findall(testo))
        # A file the code makes (livelli_librerie.txt in the build folder) is named by it.
        percorsi.update("scritto/" + n for n in nome_file.findall(testo))
    return parole, percorsi


def esiste(percorso, percorsi):
    """True when the path (a glob with placeholders) is a tracked file or folder, from the root or below a folder."""
    modello = come_modello(percorso)
    if "/" not in modello and "scritto/" + modello in percorsi:
        return True
    if "*" not in modello:
        return modello in percorsi or any(p.endswith("/" + modello) for p in percorsi)
    return any(fnmatch.fnmatchcase(p, modello) or fnmatch.fnmatchcase(p, "*/" + modello) for p in percorsi)


def sbagliati(campata, parole, percorsi):
    """The names of the span the code does not hold."""
    mancanti = []
    for tipo, nome in nomi(campata):
        if tipo == "percorso":
            if not esiste(nome, percorsi):
                mancanti.append(nome)
        elif "<" in nome or nome.startswith("_"):
            pezzi = re.split(r"<[^<>]*>", nome)
            modello = re.compile(("\\w*" if nome.startswith("_") else "") + "\\w+".join(map(re.escape, pezzi)) + "$")
            if not any(modello.match(p) for p in parole):
                mancanti.append(nome)
        elif nome not in parole:
            mancanti.append(nome)
    return mancanti


def esamina(mappa, parole, percorsi):
    """The failures of the map's text: each span with names the code lacks, each line too long."""
    errori = []
    for riga, campata in campate(mappa):
        mancanti = sbagliati(campata, parole, percorsi)
        if mancanti:
            errori.append(f"{MAPPA}:{riga}: `{campata}`: {', '.join(mancanti)} non "
                          f"{'è' if len(mancanti) == 1 else 'sono'} nel codice: scrivere il nome che il codice usa")
    for numero, riga in enumerate(mappa.split("\n"), 1):
        if len(riga) > LUNGHEZZA_MASSIMA:
            errori.append(f"{MAPPA}:{numero}: riga di {len(riga)} caratteri: andare a capo entro "
                          f"{LUNGHEZZA_MASSIMA} (una riga di tabella troppo lunga diventa una voce di elenco)")
    return errori


# The reading's own cases, on a code of a few words and files: (map text,
# the failures it must print, each as "line names..."), so that a change
# that blinds it fails here.
PAROLE_PROVA = {"Init", "UseNeg", "UseEntTab", "CasellaNumerica", "brx_reports_speciali", "brx_input_ui", "startup",
                "bench", "Sequenza", "Cammino", "GestiDaOgniStato", "confronta_attese", "attese", "ImpostaValore",
                "valore", "new", "architettura", "unita", "MostraLeggiStato"}
PERCORSI_PROVA = {"input/", "input/ui/", "input/ui/casella_numerica.h", "reports/", "reports/report_data.cpp",
                  "reports/report_data_interni.h", "input/ui/materiali/", "input/ui/materiali/frm_materiali.cpp",
                  "bench/", "bench/confronta_attese.sh", "document/", "document/pagine/", "scritto/livelli.txt",
                  "scritto/.invalid.xml"}
CASI = [
    ("`Init(UseNeg, UseEntTab)` in `input/ui/casella_numerica.h`", []),
    # A span broken over two lines is read whole.
    ("a box made by `new CasellaNumerica` with `Init(UseNeg,\n   invioComeTab)`", ["1 invioComeTab"]),
    ("`Init(negativi, decimali)`", ["1 negativi decimali"]),
    ("`input/ui/casella_numerico.h`, `reports/report_data*.cpp`, `input/ui/<group>/`, `pagine/`", ["1 casella_numerico"]),
    ("`reports/stampe.cpp`, `stampe.h`, `livelli.txt`, `casella_numerica.h`", ["1 reports/stampe.cpp", "1 stampe.h"]),
    ("`architettura.unita`, `Cammino.GestiDaOgniStato`, `MostraLeggiStato<frmX>`", []),
    ("`Cammino.GestiDaOgniStato`, `Cammino.Gesti`", ["1 Gesti"]),
    ("(+ `_speciali`, `_ui`, `_tutto`), `brx_<folder>_ui`, `brx_<x>_totali`", ["1 _tutto", "1 brx_<x>_totali"]),
    ("`build/bench/startup`, `bench/confronta_attese.sh OLD/bench/attese NEW/bench/attese`", []),
    ('`ImpostaValore(valore, "0.00 Nessuno")`, `frm…`, `…Valido`, `<name>.invalid.xml`', []),
    ("```\nNonEsiste `Init`\n```\n`Init`", []),
    ("x" * (LUNGHEZZA_MASSIMA + 1) + "\n`Init`", ["1 caratteri"]),
]


def prova_se_stesso():
    sbagliati_ = []
    for mappa, attesi in CASI:
        trovati = esamina(mappa, PAROLE_PROVA, PERCORSI_PROVA)
        giusti = len(trovati) == len(attesi) and all(
            t.startswith(f"{MAPPA}:{a.split()[0]}:") and all(p in t.split("`")[-1] for p in a.split()[1:])
            for t, a in zip(trovati, attesi))
        if not giusti:
            sbagliati_.append(f"{mappa!r}: trovati {trovati}, attesi {attesi}")
    return sbagliati_


def riferisci(radice):
    with open(os.path.join(radice, MAPPA), encoding="utf-8") as f:
        mappa = f.read()
    errori = esamina(mappa, *leggi_codice(radice))
    for e in errori:
        print(e)
    return 1 if errori else 0


if __name__ == "__main__":
    sys.exit(esegui(sys.argv, __file__, prova_se_stesso, riferisci))
