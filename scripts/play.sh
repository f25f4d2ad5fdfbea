#!/usr/bin/env bash
# Installs what is needed, builds a Release build and starts the game in a window, with the options given
# (bash scripts/play.sh --data-dir D --fullscreen). With no display it plays the headless simulation instead and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target tessar
bin=build/release/app/tessar
# Options go after `play`, global ones (--data-dir, --seed) too: the game takes them there. Without a display the
# game itself says so and plays the headless simulation (5 game minutes, greedy bot).
exec "$bin" play "$@"
