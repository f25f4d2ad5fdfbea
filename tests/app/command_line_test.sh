#!/usr/bin/env bash
# The command line's answers: a mistake exits with status 2 and one line that names the help to read; --help
# lists the window's keys; global options work after the command too, which is how scripts/play.sh hands them
# over (checked on the script itself, with a stand-in for the game it starts).
# Usage: command_line_test.sh TESSAR SOURCE_DIR   (exit 77: skipped, the game is not built in this build)
set -uo pipefail
tessar=$1
src=$2
[ -x "$tessar" ] || { echo "skipped: $tessar is not built"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Mistakes: status 2, exactly one line on stderr, nothing on stdout.
while IFS='|' read -r args help; do
    # shellcheck disable=SC2086 # the cases are word lists
    "$tessar" $args >"$work/out" 2>"$work/err"
    rc=$?
    [ "$rc" = 2 ] || fail "tessar $args: status $rc, not 2"
    [ "$(wc -l <"$work/err")" = 1 ] || fail "tessar $args: not one line: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "tessar $args: printed on stdout: $(cat "$work/out")"
    grep -q "see $help --help" "$work/err" || fail "tessar $args: does not point at '$help --help': $(cat "$work/err")"
done <<'CASES'
--no-such-option|tessar
no-such-command|tessar
--seed|tessar
--seed x|tessar
simulate|tessar simulate
simulate --minutes 1 --bot lazy|tessar simulate
play --no-such-option|tessar play
bench nothing|tessar bench
icon --size 3 --out x.png|tessar icon
store get|tessar store get
CASES

help=$("$tessar" --help) || fail "--help status $?"
for key in Esc M F11; do
    echo "$help" | grep -Eq "^  $key +" || fail "--help does not list the key $key"
done
"$tessar" play --help | grep -q "F11" || fail "play --help does not list the keys"

# Global options after the command: the store in --data-dir is the one used.
"$tessar" store --data-dir "$work/data" set gameLevel int 4 >/dev/null || fail "store --data-dir after the command"
[ "$("$tessar" --data-dir "$work/data" store get gameLevel)" = "gameLevel=4 (int)" ] ||
    fail "the option after the command went elsewhere"
printf 'start\nadvance 0.5\nstore get gameLevel\n' >"$work/level.txt"
out=$("$tessar" script "$work/level.txt" --data-dir "$work/data" --seed 5 2>&1) || fail "script with options after: $out"
echo "$out" | grep -q "gameLevel=4" || fail "script --data-dir after the command: $out"

# scripts/play.sh with a stand-in build: it must start `play` with the options as given.
fake="$work/tree"
mkdir -p "$fake/scripts" "$fake/build/release/app"
cp "$src/scripts/play.sh" "$fake/scripts/"
printf '#!/bin/sh\n' >"$fake/scripts/deps.sh"
mkdir -p "$work/shim"
printf '#!/bin/sh\nexit 0\n' >"$work/shim/cmake"
chmod +x "$work/shim/cmake"
cat >"$fake/build/release/app/tessar" <<FAKE
#!/bin/sh
for a in "\$@"; do printf '%s\n' "\$a"; done >"$work/args"
FAKE
chmod +x "$fake/build/release/app/tessar"
for display in ":99" ""; do
    rm -f "$work/args"
    DISPLAY=$display WAYLAND_DISPLAY= PATH="$work/shim:$PATH" bash "$fake/scripts/play.sh" --data-dir "$work/d" --seed 3 \
        >/dev/null 2>&1
    args=$(tr '\n' ' ' <"$work/args" 2>/dev/null)
    case "$args" in
    "play --data-dir $work/d --seed 3 ") ;;
    *) fail "play.sh (DISPLAY='$display') started: $args" ;;
    esac
done

[ "$failed" = 0 ] && echo "ok: command line"
exit "$failed"
