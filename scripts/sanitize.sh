#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer
# (-DBRX_SANITIZE=ON) in its own folder (build-san) and runs it: the first
# invalid read, write or call ends the test that made it. The options every
# program starts with are built in (cmake/opzioni_sanitizer.cpp);
# ASAN_OPTIONS and UBSAN_OPTIONS in the environment override them.
# Usage: scripts/sanitize.sh [-jN] [ctest arguments...]
# SANITIZE_TARGETS="test_document test_app" builds only those test programs
# (then pass the matching ctest label, e.g. -L "document|app").
# Run it after scripts/test.sh, which installs what is needed.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=-j3
if [[ $# -gt 0 && $1 == -j* ]]; then
  jobs=$1
  shift
fi

cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRX_SANITIZE=ON
if [[ -n ${SANITIZE_TARGETS:-} ]]; then
  # shellcheck disable=SC2086
  cmake --build build-san "$jobs" --target $SANITIZE_TARGETS
else
  cmake --build build-san "$jobs"
fi

export QT_QPA_PLATFORM=offscreen
# The suite's temporary folder starts empty and must end so.
source scripts/temporanei.sh
CartellaTemporaneaVuota build-san/temporanei
# A selection that matches no test fails rather than passing with nothing run.
TMPDIR=$PWD/build-san/temporanei ctest --test-dir build-san --output-on-failure --no-tests=error "$jobs" "$@"
ControllaTemporanei build-san/temporanei
