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
    xvfb xauth desktop-file-utils
)
# The fuzz targets' compiler and libFuzzer: the test command skips their replay, saying so, when these cannot be
# installed.
# The browser test's chromium (it runs when the page is built, bash scripts/web.sh).
OPTIONAL=(clang-14 libclang-rt-14-dev chromium)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
missing=()
for p in "${PACKAGES[@]}"; do
    installed "$p" || missing+=("$p")
done
missing_optional=()
for p in "${OPTIONAL[@]}"; do
    installed "$p" || missing_optional+=("$p")
done

if [ ${#missing[@]} -eq 0 ] && [ ${#missing_optional[@]} -eq 0 ]; then
    echo "deps: all $((${#PACKAGES[@]} + ${#OPTIONAL[@]})) packages present"
    exit 0
fi

echo "deps: missing: ${missing[*]} ${missing_optional[*]}"
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
        SUDO=sudo
    else
        echo "deps: not root; run:"
        echo "    sudo apt-get update && sudo apt-get install -y ${missing[*]} ${missing_optional[*]}"
        [ ${#missing[@]} -eq 0 ] && exit 0
        exit 1
    fi
else
    SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get update -qq && [ ${#missing[@]} -ne 0 ]; then
    echo "deps: apt-get update failed" >&2
    exit 1
fi
if [ ${#missing[@]} -ne 0 ]; then
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
    echo "deps: installed ${#missing[@]} packages"
fi
if [ ${#missing_optional[@]} -ne 0 ]; then
    if $SUDO apt-get install -y -qq --no-install-recommends "${missing_optional[@]}"; then
        echo "deps: installed ${#missing_optional[@]} packages for the fuzz targets"
    else
        echo "deps: could not install ${missing_optional[*]}: the fuzz targets will not be built"
    fi
fi
