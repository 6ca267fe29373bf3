#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run.
# Safe to run more than once.
set -euo pipefail

PKGS=(
  build-essential g++ clang lld cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-5compat-dev libgl-dev
  libpugixml-dev libxml2-dev libsqlite3-dev mdbtools
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  locales xvfb xauth fonts-dejavu-core poppler-utils
  qt6-translations-l10n qt6-svg-dev
  qt6-tools-dev qt6-documentation-tools libqt6sql6-sqlite
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The number tests run under an Italian and an English locale.
need_gen=0
for loc in it_IT.UTF-8 en_US.UTF-8; do
  if ! locale -a 2>/dev/null | grep -qi "^${loc%%.*}\.utf-\?8$"; then need_gen=1; fi
done
if [ "$need_gen" -eq 1 ]; then
  for loc in "it_IT.UTF-8 UTF-8" "en_US.UTF-8 UTF-8"; do
    grep -q "^${loc}" /etc/locale.gen 2>/dev/null || echo "$loc" | $SUDO tee -a /etc/locale.gen >/dev/null
  done
  $SUDO locale-gen >/dev/null
fi
