#!/usr/bin/env bash
# Installs the Debian packages Tessar builds and runs with. Safe to run again: it installs only what is missing.
# As root it runs apt-get itself; otherwise it prints the one command to run.
set -euo pipefail

PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
    libbox2d-dev libsqlite3-dev sqlite3 libfmt-dev libcli11-dev
    fontconfig libfontconfig-dev fonts-wqy-microhei fonts-noto-color-emoji
    libgtest-dev libgmock-dev libbenchmark-dev clang-format
    xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "deps: all ${#PACKAGES[@]} packages present"
    exit 0
fi

echo "deps: missing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        SUDO=sudo
    else
        echo "deps: not root; run:"
        echo "    sudo apt-get update && sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
else
    SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
echo "deps: installed ${#missing[@]} packages"
