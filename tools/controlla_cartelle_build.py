#!/usr/bin/env python3
"""Checks that no two commands configure one build folder differently.

Usage: controlla_cartelle_build.py [SORGENTI]
  SORGENTI  the project root (default: the folder above this script)

Every `cmake -S ... -B <folder> -D...` of the scripts (scripts/*.sh, .ci/run)
is read: a folder configured with other options by another command is
configured again at each switch, and everything in it is compiled anew (the
test build's -DBRX_WERROR=ON and the program's OFF in one folder rebuilt the
whole tree each time one ran after the other). Each folder given two sets of
options is printed with the commands and their options; exit status 1 when
any is found, 2 when the reading fails its own cases.
"""

import os
import re
import shlex
import sys

from lettura_sorgenti import esegui


def configurazioni(testo):
    """(joined line, folder, options) of each CMake configuration of a shell
    script; a line ending in \\ is joined with the next."""
    uscita = []
    for corrente, riga in enumerate(testo.replace("\\\n", " ").split("\n"), start=1):
        codice = riga.split("#", 1)[0] if not riga.lstrip().startswith("#") else ""
        if not re.search(r"(^|[\s;&|(])cmake\s", codice):
            continue
        try:
            parole = shlex.split(codice)
        except ValueError:
            parole = codice.split()
        if "-B" not in parole and not any(p.startswith("-B") and len(p) > 2 for p in parole):
            continue
        cartella, opzioni = None, []
        i = 0
        while i < len(parole):
            p = parole[i]
            if p == "-B" and i + 1 < len(parole):
                cartella = parole[i + 1]
                i += 2
                continue
            if p.startswith("-B") and len(p) > 2:
                cartella = p[2:]
            elif p == "-D" and i + 1 < len(parole):
                opzioni.append("-D" + parole[i + 1])
                i += 2
                continue
            elif p.startswith("-D") or p == "-G" or p.startswith("-G"):
                opzioni.append(p if p != "-G" else "-G" + (parole[i + 1] if i + 1 < len(parole) else ""))
                if p == "-G":
                    i += 2
                    continue
            i += 1
        if cartella:
            uscita.append((corrente, os.path.normpath(cartella), tuple(sorted(opzioni))))
    return uscita


def numera(testo):
    """The joined lines' first line numbers (a line ending in \\ joins the next)."""
    numeri, n = [], 1
    for pezzo in testo.replace("\\\n", "\x00").split("\n"):
        numeri.append(n)
        n += 1 + pezzo.count("\x00")
    return numeri


def diverse(script):
    """{folder: [(file:line, options)]} of the folders configured with two sets of options."""
    per_cartella = {}
    for nome, testo in script:
        numeri = numera(testo)
        for riga, cartella, opzioni in configurazioni(testo):
            per_cartella.setdefault(cartella, []).append((f"{nome}:{numeri[riga - 1]}", opzioni))
    return {c: v for c, v in per_cartella.items() if len({o for _, o in v}) > 1}


def leggi(radice):
    script = []
    cartella = os.path.join(radice, "scripts")
    for nome in sorted(os.listdir(cartella)):
        if nome.endswith(".sh"):
            with open(os.path.join(cartella, nome), encoding="utf-8") as f:
                script.append((f"scripts/{nome}", f.read()))
    ci = os.path.join(radice, ".ci", "run")
    if os.path.exists(ci):
        with open(ci, encoding="utf-8") as f:
            script.append((".ci/run", f.read()))
    return script


# The reading checked on itself first: (scripts, folders it must find).
CASI = [
    ([("a.sh", "cmake -S . -B build -G Ninja -DX=ON\n"), ("b.sh", "cmake -S . -B build -G Ninja -DX=OFF\n")],
     ["build"]),
    ([("a.sh", "cmake -S . -B build -DX=ON\n"), ("b.sh", "cmake -S . -B build-p -DX=OFF\ncmake --build build\n")],
     []),
    ([("a.sh", "cmake -S . -B build \\\n  -DX=ON -DY=1\n"), ("b.sh", "# cmake -S . -B build -DX=OFF\n"
                                                                 "cmake -S . -B ./build -DY=1 -DX=ON\n")], []),
    ([("a.sh", "cmake -S . -Bbuild -D X=ON\n"), ("b.sh", "  cmake -S . -B build -DX=ON -DZ=1 # altro\n")],
     ["build"]),
]


def prova_se_stesso():
    sbagliati = []
    for script, attese in CASI:
        trovate = sorted(diverse(script))
        if trovate != sorted(attese):
            sbagliati.append(f"{script!r}: trovate {trovate}, attese {attese}")
    return sbagliati


def riferisci(radice):
    trovate = diverse(leggi(radice))
    for cartella, usi in sorted(trovate.items()):
        print(f"{cartella}/ configurata con opzioni diverse: ogni passaggio dall'una all'altra ricompila tutto:")
        for dove, opzioni in usi:
            print(f"  {dove}: {' '.join(opzioni)}")
        print(f"  dare agli script le stesse opzioni per {cartella}/, o a uno di loro una cartella propria.")
    return 1 if trovate else 0


def main(argomenti):
    return esegui(argomenti, __file__, prova_se_stesso, riferisci)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
