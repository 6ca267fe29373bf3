#!/bin/sh
# Two builds of bench/attese side by side on one pinned core: each run in
# turn, three runs each (a loaded machine slows both alike), then per wait
# the median of each build and their ratio.
#
#   bench/confronta_attese.sh PRIMA/bench/attese DOPO/bench/attese [CORE] [RUNS] [THREADS]
#
# THREADS: busy threads the bench keeps beside it (--carico, default 0).
# Figures: the time of each wait (ms), its processor time, and the longest
# stretch its bar stood still (ms) over the windows of the wait: as set
# ("still") and as painted on screen ("painted"). Last, the machine's load
# (one-minute average) at the start and end of each build's runs.
set -eu
prima=$1
dopo=$2
core=${3:-6}
giri=${4:-3}
fili=${5:-0}
cartella=$(mktemp -d)
trap 'rm -rf "$cartella"' EXIT
i=1
while [ "$i" -le "$giri" ]; do
    for quale in prima dopo; do
        eval programma=\$$quale
        QT_QPA_PLATFORM=offscreen taskset -c "$core" "$programma" --carico "$fili" >"$cartella/$quale.$i" 2>/dev/null
    done
    i=$((i + 1))
done
python3 - "$cartella" "$giri" <<'EOF'
import re, statistics, sys
cartella, giri = sys.argv[1], int(sys.argv[2])
attese = ["open", "zone_switch_large", "zone_switch_small", "f9", "per_mille", "results_report_new",
          "chooser_preview", "preview_tab", "results_report_again", "export", "export_after_choice", "f9_again",
          "export_after_f9", "f9_after_change", "export_after_change", "close_project", "close_window",
          "close_program"]
carichi = {}
def leggi(percorso, quale):
    valori, nome = {}, None
    for riga in open(percorso, errors="replace"):
        m = re.match(r"^load at the (?:start|end): ([\d.]+)", riga)
        if m:
            carichi.setdefault(quale, []).append(float(m.group(1)))
            continue
        m = re.match(r"^(\w+): (\d+) ms \(processor (\d+) ms\)", riga)
        if m:
            nome = m.group(1)
            valori[nome] = {"ms": float(m.group(2)), "cpu": float(m.group(3))}
            continue
        m = re.match(r"^  window at .*longest still (\d+) ms", riga)
        if m and nome:
            valori[nome]["still"] = max(valori[nome].get("still", 0.0), float(m.group(1)))
            continue
        m = re.match(r"^    painted: .*longest still (\d+) ms", riga)
        if m and nome:
            valori[nome]["painted"] = max(valori[nome].get("painted", 0.0), float(m.group(1)))
    return valori
corse = {q: [leggi(f"{cartella}/{q}.{i}", q) for i in range(1, giri + 1)] for q in ("prima", "dopo")}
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
for q in ("prima", "dopo"):
    if q in carichi:
        print(f"load, {'before' if q == 'prima' else 'after'}: {min(carichi[q]):.2f} to {max(carichi[q]):.2f}")
EOF
