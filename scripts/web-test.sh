#!/usr/bin/env bash
# The browser build in a real browser: serves build-web/ over http and drives Debian's chromium (headless) through
# puppeteer-core from npm (installed once into ~/.cache/tessar-web/node). Skips, saying why, when chromium or the
# page is missing (bash scripts/web.sh builds the page).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$ROOT/build-web"
CACHE="${TESSAR_WEB_CACHE:-$HOME/.cache/tessar-web}"
CHROMIUM="${CHROMIUM:-$(command -v chromium || true)}"
if [ -z "$CHROMIUM" ]; then
    echo "web test: skipped (no chromium: install the Debian package chromium)"
    exit 0
fi
if [ ! -e "$OUT/tessar.html" ]; then
    echo "web test: skipped (no page: bash scripts/web.sh builds build-web/tessar.html)"
    exit 0
fi
if [ ! -d "$CACHE/node/node_modules/puppeteer-core" ]; then
    mkdir -p "$CACHE/node"
    (cd "$CACHE/node" && { [ -e package.json ] || npm init -y >/dev/null; } && npm install --silent puppeteer-core >/dev/null) ||
        { echo "web test: FAIL: cannot install puppeteer-core from npm" >&2; exit 1; }
fi
PORT=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$OUT" >/dev/null 2>&1 &
SERVER=$!
trap 'kill $SERVER 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$PORT/tessar.html')" 2>/dev/null && break
    sleep 0.1
done
mkdir -p "$OUT/test"
cp "$ROOT/tests/web/page-test.mjs" "$CACHE/node/page-test.mjs"
CHROMIUM="$CHROMIUM" node "$CACHE/node/page-test.mjs" "http://127.0.0.1:$PORT/tessar.html" "$OUT/test"
