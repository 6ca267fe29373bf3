#!/usr/bin/env bash
# Installs what is needed, builds and starts brx4700.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRX_WERROR=OFF
cmake --build build --target brx4700
exec ./build/shell/brx4700 "$@"
