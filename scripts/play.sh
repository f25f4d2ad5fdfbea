#!/usr/bin/env bash
# Installs what is needed, builds a Release build and starts the game in a window.
# With no display it plays the headless simulation instead and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc 2>/dev/null || echo 2)" --target tessar
bin=build/release/app/tessar
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin" play "$@"
fi
echo "No display found: running the headless simulation (5 game minutes, greedy bot) instead of the window."
exec "$bin" simulate --minutes 5 --bot greedy "$@"
