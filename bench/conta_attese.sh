#!/bin/sh
# The instructions of each export of bench/attese, two builds side by side:
# counts that a machine whose cores change speed does not move, where the
# times of confronta_attese.sh need a quiet core. Each build runs once under
# callgrind, counting the export waits alone (ATTESE_CALLGRIND), both at once.
#
#   bench/conta_attese.sh PRIMA/bench/attese DOPO/bench/attese
#
# Prints per export its count (millions of instructions) in each build, the
# ratio after/before, and each build's ratio to its plain export.
set -eu
prima=$1
dopo=$2
cartella=$(mktemp -d)
trap 'rm -rf "$cartella"' EXIT
for quale in prima dopo; do
    eval programma=\$$quale
    mkdir "$cartella/$quale"
    # valgrind does not read every compiler's debugging information: a copy
    # without it, its symbols kept.
    cp "$programma" "$cartella/$quale/attese"
    strip -g "$cartella/$quale/attese"
done
for quale in prima dopo; do
    (cd "$cartella/$quale" && ATTESE_CALLGRIND=1 QT_QPA_PLATFORM=offscreen \
        valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file=conta.%p ./attese >uscita 2>errori) &
done
wait
python3 - "$cartella" <<'PY'
import glob, re, sys
cartella = sys.argv[1]
def conti(quale):
    valori = {}
    for f in glob.glob(f"{cartella}/{quale}/conta.*"):
        testo = open(f, errors="replace").read()
        nome = re.search(r"^desc: Trigger: Client Request: (\w+)", testo, re.M)
        totale = re.search(r"^totals: (\d+)", testo, re.M)
        if nome and totale:
            valori[nome.group(1)] = int(totale.group(1))
    return valori
p, d = conti("prima"), conti("dopo")
if not p or not d:
    sys.exit("no counts: is the bench built with valgrind/callgrind.h?")
print(f"{'wait':22} {'before':>9} {'after':>9} {'after/before':>13} {'/export before':>15} {'/export after':>14}   (millions of instructions)")
for a in ["export", "export_after_choice", "export_after_f9", "export_after_change"]:
    if a in p and a in d:
        print(f"{a:22} {p[a]/1e6:9.0f} {d[a]/1e6:9.0f} {d[a]/p[a]:13.3f} {p[a]/p['export']:15.3f} {d[a]/d['export']:14.3f}")
PY
