#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRX_WERROR=ON
# The benchmark programs in the same run: their compilation fills the cores
# while the last test programs link, instead of starting after them.
cmake --build build --target all bench
export QT_QPA_PLATFORM=offscreen
# The suite's temporary folder starts empty and must end so: whatever a test
# or the program leaves there is named and fails the run.
source scripts/temporanei.sh
CartellaTemporaneaVuota build/temporanei
# The window tests spend part of their time waiting on timers and repaints:
# one test more than the cores keeps the cores busy meanwhile.
TMPDIR=$PWD/build/temporanei ctest --test-dir build --output-on-failure -j "$(( $(nproc) + 1 ))"
ControllaTemporanei build/temporanei
