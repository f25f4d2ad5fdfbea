#!/usr/bin/env bash
# Installs what is needed, builds, and runs the whole suite twice: a Release build and an
# AddressSanitizer + UndefinedBehaviorSanitizer build (any sanitizer report fails the run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

for preset in release asan; do
    echo "== $preset: configure and build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset: test"
    ctest --preset "$preset" -j "$jobs"
done
echo "== all tests passed (release and asan)"
