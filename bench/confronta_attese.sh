#!/bin/sh
# Two builds of bench/attese side by side on one pinned core: each run in
# turn, three runs each (a loaded machine slows both alike), then per wait
# the median of each build and their ratio.
#
#   bench/confronta_attese.sh PRIMA/bench/attese DOPO/bench/attese [CORE] [RUNS]
#
# Figures: the time of each wait (ms), its processor time, and the longest
# stretch its bar stood still (ms) in the first window of the wait: as set
# ("still") and as painted on screen ("painted").
set -eu
prima=$1
dopo=$2
core=${3:-6}
giri=${4:-3}
cartella=$(mktemp -d)
trap 'rm -rf "$cartella"' EXIT
i=1
while [ "$i" -le "$giri" ]; do
    for quale in prima dopo; do
        eval programma=\$$quale
        QT_QPA_PLATFORM=offscreen taskset -c "$core" "$programma" >"$cartella/$quale.$i" 2>/dev/null
    done
    i=$((i + 1))
done
python3 - "$cartella" "$giri" <<'EOF'
import re, statistics, sys
cartella, giri = sys.argv[1], int(sys.argv[2])
attese = ["results_report_new", "results_report_again", "export", "export_after_choice",
          "export_after_f9", "export_after_change", "close_project", "close_window", "close_program"]
def leggi(percorso):
    valori, nome = {}, None
    for riga in open(percorso, errors="replace"):
        m = re.match(r"^(\w+): (\d+) ms \(processor (\d+) ms\)", riga)
        if m:
            nome = m.group(1)
            valori[nome] = {"ms": float(m.group(2)), "cpu": float(m.group(3))}
            continue
        m = re.match(r"^  window at .*longest still (\d+) ms", riga)
        if m and nome and "still" not in valori[nome]:
            valori[nome]["still"] = float(m.group(1))
            continue
        m = re.match(r"^    painted: .*longest still (\d+) ms", riga)
        if m and nome and "painted" not in valori[nome]:
            valori[nome]["painted"] = float(m.group(1))
    return valori
corse = {q: [leggi(f"{cartella}/{q}.{i}") for i in range(1, giri + 1)] for q in ("prima", "dopo")}
print(f"{'wait':22} {'figure':9} {'before':>9} {'after':>9} {'after/before':>13}   (medians of {giri} runs)")
for a in attese:
    for misura in ("ms", "cpu", "still", "painted"):
        p = [c[a][misura] for c in corse["prima"] if a in c and misura in c[a]]
        d = [c[a][misura] for c in corse["dopo"] if a in c and misura in c[a]]
        if not p or not d:
            continue
        mp, md = statistics.median(p), statistics.median(d)
        rapporto = f"{md / mp:.2f}" if mp > 0 else "-"
        print(f"{a:22} {misura:9} {mp:9.0f} {md:9.0f} {rapporto:>13}")
for dopo in ("export_after_choice", "export_after_f9", "export_after_change"):
    for q in ("prima", "dopo"):
        r = [c[dopo]["ms"] / c["export"]["ms"] for c in corse[q] if "export" in c and dopo in c]
        if r:
            print(f"{dopo} / export, {'before' if q == 'prima' else 'after'}: median {statistics.median(r):.2f}")
EOF
