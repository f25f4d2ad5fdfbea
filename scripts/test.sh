#!/usr/bin/env bash
# Installs what is needed, checks the formatting, builds, and runs the whole suite twice: a normal build and an
# AddressSanitizer + UndefinedBehaviorSanitizer build (any sanitizer report fails the run); then replays the fuzz
# targets' seed corpora under libFuzzer with the same sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# Every C++ file follows .clang-format (bash scripts/check-format.sh --fix formats them).
bash scripts/check-format.sh
jobs=$(nproc 2>/dev/null || echo 2)

# Both builds are unoptimised (-O0; line tables only under the sanitizers, for their reports): the suite is
# quick, the compile is what takes time.
for preset in check asan; do
    echo "== $preset: configure and build"
    cmake --preset "$preset" >/dev/null
    # The normal build makes everything (the game and its tools must build); the sanitizer build, the tests.
    if [ "$preset" = asan ]; then target=(--target tessar_tests); else target=(); fi
    cmake --build --preset "$preset" -j "$jobs" "${target[@]}"
    echo "== $preset: test"
    ctest --preset "$preset" -j "$jobs"
done
# The fuzz targets (clang, libFuzzer, sanitizers) replay their seed corpora once; skipped, saying so, without
# clang.
bash scripts/fuzz.sh --replay
# The browser build in headless chromium, when the page has been built (bash scripts/web.sh); skipped, saying so,
# otherwise.
echo "== web page in a browser"
bash scripts/web-test.sh
echo "== all tests passed (normal and sanitizer builds, fuzz corpora, web page where built)"
