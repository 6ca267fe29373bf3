#!/usr/bin/env bash
# Installs what is needed, builds and starts brx4700.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# A folder of its own: the test build (scripts/test.sh, build/) turns warnings
# into errors; in one folder every switch between the two would rebuild it all.
cmake -S . -B build-programma -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRX_WERROR=OFF
cmake --build build-programma --target brx4700
exec ./build-programma/shell/brx4700 "$@"
