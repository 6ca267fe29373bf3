#!/usr/bin/env python3
"""Groups the files of each test program into compilation units.

    raggruppa_unita.py <build folder> [--dimensione N] [-j N] [cartella ...]

A test file spends most of its compile time parsing the project's headers and
instantiating the same GoogleTest and Qt templates as its neighbours; compiled
together, a group of them does that once. Files can share a unit only if
nothing of one clashes with the other (two helpers of the same name in
anonymous namespaces, a `using namespace` that makes a call ambiguous), so the
groups are found by trying them: this script checks each candidate group with
the compile command of its first file (-fsyntax-only, warnings as errors), moves
out the files the compiler complains about, and tries them again in new groups.
It writes tests/<folder>/unita.txt, one group per line; tests/CMakeLists.txt
reads it (brx_test). A file in no group is compiled alone, so a new file never
breaks the build: run this again to take it into a group.

Needs a configured and built <build folder> (compile_commands.json and the
precompiled headers of the test programs).
"""
import argparse
import concurrent.futures
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

RADICE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def comandi_dei_test(build):
    """{folder: (command, directory)} of each test program.

    Every file of a test program compiles with the program's flags; the files
    already in a unit are not in compile_commands.json, so the program's
    command is taken from any of its files (a unit's or one compiled alone)."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        voci = json.load(f)
    programmi = {}
    for v in voci:
        comando = v.get("command") or " ".join(v["arguments"])
        m = re.search(r" -o \S*CMakeFiles/test_([^/]+)\.dir/", comando)
        if m and "_intestazioni" not in comando.rsplit(" -o ", 1)[1]:
            programmi.setdefault(m.group(1), (comando, v["directory"]))
    return programmi


def escluso(file):
    """A file AUTOMOC reads (Q_OBJECT, an included .moc) stays alone."""
    with open(file, errors="ignore") as f:
        testo = f.read()
    return "Q_OBJECT" in testo or re.search(r'#include\s+"[^"]*\.moc"', testo) is not None


def prova(gruppo, comando, cartella_prove):
    """The files of the group the compiler finds fault with (empty: it compiles)."""
    comando, directory = comando
    fd, unita = tempfile.mkstemp(suffix=".cpp", dir=cartella_prove)
    with os.fdopen(fd, "w") as f:
        for file in gruppo:
            f.write('#include "%s"\n' % file)
    base = comando.rsplit(" -o ", 1)[0]
    risultato = subprocess.run("%s -fsyntax-only -ferror-limit=0 %s" % (base, unita), shell=True,
                               cwd=directory, capture_output=True, text=True)
    os.unlink(unita)
    if risultato.returncode == 0:
        return set()
    colpevoli = set()
    for riga in risultato.stderr.splitlines():
        m = re.match(r"(/[^:]+):\d+:\d+: (error|warning):", riga)
        if m and os.path.realpath(m.group(1)) in gruppo:
            colpevoli.add(os.path.realpath(m.group(1)))
    if not colpevoli:
        # Found in a shared header: the group's second half goes out.
        colpevoli = set(gruppo[len(gruppo) // 2:])
    return colpevoli


def raggruppa(file, comando, dimensione, lavori, cartella_prove):
    """Groups (lists of files, in order) that compile together."""
    buoni = []
    da_rifare = []  # groups that lost a file: tried again as they are
    resto = list(file)
    with concurrent.futures.ThreadPoolExecutor(lavori) as esecutore:
        for _ in range(8):
            candidati = da_rifare + [resto[i:i + dimensione] for i in range(0, len(resto), dimensione)]
            da_rifare, resto = [], []
            prove = {}
            for g in candidati:
                if len(g) < 2:
                    resto.extend(g)
                else:
                    prove[esecutore.submit(prova, g, comando, cartella_prove)] = g
            if not prove:
                break
            for futuro, g in prove.items():
                colpevoli = futuro.result()
                if not colpevoli:
                    buoni.append(g)
                    continue
                rimasti = [f for f in g if f not in colpevoli]
                if len(rimasti) > 1:
                    da_rifare.append(rimasti)
                else:
                    resto.extend(rimasti)
                resto.extend(f for f in g if f in colpevoli)
            resto.sort()
            if not da_rifare and len(resto) < 2:
                break
    return sorted(buoni)


def main():
    a = argparse.ArgumentParser(description=__doc__.split("\n")[1])
    a.add_argument("build")
    a.add_argument("cartelle", nargs="*")
    a.add_argument("--dimensione", type=int, default=8)
    a.add_argument("-j", type=int, default=os.cpu_count())
    opz = a.parse_args()
    tutte = comandi_dei_test(os.path.abspath(opz.build))
    cartelle = opz.cartelle or sorted(tutte)
    with tempfile.TemporaryDirectory() as cartella_prove:
        for cartella in cartelle:
            if cartella not in tutte:
                continue
            sorgenti = [os.path.realpath(f) for f in glob.glob(os.path.join(RADICE, "tests", cartella, "*.cpp"))]
            file = sorted(f for f in sorgenti if not escluso(f))
            gruppi = raggruppa(file, tutte[cartella], opz.dimensione, opz.j, cartella_prove)
            uscita = os.path.join(RADICE, "tests", cartella, "unita.txt")
            if not gruppi:
                if os.path.exists(uscita):
                    os.unlink(uscita)
                continue
            with open(uscita, "w") as f:
                f.write("# Compilation units of this test program (tools/raggruppa_unita.py).\n")
                for g in gruppi:
                    f.write(" ".join(os.path.basename(x) for x in g) + "\n")
            soli = len(sorgenti) - sum(len(g) for g in gruppi)
            print("%s: %d files in %d units, %d alone" % (cartella, len(sorgenti) - soli, len(gruppi), soli))
    return 0


if __name__ == "__main__":
    sys.exit(main())
