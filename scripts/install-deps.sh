#!/usr/bin/env bash
# Installs the Debian 12 packages that Quorvent needs to build, run and test.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang-format ccache mold
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql
  qt6-charts-dev qt6-pdf-dev libqt6opengl6-dev libxkbcommon-dev libgl-dev qt6-translations-l10n qt6-l10n-tools
  libsodium-dev libcurl4-openssl-dev libqrencode-dev libzint-dev libzbar-dev
  libminizip-dev libxlsxwriter-dev libsane-dev libsqlite3-dev libpq-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  postgresql-15 postgresql-client-15
  poppler-utils fonts-dejavu-core fonts-liberation adwaita-icon-theme python3
  mdbtools xdg-utils gnumeric
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: tudo instalado"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "install-deps: é preciso ser root ou ter sudo para instalar: ${missing[*]}" >&2
    exit 1
  fi
fi

echo "install-deps: a instalar ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
